// The entity search window on the offscreen platform, over a throw-away installation.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/PesquisaEntidades.h"
#include "mapping/ui/TFrmPesqUnidadeOrc.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"

// Each slot gets a new installation from mapeamento_entidades.sql through init, with five
// entities, and a new window. cleanup destroys the window before the installation.
class TestTFrmPesqUnidadeOrc : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFrmPesqUnidadeOrc> w;

  // opcao is the button id in rgOpcoes: 0 searches by code, 1 by the beginning of the name
  // (labelled "2-"), 2 by words. Enter in the box runs the search.
  void pesquisa(int opcao, const QString& texto) {
    w->rgOpcoes->button(opcao)->click();
    w->edPesquisa->setText(texto);
    QTest::keyClick(w->edPesquisa, Qt::Key_Return);
  }
  // Column 1 of every row, in the model's current order.
  QStringList nomes() const {
    QStringList n;
    for (int i = 0; i < w->modelo->rowCount(); ++i) n << celula(w->modelo, i, 1);
    return n;
  }

 private slots:
  // Waiting for exposure is enough here, since no slot checks keyboard focus.
  void init() {
    amb = std::make_unique<AmbienteMapeamento>(QStringLiteral("mapeamento_entidades.sql"));
    w = std::make_unique<TFrmPesqUnidadeOrc>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() {
    w.reset();
    amb.reset();
  }

  // The window opens empty, with id 1 checked, whose label is numbered 2. The counter reads "
  // Registro 0 de 0".
  void abreVaziaComecaComEscolhido() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Pesquisa Entidade Contábil"));
    QCOMPARE(w->rgOpcoes->checkedId(), 1);
    QCOMPARE(w->rgOpcoes->button(1)->text(), QStringLiteral("&2- Começa com"));
    QCOMPARE(w->modelo->rowCount(), 0);
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 0 de 0"));
    QCOMPARE(w->modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENTIDADE"));
    QCOMPARE(w->modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("DESCRIÇÃO DA ENTIDADE"));
  }

  // "fundo" matches two names whatever the case. Words split by ';' must all match. An apostrophe
  // is matched as plain text. The code " 12 " is trimmed and finds entity 12.
  void pesquisaPorCodigoComecoEPalavras() {
    pesquisa(1, QStringLiteral("fundo"));
    QCOMPARE(w->modelo->rowCount(), 2);
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 1 de 2"));

    pesquisa(2, QStringLiteral("municipal;saúde"));
    QCOMPARE(nomes(), QStringList{QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")});

    pesquisa(2, QStringLiteral("pau d'arco"));
    QCOMPARE(nomes(), QStringList{QStringLiteral("CONSÓRCIO PAU D'ARCO")});
    QCOMPARE(celula(w->modelo, 0, 0), QStringLiteral("4"));

    w->edPesquisa->setInputMask(QStringLiteral("9999"));
    // Picking an option drops the mask, so " 12 " below is taken with its spaces and then trimmed
    // by the search.
    w->rgOpcoes->button(0)->click();  // choosing an option clears the box's mask
    QVERIFY(w->edPesquisa->inputMask().isEmpty());
    w->edPesquisa->setText(QStringLiteral(" 12 "));
    w->btnPesquisar->click();
    QCOMPARE(nomes(), QStringList{QStringLiteral("Fundo Municipal de Assistência Social")});
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // A code with letters brings the "Atenção" warning and runs no query. The grid is emptied even
  // though the previous search had rows.
  void codigoComLetrasAvisaSemConsultar() {
    pesquisa(1, QStringLiteral("fundo"));
    pesquisa(0, QStringLiteral("1a"));
    QCOMPARE(amb->textos(), QStringList{kCodigoNaoNumerico});
    QCOMPARE(amb->msg.mensagens.first().titulo, QStringLiteral("Atenção"));
    QVERIFY(!w->Query1.isActive());
    QCOMPARE(w->modelo->rowCount(), 0);
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 0 de 0"));
  }

  // Next and previous move the counter one row at a time. Sorting by the title puts the cursor
  // back on record 1.
  void navegaEOrdenaPeloTitulo() {
    pesquisa(1, QString());  // an empty box lists every entity
    QCOMPARE(w->modelo->rowCount(), 5);
    w->btnUltimo->click();
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 5 de 5"));
    w->btnAnterior->click();
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 4 de 5"));
    w->btnPrimeiro->click();
    w->btnProximo->click();
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 2 de 5"));

    QHeaderView* titulos = w->grid->horizontalHeader();
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
    QCOMPARE(nomes().first(), QStringLiteral("CONSÓRCIO PAU D'ARCO"));
    QCOMPARE(w->lblRegistro->text(), QStringLiteral(" Registro 1 de 5"));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2));
    QCOMPARE(nomes().first(), QStringLiteral("PREFEITURA MUNICIPAL"));
  }

  // Enter in the grid accepts the dialog, and Escolhida gives the chosen row's code and name.
  void enterNaGradeDevolveAEscolhida() {
    pesquisa(1, QStringLiteral("câmara"));
    QCOMPARE(w->modelo->rowCount(), 1);
    QTest::keyClick(w->grid, Qt::Key_Return);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    const auto e = w->Escolhida();
    QVERIFY(e.has_value());
    QCOMPARE(e->CODLO, 2);
    QCOMPARE(e->NOME, QStringLiteral("CÂMARA MUNICIPAL"));
  }

  void voltarNaoDevolveNada() {
    pesquisa(1, QStringLiteral("fundo"));
    w->btnVoltar->click();
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(!w->Escolhida().has_value());
  }

  // The static Pesquisa runs the window as a modal and returns the choice. The member window is
  // reset first, so only the modal one exists.
  void pesquisaModalDevolveOEscolhido() {
    w.reset();
    testsupport::QuandoAbrirModal([](QWidget* modal) {
      auto* janela = qobject_cast<TFrmPesqUnidadeOrc*>(modal);
      if (!janela) {  // another window: close it, no result
        modal->close();
        return;
      }
      // A code search for 4 gives a single row. The single click selects it before the double
      // click chooses it.
      janela->rgOpcoes->button(0)->click();
      janela->edPesquisa->setText(QStringLiteral("4"));
      janela->btnPesquisar->click();
      const QPoint p = janela->grid->visualRect(janela->modelo->index(0, 1)).center();
      QTest::mouseClick(janela->grid->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(janela->grid->viewport(), Qt::LeftButton, {}, p);
      if (janela->isVisible()) janela->reject();  // the double click did not choose: no result
    });
    const auto e = TFrmPesqUnidadeOrc::Pesquisa(amb->dm, amb->msg, nullptr);
    QVERIFY(e.has_value());
    QCOMPARE(e->CODLO, 4);
  }
};

QTEST_MAIN(TestTFrmPesqUnidadeOrc)
#include "tst_TFrmPesqUnidadeOrc.moc"
