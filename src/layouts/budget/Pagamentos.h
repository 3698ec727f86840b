#pragma once
// The payment and withholding files: the month's payments of commitments with their paying
// account, cheque and source, the payment reversals, the amounts withheld from the payments and
// the reversals of those.

#include <QVector>

#include "layouts/GeracaoLayout.h"

class ContextoGeracao;

void Pagamentos(ContextoGeracao& run);        // "Pagamentos.txt"
void EstornoPagamento(ContextoGeracao& run);  // "EstornoPagamento.txt"
void Retencao(ContextoGeracao& run);          // "Retencao.txt"
void EstornoRetencao(ContextoGeracao& run);   // "EstornoRetencao.txt"

// Fields shared with the files of the carried-over commitments.
// Columns 82-114 of a payment line: four fields of zeros (11, 3, 6 and 13 characters).
QVector<Campo> ZerosDoPagamento();
// Columns 30-180 of a payment reversal line: DTLAN, the payment order's PRODU (text 120), "S",
// VALOR without its sign (16) and the trailer.
QVector<Campo> FimDoEstornoDePagamento();
