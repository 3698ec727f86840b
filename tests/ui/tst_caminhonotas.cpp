// The text-editor path window: key BLOCO_NOTAS of section PCEPB of "TCEPBPARAM.INI".
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/IniFile.h"
#include "ui/TfrmCaminhoNotas.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "ui/PainelTitulo.h"

using testsupport::Instalacao;
using testsupport::MensagensGravadas;

namespace {

// The tests here use only the installation's folders and the INI file, so the installation is
// built without the database options.
Instalacao::Opcoes semBancos() {
  Instalacao::Opcoes o;
  o.comBanco = false;
  o.comPcasp = false;
  return o;
}

const QString kTitulo =
    QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");

}  // namespace

class TstCaminhoNotas : public QObject {
  Q_OBJECT

 private slots:
  void legendas();
  void caminhoIdaEVolta_data();
  void caminhoIdaEVolta();
};

void TstCaminhoNotas::legendas() {
  Instalacao inst(semBancos());
  MensagensGravadas msg;
  TfrmCaminhoNotas janela(msg);
  QCOMPARE(janela.windowTitle(), kTitulo);
  QCOMPARE(janela.findChild<PainelTitulo*>()->titulo(), kTitulo);
  QCOMPARE(janela.findChild<QGroupBox*>()->title(), QStringLiteral(" Salvo Arquivos em: "));
  const QString explicacao = janela.findChild<QLabel*>(QStringLiteral("lblExplicacao"))->text();
  QVERIFY(explicacao.startsWith(QStringLiteral(
      "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\npara "
      "visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\nEx: ")));
  QCOMPARE(janela.btnSalvar()->text(), QStringLiteral("&Salvar"));
}

// `mostrado` is what the path box shows when the window opens, before anything is saved.
void TstCaminhoNotas::caminhoIdaEVolta_data() {
  QTest::addColumn<QString>("arquivo");  // the INI file as it exists before ("" = none)
  QTest::addColumn<QString>("conteudo");
  QTest::addColumn<QString>("mostrado");
  QTest::newRow("sem arquivo") << QString() << QString() << QString();
  // The file name and the key are in lower case while the window uses "TCEPBPARAM.INI" and
  // BLOCO_NOTAS, so this row checks that both are found without regard to case.
  QTest::newRow("arquivo com a chave, nome em outra caixa")
      << QStringLiteral("tcepbparam.ini")
      << QStringLiteral("[PCEPB]\r\nCAMINHO=C:\\SAGRES\\\r\nbloco_notas=C:\\windows\\notepad.exe\r\n")
      << QStringLiteral("C:\\windows\\notepad.exe");
}

void TstCaminhoNotas::caminhoIdaEVolta() {
  QFETCH(QString, arquivo);
  QFETCH(QString, conteudo);
  QFETCH(QString, mostrado);
  Instalacao inst(semBancos());
  QString ini = inst.pastaAno() + QStringLiteral("TCEPBPARAM.INI");
  if (!arquivo.isEmpty()) {
    // The check below reads the file that was actually written, under its lower-case name.
    ini = inst.pastaAno() + arquivo;
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo.toLatin1());
  }

  MensagensGravadas msg;
  {
    TfrmCaminhoNotas janela(msg);
    janela.show();
    QCOMPARE(janela.edCaminho()->text(), mostrado);
    janela.edCaminho()->setText(QStringLiteral("/usr/bin/editor de texto"));
    QTest::mouseClick(janela.btnSalvar(), Qt::LeftButton);
  }
  // The save confirmation should be the only message.
  QCOMPARE(msg.mensagens.size(), 1);
  QCOMPARE(msg.mensagens[0].texto, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
  QCOMPARE(msg.mensagens[0].titulo, QStringLiteral("TCE-PB"));

  // Reading the upper-case key from the same file shows that the saved value is the one found,
  // whatever case the file had before.
  const IniFile lido(ini);
  QCOMPARE(lido.readString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS")),
           QStringLiteral("/usr/bin/editor de texto"));
  if (!arquivo.isEmpty())  // the file's other keys stay
    QCOMPARE(lido.readString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")), QStringLiteral("C:\\SAGRES\\"));

  // The next time the window opens it shows what was saved.
  TfrmCaminhoNotas outra(msg);
  outra.show();
  QCOMPARE(outra.edCaminho()->text(), QStringLiteral("/usr/bin/editor de texto"));
}

QTEST_MAIN(TstCaminhoNotas)
#include "tst_caminhonotas.moc"
