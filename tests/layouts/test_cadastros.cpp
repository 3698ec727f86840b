// The register files, line by line as the court reads them, from March 2017 of a small
// municipality: "Fornecedores.txt", "Ordenador.txt" and "CodigoAgrupamentoFolhaPagamento.txt".
#include <gtest/gtest.h>

#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "layouts/DespesaDeTeste.h"
#include "layouts/budget/Cadastros.h"

using namespace despesa;

namespace {

constexpr Arquivo kFornecedores = Arquivo::Fornecedores,
    kOrdenador = Arquivo::Ordenador,
    kCodigoFolha = Arquivo::CodigoAgrupamentoFolhaPagamento;

// Builds one DESFOR row. A null name or tax number becomes SQL NULL; otherwise literal() quotes it
// and doubles any apostrophe. fornecedor(23, nullptr, ...) therefore stores a NULL name, which the
// file writes as 80 spaces and reports as an invalid name.
QString fornecedor(int codif, const char* nome, const char* insmf) {
  return u("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (%1, %2, %3);\n")
      .arg(codif)
      .arg(nome ? literal(u(nome)) : u("NULL"), insmf ? literal(u(insmf)) : u("NULL"));
}

// A commitment of creditor `codif` on line `ficha` (1: the prefeitura's, 2: the câmara's).
QString empenho(int pkemp, int codif, const char* datae, int ficha = 1) {
  // The commitment number is the same as the key, so each call gives a distinct commitment. Only
  // the creditor, the date and the line vary; category, amount and source keep the Empenho
  // defaults.
  Empenho e{pkemp, pkemp, ficha};
  e.codif = codif;
  e.datae = u(datae);
  return insere(e);
}

// CODIGO takes the CPF and UNIDADE the entity (1: prefeitura, 2: câmara). ini and fim are the
// accountability period that the officer file filters on.
QString ordenador(const char* cpf, int entidade, const char* nome, const char* ini,
                  const char* fim) {
  return u("INSERT INTO ZARID_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO, DTPRESTACAO_FIM) "
           "VALUES ('%1', '%2', '%3', '%4', '%5');\n")
      .arg(u(cpf))
      .arg(entidade)
      .arg(u(nome), u(ini), u(fim));
}

// Each test builds its municipality with monta() and exports March with gera().
class Cadastros : public ArquivosDeMarco {};

TEST(TipoFornecedor, PeloTamanhoGuardado) {
  const struct {
    const char* insmf;
    const char* tipo;
  } casos[] = {
      {"123.456.789-01", "1"},
      {"12345678000190", "1"},
      {"12.345.678/0001-90", "2"},
      {"12345678901", ""},
      {"", ""},
      {"123456789012345678", "2"},
      {"1234567890123", ""},
  };
  // The type follows only the stored length. 14 characters give "1" (a formatted CPF
  // "123.456.789-01" or 14 bare digits), and 18 give "2" (a formatted CNPJ). Any other length, 11,
  // 13 or empty, gives "".
  for (const auto& c : casos) EXPECT_EQ(TipoFornecedor(u(c.insmf)), u(c.tipo)) << c.insmf;
}

// The suppliers of the year up to March (one with a January commitment only) and the
// participants of a bidding homologated in March; the tax number by its stored length, checks of
// the number and the name, one error entry per supplier (under its first check).
TEST_F(Cadastros, FornecedoresComSeusDocumentos) {
  // Creditors 10 and 11 come from the fixture register. 25 has only an April commitment and 26
  // only bid in February, so neither is sent. 27 bid for entity 2, so it waits for the
  // consolidated run. 24 has a January commitment and is sent. The participant 12.345.678/0001-90
  // is the same document as creditor 10 and yields no second line.
  monta(fornecedor(20, "MARIA DA SILVA", "123.456.789-01") +
        fornecedor(21, "EMPRESA SEM PONTOS LTDA", "23456789000101") +
        fornecedor(22, "JOSE ONZE DIGITOS", "12345678901") +
        fornecedor(23, nullptr, "111.222.333-44") +
        fornecedor(24, "SO DE JANEIRO", "222.333.444-55") +
        fornecedor(25, "SO DE ABRIL", "333.444.555-66") +
        fornecedor(26, "LICITANTE DE FEVEREIRO", "34.567.890/0001-12") +
        fornecedor(27, "LICITANTE DA CAMARA", "45.678.901/0001-23") + empenho(1, 10, "2017-03-02") +
        empenho(2, 10, "2017-03-03") + empenho(3, 20, "2017-02-10") + empenho(4, 21, "2017-03-10") +
        empenho(5, 22, "2017-03-10") + empenho(6, 11, "2017-03-11") + empenho(7, 23, "2017-03-12") +
        empenho(8, 24, "2017-01-10") + empenho(9, 25, "2017-04-02") +
        u("INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '5', 'PE01', "
          "'2017-03-10');\n"
          "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (1, "
          "'5', 'PE01', '98.765.432/0001-10');\n"
          "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (1, "
          "'5', 'PE01', '12.345.678/0001-90');\n"
          "INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (1, '4', 'PE01', "
          "'2017-02-10');\n"
          "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (1, "
          "'4', 'PE01', '34.567.890/0001-12');\n"
          "INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (2, '1', 'PE01', "
          "'2017-03-10');\n"
          "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (2, "
          "'1', 'PE01', '45.678.901/0001-23');\n"));

  // The file is still written whole; the invalid entries only make the run end with errors.
  EXPECT_EQ(gera({kFornecedores}), ResultadoExportacao::ComErros);
  const QString ug = u("201001"), fim = u("000000");
  // The tax number keeps only its digits, right-justified with zeros to 14 ("123.456.789-01" gives
  // "00012345678901"). The name is padded to 80. An empty type becomes one space.
  QStringList esperadas = {
      ug + u("12345678000190") + esq(u("PAPELARIA CENTRAL LTDA"), 80) + u("2") + fim,
      ug + u("00012345678901") + esq(u("MARIA DA SILVA"), 80) + u("1") + fim,
      ug + u("23456789000101") + esq(u("EMPRESA SEM PONTOS LTDA"), 80) + u("1") + fim,
      ug + u("00012345678901") + esq(u("JOSE ONZE DIGITOS"), 80) + u(" ") + fim,
      ug + u("00000000000011") + esq(u("JOAO SEM DOCUMENTO"), 80) + u(" ") + fim,
      ug + u("00011122233344") + esq(QString(), 80) + u("1") + fim,
      ug + u("00022233344455") + esq(u("SO DE JANEIRO"), 80) + u("1") + fim,
      ug + u("98765432000110") + esq(u("CONSTRUTORA SERTAO LTDA"), 80) + u("2") + fim,
  };
  // 6 unit + 14 document + 80 name + 1 type + 6 trailer = 107.
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 107);
  esperadas.sort();
  // The rejected file is deleted after completion, so the lines are read from what the front end
  // recorded when the file was completed.
  EXPECT_EQ(gravadas(u("Fornecedores.txt")), esperadas);
  const QString solucao = u("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
  QStringList erros = Erros(*amb->run);
  erros.sort();
  // Creditor 11 and creditor 22 (eleven digits, empty type) fail the document check. Creditor 23
  // fails only the name check. Each gets a single entry under tag 42.
  EXPECT_EQ(erros, (QStringList{u("42|FORNECEDORES|11|CPF/CNPJ DO FORNECEDOR INVALIDO|") + solucao,
                                u("42|FORNECEDORES|22|CPF/CNPJ DO FORNECEDOR INVALIDO|") + solucao,
                                u("42|FORNECEDORES|23|NOME DO FORNECEDOR INVALIDO|") + solucao}));
  EXPECT_EQ(estado(u("Fornecedores.txt")), EstadoArquivo::Rejeitado);
  // Rejection removes the file from the output folder.
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Fornecedores.txt")));
}

// Valid suppliers only: the file goes out; consolidated, the câmara's creditors and bidders go
// too, under the câmara's managing unit.
TEST_F(Cadastros, FornecedoresConsolidados) {
  monta(fornecedor(27, "LICITANTE DA CAMARA", "45.678.901/0001-23") + empenho(1, 10, "2017-03-02") +
        empenho(2, 12, "2017-03-02", 2) +
        u("INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, DATAHOMO) VALUES (2, '1', 'PE01', "
          "'2017-03-10');\n"
          "INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO) VALUES (2, "
          "'1', 'PE01', '45.678.901/0001-23');\n"));
  EXPECT_EQ(gera({kFornecedores}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("Fornecedores.txt")),
            QStringList{u("201001") + u("12345678000190") + esq(u("PAPELARIA CENTRAL LTDA"), 80) +
                        u("2") + u("000000")});
  EXPECT_EQ(estado(u("Fornecedores.txt")), EstadoArquivo::Gravado);

  // The same environment is exported again. Only the selection changes, so the second file
  // replaces the first.
  amb->run->selecao.consolidado = true;
  EXPECT_EQ(gera({kFornecedores}), ResultadoExportacao::Sucesso);
  QStringList l = linhas(u("Fornecedores.txt"));
  ASSERT_EQ(l.size(), 3);
  // The lines are sorted, so the prefeitura's unit 201001 comes first and the câmara's two lines
  // follow in document order.
  EXPECT_EQ(l[0].left(20), u("201001") + u("12345678000190"));
  EXPECT_EQ(l[1].left(20), u("201002") + u("45678901000123"));
  EXPECT_EQ(l[2].left(20), u("201002") + u("98765432000110"));
}

// Officers whose accountability period starts in the period or later and ends at its end or
// later; consolidated, the câmara's too.
TEST_F(Cadastros, OrdenadoresDoPeriodo) {
  // The interim officer's period ends on 03-20, before the period's end, so that officer is left
  // out. The elected mayor starts in April, which is later than the period, and is kept. The
  // câmara's officer appears only when consolidated.
  monta(ordenador("99988877766", 1, "Secretário de Finanças", "2017-03-01", "2017-12-31") +
        ordenador("12312312312", 1, "INTERINO DE MARCO", "2017-03-10", "2017-03-20") +
        ordenador("45645645645", 1, "PREFEITO ELEITO", "2017-04-01", "2017-12-31") +
        ordenador("78978978978", 2, "VICE PRESIDENTE", "2017-03-01", "2017-06-30"));
  EXPECT_EQ(gera({kOrdenador}), ResultadoExportacao::Sucesso);
  // The name is upper-cased and loses its accents ("Secretário de Finanças" becomes "SECRETARIO DE
  // FINANCAS"). It is padded to 50; 6 + 11 + 50 + 6 = 73.
  QStringList esperadas = {
      u("201001") + u("99988877766") + esq(u("SECRETARIO DE FINANCAS"), 50) + u("000000"),
      u("201001") + u("45645645645") + esq(u("PREFEITO ELEITO"), 50) + u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 73);
  esperadas.sort();
  EXPECT_EQ(linhas(u("Ordenador.txt")), esperadas);

  amb->run->selecao.consolidado = true;
  EXPECT_EQ(gera({kOrdenador}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("Ordenador.txt"));
  ASSERT_EQ(l.size(), 3);
  // After sorting, unit 201002 comes after both 201001 lines.
  EXPECT_EQ(l[2], u("201002") + u("78978978978") + esq(u("VICE PRESIDENTE"), 50) + u("000000"));
}

// Groupings registered in March and used: once per entity that used one (whatever the entity
// chosen), the description as stored; one unused and one registered in February are not sent.
TEST_F(Cadastros, AgrupamentosDaFolhaRegistradosNoPeriodo) {
  // 21 is registered in March and used, 22 is registered in March but never used, and 23 is used
  // but was registered in February.
  QString sql =
      u("INSERT INTO ZARID_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('21', "
        "'FOLHA SUPLEMENTAR DE MARÇO - 13º', '2017-03-05');\n"
        "INSERT INTO ZARID_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('22', "
        "'NÃO USADA', '2017-03-06');\n"
        "INSERT INTO ZARID_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('23', "
        "'DE FEVEREIRO', '2017-02-06');\n");
  sql += empenho(1, 10, "2017-03-02") + empenho(2, 10, "2017-03-02", 2) +
         empenho(3, 10, "2017-03-02") + empenho(4, 10, "2017-03-02");
  for (int pk = 1; pk <= 4; ++pk) {
    Liquidacao l{pk};
    // Commitments 1 to 3 use grouping 21 and commitment 4 uses 23. This gives 21 users in both
    // entities and leaves 23 as the only February one.
    l.folha = pk == 4 ? u("23") : u("21");
    sql += insere(l);
  }
  monta(sql);
  EXPECT_EQ(gera({kCodigoFolha}), ResultadoExportacao::Sucesso);
  // The code is right-justified with zeros to 10 digits. The description keeps its accents as
  // stored. 6 + 10 + 80 + 6 = 102, with one line for each entity even though the entity chosen is
  // 1.
  QStringList esperadas = {
      u("201001") + u("0000000021") + esq(u("FOLHA SUPLEMENTAR DE MARÇO - 13º"), 80) + u("000000"),
      u("201002") + u("0000000021") + esq(u("FOLHA SUPLEMENTAR DE MARÇO - 13º"), 80) + u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 102);
  EXPECT_EQ(linhas(u("CodigoAgrupamentoFolhaPagamento.txt")), esperadas);
  EXPECT_EQ(estado(u("CodigoAgrupamentoFolhaPagamento.txt")), EstadoArquivo::Gravado);
}

}  // namespace
