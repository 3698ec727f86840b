// The window helpers: modal display over the background, program starter, help call, browse and
// edit states of a maintenance form.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "base/Configuracao.h"
#include "support/MensagensGravadas.h"
#include "ui/EsperaModal.h"
#include "ui/Janelas.h"
#include "ui/TFrmFundo.h"

using testsupport::MensagensGravadas;
using testsupport::QuandoAbrirModal;

namespace {

// A modal window that, once shown, opens the next level with MostraModal and then closes with
// its own level times ten.
class Nivel : public QDialog {
 public:
  // The vectors belong to the test and are shared by every level, so each nested dialog adds to
  // the same record.
  Nivel(int nivel, QVector<int>* resultados, QVector<int>* fundos, QVector<int>* mostrados)
      : m_nivel(nivel), m_resultados(resultados), m_fundos(fundos), m_mostrados(mostrados) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    m_mostrados->append(m_nivel);
    // A zero-delay timer runs only once this dialog's modal loop is running, so the child is
    // opened from inside that loop and each level nests one deeper.
    QTimer::singleShot(0, this, [this] {
      m_fundos->append(FundosAbertos());
      // The child lives on the stack: it exists only while MostraModal runs and is gone before
      // this level closes.
      Nivel filho(m_nivel + 1, m_resultados, m_fundos, m_mostrados);
      m_resultados->append(MostraModal(&filho));
      // The result is this level's number times ten, so level 1 makes the outer MostraModal return
      // 10.
      done(m_nivel * 10);
    });
  }

 private:
  int m_nivel;
  QVector<int>* m_resultados;
  QVector<int>* m_fundos;
  QVector<int>* m_mostrados;
};

}  // namespace

class TstJanelas : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices calls the handler by its method name, so this has to be a slot; it records
  // the URL instead of opening it.
  void abre(const QUrl& url) { m_abertos.append(url); }

 private slots:
  void mostraModalDevolveOResultadoSobreOFundo();
  void fundoEscureceAAreaDeTrabalho();
  void sextaChamadaAninhadaDevolveZero();
  void executaProgramaNaoPassaPorShell();
  void executaProgramaInexistente();
  void ajudaAusenteAvisa();
  void ajudaPresenteAbreOArquivo();
  void bloqueiaELiberaCampos();

 private:
  QList<QUrl> m_abertos;
};

void TstJanelas::mostraModalDevolveOResultadoSobreOFundo() {
  QDialog alvo;
  QPointer<TFrmFundo> fundo;
  int fundosDuranteAJanela = 0;
  // The action runs inside alvo's event loop, while MostraModal is still waiting, so the
  // background is open at that moment.
  QuandoAbrirModal([&](QWidget* w) {
    QCOMPARE(w, &alvo);
    fundosDuranteAJanela = FundosAbertos();
    // A QPointer to the visible background turns null when the background is destroyed, which the
    // last check relies on.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFrmFundo*>(t); f && f->isVisible()) fundo = f;
    alvo.done(7);
    QVERIFY(fundo);
  });
  QCOMPARE(MostraModal(&alvo), 7);
  QCOMPARE(fundosDuranteAJanela, 1);
  QCOMPARE(FundosAbertos(), 0);
  QVERIFY(fundo.isNull());  // the background was there, and is destroyed after the call
}

void TstJanelas::fundoEscureceAAreaDeTrabalho() {
  QDialog alvo;
  // Built directly, without MostraModal, so its look and placement can be checked before it is
  // shown.
  TFrmFundo fundo(1, &alvo);
  QVERIFY(fundo.windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(fundo.palette().color(QPalette::Window), QColor(83, 83, 83));
  // Opacity is stored as a real number between 0 and 1; 200 of 255 is the darkening level.
  QCOMPARE(qRound(fundo.windowOpacity() * 255), 200);
  QCOMPARE(fundo.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
  QuandoAbrirModal([&](QWidget*) {
    // alvo's window stacks over the background's window, so the dialog stays above the darkened
    // desktop.
    QCOMPARE(alvo.windowHandle()->transientParent(), fundo.windowHandle());
    alvo.done(3);
  });
  QCOMPARE(fundo.exec(), 3);  // the background takes over the window's result
}

void TstJanelas::sextaChamadaAninhadaDevolveZero() {
  QVector<int> resultados, fundos, mostrados;
  Nivel primeiro(1, &resultados, &fundos, &mostrados);
  QCOMPARE(MostraModal(&primeiro), 10);
  // Levels 1 to 5 were shown, each over one more background; the sixth call showed nothing.
  QCOMPARE(mostrados, (QVector<int>{1, 2, 3, 4, 5}));
  QCOMPARE(fundos, (QVector<int>{1, 2, 3, 4, 5}));
  // Results as the calls returned, innermost first: the sixth 0, then levels 5, 4, 3, 2.
  QCOMPARE(resultados, (QVector<int>{0, 50, 40, 30, 20}));
  QCOMPARE(FundosAbertos(), 0);
}

void TstJanelas::executaProgramaNaoPassaPorShell() {
  QTemporaryDir dir;
  // Through a shell this would touch "a" and "b"; as one argument it is one file name.
  const QString nome = dir.filePath(QStringLiteral("a; touch b"));
  QVERIFY(ExecutaPrograma(QStringLiteral("touch"), {nome}));
  while (!QFile::exists(nome)) QTest::qWait(10);
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a"))));
}

void TstJanelas::executaProgramaInexistente() {
  QVERIFY(!ExecutaPrograma(QStringLiteral("/nao/existe/programa")));
}

void TstJanelas::ajudaAusenteAvisa() {
  QTemporaryDir dir;
  // An empty temporary folder as the program folder means the help file cannot be found there.
  DefinePastaPrograma(dir.path());
  MensagensGravadas msg;
  AbreAjuda(QStringLiteral("::/IDH_Topic190.htm"), msg);
  // The folder is reset so that later tests do not look in a removed temporary folder.
  DefinePastaPrograma({});
  QCOMPARE(msg.mensagens.size(), 1);
  QCOMPARE(msg.mensagens[0].texto,
           QStringLiteral("O Arquivo de Ajuda do KEPO 8.0 (KEPO9.chm), \r\nNão foi Encontrado, Faça "
                          "uma Atualização do Item \"Arquivo de Ajuda do KEPO 8.0\"."));
  QCOMPARE(msg.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));
  QCOMPARE(msg.mensagens[0].icone, IconeMensagem::Aviso);
}

void TstJanelas::ajudaPresenteAbreOArquivo() {
  QTemporaryDir dir;
  // Found without regard to case, as on Windows.
  QFile chm(dir.filePath(QStringLiteral("kepo9.CHM")));
  QVERIFY(chm.open(QIODevice::WriteOnly));
  chm.close();
  DefinePastaPrograma(dir.path());
  // File URLs go to abre() instead of to the desktop, so nothing is really opened.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
  m_abertos.clear();
  MensagensGravadas msg;
  AbreAjuda(QStringLiteral("::/IDH_Topic190.htm"), msg);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  DefinePastaPrograma({});
  QVERIFY(msg.mensagens.isEmpty());
  QCOMPARE(m_abertos.size(), 1);
  // The URL points to the file under its real name on disk, case included.
  QCOMPARE(m_abertos[0].toLocalFile(), QFileInfo(chm).absoluteFilePath());
}

void TstJanelas::bloqueiaELiberaCampos() {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  // The controls sit inside a group box, so locking and unlocking have to reach past the form's
  // direct children.
  auto* grupo = new QGroupBox(&form);  // controls inside containers count too
  auto* dentro = new QVBoxLayout(grupo);
  layout->addWidget(grupo);
  auto* edit = new QLineEdit(grupo);
  auto* data = new QDateEdit(grupo);
  auto* memo = new QTextEdit(grupo);
  auto* marca = new QCheckBox(grupo);
  auto* combo = new QComboBox(grupo);
  combo->setEditable(true);
  auto* fixo = new QLineEdit(grupo);
  // fixo is tagged to keep its state; the checks show that locking leaves it enabled.
  DefineTag(fixo, kTagMantemEstado);
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(data), static_cast<QWidget*>(memo),
                     static_cast<QWidget*>(marca), static_cast<QWidget*>(combo), static_cast<QWidget*>(fixo)})
    dentro->addWidget(w);

  // Buttons marked `confirmaCancela` are enabled only while fields are unlocked, and the others
  // only while they are locked.
  struct Botao {
    QAbstractButton* botao;
    bool confirmaCancela;
  };
  auto push = [&](const char* nome) {
    auto* b = new QPushButton(&form);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  };
  auto tool = [&](const char* nome) {
    auto* b = new QToolButton(&form);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
  };
  // Name and class both decide a button's side: push "bitOK" goes the opposite way from tool
  // "BitOk", and tool "btncancelar" the opposite way from tool "bitcancelar".
  const QVector<Botao> botoes = {
      {push("btnOK"), true},        {push("BtnCancelar"), true},  {push("btnIncluir"), false},
      {push("bitOK"), false},       {tool("BitOk"), true},        {tool("bitcancelar"), true},
      {tool("btnPasta2"), true},    {tool("btncancelar"), false}, {tool("btnPesquisa"), false},
  };

  // Locked fields get this grey as their base colour; unlocked ones go back to the application's
  // active base colour.
  const QColor cinza(232, 232, 232);
  const QColor branco = QApplication::palette().color(QPalette::Active, QPalette::Base);

  BloqueiaCampos(&form);
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(data), static_cast<QWidget*>(memo),
                     static_cast<QWidget*>(marca), static_cast<QWidget*>(combo)}) {
    QVERIFY2(!w->isEnabled(), w->metaObject()->className());
    QCOMPARE(w->palette().color(QPalette::Base), cinza);
  }
  // Besides being disabled, the date edit and the combo box's line edit are also made read-only,
  // and unlocking undoes that.
  QVERIFY(data->isReadOnly());
  QVERIFY(combo->lineEdit()->isReadOnly());
  QVERIFY(fixo->isEnabled());
  for (const Botao& b : botoes) QVERIFY2(b.botao->isEnabled() != b.confirmaCancela, qPrintable(b.botao->objectName()));

  LiberaCampos(&form);
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(data), static_cast<QWidget*>(memo),
                     static_cast<QWidget*>(marca), static_cast<QWidget*>(combo)}) {
    QVERIFY2(w->isEnabled(), w->metaObject()->className());
    QCOMPARE(w->palette().color(QPalette::Base), branco);
  }
  QVERIFY(!data->isReadOnly());
  QVERIFY(!combo->lineEdit()->isReadOnly());
  for (const Botao& b : botoes) QVERIFY2(b.botao->isEnabled() == b.confirmaCancela, qPrintable(b.botao->objectName()));

  // A control with tag 99 keeps what its screen gave it, in both directions.
  fixo->setEnabled(false);
  LiberaCampos(&form);
  QVERIFY(!fixo->isEnabled());
}

QTEST_MAIN(TstJanelas)
#include "tst_janelas.moc"
