// The classification grid "Relacionamento das Tabelas" in its four pages on the offscreen
// platform, over a throw-away installation.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFLista.h"
#include "mapping/ui/TFListaOrc.h"
#include "mapping/ui/TFListaRetencao.h"
#include "mapping/ui/TFM9.h"
#include "platform/DataPacket.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"
#include "ui/PainelTitulo.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
// Background the grid gives a code cell the court table cannot relate. Below, this covers three
// cases: a missing code, a code whose court row is synthetic, and a missing court file.
const QColor kVermelho(255, 128, 128);
// Every successful save shows this text. Tests compare the message list with it to tell whether a
// save happened.
const QString kSucesso = u("Informações Salvas Com Sucesso!");

// The court's budget revenue table: analytic ("S") and synthetic ("N") rows.
void gravaReceitaOrcamentaria(const QString& pasta) {
  // Written as ZARID_RECEITAORC_2016.XML into the installation's table folder. ESCRITURADA "S"
  // marks analytic rows and "N" marks synthetic groups; for example, 17220000 is the parent of
  // 17220101. The 9511130500 row is the one the deduction list offers.
  DataPacket p;
  p.fields = {FieldDef::text(u("CODIGO"), 20), FieldDef::text(u("DESCRICAO"), 256),
              FieldDef::text(u("SUPERIOR"), 20), FieldDef::text(u("ESCRITURADA"), 1)};
  const char* linhas[][4] = {{"11000000", "RECEITA TRIBUTÁRIA", "", "N"},
                             {"11120200", "IPTU", "11000000", "S"},
                             {"11130500", "ISS", "11000000", "S"},
                             {"17220000", "COTA-PARTE", "", "N"},
                             {"17220101", "COTA-PARTE DO FPM", "17220000", "S"},
                             {"9511130500", "DEDUÇÃO DO ISS", "", "S"}};
  for (const auto& l : linhas) p.rows.append({u(l[0]), u(l[1]), u(l[2]), u(l[3])});
  p.save(pasta + u("ZARID_RECEITAORC_2016.XML"));
}

// Appended after the fixture. A BEFORE UPDATE trigger on RECDIS raises E_RECEITA_RECUSADA whenever
// COD_TCE becomes '99999999', so a save that carries that code fails inside the database.
const char kRecusa[] =
    "CREATE EXCEPTION E_RECEITA_RECUSADA 'codigo recusado';\n"
    "SET TERM ^;\n"
    "CREATE TRIGGER RECDIS_RECUSA FOR RECDIS BEFORE UPDATE AS\n"
    "BEGIN\n"
    "  IF (NEW.COD_TCE = '99999999') THEN EXCEPTION E_RECEITA_RECUSADA;\n"
    "END^\n"
    "SET TERM ;^\n";

}  // namespace

class TestTFM9 : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  // Reset before amb in cleanup, because the window was built on amb's dm and msg.
  std::unique_ptr<TFM9> w;

  void prepara(const QString& extra = {}) {
    // The extra SQL runs after the fixture, so a test can change rows or add triggers before the
    // window reads them.
    amb = std::make_unique<AmbienteMapeamento>(
        u("municipio_minimo.sql"), testsupport::readFixture(u("relacionamento_tabelas.sql")) + extra);
  }
  void mostra(PaginaTabelas pagina) {
    // Building a new TFM9 rereads the database. This is how tests check what opening the page does
    // a second time.
    w = std::make_unique<TFM9>(amb->dm, amb->msg, pagina);
    w->painel->setTitulo(u("   Título"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Runs the events queued by showing the window, so the page's opening work (correcting codes,
    // saving, marking) is done before any assertion.
    QCoreApplication::processEvents();  // what opening the page does, once it is on the screen
  }
  void abre(PaginaTabelas pagina, const QString& extra = {}, bool comTabela = true) {
    prepara(extra);
    // With comTabela false the court file is left out, to test pages that have no court table.
    if (comTabela) gravaReceitaOrcamentaria(amb->inst.pastaTabelas());
    mostra(pagina);
  }
  int coluna(const char* campo) const { return w->modelo->columnOfField(u(campo)); }
  // Rows are found through FICHA because the grid does not list them in FICHA order; the fixture
  // shows 2, 1, 3.
  int linha(int ficha) const { return linhaCom(w->modelo, coluna("FICHA"), QString::number(ficha)); }
  QString celulaDe(int ficha, const char* campo) const { return celula(w->modelo, linha(ficha), coluna(campo)); }
  // COD_TCE is chosen as the column so that the current row, and with it lblTce, moves to that
  // line.
  void vaiPara(int ficha) { w->grid->setCurrentIndex(w->modelo->index(linha(ficha), coluna("COD_TCE"))); }
  QStringList fichas() const {
    QStringList l;
    for (int i = 0; i < w->modelo->rowCount(); ++i) l << celula(w->modelo, i, coluna("FICHA"));
    return l;
  }
  // Reads the committed database value rather than the grid, which tells saved edits from pending
  // ones.
  QString noBanco(const char* sql) const { return amb->valor(u(sql)).toString(); }
  // A key on the grid; `acao` acts on the lookup list of that kind which it opens.
  template <class Lista>
  void naLista(Qt::Key tecla, std::function<void(Lista*)> acao) {
    // The hook is installed before the key is sent, so it handles the list that the key opens. Any
    // other modal window is closed so the test cannot hang.
    testsupport::QuandoAbrirModal([acao](QWidget* janela) {
      if (auto* lista = qobject_cast<Lista*>(janela))
        acao(lista);
      else
        janela->close();
    });
    QTest::keyClick(w->grid, tecla);
  }
  void filtra(int indice) {
    w->cbEntidade->setCurrentIndex(indice);
    // The filter applies only on the button click; changing the combo alone does not filter.
    w->btnFiltrar->click();
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  void receitaOrcamentariaCorrigeESalvaAoAbrir() {
    abre(PaginaTabelas::ReceitaOrcamentaria);
    QCOMPARE(w->windowTitle(), u("Relacionamento da Receita Orçamentária"));
    QCOMPARE(w->paginas->count(), 1);
    QCOMPARE(w->paginas->tabText(0), u("RECEITA ORÇAMENTÁRIA"));
    QStringList titulos;
    for (int c = 0; c < w->modelo->columnCount(); ++c) titulos << w->modelo->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{u("TCE"), u("PLANO TCE [F2]"), u("TIPO RETENÇÃO [F3]"), u("COD RECEITA"),
                                   u("FICHA"), u("NOME RECEITA")}));
    QCOMPARE(w->cbEntidade->count(), 3);
    QCOMPARE(w->cbEntidade->itemText(0), u("00 - CONSOLIDADO"));
    QCOMPARE(w->cbEntidade->itemText(2), u("02 - CÂMARA MUNICIPAL"));
    QCOMPARE(w->cbEntidade->currentIndex(), 0);

    // The code written with dots became its first eight digits and was saved at once.
    QVERIFY(w->lblAviso->isVisible());
    QCOMPARE(w->lblAviso->text(), u("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\""));
    QCOMPARE(amb->textos(), QStringList{kSucesso});
    QCOMPARE(amb->msg.mensagens.first().titulo, u("Atenção"));
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1"), u("11120200"));
    // No pending changes: the correction was written, not only shown.
    QCOMPARE(w->cds.changeCount(), 0);
    // The grid lists FICHA 2 before 1, so lookups go through linha(), never a fixed row number.
    QCOMPARE(fichas(), (QStringList{u("2"), u("1"), u("3")}));
    QCOMPARE(celulaDe(1, "COD_TCE"), u("11120200"));
    QCOMPARE(w->modelo->data(w->modelo->index(linha(2), coluna("EXP_TCE")), Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));

    // Line 3's code has only a synthetic court row: marked; the others are court codes.
    vaiPara(2);
    // lblTce is 17 spaces, the court code, two spaces, then the court description.
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("11130500  ISS"));
    // FICHA 3's code matches only the synthetic court row 17220000, so its code cell is marked.
    // FICHA 1's 11120200 is analytic and stays unmarked.
    QCOMPARE(fundo(w->modelo, linha(3), coluna("COD_TCE")), kVermelho);
    QVERIFY(fundo(w->modelo, linha(1), coluna("COD_TCE")) != kVermelho);
    QVERIFY(fundo(w->modelo, linha(3), coluna("NOMRE")) != kVermelho);
    vaiPara(3);
    QCOMPARE(w->lblTce->text(), QString(17, u' ') + u("17220000  COTA-PARTE"));  // described all the same
    // The name column of that line uses pure red, a different shade from kVermelho in the code
    // column.
    QCOMPARE(fundo(w->modelo, linha(3), coluna("NOMRE")), QColor(255, 0, 0));

    // Opened again, nothing is left to correct; the save still confirms.
    amb->msg.mensagens.clear();
    // Reopened from the database: the earlier correction was saved, so no warning label appears.
    mostra(PaginaTabelas::ReceitaOrcamentaria);
    QVERIFY(!w->lblAviso->isVisible());
    QCOMPARE(amb->textos(), QStringList{kSucesso});
  }

  void arquivoDoTribunalDanificadoNaoImpedeAPagina() {
    prepara();
    QFile arquivo(amb->inst.pastaTabelas() + u("ZARID_RECEITAORC_2016.XML"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // A truncated packet. The page must still open, report the broken file and then save as usual.
    arquivo.write("<DATAPACKET Version=\"2.0\"><METADATA>");
    arquivo.close();
    mostra(PaginaTabelas::ReceitaOrcamentaria);
    // Two messages in order: first the file error naming the file, then the save confirmation.
    QCOMPARE(amb->msg.mensagens.size(), 2);
    QVERIFY2(amb->textos().first().contains(u("ZARID_RECEITAORC_2016.XML")), qPrintable(amb->textos().first()));
    QCOMPARE(amb->textos().last(), kSucesso);
    QCOMPARE(fichas(), (QStringList{u("2"), u("1"), u("3")}));
    // With the court table absent, every code is marked, including FICHA 1's valid 11120200.
    QVERIFY(!w->tabela().existe());
    QCOMPARE(fundo(w->modelo, linha(1), coluna("COD_TCE")), kVermelho);
  }

  void filtrarPorEntidade() {
    abre(PaginaTabelas::ReceitaOrcamentaria);
    amb->msg.mensagens.clear();
    // Index 2 is "02 - CÂMARA MUNICIPAL", which owns only FICHA 3 in the fixture.
    filtra(2);
    QCOMPARE(fichas(), QStringList{u("3")});
    QCOMPARE(amb->textos(), QStringList{kSucesso});  // the budget revenue page saves when filtered
    filtra(0);  // "00 - CONSOLIDADO": every line
    QCOMPARE(fichas(), (QStringList{u("2"), u("1"), u("3")}));

    amb->msg.mensagens.clear();
    // With no entity to choose, the button shows an informational ATENÇÃO message instead of
    // filtering.
    w->cbEntidade->clear();
    w->btnFiltrar->click();
    QCOMPARE(amb->textos(), QStringList{u("Selecione uma Entidade ...")});
    QCOMPARE(amb->msg.mensagens.first().titulo, u("ATENÇÃO"));
    QCOMPARE(amb->msg.mensagens.first().icone, IconeMensagem::Informacao);
  }

  void deducaoSemMarcasEFiltrarMudaOTitulo() {
    abre(PaginaTabelas::Deducao);
    QCOMPARE(w->windowTitle(), u("Relacionamento das Receitas de Dedução"));
    // The deduction page builds no mark button or mark action, so these members are null rather
    // than hidden.
    QVERIFY(!w->btnMarcar);
    QVERIFY(!w->acMarcar);
    QVERIFY(w->BitAjuda->isHidden());
    QVERIFY(amb->msg.mensagens.isEmpty());  // opening this page saves nothing
    QCOMPARE(fichas(), (QStringList{u("2"), u("3")}));
    // This page shows CODRE in dotted form under the header REFERÊNCIA.
    QCOMPARE(celulaDe(2, "CODRE"), u("9113.05.00"));
    QCOMPARE(w->modelo->headerData(coluna("CODRE"), Qt::Horizontal).toString(), u("REFERÊNCIA"));
    QVERIFY(fundo(w->modelo, linha(3), coluna("COD_TCE")) == kVermelho);  // no code
    filtra(2);
    QCOMPARE(fichas(), QStringList{u("3")});
    // Filtering changes the title from "Dedução" to "Deduções".
    QCOMPARE(w->windowTitle(), u("Relacionamento das Receitas de Deduções"));
  }

  void paginasExtrasSalvamQuandoHaLinhaSemCodigo() {
    struct Caso {
      PaginaTabelas pagina;
      const char* extra;
      bool salva;
      const char* caption;
    } casos[] = {
        {PaginaTabelas::ReceitaExtra, "", true, "Relacionamento da Receita Extra Orçamentária"},
        {PaginaTabelas::ReceitaExtra, "UPDATE RECDIS SET COD_TCE = '218810102' WHERE FICHA = 5;", false,
         "Relacionamento da Receita Extra Orçamentária"},
        {PaginaTabelas::DespesaExtra, "", true, "Relacionamento da Despesa Extra Orçamentária"},
        {PaginaTabelas::DespesaExtra, "UPDATE DESDIS SET COD_TCE = '218810102' WHERE FICHA = 11;", false,
         "Relacionamento da Despesa Extra Orçamentária"},
    };
    // Each case opens its own environment and resets it at the end of the loop. In each second
    // case, the UPDATE gives FICHA 5 (or 11) a code, and opening then saves nothing.
    for (const Caso& k : casos) {
      abre(k.pagina, u(k.extra));
      QCOMPARE(w->windowTitle(), u(k.caption));
      QCOMPARE(amb->textos(), k.salva ? QStringList{kSucesso} : QStringList{});
      // The extra pages have the mark buttons but no automatic classification button.
      QVERIFY(w->btnMarcar && !w->btnClassifica);
      QVERIFY(!w->BitAjuda->isHidden());
      cleanup();
    }
  }

  void f2NaReceitaExtraRelacionaComATabelaDoTribunal() {
    // Without the court file, every code is marked, and the F2 list creates
    // ZARID_RECEITAEXT_2014.XML itself.
    abre(PaginaTabelas::ReceitaExtra, {}, false);
    vaiPara(5);
    QCOMPARE(fundo(w->modelo, linha(6), coluna("COD_TCE")), kVermelho);  // no court file: every code marked
    QString titulo, status, lista, escolhido;
    // The lambda runs inside the modal list before keyClick returns, so the captured strings are
    // filled when the asserts below run.
    naLista<TFLista>(Qt::Key_F2, [&](TFLista* l) {
      titulo = l->painel->titulo();
      status = l->lblStatus->text();
      lista = l->LISTA;
      l->cdsDados.last();
      escolhido = l->cdsDados.text(u("CODIGO")).trimmed();
      l->BitOk->click();
    });
    QCOMPARE(titulo, u("Código da Receita Extra"));
    QCOMPARE(lista, u("09"));
    QCOMPARE(status, u("E.1 - INSS RETIDO"));
    QVERIFY(!escolhido.isEmpty());
    // The list created the court file; the grid reads it at once.
    QVERIFY(QFileInfo::exists(amb->inst.pastaTabelas() + u("ZARID_RECEITAEXT_2014.XML")));
    QCOMPARE(celulaDe(5, "COD_TCE"), escolhido);
    QVERIFY(w->lblTce->text().startsWith(QString(17, u' ') + escolhido + u("  ")));
    // Choosing a code changes only the grid until "&Salvar". COALESCE turns the still-NULL column
    // into '-'.
    QCOMPARE(noBanco("SELECT COALESCE(COD_TCE, '-') FROM RECDIS WHERE FICHA = 5"), u("-"));
    w->BitSalvar->click();
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 5"), escolhido);
  }

  void f2NaReceitaOrcamentariaENaDeducaoF3NaRetencao() {
    abre(PaginaTabelas::ReceitaOrcamentaria);
    amb->msg.mensagens.clear();
    vaiPara(3);
    QString titulo, status, codigo;
    bool codigoLivre = false;
    QStringList listados;
    // For FICHA 3 the list is narrowed by the code box, here "1722", and shows only the group and
    // its analytic child.
    naLista<TFListaOrc>(Qt::Key_F2, [&](TFListaOrc* l) {
      titulo = l->painel->titulo();
      status = l->lblStatus->text();
      codigo = l->edCodigo->text();
      codigoLivre = l->edCodigo->isEnabled();
      for (int i = 0; i < l->cdsDados.recordCount(); ++i) listados << l->cdsDados.record(i).text(u("CODIGO"));
      l->BitOk->click();  // on the synthetic group: refused, the list stays open
      QVERIFY(l->isVisible());
      l->cdsDados.locate({u("CODIGO")}, {u("17220101")});
      l->BitOk->click();
    });
    QCOMPARE(titulo, u("Código da Receita Orçamentária"));
    QCOMPARE(status, u("1722.01.01 - COTA-PARTE DO FPM"));
    QCOMPARE(codigo, u("1722"));  // the first four characters of the code
    QVERIFY(codigoLivre);
    QCOMPARE(listados, (QStringList{u("17220000"), u("17220101")}));
    // This is the message for the refused synthetic choice. No save message follows, because
    // mensagens was cleared after opening.
    QCOMPARE(amb->textos(), QStringList{u("Conta Sintética não pode ser Relacionada!")});
    QCOMPARE(celulaDe(3, "COD_TCE"), u("17220101"));
    QVERIFY(fundo(w->modelo, linha(3), coluna("NOMRE")) != QColor(255, 0, 0));  // a court code now

    // F3: the withholding type.
    vaiPara(1);
    int tipos = -1;
    naLista<TFListaRetencao>(Qt::Key_F3, [&](TFListaRetencao* l) {
      titulo = l->painel->titulo();
      tipos = l->cdsDados.recordCount();
      l->cdsDados.locate({u("CODIGO")}, {u("4")});
      l->BitOk->click();
    });
    QCOMPARE(titulo, u("Código do Tipo de Retenção"));
    QCOMPARE(tipos, 5);
    QCOMPARE(celulaDe(1, "TIPO_RET_PB"), u("4"));
    w->BitSalvar->click();
    // The save keeps the user on FICHA 1's row instead of moving back to the top.
    QCOMPARE(w->cds.currentRow(), linha(1));  // the save keeps the row the user is on
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3"), u("17220101"));
    QCOMPARE(noBanco("SELECT TIPO_RET_PB FROM RECDIS WHERE FICHA = 1"), u("4"));

    // Deductions: the list of the codes beginning with 9, its code box fixed.
    cleanup();
    // A fresh environment for the deduction page, rebuilt from the fixture.
    abre(PaginaTabelas::Deducao);
    vaiPara(3);
    naLista<TFListaOrc>(Qt::Key_F2, [&](TFListaOrc* l) {
      titulo = l->painel->titulo();
      status = l->lblStatus->text();
      codigo = l->edCodigo->text();
      codigoLivre = l->edCodigo->isEnabled();
      l->cdsDados.locate({u("CODIGO")}, {u("9511130500")});
      l->BitOk->click();
    });
    QCOMPARE(titulo, u("Códigos das Receitas de Dedução"));
    QCOMPARE(status, u("9722.01.01 - COTA-PARTE DO FPM"));
    // On the deduction page the code box is fixed at "9" and disabled, so only codes beginning
    // with 9 are listed.
    QCOMPARE(codigo, u("9"));
    QVERIFY(!codigoLivre);
    QCOMPARE(celulaDe(3, "COD_TCE"), u("9511130500"));
  }

  void marcasDosBotoesEsperamOSalvarAsDoMenuSalvam() {
    // Giving FICHA 11 a code leaves the four lines with marks S, S, S, N for FICHAs 10, 11, 13 and
    // 14.
    abre(PaginaTabelas::DespesaExtra, u("UPDATE DESDIS SET COD_TCE = '1' WHERE FICHA = 11;"));
    // LIST joins EXP_TCE in FICHA order into one string, so "SSSN" means FICHAs 10, 11 and 13 are
    // marked and 14 is not.
    const char* marcas = "SELECT LIST(EXP_TCE, '') FROM (SELECT EXP_TCE FROM DESDIS WHERE FICHA IN (10, 11, 13, 14) "
                         "ORDER BY FICHA)";
    QCOMPARE(noBanco(marcas), u("SSSN"));
    // The button unmarks only in the grid. The menu actions below mark or unmark and also save.
    w->btnDesmarcar->click();
    for (int i = 0; i < w->modelo->rowCount(); ++i)
      QCOMPARE(w->modelo->data(w->modelo->index(i, coluna("EXP_TCE")), Qt::CheckStateRole).toInt(),
               int(Qt::Unchecked));
    QCOMPARE(noBanco(marcas), u("SSSN"));  // not saved yet
    QVERIFY(amb->msg.mensagens.isEmpty());
    w->acMarcar->trigger();
    QCOMPARE(noBanco(marcas), u("SSSS"));
    QCOMPARE(amb->textos(), QStringList{kSucesso});
    w->acDesmarcar->trigger();
    QCOMPARE(noBanco(marcas), u("NNNN"));
    QCOMPARE(noBanco("SELECT EXP_TCE FROM DESDIS WHERE FICHA = 15"), u("S"));  // not a line of the page
  }

  void classificacaoAutomatica() {
    abre(PaginaTabelas::ReceitaOrcamentaria);
    amb->msg.mensagens.clear();
    // Clearing FICHA 3's code makes it the only line that automatic classification fills.
    w->modelo->setData(w->modelo->index(linha(3), coluna("COD_TCE")), QString());
    w->btnClassifica->click();
    QCOMPARE(amb->textos(), QStringList{u("Relacionamento Automático Concluído com Sucesso!")});
    QCOMPARE(celulaDe(3, "COD_TCE"), u("17220101"));  // the analytic code of 1722.01.01
    QCOMPARE(celulaDe(2, "COD_TCE"), u("11130500"));  // a line with a code is left alone
    QCOMPARE(w->cds.currentRow(), 0);
    // The database still holds the old code: classification changes only the grid.
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3"), u("17220000"));
    QCOMPARE(w->cds.changeCount(), 1);  // saved only by "&Salvar"

    // Without the court's file nothing is classified and the missing file is reported.
    cleanup();
    // Without the court file, FICHA 3's code cell is marked.
    abre(PaginaTabelas::ReceitaOrcamentaria, {}, false);
    QCOMPARE(fundo(w->modelo, linha(3), coluna("COD_TCE")), kVermelho);
    amb->msg.mensagens.clear();
    w->modelo->setData(w->modelo->index(linha(2), coluna("COD_TCE")), QString());
    w->btnClassifica->click();
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->textos().first().startsWith(u("Arquivo XML não encontrado")));
    // The cleared cell stays empty.
    QCOMPARE(celulaDe(2, "COD_TCE"), QString());
  }

  void gravacaoRecusadaMostraOErroEMantemAsEdicoes() {
    abre(PaginaTabelas::ReceitaOrcamentaria, u(kRecusa));
    amb->msg.mensagens.clear();
    // Two edits: one valid, and one the trigger refuses. They are saved together, so when one
    // fails, neither is written.
    w->modelo->setData(w->modelo->index(linha(3), coluna("COD_TCE")), u("17220101"));
    w->modelo->setData(w->modelo->index(linha(2), coluna("COD_TCE")), u("99999999"));
    w->BitSalvar->click();
    QVERIFY2(amb->textos().join(u'\n').contains(u("codigo recusado")), qPrintable(amb->textos().join(u'\n')));
    QVERIFY(!amb->textos().contains(kSucesso));
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3"), u("17220000"));
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 2"), u("11130500"));
    // No transaction is left open after the failed save.
    QVERIFY(!amb->dm.Conexao.inTransaction());
    // Both edits stay pending in the grid, so the user can correct the refused one and save again.
    QCOMPARE(w->cds.changeCount(), 2);
    QCOMPARE(celulaDe(2, "COD_TCE"), u("99999999"));

    // "&Voltar" drops what was not saved.
    w->BitVoltar->click();
    QVERIFY(!w->isVisible());
    // Closing with pending edits writes nothing.
    QCOMPARE(noBanco("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3"), u("17220000"));
    QVERIFY(!amb->dm.Conexao.inTransaction());
  }
};

QTEST_MAIN(TestTFM9)
#include "tst_TFM9.moc"
