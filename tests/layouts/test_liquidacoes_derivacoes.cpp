// What the liquidation, payment and withholding files derive from a record, case by case.
#include <gtest/gtest.h>

#include "layouts/budget/DerivacoesLiquidacao.h"

namespace {

// Builds a QString from a UTF-8 literal so accented expected texts compare correctly.
QString u(const char* t) { return QString::fromUtf8(t); }

TEST(DerivacoesLiquidacao, NotaFiscal) {
  const QDate dia(2017, 3, 14);
  const struct {
    const char* nota;
    const char* serie;
    const char* numero;  // empty: no invoice, series and date empty too
  } casos[] = {
      {"123", "A1", "000000000000123"},
      {"NF-e 4.567", "1", "000000000004567"},  // only the digits count
      {"00123", "", "000000000000123"},        // series missing: a check, not the invoice
      {"S/N", "U", ""},                        // no digits
      {"0000", "A1", ""},                      // digits, all zeros
      {"", "A1", ""},                          // no invoice on the liquidation
      {"12345678901234567890", "9", "12345678901234567890"},  // the field cuts it to 15
  };
  for (const auto& c : casos) {
    // The liquidation date dia becomes the invoice date, formatted DDMMYYYY, whenever a number is
    // found.
    const NotaFiscal n = NotaFiscalDaLiquidacao(u(c.nota), u(c.serie), dia);
    EXPECT_EQ(n.numero, u(c.numero)) << c.nota;
    // An empty number clears series and date too, so a line never carries a date or series without
    // an invoice number.
    if (n.numero.isEmpty()) {
      EXPECT_TRUE(n.serie.isEmpty()) << c.nota;
      EXPECT_TRUE(n.data.isEmpty()) << c.nota;
    } else {
      EXPECT_EQ(n.serie, u(c.serie)) << c.nota;
      EXPECT_EQ(n.data, u("14032017")) << c.nota;
    }
  }
  // An invoice without a date carries the suite's zero date.
  EXPECT_EQ(NotaFiscalDaLiquidacao(u("5"), u("1"), QDate()).data, u("30121899"));
}

TEST(DerivacoesLiquidacao, ClassificacaoENotaObrigatoria) {
  const struct {
    const char* codTce;
    const char* elemento;
    const char* subelemento;
    const char* modalidade;
    bool nota;
  } casos[] = {
      {"3.3.90.39.05", "39", "05", "90", true},
      {"4.4.90.61.01", "61", "01", "90", true},
      {"3.3.90.36.27", "36", "27", "90", true},
      {"3.3.90.36.28", "36", "28", "90", true},
      {"3.3.90.36.38", "36", "38", "90", true},
      {"3.3.90.36.01", "36", "01", "90", false},
      {"3.3.90.30.13", "30", "13", "90", true},
      {"3.3.90.30.01", "30", "01", "90", false},
      {"3.3.90.32.99", "32", "99", "90", true},
      {"3.3.90.35.99", "35", "99", "90", true},
      {"3.3.90.35.01", "35", "01", "90", false},
      {"3.3.90.30.99", "30", "99", "90", false},
      {"3.3.71.39.01", "39", "01", "71", true},
      {"3.3.90.36.7", "36", "07", "90", false},  // one digit: read as two
      {"", "", "", "", false},                   // a category not mapped to the court
  };
  for (const auto& c : casos) {
    const ClassificacaoLiquidacao k = ClassificacaoDaLiquidacao(u(c.codTce));
    EXPECT_EQ(k.c9, u(c.codTce).left(9)) << c.codTce;
    EXPECT_EQ(k.elemento, u(c.elemento)) << c.codTce;
    EXPECT_EQ(k.subelemento, u(c.subelemento)) << c.codTce;
    EXPECT_EQ(k.modalidade, u(c.modalidade)) << c.codTce;
    // In these cases, elements 39 and 61 always require an invoice. Element 36 requires one only
    // for subelements 27, 28 and 38, and element 35 only for 99.
    EXPECT_EQ(NotaObrigatoria(k), c.nota) << c.codTce;
  }
}

TEST(DerivacoesLiquidacao, AgrupamentoDaFolha) {
  const struct {
    const char* codTce;
    const char* folha;
    bool obrigatorio;
    const char* campo;
  } casos[] = {
      {"3.1.90.01.01", "12", true, "0000000012"},
      {"3.1.90.03.01", "12", true, "0000000012"},
      {"3.1.90.04.01", "12", true, "0000000012"},
      {"3.1.90.05.01", "12", true, "0000000012"},
      {"3.1.90.11.01", "1.2-3", true, "0000000123"},
      {"3.1.90.16.01", "12", true, "0000000012"},
      {"3.1.90.34.01", "12", true, "0000000012"},
      {"3.1.90.11.01", "", true, "0000000000"},     // required and missing: zeros (and a check)
      {"3.1.91.13.01", "7", true, "0000000007"},    // any classification of modality 91
      {"3.1.90.13.01", "12", false, "0000000000"},  // not payroll: zeros whatever the code
      {"3.3.90.39.05", "12", false, "0000000000"},
      {"3.1.90.11.01", "12345678901", true, "1234567890"},  // cut to ten
  };
  for (const auto& c : casos) {
    // Whether the grouping is required depends only on the classification. The folha value only
    // shapes the field.
    const bool obrigatorio = AgrupamentoObrigatorio(ClassificacaoDaLiquidacao(u(c.codTce)));
    EXPECT_EQ(obrigatorio, c.obrigatorio) << c.codTce;
    // Only the digits are kept and zero-padded to 10. For example, "1.2-3" gives "0000000123".
    // When not required, the field is zeros whatever folha holds.
    EXPECT_EQ(AgrupamentoFolha(obrigatorio, u(c.folha)), u(c.campo)) << c.codTce << " " << c.folha;
  }
}

TEST(DerivacoesLiquidacao, ContaChequeEFonteDoPagamento) {
  const struct {
    const char* balcoTce;
    const char* conta;
    const char* campo;
  } contas[] = {
      {"111110100", "CAIXA", "0000000000000"},  // cash: zeros whatever CONTA holds
      {"111110100 ", "12.345-6", "0000000000000"},
      {"111115001", " 12.345-6 ", "0000000123456"},
      {"111111901", "12345678901234", "1234567890123"},  // cut to 13
      {"", "9", "0000000000009"},
  };
  // The account keeps only its digits, padded to 13: " 12.345-6 " gives "0000000123456". A cash
  // code (111110100, even with a trailing space) gives all zeros.
  for (const auto& c : contas)
    EXPECT_EQ(ContaDoPagamento(u(c.balcoTce), u(c.conta)), u(c.campo)) << c.balcoTce << c.conta;

  const struct {
    const char* cheqn;
    const char* campo;
  } cheques[] = {{"123", "000123"}, {"", "000000"}, {"   ", "000000"}, {"1234567", "123456"}};
  // The cheque field is 6 wide. Blank input gives zeros, and a longer number keeps its first six
  // digits.
  for (const auto& c : cheques) EXPECT_EQ(ChequeDoPagamento(u(c.cheqn)), u(c.campo)) << c.cheqn;

  const struct {
    const char* fonte;
    const char* campo;
    bool semCodigo;
  } fontes[] = {{"1001", "1001", false},
                {"", "9999", true},
                {"  ", "9999", true},
                {"12", "0012", false},
                {"ABC", "0ABC", true}};
  for (const auto& c : fontes) {
    // The source is zero-padded to 4 ("ABC" gives "0ABC"), and a blank source becomes "9999".
    // Blank or non-numeric sources are flagged as having no court code.
    EXPECT_EQ(FonteDoPagamento(u(c.fonte)), u(c.campo)) << c.fonte;
    EXPECT_EQ(FonteSemCodigoTCE(u(c.fonte)), c.semCodigo) << c.fonte;
  }
}

TEST(DerivacoesLiquidacao, PagamentoSemValorESemLiquidacao) {
  EXPECT_TRUE(PagamentoComValor(u("0000000000000,01")));
  EXPECT_TRUE(PagamentoComValor(u("0000000001500,00")));
  // A formatted zero or an empty value counts as no payment value.
  EXPECT_FALSE(PagamentoComValor(u("0000000000000,00")));
  EXPECT_FALSE(PagamentoComValor(u("")));

  EXPECT_EQ(LiquidacaoDaRetencao(u("3")), u("3"));
  // A withholding without a liquidation falls back to liquidation "1".
  EXPECT_EQ(LiquidacaoDaRetencao(u("")), u("1"));
}

}  // namespace
