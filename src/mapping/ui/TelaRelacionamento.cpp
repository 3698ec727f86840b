/*
 * Implements the shared mapping screen. The constructor builds the title, an editable grid over
 * cds, the court description panel and the footer. It wires the buttons, grid clicks, dataset row
 * changes and model refusals to the handlers. On each show requested by the program, the
 * subclass's AbreDados fills cds, CarregaTabela reads the court code table from the TD folder, and
 * MostraDescricao refreshes the panel. F2 opens a lookup list whose choice becomes the row's court
 * code. Salvar hands pending edits to SalvaAlteracoes, and reject discards them before closing.
 */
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
#include "mapping/ui/TFLista.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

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
  // CorComCodigoTce picks each cell's colour from whether m_tabela rejects the row's mapped code.
  // That is why CarregaTabela repaints the viewport after loading.
  modelo->setBackground([this](const DataSetCell& c) {
    return CorComCodigoTce(c, 0, m_tabela.Invalido(c.record.text(m_definicao.campo)));
  });
  grid->installEventFilter(this);
  layout->addWidget(grid, 1);

  lblTce = PainelDescricaoTce(this, layout);

  const RodapeRelacionamento rodape =
      AdicionaRodape(this, layout, QStringLiteral("F2 - para Localizar Vinculo"), false);
  BitAjuda = rodape.ajuda;
  BitSalvar = rodape.salvar;
  BitVoltar = rodape.voltar;

  connect(BitSalvar, &QToolButton::clicked, this, &TelaRelacionamento::Salvar);
  connect(BitVoltar, &QToolButton::clicked, this, &TelaRelacionamento::reject);
  // The panel follows clicks, current-row moves and value changes, so it stays in step whether the
  // row changes by mouse, by keys or by an assigned code.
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
  // Spontaneous shows come from the window system, such as a restore after minimising. Only a show
  // the program asks for reloads the data, so pending edits survive the others.
  if (event->spontaneous()) return;
  try {
    AbreDados();
    CarregaTabela();
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
  MostraDescricao();
}

void TelaRelacionamento::CarregaTabela() {
  m_tabela = TabelaCodigosTce::Carrega(PastaSistema(QStringLiteral("TD")), m_definicao.tabela);
  grid->viewport()->update();
}

void TelaRelacionamento::MostraDescricao() {
  // With no active dataset or no current row, the panel is blanked rather than left describing an
  // earlier row.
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
  // A cancelled list leaves the row untouched and skips reloading the table.
  if (MostraModal(&lista) != QDialog::Accepted) return;
  // The list may have just created the court file.
  try {
    CarregaTabela();
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
  // An accepted list with no choice, or with an empty result, assigns nothing, though the table
  // has already been reloaded.
  if (!lista.temEscolha() || lista.cdsDados.isEmpty()) return;
  // The chosen CODIGO, trimmed of spaces, is written into the current row through the definition's
  // mapped field.
  AtribuiCodigoRelacionado(cds, m_definicao, lista.cdsDados.text(QStringLiteral("CODIGO")).trimmed());
  MostraDescricao();
}

bool SalvaAlteracoes(Tdm& dm, IMensagens& mensagens, ClientDataSet& cds, const UpdateTarget& destino) {
  if (!cds.isActive()) return false;
  try {
    const ApplyResult r = GravaAlteracoes(dm.Conexao, cds, destino);
    if (r.errorCount() > 0) {
      // Rolled back: every edit stays pending, to be corrected and saved again.
      dm.ExplicaErroGravacao(std::make_exception_ptr(r.failures.first().error));
      return false;
    }
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (...) {
    dm.ExplicaErroGravacao(std::current_exception());
    return false;
  }
  // Reached only when GravaAlteracoes returned with no failed row and threw nothing.
  mensagens.Mostra(QStringLiteral("Informações Salvas Com Sucesso!"), QStringLiteral("Atenção"),
                   IconeMensagem::Informacao);
  return true;
}

void TelaRelacionamento::Salvar() { SalvaAlteracoes(m_dm, m_mensagens, cds, m_definicao.destino); }

void TelaRelacionamento::reject() {
  // Pending edits are discarded through DescartaRelacionamento before the dialog closes, for Esc
  // as well as "&Voltar".
  DescartaRelacionamento(m_dm.Conexao, cds);
  QDialog::reject();
}

bool TelaRelacionamento::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grid) {
    // F2 is the usual edit key of a Qt item view. Consuming it here runs the lookup instead of
    // opening a cell editor.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
      Localiza();
      return true;
    }
    // On key release the grid has already handled the key, so the panel describes the row the
    // cursor ended on.
    if (evento->type() == QEvent::KeyRelease) MostraDescricao();
  }
  return QDialog::eventFilter(objeto, evento);
}
