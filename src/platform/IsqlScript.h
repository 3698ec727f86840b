#pragma once
// Runs a Firebird SQL script with the isql tool, as the schema scripts of the suite's
// databases are meant to be run. The script names its own database (CREATE DATABASE or
// CONNECT at its top).

#include <QString>

namespace fb {

// The isql tool of this machine ("isql-fb" on Debian, "isql" elsewhere); empty when missing.
QString isqlProgram();

// Runs `script` (UTF-8 text) with isql, stopping at the first error. Throws fb::Error with
// isql's own message when isql is missing or the script fails. A `user` (and `password`) given
// reaches isql through its environment, never through the script or the command line, and is
// what CREATE DATABASE and CONNECT use when they name no user.
void runIsqlScript(const QString& script, const QString& user = {}, const QString& password = {});

// The SQL literal of a text: in single quotes, with every quote doubled.
QString sqlLiteral(const QString& text);

}  // namespace fb
