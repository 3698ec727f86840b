#pragma once
// The court's sequence numbers of the journal (CONDIA_TCE.SEQ_SAGRES): the financial journal
// file and the accounting entries file identify the period's entries by them.
//
// Numbering a period walks every journal row of the period that has an account, of every entity,
// in the order entity, kind, date, event, reversal flag, key. A row whose kind, date, event, key
// and reversal flag (the entity is not part of it) equal those of the row before it in the walk
// takes that row's number; any other row takes a new value of the generator
// GEN_CONPLA_SAGRES_ID. The kind is "1" for IE below 4, "2" for IE from 4 to 31, "3" from 32. Two
// empty values of the key count as equal. Every other row of the period is left without number.
//
// The reset of the period's numbers and the numbering are one transaction and one statement on
// the server: when anything fails, nothing is written (the numbers of an earlier run stay as they
// were) and the database's error is raised. Generator values drawn by a failed numbering are not
// given back (numbers are never reused).
//
// Who numbers: a monthly send numbers the period once, in the financial journal
// (DiarioFinanceiro), which the file list runs just before the accounting entries file. A
// generator that needs the numbers in a run without the journal file calls
// NumeraDiarioDaRemessa itself (DiarioNumeradoNaRemessa tells whether the journal file is part of
// the run).

#include <QDate>

class ContextoGeracao;

namespace fb {
class Connection;
}

struct NumeracaoDiario {
  int linhas = 0;   // journal rows numbered
  int numeros = 0;  // generator values drawn: distinct numbers given
};

// Numbers the journal rows dated from `inicio` to `fim` (both included). Runs in a transaction of
// its own, committed at the end; when the connection already has an explicit transaction, it runs
// in that one (the caller commits or rolls back). Throws fb::Error with the database's error.
NumeracaoDiario NumeraDiario(fb::Connection& conexao, const QDate& inicio, const QDate& fim);

// The run's period numbered as the journal file numbers it: caption "31. DIARIOFINANCEIRO", the
// waiting window while the server works, the progress bar full when done.
NumeracaoDiario NumeraDiarioDaRemessa(ContextoGeracao& run);

// True when the run's selection has the financial journal file, which numbers the period.
bool DiarioNumeradoNaRemessa(const ContextoGeracao& run);
