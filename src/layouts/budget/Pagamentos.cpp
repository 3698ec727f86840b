#include "layouts/budget/Pagamentos.h"

#include <QHash>
#include <memory>
#include <optional>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/budget/DerivacoesLiquidacao.h"
#include "platform/ComoDecimal.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"
#include "base/TipoContaBancaria.h"

namespace {

// Entity filter of the four files (rule A; C is the appropriation line in every query).
QString FiltroEmpresa(ContextoGeracao& e) {
  e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (C.EMPRESA IN("));
  return e.estado.FILTRO_EMPRESA;
}

// ---- "Pagamentos.txt" -----------------------------------------------------------------------

// A payment's distribution rows with their commitment, appropriation line, account detail (matched
// on CONTAD alone, which is unique over all accounts) and the commitment's source.
const QString kRateioDoEmpenho = QStringLiteral(
    "FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN DESDIS C ON "
    "C.FICHA = B.FICHA  INNER JOIN DESCON_DETALHE E ON A.CONTA = A.CONTA and E.CONTAD = A.CONTAD  "
    "INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO  ");

// The payment total of every liquidation paid in the period: the positive distributions of the
// same budget unit, commitment number, liquidation and entity, whatever their account (the
// withheld part, 'DESCONTO', included). The whole period is read in one grouped statement, the
// first time a record asks; a liquidation the statement did not return has a zero total.
//
// A key matches as the equality of the columns would in the database: a unit compares without
// its trailing spaces, and a missing commitment or liquidation number (NULL) matches nothing.
class TotaisPagamento {
 public:
  Decimal total(ContextoGeracao& run, const Registro& r) {
    if (!m_lidos) le(run);
    const auto k = chave(r.texto(QStringLiteral("UNIDADE")), r.valor(QStringLiteral("NEMPG")),
                         r.valor(QStringLiteral("NUMSUB")), r.valor(QStringLiteral("EMPRESA")));
    return k ? m_totais.value(*k, Decimal(0, 2)) : Decimal(0, 2);
  }

 private:
  static std::optional<QString> chave(QString unidade, const QVariant& nempg,
                                      const QVariant& numsub, const QVariant& empresa) {
    if (nempg.isNull() || numsub.isNull() || empresa.isNull()) return std::nullopt;
    while (unidade.endsWith(u' ')) unidade.chop(1);
    return unidade + QChar(0x1F) + nempg.toString() + QChar(0x1F) + numsub.toString() +
           QChar(0x1F) + empresa.toString();
  }

  void le(ContextoGeracao& e) {
    m_lidos = true;
    fb::Query q(
        e.dm().Conexao,
        QStringLiteral("SELECT T.CODLO, A.NEMPG, A.NUMSUB, C.EMPRESA, COALESCE(SUM(A.VALOR), "
                       "0) AS VALOR  ") +
            kRateioDoEmpenho +
            QStringLiteral(" LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO  WHERE      "
                           "(A.DTLAN >= ") +
            e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
            QStringLiteral(") ") + QStringLiteral(" AND (C.EXTRA = 'N') ") +
            QStringLiteral(" AND (A.VALOR > 0) ") + e.estado.FILTRO_EMPRESA +
            QStringLiteral(" GROUP BY T.CODLO, A.NEMPG, A.NUMSUB, C.EMPRESA"));
    q.open();
    while (q.next()) {
      // A distribution without a unit is found by no record (its unit would have to be NULL).
      if (q.value(0).isNull()) continue;
      const auto k = chave(q.value(0).toString(), q.value(1), q.value(2), q.value(3));
      if (k) m_totais.insert(*k, ComoDecimal(q.value(4)));
    }
  }

  QHash<QString, Decimal> m_totais;
  bool m_lidos = false;
};

}  // namespace

void Pagamentos(ContextoGeracao& run) {
  auto totais = std::make_shared<TotaisPagamento>();
  auto total = std::make_shared<QString>();  // the current record's total field

  Layout l;
  l.arquivo = QStringLiteral("Pagamentos.txt");
  l.titulo = QStringLiteral("16. PAGAMENTOS ");
  l.numeroErro = 17;
  l.tag = QStringLiteral("PAGAMENTOS");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT DISTINCT     C.EMPRESA,     T.CODLO AS UNIDADE,     A.NEMPG,     A.NUMSUB, "
               "    A.DTLAN,     E.BALCO_TCE,     A.CONTA,     DESCON.AGENCIA,     DESCON.BANCO,   "
               "  G.VINCODIGO_TCE,     A.CHEQN,   ") +
           TipoContaBancaria(QStringLiteral("E.BALCO_TCE")) + QStringLiteral(" AS TIPOCONTA  ") +
           kRateioDoEmpenho +
           QStringLiteral(
               "INNER JOIN DESCON ON DESCON.CONTA = A.CONTA  LEFT  JOIN TABUNIDADE T ON "
               "T.CODLO = C.CODLO  WHERE (A.DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + QStringLiteral(" AND (C.EXTRA = 'N') ") +
           QStringLiteral(" AND (B.VADEM > 0) ") + QStringLiteral(" AND (A.CHEQN <> 'DESCONTO') ") +
           FiltroEmpresa(e);
  };
  l.preparaRegistro = [totais, total](const Registro& r) {
    *total = CampoValor(totais->total(r.run(), r).toString(), 16);
  };
  // A payment whose liquidation has no payment total is dropped silently.
  l.omiteRegistro = [total](const Registro&) { return !PagamentoComValor(*total); };
  l.validacoes = {
      {[](const Registro& r) {
         return FonteSemCodigoTCE(r.texto(QStringLiteral("VINCODIGO_TCE")));
       },
       QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                      "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""),
       QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
       [](const Registro& r) {
         return QStringLiteral("EMPENHO: ") + r.texto(QStringLiteral("NEMPG"));
       }},
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),       // 1-6
      Exercicio(),                                             // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),                    // 11-15
      NumeroEmpenho(),                                         // 16-22
      Codigo(7, QStringLiteral("NUMSUB")),                     // 23-29
      Data(QStringLiteral("DTLAN")),                           // 30-37
      Bruto(16, [total](const Registro&) { return *total; }),  // 38-53 payment total
      Bruto(13,
            [](const Registro& r) {
              return ContaDoPagamento(r.texto(QStringLiteral("BALCO_TCE")),
                                      r.texto(QStringLiteral("CONTA")));
            }),  // 54-66
      Codigo(6,
             [](const Registro& r) { return Apara(r.texto(QStringLiteral("AGENCIA"))); }),  // 67-72
      Codigo(3,
             [](const Registro& r) { return Apara(r.texto(QStringLiteral("BANCO"))); }),  // 73-75
      Bruto(6,
            [](const Registro& r) {
              return ChequeDoPagamento(r.texto(QStringLiteral("CHEQN")));
            }),                               // 76-81
  };
  l.campos += ZerosDoPagamento();  // 82-114
  l.campos += {
      Bruto(4,
            [](const Registro& r) {
              return FonteDoPagamento(r.texto(QStringLiteral("VINCODIGO_TCE")));
            }),                               // 115-118
      Bruto(1, QStringLiteral("TIPOCONTA")),  // 119
      Zeros(),                                // 120-125
  };
  GeraLayout(run, l);
}

// ---- "EstornoPagamento.txt" -----------------------------------------------------------------

void EstornoPagamento(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("EstornoPagamento.txt");
  l.titulo = QStringLiteral("17. ESTORNO DE PAGAMENTO");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT DISTINCT    C.EMPRESA, B.DATAE \"DTEMP\", T.CODLO AS UNIDADE, A.NEMPG, "
               "COALESCE(S.NUMSUBA,A.NUMSUB) NUMSUB, A.DTLAN,    W.PRODU, SUM(A.VALOR*-1) AS "
               "\"VALOR\"  FROM RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = "
               "A.PKEMP "
               "        INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN DESDIS C ON "
               "C.FICHA = B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER "
               "JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO         "
               "INNER JOIN ORDPAG W ON W.ORDPG = A.ORDPG         LEFT JOIN TABUNIDADE T ON T.CODLO "
               "= C.CODLO         LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB  "
               "WHERE      (A.DTLAN >= ") +
           e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") + e.estado.sDtFim +
           QStringLiteral(") ") + QStringLiteral(" AND (C.EXTRA = 'N') ") +
           QStringLiteral(" AND (A.VALOR < 0) ") +
           QStringLiteral(" AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) ") +
           FiltroEmpresa(e) +
           QStringLiteral(
               " GROUP BY C.EMPRESA, B.DATAE, T.CODLO, A.NEMPG, "
               "COALESCE(S.NUMSUBA,A.NUMSUB), A.DTLAN, W.PRODU");
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Ano(QStringLiteral("DTEMP")),                       // 7-10 year of the commitment
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
      Codigo(7, QStringLiteral("NUMSUB")),                // 23-29
  };
  l.campos += FimDoEstornoDePagamento();  // 30-180
  GeraLayout(run, l);
}

QVector<Campo> ZerosDoPagamento() {
  return {
      Fixo(QStringLiteral("00000000000")),    // 82-92
      Fixo(QStringLiteral("000")),            // 93-95
      Fixo(QStringLiteral("000000")),         // 96-101
      Fixo(QStringLiteral("0000000000000")),  // 102-114
  };
}

QVector<Campo> FimDoEstornoDePagamento() {
  return {
      Data(QStringLiteral("DTLAN")),               // 30-37
      Texto(120, QStringLiteral("PRODU")),         // 38-157
      Fixo(QStringLiteral("S")),                   // 158
      ValorSemSinal(16, QStringLiteral("VALOR")),  // 159-174
      Zeros(),                                     // 175-180
  };
}

// ---- "Retencao.txt" and "EstornoRetencao.txt" -------------------------------------------------

namespace {

// The withholdings booked as revenue on a commitment, with its creditor, appropriation line and
// revenue line, up to the period's opening condition.
const QString kRetencoesDoEmpenho = QStringLiteral(
    "  FROM RECEIT A    INNER JOIN DESPES B ON B.PKEMP = A.PKEMP    INNER JOIN DESFOR E ON "
    "E.CODIF = B.CODIF    INNER JOIN DESDIS C ON C.FICHA = B.FICHA    INNER JOIN RECDIS D ON "
    "D.FICHA = A.FICHA    LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO    LEFT JOIN DESSUB S ON "
    "S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB  WHERE (A.DTLAN >= ");

// The period, the amount's sign, the entities, budget lines only; with "Exportar Apenas
// Registros Válidos", only creditors with a tax number (as the annulments of commitments).
QString RetencoesDoMes(ContextoGeracao& e, const QString& sinal) {
  const QString validos = e.selecao.validar
                              ? QStringLiteral("AND ((NOT E.INSMF IS NULL) AND (E.INSMF <> '')) ")
                              : QString();
  return kRetencoesDoEmpenho + e.estado.sDtIni + QStringLiteral(" AND A.DTLAN <= ") +
         e.estado.sDtFim + QStringLiteral(")") + sinal + FiltroEmpresa(e) +
         QStringLiteral(" AND (C.EXTRA = 'N') ") + validos;
}

// The kind of a withheld amount from its revenue code and flags: the first branch that holds.
// The withholding annulments select it and group by it.
const QString kTipoRetencao = QStringLiteral(
    "CASE       WHEN  SUBSTRING(D.CODRE from 1 for 4) = '1113' THEN 1       WHEN "
    "SUBSTRING(D.CODRE from 1 for 4) = '1112' THEN 2       WHEN SUBSTRING(D.CODRE from 1 for 4)= "
    "'1210' THEN 4       WHEN D.INSS = 'S' THEN 3       WHEN D.IRRF = 'S' THEN 2       WHEN D.INSS "
    "= 'S' THEN 1       WHEN D.PREV = 'S' THEN 4       ELSE 5     END");

// Fields 1-5 of both files: managing unit, year, unit, commitment and liquidation ("1" when the
// withholding has none).
QVector<Campo> InicioDaRetencao() {
  return {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Exercicio(),                                        // 7-10
      Codigo(5, QStringLiteral("UNIDADE")),               // 11-15
      NumeroEmpenho(),                                    // 16-22
      Codigo(7,
             [](const Registro& r) {
               return LiquidacaoDaRetencao(r.texto(QStringLiteral("NUMSUB")));
             }),  // 23-29
  };
}

}  // namespace

void Retencao(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("Retencao.txt");
  l.titulo = QStringLiteral("18. RETENCAO ");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT     C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.NUMSUB,     D.tipo_ret_pb as "
               "\"TIPO_RET\",     sum(A.VAREC) as varec") +
           RetencoesDoMes(e, QStringLiteral(" AND A.VAREC > 0 ")) +
           QStringLiteral(" GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, A.NUMSUB, D.tipo_ret_pb ") +
           QStringLiteral(" ORDER by 1, 2, 3, 4");
  };
  l.campos = InicioDaRetencao() + QVector<Campo>{
                                      ValorSemSinal(16, QStringLiteral("VAREC")),  // 30-45
                                      Bruto(1, QStringLiteral("TIPO_RET")),        // 46
                                      Zeros(),                                     // 47-52
                                  };
  GeraLayout(run, l);
}

void EstornoRetencao(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("EstornoRetencao.txt");
  l.titulo = QStringLiteral("38. ESTORNO RETENCAO ");
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral("SELECT     C.EMPRESA, T.CODLO AS UNIDADE, B.NEMPG, A.NUMSUB,     ") +
           kTipoRetencao +
           QStringLiteral(" \"TIPO_RET\", A.NLANC AS NUMRETENCAO,     SUM(A.VAREC) * -1 AS VAREC") +
           RetencoesDoMes(e, QStringLiteral(" AND A.VAREC < 0 ")) +
           QStringLiteral(" GROUP BY C.EMPRESA, T.CODLO, B.NEMPG, A.NUMSUB, ") + kTipoRetencao +
           QStringLiteral(", A.NLANC ") + QStringLiteral(" ORDER by 1, 2, 3, 4");
  };
  l.campos = InicioDaRetencao() + QVector<Campo>{
                                      Bruto(1, QStringLiteral("TIPO_RET")),          // 30
                                      NumeroEmpenho(QStringLiteral("NUMRETENCAO")),  // 31-37
                                      ValorSemSinal(16, QStringLiteral("VAREC")),    // 38-53
                                      Zeros(),                                       // 54-59
                                  };
  GeraLayout(run, l);
}
