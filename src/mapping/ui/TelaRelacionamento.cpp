#include "mapping/ui/TelaRelacionamento.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/ui/BotaoTexto.h"
#include "mapping/ui/GradeMapeamento.h"
#include "mapping/TFLista.h"
#include "shell/Configuracao.h"
#include "shell/Tdm.h"
#include "shell/TfrmAppException.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

const QColor kSemCodigo(255, 128, 128);
const QColor kAtualSemCodigo(255, 0, 0);

}  // namespace

TelaRelacionamento::TelaRelacionamento(Tdm& dm, IMensagens& mensagens,
                                       const DefinicaoRelacionamento& definicao,
                                       const QString& nomeDados, const QString& caption,
                                       const QString& titulo, const QVector<DataSetColumn>& colunas,
                                       QWidget* parent)
    : QDialog(parent), cds(nomeDados), m_dm(dm), m_mensagens(mensagens), m_definicao(definicao) {
  setWindowTitle(caption);
  resize(820, 560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(titulo, this));

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  modelo = new DataSetModel(&cds, colunas, this);
  PreparaGrade(grid, modelo, kCoresUnidades);
  modelo->setBackground([this](const DataSetCell& c) {
    const bool invalido = m_tabela.Invalido(c.record.text(m_definicao.campo));
    if (c.isCurrent && invalido) return kAtualSemCodigo;
    if (!c.isCurrent && c.column == 0 && invalido) return kSemCodigo;
    return CorDaLinha(kCoresUnidades, c);
  });
  grid->installEventFilter(this);
  layout->addWidget(grid, 1);

  auto* painel = new QFrame(this);
  painel->setAutoFillBackground(true);
  QPalette escuro = painel->palette();
  escuro.setColor(QPalette::Window, QColor(51, 98, 115));
  escuro.setColor(QPalette::WindowText, Qt::white);
  painel->setPalette(escuro);
  auto* linhaPainel = new QHBoxLayout(painel);
  linhaPainel->setContentsMargins(6, 4, 6, 4);
  auto* rotulo = new QLabel(QStringLiteral("TCE-PB: "), painel);
  QFont negrito = font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  linhaPainel->addWidget(rotulo);
  lblTce = new QLabel(painel);
  lblTce->setObjectName(QStringLiteral("lblTce"));
  lblTce->setFont(negrito);
  linhaPainel->addWidget(lblTce, 1);
  layout->addWidget(painel);

  auto* rodape = new QHBoxLayout;
  rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
  rodape->addSpacing(20);
  rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
  rodape->addStretch();
  BitAjuda = BotaoTexto(QStringLiteral("BitAjuda"), QStringLiteral("A&juda"), this);
  BitSalvar = BotaoTexto(QStringLiteral("BitSalvar"), QStringLiteral("&Salvar"), this);
  BitVoltar = BotaoTexto(QStringLiteral("BitVoltar"), QStringLiteral("&Voltar"), this);
  for (QToolButton* b : {BitAjuda, BitSalvar, BitVoltar}) rodape->addWidget(b);
  layout->addLayout(rodape);

  connect(BitSalvar, &QToolButton::clicked, this, &TelaRelacionamento::Salvar);
  connect(BitVoltar, &QToolButton::clicked, this, &TelaRelacionamento::reject);
  connect(grid, &QAbstractItemView::clicked, this, &TelaRelacionamento::MostraDescricao);
  connect(&cds, &ClientDataSet::currentRowChanged, this, &TelaRelacionamento::MostraDescricao);
  connect(&cds, &ClientDataSet::rowValuesChanged, this, &TelaRelacionamento::MostraDescricao);
  connect(modelo, &DataSetModel::editRefused, this, [this](const QString& texto) {
    m_mensagens.Mostra(texto, kTituloAplicacao, IconeMensagem::Erro);
  });
}

TelaRelacionamento::~TelaRelacionamento() {
  // The grid goes first: an editor still open must not reach the dataset while it is destroyed.
  delete grid;
  grid = nullptr;
}

void TelaRelacionamento::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  try {
    AbreDados();
    CarregaTabela();
  } catch (...) {
    TfrmAppException(m_mensagens).AppException(this, std::current_exception());
  }
  MostraDescricao();
}

void TelaRelacionamento::CarregaTabela() {
  m_tabela = TabelaCodigosTce::Carrega(PastaSistema(QStringLiteral("TD")), m_definicao.tabela);
  grid->viewport()->update();
}

void TelaRelacionamento::MostraDescricao() {
  const bool temLinha = cds.isActive() && cds.currentRow() >= 0;
  lblTce->setText(temLinha ? m_tabela.TextoPainel(cds.text(m_definicao.campo)) : QString());
}

void TelaRelacionamento::Localiza() {
  if (!cds.isActive() || cds.currentRow() < 0) return;
  TFLista lista(m_mensagens, this);
  lista.painel->setTitulo(m_definicao.tituloLista);
  lista.LISTA = m_definicao.selecao;
  lista.lblStatus->setText(cds.text(m_definicao.campoCodigo) + QStringLiteral(" - ") +
                           cds.text(m_definicao.campoDescricao));
  if (MostraModal(&lista) != QDialog::Accepted) return;
  // The list may have just created the court file.
  try {
    CarregaTabela();
  } catch (...) {
    TfrmAppException(m_mensagens).AppException(this, std::current_exception());
  }
  if (!lista.temEscolha() || lista.cdsDados.isEmpty()) return;
  AtribuiCodigoRelacionado(cds, m_definicao, lista.cdsDados.text(QStringLiteral("CODIGO")).trimmed());
  MostraDescricao();
}

void TelaRelacionamento::Salvar() {
  if (!cds.isActive()) return;
  try {
    const ApplyResult r = GravaRelacionamento(m_dm.Conexao, cds, m_definicao);
    if (r.errorCount() > 0) {
      // Rolled back: every edit stays pending, to be corrected and saved again.
      m_dm.ExplicaErroGravacao(std::make_exception_ptr(r.failures.first().error));
      return;
    }
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (...) {
    m_dm.ExplicaErroGravacao(std::current_exception());
    return;
  }
  m_mensagens.Mostra(QStringLiteral("Informações Salvas Com Sucesso!"), QStringLiteral("Atenção"),
                     IconeMensagem::Informacao);
}

void TelaRelacionamento::reject() {
  DescartaRelacionamento(m_dm.Conexao, cds);
  QDialog::reject();
}

bool TelaRelacionamento::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grid) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
      Localiza();
      return true;
    }
    if (evento->type() == QEvent::KeyRelease) MostraDescricao();
  }
  return QDialog::eventFilter(objeto, evento);
}
