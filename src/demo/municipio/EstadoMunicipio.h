#pragma once
// The builder of the demo municipality: what it has written so far and what it still has to
// book, shared by the parts that make the data of each subsystem, one source file each:
//
//   Cadastros.cpp   entities, chart of accounts, sources, creditors, biddings, works, expense
//                   officers, payroll groupings and assets
//   Orcamento.cpp   budget units, programmes, actions, appropriation lines, initial budget and decrees
//   Receita.cpp     revenue lines, collections, deductions, extra-budgetary items and transfers
//   Despesa.cpp     commitments, annulments, liquidations, payments, withholdings, payroll and
//                   carried-over commitments (on extra-budgetary lines and on lines of their own)
//   Tesouraria.cpp  bank accounts, bank movements, reconciliation, the journal and the generators
//   Erros.cpp       the faults planted for the module to catch
//   Anexos.cpp      real estate and an extraordinary credit for the court's annexes
//
// MunicipioDemo::Impl::gera (MunicipioDemo.cpp) calls them in a fixed order: every random draw
// and every row comes in the same sequence, so the same options give the same database.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <tuple>
#include <utility>

#include "demo/Aleatorio.h"
#include "demo/DadosDemo.h"
#include "demo/GravadorDemo.h"
#include "demo/MunicipioDemo.h"
#include "demo/municipio/Auxiliares.h"

enum class Arquivo;

struct MunicipioDemo::Impl {
  using Centavos = demo::Centavos;
  using Lancto = demo::Lancto;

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
  struct Item {
    int conta;
    int grupo;
    QString nome;
    QDate dtlan;
    QString cheqn;
    Centavos debit, credi;
    QDate baixa;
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
  struct Retencao {
    QString tipo;  // ISS, IRRF, INSS, RPPS
    Centavos valor;
  };
  struct Licitacao {
    int nlicitacao = 0, entidade = 0;
    QString numero, modalidade;
    QDate homologacao;
    QVector<int> vencedores;
  };
  // Interest credited by the bank on the last working day of a month, booked on the next.
  struct Juros {
    const LinhaReceita* linha;
    QDate data;
    Centavos valor;
  };
  struct OrdemAberta {
    int ordpg, seq, itens;
  };

  // ---- What the builder works from and writes to ---------------------------------------------
  const DadosDemo& dados;
  const CatalogoPcasp& catalogo;
  OpcoesMunicipio op;
  Aleatorio sorte;
  GravadorDemo* g = nullptr;
  QVector<ErroPlantado> erros;

  // ---- Registers ---------------------------------------------------------------------------
  QVector<Entidade> entidades;
  QVector<Credor> pj, pf, servidores, associacoes, concessionarias;
  int credorInss = 0, credorIpsts = 0, credorReceita = 0;
  QHash<int, QString> nomeCredor, insmfCredor;
  QVector<Licitacao> licitacoes;
  QMap<QString, int> obras;  // action/unit -> SEQUENCIAL
  // Local bidding modalities: convite (CON4 purchases, CON7 works), tomada de preços (TOM3, TOM6),
  // concorrência (CCO2, CCO5), concurso (CS01), leilão (LEIL), dispensa (DI01, DI02),
  // inexigibilidade (IN01), pregão eletrônico (PE01) and presencial (PP01). The executive's first
  // biddings of the year take the modalities not seen yet, so that every one of them occurs.
  QStringList modalidadesCompra{QStringLiteral("CCO2"), QStringLiteral("TOM3"), QStringLiteral("PE01"),
                                QStringLiteral("CON4"), QStringLiteral("PP01"), QStringLiteral("DI01")};
  QStringList modalidadesObra{QStringLiteral("CCO5"), QStringLiteral("TOM6"), QStringLiteral("CON7"),
                              QStringLiteral("DI02")};

  // ---- Budget --------------------------------------------------------------------------------
  QVector<Unidade> unidades;
  QVector<Acao> acoes;
  QVector<Linha> linhas;
  QMap<QString, QString> programas;  // theme -> programme code
  // Yearly resources of an entity and source of funds, in cents, from the revenue forecast.
  QMap<std::pair<int, QString>, Centavos> recursos;
  // The pension institute's yearly contributions: the servants' share and the employers'.
  Centavos contribuicaoServidor = 0, contribuicaoPatronal = 0;

  // ---- Revenue -------------------------------------------------------------------------------
  QVector<LinhaReceita> receitas;
  int fichaDeducao = 0;
  QVector<Juros> juros;
  // The legislative's yearly share of the executive's resources (duodécimo).
  Centavos duodecimo = 0;
  // revenue of the executive's health share per month (net), passed on to the health fund in
  // the next month, and the yearly forecast of that share
  QMap<int, Centavos> saudeDoMes;
  Centavos saudeAnual = 0;
  // The employer's contributions paid to the institute: day and amount.
  QVector<std::pair<QDate, Centavos>> patronais;

  // ---- Expenditure ---------------------------------------------------------------------------
  // withholdings to pay over: entity, kind ("INSS"/"RPPS"), month -> amount
  QMap<std::tuple<int, QString, int>, Centavos> consignacoes;
  QMap<std::tuple<int, int, QDate, int>, OrdemAberta> ordens;  // entity, creditor, day, account
  // What the executive's commitments of the month so far have covered (kinds, elements with and
  // without a work, a bidding), so that every month of it shows all of them.
  QSet<QString> feitosNoMes;
  // The local bidding modalities of the executive's commitments so far.
  QSet<QString> modalidadesDoExecutivo;

  // ---- Treasury ------------------------------------------------------------------------------
  QVector<Conta> contas;
  QVector<Item> itens;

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
  // The element the court's element table leaves out (Erros.cpp).
  QString elementoForaDaTabela;

  Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o);

  int ano() const { return op.ano; }
  QDate inicio() const { return demo::proximoUtil(QDate(op.ano, 1, 2)); }
  int N() const { return op.escala; }

  // The whole municipality, in its fixed order (MunicipioDemo.cpp).
  void gera(GravadorDemo& gravador);

  // ---- Cadastros.cpp -------------------------------------------------------------------------
  void tabelasCadastros();
  void cadastros();
  int indiceEntidade(QChar chave) const;
  QString nomePessoa();
  QString nomeEmpresa();
  int novoCredor(const QString& nome, const QString& insmf, QVector<Credor>* lista);
  QString credorNome(int codif) const { return nomeCredor.value(codif); }
  QString credorInsmf(int codif) const { return insmfCredor.value(codif); }
  void responsaveis();
  void patrimonio();
  void bemIncorporado(const Empenho& e, const QDate& d, Centavos valor, const QString& descr);
  QString modalidadePara(const EmpenhoModelo& m, int entidade, Centavos valor, bool engenharia);
  int licitacao(const EmpenhoModelo& m, int entidade, int codif, Centavos valor, const QDate& d,
                const QString& objeto, bool engenharia, QString* proclic);
  int obra(const Empenho& e);
  int obraEmAndamento(const Empenho& e);
  QString nomeObra(int seq) const;

  // ---- Orcamento.cpp -------------------------------------------------------------------------
  void tabelasOrcamento();
  void unidadesEAcoes();
  QVector<const AcaoModelo*> modelosDoTema(const QString& tema) const;
  int novaAcao(int unidade, const AcaoModelo* am, const QString& local, const QDate& insercao);
  QString fonteDe(const ElementoAcao& e, const TemaModelo& t) const;
  int novaLinha(int acao, const QString& elemento, const QString& fonte, Centavos dotac, const QDate& insercao,
                bool especial);
  void escreveLinha(const Linha& l, const QDate& insercao, bool especial);
  void linhasDeDespesa();
  template <typename Filtro>
  void dimensiona(Filtro inclui);
  void dotacoes();
  const Unidade& unidadePrincipal(int entidade) const;
  void categorias();
  void orcamentoInicial();
  void preencheLinha(Lancto& x, const Linha& l) const;
  void movimentoOrcamentario(int decreto, const QDate& d, int linha, int ie, Centavos valor, bool especial);
  QVector<int> doadoras(int entidade, const QString& fonte, Centavos valor, int exceto) const;
  void decretos(int mes);

  // ---- Anexos.cpp ----------------------------------------------------------------------------
  void dadosDosAnexos();

  // ---- Receita.cpp ---------------------------------------------------------------------------
  void tabelasReceita();
  void receitasPrevistas();
  void linhasDeReceita();
  void contasDasReceitas();
  void extras();
  Lancto lanctoReceita(const LinhaReceita& r, const QDate& d, const QString& chave) const;
  // A revenue posting; one on a commitment (`pkemp`) names its liquidation `numsub` (0: none).
  int insereReceita(int ficha, const QDate& d, Centavos valor, int tipolanc, int fichaDeduz, int pkemp,
                    int numsub, int conta, const QString& historico);
  void receita(int mes);
  void arrecada(const LinhaReceita& r, const QDate& d, Centavos v, bool emTransito);
  void deduz(const LinhaReceita& r, const QDate& d, Centavos v);
  QString receitaNome(const QString& codre) const;
  QString variacaoReceita(const QString& codre) const;
  const LinhaReceita& linhaReceita(int entidade, const QString& prefixo) const;
  void transferencias(int mes);
  void transfere(int origem, const QString& fonteOrigem, int destino, const QString& fonteDestino, const QDate& d,
                 Centavos valor, const QString& historico);
  void arrecadaInstituto(const LinhaReceita& lr, const QDate& d, Centavos valor, const QString& origem);
  void patronalDoInstituto();

  // ---- Despesa.cpp ---------------------------------------------------------------------------
  void tabelasDespesa();
  QString descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d, const QString& obra) const;
  QString unidadeNome(const Empenho& e) const;
  const EmpenhoModelo* modeloDe(const QString& elemento);
  const EmpenhoModelo* modeloPorCategoria(const QString& catec) const;
  int credorPara(const EmpenhoModelo& m, int entidade);
  void daLinha(Empenho& e, const Linha& l) const;
  Lancto lanctoEmpenho(const Empenho& e, const QDate& d, const QString& evento, const QString& chave,
                       const QString& historico) const;
  void empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m, int mesesContrato);
  QDate dataPagamento(const Empenho& e, const QDate& liquidacao);
  void anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq, const QString& motivo);
  int liquida(Empenho& e, const QDate& d, Centavos valor, int reverte);
  CatalogoPcasp::Categoria categoria(const QString& catec) const;
  QVector<Retencao> retencoes(const Empenho& e, Centavos valor) const;
  // A payment from the account of the commitment's source, or from `conta` (an index of `contas`);
  // `estorna` reverses it and pays it again.
  void paga(const Empenho& e, int numsub, const QDate& d, Centavos valor, bool podeEstornar, int conta = -1,
            bool estorna = false);
  static QString controleRestosPago(const Empenho& e, bool debito);
  int insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub, int conta,
                   const QString& cheqn, Centavos valor, const QDate& d, int contad = 0);
  void estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta, const QDate& d,
                        Centavos liquido, const QVector<Retencao>& rets, const QString& passivo);
  void retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r, int conta, const QString& passivo);
  void folha(int mes);
  void despesas(int mes);
  void variedadeDoMes(int mes);
  void empenhaNaVariedade(const EmpenhoModelo& m, double reais, const QVector<QDate>& uteis);
  void repasses();
  int repasseConta(int entidade) const;
  void restos();
  void restosNoOrcamento();
  void restosDoExecutivoNoMes(int ent, QSet<int>& numeros);
  void folhaDosRestosDoExecutivo(int ent, QSet<int>& numeros);
  void reforcaFolhaSuplementar(int ent, const QDate& d, Centavos valor);

  // ---- Tesouraria.cpp ------------------------------------------------------------------------
  void tabelasTesouraria();
  void contasBancarias();
  int contaDe(int entidade, const QString& fonte) const;
  int contaAplicacao(int entidade) const;
  void movimenta(int conta, const QDate& d, Centavos valor);
  void item(int conta, int grupo, const QString& nome, const QDate& dtlan, const QString& cheqn,
            Centavos debit, Centavos credi, const QDate& baixa);
  void linhaDiario(const Lancto& l, const QString& balco, Centavos debito, Centavos credito);
  void lanca(const Lancto& l, const QString& debito, const QString& credito, Centavos valor);
  void itensDosBancos();
  void conciliacao();
  void encerramentoDoExercicio();
  void geradores();
  void contabilidade();  // Contabilidade.cpp

  // ---- Erros.cpp -----------------------------------------------------------------------------
  void plantaErros();
  void plantaUnidadeSemCodigo();
  void erroNaPrecondicao(const QString& descricao, const QString& mensagem);
  void erroNaVerificacao(const QString& descricao, int entidade, int mes, const QString& texto);
  void erroNoArquivo(const QString& descricao, int entidade, int mes, Arquivo arquivo, const QString& entrada);
  void erroNaParada(const QString& descricao, int entidade, int mes, Arquivo arquivo, const QString& mensagem);
  void plantaErrosContasERelacionamentos();
  void erroNoEmpenho(const QString& descricao, const EmpenhoFeito& e, const QString& erro);
  bool paradoNaVerificacao(int entidade, int mes) const;
  const EmpenhoFeito* empenhoQueAparece(const std::function<bool(const EmpenhoFeito&)>& aceita) const;
  const LiquidacaoFeita* liquidacaoQueAparece(const std::function<bool(const LiquidacaoFeita&)>& aceita) const;
};
