#pragma once
// Field helpers of the SAGRES export files and of the screens that show court codes.
//
// Every export line is a run of fixed-width fields without separators. The generators build
// each field from a database value with these helpers:
//   text n  : CompletaEspacos(n, LimpaTexto(value))
//   code n  : CompletaEspacos(n, FormataCodigo(value, n))
//   value n : CompletaEspacos(n, FormataValor(Arredonda2(amount, 2, SeparadorDecimalArquivo), n))
//   date    : FormataData(date)
// and pass the finished line to the export file writer (formato/LinhaSagres.h).
//
// All helpers are pure functions, except `UnidadesGestoras` (reads the accounting database once)
// and `ContaLinhas` (reads a file). Positions are 1-based and lengths count characters.
// The argument order of each helper is part of its interface: several take the width first.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>
#include <stdexcept>

#include "platform/Arredondamento.h"
#include "platform/Decimal.h"
#include "platform/Texto.h"

namespace fb {
class Connection;
}

// A file could not be read or written. The message names the file.
class ErroEntradaSaida : public std::runtime_error {
 public:
  explicit ErroEntradaSaida(const QString& mensagem);
  const QString& mensagem() const { return m_mensagem; }

 private:
  QString m_mensagem;
};

// Decimal separator of the value fields in the export files. The court's files carry a comma
// whatever the machine's regional settings: with a point, the code rule (which removes every
// ".") would turn 1234.50 into 123450.
inline constexpr QChar SeparadorDecimalArquivo = u',';

// ---- Padding and cutting -----------------------------------------------------------------

// Left-pads `texto` with "0" up to `tamanho`; a longer text is returned unchanged (never cut).
QString ZerosEsquerda(const QString& texto, int tamanho);
// The first `tamanho` characters of `texto`, right-padded with spaces: always `tamanho` long.
QString CompletaEspacos(int tamanho, const QString& texto);
// Left-pads `texto` with spaces up to `tamanho`; a longer text is returned unchanged.
QString EspacosEsquerda(const QString& texto, int tamanho);

// ---- Codes and amounts ------------------------------------------------------------------
// (The rounding rule, Arredonda2 and ArredondaCasas, is platform/Arredondamento.h; Apara and
// MaiusculasAnsi are platform/Texto.h. Both are included here for the field helpers' users.)

// A code field: drops every ".", cleans the text (LimpaTexto), drops every space and left-pads
// with zeros to `tamanho`. Not cut: an over-long code stays over-long (the caller cuts it with
// CompletaEspacos). FormataCodigo("1.2/3-4", 6) == "001234".
QString FormataCodigo(const QString& texto, int tamanho);
// A signed amount field from the text of an amount (normally Arredonda2's): as FormataCodigo,
// except that a negative amount keeps its "-" in front of the zeros.
// FormataValor("-1234,50", 16) == "-000000001234,50".
QString FormataValor(const QString& texto, int tamanho);

// ---- Text cleaning ----------------------------------------------------------------------

// Cleans a text for an export field, in this order: "'", double quote, "\", "/" and carriage
// return become a space (line feeds stay), every "-" is removed, accents are replaced
// (TiraAcentos), the letters a to z become upper case, and leading and trailing spaces and
// control characters are trimmed.
QString LimpaTexto(const QString& texto);
// Replaces accented letters by the plain letter (á → a, Ç → C, ...) and "ª", "º", "°" by a
// space; every other character stays.
QString TiraAcentos(const QString& texto);
// Removes every carriage return and line feed.
QString TiraQuebraLinha(const QString& texto);
// Removes every ".".
QString TiraPontos(const QString& texto);
// Keeps only the digits "0" to "9".
QString SoNumeros(const QString& texto);
// Keeps only the letters A to Z and a to z.
QString SoLetras(const QString& texto);
// True when the text is empty or holds only spaces (a tab counts as content).
bool EstaVazio(const QString& texto);

// ---- Dates ------------------------------------------------------------------------------

// "ddmmyyyy". A missing date (a NULL column, read as a null QDate) is the zero date of the
// suite's date type, 30/12/1899: "30121899".
QString FormataData(const QDate& data);
// False for a missing date and for the zero date 30/12/1899; true for any other valid date.
bool DataValida(const QDate& data);
// Last day of month `mes` (1 to 12) of year `ano`. Throws std::invalid_argument for another month.
int UltimoDiaMes(int mes, int ano);

// ---- Managing unit ----------------------------------------------------------------------

// The entity → court managing-unit map of the accounting database ("SELECT D.EMPRESA,
// D.CODAUDESP FROM TABEMPRESA D"). It is read on the first look-up and then kept for the life
// of the object, so a code changed in the entity mapping screen during a run is seen only by a
// new object. The data module owns one, built over its main connection.
class UnidadesGestoras {
 public:
  explicit UnidadesGestoras(fb::Connection& conexao);

  // CODAUDESP of the entity as text: std::nullopt when the entity is not in TABEMPRESA, an empty
  // text when it has no court code.
  std::optional<QString> codigoTce(int empresa);
  bool aberto() const { return m_aberto; }

 private:
  void abre();

  fb::Connection& m_conexao;
  bool m_aberto = false;
  QHash<int, QString> m_codigos;
};

// Six-digit court managing-unit code of an entity: FormataCodigo(CODAUDESP, 6) when the entity
// is in the map ("000000" when it has no court code); otherwise, and for entity 0 (files that
// have no entity of their own), FormataCodigo of the managing unit typed in the export window.
QString CodigoUnidadeGestora(int entidade, UnidadesGestoras& gestoras,
                             const QString& unidadeDigitada);

// ---- Files ------------------------------------------------------------------------------

// Number of lines of a text file: line feeds, plus one for a last line without one; an empty
// file has 0. Throws ErroEntradaSaida when the file is missing or cannot be read.
int ContaLinhas(const QString& arquivo);

// ---- Commitment numbers -----------------------------------------------------------------

// A commitment number in the database's numbering format `formato` ("D" or "M", the export
// window's TipoNEMPG) in the court's seven-character form, before FormataCodigo(..., 7):
//   "D", 7 characters  : "0" + characters 1-3 + characters 5-7   ("123/456" → "0123456")
//   "D", other lengths : characters 1-4 + characters 6-8
//   "M", 6 characters  : "0" + number
//   otherwise          : the number unchanged.
QString FormataUnidade(const QString& numero, const QString& formato);

// ---- Searches ---------------------------------------------------------------------------

// SQL condition for a word search on `campo` (a column name chosen by the program). The search
// text is split at ";": the first word must begin the upper-cased column, every further word
// must occur in it. "ab;cd" on NOME gives
//   " (Upper(NOME) like 'AB%') AND  (Upper(NOME) like '%CD%')".
// Words before a ";" are trimmed; the last one is taken as typed. An apostrophe typed in the
// search is doubled inside the literal, so it is searched for and never ends the literal.
QString FiltroLike(const QString& campo, const QString& pesquisa);
// The same condition with a "?" marker in place of each literal; the patterns are appended to
// `parametros` in order, to be bound to the query that receives the condition.
QString FiltroLike(const QString& campo, const QString& pesquisa, QVariantList* parametros);
