/*
 * Builds the "Anexos PB" screen: a month list, a hidden link group, an entity list, two period
 * date edits and the annex list. Month and entity picks are written into m_selecao as they change,
 * and a click on an annex runs Imprime. Imprime reads the date edits, requires either a month or a
 * complete period, copies the link boxes into the selection and builds the report under a wait
 * cursor. The report then goes to destino, or to the preview when destino is unset. The
 * constructor already reads the entities through m_dm.Conexao, so the connection must be usable
 * before the screen is built.
 */
#include "reports/ui/TfrmAnexosTCE.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "mapping/ui/TFrmPesquisaVinculo.h"
#include "reports/AnexoDecretos.h"
#include "reports/ui/RelatoriosAnexos.h"
#include "base/Tdm.h"
#include "ui/Imagens.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

// The wait cursor while an annex is read and laid out (also when that fails).
struct CursorEspera {
  // The destructor restores the cursor even when MontaAnexo throws fb::Error, so each override is
  // paired with exactly one restore.
  CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The mask keeps the separators in place, so an untouched edit is not truly empty text; caixaVazia
// accounts for that.
QLineEdit* caixaData(QWidget* dono) {
  auto* e = new QLineEdit(dono);
  e->setInputMask(QStringLiteral("99/99/9999"));
  e->setMaximumWidth(110);
  return e;
}

// A partly filled or impossible date such as 31/02/2024 gives an invalid QDate, which LePeriodo
// rejects.
QDate dataDaCaixa(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Both the separators-only text and the trimmed text count as empty, so an edit the user never
// touched means "no period".
bool caixaVazia(const QLineEdit* e) {
  const QString t = e->text().trimmed();
  return t.isEmpty() || t == u"//" || t == u"/  /";
}

}  // namespace

TfrmAnexosTCE::TfrmAnexosTCE(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_mensagens(mensagens) {
  setObjectName(QStringLiteral("TfrmAnexosTCE"));
  setWindowTitle(QStringLiteral("Anexos PB"));
  setWindowIcon(Imagens::Icone(Imagens::Figura::Relatorios));
  // The fiscal year comes from the data module's MEXER, or from the client setting of the same
  // name when that is empty.
  m_selecao.exercicio = (m_dm.MEXER.isEmpty() ? m_dm.Cliente(QStringLiteral("MEXER")) : m_dm.MEXER).trimmed();

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto* titulo = new PainelTitulo(QStringLiteral("   Anexos PB"), this);
  titulo->setIcone(Imagens::Icone(Imagens::Figura::Relatorios));
  raiz->addWidget(titulo);

  auto* corpo = new QHBoxLayout;
  corpo->setContentsMargins(8, 8, 8, 8);
  raiz->addLayout(corpo, 1);

  auto* esquerda = new QVBoxLayout;
  corpo->addLayout(esquerda);

  auto* grpMes = new QGroupBox(QStringLiteral(" Selecione a Referência "), this);
  auto* lMes = new QVBoxLayout(grpMes);
  lstMes = new QListWidget(grpMes);
  lstMes->setObjectName(QStringLiteral("lstMes"));
  lstMes->addItems(LinhasMeses());
  lstMes->setMinimumWidth(170);
  lMes->addWidget(lstMes);
  esquerda->addWidget(grpMes, 2);

  // Account-link filter: never shown; both boxes stay empty.
  grpVinculo = new QGroupBox(QStringLiteral(" Vinculo "), this);
  auto* lVinculo = new QHBoxLayout(grpVinculo);
  lVinculo->addWidget(new QLabel(QStringLiteral("Vínculo"), grpVinculo));
  VGRUPO = new QLineEdit(grpVinculo);
  VGRUPO->setInputMask(QStringLiteral("999"));
  VCODIGO = new QLineEdit(grpVinculo);
  VCODIGO->setInputMask(QStringLiteral("999"));
  lVinculo->addWidget(VGRUPO);
  lVinculo->addWidget(VCODIGO);
  btnVinculo = new QToolButton(grpVinculo);
  btnVinculo->setObjectName(QStringLiteral("btnVinculo"));
  btnVinculo->setText(QStringLiteral("..."));
  btnVinculo->setToolTip(QStringLiteral("Pesquisa de Vínculos"));
  lVinculo->addWidget(btnVinculo);
  connect(btnVinculo, &QToolButton::clicked, this, &TfrmAnexosTCE::PesquisaVinculo);
  grpVinculo->setVisible(false);
  esquerda->addWidget(grpVinculo);

  auto* grpEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
  auto* lEntidade = new QVBoxLayout(grpEntidade);
  lstEntidade = new QListWidget(grpEntidade);
  lstEntidade->setObjectName(QStringLiteral("lstEntidade"));
  lEntidade->addWidget(lstEntidade);
  esquerda->addWidget(grpEntidade, 1);

  auto* grpPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
  auto* lPeriodo = new QHBoxLayout(grpPeriodo);
  edDtIni = caixaData(grpPeriodo);
  edDtIni->setObjectName(QStringLiteral("edDtIni"));
  edDtFim = caixaData(grpPeriodo);
  edDtFim->setObjectName(QStringLiteral("edDtFim"));
  lPeriodo->addWidget(edDtIni);
  lPeriodo->addWidget(new QLabel(QStringLiteral("até"), grpPeriodo));
  lPeriodo->addWidget(edDtFim);
  lPeriodo->addStretch();
  esquerda->addWidget(grpPeriodo);

  lstAnexos = new QTreeWidget(this);
  lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
  lstAnexos->setColumnCount(2);
  lstAnexos->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
  lstAnexos->setRootIsDecorated(false);
  lstAnexos->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstAnexos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstAnexos->setAlternatingRowColors(true);
  for (const DescricaoAnexo& d : ListaAnexos())
    lstAnexos->addTopLevelItem(new QTreeWidgetItem(QStringList{d.ANEXOS, d.DEMONSTRATIVOS}));
  lstAnexos->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lstAnexos->header()->setStretchLastSection(true);
  corpo->addWidget(lstAnexos, 1);

  // The entities: "00 - CONSOLIDADO" first, selected.
  m_entidades = EntidadesAnexos(m_dm.Conexao);
  lstEntidade->addItem(QStringLiteral("00 - CONSOLIDADO"));
  for (const EntidadeAnexo& e : m_entidades) lstEntidade->addItem(e.linha());
  lstEntidade->setCurrentRow(0);
  // setCurrentRow(0) runs before the signal is connected, so the consolidated choice is written
  // here directly.
  m_selecao.EscolheEntidade(0, {});

  // No month row is selected at first, so until the user picks one, printing depends on the month
  // already held in m_selecao or on a period.
  connect(lstMes, &QListWidget::currentRowChanged, this, &TfrmAnexosTCE::EscolheMes);
  connect(lstEntidade, &QListWidget::currentRowChanged, this, &TfrmAnexosTCE::EscolheEntidade);
  connect(lstAnexos, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { Imprime(lstAnexos->indexOfTopLevelItem(item)); });
}

void TfrmAnexosTCE::EscolheMes(int linha) {
  // Row 0 to 11 maps to month 1 to 12; for example, row 2 is month 3. The -1 sent when the
  // selection clears is ignored.
  if (linha >= 0 && linha < 12) m_selecao.EscolheMes(linha + 1);
}

void TfrmAnexosTCE::EscolheEntidade(int linha) {
  // The consolidated row 0, or any row past the list, selects company 0 with no name. For example,
  // row 3 selects m_entidades[2].
  if (linha <= 0 || linha > m_entidades.size()) {
    m_selecao.EscolheEntidade(0, {});
    return;
  }
  const EntidadeAnexo& e = m_entidades[linha - 1];
  m_selecao.EscolheEntidade(e.empresa, e.nome);
}

// A complete period in the date edits replaces the month's dates; false (after saying so) when a
// date edit holds something that is not a date.
bool TfrmAnexosTCE::LePeriodo() {
  // If either edit is empty, the month's dates stand and m_periodoInformado stays false.
  if (caixaVazia(edDtIni) || caixaVazia(edDtFim)) return true;
  const QDate ini = dataDaCaixa(edDtIni), fim = dataDaCaixa(edDtFim);
  // A period that ends before it starts is also refused; for example, 10/03/2024 to 01/03/2024.
  if (!ini.isValid() || !fim.isValid() || fim < ini) {
    m_mensagens.Mostra(QStringLiteral("Período inválido: ") + edDtIni->text() + QStringLiteral(" até ") + edDtFim->text(),
                       QStringLiteral("Atenção"), IconeMensagem::Informacao);
    (ini.isValid() ? edDtFim : edDtIni)->setFocus();
    return false;
  }
  m_selecao.DefinePeriodo(ini, fim);
  m_periodoInformado = true;
  return true;
}

void TfrmAnexosTCE::Imprime(int indice) {
  if (indice < 0 || indice >= kTotalAnexos) return;
  // The flag is reset on each click, so a period from an earlier click cannot satisfy the check
  // below.
  m_periodoInformado = false;
  if (!LePeriodo()) return;
  if (!m_periodoInformado && m_selecao.mes == 0) {
    m_mensagens.Mostra(QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"), QStringLiteral("Atenção"),
                       IconeMensagem::Informacao);
    lstMes->setFocus();
    return;
  }
  // The link boxes are read even though the group stays hidden; normally they are both empty.
  grpVinculo->setVisible(false);
  m_selecao.VGRUPO = VGRUPO->text().trimmed();
  m_selecao.VCODIGO = VCODIGO->text().trimmed();
  const Anexo anexo = ListaAnexos().at(indice).anexo;
  std::optional<RelatorioBandas> relatorio;
  {
    // The scope closes before any message or preview appears, so the normal cursor is back while
    // the user looks at the result.
    CursorEspera espera;
    relatorio = MontaAnexo(m_dm.Conexao, anexo, m_selecao, m_dm.Cliente(QStringLiteral("CLNT1")));
  }
  // An empty result comes only from annex VIII finding no act in the period.
  if (!relatorio) {
    m_mensagens.Mostra(kNenhumDecreto, QStringLiteral("Atenção"), IconeMensagem::Aviso);
  } else if (destino) {
    destino(*relatorio);
  } else {
    relatorio->Visualiza(this);
  }
  // The line is marked whenever building did not throw, including the "no act" case.
  lstAnexos->topLevelItem(indice)->setIcon(0, Imagens::Icone(Imagens::Figura::Selecionar));
}

void TfrmAnexosTCE::PesquisaVinculo() {
  TFrmPesquisaVinculo pesquisa(m_dm, m_mensagens, this);
  // On cancel, or when the search returns no group, the boxes are left as they were.
  if (MostraModal(&pesquisa) != QDialog::Accepted || pesquisa.vingrupo().isEmpty()) return;
  VGRUPO->setText(pesquisa.vingrupo());
  VCODIGO->setText(pesquisa.vincodigo());
}
