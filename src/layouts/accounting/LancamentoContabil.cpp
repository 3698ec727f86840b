#include "layouts/accounting/LancamentoContabil.h"

#include <memory>

#include "base/Tdm.h"
#include "base/pcasp/PCASP.h"
#include "formato/FormataCampos.h"
#include "layouts/ContextoGeracao.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/LeituraPorChave.h"

namespace {

// The type of an account's current-account detail ("(4)" → "4"; empty for an account without).
QString TipoDoRegistro(const Registro& r) { return SoNumeros(r.texto(QStringLiteral("TIPO"))); }

bool TipoComDetalhe(const QString& tipo) {
  bool ok = false;
  const int n = tipo.toInt(&ok);
  return ok && n >= 1 && n <= 10 && tipo == QString::number(n);
}

// ---- The statement -------------------------------------------------------------------------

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

// The first type (0 to 10) whose detail the plan's catalogue cannot build; -1 when it builds
// them all. A plan without those rules (a standard plan, or Paraíba before 2014, which uses the
// standard rows) would otherwise make a query with an empty detail.
int TipoSemRegra(ContextoGeracao& e) {
  for (int tipo = 0; tipo <= 10; ++tipo)
    if (ExpressaoDoTipo(e, tipo).trimmed().isEmpty()) return tipo;
  return -1;
}

QString MensagemTipoSemRegra(ContextoGeracao& e) {
  TPCASP& pcasp = *e.dm().PCASP_OBJ;
  return QStringLiteral(
             "O Catálogo de Conta Corrente do Plano de Contas \"%1\" de %2 Não Tem a "
             "Regra de Geração do Tipo %3!\rO Arquivo de Lançamento Contábil Não Foi "
             "Gerado.\rVerifique a Configuração do PCASP do Estado.")
      .arg(pcasp.UFPlano(), pcasp.Exercicio())
      .arg(TipoSemRegra(e));
}

// Entity filter: none when consolidated; a prefeitura also sends the entries of IE 2 of the
// entities of types 1 and 2.
QString FiltroEmpresa(ContextoGeracao& e) {
  if (e.selecao.consolidado)
    e.estado.FILTRO_EMPRESA.clear();
  else if (e.estado.PREFEITURA)
    e.estado.FILTRO_EMPRESA = QStringLiteral(" AND ((CONDIA_TCE.UG IN(") + e.estado.EMPRESAS_UG +
                              QStringLiteral(")) OR ((CONDIA_TCE.IE = 2) AND (E.TIPO IN (1,2))) )");
  else
    e.estado.FILTRO_EMPRESA =
        QStringLiteral(" AND (CONDIA_TCE.UG IN(") + e.estado.EMPRESAS_UG + QStringLiteral("))");
  return e.estado.FILTRO_EMPRESA;
}

// The period's entries that carry a court sequence number, of the run's entities; the closing
// entries (IE 32 or more) only in December.
QString EntradasDoMes(ContextoGeracao& e) {
  const QString empresas = FiltroEmpresa(e);
  const QString encerramento =
      e.estado.mes() != u"12" ? QStringLiteral(" AND (CONDIA_TCE.IE < 32) ") : QString();
  return QStringLiteral("WHERE     (CONDIA_TCE.DATAE >= ") + e.estado.sDtIni +
         QStringLiteral(" AND CONDIA_TCE.DATAE <= ") + e.estado.sDtFim +
         QStringLiteral(") AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) ") + encerramento + empresas +
         u' ';
}

// Accounts without detail: a plain grouped query.
QString ParteSemDetalhe(ContextoGeracao& e, const QString& entradas) {
  return QStringLiteral(
             "SELECT   CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   "
             "CONDIA_TCE.NDOC_TIPO,   (") +
         ExpressaoDoTipo(e, 0) + QStringLiteral(") AS CONTACORRENTE, ") + ColunasComuns() +
         QStringLiteral(
             "  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR FROM CONDIA_TCE INNER JOIN "
             "CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO INNER JOIN TABEMPRESA E ON "
             "E.EMPRESA = CONDIA_TCE.UG ") +
         kJuncaoVinculo + entradas +
         QStringLiteral(
             "AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or "
             "CONPLA_TCE.ESPECIFIC is null) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING "
             "CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ");
}

// Accounts with a detail of type 1 to 10: each journal row (with its SEQUENCIA) is kept in a
// derived table and summed outside. The inner grouping collapses the rows a join repeats; type
// 4 has none, so every joined row counts. The bank detail (type 5) joins the account's details.
QString ParteDoTipo(ContextoGeracao& e, int tipo, const QString& entradas) {
  const QString contas =
      tipo == 5 ? QStringLiteral(
                      "INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA INNER JOIN "
                      "DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA ")
                : QString();
  const QString agrupaLinhas =
      tipo != 4 ? QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ") : QString();
  return QStringLiteral(
             "SELECT UG, SEQ_SAGRES, BALCO, NDOC_TIPO, CONTACORRENTE, TIPO, ISF, ANO_DOC, "
             "CODLO,NDOC, SUM(CREDI - DEBIT) AS VALOR FROM ( SELECT   CONDIA_TCE.SEQUENCIA,   "
             "CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   "
             "CONDIA_TCE.NDOC_TIPO,   (") +
         ExpressaoDoTipo(e, tipo) + QStringLiteral(") AS CONTACORRENTE, ") + ColunasComuns() +
         QStringLiteral(
             "  CONDIA_TCE.CREDI,   CONDIA_TCE.DEBIT  FROM CONDIA_TCE INNER JOIN "
             "TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG INNER JOIN CONPLA_TCE  ON "
             "CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ") +
         contas + kJuncaoVinculo + entradas +
         QStringLiteral("AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(") +
         QString::number(tipo) + QStringLiteral(")') ") + agrupaLinhas +
         QStringLiteral(
             ") GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 HAVING CAST(SUM(CREDI-DEBIT) AS "
             "NUMERIC(14,2)) <> 0 ");
}

QString Consulta(ContextoGeracao& e) {
  const QString entradas = EntradasDoMes(e);
  QStringList partes{ParteSemDetalhe(e, entradas)};
  for (int tipo = 1; tipo <= 10; ++tipo) partes << ParteDoTipo(e, tipo, entradas);
  return partes.join(QStringLiteral(" UNION "));
}

// ---- The record ----------------------------------------------------------------------------

// A record whose balance is zero is not sent.
bool SaldoZerado(const Registro& r) { return r.decimal(QStringLiteral("VALOR")).isZero(); }

// An account with a detail type whose record brings no detail.
bool DetalheNaoInformado(const Registro& r) {
  return TipoComDetalhe(TipoDoRegistro(r)) &&
         r.texto(QStringLiteral("CONTACORRENTE")).trimmed().isEmpty();
}

QString SequenciaSagres(const Registro& r) {
  return QStringLiteral("SEQ. SAGRES: ") + r.texto(QStringLiteral("SEQ_SAGRES"));
}

// The managing unit: in a prefeitura's send that is not consolidated, the chosen entity's for
// every entry (those of IE 2 of other entities too); otherwise the entry's entity's.
QString UnidadeGestoraDoLancamento(const Registro& r) {
  ContextoGeracao& e = r.run();
  if (!e.selecao.consolidado && e.estado.PREFEITURA)
    return e.CodigoUnidadeGestora(e.selecao.empresa.toInt());
  return e.CodigoUnidadeGestora(r.valor(QStringLiteral("UG")).toInt());
}

// "2" credit balance, "1" debit balance.
QString NaturezaDoSaldo(const Registro& r) {
  return r.decimal(QStringLiteral("VALOR")).isNegative() ? QStringLiteral("1")
                                                         : QStringLiteral("2");
}

// The balance without its sign.
QString SaldoSemSinal(const Registro& r) {
  const Decimal v = r.decimal(QStringLiteral("VALOR"));
  return (v.isNegative() ? -v : v).toString();
}

QString TipoEmDoisDigitos(const Registro& r) { return ZerosEsquerda(TipoDoRegistro(r), 2); }

// The financial-surplus indicator: "1" for an "F" on the accounts 1138 and 2188 and on the
// documents of kind "E"; "2" for any other entry.
QString IndicadorSuperavit(const Registro& r) {
  const QString balco = r.texto(QStringLiteral("BALCO"));
  const bool comIndicador = balco.startsWith(QStringLiteral("1138")) ||
                            balco.startsWith(QStringLiteral("2188")) ||
                            r.texto(QStringLiteral("NDOC_TIPO")) == u"E";
  if (!comIndicador) return QStringLiteral("2");
  return r.texto(QStringLiteral("ISF")) == u"F" ? QStringLiteral("1") : QStringLiteral("2");
}

// Fields 9 to 11 come from the query when the entry has a document year, otherwise zeros.
Campo DoDocumento(int largura, const QString& coluna) {
  return Bruto(largura, [largura, coluna](const Registro& r) {
    if (r.texto(QStringLiteral("ANO_DOC")).isEmpty()) return QString(largura, u'0');
    return r.texto(coluna);
  });
}

// The entity's budget unit that stands in the details for a commitment without unit ("00000"
// when the entity has none).
QString UnidadeDoDetalhe(ContextoGeracao& e) {
  const QVariant codlo = e.dm().Conexao.scalar(
      QStringLiteral("SELECT FIRST 1 DESDIS.CODLO FROM DESDIS WHERE DESDIS.EMPRESA = ?"),
      {e.selecao.empresa});
  return ZerosEsquerda(codlo.toString(), 5);
}

// The current-account detail of a record, without dots and dashes. A revenue code (type 4) is
// sent as its court code when its revenue line has one; any other detail has the entity's
// budget unit where it says "XXXXX". Both are read once for the file: the unit with the query,
// the court codes the first time a record of type 4 asks (by the code without dots; of several
// revenue lines with one code the first line, lowest FICHA, gives the court code).
class DetalheDoLancamento {
 public:
  void leUnidade(ContextoGeracao& e) { m_unidade = UnidadeDoDetalhe(e); }

  QString texto(const Registro& r) {
    const QString conta = r.texto(QStringLiteral("CONTACORRENTE"));
    QString detalhe;
    if (TipoDoRegistro(r) == u"4") {
      const QVariantList* receita = m_receitas.linha(r.run(), conta.trimmed());
      const QString codigo = receita ? receita->at(0).toString() : QString();
      detalhe = codigo.trimmed().isEmpty() ? conta : codigo;
    } else {
      detalhe = QString(conta).replace(QStringLiteral("XXXXX"), m_unidade);
    }
    return detalhe.remove(u'.').remove(u'-');
  }

 private:
  QString m_unidade;
  PrimeiraLinhaPorChave m_receitas{[](const ContextoGeracao&) {
    return QStringLiteral(
        "select replace(RECDIS.CODRE, '.', ''), RECDIS.COD_TCE from RECDIS order by RECDIS.FICHA");
  }};
};

}  // namespace

void LancamentoContabil(ContextoGeracao& run) {
  auto detalhe = std::make_shared<DetalheDoLancamento>();
  const ValorRegistro detalheDoRegistro = [detalhe](const Registro& r) {
    return detalhe->texto(r);
  };

  Layout l;
  l.arquivo = QStringLiteral("LancamentoContabil.txt");
  l.titulo = QStringLiteral("32. LANCAMENTO CONTABIL");
  l.numeroErro = 1;
  l.tag = QStringLiteral("LANÇAMENTO CONTABIL");
  l.sql = [detalhe](ContextoGeracao& e) {
    detalhe->leUnidade(e);
    return Consulta(e);
  };
  l.interrupcao =
      InterrupcaoArquivo{[](ContextoGeracao& e) { return TipoSemRegra(e) >= 0; }, QString(),
                         QStringLiteral("Atenção"), IconeMensagem::Aviso, MensagemTipoSemRegra};
  l.omiteRegistro = SaldoZerado;
  l.validacoes = {
      {DetalheNaoInformado, QStringLiteral(" VERIFIQUE O LANÇAMENTO CONTÁBIL"),
       QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"), SequenciaSagres},
  };
  l.campos = {
      Bruto(6, UnidadeGestoraDoLancamento),        // 1-6
      Codigo(8, QStringLiteral("SEQ_SAGRES")),     // 7-14
      ZerosNaLargura(9, QStringLiteral("BALCO")),  // 15-23
      Bruto(1, NaturezaDoSaldo),                   // 24
      Valor(16, SaldoSemSinal),                    // 25-40
      Bruto(30, detalheDoRegistro),                // 41-70
      Bruto(2, TipoEmDoisDigitos),                 // 71-72
      Bruto(1, IndicadorSuperavit),                // 73
      DoDocumento(4, QStringLiteral("ANO_DOC")),   // 74-77
      DoDocumento(5, QStringLiteral("CODLO")),     // 78-82
      DoDocumento(7, QStringLiteral("NDOC")),      // 83-89
      Zeros(),                                     // 90-95
  };
  GeraLayout(run, l);
}
