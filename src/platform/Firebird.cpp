/*
 * Wraps the Firebird object-oriented client API in Connection and Query. loadClient loads a client
 * library once per name and keeps its master interface. call runs each API step with a throwing
 * status and turns engine exceptions into fb::Error. Connection::Impl owns the attachment and an
 * optional explicit transaction. Query::Impl prepares SQL whose :name markers were rewritten to
 * '?', builds input messages from QVariant bindings and decodes output buffers into QVariants.
 * Queries register themselves with their Connection so that close and drop can release their
 * statements before detaching. Without an explicit transaction, each Query starts its own, commits
 * it when closed or executed and rolls it back on failure.
 */
#include "platform/Firebird.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QSet>
#include <cstring>

#include "platform/Cp1252.h"
#include "platform/RaizFirebird.h"

namespace fb {

// codes holds the engine error codes collected from the status vector, message the formatted text.
Error::Error(QVector<qint64> codes, const QString& message)
    : std::runtime_error(message.toStdString()), m_codes(std::move(codes)), m_message(message) {}

namespace {

using Firebird::IMaster;
using Firebird::IStatus;
using Firebird::ThrowStatusWrapper;

// ---------------------------------------------------------------------------------------------
// Client library

struct Client {
  IMaster* master = nullptr;
  QString name;
};

QString platformClientLibrary() {
#ifdef Q_OS_WIN
  return QStringLiteral("fbclient.dll");
#else
  return QStringLiteral("libfbclient.so.2");
#endif
}

// Cached by the requested name, empty meaning the platform default, under a mutex so threads share
// one load. The requested library is tried first, then the platform default. The first one
// exporting fb_get_master_interface is stored under the requested key, so loadedClientLibrary
// reports the one that actually loaded. When all fail, the error lists every load error.
const Client& loadClient(const QString& requested) {
  static QMutex mutex;
  static QHash<QString, Client> loaded;
  QMutexLocker lock(&mutex);
  const QString key = requested.isEmpty() ? platformClientLibrary() : requested;
  auto it = loaded.find(key);
  if (it != loaded.end()) return *it;
  // Before the engine reads its configuration: local databases open shared between processes.
  PreparaAcessoCompartilhado();

  using GetMaster = IMaster* (*)();
  QStringList tries{key};
  if (key != platformClientLibrary()) tries << platformClientLibrary();
  QString errors;
  for (const QString& name : tries) {
    // On success the QLibrary is never deleted, so the library and its master interface stay
    // valid.
    auto* lib = new QLibrary(name);  // kept loaded for the whole run
    auto fn = reinterpret_cast<GetMaster>(lib->resolve("fb_get_master_interface"));
    if (fn) {
      Client c{fn(), name};
      return *loaded.insert(key, c);
    }
    errors += lib->errorString() + QLatin1Char('\n');
    delete lib;
  }
  throw Error(QStringLiteral("Biblioteca cliente do Firebird não encontrada: %1\n%2")
                  .arg(key, errors.trimmed()));
}

// The text is taken as UTF-8 unless decoding produces a replacement character, in which case
// Windows-1252 is used.
QString decodeMessage(const char* text) {
  const QByteArray bytes(text);
  const QString utf8 = QString::fromUtf8(bytes);
  return utf8.contains(QChar::ReplacementCharacter) ? cp1252::decode(bytes) : utf8;
}

// Walks the status vector as tag and argument items: an isc_arg_gds tag carries one code, an
// isc_arg_cstring carries a length and a pointer (two slots), and other tags carry one slot. Only
// the gds codes are kept. The readable text comes from formatStatus in a 4096-byte buffer.
Error toError(IMaster* master, const IStatus* status) {
  QVector<qint64> codes;
  const intptr_t* v = status->getErrors();
  while (v && *v != isc_arg_end) {
    const intptr_t tag = *v++;
    switch (tag) {
      case isc_arg_gds:
        codes << qint64(*v++);
        break;
      case isc_arg_cstring:
        v += 2;
        break;
      default:
        ++v;
        break;
    }
  }
  char buffer[4096];
  buffer[0] = 0;
  master->getUtilInterface()->formatStatus(buffer, sizeof buffer, const_cast<IStatus*>(status));
  // One line a status item, without the "-" that marks continuation lines, as the suite's
  // connection layer reports server errors ("Table unknown\nTABUNIDADE\n...").
  QStringList lines = decodeMessage(buffer).trimmed().split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.startsWith(QLatin1Char('-'))) line.remove(0, 1);
  return Error(codes, lines.join(QLatin1Char('\n')));
}

// Runs `fn` with a throwing status wrapper and turns Firebird's exception into fb::Error.
template <typename Fn>
auto call(IMaster* master, Fn&& fn) {
  IStatus* raw = master->getStatus();
  ThrowStatusWrapper st(raw);
  struct Dispose {
    IStatus* s;
    ~Dispose() { s->dispose(); }
  } dispose{raw};
  try {
    return fn(&st);
  } catch (const Firebird::FbException& e) {
    throw toError(master, e.getStatus());
  }
}

// ---------------------------------------------------------------------------------------------
// Character sets

enum class Encoding { Cp1252, Utf8, Octets };

// Maps a charset name to the engine's numeric id; empty, NONE and unknown names all give 0.
unsigned charsetId(const QString& name) {
  const QString n = name.trimmed().toUpper();
  if (n.isEmpty() || n == u"NONE") return 0;
  if (n == u"UTF8" || n == u"UNICODE_FSS") return 4;
  if (n == u"ISO8859_1") return 21;
  if (n == u"WIN1252") return 53;
  return 0;
}

Encoding encodingOfConnection(const QString& charset) {
  // Only UTF8 and UNICODE_FSS connections exchange UTF-8; every other charset, NONE included, is
  // read and written as Windows-1252.
  return charsetId(charset) == 4 ? Encoding::Utf8 : Encoding::Cp1252;
}

QString decodeText(const char* p, int len, Encoding enc) {
  if (enc == Encoding::Utf8) return QString::fromUtf8(p, len);
  return cp1252::decode(p, len);
}

QByteArray encodeText(const QString& s, Encoding enc) {
  return enc == Encoding::Utf8 ? s.toUtf8() : cp1252::encode(s);
}

// ---------------------------------------------------------------------------------------------
// Dates: ISC_DATE counts days from 17 November 1858, ISC_TIME ten-thousandths of a second.

constexpr qint64 kJulianDayOfIscZero = 2400001;

// With the stated origin, Julian day 2400001 maps to ISC_DATE 0. Time is stored in
// ten-thousandths, so 1.5 s (1500 ms) is 15000; reading divides by 10 and drops the
// sub-millisecond digit.
ISC_DATE toIscDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kJulianDayOfIscZero); }
QDate fromIscDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianDayOfIscZero); }
ISC_TIME toIscTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// ---------------------------------------------------------------------------------------------
// Named parameters: ":name" outside literals and comments becomes "?".

struct ParsedSql {
  QString sql;
  QStringList names;  // one per marker; empty string for "?"
};

ParsedSql parseParameters(const QString& in) {
  ParsedSql out;
  out.sql.reserve(in.size());
  const int n = int(in.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = in[i];
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      while (j < n) {
        if (in[j] == c) {
          if (j + 1 < n && in[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out.sql += in.mid(i, j - i + 1);
      i = j;
    } else if (c == u'-' && i + 1 < n && in[i + 1] == u'-') {
      int j = int(in.indexOf(u'\n', i));
      if (j < 0) j = n;
      out.sql += in.mid(i, j - i);
      i = j - 1;
    } else if (c == u'/' && i + 1 < n && in[i + 1] == u'*') {
      int j = int(in.indexOf(QStringLiteral("*/"), i + 2));
      j = j < 0 ? n : j + 2;
      out.sql += in.mid(i, j - i);
      i = j - 1;
    } else if (c == u'?') {
      out.names << QString();
      out.sql += c;
    } else if (c == u':' && i + 1 < n && (in[i + 1].isLetter() || in[i + 1] == u'_') &&
               !(i > 0 && in[i - 1] == u':')) {
      int j = i + 1;
      while (j < n && (in[j].isLetterOrNumber() || in[j] == u'_' || in[j] == u'$')) ++j;
      out.names << in.mid(i + 1, j - i - 1).toUpper();
      out.sql += u'?';
      i = j - 1;
    } else {
      out.sql += c;
    }
  }
  return out;
}

}  // namespace

// =============================================================================================
// Connection

struct Connection::Impl {
  ConnectionParams params;
  const Client* client = nullptr;
  Firebird::IAttachment* attachment = nullptr;
  Firebird::ITransaction* transaction = nullptr;  // the explicit one
  // Every live Query on this connection; close and drop release their statements before detaching.
  QSet<Query*> queries;
  // Count of statements prepared, reported by statementsPrepared.
  quint64 preparados = 0;

  IMaster* master() const { return client->master; }

  // Read-committed, record-version write transaction that either waits on lock conflicts or fails
  // at once. A lock timeout is appended only when waiting with a positive limit, as tag, length 4
  // and little-endian bytes, so 30 seconds gives 30, 0, 0, 0.
  Firebird::ITransaction* startTransaction() {
    std::vector<unsigned char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                   isc_tpb_rec_version,
                                   static_cast<unsigned char>(params.waitOnLocks ? isc_tpb_wait
                                                                                 : isc_tpb_nowait)};
    if (params.waitOnLocks && params.lockTimeoutSeconds > 0) {
      // The value as a length and a little-endian integer.
      const quint32 segundos = quint32(params.lockTimeoutSeconds);
      tpb.insert(tpb.end(), {isc_tpb_lock_timeout, 4, static_cast<unsigned char>(segundos & 0xFF),
                             static_cast<unsigned char>((segundos >> 8) & 0xFF),
                             static_cast<unsigned char>((segundos >> 16) & 0xFF),
                             static_cast<unsigned char>((segundos >> 24) & 0xFF)});
    }
    return call(master(), [&](ThrowStatusWrapper* st) {
      return attachment->startTransaction(st, unsigned(tpb.size()), tpb.data());
    });
  }

  // Credentials, role and charset go in only when set; the dialect always does. Creation adds the
  // page size and default charset, and turns forced writes off only when asked. The buffer is
  // copied out before dispose because the builder owns it.
  std::vector<unsigned char> dpb(bool forCreate, int pageSize, const QString& defaultCharset,
                                 bool forcedWrites = true) {
    return call(master(), [&](ThrowStatusWrapper* st) {
      auto* b = master()->getUtilInterface()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB,
                                                            nullptr, 0);
      b->insertTag(st, isc_dpb_utf8_filename);
      if (!params.user.isEmpty()) b->insertString(st, isc_dpb_user_name, params.user.toUtf8());
      if (!params.password.isEmpty())
        b->insertString(st, isc_dpb_password, params.password.toUtf8());
      if (!params.role.isEmpty()) b->insertString(st, isc_dpb_sql_role_name, params.role.toUtf8());
      if (!params.charset.isEmpty())
        b->insertString(st, isc_dpb_lc_ctype, params.charset.toUtf8());
      b->insertInt(st, isc_dpb_sql_dialect, params.dialect);
      if (forCreate) {
        b->insertInt(st, isc_dpb_page_size, pageSize);
        b->insertString(st, isc_dpb_set_db_charset, defaultCharset.toUtf8());
        if (!forcedWrites) b->insertInt(st, isc_dpb_force_write, 0);
      }
      const unsigned char* buf = b->getBuffer(st);
      std::vector<unsigned char> out(buf, buf + b->getBufferLength(st));
      b->dispose();
      return out;
    });
  }
};

Connection::Connection() : d(std::make_unique<Impl>()) {}

// Delegates first so d exists before the params are stored.
Connection::Connection(const ConnectionParams& params) : Connection() { d->params = params; }

Connection::~Connection() {
  try {
    close();
  } catch (...) {
    // A connection going away must not throw; the database rolls back what was left open.
  }
}

// Closes first, so the new parameters take effect at the next open.
void Connection::setParams(const ConnectionParams& params) {
  close();
  d->params = params;
}

const ConnectionParams& Connection::params() const { return d->params; }

bool Connection::isOpen() const { return d->attachment != nullptr; }

QString Connection::loadedClientLibrary() const { return d->client ? d->client->name : QString(); }

quint64 Connection::statementsPrepared() const { return d->preparados; }

// Does nothing when already attached. The path is encoded as UTF-8 to match the utf8-filename tag
// in the DPB, and the dispatcher is released once the attachment exists.
void Connection::open() {
  if (isOpen()) return;
  d->client = &loadClient(d->params.clientLibrary);
  const auto dpb = d->dpb(false, 0, {});
  const QByteArray path = d->params.database.toUtf8();
  d->attachment = call(d->master(), [&](ThrowStatusWrapper* st) {
    auto* provider = d->master()->getDispatcher();
    auto* att = provider->attachDatabase(st, path.constData(), unsigned(dpb.size()), dpb.data());
    provider->release();
    return att;
  });
}

// Any current attachment is closed first, and the new database is left attached, ready for use.
void Connection::createDatabase(int pageSize, const QString& defaultCharset, bool forcedWrites) {
  close();
  d->client = &loadClient(d->params.clientLibrary);
  const auto dpb = d->dpb(true, pageSize, defaultCharset, forcedWrites);
  const QByteArray path = d->params.database.toUtf8();
  d->attachment = call(d->master(), [&](ThrowStatusWrapper* st) {
    auto* provider = d->master()->getDispatcher();
    auto* att = provider->createDatabase(st, path.constData(), unsigned(dpb.size()), dpb.data());
    provider->release();
    return att;
  });
}

// Order matters: queries are closed (committing their own transactions) and their statements
// released, then the explicit transaction is rolled back, then the attachment is detached. A query
// error propagates before detaching. The attachment pointer is cleared before detach, so a failed
// detach still leaves the connection closed, with the interface released.
void Connection::close() {
  if (!d->attachment) return;
  const auto queries = d->queries;
  for (Query* q : queries) {
    q->close();
    q->releaseStatement();
  }
  if (d->transaction) {
    try {
      rollback();
    } catch (const Error&) {
      // The attachment is going away; the engine rolls back on detach anyway.
    }
  }
  auto* att = d->attachment;
  d->attachment = nullptr;
  call(d->master(), [&](ThrowStatusWrapper* st) {
    try {
      att->detach(st);
    } catch (...) {
      att->release();
      throw;
    }
  });
}

// Same steps as close, but every fb::Error is swallowed, so it always ends with the connection
// closed even when the server side is gone.
void Connection::drop() {
  if (!d->attachment) return;
  const auto queries = d->queries;
  for (Query* q : queries) {
    try {
      q->close();
    } catch (const Error&) {
      // The attachment is gone: so is the query's own transaction.
    }
    q->releaseStatement();
  }
  try {
    rollback();
  } catch (const Error&) {
  }
  auto* att = d->attachment;
  d->attachment = nullptr;
  try {
    call(d->master(), [&](ThrowStatusWrapper* st) {
      try {
        att->detach(st);
      } catch (...) {
        att->release();
        throw;
      }
    });
  } catch (const Error&) {
    // The engine no longer knows the attachment (killed, shut down, network gone).
  }
}

// Opens on demand; a second call while a transaction is active does nothing, so transactions do
// not nest.
void Connection::startTransaction() {
  open();
  if (d->transaction) return;
  d->transaction = d->startTransaction();
}

// The pointer is cleared only after a successful commit, so after a failure the transaction is
// still there for rollback.
void Connection::commit() {
  if (!d->transaction) return;
  auto* t = d->transaction;
  call(d->master(), [&](ThrowStatusWrapper* st) { t->commit(st); });
  d->transaction = nullptr;
}

// Cleared before the call, so even a failed rollback forgets the transaction; its interface is
// released and the error propagates.
void Connection::rollback() {
  if (!d->transaction) return;
  auto* t = d->transaction;
  d->transaction = nullptr;
  call(d->master(), [&](ThrowStatusWrapper* st) {
    try {
      t->rollback(st);
    } catch (...) {
      t->release();
      throw;
    }
  });
}

bool Connection::inTransaction() const { return d->transaction != nullptr; }

// The temporary Query uses the explicit transaction if one is active, otherwise its own, which
// execute commits.
int Connection::execute(const QString& sql, const QVariantList& params) {
  Query q(*this, sql);
  q.bindAll(params);
  return q.execute();
}

// Returns the first column of the first row, or null when there are no rows. Closing commits the
// query's own transaction.
QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
  Query q(*this, sql);
  q.bindAll(params);
  q.open();
  if (!q.next()) return {};
  QVariant v = q.value(0);
  q.close();
  return v;
}

// =============================================================================================
// Query

struct Query::Impl {
  Connection* connection = nullptr;
  QString sql;
  ParsedSql parsed;
  // Indexed like parsed.names: one slot per marker, null until bound.
  QVector<QVariant> bindings;  // one per distinct marker position

  Firebird::IStatement* statement = nullptr;
  Firebird::ITransaction* ownTransaction = nullptr;  // when the connection has no explicit one
  Firebird::IResultSet* cursor = nullptr;
  Firebird::IMessageMetadata* outMeta = nullptr;
  std::vector<unsigned char> outBuffer;
  QVector<FieldInfo> fields;
  QVector<QVariant> row;
  bool hasRow = false;
  Encoding encoding = Encoding::Cp1252;

  IMaster* master() const { return connection->d->master(); }

  // The connection's explicit transaction is preferred; otherwise an own transaction is started
  // lazily and reused until finishOwnTransaction.
  Firebird::ITransaction* transaction() {
    if (connection->d->transaction) return connection->d->transaction;
    if (!ownTransaction) ownTransaction = connection->d->startTransaction();
    return ownTransaction;
  }

  // The pointer is cleared first so a failed commit or rollback is never retried on the same
  // transaction; the interface is released and the error propagates.
  void finishOwnTransaction(bool ok) {
    if (!ownTransaction) return;
    auto* t = ownTransaction;
    ownTransaction = nullptr;
    call(master(), [&](ThrowStatusWrapper* st) {
      try {
        if (ok)
          t->commit(st);
        else
          t->rollback(st);
      } catch (...) {
        t->release();
        throw;
      }
    });
  }

  // A cursor that fails to close is only released, never rethrown, and hasRow is reset in every
  // case.
  void releaseCursor() {
    if (cursor) {
      auto* c = cursor;
      cursor = nullptr;
      try {
        call(master(), [&](ThrowStatusWrapper* st) { c->close(st); });
      } catch (const Error&) {
        c->release();
      }
    }
    hasRow = false;
  }

  // Releases cursor, output metadata, then statement; clearing fields makes the next prepare
  // describe the output again.
  void releaseStatement() {
    releaseCursor();
    if (outMeta) {
      outMeta->release();
      outMeta = nullptr;
    }
    if (statement) {
      statement->release();
      statement = nullptr;
    }
    fields.clear();
  }

  // Prepares once per SQL text. The encoding is fixed from the connection charset at this point,
  // and the SQL text is encoded in it. Preparing may start the query's own transaction.
  void prepare() {
    if (statement) return;
    connection->open();
    encoding = encodingOfConnection(connection->d->params.charset);
    const QByteArray text = encodeText(parsed.sql, encoding);
    auto* tra = transaction();
    statement = call(master(), [&](ThrowStatusWrapper* st) {
      return connection->d->attachment->prepare(st, tra, 0, text.constData(),
                                                unsigned(connection->d->params.dialect),
                                                Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
    ++connection->d->preparados;
    describeOutput();
  }

  // Prefers the alias over the column name. The low type bit (nullability) is masked off. A
  // negative scale gives the decimal count. UTF8 text length is divided by 4 bytes a character, so
  // CHAR(10) reports 40 and gets size 10. Charset 1 text is marked Blob and returned as bytes, and
  // blob subtype 1 is Memo. outBuffer is sized to one output message.
  void describeOutput() {
    outMeta = call(master(), [&](ThrowStatusWrapper* st) { return statement->getOutputMetadata(st); });
    call(master(), [&](ThrowStatusWrapper* st) {
      const unsigned n = outMeta->getCount(st);
      fields.resize(int(n));
      for (unsigned i = 0; i < n; ++i) {
        FieldInfo& f = fields[int(i)];
        f.name = QString::fromUtf8(outMeta->getAlias(st, i));
        if (f.name.isEmpty()) f.name = QString::fromUtf8(outMeta->getField(st, i));
        f.relation = QString::fromUtf8(outMeta->getRelation(st, i));
        f.nullable = outMeta->isNullable(st, i);
        const unsigned type = outMeta->getType(st, i) & ~1u;
        const int scale = outMeta->getScale(st, i);
        const unsigned len = outMeta->getLength(st, i);
        // Keeps only the low byte, the charset id, of the value returned.
        const unsigned cs = outMeta->getCharSet(st, i) & 0xFF;
        f.scale = scale < 0 ? -scale : 0;
        f.size = int(len);
        switch (type) {
          case SQL_TEXT:
          case SQL_VARYING:
            f.kind = cs == 1 ? FieldKind::Blob : FieldKind::Text;
            if (cs == 4) f.size = int(len / 4);
            break;
          case SQL_SHORT:
          case SQL_LONG:
            f.kind = scale < 0 ? FieldKind::Numeric : FieldKind::Integer;
            break;
          case SQL_INT64:
            f.kind = scale < 0 ? FieldKind::Numeric : FieldKind::BigInt;
            break;
          case SQL_FLOAT:
          case SQL_DOUBLE:
          case SQL_D_FLOAT:
            f.kind = FieldKind::Double;
            break;
          case SQL_TYPE_DATE:
            f.kind = FieldKind::Date;
            break;
          case SQL_TYPE_TIME:
            f.kind = FieldKind::Time;
            break;
          case SQL_TIMESTAMP:
            f.kind = FieldKind::Timestamp;
            break;
          case SQL_BLOB:
            f.kind = outMeta->getSubType(st, i) == 1 ? FieldKind::Memo : FieldKind::Blob;
            break;
          case SQL_BOOLEAN:
            f.kind = FieldKind::Boolean;
            break;
          default:
            f.kind = FieldKind::Text;
            break;
        }
      }
      outBuffer.assign(outMeta->getMessageLength(st), 0);
      return 0;
    });
  }

  // Builds the input message from the bound values; returns its metadata (caller releases).
  Firebird::IMessageMetadata* buildInput(std::vector<unsigned char>& buffer) {
    return call(master(), [&](ThrowStatusWrapper* st) -> Firebird::IMessageMetadata* {
      auto* inMeta = statement->getInputMetadata(st);
      const unsigned n = inMeta->getCount(st);
      if (n == 0) return inMeta;
      // Compares against the markers found by parseParameters, so a mismatch is reported before
      // any value is written.
      if (int(n) != parsed.names.size())
        throw Error(QStringLiteral("Número de parâmetros inesperado na instrução: %1").arg(sql));
      auto* builder = inMeta->getBuilder(st);
      const unsigned targetCharset = charsetId(connection->d->params.charset);
      QVector<QByteArray> texts(static_cast<qsizetype>(n));
      for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = bindings.value(int(i));
        const unsigned origType = inMeta->getType(st, i) & ~1u;
        if (!v.isValid() || v.isNull()) continue;  // original type, null flag set below
        switch (v.typeId()) {
          case QMetaType::Bool:
          case QMetaType::Int:
          case QMetaType::UInt:
          case QMetaType::LongLong:
          case QMetaType::ULongLong:
          case QMetaType::Short:
          case QMetaType::UShort:
          case QMetaType::Long:
          case QMetaType::ULong:
            // Every integer type, bool included, goes as a 64-bit integer, so true is sent as 1.
            builder->setType(st, i, SQL_INT64);
            builder->setLength(st, i, sizeof(ISC_INT64));
            builder->setScale(st, i, 0);
            break;
          case QMetaType::Double:
          case QMetaType::Float:
            builder->setType(st, i, SQL_DOUBLE);
            builder->setLength(st, i, sizeof(double));
            builder->setScale(st, i, 0);
            break;
          case QMetaType::QDate:
            builder->setType(st, i, SQL_TYPE_DATE);
            builder->setLength(st, i, sizeof(ISC_DATE));
            break;
          case QMetaType::QTime:
            builder->setType(st, i, SQL_TYPE_TIME);
            builder->setLength(st, i, sizeof(ISC_TIME));
            break;
          case QMetaType::QDateTime:
            builder->setType(st, i, SQL_TIMESTAMP);
            builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
            break;
          default:
            if (v.typeId() == qMetaTypeId<Decimal>()) {
              builder->setType(st, i, SQL_INT64);
              builder->setLength(st, i, sizeof(ISC_INT64));
              // The Decimal's scale becomes a negative SQL scale, so Decimal(12345, 2) is read by
              // the server as 123.45.
              builder->setScale(st, i, -v.value<Decimal>().scale());
            } else if (origType == SQL_BLOB) {
              // written as a blob below; the metadata stays a blob
            } else {
              // The encoded bytes are kept for the second pass so the declared length matches what
              // is written; byte arrays go raw and are tagged charset 1, and text is tagged with
              // the connection charset.
              texts[int(i)] = v.typeId() == QMetaType::QByteArray
                                  ? v.toByteArray()
                                  : encodeText(v.toString(), encoding);
              builder->setType(st, i, SQL_VARYING);
              // At least 1 byte is declared even for an empty string; the length prefix written
              // later is still 0.
              builder->setLength(st, i, unsigned(qMax(1, int(texts[int(i)].size()))));
              builder->setCharSet(st, i, v.typeId() == QMetaType::QByteArray ? 1 : targetCharset);
            }
            break;
        }
      }
      auto* meta = builder->getMetadata(st);
      builder->release();
      inMeta->release();

      buffer.assign(meta->getMessageLength(st), 0);
      for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = bindings.value(int(i));
        unsigned char* p = buffer.data() + meta->getOffset(st, i);
        // The null indicator is -1 for null and 0 for a value.
        auto* nullFlag = reinterpret_cast<short*>(buffer.data() + meta->getNullOffset(st, i));
        if (!v.isValid() || v.isNull()) {
          *nullFlag = -1;
          continue;
        }
        *nullFlag = 0;
        switch (meta->getType(st, i) & ~1u) {
          case SQL_INT64: {
            ISC_INT64 x = v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().unscaled()
                                                               : v.toLongLong();
            std::memcpy(p, &x, sizeof x);
            break;
          }
          case SQL_DOUBLE: {
            double x = v.toDouble();
            std::memcpy(p, &x, sizeof x);
            break;
          }
          case SQL_TYPE_DATE: {
            ISC_DATE x = toIscDate(v.toDate());
            std::memcpy(p, &x, sizeof x);
            break;
          }
          case SQL_TYPE_TIME: {
            ISC_TIME x = toIscTime(v.toTime());
            std::memcpy(p, &x, sizeof x);
            break;
          }
          case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP x{toIscDate(dt.date()), toIscTime(dt.time())};
            std::memcpy(p, &x, sizeof x);
            break;
          }
          case SQL_VARYING: {
            const QByteArray& t = texts[int(i)];
            // VARYING data is a two-byte length followed by the bytes.
            const auto len = static_cast<unsigned short>(t.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + sizeof len, t.constData(), size_t(t.size()));
            break;
          }
          // The blob is created in the same transaction the statement runs in and written in
          // 32768-byte segments, so 70000 bytes go as 32768, 32768 and 4464. Its id is then placed
          // in the message.
          case SQL_BLOB: {
            const QByteArray data = v.typeId() == QMetaType::QByteArray
                                        ? v.toByteArray()
                                        : encodeText(v.toString(), encoding);
            ISC_QUAD id{};
            auto* blob = connection->d->attachment->createBlob(st, transaction(), &id, 0, nullptr);
            for (qsizetype off = 0; off < data.size(); off += 32768) {
              const auto chunk = unsigned(qMin<qsizetype>(32768, data.size() - off));
              blob->putSegment(st, chunk, data.constData() + off);
            }
            blob->close(st);
            std::memcpy(p, &id, sizeof id);
            break;
          }
          default:
            throw Error(QStringLiteral("Tipo de parâmetro não suportado na instrução: %1").arg(sql));
        }
      }
      return meta;
    });
  }

  // Appends segments while getSegment reports a whole or partial segment and stops at any other
  // result. Memo blobs are decoded with the statement's encoding; others come back as QByteArray.
  QVariant readBlob(ISC_QUAD id, bool text) {
    return call(master(), [&](ThrowStatusWrapper* st) -> QVariant {
      auto* blob = connection->d->attachment->openBlob(st, transaction(), &id, 0, nullptr);
      QByteArray data;
      char chunk[32768];
      for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(st, sizeof chunk, chunk, &got);
        if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT)
          data.append(chunk, int(got));
        else
          break;
      }
      blob->close(st);
      if (text) return decodeText(data.constData(), int(data.size()), encoding);
      return data;
    });
  }

  // Decodes outBuffer into row, one QVariant per column, and a set null indicator gives a null
  // QVariant. Scaled integers become Decimal: SQL_LONG 12345 with scale -2 becomes Decimal(12345,
  // 2), that is 123.45.
  void readRow() {
    call(master(), [&](ThrowStatusWrapper* st) {
      row.resize(fields.size());
      for (int i = 0; i < fields.size(); ++i) {
        const unsigned idx = unsigned(i);
        const unsigned char* p = outBuffer.data() + outMeta->getOffset(st, idx);
        const short isNull =
            *reinterpret_cast<const short*>(outBuffer.data() + outMeta->getNullOffset(st, idx));
        if (isNull) {
          row[i] = QVariant();
          continue;
        }
        const unsigned type = outMeta->getType(st, idx) & ~1u;
        const int scale = outMeta->getScale(st, idx);
        const unsigned len = outMeta->getLength(st, idx);
        const FieldInfo& f = fields[i];
        switch (type) {
          case SQL_TEXT: {
            const char* c = reinterpret_cast<const char*>(p);
            row[i] = f.kind == FieldKind::Blob ? QVariant(QByteArray(c, int(len)))
                                               : QVariant(decodeText(c, int(len), encoding));
            if (f.kind == FieldKind::Text && (outMeta->getCharSet(st, idx) & 0xFF) == 4) {
              // UTF-8 CHAR comes padded to four bytes a character: keep the declared width.
              QString s = row[i].toString();
              if (s.size() > f.size) s.truncate(f.size);
              row[i] = s;
            }
            break;
          }
          case SQL_VARYING: {
            unsigned short l;
            std::memcpy(&l, p, sizeof l);
            const char* c = reinterpret_cast<const char*>(p + sizeof l);
            row[i] = f.kind == FieldKind::Blob ? QVariant(QByteArray(c, int(l)))
                                               : QVariant(decodeText(c, int(l), encoding));
            break;
          }
          case SQL_SHORT: {
            short x;
            std::memcpy(&x, p, sizeof x);
            row[i] = scale < 0 ? QVariant::fromValue(Decimal(x, -scale)) : QVariant(int(x));
            break;
          }
          case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, p, sizeof x);
            row[i] = scale < 0 ? QVariant::fromValue(Decimal(x, -scale)) : QVariant(int(x));
            break;
          }
          case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, p, sizeof x);
            row[i] = scale < 0 ? QVariant::fromValue(Decimal(x, -scale)) : QVariant(qlonglong(x));
            break;
          }
          case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, sizeof x);
            row[i] = double(x);
            break;
          }
          case SQL_DOUBLE:
          case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, sizeof x);
            row[i] = x;
            break;
          }
          case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            row[i] = fromIscDate(x);
            break;
          }
          case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            row[i] = fromIscTime(x);
            break;
          }
          case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            row[i] = QDateTime(fromIscDate(x.timestamp_date), fromIscTime(x.timestamp_time));
            break;
          }
          case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            row[i] = readBlob(id, f.kind == FieldKind::Memo);
            break;
          }
          case SQL_BOOLEAN:
            // The boolean is a single byte; any non-zero value is true.
            row[i] = bool(*p);
            break;
          default:
            row[i] = QVariant();
            break;
        }
      }
      return 0;
    });
  }
};

// Registers with the connection at once. Empty SQL leaves nothing parsed until setSql is called.
Query::Query(Connection& connection, const QString& sql) : d(std::make_unique<Impl>()) {
  d->connection = &connection;
  connection.d->queries.insert(this);
  if (!sql.isEmpty()) setSql(sql);
}

// Close failures are swallowed, but the query always leaves the registry, which requires the
// Connection to still exist at this point.
Query::~Query() {
  try {
    close();
    d->releaseStatement();
  } catch (...) {
  }
  d->connection->d->queries.remove(this);
}

// Drops any cursor and prepared statement, reparses the markers and resets every binding to null.
void Query::setSql(const QString& sql) {
  close();
  d->releaseStatement();
  d->sql = sql;
  d->parsed = parseParameters(sql);
  d->bindings = QVector<QVariant>(d->parsed.names.size());
}

const QString& Query::sql() const { return d->sql; }

void Query::bind(int index, const QVariant& value) {
  if (index < 0 || index >= d->bindings.size())
    throw Error(QStringLiteral("Parâmetro %1 inexistente na instrução: %2").arg(index).arg(d->sql));
  d->bindings[index] = value;
}

// Matched case-insensitively, and every marker with that name is set, so a name used twice takes
// one bind.
void Query::bind(const QString& name, const QVariant& value) {
  const QString upper = name.toUpper();
  bool found = false;
  for (int i = 0; i < d->parsed.names.size(); ++i) {
    if (d->parsed.names[i] == upper) {
      d->bindings[i] = value;
      found = true;
    }
  }
  if (!found)
    throw Error(QStringLiteral("Parâmetro %1 inexistente na instrução: %2").arg(name, d->sql));
}

// Positional from 0; a list longer than the markers throws at the first extra value.
void Query::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) bind(i, values[i]);
}

// Keeps the number of slots and only nulls them.
void Query::clearBindings() { d->bindings.fill(QVariant()); }

QStringList Query::parameterNames() const { return d->parsed.names; }

// Closing first commits any own transaction left by an earlier run. Input metadata is released on
// both paths. On any failure the cursor is dropped, the own transaction is rolled back with its
// errors ignored, and the statement is released before the original error is rethrown.
void Query::open() {
  close();
  try {
    d->prepare();
    std::vector<unsigned char> in;
    auto* inMeta = d->buildInput(in);
    auto* tra = d->transaction();
    try {
      d->cursor = call(d->master(), [&](ThrowStatusWrapper* st) {
        return d->statement->openCursor(st, tra, inMeta, in.empty() ? nullptr : in.data(),
                                        d->outMeta, 0);
      });
    } catch (...) {
      inMeta->release();
      throw;
    }
    inMeta->release();
  } catch (...) {
    d->releaseCursor();
    try {
      d->finishOwnTransaction(false);
    } catch (const Error&) {
    }
    // A statement prepared in a transaction that is gone must be prepared again.
    d->releaseStatement();
    throw;
  }
}

// At end of data the query closes itself, committing its own transaction, so it is no longer open
// after the last row. A fetch error propagates with the cursor still open.
bool Query::next() {
  if (!d->cursor) {
    d->hasRow = false;
    return false;
  }
  const int r = call(d->master(), [&](ThrowStatusWrapper* st) {
    return d->cursor->fetchNext(st, d->outBuffer.data());
  });
  if (r == Firebird::IStatus::RESULT_OK) {
    d->readRow();
    d->hasRow = true;
    return true;
  }
  close();
  return false;
}

// A statement with output columns fills the single output row, readable through value. The own
// transaction is committed on success, so each execute outside an explicit transaction is its own
// committed unit; on failure it is rolled back and the statement released.
int Query::execute() {
  close();
  try {
    d->prepare();
    std::vector<unsigned char> in;
    auto* inMeta = d->buildInput(in);
    auto* tra = d->transaction();
    const bool hasOutput = !d->fields.isEmpty();
    int affected = 0;
    try {
      call(d->master(), [&](ThrowStatusWrapper* st) {
        d->statement->execute(st, tra, inMeta, in.empty() ? nullptr : in.data(),
                              hasOutput ? d->outMeta : nullptr,
                              hasOutput ? d->outBuffer.data() : nullptr);
        affected = int(d->statement->getAffectedRecords(st));
        return 0;
      });
    } catch (...) {
      inMeta->release();
      throw;
    }
    inMeta->release();
    if (hasOutput) {
      d->readRow();
      d->hasRow = true;
    }
    d->finishOwnTransaction(true);
    return affected;
  } catch (...) {
    try {
      d->finishOwnTransaction(false);
    } catch (const Error&) {
    }
    d->releaseStatement();
    throw;
  }
}

// Lets Connection::close and drop free the statement before detaching.
void Query::releaseStatement() { d->releaseStatement(); }

// Commits the own transaction even when only rows were read, ending that transaction's snapshot.
void Query::close() {
  d->releaseCursor();
  d->finishOwnTransaction(true);
}

bool Query::isOpen() const { return d->cursor != nullptr; }

int Query::fieldCount() const { return d->fields.size(); }

const FieldInfo& Query::field(int index) const { return d->fields.at(index); }

// Linear, case-insensitive; the first column with that name wins.
int Query::fieldIndex(const QString& name) const {
  for (int i = 0; i < d->fields.size(); ++i)
    if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Null when there is no current row or the index is out of range, so values read after next()
// returned false are null.
QVariant Query::value(int index) const {
  if (!d->hasRow || index < 0 || index >= d->row.size()) return {};
  return d->row[index];
}

QVariant Query::value(const QString& name) const {
  const int i = fieldIndex(name);
  // Unlike the index form, an unknown name throws instead of returning null.
  if (i < 0) throw Error(QStringLiteral("Campo %1 não encontrado").arg(name));
  return value(i);
}

// Also true for an index out of range or when no row is current.
bool Query::isNull(int index) const { return value(index).isNull(); }

}  // namespace fb
