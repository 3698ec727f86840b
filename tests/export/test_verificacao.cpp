// The checks before a monthly export, the journal lock and the record unlock, on real databases.
#include <gtest/gtest.h>

#include <QThread>
#include <exception>
#include <thread>

#include "export/TravaDiario.h"
#include "export/Verificacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

// The reference date goes into the checks as SQL text, quotes included, in day.month.year form; it
// is the last day of March 2017, the month the fixture fills.
const QString kDtRef = QStringLiteral("'31.03.2017'");

// Each test builds its own database through monta and runs the checks through verifica, which
// copies the results out of a Verificacao that lives only for that call.
class Verificacoes : public ::testing::Test {
 protected:
  // The SQL in falha runs after both fixtures, so it changes rows they have inserted; calling
  // monta again replaces the database and the connection, as the conciliation test does.
  void monta(const QString& falha = {}) {
    db = std::make_unique<TestDatabase>(
        QStringList{QStringLiteral("kepo.sql")},
        readFixture(QStringLiteral("municipio_minimo.sql")) +
            readFixture(QStringLiteral("verificacao_marco.sql")) + falha);
    con = db->connect();
  }
  // Returns what verificacao_inicial returns: false for a month that passes, and true when a check
  // found something or the run ended with an error, as the tests below show.
  bool verifica(bool apenasContabil = false, bool diario = false,
                const QString& entidade = QStringLiteral("1")) {
    Verificacao v(*con);
    v.apenas_contabil = apenasContabil;
    const bool r = v.verificacao_inicial(QStringLiteral("03"), kDtRef, entidade, diario, msg);
    // Memo and falhaDeBanco are copied before v goes out of scope at the end of this call.
    memo = v.Memo;
    falhaDeBanco = v.falhaDeBanco;
    return r;
  }
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<fb::Connection> con;
  MensagensGravadas msg;
  QStringList memo;
  bool falhaDeBanco = false;
};

TEST_F(Verificacoes, MesConsistentePassaEmTodas) {
  monta();
  EXPECT_FALSE(verifica()) << memo.join(u'\n').toStdString();
  EXPECT_TRUE(memo.isEmpty());
  EXPECT_TRUE(msg.mensagens.isEmpty());
}

TEST_F(Verificacoes, MesSemMovimentoPassa) {
  // With every movement table emptied, all totals are zero and agree, so an empty month passes.
  monta(QStringLiteral("DELETE FROM CONDIA_TCE; DELETE FROM RECEIT; DELETE FROM RATEIO_PAGAMENTO; "
                       "DELETE FROM DESSUB; DELETE FROM DESPES; DELETE FROM DESCON_CONCILIACAO; "
                       "DELETE FROM DESCON_EXTRATO;"));
  EXPECT_FALSE(verifica()) << memo.join(u'\n').toStdString();
}

// One planted fault: nome becomes the test's name, sql runs after the fixtures, and memo holds the
// exact lines expected, empty strings included.
struct CasoFalha {
  const char* nome;
  const char* sql;
  QStringList memo;
};

class FalhasPlantadas : public Verificacoes, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhasPlantadas, DaoSeuTexto) {
  monta(QString::fromUtf8(GetParam().sql));
  EXPECT_TRUE(verifica());
  EXPECT_EQ(memo, GetParam().memo) << memo.join(u'\n').toStdString();
}

// The line of 112 asterisks that closes the V004 and V006 lists in the memo.
const QString k112(112, u'*');

// In v002 the journal is lowered by 50 on both sides, the credit of entry 6 and the debit of entry
// 5, so debits still equal credits and only V002 reports. In v001 a single cent more on commitment
// 1 is enough to part the committed total, 1250,01, from the account's 1250,00.
INSTANTIATE_TEST_SUITE_P(
    Tabela, FalhasPlantadas,
    ::testing::Values(
        CasoFalha{"v001_um_centavo", "UPDATE DESPES SET VADEM = 1000.01 WHERE PKEMP = 1;",
                  {QStringLiteral("V001: Total Empenhado R$ 1250,01 diverge do total da Conta "
                                  "Contábil 52292xx R$ 1250,00"),
                   QString(), QString()}},
        CasoFalha{"v002_receita",
                  "UPDATE CONDIA_TCE SET CREDI = 450 WHERE SEQUENCIA = 6;"
                  "UPDATE CONDIA_TCE SET DEBIT = 450 WHERE SEQUENCIA = 5;",
                  {QStringLiteral("V002: Total da Receita Realizada R$ 500,00 diverge do total da "
                                  "Conta Contábil 6212xx e 6213xx R$ 450,00"),
                   QString(), QString()}},
        CasoFalha{"v003_desbalanceado", "UPDATE CONDIA_TCE SET CREDI = 999.99 WHERE SEQUENCIA = 2;",
                  {QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão "
                                  "deve ser zero"),
                   QString(), QString()}},
        CasoFalha{"v004_fonte_diferente", "UPDATE DESPES SET VINCODIGO = '002' WHERE PKEMP = 1;",
                  {QStringLiteral("V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente "
                                  "da Fonte de Empenho ") +
                       QString(39, u'*'),
                   QStringLiteral("OP: 1 -- Empenho: 101/2017 -- Ficha: 1 -- Entidade: 1\r -- Fonte "
                                  "Empenho: 01.002\r -- Fonte Pagadora: 01.001"),
                   k112}},
        CasoFalha{"v006_conciliacao", "UPDATE DESCON_EXTRATO SET SALDO = 10300;",
                  {QStringLiteral("V006: As Contas Bancárias abaixo estão com diferença na "
                                  "Conciliação Bancária ") +
                       QString(49, u'*'),
                   QStringLiteral("Conta: 1001"), QStringLiteral("Vlr. Extrato Bancário: 10.300,00"),
                   QStringLiteral("Vlr. Compensação (Adicionar): 0,00"),
                   QStringLiteral("Vlr. Compensação (Deduzir): 50,00"),
                   QStringLiteral("Vlr. Contabilidade: 10.200,00"), QStringLiteral("Diferença: 50,00"),
                   QString(), k112, QString(), QString(), QString()}}),
    [](const auto& info) { return std::string(info.param.nome); });

// With apenas_contabil the payment-source and conciliation faults are not reported: three lines
// remain, the V001 line and the two empty lines that follow it in the v001 case.
TEST_F(Verificacoes, ApenasContabilPulaV004EV006) {
  monta(QStringLiteral("UPDATE DESPES SET VINCODIGO = '002' WHERE PKEMP = 1;"
                       "UPDATE DESCON_EXTRATO SET SALDO = 10300;"
                       "UPDATE DESPES SET VADEM = 1000.01 WHERE PKEMP = 1;"));
  EXPECT_TRUE(verifica(true));
  ASSERT_EQ(memo.size(), 3);
  EXPECT_TRUE(memo[0].startsWith(QStringLiteral("V001:")));
}

// In daily mode the one-cent V001 fault goes unreported, so the checks return false.
TEST_F(Verificacoes, ModoDiarioPulaV001AV003) {
  monta(QStringLiteral("UPDATE DESPES SET VADEM = 1000.01 WHERE PKEMP = 1;"));
  EXPECT_FALSE(verifica(false, true));
}

// An entity with letters in it is refused: one warning box titled Atenção, its text between Erro:
// and the cancel notice, and that error as the only memo line.
TEST_F(Verificacoes, EntidadeComLetrasTerminaComErro) {
  monta();
  EXPECT_TRUE(verifica(false, false, QStringLiteral("1 OR 1=1")));
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_TRUE(msg.mensagens[0].texto.startsWith(QStringLiteral("Erro: ")));
  EXPECT_TRUE(msg.mensagens[0].texto.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
  EXPECT_EQ(msg.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(msg.mensagens[0].icone, IconeMensagem::Aviso);
  ASSERT_EQ(memo.size(), 1);
  EXPECT_TRUE(memo[0].startsWith(QStringLiteral("Erro: ")));
}

TEST_F(Verificacoes, SemProcedimentoDeConciliacaoTerminaComErro) {
  monta(QStringLiteral("DROP PROCEDURE CONCILIA;"));
  EXPECT_TRUE(verifica());
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_TRUE(msg.mensagens[0].texto.contains(QStringLiteral("CONCILIA"))) << msg.mensagens[0].texto.toStdString();
  // A failure of the database, told apart from figures that disagree.
  EXPECT_TRUE(falhaDeBanco);
  // A fresh database with one debit raised by 1: the journal no longer balances, so the checks
  // fail, but falhaDeBanco stays false because the database itself answered.
  monta(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT + 1 WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) FROM CONDIA_TCE);"));
  EXPECT_TRUE(verifica());
  EXPECT_FALSE(falhaDeBanco);
}

// With both flags true, entity 1 and not in daily mode, the lock date becomes 31 March, DESPES row
// 2 and DESSUB row 1 end with N, and the other rows keep S.
TEST_F(Verificacoes, TravaDeMarcoSoDesmarcaOsEmpenhosDoUltimoDia) {
  monta();
  TRAVA_DIARIO(*con, kDtRef, true, true, QStringLiteral("1"), false);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT LIST(X) FROM (SELECT PKEMP || ENVIOU_TCE AS X FROM DESPES ORDER BY PKEMP)")).toString(),
            QStringLiteral("1S,2N"));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT LIST(X) FROM (SELECT NUMSUB || ENVIOU_TCE AS X FROM DESSUB ORDER BY NUMSUB)")).toString(),
            QStringLiteral("1N,2S"));
}

// With both flags false, only the lock date is written and no DESPES row is set to N.
TEST_F(Verificacoes, TravaSemEmpenhosSoGravaAData) {
  monta();
  TRAVA_DIARIO(*con, kDtRef, false, false, QStringLiteral("1"), false);
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(),
            QDate(2017, 3, 31));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'N'")).toInt(), 0);
  // An empty entity box locks nothing; daily mode neither.
  con->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL"));
  TRAVA_DIARIO(*con, kDtRef, false, false, QString(), false);
  TRAVA_DIARIO(*con, kDtRef, false, false, QStringLiteral("1"), true);
  EXPECT_TRUE(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
}

// Two sends of the same month at once: the second send's lock waits for the first one's
// transaction, is refused with an update conflict when it commits, and writes its marks again.
TEST_F(Verificacoes, TravaQueEsperouOutraRemessaGravaDepoisDela) {
  monta();
  // The second connection updates the same TABEMPRESA row and keeps its transaction open, so the
  // lock's own update has to wait for it.
  std::unique_ptr<fb::Connection> outra = db->connect();
  outra->startTransaction();
  outra->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '28.02.2017' WHERE EMPRESA = 1"));

  std::exception_ptr falha;
  // The lock runs on its own thread because it blocks on that row; any exception is kept in falha
  // and checked after join.
  std::thread trava([&] {
    try {
      TRAVA_DIARIO(*con, kDtRef, false, false, QStringLiteral("1"), false);
    } catch (...) {
      falha = std::current_exception();
    }
  });
  // The other send commits only once the lock is waiting for it.
  std::unique_ptr<fb::Connection> monitor = db->connect();
  bool esperando = false;
  // Polls at most 1500 times, 20 ms apart, for a running statement (state 1) that starts with the
  // lock's update; each poll needs its own transaction because Firebird's monitoring tables are a
  // snapshot taken once per transaction.
  for (int i = 0; i < 1500 && !esperando; ++i) {
    monitor->startTransaction();
    esperando = monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$STATE = 1 "
                                               "AND S.MON$SQL_TEXT STARTING WITH 'UPDATE TABEMPRESA SET TRAVA='"))
                    .toInt() > 0;
    monitor->commit();
    if (!esperando) QThread::msleep(20);
  }
  // Committing now turns the waiting update into an update conflict, which the lock must get past
  // by writing again.
  outra->commit();
  trava.join();
  // Checked only after join, so a failed assertion never leaves the thread running.
  ASSERT_TRUE(esperando) << "the lock never waited for the other send";
  EXPECT_FALSE(falha) << "the lock failed instead of writing its marks again";
  // The lock's date ends up replacing the 28 February that the other send committed.
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2017, 3, 31));
}

// DiaDestravar(n, hoje) steps n days back: from 1 March 2017, 1 gives 28 February because 2017 is
// no leap year, and 2 gives 27 February.
TEST(DiaDestravar, DoisDiasAntesDePrimeiroDeMarco) {
  const QDate hoje(2017, 3, 1);
  EXPECT_EQ(DiaDestravar(0, hoje), hoje);
  EXPECT_EQ(DiaDestravar(1, hoje), QDate(2017, 2, 28));
  EXPECT_EQ(DiaDestravar(2, hoje), QDate(2017, 2, 27));
}

// Unlocking 27 February sets only DESSUB row 2 back to N and touches no DESPES row; unlocking 10
// March then sets DESPES row 1 to N.
TEST_F(Verificacoes, DestravarLimpaOsRegistrosDoDia) {
  monta();
  DestravaRegistros(*con, QDate(2017, 2, 27));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT LIST(X) FROM (SELECT NUMSUB || ENVIOU_TCE AS X FROM DESSUB ORDER BY NUMSUB)")).toString(),
            QStringLiteral("1S,2N"));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE ENVIOU_TCE = 'N'")).toInt(), 0);
  DestravaRegistros(*con, QDate(2017, 3, 10));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT LIST(X) FROM (SELECT PKEMP || ENVIOU_TCE AS X FROM DESPES ORDER BY PKEMP)")).toString(),
            QStringLiteral("1N,2S"));
}

}  // namespace
