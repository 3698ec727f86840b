#pragma once
// "Informe o Objetivo do Milênio": every programme of the multi-year plan (TABPROGRAMA) related to
// the court's millennium goal (OBJ_MILENIO). No column is locked: a programme's code and name
// typed over are saved with its goal.

#include "mapping/ui/TelaRelacionamento.h"

class TFrmRelacionarPrograma : public TelaRelacionamento {
  Q_OBJECT
 public:
  TFrmRelacionarPrograma(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);
  ClientDataSet& cdsPrograma = cds;

 protected:
  void AbreDados() override;
};
