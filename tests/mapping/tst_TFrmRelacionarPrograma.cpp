// The programme-goal mapping window on the offscreen platform, over a throw-away installation.
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFLista.h"
#include "mapping/ui/TFrmRelacionarPrograma.h"
#include "base/TabelasTCE.h"
#include "platform/ClientDataSet.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"
#include "ui/PainelTitulo.h"

namespace {

// Checks the programme-goal mapping window against a goal table file written before the window
// opens. init builds a fresh environment from relacionamento_codigos.sql, writes the
// ObjetivoMilenio table with CriaTabelaTCE into the installation's table folder, and only then
// creates and shows the window from amb's dm and msg; cleanup destroys the window before the
// environment. One test checks the red marking of goals missing from that table, the other picks a
// goal in the F2 list and saves it into TABPROGRAMA.
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

class TestTFrmRelacionarPrograma : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFrmRelacionarPrograma> w;

  // Finds a row by the programme code in column 1, e.g. "0001".
  int linha(const char* programa) const { return linhaCom(w->modelo, 1, u(programa)); }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteMapeamento>(u("relacionamento_codigos.sql"));
    ClientDataSet cds;
    // Written before the window is built, so the window's first checks can match against it.
    CriaTabelaTCE(amb->inst.pastaTabelas(), TabelaTCE::ObjetivoMilenio, cds);  // goals 1 to 9
    w = std::make_unique<TFrmRelacionarPrograma>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void objetivoForaDaTabelaFicaVermelho() {
    QCOMPARE(w->windowTitle(), u("Informe o Objetivo do Milênio"));
    QCOMPARE(w->modelo->rowCount(), 3);
    QCOMPARE(w->modelo->headerData(0, Qt::Horizontal).toString(), u(" OBJ Milênio"));
    // The help button stays hidden on this screen.
    QVERIFY(!w->BitAjuda->isVisible());
    w->grid->setCurrentIndex(w->modelo->index(linha("0001"), 1));
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("Acabar com a Fome e a Miséria"));
    const QColor vermelho(255, 128, 128);
    QCOMPARE(fundo(w->modelo, linha("0002"), 0), vermelho);  // goal 10
    QCOMPARE(fundo(w->modelo, linha("0003"), 0), vermelho);  // no goal
    QVERIFY(fundo(w->modelo, linha("0001"), 0) != vermelho);
    QVERIFY(fundo(w->modelo, linha("0002"), 1) != vermelho);  // only the first column
  }

  void objetivoEscolhidoNaListaEGravado() {
    w->grid->setCurrentIndex(w->modelo->index(linha("0002"), 1));
    QString titulo, status;
    // Installed before F2 so it is in place when the list opens modally; any other window is
    // closed.
    testsupport::QuandoAbrirModal([&](QWidget* janela) {
      auto* lista = qobject_cast<TFLista*>(janela);
      if (!lista) {
        janela->close();
        return;
      }
      titulo = lista->painel->titulo();
      status = lista->lblStatus->text();
      lista->cdsDados.locate({u("CODIGO")}, {u("2")});
      // Return on the list's grid confirms the located record, like an Ok.
      QTest::keyClick(lista->grid, Qt::Key_Return);
    });
    QTest::keyClick(w->grid, Qt::Key_F2);
    QCOMPARE(titulo, u("37 - Tipos de Objetivo do Milênio"));
    QCOMPARE(status, u("0002 - EDUCACAO BASICA"));
    QCOMPARE(celula(w->modelo, linha("0002"), 0), u("2"));
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("Educação Básica de Qualidade para todos"));
    w->BitSalvar->click();
    QCOMPARE(amb->textos(), QStringList{u("Informações Salvas Com Sucesso!")});
    // The goal is stored as the integer 2, not as the text shown in the grid.
    QCOMPARE(amb->valor(u("SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0002'")), QVariant(2));
  }
};

QTEST_MAIN(TestTFrmRelacionarPrograma)
#include "tst_TFrmRelacionarPrograma.moc"
