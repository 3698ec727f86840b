// The current user's name and the screens' date formats.
#include <gtest/gtest.h>

#include <QLocale>

#include "base/FormatoData.h"
#include "base/Usuario.h"

namespace {

// Checks that the current user falls back to the system login when no name is given and is trimmed
// otherwise, and that dates use the dd/MM/yyyy convention with a settable short format.
TEST(Usuario, NomeEntregueOuLoginDoSistema) {
  // Both variables are set, so the result does not depend on which one the platform reads.
  qputenv("USER", "login.do.sistema");
  qputenv("USERNAME", "login.do.sistema");
  DefineUsuarioAtual({});
  EXPECT_EQ(UsuarioAtual(), QStringLiteral("login.do.sistema"));
  DefineUsuarioAtual(QStringLiteral(" JOSÉ "));
  EXPECT_EQ(UsuarioAtual(), QStringLiteral("JOSÉ"));
  // Clears the name again so later tests see the default.
  DefineUsuarioAtual({});
}

TEST(FormatoData, ConvencaoBrasileiraSemConfiguracaoRegional) {
  ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the tests run in the C locale";
  const QDateTime momento(QDate(2021, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(DataHoraSistema(momento), QStringLiteral("05/03/2021 14:07:09"));
  EXPECT_EQ(DataCurta(QDate(2017, 1, 2)), QStringLiteral("02/01/2017"));
  DefineFormatoDataCurta(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(DataCurta(QDate(2017, 1, 2)), QStringLiteral("2017-01-02"));
  // Puts the default format back for later tests.
  DefineFormatoDataCurta(QStringLiteral("dd/MM/yyyy"));
  EXPECT_EQ(FormatoDataCurta(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace
