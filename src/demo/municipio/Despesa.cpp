// The expenditure of the demo municipality: commitments of the payroll, of the month's
// purchases and of the variety every month shows, their annulments, liquidations, payments and
// withholdings, the withholdings paid over, and the commitments carried over from the year before.
#include "demo/municipio/ConstrucaoMunicipio.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using namespace demo;
// The tables of the expenditure.
void MunicipioDemo::Impl::tabelasDespesa() {
  g->colunas(QStringLiteral("DESPES"),
             {"PKEMP", "PKEMPA", "NEMPG", "FICHA", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO",
              "CATEC", "CATEC_ANT", "CODLO_ANT", "CFPRO_ANT", "TPEM", "DATAE", "VADEM", "PRODU", "CODIF",
              "VINGRUPO", "VINCODIGO", "PROCLIC", "NUMLIC", "CODOBRA", "DTLIQ", "DOCUM", "REFORCO",
              "PRECATORIO", "BALCO_CREDITO", "BALCO_DEBITO", "DT_INSERIR", "ENVIOU_TCE"});
  g->colunas(QStringLiteral("DESSUB"),
             {"PKEMP", "NUMSUB", "NUMSUBA", "DATAE", "VADEM", "PRODU", "DOC", "TCMCE_TIPOFOLHA", "ENVIOU_TCE"});
  g->colunas(QStringLiteral("NOTA"),
             {"ID", "PKEMP", "NUMSUB", "NOTA", "SERIE", "DTLAN", "VALOR", "TIPO_PB", "NFE_CHAVE_ACESSO"});
  g->colunas(QStringLiteral("ORDPAG"), {"ORDPG", "EMPRESA", "DTPAG", "COMP", "CODIF", "VALOR", "PRODU"});
  g->colunas(QStringLiteral("CHEQORD"), {"ORDPG", "CHEQN", "VALOR"});
  g->colunas(QStringLiteral("RATEIO_PAGAMENTO"),
             {"ID", "ORDPG", "ORDPGSEQ", "ITEM", "PKEMP", "NEMPG", "NUMSUB", "DESCO", "ANULA", "CONTA",
              "CONTAD", "CHEQN", "VALOR", "DTLAN", "EMPRESA"});
}

QString MunicipioDemo::Impl::descricao(const EmpenhoModelo& m, const Empenho& e, const QDate& d, const QString& obra) const {
  QString s = m.descricao;
  s.replace(QStringLiteral("{UNIDADE}"), unidadeNome(e));
  s.replace(QStringLiteral("{MES}"), nomeDoMes(d.month()));
  s.replace(QStringLiteral("{ANO}"), QString::number(d.year()));
  s.replace(QStringLiteral("{OBRA}"), obra);
  return s;
}

QString MunicipioDemo::Impl::unidadeNome(const Empenho& e) const {
  for (const Unidade& u : unidades)
    if (u.m->codlo() == e.codlo) return u.m->nome;
  return QString();
}

const EmpenhoModelo* MunicipioDemo::Impl::modeloDe(const QString& elemento) {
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

const EmpenhoModelo* MunicipioDemo::Impl::modeloPorCategoria(const QString& catec) const {
  for (const EmpenhoModelo& m : dados.empenhos)
    if (m.catec == catec) return &m;
  throw ErroDadosDemo(QStringLiteral("Categoria sem empenho modelo: %1").arg(catec));
}

int MunicipioDemo::Impl::credorPara(const EmpenhoModelo& m, int entidade) {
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

// The source, unit and functional-programmatic classification a commitment takes from its line.
void MunicipioDemo::Impl::daLinha(Empenho& e, const Linha& l) const {
  e.fonte = l.fonte;
  e.codlo = unidades[l.unidade].m->codlo();
  e.cfpro = l.cfpro;
  e.funcao = l.funcao;
  e.subfuncao = l.subfuncao;
  e.programa = l.programa;
  e.projativ = l.projativ;
}

// A commitment of a budget line: inserts it and plans its annulment, liquidations and payments.
void MunicipioDemo::Impl::empenha(int linha, const QDate& d, Centavos valor, const EmpenhoModelo* m, int mesesContrato) {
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
  empenhosFeitos.append({e.pkemp, e.nempg, ent, e.codif, d, e.catec, m});

  const QString elemento = e.catec.section(u'.', 3, 3);
  const bool naObra = m->credor == u"OBRA";
  const bool engenharia = naObra && (elemento == u"39" || elemento == u"51");
  const int codobra = !naObra ? 0 : engenharia ? cadastros.obra(e) : cadastros.obraEmAndamento(e);
  const QString textoObra = naObra ? cadastros.nomeObra(codobra) : QString();
  const QString produ = descricao(*m, e, d, textoObra);
  QString proclic;
  const bool compra = m->credor == u"PJ" || naObra;
  const int nlic = compra ? cadastros.licitacao(*m, ent, e.codif, valor, d, produ, engenharia, &proclic) : 0;
  // Small purchases go without bidding; half of them still name their administrative process.
  if (compra && nlic == 0 && sorte.chance(0.5))
    proclic = QStringLiteral("%1/%2").arg(proxProcesso++).arg(ano());
  if (entidades[ent].m->chave == u'P') {
    feitosNoMes.insert(QStringLiteral("TPEM ") + e.tpem);
    feitosNoMes.insert(QStringLiteral("ELEMENTO %1 %2").arg(elemento, codobra ? QStringLiteral("COM OBRA")
                                                                              : QStringLiteral("SEM OBRA")));
    if (nlic) feitosNoMes.insert(QStringLiteral("LICITACAO"));
    for (const Licitacao& x : licitacoes)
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
  Lancto x = contabilidade.lanctoEmpenho(e, d, QStringLiteral("6.22-01"), QStringLiteral("EMPENHO %1").arg(e.pkemp),
                           QStringLiteral("Empenho nº %1 - %2").arg(e.nempg).arg(produ));
  contabilidade.lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), valor);
  contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), valor);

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

QDate MunicipioDemo::Impl::dataPagamento(const Empenho& e, const QDate& liquidacao) {
  const QString cred = e.modelo ? e.modelo->credor : QString();
  if (cred == u"FOLHA" || cred == u"IPSTS") return ultimoUtil(liquidacao.year(), liquidacao.month());
  return somaUteis(liquidacao, sorte.inteiro(2, 15));
}

void MunicipioDemo::Impl::anula(const Empenho& e, const QDate& d, Centavos valor, const QDate& dtliq, const QString& motivo) {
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
  Lancto x = contabilidade.lanctoEmpenho(e, d, restos ? QStringLiteral("6.31-09") : QStringLiteral("6.22-02"),
                           QStringLiteral("ANULACAO %1").arg(pk), motivo);
  x.estorno = !restos;
  if (restos) {
    if (e.processado)
      contabilidade.lanca(x, QStringLiteral("632100000"), QStringLiteral("632900000"), valor);
    else
      contabilidade.lanca(x, QStringLiteral("631100000"), QStringLiteral("631900000"), valor);
    return;
  }
  if (e.linha >= 0) linhas[e.linha].empenhado -= valor;
  if (!credorAnulado && e.modelo && e.modelo->credor == u"PJ") credorAnulado = e.codif;
  contabilidade.lanca(x, QStringLiteral("622110000"), QStringLiteral("622130100"), -valor);
  contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), -valor);
}

// A liquidation (a reversal when `valor` is negative and `reverte` names the liquidation).
int MunicipioDemo::Impl::liquida(Empenho& e, const QDate& d, Centavos valor, int reverte) {
  const int numsub = e.proxNumsub++;
  const QString el = e.catec.section(u'.', 3, 3);
  // The document a liquidation goes with: a company's electronic invoice for goods, services and
  // works; a utility's bill, an invoice without access key; a person's receipt, whose number
  // ("S/N", or zeros) is no invoice number. A reversal has none.
  const QString credor = valor > 0 && e.modelo ? e.modelo->credor : QString();
  const bool deObra = el == u"30" || el == u"39" || el == u"51" || el == u"52";
  const bool nota = deObra && !credor.isEmpty() && credor != u"CONCESSIONARIA";
  const bool fatura = el == u"39" && credor == u"CONCESSIONARIA";
  const bool recibo = credor == u"PF";
  int numeroNota = 0;
  if (nota) numeroNota = sorte.inteiro(1000, 99999);
  if (fatura) numeroNota = 100000 + 10 * e.pkemp + numsub % 10;
  QString folha;
  const QString c9 = e.catec.left(9);
  if (c9 == u"3.1.90.11" || c9 == u"3.1.91.13") folha = QStringLiteral("01");
  if (c9 == u"3.1.90.04") folha = QStringLiteral("03");
  if (c9 == u"3.1.90.01") folha = QStringLiteral("04");
  if (c9 == u"3.1.90.03") folha = QStringLiteral("05");
  // The meal allowance is paid with the servants' payroll and keeps its grouping, which the court
  // does not ask of a classification outside the payroll.
  if (c9 == u"3.3.90.46") folha = QStringLiteral("01");
  const QString produ = valor > 0 ? (nota     ? QStringLiteral("Liquidação da nota fiscal nº %1").arg(numeroNota)
                                     : fatura ? QStringLiteral("Liquidação da fatura nº %1").arg(numeroNota)
                                              : QStringLiteral("Liquidação do empenho nº %1").arg(e.nempg))
                                  : QStringLiteral("Estorno da liquidação nº %1 por devolução do documento").arg(reverte);
  g->insere(QStringLiteral("DESSUB"),
            {e.pkemp, numsub, numero(reverte), d, dinheiro(valor), produ,
             nota || fatura ? QVariant(QString::number(numeroNota)) : QVariant(), texto(folha), "N"});
  if (nota) {
    const QString cnpj = credorInsmf(e.codif);
    g->insere(QStringLiteral("NOTA"),
              {proxNota++, e.pkemp, numsub, QString::number(numeroNota), "1", d, dinheiro(valor),
               "01 - NOTA FISCAL ELETRÔNICA", chaveNfe(d, cnpj, numeroNota, sorte)});
  } else if (fatura) {
    g->insere(QStringLiteral("NOTA"), {proxNota++, e.pkemp, numsub, QString::number(numeroNota), "U", d,
                                       dinheiro(valor), "06 - FATURA DE SERVIÇO PÚBLICO", QVariant()});
  } else if (recibo) {
    g->insere(QStringLiteral("NOTA"), {proxNota++, e.pkemp, numsub, e.pkemp % 2 ? "S/N" : "000", QVariant(), d,
                                       dinheiro(valor), "99 - RECIBO", QVariant()});
  }
  if (valor > 0 && e.linha >= 0 && d.year() == ano())
    liquidacoesFeitas.append({e.pkemp, e.nempg, numsub, e.entidade, e.ficha, d, e.catec, folha, nota || fatura});
  if (d.year() != ano()) return numsub;  // liquidated in an earlier year (carried over)
  Lancto x = contabilidade.lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-03") : QStringLiteral("6.22-03"),
                           QStringLiteral("LIQUIDACAO %1/%2").arg(e.pkemp).arg(numsub), produ);
  x.numliq = numsub;
  x.estorno = valor < 0;
  // The expense (or the asset) against the liability; a carried-over commitment also leaves
  // its control account of commitments not yet liquidated.
  const auto cat = categoria(e.catec);
  if (e.restos) contabilidade.lanca(x, QStringLiteral("631100000"), QStringLiteral("631300000"), valor);
  contabilidade.lanca(x, cat.contaVariacao, cat.contaCompeten, valor);
  if (valor > 0 && el == u"52") cadastros.bemIncorporado(e, d, valor, produ);
  return numsub;
}

CatalogoPcasp::Categoria MunicipioDemo::Impl::categoria(const QString& catec) const {
  const auto it = catalogo.categorias.constFind(digitos(catec) + QStringLiteral("00"));
  if (it == catalogo.categorias.cend())
    throw ErroDadosDemo(QStringLiteral("Categoria sem regra na base PCASP: %1").arg(catec));
  return *it;
}

QVector<MunicipioDemo::Impl::Retencao> MunicipioDemo::Impl::retencoes(const Empenho& e, Centavos valor) const {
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
    // A carried-over commitment liquidated the year before has the income tax withheld too, first.
    if (e.restos && e.processado) r.append({QStringLiteral("IRRF"), parte(valor, 0.015)});
    r.append({QStringLiteral("ISS"), parte(valor, 0.05)});
  }
  return r;
}

// A payment of `valor` of liquidation `numsub`: the payment order, its distribution (with the
// part settled by withholdings) and the journal; sometimes reversed and paid again.
void MunicipioDemo::Impl::paga(const Empenho& e, int numsub, const QDate& d, Centavos valor, bool podeEstornar,
                               int contaPagadora, bool estorna) {
  const Entidade& ent = entidades[e.entidade];
  const int conta = contaPagadora >= 0 ? contaPagadora : tesouraria.contaDe(e.entidade, e.fonte);
  const QVector<Retencao> rets = retencoes(e, valor);
  Centavos retido = 0;
  for (const Retencao& r : rets) retido += r.valor;
  const Centavos liquido = valor - retido;
  // Payroll and contributions go by bank transfer; a supplier is paid by cheque or transfer.
  // Transfers to one creditor from one account on one day form one payment order, distributed
  // over the commitments it pays.
  const QString cred = e.modelo ? e.modelo->credor : QString();
  const bool folha = cred == u"FOLHA" || cred == u"IPSTS" || cred == u"INSS" || cred == u"RECEITA";
  const bool cheque = !folha && !estorna && !contas[conta].m->caixa() && sorte.chance(0.4);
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
  if (e.linha >= 0) pagamentosFeitos.append({e.pkemp, e.nempg, e.entidade, d});

  Lancto x = contabilidade.lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-05") : QStringLiteral("6.22-05"),
                           QStringLiteral("PAGAMENTO %1").arg(ordpg), historico);
  x.numliq = numsub;
  x.conta = contas[conta].m->conta;
  const QString passivo = e.restos ? QStringLiteral("213110100") : categoria(e.catec).contaCompeten;
  if (e.restos) contabilidade.lanca(x, controleRestosPago(e, true), controleRestosPago(e, false), valor);
  contabilidade.lanca(x, passivo, contas[conta].m->balcoTce, liquido);
  for (const Retencao& r : rets) retem(e, numsub, d, r, conta, passivo);
  if (!e.restos && e.codif == credorIpsts) patronais.append({d, valor});
  // A cheque of the last two days of the month is cleared by the bank in the next month.
  const QDate ultimo = ultimoUtil(d.year(), d.month());
  if (cheque && d.daysTo(ultimo) <= 1)
    tesouraria.item(conta, 2, QStringLiteral("CHEQUE EMITIDO E NÃO COMPENSADO - ") + credorNome(e.codif), d, cheqn,
         liquido, 0, somaUteis(ultimo, 2));

  if (estorna || (podeEstornar && !cheque && e.modelo && e.modelo->credor != u"FOLHA" && sorte.chance(0.01))) {
    const QDate de = somaUteis(d, sorte.inteiro(1, 3));
    if (de.year() != ano()) return;
    estornaPagamento(e, numsub, ordpg, seq, conta, de, liquido, rets, passivo);
    const QDate novo = somaUteis(de, sorte.inteiro(2, 4));
    if (novo.year() == ano()) paga(e, numsub, novo, valor, false, contaPagadora);
  }
}

int MunicipioDemo::Impl::insereRateio(int ordpg, int ordpgSeq, int item, const Empenho& e, int numsub, int conta,
                                      const QString& cheqn, Centavos valor, const QDate& d, int contad) {
  const int id = proxRateio++;
  g->insere(QStringLiteral("RATEIO_PAGAMENTO"),
            {id, ordpg, ordpgSeq, item, e.pkemp, e.nempg, numsub, dinheiro(0), valor < 0 ? "S" : "N",
             contas[conta].m->conta, contad ? contad : contas[conta].contad, cheqn, dinheiro(valor), d,
             entidades[e.entidade].m->empresa});
  tesouraria.movimenta(conta, d, -valor);
  return id;
}

// The control accounts of a carried-over commitment that a payment moves: from payable to paid.
QString MunicipioDemo::Impl::controleRestosPago(const Empenho& e, bool debito) {
  if (e.processado) return debito ? QStringLiteral("632100000") : QStringLiteral("632200000");
  return debito ? QStringLiteral("631300000") : QStringLiteral("631400000");
}

void MunicipioDemo::Impl::estornaPagamento(const Empenho& e, int numsub, int ordpg, int seq, int conta, const QDate& d,
                                           Centavos liquido, const QVector<Retencao>& rets, const QString& passivo) {
  Centavos retido = 0;
  for (const Retencao& r : rets) retido += r.valor;
  insereRateio(ordpg, seq, 3, e, numsub, conta, QString(), -liquido, d);
  if (retido > 0) insereRateio(ordpg, seq, 4, e, numsub, conta, QStringLiteral("DESCONTO"), -retido, d);
  Lancto x = contabilidade.lanctoEmpenho(e, d, e.restos ? QStringLiteral("6.31-06") : QStringLiteral("6.22-06"),
                           QStringLiteral("ESTORNO PAGAMENTO %1").arg(ordpg),
                           QStringLiteral("Estorno do pagamento da ordem %1 por devolução bancária").arg(ordpg));
  x.estorno = true;
  x.numliq = numsub;
  x.conta = contas[conta].m->conta;
  if (e.restos) contabilidade.lanca(x, controleRestosPago(e, true), controleRestosPago(e, false), -(liquido + retido));
  contabilidade.lanca(x, passivo, contas[conta].m->balcoTce, -liquido);
  for (Retencao r : rets) {
    r.valor = -r.valor;
    retem(e, numsub, d, r, conta, passivo);
  }
}

// A withholding (negative: its reversal) booked as revenue of the paying entity: budget
// revenue for ISS and IRRF, a consignation to pay over for INSS and RPPS.
//
// The INSS withheld from a person is booked on the commitment without its liquidation's number.
void MunicipioDemo::Impl::retem(const Empenho& e, int numsub, const QDate& d, const Retencao& r, int conta, const QString& passivo) {
  Entidade& ent = entidades[e.entidade];
  const bool semLiquidacao = r.tipo == u"INSS" && e.modelo && e.modelo->credor == u"PF";
  Lancto x = contabilidade.lanctoEmpenho(e, d, QStringLiteral("6.21-03"), QString(), QString());
  x.numliq = numsub;
  x.conta = contas[conta].m->conta;
  x.estorno = r.valor < 0;
  // The servant's contribution withheld from a carried-over payroll is budget revenue of the
  // paying entity too (its own servant contribution line).
  const bool servidorDosRestos = r.tipo == u"RPPS" && e.restos;
  if (r.tipo == u"ISS" || r.tipo == u"IRRF" || servidorDosRestos) {
    const LinhaReceita& lr = receita.linhaReceita(e.entidade, r.tipo == u"ISS"    ? QStringLiteral("1113.05")
                                                      : r.tipo == u"IRRF" ? QStringLiteral("1112.04")
                                                                          : QStringLiteral("1210.29"));
    const int nlanc = receita.insereReceita(lr.ficha, d, r.valor, 3, 0, e.pkemp, numsub, conta,
                                    QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
    x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
    x.historico = QStringLiteral("%1 retido na fonte - empenho nº %2").arg(r.tipo).arg(e.nempg);
    x.codre = digitos(lr.codre);
    x.vingrupo = lr.fonte.section(u'.', 0, 0);
    x.vincodigo = lr.fonte.section(u'.', 1, 1);
    contabilidade.lanca(x, QStringLiteral("621100000"), QStringLiteral("621200000"), r.valor);
    contabilidade.lanca(x, passivo, receita.variacaoReceita(lr.codre), r.valor);
    return;
  }
  const int ficha = ent.receitaExtra.value(r.tipo);
  const int nlanc = receita.insereReceita(ficha, d, r.valor, 3, 0, e.pkemp, semLiquidacao ? 0 : numsub, conta,
                                  QStringLiteral("%1 retido no pagamento do empenho nº %2").arg(r.tipo).arg(e.nempg));
  x.chave = QStringLiteral("RETENCAO %1").arg(nlanc);
  x.historico = QStringLiteral("Consignação %1 retida - empenho nº %2").arg(r.tipo).arg(e.nempg);
  contabilidade.lanca(x, passivo, r.tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"), r.valor);
  consignacoes[{e.entidade, r.tipo, d.month()}] += r.valor;
}

// The payroll of the month on every personnel line, with the thirteenth salary in December.
void MunicipioDemo::Impl::folha(int mes) {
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
  // The month's supplementary payroll (salary differences) of the executive and of the health
  // fund, under a payroll grouping registered in the month. Its draws come from a sequence of its
  // own, so that the rest of the year is drawn as it would be without it.
  Aleatorio propria(0x5F011AULL * quint64(ano()) + quint64(mes));
  std::swap(sorte, propria);
  const QString agrupamento = QString::number(100 + mes);
  g->insere(QStringLiteral("ZARID_TIPOFOLHA"),
            {agrupamento, QStringLiteral("FOLHA SUPLEMENTAR DE %1/%2").arg(nomeDoMes(mes).toUpper()).arg(ano()),
             QDate(ano(), mes, 1)});
  for (const QChar chave : {u'P', u'F'}) {
    const int ent = indiceEntidade(chave);
    const Centavos valor = redondo(emCentavos(400.0 * std::sqrt(double(N())) * sorte.fator(0.2)), 1);
    reforcaFolhaSuplementar(ent, dia, valor);
    for (int i = 0; i < linhas.size(); ++i) {
      if (linhas[i].entidade != ent || linhas[i].elemento != u"3.1.90.11" || linhas[i].disponivel() < valor) continue;
      empenha(i, dia, valor, modeloDe(linhas[i].elemento), 1);
      g->executa(QStringLiteral("UPDATE DESSUB SET TCMCE_TIPOFOLHA = ? WHERE PKEMP = ?"),
                 {agrupamento, empenhosFeitos.last().pkemp});
      break;
    }
  }
  std::swap(sorte, propria);
}

// When no salary line of the entity has `valor` left (the year's last payroll and the thirteenth
// salary take what is left of it), its first salary line gets a supplementary credit of the day
// covered by the excess of revenue (the kind of change 2).
void MunicipioDemo::Impl::reforcaFolhaSuplementar(int ent, const QDate& d, Centavos valor) {
  int alvo = -1;
  for (int i = 0; i < linhas.size(); ++i) {
    if (linhas[i].entidade != ent || linhas[i].elemento != u"3.1.90.11") continue;
    if (linhas[i].disponivel() >= valor) return;
    if (alvo < 0) alvo = i;
  }
  if (alvo < 0) return;
  const Centavos falta = redondo(valor - std::max<Centavos>(0, linhas[alvo].disponivel()) + 99, 100);
  const int decreto = proxDecreto++;
  g->insere(QStringLiteral("CADDECRETO"), {decreto, dados.municipio.value(QStringLiteral("LEI_ORCAMENTO")).toInt(), d});
  orcamento.movimentoOrcamentario(decreto, d, alvo, 2, falta, false);
}

// The month's commitments of the other lines: a share of what each line still has, in a number
// of commitments that grows with the scale.
void MunicipioDemo::Impl::despesas(int mes) {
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
// without a public work, of element 51 (always with its work), of a person's services (element
// 36, liquidated on a receipt and with INSS withheld) and one covered by a bidding,
// committed before the month's weighted draw on the line of the element with most room.
void MunicipioDemo::Impl::variedadeDoMes(int mes) {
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
      {QStringLiteral("ELEMENTO 36 SEM OBRA"), QStringLiteral("3.3.90.36"), QString(), 0, 1500},
      {QStringLiteral("ELEMENTO 30 COM OBRA"), QStringLiteral("3.3.90.30"), QString(), 1, 4000},
      {QStringLiteral("ELEMENTO 39 SEM OBRA"), QStringLiteral("3.3.90.39"), QString(), 0, 5000},
      {QStringLiteral("ELEMENTO 39 COM OBRA"), QStringLiteral("3.3.90.39"), QString(), 1, 12000},
      {QStringLiteral("ELEMENTO 51 COM OBRA"), QStringLiteral("4.4.90.51"), QString(), 1, 30000},
      {QStringLiteral("ELEMENTO 52 SEM OBRA"), QStringLiteral("4.4.90.52"), QString(), 0, 9000},
      {QStringLiteral("ELEMENTO 52 COM OBRA"), QStringLiteral("4.4.90.52"), QString(), 1, 9000},
      {QStringLiteral("LICITACAO"), QStringLiteral("3.3.90.30"), QString(), 0, 12000},
  };
  const QVector<QDate> uteis = diasUteis(ano(), mes);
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
    empenhaNaVariedade(*modelos[sorte.inteiro(0, int(modelos.size()) - 1)], x.reais, uteis);
  }
  // December: a commitment of each kind of purchase whose bidding modality the executive has not
  // used in the year, so that every modality occurs.
  if (mes != 12) return;
  for (const EmpenhoModelo& m : dados.empenhos)
    if (!m.modalidade.isEmpty() && !modalidadesDoExecutivo.contains(m.modalidade)) empenhaNaVariedade(m, 3000, uteis);
}

// A commitment of model `m` on the executive's line of its element with most room, of about
// `reais` at scale 1, on a working day of `uteis`.
void MunicipioDemo::Impl::empenhaNaVariedade(const EmpenhoModelo& m, double reais, const QVector<QDate>& uteis) {
  const int p = indiceEntidade(u'P');
  int melhor = -1;
  for (int i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    if (l.elemento == m.elemento && l.entidade == p && (melhor < 0 || l.disponivel() > linhas[melhor].disponivel()))
      melhor = i;
  }
  if (melhor < 0) return;
  const int meses = m.tpem == u"GL" ? 2 : 1;
  const Centavos valor = std::min(redondo(emCentavos(reais * N() * sorte.fator(0.2)), 1) * meses,
                                  redondo(linhas[melhor].disponivel() / 4, 1));
  if (valor < emCentavos(100)) return;
  empenha(melhor, uteis[sorte.inteiro(0, int(uteis.size()) - 1)], valor, &m, meses);
}

// The withholdings of the month paid over: INSS to the social security, RPPS to the
// institute, which books them as its revenue.
void MunicipioDemo::Impl::repasses() {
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
                              .arg(nomeDoMes(mes))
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
    Lancto x = contabilidade.lanctoEmpenho(e, d, QStringLiteral("8.21-02"), QStringLiteral("REPASSE %1").arg(ordpg), produ);
    x.ndocTipo = u'X';
    x.catec = QString();
    x.conta = contas[conta].m->conta;
    contabilidade.lanca(x, tipo == u"INSS" ? QStringLiteral("218810101") : QStringLiteral("218810102"), contas[conta].m->balcoTce, valor);
    if (tipo == u"RPPS") {
      const LinhaReceita& lr = receita.linhaReceita(inst, QStringLiteral("1210.29"));
      receita.arrecadaInstituto(lr, d, valor, ent.m->nome);
    }
  }
}

// The account that pays the withholdings over: the entity's own resources.
int MunicipioDemo::Impl::repasseConta(int entidade) const {
  for (const QString& f : {QStringLiteral("001.001"), QStringLiteral("001.003"), QStringLiteral("004.001")}) {
    for (int i = 0; i < contas.size(); ++i)
      if (contas[i].entidade == entidade && contas[i].m->fonte == f && !contas[i].m->caixa()) return i;
  }
  return tesouraria.contaDe(entidade, QStringLiteral("001.001"));
}

// The commitments the previous year carried over (processed or not) of the executive, the health
// fund and the legislative: some cancelled, some still payable at the end of the year, the rest
// liquidated and paid during the year.
void MunicipioDemo::Impl::restos() {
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
    if (chave == u'P') {
      // Drawn from a sequence of their own, so that the rest of the year is drawn as before.
      Aleatorio propria(0x5E5705ULL * quint64(ano()) + quint64(N()));
      std::swap(sorte, propria);
      restosDoExecutivoNoMes(ent, numeros);
      std::swap(sorte, propria);
    }
  }
}

// Every month the executive cancels a carried-over commitment liquidated the year before and one
// never liquidated, pays one of services from a company from a bank account and from the cash
// (with the ISS and the income tax withheld), and pays one of a person's services or of a
// company's (liquidated the year before or in the month) whose payment, with its withholdings,
// is reversed and made again. Their numbers are drawn from `numeros` (the year before's).
void MunicipioDemo::Impl::restosDoExecutivoNoMes(int ent, QSet<int>& numeros) {
  const QString fonte = QStringLiteral("001.001");
  const auto linhaDoElemento = [&](const QString& elemento) -> const Linha* {
    for (const Linha& l : linhas)
      if (l.entidade == ent && l.elemento == elemento && !l.pessoal()) return &l;
    return nullptr;
  };
  const auto modelo = [&](const QString& elemento, const QString& credor) -> const EmpenhoModelo* {
    for (const EmpenhoModelo& m : dados.empenhos)
      if (m.elemento == elemento && m.credor == credor && m.tpem == u"OR") return &m;
    return nullptr;
  };
  int caixa = -1;
  for (int i = 0; i < contas.size() && caixa < 0; ++i)
    if (contas[i].entidade == ent && contas[i].m->fonte == fonte && contas[i].m->caixa()) caixa = i;
  const QDate fimAnterior(ano() - 1, 12, 31);
  // A commitment of the year before, liquidated then when `processado`.
  const auto resto = [&](const QString& elemento, const QString& credor, bool processado, double reais,
                         Empenho* e) {
    const Linha* l = linhaDoElemento(elemento);
    const EmpenhoModelo* m = modelo(elemento, credor);
    if (!l || !m) return false;
    e->pkemp = proxPkemp++;
    do e->nempg = sorte.inteiro(300, 1800); while (numeros.contains(e->nempg));
    numeros.insert(e->nempg);
    e->entidade = ent;
    e->restos = true;
    e->processado = processado;
    e->ficha = entidades[ent].fichaExtra.value(processado ? QStringLiteral("RPP") : QStringLiteral("RPNP"));
    e->catec = m->catec;
    e->tpem = QStringLiteral("OR");
    daLinha(*e, *l);
    e->fonte = fonte;
    e->modelo = m;
    e->codif = credorPara(*m, ent);
    e->data = QDate(ano() - 1, sorte.inteiro(6, 12), sorte.inteiro(1, 28));
    e->valor = redondo(emCentavos(reais * std::sqrt(double(N())) * sorte.fator(0.2)), 1);
    const QDate liqAnterior = processado ? std::min(fimAnterior, e->data.addDays(sorte.inteiro(5, 30))) : QDate();
    g->insere(QStringLiteral("DESPES"),
              {e->pkemp, QVariant(), e->nempg, e->ficha, e->catec.section(u'.', 0, 0), e->catec.section(u'.', 1, 1),
               e->catec.section(u'.', 2, 2), e->catec.section(u'.', 3, 3), e->catec.section(u'.', 4, 4), e->catec,
               e->catec, e->codlo, e->cfpro, e->tpem, e->data, dinheiro(e->valor),
               descricao(*m, *e, e->data, QStringLiteral("obra do exercício anterior")), e->codif,
               e->fonte.section(u'.', 0, 0), e->fonte.section(u'.', 1, 1), QVariant(), QVariant(), QVariant(),
               data(liqAnterior), QVariant(), "N", "N", "213110100", "622130300", e->data, "N"});
    if (processado) liquida(*e, liqAnterior, e->valor, 0);
    return true;
  };
  const QString pj = QStringLiteral("PJ"), pf = QStringLiteral("PF");
  const QString servicos = QStringLiteral("3.3.90.39"), pessoa = QStringLiteral("3.3.90.36");
  for (int mes = 1; mes <= 12; ++mes) {
    Empenho e;
    if (resto(servicos, pj, true, 1500, &e))
      anula(e, utilAte(ano(), mes, 6), e.valor, QDate(),
            QStringLiteral("Cancelamento de restos a pagar processados por prescrição"));
    Empenho n;
    if (resto(servicos, pj, false, 900, &n))
      anula(n, utilAte(ano(), mes, 7), n.valor, QDate(),
            QStringLiteral("Cancelamento de restos a pagar não processados - serviço não prestado"));
    // Paid from a bank account and from the cash.
    Empenho pago;
    if (resto(servicos, pj, true, 6000, &pago)) {
      const Centavos emEspecie = caixa >= 0 ? redondo(parte(pago.valor, 0.25), 1) : 0;
      const QDate dia = utilAte(ano(), mes, 12);
      paga(pago, 1, dia, pago.valor - emEspecie, false);
      if (emEspecie > 0) paga(pago, 1, dia, emEspecie, false, caixa);
    }
    // Paid, reversed and paid again.
    Empenho estornado;
    const bool deServicos = mes % 3 != 0;
    if (resto(deServicos ? servicos : pessoa, deServicos ? pj : pf, mes % 3 == 1, 3000, &estornado)) {
      int numsub = 1;
      if (!estornado.processado) numsub = liquida(estornado, utilAte(ano(), mes, 3), estornado.valor, 0);
      paga(estornado, numsub, utilAte(ano(), mes, 9), estornado.valor, false, -1, true);
    }
  }
  // Drawn from a sequence of their own, so that the commitments above are drawn as before.
  Aleatorio propria(0x5E5706ULL * quint64(ano()) + quint64(N()));
  std::swap(sorte, propria);
  folhaDosRestosDoExecutivo(ent, numeros);
  std::swap(sorte, propria);
}

// Every month the executive pays a payroll of the year before carried over liquidated, with the
// servant's contribution (booked on its own servant contribution line, added to the chart here
// when missing) and the income tax withheld. Every third month the payment is reversed with its
// withholdings and made again; in the other months the payment order records the part settled
// by withholdings as its only cheque, 'DESCON'.
void MunicipioDemo::Impl::folhaDosRestosDoExecutivo(int ent, QSet<int>& numeros) {
  bool temLinha = false;
  for (const LinhaReceita& r : receitas)
    temLinha = temLinha || (r.entidade == ent && r.codre.startsWith(QStringLiteral("1210.29")));
  if (!temLinha) {
    LinhaReceita l;
    l.ficha = proxFichaReceita++;
    l.entidade = ent;
    l.codre = QStringLiteral("1210.29.01");
    l.fonte = QStringLiteral("001.001");
    l.postagem = QStringLiteral("RET");
    l.anual = 0;
    l.conta = tesouraria.contaDe(ent, l.fonte);
    const FonteModelo& fm = dados.fonte(l.fonte);
    g->insere(QStringLiteral("RECDIS"),
              {l.ficha, entidades[ent].m->empresa, l.codre, dinheiro(0), fm.grupo, fm.codigo, "N", QVariant(),
               digitos(l.codre), "S", "4", "N", "N", "S", QVariant()});
    receitas << l;
  }
  const Linha* linha = nullptr;
  for (const Linha& l : linhas)
    if (!linha && l.entidade == ent && l.elemento == u"3.1.90.11") linha = &l;
  const EmpenhoModelo* m = nullptr;
  for (const EmpenhoModelo& x : dados.empenhos)
    if (!m && x.elemento == u"3.1.90.11" && x.credor == u"FOLHA") m = &x;
  if (!linha || !m) return;
  // Its payment orders take no payment of the months: those open orders of their own.
  const auto abertas = ordens;
  for (int mes = 1; mes <= 12; ++mes) {
    Empenho e;
    e.pkemp = proxPkemp++;
    do e.nempg = sorte.inteiro(300, 1800); while (numeros.contains(e.nempg));
    numeros.insert(e.nempg);
    e.entidade = ent;
    e.restos = true;
    e.processado = true;
    e.ficha = entidades[ent].fichaExtra.value(QStringLiteral("RPP"));
    e.catec = m->catec;
    e.tpem = QStringLiteral("OR");
    daLinha(e, *linha);
    e.fonte = QStringLiteral("001.001");
    e.modelo = m;
    e.codif = credorPara(*m, ent);
    e.data = QDate(ano() - 1, 12, sorte.inteiro(1, 20));
    e.valor = redondo(emCentavos(2500 * std::sqrt(double(N())) * sorte.fator(0.2)), 1);
    const QDate liqAnterior = std::min(QDate(ano() - 1, 12, 31), e.data.addDays(sorte.inteiro(3, 10)));
    g->insere(QStringLiteral("DESPES"),
              {e.pkemp, QVariant(), e.nempg, e.ficha, e.catec.section(u'.', 0, 0), e.catec.section(u'.', 1, 1),
               e.catec.section(u'.', 2, 2), e.catec.section(u'.', 3, 3), e.catec.section(u'.', 4, 4), e.catec,
               e.catec, e.codlo, e.cfpro, e.tpem, e.data, dinheiro(e.valor),
               QStringLiteral("Diferenças salariais dos servidores referentes a dezembro/%1").arg(ano() - 1), e.codif,
               "001", "001", QVariant(), QVariant(), QVariant(), data(liqAnterior), QVariant(), "N", "N",
               "213110100", "622130300", e.data, "N"});
    liquida(e, liqAnterior, e.valor, 0);
    const QDate dia = utilAte(ano(), mes, 15);
    const bool estorna = mes % 3 == 2;
    paga(e, 1, dia, e.valor, false, -1, estorna);
    if (estorna) continue;
    Centavos retido = 0;
    for (const Retencao& r : retencoes(e, e.valor)) retido += r.valor;
    const auto ordem = ordens.constFind(std::make_tuple(ent, e.codif, dia, tesouraria.contaDe(ent, e.fonte)));
    if (ordem != ordens.cend() && retido > 0)
      g->insere(QStringLiteral("CHEQORD"), {ordem->ordpg, "DESCON", dinheiro(retido)});
  }
  ordens = abertas;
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
void MunicipioDemo::Impl::restosNoOrcamento() {
  const int p = indiceEntidade(u'P');
  const QString fonte = QStringLiteral("001.001");
  const int ano = this->ano();

  // The executive's accounts of the source that pay the second part: the cash first, then the
  // investment accounts in the order of their court accounts.
  QVector<int> segundas;
  for (int i = 0; i < contas.size(); ++i)
    if (contas[i].entidade == p && contas[i].m->fonte == fonte && contas[i].m->caixa()) segundas << i;
  QVector<int> aplicacoes;
  for (int i = 0; i < contas.size(); ++i)
    if (contas[i].entidade == p && contas[i].m->fonte == fonte && contas[i].m->balcoTce.startsWith(QStringLiteral("1111150")))
      aplicacoes << i;
  std::sort(aplicacoes.begin(), aplicacoes.end(),
            [this](int a, int b) { return contas[a].m->balcoTce < contas[b].m->balcoTce; });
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
    for (const Linha& l : linhas)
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
    for (const EmpenhoModelo& m : dados.empenhos)
      if (m.elemento == t.elemento && m.credor == t.credor && m.tpem == u"OR") t.empenhos << &m;
    if (!t.modelo || t.empenhos.isEmpty()) continue;
    Linha l = *t.modelo;
    l.ficha = t.ficha = proxFicha++;
    l.fonte = fonte;
    l.dotac = 0;
    orcamento.escreveLinha(l, inicio(), false);
  }

  for (int mes = 1; mes <= 12; ++mes) {
    for (int k = 0; k < tipos.size(); ++k) {
      const Restos& t = tipos[k];
      if (!t.ficha) continue;
      Empenho e;
      e.pkemp = proxPkemp++;
      e.nempg = (ano - 1) * 1000 + 2 * (mes - 1) + k + 1;  // the year before's own numbering
      e.entidade = p;
      e.restos = true;
      e.ficha = t.ficha;
      e.modelo = t.empenhos[sorte.inteiro(0, int(t.empenhos.size()) - 1)];
      e.catec = e.modelo->catec;
      e.tpem = QStringLiteral("OR");
      daLinha(e, *t.modelo);
      e.fonte = fonte;
      e.codif = credorPara(*e.modelo, p);
      e.data = QDate(ano - 1, sorte.inteiro(9, 12), sorte.inteiro(1, 28));
      e.valor = redondo(emCentavos((k == 0 ? 3000.0 : 1500.0) * std::sqrt(double(N())) * sorte.fator(0.2)), 1);
      const QString produ = descricao(*e.modelo, e, e.data, QString());
      g->insere(QStringLiteral("DESPES"),
                {e.pkemp, QVariant(), e.nempg, e.ficha, e.catec.section(u'.', 0, 0), e.catec.section(u'.', 1, 1),
                 e.catec.section(u'.', 2, 2), e.catec.section(u'.', 3, 3), e.catec.section(u'.', 4, 4), e.catec,
                 e.catec, e.codlo, e.cfpro, e.tpem, e.data, dinheiro(e.valor), produ, e.codif,
                 e.fonte.section(u'.', 0, 0), e.fonte.section(u'.', 1, 1), QVariant(), QVariant(), QVariant(),
                 QVariant(), QVariant(), "N", "N", "213110100", "622130300", e.data, "N"});
      Lancto x = contabilidade.lanctoEmpenho(e, e.data, QStringLiteral("6.22-01"), QStringLiteral("EMPENHO %1").arg(e.pkemp),
                               QStringLiteral("Empenho nº %1 - %2").arg(e.nempg).arg(produ));
      contabilidade.lanca(x, QStringLiteral("522920101"), QStringLiteral("622920101"), e.valor);

      if (k == 0) {
        const int numsub = liquida(e, utilAte(ano, mes, 8), e.valor, 0);
        const Centavos estornado = redondo(parte(e.valor, 0.1), 1);
        liquida(e, utilAte(ano, mes, 15), -estornado, numsub);
        const Centavos resto = e.valor - estornado;
        const Centavos segunda = redondo(parte(resto, 0.25), 1);
        const QDate dia = utilAte(ano, mes, 22);
        paga(e, numsub, dia, resto - segunda, false);
        paga(e, numsub, dia, segunda, false, segundas[(mes - 1) % segundas.size()]);
      } else {
        const int numsub = liquida(e, utilAte(ano, mes, 5), e.valor, 0);
        paga(e, numsub, utilAte(ano, mes, 10), e.valor, false, -1, true);
      }
    }
  }
}
