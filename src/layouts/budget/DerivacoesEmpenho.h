#pragma once
// What the commitment file derives from a commitment besides copying its columns: the
// commitment kind, the court sub-element checked against the court's tables, the object kind,
// the description in two parts, the bidding modality and number, and the work number.
//
// The court sub-element is always two digits, read one way everywhere:
//  - a category's court classification (TABCATEC.COD_TCE) has the mask form "3.3.90.39.01":
//    characters 11-12 are the sub-element;
//  - the court's sub-element table may store SUB with three digits ("001"): a SUB is compared
//    by its last two digits, so "001" and "01" both are sub-element "01" (and the fallback "99"
//    matches "099" as well as "99");
//  - element codes, of the commitment and of the court's tables, are compared as two digits.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// ---- Codes ------------------------------------------------------------------------------

// An expense element as two digits: FormataCodigo(element, 2), cut to two.
QString ElementoDespesa(const QString& elemento);
// A sub-element as the court reads it: two digits, the last two of a longer code ("001" → "01",
// "1" → "01"); empty when the code is empty.
QString SubelementoTCE(const QString& codigo);

// ---- The court's element and sub-element tables ----------------------------------------

// The court's element table ("ZARID_ELEMDESP_2013.XML", field ELEMENTO) and sub-element table
// ("ZARID_SUBELEMDESP_2013.XML", fields ELEMENTO and SUB), read once for a whole file. A table
// whose file is missing is not loaded, and the check that needs it is off.
class TabelasDespesaTCE {
 public:
  TabelasDespesaTCE() = default;
  // From rows already read: element codes, and (element, sub-element) pairs; nullopt: no table.
  TabelasDespesaTCE(std::optional<QStringList> elementos,
                    std::optional<QVector<QPair<QString, QString>>> subelementos);
  // Loads the tables found in the reference-table folder (a local path ending with "/").
  // A table file that exists but is not a data packet raises DataPacketError.
  static TabelasDespesaTCE Carrega(const QString& pastaTabelas);

  bool temElementos() const { return m_temElementos; }
  bool temSubelementos() const { return m_temSubelementos; }
  bool elementoExiste(const QString& elemento) const;
  bool subelementoExiste(const QString& elemento, const QString& subelemento) const;

 private:
  bool m_temElementos = false;
  bool m_temSubelementos = false;
  QSet<QString> m_elementos;     // two-digit elements
  QSet<QString> m_subelementos;  // two-digit element + two-digit sub-element
};

// ---- Derivations ------------------------------------------------------------------------

// Commitment kind from TPEM: "OR" or "AD" → "1"; "ES" or "RD" → "2"; "GL" → "3"; other → "".
QString EspecieEmpenho(const QString& TPEM);

// The commitment's sub-element before the table check: characters 11-12 of the category's
// court classification when they are not blank, else the local sub-element (DESDOBRO); in the
// court's two-digit form.
QString SubelementoDoEmpenho(const QString& DESDOBRO_TCE, const QString& DESDOBRO);

// The sub-element after the check against the court's sub-element table.
struct SubelementoConferido {
  QString subelemento;    // the sub-element written to the file
  bool invalido = false;  // neither it nor the fallback "99" is in the table
};
// With the sub-element table loaded: a pair (element, sub-element) that is not in the table
// becomes "99"; that is silent when (element, "99") is in the table and invalid otherwise.
// Without the table the sub-element stays as it is.
SubelementoConferido ConfereSubelemento(const QString& elemento, const QString& subelemento,
                                        const TabelasDespesaTCE& tabelas);

// Object kind (one digit) from the element and the checked sub-element: elements 01, 03, 04,
// 05, 11, 16, 34 → "6"; 35, 36, 39 → "1"; 30 → "5" for sub-element 01, else "7"; 52 → "3";
// 51 → "4"; any other → "7".
QString TipoObjeto(const QString& elemento, const QString& subelemento);

// The description in the file's two parts: the description without line breaks, cleaned;
// part 1 its characters 1-255 ("NADA INFORMADO" when empty), part 2 its characters 256-510
// ("." when empty).
struct DescricaoEmpenho {
  QString parte1;
  QString parte2;
};
DescricaoEmpenho DescricaoDoEmpenho(const QString& PRODU);

// The court's bidding modality (two digits): "12" for a commitment that joins another body's
// price registration (CARONA "S"); otherwise from the local modality code MODLIC; "09" (no
// bidding) for any other code, empty included.
QString ModalidadeLicitacao(const QString& CARONA, const QString& MODLIC);

// The bidding number (nine characters): "000000000" for modality "09" or without a process
// number on the commitment (PROCLIC). Otherwise the bidding's process number LICITACAO padded
// with zeros to nine; a short one (whose padded form begins with five zeros) is followed by the
// four-digit year of the commitment's insertion before the padding.
QString NumeroLicitacao(const QString& modalidade, const QString& PROCLIC,
                        const QString& LICITACAO, const QString& anoInsercao);

// A work number is required for element 39 with sub-element 44 or 47, and for element 51.
bool ObraObrigatoria(const QString& elemento, const QString& subelemento);
// The work number (eight characters): the court's number of the work padded with zeros when
// required and present; "00000000" otherwise.
QString NumeroObra(bool obrigatoria, const QString& OBRA);

// ---- Annulments and cancellations --------------------------------------------------------

// The motive of an annulment or cancellation (at most 120 characters): the description cleaned
// (LimpaTexto) without its line breaks, or "NAO INFORMADO" when the description is blank.
QString MotivoDoCancelamento(const QString& PRODU);
// "S" when the commitment had been liquidated (DTLIQ a valid date), "N" otherwise.
QString EmpenhoLiquidado(const QDate& DTLIQ);
