/*
 * Only a sort by exactly one key on the clicked column is flipped; e.g. [{"Nome",false}] clicked
 * on "NOME" gives {"NOME",true}.
 */
#include "base/OrdenaGrid.h"

OrdemGrid OrdemAposClique(const QVector<OrdemGrid>& atual, const QString& coluna) {
  const bool mesmaColuna =
      atual.size() == 1 && atual.first().campo.compare(coluna, Qt::CaseInsensitive) == 0;
  if (!mesmaColuna) return {coluna, false};
  return {coluna, !atual.first().descendente};
}

QString NomeIndice(const OrdemGrid& ordem) {
  return QStringLiteral("idx") + ordem.campo +
         (ordem.descendente ? QStringLiteral("Dec") : QStringLiteral("Asc"));
}
