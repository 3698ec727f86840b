/*
 * Turns columns of liquidation, payment and withholding records into the fixed-width values and
 * yes/no decisions the court files need. Each function is stateless and reads only its arguments.
 * The classification is parsed once by ClassificacaoDaLiquidacao and then handed to
 * NotaObrigatoria and AgrupamentoObrigatorio, whose answer in turn feeds AgrupamentoFolha. Zero
 * amounts and numbers are recognised by the shared helper that looks for any digit 1 to 9.
 */
#include "layouts/budget/DerivacoesLiquidacao.h"

#include <QStringList>

#include "formato/FormataCampos.h"
#include "layouts/budget/DerivacoesEmpenho.h"

namespace {

// True when the text holds a digit other than "0" (its number is not zero, however long).
bool TemDigitoSignificativo(const QString& texto) {
  // Scanning characters instead of converting to a number works for a number of any length: "0050"
  // is true at the '5', while "000" and "" are false.
  for (const QChar c : texto)
    if (c >= u'1' && c <= u'9') return true;
  return false;
}

}  // namespace

// ---- Liquidations -----------------------------------------------------------------------

NotaFiscal NotaFiscalDaLiquidacao(const QString& NOTA, const QString& SERIE, const QDate& DTLAN) {
  const QString digitos = SoNumeros(NOTA);
  if (!TemDigitoSignificativo(digitos)) return {};
  return {FormataCodigo(digitos, 15), SERIE, FormataData(DTLAN)};
}

ClassificacaoLiquidacao ClassificacaoDaLiquidacao(const QString& COD_TCE) {
  ClassificacaoLiquidacao c;
  c.c9 = COD_TCE.left(9);
  c.elemento = c.c9.mid(7, 2);
  c.subelemento = SubelementoTCE(COD_TCE.mid(10, 2));
  c.modalidade = c.c9.mid(4, 2);
  return c;
}

bool NotaObrigatoria(const ClassificacaoLiquidacao& c) {
  const QString& e = c.elemento;
  const QString& s = c.subelemento;
  return e == u"39" || e == u"61" || (e == u"36" && (s == u"27" || s == u"28" || s == u"38")) ||
         (e == u"30" && s == u"13") || ((e == u"32" || e == u"35") && s == u"99");
}

bool AgrupamentoObrigatorio(const ClassificacaoLiquidacao& c) {
  static const QStringList folha = {QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"),
                                    QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.05"),
                                    QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
                                    QStringLiteral("3.1.90.34")};
  return folha.contains(c.c9) || c.modalidade == u"91";
}

QString AgrupamentoFolha(bool obrigatorio, const QString& TCMCE_TIPOFOLHA) {
  if (!obrigatorio) return QStringLiteral("0000000000");
  return CompletaEspacos(10, FormataCodigo(TCMCE_TIPOFOLHA, 10));
}

// ---- Payments ---------------------------------------------------------------------------

QString ContaDoPagamento(const QString& BALCO_TCE, const QString& CONTA) {
  // Only the first nine characters of the court account are compared, so every sub-account of that
  // prefix counts as cash.
  if (BALCO_TCE.left(9) == u"111110100") return QStringLiteral("0000000000000");
  return CompletaEspacos(13, FormataCodigo(Apara(CONTA), 13));
}

QString ChequeDoPagamento(const QString& CHEQN) {
  if (Apara(CHEQN).isEmpty()) return QStringLiteral("000000");
  return CompletaEspacos(6, FormataCodigo(CHEQN, 6));
}

QString FonteDoPagamento(const QString& VINCODIGO_TCE) {
  if (EstaVazio(VINCODIGO_TCE)) return QStringLiteral("9999");
  return CompletaEspacos(4, FormataCodigo(VINCODIGO_TCE, 4));
}

bool FonteSemCodigoTCE(const QString& VINCODIGO_TCE) {
  return SoNumeros(Apara(VINCODIGO_TCE)).isEmpty();
}

bool PagamentoComValor(const QString& campoTotal) {
  return TemDigitoSignificativo(SoNumeros(campoTotal));
}

// ---- Withholdings -----------------------------------------------------------------------

QString LiquidacaoDaRetencao(const QString& NUMSUB) {
  return EstaVazio(NUMSUB) ? QStringLiteral("1") : NUMSUB;
}
