// The selectable procedures and views of the year's database compute what the module reads from
// them, on a small hand-made municipality.
#include <gtest/gtest.h>

#include <QMap>

#include "platform/Firebird.h"
#include "support/TestDatabase.h"

using testsupport::TestDatabase;

namespace {

// One entity with one bank account (two details), a revenue line, an extra-budgetary item with
// its revenue and expense lines, commitments (one annulled in part, liquidated and paid, one paid
// and then reinforced) and a reconciliation with an outstanding cheque and a deposit in transit.
const char* kFixture = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, 201001);
INSERT INTO TABPODER VALUES ('2', 'EXECUTIVO');
INSERT INTO TABORGAO VALUES ('2', '01', 'GABINETE');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('2', '01', '01', '20101', 'GABINETE');
INSERT INTO VINCODIGO VALUES ('001', '001', 'RECURSOS ORDINARIOS', '00');
INSERT INTO VINCODIGO VALUES ('001', '002', 'EDUCACAO', '01');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1112.02.00', 'IPTU', 'A');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1900.00.00', 'CONSIGNACOES', 'A');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, ORCADA, VINGRUPO, VINCODIGO, EXTRA)
  VALUES (10, 1, '1112.02.00', 1200.00, '001', '001', 'N');
INSERT INTO EXTRA (EXTRA, EMPRESA, TITCO, BALCO, SALDO_INICIAL) VALUES (7, 1, 'INSS', '3237', 50.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA) VALUES (11, 1, '1900.00.00', 'S', 7);
INSERT INTO DESFOR VALUES (1, 'FORNECEDOR', '12.345.678/0001-90');
INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES ('3.3.90.39.01', '39', '01', 'SERVICOS');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, DOTAC, VINGRUPO, VINCODIGO, EXTRA)
  VALUES (1, 1, '20101', 5000.00, '001', '001', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FICHA_EXTRA) VALUES (2, 1, '20101', 'S', 7);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, DTLAN) VALUES ('1234-5', 1, '001', '0001', '3112', '01.01.2017');
INSERT INTO DESCON_DETALHE (CONTAD, CONTA, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (1, '1234-5', '001', '001', 1000.00);
INSERT INTO DESCON_DETALHE (CONTAD, CONTA, VINGRUPO, VINCODIGO, SALDOINICIAL) VALUES (2, '1234-5', '001', '002', 500.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CONTAD) VALUES (1, 10, '10.01.2017', 100.00, '1234-5', 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CONTAD) VALUES (2, 10, '15.02.2017', 200.00, '1234-5', 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CONTAD) VALUES (3, 10, '28.02.2017', -20.00, '1234-5', 1);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONTA, CONTAD, HISTORICO) VALUES (4, 11, '20.02.2017', 30.00, '1234-5', 1, 'INSS RETIDO');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF) VALUES (1, 1, 1, '3.3.90.39.01', '05.01.2017', 1000.00, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF) VALUES (2, 1, 2, 1, '3.3.90.39.01', '10.02.2017', -100.00, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF) VALUES (3, 3, 1, '3.3.90.39.01', '06.01.2017', 80.00, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF) VALUES (4, 4, 2, '20.02.2017', 30.00, 1);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, REFORCO) VALUES (5, 3, 5, 1, '3.3.90.39.01', '14.02.2017', 40.00, 1, 'S');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '20.01.2017', 600.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 2, 1, '25.01.2017', -50.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '07.01.2017', 80.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, PRODU) VALUES (1, 1, '31.01.2017', 'PAGAMENTO');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, PRODU) VALUES (2, 1, '07.01.2017', 'PAGAMENTO');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, PRODU) VALUES (3, 1, '25.02.2017', 'REPASSE INSS');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, DTLAN, EMPRESA)
  VALUES (1, 1, 1, 1, '1234-5', 1, '850001', 550.00, '31.01.2017', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, DTLAN, EMPRESA)
  VALUES (2, 2, 3, 1, '1234-5', 1, '850002', 80.00, '07.01.2017', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, DTLAN, EMPRESA)
  VALUES (3, 3, 4, 0, '1234-5', 1, '850003', 30.00, '25.02.2017', 1);
INSERT INTO DESCON_EXTRATO VALUES ('1234-5', '31.01.2017', 1070.00);
INSERT INTO DESCON_CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA)
  VALUES (1, '1234-5', 2, 'CHEQUE NAO COMPENSADO', '31.01.2017', '850001', 550.00, 0, '02.02.2017');
INSERT INTO DESCON_CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT, CREDI)
  VALUES (2, '1234-5', 1, 'DEPOSITO EM TRANSITO', '31.01.2017', 0, 0.00);
INSERT INTO DESCON_CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT, CREDI, DTBAIXA)
  VALUES (3, '1234-5', 3, 'TARIFA BANCARIA', '20.02.2017', 5.00, 0, NULL);
)";

// Each test gets a fresh fixture object, so every test starts from a database holding exactly the
// kFixture rows, and changes made in one test (such as the update through VIEWLIQ) never reach
// another.
class Procedimentos : public ::testing::Test {
 protected:
  // Takes the schema script kepo.sql and then the fixture inserts. It must stay declared before
  // con, because members are built in declaration order and the connection needs the database to
  // exist.
  TestDatabase db{{QStringLiteral("kepo.sql")}, QString::fromUtf8(kFixture)};
  // Declared after db, so it is destroyed first and the database never goes away under an open
  // connection.
  std::unique_ptr<fb::Connection> con = db.connect();

  // Rows of a select as "column=value" texts, one string per row.
  QStringList linhas(const QString& sql) {
    fb::Query q(*con, sql);
    q.open();
    QStringList out;
    while (q.next()) {
      QStringList campos;
      for (int i = 0; i < q.fieldCount(); ++i) {
        const QVariant v = q.value(i);
        // Nulls become the word null so they differ from empty text. Decimals go through their own
        // toString, which gives the two-place form ("1070.00") the expectations compare against.
        // Dates come out through QVariant as ISO text, hence "2017-01-31".
        const QString texto = v.isNull()                           ? QStringLiteral("null")
                              : v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                                                                     : v.toString();
        // Fields keep the order of the select list, so an expectation must name its columns in the
        // same order as the query.
        campos << q.field(i).name + u'=' + texto;
      }
      // Fields are joined by a single space, so a value with spaces, like "SALDO ANTERIOR", still
      // reads as one value but could not be split back reliably.
      out << campos.join(u' ');
    }
    return out;
  }
};

}  // namespace

// The cheque item (DTBAIXA 02.02) shows on 31 January but not on 28 February. The fee (20.02, no
// DTBAIXA) shows only in February. The zero deposit in transit, never cleared, shows on both days.
// The rows come out in group order, with statement (0) first and books (5) last. The last check
// asks for 31.12.2016, which is before the account's DTLAN of 01.01.2017.
TEST_F(Procedimentos, ConciliaGivesStatementItemsAndBooksPerAccount) {
  // 31 January: books = 1500 opening + 100 revenue - 550 - 80 payments = 970; the statement
  // shows 1070 because the cheque of 550 is still open; the items open on that day follow.
  EXPECT_EQ(linhas(QStringLiteral(
                "SELECT CONTA, GRUPO, DTLAN, CHEQN, DEBIT, CREDI, SALDO FROM CONCILIA('31.01.2017')")),
            (QStringList{
                "CONTA=1234-5 GRUPO=0 DTLAN=2017-01-31 CHEQN=null DEBIT=0.00 CREDI=0.00 SALDO=1070.00",
                "CONTA=1234-5 GRUPO=1 DTLAN=2017-01-31 CHEQN=null DEBIT=0.00 CREDI=0.00 SALDO=null",
                "CONTA=1234-5 GRUPO=2 DTLAN=2017-01-31 CHEQN=850001 DEBIT=550.00 CREDI=0.00 SALDO=null",
                "CONTA=1234-5 GRUPO=5 DTLAN=2017-01-31 CHEQN=null DEBIT=0.00 CREDI=0.00 SALDO=970.00"}));
  // 28 February: the cheque has cleared, the fee is open, no statement of February yet (the
  // January one is the last), books 970 + 200 - 20 + 30 - 30 = 1150.
  EXPECT_EQ(linhas(QStringLiteral("SELECT GRUPO, DEBIT, SALDO FROM CONCILIA('28.02.2017')")),
            (QStringList{"GRUPO=0 DEBIT=0.00 SALDO=1070.00", "GRUPO=1 DEBIT=0.00 SALDO=null",
                         "GRUPO=3 DEBIT=5.00 SALDO=null", "GRUPO=5 DEBIT=0.00 SALDO=1150.00"}));
  // Before the account was opened there is nothing.
  EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM CONCILIA('31.12.2016')")).isEmpty());
}

// Annulments and payments count only up to the date given. At 31 January the annulment of 10.02 is
// not yet in, so commitment 1 stands at 1000 - 550 = 450. Liquidated is 600 - 50 = 550. Commitment
// 3 (80 committed, liquidated and paid) is absent, and so is commitment 4, dated 20.02. In
// February the -100 entry pointing back through PKEMPA shows as ANULADO 100, and commitment 3
// reopens at 80 + 40 - 80 = 40.
TEST_F(Procedimentos, CalculaApagarGivesWhatIsStillPayable) {
  // Commitment 1: 1000 - 100 annulled - 550 paid = 350 payable; commitment 3 is paid off;
  // the extra-budgetary commitment 4 is payable until it is paid on 25 February.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, VADEM, ANULADO, LIQUIDADO, PAGO, SALDO "
                                  "FROM CALCULA_APAGAR('31.01.2017')")),
            (QStringList{"PKEMP=1 VADEM=1000.00 ANULADO=0.00 LIQUIDADO=550.00 PAGO=550.00 SALDO=450.00"}));
  // Commitment 3, paid off in January, is reinforced by 40 in February.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, ANULADO, SALDO FROM CALCULA_APAGAR('28.02.2017')")),
            (QStringList{"PKEMP=1 ANULADO=100.00 SALDO=350.00", "PKEMP=3 ANULADO=0.00 SALDO=40.00"}));
  // On 24 February commitment 4 exists (20.02) but its payment of 25.02 does not. The WHERE
  // isolates it from commitments 1 and 3.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, SALDO FROM CALCULA_APAGAR('24.02.2017') WHERE PKEMP = 4")),
            (QStringList{"PKEMP=4 SALDO=30.00"}));
}

TEST_F(Procedimentos, ReceitaNivelSplitsThePeriod) {
  // January's 100 is ANTERIOR. February's 200 and -20 net to MES 180, so a negative entry reduces
  // the month. ACUMULADA is 100 + 180 = 280. Ficha 11 is extra-budgetary and does not appear.
  EXPECT_EQ(linhas(QStringLiteral("SELECT FICHA, ORCADA_INICIAL, ANTERIOR, MES, ACUMULADA "
                                  "FROM RECEITA_NIVEL('01.02.2017', '28.02.2017')")),
            (QStringList{"FICHA=10 ORCADA_INICIAL=1200.00 ANTERIOR=100.00 MES=180.00 ACUMULADA=280.00"}));
}

TEST_F(Procedimentos, RazaoExtraGivesOpeningAndMovementsWhoseBalancesAddUp) {
  // The opening row is dated at the period start and takes 50 from the item's SALDO_INICIAL, since
  // nothing moved before February. The 30 revenue on ficha 11 credits item 7 under its HISTORICO.
  // The 30 payment of commitment 4 on ficha 2 debits it under the order's PRODU. Each SALDO is
  // that row's own credit minus debit, so the rows add up to the closing 50.
  EXPECT_EQ(linhas(QStringLiteral("SELECT EXTRA, DTLAN, NOME, SALDO_INICIAL, CREDI, DEBIT, SALDO "
                                  "FROM RAZAO_EXTRA('%', '%', '01.02.2017', '28.02.2017')")),
            (QStringList{
                "EXTRA=7 DTLAN=2017-02-01 NOME=SALDO ANTERIOR SALDO_INICIAL=50.00 CREDI=0.00 DEBIT=0.00 SALDO=50.00",
                "EXTRA=7 DTLAN=2017-02-20 NOME=INSS RETIDO SALDO_INICIAL=0.00 CREDI=30.00 DEBIT=0.00 SALDO=30.00",
                "EXTRA=7 DTLAN=2017-02-25 NOME=REPASSE INSS SALDO_INICIAL=0.00 CREDI=0.00 DEBIT=30.00 SALDO=-30.00"}));
  // March has no movements, so only the opening row is left: 50 + 30 - 30 = 50. The filters '1'
  // and '7' match the fixture's entity and item.
  EXPECT_EQ(linhas(QStringLiteral("SELECT SALDO_INICIAL, SALDO FROM RAZAO_EXTRA('1', '7', '01.03.2017', '31.03.2017')")),
            (QStringList{"SALDO_INICIAL=50.00 SALDO=50.00"}));
  // When the first filter matches nothing, not even an opening row comes back.
  EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM RAZAO_EXTRA('2', '%', '01.03.2017', '31.03.2017')")).isEmpty());
}

TEST_F(Procedimentos, ViewsShowLiquidationsAndPayments) {
  // NUMSUBA links the -50 liquidation to the one it reduces. Rows without that link show null.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PKEMP, NUMSUB, NUMSUBA, VADEM FROM VIEWLIQ ORDER BY PKEMP, NUMSUB")),
            (QStringList{"PKEMP=1 NUMSUB=1 NUMSUBA=null VADEM=600.00",
                         "PKEMP=1 NUMSUB=2 NUMSUBA=1 VADEM=-50.00",
                         "PKEMP=3 NUMSUB=1 NUMSUBA=null VADEM=80.00"}));
  // The update goes through the view, and the next check reads the base table to prove it reached
  // DESSUB. Only the liquidation of 20.01 (PKEMP 1, NUMSUB 1) matches.
  con->execute(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'S' WHERE DATAE = '20.01.2017'"));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 1 AND NUMSUB = 1")),
            QVariant(QStringLiteral("S")));
  // Payments take the ficha of their commitment and the DTPAG of their order. The extra-budgetary
  // payment with NUMSUB 0, which has no liquidation, is included.
  EXPECT_EQ(linhas(QStringLiteral("SELECT FICHA, PKEMP, VAPAG, DTPAG FROM VIEWVAPAG ORDER BY DTPAG")),
            (QStringList{"FICHA=1 PKEMP=3 VAPAG=80.00 DTPAG=2017-01-07",
                         "FICHA=1 PKEMP=1 VAPAG=550.00 DTPAG=2017-01-31",
                         "FICHA=2 PKEMP=4 VAPAG=30.00 DTPAG=2017-02-25"}));
}
