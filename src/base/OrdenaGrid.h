#pragma once
// Title-click sorting of a grid bound to a client dataset (the maintenance and search screens).
//
// A click on the title of column C sorts by C ascending; a second click on the same column
// switches to descending, the next one back to ascending, and so on. A click on another column
// starts again ascending on that one. After each click the dataset goes to its first record.
// A dataset that is not open is left alone.
//
// The screens name the two sorts of a field F "idx" + F + "Asc" and "idx" + F + "Dec".

#include <QString>
#include <QVector>
#include <type_traits>

struct OrdemGrid {
  QString campo;
  bool descendente = false;
  bool operator==(const OrdemGrid& o) const {
    return campo == o.campo && descendente == o.descendente;
  }
};

// The sort a click on the title of `coluna` gives, from the dataset's sort now (empty: the order
// the rows were loaded in). Field names are compared without regard to case.
OrdemGrid OrdemAposClique(const QVector<OrdemGrid>& atual, const QString& coluna);

// "idx" + field + "Asc" or "Dec".
QString NomeIndice(const OrdemGrid& ordem);

// `OrdenaGrid` for any dataset that can say whether it is open, give and take its sort keys
// (each with `field` and `descending`) and go to its first record, as the client dataset does.
template <class DataSet>
void OrdenaGrid(DataSet* dados, const QString& coluna) {
  if (!dados || !dados->isActive()) return;
  QVector<OrdemGrid> atual;
  for (const auto& chave : dados->sort()) atual.append({chave.field, chave.descending});
  const OrdemGrid nova = OrdemAposClique(atual, coluna);
  using Chave = typename std::decay_t<decltype(dados->sort())>::value_type;
  Chave chave;
  chave.field = nova.campo;
  chave.descending = nova.descendente;
  dados->setSort({chave});
  dados->first();
}
