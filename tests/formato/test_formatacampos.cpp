// Field helpers of the export files: padding, cleaning, codes, amounts, dates, searches.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "formato/FormataCampos.h"
#include "platform/Firebird.h"
#include "support/TestDatabase.h"

using testsupport::TestDatabase;

namespace {

// Converts the UTF-8 literals of the case tables to QString, so accented inputs and expectations
// compare as the same characters.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// ---- Padding ----

struct CasoTamanho {
  const char* texto;
  // Target width. Zero and negative widths are included to show that such widths leave the text
  // untouched instead of failing.
  int tamanho;
  const char* esperado;
};

// A shorter text gets zeros on the left up to the width. Text that is already as long or longer
// comes back unchanged. Letters are padded like digits, so "abc" at width 3 stays "abc".
TEST(ZerosEsquerda, PadsOnTheLeftAndNeverCuts) {
  const CasoTamanho casos[] = {
      {"12", 5, "00012"}, {"12345", 3, "12345"}, {"", 3, "000"},
      {"abc", 3, "abc"},  {"7", 0, "7"},         {"7", -2, "7"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ZerosEsquerda(u(c.texto), c.tamanho), u(c.esperado)) << c.texto << " " << c.tamanho;
}

// The width comes first here, unlike in the other padding helpers. The cut counts characters, not
// UTF-8 bytes: "ÇÃO" at width 2 keeps the two letters "ÇÃ".
TEST(CompletaEspacos, CutsOrPadsToExactlyTheWidth) {
  const CasoTamanho casos[] = {
      {"ABCDEF", 4, "ABCD"}, {"", 4, "    "}, {"AB", 4, "AB  "},
      {"ABCD", 4, "ABCD"},   {"AB", 0, ""},   {"ÇÃO", 2, "ÇÃ"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CompletaEspacos(c.tamanho, u(c.texto)), u(c.esperado)) << c.texto << " " << c.tamanho;
}

// Same contract as ZerosEsquerda, with spaces as the fill: short text is right-aligned and long
// text is never shortened.
TEST(EspacosEsquerda, PadsOnTheLeftAndNeverCuts) {
  const CasoTamanho casos[] = {{"12", 5, "   12"}, {"123456", 3, "123456"}, {"", 2, "  "}};
  for (const auto& c : casos)
    EXPECT_EQ(EspacosEsquerda(u(c.texto), c.tamanho), u(c.esperado)) << c.texto;
}

// ---- Codes and amounts ----

TEST(FormataCodigo, DropsPointsHyphensSlashesAndSpacesThenPadsWithZeros) {
  // The cases show the order: points, hyphens, slashes, backslashes and every space are removed,
  // accents are replaced, letters are upper-cased, and only then is the result zero-padded. "ção"
  // at width 4 becomes "CAO" and then "0CAO".
  const CasoTamanho casos[] = {
      {"1.2/3-4", 6, "001234"},
      {"", 6, "000000"},
      {"ab c", 6, "000ABC"},       // cleaned to upper case, inner space dropped
      {"1234567", 6, "1234567"},   // not cut here; the code field cuts it afterwards
      {" 12\\34 ", 6, "001234"},
      {"ção", 4, "0CAO"},
      {"3.3.90.39", 8, "00339039"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataCodigo(u(c.texto), c.tamanho), u(c.esperado)) << c.texto;
  // The code field cuts afterwards with CompletaEspacos, which keeps the leftmost characters:
  // "1234567" becomes "123456".
  EXPECT_EQ(CompletaEspacos(6, FormataCodigo(u("1234567"), 6)), u("123456"));
}

TEST(FormataValor, SignedAmountWithItsDecimalSeparator) {
  // A leading minus is kept in front and only the rest is zero-padded to width minus one. For
  // "-1234,50" at 16, the 15 characters after the sign are "000000001234,50".
  const CasoTamanho casos[] = {
      {"1234,50", 16, "0000000001234,50"},
      {"-1234,50", 16, "-000000001234,50"},
      {"-0,50", 16, "-000000000000,50"},  // "-" + ZerosEsquerda("0,50", 15)
      {"1.234,50", 16, "0000000001234,50"},  // a thousands separator is removed
      {"0,00", 16, "0000000000000,00"},
  };
  for (const auto& c : casos) {
    const QString v = FormataValor(u(c.texto), c.tamanho);
    EXPECT_EQ(v, u(c.esperado)) << c.texto;
    // Every case, signed or not, must come out exactly as wide as the field.
    EXPECT_EQ(v.size(), c.tamanho) << c.texto;
  }
}

// ---- Rounding ----

struct CasoArredonda {
  double valor;
  int casas;
  const char* esperado;
};

// The double is first expanded to 18 significant digits, and that text is rounded half away from
// zero. So 2.675, stored just below the tie, gives 2,67. 1000.005 also sits below the tie, but its
// 18-digit form reads as an exact tie and rounds up to 1000,01.
TEST(Arredonda2, EighteenDigitExpansionRoundedHalfAwayFromZero) {
  const CasoArredonda casos[] = {
      {2.675, 2, "2,67"},       // the double is 2.67499999999999982...
      {1.005, 2, "1,00"},       // 1.00499999999999989...
      {0.285, 2, "0,28"},       // 0.284999999999999976...
      {99.995, 2, "100,00"},    // 99.9950000000000045...: above the tie, carries into the units
      {1000.005, 2, "1000,01"}, // exact binary 1000.00499999999999545..., 18 digits 1000.00500000000000
      {0.125, 2, "0,13"},       // exact tie, away from zero
      {-0.125, 2, "-0,13"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {2.4, 0, "2"},
      {1234.5, 2, "1234,50"},
      {-1234.5, 2, "-1234,50"},
      {9.9999, 2, "10,00"},
      {-9.9999, 2, "-10,00"},
      {0.1 + 0.2, 2, "0,30"},
      {0.0, 2, "0,00"},
      {-0.001, 2, "0,00"},      // rounds to zero: no negative zero
      {0.005, 2, "0,01"},
      {123456789012.345, 2, "123456789012,35"},
      {1e20, 2, "100000000000000000000,00"},
      {7.0, 3, "7,000"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Arredonda2(c.valor, c.casas, u','), u(c.esperado)) << c.valor << " " << c.casas;
  // The third argument picks the decimal separator written between units and decimals.
  EXPECT_EQ(Arredonda2(1234.5, 2, u'.'), u("1234.50"));
}

struct CasoDecimal {
  // The value is unscaled × 10^-scale; {2675, 3} is 2.675 exactly.
  std::int64_t unscaled;
  int scale;
  int casas;
  const char* esperado;
};

// A Decimal carries its exact value, so 2.675 is a true tie and rounds away from zero to 2,68,
// where the double gives 2,67.
TEST(Arredonda2, ExactDecimalRoundsItsTrueTieAwayFromZero) {
  const CasoDecimal casos[] = {
      {2675, 3, 2, "2,68"},  // NUMERIC 2.675 is exactly a tie
      {-2675, 3, 2, "-2,68"},
      {1005, 3, 2, "1,01"},
      {1000005, 3, 2, "1000,01"},
      {2674, 3, 2, "2,67"},
      {123450, 2, 2, "1234,50"},
      {-123450, 2, 2, "-1234,50"},
      {5, 1, 0, "1"},
      {-5, 1, 0, "-1"},
      {-1, 3, 2, "0,00"},
      {0, 2, 2, "0,00"},
      {7, 0, 2, "7,00"},
      {99999, 3, 2, "100,00"},
      // 19 digits: first cut to 18 significant digits (100000000000000.445), then to 2 decimals.
      {1000000000000004449LL, 4, 2, "100000000000000,45"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Arredonda2(Decimal(c.unscaled, c.scale), c.casas, u','), u(c.esperado))
        << c.unscaled << "e-" << c.scale;
}

TEST(Arredonda2, DecimalAndDoubleAgreeOnEveryAmountOfTwoDecimals) {
  // Steps of 7 cents cover -3000.00 to 3000.00. A two-decimal amount needs no rounding, so both
  // paths must print the same text. ASSERT stops at the first mismatch instead of flooding the
  // output.
  for (std::int64_t centavos = -300000; centavos <= 300000; centavos += 7) {
    const Decimal d(centavos, 2);
    ASSERT_EQ(Arredonda2(d, 2, u','), Arredonda2(d.toDouble(), 2, u',')) << centavos;
  }
  // A 15-digit amount still has to agree once converted to double.
  const Decimal grande(123456789012345LL, 2);  // 1,234,567,890,123.45
  EXPECT_EQ(Arredonda2(grande, 2, u','), Arredonda2(grande.toDouble(), 2, u','));
}

TEST(ValueField, NegativeAmountWithCommaAndZeros) {
  // value 16 of an amount: Arredonda2 with two decimals and the files' comma, then FormataValor.
  EXPECT_EQ(FormataValor(Arredonda2(-1234.5, 2, SeparadorDecimalArquivo), 16),
            u("-000000001234,50"));
  // Decimal(-50, 2) is -0.50. After rounding, the sign is kept ahead of the zero padding.
  EXPECT_EQ(FormataValor(Arredonda2(Decimal(-50, 2), 2, SeparadorDecimalArquivo), 16),
            u("-000000000000,50"));
  // Decimal(1234567, 3) is 1234.567, which rounds half away to 1234,57 before padding to 16.
  EXPECT_EQ(FormataValor(Arredonda2(Decimal(1234567, 3), 2, SeparadorDecimalArquivo), 16),
            u("0000000001234,57"));
  // Why the files never use the point: the code rule would drop it and multiply the amount by 100.
  EXPECT_EQ(FormataValor(Arredonda2(1234.5, 2, u'.'), 16), u("0000000000123450"));
}

// Returns a number instead of text, with the same rounding as Arredonda2: the double 2.675 still
// drops to 2.67, and exact ties such as 0.125 go away from zero.
TEST(ArredondaCasas, ReturnsTheRoundedNumber) {
  EXPECT_DOUBLE_EQ(ArredondaCasas(2, 2.675), 2.67);
  EXPECT_DOUBLE_EQ(ArredondaCasas(2, 0.125), 0.13);
  EXPECT_DOUBLE_EQ(ArredondaCasas(2, -0.125), -0.13);
  EXPECT_DOUBLE_EQ(ArredondaCasas(0, 2.5), 3.0);
  EXPECT_DOUBLE_EQ(ArredondaCasas(2, 0.1 + 0.2), 0.3);
  EXPECT_EQ(ArredondaCasas(2, Decimal(2675, 3)), Decimal(268, 2));
  EXPECT_EQ(ArredondaCasas(2, Decimal(-2675, 3)), Decimal(-268, 2));
  // The result carries the requested scale even when the input is a whole number with scale 0.
  EXPECT_EQ(ArredondaCasas(2, Decimal(12, 0)).scale(), 2);
}

// ---- Text cleaning ----

struct CasoTexto {
  const char* texto;
  const char* esperado;
};

// Each accented vowel, ç, ñ, ý and ÿ maps to its plain letter, and ª, º and ° each map to a space.
// Characters outside that table pass through unchanged.
TEST(TiraAcentos, ReplacesEveryLetterOfTheTable) {
  EXPECT_EQ(TiraAcentos(u("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝªº°")),
            u("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY   "));
  const CasoTexto casos[] = {
      {"Nº 5", "N  5"},
      {"1ª Vara", "1  Vara"},
      {"ŸØæß–€", "ŸØæß–€"},  // not in the table: kept
      {"São João", "Sao Joao"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TiraAcentos(u(c.texto)), u(c.esperado)) << c.texto;
}

// The cases fix the order of the steps. Accents are replaced, and quote, backslash, slash,
// apostrophe and carriage return become spaces. ASCII hyphens are removed, control characters and
// spaces are trimmed from the ends, and only a to z are upper-cased. "- x -" loses its hyphens to
// " x ", which the trim then reduces to "X".
TEST(LimpaTexto, StepsInTheirOrder) {
  const CasoTexto casos[] = {
      {"  d'água-viva/ação ", "D AGUAVIVA ACAO"},
      {"a\"b\\c/d'e", "A B C D E"},           // quote, backslash, slash, apostrophe become spaces
      {"a\r\nb", "A \nB"},                     // carriage return becomes a space, line feed stays
      {"\r\nabc\n", "ABC"},                    // trimming removes control characters at the ends
      {"a\tb", "A\tB"},                        // a tab inside stays
      {"1ª", "1"},                             // ordinal becomes a space, then trimmed
      {"Nº 5", "N  5"},
      {"ção", "CAO"},                          // accents replaced before upper-casing
      {"ßœ", "ßœ"},                            // upper case only for a to z
      {"ÿ", "Y"},
      {"Convênios – Saúde", "CONVENIOS – SAUDE"},  // an en dash is not a hyphen
      {"- x -", "X"},                          // hyphens go before the trim
      {"abc\xc2\xa0", "ABC\xc2\xa0"},          // a non-breaking space is not trimmed
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(LimpaTexto(u(c.texto)), u(c.esperado)) << c.texto;
}

// Only ASCII digits count for SoNumeros, so the superscript three and the Arabic-Indic digit are
// dropped. Only ASCII letters count for SoLetras, so ç is dropped. TiraPontos keeps the comma.
TEST(SmallTextHelpers, KeepAndDropTheRightCharacters) {
  EXPECT_EQ(TiraQuebraLinha(u("a\r\nb\nc\rd")), u("abcd"));
  EXPECT_EQ(TiraPontos(u("1.2.3,4")), u("123,4"));
  EXPECT_EQ(SoNumeros(u("a1-b2³ ٣9")), u("129"));
  EXPECT_EQ(SoLetras(u("aB1ç Z-z")), u("aBZz"));
}

// Apara trims spaces, tabs, carriage returns and line feeds but not a non-breaking space.
// MaiusculasAnsi upper-cases accented letters, but leaves ß and µ as they are.
TEST(SmallTextHelpers, TrimAndUpperCase) {
  EXPECT_EQ(Apara(u(" \t\r\nabc d\n ")), u("abc d"));
  EXPECT_EQ(Apara(u("\xc2\xa0" "abc")), u("\xc2\xa0" "abc"));
  EXPECT_EQ(MaiusculasAnsi(u("são joão d'ávila ÿ")), u("SÃO JOÃO D'ÁVILA Ÿ"));
  EXPECT_EQ(MaiusculasAnsi(u("ßµ")), u("ßµ"));  // no one-character Windows-1252 upper case
}

// Only ordinary spaces make a text empty; a tab or a non-breaking space makes it non-empty.
TEST(EstaVazio, OnlySpacesCountAsEmpty) {
  EXPECT_TRUE(EstaVazio(u("")));
  EXPECT_TRUE(EstaVazio(u("   ")));
  EXPECT_FALSE(EstaVazio(u("\t")));
  EXPECT_FALSE(EstaVazio(u(" a ")));
  EXPECT_FALSE(EstaVazio(u("\xc2\xa0")));
}

// ---- Dates ----

TEST(Datas, FormatAndValidity) {
  // Dates are written as day, month and four-digit year with no separators.
  EXPECT_EQ(FormataData(QDate(2017, 3, 5)), u("05032017"));
  EXPECT_EQ(FormataData(QDate(2017, 12, 31)), u("31122017"));
  // Both a null date and an impossible one such as 30 February are written as the zero date.
  EXPECT_EQ(FormataData(QDate()), u("30121899"));  // a NULL date is the zero date
  EXPECT_EQ(FormataData(QDate(2017, 2, 30)), u("30121899"));

  EXPECT_TRUE(DataValida(QDate(2016, 2, 29)));
  EXPECT_FALSE(DataValida(QDate()));
  // The zero date itself is rejected, so a date read back from a file as 30121899 counts as
  // missing.
  EXPECT_FALSE(DataValida(QDate(1899, 12, 30)));
  EXPECT_FALSE(DataValida(QDate(2017, 2, 29)));
}

// The cases pin down the leap-year rule: 1900 is not a leap year, while 2000 and 2016 are. Months
// outside 1 to 12 throw instead of wrapping.
TEST(UltimoDiaMes, DayBeforeTheFirstOfTheNextMonth) {
  const struct {
    int mes, ano, dia;
  } casos[] = {{1, 2017, 31}, {2, 2017, 28}, {2, 2016, 29}, {2, 1900, 28},
               {2, 2000, 29}, {4, 2017, 30}, {12, 2017, 31}};
  for (const auto& c : casos) EXPECT_EQ(UltimoDiaMes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
  EXPECT_THROW(UltimoDiaMes(0, 2017), std::invalid_argument);
  EXPECT_THROW(UltimoDiaMes(13, 2017), std::invalid_argument);
}

// ---- Commitment numbers ----

TEST(FormataUnidade, CourtFormOfACommitmentNumber) {
  // With "D", a number with a slash loses it and is zero-padded to 7 ("123/456" becomes
  // "0123456"), and a number without one is kept. With "M", six digits become seven. A lower-case
  // or empty format leaves the number as typed.
  const struct {
    const char* numero;
    const char* formato;
    const char* esperado;
  } casos[] = {
      {"123/456", "D", "0123456"},  {"1234/567", "D", "1234567"}, {"12", "D", "12"},
      {"123456", "M", "0123456"},   {"12345", "M", "12345"},      {"1234567", "M", "1234567"},
      {"123456", "m", "123456"},    {"123/456", "d", "123/456"},  {"123/456", "", "123/456"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataUnidade(u(c.numero), u(c.formato)), u(c.esperado))
        << c.numero << " " << c.formato;
}

// ---- Files ----

TEST(ContaLinhas, CountsLinesIncludingAnUnterminatedLastLine) {
  // Either line feed alone or carriage return plus line feed ends a line, and an unterminated last
  // line still counts. "\r\n" alone is one line, "\n\n" is two, and an empty file has none.
  QTemporaryDir dir;
  const struct {
    QByteArray conteudo;
    int linhas;
  } casos[] = {{"", 0},           {"a", 1},    {"a\r\n", 1},   {"a\r\nb", 2},
               {"a\r\nb\r\n", 2}, {"\r\n", 1}, {"\n\n", 2},    {"a\nb\nc", 3}};
  int n = 0;
  for (const auto& c : casos) {
    // Each case gets its own numbered file, so earlier contents cannot leak into later counts.
    const QString caminho = dir.filePath(QString::number(++n) + ".txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.conteudo);
    f.close();
    EXPECT_EQ(ContaLinhas(caminho), c.linhas) << c.conteudo.toStdString();
  }

  // Lines that cross the reading blocks.
  const QString grande = dir.filePath("grande.txt");
  QFile f(grande);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Each line is 33 bytes, so 20000 lines make 660000 bytes, and "ultima" adds an unterminated
  // line, giving 20001. Whatever the block size, a CR LF split across two blocks must still count
  // once.
  for (int i = 0; i < 20000; ++i) f.write("0000010000000000000000000000001\r\n");
  f.write("ultima");
  f.close();
  EXPECT_EQ(ContaLinhas(grande), 20001);
}

TEST(ContaLinhas, MissingFileIsAnInputOutputError) {
  QTemporaryDir dir;
  // Both a missing file and a directory path must throw ErroEntradaSaida instead of returning a
  // count.
  EXPECT_THROW(ContaLinhas(dir.filePath("nao_existe.txt")), ErroEntradaSaida);
  EXPECT_THROW(ContaLinhas(dir.path()), ErroEntradaSaida);
}

// ---- Searches ----

TEST(FiltroLike, WordsBecomeUpperCaseLikeConditions) {
  // The search is split on ';'. The first word becomes a prefix match and each later word a
  // contains match, all upper-cased and joined by AND. The first word is trimmed but later words
  // keep their spaces, so " cd " becomes '% CD %'. An apostrophe is doubled inside the literal.
  const struct {
    const char* pesquisa;
    const char* condicao;
  } casos[] = {
      {"ab;cd", " (Upper(NOME) like 'AB%') AND  (Upper(NOME) like '%CD%')"},
      {"ab", " (Upper(NOME) like 'AB%')"},
      {";ab", " (Upper(NOME) like '%') AND  (Upper(NOME) like '%AB%')"},
      {" ab ; cd ", " (Upper(NOME) like 'AB%') AND  (Upper(NOME) like '% CD %')"},
      {"são", " (Upper(NOME) like 'SÃO%')"},
      {"", " (Upper(NOME) like '%')"},
      {"d'ávila", " (Upper(NOME) like 'D''ÁVILA%')"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FiltroLike(u("NOME"), u(c.pesquisa)), u(c.condicao)) << c.pesquisa;

  // With a parameter list, each pattern becomes a ? placeholder and its value is appended in
  // order. The apostrophe is then left single, because it never sits inside SQL text.
  QVariantList parametros;
  EXPECT_EQ(FiltroLike(u("TABEMPRESA.NOME"), u("ab;d'c"), &parametros),
            u(" (Upper(TABEMPRESA.NOME) like ?) AND  (Upper(TABEMPRESA.NOME) like ?)"));
  EXPECT_EQ(parametros, QVariantList({u("AB%"), u("%D'C%")}));
}

// Entity 2 has a NULL court code and entity 3's name contains an apostrophe, the two edge cases
// the database tests need.
const char* kEmpresas = R"(
CREATE TABLE TABEMPRESA (
  EMPRESA INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(60),
  CODAUDESP INTEGER
);
INSERT INTO TABEMPRESA VALUES (1, 'Prefeitura Municipal de São José', 201001);
INSERT INTO TABEMPRESA VALUES (2, 'Câmara Municipal', NULL);
INSERT INTO TABEMPRESA VALUES (3, 'Fundo D''Ávila de Saúde', 45);
)";

class ComBanco : public ::testing::Test {
 protected:
  // db is declared before con, so the database from kEmpresas exists before connect() runs.
  TestDatabase db{{}, QString::fromUtf8(kEmpresas)};
  std::unique_ptr<fb::Connection> con = db.connect();

  // Runs the condition with its bound parameters and returns the matching EMPRESA keys in
  // ascending order, so the expected lists can be compared directly.
  QList<int> empresas(const QString& condicao, const QVariantList& parametros = {}) {
    fb::Query q(*con, u("SELECT TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE ") + condicao +
                          u(" ORDER BY 1"));
    q.bindAll(parametros);
    q.open();
    QList<int> r;
    while (q.next()) r << q.value(0).toInt();
    return r;
  }
};

// Each search is run twice, once with literals and once with parameters, and both forms must
// select the same rows.
TEST_F(ComBanco, FiltroLikeFindsTheNamesItDescribes) {
  const struct {
    const char* pesquisa;
    QList<int> esperado;
  } casos[] = {
      {"prefeitura", {1}},
      {";municipal", {1, 2}},
      {"prefeitura;são josé", {1}},
      {";d'ávila", {3}},          // an apostrophe is searched for, not the end of the literal
      {"x') OR (1=1", {}},        // and cannot change the condition
      {";câmara", {2}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(empresas(FiltroLike(u("TABEMPRESA.NOME"), u(c.pesquisa))), c.esperado) << c.pesquisa;
    QVariantList parametros;
    const QString condicao = FiltroLike(u("TABEMPRESA.NOME"), u(c.pesquisa), &parametros);
    EXPECT_EQ(empresas(condicao, parametros), c.esperado) << c.pesquisa;
  }
}

TEST_F(ComBanco, CodigoUnidadeGestoraFromTheEntityOrTheTypedUnit) {
  // Nothing is read at construction; aberto() turns true only after the first lookup.
  UnidadesGestoras gestoras(*con);
  EXPECT_FALSE(gestoras.aberto());
  const struct {
    int entidade;
    const char* digitada;
    const char* esperado;
  } casos[] = {
      {1, "999999", "201001"},
      {2, "999999", "000000"},  // entity without a court code
      {3, "999999", "000045"},
      {0, " 201099 ", "201099"},  // files without an entity of their own use the typed unit
      {99, "12", "000012"},       // an entity that does not exist: the typed unit
      {0, "", "000000"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CodigoUnidadeGestora(c.entidade, gestoras, u(c.digitada)), u(c.esperado))
        << c.entidade;
  EXPECT_TRUE(gestoras.aberto());
}

TEST_F(ComBanco, CodigoUnidadeGestoraReadsTheTableOnce) {
  UnidadesGestoras gestoras(*con);
  EXPECT_EQ(CodigoUnidadeGestora(1, gestoras, u("")), u("201001"));
  // The table changes after the first lookup, but the same UnidadesGestoras keeps answering from
  // what it loaded. A new instance sees 201777.
  con->execute(u("UPDATE TABEMPRESA SET CODAUDESP = 201777 WHERE EMPRESA = 1"));
  EXPECT_EQ(CodigoUnidadeGestora(1, gestoras, u("")), u("201001"));

  UnidadesGestoras novas(*con);
  EXPECT_EQ(CodigoUnidadeGestora(1, novas, u("")), u("201777"));
}

}  // namespace
