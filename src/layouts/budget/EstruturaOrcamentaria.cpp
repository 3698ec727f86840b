/*
 * Builds the three budget-structure export files: budget units, programmes and actions. Each
 * function fills a Layout with file name, caption, error number, tag, a query builder, checks and
 * fixed-width fields, then passes it to GeraLayout. The query builders store their period and
 * entity filters in the shared run state (e.estado) and also append them to the SQL. Only the unit
 * file reads TABUNIDADE again, through a lookup cache that its checks share.
 */
#include "layouts/budget/EstruturaOrcamentaria.h"

#include <QHash>
#include <memory>
#include <optional>

#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

namespace {

// Solution text shared by the four checks on the secretary's name, tax number and act, and on the
// type.
const QString kRelacionamentoUnidades = QStringLiteral(
    "INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES "
    "ORÇAMENTÁRIAS");

// The budget unit of a record as TABUNIDADE holds it, looked up once per unit code.
struct UnidadeCadastrada {
  // PODER is stored trimmed. CODLO is kept as read, because the name check's message cuts it by
  // position.
  QString PODER, CODLO;
};

// Caches TABUNIDADE lookups by unit code. It holds a reference to the connection, so it must not
// outlive it.
class CadastroUnidades {
 public:
  explicit CadastroUnidades(fb::Connection& conexao) : m_conexao(conexao) {}
  // A hit returns the cached entry. A miss runs one parameterised query and caches the result,
  // even an empty optional when no row matches, so an unknown code also reaches the database only
  // once. The key is the code exactly as given, so codes that differ only in spaces are cached
  // apart.
  const std::optional<UnidadeCadastrada>& busca(const QString& codlo) {
    auto it = m_unidades.find(codlo);
    if (it != m_unidades.end()) return *it;
    fb::Query q(m_conexao, QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = ?"));
    q.bind(0, codlo);
    q.open();
    std::optional<UnidadeCadastrada> u;
    if (q.next())
      u = UnidadeCadastrada{q.value(QStringLiteral("PODER")).toString().trimmed(),
                            q.value(QStringLiteral("CODLO")).toString()};
    return *m_unidades.insert(codlo, u);
  }

 private:
  fb::Connection& m_conexao;
  QHash<QString, std::optional<UnidadeCadastrada>> m_unidades;
};

}  // namespace

void UnidadeOrcamentaria(ContextoGeracao& run) {
  // Held by shared_ptr so that every copy of the unidade lambda, in the checks and in the message,
  // uses the same cache.
  auto cadastro = std::make_shared<CadastroUnidades>(run.dm().Conexao);
  auto unidade = [cadastro](const Registro& r) { return cadastro->busca(r.texto("UNIDADE")); };

  Layout l;
  l.arquivo = QStringLiteral("UnidadeOrcamentaria.txt");
  l.titulo = QStringLiteral("1. UNIDADE ORCAMENTARIA");
  l.numeroErro = 2;
  l.tag = QStringLiteral("UNIDADE ORCAMENTARIA");
  // The entity filter is set only for a non-consolidated city-hall run. Every other run clears it.
  l.sql = [](ContextoGeracao& e) {
    // The court type is the first character of CODTCE, which the unit mapping screen lets a
    // person type freely: it is compared as text, so a letter there never breaks the query.
    e.estado.FILTRO_EMPRESA =
        (!e.selecao.consolidado && e.estado.PREFEITURA)
            ? QStringLiteral(" AND  SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) IN ('1','2') ")
            : QString();
    e.estado.FILTRA_DATA = FiltroPeriodo(e, QStringLiteral(" AND (TABUNIDADE.DT_INSERIR >= "),
                                         QStringLiteral(" AND TABUNIDADE.DT_INSERIR<= "),
                                         QStringLiteral(")"));
    // The inner join keeps only units that have a DESORC row with an entity. DISTINCT folds the
    // repeats that several such rows produce.
    return QStringLiteral(
               "SELECT DISTINCT   TABUNIDADE.CODLO AS UNIDADE,   TABUNIDADE.NOME,   "
               "SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) AS \"TIPO\",   TABUNIDADE.SAGRES_NOME,   "
               "TABUNIDADE.SAGRES_CPF,   SUBSTRING(TABUNIDADE.SAGRES_ATO FROM 1 FOR 1) AS "
               "\"SAGRES_ATO\" FROM TABUNIDADE INNER JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO "
               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = DESORC.EMPRESA WHERE DESORC.EMPRESA IS NOT "
               "NULL ") +
           e.estado.FILTRA_DATA + e.estado.FILTRO_EMPRESA;
  };
  l.validacoes = {
      {Vazio("UNIDADE"),
       QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
       QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"), {}},
      {[unidade](const Registro& r) {
         // Blank codes are skipped because the first check reports them. The lookup uses the
         // untrimmed column text.
         return !r.texto("UNIDADE").trimmed().isEmpty() && !unidade(r).has_value();
       },
       QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"),
       QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"), {}},
      {[unidade](const Registro& r) {
         // Reached only for a code that exists, so a missing unit gets the previous message
         // instead.
         return !r.texto("UNIDADE").trimmed().isEmpty() && unidade(r).has_value() &&
                r.texto("NOME").trimmed().isEmpty();
       },
       QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA "
                      "DESPESA"),
       QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
       [unidade](const Registro& r) {
         // The lambda returns a copy of the optional, so u does not refer into the hash. Example:
         // PODER "1" and CODLO "02031" give "(1) (20) (31)". An unknown unit gives an empty text.
         const auto& u = unidade(r);
         return u ? QStringLiteral("(") + u->PODER + QStringLiteral(") (") + u->CODLO.mid(1, 2) +
                        QStringLiteral(") (") + u->CODLO.mid(3, 2) + QStringLiteral(")")
                  : QString();
       }},
      {Vazio("SAGRES_NOME"), kRelacionamentoUnidades,
       QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), {}},
      {Vazio("SAGRES_CPF"), kRelacionamentoUnidades,
       QStringLiteral("CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), {}},
      {Vazio("SAGRES_ATO"), kRelacionamentoUnidades,
       QStringLiteral("INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), {}},
      {Vazio("TIPO"), kRelacionamentoUnidades,
       QStringLiteral("TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"), {}},
  };
  // The widths add up to 140 columns, written in this order.
  l.campos = {
      UnidadeGestora(0),                                            // 1-6
      Codigo(5, "UNIDADE"),                                         // 7-11
      Texto(50, "NOME"),                                            // 12-61
      Texto(60, "SAGRES_NOME"),                                     // 62-121
      Codigo(11, "SAGRES_CPF"),                                     // 122-132
      Bruto(1, [](const Registro& r) { return r.texto("SAGRES_ATO").left(1); }),  // 133
      Bruto(1, "TIPO"),                                             // 134
      Zeros(),                                                      // 135-140
  };
  GeraLayout(run, l);
}

void Programas(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Programas.txt");
  l.titulo = QStringLiteral("2. PROGRAMAS");
  l.numeroErro = 3;
  l.tag = QStringLiteral("PROGRAMAS");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRA_DATA = FiltroPeriodo(e, QStringLiteral(" AND (A.DT_INSERIR >= "),
                                         QStringLiteral(" AND A.DT_INSERIR<= "), QStringLiteral(")"));
    // The left join keeps a programme that has no PPA row, with OBJETIVOS null. This query adds no
    // entity filter.
    return QStringLiteral(
               "SELECT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.OBJ_MILENIO  FROM TABPROGRAMA A  LEFT "
               "JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA WHERE A.PROGRAMA IS NOT NULL ") +
           e.estado.FILTRA_DATA;
  };
  l.validacoes = {
      {Vazio("NOME"), QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"),
       QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"), Coluna("PROGRAMA")},
      {Vazio("OBJ_MILENIO"),
       QStringLiteral("INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO OBEJETIVO "
                      "DO MILÊNIO / PROGRAMAS DO PPA\""),
       QStringLiteral("OBJETIVO DO MILÊNIO INVALIDO"), Coluna("NOME")},
  };
  // Runs LimpaTexto, then TiraQuebraLinha, and only then cuts to n characters, so the cut counts
  // the processed text.
  auto limpo = [](const QString& t, int n) { return TiraQuebraLinha(LimpaTexto(t)).left(n); };
  // The name is cut to 69 characters inside a 70-column field. Total width is 238 columns.
  l.campos = {
      UnidadeGestora(0),                                                          // 1-6
      Codigo(4, "PROGRAMA"),                                                      // 7-10
      Bruto(70, [limpo](const Registro& r) { return limpo(r.texto("NOME"), 69); }),  // 11-80
      Bruto(150,
            [limpo](const Registro& r) {
              const QString objetivos = r.texto("OBJETIVOS");
              // A blank objective, including one of spaces only, is replaced by NADA INFORMADO
              // before processing.
              return limpo(objetivos.trimmed().isEmpty() ? QStringLiteral("NADA INFORMADO")
                                                         : objetivos,
                           150);
            }),                                                                   // 81-230
      Codigo(2, "OBJ_MILENIO"),                                                   // 231-232
      Zeros(),                                                                    // 233-238
  };
  GeraLayout(run, l);
}

void Acao(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Acao.txt");
  l.titulo = QStringLiteral("3. AÇÃO");
  l.numeroErro = 4;
  l.tag = QStringLiteral("ACAO");
  l.sql = [](ContextoGeracao& e) {
    // Clears the entity filter that an earlier file left in e.estado. Nothing sets it again here,
    // so the query always appends an empty filter.
    e.estado.FILTRO_EMPRESA.clear();
    e.estado.FILTRA_DATA = FiltroPeriodo(e, QStringLiteral(" AND (TABPROJATIV.DT_INSERIR >= "),
                                         QStringLiteral(" AND TABPROJATIV.DT_INSERIR<= "),
                                         QStringLiteral(")"));
    // TIPO becomes '1', '2', or '0' for any other value including null, so the one-column field
    // always gets a character.
    return QStringLiteral(
               "SELECT DISTINCT   TABPROJATIV.PROJATIV,   TABPROJATIV.NOME,   CASE     WHEN "
               "TABPROJATIV.TIPO = '1' THEN '1'     WHEN TABPROJATIV.TIPO = '2' THEN '2'     ELSE "
               "'0'   END AS TIPO,   TABPROJATIV.INDICADOR AS DESCRI,   TABPROJATIV.UNIDADE FROM   "
               "TABPROJATIV  WHERE TABPROJATIV.PROJATIV IS NOT NULL ") +
           e.estado.FILTRA_DATA + e.estado.FILTRO_EMPRESA;
  };
  l.validacoes = {
      {Vazio("NOME"),
       QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                      "ATIVIDADE"),
       QStringLiteral("DENOMINACAO DA ACAO INVALIDA"), Coluna("PROJATIV")},
  };
  l.campos = {
      UnidadeGestora(0),     // 1-6
      Codigo(4, "PROJATIV"),  // 7-10
      Texto(70, "NOME"),      // 11-80
      Bruto(1, "TIPO"),       // 81
      Texto(150, "DESCRI"),   // 82-231
      Texto(50, "UNIDADE"),   // 232-281
      Zeros(),                // 282-287
  };
  GeraLayout(run, l);
}
