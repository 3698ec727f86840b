#pragma once
// Writes the rows of the demo database: one prepared insert per table, the rows of many tables
// in one transaction, committed every `lote` rows.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>

#include "platform/Firebird.h"

class GravadorDemo {
 public:
  GravadorDemo(fb::Connection& conexao, int lote = 4000);
  ~GravadorDemo();
  GravadorDemo(const GravadorDemo&) = delete;
  GravadorDemo& operator=(const GravadorDemo&) = delete;

  // Declares the columns of a table (once, before its first row).
  void colunas(const QString& tabela, const QStringList& colunas);
  // Inserts one row, values in the declared order.
  void insere(const QString& tabela, const QVariantList& valores);
  // Runs a statement in the current transaction (updates of rows already written).
  int executa(const QString& sql, const QVariantList& parametros = {});
  // Commits what is pending; the gravador stays usable.
  void conclui();

  // Rows inserted per table.
  const QMap<QString, int>& contagem() const { return m_contagem; }

 private:
  void avanca();

  fb::Connection& m_con;
  int m_lote;
  int m_pendentes = 0;
  std::map<QString, std::unique_ptr<fb::Query>> m_insercoes;
  QMap<QString, int> m_contagem;
};
