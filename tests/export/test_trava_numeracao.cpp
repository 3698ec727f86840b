// The numbering of a period's journal is held by one send at a time, through the database: two
// attachments (and two processes) on one installation.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "base/Configuracao.h"
#include "export/TravaNumeracao.h"
#include "platform/IniFile.h"
#include "support/Instalacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

const QDate kInicioMarco(2017, 3, 1), kFimMarco(2017, 3, 31);

class TravaDaNumeracao : public ::testing::Test {
 protected:
  void SetUp() override {
    Instalacao::Opcoes o;
    o.scripts = {u("kepo.sql")};
    o.fixture = readFixture(u("municipio_minimo.sql")) + readFixture(u("diario_financeiro.sql"));
    inst = std::make_unique<Instalacao>(o);
    inst->gravaSubelementos();
    saida = inst->pasta() + u("saida/");
  }

  void defineEspera(int segundos) {
    IniFile(inst->pastaAno() + u("TCEPBPARAM.INI"))
        .writeString(u("PCEPB"), u("ESPERA_NUMERACAO"), QString::number(segundos));
  }

  QStringList argumentos(const QString& arquivos) const {
    return {u("--programa"), inst->pasta(), u("--mes"), u("03"),         u("--entidade"),
            u("1"),          u("--saida"),  saida,      u("--arquivos"), arquivos};
  }

  // The March journal's numbers as they are in the database.
  QString numerosDeMarco() {
    fb::Connection c(ParametrosConexao());
    c.open();
    fb::Query q(c, u("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE WHERE DATAE BETWEEN "
                     "'2017-03-01' AND '2017-03-31' ORDER BY SEQUENCIA"));
    q.open();
    QStringList l;
    while (q.next()) l << q.value(0).toString() + u'=' + q.value(1).toString();
    return l.join(u' ');
  }

  std::unique_ptr<Instalacao> inst;
  QString saida;
};

// Two attachments: the second cannot take a period the first holds, can take another period, and
// takes the first one once it is given back.
TEST_F(TravaDaNumeracao, UmaNumeracaoPorPeriodo) {
  TravaNumeracao a(ParametrosConexao()), b(ParametrosConexao());
  EXPECT_TRUE(a.Tenta(kInicioMarco, kFimMarco));
  EXPECT_TRUE(a.Tenta(kInicioMarco, kFimMarco));  // held already
  EXPECT_FALSE(b.Tenta(kInicioMarco, kFimMarco));
  EXPECT_FALSE(b.Presa());
  EXPECT_TRUE(b.Tenta(QDate(2017, 4, 1), QDate(2017, 4, 30)));
  b.Libera();
  a.Libera();
  EXPECT_TRUE(b.Tenta(kInicioMarco, kFimMarco));
  EXPECT_FALSE(a.Tenta(kInicioMarco, kFimMarco));
  {
    TravaNumeracao c(ParametrosConexao());
    b.Libera();
    EXPECT_TRUE(c.Tenta(kInicioMarco, kFimMarco));
  }  // the object ends: the lock goes with it
  EXPECT_TRUE(a.Tenta(kInicioMarco, kFimMarco));
}

// A send that numbers March while another desk holds March's numbering waits, saying so on one
// line, and after its limit stops with the documented status, naming the month and the entity;
// it has written no file and the journal's numbers are as they were.
TEST_F(TravaDaNumeracao, EsperaLimitadaSemGravarNada) {
  const QString antes = numerosDeMarco();
  TravaNumeracao outra(ParametrosConexao());
  ASSERT_TRUE(outra.Tenta(kInicioMarco, kFimMarco));
  defineEspera(1);
  QProcess p;
  p.start(u(TCEPB_BIN_DIR "/tcepb-export"), argumentos(u("31,32")));
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString erro = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 5) << erro.toStdString();
  EXPECT_EQ(erro.count(u("Outra remessa está numerando o Diário Financeiro de 03/2017.")), 1)
      << erro.toStdString();
  EXPECT_TRUE(
      erro.contains(u("A remessa de 03/2017 da Entidade Contábil 1 não foi gerada: nenhum "
                      "arquivo foi gravado.")))
      << erro.toStdString();
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(numerosDeMarco(), antes);
}

// The waiting send goes on as soon as the numbering is given back, and numbers the month.
TEST_F(TravaDaNumeracao, SegueQuandoAOutraTermina) {
  TravaNumeracao outra(ParametrosConexao());
  ASSERT_TRUE(outra.Tenta(kInicioMarco, kFimMarco));
  defineEspera(120);
  QProcess p;
  p.start(u(TCEPB_BIN_DIR "/tcepb-export"), argumentos(u("31,32")));
  ASSERT_TRUE(p.waitForStarted());
  QString erro;
  QElapsedTimer t;
  t.start();
  while (!erro.contains(u("Outra remessa está numerando")) && t.elapsed() < 60000) {
    p.waitForReadyRead(500);
    erro += QString::fromUtf8(p.readAllStandardError());
  }
  ASSERT_TRUE(erro.contains(u("Outra remessa está numerando"))) << erro.toStdString();
  EXPECT_EQ(p.state(), QProcess::Running);
  outra.Libera();
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardOutput()).toStdString()
                             << QString::fromUtf8(p.readAllStandardError()).toStdString();
  EXPECT_TRUE(QFileInfo::exists(saida + u("201001032017DiarioFinanceiro.txt")));
  EXPECT_TRUE(numerosDeMarco().contains(u("1=")));
  EXPECT_FALSE(numerosDeMarco().contains(u("1= ")));
}

// The entry numbers (columns 7 to 14) of a journal or entries file.
QSet<QString> NumerosDoArquivo(const QString& caminho) {
  QFile f(caminho);
  QSet<QString> numeros;
  if (!f.open(QIODevice::ReadOnly)) return numeros;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.size() >= 14) numeros.insert(QString::fromLatin1(linha.mid(6, 8)));
  return numeros;
}

// Two desks send March of the demo at once: a whole send and a send that only numbers the
// journal, then two whole sends. Neither ends with an engine error, and in every folder every
// entry of the accounting entries file is in the journal file written beside it.
TEST(DuasRemessasAoMesmoTempo, LancamentosNoDiarioDaPropriaRemessa) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString demo = dir.filePath(u("demo"));
  QProcess cria;
  cria.start(u(TCEPB_BIN_DIR "/tcepb-demo"), {demo});
  ASSERT_TRUE(cria.waitForFinished(600000));
  ASSERT_EQ(cria.exitCode(), 0) << QString::fromUtf8(cria.readAllStandardError()).toStdString();

  const auto inicia = [&](QProcess& p, const QString& pasta, const QString& arquivos) {
    p.start(u(TCEPB_BIN_DIR "/tcepb-export"),
            {u("--programa"), demo, u("--mes"), u("03"), u("--entidade"), u("1"), u("--saida"),
             dir.filePath(pasta), u("--arquivos"), arquivos});
    ASSERT_TRUE(p.waitForStarted());
  };
  const auto termina = [](QProcess& p) {
    ASSERT_TRUE(p.waitForFinished(600000));
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
  };
  const QString diario = u("/201154032017DiarioFinanceiro.txt");
  const QString lancamentos = u("/201154032017LancamentoContabil.txt");
  {
    QProcess a, b;
    inicia(a, u("a"), u("1-41"));
    inicia(b, u("b"), u("31"));
    termina(a);
    termina(b);
  }
  {
    QProcess c, d;
    inicia(c, u("c"), u("1-41"));
    inicia(d, u("d"), u("1-41"));
    termina(c);
    termina(d);
  }
  for (const char* pasta : {"a", "c", "d"}) {
    const QSet<QString> doDiario = NumerosDoArquivo(dir.filePath(u(pasta)) + diario);
    const QSet<QString> lancados = NumerosDoArquivo(dir.filePath(u(pasta)) + lancamentos);
    ASSERT_FALSE(lancados.isEmpty()) << pasta;
    EXPECT_TRUE(doDiario.contains(lancados))
        << pasta << ": " << (lancados - doDiario).size() << " lançamentos fora do diário";
  }
  EXPECT_FALSE(NumerosDoArquivo(dir.filePath(u("b")) + diario).isEmpty());
}


}  // namespace
