/*
 * Serves the budget-unit mapping screen: the lines of its two combo boxes, the first day of the
 * exercise, the codes of the units in use, the dataset of those units, and its save and cancel.
 * InicioExercicio gives the date that UnidadesUsadas binds, and the codes it returns go to
 * AbreUnidades. GravaUnidades and CancelaUnidades then act on that dataset and on the connection's
 * transaction.
 */
#include "mapping/MapeamentoUnidades.h"

#include <stdexcept>

namespace {

// The three sets of units in use; UNION drops the repetitions.
const QString kUnidadesUsadas = QStringLiteral(
    "SELECT TABUNIDADE.CODLO FROM TABUNIDADE "
    "INNER JOIN DESDIS ON DESDIS.CODLO = TABUNIDADE.CODLO "
    "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE DESDIS.EXTRA = 'N' AND COALESCE(TABUNIDADE.CODLO, '') <> '' "
    "UNION "
    "SELECT DESPES.CODLO_ANT FROM DESPES "
    "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESPES.CODLO_ANT "
    "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE TABEMPRESA.EMPRESA IS NOT NULL AND COALESCE(DESPES.CODLO_ANT, '') <> '' "
    "UNION "
    "SELECT DESPES.CODLO_ANT FROM CALCULA_APAGAR(:DATA) APAGAR "
    "INNER JOIN DESPES ON DESPES.PKEMP = APAGAR.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE DESDIS.BALCO LIKE '3211%' AND APAGAR.VADEM > 0 "
    "AND COALESCE(DESPES.CODLO_ANT, '') <> ''");

}  // namespace

const QStringList& TiposUnidade() {
  static const QStringList tipos{
      QStringLiteral("1 Câmara Municipal"),
      QStringLiteral("2 Prefeitura Municipal/Secretarias"),
      QStringLiteral("3 Autarquia"),
      QStringLiteral("4 Fundação"),
      QStringLiteral("5 Sociedade de Economia Mista"),
      QStringLiteral("6 Fundos"),
      QStringLiteral("7 Empresas Públicas"),
      QStringLiteral("8 Autarquia Previdenciária"),
      QStringLiteral("9 Fundo Previdenciário"),
  };
  return tipos;
}

const QStringList& InstrumentosNormativos() {
  static const QStringList atos{QStringLiteral("1 Lei"), QStringLiteral("2 Decreto"),
                                QStringLiteral("3 Portaria"), QStringLiteral("4 Outros")};
  return atos;
}

QDate InicioExercicio(const QString& MEXER) {
  // Trimmed, so " 2024 " works; an empty year gives "01/01/", which is no date and is thrown with
  // that text in the message.
  const QString texto = QStringLiteral("01/01/") + MEXER.trimmed();
  const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid())
    throw std::invalid_argument(("'" + texto + "' is not a valid date").toStdString());
  return data;
}

QStringList UnidadesUsadas(fb::Connection& conexao, const QDate& DATA) {
  fb::Query q(conexao, kUnidadesUsadas);
  // The date is bound by name to :DATA inside CALCULA_APAGAR.
  q.bind(QStringLiteral("DATA"), DATA);
  q.open();
  QStringList codigos;
  while (q.next()) codigos << q.value(0).toString();
  return codigos;
}

void AbreUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade, const QStringList& codigos) {
  // Closed before the empty check, so an empty list leaves no rows of an earlier load listed.
  cdsUnidade.close();
  if (codigos.isEmpty()) return;
  FieldDef poder = FieldDef::text(QStringLiteral("PODER"), 2);
  FieldDef orgao = FieldDef::text(QStringLiteral("ORGAO"), 3);
  FieldDef unidade = FieldDef::text(QStringLiteral("UNIDADE"), 2);
  // The three key fields are required, because DestinoUnidades finds rows by them.
  poder.required = orgao.required = unidade.required = true;
  cdsUnidade.setFields({poder, orgao, unidade, FieldDef::text(QStringLiteral("CODLO"), 8),
                        FieldDef::text(QStringLiteral("NOME"), 60),
                        FieldDef::of(QStringLiteral("CODAUDESP"), FieldType::Integer),
                        FieldDef::text(QStringLiteral("CODTCE"), 20),
                        FieldDef::text(QStringLiteral("SAGRES_NOME"), 60),
                        FieldDef::text(QStringLiteral("SAGRES_CPF"), 11),
                        FieldDef::text(QStringLiteral("SAGRES_ATO"), 10)});
  cdsUnidade.setCanInsert(false);
  // The codes are suite data: each one is bound, never written into the statement.
  QStringList marcadores;
  QVariantList parametros;
  // One "?" per code: three codes give "IN (?,?,?)" with the three values bound in that order.
  for (const QString& codigo : codigos) {
    marcadores << QStringLiteral("?");
    parametros << codigo;
  }
  fb::Query q(conexao, QStringLiteral("SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (") +
                           marcadores.join(u',') + QStringLiteral(")"));
  q.bindAll(parametros);
  cdsUnidade.load(q);
  cdsUnidade.first();
}

const UpdateTarget& DestinoUnidades() {
  // WhereKeyOnly finds the row by the three keys alone; CODLO and NOME are never written.
  static const UpdateTarget destino{
      QStringLiteral("TABUNIDADE"),
      {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")},
      {QStringLiteral("CODAUDESP"), QStringLiteral("CODTCE"), QStringLiteral("SAGRES_NOME"),
       QStringLiteral("SAGRES_CPF"), QStringLiteral("SAGRES_ATO")},
      UpdateMode::WhereKeyOnly};
  return destino;
}

ApplyResult GravaUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade) {
  try {
    return cdsUnidade.applyAndCommit(conexao, DestinoUnidades());
  } catch (...) {
    // Rolls back only a transaction that is still open, then throws the same exception on.
    if (conexao.inTransaction()) conexao.rollback();
    throw;
  }
}

void CancelaUnidades(fb::Connection& conexao, ClientDataSet& cdsUnidade) {
  // An inactive dataset, such as one left closed by AbreUnidades, skips both cancels, but an open
  // transaction is still rolled back.
  if (cdsUnidade.isActive()) {
    // Drops the current row's pending edit first, then the cached changes.
    cdsUnidade.cancel();
    cdsUnidade.cancelUpdates();
  }
  if (conexao.inTransaction()) conexao.rollback();
}
