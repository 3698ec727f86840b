// The entity mapping window on the offscreen platform, over a throw-away installation.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFSagreEntidade.h"
#include "ui/DataSetModel.h"

namespace {

// Parameters for EMPRESA = 1, used with kCodigo.
const QVariantList kEmpresa1{1};
// Reads the saved code straight from the table, proving that a write reached the database.
const QString kCodigo = QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?");

}  // namespace

class TestTFSagreEntidade : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFSagreEntidade> w;

  // Column 0 holds the EMPRESA number. Rows are found by it so the tests do not depend on grid
  // order.
  int linha(int empresa) const { return linhaCom(w->modelo, 0, QString::number(empresa)); }
  // Column 2 is "Código SAGRES", the editable column.
  QModelIndex codigo(int empresa) const { return w->modelo->index(linha(empresa), 2); }
  // TRAVA and TRAVADIARIO must keep their fixture values after a save. An empty QVariant stands
  // for NULL.
  void confereDatas(int empresa, const QVariant& trava, const QVariant& travaDiario) {
    QCOMPARE(amb->valor(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}), trava);
    QCOMPARE(amb->valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}),
             travaDiario);
  }

 private slots:
  void init() {
    // A new database and window for every test, so edits never carry over.
    amb = std::make_unique<AmbienteMapeamento>(QStringLiteral("mapeamento_entidades.sql"));
    w = std::make_unique<TFSagreEntidade>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void mostraAsEntidadesComSuasCores() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (KEPO - SAGRES)"));
    QCOMPARE(w->modelo->rowCount(), 5);
    QCOMPARE(w->modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Empresa"));
    QCOMPARE(w->modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição da Unidade"));
    QCOMPARE(w->modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código SAGRES"));
    QCOMPARE(celula(w->modelo, linha(2), 2), QStringLiteral("201002"));
    QVERIFY(!(w->modelo->flags(w->modelo->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(w->modelo->flags(codigo(1)) & Qt::ItemIsEditable);
    // Current row, then odd and even record numbers.
    QCOMPARE(w->cdsEntidade.currentRow(), 0);
    QCOMPARE(fundo(w->modelo, 0, 0), QColor(247, 222, 156));
    QCOMPARE(fundo(w->modelo, 1, 1), QColor(247, 247, 239));
    QCOMPARE(fundo(w->modelo, 2, 2), QColor(239, 239, 230));
  }

  void enterNaCelulaGravaEMantemAsDatas() {
    w->grid->setCurrentIndex(codigo(1));
    // Opens the cell editor; the QLineEdit found under the viewport is that editor.
    w->grid->edit(codigo(1));
    auto* editor = w->grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("201001"));
    // Return commits the editor and the row is written. QTRY_COMPARE retries because the write can
    // come after this event.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(amb->valor(kCodigo, kEmpresa1).toInt(), 201001);
    // No pending changes: the row was posted and applied.
    QCOMPARE(w->cdsEntidade.changeCount(), 0);
    confereDatas(1, QDate(2017, 3, 31), QDate(2017, 4, 15));
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  void sairDaLinhaGrava() {
    QVERIFY(w->modelo->setData(codigo(2), QStringLiteral("201777")));
    QCOMPARE(w->cdsEntidade.state(), ClientDataSet::State::Edit);
    w->grid->setCurrentIndex(codigo(3));  // leaving the row posts it
    QTRY_COMPARE(amb->valor(kCodigo, {2}).toInt(), 201777);
    // Company 2's NULL TRAVADIARIO must stay NULL after the write.
    confereDatas(2, QDate(2017, 2, 28), QVariant());
  }

  void okGravaALinhaEmEdicao() {
    QVERIFY(w->modelo->setData(codigo(3), QStringLiteral("201003")));
    // OK writes the row being edited and leaves the window open.
    w->btnOk->click();
    QCOMPARE(amb->valor(kCodigo, {3}).toInt(), 201003);
    confereDatas(3, QVariant(), QVariant());
    QVERIFY(w->isVisible());
  }

  void falhaDaGravacaoAparece() {
    // Another user renames the entity after the window read it.
    amb->outraConexao()->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'FMS' WHERE EMPRESA = 3"));
    QVERIFY(w->modelo->setData(codigo(3), QStringLiteral("201003")));
    w->btnOk->click();
    // Lets queued events run so the error message is delivered before it is counted.
    QTest::qWait(0);
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->msg.mensagens.first().texto.contains(QStringLiteral("Record not found or changed by another user")));
    // The code in the database stays NULL.
    QVERIFY(amb->valor(kCodigo, {3}).isNull());
    QCOMPARE(celula(w->modelo, linha(3), 2), QStringLiteral("201003"));  // still to be saved
  }

  void letrasNoCodigoSaoRecusadas() {
    // "20l002" holds the letter l. setData returns false, shows one message and leaves the cell
    // unchanged.
    QVERIFY(!w->modelo->setData(codigo(2), QStringLiteral("20l002")));
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->msg.mensagens.first().texto.startsWith(QStringLiteral("Data ou Número Inválido.")));
    QCOMPARE(celula(w->modelo, linha(2), 2), QStringLiteral("201002"));
  }

  void ajudaSemOArquivoAvisa() {
    // With no help file, the button shows a message titled "Arquivo de Ajuda" and the window stays
    // open.
    w->btnAjuda->click();  // the installation has no help file
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QCOMPARE(amb->msg.mensagens.first().titulo, QStringLiteral("Arquivo de Ajuda"));
    QVERIFY(w->isVisible());
  }

  void voltarFecha() {
    // Voltar closes the window as Rejected.
    w->btnVoltar->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(TestTFSagreEntidade)
#include "tst_TFSagreEntidade.moc"
