/*
 * Builds the liquidation export files. Liquidacao, LiquidacaoRestos and EstornoLiquidacaoRestos
 * share one query template and one layout skeleton (error number, tag, checks). Each differs only
 * in its Consulta, file, caption and fields. For these three, a LiquidacaoCorrente shared by
 * pointer is refilled per record by preparaRegistro, and the checks and invoice fields read it, so
 * all of them must receive the same pointer. The reversal of liquidations has its own query and
 * fields and sets no checks.
 */
#include "layouts/budget/Liquidacoes.h"

#include <memory>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/budget/DerivacoesLiquidacao.h"

namespace {

// Entity filter of the four files (rule A; B is the appropriation line in every query).
QString FiltroEmpresa(ContextoGeracao& e) {
  // Rebuilt on every call, so the shared state holds the filter of the last query built.
  e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
  return e.estado.FILTRO_EMPRESA;
}

// ---- The family: "Liquidacao.txt", "LiquidacaoRestos.txt", "EstornoLiquidacaoRestos.txt" ------
//
// One query over the liquidations view with the commitment, its category, appropriation line,
// creditor, budget unit and invoices; one record per liquidation and invoice. Lines booked to an
// account beginning with 3211 are left out. What a file changes is stated in its Consulta.

struct Consulta {
  // Inserted between UNIDADE and P.NEMPG, so a non-empty value must end with a comma and must also
  // be covered by agrupaMotivo.
  QString motivo = {};  // a column after the unit
  // Must remain an aggregate named VADEM, because the fields read that column.
  QString liquidado = QStringLiteral("SUM(A.VADEM) AS VADEM");
  // Replaces the whole default, so a Consulta that narrows the lines must repeat the sign test.
  QString condicao = QStringLiteral("   AND (A.VADEM > 0) ");  // amount (and line) condition
  // Placed right before P.NEMPG in the GROUP BY, so it also needs its trailing comma.
  QString agrupaMotivo = {};                                   // the motivo's grouping column
};

// The period bounds are pasted in from e.estado.sDtIni and sDtFim. The 3211 test is ORed with
// BALCO IS NULL, because NOT LIKE on a null is unknown and would drop lines that have no account.
// Every column that is not summed is grouped, so VADEM is summed over the view rows that share
// them.
QString SqlDaFamilia(ContextoGeracao& e, const Consulta& c) {
  return QStringLiteral(" SELECT    DISTINCT B.EMPRESA,    T.CODLO AS UNIDADE,") + c.motivo +
         QStringLiteral(
             "    P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, N.DTLAN, Y.COD_TCE AS "
             "CATEC, A.TCMCE_TIPOFOLHA,   COALESCE(N.VALOR, 0) AS VALOR, COALESCE( "
             "SUBSTRING(N.TIPO_PB FROM 1 FOR 2), '00') AS TIPONOTA,     NFE_CHAVE_ACESSO AS "
             "CHAVENFE, ") +
         c.liquidado +
         QStringLiteral(
             "  FROM VIEWLIQ A    INNER JOIN DESPES P ON P.PKEMP = A.PKEMP    INNER JOIN TABCATEC "
             "Y ON Y.CATEC = P.CATEC    INNER JOIN DESDIS B ON B.FICHA = P.FICHA    INNER JOIN "
             "DESFOR C ON C.CODIF = P.CODIF    LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO    "
             "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB  WHERE    (A.DATAE "
             ">= ") +
         e.estado.sDtIni + QStringLiteral(" AND A.DATAE <= ") + e.estado.sDtFim +
         QStringLiteral(")") + QStringLiteral("   AND (B.EXTRA = 'N') ") +
         QStringLiteral("   AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) ") + c.condicao +
         FiltroEmpresa(e) + QStringLiteral(" GROUP BY B.EMPRESA, T.CODLO, ") + c.agrupaMotivo +
         QStringLiteral("P.NEMPG, P.FICHA, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, N.DTLAN,  ") +
         QStringLiteral(" Y.COD_TCE, A.TCMCE_TIPOFOLHA, VALOR, TIPONOTA, CHAVENFE");
}

// What the family derives from the current record, once per record, for its checks and fields.
struct LiquidacaoCorrente {
  // Order matters here: both flags come from the classification, and the grouping value depends on
  // whether grouping is required.
  void prepara(const Registro& r) {
    nota = NotaFiscalDaLiquidacao(r.texto(QStringLiteral("NOTA")), r.texto(QStringLiteral("SERIE")),
                                  r.valor(QStringLiteral("DTLAN")).toDate());
    classificacao = ClassificacaoDaLiquidacao(r.texto(QStringLiteral("CATEC")));
    notaObrigatoria = NotaObrigatoria(classificacao);
    agrupamentoObrigatorio = AgrupamentoObrigatorio(classificacao);
    agrupamento =
        AgrupamentoFolha(agrupamentoObrigatorio, r.texto(QStringLiteral("TCMCE_TIPOFOLHA")));
  }

  NotaFiscal nota;
  ClassificacaoLiquidacao classificacao;
  bool notaObrigatoria = false, agrupamentoObrigatorio = false;
  // Written in columns 151-160 of Liquidacao.txt only.
  QString agrupamento;
};

// "[NEMPG/FICHA" of the messages.
QString EmpenhoFicha(const Registro& r) {
  // Example: NEMPG 123 and FICHA 45 give "123/45".
  return r.texto(QStringLiteral("NEMPG")) + u'/' + r.texto(QStringLiteral("FICHA"));
}

// The family's layout without its file, caption and fields: query, checks, derived values.
Layout LayoutDaFamilia(const Consulta& consulta, const std::shared_ptr<LiquidacaoCorrente>& atual) {
  // The same atual is captured by preparaRegistro and by the check lambdas. The checks ignore
  // their Registro for the derived values and read whatever the last prepara stored.
  Layout l;
  // The error number and tag are shared by all three files built on this skeleton.
  l.numeroErro = 16;
  l.tag = QStringLiteral("LIQUIDACAO");
  // The Consulta is captured by value, so the caller's copy may be destroyed before the query is
  // built.
  l.sql = [consulta](ContextoGeracao& e) { return SqlDaFamilia(e, consulta); };
  l.preparaRegistro = [atual](const Registro& r) { atual->prepara(r); };
  const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");
  const ValorRegistro empenho = Coluna(QStringLiteral("NEMPG"));
  const auto semAgrupamento = Vazio(QStringLiteral("TCMCE_TIPOFOLHA"));
  // Each check passes an empty third text and builds its message in the last lambda.
  l.validacoes = {
      {[atual](const Registro&) {
         // A missing series is reported only when there is an invoice number. Without a number,
         // the next check decides.
         return !atual->nota.numero.isEmpty() && EstaVazio(atual->nota.serie);
       },
       solucao, QString(), empenho,
       [](const Registro& r) {
         return QStringLiteral("INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [") +
                EmpenhoFicha(r) + QStringLiteral("] ");
       }},
      {[atual](const Registro&) { return atual->notaObrigatoria && atual->nota.numero.isEmpty(); },
       solucao, QString(), empenho,
       [atual](const Registro& r) {
         // Appends the classification's elemento after the commitment and line, e.g. "[123/45/"
         // followed by the element and "] ".
         return QStringLiteral(
                    "INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [") +
                EmpenhoFicha(r) + u'/' + atual->classificacao.elemento + QStringLiteral("] ");
       }},
      {[atual, semAgrupamento](const Registro& r) {
         // Checked only for classifications that require payroll grouping, and then only when
         // TCMCE_TIPOFOLHA is blank.
         return atual->agrupamentoObrigatorio && semAgrupamento(r);
       },
       solucao, QString(), empenho,
       [](const Registro& r) {
         return QStringLiteral(
                    "INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [") +
                EmpenhoFicha(r) + QStringLiteral("] ");
       }},
  };
  return l;
}

// Fields 1-6 of every liquidation file but the reversal of liquidations.
QVector<Campo> InicioDaLiquidacao() {
  // Covers columns 1-37. EstornoLiquidacaoRestos puts its motive at column 38 instead of the
  // invoice block.
  return {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Exercicio(),                                        // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
      Codigo(7, QStringLiteral("NUMSUB")),                // 23-29
      Data(QStringLiteral("DATAE")),                      // 30-37
  };
}

// Fields 1-13 of "Liquidacao.txt" and "LiquidacaoRestos.txt" (columns 1-150).
QVector<Campo> LiquidacaoComNota(const std::shared_ptr<LiquidacaoCorrente>& atual) {
  // The invoice number, series and date come from atual, so this needs the same pointer as
  // LayoutDaFamilia. TIPONOTA is '00' when there is no invoice row, through the query's COALESCE.
  return InicioDaLiquidacao() +
         QVector<Campo>{
             Codigo(2, QStringLiteral("TIPONOTA")),                               // 38-39
             Bruto(44, QStringLiteral("CHAVENFE")),                               // 40-83
             Bruto(15, [atual](const Registro&) { return atual->nota.numero; }),  // 84-98
             Bruto(12, [atual](const Registro&) { return atual->nota.serie; }),   // 99-110
             Bruto(8, [atual](const Registro&) { return atual->nota.data; }),     // 111-118
             Valor(16, QStringLiteral("VALOR")),                                  // 119-134
             Valor(16, QStringLiteral("VADEM")),                                  // 135-150
         };
}

}  // namespace

void Liquidacao(ContextoGeracao& run) {
  auto atual = std::make_shared<LiquidacaoCorrente>();
  Layout l = LayoutDaFamilia(Consulta{}, atual);
  l.arquivo = QStringLiteral("Liquidacao.txt");
  l.titulo = QStringLiteral("14. LIQUIDACAO ");
  // Adds the grouping text and the trailer, 166 columns in all.
  l.campos = LiquidacaoComNota(atual) +
             QVector<Campo>{
                 Bruto(10, [atual](const Registro&) { return atual->agrupamento; }),  // 151-160
                 Zeros(),                                                             // 161-166
             };
  GeraLayout(run, l);
}

// Only the liquidations of carried-over commitments (lines 8000 to 8999); no payroll grouping
// field, although the grouping is still checked.
void LiquidacaoRestos(ContextoGeracao& run) {
  auto atual = std::make_shared<LiquidacaoCorrente>();
  Consulta c;
  // The positive-amount test is repeated because condicao replaces the default.
  c.condicao = QStringLiteral("   AND (A.VADEM > 0) AND (P.FICHA BETWEEN 8000 AND 8999)");
  Layout l = LayoutDaFamilia(c, atual);
  l.arquivo = QStringLiteral("LiquidacaoRestos.txt");
  l.titulo = QStringLiteral("39. LIQUIDACAORESTOS ");
  l.campos = LiquidacaoComNota(atual) + QVector<Campo>{Zeros()};  // 151-156
  GeraLayout(run, l);
}

// The reversals of those liquidations, with their motive and the amount made positive; the
// invoice and payroll checks run as for a liquidation.
void EstornoLiquidacaoRestos(ContextoGeracao& run) {
  auto atual = std::make_shared<LiquidacaoCorrente>();
  Consulta c;
  c.motivo = QStringLiteral(" UPPER(A.PRODU) AS MOTIVO,");
  // Reversals are negative in the view, so the sign is flipped to write the sum positive. For
  // example, -250.00 becomes 250.00.
  c.liquidado = QStringLiteral("SUM(A.VADEM) * -1 AS VADEM");
  c.condicao = QStringLiteral("   AND (A.VADEM < 0) AND (P.FICHA BETWEEN 8000 AND 8999)");
  // Groups by the raw PRODU while selecting it upper-cased.
  c.agrupaMotivo = QStringLiteral("A.PRODU, ");
  Layout l = LayoutDaFamilia(c, atual);
  l.arquivo = QStringLiteral("EstornoLiquidacaoRestos.txt");
  l.titulo = QStringLiteral("40. ESTORNOLIQUIDACAORESTOS ");
  // The 120-column motive follows column 37 directly, then the amount and the trailer, 179 columns
  // in all.
  l.campos = InicioDaLiquidacao() + QVector<Campo>{
                                        Texto(120, QStringLiteral("MOTIVO")),  // 38-157
                                        Valor(16, QStringLiteral("VADEM")),    // 158-173
                                        Zeros(),                               // 174-179
                                    };
  GeraLayout(run, l);
}

// ---- "EstornoLiquidacao.txt" ----------------------------------------------------------------

void EstornoLiquidacao(ContextoGeracao& run) {
  // Unlike the family, no error number, tag or checks are set here.
  Layout l;
  l.arquivo = QStringLiteral("EstornoLiquidacao.txt");
  l.titulo = QStringLiteral("15. ESTORNO LIQUIDACAO");
  l.sql = [](ContextoGeracao& e) {
    // Each row is summed with its sign flipped, so VALOR is positive. GROUP BY 1,2,3,4,5,6,7,8
    // names the eight columns that are not summed by position, so adding a column means updating
    // that list.
    return QStringLiteral(
               "SELECT DISTINCT       B.EMPRESA,       T.CODLO AS UNIDADE,       D.DATAE AS "
               "\"DTEMP\", D.NEMPG, A.NUMSUB, A.NUMSUBA,       A.DATAE AS \"DTLIQ\",       "
               "A.PRODU AS \"PRODU\",       SUM(A.VADEM*-1) AS \"VALOR\"  FROM VIEWLIQ A    "
               "INNER JOIN DESPES D          ON D.PKEMP      = A.PKEMP    INNER JOIN DESDIS B    "
               "      ON B.FICHA      = D.FICHA    INNER JOIN DESFOR C          ON C.CODIF      = "
               "D.CODIF    LEFT  JOIN TABUNIDADE T      ON T.CODLO      = B.CODLO    LEFT  JOIN "
               "VIEWLIQ Q         ON Q.PKEMP      = A.PKEMP AND Q.NUMSUBA = A.NUMSUB  WHERE      "
               "(A.DATAE >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DATAE <= ") + e.estado.sDtFim +
           QStringLiteral(") ") +
           QStringLiteral(" AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) ") +
           QStringLiteral(" AND (A.VADEM < 0) ") + QStringLiteral(" AND (B.EXTRA = 'N') ") +
           FiltroEmpresa(e) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8");
  };
  // Writes both the reversed liquidation and the reversal, then the reversal's date, 186 columns
  // in all.
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Exercicio(),                                        // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
      Codigo(7, QStringLiteral("NUMSUBA")),               // 23-29 the reversed liquidation
      Codigo(7, QStringLiteral("NUMSUB")),                // 30-36 the reversal
      Data(QStringLiteral("DTLIQ")),                      // 37-44
      Texto(120, QStringLiteral("PRODU")),                // 45-164
      ValorSemSinal(16, QStringLiteral("VALOR")),         // 165-180
      Zeros(),                                            // 181-186
  };
  GeraLayout(run, l);
}
