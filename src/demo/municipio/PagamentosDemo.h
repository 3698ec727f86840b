#pragma once
// How the commitments of the demo municipality are carried out: liquidations with their
// documents (invoices, utility bills, receipts), payments with their orders, cheques and
// distributions, the withholdings on them, the reversals, and the withholdings paid over at the
// end of the year.

#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>
#include <tuple>

#include "demo/municipio/EstadoMunicipio.h"

class CadastrosDemo;
class ContabilidadeDemo;
class ReceitaDemo;
class TesourariaDemo;

class PagamentosDemo : public ParteDoMunicipio {
 public:
  struct Retencao {
    QString tipo;  // ISS, IRRF, INSS, RPPS
    Centavos valor;
  };

  PagamentosDemo(EstadoMunicipio& estado, CadastrosDemo& c, ReceitaDemo& r, TesourariaDemo& t,
                 ContabilidadeDemo& ct)
      : ParteDoMunicipio(estado), cadastros(c), receita(r), tesouraria(t), contabilidade(ct) {}

  void tabelas();
  // A liquidation (a reversal when `valor` is negative and `reverte` names the liquidation).
  int liquida(Empenho& e, const QDate& d, Centavos valor, int reverte);
  // What a payment of `valor` of commitment `e` withholds.
  QVector<Retencao> retencoes(const Empenho& e, Centavos valor) const;
  // A payment from the account of the commitment's source, or from `conta` (an index of `contas`);
  // `estorna` reverses it and pays it again.
  void paga(const Empenho& e, int numsub, const QDate& d, Centavos valor, bool podeEstornar,
            int conta = -1, bool estorna = false);
  void repasses();

 private:
  CatalogoPcasp::Categoria categoria(const QString& catec) const;
  static QString controleRestosPago(const Empenho& e, bool debito);
  int insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub, int conta,
                   const QString& cheqn, Centavos valor, const QDate& d, int contad = 0);
  void estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta, const QDate& d,
                        Centavos liquido, const QVector<Retencao>& rets, const QString& passivo);
  void retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r, int conta,
             const QString& passivo);
  int repasseConta(int entidade) const;

  CadastrosDemo& cadastros;
  ReceitaDemo& receita;
  TesourariaDemo& tesouraria;
  ContabilidadeDemo& contabilidade;

  // withholdings to pay over: entity, kind ("INSS"/"RPPS"), month -> amount
  QMap<std::tuple<int, QString, int>, Centavos> consignacoes;
};
