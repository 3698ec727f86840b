/*
 * Serves the application-wide short date format, set once or else taken from the system locale,
 * and the system's date and time text; a C locale gets fixed Brazilian formats instead.
 */
#include "base/FormatoData.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString g_formatoDataCurta;

bool semRegional() { return QLocale::system().language() == QLocale::C; }

QString dataCurtaDoSistema() {
  return semRegional() ? QStringLiteral("dd/MM/yyyy") : QLocale::system().dateFormat(QLocale::ShortFormat);
}

// The long time format without the time zone, which the suite's time texts never show.
QString horaLongaDoSistema() {
  if (semRegional()) return QStringLiteral("HH:mm:ss");
  // Drops each run of 't' together with any white space before it, so "HH:mm:ss t" becomes
  // "HH:mm:ss".
  static const QRegularExpression zona(QStringLiteral("\\s*t+"));
  return QLocale::system().timeFormat(QLocale::LongFormat).remove(zona).trimmed();
}

}  // namespace

QString FormatoDataCurta() {
  return g_formatoDataCurta.isEmpty() ? dataCurtaDoSistema() : g_formatoDataCurta;
}

void DefineFormatoDataCurta(const QString& formato) { g_formatoDataCurta = formato; }

QString DataCurta(const QDate& data) { return QLocale::system().toString(data, FormatoDataCurta()); }

// Uses the system's short date format, not the one set through DefineFormatoDataCurta.
QString DataHoraSistema(const QDateTime& momento) {
  const QLocale l = QLocale::system();
  return l.toString(momento.date(), dataCurtaDoSistema()) + u' ' +
         l.toString(momento.time(), horaLongaDoSistema());
}
