/*
 * Builds the paths and database connection settings of an installation from the suite's INI file.
 * The program folder comes from g_pastaPrograma when set, else from the executable's folder, and
 * it is used to find the INI, which may be a per-user copy under terminal services. CaminhoSistema
 * turns the KEPO section's year, server and base folders into a path for each key, CaminhoLocal
 * maps such a path onto this machine, and the connection builders add user, password and client
 * library. TestaBanco opens and closes a connection to sort a database into open, missing or
 * failing.
 */
#include "base/Configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "platform/IniFile.h"

namespace {

const QString kSecao = QStringLiteral("KEPO");
// Empty means the executable's folder; otherwise an absolute path ending in "/", as
// DefinePastaPrograma stores it.
QString g_pastaPrograma;

QString comBarra(QString pasta) {
  if (!pasta.endsWith(u'/')) pasta += u'/';
  return pasta;
}

}  // namespace

// Unlike comBarra, an empty folder stays empty and a trailing backslash counts as a separator, so
// "C:\X\" is returned unchanged.
QString PastaComSeparador(const QString& pasta) {
  if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\')) return pasta;
  return pasta + u'/';
}

namespace {

QString nomeBanco(const QString& ano) { return QStringLiteral("KEPO") + ano + QStringLiteral(".FDB"); }

// A "DLL" key in the INI overrides the caller's default client library; the other settings are the
// same for both databases.
fb::ConnectionParams parametrosBase(const QString& banco, const QString& dllPadrao) {
  fb::ConnectionParams p;
  p.database = CaminhoLocal(banco);
  const QString dll = LeIniKepo(QStringLiteral("DLL"));
  p.clientLibrary = dll.isEmpty() ? dllPadrao : dll;
  p.user = UsuarioBanco();
  p.password = SenhaBanco();
  p.role = QStringLiteral("RoleName");
  p.dialect = 3;
  p.waitOnLocks = true;
  return p;
}

}  // namespace

void DefinePastaPrograma(const QString& pasta) {
  // An empty folder clears the override, so PastaPrograma falls back to the executable's folder.
  g_pastaPrograma = pasta.isEmpty() ? QString() : comBarra(QDir(pasta).absolutePath());
}

QString PastaPrograma() {
  if (!g_pastaPrograma.isEmpty()) return g_pastaPrograma;
  return comBarra(QCoreApplication::applicationDirPath());
}

// Tries the exact name first. The directory listing's name filter has no case-sensitive flag, so
// "KEPO.INI" can find "Kepo.ini"; the first such name in name order wins. When nothing matches,
// the exact path is returned even though no file is there.
QString ArquivoNaPasta(const QString& pasta, const QString& nome) {
  const QDir dir(pasta);
  const QString exato = dir.filePath(nome);
  if (QFileInfo::exists(exato)) return exato;
  const QStringList iguais = dir.entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& f : iguais)
    if (f.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return exato;
}

QString CaminhoIni(const QString& nomeArquivo, bool forcaCopia) {
  Q_UNUSED(nomeArquivo);
  const QString programa = PastaPrograma();
  QString porUsuario;
  const QString appdata = qEnvironmentVariable("APPDATA");
  // APPDATA decides the separator, so the per-user folder is written in the same style as APPDATA
  // itself.
  if (!appdata.trimmed().isEmpty()) {
    const QString sep = appdata.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
    porUsuario = appdata + sep + QStringLiteral("Corvanti") + sep + QStringLiteral("KEPO_8") + sep;
  }
  const QString iniPrograma = ArquivoNaPasta(programa, QStringLiteral("KEPO.INI"));
  const bool terminal =
      IniFile(iniPrograma).readString(kSecao, QStringLiteral("TERMINAL_SERVICES"),
                                      QStringLiteral("N")) == u"S";
  // The per-user copy is used only when the program folder's INI has TERMINAL_SERVICES=S and
  // APPDATA is set.
  if (!terminal || porUsuario.isEmpty()) return programa;

  const QString pastaUsuario = comBarra(CaminhoLocal(porUsuario));
  const QString iniUsuario = ArquivoNaPasta(pastaUsuario, QStringLiteral("KEPO.INI"));
  // forcaCopia only forces the folder to be created; an INI already in it is not overwritten. A
  // failed mkpath or copy falls back to the program folder.
  if (!QFileInfo::exists(iniUsuario) || forcaCopia) {
    if (!QDir().mkpath(pastaUsuario)) return programa;
    if (!QFileInfo::exists(iniUsuario) && !QFile::copy(iniPrograma, iniUsuario)) return programa;
  }
  return QFileInfo::exists(ArquivoNaPasta(pastaUsuario, QStringLiteral("KEPO.INI"))) ? pastaUsuario
                                                                                      : programa;
}

QString ArquivoIniKepo() { return ArquivoNaPasta(CaminhoIni(), QStringLiteral("Kepo.ini")); }

QString LeIniKepo(const QString& chave, const QString& padrao) {
  return IniFile(ArquivoIniKepo()).readString(kSecao, chave, padrao);
}

// Keeps everything up to and including the first "KEPO_8", matched in any case:
// "C:\X\kepo_8\DADOS\" becomes "C:\X\KEPO_8". A path without it is returned whole.
QString CorteKepo8(const QString& p) {
  const int i = int(p.indexOf(QStringLiteral("KEPO_8"), 0, Qt::CaseInsensitive));
  if (i < 0) return p;
  return p.left(i) + QStringLiteral("KEPO_8");
}

// The key is matched in any case: D is the year's folder, B the year's database location, TD and
// TB the TABDEF folder and database location. Any other key gives an empty string.
QString CaminhoSistema(const QString& chaveInformada) {
  const QString chave = chaveInformada.toUpper();
  const IniFile ini(ArquivoIniKepo());
  const QString ano = ini.readString(kSecao, QStringLiteral("Ano"));
  const QString servidor = ini.readString(kSecao, QStringLiteral("Servidor"));
  QString servidorTabdef = ini.readString(kSecao, QStringLiteral("ServidorTABDEF"));
  const QString so = ini.readString(kSecao, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
  const QString base = ini.readString(kSecao, QStringLiteral("Caminho_Base_Dados"));
  const QString diretorio = ini.readString(kSecao, QStringLiteral("Diretorio_Servidor"));
  QString baseTabdef = ini.readString(kSecao, QStringLiteral("Caminho_Base_Dados_TABDEF"));
  QString diretorioTabdef = ini.readString(kSecao, QStringLiteral("Diretorio_Servidor_TABDEF"));
  // A blank TABDEF folder, base or server falls back to the main one; for the base, the part after
  // KEPO_8 is dropped.
  if (diretorioTabdef.trimmed().isEmpty()) diretorioTabdef = diretorio;
  if (baseTabdef.isEmpty()) baseTabdef = CorteKepo8(base);
  if (servidorTabdef.isEmpty()) servidorTabdef = servidor;

  const QString bs = QStringLiteral("\\");
  const QString arq = QStringLiteral("ARQ") + ano;
  if (!servidor.isEmpty()) {
    const QString s = so == u"LINUX" ? QStringLiteral("/") : bs;
    // With Ano=2017 and Diretorio_Servidor "\\srv\dados\", D gives "\\srv\dados\ARQ2017\".
    if (chave == u"D") return diretorio + arq + bs;
    // With Servidor "srv", SO_Servidor LINUX and base "/dados/", B gives "srv:/dados/ARQ2017/";
    // the separator follows the server's system.
    if (chave == u"B") return servidor + u':' + base + arq + s;
    if (chave == u"TD") {
      QString t = CorteKepo8(diretorioTabdef);
      if (!t.endsWith(bs)) t += bs;
      const QString pasta = t + QStringLiteral("TABDEF") + bs;
      const QString local = CaminhoLocal(pasta);
      // TD is the only key that touches the disk. Its local folder is created on demand, and a
      // failure throws with the unmapped path.
      if (!QDir(local).exists() && !QDir().mkpath(local))
        throw std::runtime_error(
            (QStringLiteral("Não é possível criar o diretório: ") + pasta).toStdString());
      return pasta;
    }
    if (chave == u"TB") {
      QString u = servidorTabdef + u':' + baseTabdef;
      if (!u.endsWith(s)) u += s;
      return u + QStringLiteral("TABDEF") + s;
    }
    return {};
  }
  // Without a server, D and B are the same folder, and TD and TB both sit under KEPO_8 of the
  // base.
  if (chave == u"D" || chave == u"B") return base + arq + bs;
  if (chave == u"TD" || chave == u"TB") {
    QString t = CorteKepo8(base);
    if (!t.endsWith(bs)) t += bs;
    return t + QStringLiteral("TABDEF") + bs;
  }
  return {};
}

// "srv:/x" and "srv/3050:/x" match; "C:\x" does not.
bool LocalNoServidor(const QString& local) {
  // "server:path" or "server/port:path": a host name of two or more characters before the colon
  // (a drive letter is one), with the server's port after a slash when it is not the default.
  static const QRegularExpression servidor(QStringLiteral("^[^/\\\\:]{2,}(/[0-9A-Za-z_]+)?:"));
  return servidor.match(local).hasMatch();
}

QString CaminhoLocal(const QString& local) {
  // Server locations are passed through untouched, so their backslashes and relative parts keep
  // the server's meaning.
  if (local.isEmpty() || LocalNoServidor(local)) return local;
  QString p = local;
#ifndef Q_OS_WIN
  p.replace(u'\\', u'/');
#endif
  // An installation that names its folders relative to itself (as a demo does).
  if (QDir::isRelativePath(p)) p = PastaPrograma() + p;
  return p;
}

QString PastaSistema(const QString& chave) { return CaminhoLocal(CaminhoSistema(chave)); }

QString PastaAno() { return PastaSistema(QStringLiteral("D")); }

QString ArquivoTcepbParam() { return ArquivoNaPasta(PastaAno(), QStringLiteral("TCEPBPARAM.INI")); }

QString UsuarioBanco() { return LeIniKepo(QStringLiteral("Usuario_BD"), QStringLiteral("WJSSKFG2")); }

QString SenhaBanco() { return LeIniKepo(QStringLiteral("Senha_BD"), QStringLiteral("vupe")); }

fb::ConnectionParams ParametrosConexao() {
  const QString ano = LeIniKepo(QStringLiteral("Ano"));
  return parametrosBase(CaminhoSistema(QStringLiteral("B")) + nomeBanco(ano),
                        QStringLiteral("gds32.DLL"));
}

fb::ConnectionParams ParametrosConexaoPCASP() {
  auto p = parametrosBase(CaminhoSistema(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB"),
                          QStringLiteral("FBCLIENT.DLL"));
  p.charset = QStringLiteral("WIN1252");
  return p;
}

TesteBanco TestaBanco(const QString& arquivo, const QString& chave) {
  QString c = chave;
  // The first D in the key, in any case, becomes B, so "D" tests the year database and "TD" tests
  // "TB".
  const int d = int(c.indexOf(u'D', 0, Qt::CaseInsensitive));
  if (d >= 0) c[d] = u'B';
  const fb::ConnectionParams p = parametrosBase(CaminhoSistema(c) + arquivo, QStringLiteral("fbclient.dll"));
  TesteBanco t;
  t.local = p.database;
  fb::Connection teste(p);
  try {
    teste.open();
    teste.close();
    // On success the result is returned as built, with only the location filled in and no reason.
    return t;
  } catch (const fb::Error& e) {
    t.motivo = e.message();
    t.erro = std::current_exception();
    // A local file that is not there, or a server that says so.
    const bool ausente = !LocalNoServidor(t.local) ? !QFileInfo::exists(t.local)
                               : e.message().contains(QStringLiteral("No such file or directory"));
    t.situacao = ausente ? TesteBanco::Situacao::NaoEncontrado : TesteBanco::Situacao::Falhou;
    return t;
  }
}

bool ExisteBanco(const QString& arquivo, const QString& chave) {
  return TestaBanco(arquivo, chave).situacao == TesteBanco::Situacao::Aberto;
}
