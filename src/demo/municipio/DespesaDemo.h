#pragma once
// The commitments of the demo municipality and their annulments: the payroll of every month (with
// the supplementary payroll and the thirteenth salary), the variety every month of the executive
// shows and the month's purchases on every other line. Each commitment of the year is written
// with the annulment, liquidations and payments planned for it.

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVector>

#include "demo/municipio/EstadoMunicipio.h"

class CadastrosDemo;
class ContabilidadeDemo;
class OrcamentoDemo;
class PagamentosDemo;

class DespesaDemo : public ParteDoMunicipio {
 public:
  DespesaDemo(EstadoMunicipio& estado, CadastrosDemo& c, OrcamentoDemo& o, PagamentosDemo& p,
              ContabilidadeDemo& ct)
      : ParteDoMunicipio(estado), cadastros(c), orcamento(o), pagamentos(p), contabilidade(ct) {}

  void tabelas();
  // A month begins: nothing of the month's variety is done yet.
  void iniciaMes();
  void folha(int mes);
  void variedadeDoMes(int mes);
  void despesas(int mes);

  // What a commitment takes from its model, its creditor and its line.
  QString descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d,
                    const QString& obra) const;
  const EmpenhoModelo* modeloDe(const QString& elemento);
  int credorPara(const EmpenhoModelo& m, int entidade);
  void daLinha(Empenho& e, const Linha& l) const;

  // Writes commitment `e` (DESPES) as of its day and amount; one of the year may name its bidding
  // process (`proclic`, `nlic`) and its work (`codobra`).
  void insereEmpenho(const Empenho& e, const QString& produ, const QDate& dtliq,
                     const QString& proclic = QString(), int nlic = 0, int codobra = 0);
  void anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq,
             const QString& motivo);

 private:
  QString unidadeNome(const Empenho& e) const;
  const EmpenhoModelo* modeloPorCategoria(const QString& catec) const;
  void insereDespes(const Empenho& e, int pkemp, int pkempa, int nempg, const QDate& d,
                    Centavos valor, const QString& produ, const QDate& dtliq,
                    const QVariantList& licitacao);
  void empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m,
               int mesesContrato);
  QDate dataPagamento(const Empenho& e, const QDate& liquidacao);
  void reforcaFolhaSuplementar(int ent, const QDate& d, Centavos valor);
  void empenhaNaVariedade(const EmpenhoModelo& m, double reais, const QVector<QDate>& uteis);

  CadastrosDemo& cadastros;
  OrcamentoDemo& orcamento;
  PagamentosDemo& pagamentos;
  ContabilidadeDemo& contabilidade;

  // What the executive's commitments of the month so far have covered (kinds, elements with and
  // without a work, a bidding), so that every month of it shows all of them.
  QSet<QString> feitosNoMes;
  // The local bidding modalities of the executive's commitments so far.
  QSet<QString> modalidadesDoExecutivo;
};
