#include "layouts/accounting/LancamentoContabil.h"

#include <memory>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/LeituraPorChave.h"
#include "base/pcasp/PCASP.h"
#include "base/Tdm.h"

namespace {

// The type of an account's current-account detail ("(4)" → "4"; empty for an account without).
QString TipoDoRegistro(const Registro& r) { return SoNumeros(r.texto(QStringLiteral("TIPO"))); }

bool TipoComDetalhe(const QString& tipo) {
  bool ok = false;
  const int n = tipo.toInt(&ok);
  return ok && n >= 1 && n <= 10 && tipo == QString::number(n);
}

// The court codes of the revenue codes (detail of type 4), by the code without dots: read in one
// statement, the first time a record of type 4 asks. Of several revenue lines with one code the
// first line (lowest FICHA) gives the court code.
std::shared_ptr<PrimeiraLinhaPorChave> CodigosReceita() {
  return std::make_shared<PrimeiraLinhaPorChave>([](const ContextoGeracao&) {
    return QStringLiteral("select replace(RECDIS.CODRE, '.', ''), RECDIS.COD_TCE from RECDIS order by RECDIS.FICHA");
  });
}

// The pieces every sub-query shares.
QString ColunasComuns() {
  return QStringLiteral(
      "  CASE    WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'    ELSE "
      "TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))   END AS TIPO,   "
      "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,   "
      "RIGHT('0000'||CONDIA_TCE.ANO_DOC,4) AS ANO_DOC,   LEFT(CONDIA_TCE.CODLO||'00000',5) AS "
      "CODLO,   RIGHT('0000000'||CONDIA_TCE.NDOC,7) AS NDOC, ");
}

const QString kJuncaoVinculo = QStringLiteral(
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
    "CONDIA_TCE.VINCODIGO ");

// The detail expression of a type in the PCASP model's catalogue.
QString ExpressaoDoTipo(ContextoGeracao& e, int tipo) {
  return e.dm().PCASP_OBJ->ContaCorrente(tipo, QStringLiteral("G")).toString();
}

QString Consulta(ContextoGeracao& e) {
  // Entity filter.
  if (e.selecao.consolidado)
    e.estado.FILTRO_EMPRESA.clear();
  else if (e.estado.PREFEITURA)
    e.estado.FILTRO_EMPRESA = QStringLiteral(" AND ((CONDIA_TCE.UG IN(") + e.estado.EMPRESAS_UG +
                              QStringLiteral(")) OR ((CONDIA_TCE.IE = 2) AND (E.TIPO IN (1,2))) )");
  else
    e.estado.FILTRO_EMPRESA =
        QStringLiteral(" AND (CONDIA_TCE.UG IN(") + e.estado.EMPRESAS_UG + QStringLiteral("))");
  // Closing entries (IE 32 or more) go only in December.
  const QString encerramento =
      e.estado.mes() != u"12" ? QStringLiteral(" AND (CONDIA_TCE.IE < 32) ") : QString();
  const QString w = QStringLiteral("WHERE     (CONDIA_TCE.DATAE >= ") + e.estado.sDtIni +
                    QStringLiteral(" AND CONDIA_TCE.DATAE <= ") + e.estado.sDtFim +
                    QStringLiteral(") AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) ") + encerramento +
                    e.estado.FILTRO_EMPRESA + u' ';

  QStringList partes;
  // Accounts without detail: a plain grouped query.
  partes << QStringLiteral(
                "SELECT   CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   "
                "CONDIA_TCE.NDOC_TIPO,   (") +
                ExpressaoDoTipo(e, 0) + QStringLiteral(") AS CONTACORRENTE, ") + ColunasComuns() +
                QStringLiteral(
                    "  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR FROM CONDIA_TCE INNER JOIN "
                    "CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO INNER JOIN TABEMPRESA E ON "
                    "E.EMPRESA = CONDIA_TCE.UG ") +
                kJuncaoVinculo + w +
                QStringLiteral(
                    "AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or "
                    "CONPLA_TCE.ESPECIFIC is null) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING "
                    "CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ");
  // Accounts with a detail of type 1 to 10: each journal row (with its SEQUENCIA) is kept in a
  // derived table and summed outside. The inner grouping collapses the rows a join repeats; type
  // 4 has none, so every joined row counts.
  for (int tipo = 1; tipo <= 10; ++tipo) {
    partes << QStringLiteral(
                  "SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, "
                  "CODLO,NDOC, SUM(CREDI - DEBIT) AS VALOR FROM ( SELECT   CONDIA_TCE.SEQUENCIA,   "
                  "CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   "
                  "CONDIA_TCE.NDOC_TIPO,   (") +
                  ExpressaoDoTipo(e, tipo) + QStringLiteral(") AS CONTACORRENTE, ") +
                  ColunasComuns() +
                  QStringLiteral(
                      "  CONDIA_TCE.CREDI,   CONDIA_TCE.DEBIT  FROM CONDIA_TCE INNER JOIN "
                      "TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG INNER JOIN CONPLA_TCE  ON "
                      "CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ") +
                  (tipo == 5
                       ? QStringLiteral(
                             "INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA INNER JOIN "
                             "DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA ")
                       : QString()) +
                  kJuncaoVinculo + w +
                  QStringLiteral("AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(") +
                  QString::number(tipo) + QStringLiteral(")') ") +
                  (tipo != 4 ? QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ")
                             : QString()) +
                  QStringLiteral(
                      ") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING CAST(SUM(CREDI-DEBIT) AS "
                      "NUMERIC(14,2)) <> 0 ");
  }
  return partes.join(QStringLiteral(" UNION "));
}

// The entity's budget unit that stands in the details for a commitment without unit ("00000"
// when the entity has none).
QString UnidadeDoDetalhe(ContextoGeracao& e) {
  const QVariant codlo = e.dm().Conexao.scalar(
      QStringLiteral("SELECT FIRST 1 DESDIS.CODLO FROM DESDIS WHERE DESDIS.EMPRESA = ?"),
      {e.selecao.empresa});
  return ZerosEsquerda(codlo.toString(), 5);
}

// Fields 9 to 11 come from the query when the entry has a document year, otherwise zeros.
Campo DoDocumento(int largura, const QString& coluna) {
  return Bruto(largura, [largura, coluna](const Registro& r) {
    if (r.texto(QStringLiteral("ANO_DOC")).isEmpty()) return QString(largura, u'0');
    return r.texto(coluna);
  });
}

}  // namespace

void LancamentoContabil(ContextoGeracao& run) {
  auto unidade = std::make_shared<QString>();
  auto receitas = CodigosReceita();

  Layout l;
  l.arquivo = QStringLiteral("LancamentoContabil.txt");
  l.titulo = QStringLiteral("32. LANCAMENTO CONTABIL");
  l.numeroErro = 1;
  l.tag = QStringLiteral("LANÇAMENTO CONTABIL");
  l.sql = [unidade](ContextoGeracao& e) {
    *unidade = UnidadeDoDetalhe(e);
    return Consulta(e);
  };
  l.omiteRegistro = [](const Registro& r) { return r.decimal(QStringLiteral("VALOR")).isZero(); };
  l.validacoes = {
      {[](const Registro& r) {
         return TipoComDetalhe(TipoDoRegistro(r)) &&
                r.texto(QStringLiteral("CONTACORRENTE")).trimmed().isEmpty();
       },
       QStringLiteral(" VERIFIQUE O LANÇAMENTO CONTÁBIL"),
       QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"),
       [](const Registro& r) {
         return QStringLiteral("SEQ. SAGRES: ") + r.texto(QStringLiteral("SEQ_SAGRES"));
       }},
  };
  l.campos = {
      Bruto(6,
            [](const Registro& r) {
              ContextoGeracao& e = r.run();
              if (!e.selecao.consolidado && e.estado.PREFEITURA)
                return e.CodigoUnidadeGestora(e.selecao.empresa.toInt());
              return e.CodigoUnidadeGestora(r.valor(QStringLiteral("UG")).toInt());
            }),                                    // 1-6
      Codigo(8, QStringLiteral("SEQ_SAGRES")),     // 7-14
      ZerosNaLargura(9, QStringLiteral("BALCO")),  // 15-23
      Bruto(1,
            [](const Registro& r) {
              return r.decimal(QStringLiteral("VALOR")).isNegative() ? QStringLiteral("1")
                                                                     : QStringLiteral("2");
            }),  // 24 direction: "2" credit balance, "1" debit balance
      Valor(16,
            [](const Registro& r) {
              const Decimal v = r.decimal(QStringLiteral("VALOR"));
              return (v.isNegative() ? -v : v).toString();
            }),  // 25-40
      Bruto(30,
            [unidade, receitas](const Registro& r) {
              const QString conta = r.texto(QStringLiteral("CONTACORRENTE"));
              QString detalhe;
              if (TipoDoRegistro(r) == u"4") {
                const QVariantList* receita = receitas->linha(r.run(), conta.trimmed());
                const QString codigo = receita ? receita->at(0).toString() : QString();
                detalhe = codigo.trimmed().isEmpty() ? conta : codigo;
              } else {
                detalhe = QString(conta).replace(QStringLiteral("XXXXX"), *unidade);
              }
              return detalhe.remove(u'.').remove(u'-');
            }),                                                                         // 41-70
      Bruto(2, [](const Registro& r) { return ZerosEsquerda(TipoDoRegistro(r), 2); }),  // 71-72
      Bruto(1,
            [](const Registro& r) {
              const QString balco = r.texto(QStringLiteral("BALCO"));
              const bool comIndicador = balco.startsWith(QStringLiteral("1138")) ||
                                        balco.startsWith(QStringLiteral("2188")) ||
                                        r.texto(QStringLiteral("NDOC_TIPO")) == u"E";
              if (!comIndicador) return QStringLiteral("2");
              return r.texto(QStringLiteral("ISF")) == u"F" ? QStringLiteral("1")
                                                            : QStringLiteral("2");
            }),                                   // 73 financial-surplus indicator
      DoDocumento(4, QStringLiteral("ANO_DOC")),  // 74-77
      DoDocumento(5, QStringLiteral("CODLO")),    // 78-82
      DoDocumento(7, QStringLiteral("NDOC")),     // 83-89
      Zeros(),                                    // 90-95
  };
  GeraLayout(run, l);
}
