// The printed annexes on a small installation: each annex rendered to PDF and read back as text,
// the annex window, and tcepb-anexo.
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "mapping/ui/TFrmPesquisaVinculo.h"
#include "reports/ui/TfrmAnexosTCE.h"
#include "reports/ui/RelatoriosAnexos.h"
#include "base/Tdm.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"
#include "support/TextoPdf.h"
#include "ui/EsperaModal.h"

using namespace testsupport;

namespace {

Instalacao::Opcoes opcoes() {
  Instalacao::Opcoes o;
  o.scripts = {QStringLiteral("kepo.sql")};
  o.fixture = readFixture(QStringLiteral("anexos.sql"));
  o.comPcasp = false;
  return o;
}

// The text of the lines that contain `rotulo`, blanks made single.
QStringList linhasCom(const QString& texto, const QString& rotulo) {
  QStringList achadas;
  for (const QString& l : texto.split(u'\n'))
    if (l.simplified().contains(rotulo)) achadas << l.simplified();
  return achadas;
}

}  // namespace

class TestAnexos : public QObject {
  Q_OBJECT

  Instalacao instalacao{opcoes()};
  MensagensGravadas mensagens;
  std::unique_ptr<Tdm> dm;
  QTemporaryDir saida;

  SelecaoAnexos selecao(int mes, int empresa = 0) {
    SelecaoAnexos s;
    s.exercicio = QStringLiteral("2017");
    if (empresa != 0) s.EscolheEntidade(empresa, QStringLiteral("Prefeitura de Testópolis"));
    if (mes != 0) s.EscolheMes(mes);
    return s;
  }

  QString imprime(Anexo anexo, const SelecaoAnexos& s, const QString& nome) {
    std::optional<RelatorioBandas> r =
        MontaAnexo(dm->Conexao, anexo, s, QStringLiteral("PREFEITURA MUNICIPAL DE TESTÓPOLIS"));
    if (!r) return {};
    const QString pdf = saida.filePath(nome);
    r->GravaPdf(pdf);
    return TextoDoPdf(pdf);
  }

 private slots:
  void initTestCase() { dm = std::make_unique<Tdm>(mensagens); }

  // The header lines every annex prints, with its title, reference line and paper.
  void cabecalhos_data() {
    QTest::addColumn<int>("anexo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("papel");
    QTest::newRow("I") << int(Anexo::I) << "RELAÇÃO DE EMPENHOS EMITIDOS" << "REFERÊNCIA : MARçO DE 2017" << "842 x 595";
    QTest::newRow("II") << int(Anexo::II) << "RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO" << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("III") << int(Anexo::III) << "RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR" << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("IV") << int(Anexo::IV) << "BENS INCORPORADOS" << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("V") << int(Anexo::V) << "QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)" << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("VI") << int(Anexo::VI)
                        << "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO"
                        << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("VII") << int(Anexo::VII)
                         << "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO"
                         << "EXERCÍCIO : 2017" << "842 x 595";
    QTest::newRow("VIII") << int(Anexo::VIII) << "DECRETO Nº 1 , DE 10 DE MARÇO DE 2017 - LEI N.10"
                          << "EXERCÍCIO : 2017" << "612 x 792";
  }
  void cabecalhos() {
    QFETCH(int, anexo);
    QFETCH(QString, titulo);
    QFETCH(QString, referencia);
    QFETCH(QString, papel);
    const QString nome = QStringLiteral("cab%1.pdf").arg(anexo);
    const QString texto = imprime(Anexo(anexo), selecao(3), nome);
    QVERIFY(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTÓPOLIS")));
    QVERIFY(texto.contains(QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2017")));
    QVERIFY2(texto.contains(titulo), qPrintable(texto));
    QVERIFY(texto.contains(referencia));
    QVERIFY(texto.contains(QStringLiteral("ENTIDADE: CONSOLIDADO")));
    QVERIFY(texto.contains(QStringLiteral("Página 1 de ")));
    QVERIFY(TamanhoDaPaginaPdf(saida.filePath(nome)).startsWith(papel));
  }

  // Annex I in March: January 1st counts, April and the commitment without link do not;
  // the footers and the grand total add up.
  void anexoIEmpenhos() {
    const QString texto = imprime(Anexo::I, selecao(3), QStringLiteral("i.pdf"));
    QVERIFY(texto.contains(QStringLiteral("1000201 GABINETE DO PREFEITO")));
    QVERIFY(texto.contains(QStringLiteral("2001 MANUTENÇÃO DO GABINETE")));
    QVERIFY(texto.contains(QStringLiteral("01/01/2017")));
    QVERIFY(!texto.contains(QStringLiteral("10/04/2017")));
    QVERIFY(!texto.contains(QStringLiteral("10/03/2017")));  // no account link
    // Empenhado, anulado, liquidado, pago, a pagar.
    QCOMPARE(linhasCom(texto, QStringLiteral("TOTAL GERAL")),
             QStringList{QStringLiteral("TOTAL GERAL 6.500,50 500,00 2.000,00 0,00 6.000,50")});
    QCOMPARE(linhasCom(texto, QStringLiteral("TOTAL DO PROJETO ATIVIDADE")),
             (QStringList{QStringLiteral("TOTAL DO PROJETO ATIVIDADE 3.000,00 0,00 0,00 0,00 3.000,00"),
                          QStringLiteral("TOTAL DO PROJETO ATIVIDADE 3.500,50 500,00 2.000,00 0,00 3.000,50")}));
    QCOMPARE(linhasCom(texto, QStringLiteral("TOTAL DA UNIDADE")).size(), 1);

    // One entity: its name in the header, the other entity's commitment left out.
    const QString um = imprime(Anexo::I, selecao(3, 1), QStringLiteral("i1.pdf"));
    QVERIFY(um.contains(QStringLiteral("ENTIDADE: PREFEITURA DE TESTóPOLIS")));
    QCOMPARE(linhasCom(um, QStringLiteral("TOTAL GERAL")),
             QStringList{QStringLiteral("TOTAL GERAL 3.500,50 500,00 2.000,00 0,00 3.000,50")});
  }

  // Annexes II and III: what is payable at the end of the period; with a period given, the
  // month still filters and the period's end is the date of the balance.
  void restosAPagar() {
    QCOMPARE(linhasCom(imprime(Anexo::II, selecao(3), QStringLiteral("ii.pdf")), QStringLiteral("Total Geral")),
             QStringList{QStringLiteral("Total Geral 6.500,50 500,00 2.000,00 0,00 6.000,50")});
    SelecaoAnexos s = selecao(3);
    s.DefinePeriodo(QDate(2017, 1, 1), QDate(2017, 1, 31));
    QCOMPARE(linhasCom(imprime(Anexo::II, s, QStringLiteral("ii-periodo.pdf")), QStringLiteral("Total Geral")),
             QStringList{QStringLiteral("Total Geral 1.000,00 0,00 0,00 0,00 1.000,00")});
    const QString iii = imprime(Anexo::III, selecao(3), QStringLiteral("iii.pdf"));
    QVERIFY(iii.indexOf(QStringLiteral("ALFA COMÉRCIO")) < iii.indexOf(QStringLiteral("BETA OBRAS")));
    QCOMPARE(linhasCom(iii, QStringLiteral("Total Geral")),
             QStringList{QStringLiteral("Total Geral 6.500,50 500,00 2.000,00 0,00 6.000,50")});
  }

  // Annex IV in January starts on the 2nd; an asset acquired and written off in the period is
  // left out; a period given replaces the month's dates.
  void bens() {
    const QString janeiro = imprime(Anexo::IV, selecao(1), QStringLiteral("iv.pdf"));
    QVERIFY(!janeiro.contains(QStringLiteral("COMPUTADOR")));
    QVERIFY(!janeiro.contains(QStringLiteral("VEÍCULO")));
    QVERIFY(janeiro.contains(QStringLiteral("TERRENO")));
    QCOMPARE(linhasCom(janeiro, QStringLiteral("TOTAL GERAL")), QStringList{QStringLiteral("TOTAL GERAL 120.000,00")});
    SelecaoAnexos s = selecao(1);
    s.DefinePeriodo(QDate(2017, 1, 1), QDate(2017, 1, 31));
    const QString periodo = imprime(Anexo::IV, s, QStringLiteral("iv-periodo.pdf"));
    QCOMPARE(linhasCom(periodo, QStringLiteral("TOTAL DO GRUPO:")),
             (QStringList{QStringLiteral("TOTAL DO GRUPO: BENS IMÓVEIS 120.000,00"),
                          QStringLiteral("TOTAL DO GRUPO: BENS MÓVEIS 3.000,00")}));
    QCOMPARE(linhasCom(periodo, QStringLiteral("TOTAL GERAL")), QStringList{QStringLiteral("TOTAL GERAL 123.000,00")});
    // Nothing in February: the header and the message, not a blank page.
    const QString nada = imprime(Anexo::IV, selecao(2), QStringLiteral("iv-nada.pdf"));
    QVERIFY(nada.contains(QStringLiteral("BENS INCORPORADOS")));
    QVERIFY(nada.contains(kNenhumRegistro));
  }

  // Annex V: every commitment row of the budget lines (annulments and rows without link
  // included), the amount in the column of the kind of action, the group sums ahead.
  void detalhamentoDaDespesa() {
    const QString texto = imprime(Anexo::V, selecao(3), QStringLiteral("v.pdf"));
    QVERIFY(texto.contains(QStringLiteral("1 PODER EXECUTIVO")));
    QCOMPARE(linhasCom(texto, QStringLiteral("0001 3.3.90.30.01")),
             QStringList{QStringLiteral("0001 3.3.90.30.01 MATERIAL DE CONSUMO 3.700,50 3.700,50")});
    QCOMPARE(linhasCom(texto, QStringLiteral("1000201 GABINETE")),
             QStringList{QStringLiteral("1000201 GABINETE DO PREFEITO 3.000,00 3.700,50 0,00 6.700,50")});
    QCOMPARE(linhasCom(texto, QStringLiteral("TOTAL ")).last(), QStringLiteral("TOTAL 3.000,00 3.700,50 0,00 6.700,50"));
  }

  // Annexes VI and VII: the item's opening balance, dated the period's start (January 2nd).
  void extraOrcamentario() {
    const QString vi = imprime(Anexo::VI, selecao(1), QStringLiteral("vi.pdf"));
    QCOMPARE(linhasCom(vi, QStringLiteral("INSS RETIDO")),
             QStringList{QStringLiteral("0010 INSS RETIDO 150,00 0,00 0,00 150,00")});
    const QString vii = imprime(Anexo::VII, selecao(1), QStringLiteral("vii.pdf"));
    QCOMPARE(linhasCom(vii, QStringLiteral("SALDO ANTERIOR")),
             QStringList{QStringLiteral("0010 02/01/2017 SALDO ANTERIOR 150,00 0,00 0,00 150,00")});
    QVERIFY(vii.contains(QStringLiteral("21881010 INSS RETIDO")));
  }

  // Annex VIII: the texts of a decree, its appropriations and cover, one act per page; a
  // decree without movement opens a special credit of zero; printing twice gives the same.
  void decretos() {
    const QString texto = imprime(Anexo::VIII, selecao(3), QStringLiteral("viii.pdf"));
    const QStringList paginas = PaginasDoPdf(saida.filePath(QStringLiteral("viii.pdf")));
    QCOMPARE(paginas.size(), 2);
    const QString p1 = paginas[0].simplified(), p2 = paginas[1].simplified();
    QVERIFY(p1.contains(QStringLiteral("DECRETO Nº 1 , DE 10 DE MARÇO DE 2017 - LEI N.10")));
    QVERIFY(p1.contains(QStringLiteral("Abre no orçamento vigente crédito adicional extraordinário e da outras providências")));
    QVERIFY(p1.contains(QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE TESTÓPOLIS, no uso de suas atribuições legais.")));
    QVERIFY(p1.contains(QStringLiteral("DECRETA:")));
    QVERIFY(p1.contains(QStringLiteral("um crédito adicional extraordinário na importância de R$ 5.000,00 distribuídos")));
    QVERIFY(p1.contains(QStringLiteral("Anulação:")));
    QVERIFY(p1.contains(QStringLiteral("-5.000,00")));
    QVERIFY(p1.contains(QStringLiteral("Artigo 3o.- Este decreto entra em vigor na data de sua publicação.")));
    QVERIFY(p1.contains(QStringLiteral("TESTÓPOLIS, 10 de março de 2017")));
    QVERIFY(p1.contains(QStringLiteral("JOSÉ DA SILVA PREFEITO MUNICIPAL")));
    QVERIFY(p1.contains(kDadosEncerramento));
    QVERIFY(p2.contains(QStringLiteral("DECRETO Nº 2 , DE 15 DE MARÇO DE 2017 - LEI N.11")));
    QVERIFY(p2.contains(QStringLiteral("crédito adicional especial na importância de R$ 0,00")));
    QVERIFY(!p2.contains(QStringLiteral("Anulação:")));
    QCOMPARE(imprime(Anexo::VIII, selecao(3), QStringLiteral("viii-2.pdf")), texto);

    // The amount of article 1 padded to 17 characters.
    QVERIFY(Artigo1(LeDecretos(dm->Conexao, selecao(3)).decretos.first())
                .contains(QStringLiteral("R$         5.000,00 distribuídos")));
    // No act in the period: nothing to print.
    QVERIFY(!MontaAnexo(dm->Conexao, Anexo::VIII, selecao(5), QString()));
  }

  // An ordinance when the installation's default entity is not the executive.
  void portaria() {
    {
      fb::Query q(dm->Conexao, QStringLiteral("UPDATE CADCLI SET EMPRESA = 2"));
      q.execute();
    }
    const AnexoDecretos a = LeDecretos(dm->Conexao, selecao(3));
    {
      fb::Query q(dm->Conexao, QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
      q.execute();
    }
    QVERIFY(!a.decreto);
    QCOMPARE(TituloAto(a, a.decretos.first()), QStringLiteral("PORTARIA Nº 1 , DE 10 DE MARÇO DE 2017 - LEI N.10"));
    QVERIFY(PreambuloAto(a).endsWith(QStringLiteral(" resolve:\r")));
    QCOMPARE(Artigo3(a), QStringLiteral("Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.\r\r"));
  }

  // The kind of credit from the budget line of the first movement.
  void tipoCredito_data() {
    QTest::addColumn<QVariant>("dotac");
    QTest::addColumn<QString>("credito");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("sem ficha") << QVariant() << "OR" << " especial ";
    QTest::newRow("com dotação") << QVariant(QStringLiteral("10.00")) << "EX" << " suplementar ";
    QTest::newRow("ordinário") << QVariant(QStringLiteral("0")) << "OR" << " suplementar ";
    QTest::newRow("extraordinário") << QVariant(QStringLiteral("0")) << "EX" << " extraordinário ";
    QTest::newRow("especial") << QVariant(QStringLiteral("0")) << "ES" << " especial ";
  }
  void tipoCredito() {
    QFETCH(QVariant, dotac);
    QFETCH(QString, credito);
    QFETCH(QString, tipo);
    QCOMPARE(TipoCredito(dotac, credito), tipo);
  }

  // The window: no month and no period asks for one; a month prints and marks the line; a
  // period typed in the date edits replaces the month's dates.
  void pesquisaDoVinculo() {
    TfrmAnexosTCE w(*dm, mensagens);
    w.show();
    // The link group's search puts the chosen link into its boxes.
    testsupport::QuandoAbrirModal([](QWidget* janela) {
      auto* pesquisa = qobject_cast<TFrmPesquisaVinculo*>(janela);
      if (!pesquisa) {
        janela->close();
        return;
      }
      pesquisa->arvore->setCurrentItem(pesquisa->arvore->topLevelItem(0)->child(0));
      pesquisa->btnOk->click();
    });
    w.btnVinculo->click();
    QCOMPARE(w.VGRUPO->text(), QStringLiteral("001"));
    QCOMPARE(w.VCODIGO->text(), QStringLiteral("001"));
  }

  void janela() {
    TfrmAnexosTCE w(*dm, mensagens);
    QStringList impressos;
    w.destino = [&](RelatorioBandas& r) {
      const QString pdf = saida.filePath(QStringLiteral("janela%1.pdf").arg(impressos.size()));
      r.GravaPdf(pdf);
      impressos << TextoDoPdf(pdf);
    };
    w.resize(1000, 600);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Anexos PB"));
    QCOMPARE(w.lstEntidade->count(), 3);
    QCOMPARE(w.lstEntidade->item(0)->text(), QStringLiteral("00 - CONSOLIDADO"));
    QCOMPARE(w.lstEntidade->item(2)->text(), QStringLiteral("02 - Câmara de Testópolis"));
    QCOMPARE(w.lstAnexos->topLevelItemCount(), 8);
    QVERIFY(!w.grpVinculo->isVisible());

    mensagens.mensagens.clear();
    w.Imprime(0);
    QCOMPARE(mensagens.mensagens.size(), 1);
    QCOMPARE(mensagens.mensagens[0].texto, QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    QVERIFY(impressos.isEmpty());
    QVERIFY(w.lstAnexos->topLevelItem(0)->icon(0).isNull());

    w.lstMes->setCurrentRow(0);
    QCOMPARE(w.selecao().DtIni, QDate(2017, 1, 2));
    QCOMPARE(w.selecao().sDtIni, QStringLiteral("'01.01.2017'"));
    w.lstEntidade->setCurrentRow(1);
    QCOMPARE(w.selecao().CodEmp(), QStringLiteral("01"));
    w.lstEntidade->setCurrentRow(0);
    // A click on the annex's line prints it.
    QTreeWidgetItem* bens = w.lstAnexos->topLevelItem(3);
    QTest::mouseClick(w.lstAnexos->viewport(), Qt::LeftButton, {}, w.lstAnexos->visualItemRect(bens).center());
    QCOMPARE(impressos.size(), 1);
    QVERIFY(impressos[0].contains(QStringLiteral("TERRENO")));
    QVERIFY(!impressos[0].contains(QStringLiteral("COMPUTADOR")));
    QVERIFY(!w.lstAnexos->topLevelItem(3)->icon(0).isNull());

    w.edDtIni->setText(QStringLiteral("01/01/2017"));
    w.edDtFim->setText(QStringLiteral("31/01/2017"));
    w.Imprime(3);
    QCOMPARE(impressos.size(), 2);
    QVERIFY(impressos[1].contains(QStringLiteral("COMPUTADOR")));

    // Annex VIII without any act in the period.
    w.edDtIni->setText(QStringLiteral("01/05/2017"));
    w.edDtFim->setText(QStringLiteral("31/05/2017"));
    mensagens.mensagens.clear();
    w.Imprime(7);
    QCOMPARE(impressos.size(), 2);
    QCOMPARE(mensagens.mensagens.size(), 1);
    QCOMPARE(mensagens.mensagens[0].texto, kNenhumDecreto);
  }

  // tcepb-anexo: printed, nothing to print, bad arguments.
  void programa_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("anexo I") << QStringList{"--anexo", "I", "--mes", "03"} << 0 << QString();
    QTest::newRow("período") << QStringList{"--anexo", "vii", "--periodo", "01/01/2017", "31/03/2017", "--entidade", "1"}
                             << 0 << QString();
    QTest::newRow("sem decreto") << QStringList{"--anexo", "VIII", "--mes", "05"} << 2 << kNenhumDecreto;
    QTest::newRow("sem mês") << QStringList{"--anexo", "II"} << 2
                             << "Escolha o Mês de Referência ou Informe um Período !";
    QTest::newRow("anexo IX") << QStringList{"--anexo", "IX", "--mes", "03"} << 3 << "anexo inválido: IX";
    QTest::newRow("entidade") << QStringList{"--anexo", "I", "--mes", "03", "--entidade", "7"} << 3
                              << "Entidade 7 não cadastrada.";
  }
  void programa() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, saida);
    QFETCH(QString, mensagem);
    const QString pdf = this->saida.filePath(QStringLiteral("programa.pdf"));
    QFile::remove(pdf);
    QProcess p;
    p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-anexo"),
            QStringList{"--programa", instalacao.pasta(), "--pdf", pdf} + argumentos);
    QVERIFY(p.waitForFinished(-1));
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), saida);
    QCOMPARE(QFile::exists(pdf), saida == 0);
    if (!mensagem.isEmpty()) QVERIFY2(erro.contains(mensagem), qPrintable(erro));
  }
};

QTEST_MAIN(TestAnexos)
#include "tst_Anexos.moc"
