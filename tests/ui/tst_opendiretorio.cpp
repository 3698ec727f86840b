// The folder picker: selection shown with a separator, "Selecionar", "Sair", "Nova Pasta" and
// "Deletar Pasta".
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/TfrmOpenDiretorio.h"
#include "support/MensagensGravadas.h"
#include "ui/EsperaModal.h"

using testsupport::MensagensGravadas;
using testsupport::QuandoAbrirModal;

namespace {

// The message given when the chosen folder is missing or when there is no folder at all.
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

// A folder as the picker shows it: native separators and one at the end.
QString mostrado(const QString& pasta) {
  // cleanPath first drops any trailing separator, so "/t/Vazia/" and "/t/Vazia" both come out as
  // "/t/Vazia/" on Unix.
  return QDir::toNativeSeparators(QDir::cleanPath(pasta)) + QDir::separator();
}

// Answers the name box of "Nova Pasta" with `nome` (or cancels it), after checking its texts.
void respondeNome(const QString& nome, bool confirma = true) {
  // This has to be called before the click: the name box opens inside the click handler, and the
  // timer acts on it from within its loop.
  QuandoAbrirModal([nome, confirma](QWidget* w) {
    auto* caixa = qobject_cast<QInputDialog*>(w);
    QVERIFY(caixa);
    QCOMPARE(caixa->windowTitle(), QStringLiteral("Nova Pasta"));
    QCOMPARE(caixa->labelText(), QStringLiteral("Digite o Nome:"));
    QCOMPARE(caixa->textValue(), QStringLiteral("Nova Pasta"));
    caixa->setTextValue(nome);
    // reject() stands for the user cancelling the name box.
    confirma ? caixa->accept() : caixa->reject();
  });
}

}  // namespace

class TstOpenDiretorio : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void legenda();
  void selecionarDevolveAPastaMostrada();
  void selecionarSemPastaQueExista();
  void sairDevolveVazio();
  void novaPasta();
  void novaPastaQueJaExiste();
  void novaPastaCanceladaOuSemPasta();
  void deletarPasta();

 private:
  // A new temporary folder is made before every test; replacing the old one removes it from disk,
  // along with anything a test created or deleted.
  std::unique_ptr<QTemporaryDir> m_base;
  QString pasta(const QString& nome) const { return m_base->filePath(nome); }
};

void TstOpenDiretorio::init() {
  m_base = std::make_unique<QTemporaryDir>();
  QDir d(m_base->path());
  // Three folders: one with a non-ASCII name, one empty, and one whose subfolder makes it
  // non-empty for the delete tests.
  d.mkpath(QStringLiteral("Saída SAGRES"));
  d.mkpath(QStringLiteral("Vazia"));
  d.mkpath(QStringLiteral("Cheia/dentro"));
}

void TstOpenDiretorio::legenda() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  QCOMPARE(picker.windowTitle(), QStringLiteral("Selecione o Diretório"));
  for (auto [botao, texto] : {std::pair{picker.btnSelecionar(), "Selecionar"}, {picker.btnSair(), "Sair"},
                              {picker.btnNovaPasta(), "Nova Pasta"}, {picker.btnDeletarPasta(), "Deletar Pasta"}})
    QCOMPARE(botao->text(), QString::fromUtf8(texto));
}

void TstOpenDiretorio::selecionarDevolveAPastaMostrada() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  picker.SelecionaPasta(pasta(QStringLiteral("Saída SAGRES")));
  const QString esperado = mostrado(pasta(QStringLiteral("Saída SAGRES")));
  // The shown path and the label both use native separators and end with one.
  QCOMPARE(picker.CaminhoMostrado(), esperado);
  QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("lblCaminho"))->text(), esperado);

  QTest::mouseClick(picker.btnSelecionar(), Qt::LeftButton);
  // Selecting returns exactly the path that was shown, accepts the dialog and closes it without a
  // message.
  QCOMPARE(picker.DiretorioSelecionado, esperado);
  QCOMPARE(picker.result(), int(QDialog::Accepted));
  QVERIFY(!picker.isVisible());
  QVERIFY(msg.mensagens.isEmpty());
}

void TstOpenDiretorio::selecionarSemPastaQueExista() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  // Nothing selected yet.
  QTest::mouseClick(picker.btnSelecionar(), Qt::LeftButton);
  // A folder that disappeared after it was selected.
  picker.SelecionaPasta(pasta(QStringLiteral("Vazia")));
  QVERIFY(QDir(pasta(QStringLiteral("Vazia"))).removeRecursively());
  QTest::mouseClick(picker.btnSelecionar(), Qt::LeftButton);

  // One message for each click: the first had no folder selected, the second a folder that had
  // been removed.
  QCOMPARE(msg.mensagens.size(), 2);
  for (const auto& m : msg.mensagens) {
    QCOMPARE(m.texto, kInvalido);
    QCOMPARE(m.titulo, QStringLiteral("TCE-PB"));
  }
  // After a refused selection the picker stays open and nothing is selected.
  QVERIFY(picker.isVisible());
  QVERIFY(picker.DiretorioSelecionado.isEmpty());
}

void TstOpenDiretorio::sairDevolveVazio() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  picker.SelecionaPasta(pasta(QStringLiteral("Saída SAGRES")));
  // A value left from an earlier choice, so the check below shows that Sair clears it.
  picker.DiretorioSelecionado = QStringLiteral("escolha anterior");
  QTest::mouseClick(picker.btnSair(), Qt::LeftButton);
  QVERIFY(picker.DiretorioSelecionado.isEmpty());
  QCOMPARE(picker.result(), int(QDialog::Rejected));
  QVERIFY(!picker.isVisible());
}

void TstOpenDiretorio::novaPasta() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  picker.SelecionaPasta(pasta(QStringLiteral("Saída SAGRES")));
  // Missing parents are created too.
  respondeNome(QStringLiteral("2017/Março"));
  QTest::mouseClick(picker.btnNovaPasta(), Qt::LeftButton);
  QVERIFY(QFileInfo(pasta(QStringLiteral("Saída SAGRES/2017/Março"))).isDir());
  QVERIFY(msg.mensagens.isEmpty());
  // The tree shows it and it can be chosen.
  picker.SelecionaPasta(pasta(QStringLiteral("Saída SAGRES/2017/Março")));
  QCOMPARE(picker.CaminhoMostrado(), mostrado(pasta(QStringLiteral("Saída SAGRES/2017/Março"))));
}

void TstOpenDiretorio::novaPastaQueJaExiste() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  picker.SelecionaPasta(m_base->path());
  respondeNome(QStringLiteral("Cheia"));
  QTest::mouseClick(picker.btnNovaPasta(), Qt::LeftButton);
  // The name is refused with one message, and the existing folder and its contents stay.
  QCOMPARE(msg.mensagens.size(), 1);
  QCOMPARE(msg.mensagens[0].texto, QStringLiteral("Diretório Já Existe!"));
  QVERIFY(QFileInfo::exists(pasta(QStringLiteral("Cheia/dentro"))));
}

void TstOpenDiretorio::novaPastaCanceladaOuSemPasta() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  // Without a selected folder there is no place for a new one: no name is asked.
  QTest::mouseClick(picker.btnNovaPasta(), Qt::LeftButton);
  QCOMPARE(msg.mensagens.size(), 1);
  QCOMPARE(msg.mensagens[0].texto, kInvalido);

  picker.SelecionaPasta(m_base->path());
  respondeNome(QStringLiteral("Cancelada"), false);
  QTest::mouseClick(picker.btnNovaPasta(), Qt::LeftButton);
  QVERIFY(!QFileInfo::exists(pasta(QStringLiteral("Cancelada"))));
  // Cancelling creates nothing, neither under the typed name nor under the default one, and adds
  // no message.
  QVERIFY(!QFileInfo::exists(pasta(QStringLiteral("Nova Pasta"))));
  QCOMPARE(msg.mensagens.size(), 1);
}

void TstOpenDiretorio::deletarPasta() {
  MensagensGravadas msg;
  TfrmOpenDiretorio picker(msg);
  picker.show();
  // An empty folder is removed.
  picker.SelecionaPasta(pasta(QStringLiteral("Vazia")));
  QTest::mouseClick(picker.btnDeletarPasta(), Qt::LeftButton);
  QVERIFY(!QFileInfo::exists(pasta(QStringLiteral("Vazia"))));
  // After a delete the picker shows the parent of the removed folder.
  QCOMPARE(picker.CaminhoMostrado(), mostrado(m_base->path()));
  // A folder with contents stays.
  picker.SelecionaPasta(pasta(QStringLiteral("Cheia")));
  QTest::mouseClick(picker.btnDeletarPasta(), Qt::LeftButton);
  // A folder that still has contents is kept, without a message.
  QVERIFY(QFileInfo::exists(pasta(QStringLiteral("Cheia/dentro"))));
  QVERIFY(msg.mensagens.isEmpty());
  // A folder that no longer exists.
  picker.SelecionaPasta(pasta(QStringLiteral("Saída SAGRES")));
  // Removed behind the picker's back, so the delete button meets a folder that no longer exists.
  QVERIFY(QDir().rmdir(pasta(QStringLiteral("Saída SAGRES"))));
  QTest::mouseClick(picker.btnDeletarPasta(), Qt::LeftButton);
  QCOMPARE(msg.mensagens.size(), 1);
  QCOMPARE(msg.mensagens[0].texto, kInvalido);
}

QTEST_MAIN(TstOpenDiretorio)
#include "tst_opendiretorio.moc"
