#pragma once
// The court managing-unit code of each accounting entity (TABEMPRESA.CODAUDESP), kept by the
// entity mapping screen, and the way that screen saves: the entity's lock dates are lifted while
// the change is applied and always put back afterwards.

#include <QDate>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The two lock dates of an entity; an invalid date is an empty one.
struct DatasTrava {
  QDate TRAVA;        // lock date of the entity
  QDate TRAVADIARIO;  // daily-journal lock date
};

// Fills cdsEntidade from "select * from TABEMPRESA" with the fields EMPRESA, NOME and CODAUDESP
// and goes to its first row. Inserting rows is refused: entities come from the suite's register.
void AbreEntidades(fb::Connection& conexao, ClientDataSet& cdsEntidade);

// Where the entity mapping writes: TABEMPRESA, found by EMPRESA with the values it was read with.
const UpdateTarget& DestinoEntidades();

DatasTrava LeDatasTrava(fb::Connection& conexao, int empresa);
void LiberaDatasTrava(fb::Connection& conexao, int empresa);
// Puts back the dates that were set; an empty date stays as it is.
void RestauraDatasTrava(fb::Connection& conexao, int empresa, const DatasTrava& datas);

// The save of the entity mapping, for the entity `empresa` (the row being saved): reads its lock
// dates, lifts them, posts a pending edit and applies every pending change in one transaction
// (started unless one is open), committed only when no row failed and rolled back otherwise. The
// dates that were read are restored in every case, after the transaction has ended, also when the
// apply fails or something throws (the exception then goes on to the caller).
ApplyResult GravaEntidade(fb::Connection& conexao, ClientDataSet& cdsEntidade, int empresa);
