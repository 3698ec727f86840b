// The checks window and the record unlock window, on the offscreen platform.
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "export/ui/TDestravarRegistros.h"
#include "export/ui/TFrmVerifica.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

using namespace testsupport;

// Each slot builds its own database through banco, with its fault planted, and opens the window
// under test on a fresh connection.
class JanelasVerificacao : public QObject {
  Q_OBJECT

 private:
  // The fault SQL runs after both fixtures, so it edits rows they insert.
  std::unique_ptr<TestDatabase> banco(const QString& falha = {}) {
    return std::make_unique<TestDatabase>(
        QStringList{QStringLiteral("kepo.sql")},
        readFixture(QStringLiteral("municipio_minimo.sql")) +
            readFixture(QStringLiteral("verificacao_marco.sql")) + falha);
  }

 private slots:
  void memoMostraOsProblemas() {
    auto db = banco(QStringLiteral("UPDATE DESPES SET VINCODIGO = '002' WHERE PKEMP = 1;"));
    auto con = db->connect();
    MensagensGravadas msg;
    TFrmVerifica janela(*con, msg);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Verificações"));
    // True means the checks found a problem; the \r breaks inside one memo entry become separate
    // lines of Memo1.
    QVERIFY(janela.verificacao_inicial(QStringLiteral("03"), QStringLiteral("'31.03.2017'"),
                                       QStringLiteral("1"), false));
    const QStringList linhas = janela.Memo1->toPlainText().split(u'\n');
    QVERIFY(linhas.value(0).startsWith(QStringLiteral("V004:")));
    // The payment entry spans three lines of the memo.
    QCOMPARE(linhas.value(1), QStringLiteral("OP: 1 -- Empenho: 101/2017 -- Ficha: 1 -- Entidade: 1"));
    QCOMPARE(linhas.value(2), QStringLiteral(" -- Fonte Empenho: 01.002"));
    QCOMPARE(linhas.value(3), QStringLiteral(" -- Fonte Pagadora: 01.001"));
    QVERIFY(janela.Memo1->isReadOnly());
    janela.show();
    // Fechar hides the window instead of leaving it shown.
    QTest::mouseClick(janela.btnFechar, Qt::LeftButton);
    QVERIFY(!janela.isVisible());
  }

  void mesConsistenteDeixaOMemoVazio() {
    auto db = banco();
    auto con = db->connect();
    MensagensGravadas msg;
    TFrmVerifica janela(*con, msg);
    QVERIFY(!janela.verificacao_inicial(QStringLiteral("03"), QStringLiteral("'31.03.2017'"),
                                        QStringLiteral("1"), false));
    QVERIFY(janela.Memo1->toPlainText().isEmpty());
  }

  void destravarDoisDiasAntes() {
    auto db = banco();
    auto con = db->connect();
    MensagensGravadas msg;
    TDestravarRegistros janela(*con, msg);
    // hoje is fixed to 1 March 2017, so the option for two days back aims at 27 February.
    janela.hoje = [] { return QDate(2017, 3, 1); };
    // The first option, id 0, is the one checked when the window opens.
    QCOMPARE(janela.rgDias->checkedId(), 0);
    QCOMPARE(janela.rgDias->button(2)->text(), QStringLiteral("2 dias anteriores"));
    janela.show();
    janela.rgDias->button(2)->click();
    QTest::mouseClick(janela.btnDestravar, Qt::LeftButton);
    // Only DESSUB row 2 is unlocked, the same result DestravaRegistros gives for 27 February.
    QCOMPARE(con->scalar(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB WHERE NUMSUB = 2")).toString(),
             QStringLiteral("N"));
    QCOMPARE(con->scalar(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB WHERE NUMSUB = 1")).toString(),
             QStringLiteral("S"));
    // A single success box, titled Resultado..., is the whole visible outcome.
    QCOMPARE(msg.mensagens.size(), 1);
    QCOMPARE(msg.mensagens[0].texto, QStringLiteral("Arquivos Destravados Com Sucesso!"));
    QCOMPARE(msg.mensagens[0].titulo, QStringLiteral("Resultado..."));
    QVERIFY(janela.isVisible());  // the window stays open
  }
};

QTEST_MAIN(JanelasVerificacao)
#include "tst_JanelasVerificacao.moc"
