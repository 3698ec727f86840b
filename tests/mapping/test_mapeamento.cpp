// Entity and budget-unit mapping and the entity searches, on throw-away databases.
#include <gtest/gtest.h>

#include <algorithm>

#include "mapping/MapeamentoEntidades.h"
#include "mapping/MapeamentoUnidades.h"
#include "mapping/PesquisaEntidades.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// The three TABEMPRESA columns checked after a save. They are kept as QVariant so a NULL can be
// told apart from a value.
struct Linha {
  QVariant CODAUDESP, TRAVA, TRAVADIARIO;
};

// Reads one entity through whichever connection is given; passing another connection shows only
// committed data. EXPECT_TRUE is used because ASSERT_* cannot appear in a function that returns a
// value.
Linha linhaEntidade(fb::Connection& c, int empresa) {
  fb::Query q(c, QStringLiteral("SELECT CODAUDESP, TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"));
  q.bind(0, empresa);
  q.open();
  EXPECT_TRUE(q.next());
  Linha l{q.value(0), q.value(1), q.value(2)};
  q.close();
  return l;
}

// Locates the entity and leaves an unposted edit with the new CODAUDESP. ASSERT here only returns
// from this void helper, so the calling test goes on after a failed locate.
void mudaCodigo(ClientDataSet& cds, int empresa, int codigo) {
  ASSERT_TRUE(cds.locate({QStringLiteral("EMPRESA")}, {empresa}));
  cds.edit();
  cds.setValue(QStringLiteral("CODAUDESP"), codigo);
}

class MapeamentoEntidades : public ::testing::Test {
 protected:
  // The entity fixture gives entity 1 both lock dates, entity 2 only TRAVA, and entity 3 neither,
  // matching the cases below.
  TestDatabase db{{QStringLiteral("kepo.sql")}, readFixture(QStringLiteral("mapeamento_entidades.sql"))};
  std::unique_ptr<fb::Connection> c = db.connect();
  ClientDataSet cds{QStringLiteral("cdsEntidade")};
  // Every test starts with the entity dataset freshly opened on c.
  void SetUp() override { AbreEntidades(*c, cds); }
};

TEST_F(MapeamentoEntidades, GravaOCodigoEMantemAsDatasDeTrava) {
  struct Caso {
    int empresa;
    QDate trava, travaDiario;
  } casos[] = {
      {1, QDate(2017, 3, 31), QDate(2017, 4, 15)},  // both dates set
      {2, QDate(2017, 2, 28), QDate()},             // only the lock date
      {3, QDate(), QDate()},                        // none
  };
  // Each case sets CODAUDESP to 201100 plus the entity number, for example 201101 for entity 1,
  // and saves only that entity.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.empresa);
    mudaCodigo(cds, caso.empresa, 201100 + caso.empresa);
    // GravaEntidade has to lift the lock dates for the change to pass, as the next test shows, and
    // then restore them. The checks see the new code next to the original dates, and NULL dates
    // stay NULL.
    const ApplyResult r = GravaEntidade(*c, cds, caso.empresa);
    EXPECT_EQ(r.errorCount(), 0);
    // changeCount 0 means the pending edit was applied and no longer waits in the dataset.
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_FALSE(c->inTransaction());
    // A new connection sees only committed rows, so reading the new code here proves the commit.
    auto outra = db.connect();  // what every other user sees now
    const Linha l = linhaEntidade(*outra, caso.empresa);
    EXPECT_EQ(l.CODAUDESP.toInt(), 201100 + caso.empresa);
    EXPECT_EQ(l.TRAVA.toDate(), caso.trava);
    // isNull is checked alongside toDate because a NULL converts to an invalid QDate and would
    // pass the date comparison alone.
    EXPECT_EQ(l.TRAVA.isNull(), !caso.trava.isValid());
    EXPECT_EQ(l.TRAVADIARIO.toDate(), caso.travaDiario);
    EXPECT_EQ(l.TRAVADIARIO.isNull(), !caso.travaDiario.isValid());
  }
}

TEST_F(MapeamentoEntidades, SemLevantarAsDatasUmaEntidadeTravadaNaoMuda) {
  // What the lift is for: the database refuses changing a locked entity.
  mudaCodigo(cds, 1, 201001);
  // Applying through DestinoEntidades without GravaEntidade's lift meets the database's refusal
  // for locked entity 1, whose message carries E_ENTIDADE_TRAVADA.
  const ApplyResult r = cds.applyAndCommit(*c, DestinoEntidades());
  ASSERT_EQ(r.errorCount(), 1);
  EXPECT_TRUE(r.failures.first().error.message().contains(QStringLiteral("E_ENTIDADE_TRAVADA")));
}

TEST_F(MapeamentoEntidades, ApplyComFalhaNaoGravaERestauraAsDatas) {
  mudaCodigo(cds, 3, 201003);
  mudaCodigo(cds, 1, 201001);
  // Completes the edit of entity 1. Both changes are pending afterwards, as changeCount 2 at the
  // end shows.
  cds.post();
  // Meanwhile another user renamed entity 3: its row is no longer as it was read.
  auto outra = db.connect();
  // Committed by another connection after cds read its rows, so entity 3 no longer matches what
  // the dataset holds.
  outra->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'FUNDO MUNICIPAL DE SAUDE - FMS' WHERE EMPRESA = 3"));

  // Called for entity 1, but it applies every pending change. The one failure belongs to entity 3,
  // whose key is the failed change's first value.
  const ApplyResult r = GravaEntidade(*c, cds, 1);
  ASSERT_EQ(r.errorCount(), 1);
  EXPECT_EQ(r.failures.first().change.values.at(0).toInt(), 3);
  EXPECT_FALSE(c->inTransaction());
  // Nothing committed: not even the entity whose row was fine.
  EXPECT_TRUE(linhaEntidade(*outra, 1).CODAUDESP.isNull());
  EXPECT_TRUE(linhaEntidade(*outra, 3).CODAUDESP.isNull());
  // Entity 1's lock dates are back to the fixture's values, even though they were lifted for the
  // attempt.
  const Linha l = linhaEntidade(*outra, 1);
  EXPECT_EQ(l.TRAVA.toDate(), QDate(2017, 3, 31));
  EXPECT_EQ(l.TRAVADIARIO.toDate(), QDate(2017, 4, 15));
  // Both changes wait in the dataset for the next save.
  EXPECT_EQ(cds.changeCount(), 2);
}

TEST_F(MapeamentoEntidades, UmaExcecaoDuranteAGravacaoAindaRestauraAsDatas) {
  // Closing the dataset makes the apply inside GravaEntidade throw. The lifted dates must still be
  // put back, and no transaction may be left open.
  cds.close();  // the apply throws: a closed dataset
  EXPECT_THROW(GravaEntidade(*c, cds, 1), DataSetError);
  EXPECT_FALSE(c->inTransaction());
  const Linha l = linhaEntidade(*c, 1);
  EXPECT_EQ(l.TRAVA.toDate(), QDate(2017, 3, 31));
  EXPECT_EQ(l.TRAVADIARIO.toDate(), QDate(2017, 4, 15));
}

// ---- budget units ----

class MapeamentoUnidades : public ::testing::Test {
 protected:
  TestDatabase db{{QStringLiteral("kepo.sql")}, readFixture(QStringLiteral("mapeamento_unidades.sql"))};
  std::unique_ptr<fb::Connection> c = db.connect();
  ClientDataSet cds{QStringLiteral("QrUnidade")};

  // UnidadesUsadas for the year starting 1 January 2017 gives the CODLO codes that AbreUnidades
  // loads, so cds holds only the units in use.
  void abre() { AbreUnidades(*c, cds, UnidadesUsadas(*c, QDate(2017, 1, 1))); }
  // Reads the five mapped columns of one unit through a new connection, in SELECT order: index 0
  // is CODAUDESP and 4 is SAGRES_ATO.
  QVariantList colunas(const QString& codlo) {
    auto outra = db.connect();
    fb::Query q(*outra, QStringLiteral("SELECT CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO "
                                       "FROM TABUNIDADE WHERE CODLO = ?"));
    q.bind(0, codlo);
    q.open();
    EXPECT_TRUE(q.next());
    QVariantList v;
    for (int i = 0; i < 5; ++i) v << q.value(i);
    q.close();
    return v;
  }
};

TEST_F(MapeamentoUnidades, UnidadesUsadasIncluemAAnteriorDeEmpenhoAPagar) {
  QStringList codigos = UnidadesUsadas(*c, InicioExercicio(QStringLiteral("2017")));
  // Sorted because UnidadesUsadas returns no asserted order.
  std::sort(codigos.begin(), codigos.end());
  // The Educação unit appears only as the former unit of a carried-over commitment still
  // payable; Saúde (extra-budgetary line only) and Obras (no line) are not in use.
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("0200101"), QStringLiteral("0200102")}));
  abre();
  EXPECT_EQ(cds.recordCount(), 2);
  EXPECT_TRUE(cds.locate({QStringLiteral("CODLO")}, {QStringLiteral("0200102")}));
  EXPECT_EQ(cds.value(QStringLiteral("NOME")).toString(), QStringLiteral("Secretaria de Educação"));
}

TEST_F(MapeamentoUnidades, SemUnidadeUsadaOConjuntoFicaFechado) {
  // An empty code list leaves the dataset closed instead of open with no rows.
  AbreUnidades(*c, cds, {});
  EXPECT_FALSE(cds.isActive());
}

TEST_F(MapeamentoUnidades, InicioDoExercicio) {
  EXPECT_EQ(InicioExercicio(QStringLiteral("2017")), QDate(2017, 1, 1));
  // An empty or non-numeric year throws instead of producing an invalid date.
  EXPECT_THROW(InicioExercicio(QString()), std::invalid_argument);
  EXPECT_THROW(InicioExercicio(QStringLiteral("20x7")), std::invalid_argument);
}

TEST_F(MapeamentoUnidades, GravaCodigoTipoResponsavelEAto) {
  abre();
  ASSERT_TRUE(cds.locate({QStringLiteral("CODLO")}, {QStringLiteral("0200102")}));
  cds.edit();
  cds.setValue(QStringLiteral("CODAUDESP"), 102);
  // The option lists' entries are stored as their text: entry 1 of TiposUnidade and entry 2 of
  // InstrumentosNormativos.
  cds.setValue(QStringLiteral("CODTCE"), TiposUnidade().at(1));
  cds.setValue(QStringLiteral("SAGRES_NOME"), QStringLiteral("Maria das Dores Araújo"));
  cds.setValue(QStringLiteral("SAGRES_CPF"), QStringLiteral("98765432100"));
  cds.setValue(QStringLiteral("SAGRES_ATO"), InstrumentosNormativos().at(2));
  const ApplyResult r = GravaUnidades(*c, cds);  // posts the pending edit
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_EQ(cds.changeCount(), 0);
  EXPECT_FALSE(c->inTransaction());
  const QVariantList v = colunas(QStringLiteral("0200102"));
  EXPECT_EQ(v.at(0).toInt(), 102);
  // The type is stored cut to the column's 20 characters; the export reads its first one.
  EXPECT_EQ(v.at(1).toString(), QStringLiteral("2 Prefeitura Municip"));
  EXPECT_EQ(v.at(2).toString(), QStringLiteral("Maria das Dores Araújo"));
  EXPECT_EQ(v.at(3).toString(), QStringLiteral("98765432100"));
  EXPECT_EQ(v.at(4).toString(), QStringLiteral("3 Portaria"));
}

TEST_F(MapeamentoUnidades, UmaLinhaRecusadaDesfazAGravacao) {
  abre();
  const QVariantList antes = colunas(QStringLiteral("0200101"));
  ASSERT_TRUE(cds.locate({QStringLiteral("CODLO")}, {QStringLiteral("0200101")}));
  cds.edit();
  cds.setValue(QStringLiteral("SAGRES_NOME"), QStringLiteral("João Batista"));
  ASSERT_TRUE(cds.locate({QStringLiteral("CODLO")}, {QStringLiteral("0200102")}));
  cds.edit();
  // The six-digit code gets this row refused. The valid name change on 0200101 is rolled back with
  // it.
  cds.setValue(QStringLiteral("CODAUDESP"), 123456);  // above the court's five digits
  const ApplyResult r = GravaUnidades(*c, cds);
  ASSERT_EQ(r.errorCount(), 1);
  EXPECT_FALSE(c->inTransaction());
  // The whole column list is compared, so any column of 0200101 written by the failed save would
  // show.
  EXPECT_EQ(colunas(QStringLiteral("0200101")), antes);
  EXPECT_TRUE(colunas(QStringLiteral("0200102")).at(0).isNull());
  EXPECT_EQ(cds.changeCount(), 2);  // kept for a corrected save

  // Drops both pending changes and restores the values as read, so 0200101 shows the fixture's
  // name again.
  CancelaUnidades(*c, cds);
  EXPECT_EQ(cds.changeCount(), 0);
  ASSERT_TRUE(cds.locate({QStringLiteral("CODLO")}, {QStringLiteral("0200101")}));
  EXPECT_EQ(cds.value(QStringLiteral("SAGRES_NOME")).toString(), QStringLiteral("José da Silva"));
}

// ---- entity searches ----

class PesquisaDeEntidades : public ::testing::Test {
 protected:
  TestDatabase db{{QStringLiteral("kepo.sql")}, readFixture(QStringLiteral("mapeamento_entidades.sql"))};
  std::unique_ptr<fb::Connection> c = db.connect();
  ClientDataSet Query1{QStringLiteral("Query1")};

  // Builds the query for the option and text, runs it into Query1, and returns the CODLO values
  // sorted. A text that yields no query fails the expectation and gives an empty list.
  QList<int> encontra(OpcaoPesquisa opcao, const QString& texto) {
    const auto consulta = ConsultaPesquisaEntidades(opcao, texto);
    EXPECT_TRUE(consulta.has_value());
    if (!consulta) return {};
    PesquisaEntidades(*c, Query1, *consulta);
    QList<int> r;
    for (int i = 0; i < Query1.recordCount(); ++i) r << Query1.value(i, Query1.fieldIndex(QStringLiteral("CODLO"))).toInt();
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(PesquisaDeEntidades, EncontraPorCodigoComecoEPalavras) {
  struct Caso {
    OpcaoPesquisa opcao;
    QString texto;
    QList<int> esperado;
  } casos[] = {
      {OpcaoPesquisa::Codigo, QStringLiteral("2"), {2}},
      {OpcaoPesquisa::Codigo, QStringLiteral(" 12 "), {12}},
      {OpcaoPesquisa::Codigo, QStringLiteral("99"), {}},
      {OpcaoPesquisa::Codigo, QStringLiteral("   "), {1, 2, 3, 4, 12}},
      {OpcaoPesquisa::ComecaCom, QStringLiteral("fundo"), {3, 12}},
      {OpcaoPesquisa::ComecaCom, QStringLiteral("FUNDO; saúde"), {3}},
      {OpcaoPesquisa::ComecaCom, QStringLiteral("municipal"), {}},
      {OpcaoPesquisa::Contem, QStringLiteral("municipal"), {1, 2, 3, 12}},
      {OpcaoPesquisa::Contem, QStringLiteral("municipal;assist"), {12}},
      {OpcaoPesquisa::Contem, QStringLiteral("pau d'arco"), {4}},
      {OpcaoPesquisa::ComecaCom, QStringLiteral("CONSÓRCIO PAU D'"), {4}},
      {OpcaoPesquisa::Contem, QStringLiteral("x') OR (1=1"), {}},
  };
  // Names are matched in upper case. The text "x') OR (1=1" finds nothing because it is bound as a
  // parameter and never becomes SQL.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto.toStdString());
    EXPECT_EQ(encontra(caso.opcao, caso.texto), caso.esperado);
  }
}

TEST_F(PesquisaDeEntidades, OTextoDigitadoVaiComoParametro) {
  const auto c1 = ConsultaPesquisaEntidades(OpcaoPesquisa::ComecaCom, QStringLiteral("ab;cd"));
  ASSERT_TRUE(c1.has_value());
  // The words appear in the SQL only as placeholders, joined with AND. With "ab;cd", the first
  // word must begin the name ("AB%") and the next may sit anywhere ("%CD%").
  EXPECT_EQ(c1->sql, QStringLiteral("SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME FROM "
                                    "TABEMPRESA  WHERE  (Upper(TABEMPRESA.NOME) like ?) AND  "
                                    "(Upper(TABEMPRESA.NOME) like ?) "));
  EXPECT_EQ(c1->parametros, (QVariantList{QStringLiteral("AB%"), QStringLiteral("%CD%")}));
  const auto c2 = ConsultaPesquisaEntidades(OpcaoPesquisa::Contem, QStringLiteral("cd"));
  ASSERT_TRUE(c2.has_value());
  // For Contem, the first parameter is a bare "%", which matches every name, and the typed word
  // follows as "%CD%".
  EXPECT_EQ(c2->parametros, (QVariantList{QStringLiteral("%"), QStringLiteral("%CD%")}));
}

TEST_F(PesquisaDeEntidades, CodigoComLetrasNaoViraConsulta) {
  // A code with any character other than a digit or surrounding spaces yields no query, so it
  // never reaches the database.
  for (const QString& texto : {QStringLiteral("abc"), QStringLiteral("1a"), QStringLiteral("1 OR 1=1")})
    EXPECT_FALSE(ConsultaPesquisaEntidades(OpcaoPesquisa::Codigo, texto).has_value()) << texto.toStdString();
}

TEST_F(PesquisaDeEntidades, SeletorListaPorNomeEDevolveAEscolhida) {
  ClientDataSet cdsLocEmpresa(QStringLiteral("cdsLocEmpresa"));
  // The five names come back already in sorted order, the same as their own sorted copy, with the
  // consortium first.
  AbreEmpresas(*c, cdsLocEmpresa);
  QStringList nomes;
  for (int i = 0; i < cdsLocEmpresa.recordCount(); ++i)
    nomes << cdsLocEmpresa.value(i, cdsLocEmpresa.fieldIndex(QStringLiteral("NOME"))).toString();
  QStringList ordenados = nomes;
  std::sort(ordenados.begin(), ordenados.end());
  EXPECT_EQ(nomes.size(), 5);
  EXPECT_EQ(nomes, ordenados);
  EXPECT_EQ(nomes.first(), QStringLiteral("CONSÓRCIO PAU D'ARCO"));

  ASSERT_TRUE(cdsLocEmpresa.locate({QStringLiteral("EMPRESA")}, {2}));
  // Reads the current record. CODAUDESP and TIPO are optional, and entity 3's NULL CODAUDESP comes
  // back empty, not as 0.
  auto e = EmpresaAtual(cdsLocEmpresa);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->EMPRESA, 2);
  EXPECT_EQ(e->NOME, QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_EQ(e->CODAUDESP, std::optional<int>(201002));
  EXPECT_EQ(e->TIPO, std::optional<int>(2));
  ASSERT_TRUE(cdsLocEmpresa.locate({QStringLiteral("EMPRESA")}, {3}));
  EXPECT_FALSE(EmpresaAtual(cdsLocEmpresa)->CODAUDESP.has_value());
}

}  // namespace
