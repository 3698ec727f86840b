/*
 * Builds four budget files: the appropriations, the forecast revenue, the month's appropriation
 * changes and the decrees. Each is a Layout whose sql lambda composes a query from the run's state
 * and whose campos list maps the result columns to fixed positions, and GeraLayout then writes it.
 * The sql lambdas first store the entity filter (and, for appropriations, the date filter) in the
 * shared run state and then splice it into the query, so each query uses a filter built for itself
 * at that moment. TipoReceitaPrevista and TipoAlteracao compute kind codes from a record's values,
 * and LayoutDecretos returns its layout instead of running it.
 */
#include "layouts/budget/DotacaoAlteracoes.h"

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "base/Tdm.h"

namespace {

// A decree or law number with the exercise year: FormataCodigo(number, 4) + year, raw 8.
Campo NumeroEAno(const QString& coluna) {
  // The number is coded to four characters and the exercise year is appended to it, so decree 12
  // gives "0012" followed by EXERCICIO, and Bruto(8) takes that concatenation as the field.
  return Bruto(8, [coluna](const Registro& r) { return FormataCodigo(r.texto(coluna), 4) + r.run().estado.EXERCICIO; });
}

}  // namespace

QString TipoReceitaPrevista(const Decimal& total, const QString& tipo) {
  // TIPO is tested first, so a deduction keeps kind "3" even though its total is negative. For any
  // other record, a total of exactly zero gives "5", just as a negative one does. Example: TIPO ""
  // and TOTOR 150.00 give "1", and TIPO "3" with TOTOR -40.00 gives "3".
  if (SoNumeros(tipo).startsWith(u'3')) return QStringLiteral("3");
  return total > Decimal(0, 0) ? QStringLiteral("1") : QStringLiteral("5");
}

QString TipoAlteracao(const QString& IE, bool temDotacao, const Decimal& valor) {
  // Only IE "1", "8" and "9" look at the sign. Example: IE "1" on a line without an initial
  // appropriation with valor 500 gives "8", and with valor -500 it gives "11". IE "5" ignores both
  // temDotacao and the sign.
  const bool positivo = valor > Decimal(0, 0);
  if (IE == u"1") return positivo ? (temDotacao ? QStringLiteral("4") : QStringLiteral("8"))
                                  : QStringLiteral("11");
  if (IE == u"2") return temDotacao ? QStringLiteral("3") : QStringLiteral("9");
  if (IE == u"3") return temDotacao ? QStringLiteral("2") : QStringLiteral("7");
  if (IE == u"4") return temDotacao ? QStringLiteral("1") : QStringLiteral("6");
  if (IE == u"5") return QStringLiteral("2");
  if (IE == u"8" || IE == u"9") {
    if (positivo) return QStringLiteral("13");
    if (valor.isNegative()) return QStringLiteral("12");
  }
  return QStringLiteral("00");
}

void Dotacao(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Dotacao.txt");
  l.titulo = QStringLiteral("4. DOTAÇÃO");
  // The lambda writes FILTRO_EMPRESA and FILTRA_DATA into e.estado and then reads them back while
  // concatenating the SELECT, so the assignments must come before the return.
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA =
        FiltroEmpresaB(e, QStringLiteral(" AND (D.EMPRESA IN("), QStringLiteral(")) "));
    const QString mes = e.estado.mes();
    // The two-digit month string is compared here and is also embedded, quoted, in the SQL
    // comparisons with extract(month from ...).
    if (mes == u"01") {
      // Every budget line with an initial appropriation, and every line without one that moved
      // in January.
      e.estado.FILTRA_DATA =
          QStringLiteral(" AND  D.EXTRA = 'N' and ((d.dotac <> 0) or (d.dotac = 0 and exists "
                         "(select z.ficha from desald z where z.ficha = d.ficha"
                         "                                                 and z.ficha = d.ficha"
                         "                                                 and extract(month from z.dtlan) = '") +
          mes + QStringLiteral("' ") + QStringLiteral("                                                ))) ");
    } else {
      // Only the lines created by a change of the budget during this month: no initial
      // appropriation, a movement in the month and none in an earlier month.
      e.estado.FILTRA_DATA =
          QStringLiteral(" and d.dotac = 0 and exists (select z.ficha from desald z where "
                         "z.ficha = d.ficha"
                         "                                           and z.ficha = d.ficha"
                         "                                           and extract(month from z.dtlan) = '") +
          mes + QStringLiteral("' ") +
          QStringLiteral("                                           and not exists (select y.ficha from desald y"
                         " where y.ficha = d.ficha and extract(month from y.dtlan) < '") +
          mes + QStringLiteral("')") + QStringLiteral(")") + QStringLiteral(" AND D.EXTRA = 'N' ");
    }
    // Grouping by classification and source merges all records of one budget line into a single
    // row with a summed DOTAC. A line without a court source code is grouped and written under
    // "0000".
    return QStringLiteral(
               "SELECT D.EMPRESA, T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
               "D.PROJATIV,        D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO,        "
               "SUM(COALESCE(D.DOTAC,0)) AS DOTAC, COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS "
               "FONTE FROM DESDIS D  LEFT JOIN TABUNIDADE T ON T.CODLO = D.CODLO  LEFT JOIN "
               "TABEMPRESA E ON E.EMPRESA = D.EMPRESA  LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
               "D.VINGRUPO AND VINCODIGO.VINCODIGO = D.VINCODIGO  WHERE D.EMPRESA IS NOT NULL ") +
           e.estado.FILTRO_EMPRESA + e.estado.FILTRA_DATA +
           QStringLiteral(" GROUP BY "
                          "       D.EMPRESA, T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                          "       D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, FONTE");
  };
  // The managing unit comes from UnidadeGestora(0) and not from a column, unlike the change file,
  // which reads it from each record's EMPRESA.
  l.campos = QVector<Campo>{UnidadeGestora(0), Exercicio()} + ClassificacaoFuncional();  // 1-34
  l.campos += {
      Bruto(1, "CATEGORIA"),    // 35
      Bruto(1, "GRUPO"),        // 36
      Codigo(2, "MODALIDADE"),  // 37-38
      Codigo(2, "ELEMENTO"),    // 39-40
      Codigo(4, "FONTE"),       // 41-44
      Valor(16, "DOTAC"),       // 45-60
      Zeros(),                  // 61-66
  };
  GeraLayout(run, l);
}

void ReceitaPrevista(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("ReceitaPrevista.txt");
  l.titulo = QStringLiteral("9. RECEITA PREVISTA ");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA =
        FiltroEmpresaB(e, QStringLiteral(" AND (R.EMPRESA IN("), QStringLiteral(")) "));
    // RECEITA_NIVEL receives the period's bounds as ready literals. The query sums only analytic
    // revenue codes (F.TIPO = 'A') with a non-zero initial forecast, excluding the 9510 group, and
    // groups by the first four select columns. TIPO is an empty string here, so these rows get
    // kind "1" or "5".
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT E.CODAUDESP, R.COD_TCE as CODRE, '' AS TIPO, "
            "VINCODIGO.VINCODIGO_TCE, SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM "
            "RECEITA_NIVEL(") +
        e.estado.sDtIni + u',' + e.estado.sDtFim +
        QStringLiteral(") A "
                       "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                       "INNER JOIN RECTAB F ON F.CODRE = R.CODRE "
                       "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND "
                       "VINCODIGO.VINCODIGO = R.VINCODIGO "
                       "WHERE "
                       "     (F.TIPO = 'A') ") +
        e.estado.FILTRO_EMPRESA +
        QStringLiteral(" AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) "
                       " AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                       "GROUP BY 1, 2, 3, 4 ");
    // UNION removes rows duplicated between the two halves. The deduction half reuses the
    // FILTRO_EMPRESA built above, so both halves filter on R.EMPRESA.
    if (e.estado.mes() == u"01") {
      // The deductions from revenue, as negative amounts; a "95" court code is sent under the
      // code that follows those two digits, with kind "3".
      sql += QStringLiteral(
                 "UNION "
                 "SELECT E.CODAUDESP, "
                 " case "
                 " when D.COD_TCE like '95%' then substring(D.COD_TCE from 3 for 10) "
                 " else D.COD_TCE end as CODRE, "
                 " case "
                 " when D.COD_TCE like '95%' then '3' "
                 " else '' end as TIPO, "
                 "VINCODIGO.VINCODIGO_TCE, SUM(D.VALOR*-1) AS TOTOR "
                 "FROM  RECORC_DEDUCOES D "
                 "INNER JOIN RECDIS R ON R.FICHA  = D.FICHA "
                 "INNER JOIN RECTAB T ON T.CODRE  = D.CODRE "
                 "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                 "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = "
                 "R.VINCODIGO "
                 "WHERE "
                 "    (R.EXTRA = 'N') "
                 "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                 "AND (T.VALIDO = 'S') ") +
             e.estado.FILTRO_EMPRESA + QStringLiteral("GROUP BY 1, 2, 3, 4 ");
    }
    return sql;
  };
  l.campos = {
      Codigo(6, "CODAUDESP"),                                                     // 1-6
      Exercicio(),                                                                // 7-10
      Bruto(8, [](const Registro& r) { return SoNumeros(r.texto("CODRE")); }),  // 11-18
      Bruto(4, "VINCODIGO_TCE"),                                                  // 19-22
      Bruto(1,
            [](const Registro& r) {
              // TOTOR is read here as a Decimal only for its sign, while Valor below writes the
              // same column as the amount.
              return TipoReceitaPrevista(r.decimal("TOTOR"), r.texto("TIPO"));
            }),                                                                   // 23
      Valor(16, "TOTOR"),                                                         // 24-39
      Zeros(),                                                                    // 40-45
  };
  GeraLayout(run, l);
}

void AtualizacaoOrcamentaria(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("AtualizacaoOrcamentaria.txt");
  l.titulo = QStringLiteral("10. ATUALIZACAO ORCAMENTARIA ");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA =
        FiltroEmpresaB(e, QStringLiteral(" AND (C.EMPRESA IN("), QStringLiteral(")) "));
    // The changes are DESALD movements dated inside the period, joined to their line and decree.
    // Grouping by decree, IE and classification sums each decree's movements per line, and HAVING
    // drops groups that net to zero. DOTAC is summed over the joined movement rows and is used
    // below only as a zero or non-zero test.
    return QStringLiteral(
               "SELECT C.EMPRESA, T.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
               "C.PROJATIV, C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, "
               "C.ELEMENTO, VINCODIGO.VINCODIGO_TCE, SUM(COALESCE(B.VALOR,0)) AS VALOR, "
               "SUM(COALESCE(C.DOTAC,0)) AS DOTAC         FROM DESDIS C         INNER JOIN DESALD B "
               "ON B.FICHA = C.FICHA         INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO      "
               "   INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA         LEFT JOIN TABUNIDADE T "
               "ON T.CODLO = C.CODLO         LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = C.VINGRUPO "
               "AND VINCODIGO.VINCODIGO = C.VINCODIGO         WHERE         (B.DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND B.DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(
               "        GROUP BY C.EMPRESA, T.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
               "C.CREDITO, "
               "                 B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
               "VINCODIGO.VINCODIGO_TCE  "
               "        HAVING (SUM(B.VALOR) <> 0)");
  };
  l.campos = QVector<Campo>{UnidadeGestoraDaColuna("EMPRESA"), Exercicio()} +
             ClassificacaoFuncional();  // 1-34
  l.campos += {
      NumeroEAno("DECRETO"),              // 35-42
      Fixo(QStringLiteral("1")),          // 43
      Codigo(2,
             [](const Registro& r) {
               // A line whose summed DOTAC is zero counts as created during the year. Example: IE
               // "2" on such a line gives "9", which Codigo writes as "09".
               return TipoAlteracao(r.texto("IE"), !r.decimal("DOTAC").isZero(),
                                    r.decimal("VALOR"));
             }),                          // 44-45
      Codigo(1, "CATEGORIA"),             // 46
      Codigo(1, "GRUPO"),                 // 47
      Codigo(2, "MODALIDADE"),            // 48-49
      Codigo(2, "ELEMENTO"),              // 50-51
      Codigo(4, "VINCODIGO_TCE"),         // 52-55
      // The kind of change carries the direction.
      ValorSemSinal(16, "VALOR"),         // 56-71
      Zeros(),                            // 72-77
  };
  GeraLayout(run, l);
}

Layout LayoutDecretos() {
  Layout l;
  l.arquivo = QStringLiteral("DecretoseOficios.txt");
  l.titulo = QStringLiteral("11. DECRETOS E OFICIOS");
  l.numeroErro = 14;
  l.tag = QStringLiteral("DECRETOS");
  l.sql = [](ContextoGeracao& e) {
    // A decree without its own law takes the law from PARAMORC, so the validation below flags it
    // only when both are missing.
    return QStringLiteral(
               "SELECT   DECRETO,   COALESCE(LEI, (SELECT LEI FROM PARAMORC)) AS \"LEI\",   DTLAN "
               "FROM CADDECRETO WHERE (DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(")");
  };
  // The failing record is identified by its decree number, and the message points to the screen
  // where the law is entered.
  l.validacoes = {
      {Vazio("LEI"),
       QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, "
                      "1-SUPLEMENTACAO"),
       QStringLiteral("NUMERO DA LEI INVALIDO"), Coluna("DECRETO")},
  };
  // NumeroEAno is used for both the decree and the law, so each is written as four digits plus the
  // exercise year.
  l.campos = {
      UnidadeGestora(0),     // 1-6
      Exercicio(),           // 7-10
      NumeroEAno("DECRETO"),  // 11-18
      NumeroEAno("LEI"),      // 19-26
      Data("DTLAN"),          // 27-34
      Fixo(QStringLiteral("1")),  // 35
      Zeros(),                // 36-41
  };
  return l;
}

void Decretos(ContextoGeracao& run) { GeraLayout(run, LayoutDecretos()); }
