// The faults planted in the demo municipality for the module to catch (tcepb-demo --erros), each
// with the export run that shows it.
//
// A fault is planted by changing rows already written, then listed with erroNaVerificacao,
// erroNoArquivo, erroNoEmpenho, erroNaParada or erroNaPrecondicao: what it is, the month and
// entity whose run shows it (and the file, for an error-list entry or a file that stops) and the
// text that run prints. A fault found in a commitment or a liquidation takes it from
// empenhoQueAparece or liquidacaoQueAparece, which leave out the months whose run of the
// entity a planted check stops: the faults the checks find are planted first.
#include "demo/municipio/ErrosDemo.h"

#include <algorithm>

#include "demo/municipio/TesourariaDemo.h"
#include "export/ExportacaoTerminal.h"

using namespace demo;

namespace {

// An entry of the error list as tcepb-export prints it, without its layout number and guidance.
QString entrada(const QString& tipo, const QString& id, const QString& erro) {
  return tipo + QStringLiteral(" | ") + id + QStringLiteral(" | ") + erro;
}

}  // namespace

void ErrosDemo::planta() {
  if (mun.op.unidadeSemCodigo) plantaUnidadeSemCodigo();
  if (!mun.op.erros) return;
  const int p = mun.indiceEntidade(u'P'), c = mun.indiceEntidade(u'C');
  const int prefeitura = mun.entidades[p].m->empresa;

  // ---- Faults of the pre-export checks: each stops the run of its month ----------------------

  // May: the journal of a commitment of the executive is one cent short (V001).
  const auto maio =
      std::find_if(mun.empenhosFeitos.cbegin(), mun.empenhosFeitos.cend(),
                   [p](const EmpenhoFeito& x) { return x.entidade == p && x.data.month() == 5; });
  if (maio != mun.empenhosFeitos.cend()) {
    const EmpenhoFeito* e = &*maio;
    mun.g->executa(
        QStringLiteral(
            "UPDATE CONDIA_TCE SET DEBIT = DEBIT - 0.01 WHERE CHAVE = ? AND BALCO = '522920101'"),
        {QStringLiteral("EMPENHO %1").arg(e->pkemp)});
    mun.g->executa(
        QStringLiteral(
            "UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE CHAVE = ? AND BALCO = '622920101'"),
        {QStringLiteral("EMPENHO %1").arg(e->pkemp)});
    erroNaVerificacao(
        QStringLiteral(
            "Maio: na entidade %1 o diário da conta 52292 tem R$ 0,01 a menos que os empenhos "
            "(lançamento do empenho de chave interna %2).")
            .arg(prefeitura)
            .arg(e->pkemp),
        p, 5, QStringLiteral("V001: Total Empenhado R$"));
  }
  // October: one journal line of the executive one cent short, so debits and credits differ (V003).
  mun.g->executa(
      QStringLiteral(
          "UPDATE CONDIA_TCE SET CREDI = CREDI - 0.01 WHERE SEQUENCIA = (SELECT MIN(SEQUENCIA) "
          "FROM CONDIA_TCE "
          "WHERE UG = ? AND EXTRACT(MONTH FROM DATAE) = 10 AND CREDI > 1 AND BALCO LIKE '1111%')"),
      {prefeitura});
  erroNaVerificacao(
      QStringLiteral(
          "Outubro: na entidade %1 o total de débitos do diário excede o de créditos em R$ 0,01.")
          .arg(prefeitura),
      p, 10,
      QStringLiteral(
          "V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero"));
  // June: a payment of the executive from a detail of another source (V004).
  const int conta = tesouraria.contaDe(p, QStringLiteral("001.001"));
  const int outro = mun.proxContad++;
  mun.g->insere(QStringLiteral("DESCON_DETALHE"), {outro, mun.contas[conta].m->conta, "003", "001",
                                                   mun.contas[conta].m->balcoTce, dinheiro(0)});
  mun.g->executa(
      QStringLiteral(
          "UPDATE RATEIO_PAGAMENTO SET CONTAD = ? WHERE ID = (SELECT MIN(R.ID) FROM "
          "RATEIO_PAGAMENTO R "
          "INNER JOIN DESPES D ON D.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
          "WHERE R.CONTA = ? AND S.EXTRA = 'N' AND EXTRACT(MONTH FROM R.DTLAN) = 6 AND R.VALOR > "
          "0)"),
      {outro, mun.contas[conta].m->conta});
  erroNaVerificacao(
      QStringLiteral(
          "Junho: um pagamento da entidade %1 pela conta %2 usa um detalhamento de outra fonte "
          "(fonte pagadora diferente da fonte do empenho).")
          .arg(prefeitura)
          .arg(mun.contas[conta].m->conta),
      p, 6,
      QStringLiteral(
          "V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho"));
  // September: the bank statement of that account R$ 10,00 above what reconciles (V006).
  mun.g->executa(
      QStringLiteral("UPDATE DESCON_EXTRATO SET SALDO = SALDO + 10 WHERE CONTA = ? AND DATA = ?"),
      {mun.contas[conta].m->conta, QDate(mun.ano(), 9, 30)});
  erroNaVerificacao(
      QStringLiteral(
          "Setembro: o extrato da conta %1 está R$ 10,00 acima do que a conciliação justifica.")
          .arg(mun.contas[conta].m->conta),
      p, 9,
      QStringLiteral(
          "V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária"));

  // ---- Faults the files list: each rejects its file in its month -----------------------------

  // A creditor without CPF/CNPJ, with commitments and an annulment.
  const EmpenhoFeito* primeiroPj =
      empenhoQueAparece([](const EmpenhoFeito& x) { return x.modelo->credor == u"PJ"; });
  const int semCpf = mun.credorAnulado ? mun.credorAnulado : primeiroPj ? primeiroPj->codif : 0;
  if (const EmpenhoFeito* e =
          empenhoQueAparece([semCpf](const EmpenhoFeito& x) { return x.codif == semCpf; })) {
    mun.g->executa(QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = ?"), {semCpf});
    erroNoArquivo(QStringLiteral("O credor %1 (%2) está sem CPF/CNPJ (DESFOR.INSMF).")
                      .arg(semCpf)
                      .arg(mun.credorNome(semCpf)),
                  e->entidade, e->data.month(), Arquivo::Empenhos,
                  entrada(QStringLiteral("EMPENHOS"), QString::number(semCpf),
                          QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO")));
    // The supplier register lists it too, from the month of its first commitment on.
    erroNoArquivo(QStringLiteral("O fornecedor %1 (%2) está sem CPF/CNPJ: o cadastro de "
                                 "fornecedores o envia com o código "
                                 "do credor e sem tipo.")
                      .arg(semCpf)
                      .arg(mun.credorNome(semCpf)),
                  e->entidade, e->data.month(), Arquivo::Fornecedores,
                  entrada(QStringLiteral("FORNECEDORES"), QString::number(semCpf),
                          QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")));
  }
  // A person whose CPF was typed as eleven bare digits (a CPF is recognised by its punctuation),
  // and a company without its name: listed by the supplier register from their first commitment.
  if (const EmpenhoFeito* e = empenhoQueAparece([semCpf](const EmpenhoFeito& x) {
        return x.modelo->credor == u"PF" && x.codif != semCpf;
      })) {
    mun.g->executa(QStringLiteral("UPDATE DESFOR SET INSMF = ? WHERE CODIF = ?"),
                   {digitos(mun.credorInsmf(e->codif)), e->codif});
    erroNoArquivo(
        QStringLiteral(
            "O CPF do fornecedor %1 (%2) foi digitado sem pontuação (DESFOR.INSMF com 11 dígitos): "
            "o tipo do fornecedor não se reconhece.")
            .arg(e->codif)
            .arg(mun.credorNome(e->codif)),
        e->entidade, e->data.month(), Arquivo::Fornecedores,
        entrada(QStringLiteral("FORNECEDORES"), QString::number(e->codif),
                QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO")));
  }
  if (const EmpenhoFeito* e = empenhoQueAparece([semCpf](const EmpenhoFeito& x) {
        return x.modelo->credor == u"PJ" && x.codif != semCpf;
      })) {
    mun.g->executa(QStringLiteral("UPDATE DESFOR SET NOME = NULL WHERE CODIF = ?"), {e->codif});
    erroNoArquivo(QStringLiteral("O fornecedor %1 (%2) está sem nome (DESFOR.NOME).")
                      .arg(e->codif)
                      .arg(mun.credorNome(e->codif)),
                  e->entidade, e->data.month(), Arquivo::Fornecedores,
                  entrada(QStringLiteral("FORNECEDORES"), QString::number(e->codif),
                          QStringLiteral("NOME DO FORNECEDOR INVALIDO")));
  }
  // The legislative's expense officer ends in November: its December commitments have none.
  if (const EmpenhoFeito* e = empenhoQueAparece(
          [c](const EmpenhoFeito& x) { return x.entidade == c && x.data.month() == 12; })) {
    const int camara = mun.entidades[c].m->empresa;
    mun.g->executa(
        QStringLiteral("UPDATE ZARID_ORDENADOR SET DTPRESTACAO_FIM = ? WHERE UNIDADE = ?"),
        {QDate(mun.ano(), 11, 30), QString::number(camara)});
    erroNoEmpenho(
        QStringLiteral("Os empenhos de dezembro da entidade %1 (%2) estão sem ordenador de despesa "
                       "(o período do ordenador termina em 30/11/%3).")
            .arg(camara)
            .arg(mun.entidades[c].m->nome)
            .arg(mun.ano()),
        *e, QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: %1").arg(camara));
  }
  // March: the executive's control of programmes and actions without its competence year, so
  // the detail of accounts 791110000 and 891110000 (conta-corrente type 10) comes out empty. The
  // entry's court number is given by the run (the journal, sent with it, numbers the entries), so
  // the key ("SEQ. SAGRES: " and the number) is read in the list, not foreseen here.
  mun.g->executa(QStringLiteral("UPDATE CONDIA_TCE SET EXERC_COMPET = NULL WHERE UG = ? AND "
                                "EXTRACT(MONTH FROM DATAE) = 3 "
                                "AND BALCO IN ('791110000', '891110000')"),
                 {prefeitura});
  erroNoArquivo(
      QStringLiteral(
          "Março: o controle da execução de programas e ações da entidade %1 (contas 791110000 e "
          "891110000) está sem o exercício de competência (CONDIA_TCE.EXERC_COMPET): o lançamento "
          "contábil sai sem o detalhamento da conta e a lista o aponta pela chave \"SEQ. SAGRES: "
          "n\".")
          .arg(prefeitura),
      p, 3, Arquivo::LancamentoContabil,
      QStringLiteral("DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"));
  // The journal goes with it: it numbers the entries.
  erros.last().arquivos = {Numero(Arquivo::DiarioFinanceiro), Numero(Arquivo::LancamentoContabil)};
  // A programme without millennium goal: the programmes go out in January.
  const QString programa = mun.programas.first();
  mun.g->executa(QStringLiteral("UPDATE TABPROGRAMA SET OBJ_MILENIO = NULL WHERE PROGRAMA = ?"),
                 {programa});
  erroNoArquivo(
      QStringLiteral("O programa %1 está sem objetivo do milênio (TABPROGRAMA.OBJ_MILENIO).")
          .arg(programa),
      p, 1, Arquivo::Programas,
      entrada(QStringLiteral("PROGRAMAS"),
              mun.dados.tema(mun.programas.firstKey()).nomePrograma.toUpper(),
              QStringLiteral("OBJETIVO DO MILÊNIO INVALIDO")));
  // A budget unit of the executive without its head's name: the units go out in January.
  const Unidade& semSecretario = mun.unidadePrincipal(p);
  mun.g->executa(QStringLiteral("UPDATE TABUNIDADE SET SAGRES_NOME = NULL WHERE CODLO = ?"),
                 {semSecretario.m->codlo()});
  erroNoArquivo(
      QStringLiteral(
          "A unidade orçamentária %1 (%2) está sem o nome do secretário (TABUNIDADE.SAGRES_NOME).")
          .arg(semSecretario.m->codlo(), semSecretario.m->nome),
      p, 1, Arquivo::UnidadeOrcamentaria,
      entrada(QStringLiteral("UNIDADE ORCAMENTARIA"), QString(),
              QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO")));
  // A commitment of per diems under a sub-element the court does not list for an element
  // whose list has no "others".
  if (const EmpenhoFeito* e = empenhoQueAparece(
          [p](const EmpenhoFeito& x) { return x.entidade == p && x.catec == u"3.3.90.14.01"; })) {
    mun.g->insere(QStringLiteral("TABCATEC"),
                  {"3.3.90.14.02", "3", "3", "90", "14", "02", "DIÁRIAS - OUTRAS", "3.3.90.14.02"});
    mun.g->executa(
        QStringLiteral("UPDATE DESPES SET CATEC = '3.3.90.14.02', DESDOBRO = '02' WHERE PKEMP = ?"),
        {e->pkemp});
    erroNoEmpenho(
        QStringLiteral(
            "O empenho de chave interna %1 usa o subelemento 3.3.90.14.02, que a tabela de "
            "subelementos do TCE não traz (e o elemento 14 não tem o subelemento 99).")
            .arg(e->pkemp),
        *e, QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [14 (02) ] NÃO É VÁLIDO"));
  }
  // A category without its court sub-element.
  if (const EmpenhoFeito* e =
          empenhoQueAparece([](const EmpenhoFeito& x) { return x.catec == u"3.3.90.32.01"; })) {
    mun.g->executa(
        QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.32.01'"));
    erroNoArquivo(QStringLiteral(
                      "A categoria 3.3.90.32.01 está sem o subelemento do TCE (TABCATEC.COD_TCE)."),
                  e->entidade, e->data.month(), Arquivo::Empenhos,
                  entrada(QStringLiteral("EMPENHOS"), QStringLiteral("3.3.90.32"),
                          QStringLiteral("SUB ELEMENTO DO TCE NÃO INFORMADO")));
  }
  // A commitment of works without its work.
  if (const EmpenhoFeito* e = empenhoQueAparece(
          [p](const EmpenhoFeito& x) { return x.entidade == p && x.catec == u"4.4.90.51.91"; })) {
    mun.g->executa(QStringLiteral("UPDATE DESPES SET CODOBRA = NULL WHERE PKEMP = ?"), {e->pkemp});
    erroNoEmpenho(
        QStringLiteral(
            "O empenho de chave interna %1 (elemento 51, obras) está sem o número da obra "
            "(DESPES.CODOBRA).")
            .arg(e->pkemp),
        *e,
        QStringLiteral(
            "PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO "
            "ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"));
  }
  // The court's element table, which the installation writes, leaves out an element the
  // commitments use.
  if (const EmpenhoFeito* e = empenhoQueAparece(
          [](const EmpenhoFeito& x) { return x.catec.section(u'.', 3, 3) == u"48"; })) {
    elementoForaDaTabela = QStringLiteral("48");
    erroNoEmpenho(
        QStringLiteral(
            "A tabela de elementos do TCE (ZARID_ELEMDESP_2013.XML) não traz o elemento 48: os "
            "empenhos do elemento 48 são rejeitados."),
        *e, QStringLiteral("ELEMENTO INFORMADO NO EMPENHO - [48] NÃO É VÁLIDO"));
  }

  // ---- Faults of the liquidation and payment files: each rejects its file in its month --------

  // Each on a commitment of its own (the error list keeps one entry per file tag and key). A
  // liquidation fault: the first liquidation of the executive of classification `classificacao`
  // (with an invoice, when `comNota`) is changed by `sql` (its parameters: the commitment's
  // internal key and the liquidation) and listed as `erro` followed by "[commitment/line" and
  // `fim`.
  QSet<int> usados;
  const auto naLiquidacao = [&](const QString& classificacao, bool comNota, const QString& sql,
                                const QString& descricao, const QString& erro, const QString& fim) {
    const LiquidacaoFeita* l = liquidacaoQueAparece([&](const LiquidacaoFeita& x) {
      return x.entidade == p && (x.nota || !comNota) && x.catec.startsWith(classificacao) &&
             !usados.contains(x.pkemp);
    });
    if (!l) return;
    usados << l->pkemp;
    mun.g->executa(sql, {l->pkemp, l->numsub});
    erroNoArquivo(descricao.arg(l->numsub).arg(l->pkemp), l->entidade, l->data.month(),
                  Arquivo::Liquidacao,
                  entrada(QStringLiteral("LIQUIDACAO"), QString::number(l->nempg),
                          erro + QStringLiteral(" - [%1/%2").arg(l->nempg).arg(l->ficha) + fim));
  };
  naLiquidacao(QStringLiteral("3.3.90.30"), true,
               QStringLiteral("UPDATE NOTA SET SERIE = NULL WHERE PKEMP = ? AND NUMSUB = ?"),
               QStringLiteral("A nota fiscal da liquidação %1 do empenho de chave interna %2 está "
                              "sem série (NOTA.SERIE)."),
               QStringLiteral("INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA"),
               QStringLiteral("]"));
  // The court asks the invoice number of element 39: one without digits ("S/N") is none.
  naLiquidacao(QStringLiteral("3.3.90.39"), true,
               QStringLiteral("UPDATE NOTA SET NOTA = 'S/N' WHERE PKEMP = ? AND NUMSUB = ?"),
               QStringLiteral("A nota fiscal da liquidação %1 do empenho de chave interna %2 "
                              "(elemento 39) está sem número "
                              "(NOTA.NOTA = 'S/N')."),
               QStringLiteral("INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO"),
               QStringLiteral("/39]"));
  naLiquidacao(
      QStringLiteral("3.1.90.11"), false,
      QStringLiteral("UPDATE DESSUB SET TCMCE_TIPOFOLHA = NULL WHERE PKEMP = ? AND NUMSUB = ?"),
      QStringLiteral("A liquidação %1 da folha de pagamento (empenho de chave interna %2) está sem "
                     "o agrupamento da "
                     "folha (DESSUB.TCMCE_TIPOFOLHA)."),
      QStringLiteral("INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA"),
      QStringLiteral("]"));
  // A commitment paid from a source of funds without the court's code.
  const auto pago = std::find_if(
      mun.pagamentosFeitos.cbegin(), mun.pagamentosFeitos.cend(), [&](const PagamentoFeito& x) {
        return x.entidade == p && !paradoNaVerificacao(x.entidade, x.data.month()) &&
               !usados.contains(x.pkemp);
      });
  if (pago != mun.pagamentosFeitos.cend()) {
    mun.g->insere(QStringLiteral("VINCODIGO"), {"001", "099", "CONVÊNIO A RELACIONAR", QVariant()});
    mun.g->executa(
        QStringLiteral("UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = '099' WHERE PKEMP = ?"),
        {pago->pkemp});
    erroNoArquivo(
        QStringLiteral(
            "O empenho de chave interna %1 usa o vínculo 001.099, sem fonte de recursos do TCE "
            "(VINCODIGO.VINCODIGO_TCE).")
            .arg(pago->pkemp),
        pago->entidade, pago->data.month(), Arquivo::Pagamentos,
        entrada(QStringLiteral("PAGAMENTOS"), QStringLiteral("EMPENHO: %1").arg(pago->nempg),
                QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS")));
  }

  plantaErrosContasERelacionamentos();
}

// The faults of the bank-account register and of the relations of the extra-budgetary items. The
// relation files do not depend on the month; a relation that stops (an item without court code)
// stops only that file of that entity's runs, and no other planted fault is shown by it: the
// stops are the health fund's and the institute's, the code faults the legislative's.
void ErrosDemo::plantaErrosContasERelacionamentos() {
  const int c = mun.indiceEntidade(u'C'), f = mun.indiceEntidade(u'F'),
            inst = mun.indiceEntidade(u'I');
  const QString inss = QStringLiteral("INSS"), rpps = QStringLiteral("RPPS");
  const auto extra = [this](const QString& tipo) {
    for (const ExtraModelo& x : mun.dados.extras)
      if (x.tipo == tipo) return x;
    throw ErroDadosDemo(
        QStringLiteral("Item extraorçamentário %1 ausente dos dados da demonstração").arg(tipo));
  };

  // A bank account (not cash) with bank "000": the register goes out in January.
  const QString conta = mun.contas[tesouraria.contaDe(c, QStringLiteral("001.001"))].m->conta;
  mun.g->executa(QStringLiteral("UPDATE DESCON SET BANCO = '000' WHERE CONTA = ?"), {conta});
  erroNoArquivo(
      QStringLiteral(
          "A conta bancária %1 da entidade %2 está com o banco 000, que só a conta caixa pode ter "
          "(DESCON.BANCO).")
          .arg(conta)
          .arg(mun.entidades[c].m->empresa),
      c, 1, Arquivo::CadastroContas,
      entrada(QStringLiteral("CADASTRO DE CONTA BANCARIA"), conta,
              QStringLiteral("NUMERO DO BANCO INVALIDO")));

  // A revenue item with an empty court code (blank, not NULL): listed under its court account.
  const int receitaInss = mun.entidades[c].receitaExtra.value(inss);
  mun.g->executa(QStringLiteral("UPDATE RECDIS SET COD_TCE = '' WHERE FICHA = ?"), {receitaInss});
  erroNoArquivo(
      QStringLiteral(
          "A ficha de receita extraorçamentária %1 (%2) da entidade %3 está com o código do TCE em "
          "branco (RECDIS.COD_TCE).")
          .arg(receitaInss)
          .arg(extra(inss).titulo)
          .arg(mun.entidades[c].m->empresa),
      c, 2, Arquivo::RelacionamentoReceitaExtra,
      entrada(QStringLiteral("RELACIONAMENTO RECEITA EXTRA"), extra(inss).balcoTce,
              QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO")));

  // An expense item related to a code the court's table does not have: listed under its court
  // account and the code.
  const int despesaInss = mun.entidades[c].fichaExtra.value(inss);
  const QString codigoForaDaTabela = QStringLiteral("20000099");
  mun.g->executa(QStringLiteral("UPDATE DESDIS SET COD_TCE = ? WHERE FICHA = ?"),
                 {codigoForaDaTabela, despesaInss});
  erroNoArquivo(QStringLiteral("A ficha de despesa extraorçamentária %1 (%2) da entidade %3 está "
                               "relacionada ao código %4, "
                               "que a tabela do TCE (ZARID_DESPESAEXT_2014.XML) não traz.")
                    .arg(despesaInss)
                    .arg(extra(inss).titulo)
                    .arg(mun.entidades[c].m->empresa)
                    .arg(codigoForaDaTabela),
                c, 2, Arquivo::RelacionamentoDespesaExtra,
                entrada(QStringLiteral("RELACIONAMENTO DESPESA EXTRA"),
                        extra(inss).balcoTce + u' ' + codigoForaDaTabela,
                        QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO")));

  // Items marked for export without any court code (NULL): the relation file stops. `natureza`
  // is Receita (RECDIS) or Despesa (DESDIS).
  const auto semRelacionamento = [this](const QString& natureza, const QString& tabela, int ficha,
                                        const QString& titulo, int entidade, Arquivo arquivo) {
    mun.g->executa(QStringLiteral("UPDATE %1 SET COD_TCE = NULL WHERE FICHA = ?").arg(tabela),
                   {ficha});
    erroNaParada(
        QStringLiteral(
            "A ficha de %1 extraorçamentária %2 (%3) da entidade %4 está sem relacionamento com o "
            "TCE (%5.COD_TCE nulo): o arquivo de relacionamento da %1 extra para.")
            .arg(natureza.toLower(), QString::number(ficha), titulo,
                 QString::number(mun.entidades[entidade].m->empresa), tabela),
        entidade, 3, arquivo,
        QStringLiteral("Existem Registro Sem Relacionamento de %1 Extra").arg(natureza));
  };
  semRelacionamento(QStringLiteral("Receita"), QStringLiteral("RECDIS"),
                    mun.entidades[f].receitaExtra.value(rpps), extra(rpps).titulo, f,
                    Arquivo::RelacionamentoReceitaExtra);
  semRelacionamento(QStringLiteral("Despesa"), QStringLiteral("DESDIS"),
                    mun.entidades[inst].fichaExtra.value(inss), extra(inss).titulo, inst,
                    Arquivo::RelacionamentoDespesaExtra);
}

// A budget unit of the executive, with a budget, without court code. The export's precondition
// counts such units over the whole database, whatever the month and entity exported: every run
// stops there, before the checks and the files.
void ErrosDemo::plantaUnidadeSemCodigo() {
  const UnidadeModelo* semCodigo = nullptr;
  for (const Unidade& u : mun.unidades)
    if (u.m->entidade == u'P' && u.m->tema == u"AGR") semCodigo = u.m;
  if (!semCodigo) semCodigo = mun.unidades.last().m;
  mun.g->executa(QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = ?"),
                 {semCodigo->codlo()});
  erroNaPrecondicao(
      QStringLiteral(
          "A unidade orçamentária %1 (%2) está sem código do TCE (TABUNIDADE.CODAUDESP): a "
          "exportação de qualquer mês e entidade para antes de gerar os arquivos.")
          .arg(semCodigo->codlo(), semCodigo->nome),
      QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!"));
}

// A fault shown by the run of month `mes` of entity `entidade` (an index of `entidades`) with
// the files `arquivos` (none: the period's own selection): the run ends with `codigoSaida` and
// prints `esperado`.
void ErrosDemo::erro(const QString& descricao, int entidade, int mes, const QList<int>& arquivos,
                     int codigoSaida, const QString& esperado) {
  ErroPlantado e;
  e.descricao = descricao;
  e.mes = mes;
  e.entidade = mun.entidades[entidade].m->empresa;
  e.arquivos = arquivos;
  e.codigoSaida = codigoSaida;
  e.esperado = esperado;
  erros << e;
}

// A fault that stops every run: shown by January of the executive.
void ErrosDemo::erroNaPrecondicao(const QString& descricao, const QString& mensagem) {
  erro(descricao, mun.indiceEntidade(u'P'), 1, {}, kSaidaInterrompida, mensagem);
}

// A fault the pre-export checks of month `mes` find in entity `entidade` (an index of
// `entidades`): its run stops and prints `texto` among the checks.
void ErrosDemo::erroNaVerificacao(const QString& descricao, int entidade, int mes,
                                  const QString& texto) {
  erro(descricao, entidade, mes, {}, kSaidaInterrompida, texto);
}

// A fault file `arquivo` of the run of month `mes` of entity `entidade` (an index of
// `entidades`) lists as `entrada` ("TIPO | ID | ERRO"), rejecting the file.
void ErrosDemo::erroNoArquivo(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                              const QString& entrada) {
  erro(descricao, entidade, mes, {Numero(arquivo)}, kSaidaRejeitados, entrada);
}

// A fault that stops file `arquivo` in the run of month `mes` of entity `entidade` (an index of
// `entidades`) with `mensagem`; the run goes on with its other files and ends with status 2.
void ErrosDemo::erroNaParada(const QString& descricao, int entidade, int mes, Arquivo arquivo,
                             const QString& mensagem) {
  erro(descricao, entidade, mes, {Numero(arquivo)}, kSaidaInterrompida, mensagem);
}

// A fault the commitment file of the month of commitment `e` lists under the commitment's number.
void ErrosDemo::erroNoEmpenho(const QString& descricao, const EmpenhoFeito& e,
                              const QString& erro) {
  erroNoArquivo(descricao, e.entidade, e.data.month(), Arquivo::Empenhos,
                entrada(QStringLiteral("EMPENHOS"), QString::number(e.nempg), erro));
}

// Whether a planted check stops the run of month `mes` of entity `entidade` (an index). A file
// that stops (a fault listed with its file) stops nothing else.
bool ErrosDemo::paradoNaVerificacao(int entidade, int mes) const {
  for (const ErroPlantado& e : erros)
    if (e.codigoSaida == kSaidaInterrompida && e.arquivos.isEmpty() &&
        e.entidade == mun.entidades[entidade].m->empresa && e.mes == mes)
      return true;
  return false;
}

// The first commitment written that `aceita` takes, in a month whose run of its entity no
// planted check stops; none when there is no such commitment.
const EstadoMunicipio::EmpenhoFeito* ErrosDemo::empenhoQueAparece(
    const std::function<bool(const EmpenhoFeito&)>& aceita) const {
  for (const EmpenhoFeito& e : mun.empenhosFeitos)
    if (aceita(e) && !paradoNaVerificacao(e.entidade, e.data.month())) return &e;
  return nullptr;
}

// The first liquidation written that `aceita` takes, in a month whose run of its entity no
// planted check stops; none when there is no such liquidation.
const EstadoMunicipio::LiquidacaoFeita* ErrosDemo::liquidacaoQueAparece(
    const std::function<bool(const LiquidacaoFeita&)>& aceita) const {
  for (const LiquidacaoFeita& l : mun.liquidacoesFeitas)
    if (aceita(l) && !paradoNaVerificacao(l.entidade, l.data.month())) return &l;
  return nullptr;
}
