// The treasury and the journal of the demo municipality: bank and cash accounts, their
// movements and the items that reconcile them with the bank statements, the journal lines every
// posting of the other parts writes, and the generators that continue after the rows written.
#include "demo/municipio/EstadoMunicipio.h"

#include <algorithm>

using namespace demo;

// The tables of the bank accounts and the journal.
void MunicipioDemo::Impl::tabelasTesouraria() {
  g->colunas(QStringLiteral("DESCON"),
             {"CONTA", "EMPRESA", "BANCO", "AGENCIA", "RECUR", "CONTAC", "BALCO", "BALCO_TCE", "VINGRUPO",
              "VINCODIGO", "DTLAN", "DT_INSERIR", "DATA_ENCERRA"});
  g->colunas(QStringLiteral("DESCON_DETALHE"),
             {"CONTAD", "CONTA", "VINGRUPO", "VINCODIGO", "BALCO_TCE", "SALDOINICIAL"});
  g->colunas(QStringLiteral("DESCON_EXTRATO"), {"CONTA", "DATA", "SALDO"});
  g->colunas(QStringLiteral("DESCON_CONCILIACAO"),
             {"ID", "CONTA", "GRUPO", "NOME", "DTLAN", "CHEQN", "DEBIT", "CREDI", "DTBAIXA"});
  g->colunas(QStringLiteral("CONDIA_TCE"),
             {"SEQUENCIA", "UG", "DATAE", "IE", "EVENTO", "CHAVE", "ESTORNO", "BALCO", "DEBIT", "CREDI",
              "DISCRI", "NDOC_TIPO", "ANO_DOC", "CODLO", "NDOC", "NUMLIQ", "CODRE", "CONTA", "VINGRUPO",
              "VINCODIGO", "FORN_IDENT", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
              "EXERC_COMPET"});
}

// The bank and cash accounts: a month and a half of resources in hand, plus what the
// carried-over commitments of the source will take. An account opened during the year starts
// without balance and is registered on its opening day; its other details (other sources of
// funds) start without balance too.
void MunicipioDemo::Impl::contasBancarias() {
  const QDate ini = inicio();
  const int p = indiceEntidade(u'P');
  const auto dia = [this](const QString& ddmm) {
    return ddmm.isEmpty() ? QDate() : QDate::fromString(ddmm + u'/' + QString::number(ano()), QStringLiteral("dd/MM/yyyy"));
  };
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
    const QDate abertura = dia(ct.m->abertura), encerramento = dia(ct.m->encerramento);
    if (abertura.isValid()) {
      ct.saldoInicial = 0;
    } else if (ct.m->caixa()) {
      ct.saldoInicial = emCentavos(1500.0 * N());
    } else if (ct.entidade == p && ct.m->fonte == u"001.003") {
      ct.saldoInicial = saudeAnual / 12;  // December's share, passed on in January
    } else if (contaDe(ct.entidade, ct.m->fonte) == i) {
      ct.saldoInicial = redondo(parte(std::max<Centavos>(recursos.value({ct.entidade, ct.m->fonte}), 0), 0.125));
    } else {
      ct.saldoInicial = redondo(emCentavos(250000.0 * N() * sorte.fator(0.3)));
    }
    const QDate desde = abertura.isValid() ? abertura : ini;
    g->insere(QStringLiteral("DESCON"),
              {ct.m->conta, entidades[ct.entidade].m->empresa, ct.m->banco, ct.m->agencia, ct.m->titulo.toUpper(),
               ct.m->balco, ct.m->balco, ct.m->balcoTce, fm.grupo, fm.codigo, desde, desde, data(encerramento)});
    g->insere(QStringLiteral("DESCON_DETALHE"),
              {ct.contad, ct.m->conta, fm.grupo, fm.codigo, ct.m->balcoTce, dinheiro(ct.saldoInicial)});
    for (const QString& outra : ct.m->outrasFontes) {
      const FonteModelo& of = dados.fonte(outra);
      g->insere(QStringLiteral("DESCON_DETALHE"),
                {proxContad++, ct.m->conta, of.grupo, of.codigo, ct.m->balcoTce, dinheiro(0)});
    }
  }
}

int MunicipioDemo::Impl::contaDe(int entidade, const QString& fonte) const {
  for (int i = 0; i < contas.size(); ++i)
    if (contas[i].entidade == entidade && contas[i].m->fonte == fonte && !contas[i].m->caixa()) return i;
  throw ErroDadosDemo(QStringLiteral("Nenhuma conta bancária da entidade %1 para o vínculo %2")
                          .arg(entidades[entidade].m->empresa)
                          .arg(fonte));
}

int MunicipioDemo::Impl::contaAplicacao(int entidade) const {
  for (int i = 0; i < contas.size(); ++i)
    if (contas[i].entidade == entidade && contas[i].m->balcoTce == u"111115000") return i;
  return contaDe(entidade, QStringLiteral("004.001"));
}

void MunicipioDemo::Impl::movimenta(int conta, const QDate& d, Centavos valor) { contas[conta].movimentos[d] += valor; }

void MunicipioDemo::Impl::item(int conta, int grupo, const QString& nome, const QDate& dtlan, const QString& cheqn,
                               Centavos debit, Centavos credi, const QDate& baixa) {
  itens.append({conta, grupo, nome, dtlan, cheqn, debit, credi, baixa});
}

void MunicipioDemo::Impl::linhaDiario(const Lancto& l, const QString& balco, Centavos debito, Centavos credito) {
  g->insere(QStringLiteral("CONDIA_TCE"),
            {proxSequencia++, l.ug, l.data, l.ie, l.evento, l.chave, l.estorno ? "S" : "N", balco,
             dinheiro(debito), dinheiro(credito), texto(l.historico.left(500)), QString(l.ndocTipo),
             numero(l.anoDoc), texto(l.codlo), numero(l.ndoc), numero(l.numliq), texto(l.codre),
             texto(l.conta), texto(l.vingrupo), texto(l.vincodigo), texto(l.fornIdent), texto(l.funcao),
             texto(l.subfuncao), texto(l.programa), texto(l.projativ), texto(l.catec),
             numero(l.exercCompet)});
}

// A balanced pair: `debito` debited and `credito` credited by `valor` (a reversal swaps them).
void MunicipioDemo::Impl::lanca(const Lancto& l, const QString& debito, const QString& credito, Centavos valor) {
  if (valor == 0) return;
  if (valor < 0) {
    lanca(l, credito, debito, -valor);
    return;
  }
  linhaDiario(l, debito, valor, 0);
  linhaDiario(l, credito, 0, valor);
}

// What the banks do without the books knowing yet: every month the fee of each movement account
// (not cash, not an investment, open all year), debited on the month's last day and booked on the
// 10th of the next month (December's is still open at the end of the year); and, in the
// prefeitura's first such account, four items of every group booked without date, open all year.
void MunicipioDemo::Impl::itensDosBancos() {
  const int p = indiceEntidade(u'P');
  int semData = -1;
  for (int c = 0; c < contas.size(); ++c) {
    const ContaModelo& m = *contas[c].m;
    if (m.caixa() || m.balcoTce.startsWith(u"111115") || !m.abertura.isEmpty() || !m.encerramento.isEmpty())
      continue;
    if (semData < 0 && contas[c].entidade == p) semData = c;
    for (int mes = 1; mes <= 12; ++mes) {
      const QDate fim(ano(), mes, QDate(ano(), mes, 1).daysInMonth());
      item(c, 3, QStringLiteral("TARIFA BANCÁRIA DEBITADA E NÃO CONTABILIZADA"), fim, QString(),
           1850 + 25 * mes, 0, mes < 12 ? QDate(ano(), mes + 1, 10) : QDate());
    }
  }
  if (semData < 0) return;
  item(semData, 1, QStringLiteral("DEPÓSITO EM TRÂNSITO SEM DATA"), QDate(), QString(), 0, 2500, QDate());
  item(semData, 2, QStringLiteral("CHEQUE EMITIDO SEM DATA"), QDate(),
       QString::number(contas[semData].proxCheque++), 4000, 0, QDate());
  item(semData, 3, QStringLiteral("DÉBITO BANCÁRIO SEM DATA"), QDate(), QString(), 750, 0, QDate());
  item(semData, 4, QStringLiteral("CRÉDITO BANCÁRIO SEM DATA"), QDate(), QString(), 0, 320, QDate());
}

// The reconciliation items and the monthly bank statements of every account: the book balance
// with the items still open at the end of the month.
void MunicipioDemo::Impl::conciliacao() {
  itensDosBancos();
  for (const Item& it : itens)
    g->insere(QStringLiteral("DESCON_CONCILIACAO"),
              {proxItem++, contas[it.conta].m->conta, it.grupo, it.nome.left(150), data(it.dtlan), texto(it.cheqn),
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

// The closing entries of the year (IE 32), on its last day: the credit still available in every
// expense line closes against its appropriation.
void MunicipioDemo::Impl::encerramentoDoExercicio() {
  const QDate fim(ano(), 12, 31);
  for (const Linha& l : linhas) {
    Lancto x;
    x.ug = entidades[l.entidade].m->empresa;
    x.data = fim;
    x.ie = 32;
    x.evento = QStringLiteral("5.22-99");
    x.chave = QStringLiteral("ENCERRAMENTO %1").arg(l.ficha);
    x.historico = QStringLiteral("Encerramento do crédito disponível da ficha %1").arg(l.ficha);
    preencheLinha(x, l);
    lanca(x, QStringLiteral("622110000"), QStringLiteral("522110000"), l.disponivel());
  }
}

// Generators continue after the rows written.
void MunicipioDemo::Impl::geradores() {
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
