#pragma once
// The demo installation: in one folder, the suite's INI file (the folder is the module's program
// folder), the year's database with a synthetic municipality, the PCASP reference database, the
// court code tables and the module's own INI file, laid out where the suite's configuration
// rules look for them.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

#include "demo/ErroPlantado.h"

// A demo installation that cannot be built. The message, in Portuguese, says why.
class ErroDemo : public std::runtime_error {
 public:
  explicit ErroDemo(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
  const QString& mensagem() const { return m_mensagem; }

 private:
  QString m_mensagem;
};

struct OpcoesDemo {
  QString pasta;          // the installation folder (created when missing)
  int ano = 2017;
  int escala = 1;
  // Plant the faults the module must catch. The budget unit without court code, which stops
  // every export of its database, goes to a second, small installation in a folder of this one.
  bool erros = false;
  // The installation of the municipal chamber: the suite's default entity is the legislative.
  bool camara = false;
  QString pastaScripts;   // the db/ folder: schema scripts and the demo's data rules
  // A Firebird server ("HOST" or "HOST/PORTA") that holds the installation's databases: the
  // suite's INI file then points at it (server mode, paths as the server sees them, which on this
  // machine are the folder's own) and both databases are created through it, with the suite's
  // database credentials. Empty: local mode, the embedded engine.
  QString servidor;
};

struct ResultadoDemo {
  // `banco` and `bancoPcasp` are the database files in the folder; `conexaoBanco` and
  // `conexaoPcasp` the locations the module connects to (the same files, or "server:path").
  QString conexaoBanco, conexaoPcasp;
  QString pasta, arquivoIni, banco, bancoPcasp, pastaTabelas, arquivoParametros, pastaSaida;
  QStringList tabelasTce;          // court code table files written
  QMap<QString, int> linhas;       // rows written per table of the year's database
  QVector<ErroPlantado> erros;     // faults planted (with `erros`), each with the run that shows it
  QString pastaUnidadeSemCodigo;   // the installation of the unit without court code (with `erros`)
  QString cidade;
  int entidade = 0;                // the executive's entity number
  int unidadeGestora = 0;          // its court managing-unit code
};

// The file that marks a folder as a demo installation and lists what the demo wrote in it.
QString ArquivoMarcaDemo();

// The db/ folder of this program: found next to the program or above it, or, for a program run
// from its build folder, in the source folder the build was configured from. Empty when none.
QString PastaScriptsDemo();

// Builds the installation. A folder that is not empty and is not a demo installation is
// refused; an earlier demo installation in it is replaced. Nothing outside the folder is written.
// Throws ErroDemo.
ResultadoDemo ConstroiDemo(const OpcoesDemo& opcoes);

// The text tcepb-demo prints: what was built, how to open it with the module, the command that
// exports a month of it and, for each planted fault, the command that shows it and what that
// command prints (the programs being in `pastaProgramas`).
QString DescreveDemo(const ResultadoDemo& r, const QString& pastaProgramas);
