#pragma once
// What the client dataset's own files share (ClientDataSet.cpp and ClientDataSetGravacao.cpp):
// the stored row and the value comparisons the change log needs. Not for use elsewhere.

#include <QVariant>
#include <QVector>

#include "platform/ClientDataSet.h"

struct ClientDataSet::Row {
  enum Status { Unchanged, Inserted, Modified };
  quint64 id = 0;
  QVector<QVariant> values;
  QVector<QVariant> original;  // values as loaded, kept from the first change on
  Status status = Unchanged;
};

namespace clientdataset {

inline bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Whether two values of the field are the same: null equals only null, texts compare as they
// are written, other types by value.
bool sameValue(const FieldDef& f, const QVariant& a, const QVariant& b);

}  // namespace clientdataset
