#pragma once
// A look-up that a file's records need, read once per file by one statement (the first time a
// record asks) and kept by its key: the statement's first column is the key, the others the
// values. Where several rows have the same key the one kept is the first the database returns
// (a statement without an ordering clause returns a table's rows in the order they are stored,
// the row a statement per record would have returned first).
//
// Keys compare as the records hold them: whole numbers by their value, texts without their
// trailing blanks. A null key is never found.

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class ContextoGeracao;
class Registro;

class PrimeiraLinhaPorChave {
 public:
  using Consulta = std::function<QString(const ContextoGeracao&)>;
  explicit PrimeiraLinhaPorChave(Consulta sql) : m_sql(std::move(sql)) {}

  // The values of the first row of `chave`; nullptr when no row has it.
  const QVariantList* linha(ContextoGeracao& run, const QVariant& chave);
  // ... of the key in column `colunaChave` of the record.
  const QVariantList* linha(const Registro& r, const QString& colunaChave);
  // The text of value `i` of the first row of the record's key; empty when there is no such row.
  QString texto(const Registro& r, const QString& colunaChave, int i = 0);

 private:
  static QString Chave(const QVariant& valor);
  void le(ContextoGeracao& run);

  Consulta m_sql;
  QHash<QString, QVariantList> m_linhas;
  bool m_lida = false;
};
