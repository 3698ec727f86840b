/*
 * Builds the five files of the carried-over commitments: each public function fills a Layout with
 * a file name, a title, an SQL lambda and the fixed-width fields, and passes it to GeraLayout. The
 * lambdas read the period bounds and the entity filter from the run's estado. FiltroEmpresa both
 * stores the filter there and returns it, so code that reads estado.FILTRO_EMPRESA depends on it
 * being called first. Values absent from the main query come from PrimeiraLinhaPorChave look-ups,
 * which are built before the layout and captured by the field lambdas.
 */
#include "layouts/budget/Restos.h"

#include <memory>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/LeituraPorChave.h"
#include "layouts/budget/DerivacoesLiquidacao.h"
#include "layouts/budget/Empenhos.h"
#include "layouts/budget/Pagamentos.h"
#include "base/TipoContaBancaria.h"

namespace {

// Entity filter (rule A) on the appropriation line of the query: B in the cancellations, C in
// the other four files.
QString FiltroEmpresa(ContextoGeracao& e, const QString& alias) {
  // The alias chosen here stays in estado.FILTRO_EMPRESA until the next call, which replaces it.
  e.estado.FILTRO_EMPRESA =
      FiltroEmpresaA(e, QStringLiteral(" AND (") + alias + QStringLiteral(".EMPRESA IN("));
  return e.estado.FILTRO_EMPRESA;
}

// The bounds are pasted in with no quotes added, so sDtIni and sDtFim must already be SQL
// literals.
QString Periodo(const ContextoGeracao& e, const QString& coluna) {
  return QStringLiteral("(") + coluna + QStringLiteral(" >= ") + e.estado.sDtIni +
         QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + e.estado.sDtFim +
         QStringLiteral(")");
}

// The deduction payments ('DESCONTO') of the period, by commitment: the liquidation number
// (NUMSUB) and the distribution row (ID) of the first one.
std::shared_ptr<PrimeiraLinhaPorChave> DescontosDoPeriodo() {
  // Each caller gets its own instance, and the query is built from the run passed to the lambda,
  // so its period is that run's.
  return std::make_shared<PrimeiraLinhaPorChave>([](const ContextoGeracao& e) {
    return QStringLiteral("SELECT R.PKEMP, R.NUMSUB, R.ID FROM RATEIO_PAGAMENTO R  WHERE ") +
           Periodo(e, QStringLiteral("R.DTLAN")) + QStringLiteral(" AND R.CHEQN = 'DESCONTO'");
  });
}

// The withholdings booked as revenue on carried-over commitments, from their joins to the line
// condition, with the period and the entities.
QString RetencoesDosRestos(ContextoGeracao& e) {
  // Starts with spaces and FROM so it can follow a select list directly, and ends with a space so
  // callers can append an AND condition or a GROUP BY. T is a left join, so a commitment without a
  // unit of origin still gives a row, with UNIDADE null.
  return QStringLiteral(
             "        FROM RECEIT A        INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        LEFT "
             "JOIN DESDIS C ON C.FICHA = B.FICHA        LEFT JOIN RECDIS D ON D.FICHA = A.FICHA    "
             "    LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT   WHERE (A.DTLAN >= ") +
         e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
         QStringLiteral(")") + FiltroEmpresa(e, QStringLiteral("C")) +
         QStringLiteral("    AND (C.BALCO LIKE  '3211%') ");
}

// Fields 1-4 of the withholding files: managing unit, year of the commitment, unit of origin,
// commitment number.
QVector<Campo> InicioDoResto() {
  // Shared by both withholding files, whose queries both select C.EMPRESA, B.DATAE, T.CODLO AS
  // UNIDADE and B.NEMPG.
  return {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Ano(QStringLiteral("DATAE")),                       // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
  };
}

// The withholding type of a reversal from the first seven characters of a revenue code: "1113.05"
// gives "1", "1112.04" "2", "1210.29" "4", any other "5".
QString TipoRetencaoDoCodigo(const QString& CODRE) {
  // An empty code, or one shorter than seven characters, is compared whole and gives "5";
  // "1113.05.01" is cut to "1113.05" and gives "1".
  const QString c = CODRE.left(7);
  if (c == u"1113.05") return QStringLiteral("1");
  if (c == u"1112.04") return QStringLiteral("2");
  if (c == u"1210.29") return QStringLiteral("4");
  return QStringLiteral("5");
}

}  // namespace

// ---- "CancelamentoRestos.txt" ---------------------------------------------------------------

void CancelamentoRestos(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("CancelamentoRestos.txt");
  l.titulo = QStringLiteral("24. CANCELAMENTORESTO");
  l.sql = [](ContextoGeracao& e) {
    // Called for its side effect: the text below reads estado.FILTRO_EMPRESA, which without this
    // call would hold whatever filter was stored last.
    FiltroEmpresa(e, QStringLiteral("B"));
    // A cancellation is a DESPES row with a negative VADEM in the period. Its PKEMPA points at the
    // cancelled commitment, whose number, date and liquidation date the subqueries fetch, while
    // the row's own date comes back as DATAEST.
    return QStringLiteral(
               "SELECT      B.EMPRESA,      T.CODLO AS UNIDADE,     (SELECT D.NEMPG FROM DESPES D "
               "WHERE D.PKEMP = A.PKEMPA) AS NUMEST,     (SELECT D.DATAE FROM DESPES D WHERE "
               "D.PKEMP = A.PKEMPA) AS DATAE,     (SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = "
               "A.PKEMPA) AS DTLIQ,      A.NEMPG, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ "
               "AS DTLIQEST  FROM DESPES A    INNER JOIN DESDIS B ON B.FICHA = A.FICHA    LEFT "
               "JOIN TABUNIDADE T ON T.CODLO = A.CODLO_ANT   WHERE A.VADEM < 0  AND (A.DATAE >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DATAE <= ") + e.estado.sDtFim +
           QStringLiteral(")") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" AND B.BALCO LIKE '3211%' ");
  };
  // The year comes from the cancelled commitment's DATAE, while CamposDaAnulacao gets DATAEST, the
  // cancellation's own date.
  l.campos =
      QVector<Campo>{
          UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
          Ano(QStringLiteral("DATAE")),          // 7-10 year of the cancelled commitment
          Codigo(5, QStringLiteral("UNIDADE")),  // 11-15
      } +
      // The motive is a text field here: cleaned again after its cut at 120.
      CamposDaAnulacao(QStringLiteral("DATAEST"), RegraCampo::Texto);  // 16-180
  GeraLayout(run, l);
}

// ---- "PagamentosRestos.txt" -----------------------------------------------------------------

namespace {

// One part of the payments' union: the select list (with the account), the joins, the period
// and the entities, up to the condition on the paying account.
QString PartePagamentos(ContextoGeracao& e, const QString& conta) {
  // Column 7 of the select is conta, which must keep the alias CONTA that the fields read. The
  // joins are inner, so a payment missing its liquidation, account detail, account, VINCODIGO or
  // unit row is left out. The text ends open for the caller's account condition and grouping.
  return QStringLiteral(
             "SELECT A.ORDPG, C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB AS ID, "
             "A.DTLAN, ") +
         conta +
         QStringLiteral(
             ", B.DATAE, V.VINCODIGO_TCE,  X.DOC AS NRNOTA, D.AGENCIA, D.BANCO,          ") +
         TipoContaBancaria(QStringLiteral("W.BALCO_TCE")) +
         QStringLiteral(
             " AS TIPOCONTA, SUM(A.VALOR) AS VALOR    from "
             "RATEIO_PAGAMENTO A    inner join DESPES B on B.PKEMP = A.PKEMP    INNER JOIN DESSUB "
             "X ON X.PKEMP = A.PKEMP AND X.NUMSUB = A.NUMSUB    inner join DESDIS C on C.FICHA = "
             "B.FICHA    inner join DESCON_DETALHE W on W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD "
             "   inner join DESCON D on D.CONTA = W.CONTA    inner join VINCODIGO V on V.VINGRUPO "
             "= W.VINGRUPO and V.VINCODIGO = W.VINCODIGO    INNER join TABUNIDADE T on T.CODLO = "
             "B.CODLO_ANT") +
         QStringLiteral("   WHERE (C.EXTRA = 'S') ") + QStringLiteral("     AND (A.DTLAN >= ") +
         e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
         QStringLiteral(")") + e.estado.FILTRO_EMPRESA +
         QStringLiteral("    AND (C.BALCO LIKE  '3211%') ");
}

}  // namespace

void PagamentosRestos(ContextoGeracao& run) {
  // The cheques of the period's payment orders, 'DESCON' left out: the first of each order.
  auto cheques = std::make_shared<PrimeiraLinhaPorChave>([](const ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT Q.ORDPG, Q.CHEQN FROM CHEQORD Q WHERE Q.CHEQN <> 'DESCON' AND Q.ORDPG IN "
               "(SELECT R.ORDPG FROM RATEIO_PAGAMENTO R WHERE ") +
           Periodo(e, QStringLiteral("R.DTLAN")) + QStringLiteral(")");
  });

  Layout l;
  l.arquivo = QStringLiteral("PagamentosRestos.txt");
  l.titulo = QStringLiteral("25. PAGAMENTOSRESTOS");
  l.sql = [](ContextoGeracao& e) {
    // Must precede both PartePagamentos calls, which read estado.FILTRO_EMPRESA, so both halves of
    // the union share the filter on C.
    FiltroEmpresa(e, QStringLiteral("C"));
    // The halves split by the paying account's DESCON.BALCO: accounts not starting with 3111 keep
    // their CONTA, while the others report twelve zeros and drop 'DESCONTO' cheques. Each half
    // groups by its first 13 columns, ORDPG to TIPOCONTA, and sums VALOR as the 14th, so a new
    // select column needs both GROUP BY lists widened. ORDER BY 2 sorts the whole union by entity.
    return PartePagamentos(e, QStringLiteral("A.CONTA")) +
           QStringLiteral("    AND (NOT D.BALCO LIKE '3111%') ") +
           QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ") +
           QStringLiteral("UNION ALL ") +
           PartePagamentos(e, QStringLiteral("CAST('000000000000' AS VARCHAR(12)) AS CONTA")) +
           QStringLiteral("    AND (D.BALCO LIKE  '3111%') ") +
           QStringLiteral("    AND (A.CHEQN <> 'DESCONTO') ") +
           QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ") +
           QStringLiteral("ORDER BY 2");
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Ano(QStringLiteral("DATAE")),                       // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
      Codigo(7, QStringLiteral("ID")),                    // 23-29 the liquidation
      Data(QStringLiteral("DTLAN")),                      // 30-37
      Valor(16, QStringLiteral("VALOR")),                 // 38-53
      Codigo(13, QStringLiteral("CONTA")),                // 54-66
      Codigo(6, QStringLiteral("AGENCIA")),               // 67-72
      Codigo(3, QStringLiteral("BANCO")),                 // 73-75
      Bruto(6,
            [cheques](const Registro& r) {
              // The cheque comes from the look-up by the row's ORDPG, since the grouped query
              // selects no cheque column.
              return ChequeDoPagamento(cheques->texto(r, QStringLiteral("ORDPG")));
            }),  // 76-81
  };
  // Shared with Pagamentos.txt, keeping both files alike at these columns.
  l.campos += ZerosDoPagamento();  // 82-114
  l.campos += {
      Codigo(4, QStringLiteral("VINCODIGO_TCE")),  // 115-118
      Bruto(1, QStringLiteral("TIPOCONTA")),       // 119
      Zeros(),                                     // 120-125
  };
  GeraLayout(run, l);
}

// ---- "EstornoPagamentoRestos.txt" -----------------------------------------------------------

void EstornoPagamentoRestos(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("EstornoPagamentoRestos.txt");
  l.titulo = QStringLiteral("26. ESTORNO PAGAMENTOS RESTO ");
  l.sql = [](ContextoGeracao& e) {
    // Reversals are distribution rows with a negative VALOR. NRNOTA is DESPES.DOCUM when NUMSUB is
    // 0, and otherwise the first DESSUB.DOC found by PKEMP alone, not by NUMSUB. ORDER BY 5 sorts
    // by NEMPG.
    return QStringLiteral(
               "SELECT DISTINCT  A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, "
               "A.ANULA, A.CONTA,  A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, T.CODLO AS UNIDADE, "
               "E.BALCO, E.EMPRESA,  CASE WHEN    A.NUMSUB = 0 THEN      (SELECT FIRST 1 G.DOCUM "
               "FROM DESPES G WHERE G.PKEMP = A.PKEMP)    ELSE      (SELECT FIRST 1 H.DOC FROM "
               "DESSUB H WHERE H.PKEMP = A.PKEMP)  END AS NRNOTA, G.VINCODIGO_TCE, W.PRODU  FROM "
               "RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = A.PKEMP         INNER "
               "JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN DESDIS C ON C.FICHA = "
               "B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER JOIN ORDPAG "
               "W ON W.ORDPG = A.ORDPG         INNER JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO "
               "AND E.VINCODIGO = G.VINCODIGO         LEFT JOIN TABUNIDADE T ON T.CODLO = "
               "B.CODLO_ANT  WHERE      (A.DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(")") + QStringLiteral(" AND (A.VALOR < 0) ") +
           QStringLiteral(" AND (C.BALCO LIKE '3211%') ") + FiltroEmpresa(e, QStringLiteral("C")) +
           QStringLiteral(" ORDER BY 5");
  };
  // EMPRESA: the first of the two columns of that name, the payment's entity.
  l.campos =
      QVector<Campo>{
          UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
          Exercicio(),                                        // 7-10
          Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
          NumeroEmpenho(),                                    // 16-22
          Codigo(7, QStringLiteral("ID")),                    // 23-29 the distribution row
      } +
      FimDoEstornoDePagamento();  // 30-180
  GeraLayout(run, l);
}

// ---- "RetencaoRestos.txt" and "EstornoRetencaoRestos.txt" -----------------------------------

void RetencaoRestos(ContextoGeracao& run) {
  auto descontos = DescontosDoPeriodo();
  // The court withholding type of every revenue line (FICHA is the line's key: one row each).
  auto tipos = std::make_shared<PrimeiraLinhaPorChave>([](const ContextoGeracao&) {
    return QStringLiteral("SELECT A.FICHA, A.TIPO_RET_PB FROM RECDIS A");
  });

  Layout l;
  l.arquivo = QStringLiteral("RetencaoRestos.txt");
  l.titulo = QStringLiteral("27. RETENCAO RESTOS");
  l.sql = [](ContextoGeracao& e) {
    // Only positive VAREC rows are read, one line per revenue row; FICHA is selected for the type
    // look-up alone.
    return QStringLiteral(
               "SELECT A.FICHA, C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, A.NLANC, "
               "A.VAREC AS VAREC") +
           RetencoesDosRestos(e) + QStringLiteral("AND A.VAREC > 0 ");
  };
  l.campos = InicioDoResto() + QVector<Campo>{
                                   Codigo(7,
                                          [descontos](const Registro& r) {
                                            // Position 0 after the key is NUMSUB, the liquidation
                                            // of the commitment's first 'DESCONTO' payment in the
                                            // period.
                                            return descontos->texto(r, QStringLiteral("PKEMP"), 0);
                                          }),  // 23-29 the liquidation
                                   ValorSemSinal(16, QStringLiteral("VAREC")),  // 30-45
                                   Bruto(1,
                                         [tipos](const Registro& r) {
                                           return tipos->texto(r, QStringLiteral("FICHA"));
                                         }),  // 46
                                   Zeros(),   // 47-52
                               };
  GeraLayout(run, l);
}

void EstornoRetencaoRestos(ContextoGeracao& run) {
  auto descontos = DescontosDoPeriodo();
  // The revenue code of every withholding of the commitments with a withholding in the period.
  auto codigos = std::make_shared<PrimeiraLinhaPorChave>([](const ContextoGeracao& e) {
    // Commitments are picked by any revenue row in the period, of either sign. The LEFT JOIN
    // leaves CODRE null where the revenue line has no RECDIS row.
    return QStringLiteral(
               "SELECT A.PKEMP, D.CODRE FROM RECEIT A LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
               "WHERE A.PKEMP IN (SELECT X.PKEMP FROM RECEIT X WHERE ") +
           Periodo(e, QStringLiteral("X.DTLAN")) + QStringLiteral(")");
  });

  Layout l;
  l.arquivo = QStringLiteral("EstornoRetencaoRestos.txt");
  l.titulo = QStringLiteral("39. ESTORNO RETENCAO RESTOS");
  l.sql = [](ContextoGeracao& e) {
    // Rows are summed per commitment and NLANC, and HAVING keeps negative nets only: 50 and -80 on
    // one NLANC give -30 and one line, while 50 and -50 give 0 and none.
    return QStringLiteral(
               "SELECT C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, A.nlanc, "
               "SUM(A.VAREC) AS VAREC") +
           RetencoesDosRestos(e) +
           QStringLiteral("GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, A.PKEMP, B.DATAE, A.nlanc ") +
           QStringLiteral("HAVING SUM(A.VAREC) < 0");
  };
  l.campos = InicioDoResto() +
             QVector<Campo>{
                 Codigo(7,
                        [descontos](const Registro& r) {
                          // Position 1 is the ID, the distribution row, where RetencaoRestos takes
                          // position 0, the NUMSUB.
                          return descontos->texto(r, QStringLiteral("PKEMP"), 1);
                        }),  // 23-29 the reference (distribution row)
                 Bruto(1,
                       [codigos](const Registro& r) {
                         // No withholding found for the commitment: the type stays blank.
                         const QVariantList* l = codigos->linha(r, QStringLiteral("PKEMP"));
                         // at(0) is the CODRE kept for the commitment, and its first seven
                         // characters choose the type.
                         return l ? TipoRetencaoDoCodigo(Registro::ComoTexto(l->at(0))) : QString();
                       }),                                    // 30
                 NumeroEmpenho(QStringLiteral("NLANC")),      // 31-37
                 ValorSemSinal(16, QStringLiteral("VAREC")),  // 38-53
                 Zeros(),                                     // 54-59
             };
  GeraLayout(run, l);
}
