// The client dataset's change log: what was inserted, changed and deleted since the rows were
// loaded, accepting or undoing it, and sending it to a table of the database (applyUpdates,
// applyAndCommit), with the reconcile rule for the rows the database refuses.

#include "platform/ClientDataSet.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "platform/ClientDataSetInterno.h"

using clientdataset::isNullValue;
using clientdataset::sameValue;

namespace {

// Table and field names are spliced into the SQL text, so each must be a plain identifier; values
// never pass through here, they are bound as parameters.
void requireIdentifier(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  if (!plain.match(name).hasMatch())
    throw std::invalid_argument(("not a plain SQL name: " + name).toStdString());
}

}  // namespace

// A failed delete is undone so the row reappears; a failed insert or change stays in the log with
// its edited values.
ReconcileAction defaultReconcile(const ApplyFailure& failure) {
  return failure.change.kind == ChangeKind::Deleted ? ReconcileAction::Cancel : ReconcileAction::Keep;
}

// ---- change log ----

Change ClientDataSet::changeOf(const Row& row) const {
  Change c;
  c.rowId = row.id;
  c.values = row.values;
  // Only called for inserted or modified rows; an inserted row leaves original empty.
  c.kind = row.status == Row::Inserted ? ChangeKind::Inserted : ChangeKind::Modified;
  if (row.status == Row::Modified) c.original = row.original;
  return c;
}

int ClientDataSet::changeCount() const {
  // Deleted rows count from their own list; live rows count only when their status is not
  // Unchanged.
  int n = int(m_deleted.size());
  for (const auto& r : m_rows)
    if (r->status != Row::Unchanged) ++n;
  return n;
}

QVector<Change> ClientDataSet::changes() const {
  QVector<Change> out;
  for (const auto& r : m_deleted) {
    Change c;
    c.rowId = r->id;
    c.kind = ChangeKind::Deleted;
    c.values = r->values;
    // A deleted row that was never edited has no stored original, so its values serve as the
    // originals the WHERE clause compares.
    c.original = r->status == Row::Modified ? r->original : r->values;
    out.push_back(c);
  }
  // Deletes come first, then modified rows, then inserted ones; applyUpdates sends its statements
  // in this order.
  for (Row::Status s : {Row::Modified, Row::Inserted})
    for (const auto& r : m_rows)
      if (r->status == s) out.push_back(changeOf(*r));
  return out;
}

void ClientDataSet::mergeChangeLog() {
  requireActive();
  checkBrowse();
  for (auto& r : m_rows) {
    r->status = Row::Unchanged;
    r->original.clear();
  }
  m_deleted.clear();
}

void ClientDataSet::reconcile(Row* row, ChangeKind kind, ReconcileAction action) {
  if (action == ReconcileAction::Keep || row == nullptr) return;
  if (kind == ChangeKind::Inserted) {
    // The view holds raw pointers, so the row leaves the view before its owning pointer in m_rows
    // is erased and destroys it.
    m_view.erase(std::remove(m_view.begin(), m_view.end(), row), m_view.end());
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; }));
    return;
  }
  if (kind == ChangeKind::Modified) {
    row->values = row->original;
    row->original.clear();
    row->status = Row::Unchanged;
    // Computed fields are filled again from the restored values.
    calculate(row);
    return;
  }
  // A deleted row comes back with its original values, where it was.
  auto it = std::find_if(m_deleted.begin(), m_deleted.end(), [row](const auto& r) { return r.get() == row; });
  std::unique_ptr<Row> back = std::move(*it);
  m_deleted.erase(it);
  if (back->status == Row::Modified) back->values = back->original;
  back->original.clear();
  back->status = Row::Unchanged;
  calculate(back.get());
  // lower_bound on id relies on m_rows being ordered by id: with live ids 1, 2 and 4, a restored
  // row 3 goes back between 2 and 4.
  const auto pos = std::lower_bound(m_rows.begin(), m_rows.end(), back->id,
                                    [](const auto& r, quint64 id) { return r->id < id; });
  m_rows.insert(pos, std::move(back));
}

void ClientDataSet::cancelUpdates() {
  requireActive();
  if (m_state == State::Edit || m_state == State::Insert) cancel();
  emit rowsAboutToChange();
  // The change list is a snapshot, so erasing and reinserting rows does not disturb the loop; the
  // view is rebuilt once afterwards.
  for (const Change& c : changes()) reconcile(rowOf(c), c.kind, ReconcileAction::Cancel);
  rebuildView();
  emit rowsChanged();
  emit currentRowChanged(m_current);
}

ApplyResult ClientDataSet::applyUpdates(fb::Connection& connection, const UpdateTarget& target,
                                        const Reconciler& reconciler) {
  requireActive();
  checkBrowse();
  requireIdentifier(target.table);
  // Every name is checked before any statement runs, so a bad target throws with the database
  // untouched.
  auto indexOf = [this](const QString& name) {
    requireIdentifier(name);
    const int i = fieldIndex(name);
    if (i < 0 || m_computed[i]) throw std::invalid_argument(("not a stored field: " + name).toStdString());
    return i;
  };
  QVector<int> keys, written;
  for (const QString& k : target.keyFields) keys.push_back(indexOf(k));
  if (target.fields.isEmpty()) {
    for (int i = 0; i < m_fields.size(); ++i)
      if (!m_computed[i]) written.push_back(indexOf(m_fields[i].name));
  } else {
    for (const QString& f : target.fields) written.push_back(indexOf(f));
  }
  if (keys.isEmpty() && target.mode == UpdateMode::WhereKeyOnly)
    throw std::invalid_argument("applying by key needs key fields");

  // WHERE for a row's original values: the key, plus what the mode adds. Text blobs are never
  // compared.
  auto where = [&](const Change& c, QVariantList& params) {
    QVector<int> cols = keys;
    for (int i : written) {
      // Keys are already in the list; only WhereAll and WhereChanged add written fields to it.
      if (cols.contains(i) || m_fields[i].type == FieldType::Memo || m_fields[i].type == FieldType::Other) continue;
      if (target.mode == UpdateMode::WhereAll ||
          (target.mode == UpdateMode::WhereChanged && !sameValue(m_fields[i], c.values[i], c.original[i])))
        cols.push_back(i);
    }
    QStringList parts;
    for (int i : cols) {
      // A null original needs IS NULL, since '= ?' never matches a null; with key CODIGO '0001'
      // and DESCRICAO changed from null, WhereChanged gives 'WHERE CODIGO = ? AND DESCRICAO IS
      // NULL' with one parameter.
      if (isNullValue(c.original[i])) {
        parts << m_fields[i].name + QStringLiteral(" IS NULL");
      } else {
        parts << m_fields[i].name + QStringLiteral(" = ?");
        params << c.original[i];
      }
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
  };

  const QString notFound = QStringLiteral("Record not found or changed by another user");
  ApplyResult result;
  for (const Change& c : changes()) {
    QString sql;
    QVariantList params;
    if (c.kind == ChangeKind::Inserted) {
      QStringList cols, marks;
      // Key fields are included even when not listed as written; sorting by index puts the columns
      // in the dataset's field order.
      QVector<int> insertCols = keys;
      for (int i : written)
        if (!insertCols.contains(i)) insertCols.push_back(i);
      std::sort(insertCols.begin(), insertCols.end());
      for (int i : insertCols) {
        if (isNullValue(c.values[i])) continue;  // the table's default applies
        cols << m_fields[i].name;
        marks << QStringLiteral("?");
        params << c.values[i];
      }
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(target.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else if (c.kind == ChangeKind::Modified) {
      QStringList sets;
      for (int i : written) {
        // Only fields whose value differs from the original are set.
        if (sameValue(m_fields[i], c.values[i], c.original[i])) continue;
        sets << m_fields[i].name + QStringLiteral(" = ?");
        params << c.values[i];
      }
      if (sets.isEmpty()) {  // nothing of this table changed
        // A row changed only in fields not written to this table counts as applied without a
        // statement.
        result.applied.push_back(c.rowId);
        continue;
      }
      sql = QStringLiteral("UPDATE %1 SET %2").arg(target.table, sets.join(QStringLiteral(", ")));
      // The SET parameters were added first, so the WHERE parameters follow them in the order of
      // the placeholders.
      sql += where(c, params);
    } else {
      sql = QStringLiteral("DELETE FROM %1").arg(target.table) + where(c, params);
    }
    try {
      const int n = connection.execute(sql, params);
      // An update or delete that touches no row means the original values no longer match, so it
      // counts as a failure.
      if (n == 0 && c.kind != ChangeKind::Inserted) throw fb::Error(notFound);
      result.applied.push_back(c.rowId);
    } catch (const fb::Error& e) {
      // A failure does not stop the loop; later rows are still tried.
      result.failures.push_back(ApplyFailure{c, e});
    }
  }

  if (!result.failures.isEmpty()) {
    emit rowsAboutToChange();
    // Without a reconciler every failure is kept.
    for (const ApplyFailure& f : result.failures)
      reconcile(rowOf(f.change), f.change.kind, reconciler ? reconciler(f) : ReconcileAction::Keep);
    rebuildView();
    emit rowsChanged();
    emit currentRowChanged(m_current);
  }
  return result;
}

void ClientDataSet::mergeApplied(const ApplyResult& result) {
  for (quint64 id : result.applied) {
    if (Row* r = rowById(id)) {
      r->status = Row::Unchanged;
      r->original.clear();
      continue;
    }
    // An id not among the live rows belongs to a deleted row, which leaves m_deleted; an id found
    // in neither list is ignored.
    m_deleted.erase(std::remove_if(m_deleted.begin(), m_deleted.end(), [id](const auto& d) { return d->id == id; }),
                    m_deleted.end());
  }
}

ApplyResult ClientDataSet::applyAndCommit(fb::Connection& connection, const UpdateTarget& target,
                                          const Reconciler& reconciler) {
  requireActive();
  checkBrowse();
  // Only a transaction this call started is rolled back when applyUpdates throws.
  const bool started = !connection.inTransaction();
  if (started) connection.startTransaction();
  ApplyResult result;
  try {
    // With an empty log nothing is sent, and the empty result leads to a commit.
    if (changeCount() > 0) result = applyUpdates(connection, target, reconciler);
  } catch (...) {
    if (started) connection.rollback();
    throw;
  }
  if (result.errorCount() > 0) {
    // The failed rows were already reconciled inside applyUpdates; mergeApplied is skipped, so the
    // accepted rows stay in the log for the next save.
    connection.rollback();
  } else {
    connection.commit();
    mergeApplied(result);
  }
  return result;
}
