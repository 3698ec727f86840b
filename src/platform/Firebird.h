#pragma once
// The Firebird connection layer: a connection with the suite's connection parameters,
// transactions, statements with bound parameters and forward-only result sets.
//
// The client library is loaded at run time by the name the configuration gives; when that
// library does not exist on this platform (a Windows DLL name on Linux, say) the platform's own
// client library is used. A local file opens through the embedded engine; "server:path" goes to
// a Firebird server.
//
// Every failure is an fb::Error carrying the Firebird status codes (the first one first) and the
// formatted message.
//
// Transactions: while the connection has an explicit transaction (startTransaction), every
// statement runs in it. Otherwise each statement runs in a transaction of its own, committed when
// the statement ends (for a select: when the last row was read or the query is closed), as the
// suite's connection layer does.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>

#include "platform/Decimal.h"

namespace fb {

class Error : public std::runtime_error {
 public:
  Error(QVector<qint64> codes, const QString& message);
  explicit Error(const QString& message) : Error({}, message) {}

  // The first code of the status vector (e.g. 335544580 for "table unknown"), 0 when none.
  qint64 code() const { return m_codes.isEmpty() ? 0 : m_codes.first(); }
  const QVector<qint64>& codes() const { return m_codes; }
  bool hasCode(qint64 code) const { return m_codes.contains(code); }
  const QString& message() const { return m_message; }

 private:
  QVector<qint64> m_codes;
  QString m_message;
};

// Firebird status codes the system reacts to.
namespace codes {
constexpr qint64 kTableUnknown = 335544580;      // isc_dsql_relation_err
constexpr qint64 kDsqlError = 335544569;         // isc_dsql_error
constexpr qint64 kFieldUnknown = 335544578;      // isc_dsql_field_err
constexpr qint64 kIoError = 335544344;           // isc_io_error
constexpr qint64 kUniqueKeyViolation = 335544665;  // isc_unique_key_violation
constexpr qint64 kForeignKey = 335544466;        // isc_foreign_key
constexpr qint64 kDeadlock = 335544336;          // isc_deadlock
constexpr qint64 kLockConflict = 335544345;      // isc_lock_conflict
constexpr qint64 kLockTimeout = 335544510;       // isc_lock_timeout
constexpr qint64 kUpdateConflict = 335544451;    // isc_update_conflict
constexpr qint64 kNetworkError = 335544721;      // isc_network_error
constexpr qint64 kConnectionShutdown = 335544856;  // isc_att_shutdown
constexpr qint64 kNotNull = 335544347;           // isc_not_valid
constexpr qint64 kConversion = 335544334;        // isc_convert_error
constexpr qint64 kLibraryNotLoaded = 0;
}  // namespace codes

struct ConnectionParams {
  QString database;       // local file path, or "server:path"
  QString clientLibrary;  // file name of the client library; empty: the platform's own
  QString user;
  QString password;
  QString role;
  QString charset;        // connection character set; empty means NONE
  int dialect = 3;
  bool waitOnLocks = true;
  // With waitOnLocks: how many seconds a statement waits for a row another transaction holds
  // before it fails with kLockTimeout; 0 waits as long as the other transaction lives.
  int lockTimeoutSeconds = 0;
};

enum class FieldKind { Text, Integer, BigInt, Numeric, Double, Date, Time, Timestamp, Memo, Blob, Boolean };

struct FieldInfo {
  QString name;      // the column's alias as the statement names it
  QString relation;  // table it comes from, when it comes from one
  FieldKind kind = FieldKind::Text;
  int size = 0;      // characters for text, bytes otherwise
  int scale = 0;     // decimals of a Numeric
  bool nullable = true;
};

class Query;

class Connection {
 public:
  Connection();
  explicit Connection(const ConnectionParams& params);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void setParams(const ConnectionParams& params);  // closes the connection first
  const ConnectionParams& params() const;

  void open();
  void close();
  // Closes a connection whose attachment may already be gone (killed from outside, the server
  // shut down, the network lost): what the engine reports while letting it go is ignored, and
  // the connection is closed afterwards, ready to open again.
  void drop();
  bool isOpen() const;

  void startTransaction();
  void commit();
  void rollback();
  bool inTransaction() const;

  // Runs a statement that returns no rows (with positional or named parameters) and
  // returns the number of rows it changed.
  int execute(const QString& sql, const QVariantList& params = {});
  // The first column of the first row of a select, or a null QVariant when there is no row.
  QVariant scalar(const QString& sql, const QVariantList& params = {});

  // Creates a new, empty database file with the connection's parameters and leaves it open.
  // Without forced writes the engine leaves flushing to the operating system: much faster to
  // fill, for databases that can be built again (demo installations, tests).
  void createDatabase(int pageSize = 8192, const QString& defaultCharset = QStringLiteral("WIN1252"),
                      bool forcedWrites = true);

  // Name of the client library actually loaded (after a fallback), for diagnostics.
  QString loadedClientLibrary() const;

  // How many statements have been prepared on this connection: shows whether a run asks the
  // server once per record or once per file.
  quint64 statementsPrepared() const;

 private:
  friend class Query;
  struct Impl;
  std::unique_ptr<Impl> d;
};

// A statement on a connection. Parameters are "?" or ":name" (a name may repeat); values are
// QString, integers, Decimal, double, QDate, QDateTime, QTime, bool, QByteArray or a null
// QVariant. A select is read forward-only: open(), then next() until it returns false.
class Query {
 public:
  explicit Query(Connection& connection, const QString& sql = {});
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  void setSql(const QString& sql);  // closes the query first
  const QString& sql() const;

  void bind(int index, const QVariant& value);  // 0-based, in the order the markers appear
  void bind(const QString& name, const QVariant& value);
  void bindAll(const QVariantList& values);
  void clearBindings();
  QStringList parameterNames() const;  // in order of appearance, one per marker

  void open();    // runs a select and positions before its first row
  bool next();    // the next row; false (and the cursor closes) when there is none
  int execute();  // a statement without rows; EXECUTE PROCEDURE's output becomes the current row
  void close();
  bool isOpen() const;

  int fieldCount() const;
  const FieldInfo& field(int index) const;
  int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent
  QVariant value(int index) const;
  QVariant value(const QString& name) const;  // throws fb::Error when the column does not exist
  bool isNull(int index) const;

 private:
  friend class Connection;
  void releaseStatement();  // the connection closes: forget what was prepared on it
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fb
