#pragma once
// "Cadastro do Código do Agrupamento da Folha": the payroll grouping codes (ZARID_TIPOFOLHA)
// that the liquidation files refer to and the payroll grouping file sends.

#include "mapping/ui/CadastroRegistro.h"

class TFrmTipoFolha : public CadastroRegistro {
  Q_OBJECT
 public:
  TFrmTipoFolha(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  QLineEdit* edCodigo = nullptr;     // "Código do Agrupamento:"
  QLineEdit* edDescricao = nullptr;  // "Descrição do Agrupamento da Folha:"
  QLineEdit* edData = nullptr;       // "Data de Cadastro:"

 protected:
  void AbreLista() override;
  void AbreRegistro(int linhaLista) override;
  QLineEdit* campoCodigo() const override { return edCodigo; }
  bool PodeGravar() override;
  bool Grava() override;
};
