#pragma once
// The treasury of the demo municipality: bank and cash accounts, their movements, the items that
// reconcile them with the bank statements, and the generators that continue after the rows
// written.

#include <QDate>
#include <QString>
#include <QVector>

#include "demo/municipio/EstadoMunicipio.h"

class TesourariaDemo : public ParteDoMunicipio {
 public:
  explicit TesourariaDemo(EstadoMunicipio& estado) : ParteDoMunicipio(estado) {}

  void tabelas();
  void contasBancarias();
  // The movement account (not the cash) of an entity and source of funds: an index of `contas`.
  int contaDe(int entidade, const QString& fonte) const;
  // The investment account of an entity, or its account of the institute's source.
  int contaAplicacao(int entidade) const;
  // Money in (positive) or out of account `conta` on day `d`.
  void movimenta(int conta, const QDate& d, Centavos valor);
  // An item of account `conta` that the bank statement shows apart from the books (its group
  // 1 to 4), open until `baixa`.
  void item(int conta, int grupo, const QString& nome, const QDate& dtlan, const QString& cheqn,
            Centavos debit, Centavos credi, const QDate& baixa);
  void conciliacao();
  void geradores();

 private:
  struct Item {
    int conta;
    int grupo;
    QString nome;
    QDate dtlan;
    QString cheqn;
    Centavos debit, credi;
    QDate baixa;
  };

  void itensDosBancos();

  QVector<Item> itens;
};
