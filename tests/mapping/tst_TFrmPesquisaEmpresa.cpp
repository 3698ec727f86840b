// The entity picker on the offscreen platform, over a throw-away installation.
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFrmPesquisaEmpresa.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"

// Each slot builds its own installation in init. The window lives on the slot's stack, so it is
// gone before cleanup resets amb.
class TestTFrmPesquisaEmpresa : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteMapeamento>(QStringLiteral("mapeamento_entidades.sql")); }
  void cleanup() { amb.reset(); }

  // The list is ordered by name. The SAGRES column is centred and read-only, rows alternate two
  // background colours, and Enter picks the current row.
  void listaPorNomeEOkDevolveAEscolhida() {
    TFrmPesquisaEmpresa w(amb->dm);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    QCOMPARE(w.modelo->rowCount(), 5);
    QCOMPARE(celula(w.modelo, 0, 1), QStringLiteral("CONSÓRCIO PAU D'ARCO"));
    QCOMPARE(celula(w.modelo, 4, 1), QStringLiteral("PREFEITURA MUNICIPAL"));
    QCOMPARE(w.modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SAGRES"));
    QCOMPARE(w.modelo->data(w.modelo->index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    QVERIFY(!(w.modelo->flags(w.modelo->index(0, 2)) & Qt::ItemIsEditable));
    QCOMPARE(fundo(w.modelo, 0, 0), QColor(247, 222, 156));
    QCOMPARE(fundo(w.modelo, 1, 0), QColor(247, 247, 239));

    // The câmara's row is found by its code in column 0, because the sorted order decides where it
    // sits.
    const int camara = linhaCom(w.modelo, 0, QStringLiteral("2"));
    w.grid->setCurrentIndex(w.modelo->index(camara, 1));
    QTest::keyClick(w.grid, Qt::Key_Return);  // "&Ok" is the default button
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const auto e = w.Escolhida();
    QVERIFY(e.has_value());
    QCOMPARE(e->EMPRESA, 2);
    QCOMPARE(e->NOME, QStringLiteral("CÂMARA MUNICIPAL"));
    QCOMPARE(e->CODAUDESP, std::optional<int>(201002));
  }

  void voltarNaoDevolveNada() {
    TFrmPesquisaEmpresa w(amb->dm);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.Escolhida().has_value());
  }

  // The static Pesquisa returns the row chosen by double click inside the modal.
  void pesquisaModalComDuploClique() {
    testsupport::QuandoAbrirModal([](QWidget* modal) {
      auto* janela = qobject_cast<TFrmPesquisaEmpresa*>(modal);
      if (!janela) {  // another window: close it, no result
        modal->close();
        return;
      }
      // The row is found by code "3" in column 0, and its column 1 cell is the one clicked.
      const QModelIndex fundo = janela->modelo->index(linhaCom(janela->modelo, 0, QStringLiteral("3")), 1);
      const QPoint p = janela->grid->visualRect(fundo).center();
      QTest::mouseClick(janela->grid->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(janela->grid->viewport(), Qt::LeftButton, {}, p);
      if (janela->isVisible()) janela->reject();  // the double click did not choose: no result
    });
    const auto e = TFrmPesquisaEmpresa::Pesquisa(amb->dm, nullptr);
    QVERIFY(e.has_value());
    QCOMPARE(e->EMPRESA, 3);
    // Entity 3 has no CODAUDESP, while its TIPO is still returned.
    QVERIFY(!e->CODAUDESP.has_value());  // not mapped yet: the export window warns
    QCOMPARE(e->TIPO, std::optional<int>(3));
  }
};

QTEST_MAIN(TestTFrmPesquisaEmpresa)
#include "tst_TFrmPesquisaEmpresa.moc"
