// The main window on a small installation: title, status panels, command bar, commands, "Sair",
// Esc, the migration when shown, and the commands' state while a child window edits.
#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "shell/ComandosPrincipal.h"
#include "base/Fabricante.h"
#include "shell/ui/TFrmPrincipalPB2018.h"
#include "base/Tdm.h"
#include "base/Usuario.h"
#include "support/LinhasMapeamento.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "ui/BarraGrupos.h"
#include "ui/EsperaModal.h"
#include "ui/Janelas.h"
#include "shell/ui/JanelasDoModulo.h"

using testsupport::Instalacao;
using testsupport::LinhasMapeamento;
using testsupport::MensagensGravadas;
using testsupport::QuandoAbrirModal;

namespace {

// On the suite's schema, so that every window a command opens finds its tables: one entity, one
// budget unit in use, and the two mapping columns of DESDIS and RECDIS as the migration meets them.
const char* kFixture = R"(
INSERT INTO CADCLI (CLNT1, MEXER, EST) VALUES ('PREFEITURA MUNICIPAL DE SOUSA', '2017', 'PB');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL DE SOUSA', 1);
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'EXECUTIVO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'GABINETE DO PREFEITO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '0200101', 'GABINETE');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, COD_TCE, BALCO_TCE) VALUES (1, 1, '0200101', 'N', NULL, '31901100');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, COD_TCE, BALCO_TCE) VALUES (2, 1, '0200101', 'N', '', '33903000');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112020000', 'IPTU');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO_TCE) VALUES (10, 1, '1112020000', '11120200', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO_TCE) VALUES (11, 1, '1112020000', NULL, '17210100');
)";

// Every control of the command bar that runs a command, with that command.
struct Controle {
  // Either a menu QAction or the QPushButton that carries the command directly.
  QObject* objeto;
  const ComandoPrincipal* comando;
  // Any object that is not a QAction is treated as a widget, so a button's own enabled state is
  // read.
  bool habilitado() const {
    if (auto* a = qobject_cast<QAction*>(objeto)) return a->isEnabled();
    return static_cast<QWidget*>(objeto)->isEnabled();
  }
  // A menu item is triggered directly. A plain button gets a real mouse click, so its clicked
  // signal runs as it would for a user.
  void aciona() const {
    if (auto* a = qobject_cast<QAction*>(objeto))
      a->trigger();
    else
      QTest::mouseClick(static_cast<QPushButton*>(objeto), Qt::LeftButton);
  }
};

// Pairs the command definitions with the controls built from them, relying on the bar holding the
// same groups and buttons in the same order as GruposPrincipais.
QList<Controle> controles(const TFrmPrincipalPB2018& w) {
  QList<Controle> lista;
  const auto& grupos = GruposPrincipais();
  const auto& barra = w.barraComandos()->grupos();
  for (int g = 0; g < grupos.size(); ++g)
    for (int b = 0; b < grupos[g].botoes.size(); ++b) {
      QPushButton* botao = barra[g]->botoes()[b];
      const BotaoPrincipal& def = grupos[g].botoes[b];
      // A button without a menu carries its own command; a button with a menu contributes only its
      // items.
      if (def.menu.isEmpty()) {
        lista.append({botao, &def.comando});
        continue;
      }
      // Items are matched by position, so separators must also exist as actions in the menu (the
      // hidden one included); otherwise the later items would pair with the wrong commands.
      const auto acoes = botao->menu()->actions();
      for (int m = 0; m < def.menu.size(); ++m)
        if (!def.menu[m].separador()) lista.append({acoes[m], &def.menu[m]});
    }
  return lista;
}


}  // namespace

// Every test builds its own main window on one installation and one data module shared by the
// whole suite.
class TstPrincipal : public QObject {
  Q_OBJECT

 public slots:
  // Receives URLs that would otherwise go to the desktop, once a test routes a scheme here with
  // QDesktopServices::setUrlHandler.
  void abre(const QUrl& url) { m_abertos.append(url); }

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void mostrarLeOCadastroEMigra();
  void titulo_data();
  void titulo();
  void paineisDeStatus();
  void barraDeComandos();
  void comandoSemJanelaFicaDesabilitado();
  void cadaComandoHabilitadoAbreSuaJanela();
  void acertaCadastrosDuplicados();
  void ajudaELogo();
  void filhaNovaSubstituiAVisivel();
  void sairComFilhaVisivelFechaSoAFilha();
  void sairComFilhaOcultaEncerraAAplicacao();
  void escFechaAJanelaPrincipal();
  void fecharEsperaAFilhaQueAindaTrabalha();
  void edicaoNumaFilhaDesabilitaOsComandos();

 private:
  // Lives for the whole suite. It is created before the data module and destroyed after it.
  std::unique_ptr<Instalacao> m_inst;
  // Records every message shown by any window. init empties it before each test.
  MensagensGravadas m_msg;
  // Opened on the installation's databases, so it must be reset before the installation is torn
  // down.
  std::unique_ptr<Tdm> m_dm;
  // URLs caught by abre. init clears them.
  QList<QUrl> m_abertos;
};

void TstPrincipal::initTestCase() {
  Instalacao::Opcoes o;
  o.scripts = {QStringLiteral("kepo.sql")};
  o.fixture = QString::fromUtf8(kFixture);
  m_inst = std::make_unique<Instalacao>(o);
  // Built after the installation so that the constructor finds its databases.
  m_dm = std::make_unique<Tdm>(m_msg);
}

void TstPrincipal::init() {
  m_msg.mensagens.clear();
  m_abertos.clear();
}

void TstPrincipal::cleanupTestCase() {
  // The order matters: the connections close before the installation that holds their files goes
  // away.
  m_dm.reset();
  m_inst.reset();
}

void TstPrincipal::mostrarLeOCadastroEMigra() {
  // Rows read as FICHA:COD_TCE:BALCO_TCE, with "~" for NULL. Before the window is shown, ficha 1
  // has a NULL code and ficha 2 an empty one.
  QCOMPARE(LinhasMapeamento(*m_dm, QStringLiteral("DESDIS")), QStringLiteral("1:~:31901100 2::33903000"));
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  // The register is still unread after construction. Only show loads MEXER.
  QVERIFY(m_dm->MEXER.isEmpty());
  w.show();
  QCOMPARE(m_dm->MEXER, QStringLiteral("2017"));
  QCOMPARE(w.painelStatus(1)->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SOUSA"));
  // DESDIS had no code in COD_TCE: its codes moved. RECDIS had one: nothing changed there.
  QCOMPARE(LinhasMapeamento(*m_dm, QStringLiteral("DESDIS")), QStringLiteral("1:31901100:~ 2:33903000:~"));
  // RECDIS already had a code in COD_TCE, so both of its rows are left exactly as they were.
  QCOMPARE(LinhasMapeamento(*m_dm, QStringLiteral("RECDIS")), QStringLiteral("10:11120200:~ 11:~:17210100"));
  QVERIFY(m_msg.mensagens.isEmpty());
}

void TstPrincipal::titulo_data() {
  QTest::addColumn<bool>("executavelNaPasta");
  QTest::addColumn<QString>("esperado");
  // Without the program's file in the folder, the title falls back to the court's name alone.
  QTest::newRow("sem o executável") << false << QStringLiteral("Tribunal de Contas do Estado do Paraíba");
  // With the file present, the title shows the file's modification time as day/month/year
  // hours:minutes:seconds and ends with the version string.
  QTest::newRow("com o executável")
      << true
      << QStringLiteral("KEPO 8.0 - MODULO TCE-PB - Atualizado dia 05/03/2021 14:07:09   Versão : ");
}

void TstPrincipal::titulo() {
  QFETCH(bool, executavelNaPasta);
  QFETCH(QString, esperado);
  // The program's own file in the program folder, with a known modification time.
  QFile proprio(m_inst->pasta() + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  if (executavelNaPasta) {
    QVERIFY(proprio.open(QIODevice::WriteOnly));
    QVERIFY(proprio.setFileTime(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)),
                                QFileDevice::FileModificationTime));
    proprio.close();
    // The version is appended here because its value is only known at run time.
    esperado += m_dm->GetBuildInfo();
  }
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  // Deleted right after construction, since the title is computed when the window is built.
  proprio.remove();
  QCOMPARE(w.windowTitle(), esperado);
}

void TstPrincipal::paineisDeStatus() {
  // Cleared again right after construction, yet panel 3 still shows the name, so the user is
  // captured when the window is built.
  DefineUsuarioAtual(QStringLiteral("maria.souza"));
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  DefineUsuarioAtual({});
  w.show();
  QCOMPARE(w.painelStatus(0)->text(), QString());
  QCOMPARE(w.painelStatus(1)->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SOUSA"));
  QCOMPARE(w.painelStatus(2)->text(), QStringLiteral("Versão : ") + m_dm->GetBuildInfo());
  QCOMPARE(w.painelStatus(3)->text(), QStringLiteral("Usuário: maria.souza"));
  // The first three panels have a fixed width (minimum equals maximum).
  const int larguras[] = {108, 360, 110};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(w.painelStatus(i)->minimumWidth(), larguras[i]);
    QCOMPARE(w.painelStatus(i)->maximumWidth(), larguras[i]);
  }
  QVERIFY(w.painelStatus(3)->width() >= 40);  // the last panel takes the rest of the bar
  for (int i = 0; i < 4; ++i) QCOMPARE(w.painelStatus(i)->alignment(), Qt::Alignment(Qt::AlignCenter));
}

void TstPrincipal::barraDeComandos() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  // Groups, top to bottom, with their buttons ("caption|hint").
  const QList<QPair<QString, QStringList>> esperado = {
      {QStringLiteral("SAGRES - PB"), {QStringLiteral(" Gerar Arquivos          |Gerar Arquivos para o SAGRES")}},
      {QStringLiteral("Relacionamentos"), {QStringLiteral("Relacionamentos SAGRES|")}},
      {QStringLiteral("Cadastros"), {QStringLiteral("Código Agrup. Folha|"), QStringLiteral("Ordenadores por Unidade|")}},
      {QStringLiteral("Utilitários"), {QStringLiteral(" Utilitários SAGRES|")}},
      {QStringLiteral("MUNICIPAL"), {QStringLiteral(" Relatórios                  |Impressão dos Anexos")}},
  };
  const auto& grupos = w.barraComandos()->grupos();
  QCOMPARE(grupos.size(), esperado.size());
  for (int g = 0; g < grupos.size(); ++g) {
    QCOMPARE(grupos[g]->legenda(), esperado[g].first);
    QStringList botoes;
    for (QPushButton* b : grupos[g]->botoes()) botoes << b->text() + u'|' + b->toolTip();
    QCOMPARE(botoes, esperado[g].second);
    // Groups are stacked downwards: each y is strictly below the previous one. The -1 lets the
    // first group sit at y 0.
    QVERIFY(grupos[g]->y() > (g ? grupos[g - 1]->y() : -1));
  }
  QCOMPARE(w.barraComandos()->parentWidget()->width(), 193);

  // The two popup menus, in order; "-" a separator line, "(-)" a hidden one.
  auto itens = [](QPushButton* b) {
    QStringList r;
    for (QAction* a : b->menu()->actions())
      r << (a->isSeparator() ? (a->isVisible() ? QStringLiteral("-") : QStringLiteral("(-)")) : a->text());
    return r;
  };
  // The relationships menu has 14 entries, 9 of them commands.
  QCOMPARE(itens(grupos[1]->botoes()[0]),
           (QStringList{QStringLiteral("Relacionamento das Entidades Contábeis (KEPO - SAGRES)"),
                        QStringLiteral("-"),
                        QStringLiteral("Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)"),
                        QStringLiteral("-"),
                        QStringLiteral("Relacionamento dos Vinculos de Aplicação"),
                        QStringLiteral("Relacionamento dos SubElementos de Despesa"),
                        QStringLiteral("-"),
                        QStringLiteral("Relacionamento Receita Orçamentária"),
                        QStringLiteral("Relacionamento das Receitas de Dedução"),
                        QStringLiteral("-"),
                        QStringLiteral("Relacionamento Receita Extra"),
                        QStringLiteral("Relacionamento Despesa Extra"),
                        QStringLiteral("-"),
                        QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA")}));
  // The utilities menu has 5 commands. Its one hidden separator still takes a slot in the action
  // list.
  QCOMPARE(itens(grupos[3]->botoes()[0]),
           (QStringList{QStringLiteral("Acertar Informações Gerais para Exportação"), QStringLiteral("-"),
                        QStringLiteral("Configuração das Contas Correntes"), QStringLiteral("-"),
                        QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), QStringLiteral("(-)"),
                        QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"), QStringLiteral("-"),
                        QStringLiteral("Destravar Registros")}));

  // The classification grid's commands: window, title and the one page left visible.
  QStringList grade;
  // Four items open the same window class, told apart by the page they leave visible and by how
  // they open.
  for (const ComandoPrincipal& c : GruposPrincipais()[1].botoes[0].menu)
    if (c.janela == QLatin1String("TFM9"))
      grade << c.titulo + u'|' + c.pagina + u'|' +
                   (c.abertura == AberturaComando::Modal ? QStringLiteral("modal") : QStringLiteral("sem fundo"));
  QCOMPARE(grade, (QStringList{
                      QStringLiteral("   Relacionamento da Receita Orçamentária|RECEITA ORÇAMENTÁRIA|modal"),
                      QStringLiteral("   Relacionamento das Receitas de Deduções|RECEITA DE DEDUÇÃO|sem fundo"),
                      QStringLiteral("   Relacionamento da Receita Extra|FICHA DE RECEITA|modal"),
                      QStringLiteral("   Relacionamento da Despesa Extra|FICHA DE DESPESA|modal")}));

  QCOMPARE(w.btnAjuda()->text(), QStringLiteral("Arquivo de Help"));
  QCOMPARE(w.btnAjuda()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
  QCOMPARE(w.btnSair()->text(), QStringLiteral("Sair"));
  QCOMPARE(w.lblResolucao()->text(), QStringLiteral("Resolução nº 1.605/2007"));
  // The resolution label exists with its text but is never shown.
  QVERIFY(w.lblResolucao()->isHidden());
  QVERIFY(!w.imgLogo()->icon().isNull());
}

void TstPrincipal::comandoSemJanelaFicaDesabilitado() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  const QList<Controle> lista = controles(w);
  // The 4 buttons plus 9 relationship items and 5 utility items give 18.
  QCOMPARE(lista.size(), 18);  // 4 buttons with a command of their own, 14 menu items
  for (const Controle& c : lista) {
    // The rule checked: a control is enabled exactly when its command runs an external program or
    // a factory is registered for its window class.
    const bool existe = c.comando->abertura == AberturaComando::ProgramaExterno ||
                        static_cast<bool>(FabricaDaJanela(c.comando->janela));
    QVERIFY2(c.habilitado() == existe, qPrintable(c.comando->legenda));
  }
  // Windows of the module that exist now, and the external tool, are usable.
  for (const Controle& c : lista)
    if (c.comando->janela == QLatin1String("TfrmCaminhoNotas") ||
        c.comando->janela == QLatin1String("TDestravarRegistros") ||
        c.comando->janela == QLatin1String("TFrmAgPoliticoOrdenador") ||
        c.comando->janela == QLatin1String("TFrmTipoFolha") ||
        c.comando->janela == QLatin1String("TfrmAcerto") ||
        c.comando->janela == QLatin1String("TfrmContaCorrentePI") ||
        c.comando->abertura == AberturaComando::ProgramaExterno)
      QVERIFY2(c.habilitado(), qPrintable(c.comando->legenda));
  // The menu buttons themselves always open their menus.
  QVERIFY(w.barraComandos()->grupos()[1]->botoes()[0]->isEnabled());
  // Menu buttons carry no command of their own, so they stay enabled even when some of their items
  // are not.
  QVERIFY(w.barraComandos()->grupos()[3]->botoes()[0]->isEnabled());
}

// Opens each enabled command that has a window. Maximized children are checked in the MDI area,
// and every other window is caught as a modal when it appears and closed at once.
void TstPrincipal::cadaComandoHabilitadoAbreSuaJanela() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  int abertos = 0;
  for (const Controle& c : controles(w)) {
    // Disabled controls and the external tool, which has no window name, are skipped.
    if (!c.habilitado() || c.comando->janela.isEmpty()) continue;
    const QByteArray classe = c.comando->janela.toLatin1();
    if (c.comando->abertura == AberturaComando::FilhaMaximizada) {
      c.aciona();
      QMdiSubWindow* filha = w.areaTrabalho()->currentSubWindow();
      QVERIFY2(filha && filha->widget()->inherits(classe), classe.constData());
      QVERIFY(filha->isMaximized());
      // The area holds a single child, because each new child replaces the previous one.
      QCOMPARE(w.areaTrabalho()->subWindowList().size(), 1);  // one child at a time
      ++abertos;
      continue;
    }
    QPointer<QWidget> janela;
    bool daClasse = false;
    int fundos = -1;
    // Runs while the modal is up, before aciona returns, so its class and the count from
    // FundosAbertos are recorded at that moment.
    QuandoAbrirModal([&](QWidget* modal) {
      janela = modal;
      daClasse = modal->inherits(classe);
      fundos = FundosAbertos();
      modal->close();
    });
    c.aciona();
    QVERIFY2(daClasse, classe.constData());
    // QPointer becomes null once the closed modal has been deleted.
    QVERIFY2(janela.isNull(), "a modal window is destroyed after it closes");
    // Commands opened as Modal count one from FundosAbertos; the others count zero.
    QCOMPARE(fundos, c.comando->abertura == AberturaComando::Modal ? 1 : 0);
    ++abertos;
  }
  QVERIFY(abertos >= 2);
  // Only the budget revenue page of the classification grid says something as it opens: it
  // saves its corrections.
  for (const auto& m : m_msg.mensagens)
    QCOMPARE(m.texto, QStringLiteral("Informações Salvas Com Sucesso!"));
}

// The external tool, when missing, gives one message saying where to download it. When present, it
// is opened through the desktop with a file URL and no further message.
void TstPrincipal::acertaCadastrosDuplicados() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  const ComandoPrincipal* ferramenta = nullptr;
  // Takes the last external-program item of the utilities menu.
  for (const ComandoPrincipal& c : GruposPrincipais()[3].botoes[0].menu)
    if (c.abertura == AberturaComando::ProgramaExterno) ferramenta = &c;
  QVERIFY(ferramenta);

  // Missing from the program folder: where to download it.
  w.Executa(*ferramenta);
  // The message text embeds kDownloadTrelvado between quotes, followed by "!".
  QCOMPARE(m_msg.mensagens.size(), 1);
  QCOMPARE(m_msg.mensagens[0].texto,
           QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                          "Arquivo: \"Trelvado.exe\"\rFaça um Donwload do Arquivo em: \"") +
               kDownloadTrelvado + QStringLiteral("\"!"));
  QCOMPARE(m_msg.mensagens[0].titulo, QStringLiteral("Atenção"));
  QCOMPARE(m_msg.mensagens[0].icone, IconeMensagem::Informacao);

  // Present: a Windows program, handed to the desktop's opener here.
  QFile exe(m_inst->pasta() + QStringLiteral("Trelvado.exe"));
  QVERIFY(exe.open(QIODevice::WriteOnly));
  exe.close();
  // Sends file URLs to abre instead of a real program, so the test sees which path would be
  // opened.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
  w.Executa(*ferramenta);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  exe.remove();
  // Still one message: the tool is found this time, so no new notice is added.
  QCOMPARE(m_msg.mensagens.size(), 1);
  QCOMPARE(m_abertos.size(), 1);
  QCOMPARE(m_abertos[0].toLocalFile(), QFileInfo(exe).absoluteFilePath());
}

// The help button, on this installation, shows one message titled "Arquivo de Ajuda". The logo
// opens kSiteFabricante, caught through its URL scheme.
void TstPrincipal::ajudaELogo() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  QTest::mouseClick(w.btnAjuda(), Qt::LeftButton);
  QCOMPARE(m_msg.mensagens.size(), 1);
  QCOMPARE(m_msg.mensagens[0].titulo, QStringLiteral("Arquivo de Ajuda"));

  const QString esquema = QUrl(kSiteFabricante).scheme();
  QDesktopServices::setUrlHandler(esquema, this, "abre");
  QTest::mouseClick(w.imgLogo(), Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(esquema);
  QCOMPARE(m_abertos, QList<QUrl>{QUrl(kSiteFabricante)});
}

// AbreFilha shows a child maximized and replaces any child already open.
void TstPrincipal::filhaNovaSubstituiAVisivel() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  QPointer<QWidget> primeira = new QWidget;
  w.AbreFilha(primeira);
  QVERIFY(w.areaTrabalho()->currentSubWindow()->isMaximized());
  auto* segunda = new QWidget;
  w.AbreFilha(segunda);
  // Runs the pending deleteLater calls so that the replaced child's destruction can be observed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(primeira.isNull());  // closed and destroyed
  QCOMPARE(w.areaTrabalho()->subWindowList().size(), 1);
  QCOMPARE(w.areaTrabalho()->currentSubWindow()->widget(), segunda);
  QVERIFY(w.areaTrabalho()->currentSubWindow()->isMaximized());
}

// Sair with a visible active child closes only that child. The main window stays open.
void TstPrincipal::sairComFilhaVisivelFechaSoAFilha() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  QMdiSubWindow* filha = w.areaTrabalho()->addSubWindow(new QWidget);
  // Set so that closing also deletes the child window. Until deferred deletes run, it may only be
  // hidden.
  filha->setAttribute(Qt::WA_DeleteOnClose);
  filha->showMaximized();
  w.areaTrabalho()->setActiveSubWindow(filha);
  QPointer<QMdiSubWindow> vigia = filha;
  QTest::mouseClick(w.btnSair(), Qt::LeftButton);
  QVERIFY(vigia.isNull() || vigia->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(vigia.isNull());  // closed and destroyed
  QVERIFY(w.isVisible());
}

// Sair with the active child hidden ends the application's event loop.
void TstPrincipal::sairComFilhaOcultaEncerraAAplicacao() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  QMdiSubWindow* filha = w.areaTrabalho()->addSubWindow(new QWidget);
  filha->show();
  w.areaTrabalho()->setActiveSubWindow(filha);
  filha->hide();
  // The click is posted with a zero timer so that it runs inside exec, and exec returns 0 once
  // Sair ends the loop.
  QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.btnSair(), Qt::LeftButton); });
  // The message loop ends: the application is over.
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(!w.isVisible());
}

void TstPrincipal::escFechaAJanelaPrincipal() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  // Esc inside a child window is the child's business.
  auto* form = new QWidget;
  auto* edit = new QLineEdit(form);
  w.areaTrabalho()->addSubWindow(form)->show();
  edit->setFocus();
  // The child's line edit gets the Esc, and the main window stays open.
  QTest::keyClick(edit, Qt::Key_Escape);
  QVERIFY(w.isVisible());
  // Esc on the frame itself closes it.
  w.btnSair()->setFocus();
  // With focus on a control of the main window itself, Esc closes the window.
  QTest::keyClick(w.btnSair(), Qt::Key_Escape);
  QVERIFY(!w.isVisible());
}

namespace {

// A child window that cannot close yet, as the export window while its run finishes a file.
class FilhaOcupada : public QWidget {
 public:
  // While true, every close request is refused.
  bool ocupada = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (ocupada)
      e->ignore();
    else
      e->accept();
  }
};

}  // namespace

// Closing the module (its window's close button, or a termination request) closes the child
// windows first; one still at work keeps the module open until it closes, and the module closes
// with it then.
void TstPrincipal::fecharEsperaAFilhaQueAindaTrabalha() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  auto* filha = new FilhaOcupada;
  w.AbreFilha(filha);
  // The close request reaches the busy child first. Its refusal keeps both the child and the main
  // window open.
  w.close();
  QVERIFY(w.isVisible());
  QVERIFY(filha->isVisible());
  // The child's work ends and it closes itself.
  filha->ocupada = false;
  // The child now accepts. QTRY_VERIFY then polls, because the main window finishes closing only
  // after the child has gone.
  w.areaTrabalho()->currentSubWindow()->close();
  QTRY_VERIFY(!w.isVisible());
}

// LiberaCampos on a child form disables every command and the menu buttons. BloqueiaCampos puts
// each control back to its earlier state.
void TstPrincipal::edicaoNumaFilhaDesabilitaOsComandos() {
  TFrmPrincipalPB2018 w(*m_dm, m_msg);
  w.show();
  auto* form = new QWidget;
  new QLineEdit(form);
  w.areaTrabalho()->addSubWindow(form)->show();
  const QList<Controle> lista = controles(w);
  QList<bool> antes;
  // The states are recorded beforehand because some controls were already disabled, having no
  // window factory, and must stay so after BloqueiaCampos.
  for (const Controle& c : lista) antes << c.habilitado();
  QPushButton* menuRelacionamentos = w.barraComandos()->grupos()[1]->botoes()[0];

  LiberaCampos(form);
  for (const Controle& c : lista) QVERIFY2(!c.habilitado(), qPrintable(c.comando->legenda));
  QVERIFY(!menuRelacionamentos->isEnabled());

  BloqueiaCampos(form);
  for (int i = 0; i < lista.size(); ++i)
    QVERIFY2(lista[i].habilitado() == antes[i], qPrintable(lista[i].comando->legenda));
  QVERIFY(menuRelacionamentos->isEnabled());

  // A form that is not a child of the main window leaves the commands alone.
  QWidget solto;
  new QLineEdit(&solto);
  // The form is outside the MDI area, so the commands keep their states.
  LiberaCampos(&solto);
  for (int i = 0; i < lista.size(); ++i) QCOMPARE(lista[i].habilitado(), antes[i]);
}

// Provides main: it creates the application object and runs the private slots in declaration
// order, calling init before each test.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
