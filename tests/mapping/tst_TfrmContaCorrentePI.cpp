// The bank-account adjustment screen on the offscreen platform, over a throw-away installation.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TfrmContaCorrentePI.h"
#include "ui/DataSetModel.h"

// Tests the bank-account screen that sets DT_INSERIR on DESCON rows, either one cell at a time or
// on all listed accounts at once, and saves the changes together. abre builds an environment from
// municipio_minimo.sql plus cadastros_acertos.sql and optional extra SQL and shows the screen from
// amb's dm and msg. Dates typed or applied stay pending in cdsConta until btnSalvar; datasNoBanco
// reads every account's stored date as one string, so a single compare checks all of them. Tests
// cover the entity filter, an invalid date, a refused save and leaving with Escape.
class TestTfrmContaCorrentePI : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TfrmContaCorrentePI> w;

  void abre(const QString& extra = {}) {
    amb = std::make_unique<AmbienteMapeamento>(
        QStringLiteral("municipio_minimo.sql"),
        testsupport::readFixture(QStringLiteral("cadastros_acertos.sql")) + extra);
    w = std::make_unique<TfrmContaCorrentePI>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  QString datasNoBanco() const {
    // Gives, e.g., "1001=2017-01-01,1002=-,2001=2017-01-01": accounts in CONTA order, "-" for a
    // null date.
    return amb->valor(QStringLiteral("SELECT LIST(CONTA || '=' || COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), '-'), ',') "
                                     "FROM (SELECT CONTA, DT_INSERIR FROM DESCON ORDER BY CONTA)"))
        .toString();
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void listaTodasAsContasComAsColunas() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    QCOMPARE(w->cboEntidade->count(), 4);
    // The first entry is the consolidated entity, and it is selected on open.
    QCOMPARE(w->cboEntidade->currentText(), QStringLiteral("00 - CONSOLIDADO"));
    QCOMPARE(w->cboEntidade->itemText(1), QStringLiteral("01 - PREFEITURA MUNICIPAL"));
    QCOMPARE(w->modelo->rowCount(), 3);
    const QStringList titulos{QStringLiteral("DATA"), QStringLiteral("CONTA"), QStringLiteral("BC"),
                              QStringLiteral("AG"), QStringLiteral("TITULO"), QStringLiteral("PLANO"),
                              QStringLiteral("EP"), QStringLiteral("ENTIDADE")};
    for (int i = 0; i < titulos.size(); ++i)
      QCOMPARE(w->modelo->headerData(i, Qt::Horizontal).toString(), titulos[i]);
    // Only the date is editable; an account without a date stands out.
    QVERIFY(w->modelo->flags(w->modelo->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(w->modelo->flags(w->modelo->index(0, 1)) & Qt::ItemIsEditable));
    const int semData = linhaCom(w->modelo, 1, QStringLiteral("1002"));
    // Only the date cell of an account with no date turns red; the other cells keep the stripe set
    // by the row's parity.
    QCOMPARE(fundo(w->modelo, semData, 0), QColor(255, 128, 128));
    QCOMPARE(fundo(w->modelo, semData, 1), semData % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247));
  }

  void alterarTodasDepoisDeAplicarSoMudaAEntidade() {
    abre();
    w->cboEntidade->setCurrentIndex(1);
    w->btnAplicar->click();
    // Applying entity 01 leaves its two accounts, 1001 and 1002.
    QCOMPARE(w->modelo->rowCount(), 2);
    w->btnAlterarTodas->click();
    // An empty date box is refused.
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Data Inválida!")});
    amb->msg.mensagens.clear();
    // Typed as digits; the grid then shows 01/04/2017.
    QTest::keyClicks(w->edData, QStringLiteral("01042017"));
    w->btnAlterarTodas->click();
    QCOMPARE(celula(w->modelo, 0, 0), QStringLiteral("01/04/2017"));
    QCOMPARE(datasNoBanco(), QStringLiteral("1001=2017-01-01,1002=-,2001=2017-01-01"));  // nothing saved yet
    w->btnSalvar->click();
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("Atenção"));
    // Account 2001 belongs to another entity and keeps its date; the null date of 1002 is filled
    // too.
    QCOMPARE(datasNoBanco(), QStringLiteral("1001=2017-04-01,1002=2017-04-01,2001=2017-01-01"));
  }

  void dataDigitadaNaGradeEGravada() {
    abre();
    const int linha = linhaCom(w->modelo, 1, QStringLiteral("2001"));
    // setData accepts the date as dd/MM/yyyy text.
    QVERIFY(w->modelo->setData(w->modelo->index(linha, 0), QStringLiteral("01/06/2017")));
    w->btnSalvar->click();
    QCOMPARE(datasNoBanco(), QStringLiteral("1001=2017-01-01,1002=-,2001=2017-06-01"));
  }

  void gravacaoRecusadaAvisaDesfazEMantem() {
    abre(QStringLiteral("CREATE EXCEPTION E_CONTA_FECHADA 'conta encerrada';\n"
                        "SET TERM ^;\n"
                        "CREATE TRIGGER DESCON_FECHADA FOR DESCON BEFORE UPDATE AS\n"
                        "BEGIN\n"
                        "  IF (OLD.CONTA = '1002') THEN EXCEPTION E_CONTA_FECHADA;\n"
                        "END^\n"
                        "SET TERM ;^\n"));
    QTest::keyClicks(w->edData, QStringLiteral("01052017"));
    w->btnAlterarTodas->click();
    // Account 1002 makes the trigger fail, and the updates of 1001 and 2001 are undone with it.
    w->btnSalvar->click();
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->msg.mensagens[0].texto.contains(QStringLiteral("conta encerrada")));
    QVERIFY(!amb->textos().contains(QStringLiteral("Informações Salvas Com Sucesso!")));
    QCOMPARE(datasNoBanco(), QStringLiteral("1001=2017-01-01,1002=-,2001=2017-01-01"));
    QCOMPARE(w->cdsConta.changeCount(), 3);  // every date still in the grid
    QVERIFY(!amb->dm.Conexao.inTransaction());
  }

  void voltarDescarta() {
    abre();
    QTest::keyClicks(w->edData, QStringLiteral("01052017"));
    w->btnAlterarTodas->click();
    // Escape hides the screen and closes cdsConta, and no date is written.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->cdsConta.isActive());
    QCOMPARE(datasNoBanco(), QStringLiteral("1001=2017-01-01,1002=-,2001=2017-01-01"));
  }
};

QTEST_MAIN(TestTfrmContaCorrentePI)
#include "tst_TfrmContaCorrentePI.moc"
