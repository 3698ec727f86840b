// The export file writer: exact bytes on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "export/FormataCampos.h"
#include "export/LinhaSagres.h"

namespace {

// Checks ArquivoSagres and LinhaSagres at the byte level: fields are joined into one line, written
// in Windows-1252 and ended with CRLF. Line breaks inside text become spaces, and characters
// outside the code page become '?'. cria truncates any earlier file, each escreve reaches disk at
// once, fecha ends the file, and a file left unfinished when the object is destroyed is removed. u
// converts UTF-8 literals, and bytesDe reads a whole file.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray bytesDe(const QString& caminho) {
  QFile f(caminho);
  // The marker tells an absent file apart from an empty one.
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

class Arquivo : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // The path lies inside the temporary folder, which is deleted with the fixture.
  QString caminho = dir.filePath("201001_0317_Programas.txt");
};

TEST_F(Arquivo, LinesInWindows1252WithCrLf) {
  {
    ArquivoSagres arquivo(caminho);
    arquivo.cria();
    // CompletaEspacos(8, …) pads AÇÃO on the right with four spaces to eight characters.
    arquivo.escreve(LinhaSagres() << u("201001") << CompletaEspacos(8, u("AÇÃO")) << u("000000"));
    // € and – fall inside Windows-1252 and are written as 0x80 and 0x96.
    arquivo.escreve(u("201001€–"));
    // An empty string still writes a CRLF, so three lines are counted.
    arquivo.escreve(u(""));
    arquivo.fecha();
    EXPECT_EQ(arquivo.linhas(), 3);
  }
  // Checked after the scope, once the object has been destroyed.
  EXPECT_EQ(bytesDe(caminho), QByteArray("201001A\xC7\xC3O    000000\r\n"
                                         "201001\x80\x96\r\n"
                                         "\r\n"));
  EXPECT_EQ(ContaLinhas(caminho), 3);
}

TEST_F(Arquivo, LineBreakInsideAFieldBecomesASpace) {
  {
    ArquivoSagres arquivo(caminho);
    arquivo.cria();
    // "\r\n" becomes two spaces and a lone "\n" or "\r" one each, giving 6 + 4 + 3 + 2 = 15
    // characters.
    const LinhaSagres linha = LinhaSagres() << u("201001") << u("A\r\nB") << u("C\nD") << u("E\r");
    EXPECT_EQ(linha.texto(), u("201001A  BC DE "));
    EXPECT_EQ(linha.tamanho(), 15);
    arquivo.escreve(linha);
    // Plain strings go through the same replacement as lines.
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
  // cria truncates the old content; closing with no lines leaves an existing empty file with zero
  // lines.
  arquivo.cria();
  arquivo.fecha();
  EXPECT_TRUE(QFile::exists(caminho));
  EXPECT_EQ(bytesDe(caminho), QByteArray());
  EXPECT_EQ(ContaLinhas(caminho), 0);
}

TEST_F(Arquivo, EachLineIsOnDiskAsSoonAsItIsWritten) {
  ArquivoSagres arquivo(caminho);
  arquivo.cria();
  arquivo.escreve(u("201001A"));
  EXPECT_EQ(bytesDe(caminho), QByteArray("201001A\r\n"));
  arquivo.escreve(u("201001B"));
  EXPECT_EQ(bytesDe(caminho), QByteArray("201001A\r\n201001B\r\n"));
  arquivo.fecha();
}

TEST_F(Arquivo, UnfinishedFileIsRemoved) {
  try {
    ArquivoSagres arquivo(caminho);
    // Destroyed during unwinding without fecha, the object removes the partly written file.
    arquivo.cria();
    arquivo.escreve(u("201001A"));
    throw std::runtime_error("database failure in the middle of the file");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(QFile::exists(caminho));
}

TEST_F(Arquivo, FailuresAreReported) {
  ArquivoSagres semPasta(dir.filePath("nao_existe/Programas.txt"));
  // cria throws ErroEntradaSaida when the folder does not exist.
  EXPECT_THROW(semPasta.cria(), ErroEntradaSaida);

  ArquivoSagres naoCriado(caminho);
  // Calling escreve before cria throws logic_error and creates no file.
  EXPECT_THROW(naoCriado.escreve(u("x")), std::logic_error);
  EXPECT_FALSE(QFile::exists(caminho));
}

}  // namespace
