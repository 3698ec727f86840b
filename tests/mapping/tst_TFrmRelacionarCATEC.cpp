// The economic-category mapping window and its court list on the offscreen platform, over a
// throw-away installation.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/ui/TFListaCATEC.h"
#include "mapping/ui/TFrmRelacionarCATEC.h"
#include "platform/DataPacket.h"
#include "ui/DataSetModel.h"
#include "ui/EsperaModal.h"
#include "ui/PainelTitulo.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The warning a typed code gets when it is not in the court table.
const QString kNaoEncontrada = u("Categorias Econômicas não encontrada na tabela do TCE-PR!");

// Writes the court table as a DataPacket file into the installation's tables folder. The screen
// uses it for descriptions, colours, the list window and automatic classification. Element 30 has
// four sub-elements, which is the list test's row count. The apostrophe and the % in the
// descriptions check literal matching.
void gravaTabelaTribunal(const QString& pasta) {
  DataPacket p;
  p.fields = {FieldDef::text(u("ELEMENTO"), 2), FieldDef::text(u("SUB"), 3),
              FieldDef::text(u("DESCRICAO"), 256)};
  const char* linhas[][3] = {
      {"30", "001", "COMBUSTÍVEIS E LUBRIFICANTES"}, {"30", "002", "GÊNEROS DE ALIMENTAÇÃO"},
      {"30", "016", "MATERIAL DE EXPEDIENTE D'ARCO"}, {"30", "017", "MATERIAL 50% RECICLADO"},
      {"36", "006", "SERVIÇOS TÉCNICOS PROFISSIONAIS"}, {"36", "035", "MULTAS INDEDUTÍVEIS"},
      {"39", "001", "ASSINATURA DE PERIÓDICOS"},       {"39", "002", "CONDOMÍNIOS"},
      {"14", "001", "DIÁRIAS NO PAÍS"},
  };
  for (const auto& l : linhas) p.rows.append({u(l[0]), u(l[1]), u(l[2])});
  p.save(pasta + u("ZARID_SUBELEMDESP_2013.XML"));
}

// The database refuses one court code, as it would refuse any row it cannot take.
const QString kCodigoRecusado = u(
    "CREATE EXCEPTION E_CODIGO_RECUSADO 'codigo recusado';\n"
    "SET TERM ^;\n"
    "CREATE TRIGGER TABCATEC_RECUSA FOR TABCATEC BEFORE UPDATE AS\n"
    "BEGIN\n"
    "  IF (NEW.COD_TCE = '3.3.90.14.01') THEN EXCEPTION E_CODIGO_RECUSADO;\n"
    "END^\n"
    "SET TERM ;^\n");

}  // namespace

class TestTFrmRelacionarCATEC : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteMapeamento> amb;
  std::unique_ptr<TFrmRelacionarCATEC> w;

  // extra is SQL run after the base script. With comTabela false the tables folder has no court
  // file at all.
  void abre(const QString& extra = {}, bool comTabela = true) {
    amb = std::make_unique<AmbienteMapeamento>(u("relacionamento_categorias.sql"), extra);
    if (comTabela) gravaTabelaTribunal(amb->inst.pastaTabelas());
    w = std::make_unique<TFrmRelacionarCATEC>(amb->dm, amb->msg);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  // The row whose column 0 holds catec, or -1 when absent.
  int linha(const char* catec) const { return linhaCom(w->modelo, 0, u(catec)); }
  // Columns 4 and 5 are read from the model, so they show unsaved edits. noBanco reads the stored
  // value instead.
  QString codigo(const char* catec) const { return celula(w->modelo, linha(catec), 4); }
  QString descricao(const char* catec) const { return celula(w->modelo, linha(catec), 5); }
  QVariant noBanco(const char* catec) const {
    // The category is bound as a parameter. A NULL result means nothing is stored for it.
    return amb->valor(u("SELECT COD_TCE FROM TABCATEC WHERE CATEC = ?"), {u(catec)});
  }
  // The current row changes the painting: the current row gets its own colours, and the others are
  // drawn as unselected rows.
  void vaiPara(const char* catec) { w->DBGrid1->setCurrentIndex(w->modelo->index(linha(catec), 0)); }
  // Types `texto` through the mask of the code cell of `catec` and leaves the cell with Enter.
  void digita(const char* catec, const QString& texto) {
    const QModelIndex i = w->modelo->index(linha(catec), 4);
    w->DBGrid1->setCurrentIndex(i);
    w->DBGrid1->edit(i);
    // The line editor exists under the viewport only while the cell is being edited.
    auto* ed = w->DBGrid1->viewport()->findChild<QLineEdit*>();
    QVERIFY(ed);
    // The mask takes eight digits. With seven, the last position stays blank: "3390300" gives
    // "3.3.90.30.0 ".
    QCOMPARE(ed->inputMask(), u("0.0.00.00.00;_"));
    // Selecting and deleting empties the mask, so the typed digits start at its first position.
    ed->selectAll();
    ed->del();
    if (!texto.isEmpty()) QTest::keyClicks(ed, texto);
    QTest::keyClick(ed, Qt::Key_Return);
    QTRY_VERIFY(!w->DBGrid1->viewport()->findChild<QLineEdit*>());  // the grid commits it queued
  }

 private slots:
  void cleanup() {
    w.reset();
    amb.reset();
  }

  // Only categories used by a commitment or previous category are listed, five in all. The title
  // of the court code column is underlined.
  void listaAsCategoriasUsadasComAsCores() {
    abre();
    QCOMPARE(w->windowTitle(), u("Relacionamento das Categorias Econômicas - SAGRES"));
    QCOMPARE(w->modelo->rowCount(), 5);
    QVERIFY(linha("3.3.90.36.06") >= 0);  // only a previous category
    QCOMPARE(linha("3.3.90.47.18"), -1);  // used by no commitment
    const QStringList titulos{u("Categoria KEPO"), u("Elem."), u("Desd."), u("Descrição da Categoria KEPO"),
                              u("Categoria TCE"), u("Descrição da Categoria TCE")};
    for (int c = 0; c < titulos.size(); ++c)
      QCOMPARE(w->modelo->headerData(c, Qt::Horizontal).toString(), titulos[c]);
    QVERIFY(w->modelo->headerData(4, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    QCOMPARE(descricao("3.3.90.30.01"), u("COMBUSTÍVEIS E LUBRIFICANTES"));

    vaiPara("3.3.90.14.14");  // the first row: the others are painted as unselected rows
    const QColor vermelho(255, 128, 128), verde(192, 220, 192);
    // Light red marks a court code that is empty or absent from the court table.
    QCOMPARE(fundo(w->modelo, linha("3.3.90.30.02"), 4), vermelho);  // empty
    QCOMPARE(fundo(w->modelo, linha("3.3.90.39.05"), 4), vermelho);  // "77" not in the court table
    const int mapeada = linha("3.3.90.30.01");
    // Mapped codes take the alternating row colour by parity. Row 2 gives 3 % 2 = 1, so
    // (218,218,197); row 1 gives 0, so (249,249,247).
    QCOMPARE(fundo(w->modelo, mapeada, 4), (mapeada + 1) % 2 ? QColor(218, 218, 197) : QColor(249, 249, 247));
    QCOMPARE(fundo(w->modelo, mapeada, 0), verde);
    // The current row: orange, its empty code bright red, bold text.
    const int atual = linha("3.3.90.14.14");
    QCOMPARE(fundo(w->modelo, atual, 0), QColor(255, 182, 108));
    QCOMPARE(fundo(w->modelo, atual, 4), QColor(255, 0, 0));
    QVERIFY(w->modelo->data(w->modelo->index(atual, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // Without the court file only empty codes turn red, because "77" has nothing to be checked
  // against, and descriptions are empty.
  void semOArquivoSoOsVaziosSaoMarcados() {
    abre({}, false);
    vaiPara("3.3.90.14.14");
    const int antigo = linha("3.3.90.39.05");
    QVERIFY(fundo(w->modelo, antigo, 4) != QColor(255, 128, 128));
    QCOMPARE(fundo(w->modelo, linha("3.3.90.30.02"), 4), QColor(255, 128, 128));
    QCOMPARE(descricao("3.3.90.30.01"), QString());
    QVERIFY(amb->msg.mensagens.isEmpty());  // no message when the court file is missing
    // Automatic classification has nothing to classify with: it says so and changes nothing.
    w->BitAutomatico->click();
    QCOMPARE(amb->msg.mensagens.size(), 1);
    QVERIFY(amb->textos().first().startsWith(u("Arquivo XML não encontrado")));
    // No row changed in the dataset.
    QCOMPARE(w->cdsCATEC.changeCount(), 0);
  }

  // Double-clicking the description cell opens the court list. Values are captured inside the
  // callback because the list is gone once it closes.
  void listaDoTribunalEscolheOSubelemento() {
    abre();
    QString status, titulo;
    int linhas = -1;
    QString inicial, pesquisado, porcento;
    testsupport::QuandoAbrirModal([&](QWidget* janela) {
      auto* lista = qobject_cast<TFListaCATEC*>(janela);
      if (!lista) {
        janela->close();
        return;
      }
      status = lista->lblStatus->text();
      titulo = lista->painel->titulo();
      linhas = lista->cdsDados.recordCount();
      inicial = lista->cdsDados.text(u("SUB"));  // placed on "0" + the local sub-element
      QTest::keyClicks(lista->edDescricao, u("50%"));
      lista->btnPesquisa->click();
      // Count then SUB: "1017" means one row, placed on sub-element 017.
      porcento = QString::number(lista->cdsDados.recordCount()) + lista->cdsDados.text(u("SUB"));
      lista->edDescricao->clear();
      QTest::keyClicks(lista->edDescricao, u("d'arco"));
      QTest::keyClick(lista->edDescricao, Qt::Key_Return);
      pesquisado = QString::number(lista->cdsDados.recordCount()) + lista->cdsDados.text(u("SUB"));
      QTest::keyClick(lista->edDescricao, Qt::Key_Down);
      QTest::keyClick(lista->grid, Qt::Key_Return);  // Enter in the grid presses "&OK"
    });
    // Element 30 gives four rows. The list starts on "0" plus the local "02". Choosing 016 stores
    // it in two digits as 3.3.90.30.16.
    duploCliqueNaCelula(w->DBGrid1, w->modelo->index(linha("3.3.90.30.02"), 3));
    QCOMPARE(titulo, u(" Relação de Categorias Econômicas"));
    QCOMPARE(status, u("3.3.90.30.02 - ELEMENTO (30)  Gêneros de alimentação"));
    QCOMPARE(linhas, 4);  // the element's sub-elements only
    QCOMPARE(inicial, u("002"));
    QCOMPARE(porcento, u("1017"));
    QCOMPARE(pesquisado, u("1016"));
    QCOMPARE(codigo("3.3.90.30.02"), u("3.3.90.30.16"));  // the sub-element in two digits
    QCOMPARE(descricao("3.3.90.30.02"), u("MATERIAL DE EXPEDIENTE D'ARCO"));
    QVERIFY(amb->msg.mensagens.isEmpty());
    QVERIFY(noBanco("3.3.90.30.02").isNull());  // nothing written before "&Salvar"
  }

  // F2 opens the same list. The "9" filter leaves no rows, so Ok keeps the old code and marks
  // nothing changed.
  void okNaListaVaziaNaoMudaNada() {
    abre();
    testsupport::QuandoAbrirModal([&](QWidget* janela) {
      auto* lista = qobject_cast<TFListaCATEC*>(janela);
      if (!lista) {
        janela->close();
        return;
      }
      QTest::keyClicks(lista->edCodigo, u("9"));  // no sub-element of 39 begins with "9"
      lista->BitOk->click();
    });
    vaiPara("3.3.90.39.05");
    QTest::keyClick(w->DBGrid1, Qt::Key_F2);
    QCOMPARE(codigo("3.3.90.39.05"), u("3.3.90.39.77"));
    QCOMPARE(w->cdsCATEC.changeCount(), 0);
    QVERIFY(amb->msg.mensagens.isEmpty());
  }

  // Seven digits fail the lookup and are kept as typed, with a warning. Eight valid digits are
  // accepted silently and bring the description.
  void codigoDigitadoForaDaTabelaFicaComAviso() {
    abre();
    digita("3.3.90.30.02", u("3390300"));
    QCOMPARE(amb->textos(), QStringList{kNaoEncontrada});
    QCOMPARE(amb->msg.mensagens.first().titulo, u("Atenção"));
    QCOMPARE(codigo("3.3.90.30.02"), u("3.3.90.30.0 "));  // kept as typed
    amb->msg.mensagens.clear();
    digita("3.3.90.30.02", u("33903017"));
    QVERIFY(amb->msg.mensagens.isEmpty());
    QCOMPARE(codigo("3.3.90.30.02"), u("3.3.90.30.17"));
    QCOMPARE(descricao("3.3.90.30.02"), u("MATERIAL 50% RECICLADO"));
  }

  // A blank mask is stored as NULL. Saving writes every row, clears the change count and leaves no
  // open transaction.
  void mascaraEmBrancoGravaNulo() {
    abre();
    digita("3.3.90.30.01", QString());
    QCOMPARE(codigo("3.3.90.30.01"), QString());
    QCOMPARE(descricao("3.3.90.30.01"), QString());
    w->BitSalvar->click();
    QCOMPARE(amb->textos(), QStringList{u("Arquivos alterados com sucesso!")});
    QVERIFY(noBanco("3.3.90.30.01").isNull());
    QCOMPARE(noBanco("3.3.90.39.05"), QVariant(u("3.3.90.39.77")));  // unchanged rows rewritten as they were
    QCOMPARE(w->cdsCATEC.changeCount(), 0);
    QVERIFY(!amb->dm.Conexao.inTransaction());
  }

  // acLimpa clears the current row's code. Cancel closes the window without writing.
  void limparECancelarNaoGravam() {
    abre();
    vaiPara("3.3.90.39.05");
    w->acLimpa->trigger();
    QCOMPARE(codigo("3.3.90.39.05"), QString());
    w->BitCancelar->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(noBanco("3.3.90.39.05"), QVariant(u("3.3.90.39.77")));
  }

  // The trigger refuses 3.3.90.14.01 on update. Automatic classification maps 14.14 to 14.01, the
  // table's first sub-element for element 14, keeps 36.06 and 39.77, and returns to row 0.
  void classificacaoAutomaticaEGravacaoRecusada() {
    abre(kCodigoRecusado);
    w->BitAutomatico->click();
    QCOMPARE(amb->textos(), QStringList{u("Relacionamento Automático Concluído com Sucesso!")});
    QCOMPARE(codigo("3.3.90.14.14"), u("3.3.90.14.01"));
    QCOMPARE(codigo("3.3.90.36.06"), u("3.3.90.36.06"));
    QCOMPARE(codigo("3.3.90.39.05"), u("3.3.90.39.77"));
    QCOMPARE(w->cdsCATEC.currentRow(), 0);
    amb->msg.mensagens.clear();

    // The database text is shown, no row is stored, not even 36.06, the transaction is closed, and
    // the grid edits stay pending.
    w->BitSalvar->click();
    // The database's refusal is shown; nothing is written and the edits stay.
    QVERIFY(!amb->msg.mensagens.isEmpty());
    QVERIFY2(amb->textos().join(u'\n').contains(u("codigo recusado")), qPrintable(amb->textos().join(u'\n')));
    QVERIFY(!amb->textos().contains(u("Arquivos alterados com sucesso!")));
    QVERIFY(noBanco("3.3.90.36.06").isNull());
    QVERIFY(noBanco("3.3.90.14.14").isNull());
    QVERIFY(!amb->dm.Conexao.inTransaction());
    QCOMPARE(codigo("3.3.90.14.14"), u("3.3.90.14.01"));
    QVERIFY(w->cdsCATEC.changeCount() > 0);
  }
};

QTEST_MAIN(TestTFrmRelacionarCATEC)
#include "tst_TFrmRelacionarCATEC.moc"
