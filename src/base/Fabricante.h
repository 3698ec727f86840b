#pragma once
// The maker's addresses: the web site the logo of the main window opens, and where the
// duplicate-register tool "Trelvado.exe" is downloaded from (shown when it is missing).

#include <QString>

inline const QString kSiteFabricante = QStringLiteral("https://www.kepo.example/");
inline const QString kDownloadTrelvado = QStringLiteral("https://www.kepo.example/downloads/Trelvado.exe");
