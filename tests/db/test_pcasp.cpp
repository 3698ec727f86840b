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
    fb::Query q(*con,
                QStringLiteral("select * from TABCATEC where CATEC = '3390390500' and uf = 'PB' "
                               "and ano = '%1' ")
                    .arg(a));
    q.open();
    ASSERT_TRUE(q.next()) << ano;
    EXPECT_EQ(q.value(QStringLiteral("EMPENHO_DEBITO")).toString(), u"/*CONTA*/ = '622110000'");
    EXPECT_EQ(q.value(QStringLiteral("CONTA_COMPETEN")).toString(), u"213110100");
    EXPECT_EQ(con->scalar(QStringLiteral("select CONTA_VARIACAO from tabreceita where codre = "
                                         "'17210102' and uf = 'PB' and ano = '%1' ")
                              .arg(a)),
              QVariant(QStringLiteral("452110100")))
        << ano;
  }
}

TEST_F(ReferenciaPcasp, EventGroupsListDebitThenCredit) {
  auto con = db->connect();
  fb::Query q(*con, QStringLiteral(
                        "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND "
                        "CONTA LIKE '2%' AND ANO='2016' AND UF = 'PB' ORDER BY GRUPO, D_C DESC"));
  q.open();
  QStringList linhas;
  while (q.next()) linhas << q.value(1).toString() + q.value(2).toString();
  EXPECT_EQ(linhas, (QStringList{"218810101D", "218810199C", "213110100D", "213110400C",
                                 "211110100D", "211110400C"}));
}

TEST_F(ReferenciaPcasp, AuxiliaryFileIsReadByName) {
  auto con = db->connect();
  fb::Query q(
      *con,
      QStringLiteral("select codigo,dados from arq_aux where nomearq = 'CONTA_CORRENTE_PB.TXT'"));
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_TRUE(q.value(1).toString().startsWith(
      QStringLiteral("Tipos de conta-corrente do PCASP da Paraíba:")));
}

// ---- The PCASP entry model on the reference database --------------------------------------------

#include "base/pcasp/PCASP.h"
#include "base/PCASPDataKEPO.h"
#include "base/Tdm.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"

namespace {

inline QString u8(const char* t) { return QString::fromUtf8(t); }

// The look-ups of a model on two throw-away databases, counted by SQL text.
class AcessoContado : public IPCASPDataAccess {
 public:
  AcessoContado(fb::Connection& pcasp, fb::Connection& base) : m_acesso(pcasp, base) {}
  DadosConsulta ConsultaPCASP(const QString& sql, const QVariantList& p) override {
    consultas << sql;
    return m_acesso.ConsultaPCASP(sql, p);
  }
  DadosConsulta ConsultaBase(const QString& sql, const QVariantList& p) override {
    consultas << sql;
    return m_acesso.ConsultaBase(sql, p);
  }
  int quantas(const QString& trecho) const {
    int n = 0;
    for (const QString& s : consultas) n += s.contains(trecho) ? 1 : 0;
    return n;
  }
  QStringList consultas;

 private:
  PCASPDataConexoes m_acesso;
};

// Rows the tests add to the reference data: the category 3.3.90.39 without sub-element, a rule
// of the standard plan for 2013 and a debit row of the event group without its credit row.
const char* kReferenciaExtra = R"(
INSERT INTO TABCATEC VALUES ('33903900', 'PB', 2017, 'Outros serviços', '/*CONTA*/ = ''622110000''', '/*CONTA*/ LIKE ''6221301%'' OR /*CONTA*/ = ''622130200''', '332300100', '213110100');
INSERT INTO TABCATEC VALUES ('3390390500', 'SP', 2013, 'Serviços técnicos', '/*CONTA*/ = ''622110001''', '/*CONTA*/ = ''622130101''', '332300101', '213110101');
INSERT INTO GRUPO VALUES ('8.13-22', 9, '299999999', 'D', 2016, 'PB');
)";

class ModeloPcasp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    referencia = new TestDatabase({QStringLiteral("pcasp.sql")}, u8(kReferenciaExtra));
    contabil = new TestDatabase(
        {}, QStringLiteral("CREATE TABLE CADCLI (PCASP CHAR(1), CGC VARCHAR(18));"
                           "INSERT INTO CADCLI VALUES ('S', '08.000.000/0001-00');"));
  }
  static void TearDownTestSuite() {
    delete referencia;
    delete contabil;
    referencia = contabil = nullptr;
  }
  void SetUp() override {
    conPcasp = referencia->connect();
    conBase = contabil->connect();
    acesso = std::make_shared<AcessoContado>(*conPcasp, *conBase);
  }
  TPCASP modelo(const char* estado, const char* ano) {
    return TPCASP(QString::fromLatin1(estado), QString::fromLatin1(ano), acesso);
  }
  // Sets the standard-rule flags of a state for one test (put back by the test).
  // Sets the standard-rule flags of a state ("SNS": revenue, expense, plan) for one test (put
  // back by the test).
  void flags(const char* uf, const char* flags) {
    const QString f = QString::fromLatin1(flags);
    conPcasp->execute(
        QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_RECEITA_PADRAO = ?, "
                       "UTILIZA_DESPESA_PADRAO = ?, UTILIZA_PLANO_PADRAO = ? WHERE UF = ?"),
        {f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), QString::fromLatin1(uf)});
  }

  static TestDatabase* referencia;
  static TestDatabase* contabil;
  std::unique_ptr<fb::Connection> conPcasp, conBase;
  std::shared_ptr<AcessoContado> acesso;
};
TestDatabase* ModeloPcasp::referencia = nullptr;
TestDatabase* ModeloPcasp::contabil = nullptr;

// Which state's rules and plan apply: PB, RR and PI before 2014 (PE for the plan) use the
// standard ones whatever the flags say; otherwise each flag decides.
TEST_F(ModeloPcasp, EstadoDasRegrasEDoPlano) {
  struct {
    const char *uf, *ano, *flags, *receita, *despesa, *plano;
    bool planoPadrao;
  } casos[] = {
      {"PB", "2013", "NNN", "SP", "SP", "SP", true}, {"PB", "2014", "NNN", "PB", "PB", "PB", false},
      {"PB", "2017", "SNS", "SP", "PB", "SP", true}, {"PB", "2017", "NSN", "PB", "SP", "PB", false},
      {"PE", "2013", "NNN", "PE", "PE", "SP", true}, {"RR", "2013", "NNN", "SP", "SP", "SP", true},
      {"AP", "2017", "SSS", "SP", "SP", "SP", true}, {"GO", "2013", "NNN", "GO", "GO", "GO", false},
  };
  for (const auto& c : casos) {
    flags(c.uf, c.flags);
    TPCASP m = modelo(c.uf, c.ano);
    EXPECT_EQ(m.UFReceita(), QString::fromLatin1(c.receita)) << c.uf << c.ano << c.flags;
    EXPECT_EQ(m.UFDespesa(), QString::fromLatin1(c.despesa)) << c.uf << c.ano << c.flags;
    EXPECT_EQ(m.UFPlano(), QString::fromLatin1(c.plano)) << c.uf << c.ano << c.flags;
    EXPECT_EQ(m.UtilizaPlanoPadrao(), c.planoPadrao) << c.uf << c.ano << c.flags;
  }
  flags("PB", "NNN");
  flags("PE", "NNN");
  flags("RR", "NNN");
  flags("GO", "SSS");
  // A state without a row in ESTADOS_PCASP reads empty flags: its own code everywhere.
  conPcasp->execute(QStringLiteral("DELETE FROM ESTADOS_PCASP WHERE UF = 'SE'"));
  TPCASP se = modelo("SE", "2017");
  EXPECT_EQ(se.UFReceita() + se.UFDespesa() + se.UFPlano(), u"SESESE");
  EXPECT_FALSE(se.UtilizaPlanoPadrao());
  conPcasp->execute(
      QStringLiteral("INSERT INTO ESTADOS_PCASP VALUES ('SE', 'Sergipe', 'S', 'S', 'S', '2015')"));
}

// Creating the model reads nothing; the configuration is read once, at the first question.
TEST_F(ModeloPcasp, ConfiguracaoLidaUmaVezNaPrimeiraPergunta) {
  TPCASP m = modelo("PB", "2017");
  EXPECT_TRUE(acesso->consultas.isEmpty());
  EXPECT_EQ(m.UFPlano(), u"PB");
  EXPECT_EQ(m.UFReceita(), u"PB");
  m.ContaCorrente(2, QStringLiteral("G"));
  EXPECT_EQ(acesso->quantas(QStringLiteral("from ESTADOS_PCASP where uf")), 1);
  EXPECT_EQ(acesso->quantas(QStringLiteral("select pcasp from cadcli")), 1);
  EXPECT_EQ(acesso->quantas(QStringLiteral("select cgc from cadcli")), 0);  // only for MG
  EXPECT_EQ(m.FiltroFonte(), QString());
  TPCASP mg = modelo("MG", "2017");
  EXPECT_EQ(mg.FiltroFonte(), QStringLiteral(" SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  "
                                             "SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) "));
  EXPECT_EQ(acesso->quantas(QStringLiteral("select cgc from cadcli")), 1);
}

// UtilizaPcasp compares the state's first year with the exercise year (as text), answers PA 2014
// at once when CADCLI says the PCASP is in use, and is asked once: a later change of the
// reference data does not change the answer.
TEST_F(ModeloPcasp, UtilizaPcaspECache) {
  struct {
    const char *uf, *ano, *pcaspCadcli;
    bool utiliza, grupo;
  } casos[] = {
      {"PB", "2013", "S", false, false}, {"PB", "2014", "S", true, false},
      {"PA", "2014", "S", true, true},   {"PA", "2014", "N", false, false},
      {"PA", "2016", "N", true, true},
  };
  conPcasp->execute(
      QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2015' WHERE UF = 'PA'"));
  for (const auto& c : casos) {
    conBase->execute(QStringLiteral("UPDATE CADCLI SET PCASP = ?"),
                     {QString::fromLatin1(c.pcaspCadcli)});
    TPCASP m = modelo(c.uf, c.ano);
    EXPECT_EQ(m.UtilizaPcasp(), c.utiliza) << c.uf << c.ano << c.pcaspCadcli;
    EXPECT_EQ(m.UtilizaPcaspGrupoEstados(), c.grupo) << c.uf << c.ano << c.pcaspCadcli;
  }
  conBase->execute(QStringLiteral("UPDATE CADCLI SET PCASP = 'S'"));
  conPcasp->execute(
      QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2014' WHERE UF = 'PA'"));

  acesso->consultas.clear();
  TPCASP m = modelo("PB", "2017");
  EXPECT_TRUE(m.UtilizaPcasp());
  conPcasp->execute(
      QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2099' WHERE UF = 'PB'"));
  EXPECT_TRUE(m.UtilizaPcasp());
  EXPECT_EQ(acesso->quantas(QStringLiteral("select exerc_inicial")), 1);
  EXPECT_FALSE(modelo("PB", "2017").UtilizaPcasp());  // a new model reads the change
  conPcasp->execute(
      QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2014' WHERE UF = 'PB'"));
}

TEST(CategoriaECodigo, PartesEChaves) {
  struct {
    const char *valor, *partes, *texto, *pb, *al;
  } casos[] = {
      {"3.3.90.39.01", "3|3|90|39|01|", "3.3.90.39.01", "3390390100", "3390390100000000"},
      {"3.3.90.39", "3|3|90|39||", "3.3.90.39", "33903900", "33903900000000"},
      {"3.3.90.39.01.02.03", "3|3|90|39|01|0203", "3.3.90.39.01.0203", "33903901 0203", ""},
      {"", "|||||", "...", "00", "00000000"},
      // Blanks split as the dots do (a category typed with a space before the sub-element).
      {"3.3.90.39 01", "3|3|90|39|01|", "3.3.90.39.01", "3390390100", "3390390100000000"},
      {" 3.3.90.39 . 01 ", "3|3|90|39|01|", "3.3.90.39.01", "3390390100", "3390390100000000"},
      {"3.3.90.39.01 02", "3|3|90|39|01|02", "3.3.90.39.01.02", "33903901 02", ""},
      {"3..90", "3||90|||", "3..90.", "39000", ""},
      {"3.3.", "3|3||||", "3.3..", "3300", ""},
  };
  for (const auto& c : casos) {
    const TCatec t(QString::fromLatin1(c.valor));
    EXPECT_EQ(
        QStringList({t.Categoria, t.Grupo, t.Modalidade, t.Elemento, t.Desdobro, t.Subdesdobro})
            .join(u'|'),
        QString::fromLatin1(c.partes))
        << c.valor;
    EXPECT_EQ(t.ToString(), QString::fromLatin1(c.texto)) << c.valor;
    EXPECT_EQ(t.ToString(TPCASPUF::UfPB), QString::fromLatin1(c.pb).remove(u' ')) << c.valor;
    if (*c.al) {
      EXPECT_EQ(t.ToString(TPCASPUF::UfAL), QString::fromLatin1(c.al)) << c.valor;
    }
  }
  // Revenue codes: without dots, cut to the state's length.
  EXPECT_EQ(TCodre(QStringLiteral("1.7.2.1.01.02.99.99")).ToString(TPCASPUF::UfPB), u"17210102");
  EXPECT_EQ(TCodre(QStringLiteral("1.7.2.1.01.02.99.99")).ToString(TPCASPUF::UfPR),
            u"172101029999");
  EXPECT_EQ(TCodre(QStringLiteral("1.7.2.1.01.02.99.99.12.34.56")).ToString(TPCASPUF::UfAL),
            u"1721010299991234");
  EXPECT_EQ(TCodre(QStringLiteral("1.1")).ToString(TPCASPUF::UfPB), u"11");
  // The state codes in their order, and the per-state tables.
  EXPECT_EQ(UFDoCodigo(QStringLiteral("AC")), TPCASPUF::UfAC);
  EXPECT_EQ(UFDoCodigo(QStringLiteral("PB")), TPCASPUF::UfPB);
  EXPECT_EQ(UFDoCodigo(QStringLiteral("TO")), TPCASPUF::UfTO);
  EXPECT_EQ(UFDoCodigo(QStringLiteral("XX")), std::nullopt);
  EXPECT_EQ(CodigoDaUF(TPCASPUF::UfSP), u"SP");
  struct {
    TPCASPUF uf;
    int tamanho;
    const char* sub;
  } tabelas[] = {{TPCASPUF::UfTO, 16, "00000000"}, {TPCASPUF::UfRS, 14, "000000"},
                 {TPCASPUF::UfPR, 12, "0000"},     {TPCASPUF::UfMT, 10, "0000"},
                 {TPCASPUF::UfPB, 8, "00"},        {TPCASPUF::UfSP, 8, "00"}};
  for (const auto& t : tabelas) {
    EXPECT_EQ(TamanhoCodigoReceita(t.uf), t.tamanho) << CodigoDaUF(t.uf).toStdString();
    EXPECT_EQ(SubdesdobroPadrao(t.uf), QString::fromLatin1(t.sub))
        << CodigoDaUF(t.uf).toStdString();
    EXPECT_EQ(TPCASP::TamanhoSubdesdobro(CodigoDaUF(t.uf)), int(qstrlen(t.sub)));
  }
  EXPECT_EQ(TPCASP::TamanhoSubdesdobro(QStringLiteral("XX")), 2);  // not a state: the common row
}

// The rule of an expense category: the key is the category without points with the state's
// default sub-element; the account placeholder of the filters becomes the journal's BALCO.
TEST_F(ModeloPcasp, RegraDaDespesa) {
  TPCASP m = modelo("PB", "2017");
  const TPCASPDespesaResult r = m.ConsultaDespesa(QStringLiteral("3.3.90.39"));
  EXPECT_EQ(r.FiltroDebito, u"BALCO = '622110000'");
  EXPECT_EQ(r.FiltroCredito, u"BALCO LIKE '6221301%' OR BALCO = '622130200'");
  EXPECT_EQ(r.ContaDebito, u"332300100");
  EXPECT_EQ(r.ContaCredito, u"213110100");
  EXPECT_EQ(m.ConsultaDespesa(QStringLiteral("3.3.90.39.05")).ContaDebito, u"332300100");
  // Before 2014 PB reads the standard rules (UF SP).
  EXPECT_EQ(modelo("PB", "2013").ConsultaDespesa(QStringLiteral("3.3.90.39.05")).ContaCredito,
            u"213110101");
  // No rule: everything empty. A quote in the category is a value like any other.
  for (const char* catec : {"9.9.99.99", "3.3.90.39' OR '1'='1"}) {
    const TPCASPDespesaResult v = m.ConsultaDespesa(QString::fromLatin1(catec));
    EXPECT_EQ(v.FiltroDebito + v.FiltroCredito + v.ContaDebito + v.ContaCredito, QString())
        << catec;
  }
}

// The rule of a revenue code: the code without dots cut to eight digits for PB.
TEST_F(ModeloPcasp, RegraDaReceita) {
  TPCASP m = modelo("PB", "2017");
  for (const char* codre : {"1.7.2.1.01.02", "1.7.2.1.01.02.99.99", "17210102"}) {
    const TPCASPReceitaResult r = m.ConsultaReceita(QString::fromLatin1(codre));
    EXPECT_EQ(r.CONTA_BALCO_PATRIM_V, u"452110100") << codre;
    EXPECT_EQ(r.CONTA_BALCO_PATRIM_C, u"113620100") << codre;
    EXPECT_EQ(r.FILTRO_BALCO_PATRIM_V, u"BALCO LIKE '4%'") << codre;
    EXPECT_EQ(r.FILTRO_BALCO_PATRIM_C, u"BALCO LIKE '113%'") << codre;
  }
  const TPCASPReceitaResult nada = m.ConsultaReceita(QStringLiteral("9.9.9.9"));
  EXPECT_EQ(nada.CONTA_BALCO_PATRIM_V + nada.FILTRO_BALCO_PATRIM_C, QString());
}

// The credit pair of a debit account in the previous year's event group.
TEST_F(ModeloPcasp, ContaCreditoDoGrupo) {
  TPCASP m = modelo("PB", "2017");
  struct {
    const char *conta, *credito;
  } casos[] = {
      {"218810101", "218810199"}, {"213110100", "213110400"},
      {"211110100", "211110400"}, {"218810199", ""},  // a credit row
      {"999999999", ""},                              // not in the group
      {"299999999", ""},                              // a debit row with no credit row after it
  };
  for (const auto& c : casos)
    EXPECT_EQ(m.ContaCreditoGrupo(QString::fromLatin1(c.conta)), QString::fromLatin1(c.credito))
        << c.conta;
  // The previous year's rows: 2014 reads those of 2013; the standard plan (before 2014) has none.
  EXPECT_EQ(modelo("PB", "2014").ContaCreditoGrupo(QStringLiteral("218810101")), u"218810199");
  EXPECT_EQ(modelo("PB", "2013").ContaCreditoGrupo(QStringLiteral("218810101")), QString());
}

TEST_F(ModeloPcasp, ArquivoAuxiliarPeloNome) {
  TPCASP m = modelo("PB", "2017");
  const QVariant dados = m.ArquivoAuxiliar(QStringLiteral("conta_corrente_pb.txt"));
  EXPECT_TRUE(dados.toString().startsWith(u8("Tipos de conta-corrente do PCASP da Paraíba:")));
  EXPECT_TRUE(m.ArquivoAuxiliar(QStringLiteral("NENHUM.TXT")).isNull());
}

TEST(FiltroFontes, PorEstado) {
  struct {
    const char *uf, *filtro;
  } casos[] = {
      {"BA", " ( CAST(F.FONCODIGO AS INTEGER) IN (0) ) "},
      {"GO",
       " ((CAST(F.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(F.FONCODIGO AS INTEGER) IN "
       "(90,91,92,93) AND F.VINGRUPO IN ('024','028','032'))) "},
      {"MS", " ( CAST(F.FONCODIGO AS INTEGER) IN (0,1) ) "},
      {"RR", " ( CAST(F.FONGRUPO AS INTEGER) IN (1,901) ) "},
      {"SP", " ( CAST(F.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
      {"RS", " ( CAST(F.FONCODIGO AS INTEGER) IN (0001,0020) ) "},
      {"PB", ""},
  };
  for (const auto& c : casos) {
    const TPCASP m(QString::fromLatin1(c.uf), QStringLiteral("2017"), nullptr);
    EXPECT_EQ(m.FiltroFontesEstado(QStringLiteral("F")), QString::fromLatin1(c.filtro)) << c.uf;
  }
}

TEST(EstruturaReceita, NiveisEMascara) {
  struct {
    const char *uf, *ano;
    bool nova;
    int niveis;
    const char* mascara;
  } casos[] = {
      {"PB", "2017", false, 7, "0000\\.00\\.00\\.00;1;_"},
      {"PB", "2018", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
      {"TO", "2018", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"TO", "2019", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
      {"BA", "2018", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
      {"RN", "2020", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
      {"RS", "2017", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"PR", "2017", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"MT", "2017", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
  };
  for (const auto& c : casos) {
    const TPCASP m(QString::fromLatin1(c.uf), QString::fromLatin1(c.ano), nullptr);
    EXPECT_EQ(m.NovaEstruturaReceita(), c.nova) << c.uf << c.ano;
    EXPECT_EQ(m.NiveisReceita(), c.niveis) << c.uf << c.ano;
    EXPECT_EQ(m.MascaraReceita(), QString::fromLatin1(c.mascara)) << c.uf << c.ano;
  }
}

// The conta-corrente catalogue of the plan UF: PB's rows of types 0 to 10 (some by year), nothing
// for the standard plan's "G" nor for a type PB has no row of; a plan UF without rows gets the
// common rule.
TEST_F(ModeloPcasp, CatalogoDeContaCorrente) {
  TPCASP pb = modelo("PB", "2017");
  EXPECT_EQ(pb.ContaCorrente(0, QStringLiteral("G")),
            QVariant(QStringLiteral("'Sem conta corrente'")));
  EXPECT_EQ(pb.ContaCorrente(3, QStringLiteral("G")),
            QVariant(QStringLiteral("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")));
  EXPECT_EQ(pb.ContaCorrente(9, QStringLiteral("A")),
            QVariant(QStringList{"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}));
  EXPECT_EQ(pb.ContaCorrente(10, QStringLiteral("S")),
            QVariant(QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,"
                                    "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET")));
  for (int tipo = 0; tipo <= 10; ++tipo)
    EXPECT_FALSE(pb.ContaCorrente(tipo, QStringLiteral("G")).toString().isEmpty()) << tipo;
  EXPECT_TRUE(pb.ContaCorrente(11, QStringLiteral("G")).isNull());
  EXPECT_TRUE(pb.ContaCorrente(2, QStringLiteral("TCEG")).isNull());
  EXPECT_TRUE(pb.ContaCorrente(2, QStringLiteral("g")).isNull());  // modes compare exactly

  // Types 4, 5 and 6 of PB change after 2016.
  TPCASP pb2016 = modelo("PB", "2016");
  EXPECT_EQ(pb2016.ContaCorrente(4, QStringLiteral("G")),
            QVariant(QStringLiteral("REPLACE(CONDIA_TCE.CODRE,'.','') ")));
  EXPECT_EQ(
      pb2016.ContaCorrente(5, QStringLiteral("G")),
      QVariant(QStringLiteral("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||"
                              "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ")));
  EXPECT_TRUE(pb.ContaCorrente(4, QStringLiteral("G"))
                  .toString()
                  .startsWith(QStringLiteral("case  when CONDIA_TCE.CODRE like '95%' then")));
  EXPECT_TRUE(
      pb.ContaCorrente(6, QStringLiteral("G"))
          .toString()
          .endsWith(QStringLiteral("LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE")));
  EXPECT_TRUE(pb2016.ContaCorrente(6, QStringLiteral("G"))
                  .toString()
                  .endsWith(QStringLiteral("||CONDIA_TCE.CDCATEC,'.','') ")));

  // The standard plan: PB before 2014, a state whose flag says so.
  EXPECT_EQ(modelo("PB", "2013").UFPlano(), u"SP");
  EXPECT_TRUE(modelo("PB", "2013").ContaCorrente(0, QStringLiteral("G")).isNull());
  EXPECT_TRUE(modelo("AP", "2017").ContaCorrente(1, QStringLiteral("G")).isNull());

  // A plan UF without rows of its own.
  flags("GO", "NNN");
  TPCASP go = modelo("GO", "2017");
  EXPECT_EQ(go.ContaCorrente(7, QStringLiteral("G")),
            QVariant(QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, "
                                    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")));
  EXPECT_EQ(go.ContaCorrente(40, QStringLiteral("A")), QVariant(QStringList{"UG", "BALCO", "ISF"}));
  flags("GO", "SSS");
}

// The catalogue's expressions are valid against the journal of this system: every "G" row of PB
// runs in the query shape of the accounting entries file.
TEST(CatalogoNoDiario, ExpressoesDaParaibaRodam) {
  TestDatabase db({QStringLiteral("kepo.sql")});
  auto con = db.connect();
  for (int ano : {2016, 2017}) {
    for (int tipo = 0; tipo <= 10; ++tipo) {
      const QString g =
          CatalogoContaCorrente(QStringLiteral("PB"), ano, tipo, QStringLiteral("G")).toString();
      fb::Query q(*con,
                  QStringLiteral("SELECT (") + g +
                      QStringLiteral(
                          ") FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = "
                          "CONDIA_TCE.BALCO INNER JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
                          "INNER JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA "
                          "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND "
                          "VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO"));
      EXPECT_NO_THROW(q.open()) << ano << " " << tipo;
    }
  }
}

// A reference database without its tables: the query's error reaches the caller.
TEST(ModeloPcaspFalha, ErroDoBancoSobe) {
  TestDatabase vazio;
  TestDatabase contabil({},
                        QStringLiteral("CREATE TABLE CADCLI (PCASP CHAR(1), CGC VARCHAR(18));"));
  auto p = vazio.connect();
  auto b = contabil.connect();
  TPCASP m(QStringLiteral("PB"), QStringLiteral("2017"),
           std::make_shared<PCASPDataConexoes>(*p, *b));
  try {
    m.UFPlano();
    FAIL() << "a missing table must be reported";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(e.hasCode(fb::codes::kTableUnknown)) << e.message().toStdString();
  }
}

// The data module creates the model for the installation's state and year; the reference
// database is opened at the model's first question.
TEST(ModeloPcaspDoDm, CriadoComODm) {
  testsupport::Instalacao::Opcoes o;
  o.fixture = QStringLiteral(
      "CREATE TABLE CADCLI (MEXER CHAR(4), EST CHAR(2), PCASP CHAR(1), CGC VARCHAR(18));"
      "INSERT INTO CADCLI VALUES ('2017', 'PB', 'S', NULL);");
  o.scriptsPcasp = {QStringLiteral("pcasp.sql")};
  testsupport::Instalacao inst(o);
  testsupport::MensagensGravadas msg;
  Tdm dm(msg);
  ASSERT_TRUE(dm.PCASP_OBJ);
  EXPECT_EQ(dm.PCASP_OBJ->Estado(), u"PB");
  EXPECT_EQ(dm.PCASP_OBJ->Exercicio(), u"2017");
  EXPECT_FALSE(dm.ConexaoPCASP.isOpen());
  EXPECT_EQ(dm.PCASP_OBJ->UFPlano(), u"PB");
  EXPECT_TRUE(dm.ConexaoPCASP.isOpen());
  EXPECT_TRUE(dm.PCASP_OBJ->UtilizaPcasp());
  EXPECT_EQ(dm.PCASP_OBJ->ConsultaDespesa(QStringLiteral("3.3.90.39.05")).ContaDebito,
            u"332300100");
}

}  // namespace
