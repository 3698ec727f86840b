#pragma once
// "Cadastro de Ordenador de Despesa": the expense officer of each accounting entity and the period
// in which he or she signs (ZARID_ORDENADOR). The commitment file sends, for each commitment, the
// first officer of its entity whose period contains the commitment date.

#include "mapping/ui/CadastroRegistro.h"

class QLabel;

class TFrmAgPoliticoOrdenador : public CadastroRegistro {
  Q_OBJECT
 public:
  TFrmAgPoliticoOrdenador(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  QLineEdit* edCodigo = nullptr;       // "CPF do Ordenador:"
  QLineEdit* edUnidade = nullptr;      // "Selecione a Entidade:"
  QLabel* lblDescricao = nullptr;      // the entity's name
  QLineEdit* edNome = nullptr;         // "Nome do Ordenador:"
  QLineEdit* edInicio = nullptr;       // "Data de Início:"
  QLineEdit* edFim = nullptr;          // "Data do Fim: "
  QToolButton* btnPasta1 = nullptr;    // the entity search
  QToolButton* btnPasta2 = nullptr;    // "Cadastrar Ordenador para todas as Entidades Contábeis"
  QToolButton* BitExcluirTodos = nullptr;  // "&Excluir Todos"

 protected:
  void AbreLista() override;
  void AbreRegistro(int linhaLista) override;
  QLineEdit* campoCodigo() const override { return edCodigo; }
  bool PodeGravar() override;
  bool Grava() override;
  void MostraExtras() override;
  void ModoNavegacao() override;
  void ModoEdicao() override;

 private:
  void PesquisaEntidade();
  void SaiDaEntidade();
  bool ConfereEntidade();
  void ExcluirTodos();
  void CopiaParaTodas();
  void PoeEntidade(const QVariant& codlo, const QVariant& nome);
};
