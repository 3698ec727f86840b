/*
 * Shared frame of the court lookup lists: a search row, a read-only grid over cdsDados, a status
 * line and the OK, back and help buttons. Subclasses fill cdsDados and implement Pesquisa; this
 * base only connects the search triggers to it. Keys on the two boxes and the grid go through
 * eventFilter. Closing with OK leaves cdsDados on the chosen row, which temEscolha then checks.
 */
#include "mapping/ui/ListaTribunal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/ui/BotaoTexto.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/TabelasTCE.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

ListaTribunal::ListaTribunal(IMensagens& mensagens, const QVector<DataSetColumn>& colunas, QWidget* parent)
    : QDialog(parent), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("LISTA"));
  resize(720, 480);
  auto* layout = new QVBoxLayout(this);
  painel = new PainelTitulo(QString(), this);
  layout->addWidget(painel);

  auto* pesquisa = new QHBoxLayout;
  pesquisa->addWidget(new QLabel(QStringLiteral("Código:"), this));
  edCodigo = new QLineEdit(this);
  edCodigo->setObjectName(QStringLiteral("edCodigo"));
  edCodigo->setMaximumWidth(110);
  pesquisa->addWidget(edCodigo);
  pesquisa->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
  edDescricao = new QLineEdit(this);
  edDescricao->setObjectName(QStringLiteral("edDescricao"));
  pesquisa->addWidget(edDescricao, 1);
  btnPesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
  // Keeps the search button from becoming the dialog's default button, which Enter in a box could
  // otherwise press in addition to returnPressed.
  btnPesquisa->setAutoDefault(false);
  pesquisa->addWidget(btnPesquisa);
  layout->addLayout(pesquisa);
  // The row's widgets are collected now (both labels, both boxes and the button), so
  // EscondePesquisa can hide them without naming each one.
  for (int i = 0; i < pesquisa->count(); ++i)
    if (QWidget* w = pesquisa->itemAt(i)->widget()) m_linhaPesquisa.append(w);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  // Editing is turned off in the view and in the model, and cdsDados refuses deletes, so the list
  // can only be browsed.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modelo = new DataSetModel(&cdsDados, colunas, this);
  modelo->setReadOnly(true);
  PreparaGrade(grid, modelo, kCoresUnidades);
  cdsDados.setCanDelete(false);
  layout->addWidget(grid, 1);

  QFont negrito = font();
  negrito.setBold(true);
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setAutoFillBackground(true);
  QPalette p = lblStatus->palette();
  p.setColor(QPalette::Window, QColor(64, 128, 128));
  p.setColor(QPalette::WindowText, Qt::yellow);
  lblStatus->setPalette(p);
  lblStatus->setFont(negrito);
  lblStatus->setContentsMargins(6, 3, 6, 3);
  layout->addWidget(lblStatus);

  BitAjuda = BotaoTexto(QStringLiteral("BitAjuda"), QStringLiteral("A&juda"), this);
  BitOk = BotaoTexto(QStringLiteral("BitOk"), QStringLiteral("&OK"), this);
  BitVoltar = BotaoTexto(QStringLiteral("BitVoltar"), QStringLiteral("&Voltar"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BitAjuda);
  botoes->addStretch();
  botoes->addWidget(BitOk);
  botoes->addWidget(BitVoltar);
  layout->addLayout(botoes);

  connect(btnPesquisa, &QPushButton::clicked, this, [this] { Pesquisa(); });
  connect(edCodigo, &QLineEdit::returnPressed, this, [this] { Pesquisa(); });
  connect(edDescricao, &QLineEdit::returnPressed, this, [this] { Pesquisa(); });
  // Both accept and reject end in QDialog::done, so a subclass that overrides done sees every way
  // of closing.
  connect(BitOk, &QToolButton::clicked, this, &QDialog::accept);
  connect(BitVoltar, &QToolButton::clicked, this, &QDialog::reject);
  connect(BitAjuda, &QToolButton::clicked, this, [this] { AvisaAtualizeArquivo(m_mensagens); });
  // A double click goes through the OK button's click, so it follows exactly the path of pressing
  // OK.
  connect(grid, &QAbstractItemView::doubleClicked, BitOk, &QToolButton::click);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListaTribunal::Ordena);
  // One filter serves both boxes and the grid; eventFilter tells them apart by the object.
  for (QObject* o : {static_cast<QObject*>(edCodigo), static_cast<QObject*>(edDescricao),
                     static_cast<QObject*>(grid)})
    o->installEventFilter(this);
}

QVector<DataSetColumn> ListaTribunal::ColunasCodigoDescricao() {
  return {{QStringLiteral("CODIGO"), QStringLiteral(" Código"), 110, true},
          {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 520, true}};
}

void ListaTribunal::EscondePesquisa() {
  for (QWidget* w : m_linhaPesquisa) w->hide();
}

void ListaTribunal::Ordena(int coluna) {
  // An inactive or empty dataset is not sorted. Otherwise the clicked header section is used as
  // the model column index to find the field to sort by.
  if (!cdsDados.isActive() || cdsDados.isEmpty()) return;
  OrdenaGrid(&cdsDados, modelo->column(coluna).field);
}

bool ListaTribunal::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Return and keypad Enter both press OK, and the event is consumed so the grid does not handle
    // it as well.
    if (objeto == grid && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
      BitOk->click();
      return true;
    }
    // Down moves to the grid only from the two boxes. Every other key, including Down inside the
    // grid, goes on to the default handling.
    if ((objeto == edCodigo || objeto == edDescricao) && tecla == Qt::Key_Down) {
      grid->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}
