#include "support/Instalacao.h"

#include <QDir>
#include <stdexcept>

#include "platform/IniFile.h"
#include "platform/IsqlScript.h"
#include "shell/Configuracao.h"
#include "support/TestDatabase.h"

namespace testsupport {
namespace {

// Created by the suite's database user, who then owns every object and may use them all.
void criaBanco(const QString& arquivo, const QStringList& scripts, const QString& fixture) {
  QString script = QStringLiteral(
                       "CREATE DATABASE %1 USER 'WJSSKFG2' PASSWORD 'vupe' PAGE_SIZE 8192 "
                       "DEFAULT CHARACTER SET WIN1252;\n")
                       .arg(fb::sqlLiteral(arquivo));
  for (const QString& s : scripts) script += readDbScript(s) + QLatin1Char('\n');
  if (!fixture.isEmpty()) script += fixture + QStringLiteral("\nCOMMIT;\n");
  fb::runIsqlScript(script);
}

}  // namespace

Instalacao::Instalacao(const Opcoes& o) : m_ano(o.ano) {
  if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
  IniFile ini(pasta() + QStringLiteral("Kepo.ini"));
  ini.writeString(QStringLiteral("KEPO"), QStringLiteral("Ano"), o.ano);
  ini.writeString(QStringLiteral("KEPO"), QStringLiteral("Caminho_Base_Dados"), pasta());
  QDir().mkpath(pastaAno());
  QDir().mkpath(pastaTabelas());
  if (o.comBanco) criaBanco(banco(), o.scripts, o.fixture);
  if (o.comPcasp) criaBanco(pastaTabelas() + QStringLiteral("TCE_PCASP.FDB"), o.scriptsPcasp, {});
  DefinePastaPrograma(pasta());
}

Instalacao::~Instalacao() { DefinePastaPrograma({}); }

QString Instalacao::pastaAno() const { return pasta() + QStringLiteral("ARQ") + m_ano + u'/'; }

QString Instalacao::banco() const {
  return pastaAno() + QStringLiteral("KEPO") + m_ano + QStringLiteral(".FDB");
}

}  // namespace testsupport
