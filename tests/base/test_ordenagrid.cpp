// Title-click sorting of a grid: the direction switching.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ClientDataSet.h"
#include "base/OrdenaGrid.h"

namespace {

// When the clicked column is the only current sort field, its direction flips. With no current
// order, another field or a list of several fields, sorting restarts ascending on the clicked
// column. Names are compared without case, and the result carries the clicked spelling ("codigo"
// then "CODIGO").
TEST(OrdenaGrid, OrdemAposClique) {
  struct {
    QVector<OrdemGrid> atual;
    const char* coluna;
    OrdemGrid esperada;
  } casos[] = {
      {{}, "CODIGO", {"CODIGO", false}},                                    // load order
      {{{"NOME", false}}, "CODIGO", {"CODIGO", false}},                     // another field
      {{{"NOME", true}}, "CODIGO", {"CODIGO", false}},
      {{{"CODIGO", false}}, "CODIGO", {"CODIGO", true}},                    // ascending → descending
      {{{"CODIGO", true}}, "CODIGO", {"CODIGO", false}},                    // descending → ascending
      {{{"codigo", false}}, "CODIGO", {"CODIGO", true}},                    // names without case
      {{{"CODIGO", false}, {"NOME", false}}, "CODIGO", {"CODIGO", false}},  // a list names more
  };
  for (const auto& c : casos) {
    const OrdemGrid r = OrdemAposClique(c.atual, QString::fromLatin1(c.coluna));
    EXPECT_EQ(r.campo, c.esperada.campo) << c.coluna;
    EXPECT_EQ(r.descendente, c.esperada.descendente) << c.coluna << " " << c.atual.size();
  }
}

// Index names are "idx", the field, then "Asc" or "Dec".
TEST(OrdenaGrid, NomesDosIndices) {
  EXPECT_EQ(NomeIndice({QStringLiteral("CODIGO"), false}), QStringLiteral("idxCODIGOAsc"));
  EXPECT_EQ(NomeIndice({QStringLiteral("CODIGO"), true}), QStringLiteral("idxCODIGODec"));
}

// A grid's dataset: codes and names loaded in neither order.
std::unique_ptr<ClientDataSet> Dados() {
  auto cds = std::make_unique<ClientDataSet>(QStringLiteral("cdsTipo"));
  cds->setFields({FieldDef::text(QStringLiteral("CODIGO"), 10), FieldDef::text(QStringLiteral("NOME"), 40)});
  cds->createDataSet();
  // Codes and names are in different orders, so sorting by NOME (ALFA, BETA, GAMA) yields codes 03
  // 02 01, and sorting by CODIGO yields 01 02 03.
  const char* linhas[][2] = {{"02", "BETA"}, {"03", "ALFA"}, {"01", "GAMA"}};
  for (const auto& l : linhas) {
    cds->append();
    cds->setValue(QStringLiteral("CODIGO"), QString::fromLatin1(l[0]));
    cds->setValue(QStringLiteral("NOME"), QString::fromLatin1(l[1]));
    cds->post();
  }
  return cds;
}

QString Codigos(const ClientDataSet& cds) {
  QStringList r;
  for (int i = 0; i < cds.recordCount(); ++i) r << cds.value(i, cds.fieldIndex(QStringLiteral("CODIGO"))).toString();
  return r.join(u' ');
}

TEST(OrdenaGrid, CliquesSeguidosAlternamADirecao) {
  auto cds = Dados();
  struct {
    const char* coluna;
    const char* indice;
    const char* codigos;
  } cliques[] = {
      {"NOME", "idxNOMEAsc", "03 02 01"},     {"NOME", "idxNOMEDec", "01 02 03"},
      {"NOME", "idxNOMEAsc", "03 02 01"},     {"CODIGO", "idxCODIGOAsc", "01 02 03"},
      {"CODIGO", "idxCODIGODec", "03 02 01"},
  };
  // Five clicks in a row: NOME three times alternates Asc, Dec, Asc, then the first CODIGO click
  // restarts ascending. Exactly one sort entry must remain after each click.
  for (const auto& c : cliques) {
    // Moving to the last record first shows that sorting puts the cursor back on row 0 rather than
    // leaving it where it was.
    cds->last();
    OrdenaGrid(cds.get(), QString::fromLatin1(c.coluna));
    ASSERT_EQ(cds->sort().size(), 1);
    EXPECT_EQ(NomeIndice({cds->sort()[0].field, cds->sort()[0].descending}), QString::fromLatin1(c.indice));
    EXPECT_EQ(Codigos(*cds), QString::fromLatin1(c.codigos)) << c.indice;
    EXPECT_EQ(cds->currentRow(), 0);  // back to the first record
  }
}

// A dataset that was never created gets no sort, and a null pointer must simply return.
TEST(OrdenaGrid, DadosFechadosOuAusentesFicamComoEstao) {
  ClientDataSet fechado;
  OrdenaGrid(&fechado, QStringLiteral("NOME"));
  EXPECT_TRUE(fechado.sort().isEmpty());
  OrdenaGrid(static_cast<ClientDataSet*>(nullptr), QStringLiteral("NOME"));
}

}  // namespace
