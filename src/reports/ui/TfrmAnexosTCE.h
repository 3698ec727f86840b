#pragma once
// "Anexos PB": the reference month or a period, optionally one entity, and the list of the
// court's eight annexes; a click on an annex prints it (the preview first, from which the user
// prints or saves a PDF) and marks its line as printed.

#include <QWidget>
#include <functional>

#include "reports/Anexos.h"
#include "base/Mensagem.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class RelatorioBandas;
class Tdm;

class TfrmAnexosTCE : public QWidget {
  Q_OBJECT

 public:
  // With the data module of the run.
  TfrmAnexosTCE(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  const SelecaoAnexos& selecao() const { return m_selecao; }

  // Where a printed annex goes; the print preview unless set otherwise.
  std::function<void(RelatorioBandas&)> destino;

  // Prints the annex of the list's line (0 to 7) as a click on it does.
  void Imprime(int indice);
  // The link group's search button.
  void PesquisaVinculo();

  // Controls.
  QListWidget* lstMes = nullptr;
  QGroupBox* grpVinculo = nullptr;
  QLineEdit* VGRUPO = nullptr;
  QLineEdit* VCODIGO = nullptr;
  QToolButton* btnVinculo = nullptr;  // the link search; on OK its link goes into the boxes
  QListWidget* lstEntidade = nullptr;
  QLineEdit* edDtIni = nullptr;
  QLineEdit* edDtFim = nullptr;
  QTreeWidget* lstAnexos = nullptr;

 private:
  void EscolheMes(int linha);
  void EscolheEntidade(int linha);
  bool LePeriodo();

  Tdm& m_dm;
  IMensagens& m_mensagens;
  SelecaoAnexos m_selecao;
  QVector<EntidadeAnexo> m_entidades;
  bool m_periodoInformado = false;  // the last click found a complete period in the date edits
};
