// The general adjustment screen and its search window on the offscreen platform.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TfrmAcerto.h"
#include "mapping/ui/TfrmCosulta.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"

// Tests the adjustment screen that sets DT_INSERIR to the first day of a chosen month on a
// programme, action or unit, and its search window. abre builds an environment from
// municipio_minimo.sql plus cadastros_acertos.sql and optional extra SQL, then shows the screen
// from amb's dm and msg. Each group in w->grupos has a code box, a twelve-month list, an execute
// button and a search button; executa fills one group and presses execute. Tests cover the input
// checks, one success per group, a database failure that cancels the update, and searches that
// fill the code box.
class TestTfrmAcerto : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TfrmAcerto> w;

  void abre(const QString& extra = {}) {
    amb = std::make_unique<AmbienteMapeamento>(
        QStringLiteral("municipio_minimo.sql"),
        testsupport::readFixture(QStringLiteral("cadastros_acertos.sql")) + extra);
    w = std::make_unique<TfrmAcerto>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  // Picks the group by using the enum's integer value as the index into w->grupos.
  TfrmAcerto::Grupo& grupo(GrupoAcerto g) { return w->grupos[static_cast<int>(g)]; }
  // Month mes selects list row mes - 1, so 3 selects "03.2017"; mes 0 selects nothing and leaves
  // the list as it was.
  void executa(GrupoAcerto g, const QString& codigo, int mes) {
    TfrmAcerto::Grupo& gr = grupo(g);
    gr.edCodigo->setText(codigo);
    if (mes > 0) gr.lstReferencia->setCurrentRow(mes - 1);
    gr.btnExecutar->click();
  }
  // Binds the code as the single parameter and reads the result as a date.
  QDate data(const QString& sql, const QString& codigo) const {
    return amb->valor(sql, {codigo}).toDate();
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void gruposComOsDozeMesesDoAnoDaBase() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Acerta Informações Gerais para Importação"));
    QCOMPARE(grupo(GrupoAcerto::Programa).caixa->title(),
             QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "));
    QCOMPARE(grupo(GrupoAcerto::Acao).caixa->title(), QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"));
    for (const TfrmAcerto::Grupo& g : w->grupos) {
      QCOMPARE(g.lstReferencia->count(), 12);
      QCOMPARE(g.lstReferencia->item(0)->text(), QStringLiteral("01.2017"));  // the database's year
      QCOMPARE(g.lstReferencia->item(11)->text(), QStringLiteral("12.2017"));
      QVERIFY(!g.lstReferencia->currentItem());
    }
  }

  void executarPedeReferenciaECodigo() {
    abre();
    // With no month selected the reference message comes first, even though a code is given.
    executa(GrupoAcerto::Programa, QStringLiteral("0001"), 0);
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Selecione um Referência Antes de Executar ...")});
    struct Caso {
      GrupoAcerto g;
      const char* mensagem;
    } casos[] = {{GrupoAcerto::Programa, "Digite um Programa Antes de Executar ..."},
                 {GrupoAcerto::Acao, "Digite uma Ação Antes de Executar ..."},
                 {GrupoAcerto::Unidade, "Digite uma Unidade Antes de Executar ..."}};
    for (const Caso& c : casos) {
      amb->msg.mensagens.clear();
      // Month 3 but an empty code: each group names its own kind of code.
      executa(c.g, QString(), 3);
      QCOMPARE(amb->textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    amb->msg.mensagens.clear();
    executa(GrupoAcerto::Programa, QStringLiteral("7777"), 3);
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta")});
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    QCOMPARE(amb->msg.mensagens[0].icone, IconeMensagem::Informacao);
    amb->msg.mensagens.clear();
    // The quotes are matched as part of the code: nothing is found and no action gets the 1 March
    // 2017 date.
    executa(GrupoAcerto::Acao, QStringLiteral("' OR ''='"), 3);
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta")});
    QCOMPARE(amb->valor(QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV WHERE DT_INSERIR = '2017-03-01'")).toInt(), 0);
  }

  void acertaCadaGrupoComOPrimeiroDiaDoMes() {
    abre();
    // A code holding an apostrophe is found and updated; month 3 gives 2017-03-01.
    executa(GrupoAcerto::Programa, QStringLiteral("D'01"), 3);
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Operação Efetuada Com Sucesso!")});
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("ATENÇÃO"));
    QCOMPARE(data(QStringLiteral("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = ?"), QStringLiteral("D'01")),
             QDate(2017, 3, 1));
    executa(GrupoAcerto::Acao, QStringLiteral("ab12"), 5);
    QCOMPARE(data(QStringLiteral("SELECT DT_INSERIR FROM TABPROJATIV WHERE PROJATIV = ?"), QStringLiteral("ab12")),
             QDate(2017, 5, 1));
    // Month 12 stays in the same year: 2017-12-01.
    executa(GrupoAcerto::Unidade, QStringLiteral("01.02"), 12);
    QCOMPARE(data(QStringLiteral("SELECT DT_INSERIR FROM TABUNIDADE WHERE CODLO = ?"), QStringLiteral("01.02")),
             QDate(2017, 12, 1));
    // One success message per execution.
    QCOMPARE(amb->msg.mensagens.size(), 3);
    QVERIFY(!amb->dm.Conexao.inTransaction());
  }

  void falhaDoBancoCancelaComAMensagem() {
    abre(QStringLiteral("CREATE EXCEPTION E_PROGRAMA_FECHADO 'programa fechado';\n"
                        "SET TERM ^;\n"
                        "CREATE TRIGGER TABPROGRAMA_FECHADO FOR TABPROGRAMA BEFORE UPDATE AS\n"
                        "BEGIN\n"
                        "  IF (OLD.PROGRAMA = '0002') THEN EXCEPTION E_PROGRAMA_FECHADO;\n"
                        "END^\n"
                        "SET TERM ;^\n"));
    // The trigger refuses the update of programme "0002".
    executa(GrupoAcerto::Programa, QStringLiteral("0002"), 3);
    QCOMPARE(amb->textos(), QStringList{QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada")});
    // The date keeps its fixture value, 2017-01-01.
    QCOMPARE(data(QStringLiteral("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = ?"), QStringLiteral("0002")),
             QDate(2017, 1, 1));
    QVERIFY(!amb->dm.Conexao.inTransaction());
  }

  void pesquisaPreencheOCodigo() {
    abre();
    bool achou = false;
    testsupport::QuandoAbrirModal([&](QWidget* janela) {
      auto* pesquisa = qobject_cast<TfrmCosulta*>(janela);
      if (!pesquisa) {
        janela->close();
        return;
      }
      QCOMPARE(pesquisa->windowTitle(), QStringLiteral("Cosulta ..."));
      QCOMPARE(pesquisa->cds.recordCount(), 4);  // every programme when it opens
      // "%" is matched as a character: only programme "9%01" comes back, not every programme.
      QTest::keyClicks(pesquisa->edPesquisa, QStringLiteral("%"));
      pesquisa->btnPesquisar->click();
      achou = pesquisa->cds.recordCount() == 1 &&
              pesquisa->cds.text(QStringLiteral("PROGRAMA")) == QStringLiteral("9%01");
      // Ok copies the selected PROGRAMA into the group's code box.
      pesquisa->btnOk->click();
    });
    grupo(GrupoAcerto::Programa).btnPesquisa->click();
    QVERIFY(achou);
    QCOMPARE(grupo(GrupoAcerto::Programa).edCodigo->text(), QStringLiteral("9%01"));

    // Cancelled, the box keeps what it had.
    testsupport::QuandoAbrirModal([](QWidget* janela) {
      // Cancel leaves the code box as it was.
      if (auto* pesquisa = qobject_cast<TfrmCosulta*>(janela))
        pesquisa->btnCancela->click();
      else
        janela->close();
    });
    grupo(GrupoAcerto::Programa).btnPesquisa->click();
    QCOMPARE(grupo(GrupoAcerto::Programa).edCodigo->text(), QStringLiteral("9%01"));
  }

  void pesquisaDeUnidadeEDeAcaoEmQualquerCaixa() {
    abre();
    TfrmCosulta pesquisa(amb->dm, amb->msg);
    // The window is given the Acao definition's initial query, filter and field before it is
    // shown; right after show it holds three actions.
    const DefinicaoGrupoAcerto& acao = DefinicaoGrupo(GrupoAcerto::Acao);
    pesquisa.consulta = acao.consultaInicial;
    pesquisa.filtro = acao.filtro;
    pesquisa.campo = acao.campo;
    pesquisa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pesquisa));
    QCOMPARE(pesquisa.cds.recordCount(), 3);
    QTest::keyClicks(pesquisa.edPesquisa, QStringLiteral("B1"));
    // Return in the search box runs the search like btnPesquisar.
    QTest::keyClick(pesquisa.edPesquisa, Qt::Key_Return);
    QCOMPARE(pesquisa.cds.recordCount(), 1);
    QCOMPARE(pesquisa.cds.text(QStringLiteral("PROJATIV")), QStringLiteral("ab12"));
    pesquisa.edPesquisa->clear();
    pesquisa.btnPesquisar->click();  // empty: the base query alone
    QCOMPARE(pesquisa.cds.recordCount(), 3);
  }
};

QTEST_MAIN(TestTfrmAcerto)
#include "tst_TfrmAcerto.moc"
