/*
 * Turns IMensagens calls into a QMessageBox: the text's line breaks are normalised, the icon and
 * button set are mapped to Qt's, the buttons are relabelled in Portuguese, and the button pressed
 * is mapped back to a RespostaMensagem.
 */
#include "ui/MensagensQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString MensagensQt::TextoParaTela(const QString& texto) {
  QString t = texto;
  // Pairs are replaced first so that "\r\n" becomes one line feed, not two: "a\r\nb\rc" ends as
  // "a\nb\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return t;
}

RespostaMensagem MensagensQt::Mostra(const QString& texto, const QString& titulo,
                                     IconeMensagem icone, BotoesMensagem botoes) {
  // The owner is held by QPointer, so once the owner has been destroyed the box falls back to the
  // active window.
  QMessageBox caixa(m_dono ? m_dono.data() : QApplication::activeWindow());
  caixa.setWindowTitle(titulo);
  caixa.setText(TextoParaTela(texto));
  // Plain text, so characters such as < or & in a message are shown as they are.
  caixa.setTextFormat(Qt::PlainText);
  switch (icone) {
    case IconeMensagem::Informacao:
      caixa.setIcon(QMessageBox::Information);
      break;
    case IconeMensagem::Aviso:
      caixa.setIcon(QMessageBox::Warning);
      break;
    case IconeMensagem::Erro:
      caixa.setIcon(QMessageBox::Critical);
      break;
    case IconeMensagem::Pergunta:
      caixa.setIcon(QMessageBox::Question);
      break;
    case IconeMensagem::Nenhum:
      caixa.setIcon(QMessageBox::NoIcon);
      break;
  }
  switch (botoes) {
    case BotoesMensagem::Ok:
      caixa.setStandardButtons(QMessageBox::Ok);
      break;
    case BotoesMensagem::SimNao:
      caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
      caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
      break;
    case BotoesMensagem::OkCancela:
      caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
      break;
  }
  switch (caixa.exec()) {
    case QMessageBox::Yes:
      return RespostaMensagem::Sim;
    case QMessageBox::No:
      return RespostaMensagem::Nao;
    case QMessageBox::Cancel:
      return RespostaMensagem::Cancela;
    // Ok, and any result not listed above, map to RespostaMensagem::Ok.
    default:
      return RespostaMensagem::Ok;
  }
}
