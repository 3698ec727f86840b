// The conta-corrente catalogue: for a plan UF, a year and a conta-corrente type, how the detail
// of a PCASP account is taken from the journal CONDIA_TCE (joined by the caller with CONPLA_TCE,
// VINCODIGO and, for the bank type, DESCON and DESCON_DETALHE). "XXXXX" in an expression stands
// for a missing budget unit: the accounting entries file puts the entity's unit code in its place.
#include "base/pcasp/PCASP.h"
#include "base/TipoContaBancaria.h"

namespace {

// The entity, the account and the financial-surplus indicator: PB's type 1 and, but for its "G",
// the common rule.
const QStringList kChaveIndicador = {QStringLiteral("UG"), QStringLiteral("BALCO"),
                                     QStringLiteral("ISF")};
// The ISF falls back to the plan account's surplus indicator when the journal row has none. The
// trailing space lets the caller append the next clause.
const QString kSelecaoIndicador = QStringLiteral(
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");

// Paraíba: types 0 to 10.
QVariant CatalogoPB(int ano, int tipo, const QString& modo) {
  // Each type answers three modes: "A" gives the list of key column names, "S" the SQL select
  // list, and "G" the SQL expression that builds the conta-corrente text. An unknown mode or type
  // gives an empty QVariant.
  switch (tipo) {
    case 0: {  // No detail
      // Unlike the common rule, type 0 carries no ISF in its key or selection.
      if (modo == u"A") return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO")};
      if (modo == u"S") return QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO ");
      if (modo == u"G") return QStringLiteral("'Sem conta corrente'");
      return {};
    }
    case 1: {  // Financial-surplus indicator
      if (modo == u"A") return kChaveIndicador;
      if (modo == u"S") return kSelecaoIndicador;
      if (modo == u"G")
        return QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
      return {};
    }
    case 2: {  // Commitment by unit and number
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("CODLO"),
                           QStringLiteral("NDOC"), QStringLiteral("ANO_DOC")};
      if (modo == u"S")
        return QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ");
      // The unit is padded on the right to 5 and the commitment number on the left to 7. For
      // example, CODLO "12" and NDOC 45 give "12000" plus "0000045". A null CODLO makes the
      // concatenation null, so 'XXXXX' takes its place.
      if (modo == u"G")
        return QStringLiteral(
            "COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),"
            "'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)");
      return {};
    }
    case 3: {  // Court link (source) code
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"),
                           QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ");
      // A journal row with no court link code gets '00'.
      if (modo == u"G") return QStringLiteral("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')");
      return {};
    }
    case 4: {  // Revenue code and link
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("CODRE"),
                           QStringLiteral("VINCODIGO_TCE")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE");
      if (modo == u"G") {
        // From 2017, codes starting with '95' are read from RECORC_DEDUCOES by their court code.
        // Other codes are read through RECDIS and RECTAB, falling back to the first eight
        // characters of CODRE with their dots removed. Up to 2016, only the dots are removed.
        if (ano > 2016)
          return QStringLiteral(
              "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                         "
              "               left(replace(D.CODRE, '.', ''), 8)                                   "
              "      from RECORC_DEDUCOES D                                         where "
              "D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select first 1 RECDIS.COD_TCE         "
              "        from RECDIS                 inner join RECTAB on RECDIS.CODRE = "
              "RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), "
              "(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || "
              "VINCODIGO.VINCODIGO_TCE");
        return QStringLiteral("REPLACE(CONDIA_TCE.CODRE,'.','') ");
      }
      return {};
    }
    case 5: {  // Bank account
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("CONTA"),
                           QStringLiteral("ISF")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,COALESCE(CONDIA_TCE.ISF, "
            "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
      if (modo == u"G") {
        // From 2017, the text is: bank, agency without hyphen left-padded to 6 (agency "1234-5"
        // gives "012345"), account without hyphen left-padded to 13, the account-type SQL that
        // TipoContaBancaria builds from DESCON_DETALHE.BALCO_TCE, then the ISF.
        if (ano > 2016)
          return QStringLiteral(
                     "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),"
                     "6)||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||") +
                 TipoContaBancaria(QStringLiteral("DESCON_DETALHE.BALCO_TCE")) +
                 QStringLiteral(
                     "|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
        // Up to 2016, only the account, left-padded to 13 with any hyphen kept, and the ISF.
        return QStringLiteral(
            "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, "
            "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
      }
      return {};
    }
    case 6: {  // Budget appropriation
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"),           QStringLiteral("BALCO"),
                           QStringLiteral("CODLO"),        QStringLiteral("CDFUNCAO"),
                           QStringLiteral("CDSUBFUNCAO"),  QStringLiteral("CDPROGRAMA"),
                           QStringLiteral("CDPROJATIV"),   QStringLiteral("CDCATEC"),
                           QStringLiteral("VINCODIGO_TCE")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
            "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
            "CONDIA_TCE.CDCATEC, VINCODIGO.VINCODIGO_TCE ");
      if (modo == u"G") {
        // From 2017, the text is: unit 5, function 2, subfunction 3, programme 4, action 4, the
        // first 9 characters of the expense category, then the link code. Dots are removed from
        // everything before the link code. For example, CDFUNCAO 4 becomes "04".
        if (ano > 2016)
          return QStringLiteral(
              "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),"
              "'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,"
              "3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,"
              "4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE");
        // Up to 2016, the whole expense category is used and no link code follows it.
        return QStringLiteral(
            "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),"
            "'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,"
            "3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,"
            "4)||CONDIA_TCE.CDCATEC,'.','') ");
      }
      return {};
    }
    case 7: {  // Creditor or debtor
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"),
                           QStringLiteral("FORN_IDENT"), QStringLiteral("ISF")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT,COALESCE(CONDIA_TCE.ISF, "
            "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
      // The creditor's identifier is left-padded to 14. With no identifier, 14 zeros take its
      // place, so the ISF still starts at the same position.
      if (modo == u"G")
        return QStringLiteral(
            "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), "
            "'00000000000000')||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
      return {};
    }
    case 8: {  // Liquidation
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"),     QStringLiteral("BALCO"),
                           QStringLiteral("CODLO"),  QStringLiteral("NDOC"),
                           QStringLiteral("NUMLIQ"), QStringLiteral("ISF")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, "
            "CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,COALESCE(CONDIA_TCE.ISF, "
            "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
      // The text is: document year, unit (right-padded to 5, or 'XXXXX'), document number
      // left-padded to 7, liquidation number left-padded to 7, then the ISF.
      if (modo == u"G")
        return QStringLiteral(
            "CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),"
            "'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,"
            "7)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
      return {};
    }
    case 9: {  // Commitment by unit, number and year
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("CODLO"),
                           QStringLiteral("NDOC"), QStringLiteral("ANO_DOC")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ");
      // Unlike types 2, 6 and 8, the unit is left-padded with zeros. The number and the year are
      // appended unpadded.
      if (modo == u"G")
        return QStringLiteral(
            "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),"
            "'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC ");
      return {};
    }
    case 10: {  // Programme and action by competence year
      if (modo == u"A")
        return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"),
                           QStringLiteral("CDPROGRAMA"), QStringLiteral("CDPROJATIV"),
                           QStringLiteral("EXERC_COMPET")};
      if (modo == u"S")
        return QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, "
            "CONDIA_TCE.EXERC_COMPET");
      // The competence year, programme and action are joined as stored, with no padding.
      if (modo == u"G")
        return QStringLiteral(
            "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV ");
      return {};
    }
    default:
      return {};
  }
}

// The plan UFs whose catalogue is their own. Apart from PB this system does not carry their rows:
// every look-up for them comes back unassigned.
bool TemCatalogoProprio(const QString& uf) {
  // The comparison is exact and case-sensitive, so "pb" is not one of these and gets the common
  // rule.
  for (const char* c :
       {"AM", "MG", "RO", "MT", "PA", "PB", "AC", "PI", "RR", "PE", "SP", "BA", "PR"})
    if (uf == QLatin1String(c)) return true;
  return false;
}

}  // namespace

QVariant CatalogoContaCorrente(const QString& ufPlano, int ano, int tipo, const QString& modo) {
  // The order matters: PB is itself in the own-catalogue list, so it must be answered before that
  // test.
  if (ufPlano == u"PB") return CatalogoPB(ano, tipo, modo);
  if (TemCatalogoProprio(ufPlano)) return {};
  // Any other plan UF: the same rule for every type.
  if (modo == u"A") return kChaveIndicador;
  if (modo == u"S") return kSelecaoIndicador;
  if (modo == u"G")
    return QStringLiteral(
        "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, "
        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
  return {};
}
