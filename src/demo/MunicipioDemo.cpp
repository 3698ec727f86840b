#include "demo/MunicipioDemo.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "demo/Aleatorio.h"
#include "demo/GravadorDemo.h"
#include "platform/Decimal.h"
#include "platform/Firebird.h"

namespace {

using Centavos = qint64;

QVariant dinheiro(Centavos c) { return QVariant::fromValue(Decimal(c, 2)); }
QVariant texto(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant numero(int v) { return v > 0 ? QVariant(v) : QVariant(); }

QString digitos(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

Centavos emCentavos(double reais) { return Centavos(std::llround(reais * 100.0)); }
Centavos parte(Centavos v, double fracao) { return Centavos(std::llround(double(v) * fracao)); }
// An amount rounded to whole reais (budget figures are written so).
Centavos redondo(Centavos v, Centavos passo = 100) { return (v / passo) * passo; }

const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Check digit of the CPF/CNPJ kind: sum of digits times weights, modulo 11.
int digitoVerificador(const QString& numeros, const QVector<int>& pesos) {
  int soma = 0;
  for (int i = 0; i < numeros.size(); ++i) soma += numeros[i].digitValue() * pesos[i];
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

QString geraCpf(Aleatorio& a) {
  QString n;
  for (int i = 0; i < 9; ++i) n += QChar(u'0' + a.inteiro(0, 9));
  n += QChar(u'0' + digitoVerificador(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  n += QChar(u'0' + digitoVerificador(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return n;
}

QString formataCpf(const QString& n) {
  return n.mid(0, 3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}

QString completaCnpj(QString n12) {
  n12 += QChar(u'0' + digitoVerificador(n12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  n12 += QChar(u'0' + digitoVerificador(n12, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return n12;
}

QString geraCnpj(Aleatorio& a) {
  QString n;
  for (int i = 0; i < 8; ++i) n += QChar(u'0' + a.inteiro(0, 9));
  return completaCnpj(n + QStringLiteral("0001"));
}

QString formataCnpj(const QString& n) {
  return n.mid(0, 2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

// The 44-digit access key of an electronic invoice.
QString chaveNfe(const QDate& d, const QString& cnpj, int numero, Aleatorio& a) {
  QString k = QStringLiteral("25") + d.toString(QStringLiteral("yyMM")) + digitos(cnpj) +
              QStringLiteral("55001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
              QStringLiteral("1") + QStringLiteral("%1").arg(a.inteiro(0, 99999999), 8, 10, QLatin1Char('0'));
  int soma = 0, peso = 2;
  for (int i = int(k.size()) - 1; i >= 0; --i) {
    soma += k[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return k + QChar(u'0' + (r < 2 ? 0 : 11 - r));
}

bool feriado(const QDate& d) {
  static const int fixos[][2] = {{1, 1}, {4, 21}, {5, 1}, {8, 5}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
  for (const auto& f : fixos)
    if (d.month() == f[0] && d.day() == f[1]) return true;
  return false;
}

bool diaUtil(const QDate& d) { return d.dayOfWeek() <= 5 && !feriado(d); }

QDate proximoUtil(QDate d) {
  while (!diaUtil(d)) d = d.addDays(1);
  return d;
}

QDate somaUteis(QDate d, int n) {
  while (n > 0) {
    d = d.addDays(1);
    if (diaUtil(d)) --n;
  }
  return d;
}

QDate ultimoUtil(int ano, int mes) {
  QDate d(ano, mes, QDate(ano, mes, 1).daysInMonth());
  while (!diaUtil(d)) d = d.addDays(-1);
  return d;
}

// The working day on or before `dia` of the month.
QDate utilAte(int ano, int mes, int dia) {
  QDate d(ano, mes, std::min(dia, QDate(ano, mes, 1).daysInMonth()));
  while (!diaUtil(d)) d = d.addDays(-1);
  if (d.month() != mes) d = proximoUtil(QDate(ano, mes, 1));
  return d;
}

QVector<QDate> diasUteis(int ano, int mes) {
  QVector<QDate> out;
  for (QDate d(ano, mes, 1); d.month() == mes; d = d.addDays(1))
    if (diaUtil(d)) out << d;
  return out;
}

QString pontuada(const QString& elemento, const QString& desdobro) {
  return elemento + u'.' + desdobro;
}

// A journal entry being written: entity, date, kind, event and key, and the detail columns that
// identify the conta-corrente of every account it moves.
struct Lancto {
  int ug = 0;
  QDate data;
  int ie = 1;
  QString evento, chave, historico;
  bool estorno = false;
  QChar ndocTipo = u'E';
  int anoDoc = 0;
  QString codlo;
  int ndoc = 0;
  int numliq = 0;
  QString codre, conta, vingrupo, vincodigo, fornIdent;
  QString funcao, subfuncao, programa, projativ, catec;
  int exercCompet = 0;
};

}  // namespace

// =============================================================================================

CatalogoPcasp CatalogoPcasp::carrega(fb::Connection& pcasp, int ano) {
  CatalogoPcasp c;
  const QVariant perto = pcasp.scalar(
      QStringLiteral("SELECT FIRST 1 ANO FROM TABCATEC WHERE UF = 'PB' ORDER BY ABS(ANO - ?), ANO"),
      {ano});
  const int usado = perto.isNull() ? ano : perto.toInt();
  fb::Query q(pcasp, QStringLiteral("SELECT CATEC, NOME, CONTA_VARIACAO, CONTA_COMPETEN FROM TABCATEC "
                                    "WHERE UF = 'PB' AND ANO = ?"));
  q.bindAll({usado});
  q.open();
  while (q.next())
    c.categorias.insert(q.value(0).toString(),
                        {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  fb::Query r(pcasp, QStringLiteral("SELECT CODRE, NOME, CONTA_VARIACAO FROM TABRECEITA "
                                    "WHERE UF = 'PB' AND ANO = ?"));
  r.bindAll({usado});
  r.open();
  while (r.next()) c.receitas.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});
  return c;
}

// =============================================================================================

struct MunicipioDemo::Impl {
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

  const DadosDemo& dados;
  const CatalogoPcasp& catalogo;
  OpcoesMunicipio op;
  Aleatorio sorte;
  GravadorDemo* g = nullptr;
  QStringList erros;

  QVector<Entidade> entidades;
  QVector<Unidade> unidades;
  QVector<Acao> acoes;
  QVector<Linha> linhas;
  QVector<LinhaReceita> receitas;
  QVector<Conta> contas;
  QVector<Item> itens;
  QVector<Credor> pj, pf, servidores, associacoes, concessionarias;
  int credorInss = 0, credorIpsts = 0, credorReceita = 0;
  QVector<Licitacao> licitacoes;
  QMap<QString, int> obras;          // work description -> SEQUENCIAL
  QMap<QString, QString> programas;  // theme -> programme code
  // withholdings to pay over: entity, kind ("INSS"/"RPPS"), month -> amount
  QMap<std::tuple<int, QString, int>, Centavos> consignacoes;
  // revenue of the executive's health share per month (net), passed on to the health fund in
  // the next month, and the yearly forecast of that share
  QMap<int, Centavos> saudeDoMes;
  Centavos saudeAnual = 0;
  // the executive's commitments of May and its first supplier, for the planted faults
  QVector<int> empenhosMaio;
  int primeiroCredorPj = 0;

  int proxPkemp = 1, proxSequencia = 1, proxNlancReceita = 1, proxNlancDesald = 1, proxOrdpg = 1,
      proxRateio = 1, proxNota = 1, proxContad = 1, proxTransf = 1, proxDecreto = 1, proxPat = 1,
      proxMovbem = 1, proxCodif = 1, proxFichaDespesa = 1, proxFichaReceita = 1, proxNlicitacao = 1,
      proxObra = 1, proxItem = 1, proxProjeto = 1001, proxAtividade = 2001, proxProcesso = 1;
  // What the executive's commitments of the month so far have covered (kinds, elements with and
  // without a work, a bidding), so that every month of it shows all of them.
  QSet<QString> feitosNoMes;
  // The first annulled commitment of a company, and the executive's first commitment of each
  // category, for the planted faults.
  int credorAnulado = 0;
  QMap<QString, int> primeiroEmpenho;  // category -> PKEMP

  Impl(const DadosDemo& d, const CatalogoPcasp& c, const OpcoesMunicipio& o)
      : dados(d), catalogo(c), op(o), sorte(0x5A6E5E5ULL * quint64(o.ano) + quint64(o.escala)) {}

  int ano() const { return op.ano; }
  QDate inicio() const { return proximoUtil(QDate(op.ano, 1, 2)); }
  int N() const { return op.escala; }

  // ---------------------------------------------------------------------------------------------
  // Tables

  void declaraTabelas() {
    g->colunas(QStringLiteral("CADCLI"), {"CLNT1", "ENDERE", "CID", "CGC", "EST", "MEXER", "PCASP",
                                          "FORMATO_EMP", "EMPRESA", "PREN", "PRE", "BLOQBANCO"});
    g->colunas(QStringLiteral("CONFIG_KEPO"), {"MODULO", "PARAMETRO", "VALOR"});
    g->colunas(QStringLiteral("PARAMORC"), {"LEI"});
    g->colunas(QStringLiteral("TABEMPRESA"), {"EMPRESA", "NOME", "CNPJ", "TIPO", "CODAUDESP"});
    g->colunas(QStringLiteral("TABPODER"), {"PODER", "NOME"});
    g->colunas(QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME"});
    g->colunas(QStringLiteral("TABUNIDADE"), {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP",
                                              "CODTCE", "SAGRES_NOME", "SAGRES_CPF", "SAGRES_ATO", "DT_INSERIR"});
    g->colunas(QStringLiteral("DESORC"), {"EMPRESA", "CODLO", "VALOR"});
    g->colunas(QStringLiteral("TABPROGRAMA"), {"PROGRAMA", "NOME", "OBJ_MILENIO", "DT_INSERIR"});
    g->colunas(QStringLiteral("PPATABPROGRAMAS"), {"PROGRAMA", "OBJETIVOS"});
    g->colunas(QStringLiteral("TABPROJATIV"),
               {"PROJATIV", "NOME", "TIPO", "INDICADOR", "UNIDADE", "PROGRAMA", "DT_INSERIR"});
    g->colunas(QStringLiteral("TABACAO"), {"PROJATIV", "ACAO", "NOME"});
    g->colunas(QStringLiteral("TABCATEC"),
               {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME", "COD_TCE"});
    g->colunas(QStringLiteral("FONINDUSO"), {"FONINDUSO", "DESCRICAO"});
    g->colunas(QStringLiteral("FONGRUPO"), {"FONGRUPO", "DESCRICAO"});
    g->colunas(QStringLiteral("FONCODIGO"), {"FONCODIGO", "DESCRICAO"});
    g->colunas(QStringLiteral("VINGRUPO"), {"VINGRUPO", "VINGRUPONOME"});
    g->colunas(QStringLiteral("VINCODIGO"), {"VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCODIGO_TCE"});
    g->colunas(QStringLiteral("CONPLA_KEPO"), {"BALCO", "NOME", "DT_INSERIR"});
    g->colunas(QStringLiteral("CONPLA_TCE"), {"BALCO", "NOME", "NATUREZA", "ESPECIFIC", "IDENTIFICADOR_SUP_FINAN"});
    g->colunas(QStringLiteral("EXTRA"), {"EXTRA", "EMPRESA", "TITCO", "BALCO", "BALCO_TCE", "SALDO_INICIAL"});
    g->colunas(QStringLiteral("DESDIS"),
               {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
                "PROJATIV", "ACAO", "CFPRO", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "CATEC",
                "DOTAC", "VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "CREDITO", "ESPECIAL",
                "EXTRA", "BALCO", "COD_TCE", "EXP_TCE", "RPROC", "FICHA_EXTRA", "DT_INSERIR"});
    g->colunas(QStringLiteral("CADDECRETO"), {"DECRETO", "LEI", "DTLAN"});
    g->colunas(QStringLiteral("DESALD"), {"NLANC", "FICHA", "DTLAN", "DECRETO", "IE", "VALOR"});
    g->colunas(QStringLiteral("DESFOR"), {"CODIF", "NOME", "INSMF"});
    g->colunas(QStringLiteral("CADLIC"), {"NUMLIC", "TIPO", "NOME"});
    g->colunas(QStringLiteral("CADLICITACAO"),
               {"NLICITACAO", "NUMLIC", "LICITACAO", "MODLIC", "CARONA", "OBJETO", "DATAHOMO"});
    g->colunas(QStringLiteral("TCEPI_LICIT"), {"EMPRESA", "NUMERO", "MODALIDADE", "DATAHOMO", "OBJETO"});
    g->colunas(QStringLiteral("TCEPI_PARTICIPANTES"), {"EMPRESA", "NUMERO", "MODALIDADE", "DOCUMENTO"});
    g->colunas(QStringLiteral("CADOBRA"), {"SEQUENCIAL", "NUMERO", "NUMEROTCE", "DESCRICAO"});
    g->colunas(QStringLiteral("ZARID_TIPOFOLHA"), {"CODIGO", "DESCRICAO", "DATACAD"});
    g->colunas(QStringLiteral("ZARID_ORDENADOR"), {"CODIGO", "UNIDADE", "NOME", "DTPRESTACAO", "DTPRESTACAO_FIM"});
    g->colunas(QStringLiteral("DESPES"),
               {"PKEMP", "PKEMPA", "NEMPG", "FICHA", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO",
                "CATEC", "CATEC_ANT", "CODLO_ANT", "CFPRO_ANT", "TPEM", "DATAE", "VADEM", "PRODU", "CODIF",
                "VINGRUPO", "VINCODIGO", "PROCLIC", "NUMLIC", "CODOBRA", "DTLIQ", "DOCUM", "REFORCO",
                "PRECATORIO", "BALCO_CREDITO", "BALCO_DEBITO", "DT_INSERIR", "ENVIOU_TCE"});
    g->colunas(QStringLiteral("DESSUB"),
               {"PKEMP", "NUMSUB", "NUMSUBA", "DATAE", "VADEM", "PRODU", "DOC", "TCMCE_TIPOFOLHA", "ENVIOU_TCE"});
    g->colunas(QStringLiteral("NOTA"),
               {"ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN", "VALOR", "TIPO_PB", "NFE_CHAVE_ACESSO"});
    g->colunas(QStringLiteral("RECTAB"), {"CODRE", "NOMRE", "TIPO", "VALIDO", "CODRENUMERO", "CODRE_ORIGEM"});
    g->colunas(QStringLiteral("RECDIS"),
               {"FICHA", "EMPRESA", "CODRE", "ORCADA", "VINGRUPO", "VINCODIGO", "EXTRA", "BALCO", "COD_TCE",
                "EXP_TCE", "TIPO_RET_PB", "INSS", "IRRF", "PREV", "FICHA_EXTRA"});
    g->colunas(QStringLiteral("RECORC_DEDUCOES"), {"FICHA", "CODRE_REF", "CODRE", "COD_TCE", "VALOR"});
    g->colunas(QStringLiteral("DESCON"),
               {"CONTA", "EMPRESA", "BANCO", "AGENCIA", "RECUR", "CONTAC", "BALCO", "BALCO_TCE", "VINGRUPO",
                "VINCODIGO", "DTLAN", "DT_INSERIR"});
    g->colunas(QStringLiteral("DESCON_DETALHE"),
               {"CONTAD", "CONTA", "VINGRUPO", "VINCODIGO", "BALCO_TCE", "SALDOINICIAL"});
    g->colunas(QStringLiteral("DESCON_EXTRATO"), {"CONTA", "DATA", "SALDO"});
    g->colunas(QStringLiteral("DESCON_CONCILIACAO"),
               {"ID", "CONTA", "GRUPO", "NOME", "DTLAN", "CHEQN", "DEBIT", "CREDI", "DTBAIXA"});
    g->colunas(QStringLiteral("RECEIT"),
               {"NLANC", "FICHA", "DTLAN", "VAREC", "TIPOLANC", "FICHADEDUZ", "PKEMP", "NUMSUB", "CONTA",
                "CONTAD", "HISTORICO"});
    g->colunas(QStringLiteral("ORDPAG"), {"ORDPG", "EMPRESA", "DTPAG", "COMP", "CODIF", "VALOR", "PRODU"});
    g->colunas(QStringLiteral("CHEQORD"), {"ORDPG", "CHEQN", "VALOR"});
    g->colunas(QStringLiteral("RATEIO_PAGAMENTO"),
               {"ID", "ORDPG", "ORDPGSEQ", "ITEM", "PKEMP", "NEMPG", "NUMSUB", "DESCO", "ANULA", "CONTA",
                "CONTAD", "CHEQN", "VALOR", "DTLAN", "EMPRESA"});
    g->colunas(QStringLiteral("TRANSFENTIDADE"),
               {"ID", "ENTIDADEORIGEM", "ENTIDADEDESTINO", "CONTAORIGEM", "CONTADESTINO", "VALOR", "DTLAN",
                "HISTORICO"});
    g->colunas(QStringLiteral("CONDIA_TCE"),
               {"SEQUENCIA", "UG", "DATAE", "IE", "EVENTO", "CHAVE", "ESTORNO", "BALCO", "DEBIT", "CREDI",
                "DISCRI", "NDOC_TIPO", "ANO_DOC", "CODLO", "NDOC", "NUMLIQ", "CODRE", "CONTA", "VINGRUPO",
                "VINCODIGO", "FORN_IDENT", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                "EXERC_COMPET"});
    g->colunas(QStringLiteral("PT_CADPATD"), {"CODIGO_DES", "NOME", "EMPRESA_DES"});
    g->colunas(QStringLiteral("PT_CADPATS"), {"CODIGO_SET", "NOME", "CODIGO_DES_SET"});
    g->colunas(QStringLiteral("PT_CADPAT"),
               {"CODIGO_PAT", "CHAPA_PAT", "DISCR_PAT", "BALCO_PAT", "CODIGO_SET_ATU_PAT"});
    g->colunas(QStringLiteral("PT_MOVBEM"), {"CODIGO_MOV", "CODIGO_PAT_MOV", "TIPO_MOV", "DATA_MOV", "VALOR_MOV"});
  }

  // ---------------------------------------------------------------------------------------------
  // Names

  QString nomePessoa() {
    return sorte.escolhe(dados.nomes.value(QStringLiteral("NOME"))) + u' ' +
           sorte.escolhe(dados.nomes.value(QStringLiteral("SOBRENOME"))) + u' ' +
           sorte.escolhe(dados.nomes.value(QStringLiteral("SOBRENOME")));
  }

  QString nomeEmpresa() {
    const QStringList& ramos = dados.nomes.value(QStringLiteral("RAMO"));
    const QString ramo = ramos.at(sorte.inteiro(0, int(ramos.size()) - 1));
    const QString meio = sorte.chance(0.5)
                             ? sorte.escolhe(dados.nomes.value(QStringLiteral("FANTASIA")))
                             : sorte.escolhe(dados.nomes.value(QStringLiteral("SOBRENOME"))) + u' ' +
                                   sorte.escolhe(dados.nomes.value(QStringLiteral("SOBRENOME")));
    return ramo + u' ' + meio + u' ' + sorte.escolhe(dados.nomes.value(QStringLiteral("FORMA")));
  }

  int novoCredor(const QString& nome, const QString& insmf, QVector<Credor>* lista) {
    const int codif = proxCodif++;
    g->insere(QStringLiteral("DESFOR"), {codif, nome.toUpper().left(80), texto(insmf)});
    if (lista) lista->append({codif, nome, insmf});
    insmfCredor.insert(codif, insmf);
    nomeCredor.insert(codif, nome.toUpper().left(80));
    return codif;
  }
  QHash<int, QString> nomeCredor;

  // ---------------------------------------------------------------------------------------------
  // Journal

  void linhaDiario(const Lancto& l, const QString& balco, Centavos debito, Centavos credito) {
    g->insere(QStringLiteral("CONDIA_TCE"),
              {proxSequencia++, l.ug, l.data, l.ie, l.evento, l.chave, l.estorno ? "S" : "N", balco,
               dinheiro(debito), dinheiro(credito), texto(l.historico.left(500)), QString(l.ndocTipo),
               numero(l.anoDoc), texto(l.codlo), numero(l.ndoc), numero(l.numliq), texto(l.codre),
               texto(l.conta), texto(l.vingrupo), texto(l.vincodigo), texto(l.fornIdent), texto(l.funcao),
               texto(l.subfuncao), texto(l.programa), texto(l.projativ), texto(l.catec),
               numero(l.exercCompet)});
  }

  // A balanced pair: `debito` debited and `credito` credited by `valor` (a reversal swaps them).
  void lanca(const Lancto& l, const QString& debito, const QString& credito, Centavos valor) {
    if (valor == 0) return;
    if (valor < 0) {
      lanca(l, credito, debito, -valor);
      return;
    }
    linhaDiario(l, debito, valor, 0);
    linhaDiario(l, credito, 0, valor);
  }

  Lancto lanctoEmpenho(const Empenho& e, const QDate& d, const QString& evento, const QString& chave,
                       const QString& historico) const {
    Lancto l;
    l.ug = entidades[e.entidade].m->empresa;
    l.data = d;
    l.evento = evento;
    l.chave = chave;
    l.historico = historico;
    l.ndocTipo = u'E';
    l.anoDoc = e.data.year();
    l.codlo = e.codlo;
    l.ndoc = e.nempg;
    l.vingrupo = e.fonte.section(u'.', 0, 0);
    l.vincodigo = e.fonte.section(u'.', 1, 1);
    l.fornIdent = digitos(credorInsmf(e.codif));
    l.funcao = e.funcao;
    l.subfuncao = e.subfuncao;
    l.programa = e.programa;
    l.projativ = e.projativ;
    l.catec = e.catec;
    l.exercCompet = e.data.year();
    return l;
  }

  QHash<int, QString> insmfCredor;
  QString credorInsmf(int codif) const { return insmfCredor.value(codif); }

  // ---------------------------------------------------------------------------------------------
  // Bank movements and reconciliation items

  void movimenta(int conta, const QDate& d, Centavos valor) { contas[conta].movimentos[d] += valor; }

  void item(int conta, int grupo, const QString& nome, const QDate& dtlan, const QString& cheqn,
            Centavos debit, Centavos credi, const QDate& baixa) {
    itens.append({conta, grupo, nome, dtlan, cheqn, debit, credi, baixa});
  }

  int contaDe(int entidade, const QString& fonte) const {
    for (int i = 0; i < contas.size(); ++i)
      if (contas[i].entidade == entidade && contas[i].m->fonte == fonte && !contas[i].m->caixa()) return i;
    throw ErroDadosDemo(QStringLiteral("Nenhuma conta bancária da entidade %1 para o vínculo %2")
                            .arg(entidades[entidade].m->empresa)
                            .arg(fonte));
  }

  int insereReceita(int ficha, const QDate& d, Centavos valor, int tipolanc, int fichaDeduz, int pkemp,
                    int numsub, int conta, const QString& historico) {
    const int nlanc = proxNlancReceita++;
    g->insere(QStringLiteral("RECEIT"),
              {nlanc, ficha, d, dinheiro(valor), tipolanc, numero(fichaDeduz), numero(pkemp),
               pkemp ? QVariant(numsub) : QVariant(), contas[conta].m->conta, contas[conta].contad,
               texto(historico.left(200))});
    movimenta(conta, d, valor);
    return nlanc;
  }

  int insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub, int conta,
                   const QString& cheqn, Centavos valor, const QDate& d, int contad = 0) {
    const int id = proxRateio++;
    g->insere(QStringLiteral("RATEIO_PAGAMENTO"),
              {id, ordpg, ordpgSeq, item, e.pkemp, e.nempg, numsub, dinheiro(0), valor < 0 ? "S" : "N",
               contas[conta].m->conta, contad ? contad : contas[conta].contad, cheqn, dinheiro(valor), d,
               entidades[e.entidade].m->empresa});
    movimenta(conta, d, -valor);
    return id;
  }

  // ---------------------------------------------------------------------------------------------
  // Registers

  void cadastros() {
    const QDate ini = inicio();
    // Entities and the installation record.
    for (const EntidadeModelo& m : dados.entidades) {
      Entidade e;
      e.m = &m;
      e.cnpj = m.chave == u'P' ? completaCnpj(digitos(dados.municipio.value(QStringLiteral("CNPJ_RAIZ"))) +
                                               QStringLiteral("0001"))
                               : geraCnpj(sorte);
      entidades << e;
      g->insere(QStringLiteral("TABEMPRESA"), {m.empresa, m.nome.toUpper(), formataCnpj(e.cnpj), m.tipo, m.codaudesp});
    }
    const Entidade& pref = entidades[indiceEntidade(u'P')];
    g->insere(QStringLiteral("CADCLI"),
              {pref.m->nome.toUpper(), dados.municipio.value(QStringLiteral("ENDERECO")).toUpper(),
               dados.cidade().toUpper(), formataCnpj(pref.cnpj), "PB", QString::number(ano()), "S", QVariant(),
               pref.m->empresa, dados.municipio.value(QStringLiteral("PREFEITO")).toUpper(),
               dados.municipio.value(QStringLiteral("TITULO_PREFEITO")).toUpper(), "N"});
    g->insere(QStringLiteral("CONFIG_KEPO"), {"CONTAS", "RECEITA_DETALHE", "S"});
    g->insere(QStringLiteral("CONFIG_KEPO"), {"CONTAS", "CTA_PAG_DESCO", "S"});
    g->insere(QStringLiteral("PARAMORC"), {dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt()});

    // Chart of accounts, sources of funds.
    for (const ContaPlanoModelo& c : dados.plano)
      g->insere(QStringLiteral("CONPLA_TCE"),
                {c.balco, c.nome.toUpper(), c.natureza,
                 c.tipoContaCorrente.isEmpty() ? QVariant() : QVariant(QStringLiteral("(") + c.tipoContaCorrente + QStringLiteral(") ")),
                 c.isf});
    g->insere(QStringLiteral("FONINDUSO"), {"0", "RECURSOS DO EXERCÍCIO CORRENTE"});
    g->insere(QStringLiteral("FONINDUSO"), {"1", "RECURSOS DE EXERCÍCIOS ANTERIORES"});
    for (auto it = dados.gruposFonte.cbegin(); it != dados.gruposFonte.cend(); ++it) {
      g->insere(QStringLiteral("VINGRUPO"), {it.key(), it.value().toUpper()});
      g->insere(QStringLiteral("FONGRUPO"), {it.key(), it.value().toUpper()});
    }
    QSet<QString> codigosTce;
    for (const FonteModelo& f : dados.fontes) {
      g->insere(QStringLiteral("VINCODIGO"), {f.grupo, f.codigo, f.nome.toUpper().left(40), f.tce});
      if (!codigosTce.contains(f.tce)) {
        codigosTce.insert(f.tce);
        g->insere(QStringLiteral("FONCODIGO"), {f.tce, f.nome.toUpper()});
      }
    }
    for (const auto& c : {std::pair<const char*, const char*>{"3111", "CAIXA"},
                          {"3112", "BANCOS CONTA MOVIMENTO"},
                          {"3113", "APLICAÇÕES FINANCEIRAS"}})
      g->insere(QStringLiteral("CONPLA_KEPO"), {c.first, c.second, ini});
    for (const ExtraModelo& x : dados.extras)
      g->insere(QStringLiteral("CONPLA_KEPO"), {x.balco, x.titulo.toUpper(), ini});

    // Creditors.
    for (Entidade& e : entidades)
      e.credorFolha = novoCredor(QStringLiteral("SERVIDORES DA ") + e.m->nome, formataCnpj(e.cnpj), nullptr);
    credorInss = novoCredor(QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"),
                            formataCnpj(geraCnpj(sorte)), nullptr);
    credorReceita = novoCredor(QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL"),
                               formataCnpj(geraCnpj(sorte)), nullptr);
    credorIpsts = novoCredor(entidades[indiceEntidade(u'I')].m->nome,
                             formataCnpj(entidades[indiceEntidade(u'I')].cnpj), nullptr);
    const int nPj = std::min(900, 25 + 15 * N()), nPf = std::min(500, 15 + 8 * N()),
              nServ = std::min(200, 10 + 3 * N());
    for (int i = 0; i < nPj; ++i) novoCredor(nomeEmpresa(), formataCnpj(geraCnpj(sorte)), &pj);
    for (int i = 0; i < nPf; ++i) novoCredor(nomePessoa(), formataCpf(geraCpf(sorte)), &pf);
    for (int i = 0; i < nServ; ++i) novoCredor(nomePessoa(), formataCpf(geraCpf(sorte)), &servidores);
    for (const QString& n : dados.nomes.value(QStringLiteral("ENTIDADE")))
      novoCredor(n + QStringLiteral(" DE ") + dados.cidade(), formataCnpj(geraCnpj(sorte)), &associacoes);
    for (const QString& n : dados.nomes.value(QStringLiteral("CONCESSIONARIA")))
      novoCredor(n, formataCnpj(geraCnpj(sorte)), &concessionarias);

    unidadesEAcoes();
    linhasDeDespesa();
    receitasEContas();
    extras();
    responsaveis();
    patrimonio();
  }

  int indiceEntidade(QChar chave) const {
    for (int i = 0; i < entidades.size(); ++i)
      if (entidades[i].m->chave == chave) return i;
    throw ErroDadosDemo(QStringLiteral("Entidade %1 ausente dos dados da demonstração").arg(chave));
  }

  void unidadesEAcoes() {
    const QDate ini = inicio();
    const int nUnidades = std::min(int(dados.unidades.size()), 11 + (N() - 1));
    g->insere(QStringLiteral("TABPODER"), {"1", "PODER LEGISLATIVO"});
    g->insere(QStringLiteral("TABPODER"), {"2", "PODER EXECUTIVO"});
    QSet<QString> orgaos;
    for (int i = 0; i < nUnidades; ++i) {
      const UnidadeModelo& m = dados.unidades[i];
      Unidade u;
      u.m = &m;
      u.entidade = indiceEntidade(m.entidade);
      u.cpfChefe = geraCpf(sorte);
      const QString chaveOrgao = m.poder + m.orgao;
      if (!orgaos.contains(chaveOrgao)) {
        orgaos.insert(chaveOrgao);
        g->insere(QStringLiteral("TABORGAO"), {m.poder, m.orgao, m.nome.toUpper().left(60)});
      }
      static const char* const tipos[] = {"", "Câmara Municipal", "Prefeitura Municipal/Secretarias",
                                          "Autarquia", "Fundação", "Sociedade de Economia Mista", "Fundos",
                                          "Empresas Públicas", "Autarquia Previdenciária", "Fundo Previdenciário"};
      const int tipo = m.tipoTce.toInt();
      static const char* const atos[] = {"1 Lei", "2 Decreto", "3 Portaria"};
      g->insere(QStringLiteral("TABUNIDADE"),
                {m.poder, m.orgao, m.unidade, m.codlo(), m.nome.toUpper().left(60),
                 m.codlo().toInt() % 100000,
                 (QString::number(tipo) + u' ' + QString::fromUtf8(tipos[tipo])).left(20),
                 nomePessoa().toUpper(), u.cpfChefe,
                 QString::fromUtf8(atos[m.poder == u"1" ? 0 : sorte.inteiro(1, 2)]), ini});
      Entidade& e = entidades[u.entidade];
      if (e.codloPrincipal.isEmpty()) e.codloPrincipal = m.codlo();
      unidades << u;
    }

    // Programmes of the themes in use, then the actions.
    QStringList temas;
    for (const Unidade& u : unidades)
      if (!temas.contains(u.m->tema)) temas << u.m->tema;
    for (const QString& t : temas) {
      const TemaModelo& tm = dados.tema(t);
      programas.insert(t, tm.programa);
      g->insere(QStringLiteral("TABPROGRAMA"), {tm.programa, tm.nomePrograma.toUpper(), tm.objMilenio, ini});
      g->insere(QStringLiteral("PPATABPROGRAMAS"), {tm.programa, tm.objetivos});
    }
    // Every unit keeps the upkeep activity of its theme; the other actions of the themes are
    // shared out among the units until the scale's number of actions is reached.
    for (int u = 0; u < unidades.size(); ++u) novaAcao(u, modelosDoTema(unidades[u].m->tema).first(), {}, ini);
    const int alvo = std::max(int(unidades.size()), 10 * N());
    QMap<QString, int> usos;
    // The executive has a public work under way from January on: a project with works.
    const auto temObras = [](const AcaoModelo* am) {
      for (const ElementoAcao& e : am->elementos)
        if (e.elemento == u"4.4.90.51") return true;
      return false;
    };
    for (int u = 0; u < unidades.size() && usos.isEmpty(); ++u) {
      if (unidades[u].m->entidade != u'P') continue;
      for (const AcaoModelo* am : modelosDoTema(unidades[u].m->tema))
        if (am->tipo == u'1' && temObras(am)) {
          novaAcao(u, am, {}, ini);
          usos[am->nome]++;
          break;
        }
    }
    int guarda = 0;
    while (acoes.size() < alvo && guarda++ < 100000) {
      QVector<double> pesos;
      for (const Unidade& u : unidades) pesos << dados.tema(u.m->tema).peso;
      const int u = sorte.ponderado(pesos);
      const QVector<const AcaoModelo*> modelos = modelosDoTema(unidades[u].m->tema);
      const AcaoModelo* am = modelos.size() > 1 ? modelos[sorte.inteiro(1, int(modelos.size()) - 1)] : modelos[0];
      const QString chave = am->nome;
      const int n = usos[chave]++;
      const QString local = n == 0 && am != modelos[0] ? QString()
                                                        : sorte.escolhe(dados.nomes.value(QStringLiteral("LOCAL")));
      novaAcao(u, am, local, ini);
    }
  }

  QVector<const AcaoModelo*> modelosDoTema(const QString& tema) const {
    QVector<const AcaoModelo*> out;
    for (const AcaoModelo& a : dados.acoes)
      if (a.tema == tema) out << &a;
    if (out.isEmpty()) throw ErroDadosDemo(QStringLiteral("Tema sem ações nos dados da demonstração: %1").arg(tema));
    return out;
  }

  int novaAcao(int unidade, const AcaoModelo* am, const QString& local, const QDate& insercao) {
    Acao a;
    a.tipo = am->tipo;
    a.projativ = QStringLiteral("%1").arg(am->tipo == u'1' ? proxProjeto++ : proxAtividade++, 4, 10, QLatin1Char('0'));
    a.nome = local.isEmpty() ? am->nome : am->nome + QStringLiteral(" - ") + local;
    a.tema = unidades[unidade].m->tema;
    a.programa = programas.value(a.tema);
    a.subfuncao = am->subfuncao;
    a.unidade = unidade;
    a.modelo = am;
    g->insere(QStringLiteral("TABPROJATIV"),
              {a.projativ, a.nome.toUpper().left(100), QString(a.tipo), am->indicador, am->produto, a.programa,
               insercao});
    g->insere(QStringLiteral("TABACAO"), {a.projativ, "0001", a.nome.toUpper().left(100)});
    acoes << a;
    return int(acoes.size()) - 1;
  }

  QString fonteDe(const ElementoAcao& e, const TemaModelo& t) const {
    if (e.fonte == u"P") return t.fontePessoal;
    if (e.fonte == u"C") return t.fonteCusteio;
    return e.fonte;
  }

  int novaLinha(int acao, const QString& elemento, const QString& fonte, Centavos dotac, const QDate& insercao,
                bool especial) {
    const Acao& a = acoes[acao];
    const Unidade& u = unidades[a.unidade];
    const TemaModelo& t = dados.tema(a.tema);
    Linha l;
    l.ficha = proxFichaDespesa++;
    l.entidade = u.entidade;
    l.unidade = a.unidade;
    l.acao = acao;
    l.elemento = elemento;
    l.fonte = fonte;
    l.funcao = t.funcao;
    l.subfuncao = a.subfuncao;
    l.programa = a.programa;
    l.projativ = a.projativ;
    l.cfpro = l.funcao + u'.' + l.subfuncao + u'.' + l.programa + u'.' + l.projativ;
    l.peso = dados.pesoElemento.value(elemento, 1.0) * t.peso;
    l.dotac = dotac;
    linhas << l;
    if (!especial) return int(linhas.size()) - 1;
    escreveLinha(linhas.last(), insercao, true);
    return int(linhas.size()) - 1;
  }

  void escreveLinha(const Linha& l, const QDate& insercao, bool especial) {
    const Unidade& u = unidades[l.unidade];
    const QStringList p = l.elemento.split(u'.');
    const FonteModelo& f = dados.fonte(l.fonte);
    g->insere(QStringLiteral("DESDIS"),
              {l.ficha, entidades[l.entidade].m->empresa, u.m->poder, u.m->orgao, u.m->unidade, u.m->codlo(),
               l.funcao, l.subfuncao, l.programa, l.projativ, "0001", l.cfpro, p[0], p[1], p[2], p[3], "00",
               pontuada(l.elemento, QStringLiteral("00")), dinheiro(l.dotac), f.grupo, f.codigo, "0",
               f.grupo, f.tce, especial ? "ES" : "OR", especial ? "S" : "N", "N", QVariant(), QVariant(), "S",
               QVariant(), QVariant(), insercao});
  }

  void linhasDeDespesa() {
    for (int a = 0; a < acoes.size(); ++a) {
      const TemaModelo& t = dados.tema(acoes[a].tema);
      for (const ElementoAcao& e : acoes[a].modelo->elementos) novaLinha(a, e.elemento, fonteDe(e, t), 0, {}, false);
    }
  }

  // Yearly resources of an entity and source of funds, in cents, from the revenue forecast.
  QMap<std::pair<int, QString>, Centavos> recursos;
  Centavos duodecimo = 0;

  void receitasEContas() {
    const QDate ini = inicio();
    // Revenue codes.
    QStringList codigos;
    for (const ReceitaModelo& r : dados.receitas)
      if (!codigos.contains(r.codre)) codigos << r.codre;
    codigos << QStringLiteral("1210.29.01") << QStringLiteral("7210.29.00");
    for (const QString& c : codigos) {
      const auto it = catalogo.receitas.constFind(digitos(c).left(8));
      if (it == catalogo.receitas.cend())
        throw ErroDadosDemo(QStringLiteral("Receita sem regra na base PCASP: %1").arg(c));
      g->insere(QStringLiteral("RECTAB"), {c, it->nome.toUpper().left(120), "A", "S", digitos(c), c});
    }
    g->insere(QStringLiteral("RECTAB"),
              {"9510.00.00", "DEDUÇÃO DA RECEITA PARA A FORMAÇÃO DO FUNDEB", "A", "S", "95100000", "9510.00.00"});
    for (const ExtraModelo& x : dados.extras)
      if (!x.codre.isEmpty())
        g->insere(QStringLiteral("RECTAB"), {x.codre, x.titulo.toUpper(), "A", "S", digitos(x.codre), x.codre});

    // Budget revenue lines of the patterns.
    for (const ReceitaModelo& r : dados.receitas) {
      LinhaReceita l;
      l.ficha = proxFichaReceita++;
      l.entidade = indiceEntidade(r.entidade);
      l.codre = r.codre;
      l.fonte = r.fonte;
      l.postagem = r.postagem;
      l.deduz = r.deduzFundeb;
      l.anual = emCentavos(double(r.anual) * N());
      receitas << l;
      const Centavos liquido = l.deduz ? l.anual - parte(l.anual, 0.2) : l.anual;
      recursos[{l.entidade, l.fonte}] += liquido;
    }
    // The legislative gets its monthly share from the executive; the executive's health share
    // goes to the health fund.
    const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C'), f = indiceEntidade(u'F'), inst = indiceEntidade(u'I');
    Centavos base = 0;
    for (const LinhaReceita& l : receitas)
      if (l.entidade == p && l.fonte.startsWith(QStringLiteral("001."))) base += l.anual;
    duodecimo = redondo(parte(base, 0.06), 1200);
    recursos[{p, QStringLiteral("001.001")}] -= duodecimo;
    recursos[{c, QStringLiteral("001.001")}] += duodecimo;
    saudeAnual = recursos.value({p, QStringLiteral("001.003")});
    recursos[{f, QStringLiteral("001.003")}] += saudeAnual;
    recursos[{p, QStringLiteral("001.003")}] = 0;

    // Appropriations of every entity but the pension institute, then its contributions.
    dimensiona([inst](const Linha& l) { return l.entidade != inst; });
    Centavos servidor = 0, patronal = 0;
    for (const Linha& l : linhas) {
      if (l.elemento == u"3.1.90.11") servidor += parte(l.dotac, 0.11);
      if (l.elemento == u"3.1.91.13") patronal += l.dotac;
    }
    recursos[{inst, QStringLiteral("004.001")}] += servidor + patronal;
    dimensiona([inst](const Linha& l) { return l.entidade == inst; });

    for (const Linha& l : linhas) escreveLinha(l, ini, false);
    QMap<std::pair<int, QString>, Centavos> orcamentoUnidade;
    for (const Linha& l : linhas) orcamentoUnidade[{entidades[l.entidade].m->empresa, unidades[l.unidade].m->codlo()}] += l.dotac;
    for (auto it = orcamentoUnidade.cbegin(); it != orcamentoUnidade.cend(); ++it)
      g->insere(QStringLiteral("DESORC"), {it.key().first, it.key().second, dinheiro(it.value())});

    // Revenue lines, the institute's contributions and the deduction line.
    const auto insereRecdis = [&](const LinhaReceita& l) {
      const FonteModelo& fm = dados.fonte(l.fonte);
      const QString cod = digitos(l.codre);
      const bool iss = l.codre.startsWith(QStringLiteral("1113.05")), irrf = l.codre.startsWith(QStringLiteral("1112.04"));
      g->insere(QStringLiteral("RECDIS"),
                {l.ficha, entidades[l.entidade].m->empresa, l.codre, dinheiro(l.anual), fm.grupo, fm.codigo, "N",
                 QVariant(), cod, "S", iss ? QVariant("1") : irrf ? QVariant("2") : QVariant(), "N",
                 irrf ? "S" : "N", "N", QVariant()});
      if (l.deduz)
        g->insere(QStringLiteral("RECORC_DEDUCOES"),
                  {l.ficha, "9510.00.00", l.codre, QStringLiteral("95") + cod, dinheiro(parte(l.anual, 0.2))});
    };
    LinhaReceita servidorRpps, patronalRpps;
    servidorRpps.ficha = proxFichaReceita++;
    servidorRpps.entidade = inst;
    servidorRpps.codre = QStringLiteral("1210.29.01");
    servidorRpps.fonte = QStringLiteral("004.001");
    servidorRpps.postagem = QStringLiteral("RET");
    servidorRpps.anual = servidor;
    patronalRpps = servidorRpps;
    patronalRpps.ficha = proxFichaReceita++;
    patronalRpps.codre = QStringLiteral("7210.29.00");
    patronalRpps.anual = patronal;
    receitas << servidorRpps << patronalRpps;
    for (const LinhaReceita& l : receitas) insereRecdis(l);
    // The refunds of the service tax the budget expects: a deduction the court receives under the
    // revenue's own code.
    for (const LinhaReceita& l : receitas)
      if (l.entidade == p && l.codre == u"1113.05.00" && l.fonte == u"001.001") {
        g->insere(QStringLiteral("RECORC_DEDUCOES"),
                  {l.ficha, "9510.00.00", l.codre, digitos(l.codre), dinheiro(redondo(parte(l.anual, 0.01)))});
        break;
      }
    fichaDeducao = proxFichaReceita++;
    Centavos deducoes = 0;
    for (const LinhaReceita& l : receitas)
      if (l.deduz) deducoes += parte(l.anual, 0.2);
    g->insere(QStringLiteral("RECDIS"),
              {fichaDeducao, entidades[p].m->empresa, "9510.00.00", dinheiro(-deducoes), "001", "001", "N",
               QVariant(), QVariant(), "S", QVariant(), "N", "N", "N", QVariant()});

    // Accounts: a month and a half of resources in hand, plus what the carried-over commitments
    // of the source will take.
    for (const ContaModelo& m : dados.contas) {
      Conta ct;
      ct.m = &m;
      ct.entidade = indiceEntidade(m.entidade);
      ct.contad = proxContad++;
      contas << ct;
    }
    for (int i = 0; i < contas.size(); ++i) {
      Conta& ct = contas[i];
      const FonteModelo& fm = dados.fonte(ct.m->fonte);
      if (ct.m->caixa()) {
        ct.saldoInicial = emCentavos(1500.0 * N());
      } else if (ct.entidade == p && ct.m->fonte == u"001.003") {
        ct.saldoInicial = saudeAnual / 12;  // December's share, passed on in January
      } else if (contaDe(ct.entidade, ct.m->fonte) == i) {
        ct.saldoInicial = redondo(parte(std::max<Centavos>(recursos.value({ct.entidade, ct.m->fonte}), 0), 0.125));
      } else {
        ct.saldoInicial = redondo(emCentavos(250000.0 * N() * sorte.fator(0.3)));
      }
      g->insere(QStringLiteral("DESCON"),
                {ct.m->conta, entidades[ct.entidade].m->empresa, ct.m->banco, ct.m->agencia, ct.m->titulo.toUpper(),
                 ct.m->balco, ct.m->balco, ct.m->balcoTce, fm.grupo, fm.codigo, ini, ini});
      g->insere(QStringLiteral("DESCON_DETALHE"),
                {ct.contad, ct.m->conta, fm.grupo, fm.codigo, ct.m->balcoTce, dinheiro(ct.saldoInicial)});
    }
    for (LinhaReceita& l : receitas)
      l.conta = l.codre.startsWith(QStringLiteral("1325")) && l.entidade == inst ? contaAplicacao(inst)
                                                                                 : contaDe(l.entidade, l.fonte);
  }

  int contaAplicacao(int entidade) const {
    for (int i = 0; i < contas.size(); ++i)
      if (contas[i].entidade == entidade && contas[i].m->balcoTce == u"111115000") return i;
    return contaDe(entidade, QStringLiteral("004.001"));
  }

  int fichaDeducao = 0;

  // Shares the resources of each entity and source among its lines by their weights.
  template <typename Filtro>
  void dimensiona(Filtro inclui) {
    QMap<std::pair<int, QString>, double> pesos;
    for (const Linha& l : linhas)
      if (inclui(l)) pesos[{l.entidade, l.fonte}] += l.peso;
    for (Linha& l : linhas) {
      if (!inclui(l)) continue;
      const double total = pesos.value({l.entidade, l.fonte});
      const Centavos pote = std::max<Centavos>(recursos.value({l.entidade, l.fonte}), 0);
      l.dotac = total > 0 ? redondo(parte(pote, 0.95 * l.peso / total), 10000) : 0;
    }
  }

  void extras() {
    const QDate ini = inicio();
    for (int e = 0; e < entidades.size(); ++e) {
      Entidade& ent = entidades[e];
      for (const ExtraModelo& x : dados.extras) {
        g->insere(QStringLiteral("EXTRA"), {x.extra, ent.m->empresa, x.titulo.toUpper(), x.balco, x.balcoTce, dinheiro(0)});
        const bool restos = x.tipo == u"RPP" || x.tipo == u"RPNP";
        const int ficha = 9000 + proxFichaExtra++;
        const Unidade& u = unidadePrincipal(e);
        g->insere(QStringLiteral("DESDIS"),
                  {ficha, ent.m->empresa, u.m->poder, u.m->orgao, u.m->unidade, u.m->codlo(), QVariant(), QVariant(),
                   QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                   QVariant(), QVariant(), dinheiro(0), "001", "001", QVariant(), QVariant(), QVariant(), QVariant(),
                   "N", "S", x.balco, x.codTceDespesa, "S", restos ? QVariant(x.tipo == u"RPP" ? "S" : "N") : QVariant(),
                   x.extra, ini});
        ent.fichaExtra.insert(x.tipo, ficha);
        if (!x.codre.isEmpty()) {
          const int rf = proxFichaReceita++;
          g->insere(QStringLiteral("RECDIS"),
                    {rf, ent.m->empresa, x.codre, dinheiro(0), "001", "001", "S", x.balco, x.codTceReceita, "S",
                     x.tipoRetencao, x.tipo == u"INSS" ? "S" : "N", "N", x.tipo == u"RPPS" ? "S" : "N", x.extra});
          ent.receitaExtra.insert(x.tipo, rf);
        }
      }
    }
  }
  int proxFichaExtra = 1;

  const Unidade& unidadePrincipal(int entidade) const {
    for (const Unidade& u : unidades)
      if (u.entidade == entidade) return u;
    return unidades.first();
  }


  void responsaveis() {
    const QDate ini(ano(), 1, 1), fim(ano(), 12, 31), meio(ano(), 6, 30);
    for (int e = 0; e < entidades.size(); ++e) {
      const QString cpf = geraCpf(sorte);
      const bool dois = entidades[e].m->chave == u'P';
      g->insere(QStringLiteral("ZARID_ORDENADOR"),
                {cpf, QString::number(entidades[e].m->empresa), nomePessoa().toUpper(), ini, dois ? meio : fim});
      if (dois)
        g->insere(QStringLiteral("ZARID_ORDENADOR"),
                  {geraCpf(sorte), QString::number(entidades[e].m->empresa), nomePessoa().toUpper(), meio.addDays(1), fim});
    }
    const QDate cad = inicio();
    for (const auto& f : {std::pair<const char*, const char*>{"01", "SERVIDORES EFETIVOS"},
                          {"02", "SERVIDORES COMISSIONADOS"},
                          {"03", "CONTRATADOS POR EXCEPCIONAL INTERESSE PÚBLICO"},
                          {"04", "APOSENTADOS"},
                          {"05", "PENSIONISTAS"}})
      g->insere(QStringLiteral("ZARID_TIPOFOLHA"), {f.first, QString::fromUtf8(f.second), cad});
  }


  void patrimonio() {
    for (int e = 0; e < entidades.size(); ++e)
      g->insere(QStringLiteral("PT_CADPATD"), {entidades[e].m->empresa, entidades[e].m->nome.toUpper().left(60), entidades[e].m->empresa});
    for (int u = 0; u < unidades.size(); ++u) {
      unidades[u].setor = u + 1;
      g->insere(QStringLiteral("PT_CADPATS"),
                {u + 1, unidades[u].m->nome.toUpper().left(60), entidades[unidades[u].entidade].m->empresa});
    }
  }

  // The categories of TABCATEC: the element rows of the appropriation lines and the
  // sub-element rows the commitments may use, named after the PCASP catalogue.
  void categorias() {
    QStringList elementos;
    for (const AcaoModelo& a : dados.acoes)
      for (const ElementoAcao& e : a.elementos)
        if (!elementos.contains(e.elemento)) elementos << e.elemento;
    elementos.sort();
    for (const QString& el : elementos) {
      const QStringList p = el.split(u'.');
      g->insere(QStringLiteral("TABCATEC"),
                {pontuada(el, QStringLiteral("00")), p[0], p[1], p[2], p[3], "00",
                 dados.elementos.value(p[3], el).toUpper().left(60), QVariant()});
      QSet<QString> feitas;
      for (const EmpenhoModelo& m : dados.empenhos) {
        if (m.elemento != el || feitas.contains(m.catec)) continue;
        feitas.insert(m.catec);
        const auto it = catalogo.categorias.constFind(digitos(m.catec) + QStringLiteral("00"));
        if (it == catalogo.categorias.cend())
          throw ErroDadosDemo(QStringLiteral("Categoria sem regra na base PCASP: %1").arg(m.catec));
        g->insere(QStringLiteral("TABCATEC"),
                  {m.catec, p[0], p[1], p[2], p[3], m.catec.right(2), it->nome.toUpper().left(60), m.catec});
      }
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Budget: initial entries and decrees

  void orcamentoInicial() {
    const QDate d = inicio();
    for (const Linha& l : linhas) {
      Lancto x;
      x.ug = entidades[l.entidade].m->empresa;
      x.data = d;
      x.ie = 4;
      x.evento = QStringLiteral("5.22-01");
      x.chave = QStringLiteral("DOTACAO %1").arg(l.ficha);
      x.historico = QStringLiteral("Registro da dotação inicial da ficha %1").arg(l.ficha);
      preencheLinha(x, l);
      lanca(x, QStringLiteral("522110000"), QStringLiteral("622110000"), l.dotac);
    }
    for (const LinhaReceita& r : receitas) {
      Lancto x = lanctoReceita(r, d, QStringLiteral("PREVISAO %1").arg(r.ficha));
      x.ie = 4;
      x.evento = QStringLiteral("5.21-01");
      x.historico = QStringLiteral("Registro da previsão inicial da receita %1").arg(r.codre);
      lanca(x, QStringLiteral("521110000"), QStringLiteral("621100000"), r.anual);
    }
  }

  void preencheLinha(Lancto& x, const Linha& l) const {
    x.codlo = unidades[l.unidade].m->codlo();
    x.funcao = l.funcao;
    x.subfuncao = l.subfuncao;
    x.programa = l.programa;
    x.projativ = l.projativ;
    x.catec = pontuada(l.elemento, QStringLiteral("00"));
    x.vingrupo = l.fonte.section(u'.', 0, 0);
    x.vincodigo = l.fonte.section(u'.', 1, 1);
    x.exercCompet = ano();
    x.ndocTipo = u'D';
  }

  Lancto lanctoReceita(const LinhaReceita& r, const QDate& d, const QString& chave) const {
    Lancto x;
    x.ug = entidades[r.entidade].m->empresa;
    x.data = d;
    x.evento = QStringLiteral("6.21-01");
    x.chave = chave;
    x.ndocTipo = u'R';
    x.codre = digitos(r.codre);
    x.vingrupo = r.fonte.section(u'.', 0, 0);
    x.vincodigo = r.fonte.section(u'.', 1, 1);
    x.conta = r.conta >= 0 ? contas[r.conta].m->conta : QString();
    x.exercCompet = ano();
    return x;
  }

  void movimentoOrcamentario(int decreto, const QDate& d, int linha, int ie, Centavos valor, bool especial) {
    Linha& l = linhas[linha];
    l.movimentos += valor;
    g->insere(QStringLiteral("DESALD"), {proxNlancDesald++, l.ficha, d, decreto, ie, dinheiro(valor)});
    Lancto x;
    x.ug = entidades[l.entidade].m->empresa;
    x.data = d;
    x.evento = QStringLiteral("5.22-02");
    x.chave = QStringLiteral("DECRETO %1").arg(decreto);
    x.historico = QStringLiteral("Decreto nº %1/%2 - alteração da ficha %3").arg(decreto).arg(ano()).arg(l.ficha);
    preencheLinha(x, l);
    if (valor > 0)
      lanca(x, especial ? QStringLiteral("522120200") : QStringLiteral("522120101"), QStringLiteral("622110000"), valor);
    else
      lanca(x, QStringLiteral("622110000"), QStringLiteral("522190400"), -valor);
  }

  // The budget lines of an entity and source that can give `valor` and keep a margin.
  QVector<int> doadoras(int entidade, const QString& fonte, Centavos valor, int exceto) const {
    QVector<int> out;
    for (int i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      if (i != exceto && l.entidade == entidade && l.fonte == fonte && !l.pessoal() && l.disponivel() > 3 * valor)
        out << i;
    }
    return out;
  }

  // Kinds of movement of an appropriation line (DESALD.IE): 1 a credit opened on the line (an
  // annulment when negative), 2 a credit covered by the excess of revenue, 3 the annulment that
  // covers a credit, 4 a credit covered by the previous year's financial surplus, 5 a credit
  // covered by a credit operation, 8 and 9 a reallocation between lines (remanejamento and
  // transposição: the line that receives and the line that gives).
  enum Cobertura { Anulacao = 3, Excesso = 2, Superavit = 4, OperacaoCredito = 5, Remanejamento = 8,
                   Transposicao = 9 };

  // How the first decree of the month covers its credit.
  static Cobertura coberturaDoMes(int mes) {
    switch (mes) {
      case 2: return Superavit;
      case 4: return Remanejamento;
      case 5: return OperacaoCredito;
      case 7:
      case 11: return Excesso;
      case 9: return Transposicao;
      default: return Anulacao;
    }
  }

  // How the special credit (a new line) of the month is covered.
  static Cobertura coberturaEspecial(int mes) {
    if (mes == 4 || mes == 8) return Superavit;
    if (mes == 3 || mes == 11) return Excesso;
    if (mes == 6) return OperacaoCredito;
    return Anulacao;
  }

  void decretos(int mes) {
    const QVector<QDate> uteis = diasUteis(ano(), mes);
    const int n = 1 + std::min(7, N() / 8);
    const int lei = dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt();
    for (int k = 0; k < n; ++k) {
      const QDate d = uteis[std::min(int(uteis.size()) - 1, sorte.inteiro(0, 7))];
      // A line to reinforce, chosen by weight among the lines that are not payroll.
      QVector<double> pesos;
      for (const Linha& l : linhas) pesos << (l.pessoal() || l.dotac == 0 ? 0.0 : l.peso);
      const int alvo = sorte.ponderado(pesos);
      if (alvo < 0) return;
      const Linha& la = linhas[alvo];
      const Centavos valor = redondo(parte(la.dotac, 0.02 + 0.06 * sorte.real()), 10000);
      if (valor <= 0) continue;
      const Cobertura cobertura = k == 0 ? coberturaDoMes(mes) : Anulacao;
      const bool comDoadora = cobertura == Anulacao || cobertura == Remanejamento || cobertura == Transposicao;
      QVector<int> doa;
      if (comDoadora) {
        doa = doadoras(la.entidade, la.fonte, valor, alvo);
        if (doa.isEmpty()) continue;
      }
      const int decreto = proxDecreto++;
      g->insere(QStringLiteral("CADDECRETO"), {decreto, sorte.chance(0.8) ? QVariant(lei) : QVariant(), d});
      const int doadora = comDoadora ? doa[sorte.inteiro(0, int(doa.size()) - 1)] : -1;
      switch (cobertura) {
        case Remanejamento:
        case Transposicao:
          movimentoOrcamentario(decreto, d, alvo, cobertura, valor, false);
          movimentoOrcamentario(decreto, d, doadora, cobertura, -valor, false);
          break;
        case Anulacao:
          movimentoOrcamentario(decreto, d, alvo, 1, valor, false);
          // In June and October the annulled line is booked under the credit's own kind.
          movimentoOrcamentario(decreto, d, doadora, k == 0 && (mes == 6 || mes == 10) ? 1 : 3, -valor, false);
          break;
        default:
          movimentoOrcamentario(decreto, d, alvo, cobertura, valor, false);
      }
    }
    // Special credits: from February on, every month a new project with a line of its own.
    if (mes == 1) return;
    const int nEspeciais = 1 + N() / 20;
    for (int k = 0; k < nEspeciais; ++k) {
      const QDate d = uteis[std::min(int(uteis.size()) - 1, sorte.inteiro(3, 10))];
      QVector<int> candidatas;
      for (int u = 0; u < unidades.size(); ++u)
        if (unidades[u].m->entidade == u'P') {
          for (const AcaoModelo* am : modelosDoTema(unidades[u].m->tema))
            if (am->tipo == u'1') {
              candidatas << u;
              break;
            }
        }
      if (candidatas.isEmpty()) return;
      const int u = candidatas[sorte.inteiro(0, int(candidatas.size()) - 1)];
      const AcaoModelo* am = nullptr;
      for (const AcaoModelo* m : modelosDoTema(unidades[u].m->tema))
        if (m->tipo == u'1') am = m;
      const ElementoAcao& el = am->elementos.first();
      const QString fonte = fonteDe(el, dados.tema(unidades[u].m->tema));
      // The line that gives most covers the new one with a tenth of what it still has; in
      // December a line opened earlier in the year gives, when one can.
      int doadora = -1;
      for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        if (l.entidade == unidades[u].entidade && l.fonte == fonte && !l.pessoal() &&
            (doadora < 0 || l.disponivel() > linhas[doadora].disponivel()))
          doadora = i;
      }
      if (doadora < 0) continue;
      Centavos valor = redondo(std::min(emCentavos(80000.0 * N() * sorte.fator(0.5)),
                                        linhas[doadora].disponivel() / 10),
                               100000);
      if (valor <= 0) continue;
      if (mes == 12) {
        for (int i = 0; i < linhas.size(); ++i) {
          const Linha& l = linhas[i];
          if (l.dotac == 0 && l.entidade == unidades[u].entidade && l.fonte == fonte && !l.pessoal() &&
              l.disponivel() > 3 * valor) {
            doadora = i;
            break;
          }
        }
      }
      const Cobertura cobertura = k == 0 ? coberturaEspecial(mes) : Anulacao;
      const int acao = novaAcao(u, am, sorte.escolhe(dados.nomes.value(QStringLiteral("LOCAL"))), d);
      const int linha = novaLinha(acao, el.elemento, fonte, 0, d, true);
      const int decreto = proxDecreto++;
      g->insere(QStringLiteral("CADDECRETO"), {decreto, lei + 10 + decreto, d});
      if (cobertura == Anulacao) {
        movimentoOrcamentario(decreto, d, linha, 1, valor, true);
        movimentoOrcamentario(decreto, d, doadora, 3, -valor, false);
      } else {
        movimentoOrcamentario(decreto, d, linha, cobertura, valor, true);
      }
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Revenue

  void receita(int mes) {
    const QVector<QDate> uteis = diasUteis(ano(), mes);
    const QDate ultimo = uteis.last();
    const int p = indiceEntidade(u'P');
    for (const LinhaReceita& r : receitas) {
      if (r.postagem == u"RET") continue;
      double sazonal = 1.0;
      if (r.codre.startsWith(QStringLiteral("1112.02"))) sazonal = mes == 3 ? 3.0 : mes == 4 ? 2.0 : 0.7;
      Centavos total = parte(r.anual / 12, sazonal * sorte.fator(0.12));
      if (r.postagem == u"FIM") {
        // Interest credited by the bank on the last working day, booked on the next month.
        const QDate lancamento = somaUteis(ultimo, 2);
        item(r.conta, 4, QStringLiteral("RENDIMENTO DE APLICAÇÃO CREDITADO PELO BANCO"), ultimo, QString(), 0, total,
             lancamento);
        if (lancamento.year() == ano()) juros.append({&r, lancamento, total});
        continue;
      }
      QVector<std::pair<QDate, double>> postagens;
      if (r.postagem == u"DEC") {
        postagens = {{utilAte(ano(), mes, 10), 0.4}, {utilAte(ano(), mes, 20), 0.3}, {utilAte(ano(), mes, 30), 0.3}};
      } else if (r.postagem == u"SEM") {
        for (int i = 1; i < uteis.size(); i += 5) postagens.append({uteis[i], 0});
      } else if (r.postagem == u"MES") {
        postagens = {{uteis[std::min(int(uteis.size()) - 1, sorte.inteiro(5, 10))], 1.0}};
      } else {
        const int k = std::min(int(uteis.size()), 6 + N() / 5);
        QVector<int> dias;
        while (dias.size() < k) {
          const int i = sorte.inteiro(0, int(uteis.size()) - 1);
          if (!dias.contains(i)) dias << i;
        }
        std::sort(dias.begin(), dias.end());
        for (int i : dias) postagens.append({uteis[i], 0});
      }
      Centavos restante = total;
      for (int i = 0; i < postagens.size(); ++i) {
        Centavos v;
        if (i == postagens.size() - 1)
          v = restante;
        else if (postagens[i].second > 0)
          v = parte(total, postagens[i].second);
        else
          v = parte(total / postagens.size(), sorte.fator(0.3));
        restante -= v;
        arrecada(r, postagens[i].first, v, r.postagem == u"DIA" && postagens[i].first == ultimo);
        if (r.deduz) deduz(r, postagens[i].first, parte(v, 0.2));
        if (r.entidade == p && r.fonte == u"001.003") saudeDoMes[mes] += v - (r.deduz ? parte(v, 0.2) : 0);
      }
    }
    // Interest of the previous month, booked now.
    for (const Juros& j : juros)
      if (j.data.month() == mes && j.data.year() == ano()) arrecada(*j.linha, j.data, j.valor, false);
  }
  struct Juros {
    const LinhaReceita* linha;
    QDate data;
    Centavos valor;
  };
  QVector<Juros> juros;

  void arrecada(const LinhaReceita& r, const QDate& d, Centavos v, bool emTransito) {
    if (v == 0) return;
    const int nlanc = insereReceita(r.ficha, d, v, 1, 0, 0, 0, r.conta,
                                    QStringLiteral("Arrecadação de %1").arg(receitaNome(r.codre)));
    Lancto x = lanctoReceita(r, d, QStringLiteral("RECEITA %1").arg(nlanc));
    x.historico = QStringLiteral("Arrecadação de %1 na conta %2").arg(receitaNome(r.codre), contas[r.conta].m->conta);
    lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), v);
    lanca(x, contas[r.conta].m->balcoTce, variacaoReceita(r.codre), v);
    if (emTransito)
      item(r.conta, 1, QStringLiteral("DEPÓSITO NÃO CREDITADO PELO BANCO"), d, QString(), 0, v, somaUteis(d, 1));
  }

  void deduz(const LinhaReceita& r, const QDate& d, Centavos v) {
    if (v == 0) return;
    const int nlanc = insereReceita(fichaDeducao, d, -v, 2, r.ficha, 0, 0, r.conta,
                                    QStringLiteral("Dedução para a formação do FUNDEB sobre %1").arg(receitaNome(r.codre)));
    Lancto x = lanctoReceita(r, d, QStringLiteral("DEDUCAO %1").arg(nlanc));
    x.evento = QStringLiteral("6.21-02");
    x.codre = QStringLiteral("95") + digitos(r.codre);
    x.historico = QStringLiteral("Dedução de 20% para o FUNDEB - %1").arg(receitaNome(r.codre));
    lanca(x, QStringLiteral("621310000"), QStringLiteral("621100000"), v);
    lanca(x, QStringLiteral("352220100"), contas[r.conta].m->balcoTce, v);
  }

  QString receitaNome(const QString& codre) const {
    return catalogo.receitas.value(digitos(codre).left(8)).nome;
  }
  QString variacaoReceita(const QString& codre) const {
    return catalogo.receitas.value(digitos(codre).left(8)).contaVariacao;
  }

  const LinhaReceita& linhaReceita(int entidade, const QString& prefixo) const {
    for (const LinhaReceita& r : receitas)
      if (r.entidade == entidade && r.codre.startsWith(prefixo)) return r;
    throw ErroDadosDemo(QStringLiteral("Receita %1 ausente da entidade %2").arg(prefixo).arg(entidades[entidade].m->empresa));
  }

  // ---------------------------------------------------------------------------------------------
  // Commitments and what follows them

  QString descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d, const QString& obra) const {
    QString s = m.descricao;
    s.replace(QStringLiteral("{UNIDADE}"), unidadeNome(e));
    s.replace(QStringLiteral("{MES}"), QString::fromUtf8(kMeses[d.month() - 1]));
    s.replace(QStringLiteral("{ANO}"), QString::number(d.year()));
    s.replace(QStringLiteral("{OBRA}"), obra);
    return s;
  }
  QString unidadeNome(const Empenho& e) const {
    for (const Unidade& u : unidades)
      if (u.m->codlo() == e.codlo) return u.m->nome;
    return QString();
  }

  const EmpenhoModelo* modeloDe(const QString& elemento) {
    QVector<const EmpenhoModelo*> ms;
    QVector<double> pesos;
    for (const EmpenhoModelo& m : dados.empenhos)
      if (m.elemento == elemento) {
        ms << &m;
        pesos << m.peso;
      }
    if (ms.isEmpty()) throw ErroDadosDemo(QStringLiteral("Elemento sem empenho modelo: %1").arg(elemento));
    return ms[sorte.ponderado(pesos)];
  }

  int credorPara(const EmpenhoModelo& m, int entidade) {
    if (m.credor == u"FOLHA") return entidades[entidade].credorFolha;
    if (m.credor == u"INSS") return credorInss;
    if (m.credor == u"IPSTS") return credorIpsts;
    if (m.credor == u"RECEITA") return credorReceita;
    if (m.credor == u"PF") return sorte.escolhe(pf).codif;
    if (m.credor == u"SERVIDOR") return sorte.escolhe(servidores).codif;
    if (m.credor == u"ENTIDADE") return sorte.escolhe(associacoes).codif;
    if (m.credor == u"CONCESSIONARIA") {
      if (m.catec.endsWith(QStringLiteral("43"))) return concessionarias[0].codif;
      return concessionarias[std::min(1, int(concessionarias.size()) - 1)].codif;
    }
    return sorte.escolhe(pj).codif;
  }

  // Local bidding modalities: convite (CON4 purchases, CON7 works), tomada de preços (TOM3, TOM6),
  // concorrência (CCO2, CCO5), concurso (CS01), leilão (LEIL), dispensa (DI01, DI02),
  // inexigibilidade (IN01), pregão eletrônico (PE01) and presencial (PP01). The executive's first
  // biddings of the year take the modalities not seen yet, so that every one of them occurs.
  QStringList modalidadesCompra{QStringLiteral("CCO2"), QStringLiteral("TOM3"), QStringLiteral("PE01"),
                                QStringLiteral("CON4"), QStringLiteral("PP01"), QStringLiteral("DI01")};
  QStringList modalidadesObra{QStringLiteral("CCO5"), QStringLiteral("TOM6"), QStringLiteral("CON7"),
                              QStringLiteral("DI02")};

  QString modalidadePara(const EmpenhoModelo& m, int entidade, Centavos valor, bool engenharia) {
    if (!m.modalidade.isEmpty()) return m.modalidade;
    QStringList& pendentes = engenharia ? modalidadesObra : modalidadesCompra;
    if (!pendentes.isEmpty() && entidades[entidade].m->chave == u'P') return pendentes.takeFirst();
    if (engenharia)
      return valor < emCentavos(33000)    ? QStringLiteral("DI02")
             : valor < emCentavos(330000) ? QStringLiteral("CON7")
                                          : QStringLiteral("TOM6");
    return valor < emCentavos(17600)    ? QStringLiteral("DI01")
           : valor < emCentavos(80000)  ? (sorte.chance(0.5) ? QStringLiteral("CON4") : QStringLiteral("PP01"))
           : valor < emCentavos(650000) ? (sorte.chance(0.5) ? QStringLiteral("TOM3") : QStringLiteral("PE01"))
                                        : QStringLiteral("CCO2");
  }

  // The court's kind of bidding process (CADLIC.TIPO) of a local modality.
  static QString tipoLicitacao(const QString& modalidade) {
    static const QHash<QString, QString> tipos{
        {QStringLiteral("CON4"), QStringLiteral("01")}, {QStringLiteral("CON7"), QStringLiteral("01")},
        {QStringLiteral("TOM3"), QStringLiteral("02")}, {QStringLiteral("TOM6"), QStringLiteral("02")},
        {QStringLiteral("CCO2"), QStringLiteral("03")}, {QStringLiteral("CCO5"), QStringLiteral("03")},
        {QStringLiteral("CS01"), QStringLiteral("04")}, {QStringLiteral("LEIL"), QStringLiteral("05")},
        {QStringLiteral("DI01"), QStringLiteral("07")}, {QStringLiteral("DI02"), QStringLiteral("07")},
        {QStringLiteral("IN01"), QStringLiteral("08")}, {QStringLiteral("PE01"), QStringLiteral("10")},
        {QStringLiteral("PP01"), QStringLiteral("11")}};
    return tipos.value(modalidade, QStringLiteral("09"));
  }

  // The bidding that covers a purchase of `valor` made on `d` from a company.
  int licitacao(const EmpenhoModelo& m, int entidade, int codif, Centavos valor, const QDate& d,
                const QString& objeto, bool engenharia, QString* proclic) {
    if (valor < emCentavos(8000) && m.modalidade.isEmpty()) return 0;
    for (const Licitacao& l : licitacoes)
      if (l.entidade == entidade && l.vencedores.contains(codif) && l.homologacao <= d &&
          l.homologacao.daysTo(d) < 240 && (m.modalidade.isEmpty() || l.modalidade == m.modalidade)) {
        *proclic = l.numero;
        return l.nlicitacao;
      }
    Licitacao l;
    l.nlicitacao = proxNlicitacao++;
    l.entidade = entidade;
    // The fourth bidding joins another body's price registration ("carona"): its process number
    // is the other body's, with its year.
    const bool carona = licitacoes.size() == 3;
    const int numero = entidades[entidade].proxLicitacao++;
    l.numero = carona ? QStringLiteral("%1%2").arg(sorte.inteiro(10, 99), 4, 10, QLatin1Char('0')).arg(ano() - 1)
                      : QStringLiteral("%1").arg(numero);
    l.modalidade = carona ? QStringLiteral("PE01") : modalidadePara(m, entidade, valor, engenharia);
    l.homologacao = d.addDays(-sorte.inteiro(5, 25));
    l.vencedores << codif;
    for (int i = 0; i < 2; ++i) l.vencedores << sorte.escolhe(pj).codif;
    const int empresa = entidades[entidade].m->empresa;
    const QString obj = objeto.left(200);
    g->insere(QStringLiteral("CADLIC"), {l.nlicitacao, tipoLicitacao(l.modalidade), obj.left(60)});
    g->insere(QStringLiteral("CADLICITACAO"),
              {l.nlicitacao, l.nlicitacao, l.numero, l.modalidade, carona ? "S" : "N", obj, l.homologacao});
    g->insere(QStringLiteral("TCEPI_LICIT"), {empresa, l.numero, l.modalidade, l.homologacao, obj});
    QSet<int> ja;
    for (int v : l.vencedores) {
      if (ja.contains(v)) continue;
      ja.insert(v);
      g->insere(QStringLiteral("TCEPI_PARTICIPANTES"), {empresa, l.numero, l.modalidade, credorInsmf(v)});
    }
    licitacoes << l;
    *proclic = l.numero;
    return l.nlicitacao;
  }

  int obra(const Empenho& e) {
    const QString chave = e.projativ + u'/' + e.codlo;
    auto it = obras.constFind(chave);
    if (it != obras.cend()) return it.value();
    const int seq = proxObra++;
    QString nome;
    for (const Acao& a : acoes)
      if (a.projativ == e.projativ) nome = a.nome;
    g->insere(QStringLiteral("CADOBRA"),
              {seq, QStringLiteral("%1/%2").arg(seq, 3, 10, QLatin1Char('0')).arg(ano()),
               QStringLiteral("%1").arg(10000000 + sorte.inteiro(0, 89999999)), nome.toUpper().left(200)});
    obras.insert(chave, seq);
    return seq;
  }

  // A work of the entity already under way (materials and equipment bought for it), or a new one.
  int obraEmAndamento(const Empenho& e) {
    for (auto it = obras.cbegin(); it != obras.cend(); ++it)
      for (const Unidade& u : unidades)
        if (u.m->codlo() == it.key().section(u'/', 1, 1) && u.entidade == e.entidade) return it.value();
    return obra(e);
  }

  QString nomeObra(int seq) const {
    for (auto it = obras.cbegin(); it != obras.cend(); ++it)
      if (it.value() == seq) {
        for (const Acao& a : acoes)
          if (a.projativ == it.key().section(u'/', 0, 0)) return a.nome;
      }
    return QString();
  }

  // The source, unit and functional-programmatic classification a commitment takes from its line.
  void daLinha(Empenho& e, const Linha& l) const {
    e.fonte = l.fonte;
    e.codlo = unidades[l.unidade].m->codlo();
    e.cfpro = l.cfpro;
    e.funcao = l.funcao;
    e.subfuncao = l.subfuncao;
    e.programa = l.programa;
    e.projativ = l.projativ;
  }

  // A commitment of a budget line: inserts it and plans its annulment, liquidations and payments.
  void empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m, int mesesContrato) {
    Linha& l = linhas[linha];
    const int ent = l.entidade;
    Empenho e;
    e.pkemp = proxPkemp++;
    e.nempg = entidades[ent].proxNempg++;
    e.linha = linha;
    e.entidade = ent;
    e.ficha = l.ficha;
    e.catec = m->catec;
    e.tpem = m->tpem;
    daLinha(e, l);
    e.modelo = m;
    e.valor = valor;
    e.data = d;
    e.codif = credorPara(*m, ent);
    l.empenhado += valor;
    if (entidades[ent].m->chave == u'P' && !primeiroEmpenho.contains(e.catec)) primeiroEmpenho.insert(e.catec, e.pkemp);
    if (d.month() == 5 && entidades[ent].m->chave == u'P') empenhosMaio << e.pkemp;
    if (!primeiroCredorPj && m->credor == u"PJ") primeiroCredorPj = e.codif;

    const QString elemento = e.catec.section(u'.', 3, 3);
    const bool naObra = m->credor == u"OBRA";
    const bool engenharia = naObra && (elemento == u"39" || elemento == u"51");
    const int codobra = !naObra ? 0 : engenharia ? obra(e) : obraEmAndamento(e);
    const QString textoObra = naObra ? nomeObra(codobra) : QString();
    const QString produ = descricao(*m, e, d, textoObra);
    QString proclic;
    const bool compra = m->credor == u"PJ" || naObra;
    const int nlic = compra ? licitacao(*m, ent, e.codif, valor, d, produ, engenharia, &proclic) : 0;
    // Small purchases go without bidding; half of them still name their administrative process.
    if (compra && nlic == 0 && sorte.chance(0.5))
      proclic = QStringLiteral("%1/%2").arg(proxProcesso++).arg(ano());
    if (entidades[ent].m->chave == u'P') {
      feitosNoMes.insert(QStringLiteral("TPEM ") + e.tpem);
      feitosNoMes.insert(QStringLiteral("ELEMENTO %1 %2").arg(elemento, codobra ? QStringLiteral("COM OBRA")
                                                                                : QStringLiteral("SEM OBRA")));
      if (nlic) feitosNoMes.insert(QStringLiteral("LICITACAO"));
    }

    // The plan: liquidations (date, amount), the annulment, reversals.
    struct Liq {
      QDate data;
      Centavos valor;
    };
    QVector<Liq> liqs;
    Centavos anulado = 0;
    QDate dataAnulacao;
    const QDate fimAno(ano(), 12, 31);
    if (e.tpem == u"GL" && mesesContrato > 1) {
      Centavos resto = valor;
      for (int k = 0; k < mesesContrato; ++k) {
        const int mes = d.month() + k + (d.day() > 20 ? 1 : 0);
        if (mes > 12) break;
        const QDate dl = utilAte(ano(), mes, 22);
        const Centavos v = k == mesesContrato - 1 ? resto : valor / mesesContrato;
        liqs.append({dl < d ? d : dl, v});
        resto -= v;
      }
    } else if (e.tpem == u"ES" || e.tpem == u"RD") {
      const bool folha = m->credor == u"FOLHA" || m->credor == u"IPSTS" || m->credor == u"INSS";
      const Centavos v = folha ? valor : redondo(parte(valor, 0.9 + 0.1 * sorte.real()), 1);
      liqs.append({folha ? d : somaUteis(d, sorte.inteiro(0, 3)), v});
      if (v < valor) {
        anulado = valor - v;
        dataAnulacao = somaUteis(liqs.first().data, sorte.inteiro(2, 6));
      }
    } else {
      if (sorte.chance(0.05)) {
        anulado = redondo(parte(valor, 0.1 + 0.3 * sorte.real()), 1);
        dataAnulacao = somaUteis(d, sorte.inteiro(1, 4));
      }
      liqs.append({somaUteis(dataAnulacao.isValid() ? dataAnulacao : d, sorte.inteiro(2, 10)), valor - anulado});
    }
    QDate dtliq;
    for (const Liq& q : liqs)
      if (q.data <= fimAno) {
        dtliq = q.data;
        break;
      }

    g->insere(QStringLiteral("DESPES"),
              {e.pkemp, QVariant(), e.nempg, l.ficha, e.catec.section(u'.', 0, 0), e.catec.section(u'.', 1, 1),
               e.catec.section(u'.', 2, 2), e.catec.section(u'.', 3, 3), e.catec.section(u'.', 4, 4), e.catec,
               QVariant(), QVariant(), QVariant(), e.tpem, d, dinheiro(valor), produ, e.codif,
               e.fonte.section(u'.', 0, 0), e.fonte.section(u'.', 1, 1), texto(proclic), numero(nlic),
               numero(codobra), data(dtliq), QVariant(), e.tpem == u"RD" ? "S" : "N", QVariant(), QVariant(),
               QVariant(), d, "N"});
    Lancto x = lanctoEmpenho(e, d, QStringLiteral("6.22-01"), QStringLiteral("EMPENHO %1").arg(e.pkemp),
                             QStringLiteral("Empenho nº %1 - %2").arg(e.nempg).arg(produ));
    lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), valor);
    lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), valor);

    if (anulado > 0 && dataAnulacao <= fimAno) {
      anula(e, dataAnulacao, anulado, dtliq.isValid() && dtliq <= dataAnulacao ? dtliq : QDate(),
            e.tpem == u"ES" || e.tpem == u"RD" ? QStringLiteral("Anulação do saldo não utilizado do empenho estimativo")
                            : QStringLiteral("Anulação parcial por redução do objeto contratado"));
    }
    const bool reverte = e.tpem == u"OR" && liqs.size() == 1 && sorte.chance(0.01);
    for (const Liq& q : liqs) {
      if (q.data > fimAno) break;
      int numsub = liquida(e, q.data, q.valor, 0);
      QDate pagamento = dataPagamento(e, q.data);
      if (reverte) {
        const QDate dr = somaUteis(q.data, sorte.inteiro(1, 2));
        if (dr > fimAno) break;
        liquida(e, dr, -q.valor, numsub);
        const QDate nova = somaUteis(dr, sorte.inteiro(2, 4));
        if (nova > fimAno) break;
        numsub = liquida(e, nova, q.valor, 0);
        pagamento = dataPagamento(e, nova);
      }
      if (pagamento <= fimAno) paga(e, numsub, pagamento, q.valor, true);
    }
  }

  QDate dataPagamento(const Empenho& e, const QDate& liquidacao) {
    const QString cred = e.modelo ? e.modelo->credor : QString();
    if (cred == u"FOLHA" || cred == u"IPSTS") return ultimoUtil(liquidacao.year(), liquidacao.month());
    return somaUteis(liquidacao, sorte.inteiro(2, 15));
  }

  void anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq, const QString& motivo) {
    const int pk = proxPkemp++;
    const int numero = entidades[e.entidade].proxAnulacao++;
    const bool restos = e.restos;
    g->insere(QStringLiteral("DESPES"),
              {pk, e.pkemp, numero, e.ficha, e.catec.section(u'.', 0, 0), e.catec.section(u'.', 1, 1),
               e.catec.section(u'.', 2, 2), e.catec.section(u'.', 3, 3), e.catec.section(u'.', 4, 4), e.catec,
               restos ? QVariant(e.catec) : QVariant(), restos ? QVariant(e.codlo) : QVariant(),
               restos ? QVariant(e.cfpro) : QVariant(), e.tpem, d, dinheiro(-valor), motivo, e.codif,
               e.fonte.section(u'.', 0, 0), e.fonte.section(u'.', 1, 1), QVariant(), QVariant(), QVariant(),
               data(dtliq), QVariant(), "N", restos ? QVariant("N") : QVariant(),
               restos ? QVariant("213110100") : QVariant(), restos ? QVariant("622130300") : QVariant(), d, "N"});
    Lancto x = lanctoEmpenho(e, d, restos ? QStringLiteral("6.31-09") : QStringLiteral("6.22-02"),
                             QStringLiteral("ANULACAO %1").arg(pk), motivo);
    x.estorno = !restos;
    if (restos) {
      if (e.processado)
        lanca(x, QStringLiteral("632100000"), QStringLiteral("632900000"), valor);
      else
        lanca(x, QStringLiteral("631100000"), QStringLiteral("631900000"), valor);
      return;
    }
    if (e.linha >= 0) linhas[e.linha].empenhado -= valor;
    if (!credorAnulado && e.modelo && e.modelo->credor == u"PJ") credorAnulado = e.codif;
    lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), -valor);
    lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), -valor);
  }

  // A liquidation (a reversal when `valor` is negative and `reverte` names the liquidation).
  int liquida(Empenho& e, const QDate& d, Centavos valor, int reverte) {
    const int numsub = e.proxNumsub++;
    const QString el = e.catec.section(u'.', 3, 3);
    const bool nota = valor > 0 && (el == u"30" || el == u"39" || el == u"51" || el == u"52") &&
                      e.modelo && e.modelo->credor != u"CONCESSIONARIA";
    int numeroNota = 0;
    if (nota) numeroNota = sorte.inteiro(1000, 99999);
    QString folha;
    const QString c9 = e.catec.left(9);
    if (c9 == u"3.1.90.11" || c9 == u"3.1.91.13") folha = QStringLiteral("01");
    if (c9 == u"3.1.90.04") folha = QStringLiteral("03");
    if (c9 == u"3.1.90.01") folha = QStringLiteral("04");
    if (c9 == u"3.1.90.03") folha = QStringLiteral("05");
    const QString produ = valor > 0 ? (nota ? QStringLiteral("Liquidação da nota fiscal nº %1").arg(numeroNota)
                                            : QStringLiteral("Liquidação do empenho nº %1").arg(e.nempg))
                                    : QStringLiteral("Estorno da liquidação nº %1 por devolução do documento").arg(reverte);
    g->insere(QStringLiteral("DESSUB"),
              {e.pkemp, numsub, numero(reverte), d, dinheiro(valor), produ,
               nota ? QVariant(QString::number(numeroNota)) : QVariant(), texto(folha), "N"});
    if (nota) {
      const QString cnpj = credorInsmf(e.codif);
      g->insere(QStringLiteral("NOTA"),
                {proxNota++, e.pkemp, numsub, QString::number(numeroNota), "1", d, dinheiro(valor),
                 "01 - NOTA FISCAL ELETRÔNICA", chaveNfe(d, cnpj, numeroNota, sorte)});
    }
    if (d.year() != ano()) return numsub;  // liquidated in an earlier year (carried over)
    Lancto x = lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-03") : QStringLiteral("6.22-03"),
                             QStringLiteral("LIQUIDACAO %1/%2").arg(e.pkemp).arg(numsub), produ);
    x.numliq = numsub;
    x.estorno = valor < 0;
    // The expense (or the asset) against the liability; a carried-over commitment also leaves
    // its control account of commitments not yet liquidated.
    const auto cat = categoria(e.catec);
    if (e.restos) lanca(x, QStringLiteral("631100000"), QStringLiteral("631300000"), valor);
    lanca(x, cat.contaVariacao, cat.contaCompeten, valor);
    if (valor > 0 && el == u"52") bemIncorporado(e, d, valor, produ);
    return numsub;
  }

  CatalogoPcasp::Categoria categoria(const QString& catec) const {
    const auto it = catalogo.categorias.constFind(digitos(catec) + QStringLiteral("00"));
    if (it == catalogo.categorias.cend())
      throw ErroDadosDemo(QStringLiteral("Categoria sem regra na base PCASP: %1").arg(catec));
    return *it;
  }

  void bemIncorporado(const Empenho& e, const QDate& d, Centavos valor, const QString& descr) {
    const int pat = proxPat++;
    int setor = 1;
    for (const Unidade& u : unidades)
      if (u.m->codlo() == e.codlo) setor = u.setor;
    g->insere(QStringLiteral("PT_CADPAT"),
              {pat, QStringLiteral("%1").arg(pat, 6, 10, QLatin1Char('0')), descr.toUpper().left(200),
               QStringLiteral("33110101"), setor});
    g->insere(QStringLiteral("PT_MOVBEM"), {proxMovbem++, pat, "A", d, dinheiro(valor)});
    if (sorte.chance(0.03) && d.month() < 11)
      g->insere(QStringLiteral("PT_MOVBEM"),
                {proxMovbem++, pat, "B", somaUteis(d, sorte.inteiro(20, 40)), dinheiro(-valor)});
  }

  QVector<Retencao> retencoes(const Empenho& e, Centavos valor) const {
    QVector<Retencao> r;
    if (!e.modelo || valor < emCentavos(1000)) return r;
    const QString cred = e.modelo->credor;
    const bool pref = entidades[e.entidade].m->chave == u'P';
    if (cred == u"FOLHA" && e.catec.startsWith(QStringLiteral("3.1.90.11"))) {
      if (entidades[e.entidade].m->chave != u'I') r.append({QStringLiteral("RPPS"), parte(valor, 0.11)});
      if (pref) r.append({QStringLiteral("IRRF"), parte(valor, 0.07)});
    } else if (cred == u"FOLHA" && e.catec.startsWith(QStringLiteral("3.1.90.04"))) {
      r.append({QStringLiteral("INSS"), parte(valor, 0.08)});
    } else if (cred == u"PF") {
      r.append({QStringLiteral("INSS"), parte(valor, 0.11)});
    } else if (pref && (cred == u"PJ" || cred == u"OBRA") && e.catec.section(u'.', 3, 3) == u"39") {
      r.append({QStringLiteral("ISS"), parte(valor, 0.05)});
    }
    return r;
  }

  // A payment of `valor` of liquidation `numsub`: the payment order, its distribution (with the
  // part settled by withholdings) and the journal; sometimes reversed and paid again.
  void paga(const Empenho& e, int numsub, const QDate& d, Centavos valor, bool podeEstornar) {
    const Entidade& ent = entidades[e.entidade];
    const int conta = contaDe(e.entidade, e.fonte);
    const QVector<Retencao> rets = retencoes(e, valor);
    Centavos retido = 0;
    for (const Retencao& r : rets) retido += r.valor;
    const Centavos liquido = valor - retido;
    // Payroll and contributions go by bank transfer; a supplier is paid by cheque or transfer.
    // Transfers to one creditor from one account on one day form one payment order, distributed
    // over the commitments it pays.
    const QString cred = e.modelo ? e.modelo->credor : QString();
    const bool folha = cred == u"FOLHA" || cred == u"IPSTS" || cred == u"INSS" || cred == u"RECEITA";
    const bool cheque = !folha && sorte.chance(0.4);
    const QString cheqn = cheque ? QString::number(contas[conta].proxCheque++) : QString();
    const auto chaveOrdem = std::make_tuple(e.entidade, e.codif, d, conta);
    auto aberta = ordens.find(chaveOrdem);
    if (cheque || aberta == ordens.end()) {
      const OrdemAberta nova{proxOrdpg++, entidades[e.entidade].proxOrdem++, 0};
      const QString produ = cheque ? QStringLiteral("Pagamento do empenho nº %1/%2 - liquidação %3")
                                         .arg(e.nempg)
                                         .arg(e.data.year())
                                         .arg(numsub)
                                   : QStringLiteral("Pagamento por transferência bancária a %1").arg(credorNome(e.codif));
      g->insere(QStringLiteral("ORDPAG"), {nova.ordpg, ent.m->empresa, d, "S", e.codif, QVariant(), produ});
      if (cheque) g->insere(QStringLiteral("CHEQORD"), {nova.ordpg, cheqn, dinheiro(liquido)});
      aberta = ordens.insert(chaveOrdem, nova);
    }
    const int ordpg = aberta->ordpg, seq = aberta->seq;
    const QString historico = QStringLiteral("Pagamento do empenho nº %1/%2 - liquidação %3")
                                  .arg(e.nempg)
                                  .arg(e.data.year())
                                  .arg(numsub);
    insereRateio(ordpg, seq, ++aberta->itens, e, numsub, conta, cheqn, liquido, d);
    if (retido > 0) insereRateio(ordpg, seq, ++aberta->itens, e, numsub, conta, QStringLiteral("DESCONTO"), retido, d);

    Lancto x = lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-05") : QStringLiteral("6.22-05"),
                             QStringLiteral("PAGAMENTO %1").arg(ordpg), historico);
    x.numliq = numsub;
    x.conta = contas[conta].m->conta;
    const QString passivo = e.restos ? QStringLiteral("213110100") : categoria(e.catec).contaCompeten;
    if (e.restos) lanca(x, controleRestosPago(e, true), controleRestosPago(e, false), valor);
    lanca(x, passivo, contas[conta].m->balcoTce, liquido);
    for (const Retencao& r : rets) retem(e, numsub, d, r, conta, passivo);
    if (!e.restos && e.codif == credorIpsts) patronais.append({d, valor});
    // A cheque of the last two days of the month is cleared by the bank in the next month.
    const QDate ultimo = ultimoUtil(d.year(), d.month());
    if (cheque && d.daysTo(ultimo) <= 1)
      item(conta, 2, QStringLiteral("CHEQUE EMITIDO E NÃO COMPENSADO - ") + credorNome(e.codif), d, cheqn,
           liquido, 0, somaUteis(ultimo, 2));

    if (podeEstornar && !cheque && e.modelo && e.modelo->credor != u"FOLHA" && sorte.chance(0.01)) {
      const QDate de = somaUteis(d, sorte.inteiro(1, 3));
      if (de.year() != ano()) return;
      estornaPagamento(e, numsub, ordpg, seq, conta, de, liquido, rets, passivo);
      const QDate novo = somaUteis(de, sorte.inteiro(2, 4));
      if (novo.year() == ano()) paga(e, numsub, novo, valor, false);
    }
  }

  // The control accounts of a carried-over commitment that a payment moves: from payable to paid.
  static QString controleRestosPago(const Empenho& e, bool debito) {
    if (e.processado) return debito ? QStringLiteral("632100000") : QStringLiteral("632200000");
    return debito ? QStringLiteral("631300000") : QStringLiteral("631400000");
  }

  struct OrdemAberta {
    int ordpg, seq, itens;
  };
  QMap<std::tuple<int, int, QDate, int>, OrdemAberta> ordens;  // entity, creditor, day, account

  QString credorNome(int codif) const { return nomeCredor.value(codif); }

  void estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta, const QDate& d,
                        Centavos liquido, const QVector<Retencao>& rets, const QString& passivo) {
    Centavos retido = 0;
    for (const Retencao& r : rets) retido += r.valor;
    insereRateio(ordpg, seq, 3, e, numsub, conta, QString(), -liquido, d);
    if (retido > 0) insereRateio(ordpg, seq, 4, e, numsub, conta, QStringLiteral("DESCONTO"), -retido, d);
    Lancto x = lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-06") : QStringLiteral("6.22-06"),
                             QStringLiteral("ESTORNO PAGAMENTO %1").arg(ordpg),
                             QStringLiteral("Estorno do pagamento da ordem %1 por devolução bancária").arg(ordpg));
    x.estorno = true;
    x.numliq = numsub;
    x.conta = contas[conta].m->conta;
    if (e.restos) lanca(x, controleRestosPago(e, true), controleRestosPago(e, false), -(liquido + retido));
    lanca(x, passivo, contas[conta].m->balcoTce, -liquido);
    for (Retencao r : rets) {
      r.valor = -r.valor;
      retem(e, numsub, d, r, conta, passivo);
    }
  }

  // A withholding (negative: its reversal) booked as revenue of the paying entity: budget
  // revenue for ISS and IRRF, a consignation to pay over for INSS and RPPS.
  void retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r, int conta, const QString& passivo) {
    Entidade& ent = entidades[e.entidade];
    Lancto x = lanctoEmpenho(e, d, QStringLiteral("6.21-03"), QString(), QString());
    x.numliq = numsub;
    x.conta = contas[conta].m->conta;
    x.estorno = r.valor < 0;
    if (r.tipo == u"ISS" || r.tipo == u"IRRF") {
      const LinhaReceita& lr = linhaReceita(e.entidade, r.tipo == u"ISS" ? QStringLiteral("1113.05") : QStringLiteral("1112.04"));
      const int nlanc = insereReceita(lr.ficha, d, r.valor, 3, 0, e.pkemp, numsub, conta,
                                      QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
      x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
      x.historico = QStringLiteral("%1 retido na fonte - empenho nº %2").arg(r.tipo).arg(e.nempg);
      x.codre = digitos(lr.codre);
      x.vingrupo = lr.fonte.section(u'.', 0, 0);
      x.vincodigo = lr.fonte.section(u'.', 1, 1);
      lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), r.valor);
      lanca(x, passivo, variacaoReceita(lr.codre), r.valor);
      return;
    }
    const int ficha = ent.receitaExtra.value(r.tipo);
    const int nlanc = insereReceita(ficha, d, r.valor, 3, 0, e.pkemp, numsub, conta,
                                    QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
    x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
    x.historico = QStringLiteral("Consignação %1 retida - empenho nº %2").arg(r.tipo).arg(e.nempg);
    lanca(x, passivo, r.tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"), r.valor);
    consignacoes[{e.entidade, r.tipo, d.month()}] += r.valor;
  }

  // ---------------------------------------------------------------------------------------------
  // Monthly execution

  void folha(int mes) {
    const QDate dia = utilAte(ano(), mes, 25);
    for (int i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      if (!l.pessoal() || l.dotac + l.movimentos <= 0) continue;
      const bool vencimento = l.elemento == u"3.1.90.11";
      Centavos mensal = redondo(parte(l.dotac, 1.0 / (vencimento ? 13.0 : 12.0)) , 1);
      mensal = parte(mensal, sorte.fator(0.02));
      mensal = std::min(mensal, linhas[i].disponivel());
      if (mensal <= 0) continue;
      empenha(i, dia, mensal, modeloDe(l.elemento), 1);
      if (vencimento && mes == 12) {
        const Centavos decimo = std::min(redondo(parte(l.dotac, 1.0 / 13.0), 1), linhas[i].disponivel());
        if (decimo > 0) empenha(i, utilAte(ano(), 12, 18), decimo, modeloPorCategoria(QStringLiteral("3.1.90.11.43")), 1);
      }
    }
  }

  const EmpenhoModelo* modeloPorCategoria(const QString& catec) const {
    for (const EmpenhoModelo& m : dados.empenhos)
      if (m.catec == catec) return &m;
    throw ErroDadosDemo(QStringLiteral("Categoria sem empenho modelo: %1").arg(catec));
  }

  void despesas(int mes) {
    const QVector<QDate> uteis = diasUteis(ano(), mes);
    const int mesesRestantes = 13 - mes;
    // Budget of the month per line and the average ticket that gives the scale's count.
    QVector<Centavos> orcado(linhas.size(), 0);
    Centavos total = 0;
    int folhas = 0;
    for (int i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      if (l.pessoal()) {
        ++folhas;
        continue;
      }
      orcado[i] = std::max<Centavos>(0, parte(l.disponivel() / mesesRestantes, 0.9));
      total += orcado[i];
    }
    const int alvo = std::max(20 * N(), 80 * N() - folhas);
    const double ticket = total > 0 ? double(total) / alvo : 1.0;
    for (int i = 0; i < linhas.size(); ++i) {
      if (orcado[i] <= 0) continue;
      const double esperado = double(orcado[i]) / ticket;
      int k = int(esperado);
      if (sorte.real() < esperado - k) ++k;
      for (int j = 0; j < k; ++j) {
        const EmpenhoModelo* m = modeloDe(linhas[i].elemento);
        const int meses = m->tpem == u"GL" ? sorte.inteiro(2, 5) : 1;
        Centavos v = redondo(parte(orcado[i] / std::max(1, k), sorte.assimetrico(0.35)) * meses, 1);
        v = std::min(v, linhas[i].disponivel());
        if (v < emCentavos(50)) continue;
        empenha(i, uteis[sorte.inteiro(0, int(uteis.size()) - 1)], v, m, meses);
      }
    }
  }

  // Every month the executive has commitments of every kind, of elements 30, 39 and 52 with and
  // without a public work, of element 51 (always with its work) and one covered by a bidding,
  // committed before the month's weighted draw on the line of the element with most room.
  void variedadeDoMes(int mes) {
    struct Exigencia {
      QString chave, elemento, tpem;
      int obra;  // 1 names a work, 0 does not, -1 either
      double reais;  // the amount at scale 1
    };
    static const QVector<Exigencia> exigencias{
        {QStringLiteral("TPEM OR"), QString(), QStringLiteral("OR"), -1, 3000},
        {QStringLiteral("TPEM AD"), QString(), QStringLiteral("AD"), -1, 800},
        {QStringLiteral("TPEM ES"), QString(), QStringLiteral("ES"), -1, 2000},
        {QStringLiteral("TPEM RD"), QString(), QStringLiteral("RD"), -1, 600},
        {QStringLiteral("TPEM GL"), QString(), QStringLiteral("GL"), -1, 6000},
        {QStringLiteral("ELEMENTO 30 SEM OBRA"), QStringLiteral("3.3.90.30"), QString(), 0, 2500},
        {QStringLiteral("ELEMENTO 30 COM OBRA"), QStringLiteral("3.3.90.30"), QString(), 1, 4000},
        {QStringLiteral("ELEMENTO 39 SEM OBRA"), QStringLiteral("3.3.90.39"), QString(), 0, 5000},
        {QStringLiteral("ELEMENTO 39 COM OBRA"), QStringLiteral("3.3.90.39"), QString(), 1, 12000},
        {QStringLiteral("ELEMENTO 51 COM OBRA"), QStringLiteral("4.4.90.51"), QString(), 1, 30000},
        {QStringLiteral("ELEMENTO 52 SEM OBRA"), QStringLiteral("4.4.90.52"), QString(), 0, 9000},
        {QStringLiteral("ELEMENTO 52 COM OBRA"), QStringLiteral("4.4.90.52"), QString(), 1, 9000},
        {QStringLiteral("LICITACAO"), QStringLiteral("3.3.90.30"), QString(), 0, 12000},
    };
    const QVector<QDate> uteis = diasUteis(ano(), mes);
    const int p = indiceEntidade(u'P');
    for (const Exigencia& x : exigencias) {
      if (feitosNoMes.contains(x.chave)) continue;
      QVector<const EmpenhoModelo*> modelos;
      for (const EmpenhoModelo& m : dados.empenhos) {
        if (!x.elemento.isEmpty() && m.elemento != x.elemento) continue;
        if (!x.tpem.isEmpty() && m.tpem != x.tpem) continue;
        if (x.obra >= 0 && (m.credor == u"OBRA") != (x.obra == 1)) continue;
        if (x.chave == u"LICITACAO" && m.credor != u"PJ") continue;
        if (m.elemento.startsWith(QStringLiteral("3.1")) || m.credor == u"FOLHA") continue;
        modelos << &m;
      }
      if (modelos.isEmpty()) continue;
      const EmpenhoModelo* m = modelos[sorte.inteiro(0, int(modelos.size()) - 1)];
      int melhor = -1;
      for (int i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        if (l.elemento == m->elemento && l.entidade == p &&
            (melhor < 0 || l.disponivel() > linhas[melhor].disponivel()))
          melhor = i;
      }
      if (melhor < 0) continue;
      const int meses = m->tpem == u"GL" ? 2 : 1;
      const Centavos valor = std::min(redondo(emCentavos(x.reais * N() * sorte.fator(0.2)), 1) * meses,
                                      redondo(linhas[melhor].disponivel() / 4, 1));
      if (valor < emCentavos(100)) continue;
      empenha(melhor, uteis[sorte.inteiro(0, int(uteis.size()) - 1)], valor, m, meses);
    }
  }

  void transferencias(int mes) {
    const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C'), f = indiceEntidade(u'F');
    transfere(p, QStringLiteral("001.001"), c, QStringLiteral("001.001"), utilAte(ano(), mes, 20),
              duodecimo / 12 + (mes == 12 ? duodecimo % 12 : 0),
              QStringLiteral("Repasse do duodécimo de %1 à Câmara Municipal").arg(QString::fromUtf8(kMeses[mes - 1])));
    const int anterior = mes == 1 ? 12 : mes - 1;
    transfere(p, QStringLiteral("001.003"), f, QStringLiteral("001.003"), somaUteis(QDate(ano(), mes, 1), 5),
              mes == 1 ? saudeAnual / 12 : saudeDoMes.value(anterior),
              QStringLiteral("Repasse ao Fundo Municipal de Saúde da receita vinculada de %1")
                  .arg(QString::fromUtf8(kMeses[anterior - 1])));
  }

  void transfere(int origem, const QString& fonteOrigem, int destino, const QString& fonteDestino, const QDate& d,
                 Centavos valor, const QString& historico) {
    if (valor <= 0) return;
    const int co = contaDe(origem, fonteOrigem), cd = contaDe(destino, fonteDestino);
    const int id = proxTransf++;
    g->insere(QStringLiteral("TRANSFENTIDADE"),
              {id, entidades[origem].m->empresa, entidades[destino].m->empresa, contas[co].m->conta,
               contas[cd].m->conta, dinheiro(valor), d, historico});
    movimenta(co, d, -valor);
    movimenta(cd, d, valor);
    Lancto x;
    x.data = d;
    x.ie = 2;
    x.evento = QStringLiteral("8.13-01");
    x.chave = QStringLiteral("TRANSFERENCIA %1").arg(id);
    x.historico = historico;
    x.ndocTipo = u'T';
    x.exercCompet = ano();
    x.ug = entidades[origem].m->empresa;
    x.conta = contas[co].m->conta;
    x.vingrupo = fonteOrigem.section(u'.', 0, 0);
    x.vincodigo = fonteOrigem.section(u'.', 1, 1);
    lanca(x, QStringLiteral("351120100"), contas[co].m->balcoTce, valor);
    x.ug = entidades[destino].m->empresa;
    x.conta = contas[cd].m->conta;
    x.vingrupo = fonteDestino.section(u'.', 0, 0);
    x.vincodigo = fonteDestino.section(u'.', 1, 1);
    lanca(x, contas[cd].m->balcoTce, QStringLiteral("451120100"), valor);
  }

  // The withholdings of the month paid over: INSS to the social security, RPPS to the
  // institute, which books them as its revenue.
  void repasses() {
    const int inst = indiceEntidade(u'I');
    for (auto it = consignacoes.cbegin(); it != consignacoes.cend(); ++it) {
      const int entidade = std::get<0>(it.key());
      const QString tipo = std::get<1>(it.key());
      const int mes = std::get<2>(it.key());
      const Centavos valor = it.value();
      if (valor <= 0) continue;
      QDate d = utilAte(ano(), mes, 28);
      if (d < ultimoUtil(ano(), mes)) d = ultimoUtil(ano(), mes);
      Entidade& ent = entidades[entidade];
      Empenho e;
      e.pkemp = proxPkemp++;
      e.nempg = ent.proxNempg++;
      e.entidade = entidade;
      e.ficha = ent.fichaExtra.value(tipo);
      e.catec = QString();
      e.tpem = QStringLiteral("OR");
      e.fonte = QStringLiteral("001.001");
      e.codlo = ent.codloPrincipal;
      e.data = d;
      e.valor = valor;
      e.codif = tipo == u"INSS" ? credorInss : credorIpsts;
      const QString produ = QStringLiteral("Repasse das contribuições %1 retidas em %2/%3")
                                .arg(tipo == u"INSS" ? QStringLiteral("ao INSS") : QStringLiteral("ao regime próprio"))
                                .arg(QString::fromUtf8(kMeses[mes - 1]))
                                .arg(ano());
      g->insere(QStringLiteral("DESPES"),
                {e.pkemp, QVariant(), e.nempg, e.ficha, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QVariant(), QVariant(), QVariant(), QVariant(), "OR", d, dinheiro(valor), produ, e.codif, "001", "001",
                 QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "N", QVariant(), QVariant(), QVariant(),
                 d, "N"});
      const int conta = repasseConta(entidade);
      const int ordpg = proxOrdpg++;
      const int seq = ent.proxOrdem++;
      g->insere(QStringLiteral("ORDPAG"), {ordpg, ent.m->empresa, d, "S", e.codif, dinheiro(valor), produ});
      insereRateio(ordpg, seq, 1, e, 0, conta, QString(), valor, d);
      Lancto x = lanctoEmpenho(e, d, QStringLiteral("8.21-02"), QStringLiteral("REPASSE %1").arg(ordpg), produ);
      x.ndocTipo = u'X';
      x.catec = QString();
      x.conta = contas[conta].m->conta;
      lanca(x, tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"), contas[conta].m->balcoTce, valor);
      if (tipo == u"RPPS") {
        const LinhaReceita& lr = linhaReceita(inst, QStringLiteral("1210.29"));
        arrecadaInstituto(lr, d, valor, ent.m->nome);
      }
    }
  }

  // The account that pays the withholdings over: the entity's own resources.
  int repasseConta(int entidade) const {
    for (const QString& f : {QStringLiteral("001.001"), QStringLiteral("001.003"), QStringLiteral("004.001")}) {
      for (int i = 0; i < contas.size(); ++i)
        if (contas[i].entidade == entidade && contas[i].m->fonte == f && !contas[i].m->caixa()) return i;
    }
    return contaDe(entidade, QStringLiteral("001.001"));
  }

  void arrecadaInstituto(const LinhaReceita& lr, const QDate& d, Centavos valor, const QString& origem) {
    const int nlanc = insereReceita(lr.ficha, d, valor, 1, 0, 0, 0, lr.conta,
                                    QStringLiteral("%1 - %2").arg(receitaNome(lr.codre), origem));
    Lancto x = lanctoReceita(lr, d, QStringLiteral("RECEITA %1").arg(nlanc));
    x.historico = QStringLiteral("%1 recolhida pela %2").arg(receitaNome(lr.codre), origem);
    lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), valor);
    lanca(x, contas[lr.conta].m->balcoTce, variacaoReceita(lr.codre), valor);
  }

  // The employer's contribution to the institute is paid with the payroll and is the
  // institute's intra-budget revenue.
  void patronalDoInstituto() {
    const int inst = indiceEntidade(u'I');
    const LinhaReceita& lr = linhaReceita(inst, QStringLiteral("7210.29"));
    for (const auto& pg : patronais) arrecadaInstituto(lr, pg.first, pg.second, QStringLiteral("folha dos servidores"));
  }
  QVector<std::pair<QDate, Centavos>> patronais;

  // ---------------------------------------------------------------------------------------------
  // Carried-over commitments

  void restos() {
    const QDate fimAnterior(ano() - 1, 12, 31);
    for (const QChar chave : {u'P', u'F', u'C'}) {
      const int ent = indiceEntidade(chave);
      const double fatia = chave == u'P' ? 0.7 : chave == u'F' ? 0.2 : 0.1;
      const int n = std::max(2, int(std::lround((6.0 + 10.0 * N()) * fatia)));
      QVector<int> candidatas;
      for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].entidade == ent && !linhas[i].pessoal()) candidatas << i;
      if (candidatas.isEmpty()) continue;
      QSet<int> numeros;
      for (int k = 0; k < n; ++k) {
        const Linha& l = linhas[candidatas[sorte.inteiro(0, int(candidatas.size()) - 1)]];
        const EmpenhoModelo* m = modeloDe(l.elemento);
        Empenho e;
        e.pkemp = proxPkemp++;
        int nempg;
        do nempg = sorte.inteiro(300, 1800); while (numeros.contains(nempg));
        numeros.insert(nempg);
        e.nempg = nempg;
        e.entidade = ent;
        e.restos = true;
        e.processado = sorte.chance(0.6);
        e.ficha = entidades[ent].fichaExtra.value(e.processado ? QStringLiteral("RPP") : QStringLiteral("RPNP"));
        e.catec = m->catec;
        e.tpem = QStringLiteral("OR");
        daLinha(e, l);
        e.modelo = m;
        e.codif = credorPara(*m, ent);
        e.data = QDate(ano() - 1, sorte.inteiro(9, 12), sorte.inteiro(1, 28));
        e.valor = redondo(emCentavos(2000.0 * sorte.assimetrico(0.6) * std::sqrt(double(N()))), 1);
        const QString produ = descricao(*m, e, e.data, QStringLiteral("obra do exercício anterior"));
        QDate liqAnterior;
        if (e.processado) liqAnterior = std::min(fimAnterior, e.data.addDays(sorte.inteiro(5, 30)));
        g->insere(QStringLiteral("DESPES"),
                  {e.pkemp, QVariant(), e.nempg, e.ficha, e.catec.section(u'.', 0, 0), e.catec.section(u'.', 1, 1),
                   e.catec.section(u'.', 2, 2), e.catec.section(u'.', 3, 3), e.catec.section(u'.', 4, 4), e.catec,
                   e.catec, e.codlo, e.cfpro, e.tpem, e.data, dinheiro(e.valor), produ, e.codif,
                   e.fonte.section(u'.', 0, 0), e.fonte.section(u'.', 1, 1), QVariant(), QVariant(), QVariant(),
                   data(liqAnterior), QVariant(), "N", "N", "213110100", "622130300", e.data, "N"});
        if (e.processado) liquida(e, liqAnterior, e.valor, 0);
        const QDate hoje = inicio();
        if (sorte.chance(0.12)) {
          anula(e, somaUteis(hoje, sorte.inteiro(20, 200)), e.valor, liqAnterior,
                QStringLiteral("Cancelamento de restos a pagar por prescrição do direito do credor"));
          continue;
        }
        if (sorte.chance(0.1)) continue;  // still payable at the end of the year
        int numsub = 1;
        QDate base = somaUteis(hoje, sorte.inteiro(3, 100));
        if (!e.processado) {
          numsub = liquida(e, base, e.valor, 0);
          base = somaUteis(base, sorte.inteiro(2, 12));
        }
        paga(e, numsub, base, e.valor, true);
      }
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Statements and reconciliation items

  void conciliacao() {
    for (const Item& it : itens)
      g->insere(QStringLiteral("DESCON_CONCILIACAO"),
                {proxItem++, contas[it.conta].m->conta, it.grupo, it.nome.left(150), it.dtlan, texto(it.cheqn),
                 dinheiro(it.debit), dinheiro(it.credi), data(it.baixa)});
    for (int c = 0; c < contas.size(); ++c) {
      for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim(ano(), mes, QDate(ano(), mes, 1).daysInMonth());
        Centavos livro = contas[c].saldoInicial;
        for (auto m = contas[c].movimentos.cbegin(); m != contas[c].movimentos.cend() && m.key() <= fim; ++m)
          livro += m.value();
        Centavos extrato = livro;
        for (const Item& it : itens) {
          if (it.conta != c || it.dtlan > fim || (it.baixa.isValid() && it.baixa <= fim)) continue;
          if (it.grupo == 1) extrato -= it.credi - it.debit;
          if (it.grupo == 3) extrato -= it.debit - it.credi;
          if (it.grupo == 2) extrato += it.debit - it.credi;
          if (it.grupo == 4) extrato += it.credi - it.debit;
        }
        g->insere(QStringLiteral("DESCON_EXTRATO"), {contas[c].m->conta, fim, dinheiro(extrato)});
      }
    }
  }

  // Generators continue after the rows written.
  void geradores() {
    const std::pair<const char*, int> gs[] = {
        {"GEN_DESPES_ID", proxPkemp - 1},        {"GEN_DESALD_ID", proxNlancDesald - 1},
        {"GEN_RECEIT_ID", proxNlancReceita - 1}, {"GEN_ORDPAG_ID", proxOrdpg - 1},
        {"GEN_RATEIO_PAGAMENTO_ID", proxRateio - 1}, {"GEN_NOTA_ID", proxNota - 1},
        {"GEN_DESCON_DETALHE_ID", proxContad - 1},   {"GEN_DESCON_CONCILIACAO_ID", proxItem - 1},
        {"GEN_TRANSFENTIDADE_ID", proxTransf - 1},   {"GEN_CONDIA_TCE_ID", proxSequencia - 1},
        {"GEN_PT_MOVBEM_ID", proxMovbem - 1}};
    for (const auto& x : gs)
      g->executa(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(QLatin1String(x.first)).arg(x.second));
  }

  // ---------------------------------------------------------------------------------------------
  // Faults for the module to catch

  void plantaErros() {
    const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C');
    // 1. A budget unit with a budget and no court code.
    const UnidadeModelo* semCodigo = nullptr;
    for (const Unidade& u : unidades)
      if (u.m->entidade == u'P' && u.m->tema == u"AGR") semCodigo = u.m;
    if (!semCodigo) semCodigo = unidades.last().m;
    g->executa(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = ?"), {semCodigo->codlo()});
    erros << QStringLiteral("A unidade orçamentária %1 (%2) está sem código do TCE (TABUNIDADE.CODAUDESP).")
                 .arg(semCodigo->codlo(), semCodigo->nome);
    // 2. A creditor without CPF/CNPJ, with commitments and an annulment.
    const int semCpf = credorAnulado ? credorAnulado : primeiroCredorPj;
    g->executa(QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = ?"), {semCpf});
    erros << QStringLiteral("O credor %1 (%2) está sem CPF/CNPJ (DESFOR.INSMF).").arg(semCpf).arg(credorNome(semCpf));
    // 3. The legislative's expense officer ends in November: its December commitments have none.
    g->executa(QStringLiteral("UPDATE ZARID_ORDENADOR SET DTPRESTACAO_FIM = ? WHERE UNIDADE = ?"),
               {QDate(ano(), 11, 30), QString::number(entidades[c].m->empresa)});
    erros << QStringLiteral("Os empenhos de dezembro da entidade %1 (%2) estão sem ordenador de despesa "
                            "(o período do ordenador termina em 30/11/%3).")
                 .arg(entidades[c].m->empresa)
                 .arg(entidades[c].m->nome)
                 .arg(ano());
    // 4. May: the journal of a commitment of the executive is one cent short (V001).
    if (!empenhosMaio.isEmpty()) {
      const int pk = empenhosMaio.first();
      g->executa(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT - 0.01 WHERE CHAVE = ? AND BALCO = '522920101'"),
                 {QStringLiteral("EMPENHO %1").arg(pk)});
      g->executa(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE CHAVE = ? AND BALCO = '622920101'"),
                 {QStringLiteral("EMPENHO %1").arg(pk)});
      erros << QStringLiteral("Maio: na entidade %1 o diário da conta 52292 tem R$ 0,01 a menos que os empenhos "
                              "(lançamento do empenho de chave interna %2).")
                   .arg(entidades[p].m->empresa)
                   .arg(pk);
    }
    // 5. October: one journal line of the executive one cent short, so debits and credits differ (V003).
    g->executa(QStringLiteral(
                   "UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) FROM CONDIA_TCE "
                   "WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = 10 AND CREDI > 1 AND BALCO LIKE '1111%')"),
               {entidades[p].m->empresa});
    erros << QStringLiteral("Outubro: na entidade %1 o total de débitos do diário excede o de créditos em R$ 0,01.")
                 .arg(entidades[p].m->empresa);
    // 6. June: a payment of the executive from a detail of another source (V004).
    const int conta = contaDe(p, QStringLiteral("001.001"));
    const int outro = proxContad++;
    g->insere(QStringLiteral("DESCON_DETALHE"),
              {outro, contas[conta].m->conta, "003", "001", contas[conta].m->balcoTce, dinheiro(0)});
    g->executa(QStringLiteral(
                   "UPDATE RATEIO_PAGAMENTO SET CONTAD = ? WHERE ID = (SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R "
                   "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
                   "WHERE R.CONTA = ? AND S.EXTRA = 'N' AND EXTRACT(MONTH FROM R.DTLAN) = 6 AND R.VALOR > 0)"),
               {outro, contas[conta].m->conta});
    erros << QStringLiteral("Junho: um pagamento da entidade %1 pela conta %2 usa um detalhamento de outra fonte "
                            "(fonte pagadora diferente da fonte do empenho).")
                 .arg(entidades[p].m->empresa)
                 .arg(contas[conta].m->conta);
    // 7. September: the bank statement of that account R$ 10,00 above what reconciles (V006).
    g->executa(QStringLiteral("UPDATE DESCON_EXTRATO SET SALDO = SALDO + 10 WHERE CONTA = ? AND DATA = ?"),
               {contas[conta].m->conta, QDate(ano(), 9, 30)});
    erros << QStringLiteral("Setembro: o extrato da conta %1 está R$ 10,00 acima do que a conciliação justifica.")
                 .arg(contas[conta].m->conta);
    // 8. A programme without millennium goal.
    const QString programa = programas.first();
    g->executa(QStringLiteral("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL WHERE PROGRAMA = ?"), {programa});
    erros << QStringLiteral("O programa %1 está sem objetivo do milênio (TABPROGRAMA.OBJ_MILENIO).").arg(programa);
    // 9. A budget unit of the executive, other than the one without court code, without its head's name.
    const UnidadeModelo* semSecretario = nullptr;
    for (const Unidade& u : unidades)
      if (u.m->entidade == u'P' && u.m != semCodigo) {
        semSecretario = u.m;
        break;
      }
    if (semSecretario) {
      g->executa(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL WHERE CODLO = ?"), {semSecretario->codlo()});
      erros << QStringLiteral("A unidade orçamentária %1 (%2) está sem o nome do secretário (TABUNIDADE.SAGRES_NOME).")
                   .arg(semSecretario->codlo(), semSecretario->nome);
    }
    // 10. A commitment of per diems under a sub-element the court does not list for an element
    // whose list has no "others".
    if (const int pk = primeiroEmpenho.value(QStringLiteral("3.3.90.14.01"))) {
      g->insere(QStringLiteral("TABCATEC"), {"3.3.90.14.02", "3", "3", "90", "14", "02", "DIÁRIAS - OUTRAS",
                                             "3.3.90.14.02"});
      g->executa(QStringLiteral("UPDATE DESPES SET CATEC = '3.3.90.14.02', DESDOBRO = '02' WHERE PKEMP = ?"), {pk});
      erros << QStringLiteral("O empenho de chave interna %1 usa o subelemento 3.3.90.14.02, que a tabela de "
                              "subelementos do TCE não traz (e o elemento 14 não tem o subelemento 99).")
                   .arg(pk);
    }
    // 11. A category without its court sub-element.
    g->executa(QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.32.01'"));
    erros << QStringLiteral("A categoria 3.3.90.32.01 está sem o subelemento do TCE (TABCATEC.COD_TCE).");
    // 12. A commitment of works without its work.
    if (const int pk = primeiroEmpenho.value(QStringLiteral("4.4.90.51.91"))) {
      g->executa(QStringLiteral("UPDATE DESPES SET CODOBRA = NULL WHERE PKEMP = ?"), {pk});
      erros << QStringLiteral("O empenho de chave interna %1 (elemento 51, obras) está sem o número da obra "
                              "(DESPES.CODOBRA).")
                   .arg(pk);
    }
  }

  // ---------------------------------------------------------------------------------------------

  void gera(GravadorDemo& gravador) {
    g = &gravador;
    declaraTabelas();
    cadastros();
    categorias();
    orcamentoInicial();
    restos();
    for (int mes = 1; mes <= 12; ++mes) {
      decretos(mes);
      receita(mes);
      feitosNoMes.clear();
      folha(mes);
      variedadeDoMes(mes);
      despesas(mes);
      transferencias(mes);
    }
    repasses();
    patronalDoInstituto();
    conciliacao();
    g->executa(QStringLiteral("UPDATE ORDPAG O SET VALOR = (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                              "WHERE R.ORDPG = O.ORDPG AND R.VALOR > 0) WHERE O.VALOR IS NULL"));
    geradores();
    g->conclui();
    if (op.erros) {
      plantaErros();
      g->conclui();
    }
  }
};

MunicipioDemo::MunicipioDemo(const DadosDemo& dados, const CatalogoPcasp& catalogo, const OpcoesMunicipio& opcoes)
    : d(new Impl(dados, catalogo, opcoes)) {}

MunicipioDemo::~MunicipioDemo() { delete d; }

void MunicipioDemo::gera(GravadorDemo& gravador) { d->gera(gravador); }

const QStringList& MunicipioDemo::errosPlantados() const { return d->erros; }

int MunicipioDemo::unidadeGestoraPrefeitura() const { return d->dados.entidade(u'P').codaudesp; }

int MunicipioDemo::entidadePrefeitura() const { return d->dados.entidade(u'P').empresa; }
