#pragma once
// The one-time move of the court codes of appropriations (DESDIS) and revenue forecasts (RECDIS)
// from their old column BALCO_TCE to COD_TCE, run when the main window is shown.
//
// A table is migrated only while none of its rows has a code in COD_TCE: once one row has one,
// the table counts as migrated, even when other rows still hold BALCO_TCE. Each statement runs
// in a transaction of its own; a failed statement is thrown to the caller and the rest is skipped.

class Tdm;

struct MigracaoMapeamento {
  bool DESDIS = false;  // true when DESDIS was migrated by this call
  bool RECDIS = false;
};

MigracaoMapeamento MigraColunasMapeamento(Tdm& dm);
