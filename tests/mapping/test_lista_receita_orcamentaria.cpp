// The budget revenue chart's lookup list without windows: loading the chart, the search of its
// two boxes and the synthetic accounts that cannot be chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mapping/ListaReceitaOrcamentaria.h"
#include "mapping/PlanoReceitaDeTeste.h"
#include "platform/DataPacket.h"

using namespace testsupport;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QStringList pesquisa(const char* codigo, const char* descricao) {
  ClientDataSet cds;
  MontaPlanoReceita(cds);
  cds.setFilter(PesquisaReceitaOrcamentaria(u(codigo), u(descricao)).filtro());
  return CodigosVisiveis(cds);
}

}  // namespace

TEST(PesquisaReceitaOrcamentaria, FiltraPeloCodigoEPelaDescricao) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    QStringList esperados;
  } casos[] = {
      // Code only: the codes that begin with it; a blank description counts as empty.
      {"111", "", {"11120200", "11130500"}},
      {"11", "   ", {"11000000", "11120200", "11130500"}},
      {"2", "", {}},
      // "9": the deduction codes, narrowed by a description when there is one.
      {"9", "", {"91120200", "95000000", "95111250"}},
      {"9", "iptu", {"91120200", "95111250"}},
      {"95", "fundeb", {"95000000", "95111250"}},
      // A description with a code: both must hold.
      {"11", "imposto", {"11120200", "11130500"}},
      {"17", "imposto", {}},
      // A description alone: contained anywhere, without regard to case, accents included.
      {"", "imposto", {"11120200", "11130500"}},
      {"", "serviços", {"11130500"}},
      {"", "dedução", {"91120200", "95111250"}},
      {"", "Receitas - 50", {"19990000", "19990500"}},
      // Both empty: every row.
      {"", "", {"11000000", "11120200", "11130500", "17000000", "17250000", "17260000", "19990000",
                "19990500", "91120200", "95000000", "95111250"}},
      {"", "  ", {"11000000", "11120200", "11130500", "17000000", "17250000", "17260000", "19990000",
                  "19990500", "91120200", "95000000", "95111250"}},
      // What is typed is searched for as it is.
      {"", "d'arco", {"17250000"}},
      {"17", "d'arco", {"17250000"}},
      {"", "50%", {"19990000"}},
      {"", "%", {"19990000"}},
      {"", "50_", {}},
      {"1_", "", {}},
      {"1%", "", {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(pesquisa(c.codigo, c.descricao), c.esperados)
        << "code \"" << c.codigo << "\" description \"" << c.descricao << "\"";
}

TEST(PesquisaReceitaOrcamentaria, SoAsCaixasVaziasMostramTudo) {
  EXPECT_FALSE(PesquisaReceitaOrcamentaria(u(""), u("")).ativa());
  EXPECT_FALSE(PesquisaReceitaOrcamentaria(u(""), u(" \t ")).ativa());
  EXPECT_FALSE(static_cast<bool>(PesquisaReceitaOrcamentaria(u(""), u("")).filtro()));
  EXPECT_TRUE(PesquisaReceitaOrcamentaria(u("1"), u("")).ativa());
  EXPECT_TRUE(PesquisaReceitaOrcamentaria(u(""), u("a")).ativa());
  // A row without a code is found by its description.
  EXPECT_TRUE(PesquisaReceitaOrcamentaria(u(""), u("iptu")).aceita(QString(), u("Dedução do IPTU")));
  EXPECT_FALSE(PesquisaReceitaOrcamentaria(u("9"), u("")).aceita(QString(), u("Dedução do IPTU")));
}

TEST(PesquisaReceitaOrcamentaria, FocoNaDescricaoSoComONove) {
  EXPECT_TRUE(FocoNaDescricao(u("9")));
  EXPECT_FALSE(FocoNaDescricao(u("91")));
  EXPECT_FALSE(FocoNaDescricao(u("1")));
  EXPECT_FALSE(FocoNaDescricao(u("")));
}

TEST(ContaSintetica, SoAContaNaoEscrituradaRecusaAEscolha) {
  ClientDataSet cds;
  EXPECT_FALSE(EscolhaSintetica(cds));  // nothing loaded
  MontaPlanoReceita(cds);
  struct Caso {
    const char* codigo;
    bool sintetica;
  } casos[] = {{"11000000", true}, {"11120200", false}, {"95000000", true}, {"95111250", false}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(cds.locate({u("CODIGO")}, {u(c.codigo)})) << c.codigo;
    EXPECT_EQ(EscolhaSintetica(cds), c.sintetica) << c.codigo;
    EXPECT_EQ(ContaSintetica(cds.record(cds.currentRow())), c.sintetica) << c.codigo;
  }
  // An empty list may close.
  cds.setFilter(PesquisaReceitaOrcamentaria(u("8"), u("")).filtro());
  ASSERT_TRUE(cds.isEmpty());
  EXPECT_FALSE(EscolhaSintetica(cds));
}

class CargaReceitaOrcamentaria : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString pasta = dir.path() + u'/';
  QString arquivo = pasta + u("ZARID_RECEITAORC_2016.XML");

  void grava(const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
  }
};

TEST_F(CargaReceitaOrcamentaria, CarregaOPlanoDoArquivoNoPrimeiroRegistro) {
  GravaPlanoReceita(pasta);
  ClientDataSet cds;
  ASSERT_TRUE(CarregaReceitaOrcamentaria(pasta, cds));
  EXPECT_EQ(cds.recordCount(), PlanoReceitaDeTeste().size());
  EXPECT_EQ(cds.currentRow(), 0);
  EXPECT_EQ(cds.text(u("CODIGO")), u("11000000"));
  EXPECT_EQ(cds.text(u("SUPERIOR")), QString());
  EXPECT_TRUE(cds.locate({u("CODIGO")}, {u("95111250")}));
  EXPECT_EQ(cds.text(u("SUPERIOR")), u("95000000"));
}

TEST_F(CargaReceitaOrcamentaria, ArquivoAusenteNaoDeixaNadaListado) {
  ClientDataSet cds;
  MontaPlanoReceita(cds);  // what an earlier search loaded
  EXPECT_FALSE(CarregaReceitaOrcamentaria(pasta, cds));
  EXPECT_FALSE(cds.isActive());
  EXPECT_EQ(cds.recordCount(), 0);
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());  // nothing is created
}

TEST_F(CargaReceitaOrcamentaria, ArquivoQuebradoOuSemOsCamposLevantaOErro) {
  ClientDataSet cds;
  MontaPlanoReceita(cds);
  grava("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
  EXPECT_THROW(CarregaReceitaOrcamentaria(pasta, cds), DataPacketError);
  EXPECT_FALSE(cds.isActive());

  // As the list reads the file again at each search: first a good chart, then one without the
  // synthetic mark.
  ClientDataSet lista;
  GravaPlanoReceita(pasta);
  ASSERT_TRUE(CarregaReceitaOrcamentaria(pasta, lista));
  grava("<?xml version=\"1.0\" standalone=\"yes\"?>"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"200\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CODIGO=\"11000000\" DESCRICAO=\"RECEITA TRIBUTÁRIA\"/>"
        "</ROWDATA></DATAPACKET>");
  try {
    CarregaReceitaOrcamentaria(pasta, lista);
    ADD_FAILURE() << "a chart without ESCRITURADA was loaded";
  } catch (const std::exception& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u("ESCRITURADA"))) << e.what();
  }
  EXPECT_FALSE(lista.isActive());
}
