/*
 * Batches inserts and updates on one connection: the constructor opens a transaction, every insere
 * and executa counts toward the batch, and each `lote`-th statement commits and opens a new
 * transaction; the destructor rolls back whatever was not committed.
 */
#include "demo/GravadorDemo.h"

GravadorDemo::GravadorDemo(fb::Connection& conexao, int lote) : m_con(conexao), m_lote(lote) {
  m_con.startTransaction();
}

GravadorDemo::~GravadorDemo() {
  m_insercoes.clear();
  if (m_con.inTransaction()) {
    try {
      m_con.rollback();
    } catch (const fb::Error&) {
    }
  }
}

void GravadorDemo::colunas(const QString& tabela, const QStringList& colunas) {
  QStringList marcas;
  for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
  m_insercoes[tabela] = std::make_unique<fb::Query>(
      m_con, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
  // operator[] creates a zero count, so a declared table appears in contagem even with no rows.
  m_contagem[tabela];
}

void GravadorDemo::insere(const QString& tabela, const QVariantList& valores) {
  auto it = m_insercoes.find(tabela);
  if (it == m_insercoes.end())
    throw fb::Error(QStringLiteral("Tabela sem colunas declaradas: %1").arg(tabela));
  it->second->bindAll(valores);
  it->second->execute();
  ++m_contagem[tabela];
  avanca();
}

int GravadorDemo::executa(const QString& sql, const QVariantList& parametros) {
  const int n = m_con.execute(sql, parametros);
  avanca();
  return n;
}

void GravadorDemo::avanca() {
  // With lote 4000 the 4000th counted statement commits and the count restarts at zero.
  if (++m_pendentes < m_lote) return;
  conclui();
}

void GravadorDemo::conclui() {
  m_con.commit();
  m_pendentes = 0;
  m_con.startTransaction();
}
