// The commitments carried over from the year before to the demo municipality.
#include "demo/municipio/RestosDemo.h"

#include <algorithm>
#include <cmath>

#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/DespesaDemo.h"
#include "demo/municipio/OrcamentoDemo.h"
#include "demo/municipio/PagamentosDemo.h"
#include "demo/municipio/TesourariaDemo.h"

using namespace demo;

// The commitments the previous year carried over (processed or not) of the executive, the health
// fund and the legislative: some cancelled, some still payable at the end of the year, the rest
// liquidated and paid during the year.
void RestosDemo::restosAPagar() {
  const QDate fimAnterior(mun.ano() - 1, 12, 31);
  for (const QChar chave : {u'P', u'F', u'C'}) {
    const int ent = mun.indiceEntidade(chave);
    const double fatia = chave == u'P' ? 0.7 : chave == u'F' ? 0.2 : 0.1;
    const int n = std::max(2, int(std::lround((6.0 + 10.0 * mun.N()) * fatia)));
    QVector<int> candidatas;
    for (int i = 0; i < mun.linhas.size(); ++i)
      if (mun.linhas[i].entidade == ent && !mun.linhas[i].pessoal()) candidatas << i;
    if (candidatas.isEmpty()) continue;
    QSet<int> numeros;
    for (int k = 0; k < n; ++k) {
      const Linha& l = mun.linhas[candidatas[mun.sorte.inteiro(0, int(candidatas.size()) - 1)]];
      const EmpenhoModelo* m = despesa.modeloDe(l.elemento);
      Empenho e;
      e.pkemp = mun.proxPkemp++;
      int nempg;
      do nempg = mun.sorte.inteiro(300, 1800);
      while (numeros.contains(nempg));
      numeros.insert(nempg);
      e.nempg = nempg;
      e.entidade = ent;
      e.restos = true;
      e.processado = mun.sorte.chance(0.6);
      e.ficha = mun.entidades[ent].fichaExtra.value(e.processado ? QStringLiteral("RPP")
                                                                 : QStringLiteral("RPNP"));
      e.catec = m->catec;
      e.tpem = QStringLiteral("OR");
      despesa.daLinha(e, l);
      e.modelo = m;
      e.codif = despesa.credorPara(*m, ent);
      e.data = QDate(mun.ano() - 1, mun.sorte.inteiro(9, 12), mun.sorte.inteiro(1, 28));
      e.valor =
          redondo(emCentavos(2000.0 * mun.sorte.assimetrico(0.6) * std::sqrt(double(mun.N()))), 1);
      const QString produ =
          despesa.descricao(*m, e, e.data, QStringLiteral("obra do exercício anterior"));
      QDate liqAnterior;
      if (e.processado)
        liqAnterior = std::min(fimAnterior, e.data.addDays(mun.sorte.inteiro(5, 30)));
      despesa.insereEmpenho(e, produ, liqAnterior);
      if (e.processado) pagamentos.liquida(e, liqAnterior, e.valor, 0);
      const QDate hoje = mun.inicio();
      if (mun.sorte.chance(0.12)) {
        despesa.anula(
            e, somaUteis(hoje, mun.sorte.inteiro(20, 200)), e.valor, liqAnterior,
            QStringLiteral("Cancelamento de restos a pagar por prescrição do direito do credor"));
        continue;
      }
      if (mun.sorte.chance(0.1)) continue;  // still payable at the end of the year
      int numsub = 1;
      QDate base = somaUteis(hoje, mun.sorte.inteiro(3, 100));
      if (!e.processado) {
        numsub = pagamentos.liquida(e, base, e.valor, 0);
        base = somaUteis(base, mun.sorte.inteiro(2, 12));
      }
      pagamentos.paga(e, numsub, base, e.valor, true);
    }
    if (chave == u'P') {
      // Drawn from a sequence of their own, so that the rest of the year is drawn as before.
      Aleatorio propria(0x5E5705ULL * quint64(mun.ano()) + quint64(mun.N()));
      std::swap(mun.sorte, propria);
      restosDoExecutivoNoMes(ent, numeros);
      std::swap(mun.sorte, propria);
    }
  }
}

// Every month the executive cancels a carried-over commitment liquidated the year before and one
// never liquidated, pays one of services from a company from a bank account and from the cash
// (with the ISS and the income tax withheld), and pays one of a person's services or of a
// company's (liquidated the year before or in the month) whose payment, with its withholdings,
// is reversed and made again. Their numbers are drawn from `numeros` (the year before's).
void RestosDemo::restosDoExecutivoNoMes(int ent, QSet<int>& numeros) {
  const QString fonte = QStringLiteral("001.001");
  const auto linhaDoElemento = [&](const QString& elemento) -> const Linha* {
    for (const Linha& l : mun.linhas)
      if (l.entidade == ent && l.elemento == elemento && !l.pessoal()) return &l;
    return nullptr;
  };
  const auto modelo = [&](const QString& elemento, const QString& credor) -> const EmpenhoModelo* {
    for (const EmpenhoModelo& m : mun.dados.empenhos)
      if (m.elemento == elemento && m.credor == credor && m.tpem == u"OR") return &m;
    return nullptr;
  };
  int caixa = -1;
  for (int i = 0; i < mun.contas.size() && caixa < 0; ++i)
    if (mun.contas[i].entidade == ent && mun.contas[i].m->fonte == fonte &&
        mun.contas[i].m->caixa())
      caixa = i;
  const QDate fimAnterior(mun.ano() - 1, 12, 31);
  // A commitment of the year before, liquidated then when `processado`.
  const auto resto = [&](const QString& elemento, const QString& credor, bool processado,
                         double reais, Empenho* e) {
    const Linha* l = linhaDoElemento(elemento);
    const EmpenhoModelo* m = modelo(elemento, credor);
    if (!l || !m) return false;
    e->pkemp = mun.proxPkemp++;
    do e->nempg = mun.sorte.inteiro(300, 1800);
    while (numeros.contains(e->nempg));
    numeros.insert(e->nempg);
    e->entidade = ent;
    e->restos = true;
    e->processado = processado;
    e->ficha = mun.entidades[ent].fichaExtra.value(processado ? QStringLiteral("RPP")
                                                              : QStringLiteral("RPNP"));
    e->catec = m->catec;
    e->tpem = QStringLiteral("OR");
    despesa.daLinha(*e, *l);
    e->fonte = fonte;
    e->modelo = m;
    e->codif = despesa.credorPara(*m, ent);
    e->data = QDate(mun.ano() - 1, mun.sorte.inteiro(6, 12), mun.sorte.inteiro(1, 28));
    e->valor = redondo(emCentavos(reais * std::sqrt(double(mun.N())) * mun.sorte.fator(0.2)), 1);
    const QDate liqAnterior =
        processado ? std::min(fimAnterior, e->data.addDays(mun.sorte.inteiro(5, 30))) : QDate();
    despesa.insereEmpenho(
        *e, despesa.descricao(*m, *e, e->data, QStringLiteral("obra do exercício anterior")),
        liqAnterior);
    if (processado) pagamentos.liquida(*e, liqAnterior, e->valor, 0);
    return true;
  };
  const QString pj = QStringLiteral("PJ"), pf = QStringLiteral("PF");
  const QString servicos = QStringLiteral("3.3.90.39"), pessoa = QStringLiteral("3.3.90.36");
  for (int mes = 1; mes <= 12; ++mes) {
    Empenho e;
    if (resto(servicos, pj, true, 1500, &e))
      despesa.anula(e, utilAte(mun.ano(), mes, 6), e.valor, QDate(),
                    QStringLiteral("Cancelamento de restos a pagar processados por prescrição"));
    Empenho n;
    if (resto(servicos, pj, false, 900, &n))
      despesa.anula(
          n, utilAte(mun.ano(), mes, 7), n.valor, QDate(),
          QStringLiteral("Cancelamento de restos a pagar não processados - serviço não prestado"));
    // Paid from a bank account and from the cash.
    Empenho pago;
    if (resto(servicos, pj, true, 6000, &pago)) {
      const Centavos emEspecie = caixa >= 0 ? redondo(parte(pago.valor, 0.25), 1) : 0;
      const QDate dia = utilAte(mun.ano(), mes, 12);
      pagamentos.paga(pago, 1, dia, pago.valor - emEspecie, false);
      if (emEspecie > 0) pagamentos.paga(pago, 1, dia, emEspecie, false, caixa);
    }
    // Paid, reversed and paid again.
    Empenho estornado;
    const bool deServicos = mes % 3 != 0;
    if (resto(deServicos ? servicos : pessoa, deServicos ? pj : pf, mes % 3 == 1, 3000,
              &estornado)) {
      int numsub = 1;
      if (!estornado.processado)
        numsub = pagamentos.liquida(estornado, utilAte(mun.ano(), mes, 3), estornado.valor, 0);
      pagamentos.paga(estornado, numsub, utilAte(mun.ano(), mes, 9), estornado.valor, false, -1,
                      true);
    }
  }
  // Drawn from a sequence of their own, so that the commitments above are drawn as before.
  Aleatorio propria(0x5E5706ULL * quint64(mun.ano()) + quint64(mun.N()));
  std::swap(mun.sorte, propria);
  folhaDosRestosDoExecutivo(ent, numeros);
  std::swap(mun.sorte, propria);
}

// Every month the executive pays a payroll of the year before carried over liquidated, with the
// servant's contribution (booked on its own servant contribution line, added to the chart here
// when missing) and the income tax withheld. Every third month the payment is reversed with its
// withholdings and made again; in the other months the payment order records the part settled
// by withholdings as its only cheque, 'DESCON'.
void RestosDemo::folhaDosRestosDoExecutivo(int ent, QSet<int>& numeros) {
  bool temLinha = false;
  for (const LinhaReceita& r : mun.receitas)
    temLinha = temLinha || (r.entidade == ent && r.codre.startsWith(QStringLiteral("1210.29")));
  if (!temLinha) {
    LinhaReceita l;
    l.ficha = mun.proxFichaReceita++;
    l.entidade = ent;
    l.codre = QStringLiteral("1210.29.01");
    l.fonte = QStringLiteral("001.001");
    l.postagem = QStringLiteral("RET");
    l.anual = 0;
    l.conta = tesouraria.contaDe(ent, l.fonte);
    const FonteModelo& fm = mun.dados.fonte(l.fonte);
    mun.g->insere(
        QStringLiteral("RECDIS"),
        {l.ficha, mun.entidades[ent].m->empresa, l.codre, dinheiro(0), fm.grupo, fm.codigo, "N",
         QVariant(), digitos(l.codre), "S", "4", "N", "N", "S", QVariant()});
    mun.receitas << l;
  }
  const Linha* linha = nullptr;
  for (const Linha& l : mun.linhas)
    if (!linha && l.entidade == ent && l.elemento == u"3.1.90.11") linha = &l;
  const EmpenhoModelo* m = nullptr;
  for (const EmpenhoModelo& x : mun.dados.empenhos)
    if (!m && x.elemento == u"3.1.90.11" && x.credor == u"FOLHA") m = &x;
  if (!linha || !m) return;
  // Its payment orders take no payment of the months: those open orders of their own.
  const auto abertas = mun.ordens;
  for (int mes = 1; mes <= 12; ++mes) {
    Empenho e;
    e.pkemp = mun.proxPkemp++;
    do e.nempg = mun.sorte.inteiro(300, 1800);
    while (numeros.contains(e.nempg));
    numeros.insert(e.nempg);
    e.entidade = ent;
    e.restos = true;
    e.processado = true;
    e.ficha = mun.entidades[ent].fichaExtra.value(QStringLiteral("RPP"));
    e.catec = m->catec;
    e.tpem = QStringLiteral("OR");
    despesa.daLinha(e, *linha);
    e.fonte = QStringLiteral("001.001");
    e.modelo = m;
    e.codif = despesa.credorPara(*m, ent);
    e.data = QDate(mun.ano() - 1, 12, mun.sorte.inteiro(1, 20));
    e.valor = redondo(emCentavos(2500 * std::sqrt(double(mun.N())) * mun.sorte.fator(0.2)), 1);
    const QDate liqAnterior =
        std::min(QDate(mun.ano() - 1, 12, 31), e.data.addDays(mun.sorte.inteiro(3, 10)));
    despesa.insereEmpenho(
        e,
        QStringLiteral("Diferenças salariais dos servidores referentes a dezembro/%1")
            .arg(mun.ano() - 1),
        liqAnterior);
    pagamentos.liquida(e, liqAnterior, e.valor, 0);
    const QDate dia = utilAte(mun.ano(), mes, 15);
    const bool estorna = mes % 3 == 2;
    pagamentos.paga(e, 1, dia, e.valor, false, -1, estorna);
    if (estorna) continue;
    Centavos retido = 0;
    for (const PagamentosDemo::Retencao& r : pagamentos.retencoes(e, e.valor)) retido += r.valor;
    const auto ordem =
        mun.ordens.constFind(std::make_tuple(ent, e.codif, dia, tesouraria.contaDe(ent, e.fonte)));
    if (ordem != mun.ordens.cend() && retido > 0)
      mun.g->insere(QStringLiteral("CHEQORD"), {ordem->ordpg, "DESCON", dinheiro(retido)});
  }
  mun.ordens = abertas;
}

// The commitments of the year before that the executive keeps on appropriation lines of their own
// (lines 8001 and up: budget lines, not the extra-budgetary ones of the carried-over
// commitments). Every month one of goods is liquidated, part of that liquidation is reversed and
// the rest is paid from two accounts (the second in turn the cash and the investment account of
// each kind), and one of a person's services is liquidated and paid, and that payment, with the
// INSS withheld, is reversed and made again.
//
// The checks before a monthly send compare the commitments of a month with the journal of the
// same month whatever the year: these commitments are booked in the journal on their own dates.
void RestosDemo::restosNoOrcamento() {
  const int p = mun.indiceEntidade(u'P');
  const QString fonte = QStringLiteral("001.001");
  const int ano = mun.ano();

  // The executive's accounts of the source that pay the second part: the cash first, then the
  // investment accounts in the order of their court accounts.
  QVector<int> segundas;
  for (int i = 0; i < mun.contas.size(); ++i)
    if (mun.contas[i].entidade == p && mun.contas[i].m->fonte == fonte && mun.contas[i].m->caixa())
      segundas << i;
  QVector<int> aplicacoes;
  for (int i = 0; i < mun.contas.size(); ++i)
    if (mun.contas[i].entidade == p && mun.contas[i].m->fonte == fonte &&
        mun.contas[i].m->balcoTce.startsWith(QStringLiteral("1111150")))
      aplicacoes << i;
  std::sort(aplicacoes.begin(), aplicacoes.end(),
            [this](int a, int b) { return mun.contas[a].m->balcoTce < mun.contas[b].m->balcoTce; });
  segundas += aplicacoes;
  if (segundas.isEmpty()) segundas << tesouraria.contaDe(p, fonte);

  // Two lines: goods from a company (element 30) and services of a person (element 36), each with
  // the classification of the executive's first line of its element and the source's own.
  struct Restos {
    QString elemento, credor;
    int ficha = 0;
    const Linha* modelo = nullptr;
    QVector<const EmpenhoModelo*> empenhos;
  };
  const auto linhaDoElemento = [&](const QString& elemento) -> const Linha* {
    const Linha* achada = nullptr;
    for (const Linha& l : mun.linhas)
      if (l.entidade == p && l.elemento == elemento) {
        if (l.fonte == fonte) return &l;
        if (!achada) achada = &l;
      }
    return achada;
  };
  QVector<Restos> tipos(2);
  tipos[0].elemento = QStringLiteral("3.3.90.30");
  tipos[0].credor = QStringLiteral("PJ");
  tipos[1].elemento = QStringLiteral("3.3.90.36");
  tipos[1].credor = QStringLiteral("PF");
  int proxFicha = 8001;
  for (Restos& t : tipos) {
    t.modelo = linhaDoElemento(t.elemento);
    for (const EmpenhoModelo& m : mun.dados.empenhos)
      if (m.elemento == t.elemento && m.credor == t.credor && m.tpem == u"OR") t.empenhos << &m;
    if (!t.modelo || t.empenhos.isEmpty()) continue;
    Linha l = *t.modelo;
    l.ficha = t.ficha = proxFicha++;
    l.fonte = fonte;
    l.dotac = 0;
    orcamento.escreveLinha(l, mun.inicio(), false);
  }

  for (int mes = 1; mes <= 12; ++mes) {
    for (int k = 0; k < tipos.size(); ++k) {
      const Restos& t = tipos[k];
      if (!t.ficha) continue;
      Empenho e;
      e.pkemp = mun.proxPkemp++;
      e.nempg = (ano - 1) * 1000 + 2 * (mes - 1) + k + 1;  // the year before's own numbering
      e.entidade = p;
      e.restos = true;
      e.ficha = t.ficha;
      e.modelo = t.empenhos[mun.sorte.inteiro(0, int(t.empenhos.size()) - 1)];
      e.catec = e.modelo->catec;
      e.tpem = QStringLiteral("OR");
      despesa.daLinha(e, *t.modelo);
      e.fonte = fonte;
      e.codif = despesa.credorPara(*e.modelo, p);
      e.data = QDate(ano - 1, mun.sorte.inteiro(9, 12), mun.sorte.inteiro(1, 28));
      e.valor = redondo(emCentavos((k == 0 ? 3000.0 : 1500.0) * std::sqrt(double(mun.N())) *
                                   mun.sorte.fator(0.2)),
                        1);
      const QString produ = despesa.descricao(*e.modelo, e, e.data, QString());
      despesa.insereEmpenho(e, produ, QDate());
      Lancto x = contabilidade.lanctoEmpenho(
          e, e.data, QStringLiteral("6.22-01"), QStringLiteral("EMPENHO %1").arg(e.pkemp),
          QStringLiteral("Empenho nº %1 - %2").arg(e.nempg).arg(produ));
      contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), e.valor);

      if (k == 0) {
        const int numsub = pagamentos.liquida(e, utilAte(ano, mes, 8), e.valor, 0);
        const Centavos estornado = redondo(parte(e.valor, 0.1), 1);
        pagamentos.liquida(e, utilAte(ano, mes, 15), -estornado, numsub);
        const Centavos resto = e.valor - estornado;
        const Centavos segunda = redondo(parte(resto, 0.25), 1);
        const QDate dia = utilAte(ano, mes, 22);
        pagamentos.paga(e, numsub, dia, resto - segunda, false);
        pagamentos.paga(e, numsub, dia, segunda, false, segundas[(mes - 1) % segundas.size()]);
      } else {
        const int numsub = pagamentos.liquida(e, utilAte(ano, mes, 5), e.valor, 0);
        pagamentos.paga(e, numsub, utilAte(ano, mes, 10), e.valor, false, -1, true);
      }
    }
  }
}
