/*
 * Sets up a throw-away installation in its own temporary folder. The constructor writes Kepo.ini
 * with the year and base path and creates the year and TABDEF folders. It then builds the year
 * database and the PCASP database from cached templates. Only after that does it make the folder
 * the program folder, and the destructor clears it again.
 */
#include "support/Instalacao.h"

#include <QDir>
#include <stdexcept>

#include "platform/DataPacket.h"
#include "platform/IniFile.h"
#include "platform/IsqlScript.h"
#include "base/Configuracao.h"
#include "support/BancoDeTeste.h"
#include "support/TestDatabase.h"

namespace testsupport {

Instalacao::Instalacao(const Opcoes& o) : m_ano(o.ano) {
  // Without a valid folder every path below would be wrong, so construction stops here.
  if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
  IniFile ini(pasta() + QStringLiteral("Kepo.ini"));
  ini.writeString(QStringLiteral("KEPO"), QStringLiteral("Ano"), o.ano);
  ini.writeString(QStringLiteral("KEPO"), QStringLiteral("Caminho_Base_Dados"), pasta());
  QDir().mkpath(pastaAno());
  QDir().mkpath(pastaTabelas());
  // Created by the suite's database user, who then owns every object and may use them all.
  const QString usuario = QStringLiteral("WJSSKFG2"), senha = QStringLiteral("vupe");
  if (o.comBanco) CriaBancoDeTeste(banco(), o.scripts, o.fixture, usuario, senha);
  // The PCASP database gets its own scripts and no fixture.
  if (o.comPcasp)
    CriaBancoDeTeste(pastaTabelas() + QStringLiteral("TCE_PCASP.FDB"), o.scriptsPcasp, {}, usuario,
                     senha);
  // Set last, after the databases exist.
  DefinePastaPrograma(pasta());
}

Instalacao::~Instalacao() { DefinePastaPrograma({}); }

// For folder "/tmp/x/" and year "2017" this gives "/tmp/x/ARQ2017/".
QString Instalacao::pastaAno() const { return pasta() + QStringLiteral("ARQ") + m_ano + u'/'; }

QString Instalacao::banco() const {
  // With the same values: "/tmp/x/ARQ2017/KEPO2017.FDB".
  return pastaAno() + QStringLiteral("KEPO") + m_ano + QStringLiteral(".FDB");
}

void Instalacao::gravaSubelementos() const {
  DataPacket p;
  p.fields = {FieldDef::text(QStringLiteral("CODIGO"), 10), FieldDef::text(QStringLiteral("DESCRICAO"), 100)};
  p.rows = {{QStringLiteral("01"), QStringLiteral("DIÁRIAS")}};
  // The file name keeps 2013 whatever the installation's year is.
  p.save(pastaTabelas() + QStringLiteral("ZARID_SUBELEMDESP_2013.XML"));
}

}  // namespace testsupport
