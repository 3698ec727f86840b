#pragma once
// Shared access to local databases by several programs at once (the desktop module open on an
// installation while tcepb-export sends a month of it, or two sends side by side).
//
// The embedded engine of the platform's own client library opens a database exclusively unless
// its configuration sets the shared-database server mode (SuperClassic), and that mode is a
// setting of the engine's configuration, not of a connection. So, before the client library is
// loaded for the first time, the module points the engine at a configuration folder of its own:
// the system's Firebird folder as it is (plugins, messages, character sets, by links), with the
// system's firebird.conf plus "ServerMode = SuperClassic". Every process of the module uses the
// same folder and the same lock folder, so they coordinate their access as the engine's classic
// processes do.
//
// Nothing changes when the FIREBIRD variable is already set (an administrator's choice), on
// Windows (the suite ships the engine's folder with its own configuration), or when the system's
// Firebird folder cannot be found or the module's folder cannot be written (the engine then
// keeps its default, exclusive access).
//
// Platform-specific code of the module lives in this file and its .cpp only.

#include <QString>

namespace fb {

// Prepares the folder and sets FIREBIRD for this process. Returns the folder, or empty when the
// engine keeps its own configuration. Call before the client library is first loaded; later
// calls return the same answer.
QString PreparaAcessoCompartilhado();

// The system's Firebird folder (the one whose plugins hold the engine); empty when there is none.
QString PastaFirebirdDoSistema();

// Makes `pasta` an engine folder of its own, as the module's shared-access folder is made: the
// system's Firebird files by links, `firebirdConf` as its configuration, copies of the character
// sets. A server started with FIREBIRD set to it runs with that configuration.
bool MontaPastaFirebird(const QString& pasta, const QByteArray& firebirdConf);

}  // namespace fb
