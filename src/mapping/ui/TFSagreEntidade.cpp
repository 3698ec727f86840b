/*
 * Shows every accounting entity in a grid whose SAGRES code cell is typed into directly, and saves
 * an entity's row as soon as an edit of it is posted with changed values, and again on "&OK". The
 * model posts the row when the cell editor is closed. Each dataset state change reaches
 * EstadoMudou, which snapshots the row when an edit starts and, when the dataset returns to browse
 * with different values, queues Grava for that entity. m_gravando keeps the state changes caused
 * by the save itself from queuing another save. A refused post is shown through TraduzExcecao, and
 * a failed save through TfrmAppException.
 */
#include "mapping/ui/TFSagreEntidade.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/MapeamentoEntidades.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "base/TraducaoErros.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

// The grid posts the edited row when the cell editor is closed with Enter.
class ModeloEntidades : public DataSetModel {
 public:
  using DataSetModel::DataSetModel;
  // Outside an edit there is nothing to post, so the view is told all is well. A refused post
  // emits editRefused with the dataset's message and returns false, so the row stays in edit with
  // what was typed.
  bool submit() override {
    if (dataSet()->state() != ClientDataSet::State::Edit) return true;
    try {
      dataSet()->post();
      return true;
    } catch (const DataSetError& e) {
      emit editRefused(e.message());
      return false;
    }
  }
};

// Snapshot of every field of the current row, in field order; two snapshots compare equal only
// when every field matches, so a single changed field marks the edit as a real change.
QVector<QVariant> valoresDaLinha(const ClientDataSet& cds) {
  QVector<QVariant> v;
  for (int i = 0; i < cds.fieldCount(); ++i) v << cds.value(i);
  return v;
}

}  // namespace

TFSagreEntidade::TFSagreEntidade(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (KEPO - SAGRES)"));
  resize(720, 480);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(
      QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"), this));

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  modelo = new ModeloEntidades(&cdsEntidade,
                               {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70, true},
                                {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), 430, true},
                                {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), 110}},
                               this);
  // Any key starts the editor, so a code can be typed over the selected cell without a double
  // click.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  PreparaGrade(grid, modelo, kCoresEntidades);
  layout->addWidget(grid);

  btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
  // With no auto-default button, Enter in the grid only closes the cell editor and posts the row,
  // instead of also pressing "&OK" or "&Voltar".
  for (QPushButton* b : {btnOk, btnVoltar, btnAjuda}) b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(btnAjuda);
  botoes->addStretch();
  botoes->addWidget(btnOk);
  botoes->addWidget(btnVoltar);
  layout->addLayout(botoes);

  connect(btnOk, &QPushButton::clicked, this, &TFSagreEntidade::BtnOkClick);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAjuda, &QPushButton::clicked, this,
          [this] { AbreAjuda(QStringLiteral("::/IDH_Topic200.htm"), m_mensagens); });
  connect(&cdsEntidade, &ClientDataSet::stateChanged, this, &TFSagreEntidade::EstadoMudou);
  connect(modelo, &DataSetModel::editRefused, this, [this](const QString& texto) {
    // A code that is not a number is a conversion error; anything else the dataset refused is
    // an error of the data-access layer.
    const TipoExcecao tipo = texto.contains(QStringLiteral(" is not a valid "))
                                 ? TipoExcecao::Conversao
                                 : TipoExcecao::AcessoDados;
    const TraducaoExcecao t = TraduzExcecao(tipo, 0, texto);
    // Only a translation that carries a message is shown.
    if (t.mensagem) m_mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
  });

  // The window starts on a fresh connection.
  conexao().close();
}

fb::Connection& TFSagreEntidade::conexao() { return m_dm.Conexao; }

void TFSagreEntidade::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restore from minimized;
  // only the window's own show reloads the entities, so pending grid state is not thrown away.
  if (event->spontaneous()) return;
  AbreEntidades(conexao(), cdsEntidade);
}

// A posted row is saved for its entity once the dataset has finished moving; a cancelled edit or
// one that changed nothing is not.
void TFSagreEntidade::EstadoMudou() {
  const auto estado = cdsEntidade.state();
  // Entering edit: remember the row as it was, to tell later whether the edit changed anything.
  if (estado == ClientDataSet::State::Edit) {
    m_editando = true;
    m_valoresAntes = valoresDaLinha(cdsEntidade);
    return;
  }
  // Leaving a state that was not an edit (a reload, a scroll) saves nothing; the flag is cleared
  // so each edit is saved at most once.
  if (!m_editando) return;
  m_editando = false;
  if (m_gravando) return;  // posted by the save itself
  // Leaving the edit by cancelling ends in browse with the old values, so it fails one of these
  // two tests.
  if (estado != ClientDataSet::State::Browse || valoresDaLinha(cdsEntidade) == m_valoresAntes)
    return;
  // The entity number is taken now, while the posted row is still current, so the queued save is
  // for that row even if the cursor has moved on by the time it runs.
  const int empresa = cdsEntidade.value(QStringLiteral("EMPRESA")).toInt();
  QMetaObject::invokeMethod(this, [this, empresa] { Grava(empresa); }, Qt::QueuedConnection);
}

void TFSagreEntidade::Grava(int empresa) {
  m_gravando = true;
  // The guard clears the flag on every exit, exceptions included, so later edits are saved again.
  const auto fim = qScopeGuard([this] { m_gravando = false; });
  try {
    const ApplyResult r = GravaEntidade(conexao(), cdsEntidade, empresa);
    // Only the first refused row is reported.
    if (r.errorCount() > 0)
      TfrmAppException(m_mensagens, &m_dm).AppException(this, std::make_exception_ptr(r.failures.first().error));
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
}

void TFSagreEntidade::BtnOkClick() {
  // With the dataset closed or empty there is no row whose entity could be saved.
  if (!cdsEntidade.isActive() || cdsEntidade.isEmpty()) return;
  Grava(cdsEntidade.value(QStringLiteral("EMPRESA")).toInt());
}
