// The one-time move of the court codes of DESDIS and RECDIS from BALCO_TCE to COD_TCE.
#include <gtest/gtest.h>

#include "mapping/MigracaoMapeamento.h"
#include "base/Tdm.h"
#include "support/LinhasMapeamento.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"

using testsupport::Instalacao;
using testsupport::LinhasMapeamento;
using testsupport::MensagensGravadas;

namespace {

const char* kTabelas = R"(
CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4), EST CHAR(2));
INSERT INTO CADCLI VALUES ('MUNICIPIO', '2017', 'PB');
CREATE TABLE DESDIS (FICHA INTEGER NOT NULL PRIMARY KEY, COD_TCE VARCHAR(20), BALCO_TCE VARCHAR(20));
CREATE TABLE RECDIS (FICHA INTEGER NOT NULL PRIMARY KEY, COD_TCE VARCHAR(20), BALCO_TCE VARCHAR(20));
)";


struct Caso {
  const char* nome;
  const char* linhas;  // INSERTs of the fixture
  bool migraDESDIS, migraRECDIS;
  const char* DESDIS;  // rows after the migration
  const char* RECDIS;
};

class Migracao : public ::testing::TestWithParam<Caso> {};

TEST_P(Migracao, SoQuandoNenhumaLinhaTemCodigo) {
  const Caso& c = GetParam();
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kTabelas) + QString::fromUtf8(c.linhas);
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);

  const MigracaoMapeamento r = MigraColunasMapeamento(dm);
  EXPECT_EQ(r.DESDIS, c.migraDESDIS);
  EXPECT_EQ(r.RECDIS, c.migraRECDIS);
  EXPECT_EQ(LinhasMapeamento(dm, QStringLiteral("DESDIS")), QString::fromUtf8(c.DESDIS));
  EXPECT_EQ(LinhasMapeamento(dm, QStringLiteral("RECDIS")), QString::fromUtf8(c.RECDIS));

  // Showing the window again changes nothing more.
  MigraColunasMapeamento(dm);
  EXPECT_EQ(LinhasMapeamento(dm, QStringLiteral("DESDIS")), QString::fromUtf8(c.DESDIS));
  EXPECT_EQ(LinhasMapeamento(dm, QStringLiteral("RECDIS")), QString::fromUtf8(c.RECDIS));
  EXPECT_TRUE(msg.mensagens.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, Migracao,
    ::testing::Values(
        // Neither table has a code yet: both move BALCO_TCE to COD_TCE and empty BALCO_TCE.
        Caso{"AmbasSemCodigo",
             "INSERT INTO DESDIS VALUES (1, NULL, '31901100'); INSERT INTO DESDIS VALUES (2, '', '33903000');"
             "INSERT INTO DESDIS VALUES (3, NULL, NULL);"
             "INSERT INTO RECDIS VALUES (10, NULL, '11120200');",
             true, true, "1:31901100:~ 2:33903000:~ 3:~:~", "10:11120200:~"},
        // One DESDIS row already has a code: DESDIS stays as it is, even the rows that still hold
        // BALCO_TCE; RECDIS is decided on its own.
        Caso{"DespesaJaMigrada",
             "INSERT INTO DESDIS VALUES (1, '31901100', NULL); INSERT INTO DESDIS VALUES (2, NULL, '33903000');"
             "INSERT INTO RECDIS VALUES (10, '', '11120200');",
             false, true, "1:31901100:~ 2:~:33903000", "10:11120200:~"},
        Caso{"ReceitaJaMigrada",
             "INSERT INTO DESDIS VALUES (1, NULL, '31901100');"
             "INSERT INTO RECDIS VALUES (10, '11120200', NULL); INSERT INTO RECDIS VALUES (11, NULL, '17210100');",
             true, false, "1:31901100:~", "10:11120200:~ 11:~:17210100"},
        // Empty tables count zero codes: the statements run and change nothing.
        Caso{"TabelasVazias", "", true, true, "", ""}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(MigracaoFalha, ErroDoBancoSobeEInterrompe) {
  // Without RECDIS the DESDIS part runs and the RECDIS count fails: the error reaches the caller.
  Instalacao::Opcoes o;
  o.fixture = QStringLiteral(
      "CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4), EST CHAR(2));"
      "CREATE TABLE DESDIS (FICHA INTEGER, COD_TCE VARCHAR(20), BALCO_TCE VARCHAR(20));"
      "INSERT INTO DESDIS VALUES (1, NULL, '31901100');");
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  try {
    MigraColunasMapeamento(dm);
    FAIL() << "a missing table must be reported";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(e.hasCode(fb::codes::kTableUnknown)) << e.message().toStdString();
  }
  EXPECT_EQ(LinhasMapeamento(dm, QStringLiteral("DESDIS")), QStringLiteral("1:31901100:~"));
}

}  // namespace
