#include "export/TravaNumeracao.h"

namespace {

const QString kCriaTabela = QStringLiteral(
    "EXECUTE BLOCK AS BEGIN "
    "  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS "
    "                   WHERE RDB$RELATION_NAME = 'TCEPB_TRAVA_NUMERACAO')) THEN "
    "    EXECUTE STATEMENT 'CREATE TABLE TCEPB_TRAVA_NUMERACAO (INICIO DATE NOT NULL, "
    "FIM DATE NOT NULL, CONSTRAINT PK_TCEPB_TRAVA_NUMERACAO PRIMARY KEY (INICIO, FIM))'; "
    "END");

const QString kCriaLinha = QStringLiteral(
    "MERGE INTO TCEPB_TRAVA_NUMERACAO T USING RDB$DATABASE ON T.INICIO = ? AND T.FIM = ? "
    "WHEN NOT MATCHED THEN INSERT (INICIO, FIM) VALUES (?, ?)");

const QString kPrende =
    QStringLiteral("UPDATE TCEPB_TRAVA_NUMERACAO SET FIM = FIM WHERE INICIO = ? AND FIM = ?");

// A table created by another attachment at the same moment: isc_no_meta_update.
constexpr qint64 kMetadadosNaoAtualizados = 335544351;

void Desfaz(fb::Connection& c) {
  try {
    if (c.inTransaction()) c.rollback();
  } catch (const fb::Error&) {
    // The attachment may be gone: nothing is held then.
  }
}

}  // namespace

TravaNumeracao::TravaNumeracao(fb::ConnectionParams parametros) {
  // Each try waits at most a second inside the engine (long enough for the engine to see that
  // the holder's process is gone, never long enough to freeze the window): the send tries again,
  // showing that it waits and seeing its cancel button, until its own limit.
  parametros.waitOnLocks = true;
  parametros.lockTimeoutSeconds = 1;
  m_conexao.setParams(parametros);
}

TravaNumeracao::~TravaNumeracao() {
  Libera();
  try {
    m_conexao.close();
  } catch (const fb::Error&) {
    // Ending: the engine lets go of whatever the attachment held.
  }
}

bool TravaNumeracao::OcupadaPorOutra(const fb::Error& erro) {
  return erro.hasCode(fb::codes::kLockConflict) || erro.hasCode(fb::codes::kLockTimeout) ||
         erro.hasCode(fb::codes::kDeadlock) || erro.hasCode(fb::codes::kUpdateConflict) ||
         erro.hasCode(fb::codes::kUniqueKeyViolation);
}

void TravaNumeracao::CriaTabela() {
  if (m_tabelaPronta) return;
  try {
    m_conexao.execute(kCriaTabela);
  } catch (const fb::Error& e) {
    // Created by another send at the same moment: it is there now.
    if (!e.hasCode(kMetadadosNaoAtualizados) && !e.hasCode(fb::codes::kUniqueKeyViolation)) throw;
  }
  m_tabelaPronta = true;
}

bool TravaNumeracao::Tenta(const QDate& inicio, const QDate& fim) {
  if (m_presa && inicio == m_inicio && fim == m_fim) return true;
  Libera();
  if (!m_conexao.isOpen()) m_conexao.open();
  CriaTabela();
  // The period's row exists, committed, before it is locked: a row inserted and not committed
  // would be invisible to the other sends, which would then lock nothing.
  try {
    m_conexao.execute(kCriaLinha, {inicio, fim, inicio, fim});
  } catch (const fb::Error& e) {
    if (OcupadaPorOutra(e)) return false;
    throw;
  }
  m_conexao.startTransaction();
  try {
    const int linhas = m_conexao.execute(kPrende, {inicio, fim});
    if (linhas != 1) {
      Desfaz(m_conexao);
      return false;
    }
  } catch (const fb::Error& e) {
    Desfaz(m_conexao);
    if (OcupadaPorOutra(e)) return false;
    throw;
  }
  m_presa = true;
  m_inicio = inicio;
  m_fim = fim;
  return true;
}

void TravaNumeracao::Libera() {
  if (!m_presa) return;
  m_presa = false;
  // Rolled back, never committed: the row stays as it was and only the lock goes.
  Desfaz(m_conexao);
}
