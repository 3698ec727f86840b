#pragma once
// Where the PCASP entry model's look-ups go.

#include <functional>

#include "base/pcasp/PCASP.h"

class Tdm;
namespace fb {
class Connection;
}

// Runs a select with its bound parameters on a connection and reads every row.
DadosConsulta LeConsulta(fb::Connection& conexao, const QString& sql,
                         const QVariantList& parametros);

// The look-ups on two given connections: the PCASP reference database and the accounting
// database. `abrePcasp`, when given, is called before each look-up of the reference database (it
// opens that connection when it is not open yet).
class PCASPDataConexoes : public IPCASPDataAccess {
 public:
  PCASPDataConexoes(fb::Connection& pcasp, fb::Connection& base,
                    std::function<void()> abrePcasp = {})
      : m_pcasp(pcasp), m_base(base), m_abrePcasp(std::move(abrePcasp)) {}
  DadosConsulta ConsultaPCASP(const QString& sql, const QVariantList& parametros) override;
  DadosConsulta ConsultaBase(const QString& sql, const QVariantList& parametros) override;

 private:
  fb::Connection& m_pcasp;
  fb::Connection& m_base;
  std::function<void()> m_abrePcasp;
};

// The data module's look-ups: the reference database through ConexaoPCASP (opened on the first
// look-up, with the data module's message when the database does not exist), the accounting
// database through Conexao.
class TPCASPDataKEPO : public PCASPDataConexoes {
 public:
  explicit TPCASPDataKEPO(Tdm& dm);
};
