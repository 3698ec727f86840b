#pragma once
// The two ways other screens pick an accounting entity: the entity search (by number, by the
// beginning of the name or by words the name contains) and the entity picker (every entity in
// name order).

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The options of the entity search: "&1- Código", "&2- Começa com", "&3- Contém".
enum class OpcaoPesquisa { Codigo, ComecaCom, Contem };

// A search statement with the values to bind to it.
struct ConsultaEntidades {
  QString sql;
  QVariantList parametros;
};

// Shown when "Código" is chosen and the search box holds something that is not a number.
extern const QString kCodigoNaoNumerico;

// The statement of a search for the text typed in the search box. An empty box (after trimming)
// lists every entity. "Código" looks for the entity of that number; "Começa com" for the names
// that begin with the first ";"-separated word and contain the others; "Contém" for the names
// that contain every word. What the person typed is always bound, never part of the statement.
// Empty when "Código" is chosen and the text is not a whole number.
std::optional<ConsultaEntidades> ConsultaPesquisaEntidades(OpcaoPesquisa opcao,
                                                           const QString& texto);

// Runs a search into Query1 (fields CODLO, the entity number, and NOME) at its first row.
void PesquisaEntidades(fb::Connection& conexao, ClientDataSet& Query1,
                       const ConsultaEntidades& consulta);

// The entity picker's list: EMPRESA, NOME, CODAUDESP and TIPO of every entity, by name.
void AbreEmpresas(fb::Connection& conexao, ClientDataSet& cdsLocEmpresa);

// An entity chosen in the picker, as its opener reads it.
struct EmpresaEscolhida {
  int EMPRESA = 0;
  QString NOME;
  std::optional<int> CODAUDESP;  // empty when the entity has no court code yet
  std::optional<int> TIPO;
};
// The current row of cdsLocEmpresa; empty when it has none.
std::optional<EmpresaEscolhida> EmpresaAtual(const ClientDataSet& cdsLocEmpresa);
