#pragma once
// The record unlock window: clears the sent-to-the-court mark of one recent day's commitments,
// sub-commitments and liquidations so that they can be changed and sent again.

#include <QDate>
#include <QDialog>
#include <functional>

#include "platform/Firebird.h"
#include "base/Mensagem.h"

class QButtonGroup;
class QPushButton;

class TDestravarRegistros : public QDialog {
  Q_OBJECT
 public:
  TDestravarRegistros(fb::Connection& conexao, IMensagens& mensagens, QWidget* parent = nullptr);

  QButtonGroup* rgDias = nullptr;  // "Hoje", "1 dia anterior", "2 dias anteriores"
  QPushButton* btnDestravar = nullptr;
  QPushButton* btnVoltar = nullptr;

  // Today's date; the clock of the machine unless a test sets another.
  std::function<QDate()> hoje = [] { return QDate::currentDate(); };

 private:
  void Destravar();
  fb::Connection& m_conexao;
  IMensagens& m_mensagens;
};
