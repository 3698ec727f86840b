#pragma once
// The journal of the demo municipality (CONDIA_TCE): the balanced pairs every posting writes, the
// detail each kind of document gives its entries, the control accounts no other posting moves
// and the closing entries of the year.

#include <QDate>
#include <QString>

#include "demo/municipio/EstadoMunicipio.h"

class ContabilidadeDemo : public ParteDoMunicipio {
 public:
  explicit ContabilidadeDemo(EstadoMunicipio& estado) : ParteDoMunicipio(estado) {}

  void tabelas();

  // A balanced pair: `debito` debited and `credito` credited by `valor` (a reversal swaps them).
  void lanca(const Lancto& l, const QString& debito, const QString& credito, Centavos valor);

  // The detail of an entry of budget line `l`: its unit, classification, source and year.
  void preencheLinha(Lancto& x, const Linha& l) const;
  // An entry of revenue line `r`: its code, source and bank account.
  Lancto lanctoReceita(const LinhaReceita& r, const QDate& d, const QString& chave) const;
  // An entry of commitment `e`: its document, unit, source, creditor and classification.
  Lancto lanctoEmpenho(const Empenho& e, const QDate& d, const QString& evento,
                       const QString& chave, const QString& historico) const;

  void contasDeControle();
  void encerramentoDoExercicio();

 private:
  void linhaDiario(const Lancto& l, const QString& balco, Centavos debito, Centavos credito);
};
