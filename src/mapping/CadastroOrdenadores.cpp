/*
 * Lists, looks up and writes the expense-officer and payroll-grouping registers through fb::Query
 * and ClientDataSet. Each list loads its query into the dataset and stands on the first row. The
 * entity lookup parses the text and binds the number. The copy appends one row per entity and
 * writes them all with a single applyAndCommit against Tdm's officer target. The deletion opens
 * its own transaction only when none is open.
 */
#include "mapping/CadastroOrdenadores.h"

#include "base/Tdm.h"

namespace {

// LEFT JOIN keeps officers whose UNIDADE names no entity; their DESCRICAO comes back null.
const QString kListaOrdenadores = QStringLiteral(
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, O.DTPRESTACAO_FIM "
    "FROM ZARID_ORDENADOR O LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE");

// Ends in a space so a WHERE or ORDER BY clause can be appended directly.
const QString kEntidades = QStringLiteral(
    "SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME FROM TABEMPRESA ");

}  // namespace

void AbreListaOrdenadores(fb::Connection& conexao, ClientDataSet& cdsLista) {
  fb::Query q(conexao, kListaOrdenadores);
  cdsLista.load(q);
  cdsLista.first();
}

void AbreListaTiposFolha(fb::Connection& conexao, ClientDataSet& cdsLista) {
  fb::Query q(conexao, QStringLiteral("select * from ZARID_TIPOFOLHA"));
  cdsLista.load(q);
  cdsLista.first();
}

std::optional<EntidadeOrdenador> EntidadePorNumero(fb::Connection& conexao, const QString& texto) {
  bool numero = false;
  // Empty or non-digit text such as "12a" fails the parse and no query runs; " 7 " trims to "7"
  // and looks up entity 7.
  const qlonglong empresa = texto.trimmed().toLongLong(&numero);
  if (!numero) return std::nullopt;
  fb::Query q(conexao, kEntidades + QStringLiteral("WHERE TABEMPRESA.EMPRESA = ?"));
  q.bind(0, empresa);
  q.open();
  if (!q.next()) return std::nullopt;
  EntidadeOrdenador e{q.value(0).toString(), q.value(1).toString()};
  q.close();
  return e;
}

ApplyResult CopiaOrdenadorParaEntidades(fb::Connection& conexao, const QString& cpf,
                                        const QString& nome, const QDate& inicio) {
  ClientDataSet copia(QStringLiteral("cdsORDENADOR"));
  AbreOrdenador(conexao, copia, QString(), QString());
  fb::Query entidades(conexao, kEntidades + QStringLiteral("ORDER BY 1"));
  entidades.open();
  // One row per entity in number order; DTPRESTACAO_FIM is never set. With no entity nothing is
  // appended.
  while (entidades.next()) {
    copia.append();
    copia.setValue(QStringLiteral("CODIGO"), cpf);
    copia.setValue(QStringLiteral("UNIDADE"), entidades.value(0).toString());
    copia.setValue(QStringLiteral("NOME"), nome);
    // An invalid date becomes a null QVariant, so the column is written as null.
    copia.setValue(QStringLiteral("DTPRESTACAO"), inicio.isValid() ? QVariant(inicio) : QVariant());
    copia.post();
  }
  return copia.applyAndCommit(conexao, Tdm::AlvoOrdenador());
}

void ExcluiTodosOrdenadores(fb::Connection& conexao) {
  // The commit happens only when this call opened the transaction, leaving a caller's one for the
  // caller to end; on an exception any open transaction is rolled back.
  const bool minha = !conexao.inTransaction();
  if (minha) conexao.startTransaction();
  try {
    conexao.execute(QStringLiteral("DELETE FROM ZARID_ORDENADOR"));
    if (minha) conexao.commit();
  } catch (...) {
    if (conexao.inTransaction()) conexao.rollback();
    throw;
  }
}
