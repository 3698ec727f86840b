// The revenue, extra-budgetary and transfer files, line by line as the court reads them, from a
// small municipality: "ReceitaOrcamentaria.txt", "ReceitaExtra.txt", "DespesaExtra.txt",
// "TransfRecebida.txt" and "TransfConcedida.txt".
#include <gtest/gtest.h>

#include "export/ExportacaoSagres.h"
#include "layouts/accounting/ReceitaTransferencias.h"
#include "platform/Firebird.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

// Lets gtest print a failing QString as quoted UTF-8 text, so a mismatched export line shows its
// characters and not an opaque object dump.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Builds every literal through UTF-8, which the accented expected message near the end of the file
// needs in order to compare equal.
QString u(const char* t) { return QString::fromUtf8(t); }

// Items of the file list.
constexpr Arquivo kReceitaOrcamentaria = Arquivo::ReceitaOrcamentaria,
    kReceitaExtra = Arquivo::ReceitaExtra,
    kDespesaExtra = Arquivo::DespesaExtra,
    kTransfRecebida = Arquivo::TransfRecebida,
    kTransfConcedida = Arquivo::TransfConcedida;

// Each test builds its own environment through monta; amb stays null until then, so gera, linhas
// and estado must only run after monta, which Transferencias does in SetUp.
class ReceitaTransferencias : public ::testing::Test {
 protected:
  // The municipality with the registers, the test's rows and a journal that agrees with the
  // budget revenue postings.
  void monta(const QString& sql) {
    // The test's SQL is placed between the register fixture and the journal fixture, so the three
    // scripts run as one in that order and the test's rows exist before the journal script.
    amb = std::make_unique<AmbienteExportacao>(readFixture(u("contas_receitas.sql")) + sql +
                                               readFixture(u("receitas_diario.sql")));
  }
  // The month defaults to 3 because the rows are posted in March 2017; it becomes the "032017"
  // period field, and passing 4 gives "042017" and selects only April postings.
  ResultadoExportacao gera(const QList<Arquivo>& itens, int mes = 3) { return amb->gera(mes, itens); }
  // The lines of a file of the run, sorted (the queries have no ordering clause).
  QStringList linhas(const QString& arquivo) const {
    // The file is looked up under the run's PREFIXO followed by its name, so this reads the output
    // of the last gera; sorting removes the row order of the queries from the comparison.
    QStringList l = amb->linhas(amb->run->estado.PREFIXO + arquivo);
    l.sort();
    return l;
  }
  // Returns an optional, so a test can compare the state of a file against a value such as Gravado
  // or SemDados directly.
  std::optional<EstadoArquivo> estado(const QString& arquivo) const { return amb->estado(arquivo); }

  std::unique_ptr<AmbienteExportacao> amb;
};

// Sorts an expected list the same way linhas sorts the output, so EXPECT_EQ compares contents
// regardless of order while still counting duplicates.
QStringList ordenadas(QStringList l) {
  l.sort();
  return l;
}

// ---- Direction ----------------------------------------------------------------------------

TEST(SentidoDoValor, PositivoZeroENegativo) {
  // Each case gives the verification code, the amount as text and the expected direction code.
  const struct {
    const char* verifica;
    const char* valor;
    const char* sentido;
  } casos[] = {
      {"11", "100.00", "1"}, {"11", "0.00", "2"},  {"11", "-80.00", "2"},  // any other code
      {"95", "100.00", "2"}, {"95", "0.00", "1"},  {"95", "-30.00", "1"},  // a deduction: reversed
      {"", "0.01", "1"},     {"9", "-0.01", "2"},
  };
  for (const auto& c : casos) {
    Decimal v;
    // ASSERT rather than EXPECT: a value that fails to parse would leave v unset and make the
    // direction checks meaningless, so the test stops there.
    ASSERT_TRUE(Decimal::parse(u(c.valor), &v));
    // With code "95" the direction is reversed, so 100.00 gives "2" while 0.00 and -30.00 give
    // "1"; any other code gives "1" only for a positive amount, and zero counts as negative.
    EXPECT_EQ(SentidoReceitaOrcamentaria(u(c.verifica), v), u(c.sentido)) << c.verifica << " " << c.valor;
    // SentidoDoValor takes no code, so it is compared only on the cases outside "95"; the "9" and
    // "" cases show that only the exact code "95" reverses, with -0.01 giving "2" and 0.01 giving
    // "1".
    if (u(c.verifica) != u("95")) {
      EXPECT_EQ(SentidoDoValor(v), u(c.sentido)) << c.valor;
    }
  }
}

// ---- "ReceitaOrcamentaria.txt" ------------------------------------------------------------------

TEST_F(ReceitaTransferencias, ReceitaOrcamentariaDeCadaTipoComDeducoes) {
  // Fichas 1 to 8 belong to entity 1 and ficha 9 to entity 2; postings 20 to 24 are deductions on
  // ficha 6 whose FICHADEDUZ points at the RECORC_DEDUCOES row of the deducted ficha.
  monta(u(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (1, 1, '1.1.1.2.02.00', 'N', '11120200', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (2, 1, '1328.00.11', 'N', '13280011', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (3, 1, '95.1.7.2.01', 'N', '95172010', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (4, 1, '97.2.1.0.29', 'N', '72102900', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (5, 1, '1.7.2.1.01.02', 'N', '17210102', '01', '002');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (6, 1, '9510.1.7.2.01', 'N', '95172010', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (7, 1, '1.7.2.1.01.02', 'N', '17210102', '01', '001');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (8, 1, '1.1.1.2.02.00', 'N', '11120200', '01', '003');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, VINGRUPO, VINCODIGO) VALUES (9, 2, '1.1.1.2.02.00', 'N', '11120200', '01', '001');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (7, '9510.1.7.2.01', '1.7.2.1.01.02', '9517210102');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '9510.1.7.2.01', '1.1.1.2.02.00', '9511120200');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (2, '9510.1.7.2.01', '1328.00.11', '13280099');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (5, '9510.1.7.2.01', '1.7.2.1.01.99', '9517210199');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2017-03-02', 1000.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 1, '2017-03-30', 234.56);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 1, '2017-02-28', 999.99);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 2, '2017-03-10', 50.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (5, 3, '2017-03-10', 100.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (6, 4, '2017-03-10', 10.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (7, 5, '2017-03-10', -80.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (8, 7, '2017-03-10', 5000.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9, 8, '2017-03-10', 20.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (10, 8, '2017-03-11', -20.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (11, 9, '2017-03-10', 70.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, FICHADEDUZ) VALUES (20, 6, '2017-03-10', 100.00, 2, 7);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, FICHADEDUZ) VALUES (21, 6, '2017-03-10', -30.00, 2, 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, FICHADEDUZ) VALUES (22, 6, '2017-03-10', -5.00, 2, 2);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, FICHADEDUZ) VALUES (23, 6, '2017-03-10', -7.00, 2, 5);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, TIPOLANC, FICHADEDUZ) VALUES (24, 6, '2017-02-10', -9.00, 2, 7);
)SQL"));
  // In March, ficha 1 sums 1000.00 + 234.56 = 1234,56 while the February 999.99 is left out; no
  // line comes from ficha 8, whose two March postings sum to zero, and the February deduction of
  // 9.00 is left out too.
  EXPECT_EQ(gera({kReceitaOrcamentaria}), ResultadoExportacao::Sucesso);
  // unit, court code, direction, source, kind, amount without sign, period, trailer
  const QStringList esperado = ordenadas({
      u("201001") + u("11120200") + u("1") + u("1001") + u("1") + u("0000000001234,56") + u("032017") + u("000000"),
      u("201001") + u("13280011") + u("1") + u("1001") + u("4") + u("0000000000050,00") + u("032017") + u("000000"),
      // revenue of a "95" court code: kind 3, the direction reversed
      u("201001") + u("95172010") + u("2") + u("1001") + u("3") + u("0000000000100,00") + u("032017") + u("000000"),
      u("201001") + u("72102900") + u("1") + u("1001") + u("5") + u("0000000000010,00") + u("032017") + u("000000"),
      // a negative ordinary revenue: direction 2, the amount unsigned
      u("201001") + u("17210102") + u("2") + u("1019") + u("1") + u("0000000000080,00") + u("032017") + u("000000"),
      u("201001") + u("17210102") + u("1") + u("1001") + u("1") + u("0000000005000,00") + u("032017") + u("000000"),
      // deductions of 100,00 and of -30,00 under the code after "95"; a deduction of a 1328 line
      // posted as a deduction is of kind 4; one of a code no longer valid is not sent
      u("201001") + u("17210102") + u("2") + u("1001") + u("3") + u("0000000000100,00") + u("032017") + u("000000"),
      u("201001") + u("11120200") + u("1") + u("1001") + u("3") + u("0000000000030,00") + u("032017") + u("000000"),
      u("201001") + u("13280099") + u("2") + u("1001") + u("4") + u("0000000000005,00") + u("032017") + u("000000"),
  });
  // The expected list is the whole output, so any extra line, such as one for the -7.00 deduction
  // whose RECORC_DEDUCOES row names a different CODRE than ficha 5, fails the comparison.
  const QStringList l = linhas(u("ReceitaOrcamentaria.txt"));
  EXPECT_EQ(l, esperado);
  // The fixed width is 6 for the unit, 8 for the code, 1 for the direction, 4 for the source, 1
  // for the kind, 16 for the amount, 6 for the period and 6 for the trailer, which gives 48.
  for (const QString& linha : l) EXPECT_EQ(linha.size(), 48);
  EXPECT_EQ(estado(u("ReceitaOrcamentaria.txt")), EstadoArquivo::Gravado);

  // Consolidated: the câmara's revenue too, under its own unit.
  amb->run->selecao.consolidado = true;
  // Consolidation adds ficha 9 of entity 2, 70,00 under unit 201002, and leaves the nine lines of
  // entity 1 unchanged.
  EXPECT_EQ(gera({kReceitaOrcamentaria}), ResultadoExportacao::Sucesso);
  EXPECT_TRUE(linhas(u("ReceitaOrcamentaria.txt"))
                  .contains(u("201002") + u("11120200") + u("1") + u("1001") + u("1") +
                            u("0000000000070,00") + u("032017") + u("000000")));
  // Exactly one more line than before, so consolidation neither drops nor duplicates any of the
  // lines of entity 1.
  EXPECT_EQ(linhas(u("ReceitaOrcamentaria.txt")).size(), esperado.size() + 1);
}

// ---- "ReceitaExtra.txt" and "DespesaExtra.txt" -----------------------------------------------

TEST_F(ReceitaTransferencias, ReceitaExtraTotaisNegativosEZerados) {
  // Fichas 101 to 103 give lines, 104 and 105 have BALCO values outside the output, and 109
  // belongs to entity 2; a NULL BALCO_TCE still produces court account 218810101 in the output.
  monta(u(R"SQL(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (101, 1, 'E.1', 'S', '21881', NULL, 1);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (102, 1, 'E.2', 'S', '21882', '218810199', 2);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (103, 1, 'E.2', 'S', '21883', '218810300', 3);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (104, 1, 'E.1', 'S', '32371', NULL, 1);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (105, 1, 'E.1', 'S', '32111', NULL, 1);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (109, 2, 'E.1', 'S', '21881', NULL, 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 101, '2017-03-05', 300.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 101, '2017-03-25', 200.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 101, '2017-04-01', 1.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 102, '2017-03-05', 50.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (5, 102, '2017-03-06', -80.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (6, 103, '2017-03-05', 40.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (7, 103, '2017-03-06', -40.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (8, 104, '2017-03-05', 11.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9, 105, '2017-03-05', 12.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (10, 109, '2017-03-05', 13.00);
)SQL"));
  // Ficha 101 gives 300 + 200 = 500,00 in March, ficha 102 gives 50 - 80 = -30,00 with direction 2
  // and the sign kept, and ficha 103 gives 40 - 40 = 0, so it has no line.
  EXPECT_EQ(gera({kReceitaExtra}), ResultadoExportacao::Sucesso);
  // unit, court account, direction, signed amount, period, trailer; a zero total has no line
  EXPECT_EQ(linhas(u("ReceitaExtra.txt")),
            ordenadas({u("201001") + u("218810101") + u("1") + u("0000000000500,00") + u("032017") + u("000000"),
                       u("201001") + u("218810199") + u("2") + u("-000000000030,00") + u("032017") + u("000000")}));
  // 6 + 9 + 1 + 16 + 6 + 6 = 44; a negative amount uses one of the 16 amount positions for its
  // minus sign, as "-000000000030,00" shows.
  for (const QString& linha : linhas(u("ReceitaExtra.txt"))) EXPECT_EQ(linha.size(), 44);

  amb->run->selecao.consolidado = true;
  // Consolidated, ficha 109 of entity 2 appears under 201002 with its 13,00.
  EXPECT_EQ(gera({kReceitaExtra}), ResultadoExportacao::Sucesso);
  EXPECT_TRUE(linhas(u("ReceitaExtra.txt"))
                  .contains(u("201002") + u("218810101") + u("1") + u("0000000000013,00") + u("032017") + u("000000")));
  // April: one posting left.
  amb->run->selecao.consolidado = false;
  // Consolidation is switched off again so only entity 1 remains; in April, only the 1.00 posted
  // on 2017-04-01 falls in the month, so a single line with period "042017" is expected.
  EXPECT_EQ(gera({kReceitaExtra}, 4), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("ReceitaExtra.txt")),
            QStringList{u("201001") + u("218810101") + u("1") + u("0000000000001,00") + u("042017") + u("000000")});
}

TEST_F(ReceitaTransferencias, DespesaExtraComRestosAPagarPelaContaDoEmpenho) {
  // Amounts come from the payment shares in RATEIO_PAGAMENTO dated in the month, joined through
  // PKEMP to the commitment and its ficha; commitments 14 to 16 were made in 2016 and are paid in
  // 2017.
  monta(u(R"SQL(
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (201, 1, '01.02', 'S', '21881', NULL, 1);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (202, 1, '01.02', 'S', '21882', '218810199', 2);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (203, 1, '01.02', 'S', '21883', '218810300', 3);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (204, 1, '01.02', 'S', '32111', NULL, 1);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) VALUES (205, 1, '01.02', 'S', '32371', NULL, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (11, 11, 201, '2017-03-01', 700, 10);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (12, 12, 202, '2017-03-01', 100, 10);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (13, 13, 203, '2017-03-01', 60, 10);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, BALCO_CREDITO, BALCO_DEBITO) VALUES (14, 14, 204, '2016-05-01', 25, 10, '3.1.90.91.01', 'E', '218910100', '522920101');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, BALCO_CREDITO, BALCO_DEBITO) VALUES (15, 15, 204, '2016-05-01', 10, 10, '3.3.90.39.01', NULL, '218910100', '115610100');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CATEC_ANT, PRECATORIO, BALCO_CREDITO, BALCO_DEBITO) VALUES (16, 16, 204, '2016-05-01', 90, 10, '3.1.90.21.01', NULL, '212110100', '522920101');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (17, 17, 205, '2017-03-01', 5, 10);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, VALOR) VALUES (1, 1, '2017-03-10', 'S', 0);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (1, 1, 11, 700.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (2, 1, 12, 100.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (3, 1, 12, -150.00, '2017-03-20', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (4, 1, 13, 60.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (5, 1, 13, -60.00, '2017-03-11', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (6, 1, 14, 25.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (7, 1, 15, 10.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (8, 1, 16, 90.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (9, 1, 17, 5.00, '2017-03-10', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (10, 1, 11, 1.00, '2017-02-10', 1);
)SQL"));
  // Commitment 11 gives 700,00 (its February share of 1.00 is outside the month), commitment 12
  // gives 100 - 150 = -50,00, commitment 13 gives 60 - 60 = 0 with no line, and ficha 205 on
  // account 32371 gives no line.
  EXPECT_EQ(gera({kDespesaExtra}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("DespesaExtra.txt"));
  // The three payments on ficha 204 each get their own account taken from their commitment, not
  // from the ficha, which is why one ficha produces three lines.
  EXPECT_EQ(l, ordenadas({
                   u("201001") + u("218810101") + u("1") + u("0000000000700,00") + u("032017") + u("000000"),
                   u("201001") + u("218810199") + u("2") + u("-000000000050,00") + u("032017") + u("000000"),
                   // account 3211: the commitment's court account
                   u("201001") + u("113510800") + u("1") + u("0000000000025,00") + u("032017") + u("000000"),
                   u("201001") + u("213110199") + u("1") + u("0000000000010,00") + u("032017") + u("000000"),
                   u("201001") + u("212110100") + u("1") + u("0000000000090,00") + u("032017") + u("000000"),
               }));
  // Same 44-character layout as ReceitaExtra.txt.
  for (const QString& linha : l) EXPECT_EQ(linha.size(), 44);
}

// ---- The transfer files ------------------------------------------------------------------------

class Transferencias : public ReceitaTransferencias {
 protected:
  // Entities 1 and 3 share managing unit 201001; the câmara (entity 2, type 2) is 201002;
  // entity 4 has no court code. Each has one account.
  void SetUp() override {
    // Transfers 1, 2 and 4 arrive at entity 1 from other units, 3 and 9 stay inside unit 201001,
    // 6, 7 and 8 go to the câmara, 10 goes to the entity without a code, 5 is in February and 11
    // is in April.
    monta(u(R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAUDE', 3, 201001);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'CONSORCIO SEM CODIGO', 4, NULL);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO) VALUES ('C1', 1, '001', '1', 'CONTA 1', '11112', '01', '001');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO) VALUES ('C2', 2, '001', '1', 'CONTA 2', '11112', '01', '001');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO) VALUES ('C3', 3, '001', '1', 'CONTA 3', '11112', '01', '001');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, VINGRUPO, VINCODIGO) VALUES ('C4', 4, '001', '1', 'CONTA 4', '11112', '01', '001');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (1, 2, 1, 'C2', 'C1', 1000.00, '2017-03-05');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (2, 2, 1, 'C2', 'C1', -200.00, '2017-03-06');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (3, 3, 1, 'C3', 'C1', 400.00, '2017-03-07');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (4, 4, 1, 'C4', 'C1', 300.00, '2017-03-08');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (5, 2, 1, 'C2', 'C1', 9.00, '2017-02-28');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (6, 1, 2, 'C1', 'C2', 500.00, '2017-03-10');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (7, 1, 2, 'C1', 'C2', -100.00, '2017-03-11');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (8, 3, 2, 'C3', 'C2', 50.00, '2017-03-12');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (9, 1, 3, 'C1', 'C3', 70.00, '2017-03-13');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (10, 1, 4, 'C1', 'C4', 80.00, '2017-03-14');
INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (11, 1, 2, 'C1', 'C2', -100.00, '2017-04-03');
)SQL"));
  }
};

TEST_F(Transferencias, RecebidasEConcedidasPelaUnidadeDaJanela) {
  // The default selection is entity 1, unit 201001, March, not consolidated.
  EXPECT_EQ(gera({kTransfRecebida, kTransfConcedida}), ResultadoExportacao::Sucesso);
  // unit of the window, the other unit, kind, direction, signed amount, trailer
  const QStringList recebidas = linhas(u("TransfRecebida.txt"));
  // Received transfers are not summed: 1000,00 (kind 9, direction 1) and -200,00 (kind 8,
  // direction 2) from the same unit stay as two lines, and the 400,00 from entity 3 is absent
  // because it shares unit 201001.
  EXPECT_EQ(recebidas,
            ordenadas({u("201001") + u("201002") + u("9") + u("1") + u("0000000001000,00") + u("000000"),
                       // a return is of kind 8
                       u("201001") + u("201002") + u("8") + u("2") + u("-000000000200,00") + u("000000"),
                       // a granting entity without court code is compared as 0
                       u("201001") + u("000000") + u("9") + u("1") + u("0000000000300,00") + u("000000")}));
  // To the câmara (type 2) everything is of kind 1, returns included; inside the unit and to an
  // entity without court code nothing is sent.
  const QStringList concedidas = linhas(u("TransfConcedida.txt"));
  // Transfers 6, 7 and 8 to the câmara sum to 500 - 100 + 50 = 450,00 in one line, counting entity
  // 3's 50,00 because it is inside the window's unit; the 70,00 to entity 3 and the 80,00 to
  // entity 4 are not sent.
  EXPECT_EQ(concedidas, QStringList{u("201001") + u("201002") + u("1") + u("1") + u("0000000000450,00") +
                                    u("000000")});
  // 6 + 6 + 1 + 1 + 16 + 6 = 36 characters in both files.
  for (const QString& linha : recebidas + concedidas) EXPECT_EQ(linha.size(), 36);

  // Consolidated or not, the transfers are those of the window's unit.
  amb->run->selecao.consolidado = true;
  // Comparing with the lists saved from the first run shows that the consolidado flag does not
  // change either transfer file.
  EXPECT_EQ(gera({kTransfRecebida, kTransfConcedida}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("TransfRecebida.txt")), recebidas);
  EXPECT_EQ(linhas(u("TransfConcedida.txt")), concedidas);
}

// Switching both the entity and the unit looks at the same transfers from the câmara's side.
TEST_F(Transferencias, DevolucaoAEntidadeDoTipo2) {
  // April, from the câmara's side: the return it received is of kind 1, not 8.
  amb->run->selecao.empresa = u("2");
  amb->run->selecao.unidade = u("201002");
  // In April only transfer 11, -100,00 from entity 1 to the câmara, is in the month; it arrives
  // with kind 1 and direction 2.
  EXPECT_EQ(gera({kTransfRecebida, kTransfConcedida}, 4), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas(u("TransfRecebida.txt")),
            QStringList{u("201002") + u("201001") + u("1") + u("2") + u("-000000000100,00") + u("000000")});
  EXPECT_EQ(linhas(u("TransfConcedida.txt")), QStringList());
  // With no lines, the file's state is SemDados instead of Gravado.
  EXPECT_EQ(estado(u("TransfConcedida.txt")), EstadoArquivo::SemDados);
}

TEST_F(Transferencias, UnidadeComoParametroEUmaConsultaPorArquivo) {
  // The unit typed with spaces around it is the same unit.
  amb->run->selecao.unidade = u(" 201001 ");
  // Counts the statements the connection prepares during one gera, so the count can be compared
  // between runs with different amounts of data.
  auto preparados = [&] {
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    EXPECT_EQ(gera({kTransfRecebida, kTransfConcedida}), ResultadoExportacao::Sucesso);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 poucos = preparados();
  EXPECT_EQ(linhas(u("TransfRecebida.txt")).size(), 3);
  // Ten more granting units: ten more lines, not one statement more.
  for (int e = 5; e < 15; ++e) {
    amb->dm->Conexao.execute(u("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, 'ENTIDADE', 3, ?)"),
                             {e, 201000 + e});
    amb->dm->Conexao.execute(u("INSERT INTO DESCON (CONTA, EMPRESA, RECUR) VALUES (?, ?, 'CONTA')"),
                             {u("C%1").arg(e), e});
    amb->dm->Conexao.execute(u("INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, "
                               "CONTAORIGEM, CONTADESTINO, VALOR, DTLAN) VALUES (?, ?, 1, ?, 'C1', 10, "
                               "'2017-03-20')"),
                             {100 + e, e, u("C%1").arg(e)});
  }
  // An equal count shows the queries prepared per run do not grow with the number of granting
  // units, while the result grows from 3 to 13 lines.
  EXPECT_EQ(preparados(), poucos);
  EXPECT_EQ(linhas(u("TransfRecebida.txt")).size(), 13);

  // A unit typed with letters never reaches the queries: the run refuses it with its message.
  amb->run->selecao.unidade = u("2010A1");
  EXPECT_EQ(gera({kTransfRecebida}), ResultadoExportacao::Interrompida);
  EXPECT_EQ(amb->msg.mensagens.last().texto,
            u("Unidade Gestora Inválida!\rO Código da Unidade Gestora Deve Ter Apenas Números."));
  EXPECT_EQ(amb->frente.foco, CampoFoco::Unidade);
}

}  // namespace
