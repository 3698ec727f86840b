// The export window on the offscreen platform against throw-away installations: runs clicked
// through, what the window shows, and what it keeps.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "export/ui/TFrmVerifica.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "mapping/ui/TFrmPesquisaEmpresa.h"
#include "ui/TfrmOpenDiretorio.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"

using namespace testsupport;

namespace {

// Today's date in the form the status list prints it, taken once when the test program starts.
const QString kHoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

}  // namespace

// Each slot opens a fresh installation through abre and a new window on it; cleanup closes both,
// so nothing carries over from one slot to the next.
class TestTfrmGeraArquivoTXT : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteExportacao> amb;
  // A QPointer, because the window deletes itself once closed: after fechaJanela it reads null
  // instead of dangling, which two tests check.
  QPointer<TfrmGeraArquivoTXT> w;
  QString saida;

  // An installation with the small municipality (and `extra` SQL), the output folder and the
  // module's settings of the last run, and the window open on it.
  void abre(const QString& extra = {}) {
    // The output folder has a space and an accented letter in its name, and both settings are
    // written before the window opens because the window reads them at start, as the opening test
    // checks.
    amb = std::make_unique<AmbienteExportacao>(extra);
    saida = amb->inst->pasta() + QStringLiteral("saída com espaço/");
    QDir().mkpath(saida);
    IniFile param(ArquivoTcepbParam());
    param.writeString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), saida);
    param.writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QStringLiteral("201001"));
    reabreJanela();
  }
  void reabreJanela() {
    // Created without a parent and never deleted here; closing the window is what deletes it.
    w = new TfrmGeraArquivoTXT(*amb->dm, amb->msg);
    w->resize(1280, 860);
    w->show();
    // Waits until the window is on screen so that clicks and paints reach it.
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }
  void fechaJanela() {
    if (w) w->close();
    // Runs the pending deferred deletes now, so the window is gone before cleanup destroys the
    // environment it was built on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void escolheEntidade(const QString& empresa) {
    w->edEmpresa->clear();
    QTest::keyClicks(w->edEmpresa, empresa);
    // The window acts when the entity box loses focus, so the focus-out is sent straight to the
    // box instead of moving the focus elsewhere.
    QFocusEvent saindo(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->edEmpresa, &saindo);
  }
  // A click on the check box of a file of the list.
  void clicaArquivo(int indice) {
    QCheckBox* ch = w->checklistarq[indice];
    // The click lands 6 pixels from the left edge, on the check indicator, at half the box's
    // height.
    QTest::mouseClick(ch, Qt::LeftButton, {}, QPoint(6, ch->height() / 2));
  }
  // The budget-structure files only, checked in the selection panel.
  void marcaEstruturaOrcamentaria() {
    // Opens the selection panel, clears every box, checks the first three and closes the panel
    // again.
    QTest::mouseClick(w->btnselecionaarq, Qt::LeftButton);
    QTest::mouseClick(w->btnDesmarcarTodos, Qt::LeftButton);
    for (int i : {0, 1, 2}) clicaArquivo(i);
    QTest::mouseClick(w->btnFecharSelecao, Qt::LeftButton);
  }
  // The window open, January chosen, the budget-structure files checked, entity 1 typed.
  void abreJaneiro(const QString& extra = {}) {
    abre(extra);
    // Index 1 is January: index 0 is the budget item, and index n is month n up to 12.
    w->cboMesSAGRES->setCurrentIndex(1);
    marcaEstruturaOrcamentaria();
    escolheEntidade(QStringLiteral("1"));
  }
  // The results are read right after this click, so the whole run finishes inside it.
  void gera() { QTest::mouseClick(w->btnGeraArq, Qt::LeftButton); }
  // Empty when no message has been shown yet.
  QString ultimaMensagem() const { return amb->msg.mensagens.isEmpty() ? QString() : amb->msg.mensagens.last().texto; }
  QStringList legendasDoStatus() const {
    QStringList l;
    for (int i = 0; i < w->lstStatus->topLevelItemCount(); ++i) l << w->lstStatus->topLevelItem(i)->text(0);
    return l;
  }
  // The row's state is kept under Qt::UserRole: 1 for a file written, 0 for a file with errors,
  // and already 2 while a file is being written, as the painting test sees.
  QString estadoDaLinha(int i) const { return w->lstStatus->topLevelItem(i)->data(0, Qt::UserRole).toString(); }
  QVariant trava() const {
    // The lock date of entity 1; it stays NULL when no monthly run has locked anything.
    return amb->dm->Conexao.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"));
  }

  // An entity mapped to a managing unit brings its unit; one without a code keeps the unit and
  // warns, naming the mapping menu as the way the entity was chosen words it.
  void confereEscolhaDeEntidade(const std::function<void(const QString&)>& escolhe, const QString& menu) {
    // Entity 2 is mapped, so its unit 201002 fills the unit box with no message.
    escolhe(QStringLiteral("2"));
    QCOMPARE(w->edEmpresa->text(), QStringLiteral("2"));
    QCOMPARE(w->lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    QCOMPARE(w->edUnidade->text(), QStringLiteral("201002"));
    QVERIFY(amb->msg.mensagens.isEmpty());

    // Entity 3 has no unit code: the box keeps 201002 from entity 2 and exactly one warning is
    // shown.
    escolhe(QStringLiteral("3"));
    QCOMPARE(w->edEmpresa->text(), QStringLiteral("3"));
    QCOMPARE(w->lblNome->text(), QStringLiteral("FUNDO MUNICIPAL"));
    QCOMPARE(w->edUnidade->text(), QStringLiteral("201002"));
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QCOMPARE(amb->msg.mensagens[0].texto,
             QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                            "Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso "
                            "Utilize o Menu:\r") +
                 menu);
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(amb->msg.mensagens[0].icone, IconeMensagem::Aviso);
  }

 private slots:
  void cleanup() {
    // Runs after every slot, so no window or installation outlives its test.
    fechaJanela();
    amb.reset();
  }

  void aberturaMostraAnoPastaUnidadeEPreSelecao() {
    abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("S A G R E S  -  2017"));
    QStringList textosDoTitulo;
    // The title may be the panel itself when it is a label, or a label inside it; either one
    // counts.
    if (auto* rotulo = qobject_cast<QLabel*>(w->pTitulo)) textosDoTitulo << rotulo->text();
    for (QLabel* l : w->pTitulo->findChildren<QLabel*>()) textosDoTitulo << l->text();
    QVERIFY2(textosDoTitulo.contains(QStringLiteral("S A G R E S  -  2017")), qPrintable(textosDoTitulo.join(u'|')));
    QCOMPARE(w->lblVersao->text(), QStringLiteral("Sagres 2017 - [21.02]"));
    QCOMPARE(w->edCaminho->text(), saida);
    QCOMPARE(w->edUnidade->text(), QStringLiteral("201001"));
    // The date box shows today and stays disabled until daily mode is chosen.
    QCOMPARE(w->DATA->date(), QDate::currentDate());
    QVERIFY(!w->DATA->isEnabled());
    // No month is chosen at start: the index is -1 and the placeholder text is shown instead.
    QCOMPARE(w->cboMesSAGRES->currentIndex(), -1);
    QCOMPARE(w->cboMesSAGRES->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    QCOMPARE(w->cboMesSAGRES->count(), 13);
    QCOMPARE(w->cboMesSAGRES->itemText(0), QStringLiteral("01 - Orçamento"));
    QCOMPARE(w->cboMesSAGRES->itemText(12), QStringLiteral("12 - Dezembro"));

    QTreeWidgetItem* titulos = w->lstStatus->headerItem();
    const QStringList colunas{QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                              QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")};
    // Widths in pixels of the status columns, in order.
    const int larguras[] = {370, 75, 90, 95, 200};
    for (int c = 0; c < colunas.size(); ++c) {
      QCOMPARE(titulos->text(c), colunas[c]);
      QCOMPARE(w->lstStatus->columnWidth(c), larguras[c]);
    }
    const QStringList titulosErro{QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                  QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")};
    for (int c = 0; c < titulosErro.size(); ++c)
      QCOMPARE(w->DBGridLog->horizontalHeaderItem(c)->text(), titulosErro[c]);
    QCOMPARE(w->PercentualDivisor(), 100);
    // A divisor percentage of 100 leaves the error pane below the status list with no height.
    QCOMPARE(w->divisor->sizes().value(1), 0);
    QVERIFY(!w->lblLogErros->isVisible());
    QVERIFY(!w->btnVisualizar->isVisible());
    QVERIFY(!w->pnlSelecao->isVisible());
    for (const char* legenda : {"Gerado com Sucesso", "Dados incorretos", "Sendo Preenchido",
                                "Nenhuma Informação", "Não Gerado"}) {
      bool achou = false;
      for (QLabel* l : w->findChildren<QLabel*>()) achou |= l->text() == QString::fromUtf8(legenda);
      QVERIFY2(achou, legenda);
    }

    // The file list: 41 items; a file that is not part of the module cannot be checked; the
    // monthly pre-selection.
    QCOMPARE(w->checklistarq.size(), 41);
    QCOMPARE(w->checklistarq[0]->text(), QStringLiteral("01. Unid. Orçamentária"));
    QCOMPARE(w->checklistarq[40]->text(), QStringLiteral("41. Estorno Liq. de Restos"));
    for (int i = 0; i < 41; ++i) {
      // A file without a generator is disabled, and each box's checked state mirrors the export's
      // selection vector, index for index.
      const bool disponivel = bool(ItensArquivo()[i].gerador);
      QCOMPARE(w->checklistarq[i]->isEnabled(), disponivel);
      QCOMPARE(w->checklistarq[i]->isChecked(), w->exportacao().selecao.marcados[size_t(i)]);
    }
    QVERIFY(w->checklistarq[0]->isChecked() && w->checklistarq[1]->isChecked() && w->checklistarq[2]->isChecked());
  }

  // January, entity typed and left, "Gerar Arquivos": the three budget-structure files.
  void execucaoClicadaComSucesso() {
    abre();
    w->cboMesSAGRES->setCurrentIndex(1);  // "01 - Janeiro"
    marcaEstruturaOrcamentaria();
    escolheEntidade(QStringLiteral("1"));
    QCOMPARE(w->lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    // Clearing the unit and leaving the entity box again fills the unit back in from the entity's
    // mapping.
    w->edUnidade->clear();
    escolheEntidade(QStringLiteral("1"));
    QCOMPARE(w->edUnidade->text(), QStringLiteral("201001"));

    // While it runs, the selection stands still and only "Cancelar" is there to press.
    QStringList duranteARun;
    // One record per status row inserted, that is, one per file: whether the month choice, the
    // generate button and the stop button are enabled, as 0 or 1.
    connect(w->lstStatus->model(), &QAbstractItemModel::rowsInserted, this, [&] {
      duranteARun << QStringLiteral("%1 %2 %3")
                         .arg(w->cboMesSAGRES->isEnabled())
                         .arg(w->btnGeraArq->isEnabled())
                         .arg(w->BitParar->isEnabled());
    });
    gera();
    // Three files gave three records, each with only the stop button enabled.
    QCOMPARE(duranteARun, QStringList(3, QStringLiteral("0 0 1")));
    QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    QCOMPARE(amb->msg.mensagens.last().titulo, QStringLiteral("Resultado..."));
    QCOMPARE(legendasDoStatus(), QStringList({QStringLiteral("201001012017UnidadeOrcamentaria.txt"),
                                              QStringLiteral("201001012017Programas.txt"),
                                              QStringLiteral("201001012017Acao.txt")}));
    for (int i = 0; i < 3; ++i) {
      QTreeWidgetItem* linha = w->lstStatus->topLevelItem(i);
      QCOMPARE(estadoDaLinha(i), QStringLiteral("1"));
      // Each budget-structure file holds a single line here.
      QCOMPARE(linha->text(1), QStringLiteral("1"));
      QCOMPARE(linha->text(2), kHoje);
      QVERIFY(linha->text(3).endsWith(QStringLiteral(" Kb")));
      // The last column is the output folder joined to the file name, and the file exists at that
      // path.
      QCOMPARE(linha->text(4), saida + linha->text(0));
      QVERIFY(QFileInfo::exists(linha->text(4)));
    }
    // After the run the controls are enabled again and no errors button is shown.
    QVERIFY(w->btnGeraArq->isEnabled());
    QVERIFY(w->cboMesSAGRES->isEnabled());
    QVERIFY(!w->btnVisualizar->isVisible());
    QCOMPARE(w->GTodos->value(), w->GTodos->maximum());
    // The overall bar counts files, so its maximum is 3.
    QCOMPARE(w->GTodos->maximum(), 3);
    QCOMPARE(w->GParte->value(), w->GParte->maximum());
    QVERIFY(w->lblStatus->text().isEmpty());
    QCOMPARE(w->DBGridLog->rowCount(), 0);
    QCOMPARE(w->PercentualDivisor(), 100);
    // A monthly run locks the journal through the month's last day, here 31 January.
    QCOMPARE(trava().toDate(), QDate(2017, 1, 31));
  }

  // The caption of the file being written is on screen (painted) as soon as the file starts, before
  // its query runs (a query can take long on a large month), not only once the records move the
  // progress bar; a folder typed without its final separator still receives the files.
  void legendaPintadaDuranteOArquivoEPastaSemSeparador() {
    abreJaneiro();
    QString semSeparador = saida;
    // Drops the trailing slash from the folder path.
    semSeparador.chop(1);
    w->edCaminho->setText(semSeparador);
    struct Pintura : QObject {
      QLabel* rotulo = nullptr;
      QTreeWidget* status = nullptr;
      QProgressBar* parte = nullptr;
      // caption | state of the newest status row | records bar, at each paint
      QStringList pintadas;
      bool eventFilter(QObject* o, QEvent* e) override {
        // Only paints that show a caption are recorded; returning false lets the label paint as
        // usual.
        if (o == rotulo && e->type() == QEvent::Paint && !rotulo->text().isEmpty()) {
          const int n = status->topLevelItemCount();
          pintadas << rotulo->text() + u'|' +
                          (n ? status->topLevelItem(n - 1)->data(0, Qt::UserRole).toString() : QString()) +
                          u'|' + QString::number(parte->value());
        }
        return false;
      }
    } pintura;
    pintura.rotulo = w->lblStatus;
    pintura.status = w->lstStatus;
    pintura.parte = w->GParte;
    w->lblStatus->installEventFilter(&pintura);
    // The filter is in place only for this run and is removed right after it.
    gera();
    w->lblStatus->removeEventFilter(&pintura);
    // In the records below, each file's row is already in state 2 by the time its caption first
    // paints.
    QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    // Each file has one record here: before a file's query the records bar still shows the file
    // before it, complete (1 of 1; nothing before the first).
    for (const char* pintada : {"1. UNIDADE ORCAMENTARIA|2|0", "2. PROGRAMAS|2|1", "3. AÇÃO|2|1"})
      QVERIFY2(pintura.pintadas.contains(QString::fromUtf8(pintada)),
               qPrintable(pintura.pintadas.join(u';')));
    // The window puts the separator back into the folder box.
    QCOMPARE(w->edCaminho->text(), saida);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(w->lstStatus->topLevelItem(i)->text(4), saida + w->lstStatus->topLevelItem(i)->text(0));
      QVERIFY(QFileInfo::exists(w->lstStatus->topLevelItem(i)->text(4)));
    }
    // Joining the name without a separator would have written the file beside the folder, under a
    // name that begins with the folder's own name.
    QVERIFY(!QFileInfo::exists(semSeparador + QStringLiteral("201001012017Programas.txt")));
  }

  // A file with errors: its row stays red, the file goes, the error grid opens with the entry,
  // "Imprimir Erros" shows the report; closing keeps the splitter.
  void execucaoComErrosMostraAGradeEImprime() {
    // A NULL SAGRES_NOME makes the budget-unit file fail its check on the secretary's name.
    abreJaneiro(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL;"));
    gera();
    QCOMPARE(ultimaMensagem(),
             QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    // Row 0 is in state 0 yet still counts its one line, and its file is not in the folder; row 1
    // was written as usual.
    QCOMPARE(estadoDaLinha(0), QStringLiteral("0"));
    QCOMPARE(w->lstStatus->topLevelItem(0)->text(1), QStringLiteral("1"));
    QVERIFY(!QFileInfo::exists(saida + QStringLiteral("201001012017UnidadeOrcamentaria.txt")));
    QCOMPARE(estadoDaLinha(1), QStringLiteral("1"));

    QCOMPARE(w->DBGridLog->rowCount(), 1);
    // Expected grid row: E, the entry's sequence, the file caption, an empty key, the error text
    // and the solution cut to 250 characters.
    const EntradaErro& e = w->exportacao().Erros().entradas().at(0);
    const QStringList esperado{QStringLiteral("E"), QString::number(e.SEQ), QStringLiteral("UNIDADE ORCAMENTARIA"), QString(),
                               QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), e.SOLUCAO.left(250)};
    for (int c = 0; c < esperado.size(); ++c) QCOMPARE(w->DBGridLog->item(0, c)->text(), esperado[c]);
    // With errors present, the divisor gives the status list 70 percent and opens the error pane.
    QCOMPARE(w->PercentualDivisor(), 70);
    QVERIFY(w->btnVisualizar->isVisible());
    QVERIFY(w->btnVisualizar->isEnabled());

    int paginas = -1;
    // The handler runs when the next modal window opens: it counts the preview's pages and rejects
    // the dialog so that the click returns.
    QuandoAbrirModal([&](QWidget* janela) {
      if (auto* previa = qobject_cast<QPrintPreviewDialog*>(janela)) {
        if (auto* folhas = previa->findChild<QPrintPreviewWidget*>()) paginas = folhas->pageCount();
        previa->reject();
      }
    });
    // One error entry prints on a single page.
    QTest::mouseClick(w->btnVisualizar, Qt::LeftButton);
    QCOMPARE(paginas, 1);

    // Closing writes the divisor percentage to the settings file, and the window is deleted.
    fechaJanela();
    QVERIFY(!w);
    QCOMPARE(IniFile(ArquivoTcepbParam()).readString(QStringLiteral("ZARID_2014"), QStringLiteral("PNLERRO")),
             QStringLiteral("70"));
  }

  // A revenue item marked for export without a court code: the revenue relation stops with its
  // message, the status list starts over, the stopped file is not in the folder and the run goes
  // on with the expense relation.
  void relacaoSemCodigoDoTceParaOArquivo() {
    // The revenue relation row is marked for export (EXP_TCE = 'S') but has no COD_TCE, while the
    // expense relation row has its code.
    abre(readFixture(QStringLiteral("contas_receitas.sql")) +
         QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, COD_TCE, EXP_TCE, "
                        "FICHA_EXTRA) VALUES (101, 1, 'E.1', 'S', '21881', NULL, 'S', 1);"
                        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE, "
                        "FICHA_EXTRA) VALUES (201, 1, '01.02', 'S', '21881', '20000012', 'S', 1);"));
    w->cboMesSAGRES->setCurrentIndex(3);  // "03 - Março"
    QTest::mouseClick(w->btnselecionaarq, Qt::LeftButton);
    QTest::mouseClick(w->btnDesmarcarTodos, Qt::LeftButton);
    // Only items 6 and 7 are checked: the revenue and expense relation files, by the file names
    // checked below.
    for (int i : {6, 7}) clicaArquivo(i);
    QTest::mouseClick(w->btnFecharSelecao, Qt::LeftButton);
    escolheEntidade(QStringLiteral("1"));
    gera();
    // Two boxes: the revenue relation's stop notice, shown as information, and then the run's
    // success.
    QCOMPARE(amb->msg.mensagens.size(), 2);
    const MensagemGravada& m = amb->msg.mensagens[0];
    QCOMPARE(m.texto, QStringLiteral("Existem Registro Sem Relacionamento de Receita Extra \r\rCaso tenha "
                                     "Efetuado o Relacionamento Anteriormente basta acessar o Menu "
                                     ">>\rRelacionamento das Tabelas >>\r        Relacionamento Receita "
                                     "Extra\rentão Será Exibido a Mensagem: \r        Informações "
                                     "Salvas Com Sucesso!\r\rCaso não tenha Relacionado Ainda Será "
                                     "Necessário Relacionar..."));
    QCOMPARE(m.titulo, QStringLiteral("ATENÇÃO"));
    QCOMPARE(m.icone, IconeMensagem::Informacao);
    QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    // Only the expense relation is listed, because the status list starts over after the stop.
    QCOMPARE(legendasDoStatus(), QStringList{QStringLiteral("201001032017RelacionamentoDespesaExtra.txt")});
    QCOMPARE(estadoDaLinha(0), QStringLiteral("1"));
    QVERIFY(!QFileInfo::exists(saida + QStringLiteral("201001032017RelacionamentoReceitaExtra.txt")));
    QVERIFY(QFileInfo::exists(saida + QStringLiteral("201001032017RelacionamentoDespesaExtra.txt")));
    // The stopped file is kept by name in the export's list of interrupted files.
    QCOMPARE(w->exportacao().ArquivosInterrompidos(),
             QStringList{QStringLiteral("201001032017RelacionamentoReceitaExtra.txt")});
    QVERIFY(!w->btnVisualizar->isVisible());
    QVERIFY(w->btnGeraArq->isEnabled());
  }

  void precondicaoPoeOFocoNoCampo_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("campo");
    // Month -1 leaves the combo unset; each row gets exactly one field wrong.
    QTest::newRow("sem mês") << -1 << "1" << "201001" << "Escolha o Mês de Referência !" << "cboMesSAGRES";
    QTest::newRow("sem entidade") << 3 << "" << "201001" << "Entidade Contábil,\rNão Pode Ficar Vázio!"
                                  << "edEmpresa";
    // A unit made of one space counts as empty.
    QTest::newRow("sem unidade gestora") << 3 << "1" << " " << "Unidade Gestora,\rNão Pode Ficar Vázio!"
                                         << "edUnidade";
    QTest::newRow("entidade inexistente")
        << 3 << "9" << "201001"
        << "Entidade Contábil 9 Não Cadastrada!\rInforme uma Entidade Contábil Existente." << "edEmpresa";
    QTest::newRow("unidade gestora sem entidade")
        << 3 << "1" << "999999"
        << "Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora 999999!\rVerifique o Código ou "
           "Utilize o Menu:\r   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis "
           "(KEPO - SAGRES)"
        << "edUnidade";
  }
  // Each row fills the window, clicks generate and expects one message, the focus on the named
  // field, and no output.
  void precondicaoPoeOFocoNoCampo() {
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QString, unidade);
    QFETCH(QString, mensagem);
    QFETCH(QString, campo);
    abre();
    // The window must be active, or the focus check at the end could not see the field take the
    // focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (mes >= 0) w->cboMesSAGRES->setCurrentIndex(mes);
    w->edEmpresa->setText(empresa);
    w->edUnidade->setText(unidade);
    // The focus starts on the generate button, so the name read afterwards shows where the failed
    // precondition moved it.
    w->btnGeraArq->setFocus();
    gera();
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QCOMPARE(ultimaMensagem(), mensagem);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), campo);
    QVERIFY(w->btnGeraArq->isEnabled());
    // A failed precondition writes nothing: no status row and no file.
    QCOMPARE(w->lstStatus->topLevelItemCount(), 0);
    QVERIFY(QDir(saida).entryList(QDir::Files).isEmpty());
  }

  void diarioTrocaOPeriodoEASelecao() {
    abre();
    w->cboMesSAGRES->setCurrentIndex(3);
    w->DATA->setDate(QDate(2017, 3, 15));
    // Daily mode enables the date, disables and clears the month, and takes the start of the
    // period from the date box.
    QTest::mouseClick(w->CHECKDIARIO, Qt::LeftButton);
    QVERIFY(w->CHECKDIARIO->isChecked());
    QVERIFY(w->DATA->isEnabled());
    QVERIFY(!w->cboMesSAGRES->isEnabled());
    QCOMPARE(w->cboMesSAGRES->currentIndex(), -1);
    QCOMPARE(w->exportacao().estado.sDtIni, QStringLiteral("'15.03.2017'"));
    // The daily files (commitments, liquidations, payments, withholdings).
    for (int i = 0; i < 41; ++i)
      QCOMPARE(w->checklistarq[i]->isChecked(),
               bool(ItensArquivo()[i].gerador) && QList<int>({11, 12, 13, 14, 15, 16, 17, 37}).contains(i));
    // Moving the date to the 16th changes the end of the period.
    w->DATA->setDate(QDate(2017, 3, 16));
    QCOMPARE(w->exportacao().estado.sDtFim, QStringLiteral("'16.03.2017'"));

    // Nothing checked: the selection panel opens.
    escolheEntidade(QStringLiteral("1"));
    QTest::mouseClick(w->btnselecionaarq, Qt::LeftButton);
    QTest::mouseClick(w->btnDesmarcarTodos, Qt::LeftButton);
    QTest::mouseClick(w->btnFecharSelecao, Qt::LeftButton);
    // With no file checked, the run is refused with a warning and the selection panel opens.
    gera();
    QCOMPARE(ultimaMensagem(), QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"));
    QCOMPARE(amb->msg.mensagens.last().icone, IconeMensagem::Aviso);
    QVERIFY(w->pnlSelecao->isVisible());
    clicaArquivo(0);
    QVERIFY(w->exportacao().selecao.marcados[0]);
    gera();
    // A daily file name carries the day: unit 201001, then 16, 03 and 2017.
    QCOMPARE(legendasDoStatus().value(0), QStringLiteral("20100116032017UnidadeOrcamentaria.txt"));
    QVERIFY(!w->pnlSelecao->isVisible());
    // A daily run leaves the lock date untouched.
    QVERIFY(trava().isNull());

    // Leaving daily mode disables the date, enables the month (still unset) and brings back a
    // selection in which item 1 is checked.
    QTest::mouseClick(w->CHECKDIARIO, Qt::LeftButton);
    QVERIFY(!w->DATA->isEnabled());
    QVERIFY(w->cboMesSAGRES->isEnabled());
    QCOMPARE(w->cboMesSAGRES->currentIndex(), -1);
    QVERIFY(w->checklistarq[1]->isChecked());
  }

  void painelDeSelecaoDeArquivos() {
    abre();
    w->cboMesSAGRES->setCurrentIndex(3);  // March
    QTest::mouseClick(w->btnselecionaarq, Qt::LeftButton);
    QVERIFY(w->pnlSelecao->isVisible());
    QTest::mouseClick(w->btnDesmarcarTodos, Qt::LeftButton);
    for (QCheckBox* ch : w->checklistarq) QVERIFY(!ch->isChecked());
    // Marking everything outside January still leaves item 0 unchecked.
    QTest::mouseClick(w->btnMarcarTodos, Qt::LeftButton);
    // Outside January "01", "11" and "31" stay out.
    QVERIFY(!w->checklistarq[0]->isChecked());
    QVERIFY(w->checklistarq[1]->isChecked() && w->checklistarq[2]->isChecked());
    // The click unchecks item 1, and the export's selection follows it.
    clicaArquivo(1);
    QVERIFY(!w->exportacao().selecao.marcados[1]);
    // A file that is not part of the module (the last such file, while there is one) stays
    // unchecked.
    for (int i = 40; i >= 0; --i)
      if (!ItensArquivo()[i].gerador) {
        // The disabled box ignores the click, and the selection stays false.
        clicaArquivo(i);
        QVERIFY(!w->checklistarq[i]->isChecked());
        QVERIFY(!w->exportacao().selecao.marcados[size_t(i)]);
        break;
      }
    // With the budget month, every available file among the first four is checked and every other
    // file is not.
    w->cboMesSAGRES->setCurrentIndex(0);  // "01 - Orçamento"
    for (int i = 0; i < 41; ++i)
      QCOMPARE(w->checklistarq[i]->isChecked(), bool(ItensArquivo()[i].gerador) && i <= 3);
    QTest::mouseClick(w->btnFecharSelecao, Qt::LeftButton);
    QVERIFY(!w->pnlSelecao->isVisible());
  }

  // "Cancelar" pressed while the first file is being written: the window handles the click
  // between files and the run stops there.
  void cancelarEntreArquivos() {
    abreJaneiro();
    bool pedido = false;
    connect(w->lstStatus->model(), &QAbstractItemModel::rowsInserted, this, [&] {
      if (pedido) return;
      pedido = true;
      // Posted with a zero timer from the first row's insertion, so the click is delivered the
      // next time the window processes events during the run.
      QTimer::singleShot(0, w, [&] { QTest::mouseClick(w->BitParar, Qt::LeftButton); });
    });
    gera();
    QCOMPARE(ultimaMensagem(), QStringLiteral("Operação Cancelada pelo Usuário!"));
    QCOMPARE(amb->msg.mensagens.last().titulo, QStringLiteral("Gerando Arquivo"));
    // Only the first file was listed, written in full, and the run still locked January.
    QCOMPARE(legendasDoStatus(), QStringList{QStringLiteral("201001012017UnidadeOrcamentaria.txt")});
    QCOMPARE(estadoDaLinha(0), QStringLiteral("1"));
    QVERIFY(w->btnGeraArq->isEnabled());
    QCOMPARE(trava().toDate(), QDate(2017, 1, 31));
  }

  // Closing the window while a run goes on stops the run after the current file; the window
  // closes once the run has ended.
  void fecharDuranteAExecucao() {
    abreJaneiro();
    // A maximised child window of a work area, as the main window holds it.
    QMdiArea area;
    area.resize(1280, 860);
    QPointer<QMdiSubWindow> filha = area.addSubWindow(w);
    // WA_DeleteOnClose makes the sub-window delete itself, and the window with it, once it
    // actually closes.
    filha->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    filha->showMaximized();
    bool pedido = false, recusou = false;
    connect(w->lstStatus->model(), &QAbstractItemModel::rowsInserted, this, [&] {
      if (pedido) return;
      pedido = true;
      // close returns false while the run goes on; the refusal is recorded and checked after gera.
      QTimer::singleShot(0, w, [&] { recusou = !filha->close(); });
    });
    // A raw pointer kept for use after the run; w is read afterwards only to check that it turns
    // null.
    TfrmGeraArquivoTXT* janela = w;
    gera();
    QVERIFY(recusou);
    QCOMPARE(janela->lstStatus->topLevelItemCount(), 1);
    QCOMPARE(ultimaMensagem(), QStringLiteral("Operação Cancelada pelo Usuário!"));
    // The deferred deletes are run so the pointers below can be checked as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!filha);
    QVERIFY(area.subWindowList().isEmpty());
  }

  void saidaDaCaixaDeEntidade() {
    // Entity 3 is inserted with no unit mapping, so choosing it gives the warning.
    abre(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'FUNDO MUNICIPAL', 3);"));
    confereEscolhaDeEntidade([&](const QString& e) { escolheEntidade(e); },
                             QStringLiteral("   > Relacionamento das Tabelas\r   >> Relacionamento das "
                                            "Entidades Contábeis (KEPO - SAGRES)"));

    // No such entity: the entity search opens (and is left with "Voltar" here).
    for (const char* inexistente : {"99", "1 OR 1=1", "'1'"}) {
      QString aberta;
      QuandoAbrirModal([&](QWidget* janela) {
        aberta = QString::fromLatin1(janela->metaObject()->className());
        janela->close();
      });
      // Each unknown entity, text that looks like SQL included, opens the search, which the
      // handler closes at once; the typed text stays, and the name label still shows entity 3.
      escolheEntidade(QString::fromLatin1(inexistente));
      QCOMPARE(aberta, QStringLiteral("TFrmPesquisaEmpresa"));
      QCOMPARE(w->edEmpresa->text(), QString::fromLatin1(inexistente));
      QCOMPARE(w->lblNome->text(), QStringLiteral("FUNDO MUNICIPAL"));
    }
    // An empty box clears the name without any new message.
    escolheEntidade(QString());
    QVERIFY(w->lblNome->text().isEmpty());
    QCOMPARE(amb->msg.mensagens.size(), 1);
  }

  void pesquisaDeEntidade() {
    abre(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'FUNDO MUNICIPAL', 3);"));
    auto escolheNaPesquisa = [&](const QString& empresa) {
      QuandoAbrirModal([empresa](QWidget* janela) {
        auto* pesquisa = qobject_cast<TFrmPesquisaEmpresa*>(janela);
        QVERIFY(pesquisa);
        // Selects the row whose first column holds the entity code, then presses OK.
        for (int linha = 0; linha < pesquisa->modelo->rowCount(); ++linha)
          if (pesquisa->modelo->index(linha, 0).data().toString() == empresa)
            pesquisa->grid->setCurrentIndex(pesquisa->modelo->index(linha, 1));
        QTest::mouseClick(pesquisa->btnOk, Qt::LeftButton);
      });
      QTest::mouseClick(w->btnPesquisaEmpresa, Qt::LeftButton);
    };
    // The search path words the mapping menu differently from the typed path.
    confereEscolhaDeEntidade(escolheNaPesquisa,
                             QStringLiteral("   >Relacionamento das Tabelas\r   >    >Relacionamento das "
                                            "Entidades Contábeis (KEPO - SAGRES)"));
  }

  void duploCliqueAbreOArquivoNoEditor() {
    abreJaneiro();
    gera();
    QTreeWidgetItem* linha = w->lstStatus->topLevelItem(1);
    const QRect area = w->lstStatus->visualItemRect(linha);
    // A click selects the second file's row before the double-click opens it.
    auto duploClique = [&] {
      QTest::mouseClick(w->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
      QTest::mouseDClick(w->lstStatus->viewport(), Qt::LeftButton, {}, area.center());
    };

    const int antes = int(amb->msg.mensagens.size());
    duploClique();
    // With no editor set, a double-click only explains how to set one.
    QCOMPARE(amb->msg.mensagens.size(), antes + 1);
    QCOMPARE(ultimaMensagem(),
             QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo "
                            "entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\"."));

    // An editor that writes down what it was asked to open.
    const QString editor = amb->inst->pasta() + QStringLiteral("editor.sh");
    const QString aberto = amb->inst->pasta() + QStringLiteral("aberto.txt");
    QFile script(editor);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes its first argument to a temporary file and then renames it, so the test
    // never reads a half-written path.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n")
                     .arg(aberto)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    IniFile(ArquivoTcepbParam()).writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"), editor);
    duploClique();
    // The editor runs as a separate process, so the test waits up to 60 seconds for its output.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(aberto), 60000);
    QFile f(aberto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), saida + QStringLiteral("201001012017Programas.txt"));
    // Opening through the editor adds no message.
    QCOMPARE(amb->msg.mensagens.size(), antes + 1);

    // A file that is gone opens nothing.
    QFile::remove(aberto);
    QFile::remove(saida + QStringLiteral("201001012017Programas.txt"));
    duploClique();
    // With the file deleted, the double-click adds no message either.
    QCOMPARE(amb->msg.mensagens.size(), antes + 1);
  }

  void checagensComProblemaMostramAJanelaDeVerificacao() {
    // A journal entry with a debit and no credit.
    abre(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, NOME, NATUREZA) VALUES ('111110000', 'CAIXA', 'D');"
                        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES "
                        "(1, 1, '2017-03-10', '111110000', 100, 0);"));
    // March is chosen with a single unbalanced journal entry in the database.
    w->cboMesSAGRES->setCurrentIndex(3);
    escolheEntidade(QStringLiteral("1"));
    QString memo;
    QuandoAbrirModal([&](QWidget* janela) {
      if (auto* verifica = qobject_cast<TFrmVerifica*>(janela)) {
        memo = verifica->Memo1->toPlainText();
        // Rejecting the checks window cancels the run before any file is written or any lock is
        // taken.
        verifica->reject();
      }
    });
    gera();
    QVERIFY2(memo.contains(QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero")),
             qPrintable(memo));
    QCOMPARE(w->lstStatus->topLevelItemCount(), 0);
    QVERIFY(trava().isNull());
    QVERIFY(w->btnGeraArq->isEnabled());
  }

  void pastaDeSaidaPeloSeletorEAjuda() {
    abre();
    const QString outra = amb->inst->pasta() + QStringLiteral("outra");
    QDir().mkpath(outra);
    auto escolhe = [&](bool seleciona) {
      QuandoAbrirModal([&, seleciona](QWidget* janela) {
        auto* seletor = qobject_cast<TfrmOpenDiretorio*>(janela);
        QVERIFY(seletor);
        // The picker is pointed at the other folder, then left either with Sair or with
        // Selecionar.
        seletor->SelecionaPasta(outra);
        QTest::mouseClick(seleciona ? seletor->btnSelecionar() : seletor->btnSair(), Qt::LeftButton);
      });
      QTest::mouseClick(w->btnCaminho, Qt::LeftButton);
    };
    escolhe(false);
    // Leaving the picker keeps the earlier folder.
    QCOMPARE(w->edCaminho->text(), saida);
    escolhe(true);
    // Selecting puts the chosen folder in the box with a trailing separator.
    QCOMPARE(QDir::fromNativeSeparators(w->edCaminho->text()), outra + u'/');

    QTest::mouseClick(w->btnAjuda, Qt::LeftButton);
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QCOMPARE(amb->msg.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
  }

  void layoutDaGradeDeErrosGuardadoAoFechar() {
    abre();
    QHeaderView* cabecalho = w->DBGridLog->horizontalHeader();
    // Column 4 is widened to 123 pixels and column 5, the solution, is moved to visual position 1
    // before closing.
    w->DBGridLog->setColumnWidth(4, 123);
    cabecalho->moveSection(cabecalho->visualIndex(5), 1);  // "SOLUÇÃO" right after "..."
    fechaJanela();
    // Closing writes the grid layout to a file of its own.
    QVERIFY(QFileInfo::exists(TfrmGeraArquivoTXT::ArquivoLayoutGrade()));
    QVERIFY(TfrmGeraArquivoTXT::ArquivoLayoutGrade().endsWith(QStringLiteral("_DBGridLog.GRD")));
    reabreJanela();
    cabecalho = w->DBGridLog->horizontalHeader();
    QCOMPARE(w->DBGridLog->columnWidth(4), 123);
    QCOMPARE(cabecalho->visualIndex(5), 1);
    // Restored on reopening: the moved column sits at position 1 and pushes column 1 to position
    // 2.
    QCOMPARE(cabecalho->visualIndex(0), 0);
    QCOMPARE(cabecalho->visualIndex(1), 2);
  }
};

QTEST_MAIN(TestTfrmGeraArquivoTXT)
#include "tst_TfrmGeraArquivoTXT.moc"
