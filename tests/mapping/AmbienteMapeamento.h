#pragma once
// A throw-away installation with the data module open, for the window tests of the mapping
// screens: the year's database from db/ and a fixture, messages recorded.

#include <QAbstractItemModel>
#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <memory>

#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "support/Instalacao.h"
#include "support/MensagensGravadas.h"
#include "support/TestDatabase.h"

struct AmbienteMapeamento {
  // `fixture` is a file of tests/fixtures/; `extra` is SQL run after it.
  explicit AmbienteMapeamento(const QString& fixture, const QString& extra = {})
      : inst(opcoes(fixture, extra)), dm(msg) {}

  // Another user of the same database.
  std::unique_ptr<fb::Connection> outraConexao() const {
    auto c = std::make_unique<fb::Connection>(ParametrosConexao());
    c->open();
    return c;
  }
  QVariant valor(const QString& sql, const QVariantList& parametros = {}) const {
    return outraConexao()->scalar(sql, parametros);
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : msg.mensagens) t << m.texto;
    return t;
  }

  testsupport::Instalacao inst;
  testsupport::MensagensGravadas msg;
  Tdm dm;

 private:
  static testsupport::Instalacao::Opcoes opcoes(const QString& fixture, const QString& extra) {
    testsupport::Instalacao::Opcoes o;
    o.scripts = {QStringLiteral("kepo.sql")};
    o.fixture = testsupport::readFixture(fixture) + QLatin1Char('\n') + extra;
    o.comPcasp = false;
    return o;
  }
};

// The text and the background of a grid cell.
inline QString celula(const QAbstractItemModel* m, int linha, int coluna) {
  return m->data(m->index(linha, coluna)).toString();
}
inline QColor fundo(const QAbstractItemModel* m, int linha, int coluna) {
  return m->data(m->index(linha, coluna), Qt::BackgroundRole).value<QColor>();
}
// The first row whose cell in `coluna` shows `texto`; -1 when none.
inline int linhaCom(const QAbstractItemModel* m, int coluna, const QString& texto) {
  for (int i = 0; i < m->rowCount(); ++i)
    if (celula(m, i, coluna) == texto) return i;
  return -1;
}
// A double click on a grid cell as a person gives it: a click, then the double click.
inline void duploCliqueNaCelula(QTableView* grid, const QModelIndex& indice) {
  grid->setCurrentIndex(indice);
  const QPoint p = grid->visualRect(indice).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
}
