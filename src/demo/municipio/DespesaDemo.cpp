// The commitments of the demo municipality and their annulments.
#include "demo/municipio/DespesaDemo.h"

#include <algorithm>
#include <cmath>

#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/OrcamentoDemo.h"
#include "demo/municipio/PagamentosDemo.h"

using namespace demo;

// The table of the commitments.
void DespesaDemo::tabelas() {
  // The 31 column names are positional: insereDespes supplies its values in exactly this order, so
  // adding, removing or moving a column here needs the same change in the value list there.
  mun.g->colunas(
      QStringLiteral("DESPES"),
      {"PKEMP",      "PKEMPA",    "NEMPG",      "FICHA",         "CATEGORIA",    "GRUPO",
       "MODALIDADE", "ELEMENTO",  "DESDOBRO",   "CATEC",         "CATEC_ANT",    "CODLO_ANT",
       "CFPRO_ANT",  "TPEM",      "DATAE",      "VADEM",         "PRODU",        "CODIF",
       "VINGRUPO",   "VINCODIGO", "PROCLIC",    "NUMLIC",        "CODOBRA",      "DTLIQ",
       "DOCUM",      "REFORCO",   "PRECATORIO", "BALCO_CREDITO", "BALCO_DEBITO", "DT_INSERIR",
       "ENVIOU_TCE"});
}

// Must run before each month's commitments so that variedadeDoMes only sees what this month
// covered; modalidadesDoExecutivo is not cleared here and keeps growing through the year.
void DespesaDemo::iniciaMes() { feitosNoMes.clear(); }

QString DespesaDemo::descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d,
                               const QString& obra) const {
  // Each placeholder present in the model's text is replaced by plain substitution; placeholders
  // that are absent leave the text unchanged, and an empty `obra` or unit name simply erases
  // {OBRA} or {UNIDADE}.
  QString s = m.descricao;
  s.replace(QStringLiteral("{UNIDADE}"), unidadeNome(e));
  s.replace(QStringLiteral("{MES}"), nomeDoMes(d.month()));
  s.replace(QStringLiteral("{ANO}"), QString::number(d.year()));
  s.replace(QStringLiteral("{OBRA}"), obra);
  return s;
}

QString DespesaDemo::unidadeNome(const Empenho& e) const {
  // Linear search by unit code; when no unit matches e.codlo the result is an empty string.
  for (const Unidade& u : mun.unidades)
    if (u.m->codlo() == e.codlo) return u.m->nome;
  return QString();
}

const EmpenhoModelo* DespesaDemo::modeloDe(const QString& elemento) {
  // `ms` and `pesos` are filled in the same order, so the index that mun.sorte.ponderado returns
  // for `pesos` picks the matching model in `ms`. Every call consumes a draw of mun.sorte.
  QVector<const EmpenhoModelo*> ms;
  QVector<double> pesos;
  for (const EmpenhoModelo& m : mun.dados.empenhos)
    if (m.elemento == elemento) {
      ms << &m;
      pesos << m.peso;
    }
  // An element that has no model is a data error and stops generation with ErroDadosDemo, not a
  // silent skip.
  if (ms.isEmpty())
    throw ErroDadosDemo(QStringLiteral("Elemento sem empenho modelo: %1").arg(elemento));
  return ms[mun.sorte.ponderado(pesos)];
}

const EmpenhoModelo* DespesaDemo::modeloPorCategoria(const QString& catec) const {
  // Takes the first model with exactly this category and consumes no draw, unlike modeloDe.
  for (const EmpenhoModelo& m : mun.dados.empenhos)
    if (m.catec == catec) return &m;
  throw ErroDadosDemo(QStringLiteral("Categoria sem empenho modelo: %1").arg(catec));
}

int DespesaDemo::credorPara(const EmpenhoModelo& m, int entidade) {
  // Payroll, INSS, IPSTS and revenue models map to fixed creditors, while PF, SERVIDOR and
  // ENTIDADE draw one from their pool. Any other keyword, PJ and OBRA included, falls through to a
  // drawn legal-entity creditor.
  if (m.credor == u"FOLHA") return mun.entidades[entidade].credorFolha;
  if (m.credor == u"INSS") return mun.credorInss;
  if (m.credor == u"IPSTS") return mun.credorIpsts;
  if (m.credor == u"RECEITA") return mun.credorReceita;
  if (m.credor == u"PF") return mun.sorte.escolhe(mun.pf).codif;
  if (m.credor == u"SERVIDOR") return mun.sorte.escolhe(mun.servidores).codif;
  if (m.credor == u"ENTIDADE") return mun.sorte.escolhe(mun.associacoes).codif;
  if (m.credor == u"CONCESSIONARIA") {
    // A category ending in 43 goes to the first concessionaire and any other category to the
    // second. With a single concessionaire, std::min(1, 0) gives index 0 for both.
    if (m.catec.endsWith(QStringLiteral("43"))) return mun.concessionarias[0].codif;
    return mun.concessionarias[std::min(1, int(mun.concessionarias.size()) - 1)].codif;
  }
  return mun.sorte.escolhe(mun.pj).codif;
}

// The source, unit and functional-programmatic classification a commitment takes from its line.
void DespesaDemo::daLinha(Empenho& e, const Linha& l) const {
  e.fonte = l.fonte;
  // The unit code comes from the unit that the line points to, not from the line itself.
  e.codlo = mun.unidades[l.unidade].m->codlo();
  e.cfpro = l.cfpro;
  e.funcao = l.funcao;
  e.subfuncao = l.subfuncao;
  e.programa = l.programa;
  e.projativ = l.projativ;
}

// Writes commitment `e` (DESPES) as of its day and amount.
void DespesaDemo::insereEmpenho(const Empenho& e, const QString& produ, const QDate& dtliq,
                                const QString& proclic, int nlic, int codobra) {
  // The commitment's own row has `pkempa` 0, which insereDespes writes as null, and takes its key,
  // number, date and amount from `e`.
  insereDespes(e, e.pkemp, 0, e.nempg, e.data, e.valor, produ, dtliq,
               {texto(proclic), numero(nlic), numero(codobra)});
}

// A row of DESPES of commitment `e`: the commitment itself (`pkempa` 0) or an annulment of it,
// of key `pkemp` and number `nempg`. A carried-over commitment keeps its classification of the
// year before and its accounts; `licitacao` is PROCLIC, NUMLIC and CODOBRA.
void DespesaDemo::insereDespes(const Empenho& e, int pkemp, int pkempa, int nempg, const QDate& d,
                               Centavos valor, const QString& produ, const QDate& dtliq,
                               const QVariantList& licitacao) {
  // Only carried-over commitments fill the previous-year classification (CATEC_ANT, CODLO_ANT,
  // CFPRO_ANT) and the PRECATORIO and BALCO columns; for the year's own commitments these are
  // null.
  const bool restos = e.restos;
  // The category is split into its five dot segments: "3.3.90.39.01" gives 3, 3, 90, 39 and 01.
  // The source splits the same way into VINGRUPO and VINCODIGO. REFORCO is "S" only on the
  // commitment row of an RD commitment, never on an annulment row. The amount is negative for
  // annulments because anula passes -valor.
  mun.g->insere(QStringLiteral("DESPES"), {pkemp,
                                           pkempa ? QVariant(pkempa) : QVariant(),
                                           nempg,
                                           e.ficha,
                                           e.catec.section(u'.', 0, 0),
                                           e.catec.section(u'.', 1, 1),
                                           e.catec.section(u'.', 2, 2),
                                           e.catec.section(u'.', 3, 3),
                                           e.catec.section(u'.', 4, 4),
                                           e.catec,
                                           restos ? QVariant(e.catec) : QVariant(),
                                           restos ? QVariant(e.codlo) : QVariant(),
                                           restos ? QVariant(e.cfpro) : QVariant(),
                                           e.tpem,
                                           d,
                                           dinheiro(valor),
                                           produ,
                                           e.codif,
                                           e.fonte.section(u'.', 0, 0),
                                           e.fonte.section(u'.', 1, 1),
                                           licitacao[0],
                                           licitacao[1],
                                           licitacao[2],
                                           data(dtliq),
                                           QVariant(),
                                           !pkempa && e.tpem == u"RD" ? "S" : "N",
                                           restos ? QVariant("N") : QVariant(),
                                           restos ? QVariant("213110100") : QVariant(),
                                           restos ? QVariant("622130300") : QVariant(),
                                           d,
                                           "N"});
}

// A commitment of a budget line: inserts it and plans its annulment, liquidations and payments.
void DespesaDemo::empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m,
                          int mesesContrato) {
  // `l` is a reference, so the later `l.empenhado += valor` reduces the line's room for every
  // later commitment in the year.
  Linha& l = mun.linhas[linha];
  const int ent = l.entidade;
  Empenho e;
  // The key comes from the municipality-wide counter, which annulments also draw from in anula.
  // The number comes from the entity's own commitment counter.
  e.pkemp = mun.proxPkemp++;
  e.nempg = mun.entidades[ent].proxNempg++;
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
  // Appended before anything else happens, so empenhosFeitos.last() is this commitment when
  // empenha returns; folha relies on that.
  mun.empenhosFeitos.append({e.pkemp, e.nempg, ent, e.codif, d, e.catec, m});

  // The element is the fourth segment of the category, for example "39" from "3.3.90.39.01".
  const QString elemento = e.catec.section(u'.', 3, 3);
  const bool naObra = m->credor == u"OBRA";
  const bool engenharia = naObra && (elemento == u"39" || elemento == u"51");
  // Only OBRA models get a work. Elements 39 and 51 register a work of their own through
  // cadastros.obra, while other elements attach to one already in progress.
  const int codobra = !naObra ? 0 : engenharia ? cadastros.obra(e) : cadastros.obraEmAndamento(e);
  const QString textoObra = naObra ? cadastros.nomeObra(codobra) : QString();
  const QString produ = descricao(*m, e, d, textoObra);
  QString proclic;
  // Purchases from companies and works go through cadastros.licitacao, which may fill `proclic`
  // and returns the bidding number, or 0 when there is no bidding.
  const bool compra = m->credor == u"PJ" || naObra;
  const int nlic =
      compra ? cadastros.licitacao(*m, ent, e.codif, valor, d, produ, engenharia, &proclic) : 0;
  // Small purchases go without bidding; half of them still name their administrative process.
  if (compra && nlic == 0 && mun.sorte.chance(0.5))
    proclic = QStringLiteral("%1/%2").arg(mun.proxProcesso++).arg(mun.ano());
  // Only the executive's commitments are recorded here. The keys must match the `chave` strings of
  // variedadeDoMes character for character, for example "ELEMENTO 39 COM OBRA".
  if (mun.entidades[ent].m->chave == u'P') {
    feitosNoMes.insert(QStringLiteral("TPEM ") + e.tpem);
    feitosNoMes.insert(
        QStringLiteral("ELEMENTO %1 %2")
            .arg(elemento, codobra ? QStringLiteral("COM OBRA") : QStringLiteral("SEM OBRA")));
    if (nlic) feitosNoMes.insert(QStringLiteral("LICITACAO"));
    for (const Licitacao& x : mun.licitacoes)
      if (x.nlicitacao == nlic) modalidadesDoExecutivo.insert(x.modalidade);
  }

  // The plan: liquidations (date, amount), the annulment, reversals.
  struct Liq {
    QDate data;
    Centavos valor;
  };
  QVector<Liq> liqs;
  Centavos anulado = 0;
  QDate dataAnulacao;
  const QDate fimAno(mun.ano(), 12, 31);
  // A multi-month global commitment is liquidated in monthly installments on the last working day
  // up to the 22nd. Committed on 25 March for 3 months with 10000 centavos, it is liquidated in
  // April, May and June as 3333, 3333 and 3334. Months past December stop the loop, so those
  // installments are never planned.
  if (e.tpem == u"GL" && mesesContrato > 1) {
    Centavos resto = valor;
    for (int k = 0; k < mesesContrato; ++k) {
      const int mes = d.month() + k + (d.day() > 20 ? 1 : 0);
      if (mes > 12) break;
      const QDate dl = utilAte(mun.ano(), mes, 22);
      const Centavos v = k == mesesContrato - 1 ? resto : valor / mesesContrato;
      liqs.append({dl < d ? d : dl, v});
      resto -= v;
    }
  } else if (e.tpem == u"ES" || e.tpem == u"RD") {
    // Payroll-type creditors are liquidated in full on the commitment day. Other estimative
    // commitments liquidate 90 to 100 percent of the amount: with 100000 and a draw of 0.5 that is
    // 95000, and the 5000 left over is annulled 2 to 6 working days after the liquidation.
    const bool folha = m->credor == u"FOLHA" || m->credor == u"IPSTS" || m->credor == u"INSS";
    const Centavos v = folha ? valor : redondo(parte(valor, 0.9 + 0.1 * mun.sorte.real()), 1);
    liqs.append({folha ? d : somaUteis(d, mun.sorte.inteiro(0, 3)), v});
    if (v < valor) {
      anulado = valor - v;
      dataAnulacao = somaUteis(liqs.first().data, mun.sorte.inteiro(2, 6));
    }
  } else {
    // Other types have a 5 percent chance of a 10 to 40 percent annulment. The single liquidation
    // of the rest then comes 2 to 10 working days after that annulment, or after the commitment
    // when there is none.
    if (mun.sorte.chance(0.05)) {
      anulado = redondo(parte(valor, 0.1 + 0.3 * mun.sorte.real()), 1);
      dataAnulacao = somaUteis(d, mun.sorte.inteiro(1, 4));
    }
    liqs.append({somaUteis(dataAnulacao.isValid() ? dataAnulacao : d, mun.sorte.inteiro(2, 10)),
                 valor - anulado});
  }
  QDate dtliq;
  // DTLIQ takes the first planned liquidation that falls in the year; when none does, dtliq stays
  // an invalid date.
  for (const Liq& q : liqs)
    if (q.data <= fimAno) {
      dtliq = q.data;
      break;
    }

  // The commitment row and its journal entry must exist before the annulment and the liquidations
  // that refer to it.
  insereEmpenho(e, produ, dtliq, proclic, nlic, codobra);
  Lancto x = contabilidade.lanctoEmpenho(
      e, d, QStringLiteral("6.22-01"), QStringLiteral("EMPENHO %1").arg(e.pkemp),
      QStringLiteral("Empenho nº %1 - %2").arg(e.nempg).arg(produ));
  contabilidade.lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), valor);
  contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), valor);

  // An annulment planned beyond 31 December is dropped. It only carries the liquidation date when
  // that liquidation happened on or before the annulment.
  if (anulado > 0 && dataAnulacao <= fimAno) {
    anula(e, dataAnulacao, anulado, dtliq.isValid() && dtliq <= dataAnulacao ? dtliq : QDate(),
          e.tpem == u"ES" || e.tpem == u"RD"
              ? QStringLiteral("Anulação do saldo não utilizado do empenho estimativo")
              : QStringLiteral("Anulação parcial por redução do objeto contratado"));
  }
  // Only an ordinary commitment with a single liquidation can be reverted, with 1 percent odds.
  // The liquidation is cancelled by a negative liquidation of the same `numsub`, then liquidated
  // again, and the payment follows the new liquidation. If any of these dates leaves the year, the
  // loop stops at that point.
  const bool reverte = e.tpem == u"OR" && liqs.size() == 1 && mun.sorte.chance(0.01);
  for (const Liq& q : liqs) {
    if (q.data > fimAno) break;
    int numsub = pagamentos.liquida(e, q.data, q.valor, 0);
    QDate pagamento = dataPagamento(e, q.data);
    if (reverte) {
      const QDate dr = somaUteis(q.data, mun.sorte.inteiro(1, 2));
      if (dr > fimAno) break;
      pagamentos.liquida(e, dr, -q.valor, numsub);
      const QDate nova = somaUteis(dr, mun.sorte.inteiro(2, 4));
      if (nova > fimAno) break;
      numsub = pagamentos.liquida(e, nova, q.valor, 0);
      pagamento = dataPagamento(e, nova);
    }
    if (pagamento <= fimAno) pagamentos.paga(e, numsub, pagamento, q.valor, true);
  }
}

QDate DespesaDemo::dataPagamento(const Empenho& e, const QDate& liquidacao) {
  // A commitment without a model has an empty creditor and takes the 2 to 15 working day delay.
  // FOLHA and IPSTS are paid on the month's last working day; INSS is not included in that rule.
  const QString cred = e.modelo ? e.modelo->credor : QString();
  if (cred == u"FOLHA" || cred == u"IPSTS")
    return ultimoUtil(liquidacao.year(), liquidacao.month());
  return somaUteis(liquidacao, mun.sorte.inteiro(2, 15));
}

void DespesaDemo::anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq,
                        const QString& motivo) {
  // An annulment row gets a new key from the same counter as commitments, a number from the
  // entity's separate annulment counter, and `pkempa` pointing at the annulled commitment.
  const int pk = mun.proxPkemp++;
  const int numero = mun.entidades[e.entidade].proxAnulacao++;
  const bool restos = e.restos;
  insereDespes(e, pk, e.pkemp, numero, d, -valor, motivo, dtliq,
               {QVariant(), QVariant(), QVariant()});
  Lancto x = contabilidade.lanctoEmpenho(
      e, d, restos ? QStringLiteral("6.31-09") : QStringLiteral("6.22-02"),
      QStringLiteral("ANULACAO %1").arg(pk), motivo);
  x.estorno = !restos;
  // A carried-over annulment is journaled in the 631/632 accounts depending on e.processado. It is
  // not flagged as a reversal and returns before the line balance is touched.
  if (restos) {
    if (e.processado)
      contabilidade.lanca(x, QStringLiteral("632100000"), QStringLiteral("632900000"), valor);
    else
      contabilidade.lanca(x, QStringLiteral("631100000"), QStringLiteral("631900000"), valor);
    return;
  }
  // A negative `linha` marks a commitment tied to no line, so no balance is returned. The first
  // company creditor to receive an annulment is kept in mun.credorAnulado, which plantaErros
  // strips of its CPF/CNPJ.
  if (e.linha >= 0) mun.linhas[e.linha].empenhado -= valor;
  if (!mun.credorAnulado && e.modelo && e.modelo->credor == u"PJ") mun.credorAnulado = e.codif;
  contabilidade.lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), -valor);
  contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), -valor);
}

// The payroll of the month on every personnel line, with the thirteenth salary in December.
void DespesaDemo::folha(int mes) {
  const QDate dia = utilAte(mun.ano(), mes, 25);
  for (int i = 0; i < mun.linhas.size(); ++i) {
    const Linha& l = mun.linhas[i];
    // Skips non-personnel lines and lines whose authorised amount (dotac plus movimentos) is zero
    // or less.
    if (!l.pessoal() || l.dotac + l.movimentos <= 0) continue;
    const bool vencimento = l.elemento == u"3.1.90.11";
    // Salary lines are split over 13 so that the thirteenth salary fits. A dotac of 1300000 gives
    // 100000 a month, which is then varied by about 2 percent and capped at what the line has
    // left.
    Centavos mensal = redondo(parte(l.dotac, 1.0 / (vencimento ? 13.0 : 12.0)), 1);
    mensal = parte(mensal, mun.sorte.fator(0.02));
    mensal = std::min(mensal, mun.linhas[i].disponivel());
    if (mensal <= 0) continue;
    empenha(i, dia, mensal, modeloDe(l.elemento), 1);
    if (vencimento && mes == 12) {
      const Centavos decimo =
          std::min(redondo(parte(l.dotac, 1.0 / 13.0), 1), mun.linhas[i].disponivel());
      if (decimo > 0)
        empenha(i, utilAte(mun.ano(), 12, 18), decimo,
                modeloPorCategoria(QStringLiteral("3.1.90.11.43")), 1);
    }
  }
  // The month's supplementary payroll (salary differences) of the executive and of the health
  // fund, under a payroll grouping registered in the month. Its draws come from a sequence of its
  // own, so that the rest of the year is drawn as it would be without it.
  Aleatorio propria(0x5F011AULL * quint64(mun.ano()) + quint64(mes));
  // Both swaps run within this one method and nothing between them returns early, so the main
  // sequence is restored after the supplementary payroll.
  std::swap(mun.sorte, propria);
  // The grouping code is 100 plus the month, for example "103" for March.
  const QString agrupamento = QString::number(100 + mes);
  mun.g->insere(
      QStringLiteral("ZARID_TIPOFOLHA"),
      {agrupamento,
       QStringLiteral("FOLHA SUPLEMENTAR DE %1/%2").arg(nomeDoMes(mes).toUpper()).arg(mun.ano()),
       QDate(mun.ano(), mes, 1)});
  for (const QChar chave : {u'P', u'F'}) {
    const int ent = mun.indiceEntidade(chave);
    // The amount is 400 reais times the square root of the scale, varied by about 20 percent: with
    // N = 4 that is about 800 reais.
    const Centavos valor =
        redondo(emCentavos(400.0 * std::sqrt(double(mun.N())) * mun.sorte.fator(0.2)), 1);
    // Runs before the search below, so that at least one salary line of the entity can take the
    // amount.
    reforcaFolhaSuplementar(ent, dia, valor);
    for (int i = 0; i < mun.linhas.size(); ++i) {
      if (mun.linhas[i].entidade != ent || mun.linhas[i].elemento != u"3.1.90.11" ||
          mun.linhas[i].disponivel() < valor)
        continue;
      empenha(i, dia, valor, modeloDe(mun.linhas[i].elemento), 1);
      // Tags the DESSUB rows of the commitment just made. Its key is empenhosFeitos.last() because
      // empenha appends it there. Only the first salary line with room is used.
      mun.g->executa(QStringLiteral("UPDATE DESSUB SET TCMCE_TIPOFOLHA = ? WHERE PKEMP = ?"),
                     {agrupamento, mun.empenhosFeitos.last().pkemp});
      break;
    }
  }
  std::swap(mun.sorte, propria);
}

// When no salary line of the entity has `valor` left (the year's last payroll and the thirteenth
// salary take what is left of it), its first salary line gets a supplementary credit of the day
// covered by the excess of revenue (the kind of change 2).
void DespesaDemo::reforcaFolhaSuplementar(int ent, const QDate& d, Centavos valor) {
  int alvo = -1;
  for (int i = 0; i < mun.linhas.size(); ++i) {
    if (mun.linhas[i].entidade != ent || mun.linhas[i].elemento != u"3.1.90.11") continue;
    // Any salary line of the entity with enough room makes the credit unnecessary; otherwise the
    // first salary line is the target.
    if (mun.linhas[i].disponivel() >= valor) return;
    if (alvo < 0) alvo = i;
  }
  if (alvo < 0) return;
  // A negative balance counts as zero, so the credit covers the whole amount. The shortfall plus
  // 99 is passed to redondo with 100.
  const Centavos falta =
      redondo(valor - std::max<Centavos>(0, mun.linhas[alvo].disponivel()) + 99, 100);
  const int decreto = mun.proxDecreto++;
  mun.g->insere(QStringLiteral("CADDECRETO"),
                {decreto, mun.dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt(), d});
  // Kind 2 is the change covered by the excess of revenue. The decree is registered just above
  // with the budget law from the municipality's data.
  orcamento.movimentoOrcamentario(decreto, d, alvo, 2, falta, false);
}

// The month's commitments of the other lines: a share of what each line still has, in a number
// of commitments that grows with the scale.
void DespesaDemo::despesas(int mes) {
  const QVector<QDate> uteis = diasUteis(mun.ano(), mes);
  // The month's number of remaining months, counting the current one: January gives 12 and
  // December gives 1.
  const int mesesRestantes = 13 - mes;
  // Budget of the month per line and the average ticket that gives the scale's count.
  QVector<Centavos> orcado(mun.linhas.size(), 0);
  Centavos total = 0;
  int folhas = 0;
  for (int i = 0; i < mun.linhas.size(); ++i) {
    const Linha& l = mun.linhas[i];
    if (l.pessoal()) {
      ++folhas;
      continue;
    }
    // Each non-personnel line is offered 90 percent of its room spread over the remaining months,
    // never less than zero.
    orcado[i] = std::max<Centavos>(0, parte(l.disponivel() / mesesRestantes, 0.9));
    total += orcado[i];
  }
  // The target count grows with scale and leaves room for the personnel lines: N = 1 with 10 such
  // lines gives max(20, 70) = 70.
  const int alvo = std::max(20 * mun.N(), 80 * mun.N() - folhas);
  const double ticket = total > 0 ? double(total) / alvo : 1.0;
  for (int i = 0; i < mun.linhas.size(); ++i) {
    if (orcado[i] <= 0) continue;
    const double esperado = double(orcado[i]) / ticket;
    int k = int(esperado);
    // Probabilistic rounding: an expected 2.3 gives 2 commitments, or 3 when the draw falls below
    // 0.3.
    if (mun.sorte.real() < esperado - k) ++k;
    for (int j = 0; j < k; ++j) {
      const EmpenhoModelo* m = modeloDe(mun.linhas[i].elemento);
      const int meses = m->tpem == u"GL" ? mun.sorte.inteiro(2, 5) : 1;
      // Each commitment takes an asymmetrically varied share of the line's month, multiplied by
      // the contract months for GL (2 to 5). It is capped at the line's room and skipped below 50
      // reais.
      Centavos v =
          redondo(parte(orcado[i] / std::max(1, k), mun.sorte.assimetrico(0.35)) * meses, 1);
      v = std::min(v, mun.linhas[i].disponivel());
      if (v < emCentavos(50)) continue;
      empenha(i, uteis[mun.sorte.inteiro(0, int(uteis.size()) - 1)], v, m, meses);
    }
  }
}

// Every month the executive has commitments of every kind, of elements 30, 39 and 52 with and
// without a public work, of element 51 (always with its work), of a person's services (element
// 36, liquidated on a receipt and with INSS withheld) and one covered by a bidding,
// committed before the month's weighted draw on the line of the element with most room.
void DespesaDemo::variedadeDoMes(int mes) {
  struct Exigencia {
    QString chave, elemento, tpem;
    int obra;      // 1 names a work, 0 does not, -1 either
    double reais;  // the amount at scale 1
  };
  static const QVector<Exigencia> exigencias{
      {QStringLiteral("TPEM OR"), QString(), QStringLiteral("OR"), -1, 3000},
      {QStringLiteral("TPEM AD"), QString(), QStringLiteral("AD"), -1, 800},
      {QStringLiteral("TPEM ES"), QString(), QStringLiteral("ES"), -1, 2000},
      {QStringLiteral("TPEM RD"), QString(), QStringLiteral("RD"), -1, 600},
      {QStringLiteral("TPEM GL"), QString(), QStringLiteral("GL"), -1, 6000},
      {QStringLiteral("ELEMENTO 30 SEM OBRA"), QStringLiteral("3.3.90.30"), QString(), 0, 2500},
      {QStringLiteral("ELEMENTO 36 SEM OBRA"), QStringLiteral("3.3.90.36"), QString(), 0, 1500},
      {QStringLiteral("ELEMENTO 30 COM OBRA"), QStringLiteral("3.3.90.30"), QString(), 1, 4000},
      {QStringLiteral("ELEMENTO 39 SEM OBRA"), QStringLiteral("3.3.90.39"), QString(), 0, 5000},
      {QStringLiteral("ELEMENTO 39 COM OBRA"), QStringLiteral("3.3.90.39"), QString(), 1, 12000},
      {QStringLiteral("ELEMENTO 51 COM OBRA"), QStringLiteral("4.4.90.51"), QString(), 1, 30000},
      {QStringLiteral("ELEMENTO 52 SEM OBRA"), QStringLiteral("4.4.90.52"), QString(), 0, 9000},
      {QStringLiteral("ELEMENTO 52 COM OBRA"), QStringLiteral("4.4.90.52"), QString(), 1, 9000},
      {QStringLiteral("LICITACAO"), QStringLiteral("3.3.90.30"), QString(), 0, 12000},
  };
  const QVector<QDate> uteis = diasUteis(mun.ano(), mes);
  for (const Exigencia& x : exigencias) {
    // A requirement that the executive already covered this month is skipped. A chosen requirement
    // can still stay uncovered if empenhaNaVariedade finds no line or too little room.
    if (feitosNoMes.contains(x.chave)) continue;
    QVector<const EmpenhoModelo*> modelos;
    for (const EmpenhoModelo& m : mun.dados.empenhos) {
      if (!x.elemento.isEmpty() && m.elemento != x.elemento) continue;
      if (!x.tpem.isEmpty() && m.tpem != x.tpem) continue;
      if (x.obra >= 0 && (m.credor == u"OBRA") != (x.obra == 1)) continue;
      if (x.chave == u"LICITACAO" && m.credor != u"PJ") continue;
      // Personnel models are never used here; payroll only comes from folha.
      if (m.elemento.startsWith(QStringLiteral("3.1")) || m.credor == u"FOLHA") continue;
      modelos << &m;
    }
    if (modelos.isEmpty()) continue;
    empenhaNaVariedade(*modelos[mun.sorte.inteiro(0, int(modelos.size()) - 1)], x.reais, uteis);
  }
  // December: a commitment of each kind of purchase whose bidding modality the executive has not
  // used in the year, so that every modality occurs.
  if (mes != 12) return;
  // Modalities come from the executive's commitments since the start of the year, because
  // modalidadesDoExecutivo is never cleared.
  for (const EmpenhoModelo& m : mun.dados.empenhos)
    if (!m.modalidade.isEmpty() && !modalidadesDoExecutivo.contains(m.modalidade))
      empenhaNaVariedade(m, 3000, uteis);
}

// A commitment of model `m` on the executive's line of its element with most room, of about
// `reais` at scale 1, on a working day of `uteis`.
void DespesaDemo::empenhaNaVariedade(const EmpenhoModelo& m, double reais,
                                     const QVector<QDate>& uteis) {
  const int p = mun.indiceEntidade(u'P');
  int melhor = -1;
  // Picks the executive line of the model's element with the most room; on ties the first such
  // line is kept.
  for (int i = 0; i < mun.linhas.size(); ++i) {
    const Linha& l = mun.linhas[i];
    if (l.elemento == m.elemento && l.entidade == p &&
        (melhor < 0 || l.disponivel() > mun.linhas[melhor].disponivel()))
      melhor = i;
  }
  if (melhor < 0) return;
  const int meses = m.tpem == u"GL" ? 2 : 1;
  // The amount scales with N and is doubled for GL. It is capped at a quarter of the line's room:
  // 3000 reais at N = 2 gives 6000, limited to 2000 if the line has 8000 left.
  const Centavos valor =
      std::min(redondo(emCentavos(reais * mun.N() * mun.sorte.fator(0.2)), 1) * meses,
               redondo(mun.linhas[melhor].disponivel() / 4, 1));
  // Amounts under 100 reais are not committed, so the requirement stays uncovered this month.
  if (valor < emCentavos(100)) return;
  empenha(melhor, uteis[mun.sorte.inteiro(0, int(uteis.size()) - 1)], valor, &m, meses);
}
