/*
 * Builds the record unlock dialog: a title panel, three radio buttons for today or one or two days
 * back, and Unlock and Back buttons. Unlock passes the checked button's id and the `hoje` clock to
 * DiaDestravar, hands the resulting day to DestravaRegistros, then reports success, while Back
 * only rejects the dialog.
 */
#include "export/ui/TDestravarRegistros.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "export/TravaDiario.h"
#include "ui/PainelTitulo.h"

TDestravarRegistros::TDestravarRegistros(fb::Connection& conexao, IMensagens& mensagens,
                                         QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Destravar Registros"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(QStringLiteral("  Retirar Trava dos Registros"), this));
  auto* grupo = new QGroupBox(this);
  auto* radios = new QVBoxLayout(grupo);
  rgDias = new QButtonGroup(this);
  const QStringList itens{QStringLiteral("Hoje"), QStringLiteral("1 dia anterior"),
                          QStringLiteral("2 dias anteriores")};
  for (int i = 0; i < itens.size(); ++i) {
    auto* r = new QRadioButton(itens[i], grupo);
    // The id is the item's index in `itens`: 0 is today, 1 is one day back and 2 is two days back,
    // which is the number DiaDestravar receives.
    rgDias->addButton(r, i);
    radios->addWidget(r);
  }
  // Starting with button 0 checked means the exclusive group always has a checked id, so Destravar
  // never passes -1.
  rgDias->button(0)->setChecked(true);
  layout->addWidget(grupo);
  btnDestravar = new QPushButton(QStringLiteral("&Destravar"), this);
  btnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnDestravar);
  botoes->addWidget(btnVoltar);
  layout->addLayout(botoes);
  connect(btnDestravar, &QPushButton::clicked, this, &TDestravarRegistros::Destravar);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void TDestravarRegistros::Destravar() {
  DestravaRegistros(m_conexao, DiaDestravar(rgDias->checkedId(), hoje()));
  // The success message is shown whenever DestravaRegistros returns; an exception thrown by it
  // skips the message and leaves the dialog open.
  m_mensagens.Mostra(QStringLiteral("Arquivos Destravados Com Sucesso!"),
                     QStringLiteral("Resultado..."), IconeMensagem::Informacao);
}
