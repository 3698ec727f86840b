/*
 * Turns database values into the fixed-width fields of the SAGRES export files and into the SQL
 * filters of the search screens. Codes and amounts share one chain: points are dropped, LimpaTexto
 * removes quotes, slashes and hyphens and applies the accent table, spaces are dropped, and zeros
 * pad the left. The accent table is a function-local static built on first use, and
 * UnidadesGestoras reads its map on its first look-up and keeps it. Both FiltroLike forms build
 * the same patterns and differ only in whether each one is inlined as a quoted literal or bound to
 * a "?" marker.
 */
#include "formato/FormataCampos.h"

#include <QFile>
#include <QStringList>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Firebird.h"
#include "platform/IsqlScript.h"

ErroEntradaSaida::ErroEntradaSaida(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

namespace {

// Only a to z are raised; subtracting 32 maps 'a' to 'A', and accented letters are expected to be
// gone already through TiraAcentos.
QString maiusculasAscii(QString texto) {
  for (QChar& c : texto)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return texto;
}

QString semCaractere(QString texto, QChar c) {
  texto.remove(c);
  return texto;
}

// ---- Accents ----

struct TabelaAcentos {
  char16_t troca[256];
  // Every code below 256 first maps to itself, so only the letters named in the rules change.
  TabelaAcentos() {
    for (int i = 0; i < 256; ++i) troca[i] = char16_t(i);
    const struct {
      const char16_t* letras;
      char16_t por;
    } regras[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
        {u"ªº°", u' '},
    };
    for (const auto& r : regras)
      for (const char16_t* c = r.letras; *c; ++c) troca[*c] = r.por;
  }
};

// "ab ; cd " gives "AB%" and "% CD %": parts before the last are trimmed, the last is not. An
// empty search splits into one empty part and gives the single pattern "%".
QStringList padroesDaPesquisa(const QString& pesquisa) {
  QStringList partes = pesquisa.split(u';');
  QStringList padroes;
  for (int i = 0; i < partes.size(); ++i) {
    const bool ultima = i == partes.size() - 1;
    const QString parte = MaiusculasAnsi(ultima ? partes[i] : Apara(partes[i]));
    padroes << (i == 0 ? parte + u'%' : u'%' + parte + u'%');
  }
  return padroes;
}

QString condicaoLike(const QString& campo, const QStringList& literais) {
  QStringList condicoes;
  for (const QString& literal : literais)
    condicoes << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + literal + u')';
  return condicoes.join(QStringLiteral(" AND "));
}

}  // namespace

// ---- Padding and cutting ----

QString ZerosEsquerda(const QString& texto, int tamanho) {
  // A zero or negative shortfall returns the text as it is.
  const int falta = tamanho - int(texto.size());
  return falta > 0 ? QString(falta, u'0') + texto : texto;
}

QString CompletaEspacos(int tamanho, const QString& texto) {
  // Cut first, then pad: "abcdef" at 4 gives "abcd", and "ab" at 4 gives "ab  ".
  if (tamanho <= 0) return QString();
  return texto.left(tamanho).leftJustified(tamanho, u' ');
}

QString EspacosEsquerda(const QString& texto, int tamanho) {
  const int falta = tamanho - int(texto.size());
  return falta > 0 ? QString(falta, u' ') + texto : texto;
}

// ---- Codes and amounts ----

namespace {
// Steps 2 to 5 of the code rule, after the points are gone.
QString codigoSemPontos(const QString& texto, int tamanho) {
  // LimpaTexto runs before the spaces go, so "12/3-4" becomes "12 34" and then "1234".
  return ZerosEsquerda(semCaractere(Apara(LimpaTexto(texto)), u' '), tamanho);
}
}  // namespace

QString FormataCodigo(const QString& texto, int tamanho) {
  return codigoSemPontos(TiraPontos(texto), tamanho);
}

QString FormataValor(const QString& texto, int tamanho) {
  const QString semPontos = TiraPontos(texto);
  // Any "-" anywhere marks the amount as negative. LimpaTexto removes it, so it is put back in
  // front, and the padding width drops by one to keep the field at `tamanho`.
  if (!semPontos.contains(u'-')) return codigoSemPontos(semPontos, tamanho);
  return u'-' + codigoSemPontos(semPontos, tamanho - 1);
}

// ---- Text cleaning ----

QString LimpaTexto(const QString& texto) {
  QString t = texto;
  // These become spaces before Apara runs, so a quote at either end is trimmed away with the
  // space.
  for (QChar c : {QChar(u'\''), QChar(u'"'), QChar(u'\\'), QChar(u'/'), QChar(u'\r')})
    t.replace(c, u' ');
  t.remove(u'-');
  return Apara(maiusculasAscii(TiraAcentos(t)));
}

QString TiraAcentos(const QString& texto) {
  static const TabelaAcentos tabela;
  QString t = texto;
  for (QChar& c : t)
    if (c.unicode() < 256) c = QChar(tabela.troca[c.unicode()]);
  return t;
}

QString TiraQuebraLinha(const QString& texto) {
  QString t = texto;
  t.remove(u'\r');
  t.remove(u'\n');
  return t;
}

QString TiraPontos(const QString& texto) { return semCaractere(texto, u'.'); }

QString SoNumeros(const QString& texto) {
  QString t;
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') t += c;
  return t;
}

QString SoLetras(const QString& texto) {
  QString t;
  for (QChar c : texto)
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) t += c;
  return t;
}

bool EstaVazio(const QString& texto) {
  for (QChar c : texto)
    if (c != u' ') return false;
  return true;
}

// ---- Dates ----

namespace {
const QDate kDataZero(1899, 12, 30);
}

QString FormataData(const QDate& data) {
  const QDate d = data.isValid() ? data : kDataZero;
  // Each part is zero-padded: day 5 of month 3 gives "05" and "03".
  return QStringLiteral("%1%2%3")
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.year(), 4, 10, QLatin1Char('0'));
}

bool DataValida(const QDate& data) { return data.isValid() && data != kDataZero; }

int UltimoDiaMes(int mes, int ano) {
  if (mes < 1 || mes > 12)
    throw std::invalid_argument("month out of range: " + std::to_string(mes));
  // The first of the month plus one month, minus one day, is the last day; this also accounts for
  // leap years in February.
  return QDate(ano, mes, 1).addMonths(1).addDays(-1).day();
}

// ---- Managing unit ----

UnidadesGestoras::UnidadesGestoras(fb::Connection& conexao) : m_conexao(conexao) {}

void UnidadesGestoras::abre() {
  QHash<int, QString> codigos;
  fb::Query q(m_conexao, QStringLiteral("SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"));
  q.open();
  while (q.next()) {
    const int empresa = q.value(0).toInt();
    // Only the first row of an entity is kept, and a NULL code becomes an empty text.
    if (!codigos.contains(empresa))
      codigos.insert(empresa, q.isNull(1) ? QString() : q.value(1).toString());
  }
  // The map is replaced and marked open only after every row has been read.
  m_codigos = std::move(codigos);
  m_aberto = true;
}

std::optional<QString> UnidadesGestoras::codigoTce(int empresa) {
  if (!m_aberto) abre();
  const auto it = m_codigos.constFind(empresa);
  if (it == m_codigos.constEnd()) return std::nullopt;
  return *it;
}

QString CodigoUnidadeGestora(int entidade, UnidadesGestoras& gestoras,
                             const QString& unidadeDigitada) {
  const std::optional<QString> codigo = gestoras.codigoTce(entidade);
  // An empty CODAUDESP still wins over the typed unit and becomes "000000".
  return FormataCodigo(codigo ? *codigo : Apara(unidadeDigitada), 6);
}

// ---- Files ----

namespace {
ErroEntradaSaida erroDeLeitura(const QFile& f) {
  return ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo ") + f.fileName() +
                          QStringLiteral(": ") + f.errorString());
}
}  // namespace

int ContaLinhas(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw erroDeLeitura(f);
  int linhas = 0;
  // Starting at '\n' makes an empty file return 0; "a\nb" counts one line feed, ends in 'b', and
  // returns 2.
  char ultimo = '\n';
  QByteArray bloco;
  while (!(bloco = f.read(1 << 16)).isEmpty()) {
    linhas += int(bloco.count('\n'));
    ultimo = bloco.back();
  }
  if (f.error() != QFileDevice::NoError) throw erroDeLeitura(f);
  return ultimo == '\n' ? linhas : linhas + 1;
}

// ---- Commitment numbers ----

QString FormataUnidade(const QString& numero, const QString& formato) {
  if (formato == u"D") {
    if (numero.size() == 7) return u'0' + numero.mid(0, 3) + numero.mid(4, 3);
    // The fifth character is skipped as the separator: "1234/567" becomes "1234567".
    return numero.mid(0, 4) + numero.mid(5, 3);
  }
  if (formato == u"M" && numero.size() == 6) return u'0' + numero;
  return numero;
}

// ---- Searches ----

QString FiltroLike(const QString& campo, const QString& pesquisa) {
  QStringList literais;
  for (const QString& padrao : padroesDaPesquisa(pesquisa)) literais << fb::sqlLiteral(padrao);
  return condicaoLike(campo, literais);
}

QString FiltroLike(const QString& campo, const QString& pesquisa, QVariantList* parametros) {
  QStringList marcadores;
  for (const QString& padrao : padroesDaPesquisa(pesquisa)) {
    marcadores << QStringLiteral("?");
    // The patterns are appended after anything `parametros` already holds, in the same order as
    // the markers.
    parametros->append(padrao);
  }
  return condicaoLike(campo, marcadores);
}
