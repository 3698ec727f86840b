#pragma once
// The printed annexes I to VIII: each annex's rows laid out on the banded renderer (A4 landscape
// for I to VII, Letter portrait for the decrees), with the header every annex shares.

#include <optional>

#include "reports/AnexoDecretos.h"
#include "reports/Anexos.h"
#include "reports/ui/RelatorioBandas.h"

namespace fb {
class Connection;
}

// Annexes I to VII from their rows (in the order the annex prints them).
RelatorioBandas RelatorioAnexo(Anexo anexo, const CabecalhoAnexo& cabecalho, QVector<LinhaAnexo> linhas);
// Annex VIII: one act per page group.
RelatorioBandas RelatorioDecretos(const CabecalhoAnexo& cabecalho, const AnexoDecretos& decretos);

// Reads the annex from the database and lays it out; nothing when annex VIII finds no act in
// the period (kNenhumDecreto says so). Throws fb::Error.
std::optional<RelatorioBandas> MontaAnexo(fb::Connection& conexao, Anexo anexo, const SelecaoAnexos& selecao,
                                          const QString& municipio);

// The text printed where an annex has no row.
inline const QString kNenhumRegistro = QStringLiteral("Nenhum registro no período.");
