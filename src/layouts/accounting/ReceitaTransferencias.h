#pragma once
// The month's movements of money that are not expenditure commitments: the budget revenue
// collected (with its deductions), the extra-budgetary revenue and expense, and the transfers
// between the municipality's entities, received and granted.

#include <QString>

#include "platform/Decimal.h"

class ContextoGeracao;

void ReceitaOrcamentaria(ContextoGeracao& run);  // "ReceitaOrcamentaria.txt"
void ReceitaExtra(ContextoGeracao& run);         // "ReceitaExtra.txt"
void DespesaExtra(ContextoGeracao& run);         // "DespesaExtra.txt"
void TransfRecebida(ContextoGeracao& run);       // "TransfRecebida.txt"
void TransfConcedida(ContextoGeracao& run);      // "TransfConcedida.txt"

// Direction of a line: "1" for a positive amount, "2" for zero or a negative one.
QString SentidoDoValor(const Decimal& valor);
// Direction of a budget revenue line from the first two characters of its court code: a
// deduction ("95") is reversed — "2" for a positive amount, "1" otherwise; any other code as
// SentidoDoValor.
QString SentidoReceitaOrcamentaria(const QString& CODREVERIFICA, const Decimal& valor);
