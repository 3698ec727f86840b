#pragma once
// The PCASP entry model: what the system knows of the public-sector chart of accounts and of the
// variants the states use. Given the accounting entity's state (UF) and the exercise year it
// answers which state's revenue rules, expense rules and account plan apply (a state has its own
// or uses the standard ones, kept under the UF "SP"), the accounting rule of an expense category
// and of a budget revenue code, the credit account paired with a debit account in the event group
// "8.13-22", the structure of revenue codes, the filter of the state's sources of funds and the
// conta-corrente catalogue (how the journal columns make the current-account detail of an
// account of each type).
//
// The reference data live in the PCASP reference database plus two columns of the accounting
// database (CADCLI.PCASP and CADCLI.CGC). The model reaches them only through IPCASPDataAccess,
// so it holds no connection. Values it puts into SQL are bound parameters.
//
// The configuration (the three UFs, the standard-plan flag, CADCLI's PCASP flag and the source
// expression) is read at the first question that needs it and then kept for the life of the
// model: creating the model costs nothing and touches no database. UtilizaPcasp is computed once
// and cached; every other look-up runs its query again on each call. A database error reaches
// the caller as the fb::Error of the failing query; a missing configuration or rule row is no
// error (flags read empty, results come back empty, an auxiliary file as a null value).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

// The rows of one look-up, read in full.
struct DadosConsulta {
  QStringList colunas;
  QVector<QVector<QVariant>> linhas;

  bool vazio() const { return linhas.isEmpty(); }
  // The column by name without regard to case; a null value when the row or column is absent.
  QVariant valor(int linha, const QString& coluna) const;
  QVariant valor(int linha, int coluna) const;
  // The value as text: empty for NULL or absent.
  QString texto(int linha, const QString& coluna) const { return valor(linha, coluna).toString(); }
};

// Where the model's queries go: two operations, one for the PCASP reference database and one
// for the accounting database. Each runs a select with its bound parameters ("?" markers) and
// returns every row.
class IPCASPDataAccess {
 public:
  virtual ~IPCASPDataAccess() = default;
  virtual DadosConsulta ConsultaPCASP(const QString& sql, const QVariantList& parametros) = 0;
  virtual DadosConsulta ConsultaBase(const QString& sql, const QVariantList& parametros) = 0;
};

// The 27 states, in this order of codes.
enum class TPCASPUF {
  UfAC,
  UfAL,
  UfAM,
  UfAP,
  UfBA,
  UfCE,
  UfDF,
  UfES,
  UfGO,
  UfMA,
  UfMG,
  UfMS,
  UfMT,
  UfPA,
  UfPB,
  UfPE,
  UfPI,
  UfPR,
  UfRJ,
  UfRN,
  UfRO,
  UfRR,
  UfRS,
  UfSC,
  UfSE,
  UfSP,
  UfTO
};

// The value of a two-letter state code; none for any other text.
std::optional<TPCASPUF> UFDoCodigo(const QString& codigo);
QString CodigoDaUF(TPCASPUF uf);
// Length in digits of a budget revenue code in the state (8 for PB).
int TamanhoCodigoReceita(TPCASPUF uf);
// The default sub-element of an expense category in the state ("00" for PB).
QString SubdesdobroPadrao(TPCASPUF uf);

// The accounting rule of an expense category: the commitment's debit and credit filters (SQL
// predicates on the journal's account column BALCO), the expense account and the liability.
struct TPCASPDespesaResult {
  QString ContaDebito;
  QString FiltroDebito;
  QString ContaCredito;
  QString FiltroCredito;
};

// The accounting rule of a budget revenue code: the variation account (V) and the competence
// account (C) with their filters.
struct TPCASPReceitaResult {
  QString CONTA_BALCO_PATRIM_V;
  QString CONTA_BALCO_PATRIM_C;
  QString FILTRO_BALCO_PATRIM_V;
  QString FILTRO_BALCO_PATRIM_C;
};

// An expense economic category split into its parts ("3.3.90.39.05").
class TCatec {
 public:
  explicit TCatec(const QString& valor);
  // The parts joined by "." (Desdobro and Subdesdobro only when present).
  QString ToString() const;
  // The parts without separators, then Subdesdobro or else the state's default sub-element:
  // 3.3.90.39.01 of PB gives "3390390100".
  QString ToString(TPCASPUF uf) const;

  QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;
};

// A budget revenue code.
class TCodre {
 public:
  explicit TCodre(const QString& valor) : Codre(valor) {}
  // The code without its dots, cut to the state's revenue-code length.
  QString ToString(TPCASPUF uf) const;

  QString Codre;
};

class TPCASP {
 public:
  TPCASP(const QString& Estado, const QString& Exercicio,
         std::shared_ptr<IPCASPDataAccess> DataAccess);

  TPCASPDespesaResult ConsultaDespesa(const QString& Catec);
  TPCASPReceitaResult ConsultaReceita(const QString& Codre);
  // The PCASP applies to this state and year. Computed on the first call, then cached.
  bool UtilizaPcasp();
  // UtilizaPcasp and the state is one of PR, TO, RO, MT, AL, RS, PA.
  bool UtilizaPcaspGrupoEstados();
  bool UtilizaPlanoPadrao();
  QString UFReceita();
  QString UFDespesa();
  QString UFPlano();
  // The revenue codes have the structure of 2018 on (TO: 2019 on).
  bool NovaEstruturaReceita() const;
  int NiveisReceita() const;
  // The edit mask of a revenue code ("0000\.00\.0\.0\.00;1;_" for PB from 2018).
  QString MascaraReceita() const;
  // Length of the default sub-element of the given state.
  static int TamanhoSubdesdobro(const QString& Uf);
  // The credit account that pairs with a debit account in the event group "8.13-22" of the
  // previous year; empty when the account is not there or is not a debit row.
  QString ContaCreditoGrupo(const QString& Conta);
  // The conta-corrente catalogue of the plan UF: for mode "A" the key column names (a
  // QStringList), for "S" a select-list fragment, for "G" one SQL expression giving the detail
  // as one text (a QString). A null QVariant when the plan UF has no row for the type and mode.
  QVariant ContaCorrente(int Tipo, const QString& Modo);
  // The stored auxiliary file of that name (upper case); a null value when there is none.
  QVariant ArquivoAuxiliar(const QString& NomeArquivo);
  // An SQL predicate selecting the state's sources of funds on the table `Alias`; empty for the
  // states that have none (PB among them).
  QString FiltroFontesEstado(const QString& Alias) const;
  // The source-key expression of the MG entities (empty for the other states).
  QString FiltroFonte();

  const QString& Estado() const { return FEstado; }
  const QString& Exercicio() const { return FExercicio; }

 private:
  void Configura();
  int ano() const { return FExercicio.toInt(); }
  bool estadoEm(std::initializer_list<const char*> codigos) const;

  std::shared_ptr<IPCASPDataAccess> FDataAccess;
  bool FPCASPAtivo = false;
  QString FExercicio;
  QString FEstado;
  QString FFiltroFonte;
  bool FUtilizaPcasp = false;
  bool FUtilizaPlanoPadrao = false;
  bool FCunsultaUtilizaPcasp = true;
  QString F_UF_RECEITA;
  QString F_UF_DESPESA;
  QString F_UF_PLANO;
  bool FConfigurado = false;
};

// The conta-corrente catalogue row of a plan UF, year, type and mode (see TPCASP::ContaCorrente).
QVariant CatalogoContaCorrente(const QString& ufPlano, int ano, int tipo, const QString& modo);

// The CNPJ of the MG entity whose source key, up to 2017, joins the source group and code.
extern const QString kCnpjFonteAgrupadaMG;
