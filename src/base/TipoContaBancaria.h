#pragma once
// The kind of a bank account as the court files carry it (1 to 7), worked out in SQL from the
// court account (BALCO_TCE) of the account's detail in DESCON_DETALHE: one expression for the
// bank files, the payments, the treasury files and the bank current-account detail.

#include <QString>

// "CASE <coluna> WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4
// WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END", without a
// column alias. `coluna` is the court-account column with its table alias ("W.BALCO_TCE"),
// always fixed text of the program.
QString TipoContaBancaria(const QString& coluna);
