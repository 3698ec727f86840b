#pragma once
// "Relacionamento das Tabelas": the court code (COD_TCE), the export mark (EXP_TCE) and, for
// revenue, the withholding type (TIPO_RET_PB) of every revenue line, extra-budgetary expense line
// and revenue deduction, which the revenue and extra-budgetary files read. One page per kind of
// line, each with its court table:
//
//   budget revenue   RECDIS (EXTRA 'N')        "ZARID_RECEITAORC_2016.XML"
//   deductions       RECORC_DEDUCOES            "ZARID_RECEITAORC_2016.XML"
//   extra revenue    RECDIS (EXTRA 'S')        "ZARID_RECEITAEXT_2014.XML"
//   extra expense    DESDIS (EXTRA 'S')        "ZARID_DESPESAEXT_2014.XML"
//
// Edits stay in the page's dataset until a save, which writes every pending row in one
// transaction: all or none. The entity chosen to filter a page is bound, never part of a
// statement's text.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/TabelasTCE.h"

enum class PaginaTabelas { ReceitaOrcamentaria, Deducao, ReceitaExtra, DespesaExtra };

// What distinguishes the pages: the captions the main window's commands name and the window shows.
struct DefinicaoPagina {
  PaginaTabelas pagina;
  QString legenda;     // the page's caption ("RECEITA ORÇAMENTÁRIA", ...)
  QString caption;     // the window's caption
  QString nomeDados;   // the page's dataset (QRRECDIS, QRDEDUS, QRDESDIS)
  TabelaTCE tabela;    // the court table
  UpdateTarget destino;
  QString topicoAjuda;  // empty: no help topic
};
const DefinicaoPagina& DefinicaoDaPagina(PaginaTabelas pagina);
// The page a main-window command names by its caption; nullopt for another text.
std::optional<PaginaTabelas> PaginaDaLegenda(const QString& legenda);
// Whether the page keeps the export mark and (revenue) the withholding type.
bool TemMarcacao(PaginaTabelas pagina);
bool TemRetencao(PaginaTabelas pagina);

// ---- The court table of a page ----

class TabelaPlanoTce {
 public:
  struct Linha {
    QString codigo;
    QString descricao;
    QString escriturada;  // "S" analytic, "N" synthetic; empty in the extra-budgetary tables
  };

  TabelaPlanoTce() = default;  // no file
  TabelaPlanoTce(PaginaTabelas pagina, const QVector<Linha>& linhas);
  // Reads the page's court table from the court-table folder; a missing file gives a table that
  // does not exist. A broken file raises DataPacketError.
  static TabelaPlanoTce Carrega(const QString& pastaTabelas, PaginaTabelas pagina);

  bool existe() const { return m_existe; }
  // The grid's mark of a code: empty (or without a digit), no court file, or no court row that
  // fits its digits: for budget revenue and deductions an analytic row ("S") whose code begins
  // with them, for extra revenue any row whose code begins with them, for extra expense a row
  // whose code is exactly them.
  bool Invalido(const QString& codTce) const;
  // The bottom panel "TCE-PB: ": 17 blanks, the court code, two blanks and its description, for
  // the court row whose code equals the digits of the code; empty when there is none.
  QString TextoPainel(const QString& codTce) const;
  // Automatic classification of a budget revenue line: the first (lowest) analytic court code that
  // begins with the first 10 characters of the local revenue code, dots taken out; nullopt when
  // none.
  std::optional<QString> Classificacao(const QString& codre) const;

 private:
  // Whether a code of `ordenados` begins with `prefixo`.
  static bool TemPrefixo(const QStringList& ordenados, const QString& prefixo);

  PaginaTabelas m_pagina = PaginaTabelas::ReceitaOrcamentaria;
  bool m_existe = false;
  QHash<QString, Linha> m_porCodigo;  // the first row of each code
  QStringList m_codigos;              // every code, sorted
  QStringList m_analiticas;           // the analytic codes, sorted
};

// ---- Opening a page ----

// The entity filter of "Filtrar": 0 (consolidated) or an entity number.
using EntidadeFiltro = int;
// The entity list is that of the export adjustments (LinhasEntidadesContas, EntidadeDaLinha).

// A page's statement with its bound values.
struct ConsultaPagina {
  QString sql;
  QVariantList parametros;
};
// The statement a page opens with when the window is shown.
ConsultaPagina ConsultaInicial(PaginaTabelas pagina);
// The statement of "Filtrar" for an entity (0: every entity).
ConsultaPagina ConsultaFiltrada(PaginaTabelas pagina, EntidadeFiltro entidade);
// The count of the extra pages' lines without court code (nullopt for the other pages), for every
// entity (no entity given) or for one.
std::optional<ConsultaPagina> ConsultaSemCodigo(PaginaTabelas pagina,
                                                std::optional<EntidadeFiltro> entidade = std::nullopt);

// Loads the statement's rows into the page's dataset (inserting refused), on its first row. A
// dataset serves one page: the first opening defines its stored fields and, on the revenue and
// expense pages, the computed BALCOEMP = BALCO_TCE followed by EMPRESA with two digits (empty
// without BALCO_TCE), by which the rows are ordered.
void AbrePagina(fb::Connection& conexao, PaginaTabelas pagina, const ConsultaPagina& consulta,
                ClientDataSet& cds);
// The number the count statement gives.
int ContaSemCodigo(fb::Connection& conexao, const ConsultaPagina& consulta);

// ---- The rules of the budget revenue page ----

// What the budget revenue page does with its rows when it opens: a line without court code gets
// its revenue code; a court code written with dots becomes the first eight of its digits. Each
// change is posted. Returns how many codes were written with dots (the notice is shown when
// there was one).
int CorrigeCodigosReceita(ClientDataSet& cds);
// "Filtrar" on the budget revenue page: a line without court code gets its revenue code.
int CompletaCodigosReceita(ClientDataSet& cds);
// "Classificação Automática": every line whose court code is blank gets the court table's
// classification of its revenue code (posted). Returns how many lines got one. Back on the first
// row.
int ClassificaReceitas(ClientDataSet& cds, const TabelaPlanoTce& tabela);

// ---- Editing ----

// "Marcar Todos" / "Desmarcar Todos": EXP_TCE "S" / "N" on every row, each posted.
void MarcaTodos(ClientDataSet& cds, bool marcar);

// Saving and dropping a page's edits: GravaAlteracoes (with the page's destino) and
// DescartaRelacionamento, as the other mapping screens.
