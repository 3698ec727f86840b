// The client dataset itself: fields, rows and their values, opening and closing (from a query
// or a data packet), navigation, editing, searching, filtering and sorting. The change log and
// its application to the database are in ClientDataSetGravacao.cpp.

#include "platform/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <climits>

#include "platform/ClientDataSetInterno.h"
#include "platform/Decimal.h"

using clientdataset::isNullValue;
using clientdataset::sameValue;

namespace {

// Other counts as text here, so sameValue and find compare its values as strings.
bool isTextType(FieldType t) {
  return t == FieldType::Text || t == FieldType::WideText || t == FieldType::Memo || t == FieldType::Other;
}

// Throws DataSetError naming the value and the expected kind. find catches it and treats the value
// as matching nothing.
[[noreturn]] void invalidValue(const QVariant& v, const char* what) {
  throw DataSetError(QStringLiteral("'%1' is not a valid %2").arg(v.toString(), QLatin1String(what)));
}

QDate parseDate(const QString& s) {
  // Formats are tried in order and the first valid one wins. Day-first forms come before the ISO
  // and compact forms.
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(s, QLatin1String(f));
    if (d.isValid()) return d;
  }
  return {};
}

QTime parseTime(const QString& s) {
  // Milliseconds are tried first, then seconds, then hours and minutes only.
  for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
    const QTime t = QTime::fromString(s, QLatin1String(f));
    if (t.isValid()) return t;
  }
  return {};
}

// `v` as a value of the field's type. `assigned`: a value assigned by the program or a person,
// where an empty text means null and a text is cut to its field's size.
QVariant coerce(const FieldDef& f, const QVariant& v, bool assigned) {
  // A null value stays null for every field type.
  if (isNullValue(v)) return {};
  const bool isString = v.typeId() == QMetaType::QString;
  // Only an assigned empty text means null. A loaded empty text stays an empty string in a text
  // field, but fails to parse in a number or date field.
  if (assigned && isString && v.toString().isEmpty()) return {};
  // The trimmed copy is used only for parsing non-text types; text fields keep the untrimmed
  // value.
  const QString s = isString ? v.toString().trimmed() : QString();
  switch (f.type) {
    case FieldType::Text:
    case FieldType::WideText:
    case FieldType::Memo:
    case FieldType::Other: {
      // Raw bytes in an Other field, such as Blob contents, pass through unconverted.
      if (f.type == FieldType::Other && v.typeId() == QMetaType::QByteArray) return v;
      // Dates become dd/MM/yyyy text, and Decimals use their own text form.
      QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                  : v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                                                            : v.toString();
      // Truncation happens only on assignment and only for sized Text and WideText fields. Loaded
      // values keep their full length.
      if (assigned && f.size > 0 && f.type != FieldType::Memo && f.type != FieldType::Other &&
          t.size() > f.size)
        t.truncate(f.size);
      return t;
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::BigInt: {
      bool ok = false;
      qint64 n = 0;
      if (isString)
        n = s.toLongLong(&ok);
      else if (v.userType() == qMetaTypeId<Decimal>())
        n = v.value<Decimal>().rescaled(0).unscaled(), ok = true;
      else if (v.typeId() == QMetaType::Double)
        n = qRound64(v.toDouble()), ok = true;
      else
        n = v.toLongLong(&ok);
      if (!ok) invalidValue(v, "integer value");
      if (f.type == FieldType::BigInt) return n;
      // SmallInt gets the same 32-bit range check as Integer.
      if (n < INT_MIN || n > INT_MAX) invalidValue(v, "integer value");
      return static_cast<int>(n);
    }
    case FieldType::Float: {
      bool ok = true;
      double d = 0;
      if (isString) {
        Decimal dec;
        // Plain decimal text goes through Decimal first. Only if that fails, for example with
        // "1e3", is the text read as a double.
        ok = Decimal::parse(s, &dec);
        if (ok) d = dec.toDouble();
        if (!ok) d = s.toDouble(&ok);  // exponent notation
      } else if (v.userType() == qMetaTypeId<Decimal>()) {
        d = v.value<Decimal>().toDouble();
      } else {
        d = v.toDouble(&ok);
      }
      if (!ok) invalidValue(v, "floating point value");
      return d;
    }
    case FieldType::Fixed: {
      Decimal d;
      if (v.userType() == qMetaTypeId<Decimal>()) {
        d = v.value<Decimal>();
      } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // The double is written with max(field decimals, 6) decimals and then parsed. For example,
        // 0.1 in a 2-decimal field becomes "0.100000" and is rescaled to 2 decimals below.
        if (!Decimal::parse(QString::number(v.toDouble(), 'f', std::max(f.decimals, 6)), &d))
          invalidValue(v, "floating point value");
      } else if (isString) {
        if (!Decimal::parse(s, &d)) invalidValue(v, "floating point value");
      } else {
        bool ok = false;
        // Any other variant type, such as int or bool, goes through toLongLong.
        d = Decimal::fromInt(v.toLongLong(&ok));
        if (!ok) invalidValue(v, "floating point value");
      }
      // Assigned values are always rescaled to the field's decimals. Loaded values are rescaled
      // only if their scale differs, so a loaded value already at the right scale is kept as it
      // is.
      return QVariant::fromValue(assigned || d.scale() != f.decimals ? d.rescaled(f.decimals) : d);
    }
    case FieldType::Date: {
      // A date-time drops its time, text goes through parseDate, and anything else goes through
      // toDate.
      const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                      : isString                        ? parseDate(s)
                                                        : v.toDate();
      if (!d.isValid()) invalidValue(v, "date");
      return d;
    }
    case FieldType::DateTime: {
      QDateTime dt;
      if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0));
      } else if (isString) {
        // Text is split at its first blank into a date part and a time part. Without a blank the
        // time is midnight, and both parts must parse.
        const int blank = s.indexOf(QLatin1Char(' '));
        const QDate d = parseDate(blank < 0 ? s : s.left(blank));
        const QTime t = blank < 0 ? QTime(0, 0) : parseTime(s.mid(blank + 1));
        if (d.isValid() && t.isValid()) dt = QDateTime(d, t);
      } else {
        dt = v.toDateTime();
      }
      if (!dt.isValid()) invalidValue(v, "date and time");
      return dt;
    }
    case FieldType::Time: {
      const QTime t = isString ? parseTime(s) : v.toTime();
      if (!t.isValid()) invalidValue(v, "time");
      return t;
    }
    case FieldType::Boolean: {
      // Non-text values use toBool. Text accepts TRUE/S/1 and FALSE/N/0 in any letter case, and
      // anything else throws.
      if (!isString) return v.toBool();
      const QString u = s.toUpper();
      if (u == QLatin1String("TRUE") || u == QLatin1String("S") || u == QLatin1String("1")) return true;
      if (u == QLatin1String("FALSE") || u == QLatin1String("N") || u == QLatin1String("0")) return false;
      invalidValue(v, "boolean value");
    }
  }
  // Reached only for a type outside the switch; the value is returned unchanged.
  return v;
}

// Order of two values of one field: null first.
int compareValues(const FieldDef& f, const QVariant& a, const QVariant& b, bool caseInsensitive) {
  const bool na = isNullValue(a), nb = isNullValue(b);
  // Two nulls are equal, and a null sorts before any value.
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  // Builds a three-way result from operator< alone, so it works for numbers, dates and times
  // alike.
  auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (f.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::BigInt:
      return three(a.toLongLong(), b.toLongLong());
    case FieldType::Float:
      return three(a.toDouble(), b.toDouble());
    case FieldType::Fixed:
      return compare(a.value<Decimal>(), b.value<Decimal>());
    case FieldType::Date:
      return three(a.toDate(), b.toDate());
    case FieldType::DateTime:
      return three(a.toDateTime(), b.toDateTime());
    case FieldType::Time:
      return three(a.toTime(), b.toTime());
    case FieldType::Boolean:
      return three(a.toBool(), b.toBool());
    default:
      break;
  }
  const QString x = a.toString(), y = b.toString();
  // Text and other types compare locale-aware. Case-insensitive order upper-cases both sides
  // first.
  return caseInsensitive ? QString::localeAwareCompare(x.toUpper(), y.toUpper())
                         : QString::localeAwareCompare(x, y);
}

}  // namespace

bool clientdataset::sameValue(const FieldDef& f, const QVariant& a, const QVariant& b) {
  // A null equals only another null.
  if (isNullValue(a) || isNullValue(b)) return isNullValue(a) == isNullValue(b);
  // Text types use exact, case-sensitive string equality rather than the locale-aware order.
  if (isTextType(f.type)) return a.toString() == b.toString();
  return compareValues(f, a, b, false) == 0;
}

namespace {

bool sameRowValues(const QVector<FieldDef>& fields, const QVector<bool>& computed,
                   const QVector<QVariant>& a, const QVector<QVariant>& b) {
  // Computed fields are skipped, so an edit that only changes computed values counts as no change.
  for (int i = 0; i < fields.size(); ++i)
    if (!computed[i] && !sameValue(fields[i], a[i], b[i])) return false;
  return true;
}

FieldDef fieldFromQuery(const fb::FieldInfo& info) {
  using K = fb::FieldKind;
  // A query kind missing from this table leaves the FieldDef's default type.
  static const std::pair<K, FieldType> kTypes[] = {
      {K::Text, FieldType::Text},        {K::Integer, FieldType::Integer}, {K::BigInt, FieldType::BigInt},
      {K::Numeric, FieldType::Fixed},    {K::Double, FieldType::Float},    {K::Date, FieldType::Date},
      {K::Time, FieldType::Time},        {K::Timestamp, FieldType::DateTime}, {K::Memo, FieldType::Memo},
      {K::Boolean, FieldType::Boolean},  {K::Blob, FieldType::Other},
  };
  FieldDef f;
  f.name = info.name;
  // Non-nullable columns become required fields, and post refuses to store a null in them.
  f.required = !info.nullable;
  for (const auto& [kind, type] : kTypes)
    if (kind == info.kind) f.type = type;
  if (info.kind == K::Text) f.size = info.size;
  if (info.kind == K::Numeric) {
    // NUMERIC columns become Fixed fields with 18 digits and the column's scale, which coerce
    // rescales to.
    f.size = 18;
    f.decimals = info.scale;
  }
  if (info.kind == K::Blob) {
    f.otherType = QStringLiteral("bin.hex");
    f.otherSubtype = QStringLiteral("Binary");
  }
  return f;
}

}  // namespace

// ---- Record ----

QVariant ClientDataSet::Record::value(int field) const { return m_values->value(field); }

QVariant ClientDataSet::Record::value(const QString& field) const {
  // The name lookup is case-insensitive, and an unknown name throws.
  return m_values->value(m_ds->fieldIndexOrThrow(field));
}

QString ClientDataSet::Record::text(const QString& field) const {
  const QVariant v = value(field);
  // A null gives an empty string, and a Decimal gives its own text rather than the QVariant
  // conversion.
  return isNullValue(v) ? QString() : v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString();
}

bool ClientDataSet::Record::isNull(const QString& field) const { return isNullValue(value(field)); }

void ClientDataSet::Record::setValue(const QString& field, const QVariant& value) {
  const int i = m_ds->fieldIndexOrThrow(field);
  // A Record, such as the one given to the calculator, may write only computed fields; writing a
  // stored field throws.
  if (!m_ds->isComputed(i))
    throw DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(m_ds->field(i).name));
  (*m_values)[i] = coerce(m_ds->field(i), value, true);
}

// ---- structure ----

ClientDataSet::ClientDataSet(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setFields(const QVector<FieldDef>& fields) {
  // Closing first cancels any pending edit and, with a file name, saves the old rows before the
  // layout changes.
  close();
  // Computed fields survive a new field list and are appended after it, so stored fields always
  // come first.
  QVector<FieldDef> computedDefs;
  for (int i = 0; i < m_fields.size(); ++i)
    if (m_computed[i]) computedDefs.push_back(m_fields[i]);
  m_fields = fields;
  m_computed = QVector<bool>(fields.size(), false);
  // A non-empty list fixes the layout: later loads must find these names in their source. An empty
  // list lets the next load take its columns from the source.
  m_persistent = !fields.isEmpty();
  for (const FieldDef& f : computedDefs) {
    m_fields.push_back(f);
    m_computed.push_back(true);
  }
}

void ClientDataSet::addComputedField(const FieldDef& field) {
  // The dataset is closed, so the new computed column is filled only when the dataset is next
  // opened or loaded.
  close();
  m_fields.push_back(field);
  m_computed.push_back(true);
}

void ClientDataSet::setCalculator(Calculator calculator) { m_calculator = std::move(calculator); }

int ClientDataSet::fieldIndex(const QString& name) const {
  for (int i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int ClientDataSet::fieldIndexOrThrow(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw DataSetError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
  return i;
}

// ---- opening and closing ----

std::unique_ptr<ClientDataSet::Row> ClientDataSet::newRow() const {
  auto row = std::make_unique<Row>();
  // Every value starts as a null QVariant.
  row->values.resize(m_fields.size());
  return row;
}

void ClientDataSet::calculate(Row* row) {
  if (!m_calculator) return;
  // The calculator sees the row's own values through a Record and can set only computed fields.
  Record r(this, &row->values);
  m_calculator(r);
}

void ClientDataSet::openWith(std::vector<std::unique_ptr<Row>> rows) {
  emit rowsAboutToChange();
  m_rows = std::move(rows);
  // Deletions from the previous contents are forgotten, along with the rows.
  m_deleted.clear();
  for (auto& r : m_rows) {
    // Ids keep growing across loads and appends and are never reused. placeInView uses them to
    // order rows with equal keys.
    r->id = m_nextId++;
    calculate(r.get());
  }
  m_state = State::Browse;
  // With −1 rebuildView finds no old current row, so showFromFirst starts at the first visible
  // row.
  m_current = -1;
  showFromFirst();
  emit stateChanged();
}

// The visible rows again, from the first one (after rowsAboutToChange).
void ClientDataSet::showFromFirst() {
  rebuildView();
  m_current = m_view.empty() ? -1 : 0;
  m_bof = true;
  // Eof is set only when no row is visible, while bof is always set.
  m_eof = m_view.empty();
  emit rowsChanged();
  emit currentRowChanged(m_current);
}

// The fields a load keeps and, for each, the source column it reads (-1: none, computed).
static QVector<int> mapSource(QVector<FieldDef>& fields, QVector<bool>& computed,
                              bool persistent, const QVector<FieldDef>& source, const QString& name) {
  // Without a fixed layout, the source columns replace the stored fields and the computed fields
  // are kept after them.
  if (!persistent) {
    QVector<FieldDef> kept;
    for (int i = 0; i < fields.size(); ++i)
      if (computed[i]) kept.push_back(fields[i]);
    fields = source;
    // A repeated name gets "_1", and j=-1 restarts the check against all earlier names. For
    // example, ID, ID, ID become ID, ID_1, ID_1_1.
    for (int i = 0; i < fields.size(); ++i)  // a repeated column name gets a suffix
      for (int j = 0; j < i; ++j)
        if (fields[j].name.compare(fields[i].name, Qt::CaseInsensitive) == 0) {
          fields[i].name += QStringLiteral("_1");
          j = -1;
        }
    computed = QVector<bool>(fields.size(), false);
    for (const FieldDef& f : kept) {
      fields.push_back(f);
      computed.push_back(true);
    }
  }
  QVector<int> map(fields.size(), -1);
  for (int i = 0; i < fields.size(); ++i) {
    if (computed[i]) continue;
    // The first source column with the same name, compared case-insensitively, is used.
    for (int j = 0; j < source.size() && map[i] < 0; ++j)
      if (source[j].name.compare(fields[i].name, Qt::CaseInsensitive) == 0) map[i] = j;
    // A renamed duplicate such as ID_1 matches no source name, so it reads the source column at
    // its own position.
    if (!persistent && map[i] < 0) map[i] = i;
    // Under a fixed layout, a field that the source lacks throws before any row is read.
    if (map[i] < 0) throw DataSetError(QStringLiteral("%1: Field '%2' not found").arg(name, fields[i].name));
  }
  return map;
}

void ClientDataSet::load(fb::Query& query) {
  close();
  // A query that is not yet open is opened here.
  if (!query.isOpen()) query.open();
  QVector<FieldDef> source;
  for (int i = 0; i < query.fieldCount(); ++i) source.push_back(fieldFromQuery(query.field(i)));
  const QVector<int> map = mapSource(m_fields, m_computed, m_persistent, source, m_name);
  std::vector<std::unique_ptr<Row>> rows;
  while (query.next()) {
    auto row = newRow();
    for (int i = 0; i < m_fields.size(); ++i)
      if (map[i] >= 0) row->values[i] = coerce(m_fields[i], query.value(map[i]), false);
    rows.push_back(std::move(row));
  }
  openWith(std::move(rows));
}

void ClientDataSet::loadPacket(const DataPacket& packet) {
  close();
  const QVector<int> map = mapSource(m_fields, m_computed, m_persistent, packet.fields, m_name);
  std::vector<std::unique_ptr<Row>> rows;
  rows.reserve(size_t(packet.rows.size()));
  for (const auto& values : packet.rows) {
    auto row = newRow();
    for (int i = 0; i < m_fields.size(); ++i)
      if (map[i] >= 0) row->values[i] = coerce(m_fields[i], values.value(map[i]), false);
    rows.push_back(std::move(row));
  }
  openWith(std::move(rows));
}

void ClientDataSet::loadFromFile(const QString& path) { loadPacket(DataPacket::load(path)); }

void ClientDataSet::createDataSet() {
  close();
  // An empty dataset needs a field list, which setFields or an earlier load gives it.
  if (m_fields.isEmpty()) throw DataSetError(QStringLiteral("%1: Missing data provider or data packet").arg(m_name));
  openWith({});
}

DataPacket ClientDataSet::toPacket() const {
  DataPacket p;
  QVector<int> stored;
  // Only stored fields go into the packet. Computed fields are filled again by the calculator when
  // the packet is loaded.
  for (int i = 0; i < m_fields.size(); ++i)
    if (!m_computed[i]) {
      p.fields.push_back(m_fields[i]);
      stored.push_back(i);
    }
  for (const auto& row : m_rows) {
    QVector<QVariant> values;
    values.reserve(stored.size());
    for (int i : stored) values.push_back(row->values[i]);
    p.rows.push_back(std::move(values));
  }
  return p;
}

void ClientDataSet::saveToFile(const QString& path) const {
  requireActive();
  toPacket().save(path);
}

void ClientDataSet::open() {
  if (isActive()) return;
  // With a file name, open reads the file if it exists; otherwise it creates an empty dataset from
  // the fields.
  if (!m_fileName.isEmpty() && QFileInfo(m_fileName).isFile())
    loadFromFile(m_fileName);
  else
    createDataSet();
}

void ClientDataSet::close() {
  if (!isActive()) return;
  // A pending edit or insert is cancelled, not posted, when the dataset closes.
  if (m_state == State::Edit || m_state == State::Insert) cancel();
  // With a file name, closing writes the current rows back to that file.
  if (!m_fileName.isEmpty()) saveToFile(m_fileName);
  m_state = State::Inactive;
  clearRows();
  emit stateChanged();
}

void ClientDataSet::clearRows() {
  emit rowsAboutToChange();
  m_rows.clear();
  m_deleted.clear();
  m_view.clear();
  m_current = -1;
  m_eof = m_bof = true;
  emit rowsChanged();
  emit currentRowChanged(-1);
}

void ClientDataSet::emptyDataSet() {
  requireActive();
  if (m_state == State::Edit || m_state == State::Insert) cancel();
  clearRows();
}

void ClientDataSet::requireActive() const {
  if (!isActive()) throw DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void ClientDataSet::requireEditing() const {
  requireActive();
  if (m_state != State::Edit && m_state != State::Insert)
    throw DataSetError(QStringLiteral("Dataset not in edit or insert mode"));
}

// ---- view ----

bool ClientDataSet::passes(Row* row) const {
  if (!m_filter) return true;
  Record r(this, &row->values);
  return m_filter(r);
}

int ClientDataSet::compareRows(const Row* a, const Row* b) const {
  for (const SortKey& k : m_sort) {
    // setSort checks every key name, so the index is valid here.
    const int i = fieldIndex(k.field);
    const int c = compareValues(m_fields[i], a->values[i], b->values[i], k.caseInsensitive);
    // The first key that differs decides the order, and a descending key reverses it.
    if (c != 0) return k.descending ? -c : c;
  }
  return 0;
}

void ClientDataSet::rebuildView() {
  // The current row is remembered by pointer so it can be found again after filtering and sorting.
  Row* current = m_current >= 0 && m_current < int(m_view.size()) ? m_view[size_t(m_current)] : nullptr;
  m_view.clear();
  for (auto& r : m_rows)
    if (passes(r.get())) m_view.push_back(r.get());
  if (!m_sort.isEmpty())
    std::stable_sort(m_view.begin(), m_view.end(),
                     [this](const Row* a, const Row* b) { return compareRows(a, b) < 0; });
  const auto it = std::find(m_view.begin(), m_view.end(), current);
  // The current row stays current if it is still visible; otherwise the first row becomes current,
  // or −1 when nothing is visible.
  m_current = it != m_view.end() ? int(it - m_view.begin()) : (m_view.empty() ? -1 : 0);
}

// Puts a posted row where the filter and the sort order say; it stays current when visible.
void ClientDataSet::placeInView(Row* row, bool isNew) {
  const auto old = std::find(m_view.begin(), m_view.end(), row);
  const int oldPos = old != m_view.end() ? int(old - m_view.begin()) : -1;
  const bool visible = passes(row);
  // An unsorted view leaves a visible row in place and only repaints it.
  if (visible && m_sort.isEmpty() && oldPos >= 0) {
    emit rowValuesChanged(oldPos);  // stays where it is
    return;
  }
  emit rowsAboutToChange();
  if (oldPos >= 0) m_view.erase(m_view.begin() + oldPos);
  if (visible) {
    auto pos = m_view.end();
    if (!m_sort.isEmpty())
      // Rows of equal keys keep the order they were loaded or added in, as the whole view does:
      // a row posted without changing its key stays where it was.
      pos = std::upper_bound(m_view.begin(), m_view.end(), row, [this](const Row* a, const Row* b) {
        const int c = compareRows(a, b);
        // Equal keys are ordered by id. Because ids only grow, a new row goes after existing rows
        // with the same key.
        return c < 0 || (c == 0 && a->id < b->id);
      });
    else if (!isNew && oldPos >= 0)
      pos = m_view.begin() + oldPos;
    m_current = int(pos - m_view.begin());
    m_view.insert(pos, row);
  } else {
    // A row the filter now hides hands the current position to the row that took its place,
    // clamped to the view. For example, oldPos 3 with 3 rows left gives 2.
    m_current = m_view.empty() ? -1 : std::min(std::max(oldPos, 0), int(m_view.size()) - 1);
  }
  emit rowsChanged();
  emit currentRowChanged(m_current);
}

ClientDataSet::Row* ClientDataSet::rowById(quint64 id) const {
  for (const auto& r : m_rows)
    if (r->id == id) return r.get();
  return nullptr;
}

ClientDataSet::Row* ClientDataSet::rowOf(const Change& change) const {
  // Deleted rows have left m_rows, so they are looked up in m_deleted.
  if (change.kind != ChangeKind::Deleted) return rowById(change.rowId);
  for (const auto& d : m_deleted)
    if (d->id == change.rowId) return d.get();
  return nullptr;
}

// ---- navigation ----

int ClientDataSet::recordCount() const { return int(m_view.size()); }

void ClientDataSet::checkBrowse() {
  if (m_state != State::Edit && m_state != State::Insert) return;
  // An inserted row whose stored fields are all null is dropped; anything else is posted. Because
  // post checks required fields, navigation can throw.
  if (m_state == State::Insert && sameRowValues(m_fields, m_computed, m_view[size_t(m_current)]->values,
                                                QVector<QVariant>(m_fields.size())))
    cancel();  // an appended row that got no value is dropped
  else
    post();
}

void ClientDataSet::setCurrent(int row) {
  if (row == m_current) return;
  m_current = row;
  emit currentRowChanged(row);
}

void ClientDataSet::first() {
  requireActive();
  checkBrowse();
  setCurrent(m_view.empty() ? -1 : 0);
  m_bof = true;
  m_eof = m_view.empty();
}

void ClientDataSet::last() {
  requireActive();
  checkBrowse();
  // On an empty view, current becomes −1 and both eof and bof are set.
  setCurrent(int(m_view.size()) - 1);
  m_eof = true;
  m_bof = m_view.empty();
}

bool ClientDataSet::next() {
  requireActive();
  checkBrowse();
  m_bof = false;
  // At the last row the position does not move: eof is set and false is returned.
  if (m_current + 1 >= int(m_view.size())) {
    m_eof = true;
    return false;
  }
  setCurrent(m_current + 1);
  m_eof = false;
  return true;
}

bool ClientDataSet::prior() {
  requireActive();
  checkBrowse();
  m_eof = false;
  if (m_current <= 0) {
    m_bof = true;
    return false;
  }
  setCurrent(m_current - 1);
  m_bof = false;
  return true;
}

void ClientDataSet::moveTo(int row) {
  requireActive();
  if (row < 0 || row >= int(m_view.size())) throw DataSetError(QStringLiteral("Record not found"));
  if (row == m_current) return;
  Row* target = m_view[size_t(row)];
  checkBrowse();  // posting may move rows: find the target again
  const auto it = std::find(m_view.begin(), m_view.end(), target);
  // If posting filtered the target row out, the current position stays where posting left it.
  if (it == m_view.end()) return;
  setCurrent(int(it - m_view.begin()));
  m_eof = m_bof = false;
}

// ---- values ----

QVariant ClientDataSet::value(int field) const {
  requireActive();
  // With no current row, the value is null.
  if (m_current < 0) return {};
  return m_view[size_t(m_current)]->values.value(field);
}

QVariant ClientDataSet::value(const QString& field) const { return value(fieldIndexOrThrow(field)); }

QString ClientDataSet::text(const QString& field) const {
  requireActive();
  if (m_current < 0) return {};
  return record(m_current).text(field);
}

bool ClientDataSet::isNull(const QString& field) const { return isNullValue(value(field)); }

void ClientDataSet::setValue(const QString& field, const QVariant& value) {
  setValue(fieldIndexOrThrow(field), value);
}

void ClientDataSet::setValue(int field, const QVariant& value) {
  requireEditing();
  const FieldDef& f = m_fields.at(field);
  // The current row changes in place, and its status and original values are updated only at post.
  m_view[size_t(m_current)]->values[field] = coerce(f, value, true);
  emit rowValuesChanged(m_current);
}

ClientDataSet::Record ClientDataSet::record(int row) const {
  return Record(this, &m_view.at(size_t(row))->values);
}

QVariant ClientDataSet::value(int row, int field) const { return m_view.at(size_t(row))->values.value(field); }

QVariant ClientDataSet::originalValue(int row, int field) const {
  const Row* r = m_view.at(size_t(row));
  // An inserted row has no original values.
  if (r->status == Row::Inserted) return {};
  return r->status == Row::Modified ? r->original.value(field) : r->values.value(field);
}

// ---- editing ----

void ClientDataSet::edit() {
  requireActive();
  // Calling edit while already editing does nothing, so the first backup is kept.
  if (m_state == State::Edit || m_state == State::Insert) return;
  if (m_view.empty() || m_current < 0)
    throw DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
  // The backup holds every value, including computed ones, so cancel restores the row exactly.
  m_editBackup = m_view[size_t(m_current)]->values;
  m_state = State::Edit;
  emit stateChanged();
}

bool ClientDataSet::append() {
  requireActive();
  checkBrowse();
  // A pending edit has already been posted by checkBrowse, even when inserting is not allowed.
  if (!m_canInsert) return false;
  auto row = newRow();
  row->id = m_nextId++;
  row->status = Row::Inserted;
  Row* raw = row.get();
  emit rowsAboutToChange();
  m_rows.push_back(std::move(row));
  // The new row goes to the end of the view whatever the sort. post places it properly.
  m_view.push_back(raw);
  m_current = int(m_view.size()) - 1;
  m_eof = m_bof = false;
  // An empty backup marks an insert; cancel removes the row instead of restoring it.
  m_editBackup.clear();
  m_state = State::Insert;
  emit rowsChanged();
  emit currentRowChanged(m_current);
  emit stateChanged();
  return true;
}

void ClientDataSet::post() {
  requireEditing();
  Row* row = m_view[size_t(m_current)];
  for (int i = 0; i < m_fields.size(); ++i)
    if (!m_computed[i] && m_fields[i].required && isNullValue(row->values[i]))
      throw DataSetError(QStringLiteral("Field '%1' must have a value").arg(m_fields[i].name));
  const bool isNew = m_state == State::Insert;
  if (!isNew) {
    // A row whose stored values did not change keeps its status.
    if (sameRowValues(m_fields, m_computed, row->values, m_editBackup)) {
      // Nothing stored changed (computed fields may have): no change to log.
    } else if (row->status == Row::Unchanged) {
      row->status = Row::Modified;
      row->original = m_editBackup;
    }
  }
  // Computed values are refreshed before placing, so the filter and the sort see them.
  calculate(row);
  m_state = State::Browse;
  m_editBackup.clear();
  placeInView(row, isNew);
  emit stateChanged();
}

void ClientDataSet::cancel() {
  if (m_state == State::Edit) {
    m_view[size_t(m_current)]->values = m_editBackup;
    m_state = State::Browse;
    m_editBackup.clear();
    emit rowValuesChanged(m_current);
    emit stateChanged();
  } else if (m_state == State::Insert) {
    Row* row = m_view[size_t(m_current)];
    emit rowsAboutToChange();
    m_view.erase(m_view.begin() + m_current);
    // A cancelled insert is removed entirely and never reaches m_deleted.
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; }));
    // The next row takes the current position, clamped to the last one.
    m_current = m_view.empty() ? -1 : std::min(m_current, int(m_view.size()) - 1);
    m_state = State::Browse;
    m_editBackup.clear();
    emit rowsChanged();
    emit currentRowChanged(m_current);
    emit stateChanged();
  }
}

bool ClientDataSet::remove() {
  requireActive();
  // Removing during an insert only discards the new row, even when deleting is not allowed.
  if (m_state == State::Insert) {
    cancel();
    return true;
  }
  if (m_state == State::Edit) cancel();
  if (m_view.empty() || m_current < 0)
    throw DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
  if (!m_canDelete) return false;
  Row* row = m_view[size_t(m_current)];
  emit rowsAboutToChange();
  m_view.erase(m_view.begin() + m_current);
  auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; });
  std::unique_ptr<Row> owned = std::move(*it);
  m_rows.erase(it);
  // A row that was never stored simply vanishes; any other row is kept in m_deleted.
  if (owned->status != Row::Inserted) m_deleted.push_back(std::move(owned));  // the database still holds it
  m_current = m_view.empty() ? -1 : std::min(m_current, int(m_view.size()) - 1);
  m_eof = m_view.empty();
  emit rowsChanged();
  emit currentRowChanged(m_current);
  return true;
}

// ---- searching, filtering, sorting ----

int ClientDataSet::find(const QStringList& fields, const QVariantList& values, LocateOptions options) const {
  requireActive();
  // A count mismatch throws std::invalid_argument, not DataSetError.
  if (fields.size() != values.size()) throw std::invalid_argument("locate: one value per field");
  QVector<int> idx;
  QVariantList wanted;
  for (int k = 0; k < fields.size(); ++k) {
    idx.push_back(fieldIndexOrThrow(fields[k]));
    try {
      // Search values are coerced as loaded values, so empty text is not turned into null.
      wanted.push_back(coerce(m_fields[idx.back()], values[k], false));
    } catch (const DataSetError&) {
      return -1;  // a value the field cannot hold matches no row
    }
  }
  for (int r = 0; r < int(m_view.size()); ++r) {
    const QVector<QVariant>& v = m_view[size_t(r)]->values;
    bool all = true;
    for (int k = 0; k < idx.size() && all; ++k) {
      const FieldDef& f = m_fields[idx[k]];
      if (isTextType(f.type)) {
        const QString have = isNullValue(v[idx[k]]) ? QString() : v[idx[k]].toString();
        const QString want = isNullValue(wanted[k]) ? QString() : wanted[k].toString();
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With partialKey, a text field matches when its value starts with the wanted text.
        all = options.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
      } else {
        // Other types need exact equality by sameValue.
        all = sameValue(f, v[idx[k]], wanted[k]);
      }
    }
    // The first visible match wins, in view order.
    if (all) return r;
  }
  return -1;
}

int ClientDataSet::findIf(const Filter& predicate) const {
  requireActive();
  for (int r = 0; r < int(m_view.size()); ++r) {
    const Record rec(this, &m_view[size_t(r)]->values);
    if (predicate(rec)) return r;
  }
  return -1;
}

bool ClientDataSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
  requireActive();
  // A pending edit is posted before the search, so the search sees posted values.
  checkBrowse();
  const int r = find(fields, values, options);
  if (r < 0) return false;
  setCurrent(r);
  m_eof = m_bof = false;
  return true;
}

void ClientDataSet::setFilter(Filter filter) {
  // A pending edit is posted under the old filter before the new filter applies.
  if (isActive()) checkBrowse();
  m_filter = std::move(filter);
  if (!isActive()) return;
  emit rowsAboutToChange();
  // A new filter moves to the first visible row, whereas a new sort keeps the current row.
  showFromFirst();
}

void ClientDataSet::setSort(const QVector<SortKey>& keys) {
  // Every key is checked first, so an unknown field throws and leaves the old sort in place.
  for (const SortKey& k : keys) fieldIndexOrThrow(k.field);
  if (isActive()) checkBrowse();
  m_sort = keys;
  if (!isActive()) return;
  emit rowsAboutToChange();
  rebuildView();
  emit rowsChanged();
  emit currentRowChanged(m_current);
}

void ClientDataSet::recalculate() {
  requireActive();
  checkBrowse();
  emit rowsAboutToChange();
  // Every row is recalculated, including rows the filter hides, and the view is then rebuilt
  // because computed values can change filtering and order.
  for (auto& r : m_rows) calculate(r.get());
  rebuildView();
  emit rowsChanged();
  emit currentRowChanged(m_current);
}
