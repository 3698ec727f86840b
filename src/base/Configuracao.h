#pragma once
// Where the suite keeps things: the suite's INI file "Kepo.ini" (section KEPO), the year folder,
// the reference-table folder and the database locations, as the suite's other modules find them.
//
// Location strings are built exactly as the suite writes them, with backslashes
// ("\\srv\KEPO_8\ARQ2017\", "srv:C:\KEPO_8\TABDEF\"). `CaminhoLocal` turns such a string into a
// path of this machine just before the file system or the database client sees it.

#include <QString>
#include <exception>

#include "platform/Firebird.h"

// The program folder: where the module looks for the suite's INI file and keeps its own files.
// The executable's folder unless a front end sets another (tcepb-export --programa).
void DefinePastaPrograma(const QString& pasta);
QString PastaPrograma();  // local path, with a trailing "/"
// A folder as a prefix of file names: with a separator at its end ("/" added when it has neither
// "/" nor "\\"); empty stays empty.
QString PastaComSeparador(const QString& pasta);

// The folder (local path, trailing "/") in which the suite's INI file is to be opened.
// `nomeArquivo` is accepted for the callers' sake; the file looked for is always "KEPO.INI".
QString CaminhoIni(const QString& nomeArquivo = QStringLiteral("KEPO.INI"), bool forcaCopia = false);

// The suite's INI file itself: CaminhoIni + "Kepo.ini" (found without regard to case).
QString ArquivoIniKepo();

// A key of section KEPO of the suite's INI file, read at each call.
QString LeIniKepo(const QString& chave, const QString& padrao = {});

// `p` up to and including its first "KEPO_8" (any case, written "KEPO_8"); `p` when it has none.
QString CorteKepo8(const QString& p);

// The folder or database location of a key: "D", "B", "TD" or "TB". "TD" in server mode creates
// the folder when missing; failing that it throws std::runtime_error with
// "Não é possível criar o diretório: " + folder.
QString CaminhoSistema(const QString& chave);

// A location string as a path of this machine: on Windows unchanged, elsewhere a backslash
// becomes "/"; a relative path (an installation whose Kepo.ini names its folders relative to
// itself, as a demo does) is taken from the program folder. A database location of the form
// "server:path" is passed on unchanged.
QString CaminhoLocal(const QString& local);
// Whether a location is a database location on a server ("server:path", "server/port:path").
bool LocalNoServidor(const QString& local);
// The local folder of a location key of CaminhoSistema ("D", "TD").
QString PastaSistema(const QString& chave);

// The file `nome` inside `pasta` (a local path), found without regard to case as Windows does;
// `pasta` + `nome` when no such file exists. Every file the module opens by name in a folder (court
// tables, INI files, the error list, help) is found through this one function, so that a file
// stored in other letters on a case-sensitive file system is the same file everywhere.
QString ArquivoNaPasta(const QString& pasta, const QString& nome);

// The year folder as a local path ("D"), and the module's own INI file in it.
QString PastaAno();
QString ArquivoTcepbParam();

// Database credentials: settings of the suite's INI file (keys Usuario_BD and Senha_BD of
// section KEPO), with the suite's defaults. Never printed, logged or shown.
QString UsuarioBanco();
QString SenhaBanco();

// Parameters of the year's connection (`Conexao`), of the PCASP connection (`ConexaoPCASP`) and
// of the existence test.
fb::ConnectionParams ParametrosConexao();
fb::ConnectionParams ParametrosConexaoPCASP();

// True when `arquivo` in the location of `chave` ("D" tests the year folder, "TD" the reference-
// table folder, both as database locations) opens as a database.
bool ExisteBanco(const QString& arquivo, const QString& chave);

// The existence test with its answer spelled out: the database opened, is not there (no such file
// at its location), or is there and did not open (damaged, unreadable, in use, a server that
// refused) — with the location tried and the database's reason.
struct TesteBanco {
  enum class Situacao { Aberto, NaoEncontrado, Falhou };
  Situacao situacao = Situacao::Aberto;
  QString local;   // the location as the client received it
  QString motivo;  // the database's message (empty when it opened)
  std::exception_ptr erro;  // the database's error, for its translation (null when it opened)
};
TesteBanco TestaBanco(const QString& arquivo, const QString& chave);
