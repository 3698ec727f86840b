/*
 * Reads a period's budget acts, either decrees or ordinances by the company kind, from the
 * Firebird database, then builds the text pieces of the acts' annex. LeDecretos runs five
 * statements, groups their rows by act number with porDecreto and fills one DecretoAnexo per act.
 * The text functions (TituloAto through LocalEData) take only those filled structures and the
 * AnexoDecretos header, so they need LeDecretos to have run first.
 */
#include "reports/AnexoDecretos.h"

#include <QHash>

#include "formato/FormataCampos.h"
#include "platform/Firebird.h"
#include "base/Regional.h"

namespace {

// The texts break lines with a lone carriage return.
const QString kCR = QStringLiteral("\r");

// The acts of the period, as a condition on DESALD.DECRETO.
const QString kDecretosDoPeriodo =
    QStringLiteral("DESALD.DECRETO IN (SELECT DECRETO FROM CADDECRETO WHERE DTLAN >= :INI AND DTLAN <= :FIM)");

// The appropriations an act reinforces or annuls, with their budget line and its names.
QString dotacoes(const QString& condicao, const QString& ordem) {
  // The caller's condition comes first, then the period condition, joined by AND; ordering always
  // starts with the act, so porDecreto keeps each act's rows in that order. The LEFT JOINs keep a
  // row whose appropriation or names are missing, with nulls in those columns.
  return QStringLiteral(
             "SELECT DESALD.DECRETO, DESDIS.FONINDUSO, DESDIS.FONGRUPO, DESDIS.FONCODIGO, DESALD.FICHA,"
             " DESDIS.VINGRUPO, DESDIS.VINCODIGO, FONINDUSO.DESCRICAO AS FONINDUSODESCR,"
             " FONGRUPO.DESCRICAO AS FONGRUPODESCR, FONCODIGO.DESCRICAO AS FONCODIGODESCR,"
             " VINGRUPO.VINGRUPONOME AS VINGRUPODESCR, VINCODIGO.VINCODIGONOME AS VINCODIGODESCR,"
             " DESDIS.PODER, TABPODER.NOME AS PODER_NOME, DESDIS.ORGAO, TABORGAO.NOME AS ORGAO_NOME,"
             " DESDIS.UNIDADE, TABUNIDADE.NOME AS UNIDADE_NOME, DESDIS.PROGRAMA,"
             " TABPROJATIV.NOME AS PROGRAMA_NOME, DESDIS.CFPRO, DESDIS.CATEC, TABCATEC.NOME, DESALD.VALOR"
             " FROM DESALD"
             " LEFT JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA"
             " LEFT JOIN TABCATEC ON TABCATEC.CATEC = DESDIS.CATEC"
             " LEFT JOIN TABPODER ON TABPODER.PODER = DESDIS.PODER"
             " LEFT JOIN TABORGAO ON TABORGAO.ORGAO = DESDIS.ORGAO AND TABORGAO.PODER = DESDIS.PODER"
             " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO"
             " LEFT JOIN TABPROGRAMA ON TABPROGRAMA.PROGRAMA = DESDIS.PROGRAMA"
             " LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV"
             " LEFT JOIN FONINDUSO ON FONINDUSO.FONINDUSO = DESDIS.FONINDUSO"
             " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO"
             " LEFT JOIN FONCODIGO ON FONCODIGO.FONCODIGO = DESDIS.FONCODIGO"
             " LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = DESDIS.VINGRUPO"
             " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO"
             " WHERE ") +
         condicao + QStringLiteral(" AND ") + kDecretosDoPeriodo + QStringLiteral(" ORDER BY DESALD.DECRETO, ") + ordem;
}

// The rows of each act, by act number, in the order the statement gave them.
QHash<int, QVector<LinhaAnexo>> porDecreto(const QVector<LinhaAnexo>& linhas) {
  QHash<int, QVector<LinhaAnexo>> h;
  // A null or non-numeric DECRETO reads as 0 through toInt, so such rows gather under key 0.
  for (const LinhaAnexo& l : linhas) h[l.value(QStringLiteral("DECRETO")).toInt()].append(l);
  return h;
}

}  // namespace

// Chosen in order: a null DOTAC is special; a DOTAC above zero is supplementary; otherwise CREDITO
// "OR" is supplementary, "EX" extraordinary, anything else special. The blanks around each word
// let it sit between "crédito adicional" and the text that follows.
QString TipoCredito(const QVariant& dotac, const QString& credito) {
  if (dotac.isNull()) return QStringLiteral(" especial ");
  if (ValorDecimal(dotac) > Decimal(0, 2)) return QStringLiteral(" suplementar ");
  const QString c = credito.trimmed();
  if (c == u"OR") return QStringLiteral(" suplementar ");
  if (c == u"EX") return QStringLiteral(" extraordinário ");
  return QStringLiteral(" especial ");
}

AnexoDecretos LeDecretos(fb::Connection& conexao, const SelecaoAnexos& selecao) {
  AnexoDecretos a;
  const QVariantMap periodo{{QStringLiteral("INI"), selecao.DtIni}, {QStringLiteral("FIM"), selecao.DtFim}};

  {
    // Company kind "1" means decrees; any other kind, or no row, means ordinances.
    fb::Query q(conexao, QStringLiteral("SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = "
                                        "(SELECT CADCLI.EMPRESA FROM CADCLI)"));
    q.open();
    a.decreto = q.next() && q.value(0).toString().trimmed() == u"1";
  }
  {
    fb::Query q(conexao, QStringLiteral("SELECT PREN, PRE, CID FROM CADCLI"));
    q.open();
    if (q.next()) {
      a.PREN = q.value(0).toString().trimmed();
      a.PRE = q.value(1).toString().trimmed();
      a.cidade = q.value(2).toString().trimmed();
    }
  }

  // An act may hold several CADDECRETO rows; DISTINCT lists it once, in number order.
  const QVector<LinhaAnexo> atos = LeLinhas(
      conexao,
      QStringLiteral("SELECT DISTINCT DECRETO AS NUMDEC, DTLAN, LEI FROM CADDECRETO WHERE (DTLAN >= :INI AND "
                     "DTLAN <= :FIM) ORDER BY DECRETO"),
      periodo);
  // The header (decreto, PREN, PRE, cidade) is already filled, so an empty period still returns
  // it.
  if (atos.isEmpty()) return a;

  // The movements that reach a budget line, a category, an action and its sub-action: the
  // credit's total and, from the first of them, its kind.
  const QHash<int, QVector<LinhaAnexo>> movimentos = porDecreto(LeLinhas(
      conexao,
      QStringLiteral("SELECT DESALD.DECRETO, DESALD.NLANC, DESALD.FICHA, DESALD.VALOR, DESDIS.DOTAC, DESDIS.CREDITO"
                     " FROM DESALD"
                     " INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA"
                     " INNER JOIN TABCATEC ON TABCATEC.CATEGORIA = DESDIS.CATEGORIA AND TABCATEC.GRUPO = DESDIS.GRUPO"
                     " AND TABCATEC.MODALIDADE = DESDIS.MODALIDADE AND TABCATEC.ELEMENTO = DESDIS.ELEMENTO"
                     " AND TABCATEC.DESDOBRO = DESDIS.DESDOBRO"
                     " INNER JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV"
                     " INNER JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO"
                     " WHERE ") +
          kDecretosDoPeriodo + QStringLiteral(" ORDER BY DESALD.DECRETO, DESALD.NLANC"),
      periodo));
  // Positive movements are the reinforced appropriations; the negative ones below are only those
  // with IE 1 or 3.
  const QHash<int, QVector<LinhaAnexo>> positivos = porDecreto(LeLinhas(
      conexao,
      dotacoes(QStringLiteral("DESALD.VALOR>0"),
               QStringLiteral("DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.PROGRAMA,DESALD.FICHA,DESDIS.CFPRO,"
                              "DESDIS.CATEC,DESALD.VALOR")),
      periodo));
  const QHash<int, QVector<LinhaAnexo>> negativos = porDecreto(LeLinhas(
      conexao,
      dotacoes(QStringLiteral("DESALD.VALOR<0 AND (DESALD.IE=1 OR DESALD.IE=3)"),
               QStringLiteral("DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESALD.FICHA, DESDIS.PROGRAMA,DESDIS.CFPRO,"
                              "DESDIS.CATEC,DESALD.VALOR")),
      periodo));
  // Per act, one total for each IE other than 1: the sources that cover the credit.
  const QHash<int, QVector<LinhaAnexo>> coberturas = porDecreto(LeLinhas(
      conexao,
      QStringLiteral("SELECT DESALD.DECRETO, DESALD.IE, SUM(DESALD.VALOR) AS TOTAL FROM DESALD WHERE DESALD.IE<>1 AND ") +
          kDecretosDoPeriodo + QStringLiteral(" GROUP BY DESALD.DECRETO, DESALD.IE ORDER BY DESALD.DECRETO, DESALD.IE"),
      periodo));

  for (const LinhaAnexo& ato : atos) {
    DecretoAnexo d;
    d.NUMDEC = ato.value(QStringLiteral("NUMDEC")).toInt();
    d.DTLAN = ato.value(QStringLiteral("DTLAN")).toDate();
    d.LEI = ato.value(QStringLiteral("LEI"));
    const QVector<LinhaAnexo> mov = movimentos.value(d.NUMDEC);
    // Only positive values add up: an act reinforcing 500.00 and 300.00 and annulling 800.00 has a
    // total of 800.00.
    for (const LinhaAnexo& m : mov) {
      const Decimal v = ValorDecimal(m.value(QStringLiteral("VALOR")));
      if (v > Decimal(0, 2)) d.total += v;
    }
    // No movement: no budget line to read the kind from, a special credit.
    d.tipoCredito = mov.isEmpty() ? TipoCredito(QVariant(), QString())
                                  : TipoCredito(mov.first().value(QStringLiteral("DOTAC")),
                                                mov.first().value(QStringLiteral("CREDITO")).toString());
    // QHash::value gives an empty vector to an act with no rows of that kind.
    d.positivos = positivos.value(d.NUMDEC);
    d.negativos = negativos.value(d.NUMDEC);
    d.coberturas = coberturas.value(d.NUMDEC);
    a.decretos.append(d);
  }
  return a;
}

QString TituloAto(const AnexoDecretos& a, const DecretoAnexo& d) {
  // The day is padded to two digits, so 5 becomes "05".
  QString data = QStringLiteral("%1 DE %2 DE %3")
                     .arg(d.DTLAN.day(), 2, 10, QLatin1Char('0'))
                     .arg(NomeMes(d.DTLAN.month()))
                     .arg(d.DTLAN.year());
  data = MaiusculasAZ(data);
  data.replace(u'ç', u'Ç');
  // A null LEI leaves the title ending in "LEI N.".
  const QString lei = d.LEI.isNull() ? QString() : d.LEI.toString();
  // "DECRETO" or "PORTARIA" follows the company kind read in LeDecretos.
  return MaiusculasAZ((a.decreto ? QStringLiteral("DECRETO Nº ") : QStringLiteral("PORTARIA Nº ")) +
                      QString::number(d.NUMDEC) + QStringLiteral(" , DE ") + data + QStringLiteral(" - LEI N.") + lei);
}

// tipoCredito carries its own blanks on both sides; two breaks end the text.
QString EmentaAto(const DecretoAnexo& d) {
  return QStringLiteral("Abre no orçamento vigente crédito adicional") + d.tipoCredito +
         QStringLiteral("e da outras providências") + kCR + kCR;
}

QString PreambuloAto(const AnexoDecretos& a) {
  // Decrees close with " DECRETA:", ordinances with " resolve:".
  return QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE ") + a.cidade + QStringLiteral(", no uso de suas atribuições legais.") +
         kCR + kCR + (a.decreto ? QStringLiteral(" DECRETA:") : QStringLiteral(" resolve:")) + kCR;
}

// d.total is the sum of the act's positive movements, formatted with the "#,0.00" pattern and
// passed to EspacosEsquerda with width 17.
QString Artigo1(const DecretoAnexo& d) {
  return QStringLiteral("Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional") + d.tipoCredito +
         QStringLiteral("na importância de ") + QStringLiteral("R$") +
         EspacosEsquerda(FormataNumero(QStringLiteral("#,0.00"), d.total), 17) +
         QStringLiteral(" distribuídos as seguintes dotações:") + kCR + kCR;
}

// Ends in a blank with no line break, unlike the other articles.
QString Artigo2() {
  return QStringLiteral("Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos "
                        "provenientes de: ");
}

// "Est" joins "e decreto" or "a portaria", giving "Este decreto" or "Esta portaria".
QString Artigo3(const AnexoDecretos& a) {
  return QStringLiteral("Artigo 3o.- Est") + (a.decreto ? QStringLiteral("e decreto") : QStringLiteral("a portaria")) +
         QStringLiteral(" entra em vigor na data de sua publicação.") + kCR + kCR;
}

// The city read from CADCLI and the act's date; an empty city leaves the text starting with ", ".
QString LocalEData(const AnexoDecretos& a, const DecretoAnexo& d) {
  return a.cidade + QStringLiteral(", ") + DataPorExtenso(d.DTLAN);
}
