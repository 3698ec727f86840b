/*
 * Derives the commitment file's values from a commitment's columns, and checks its element and
 * sub-element against the court's tables. ElementoDespesa and SubelementoTCE bring every code to
 * one two-digit form, so the sets the tables build and the keys the lookups build match. Carrega
 * reads the table files into a TabelasDespesaTCE, and ConfereSubelemento then queries it. The
 * other functions map column text to the file's fixed-width codes and keep no state.
 */
#include "layouts/budget/DerivacoesEmpenho.h"

#include <QDir>

#include "formato/FormataCampos.h"
#include "platform/ClientDataSet.h"
#include "base/TabelasTCE.h"

// ---- Codes ------------------------------------------------------------------------------

QString ElementoDespesa(const QString& elemento) {
  // The cut to two keeps the element at two characters for the table keys, whatever length
  // FormataCodigo returns.
  return FormataCodigo(elemento, 2).left(2);
}

QString SubelementoTCE(const QString& codigo) {
  const QString c = FormataCodigo(codigo, 0);
  if (c.isEmpty()) return {};
  // Pads on the left before taking the last two: "1" becomes "01", and "001" becomes "01".
  return ZerosEsquerda(c, 2).right(2);
}

// ---- The court's element and sub-element tables ----------------------------------------

namespace {

// Both parts have two characters, so element "39" with sub-element "001" gives the key "3901" with
// no separator needed.
QString chaveSubelemento(const QString& elemento, const QString& subelemento) {
  return ElementoDespesa(elemento) + SubelementoTCE(subelemento);
}

}  // namespace

TabelasDespesaTCE::TabelasDespesaTCE(std::optional<QStringList> elementos,
                                     std::optional<QVector<QPair<QString, QString>>> subelementos) {
  // The flag is set even for an empty list. A loaded table with no rows keeps its check on, and
  // every lookup then fails.
  if (elementos) {
    m_temElementos = true;
    for (const QString& e : *elementos) m_elementos.insert(ElementoDespesa(e));
  }
  if (subelementos) {
    m_temSubelementos = true;
    for (const auto& [elemento, sub] : *subelementos)
      m_subelementos.insert(chaveSubelemento(elemento, sub));
  }
}

namespace {

// The court's tables are other programs' files: one without a field the checks read is named,
// with the field, rather than failing as a dataset error that names neither.
void ExigeCampos(const ClientDataSet& cds, const QString& arquivo, const QStringList& campos) {
  // Fields are checked in the order given, and the first one missing raises the error.
  for (const QString& c : campos)
    if (cds.fieldIndex(c) < 0)
      throw ErroEntradaSaida(QStringLiteral("A tabela do TCE \"%1\" não tem o campo %2. Atualize o "
                                            "arquivo baixando o módulo \"KEPO - Auxiliares (Tabdef)\".")
                                 .arg(QDir::toNativeSeparators(arquivo), c));
}

}  // namespace

TabelasDespesaTCE TabelasDespesaTCE::Carrega(const QString& pastaTabelas) {
  std::optional<QStringList> elementos;
  std::optional<QVector<QPair<QString, QString>>> subelementos;
  ClientDataSet cds;
  // One dataset serves both tables. When CarregaTabelaTCE returns false, the optional stays empty
  // and that table's check stays off.
  if (CarregaTabelaTCE(pastaTabelas, TabelaTCE::ElementoDespesa, cds)) {
    ExigeCampos(cds, CaminhoTabelaTCE(pastaTabelas, TabelaTCE::ElementoDespesa), {QStringLiteral("ELEMENTO")});
    // The optional is engaged before the loop, so a table file with no rows still counts as
    // loaded.
    elementos.emplace();
    for (cds.first(); !cds.eof(); cds.next()) elementos->append(cds.text(QStringLiteral("ELEMENTO")));
  }
  if (CarregaTabelaTCE(pastaTabelas, TabelaTCE::SubelementoDespesa, cds)) {
    ExigeCampos(cds, CaminhoTabelaTCE(pastaTabelas, TabelaTCE::SubelementoDespesa),
                {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
    subelementos.emplace();
    for (cds.first(); !cds.eof(); cds.next())
      subelementos->append({cds.text(QStringLiteral("ELEMENTO")), cds.text(QStringLiteral("SUB"))});
  }
  return TabelasDespesaTCE(std::move(elementos), std::move(subelementos));
}

bool TabelasDespesaTCE::elementoExiste(const QString& elemento) const {
  return m_elementos.contains(ElementoDespesa(elemento));
}

bool TabelasDespesaTCE::subelementoExiste(const QString& elemento,
                                          const QString& subelemento) const {
  return m_subelementos.contains(chaveSubelemento(elemento, subelemento));
}

// ---- Derivations ------------------------------------------------------------------------

QString EspecieEmpenho(const QString& TPEM) {
  const QString t = TPEM.trimmed();
  // The code is trimmed but compared case-sensitively, so " OR " maps to "1" and "or" maps to "".
  if (t == u"OR" || t == u"AD") return QStringLiteral("1");
  if (t == u"ES" || t == u"RD") return QStringLiteral("2");
  if (t == u"GL") return QStringLiteral("3");
  return {};
}

QString SubelementoDoEmpenho(const QString& DESDOBRO_TCE, const QString& DESDOBRO) {
  // For "3.3.90.39.01" this takes "01". A shorter or blank classification yields blank text, and
  // DESDOBRO is used instead.
  const QString doTce = DESDOBRO_TCE.mid(10, 2);
  return SubelementoTCE(doTce.trimmed().isEmpty() ? DESDOBRO : doTce);
}

SubelementoConferido ConfereSubelemento(const QString& elemento, const QString& subelemento,
                                        const TabelasDespesaTCE& tabelas) {
  // The sub-element is returned unchanged, not normalised, when there is no table or the pair is
  // found.
  if (!tabelas.temSubelementos() || tabelas.subelementoExiste(elemento, subelemento))
    return {subelemento, false};
  const QString outros = QStringLiteral("99");
  // If ("39","05") is missing and the table holds ("39","099"), the result is {"99", false}. If
  // ("39","99") is also missing, the result is {"99", true}.
  return {outros, !tabelas.subelementoExiste(elemento, outros)};
}

QString TipoObjeto(const QString& elemento, const QString& subelemento) {
  const QString e = ElementoDespesa(elemento);
  static const QStringList pessoal = {QStringLiteral("01"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("05"),
                                      QStringLiteral("11"), QStringLiteral("16"),
                                      QStringLiteral("34")};
  static const QStringList servicos = {QStringLiteral("35"), QStringLiteral("36"),
                                       QStringLiteral("39")};
  if (pessoal.contains(e)) return QStringLiteral("6");
  if (servicos.contains(e)) return QStringLiteral("1");
  // The sub-element is compared as given, so this expects the two-digit form that
  // ConfereSubelemento returns.
  if (e == u"30") return subelemento == u"01" ? QStringLiteral("5") : QStringLiteral("7");
  if (e == u"52") return QStringLiteral("3");
  if (e == u"51") return QStringLiteral("4");
  return QStringLiteral("7");
}

DescricaoEmpenho DescricaoDoEmpenho(const QString& PRODU) {
  const QString d = LimpaTexto(TiraQuebraLinha(PRODU));
  // mid past the end returns empty, so a description of 255 characters or fewer gets "." as part
  // 2. Characters past 510 are dropped.
  DescricaoEmpenho r{d.mid(0, 255), d.mid(255, 255)};
  if (r.parte1.isEmpty()) r.parte1 = QStringLiteral("NADA INFORMADO");
  if (r.parte2.isEmpty()) r.parte2 = QStringLiteral(".");
  return r;
}

QString ModalidadeLicitacao(const QString& CARONA, const QString& MODLIC) {
  // CARONA is checked before MODLIC, so a commitment with CARONA "S" gets "12" whatever its local
  // modality.
  if (CARONA.trimmed() == u"S") return QStringLiteral("12");
  static const struct {
    const char* modlic;
    const char* modalidade;
  } kModalidades[] = {
      {"CON4", "01"}, {"CON7", "01"},  // concorrência
      {"TOM3", "02"}, {"TOM6", "02"},  // tomada de preços
      {"CCO2", "03"}, {"CCO5", "03"},  // convite
      {"CS01", "04"},                  // concurso
      {"LEIL", "05"},                  // leilão
      {"DI01", "07"}, {"DI02", "07"},  // dispensa
      {"IN01", "08"},                  // inexigibilidade
      {"PE01", "10"},                  // pregão eletrônico
      {"PP01", "11"},                  // pregão presencial
  };
  const QString m = MODLIC.trimmed();
  for (const auto& k : kModalidades)
    if (m == QLatin1String(k.modlic)) return QString::fromLatin1(k.modalidade);
  return QStringLiteral("09");
}

QString NumeroLicitacao(const QString& modalidade, const QString& PROCLIC,
                        const QString& LICITACAO, const QString& anoInsercao) {
  // A commitment without PROCLIC gets zeros even when LICITACAO is filled.
  if (modalidade == u"09" || PROCLIC.trimmed().isEmpty()) return QStringLiteral("000000000");
  const QString processo = LICITACAO.trimmed();
  // LICITACAO "123" pads to "000000123", which begins with five zeros. It becomes "123" followed
  // by the year YYYY, padded to "00123YYYY".
  if (!processo.isEmpty() && ZerosEsquerda(processo, 9).startsWith(QStringLiteral("00000")))
    return ZerosEsquerda(processo + anoInsercao.trimmed(), 9);
  return ZerosEsquerda(processo, 9);
}

bool ObraObrigatoria(const QString& elemento, const QString& subelemento) {
  const QString e = ElementoDespesa(elemento);
  // The sub-element is compared as given, so only the two-digit "44" or "47" qualifies. Element 51
  // needs a work number whatever its sub-element.
  return (e == u"39" && (subelemento == u"44" || subelemento == u"47")) || e == u"51";
}

QString NumeroObra(bool obrigatoria, const QString& OBRA) {
  const QString obra = OBRA.trimmed();
  if (obrigatoria && !obra.isEmpty()) return ZerosEsquerda(obra, 8);
  return QStringLiteral("00000000");
}

// ---- Annulments and cancellations --------------------------------------------------------

QString MotivoDoCancelamento(const QString& PRODU) {
  // Blankness is judged on the raw description, and the 120-character cut applies after cleaning.
  return EstaVazio(PRODU) ? QStringLiteral("NAO INFORMADO")
                          : LimpaTexto(TiraQuebraLinha(PRODU)).left(120);
}

QString EmpenhoLiquidado(const QDate& DTLIQ) {
  // Any date that DataValida rejects counts as not liquidated.
  return DataValida(DTLIQ) ? QStringLiteral("S") : QStringLiteral("N");
}
