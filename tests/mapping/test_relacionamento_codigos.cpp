// The source and goal mappings and the account-link tree without windows, on throw-away
// databases.
#include <gtest/gtest.h>

#include "mapping/RelacionamentoCodigos.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// Exercises the court's source-of-funds and millennium-goal code tables, the pick list's filter,
// the saving of source and program mappings, and the account-link tree, without windows. A
// TabelaCodigosTce is built from the court's own rows and judges and describes a typed code.
// FiltroListaCodigos gives a filter string that a ClientDataSet applies to its rows. The fixture
// tests open a dataset from the database with AbreFontes, AbreProgramas or AbreVinculos, edit it,
// and save it with GravaRelacionamento or drop it with DescartaRelacionamento. A second connection
// then shows what was really committed.
QString u(const char* s) { return QString::fromUtf8(s); }

// Function-local statics are built on the first call and then shared, so the Caso arrays below can
// keep plain pointers to them.
const TabelaCodigosTce& fontes() {
  static const TabelaCodigosTce t(LinhasProprias(TabelaTCE::FonteRecurso));
  return t;
}
const TabelaCodigosTce& objetivos() {
  static const TabelaCodigosTce t(LinhasProprias(TabelaTCE::ObjetivoMilenio));
  return t;
}

// Each test gets a fresh database made from kepo.sql plus its own rows, and one open connection to
// it.
class RelacionamentoCodigos : public ::testing::Test {
 protected:
  TestDatabase db{{u("kepo.sql")}, readFixture(u("relacionamento_codigos.sql"))};
  std::unique_ptr<fb::Connection> c = db.connect();
};

}  // namespace

// Invalido and TextoPainel must agree: a code that is marked invalid has empty panel text, and a
// valid one has some.
TEST(TabelaCodigos, CodigoProcuradoPelosDigitosEMarcado) {
  struct Caso {
    const TabelaCodigosTce* tabela;
    const char* codigo;
    bool invalido;
  } casos[] = {
      {&fontes(), "00", false},
      {&fontes(), "0-1", false},  // looked up by its digits alone: "01"
      {&fontes(), " 0 2", false},
      {&fontes(), "77", true},
      {&fontes(), "", true},
      {&objetivos(), "9", false},
      {&objetivos(), "10", true},  // the goal table has 1 to 9
      {&objetivos(), "", true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.codigo);
    EXPECT_EQ(k.tabela->Invalido(u(k.codigo)), k.invalido);
    EXPECT_EQ(k.tabela->TextoPainel(u(k.codigo)).isEmpty(), k.invalido);
  }
  // The panel text is 17 spaces followed by the court description of the code's digits, here "01".
  EXPECT_EQ(fontes().TextoPainel(u("0-1")),
            QString(17, u' ') + u("Receita de Impostos e de Transferência de Impostos - Educação"));
  // Without the court file only empty codes are marked, and nothing is described.
  const TabelaCodigosTce semArquivo;
  EXPECT_FALSE(semArquivo.Invalido(u("77")));
  EXPECT_TRUE(semArquivo.Invalido(u("")));
  EXPECT_EQ(semArquivo.TextoPainel(u("00")), QString());
}

// The filter treats '%', '_' and a quote as plain characters, not as SQL wildcards or string
// delimiters.
TEST(TabelaCodigos, PesquisaDaListaComparaLiteralmente) {
  ClientDataSet cds;
  cds.setFields({FieldDef::text(u("CODIGO"), 20), FieldDef::text(u("DESCRICAO"), 100)});
  cds.createDataSet();
  const char* linhas[][2] = {{"10000014", "Consignações"}, {"90", "Operações de Crédito d'Arco"},
                             {"91", "Taxa de 50% das vendas"}, {"92", "Taxa de 500 mil"},
                             {"9_1", "Outra"}};
  for (const auto& l : linhas) {
    cds.append();
    cds.setValue(u("CODIGO"), u(l[0]));
    cds.setValue(u("DESCRICAO"), u(l[1]));
    cds.post();
  }
  struct Caso {
    const char* selecao;
    const char* codigo;
    const char* pesquisa;
    QStringList codigos;
  } casos[] = {
      {"01", "", "", {u("10000014"), u("90"), u("91"), u("92"), u("9_1")}},
      {"01", "1", "", {u("10000014"), u("90"), u("91"), u("92"), u("9_1")}},  // a code alone: no filter
      {"09", "9", "", {u("90"), u("91"), u("92"), u("9_1")}},
      {"37", "9", "", {u("10000014"), u("90"), u("91"), u("92"), u("9_1")}},
      {"01", "", "d'arco", {u("90")}},
      {"01", "", "50%", {u("91")}},
      {"01", "9", "taxa", {u("91"), u("92")}},
      {"01", "9_", "outra", {u("9_1")}},
      {"01", "%", "taxa", {}},
  };
  // Each case replaces the previous filter; it does not add to it.
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.selecao) + "/" + k.codigo + "/" + k.pesquisa);
    cds.setFilter(FiltroListaCodigos(u(k.selecao), u(k.codigo), u(k.pesquisa)));
    QStringList codigos;
    for (int i = 0; i < cds.recordCount(); ++i) codigos << cds.record(i).text(u("CODIGO"));
    EXPECT_EQ(codigos, k.codigos);
  }
}

// The dataset has 5 rows, and CODIGO joins group and code with a space, as in "01 001". Rows
// cannot be appended.
TEST_F(RelacionamentoCodigos, FontesGravamSoOCodigoDoTribunal) {
  ClientDataSet cds;
  AbreFontes(*c, cds);
  ASSERT_EQ(cds.recordCount(), 5);
  EXPECT_EQ(cds.text(u("CODIGO")), u("01 001"));
  EXPECT_FALSE(cds.append());
  ASSERT_TRUE(cds.locate({u("VINGRUPO"), u("VINCODIGO")}, {u("02"), u("001")}));
  // Gives row 02/001 the court code "02".
  AtribuiCodigoRelacionado(cds, RelacionamentoFontes(), u("02"));
  cds.edit();
  cds.setValue(u("DESCRICAO"), u("OUTRO NOME"));  // a joined column is never written
  cds.post();
  EXPECT_EQ(GravaRelacionamento(*c, cds, RelacionamentoFontes()).errorCount(), 0);
  EXPECT_FALSE(c->inTransaction());
  auto outra = db.connect();
  // Joining both columns into one scalar checks the new court code and the unchanged stored name,
  // "SUS", in a single read.
  EXPECT_EQ(outra->scalar(u("SELECT VINCODIGO_TCE || '|' || VINCODIGONOME FROM VINCODIGO WHERE "
                            "VINGRUPO = '02' AND VINCODIGO = '001'")),
            QVariant(u("02|SUS")));
  // Nothing changed: the save commits and writes nothing.
  EXPECT_EQ(GravaRelacionamento(*c, cds, RelacionamentoFontes()).errorCount(), 0);
  // Even with no changes, the save leaves no transaction open.
  EXPECT_FALSE(c->inTransaction());
}

// The trigger refuses only program 0003's goal 5. The whole save is still rolled back, so the
// rename of 0001 is not written either.
TEST_F(RelacionamentoCodigos, ProgramaGravaObjetivoCodigoENomeRecusaNaoGravaNada) {
  c->execute(u("CREATE EXCEPTION E_OBJETIVO_RECUSADO 'objetivo recusado'"));
  c->execute(u("CREATE TRIGGER TABPROGRAMA_RECUSA FOR TABPROGRAMA BEFORE UPDATE AS BEGIN "
               "IF (NEW.OBJ_MILENIO = 5) THEN EXCEPTION E_OBJETIVO_RECUSADO; END"));
  ClientDataSet cds;
  AbreProgramas(*c, cds);
  ASSERT_EQ(cds.recordCount(), 3);
  ASSERT_TRUE(cds.locate({u("PROGRAMA")}, {u("0001")}));
  cds.edit();
  // The new key is written to the row that was read under the old key, 0001.
  cds.setValue(u("PROGRAMA"), u("0010"));  // the code typed over is saved, found by the one read
  cds.setValue(u("NOME"), u("GESTAO"));
  cds.post();
  ASSERT_TRUE(cds.locate({u("PROGRAMA")}, {u("0003")}));
  AtribuiCodigoRelacionado(cds, RelacionamentoProgramas(), u("5"));

  // The refused row is counted in the result instead of being thrown.
  ApplyResult r = GravaRelacionamento(*c, cds, RelacionamentoProgramas());
  EXPECT_EQ(r.errorCount(), 1);
  EXPECT_FALSE(c->inTransaction());
  auto outra = db.connect();
  // Lists the programs in PROGRAMA order, with a NULL goal shown as -1.
  auto programas = [&] {
    QStringList l;
    fb::Query q(*outra, u("SELECT PROGRAMA || '|' || NOME || '|' || COALESCE(OBJ_MILENIO, -1) "
                          "FROM TABPROGRAMA ORDER BY PROGRAMA"));
    q.open();
    while (q.next()) l << q.value(0).toString();
    return l;
  };
  const QStringList antes{u("0001|GESTAO ADMINISTRATIVA|1"), u("0002|EDUCACAO BASICA|10"),
                          u("0003|SAUDE DA FAMILIA|-1")};
  EXPECT_EQ(programas(), antes);
  // Both edits remain pending after the failure, so the same dataset can be saved again.
  EXPECT_EQ(cds.changeCount(), 2);  // every edit still pending

  c->execute(u("DROP TRIGGER TABPROGRAMA_RECUSA"));
  r = GravaRelacionamento(*c, cds, RelacionamentoProgramas());
  EXPECT_EQ(r.errorCount(), 0);
  // The renamed program is now sorted last, as 0010.
  EXPECT_EQ(programas(), (QStringList{u("0002|EDUCACAO BASICA|10"), u("0003|SAUDE DA FAMILIA|5"),
                                      u("0010|GESTAO|1")}));
  EXPECT_EQ(cds.changeCount(), 0);

  // "&Voltar" drops what was not saved.
  ASSERT_TRUE(cds.locate({u("PROGRAMA")}, {u("0002")}));
  AtribuiCodigoRelacionado(cds, RelacionamentoProgramas(), u("3"));
  // Closes the dataset without saving. Goal 3 for program 0002 never reaches the database.
  DescartaRelacionamento(*c, cds);
  EXPECT_FALSE(cds.isActive());
  EXPECT_EQ(programas()[0], u("0002|EDUCACAO BASICA|10"));
}

// With true, link 02/001 and group 03 are left out of the tree. With false, both appear, and group
// 03 has no name after its code.
TEST_F(RelacionamentoCodigos, ArvoreDeVinculos) {
  ClientDataSet cds;
  AbreVinculos(*c, cds, true);
  // Flattens the tree: each group's text, then its links indented by two spaces, each with its
  // VINGRUPO/VINCODIGO pair in brackets.
  auto textos = [](const QVector<GrupoDaArvore>& grupos) {
    QStringList l;
    for (const GrupoDaArvore& g : grupos) {
      l << g.texto;
      for (const NoVinculo& v : g.vinculos) l << u("  ") + v.texto + u(" [") + v.VINGRUPO + u("/") + v.VINCODIGO + u("]");
    }
    return l;
  };
  EXPECT_EQ(textos(MontaArvoreVinculos(cds)),
            (QStringList{u("01   RECURSOS ORDINARIOS"), u("  01 001   PROPRIOS [01/001]"),
                         u("  01 002   FUNDEB [01/002]"), u("02   SAUDE"),
                         u("  02 002   CONVENIO [02/002]")}));
  // Every link, also of a group without its VINGRUPO row.
  AbreVinculos(*c, cds, false);
  EXPECT_EQ(textos(MontaArvoreVinculos(cds)),
            (QStringList{u("01   RECURSOS ORDINARIOS"), u("  01 001   PROPRIOS [01/001]"),
                         u("  01 002   FUNDEB [01/002]"), u("02   SAUDE"), u("  02 001   SUS [02/001]"),
                         u("  02 002   CONVENIO [02/002]"), u("03   "), u("  03 001   SEM GRUPO [03/001]")}));
}
