/*
 * Builds the window that moves the insertion date of a programme, an action or a budget unit to
 * the start of a chosen reference month. Three identical groups are built in a loop. Each has a
 * code field, a search button that opens TfrmCosulta, a reference list and an Executar button.
 * Each show requested by the program refills every list from ReferenciasDoAno. Executar checks the
 * selection, the code and the record's existence, and only then calls AcertaDataInsercao.
 */
#include "mapping/ui/TfrmAcerto.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "mapping/ui/TfrmCosulta.h"
#include "base/Tdm.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

}  // namespace

TfrmAcerto::TfrmAcerto(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));
  resize(980, 430);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(QStringLiteral("  Acerta Informações Gerais para Importação"), this));
  auto* linhaGrupos = new QHBoxLayout;
  // The order of this array fixes which kind lands in grupos[0], [1] and [2]; the loop bound of 3
  // matches both arrays.
  const GrupoAcerto tipos[] = {GrupoAcerto::Programa, GrupoAcerto::Acao, GrupoAcerto::Unidade};
  for (int i = 0; i < 3; ++i) {
    Grupo& g = grupos[i];
    g.tipo = tipos[i];
    const DefinicaoGrupoAcerto& def = DefinicaoGrupo(g.tipo);
    g.caixa = new QGroupBox(def.legenda, this);
    auto* grade = new QGridLayout(g.caixa);
    grade->addWidget(new QLabel(def.rotulo, g.caixa), 0, 0, 1, 2);
    g.edCodigo = new QLineEdit(g.caixa);
    g.edCodigo->setMaxLength(200);
    g.btnPesquisa = new QPushButton(QStringLiteral("..."), g.caixa);
    g.btnPesquisa->setToolTip(QStringLiteral("Pesquisar"));
    g.btnPesquisa->setMaximumWidth(36);
    grade->addWidget(g.edCodigo, 1, 0);
    grade->addWidget(g.btnPesquisa, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"),
                                g.caixa),
                     2, 0, 1, 2);
    g.lstReferencia = new QListWidget(g.caixa);
    grade->addWidget(g.lstReferencia, 3, 0, 1, 2);
    g.btnExecutar = new QPushButton(QStringLiteral("Executar"), g.caixa);
    grade->addWidget(g.btnExecutar, 4, 0, 1, 2);
    linhaGrupos->addWidget(g.caixa);
    // The lambdas capture the index, not a Grupo reference, so each button resolves grupos[i] when
    // clicked and acts only on its own group.
    connect(g.btnPesquisa, &QPushButton::clicked, this, [this, i] { Pesquisar(grupos[i]); });
    connect(g.btnExecutar, &QPushButton::clicked, this, [this, i] { Executar(grupos[i]); });
  }
  layout->addLayout(linhaGrupos, 1);

  auto* botoes = new QHBoxLayout;
  btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  botoes->addWidget(btnAjuda);
  botoes->addStretch();
  botoes->addWidget(btnVoltar);
  layout->addLayout(botoes);
  // No button is auto-default, so Enter in a code field presses neither Executar nor Voltar.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAjuda, &QPushButton::clicked, this,
          [this] { AbreAjuda(QStringLiteral("::/IDH_Topic1800.htm"), m_mensagens); });
}

void TfrmAcerto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // The months of the database's year, whatever today's date.
  const QStringList referencias = ReferenciasDoAno(m_dm.Cliente(QStringLiteral("MEXER")));
  for (Grupo& g : grupos) {
    g.lstReferencia->clear();
    g.lstReferencia->addItems(referencias);
  }
}

void TfrmAcerto::Pesquisar(Grupo& g) {
  const DefinicaoGrupoAcerto& def = DefinicaoGrupo(g.tipo);
  TfrmCosulta pesquisa(m_dm, m_mensagens, this);
  pesquisa.consulta = def.consultaInicial;
  pesquisa.filtro = def.filtro;
  pesquisa.campo = def.campo;
  // The code is copied only when the search was accepted and left a current row. Otherwise the
  // field keeps what was typed.
  if (MostraModal(&pesquisa) == QDialog::Accepted && pesquisa.cds.isActive() &&
      pesquisa.cds.currentRow() >= 0)
    g.edCodigo->setText(pesquisa.cds.text(def.campoChave));
  g.edCodigo->setFocus();
}

void TfrmAcerto::Executar(Grupo& g) {
  const DefinicaoGrupoAcerto& def = DefinicaoGrupo(g.tipo);
  QListWidgetItem* referencia = g.lstReferencia->currentItem();
  // A list can have a current item without it being selected, so both are required before running.
  if (!referencia || !referencia->isSelected()) {
    MostraMensagem(m_mensagens, QStringLiteral("Selecione um Referência Antes de Executar ..."));
    g.lstReferencia->setFocus();
    return;
  }
  // The code goes to the queries untrimmed; the trimmed form is used only to test emptiness.
  const QString codigo = g.edCodigo->text();
  if (codigo.trimmed().isEmpty()) {
    MostraMensagem(m_mensagens, def.faltaCodigo);
    g.edCodigo->setFocus();
    return;
  }
  try {
    // An unknown code gets an informational message and no update.
    if (!RegistroExiste(m_dm.Conexao, g.tipo, codigo)) {
      m_mensagens.Mostra(def.naoEncontrado, kAtencao, IconeMensagem::Informacao);
      return;
    }
    // InicioDaReferencia turns the chosen month's text into the date that is written.
    AcertaDataInsercao(m_dm.Conexao, g.tipo, codigo, InicioDaReferencia(referencia->text()));
  } catch (...) {
    m_mensagens.Mostra(QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"), kAtencao,
                       IconeMensagem::Informacao);
    return;
  }
  m_mensagens.Mostra(QStringLiteral("Operação Efetuada Com Sucesso!"), kAtencao, IconeMensagem::Informacao);
}
