// Windows INI files: reading as Windows does, writing without disturbing the rest of the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "support/DiscoCheio.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath(QStringLiteral("TCEPBPARAM.INI"));

  void put(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray bytes() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

const QByteArray kSuite =
    "; configuração do KEPO\r\n"
    "[KEPO]\r\n"
    "Ano=2017\r\n"
    "  Servidor  =   srv01   \r\n"
    "Caminho_Base_Dados=\"C:\\KEPO_8\\\"\r\n"
    ";Ano=1999\r\n"
    "DLL=\r\n"
    "ano=2018\r\n"
    "\r\n"
    "[Outra]\r\n"
    "Ano=1990\r\n"
    "[kepo]\r\n"
    "SO_Servidor=LINUX\r\n";

TEST_F(IniFileTest, ReadsLikeWindows) {
  put(kSuite);
  IniFile ini(path);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"KEPO", "Ano", "2017"},             // first occurrence wins, the comment is no key
      {"kepo", "ANO", "2017"},             // case-insensitive section and key
      {"KEPO", "servidor", "srv01"},       // blanks around name and value are dropped
      {"KEPO", "Caminho_Base_Dados", "C:\\KEPO_8\\"},  // surrounding quotes are removed
      {"KEPO", "DLL", ""},                 // present but empty: empty, not the default
      {"KEPO", "Falta", "padrão"},         // missing key: the default
      {"Nenhuma", "Ano", "padrão"},        // missing section: the default
      {"Outra", "Ano", "1990"},
      {"KEPO", "SO_Servidor", "padrão"},   // a second section of the same name is not read
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                             QStringLiteral("padrão")),
              QString::fromUtf8(c.expected))
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(ini.readInteger("KEPO", "ano", -1), 2017);
  EXPECT_EQ(ini.readInteger("KEPO", "Servidor", -1), -1);  // not a number
  EXPECT_TRUE(ini.hasKey("kepo", "dll"));
  EXPECT_FALSE(ini.hasKey("KEPO", "Falta"));
}

TEST_F(IniFileTest, MissingFileReadsDefaults) {
  IniFile ini(path);
  EXPECT_FALSE(ini.exists());
  EXPECT_EQ(ini.readString("PCEPB", "CAMINHO", "x"), QStringLiteral("x"));
  EXPECT_EQ(ini.readInteger("ZARID", "PNLERRO", 70), 70);
}

TEST_F(IniFileTest, AcceptsLineFeedOnlyFiles) {
  put("[PCEPB]\nCAMINHO=C:\\SAGRES\\\nUNIDADE=201094\n");
  IniFile ini(path);
  EXPECT_EQ(ini.readString("PCEPB", "UNIDADE"), QStringLiteral("201094"));
  ini.writeString("PCEPB", "CAMINHO", "D:\\");
  ini.writeString("PCEPB", "BLOCO_NOTAS", "edit");
  // New lines follow the file's own line end.
  EXPECT_EQ(bytes(), QByteArray("[PCEPB]\nCAMINHO=D:\\\nUNIDADE=201094\nBLOCO_NOTAS=edit\n"));
}

TEST_F(IniFileTest, WritingAKeyKeepsEveryOtherLine) {
  put(kSuite);
  IniFile ini(path);
  ini.writeString("kepo", "SERVIDOR", "novo");  // existing key, other case
  QByteArray expected = kSuite;
  expected.replace("  Servidor  =   srv01   \r\n", "  Servidor  =novo\r\n");
  EXPECT_EQ(bytes(), expected);
  EXPECT_EQ(ini.readString("KEPO", "Servidor"), QStringLiteral("novo"));
}

TEST_F(IniFileTest, NewKeyGoesAtTheEndOfItsSectionAndNewSectionAtTheEnd) {
  put("[PCEPB]\r\nCAMINHO=C:\\\r\n\r\n[ZARID]\r\nPNLERRO=70");  // no line end at the end
  IniFile ini(path);
  ini.writeString("PCEPB", "UNIDADE", "201094");
  ini.writeInteger("ZARID", "Outro", 5);
  ini.writeInteger("ZARID_2014", "PNLERRO", 64);
  EXPECT_EQ(bytes(), QByteArray("[PCEPB]\r\nCAMINHO=C:\\\r\nUNIDADE=201094\r\n\r\n"
                                "[ZARID]\r\nPNLERRO=70\r\nOutro=5\r\n\r\n"
                                "[ZARID_2014]\r\nPNLERRO=64\r\n"));
  EXPECT_EQ(ini.readInteger("zarid_2014", "pnlerro"), 64);
}

TEST_F(IniFileTest, NewFileIsWindows1252WithCrLf) {
  IniFile ini(path);
  const QString value = QStringLiteral("C:\\Prestação de Contas – João\\");
  ini.writeString("PCEPB", "CAMINHO", value);
  EXPECT_EQ(bytes(), QByteArray("[PCEPB]\r\nCAMINHO=") + cp1252::encode(value) + "\r\n");
  EXPECT_TRUE(bytes().contains("\xE7\xE3o de Contas \x96 Jo\xE3o"));  // ç ã – ã as single bytes
  EXPECT_EQ(ini.readString("PCEPB", "CAMINHO"), value);
}

TEST_F(IniFileTest, LineBreakInAValueCannotAddKeys) {
  IniFile ini(path);
  ini.writeString("PCEPB", "UNIDADE", "1\r\nTERMINAL_SERVICES=S");
  EXPECT_FALSE(ini.hasKey("PCEPB", "TERMINAL_SERVICES"));
  EXPECT_EQ(ini.readString("PCEPB", "UNIDADE"), QStringLiteral("1 TERMINAL_SERVICES=S"));
}

TEST_F(IniFileTest, ChangesByAnotherProgramAreSeenAtTheNextRead) {
  IniFile ini(path);
  put("[PCEPB]\r\nUNIDADE=1\r\n");
  EXPECT_EQ(ini.readString("PCEPB", "UNIDADE"), QStringLiteral("1"));
  put("[PCEPB]\r\nUNIDADE=2\r\n");
  EXPECT_EQ(ini.readString("PCEPB", "UNIDADE"), QStringLiteral("2"));
  ini.writeString("PCEPB", "CAMINHO", "x");
  EXPECT_EQ(bytes(), QByteArray("[PCEPB]\r\nUNIDADE=2\r\nCAMINHO=x\r\n"));
}

TEST_F(IniFileTest, WriteFailureNamesTheFile) {
  const QString missing = QDir(dir.path()).filePath(QStringLiteral("NAOEXISTE/TCEPBPARAM.INI"));
  IniFile ini(missing);
  try {
    ini.writeString("PCEPB", "CAMINHO", "x");
    FAIL() << "no error";
  } catch (const IniError& e) {
    EXPECT_EQ(e.path(), missing);
    EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar"))) << e.what();
  }
}

}  // namespace

// A full disk: the write fails with a message that says so, and the file stays as it was (a
// settings file emptied by a failed write would lose every key).
TEST(IniFileDiscoCheio, GravacaoRecusadaDeixaOArquivoComoEstava) {
  testsupport::DiscoCheio disco;
  TCEPB_EXIGE_DISCO(disco);
  const QString caminho = disco.pasta() + QStringLiteral("TCEPBPARAM.INI");
  const QByteArray original = "[PCEPB]\r\nCAMINHO=C:\\SAGRES\\\r\nUNIDADE=201001\r\n";
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  disco.enche();
  IniFile ini(caminho);
  try {
    ini.writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("201002"));
    ADD_FAILURE() << "a gravação num disco cheio foi dada como feita";
  } catch (const IniError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Não há espaço em disco")))
        << e.what();
  }
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), original);
  EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("TCEPBPARAM.INI")});
}
