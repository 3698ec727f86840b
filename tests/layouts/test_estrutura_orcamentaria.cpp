// The budget structure files, line by line as the court reads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "layouts/GeracaoLayout.h"
#include "platform/DataPacket.h"
#include "base/Tdm.h"
#include "support/AmbienteExportacao.h"
#include "support/FrenteGravada.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// Test-side padding: the expected lines are written out field by field.
QString esq(const QString& t, int n) { return t + QString(n - t.size(), u' '); }

// Each test calls monta before touching amb, which stays null until then; monta replaces any
// earlier environment, so a test can rebuild it with different SQL.
class Estrutura : public ::testing::Test {
 protected:
  // The SQL text in extra goes to the environment; the tests use it to add or change rows of the
  // fixture before exporting.
  void monta(const QString& extra = {}) { amb = std::make_unique<AmbienteExportacao>(extra); }
  std::unique_ptr<AmbienteExportacao> amb;
};

// File names join managing unit, month and year before the layout name: unit 201001, month 01,
// year 2017 give "201001012017UnidadeOrcamentaria.txt".
TEST_F(Estrutura, JaneiroEnviaTudo) {
  monta();
  EXPECT_EQ(amb->gera(1), ResultadoExportacao::Sucesso);
  const QString ug = QStringLiteral("201001");
  // A unit line is 6 managing unit + 5 code + 50 name + 60 secretary + 11 CPF + 1 + 1 + 6 zeros of
  // trailer, 140 characters in all.
  EXPECT_EQ(amb->linhas(QStringLiteral("201001012017UnidadeOrcamentaria.txt")),
            QStringList{ug + QStringLiteral("00102") +
                        esq(QStringLiteral("SECRETARIA DE ADMINISTRACAO"), 50) +
                        esq(QStringLiteral("JOSE DA SILVA"), 60) + QStringLiteral("12345678901") +
                        QStringLiteral("1") + QStringLiteral("1") + QStringLiteral("000000")});
  // A program line is 6 + 4 code + 70 name + 150 objectives + 2 + 6, 238 characters, the width
  // checked in the long-name test.
  EXPECT_EQ(amb->linhas(QStringLiteral("201001012017Programas.txt")),
            QStringList{ug + QStringLiteral("0001") + esq(QStringLiteral("GESTAO ADMINISTRATIVA"), 70) +
                        esq(QStringLiteral("MANTER OS SERVICOS DA PREFEITURA"), 150) +
                        QStringLiteral("08") + QStringLiteral("000000")});
  // An action line is 6 + 4 code + 70 name + 1 type + 150 indicator + 50 unit + 6, 287 characters.
  EXPECT_EQ(amb->linhas(QStringLiteral("201001012017Acao.txt")),
            QStringList{ug + QStringLiteral("2001") + esq(QStringLiteral("MANUTENCAO DO GABINETE"), 70) +
                        QStringLiteral("2") + esq(QStringLiteral("GABINETE MANTIDO"), 150) +
                        esq(QStringLiteral("UNIDADE"), 50) + QStringLiteral("000000")});
  for (const char* a : {"UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt"})
    EXPECT_EQ(amb->estado(QString::fromLatin1(a)), EstadoArquivo::Gravado) << a;
}

TEST_F(Estrutura, MesPosteriorSoEnviaOQueFoiInseridoNele) {
  // The new program is dated March and the new action February, so each appears only in the export
  // of its own month.
  monta(QStringLiteral(
      "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0002', "
      "'Saúde em Casa', 4, '2017-03-10');"
      "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR) VALUES "
      "('1001', 'Construção de Posto', '7', 'Posto construído', 'Unidade', '2017-02-05');"));
  EXPECT_EQ(amb->gera(3), ResultadoExportacao::Sucesso);
  const QStringList programas = amb->linhas(QStringLiteral("201001032017Programas.txt"));
  ASSERT_EQ(programas.size(), 1);
  // The program code starts at offset 6, right after the six-character managing unit; the
  // objectives start at 6 + 4 + 70 = 80.
  EXPECT_EQ(programas[0].mid(6, 4), QStringLiteral("0002"));
  // Without multi-year-plan objectives.
  EXPECT_EQ(programas[0].mid(80, 150), esq(QStringLiteral("NADA INFORMADO"), 150));
  // Nothing new in March: empty files, status "3".
  EXPECT_TRUE(amb->linhas(QStringLiteral("201001032017Acao.txt")).isEmpty());
  // An export with nothing to send still leaves the file on disk, empty, and marks it SemDados.
  EXPECT_TRUE(QFileInfo::exists(amb->saida + QStringLiteral("201001032017Acao.txt")));
  EXPECT_EQ(amb->estado(QStringLiteral("Acao.txt")), EstadoArquivo::SemDados);
  EXPECT_EQ(amb->estado(QStringLiteral("UnidadeOrcamentaria.txt")), EstadoArquivo::SemDados);

  // February sends the action, with type "0" for a stored type that is neither "1" nor "2".
  amb->gera(2);
  const QStringList acoes = amb->linhas(QStringLiteral("201001022017Acao.txt"));
  ASSERT_EQ(acoes.size(), 1);
  EXPECT_EQ(acoes[0].mid(6, 4), QStringLiteral("1001"));
  // Offset 80 is the action type, after unit, code and the 70-character name; the stored type '7'
  // is written as "0".
  EXPECT_EQ(acoes[0].mid(80, 1), QStringLiteral("0"));
  EXPECT_EQ(acoes[0].size(), 287);
}

// A 72-character name keeps only its first 69 characters and a padding space fills the 70th
// position; the line stays 238 wide.
TEST_F(Estrutura, NomeDeProgramaLongoFicaCom69Caracteres) {
  const QString nome = QStringLiteral("PROGRAMA DE DESENVOLVIMENTO SUSTENTAVEL DO TERRITORIO RURAL E URBANO X12");
  ASSERT_EQ(nome.size(), 72);
  monta(QStringLiteral("UPDATE TABPROGRAMA SET NOME = '%1';").arg(nome));
  amb->gera(1, {Arquivo::Programas});
  const QStringList l = amb->linhas(QStringLiteral("201001012017Programas.txt"));
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].mid(10, 70), nome.left(69) + u' ');
  EXPECT_EQ(l[0].size(), 238);
}

TEST_F(Estrutura, UnidadesSemSecretarioDaoUmErroEOArquivoERejeitado) {
  // Every existing unit loses its secretary name and a second unit with a budget is added, so the
  // unit file meets the missing-name rule.
  monta(QStringLiteral(
      "UPDATE TABUNIDADE SET SAGRES_NOME = NULL;"
      "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_CPF, "
      "SAGRES_ATO, DT_INSERIR) VALUES ('02', '001', '03', '01.03', 'Secretaria de Saúde', 2, "
      "'1 ADM', '98765432100', '2 DECRETO', '2017-01-01');"
      "INSERT INTO DESORC (EMPRESA, CODLO, VALOR) VALUES (1, '01.03', 10);"));
  EXPECT_EQ(amb->gera(1, {Arquivo::UnidadeOrcamentaria}), ResultadoExportacao::ComErros);
  ASSERT_EQ(amb->run->Erros().entradas().size(), 1);
  const EntradaErro& e = amb->run->Erros().entradas()[0];
  // The one error entry carries SEQ 2 and an empty ID, with the fixed message and solution text
  // below.
  EXPECT_EQ(e.SEQ, 2);
  EXPECT_EQ(e.TIPO, QStringLiteral("UNIDADE ORCAMENTARIA"));
  EXPECT_EQ(e.ID, QString());
  EXPECT_EQ(e.ERRO, QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"));
  EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, "
                                      "RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS"));
  // Both units were written, then the file was removed; its row keeps lines and size.
  EXPECT_FALSE(QFileInfo::exists(amb->saida + QStringLiteral("201001012017UnidadeOrcamentaria.txt")));
  // The status row survives the file's removal: it reads Rejeitado and still reports the two lines
  // written.
  ASSERT_EQ(amb->run->Status().size(), 1);
  EXPECT_EQ(amb->run->Status()[0].estado, EstadoArquivo::Rejeitado);
  EXPECT_EQ(amb->run->Status()[0].linhas, QStringLiteral("2"));
}

// The added unit has CODTCE 'X FUNDO' and CODAUDESP 3; outside a consolidated send only the unit
// 00102 is written.
TEST_F(Estrutura, FiltroDaPrefeituraComparaOTipoComoTexto) {
  // A court code typed with a letter in front never breaks the query; only types 1 and 2 go.
  monta(QStringLiteral(
      "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, "
      "SAGRES_CPF, SAGRES_ATO, DT_INSERIR) VALUES ('02', '001', '04', '01.04', 'Fundo', 3, "
      "'X FUNDO', 'ANA', '11111111111', '1', '2017-01-01');"
      "INSERT INTO DESORC (EMPRESA, CODLO, VALOR) VALUES (1, '01.04', 10);"));
  EXPECT_EQ(amb->gera(1, {Arquivo::UnidadeOrcamentaria}), ResultadoExportacao::Sucesso);
  const QStringList l = amb->linhas(QStringLiteral("201001012017UnidadeOrcamentaria.txt"));
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].mid(6, 5), QStringLiteral("00102"));
  // Consolidated: every unit with a budget.
  amb->run->selecao.consolidado = true;
  // With consolidado set, every unit with a budget goes, so the same month now yields two lines.
  amb->gera(1, {Arquivo::UnidadeOrcamentaria});
  EXPECT_EQ(amb->linhas(QStringLiteral("201001012017UnidadeOrcamentaria.txt")).size(), 2);
}

TEST_F(Estrutura, ProgramaSemObjetivoDoMilenio) {
  monta(QStringLiteral("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL;"));
  EXPECT_EQ(amb->gera(1, {Arquivo::Programas}), ResultadoExportacao::ComErros);
  ASSERT_EQ(amb->run->Erros().entradas().size(), 1);
  // The error ID is the program name as stored, with its case and accent, not the cleaned text of
  // the line.
  EXPECT_EQ(amb->run->Erros().entradas()[0].ID, QStringLiteral("Gestão Administrativa"));
  EXPECT_EQ(amb->run->Erros().entradas()[0].ERRO, QStringLiteral("OBJETIVO DO MILÊNIO INVALIDO"));
  EXPECT_EQ(amb->run->Erros().entradas()[0].SOLUCAO,
            QStringLiteral("INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO "
                           "OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\""));
}

// Field rules on a layout of the test's own, over a query of literal values.
TEST_F(Estrutura, RegrasDosCampos) {
  monta();
  amb->escolha->EscolheMes(3);
  Layout l;
  l.arquivo = QStringLiteral("Teste.txt");
  // Widths 5 + 6 + 3 + 16 + 16 give the 46 checked next.
  l.campos = {Codigo(5, "C"), Texto(6, "T"), Bruto(3, "B"), Valor(16, "V"), Valor(16, "P")};
  ASSERT_EQ(l.largura(), 46);
  // RDB$DATABASE is Firebird's one-row system table, so the literal select returns exactly one
  // record.
  fb::Query q(amb->dm->Conexao, QStringLiteral(
                               "SELECT '12.3-45.678' AS C, 'Ação ç' AS T, 'ab' AS B, "
                               "CAST(-1234.5 AS NUMERIC(14,2)) AS V, CAST(0.07 AS NUMERIC(14,2)) AS P "
                               "FROM RDB$DATABASE"));
  q.open();
  const RegistrosConsulta registros(q);
  ASSERT_EQ(registros.tamanho(), 1);
  const Registro r(registros, 0, *amb->run);
  // Codigo keeps digits only and cuts to width ('12.3-45.678' to "12345"); Texto upper-cases and
  // drops accents and punctuation; Bruto pads "ab" to "ab "; Valor writes a comma decimal with the
  // sign in front of the zeros, as in -1234.5 becoming "-000000001234,50".
  EXPECT_EQ(LinhaDoRegistro(l, r), QStringLiteral("12345") + QStringLiteral("ACAO C") +
                                       QStringLiteral("ab ") + QStringLiteral("-000000001234,50") +
                                       QStringLiteral("0000000000000,07"));
}

// The shared run sends a file's query once: the rows it reads give the progress maximum (no
// separate count that could disagree with them), and a select list that names two columns alike
// is read by its first one.
TEST_F(Estrutura, AConsultaDoArquivoEEnviadaUmaVez) {
  monta();
  ExportacaoSagres& run = *amb->run;
  amb->escolha->EscolheMes(3);
  run.selecao.caminho = amb->saida;
  // PREFIXO and CaminhoTXT set by hand make the output "XTeste.txt" under the output folder.
  run.estado.PREFIXO = QStringLiteral("X");
  run.estado.CaminhoTXT = amb->saida + QStringLiteral("X");
  Layout l;
  l.arquivo = QStringLiteral("Teste.txt");
  l.sql = [](ContextoGeracao&) {
    return QStringLiteral("SELECT 'A' AS X, 'B' AS X FROM RDB$DATABASE UNION ALL "
                          "SELECT 'C', 'D' FROM RDB$DATABASE");
  };
  // Both fields read the first of the two columns named X, the second through the lower-case name
  // "x", so each line repeats that column: "AA" and "CC".
  l.campos = {Bruto(1, "X"), Bruto(1, [](const Registro& r) { return r.texto("x"); })};
  int maximo = -1;
  // The callback keeps the last maximum reported, which must equal the two rows the query
  // returned.
  amb->frente.aoProgredir = [&](int, int m) { maximo = m; };
  // Counting prepared statements before and after shows that generating the file prepared its
  // query once.
  const quint64 antes = amb->dm->Conexao.statementsPrepared();
  GeraLayout(run, l);
  EXPECT_EQ(amb->dm->Conexao.statementsPrepared() - antes, 1u);
  EXPECT_EQ(maximo, 2);
  EXPECT_EQ(amb->linhas(QStringLiteral("XTeste.txt")), (QStringList{"AA", "CC"}));
}

TEST(FiltrosDeEntidade, RegrasAEB) {
  // Rule A and B only read the selection and the run state.
  struct {
    bool consolidado, prefeitura;
    const char* a;
    const char* b;
  } casos[] = {
      {true, true, "", ""},
      {false, true, " AND (B.EMPRESA IN(1,3))", " AND E.TIPO IN (1,2) "},
      {false, false, " AND (B.EMPRESA IN(1,3))", " AND (B.EMPRESA IN(1,3))"},
  };
  // Each case builds its own installation, data module and run, so no case sees the state another
  // left.
  for (const auto& c : casos) {
    MensagensGravadas msg;
    FrenteGravada frente;
    Instalacao::Opcoes o;
    // The installation fixture only needs the CADCLI table with its MEXER column.
    o.fixture = QStringLiteral("CREATE TABLE CADCLI (MEXER VARCHAR(4));");
    Instalacao inst(o);
    Tdm dm(msg);
    ExportacaoSagres run(dm, msg, frente);
    run.selecao.consolidado = c.consolidado;
    run.estado.PREFEITURA = c.prefeitura;
    run.estado.EMPRESAS_UG = QStringLiteral("1,3");
    // Consolidated sends get no filter; otherwise A appends EMPRESAS_UG and the closing brackets
    // to the prefix, while B uses the unit type test E.TIPO IN (1,2) for a prefeitura and the same
    // company filter as A for any other entity.
    EXPECT_EQ(FiltroEmpresaA(run, QStringLiteral(" AND (B.EMPRESA IN(")), QString::fromLatin1(c.a));
    EXPECT_EQ(FiltroEmpresaB(run, QStringLiteral(" AND (B.EMPRESA IN(")), QString::fromLatin1(c.b));
  }
}

}  // namespace
