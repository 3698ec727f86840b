#pragma once
// The date a register record entered the system (DT_INSERIR) decides in which month the court's
// register files send it. The adjustment screens move that date: a programme, an action or a
// budget unit to the first day of a chosen month, and bank accounts to a chosen date.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The three kinds of record the general adjustment screen moves.
enum class GrupoAcerto { Programa, Acao, Unidade };

// What a group of the general adjustment screen shows and asks its search window.
struct DefinicaoGrupoAcerto {
  QString legenda;           // the group box
  QString rotulo;            // the code box's label
  QString campoChave;        // the key column the search window hands back
  QString consultaInicial;   // the search window's list when it opens
  QString filtro;            // the search window's base query
  QString campo;             // the start of the search window's condition, up to LIKE
  QString faltaCodigo;       // an empty code box
  QString naoEncontrado;     // the code names no record
};
const DefinicaoGrupoAcerto& DefinicaoGrupo(GrupoAcerto grupo);

// "01." + year to "12." + year, in month order.
QStringList ReferenciasDoAno(const QString& ano);
// The first day of a reference "MM.YYYY"; an invalid date when the text is not one.
QDate InicioDaReferencia(const QString& referencia);

// Whether the record of `codigo` exists (the code is bound).
bool RegistroExiste(fb::Connection& conexao, GrupoAcerto grupo, const QString& codigo);
// Moves the record's DT_INSERIR to `data`, in a transaction of its own (the code is bound).
void AcertaDataInsercao(fb::Connection& conexao, GrupoAcerto grupo, const QString& codigo,
                        const QDate& data);

// A statement of the search window with the values to bind to it.
struct ConsultaAcerto {
  QString sql;
  QVariantList parametros;
};
// The search of the search window: `filtro` alone when the typed text is empty, otherwise
// `filtro` + `campo` and a bound pattern that finds the upper-cased text anywhere in the column,
// taken literally ("%", "_" and apostrophes are plain characters of the text).
ConsultaAcerto ConsultaPesquisaAcerto(const QString& filtro, const QString& campo,
                                      const QString& texto);
// Runs a statement of the search window into `cds` at its first row.
void AbreConsultaAcerto(fb::Connection& conexao, ClientDataSet& cds, const ConsultaAcerto& consulta);

// ---- bank accounts ----

// "00 - CONSOLIDADO", then each entity as its number with two digits, " - " and its name.
QStringList LinhasEntidadesContas(fb::Connection& conexao);
// The entity number a line of that list starts with; empty when its first two characters are no
// number.
std::optional<int> EntidadeDaLinha(const QString& linha);
// The bank accounts of `empresa` (0: of every entity), by account, at the first row.
void AbreContas(fb::Connection& conexao, ClientDataSet& cdsConta, int empresa);
// Where the accounts' dates go: DESCON, found by CONTA alone.
const UpdateTarget& DestinoContas();
// DT_INSERIR := `data` on every listed account, each one posted (nothing saved yet).
void AlteraDataDasContas(ClientDataSet& cdsConta, const QDate& data);
