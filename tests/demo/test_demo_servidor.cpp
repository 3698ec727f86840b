// A server installation, end to end: the demo built on a private Firebird server (its databases
// created through it, the suite's INI file pointing at it), the module's start-up and both
// connections through the server, the export of a month byte for byte the same as the same month
// of an embedded installation, the journal lock, a mapping save, two sends at once, a refused
// login and a server that went away in the middle of the work.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "demo/DemoDeTeste.h"
#include "demo/InstalacaoDemo.h"
#include "mapping/MapeamentoUnidades.h"
#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "platform/IniFile.h"
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "base/TratamentoExcecao.h"
#include "support/MensagensGravadas.h"
#include "support/ServidorFirebird.h"

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

// The suite's database credentials as an installation without them in its INI file uses them.
const QString kUsuario = QStringLiteral("WJSSKFG2");
const QString kSenha = QStringLiteral("vupe");

struct Execucao {
  int saida = -1;
  QString texto;
};

Execucao exporta(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"), QStringList{QStringLiteral("--programa"), programa} + argumentos);
  Execucao e;
  if (!p.waitForFinished(900000)) return e;
  e.saida = p.exitCode();
  e.texto = QString::fromUtf8(p.readAll());
  return e;
}

QStringList marco(const QString& saida) {
  QDir().mkpath(saida);
  return {QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--entidade"), QStringLiteral("1"),
          QStringLiteral("--saida"), saida, QStringLiteral("--todos")};
}

QMap<QString, QByteArray> arquivos(const QString& pasta) {
  QMap<QString, QByteArray> out;
  for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
    QFile f(QDir(pasta).filePath(nome));
    out.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>"));
  }
  return out;
}

// The same program folder as the running module would have it, for the tests in this process.
struct NaInstalacao {
  explicit NaInstalacao(const QString& pasta) { DefinePastaPrograma(pasta); }
  ~NaInstalacao() { DefinePastaPrograma({}); }
};

class DemoNoServidor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new QTemporaryDir;
    motivo = new QString;
    servidor = ServidorFirebird::inicia(kUsuario, kSenha, motivo).release();
    if (!servidor) return;
    OpcoesDemo o = opcoesDemo(tmp->path() + QStringLiteral("/servidor/"));
    o.servidor = servidor->endereco();
    noServidor = new ResultadoDemo(ConstroiDemo(o));
    embutida = new ResultadoDemo(ConstroiDemo(opcoesDemo(tmp->path() + QStringLiteral("/embutida/"))));
  }
  static void TearDownTestSuite() {
    delete noServidor;
    delete embutida;
    delete servidor;  // stops the server
    delete motivo;
    delete tmp;
    noServidor = embutida = nullptr;
    servidor = nullptr;
  }
  void SetUp() override {
    if (!servidor) GTEST_SKIP() << "Servidor Firebird de teste indisponível: " << *motivo;
    if (!servidor->rodando()) {
      QString m;
      ASSERT_TRUE(servidor->reinicia(&m)) << m;
    }
  }

  // A connection through the server to the server installation's year database.
  static fb::ConnectionParams parametrosServidor(const QString& banco) {
    fb::ConnectionParams p;
    p.database = banco;
    p.user = kUsuario;
    p.password = kSenha;
    p.charset = QStringLiteral("WIN1252");
    return p;
  }

  static QTemporaryDir* tmp;
  static QString* motivo;
  static ServidorFirebird* servidor;
  static ResultadoDemo* noServidor;
  static ResultadoDemo* embutida;
};
QTemporaryDir* DemoNoServidor::tmp = nullptr;
QString* DemoNoServidor::motivo = nullptr;
ServidorFirebird* DemoNoServidor::servidor = nullptr;
ResultadoDemo* DemoNoServidor::noServidor = nullptr;
ResultadoDemo* DemoNoServidor::embutida = nullptr;

}  // namespace

// The suite's INI file names the server; the module's locations lead to it and the module's data
// module opens both databases through it (the remote protocol, not the embedded engine).
TEST_F(DemoNoServidor, OModuloAbreOsDoisBancosPeloServidor) {
  IniFile ini(noServidor->arquivoIni);
  EXPECT_EQ(ini.readString(QStringLiteral("KEPO"), QStringLiteral("Servidor")), servidor->endereco());
  EXPECT_TRUE(LocalNoServidor(noServidor->conexaoBanco)) << noServidor->conexaoBanco;
  EXPECT_TRUE(noServidor->conexaoBanco.startsWith(servidor->endereco() + u':')) << noServidor->conexaoBanco;
  EXPECT_TRUE(QFileInfo::exists(noServidor->banco));
  EXPECT_TRUE(QFileInfo::exists(noServidor->bancoPcasp));

  const NaInstalacao na(noServidor->pasta);
  EXPECT_EQ(ParametrosConexao().database, noServidor->conexaoBanco);
  EXPECT_EQ(ParametrosConexaoPCASP().database, noServidor->conexaoPcasp);
  testsupport::MensagensGravadas msg;
  Tdm dm(msg);
  ASSERT_TRUE(dm.Conexao.isOpen());
  dm.AbreConexaoPCASP();
  const QString protocolo = QStringLiteral(
      "SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
  EXPECT_EQ(dm.Conexao.scalar(protocolo).toString(), QStringLiteral("TCPv4"));
  EXPECT_EQ(dm.ConexaoPCASP.scalar(protocolo).toString(), QStringLiteral("TCPv4"));
  EXPECT_EQ(dm.Conexao.scalar(QStringLiteral("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE")).toString(), kUsuario);
  EXPECT_FALSE(dm.Cliente(QStringLiteral("CLNT1")).isEmpty());
  EXPECT_TRUE(msg.mensagens.isEmpty());
}

// March of the executive goes out through the server byte for byte as it goes out of the same
// municipality on the embedded engine, and the monthly send locks the journal of the server's
// database up to the month's last day.
TEST_F(DemoNoServidor, MarcoPeloServidorIgualAoEmbutidoETravaODiario) {
  const Execucao s = exporta(noServidor->pasta, marco(tmp->path() + QStringLiteral("/saida-servidor")));
  ASSERT_EQ(s.saida, 0) << s.texto;
  const Execucao e = exporta(embutida->pasta, marco(tmp->path() + QStringLiteral("/saida-embutida")));
  ASSERT_EQ(e.saida, 0) << e.texto;
  const auto doServidor = arquivos(tmp->path() + QStringLiteral("/saida-servidor"));
  const auto daEmbutida = arquivos(tmp->path() + QStringLiteral("/saida-embutida"));
  EXPECT_EQ(doServidor.keys(), daEmbutida.keys());
  qsizetype bytes = 0;
  for (auto it = doServidor.cbegin(); it != doServidor.cend(); ++it) {
    bytes += it.value().size();
    EXPECT_TRUE(it.value() == daEmbutida.value(it.key())) << it.key() << " difere";
  }
  EXPECT_GE(doServidor.size(), 25);
  EXPECT_GT(bytes, 50000);

  fb::Connection con(parametrosServidor(noServidor->conexaoBanco));
  con.open();
  EXPECT_EQ(con.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2017, 3, 31));
}

// Two sends of the same month from two processes at once, through the server: both complete,
// with the same files.
TEST_F(DemoNoServidor, DuasRemessasAoMesmoTempo) {
  const QString a = tmp->path() + QStringLiteral("/paralela-a"), b = tmp->path() + QStringLiteral("/paralela-b");
  QProcess pa, pb;
  for (auto [p, saida] : {std::pair<QProcess*, QString>{&pa, a}, {&pb, b}}) {
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(TCEPB_BIN_DIR "/tcepb-export"),
             QStringList{QStringLiteral("--programa"), noServidor->pasta} + marco(saida));
  }
  ASSERT_TRUE(pa.waitForFinished(900000));
  ASSERT_TRUE(pb.waitForFinished(900000));
  EXPECT_EQ(pa.exitCode(), 0) << pa.readAll().toStdString();
  EXPECT_EQ(pb.exitCode(), 0) << pb.readAll().toStdString();
  const auto da = arquivos(a), db = arquivos(b);
  EXPECT_GE(da.size(), 25);
  EXPECT_TRUE(da == db);
}

// A budget unit's court data saved through the server in one transaction, read back by another
// connection.
TEST_F(DemoNoServidor, MapeamentoGravadoPeloServidor) {
  const NaInstalacao na(noServidor->pasta);
  testsupport::MensagensGravadas msg;
  Tdm dm(msg);
  const QString codigo =
      dm.Conexao.scalar(QStringLiteral("SELECT FIRST 1 CODLO FROM TABUNIDADE ORDER BY CODLO")).toString();
  ASSERT_FALSE(codigo.isEmpty());
  ClientDataSet cds(QStringLiteral("cdsUnidade"));
  AbreUnidades(dm.Conexao, cds, {codigo});
  cds.edit();
  cds.setValue(QStringLiteral("SAGRES_NOME"), QStringLiteral("Conceição Araújo"));
  const ApplyResult r = GravaUnidades(dm.Conexao, cds);
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_FALSE(dm.Conexao.inTransaction());

  fb::Connection outra(parametrosServidor(noServidor->conexaoBanco));
  outra.open();
  EXPECT_EQ(outra.scalar(QStringLiteral("SELECT SAGRES_NOME FROM TABUNIDADE WHERE CODLO = ?"), {codigo}).toString(),
            QStringLiteral("Conceição Araújo"));
}

// A password the server refuses: the module ends with the translation of the refusal and the
// server's reason, and neither the module nor the send ever shows the password.
TEST_F(DemoNoServidor, LoginRecusadoTemSuaTraducaoESemSenha) {
  // A copy of the installation's INI file with a wrong password, in a program folder of its own.
  QTemporaryDir programa;
  const QString senhaErrada = QStringLiteral("SenhaErrada_7431");
  QFile::copy(noServidor->arquivoIni, programa.filePath(QStringLiteral("Kepo.ini")));
  IniFile(programa.filePath(QStringLiteral("Kepo.ini")))
      .writeString(QStringLiteral("KEPO"), QStringLiteral("Senha_BD"), senhaErrada);

  {
    const NaInstalacao na(programa.path() + u'/');
    testsupport::MensagensGravadas msg;
    EXPECT_THROW(Tdm dm(msg), FimDaAplicacao);
    ASSERT_EQ(msg.mensagens.size(), 1);
    const QString texto = msg.mensagens[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível abrir a Base de Dados do sistema"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o "
                                              "Administrador")))
        << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Your user name and password are not defined"))) << texto;
    EXPECT_FALSE(texto.contains(senhaErrada));
    EXPECT_FALSE(texto.contains(kSenha));
  }

  const Execucao e = exporta(programa.path(), marco(tmp->path() + QStringLiteral("/recusada")));
  EXPECT_EQ(e.saida, 3) << e.texto;
  EXPECT_TRUE(e.texto.contains(QStringLiteral("Você não tem Acesso ao Banco de Dados"))) << e.texto;
  EXPECT_FALSE(e.texto.contains(senhaErrada)) << e.texto;
  EXPECT_FALSE(e.texto.contains(kSenha)) << e.texto;
  EXPECT_TRUE(QDir(tmp->path() + QStringLiteral("/recusada")).isEmpty());
}

// The server goes away while the module is open: the next action fails with the connection
// message, the handler reconnects once the server is back, and the action after it works.
TEST_F(DemoNoServidor, ServidorQueCaiEVoltaReconecta) {
  const NaInstalacao na(noServidor->pasta);
  testsupport::MensagensGravadas msg;
  Tdm dm(msg);
  const QString contagem = QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA");
  const int entidades = dm.Conexao.scalar(contagem).toInt();
  ASSERT_GT(entidades, 0);

  servidor->derruba();
  std::exception_ptr erro;
  try {
    dm.Conexao.scalar(contagem);
  } catch (...) {
    erro = std::current_exception();
  }
  ASSERT_TRUE(erro) << "a consulta não falhou com o servidor fora do ar";
  QString m;
  ASSERT_TRUE(servidor->reinicia(&m)) << m;

  const TraducaoExcecao t = TrataExcecao(erro, msg, [&dm] { dm.Reconecta(); });
  EXPECT_TRUE(t.reconecta);
  ASSERT_EQ(msg.mensagens.size(), 1);
  EXPECT_FALSE(msg.mensagens[0].texto.isEmpty());
  EXPECT_EQ(dm.Conexao.scalar(contagem).toInt(), entidades);
}

// A send under way when the server goes away stops with the database's failure and leaves no
// file under a final name that claims to be complete.
TEST_F(DemoNoServidor, RemessaSemServidorFalhaSemArquivoPelaMetade) {
  const QString saida = tmp->path() + QStringLiteral("/sem-servidor");
  servidor->derruba();
  const Execucao e = exporta(noServidor->pasta, marco(saida));
  EXPECT_EQ(e.saida, 3) << e.texto;
  EXPECT_FALSE(e.texto.contains(kSenha)) << e.texto;
  for (const QString& nome : QDir(saida).entryList(QDir::Files)) ADD_FAILURE() << "arquivo gravado: " << nome;
}
