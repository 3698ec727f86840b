// The appropriation, forecast-revenue, budget-change and decree files, line by line as the
// court reads them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <memory>
#include <ostream>

#include "layouts/budget/DotacaoAlteracoes.h"
#include "platform/Firebird.h"
#include "support/AmbienteExportacao.h"
#include "support/TestDatabase.h"

// Failures show lines as text, not as lists of characters.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace testsupport;

namespace {

constexpr Arquivo kDotacao = Arquivo::Dotacao,
    kReceitaPrevista = Arquivo::ReceitaPrevista,
    kAtualizacao = Arquivo::AtualizacaoOrcamentaria,
    kDecretos = Arquivo::Decretos;

// An expected line: its fields, in layout order.
QString linha(const QStringList& campos) { return campos.join(QString()); }

QStringList ordenadas(QStringList l) {
  l.sort();
  return l;
}

class Orcamento : public ::testing::Test {
 protected:
  void SetUp() override {
    amb = std::make_unique<AmbienteExportacao>(readFixture(QStringLiteral("dotacao_orcamento.sql")));
  }
  ResultadoExportacao gera(int mes, Arquivo item) { return amb->gera(mes, {item}); }
  QStringList linhas(const QString& arquivo) const { return amb->linhas(arquivo); }
  // The lines of a file generated alone for month `mes`, in a fixed order.
  QStringList arquivo(int mes, Arquivo item, const QString& nome) {
    EXPECT_EQ(gera(mes, item), ResultadoExportacao::Sucesso) << nome.toStdString();
    const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    return ordenadas(linhas(QStringLiteral("201001") + mm + QStringLiteral("2017") + nome));
  }

  std::unique_ptr<AmbienteExportacao> amb;
};

// Dotacao.txt: managing unit, year, unit, function, subfunction, programme, action, "000000",
// category, group, modality, element, source, appropriation, "000000".
TEST_F(Orcamento, DotacaoDeCadaMesSoLevaAsFichasNovas) {
  const QString nome = QStringLiteral("Dotacao.txt");
  // January: the lines with an initial appropriation (the câmara's too: the prefeitura sends
  // entities of types 1 and 2) and line 2, created by a January decree; not line 3, which
  // first moves in February, nor the extra-budgetary line 5.
  EXPECT_EQ(arquivo(1, kDotacao, nome),
            ordenadas({
                linha({"201001", "2017", "00102", "04", "122", "0001", "2001", "000000", "3", "3",
                       "90", "30", "1001", "0000000010000,00", "000000"}),
                linha({"201001", "2017", "00102", "04", "122", "0001", "2001", "000000", "3", "3",
                       "90", "36", "0000", "0000000000000,00", "000000"}),
                linha({"201001", "2017", "00102", "01", "031", "0001", "2001", "000000", "3", "1",
                       "90", "11", "1001", "0000000005000,00", "000000"}),
            }));
  // February: line 3 only.
  EXPECT_EQ(arquivo(2, kDotacao, nome),
            QStringList{linha({"201001", "2017", "00102", "04", "122", "0001", "2001", "000000",
                               "4", "4", "90", "52", "1001", "0000000000000,00", "000000"})});
  // March: line 4, first moved in March; line 3 moves again but was sent in February.
  EXPECT_EQ(arquivo(3, kDotacao, nome),
            QStringList{linha({"201001", "2017", "00102", "04", "122", "0001", "2001", "000000",
                               "3", "3", "90", "39", "1001", "0000000000000,00", "000000"})});
  // April: nothing new.
  EXPECT_EQ(gera(4, kDotacao), ResultadoExportacao::NadaExportado);
  EXPECT_EQ(amb->estado(nome), EstadoArquivo::SemDados);
}

TEST_F(Orcamento, DotacaoDaCamaraPelaListaDeEntidades) {
  amb->run->selecao.empresa = QStringLiteral("2");
  amb->run->selecao.unidade = QStringLiteral("201002");
  EXPECT_EQ(gera(1, kDotacao), ResultadoExportacao::Sucesso);
  EXPECT_EQ(amb->run->estado.FILTRO_EMPRESA, QStringLiteral(" AND (D.EMPRESA IN(2)) "));
  EXPECT_EQ(linhas(QStringLiteral("201002012017Dotacao.txt")),
            QStringList{linha({"201002", "2017", "00102", "01", "031", "0001", "2001", "000000",
                               "3", "1", "90", "11", "1001", "0000000005000,00", "000000"})});
}

// ReceitaPrevista.txt: the line's managing unit, year, revenue code, source, kind, total,
// "000000".
TEST_F(Orcamento, ReceitaPrevistaComAsDeducoesDeJaneiro) {
  const QString nome = QStringLiteral("ReceitaPrevista.txt");
  const QStringList previsoes = {
      linha({"201001", "2017", "11125001", "1001", "1", "0000000050000,00", "000000"}),
      linha({"201001", "2017", "17210102", "1001", "1", "0000000120000,00", "000000"}),
      // The câmara's line, under its own managing unit; its source has no court code.
      linha({"201002", "2017", "13210000", "    ", "1", "0000000000300,00", "000000"}),
  };
  // Not written: the zero forecast 17219999, the 9510 line and the synthetic code; the
  // deductions are written only through the January union: the "95" court code without those
  // two digits and with kind "3", the other under its own code with kind "5".
  EXPECT_EQ(arquivo(1, kReceitaPrevista, nome),
            ordenadas(previsoes + QStringList{
                                      linha({"201001", "2017", "17210102", "1001", "3",
                                             "-000000024000,00", "000000"}),
                                      linha({"201001", "2017", "11125001", "1001", "5",
                                             "-000000000500,00", "000000"}),
                                  }));
  EXPECT_EQ(arquivo(2, kReceitaPrevista, nome), ordenadas(previsoes));
}

// AtualizacaoOrcamentaria.txt: the line's managing unit, year, unit, function, subfunction,
// programme, action, "000000", decree and year, "1", kind of change, category, group, modality,
// element, source, unsigned amount, "000000".
TEST_F(Orcamento, AtualizacaoOrcamentariaDoMes) {
  const QString nome = QStringLiteral("AtualizacaoOrcamentaria.txt");
  const QStringList acao = {"201001", "2017", "00102", "04", "122", "0001", "2001", "000000"};
  // January: IE "4" on the line with an initial appropriation is kind 1, on the line created by
  // the decree kind 6; IE "1" reducing it is kind 11; the amounts leave without their sign.
  EXPECT_EQ(arquivo(1, kAtualizacao, nome),
            ordenadas({
                linha(acao + QStringList{"00012017", "1", "01", "3", "3", "90", "30", "1001",
                                         "0000000000500,00", "000000"}),
                linha(acao + QStringList{"00012017", "1", "11", "3", "3", "90", "30", "1001",
                                         "0000000000300,00", "000000"}),
                linha(acao + QStringList{"00012017", "1", "06", "3", "3", "90", "36", "0000",
                                         "0000000002000,00", "000000"}),
            }));
  // February: decree 12 with its zero-padded number and the year.
  EXPECT_EQ(arquivo(2, kAtualizacao, nome),
            ordenadas({
                linha(acao + QStringList{"00122017", "1", "07", "4", "4", "90", "52", "1001",
                                         "0000000001500,00", "000000"}),
                linha(acao + QStringList{"00122017", "1", "04", "3", "3", "90", "30", "1001",
                                         "0000000000250,00", "000000"}),
            }));
  // March: IE "2" on a line created during the year, "8" and "9" by their sign, "5", and "7"
  // (outside the table) as "00"; the two IE "2" movements of line 1 cancel out and are not sent.
  EXPECT_EQ(arquivo(3, kAtualizacao, nome),
            ordenadas({
                linha(acao + QStringList{"00202017", "1", "09", "4", "4", "90", "52", "1001",
                                         "0000000000700,00", "000000"}),
                linha(acao + QStringList{"00202017", "1", "13", "3", "3", "90", "39", "1001",
                                         "0000000000400,00", "000000"}),
                linha(acao + QStringList{"00202017", "1", "12", "3", "3", "90", "30", "1001",
                                         "0000000000400,00", "000000"}),
                linha(acao + QStringList{"00202017", "1", "02", "3", "3", "90", "30", "1001",
                                         "0000000000100,00", "000000"}),
                linha(acao + QStringList{"00202017", "1", "00", "3", "3", "90", "30", "1001",
                                         "0000000000050,00", "000000"}),
            }));
}

// DecretoseOficios.txt: managing unit, year, decree and year, law and year, date, "1",
// "000000".
TEST_F(Orcamento, DecretosComALeiPropriaOuADoOrcamento) {
  const QString nome = QStringLiteral("DecretoseOficios.txt");
  EXPECT_EQ(arquivo(1, kDecretos, nome),
            QStringList{linha({"201001", "2017", "00012017", "01002017", "10012017", "1", "000000"})});
  // Decree 12 has no law of its own: the budget law.
  EXPECT_EQ(arquivo(2, kDecretos, nome),
            QStringList{linha({"201001", "2017", "00122017", "00452017", "06022017", "1", "000000"})});
  EXPECT_TRUE(amb->run->Erros().entradas().isEmpty());
}

TEST_F(Orcamento, DecretoSemNenhumaLei) {
  amb->dm->Conexao.execute(QStringLiteral("DELETE FROM PARAMORC"));
  amb->dm->Conexao.execute(
      QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, NULL, '2017-02-20')"));
  EXPECT_EQ(gera(2, kDecretos), ResultadoExportacao::ComErros);
  // One entry per decree; the file is rejected.
  ASSERT_EQ(amb->run->Erros().entradas().size(), 2);
  QStringList chaves;
  for (const EntradaErro& e : amb->run->Erros().entradas()) {
    chaves << e.ID;
    EXPECT_EQ(e.SEQ, 14);
    EXPECT_EQ(e.TIPO, QStringLiteral("DECRETOS"));
    EXPECT_EQ(e.ERRO, QStringLiteral("NUMERO DA LEI INVALIDO"));
    EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE "
                                        "DOTACAO, 1-SUPLEMENTACAO"));
  }
  EXPECT_EQ(ordenadas(chaves), (QStringList{"12", "13"}));
  EXPECT_EQ(amb->estado(QStringLiteral("DecretoseOficios.txt")), EstadoArquivo::Rejeitado);
  EXPECT_EQ(amb->run->Status()[0].linhas, QStringLiteral("2"));
  EXPECT_FALSE(QFileInfo::exists(amb->saida + QStringLiteral("201001022017DecretoseOficios.txt")));

  // The lines the rejected file held: the law as "0000" and the year.
  const Layout l = LayoutDecretos();
  fb::Query q(amb->dm->Conexao, l.sql(*amb->run) + QStringLiteral(" ORDER BY DECRETO"));
  q.open();
  const RegistrosConsulta registros(q);
  QStringList escritas;
  for (int i = 0; i < registros.tamanho(); ++i)
    escritas << LinhaDoRegistro(l, Registro(registros, i, *amb->run));
  EXPECT_EQ(escritas,
            (QStringList{linha({"201001", "2017", "00122017", "00002017", "06022017", "1", "000000"}),
                         linha({"201001", "2017", "00132017", "00002017", "20022017", "1", "000000"})}));
}

TEST(TipoDeAlteracao, TabelaDoIE) {
  struct {
    const char* ie;
    bool dotacao;
    int valor;  // whole reais
    const char* tipo;
  } casos[] = {
      {"1", true, 10, "4"},   {"1", true, -10, "11"}, {"1", false, 10, "8"},
      {"1", false, -10, "11"}, {"2", true, 10, "3"},   {"2", false, 10, "9"},
      {"3", true, 10, "2"},   {"3", false, 10, "7"},  {"4", true, 10, "1"},
      {"4", false, 10, "6"},  {"4", false, -10, "6"}, {"5", true, 10, "2"},
      {"5", false, -10, "2"}, {"8", true, 10, "13"},  {"8", false, -10, "12"},
      {"9", false, 10, "13"}, {"9", true, -10, "12"}, {"9", true, 0, "00"},
      {"0", true, 10, "00"},  {"6", false, 10, "00"}, {"7", true, -10, "00"},
      {"10", true, 10, "00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TipoAlteracao(QString::fromLatin1(c.ie), c.dotacao, Decimal::fromInt(c.valor)),
              QString::fromLatin1(c.tipo))
        << c.ie << " " << c.dotacao << " " << c.valor;
}

TEST(TipoDeReceitaPrevista, PeloTotalOuPeloTipo) {
  struct {
    int total;
    const char* tipo;
    const char* esperado;
  } casos[] = {
      {100, "", "1"}, {-100, "", "5"}, {0, "", "5"}, {-100, "3", "3"}, {100, "3", "3"}, {-5, " 3", "3"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TipoReceitaPrevista(Decimal::fromInt(c.total), QString::fromLatin1(c.tipo)),
              QString::fromLatin1(c.esperado))
        << c.total << " '" << c.tipo << "'";
}

}  // namespace
