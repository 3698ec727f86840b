// tcepb-demo --erros: every planted fault is shown by the tcepb-export command printed for it.
// The demo is built once; each printed command is run as printed and must end with the exit
// status and print the text listed with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kExportador = QDir::toNativeSeparators(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"));

class DemoComErrosPlantados : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new QTemporaryDir;
    resultado = new ResultadoDemo(ConstroiDemo(opcoesDemo(tmp->path() + QStringLiteral("/demo com erros/"), true)));
    texto = new QStringList(DescreveDemo(*resultado, QStringLiteral(TCEPB_BIN_DIR)).split(u'\n'));
  }
  static void TearDownTestSuite() {
    delete texto;
    delete resultado;
    delete tmp;
  }

  // The lines tcepb-demo prints after the fault numbered `n`: the command and what it shows.
  static QStringList blocoDoErro(int n, const QString& descricao) {
    const QString cabeca = QString::number(n).rightJustified(4) + QStringLiteral(". ") + descricao;
    const int i = int(texto->indexOf(cabeca));
    if (i < 0 || i + 2 >= texto->size()) return {};
    return {texto->at(i + 1).trimmed(), texto->at(i + 2).trimmed()};
  }

  static QTemporaryDir* tmp;
  static ResultadoDemo* resultado;
  static QStringList* texto;
};
QTemporaryDir* DemoComErrosPlantados::tmp = nullptr;
ResultadoDemo* DemoComErrosPlantados::resultado = nullptr;
QStringList* DemoComErrosPlantados::texto = nullptr;

}  // namespace

TEST_F(DemoComErrosPlantados, EachPrintedCommandShowsItsFault) {
  const QVector<ErroPlantado>& erros = resultado->erros;
  ASSERT_EQ(erros.size(), 26);
  for (int i = 0; i < erros.size(); ++i) {
    const ErroPlantado& e = erros[i];
    SCOPED_TRACE(e.descricao.toStdString());
    const QStringList bloco = blocoDoErro(i + 1, e.descricao);
    ASSERT_EQ(bloco.size(), 2) << "o erro não foi impresso com o seu comando";
    EXPECT_EQ(bloco[1], QStringLiteral("Deve apontar (código de saída %1): %2").arg(e.codigoSaida).arg(e.esperado));

    // The command as printed (the folder's name has a space: it must come quoted).
    QStringList argumentos = QProcess::splitCommand(bloco[0]);
    ASSERT_FALSE(argumentos.isEmpty());
    EXPECT_EQ(argumentos.takeFirst(), kExportador);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kExportador, argumentos);
    ASSERT_TRUE(p.waitForFinished(600000));
    const QString saida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), e.codigoSaida) << bloco[0].toStdString() << "\n" << saida.toStdString();
    EXPECT_TRUE(saida.contains(e.esperado)) << bloco[0].toStdString() << "\n" << saida.toStdString();
  }
}
