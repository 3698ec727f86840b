// The court code tables: file names, built-in rows, messages and the lookup-list filter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/DataPacket.h"
#include "base/TabelasTCE.h"
#include "support/MensagensGravadas.h"

namespace {

// Decodes UTF-8 literals, since the expected texts carry accented letters and en dashes.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Each table has a fixed XML file name, and with no file in the folder the path is the folder
// followed by that name. Only the first four tables have built-in rows. Five two-character list
// selections map to tables, and the two element tables have none.
TEST(TabelasTCE, FilesAndSelectors) {
  const struct {
    TabelaTCE tabela;
    const char* arquivo;
    const char* selecao;
    bool linhasProprias;
  } casos[] = {
      {TabelaTCE::FonteRecurso, "ZARID_FONTE_RECURSO_2017.XML", "01", true},
      {TabelaTCE::ReceitaExtra, "ZARID_RECEITAEXT_2014.XML", "09", true},
      {TabelaTCE::DespesaExtra, "ZARID_DESPESAEXT_2014.XML", "10", true},
      {TabelaTCE::ObjetivoMilenio, "ZARID_OBJMILENIO_2014.XML", "37", true},
      {TabelaTCE::ReceitaOrcamentaria, "ZARID_RECEITAORC_2016.XML", "11", false},
      {TabelaTCE::ElementoDespesa, "ZARID_ELEMDESP_2013.XML", nullptr, false},
      {TabelaTCE::SubelementoDespesa, "ZARID_SUBELEMDESP_2013.XML", nullptr, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ArquivoTabelaTCE(c.tabela), u(c.arquivo));
    EXPECT_EQ(CaminhoTabelaTCE(u("/kepo/TABDEF/"), c.tabela), u("/kepo/TABDEF/") + u(c.arquivo));
    EXPECT_EQ(TemLinhasProprias(c.tabela), c.linhasProprias) << c.arquivo;
    if (c.selecao) {
      EXPECT_EQ(TabelaDaSelecao(u(c.selecao)), c.tabela) << c.selecao;
    }
  }
  // Selection lookup is exact: no padding ("1"), no trimming ("11 "), and unknown or empty codes
  // give no table.
  for (const char* outra : {"", "1", "02", "11 ", "99"})
    EXPECT_FALSE(TabelaDaSelecao(u(outra)).has_value()) << outra;
}

// Codes stay text with their leading zeros ("00", "01"), and the counts are fixed: 29 sources, 4
// extra revenues, 6 extra expenses, 9 goals, none for budget revenue.
TEST(TabelasTCE, BuiltInRowsAsTheCourtPublishesThem) {
  const QVector<LinhaTabelaTCE> fontes = LinhasProprias(TabelaTCE::FonteRecurso);
  ASSERT_EQ(fontes.size(), 29);
  EXPECT_EQ(fontes.first().codigo, u("00"));
  EXPECT_EQ(fontes.first().descricao, u("Recursos Ordinários"));
  EXPECT_EQ(fontes[1].codigo, u("01"));
  EXPECT_EQ(fontes.last().codigo, u("94"));
  EXPECT_EQ(fontes.last().descricao, u("Remuneração de depósitos bancários"));

  // U+2013 is the en dash. Every description must encode in Windows-1252, and the dash appears in
  // exactly codes 50–55 and 62, so a plain hyphen elsewhere cannot pass for it.
  const QChar travessao(0x2013);
  for (const auto& l : fontes) {
    EXPECT_TRUE(cp1252::canEncode(l.descricao)) << l.codigo.toStdString();
    const int n = l.codigo.toInt();
    const bool comTravessao = (n >= 50 && n <= 55) || n == 62;
    EXPECT_EQ(l.descricao.contains(travessao), comTravessao) << l.codigo.toStdString();
  }
  // Codes are sparse, so index 20 holds code 55, not code 20.
  EXPECT_EQ(fontes[20].codigo, u("55"));
  EXPECT_EQ(fontes[20].descricao,
            u("Transferência de Convênios \u2013 Outros - Estadual/Municipal/Outros"));
  EXPECT_EQ(fontes[23].descricao, u("FE \u2013 Petrobras"));

  const QVector<LinhaTabelaTCE> receitas = LinhasProprias(TabelaTCE::ReceitaExtra);
  ASSERT_EQ(receitas.size(), 4);
  EXPECT_EQ(receitas[1].codigo, u("10000015"));
  EXPECT_EQ(receitas[1].descricao, u("Débitos de Tesouraria"));

  const QVector<LinhaTabelaTCE> despesas = LinhasProprias(TabelaTCE::DespesaExtra);
  ASSERT_EQ(despesas.size(), 6);
  EXPECT_EQ(despesas[3].codigo, u("20000017"));
  EXPECT_EQ(despesas[3].descricao, u("Consignações"));

  const QVector<LinhaTabelaTCE> objetivos = LinhasProprias(TabelaTCE::ObjetivoMilenio);
  ASSERT_EQ(objetivos.size(), 9);
  EXPECT_EQ(objetivos[8].codigo, u("9"));
  EXPECT_EQ(objetivos[8].descricao, u("Outros Objetivos"));

  EXPECT_TRUE(LinhasProprias(TabelaTCE::ReceitaOrcamentaria).isEmpty());
}

// Texts are compared to the character, including the "\r\r" breaks and the trailing space, so any
// change of wording must change this test too.
TEST(TabelasTCE, MessagesOfTheLookupLists) {
  testsupport::MensagensGravadas mensagens;
  AvisaArquivoNaoEncontrado(mensagens);
  AvisaAtualizeArquivo(mensagens);
  ASSERT_EQ(mensagens.mensagens.size(), 2);
  EXPECT_EQ(mensagens.mensagens[0].texto,
            u("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
              "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "));
  EXPECT_EQ(mensagens.mensagens[1].texto,
            u("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
              "Arquivos Auxiliares (Tabdef)\r\rInstale o Aplicativo "));
  // Both messages share the title, the information icon and the single Ok button.
  for (const auto& m : mensagens.mensagens) {
    EXPECT_EQ(m.titulo, u("ATENÇÃO"));
    EXPECT_EQ(m.icone, IconeMensagem::Informacao);
    EXPECT_EQ(m.botoes, BotoesMensagem::Ok);
  }
}

// A reference-table folder as the configuration gives it: ending with a separator.
class PastaTabelas : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Fields initialise in declaration order: dir must come before pasta, or pasta would read a
  // directory not yet created. The separator matters because CaminhoTabelaTCE only appends the
  // file name.
  QString pasta = dir.path() + u'/';
  testsupport::MensagensGravadas mensagens;

  QString caminho(TabelaTCE t) const { return CaminhoTabelaTCE(pasta, t); }
  // Returns a marker when the file cannot be read, so a missing file never compares equal to an
  // empty one.
  QByteArray bytesDe(TabelaTCE t) const {
    QFile f(caminho(t));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // A failed ASSERT here only leaves the helper; the test goes on, with the failure recorded.
  void grava(TabelaTCE t, const QByteArray& bytes) const {
    QFile f(caminho(t));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Reads every record by index, so the result does not depend on the current row.
  static QStringList codigos(const ClientDataSet& cds) {
    QStringList r;
    for (int i = 0; i < cds.recordCount(); ++i) r << cds.record(i).text(QStringLiteral("CODIGO"));
    return r;
  }
};

// In an empty folder, selection "01" writes the sources file from the built-in rows and reports
// Criada with no message. The dataset is then open on row 0.
TEST_F(PastaTabelas, SourcesTableIsCreatedInAnEmptyFolderAndReadBack) {
  ClientDataSet cds;
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("01"), cds, mensagens), SituacaoTabelaTCE::Criada);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({"ZARID_FONTE_RECURSO_2017.XML"}));
  ASSERT_TRUE(cds.isActive());
  EXPECT_EQ(cds.recordCount(), 29);
  EXPECT_EQ(cds.currentRow(), 0);
  EXPECT_EQ(cds.text(u("CODIGO")), u("00"));

  // The file as any reader sees it: two text fields of 256, not required, the rows in order.
  const DataPacket pacote = DataPacket::load(caminho(TabelaTCE::FonteRecurso));
  ASSERT_EQ(pacote.fields.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pacote.fields[i].name, i == 0 ? u("CODIGO") : u("DESCRICAO"));
    EXPECT_EQ(pacote.fields[i].type, FieldType::Text);
    EXPECT_EQ(pacote.fields[i].size, 256);
    EXPECT_FALSE(pacote.fields[i].required);
  }
  const QVector<LinhaTabelaTCE> esperadas = LinhasProprias(TabelaTCE::FonteRecurso);
  ASSERT_EQ(pacote.rows.size(), esperadas.size());
  for (int i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(pacote.rows[i][0].toString(), esperadas[i].codigo);
    EXPECT_EQ(pacote.rows[i][1].toString(), esperadas[i].descricao);
  }

  // A second request loads the same file, unchanged, with the same rows.
  const QByteArray gravado = bytesDe(TabelaTCE::FonteRecurso);
  ClientDataSet outra;
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("01"), outra, mensagens), SituacaoTabelaTCE::Carregada);
  EXPECT_EQ(bytesDe(TabelaTCE::FonteRecurso), gravado);
  EXPECT_EQ(codigos(outra), codigos(cds));
  EXPECT_EQ(codigos(outra).mid(0, 3), QStringList({"00", "01", "02"}));  // leading zeros kept
  ASSERT_TRUE(outra.locate({u("CODIGO")}, {u("50")}));
  EXPECT_EQ(outra.text(u("DESCRICAO")),
            u("Transferência de Convênios \u2013 Educação \u2013 Federal"));
}

// encode must turn the en dash into the single byte 0x96, and decode must turn it back, so the
// dash survives a round trip through a Windows-1252 file.
TEST_F(PastaTabelas, EnDashesSurviveTheWindows1252RoundTrip) {
  ClientDataSet cds;
  ASSERT_EQ(AbreTabelaDaLista(pasta, u("01"), cds, mensagens), SituacaoTabelaTCE::Criada);
  ASSERT_TRUE(cds.locate({u("CODIGO")}, {u("62")}));
  const QString descricao = cds.text(u("DESCRICAO"));
  EXPECT_EQ(descricao, u("FE \u2013 Petrobras"));
  const QByteArray ansi = cp1252::encode(descricao);
  EXPECT_EQ(ansi, QByteArray("FE \x96 Petrobras"));
  EXPECT_EQ(cp1252::decode(ansi), descricao);

  // The same table as another program of the suite writes it, in Windows-1252.
  ClientDataSet outra;
  // Raw Windows-1252 bytes: the expected "Consignações – INSS" shows the loader must follow the
  // file's encoding declaration for the accented letters and the dash.
  grava(TabelaTCE::ReceitaExtra,
        "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CODIGO=\"10000014\" DESCRICAO=\"Consigna\xe7\xf5" "es \x96 INSS\"/>"
        "</ROWDATA></DATAPACKET>");
  ASSERT_TRUE(CarregaTabelaTCE(pasta, TabelaTCE::ReceitaExtra, outra));
  EXPECT_EQ(outra.text(u("DESCRICAO")), u("Consignações \u2013 INSS"));
}

// Each of the four selections creates only its own file, so four files remain at the end.
TEST_F(PastaTabelas, EachOfTheFourTablesIsCreatedWithItsRows) {
  const struct {
    const char* selecao;
    TabelaTCE tabela;
    int linhas;
  } casos[] = {{"01", TabelaTCE::FonteRecurso, 29},
               {"09", TabelaTCE::ReceitaExtra, 4},
               {"10", TabelaTCE::DespesaExtra, 6},
               {"37", TabelaTCE::ObjetivoMilenio, 9}};
  for (const auto& c : casos) {
    ClientDataSet cds;
    EXPECT_EQ(AbreTabelaDaLista(pasta, u(c.selecao), cds, mensagens), SituacaoTabelaTCE::Criada);
    EXPECT_EQ(cds.recordCount(), c.linhas) << c.selecao;
    EXPECT_EQ(cds.text(u("CODIGO")), LinhasProprias(c.tabela).first().codigo) << c.selecao;
    EXPECT_TRUE(QFile::exists(caminho(c.tabela))) << c.selecao;
  }
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 4);
}

// A file already there, with other rows and required fields, wins. CriaTabelaTCE returns false,
// the open loads its two rows, and its bytes stay the same.
TEST_F(PastaTabelas, AnExistingFileIsNeverOverwritten) {
  ClientDataSet escrito;
  escrito.setFields({FieldDef::text(u("CODIGO"), 256, true), FieldDef::text(u("DESCRICAO"), 256, true)});
  escrito.createDataSet();
  for (const char* codigo : {"10000099", "10000098"}) {
    escrito.append();
    escrito.setValue(u("CODIGO"), u(codigo));
    escrito.setValue(u("DESCRICAO"), u("Publicada pelo Tribunal"));
    escrito.post();
  }
  escrito.saveToFile(caminho(TabelaTCE::ReceitaExtra));
  const QByteArray antes = bytesDe(TabelaTCE::ReceitaExtra);

  ClientDataSet cds;
  EXPECT_FALSE(CriaTabelaTCE(pasta, TabelaTCE::ReceitaExtra, cds));
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("09"), cds, mensagens), SituacaoTabelaTCE::Carregada);
  EXPECT_EQ(codigos(cds), QStringList({"10000099", "10000098"}));
  EXPECT_EQ(bytesDe(TabelaTCE::ReceitaExtra), antes);
}

// Budget revenue has no built-in rows, so a missing file gives NaoEncontrada and the not-found
// message. Nothing is written, and the dataset stays closed.
TEST_F(PastaTabelas, MissingBudgetRevenueTableShowsTheMessageAndCreatesNothing) {
  ClientDataSet cds;
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("11"), cds, mensagens), SituacaoTabelaTCE::NaoEncontrada);
  ASSERT_EQ(mensagens.mensagens.size(), 1);
  EXPECT_EQ(mensagens.mensagens[0].titulo, u("ATENÇÃO"));
  EXPECT_TRUE(mensagens.mensagens[0].texto.startsWith(u("Arquivo XML não encontrado")));
  EXPECT_EQ(mensagens.mensagens[0].icone, IconeMensagem::Informacao);
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(cds.isActive());
  EXPECT_EQ(cds.recordCount(), 0);

  // The three distributed tables are never created.
  for (TabelaTCE t : {TabelaTCE::ReceitaOrcamentaria, TabelaTCE::ElementoDespesa,
                      TabelaTCE::SubelementoDespesa}) {
    EXPECT_FALSE(CriaTabelaTCE(pasta, t, cds));
    EXPECT_FALSE(CarregaTabelaTCE(pasta, t, cds));
  }
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
  // "02" maps to no table, so the open throws instead of reporting a state.
  EXPECT_THROW(AbreTabelaDaLista(pasta, u("02"), cds, mensagens), std::invalid_argument);
}

// A distributed file loads as it is, with an extra ESCRITURADA field and other widths, and the
// rows stay in file order.
TEST_F(PastaTabelas, DistributedBudgetRevenueTableIsLoaded) {
  grava(TabelaTCE::ReceitaOrcamentaria,
        "<?xml version=\"1.0\" standalone=\"yes\"?>"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ESCRITURADA\" fieldtype=\"string\" WIDTH=\"1\"/>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"200\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW ESCRITURADA=\"N\" CODIGO=\"11000000\" DESCRICAO=\"Receita Tributária\"/>"
        "<ROW ESCRITURADA=\"S\" CODIGO=\"91120200\" DESCRICAO=\"Dedução do IPTU\"/>"
        "<ROW ESCRITURADA=\"S\" CODIGO=\"97000000\" DESCRICAO=\"Dedução da Receita\"/>"
        "</ROWDATA></DATAPACKET>");
  ClientDataSet cds;
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("11"), cds, mensagens), SituacaoTabelaTCE::Carregada);
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
  EXPECT_EQ(codigos(cds), QStringList({"11000000", "91120200", "97000000"}));

  // The arguments are the selection, a code prefix and the search text. The prefix "9" keeps codes
  // starting with 9, and adding "iptu" also matches the description without case. An empty prefix
  // and search lift the filter, bringing back all three rows.
  FiltraTabelaDaLista(cds, FiltroListaTCE::daLista(u("11"), u("9"), u("")));
  EXPECT_EQ(codigos(cds), QStringList({"91120200", "97000000"}));
  FiltraTabelaDaLista(cds, FiltroListaTCE::daLista(u("11"), u("9"), u("iptu")));
  EXPECT_EQ(codigos(cds), QStringList({"91120200"}));
  FiltraTabelaDaLista(cds, FiltroListaTCE::daLista(u("11"), u(""), u("")));
  EXPECT_EQ(cds.recordCount(), 3);
}

// On the sources list, "9" keeps 90–94 and puts the cursor on the first of them. On the goals list
// ("37"), it filters nothing and all nine rows remain.
TEST_F(PastaTabelas, NineFilterOnTheLoadedTables) {
  ClientDataSet fontes, objetivos;
  ASSERT_EQ(AbreTabelaDaLista(pasta, u("01"), fontes, mensagens), SituacaoTabelaTCE::Criada);
  ASSERT_EQ(AbreTabelaDaLista(pasta, u("37"), objetivos, mensagens), SituacaoTabelaTCE::Criada);

  FiltraTabelaDaLista(fontes, FiltroListaTCE::daLista(u("01"), u("9"), u("")));
  EXPECT_EQ(codigos(fontes), QStringList({"90", "91", "92", "93", "94"}));
  EXPECT_EQ(fontes.currentRow(), 0);
  EXPECT_EQ(fontes.text(u("CODIGO")), u("90"));

  FiltraTabelaDaLista(objetivos, FiltroListaTCE::daLista(u("37"), u("9"), u("")));
  EXPECT_EQ(objetivos.recordCount(), 9);
}

// Codes of the sources table that a filter lets through.
QStringList codigosFiltrados(const FiltroListaTCE& filtro) {
  // Applies the filter to the built-in source rows directly, with no dataset or file involved.
  QStringList r;
  for (const auto& l : LinhasProprias(TabelaTCE::FonteRecurso))
    if (filtro.aceita(l.codigo, l.descricao)) r << l.codigo;
  return r;
}

// A search of only spaces counts as empty, so "9" alone turns the filter on for this list.
TEST(FiltroListaTCE, NineListsTheCodesBeginningWithNine) {
  const FiltroListaTCE nove = FiltroListaTCE::daLista(u("01"), u("9"), u("  "));
  EXPECT_TRUE(nove.ativo());
  EXPECT_EQ(codigosFiltrados(nove), QStringList({"90", "91", "92", "93", "94"}));

  // Not on the millennium goals, where "9" is a goal of its own.
  EXPECT_FALSE(FiltroListaTCE::daLista(u("37"), u("9"), u("")).ativo());
  // Another code prefix with an empty search box sets no filter.
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u("5"), u("")).ativo());
  // The prefix is compared exactly, so "9 " is not "9". A blank search with no prefix sets
  // nothing, and an inactive filter lets all 29 rows through.
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u("9 "), u("")).ativo());
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u(""), u("   ")).ativo());
  EXPECT_EQ(codigosFiltrados(FiltroListaTCE::daLista(u("01"), u("5"), u(""))).size(), 29);
}

// A search matches the description without case, accented capitals included ("CONVÊNIOS" finds
// "Convênios"). With a search present, any prefix ("5", "9") narrows further, unlike an empty
// search where only "9" counts. Brackets and "_" are taken literally, so "tran_fer" finds nothing.
TEST(FiltroListaTCE, SearchInTheDescriptionWithOrWithoutACodePrefix) {
  const struct {
    const char* selecao;
    const char* codigo;
    const char* pesquisa;
    QStringList esperado;
  } casos[] = {
      {"01", "", "saúde", {"02", "12", "51", "54", "61"}},
      {"01", "5", "saúde", {"51", "54"}},
      {"01", "", "CONVÊNIOS – OUTROS", {"52", "55"}},
      {"01", "", "petro", {"62"}},
      {"01", "9", "crédito", {"90", "91"}},
      {"01", "", "fundeb (m", {"18"}},
      {"01", "", "tran_fer", {}},  // typed text is searched as it is: "_" is no wildcard
      {"01", "", "nada disso", {}},
  };
  for (const auto& c : casos) {
    const FiltroListaTCE f = FiltroListaTCE::daLista(u(c.selecao), u(c.codigo), u(c.pesquisa));
    EXPECT_TRUE(f.ativo());
    EXPECT_EQ(codigosFiltrados(f), c.esperado) << c.codigo << " / " << c.pesquisa;
  }
}

// The whole text must match: "%" takes any run, including an empty one, and "_" takes exactly one
// character. Without an escape, "100%" still matches itself because the last "%" takes nothing.
// Comparison keeps case ("saude" fails "%AU%") and treats accented letters as ordinary characters.
TEST(ComparaLike, WildcardsOfTheDatasetFilters) {
  const struct {
    const char* texto;
    const char* padrao;
    bool casa;
  } casos[] = {
      {"9", "9%", true},         {"90", "9%", true},      {"09", "9%", false},
      {"", "%", true},           {"", "", true},          {"a", "", false},
      {"abc", "%b%", true},      {"abc", "a_c", true},    {"abc", "a_", false},
      {"aXbXc", "%X%c", true},   {"abcb", "%b", true},    {"abca", "%b", false},
      {"100%", "100%", true},    {"SAÚDE", "%AÚ%", true}, {"saude", "%AU%", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ComparaLike(u(c.texto), u(c.padrao)), c.casa) << c.texto << " like " << c.padrao;
}

}  // namespace

// A table stored in other letters (copied from a Windows machine, say) is the same table: it is
// read, never replaced by a second file with the built-in rows beside it.
TEST_F(PastaTabelas, ATabelaGravadaEmMinusculasEhAMesma) {
  {
    // The table is stored under a lower-case name, as a copy from a case-blind file system would
    // leave it.
    QFile f(pasta + u("zarid_fonte_recurso_2017.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
            "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
            "<ROW CODIGO=\"77\" DESCRICAO=\"Fonte do TCE\"/>"
            "</ROWDATA></DATAPACKET>");
  }
  // CaminhoTabelaTCE must return the existing lower-case file, so the open loads it rather than
  // creating a second file in capitals beside it.
  EXPECT_EQ(caminho(TabelaTCE::FonteRecurso), pasta + u("zarid_fonte_recurso_2017.xml"));
  ClientDataSet cds;
  EXPECT_EQ(AbreTabelaDaLista(pasta, u("01"), cds, mensagens), SituacaoTabelaTCE::Carregada);
  EXPECT_EQ(codigos(cds), QStringList({"77"}));
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({"zarid_fonte_recurso_2017.xml"}));
  EXPECT_TRUE(mensagens.mensagens.isEmpty());
}
