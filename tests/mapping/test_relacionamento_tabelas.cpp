// The classification grid's rules without windows: the court tables' checks, the pages'
// statements, the corrections of the budget revenue page and the one-transaction save, on a
// throw-away database.
#include <gtest/gtest.h>

#include <algorithm>

#include "mapping/RelacionamentoCodigos.h"
#include "mapping/RelacionamentoTabelas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// One row list is shared by two tables, one judged by the budget revenue page's rules and one by
// the deduction page's, so the same court rows can be tested under both. The statics keep the
// returned reference valid. In the cases below, rows marked "N" (17220000, 95000000) are treated
// as synthetic and cannot be chosen.
const TabelaPlanoTce& receitaOrcamentaria(PaginaTabelas pagina = PaginaTabelas::ReceitaOrcamentaria) {
  static const QVector<TabelaPlanoTce::Linha> linhas = {
      {u("11120200"), u("IPTU"), u("S")},          {u("11130500"), u("ISS"), u("S")},
      {u("17220000"), u("COTA-PARTE"), u("N")},    {u("17220101"), u("COTA-PARTE DO FPM"), u("S")},
      {u("95000000"), u("DEDUÇÕES"), u("N")},      {u("9511130500"), u("DEDUÇÃO DO ISS"), u("S")},
      {u("11120100"), u("IPTU ANTIGO"), u("S")},
  };
  static const TabelaPlanoTce orcamentaria(PaginaTabelas::ReceitaOrcamentaria, linhas);
  static const TabelaPlanoTce deducao(PaginaTabelas::Deducao, linhas);
  return pagina == PaginaTabelas::Deducao ? deducao : orcamentaria;
}
// The extra revenue table has no third column; its cases accept any prefix of a court code.
const TabelaPlanoTce& receitaExtra() {
  static const TabelaPlanoTce t(PaginaTabelas::ReceitaExtra,
                                {{u("218810101"), u("INSS"), {}}, {u("218810199"), u("ISS"), {}}});
  return t;
}
// The extra expense table accepts only a whole court code, written with or without dots.
const TabelaPlanoTce& despesaExtra() {
  static const TabelaPlanoTce t(PaginaTabelas::DespesaExtra,
                                {{u("218810101"), u("INSS"), {}}, {u("351120100"), u("DEPÓSITOS"), {}}});
  return t;
}

// Lists the FICHA of every record in dataset order, so the expected strings also check the order
// of the lines.
QString fichas(const ClientDataSet& cds) {
  QStringList l;
  for (int i = 0; i < cds.recordCount(); ++i) l << cds.record(i).text(u("FICHA"));
  return l.join(QLatin1Char(','));
}

class RelacionamentoTabelas : public ::testing::Test {
 protected:
  // Each test gets a new database built from kepo.sql plus the municipal and relationship
  // fixtures.
  TestDatabase db{{u("kepo.sql")},
                  readFixture(u("municipio_minimo.sql")) + readFixture(u("relacionamento_tabelas.sql"))};
  // Declared after db, so it is initialised after the database exists.
  std::unique_ptr<fb::Connection> c = db.connect();

  // abre runs the query the window opens with; filtra runs the query for one entity.
  void abre(PaginaTabelas pagina, ClientDataSet& cds) { AbrePagina(*c, pagina, ConsultaInicial(pagina), cds); }
  void filtra(PaginaTabelas pagina, EntidadeFiltro entidade, ClientDataSet& cds) {
    AbrePagina(*c, pagina, ConsultaFiltrada(pagina, entidade), cds);
  }
  // Reads a single column through a new connection rather than through c. The tests use it to see
  // what the database holds after a save or after a refused save.
  QStringList colunaNoBanco(const char* sql) {
    auto outra = db.connect();
    QStringList l;
    fb::Query q(*outra, u(sql));
    q.open();
    while (q.next()) l << q.value(0).toString();
    return l;
  }
};

}  // namespace

TEST(TabelaPlanoTce, CodigoValidoPorPagina) {
  struct Caso {
    const TabelaPlanoTce* tabela;
    const char* codigo;
    bool invalido;
  } casos[] = {
      {&receitaOrcamentaria(), "11120200", false},
      {&receitaOrcamentaria(), "1.1.1.2.02.00", false},  // its digits begin an analytic code
      {&receitaOrcamentaria(), "1722", false},
      {&receitaOrcamentaria(), "17220000", true},  // only a synthetic court row
      {&receitaOrcamentaria(), "951", false},      // begins 9511130500
      {&receitaOrcamentaria(), "19990000", true},
      {&receitaOrcamentaria(), "", true},
      {&receitaOrcamentaria(), "abc", true},
      {&receitaOrcamentaria(PaginaTabelas::Deducao), "9511130500", false},
      {&receitaOrcamentaria(PaginaTabelas::Deducao), "95000000", true},
      {&receitaExtra(), "2188", false},  // any court code it begins
      {&receitaExtra(), "218810102", true},
      {&despesaExtra(), "2188", true},  // the whole court code only
      {&despesaExtra(), "2.1.8.8.1.0.1.0.1", false},
      {&despesaExtra(), "351120100", false},
  };
  // SCOPED_TRACE names the code under test, so a failure shows which case broke.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.codigo);
    EXPECT_EQ(k.tabela->Invalido(u(k.codigo)), k.invalido);
  }
  // Without the court file every code is marked and nothing is described or classified.
  const TabelaPlanoTce semArquivo;
  EXPECT_FALSE(semArquivo.existe());
  EXPECT_TRUE(semArquivo.Invalido(u("11120200")));
  EXPECT_EQ(semArquivo.TextoPainel(u("11120200")), QString());
  EXPECT_EQ(semArquivo.Classificacao(u("1113.05.00")), std::nullopt);
}

TEST(TabelaPlanoTce, DescricaoDoPainelPeloCodigoInteiro) {
  // The panel text is 17 blanks, the whole code, two blanks and the description. The dotted
  // "1112.02.00" resolves to 11120200, while a mere prefix such as "1112" gives an empty text.
  EXPECT_EQ(receitaOrcamentaria().TextoPainel(u("1112.02.00")), QString(17, u' ') + u("11120200  IPTU"));
  EXPECT_EQ(receitaOrcamentaria().TextoPainel(u("1112")), QString());  // a prefix is not described
  EXPECT_EQ(despesaExtra().TextoPainel(u("351120100")), QString(17, u' ') + u("351120100  DEPÓSITOS"));
}

// Worked: "1.1.1.2.02.00.00" is cut to "1.1.1.2.02", whose digits 111202 begin only 11120200.
// "1112.01.00" gives 11120100 exactly, and a code whose only match is synthetic or absent gives
// nullopt.
TEST(TabelaPlanoTce, ClassificacaoPelosDezPrimeirosCaracteres) {
  struct Caso {
    const char* codre;
    std::optional<QString> codigo;
  } casos[] = {
      {"1.1.1.2.02.00.00", u("11120200")},  // "1.1.1.2.02": the lowest analytic code of 111202
      {"1112.01.00", u("11120100")},
      {"1722.01.01", u("17220101")},
      {"1722.00.00", std::nullopt},  // 17220000 is synthetic
      {"1999.00.00", std::nullopt},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.codre);
    EXPECT_EQ(receitaOrcamentaria().Classificacao(u(k.codre)), k.codigo);
  }
}

TEST(PaginasTabelas, LegendasDosComandos) {
  EXPECT_EQ(PaginaDaLegenda(u("RECEITA ORÇAMENTÁRIA")), PaginaTabelas::ReceitaOrcamentaria);
  EXPECT_EQ(PaginaDaLegenda(u("RECEITA DE DEDUÇÃO")), PaginaTabelas::Deducao);
  EXPECT_EQ(PaginaDaLegenda(u("FICHA DE RECEITA")), PaginaTabelas::ReceitaExtra);
  EXPECT_EQ(PaginaDaLegenda(u("FICHA DE DESPESA")), PaginaTabelas::DespesaExtra);
  // A caption outside the four pages gives nullopt.
  EXPECT_EQ(PaginaDaLegenda(u("OBRAS")), std::nullopt);
}

TEST_F(RelacionamentoTabelas, LinhasDeCadaPaginaAoAbrirEAoFiltrar) {
  struct Caso {
    PaginaTabelas pagina;
    std::optional<EntidadeFiltro> entidade;  // none: as the window opens
    const char* fichas;
  } casos[] = {
      // By BALCOEMP: line 2 has no court account; never the 9510 line.
      {PaginaTabelas::ReceitaOrcamentaria, std::nullopt, "2,1,3"},
      {PaginaTabelas::ReceitaOrcamentaria, 0, "2,1,3"},
      {PaginaTabelas::ReceitaOrcamentaria, 2, "3"},
      {PaginaTabelas::ReceitaExtra, std::nullopt, "6,5"},  // account 3237 left out
      {PaginaTabelas::ReceitaExtra, 0, "6,5,7"},
      {PaginaTabelas::ReceitaExtra, 1, "6,7"},
      {PaginaTabelas::Deducao, std::nullopt, "2,3"},  // 9510 deductions of valid codes only
      {PaginaTabelas::Deducao, 0, "2,3"},
      {PaginaTabelas::Deducao, 2, "3"},
      {PaginaTabelas::DespesaExtra, 0, "10,11,12,14,13"},
      {PaginaTabelas::DespesaExtra, 2, "11,14"},
  };
  // In the trace, -1 stands for a case that uses the opening query rather than a filter.
  for (const Caso& k : casos) {
    SCOPED_TRACE(DefinicaoDaPagina(k.pagina).legenda.toStdString() + " " +
                 std::to_string(k.entidade.value_or(-1)));
    ClientDataSet cds;
    if (k.entidade)
      filtra(k.pagina, *k.entidade, cds);
    else
      abre(k.pagina, cds);
    EXPECT_EQ(fichas(cds), u(k.fichas));
    // The pages refuse new lines, so append returns false on every one of them.
    EXPECT_FALSE(cds.append());  // no line is added here
  }
  // The entity is bound, never written into the statement.
  const ConsultaPagina consulta = ConsultaFiltrada(PaginaTabelas::DespesaExtra, 2);
  // The filtered query carries the entity four times as a bound parameter and never as a literal.
  // Entity 0 binds nothing, and its cases list every entity's lines.
  EXPECT_EQ(consulta.parametros, (QVariantList{2, 2, 2, 2}));
  EXPECT_FALSE(consulta.sql.contains(u("=2"))) << consulta.sql.toStdString();
  EXPECT_TRUE(ConsultaFiltrada(PaginaTabelas::DespesaExtra, 0).parametros.isEmpty());
}

TEST_F(RelacionamentoTabelas, ContasDoTribunalDasLinhasExtraordenadas) {
  ClientDataSet cds;
  abre(PaginaTabelas::DespesaExtra, cds);
  QStringList linhas;
  for (int i = 0; i < cds.recordCount(); ++i) {
    const ClientDataSet::Record r = cds.record(i);
    linhas << r.text(u("FICHA")) + QLatin1Char('|') + r.text(u("BALCOEMP")) + QLatin1Char('|') + r.text(u("NOME"));
  }
  // The carried-over lines come with the text "2XXXXXXXX" (in either order between them).
  std::sort(linhas.begin() + 2, linhas.end());
  EXPECT_EQ(linhas, (QStringList{u("10|21881010100|Secretaria de Administração"),
                                 u("11|21881010200|Secretaria de Administração"),
                                 u("13|2XXXXXXXX00|Secretaria de Administração"),
                                 u("14|2XXXXXXXX00|Secretaria de Administração")}));
  // Opened again the page has the same columns.
  filtra(PaginaTabelas::DespesaExtra, 1, cds);
  EXPECT_EQ(cds.fieldCount(), 8);
  EXPECT_EQ(cds.text(u("BALCOEMP")), u("21881010100"));
  // Extra revenue: a line without court account has no BALCOEMP.
  ClientDataSet receita;
  filtra(PaginaTabelas::ReceitaExtra, 0, receita);
  ASSERT_TRUE(receita.locate({u("FICHA")}, {6}));
  EXPECT_EQ(receita.text(u("BALCOEMP")), QString());
  ASSERT_TRUE(receita.locate({u("FICHA")}, {7}));
  EXPECT_EQ(receita.text(u("BALCOEMP")), u("45112020000"));
  // The deduction shows its revenue code with a 9 for the first digit.
  ClientDataSet deducoes;
  abre(PaginaTabelas::Deducao, deducoes);
  // The stored CODRE of this deduction is 1113.05.00 (see the last test); the page shows it with 9
  // in place of the first digit.
  EXPECT_EQ(deducoes.text(u("CODRE")), u("9113.05.00"));
}

// Counts the extra lines without a court code, per entity or, with nullopt, for the opening query.
TEST_F(RelacionamentoTabelas, LinhasExtrasSemCodigoContadas) {
  struct Caso {
    PaginaTabelas pagina;
    std::optional<EntidadeFiltro> entidade;
    int total;
  } casos[] = {
      {PaginaTabelas::ReceitaExtra, std::nullopt, 1}, {PaginaTabelas::ReceitaExtra, 1, 0},
      {PaginaTabelas::ReceitaExtra, 2, 1},            {PaginaTabelas::DespesaExtra, std::nullopt, 1},
      {PaginaTabelas::DespesaExtra, 1, 0},            {PaginaTabelas::DespesaExtra, 0, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.entidade.value_or(-1));
    const auto consulta = ConsultaSemCodigo(k.pagina, k.entidade);
    ASSERT_TRUE(consulta.has_value());
    EXPECT_EQ(ContaSemCodigo(*c, *consulta), k.total);
  }
  // The budget revenue and deduction pages have no such count, so no query is built for them.
  EXPECT_FALSE(ConsultaSemCodigo(PaginaTabelas::ReceitaOrcamentaria).has_value());
  EXPECT_FALSE(ConsultaSemCodigo(PaginaTabelas::Deducao).has_value());
}

TEST_F(RelacionamentoTabelas, CodigoComPontosCorrigidoParaOitoDigitosEGravado) {
  ClientDataSet cds;
  abre(PaginaTabelas::ReceitaOrcamentaria, cds);
  EXPECT_EQ(CorrigeCodigosReceita(cds), 1);
  EXPECT_EQ(cds.currentRow(), 0);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {1}));
  EXPECT_EQ(cds.text(u("COD_TCE")), u("11120200"));
  EXPECT_EQ(cds.changeCount(), 1);
  EXPECT_EQ(GravaAlteracoes(*c, cds, DefinicaoDaPagina(PaginaTabelas::ReceitaOrcamentaria).destino).errorCount(), 0);
  EXPECT_EQ(colunaNoBanco("SELECT COALESCE(COD_TCE, '-') FROM RECDIS WHERE FICHA IN (1, 2, 3, 4) ORDER BY FICHA"),
            (QStringList{u("11120200"), u("11130500"), u("17220000"), u("-")}));

  // Opened again nothing is left to correct; a code without dots only fills an empty one.
  abre(PaginaTabelas::ReceitaOrcamentaria, cds);
  EXPECT_EQ(CorrigeCodigosReceita(cds), 0);
  EXPECT_EQ(cds.changeCount(), 0);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {2}));
  AtribuiColuna(cds, u("COD_TCE"), QString());  // emptied
  ASSERT_TRUE(cds.locate({u("FICHA")}, {3}));
  AtribuiColuna(cds, u("COD_TCE"), u("1.7.2.2.01.01.00.00"));
  EXPECT_EQ(CorrigeCodigosReceita(cds), 2);  // the revenue code given to line 2 has dots too
  ASSERT_TRUE(cds.locate({u("FICHA")}, {2}));
  EXPECT_EQ(cds.text(u("COD_TCE")), u("1113.05.00").remove(u'.'));
  ASSERT_TRUE(cds.locate({u("FICHA")}, {3}));
  EXPECT_EQ(cds.text(u("COD_TCE")), u("17220101"));
  // "Filtrar" only fills what is empty.
  ASSERT_TRUE(cds.locate({u("FICHA")}, {2}));
  AtribuiColuna(cds, u("COD_TCE"), QString());
  EXPECT_EQ(CompletaCodigosReceita(cds), 1);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {2}));
  EXPECT_EQ(cds.text(u("COD_TCE")), u("1113.05.00"));
}

TEST_F(RelacionamentoTabelas, ClassificacaoAutomaticaSoDasLinhasEmBranco) {
  ClientDataSet cds;
  abre(PaginaTabelas::ReceitaOrcamentaria, cds);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {2}));
  // A code made only of blanks counts as empty for classification.
  AtribuiColuna(cds, u("COD_TCE"), u("   "));
  ASSERT_TRUE(cds.locate({u("FICHA")}, {3}));
  EXPECT_EQ(ClassificaReceitas(cds, receitaOrcamentaria()), 2);  // lines 1 (NULL) and 2
  EXPECT_EQ(cds.currentRow(), 0);
  QStringList codigos;
  for (int i = 0; i < cds.recordCount(); ++i) codigos << cds.record(i).text(u("COD_TCE"));
  EXPECT_EQ(codigos, (QStringList{u("11130500"), u("11120200"), u("17220000")}));  // lines 2, 1, 3
  // Without a court file nothing is classified.
  EXPECT_EQ(ClassificaReceitas(cds, TabelaPlanoTce()), 0);
}

TEST_F(RelacionamentoTabelas, GravacaoRecusadaNaoGravaNadaEGuardaAsEdicoes) {
  // The trigger makes the database refuse any update that sets COD_TCE to 99999999, so one of the
  // three changed lines fails.
  c->execute(u("CREATE EXCEPTION E_RECEITA_RECUSADA 'codigo recusado'"));
  c->execute(u("CREATE TRIGGER RECDIS_RECUSA FOR RECDIS BEFORE UPDATE AS BEGIN "
               "IF (NEW.COD_TCE = '99999999') THEN EXCEPTION E_RECEITA_RECUSADA; END"));
  const UpdateTarget& destino = DefinicaoDaPagina(PaginaTabelas::ReceitaExtra).destino;
  ClientDataSet cds;
  filtra(PaginaTabelas::ReceitaExtra, 0, cds);
  MarcaTodos(cds, false);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {5}));
  AtribuiColuna(cds, u("TIPO_RET_PB"), u("3"));
  ASSERT_TRUE(cds.locate({u("FICHA")}, {7}));
  AtribuiColuna(cds, u("COD_TCE"), u("99999999"));

  const char* consulta =
      "SELECT FICHA || '|' || COALESCE(COD_TCE, '') || '|' || EXP_TCE || '|' || COALESCE(TRIM(TIPO_RET_PB), '') "
      "FROM RECDIS WHERE EXTRA = 'S' ORDER BY FICHA";
  const QStringList antes = colunaNoBanco(consulta);
  ApplyResult r = GravaAlteracoes(*c, cds, destino);
  EXPECT_EQ(r.errorCount(), 1);
  // All three updates run in one transaction, which is rolled back when one of them fails. The
  // database stays as it was, no transaction is left open and all three edits stay pending for
  // another try.
  EXPECT_FALSE(c->inTransaction());
  EXPECT_EQ(colunaNoBanco(consulta), antes);
  EXPECT_EQ(cds.changeCount(), 3);

  c->execute(u("DROP TRIGGER RECDIS_RECUSA"));
  // With the trigger gone the same pending edits are saved and then cleared.
  r = GravaAlteracoes(*c, cds, destino);
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_EQ(colunaNoBanco(consulta),
            (QStringList{u("5||N|3"), u("6|218810199|N|1"), u("7|99999999|N|")}));
  EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(RelacionamentoTabelas, DeducaoGravadaPelaFichaEPelaReferencia) {
  ClientDataSet cds;
  abre(PaginaTabelas::Deducao, cds);
  ASSERT_TRUE(cds.locate({u("FICHA")}, {3}));
  AtribuiColuna(cds, u("COD_TCE"), u("9517220101"));
  EXPECT_EQ(GravaAlteracoes(*c, cds, DefinicaoDaPagina(PaginaTabelas::Deducao).destino).errorCount(), 0);
  EXPECT_EQ(colunaNoBanco("SELECT FICHA || '|' || CODRE_REF || '|' || CODRE || '|' || COALESCE(COD_TCE, '') "
                          "FROM RECORC_DEDUCOES ORDER BY FICHA, CODRE_REF"),
            (QStringList{u("2|9510.00.00|1113.05.00|9511130500"), u("2|9520.00.00|1113.05.00|"),
                         u("3|9510.00.00|1722.01.01|9517220101"), u("3|9510.00.01|1722.01.99|")}));

  // Extra expense: the marks of the page's lines only.
  ClientDataSet despesas;
  abre(PaginaTabelas::DespesaExtra, despesas);
  MarcaTodos(despesas, false);
  EXPECT_EQ(GravaAlteracoes(*c, despesas, DefinicaoDaPagina(PaginaTabelas::DespesaExtra).destino).errorCount(), 0);
  EXPECT_EQ(colunaNoBanco("SELECT FICHA || '|' || EXP_TCE FROM DESDIS ORDER BY FICHA"),
            (QStringList{u("10|N"), u("11|N"), u("12|S"), u("13|N"), u("14|N"), u("15|S")}));
}
