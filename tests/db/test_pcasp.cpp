// The PCASP reference database script (db/pcasp.sql): it applies to a fresh database and answers
// the questions the PCASP entry model asks for Paraíba.
#include <gtest/gtest.h>

#include "platform/Firebird.h"
#include "support/TestDatabase.h"

using testsupport::TestDatabase;

namespace {

class ReferenciaPcasp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db = new TestDatabase({QStringLiteral("pcasp.sql")}); }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  static TestDatabase* db;
};
TestDatabase* ReferenciaPcasp::db = nullptr;

}  // namespace

TEST_F(ReferenciaPcasp, ParaibaUsesItsOwnRulesSince2014) {
  auto con = db->connect();
  fb::Query q(*con, QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,"
                                   "UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = 'PB'"));
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString() + q.value(1).toString() + q.value(2).toString(), u"NNN");
  EXPECT_EQ(con->scalar(QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = 'PB'")),
            QVariant(QStringLiteral("2014")));
  EXPECT_EQ(con->scalar(QStringLiteral("select count(*) from ESTADOS_PCASP")), QVariant(27LL));
}

TEST_F(ReferenciaPcasp, ExpenseAndRevenueRulesExistForTheYearsAroundTheDemo) {
  auto con = db->connect();
  for (int ano = 2014; ano <= 2020; ++ano) {
    const QString a = QString::number(ano);
    fb::Query q(*con, QStringLiteral("select * from TABCATEC where CATEC = '3390390500' and uf = 'PB' "
                                     "and ano = '%1' ").arg(a));
    q.open();
    ASSERT_TRUE(q.next()) << ano;
    EXPECT_EQ(q.value(QStringLiteral("EMPENHO_DEBITO")).toString(), u"/*CONTA*/ = '622110000'");
    EXPECT_EQ(q.value(QStringLiteral("CONTA_COMPETEN")).toString(), u"213110100");
    EXPECT_EQ(con->scalar(QStringLiteral("select CONTA_VARIACAO from tabreceita where codre = "
                                         "'17210102' and uf = 'PB' and ano = '%1' ").arg(a)),
              QVariant(QStringLiteral("452110100")))
        << ano;
  }
}

TEST_F(ReferenciaPcasp, EventGroupsListDebitThenCredit) {
  auto con = db->connect();
  fb::Query q(*con, QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND "
                                   "CONTA LIKE '2%' AND ANO='2016' AND UF = 'PB' ORDER BY GRUPO, D_C DESC"));
  q.open();
  QStringList linhas;
  while (q.next()) linhas << q.value(1).toString() + q.value(2).toString();
  EXPECT_EQ(linhas, (QStringList{"218810101D", "218810199C", "213110100D", "213110400C",
                                 "211110100D", "211110400C"}));
}

TEST_F(ReferenciaPcasp, AuxiliaryFileIsReadByName) {
  auto con = db->connect();
  fb::Query q(*con, QStringLiteral("select codigo,dados from arq_aux where nomearq = 'CONTA_CORRENTE_PB.TXT'"));
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("Tipos de conta-corrente do PCASP da Paraíba:")));
}
