// The budget revenue chart's lookup list on the offscreen platform, over a throw-away
// installation whose reference-table folder holds a small chart.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "mapping/AmbienteMapeamento.h"
#include "mapping/PlanoReceitaDeTeste.h"
#include "mapping/ui/TFListaOrc.h"
#include "ui/EsperaModal.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

using namespace testsupport;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
// Expected message texts for choosing a synthetic account and for a missing chart file.
const QString kSintetica = u("Conta Sintética não pode ser Relacionada!");
const QString kSemArquivo = u("Erro, Arquivo não Encontrado!");
// Foreground the checks expect on synthetic rows.
const QColor kCorSintetica(0, 128, 128);

// Installation options without databases: the list reads only the XML chart in the tables folder.
Instalacao::Opcoes semBancos() {
  Instalacao::Opcoes o;
  o.comBanco = false;
  o.comPcasp = false;
  return o;
}

}  // namespace

class TestTFListaOrc : public QObject {
  Q_OBJECT

  std::unique_ptr<Instalacao> inst;
  MensagensGravadas msg;
  std::unique_ptr<TFListaOrc> lista;

  // Path of the chart the list reads; tests remove or overwrite it to simulate a missing or broken
  // file.
  QString arquivo() const { return inst->pastaTabelas() + u("ZARID_RECEITAORC_2016.XML"); }
  // Opens the list as the revenue relationship screen does: title, status, the code box preset.
  void abre(const char* codigo, bool codigoFixo = false) {
    // A new list is built on each call, recording its messages into msg instead of showing boxes.
    lista = std::make_unique<TFListaOrc>(msg);
    lista->painel->setTitulo(u("Código da Receita Orçamentária"));
    lista->lblStatus->setText(u("1.1.1.2.02.00.00 - IPTU"));
    lista->edCodigo->setText(u(codigo));
    // A fixed code disables the code box, as for deductions.
    lista->edCodigo->setEnabled(!codigoFixo);
    lista->show();
    // Waits until the window is active so that focus checks and key clicks reach it.
    QVERIFY(QTest::qWaitForWindowActive(lista.get()));
  }
  QStringList codigos() const { return CodigosVisiveis(lista->cdsDados); }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : msg.mensagens) t << m.texto;
    return t;
  }
  // Makes the row whose column 0 holds the code current through the grid, then checks that the
  // dataset followed the grid to that record.
  void vaiPara(const char* codigo) {
    const int linha = linhaCom(lista->modelo, 0, u(codigo));
    QVERIFY2(linha >= 0, codigo);
    lista->grid->setCurrentIndex(lista->modelo->index(linha, 1));
    QCOMPARE(lista->cdsDados.text(u("CODIGO")), u(codigo));
  }

 private slots:
  void init() {
    // Each test starts from a new installation, a full test chart and an empty message log.
    inst = std::make_unique<Instalacao>(semBancos());
    GravaPlanoReceita(inst->pastaTabelas());
    msg.mensagens.clear();
  }
  void cleanup() {
    // The list is released before the installation whose folder it read.
    lista.reset();
    inst.reset();
  }

  void mostraOPlanoPesquisadoPeloCodigoDoChamador() {
    abre("111");
    QCOMPARE(lista->windowTitle(), u("LISTA"));
    QCOMPARE(lista->painel->titulo(), u("Código da Receita Orçamentária"));
    QCOMPARE(lista->lblStatus->text(), u("1.1.1.2.02.00.00 - IPTU"));
    QCOMPARE(lista->modelo->headerData(0, Qt::Horizontal).toString(), u(" Código"));
    QCOMPARE(lista->modelo->headerData(1, Qt::Horizontal).toString(), u(" Descrição"));
    // The preset "111" keeps only the codes beginning with it, so 11000000 is left out.
    QCOMPARE(codigos(), (QStringList{u("11120200"), u("11130500")}));
    QCOMPARE(celula(lista->modelo, 1, 1), u("IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA"));
    QVERIFY(msg.mensagens.isEmpty());
    // Deletes are refused.
    QVERIFY(!lista->cdsDados.remove());
    QCOMPARE(lista->cdsDados.recordCount(), 2);
  }

  void pesquisaComEnterEComPesquisaLendoOArquivoDeNovo() {
    abre("");
    // An empty code lists the whole chart.
    QCOMPARE(codigos().size(), PlanoReceitaDeTeste().size());

    // Enter in the description box.
    lista->edDescricao->setText(u("serviços"));
    QTest::keyClick(lista->edDescricao, Qt::Key_Return);
    // The description search ignores case: "serviços" matches the ISS description.
    QCOMPARE(codigos(), QStringList{u("11130500")});

    // Enter in the code box: code and description together.
    lista->edCodigo->setText(u("9"));
    lista->edDescricao->setText(u("iptu"));
    QTest::keyClick(lista->edCodigo, Qt::Key_Enter);
    // Enter in the code box applies both boxes at once: codes beginning with 9 whose description
    // has "iptu".
    QCOMPARE(codigos(), (QStringList{u("91120200"), u("95111250")}));

    // "Pesquisa" reads the file again: a chart changed meanwhile is what the list shows.
    QVector<ContaReceitaDeTeste> menor = PlanoReceitaDeTeste();
    menor.removeIf([](const ContaReceitaDeTeste& c) { return QByteArray(c.codigo) == "91120200"; });
    GravaPlanoReceita(inst->pastaTabelas(), menor);
    lista->btnPesquisa->click();
    // The chart rewritten without 91120200 is read again on Pesquisa, so the removed account
    // disappears from the list.
    QCOMPARE(codigos(), QStringList{u("95111250")});

    // Typed text is searched for as it is.
    lista->edCodigo->clear();
    lista->edDescricao->setText(u("d'arco"));
    lista->btnPesquisa->click();
    // A quote and a percent sign are matched literally, not as query syntax or wildcards.
    QCOMPARE(codigos(), QStringList{u("17250000")});
    lista->edDescricao->setText(u("50%"));
    QTest::keyClick(lista->edDescricao, Qt::Key_Return);
    QCOMPARE(codigos(), QStringList{u("19990000")});
    QVERIFY(msg.mensagens.isEmpty());
  }

  void focoVaiAoCodigoOuADescricaoComONove_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("fixo");
    QTest::addColumn<bool>("naDescricao");
    // Focus goes to the description when the code is "9", whether fixed or typed, and to the code
    // box otherwise.
    QTest::newRow("code of the revenue line") << u("1112") << false << false;
    QTest::newRow("empty code") << QString() << false << false;
    QTest::newRow("deductions, code fixed") << u("9") << true << true;
    QTest::newRow("nine typed") << u("9") << false << true;
  }
  void focoVaiAoCodigoOuADescricaoComONove() {
    QFETCH(QString, codigo);
    QFETCH(bool, fixo);
    QFETCH(bool, naDescricao);
    abre(codigo.toUtf8().constData(), fixo);
    QLineEdit* esperado = naDescricao ? lista->edDescricao : lista->edCodigo;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(esperado));
    // The caret at the end, nothing selected: what is typed goes after the code.
    QTest::qWait(20);
    if (!naDescricao) QCOMPARE(lista->edCodigo->cursorPosition(), codigo.size());
    QVERIFY(!lista->edCodigo->hasSelectedText());

    // After a search from the grid the focus comes back the same way, the caret at the end.
    lista->edCodigo->setCursorPosition(0);
    lista->grid->setFocus();
    QTRY_VERIFY(lista->grid->hasFocus());
    lista->btnPesquisa->click();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(esperado));
    if (!naDescricao) QCOMPARE(lista->edCodigo->cursorPosition(), codigo.size());
  }

  void contaSinteticaPintadaENegritoQuandoSelecionada() {
    abre("11");
    vaiPara("11120200");
    const QAbstractItemModel* m = lista->modelo;
    const int sintetica = linhaCom(m, 0, u("11000000"));
    const int analitica = linhaCom(m, 0, u("11120200"));
    for (int coluna : {0, 1}) {
      QCOMPARE(m->data(m->index(sintetica, coluna), Qt::ForegroundRole).value<QColor>(), kCorSintetica);
      QCOMPARE(m->data(m->index(analitica, coluna), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    }
    QVERIFY(!m->data(m->index(sintetica, 0), Qt::FontRole).value<QFont>().bold());
    // Only the current row gets the selection background; the other rows get the backgrounds noted
    // beside each check.
    QCOMPARE(fundo(m, analitica, 0), QColor(255, 182, 108));
    QCOMPARE(fundo(m, linhaCom(m, 0, u("11130500")), 0), QColor(218, 218, 197));  // record 3

    vaiPara("11000000");
    // Bold appears in both columns only while the synthetic row is current.
    QVERIFY(m->data(m->index(sintetica, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(m->data(m->index(sintetica, 1), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(fundo(m, sintetica, 1), QColor(255, 182, 108));
    QCOMPARE(fundo(m, analitica, 1), QColor(249, 249, 247));  // record 2
    QVERIFY(!m->data(m->index(analitica, 1), Qt::FontRole).value<QFont>().bold());
  }

  void contaSinteticaNaoFechaPorNenhumCaminho() {
    abre("11");
    vaiPara("11000000");
    const QModelIndex sintetica = lista->grid->currentIndex();
    // Every route that could close the window: the two buttons, Escape, Return, double click and
    // close.
    const std::function<void()> caminhos[] = {
        [&] { lista->BitOk->click(); },
        [&] { lista->BitVoltar->click(); },
        [&] { QTest::keyClick(lista->grid, Qt::Key_Escape); },
        [&] { QTest::keyClick(lista->grid, Qt::Key_Return); },
        [&] { duploCliqueNaCelula(lista->grid, sintetica); },
        [&] { lista->close(); },
    };
    int vez = 0;
    for (const auto& fecha : caminhos) {
      msg.mensagens.clear();
      fecha();
      // vez names the route that failed; after each route the window is still open, one untitled,
      // iconless synthetic-account message was shown and the record is unchanged.
      QVERIFY2(lista->isVisible(), qPrintable(QString::number(vez)));
      QCOMPARE(textos(), QStringList{kSintetica});
      QCOMPARE(msg.mensagens.first().titulo, kTituloAplicacao);
      QCOMPARE(msg.mensagens.first().icone, IconeMensagem::Nenhum);
      QCOMPARE(lista->cdsDados.text(u("CODIGO")), u("11000000"));
      ++vez;
    }

    // An account kept in the books is chosen.
    msg.mensagens.clear();
    vaiPara("11130500");
    // Return on an analytic account accepts the dialog with a choice and no message.
    QTest::keyClick(lista->grid, Qt::Key_Return);
    QVERIFY(!lista->isVisible());
    QCOMPARE(lista->result(), int(QDialog::Accepted));
    QVERIFY(lista->temEscolha());
    QCOMPARE(lista->cdsDados.text(u("CODIGO")), u("11130500"));
    QVERIFY(msg.mensagens.isEmpty());
  }

  void abertaComMostraModalSoDevolveUmaContaEscriturada() {
    lista = std::make_unique<TFListaOrc>(msg);
    lista->painel->setTitulo(u("Códigos das Receitas de Dedução"));
    lista->edCodigo->setText(u("9"));
    lista->edCodigo->setEnabled(false);
    bool ficouAberta = false;
    // The hook runs once the modal loop shows a window; any window that is not the list is closed.
    // Inside it, OK on synthetic 95000000 must leave the list open, and OK on analytic 95111250
    // must end the loop.
    QuandoAbrirModal([&](QWidget* janela) {
      auto* l = qobject_cast<TFListaOrc*>(janela);
      if (!l) {
        janela->close();
        return;
      }
      l->cdsDados.locate({u("CODIGO")}, {u("95000000")});
      l->BitOk->click();
      ficouAberta = l->isVisible();
      l->cdsDados.locate({u("CODIGO")}, {u("95111250")});
      l->BitOk->click();
    });
    const int resultado = MostraModal(lista.get());
    QVERIFY(ficouAberta);
    QCOMPARE(textos(), QStringList{kSintetica});
    QCOMPARE(resultado, int(QDialog::Accepted));
    QVERIFY(lista->temEscolha());
    QCOMPARE(lista->cdsDados.text(u("CODIGO")), u("95111250"));
  }

  void listaVaziaFechaNormalmente() {
    abre("8");
    // Code "8" matches nothing in the chart.
    QCOMPARE(lista->modelo->rowCount(), 0);
    lista->BitOk->click();
    QVERIFY(!lista->isVisible());
    QVERIFY(!lista->temEscolha());
    QVERIFY(msg.mensagens.isEmpty());
  }

  void arquivoAusenteAvisaENaoCarregaNada() {
    QVERIFY(QFile::remove(arquivo()));
    abre("11");
    // A missing file gives one message under the application title, an empty list and no choice.
    QCOMPARE(textos(), QStringList{kSemArquivo});
    QCOMPARE(msg.mensagens.first().titulo, kTituloAplicacao);
    QCOMPARE(msg.mensagens.first().icone, IconeMensagem::Nenhum);
    QCOMPARE(lista->modelo->rowCount(), 0);
    QVERIFY(!lista->temEscolha());

    // The file appears: the next search lists it; it disappears again: nothing stays listed.
    GravaPlanoReceita(inst->pastaTabelas());
    lista->btnPesquisa->click();
    // Once the file is back, the next search lists it again; removing it again empties the list on
    // the next Enter.
    QCOMPARE(codigos(), (QStringList{u("11000000"), u("11120200"), u("11130500")}));
    QVERIFY(QFile::remove(arquivo()));
    msg.mensagens.clear();
    QTest::keyClick(lista->edCodigo, Qt::Key_Return);
    QCOMPARE(textos(), QStringList{kSemArquivo});
    QCOMPARE(lista->modelo->rowCount(), 0);
    lista->BitVoltar->click();
    QVERIFY(!lista->isVisible());
  }

  void arquivoQuebradoExplicadoSemNadaCarregado() {
    QFile f(arquivo());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A truncated data packet that is not valid XML.
    f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>");
    f.close();
    abre("11");
    QCOMPARE(msg.mensagens.size(), 1);
    // Which file is broken is said.
    QVERIFY2(msg.mensagens.first().texto.contains(u("ZARID_RECEITAORC_2016.XML")),
             qPrintable(msg.mensagens.first().texto));
    QCOMPARE(lista->modelo->rowCount(), 0);
    // With nothing loaded, OK closes the window normally.
    lista->BitOk->click();
    QVERIFY(!lista->isVisible());
  }

  void ajudaMostraComoAtualizarAsTabelas() {
    abre("11");
    lista->BitAjuda->click();
    QCOMPARE(msg.mensagens.size(), 1);
    // Help shows a single message titled "ATENÇÃO".
    QCOMPARE(msg.mensagens.first().titulo, u("ATENÇÃO"));
    QVERIFY(msg.mensagens.first().texto.startsWith(u("Atulize o Arquivo XML")));
  }
};

QTEST_MAIN(TestTFListaOrc)
#include "tst_TFListaOrc.moc"
