#pragma once
// A small court budget revenue chart ("ZARID_RECEITAORC_2016.XML") for the tests of its lookup
// list: synthetic groups (ESCRITURADA "N") and accounts kept in the books, descriptions in upper
// and lower case, with accents, an apostrophe and a percent sign.

#include <QString>
#include <QVector>

#include "platform/ClientDataSet.h"
#include "base/TabelasTCE.h"

namespace testsupport {

struct ContaReceitaDeTeste {
  const char* codigo;
  const char* descricao;
  const char* superior;
  const char* escriturada;
};

inline const QVector<ContaReceitaDeTeste>& PlanoReceitaDeTeste() {
  static const QVector<ContaReceitaDeTeste> plano{
      {"11000000", "RECEITA TRIBUTÁRIA", "", "N"},
      {"11120200", "Imposto sobre a Propriedade Predial e Territorial Urbana", "11000000", "S"},
      {"11130500", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", "11000000", "S"},
      {"17000000", "TRANSFERÊNCIAS CORRENTES", "", "N"},
      {"17250000", "CONVÊNIO D'ARCO VERDE", "17000000", "S"},
      {"17260000", "REPASSE DE 50 MIL DO ESTADO", "17000000", "S"},
      {"19990000", "OUTRAS RECEITAS - 50% DO FUNDO", "", "S"},
      {"19990500", "OUTRAS RECEITAS - 500 DO FUNDO", "", "S"},
      {"91120200", "Dedução do IPTU", "", "S"},
      {"95000000", "DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB", "", "N"},
      {"95111250", "DEDUÇÃO PARA O FUNDEB - IPTU", "95000000", "S"},
  };
  return plano;
}

// Fills `cds` with the rows, in their order, and moves to the first.
inline void MontaPlanoReceita(ClientDataSet& cds,
                              const QVector<ContaReceitaDeTeste>& contas = PlanoReceitaDeTeste()) {
  cds.setFields({FieldDef::text(QStringLiteral("CODIGO"), 20),
                 FieldDef::text(QStringLiteral("DESCRICAO"), 256),
                 FieldDef::text(QStringLiteral("SUPERIOR"), 20),
                 FieldDef::text(QStringLiteral("ESCRITURADA"), 1)});
  cds.createDataSet();
  for (const ContaReceitaDeTeste& c : contas) {
    cds.append();
    cds.setValue(QStringLiteral("CODIGO"), QString::fromUtf8(c.codigo));
    cds.setValue(QStringLiteral("DESCRICAO"), QString::fromUtf8(c.descricao));
    cds.setValue(QStringLiteral("SUPERIOR"), QString::fromUtf8(c.superior));
    cds.setValue(QStringLiteral("ESCRITURADA"), QString::fromUtf8(c.escriturada));
    cds.post();
  }
  cds.first();
}

// Writes the chart's file in the reference-table folder.
inline void GravaPlanoReceita(const QString& pastaTabelas,
                              const QVector<ContaReceitaDeTeste>& contas = PlanoReceitaDeTeste()) {
  ClientDataSet cds;
  MontaPlanoReceita(cds, contas);
  cds.saveToFile(CaminhoTabelaTCE(pastaTabelas, TabelaTCE::ReceitaOrcamentaria));
}

// The codes the dataset shows, in order.
inline QStringList CodigosVisiveis(const ClientDataSet& cds) {
  QStringList codigos;
  if (!cds.isActive()) return codigos;
  for (int i = 0; i < cds.recordCount(); ++i) codigos << cds.record(i).text(QStringLiteral("CODIGO"));
  return codigos;
}

}  // namespace testsupport
