#pragma once
// The economic-category mapping: every local category (TABCATEC) that the year's commitments use,
// as their current or previous category, related to a sub-element of the court's sub-element
// table ("ZARID_SUBELEMDESP_2013.XML", fields ELEMENTO, SUB, DESCRICAO) and kept in
// TABCATEC.COD_TCE.
//
// COD_TCE holds the category down to the element (the first 10 characters of CATEC, dots
// included) followed by the court sub-element in two digits, in the form "0.0.00.00.00": the
// commitment and liquidation files read its characters 1 to 9 and 11 to 12. The court table lists
// SUB in three digits ("001"); its last two are the sub-element, and a code is looked up in the
// table by the element and those two digits.

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The value of an empty COD_TCE as its edit mask returns it.
inline const QString kCodigoTceVazio = QStringLiteral(" . .  .  .");
// The message of a code that is not in the court table (the system's own text).
inline const QString kCategoriaNaoEncontrada =
    QStringLiteral("Categorias Econômicas não encontrada na tabela do TCE-PR!");

// An empty code: null, blank, the mask's empty value, or anything without a digit.
bool CodigoTceVazio(const QString& COD_TCE);
// The court sub-element of a code: its characters 11 and 12.
QString SubDoCodigoTce(const QString& COD_TCE);
// The code of a category with a court sub-element: the first 10 characters of CATEC followed by
// the last two digits of SUB.
QString CodigoTce(const QString& CATEC, const QString& SUB);

struct SubelementoTce {
  QString ELEMENTO;  // as the table has it
  QString SUB;       // as the table has it ("001")
  QString DESCRICAO;
};

// The court sub-element table as the mapping screen reads it, once per load.
class TabelaSubelementosTce {
 public:
  TabelaSubelementosTce() = default;  // no file
  explicit TabelaSubelementosTce(QVector<SubelementoTce> linhas);
  // Reads the table's file from the reference-table folder; a missing file gives a table that
  // does not exist. A broken file raises DataPacketError.
  static TabelaSubelementosTce Carrega(const QString& pastaTabelas);

  bool existe() const { return m_existe; }
  bool vazia() const { return m_linhas.isEmpty(); }
  const QVector<SubelementoTce>& linhas() const { return m_linhas; }

  // The court description of a row's code; nullopt when the code is empty, the table does not
  // exist, or (element, sub-element of the code) is not in it.
  std::optional<QString> Descricao(const QString& ELEMENTO, const QString& COD_TCE) const;
  // Whether the grid marks the code: an empty code, or (the file existing) one not in the table.
  bool Invalido(const QString& ELEMENTO, const QString& COD_TCE) const;

  // The automatic classification of one row: the court sub-element of the element whose
  // two-digit sub-element begins with DESDOBRO when there is exactly one; else the element's only
  // sub-element when it has exactly one; else none.
  std::optional<SubelementoTce> Classifica(const QString& ELEMENTO, const QString& DESDOBRO) const;

 private:
  static QString chave(const QString& ELEMENTO, const QString& sub2);
  bool m_existe = false;
  QVector<SubelementoTce> m_linhas;
  QHash<QString, int> m_indice;  // element + two-digit sub-element → row
};

// What the code-change rule decides for a row's new code.
enum class ResultadoCodigoTce {
  SemTabela,      // the table is missing or empty: nothing to check
  Vazio,          // empty code: the description is cleared
  Encontrado,     // the description is the court's
  NaoEncontrado,  // the "TCE-PR" message; the code is kept
};
ResultadoCodigoTce VerificaCodigoTce(const TabelaSubelementosTce& tabela, const QString& ELEMENTO,
                                     const QString& COD_TCE);

// Opens cdsCATEC with the categories that some commitment uses as its current or previous
// category (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE and the computed court description
// NDESDO_TCE), ordered by CATEC and ELEMENTO, on the first row. Inserting rows is refused.
void AbreCategorias(fb::Connection& conexao, ClientDataSet& cdsCATEC,
                    const TabelaSubelementosTce& tabela);
// Recomputes the descriptions after the court table was loaded again.
void DefineTabelaCategorias(ClientDataSet& cdsCATEC, const TabelaSubelementosTce& tabela);

// Sets COD_TCE of the current row (editing it unless it is being edited) and posts it.
void AtribuiCodigoTce(ClientDataSet& cdsCATEC, const QString& COD_TCE);

// "Classificação Automática": every row that the table classifies gets that code; the others keep
// theirs. Only the dataset changes. Returns how many rows got a code; ends on the first row.
int ClassificaCategorias(ClientDataSet& cdsCATEC, const TabelaSubelementosTce& tabela);

// "Limpara Categoria TCE": the current row's code becomes empty (edited, not posted).
void LimpaCodigoTce(ClientDataSet& cdsCATEC);

// "&Salvar": in one transaction (started unless one is open) writes the code of every row, bound
// and keyed on ELEMENTO and DESDOBRO, NULL for an empty code. Committed when every row was
// written, and the changes then leave the dataset's change log; on any error the transaction is
// rolled back, the dataset keeps its edits and the error goes on to the caller. An empty dataset
// writes nothing. Returns how many rows were written.
int GravaCategorias(fb::Connection& conexao, ClientDataSet& cdsCATEC);

// The pick list's search over the loaded court table, always within the list's element: a code
// typed selects the sub-elements that begin with it; else a description typed selects the rows
// whose description contains it, without regard to case; else every sub-element of the element.
// What is typed is compared as it is: an apostrophe or a percent sign is a character like any.
ClientDataSet::Filter FiltroListaCategorias(const QString& ELEMENTO, const QString& codigo,
                                            const QString& descricao);
// Loads the court table into the pick list's dataset (ELEMENTO, SUB, DESCRICAO); false when the
// file is missing (the dataset is then left closed).
bool CarregaListaCategorias(const QString& pastaTabelas, ClientDataSet& cdsDados);
