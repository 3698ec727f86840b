// The budget-unit mapping window on the offscreen platform, over a throw-away installation.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFSagresUnidade.h"
#include "ui/DataSetModel.h"

namespace {

const QString kUnidades = QStringLiteral("mapeamento_unidades.sql");
// Joins five columns with '|' so a whole saved row is checked in one comparison, for example
// "102|2 Prefeitura Municip|Maria das Dores|98765432100|3 Portaria".
const QString kColunas = QStringLiteral(
    "SELECT CAST(CODAUDESP AS VARCHAR(5)) || '|' || CODTCE || '|' || SAGRES_NOME || '|' || "
    "SAGRES_CPF || '|' || SAGRES_ATO FROM TABUNIDADE WHERE CODLO = ?");
const QString kResponsavel = QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = ?");

// The database refuses one CPF, as it would refuse any row it cannot take.
const QString kCpfRecusado = QStringLiteral(
    "CREATE EXCEPTION E_CPF_RECUSADO 'CPF recusado';\n"
    "SET TERM ^;\n"
    "CREATE TRIGGER TABUNIDADE_CPF FOR TABUNIDADE BEFORE UPDATE AS\n"
    "BEGIN\n"
    "  IF (NEW.SAGRES_CPF = '00000000000') THEN EXCEPTION E_CPF_RECUSADO;\n"
    "END^\n"
    "SET TERM ;^\n");

}  // namespace

class TestTFSagresUnidade : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFSagresUnidade> w;

  // The extra SQL runs after the fixture, for instance to add a trigger or delete rows before the
  // window reads them.
  void abre(const QString& extra = {}) {
    amb = std::make_unique<AmbienteMapeamento>(kUnidades, extra);
    w = std::make_unique<TFSagresUnidade>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  int linha(const char* codlo) const { return linhaCom(w->modelo, 0, QLatin1String(codlo)); }
  // Makes the cell current, then clicks and double-clicks at its center the way a user would. The
  // double click switches the window into edit mode.
  void duploClique(const char* codlo) {
    const QModelIndex i = w->modelo->index(linha(codlo), 1);
    w->grid->setCurrentIndex(i);
    const QPoint p = w->grid->visualRect(i).center();
    QTest::mouseClick(w->grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(w->grid->viewport(), Qt::LeftButton, {}, p);
  }
  // Navigation mode: OK and BitCancelar are disabled, btncancelar (a different button) is enabled,
  // and the detail fields are locked.
  bool modoNavegacao() const {
    return !w->emEdicao() && !w->BitOk->isEnabled() && !w->BitCancelar->isEnabled() &&
           w->btncancelar->isEnabled() && !w->edCodAudesp->isEnabled() && !w->cboTipo->isEnabled();
  }
  // Edit mode is the reverse: OK and BitCancelar are enabled, btncancelar is disabled, and the
  // detail fields accept input.
  bool modoEdicao() const {
    return w->emEdicao() && w->BitOk->isEnabled() && w->BitCancelar->isEnabled() &&
           !w->btncancelar->isEnabled() && w->edCodAudesp->isEnabled() && w->cboAto->isEnabled();
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void listaAsUnidadesUsadasEmModoNavegacao() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)"));
    // Only the units in use are listed, so the fixture yields two rows.
    QCOMPARE(w->modelo->rowCount(), 2);
    QVERIFY(linha("0200101") >= 0);
    QVERIFY(linha("0200102") >= 0);  // only the former unit of a commitment still payable
    QVERIFY(modoNavegacao());
    QCOMPARE(w->modelo->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Nome do Secretario"));
    QCOMPARE(w->modelo->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    QVERIFY(amb->msg.mensagens.isEmpty());

    // The detail controls follow the current row.
    w->grid->setCurrentIndex(w->modelo->index(linha("0200101"), 0));
    QCOMPARE(w->lblCodlo->text(), QStringLiteral("0200101"));
    QCOMPARE(w->lblNome->text(), QStringLiteral("Gabinete do Prefeito"));
    QCOMPARE(w->edNome->text(), QStringLiteral("José da Silva"));
    QCOMPARE(w->cboAto->currentText(), QStringLiteral("2 Decreto"));

    // The Educação unit has no head, CPF nor act: those cells stand out, the others do not.
    const int educacao = linha("0200102");
    // A normal background alternates with the row index, so the expected colour is worked out from
    // the Educação row's position.
    const QColor linhaNormal = educacao % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247);
    QCOMPARE(fundo(w->modelo, educacao, 1), linhaNormal);
    for (int coluna : {3, 4, 5}) QCOMPARE(fundo(w->modelo, educacao, coluna), QColor(255, 128, 128));
    QCOMPARE(fundo(w->modelo, linha("0200101"), 3), QColor(255, 182, 108));  // current row
  }

  void duploCliqueEditaESalvarGrava() {
    abre();
    duploClique("0200102");
    QVERIFY(modoEdicao());
    QCOMPARE(w->lblCodlo->text(), QStringLiteral("0200102"));
    // keyClicks types after the box's existing text; the saved CODAUDESP of 102 shows this unit's
    // box started empty.
    QTest::keyClicks(w->edCodAudesp, QStringLiteral("102"));
    w->cboTipo->setCurrentIndex(1);
    QTest::keyClicks(w->edNome, QStringLiteral("Maria das Dores"));
    QTest::keyClicks(w->edCpf, QStringLiteral("98765432100"));
    w->cboAto->setCurrentIndex(2);
    // reject() is the slot Esc reaches. In edit mode it leaves the window open.
    w->reject();  // Esc does nothing in edit mode
    QVERIFY(w->isVisible());

    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(amb->valor(kColunas, {QStringLiteral("0200102")}).toString(),
             QStringLiteral("102|2 Prefeitura Municip|Maria das Dores|98765432100|3 Portaria"));
    QCOMPARE(celula(w->modelo, linha("0200102"), 6), QStringLiteral("2 Prefeitura Municip"));
    QVERIFY(amb->msg.mensagens.isEmpty());

    // Back in navigation mode, Esc closes the window.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
  }

  void linhaRecusadaDesfazTudoMostraOErroEFicaEmEdicao() {
    // Adds a trigger that refuses SAGRES_CPF '00000000000' on update.
    abre(kCpfRecusado);
    duploClique("0200101");
    w->edNome->clear();
    QTest::keyClicks(w->edNome, QStringLiteral("Joao Batista"));
    duploClique("0200102");  // moving on posts the first row
    QTest::keyClicks(w->edCpf, QStringLiteral("00000000000"));
    // Both pending rows are written together, so the refused second row also undoes the first.
    w->BitOk->click();

    QVERIFY(modoEdicao());
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->msg.mensagens.first().texto.contains(QStringLiteral("CPF recusado")));
    QCOMPARE(amb->valor(kResponsavel, {QStringLiteral("0200101")}).toString(), QStringLiteral("José da Silva"));
    QVERIFY(amb->valor(QStringLiteral("SELECT SAGRES_CPF FROM TABUNIDADE WHERE CODLO = ?"),
                       {QStringLiteral("0200102")}).isNull());
    QCOMPARE(w->QrUnidade.changeCount(), 2);  // nothing lost: correct it and save again

    w->edCpf->clear();
    // With the CPF corrected, the second save writes both pending rows, including the first row's
    // new name.
    QTest::keyClicks(w->edCpf, QStringLiteral("11122233344"));
    w->BitOk->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(amb->valor(kResponsavel, {QStringLiteral("0200101")}).toString(), QStringLiteral("Joao Batista"));
  }

  void cancelarDescartaAsMudancas() {
    abre();
    duploClique("0200101");
    w->edNome->clear();
    QTest::keyClicks(w->edNome, QStringLiteral("Outro Nome"));
    // Cancel drops the pending change and refills the boxes from the stored row.
    w->BitCancelar->click();
    QVERIFY(modoNavegacao());
    QCOMPARE(w->QrUnidade.changeCount(), 0);
    QCOMPARE(w->edNome->text(), QStringLiteral("José da Silva"));
    QCOMPARE(amb->valor(kResponsavel, {QStringLiteral("0200101")}).toString(), QStringLiteral("José da Silva"));
  }

  void semUnidadeUsadaAvisaEFicaVazia() {
    // Deleting DESPES and DESDIS leaves no unit in use, so the window warns once and stays empty.
    abre(QStringLiteral("DELETE FROM DESPES; DELETE FROM DESDIS;"));
    QCOMPARE(amb->textos(),
             QStringList{QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!")});
    QCOMPARE(amb->msg.mensagens.first().titulo, QStringLiteral("Atenção"));
    QCOMPARE(w->modelo->rowCount(), 0);
    // A double click on the empty grid does not enter edit mode.
    QTest::mouseDClick(w->grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(modoNavegacao());
    QVERIFY(w->isVisible());
  }
};

QTEST_MAIN(TestTFSagresUnidade)
#include "tst_TFSagresUnidade.moc"
