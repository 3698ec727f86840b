// The withholding-type lookup list on the offscreen platform.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFListaRetencao.h"
#include "ui/EsperaModal.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

using namespace testsupport;

namespace {

// Converts UTF-8 literals so accented texts such as "Previdência Própria" compare equal to the
// QString the widget returns.
QString u(const char* s) { return QString::fromUtf8(s); }

// kCodigos and kDescricoes are parallel: grid row i must show kCodigos[i] in column 0 and
// kDescricoes[i] in column 1, in this order.
const QStringList kCodigos{u("1"), u("2"), u("3"), u("4"), u("5")};
const QStringList kDescricoes{u("ISS"), u("IRRF"), u("INSS"), u("Previdência Própria"),
                              u("Outras Consignações")};

}  // namespace

class TestTFListaRetencao : public QObject {
  Q_OBJECT

  MensagensGravadas msg;
  // Rebuilt in init and destroyed in cleanup, so every test starts from a freshly built list.
  std::unique_ptr<TFListaRetencao> lista;

  // The isVisible checks below only mean something once the window is exposed, so each test opens
  // through here.
  void abre() {
    lista->show();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
  }
  // The five rows, exactly, as the grid shows them.
  void confereAsCincoLinhas() {
    // Checks both the model and the dataset, so a difference between what the grid shows and what
    // the dataset holds fails here.
    QCOMPARE(lista->modelo->rowCount(), 5);
    QCOMPARE(lista->cdsDados.recordCount(), 5);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(celula(lista->modelo, i, 0), kCodigos[i]);
      QCOMPARE(celula(lista->modelo, i, 1), kDescricoes[i]);
    }
  }

 private slots:
  void init() {
    msg.mensagens.clear();
    // The message log is cleared before the list is built, so messages from an earlier test cannot
    // be counted again.
    lista = std::make_unique<TFListaRetencao>(msg);
    // The test sets the panel title that the F3 lookup of the classification grid gives it, then
    // reads it back unchanged.
    lista->painel->setTitulo(u("Código do Tipo de Retenção"));
  }
  void cleanup() { lista.reset(); }

  void cincoTiposSemPesquisa() {
    abre();
    QCOMPARE(lista->windowTitle(), u("LISTA"));
    QCOMPARE(lista->painel->titulo(), u("Código do Tipo de Retenção"));
    QCOMPARE(lista->lblStatus->text(), u("TIPO DE RETENÇÃO"));
    QCOMPARE(lista->modelo->headerData(0, Qt::Horizontal).toString(), u(" Código"));
    QCOMPARE(lista->modelo->headerData(1, Qt::Horizontal).toString(), u(" Descrição"));
    confereAsCincoLinhas();
    // Opening leaves the dataset on its first record.
    QCOMPARE(lista->cdsDados.currentRow(), 0);
    // Nothing to search: the boxes, their labels and "Pesquisa" are not shown.
    QVERIFY(!lista->edCodigo->isVisible());
    QVERIFY(!lista->edDescricao->isVisible());
    QVERIFY(!lista->btnPesquisa->isVisible());
    // Labels are matched by their text. A visible label with either caption fails, and the failure
    // message names that text.
    for (QLabel* l : lista->findChildren<QLabel*>())
      QVERIFY2(!l->isVisible() || (l->text() != u("Código:") && l->text() != u("Descrição:")),
               qPrintable(l->text()));
    QVERIFY(lista->grid->isVisible());
    // Deletes are refused, and the grid is read-only.
    QVERIFY(!lista->cdsDados.remove());
    QVERIFY(!(lista->modelo->flags(lista->modelo->index(0, 1)) & Qt::ItemIsEditable));
    confereAsCincoLinhas();
    QVERIFY(msg.mensagens.isEmpty());
  }

  void mostradaDeNovoContinuaComCinco() {
    abre();
    // The list is moved to code 3 before closing, so the reopened list must still show all five
    // rows rather than keep that position as a filter.
    lista->cdsDados.locate({u("CODIGO")}, {u("3")});
    lista->BitVoltar->click();
    QVERIFY(!lista->isVisible());
    // "&Voltar" closes the dialog as Rejected.
    QCOMPARE(lista->result(), int(QDialog::Rejected));
    abre();
    confereAsCincoLinhas();
    QCOMPARE(lista->lblStatus->text(), u("TIPO DE RETENÇÃO"));
    // Through MostraModal, as the revenue screens open it.
    lista->hide();
    // The hook closes the modal window as soon as it opens, so MostraModal returns instead of
    // blocking. Closing counts as Rejected.
    QuandoAbrirModal([](QWidget* janela) { janela->close(); });
    QCOMPARE(MostraModal(lista.get()), int(QDialog::Rejected));
    confereAsCincoLinhas();
  }

  void escolhaPorDuploCliqueEnterOuOk_data() {
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("como");  // 0 double click, 1 Enter in the grid, 2 "&OK"
    // Each row gives the grid row to pick and the way to pick it. For example, "double click"
    // picks row 3 and then expects CODIGO to be kCodigos[3], "4".
    QTest::newRow("double click") << 3 << 0;
    QTest::newRow("Enter") << 0 << 1;
    QTest::newRow("OK") << 4 << 2;
  }
  void escolhaPorDuploCliqueEnterOuOk() {
    QFETCH(int, linha);
    QFETCH(int, como);
    abre();
    // Column 1 is the description. The chosen code is still read from CODIGO, so the result
    // depends on the row, not on the column clicked.
    const QModelIndex indice = lista->modelo->index(linha, 1);
    if (como == 0) {
      duploCliqueNaCelula(lista->grid, indice);
    } else {
      lista->grid->setCurrentIndex(indice);
      if (como == 1)
        QTest::keyClick(lista->grid, Qt::Key_Return);
      else
        lista->BitOk->click();
    }
    // All three ways close the list as Accepted and leave the dataset on the chosen record, with
    // no message shown.
    QVERIFY(!lista->isVisible());
    QCOMPARE(lista->result(), int(QDialog::Accepted));
    QVERIFY(lista->temEscolha());
    QCOMPARE(lista->cdsDados.text(u("CODIGO")), kCodigos[linha]);
    QVERIFY(msg.mensagens.isEmpty());
  }

  void ajudaMostraComoAtualizarAsTabelas() {
    abre();
    // Help shows one message and leaves the list open. The text is compared verbatim, including
    // its "\r\r" breaks and spelling, so any change to the message must change this string too.
    lista->BitAjuda->click();
    QCOMPARE(msg.mensagens.size(), 1);
    QCOMPARE(msg.mensagens.first().titulo, u("ATENÇÃO"));
    QCOMPARE(msg.mensagens.first().texto,
             u("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)"
               "\r\rInstale o Aplicativo "));
    QVERIFY(lista->isVisible());
  }
};

QTEST_MAIN(TestTFListaRetencao)
#include "tst_TFListaRetencao.moc"
