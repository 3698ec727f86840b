// Title-click sorting of a grid: the direction switching.
#include <gtest/gtest.h>

#include "shell/OrdenaGrid.h"

namespace {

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

TEST(OrdenaGrid, NomesDosIndices) {
  EXPECT_EQ(NomeIndice({QStringLiteral("CODIGO"), false}), QStringLiteral("idxCODIGOAsc"));
  EXPECT_EQ(NomeIndice({QStringLiteral("CODIGO"), true}), QStringLiteral("idxCODIGODec"));
}

// What OrdenaGrid needs of a dataset: open or not, its sort keys, going to the first record.
struct SortKey {
  QString field;
  bool descending = false;
};
struct Dados {
  bool ativo = true;
  QVector<SortKey> chaves;
  int primeiros = 0;
  bool isActive() const { return ativo; }
  const QVector<SortKey>& sort() const { return chaves; }
  void setSort(const QVector<SortKey>& k) { chaves = k; }
  void first() { ++primeiros; }
};

TEST(OrdenaGrid, CliquesSeguidosAlternamADirecao) {
  Dados d;
  const char* esperado[] = {"idxNOMEAsc", "idxNOMEDec", "idxNOMEAsc", "idxCODIGOAsc", "idxCODIGODec"};
  const char* colunas[] = {"NOME", "NOME", "NOME", "CODIGO", "CODIGO"};
  for (int i = 0; i < 5; ++i) {
    OrdenaGrid(&d, QString::fromLatin1(colunas[i]));
    ASSERT_EQ(d.chaves.size(), 1);
    EXPECT_EQ(NomeIndice({d.chaves[0].field, d.chaves[0].descending}), QString::fromLatin1(esperado[i]));
    EXPECT_EQ(d.primeiros, i + 1);  // back to the first record each time
  }
}

TEST(OrdenaGrid, DadosFechadosOuAusentesFicamComoEstao) {
  Dados d;
  d.ativo = false;
  d.chaves = {{QStringLiteral("NOME"), false}};
  OrdenaGrid(&d, QStringLiteral("NOME"));
  EXPECT_FALSE(d.chaves[0].descending);
  EXPECT_EQ(d.primeiros, 0);
  OrdenaGrid(static_cast<Dados*>(nullptr), QStringLiteral("NOME"));
}

}  // namespace
