// "Empty" in a layout's validations: trimmed as the suite trims, spaces and control characters
// only; a text of other blanks (a non-breaking space) is not empty.
#include <gtest/gtest.h>

#include "layouts/GeracaoLayout.h"
#include "support/AmbienteExportacao.h"

using namespace testsupport;

namespace {

TEST(VazioNaValidacao, SoEspacosECaracteresDeControle) {
  AmbienteExportacao amb;
  amb.escolha->EscolheMes(3);
  ContextoGeracao& run = *amb.run;
  run.estado.PREFIXO = QStringLiteral("X");
  run.estado.CaminhoTXT = amb.saida + QStringLiteral("X");
  Layout l;
  l.arquivo = QStringLiteral("Vazio.txt");
  l.numeroErro = 1;
  l.tag = QStringLiteral("VAZIO");
  // One row per case: its key and its text.
  l.sql = [](ContextoGeracao&) {
    return QStringLiteral(
        "SELECT 'ESPACOS' AS CHAVE, CAST('   ' AS VARCHAR(10)) AS TEXTO FROM RDB$DATABASE "
        "UNION ALL SELECT 'NULO', CAST(NULL AS VARCHAR(10)) FROM RDB$DATABASE "
        "UNION ALL SELECT 'CONTROLE', ASCII_CHAR(1) || ASCII_CHAR(9) || ' ' FROM RDB$DATABASE "
        "UNION ALL SELECT 'NBSP', ' ' || ASCII_CHAR(160) || ' ' FROM RDB$DATABASE "
        "UNION ALL SELECT 'TEXTO', ' A ' FROM RDB$DATABASE");
  };
  l.validacoes = {{Vazio(QStringLiteral("TEXTO")), QStringLiteral("INFORME"), QStringLiteral("VAZIO"),
                   Coluna(QStringLiteral("CHAVE"))}};
  l.campos = {Bruto(8, QStringLiteral("CHAVE"))};
  GeraLayout(run, l);
  QStringList chaves;
  for (const EntradaErro& e : amb.run->Erros().entradas()) chaves << e.ID.trimmed();
  EXPECT_EQ(chaves, (QStringList{QStringLiteral("ESPACOS"), QStringLiteral("NULO"),
                                 QStringLiteral("CONTROLE")}));
}

}  // namespace
