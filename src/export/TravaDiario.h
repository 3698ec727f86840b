#pragma once
// The marks the accounting suite uses to control what may still change and what must be sent
// again to the court: the entity's lock date after a monthly export, and the sent-to-the-court
// mark of commitments, sub-commitments and liquidations.

#include <QDate>
#include <QString>

#include "platform/Firebird.h"

// After a monthly export (never a daily one): `DATA` is the quoted last day of the period
// ('dd.mm.yyyy'); `empenhos` and `liquidacao` say whether "12. Empenhos" and "14. Liquidação"
// were part of the run; `entidade` is the entity box as typed. Each statement runs on its own;
// a failing one raises fb::Error and the rest do not run. A statement refused because another
// send of the same period wrote the same marks at the same time runs again.
void TRAVA_DIARIO(fb::Connection& conexao, const QString& DATA, bool empenhos, bool liquidacao,
                  const QString& entidade, bool diario);

// The unlock window's choices: "Hoje", "1 dia anterior", "2 dias anteriores".
QDate DiaDestravar(int item, const QDate& hoje);

// Clears the sent-to-the-court mark of the day's commitments, sub-commitments and liquidations.
void DestravaRegistros(fb::Connection& conexao, const QDate& dia);
