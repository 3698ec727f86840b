/*
 * Turns a planted fault into the tcepb-export arguments that reproduce it, and joins program and
 * arguments into one line to paste.
 */
#include "demo/ErroPlantado.h"

#include <QDir>

QStringList ArgumentosExportacao(const ErroPlantado& erro) {
  // Month 3 becomes "03"; paths are cleaned and given native separators.
  QStringList a{QStringLiteral("--programa"), QDir::toNativeSeparators(QDir::cleanPath(erro.programa)),
                QStringLiteral("--mes"),      QStringLiteral("%1").arg(erro.mes, 2, 10, QLatin1Char('0')),
                QStringLiteral("--entidade"), QString::number(erro.entidade),
                QStringLiteral("--saida"),    QDir::toNativeSeparators(QDir::cleanPath(erro.pastaSaida))};
  if (!erro.arquivos.isEmpty()) {
    QStringList itens;
    for (int i : erro.arquivos) itens << QString::number(i);
    a << QStringLiteral("--arquivos") << itens.join(u',');
  }
  return a;
}

QString LinhaDeComando(const QString& programa, const QStringList& argumentos) {
  QStringList partes;
  for (const QString& p : QStringList{programa} + argumentos)
    partes << (p.isEmpty() || p.contains(u' ') ? u'"' + p + u'"' : p);
  return partes.join(u' ');
}
