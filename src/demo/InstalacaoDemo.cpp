#include "demo/InstalacaoDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>

#include "demo/DadosDemo.h"
#include "demo/GravadorDemo.h"
#include "demo/MunicipioDemo.h"
#include "platform/DataPacket.h"
#include "platform/Firebird.h"
#include "platform/IniFile.h"
#include "platform/IsqlScript.h"
#include "base/Configuracao.h"

namespace {

const char* kMarca = "DEMO_TCEPB.TXT";

// The second installation --erros builds inside the first: the budget unit without court code
// stops every export run of its database, so it cannot share the database of the other faults.
const char kPastaUnidadeSemCodigo[] = "UNIDADE_SEM_CODIGO/";

// The court code tables the demo writes in the reference-table folder.
const char* const kTabelasTce[] = {"ZARID_FONTE_RECURSO_2017.XML", "ZARID_RECEITAEXT_2014.XML",
                                   "ZARID_DESPESAEXT_2014.XML",    "ZARID_OBJMILENIO_2014.XML",
                                   "ZARID_ELEMDESP_2013.XML",      "ZARID_SUBELEMDESP_2013.XML",
                                   "ZARID_RECEITAORC_2016.XML"};

QString comBarra(const QString& pasta) { return pasta.endsWith(u'/') ? pasta : pasta + u'/'; }

QString leTexto(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw ErroDemo(QStringLiteral("Não foi possível ler %1.").arg(QDir::toNativeSeparators(caminho)));
  return QString::fromUtf8(f.readAll());
}

// Files of an earlier demo installation, as its mark lists them (paths inside the folder only).
QStringList arquivosDaDemo(const QString& pasta) {
  QStringList out;
  const QString marca = leTexto(pasta + QLatin1String(kMarca));
  for (QString linha : marca.split(u'\n')) {
    linha = linha.trimmed();
    if (!linha.startsWith(QStringLiteral("- "))) continue;
    const QString rel = linha.mid(2).trimmed();
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel.contains(QStringLiteral("..")) || rel.contains(u'\\'))
      continue;
    out << rel;
  }
  return out;
}

// Removes the files an earlier demo installation wrote in `pasta`, as its mark lists them, and the
// mark; what else is there (the user's exported files) stays.
void removeDemoAnterior(const QString& pasta) {
  for (const QString& rel : arquivosDaDemo(pasta)) {
    const QString arquivo = pasta + rel;
    if (QFileInfo(arquivo).isFile() && !QFile::remove(arquivo))
      throw ErroDemo(QStringLiteral("Não foi possível remover %1 da instalação anterior.")
                         .arg(QDir::toNativeSeparators(arquivo)));
  }
  QFile::remove(pasta + QLatin1String(kMarca));
}

// Makes `pasta` ready: new, empty, or an earlier demo installation whose files are removed.
void preparaPasta(const QString& pasta) {
  const QFileInfo info(pasta);
  if (info.exists() && !info.isDir())
    throw ErroDemo(QStringLiteral("%1 não é uma pasta.").arg(QDir::toNativeSeparators(pasta)));
  const QDir dir(pasta);
  if (info.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    if (!QFileInfo::exists(pasta + QLatin1String(kMarca)))
      throw ErroDemo(QStringLiteral("A pasta %1 não está vazia e não é uma instalação de demonstração; "
                                    "nada foi alterado. Escolha uma pasta nova ou vazia.")
                         .arg(QDir::toNativeSeparators(pasta)));
    removeDemoAnterior(pasta);
  }
  if (!QDir().mkpath(pasta))
    throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
}

// A database location as messages show it.
QString nomeDoBanco(const QString& banco) {
  return LocalNoServidor(banco) ? banco : QDir::toNativeSeparators(banco);
}

// Switches the database's forced writes off while the demo fills it (each page written by the
// engine would otherwise wait for the disk) and on again when it is done, with the engine's gfix
// tool. Without the tool the database simply keeps forced writes on. `banco` is the location the
// module connects to; the credentials reach the tool through its environment.
struct Credenciais {
  QString usuario, senha;
};

QProcessEnvironment ambienteCom(const Credenciais& c) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), c.usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), c.senha);
  return env;
}

void escritaForcada(const QString& banco, const Credenciais& credenciais, bool ligada) {
  QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
  if (gfix.isEmpty()) {
    const QString isql = fb::isqlProgram();
    if (!isql.isEmpty()) gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"), {QFileInfo(isql).absolutePath()});
  }
  if (gfix.isEmpty()) return;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setProcessEnvironment(ambienteCom(credenciais));
  p.start(gfix, {QStringLiteral("-write"), ligada ? QStringLiteral("sync") : QStringLiteral("async"), banco});
  if (!p.waitForFinished(120000) || p.exitCode() != 0)
    throw ErroDemo(QStringLiteral("Não foi possível ajustar a gravação do banco %1:\n%2")
                       .arg(nomeDoBanco(banco), QString::fromUtf8(p.readAll()).trimmed()));
}

// Creates the database `banco` (a file of this folder, `arquivo`, or the same file through a
// server) and runs the schema script on it. The credentials go to isql through its environment:
// none is written to the scripts.
void criaBanco(const QString& banco, const QString& arquivo, const QString& script, const Credenciais& credenciais) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  try {
    fb::runIsqlScript(QStringLiteral("CREATE DATABASE %1 PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n")
                          .arg(fb::sqlLiteral(banco)),
                      credenciais.usuario, credenciais.senha);
    escritaForcada(banco, credenciais, false);
    fb::runIsqlScript(QStringLiteral("CONNECT %1;\n").arg(fb::sqlLiteral(banco)) + script, credenciais.usuario,
                      credenciais.senha);
  } catch (const fb::Error& e) {
    throw ErroDemo(QStringLiteral("Não foi possível criar o banco %1:\n%2").arg(nomeDoBanco(banco), e.message()));
  }
}

// One table file of the court: fields and rows.
void escreveTabela(const QString& arquivo, const QVector<FieldDef>& campos, const QVector<QVector<QVariant>>& linhas) {
  DataPacket p;
  p.fields = campos;
  p.rows = linhas;
  try {
    p.save(arquivo);
  } catch (const DataPacketError& e) {
    throw ErroDemo(e.message());
  }
}

QString digitos(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

// The court code tables in the reference-table folder: the four every installation has, and the
// element, sub-element and budget revenue tables made from the federal classification and the
// PCASP catalogue. The element table lacks `elementoAusente` (a planted fault) when it is given.
QStringList tabelasTce(const QString& pasta, const QString& pastaDados, const DadosDemo& dados,
                       const CatalogoPcasp& catalogo, const QString& elementoAusente) {
  QMap<QString, QVector<QVector<QVariant>>> fixas;
  QMap<QString, QString> gruposReceita;
  QSet<std::pair<QString, QString>> subAusentes;
  QSet<QString> subFechados;
  for (QString linha : leTexto(QDir(pastaDados).filePath(QStringLiteral("tabelas_tce.txt"))).split(u'\n')) {
    linha = linha.trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    const QStringList r = linha.split(u'|');
    if (r.size() < 2 || (r.size() < 3 && r[0] != u"SUBFECHADO")) continue;
    if (r[0] == u"RECEITAGRUPO")
      gruposReceita.insert(r[1], r[2]);
    else if (r[0] == u"SUBAUSENTE")
      subAusentes.insert({r[1], r[2]});
    else if (r[0] == u"SUBFECHADO")
      subFechados.insert(r[1]);
    else
      fixas[r[0]].append({r[1], r[2]});
  }
  const QVector<FieldDef> codigoDescricao = {FieldDef::text(QStringLiteral("CODIGO"), 256, true),
                                             FieldDef::text(QStringLiteral("DESCRICAO"), 256, true)};
  QStringList escritas;
  const auto escreve = [&](int tabela, const QVector<FieldDef>& campos, const QVector<QVector<QVariant>>& linhas) {
    const QString nome = QLatin1String(kTabelasTce[tabela]);
    escreveTabela(pasta + nome, campos, linhas);
    escritas << nome;
  };
  escreve(0, codigoDescricao, fixas.value(QStringLiteral("FONTE")));
  escreve(1, codigoDescricao, fixas.value(QStringLiteral("RECEITAEXT")));
  escreve(2, codigoDescricao, fixas.value(QStringLiteral("DESPESAEXT")));
  escreve(3, codigoDescricao, fixas.value(QStringLiteral("OBJMILENIO")));

  QVector<QVector<QVariant>> elementos;
  for (auto it = dados.elementos.cbegin(); it != dados.elementos.cend(); ++it)
    if (it.key() != elementoAusente) elementos.append({it.key(), it.value().toUpper()});
  escreve(4,
          {FieldDef::text(QStringLiteral("ELEMENTO"), 2), FieldDef::text(QStringLiteral("DESCRICAO"), 256)}, elementos);

  QMap<std::pair<QString, QString>, QString> subs;
  for (const EmpenhoModelo& m : dados.empenhos) {
    const QStringList p = m.catec.split(u'.');
    if (p.size() < 5) continue;
    const auto c = catalogo.categorias.value(digitos(m.catec) + QStringLiteral("00"));
    if (!subAusentes.contains({p[3], p[4]})) subs.insert({p[3], p[4]}, c.nome.toUpper());
    if (!subFechados.contains(p[3])) subs.insert({p[3], QStringLiteral("99")}, QStringLiteral("OUTROS"));
  }
  QVector<QVector<QVariant>> subelementos;
  for (auto it = subs.cbegin(); it != subs.cend(); ++it)
    subelementos.append({it.key().first, QStringLiteral("0") + it.key().second, it.value()});
  escreve(5,
          {FieldDef::text(QStringLiteral("ELEMENTO"), 2), FieldDef::text(QStringLiteral("SUB"), 3),
           FieldDef::text(QStringLiteral("DESCRICAO"), 256)},
          subelementos);

  QMap<QString, QVector<QVariant>> receitas;
  QStringList codigos = catalogo.receitas.keys();
  codigos.sort();
  for (const QString& c : codigos) {
    const QString grupo = c.left(4) + QStringLiteral("0000");
    receitas.insert(grupo, {grupo, gruposReceita.value(c.left(4), catalogo.receitas.value(c).nome).toUpper(),
                            c.left(2) + QStringLiteral("000000"), QStringLiteral("N")});
    receitas.insert(c, {c, catalogo.receitas.value(c).nome.toUpper(), grupo, QStringLiteral("S")});
  }
  receitas.insert(QStringLiteral("9500000000"),
                  {QStringLiteral("9500000000"), QStringLiteral("DEDUÇÕES DA RECEITA PARA A FORMAÇÃO DO FUNDEB"),
                   QString(), QStringLiteral("N")});
  for (const ReceitaModelo& r : dados.receitas) {
    if (!r.deduzFundeb) continue;
    const QString c = QStringLiteral("95") + digitos(r.codre);
    receitas.insert(c, {c, (QStringLiteral("DEDUÇÃO PARA O FUNDEB - ") + catalogo.receitas.value(digitos(r.codre)).nome).toUpper(),
                        QStringLiteral("9500000000"), QStringLiteral("S")});
  }
  escreve(6,
          {FieldDef::text(QStringLiteral("CODIGO"), 20), FieldDef::text(QStringLiteral("DESCRICAO"), 256),
           FieldDef::text(QStringLiteral("SUPERIOR"), 20), FieldDef::text(QStringLiteral("ESCRITURADA"), 1)},
          QVector<QVector<QVariant>>(receitas.cbegin(), receitas.cend()));
  return escritas;
}

// The mark: what the folder is and which files the demo writes in it (the next build removes
// them). Written before the databases, so that a build that fails can be run again.
void escreveMarca(const ResultadoDemo& r, const OpcoesMunicipio& om, const QString& cidade) {
  const QDir base(r.pasta);
  QStringList arquivos{QStringLiteral("Kepo.ini")};
  for (const QString& f : {r.banco, r.bancoPcasp, r.arquivoParametros}) arquivos << base.relativeFilePath(f);
  for (const char* t : kTabelasTce) arquivos << base.relativeFilePath(r.pastaTabelas + QLatin1String(t));
  QFile marca(r.pasta + QLatin1String(kMarca));
  if (!marca.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErroDemo(QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(marca.fileName())));
  QString texto = QStringLiteral(
                      "Instalação de demonstração do módulo TCE-PB (tcepb-demo): município fictício de %1, "
                      "exercício %2, escala %3%4.\n")
                      .arg(cidade)
                      .arg(om.ano)
                      .arg(om.escala)
                      .arg(om.erros              ? QStringLiteral(", com erros plantados")
                           : om.unidadeSemCodigo ? QStringLiteral(", com uma unidade orçamentária sem código do TCE")
                                                 : QString());
  if (om.camara)
    texto += QStringLiteral("Instalação da câmara municipal: a entidade padrão da suíte é o legislativo.\n");
  if (om.erros)
    texto += QStringLiteral("A unidade orçamentária sem código do TCE, que para toda exportação, está na instalação "
                            "de %1 (com a sua própria marca).\n")
                 .arg(QLatin1String(kPastaUnidadeSemCodigo));
  texto += QStringLiteral("Arquivos gravados pela demonstração:\n");
  for (const QString& a : arquivos) texto += QStringLiteral("- ") + a + u'\n';
  marca.write(texto.toUtf8());
}

// Recomputes the selectivity of every index of the filled database (the engine keeps the figures
// of the empty tables it was created with), so that its queries choose their indexes well.
void atualizaEstatisticas(fb::Connection& con) {
  QStringList indices;
  {
    fb::Query q(con, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    q.open();
    while (q.next()) indices << q.value(0).toString();
  }
  for (const QString& i : indices) con.execute(QStringLiteral("SET STATISTICS INDEX %1").arg(i));
}

// Restores the module's program folder when the build is over.
struct PastaProgramaTemporaria {
  explicit PastaProgramaTemporaria(const QString& pasta) { DefinePastaPrograma(pasta); }
  ~PastaProgramaTemporaria() { DefinePastaPrograma({}); }
};

// Builds an installation in `r.pasta` (ready, see preparaPasta): the suite's INI file, both
// databases with the municipality and the faults `om` asks for, the court code tables and the
// module's own settings, laid out where the module's configuration rules look for them.
void instala(ResultadoDemo& r, const OpcoesMunicipio& om, const DadosDemo& dados, const QString& pastaScripts,
            const QString& servidor) {
  // The suite's INI file in the program folder. Local mode: the databases under this folder, named
  // relative to it (a copy of the folder is an installation of its own, not one that still
  // points at the original's databases). Server mode: the server's paths of this folder, which
  // is also the folder the module reads the server's files from (the server runs on this machine).
  r.arquivoIni = r.pasta + QStringLiteral("Kepo.ini");
  try {
    IniFile ini(r.arquivoIni);
    const QString kepo = QStringLiteral("KEPO");
    ini.writeString(kepo, QStringLiteral("Ano"), QString::number(om.ano));
    ini.writeString(kepo, QStringLiteral("Caminho_Base_Dados"),
                    servidor.isEmpty() ? QStringLiteral(".\\") : r.pasta);
    ini.writeString(kepo, QStringLiteral("DLL"), QString());
    ini.writeString(kepo, QStringLiteral("Servidor"), servidor);
    if (!servidor.isEmpty()) {
      ini.writeString(kepo, QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
      ini.writeString(kepo, QStringLiteral("Diretorio_Servidor"), r.pasta);
    }
    ini.writeString(kepo, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
  } catch (const IniError& e) {
    throw ErroDemo(e.message());
  }

  // Where the module will look, by its own rules.
  const PastaProgramaTemporaria programa(r.pasta);
  const QString ano = QString::number(om.ano);
  const QString nomeBanco = QStringLiteral("KEPO") + ano + QStringLiteral(".FDB");
  const QString nomePcasp = QStringLiteral("TCE_PCASP.FDB");
  const auto limpo = [](const QString& pasta) { return QDir::cleanPath(pasta) + u'/'; };
  r.pastaTabelas = limpo(PastaSistema(QStringLiteral("TD")));
  r.banco = limpo(PastaSistema(QStringLiteral("D"))) + nomeBanco;
  r.bancoPcasp = r.pastaTabelas + nomePcasp;
  r.conexaoBanco = servidor.isEmpty() ? r.banco : CaminhoSistema(QStringLiteral("B")) + nomeBanco;
  r.conexaoPcasp = servidor.isEmpty() ? r.bancoPcasp : CaminhoSistema(QStringLiteral("TB")) + nomePcasp;
  r.arquivoParametros = limpo(PastaSistema(QStringLiteral("D"))) + QStringLiteral("TCEPBPARAM.INI");
  r.pastaSaida = r.pasta + QStringLiteral("SAGRES/");
  for (const QString& f : {r.banco, r.bancoPcasp})
    if (!QFileInfo(f).absoluteFilePath().startsWith(r.pasta))
      throw ErroDemo(QStringLiteral("As regras de configuração levam a %1, fora da pasta da instalação.")
                         .arg(QDir::toNativeSeparators(f)));
  QDir().mkpath(r.pastaTabelas);
  QDir().mkpath(r.pastaSaida);
  escreveMarca(r, om, dados.cidade());

  const Credenciais credenciais{UsuarioBanco(), SenhaBanco()};
  criaBanco(r.conexaoPcasp, r.bancoPcasp, leTexto(pastaScripts + QStringLiteral("/pcasp.sql")), credenciais);
  criaBanco(r.conexaoBanco, r.banco, leTexto(pastaScripts + QStringLiteral("/kepo.sql")), credenciais);

  try {
    fb::ConnectionParams pp = ParametrosConexaoPCASP();
    fb::Connection pcasp(pp);
    pcasp.open();
    const CatalogoPcasp catalogo = CatalogoPcasp::carrega(pcasp, om.ano);
    pcasp.close();

    fb::ConnectionParams pk = ParametrosConexao();
    pk.charset = QStringLiteral("WIN1252");
    fb::Connection kepo(pk);
    kepo.open();
    MunicipioDemo municipio(dados, catalogo, om);
    {
      GravadorDemo gravador(kepo);
      municipio.gera(gravador);
      r.linhas = gravador.contagem();
    }
    atualizaEstatisticas(kepo);
    kepo.close();
    r.entidade = municipio.entidadePrefeitura();
    r.unidadeGestora = municipio.unidadeGestoraPrefeitura();
    r.tabelasTce = tabelasTce(r.pastaTabelas, pastaScripts + QStringLiteral("/demo"), dados, catalogo,
                              municipio.elementoForaDaTabelaTce());
    // Each fault is shown by a run of this installation, its files going to its output folder.
    r.erros = municipio.errosPlantados();
    for (ErroPlantado& e : r.erros) {
      e.programa = r.pasta;
      e.pastaSaida = r.pastaSaida;
    }
  } catch (const fb::Error& e) {
    throw ErroDemo(QStringLiteral("Erro ao gravar a instalação de demonstração:\n%1").arg(e.message()));
  } catch (const ErroDadosDemo& e) {
    throw ErroDemo(QString::fromUtf8(e.what()));
  }
  r.cidade = dados.cidade();
  escritaForcada(r.conexaoBanco, credenciais, true);
  escritaForcada(r.conexaoPcasp, credenciais, true);

  // The module's own settings: the output folder (relative to the installation, as the databases)
  // and the executive's managing unit.
  try {
    IniFile param(r.arquivoParametros);
    param.writeString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), QStringLiteral(".\\SAGRES\\"));
    param.writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QString::number(r.unidadeGestora));
  } catch (const IniError& e) {
    throw ErroDemo(e.message());
  }
}

}  // namespace

QString ArquivoMarcaDemo() { return QLatin1String(kMarca); }

QString PastaScriptsDemo() {
  QDir dir(QCoreApplication::applicationDirPath());
  for (int i = 0; i < 6; ++i) {
    if (QFileInfo::exists(dir.filePath(QStringLiteral("db/kepo.sql")))) return dir.filePath(QStringLiteral("db"));
    if (QFileInfo::exists(dir.filePath(QStringLiteral("CMakeCache.txt")))) {
      // A build folder: the sources it was configured from.
      QFile cache(dir.filePath(QStringLiteral("CMakeCache.txt")));
      if (cache.open(QIODevice::ReadOnly)) {
        QTextStream in(&cache);
        while (!in.atEnd()) {
          const QString linha = in.readLine();
          if (linha.startsWith(QStringLiteral("tcepb_SOURCE_DIR:"))) {
            const QString fonte = linha.section(u'=', 1);
            if (QFileInfo::exists(fonte + QStringLiteral("/db/kepo.sql"))) return fonte + QStringLiteral("/db");
          }
        }
      }
    }
    if (!dir.cdUp()) break;
  }
  return {};
}

ResultadoDemo ConstroiDemo(const OpcoesDemo& o) {
  if (o.escala < 1 || o.escala > 200) throw ErroDemo(QStringLiteral("A escala deve estar entre 1 e 200."));
  if (o.ano < 2014 || o.ano > 2020)
    throw ErroDemo(QStringLiteral("O exercício deve estar entre 2014 e 2020 (os anos da base PCASP de referência)."));
  if (o.pasta.trimmed().isEmpty()) throw ErroDemo(QStringLiteral("Informe a pasta da instalação."));
  // A host name or address, and a port number or service name after a slash.
  static const QRegularExpression servidor(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.\\-]*(/[A-Za-z0-9_]+)?$"));
  if (!o.servidor.isEmpty() && !servidor.match(o.servidor).hasMatch())
    throw ErroDemo(QStringLiteral("Servidor inválido: \"%1\" (informe HOST ou HOST/PORTA).").arg(o.servidor));
  if (o.pastaScripts.isEmpty() || !QFileInfo::exists(o.pastaScripts + QStringLiteral("/kepo.sql")))
    throw ErroDemo(QStringLiteral("Os scripts dos bancos (pasta db) não foram encontrados."));

  ResultadoDemo r;
  r.pasta = comBarra(QDir(o.pasta).absolutePath());
  preparaPasta(r.pasta);
  // The installation of the unit without court code is a folder of this one: its files are
  // replaced with --erros and removed without (what else is in it stays).
  const QString variante = r.pasta + QLatin1String(kPastaUnidadeSemCodigo);
  if (QFileInfo::exists(variante + QLatin1String(kMarca))) removeDemoAnterior(variante);

  DadosDemo dados;
  try {
    dados = DadosDemo::carrega(o.pastaScripts + QStringLiteral("/demo"));
  } catch (const ErroDadosDemo& e) {
    throw ErroDemo(QString::fromUtf8(e.what()));
  }
  OpcoesMunicipio om;
  om.ano = o.ano;
  om.escala = o.escala;
  om.erros = o.erros;
  om.camara = o.camara;
  instala(r, om, dados, o.pastaScripts, o.servidor);

  if (o.erros) {
    // A small installation (scale 1) whose only fault is the unit without court code.
    ResultadoDemo v;
    v.pasta = variante;
    if (!QDir().mkpath(v.pasta))
      throw ErroDemo(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(v.pasta)));
    OpcoesMunicipio ov;
    ov.ano = o.ano;
    ov.unidadeSemCodigo = true;
    instala(v, ov, dados, o.pastaScripts, o.servidor);
    r.pastaUnidadeSemCodigo = v.pasta;
    r.erros = v.erros + r.erros;
  }
  return r;
}

QString DescreveDemo(const ResultadoDemo& r, const QString& pastaProgramas) {
  const QString exportador = QDir::toNativeSeparators(QDir(pastaProgramas).filePath(QStringLiteral("tcepb-export")));
  const QString modulo = QDir::toNativeSeparators(QDir(pastaProgramas).filePath(QStringLiteral("tcepb")));
  const auto nat = [](const QString& p) { return QDir::toNativeSeparators(QDir::cleanPath(p)); };
  QString t;
  QTextStream s(&t);
  const auto linha = [&](const QString& rotulo, const QString& caminho) {
    s << "  " << (rotulo + u':').leftJustified(44) << nat(caminho) << "\n";
  };
  s << "Instalação de demonstração criada em " << nat(r.pasta) << "\n";
  linha(QStringLiteral("Configuração da suíte (pasta do programa)"), r.arquivoIni);
  linha(QStringLiteral("Banco do exercício"), r.conexaoBanco);
  linha(QStringLiteral("Banco PCASP de referência"), r.conexaoPcasp);
  linha(QStringLiteral("Tabelas do TCE (%1 arquivos)").arg(r.tabelasTce.size()), r.pastaTabelas);
  linha(QStringLiteral("Parâmetros do módulo"), r.arquivoParametros);
  linha(QStringLiteral("Pasta dos arquivos do SAGRES"), r.pastaSaida);
  s << "Município de " << r.cidade << ": " << r.linhas.value(QStringLiteral("TABEMPRESA")) << " entidades, "
    << r.linhas.value(QStringLiteral("TABUNIDADE")) << " unidades orçamentárias, "
    << r.linhas.value(QStringLiteral("TABPROJATIV")) << " ações, " << r.linhas.value(QStringLiteral("DESDIS"))
    << " fichas de despesa, " << r.linhas.value(QStringLiteral("DESPES")) << " empenhos e anulações, "
    << r.linhas.value(QStringLiteral("RECEIT")) << " lançamentos de receita, "
    << r.linhas.value(QStringLiteral("CONDIA_TCE")) << " linhas no diário.\n";
  s << "Para abrir o módulo nesta instalação:\n"
    << "  " << modulo << " --programa " << nat(r.pasta) << "\n"
    << "Para exportar março (entidade " << r.entidade << ", unidade gestora " << r.unidadeGestora << "):\n"
    << "  " << exportador << " --programa " << nat(r.pasta) << " --mes 03 --entidade " << r.entidade
    << " --unidade " << r.unidadeGestora << " --saida " << nat(r.pastaSaida) << "\n";
  if (!r.erros.isEmpty()) {
    if (!r.pastaUnidadeSemCodigo.isEmpty())
      s << "A unidade orçamentária sem código do TCE para toda exportação do banco em que está; por isso ela "
           "fica numa segunda instalação, em "
        << nat(r.pastaUnidadeSemCodigo) << ", e os outros erros aparecem nesta.\n";
    s << "Erros plantados (" << r.erros.size() << "), cada um com o comando que o mostra e o que ele aponta:\n";
    for (int i = 0; i < r.erros.size(); ++i) {
      const ErroPlantado& e = r.erros[i];
      s << QString::number(i + 1).rightJustified(4) << ". " << e.descricao << "\n"
        << "      " << LinhaDeComando(exportador, ArgumentosExportacao(e)) << "\n"
        << "      Deve apontar (código de saída " << e.codigoSaida << "): " << e.esperado << "\n";
    }
  }
  return t;
}
