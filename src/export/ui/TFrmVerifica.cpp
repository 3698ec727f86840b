/*
 * Builds the checks window, with a title panel, a read-only memo and a Close button, and runs the
 * checks through its own Verificacao object on the given connection. verificacao_inicial copies
 * the window's apenas_contabil flag into that object, runs the checks, then replaces the memo's
 * text with the collected entries, joined by newlines and converted for display.
 */
#include "export/ui/TFrmVerifica.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MensagensQt.h"
#include "ui/PainelTitulo.h"

TFrmVerifica::TFrmVerifica(fb::Connection& conexao, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_verificacao(conexao), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Verificações"));
  resize(760, 520);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(QStringLiteral("VERIFICAÇÕES INICIAIS"), this));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  // No wrapping and a fixed-width font keep each memo line on one screen line, with its characters
  // in even columns.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixa(QStringLiteral("Monospace"));
  fixa.setStyleHint(QFont::TypeWriter);
  Memo1->setFont(fixa);
  layout->addWidget(Memo1, 1);
  btnFechar = new QPushButton(QStringLiteral("Fecha&r"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnFechar);
  layout->addLayout(botoes);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmVerifica::verificacao_inicial(const QString& _Mes, const QString& _DtRef,
                                       const QString& _Entidade, bool _diario) {
  // Callers set the window's flag, but the run reads the Verificacao field, so the flag is copied
  // before every run.
  m_verificacao.apenas_contabil = apenas_contabil;
  const bool problema = m_verificacao.verificacao_inicial(_Mes, _DtRef, _Entidade, _diario, m_mensagens);
  // The memo text is replaced on every run, so entries from an earlier run never remain, even when
  // this run found nothing.
  Memo1->setPlainText(MensagensQt::TextoParaTela(m_verificacao.Memo.join(u'\n')));
  return problema;
}
