#pragma once
// The in-memory client dataset: a table of typed fields and rows with a current row, the way the
// screens, the export window and the court code tables use one.
//
//   ClientDataSet cds(QStringLiteral("cdsTipo"));
//   cds.load(query);                        // fields and rows from an fb::Query
//   cds.locate({"CODIGO"}, {"0001"});       // moves the current row
//   cds.edit(); cds.setValue("DESCRICAO", "Folha"); cds.post();
//   UpdateTarget t{"ZARID_TIPOFOLHA", {"CODIGO"}};
//   ApplyResult r = cds.applyAndCommit(connection, t);   // the mapping screens' save
//
// Structure. Fields are FieldDef (platform/DataPacket.h) plus computed fields, which hold values
// like any other field but are filled by the calculation callback (after a row is loaded and
// whenever it is posted) and are never written to the database or to a data packet. Fields
// defined with setFields() before a load are kept ("persistent" fields: the load maps source
// columns to them by name); otherwise a load takes the fields of its source.
//
// Values travel as QVariant (see FieldType). A null value is a null QVariant. Assigning a value
// converts it to the field's type; an empty text assigned to any field makes it null, and a text
// longer than its field is cut to the field's size, as the dataset library does.
//
// Editing follows the library: edit() or append() start an edit of the current row, setValue()
// changes it, post() validates (required fields) and keeps it, cancel() drops it. Moving to
// another row posts a pending edit first. Errors are DataSetError carrying the library's own
// message texts (for example "Field 'CODIGO' must have a value"), which the application's error
// translation recognises.
//
// Every posted insert, change or delete goes into the change log, with the row's original values,
// until the log is applied to the database (applyUpdates / applyAndCommit), merged (the changes are
// accepted as they are) or cancelled (the rows go back to their original values).
//
// Sorting and filtering only change which rows are visible and in which order; row numbers
// (0-based, recordNumber() is 1-based) count visible rows.
//
// The dataset is a QObject only to tell a grid model about changes (signals below).

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/DataPacket.h"
#include "platform/Firebird.h"

// A dataset failure: the operation was refused and the dataset is as it was before it.
class DataSetError : public std::runtime_error {
 public:
  explicit DataSetError(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

// How applying the change log finds a row in the table.
enum class UpdateMode {
  WhereKeyOnly,  // WHERE the key fields equal their original values
  WhereAll,      // WHERE the key fields and every written field equal their original values
  WhereChanged,  // WHERE the key fields and the changed fields equal their original values
};

// The table that receives the change log. Identifiers come from the program, never from a person;
// they are checked to be plain SQL names.
struct UpdateTarget {
  QString table;
  QStringList keyFields;
  // The fields that are columns of `table` and are written. Empty: every non-computed field.
  // Fields from joined tables (a joined description, say) are left out here.
  QStringList fields;
  UpdateMode mode = UpdateMode::WhereKeyOnly;
};

enum class ChangeKind { Inserted, Modified, Deleted };

// One row of the change log.
struct Change {
  quint64 rowId = 0;
  ChangeKind kind = ChangeKind::Modified;
  QVector<QVariant> values;    // current values (for a deleted row: its values when deleted)
  QVector<QVariant> original;  // values as loaded (empty for an inserted row)
};

// What to do with a row whose change the database refused.
enum class ReconcileAction {
  Keep,    // the row stays in the change log with its edited values (the library's "correct")
  Cancel,  // the change is undone: an edited row gets its original values back, an inserted row
           // goes away, a deleted row comes back
};

struct ApplyFailure {
  Change change;
  fb::Error error;
};

struct ApplyResult {
  QVector<quint64> applied;        // rows the database accepted
  QVector<ApplyFailure> failures;  // rows it refused, in the order they were tried
  int errorCount() const { return failures.size(); }
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // a text matches when it begins with the value sought
};

struct SortKey {
  QString field;
  bool descending = false;
  bool caseInsensitive = false;
};

// The reconcile rule of the data module and the mapping screens: a failed delete is cancelled
// (the row comes back), a failed insert or change is kept with its edited values.
ReconcileAction defaultReconcile(const ApplyFailure& failure);

class ClientDataSet : public QObject {
  Q_OBJECT

 public:
  enum class State { Inactive, Browse, Edit, Insert };

  // Read access to one row, handed to filters, the calculation callback and searches. In the
  // calculation callback setValue() fills computed fields.
  class Record {
   public:
    QVariant value(const QString& field) const;
    QVariant value(int field) const;
    // The value as plain text: empty for null, a point before decimals, dates as yyyy-mm-dd.
    QString text(const QString& field) const;
    bool isNull(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);  // computed fields only

   private:
    friend class ClientDataSet;
    Record(const ClientDataSet* ds, QVector<QVariant>* values) : m_ds(ds), m_values(values) {}
    const ClientDataSet* m_ds;
    QVector<QVariant>* m_values;
  };

  using Filter = std::function<bool(const Record&)>;
  using Calculator = std::function<void(Record&)>;
  using Reconciler = std::function<ReconcileAction(const ApplyFailure&)>;

  explicit ClientDataSet(const QString& name = QString(), QObject* parent = nullptr);
  ~ClientDataSet() override;

  const QString& name() const { return m_name; }

  // ---- structure ----
  // Defines the stored fields (persistent fields); closes the dataset.
  void setFields(const QVector<FieldDef>& fields);
  // Adds a computed field; closes the dataset.
  void addComputedField(const FieldDef& field);
  void setCalculator(Calculator calculator);
  int fieldCount() const { return m_fields.size(); }
  const FieldDef& field(int index) const { return m_fields.at(index); }
  bool isComputed(int index) const { return m_computed.at(index); }
  int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent
  int fieldIndexOrThrow(const QString& name) const;  // "<name>: Field 'X' not found"

  // ---- opening and closing ----
  // Reads every row of the query (opening it when it is not open) and opens the dataset.
  void load(fb::Query& query);
  void loadPacket(const DataPacket& packet);
  // Reads a data-packet file (DataPacketError when it is broken) and opens the dataset.
  void loadFromFile(const QString& path);
  // An empty open dataset with the defined fields.
  void createDataSet();
  // Writes the current rows (the change log is not stored) in the data-packet format.
  DataPacket toPacket() const;
  void saveToFile(const QString& path) const;
  // With a file name, open() loads that file when it exists (else opens empty) and close() saves
  // the rows to it.
  void setFileName(const QString& path) { m_fileName = path; }
  const QString& fileName() const { return m_fileName; }
  void open();
  // Drops rows and change log (saving them first when a file name is set); keeps the fields.
  void close();
  bool isActive() const { return m_state != State::Inactive; }
  State state() const { return m_state; }
  // Removes every row, without logging deletes.
  void emptyDataSet();

  // ---- navigation (each posts a pending edit first) ----
  int recordCount() const;
  bool isEmpty() const { return recordCount() == 0; }
  int currentRow() const { return m_current; }  // -1 when empty
  int recordNumber() const { return m_current + 1; }
  void first();
  void last();
  bool next();   // false at the last row (eof() becomes true)
  bool prior();  // false at the first row (bof() becomes true)
  bool eof() const { return m_eof; }
  bool bof() const { return m_bof; }
  void moveTo(int row);

  // ---- values ----
  QVariant value(const QString& field) const;  // of the current row
  QVariant value(int field) const;
  QString text(const QString& field) const;
  bool isNull(const QString& field) const;
  void setValue(const QString& field, const QVariant& value);  // needs edit or insert state
  void setValue(int field, const QVariant& value);
  Record record(int row) const;      // a visible row
  QVariant value(int row, int field) const;
  // The value the row had when it was loaded (its current value when it was never changed).
  QVariant originalValue(int row, int field) const;

  // ---- editing ----
  // Whether append() and remove() are allowed; a refused one does nothing and returns false,
  // as the screens that refuse them silently need.
  void setCanInsert(bool allowed) { m_canInsert = allowed; }
  void setCanDelete(bool allowed) { m_canDelete = allowed; }
  void edit();
  bool append();
  void post();
  void cancel();
  bool remove();  // deletes the current row

  // ---- searching, filtering, sorting ----
  // The first visible row whose fields equal the values; -1 when none. Does not move.
  int find(const QStringList& fields, const QVariantList& values, LocateOptions options = {}) const;
  int find(const QStringList& fields, const QVariantList& values, bool caseInsensitive) const {
    return find(fields, values, LocateOptions{caseInsensitive, false});
  }
  int findIf(const Filter& predicate) const;
  // find() and, when found, make that row current.
  bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
  // Only rows for which the predicate is true are visible; an empty filter shows every row.
  // Goes to the first row.
  void setFilter(Filter filter);
  bool isFiltered() const { return static_cast<bool>(m_filter); }
  void setSort(const QVector<SortKey>& keys);  // empty: the order the rows were loaded in
  const QVector<SortKey>& sort() const { return m_sort; }
  // Runs the calculation callback again on every row (after what it reads changed).
  void recalculate();

  // ---- change log ----
  int changeCount() const;
  QVector<Change> changes() const;
  void mergeChangeLog();   // accept every change as it is
  void cancelUpdates();    // undo every change
  // Sends the change log to `target` through the connection, one bound statement per row (deletes
  // first, then changes, then inserts), without stopping at a failure. Each failure is
  // given to the reconciler. The rows the database accepted stay in the log until
  // mergeApplied(): the caller decides whether the transaction is committed. Throws
  // std::invalid_argument when the target names an unknown field or a name that is no plain
  // SQL identifier.
  ApplyResult applyUpdates(fb::Connection& connection, const UpdateTarget& target,
                           const Reconciler& reconciler = defaultReconcile);
  // The accepted rows of an apply leave the change log (after the caller committed).
  void mergeApplied(const ApplyResult& result);
  // The saving rule of the mapping screens: post a pending edit; start a transaction unless one
  // is open; apply every change; commit and merge when no row failed, otherwise roll back (every
  // row then stays in the log, the failed ones reconciled).
  ApplyResult applyAndCommit(fb::Connection& connection, const UpdateTarget& target,
                             const Reconciler& reconciler = defaultReconcile);

 signals:
  void rowsAboutToChange();  // rows will be added, removed or reordered
  void rowsChanged();        // ... and have been
  void rowValuesChanged(int row);
  void currentRowChanged(int row);
  void stateChanged();

 private:
  struct Row;

  void requireActive() const;
  void requireEditing() const;
  void checkBrowse();  // posts a pending edit
  void setCurrent(int row);
  void rebuildView();
  void placeInView(Row* row, bool isNew);
  bool passes(Row* row) const;
  int compareRows(const Row* a, const Row* b) const;
  void calculate(Row* row);
  void openWith(std::vector<std::unique_ptr<Row>> rows);
  std::unique_ptr<Row> newRow() const;
  Row* rowById(quint64 id) const;
  Row* rowOf(const Change& change) const;
  void showFromFirst();
  void clearRows();
  void reconcile(Row* row, ChangeKind kind, ReconcileAction action);
  Change changeOf(const Row& row) const;

  QString m_name;
  QVector<FieldDef> m_fields;
  QVector<bool> m_computed;
  bool m_persistent = false;
  Calculator m_calculator;
  Filter m_filter;
  QVector<SortKey> m_sort;
  QString m_fileName;
  State m_state = State::Inactive;
  bool m_canInsert = true;
  bool m_canDelete = true;
  std::vector<std::unique_ptr<Row>> m_rows;     // every live row, in load/append order
  std::vector<std::unique_ptr<Row>> m_deleted;  // deleted rows that the database still holds
  std::vector<Row*> m_view;                     // visible rows, in order
  int m_current = -1;
  bool m_eof = true;
  bool m_bof = true;
  QVector<QVariant> m_editBackup;
  quint64 m_nextId = 1;
};
