/*
 * Relationship screen for one page of revenue or expense lines. The lines of cds are shown in an
 * editable grid: F2 picks a court code from a lookup list and F3 a withholding type, and a panel
 * shows the court description of the current row's code. Loading waits until the window is shown:
 * the entity combo is filled, the court table m_tabela is loaded, then Prepara opens the page and
 * saves the automatic corrections. Filtrar reopens the page for one entity. Each step runs through
 * Executa, which turns errors into messages and refreshes the panel and the grid.
 */
#include "mapping/ui/TFM9.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/AcertoExportacao.h"
#include "mapping/RelacionamentoCodigos.h"
#include "mapping/ui/TFLista.h"
#include "mapping/ui/TFListaOrc.h"
#include "mapping/ui/TFListaRetencao.h"
#include "mapping/ui/BotaoTexto.h"
#include "mapping/ui/GradeMapeamento.h"
#include "mapping/ui/TelaRelacionamento.h"
#include "base/Configuracao.h"
#include "base/TabelasTCE.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/DataSetModel.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

const QString kCodTce = QStringLiteral("COD_TCE");

// The deduction page has no mark and no withholding column, and there CODRE is titled
// "REFERÊNCIA". NOME RECEITA is 400 wide on the extra-revenue page and 520 elsewhere.
QVector<DataSetColumn> Colunas(PaginaTabelas pagina) {
  DataSetColumn marca(QStringLiteral("EXP_TCE"), QStringLiteral("TCE"), 40, false, DataSetColumn::CheckBox);
  marca.alignment = Qt::AlignCenter;
  const DataSetColumn codigo(kCodTce, QStringLiteral("PLANO TCE [F2]"), 130);
  const DataSetColumn retencao(QStringLiteral("TIPO_RET_PB"), QStringLiteral("TIPO RETENÇÃO [F3]"), 150);
  const DataSetColumn ficha(QStringLiteral("FICHA"), QStringLiteral("FICHA"), 60, true);
  const DataSetColumn balcoemp(QStringLiteral("BALCOEMP"), QStringLiteral("BALCOEMP"), 110, true);
  const DataSetColumn nomre(QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA"),
                            pagina == PaginaTabelas::ReceitaExtra ? 400 : 520, true);
  const DataSetColumn codre(QStringLiteral("CODRE"), QStringLiteral("COD RECEITA"), 120, true);
  switch (pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
      return {marca, codigo, retencao, codre, ficha, nomre};
    case PaginaTabelas::ReceitaExtra:
      return {marca, codigo, retencao, balcoemp, ficha, nomre, codre};
    case PaginaTabelas::DespesaExtra:
      return {marca, codigo, balcoemp, ficha, {QStringLiteral("NOME"), QStringLiteral("NOME"), 380, true},
              {QStringLiteral("CODLO"), QStringLiteral("COD DESPESA"), 110, true}};
    case PaginaTabelas::Deducao:
      return {codigo, {QStringLiteral("CODRE"), QStringLiteral("REFERÊNCIA"), 130, true}, ficha, nomre};
  }
  // Reached only for a value outside the four pages; it gives an empty column list.
  return {};
}

}  // namespace

TFM9::TFM9(Tdm& dm, IMensagens& mensagens, PaginaTabelas pagina, QWidget* parent)
    : QDialog(parent),
      cds(DefinicaoDaPagina(pagina).nomeDados),
      m_dm(dm),
      m_mensagens(mensagens),
      m_pagina(pagina),
      m_definicao(DefinicaoDaPagina(pagina)) {
  setWindowTitle(m_definicao.caption);
  resize(1120, 660);
  auto* layout = new QVBoxLayout(this);
  painel = new PainelTitulo(QString(), this);
  layout->addWidget(painel);

  auto* grupo = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
  auto* linhaGrupo = new QHBoxLayout(grupo);
  cbEntidade = new QComboBox(grupo);
  cbEntidade->setObjectName(QStringLiteral("cbEntidade"));
  cbEntidade->setMinimumWidth(420);
  linhaGrupo->addWidget(cbEntidade);
  btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), grupo);
  btnFiltrar->setAutoDefault(false);
  linhaGrupo->addWidget(btnFiltrar);
  linhaGrupo->addStretch();
  layout->addWidget(grupo);

  // The one page the command shows.
  paginas = new QTabWidget(this);
  auto* folha = new QWidget(paginas);
  auto* lFolha = new QVBoxLayout(folha);
  // The mark buttons and the context-menu actions exist only on pages with marking; classification
  // and the warning label exist only on budget revenue. Everywhere else these pointers stay null,
  // and each use below checks or depends on the same page test.
  if (TemMarcacao(m_pagina)) {
    auto* botoes = new QHBoxLayout;
    btnMarcar = BotaoTexto(QStringLiteral("btnMarcar"), QStringLiteral("Marcar Todos"), folha, 110);
    btnDesmarcar = BotaoTexto(QStringLiteral("btnDesmarcar"), QStringLiteral("Desmarcar Todos"), folha, 110);
    botoes->addWidget(btnMarcar);
    botoes->addWidget(btnDesmarcar);
    if (m_pagina == PaginaTabelas::ReceitaOrcamentaria) {
      btnClassifica = BotaoTexto(QStringLiteral("btnClassifica"), QStringLiteral("Classificação Automática"),
                                 folha, 160);
      botoes->addWidget(btnClassifica);
      lblAviso = new QLabel(QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em "
                                           "\"Salvar\""),
                            folha);
      lblAviso->setObjectName(QStringLiteral("lblAviso"));
      QPalette p = lblAviso->palette();
      p.setColor(QPalette::WindowText, QColor(192, 0, 0));
      lblAviso->setPalette(p);
      QFont negrito = font();
      negrito.setBold(true);
      lblAviso->setFont(negrito);
      lblAviso->setVisible(false);
      botoes->addSpacing(12);
      botoes->addWidget(lblAviso);
    }
    botoes->addStretch();
    lFolha->addLayout(botoes);
  }
  grid = new QTableView(folha);
  grid->setObjectName(QStringLiteral("grid"));
  // Editing starts on a double click, the edit key or any typed key. F2 reaches the event filter
  // before the view, so it opens the lookup instead of an editor.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  modelo = new DataSetModel(&cds, Colunas(m_pagina), this);
  PreparaGrade(grid, modelo, kCoresUnidades);
  const int colunaCodigo = modelo->columnOfField(kCodTce);
  // Installed after PreparaGrade's colours. The colour depends on whether the row's COD_TCE is
  // invalid in m_tabela, so the grid must be repainted whenever the court table is replaced.
  modelo->setBackground([this, colunaCodigo](const DataSetCell& c) {
    return CorComCodigoTce(c, colunaCodigo, m_tabela.Invalido(c.record.text(kCodTce)));
  });
  grid->installEventFilter(this);
  if (TemMarcacao(m_pagina)) {
    // The context menu shows the grid's actions; unlike the buttons, these also save at once.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    acMarcar = new QAction(QStringLiteral("Marcar Todos os Itens"), grid);
    acDesmarcar = new QAction(QStringLiteral("Desmarcar Todos os Itens"), grid);
    grid->addAction(acMarcar);
    grid->addAction(acDesmarcar);
  }
  lFolha->addWidget(grid, 1);
  lblTce = PainelDescricaoTce(folha, lFolha);
  paginas->addTab(folha, m_definicao.legenda);
  layout->addWidget(paginas, 1);

  const RodapeRelacionamento rodape =
      AdicionaRodape(this, layout, QStringLiteral("F2 - para Relacionar com o TCE "), true);
  BitAjuda = rodape.ajuda;
  BitSalvar = rodape.salvar;
  BitVoltar = rodape.voltar;
  // Help is shown only when the page has a help topic.
  BitAjuda->setVisible(!m_definicao.topicoAjuda.isEmpty());

  connect(btnFiltrar, &QPushButton::clicked, this, &TFM9::Filtrar);
  connect(BitSalvar, &QToolButton::clicked, this, [this] { Salvar(); });
  connect(BitVoltar, &QToolButton::clicked, this, &TFM9::reject);
  connect(BitAjuda, &QToolButton::clicked, this,
          [this] { AbreAjuda(m_definicao.topicoAjuda, m_mensagens); });
  if (btnMarcar) {
    connect(btnMarcar, &QToolButton::clicked, this, [this] { Marca(true); });
    connect(btnDesmarcar, &QToolButton::clicked, this, [this] { Marca(false); });
    connect(acMarcar, &QAction::triggered, this, [this] { MarcaESalva(true); });
    connect(acDesmarcar, &QAction::triggered, this, [this] { MarcaESalva(false); });
  }
  if (btnClassifica) connect(btnClassifica, &QToolButton::clicked, this, &TFM9::Classifica);
  connect(grid, &QAbstractItemView::clicked, this, &TFM9::MostraDescricao);
  // The panel follows clicks, changes of the current row and edits of the row's values.
  connect(&cds, &ClientDataSet::currentRowChanged, this, &TFM9::MostraDescricao);
  connect(&cds, &ClientDataSet::rowValuesChanged, this, &TFM9::MostraDescricao);
  // A value the model refuses is wrapped as a DataSetError and explained as a refused save, the
  // same way Executa treats one.
  connect(modelo, &DataSetModel::editRefused, this,
          [this](const QString& texto) { m_dm.ExplicaErroGravacao(std::make_exception_ptr(DataSetError(texto))); });
}

TFM9::~TFM9() {
  // The grid goes first: an editor still open must not reach the dataset while it is destroyed.
  delete grid;
  grid = nullptr;
}

// Runs one step. FimDaAplicacao is rethrown untouched. A DataSetError or any other exception
// becomes a message, and the step is abandoned without rethrowing. After each step, failed or not,
// the panel and the grid are refreshed.
template <class Passo>
void TFM9::Executa(Passo passo) {
  try {
    passo();
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (const DataSetError&) {
    // A row the dataset refused: explained as a refused save.
    m_dm.ExplicaErroGravacao(std::current_exception());
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
  MostraDescricao();
  grid->viewport()->update();
}

void TFM9::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Once the window is on the screen: what opening it saves is confirmed over the window.
  QTimer::singleShot(0, this, [this] {
    // Three separate steps: a failure in one is reported and the next still runs, so the grid
    // opens even without entities.
    Executa([this] {
      cbEntidade->clear();
      cbEntidade->addItems(LinhasEntidadesContas(m_dm.Conexao));
      cbEntidade->setCurrentIndex(0);
    });
    // A broken court file is explained; the page still opens, every code marked.
    Executa([this] { CarregaTabela(); });
    Executa([this] { Prepara(); });
    grid->setFocus();
  });
}

// Replaces the court table used for cell colours, the panel and classification, then repaints so
// the invalid marks follow.
void TFM9::CarregaTabela() {
  m_tabela = TabelaPlanoTce::Carrega(PastaSistema(QStringLiteral("TD")), m_pagina);
  grid->viewport()->update();
}

void TFM9::Abre(const ConsultaPagina& consulta) { AbrePagina(m_dm.Conexao, m_pagina, consulta, cds); }

void TFM9::SalvaSemCodigo(const ConsultaPagina& consulta, const ConsultaPagina& contagem) {
  // When the count finds no line without a code, nothing is opened or saved. Otherwise the page is
  // reopened with consulta and saved straight away.
  if (ContaSemCodigo(m_dm.Conexao, contagem) <= 0) return;
  Abre(consulta);
  Salvar();
}

// First load of the page. The deduction page is only opened; the other pages also save their
// automatic corrections.
void TFM9::Prepara() {
  const ConsultaPagina consulta = ConsultaInicial(m_pagina);
  Abre(consulta);
  switch (m_pagina) {
    case PaginaTabelas::Deducao:
      break;
    case PaginaTabelas::ReceitaOrcamentaria:
      // Lines without court code get their revenue code, codes with dots their first eight
      // digits; saved at once.
      if (CorrigeCodigosReceita(cds) > 0) lblAviso->setVisible(true);
      // The page is reopened only when the save reports success, so the grid shows the stored
      // rows; otherwise the corrected rows stay as they are.
      if (Salvar()) Abre(consulta);
      break;
    case PaginaTabelas::ReceitaExtra:
    case PaginaTabelas::DespesaExtra:
      // The result of ConsultaSemCodigo is dereferenced without a check, so it must hold a query
      // for these two pages.
      SalvaSemCodigo(consulta, *ConsultaSemCodigo(m_pagina));
      break;
  }
}

void TFM9::Filtrar() {
  // A combo line that yields no entity only raises a notice.
  const std::optional<EntidadeFiltro> entidade = EntidadeDaLinha(cbEntidade->currentText());
  if (!entidade) {
    m_mensagens.Mostra(QStringLiteral("Selecione uma Entidade ..."), QStringLiteral("ATENÇÃO"),
                       IconeMensagem::Informacao);
    return;
  }
  // On the deduction page, filtering also sets the caption and reloads the court table before the
  // page is reopened.
  if (m_pagina == PaginaTabelas::Deducao) {
    setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
    Executa([this] { CarregaTabela(); });
  }
  // The entity is copied into the step, so the step does not depend on the optional.
  Executa([this, e = *entidade] {
    const ConsultaPagina consulta = ConsultaFiltrada(m_pagina, e);
    switch (m_pagina) {
      case PaginaTabelas::Deducao:
        Abre(consulta);
        break;
      case PaginaTabelas::ReceitaOrcamentaria:
        Abre(consulta);
        // The filtered lines have their revenue codes completed and are saved; the page is
        // reopened only when the save reports success.
        CompletaCodigosReceita(cds);
        if (Salvar()) Abre(consulta);
        break;
      case PaginaTabelas::ReceitaExtra:
      case PaginaTabelas::DespesaExtra:
        Abre(consulta);
        SalvaSemCodigo(consulta, *ConsultaSemCodigo(m_pagina, e));
        break;
    }
  });
}

// Saves the changes of cds to the page's destination and returns the result of SalvaAlteracoes.
bool TFM9::Salvar() { return SalvaAlteracoes(m_dm, m_mensagens, cds, m_definicao.destino); }

void TFM9::MostraDescricao() {
  // With no active dataset or no current row, the panel is cleared.
  const bool temLinha = cds.isActive() && cds.currentRow() >= 0;
  lblTce->setText(temLinha ? m_tabela.TextoPainel(cds.text(kCodTce)) : QString());
}

namespace {

// The status line of a lookup list: the row's local code and its name.
QString LinhaDoStatus(const ClientDataSet& cds, PaginaTabelas pagina) {
  // The extra-expense page uses CODLO and NOME; every other page, deduction included, uses CODRE
  // and NOMRE.
  return pagina == PaginaTabelas::DespesaExtra
             ? cds.text(QStringLiteral("CODLO")) + QStringLiteral(" - ") + cds.text(QStringLiteral("NOME"))
             : cds.text(QStringLiteral("CODRE")) + QStringLiteral(" - ") + cds.text(QStringLiteral("NOMRE"));
}

}  // namespace

void TFM9::Localiza() {
  // A current row is required, because the chosen code is written to it.
  if (!cds.isActive() || cds.currentRow() < 0) return;
  std::unique_ptr<ListaTribunal> lista;
  switch (m_pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
    case PaginaTabelas::Deducao: {
      auto orcamentaria = std::make_unique<TFListaOrc>(m_mensagens, this);
      if (m_pagina == PaginaTabelas::Deducao) {
        orcamentaria->painel->setTitulo(QStringLiteral("Códigos das Receitas de Dedução"));
        // The code box is fixed to "9" and disabled, so searches stay within the deduction codes.
        orcamentaria->edCodigo->setText(QStringLiteral("9"));
        orcamentaria->edCodigo->setEnabled(false);
      } else {
        orcamentaria->painel->setTitulo(QStringLiteral("Código da Receita Orçamentária"));
        // The search starts from the first four characters of the row's code: "11125001" gives
        // "1112".
        orcamentaria->edCodigo->setText(cds.text(kCodTce).left(4));
      }
      lista = std::move(orcamentaria);
      break;
    }
    case PaginaTabelas::ReceitaExtra:
    case PaginaTabelas::DespesaExtra: {
      const bool receita = m_pagina == PaginaTabelas::ReceitaExtra;
      auto extra = std::make_unique<TFLista>(m_mensagens, this);
      extra->painel->setTitulo(receita ? QStringLiteral("Código da Receita Extra")
                                       : QStringLiteral("Código da Despesa Extra"));
      // The selector picks the court table: "09" for extra revenue, "10" for extra expense.
      extra->LISTA = receita ? QStringLiteral("09") : QStringLiteral("10");
      lista = std::move(extra);
      break;
    }
  }
  // The list's status line shows the local code and name of the row being mapped.
  lista->lblStatus->setText(LinhaDoStatus(cds, m_pagina));
  // A list closed any way other than with OK writes nothing.
  if (MostraModal(lista.get()) != QDialog::Accepted) return;
  // The list may have just created the court file.
  Executa([this] { CarregaTabela(); });
  // lista is captured by reference; this is safe because Executa runs the step before returning.
  Executa([this, &lista] { EscreveEscolha(*lista, kCodTce); });
}

void TFM9::LocalizaRetencao() {
  // F3 needs a current row and a page with withholding.
  if (!cds.isActive() || cds.currentRow() < 0 || !TemRetencao(m_pagina)) return;
  TFListaRetencao lista(m_mensagens, this);
  lista.painel->setTitulo(QStringLiteral("Código do Tipo de Retenção"));
  if (MostraModal(&lista) != QDialog::Accepted) return;
  Executa([this, &lista] { EscreveEscolha(lista, QStringLiteral("TIPO_RET_PB")); });
}

void TFM9::EscreveEscolha(const ListaTribunal& lista, const QString& campo) {
  // Writes only when the list stands on a row and its trimmed CODIGO is not empty; a blank code
  // leaves the field unchanged.
  if (!lista.temEscolha()) return;
  const QString codigo = lista.cdsDados.text(QStringLiteral("CODIGO")).trimmed();
  if (!codigo.isEmpty()) AtribuiColuna(cds, campo, codigo);
}

void TFM9::Classifica() {
  if (!cds.isActive()) return;
  if (!m_tabela.existe()) {
    // Nothing to classify with: said so, rather than a success that changed nothing.
    AvisaArquivoNaoEncontrado(m_mensagens);
    return;
  }
  // Classification runs only when there are rows. Afterwards the first row is made current, and
  // then the closing message is shown.
  if (!cds.isEmpty()) Executa([this] { ClassificaReceitas(cds, m_tabela); });
  cds.first();
  m_mensagens.Mostra(QStringLiteral("Relacionamento Automático Concluído com Sucesso!"), kTituloAplicacao,
                     IconeMensagem::Nenhum);
}

void TFM9::Marca(bool marcar) {
  if (!cds.isActive()) return;
  Executa([this, marcar] { MarcaTodos(cds, marcar); });
}

void TFM9::MarcaESalva(bool marcar) {
  if (!cds.isActive()) return;
  // Marking and saving form one step, so an exception while marking skips the save.
  Executa([this, marcar] {
    MarcaTodos(cds, marcar);
    Salvar();
  });
}

void TFM9::reject() {
  // The unsaved relationship changes are discarded on the connection before the dialog closes;
  // this runs for "&Voltar" and for Esc.
  DescartaRelacionamento(m_dm.Conexao, cds);
  QDialog::reject();
}

bool TFM9::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grid) {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (tecla == Qt::Key_F2) {
        Localiza();
        return true;
      }
      if (tecla == Qt::Key_F3 && TemRetencao(m_pagina)) {
        LocalizaRetencao();
        return true;
      }
    }
    // Each key release refreshes the panel, which covers rows reached with the arrow keys.
    if (evento->type() == QEvent::KeyRelease) MostraDescricao();
  }
  return QDialog::eventFilter(objeto, evento);
}
