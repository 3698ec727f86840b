#pragma once
// The registers that exist only for the court's files: the expense officers of each entity with
// the period in which they sign (ZARID_ORDENADOR) and the payroll grouping codes
// (ZARID_TIPOFOLHA), as their two screens list, look up and write them.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"

// The officers' list: CODIGO, NOME, UNIDADE, the entity's name as DESCRICAO, DTPRESTACAO and
// DTPRESTACAO_FIM, at its first row.
void AbreListaOrdenadores(fb::Connection& conexao, ClientDataSet& cdsLista);
// The payroll groupings' list (CODIGO, DESCRICAO, DATACAD), at its first row.
void AbreListaTiposFolha(fb::Connection& conexao, ClientDataSet& cdsLista);

// An accounting entity as the officer's entity field shows it: its number and name.
struct EntidadeOrdenador {
  QString CODLO;  // TABEMPRESA.EMPRESA as text
  QString NOME;
};

// The entity whose number is `texto` (trimmed). The number is bound, never written into the
// statement; a text that is not a whole number names no entity.
std::optional<EntidadeOrdenador> EntidadePorNumero(fb::Connection& conexao, const QString& texto);

// Registers the officer `cpf` / `nome`, signing from `inicio` (null: no date) and without an end
// date, for every accounting entity, in one transaction: every entity or none. Returns what the
// database did; when it refused a row nothing was kept. An exception rolls back and goes on.
ApplyResult CopiaOrdenadorParaEntidades(fb::Connection& conexao, const QString& cpf,
                                        const QString& nome, const QDate& inicio);

// "DELETE FROM ZARID_ORDENADOR" in a transaction of its own: every officer or none.
void ExcluiTodosOrdenadores(fb::Connection& conexao);
