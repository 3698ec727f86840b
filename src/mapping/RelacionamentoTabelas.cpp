/*
 * Builds the SQL text and bound values for the four mapping pages, loads their rows into a
 * ClientDataSet, checks court codes against a page's court table, and applies the bulk rules that
 * rewrite COD_TCE or EXP_TCE. DefinicaoDaPagina gives each page's fixed settings. ConsultaInicial,
 * ConsultaFiltrada or ConsultaSemCodigo produce a ConsultaPagina whose text and parameter list
 * must agree in the number of '?' markers, and AbrePagina or ContaSemCodigo run it. TabelaPlanoTce
 * is built once from the court file and is only read after that. The rule functions walk an
 * already opened dataset and leave it on its first row.
 */
#include "mapping/RelacionamentoTabelas.h"

#include <algorithm>

#include "formato/FormataCampos.h"
#include "mapping/RelacionamentoCodigos.h"

namespace {

// Column names the rule functions read and write; they must match the names DefineCampos gives the
// dataset's fields.
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kCodre = QStringLiteral("CODRE");
const QString kExpTce = QStringLiteral("EXP_TCE");

// ---- Statements ----
// `condicao` is empty or the entity condition with its marker; every marker is bound to the
// entity number.

QString CondicaoEntidade(const QString& tabela, EntidadeFiltro entidade) {
  // Zero means every entity and adds nothing; any other value adds exactly one '?' marker, so each
  // use needs one value from Parametros. The blanks on both sides let it sit between fixed
  // fragments, e.g. "(RECDIS.EXTRA='N')  AND RECDIS.EMPRESA = ? AND (SUBSTRING...".
  return entidade == 0 ? QString() : QStringLiteral(" AND ") + tabela + QStringLiteral(".EMPRESA = ? ");
}

// `ordem` is spliced as text after ORDER BY, so it must be a column expression. Revenue codes
// starting with 9510 are left out here; Deducoes lists the rows whose CODRE_REF starts with those
// digits.
QString ReceitaOrcamentaria(const QString& condicao, const QString& ordem) {
  return QStringLiteral(
             "SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   "
             "RECDIS.BALCO_TCE,   CAST(NULL AS INTEGER) AS EMPRESA,   RECDIS.EXP_TCE,   "
             "RECDIS.TIPO_RET_PB FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE     "
             "(RECDIS.EXTRA='N') ") +
         condicao + QStringLiteral("AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510') order by ") +
         ordem;
}

// Shared select list of the extra revenue statements. `balco` fills the fifth column, named
// BALCO_TCE, so every UNION branch built from it lines up column by column and ORDER BY 5 sorts on
// it.
QString SelecaoReceitaExtra(const QString& balco) {
  return QStringLiteral(
             "SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   ") +
         balco +
         QStringLiteral(
             " AS BALCO_TCE,   CAST(NULL AS INTEGER) AS EMPRESA,   RECDIS.EXP_TCE,   "
             "RECDIS.TIPO_RET_PB FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE ");
}

// The inner join drops lines that have no EXTRA row of the same company. The line's own BALCO_TCE
// wins over the EXTRA row's. Lines whose BALCO starts with 3237 are excluded: ConsultaFiltrada
// adds them back with a fixed account, and ConsultaInicial does not list them.
QString ReceitaExtraComConta(const QString& condicao) {
  return SelecaoReceitaExtra(QStringLiteral("COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)")) +
         QStringLiteral(
             "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = RECDIS.EMPRESA "
             "WHERE     (RECDIS.EXTRA='S') ") +
         condicao + QStringLiteral("AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) <> '3237')");
}

// Like SelecaoReceitaExtra, but for expense lines. The unit code and name fill the third and
// fourth columns, and there is no TIPO_RET_PB column.
QString SelecaoDespesaExtra(const QString& balco) {
  return QStringLiteral("SELECT   DESDIS.COD_TCE,   DESDIS.FICHA,   DESDIS.CODLO,   TABUNIDADE.NOME,   ") +
         balco +
         QStringLiteral(
             " AS BALCO_TCE,   CAST(NULL AS INTEGER) AS EMPRESA,   DESDIS.EXP_TCE FROM DESDIS "
             "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO ");
}

// A fixed court account for the lines of one local account kind.
QString ContaFixa(const char* conta) {
  // The account is quoted as a literal and cast, so the fixed-account branches give the fifth
  // column a typed value alongside the COALESCE branches. `conta` is copied unchanged into the
  // quotes.
  return QStringLiteral("CAST('") + QLatin1String(conta) + QStringLiteral("' AS VARCHAR(18))");
}

// Lines whose BALCO starts with 3237 or 3211 are excluded here; the fixed-account branch and
// DespesaExtraRestos supply them.
QString DespesaExtraComConta(const QString& condicao) {
  return SelecaoDespesaExtra(QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)")) +
         QStringLiteral(
             "INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
             "WHERE     (DESDIS.EXTRA = 'S') ") +
         condicao +
         QStringLiteral(
             "AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) <> '3237') "
             "AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) <> '3211')");
}

// The carried-over commitments (3211), liquidated ("S") or not ("N").
QString DespesaExtraRestos(const char* conta, const char* processados, const QString& condicao) {
  // There is no join to EXTRA; the fifth column is the fixed `conta`. `processados` selects RPROC
  // 'S' or 'N'. The text ends without a blank, so callers start the next fragment with one.
  return SelecaoDespesaExtra(ContaFixa(conta)) + QStringLiteral("WHERE     (DESDIS.EXTRA = 'S') ") + condicao +
         QStringLiteral("AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = '") +
         QLatin1String(processados) + QStringLiteral("')");
}

// The opening names the revenue line R, "Filtrar" by its table's name.
QString Deducoes(const QString& alias, const QString& condicao) {
  // Without an alias, the joined table keeps the name RECDIS, which is the name CondicaoEntidade
  // writes. An alias such as "R" gives "INNER JOIN RECDIS R ON R.FICHA  = D.FICHA" and only fits
  // an empty condition.
  const QString linha = alias.isEmpty() ? QStringLiteral("RECDIS") : alias;
  // The second column swaps the first character of the deduction's CODRE for '9', e.g. "4.1.2"
  // becomes "9.1.2". Only deductions whose CODRE_REF starts with 9510 and whose RECTAB row has
  // VALIDO 'S' are listed.
  return QStringLiteral(
             "SELECT    D.COD_TCE,    CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS "
             "CODRE,    D.FICHA,    D.CODRE_REF,    T.CODRE_ORIGEM,    T.NOMRE FROM RECORC_DEDUCOES D "
             "INNER JOIN RECDIS ") +
         (alias.isEmpty() ? QString() : alias + u' ') + QStringLiteral("ON ") + linha +
         QStringLiteral(".FICHA  = D.FICHA INNER JOIN RECTAB T ON T.CODRE  = D.CODRE WHERE     (") + linha +
         QStringLiteral(".EXTRA = 'N') ") + condicao +
         QStringLiteral("AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
}

// Adds one copy of the entity per '?' marker. Entity 0 gives an empty list, matching
// CondicaoEntidade, which then adds no marker.
QVariantList Parametros(EntidadeFiltro entidade, int marcadores) {
  QVariantList p;
  if (entidade != 0)
    for (int i = 0; i < marcadores; ++i) p << entidade;
  return p;
}

// The UpdateTarget a save uses: the table, its key columns and the columns written back.
UpdateTarget Destino(const char* tabela, QStringList chave, QStringList campos) {
  return {QLatin1String(tabela), std::move(chave), std::move(campos), UpdateMode::WhereKeyOnly};
}

}  // namespace

// ---- Pages ----

const DefinicaoPagina& DefinicaoDaPagina(PaginaTabelas pagina) {
  // Indexed by the enum's numeric value, so the rows must stay in the order of PaginaTabelas. The
  // array is built on the first call and returned by reference. Budget revenue and deductions
  // share one court table.
  static const DefinicaoPagina paginas[] = {
      {PaginaTabelas::ReceitaOrcamentaria, QStringLiteral("RECEITA ORÇAMENTÁRIA"),
       QStringLiteral("Relacionamento da Receita Orçamentária"), QStringLiteral("QRRECDIS"),
       TabelaTCE::ReceitaOrcamentaria,
       Destino("RECDIS", {QStringLiteral("FICHA")}, {kCodTce, kExpTce, QStringLiteral("TIPO_RET_PB")}),
       QStringLiteral("::/IDH_Topic810.htm")},
      {PaginaTabelas::Deducao, QStringLiteral("RECEITA DE DEDUÇÃO"),
       QStringLiteral("Relacionamento das Receitas de Dedução"), QStringLiteral("QRDEDUS"),
       TabelaTCE::ReceitaOrcamentaria,
       Destino("RECORC_DEDUCOES", {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")}, {kCodTce}),
       QString()},
      {PaginaTabelas::ReceitaExtra, QStringLiteral("FICHA DE RECEITA"),
       QStringLiteral("Relacionamento da Receita Extra Orçamentária"), QStringLiteral("QRRECDIS"),
       TabelaTCE::ReceitaExtra,
       Destino("RECDIS", {QStringLiteral("FICHA")}, {kCodTce, kExpTce, QStringLiteral("TIPO_RET_PB")}),
       QStringLiteral("::/IDH_Topic820.htm")},
      {PaginaTabelas::DespesaExtra, QStringLiteral("FICHA DE DESPESA"),
       QStringLiteral("Relacionamento da Despesa Extra Orçamentária"), QStringLiteral("QRDESDIS"),
       TabelaTCE::DespesaExtra, Destino("DESDIS", {QStringLiteral("FICHA")}, {kCodTce, kExpTce}),
       QStringLiteral("::/IDH_Topic830.htm")},
  };
  return paginas[static_cast<int>(pagina)];
}

// Compares the caption exactly, page by page in enum order; the first match wins.
std::optional<PaginaTabelas> PaginaDaLegenda(const QString& legenda) {
  for (PaginaTabelas p : {PaginaTabelas::ReceitaOrcamentaria, PaginaTabelas::Deducao,
                          PaginaTabelas::ReceitaExtra, PaginaTabelas::DespesaExtra})
    if (DefinicaoDaPagina(p).legenda == legenda) return p;
  return std::nullopt;
}

bool TemMarcacao(PaginaTabelas pagina) { return pagina != PaginaTabelas::Deducao; }

bool TemRetencao(PaginaTabelas pagina) {
  return pagina == PaginaTabelas::ReceitaOrcamentaria || pagina == PaginaTabelas::ReceitaExtra;
}

// ---- The court table ----

TabelaPlanoTce::TabelaPlanoTce(PaginaTabelas pagina, const QVector<Linha>& linhas)
    : m_pagina(pagina), m_existe(true) {
  // A repeated code keeps only its first row, in the hash and in both lists, so m_codigos has no
  // repeats. A row is analytic when its ESCRITURADA starts with 'S'.
  for (const Linha& l : linhas) {
    if (m_porCodigo.contains(l.codigo)) continue;
    m_porCodigo.insert(l.codigo, l);
    m_codigos << l.codigo;
    if (l.escriturada.startsWith(u'S')) m_analiticas << l.codigo;
  }
  // Both lists must be sorted, because TemPrefixo and Classificacao binary-search them.
  m_codigos.sort();
  m_analiticas.sort();
}

TabelaPlanoTce TabelaPlanoTce::Carrega(const QString& pastaTabelas, PaginaTabelas pagina) {
  ClientDataSet cds;
  // A missing file returns the default table, whose m_existe is false. Invalido then marks every
  // code, and TextoPainel and Classificacao return nothing.
  if (!CarregaTabelaTCE(pastaTabelas, DefinicaoDaPagina(pagina).tabela, cds)) return {};
  // A table without an ESCRITURADA column (index below zero) gives every row an empty flag, so no
  // row is analytic.
  const int escriturada = cds.fieldIndex(QStringLiteral("ESCRITURADA"));
  QVector<Linha> linhas;
  linhas.reserve(cds.recordCount());
  for (int i = 0; i < cds.recordCount(); ++i) {
    const ClientDataSet::Record r = cds.record(i);
    linhas.append({r.text(QStringLiteral("CODIGO")).trimmed(), r.text(QStringLiteral("DESCRICAO")),
                   escriturada < 0 ? QString() : r.value(escriturada).toString().trimmed()});
  }
  return TabelaPlanoTce(pagina, linhas);
}

bool TabelaPlanoTce::TemPrefixo(const QStringList& ordenados, const QString& prefixo) {
  // lower_bound finds the first code not less than the prefix. Every code starting with the prefix
  // sorts at that spot or just after it, so one element decides. E.g. in {"411","4112","42"},
  // prefix "41" lands on "411" (true), while "43" reaches the end (false).
  const auto it = std::lower_bound(ordenados.cbegin(), ordenados.cend(), prefixo);
  return it != ordenados.cend() && it->startsWith(prefixo);
}

bool TabelaPlanoTce::Invalido(const QString& codTce) const {
  // Only digits are compared, so "4.1.1" and "411" are checked alike. A code without any digit is
  // always invalid.
  const QString digitos = SoNumeros(codTce);
  if (!m_existe || digitos.isEmpty()) return true;
  switch (m_pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
    case PaginaTabelas::Deducao:
      return !TemPrefixo(m_analiticas, digitos);
    case PaginaTabelas::ReceitaExtra:
      return !TemPrefixo(m_codigos, digitos);
    case PaginaTabelas::DespesaExtra:
      return !m_porCodigo.contains(digitos);
  }
  // Reached only for a value outside the enum.
  return true;
}

QString TabelaPlanoTce::TextoPainel(const QString& codTce) const {
  const auto it = m_porCodigo.constFind(SoNumeros(codTce));
  if (!m_existe || it == m_porCodigo.cend()) return {};
  // E.g. code "411" with description "X" gives 17 blanks, "411", two blanks and "X".
  return QString(17, u' ') + it->codigo + QStringLiteral("  ") + it->descricao;
}

std::optional<QString> TabelaPlanoTce::Classificacao(const QString& codre) const {
  // E.g. CODRE "1.1.1.2.02.00" is cut to "1.1.1.2.02" and becomes "111202"; the lowest analytic
  // code starting with "111202" is returned. An empty CODRE gives an empty prefix, which matches
  // the first analytic code.
  const QString prefixo = codre.left(10).remove(u'.');
  const auto it = std::lower_bound(m_analiticas.cbegin(), m_analiticas.cend(), prefixo);
  if (!m_existe || it == m_analiticas.cend() || !it->startsWith(prefixo)) return std::nullopt;
  return *it;
}

// ---- Opening ----

ConsultaPagina ConsultaInicial(PaginaTabelas pagina) {
  switch (pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
      // The opening statements carry no entity condition, so their parameter lists are empty.
      return {ReceitaOrcamentaria({}, QStringLiteral("RECDIS.CODRE")), {}};
    case PaginaTabelas::Deducao:
      // The condition is empty, so the alias R can be used; nothing in the text names RECDIS.
      return {Deducoes(QStringLiteral("R"), {}), {}};
    case PaginaTabelas::ReceitaExtra:
      return {ReceitaExtraComConta({}) + QStringLiteral(" ORDER BY 5"), {}};
    case PaginaTabelas::DespesaExtra:
      // Both carried-over branches get the same fixed account text. Expense lines whose BALCO
      // starts with 3237 are listed only after a filter.
      return {DespesaExtraComConta({}) + QStringLiteral(" UNION ") +
                  DespesaExtraRestos("2XXXXXXXX", "S", {}) + QStringLiteral(" UNION ") +
                  DespesaExtraRestos("2XXXXXXXX", "N", {}) + QStringLiteral(" ORDER BY 5"),
              {}};
  }
  return {};
}

ConsultaPagina ConsultaFiltrada(PaginaTabelas pagina, EntidadeFiltro entidade) {
  switch (pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
      return {ReceitaOrcamentaria(CondicaoEntidade(QStringLiteral("RECDIS"), entidade),
                                  QStringLiteral("RECDIS.BALCO_TCE")),
              Parametros(entidade, 1)};
    case PaginaTabelas::Deducao:
      return {Deducoes({}, CondicaoEntidade(QStringLiteral("RECDIS"), entidade)), Parametros(entidade, 1)};
    case PaginaTabelas::ReceitaExtra: {
      // The same condition goes into two UNION branches, so two parameters are needed. Both hold
      // the same entity, so their order cannot mismatch.
      const QString c = CondicaoEntidade(QStringLiteral("RECDIS"), entidade);
      return {ReceitaExtraComConta(c) + QStringLiteral(" UNION ") +
                  SelecaoReceitaExtra(ContaFixa("451120200")) + QStringLiteral("WHERE     (RECDIS.EXTRA='S') ") +
                  c + QStringLiteral("AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) = '3237') ORDER BY 5"),
              Parametros(entidade, 2)};
    }
    case PaginaTabelas::DespesaExtra: {
      // Four branches carry the condition: lines linked to EXTRA, 3237 lines with a fixed account,
      // and liquidated and unliquidated 3211 lines. Hence four parameters.
      const QString c = CondicaoEntidade(QStringLiteral("DESDIS"), entidade);
      return {DespesaExtraComConta(c) + QStringLiteral(" UNION ") + SelecaoDespesaExtra(ContaFixa("351120100")) +
                  QStringLiteral("WHERE     (DESDIS.EXTRA = 'S') ") + c +
                  QStringLiteral("AND (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3237') UNION ") +
                  DespesaExtraRestos("532200000", "S", c) + QStringLiteral(" UNION ") +
                  DespesaExtraRestos("531200000", "N", c) + QStringLiteral(" ORDER BY 5"),
              Parametros(entidade, 4)};
    }
  }
  return {};
}

std::optional<ConsultaPagina> ConsultaSemCodigo(PaginaTabelas pagina, std::optional<EntidadeFiltro> entidade) {
  // No entity and entity 0 both count across every entity.
  const EntidadeFiltro e = entidade.value_or(0);
  switch (pagina) {
    case PaginaTabelas::ReceitaExtra:
      return ConsultaPagina{
          QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                         "WHERE RECDIS.EXTRA='S' ") +
              CondicaoEntidade(QStringLiteral("RECDIS"), e) + QStringLiteral(" AND RECDIS.COD_TCE IS NULL"),
          Parametros(e, 1)};
    case PaginaTabelas::DespesaExtra:
      return ConsultaPagina{
          QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                         "TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S' ") +
              CondicaoEntidade(QStringLiteral("DESDIS"), e) + QStringLiteral(" AND DESDIS.COD_TCE IS NULL"),
          Parametros(e, 1)};
    // The budget revenue and deduction pages have no such count.
    default:
      return std::nullopt;
  }
}

namespace {

// Each field list follows its page's SELECT columns in the same order, with a text size per
// column.
void DefineCampos(PaginaTabelas pagina, ClientDataSet& cds) {
  const auto texto = [](const char* nome, int tamanho) { return FieldDef::text(QLatin1String(nome), tamanho); };
  const FieldDef ficha = FieldDef::of(QStringLiteral("FICHA"), FieldType::Integer);
  const FieldDef empresa = FieldDef::of(QStringLiteral("EMPRESA"), FieldType::Integer);
  switch (pagina) {
    case PaginaTabelas::ReceitaOrcamentaria:
    case PaginaTabelas::ReceitaExtra:
      cds.setFields({texto("COD_TCE", 18), ficha, texto("CODRE", 20), texto("NOMRE", 120),
                     texto("BALCO_TCE", 18), empresa, texto("EXP_TCE", 1), texto("TIPO_RET_PB", 1)});
      break;
    case PaginaTabelas::DespesaExtra:
      cds.setFields({texto("COD_TCE", 18), ficha, texto("CODLO", 8), texto("NOME", 60), texto("BALCO_TCE", 18),
                     empresa, texto("EXP_TCE", 1)});
      break;
    case PaginaTabelas::Deducao:
      cds.setFields({texto("COD_TCE", 25), texto("CODRE", 15), ficha, texto("CODRE_REF", 20),
                     texto("CODRE_ORIGEM", 20), texto("NOMRE", 120)});
      // Deduction rows have no BALCO_TCE or EMPRESA, so this page skips the computed key and sort.
      return;
  }
  cds.addComputedField(texto("BALCOEMP", 30));
  // E.g. BALCO_TCE "1234" with EMPRESA 3 gives "123403". The page statements select EMPRESA as a
  // NULL cast, which toInt turns into 0, so their rows get "00" appended.
  cds.setCalculator([](ClientDataSet::Record& r) {
    const QString balco = r.text(QStringLiteral("BALCO_TCE"));
    r.setValue(QStringLiteral("BALCOEMP"),
               balco.isEmpty() ? QString()
                               : balco + QStringLiteral("%1").arg(r.value(QStringLiteral("EMPRESA")).toInt(), 2, 10,
                                                                   QLatin1Char('0')));
  });
  cds.setSort({{QStringLiteral("BALCOEMP")}});
}

}  // namespace

void AbrePagina(fb::Connection& conexao, PaginaTabelas pagina, const ConsultaPagina& consulta,
                ClientDataSet& cds) {
  // Closing first drops the rows of the previous statement. Fields are defined only while the
  // dataset has none, so a dataset must not be reused for a page with other columns.
  cds.close();
  if (cds.fieldCount() == 0) DefineCampos(pagina, cds);
  cds.setCanInsert(false);
  fb::Query q(conexao, consulta.sql);
  // Values bind in list order to the statement's '?' markers.
  q.bindAll(consulta.parametros);
  cds.load(q);
  cds.first();
}

int ContaSemCodigo(fb::Connection& conexao, const ConsultaPagina& consulta) {
  // A null result converts to 0.
  return conexao.scalar(consulta.sql, consulta.parametros).toInt();
}

// ---- Budget revenue ----

namespace {

// Runs `regra` on every row; a row whose code it changes is posted. Back on the first row.
template <class Regra>
int AcertaCodigos(ClientDataSet& cds, Regra regra) {
  // When `regra` returns nullopt the row is left alone. Otherwise its text is written to COD_TCE
  // and counted, even when it equals the old value. The rule reads the current row through the
  // dataset after moveTo.
  int alterados = 0;
  for (int i = 0; i < cds.recordCount(); ++i) {
    cds.moveTo(i);
    const std::optional<QString> novo = regra(cds);
    if (!novo) continue;
    AtribuiColuna(cds, kCodTce, *novo);
    ++alterados;
  }
  cds.first();
  return alterados;
}

}  // namespace

int CompletaCodigosReceita(ClientDataSet& cds) {
  return AcertaCodigos(cds, [](const ClientDataSet& c) -> std::optional<QString> {
    // Only a null COD_TCE is filled; a blank but non-null code is left as it is.
    if (!c.isNull(kCodTce)) return std::nullopt;
    return c.text(kCodre);
  });
}

int CorrigeCodigosReceita(ClientDataSet& cds) {
  int comPontos = 0;
  AcertaCodigos(cds, [&comPontos](const ClientDataSet& c) -> std::optional<QString> {
    // A null court code is judged by the first 18 characters of CODRE. E.g. COD_TCE null with
    // CODRE "1.1.1.2.01.00" has dots, so COD_TCE becomes "11120100", its first eight digits, and
    // the count rises. CODRE "11120100" has no dots and is copied as is.
    const QString codigo = c.isNull(kCodTce) ? c.text(kCodre).left(18) : c.text(kCodTce);
    if (codigo.contains(u'.')) {
      ++comPontos;
      return SoNumeros(codigo).left(8);
    }
    if (c.isNull(kCodTce)) return codigo;
    return std::nullopt;
  });
  // Counts codes that had dots, not rows changed; rows filled from a CODRE without dots are not
  // counted.
  return comPontos;
}

int ClassificaReceitas(ClientDataSet& cds, const TabelaPlanoTce& tabela) {
  return AcertaCodigos(cds, [&tabela](const ClientDataSet& c) -> std::optional<QString> {
    // Rows already holding a non-blank code are kept. When Classificacao returns nullopt the row
    // is also left, so the result counts only classified rows.
    if (!Apara(c.text(kCodTce)).isEmpty()) return std::nullopt;
    return tabela.Classificacao(c.text(kCodre));
  });
}

void MarcaTodos(ClientDataSet& cds, bool marcar) {
  const QString valor = marcar ? QStringLiteral("S") : QStringLiteral("N");
  for (int i = 0; i < cds.recordCount(); ++i) {
    cds.moveTo(i);
    // Every row is written, including those that already hold the value.
    AtribuiColuna(cds, kExpTce, valor);
  }
  cds.first();
}
