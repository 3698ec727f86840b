// The bank and cash accounts of the demo municipality and their reconciliation.
#include "demo/municipio/TesourariaDemo.h"

#include <algorithm>

using namespace demo;

// The tables of the bank accounts.
void TesourariaDemo::tabelas() {
  mun.g->colunas(QStringLiteral("DESCON"),
                 {"CONTA", "EMPRESA", "BANCO", "AGENCIA", "RECUR", "CONTAC", "BALCO", "BALCO_TCE",
                  "VINGRUPO", "VINCODIGO", "DTLAN", "DT_INSERIR", "DATA_ENCERRA"});
  mun.g->colunas(QStringLiteral("DESCON_DETALHE"),
                 {"CONTAD", "CONTA", "VINGRUPO", "VINCODIGO", "BALCO_TCE", "SALDOINICIAL"});
  mun.g->colunas(QStringLiteral("DESCON_EXTRATO"), {"CONTA", "DATA", "SALDO"});
  mun.g->colunas(QStringLiteral("DESCON_CONCILIACAO"),
                 {"ID", "CONTA", "GRUPO", "NOME", "DTLAN", "CHEQN", "DEBIT", "CREDI", "DTBAIXA"});
}

// The bank and cash accounts: a month and a half of resources in hand, plus what the
// carried-over commitments of the source will take. An account opened during the year starts
// without balance and is registered on its opening day; its other details (other sources of
// funds) start without balance too.
void TesourariaDemo::contasBancarias() {
  const QDate ini = mun.inicio();
  const int p = mun.indiceEntidade(u'P');
  const auto dia = [this](const QString& ddmm) {
    return ddmm.isEmpty() ? QDate()
                          : QDate::fromString(ddmm + u'/' + QString::number(mun.ano()),
                                              QStringLiteral("dd/MM/yyyy"));
  };
  for (const ContaModelo& m : mun.dados.contas) {
    Conta ct;
    ct.m = &m;
    ct.entidade = mun.indiceEntidade(m.entidade);
    ct.contad = mun.proxContad++;
    mun.contas << ct;
  }
  for (int i = 0; i < mun.contas.size(); ++i) {
    Conta& ct = mun.contas[i];
    const FonteModelo& fm = mun.dados.fonte(ct.m->fonte);
    const QDate abertura = dia(ct.m->abertura), encerramento = dia(ct.m->encerramento);
    if (abertura.isValid()) {
      ct.saldoInicial = 0;
    } else if (ct.m->caixa()) {
      ct.saldoInicial = emCentavos(1500.0 * mun.N());
    } else if (ct.entidade == p && ct.m->fonte == u"001.003") {
      ct.saldoInicial = mun.saudeAnual / 12;  // December's share, passed on in January
    } else if (contaDe(ct.entidade, ct.m->fonte) == i) {
      ct.saldoInicial = redondo(
          parte(std::max<Centavos>(mun.recursos.value({ct.entidade, ct.m->fonte}), 0), 0.125));
    } else {
      ct.saldoInicial = redondo(emCentavos(250000.0 * mun.N() * mun.sorte.fator(0.3)));
    }
    const QDate desde = abertura.isValid() ? abertura : ini;
    mun.g->insere(QStringLiteral("DESCON"),
                  {ct.m->conta, mun.entidades[ct.entidade].m->empresa, ct.m->banco, ct.m->agencia,
                   ct.m->titulo.toUpper(), ct.m->balco, ct.m->balco, ct.m->balcoTce, fm.grupo,
                   fm.codigo, desde, desde, data(encerramento)});
    mun.g->insere(QStringLiteral("DESCON_DETALHE"), {ct.contad, ct.m->conta, fm.grupo, fm.codigo,
                                                     ct.m->balcoTce, dinheiro(ct.saldoInicial)});
    for (const QString& outra : ct.m->outrasFontes) {
      const FonteModelo& of = mun.dados.fonte(outra);
      mun.g->insere(QStringLiteral("DESCON_DETALHE"), {mun.proxContad++, ct.m->conta, of.grupo,
                                                       of.codigo, ct.m->balcoTce, dinheiro(0)});
    }
  }
}

int TesourariaDemo::contaDe(int entidade, const QString& fonte) const {
  for (int i = 0; i < mun.contas.size(); ++i)
    if (mun.contas[i].entidade == entidade && mun.contas[i].m->fonte == fonte &&
        !mun.contas[i].m->caixa())
      return i;
  throw ErroDadosDemo(QStringLiteral("Nenhuma conta bancária da entidade %1 para o vínculo %2")
                          .arg(mun.entidades[entidade].m->empresa)
                          .arg(fonte));
}

int TesourariaDemo::contaAplicacao(int entidade) const {
  for (int i = 0; i < mun.contas.size(); ++i)
    if (mun.contas[i].entidade == entidade && mun.contas[i].m->balcoTce == u"111115000") return i;
  return contaDe(entidade, QStringLiteral("004.001"));
}

void TesourariaDemo::movimenta(int conta, const QDate& d, Centavos valor) {
  mun.contas[conta].movimentos[d] += valor;
}

void TesourariaDemo::item(int conta, int grupo, const QString& nome, const QDate& dtlan,
                          const QString& cheqn, Centavos debit, Centavos credi,
                          const QDate& baixa) {
  itens.append({conta, grupo, nome, dtlan, cheqn, debit, credi, baixa});
}

// What the banks do without the books knowing yet: every month the fee of each movement account
// (not cash, not an investment, open all year), debited on the month's last day and booked on the
// 10th of the next month (December's is still open at the end of the year); and, in the
// prefeitura's first such account, four items of every group booked without date, open all year.
void TesourariaDemo::itensDosBancos() {
  const int p = mun.indiceEntidade(u'P');
  int semData = -1;
  for (int c = 0; c < mun.contas.size(); ++c) {
    const ContaModelo& m = *mun.contas[c].m;
    if (m.caixa() || m.balcoTce.startsWith(u"111115") || !m.abertura.isEmpty() ||
        !m.encerramento.isEmpty())
      continue;
    if (semData < 0 && mun.contas[c].entidade == p) semData = c;
    for (int mes = 1; mes <= 12; ++mes) {
      const QDate fim(mun.ano(), mes, QDate(mun.ano(), mes, 1).daysInMonth());
      item(c, 3, QStringLiteral("TARIFA BANCÁRIA DEBITADA E NÃO CONTABILIZADA"), fim, QString(),
           1850 + 25 * mes, 0, mes < 12 ? QDate(mun.ano(), mes + 1, 10) : QDate());
    }
  }
  if (semData < 0) return;
  item(semData, 1, QStringLiteral("DEPÓSITO EM TRÂNSITO SEM DATA"), QDate(), QString(), 0, 2500,
       QDate());
  item(semData, 2, QStringLiteral("CHEQUE EMITIDO SEM DATA"), QDate(),
       QString::number(mun.contas[semData].proxCheque++), 4000, 0, QDate());
  item(semData, 3, QStringLiteral("DÉBITO BANCÁRIO SEM DATA"), QDate(), QString(), 750, 0, QDate());
  item(semData, 4, QStringLiteral("CRÉDITO BANCÁRIO SEM DATA"), QDate(), QString(), 0, 320,
       QDate());
}

// The reconciliation items and the monthly bank statements of every account: the book balance
// with the items still open at the end of the month.
void TesourariaDemo::conciliacao() {
  itensDosBancos();
  for (const Item& it : itens)
    mun.g->insere(
        QStringLiteral("DESCON_CONCILIACAO"),
        {mun.proxItem++, mun.contas[it.conta].m->conta, it.grupo, it.nome.left(150), data(it.dtlan),
         texto(it.cheqn), dinheiro(it.debit), dinheiro(it.credi), data(it.baixa)});
  for (int c = 0; c < mun.contas.size(); ++c) {
    for (int mes = 1; mes <= 12; ++mes) {
      const QDate fim(mun.ano(), mes, QDate(mun.ano(), mes, 1).daysInMonth());
      Centavos livro = mun.contas[c].saldoInicial;
      for (auto m = mun.contas[c].movimentos.cbegin();
           m != mun.contas[c].movimentos.cend() && m.key() <= fim; ++m)
        livro += m.value();
      Centavos extrato = livro;
      for (const Item& it : itens) {
        if (it.conta != c || it.dtlan > fim || (it.baixa.isValid() && it.baixa <= fim)) continue;
        if (it.grupo == 1) extrato -= it.credi - it.debit;
        if (it.grupo == 3) extrato -= it.debit - it.credi;
        if (it.grupo == 2) extrato += it.debit - it.credi;
        if (it.grupo == 4) extrato += it.credi - it.debit;
      }
      mun.g->insere(QStringLiteral("DESCON_EXTRATO"),
                    {mun.contas[c].m->conta, fim, dinheiro(extrato)});
    }
  }
}

// Generators continue after the rows written.
void TesourariaDemo::geradores() {
  const std::pair<const char*, int> gs[] = {{"GEN_DESPES_ID", mun.proxPkemp - 1},
                                            {"GEN_DESALD_ID", mun.proxNlancDesald - 1},
                                            {"GEN_RECEIT_ID", mun.proxNlancReceita - 1},
                                            {"GEN_ORDPAG_ID", mun.proxOrdpg - 1},
                                            {"GEN_RATEIO_PAGAMENTO_ID", mun.proxRateio - 1},
                                            {"GEN_NOTA_ID", mun.proxNota - 1},
                                            {"GEN_DESCON_DETALHE_ID", mun.proxContad - 1},
                                            {"GEN_DESCON_CONCILIACAO_ID", mun.proxItem - 1},
                                            {"GEN_TRANSFENTIDADE_ID", mun.proxTransf - 1},
                                            {"GEN_CONDIA_TCE_ID", mun.proxSequencia - 1},
                                            {"GEN_PT_MOVBEM_ID", mun.proxMovbem - 1}};
  for (const auto& x : gs)
    mun.g->executa(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2")
                       .arg(QLatin1String(x.first))
                       .arg(x.second));
}
