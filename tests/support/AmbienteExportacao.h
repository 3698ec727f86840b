#pragma once
// Everything an export test needs: an installation with the year's database (kepo.sql, the small
// municipality of tests/fixtures/municipio_minimo.sql and the test's own SQL), the court's
// sub-element table, the data module, the export run with recording front ends, an output folder,
// entity 1 and managing unit 201001 chosen.

#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>

#include "export/EscolhaExportacao.h"
#include "export/ExportacaoSagres.h"
#include "base/Tdm.h"
#include "support/FrenteGravada.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"

namespace testsupport {

class AmbienteExportacao {
 public:
  explicit AmbienteExportacao(const QString& sqlExtra = {}, bool comSubelementos = true);

  // Chooses the month (0: "01 - Orçamento"), checks exactly `arquivos` (all pre-selected ones
  // when empty) and runs.
  ResultadoExportacao gera(int mes, const QList<Arquivo>& arquivos = {});
  // The lines of an output file (CR LF checked and taken off); "<sem arquivo>" when missing.
  QStringList linhas(const QString& arquivo) const;
  // The state of a file's status row; none when it has no row.
  std::optional<EstadoArquivo> estado(const QString& arquivo) const;
  QStringList textosDasMensagens() const;

  MensagensGravadas msg;
  FrenteGravada frente;
  std::unique_ptr<Instalacao> inst;
  std::unique_ptr<Tdm> dm;
  std::unique_ptr<ExportacaoSagres> run;
  std::unique_ptr<EscolhaExportacao> escolha;
  QString saida;
};

}  // namespace testsupport

// A file state in a test's failure message.
inline void PrintTo(EstadoArquivo estado, std::ostream* os) {
  *os << "EstadoArquivo(" << int(estado) << ')';
}
