/*
 * Runs the data module over the whole program run. The constructor checks the suite's INI file and
 * its year, tests the year's database, opens it, and then reads the installation record to create
 * the PCASP model. The PCASP connection opens later, on demand, through AbreConexaoPCASP. A
 * database that fails its test ends the run through Finaliza, which shows the message and then
 * throws FimDaAplicacao. Saves of the officer and grouping datasets go through Grava, which
 * applies and commits on Conexao and passes failures to the shared error translation, with
 * Reconecta as the reconnect step.
 */
#include "base/Tdm.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "Versao.h"
#include "platform/Arredondamento.h"
#include "base/pcasp/PCASP.h"
#include "base/PCASPDataKEPO.h"
#include "base/Configuracao.h"
#include "base/Regional.h"
#include "base/TraducaoErros.h"
#include "base/TratamentoExcecao.h"

namespace {

// Caption of every message box that Finaliza shows.
const QString kTituloErroBanco = QStringLiteral("Erro na Base de Dados");

}  // namespace

// The order is required: ConfiguraConexao sets the parameters that open needs, and CriaPCASP
// queries CADCLI through the open connection. A failed check throws out of ConfiguraConexao before
// anything is opened.
Tdm::Tdm(IMensagens& mensagens) : m_mensagens(mensagens) {
  ConfiguraConexao();
  Conexao.open();
  CriaPCASP();
}

Tdm::~Tdm() {
  try {
    ConexaoPCASP.close();
    Conexao.close();
  } catch (const fb::Error&) {
    // Ending the run: the engine rolls back whatever was left open.
  }
}

namespace {

// The message that ends the application when a database does not open: the system's text when
// the database is not there; otherwise the same words with the location and the database's own
// reason, so that a damaged, unreadable or busy database, or a server that refused, is told
// apart from a missing one.
QString nomeDoLocal(const QString& local) {
  // A location that LocalNoServidor accepts as a server path is shown as given; a local path gets
  // the platform's native separators.
  return LocalNoServidor(local) ? local : QDir::toNativeSeparators(local);
}

// Where the location of the databases comes from: the suite's INI file and its section.
QString OrigemDoLocal() {
  return QStringLiteral("Configuração: ") + QDir::toNativeSeparators(ArquivoIniKepo()) +
         QStringLiteral(" (seção KEPO)");
}

// `arquivo` is empty for the year's database, so no file name is shown for it, and it holds the
// file name for the PCASP database.
QString MensagemDoBanco(const TesteBanco& t, const QString& arquivo) {
  // A given name gets a leading space so it reads straight after the preceding words, as in "
  // TCE_PCASP.FDB".
  const QString nome = arquivo.isEmpty() ? QString() : u' ' + arquivo;
  // A database that is not found gets the INI origin of its location instead of a reason.
  if (t.situacao == TesteBanco::Situacao::NaoEncontrado)
    return QStringLiteral("Base de Dados do sistema não encontrada") +
           (arquivo.isEmpty() ? QStringLiteral(" ") : nome) +
           QStringLiteral("!!! O Sistema será finalizado.\r\rBanco: ") + nomeDoLocal(t.local) +
           QStringLiteral("\r") + OrigemDoLocal();
  // A refusal the error table explains (a login the server does not know, a server not found)
  // is told in the table's words, with the database's own words.
  QString motivo = t.motivo.trimmed();
  // Only a test that kept the caught exception is translated, and the translation replaces the
  // bare reason only for codes found in the own-message table.
  if (t.erro) {
    const ExcecaoClassificada erro = ClassificaExcecao(t.erro);
    const TraducaoExcecao traducao = TraduzExcecao(erro);
    if (CodigoComMensagemPropria(erro.codigo) && traducao.mensagem) {
      const QString texto = traducao.mensagem->texto.trimmed();
      // An empty reason is contained in any text, so then only the translation shows. A reason the
      // translation already quotes is not repeated; any other reason follows after a blank line.
      motivo = texto.contains(motivo) ? texto : texto + QStringLiteral("\r\r") + motivo;
    }
  }
  return QStringLiteral("Não foi possível abrir a Base de Dados do sistema") + nome +
         QStringLiteral(" !!! O Sistema será finalizado.\r\rBanco: ") + nomeDoLocal(t.local) +
         QStringLiteral("\r\r") + motivo;
}

}  // namespace

// The message is shown before the throw, so the user sees it even though FimDaAplicacao then
// unwinds the constructor.
void Tdm::Finaliza(const QString& texto) {
  m_mensagens.Mostra(texto, kTituloErroBanco, IconeMensagem::Erro);
  throw FimDaAplicacao(texto);
}

void Tdm::ConfiguraConexao() {
  // The INI file must exist before any key is read from it. If it is missing, the run ends with
  // its folder and the --programa option named.
  const QString kepo = ArquivoIniKepo();
  if (!QFileInfo::exists(kepo))
    Finaliza(QStringLiteral("Arquivo de configuração Kepo.ini não encontrado !!! O Sistema será "
                            "finalizado.\r\rPasta do programa: ") +
             QDir::toNativeSeparators(QFileInfo(kepo).absolutePath()) +
             QStringLiteral("\r\rInforme a pasta da instalação com --programa PASTA."));
  // The year names the database (KEPO<ano>.FDB in the folder ARQ<ano>): an INI file that does
  // not hold one is named with the key it lacks.
  const QString ano = LeIniKepo(QStringLiteral("Ano"));
  // Ano must be exactly four characters and all digits. "24", an empty value or a value with a
  // letter ends the run, and the raw value is shown between quotes.
  if (ano.size() != 4 || !std::all_of(ano.begin(), ano.end(), [](QChar c) { return c.isDigit(); }))
    Finaliza(QStringLiteral("Arquivo de configuração Kepo.ini sem o Ano do exercício !!! O Sistema "
                            "será finalizado.\r\rArquivo: ") +
             QDir::toNativeSeparators(kepo) + QStringLiteral("\rSeção KEPO, chave Ano: \"") + ano +
             QStringLiteral("\""));
  // The file name follows from Ano: Ano 1234 gives KEPO1234.FDB.
  const TesteBanco t = TestaBanco(QStringLiteral("KEPO") + ano + QStringLiteral(".FDB"), QStringLiteral("D"));
  if (t.situacao != TesteBanco::Situacao::Aberto)
    Finaliza(MensagemDoBanco(t, QString()));
  // Parameters are set only after the test opened the database; the constructor opens Conexao
  // right after this returns.
  Conexao.setParams(ParametrosConexao());
}

// Only the first CADCLI row is read. An empty table, or a missing EST or MEXER column, leaves that
// value empty instead of failing.
void Tdm::CriaPCASP() {
  fb::Query q(Conexao, QStringLiteral("SELECT * FROM CADCLI"));
  q.open();
  QString estado, exercicio;
  if (q.next()) {
    // fieldIndex gives a negative index for a column the table lacks, which the checks below skip.
    const int est = q.fieldIndex(QStringLiteral("EST")), mexer = q.fieldIndex(QStringLiteral("MEXER"));
    if (est >= 0) estado = q.value(est).toString().trimmed();
    if (mexer >= 0) exercicio = q.value(mexer).toString().trimmed();
  }
  q.close();
  // The PCASP data source is given this data module, so the model reaches the databases through
  // it.
  PCASP_OBJ = std::make_shared<TPCASP>(estado, exercicio, std::make_shared<TPCASPDataKEPO>(*this));
}

void Tdm::AbreConexaoPCASP() {
  // Returns at once when the connection is already open, so callers may call this before each use.
  if (ConexaoPCASP.isOpen()) return;
  const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
  // The test runs each time the connection is not open. A failed test ends the run with the file
  // name in the message.
  const TesteBanco t = TestaBanco(arquivo, QStringLiteral("TD"));
  if (t.situacao != TesteBanco::Situacao::Aberto)
    Finaliza(MensagemDoBanco(t, arquivo));
  ConexaoPCASP.setParams(ParametrosConexaoPCASP());
  ConexaoPCASP.open();
}

void Tdm::Reconecta() {
  // The connection may be gone underneath: let it go whatever the engine says, then attach again.
  Conexao.drop();
  Conexao.open();
}

// A new query on each call, so the value reflects the current first row. An empty table gives an
// empty string.
QString Tdm::Cliente(const QString& coluna) {
  fb::Query q(Conexao, QStringLiteral("SELECT * FROM CADCLI"));
  q.open();
  if (!q.next()) return {};
  return q.value(coluna).toString();
}

QString Tdm::GetBuildInfo() const {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(TCEPB_VERSAO_MAIOR)
      .arg(TCEPB_VERSAO_MENOR)
      .arg(TCEPB_VERSAO_RELEASE)
      .arg(TCEPB_VERSAO_BUILD);
}

// The day before the first of the following month. Month 12 or above rolls into January of the
// next year, so (12, y) gives 31, and (2, a leap year) gives 29. Month 0 gives 31, from December
// of the year before.
quint16 Tdm::Retorna_ultimo_dia_mes(quint16 wmes, quint16 wano) {
  const QDate primeiroDoSeguinte =
      wmes >= 12 ? QDate(wano + 1, 1, 1) : QDate(wano, wmes + 1, 1);
  return quint16(primeiroDoSeguinte.addDays(-1).day());
}

// Adds the regional decimal separator, so the text matches the user's number format.
QString Tdm::Arredonda2(double valor, int decimal) {
  return ::Arredonda2(valor, decimal, SeparadorDecimalRegional());
}

void Tdm::AbreCli() {
  fb::Query q(Conexao, QStringLiteral("select * from CADCLI"));
  cdsCli.load(q);
}

void Tdm::AbreEntidades() {
  fb::Query q(Conexao, QStringLiteral("select * from tabempresa order by empresa ascending"));
  CdsEntidade.load(q);
  // Leaves the cursor on the first entity in code order.
  CdsEntidade.first();
}

// Fields are declared before loading, so CODIGO and UNIDADE are required and DESCRICAO comes from
// the joined entity.
void AbreOrdenador(fb::Connection& conexao, ClientDataSet& cds, const QString& cpf,
                   const QString& unidade) {
  cds.setFields({[] {
                   auto f = FieldDef::text(QStringLiteral("CODIGO"), 11);
                   f.required = true;
                   return f;
                 }(),
                 FieldDef::text(QStringLiteral("NOME"), 80),
                 [] {
                   auto f = FieldDef::text(QStringLiteral("UNIDADE"), 10);
                   f.required = true;
                   return f;
                 }(),
                 FieldDef::text(QStringLiteral("DESCRICAO"), 60),
                 FieldDef::of(QStringLiteral("DTPRESTACAO"), FieldType::Date),
                 FieldDef::of(QStringLiteral("DTPRESTACAO_FIM"), FieldType::Date)});
  // The LEFT JOIN keeps an officer whose unit has no TABEMPRESA row; DESCRICAO is then null.
  fb::Query q(conexao, QStringLiteral("SELECT\n"
                                      "O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, "
                                      "O.DTPRESTACAO, O.DTPRESTACAO_FIM\n"
                                      "FROM ZARID_ORDENADOR O\n"
                                      "LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE\n"
                                      "WHERE\n"
                                      "O.CODIGO =:CPF\n"
                                      "AND O.UNIDADE =:UNIDADE"));
  q.bind(QStringLiteral("CPF"), cpf);
  q.bind(QStringLiteral("UNIDADE"), unidade);
  cds.load(q);
}

// The member form fills cdsORDENADOR on the year's connection.
void Tdm::AbreOrdenador(const QString& cpf, const QString& unidade) {
  ::AbreOrdenador(Conexao, cdsORDENADOR, cpf, unidade);
}

// Fields are declared first, with CODIGO required, then only the row with the bound code is
// loaded.
void Tdm::AbreTipo(const QString& codigo) {
  cdsTipo.setFields({[] {
                       auto f = FieldDef::text(QStringLiteral("CODIGO"), 10);
                       f.required = true;
                       return f;
                     }(),
                     FieldDef::text(QStringLiteral("DESCRICAO"), 60),
                     FieldDef::of(QStringLiteral("DATACAD"), FieldType::Date)});
  fb::Query q(Conexao, QStringLiteral("select * from ZARID_TIPOFOLHA where CODIGO =:codigo;"));
  q.bind(QStringLiteral("codigo"), codigo);
  cdsTipo.load(q);
}

// CODIGO and UNIDADE find the row. DESCRICAO is not among the written columns because it comes
// from the join.
UpdateTarget Tdm::AlvoOrdenador() {
  return {QStringLiteral("ZARID_ORDENADOR"),
          {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE")},
          {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
           QStringLiteral("DTPRESTACAO"), QStringLiteral("DTPRESTACAO_FIM")},
          UpdateMode::WhereKeyOnly};
}

UpdateTarget Tdm::AlvoTipo() {
  // Only CODIGO is the key here, and no column list is given.
  return {QStringLiteral("ZARID_TIPOFOLHA"), {QStringLiteral("CODIGO")}, {}, UpdateMode::WhereKeyOnly};
}

// Shows the save-specific message first, then lets TrataExcecao apply the general translation,
// with Reconecta as its reconnect step.
void Tdm::ExplicaErroGravacao(std::exception_ptr erro) {
  MostraErroGravacao(TextoDoErro(erro), m_mensagens);
  TrataExcecao(erro, m_mensagens, [this] { Reconecta(); });
}

// Returns true only when applyAndCommit reports no failed row. When rows failed without a throw,
// the first failure's error is still explained.
bool Tdm::Grava(ClientDataSet& cds, const UpdateTarget& alvo) {
  try {
    const ApplyResult r = cds.applyAndCommit(Conexao, alvo);
    if (r.errorCount() == 0) return true;
    ExplicaErroGravacao(std::make_exception_ptr(r.failures.first().error));
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (...) {
    // A transaction left open by the throw is rolled back before the error is explained, because
    // explaining may reconnect.
    if (Conexao.inTransaction()) Conexao.rollback();
    ExplicaErroGravacao(std::current_exception());
  }
  return false;
}

bool Tdm::GravaOrdenador() { return Grava(cdsORDENADOR, AlvoOrdenador()); }

bool Tdm::GravaTipo() { return Grava(cdsTipo, AlvoTipo()); }
