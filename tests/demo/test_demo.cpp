// The demo installation: laid out where the module's configuration rules look, consistent so
// that the module's pre-export checks pass in every month, the same for the same arguments, with
// exactly the planted faults under --erros, and never built over someone else's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"
#include "export/Verificacao.h"
#include "platform/DataPacket.h"
#include "platform/Firebird.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "support/MensagensGravadas.h"

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString ultimoDia(int mes) {
  const QDate d(2017, mes, QDate(2017, mes, 1).daysInMonth());
  return d.toString(QStringLiteral("''dd.MM.yyyy''"));
}

// The problems the module's pre-export checks find, per entity and month ("1/05 V001"), over the
// whole year and every entity of the database.
QStringList problemasDoAno(fb::Connection& con) {
  QStringList out;
  for (int entidade = 1; entidade <= 4; ++entidade)
    for (int mes = 1; mes <= 12; ++mes) {
      Verificacao v(con);
      testsupport::MensagensGravadas msg;
      const QString m = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
      if (!v.verificacao_inicial(m, ultimoDia(mes), QString::number(entidade), false, msg)) continue;
      static const QRegularExpression problema(QStringLiteral("^(V\\d{3}|Erro)"));
      for (const QString& linha : v.Memo)
        if (problema.match(linha).hasMatch()) out << QStringLiteral("%1/%2 %3").arg(entidade).arg(m, linha.left(4));
    }
  return out;
}

// Every row of every table of the database, as text, in a fixed order.
QStringList conteudo(const QString& banco) {
  fb::Connection con(parametrosDemo(banco));
  con.open();
  QStringList tabelas;
  {
    fb::Query q(con, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    q.open();
    while (q.next()) tabelas << q.value(0).toString();
  }
  QStringList out;
  for (const QString& t : tabelas) {
    const int colunas = con.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"), {t}).toInt();
    QStringList ordem;
    for (int i = 1; i <= colunas; ++i) ordem << QString::number(i);
    fb::Query q(con, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t, ordem.join(u',')));
    q.open();
    while (q.next()) {
      QStringList campos{t};
      for (int i = 0; i < q.fieldCount(); ++i) {
        const QVariant v = q.value(i);
        campos << (v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString());
      }
      out << campos.join(u'|');
    }
  }
  return out;
}

QVariant escalar(fb::Connection& con, const QString& sql, const QVariantList& parametros = {}) {
  return con.scalar(sql, parametros);
}

class Demo : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  QString pasta() const { return tmp.path() + QStringLiteral("/demo/"); }
};

}  // namespace

// A copy of a demo folder (cp -a) is an installation of its own: the module opened on the copy
// finds the copy's databases, tables and output folder, not the original's.
TEST_F(Demo, ACopiaDaPastaEhOutraInstalacao) {
  ConstroiDemo(opcoesDemo(pasta()));
  const QString copia = tmp.path() + QStringLiteral("/copia da demo/");
  QProcess cp;
  cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), pasta(), copia});
  ASSERT_TRUE(cp.waitForFinished() && cp.exitCode() == 0);
  DefinePastaPrograma(copia);
  const QString banco = QDir::cleanPath(ParametrosConexao().database);
  const QString tabelas = QDir::cleanPath(PastaSistema(QStringLiteral("TD")));
  const QString ano = QDir::cleanPath(PastaAno());
  DefinePastaPrograma({});
  EXPECT_EQ(banco, QDir::cleanPath(copia + QStringLiteral("ARQ2017/KEPO2017.FDB")));
  EXPECT_EQ(tabelas, QDir::cleanPath(copia + QStringLiteral("TABDEF")));
  EXPECT_EQ(ano, QDir::cleanPath(copia + QStringLiteral("ARQ2017")));
  EXPECT_EQ(IniFile(copia + QStringLiteral("ARQ2017/TCEPBPARAM.INI"))
                .readString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")),
            QStringLiteral(".\\SAGRES\\"));
}

TEST_F(Demo, ConfigurationRulesOfTheModuleFindBothDatabasesAndTheTables) {
  const ResultadoDemo r = ConstroiDemo(opcoesDemo(pasta()));
  const IniFile ini(pasta() + QStringLiteral("Kepo.ini"));
  EXPECT_EQ(ini.readString(QStringLiteral("KEPO"), QStringLiteral("Ano")), u"2017");
  EXPECT_EQ(ini.readString(QStringLiteral("KEPO"), QStringLiteral("Servidor")), QString());

  DefinePastaPrograma(pasta());
  EXPECT_TRUE(ExisteBanco(QStringLiteral("KEPO2017.FDB"), QStringLiteral("D")));
  EXPECT_TRUE(ExisteBanco(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD")));
  EXPECT_EQ(QDir::cleanPath(ParametrosConexao().database), QDir::cleanPath(pasta() + QStringLiteral("ARQ2017/KEPO2017.FDB")));
  EXPECT_EQ(QDir::cleanPath(ArquivoTcepbParam()), QDir::cleanPath(pasta() + QStringLiteral("ARQ2017/TCEPBPARAM.INI")));
  const IniFile param(ArquivoTcepbParam());
  EXPECT_EQ(param.readString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")), QString::number(r.unidadeGestora));
  const QString tabelas = PastaSistema(QStringLiteral("TD"));
  DefinePastaPrograma({});
  // The installation names its folders relative to itself: a copy of it is an installation of its
  // own.
  EXPECT_EQ(ini.readString(QStringLiteral("KEPO"), QStringLiteral("Caminho_Base_Dados")), QStringLiteral(".\\"));
  EXPECT_EQ(QDir::cleanPath(tabelas), QDir::cleanPath(pasta() + QStringLiteral("TABDEF")));

  // The court tables, readable, with the rows the export looks up.
  const DataPacket sub = DataPacket::load(tabelas + QStringLiteral("ZARID_SUBELEMDESP_2013.XML"));
  ASSERT_GE(sub.fieldIndex(QStringLiteral("SUB")), 0);
  bool achou = false;
  for (const auto& row : sub.rows)
    achou = achou || (row[sub.fieldIndex(QStringLiteral("ELEMENTO"))].toString() == u"39" &&
                      row[sub.fieldIndex(QStringLiteral("SUB"))].toString() == u"099");
  EXPECT_TRUE(achou);
  for (const char* nome : {"ZARID_FONTE_RECURSO_2017.XML", "ZARID_RECEITAEXT_2014.XML", "ZARID_DESPESAEXT_2014.XML",
                           "ZARID_OBJMILENIO_2014.XML", "ZARID_RECEITAORC_2016.XML", "ZARID_ELEMDESP_2013.XML"})
    EXPECT_FALSE(DataPacket::load(tabelas + QLatin1String(nome)).rows.isEmpty()) << nome;

  // The installation record and the entities.
  fb::Connection con(parametrosDemo(r.banco));
  con.open();
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT MEXER FROM CADCLI")), QVariant(QStringLiteral("2017")));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP IS NOT NULL")), QVariant(4LL));
  EXPECT_TRUE(r.erros.isEmpty());
  // Both databases are delivered with the engine's safe writes on.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), QVariant(1));
  fb::Connection pcasp(parametrosDemo(r.bancoPcasp));
  pcasp.open();
  EXPECT_EQ(escalar(pcasp, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), QVariant(1));
}

TEST_F(Demo, EveryPreExportCheckPassesInEveryMonthOfEveryEntity) {
  const ResultadoDemo r = ConstroiDemo(opcoesDemo(pasta()));
  fb::Connection con(parametrosDemo(r.banco));
  con.open();
  EXPECT_EQ(problemasDoAno(con), QStringList());

  // The checks compare something in every month: every entity commits and books every month,
  // and the accounts have statements and open items to reconcile.
  for (int mes = 1; mes <= 12; ++mes)
    for (int entidade = 1; entidade <= 4; ++entidade) {
      EXPECT_GT(escalar(con, QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                            "WHERE B.EXTRA = 'N' AND B.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ?"),
                        {entidade, mes}).toLongLong(), 0)
          << entidade << "/" << mes;
      EXPECT_GT(escalar(con, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = ?"),
                        {entidade, mes}).toLongLong(), 0);
    }
  // Open items of every group, dated and without date.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(DISTINCT GRUPO) FROM DESCON_CONCILIACAO WHERE DTLAN IS NOT NULL")),
            QVariant(4LL));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(DISTINCT GRUPO) FROM DESCON_CONCILIACAO WHERE DTLAN IS NULL")),
            QVariant(4LL));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM DESCON_EXTRATO")),
            escalar(con, QStringLiteral("SELECT 12 * COUNT(*) FROM DESCON")));
}

TEST_F(Demo, SameArgumentsGiveTheSameData) {
  // Two runs of the program, each in a process of its own.
  const QString programa = QStringLiteral(TCEPB_BIN_DIR "/tcepb-demo");
  QStringList bancos;
  for (const QString& nome : {QStringLiteral("a"), QStringLiteral("b")}) {
    QProcess p;
    p.start(programa, {tmp.path() + u'/' + nome, QStringLiteral("--erros")});
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    bancos << tmp.path() + u'/' + nome + QStringLiteral("/ARQ2017/KEPO2017.FDB");
  }
  const QStringList a = conteudo(bancos[0]), b = conteudo(bancos[1]);
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "linha " << i;
  EXPECT_GT(a.size(), 10000);
}

TEST_F(Demo, ErrosPlantsExactlyTheFaultsItLists) {
  const ResultadoDemo r = ConstroiDemo(opcoesDemo(pasta(), true));
  ASSERT_EQ(r.erros.size(), 26);
  fb::Connection con(parametrosDemo(r.banco));
  con.open();

  // The checks find the four planted in the figures, and nothing else.
  EXPECT_EQ(problemasDoAno(con), (QStringList{"1/05 V001", "1/06 V004", "1/09 V006", "1/10 V003"}));

  // The export's precondition on budget units, which stops every run of a database, finds the
  // unit without court code only in the second installation, whose only fault it is.
  const QString unidadesSemCodigo = QStringLiteral(
      "SELECT DISTINCT    COUNT(*) AS TOT  FROM TABUNIDADE T    INNER JOIN DESDIS D ON D.CODLO   = T.CODLO    "
      "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) "
      "AND (T.CODLO <> '')) AND T.CODAUDESP IS NULL");
  EXPECT_EQ(escalar(con, unidadesSemCodigo).toLongLong(), 0);
  ASSERT_EQ(QDir::cleanPath(r.pastaUnidadeSemCodigo), QDir::cleanPath(pasta() + QStringLiteral("UNIDADE_SEM_CODIGO")));
  {
    fb::Connection segunda(parametrosDemo(r.pastaUnidadeSemCodigo + QStringLiteral("/ARQ2017/KEPO2017.FDB")));
    segunda.open();
    EXPECT_GT(escalar(segunda, unidadesSemCodigo).toLongLong(), 0);
    EXPECT_EQ(escalar(segunda, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NULL")), QVariant(1LL));
    EXPECT_EQ(problemasDoAno(segunda), QStringList());
    EXPECT_EQ(escalar(segunda, QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE INSMF IS NULL")), QVariant(0LL));
  }
  // One creditor with commitments has no CPF/CNPJ.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(DISTINCT C.CODIF) FROM DESFOR C INNER JOIN DESPES A ON A.CODIF = C.CODIF "
                                        "WHERE C.INSMF IS NULL OR C.INSMF = ''")),
            QVariant(1LL));
  // ... and an annulment, which a validated send leaves out of the annulment file.
  EXPECT_GT(escalar(con, QStringLiteral("SELECT COUNT(*) FROM DESFOR C INNER JOIN DESPES A ON A.CODIF = C.CODIF "
                                        "WHERE (C.INSMF IS NULL OR C.INSMF = '') AND A.VADEM < 0")).toLongLong(),
            0);
  // The commitments of the year without expense officer are the legislative's of December.
  fb::Query q(con, QStringLiteral(
                       "SELECT B.EMPRESA, EXTRACT(MONTH FROM A.DATAE), COUNT(*) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND EXTRACT(YEAR FROM A.DATAE) = 2017 "
                       "AND (SELECT FIRST 1 G.CODIGO FROM ZARID_ORDENADOR G WHERE "
                       "(A.DATAE BETWEEN G.DTPRESTACAO AND G.DTPRESTACAO_FIM) AND (G.UNIDADE = B.EMPRESA)) IS NULL GROUP BY 1, 2"));
  q.open();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(1).toInt(), 12);
  EXPECT_FALSE(q.next());
  // One programme without millennium goal.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM TABPROGRAMA WHERE OBJ_MILENIO IS NULL")), QVariant(1LL));
  // One budget unit with a budget but without its head's name.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE T WHERE T.SAGRES_NOME IS NULL AND "
                                        "EXISTS (SELECT 1 FROM DESORC O WHERE O.CODLO = T.CODLO)")),
            QVariant(1LL));
  // One bank account (not cash) with bank 000: the legislative's.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT LIST(EMPRESA) FROM DESCON WHERE BANCO = '000' AND BALCO NOT LIKE '3111%'")),
            QVariant(QStringLiteral("2")));
  // Extra-budgetary items marked for export: one revenue item of the health fund and one expense
  // item of the institute without court code, one revenue item of the legislative with a blank
  // code and one expense item of it with a code the court's table does not have.
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT LIST(EMPRESA) FROM RECDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S' AND COD_TCE IS NULL")),
            QVariant(QStringLiteral("3")));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT LIST(EMPRESA) FROM DESDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S' AND COD_TCE IS NULL")),
            QVariant(QStringLiteral("4")));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT LIST(EMPRESA) FROM RECDIS WHERE EXTRA = 'S' AND TRIM(COD_TCE) = ''")),
            QVariant(QStringLiteral("2")));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT LIST(EMPRESA || ':' || COD_TCE) FROM DESDIS WHERE EXTRA = 'S' AND "
                                        "COD_TCE NOT IN ('20000010', '20000017')")),
            QVariant(QStringLiteral("2:20000099")));
  // One invoice without series and one of element 39 without number (a person's receipts have
  // neither, and need none); one payroll liquidation without its grouping; one commitment whose
  // source has no court code.
  const QString liquidacoes = QStringLiteral(
      "SELECT COUNT(*) FROM NOTA N INNER JOIN DESPES A ON A.PKEMP = N.PKEMP WHERE N.TIPO_PB NOT STARTING WITH '99' AND ");
  EXPECT_EQ(escalar(con, liquidacoes + QStringLiteral("N.SERIE IS NULL")), QVariant(1LL));
  EXPECT_EQ(escalar(con, liquidacoes + QStringLiteral("N.NOTA = 'S/N' AND A.ELEMENTO = '39'")), QVariant(1LL));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM DESSUB S INNER JOIN DESPES A ON A.PKEMP = S.PKEMP "
                                        "WHERE S.VADEM > 0 AND A.CATEC STARTING WITH '3.1.90.11' AND S.TCMCE_TIPOFOLHA IS NULL")),
            QVariant(1LL));
  EXPECT_EQ(escalar(con, QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                                        "AND V.VINCODIGO = A.VINCODIGO WHERE V.VINCODIGO_TCE IS NULL")),
            QVariant(1LL));
}

TEST_F(Demo, AFolderThatIsNotADemoIsRefusedAndLeftAlone) {
  QDir().mkpath(pasta());
  QFile alheio(pasta() + QStringLiteral("planilha.txt"));
  ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
  alheio.write("dados do usuário");
  alheio.close();
  try {
    ConstroiDemo(opcoesDemo(pasta()));
    FAIL() << "a pasta deveria ser recusada";
  } catch (const ErroDemo& e) {
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não está vazia e não é uma instalação de demonstração")))
        << e.mensagem().toStdString();
  }
  EXPECT_EQ(QDir(pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"planilha.txt"});

  // The program says so and fails.
  QProcess p;
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-demo"), {pasta()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("não está vazia")));
}

TEST_F(Demo, AnEarlierDemoIsReplacedKeepingTheUsersFiles) {
  ConstroiDemo(opcoesDemo(pasta()));
  QDir().mkpath(pasta() + QStringLiteral("SAGRES"));
  QFile exportado(pasta() + QStringLiteral("SAGRES/201154032017Acao.txt"));
  ASSERT_TRUE(exportado.open(QIODevice::WriteOnly));
  exportado.close();
  const ResultadoDemo r = ConstroiDemo(opcoesDemo(pasta(), true));
  EXPECT_EQ(r.erros.size(), 26);
  EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("SAGRES/201154032017Acao.txt")));
  QFile marca(pasta() + ArquivoMarcaDemo());
  ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(marca.readAll()).contains(QStringLiteral("- ARQ2017/KEPO2017.FDB")));

  // The second installation of --erros goes with a build without it (the user's files stay) and
  // comes back with the next build with it.
  const QString segunda = r.pastaUnidadeSemCodigo + u'/';
  ASSERT_TRUE(QFileInfo::exists(segunda + QStringLiteral("ARQ2017/KEPO2017.FDB")));
  QFile doUsuario(segunda + QStringLiteral("SAGRES/201154012017Programas.txt"));
  ASSERT_TRUE(doUsuario.open(QIODevice::WriteOnly));
  doUsuario.close();
  EXPECT_TRUE(ConstroiDemo(opcoesDemo(pasta())).pastaUnidadeSemCodigo.isEmpty());
  for (const QString& nosso : {QStringLiteral("ARQ2017/KEPO2017.FDB"), QStringLiteral("TABDEF/TCE_PCASP.FDB"),
                               QStringLiteral("Kepo.ini"), ArquivoMarcaDemo()})
    EXPECT_FALSE(QFileInfo::exists(segunda + nosso)) << nosso.toStdString();
  EXPECT_TRUE(doUsuario.exists());
  EXPECT_EQ(ConstroiDemo(opcoesDemo(pasta(), true)).erros.size(), 26);
  EXPECT_TRUE(QFileInfo::exists(segunda + QStringLiteral("ARQ2017/KEPO2017.FDB")));
  EXPECT_TRUE(doUsuario.exists());
}
