/*
 * Registers expense officers, one per CPF and entity, on top of CadastroRegistro: a list
 * (cdsLista) and the record being edited (m_registro), whose fields are bound to the line edits
 * through Liga. The overrides tell the base how to open the list, open one record by CPF and
 * entity, and save it. The entity can be chosen in a search window or typed; a typed number is
 * looked up when the field is left and again by PodeGravar before saving, which also fills its
 * description. Two bulk actions go straight to the database: deleting every officer, and copying
 * the officer being typed to every entity in one transaction.
 */
#include "mapping/ui/TFrmAgPoliticoOrdenador.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/CadastroOrdenadores.h"
#include "mapping/ui/TFrmPesqUnidadeOrc.h"
#include "base/Tdm.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

// Title of the confirmation questions below.
const QString kTCEPE = QStringLiteral("TCE-PE");

}  // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : CadastroRegistro(dm, mensagens, dm.cdsORDENADOR, parent) {
  setWindowTitle(QStringLiteral("Cadastro de Ordenador de Despesa"));
  resize(900, 600);
  layoutPrincipal()->addWidget(
      new PainelTitulo(QStringLiteral("  Cadastro de Ordenadores de Despesa"), this));

  auto* detalhe = new QFormLayout;
  edCodigo = new QLineEdit(this);
  edCodigo->setMaxLength(11);
  detalhe->addRow(QStringLiteral("CPF do Ordenador:"), edCodigo);
  edUnidade = new QLineEdit(this);
  edUnidade->setMaxLength(5);
  edUnidade->setMaximumWidth(80);
  btnPasta1 = NovoBotao(QStringLiteral("btnPasta1"), QStringLiteral("..."));
  btnPasta1->setProperty("naDetalhe", true);
  btnPasta1->setMinimumWidth(0);
  btnPasta1->setToolTip(QStringLiteral("Pesquisa Entidade Contábil"));
  lblDescricao = new QLabel(this);
  auto* linhaEntidade = new QHBoxLayout;
  linhaEntidade->addWidget(edUnidade);
  linhaEntidade->addWidget(btnPasta1);
  linhaEntidade->addWidget(lblDescricao, 1);
  detalhe->addRow(QStringLiteral("Selecione a Entidade:"), linhaEntidade);
  edNome = new QLineEdit(this);
  edNome->setMaxLength(50);
  detalhe->addRow(QStringLiteral("Nome do Ordenador:"), edNome);
  edInicio = new QLineEdit(this);
  edInicio->setMaximumWidth(100);
  detalhe->addRow(QStringLiteral("Data de Início:"), edInicio);
  edFim = new QLineEdit(this);
  edFim->setMaximumWidth(100);
  btnPasta2 = NovoBotao(QStringLiteral("btnPasta2"),
                        QStringLiteral("Cadastrar Ordenador para todas as Entidades Contábeis"));
  btnPasta2->setProperty("naDetalhe", true);
  auto* linhaFim = new QHBoxLayout;
  linhaFim->addWidget(edFim);
  linhaFim->addStretch();
  linhaFim->addWidget(btnPasta2);
  detalhe->addRow(QStringLiteral("Data do Fim: "), linhaFim);
  layoutPrincipal()->addLayout(detalhe);

  BitExcluirTodos = NovoBotao(QStringLiteral("BitExcluirTodos"), QStringLiteral("&Excluir Todos"));
  Monta({{QStringLiteral("CODIGO"), QStringLiteral(" CPF"), 100},
         {QStringLiteral("NOME"), QStringLiteral(" NOME"), 240},
         {QStringLiteral("UNIDADE"), QStringLiteral(" ENTIDADE"), 70},
         {QStringLiteral("DESCRICAO"), QStringLiteral(" DESCRIÇÃO DA ENTIDADE"), 240},
         {QStringLiteral("DTPRESTACAO"), QStringLiteral(" DATA ÍNICIO"), 90},
         {QStringLiteral("DTPRESTACAO_FIM"), QStringLiteral(" DATA FIM"), 90}});

  Liga(edCodigo, QStringLiteral("CODIGO"));
  Liga(edUnidade, QStringLiteral("UNIDADE"));
  Liga(edNome, QStringLiteral("NOME"));
  Liga(edInicio, QStringLiteral("DTPRESTACAO"), true);
  Liga(edFim, QStringLiteral("DTPRESTACAO_FIM"), true);

  connect(btnPasta1, &QToolButton::clicked, this, &TFrmAgPoliticoOrdenador::PesquisaEntidade);
  connect(btnPasta2, &QToolButton::clicked, this, &TFrmAgPoliticoOrdenador::CopiaParaTodas);
  connect(BitExcluirTodos, &QToolButton::clicked, this, &TFrmAgPoliticoOrdenador::ExcluirTodos);
  // editingFinished comes on Enter or when the field loses the focus, which is when a typed entity
  // is looked up.
  connect(edUnidade, &QLineEdit::editingFinished, this, &TFrmAgPoliticoOrdenador::SaiDaEntidade);
}

void TFrmAgPoliticoOrdenador::AbreLista() { AbreListaOrdenadores(m_dm.Conexao, cdsLista); }

void TFrmAgPoliticoOrdenador::AbreRegistro(int linhaLista) {
  // A negative list row means no officer is chosen, and is passed on as empty keys.
  if (linhaLista < 0) {
    m_dm.AbreOrdenador(QString(), QString());
    return;
  }
  const auto linha = cdsLista.record(linhaLista);
  // An officer is opened by its CPF and its entity together.
  m_dm.AbreOrdenador(linha.text(QStringLiteral("CODIGO")), linha.text(QStringLiteral("UNIDADE")));
}

bool TFrmAgPoliticoOrdenador::Grava() { return m_dm.GravaOrdenador(); }

void TFrmAgPoliticoOrdenador::MostraExtras() {
  // The entity's description comes from the loaded record and is cleared when none is loaded.
  lblDescricao->setText(registroCarregado() ? m_registro.text(QStringLiteral("DESCRICAO")) : QString());
}

void TFrmAgPoliticoOrdenador::ModoNavegacao() {
  CadastroRegistro::ModoNavegacao();
  // The entity search is only usable while editing.
  btnPasta1->setEnabled(false);
}

void TFrmAgPoliticoOrdenador::ModoEdicao() {
  CadastroRegistro::ModoEdicao();
  btnPasta1->setEnabled(true);
}

void TFrmAgPoliticoOrdenador::PoeEntidade(const QVariant& codlo, const QVariant& nome) {
  if (!registroCarregado()) return;
  // A record still in browse is put into edit first so the two values can be set; the entity and
  // its description are always written together.
  if (m_registro.state() == ClientDataSet::State::Browse) m_registro.edit();
  m_registro.setValue(QStringLiteral("UNIDADE"), codlo);
  m_registro.setValue(QStringLiteral("DESCRICAO"), nome);
}

void TFrmAgPoliticoOrdenador::PesquisaEntidade() {
  const auto escolhida = TFrmPesqUnidadeOrc::Pesquisa(m_dm, m_mensagens, this);
  // Closing the search without a choice clears the entity rather than keeping the previous one.
  if (escolhida)
    PoeEntidade(QString::number(escolhida->CODLO), escolhida->NOME);
  else
    PoeEntidade(QVariant(), QVariant());
  edCodigo->setFocus();
}

void TFrmAgPoliticoOrdenador::SaiDaEntidade() {
  if (!emEdicao() || !registroCarregado()) return;
  // An empty field is not looked up and is left empty.
  if (edUnidade->text().trimmed().isEmpty()) return;
  ConfereEntidade();
}

bool TFrmAgPoliticoOrdenador::ConfereEntidade() {
  // The typed number is bound; a text that is no number names no entity.
  const auto entidade = EntidadePorNumero(m_dm.Conexao, edUnidade->text());
  if (entidade) {
    PoeEntidade(entidade->CODLO, entidade->NOME);
    return true;
  }
  // An unknown number clears the entity and description, and the focus goes back to the field to
  // correct it.
  PoeEntidade(QVariant(), QVariant());
  MostraMensagem(m_mensagens, QStringLiteral("Unidade Orçamentária não Encontrada!"));
  edUnidade->setFocus();
  return false;
}

// "&Ok" straight from the entity field (a click does not take the focus from it) looks the
// typed entity up as leaving the field does.
bool TFrmAgPoliticoOrdenador::PodeGravar() {
  const auto estado = m_registro.state();
  // With no record loaded, or one that is neither being edited nor inserted, there is nothing to
  // check.
  if (!registroCarregado() ||
      (estado != ClientDataSet::State::Edit && estado != ClientDataSet::State::Insert))
    return true;
  // An empty entity passes; a typed one allows saving only when it is found.
  return edUnidade->text().trimmed().isEmpty() || ConfereEntidade();
}

void TFrmAgPoliticoOrdenador::ExcluirTodos() {
  // Anything but "Sim" leaves the list untouched.
  if (m_mensagens.Mostra(QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"), kTCEPE,
                         IconeMensagem::Pergunta, BotoesMensagem::SimNao) != RespostaMensagem::Sim)
    return;
  try {
    ExcluiTodosOrdenadores(m_dm.Conexao);
  } catch (...) {
    // On failure the record and the list are left as they were.
    m_dm.ExplicaErroGravacao(std::current_exception());
    return;
  }
  m_registro.close();  // the record shown is gone too
  // The record is closed before MostraRegistro, so the detail controls are cleared, and the list
  // is reloaded after that.
  MostraRegistro();
  AbreLista();
  MostraMensagem(m_mensagens, QStringLiteral("Operação Realizada com Sucesso!"));
}

void TFrmAgPoliticoOrdenador::CopiaParaTodas() {
  const QString cpf = edCodigo->text().trimmed();
  if (cpf.isEmpty()) {
    MostraMensagem(m_mensagens,
                   QStringLiteral("Preencha o CPF do Ordenador Antes de Continuar!, Operação Cancelada."));
    return;
  }
  const QString nome = edNome->text().trimmed();
  if (nome.isEmpty()) {
    MostraMensagem(m_mensagens,
                   QStringLiteral("Preencha o Nome do Ordenador Antes de Continuar!, Operação Cancelada."));
    return;
  }
  // A date that does not match dd/MM/yyyy, or is empty, gives an invalid QDate, which is passed on
  // as is.
  const QDate inicio = QDate::fromString(edInicio->text(), QStringLiteral("dd/MM/yyyy"));
  if (m_mensagens.Mostra(QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a "
                                        "Unidades Orçamentárias?"),
                         kTCEPE, IconeMensagem::Pergunta, BotoesMensagem::SimNao) != RespostaMensagem::Sim)
    return;
  // Every entity or none: when the database refuses one, nothing is kept and the officer being
  // typed stays as it is.
  try {
    const ApplyResult r = CopiaOrdenadorParaEntidades(m_dm.Conexao, edCodigo->text(), edNome->text(), inicio);
    if (r.errorCount() > 0) {
      m_dm.ExplicaErroGravacao(std::make_exception_ptr(r.failures.first().error));
      return;
    }
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (...) {
    m_dm.ExplicaErroGravacao(std::current_exception());
    return;
  }
  // After the copy the record is reopened with empty keys before Ok().
  m_dm.AbreOrdenador(QString(), QString());
  MostraMensagem(m_mensagens, QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"));
  Ok();
}
