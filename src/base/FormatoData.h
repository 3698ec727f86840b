#pragma once
// Dates on screens: the application-wide short date format and the system's date and time.
//
// The system's regional settings decide; where there are none (the C locale) the Brazilian
// convention applies ("dd/MM/yyyy", "HH:mm:ss").

#include <QDate>
#include <QDateTime>
#include <QString>

// The short date format every screen uses for a date (Qt format). The main window sets
// "dd/MM/yyyy" when it is created; before that it is the system's.
QString FormatoDataCurta();
void DefineFormatoDataCurta(const QString& formato);
QString DataCurta(const QDate& data);

// A moment in the system's short date and long time format, as one text ("dd/MM/yyyy HH:mm:ss").
QString DataHoraSistema(const QDateTime& momento);
