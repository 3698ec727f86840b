#pragma once
// The export window's choice, before a run: the exercise year and the values kept from the last
// run (folder, managing unit), the month or the day, the entity, the files and their
// pre-selections. tcepb-export makes its choice through the same rules.
//
// It fills the run's selection and period (ExportacaoSagres::selecao, ::estado); the run checks
// them when it starts.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "export/ExportacaoSagres.h"

class EscolhaExportacao {
 public:
  explicit EscolhaExportacao(ExportacaoSagres& run);

  // Opening the window: year, folder and managing unit of the last run, the data module's
  // entity list reopened, the monthly pre-selection.
  void Abre();
  // Closing the window: the splitter percent is kept in the module's INI file.
  void Fecha(int percentualDivisor);

  // The window's controls changed.
  void EscolheMes(int item);
  void DefineDiario(bool diario);
  void DefineData(const QDate& dia);
  void MarcarTodos();
  void DesmarcarTodos();
  // Marks an item; an item whose file is not part of the module cannot be marked.
  bool Marca(int indice, bool marcado);
  bool Marca(Arquivo arquivo, bool marcado) { return Marca(Indice(arquivo), marcado); }

  // The entity typed in the entity box (a bound parameter); nothing when the text is not an
  // entity number or no entity has it.
  std::optional<EntidadeContabil> LocalizaEntidade(const QString& empresa) {
    return m_run.LocalizaEntidade(empresa);
  }
  // An entity goes into the entity box: the managing unit becomes its court code; without one,
  // the warning about the entity mapping is shown (its menu path as the origin words it).
  void EscolheEntidade(const EntidadeContabil& entidade, OrigemEntidade origem);

  ExportacaoSagres& run() { return m_run; }

  // The marks of a pre-selection (the file list's column of that situation).
  static std::array<bool, kTotalArquivos> PreSelecionados(PreSelecao situacao);
  static std::array<bool, kTotalArquivos> PreSelecaoMensal() { return PreSelecionados(NaMensal); }
  static std::array<bool, kTotalArquivos> PreSelecaoOrcamento() {
    return PreSelecionados(NoOrcamento);
  }
  static std::array<bool, kTotalArquivos> PreSelecaoDiaria() { return PreSelecionados(NaDiaria); }

 private:
  void AplicaPreSelecao(const std::array<bool, kTotalArquivos>& marcas);

  ExportacaoSagres& m_run;
};
