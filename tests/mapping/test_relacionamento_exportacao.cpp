// The mappings made in the mapping screens reach the next export: a throw-away installation is
// exported, mapped through the screens' rules and exported again.
#include <gtest/gtest.h>

#include <QSet>

#include "mapping/RelacionamentoCategorias.h"
#include "mapping/RelacionamentoCodigos.h"
#include "mapping/RelacionamentoTabelas.h"
#include "platform/DataPacket.h"
#include "base/TabelasTCE.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// Converts UTF-8 literals to QString so the accented texts the checks expect, such as "NÃO",
// compare equal to the QString results.
QString u(const char* t) { return QString::fromUtf8(t); }

constexpr Arquivo kEmpenhos = Arquivo::Empenhos;

// Two commitments of March: one of a category without court sub-element, one of a category
// mapped to a sub-element that the court table does not have.
const char kEmpenhosMarco[] =
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "CATEC, TPEM, DATAE, VADEM, PRODU, CODIF, VINGRUPO, VINCODIGO, DT_INSERIR) VALUES (1, 101, 1, "
    "'3', '1', '90', '11', '01', '3.1.90.11.01', 'OR', '2017-03-10', 1000.00, 'Vencimentos', 10, "
    "'01', '001', '2017-03-01');\n"
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
    "CATEC, TPEM, DATAE, VADEM, PRODU, CODIF, VINGRUPO, VINCODIGO, DT_INSERIR) VALUES (2, 102, 1, "
    "'3', '3', '90', '30', '07', '3.3.90.30.07', 'OR', '2017-03-11', 500.00, 'Alimentos', 10, "
    "'01', '001', '2017-03-01');\n";

// Writes the court sub-element table into the given folder as ZARID_SUBELEMDESP_2013.XML. Element
// 11 gets one row (001) and element 30 gets two (001 and 016). The test below relies on this table
// when it expects automatic classification to map exactly one of the two categories and leaves
// 3.3.90.30.07 to be chosen by hand.
void gravaSubelementos(const QString& pasta) {
  DataPacket p;
  // The widths 2 and 3 match the element and sub-element codes written in the rows below.
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
              FieldDef::text(u("DESCRICAO"), 256)};
  const char* linhas[][3] = {{"11", "001", "VENCIMENTOS E SALÁRIOS"},
                             {"30", "001", "COMBUSTÍVEIS"},
                             {"30", "016", "MATERIAL DE EXPEDIENTE"}};
  // Each row's three strings follow the field order above: element, sub-element, description.
  for (const auto& l : linhas) p.rows.append({u(l[0]), u(l[1]), u(l[2])});
  p.save(pasta + u("ZARID_SUBELEMDESP_2013.XML"));
}

// Turns the last run's error entries into "ID|ERRO" strings and sorts them, so comparisons do not
// depend on the order in which the export reports them.
QStringList errosDoArquivo(const AmbienteExportacao& amb) {
  QStringList l;
  for (const EntradaErro& e : amb.run->Erros().entradas()) l << e.ID + u'|' + e.ERRO;
  l.sort();
  return l;
}

}  // namespace

TEST(RelacionamentoExportacao, CategoriaMapeadaMudaOArquivoDeEmpenhos) {
  AmbienteExportacao amb(readFixture(u("empenhos_cadastros.sql")) + u(kEmpenhosMarco) +
                             readFixture(u("empenhos_diario.sql")),
                         false);
  const QString tabelas = amb.inst->pastaTabelas();
  // The sub-element table is written before the first generation, so both generations read the
  // same court table.
  gravaSubelementos(tabelas);

  EXPECT_EQ(amb.gera(3, {kEmpenhos}), ResultadoExportacao::ComErros);
  EXPECT_EQ(errosDoArquivo(amb),
            (QStringList{u("102|SUBELEMENTO INFORMADO NO EMPENHO - [30 (07) ] NÃO É VÁLIDO"),
                         u("3.1.90.11|SUB ELEMENTO DO TCE NÃO INFORMADO")}));

  // The mapping screen: automatic classification maps the element with one court sub-element;
  // the other category is picked from the court list.
  const TabelaSubelementosTce tabela = TabelaSubelementosTce::Carrega(tabelas);
  // The dataset opens the categories used by the commitments, one record per CATEC, so the two
  // March commitments give exactly two records.
  ClientDataSet cds;
  AbreCategorias(amb.dm->Conexao, cds, tabela);
  ASSERT_EQ(cds.recordCount(), 2);
  EXPECT_EQ(ClassificaCategorias(cds, tabela), 1);
  ASSERT_TRUE(cds.locate({u("CATEC")}, {u("3.3.90.30.07")}));
  // The user's pick from the list: sub-element 016 for the current record's CATEC.
  AtribuiCodigoTce(cds, CodigoTce(cds.text(u("CATEC")), u("016")));
  // Both categories are saved, the classified one and the hand-picked one.
  EXPECT_EQ(GravaCategorias(amb.dm->Conexao, cds), 2);

  // Once the mappings are saved the same generation succeeds; the stream message prints any
  // leftover errors.
  EXPECT_EQ(amb.gera(3, {kEmpenhos}), ResultadoExportacao::Sucesso);
  EXPECT_TRUE(errosDoArquivo(amb).isEmpty()) << errosDoArquivo(amb).join(u'\n').toStdString();
  const QStringList linhas = amb.linhas(u("201001032017Empenhos.txt"));
  ASSERT_EQ(linhas.size(), 2);
  // Number of the commitment and court sub-element, as the file writes them.
  QSet<QString> porEmpenho;
  // Characters 53 to 59 hold the commitment number and 40 to 41 the court sub-element. A set is
  // used because the order of the lines is not checked. Worked: 101 got 001 from classification
  // and is written "01"; 102 got 016 by hand and is written "16".
  for (const QString& l : linhas) porEmpenho << l.mid(53, 7).trimmed() + u'|' + l.mid(40, 2);
  EXPECT_EQ(porEmpenho, (QSet<QString>{u("0000101|01"), u("0000102|16")}));
}

TEST(RelacionamentoExportacao, ObjetivoDoMilenioMapeadoMudaOArquivoDeProgramas) {
  // Clearing OBJ_MILENIO on every programme makes the Programas file fail with exactly one error
  // before mapping.
  AmbienteExportacao amb(u("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL;"));
  EXPECT_EQ(amb.gera(1, {Arquivo::Programas}), ResultadoExportacao::ComErros);
  EXPECT_EQ(errosDoArquivo(amb).size(), 1);

  ClientDataSet cds;
  AbreProgramas(amb.dm->Conexao, cds);
  ASSERT_EQ(cds.recordCount(), 1);
  // The single programme line is linked to goal "7" through the programmes relationship rules.
  AtribuiCodigoRelacionado(cds, RelacionamentoProgramas(), u("7"));
  // The relationship save reports its errors in its result; zero means the link reached the
  // database before the next generation.
  EXPECT_EQ(GravaRelacionamento(amb.dm->Conexao, cds, RelacionamentoProgramas()).errorCount(), 0);

  EXPECT_EQ(amb.gera(1, {Arquivo::Programas}), ResultadoExportacao::Sucesso);
  const QStringList l = amb.linhas(u("201001012017Programas.txt"));
  ASSERT_EQ(l.size(), 1);
  // The goal "7" is padded with a zero when written at character 230.
  EXPECT_EQ(l[0].mid(230, 2), u("07"));  // the goal in two digits
}

TEST(RelacionamentoExportacao, FonteMapeadaMudaOArquivoDeDotacao) {
  AmbienteExportacao amb(readFixture(u("dotacao_orcamento.sql")));
  constexpr Arquivo kDotacao = Arquivo::Dotacao;
  // Unit, function, subfunction, programme, action, element and source of the lines.
  auto fontes = [&] {
    EXPECT_EQ(amb.gera(1, {kDotacao}), ResultadoExportacao::Sucesso);
    QStringList f;
    for (const QString& l : amb.linhas(u("201001012017Dotacao.txt"))) f << l.mid(40, 4);
    f.sort();
    return f;
  };
  const QStringList antes = fontes();
  ASSERT_FALSE(antes.isEmpty());
  EXPECT_TRUE(antes.contains(u("1001")));

  ClientDataSet cds;
  AbreFontes(amb.dm->Conexao, cds);
  // The source link VINGRUPO 001 / VINCODIGO 001 is the one mapped below to court source 0002.
  ASSERT_TRUE(cds.locate({u("VINGRUPO"), u("VINCODIGO")}, {u("001"), u("001")}));
  AtribuiCodigoRelacionado(cds, RelacionamentoFontes(), u("0002"));
  EXPECT_EQ(GravaRelacionamento(amb.dm->Conexao, cds, RelacionamentoFontes()).errorCount(), 0);

  const QStringList depois = fontes();
  EXPECT_EQ(depois.size(), antes.size());
  EXPECT_FALSE(depois.contains(u("1001")));
  // The same lines are exported, and every line that carried 1001 before now carries 0002, so the
  // mapping replaced the source without adding or dropping lines.
  EXPECT_EQ(depois.count(u("0002")), antes.count(u("1001")));
}

TEST(RelacionamentoExportacao, CodigoDaReceitaMapeadoMudaOArquivoDeReceitaOrcamentaria) {
  constexpr Arquivo kReceitaOrcamentaria = Arquivo::ReceitaOrcamentaria;
  // Revenue record 1 has a dotted CODRE, no COD_TCE and one receipt of 1234.56 in March.
  AmbienteExportacao amb(readFixture(u("contas_receitas.sql")) +
                         u("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) "
                           "VALUES (1, 1, '1.1.1.2.02.00', 'N', NULL, '01', '001');\n"
                           "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2017-03-02', 1234.56);\n") +
                         readFixture(u("receitas_diario.sql")));
  // Court code and amount of each line of the file.
  auto codigos = [&] {
    EXPECT_EQ(amb.gera(3, {kReceitaOrcamentaria}), ResultadoExportacao::Sucesso);
    QStringList c;
    for (const QString& l : amb.linhas(amb.run->estado.PREFIXO + u("ReceitaOrcamentaria.txt")))
      c << l.mid(6, 8) + QLatin1Char('|') + l.mid(20, 16);
    return c;
  };
  const QStringList antes = codigos();
  ASSERT_EQ(antes.size(), 1);
  // Eight blanks stand in the court code field while COD_TCE is NULL; the amount is zero-padded
  // with a decimal comma.
  EXPECT_EQ(antes[0], u("        |0000000001234,56"));  // no court code yet

  // The page opens: the code written with dots becomes its first eight digits and is saved.
  const DefinicaoPagina& pagina = DefinicaoDaPagina(PaginaTabelas::ReceitaOrcamentaria);
  ClientDataSet cds;
  AbrePagina(amb.dm->Conexao, pagina.pagina, ConsultaInicial(pagina.pagina), cds);
  // Opening the page and correcting it turns "1.1.1.2.02.00" into its digits without dots,
  // "11120200". One record changes, and it is saved to the page's destination table.
  EXPECT_EQ(CorrigeCodigosReceita(cds), 1);
  EXPECT_EQ(GravaAlteracoes(amb.dm->Conexao, cds, pagina.destino).errorCount(), 0);
  EXPECT_EQ(amb.dm->Conexao.scalar(u("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1")), QVariant(u("11120200")));
  // The saved code reaches the next export unchanged.
  EXPECT_EQ(codigos(), QStringList{u("11120200|0000000001234,56")});

  // Another court code picked from the list.
  ASSERT_TRUE(cds.locate({u("FICHA")}, {1}));
  AtribuiColuna(cds, u("COD_TCE"), u("11130500"));
  EXPECT_EQ(GravaAlteracoes(amb.dm->Conexao, cds, pagina.destino).errorCount(), 0);
  EXPECT_EQ(codigos(), QStringList{u("11130500|0000000001234,56")});
}
