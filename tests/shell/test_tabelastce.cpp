// The court code tables: file names, built-in rows, messages and the lookup-list filter.
#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include "shell/TabelasTCE.h"
#include "support/MensagensGravadas.h"

namespace {

// Turns a UTF-8 literal into a QString, so expectations with accented letters or the en dash
// compare equal to what the tables return.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Each table has a fixed file name, and its path is the folder plus that name with no separator
// added, so the folder passed in must already end in '/'.
TEST(TabelasTCE, FilesAndSelectors) {
  const struct {
    TabelaTCE tabela;
    const char* arquivo;
    const char* selecao;
    // True for the tables whose rows are built into the program rather than read from their XML
    // file.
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
    // A null selector marks a table that no selection code reaches, so only the other rows are
    // checked for the reverse lookup.
    if (c.selecao) {
      EXPECT_EQ(TabelaDaSelecao(u(c.selecao)), c.tabela) << c.selecao;
    }
  }
  // The selection code must match exactly: an empty string, a single digit, a trailing space and
  // an unknown code all give an empty optional, with no trimming or padding.
  for (const char* outra : {"", "1", "02", "11 ", "99"})
    EXPECT_FALSE(TabelaDaSelecao(u(outra)).has_value()) << outra;
}

// The sources table has 29 built-in rows, from "00" to "94". Every description must be encodable
// in Windows-1252, and the en dash appears only in codes 50 to 55 and 62.
TEST(TabelasTCE, BuiltInRowsAsTheCourtPublishesThem) {
  const QVector<LinhaTabelaTCE> fontes = LinhasProprias(TabelaTCE::FonteRecurso);
  ASSERT_EQ(fontes.size(), 29);
  EXPECT_EQ(fontes.first().codigo, u("00"));
  EXPECT_EQ(fontes.first().descricao, u("Recursos Ordinários"));
  EXPECT_EQ(fontes[1].codigo, u("01"));
  EXPECT_EQ(fontes.last().codigo, u("94"));
  EXPECT_EQ(fontes.last().descricao, u("Remuneração de depósitos bancários"));

  // U+2013, the en dash, is one of the characters Windows-1252 can hold, so rows that carry it
  // still pass the canEncode check.
  const QChar travessao(0x2013);
  for (const auto& l : fontes) {
    EXPECT_TRUE(cp1252::canEncode(l.descricao)) << l.codigo.toStdString();
    const int n = l.codigo.toInt();
    const bool comTravessao = (n >= 50 && n <= 55) || n == 62;
    EXPECT_EQ(l.descricao.contains(travessao), comTravessao) << l.codigo.toStdString();
  }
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

  // A table without built-in rows gives an empty list rather than failing, which matches its false
  // flag in the first test.
  EXPECT_TRUE(LinhasProprias(TabelaTCE::ReceitaOrcamentaria).isEmpty());
}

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
  // Both notices share the same title, icon and single OK button, and differ only in their text,
  // which uses \r\r as paragraph breaks.
  for (const auto& m : mensagens.mensagens) {
    EXPECT_EQ(m.titulo, u("ATENÇÃO"));
    EXPECT_EQ(m.icone, IconeMensagem::Informacao);
    EXPECT_EQ(m.botoes, BotoesMensagem::Ok);
  }
}

// Codes of the sources table that a filter lets through.
QStringList codigosFiltrados(const FiltroListaTCE& filtro) {
  // Walks the built-in source rows in table order, so the expected lists below are in code order
  // and not sorted separately.
  QStringList r;
  for (const auto& l : LinhasProprias(TabelaTCE::FonteRecurso))
    if (filtro.aceita(l.codigo, l.descricao)) r << l.codigo;
  return r;
}

// With selection "01", the code "9" and a blank search, the filter keeps the codes that begin with
// 9. With any other prefix, with "9 " (the space is not trimmed), or with a whitespace-only search
// and no code, no filter is set, and all 29 rows pass.
TEST(FiltroListaTCE, NineListsTheCodesBeginningWithNine) {
  const FiltroListaTCE nove = FiltroListaTCE::daLista(u("01"), u("9"), u("  "));
  EXPECT_TRUE(nove.ativo());
  EXPECT_EQ(codigosFiltrados(nove), QStringList({"90", "91", "92", "93", "94"}));

  // Not on the millennium goals, where "9" is a goal of its own.
  EXPECT_FALSE(FiltroListaTCE::daLista(u("37"), u("9"), u("")).ativo());
  // Another code prefix with an empty search box sets no filter.
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u("5"), u("")).ativo());
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u("9 "), u("")).ativo());
  EXPECT_FALSE(FiltroListaTCE::daLista(u("01"), u(""), u("   ")).ativo());
  EXPECT_EQ(codigosFiltrados(FiltroListaTCE::daLista(u("01"), u("5"), u(""))).size(), 29);
}

// The search matches descriptions regardless of case, accented capitals included. With a code
// prefix it narrows further: "5" plus "saúde" keeps only 51 and 54 of the five health rows. An
// underscore matches any one character, and a parenthesis matches itself.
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
      {"01", "", "tran_fer", {"01", "02", "14", "15", "18", "19", "29", "50", "51", "52", "53",
                              "54", "55"}},
      {"01", "", "nada disso", {}},
  };
  for (const auto& c : casos) {
    const FiltroListaTCE f = FiltroListaTCE::daLista(u(c.selecao), u(c.codigo), u(c.pesquisa));
    EXPECT_TRUE(f.ativo());
    EXPECT_EQ(codigosFiltrados(f), c.esperado) << c.codigo << " / " << c.pesquisa;
  }
}

// Works like SQL LIKE over the whole text: % stands for any run of characters, empty included, and
// _ for exactly one. Matching is case-sensitive ("saude" fails "%AU%"), and a % in the pattern
// stays a wildcard that can also match a literal %.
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
