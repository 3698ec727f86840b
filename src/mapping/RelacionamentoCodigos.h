#pragma once
// The two twin mappings of a local code to a code of a court table, and the account-link tree:
//  - sources of funds: every account link (VINCODIGO) gets its court source code
//    (VINCODIGO_TCE), from "ZARID_FONTE_RECURSO_2017.XML";
//  - programmes of the multi-year plan (TABPROGRAMA) get their court millennium goal
//    (OBJ_MILENIO), from "ZARID_OBJMILENIO_2014.XML".
// The court tables have the fields CODIGO and DESCRICAO; a local code is looked up there by its
// digits alone.

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/TabelasTCE.h"

// What one mapping screen relates.
struct DefinicaoRelacionamento {
  TabelaTCE tabela;        // the court table
  QString selecao;         // the lookup list's selector
  QString tituloLista;     // the lookup list's title panel
  QString campo;           // the mapped column (K)
  QString campoCodigo;     // what the lookup list's status line shows: code ...
  QString campoDescricao;  // ... " - " description
  UpdateTarget destino;    // where the save writes
};
const DefinicaoRelacionamento& RelacionamentoFontes();
const DefinicaoRelacionamento& RelacionamentoProgramas();

// A court code table read once: CODIGO → DESCRICAO.
class TabelaCodigosTce {
 public:
  TabelaCodigosTce() = default;  // no file
  explicit TabelaCodigosTce(const QVector<LinhaTabelaTCE>& linhas);
  // Reads the table's file; a missing file gives a table that does not exist.
  static TabelaCodigosTce Carrega(const QString& pastaTabelas, TabelaTCE tabela);

  bool existe() const { return m_existe; }
  // The court description of a local code, looked up by its digits; nullopt when the table does
  // not exist or has no such code.
  std::optional<QString> Descricao(const QString& codigo) const;
  // The grid's mark: an empty code, or (the file existing) one whose digits are not a court code.
  bool Invalido(const QString& codigo) const;
  // What the bottom panel "TCE-PB: " shows for a code: 17 blanks and the court description;
  // empty when not found or without the file.
  QString TextoPainel(const QString& codigo) const;

 private:
  bool m_existe = false;
  QHash<QString, QString> m_descricoes;
};

// Opens the screen's dataset (inserting refused), on its first row.
void AbreFontes(fb::Connection& conexao, ClientDataSet& cdsFonte);
void AbreProgramas(fb::Connection& conexao, ClientDataSet& cdsPrograma);

// "&Salvar": posts a pending edit and applies every pending change in one transaction (started
// unless one is open). Committed only when the database took every row; otherwise rolled back,
// every change left pending. An exception rolls back and goes on to the caller.
ApplyResult GravaAlteracoes(fb::Connection& conexao, ClientDataSet& cds, const UpdateTarget& destino);
inline ApplyResult GravaRelacionamento(fb::Connection& conexao, ClientDataSet& cds,
                                       const DefinicaoRelacionamento& definicao) {
  return GravaAlteracoes(conexao, cds, definicao.destino);
}
// "&Voltar": drops a pending edit and every pending change, rolls back an open transaction and
// closes the dataset.
void DescartaRelacionamento(fb::Connection& conexao, ClientDataSet& cds);

// Sets a column of the current row (editing it unless it is being edited) and posts it.
void AtribuiColuna(ClientDataSet& cds, const QString& campo, const QString& valor);
// ... the mapped column.
inline void AtribuiCodigoRelacionado(ClientDataSet& cds, const DefinicaoRelacionamento& definicao,
                                     const QString& codigo) {
  AtribuiColuna(cds, definicao.campo, codigo);
}

// The lookup list's search over a loaded court table (fields CODIGO and DESCRICAO): the court
// tables' list filter (FiltroListaTCE); typed text is compared as it is, "%", "_" and "'" being
// characters like any other. An empty filter shows every row.
ClientDataSet::Filter FiltroListaCodigos(const QString& selecao, const QString& codigo,
                                         const QString& pesquisa);

// ---- The account-link tree ----

struct NoVinculo {
  QString texto;  // VINGRUPO + " " + VINCODIGO + "   " + VINCODIGONOME
  QString VINGRUPO, VINCODIGO;
};
struct GrupoDaArvore {
  QString texto;  // VINGRUPO + "   " + VINGRUPONOME
  QVector<NoVinculo> vinculos;
};
// Opens cdsLocVinculo with the links (every column of VINCODIGO and VINGRUPONOME), ordered by
// group and code: with `soUsados`, the links that some revenue line, expense line or bank
// account uses (and whose group exists); otherwise every link, also of groups without a VINGRUPO
// row (empty group name).
void AbreVinculos(fb::Connection& conexao, ClientDataSet& cdsLocVinculo, bool soUsados);
// The tree: a new group node whenever the group text differs from the previous row's. Each link
// node carries its own group and code, so that a pick never depends on how wide the codes are.
QVector<GrupoDaArvore> MontaArvoreVinculos(const ClientDataSet& cdsLocVinculo);
