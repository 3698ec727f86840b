#pragma once
// "Pesquisa de Empresas": the entity picker of the export window, every entity by name.
//
//   if (auto e = TFrmPesquisaEmpresa::Pesquisa(this)) {
//     entity box := e->EMPRESA; name label := e->NOME;
//     if (e->CODAUDESP) managing-unit box := *e->CODAUDESP; else warn that it is not mapped;
//   }

#include <QDialog>
#include <optional>

#include "mapping/PesquisaEntidades.h"
#include "platform/ClientDataSet.h"

class Tdm;

class QPushButton;
class QTableView;
class DataSetModel;

class TFrmPesquisaEmpresa : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent = nullptr);

  // Shows the picker modally over the darkened background (MostraModal); the chosen entity
  // (EMPRESA, NOME, CODAUDESP, TIPO) when it was closed with "&Ok" on a row, nothing when it was
  // left with "&Voltar" or Esc.
  static std::optional<EmpresaEscolhida> Pesquisa(Tdm& dm, QWidget* dono);
  // After the window closed: the entity cdsLocEmpresa stands on when it was closed with "&Ok".
  std::optional<EmpresaEscolhida> Escolhida() const;

  ClientDataSet cdsLocEmpresa{QStringLiteral("cdsLocEmpresa")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;
  QPushButton* btnOk = nullptr;      // "&Ok", the default button (Enter)
  QPushButton* btnVoltar = nullptr;  // "&Voltar" (Esc)

 protected:
  void showEvent(QShowEvent* event) override;
  Tdm& m_dm;
};
