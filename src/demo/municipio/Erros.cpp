// The faults planted in the demo municipality for the module to catch (tcepb-demo --erros).
#include "demo/municipio/EstadoMunicipio.h"

using namespace demo;

// Changes the rows already written so that the module has each fault to catch.
void MunicipioDemo::Impl::plantaErros() {
  const int p = indiceEntidade(u'P'), c = indiceEntidade(u'C');
  // 1. A budget unit with a budget and no court code.
  const UnidadeModelo* semCodigo = nullptr;
  for (const Unidade& u : unidades)
    if (u.m->entidade == u'P' && u.m->tema == u"AGR") semCodigo = u.m;
  if (!semCodigo) semCodigo = unidades.last().m;
  g->executa(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = ?"), {semCodigo->codlo()});
  erros << QStringLiteral("A unidade orçamentária %1 (%2) está sem código do TCE (TABUNIDADE.CODAUDESP).")
               .arg(semCodigo->codlo(), semCodigo->nome);
  // 2. A creditor without CPF/CNPJ, with commitments and an annulment.
  const int semCpf = credorAnulado ? credorAnulado : primeiroCredorPj;
  g->executa(QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = ?"), {semCpf});
  erros << QStringLiteral("O credor %1 (%2) está sem CPF/CNPJ (DESFOR.INSMF).").arg(semCpf).arg(credorNome(semCpf));
  // 3. The legislative's expense officer ends in November: its December commitments have none.
  g->executa(QStringLiteral("UPDATE ZARID_ORDENADOR SET DTPRESTACAO_FIM = ? WHERE UNIDADE = ?"),
             {QDate(ano(), 11, 30), QString::number(entidades[c].m->empresa)});
  erros << QStringLiteral("Os empenhos de dezembro da entidade %1 (%2) estão sem ordenador de despesa "
                          "(o período do ordenador termina em 30/11/%3).")
               .arg(entidades[c].m->empresa)
               .arg(entidades[c].m->nome)
               .arg(ano());
  // 4. May: the journal of a commitment of the executive is one cent short (V001).
  if (!empenhosMaio.isEmpty()) {
    const int pk = empenhosMaio.first();
    g->executa(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT - 0.01 WHERE CHAVE = ? AND BALCO = '522920101'"),
               {QStringLiteral("EMPENHO %1").arg(pk)});
    g->executa(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE CHAVE = ? AND BALCO = '622920101'"),
               {QStringLiteral("EMPENHO %1").arg(pk)});
    erros << QStringLiteral("Maio: na entidade %1 o diário da conta 52292 tem R$ 0,01 a menos que os empenhos "
                            "(lançamento do empenho de chave interna %2).")
                 .arg(entidades[p].m->empresa)
                 .arg(pk);
  }
  // 5. October: one journal line of the executive one cent short, so debits and credits differ (V003).
  g->executa(QStringLiteral(
                 "UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) FROM CONDIA_TCE "
                 "WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = 10 AND CREDI > 1 AND BALCO LIKE '1111%')"),
             {entidades[p].m->empresa});
  erros << QStringLiteral("Outubro: na entidade %1 o total de débitos do diário excede o de créditos em R$ 0,01.")
               .arg(entidades[p].m->empresa);
  // 6. June: a payment of the executive from a detail of another source (V004).
  const int conta = contaDe(p, QStringLiteral("001.001"));
  const int outro = proxContad++;
  g->insere(QStringLiteral("DESCON_DETALHE"),
            {outro, contas[conta].m->conta, "003", "001", contas[conta].m->balcoTce, dinheiro(0)});
  g->executa(QStringLiteral(
                 "UPDATE RATEIO_PAGAMENTO SET CONTAD = ? WHERE ID = (SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R "
                 "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
                 "WHERE R.CONTA = ? AND S.EXTRA = 'N' AND EXTRACT(MONTH FROM R.DTLAN) = 6 AND R.VALOR > 0)"),
             {outro, contas[conta].m->conta});
  erros << QStringLiteral("Junho: um pagamento da entidade %1 pela conta %2 usa um detalhamento de outra fonte "
                          "(fonte pagadora diferente da fonte do empenho).")
               .arg(entidades[p].m->empresa)
               .arg(contas[conta].m->conta);
  // 7. September: the bank statement of that account R$ 10,00 above what reconciles (V006).
  g->executa(QStringLiteral("UPDATE DESCON_EXTRATO SET SALDO = SALDO + 10 WHERE CONTA = ? AND DATA = ?"),
             {contas[conta].m->conta, QDate(ano(), 9, 30)});
  erros << QStringLiteral("Setembro: o extrato da conta %1 está R$ 10,00 acima do que a conciliação justifica.")
               .arg(contas[conta].m->conta);
  // 8. A programme without millennium goal.
  const QString programa = programas.first();
  g->executa(QStringLiteral("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL WHERE PROGRAMA = ?"), {programa});
  erros << QStringLiteral("O programa %1 está sem objetivo do milênio (TABPROGRAMA.OBJ_MILENIO).").arg(programa);
  // 9. A budget unit of the executive, other than the one without court code, without its head's name.
  const UnidadeModelo* semSecretario = nullptr;
  for (const Unidade& u : unidades)
    if (u.m->entidade == u'P' && u.m != semCodigo) {
      semSecretario = u.m;
      break;
    }
  if (semSecretario) {
    g->executa(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL WHERE CODLO = ?"), {semSecretario->codlo()});
    erros << QStringLiteral("A unidade orçamentária %1 (%2) está sem o nome do secretário (TABUNIDADE.SAGRES_NOME).")
                 .arg(semSecretario->codlo(), semSecretario->nome);
  }
  // 10. A commitment of per diems under a sub-element the court does not list for an element
  // whose list has no "others".
  if (const int pk = primeiroEmpenho.value(QStringLiteral("3.3.90.14.01"))) {
    g->insere(QStringLiteral("TABCATEC"), {"3.3.90.14.02", "3", "3", "90", "14", "02", "DIÁRIAS - OUTRAS",
                                           "3.3.90.14.02"});
    g->executa(QStringLiteral("UPDATE DESPES SET CATEC = '3.3.90.14.02', DESDOBRO = '02' WHERE PKEMP = ?"), {pk});
    erros << QStringLiteral("O empenho de chave interna %1 usa o subelemento 3.3.90.14.02, que a tabela de "
                            "subelementos do TCE não traz (e o elemento 14 não tem o subelemento 99).")
                 .arg(pk);
  }
  // 11. A category without its court sub-element.
  g->executa(QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.32.01'"));
  erros << QStringLiteral("A categoria 3.3.90.32.01 está sem o subelemento do TCE (TABCATEC.COD_TCE).");
  // 12. A commitment of works without its work.
  if (const int pk = primeiroEmpenho.value(QStringLiteral("4.4.90.51.91"))) {
    g->executa(QStringLiteral("UPDATE DESPES SET CODOBRA = NULL WHERE PKEMP = ?"), {pk});
    erros << QStringLiteral("O empenho de chave interna %1 (elemento 51, obras) está sem o número da obra "
                            "(DESPES.CODOBRA).")
                 .arg(pk);
  }
}
