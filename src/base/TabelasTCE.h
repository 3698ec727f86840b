#pragma once
// The audit court's code tables: small data-packet files ("ZARID_*.XML") in the suite's
// reference-table folder (configuration key "TD"), read wherever a screen or an export layout
// offers, checks or translates a court code.
//
// The reference-table folder is passed in by the caller, as the configuration resolves it (it
// ends with a separator); a table's file is that folder followed directly by its file name.
//
// Four tables have rows of their own ("01" sources of funds, "09" extra-budgetary revenue,
// "10" extra-budgetary expense, "37" millennium goals): when the lookup list asks for one of them
// and its file is missing, the file is created with those rows. The other three come only from
// the court's distributed files and are never written here. A table file that exists is never
// overwritten.
//
// Nothing here shows a window: messages go through the message-box interface the caller passes.

#include <QString>
#include <QVector>
#include <optional>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

enum class TabelaTCE {
  FonteRecurso,         // "ZARID_FONTE_RECURSO_2017.XML", selector "01"
  ReceitaExtra,         // "ZARID_RECEITAEXT_2014.XML", selector "09"
  DespesaExtra,         // "ZARID_DESPESAEXT_2014.XML", selector "10"
  ObjetivoMilenio,      // "ZARID_OBJMILENIO_2014.XML", selector "37"
  ReceitaOrcamentaria,  // "ZARID_RECEITAORC_2016.XML", selector "11"
  ElementoDespesa,      // "ZARID_ELEMDESP_2013.XML"
  SubelementoDespesa,   // "ZARID_SUBELEMDESP_2013.XML"
};

// File name of a table.
QString ArquivoTabelaTCE(TabelaTCE tabela);
// Path of a table's file in the reference-table folder, found there without regard to case as
// every file the module opens in a folder (ArquivoNaPasta); the folder followed directly by the
// file name when no such file exists yet.
QString CaminhoTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela);
// The table a lookup-list selector ("01", "09", "10", "37", "11") asks for; nullopt for another.
std::optional<TabelaTCE> TabelaDaSelecao(const QString& selecao);
// True for the four tables whose missing file is created with their own rows.
bool TemLinhasProprias(TabelaTCE tabela);

// One row of a court table as the system writes it: CODIGO and DESCRICAO.
struct LinhaTabelaTCE {
  QString codigo;
  QString descricao;
};
// The rows a table is created with, in their order; empty for the three distributed-only tables.
QVector<LinhaTabelaTCE> LinhasProprias(TabelaTCE tabela);

// Tells the user that the budget revenue table (or, in the category screens, the sub-element
// table) is missing: caption "ATENÇÃO", information icon. The dataset then stays empty and the
// screen stays open.
void AvisaArquivoNaoEncontrado(IMensagens& mensagens);
// The help button of the lookup lists: how to get the current court tables.
void AvisaAtualizeArquivo(IMensagens& mensagens);

// ---- Loading and creating ----

// Loads a table's file into `cds`, opens it and moves to the first row; callers that search by
// code then locate on CODIGO (or ELEMENTO/SUB), callers that list set a filter. Returns false
// when the file does not exist, leaving `cds` as it was. A broken file raises DataPacketError.
bool CarregaTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela, ClientDataSet& cds);

// Writes the file of one of the four tables with rows of their own, through `cds`: its fields
// become CODIGO and DESCRICAO (fixed-length text of 256 characters, not required), the rows are
// appended in their order and the dataset is saved to the table's path. Does nothing and returns
// false when the file already exists or the table has no rows of its own.
bool CriaTabelaTCE(const QString& pastaTabelas, TabelaTCE tabela, ClientDataSet& cds);

enum class SituacaoTabelaTCE {
  Carregada,     // the file existed and is loaded
  Criada,        // the file was missing, was created with the table's rows and is loaded
  NaoEncontrada  // the file is missing and has no rows of its own: message shown, nothing loaded
};

// What the lookup list does with its selector ("01", "09", "10", "37" or "11"): load the table,
// first creating a missing file of the four tables with rows of their own; a missing budget
// revenue table shows AvisaArquivoNaoEncontrado and leaves `cds` as it was.
// Throws std::invalid_argument for another selector.
SituacaoTabelaTCE AbreTabelaDaLista(const QString& pastaTabelas, const QString& selecao,
                                    ClientDataSet& cds, IMensagens& mensagens);

// The filter the lookup list sets on a loaded court table, from its selector, the code box and
// the search box, decided in this order:
//   1. code box exactly "9", search box empty after trimming, selector other than "37":
//      the codes that begin with "9" (the deduction-revenue codes);
//   2. search box and code box filled: codes beginning with the code box and descriptions
//      containing the search text, without regard to case;
//   3. search box filled, code box empty: descriptions containing the search text;
//   4. search box empty: no filter.
// What is typed is compared as it is: "%", "_" and "'" are characters like any other.
class FiltroListaTCE {
 public:
  static FiltroListaTCE daLista(const QString& selecao, const QString& codigo,
                                const QString& pesquisa);

  // False when the list shows every row.
  bool ativo() const { return m_ativo; }
  bool aceita(const QString& codigo, const QString& descricao) const;
  // The dataset filter over fields CODIGO and DESCRICAO; empty when the list shows every row.
  ClientDataSet::Filter filtro() const;

 private:
  bool m_ativo = false;
  QString m_inicioCodigo;     // CODIGO begins with it; empty: any
  QString m_trechoDescricao;  // the upper-cased DESCRICAO contains it; empty: any
};

// Sets the lookup list's filter on a loaded table (fields CODIGO and DESCRICAO) and goes to the
// first row it shows; an inactive filter shows every row.
void FiltraTabelaDaLista(ClientDataSet& cds, const FiltroListaTCE& filtro);

// The dataset filters' LIKE: "%" any run of characters, "_" any one character, the rest equal.
bool ComparaLike(const QString& texto, const QString& padrao);
