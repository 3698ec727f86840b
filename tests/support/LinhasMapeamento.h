#pragma once
// For the migration tests: the rows of DESDIS or RECDIS as "FICHA:COD_TCE:BALCO_TCE", in FICHA
// order, separated by blanks; "~" stands for NULL.

#include <QStringList>

#include "base/Tdm.h"

namespace testsupport {

inline QString LinhasMapeamento(Tdm& dm, const QString& tabela) {
  fb::Query q(dm.Conexao, QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM ") + tabela +
                              QStringLiteral(" ORDER BY FICHA"));
  q.open();
  QStringList linhas;
  auto texto = [&](int i) { return q.isNull(i) ? QStringLiteral("~") : q.value(i).toString(); };
  while (q.next()) linhas << texto(0) + u':' + texto(1) + u':' + texto(2);
  return linhas.join(u' ');
}

}  // namespace testsupport
