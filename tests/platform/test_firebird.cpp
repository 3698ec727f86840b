// The Firebird connection layer against real throw-away databases.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/Firebird.h"
#include "support/TestDatabase.h"

using testsupport::TestDatabase;

namespace {

// The fixture holds two rows. Row 1 fills every column with a non-null value of its type. Row 2
// sets only ID, so every other column is NULL. The tests below count on exactly these two rows.
const char* kFixture = R"(
CREATE TABLE VALORES (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(60),
  SIGLA CHAR(4),
  VALOR NUMERIC(14,2),
  GRANDE NUMERIC(18,4),
  TAXA DOUBLE PRECISION,
  PEQUENO SMALLINT,
  ENORME BIGINT,
  DATA DATE,
  MOMENTO TIMESTAMP,
  HISTORICO BLOB SUB_TYPE 1
);
INSERT INTO VALORES VALUES (1, 'Ação Social – Município', 'AB', 1234.50, -12345678901234.5678,
  0.25, -7, 9000000000, '2017-03-31', '2017-03-31 13:45:10', 'Histórico com acentuação: çãé');
INSERT INTO VALORES (ID) VALUES (2);
)";

class FirebirdLayer : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each TEST_F, so each test gets a fresh database made
  // from the fixture, and deletes or updates in one test never reach another.
  TestDatabase db{{}, QString::fromUtf8(kFixture)};
};

TEST_F(FirebirdLayer, ReadsEveryTypeWithItsValue) {
  auto con = db.connect();
  fb::Query q(*con, QStringLiteral("SELECT * FROM VALORES WHERE ID = 1"));
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("ID").toInt(), 1);
  EXPECT_EQ(q.value("NOME").toString(), QStringLiteral("Ação Social – Município"));
  // CHAR keeps its padding, as the suite's connection layer does (no trimming of CHAR).
  EXPECT_EQ(q.value("SIGLA").toString(), QStringLiteral("AB  "));
  // NUMERIC(14,2) comes back as a Decimal holding the unscaled integer and its scale, so 1234.50
  // arrives as 123450 with scale 2 and no binary floating-point rounding is involved.
  const Decimal valor = q.value("VALOR").value<Decimal>();
  EXPECT_EQ(valor.unscaled(), 123450);
  EXPECT_EQ(valor.scale(), 2);
  // NUMERIC(18,4) with fourteen integer digits tests the wide end of the type, and the text form
  // keeps all four decimals.
  EXPECT_EQ(q.value("GRANDE").value<Decimal>().toString(), QStringLiteral("-12345678901234.5678"));
  EXPECT_DOUBLE_EQ(q.value("TAXA").toDouble(), 0.25);
  EXPECT_EQ(q.value("PEQUENO").toInt(), -7);
  EXPECT_EQ(q.value("ENORME").toLongLong(), 9000000000LL);
  EXPECT_EQ(q.value("DATA").toDate(), QDate(2017, 3, 31));
  EXPECT_EQ(q.value("MOMENTO").toDateTime(), QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10)));
  EXPECT_EQ(q.value("HISTORICO").toString(), QStringLiteral("Histórico com acentuação: çãé"));

  // The field metadata is checked as well: VARCHAR(60) reports a size of 60, and a text BLOB maps
  // to the Memo kind.
  EXPECT_EQ(q.field(q.fieldIndex("VALOR")).kind, fb::FieldKind::Numeric);
  EXPECT_EQ(q.field(q.fieldIndex("VALOR")).scale, 2);
  EXPECT_EQ(q.field(q.fieldIndex("NOME")).size, 60);
  EXPECT_EQ(q.field(q.fieldIndex("DATA")).kind, fb::FieldKind::Date);
  EXPECT_EQ(q.field(q.fieldIndex("HISTORICO")).kind, fb::FieldKind::Memo);
  // The WHERE on the primary key yields a single row, so a second next() must report the end.
  EXPECT_FALSE(q.next());
}

TEST_F(FirebirdLayer, NullsReadAsNullVariants) {
  auto con = db.connect();
  fb::Query q(*con, QStringLiteral("SELECT NOME, VALOR, DATA, HISTORICO FROM VALORES WHERE ID = 2"));
  q.open();
  ASSERT_TRUE(q.next());
  // fieldCount bounds the loop to the four selected columns, and the streamed index names the
  // column that fails.
  for (int i = 0; i < q.fieldCount(); ++i) EXPECT_TRUE(q.isNull(i)) << i;
}

TEST_F(FirebirdLayer, BoundValuesRoundTripExactly) {
  auto con = db.connect();
  const QString nome = QStringLiteral("D'Ávila – “aspas”");
  // The nine positional markers take the nine values in order, and the final QVariant() binds SQL
  // NULL into ENORME. Decimal(-987654321012, 2) stands for -9876543210.12 and Decimal(5, 1) for
  // 0.5.
  con->execute(QStringLiteral("INSERT INTO VALORES (ID, NOME, VALOR, GRANDE, TAXA, DATA, MOMENTO, "
                              "HISTORICO, ENORME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {3, nome, QVariant::fromValue(Decimal(-987654321012LL, 2)),
                QVariant::fromValue(Decimal(5, 1)), 1.5, QDate(2016, 2, 29),
                QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59)), QStringLiteral("Memo ç"),
                QVariant()});
  // The marker is written :ID but bound below as "id", so bind must match parameter names without
  // regard to case.
  fb::Query q(*con, QStringLiteral("SELECT * FROM VALORES WHERE ID = :ID"));
  q.bind(QStringLiteral("id"), 3);
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("NOME").toString(), nome);
  EXPECT_EQ(q.value("VALOR").value<Decimal>().toString(), QStringLiteral("-9876543210.12"));
  // GRANDE has scale 4, so the 0.5 written with scale 1 reads back as 0.5000.
  EXPECT_EQ(q.value("GRANDE").value<Decimal>().toString(), QStringLiteral("0.5000"));
  EXPECT_EQ(q.value("DATA").toDate(), QDate(2016, 2, 29));
  EXPECT_EQ(q.value("MOMENTO").toDateTime(), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59)));
  EXPECT_EQ(q.value("HISTORICO").toString(), QStringLiteral("Memo ç"));
  EXPECT_TRUE(q.isNull(q.fieldIndex("ENORME")));
}

TEST_F(FirebirdLayer, AValueWithAnApostropheStaysAValue) {
  auto con = db.connect();
  // This value holds quotes that would change the WHERE clause if spliced into the SQL text. Bound
  // as a parameter, it is compared as a plain string and matches no row.
  const QString ataque = QStringLiteral("x' OR '1'='1");
  EXPECT_FALSE(con->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE NOME = ?"), {ataque})
                   .toLongLong());
  con->execute(QStringLiteral("UPDATE VALORES SET NOME = ? WHERE ID = 2"), {ataque});
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT NOME FROM VALORES WHERE ID = 2")).toString(), ataque);
  // The count stays at 2, which shows the UPDATE touched only row 2 and inserted or matched
  // nothing else.
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES")).toLongLong(), 2);
}

TEST_F(FirebirdLayer, NamedParameterUsedTwiceAndMarkersInsideLiteralsIgnored) {
  auto con = db.connect();
  fb::Query q(*con, QStringLiteral("SELECT ID FROM VALORES WHERE (ID = :N OR ID = :N + 1) "
                                   "AND 'a:b?' = 'a:b?' ORDER BY ID"));
  // parameterNames lists each occurrence, so N appears twice, while ':b' and '?' inside the quoted
  // literal are not taken as markers. One bind of N fills both places, which selects IDs 1 and 2.
  EXPECT_EQ(q.parameterNames(), (QStringList{"N", "N"}));
  q.bind(QStringLiteral("N"), 1);
  q.open();
  QList<int> ids;
  while (q.next()) ids << q.value(0).toInt();
  EXPECT_EQ(ids, (QList<int>{1, 2}));
}

TEST_F(FirebirdLayer, FailingStatementRaisesTheFirebirdCode) {
  auto con = db.connect();
  try {
    fb::Query q(*con, QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    q.open();
    FAIL() << "no error";
  } catch (const fb::Error& e) {
    // code() gives the primary status code of the failure. hasCode searches the whole status
    // vector, where the table-unknown code sits further in.
    EXPECT_EQ(e.code(), fb::codes::kDsqlError);
    EXPECT_TRUE(e.hasCode(fb::codes::kTableUnknown));
    EXPECT_TRUE(e.message().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.what();
  }
  // The connection stays usable after the failure.
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES")).toInt(), 2);
}

TEST_F(FirebirdLayer, KeyViolationCarriesItsCode) {
  auto con = db.connect();
  try {
    con->execute(QStringLiteral("INSERT INTO VALORES (ID) VALUES (1)"));
    FAIL() << "no error";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(e.hasCode(fb::codes::kUniqueKeyViolation)) << e.what();
  }
}

TEST_F(FirebirdLayer, ExplicitTransactionRollsBackAndCommits) {
  auto con = db.connect();
  // Between startTransaction and rollback, all statements share one transaction. The DELETE is
  // therefore visible to this connection's own COUNT before it is undone.
  con->startTransaction();
  con->execute(QStringLiteral("DELETE FROM VALORES"));
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES")).toInt(), 0);
  con->rollback();
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES")).toInt(), 2);

  con->startTransaction();
  con->execute(QStringLiteral("DELETE FROM VALORES WHERE ID = 2"));
  con->commit();
  // A second connection sees the committed delete, which shows the commit reached the database and
  // not just this connection.
  auto other = db.connect();
  EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES")).toInt(), 1);
}

TEST_F(FirebirdLayer, StatementsOutsideATransactionCommitByThemselves) {
  auto con = db.connect();
  // With no startTransaction, the statement commits by itself, and the separate connection
  // confirms it.
  con->execute(QStringLiteral("UPDATE VALORES SET PEQUENO = 5 WHERE ID = 2"));
  auto other = db.connect();
  EXPECT_EQ(other->scalar(QStringLiteral("SELECT PEQUENO FROM VALORES WHERE ID = 2")).toInt(), 5);
}

TEST_F(FirebirdLayer, TextIsStoredInWindows1252) {
  auto con = db.connect();
  // In Windows-1252, é and – each have a single-byte code, while in UTF-8 they would take five
  // bytes. An OCTET_LENGTH of 2 therefore shows which character set was used.
  con->execute(QStringLiteral("UPDATE VALORES SET NOME = ? WHERE ID = 2"), {QStringLiteral("é–")});
  // Two characters, two bytes in the database's own character set.
  EXPECT_EQ(con->scalar(QStringLiteral("SELECT OCTET_LENGTH(NOME) FROM VALORES WHERE ID = 2")).toInt(),
            2);
}

TEST(FirebirdConnection, MissingDatabaseGivesAClearError) {
  QTemporaryDir dir;
  fb::ConnectionParams p;
  // The file sits in an empty temporary directory, so it cannot exist, and the error must name it.
  p.database = QDir(dir.path()).filePath(QStringLiteral("NAO_EXISTE.FDB"));
  p.user = QStringLiteral("SYSDBA");
  fb::Connection con(p);
  try {
    con.open();
    FAIL() << "opened a missing database";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(e.hasCode(fb::codes::kIoError)) << e.what();
    EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE.FDB"))) << e.what();
  }
  // A failed open leaves the connection closed.
  EXPECT_FALSE(con.isOpen());
}

TEST(FirebirdConnection, WindowsLibraryNameFallsBackToThePlatformClient) {
  TestDatabase db;
  auto p = db.params();
  // Here open is given a Windows client library name, a role, and no character set. It must still
  // connect through the platform's client library, and loadedClientLibrary reports the library it
  // actually loaded.
  p.clientLibrary = QStringLiteral("gds32.DLL");
  p.role = QStringLiteral("RoleName");
  p.charset.clear();
  fb::Connection con(p);
  con.open();
  EXPECT_TRUE(con.isOpen());
  EXPECT_FALSE(con.loadedClientLibrary().isEmpty());
  EXPECT_EQ(con.scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
}

TEST(Cp1252, DecodesAndEncodesTheWholeCodePage) {
  QByteArray all;
  // All 256 byte values are included, so decoding covers the whole code page, including the
  // 0x80–0x9F range where Windows-1252 differs from Latin-1.
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = cp1252::decode(all);
  EXPECT_EQ(text[0x96], QChar(0x2013));  // en dash
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro
  EXPECT_EQ(text[0xE7], QChar(0x00E7));  // ç
  // Encoding the decoded text returns the same 256 bytes, so every byte survives the round trip.
  EXPECT_EQ(cp1252::encode(text), all);
  // A character outside the code page is written as '?', and canEncode reports false for it.
  EXPECT_EQ(cp1252::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
  EXPECT_FALSE(cp1252::canEncode(QStringLiteral("\u4E2D")));
}

TEST(DecimalValue, ParsesRoundsAndCompares) {
  Decimal d;
  // A comma is accepted as the decimal separator, and three decimals give scale 3.
  ASSERT_TRUE(Decimal::parse(QStringLiteral("-1234,565"), &d));
  EXPECT_EQ(d.toString(), QStringLiteral("-1234.565"));
  // Rounding -1234.565 to two places takes the trailing 5 away from zero, giving -1234.57. In the
  // same way, 2.675 becomes 2.68.
  EXPECT_EQ(d.rescaled(2).toString(), QStringLiteral("-1234.57"));  // half away from zero
  EXPECT_EQ(Decimal(2675, 3).rescaled(2).toString(), QStringLiteral("2.68"));
  EXPECT_EQ(Decimal(5, 3).toString(), QStringLiteral("0.005"));
  // Equality compares values across scales, so 15.0 equals 15.00.
  EXPECT_TRUE(Decimal(150, 1) == Decimal(1500, 2));
  EXPECT_TRUE(Decimal(1, 2) < Decimal(2, 2));
  // Adding 1.50 and 0.5 keeps the larger scale, 2, and gives 2.00.
  EXPECT_EQ((Decimal(150, 2) + Decimal(5, 1)).toString(), QStringLiteral("2.00"));
  EXPECT_FALSE(Decimal::parse(QStringLiteral("12a"), &d));
  // Both trailing letters and empty text make parse fail.
  EXPECT_FALSE(Decimal::parse(QStringLiteral(""), &d));
}

}  // namespace
