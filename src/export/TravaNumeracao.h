#pragma once
// The lock of a period's journal numbering, held by the database.
//
// Numbering a period renumbers the journal rows of every entity of that period, and the
// accounting entries file written after it must carry the same numbers. Two sends that number
// the same period at once (two desks, or the window and tcepb-export) would renumber under each
// other's files. The send that numbers a period therefore holds a lock row of that period in the
// year's database, on an attachment of its own, from before its first file to its end: a second
// such send finds the row locked and waits; other periods and sends that do not number are not
// concerned.
//
// The lock is a transaction that updated the period's row of the table TCEPB_TRAVA_NUMERACAO
// (created on first use) and was neither committed nor rolled back. It ends with the attachment:
// released by the send, or by the engine when the process dies or the connection is lost, so no
// lock outlives its send.

#include <QDate>
#include <memory>

#include "platform/Firebird.h"

class TravaNumeracao {
 public:
  // The lock's own attachment to the year's database (the data module's parameters).
  explicit TravaNumeracao(fb::ConnectionParams parametros);
  ~TravaNumeracao();  // releases the lock
  TravaNumeracao(const TravaNumeracao&) = delete;
  TravaNumeracao& operator=(const TravaNumeracao&) = delete;

  // One try, without waiting: true when this object now holds the numbering of the period from
  // `inicio` to `fim` (or already held it), false when another send holds it. Throws fb::Error
  // when the database fails for another reason.
  bool Tenta(const QDate& inicio, const QDate& fim);
  // Gives the lock back (nothing when none is held).
  void Libera();
  bool Presa() const { return m_presa; }

  // Whether a database error means that another transaction holds the row (or is inserting it).
  static bool OcupadaPorOutra(const fb::Error& erro);

 private:
  void CriaTabela();

  fb::Connection m_conexao;
  bool m_tabelaPronta = false;
  bool m_presa = false;
  QDate m_inicio, m_fim;
};
