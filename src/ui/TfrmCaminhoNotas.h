#pragma once
// The text-editor path window: which program opens a generated file when its row in the export
// window's status list is double-clicked. Kept in key BLOCO_NOTAS of section PCEPB of the
// module's INI file "TCEPBPARAM.INI" in the year folder.

#include <QDialog>

#include "base/Mensagem.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCaminhoNotas : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmCaminhoNotas(IMensagens& mensagens, QWidget* parent = nullptr);

  QLineEdit* edCaminho() const { return m_edCaminho; }
  QToolButton* btnPasta() const { return m_btnPasta; }
  QPushButton* btnSalvar() const { return m_btnSalvar; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Procura();
  void Salva();

  IMensagens& m_mensagens;
  QLineEdit* m_edCaminho;
  QToolButton* m_btnPasta;
  QPushButton* m_btnSalvar;
};
