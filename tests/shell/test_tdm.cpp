// The data module against a small installation.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "shell/Tdm.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"

using testsupport::Instalacao;
using testsupport::MensagensGravadas;

namespace {

// A one-row client register. Cliente reads its columns by name, whatever the case of the name.
const char* kCadcli = R"(
CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4), EST CHAR(2));
INSERT INTO CADCLI VALUES ('PREFEITURA MUNICIPAL DE SÃO JOÃO', '2017', 'PB');
)";

// Building a Tdm opens the year's database and makes the object the instance that instancia
// returns. A second connection is opened only on request. After Reconecta the register still
// reads, and no message is shown on this path.
TEST(Tdm, ConectaAoBancoDoAnoELeOCadastro) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  EXPECT_EQ(Tdm::instancia(), &dm);
  EXPECT_TRUE(dm.Conexao.isOpen());
  EXPECT_EQ(dm.Cliente(QStringLiteral("CLNT1")), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
  EXPECT_EQ(dm.Cliente(QStringLiteral("mexer")), QStringLiteral("2017"));
  dm.AbreConexaoPCASP();
  EXPECT_TRUE(dm.ConexaoPCASP.isOpen());
  EXPECT_EQ(dm.ConexaoPCASP.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
  dm.Reconecta();
  EXPECT_EQ(dm.Cliente(QStringLiteral("EST")), QStringLiteral("PB"));
  EXPECT_TRUE(msg.mensagens.isEmpty());
}

// With no year database, the constructor shows one error message and throws FimDaAplicacao, and no
// instance is left registered.
TEST(Tdm, SemBancoDoAnoMostraAMensagemEFinaliza) {
  Instalacao::Opcoes o;
  o.comBanco = false;
  Instalacao inst(o);
  MensagensGravadas msg;
  EXPECT_THROW(Tdm dm(msg), FimDaAplicacao);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_EQ(msg.mensagens[0].texto,
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
  EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  EXPECT_EQ(msg.mensagens[0].icone, IconeMensagem::Erro);
  EXPECT_EQ(Tdm::instancia(), nullptr);
}

// The constructor succeeds without the second database. Only AbreConexaoPCASP throws, with a
// message that names the missing file, and it leaves that connection closed.
TEST(Tdm, SemBancoPcaspMostraAMensagemEFinaliza) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  o.comPcasp = false;
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  EXPECT_THROW(dm.AbreConexaoPCASP(), FimDaAplicacao);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_EQ(msg.mensagens[0].texto,
            QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será "
                           "finalizado."));
  EXPECT_FALSE(dm.ConexaoPCASP.isOpen());
}

// February of a leap year gives 29, so the year is taken into account along with the month.
TEST(Tdm, UltimoDiaDoMes) {
  struct {
    quint16 mes, ano, dia;
  } casos[] = {{1, 2017, 31}, {2, 2017, 28}, {2, 2016, 29}, {4, 2017, 30}, {12, 2017, 31}};
  for (const auto& c : casos) EXPECT_EQ(Tdm::Retorna_ultimo_dia_mes(c.mes, c.ano), c.dia) << c.mes;
}

// The version string must be exactly four dot-separated groups of digits.
TEST(Tdm, VersaoTemQuatroNumeros) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                  .match(dm.GetBuildInfo())
                  .hasMatch());
}

}  // namespace
