// A send that never lies when it is stopped from outside: Ctrl-C (SIGINT) or SIGTERM during a
// file of tcepb-export gives the documented cancel (exit 4) and leaves only complete files; a
// killed run (SIGKILL) leaves no file under its final name that is shorter than its query; the
// desktop module closes on SIGTERM as a user closing it. On a demo the size of a large town, so
// that the signal arrives while a file is being written.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"

#ifndef Q_OS_WIN

namespace {

const QString kExportador = QStringLiteral(TCEPB_BIN_DIR "/tcepb-export");

QByteArray bytesDe(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

class RemessaInterrompida : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new QTemporaryDir;
    OpcoesDemo o = opcoesDemo(tmp->path() + QStringLiteral("/demo/"));
    o.escala = 20;
    demo = new ResultadoDemo(ConstroiDemo(o));
    // The same month sent whole, for comparison.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kExportador, argumentos(completa()));
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  }
  static void TearDownTestSuite() {
    delete demo;
    delete tmp;
  }

  static QString completa() { return tmp->path() + QStringLiteral("/completa/"); }
  static QStringList argumentos(const QString& saida) {
    return {QStringLiteral("--programa"), demo->pasta, QStringLiteral("--mes"), QStringLiteral("03"),
            QStringLiteral("--entidade"), QString::number(demo->entidade), QStringLiteral("--saida"), saida,
            QStringLiteral("--todos")};
  }

  // Starts the send of March into `saida` and returns once it has begun writing "Empenhos.txt"
  // (tcepb-export prints each file's caption as the file starts).
  static void iniciaAteOsEmpenhos(QProcess& p, const QString& saida, QByteArray* saidaImpressa) {
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kExportador, argumentos(saida));
    ASSERT_TRUE(p.waitForStarted());
    QElapsedTimer relogio;
    relogio.start();
    while (!saidaImpressa->contains("12. EMPENHOS") && relogio.elapsed() < 300000) {
      p.waitForReadyRead(100);
      *saidaImpressa += p.readAll();
      ASSERT_NE(p.state(), QProcess::NotRunning) << saidaImpressa->toStdString();
    }
    ASSERT_TRUE(saidaImpressa->contains("12. EMPENHOS")) << saidaImpressa->toStdString();
  }

  // Every export file in `saida` is the complete run's file, byte for byte.
  static void soArquivosCompletos(const QString& saida) {
    const QStringList arquivos = QDir(saida).entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString& a : arquivos) {
      ASSERT_TRUE(QFile::exists(completa() + a)) << a.toStdString();
      EXPECT_EQ(bytesDe(saida + a), bytesDe(completa() + a)) << a.toStdString() << " incompleto";
    }
  }

  static QTemporaryDir* tmp;
  static ResultadoDemo* demo;
};
QTemporaryDir* RemessaInterrompida::tmp = nullptr;
ResultadoDemo* RemessaInterrompida::demo = nullptr;

TEST_F(RemessaInterrompida, SinalDeCancelamentoTerminaOArquivoESai4) {
  for (int sinal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sinal == SIGINT ? "SIGINT" : "SIGTERM");
    const QString saida = tmp->path() + QStringLiteral("/sinal%1/").arg(sinal);
    QProcess p;
    QByteArray impresso;
    iniciaAteOsEmpenhos(p, saida, &impresso);
    ASSERT_EQ(::kill(pid_t(p.processId()), sinal), 0);
    ASSERT_TRUE(p.waitForFinished(600000));
    impresso += p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 4) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("Opera\xc3\xa7\xc3\xa3o Cancelada pelo Usu\xc3\xa1rio!")) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains("connection shutdown")) << impresso.toStdString();
    // The file being written when the signal came was finished; nothing after it was begun.
    EXPECT_EQ(QDir(saida).entryList({QStringLiteral("*Empenhos.txt")}, QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(saida).entryList({QStringLiteral("*032017Estorno.txt")}, QDir::Files).isEmpty());
    soArquivosCompletos(saida);
  }
}

TEST_F(RemessaInterrompida, RemessaMortaNaoDeixaArquivoPelaMetade) {
  const QString saida = tmp->path() + QStringLiteral("/morta/");
  QProcess p;
  QByteArray impresso;
  iniciaAteOsEmpenhos(p, saida, &impresso);
  ASSERT_EQ(::kill(pid_t(p.processId()), SIGKILL), 0);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
  // Whatever was under its final name when the process died is complete.
  EXPECT_FALSE(QDir(saida).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
  soArquivosCompletos(saida);
}

// The desktop module on the demo, asked to end by SIGTERM: it closes as a user closing its window
// would, and ends normally.
TEST_F(RemessaInterrompida, ModuloFechaComSigterm) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb"), {QStringLiteral("--programa"), demo->pasta});
  ASSERT_TRUE(p.waitForStarted());
  // Up and connected: the module keeps running until asked.
  EXPECT_FALSE(p.waitForFinished(4000)) << p.readAll().toStdString();
  ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
  ASSERT_TRUE(p.waitForFinished(60000)) << "o módulo não fechou";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

}  // namespace

#endif
