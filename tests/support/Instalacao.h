#pragma once
// A small installation of the suite for tests: a program folder with "Kepo.ini" (local mode,
// year 2017) that becomes the module's program folder while the object lives, the year folder
// with its database made from db/ scripts and a fixture, and optionally the PCASP database.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class Instalacao {
 public:
  struct Opcoes {
    QStringList scripts;        // schema scripts of db/ for the year's database
    QString fixture;            // SQL run after them
    bool comBanco = true;       // create ARQ2017/KEPO2017.FDB
    bool comPcasp = true;       // create TABDEF/TCE_PCASP.FDB
    QStringList scriptsPcasp = {QStringLiteral("pcasp.sql")};  // scripts of db/ for the PCASP database
    QString ano = QStringLiteral("2017");
  };
  explicit Instalacao(const Opcoes& opcoes);
  Instalacao() : Instalacao(Opcoes{}) {}
  ~Instalacao();

  QString pasta() const { return m_dir.path() + QLatin1Char('/'); }
  QString banco() const;  // the year's database file
  QString pastaTabelas() const { return pasta() + QStringLiteral("TABDEF/"); }
  QString pastaAno() const;
  // The court's sub-element table (ZARID_SUBELEMDESP_2013.XML) with one sub-element, "01
  // DIÁRIAS": the monthly send stops without it.
  void gravaSubelementos() const;

 private:
  QTemporaryDir m_dir;
  QString m_ano;
};

}  // namespace testsupport
