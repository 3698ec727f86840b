/*
 * Runs the PCASP model's look-ups on two connections and reads every result row into memory; the
 * data-module version opens the reference connection before each PCASP look-up.
 */
#include "base/PCASPDataKEPO.h"

#include "platform/Firebird.h"
#include "base/Tdm.h"

DadosConsulta LeConsulta(fb::Connection& conexao, const QString& sql,
                         const QVariantList& parametros) {
  fb::Query q(conexao, sql);
  q.bindAll(parametros);
  q.open();
  DadosConsulta d;
  for (int i = 0; i < q.fieldCount(); ++i) d.colunas << q.field(i).name;
  while (q.next()) {
    QVector<QVariant> linha;
    linha.reserve(q.fieldCount());
    for (int i = 0; i < q.fieldCount(); ++i) linha << q.value(i);
    d.linhas << linha;
  }
  return d;
}

DadosConsulta PCASPDataConexoes::ConsultaPCASP(const QString& sql, const QVariantList& parametros) {
  if (m_abrePcasp) m_abrePcasp();
  return LeConsulta(m_pcasp, sql, parametros);
}

DadosConsulta PCASPDataConexoes::ConsultaBase(const QString& sql, const QVariantList& parametros) {
  return LeConsulta(m_base, sql, parametros);
}

TPCASPDataKEPO::TPCASPDataKEPO(Tdm& dm)
    : PCASPDataConexoes(dm.ConexaoPCASP, dm.Conexao, [&dm] { dm.AbreConexaoPCASP(); }) {}
