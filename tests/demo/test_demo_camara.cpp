// The municipal chamber's demo installation: the suite's default entity is the legislative, so
// the acts that open credits print as ordinances, while the executive's installation prints
// decrees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"
#include "platform/Firebird.h"
#include "support/TextoPdf.h"

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

struct Impressao {
  int saida = -1;
  QString erro;
  QString texto;
};

Impressao imprimeDecretos(const QString& programa, const QString& pdf) {
  QFile::remove(pdf);
  QProcess p;
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-anexo"),
          {QStringLiteral("--programa"), programa, QStringLiteral("--anexo"), QStringLiteral("VIII"),
           QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--pdf"), pdf});
  Impressao i;
  if (!p.waitForFinished(600000)) return i;
  i.saida = p.exitCode();
  i.erro = QString::fromUtf8(p.readAllStandardError());
  i.texto = testsupport::TextoDoPdf(pdf);
  return i;
}

}  // namespace

class DemoDaCamara : public ::testing::Test {
 protected:
  static inline QTemporaryDir* pasta = nullptr;
  static inline ResultadoDemo camara, prefeitura;

  static void SetUpTestSuite() {
    pasta = new QTemporaryDir;
    OpcoesDemo oc = opcoesDemo(pasta->filePath(QStringLiteral("camara")));
    oc.camara = true;
    camara = ConstroiDemo(oc);
    prefeitura = ConstroiDemo(opcoesDemo(pasta->filePath(QStringLiteral("prefeitura"))));
  }
  static void TearDownTestSuite() {
    delete pasta;
    pasta = nullptr;
  }
};

TEST_F(DemoDaCamara, AEntidadePadraoEOLegislativo) {
  fb::Connection con(parametrosDemo(camara.banco));
  con.open();
  const QVariant tipo =
      con.scalar(QStringLiteral("SELECT E.TIPO FROM TABEMPRESA E WHERE E.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)"));
  ASSERT_FALSE(tipo.isNull());
  EXPECT_EQ(tipo.toString().trimmed(), QStringLiteral("2"));
}

// The same month's acts, printed on each installation: ordinances on the chamber's, decrees on
// the executive's, with the wording of each kind of act.
TEST_F(DemoDaCamara, AtosDoMesSaoPortariasNaCamaraEDecretosNaPrefeitura) {
  const Impressao c = imprimeDecretos(camara.pasta, pasta->filePath(QStringLiteral("camara.pdf")));
  ASSERT_EQ(c.saida, 0) << c.erro;
  EXPECT_TRUE(c.texto.contains(QStringLiteral("PORTARIA Nº "))) << c.texto;
  EXPECT_TRUE(c.texto.contains(QStringLiteral("resolve:"))) << c.texto;
  EXPECT_TRUE(c.texto.contains(QStringLiteral("a portaria"))) << c.texto;
  EXPECT_FALSE(c.texto.contains(QStringLiteral("DECRETO Nº "))) << c.texto;
  EXPECT_FALSE(c.texto.contains(QStringLiteral("DECRETA:"))) << c.texto;

  const Impressao p = imprimeDecretos(prefeitura.pasta, pasta->filePath(QStringLiteral("prefeitura.pdf")));
  ASSERT_EQ(p.saida, 0) << p.erro;
  EXPECT_TRUE(p.texto.contains(QStringLiteral("DECRETO Nº "))) << p.texto;
  EXPECT_TRUE(p.texto.contains(QStringLiteral("DECRETA:"))) << p.texto;
  EXPECT_FALSE(p.texto.contains(QStringLiteral("PORTARIA Nº "))) << p.texto;
  // The same acts either way: as many ordinances as decrees.
  EXPECT_EQ(c.texto.count(QStringLiteral("PORTARIA Nº ")), p.texto.count(QStringLiteral("DECRETO Nº ")));
}
