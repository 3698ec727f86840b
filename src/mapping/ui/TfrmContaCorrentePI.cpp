/*
 * Builds the current-account window where each account's DT_INSERIR date is set to pick the
 * reference it is exported with. An entity combo with Aplicar reloads cdsConta for one entity. The
 * grid edits dates one at a time, and Alterar Todas applies one typed date through
 * AlteraDataDasContas. Salvar applies every pending change with applyAndCommit and keeps the edits
 * when it fails. Voltar cancels the edits, rolls back any open transaction and closes cdsConta, so
 * each program-requested show starts from a fresh combo and account load.
 */
#include "mapping/ui/TfrmContaCorrentePI.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/AcertoExportacao.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "base/TratamentoExcecao.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

// Background for DT_INSERIR cells that are null, marking accounts that have no date yet.
const QColor kSemData(255, 128, 128);

}  // namespace

TfrmContaCorrentePI::TfrmContaCorrentePI(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(QStringLiteral("   Relação de Contas Corrente"), this));

  auto* grpEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
  auto* linhaEntidade = new QHBoxLayout(grpEntidade);
  cboEntidade = new QComboBox(grpEntidade);
  cboEntidade->setMinimumWidth(420);
  btnAplicar = new QPushButton(QStringLiteral("Aplicar"), grpEntidade);
  linhaEntidade->addWidget(cboEntidade);
  linhaEntidade->addWidget(btnAplicar);
  linhaEntidade->addStretch();
  layout->addWidget(grpEntidade);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  modelo = new DataSetModel(&cdsConta,
                            {{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA"), 90},
                             {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 100, true},
                             {QStringLiteral("BANCO"), QStringLiteral("BC"), 40, true},
                             {QStringLiteral("AGENCIA"), QStringLiteral("AG"), 70, true},
                             {QStringLiteral("RECUR"), QStringLiteral("TITULO"), 260, true},
                             {QStringLiteral("BALCO"), QStringLiteral("PLANO"), 120, true},
                             {QStringLiteral("EMPRESA"), QStringLiteral("EP"), 40, true},
                             {QStringLiteral("NOME"), QStringLiteral("ENTIDADE"), 200, true}},
                            this);
  PreparaGrade(grid, modelo, kCoresUnidades);
  modelo->setBackground([](const DataSetCell& c) {
    // Only non-current rows get the warning colour. The current row, and every other column, keep
    // the row colour from CorDaLinha.
    if (!c.isCurrent && c.definition->field == u"DT_INSERIR" && c.record.isNull(QStringLiteral("DT_INSERIR")))
      return kSemData;
    return CorDaLinha(kCoresUnidades, c);
  });
  layout->addWidget(grid, 1);

  auto* rodape = new QHBoxLayout;
  auto* referencia = new QVBoxLayout;
  referencia->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this));
  auto* linhaData = new QHBoxLayout;
  edData = new QLineEdit(this);
  // The mask holds day, month and year digits in the order AlterarTodas parses. Unfilled positions
  // show as underscores and make the parse fail.
  edData->setInputMask(QStringLiteral("99/99/9999;_"));
  edData->setMaximumWidth(100);
  btnAlterarTodas = new QPushButton(QStringLiteral("Alterar Todas"), this);
  linhaData->addWidget(edData);
  linhaData->addWidget(btnAlterarTodas);
  linhaData->addStretch();
  referencia->addLayout(linhaData);
  referencia->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                                  "Deseja que Conta seja Exportada para o SAGRES."),
                                   this));
  rodape->addLayout(referencia);
  rodape->addStretch();
  btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
  btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  rodape->addWidget(btnAjuda, 0, Qt::AlignBottom);
  rodape->addWidget(btnSalvar, 0, Qt::AlignBottom);
  rodape->addWidget(btnVoltar, 0, Qt::AlignBottom);
  layout->addLayout(rodape);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(btnAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::Aplicar);
  connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmContaCorrentePI::AlterarTodas);
  connect(btnSalvar, &QPushButton::clicked, this, &TfrmContaCorrentePI::Salvar);
  connect(btnVoltar, &QPushButton::clicked, this, &TfrmContaCorrentePI::reject);
  connect(btnAjuda, &QPushButton::clicked, this,
          [this] { AbreAjuda(QStringLiteral("::/IDH_Topic1790.htm"), m_mensagens); });
  connect(modelo, &DataSetModel::editRefused, this, [this](const QString& texto) {
    // A refused grid edit is wrapped as a DataSetError and takes the same TrataExcecao path, with
    // its reconnect callback, as a failed save.
    TrataExcecao(std::make_exception_ptr(DataSetError(texto)), m_mensagens, [this] { m_dm.Reconecta(); });
  });
}

void TfrmContaCorrentePI::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  cboEntidade->clear();
  cboEntidade->addItems(LinhasEntidadesContas(m_dm.Conexao));
  // The first combo line is shown, but the accounts open with entity argument 0 until Aplicar
  // loads the chosen line's entity.
  cboEntidade->setCurrentIndex(0);
  AbreContas(m_dm.Conexao, cdsConta, 0);
}

void TfrmContaCorrentePI::Aplicar() {
  // When the combo text names no entity, for example when the combo is empty, EntidadeDaLinha
  // gives no value and nothing is reloaded.
  const auto empresa = EntidadeDaLinha(cboEntidade->currentText());
  if (!empresa) {
    m_mensagens.Mostra(QStringLiteral("Selecione uma Entidade ..."), QStringLiteral("ATENÇÃO"),
                       IconeMensagem::Informacao);
    return;
  }
  AbreContas(m_dm.Conexao, cdsConta, *empresa);
}

void TfrmContaCorrentePI::AlterarTodas() {
  // A half-filled mask such as "12/__/____", or an impossible day like 31/02, parses as invalid,
  // and no date changes.
  const QDate data = QDate::fromString(edData->text(), QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) {
    m_mensagens.Mostra(QStringLiteral("Data Inválida!"), QStringLiteral("Aviso"), IconeMensagem::Aviso);
    edData->setFocus();
    return;
  }
  AlteraDataDasContas(cdsConta, data);
}

void TfrmContaCorrentePI::Salvar() {
  if (!cdsConta.isActive()) return;
  try {
    // Every pending date is written to DestinoContas over the shared connection in one commit.
    const ApplyResult r = cdsConta.applyAndCommit(m_dm.Conexao, DestinoContas());
    if (r.errorCount() > 0) {
      // Rolled back: every date stays in the grid, to be corrected and saved again.
      TrataExcecao(std::make_exception_ptr(r.failures.first().error), m_mensagens, [this] { m_dm.Reconecta(); });
      return;
    }
  } catch (...) {
    // An exception can leave the transaction open. It is rolled back before reporting, so the next
    // save does not start inside a half-done transaction.
    if (m_dm.Conexao.inTransaction()) m_dm.Conexao.rollback();
    TrataExcecao(std::current_exception(), m_mensagens, [this] { m_dm.Reconecta(); });
    return;
  }
  m_mensagens.Mostra(QStringLiteral("Informações Salvas Com Sucesso!"), QStringLiteral("Atenção"),
                     IconeMensagem::Informacao);
}

void TfrmContaCorrentePI::reject() {
  if (cdsConta.isActive()) {
    // cancel first ends any row still being edited; cancelUpdates then drops the logged changes,
    // so none of them reach a later save.
    cdsConta.cancel();
    cdsConta.cancelUpdates();
  }
  // A transaction left open by a failed save is rolled back, and the dataset is closed.
  if (m_dm.Conexao.inTransaction()) m_dm.Conexao.rollback();
  cdsConta.close();
  QDialog::reject();
}
