/*
 * Builds the payroll grouping register on CadastroRegistro over dm.cdsTipo: a title panel, three
 * line edits bound to CODIGO, DESCRICAO and DATACAD, and a list grid of the same fields. The
 * overrides supply what the base class needs. AbreLista fills cdsLista, and AbreRegistro opens the
 * chosen code in the data module. PodeGravar checks the required fields, and Grava asks the data
 * module to write.
 */
#include "mapping/ui/TFrmTipoFolha.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "mapping/CadastroOrdenadores.h"
#include "base/Tdm.h"
#include "ui/PainelTitulo.h"

TFrmTipoFolha::TFrmTipoFolha(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : CadastroRegistro(dm, mensagens, dm.cdsTipo, parent) {
  setWindowTitle(QStringLiteral("Cadastro do Código do Agrupamento da Folha"));
  resize(760, 520);
  layoutPrincipal()->addWidget(
      new PainelTitulo(QStringLiteral("  Agrupamento da Folha de Pagamento"), this));

  auto* detalhe = new QFormLayout;
  edCodigo = new QLineEdit(this);
  edCodigo->setMaxLength(10);
  edCodigo->setMaximumWidth(120);
  detalhe->addRow(QStringLiteral("Código do Agrupamento:"), edCodigo);
  edDescricao = new QLineEdit(this);
  edDescricao->setMaxLength(50);
  detalhe->addRow(QStringLiteral("Descrição do Agrupamento da Folha:"), edDescricao);
  edData = new QLineEdit(this);
  edData->setMaximumWidth(100);
  detalhe->addRow(QStringLiteral("Data de Cadastro:"), edData);
  layoutPrincipal()->addLayout(detalhe);

  Monta({{QStringLiteral("CODIGO"), QStringLiteral(" CÓDIGO"), 100},
         {QStringLiteral("DESCRICAO"), QStringLiteral(" DESCRIÇÃO"), 400},
         {QStringLiteral("DATACAD"), QStringLiteral(" DATA"), 100}});
  Liga(edCodigo, QStringLiteral("CODIGO"));
  Liga(edDescricao, QStringLiteral("DESCRICAO"));
  Liga(edData, QStringLiteral("DATACAD"), true);
}

void TFrmTipoFolha::AbreLista() { AbreListaTiposFolha(m_dm.Conexao, cdsLista); }

void TFrmTipoFolha::AbreRegistro(int linhaLista) {
  // A negative row means no list row is chosen, and the data module then gets an empty code.
  // Otherwise it gets the CODIGO of that cdsLista row.
  m_dm.AbreTipo(linhaLista < 0 ? QString() : cdsLista.record(linhaLista).text(QStringLiteral("CODIGO")));
}

bool TFrmTipoFolha::PodeGravar() {
  const auto estado = m_registro.state();
  // Outside Edit and Insert there is no typed record to check, so saving is allowed.
  if (estado != ClientDataSet::State::Edit && estado != ClientDataSet::State::Insert) return true;
  auto vazio = [this](QLineEdit* ed, const QString& texto) {
    if (!ed->text().trimmed().isEmpty()) return false;
    m_mensagens.Mostra(texto, QStringLiteral("Informação"), IconeMensagem::Informacao);
    ed->setFocus();
    return true;
  };
  // Short-circuit order: an empty code is reported and focused first, and the description is
  // checked only once the code is filled. Text made only of spaces counts as empty.
  return !vazio(edCodigo, QStringLiteral("O Campo Código não pode Ficar Vázio!")) &&
         !vazio(edDescricao, QStringLiteral("O Campo Descrição não pode Ficar Vázio!"));
}

// The data module's own write result is returned unchanged as the success of the save.
bool TFrmTipoFolha::Grava() { return m_dm.GravaTipo(); }
