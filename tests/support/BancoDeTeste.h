#pragma once
// Creation of throw-away Firebird databases for tests. The schema scripts of db/ are run once
// into a template database (without forced writes, so that filling it is
// quick); every database of a test is a copy of its template with the test's fixture on top.

#include <QString>
#include <QStringList>

namespace testsupport {

// Creates `arquivo` owned by `usuario`, with the db/ scripts `scripts` and then `fixture`.
void CriaBancoDeTeste(const QString& arquivo, const QStringList& scripts, const QString& fixture,
                      const QString& usuario, const QString& senha);

}  // namespace testsupport
