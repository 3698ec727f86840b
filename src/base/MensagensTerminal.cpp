/*
 * Writes each message to standard error and answers every question with the answer fixed at
 * construction.
 */
#include "base/MensagensTerminal.h"

RespostaMensagem MensagensTerminal::Mostra(const QString& texto, const QString& titulo,
                                           IconeMensagem icone, BotoesMensagem botoes) {
  Q_UNUSED(icone);
  QString t = texto;
  // "\r\n" is replaced first, so a Windows line end becomes one break rather than two.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  QTextStream err(stderr);
  err << titulo << ": " << t << Qt::endl;
  return botoes == BotoesMensagem::Ok ? RespostaMensagem::Ok : m_resposta;
}
