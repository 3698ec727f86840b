/*
 * Runs the consistency checks that come before an export, for one entity and month, and builds a
 * readable report in Memo. verificacao_inicial clears Memo and falhaDeBanco. It runs V001 to V003,
 * which compare totals with the daily ledger, only on monthly runs. It runs V004 and V006, which
 * cover payment sources and bank reconciliation, unless apenas_contabil is set. Each check returns
 * true when it found a problem and has then added its lines to Memo. The results are combined with
 * |=, which does not short-circuit, so every check runs even after one fails.
 */
#include "export/Verificacao.h"

#include <QMap>

#include "formato/FormataCampos.h"
#include "platform/ComoDecimal.h"
#include "base/Regional.h"
#include "base/TraducaoErros.h"

// The entity, typed by a person, reaches every statement as a bound parameter where the suite
// concatenates it: a value with letters fails the statement (the error path below) and can never
// change what the statement does. The month and the date are formatted by the program itself.

namespace {

// Closing separator of the V004 and V006 listings.
const QString kAsteriscos112(112, u'*');

// Plain two-decimal form for the V001 and V002 messages; comMilhar adds thousands separators and a
// leading minus for the V006 listing.
QString doisDecimais(const Decimal& v) { return FormataNumero(QStringLiteral("0.00"), v); }
QString comMilhar(const Decimal& v) { return FormataNumero(QStringLiteral("#,0.00;-#,0.00"), v); }

}  // namespace

// Binds the entity as parameter 0, so every statement passed here carries exactly one placeholder.
// A query with no row gives 0.00. The result is rounded to two places, so the comparisons in V001
// and V002 work in cents.
Decimal Verificacao::valor(const QString& sql, const QString& entidade) {
  fb::Query q(m_conexao, sql);
  q.bind(0, entidade);
  q.open();
  const Decimal v = q.next() ? ComoDecimal(q.value(0)) : Decimal(0, 2);
  q.close();
  return ArredondaCasas(2, v);
}

// Compares the month's commitment total for the entity's non-extra allocations with debit minus
// credit on accounts starting 52292. For example, 1,000.00 against 999.99 adds one message and two
// blank lines.
bool Verificacao::V001(const QString& mes, const QString& entidade) {
  const Decimal e = valor(
      QStringLiteral("select cast(coalesce(sum(a.vadem),0) as numeric(14,2)) as valorempenhado "
                     "from despes a inner join desdis b on b.ficha = a.ficha where extract(month "
                     "from a.datae) = '") +
          mes + QStringLiteral("' ") + QStringLiteral("and b.extra = 'N' ") +
          QStringLiteral("and b.empresa = ? "),
      entidade);
  const Decimal d = valor(QStringLiteral("select cast(sum(debit - credi) as numeric(14,2)) as "
                                         "valordiario from condia_tce where balco like '52292%' "
                                         "and extract(month from datae) = '") +
                              mes + QStringLiteral("' ") + QStringLiteral("and ug = ? "),
                          entidade);
  // Exact equality after rounding, so a one-cent difference is reported.
  if (e == d) return false;
  Memo << QStringLiteral("V001: Total Empenhado R$ ") + doisDecimais(e) +
              QStringLiteral(" diverge do total da Conta Contábil 52292xx R$ ") + doisDecimais(d)
       << QString() << QString();
  return true;
}

bool Verificacao::V002(const QString& mes, const QString& entidade) {
  const Decimal r = valor(
      QStringLiteral("select cast(coalesce(sum(a.varec),0) as numeric(14,2)) as valorreceita from "
                     "receit a inner join recdis b on b.ficha = a.ficha where extract(month from "
                     "a.dtlan) = '") +
          mes + QStringLiteral("' ") + QStringLiteral("and b.extra = 'N' ") +
          QStringLiteral("and b.empresa = ? "),
      entidade);
  // The ledger side for revenue is credit minus debit on accounts starting 6212 or 6213, the
  // reverse sign of V001.
  const Decimal d = valor(QStringLiteral("select cast(sum(credi - debit) as numeric(14,2)) as "
                                         "valordiario from condia_tce where (balco like '6212%' "
                                         "or balco like '6213%') and extract(month from datae) = '") +
                              mes + QStringLiteral("' ") + QStringLiteral("and ug = ? "),
                          entidade);
  if (r == d) return false;
  Memo << QStringLiteral("V002: Total da Receita Realizada R$ ") + doisDecimais(r) +
              QStringLiteral(" diverge do total da Conta Contábil 6212xx e 6213xx R$ ") +
              doisDecimais(d)
       << QString() << QString();
  return true;
}

bool Verificacao::V003(const QString& mes, const QString& entidade) {
  const Decimal s = valor(QStringLiteral("select cast(sum(a.debit) - sum(a.credi) as numeric(14,2)) "
                                         "as saldo from condia_tce a  where a.ug = ? and extract(month "
                                         "from a.datae) = ") +
                              mes + QStringLiteral(" "),
                          entidade);
  // Passes only when the entity's debits and credits for the month cancel to zero after rounding.
  if (ArredondaCasas(2, s).isZero()) return false;
  Memo << QStringLiteral(
              "V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero")
       << QString() << QString();
  return true;
}

bool Verificacao::V004(const QString& mes, const QString& entidade) {
  fb::Query q(
      m_conexao,
      QStringLiteral(
          "select distinct a.ordpgseq, b.nempg, extract(year from b.datae) as ano_emp, b.ficha, "
          "a.empresa, emp.vingrupo||'.'||emp.vincodigo as vinculoempenho, "
          "pag.vingrupo||'.'||pag.vincodigo as vinculopagamento from rateio_pagamento a inner "
          "join despes b on b.pkemp = a.pkemp inner join desdis c on c.ficha = b.ficha inner join "
          "descon_detalhe d on d.conta = a.conta and d.contad = a.contad inner join tabempresa e "
          "on e.empresa = c.empresa inner join vincodigo emp on emp.vingrupo = b.vingrupo and "
          "emp.vincodigo = b.vincodigo inner join vincodigo pag on pag.vingrupo = d.vingrupo and "
          "pag.vincodigo = d.vincodigo where (c.balco like '3211%' or c.extra = 'N')  and "
          "emp.vincodigo_tce <> pag.vincodigo_tce and extract(month from a.dtlan) = ") +
          mes + QStringLiteral(" ") + QStringLiteral("and a.empresa = ? ") +
          QStringLiteral("order by 3,2 "));
  q.bind(0, entidade);
  q.open();
  bool achou = false;
  // The header is written once, before the first row, so a month with no mismatched payment adds
  // nothing to Memo and returns false.
  while (q.next()) {
    if (!achou)
      Memo << QStringLiteral("V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da "
                             "Fonte de Empenho ") +
                  QString(39, u'*');
    achou = true;
    auto texto = [&](const char* c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
    // The embedded \r characters split one payment over three display lines while it stays a
    // single Memo entry.
    Memo << QStringLiteral("OP: ") + texto("ordpgseq") + QStringLiteral(" -- Empenho: ") +
                texto("nempg") + u'/' + texto("ano_emp") + QStringLiteral(" -- Ficha: ") +
                texto("ficha") + QStringLiteral(" -- Entidade: ") + texto("empresa") + u'\r' +
                QStringLiteral(" -- Fonte Empenho: ") + texto("vinculoempenho") + u'\r' +
                QStringLiteral(" -- Fonte Pagadora: ") + texto("vinculopagamento");
  }
  if (achou) Memo << kAsteriscos112;
  return achou;
}

bool Verificacao::V006(const QString& dtRef, const QString& entidade) {
  // Loads the CONCILIA rows of one group for the date as (account, balance) pairs; group 0 feeds
  // VALORBANCO and group 5 feeds VALOREXTRATO.
  auto saldos = [&](int grupo) {
    const QString sql =
        QStringLiteral("SELECT A.CONTA, B.empresa,  A.GRUPO, CAST(A.SALDO AS NUMERIC(14,2)) AS "
                       "VALOR FROM CONCILIA(") +
        dtRef + QStringLiteral(") A ") + QStringLiteral("INNER JOIN DESCON B ON B.CONTA = A.CONTA ") +
        QStringLiteral("WHERE (B.BALCO NOT LIKE '3111%') and B.empresa = ? ") +
        QStringLiteral("AND A.GRUPO = %1 ").arg(grupo) +
        QStringLiteral("ORDER BY B.EMPRESA, A.CONTA ");
    QList<QPair<QString, Decimal>> linhas;
    fb::Query q(m_conexao, sql);
    q.bind(0, entidade);
    q.open();
    while (q.next()) linhas.append({q.value(0).toString(), ComoDecimal(q.value(3))});
    return linhas;
  };
  const auto grupo0 = saldos(0);
  const auto grupo5 = saldos(5);

  struct Item {
    QString conta;
    int grupo;
    Decimal valor;
  };
  QList<Item> itens;
  {
    // Sums groups 1 to 4 for each account. Groups 1 and 4 take credit minus debit, and groups 2
    // and 3 take debit minus credit.
    fb::Query q(
        m_conexao,
        QStringLiteral(
            "SELECT A.CONTA, B.empresa,  A.GRUPO, CASE WHEN A.GRUPO = 1 THEN CAST(SUM(A.CREDI - "
            "A.DEBIT) AS NUMERIC(14,2)) WHEN A.GRUPO = 2 THEN CAST(SUM(A.DEBIT - A.CREDI) AS "
            "NUMERIC(14,2)) WHEN A.GRUPO = 3 THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2)) "
            "WHEN A.GRUPO = 4 THEN CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2)) END VALOR FROM "
            "CONCILIA(") +
            dtRef + QStringLiteral(") A  ") +
            QStringLiteral("INNER JOIN DESCON B ON B.CONTA = A.CONTA ") +
            QStringLiteral("WHERE (B.BALCO NOT LIKE '3111%') and B.empresa = ? ") +
            QStringLiteral("AND A.GRUPO NOT IN (0,5) ") + QStringLiteral("GROUP BY 1,2,3 ") +
            QStringLiteral("ORDER BY A.CONTA, A.GRUPO "));
    q.bind(0, entidade);
    q.open();
    while (q.next())
      itens.append({q.value(0).toString(), q.value(2).toInt(), ComoDecimal(q.value(3))});
  }

  QList<ConciliacaoConta> diferencas;
  // Only accounts with a group-0 row are checked. An account found only in other groups is never
  // listed. A missing group-5 row leaves VALOREXTRATO at 0.00.
  for (const auto& [conta, valorBanco] : grupo0) {
    ConciliacaoConta c;
    c.CONTA = conta;
    c.VALORBANCO = ArredondaCasas(2, valorBanco);
    c.ADICIONA = Decimal(0, 2);
    c.DEDUZ = Decimal(0, 2);
    c.VALOREXTRATO = Decimal(0, 2);
    for (const auto& [conta5, valor5] : grupo5)
      if (conta5 == conta) {
        c.VALOREXTRATO = ArredondaCasas(2, valor5);
        break;
      }
    for (const Item& i : itens) {
      if (i.conta != conta) continue;
      if (i.grupo == 1 || i.grupo == 3) c.ADICIONA = ArredondaCasas(2, c.ADICIONA + i.valor);
      if (i.grupo == 2 || i.grupo == 4) c.DEDUZ = ArredondaCasas(2, c.DEDUZ + i.valor);
    }
    // Example: bank 1,000.00, additions 200.00, deductions 150.00 and extract 1,050.00 give 0.00,
    // and the account is skipped. With an extract of 1,040.00 the result is 10.00, and the account
    // is listed.
    c.DIF = ArredondaCasas(2, c.VALORBANCO + c.ADICIONA - c.DEDUZ - c.VALOREXTRATO);
    if (!c.DIF.isZero()) diferencas.append(c);
  }
  if (diferencas.isEmpty()) return false;
  Memo << QStringLiteral("V006: As Contas Bancárias abaixo estão com diferença na Conciliação "
                         "Bancária ") +
              QString(49, u'*');
  for (const ConciliacaoConta& c : diferencas)
    Memo << QStringLiteral("Conta: ") + c.CONTA.trimmed()
         << QStringLiteral("Vlr. Extrato Bancário: ") + comMilhar(c.VALORBANCO)
         << QStringLiteral("Vlr. Compensação (Adicionar): ") + comMilhar(c.ADICIONA)
         << QStringLiteral("Vlr. Compensação (Deduzir): ") + comMilhar(c.DEDUZ)
         << QStringLiteral("Vlr. Contabilidade: ") + comMilhar(c.VALOREXTRATO)
         << QStringLiteral("Diferença: ") + comMilhar(c.DIF) << QString();
  Memo << kAsteriscos112 << QString() << QString() << QString();
  return true;
}

bool Verificacao::verificacao_inicial(const QString& _Mes, const QString& _DtRef,
                                      const QString& _Entidade, bool _diario,
                                      IMensagens& mensagens) {
  Memo.clear();
  falhaDeBanco = false;
  bool problema = false;
  try {
    if (!_diario) {
      problema |= V001(_Mes, _Entidade);
      problema |= V002(_Mes, _Entidade);
      problema |= V003(_Mes, _Entidade);
    }
    // apenas_contabil skips the payment and reconciliation checks on daily and monthly runs alike.
    if (!apenas_contabil) {
      problema |= V004(_Mes, _Entidade);
      problema |= V006(_DtRef, _Entidade);
    }
  } catch (...) {
    // The rethrow inside a nested try singles out a database error so that falhaDeBanco is set.
    // For any type, ClassificaExcecao gives the text, which is shown in a warning and added to
    // Memo. Lines from checks that already finished stay in Memo, and the run counts as a problem.
    try {
      throw;
    } catch (const fb::Error&) {
      falhaDeBanco = true;
    } catch (...) {
    }
    const QString texto = ClassificaExcecao(std::current_exception()).mensagem;
    mensagens.Mostra(QStringLiteral("Erro: ") + texto + QStringLiteral("\r\rOperação Cancelada!"),
                     QStringLiteral("Atenção"), IconeMensagem::Aviso);
    Memo << QStringLiteral("Erro: ") + texto;
    return true;
  }
  return problema;
}
