// The export window and tcepb-export on the demo installation write the same bytes: March of the
// executive, every file of the list, clicked through the window on the offscreen platform and run
// by the program, each on its own copy of the installation (the financial journal draws its
// numbers from the database's generator, so both runs start from the same database).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "demo/DemoDeTeste.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "support/MensagensGravadas.h"

class TestExportacaoDaDemo : public QObject {
  Q_OBJECT

 private slots:
  void janelaEProgramaGravamOsMesmosArquivos() {
    QTemporaryDir tmp;
    const OpcoesDemo o = opcoesDemo(tmp.path() + QStringLiteral("/demo/"));
    const ResultadoDemo demo = ConstroiDemo(o);
    const QString copia = tmp.path() + QStringLiteral("/copia");
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), o.pasta, copia}), 0);

    // The program first: the embedded engine gives the database to one process at a time.
    const QString pelaLinha = tmp.path() + QStringLiteral("/programa/");
    QDir().mkpath(pelaLinha);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"),
            {QStringLiteral("--programa"), o.pasta, QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--entidade"),
             QStringLiteral("1"), QStringLiteral("--saida"), pelaLinha, QStringLiteral("--arquivos"),
             QStringLiteral("1-41")});
    QVERIFY(p.waitForFinished(600000));
    QVERIFY2(p.exitCode() == 0, p.readAll().constData());

    // Then the window, with its output folder elsewhere.
    const QString pelaJanela = tmp.path() + QStringLiteral("/janela/");
    QDir().mkpath(pelaJanela);
    DefinePastaPrograma(copia + u'/');
    IniFile(ArquivoTcepbParam()).writeString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), pelaJanela);
    {
      testsupport::MensagensGravadas msg;
      Tdm dm(msg);
      TfrmGeraArquivoTXT w(dm, msg);
      w.resize(1280, 860);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QCOMPARE(w.edCaminho->text(), pelaJanela);
      w.cboMesSAGRES->setCurrentIndex(3);  // "03 - Março"
      QTest::mouseClick(w.btnselecionaarq, Qt::LeftButton);
      QTest::mouseClick(w.btnDesmarcarTodos, Qt::LeftButton);
      for (QCheckBox* ch : w.checklistarq) {
        QTest::mouseClick(ch, Qt::LeftButton, {}, QPoint(6, ch->height() / 2));
      }
      QTest::mouseClick(w.btnFecharSelecao, Qt::LeftButton);
      w.edEmpresa->clear();
      QTest::keyClicks(w.edEmpresa, QStringLiteral("1"));
      QFocusEvent saindo(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(w.edEmpresa, &saindo);
      QCOMPARE(w.edUnidade->text(), QString::number(demo.unidadeGestora));
      QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
      QVERIFY(!msg.mensagens.isEmpty());
      QCOMPARE(msg.mensagens.last().texto, QStringLiteral("Arquivos Gerados Com Sucesso!"));
      w.close();
    }
    DefinePastaPrograma({});

    // The same forty-one files, byte for byte.
    const QStringList arquivos = QDir(pelaLinha).entryList(QDir::Files, QDir::Name);
    QCOMPARE(arquivos, QDir(pelaJanela).entryList(QDir::Files, QDir::Name));
    QCOMPARE(arquivos.size(), 41);
    QStringList vazios;
    for (const QString& nome : arquivos) {
      QFile a(pelaLinha + nome), b(pelaJanela + nome);
      QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
      const QByteArray da = a.readAll();
      if (da.isEmpty()) vazios << nome.mid(12);  // without the unit and the month
      QVERIFY2(da == b.readAll(), qPrintable(nome));
    }
    // Nothing in March: the programmes and budget units (all created in January) and the
    // transfers received (the executive receives none in March).
    const QStringList esperados{QStringLiteral("Programas.txt"), QStringLiteral("TransfRecebida.txt"),
                                QStringLiteral("UnidadeOrcamentaria.txt")};
    QVERIFY2(vazios == esperados, qPrintable(vazios.join(u' ')));
  }
};

QTEST_MAIN(TestExportacaoDaDemo)
#include "tst_ExportacaoDaDemo.moc"
