// The payroll-grouping screen on the offscreen platform, over a throw-away installation.
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFrmTipoFolha.h"
#include "ui/DataSetModel.h"

// Exercises the payroll-grouping screen, moving between its browse mode and its edit mode and
// checking the ZARID_TIPOFOLHA table after each Ok. abre builds an environment from
// municipio_minimo.sql plus the cadastros_acertos.sql fixture, shows the screen and waits for it
// to be active, because several tests assert which field has focus. modoNavegacao and modoEdicao
// sum up which buttons and fields must be enabled in each mode, and digita types into a field as a
// user would. Tests cover empty fields, a duplicate key, insertion with a typed date and editing a
// row reached by double-click.
class TestTFrmTipoFolha : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFrmTipoFolha> w;

  void abre() {
    amb = std::make_unique<AmbienteMapeamento>(QStringLiteral("municipio_minimo.sql"),
                                               testsupport::readFixture(QStringLiteral("cadastros_acertos.sql")));
    w = std::make_unique<TFrmTipoFolha>(amb->dm, amb->msg);
    w->show();
    // Focus checks need the window active, not just exposed.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  bool modoNavegacao() const {
    return !w->emEdicao() && !w->BitOk->isEnabled() && !w->BitCancelar->isEnabled() &&
           w->BitInsirir->isEnabled() && w->BitAlterar->isEnabled() && w->BitExcluir->isEnabled() &&
           w->BitSair->isEnabled() && !w->edCodigo->isEnabled() && !w->edData->isEnabled();
  }
  // Edit mode puts no condition on BitAlterar, BitExcluir or edData.
  bool modoEdicao() const {
    return w->emEdicao() && w->BitOk->isEnabled() && w->BitCancelar->isEnabled() &&
           !w->BitInsirir->isEnabled() && !w->BitSair->isEnabled() && w->edCodigo->isEnabled() &&
           w->edDescricao->isEnabled();
  }
  void digita(QLineEdit* ed, const QString& texto) {
    ed->setFocus();
    // Selecting first makes the typed text replace what the field held instead of adding to it.
    ed->selectAll();
    QTest::keyClicks(ed, texto);
  }
  QString descricao(const char* codigo) const {
    return amb->valor(QStringLiteral("SELECT DESCRICAO FROM ZARID_TIPOFOLHA WHERE CODIGO = ?"),
                      {QLatin1String(codigo)}).toString();
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void abreEmModoNavegacao() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro do Código do Agrupamento da Folha"));
    QVERIFY(modoNavegacao());
    // The fixture holds two groupings, "01" and "02".
    QCOMPARE(w->modelo->rowCount(), 2);
    QCOMPARE(w->modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" CÓDIGO"));
    QCOMPARE(w->modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" DESCRIÇÃO"));
    QCOMPARE(w->modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" DATA"));
    // Dates show as dd/MM/yyyy.
    QCOMPARE(celula(w->modelo, linhaCom(w->modelo, 0, QStringLiteral("01")), 2), QStringLiteral("02/01/2017"));
    // Odd and even records in their colours.
    QCOMPARE(fundo(w->modelo, 1, 0), QColor(249, 249, 247));
    w->BitExcluir->click();  // no record loaded: nothing
    QCOMPARE(amb->valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_TIPOFOLHA")).toInt(), 2);
  }

  void campoVazioMantemEdicao() {
    abre();
    w->BitInsirir->click();
    QVERIFY(modoEdicao());
    w->BitOk->click();
    // Ok with no code gives an information message and stays in edit mode with focus sent back to
    // the code.
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("O Campo Código não pode Ficar Vázio!")});
    QCOMPARE(amb->msg.mensagens[0].icone, IconeMensagem::Informacao);
    QVERIFY(modoEdicao());
    QVERIFY(w->edCodigo->hasFocus());

    amb->msg.mensagens.clear();
    digita(w->edCodigo, QStringLiteral("05"));
    // A description of only spaces counts as empty.
    digita(w->edDescricao, QStringLiteral("   "));
    w->BitOk->click();
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("O Campo Descrição não pode Ficar Vázio!")});
    QVERIFY(modoEdicao());
    QVERIFY(w->edDescricao->hasFocus());
    QCOMPARE(amb->valor(QStringLiteral("SELECT COUNT(*) FROM ZARID_TIPOFOLHA")).toInt(), 2);

    amb->msg.mensagens.clear();
    digita(w->edDescricao, QStringLiteral("FOLHA DE FÉRIAS"));
    // The date is typed as bare digits, 15 March 2017, and is stored as that date.
    digita(w->edData, QStringLiteral("15032017"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QVERIFY(amb->msg.mensagens.isEmpty());
    QCOMPARE(descricao("05"), QStringLiteral("FOLHA DE FÉRIAS"));
    QCOMPARE(amb->valor(QStringLiteral("SELECT DATACAD FROM ZARID_TIPOFOLHA WHERE CODIGO = '05'")).toDate(),
             QDate(2017, 3, 15));
    // The grid reloads and shows the new row.
    QCOMPARE(w->modelo->rowCount(), 3);
  }

  void codigoRepetidoMostraTraduzidoENadaSePerde() {
    abre();
    w->BitInsirir->click();
    digita(w->edCodigo, QStringLiteral("02"));
    digita(w->edDescricao, QStringLiteral("OUTRA"));
    w->BitOk->click();
    // A duplicate key gives two messages: the database error, titled Erro, then the translated
    // text.
    QCOMPARE(amb->msg.mensagens.size(), 2);
    QVERIFY(amb->msg.mensagens[0].texto.contains(QStringLiteral("PK_ZARID_TIPOFOLHA")));
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("Erro"));
    QCOMPARE(amb->msg.mensagens[1].texto, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    QVERIFY(modoEdicao());
    // The typed values stay in the fields after the failure.
    QCOMPARE(w->edDescricao->text(), QStringLiteral("OUTRA"));
    QCOMPARE(descricao("02"), QStringLiteral("FOLHA SUPLEMENTAR"));

    amb->msg.mensagens.clear();
    // Changing only the code and pressing Ok again inserts the row with the kept description.
    digita(w->edCodigo, QStringLiteral("03"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(descricao("03"), QStringLiteral("OUTRA"));
    QCOMPARE(descricao("02"), QStringLiteral("FOLHA SUPLEMENTAR"));
  }

  void alterarPeloDuploClique() {
    abre();
    const int linha = linhaCom(w->modelo, 0, QStringLiteral("02"));
    const QModelIndex i = w->modelo->index(linha, 1);
    // The double-click only loads the row into the fields; Alterar is still needed to edit it.
    duploCliqueNaCelula(w->grid, i);
    QCOMPARE(w->edDescricao->text(), QStringLiteral("FOLHA SUPLEMENTAR"));
    w->BitAlterar->click();
    QVERIFY(modoEdicao());
    QVERIFY(w->edCodigo->hasFocus());
    QTest::keyClick(w->edCodigo, Qt::Key_Down);  // Down arrow goes to the next field
    QVERIFY(w->edDescricao->hasFocus());
    QTest::keyClick(w->edDescricao, Qt::Key_Up);
    QVERIFY(w->edCodigo->hasFocus());
    digita(w->edDescricao, QStringLiteral("FOLHA COMPLEMENTAR"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(descricao("02"), QStringLiteral("FOLHA COMPLEMENTAR"));
    // The grid row is refreshed too, not only the table.
    QCOMPARE(celula(w->modelo, linhaCom(w->modelo, 0, QStringLiteral("02")), 1), QStringLiteral("FOLHA COMPLEMENTAR"));
  }
};

QTEST_MAIN(TestTFrmTipoFolha)
#include "tst_TFrmTipoFolha.moc"
