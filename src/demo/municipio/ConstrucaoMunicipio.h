#pragma once
// The builder of the demo municipality: the shared state, the builders of the subsystems that
// have one, and the expenditure and the planted faults, still written on the state itself:
//
//   Despesa.cpp     commitments, annulments, liquidations, payments, withholdings, payroll and
//                   carried-over commitments (on extra-budgetary lines and on lines of their own)
//   Erros.cpp       the faults planted for the module to catch

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <tuple>

#include "demo/municipio/AnexosDemo.h"
#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/EstadoMunicipio.h"
#include "demo/municipio/OrcamentoDemo.h"
#include "demo/municipio/ReceitaDemo.h"
#include "demo/municipio/TesourariaDemo.h"

enum class Arquivo;

struct MunicipioDemo::Impl : EstadoMunicipio {
  using Lancto = demo::Lancto;

  struct Retencao {
    QString tipo;  // ISS, IRRF, INSS, RPPS
    Centavos valor;
  };

  Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o);

  // The whole municipality, in its fixed order (MunicipioDemo.cpp).
  void gera(GravadorDemo& gravador);

  ContabilidadeDemo contabilidade;
  TesourariaDemo tesouraria;
  CadastrosDemo cadastros;
  OrcamentoDemo orcamento;
  ReceitaDemo receita;
  AnexosDemo anexos;

  QVector<ErroPlantado> erros;
  // withholdings to pay over: entity, kind ("INSS"/"RPPS"), month -> amount
  QMap<std::tuple<int, QString, int>, Centavos> consignacoes;
  // What the executive's commitments of the month so far have covered (kinds, elements with and
  // without a work, a bidding), so that every month of it shows all of them.
  QSet<QString> feitosNoMes;
  // The local bidding modalities of the executive's commitments so far.
  QSet<QString> modalidadesDoExecutivo;
  // The element the court's element table leaves out (Erros.cpp).
  QString elementoForaDaTabela;

  // ---- Despesa.cpp ---------------------------------------------------------------------------
  void tabelasDespesa();
  QString descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d,
                    const QString& obra) const;
  QString unidadeNome(const Empenho& e) const;
  const EmpenhoModelo* modeloDe(const QString& elemento);
  const EmpenhoModelo* modeloPorCategoria(const QString& catec) const;
  int credorPara(const EmpenhoModelo& m, int entidade);
  void daLinha(Empenho& e, const Linha& l) const;
  void empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m,
               int mesesContrato);
  QDate dataPagamento(const Empenho& e, const QDate& liquidacao);
  void anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq,
             const QString& motivo);
  int liquida(Empenho& e, const QDate& d, Centavos valor, int reverte);
  CatalogoPcasp::Categoria categoria(const QString& catec) const;
  QVector<Retencao> retencoes(const Empenho& e, Centavos valor) const;
  // A payment from the account of the commitment's source, or from `conta` (an index of `contas`);
  // `estorna` reverses it and pays it again.
  void paga(const Empenho& e, int numsub, const QDate& d, Centavos valor, bool podeEstornar,
            int conta = -1, bool estorna = false);
  static QString controleRestosPago(const Empenho& e, bool debito);
  int insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub, int conta,
                   const QString& cheqn, Centavos valor, const QDate& d, int contad = 0);
  void estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta, const QDate& d,
                        Centavos liquido, const QVector<Retencao>& rets, const QString& passivo);
  void retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r, int conta,
             const QString& passivo);
  void folha(int mes);
  void despesas(int mes);
  void variedadeDoMes(int mes);
  void empenhaNaVariedade(const EmpenhoModelo& m, double reais, const QVector<QDate>& uteis);
  void repasses();
  int repasseConta(int entidade) const;
  void restos();
  void restosNoOrcamento();
  void restosDoExecutivoNoMes(int ent, QSet<int>& numeros);
  void folhaDosRestosDoExecutivo(int ent, QSet<int>& numeros);
  void reforcaFolhaSuplementar(int ent, const QDate& d, Centavos valor);

  // ---- Erros.cpp -----------------------------------------------------------------------------
  void plantaErros();
  void plantaUnidadeSemCodigo();
  void erroNaPrecondicao(const QString& descricao, const QString& mensagem);
  void erroNaVerificacao(const QString& descricao, int entidade, int mes, const QString& texto);
  void erroNoArquivo(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                     const QString& entrada);
  void erroNaParada(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                    const QString& mensagem);
  void plantaErrosContasERelacionamentos();
  void erroNoEmpenho(const QString& descricao, const EmpenhoFeito& e, const QString& erro);
  bool paradoNaVerificacao(int entidade, int mes) const;
  const EmpenhoFeito* empenhoQueAparece(
      const std::function<bool(const EmpenhoFeito&)>& aceita) const;
  const LiquidacaoFeita* liquidacaoQueAparece(
      const std::function<bool(const LiquidacaoFeita&)>& aceita) const;
};
