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
              "VINCODIGO", "DTLAN", "DT_INSERIR"});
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
// carried-over commitments of the source will take.
void MunicipioDemo::Impl::contasBancarias() {
  const QDate ini = inicio();
  const int p = indiceEntidade(u'P');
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

// The reconciliation items and the monthly bank statements of every account: the book balance
// with the items still open at the end of the month.
void MunicipioDemo::Impl::conciliacao() {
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
