// The source-of-funds mapping window and the shared court lookup list on the offscreen platform,
// over a throw-away installation.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFLista.h"
#include "mapping/ui/TFrmRelacionarFonte.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"
#include "ui/PainelTitulo.h"

namespace {

// Drives the source-of-funds mapping window through its grid, the F2 lookup list and the Salvar
// and Voltar buttons, and checks the model cells, colours, the lblTce description and the
// VINCODIGO rows after each step. Each test calls abre, which builds a fresh AmbienteMapeamento
// from relacionamento_codigos.sql plus optional extra SQL and then shows a window built from that
// environment's dm and msg. Messages the window shows collect in amb->msg.mensagens, so tests
// compare or clear that list between steps. The lookup list is modal, so localiza installs its
// handler before pressing F2.
QString u(const char* s) { return QString::fromUtf8(s); }
// Background the tests expect on the court-code cell of a row whose code is empty or not found in
// the court list.
const QColor kVermelho(255, 128, 128);
const QString kSucesso = u("Informações Salvas Com Sucesso!");

}  // namespace

class TestTFrmRelacionarFonte : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  // Declared after amb, so it is destroyed first even without cleanup; the window is built from
  // amb's dm and msg.
  std::unique_ptr<TFrmRelacionarFonte> w;

  void abre(const QString& extra = {}) {
    // extra goes to the environment with the fixture; the refusal test passes a trigger script
    // through it.
    amb = std::make_unique<AmbienteMapeamento>(u("relacionamento_codigos.sql"), extra);
    w = std::make_unique<TFrmRelacionarFonte>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  int linha(const char* codigo) const { return linhaCom(w->modelo, 1, u(codigo)); }
  // Making a row current is what refreshes lblTce and the current-row colour checked below.
  void vaiPara(const char* codigo) { w->grid->setCurrentIndex(w->modelo->index(linha(codigo), 1)); }
  // Reads the stored court code for one grid row: row "02 001" is group "02", code "001".
  QString noBanco(const char* grupo, const char* codigo) const {
    return amb->valor(u("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = ? AND VINCODIGO = ?"),
                      {u(grupo), u(codigo)}).toString();
  }
  // F2 on the current row; `acao` acts on the lookup list.
  void localiza(std::function<void(TFLista*)> acao) {
    // Any modal window other than the list is closed so it cannot hold up the test.
    testsupport::QuandoAbrirModal([acao](QWidget* janela) {
      if (auto* lista = qobject_cast<TFLista*>(janela))
        acao(lista);
      else
        janela->close();
    });
    QTest::keyClick(w->grid, Qt::Key_F2);
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void listaOsVinculosESemArquivoSoMarcaOsVazios() {
    abre();
    QCOMPARE(w->windowTitle(), u("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    QCOMPARE(w->modelo->rowCount(), 5);
    QCOMPARE(w->modelo->headerData(0, Qt::Horizontal).toString(), u(" SAGRES "));
    QCOMPARE(w->modelo->headerData(1, Qt::Horizontal).toString(), u(" Código"));
    QCOMPARE(celula(w->modelo, 0, 1), u("01 001"));
    QVERIFY(!(w->modelo->flags(w->modelo->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(w->modelo->flags(w->modelo->index(0, 0)) & Qt::ItemIsEditable);
    vaiPara("01 001");
    // No court file yet: only the empty code is marked, nothing is described.
    QCOMPARE(fundo(w->modelo, linha("02 001"), 0), kVermelho);
    // Row "02 002" stores "77", which is not marked while there is no court file to check it
    // against.
    QVERIFY(fundo(w->modelo, linha("02 002"), 0) != kVermelho);
    QCOMPARE(w->lblTce->text(), QString());
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  void listaCriaATabelaEOCodigoComNaoDigitoEProcuradoPelosDigitos() {
    abre();
    vaiPara("02 001");
    QString titulo, status;
    int todas = -1, pesquisadas = -1;
    // Runs inside the modal list, before localiza returns; the -1 starting values make a handler
    // that never ran fail the checks below.
    localiza([&](TFLista* lista) {
      titulo = lista->painel->titulo();
      status = lista->lblStatus->text();
      todas = lista->cdsDados.recordCount();
      // Typing and Return filter the list, so the count drops from todas to pesquisadas.
      lista->edDescricao->setText(u("saúde"));
      QTest::keyClick(lista->edDescricao, Qt::Key_Return);
      pesquisadas = lista->cdsDados.recordCount();
      // Positions on court code "02"; Ok copies it into column 0 of the current row.
      lista->cdsDados.locate({u("CODIGO")}, {u("02")});
      lista->BitOk->click();
    });
    QCOMPARE(titulo, u("01 - Relação de Vinculos de Aplicação"));
    QCOMPARE(status, u("02 001 - SUS"));
    QVERIFY(todas > 10);
    QVERIFY(pesquisadas > 0 && pesquisadas < todas);
    // The list created the court file; the screen reads it at once.
    QVERIFY(QFileInfo::exists(amb->inst.pastaTabelas() + u("ZARID_FONTE_RECURSO_2017.XML")));
    QCOMPARE(celula(w->modelo, linha("02 001"), 0), u("02"));
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("Receita de Impostos e de Transferência de Impostos - Saúde"));
    // "0-1" is looked up by its digits; "77" is not a court code.
    vaiPara("02 001");
    QVERIFY(fundo(w->modelo, linha("01 002"), 0) != kVermelho);
    QCOMPARE(fundo(w->modelo, linha("02 002"), 0), kVermelho);
    vaiPara("01 002");
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("Receita de Impostos e de Transferência de Impostos - Educação"));
    QCOMPARE(fundo(w->modelo, linha("01 002"), 0), QColor(255, 182, 108));
    vaiPara("02 002");
    QCOMPARE(w->lblTce->text(), QString());
    QCOMPARE(fundo(w->modelo, linha("02 002"), 1), QColor(255, 0, 0));  // the current row, not found

    QCOMPARE(noBanco("02", "001"), QString());  // nothing written before "&Salvar"
    // Edits stay in the model until Salvar writes them to VINCODIGO.
    w->BitSalvar->click();
    QCOMPARE(amb->textos(), QStringList{kSucesso});
    QCOMPARE(amb->msg.mensagens.first().titulo, u("Atenção"));
    QCOMPARE(noBanco("02", "001"), u("02"));
  }

  void salvarSemMudancaMostraSucessoEVoltarDescarta() {
    abre();
    w->BitSalvar->click();
    QCOMPARE(amb->textos(), QStringList{kSucesso});
    // A save with nothing changed still reports success and leaves no transaction open.
    QVERIFY(!amb->dm.Conexao.inTransaction());
    amb->msg.mensagens.clear();
    w->modelo->setData(w->modelo->index(linha("02 002"), 0), u("03"));
    // Voltar hides the window and drops the pending "03" without asking, so the table keeps "77".
    w->BitVoltar->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(noBanco("02", "002"), u("77"));
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  void gravacaoRecusadaMostraOErroEMantemAsEdicoes() {
    abre(u("CREATE EXCEPTION E_FONTE_RECUSADA 'fonte recusada';\n"
           "SET TERM ^;\n"
           "CREATE TRIGGER VINCODIGO_RECUSA FOR VINCODIGO BEFORE UPDATE AS\n"
           "BEGIN\n"
           "  IF (NEW.VINCODIGO_TCE = '99') THEN EXCEPTION E_FONTE_RECUSADA;\n"
           "END^\n"
           "SET TERM ;^\n"));
    // Two edits: "01" passes the trigger, "99" raises E_FONTE_RECUSADA.
    w->modelo->setData(w->modelo->index(linha("01 001"), 0), u("01"));
    w->modelo->setData(w->modelo->index(linha("02 002"), 0), u("99"));
    w->BitSalvar->click();
    QVERIFY2(amb->textos().join(u'\n').contains(u("fonte recusada")), qPrintable(amb->textos().join(u'\n')));
    QVERIFY(!amb->textos().contains(kSucesso));
    // The allowed edit is not stored either: the whole save is undone, so "01 001" keeps "00".
    QCOMPARE(noBanco("01", "001"), u("00"));
    QCOMPARE(noBanco("02", "002"), u("77"));
    QVERIFY(!amb->dm.Conexao.inTransaction());
    // Both edits stay pending in cdsFonte and the grid still shows them.
    QCOMPARE(w->cdsFonte.changeCount(), 2);
    QCOMPARE(celula(w->modelo, linha("02 002"), 0), u("99"));
  }
};

QTEST_MAIN(TestTFrmRelacionarFonte)
#include "tst_TFrmRelacionarFonte.moc"
