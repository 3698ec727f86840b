#pragma once
// The entity's cash and bank position and its financial journal: the bank reconciliation, the
// opening balances of the bank accounts, their balances at the end of the month, and the
// financial journal, which numbers the period's journal before writing (NumeracaoDiario.h).
//
// Cash accounts are the bank accounts whose local account begins with 3111: the reconciliation
// writes them with the account number "0", the two balance files send them as one cash line.

#include <QString>

class ContextoGeracao;

void ConciliacaoBancaria(ContextoGeracao& run);  // "ConciliacaoBancaria.txt"
void SaldoInicial(ContextoGeracao& run);         // "SaldoInicial.txt"
void SaldoMensal(ContextoGeracao& run);          // "SaldoMensal.txt"
void DiarioFinanceiro(ContextoGeracao& run);     // "DiarioFinanceiro.txt"

// The history of a journal line: the first 150 characters of the entry's description, line
// breaks removed and cleaned, padded to 150; "HISTÓRICO NÃO INFORMADO" padded to 150 when the
// number has no description row.
QString HistoricoDiario(const QString* discri);
