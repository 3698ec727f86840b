#pragma once
// What the demo tests share: the options of a demo built from the sources' data rules and the
// parameters of a direct connection to one of its databases.

#include <QString>

#include "demo/InstalacaoDemo.h"
#include "platform/Firebird.h"

inline OpcoesDemo opcoesDemo(const QString& pasta, bool erros = false) {
  OpcoesDemo o;
  o.pasta = pasta;
  o.erros = erros;
  o.pastaScripts = QStringLiteral(TCEPB_DB_DIR);
  return o;
}

inline fb::ConnectionParams parametrosDemo(const QString& banco) {
  fb::ConnectionParams p;
  p.database = banco;
  p.user = QStringLiteral("SYSDBA");
  p.charset = QStringLiteral("WIN1252");
  return p;
}
