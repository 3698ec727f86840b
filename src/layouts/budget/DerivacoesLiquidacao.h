#pragma once
// What the liquidation, payment and withholding files derive from a record besides copying its
// columns: the invoice data of a liquidation, its classification and whether it needs an invoice
// number or a payroll grouping, and the paying account, cheque and source of a payment.
//
// A liquidation's classification is the court classification of its economic category
// (TABCATEC.COD_TCE, mask form "3.3.90.39.01"): characters 1-9 are category, group, modality and
// element; the sub-element is read from characters 11-12 as two digits, as the commitment file
// reads it (SubelementoTCE).

#include <QDate>
#include <QString>

// ---- Liquidations -----------------------------------------------------------------------

// The invoice of a liquidation record as the file carries it. All three are empty when the
// invoice number has no digit other than zeros (no invoice, or a number such as "S/N" or "000").
struct NotaFiscal {
  QString numero;  // FormataCodigo(digits of NOTA, 15): "123" → "000000000000123"
  QString serie;   // SERIE as stored
  QString data;    // FormataData(DTLAN)
};
NotaFiscal NotaFiscalDaLiquidacao(const QString& NOTA, const QString& SERIE, const QDate& DTLAN);

// The parts of a liquidation's court classification that its checks read.
struct ClassificacaoLiquidacao {
  QString c9;           // characters 1-9: "3.3.90.39"
  QString elemento;     // characters 8-9 of c9: "39"
  QString subelemento;  // characters 11-12, two digits: "01"
  QString modalidade;   // characters 5-6 of c9: "90"
};
ClassificacaoLiquidacao ClassificacaoDaLiquidacao(const QString& COD_TCE);

// An invoice number is required for element 39 or 61; element 36 with sub-element 27, 28 or 38;
// element 30 with sub-element 13; element 32 or 35 with sub-element 99.
bool NotaObrigatoria(const ClassificacaoLiquidacao& c);
// A payroll grouping is required for 3.1.90.01, 3.1.90.03, 3.1.90.04, 3.1.90.05, 3.1.90.11,
// 3.1.90.16 and 3.1.90.34, and for any classification of modality 91.
bool AgrupamentoObrigatorio(const ClassificacaoLiquidacao& c);
// The payroll grouping field (ten characters): FormataCodigo(TCMCE_TIPOFOLHA, 10) when required
// (ten zeros when the code is missing), "0000000000" otherwise, whatever the stored code.
QString AgrupamentoFolha(bool obrigatorio, const QString& TCMCE_TIPOFOLHA);

// ---- Payments ---------------------------------------------------------------------------

// The paying account (13 characters): thirteen zeros for a cash account, whose court account
// begins with 111110100; otherwise the account number trimmed, code 13.
QString ContaDoPagamento(const QString& BALCO_TCE, const QString& CONTA);
// The cheque (6 characters): CHEQN code 6, or "000000" when it is blank.
QString ChequeDoPagamento(const QString& CHEQN);
// The source of funds (4 characters): the court source code 4, or "9999" when it is blank.
QString FonteDoPagamento(const QString& VINCODIGO_TCE);
// True when the court source code has no digit: the source is not mapped to the court.
bool FonteSemCodigoTCE(const QString& VINCODIGO_TCE);
// True when the number formed by the digits of a payment's total field is greater than zero: a
// payment whose total is zero is left out of the file.
bool PagamentoComValor(const QString& campoTotal);

// ---- Withholdings -----------------------------------------------------------------------

// The liquidation a withholding belongs to: NUMSUB, or "1" when the withholding has none.
QString LiquidacaoDaRetencao(const QString& NUMSUB);
