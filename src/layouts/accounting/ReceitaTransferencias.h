#pragma once
// The month's movements of money that are not expenditure commitments: the budget revenue
// collected (with its deductions), the extra-budgetary revenue and expense, and the transfers
// between the municipality's entities, received and granted.

#include <QString>

#include "platform/Decimal.h"

class ExportacaoSagres;

void ReceitaOrcamentaria(ExportacaoSagres& run);  // "ReceitaOrcamentaria.txt"
void ReceitaExtra(ExportacaoSagres& run);         // "ReceitaExtra.txt"
void DespesaExtra(ExportacaoSagres& run);         // "DespesaExtra.txt"
void TransfRecebida(ExportacaoSagres& run);       // "TransfRecebida.txt"
void TransfConcedida(ExportacaoSagres& run);      // "TransfConcedida.txt"

// Direction of a line: "1" for a positive amount, "2" for zero or a negative one.
QString SentidoDoValor(const Decimal& valor);
// Direction of a budget revenue line from the first two characters of its court code: a
// deduction ("95") is reversed — "2" for a positive amount, "1" otherwise; any other code as
// SentidoDoValor.
QString SentidoReceitaOrcamentaria(const QString& CODREVERIFICA, const Decimal& valor);
