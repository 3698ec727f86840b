#pragma once
// The budget itself and its changes: the expense appropriations, the forecast revenue, the
// month's changes of appropriations by decree and the month's decrees.

#include <QString>

#include "layouts/GeracaoLayout.h"
#include "platform/Decimal.h"

class ContextoGeracao;

void Dotacao(ContextoGeracao& run);                  // "Dotacao.txt"
void ReceitaPrevista(ContextoGeracao& run);          // "ReceitaPrevista.txt"
void AtualizacaoOrcamentaria(ContextoGeracao& run);  // "AtualizacaoOrcamentaria.txt"
void Decretos(ContextoGeracao& run);                 // "DecretoseOficios.txt"

// The decrees' layout, which Decretos runs. A decree without a law is written all the same and
// its file then rejected; the layout lets the line such a decree gets be read on its own.
Layout LayoutDecretos();

// Kind of a forecast-revenue record: "1" for a positive total, otherwise "5"; "3" when the
// record's TIPO (after SoNumeros) begins with "3" (a deduction under a "95" court code).
QString TipoReceitaPrevista(const Decimal& total, const QString& tipo);

// Kind of change of an appropriation line, from the movement kind IE (as text), whether the
// line had an initial appropriation and the sign of the grouped amount (the file writes it as
// a two-digit code, "4" as "04"):
//
//   IE          with initial appropriation    created during the year
//   "1"         "4" (> 0), else "11"          "8" (> 0), else "11"
//   "2"         "3"                           "9"
//   "3"         "2"                           "7"
//   "4"         "1"                           "6"
//   "5"         "2"                           "2"
//   "8", "9"    "13" (> 0), "12" (< 0)        the same
//
// A movement kind outside this table (and IE "8" or "9" with a zero amount, which the query
// never returns) has no kind of change: it is written as "00", a value that is no kind of
// change at all, so that the court rejects the record instead of booking the amount as a
// change it is not.
QString TipoAlteracao(const QString& IE, bool temDotacao, const Decimal& valor);
