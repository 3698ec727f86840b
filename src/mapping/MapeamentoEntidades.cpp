/*
 * Opens and saves the entity mapping on TABEMPRESA and wraps the save in the lift and return of
 * the lock dates. GravaEntidade reads the dates with LeDatasTrava, clears them with
 * LiberaDatasTrava and applies the dataset's changes to DestinoEntidades. It then writes the read
 * dates back with RestauraDatasTrava, both after a normal apply and after an exception.
 */
#include "mapping/MapeamentoEntidades.h"

#include <exception>

namespace {

// The entity number inside the statements of the lock-date lift: an integer read from the
// database, never a person's text.
QString entidade(int empresa) { return QString::number(empresa); }

// Day, month and four-digit year separated by dots, put inside a quoted literal by the callers.
QString dataSql(const QDate& data) { return data.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

void AbreEntidades(fb::Connection& conexao, ClientDataSet& cdsEntidade) {
  // EMPRESA is required; NOME holds up to 80 characters.
  FieldDef empresa = FieldDef::of(QStringLiteral("EMPRESA"), FieldType::Integer);
  empresa.required = true;
  cdsEntidade.setFields({empresa, FieldDef::text(QStringLiteral("NOME"), 80),
                         FieldDef::of(QStringLiteral("CODAUDESP"), FieldType::Integer)});
  cdsEntidade.setCanInsert(false);
  fb::Query q(conexao, QStringLiteral("select * from TABEMPRESA"));
  cdsEntidade.load(q);
  cdsEntidade.first();
}

const UpdateTarget& DestinoEntidades() {
  // With WhereAll a row whose values changed since the read does not match, and only NOME and
  // CODAUDESP are written.
  static const UpdateTarget destino{QStringLiteral("TABEMPRESA"),
                                    {QStringLiteral("EMPRESA")},
                                    {QStringLiteral("NOME"), QStringLiteral("CODAUDESP")},
                                    UpdateMode::WhereAll};
  return destino;
}

DatasTrava LeDatasTrava(fb::Connection& conexao, int empresa) {
  fb::Query q(conexao, QStringLiteral("select trava, travadiario from tabempresa where empresa = '") +
                           entidade(empresa) + QStringLiteral("' "));
  q.open();
  DatasTrava d;
  // With no row both dates stay invalid, so the later restore writes nothing.
  if (q.next()) {
    d.TRAVA = q.value(0).toDate();
    d.TRAVADIARIO = q.value(1).toDate();
    q.close();
  }
  return d;
}

void LiberaDatasTrava(fb::Connection& conexao, int empresa) {
  // Runs straight on the connection; both columns become null.
  conexao.execute(
      QStringLiteral("update tabempresa set travadiario = Null, trava = Null where empresa = '") +
      entidade(empresa) + QStringLiteral("' "));
}

void RestauraDatasTrava(fb::Connection& conexao, int empresa, const DatasTrava& datas) {
  // An invalid date skips its update, so a date that was empty stays null after the lift.
  if (datas.TRAVADIARIO.isValid())
    conexao.execute(QStringLiteral("update tabempresa set travadiario = '") +
                    dataSql(datas.TRAVADIARIO) + QStringLiteral("' where empresa = '") +
                    entidade(empresa) + QStringLiteral("' "));
  if (datas.TRAVA.isValid())
    conexao.execute(QStringLiteral("update tabempresa set trava = '") + dataSql(datas.TRAVA) +
                    QStringLiteral("'  where empresa = '") + entidade(empresa) +
                    QStringLiteral("' "));
}

ApplyResult GravaEntidade(fb::Connection& conexao, ClientDataSet& cdsEntidade, int empresa) {
  // Read before the try so the catch can still restore them.
  const DatasTrava datas = LeDatasTrava(conexao, empresa);
  ApplyResult resultado;
  try {
    LiberaDatasTrava(conexao, empresa);
    resultado = cdsEntidade.applyAndCommit(conexao, DestinoEntidades());
  } catch (...) {
    // The transaction ends before the dates go back, so that ending it cannot undo them.
    const std::exception_ptr falha = std::current_exception();
    try {
      if (conexao.inTransaction()) conexao.rollback();
    } catch (const fb::Error&) {
      // The first failure is the one to report; the engine drops the transaction anyway.
    }
    // The restore runs after the rollback, and the original exception is thrown again afterwards.
    RestauraDatasTrava(conexao, empresa, datas);
    std::rethrow_exception(falha);
  }
  // The normal path also restores when the result reports failed rows.
  RestauraDatasTrava(conexao, empresa, datas);
  return resultado;
}
