// The files of the commitments carried over from 2016, line by line as the court reads them, from
// March 2017 of a small municipality: "CancelamentoRestos.txt", "PagamentosRestos.txt",
// "EstornoPagamentoRestos.txt", "RetencaoRestos.txt" and "EstornoRetencaoRestos.txt".
#include <gtest/gtest.h>

#include "export/ExportacaoSagres.h"
#include "layouts/DespesaDeTeste.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

using namespace despesa;

namespace {

constexpr Arquivo kCancelamentoRestos = Arquivo::CancelamentoRestos,
    kPagamentosRestos = Arquivo::PagamentosRestos,
    kEstornoPagamentoRestos = Arquivo::EstornoPagamentoRestos,
    kRetencaoRestos = Arquivo::RetencaoRestos,
    kEstornoRetencaoRestos = Arquivo::EstornoRetencaoRestos;

// The managing unit, a 2016 commitment's year and the unit of origin "01.05".
const QString kInicio = u("201001") + u("2016") + u("00105");

QString cancelamento(int pk, int pkempa, int nempg, const char* data, const char* valor,
                     const char* produ, int ficha = 20) {
  return u("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, TPEM, DATAE, VADEM, PRODU, CODIF, "
           "VINGRUPO, VINCODIGO, CODLO_ANT) VALUES (%1, %2, %3, %4, 'OR', '%5', %6, %7, 10, '01', "
           "'001', '01.05');\n")
      .arg(pk)
      .arg(pkempa)
      .arg(nempg)
      .arg(ficha)
      .arg(u(data), u(valor), produ ? literal(u(produ)) : u("NULL"));
}

QString cheque(int ordpg, const char* cheqn) {
  return u("INSERT INTO CHEQORD (ORDPG, CHEQN) VALUES (%1, '%2');\n").arg(ordpg).arg(u(cheqn));
}

// A distribution row of a payment of a carried-over commitment (RATEIO_PAGAMENTO).
QString rateio(int id, int ordpg, int pkemp, int numsub, const char* conta, int contad,
               const char* cheqn, const char* valor, const char* dtlan, int empresa = 1) {
  return u("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, CHEQN, "
           "VALOR, DTLAN, EMPRESA) VALUES (%1, %2, %3, %4, %5, '%6', %7, %8, %9, '%10', %11);\n")
      .arg(id)
      .arg(ordpg)
      .arg(pkemp)
      .arg(pkemp + 1000)
      .arg(numsub)
      .arg(u(conta))
      .arg(contad)
      .arg(literal(u(cheqn)), u(valor), u(dtlan))
      .arg(empresa);
}

// Payment orders of the tests (each must be split over commitments): 31, 32 and 33.
QString ordens(const QList<int>& numeros) {
  QString sql;
  for (int n : numeros)
    sql += OrdemDePagamento(n, u("2017-03-20"),
                            n == 31 ? u("Pagamento de restos - empenho nº 1503") : u("PAGAMENTO"));
  return sql;
}

QString retido(int nlanc, int ficha, int pkemp, const char* varec, const char* dtlan) {
  Retido r{nlanc, ficha, pkemp, 0};
  r.varec = u(varec);
  r.dtlan = u(dtlan);
  return insere(r);
}

class Restos : public ArquivosDeMarco {
 protected:
  void monta(const QString& linhas) { ArquivosDeMarco::monta(testsupport::readFixture(u("restos.sql")) + linhas); }
  ResultadoExportacao gera(const QList<Arquivo>& itens) {
    const ResultadoExportacao r = ArquivosDeMarco::gera(itens);
    if (r != ResultadoExportacao::Sucesso)
      ADD_FAILURE() << amb->textosDasMensagens().join(u("\n")).toStdString();
    return r;
  }
};

// A cancellation of a commitment liquidated in 2016 ("S") and one of a commitment never
// liquidated ("N", without motive); a cancellation of another month and one on a line not
// booked to 3211 are not sent.
TEST_F(Restos, CancelamentosComESemLiquidacao) {
  monta(cancelamento(511, 501, 7, "2017-03-15", "-300.00",
                     "Cancelamento por prescrição\r\n do direito - credor") +
        cancelamento(512, 502, 8, "2017-03-16", "-150.55", nullptr) +
        cancelamento(513, 502, 9, "2017-02-16", "-10.00", "FEVEREIRO") +
        cancelamento(514, 502, 10, "2017-03-17", "-20.00", "OUTRA LINHA", 3));
  EXPECT_EQ(gera({kCancelamentoRestos}), ResultadoExportacao::Sucesso);
  const QStringList esperadas = {
      kInicio + u("0001501") + u("0000007") + u("15032017") + u("0000000000300,00") +
          esq(u("CANCELAMENTO POR PRESCRICAO DO DIREITO  CREDOR"), 120) + u("S") + u("000000"),
      kInicio + u("0001502") + u("0000008") + u("16032017") + u("0000000000150,55") +
          esq(u("NAO INFORMADO"), 120) + u("N") + u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 180);
  EXPECT_EQ(linhas(u("CancelamentoRestos.txt")), esperadas);
}

// The motive is a text field: a control character left at its 120th character by the cut is
// trimmed like any other; a cancellation without its commitment carries the year of the
// suite's zero date.
TEST_F(Restos, MotivoCortadoELimpoECompromissoAusente) {
  const QString motivo = QString(119, u'A') + QChar(u'\t') + u("RESTO DO MOTIVO");
  monta(u("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, TPEM, DATAE, VADEM, PRODU, CODIF, "
          "VINGRUPO, VINCODIGO, CODLO_ANT) VALUES (515, NULL, 11, 20, 'OR', '2017-03-18', -5, '") +
        motivo + u("', 10, '01', '001', '01.05');\n"));
  EXPECT_EQ(gera({kCancelamentoRestos}), ResultadoExportacao::Sucesso);
  const QString esperada = u("201001") + u("1899") + u("00105") + u("0000000") + u("0000011") +
                           u("18032017") + u("0000000000005,00") + esq(QString(119, u'A'), 120) +
                           u("N") + u("000000");
  ASSERT_EQ(esperada.size(), 180);
  EXPECT_EQ(linhas(u("CancelamentoRestos.txt")), QStringList{esperada});
  EXPECT_EQ(estado(u("CancelamentoRestos.txt")), EstadoArquivo::Gravado);
}

// The fields of "PagamentosRestos.txt" from the account on (columns 54-125).
QString contaEFim(const char* conta, const char* agencia, const char* banco, const char* cheque,
                  const char* tipoConta) {
  return u(conta) + u(agencia) + u(banco) + u(cheque) + u("00000000000") + u("000") + u("000000") +
         u("0000000000000") + u("1001") + u(tipoConta) + u("000000");
}

// Payments of liquidation 1 of commitment 1503 from a bank account (with its account, branch and
// bank, the deduction part included, the order's first stored cheque other than 'DESCON') and
// from the cash (thirteen zeros, the deduction part left out, an order whose only cheque is
// 'DESCON'), and one of liquidation 2 from an investment account by an order without cheque.
TEST_F(Restos, PagamentosPorBancoECaixa) {
  monta(ordens({31, 32}) + cheque(31, "DESCON") + cheque(31, "900001") + cheque(31, "100002") +
        cheque(32, "DESCON") +
        rateio(41, 31, 503, 1, "12.345-6", 1, "900001", "400.00", "2017-03-20") +
        rateio(42, 31, 503, 1, "12.345-6", 1, "100002", "100.00", "2017-03-20") +
        rateio(43, 31, 503, 1, "12.345-6", 1, "DESCONTO", "50.00", "2017-03-20") +
        rateio(44, 32, 503, 1, "CAIXA", 2, "", "200.00", "2017-03-21") +
        rateio(45, 32, 503, 1, "CAIXA", 2, "DESCONTO", "20.00", "2017-03-21") +
        rateio(46, 32, 503, 2, "98.765-0", 3, "", "70.00", "2017-03-22") +
        rateio(47, 31, 503, 1, "12.345-6", 1, "", "999.00", "2017-02-20"));
  EXPECT_EQ(gera({kPagamentosRestos}), ResultadoExportacao::Sucesso);
  const QStringList esperadas = {
      kInicio + u("0001503") + u("0000001") + u("20032017") + u("0000000000550,00") +
          contaEFim("0000000123456", "012345", "001", "900001", "3"),
      kInicio + u("0001503") + u("0000001") + u("21032017") + u("0000000000200,00") +
          contaEFim("0000000000000", "000000", "000", "000000", "1"),
      kInicio + u("0001503") + u("0000002") + u("22032017") + u("0000000000070,00") +
          contaEFim("0000000987650", "000042", "104", "000000", "7"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 125);
  QStringList esperadasOrdenadas = esperadas;
  esperadasOrdenadas.sort();
  EXPECT_EQ(linhas(u("PagamentosRestos.txt")), esperadasOrdenadas);
  EXPECT_EQ(estado(u("PagamentosRestos.txt")), EstadoArquivo::Gravado);
}

// A reversal of a payment: the distribution row, the order's description, "S" and the amount
// without its sign.
TEST_F(Restos, EstornoDePagamento) {
  monta(ordens({31, 33}) + rateio(41, 31, 503, 1, "12.345-6", 1, "", "400.00", "2017-03-20") +
        rateio(48, 31, 503, 1, "12.345-6", 1, "", "-100.00", "2017-03-25") +
        rateio(49, 33, 521, 1, "12.345-6", 1, "", "-30.00", "2017-03-25", 2));
  EXPECT_EQ(gera({kEstornoPagamentoRestos}), ResultadoExportacao::Sucesso);
  const QString esperada = u("201001") + u("2017") + u("00105") + u("0001503") + u("0000048") +
                           u("25032017") + esq(u("PAGAMENTO DE RESTOS  EMPENHO N  1503"), 120) +
                           u("S") + u("0000000000100,00") + u("000000");
  ASSERT_EQ(esperada.size(), 180);
  EXPECT_EQ(linhas(u("EstornoPagamentoRestos.txt")), QStringList{esperada});
}

// Withholdings: the liquidation of the commitment's first deduction payment of the period as
// stored (liquidation 2 stored before liquidation 1), none ("0000000") without a deduction
// payment, and the type stored on the revenue line (a space where the line has none).
TEST_F(Restos, RetencoesComLiquidacaoETipo) {
  monta(ordens({31, 32, 33}) + rateio(44, 33, 521, 1, "12.345-6", 1, "", "1.00", "2017-03-21", 2) +
        rateio(45, 32, 503, 2, "CAIXA", 2, "DESCONTO", "20.00", "2017-03-21") +
        rateio(43, 31, 503, 1, "12.345-6", 1, "DESCONTO", "50.00", "2017-03-20") +
        retido(61, 102, 503, "50.00", "2017-03-20") + retido(62, 101, 503, "30.00", "2017-03-20") +
        retido(63, 111, 502, "10.00", "2017-03-21") + retido(64, 102, 502, "-5.00", "2017-03-22") +
        retido(65, 102, 502, "8.00", "2017-02-21"));
  EXPECT_EQ(gera({kRetencaoRestos}), ResultadoExportacao::Sucesso);
  QStringList esperadas = {
      kInicio + u("0001503") + u("0000002") + u("0000000000050,00") + u("6") + u("000000"),
      kInicio + u("0001503") + u("0000002") + u("0000000000030,00") + u("2") + u("000000"),
      kInicio + u("0001502") + u("0000000") + u("0000000000010,00") + u(" ") + u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 52);
  esperadas.sort();
  EXPECT_EQ(linhas(u("RetencaoRestos.txt")), esperadas);
}

// Reversals of withholdings: the type from the revenue code of the commitment's first stored
// withholding (1113.05 "1", 1112.04 "2", 1210.29 "4", another "5"), the reference of its first
// stored deduction payment of the period, the reversal's own number and the amount without sign.
TEST_F(Restos, EstornosDeRetencaoPorCodigoDaReceita) {
  monta(ordens({31, 32, 33}) + rateio(44, 33, 521, 1, "12.345-6", 1, "", "1.00", "2017-03-21", 2) +
        rateio(45, 32, 503, 2, "CAIXA", 2, "DESCONTO", "20.00", "2017-03-21") +
        rateio(43, 31, 503, 1, "12.345-6", 1, "DESCONTO", "50.00", "2017-03-20") +
        // 503: its first withholding is on 1112.04 (a later one on 1113.05 does not count).
        retido(61, 102, 503, "50.00", "2017-01-20") + retido(66, 110, 503, "5.00", "2017-03-20") +
        retido(67, 102, 503, "-50.00", "2017-03-25") +
        retido(71, 110, 504, "-12.34", "2017-03-25") + retido(72, 103, 505, "-5.00", "2017-03-25") +
        retido(73, 111, 506, "-7.00", "2017-03-25") +
        // Not sent: a reversal of another month, and a positive withholding.
        retido(74, 111, 506, "-7.00", "2017-02-25"));
  EXPECT_EQ(gera({kEstornoRetencaoRestos}), ResultadoExportacao::Sucesso);
  QStringList esperadas = {
      kInicio + u("0001503") + u("0000045") + u("2") + u("0000067") + u("0000000000050,00") +
          u("000000"),
      kInicio + u("0001504") + u("0000000") + u("1") + u("0000071") + u("0000000000012,34") +
          u("000000"),
      kInicio + u("0001505") + u("0000000") + u("4") + u("0000072") + u("0000000000005,00") +
          u("000000"),
      kInicio + u("0001506") + u("0000000") + u("5") + u("0000073") + u("0000000000007,00") +
          u("000000"),
  };
  for (const QString& x : esperadas) ASSERT_EQ(x.size(), 59);
  esperadas.sort();
  EXPECT_EQ(linhas(u("EstornoRetencaoRestos.txt")), esperadas);
}

// The five files of both entities: the prefeitura's unit sends its own; consolidated, the
// câmara's carried-over commitments go too, under the câmara's managing unit, whatever entity
// condition a previous file left behind.
TEST_F(Restos, DadosConsolidados) {
  const QList<Arquivo> itens = {kCancelamentoRestos, kPagamentosRestos, kEstornoPagamentoRestos,
                            kRetencaoRestos, kEstornoRetencaoRestos};
  const QStringList arquivos = {u("CancelamentoRestos.txt"), u("PagamentosRestos.txt"),
                                u("EstornoPagamentoRestos.txt"), u("RetencaoRestos.txt"),
                                u("EstornoRetencaoRestos.txt")};
  monta(cancelamento(511, 501, 7, "2017-03-15", "-300.00", "A") +
        cancelamento(515, 521, 11, "2017-03-15", "-30.00", "B", 21) + ordens({31, 33}) +
        rateio(41, 31, 503, 1, "12.345-6", 1, "", "400.00", "2017-03-20") +
        rateio(48, 31, 503, 1, "12.345-6", 1, "", "-100.00", "2017-03-25") +
        rateio(50, 33, 521, 1, "12.345-6", 1, "", "300.00", "2017-03-22", 2) +
        rateio(49, 33, 521, 1, "12.345-6", 1, "", "-30.00", "2017-03-25", 2) +
        retido(61, 102, 503, "50.00", "2017-03-20") + retido(62, 102, 521, "10.00", "2017-03-20") +
        retido(63, 102, 503, "-5.00", "2017-03-21") + retido(64, 102, 521, "-1.00", "2017-03-21"));

  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (const QString& a : arquivos) {
    const QStringList l = linhas(a);
    ASSERT_FALSE(l.isEmpty()) << a.toStdString();
    for (const QString& x : l) EXPECT_EQ(x.left(6), u("201001")) << a.toStdString();
  }
  // "PagamentosRestos.txt" carries the payment and, as a negative amount, its reversal.
  const QList<int> sozinha = {1, 2, 1, 1, 1};
  for (int i = 0; i < arquivos.size(); ++i)
    EXPECT_EQ(linhas(arquivos[i]).size(), sozinha[i]) << arquivos[i].toStdString();

  amb->run->selecao.consolidado = true;
  amb->run->estado.FILTRO_EMPRESA = u(" AND (C.EMPRESA IN(99))");
  EXPECT_EQ(gera(itens), ResultadoExportacao::Sucesso);
  for (int i = 0; i < arquivos.size(); ++i) {
    const QStringList l = linhas(arquivos[i]);
    ASSERT_EQ(l.size(), 2 * sozinha[i]) << arquivos[i].toStdString();
    EXPECT_EQ(l.first().left(6), u("201001")) << arquivos[i].toStdString();
    EXPECT_EQ(l.last().left(6), u("201002")) << arquivos[i].toStdString();
  }
  EXPECT_EQ(amb->run->estado.FILTRO_EMPRESA, QString());
}

// The look-ups of cheques, deduction payments, withholding types and revenue codes are read once
// per file: ten times the records prepare the same statements.
TEST_F(Restos, ConsultasUmaVezPorArquivo) {
  const auto preparados = [&](int copias) {
    QString sql;
    for (int i = 0; i < copias; ++i) {
      const int pk = 600 + i, k = 100 + 10 * i;
      sql +=
          u("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, DATAE, VADEM, CODIF, VINGRUPO, "
            "VINCODIGO, CODLO_ANT) VALUES (%1, %2, 20, 'OR', '2016-05-05', 100, 10, '01', '001', "
            "'01.05');\n")
              .arg(pk)
              .arg(pk + 1000);
      sql +=
          u("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (%1, 1, '2017-03-01', 100);\n")
              .arg(pk);
      sql += u("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, PRODU) VALUES (%1, 1, '2017-03-20', "
               "'X');\n")
                 .arg(k);
      sql += cheque(k, "123");
      sql += rateio(k, k, pk, 1, "12.345-6", 1, "", "50.00", "2017-03-20");
      sql += rateio(k + 1, k, pk, 1, "CAIXA", 2, "DESCONTO", "5.00", "2017-03-20");
      sql += rateio(k + 2, k, pk, 1, "12.345-6", 1, "", "-1.00", "2017-03-21");
      sql += cancelamento(k + 3, pk, k + 3, "2017-03-15", "-1.00", "X");
      sql += retido(k, 102, pk, "5.00", "2017-03-20");
      sql += retido(k + 1, 110, pk, "-1.00", "2017-03-21");
    }
    monta(sql);
    const quint64 antes = amb->dm->Conexao.statementsPrepared();
    EXPECT_EQ(gera({kCancelamentoRestos, kPagamentosRestos, kEstornoPagamentoRestos,
                    kRetencaoRestos, kEstornoRetencaoRestos}),
              ResultadoExportacao::Sucesso);
    EXPECT_EQ(linhas(u("RetencaoRestos.txt")).size(), copias);
    EXPECT_EQ(linhas(u("EstornoRetencaoRestos.txt")).size(), copias);
    return amb->dm->Conexao.statementsPrepared() - antes;
  };
  const quint64 um = preparados(1);
  EXPECT_GT(um, 0u);
  EXPECT_EQ(preparados(10), um);
}

}  // namespace
