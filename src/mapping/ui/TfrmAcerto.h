#pragma once
// "Acerta Informações Gerais para Importação": moves the date a programme, an action or a budget
// unit entered the system to the first day of a chosen month of the year, so that the court's
// register files send it with that month.

#include <QDialog>

#include "mapping/AcertoExportacao.h"
#include "base/Mensagem.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Tdm;

class TfrmAcerto : public QDialog {
  Q_OBJECT
 public:
  TfrmAcerto(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  // One group of the window: programmes, actions or budget units.
  struct Grupo {
    GrupoAcerto tipo;
    QGroupBox* caixa = nullptr;
    QLineEdit* edCodigo = nullptr;
    QListWidget* lstReferencia = nullptr;  // "01." + year to "12." + year
    QPushButton* btnPesquisa = nullptr;
    QPushButton* btnExecutar = nullptr;    // "Executar"
  };
  Grupo grupos[3];  // in the order of GrupoAcerto
  QPushButton* btnAjuda = nullptr;
  QPushButton* btnVoltar = nullptr;  // "&Voltar" (Esc)

  void Executar(Grupo& g);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Pesquisar(Grupo& g);
  Tdm& m_dm;
  IMensagens& m_mensagens;
};
