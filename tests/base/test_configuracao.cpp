// Where the suite keeps things: INI folder, location keys, existence test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "support/TestDatabase.h"

namespace {

// A program folder with its own Kepo.ini; restores the program folder and APPDATA afterwards.
class PastaComKepoIni : public ::testing::Test {
 protected:
  // Saves APPDATA and unsets it, so only the tests that set it themselves see a per-user folder.
  // It then points the program folder at the temporary directory, so the Kepo.ini that kepo writes
  // is the one the code under test reads.
  void SetUp() override {
    m_appdata = qgetenv("APPDATA");
    qunsetenv("APPDATA");
    DefinePastaPrograma(m_programa.path());
  }
  // qgetenv gives an empty array both for an unset variable and for an empty one, so either case
  // comes back unset. An empty path clears the program folder for the next test.
  void TearDown() override {
    DefinePastaPrograma({});
    if (m_appdata.isEmpty())
      qunsetenv("APPDATA");
    else
      qputenv("APPDATA", m_appdata);
  }
  // Writes each pair into section KEPO of the program folder's Kepo.ini. Several calls in one test
  // go to the same file, so later keys join the earlier ones.
  void kepo(const QList<QPair<QString, QString>>& chaves) {
    IniFile ini(QDir(m_programa.path()).filePath(QStringLiteral("Kepo.ini")));
    for (const auto& [k, v] : chaves) ini.writeString(QStringLiteral("KEPO"), k, v);
  }
  QTemporaryDir m_programa;
  QByteArray m_appdata;
};

// A path holding a kepo_8 folder is cut right after that folder, and the kept part comes back in
// capitals with no trailing separator ("C:\kepo_8\CIDADES\X\" gives "C:\KEPO_8"). A path without
// one comes back unchanged, and empty gives empty.
TEST(CorteKepo8, ExemplosDoCorte) {
  EXPECT_EQ(CorteKepo8(QStringLiteral("C:\\kepo_8\\CIDADES\\X\\")), QStringLiteral("C:\\KEPO_8"));
  EXPECT_EQ(CorteKepo8(QStringLiteral("D:\\CONTAB\\")), QStringLiteral("D:\\CONTAB\\"));
  EXPECT_EQ(CorteKepo8(QString()), QString());
}

TEST(LocalNoServidor, ServidorComOuSemPortaUnidadeECaminhoLocal) {
  const struct {
    const char* local;
    bool noServidor;
  } casos[] = {
      {"srv:C:\\KEPO_8\\ARQ2017\\", true},
      {"srv:/opt/kepo_8/ARQ2017/", true},
      {"127.0.0.1/30551:/srv/kepo/ARQ2017/", true},
      {"servidor/gds_db:/srv/kepo/", true},
      {"C:\\KEPO_8\\ARQ2017\\", false},
      {"/srv/kepo/ARQ2017/", false},
      {"/srv/a:b/", false},
      {".\\ARQ2017\\", false},
      {"\\\\srv\\kepo\\", false},
  };
  // Streaming the location names the failing case among the nine.
  for (const auto& c : casos) EXPECT_EQ(LocalNoServidor(QString::fromUtf8(c.local)), c.noServidor) << c.local;
}

// "D" joins Diretorio_Servidor with ARQ<Ano>. "B" prefixes "Servidor:" to Caminho_Base_Dados plus
// ARQ<Ano>, and the lower-case "b" gives the same result. "TB" puts TABDEF where the year folder
// would be.
TEST_F(PastaComKepoIni, ExemploComServidorWindows) {
  kepo({{"Servidor", "srv"},
        {"Caminho_Base_Dados", "C:\\KEPO_8\\"},
        {"Diretorio_Servidor", "\\\\srv\\KEPO_8\\"},
        {"Ano", "2017"}});
  EXPECT_EQ(CaminhoSistema("D"), QStringLiteral("\\\\srv\\KEPO_8\\ARQ2017\\"));
  EXPECT_EQ(CaminhoSistema("b"), QStringLiteral("srv:C:\\KEPO_8\\ARQ2017\\"));
  EXPECT_EQ(CaminhoSistema("TB"), QStringLiteral("srv:C:\\KEPO_8\\TABDEF\\"));
  // The database location goes to the server as it is.
  EXPECT_EQ(CaminhoLocal(CaminhoSistema("B")), QStringLiteral("srv:C:\\KEPO_8\\ARQ2017\\"));
}

// SO_Servidor "LINUX" turns the server-side results (B, TB) to "/" separators, while the share
// path D keeps backslashes. TB also puts the kepo_8 segment in capitals: "/opt/kepo_8/" gives
// "/opt/KEPO_8/TABDEF/".
TEST_F(PastaComKepoIni, ServidorLinuxUsaBarraSoNoServidor) {
  kepo({{"Servidor", "srv"},
        {"SO_Servidor", "LINUX"},
        {"Caminho_Base_Dados", "/opt/kepo_8/"},
        {"Diretorio_Servidor", "\\\\srv\\kepo\\"},
        {"Ano", "2017"}});
  EXPECT_EQ(CaminhoSistema("B"), QStringLiteral("srv:/opt/kepo_8/ARQ2017/"));
  EXPECT_EQ(CaminhoSistema("D"), QStringLiteral("\\\\srv\\kepo\\ARQ2017\\"));
  EXPECT_EQ(CaminhoSistema("TB"), QStringLiteral("srv:/opt/KEPO_8/TABDEF/"));
}

// The match is exact, so "linux" is not Linux: the year folder ends with a Windows backslash after
// a Unix base, "srv:/opt/ARQ2017\".
TEST_F(PastaComKepoIni, SoServidorLinuxEmMinusculasNaoELinux) {
  kepo({{"Servidor", "srv"}, {"SO_Servidor", "linux"}, {"Caminho_Base_Dados", "/opt/"}, {"Ano", "2017"}});
  EXPECT_EQ(CaminhoSistema("B"), QStringLiteral("srv:/opt/ARQ2017\\"));
}

// A Diretorio_Servidor_TABDEF of only spaces counts as empty. TD then falls back to
// Diretorio_Servidor joined as written with "\TABDEF\" (hence "/\"), and the folder exists
// afterwards, created by the call.
TEST_F(PastaComKepoIni, PastaDeTabelasNoServidorECriadaQuandoFalta) {
  const QString base = QDir(m_programa.path()).filePath(QStringLiteral("rede"));
  kepo({{"Servidor", "srv"},
        {"Caminho_Base_Dados", "C:\\KEPO_8\\"},
        {"Diretorio_Servidor", base + "/"},
        {"Diretorio_Servidor_TABDEF", "   "},
        {"Ano", "2017"}});
  const QString td = CaminhoSistema("TD");
  EXPECT_EQ(td, base + QStringLiteral("/\\TABDEF\\"));
  EXPECT_TRUE(QDir(CaminhoLocal(td)).exists());
}

// Without kepo_8 in the base, D and B are both base + "ARQ2017\", and TD is base + "\TABDEF\" with
// the doubled separator kept. CaminhoLocal turns each backslash into "/", so TB becomes
// "/dados/cidade//TABDEF/". PastaAno gives the year folder with "/" only.
TEST_F(PastaComKepoIni, ModoLocalSemKepo8UsaOCaminhoInteiro) {
  kepo({{"Caminho_Base_Dados", "/dados/cidade/"}, {"Ano", "2017"}});
  EXPECT_EQ(CaminhoSistema("D"), QStringLiteral("/dados/cidade/ARQ2017\\"));
  EXPECT_EQ(CaminhoSistema("B"), QStringLiteral("/dados/cidade/ARQ2017\\"));
  EXPECT_EQ(CaminhoSistema("TD"), QStringLiteral("/dados/cidade/\\TABDEF\\"));
  EXPECT_EQ(CaminhoLocal(CaminhoSistema("TB")), QStringLiteral("/dados/cidade//TABDEF/"));
  EXPECT_EQ(PastaAno(), QStringLiteral("/dados/cidade/ARQ2017/"));
}

// TD takes the CorteKepo8 result "C:\KEPO_8" and adds "\TABDEF\". D keeps the whole base in its
// own case.
TEST_F(PastaComKepoIni, ModoLocalComKepo8) {
  kepo({{"Caminho_Base_Dados", "C:\\kepo_8\\CIDADES\\X\\"}, {"Ano", "2018"}});
  EXPECT_EQ(CaminhoSistema("TD"), QStringLiteral("C:\\KEPO_8\\TABDEF\\"));
  EXPECT_EQ(CaminhoSistema("D"), QStringLiteral("C:\\kepo_8\\CIDADES\\X\\ARQ2018\\"));
}

// " s " is neither trimmed nor case-folded, so Terminal Services mode stays off. The INI stays in
// the program folder, and nothing is created under APPDATA.
TEST_F(PastaComKepoIni, TerminalServicesComEspacosEMinusculaNaoLigaOModo) {
  const QTemporaryDir usuario;
  qputenv("APPDATA", usuario.path().toUtf8());
  kepo({{"TERMINAL_SERVICES", " s "}});
  EXPECT_EQ(CaminhoIni(), PastaPrograma());
  EXPECT_FALSE(QDir(usuario.path() + "/Corvanti").exists());
}

// With "S", the INI folder moves to a per-user folder under APPDATA. Setting Ano to 2019 in that
// copy and asking again shows the copy is kept: ArquivoIniKepo reads 2019, not the program
// folder's 2017.
TEST_F(PastaComKepoIni, TerminalServicesCopiaOIniParaOUsuario) {
  const QTemporaryDir usuario;
  qputenv("APPDATA", usuario.path().toUtf8());
  kepo({{"TERMINAL_SERVICES", "S"}, {"Ano", "2017"}});
  const QString pasta = usuario.path() + QStringLiteral("/Corvanti/KEPO_8/");
  EXPECT_EQ(CaminhoIni(), pasta);
  // The user's copy is used from now on, and an existing copy is never overwritten.
  IniFile(pasta + QStringLiteral("KEPO.INI")).writeString("KEPO", "Ano", "2019");
  EXPECT_EQ(CaminhoIni(QStringLiteral("KEPO.INI"), true), pasta);
  EXPECT_EQ(IniFile(ArquivoIniKepo()).readString("KEPO", "Ano"), QStringLiteral("2019"));
}

// Without keys, the suite's default user and password apply. Usuario_BD and Senha_BD replace them
// in ParametrosConexao.
TEST_F(PastaComKepoIni, CredenciaisSaoConfiguraveisComOPadraoDaSuite) {
  EXPECT_EQ(UsuarioBanco(), QStringLiteral("WJSSKFG2"));
  EXPECT_EQ(SenhaBanco(), QStringLiteral("vupe"));
  kepo({{"Usuario_BD", "CONTAB"}, {"Senha_BD", "outra"}});
  EXPECT_EQ(ParametrosConexao().user, QStringLiteral("CONTAB"));
  EXPECT_EQ(ParametrosConexao().password, QStringLiteral("outra"));
}

// The main database is base + ARQ<Ano>/KEPO<Ano>.FDB. The reference database sits in the TABDEF
// folder with the doubled separator. The two connections default to different client libraries,
// only the reference one sets WIN1252, and the DLL key overrides the main library.
TEST_F(PastaComKepoIni, ParametrosDasConexoes) {
  kepo({{"Caminho_Base_Dados", "/dados/"}, {"Ano", "2017"}});
  const auto principal = ParametrosConexao();
  EXPECT_EQ(principal.database, QStringLiteral("/dados/ARQ2017/KEPO2017.FDB"));
  EXPECT_EQ(principal.clientLibrary, QStringLiteral("gds32.DLL"));
  EXPECT_EQ(principal.role, QStringLiteral("RoleName"));
  EXPECT_TRUE(principal.charset.isEmpty());
  const auto pcasp = ParametrosConexaoPCASP();
  EXPECT_EQ(pcasp.database, QStringLiteral("/dados//TABDEF/TCE_PCASP.FDB"));
  EXPECT_EQ(pcasp.clientLibrary, QStringLiteral("FBCLIENT.DLL"));
  EXPECT_EQ(pcasp.charset, QStringLiteral("WIN1252"));
  kepo({{"DLL", "libfbclient.so.2"}});
  EXPECT_EQ(ParametrosConexao().clientLibrary, QStringLiteral("libfbclient.so.2"));
}

// A real database is copied into ARQ2017 so ExisteBanco can open it. The TABDEF folder holds no
// TCE_PCASP.FDB, and no 2016 file exists, so both of those checks give false.
TEST_F(PastaComKepoIni, ExisteBancoAbreOArquivoDoAno) {
  const QString base = m_programa.path() + QStringLiteral("/");
  QDir().mkpath(base + QStringLiteral("ARQ2017"));
  testsupport::TestDatabase db;
  ASSERT_TRUE(QFile::copy(db.path(), base + QStringLiteral("ARQ2017/KEPO2017.FDB")));
  kepo({{"Caminho_Base_Dados", base}, {"Ano", "2017"}});
  EXPECT_TRUE(ExisteBanco(QStringLiteral("KEPO2017.FDB"), QStringLiteral("D")));
  EXPECT_FALSE(ExisteBanco(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD")));
  EXPECT_FALSE(ExisteBanco(QStringLiteral("KEPO2016.FDB"), QStringLiteral("D")));
}

// With no Kepo.ini, D is "ARQ\", as an empty base and an empty Ano would give.
TEST_F(PastaComKepoIni, IniSemArquivoLeOsPadroes) {
  EXPECT_EQ(CaminhoSistema("D"), QStringLiteral("ARQ\\"));
  EXPECT_FALSE(ExisteBanco(QStringLiteral("KEPO.FDB"), QStringLiteral("D")));
}

}  // namespace
