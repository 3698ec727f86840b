#pragma once
// The checks window: shows the problems that the checks before a monthly export found.

#include <QDialog>

#include "export/Verificacao.h"

class QPlainTextEdit;
class QPushButton;

class TFrmVerifica : public QDialog {
  Q_OBJECT
 public:
  TFrmVerifica(fb::Connection& conexao, IMensagens& mensagens, QWidget* parent = nullptr);

  // Skips V004 and V006.
  bool apenas_contabil = false;

  // Runs the checks and fills the memo; true when a problem was found or an error occurred.
  bool verificacao_inicial(const QString& _Mes, const QString& _DtRef, const QString& _Entidade,
                           bool _diario);

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* btnFechar = nullptr;

 private:
  Verificacao m_verificacao;
  IMensagens& m_mensagens;
};
