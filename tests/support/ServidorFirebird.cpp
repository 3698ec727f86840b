/*
 * Runs a private Firebird server for a test. `inicia` finds the server program, makes the
 * temporary folder and picks a free loopback port. It then writes a configuration root that ties
 * the server to that port, a security database inside the folder and an IPC name, and creates that
 * security database through isql with the same root. `sobe` then starts the server and polls the
 * port until it accepts. `derruba` kills the process. `para` stops it, escalating from terminate
 * to kill, and `reinicia` waits for the old port to go quiet before calling `sobe` again. `sobe`
 * relies on the program, port and folders that `inicia` set.
 */
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/IsqlScript.h"
#include "platform/RaizFirebird.h"

namespace {

QString programaDoServidor() {
  // Tried in this order, and the first executable one is used; empty when none is.
  QStringList candidatos{QStringLiteral("/usr/sbin/firebird")};
  const QString sistema = fb::PastaFirebirdDoSistema();
  if (!sistema.isEmpty()) candidatos << sistema + QStringLiteral("/bin/firebird");
  candidatos << QStringLiteral("/opt/firebird/bin/firebird");
  for (const QString& c : candidatos)
    if (QFileInfo(c).isExecutable()) return c;
  return {};
}

// A port of the loopback address that nobody listens on now.
int portaLivre() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port zero makes the system choose a free port, which getsockname then reports.
  a.sin_port = 0;
  socklen_t n = sizeof a;
  int porta = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    porta = ntohs(a.sin_port);
  ::close(s);
  // Zero on any failure, which `inicia` reports as no free port.
  return porta;
}

// A completed connect means something is listening on that port.
bool aceitaConexao(int porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(quint16(porta));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Uppercases, doubles inner quotes and wraps the name in double quotes. For example, ab"c becomes
// "AB""C".
QString identificador(const QString& nome) { return u'"' + nome.toUpper().replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

std::unique_ptr<ServidorFirebird> ServidorFirebird::inicia(const QString& usuario, const QString& senha,
                                                           QString* motivo) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<ServidorFirebird> s(new ServidorFirebird);
  s->m_programa = programaDoServidor();
  if (s->m_programa.isEmpty()) {
    *motivo = QStringLiteral("o servidor Firebird não está instalado (scripts/setup instala o pacote firebird3.0-server)");
    return nullptr;
  }
  if (!s->m_pasta.isValid()) {
    *motivo = QStringLiteral("não foi possível criar a pasta temporária do servidor");
    return nullptr;
  }
  s->m_porta = portaLivre();
  if (s->m_porta == 0) {
    *motivo = QStringLiteral("nenhuma porta livre no endereço 127.0.0.1");
    return nullptr;
  }
  const QString raiz = s->m_pasta.filePath(QStringLiteral("raiz"));
  const QString seguranca = raiz + QStringLiteral("/security3.fdb");
  // The port appears twice, in the listening port and in the IPC name, so two test servers on
  // different ports do not share an IPC name.
  const QByteArray conf = QStringLiteral(
                              "RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "ServerMode = Super\n"
                              "SecurityDatabase = %2\n"
                              "IpcName = tcepb_teste_%1\n"
                              "DefaultDbCachePages = 2048\n")
                              .arg(s->m_porta)
                              .arg(seguranca)
                              .toUtf8();
  // The lock folder must exist before isql or the server use it through FIREBIRD_LOCK.
  if (!fb::MontaPastaFirebird(raiz, conf) || !QDir().mkpath(s->m_pasta.filePath(QStringLiteral("trava")))) {
    *motivo = QStringLiteral("não foi possível montar a pasta de configuração do servidor em ") + raiz;
    return nullptr;
  }

  // The security database, made by the embedded engine with this configuration before the server
  // starts: its administrator (a password nobody needs) and the suite's user.
  const QString admin = QString::number(QRandomGenerator::system()->generate64(), 36);
  // The user name is quoted as an identifier and the password as a literal.
  const QString script = QStringLiteral(
                             "CREATE DATABASE %1 USER 'SYSDBA';\n"
                             "CREATE USER SYSDBA PASSWORD %2;\n"
                             "CREATE USER %3 PASSWORD %4;\n"
                             "GRANT CREATE DATABASE TO USER %3;\n"
                             "COMMIT;\n")
                             .arg(fb::sqlLiteral(seguranca), fb::sqlLiteral(admin), identificador(usuario),
                                  fb::sqlLiteral(senha));
  QProcess isql;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD"), raiz);
  env.insert(QStringLiteral("FIREBIRD_LOCK"), s->m_pasta.filePath(QStringLiteral("trava")));
  // Removed so that credentials set in the caller's environment do not change how isql connects.
  env.remove(QStringLiteral("ISC_USER"));
  env.remove(QStringLiteral("ISC_PASSWORD"));
  isql.setProcessEnvironment(env);
  isql.setProcessChannelMode(QProcess::MergedChannels);
  // With -b, isql stops at the first error and exits with a nonzero code, which the check below
  // catches.
  isql.start(fb::isqlProgram(), {QStringLiteral("-q"), QStringLiteral("-b")});
  isql.write(script.toUtf8());
  isql.closeWriteChannel();
  // Waits up to two minutes; the failure reason includes isql's own output.
  if (!isql.waitForFinished(120000) || isql.exitCode() != 0) {
    *motivo = QStringLiteral("não foi possível criar o banco de segurança do servidor: ") +
              QString::fromUtf8(isql.readAll()).trimmed();
    return nullptr;
  }
  if (!s->sobe(motivo)) return nullptr;
  return s;
}

bool ServidorFirebird::sobe(QString* motivo) {
  m_processo = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FIREBIRD"), m_pasta.filePath(QStringLiteral("raiz")));
  env.insert(QStringLiteral("FIREBIRD_LOCK"), m_pasta.filePath(QStringLiteral("trava")));
  m_processo->setProcessEnvironment(env);
  m_processo->setProcessChannelMode(QProcess::MergedChannels);
  // The server ends with the test process, however that ends.
  m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  m_processo->start(m_programa, {});
  if (!m_processo->waitForStarted(30000)) {
    *motivo = QStringLiteral("o programa %1 não iniciou: %2").arg(m_programa, m_processo->errorString());
    return false;
  }
  // Up to 600 rounds of one connect attempt and one 50 ms wait, about 30 seconds. The loop ends
  // early if the server process exits.
  for (int i = 0; i < 600; ++i) {
    if (aceitaConexao(m_porta)) return true;
    if (m_processo->waitForFinished(50)) break;
  }
  *motivo = QStringLiteral("o servidor não aceitou conexões na porta %1: %2")
                .arg(m_porta)
                .arg(QString::fromUtf8(m_processo->readAll()).trimmed());
  // The failed process is stopped and released, so `rodando` reports false.
  para();
  return false;
}

ServidorFirebird::~ServidorFirebird() { para(); }

QString ServidorFirebird::endereco() const { return QStringLiteral("127.0.0.1/%1").arg(m_porta); }

// False after `para` has released the process, and also after it has exited.
bool ServidorFirebird::rodando() const { return m_processo && m_processo->state() == QProcess::Running; }

void ServidorFirebird::derruba() {
  if (!rodando()) return;
  // Unlike `para`, the process object is kept, so `reinicia` and the destructor still find it.
  m_processo->kill();
  m_processo->waitForFinished(30000);
}

bool ServidorFirebird::reinicia(QString* motivo) {
  para();
  // The port of the server that went away may linger a moment in the system.
  for (int i = 0; i < 100 && aceitaConexao(m_porta); ++i) QThread::msleep(50);
  return sobe(motivo);
}

void ServidorFirebird::para() {
  if (!m_processo) return;
  if (m_processo->state() != QProcess::NotRunning) {
    // Asks the server to end first and kills it only if it has not ended after 30 seconds.
    m_processo->terminate();
    if (!m_processo->waitForFinished(30000)) {
      m_processo->kill();
      m_processo->waitForFinished(30000);
    }
  }
  // Releasing the process makes later `para`, `derruba` and `rodando` calls treat the server as
  // gone.
  m_processo.reset();
}
