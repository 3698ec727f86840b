/*
 * Builds the module's frame: the top band, the command bar filled from GruposPrincipais, an MDI
 * work area and a four-panel status bar. Every command control is stored in m_comandos with a
 * pointer to its command, so HabilitaComandos can later re-enable each one against its
 * availability. Executa looks up the factory for a command's window class and opens the result as
 * a maximised child, shows it as a modal dialog, or starts the external program. Closing goes
 * through the children first. closeEvent refuses while a child stays visible and sets a flag, and
 * each destroyed child then retries closing the frame.
 */
#include "shell/ui/TFrmPrincipalPB2018.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Configuracao.h"
#include "base/Fabricante.h"
#include "base/FormatoData.h"
#include "mapping/MigracaoMapeamento.h"
#include "base/Tdm.h"
#include "base/Usuario.h"
#include "ui/AreaTrabalho.h"
#include "ui/BarraGrupos.h"
#include "ui/Estilo.h"
#include "ui/Imagens.h"
#include "ui/Janelas.h"
#include "shell/ui/JanelasDoModulo.h"

namespace {

const QString kTituloPadrao = QStringLiteral("Tribunal de Contas do Estado do Paraíba");

// Picks the icon from the command's window class. A menu button gets Utilitarios when its first
// item opens TfrmAcerto; everything else falls through to Relacionamentos.
Imagens::Figura figuraDoBotao(const BotaoPrincipal& b) {
  const QString& janela = b.comando.janela;
  if (janela == QLatin1String("TfrmGeraArquivoTXT")) return Imagens::Figura::GerarArquivos;
  if (janela == QLatin1String("TFrmTipoFolha")) return Imagens::Figura::Cadastros;
  if (janela == QLatin1String("TFrmAgPoliticoOrdenador")) return Imagens::Figura::Ordenadores;
  if (janela == kJanelaAnexos) return Imagens::Figura::Relatorios;
  if (b.menu.size() > 0 && b.menu.first().janela == QLatin1String("TfrmAcerto"))
    return Imagens::Figura::Utilitarios;
  return Imagens::Figura::Relacionamentos;
}

// Each part of the frame carries its own style, so that nothing of it reaches the windows that
// open inside or over the frame.
QString estiloTopo() {
  // The three arguments fill %1 with dark blue, %2 with blue and %3 with gold, in that order.
  return QStringLiteral(
             "#pnlTopo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
             "  stop:0.6 %2, stop:1 %1); border-bottom: 2px solid %3; }"
             "#lblResolucao { color: white; font-weight: bold; }"
             "QToolButton#imgLogo { border: none; background: transparent; }"
             "QPushButton#btnSair { color: white; font-weight: bold; padding: 6px 16px;"
             "  border: 1px solid rgba(255,255,255,90); border-radius: 5px;"
             "  background: rgba(255,255,255,30); }"
             "QPushButton#btnSair:hover { background: rgba(255,255,255,60); }")
      .arg(Estilo::kAzulEscuro.name(), Estilo::kAzul.name(), Estilo::kDourado.name());
}

QString estiloComandos() {
  return QStringLiteral(
             "#pnlComandos { background: %2; border-right: 1px solid %3; }"
             "QPushButton#btnAjuda { text-align: left; padding: 6px 8px; border-radius: 4px;"
             "  border: 1px solid %3; background: white; color: %1; }"
             "QPushButton#btnAjuda:hover { background: %2; }")
      .arg(Estilo::kAzulEscuro.name(), Estilo::kAzulClaro.name(), Estilo::kAzulClaro.darker(115).name());
}

QString estiloStatus() {
  return QStringLiteral(
             "QStatusBar { background: %2; border-top: 1px solid %3; }"
             "QStatusBar::item { border: none; }"
             "QLabel { color: %1; border: 1px solid %3; border-radius: 2px;"
             "  background: white; padding: 1px 4px; }")
      .arg(Estilo::kAzulEscuro.name(), Estilo::kAzulClaro.name(), Estilo::kAzulClaro.darker(115).name());
}

// WA_StyledBackground makes a plain QWidget paint its style-sheet background. The object name must
// match the #selector used in the style.
void preparaPainel(QWidget* painel, const QString& nome, const QString& estilo) {
  painel->setObjectName(nome);
  painel->setStyleSheet(estilo);
  painel->setAttribute(Qt::WA_StyledBackground);
}

QPushButton* botaoComFigura(Imagens::Figura figura, const QString& texto, const QString& nome,
                            QWidget* pai) {
  auto* b = new QPushButton(Imagens::Icone(figura), texto, pai);
  b->setObjectName(nome);
  b->setIconSize(QSize(24, 24));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

TFrmPrincipalPB2018::TFrmPrincipalPB2018(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_mensagens(mensagens) {
  setObjectName(QStringLiteral("TFrmPrincipalPB2018"));
  setWindowTitle(kTituloPadrao);
  setWindowIcon(Imagens::Icone(Imagens::Figura::Aplicacao));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* topo = new QWidget(central);
  MontaTopo(topo);
  layout->addWidget(topo);
  auto* meio = new QHBoxLayout;
  meio->setSpacing(0);
  auto* comandos = new QWidget(central);
  MontaComandos(comandos);
  meio->addWidget(comandos);
  m_area = new AreaTrabalho(central);
  meio->addWidget(m_area, 1);
  layout->addLayout(meio, 1);
  setCentralWidget(central);
  MontaStatus();

  // Replaces the default title only when the program's own executable is found.
  DefineTitulo();
  // Panel 1 (client) is filled in showEvent, panel 2 gets the version and panel 3 the user.
  // MontaStatus must run first, because it creates m_paineis.
  m_paineis[2]->setText(QStringLiteral("Versão : ") + m_dm.GetBuildInfo());
  m_paineis[3]->setText(QStringLiteral("Usuário: ") + UsuarioAtual());
  DefineFormatoDataCurta(QStringLiteral("dd/MM/yyyy"));

  // The frame fills the screen's work area; on an 800-pixel-wide screen it is maximised.
  if (QScreen* tela = screen()) {
    setGeometry(tela->availableGeometry());
    // Only a screen exactly 800 pixels wide triggers the maximised state.
    if (tela->geometry().width() == 800) setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void TFrmPrincipalPB2018::MontaTopo(QWidget* topo) {
  preparaPainel(topo, QStringLiteral("pnlTopo"), estiloTopo());
  topo->setFixedHeight(68);
  auto* layout = new QHBoxLayout(topo);
  layout->setContentsMargins(14, 6, 14, 6);
  layout->setSpacing(18);

  m_logo = new QToolButton(topo);
  m_logo->setObjectName(QStringLiteral("imgLogo"));
  // The logo is rendered at the device pixel ratio. Sizing the icon by the device-independent size
  // keeps it from doubling on high-DPI screens.
  const QPixmap logo = Imagens::Logo(52, devicePixelRatioF());
  m_logo->setIcon(QIcon(logo));
  m_logo->setIconSize(logo.deviceIndependentSize().toSize());
  m_logo->setCursor(Qt::PointingHandCursor);
  m_logo->setToolTip(kSiteFabricante);
  connect(m_logo, &QToolButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(kSiteFabricante)); });
  layout->addWidget(m_logo);

  m_lblResolucao = new QLabel(kResolucao, topo);
  m_lblResolucao->setObjectName(QStringLiteral("lblResolucao"));
  m_lblResolucao->setVisible(false);
  layout->addWidget(m_lblResolucao);
  layout->addStretch(1);

  m_btnSair = botaoComFigura(Imagens::Figura::Sair, kLegendaSair, QStringLiteral("btnSair"), topo);
  connect(m_btnSair, &QPushButton::clicked, this, &TFrmPrincipalPB2018::Sair);
  layout->addWidget(m_btnSair);
}

void TFrmPrincipalPB2018::MontaComandos(QWidget* painel) {
  preparaPainel(painel, QStringLiteral("pnlComandos"), estiloComandos());
  painel->setFixedWidth(193);
  auto* layout = new QVBoxLayout(painel);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->setSpacing(6);
  m_barra = new BarraGrupos(painel);
  layout->addWidget(m_barra, 1);

  // The command table lives for the whole run: the controls keep references to its commands.
  for (const GrupoPrincipal& def : GruposPrincipais()) {
    GrupoBarra* grupo = m_barra->AdicionaGrupo(def.legenda);
    for (const BotaoPrincipal& b : def.botoes) {
      QPushButton* botao =
          grupo->AdicionaBotao(b.comando.legenda, Imagens::Icone(figuraDoBotao(b)), b.comando.dica);
      if (b.menu.isEmpty()) {
        // The pointer refers into the static table; HabilitaComandos dereferences it later.
        m_comandos.insert(botao, &b.comando);
        botao->setEnabled(ComandoDisponivel(b.comando));
        // The table entry is captured by reference, so the lambda never holds a copy of the
        // command.
        connect(botao, &QPushButton::clicked, this, [this, &c = b.comando] { Executa(c); });
        continue;
      }
      // The popup menu opens just below its button.
      m_comandos.insert(botao, nullptr);
      auto* menu = new QMenu(botao);
      for (const ComandoPrincipal& item : b.menu) {
        // A separator still gets its QAction so that its visibility applies. It is not put in
        // m_comandos, so HabilitaComandos never touches it.
        QAction* acao = item.separador() ? menu->addSeparator() : menu->addAction(item.legenda);
        acao->setVisible(item.visivel);
        if (item.separador()) continue;
        m_comandos.insert(acao, &item);
        acao->setEnabled(ComandoDisponivel(item));
        connect(acao, &QAction::triggered, this, [this, &item] { Executa(item); });
      }
      botao->setMenu(menu);
    }
  }

  m_btnAjuda = botaoComFigura(Imagens::Figura::Ajuda, kLegendaAjuda, QStringLiteral("btnAjuda"), painel);
  m_btnAjuda->setToolTip(kDicaAjuda);
  connect(m_btnAjuda, &QPushButton::clicked, this,
          [this] { AbreAjuda(kTopicoAjudaPrincipal, m_mensagens); });
  auto* linhaAjuda = new QHBoxLayout;
  linhaAjuda->setContentsMargins(6, 0, 6, 0);
  linhaAjuda->addWidget(m_btnAjuda);
  layout->addLayout(linhaAjuda);
}

void TFrmPrincipalPB2018::MontaStatus() {
  auto* barra = statusBar();
  barra->setSizeGripEnabled(false);
  barra->setStyleSheet(estiloStatus());
  // The first three widths are fixed; the fourth is only a minimum, because that panel stretches.
  const int larguras[] = {108, 360, 110, 40};
  for (int i = 0; i < 4; ++i) {
    auto* painel = new QLabel(barra);
    painel->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
    painel->setAlignment(Qt::AlignCenter);
    // The last panel takes the rest of the bar.
    if (i < 3)
      painel->setFixedWidth(larguras[i]);
    else
      painel->setMinimumWidth(larguras[i]);
    barra->addWidget(painel, i == 3 ? 1 : 0);
    m_paineis.append(painel);
  }
}

void TFrmPrincipalPB2018::DefineTitulo() {
  const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QFileInfo proprio(ArquivoNaPasta(PastaPrograma(), executavel));
  // When no executable name is known or no such file exists in the program folder, the default
  // title stays.
  if (executavel.isEmpty() || !proprio.isFile()) return;
  setWindowTitle(QStringLiteral("KEPO 8.0 - MODULO TCE-PB - Atualizado dia ") +
                 DataHoraSistema(proprio.lastModified()) + QStringLiteral("   ") +
                 QStringLiteral("Versão : ") + m_dm.GetBuildInfo());
}

QMdiArea* TFrmPrincipalPB2018::areaTrabalho() const { return m_area; }

// Nenhuma is never available and ProgramaExterno always is. Every other kind is available only
// when its window class has a registered factory.
bool TFrmPrincipalPB2018::ComandoDisponivel(const ComandoPrincipal& comando) {
  switch (comando.abertura) {
    case AberturaComando::Nenhuma:
      return false;
    case AberturaComando::ProgramaExterno:
      return true;
    default:
      return static_cast<bool>(FabricaDaJanela(comando.janela));
  }
}

void TFrmPrincipalPB2018::HabilitaComandos(bool habilitados) {
  for (auto i = m_comandos.cbegin(); i != m_comandos.cend(); ++i) {
    // A button with a popup menu (no command of its own) is always usable.
    const bool disponivel = !i.value() || ComandoDisponivel(*i.value());
    // A QAction is not a QWidget, so the action cast is tried first.
    if (auto* acao = qobject_cast<QAction*>(i.key()))
      acao->setEnabled(habilitados && disponivel);
    else if (auto* botao = qobject_cast<QWidget*>(i.key()))
      botao->setEnabled(habilitados && disponivel);
  }
}

void TFrmPrincipalPB2018::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Client data and the column migration run only on a show requested by the program.
  if (event->spontaneous()) return;
  // MEXER is read from CADCLI before MigraColunasMapeamento runs on the same module.
  m_dm.MEXER = m_dm.Cliente(QStringLiteral("mexer"));
  m_paineis[1]->setText(m_dm.Cliente(QStringLiteral("clnt1")).trimmed());
  MigraColunasMapeamento(m_dm);
}

void TFrmPrincipalPB2018::keyPressEvent(QKeyEvent* event) {
  // Esc closes the frame when the frame itself has the keyboard, not a child window in it.
  const QWidget* foco = focusWidget();
  // When the focus is inside the work area, Esc passes on to the normal handling, and the child
  // window gets it.
  if (event->key() == Qt::Key_Escape && (!foco || !m_area->isAncestorOf(foco))) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalPB2018::Executa(const ComandoPrincipal& comando) {
  // Checked first because this kind has no window class to look up.
  if (comando.abertura == AberturaComando::ProgramaExterno) {
    AcertaCadastrosDuplicados();
    return;
  }
  const FabricaJanela fabrica = FabricaDaJanela(comando.janela);
  // No factory, no window; such a command's control is disabled anyway.
  if (!fabrica) return;
  // The context refers to the command in the static table, not to a copy.
  const ContextoJanela contexto{m_dm, this, m_mensagens, comando};

  if (comando.abertura == AberturaComando::FilhaMaximizada) {
    AbreFilha(fabrica(contexto));
    // The resolution label appears once the annexes window opens and is not hidden again here.
    if (comando.janela == kJanelaAnexos) m_lblResolucao->setVisible(true);
    return;
  }

  // Modal: created before, destroyed after (also when showing it fails).
  struct Destroi {
    QPointer<QWidget> janela;
    ~Destroi() { delete janela.data(); }
  } modal{fabrica(contexto)};
  auto* dialogo = qobject_cast<QDialog*>(modal.janela.data());
  Q_ASSERT_X(dialogo, "Executa", "a window opened modally must be a QDialog");
  if (!dialogo) return;
  // Modal goes through MostraModal with the darkened background; ModalSemFundo uses a plain exec.
  if (comando.abertura == AberturaComando::Modal)
    MostraModal(dialogo);
  else
    dialogo->exec();
}

void TFrmPrincipalPB2018::AbreFilha(QWidget* janela) {
  if (!janela) return;
  // At most one child is visible at a time: the visible current one is closed before the new one
  // is added.
  if (QMdiSubWindow* atual = m_area->currentSubWindow(); atual && atual->isVisible()) atual->close();
  // The frame does not paint while the child takes its place (nor stays frozen if that fails).
  struct Congela {
    QWidget* w;
    explicit Congela(QWidget* quadro) : w(quadro) { w->setUpdatesEnabled(false); }
    ~Congela() { w->setUpdatesEnabled(true); }
  } congela(this);
  QMdiSubWindow* filha = m_area->addSubWindow(janela);
  // Deleting the child on close is what makes destroyed fire, which the deferred frame close below
  // relies on.
  filha->setAttribute(Qt::WA_DeleteOnClose);
  connect(filha, &QObject::destroyed, this, [this] {
    // The zero-delay timer runs close after the destruction has finished. closeEvent then checks
    // the remaining children again.
    if (m_fecharDepoisDasFilhas) QTimer::singleShot(0, this, &QWidget::close);
  });
  filha->showMaximized();
}

void TFrmPrincipalPB2018::closeEvent(QCloseEvent* event) {
  // A child may refuse to close; any child still visible afterwards postpones closing the frame.
  m_area->closeAllSubWindows();
  for (QMdiSubWindow* filha : m_area->subWindowList())
    if (filha->isVisible()) {
      m_fecharDepoisDasFilhas = true;
      event->ignore();
      return;
    }
  event->accept();
}

void TFrmPrincipalPB2018::AcertaCadastrosDuplicados() {
  // The tool must sit in the program folder under the name Trelvado.exe.
  const QString arquivo = ArquivoNaPasta(PastaPrograma(), QStringLiteral("Trelvado.exe"));
  if (!QFileInfo(arquivo).isFile()) {
    m_mensagens.Mostra(
        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                       "Arquivo: \"Trelvado.exe\"\rFaça um Donwload do Arquivo em: \"") +
            kDownloadTrelvado + QStringLiteral("\"!"),
        QStringLiteral("Atenção"), IconeMensagem::Informacao);
    return;
  }
  // A Windows program: started as a process there, handed to the desktop's opener elsewhere.
#ifdef Q_OS_WIN
  const bool iniciou = ExecutaPrograma(arquivo);
#else
  const bool iniciou = AbreNoSistema(arquivo);
#endif
  // A failure to start gets only an informational message box, with no error raised.
  if (!iniciou)
    m_mensagens.Mostra(QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                                      "               Favor Verificar !!!               "),
                       QStringLiteral("Atenção"), IconeMensagem::Informacao);
}

void TFrmPrincipalPB2018::Sair() {
  // The first press closes the visible child window. Only when no child is visible does it close
  // the frame and quit the application.
  QMdiSubWindow* filha = m_area->currentSubWindow();
  if (filha && filha->isVisible()) {
    filha->close();
    return;
  }
  close();
  QCoreApplication::quit();
}
