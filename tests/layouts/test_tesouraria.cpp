// The treasury files and the journal's numbering, line by line as the court reads them, from
// March 2017 of a small municipality: "ConciliacaoBancaria.txt", "SaldoInicial.txt",
// "SaldoMensal.txt" and "DiarioFinanceiro.txt".
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>

#include "export/ExportacaoSagres.h"
#include "layouts/accounting/NumeracaoDiario.h"
#include "layouts/accounting/Tesouraria.h"
#include "platform/Firebird.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using namespace testsupport;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
// Test-side padding: the expected lines are written out field by field.
QString esq(const QString& t, int n) { return t + QString(n - t.size(), u' '); }

// Items of the file list.
constexpr Arquivo kConciliacao = Arquivo::ConciliacaoBancaria,
    kSaldoInicial = Arquivo::SaldoInicial,
    kSaldoMensal = Arquivo::SaldoMensal,
    kDiario = Arquivo::DiarioFinanceiro;

class Tesouraria : public ::testing::Test {
 protected:
  void SetUp() override {
    amb = std::make_unique<AmbienteExportacao>(readFixture(u("contas_receitas.sql")) +
                                               readFixture(u("tesouraria.sql")) +
                                               readFixture(u("diario_financeiro.sql")));
  }
  // The câmara (entity 2) and its managing unit in the window.
  void camara() {
    amb->run->selecao.empresa = u("2");
    amb->run->selecao.unidade = u("201002");
  }
  QStringList linhas(const QString& arquivo) const {
    return amb->linhas(amb->run->estado.PREFIXO + arquivo);
  }
  QStringList ordenadas(const QString& arquivo) const {
    QStringList l = linhas(arquivo);
    l.sort();
    return l;
  }
  fb::Connection& banco() { return amb->dm->Conexao; }
  // SEQ_SAGRES of every journal row, by SEQUENCIA (0 for none).
  QMap<int, int> numeros() {
    QMap<int, int> n;
    fb::Query q(banco(), u("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE"));
    q.open();
    while (q.next()) n.insert(q.value(0).toInt(), q.isNull(1) ? 0 : q.value(1).toInt());
    return n;
  }

  std::unique_ptr<AmbienteExportacao> amb;
};

// ---- "ConciliacaoBancaria.txt" ----------------------------------------------------------------

// One line of the reconciliation: the account fields, the running number, the court group, the
// description, the date, the cheque, the reserved zeros, the amount and the kind.
QString conciliacao(const char* conta, const char* agencia, const char* banco, const char* numero,
                    const char* grupo, const QString& descricao, const char* data,
                    const char* cheque, const char* valor) {
  return u("201001") + u(conta) + u(agencia) + u(banco) + u(numero) + u(grupo) + esq(descricao, 150) +
         u(data) + u(cheque) + u("00000000000") + u(valor) + u("1") + u("000000");
}

TEST_F(Tesouraria, ConciliacaoComSaldoItensDeCadaGrupoEDatasQueFaltam) {
  ASSERT_EQ(amb->gera(3, {kConciliacao}), ResultadoExportacao::Sucesso) << amb->frente.verificacao.join(u'\n').toStdString();
  const char* conta = "0000000123456";
  const char* caixa = "0000000000000";
  // Entity, account, date, then the court group descending; the item without date takes the
  // period's last day; the balance rows carry the statement balance.
  EXPECT_EQ(linhas(u("ConciliacaoBancaria.txt")),
            (QStringList{
                conciliacao(conta, "012345", "001", "00000001", "5", u("CHEQUE EMITIDO E NAO COMPENSADO"),
                            "10032017", "000123", "0000000000200,00"),
                conciliacao(conta, "012345", "001", "00000002", "3", u("SEM DESCRICAO"), "15032017",
                            "000000", "0000000000030,00"),
                conciliacao(conta, "012345", "001", "00000003", "2", u("DEPOSITO NAO CREDITADO"),
                            "20032017", "000000", "0000000000050,00"),
                conciliacao(conta, "012345", "001", "00000004", "4", u("TARIFA BANCARIA"), "31032017",
                            "000000", "0000000000030,00"),
                conciliacao(conta, "012345", "001", "00000005", "1", u("SALDO DO EXTRATO BANCARIO"),
                            "31032017", "000000", "0000000001150,00"),
                conciliacao(caixa, "000000", "000", "00000006", "1", u("SALDO DO EXTRATO BANCARIO"),
                            "31032017", "000000", "0000000000300,00"),
            }));
  EXPECT_EQ(amb->estado(u("ConciliacaoBancaria.txt")), EstadoArquivo::Gravado);
}

TEST_F(Tesouraria, ConciliacaoDaCamaraEConsolidada) {
  camara();
  ASSERT_EQ(amb->gera(3, {kConciliacao}), ResultadoExportacao::Sucesso);
  const QString camara = u("201002") + u("0000000999990") + u("000999") + u("237") + u("00000001") +
                         u("1") + esq(u("SALDO DO EXTRATO BANCARIO"), 150) + u("31032017") +
                         u("000000") + u("00000000000") + u("0000000000500,00") + u("2") + u("000000");
  EXPECT_EQ(linhas(u("ConciliacaoBancaria.txt")), QStringList{camara});

  amb->run->selecao.consolidado = true;
  ASSERT_EQ(amb->gera(3, {kConciliacao}), ResultadoExportacao::Sucesso);
  const QStringList todas = linhas(u("ConciliacaoBancaria.txt"));
  ASSERT_EQ(todas.size(), 7);
  EXPECT_EQ(todas.last().mid(0, 36), camara.mid(0, 28) + u("00000007"));
}

// ---- "SaldoInicial.txt" and "SaldoMensal.txt" ----------------------------------------------------

QString saldo(const char* unidade, const char* conta, const char* agencia, const char* banco,
              const char* valor, const char* tipo) {
  return u(unidade) + u(conta) + u(agencia) + u(banco) + u(valor) + u(tipo) + u("000000");
}

TEST_F(Tesouraria, SaldoInicialDasContasEDoCaixa) {
  ASSERT_EQ(amb->gera(3, {kSaldoInicial}), ResultadoExportacao::Sucesso);
  // The account without opening balance is not sent; the account registered in April neither.
  EXPECT_EQ(ordenadas(u("SaldoInicial.txt")),
            (QStringList{saldo("201001", "0000000000000", "000000", "000", "0000000000300,00", "1"),
                         saldo("201001", "0000000123456", "012345", "001", "0000000001000,00", "1")}));
}

TEST_F(Tesouraria, SaldoMensalTerminaComOCaixa) {
  const struct {
    bool camara;
    QStringList esperadas;
  } casos[] = {
      {false,
       {saldo("201001", "0000000123456", "012345", "001", "0000000001150,00", "1"),
        saldo("201001", "0000000000000", "000000", "000", "0000000000300,00", "1")}},
      // Without a cash account the cash line still ends the file, with zero.
      {true,
       {saldo("201002", "0000000999990", "000999", "237", "0000000000500,00", "2"),
        saldo("201002", "0000000000000", "000000", "000", "0000000000000,00", "1")}},
  };
  for (const auto& c : casos) {
    if (c.camara) camara();
    ASSERT_EQ(amb->gera(3, {kSaldoMensal}), ResultadoExportacao::Sucesso);
    EXPECT_EQ(linhas(u("SaldoMensal.txt")), c.esperadas) << c.camara;
  }
}

TEST_F(Tesouraria, SaldoMensalSemContaBancariaFicaVazio) {
  // Without a bank account's balance row there is no line, and no cash line either (although
  // the cash account has its balance).
  banco().execute(u("DELETE FROM DESCON_EXTRATO WHERE CONTA <> 'CX'"));
  ASSERT_EQ(amb->gera(3, {kSaldoMensal}), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(linhas(u("SaldoMensal.txt")), QStringList{});
  EXPECT_EQ(amb->estado(u("SaldoMensal.txt")), EstadoArquivo::SemDados);
}

// ---- The journal's numbering ---------------------------------------------------------------------

TEST_F(Tesouraria, NumeracaoSegueOPasseioEAChaveSemEntidade) {
  const NumeracaoDiario n = NumeraDiario(banco(), QDate(2017, 3, 1), QDate(2017, 3, 31));
  EXPECT_EQ(n.linhas, 8);
  EXPECT_EQ(n.numeros, 6);
  // The payment's two lines share a number, its reversal takes the next; the transfer booked by
  // both entities under one key shares one number; the line without account loses its old
  // number; April keeps its own; December is not numbered.
  const QMap<int, int> esperados{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {10, 3}, {9, 4}, {8, 0},
                                 {5, 5}, {6, 6}, {11, 999}, {12, 0}, {13, 0}};
  EXPECT_EQ(numeros(), esperados);

  // Numbered again from scratch: new numbers from the generator, the same grouping.
  NumeraDiario(banco(), QDate(2017, 3, 1), QDate(2017, 3, 31));
  const QMap<int, int> depois{{1, 7}, {2, 7}, {3, 8}, {4, 9}, {10, 9}, {9, 10}, {8, 0},
                              {5, 11}, {6, 12}, {11, 999}, {12, 0}, {13, 0}};
  EXPECT_EQ(numeros(), depois);
}

TEST_F(Tesouraria, FalhaNoMeioDaNumeracaoNaoGravaNenhumNumero) {
  // An earlier send numbered the payment; now the server refuses to number row 9, which the walk
  // reaches after five others.
  banco().execute(u("UPDATE CONDIA_TCE SET SEQ_SAGRES = 77 WHERE SEQUENCIA IN (1, 2)"));
  banco().execute(u("ALTER TABLE CONDIA_TCE ADD CONSTRAINT CK_TESTE_NUMERACAO "
                    "CHECK (SEQ_SAGRES IS NULL OR SEQUENCIA <> 9)"));
  const QMap<int, int> antes = numeros();

  try {
    NumeraDiario(banco(), QDate(2017, 3, 1), QDate(2017, 3, 31));
    ADD_FAILURE() << "a numeração deveria falhar";
  } catch (const fb::Error& e) {
    EXPECT_TRUE(e.message().contains(u("CK_TESTE_NUMERACAO"))) << e.message().toStdString();
  }
  EXPECT_EQ(numeros(), antes);
  EXPECT_FALSE(banco().inTransaction());

  // Through the run: the journal file is not left behind, its row says it was not written, the
  // database's error reaches whoever started the run.
  EXPECT_THROW(amb->gera(3, {kDiario}), fb::Error);
  EXPECT_EQ(numeros(), antes);
  EXPECT_FALSE(QFileInfo::exists(amb->saida + amb->run->estado.PREFIXO + u("DiarioFinanceiro.txt")));
  EXPECT_EQ(amb->estado(u("DiarioFinanceiro.txt")), EstadoArquivo::NaoGravado);
}

// ---- "DiarioFinanceiro.txt" ------------------------------------------------------------------------

QString diario(const char* unidade, const char* numero, const char* data, const char* estorno,
               const char* tipo, const QString& historico) {
  return u(unidade) + u(numero) + u(data) + u(estorno) + u(tipo) + esq(historico, 150) + u("000000");
}

TEST_F(Tesouraria, DiarioDaPrefeituraComAsTransferencias) {
  ASSERT_EQ(amb->gera(3, {kDiario}), ResultadoExportacao::Sucesso);
  // The prefeitura's entries, and the transfers of both entities (written under the prefeitura's
  // unit, one line per entity); the numbers are the ones the run gave.
  EXPECT_EQ(ordenadas(u("DiarioFinanceiro.txt")),
            (QStringList{
                diario("201001", "00000001", "05032017", "1", "1", u("PAGAMENTO DE FORNECEDOR")),
                diario("201001", "00000002", "05032017", "2", "1", u("ESTORNO DE PAGAMENTO")),
                diario("201001", "00000003", "08032017", "1", "1", u("TRANSFERENCIA FINANCEIRA A CAMARA")),
                diario("201001", "00000003", "08032017", "1", "1", u("TRANSFERENCIA FINANCEIRA A CAMARA")),
            }));
  EXPECT_EQ(numeros().value(1), 1);
  // The numbering shows the waiting window with its two lines, and closes it before the file.
  const QStringList& ev = amb->frente.eventos;
  const auto inicio = ev.indexOf(QStringLiteral("aguarde Aguarde\rSalvando Registros..."));
  ASSERT_GE(inicio, 0) << ev.join(u'|').toStdString();
  EXPECT_EQ(ev.indexOf(QStringLiteral("aguarde fim"), inicio), inicio + 1);
  // Its caption while numbering, then while writing.
  const QStringList legendas = amb->frente.legendas.filter(QStringLiteral("DIARIOFINANCEIRO"));
  ASSERT_FALSE(legendas.isEmpty());
  EXPECT_EQ(legendas.first(), QStringLiteral("31. DIARIOFINANCEIRO"));
  EXPECT_EQ(legendas.last(), QStringLiteral("35. DIARIOFINANCEIRO"));
}

TEST_F(Tesouraria, DiarioSemHistoricoESemEncerramentoForaDeDezembro) {
  camara();
  ASSERT_EQ(amb->gera(3, {kDiario}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(ordenadas(u("DiarioFinanceiro.txt")),
            (QStringList{
                diario("201002", "00000003", "08032017", "1", "1", u("TRANSFERENCIA FINANCEIRA A CAMARA")),
                diario("201002", "00000004", "12032017", "1", "1", u("HISTÓRICO NÃO INFORMADO")),
                diario("201002", "00000005", "31032017", "1", "2", u("AJUSTE")),
            }));
}

TEST_F(Tesouraria, DiarioDeDezembroTemOEncerramento) {
  ASSERT_EQ(amb->gera(12, {kDiario}), ResultadoExportacao::Sucesso);
  EXPECT_EQ(ordenadas(u("DiarioFinanceiro.txt")),
            (QStringList{
                diario("201001", "00000001", "20122017", "1", "1", u("PAGAMENTO DE DEZEMBRO")),
                diario("201001", "00000002", "31122017", "1", "3", u("ENCERRAMENTO DO EXERCICIO")),
            }));
}

TEST(HistoricoDiario, CortadoSemQuebrasELimpo) {
  const QString longo = QString(149, u'A') + u("\r\nBCD");
  const QString quebra = u("PAGAMENTO\r\nDA FOLHA - MARÇO");
  // Cut to 150 first: the line break at 150 goes, what follows it never comes in.
  EXPECT_EQ(HistoricoDiario(&longo), QString(149, u'A') + u(" "));
  EXPECT_EQ(HistoricoDiario(&quebra), esq(u("PAGAMENTODA FOLHA  MARCO"), 150));
  EXPECT_EQ(HistoricoDiario(nullptr), esq(u("HISTÓRICO NÃO INFORMADO"), 150));
}

}  // namespace
