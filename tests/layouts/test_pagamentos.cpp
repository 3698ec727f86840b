// The payment and withholding files, line by line as the court reads them, from March 2017 of a
// small municipality: "Pagamentos.txt", "EstornoPagamento.txt", "Retencao.txt" and
// "EstornoRetencao.txt".
#include <gtest/gtest.h>

#include <QFileInfo>

#include "export/ExportacaoSagres.h"
#include "formato/FormataCampos.h"
#include "layouts/DespesaDeTeste.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

using namespace despesa;

namespace {

class Pagamentos : public ArquivosDeMarco {};

// The fields of "Pagamentos.txt" from the payment total on (columns 38-125).
QString pagamento(const char* total, const char* conta, const char* agencia, const char* banco,
                  const char* cheque, const char* fonte, const char* tipoConta) {
  return u(total) + u(conta) + u(agencia) + u(banco) + u(cheque) + u("00000000000") + u("000") +
         u("000000") + u("0000000000000") + u(fonte) + u(tipoConta) + u("000000");
}

// A liquidation paid from two accounts: one line per account, each with the liquidation's whole
// payment total (the withheld part included); the cash account carries zeros as its number.
TEST_F(Pagamentos, LiquidacaoPagaPorDuasContas) {
  Empenho e{1, 101};
  Pagamento banco{1, 1, 101};
  banco.cheqn = u("4567");
  banco.valor = u("600.00");
  Pagamento caixa{2, 1, 101};
  caixa.conta = u("CAIXA");
  caixa.contad = 2;
  caixa.valor = u("300.00");
  Pagamento desconto{3, 1, 101};
  desconto.cheqn = u("DESCONTO");
  desconto.valor = u("100.00");
  // Other accounts: an investment account (kind 7) and one of no listed kind (1), both on the
  // 21st; a payment of another month does not count.
  Empenho outro{2, 102};
  Pagamento aplicacao{4, 2, 102};
  aplicacao.conta = u("98.765-0");
  aplicacao.contad = 3;
  aplicacao.valor = u("10.00");
  aplicacao.dtlan = u("2017-03-21");
  Pagamento bradesco{5, 2, 102};
  bradesco.conta = u("5.555-1");
  bradesco.contad = 4;
  bradesco.valor = u("20.00");
  bradesco.dtlan = u("2017-03-21");
  Pagamento fevereiro{6, 2, 102};
  fevereiro.valor = u("5000.00");
  fevereiro.dtlan = u("2017-02-21");
  monta(insere(e) + insere(Liquidacao{1}) + insere(outro) + insere(Liquidacao{2}) +
        OrdemDePagamento(1, u("2017-03-20"), u("PAGAMENTO")) + insere(banco) + insere(caixa) +
        insere(desconto) + insere(aplicacao) + insere(bradesco) + insere(fevereiro));

  EXPECT_EQ(gera({kPagamentos}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(Erros(*amb->run), QStringList());
  const QString inicio101 =
      u("201001") + u("2017") + u("00102") + u("0000101") + u("0000001") + u("20032017");
  const QString inicio102 =
      u("201001") + u("2017") + u("00102") + u("0000102") + u("0000001") + u("21032017");
  const QStringList esperadas = {
      inicio101 +
          pagamento("0000000001000,00", "0000000000000", "000000", "000", "000000", "1001", "1"),
      inicio101 +
          pagamento("0000000001000,00", "0000000123456", "012345", "001", "004567", "1001", "3"),
      inicio102 +
          pagamento("0000000000030,00", "0000000055551", "003321", "237", "000000", "1001", "1"),
      inicio102 +
          pagamento("0000000000030,00", "0000000987650", "000042", "104", "000000", "1001", "7"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 125);
  EXPECT_EQ(linhas(u("Pagamentos.txt")), esperadas);
  EXPECT_EQ(estado(u("Pagamentos.txt")), EstadoArquivo::Gravado);
}

TEST_F(Pagamentos, FonteSemCodigoDoTribunal) {
  Empenho convenio{1, 301};
  convenio.vincodigo = u("002");  // no court code
  Pagamento p1{1, 1, 301};
  Pagamento p2{2, 1, 301};
  p2.conta = u("CAIXA");
  p2.contad = 2;
  monta(insere(convenio) + insere(Liquidacao{1}) +
        OrdemDePagamento(1, u("2017-03-20"), u("PAGAMENTO")) + insere(p1) + insere(p2));
  EXPECT_EQ(gera({kPagamentos}), ResultadoExportacao::ComErros);
  // The lines of the file as it was completed, before its rejection removed it.
  const QStringList l = amb->frente.gravados.value(u("201001032017Pagamentos.txt"));
  // Listed once for the commitment, whatever the number of its payments.
  EXPECT_EQ(Erros(*amb->run),
            QStringList{u("17|PAGAMENTOS|EMPENHO: 301|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO "
                          "NÃO PREENCHIDOS|INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS "
                          "TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"")});
  EXPECT_EQ(estado(u("Pagamentos.txt")), EstadoArquivo::Rejeitado);
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017Pagamentos.txt")));
  ASSERT_EQ(l.size(), 2);
  for (const QString& x : l) EXPECT_EQ(x.mid(114, 4), u("9999"));
}

// The payment totals are read once for the whole period: each line carries what the total of its
// own liquidation (same unit, commitment number, liquidation and entity, positive distributions
// of the period) gives, and a record whose liquidation has no such total is left out. The
// expectation is built here one record at a time, with one statement per record.
TEST_F(Pagamentos, TotaisIguaisAosDeUmaConsultaPorRegistro) {
  QString sql = OrdemDePagamento(1, u("2017-03-20"), u("PAGAMENTO"));
  int id = 0;
  const auto paga = [&](int pkemp, int nempg, int numsub, const char* valor, const char* dia,
                        int contad, const char* cheqn) {
    const char* contas[] = {"", "12.345-6", "CAIXA", "98.765-0", "5.555-1"};
    Pagamento p{++id, pkemp, nempg, numsub};
    p.valor = u(valor);
    p.dtlan = u(dia);
    p.contad = contad;
    p.conta = u(contas[contad]);
    p.cheqn = u(cheqn);
    sql += insere(p);
  };
  const int fichas[] = {1, 2, 1, 8001, 9, 1};  // entity 1, entity 2, ..., a 3211 line
  for (int k = 0; k < 6; ++k) {
    Empenho e{k + 1, 900 + k, fichas[k]};
    sql += insere(e) + insere(Liquidacao{k + 1}) + insere(Liquidacao{k + 1, 2});
  }
  paga(1, 900, 1, "100.00", "2017-03-02", 1, "11");
  paga(1, 900, 1, "50.00", "2017-03-02", 2, "");
  paga(1, 900, 2, "70.00", "2017-03-05", 1, "");
  paga(1, 900, 1, "5.00", "2017-03-06", 1, "DESCONTO");
  paga(1, 900, 1, "-20.00", "2017-03-07", 1, "");  // reversal: a record of its own date
  paga(2, 901, 1, "33.00", "2017-03-10", 3, "");   // entity 2: not in the run's entities
  paga(3, 902, 1, "-40.00", "2017-03-12", 1, "");  // only a reversal: dropped
  paga(3, 902, 1, "40.00", "2017-02-12", 1, "");
  paga(4, 903, 1, "12.34", "2017-03-15", 4, "77");  // carried-over
  paga(5, 904, 1, "9.99", "2017-03-16", 1, "");     // 3211: sent all the same
  paga(6, 905, 1, "0.01", "2017-03-31", 2, "");
  paga(6, 900, 1, "1.00", "2017-03-31", 2, "");  // another commitment with number 900
  monta(sql);

  EXPECT_EQ(gera({kPagamentos}), ResultadoExportacao::Sucesso);
  const QStringList l = linhas(u("Pagamentos.txt"));

  // The records of the main statement, and for each the total statement run for that record.
  fb::Connection& c = amb->dm->Conexao;
  const QString periodo = u("(A.DTLAN >= '01.03.2017' AND A.DTLAN <= '31.03.2017') ");
  fb::Query principal(
      c, u("SELECT DISTINCT C.EMPRESA, T.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN, A.CONTA "
           "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON_DETALHE E ON E.CONTAD = "
           "A.CONTAD INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = "
           "B.VINCODIGO INNER JOIN DESCON ON DESCON.CONTA = A.CONTA LEFT JOIN TABUNIDADE T ON "
           "T.CODLO = C.CODLO WHERE ") +
             periodo +
             u(" AND C.EXTRA = 'N' AND B.VADEM > 0 AND A.CHEQN <> 'DESCONTO' AND "
               "C.EMPRESA IN (1)"));
  principal.open();
  QStringList esperadas;
  while (principal.next()) {
    fb::Query total(
        c, u("SELECT COALESCE(SUM(A.VALOR), 0) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON "
             "B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN "
             "DESCON_DETALHE E ON E.CONTAD = A.CONTAD INNER JOIN VINCODIGO G ON G.VINGRUPO = "
             "B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO LEFT JOIN TABUNIDADE T ON T.CODLO = "
             "C.CODLO WHERE ") +
               periodo +
               u(" AND C.EXTRA = 'N' AND A.VALOR > 0 AND C.EMPRESA IN (1) AND "
                 "T.CODLO = ? AND A.NEMPG = ? AND A.NUMSUB = ? AND C.EMPRESA = ?"));
    total.bindAll({principal.value(1), principal.value(2), principal.value(3), principal.value(0)});
    total.open();
    ASSERT_TRUE(total.next());
    const QString valor = total.value(0).value<Decimal>().toString();
    if (valor == u("0") || valor == u("0.00")) continue;
    const QString campo = FormataValor(Arredonda2(total.value(0).value<Decimal>(), 2, u','), 16);
    esperadas << principal.value(2).toString() + u' ' + principal.value(3).toString() + u' ' +
                     FormataData(principal.value(4).toDate()) + u' ' + campo;
  }
  QStringList lidas;
  for (const QString& x : l)
    lidas << QString::number(x.mid(15, 7).toInt()) + u' ' + QString::number(x.mid(22, 7).toInt()) +
                 u' ' + x.mid(29, 8) + u' ' + x.mid(37, 16);
  esperadas.sort();
  lidas.sort();
  EXPECT_EQ(lidas, esperadas);
  EXPECT_EQ(lidas.size(), 8);  // every record but the lone reversal and the other entity's
}

// A payment reversed in March of a payment made in February: no line in the payments (the
// liquidation has no positive payment in March), a line in the reversals.
TEST_F(Pagamentos, EstornoDePagamento) {
  Empenho e{1, 401};
  e.datae = u("2017-02-01");
  Liquidacao l{1};
  l.datae = u("2017-02-10");
  Pagamento pago{1, 1, 401};
  pago.dtlan = u("2017-02-20");
  pago.valor = u("500.00");
  Pagamento estornado{2, 1, 401};
  estornado.ordpg = 2;
  estornado.dtlan = u("2017-03-25");
  estornado.valor = u("-500.00");
  // A carried-over commitment of 2016: the payment of a reversal liquidation is written with the
  // liquidation it reverses.
  Empenho restos{2, 402, 8001};
  restos.datae = u("2016-12-01");
  Liquidacao l2{2};
  l2.datae = u("2016-12-05");
  Liquidacao estornoLiquidacao{2, 2, 1};
  estornoLiquidacao.vadem = u("-80.00");
  Pagamento estornado2{3, 2, 402, 2};
  estornado2.ordpg = 2;
  estornado2.dtlan = u("2017-03-26");
  estornado2.valor = u("-80.00");
  // A line booked to 3211 is not sent.
  Empenho e3211{3, 403, 9};
  Pagamento estornado3{4, 3, 403};
  estornado3.ordpg = 2;
  estornado3.valor = u("-1.00");
  monta(insere(e) + insere(l) + insere(restos) + insere(l2) + insere(estornoLiquidacao) +
        insere(e3211) + insere(Liquidacao{3}) +
        OrdemDePagamento(1, u("2017-02-20"), u("PAGAMENTO")) +
        OrdemDePagamento(2, u("2017-03-25"), u("Estorno de pagamento - cheque devolvido")) +
        insere(pago) + insere(estornado) + insere(estornado2) + insere(estornado3));

  // The three reversals are records of the payments, each dropped: the file has no line and is
  // shown as having no data.
  EXPECT_EQ(gera({kPagamentos}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(amb->frente.totalParte, 3);
  EXPECT_EQ(linhas(u("Pagamentos.txt")), QStringList());
  EXPECT_EQ(estado(u("Pagamentos.txt")), EstadoArquivo::SemDados);

  EXPECT_EQ(gera({kEstornoPagamento}), ResultadoExportacao::Sucesso);
  const QString motivo = esq(u("ESTORNO DE PAGAMENTO  CHEQUE DEVOLVIDO"), 120);
  const QStringList esperadas = {
      u("201001") + u("2016") + u("00102") + u("0000402") + u("0000001") + u("26032017") + motivo +
          u("S") + u("0000000000080,00") + u("000000"),
      u("201001") + u("2017") + u("00102") + u("0000401") + u("0000001") + u("25032017") + motivo +
          u("S") + u("0000000000500,00") + u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 180);
  EXPECT_EQ(linhas(u("EstornoPagamento.txt")), esperadas);
}

TEST_F(Pagamentos, RetencoesEValidos) {
  Empenho e{1, 501};
  Empenho semCpf{2, 502};
  semCpf.codif = 11;
  monta(insere(e) + insere(Liquidacao{1}) + insere(semCpf) + insere(Liquidacao{2}) +
        insere(Retido{1, 101, 1}) + insere(Retido{2, 101, 1}) +     // same type: summed
        insere(Retido{3, 102, 1}) + insere(Retido{4, 104, 1, 0}) +  // without liquidation
        insere(Retido{5, 105, 2}));

  EXPECT_EQ(gera({kRetencao}), ResultadoExportacao::Sucesso);
  const QString inicio501 = u("201001") + u("2017") + u("00102") + u("0000501") + u("0000001");
  const QString linha502 = u("201001") + u("2017") + u("00102") + u("0000502") + u("0000001") +
                           u("0000000000050,00") + u("2") + u("000000");
  QStringList esperadas = {
      inicio501 + u("0000000000050,00") + u("1") + u("000000"),  // no liquidation: 0000001
      inicio501 + u("0000000000050,00") + u("6") + u("000000"),
      inicio501 + u("0000000000100,00") + u("2") + u("000000"),
      linha502,
  };
  esperadas.sort();
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 52);
  EXPECT_EQ(linhas(u("Retencao.txt")), esperadas);

  // Valid only: the creditor without a tax number is left out.
  amb->run->selecao.validar = true;
  EXPECT_EQ(gera({kRetencao}), ResultadoExportacao::Sucesso);
  esperadas.removeOne(linha502);
  EXPECT_EQ(linhas(u("Retencao.txt")), esperadas);
}

TEST_F(Pagamentos, EstornoDeRetencaoETipo) {
  QString sql = insere(Empenho{1, 601}) + insere(Liquidacao{1});
  // Revenue line, its code and flags, and the type of a reversal on it.
  const struct {
    int ficha;
    const char* tipo;
  } casos[] = {
      {101, "1"},  // 1113, INSS flag set: still 1
      {102, "2"},  // 1112
      {103, "4"},  // 1210
      {104, "3"},  // INSS
      {105, "2"},  // IRRF
      {106, "4"},  // PREV
      {107, "5"},  // none
  };
  QStringList esperadas;
  int nlanc = 10;
  for (const auto& c : casos) {
    Retido r{++nlanc, c.ficha, 1};
    r.varec = u("-1.50");
    sql += insere(r);
    esperadas << u("201001") + u("2017") + u("00102") + u("0000601") + u("0000001") + u(c.tipo) +
                     u("00000") + QString::number(nlanc) + u("0000000000001,50") + u("000000");
  }
  Empenho semCpf{2, 602};
  semCpf.codif = 11;
  Retido estornoSemCpf{30, 107, 2, 0};
  estornoSemCpf.varec = u("-2.00");
  sql += insere(semCpf) + insere(estornoSemCpf);
  const QString linha602 = u("201001") + u("2017") + u("00102") + u("0000602") + u("0000001") +
                           u("5") + u("0000030") + u("0000000000002,00") + u("000000");
  esperadas << linha602;
  esperadas.sort();
  monta(sql);

  EXPECT_EQ(gera({kRetencao, kEstornoRetencao}), ResultadoExportacao::Sucesso);
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 59);
  EXPECT_EQ(linhas(u("EstornoRetencao.txt")), esperadas);
  EXPECT_EQ(estado(u("Retencao.txt")), EstadoArquivo::SemDados);

  amb->run->selecao.validar = true;
  EXPECT_EQ(gera({kEstornoRetencao}), ResultadoExportacao::Sucesso);
  esperadas.removeOne(linha602);
  EXPECT_EQ(linhas(u("EstornoRetencao.txt")), esperadas);
}

TEST_F(Pagamentos, ConsolidadoSemCondicaoDeEntidade) {
  QString sql = OrdemDePagamento(1, u("2017-03-20"), u("PAGAMENTO"));
  for (int k = 0; k < 2; ++k) {  // ficha 1: entity 1, ficha 2: entity 2
    const int pkemp = k + 1;
    Pagamento p{10 * pkemp, pkemp, 700 + pkemp};
    Pagamento estorno{10 * pkemp + 1, pkemp, 700 + pkemp};
    estorno.valor = u("-1.00");
    Retido r{10 * pkemp, 101, pkemp};
    Retido er{10 * pkemp + 1, 101, pkemp};
    er.varec = u("-1.00");
    sql += insere(Empenho{pkemp, 700 + pkemp, k + 1}) + insere(Liquidacao{pkemp}) + insere(p) +
           insere(estorno) + insere(r) + insere(er);
  }
  monta(sql);
  const QList<Arquivo> itens = {kPagamentos, kEstornoPagamento, kRetencao, kEstornoRetencao};
  const QStringList arquivos = {u("Pagamentos.txt"), u("EstornoPagamento.txt"), u("Retencao.txt"),
                                u("EstornoRetencao.txt")};

  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (const QString& a : arquivos) {
    const QStringList l = linhas(a);
    ASSERT_EQ(l.size(), 1) << a.toStdString();
    EXPECT_EQ(l[0].left(6), u("201001")) << a.toStdString();
  }

  amb->run->selecao.consolidado = true;
  amb->run->estado.FILTRO_EMPRESA = u(" AND (C.EMPRESA IN(99))");
  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (const QString& a : arquivos) {
    const QStringList l = linhas(a);
    ASSERT_EQ(l.size(), 2) << a.toStdString();
    EXPECT_EQ(l[0].left(6), u("201001")) << a.toStdString();
    EXPECT_EQ(l[1].left(6), u("201002")) << a.toStdString();
  }
  EXPECT_EQ(amb->run->estado.FILTRO_EMPRESA, QString());
}

// The four files are written with the same statements whatever the number of payments and
// withholdings: the payment totals come from one statement for the whole period.
TEST_F(Pagamentos, OsComandosNaoCrescemComOsPagamentos) {
  const auto preparados = [&](int copias) {
    QString sql = OrdemDePagamento(1, u("2017-03-20"), u("PAGAMENTO"));
    for (int c = 0; c < copias; ++c) {
      const int k = 10 * c;
      Pagamento p{k + 1, k + 1, 800 + k};
      Pagamento caixa{k + 2, k + 1, 800 + k};
      caixa.conta = u("CAIXA");
      caixa.contad = 2;
      Pagamento estorno{k + 3, k + 1, 800 + k};
      estorno.valor = u("-1.00");
      estorno.dtlan = u("2017-03-21");
      Retido r{k + 1, 101, k + 1};
      Retido er{k + 2, 102, k + 1};
      er.varec = u("-1.00");
      sql += insere(Empenho{k + 1, 800 + k}) + insere(Liquidacao{k + 1}) + insere(p) +
             insere(caixa) + insere(estorno) + insere(r) + insere(er);
    }
    monta(sql);
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    EXPECT_EQ(gera({kPagamentos, kEstornoPagamento, kRetencao, kEstornoRetencao}),
              ResultadoExportacao::Sucesso);
    EXPECT_EQ(linhas(u("Pagamentos.txt")).size(), 3 * copias);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 um = preparados(1);
  EXPECT_GT(um, 0u);
  EXPECT_EQ(preparados(10), um);
}

}  // namespace
