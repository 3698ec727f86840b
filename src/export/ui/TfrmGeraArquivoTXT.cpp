/*
 * Runs the SAGRES text export window: it lays out the period, entity, unit, folder and option
 * fields, a collapsible checklist of files, a status list over an error grid, a legend, two
 * progress bars and the buttons. The choices live in ExportacaoSagres's `selecao` and are changed
 * through EscolhaExportacao, and the checkboxes are always redrawn from that state rather than
 * trusted. GeraArquivos copies the fields into `selecao`, locks the inputs and runs the export in
 * the same call, while the status, error, caption, progress, focus and wait methods serve as the
 * run's display. A close during a run is put off until the run returns. The splitter share is
 * saved through EscolhaExportacao, and the grid's column order and widths are kept in a file
 * beside the program.
 */
#include "export/ui/TfrmGeraArquivoTXT.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "export/ui/TFrmVerifica.h"
#include "mapping/ui/TFrmPesquisaEmpresa.h"
#include "platform/IniFile.h"
#include "reports/ui/RelatorioErros.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/TfrmOpenDiretorio.h"
#include "ui/Imagens.h"
#include "ui/Janelas.h"
#include "ui/MensagensQt.h"
#include "ui/PainelTitulo.h"

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kSecaoGrade = QStringLiteral("DBGridLog");
const QString kTopicoAjuda = QStringLiteral("::/IDH_Topic1820.htm");
// Each status row keeps its EstadoArquivo as an int under this role; AbreArquivo reads it back to
// decide whether the row can be opened.
constexpr int kPapelEstado = Qt::UserRole;
// The checklist is filled column by column: index 13 goes to row 13 % 6 = 1, column 13 / 6 = 2,
// and 6 rows × 7 columns = 42 cells hold the items.
constexpr int kLinhasSelecao = 6;  // 41 items in 7 columns
constexpr double kPi = 3.14159265358979323846;

// Columns of the status list.
enum { cArquivo, cLinhas, cData, cTamanho, cCaminho };

// Columns of the error grid: field, title, width.
struct ColunaErro {
  // The key under which CarregaLayoutGrade and SalvaLayoutGrade store this column in the DBGridLog
  // section.
  const char* campo;
  const char* titulo;
  // The default width in pixels; a saved width above zero replaces it.
  int largura;
};
// The array order is the grid's logical column order; ErroAdicionado fills its values in the same
// order and treats the last entry as the solution column that carries the tooltip.
const ColunaErro kColunasErro[] = {
    {"STATUS", "...", 28},  {"SEQ", "SEQ", 45},  {"TIPO", "TIPO", 170},
    {"ID", "CHAVE", 220},   {"ERRO", "ERRO", 340}, {"CORRIGIR", "SOLUÇÃO", 520},
};
constexpr int kTotalColunasErro = int(sizeof(kColunasErro) / sizeof(kColunasErro[0]));

// ---- The pictures of the five states --------------------------------------------------------

void desenhaBandeira(QPainter& p, const QColor& cor, bool xadrez) {
  // Draws in a 16×16 logical square: the pole is at x 3.5, and the cloth runs from x 4 to 14.5
  // with a wavy top edge and a wavy bottom edge.
  p.setPen(QPen(QColor(70, 70, 70), 1.4));
  p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
  QPainterPath pano;
  pano.moveTo(4, 2);
  pano.cubicTo(7, 0.5, 10, 3.5, 14.5, 2);
  pano.lineTo(14.5, 9.5);
  pano.cubicTo(10, 11, 7, 8, 4, 9.5);
  pano.closeSubpath();
  p.setPen(QPen(QColor(40, 40, 40), 0.8));
  p.setBrush(cor);
  p.drawPath(pano);
  // The checkered flag paints a 4×4 board of 2.7-pixel cells, black where row + column is even,
  // clipped to the cloth so no square spills past its wavy edges.
  if (xadrez) {
    p.save();
    p.setClipPath(pano);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int linha = 0; linha < 4; ++linha)
      for (int coluna = 0; coluna < 4; ++coluna)
        if ((linha + coluna) % 2 == 0) p.drawRect(QRectF(4 + coluna * 2.7, 0.5 + linha * 2.7, 2.7, 2.7));
    p.restore();
  }
}

// The gear is eight tooth rectangles around the centre (8, 8) joined to a disk of radius 5.2; the
// winding fill plus simplified() merges the overlaps into one outline, and a white hub of radius 2
// is drawn on top.
void desenhaEngrenagem(QPainter& p) {
  const QPointF centro(8, 8);
  QPainterPath roda;
  for (int i = 0; i < 8; ++i) {
    // Steps of π/4 are 45°, so i = 2 puts a tooth at 90° and the eight teeth close the circle.
    const double a = i * kPi / 4;
    QPainterPath dente;
    // Before rotation the tooth spans y −7.5 to −4.3 from the centre, so it overlaps the
    // radius-5.2 disk by about 0.9 and reaches up to y 0.5 of the picture.
    dente.addRect(QRectF(-1.4, -7.5, 2.8, 3.2));
    QTransform t;
    t.translate(centro.x(), centro.y());
    t.rotateRadians(a);
    roda.addPath(t.map(dente));
  }
  roda.addEllipse(centro, 5.2, 5.2);
  roda.setFillRule(Qt::WindingFill);
  p.setPen(QPen(QColor(45, 60, 90), 0.8));
  p.setBrush(QColor(110, 130, 170));
  p.drawPath(roda.simplified());
  p.setBrush(Qt::white);
  p.drawEllipse(centro, 2, 2);
}

// Each state's icon is drawn once and then served from a static cache keyed by the enum's int
// value.
QIcon iconeEstado(EstadoArquivo estado) {
  static QHash<int, QIcon> icones;
  const int codigo = int(estado);
  if (icones.contains(codigo)) return icones.value(codigo);
  QIcon icone;
  // A 1× and a 2× pixmap go into the same icon, so it stays sharp on high-density screens; with
  // the pixel ratio set, the 32×32 pixmap is still painted in 16×16 coordinates, so the drawing
  // code is shared.
  for (int escala : {1, 2}) {
    QPixmap px(16 * escala, 16 * escala);
    px.setDevicePixelRatio(escala);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default case: a value outside the five states leaves both pixmaps transparent.
    switch (estado) {
      case EstadoArquivo::Rejeitado: desenhaBandeira(p, QColor(215, 35, 35), false); break;
      case EstadoArquivo::Gravado: desenhaBandeira(p, QColor(40, 160, 60), false); break;
      case EstadoArquivo::Gerando: desenhaEngrenagem(p); break;
      case EstadoArquivo::SemDados: desenhaBandeira(p, Qt::white, false); break;
      case EstadoArquivo::NaoGravado: desenhaBandeira(p, Qt::white, true); break;
    }
    p.end();
    icone.addPixmap(px);
  }
  icones.insert(codigo, icone);
  return icone;
}

// A grid cell shows a text of the system on one line.
QString umaLinha(const QString& t) { return MensagensQt::TextoParaTela(t).replace(u'\n', u' '); }

// "Aguarde...": a small white window in the middle of the screen while the checks run.
class Tfrmaguarde : public QWidget {
 public:
  explicit Tfrmaguarde(QWidget* dono)
      : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Tfrmaguarde"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // 220 out of 255 makes the window about 86% opaque.
    setWindowOpacity(220.0 / 255.0);
    auto* layout = new QVBoxLayout(this);
    texto = new QLabel(QStringLiteral("Aguarde..."), this);
    QFont f = texto->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    texto->setFont(f);
    texto->setAlignment(Qt::AlignCenter);
    layout->addWidget(texto);
    resize(260, 90);
    // It is centred on the owner's screen, or on the primary screen when there is no owner; with
    // no screen at all it stays where Qt puts it.
    if (QScreen* tela = dono && dono->screen() ? dono->screen() : QGuiApplication::primaryScreen())
      move(tela->geometry().center() - rect().center());
  }
  // Aguarde replaces this label's text each time it shows the window.
  QLabel* texto;
};

}  // namespace

// ---- Opening and closing --------------------------------------------------------------------

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_mensagens(mensagens),
      m_exportacao(std::make_unique<ExportacaoSagres>(dm, mensagens, *this)),
      m_escolha(std::make_unique<EscolhaExportacao>(*m_exportacao)) {
  setObjectName(QStringLiteral("TfrmGeraArquivoTXT"));
  // An accepted close deletes the window, so the destructor runs right after closeEvent; m_fechada
  // keeps Fecha from running a second time there.
  setAttribute(Qt::WA_DeleteOnClose);
  // EscolhaExportacao is opened before the widgets are built, so the selection state already
  // exists when Abre copies folder, unit, date and marks into the fields.
  m_escolha->Abre();
  MontaTela();
  Abre();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
  // The filter on edEmpresa is removed first, so a focus-out raised while the child widgets are
  // torn down cannot reach SaiEmpresa.
  edEmpresa->removeEventFilter(this);
  // Destroyed without being closed (the main window ends): keep the splitter and the grid.
  if (!m_fechada) {
    // A destructor must not throw, so any failure while saving is dropped.
    try {
      Fecha();
    } catch (...) {
    }
  }
  // The wait window is deleted explicitly; when it was never created the pointer is null and this
  // does nothing.
  delete m_aguarde;
}

// Prepares the fields for a new session: the error label and the selection panel are hidden, and
// the splitter gives the whole height to the status list.
void TfrmGeraArquivoTXT::Abre() {
  lblLogErros->hide();
  edCaminho->setText(m_exportacao->selecao.caminho);
  edUnidade->setText(m_exportacao->selecao.unidade);
  DefineDivisor(100);
  CarregaLayoutGrade();
  pnlSelecao->hide();
  DATA->setDate(m_exportacao->selecao.DATA);
  MostraMarcas();
}

void TfrmGeraArquivoTXT::Fecha() {
  // The flag is set before saving, so a save that throws still keeps the destructor from calling
  // Fecha again.
  m_fechada = true;
  m_escolha->Fecha(PercentualDivisor());
  SalvaLayoutGrade();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
  // The run is waiting inside GeraArquivos, so deleting the window now would pull it out from
  // under that call; the close is ignored and GeraArquivos closes it after the run ends.
  if (m_rodando) {
    // The run is still on this window's stack: it stops after the current file and the window
    // closes then.
    m_fecharAoTerminar = true;
    m_exportacao->Cancela();
    event->ignore();
    return;
  }
  // Any error from Fecha is reported, but the close is accepted anyway.
  if (!m_fechada) Protegido([&] { Fecha(); });
  event->accept();
}

// ---- Layout of the window -------------------------------------------------------------------

void TfrmGeraArquivoTXT::MontaTela() {
  const QString titulo = QStringLiteral("S A G R E S  -  ") + m_exportacao->estado.EXERCICIO;
  setWindowTitle(titulo);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 6);
  raiz->setSpacing(6);

  auto* painel = new PainelTitulo(titulo, this);
  painel->setIcone(Imagens::Icone(Imagens::Figura::GerarArquivos));
  pTitulo = painel;
  // The version label sits on the title panel outside any layout; eventFilter keeps it placed
  // whenever the panel is resized.
  lblVersao = new QLabel(QStringLiteral("Sagres 2017 - [21.02]"), pTitulo);
  lblVersao->setObjectName(QStringLiteral("lblVersao"));
  lblVersao->setStyleSheet(QStringLiteral("color: white; background: transparent; font-weight: bold;"));
  lblVersao->adjustSize();
  pTitulo->installEventFilter(this);
  raiz->addWidget(pTitulo);

  auto* corpo = new QVBoxLayout;
  corpo->setContentsMargins(8, 0, 8, 0);
  corpo->setSpacing(6);
  raiz->addLayout(corpo, 1);

  // Selection.
  m_parametros = new QWidget(this);
  auto* grade = new QGridLayout(m_parametros);
  grade->setContentsMargins(0, 0, 0, 0);

  auto* grpPeriodo = new QGroupBox(m_parametros);
  auto* lPeriodo = new QHBoxLayout(grpPeriodo);
  cboMesSAGRES = new QComboBox(grpPeriodo);
  cboMesSAGRES->setObjectName(QStringLiteral("cboMesSAGRES"));
  // EscolheMes receives the raw index: 0 is the budget entry and 1 to 12 are January to December.
  cboMesSAGRES->addItems({QStringLiteral("01 - Orçamento"), QStringLiteral("01 - Janeiro"),
                          QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                          QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"),
                          QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"),
                          QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                          QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
                          QStringLiteral("12 - Dezembro")});
  cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
  // Index −1 shows the placeholder; MesEscolhido ignores negative indexes, so this reset does not
  // reach the selection.
  cboMesSAGRES->setCurrentIndex(-1);
  cboMesSAGRES->setMinimumWidth(170);
  CHECKDIARIO = new QCheckBox(QStringLiteral("DIÁRIO"), grpPeriodo);
  CHECKDIARIO->setObjectName(QStringLiteral("CHECKDIARIO"));
  DATA = new QDateEdit(grpPeriodo);
  DATA->setObjectName(QStringLiteral("DATA"));
  DATA->setCalendarPopup(true);
  DATA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // The date is only used in daily mode; DiarioClicado enables it when DIÁRIO is ticked.
  DATA->setEnabled(false);
  lPeriodo->addWidget(cboMesSAGRES, 1);
  lPeriodo->addWidget(CHECKDIARIO);
  lPeriodo->addWidget(DATA);

  auto* grpEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil: "), m_parametros);
  auto* lEmpresa = new QHBoxLayout(grpEmpresa);
  edEmpresa = new QLineEdit(grpEmpresa);
  edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
  edEmpresa->setMaximumWidth(80);
  // The filter is what turns leaving the entity box into a lookup (see eventFilter).
  edEmpresa->installEventFilter(this);
  btnPesquisaEmpresa = new QToolButton(grpEmpresa);
  btnPesquisaEmpresa->setObjectName(QStringLiteral("btnPesquisaEmpresa"));
  btnPesquisaEmpresa->setText(QStringLiteral("..."));
  lblNome = new QLabel(grpEmpresa);
  lblNome->setObjectName(QStringLiteral("lblNome"));
  QFont negrito = lblNome->font();
  negrito.setBold(true);
  lblNome->setFont(negrito);
  lEmpresa->addWidget(edEmpresa);
  lEmpresa->addWidget(btnPesquisaEmpresa);
  lEmpresa->addWidget(lblNome, 1);

  auto* grpUnidade = new QGroupBox(QStringLiteral(" Unidade Gestora: "), m_parametros);
  auto* lUnidade = new QHBoxLayout(grpUnidade);
  edUnidade = new QLineEdit(grpUnidade);
  edUnidade->setObjectName(QStringLiteral("edUnidade"));
  lUnidade->addWidget(edUnidade);

  auto* grpCaminho = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), m_parametros);
  auto* lCaminho = new QHBoxLayout(grpCaminho);
  edCaminho = new QLineEdit(grpCaminho);
  edCaminho->setObjectName(QStringLiteral("edCaminho"));
  btnCaminho = new QToolButton(grpCaminho);
  btnCaminho->setObjectName(QStringLiteral("btnCaminho"));
  btnCaminho->setIcon(Imagens::Icone(Imagens::Figura::Pasta));
  lCaminho->addWidget(edCaminho, 1);
  lCaminho->addWidget(btnCaminho);

  chConsolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), m_parametros);
  chConsolidado->setObjectName(QStringLiteral("chConsolidado"));
  chValidar = new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"), m_parametros);
  chValidar->setObjectName(QStringLiteral("chValidar"));
  btnselecionaarq = new QPushButton(QStringLiteral("Selecionar Arquivos"), m_parametros);
  btnselecionaarq->setObjectName(QStringLiteral("btnselecionaarq"));
  auto* lOpcoes = new QHBoxLayout;
  lOpcoes->addWidget(chConsolidado);
  lOpcoes->addSpacing(20);
  lOpcoes->addWidget(chValidar);
  lOpcoes->addStretch(1);
  lOpcoes->addWidget(btnselecionaarq);

  grade->addWidget(grpPeriodo, 0, 0);
  grade->addWidget(grpEmpresa, 0, 1);
  grade->addWidget(grpUnidade, 1, 0);
  grade->addWidget(grpCaminho, 1, 1);
  grade->addLayout(lOpcoes, 2, 0, 1, 2);
  // The left and right columns of fields share the width in a 2 : 3 ratio.
  grade->setColumnStretch(0, 2);
  grade->setColumnStretch(1, 3);
  corpo->addWidget(m_parametros);

  pnlSelecao = MontaSelecaoArquivos();
  corpo->addWidget(pnlSelecao);

  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setFont(negrito);
  corpo->addWidget(lblStatus);

  // Status list over the error grid.
  divisor = new QSplitter(Qt::Vertical, this);
  divisor->setObjectName(QStringLiteral("divisor"));
  lstStatus = new QTreeWidget(divisor);
  lstStatus->setObjectName(QStringLiteral("lstStatus"));
  lstStatus->setRootIsDecorated(false);
  lstStatus->setUniformRowHeights(true);
  lstStatus->setAllColumnsShowFocus(true);
  lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                              QStringLiteral("Data"), QStringLiteral("Tamanho"),
                              QStringLiteral("Arquivo Gerado em...")});
  // Widths in the column order of the enum above.
  const int larguras[] = {370, 75, 90, 95, 200};
  lstStatus->header()->setStretchLastSection(false);
  for (int c = 0; c < 5; ++c) lstStatus->setColumnWidth(c, larguras[c]);
  auto* erros = new QWidget(divisor);
  auto* lErros = new QVBoxLayout(erros);
  lErros->setContentsMargins(0, 0, 0, 0);
  lblLogErros = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), erros);
  lblLogErros->setObjectName(QStringLiteral("lblLogErros"));
  DBGridLog = new QTableWidget(0, kTotalColunasErro, erros);
  DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
  DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridLog->verticalHeader()->hide();
  DBGridLog->setWordWrap(false);
  // The user may reorder the columns; SalvaLayoutGrade saves the order and CarregaLayoutGrade
  // restores it.
  DBGridLog->horizontalHeader()->setSectionsMovable(true);
  for (int c = 0; c < kTotalColunasErro; ++c) {
    DBGridLog->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColunasErro[c].titulo)));
    DBGridLog->setColumnWidth(c, kColunasErro[c].largura);
  }
  lErros->addWidget(lblLogErros);
  lErros->addWidget(DBGridLog);
  divisor->addWidget(lstStatus);
  divisor->addWidget(erros);
  // Only the error pane may collapse; DefineDivisor(100) hides it completely while the status list
  // keeps its space.
  divisor->setCollapsible(0, false);
  divisor->setCollapsible(1, true);
  corpo->addWidget(divisor, 1);

  // Legend.
  auto* legenda = new QHBoxLayout;
  const struct {
    EstadoArquivo estado;
    const char* texto;
  } itensLegenda[] = {{EstadoArquivo::Gravado, "Gerado com Sucesso"},
                      {EstadoArquivo::Rejeitado, "Dados incorretos"},
                      {EstadoArquivo::Gerando, "Sendo Preenchido"},
                      {EstadoArquivo::SemDados, "Nenhuma Informação"},
                      {EstadoArquivo::NaoGravado, "Não Gerado"}};
  // The legend uses the same cached icons as the status rows, so the pictures always match; each
  // caption is named "legenda" plus the state's number.
  for (const auto& item : itensLegenda) {
    auto* figura = new QLabel(this);
    figura->setPixmap(iconeEstado(item.estado).pixmap(16, 16));
    auto* texto = new QLabel(QString::fromUtf8(item.texto), this);
    texto->setObjectName(QStringLiteral("legenda") + QString::number(int(item.estado)));
    legenda->addWidget(figura);
    legenda->addWidget(texto);
    legenda->addSpacing(18);
  }
  legenda->addStretch(1);
  corpo->addLayout(legenda);

  GParte = new QProgressBar(this);
  GParte->setObjectName(QStringLiteral("GParte"));
  GTodos = new QProgressBar(this);
  GTodos->setObjectName(QStringLiteral("GTodos"));
  for (QProgressBar* b : {GParte, GTodos}) {
    // A range of 0 to 1 with the value 0 shows an empty bar; a range of 0 to 0 would show a busy
    // bar instead.
    b->setRange(0, 1);
    b->setValue(0);
    b->setTextVisible(true);
    corpo->addWidget(b);
  }

  // Buttons.
  auto* botoes = new QHBoxLayout;
  btnAjuda = new QToolButton(this);
  btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
  btnAjuda->setIcon(Imagens::Icone(Imagens::Figura::Ajuda));
  btnAjuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
  btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), this);
  btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
  btnVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  // The button stays hidden until ImprimirErrosVisivel(true).
  btnVisualizar->hide();
  BitParar = new QPushButton(QStringLiteral("Cancelar"), this);
  BitParar->setObjectName(QStringLiteral("BitParar"));
  BitParar->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
  btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
  btnGeraArq->setIcon(Imagens::Icone(Imagens::Figura::GerarArquivos));
  btnGeraArq->setDefault(true);
  botoes->addWidget(btnAjuda);
  botoes->addStretch(1);
  botoes->addWidget(btnVisualizar);
  botoes->addWidget(BitParar);
  botoes->addWidget(btnGeraArq);
  corpo->addLayout(botoes);

  // The signal also fires for changes made in code; DiarioClicado blocks it while clearing the
  // month.
  connect(cboMesSAGRES, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TfrmGeraArquivoTXT::MesEscolhido);
  connect(CHECKDIARIO, &QCheckBox::clicked, this, &TfrmGeraArquivoTXT::DiarioClicado);
  // Every date change reaches the selection, whether or not daily mode is on.
  connect(DATA, &QDateEdit::dateChanged, this, [this](const QDate& d) { m_escolha->DefineData(d); });
  connect(btnCaminho, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::EscolhePasta);
  // The search may query the database, so its errors go through Protegido like those of the other
  // handlers.
  connect(btnPesquisaEmpresa, &QToolButton::clicked, this, [this] { Protegido([&] { PesquisaEmpresa(); }); });
  connect(btnselecionaarq, &QPushButton::clicked, pnlSelecao, &QWidget::show);
  connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::GeraArquivos);
  connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::Cancela);
  connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::ImprimeErros);
  connect(btnAjuda, &QToolButton::clicked, this, [this] { AbreAjuda(kTopicoAjuda, m_mensagens); });
  connect(lstStatus, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { AbreArquivo(item); });
}

QWidget* TfrmGeraArquivoTXT::MontaSelecaoArquivos() {
  auto* painel = new QGroupBox(this);
  painel->setObjectName(QStringLiteral("pnlSelecao"));
  auto* layout = new QVBoxLayout(painel);
  // The seven columns scroll sideways when the window is narrower than they are.
  auto* rolagem = new QScrollArea(painel);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setWidgetResizable(true);
  rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* lista = new QWidget;
  lista->setObjectName(QStringLiteral("checklistarq"));
  auto* grade = new QGridLayout(lista);
  grade->setContentsMargins(0, 0, 0, 0);
  grade->setHorizontalSpacing(8);
  grade->setVerticalSpacing(2);
  for (const ItemArquivo& item : ItensArquivo()) {
    auto* ch = new QCheckBox(item.legenda, lista);
    // Each box is named "checklistarq" plus its item index.
    ch->setObjectName(QStringLiteral("checklistarq%1").arg(item.indice()));
    // A file whose generator is not part of the module cannot be checked.
    ch->setEnabled(item.disponivel());
    grade->addWidget(ch, item.indice() % kLinhasSelecao, item.indice() / kLinhasSelecao);
    const int indice = item.indice();
    // toggled also fires for setChecked made in code; MarcaClicada ignores those while
    // MostraMarcas is running.
    connect(ch, &QCheckBox::toggled, this, [this, indice](bool marcado) { MarcaClicada(indice, marcado); });
    // MostraMarcas matches boxes to `marcados` by their position in this list, so ItensArquivo
    // must yield items in index order for the two to line up.
    checklistarq << ch;
  }
  rolagem->setWidget(lista);
  // With vertical scrolling off, the minimum height adds the horizontal scroll bar's height, so
  // the bar never covers the last row of boxes.
  rolagem->setMinimumHeight(lista->sizeHint().height() + rolagem->horizontalScrollBar()->sizeHint().height());
  layout->addWidget(rolagem, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnMarcarTodos = new QPushButton(QStringLiteral("Marcar Todos"), painel);
  btnDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"), painel);
  btnFecharSelecao = new QPushButton(QStringLiteral("Fechar Seleção"), painel);
  for (QPushButton* b : {btnMarcarTodos, btnDesmarcarTodos, btnFecharSelecao}) botoes->addWidget(b);
  layout->addLayout(botoes);
  connect(btnMarcarTodos, &QPushButton::clicked, this, [this] {
    m_escolha->MarcarTodos();
    MostraMarcas();
  });
  connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] {
    m_escolha->DesmarcarTodos();
    MostraMarcas();
  });
  connect(btnFecharSelecao, &QPushButton::clicked, painel, &QWidget::hide);
  return painel;
}

// Events are only watched, never consumed: the base class's result is always returned.
bool TfrmGeraArquivoTXT::eventFilter(QObject* objeto, QEvent* event) {
  if (objeto == pTitulo && event->type() == QEvent::Resize) {
    // The version label is kept 12 pixels from the panel's right edge and centred vertically.
    lblVersao->move(pTitulo->width() - lblVersao->width() - 12,
                    (pTitulo->height() - lblVersao->height()) / 2);
  } else if (objeto == edEmpresa && event->type() == QEvent::FocusOut) {
    // Leaving the box for another control; not when the window merely loses the keyboard.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
      Protegido([&] { SaiEmpresa(); });
  }
  return QWidget::eventFilter(objeto, event);
}

// ---- Selection ------------------------------------------------------------------------------

void TfrmGeraArquivoTXT::MostraMarcas() {
  // The flag stays set while the boxes are updated, so the toggled signals raised here are not
  // sent back as user clicks.
  m_mostrandoMarcas = true;
  for (int i = 0; i < checklistarq.size(); ++i)
    checklistarq[i]->setChecked(m_exportacao->selecao.marcados[size_t(i)]);
  m_mostrandoMarcas = false;
}

void TfrmGeraArquivoTXT::MarcaClicada(int indice, bool marcado) {
  if (m_mostrandoMarcas) return;
  // When the selection refuses a mark, the boxes are redrawn from `selecao`, which undoes the box
  // the user just clicked.
  if (!m_escolha->Marca(indice, marcado)) MostraMarcas();
}

void TfrmGeraArquivoTXT::MesEscolhido(int item) {
  if (item < 0) return;
  m_escolha->EscolheMes(item);
  MostraMarcas();
}

void TfrmGeraArquivoTXT::DiarioClicado(bool diario) {
  // The date is set before the daily flag, so the selection already has the field's date when it
  // switches mode.
  m_escolha->DefineData(DATA->date());
  m_escolha->DefineDiario(diario);
  DATA->setEnabled(diario);
  cboMesSAGRES->setEnabled(!diario);
  {
    // The blocker clears the month shown without emitting currentIndexChanged.
    const QSignalBlocker bloqueio(cboMesSAGRES);
    cboMesSAGRES->setCurrentIndex(-1);
  }
  MostraMarcas();
}

void TfrmGeraArquivoTXT::SaiEmpresa() {
  const QString texto = edEmpresa->text();
  // A blank box only clears the name; the entity chosen before is left as it is.
  if (texto.trimmed().isEmpty()) {
    lblNome->clear();
    return;
  }
  const std::optional<EntidadeContabil> entidade = m_escolha->LocalizaEntidade(texto);
  if (!entidade) {
    // An entity that is not found opens the search dialog instead of raising an error.
    PesquisaEmpresa();
    return;
  }
  MostraEntidade(*entidade, OrigemEntidade::Digitada);
}

void TfrmGeraArquivoTXT::PesquisaEmpresa() {
  // A cancelled search returns nothing and changes nothing, but focus still goes back to the
  // entity box.
  if (const std::optional<EmpresaEscolhida> e = TFrmPesquisaEmpresa::Pesquisa(m_dm, this)) {
    EntidadeContabil entidade;
    entidade.EMPRESA = QString::number(e->EMPRESA);
    entidade.NOME = e->NOME;
    // CODAUDESP is only filled when the search gives one; otherwise it keeps the struct's default.
    if (e->CODAUDESP) entidade.CODAUDESP = QString::number(*e->CODAUDESP);
    edEmpresa->setText(entidade.EMPRESA);
    MostraEntidade(entidade, OrigemEntidade::Pesquisa);
  }
  edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::MostraEntidade(const EntidadeContabil& entidade, OrigemEntidade origem) {
  lblNome->setText(entidade.NOME);
  // The unit typed by the user is stored first, because EscolheEntidade may replace it; the box
  // then shows whatever unit the selection ends up with.
  m_exportacao->selecao.unidade = edUnidade->text();
  m_escolha->EscolheEntidade(entidade, origem);
  edUnidade->setText(m_exportacao->selecao.unidade);
}

void TfrmGeraArquivoTXT::EscolhePasta() {
  TfrmOpenDiretorio pasta(m_mensagens, this);
  pasta.SelecionaPasta(edCaminho->text());
  MostraModal(&pasta);
  // Only an existing directory replaces the folder; a cancelled or invalid choice leaves the box
  // unchanged.
  if (!pasta.DiretorioSelecionado.isEmpty() && QFileInfo(pasta.DiretorioSelecionado).isDir())
    edCaminho->setText(pasta.DiretorioSelecionado);
}

// ---- The run --------------------------------------------------------------------------------

template <class Acao>
void TfrmGeraArquivoTXT::Protegido(Acao acao) {
  // FimDaAplicacao asks the application to stop with code 1, and exit() makes the event loop
  // return once control gets back to it; every other exception goes to the application-wide error
  // window and the handler returns normally.
  try {
    acao();
  } catch (const FimDaAplicacao&) {
    QCoreApplication::exit(1);
  } catch (...) {
    // The application-wide handler explains it, as for any other event handler.
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
}

void TfrmGeraArquivoTXT::GeraArquivos() {
  // The run and Respira let events through, so a second click on Gerar can arrive while a run is
  // going on; it is ignored.
  if (m_rodando) return;
  SelecaoExportacao& s = m_exportacao->selecao;
  s.caminho = edCaminho->text();
  s.unidade = edUnidade->text();
  s.empresa = edEmpresa->text();
  s.consolidado = chConsolidado->isChecked();
  s.validar = chValidar->isChecked();

  m_rodando = true;
  // Focus requests made during the run are only recorded (see Foco) and are applied once the run
  // ends.
  m_foco = CampoFoco::Nenhum;
  m_parametros->setEnabled(false);
  pnlSelecao->setEnabled(false);
  // Protegido catches whatever the run throws, so the lines below always unlock the fields and
  // clear m_rodando.
  Protegido([&] { m_exportacao->GeraArquivos(); });
  // The run may change the folder in `selecao`, so the box is refreshed from it.
  edCaminho->setText(s.caminho);
  m_parametros->setEnabled(true);
  pnlSelecao->setEnabled(true);
  m_rodando = false;
  AplicaFoco();
  if (m_fecharAoTerminar) {
    // Closed while the run went on: close now, with the frame of the work area that holds it.
    if (auto* filha = qobject_cast<QMdiSubWindow*>(parentWidget()))
      filha->close();
    else
      close();
  }
}

void TfrmGeraArquivoTXT::Cancela() {
  m_exportacao->Cancela();
  QCoreApplication::processEvents();
}

void TfrmGeraArquivoTXT::StatusLimpo() { lstStatus->clear(); }

// Fills one status row; the state is kept both as the icon and as an int under kPapelEstado for
// AbreArquivo.
void TfrmGeraArquivoTXT::PreencheLinha(QTreeWidgetItem* item, const LinhaStatus& linha) {
  item->setText(cArquivo, linha.ARQ);
  item->setText(cLinhas, linha.linhas);
  item->setText(cData, linha.data);
  item->setText(cTamanho, linha.tamanho);
  item->setText(cCaminho, linha.caminho);
  item->setIcon(cArquivo, iconeEstado(linha.estado));
  item->setData(cArquivo, kPapelEstado, int(linha.estado));
  for (int c : {cLinhas, cTamanho}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Each new row becomes the current one, is scrolled into view and gets the focus, so the list
// follows the run.
void TfrmGeraArquivoTXT::StatusAdicionado(const LinhaStatus& linha) {
  auto* item = new QTreeWidgetItem(lstStatus);
  PreencheLinha(item, linha);
  lstStatus->setCurrentItem(item);
  lstStatus->scrollToItem(item);
  lstStatus->setFocus();
}

void TfrmGeraArquivoTXT::StatusAlterado(int indice, const LinhaStatus& linha) {
  // `indice` is the row's position in the order rows were added; an index with no row is ignored
  // because topLevelItem returns null.
  if (QTreeWidgetItem* item = lstStatus->topLevelItem(indice)) PreencheLinha(item, linha);
}

void TfrmGeraArquivoTXT::ErroAdicionado(const EntradaErro& e, int percentualDivisor) {
  // Appends one error row, then sets the splitter to the share the caller passes, so the error
  // pane can open as errors come in.
  const int linha = DBGridLog->rowCount();
  DBGridLog->insertRow(linha);
  const QString valores[kTotalColunasErro] = {e.STATUS, QString::number(e.SEQ), e.TIPO, e.ID,
                                              umaLinha(e.ERRO), umaLinha(e.CORRIGIR())};
  for (int c = 0; c < kTotalColunasErro; ++c) {
    auto* celula = new QTableWidgetItem(valores[c]);
    // The solution cell shows CORRIGIR() on one line, while its tooltip shows SOLUCAO with its
    // line breaks.
    if (c == kTotalColunasErro - 1) celula->setToolTip(MensagensQt::TextoParaTela(e.SOLUCAO));
    DBGridLog->setItem(linha, c, celula);
  }
  DefineDivisor(percentualDivisor);
}

void TfrmGeraArquivoTXT::ErrosLimpos() {
  DBGridLog->setRowCount(0);
  // With no errors, the error pane collapses and the status list takes the whole height.
  DefineDivisor(100);
}

void TfrmGeraArquivoTXT::Legenda(const QString& texto) {
  // Painted at once: the caption stays on screen while the file is written, and the run does not
  // let the window process events until the file is done.
  lblStatus->setText(texto);
  lblStatus->repaint();
}

void TfrmGeraArquivoTXT::ProgressoParte(int posicao, int maximo) {
  // The maximum is raised to at least 1 and the value is clipped to it: ProgressoParte(5, 0) gives
  // the range 0 to 1 with the value 1, a full bar rather than a busy one.
  GParte->setRange(0, qMax(maximo, 1));
  GParte->setValue(qMin(posicao, GParte->maximum()));
}

void TfrmGeraArquivoTXT::ProgressoTodos(int posicao, int maximo) {
  GTodos->setRange(0, qMax(maximo, 1));
  GTodos->setValue(qMin(posicao, GTodos->maximum()));
}

// Handles pending events during a run, which is how clicks on Cancel, the close button or Gerar
// can arrive while the run is still going.
void TfrmGeraArquivoTXT::Respira() { QCoreApplication::processEvents(); }

void TfrmGeraArquivoTXT::Foco(CampoFoco campo) {
  m_foco = campo;
  // While a run is going on, the focus request is only stored; GeraArquivos applies it after the
  // run so that it is not lost behind the locked fields.
  if (!m_rodando) AplicaFoco();
}

void TfrmGeraArquivoTXT::AplicaFoco() {
  QWidget* alvo = nullptr;
  switch (m_foco) {
    case CampoFoco::Mes:
      alvo = cboMesSAGRES;
      break;
    case CampoFoco::Data:
      alvo = DATA;
      break;
    case CampoFoco::Pasta:
      alvo = edCaminho;
      break;
    case CampoFoco::Entidade:
      alvo = edEmpresa;
      break;
    case CampoFoco::Unidade:
      alvo = edUnidade;
      break;
    case CampoFoco::Nenhum:
      break;
  }
  // The request is cleared before focus is set, so each stored request is applied only once.
  m_foco = CampoFoco::Nenhum;
  if (alvo) alvo->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::AbreSelecaoArquivos() { pnlSelecao->show(); }

void TfrmGeraArquivoTXT::FechaSelecaoArquivos() { pnlSelecao->hide(); }

// Shows or hides the wait window. It is created on the first show, its text is reset each time (or
// "Aguarde..." when empty), and it is resized to at least 260×90 and centred on this window's
// screen.
void TfrmGeraArquivoTXT::Aguarde(bool visivel, const QString& texto) {
  if (visivel) {
    if (!m_aguarde) m_aguarde = new Tfrmaguarde(this);
    // m_aguarde only ever holds a Tfrmaguarde created just above.
    auto* janela = static_cast<Tfrmaguarde*>(m_aguarde.data());
    // Lines of the text are separated by carriage returns.
    janela->texto->setText(texto.isEmpty() ? QStringLiteral("Aguarde...")
                                           : QString(texto).replace(u'\r', u'\n'));
    janela->adjustSize();
    janela->resize(std::max(janela->width(), 260), std::max(janela->height(), 90));
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
      janela->move(tela->geometry().center() - janela->rect().center());
    m_aguarde->show();
    // The window is repainted at once, because the run may not return to the event loop while the
    // wait window is up.
    m_aguarde->repaint();
  } else if (m_aguarde) {
    m_aguarde->hide();
  }
}

void TfrmGeraArquivoTXT::MostraVerificacao(const QStringList& memo) {
  // A new modal window is made for each call; its checks are not run again, and it only shows the
  // memo entries passed in.
  TFrmVerifica verifica(m_dm.Conexao, m_mensagens, this);
  verifica.Memo1->setPlainText(MensagensQt::TextoParaTela(memo.join(u'\n')));
  verifica.exec();
}

void TfrmGeraArquivoTXT::ImprimirErrosVisivel(bool visivel) { btnVisualizar->setVisible(visivel); }

void TfrmGeraArquivoTXT::Gerando(bool gerando) {
  btnGeraArq->setEnabled(!gerando);
  btnVisualizar->setEnabled(!gerando);
  // Cancel stays enabled whether or not a run is going on.
  BitParar->setEnabled(true);
  if (!gerando) {
    // At the end of a run both bars are filled to their maximum, whatever position they had
    // reached.
    GParte->setValue(GParte->maximum());
    GTodos->setValue(GTodos->maximum());
  }
}

// ---- Status list, error list and printing ---------------------------------------------------

void TfrmGeraArquivoTXT::AbreArquivo(QTreeWidgetItem* item) {
  // Rows whose stored state number is 3, and rows with no item, do not open.
  if (!item || item->data(cArquivo, kPapelEstado).toString() == u"3") return;
  const QString arquivo = item->text(cCaminho);
  if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
  // The editor is read from the BLOCO_NOTAS key of the PCEPB section; the message below uses
  // carriage returns as line breaks.
  const QString editor =
      IniFile(ArquivoTcepbParam()).readString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"));
  if (editor.trimmed().isEmpty()) {
    m_mensagens.Mostra(QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: "
                                      "Para Defini-lo entre no menu \"Utilitários\" e escolha a opção "
                                      "\r\"Caminho do Editor de Textos\"."),
                       kAtencao, IconeMensagem::Informacao);
    return;
  }
  const QString programa = CaminhoLocal(editor.trimmed());
  // An editor path that does not exist on this machine quietly does nothing.
  if (!QFileInfo::exists(programa)) return;
  ExecutaPrograma(programa, {QDir::toNativeSeparators(arquivo)});
}

void TfrmGeraArquivoTXT::ImprimeErros() {
  Protegido([&] { VisualizaErros(m_exportacao->Erros(), m_dm, m_exportacao->estado.EXERCICIO, this); });
}

void TfrmGeraArquivoTXT::DefineDivisor(int percentual) {
  // Clamps the share to 0 to 100 and splits sizes in proportion: 30 gives {300, 700}, which the
  // splitter scales to its real height.
  m_percentual = qBound(0, percentual, 100);
  divisor->setSizes({m_percentual * 10, (100 - m_percentual) * 10});
}

int TfrmGeraArquivoTXT::PercentualDivisor() const {
  const QList<int> tamanhos = divisor->sizes();
  const int total = tamanhos.value(0) + tamanhos.value(1);
  // A hidden splitter, or one with no size yet, reports the last share set; otherwise the share
  // comes from the real sizes, so {240, 160} gives 60.
  if (!divisor->isVisible() || total <= 0) return m_percentual;
  return int(std::lround(100.0 * tamanhos.value(0) / total));
}

QString TfrmGeraArquivoTXT::ArquivoLayoutGrade() {
  // The file is named after the program in upper case without ".EXE": "sagres.exe" becomes
  // "SAGRES_DBGridLog.GRD" in the program's folder.
  QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
  if (programa.endsWith(QStringLiteral(".EXE"))) programa.chop(4);
  return ArquivoNaPasta(PastaPrograma(), programa + QStringLiteral("_DBGridLog.GRD"));
}

// Each column's key holds "position,width". A part that is not a number is ignored, a width of 0
// or less keeps the default, and a missing file keeps the built-in layout.
void TfrmGeraArquivoTXT::CarregaLayoutGrade() {
  const IniFile arquivo(ArquivoLayoutGrade());
  if (!arquivo.exists()) return;
  QHeaderView* cabecalho = DBGridLog->horizontalHeader();
  QVector<QPair<int, int>> posicoes;  // (position, column)
  for (int c = 0; c < kTotalColunasErro; ++c) {
    const QStringList v = arquivo.readString(kSecaoGrade, QString::fromLatin1(kColunasErro[c].campo))
                              .split(u',');
    bool okPosicao = false, okLargura = false;
    const int posicao = v.value(0).toInt(&okPosicao);
    const int largura = v.value(1).toInt(&okLargura);
    if (okLargura && largura > 0) DBGridLog->setColumnWidth(c, largura);
    if (okPosicao) posicoes.append({posicao, c});
  }
  // Moving to positions in ascending order keeps earlier placements: the section moved to position
  // p still sits at p or further right, so the columns already placed at 0 to p−1 are not shifted.
  std::sort(posicoes.begin(), posicoes.end());
  for (const auto& [posicao, coluna] : posicoes)
    if (posicao >= 0 && posicao < kTotalColunasErro)
      cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao);
}

void TfrmGeraArquivoTXT::SalvaLayoutGrade() {
  IniFile arquivo(ArquivoLayoutGrade());
  const QHeaderView* cabecalho = DBGridLog->horizontalHeader();
  // Writes each column's current visual position and width under its field key, for example
  // "ERRO=4,340".
  for (int c = 0; c < kTotalColunasErro; ++c)
    arquivo.writeString(kSecaoGrade, QString::fromLatin1(kColunasErro[c].campo),
                        QStringLiteral("%1,%2").arg(cabecalho->visualIndex(c)).arg(cabecalho->sectionSize(c)));
}
