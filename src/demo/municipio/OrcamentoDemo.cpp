// The budget of the demo municipality and the decrees that change it.
#include "demo/municipio/OrcamentoDemo.h"

#include <algorithm>

#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"

using namespace demo;

namespace {

// Kinds of movement of an appropriation line (DESALD.IE): 1 a credit opened on the line (an
// annulment when negative), 2 a credit covered by the excess of revenue, 3 the annulment that
// covers a credit, 4 a credit covered by the previous year's financial surplus, 5 a credit
// covered by a credit operation, 8 and 9 a reallocation between lines (remanejamento and
// transposição: the line that receives and the line that gives).
enum Cobertura {
  // The values are the DESALD.IE codes themselves, so `movimentoOrcamentario` takes a Cobertura
  // directly as the movement kind; kind 1, a credit opened on the line, has no member and is
  // passed as a literal.
  Anulacao = 3,
  Excesso = 2,
  Superavit = 4,
  OperacaoCredito = 5,
  Remanejamento = 8,
  Transposicao = 9
};

// How the first decree of the month covers its credit.
Cobertura coberturaDoMes(int mes) {
  // Only the first decree of a month (k == 0 in `decretos`) uses this. For example, March falls to
  // the default, so its first credit is covered by annulling a donor line.
  switch (mes) {
    case 2:
      return Superavit;
    case 4:
      return Remanejamento;
    case 5:
      return OperacaoCredito;
    case 7:
    case 11:
      return Excesso;
    case 9:
      return Transposicao;
    default:
      return Anulacao;
  }
}

// How the special credit (a new line) of the month is covered.
Cobertura coberturaEspecial(int mes) {
  // Only the first special credit of a month uses this. Remanejamento and Transposicao never come
  // out here, so a special credit takes from another line only when covered by annulment.
  if (mes == 4 || mes == 8) return Superavit;
  if (mes == 3 || mes == 11) return Excesso;
  if (mes == 6) return OperacaoCredito;
  return Anulacao;
}

}  // namespace

// The tables of the budget and its structure.
void OrcamentoDemo::tabelas() {
  // Declares each table's columns before any row is written. The value lists given to `insere` in
  // this file follow these orders position by position, e.g. the eleven TABUNIDADE values and the
  // thirty-three DESDIS values.
  mun.g->colunas(QStringLiteral("TABPODER"), {"PODER", "NOME"});
  mun.g->colunas(QStringLiteral("TABORGAO"), {"PODER", "ORGAO", "NOME"});
  mun.g->colunas(QStringLiteral("TABUNIDADE"),
                 {"PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP", "CODTCE",
                  "SAGRES_NOME", "SAGRES_CPF", "SAGRES_ATO", "DT_INSERIR"});
  mun.g->colunas(QStringLiteral("DESORC"), {"EMPRESA", "CODLO", "VALOR"});
  mun.g->colunas(QStringLiteral("TABPROGRAMA"), {"PROGRAMA", "NOME", "OBJ_MILENIO", "DT_INSERIR"});
  mun.g->colunas(QStringLiteral("PPATABPROGRAMAS"), {"PROGRAMA", "OBJETIVOS"});
  mun.g->colunas(QStringLiteral("TABPROJATIV"),
                 {"PROJATIV", "NOME", "TIPO", "INDICADOR", "UNIDADE", "PROGRAMA", "DT_INSERIR"});
  mun.g->colunas(QStringLiteral("TABACAO"), {"PROJATIV", "ACAO", "NOME"});
  mun.g->colunas(QStringLiteral("TABCATEC"), {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE",
                                              "ELEMENTO", "DESDOBRO", "NOME", "COD_TCE"});
  mun.g->colunas(
      QStringLiteral("DESDIS"),
      {"FICHA",      "EMPRESA",  "PODER",     "ORGAO",       "UNIDADE",   "CODLO",     "FUNCAO",
       "SUBFUNCAO",  "PROGRAMA", "PROJATIV",  "ACAO",        "CFPRO",     "CATEGORIA", "GRUPO",
       "MODALIDADE", "ELEMENTO", "DESDOBRO",  "CATEC",       "DOTAC",     "VINGRUPO",  "VINCODIGO",
       "FONINDUSO",  "FONGRUPO", "FONCODIGO", "CREDITO",     "ESPECIAL",  "EXTRA",     "BALCO",
       "COD_TCE",    "EXP_TCE",  "RPROC",     "FICHA_EXTRA", "DT_INSERIR"});
  mun.g->colunas(QStringLiteral("CADDECRETO"), {"DECRETO", "LEI", "DTLAN"});
  mun.g->colunas(QStringLiteral("DESALD"), {"NLANC", "FICHA", "DTLAN", "DECRETO", "IE", "VALOR"});
}

void OrcamentoDemo::unidadesEAcoes() {
  const QDate ini = mun.inicio();
  // Scale 1 takes 11 units and each further step one more, capped by the units in the data. For
  // example, N=5 gives min(size, 15).
  const int nUnidades = std::min(int(mun.dados.unidades.size()), 11 + (mun.N() - 1));
  mun.g->insere(QStringLiteral("TABPODER"), {"1", "PODER LEGISLATIVO"});
  mun.g->insere(QStringLiteral("TABPODER"), {"2", "PODER EXECUTIVO"});
  // Each power+organ pair is written to TABORGAO once, named after the first unit that carries it.
  QSet<QString> orgaos;
  for (int i = 0; i < nUnidades; ++i) {
    const UnidadeModelo& m = mun.dados.unidades[i];
    Unidade u;
    u.m = &m;
    u.entidade = mun.indiceEntidade(m.entidade);
    u.cpfChefe = geraCpf(mun.sorte);
    const QString chaveOrgao = m.poder + m.orgao;
    if (!orgaos.contains(chaveOrgao)) {
      orgaos.insert(chaveOrgao);
      mun.g->insere(QStringLiteral("TABORGAO"), {m.poder, m.orgao, m.nome.toUpper().left(60)});
    }
    // `tipoTce` is read as an index into this table; index 0 is blank. The "n label" string is cut
    // to 20 characters for CODTCE.
    static const char* const tipos[] = {"",
                                        "Câmara Municipal",
                                        "Prefeitura Municipal/Secretarias",
                                        "Autarquia",
                                        "Fundação",
                                        "Sociedade de Economia Mista",
                                        "Fundos",
                                        "Empresas Públicas",
                                        "Autarquia Previdenciária",
                                        "Fundo Previdenciário"};
    const int tipo = m.tipoTce.toInt();
    // Legislative units (poder "1") always take the law, index 0, without a random draw. The
    // others draw decree or ordinance, so only they consume a number from `sorte`.
    static const char* const atos[] = {"1 Lei", "2 Decreto", "3 Portaria"};
    // CODAUDESP keeps the codlo's value modulo 100000, its last five digits as a number.
    mun.g->insere(QStringLiteral("TABUNIDADE"),
                  {m.poder, m.orgao, m.unidade, m.codlo(), m.nome.toUpper().left(60),
                   m.codlo().toInt() % 100000,
                   (QString::number(tipo) + u' ' + QString::fromUtf8(tipos[tipo])).left(20),
                   cadastros.nomePessoa().toUpper(), u.cpfChefe,
                   QString::fromUtf8(atos[m.poder == u"1" ? 0 : mun.sorte.inteiro(1, 2)]), ini});
    Entidade& e = mun.entidades[u.entidade];
    // An entity's principal codlo is that of its first unit in data order.
    if (e.codloPrincipal.isEmpty()) e.codloPrincipal = m.codlo();
    mun.unidades << u;
  }

  // Programmes of the themes in use, then the actions.
  QStringList temas;
  // Themes are kept in first-seen order, so the programmes are written in the order of the units
  // that use them.
  for (const Unidade& u : mun.unidades)
    if (!temas.contains(u.m->tema)) temas << u.m->tema;
  for (const QString& t : temas) {
    const TemaModelo& tm = mun.dados.tema(t);
    mun.programas.insert(t, tm.programa);
    mun.g->insere(QStringLiteral("TABPROGRAMA"),
                  {tm.programa, tm.nomePrograma.toUpper(), tm.objMilenio, ini});
    mun.g->insere(QStringLiteral("PPATABPROGRAMAS"), {tm.programa, tm.objetivos});
  }
  // Every unit keeps the upkeep activity of its theme; the other actions of the themes are
  // shared out among the units until the scale's number of actions is reached.
  for (int u = 0; u < mun.unidades.size(); ++u)
    novaAcao(u, modelosDoTema(mun.unidades[u].m->tema).first(), {}, ini);
  // For example, N=3 with 13 units aims at 30 actions, of which 13 upkeep activities already
  // exist.
  const int alvo = std::max(int(mun.unidades.size()), 10 * mun.N());
  QMap<QString, int> usos;
  // The executive has a public work under way from January on: a project with works.
  const auto temObras = [](const AcaoModelo* am) {
    for (const ElementoAcao& e : am->elementos)
      if (e.elemento == u"4.4.90.51") return true;
    return false;
  };
  for (int u = 0; u < mun.unidades.size() && usos.isEmpty(); ++u) {
    if (mun.unidades[u].m->entidade != u'P') continue;
    for (const AcaoModelo* am : modelosDoTema(mun.unidades[u].m->tema))
      if (am->tipo == u'1' && temObras(am)) {
        novaAcao(u, am, {}, ini);
        usos[am->nome]++;
        break;
      }
  }
  // The guard bounds the loop at 100000 passes; each pass adds one action.
  int guarda = 0;
  while (mun.acoes.size() < alvo && guarda++ < 100000) {
    QVector<double> pesos;
    for (const Unidade& u : mun.unidades) pesos << mun.dados.tema(u.m->tema).peso;
    const int u = mun.sorte.ponderado(pesos);
    const QVector<const AcaoModelo*> modelos = modelosDoTema(mun.unidades[u].m->tema);
    // Draws among the models after the first, so the upkeep model is repeated only when it is the
    // theme's only model.
    const AcaoModelo* am =
        modelos.size() > 1 ? modelos[mun.sorte.inteiro(1, int(modelos.size()) - 1)] : modelos[0];
    const QString chave = am->nome;
    const int n = usos[chave]++;
    // A non-upkeep model keeps its plain name the first time it is used. Repeats, including the
    // works project already counted in `usos`, and the upkeep model get a place name appended. The
    // place draw is made only in that case.
    const QString local = n == 0 && am != modelos[0]
                              ? QString()
                              : mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("LOCAL")));
    novaAcao(u, am, local, ini);
  }
}

// Models come in data order, and the first is taken as the upkeep activity. Throwing when a theme
// has none lets callers use `first()` and `[0]` without a check.
QVector<const AcaoModelo*> OrcamentoDemo::modelosDoTema(const QString& tema) const {
  QVector<const AcaoModelo*> out;
  for (const AcaoModelo& a : mun.dados.acoes)
    if (a.tema == tema) out << &a;
  if (out.isEmpty())
    throw ErroDadosDemo(QStringLiteral("Tema sem ações nos dados da demonstração: %1").arg(tema));
  return out;
}

// Projects (tipo '1') take codes from 1001 and other actions from 2001, padded to four digits,
// e.g. the first project is "1001". Each action gets one TABACAO row, action "0001". The action's
// index in `mun.acoes` is returned.
int OrcamentoDemo::novaAcao(int unidade, const AcaoModelo* am, const QString& local,
                            const QDate& insercao) {
  Acao a;
  a.tipo = am->tipo;
  a.projativ = QStringLiteral("%1").arg(am->tipo == u'1' ? mun.proxProjeto++ : mun.proxAtividade++,
                                        4, 10, QLatin1Char('0'));
  a.nome = local.isEmpty() ? am->nome : am->nome + QStringLiteral(" - ") + local;
  a.tema = mun.unidades[unidade].m->tema;
  a.programa = mun.programas.value(a.tema);
  a.subfuncao = am->subfuncao;
  a.unidade = unidade;
  a.modelo = am;
  mun.g->insere(QStringLiteral("TABPROJATIV"),
                {a.projativ, a.nome.toUpper().left(100), QString(a.tipo), am->indicador,
                 am->produto, a.programa, insercao});
  mun.g->insere(QStringLiteral("TABACAO"), {a.projativ, "0001", a.nome.toUpper().left(100)});
  mun.acoes << a;
  return int(mun.acoes.size()) - 1;
}

// The placeholders "P" and "C" resolve to the theme's payroll and upkeep sources; any other value
// is already a source code.
QString OrcamentoDemo::fonteDe(const ElementoAcao& e, const TemaModelo& t) const {
  if (e.fonte == u"P") return t.fontePessoal;
  if (e.fonte == u"C") return t.fonteCusteio;
  return e.fonte;
}

// Fichas are numbered in creation order. The weight is the element's weight, 1.0 when absent,
// times the theme's weight. Ordinary lines are only kept here and written later by `dotacoes`,
// once `dimensiona` has set their appropriation. Special lines are written at once, dated by their
// decree.
int OrcamentoDemo::novaLinha(int acao, const QString& elemento, const QString& fonte,
                             Centavos dotac, const QDate& insercao, bool especial) {
  const Acao& a = mun.acoes[acao];
  const Unidade& u = mun.unidades[a.unidade];
  const TemaModelo& t = mun.dados.tema(a.tema);
  Linha l;
  l.ficha = mun.proxFichaDespesa++;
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
  l.peso = mun.dados.pesoElemento.value(elemento, 1.0) * t.peso;
  l.dotac = dotac;
  mun.linhas << l;
  if (!especial) return int(mun.linhas.size()) - 1;
  escreveLinha(mun.linhas.last(), insercao, true);
  return int(mun.linhas.size()) - 1;
}

// The element must have at least four dot-separated parts, since p[0] to p[3] fill CATEGORIA to
// ELEMENTO. A special line is written as credit "ES" with ESPECIAL "S"; an ordinary one as "OR"
// with "N".
void OrcamentoDemo::escreveLinha(const Linha& l, const QDate& insercao, bool especial) {
  const Unidade& u = mun.unidades[l.unidade];
  const QStringList p = l.elemento.split(u'.');
  const FonteModelo& f = mun.dados.fonte(l.fonte);
  mun.g->insere(QStringLiteral("DESDIS"), {l.ficha,
                                           mun.entidades[l.entidade].m->empresa,
                                           u.m->poder,
                                           u.m->orgao,
                                           u.m->unidade,
                                           u.m->codlo(),
                                           l.funcao,
                                           l.subfuncao,
                                           l.programa,
                                           l.projativ,
                                           "0001",
                                           l.cfpro,
                                           p[0],
                                           p[1],
                                           p[2],
                                           p[3],
                                           "00",
                                           pontuada(l.elemento, QStringLiteral("00")),
                                           dinheiro(l.dotac),
                                           f.grupo,
                                           f.codigo,
                                           "0",
                                           f.grupo,
                                           f.tce,
                                           especial ? "ES" : "OR",
                                           especial ? "S" : "N",
                                           "N",
                                           QVariant(),
                                           QVariant(),
                                           "S",
                                           QVariant(),
                                           QVariant(),
                                           insercao});
}

// Each action gets one line per element of its model, with a zero appropriation until `dimensiona`
// shares the resources.
void OrcamentoDemo::linhasDeDespesa() {
  for (int a = 0; a < mun.acoes.size(); ++a) {
    const TemaModelo& t = mun.dados.tema(mun.acoes[a].tema);
    for (const ElementoAcao& e : mun.acoes[a].modelo->elementos)
      novaLinha(a, e.elemento, fonteDe(e, t), 0, {}, false);
  }
}

// Shares the resources of each entity and source among its lines by their weights.
template <typename Filtro>
void OrcamentoDemo::dimensiona(Filtro inclui) {
  // Each line takes 95% of its entity-and-source pot in proportion to its weight, so 5% stays
  // unappropriated. For example, a pot of 1,000,000 cents and weights 2 and 3 give shares of 0.38
  // and 0.57 before `redondo` with step 10000. A negative pot counts as zero, and a group with
  // zero total weight gets nothing.
  QMap<std::pair<int, QString>, double> pesos;
  for (const Linha& l : mun.linhas)
    if (inclui(l)) pesos[{l.entidade, l.fonte}] += l.peso;
  for (Linha& l : mun.linhas) {
    if (!inclui(l)) continue;
    const double total = pesos.value({l.entidade, l.fonte});
    const Centavos pote = std::max<Centavos>(mun.recursos.value({l.entidade, l.fonte}), 0);
    l.dotac = total > 0 ? redondo(parte(pote, 0.95 * l.peso / total), 10000) : 0;
  }
}

// The appropriations: the resources of every entity but the pension institute shared among its
// lines, then the institute's, which its contributions fund; the lines and the budget of each
// unit written.
void OrcamentoDemo::dotacoes() {
  const QDate ini = mun.inicio();
  const int inst = mun.indiceEntidade(u'I');
  // The institute is left for a second pass because its resources depend on the other entities'
  // payroll lines.
  dimensiona([inst](const Linha& l) { return l.entidade != inst; });
  Centavos servidor = 0, patronal = 0;
  for (const Linha& l : mun.linhas) {
    if (l.elemento == u"3.1.90.11") servidor += parte(l.dotac, 0.11);
    if (l.elemento == u"3.1.91.13") patronal += l.dotac;
  }
  mun.contribuicaoServidor = servidor;
  mun.contribuicaoPatronal = patronal;
  mun.recursos[{inst, QStringLiteral("004.001")}] += servidor + patronal;
  dimensiona([inst](const Linha& l) { return l.entidade == inst; });

  // Lines are written only after both passes, so DESDIS carries the final DOTAC.
  for (const Linha& l : mun.linhas) escreveLinha(l, ini, false);
  // A QMap keyed by company and codlo sums each unit's lines and writes DESORC in key order.
  QMap<std::pair<int, QString>, Centavos> orcamentoUnidade;
  for (const Linha& l : mun.linhas)
    orcamentoUnidade[{mun.entidades[l.entidade].m->empresa, mun.unidades[l.unidade].m->codlo()}] +=
        l.dotac;
  for (auto it = orcamentoUnidade.cbegin(); it != orcamentoUnidade.cend(); ++it)
    mun.g->insere(QStringLiteral("DESORC"),
                  {it.key().first, it.key().second, dinheiro(it.value())});
}

// The categories of TABCATEC: the element rows of the appropriation lines and the
// sub-element rows the commitments may use, named after the PCASP catalogue.
void OrcamentoDemo::categorias() {
  // Takes the distinct elements of every action model, sorted, and writes a "00" element row for
  // each, named by its fourth part, or by the whole element when the name is missing.
  QStringList elementos;
  for (const AcaoModelo& a : mun.dados.acoes)
    for (const ElementoAcao& e : a.elementos)
      if (!elementos.contains(e.elemento)) elementos << e.elemento;
  elementos.sort();
  for (const QString& el : elementos) {
    const QStringList p = el.split(u'.');
    mun.g->insere(QStringLiteral("TABCATEC"),
                  {pontuada(el, QStringLiteral("00")), p[0], p[1], p[2], p[3], "00",
                   mun.dados.elementos.value(p[3], el).toUpper().left(60), QVariant()});
    QSet<QString> feitas;
    // Each distinct catec of the commitment models on this element gets a sub-element row. Its
    // catalogue key is the catec's digits plus "00", and a catec missing from the catalogue aborts
    // with ErroDadosDemo. Commitment models whose element no action uses get no row.
    for (const EmpenhoModelo& m : mun.dados.empenhos) {
      if (m.elemento != el || feitas.contains(m.catec)) continue;
      feitas.insert(m.catec);
      const auto it = mun.catalogo.categorias.constFind(digitos(m.catec) + QStringLiteral("00"));
      if (it == mun.catalogo.categorias.cend())
        throw ErroDadosDemo(QStringLiteral("Categoria sem regra na base PCASP: %1").arg(m.catec));
      mun.g->insere(QStringLiteral("TABCATEC"), {m.catec, p[0], p[1], p[2], p[3], m.catec.right(2),
                                                 it->nome.toUpper().left(60), m.catec});
    }
  }
}

// Books the initial appropriation of every line and the initial forecast of every revenue line on
// the first working day, so `dotacoes` and the revenue lines must already be in place.
void OrcamentoDemo::orcamentoInicial() {
  const QDate d = mun.inicio();
  for (const Linha& l : mun.linhas) {
    Lancto x;
    x.ug = mun.entidades[l.entidade].m->empresa;
    x.data = d;
    x.ie = 4;
    x.evento = QStringLiteral("5.22-01");
    x.chave = QStringLiteral("DOTACAO %1").arg(l.ficha);
    x.historico = QStringLiteral("Registro da dotação inicial da ficha %1").arg(l.ficha);
    contabilidade.preencheLinha(x, l);
    contabilidade.lanca(x, QStringLiteral("522110000"), QStringLiteral("622110000"), l.dotac);
  }
  for (const LinhaReceita& r : mun.receitas) {
    Lancto x = contabilidade.lanctoReceita(r, d, QStringLiteral("PREVISAO %1").arg(r.ficha));
    x.ie = 4;
    x.evento = QStringLiteral("5.21-01");
    x.historico = QStringLiteral("Registro da previsão inicial da receita %1").arg(r.codre);
    contabilidade.lanca(x, QStringLiteral("521110000"), QStringLiteral("621100000"), r.anual);
  }
}

// Adding to `movimentos` changes `disponivel()`, so later donor searches in the same month see the
// change. A positive value debits 522120200 for a special line or 522120101 otherwise. A negative
// one is booked from 622110000 to 522190400 with its absolute value.
void OrcamentoDemo::movimentoOrcamentario(int decreto, const QDate& d, int linha, int ie,
                                          Centavos valor, bool especial) {
  Linha& l = mun.linhas[linha];
  l.movimentos += valor;
  mun.g->insere(QStringLiteral("DESALD"),
                {mun.proxNlancDesald++, l.ficha, d, decreto, ie, dinheiro(valor)});
  Lancto x;
  x.ug = mun.entidades[l.entidade].m->empresa;
  x.data = d;
  x.evento = QStringLiteral("5.22-02");
  x.chave = QStringLiteral("DECRETO %1").arg(decreto);
  x.historico = QStringLiteral("Decreto nº %1/%2 - alteração da ficha %3")
                    .arg(decreto)
                    .arg(mun.ano())
                    .arg(l.ficha);
  contabilidade.preencheLinha(x, l);
  if (valor > 0)
    contabilidade.lanca(x, especial ? QStringLiteral("522120200") : QStringLiteral("522120101"),
                        QStringLiteral("622110000"), valor);
  else
    contabilidade.lanca(x, QStringLiteral("622110000"), QStringLiteral("522190400"), -valor);
}

// The budget lines of an entity and source that can give `valor` and keep a margin.
QVector<int> OrcamentoDemo::doadoras(int entidade, const QString& fonte, Centavos valor,
                                     int exceto) const {
  // Payroll lines, the receiving line and lines of other entities or sources are excluded. The
  // margin needs more than three times the value: for 50,000 cents, more than 150,000 available.
  QVector<int> out;
  for (int i = 0; i < mun.linhas.size(); ++i) {
    const Linha& l = mun.linhas[i];
    if (i != exceto && l.entidade == entidade && l.fonte == fonte && !l.pessoal() &&
        l.disponivel() > 3 * valor)
      out << i;
  }
  return out;
}

void OrcamentoDemo::decretos(int mes) {
  const QVector<QDate> uteis = diasUteis(mun.ano(), mes);
  // The number of decrees is 1 for N up to 7, 3 for N=16, and at most 8.
  const int n = 1 + std::min(7, mun.N() / 8);
  const int lei = mun.dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt();
  for (int k = 0; k < n; ++k) {
    // The day is drawn among the first eight working days, clamped to the month's last.
    const QDate d = uteis[std::min(int(uteis.size()) - 1, mun.sorte.inteiro(0, 7))];
    // A line to reinforce, chosen by weight among the lines that are not payroll.
    QVector<double> pesos;
    // Payroll lines and lines with no appropriation get zero weight. A negative index from
    // `ponderado` ends the month at once, special credits included.
    for (const Linha& l : mun.linhas) pesos << (l.pessoal() || l.dotac == 0 ? 0.0 : l.peso);
    const int alvo = mun.sorte.ponderado(pesos);
    if (alvo < 0) return;
    const Linha& la = mun.linhas[alvo];
    // The reinforcement is 2% to 8% of the line's appropriation, passed through `redondo` with
    // step 10000.
    const Centavos valor = redondo(parte(la.dotac, 0.02 + 0.06 * mun.sorte.real()), 10000);
    // Skipping here or for want of a donor uses no decree number, so decree numbers stay
    // consecutive.
    if (valor <= 0) continue;
    const Cobertura cobertura = k == 0 ? coberturaDoMes(mes) : Anulacao;
    const bool comDoadora =
        cobertura == Anulacao || cobertura == Remanejamento || cobertura == Transposicao;
    QVector<int> doa;
    if (comDoadora) {
      doa = doadoras(la.entidade, la.fonte, valor, alvo);
      if (doa.isEmpty()) continue;
    }
    const int decreto = mun.proxDecreto++;
    mun.g->insere(QStringLiteral("CADDECRETO"),
                  {decreto, mun.sorte.chance(0.8) ? QVariant(lei) : QVariant(), d});
    // A donor is drawn only when the coverage needs one, which keeps the draw sequence tied to the
    // coverage kind.
    const int doadora = comDoadora ? doa[mun.sorte.inteiro(0, int(doa.size()) - 1)] : -1;
    switch (cobertura) {
      case Remanejamento:
      case Transposicao:
        // In a reallocation both lines are booked under the same kind, 8 or 9, with opposite
        // signs.
        movimentoOrcamentario(decreto, d, alvo, cobertura, valor, false);
        movimentoOrcamentario(decreto, d, doadora, cobertura, -valor, false);
        break;
      case Anulacao:
        movimentoOrcamentario(decreto, d, alvo, 1, valor, false);
        // In June and October the annulled line is booked under the credit's own kind.
        movimentoOrcamentario(decreto, d, doadora, k == 0 && (mes == 6 || mes == 10) ? 1 : 3,
                              -valor, false);
        break;
      default:
        movimentoOrcamentario(decreto, d, alvo, cobertura, valor, false);
    }
  }
  // Special credits: from February on, every month a new project with a line of its own.
  if (mes == 1) return;
  // One special credit per month, plus one more for each 20 steps of scale.
  const int nEspeciais = 1 + mun.N() / 20;
  for (int k = 0; k < nEspeciais; ++k) {
    const QDate d = uteis[std::min(int(uteis.size()) - 1, mun.sorte.inteiro(3, 10))];
    // Candidates are executive units whose theme has a project model. `am` found below is the last
    // such model, so it is never null.
    QVector<int> candidatas;
    for (int u = 0; u < mun.unidades.size(); ++u)
      if (mun.unidades[u].m->entidade == u'P') {
        for (const AcaoModelo* am : modelosDoTema(mun.unidades[u].m->tema))
          if (am->tipo == u'1') {
            candidatas << u;
            break;
          }
      }
    if (candidatas.isEmpty()) return;
    const int u = candidatas[mun.sorte.inteiro(0, int(candidatas.size()) - 1)];
    const AcaoModelo* am = nullptr;
    for (const AcaoModelo* m : modelosDoTema(mun.unidades[u].m->tema))
      if (m->tipo == u'1') am = m;
    const ElementoAcao& el = am->elementos.first();
    const QString fonte = fonteDe(el, mun.dados.tema(mun.unidades[u].m->tema));
    // The line that gives most covers the new one with a tenth of what it still has; in
    // December a line opened earlier in the year gives, when one can.
    int doadora = -1;
    // The donor is the non-payroll line of the unit's entity and source with the most available. A
    // month with no such line skips the credit, whatever its coverage.
    for (int i = 0; i < mun.linhas.size(); ++i) {
      const Linha& l = mun.linhas[i];
      if (l.entidade == mun.unidades[u].entidade && l.fonte == fonte && !l.pessoal() &&
          (doadora < 0 || l.disponivel() > mun.linhas[doadora].disponivel()))
        doadora = i;
    }
    if (doadora < 0) continue;
    // The credit is the smaller of 80000 × N × `fator(0.5)`, converted to cents, and a tenth of
    // the donor's available amount, passed through `redondo` with step 100000.
    Centavos valor = redondo(std::min(emCentavos(80000.0 * mun.N() * mun.sorte.fator(0.5)),
                                      mun.linhas[doadora].disponivel() / 10),
                             100000);
    if (valor <= 0) continue;
    // In December the donor becomes the first line of the same entity and source with a zero
    // initial appropriation, such as one opened by an earlier special credit, that keeps the
    // threefold margin. Otherwise the largest donor stays.
    if (mes == 12) {
      for (int i = 0; i < mun.linhas.size(); ++i) {
        const Linha& l = mun.linhas[i];
        if (l.dotac == 0 && l.entidade == mun.unidades[u].entidade && l.fonte == fonte &&
            !l.pessoal() && l.disponivel() > 3 * valor) {
          doadora = i;
          break;
        }
      }
    }
    const Cobertura cobertura = k == 0 ? coberturaEspecial(mes) : Anulacao;
    const int acao =
        novaAcao(u, am, mun.sorte.escolhe(mun.dados.nomes.value(QStringLiteral("LOCAL"))), d);
    const int linha = novaLinha(acao, el.elemento, fonte, 0, d, true);
    const int decreto = mun.proxDecreto++;
    // Special-credit decrees always cite a law, numbered as the budget law plus 10 plus the
    // decree.
    mun.g->insere(QStringLiteral("CADDECRETO"), {decreto, lei + 10 + decreto, d});
    // Only annulment takes the value from the donor, booked as kind 3. The other coverages open
    // the credit alone.
    if (cobertura == Anulacao) {
      movimentoOrcamentario(decreto, d, linha, 1, valor, true);
      movimentoOrcamentario(decreto, d, doadora, 3, -valor, false);
    } else {
      movimentoOrcamentario(decreto, d, linha, cobertura, valor, true);
    }
  }
}
