// The revenue of the demo municipality and the transfers between its entities.
#include "demo/municipio/ReceitaDemo.h"

#include <algorithm>

#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/TesourariaDemo.h"

using namespace demo;

namespace {

// The municipality's minor revenue, posted once a month on a fixed day and amount (FIX), and the
// refunds of revenue (DEV): they do not size the budget (the resources of the sources, the
// legislative's share) and take nothing from the random draws of the other lines.
bool menor(const QString& postagem) { return postagem == u"FIX" || postagem == u"DEV"; }

}  // namespace

// The tables of the revenue.
void ReceitaDemo::tabelas() {
  // The column lists fix the order of the values in every insere call below. RECDIS has fifteen
  // columns, and insereRecdis and the extra lines pass fifteen values. RECEIT has eleven, matching
  // the eleven values insereReceita passes.
  mun.g->colunas(QStringLiteral("EXTRA"),
                 {"EXTRA", "EMPRESA", "TITCO", "BALCO", "BALCO_TCE", "SALDO_INICIAL"});
  mun.g->colunas(QStringLiteral("RECTAB"),
                 {"CODRE", "NOMRE", "TIPO", "VALIDO", "CODRENUMERO", "CODRE_ORIGEM"});
  mun.g->colunas(QStringLiteral("RECDIS"),
                 {"FICHA", "EMPRESA", "CODRE", "ORCADA", "VINGRUPO", "VINCODIGO", "EXTRA", "BALCO",
                  "COD_TCE", "EXP_TCE", "TIPO_RET_PB", "INSS", "IRRF", "PREV", "FICHA_EXTRA"});
  mun.g->colunas(QStringLiteral("RECORC_DEDUCOES"),
                 {"FICHA", "CODRE_REF", "CODRE", "COD_TCE", "VALOR"});
  mun.g->colunas(QStringLiteral("RECEIT"),
                 {"NLANC", "FICHA", "DTLAN", "VAREC", "TIPOLANC", "FICHADEDUZ", "PKEMP", "NUMSUB",
                  "CONTA", "CONTAD", "HISTORICO"});
  mun.g->colunas(QStringLiteral("TRANSFENTIDADE"),
                 {"ID", "ENTIDADEORIGEM", "ENTIDADEDESTINO", "CONTAORIGEM", "CONTADESTINO", "VALOR",
                  "DTLAN", "HISTORICO"});
}

// The revenue codes and the forecast of the patterns' revenue lines: the resources of each
// entity and source, less the legislative's share (duodécimo) and the health share the executive
// passes on to the health fund.
void ReceitaDemo::receitasPrevistas() {
  // Revenue codes.
  QStringList codigos;
  // Codes are kept once, in first-seen order. The two RPPS codes that linhasDeReceita gives the
  // institute's contribution lines are appended so they also get a RECTAB row.
  for (const ReceitaModelo& r : mun.dados.receitas)
    if (!codigos.contains(r.codre)) codigos << r.codre;
  codigos << QStringLiteral("1210.29.01") << QStringLiteral("7210.29.00");
  for (const QString& c : codigos) {
    // The catalogue key is the first eight characters of digitos(c). receitaNome and
    // variacaoReceita later look up these codes with the same key.
    const auto it = mun.catalogo.receitas.constFind(digitos(c).left(8));
    // A code with no catalogue entry stops the build with ErroDadosDemo instead of inserting a
    // nameless RECTAB row.
    if (it == mun.catalogo.receitas.cend())
      throw ErroDadosDemo(QStringLiteral("Receita sem regra na base PCASP: %1").arg(c));
    mun.g->insere(QStringLiteral("RECTAB"),
                  {c, it->nome.toUpper().left(120), "A", "S", digitos(c), c});
  }
  // The FUNDEB deduction code is not looked up in the catalogue. It is the code of the line
  // fichaDeducao opens and the CODRE_REF of every RECORC_DEDUCOES row.
  mun.g->insere(QStringLiteral("RECTAB"),
                {"9510.00.00", "DEDUÇÃO DA RECEITA PARA A FORMAÇÃO DO FUNDEB", "A", "S", "95100000",
                 "9510.00.00"});
  // Only extras with a revenue code get a RECTAB row. extras() likewise gives the others no RECDIS
  // line.
  for (const ExtraModelo& x : mun.dados.extras)
    if (!x.codre.isEmpty())
      mun.g->insere(QStringLiteral("RECTAB"),
                    {x.codre, x.titulo.toUpper(), "A", "S", digitos(x.codre), x.codre});

  // Budget revenue lines of the patterns.
  for (const ReceitaModelo& r : mun.dados.receitas) {
    LinhaReceita l;
    // proxFichaReceita is shared with the RPPS lines, the deduction line and the extras' revenue
    // lines, so no two of them share a ficha.
    l.ficha = mun.proxFichaReceita++;
    l.entidade = mun.indiceEntidade(r.entidade);
    l.codre = r.codre;
    l.fonte = r.fonte;
    l.postagem = r.postagem;
    l.deduz = r.deduzFundeb;
    // The pattern's annual amount is scaled by mun.N() before conversion to cents.
    l.anual = emCentavos(double(r.anual) * mun.N());
    mun.receitas << l;
    // A FUNDEB line enters the resources net of parte(anual, 0.2), the same share RECORC_DEDUCOES
    // forecasts and deduz posts. For example, 1,000,000 cents nets 800,000 when that share is a
    // fifth.
    const Centavos liquido = l.deduz ? l.anual - parte(l.anual, 0.2) : l.anual;
    // Only non-minor lines size the resources of their entity and source.
    if (!menor(l.postagem)) mun.recursos[{l.entidade, l.fonte}] += liquido;
  }
  // The legislative gets its monthly share from the executive; the executive's health share
  // goes to the health fund.
  const int p = mun.indiceEntidade(u'P'), c = mun.indiceEntidade(u'C'),
            f = mun.indiceEntidade(u'F');
  // The base is the executive's gross annual amount over every "001." source, with the minor lines
  // left out. It is taken before the FUNDEB deduction, unlike recursos.
  Centavos base = 0;
  for (const LinhaReceita& l : mun.receitas)
    if (l.entidade == p && l.fonte.startsWith(QStringLiteral("001.")) && !menor(l.postagem))
      base += l.anual;
  // This must run after the loop above has filled mun.receitas. transferencias spreads duodecimo
  // over twelve months, with December taking the remainder.
  duodecimo = redondo(parte(base, 0.06), 1200);
  // The share moves between the free resources of the executive and of the legislative, so the
  // combined total is unchanged.
  mun.recursos[{p, QStringLiteral("001.001")}] -= duodecimo;
  mun.recursos[{c, QStringLiteral("001.001")}] += duodecimo;
  // value() yields 0 if the executive has no 001.003 resources. The whole net health amount then
  // moves to the fund and the executive's entry is zeroed.
  mun.saudeAnual = mun.recursos.value({p, QStringLiteral("001.003")});
  mun.recursos[{f, QStringLiteral("001.003")}] += mun.saudeAnual;
  mun.recursos[{p, QStringLiteral("001.003")}] = 0;
}

// The revenue lines: the patterns', the institute's contributions (which the appropriations
// size) and the line of the FUNDEB deductions, with the deductions the budget expects.
void ReceitaDemo::linhasDeReceita() {
  const int p = mun.indiceEntidade(u'P'), inst = mun.indiceEntidade(u'I');
  // Writes one RECDIS row per line and, for FUNDEB lines, one RECORC_DEDUCOES row. It captures mun
  // by reference, so it sees the RPPS lines appended below.
  const auto insereRecdis = [&](const LinhaReceita& l) {
    const FonteModelo& fm = mun.dados.fonte(l.fonte);
    const QString cod = digitos(l.codre);
    // Codes beginning 1113.05 get TIPO_RET_PB "1". Codes beginning 1112.04 get "2" and IRRF "S".
    // All others leave TIPO_RET_PB null.
    const bool iss = l.codre.startsWith(QStringLiteral("1113.05")),
               irrf = l.codre.startsWith(QStringLiteral("1112.04"));
    // A line of refunds (DEV) has no forecast: its postings are negative.
    mun.g->insere(QStringLiteral("RECDIS"), {l.ficha, mun.entidades[l.entidade].m->empresa, l.codre,
                                             dinheiro(l.postagem == u"DEV" ? 0 : l.anual), fm.grupo,
                                             fm.codigo, "N", QVariant(), cod, "S",
                                             iss    ? QVariant("1")
                                             : irrf ? QVariant("2")
                                                    : QVariant(),
                                             "N", irrf ? "S" : "N", "N", QVariant()});
    // The deduction's COD_TCE is "95" followed by the line's digits, and its value is the same 20%
    // share the resources were reduced by.
    if (l.deduz)
      mun.g->insere(QStringLiteral("RECORC_DEDUCOES"),
                    {l.ficha, "9510.00.00", l.codre, QStringLiteral("95") + cod,
                     dinheiro(parte(l.anual, 0.2))});
  };
  // Both contribution lines belong to the institute with source 004.001 and posting RET.
  // arrecadacoes skips RET lines; patronalDoInstituto collects the employer line instead.
  LinhaReceita servidorRpps, patronalRpps;
  servidorRpps.ficha = mun.proxFichaReceita++;
  servidorRpps.entidade = inst;
  servidorRpps.codre = QStringLiteral("1210.29.01");
  servidorRpps.fonte = QStringLiteral("004.001");
  servidorRpps.postagem = QStringLiteral("RET");
  servidorRpps.anual = mun.contribuicaoServidor;
  // The copy inherits entity, source and posting; only ficha, code and amount are then replaced.
  patronalRpps = servidorRpps;
  patronalRpps.ficha = mun.proxFichaReceita++;
  patronalRpps.codre = QStringLiteral("7210.29.00");
  patronalRpps.anual = mun.contribuicaoPatronal;
  // They are appended after receitasPrevistas ran, so they add nothing to mun.recursos. They are
  // still covered by the RECDIS loop and by contasDasReceitas.
  mun.receitas << servidorRpps << patronalRpps;
  for (const LinhaReceita& l : mun.receitas) insereRecdis(l);
  // The refunds of the service tax the budget expects: a deduction the court receives under the
  // revenue's own code.
  for (const LinhaReceita& l : mun.receitas)
    if (l.entidade == p && l.codre == u"1113.05.00" && l.fonte == u"001.001") {
      // Only the first matching line gets this row, because of the break. Unlike the FUNDEB rows,
      // its COD_TCE is the revenue's own digits, without the "95" prefix.
      mun.g->insere(QStringLiteral("RECORC_DEDUCOES"),
                    {l.ficha, "9510.00.00", l.codre, digitos(l.codre),
                     dinheiro(redondo(parte(l.anual, 0.01)))});
      break;
    }
  // The deduction line takes the next ficha after all lines are known. Its forecast is minus the
  // sum of every line's 20% share; two FUNDEB lines of 1,000,000 and 500,000 give -300,000.
  fichaDeducao = mun.proxFichaReceita++;
  Centavos deducoes = 0;
  for (const LinhaReceita& l : mun.receitas)
    if (l.deduz) deducoes += parte(l.anual, 0.2);
  mun.g->insere(QStringLiteral("RECDIS"), {fichaDeducao, mun.entidades[p].m->empresa, "9510.00.00",
                                           dinheiro(-deducoes), "001", "001", "N", QVariant(),
                                           QVariant(), "S", QVariant(), "N", "N", "N", QVariant()});
}

// The bank account each revenue line is collected in: the institute's financial income in its
// investment account, every other line in the account of its entity and source.
void ReceitaDemo::contasDasReceitas() {
  // Must run after linhasDeReceita, so the RPPS lines have accounts, and before arrecadacoes,
  // which posts every collection to l.conta.
  const int inst = mun.indiceEntidade(u'I');
  for (LinhaReceita& l : mun.receitas)
    l.conta = l.codre.startsWith(QStringLiteral("1325")) && l.entidade == inst
                  ? tesouraria.contaAplicacao(inst)
                  : tesouraria.contaDe(l.entidade, l.fonte);
}

// For every entity and every extra model, writes an EXTRA row and a DESDIS line. It records that
// line's ficha in fichaExtra under the model's tipo. A model with a revenue code also gets a
// RECDIS line, whose ficha goes into receitaExtra.
void ReceitaDemo::extras() {
  const QDate ini = mun.inicio();
  for (int e = 0; e < mun.entidades.size(); ++e) {
    Entidade& ent = mun.entidades[e];
    for (const ExtraModelo& x : mun.dados.extras) {
      mun.g->insere(QStringLiteral("EXTRA"), {x.extra, ent.m->empresa, x.titulo.toUpper(), x.balco,
                                              x.balcoTce, dinheiro(0)});
      // The restos column is "S" for RPP, "N" for RPNP, and null for every other tipo.
      const bool restos = x.tipo == u"RPP" || x.tipo == u"RPNP";
      // The counter runs across all entities, so each entity's copy of an extra gets its own
      // expense ficha above 9000.
      const int ficha = 9000 + mun.proxFichaExtra++;
      const Unidade& u = mun.unidadePrincipal(e);
      mun.g->insere(QStringLiteral("DESDIS"),
                    {ficha,
                     ent.m->empresa,
                     u.m->poder,
                     u.m->orgao,
                     u.m->unidade,
                     u.m->codlo(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     dinheiro(0),
                     "001",
                     "001",
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     QVariant(),
                     "N",
                     "S",
                     x.balco,
                     x.codTceDespesa,
                     "S",
                     restos ? QVariant(x.tipo == u"RPP" ? "S" : "N") : QVariant(),
                     x.extra,
                     ini});
      ent.fichaExtra.insert(x.tipo, ficha);
      if (!x.codre.isEmpty()) {
        // The extra's revenue ficha comes from the same counter as the budget lines.
        const int rf = mun.proxFichaReceita++;
        // The INSS column is "S" only for tipo INSS and PREV only for tipo RPPS. FICHA_EXTRA links
        // the row to the extra's code.
        mun.g->insere(QStringLiteral("RECDIS"),
                      {rf, ent.m->empresa, x.codre, dinheiro(0), "001", "001", "S", x.balco,
                       x.codTceReceita, "S", x.tipoRetencao, x.tipo == u"INSS" ? "S" : "N", "N",
                       x.tipo == u"RPPS" ? "S" : "N", x.extra});
        ent.receitaExtra.insert(x.tipo, rf);
      }
    }
  }
}

// Allocates the posting number and writes RECEIT. It moves the treasury balance of conta by valor,
// so a negative valor lowers it. The returned nlanc becomes part of the accounting key.
int ReceitaDemo::insereReceita(int ficha, const QDate& d, Centavos valor, int tipolanc,
                               int fichaDeduz, int pkemp, int numsub, int conta,
                               const QString& historico) {
  const int nlanc = mun.proxNlancReceita++;
  // NUMSUB is stored only when both pkemp and numsub are non-zero.
  mun.g->insere(QStringLiteral("RECEIT"),
                {nlanc, ficha, d, dinheiro(valor), tipolanc, numero(fichaDeduz), numero(pkemp),
                 pkemp && numsub ? QVariant(numsub) : QVariant(), mun.contas[conta].m->conta,
                 mun.contas[conta].contad, texto(historico.left(200))});
  tesouraria.movimenta(conta, d, valor);
  return nlanc;
}

// The collections of the month of every revenue line, as its kind of posting spreads them, with
// the FUNDEB deductions, the executive's health share and the interest of the previous month.
void ReceitaDemo::arrecadacoes(int mes) {
  // uteis must hold at least one day, because last() and the index clamps below rely on it.
  const QVector<QDate> uteis = diasUteis(mun.ano(), mes);
  const QDate ultimo = uteis.last();
  const int p = mun.indiceEntidade(u'P');
  for (const LinhaReceita& r : mun.receitas) {
    if (r.postagem == u"RET") continue;
    if (menor(r.postagem)) {
      // Minor lines post once, on the tenth working day or the last if there are fewer. December
      // adds the remainder. For example, anual 100,005 gives 8,333 a month and 8,342 in December,
      // which sums back to 100,005.
      arrecada(r, uteis[std::min(int(uteis.size()) - 1, 9)],
               r.anual / 12 + (mes == 12 ? r.anual % 12 : 0), false);
      continue;
    }
    double sazonal = 1.0;
    // The factors add up over the year to 3 + 2 + 10 × 0.7 = 12, so before the random factor the
    // twelve months still total the annual amount.
    if (r.codre.startsWith(QStringLiteral("1112.02")))
      sazonal = mes == 3 ? 3.0 : mes == 4 ? 2.0 : 0.7;
    Centavos total = parte(r.anual / 12, sazonal * mun.sorte.fator(0.12));
    if (r.postagem == u"FIM") {
      // Interest credited by the bank on the last working day, booked on the next month.
      const QDate lancamento = somaUteis(ultimo, 2);
      tesouraria.item(r.conta, 4, QStringLiteral("RENDIMENTO DE APLICAÇÃO CREDITADO PELO BANCO"),
                      ultimo, QString(), 0, total, lancamento);
      // Interest whose booking date falls in the next year is not kept. The stored pointer refers
      // into mun.receitas, so it holds only while that vector is not resized.
      if (lancamento.year() == mun.ano()) juros.append({&r, lancamento, total});
      continue;
    }
    QVector<std::pair<QDate, double>> postagens;
    if (r.postagem == u"DEC") {
      // DEC splits 40/30/30 across the working days up to the 10th, 20th and 30th.
      postagens = {{utilAte(mun.ano(), mes, 10), 0.4},
                   {utilAte(mun.ano(), mes, 20), 0.3},
                   {utilAte(mun.ano(), mes, 30), 0.3}};
    } else if (r.postagem == u"SEM") {
      // SEM posts on working-day indexes 1, 6, 11, 16 and so on, each with weight 0, which gives
      // it a random share.
      for (int i = 1; i < uteis.size(); i += 5) postagens.append({uteis[i], 0});
    } else if (r.postagem == u"MES") {
      // MES posts the whole month once, on a working-day index drawn between 5 and 10 and clamped
      // to the last day.
      postagens = {{uteis[std::min(int(uteis.size()) - 1, mun.sorte.inteiro(5, 10))], 1.0}};
    } else {
      // Any other posting type takes k distinct random working days. With N = 10 that is 6 + 2 = 8
      // days. Capping k at the number of working days lets the loop below finish.
      const int k = std::min(int(uteis.size()), 6 + mun.N() / 5);
      QVector<int> dias;
      while (dias.size() < k) {
        const int i = mun.sorte.inteiro(0, int(uteis.size()) - 1);
        if (!dias.contains(i)) dias << i;
      }
      // Sorting puts the postings in date order.
      std::sort(dias.begin(), dias.end());
      for (int i : dias) postagens.append({uteis[i], 0});
    }
    Centavos restante = total;
    for (int i = 0; i < postagens.size(); ++i) {
      Centavos v;
      // The last posting takes whatever is left, so the postings always sum exactly to total. For
      // DEC with total 1,000, that gives 400, 300 and then the remaining 300.
      if (i == postagens.size() - 1)
        v = restante;
      else if (postagens[i].second > 0)
        v = parte(total, postagens[i].second);
      else
        v = parte(total / postagens.size(), mun.sorte.fator(0.3));
      restante -= v;
      // Only DIA postings on the month's last working day are marked as not yet credited by the
      // bank.
      arrecada(r, postagens[i].first, v, r.postagem == u"DIA" && postagens[i].first == ultimo);
      if (r.deduz) deduz(r, postagens[i].first, parte(v, 0.2));
      // The executive's health collections are summed net of their deduction. transferencias hands
      // each month's sum to the fund in the following month.
      if (r.entidade == p && r.fonte == u"001.003")
        saudeDoMes[mes] += v - (r.deduz ? parte(v, 0.2) : 0);
    }
  }
  // Interest of the previous month, booked now.
  for (const Juros& j : juros)
    if (j.data.month() == mes && j.data.year() == mun.ano())
      arrecada(*j.linha, j.data, j.valor, false);
}

void ReceitaDemo::arrecada(const LinhaReceita& r, const QDate& d, Centavos v, bool emTransito) {
  // Zero amounts write nothing, neither RECEIT, accounting nor treasury.
  if (v == 0) return;
  const int nlanc = insereReceita(r.ficha, d, v, 1, 0, 0, 0, r.conta,
                                  QStringLiteral("Arrecadação de %1").arg(receitaNome(r.codre)));
  Lancto x = contabilidade.lanctoReceita(r, d, QStringLiteral("RECEITA %1").arg(nlanc));
  x.historico = QStringLiteral("Arrecadação de %1 na conta %2")
                    .arg(receitaNome(r.codre), mun.contas[r.conta].m->conta);
  // Each collection gives two entries under one key: the budget pair 621100000/621200000, and the
  // bank account's balco against the revenue's variation account.
  contabilidade.lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), v);
  contabilidade.lanca(x, mun.contas[r.conta].m->balcoTce, variacaoReceita(r.codre), v);
  // The in-transit item is dated one working day after the collection.
  if (emTransito)
    tesouraria.item(r.conta, 1, QStringLiteral("DEPÓSITO NÃO CREDITADO PELO BANCO"), d, QString(),
                    0, v, somaUteis(d, 1));
}

void ReceitaDemo::deduz(const LinhaReceita& r, const QDate& d, Centavos v) {
  if (v == 0) return;
  // The deduction is a negative RECEIT on fichaDeducao with tipolanc 2. FICHADEDUZ points to the
  // deducted line, and it leaves the same bank account the revenue entered.
  const int nlanc = insereReceita(
      fichaDeducao, d, -v, 2, r.ficha, 0, 0, r.conta,
      QStringLiteral("Dedução para a formação do FUNDEB sobre %1").arg(receitaNome(r.codre)));
  Lancto x = contabilidade.lanctoReceita(r, d, QStringLiteral("DEDUCAO %1").arg(nlanc));
  x.evento = QStringLiteral("6.21-02");
  // The accounting code is "95" followed by the revenue's digits, the same COD_TCE used in
  // RECORC_DEDUCOES.
  x.codre = QStringLiteral("95") + digitos(r.codre);
  x.historico = QStringLiteral("Dedução de 20% para o FUNDEB - %1").arg(receitaNome(r.codre));
  contabilidade.lanca(x, QStringLiteral("621310000"), QStringLiteral("621100000"), v);
  contabilidade.lanca(x, QStringLiteral("352220100"), mun.contas[r.conta].m->balcoTce, v);
}

QString ReceitaDemo::receitaNome(const QString& codre) const {
  // For a code missing from the catalogue, value() returns a default entry, so the name is empty.
  return mun.catalogo.receitas.value(digitos(codre).left(8)).nome;
}

QString ReceitaDemo::variacaoReceita(const QString& codre) const {
  return mun.catalogo.receitas.value(digitos(codre).left(8)).contaVariacao;
}

const EstadoMunicipio::LinhaReceita& ReceitaDemo::linhaReceita(int entidade,
                                                               const QString& prefixo) const {
  // Returns the first line of the entity whose code starts with the prefix, as a reference into
  // mun.receitas. If none matches, it throws.
  for (const LinhaReceita& r : mun.receitas)
    if (r.entidade == entidade && r.codre.startsWith(prefixo)) return r;
  throw ErroDadosDemo(QStringLiteral("Receita %1 ausente da entidade %2")
                          .arg(prefixo)
                          .arg(mun.entidades[entidade].m->empresa));
}

// The executive's transfers to the legislative (its monthly share) and to the health fund (the
// health share of the month before). In June the health fund pays back to the executive what it
// shared of a common expense; in July part of June's share comes back from the fund, and in
// December the legislative gives back part of its share: a return is a negative transfer of the
// executive's.
void ReceitaDemo::transferencias(int mes) {
  const int p = mun.indiceEntidade(u'P'), c = mun.indiceEntidade(u'C'),
            f = mun.indiceEntidade(u'F');
  const QString livres = QStringLiteral("001.001"), saude = QStringLiteral("001.003");
  // The legislative gets duodecimo / 12 by the 20th, with the remainder in December. For example,
  // 1,200,006 gives 100,000 a month and 100,006 in December.
  transfere(p, livres, c, livres, utilAte(mun.ano(), mes, 20),
            duodecimo / 12 + (mes == 12 ? duodecimo % 12 : 0),
            QStringLiteral("Repasse do duodécimo de %1 à Câmara Municipal").arg(nomeDoMes(mes)));
  const int anterior = mes == 1 ? 12 : mes - 1;
  // January has no earlier month in the year, so it sends a twelfth of saudeAnual. Other months
  // send what arrecadacoes summed for the previous month, so that month must be collected first.
  transfere(p, saude, f, saude, somaUteis(QDate(mun.ano(), mes, 1), 5),
            mes == 1 ? mun.saudeAnual / 12 : saudeDoMes.value(anterior),
            QStringLiteral("Repasse ao Fundo Municipal de Saúde da receita vinculada de %1")
                .arg(nomeDoMes(anterior)));
  // The reimbursement flows from the fund's health account to the executive's free account.
  if (mes == 6)
    transfere(f, saude, p, livres, utilAte(mun.ano(), mes, 25),
              redondo(parte(mun.saudeAnual, 0.004)),
              QStringLiteral(
                  "Ressarcimento à Prefeitura da parte da saúde nas despesas comuns do semestre"));
  // June's transfer carried saudeDoMes[5], May's collections, so the July return is 5% of that,
  // sent as a negative amount.
  if (mes == 7)
    transfere(
        p, saude, f, saude, utilAte(mun.ano(), mes, 15), -redondo(parte(saudeDoMes.value(5), 0.05)),
        QStringLiteral("Devolução ao Tesouro Municipal de parte do repasse de junho à saúde"));
  if (mes == 12)
    transfere(
        p, livres, c, livres, utilAte(mun.ano(), mes, 28), -redondo(parte(duodecimo, 0.02)),
        QStringLiteral("Devolução pela Câmara Municipal do saldo não utilizado do duodécimo"));
}

// A zero amount writes nothing. A negative amount reverses both treasury movements while the row
// keeps the executive as origin.
void ReceitaDemo::transfere(int origem, const QString& fonteOrigem, int destino,
                            const QString& fonteDestino, const QDate& d, Centavos valor,
                            const QString& historico) {
  if (valor == 0) return;
  const int co = tesouraria.contaDe(origem, fonteOrigem),
            cd = tesouraria.contaDe(destino, fonteDestino);
  const int id = mun.proxTransf++;
  mun.g->insere(QStringLiteral("TRANSFENTIDADE"),
                {id, mun.entidades[origem].m->empresa, mun.entidades[destino].m->empresa,
                 mun.contas[co].m->conta, mun.contas[cd].m->conta, dinheiro(valor), d, historico});
  // The two treasury movements offset each other, so the combined balance of the two accounts is
  // unchanged.
  tesouraria.movimenta(co, d, -valor);
  tesouraria.movimenta(cd, d, valor);
  // One Lancto gives both entries the same date, event and key. Only the unit, account and source
  // change between them.
  Lancto x;
  x.data = d;
  x.ie = 2;
  x.evento = QStringLiteral("8.13-01");
  x.chave = QStringLiteral("TRANSFERENCIA %1").arg(id);
  x.historico = historico;
  x.ndocTipo = u'T';
  x.exercCompet = mun.ano();
  x.ug = mun.entidades[origem].m->empresa;
  x.conta = mun.contas[co].m->conta;
  // A source such as "001.003" splits into grupo "001" and codigo "003".
  x.vingrupo = fonteOrigem.section(u'.', 0, 0);
  x.vincodigo = fonteOrigem.section(u'.', 1, 1);
  // The origin's entry pairs 351120100 with its bank account. The destination's entry pairs its
  // bank account with 451120100.
  contabilidade.lanca(x, QStringLiteral("351120100"), mun.contas[co].m->balcoTce, valor);
  x.ug = mun.entidades[destino].m->empresa;
  x.conta = mun.contas[cd].m->conta;
  x.vingrupo = fonteDestino.section(u'.', 0, 0);
  x.vincodigo = fonteDestino.section(u'.', 1, 1);
  contabilidade.lanca(x, mun.contas[cd].m->balcoTce, QStringLiteral("451120100"), valor);
}

// Works like arrecada, but has no zero check or in-transit item. Its history names who paid in.
void ReceitaDemo::arrecadaInstituto(const LinhaReceita& lr, const QDate& d, Centavos valor,
                                    const QString& origem) {
  const int nlanc = insereReceita(lr.ficha, d, valor, 1, 0, 0, 0, lr.conta,
                                  QStringLiteral("%1 - %2").arg(receitaNome(lr.codre), origem));
  Lancto x = contabilidade.lanctoReceita(lr, d, QStringLiteral("RECEITA %1").arg(nlanc));
  x.historico = QStringLiteral("%1 recolhida pela %2").arg(receitaNome(lr.codre), origem);
  contabilidade.lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), valor);
  contabilidade.lanca(x, mun.contas[lr.conta].m->balcoTce, variacaoReceita(lr.codre), valor);
}

// The employer's contribution to the institute is paid with the payroll and is the
// institute's intra-budget revenue.
void ReceitaDemo::patronalDoInstituto() {
  const int inst = mun.indiceEntidade(u'I');
  // Throws if the institute has no 7210.29 line. lr.conta must already be set by
  // contasDasReceitas.
  const LinhaReceita& lr = linhaReceita(inst, QStringLiteral("7210.29"));
  // Each pair in mun.patronais is a date and an amount, posted as one collection.
  for (const auto& pg : mun.patronais)
    arrecadaInstituto(lr, pg.first, pg.second, QStringLiteral("folha dos servidores"));
}
