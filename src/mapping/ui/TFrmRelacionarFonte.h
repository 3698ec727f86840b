#pragma once
// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": every account link
// (VINCODIGO) related to the court's source-of-funds code (VINCODIGO_TCE).

#include "mapping/ui/TelaRelacionamento.h"

class TFrmRelacionarFonte : public TelaRelacionamento {
  Q_OBJECT
 public:
  TFrmRelacionarFonte(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);
  ClientDataSet& cdsFonte = cds;

 protected:
  void AbreDados() override;
};
