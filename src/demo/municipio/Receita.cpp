// The revenue of the demo municipality: revenue codes and lines with their forecast and
// deductions, the extra-budgetary items, the collections of every month with the FUNDEB
// deductions and the bank's interest, the transfers between entities and the pension
// institute's contributions.
#include "demo/municipio/EstadoMunicipio.h"

#include <algorithm>

using namespace demo;

namespace {

// The municipality's minor revenue, posted once a month on a fixed day and amount (FIX), and the
// refunds of revenue (DEV): they do not size the budget (the resources of the sources, the
// legislative's share) and take nothing from the random draws of the other lines.
bool menor(const QString& postagem) { return postagem == u"FIX" || postagem == u"DEV"; }

}  // namespace

// The tables of the revenue.
void MunicipioDemo::Impl::tabelasReceita() {
  g->colunas(QStringLiteral("EXTRA"), {"EXTRA", "EMPRESA", "TITCO", "BALCO", "BALCO_TCE", "SALDO_INICIAL"});
  g->colunas(QStringLiteral("RECTAB"), {"CODRE", "NOMRE", "TIPO", "VALIDO", "CODRENUMERO", "CODRE_ORIGEM"});
  g->colunas(QStringLiteral("RECDIS"),
             {"FICHA", "EMPRESA", "CODRE", "ORCADA", "VINGRUPO", "VINCODIGO", "EXTRA", "BALCO", "COD_TCE",
              "EXP_TCE", "TIPO_RET_PB", "INSS", "IRRF", "PREV", "FICHA_EXTRA"});
  g->colunas(QStringLiteral("RECORC_DEDUCOES"), {"FICHA", "CODRE_REF", "CODRE", "COD_TCE", "VALOR"});
  g->colunas(QStringLiteral("RECEIT"),
             {"NLANC", "FICHA", "DTLAN", "VAREC", "TIPOLANC", "FICHADEDUZ", "PKEMP", "NUMSUB", "CONTA",
              "CONTAD", "HISTORICO"});
  g->colunas(QStringLiteral("TRANSFENTIDADE"),
             {"ID", "ENTIDADEORIGEM", "ENTIDADEDESTINO", "CONTAORIGEM", "CONTADESTINO", "VALOR", "DTLAN",
              "HISTORICO"});
}

// The revenue codes and the forecast of the patterns' revenue lines: the resources of each
// entity and source, less the legislative's share (duodécimo) and the health share the executive
// passes on to the health fund.
void MunicipioDemo::Impl::receitasPrevistas() {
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
    if (!menor(l.postagem)) recursos[{l.entidade, l.fonte}] += liquido;
  }
  // The legislative gets its monthly share from the executive; the executive's health share
  // goes to the health fund.
  const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C'), f = indiceEntidade(u'F');
  Centavos base = 0;
  for (const LinhaReceita& l : receitas)
    if (l.entidade == p && l.fonte.startsWith(QStringLiteral("001.")) && !menor(l.postagem)) base += l.anual;
  duodecimo = redondo(parte(base, 0.06), 1200);
  recursos[{p, QStringLiteral("001.001")}] -= duodecimo;
  recursos[{c, QStringLiteral("001.001")}] += duodecimo;
  saudeAnual = recursos.value({p, QStringLiteral("001.003")});
  recursos[{f, QStringLiteral("001.003")}] += saudeAnual;
  recursos[{p, QStringLiteral("001.003")}] = 0;
}

// The revenue lines: the patterns', the institute's contributions (which the appropriations
// size) and the line of the FUNDEB deductions, with the deductions the budget expects.
void MunicipioDemo::Impl::linhasDeReceita() {
  const int p = indiceEntidade(u'P'), inst = indiceEntidade(u'I');
  const auto insereRecdis = [&](const LinhaReceita& l) {
    const FonteModelo& fm = dados.fonte(l.fonte);
    const QString cod = digitos(l.codre);
    const bool iss = l.codre.startsWith(QStringLiteral("1113.05")), irrf = l.codre.startsWith(QStringLiteral("1112.04"));
    // A line of refunds (DEV) has no forecast: its postings are negative.
    g->insere(QStringLiteral("RECDIS"),
              {l.ficha, entidades[l.entidade].m->empresa, l.codre, dinheiro(l.postagem == u"DEV" ? 0 : l.anual),
               fm.grupo, fm.codigo, "N",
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
  servidorRpps.anual = contribuicaoServidor;
  patronalRpps = servidorRpps;
  patronalRpps.ficha = proxFichaReceita++;
  patronalRpps.codre = QStringLiteral("7210.29.00");
  patronalRpps.anual = contribuicaoPatronal;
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
}

// The bank account each revenue line is collected in: the institute's financial income in its
// investment account, every other line in the account of its entity and source.
void MunicipioDemo::Impl::contasDasReceitas() {
  const int inst = indiceEntidade(u'I');
  for (LinhaReceita& l : receitas)
    l.conta = l.codre.startsWith(QStringLiteral("1325")) && l.entidade == inst ? contaAplicacao(inst)
                                                                               : contaDe(l.entidade, l.fonte);
}

void MunicipioDemo::Impl::extras() {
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

Lancto MunicipioDemo::Impl::lanctoReceita(const LinhaReceita& r, const QDate& d, const QString& chave) const {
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

int MunicipioDemo::Impl::insereReceita(int ficha, const QDate& d, Centavos valor, int tipolanc, int fichaDeduz, int pkemp,
                                       int numsub, int conta, const QString& historico) {
  const int nlanc = proxNlancReceita++;
  g->insere(QStringLiteral("RECEIT"),
            {nlanc, ficha, d, dinheiro(valor), tipolanc, numero(fichaDeduz), numero(pkemp),
             pkemp && numsub ? QVariant(numsub) : QVariant(), contas[conta].m->conta, contas[conta].contad,
             texto(historico.left(200))});
  movimenta(conta, d, valor);
  return nlanc;
}

// The collections of the month of every revenue line, as its kind of posting spreads them, with
// the FUNDEB deductions, the executive's health share and the interest of the previous month.
void MunicipioDemo::Impl::receita(int mes) {
  const QVector<QDate> uteis = diasUteis(ano(), mes);
  const QDate ultimo = uteis.last();
  const int p = indiceEntidade(u'P');
  for (const LinhaReceita& r : receitas) {
    if (r.postagem == u"RET") continue;
    if (menor(r.postagem)) {
      arrecada(r, uteis[std::min(int(uteis.size()) - 1, 9)], r.anual / 12 + (mes == 12 ? r.anual % 12 : 0), false);
      continue;
    }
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

void MunicipioDemo::Impl::arrecada(const LinhaReceita& r, const QDate& d, Centavos v, bool emTransito) {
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

void MunicipioDemo::Impl::deduz(const LinhaReceita& r, const QDate& d, Centavos v) {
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

QString MunicipioDemo::Impl::receitaNome(const QString& codre) const {
  return catalogo.receitas.value(digitos(codre).left(8)).nome;
}

QString MunicipioDemo::Impl::variacaoReceita(const QString& codre) const {
  return catalogo.receitas.value(digitos(codre).left(8)).contaVariacao;
}

const MunicipioDemo::Impl::LinhaReceita& MunicipioDemo::Impl::linhaReceita(int entidade, const QString& prefixo) const {
  for (const LinhaReceita& r : receitas)
    if (r.entidade == entidade && r.codre.startsWith(prefixo)) return r;
  throw ErroDadosDemo(QStringLiteral("Receita %1 ausente da entidade %2").arg(prefixo).arg(entidades[entidade].m->empresa));
}

// The executive's transfers to the legislative (its monthly share) and to the health fund (the
// health share of the month before). In June the health fund pays back to the executive what it
// shared of a common expense; in July part of June's share comes back from the fund, and in
// December the legislative gives back part of its share: a return is a negative transfer of the
// executive's.
void MunicipioDemo::Impl::transferencias(int mes) {
  const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C'), f = indiceEntidade(u'F');
  const QString livres = QStringLiteral("001.001"), saude = QStringLiteral("001.003");
  transfere(p, livres, c, livres, utilAte(ano(), mes, 20), duodecimo / 12 + (mes == 12 ? duodecimo % 12 : 0),
            QStringLiteral("Repasse do duodécimo de %1 à Câmara Municipal").arg(nomeDoMes(mes)));
  const int anterior = mes == 1 ? 12 : mes - 1;
  transfere(p, saude, f, saude, somaUteis(QDate(ano(), mes, 1), 5),
            mes == 1 ? saudeAnual / 12 : saudeDoMes.value(anterior),
            QStringLiteral("Repasse ao Fundo Municipal de Saúde da receita vinculada de %1")
                .arg(nomeDoMes(anterior)));
  if (mes == 6)
    transfere(f, saude, p, livres, utilAte(ano(), mes, 25), redondo(parte(saudeAnual, 0.004)),
              QStringLiteral("Ressarcimento à Prefeitura da parte da saúde nas despesas comuns do semestre"));
  if (mes == 7)
    transfere(p, saude, f, saude, utilAte(ano(), mes, 15), -redondo(parte(saudeDoMes.value(5), 0.05)),
              QStringLiteral("Devolução ao Tesouro Municipal de parte do repasse de junho à saúde"));
  if (mes == 12)
    transfere(p, livres, c, livres, utilAte(ano(), mes, 28), -redondo(parte(duodecimo, 0.02)),
              QStringLiteral("Devolução pela Câmara Municipal do saldo não utilizado do duodécimo"));
}

void MunicipioDemo::Impl::transfere(int origem, const QString& fonteOrigem, int destino, const QString& fonteDestino, const QDate& d,
                                    Centavos valor, const QString& historico) {
  if (valor == 0) return;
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

void MunicipioDemo::Impl::arrecadaInstituto(const LinhaReceita& lr, const QDate& d, Centavos valor, const QString& origem) {
  const int nlanc = insereReceita(lr.ficha, d, valor, 1, 0, 0, 0, lr.conta,
                                  QStringLiteral("%1 - %2").arg(receitaNome(lr.codre), origem));
  Lancto x = lanctoReceita(lr, d, QStringLiteral("RECEITA %1").arg(nlanc));
  x.historico = QStringLiteral("%1 recolhida pela %2").arg(receitaNome(lr.codre), origem);
  lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), valor);
  lanca(x, contas[lr.conta].m->balcoTce, variacaoReceita(lr.codre), valor);
}

// The employer's contribution to the institute is paid with the payroll and is the
// institute's intra-budget revenue.
void MunicipioDemo::Impl::patronalDoInstituto() {
  const int inst = indiceEntidade(u'I');
  const LinhaReceita& lr = linhaReceita(inst, QStringLiteral("7210.29"));
  for (const auto& pg : patronais) arrecadaInstituto(lr, pg.first, pg.second, QStringLiteral("folha dos servidores"));
}
