// The accounting entries file "LancamentoContabil.txt", line by line as the court reads it, from
// the PCASP journal of a small municipality: one account of each conta-corrente type.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include "export/ExportacaoSagres.h"
#include "layouts/DespesaDeTeste.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

using despesa::esq;
using despesa::u;

namespace {

constexpr Arquivo kLancamentoContabil = Arquivo::LancamentoContabil;

// One journal row: a credit when `valor` is positive, a debit when negative; SEQ_SAGRES is the
// row's SEQUENCIA unless told (0: none). `colunas` are further columns with their SQL values.
struct Lancamento {
  int sequencia;
  const char* balco;
  const char* valor;
  QMap<QString, QString> colunas = {};
  int seqSagres = -1;
  const char* data = "2017-03-10";
  int ug = 1;
  int ie = 1;
};

QString insere(const Lancamento& l) {
  const QString valor = u(l.valor);
  const bool debito = valor.startsWith(u'-');
  QString nomes = u("SEQUENCIA, UG, DATAE, IE, BALCO, DEBIT, CREDI, SEQ_SAGRES");
  QString valores =
      QStringLiteral("%1, %2, '%3', %4, '%5', %6, %7, %8")
          .arg(l.sequencia)
          .arg(l.ug)
          .arg(u(l.data))
          .arg(l.ie)
          .arg(u(l.balco), debito ? valor.mid(1) : u("0"), debito ? u("0") : valor,
               l.seqSagres == 0 ? u("NULL")
                                : QString::number(l.seqSagres < 0 ? l.sequencia : l.seqSagres));
  for (auto it = l.colunas.cbegin(); it != l.colunas.cend(); ++it) {
    nomes += u(", ") + it.key();
    valores += u(", ") + it.value();
  }
  return u("INSERT INTO CONDIA_TCE (") + nomes + u(") VALUES (") + valores + u(");\n");
}

// The rows, and for each entity and month a row without court number (not sent) that balances
// the journal, as the checks before a monthly export require.
QString insere(const QVector<Lancamento>& ls) {
  QString s;
  QMap<QPair<int, QString>, double> saldos;
  for (const Lancamento& l : ls) {
    s += insere(l);
    saldos[{l.ug, u(l.data).left(7)}] += u(l.valor).toDouble();
  }
  int sequencia = 900;
  for (auto it = saldos.cbegin(); it != saldos.cend(); ++it) {
    const QByteArray valor = QByteArray::number(-it.value(), 'f', 2);
    const QByteArray data = (it.key().second + u("-28")).toLatin1();
    s += insere(Lancamento{
        ++sequencia, "111120000", valor.constData(), {}, 0, data.constData(), it.key().first});
  }
  return s;
}

// Fields 9 to 11 of an entry without document year.
const char* const kSemDocumento = "0000000000000000";

// A line as the court reads it: managing unit, SEQ_SAGRES, account, direction, amount, detail,
// type, indicator, document year, unit and number, trailer.
QString linha(const char* seq, const char* balco, const char* direcao, const char* valor,
              const QString& detalhe, const char* tipo, const char* indicador,
              const char* documento = kSemDocumento, const char* ug = "201001") {
  return u(ug) + u(seq) + u(balco) + u(direcao) + u(valor) + esq(detalhe, 30) + u(tipo) +
         u(indicador) + u(documento) + u("000000");
}

class LancamentoContabil : public ::testing::Test {
 protected:
  void monta(const QString& linhas) {
    amb.reset();
    amb = std::make_unique<testsupport::AmbienteExportacao>(
        testsupport::readFixture(u("lancamento_contabil.sql")) + linhas);
  }
  ResultadoExportacao gera(int mes) { return amb->gera(mes, {kLancamentoContabil}); }
  QStringList linhas(const char* prefixo) const {
    QStringList l = amb->linhas(u(prefixo) + u("LancamentoContabil.txt"));
    l.sort();
    return l;
  }
  // The lines written before the run took the file away (a file with errors is not left).
  QStringList gravadas(const char* prefixo) const {
    QStringList l = amb->frente.gravados.value(u(prefixo) + u("LancamentoContabil.txt"));
    l.sort();
    return l;
  }
  std::optional<EstadoArquivo> estado() const { return amb->estado(u("LancamentoContabil.txt")); }

  std::unique_ptr<testsupport::AmbienteExportacao> amb;
};

// Every conta-corrente type of the plan, with its detail as the catalogue builds it, the
// direction of the balance, the financial-surplus indicator and the document fields.
TEST_F(LancamentoContabil, UmaContaDeCadaTipo) {
  const QVector<Lancamento> diario = {
      // Type 0: ESPECIFIC empty or NULL.
      {1, "111110000", "100.00"},
      {2, "111120000", "-50.00"},
      // Type 1: the indicator (the account's when the row has none); 1138 carries it in field 8.
      {3, "821110000", "10.00"},
      {4, "113810100", "20.00", {{u("ISF"), u("'F'")}}},
      // Type 2: unit and number; without a unit, the entity's unit takes the place of XXXXX.
      {5,
       "622130100",
       "300.00",
       {{u("CODLO"), u("'02.01'")},
        {u("NDOC"), u("15")},
        {u("ANO_DOC"), u("2017")},
        {u("NDOC_TIPO"), u("'E'")}}},
      {6, "622130100", "40.00", {{u("NDOC"), u("16")}, {u("ANO_DOC"), u("2017")}}},
      // Type 3: the court's code of the source.
      {7, "721110000", "70.00", {{u("VINGRUPO"), u("'01'")}, {u("VINCODIGO"), u("'002'")}}},
      // Type 4: two rows of one revenue, both summed.
      {8,
       "621100000",
       "25.00",
       {{u("CODRE"), u("'17210102'")}, {u("VINGRUPO"), u("'01'")}, {u("VINCODIGO"), u("'001'")}},
       8},
      {9,
       "621100000",
       "25.00",
       {{u("CODRE"), u("'17210102'")}, {u("VINGRUPO"), u("'01'")}, {u("VINCODIGO"), u("'001'")}},
       8},
      // Type 5: an account with two details (of the same kind): the row counts once.
      {10, "111111900", "-500.00", {{u("CONTA"), u("'12.345-6'")}}},
      // Type 6: the appropriation.
      {12,
       "622110000",
       "1000.00",
       {{u("CODLO"), u("'02.01'")},
        {u("CDFUNCAO"), u("'04'")},
        {u("CDSUBFUNCAO"), u("'122'")},
        {u("CDPROGRAMA"), u("'0001'")},
        {u("CDPROJATIV"), u("'2001'")},
        {u("CDCATEC"), u("'3.3.90.39.05'")},
        {u("VINGRUPO"), u("'01'")},
        {u("VINCODIGO"), u("'001'")}}},
      // Type 7: creditor and indicator; 2188 carries the indicator in field 8.
      {13, "213110100", "200.00", {{u("FORN_IDENT"), u("'12345678000199'")}}},
      {14, "218810101", "30.00", {{u("FORN_IDENT"), u("'123'")}, {u("ISF"), u("'P'")}}},
      // Type 8: liquidation.
      {15,
       "631100000",
       "60.00",
       {{u("ANO_DOC"), u("2016")},
        {u("CODLO"), u("'02.01'")},
        {u("NDOC"), u("7")},
        {u("NUMLIQ"), u("3")}}},
      // Type 9: commitment with year.
      {16,
       "622920101",
       "80.00",
       {{u("CODLO"), u("'201'")}, {u("NDOC"), u("9")}, {u("ANO_DOC"), u("2017")}}},
      // Type 10: programme and action by year; without the year the detail is empty.
      {17,
       "531100000",
       "90.00",
       {{u("EXERC_COMPET"), u("2016")},
        {u("CDPROGRAMA"), u("'0001'")},
        {u("CDPROJATIV"), u("'2001'")}}},
      {18, "531100000", "5.00", {{u("CDPROGRAMA"), u("'0001'")}, {u("CDPROJATIV"), u("'2001'")}}},
      // Not sent: without a court number, of another month, or with a balance of zero.
      {19, "111110000", "1.00", {}, 0},
      {20, "111110000", "2.00", {}, -1, "2017-02-27"},
      {21, "111110000", "100.00", {}, 21},
      {22, "111110000", "-100.00", {}, 21},
  };
  monta(insere(diario));
  EXPECT_EQ(gera(3), ResultadoExportacao::ComErros);
  QStringList esperado = {
      linha("00000001", "111110000", "2", "0000000000100,00", u("Sem conta corrente"), "00", "2"),
      linha("00000002", "111120000", "1", "0000000000050,00", u("Sem conta corrente"), "00", "2"),
      linha("00000003", "821110000", "2", "0000000000010,00", u("F"), "01", "2"),
      linha("00000004", "113810100", "2", "0000000000020,00", u("F"), "01", "1"),
      linha("00000005", "622130100", "2", "0000000000300,00", u("0201") + u("0000015"), "02", "2",
            "2017"
            "02.01"
            "0000015"),
      linha("00000006", "622130100", "2", "0000000000040,00", u("0102") + u("0000016"), "02", "2",
            "2017"
            "     "
            "0000016"),
      linha("00000007", "721110000", "2", "0000000000070,00", u("1002"), "03", "2"),
      linha("00000008", "621100000", "2", "0000000000050,00", u("17180121") + u("1001") + u("1001"),
            "04", "2"),
      linha("00000010", "111111900", "1", "0000000000500,00",
            u("001") + u("033210") + u("000000123456") + u("1") + u("F"), "05", "2"),
      linha("00000012", "622110000", "2", "0000000001000,00",
            u("0201") + u("04") + u("122") + u("0001") + u("2001") + u("339039") + u("1001"), "06",
            "2"),
      linha("00000013", "213110100", "2", "0000000000200,00", u("12345678000199") + u("F"), "07",
            "2"),
      linha("00000014", "218810101", "2", "0000000000030,00", u("00000000000123") + u("P"), "07",
            "2"),
      linha("00000015", "631100000", "2", "0000000000060,00",
            u("2016") + u("0201") + u("0000007") + u("0000003") + u("P"), "08", "2",
            "2016"
            "02.01"
            "0000007"),
      linha("00000016", "622920101", "2", "0000000000080,00", u("00201") + u("9") + u("2017"), "09",
            "2",
            "2017"
            "20100"
            "0000009"),
      linha("00000017", "531100000", "2", "0000000000090,00", u("2016") + u("0001") + u("2001"),
            "10", "2"),
      linha("00000018", "531100000", "2", "0000000000005,00", QString(), "10", "2"),
  };
  esperado.sort();
  EXPECT_EQ(gravadas("201001032017"), esperado);
  for (const QString& l : gravadas("201001032017")) EXPECT_EQ(l.size(), 95) << l.toStdString();
  // The empty detail of type 10 is reported; the line is written all the same.
  EXPECT_EQ(
      despesa::Erros(*amb->run),
      QStringList{u("1|LANÇAMENTO CONTABIL|SEQ. SAGRES: 18|DETALHAMENTO DA CONTA CONTABIL NÃO "
                    "INFORMADO| VERIFIQUE O LANÇAMENTO CONTÁBIL")});
  EXPECT_EQ(estado(), EstadoArquivo::Rejeitado);
}

// Closing entries (IE 32 or more) are sent only in December.
TEST_F(LancamentoContabil, EncerramentoSoEmDezembro) {
  monta(insere(QVector<Lancamento>{
      {1, "111110000", "10.00", {}, -1, "2017-03-10", 1, 1},
      {2, "111110000", "20.00", {}, -1, "2017-03-10", 1, 32},
      {3, "111110000", "30.00", {}, -1, "2017-12-31", 1, 31},
      {4, "111110000", "40.00", {}, -1, "2017-12-31", 1, 32},
      {5, "111110000", "50.00", {}, -1, "2017-12-31", 1, 40},
  }));
  EXPECT_EQ(gera(3), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas("201001032017"),
            QStringList{linha("00000001", "111110000", "2", "0000000000010,00",
                              u("Sem conta corrente"), "00", "2")});
  EXPECT_EQ(estado(), EstadoArquivo::Gravado);
  EXPECT_EQ(gera(12), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas("201001122017"),
            (QStringList{linha("00000003", "111110000", "2", "0000000000030,00",
                               u("Sem conta corrente"), "00", "2"),
                         linha("00000004", "111110000", "2", "0000000000040,00",
                               u("Sem conta corrente"), "00", "2"),
                         linha("00000005", "111110000", "2", "0000000000050,00",
                               u("Sem conta corrente"), "00", "2")}));
}

// Entities: the prefeitura's send takes its own entries and the transfers (IE 2) of the other
// entities, all under the managing unit typed; a consolidated send takes every entity, each
// under its own managing unit.
TEST_F(LancamentoContabil, EntidadesEConsolidado) {
  monta(insere(QVector<Lancamento>{
      {1, "111110000", "10.00", {}, -1, "2017-03-10", 1, 1},
      {2, "111110000", "20.00", {}, -1, "2017-03-10", 2, 1},
      {3, "111110000", "30.00", {}, -1, "2017-03-10", 2, 2},
  }));
  EXPECT_EQ(gera(3), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas("201001032017"),
            (QStringList{linha("00000001", "111110000", "2", "0000000000010,00",
                               u("Sem conta corrente"), "00", "2"),
                         linha("00000003", "111110000", "2", "0000000000030,00",
                               u("Sem conta corrente"), "00", "2")}));
  amb->run->selecao.consolidado = true;
  EXPECT_EQ(gera(3), ResultadoExportacao::Sucesso);
  QStringList consolidado = amb->linhas(u("201001032017LancamentoContabil.txt"));
  consolidado.sort();
  EXPECT_EQ(consolidado,
            (QStringList{linha("00000001", "111110000", "2", "0000000000010,00",
                               u("Sem conta corrente"), "00", "2"),
                         linha("00000002", "111110000", "2", "0000000000020,00",
                               u("Sem conta corrente"), "00", "2", kSemDocumento, "201002"),
                         linha("00000003", "111110000", "2", "0000000000030,00",
                               u("Sem conta corrente"), "00", "2", kSemDocumento, "201002")}));
}

// Before 2017 the revenue detail is the code without dots, translated by the revenue line's court
// code when there is one; the bank detail is the account and indicator. An entity without budget
// units puts "00000" in place of a missing unit.
TEST_F(LancamentoContabil, ExercicioAnteriorA2017) {
  monta(u("UPDATE CADCLI SET MEXER = '2016';\nDELETE FROM DESDIS;\n") +
        insere(QVector<Lancamento>{
            {1, "621100000", "25.00", {{u("CODRE"), u("'1.7.2.1.01.02'")}}, -1, "2016-03-10"},
            {2, "621100000", "35.00", {{u("CODRE"), u("'1.9.9.9-1'")}}, -1, "2016-03-10"},
            {3, "111111900", "-500.00", {{u("CONTA"), u("'12.345-6'")}}, -1, "2016-03-10"},
            {4, "622130100", "40.00", {{u("NDOC"), u("16")}}, -1, "2016-03-10"},
        }));
  EXPECT_EQ(gera(3), ResultadoExportacao::Sucesso);
  EXPECT_EQ(linhas("201001032016"),
            (QStringList{
                linha("00000001", "621100000", "2", "0000000000025,00", u("17180121"), "04", "2"),
                linha("00000002", "621100000", "2", "0000000000035,00", u("19991"), "04", "2"),
                linha("00000003", "111111900", "1", "0000000000500,00", u("00000123456") + u("F"),
                      "05", "2"),
                linha("00000004", "622130100", "2", "0000000000040,00", u("00000") + u("0000016"),
                      "02", "2")}));
}

// A month without entries: an empty file and status "3".
TEST_F(LancamentoContabil, MesSemLancamentos) {
  monta(insere(QVector<Lancamento>{{1, "111110000", "10.00", {}, -1, "2017-04-10"}}));
  EXPECT_EQ(gera(3), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(linhas("201001032017"), QStringList());
  EXPECT_EQ(estado(), EstadoArquivo::SemDados);
}

// A plan whose conta-corrente catalogue has no rules (a state on the standard plan) stops the
// entries file with a message that names the plan and the year; nothing is written.
TEST_F(LancamentoContabil, CatalogoSemRegrasParaOArquivo) {
  monta(insere(QVector<Lancamento>{{1, "111110000", "10.00"}, {2, "111120000", "-10.00"}}));
  amb->dm->AbreConexaoPCASP();
  amb->dm->ConexaoPCASP.execute(
      u("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'PB'"));
  EXPECT_EQ(gera(3), ResultadoExportacao::ArquivoInterrompido);
  EXPECT_TRUE(amb->textosDasMensagens().contains(
      u("O Catálogo de Conta Corrente do Plano de Contas \"SP\" de 2017 Não Tem a Regra de "
        "Geração do Tipo 0!\rO Arquivo de Lançamento Contábil Não Foi Gerado.\rVerifique a "
        "Configuração do PCASP do Estado.")))
      << amb->textosDasMensagens().join(u("\n")).toStdString();
  EXPECT_FALSE(QFileInfo::exists(amb->saida + u("201001032017LancamentoContabil.txt")));
}

}  // namespace
