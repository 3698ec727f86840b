#include "reports/Anexos.h"

#include "formato/FormataCampos.h"
#include "platform/ComoDecimal.h"
#include "platform/Firebird.h"

namespace {

// Indexed by month minus one in NomeMes; the names hold non-ASCII letters ("Março"), so NomeMes
// decodes them with fromUtf8.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Pads to at least two digits with zeros: 3 gives "03", 12 gives "12", 123 stays "123".
QString duasCasas(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A quoted Firebird date literal, e.g. 5 March 2017 gives '05.03.2017'.
QString literalData(const QDate& d) { return u'\'' + d.toString(QStringLiteral("dd.MM.yyyy")) + u'\''; }

// ---- Annexes I to III: commitments -------------------------------------------------------------

// The amounts of a commitment `A` up to the month :MES: annulled, liquidated, paid and still to
// pay, each counting what was booked on the commitment and on the rows that change it (PKEMPA).
QString valoresDoEmpenho(const QString& empenhado) {
  // Closes every "EXTRACT(MONTH FROM ...)" below, so each subquery compares only the month number
  // with :MES, which the caller binds.
  const QString mesDe = QStringLiteral(") <= :MES");
  // Sums the negative amounts of the rows that point at the commitment through PKEMPA, so the
  // result is zero or negative.
  const QString anulacoes =
      QStringLiteral("(SELECT COALESCE(SUM(X.VADEM), 0) FROM DESPES X WHERE X.PKEMPA = A.PKEMP AND X.VADEM < 0 "
                     "AND EXTRACT(MONTH FROM X.DATAE") + mesDe + u')';
  const QString reforcos =
      QStringLiteral("(SELECT COALESCE(SUM(X.VADEM), 0) FROM DESPES X WHERE X.PKEMPA = A.PKEMP AND X.REFORCO = 'S' "
                     "AND EXTRACT(MONTH FROM X.DATAE") + mesDe + u')';
  // `chave` chooses whether the liquidations belong to the commitment itself (PKEMP) or to a row
  // that changes it (PKEMPA); LIQUIDADO adds both.
  const auto liquidado = [&](const QString& chave) {
    return QStringLiteral("(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN DESPES Y ON Y.PKEMP = L.PKEMP "
                          "WHERE Y.") +
           chave + QStringLiteral(" = A.PKEMP AND EXTRACT(MONTH FROM L.DATAE") + mesDe + u')';
  };
  // Built like the liquidations, but reads payment shares and filters by the payment's DTLAN
  // month.
  const auto pago = [&](const QString& chave) {
    return QStringLiteral("(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES Y "
                          "ON Y.PKEMP = P.PKEMP WHERE Y.") +
           chave + QStringLiteral(" = A.PKEMP AND EXTRACT(MONTH FROM P.DTLAN") + mesDe + u')';
  };
  // Turns the negative sum into a positive amount: annulments of -150 and -50 sum to -200, and 0 -
  // (-200) gives ANULADO 200.
  const QString anulado = QStringLiteral("(0 - ") + anulacoes + u')';
  const QString pagos = u'(' + pago(QStringLiteral("PKEMP")) + QStringLiteral(" + ") + pago(QStringLiteral("PKEMPA")) + u')';
  // APAGAR starts from A.VADEM, not from the `empenhado` expression, so the outer query must name
  // the commitment table A. Example: 1000 + reinforcements 200 - annulled 200 - paid 500 gives
  // APAGAR 500.
  return empenhado + QStringLiteral(" AS EMPENHADO, ") + anulado + QStringLiteral(" AS ANULADO, CAST(") +
         liquidado(QStringLiteral("PKEMP")) + QStringLiteral(" + ") + liquidado(QStringLiteral("PKEMPA")) +
         QStringLiteral(" AS NUMERIC(18,2)) AS LIQUIDADO, CAST(") + pagos +
         QStringLiteral(" AS NUMERIC(18,2)) AS PAGO, CAST((A.VADEM + ") + reforcos + QStringLiteral(") - ") + anulado +
         QStringLiteral(" - ") + pagos + QStringLiteral(" AS NUMERIC(18,2)) AS APAGAR");
}

// Inner joins drop commitments whose budget line (FICHA) or supplier (CODIF) is missing; the unit
// and action are left joins, so their names may be null.
const QString kJuncoesEmpenho = QStringLiteral(
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
    " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
    " LEFT JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE"
    " LEFT JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV");

// Sorts by the same COALESCE of the earlier values that the SELECT prints, so rows follow the
// printed unit and category.
const QString kOrdemEmpenhos = QStringLiteral(
    " ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), A.DATAE, A.NEMPG");

// The link filter (always) and the entity filter (unless consolidated) of annexes I to III.
QString filtrosEmpenho(const SelecaoAnexos& s, QVariantMap& p) {
  // The group filter always applies: an empty VGRUPO becomes '%', which matches any VINGRUPO that
  // is not null.
  QString f = QStringLiteral(" AND (A.VINGRUPO LIKE :VGRUPO) ");
  p.insert(QStringLiteral("VGRUPO"), s.VGRUPO.trimmed() + u'%');
  if (!s.VCODIGO.trimmed().isEmpty()) {
    f += QStringLiteral(" AND (A.VINCODIGO LIKE :VCODIGO) ");
    p.insert(QStringLiteral("VCODIGO"), s.VCODIGO.trimmed() + u'%');
  }
  // 0 means consolidated; the entity is compared on the budget line (B), not on the commitment.
  if (s.empresa != 0) {
    f += QStringLiteral(" AND (B.EMPRESA = :EMPRESA) ");
    p.insert(QStringLiteral("EMPRESA"), s.empresa);
  }
  return f;
}

ConsultaAnexo empenhos(const SelecaoAnexos& s) {
  ConsultaAnexo c;
  // When MesDasConsultas gives 0 (no month and no valid period end), "month <= 0" matches no
  // commitment.
  c.parametros.insert(QStringLiteral("MES"), s.MesDasConsultas());
  c.sql = QStringLiteral(
              "SELECT A.PKEMP, A.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO,"
              " COALESCE(A.CODLO_ANT, B.CODLO) AS CODLO, D.NOME AS NOME_UNIDADE,"
              " COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, B.PROJATIV, E.NOME AS NOME_PROJETO,"
              " C.NOME AS FORNECEDOR, ") +
          valoresDoEmpenho(QStringLiteral("COALESCE(A.VADEM, 0)")) + QStringLiteral(" FROM DESPES A") +
          kJuncoesEmpenho +
          QStringLiteral(" WHERE EXTRACT(MONTH FROM A.DATAE) <= :MES AND A.VADEM > 0") +
          filtrosEmpenho(s, c.parametros) + kOrdemEmpenhos;
  return c;
}

// Annexes II and III: what is still payable at the end of the period.
ConsultaAnexo restos(const SelecaoAnexos& s, bool porFornecedor) {
  ConsultaAnexo c;
  c.parametros.insert(QStringLiteral("MES"), s.MesDasConsultas());
  // The period's end goes to the procedure CALCULA_APAGAR, whose rows R are joined back to their
  // commitments; EMPENHADO is then R.VADEM.
  c.parametros.insert(QStringLiteral("DATA"), s.DtFim);
  c.sql = QStringLiteral(
              "SELECT R.PKEMP, R.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO,"
              " COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, C.NOME AS FORNECEDOR, A.PROCLIC AS LICITACAO, ") +
          valoresDoEmpenho(QStringLiteral("COALESCE(R.VADEM, 0)")) +
          QStringLiteral(" FROM CALCULA_APAGAR(:DATA) R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP") + kJuncoesEmpenho +
          QStringLiteral(" WHERE EXTRACT(MONTH FROM A.DATAE) <= :MES AND A.VADEM > 0") +
          (porFornecedor ? QStringLiteral(" AND ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%'))")
                         : QStringLiteral(" AND (B.EXTRA = 'N')")) +
          filtrosEmpenho(s, c.parametros) +
          (porFornecedor ? QStringLiteral(" ORDER BY C.NOME, A.DATAE, R.NEMPG") : kOrdemEmpenhos);
  return c;
}

// ---- Annex IV: assets acquired in the period, not written off in it ----------------------------

ConsultaAnexo bens(const SelecaoAnexos& s) {
  ConsultaAnexo c;
  c.parametros.insert(QStringLiteral("INI"), s.DtIni);
  c.parametros.insert(QStringLiteral("FIM"), s.DtFim);
  // An asset is listed when it has an 'A' movement in the period and no 'B' movement in it; VALOR
  // sums every movement up to FIM, including those before INI. A BALCO_PAT starting with 3312 is
  // classed as immovable, any other as movable.
  c.sql = QStringLiteral(
      "SELECT DISTINCT TRIM(CASE WHEN SUBSTRING(P.BALCO_PAT FROM 1 FOR 4) = '3312' THEN 'BENS IMÓVEIS'"
      " ELSE 'BENS MÓVEIS' END) AS TIPO, M.DATA_MOV, P.BALCO_PAT, M.CODIGO_PAT_MOV, P.DISCR_PAT, P.CHAPA_PAT,"
      " COALESCE((SELECT SUM(V.VALOR_MOV) FROM PT_MOVBEM V WHERE V.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV"
      " AND V.DATA_MOV <= :FIM), 0) AS VALOR"
      " FROM PT_MOVBEM M"
      " INNER JOIN PT_CADPAT P ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV"
      " LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT"
      " LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET"
      " WHERE (M.TIPO_MOV = 'A') AND M.DATA_MOV >= :INI AND M.DATA_MOV <= :FIM"
      " AND NOT EXISTS (SELECT 1 FROM PT_MOVBEM W WHERE W.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV"
      " AND W.TIPO_MOV = 'B' AND W.DATA_MOV >= :INI AND W.DATA_MOV <= :FIM)");
  // The entity comes from the asset's current sector's destination; through the left joins, an
  // asset without sector or destination fails this filter.
  if (s.empresa != 0) {
    c.sql += QStringLiteral(" AND (SD.EMPRESA_DES = :EMPRESA) ");
    c.parametros.insert(QStringLiteral("EMPRESA"), s.empresa);
  }
  // By column position: TIPO, DATA_MOV, then CODIGO_PAT_MOV.
  c.sql += QStringLiteral(" ORDER BY 1 , 2, 4");
  return c;
}

// ---- Annex V: commitments per budget line --------------------------------------------------------

ConsultaAnexo detalhamentoDespesa(const SelecaoAnexos& s) {
  ConsultaAnexo c;
  c.parametros.insert(QStringLiteral("MES"), s.MesDasConsultas());
  // One row per budget line and category summed up to :MES; lines marked EXTRA = 'S' are left out,
  // and the inner joins drop rows missing a unit, action, category or power.
  c.sql = QStringLiteral(
      "SELECT DD.FICHA, DD.PODER, PD.NOME AS NPODER, DD.CODLO, TU.NOME AS LOCAL, DD.CFPRO, TP.NOME,"
      " TP.PROJATIV, DP.CATEC, CT.NOME AS CATEGORIA, TP.TIPO, SUM(DP.VADEM) AS VADEM"
      " FROM DESPES DP"
      " INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA"
      " INNER JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO AND TU.UNIDADE = DD.UNIDADE"
      " INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV"
      " INNER JOIN TABCATEC CT ON CT.CATEC = DP.CATEC"
      " INNER JOIN TABPODER PD ON PD.PODER = DD.PODER"
      " WHERE EXTRACT(MONTH FROM DP.DATAE) <= :MES AND (DD.EXTRA <> 'S') ");
  if (s.empresa != 0) {
    c.sql += QStringLiteral(" AND (DD.EMPRESA = :EMPRESA) ");
    c.parametros.insert(QStringLiteral("EMPRESA"), s.empresa);
  }
  c.sql += QStringLiteral(
      " GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV, DP.CATEC,"
      " CT.NOME, TP.TIPO"
      " ORDER BY DD.PODER,  DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA");
  return c;
}

// ---- Annexes VI and VII: the extra-budgetary ledger ----------------------------------------------

ConsultaAnexo extraOrcamentario(const SelecaoAnexos& s, bool detalhado) {
  ConsultaAnexo c;
  c.parametros.insert(QStringLiteral("INI"), s.DtIni);
  c.parametros.insert(QStringLiteral("FIM"), s.DtFim);
  // Bound once for both branches, since each adds its own EMPRESA condition below.
  if (s.empresa != 0) c.parametros.insert(QStringLiteral("EMPRESA"), s.empresa);
  if (!detalhado) {
    c.sql = QStringLiteral(
        "SELECT A.EMPRESA, E.NOME, A.EXTRA, A.TITCO AS DESCRICAO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL,"
        " SUM(A.CREDI) AS CREDIT, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO) AS SALDO"
        " FROM RAZAO_EXTRA('%','%',:INI,:FIM) A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
        " WHERE (NOT A.EXTRA IS NULL)");
    // E.EMPRESA equals A.EMPRESA through the join, so this matches the detailed branch's filter.
    if (s.empresa != 0) c.sql += QStringLiteral(" AND (E.EMPRESA = :EMPRESA) ");
    c.sql += QStringLiteral(" GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO, A.EXTRA");
    return c;
  }
  // The ledger's own order (each item's opening row first) is kept inside an account and day;
  // the entities come one after the other, as the report groups them.
  c.sql = QStringLiteral(
      "SELECT A.EMPRESA, E.NOME AS NEMPRESA, A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME, A.SALDO_INICIAL,"
      " A.CREDI, A.DEBIT, A.SALDO"
      " FROM (SELECT X.*, ROW_NUMBER() OVER () AS ORDEM FROM RAZAO_EXTRA('%','%',:INI,:FIM) X) A"
      " INNER JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA"
      " WHERE (NOT A.EXTRA IS NULL)");
  if (s.empresa != 0) c.sql += QStringLiteral(" AND (A.EMPRESA = :EMPRESA) ");
  c.sql += QStringLiteral(" ORDER BY A.EMPRESA, A.BALCO, A.DTLAN, A.ORDEM");
  return c;
}

}  // namespace

// ---- Lists -------------------------------------------------------------------------------------

const QVector<DescricaoAnexo>& ListaAnexos() {
  // Built once at the first call; AnexoDoNumeral scans it in this order.
  static const QVector<DescricaoAnexo> lista = {
      {Anexo::I, QStringLiteral("ANEXO I"), QStringLiteral("Relação de Empenhos Emitidos no Exercício")},
      {Anexo::II, QStringLiteral("ANEXO II"), QStringLiteral("Relação dos Restos a Pagar no Exercício")},
      {Anexo::III, QStringLiteral("ANEXO III"), QStringLiteral("Relação dos Restos a Pagar por Fornecedor")},
      {Anexo::IV, QStringLiteral("ANEXO IV"), QStringLiteral("Bens Incorporados")},
      {Anexo::V, QStringLiteral("ANEXO V"), QStringLiteral("Quadro de Detalhamento da Despesa")},
      {Anexo::VI, QStringLiteral("ANEXO VI"),
       QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento")},
      {Anexo::VII, QStringLiteral("ANEXO VII"),
       QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)")},
      {Anexo::VIII, QStringLiteral("ANEXO VIII"), QStringLiteral("Emissão dos Decretos")},
  };
  return lista;
}

// Compares against "ANEXO " plus the trimmed, upper-cased numeral: " viii " gives "ANEXO VIII". On
// false, `*anexo` is left as it was.
bool AnexoDoNumeral(const QString& numeral, Anexo* anexo) {
  for (const DescricaoAnexo& d : ListaAnexos())
    if (d.ANEXOS == QStringLiteral("ANEXO ") + numeral.trimmed().toUpper()) {
      *anexo = d.anexo;
      return true;
    }
  return false;
}

QString NomeMes(int mes) {
  // Any other number gives an empty string, which LinhaReferencia and DataPorExtenso then print as
  // nothing.
  if (mes < 1 || mes > 12) return {};
  return QString::fromUtf8(kMeses[mes - 1]);
}

QStringList LinhasMeses() {
  QStringList l;
  for (int m = 1; m <= 12; ++m) l << duasCasas(m) + QStringLiteral(" - ") + NomeMes(m);
  return l;
}

QString MaiusculasAZ(const QString& texto) {
  QString s = texto;
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  return s;
}

QString DataPorExtenso(const QDate& data) {
  if (!data.isValid()) return {};
  return duasCasas(data.day()) + QStringLiteral(" de ") + NomeMes(data.month()).toLower() + QStringLiteral(" de ") +
         QString::number(data.year());
}

// ---- Selection ---------------------------------------------------------------------------------

void SelecaoAnexos::EscolheMes(int m) {
  // The year comes from the exercise text; the quoted dates below also use that text as it is.
  const int y = ano();
  const int d = UltimoDiaMes(m, y);
  mes = m;
  DtIni = QDate(y, m, m == 1 ? 2 : 1);
  DtFim = QDate(y, m, d);
  sDtIni = QStringLiteral("'01.") + duasCasas(m) + u'.' + exercicio + u'\'';
  // The day is not padded: March 2017 gives '31.03.2017'.
  sDtFim = u'\'' + QString::number(d) + u'.' + duasCasas(m) + u'.' + exercicio + u'\'';
}

// Leaves `mes` as it is, so a month chosen earlier still drives MesDasConsultas over the period's
// end.
void SelecaoAnexos::DefinePeriodo(const QDate& inicio, const QDate& fim) {
  DtIni = inicio;
  DtFim = fim;
  sDtIni = literalData(inicio);
  sDtFim = literalData(fim);
}

void SelecaoAnexos::EscolheEntidade(int e, const QString& nome) {
  empresa = e;
  nomeEmpresa = e == 0 ? QString() : nome;
}

QString SelecaoAnexos::CodEmp() const { return duasCasas(empresa); }

// Example: mes 0 and DtFim 30 June 2017 give 6.
int SelecaoAnexos::MesDasConsultas() const {
  if (mes >= 1 && mes <= 12) return mes;
  return DtFim.isValid() ? DtFim.month() : 0;
}

QString EntidadeAnexo::linha() const { return duasCasas(empresa) + QStringLiteral(" - ") + nome; }

QVector<EntidadeAnexo> EntidadesAnexos(fb::Connection& conexao) {
  QVector<EntidadeAnexo> out;
  // Columns are read by name, so the order of TABEMPRESA's columns does not matter.
  fb::Query q(conexao, QStringLiteral("select * from tabempresa order by empresa ascending"));
  q.open();
  while (q.next()) out.append({q.value(QStringLiteral("EMPRESA")).toInt(), q.value(QStringLiteral("NOME")).toString()});
  return out;
}

// ---- Header ------------------------------------------------------------------------------------

QString TituloAnexo(Anexo anexo) {
  switch (anexo) {
    case Anexo::I: return QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS");
    case Anexo::II: return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO");
    case Anexo::III: return QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR");
    case Anexo::IV: return QStringLiteral("BENS INCORPORADOS");
    case Anexo::V: return QStringLiteral("QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)");
    case Anexo::VI:
      return QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO");
    case Anexo::VII:
      return QStringLiteral(
          "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO");
    case Anexo::VIII: return QStringLiteral("EMISSÃO DOS DECRETOS");
  }
  // Reached only for a value outside the enumeration.
  return {};
}

QString LinhaEntidade(const SelecaoAnexos& s) {
  if (s.empresa == 0) return QStringLiteral("ENTIDADE: CONSOLIDADO");
  // Characters 5 to 54 of the list's line "NN - NAME": the name's first 49 characters.
  return QStringLiteral("ENTIDADE: ") + MaiusculasAZ((u' ' + s.nomeEmpresa).left(50).trimmed());
}

QString LinhaReferencia(Anexo anexo, const SelecaoAnexos& s) {
  if (anexo != Anexo::I) return QStringLiteral("EXERCÍCIO : ") + s.exercicio;
  // Characters 6 to 15 of the month's line "03 - Março".
  const int m = s.MesDasConsultas();
  const QString linha = m >= 1 && m <= 12 ? LinhasMeses().at(m - 1) : QString();
  return QStringLiteral("REFERÊNCIA : ") + MaiusculasAZ(linha.mid(5, 10)) + QStringLiteral(" DE ") + s.exercicio;
}

CabecalhoAnexo Cabecalho(Anexo anexo, const SelecaoAnexos& s, const QString& municipio) {
  CabecalhoAnexo c;
  c.municipio = municipio;
  c.prestacao = QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE ") + s.exercicio;
  c.titulo = TituloAnexo(anexo);
  c.referencia = LinhaReferencia(anexo, s);
  c.entidade = LinhaEntidade(s);
  return c;
}

// ---- Rows --------------------------------------------------------------------------------------

ConsultaAnexo ConsultaDoAnexo(Anexo anexo, const SelecaoAnexos& s) {
  switch (anexo) {
    case Anexo::I: return empenhos(s);
    case Anexo::II: return restos(s, false);
    case Anexo::III: return restos(s, true);
    case Anexo::IV: return bens(s);
    case Anexo::V: return detalhamentoDespesa(s);
    case Anexo::VI: return extraOrcamentario(s, false);
    case Anexo::VII: return extraOrcamentario(s, true);
    // Annex VIII has no single statement here; its acts are read by LeDecretos in
    // reports/AnexoDecretos.h.
    case Anexo::VIII: break;
  }
  return {};
}

Decimal ValorDecimal(const QVariant& v) { return ComoDecimal(v); }

QVector<LinhaAnexo> LeLinhas(fb::Connection& conexao, const QString& sql, const QVariantMap& parametros) {
  fb::Query q(conexao, sql);
  // Every parameter is bound by name, so the map's keys must match the :NAMES in the statement.
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.bind(it.key(), it.value());
  q.open();
  QVector<LinhaAnexo> linhas;
  while (q.next()) {
    LinhaAnexo l;
    // Column names are upper-cased so the layouts find them whatever case the database reports;
    // two columns with the same name keep the later value.
    for (int i = 0; i < q.fieldCount(); ++i) l.insert(q.field(i).name.toUpper(), q.value(i));
    linhas.append(l);
  }
  return linhas;
}

QVector<LinhaAnexo> LinhasDoAnexo(fb::Connection& conexao, Anexo anexo, const SelecaoAnexos& s) {
  const ConsultaAnexo c = ConsultaDoAnexo(anexo, s);
  QVector<LinhaAnexo> linhas = LeLinhas(conexao, c.sql, c.parametros);
  if (anexo == Anexo::V) {
    // The amount goes to the column of the kind of action: project, activity or special operation.
    for (LinhaAnexo& l : linhas) {
      // Example: TIPO "2" and VADEM 1500 give VAL_ATIVIDADE 1500 and null in the other two; a null
      // prints blank through RelatorioBandas::Dinheiro. A TIPO other than 1 to 4 fills none of the
      // three.
      const QString tipo = l.value(QStringLiteral("TIPO")).toString().trimmed();
      const QVariant valor = l.value(QStringLiteral("VADEM"));
      l.insert(QStringLiteral("VAL_PROJETO"), tipo == u"1" ? valor : QVariant());
      l.insert(QStringLiteral("VAL_ATIVIDADE"), tipo == u"2" ? valor : QVariant());
      l.insert(QStringLiteral("VAL_OPESPECIAL"), tipo == u"3" || tipo == u"4" ? valor : QVariant());
    }
  }
  return linhas;
}
