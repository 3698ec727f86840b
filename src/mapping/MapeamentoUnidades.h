#pragma once
// What the court needs of each budget unit in use (TABUNIDADE): its court code, legal type, the
// unit head's name and CPF and the kind of act that created it, as the budget-unit mapping screen
// keeps them.

#include <QDate>
#include <QStringList>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The lines of the "Tipo:" list (stored in CODTCE) and of the "Instrumento Normativo:" list
// (stored in SAGRES_ATO), in their order. The export reads only the first character.
const QStringList& TiposUnidade();
const QStringList& InstrumentosNormativos();

// 1 January of the exercise `MEXER` (the CADCLI column). Throws std::invalid_argument when the
// year is not a date's year.
QDate InicioExercicio(const QString& MEXER);

// The codes (CODLO) of the budget units in use, without repetition: the units of budget lines,
// the former units (DESPES.CODLO_ANT) of commitments of an existing entity, and the former units
// of carried-over commitments still payable on `DATA`.
QStringList UnidadesUsadas(fb::Connection& conexao, const QDate& DATA);

// Fills cdsUnidade with the TABUNIDADE rows of `codigos` and goes to its first row; with no code
// the dataset is left closed. Inserting rows is refused: units come from the suite's register.
void AbreUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade, const QStringList& codigos);

// Where the budget-unit mapping writes: TABUNIDADE, found by PODER, ORGAO and UNIDADE alone.
const UpdateTarget& DestinoUnidades();

// "&Salvar": posts a pending edit and applies every pending change in one transaction (started
// unless one is open), committed only when no row failed and otherwise rolled back with every
// change left pending. An exception rolls back the open transaction and goes on to the caller.
ApplyResult GravaUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade);

// "&Cancelar": drops a pending edit and every pending change and rolls back an open transaction.
void CancelaUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade);
