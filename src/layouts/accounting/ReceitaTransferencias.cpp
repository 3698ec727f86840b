/*
 * Builds the five monthly files of revenue, extra-budgetary movement and transfers between
 * entities. Each one fills a Layout with a file name, a caption, an SQL builder and a field list,
 * then hands it to GeraLayout. The budget and extra builders store the company filter in
 * estado.FILTRO_EMPRESA and splice it and the period dates into the text. The transfer builders
 * instead bind the window's managing unit as their one parameter. Fields read result columns by
 * name, so a query's column order can differ from the field order.
 */
#include "layouts/accounting/ReceitaTransferencias.h"

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"

QString SentidoDoValor(const Decimal& valor) {
  return valor > Decimal(0, 0) ? QStringLiteral("1") : QStringLiteral("2");
}

QString SentidoReceitaOrcamentaria(const QString& CODREVERIFICA, const Decimal& valor) {
  // Worked example: a row whose code starts "95" with VAREC 250.00 gives "2", while another code
  // with the same amount gives "1". A "95" row of -40.00 gives "1". The whole string is compared,
  // so callers pass only the two-character prefix.
  if (CODREVERIFICA == u"95") return valor > Decimal(0, 0) ? QStringLiteral("2") : QStringLiteral("1");
  return SentidoDoValor(valor);
}

namespace {

// The direction of the line's amount.
Campo Sentido(const QString& coluna) {
  // The column name is captured by value, so the lambda stays valid after LinhaExtra or
  // GeraTransferencias return. The same helper serves VAREC, VAPAG and VALOR.
  return Bruto(1, [coluna](const Registro& r) { return SentidoDoValor(r.decimal(coluna)); });
}

// The period as MMYYYY.
Campo Competencia() {
  // COMPETENCIA is read from the run state each time a line is formatted. The 6 positions expect
  // the MMYYYY text already built there.
  return Bruto(6, [](const Registro& r) { return r.run().estado.COMPETENCIA; });
}

// The extra-budgetary revenue and expense lines: entity, court account, direction, the signed
// amount, the period.
QVector<Campo> LinhaExtra(const QString& valor) {
  // Shared by ReceitaExtra and DespesaExtra, which differ only in the amount column. Both queries
  // drop zero totals with HAVING, so direction "2" appears here only for a negative sum.
  return {
      Codigo(6, QStringLiteral("CODAUDESP")),         // 1-6
      ZerosNaLargura(9, QStringLiteral("BALCO_TCE")),  // 7-15
      Sentido(valor),                                  // 16
      Valor(16, valor),                                // 17-32
      Competencia(),                                   // 33-38
      Zeros(),                                         // 39-44
  };
}

// Both transfer files: the transfers of the month between the managing unit typed in the window
// and the entities of other managing units, per other unit and kind. The unit reaches the query
// as a bound parameter.
void GeraTransferencias(ContextoGeracao& run, const QString& arquivo, const QString& titulo,
                        const QString& entidade, const QString& consulta) {
  Layout l;
  l.arquivo = arquivo;
  l.titulo = titulo;
  // The caller's text already opens WHERE with the unit condition. This lambda only appends the
  // period on T.DTLAN and groups by the first two columns, the other unit's code and TIPO, so
  // SUM(T.VALOR) adds every transfer of one unit and kind. The dates are spliced as text, so
  // sDtIni and sDtFim must already be literals the server accepts.
  l.sql = [consulta](ContextoGeracao& e) {
    return consulta + QStringLiteral("AND (T.DTLAN >= ") + e.estado.sDtIni +
           QStringLiteral(" AND T.DTLAN <= ") + e.estado.sDtFim + QStringLiteral(") ") +
           QStringLiteral("GROUP BY 1, 2");
  };
  // The single "?" in the caller's condition receives the unit typed in the window, trimmed so
  // surrounding blanks are not compared with CODAUDESP.
  l.parametros = [](ContextoGeracao& e) { return QVariantList{e.selecao.unidade.trimmed()}; };
  // The other unit's code comes from the alias the caller chose (ENT_TRANSF or ENT_BENEF).
  // Direction and amount both read the summed VALOR.
  l.campos = {
      UnidadeGestora(0),                   // 1-6
      Codigo(6, entidade),                 // 7-12
      Bruto(1, QStringLiteral("TIPO")),    // 13
      Sentido(QStringLiteral("VALOR")),    // 14
      Valor(16, QStringLiteral("VALOR")),  // 15-30
      Zeros(),                             // 31-36
  };
  GeraLayout(run, l);
}

// What both transfer queries select and join, from the receiving or the granting side: the
// other unit's court code, the kind ("1" to an entity of type 2, "8" a return, "9" otherwise)
// and the sum; `contaDoLado` is the account of the side of the window's unit.
QString ConsultaTransferencias(const QString& outraUnidade, const QString& contaDoLado) {
  // The CASE tests D.TIPO first, so a transfer to an entity of type 2 is kind '1' even when
  // negative, and only other transfers split by sign. Example: 100.00 and -30.00 to another type
  // give kind 9, direction "1", 100.00 and kind 8, direction "2", -30.00. DESCON is an inner join
  // on the window side's account, so a transfer without that account is dropped. The text ends
  // right after WHERE, so a condition must follow.
  return QStringLiteral("SELECT      ") + outraUnidade +
         QStringLiteral(",      CASE       WHEN D.TIPO = 2 THEN '1'       WHEN T.VALOR < 0 THEN "
                        "'8'       ELSE '9'      END AS \"TIPO\",      SUM(T.VALOR) AS \"VALOR\" "
                        "FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON O.EMPRESA  = "
                        "T.ENTIDADEORIGEM INNER JOIN TABEMPRESA D ON D.EMPRESA  = "
                        "T.ENTIDADEDESTINO INNER JOIN DESCON C     ON C.CONTA    = ") +
         contaDoLado +
         QStringLiteral(" LEFT  JOIN VINCODIGO V  ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = "
                        "C.VINCODIGO WHERE     ");
}

}  // namespace

void ReceitaOrcamentaria(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("ReceitaOrcamentaria.txt");
  l.titulo = QStringLiteral("19. RECEITAORCAMENTARIA");
  l.sql = [](ContextoGeracao& e) {
    // Alias R names RECDIS in both halves of the UNION, so the same entity list restricts the
    // collected revenue and the deductions.
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (R.EMPRESA IN("));
    const QString& ini = e.estado.sDtIni;
    // The first half reads RECEITA_NIVEL over the period, skipping rows with MES 0 and codes
    // starting 9510. The second reads RECEIT postings dated in the period whose deduction
    // reference starts 9510, with a valid RECTAB code. A deduction code starting "95" loses those
    // two characters in CODRE but keeps them in CODREVERIFICA, which reverses the direction.
    // TIPORECEITA is '3' for 95, '4' for 1328 (in the second half only with TIPOLANC 2), '5' for
    // other codes starting 9, else '1'.
    const QString& fim = e.estado.sDtFim;
    // The revenue collected in the period, and the deductions booked in it.
    return QStringLiteral(
               "SELECT E.CODAUDESP, R.COD_TCE AS CODRE, substring(R.COD_TCE from 1 for 2) as "
               "CODREVERIFICA, VINCODIGO.VINCODIGO_TCE,       case         WHEN R.CODRE LIKE "
               "'95%' then '3'         WHEN R.CODRE LIKE '1328%' then '4'         WHEN R.CODRE "
               "LIKE '9%' and R.CODRE not LIKE '95%' then '5'       else '1' end AS TIPORECEITA,  "
               "SUM(A.MES) AS VAREC  FROM RECEITA_NIVEL(") +
           ini + u',' + fim +
           QStringLiteral(
               ") A  INNER JOIN RECDIS R ON R.FICHA = A.FICHA  INNER JOIN TABEMPRESA E ON "
               "E.EMPRESA = R.EMPRESA  LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND "
               "VINCODIGO.VINCODIGO = R.VINCODIGO  WHERE      (R.EXTRA = 'N')  AND (A.MES <> 0)  "
               "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') ") +
           e.estado.FILTRO_EMPRESA +
           QStringLiteral(
               "GROUP BY E.CODAUDESP, R.COD_TCE, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, "
               "TIPORECEITA UNION SELECT E.CODAUDESP,  case  when D.COD_TCE like '95%' then "
               "substring(D.COD_TCE from 3 for 10)  else D.COD_TCE end as CODRE,  "
               "substring(D.COD_TCE from 1 for 2) as CODREVERIFICA, VINCODIGO.VINCODIGO_TCE,    "
               "   case         WHEN D.COD_TCE LIKE '95%' then '3'         WHEN(R.CODRE LIKE "
               "'1328%') and A.TIPOLANC = 2 then '4'         WHEN R.CODRE LIKE '9%' and R.CODRE "
               "not LIKE '95%' then '5'       else '1' end AS TIPORECEITA,  SUM(A.VAREC) AS VAREC "
               "FROM RECEIT A INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ INNER JOIN "
               "RECDIS R ON R.FICHA  = D.FICHA INNER JOIN RECTAB T ON T.CODRE  = D.CODRE INNER "
               "JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA LEFT JOIN VINCODIGO ON "
               "VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = R.VINCODIGO WHERE     "
               "(R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO "
               "= 'S') AND (A.DTLAN >= ") +
           ini + QStringLiteral(" AND A.DTLAN <= ") + fim + QStringLiteral(") ") +
           e.estado.FILTRO_EMPRESA +
           QStringLiteral("GROUP BY E.CODAUDESP, CODRE, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, "
                          "TIPORECEITA  ");
  };
  // CODRE and VINCODIGO_TCE keep only their digits to fit 8 and 4 positions. The direction comes
  // from CODREVERIFICA and the sum, and the amount beside it goes unsigned.
  l.campos = {
      Codigo(6, QStringLiteral("CODAUDESP")),  // 1-6
      Bruto(8, [](const Registro& r) { return SoNumeros(r.texto(QStringLiteral("CODRE"))); }),  // 7-14
      Bruto(1,
            [](const Registro& r) {
              return SentidoReceitaOrcamentaria(r.texto(QStringLiteral("CODREVERIFICA")),
                                                r.decimal(QStringLiteral("VAREC")));
            }),  // 15
      Bruto(4,
            [](const Registro& r) { return SoNumeros(r.texto(QStringLiteral("VINCODIGO_TCE"))); }),  // 16-19
      Bruto(1, QStringLiteral("TIPORECEITA")),       // 20
      // The direction carries the sign.
      ValorSemSinal(16, QStringLiteral("VAREC")),    // 21-36
      Competencia(),                                 // 37-42
      Zeros(),                                       // 43-48
  };
  GeraLayout(run, l);
}

void ReceitaExtra(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("ReceitaExtra.txt");
  l.titulo = QStringLiteral("20. RECEITAEXTRA");
  // The court account is RECDIS's own BALCO_TCE, or the extra-budgetary record's when that is
  // NULL. Lines are grouped by entity and court account.
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
    return QStringLiteral(
               "SELECT DISTINCT      TABEMPRESA.CODAUDESP,      CASE        WHEN SUBSTRING(B.BALCO "
               "FROM 1 FOR 4) = '3237' THEN '451120200'       ELSE COALESCE(B.BALCO_TCE, "
               "X.BALCO_TCE)       END AS \"BALCO_TCE\",   SUM(A.VAREC) AS VAREC  FROM RECEIT A  "
               "INNER JOIN RECDIS B   ON B.FICHA = A.FICHA  INNER JOIN EXTRA X  ON X.EXTRA = "
               "B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA  INNER JOIN TABEMPRESA ON "
               "TABEMPRESA.EMPRESA = B.EMPRESA  WHERE     SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN "
               "('3237','3211')  AND (A.DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" GROUP BY 1, 2  HAVING SUM(A.VAREC) <> 0");
  };
  l.campos = LinhaExtra(QStringLiteral("VAREC"));
  GeraLayout(run, l);
}

void DespesaExtra(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("DespesaExtra.txt");
  l.titulo = QStringLiteral("21. DESPESAEXTRA");
  // Payments come from VIEWVAPAG dated by DTPAG within the period, for items flagged EXTRA 'S'
  // outside local account 3237. Lines are grouped by court account and entity, and zero totals are
  // dropped.
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
    // The payments of items of local account 3211 take their court account from the
    // commitment; every other item from itself or its extra-budgetary record.
    const QString recuo(56, u' ');
    // recuo puts blanks between the joined pieces so no WHEN runs into the word before it, as
    // "CASEWHEN" would. Branches are tried in order. Digits 8-9 of CATEC_ANT in 21, 22 or 71 give
    // the credit account, and 91 gives '113510800' with PRECATORIO 'E' or the credit account with
    // 'O'. Any 91 with another flag falls through to the later tests.
    return QStringLiteral("SELECT DISTINCT CASE  WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') "
                          "THEN CASE") +
           recuo +
           QStringLiteral("WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) IN ('21','22','71') THEN "
                          "C.BALCO_CREDITO") +
           recuo +
           QStringLiteral("WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) = 91 AND C.PRECATORIO = 'E' "
                          "THEN '113510800'") +
           recuo +
           QStringLiteral("WHEN SUBSTRING(C.CATEC_ANT FROM 8 FOR 2) = 91 AND C.PRECATORIO = 'O' "
                          "THEN C.BALCO_CREDITO") +
           recuo + QStringLiteral("WHEN C.BALCO_DEBITO LIKE '1156%' THEN '213110199'") + recuo +
           QStringLiteral("WHEN C.BALCO_CREDITO NOT LIKE '2%' THEN '213110199'") + recuo +
           QStringLiteral(
               "ELSE C.BALCO_CREDITO END   ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE)   END AS "
               "\"BALCO_TCE\",   E.CODAUDESP,   SUM(A.VAPAG) AS VAPAG  FROM VIEWVAPAG A  INNER "
               "JOIN DESDIS B     ON B.FICHA = A.FICHA  INNER JOIN TABEMPRESA E ON E.EMPRESA = "
               "B.EMPRESA  INNER JOIN EXTRA X      ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = "
               "B.EMPRESA  INNER JOIN DESPES C     ON C.PKEMP = A.PKEMP  WHERE      (B.EXTRA = "
               "'S')  AND SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237')  AND (A.DTPAG >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DTPAG <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" GROUP BY 1,2  HAVING SUM(A.VAPAG) <> 0");
  };
  // The court account comes before the entity here, unlike ReceitaExtra, which is harmless because
  // LinhaExtra reads columns by name.
  l.campos = LinhaExtra(QStringLiteral("VAPAG"));
  GeraLayout(run, l);
}

// The window's unit is the destination, the origin is the other unit, and the destination's
// account is joined. coalesce makes an origin without court code compare as 0, so its transfers
// stay in the file.
void TransfRecebida(ContextoGeracao& run) {
  GeraTransferencias(
      run, QStringLiteral("TransfRecebida.txt"), QStringLiteral("22. TRANSFRECEBIDA"),
      QStringLiteral("ENT_TRANSF"),
      ConsultaTransferencias(QStringLiteral("O.CODAUDESP AS \"ENT_TRANSF\""),
                             QStringLiteral("T.CONTADESTINO")) +
          QStringLiteral("(D.CODAUDESP = ?)  AND (coalesce(O.CODAUDESP,0) <> "
                         "coalesce(D.CODAUDESP,0)) "));
}

// The window's unit is the origin, and the origin's account is joined. The plain <> test is not
// true when the destination has no court code, so those transfers are left out of this file.
void TransfConcedida(ContextoGeracao& run) {
  GeraTransferencias(
      run, QStringLiteral("TransfConcedida.txt"), QStringLiteral("23. TRANSFCONCEDIDA"),
      QStringLiteral("ENT_BENEF"),
      ConsultaTransferencias(QStringLiteral("D.CODAUDESP AS \"ENT_BENEF\""),
                             QStringLiteral("T.CONTAORIGEM")) +
          QStringLiteral("(O.CODAUDESP = ?) AND (D.CODAUDESP <> O.CODAUDESP) "));
}
