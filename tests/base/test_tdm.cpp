// The data module against a small installation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "base/Regional.h"
#include "base/Tdm.h"
#include "base/TratamentoExcecao.h"
#include "platform/IniFile.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using testsupport::Instalacao;
using testsupport::MensagensGravadas;

namespace {

// One CADCLI row, whose MEXER column holds the year as text.
const char* kCadcli = R"(
CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4), EST CHAR(2));
INSERT INTO CADCLI VALUES ('PREFEITURA MUNICIPAL DE SÃO JOÃO', '2017', 'PB');
)";

// The constructor connects to the year's database. Cliente reads a CADCLI column whatever the case
// of its name ("mexer"). The reference connection opens on demand, and after Reconecta the reads
// still work, with no message shown.
TEST(Tdm, ConectaAoBancoDoAnoELeOCadastro) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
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

// With no year database, the constructor shows exactly one message and then throws. The message
// gives the database path and the Kepo.ini path in native separators, plus the section.
TEST(Tdm, SemBancoDoAnoMostraAMensagemEFinaliza) {
  Instalacao::Opcoes o;
  o.comBanco = false;
  Instalacao inst(o);
  MensagensGravadas msg;
  EXPECT_THROW(Tdm dm(msg), FimDaAplicacao);
  ASSERT_EQ(msg.mensagens.size(), 1);
  // The suite's sentence, then where the database was looked for and where that comes from.
  EXPECT_EQ(msg.mensagens[0].texto,
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                           "Banco: ") +
                QDir::toNativeSeparators(inst.banco()) + QStringLiteral("\rConfiguração: ") +
                QDir::toNativeSeparators(inst.pasta() + QStringLiteral("Kepo.ini")) +
                QStringLiteral(" (seção KEPO)"));
  EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  EXPECT_EQ(msg.mensagens[0].icone, IconeMensagem::Erro);
}

// A Kepo.ini without a year (damaged, or written by hand) names the key it lacks and the file.
TEST(Tdm, KepoIniSemAnoDizAChaveEOArquivo) {
  // Each bad year (empty, not a number, two digits) gets a fresh installation. The message quotes
  // the raw value between quotes.
  for (const char* ano : {"", "20x7", "dois mil e dezessete", "17"}) {
    Instalacao inst;
    IniFile(inst.pasta() + QStringLiteral("Kepo.ini"))
        .writeString(QStringLiteral("KEPO"), QStringLiteral("Ano"), QString::fromLatin1(ano));
    MensagensGravadas msg;
    EXPECT_THROW(Tdm dm(msg), FimDaAplicacao) << ano;
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_EQ(msg.mensagens[0].texto,
              QStringLiteral("Arquivo de configuração Kepo.ini sem o Ano do exercício !!! O Sistema será "
                             "finalizado.\r\rArquivo: ") +
                  QDir::toNativeSeparators(inst.pasta() + QStringLiteral("Kepo.ini")) +
                  QStringLiteral("\rSeção KEPO, chave Ano: \"") + QString::fromLatin1(ano) + u'"');
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  }
}

// A database that is there but does not open (damaged, truncated, unreadable) and a program folder
// without the suite's INI file are told apart from a missing database: same caption, the real
// reason and where.
TEST(Tdm, FalhaDeAberturaDizOQueFalhou) {
  {
    Instalacao inst;
    QFile banco(inst.banco());
    ASSERT_TRUE(banco.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 3000 arbitrary bytes keep the file present but unreadable as a database, so this case must
    // not be reported as a missing one.
    banco.write(QByteArray(3000, 'x'));  // not a database any more
    banco.close();
    MensagensGravadas msg;
    EXPECT_THROW(Tdm dm(msg), FimDaAplicacao);
    ASSERT_EQ(msg.mensagens.size(), 1);
    const QString texto = msg.mensagens[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "Não foi possível abrir a Base de Dados do sistema !!! O Sistema será finalizado.\r\rBanco: ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("KEPO2017.FDB"))) << texto.toStdString();
    // At least 20 characters must follow the file name, which is where the driver's reason is
    // expected.
    EXPECT_GT(texto.size(), texto.indexOf(QStringLiteral("KEPO2017.FDB")) + 20) << "sem o motivo";
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(msg.mensagens[0].icone, IconeMensagem::Erro);
  }
  {
    Instalacao inst;
    // Without Kepo.ini, a separate message is shown, ending with the command-line hint for the
    // installation folder.
    ASSERT_TRUE(QFile::remove(inst.pasta() + QStringLiteral("Kepo.ini")));
    MensagensGravadas msg;
    EXPECT_THROW(Tdm dm(msg), FimDaAplicacao);
    ASSERT_EQ(msg.mensagens.size(), 1);
    EXPECT_TRUE(msg.mensagens[0].texto.startsWith(
        QStringLiteral("Arquivo de configuração Kepo.ini não encontrado !!! O Sistema será finalizado.")))
        << msg.mensagens[0].texto.toStdString();
    EXPECT_TRUE(msg.mensagens[0].texto.endsWith(
        QStringLiteral("Informe a pasta da instalação com --programa PASTA.")));
    EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  }
}

// The main database opens, and only AbreConexaoPCASP fails: one message, the exception, and a
// reference connection that stays closed.
TEST(Tdm, SemBancoPcaspMostraAMensagemEFinaliza) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  o.comPcasp = false;
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  EXPECT_THROW(dm.AbreConexaoPCASP(), FimDaAplicacao);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_TRUE(msg.mensagens[0].texto.startsWith(
      QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será "
                     "finalizado.\r\rBanco: ")))
      << msg.mensagens[0].texto.toStdString();
  // Where it was looked for: the suite's reference-table folder.
  EXPECT_TRUE(msg.mensagens[0].texto.contains(QStringLiteral("TCE_PCASP.FDB\rConfiguração: ")))
      << msg.mensagens[0].texto.toStdString();
  EXPECT_FALSE(dm.ConexaoPCASP.isOpen());
}

// February of the leap year 2016 has 29 days, against 28 in 2017.
TEST(Tdm, UltimoDiaDoMes) {
  struct {
    quint16 mes, ano, dia;
  } casos[] = {{1, 2017, 31}, {2, 2017, 28}, {2, 2016, 29}, {4, 2017, 30}, {12, 2017, 31}};
  for (const auto& c : casos) EXPECT_EQ(Tdm::Retorna_ultimo_dia_mes(c.mes, c.ano), c.dia) << c.mes;
}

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

namespace {

// The format uses a decimal comma and dot thousands, and the part after ";" is the negative
// pattern. Rounding carries across groups: 999.999 gives "1.000,00". 2.675 is stored in binary
// just below itself, so Arredonda2 gives "2,67"; the exact half -2.5 goes away from zero to "-3".
TEST(Regional, MascarasDeValores) {
  // The tests run without regional settings: the Brazilian convention applies.
  struct {
    const char* mascara;
    double valor;
    const char* esperado;
  } casos[] = {
      {"0.00", 1234.5, "1234,50"},       {"0.00", -0.005, "-0,01"},
      {"0.00", 0, "0,00"},               {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
      {"#,0.00;-#,0.00", -1234.5, "-1.234,50"}, {"#,0.00", 999.999, "1.000,00"},
      {"#,0.00", 12, "12,00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataNumero(QString::fromLatin1(c.mascara), c.valor), QString::fromUtf8(c.esperado))
        << c.mascara << " " << c.valor;
  EXPECT_EQ(FormataNumero(QStringLiteral("0.00"), Decimal(-150, 0)), QStringLiteral("-150,00"));
  EXPECT_EQ(Tdm::Arredonda2(2.675, 2), QStringLiteral("2,67"));
  EXPECT_EQ(Tdm::Arredonda2(-2.5, 0), QStringLiteral("-3"));
}

}  // namespace

namespace {

// Two entities load. The officer is then looked up by code and unit, appended, saved through the
// AlvoOrdenador target and read back. DESCRICAO comes from the join, so the "ignorado" typed into
// it is not saved, and reading back shows the entity's name.
TEST(Tdm, ConjuntosCompartilhados) {
  Instalacao::Opcoes o;
  o.scripts = {QStringLiteral("kepo.sql")};
  o.fixture = testsupport::readFixture(QStringLiteral("municipio_minimo.sql"));
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  dm.AbreEntidades();
  ASSERT_EQ(dm.CdsEntidade.recordCount(), 2);
  EXPECT_EQ(dm.CdsEntidade.value(QStringLiteral("EMPRESA")).toInt(), 1);

  // An expense officer saved by key; the entity's name comes from the join and is not written.
  dm.AbreOrdenador(QStringLiteral("12345678901"), QStringLiteral("1"));
  EXPECT_EQ(dm.cdsORDENADOR.recordCount(), 0);
  ASSERT_TRUE(dm.cdsORDENADOR.append());
  dm.cdsORDENADOR.setValue(QStringLiteral("CODIGO"), QStringLiteral("12345678901"));
  dm.cdsORDENADOR.setValue(QStringLiteral("NOME"), QStringLiteral("MARIA DAS DORES"));
  dm.cdsORDENADOR.setValue(QStringLiteral("UNIDADE"), QStringLiteral("1"));
  dm.cdsORDENADOR.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("ignorado"));
  dm.cdsORDENADOR.post();
  EXPECT_EQ(dm.cdsORDENADOR.applyAndCommit(dm.Conexao, Tdm::AlvoOrdenador()).errorCount(), 0);
  dm.AbreOrdenador(QStringLiteral("12345678901"), QStringLiteral("1"));
  ASSERT_EQ(dm.cdsORDENADOR.recordCount(), 1);
  EXPECT_EQ(dm.cdsORDENADOR.value(QStringLiteral("NOME")).toString(), QStringLiteral("MARIA DAS DORES"));
  EXPECT_EQ(dm.cdsORDENADOR.value(QStringLiteral("DESCRICAO")).toString(),
            QStringLiteral("PREFEITURA MUNICIPAL"));
}

}  // namespace

// The connection killed underneath (as a server administrator or a server that went away would):
// the next action fails with the lost connection, the handler says so and reconnects, and the
// action after it works.
TEST(Tdm, ConexaoDerrubadaEhReconectadaPeloTratador) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli);
  Instalacao inst(o);
  MensagensGravadas msg;
  Tdm dm(msg);
  ASSERT_EQ(dm.Cliente(QStringLiteral("EST")), QStringLiteral("PB"));
  {
    // A second connection with the same parameters deletes the other rows of MON$ATTACHMENTS,
    // which disconnects the data module's connection in Firebird. At least one must go.
    fb::Connection outra(dm.Conexao.params());
    outra.open();
    const int derrubadas = outra.execute(QStringLiteral(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    ASSERT_GE(derrubadas, 1);
  }
  // The failure is kept as an exception_ptr because TrataExcecao takes the exception in that form.
  std::exception_ptr falha;
  try {
    dm.Cliente(QStringLiteral("EST"));
  } catch (...) {
    falha = std::current_exception();
  }
  ASSERT_TRUE(falha);
  // The handler reports a lost connection, shows one message and runs the callback, which
  // reconnects, so the next read returns PB again.
  const TraducaoExcecao t = TrataExcecao(falha, msg, [&dm] { dm.Reconecta(); });
  EXPECT_TRUE(t.reconecta);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_TRUE(msg.mensagens[0].texto.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
      << msg.mensagens[0].texto.toStdString();
  EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(dm.Cliente(QStringLiteral("EST")), QStringLiteral("PB"));
}

// The table is read with no Tdm built. The doubled quote in the SQL stores a single apostrophe,
// which configKepo must match as an ordinary character, and a parameter that is absent gives a
// null string.
TEST(Tdm, ParametroDaConfiguracaoLidoComValorLigado) {
  Instalacao::Opcoes o;
  o.fixture = QString::fromUtf8(kCadcli) + QStringLiteral(
                  "CREATE TABLE CONFIG_KEPO (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), VALOR VARCHAR(200));\n"
                  "INSERT INTO CONFIG_KEPO VALUES ('CONTAS', 'RECEITA_DETALHE', 'N');\n"
                  "INSERT INTO CONFIG_KEPO VALUES ('CONTAS', 'O''UTRO', 'S');\n");
  Instalacao inst(o);
  const ConsultasTrataErro consultas = ConsultasDaBase();
  EXPECT_EQ(consultas.configKepo(QStringLiteral("RECEITA_DETALHE")), QStringLiteral("N"));
  EXPECT_EQ(consultas.configKepo(QStringLiteral("O'UTRO")), QStringLiteral("S"));  // an apostrophe is a character
  EXPECT_EQ(consultas.configKepo(QStringLiteral("CTA_PAG_DESCO")), QString());
}
