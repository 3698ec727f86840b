/*
 * The data module: it owns the connection to the year's database, a second connection opened on
 * demand, and a few helpers for dates, rounding and the build number. The constructor publishes
 * itself as the process-wide instance before configuring and opening Conexao, and clears that
 * pointer again if either step throws, so instancia() does not hand out a module that failed to
 * open. The destructor clears the pointer only while it still points at this object. A missing
 * database file is reported in a message box and then thrown as FimDaAplicacao.
 */
#include "shell/Tdm.h"

#include "Versao.h"
#include "export/FormataCampos.h"
#include "shell/Configuracao.h"
#include "shell/Regional.h"

QString EXERCICIO;

namespace {

// Set by the constructor, cleared by a failed constructor or by the destructor, and read by
// instancia().
Tdm* g_instancia = nullptr;

const QString kTituloErroBanco = QStringLiteral("Erro na Base de Dados");

}  // namespace

Tdm::Tdm(IMensagens& mensagens) : m_mensagens(mensagens) {
  g_instancia = this;
  try {
    ConfiguraConexao();
    Conexao.open();
    // The PCASP entry model is created here with the state (EST), the year (MEXER) and its data
    // access once that model is part of the module; until then PCASP_OBJ stays empty.
  } catch (...) {
    g_instancia = nullptr;
    throw;
  }
}

Tdm::~Tdm() {
  if (g_instancia == this) g_instancia = nullptr;
  try {
    ConexaoPCASP.close();
    Conexao.close();
  } catch (const fb::Error&) {
    // Ending the run: the engine rolls back whatever was left open.
  }
}

Tdm* Tdm::instancia() { return g_instancia; }

void Tdm::ConfiguraConexao() {
  // The file name joins "KEPO", the year from the ini file and ".FDB"; a year of "2018" gives
  // "KEPO2018.FDB". The existence check comes first, so no open is attempted on a missing file.
  const QString ano = LeIniKepo(QStringLiteral("Ano"));
  if (!ExisteBanco(QStringLiteral("KEPO") + ano + QStringLiteral(".FDB"), QStringLiteral("D"))) {
    const QString texto = QStringLiteral(
        "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    m_mensagens.Mostra(texto, kTituloErroBanco, IconeMensagem::Erro);
    throw FimDaAplicacao(texto);
  }
  Conexao.setParams(ParametrosConexao());
}

void Tdm::AbreConexaoPCASP() {
  // Opened lazily and only once; every later call returns here while the connection stays open.
  if (ConexaoPCASP.isOpen()) return;
  const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
  if (!ExisteBanco(arquivo, QStringLiteral("TD"))) {
    const QString texto = QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                          QStringLiteral("!!! O Sistema será finalizado.");
    m_mensagens.Mostra(texto, kTituloErroBanco, IconeMensagem::Erro);
    throw FimDaAplicacao(texto);
  }
  ConexaoPCASP.setParams(ParametrosConexaoPCASP());
  ConexaoPCASP.open();
}

// Reopens with the parameters set by ConfiguraConexao. A failing open propagates to the caller,
// and TrataExcecao catches it as fb::Error.
void Tdm::Reconecta() {
  Conexao.close();
  Conexao.open();
}

// Reads the column by name from the first CADCLI row. When the table has no rows the result is an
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

// Worked through: wmes 2 and wano 2024 give 1 March 2024, minus one day, so the result is 29. For
// wmes 12 the next month is January of wano + 1, giving 31. Any wmes above 12 is treated as
// December.
quint16 Tdm::Retorna_ultimo_dia_mes(quint16 wmes, quint16 wano) {
  const QDate primeiroDoSeguinte =
      wmes >= 12 ? QDate(wano + 1, 1, 1) : QDate(wano, wmes + 1, 1);
  return quint16(primeiroDoSeguinte.addDays(-1).day());
}

QString Tdm::Arredonda2(double valor, int decimal) {
  return ::Arredonda2(valor, decimal, SeparadorDecimalRegional());
}
