// The export file writer: exact bytes on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "formato/FormataCampos.h"
#include "formato/LinhaSagres.h"
#include "support/DiscoCheio.h"

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray bytesDe(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

class Arquivo : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString caminho = dir.filePath("201001_0317_Programas.txt");
};

TEST_F(Arquivo, LinesInWindows1252WithCrLf) {
  {
    ArquivoSagres arquivo(caminho);
    arquivo.cria();
    arquivo.escreve(LinhaSagres() << u("201001") << CompletaEspacos(8, u("AÇÃO")) << u("000000"));
    arquivo.escreve(u("201001€–"));
    arquivo.escreve(u(""));
    arquivo.fecha();
    EXPECT_EQ(arquivo.linhas(), 3);
  }
  EXPECT_EQ(bytesDe(caminho), QByteArray("201001A\xC7\xC3O    000000\r\n"
                                         "201001\x80\x96\r\n"
                                         "\r\n"));
  EXPECT_EQ(ContaLinhas(caminho), 3);
}

TEST_F(Arquivo, LineBreakInsideAFieldBecomesASpace) {
  {
    ArquivoSagres arquivo(caminho);
    arquivo.cria();
    const LinhaSagres linha = LinhaSagres() << u("201001") << u("A\r\nB") << u("C\nD") << u("E\r");
    EXPECT_EQ(linha.texto(), u("201001A  BC DE "));
    EXPECT_EQ(linha.tamanho(), 15);
    arquivo.escreve(linha);
    arquivo.escreve(u("X\nY"));
    arquivo.fecha();
  }
  EXPECT_EQ(bytesDe(caminho), QByteArray("201001A  BC DE \r\nX Y\r\n"));
  EXPECT_EQ(ContaLinhas(caminho), 2);
}

TEST_F(Arquivo, CharacterOutsideTheCodePageBecomesAQuestionMark) {
  EXPECT_EQ(BytesDaLinha(u("a\u4e2db")), QByteArray("a?b\r\n"));
}

TEST_F(Arquivo, CreateReplacesAnEarlierFileAndLeavesAnEmptyFile) {
  QFile antigo(caminho);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("linha antiga\r\n");
  antigo.close();

  ArquivoSagres arquivo(caminho);
  arquivo.cria();
  arquivo.fecha();
  EXPECT_TRUE(QFile::exists(caminho));
  EXPECT_EQ(bytesDe(caminho), QByteArray());
  EXPECT_EQ(ContaLinhas(caminho), 0);
}

// Nothing appears under the final name until the file is complete: an earlier file of that name
// stays as it was while the new one is written, and is replaced in one step at the end.
TEST_F(Arquivo, FinalNameOnlyWhenComplete) {
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha antiga\r\n");
  }
  ArquivoSagres arquivo(caminho);
  arquivo.cria();
  // Enough lines to be written to disk in several blocks before the end.
  const QString linha = QString(600, u'9');
  for (int i = 0; i < 2000; ++i) arquivo.escreve(linha);
  EXPECT_EQ(bytesDe(caminho), QByteArray("linha antiga\r\n"));
  arquivo.fecha();
  EXPECT_EQ(ContaLinhas(caminho), 2000);
  EXPECT_EQ(bytesDe(caminho).size(), 2000 * 602);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"201001_0317_Programas.txt"});
}

// A failure in the middle of a file (a database error, a broken court table) leaves the earlier
// file of that name as it was, or no file when there was none; no temporary file is left behind.
TEST_F(Arquivo, UnfinishedFileLeavesTheEarlierOneAsItWas) {
  const auto interrompido = [&] {
    try {
      ArquivoSagres arquivo(caminho);
      arquivo.cria();
      for (int i = 0; i < 1000; ++i) arquivo.escreve(QString(600, u'1'));
      throw std::runtime_error("database failure in the middle of the file");
    } catch (const std::runtime_error&) {
    }
  };
  interrompido();
  EXPECT_FALSE(QFile::exists(caminho));
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha antiga\r\n");
  }
  interrompido();
  EXPECT_EQ(bytesDe(caminho), QByteArray("linha antiga\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"201001_0317_Programas.txt"});
}

// A full disk: the write fails with the system's message, and the earlier file stays.
TEST(ArquivoDiscoCheio, FalhaDeGravacaoDizQueODiscoEstaCheio) {
  testsupport::DiscoCheio disco;
  TCEPB_EXIGE_DISCO(disco);
  const QString caminho = disco.pasta() + u("201001032017Empenhos.txt");
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha antiga\r\n");
  }
  disco.enche();
  try {
    ArquivoSagres arquivo(caminho);
    arquivo.cria();
    for (int i = 0; i < 2000; ++i) arquivo.escreve(QString(600, u'9'));
    arquivo.fecha();
    ADD_FAILURE() << "o arquivo foi dado como gravado num disco cheio";
  } catch (const ErroEntradaSaida& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(u("Não há espaço em disco para gravar o arquivo")))
        << e.what();
  }
  EXPECT_EQ(bytesDe(caminho), QByteArray("linha antiga\r\n"));
  EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files), QStringList{"201001032017Empenhos.txt"});
}

TEST_F(Arquivo, FailuresAreReported) {
  ArquivoSagres semPasta(dir.filePath("nao_existe/Programas.txt"));
  EXPECT_THROW(semPasta.cria(), ErroEntradaSaida);

  ArquivoSagres naoCriado(caminho);
  EXPECT_THROW(naoCriado.escreve(u("x")), std::logic_error);
  EXPECT_FALSE(QFile::exists(caminho));
}

}  // namespace
