#pragma once
// The demo municipality as its builders share it: the random generator and the writer, the
// registers, the budget, the revenue lines, the bank accounts, the numbering of the rows and what
// the planted faults look for in what was written. Each subsystem has a builder of its own over
// this state, a ParteDoMunicipio declared in a header beside this one:
//
//   CadastrosDemo      entities, chart of accounts, sources, creditors, biddings, works, expense
//                      officers, payroll groupings and assets
//   OrcamentoDemo      budget units, programmes, actions, appropriation lines, initial budget and
//                      decrees
//   ReceitaDemo        revenue lines, collections, deductions, extra-budgetary items and transfers
//   DespesaDemo        commitments of the year (payroll, the month's purchases and its variety)
//                      and annulments
//   PagamentosDemo     liquidations, payments, withholdings and the withholdings paid over
//   RestosDemo         commitments carried over from the year before (on extra-budgetary lines
//                      and on lines of their own)
//   TesourariaDemo     bank accounts, bank movements, reconciliation and the generators
//   ContabilidadeDemo  the journal, the detail each kind of document gives its entries, the
//                      control accounts and the closing of the year
//   AnexosDemo         real estate and an extraordinary credit for the court's annexes
//   ErrosDemo          the faults planted for the module to catch (tcepb-demo --erros)
//
// MunicipioDemo (MunicipioDemo.cpp) calls them in a fixed order: every random draw and every row
// comes in the same sequence, so the same options give the same database.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <tuple>
#include <utility>

#include "demo/Aleatorio.h"
#include "demo/DadosDemo.h"
#include "demo/GravadorDemo.h"
#include "demo/MunicipioDemo.h"
#include "demo/municipio/Auxiliares.h"

struct EstadoMunicipio {
  using Centavos = demo::Centavos;

  struct Entidade {
    const EntidadeModelo* m = nullptr;
    QString cnpj;
    int credorFolha = 0;
    QString codloPrincipal;
    int proxNempg = 1, proxAnulacao = 1, proxOrdem = 1, proxLicitacao = 1;
    QMap<QString, int> fichaExtra;    // kind (INSS, RPPS, RPP, RPNP) -> expense line
    QMap<QString, int> receitaExtra;  // kind (INSS, RPPS) -> revenue line
  };
  struct Unidade {
    const UnidadeModelo* m = nullptr;
    int entidade = 0;
    int setor = 0;
    QString cpfChefe;
  };
  struct Acao {
    QString projativ, nome, programa, subfuncao, tema;
    QChar tipo;
    int unidade = 0;
    const AcaoModelo* modelo = nullptr;
  };
  struct Linha {
    int ficha = 0, entidade = 0, unidade = 0, acao = 0;
    QString elemento, fonte, funcao, subfuncao, programa, projativ, cfpro;
    double peso = 0;
    Centavos dotac = 0, movimentos = 0, empenhado = 0;
    bool pessoal() const { return elemento.startsWith(QStringLiteral("3.1")); }
    Centavos disponivel() const { return dotac + movimentos - empenhado; }
  };
  struct LinhaReceita {
    int ficha = 0, entidade = 0;
    QString codre, fonte, postagem;
    bool deduz = false;
    Centavos anual = 0;
    int conta = -1;
  };
  struct Conta {
    const ContaModelo* m = nullptr;
    int entidade = 0;
    int contad = 0;
    Centavos saldoInicial = 0;
    QMap<QDate, Centavos> movimentos;
    int proxCheque = 850001;
  };
  struct Credor {
    int codif = 0;
    QString nome, insmf;
  };
  struct Empenho {
    int pkemp = 0, nempg = 0, linha = -1, entidade = 0, codif = 0, ficha = 0;
    QString catec, tpem, fonte, codlo, cfpro, funcao, subfuncao, programa, projativ;
    const EmpenhoModelo* modelo = nullptr;
    Centavos valor = 0;
    QDate data;
    bool restos = false;
    bool processado = false;  // carried over already liquidated
    int proxNumsub = 1;
  };
  struct Licitacao {
    int nlicitacao = 0, entidade = 0;
    QString numero, modalidade;
    QDate homologacao;
    QVector<int> vencedores;
  };
  struct OrdemAberta {
    int ordpg, seq, itens;
  };

  EstadoMunicipio(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o);

  // ---- What the builders work from and write to --------------------------------------------
  const DadosDemo& dados;
  const CatalogoPcasp& catalogo;
  OpcoesMunicipio op;
  Aleatorio sorte;
  GravadorDemo* g = nullptr;

  int ano() const { return op.ano; }
  QDate inicio() const { return demo::proximoUtil(QDate(op.ano, 1, 2)); }
  int N() const { return op.escala; }

  // ---- Registers ---------------------------------------------------------------------------
  QVector<Entidade> entidades;
  QVector<Credor> pj, pf, servidores, associacoes, concessionarias;
  int credorInss = 0, credorIpsts = 0, credorReceita = 0;
  QHash<int, QString> nomeCredor, insmfCredor;
  QVector<Licitacao> licitacoes;

  // The index in `entidades` of the entity of key `chave` (P, C, F, I).
  int indiceEntidade(QChar chave) const;
  QString credorNome(int codif) const { return nomeCredor.value(codif); }
  QString credorInsmf(int codif) const { return insmfCredor.value(codif); }

  // ---- Budget --------------------------------------------------------------------------------
  QVector<Unidade> unidades;
  QVector<Acao> acoes;
  QVector<Linha> linhas;
  QMap<QString, QString> programas;  // theme -> programme code
  // Yearly resources of an entity and source of funds, in cents, from the revenue forecast.
  QMap<std::pair<int, QString>, Centavos> recursos;
  // The pension institute's yearly contributions: the servants' share and the employers'.
  Centavos contribuicaoServidor = 0, contribuicaoPatronal = 0;

  // The first budget unit of an entity.
  const Unidade& unidadePrincipal(int entidade) const;

  // ---- Revenue -------------------------------------------------------------------------------
  QVector<LinhaReceita> receitas;
  // The yearly forecast of the executive's health share, passed on to the health fund.
  Centavos saudeAnual = 0;
  // The employer's contributions paid to the institute: day and amount.
  QVector<std::pair<QDate, Centavos>> patronais;

  // ---- Expenditure ---------------------------------------------------------------------------
  // The payment orders open for more payments: entity, creditor, day, account.
  QMap<std::tuple<int, int, QDate, int>, OrdemAberta> ordens;

  // ---- Treasury ------------------------------------------------------------------------------
  QVector<Conta> contas;

  // ---- Numbering -----------------------------------------------------------------------------
  int proxPkemp = 1, proxSequencia = 1, proxNlancReceita = 1, proxNlancDesald = 1, proxOrdpg = 1,
      proxRateio = 1, proxNota = 1, proxContad = 1, proxTransf = 1, proxDecreto = 1, proxPat = 1,
      proxMovbem = 1, proxCodif = 1, proxFichaDespesa = 1, proxFichaReceita = 1, proxFichaExtra = 1,
      proxNlicitacao = 1, proxObra = 1, proxItem = 1, proxProjeto = 1001, proxAtividade = 2001,
      proxProcesso = 1;

  // ---- What the planted faults need ----------------------------------------------------------
  // A commitment of a budget line as it was written.
  struct EmpenhoFeito {
    int pkemp = 0, nempg = 0, entidade = 0, codif = 0;
    QDate data;
    QString catec;
    const EmpenhoModelo* modelo = nullptr;
  };
  QVector<EmpenhoFeito> empenhosFeitos;  // in the order written
  // A liquidation of a budget line of the year as it was written: its invoice (electronic or a
  // utility's bill) and payroll grouping.
  struct LiquidacaoFeita {
    int pkemp = 0, nempg = 0, numsub = 0, entidade = 0, ficha = 0;
    QDate data;
    QString catec, folha;
    bool nota = false;
  };
  QVector<LiquidacaoFeita> liquidacoesFeitas;
  // A payment of a commitment of a budget line of the year (the withheld part aside).
  struct PagamentoFeito {
    int pkemp = 0, nempg = 0, entidade = 0;
    QDate data;
  };
  QVector<PagamentoFeito> pagamentosFeitos;
  // The creditor of the first annulled commitment of a company.
  int credorAnulado = 0;
};

// The builder of one subsystem of the municipality: it works on the shared state `mun`, and
// names the state's records as the state does.
class ParteDoMunicipio {
 public:
  using Centavos = demo::Centavos;
  using Lancto = demo::Lancto;
  using Entidade = EstadoMunicipio::Entidade;
  using Unidade = EstadoMunicipio::Unidade;
  using Acao = EstadoMunicipio::Acao;
  using Linha = EstadoMunicipio::Linha;
  using LinhaReceita = EstadoMunicipio::LinhaReceita;
  using Conta = EstadoMunicipio::Conta;
  using Credor = EstadoMunicipio::Credor;
  using Empenho = EstadoMunicipio::Empenho;
  using Licitacao = EstadoMunicipio::Licitacao;
  using OrdemAberta = EstadoMunicipio::OrdemAberta;
  using EmpenhoFeito = EstadoMunicipio::EmpenhoFeito;
  using LiquidacaoFeita = EstadoMunicipio::LiquidacaoFeita;
  using PagamentoFeito = EstadoMunicipio::PagamentoFeito;

 protected:
  explicit ParteDoMunicipio(EstadoMunicipio& estado) : mun(estado) {}
  ParteDoMunicipio(const ParteDoMunicipio&) = delete;
  ParteDoMunicipio& operator=(const ParteDoMunicipio&) = delete;

  EstadoMunicipio& mun;
};
