#pragma once
// A fault that tcepb-demo --erros plants for the module to catch, with the tcepb-export run that
// shows it and what that run prints.

#include <QList>
#include <QString>
#include <QStringList>

struct ErroPlantado {
  QString descricao;  // the fault, one sentence

  // The run that shows it: month `mes` of entity `entidade` (TABEMPRESA.EMPRESA), the items
  // `arquivos` of the file list numbered as the list shows them (12 is "Empenhos"; none: the
  // period's own selection), in the installation `programa`, the files going to `pastaSaida`.
  int mes = 0;
  int entidade = 0;
  QList<int> arquivos;
  QString programa, pastaSaida;

  // What the run ends with: tcepb-export's exit status and a text it prints (a message, the
  // error-list entry "TIPO | ID | ERRO" or the check's text).
  int codigoSaida = 0;
  QString esperado;
};

// The arguments of tcepb-export for the run that shows `erro`.
QStringList ArgumentosExportacao(const ErroPlantado& erro);

// A command line a person can paste into a terminal: `programa` and `argumentos`, an argument
// with spaces between double quotes.
QString LinhaDeComando(const QString& programa, const QStringList& argumentos);
