// The entity box of the export run: the look-up of a typed entity and the managing unit that
// follows it.
#include <gtest/gtest.h>

#include "support/AmbienteExportacao.h"

using namespace testsupport;

namespace {

// Checks how the export run looks up an entity from typed text and how choosing that entity sets
// the managing unit. Each test builds an export environment with one extra entity, code 3, that
// has no managing unit code. It also presets the selected unit to 999999, so the tests can see
// whether it was replaced. LocalizaEntidade turns text into an optional entity. The chooser's
// EscolheEntidade then copies the code into the selection and either takes the entity's unit or
// keeps the preset and posts a warning whose menu path depends on the origin.
class EntidadeExportacao : public ::testing::Test {
 protected:
  // The preset lets the first test prove the unit was overwritten and the second prove it was
  // kept.
  void SetUp() override { amb.run->selecao.unidade = QStringLiteral("999999"); }

  // Entity 3 is inserted without CODAUDESP, which is what sends the second test down the warning
  // path.
  AmbienteExportacao amb{
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'FUNDO MUNICIPAL', 3);")};
  // Members initialise in declaration order, so amb is fully built before run and msg take their
  // addresses from it.
  ExportacaoSagres* run = amb.run.get();
  MensagensGravadas& msg = amb.msg;
};

TEST_F(EntidadeExportacao, EntidadeComUnidadeGestoraDefineAUnidade) {
  // Surrounding spaces are trimmed before the look-up: " 2 " finds entity 2, whose code comes back
  // as plain "2".
  const auto e = run->LocalizaEntidade(QStringLiteral(" 2 "));
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->EMPRESA, QStringLiteral("2"));
  EXPECT_EQ(e->NOME, QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_EQ(e->CODAUDESP, QStringLiteral("201002"));
  // With a unit code present, the selection takes 201002 over the preset and no message is
  // recorded.
  amb.escolha->EscolheEntidade(*e, OrigemEntidade::Digitada);
  EXPECT_EQ(run->selecao.empresa, QStringLiteral("2"));
  EXPECT_EQ(run->selecao.unidade, QStringLiteral("201002"));
  EXPECT_TRUE(msg.mensagens.isEmpty());
}

TEST_F(EntidadeExportacao, EntidadeSemUnidadeGestoraAvisaConformeAOrigem) {
  const auto e = run->LocalizaEntidade(QStringLiteral("3"));
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(e->CODAUDESP.isEmpty());
  const QString inicio = QStringLiteral(
      "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão "
      "Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r");
  // The same entity is chosen both ways, so each call records one warning in call order, Pesquisa
  // first, differing only in the menu path.
  amb.escolha->EscolheEntidade(*e, OrigemEntidade::Pesquisa);
  amb.escolha->EscolheEntidade(*e, OrigemEntidade::Digitada);
  ASSERT_EQ(msg.mensagens.size(), 2);
  EXPECT_EQ(msg.mensagens[0].texto,
            inicio + QStringLiteral("   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades "
                                    "Contábeis (KEPO - SAGRES)"));
  EXPECT_EQ(msg.mensagens[1].texto,
            inicio + QStringLiteral("   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades "
                                    "Contábeis (KEPO - SAGRES)"));
  for (const auto& m : msg.mensagens) {
    EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(m.icone, IconeMensagem::Aviso);
  }
  // The entity code is still taken, but the unit keeps 999999 because entity 3 has none to give.
  EXPECT_EQ(run->selecao.empresa, QStringLiteral("3"));
  EXPECT_EQ(run->selecao.unidade, QStringLiteral("999999"));
}

TEST_F(EntidadeExportacao, TextoQueNaoEEntidadeNaoEncontraNada) {
  // Unknown code, empty text, letters, SQL-shaped text and a decimal all give an empty result.
  for (const char* texto : {"99", "", "abc", "1 OR 1=1", "1'; DELETE FROM TABEMPRESA; --", "1.0"})
    EXPECT_FALSE(run->LocalizaEntidade(QString::fromLatin1(texto)).has_value()) << texto;
  // TABEMPRESA still holds its three rows, so none of the texts reached the database as a
  // statement.
  EXPECT_EQ(amb.dm->Conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")).toInt(), 3);
}

}  // namespace
