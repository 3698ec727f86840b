#pragma once
// The data module: both database connections, the installation record and the shared queries,
// from the start of the run to its end.

#include <QDate>
#include <QString>
#include <exception>
#include <memory>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/Mensagem.h"

class TPCASP;  // the PCASP entry model

// The expense-officer query of one officer of one entity (parameters CPF and UNIDADE, bound),
// into `cds` with the fields of cdsORDENADOR.
void AbreOrdenador(fb::Connection& conexao, ClientDataSet& cds, const QString& cpf,
                   const QString& unidade);

class Tdm {
 public:
  // The creation handler: sets up and opens the year's connection (ending the application with
  // the suite's message when the database does not exist) and reads the installation record.
  // `mensagens` shows the messages that end the application; it must outlive the data module.
  explicit Tdm(IMensagens& mensagens);
  ~Tdm();  // disconnects
  Tdm(const Tdm&) = delete;
  Tdm& operator=(const Tdm&) = delete;

  fb::Connection Conexao;       // the year's accounting database
  fb::Connection ConexaoPCASP;  // the PCASP reference database (opened on first use)

  // Plain queries on the main connection whose SQL each caller sets.
  fb::Query qrAtualiza{Conexao};
  fb::Query qrAux{Conexao};
  fb::Query qrVerifica2{Conexao};
  // A plain query on the PCASP connection (open the connection with AbreConexaoPCASP first).
  fb::Query QrPcasp{ConexaoPCASP};

  // Shared datasets on the main connection.
  ClientDataSet cdsCli{QStringLiteral("cdsCli")};              // the installation record
  ClientDataSet CdsEntidade{QStringLiteral("CdsEntidade")};    // all accounting entities
  ClientDataSet cdsORDENADOR{QStringLiteral("cdsORDENADOR")};  // expense officers of a unit
  ClientDataSet cdsTipo{QStringLiteral("cdsTipo")};            // payroll grouping codes
  ClientDataSet cdsAux{QStringLiteral("cdsAux")};              // whatever the caller asks
  ClientDataSet CdsAux2{QStringLiteral("CdsAux2")};
  ClientDataSet cdsPCASP{QStringLiteral("cdsPCASP")};          // on the PCASP connection

  void AbreCli();
  void AbreEntidades();  // "select * from tabempresa order by empresa ascending", first row
  void AbreOrdenador(const QString& cpf, const QString& unidade);
  void AbreTipo(const QString& codigo);
  // Where their changes go: by key only; the entity's name of an officer is not written.
  static UpdateTarget AlvoOrdenador();
  static UpdateTarget AlvoTipo();

  // The post-error handler of cdsORDENADOR and cdsTipo: a refused post or save is explained by
  // TrataErroGravacao and then, as every error, by the application-wide translation. Ends the
  // application (FimDaAplicacao) after a deadlock.
  void ExplicaErroGravacao(std::exception_ptr erro);
  // Saves cdsORDENADOR or cdsTipo ("&Ok" of their screens): posts a pending edit and applies
  // every change in one transaction (started unless one is open). Committed only when the
  // database took every row; otherwise rolled back with the changes kept (a refused delete
  // brings its row back) and the error explained. Returns whether it was saved.
  bool GravaOrdenador();
  bool GravaTipo();

  QString MEXER;  // exercise year, set by the main window when it is shown
  // The PCASP entry model, created with the data module for the state (EST) and year (MEXER) of
  // the installation record; it reads the reference database at its first question.
  std::shared_ptr<TPCASP> PCASP_OBJ;

  // Installation record (CADCLI), read again at each call.
  QString Cliente(const QString& coluna);

  // Sets up the PCASP connection and opens it; ends the application with the suite's message
  // when the PCASP database does not exist.
  void AbreConexaoPCASP();

  // Closes and opens the year's connection again (after a lost connection).
  void Reconecta();

  QString GetBuildInfo() const;
  // `valor` with `decimal` decimals in the regional number format (see Arredonda2 of the field
  // helpers for the rounding rule).
  static QString Arredonda2(double valor, int decimal);
  static quint16 Retorna_ultimo_dia_mes(quint16 wmes, quint16 wano);

 private:
  void ConfiguraConexao();
  void CriaPCASP();
  bool Grava(ClientDataSet& cds, const UpdateTarget& alvo);
  // Shows the database message (caption "Erro na Base de Dados") and ends the application.
  [[noreturn]] void Finaliza(const QString& texto);
  IMensagens& m_mensagens;
};
