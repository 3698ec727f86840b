#pragma once
// The accounting entries file: the month's entries of the PCASP journal that carry a court
// sequence number, one line per entity, sequence number, account, document kind, current-account
// detail and document, with the period's balance.

class ContextoGeracao;

void LancamentoContabil(ContextoGeracao& run);  // "LancamentoContabil.txt"
