/*
 * Supports the two screens that map a local code to a court code (account-link sources and
 * programme millennium goals), plus the account-link tree. Each screen is described by a static
 * DefinicaoRelacionamento. TabelaCodigosTce maps court codes to descriptions for the grid's marks
 * and for the bottom panel. The datasets are opened by AbreFontes or AbreProgramas and edited
 * through AtribuiColuna. They are then either saved with GravaAlteracoes, against the definition's
 * UpdateTarget, or dropped with DescartaRelacionamento. AbreVinculos loads the links, and
 * MontaArvoreVinculos groups them in the order they were loaded.
 */
#include "mapping/RelacionamentoCodigos.h"

#include "formato/FormataCampos.h"

namespace {

// CODIGO joins group and code with one blank; group "001" and code "002" give "001 002", seven
// characters, the width of the CODIGO field.
const QString kFontes = QStringLiteral(
    "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO,\n"
    "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE\n"
    "FROM VINCODIGO V\n"
    "ORDER BY V.VINGRUPO, V.VINCODIGO");

const QString kProgramas = QStringLiteral(
    "SELECT DISTINCT A.PROGRAMA, A.NOME, A.OBJ_MILENIO FROM TABPROGRAMA A ORDER BY A.PROGRAMA");

// A link is listed when any revenue line (RECDIS), expense line (DESDIS) or account (DESCON) uses
// it. The inner join drops links whose group has no VINGRUPO row.
const QString kVinculosUsados = QStringLiteral(
    "SELECT VINCODIGO.*, VINGRUPO.VINGRUPONOME FROM VINCODIGO\n"
    "INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO\n"
    "WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
    "RECDIS.VINCODIGO = VINCODIGO.VINCODIGO)\n"
    "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
    "DESDIS.VINCODIGO = VINCODIGO.VINCODIGO)\n"
    "OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND "
    "DESCON.VINCODIGO = VINCODIGO.VINCODIGO)\n"
    "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");

// The left join keeps links without a group row; their VINGRUPONOME comes back null.
const QString kTodosVinculos = QStringLiteral(
    "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
    "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");

}  // namespace

const DefinicaoRelacionamento& RelacionamentoFontes() {
  // A function-local static is built once, on first call, and every caller shares the same
  // instance.
  static const DefinicaoRelacionamento d{
      TabelaTCE::FonteRecurso,
      QStringLiteral("01"),
      QStringLiteral("01 - Relação de Vinculos de Aplicação"),
      QStringLiteral("VINCODIGO_TCE"),
      QStringLiteral("CODIGO"),
      QStringLiteral("DESCRICAO"),
      {QStringLiteral("VINCODIGO"),
       {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")},
       {QStringLiteral("VINCODIGO_TCE")},
       UpdateMode::WhereKeyOnly}};
  return d;
}

const DefinicaoRelacionamento& RelacionamentoProgramas() {
  static const DefinicaoRelacionamento d{
      TabelaTCE::ObjetivoMilenio,
      QStringLiteral("37"),
      QStringLiteral("37 - Tipos de Objetivo do Milênio"),
      QStringLiteral("OBJ_MILENIO"),
      QStringLiteral("PROGRAMA"),
      QStringLiteral("NOME"),
      {QStringLiteral("TABPROGRAMA"),
       {QStringLiteral("PROGRAMA")},
       {QStringLiteral("OBJ_MILENIO"), QStringLiteral("PROGRAMA"), QStringLiteral("NOME")},
       UpdateMode::WhereKeyOnly}};
  return d;
}

// ---- The court table --------------------------------------------------------------------

TabelaCodigosTce::TabelaCodigosTce(const QVector<LinhaTabelaTCE>& linhas) : m_existe(true) {
  // When the court file repeats a code, the first description read is kept.
  for (const LinhaTabelaTCE& l : linhas)
    if (!m_descricoes.contains(l.codigo)) m_descricoes.insert(l.codigo, l.descricao);
}

TabelaCodigosTce TabelaCodigosTce::Carrega(const QString& pastaTabelas, TabelaTCE tabela) {
  ClientDataSet cds;
  if (!CarregaTabelaTCE(pastaTabelas, tabela, cds)) return {};
  QVector<LinhaTabelaTCE> linhas;
  for (cds.first(); !cds.eof(); cds.next())
    linhas.append({cds.text(QStringLiteral("CODIGO")).trimmed(), cds.text(QStringLiteral("DESCRICAO"))});
  return TabelaCodigosTce(linhas);
}

std::optional<QString> TabelaCodigosTce::Descricao(const QString& codigo) const {
  if (!m_existe) return std::nullopt;
  const auto it = m_descricoes.constFind(SoNumeros(codigo));
  if (it == m_descricoes.cend()) return std::nullopt;
  return *it;
}

bool TabelaCodigosTce::Invalido(const QString& codigo) const {
  // A blank code is always marked. Without the file, only a blank code is marked.
  if (codigo.trimmed().isEmpty()) return true;
  return m_existe && !Descricao(codigo).has_value();
}

QString TabelaCodigosTce::TextoPainel(const QString& codigo) const {
  const auto d = Descricao(codigo);
  // The description follows 17 blanks; nothing is shown when the lookup fails.
  return d ? QString(17, u' ') + *d : QString();
}

// ---- The datasets -----------------------------------------------------------------------

void AbreFontes(fb::Connection& conexao, ClientDataSet& cdsFonte) {
  cdsFonte.close();
  // The widths follow the query: VINGRUPO and VINCODIGO are 3 characters each, and CODIGO holds
  // both plus the blank between them.
  cdsFonte.setFields({FieldDef::text(QStringLiteral("VINGRUPO"), 3),
                      FieldDef::text(QStringLiteral("VINCODIGO"), 3),
                      FieldDef::text(QStringLiteral("CODIGO"), 7),
                      FieldDef::text(QStringLiteral("DESCRICAO"), 40),
                      FieldDef::text(QStringLiteral("VINCODIGO_TCE"), 4)});
  cdsFonte.setCanInsert(false);
  fb::Query q(conexao, kFontes);
  cdsFonte.load(q);
  cdsFonte.first();
}

void AbreProgramas(fb::Connection& conexao, ClientDataSet& cdsPrograma) {
  cdsPrograma.close();
  FieldDef programa = FieldDef::text(QStringLiteral("PROGRAMA"), 4);
  // Only PROGRAMA is required; OBJ_MILENIO is an integer column and can be left null.
  programa.required = true;
  cdsPrograma.setFields({programa, FieldDef::text(QStringLiteral("NOME"), 120),
                         FieldDef::of(QStringLiteral("OBJ_MILENIO"), FieldType::Integer)});
  cdsPrograma.setCanInsert(false);
  fb::Query q(conexao, kProgramas);
  cdsPrograma.load(q);
  cdsPrograma.first();
}

ApplyResult GravaAlteracoes(fb::Connection& conexao, ClientDataSet& cds, const UpdateTarget& destino) {
  try {
    // Any exception rolls back a transaction still open and is then rethrown, so the caller
    // decides what to show.
    return cds.applyAndCommit(conexao, destino);
  } catch (...) {
    if (conexao.inTransaction()) conexao.rollback();
    throw;
  }
}

void DescartaRelacionamento(fb::Connection& conexao, ClientDataSet& cds) {
  // Edits are cancelled only on an open dataset. The rollback and close happen either way.
  if (cds.isActive()) {
    cds.cancel();
    cds.cancelUpdates();
  }
  if (conexao.inTransaction()) conexao.rollback();
  cds.close();
}

void AtribuiColuna(ClientDataSet& cds, const QString& campo, const QString& valor) {
  if (cds.state() != ClientDataSet::State::Edit) cds.edit();
  cds.setValue(campo, valor);
  // The value is posted at once, so it becomes a pending change that GravaAlteracoes will apply.
  cds.post();
}

ClientDataSet::Filter FiltroListaCodigos(const QString& selecao, const QString& codigo,
                                         const QString& pesquisa) {
  return FiltroListaTCE::daLista(selecao, codigo, pesquisa).filtro();
}

// ---- The account-link tree --------------------------------------------------------------

void AbreVinculos(fb::Connection& conexao, ClientDataSet& cdsLocVinculo, bool soUsados) {
  cdsLocVinculo.close();
  // The choice only selects the statement; both statements return rows ordered by group and code.
  fb::Query q(conexao, soUsados ? kVinculosUsados : kTodosVinculos);
  cdsLocVinculo.load(q);
  cdsLocVinculo.first();
}

QVector<GrupoDaArvore> MontaArvoreVinculos(const ClientDataSet& cds) {
  QVector<GrupoDaArvore> grupos;
  if (!cds.isActive()) return grupos;
  const int fGrupo = cds.fieldIndexOrThrow(QStringLiteral("VINGRUPO"));
  const int fCodigo = cds.fieldIndexOrThrow(QStringLiteral("VINCODIGO"));
  const int fNome = cds.fieldIndexOrThrow(QStringLiteral("VINCODIGONOME"));
  const int fNomeGrupo = cds.fieldIndexOrThrow(QStringLiteral("VINGRUPONOME"));
  for (int i = 0; i < cds.recordCount(); ++i) {
    const QString grupo = cds.value(i, fGrupo).toString();
    const QString codigo = cds.value(i, fCodigo).toString();
    const QString texto = grupo + QStringLiteral("   ") + cds.value(i, fNomeGrupo).toString();
    // Groups are built from consecutive rows, which relies on the query's order. For the rows
    // 001/001, 001/002 and 002/001, this gives group 001 with two links and group 002 with one. A
    // group whose rows were not adjacent would appear twice.
    if (grupos.isEmpty() || grupos.last().texto != texto) grupos.append({texto, {}});
    // Each node carries the raw group and code, so a pick does not have to split its display text.
    grupos.last().vinculos.append(
        {grupo + u' ' + codigo + QStringLiteral("   ") + cds.value(i, fNome).toString(), grupo, codigo});
  }
  return grupos;
}
