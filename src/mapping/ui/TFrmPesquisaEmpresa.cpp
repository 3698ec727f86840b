/*
 * Builds the entity picker: a read-only grid over cdsLocEmpresa with EMPRESA, NOME and CODAUDESP
 * under the title SAGRES, plus Ok and Voltar buttons. The list is opened in showEvent, not in the
 * constructor. Pesquisa reads the pick through Escolhida after the modal run, while the dialog
 * still exists.
 */
#include "mapping/ui/TFrmPesquisaEmpresa.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "ui/Janelas.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
  setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
  resize(600, 420);
  auto* layout = new QVBoxLayout(this);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // CODAUDESP appears under the title SAGRES, centered both in its cells and in its title.
  DataSetColumn sagres(QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), 90, true);
  sagres.alignment = Qt::AlignCenter;
  sagres.titleAlignment = Qt::AlignCenter;
  modelo = new DataSetModel(&cdsLocEmpresa,
                            {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 70, true},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), 380, true},
                             sagres},
                            this);
  PreparaGrade(grid, modelo, kCoresEntidades);
  layout->addWidget(grid, 1);

  btnOk = new QPushButton(QStringLiteral("&Ok"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  // Ok is the default button, so Enter accepts. Voltar is kept from becoming the default when it
  // has focus.
  btnOk->setDefault(true);
  btnVoltar->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnOk);
  botoes->addWidget(btnVoltar);
  layout->addLayout(botoes);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  // A double click accepts in the same way as Ok.
  connect(grid, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);
}

std::optional<EmpresaEscolhida> TFrmPesquisaEmpresa::Pesquisa(Tdm& dm, QWidget* dono) {
  TFrmPesquisaEmpresa janela(dm, dono);
  MostraModal(&janela);
  return janela.Escolhida();
}

std::optional<EmpresaEscolhida> TFrmPesquisaEmpresa::Escolhida() const {
  // Only the accepted result is checked here; what comes back for the current row is decided by
  // EmpresaAtual.
  if (result() != QDialog::Accepted) return std::nullopt;
  return EmpresaAtual(cdsLocEmpresa);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore, and do not reload.
  // Each show made by the program reopens the list from the connection.
  if (event->spontaneous()) return;
  AbreEmpresas(m_dm.Conexao, cdsLocEmpresa);
}
