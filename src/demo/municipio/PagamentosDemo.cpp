// Liquidations, payments and withholdings of the demo municipality's commitments.
#include "demo/municipio/PagamentosDemo.h"

#include "demo/municipio/CadastrosDemo.h"
#include "demo/municipio/ContabilidadeDemo.h"
#include "demo/municipio/ReceitaDemo.h"
#include "demo/municipio/TesourariaDemo.h"

using namespace demo;

// The tables of the liquidations and payments.
void PagamentosDemo::tabelas() {
  // Each insere further down passes its values in the order the columns are declared here, so
  // adding or moving a column means changing every matching insere of that table.
  mun.g->colunas(QStringLiteral("DESSUB"), {"PKEMP", "NUMSUB", "NUMSUBA", "DATAE", "VADEM", "PRODU",
                                            "DOC", "TCMCE_TIPOFOLHA", "ENVIOU_TCE"});
  mun.g->colunas(QStringLiteral("NOTA"), {"ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN",
                                          "VALOR", "TIPO_PB", "NFE_CHAVE_ACESSO"});
  mun.g->colunas(QStringLiteral("ORDPAG"),
                 {"ORDPG", "EMPRESA", "DTPAG", "COMP", "CODIF", "VALOR", "PRODU"});
  mun.g->colunas(QStringLiteral("CHEQORD"), {"ORDPG", "CHEQN", "VALOR"});
  mun.g->colunas(QStringLiteral("RATEIO_PAGAMENTO"),
                 {"ID", "ORDPG", "ORDPGSEQ", "ITEM", "PKEMP", "NEMPG", "NUMSUB", "DESCO", "ANULA",
                  "CONTA", "CONTAD", "CHEQN", "VALOR", "DTLAN", "EMPRESA"});
}

// A liquidation (a reversal when `valor` is negative and `reverte` names the liquidation).
int PagamentosDemo::liquida(Empenho& e, const QDate& d, Centavos valor, int reverte) {
  // Every call, a negative reversal included, takes the next liquidation number of the commitment,
  // so `reverte` names an earlier number and the reversal has one of its own.
  const int numsub = e.proxNumsub++;
  // The element is the fourth dot-separated field of the classification: "3.3.90.39.00" gives
  // "39".
  const QString el = e.catec.section(u'.', 3, 3);
  // The document a liquidation goes with: a company's electronic invoice for goods, services and
  // works; a utility's bill, an invoice without access key; a person's receipt, whose number
  // ("S/N", or zeros) is no invoice number. A reversal has none.
  const QString credor = valor > 0 && e.modelo ? e.modelo->credor : QString();
  const bool deObra = el == u"30" || el == u"39" || el == u"51" || el == u"52";
  // A utility creditor is left out here and handled by `fatura`, so it gets a utility bill instead
  // of an electronic invoice. The if/else chain further down checks `nota` before `recibo`, so
  // `nota` wins when both are set.
  const bool nota = deObra && !credor.isEmpty() && credor != u"CONCESSIONARIA";
  const bool fatura = el == u"39" && credor == u"CONCESSIONARIA";
  const bool recibo = credor == u"PF";
  int numeroNota = 0;
  if (nota) numeroNota = mun.sorte.inteiro(1000, 99999);
  // The bill number comes from the commitment and the liquidation, not from the random draw: pkemp
  // 42 and liquidation 13 give 100000 + 420 + 3 = 100423.
  if (fatura) numeroNota = 100000 + 10 * e.pkemp + numsub % 10;
  QString folha;
  // The payroll kind is chosen by the first nine characters of the classification; any other
  // classification leaves `folha` empty.
  const QString c9 = e.catec.left(9);
  if (c9 == u"3.1.90.11" || c9 == u"3.1.91.13") folha = QStringLiteral("01");
  if (c9 == u"3.1.90.04") folha = QStringLiteral("03");
  if (c9 == u"3.1.90.01") folha = QStringLiteral("04");
  if (c9 == u"3.1.90.03") folha = QStringLiteral("05");
  // The meal allowance is paid with the servants' payroll and keeps its grouping, which the court
  // does not ask of a classification outside the payroll.
  if (c9 == u"3.3.90.46") folha = QStringLiteral("01");
  const QString produ =
      valor > 0
          ? (nota     ? QStringLiteral("Liquidação da nota fiscal nº %1").arg(numeroNota)
             : fatura ? QStringLiteral("Liquidação da fatura nº %1").arg(numeroNota)
                      : QStringLiteral("Liquidação do empenho nº %1").arg(e.nempg))
          : QStringLiteral("Estorno da liquidação nº %1 por devolução do documento").arg(reverte);
  // The reversed liquidation's number goes in NUMSUBA, and the document number is filled only for
  // an invoice or a utility bill.
  mun.g->insere(
      QStringLiteral("DESSUB"),
      {e.pkemp, numsub, numero(reverte), d, dinheiro(valor), produ,
       nota || fatura ? QVariant(QString::number(numeroNota)) : QVariant(), texto(folha), "N"});
  if (nota) {
    // The creditor's registration number goes into the invoice's access key together with the date
    // and the invoice number.
    const QString cnpj = mun.credorInsmf(e.codif);
    mun.g->insere(
        QStringLiteral("NOTA"),
        {mun.proxNota++, e.pkemp, numsub, QString::number(numeroNota), "1", d, dinheiro(valor),
         "01 - NOTA FISCAL ELETRÔNICA", chaveNfe(d, cnpj, numeroNota, mun.sorte)});
  } else if (fatura) {
    mun.g->insere(QStringLiteral("NOTA"),
                  {mun.proxNota++, e.pkemp, numsub, QString::number(numeroNota), "U", d,
                   dinheiro(valor), "06 - FATURA DE SERVIÇO PÚBLICO", QVariant()});
  } else if (recibo) {
    // A receipt has no series, and its number is "S/N" for an odd pkemp and "000" for an even one.
    mun.g->insere(QStringLiteral("NOTA"),
                  {mun.proxNota++, e.pkemp, numsub, e.pkemp % 2 ? "S/N" : "000", QVariant(), d,
                   dinheiro(valor), "99 - RECIBO", QVariant()});
  }
  // Only positive liquidations of commitments with a budget line (`linha` >= 0) dated in the
  // current year are recorded in `liquidacoesFeitas`.
  if (valor > 0 && e.linha >= 0 && d.year() == mun.ano())
    mun.liquidacoesFeitas.append(
        {e.pkemp, e.nempg, numsub, e.entidade, e.ficha, d, e.catec, folha, nota || fatura});
  // A liquidation of an earlier year still writes its rows above but books nothing in this year's
  // journal.
  if (d.year() != mun.ano()) return numsub;  // liquidated in an earlier year (carried over)
  // A carried-over commitment (`restos`) uses the 6.31 events, and a commitment of the year uses
  // the 6.22 events.
  Lancto x = contabilidade.lanctoEmpenho(
      e, d, e.restos ? QStringLiteral("6.31-03") : QStringLiteral("6.22-03"),
      QStringLiteral("LIQUIDACAO %1/%2").arg(e.pkemp).arg(numsub), produ);
  x.numliq = numsub;
  x.estorno = valor < 0;
  // The expense (or the asset) against the liability; a carried-over commitment also leaves
  // its control account of commitments not yet liquidated.
  const auto cat = categoria(e.catec);
  // The carried-over commitment moves from 631100000 to 631300000, the same account that
  // `controleRestosPago` later moves out on payment when the commitment is not `processado`.
  if (e.restos)
    contabilidade.lanca(x, QStringLiteral("631100000"), QStringLiteral("631300000"), valor);
  // The category's competence account is the liability that `paga` later settles for a commitment
  // of the year.
  contabilidade.lanca(x, cat.contaVariacao, cat.contaCompeten, valor);
  // Only a positive liquidation of element 52 registers an incorporated asset, so a reversal
  // leaves the asset register as it is.
  if (valor > 0 && el == u"52") cadastros.bemIncorporado(e, d, valor, produ);
  return numsub;
}

CatalogoPcasp::Categoria PagamentosDemo::categoria(const QString& catec) const {
  // The key is the digits of the classification with "00" appended. A classification with no rule
  // stops the run with ErroDadosDemo instead of booking to an empty account.
  const auto it = mun.catalogo.categorias.constFind(digitos(catec) + QStringLiteral("00"));
  if (it == mun.catalogo.categorias.cend())
    throw ErroDadosDemo(QStringLiteral("Categoria sem regra na base PCASP: %1").arg(catec));
  return *it;
}

QVector<PagamentosDemo::Retencao> PagamentosDemo::retencoes(const Empenho& e,
                                                            Centavos valor) const {
  QVector<Retencao> r;
  // Nothing is withheld without a model or below emCentavos(1000). The branches below are
  // exclusive: the first that matches decides, so a person (PF) never has ISS withheld.
  if (!e.modelo || valor < emCentavos(1000)) return r;
  const QString cred = e.modelo->credor;
  const bool pref = mun.entidades[e.entidade].m->chave == u'P';
  if (cred == u"FOLHA" && e.catec.startsWith(QStringLiteral("3.1.90.11"))) {
    // A payroll of the institute (entity 'I') has no RPPS withheld. On 10,000.00 paid by the
    // executive, RPPS is 1,100.00 and IRRF is 700.00, so 8,200.00 is paid out.
    if (mun.entidades[e.entidade].m->chave != u'I')
      r.append({QStringLiteral("RPPS"), parte(valor, 0.11)});
    if (pref) r.append({QStringLiteral("IRRF"), parte(valor, 0.07)});
  } else if (cred == u"FOLHA" && e.catec.startsWith(QStringLiteral("3.1.90.04"))) {
    r.append({QStringLiteral("INSS"), parte(valor, 0.08)});
  } else if (cred == u"PF") {
    r.append({QStringLiteral("INSS"), parte(valor, 0.11)});
  } else if (pref && (cred == u"PJ" || cred == u"OBRA") && e.catec.section(u'.', 3, 3) == u"39") {
    // A carried-over commitment liquidated the year before has the income tax withheld too, first.
    if (e.restos && e.processado) r.append({QStringLiteral("IRRF"), parte(valor, 0.015)});
    r.append({QStringLiteral("ISS"), parte(valor, 0.05)});
  }
  return r;
}

// A payment of `valor` of liquidation `numsub`: the payment order, its distribution (with the
// part settled by withholdings) and the journal; sometimes reversed and paid again.
void PagamentosDemo::paga(const Empenho& e, int numsub, const QDate& d, Centavos valor,
                          bool podeEstornar, int contaPagadora, bool estorna) {
  const Entidade& ent = mun.entidades[e.entidade];
  const int conta = contaPagadora >= 0 ? contaPagadora : tesouraria.contaDe(e.entidade, e.fonte);
  const QVector<Retencao> rets = retencoes(e, valor);
  Centavos retido = 0;
  for (const Retencao& r : rets) retido += r.valor;
  // For a person paid 2,000.00, INSS of 220.00 leaves 1,780.00, which goes to the bank or cheque
  // item; the 220.00 is the DESCONTO item.
  const Centavos liquido = valor - retido;
  // Payroll and contributions go by bank transfer; a supplier is paid by cheque or transfer.
  // Transfers to one creditor from one account on one day form one payment order, distributed
  // over the commitments it pays.
  const QString cred = e.modelo ? e.modelo->credor : QString();
  const bool folha = cred == u"FOLHA" || cred == u"IPSTS" || cred == u"INSS" || cred == u"RECEITA";
  // Thanks to short-circuit evaluation, the random draw is taken only when the other conditions
  // hold, so these conditions also decide how many random numbers are used.
  const bool cheque = !folha && !estorna && !mun.contas[conta].m->caixa() && mun.sorte.chance(0.4);
  const QString cheqn = cheque ? QString::number(mun.contas[conta].proxCheque++) : QString();
  // Transfers share an order when entity, creditor, date and account are all equal.
  const auto chaveOrdem = std::make_tuple(e.entidade, e.codif, d, conta);
  auto aberta = mun.ordens.find(chaveOrdem);
  // A cheque always opens a new order, even when one is open under the same key, and that new
  // order then becomes the open order for the key.
  if (cheque || aberta == mun.ordens.end()) {
    const OrdemAberta nova{mun.proxOrdpg++, mun.entidades[e.entidade].proxOrdem++, 0};
    const QString produ = cheque ? QStringLiteral("Pagamento do empenho nº %1/%2 - liquidação %3")
                                       .arg(e.nempg)
                                       .arg(e.data.year())
                                       .arg(numsub)
                                 : QStringLiteral("Pagamento por transferência bancária a %1")
                                       .arg(mun.credorNome(e.codif));
    // The order's VALUE is left empty because later payments of the same day may still add items
    // to it.
    mun.g->insere(QStringLiteral("ORDPAG"),
                  {nova.ordpg, ent.m->empresa, d, "S", e.codif, QVariant(), produ});
    if (cheque) mun.g->insere(QStringLiteral("CHEQORD"), {nova.ordpg, cheqn, dinheiro(liquido)});
    aberta = mun.ordens.insert(chaveOrdem, nova);
  }
  const int ordpg = aberta->ordpg, seq = aberta->seq;
  const QString historico = QStringLiteral("Pagamento do empenho nº %1/%2 - liquidação %3")
                                .arg(e.nempg)
                                .arg(e.data.year())
                                .arg(numsub);
  // Items are numbered by the order's own counter, so a second commitment paid by the same order
  // continues after the first one's items.
  insereRateio(ordpg, seq, ++aberta->itens, e, numsub, conta, cheqn, liquido, d);
  if (retido > 0)
    insereRateio(ordpg, seq, ++aberta->itens, e, numsub, conta, QStringLiteral("DESCONTO"), retido,
                 d);
  if (e.linha >= 0) mun.pagamentosFeitos.append({e.pkemp, e.nempg, e.entidade, d});

  Lancto x = contabilidade.lanctoEmpenho(
      e, d, e.restos ? QStringLiteral("6.31-05") : QStringLiteral("6.22-05"),
      QStringLiteral("PAGAMENTO %1").arg(ordpg), historico);
  x.numliq = numsub;
  x.conta = mun.contas[conta].m->conta;
  // Only the payment of a carried-over commitment settles 213110100; any other payment settles the
  // same category account its liquidation credited.
  const QString passivo = e.restos ? QStringLiteral("213110100") : categoria(e.catec).contaCompeten;
  // The control accounts move by the full value, while the bank entry moves only the net amount;
  // each withholding settles its own part in `retem`.
  if (e.restos)
    contabilidade.lanca(x, controleRestosPago(e, true), controleRestosPago(e, false), valor);
  contabilidade.lanca(x, passivo, mun.contas[conta].m->balcoTce, liquido);
  for (const Retencao& r : rets) retem(e, numsub, d, r, conta, passivo);
  // Payments of the year to the institute's creditor are collected in `patronais` and later booked
  // as the institute's revenue.
  if (!e.restos && e.codif == mun.credorIpsts) mun.patronais.append({d, valor});
  // A cheque of the last two days of the month is cleared by the bank in the next month.
  const QDate ultimo = ultimoUtil(d.year(), d.month());
  // With `ultimo` on the 30th, cheques dated the 29th or the 30th are listed as not cleared until
  // two working days after the 30th.
  if (cheque && d.daysTo(ultimo) <= 1)
    tesouraria.item(conta, 2,
                    QStringLiteral("CHEQUE EMITIDO E NÃO COMPENSADO - ") + mun.credorNome(e.codif),
                    d, cheqn, liquido, 0, somaUteis(ultimo, 2));

  // A cheque payment is never reversed: `estorna` blocks the cheque at the start of `paga`, and
  // the random path requires `!cheque`. Only non-payroll transfers are reversed at random, with a
  // 1% chance.
  if (estorna || (podeEstornar && !cheque && e.modelo && e.modelo->credor != u"FOLHA" &&
                  mun.sorte.chance(0.01))) {
    const QDate de = somaUteis(d, mun.sorte.inteiro(1, 3));
    // A reversal that would fall in the next year is dropped, and the payment stands.
    if (de.year() != mun.ano()) return;
    estornaPagamento(e, numsub, ordpg, seq, conta, de, liquido, rets, passivo);
    const QDate novo = somaUteis(de, mun.sorte.inteiro(2, 4));
    // The new payment passes `podeEstornar` false and the default `estorna`, so it cannot be
    // reversed again. Its later date gives it an order of its own unless one is already open under
    // that date.
    if (novo.year() == mun.ano()) paga(e, numsub, novo, valor, false, contaPagadora);
  }
}

int PagamentosDemo::insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub,
                                 int conta, const QString& cheqn, Centavos valor, const QDate& d,
                                 int contad) {
  const int id = mun.proxRateio++;
  // DESCO is always zero. ANULA is "S" only for a negative value, and the account's own contad is
  // used unless `contad` is given.
  mun.g->insere(
      QStringLiteral("RATEIO_PAGAMENTO"),
      {id, ordpg, ordpgSeq, item, e.pkemp, e.nempg, numsub, dinheiro(0), valor < 0 ? "S" : "N",
       mun.contas[conta].m->conta, contad ? contad : mun.contas[conta].contad, cheqn,
       dinheiro(valor), d, mun.entidades[e.entidade].m->empresa});
  // The treasury moves by the opposite of the item, so a negative reversal item returns the money
  // to the account.
  tesouraria.movimenta(conta, d, -valor);
  return id;
}

// The control accounts of a carried-over commitment that a payment moves: from payable to paid.
QString PagamentosDemo::controleRestosPago(const Empenho& e, bool debito) {
  // A processed commitment moves 632100000 to 632200000. Any other moves 631300000, where its
  // liquidation put it, to 631400000.
  if (e.processado) return debito ? QStringLiteral("632100000") : QStringLiteral("632200000");
  return debito ? QStringLiteral("631300000") : QStringLiteral("631400000");
}

void PagamentosDemo::estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta,
                                      const QDate& d, Centavos liquido,
                                      const QVector<Retencao>& rets, const QString& passivo) {
  Centavos retido = 0;
  for (const Retencao& r : rets) retido += r.valor;
  // Items 3 and 4 are fixed here rather than taken from the order's counter, and a reversal item
  // carries no cheque number.
  insereRateio(ordpg, seq, 3, e, numsub, conta, QString(), -liquido, d);
  if (retido > 0)
    insereRateio(ordpg, seq, 4, e, numsub, conta, QStringLiteral("DESCONTO"), -retido, d);
  Lancto x = contabilidade.lanctoEmpenho(
      e, d, e.restos ? QStringLiteral("6.31-06") : QStringLiteral("6.22-06"),
      QStringLiteral("ESTORNO PAGAMENTO %1").arg(ordpg),
      QStringLiteral("Estorno do pagamento da ordem %1 por devolução bancária").arg(ordpg));
  x.estorno = true;
  x.numliq = numsub;
  x.conta = mun.contas[conta].m->conta;
  // `liquido` + `retido` restores the full payment value on the control accounts, undoing what
  // `paga` moved there.
  if (e.restos)
    contabilidade.lanca(x, controleRestosPago(e, true), controleRestosPago(e, false),
                        -(liquido + retido));
  contabilidade.lanca(x, passivo, mun.contas[conta].m->balcoTce, -liquido);
  // `r` is a copy, so negating it leaves the caller's list unchanged.
  for (Retencao r : rets) {
    r.valor = -r.valor;
    retem(e, numsub, d, r, conta, passivo);
  }
}

// A withholding (negative: its reversal) booked as revenue of the paying entity: budget
// revenue for ISS and IRRF, a consignation to pay over for INSS and RPPS.
//
// The INSS withheld from a person is booked on the commitment without its liquidation's number.
void PagamentosDemo::retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r,
                           int conta, const QString& passivo) {
  Entidade& ent = mun.entidades[e.entidade];
  // For a person's INSS, zero is passed in place of the liquidation number, so the revenue row
  // keeps only the commitment.
  const bool semLiquidacao = r.tipo == u"INSS" && e.modelo && e.modelo->credor == u"PF";
  Lancto x = contabilidade.lanctoEmpenho(e, d, QStringLiteral("6.21-03"), QString(), QString());
  x.numliq = numsub;
  x.conta = mun.contas[conta].m->conta;
  x.estorno = r.valor < 0;
  // The servant's contribution withheld from a carried-over payroll is budget revenue of the
  // paying entity too (its own servant contribution line).
  const bool servidorDosRestos = r.tipo == u"RPPS" && e.restos;
  // The executive's ISS and IRRF, and the RPPS withheld from a carried-over payroll, become budget
  // revenue of the paying entity. They return early and never reach `consignacoes`, so `repasses`
  // does not pay them over.
  if (r.tipo == u"ISS" || r.tipo == u"IRRF" || servidorDosRestos) {
    const LinhaReceita& lr =
        receita.linhaReceita(e.entidade, r.tipo == u"ISS"    ? QStringLiteral("1113.05")
                                         : r.tipo == u"IRRF" ? QStringLiteral("1112.04")
                                                             : QStringLiteral("1210.29"));
    const int nlanc = receita.insereReceita(
        lr.ficha, d, r.valor, 3, 0, e.pkemp, numsub, conta,
        QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
    x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
    x.historico = QStringLiteral("%1 retido na fonte - empenho nº %2").arg(r.tipo).arg(e.nempg);
    x.codre = digitos(lr.codre);
    x.vingrupo = lr.fonte.section(u'.', 0, 0);
    x.vincodigo = lr.fonte.section(u'.', 1, 1);
    // The budget revenue control pair is booked first; the second entry then settles part of the
    // commitment's liability against the revenue's variation account.
    contabilidade.lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), r.valor);
    contabilidade.lanca(x, passivo, receita.variacaoReceita(lr.codre), r.valor);
    return;
  }
  const int ficha = ent.receitaExtra.value(r.tipo);
  const int nlanc = receita.insereReceita(
      ficha, d, r.valor, 3, 0, e.pkemp, semLiquidacao ? 0 : numsub, conta,
      QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
  x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
  x.historico = QStringLiteral("Consignação %1 retida - empenho nº %2").arg(r.tipo).arg(e.nempg);
  // INSS is credited to 218810101 and RPPS to 218810102; `repasses` debits the same accounts when
  // it pays them over.
  contabilidade.lanca(x, passivo,
                      r.tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"),
                      r.valor);
  // Totals are kept per entity, kind and month, and a reversal subtracts from them.
  consignacoes[{e.entidade, r.tipo, d.month()}] += r.valor;
}

// The withholdings of the month paid over: INSS to the social security, RPPS to the
// institute, which books them as its revenue.
void PagamentosDemo::repasses() {
  const int inst = mun.indiceEntidade(u'I');
  // `consignacoes` is read here but never cleared, so this has to run once, after every payment it
  // pays over; a second run would pay the same totals again.
  for (auto it = consignacoes.cbegin(); it != consignacoes.cend(); ++it) {
    const int entidade = std::get<0>(it.key());
    const QString tipo = std::get<1>(it.key());
    const int mes = std::get<2>(it.key());
    const Centavos valor = it.value();
    // A month whose reversals cancel out its withholdings pays nothing over.
    if (valor <= 0) continue;
    QDate d = utilAte(mun.ano(), mes, 28);
    // The date is the later of the working day up to the 28th and the month's last working day.
    if (d < ultimoUtil(mun.ano(), mes)) d = ultimoUtil(mun.ano(), mes);
    Entidade& ent = mun.entidades[entidade];
    // The pay-over is a new commitment outside the budget: it has no classification, uses the
    // entity's extra-budgetary ficha for the kind, and uses source 001.001.
    Empenho e;
    e.pkemp = mun.proxPkemp++;
    e.nempg = ent.proxNempg++;
    e.entidade = entidade;
    e.ficha = ent.fichaExtra.value(tipo);
    e.catec = QString();
    e.tpem = QStringLiteral("OR");
    e.fonte = QStringLiteral("001.001");
    e.codlo = ent.codloPrincipal;
    e.data = d;
    e.valor = valor;
    e.codif = tipo == u"INSS" ? mun.credorInss : mun.credorIpsts;
    const QString produ =
        QStringLiteral("Repasse das contribuições %1 retidas em %2/%3")
            .arg(tipo == u"INSS" ? QStringLiteral("ao INSS") : QStringLiteral("ao regime próprio"))
            .arg(nomeDoMes(mes))
            .arg(mun.ano());
    mun.g->insere(QStringLiteral("DESPES"),
                  {e.pkemp,    QVariant(), e.nempg,    e.ficha,         QVariant(), QVariant(),
                   QVariant(), QVariant(), QVariant(), QVariant(),      QVariant(), QVariant(),
                   QVariant(), "OR",       d,          dinheiro(valor), produ,      e.codif,
                   "001",      "001",      QVariant(), QVariant(),      QVariant(), QVariant(),
                   QVariant(), "N",        QVariant(), QVariant(),      QVariant(), d,
                   "N"});
    // The account is chosen by the fixed source order in `repasseConta`, not by the commitment's
    // source.
    const int conta = repasseConta(entidade);
    const int ordpg = mun.proxOrdpg++;
    const int seq = ent.proxOrdem++;
    // Unlike an order in `paga`, this order is complete, so its value is filled in and it has a
    // single item with liquidation 0.
    mun.g->insere(QStringLiteral("ORDPAG"),
                  {ordpg, ent.m->empresa, d, "S", e.codif, dinheiro(valor), produ});
    insereRateio(ordpg, seq, 1, e, 0, conta, QString(), valor, d);
    Lancto x = contabilidade.lanctoEmpenho(e, d, QStringLiteral("8.21-02"),
                                           QStringLiteral("REPASSE %1").arg(ordpg), produ);
    x.ndocTipo = u'X';
    x.catec = QString();
    x.conta = mun.contas[conta].m->conta;
    // The debit clears the consignation that `retem` credited, against the paying bank account.
    contabilidade.lanca(x,
                        tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"),
                        mun.contas[conta].m->balcoTce, valor);
    // RPPS paid over is also booked as revenue of the institute's 1210.29 line, named after the
    // paying entity.
    if (tipo == u"RPPS") {
      const LinhaReceita& lr = receita.linhaReceita(inst, QStringLiteral("1210.29"));
      receita.arrecadaInstituto(lr, d, valor, ent.m->nome);
    }
  }
}

// The account that pays the withholdings over: the entity's own resources.
int PagamentosDemo::repasseConta(int entidade) const {
  // The first non-cash account of the entity in source 001.001, then 001.003, then 004.001 is
  // used. If none exists, the fallback is the account that `contaDe` gives for 001.001.
  for (const QString& f :
       {QStringLiteral("001.001"), QStringLiteral("001.003"), QStringLiteral("004.001")}) {
    for (int i = 0; i < mun.contas.size(); ++i)
      if (mun.contas[i].entidade == entidade && mun.contas[i].m->fonte == f &&
          !mun.contas[i].m->caixa())
        return i;
  }
  return tesouraria.contaDe(entidade, QStringLiteral("001.001"));
}
