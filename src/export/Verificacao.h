#pragma once
// The checks made before a monthly export: commitments and revenue against the journal, the
// journal's own balance, payments whose paying source differs from the commitment's source,
// and the bank reconciliation. They only read the database. Every problem becomes text of the
// checks window's memo.

#include <QString>
#include <QStringList>

#include "platform/Decimal.h"
#include "platform/Firebird.h"
#include "base/Mensagem.h"

// A row of the reconciliation work table.
struct ConciliacaoConta {
  QString CONTA;
  Decimal VALORBANCO, ADICIONA, DEDUZ, VALOREXTRATO, DIF;
};

class Verificacao {
 public:
  explicit Verificacao(fb::Connection& conexao) : m_conexao(conexao) {}

  // Skips V004 and V006 (only suppliers and/or expense officers are being sent).
  bool apenas_contabil = false;

  // The memo: one entry a line (an entry may hold carriage returns of its own).
  QStringList Memo;

  // The last run ended in its error path because the database failed (a read error, a missing
  // procedure), not because the figures disagree.
  bool falhaDeBanco = false;

  // Runs V001, V002, V003 (not in daily mode), V004 and V006 (not when apenas_contabil), in that
  // order. `_Mes` is the month as two digits, `_DtRef` the quoted last day of the period
  // ('dd.mm.yyyy'), `_Entidade` the entity as typed. True when a problem was found or an error
  // occurred; an error is also shown through `mensagens`.
  bool verificacao_inicial(const QString& _Mes, const QString& _DtRef, const QString& _Entidade,
                           bool _diario, IMensagens& mensagens);

 private:
  bool V001(const QString& mes, const QString& entidade);
  bool V002(const QString& mes, const QString& entidade);
  bool V003(const QString& mes, const QString& entidade);
  bool V004(const QString& mes, const QString& entidade);
  bool V006(const QString& dtRef, const QString& entidade);
  Decimal valor(const QString& sql, const QString& entidade);

  fb::Connection& m_conexao;
};
