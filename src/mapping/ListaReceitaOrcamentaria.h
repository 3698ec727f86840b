#pragma once
// The lookup list of the court's budget revenue chart ("ZARID_RECEITAORC_2016.XML", fields
// CODIGO, DESCRICAO, SUPERIOR and ESCRITURADA): what it loads, how its two boxes search the
// loaded chart and which rows may not be chosen.
//
// The chart is a tree: rows with ESCRITURADA "N" are synthetic accounts (groups that only add up
// the rows below them); a revenue line is related only to an account that is kept in the books.

#include <QString>

#include "platform/ClientDataSet.h"

// Loads the chart from the reference-table folder into `cds` (every row, on the first one).
// Returns false when the file does not exist; `cds` is then closed, so that nothing of an earlier
// load stays listed. A broken file, or one without CODIGO, DESCRICAO or ESCRITURADA, closes `cds`
// and raises the error (DataPacketError, or the dataset's "Field 'X' not found").
bool CarregaReceitaOrcamentaria(const QString& pastaTabelas, ClientDataSet& cds);

// The search of the code box and the description box, decided in this order:
//   1. code box not empty, description box empty after trimming: the codes that begin with the
//      code box; when the code box is exactly "9" (the deduction codes) the descriptions must
//      also contain the description box as typed;
//   2. description box not empty after trimming: the descriptions that contain it, and, when the
//      code box is not empty, the codes that begin with it;
//   3. both empty: every row.
// Descriptions are compared without regard to case, accented letters included (MaiusculasAnsi).
// What is typed is compared as it is: an apostrophe, "%" and "_" are characters like any other.
class PesquisaReceitaOrcamentaria {
 public:
  PesquisaReceitaOrcamentaria(const QString& codigo, const QString& descricao);

  // False when the list shows every row.
  bool ativa() const { return m_ativa; }
  bool aceita(const QString& codigo, const QString& descricao) const;
  // The dataset filter (fields CODIGO and DESCRICAO); empty when the search is not active.
  ClientDataSet::Filter filtro() const;

 private:
  bool m_ativa = false;
  QString m_inicioCodigo;      // the codes must begin with it (empty: any)
  bool m_comDescricao = false;
  QString m_trechoDescricao;   // upper-cased; the upper-cased descriptions must contain it
};

// Where the caret goes after a search: the description box when the code box is "9" (the list of
// deduction codes, searched by description), otherwise the code box.
bool FocoNaDescricao(const QString& codigo);

// A synthetic account: ESCRITURADA exactly "N".
bool ContaSintetica(const ClientDataSet::Record& linha);
// Whether the list may not close on the current row: an open chart standing on a synthetic
// account. An inactive or empty list may always close.
bool EscolhaSintetica(const ClientDataSet& cds);
