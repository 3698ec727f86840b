/*
 * Reads and writes the XML data-packet format. parse turns the bytes into text with decodeText,
 * and Reader walks them with a QXmlStreamReader. Reader collects FieldDefs from METADATA/FIELDS
 * and converts each ROW's attributes with parseValue. toXml goes the other way: it maps each field
 * to a unique XML attribute name, takes type names from kTypeNames and writes the values through
 * formatValue and xmlSafe. kTypeNames and the per-field attribute-name list, indexed like
 * DataPacket::fields, tie the two directions together. Every reading failure goes through invalid
 * and surfaces as DataPacketError naming the source.
 */
#include "platform/DataPacket.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "platform/GravacaoSegura.h"

// Keeps the path and the Portuguese message as QString, and also passes the message to
// std::runtime_error so what() reports the same text.
DataPacketError::DataPacketError(const QString& path, const QString& message)
    : std::runtime_error(message.toStdString()), m_path(path), m_message(message) {}

namespace {

// Every parse failure goes through here; because it never returns, callers need no else branch
// after it.
[[noreturn]] void invalid(const QString& source, const QString& detail) {
  throw DataPacketError(source, QStringLiteral("Arquivo XML inválido \"%1\": %2").arg(source, detail));
}

// ---- field types as the format names them ----

struct TypeName {
  const char* name;
  FieldType type;
};
// Several format names share one FieldType, so reading collapses them (ui2 reads as Integer).
// Writing takes the first entry found for a type, so order matters: Float is written as r8 and
// Fixed as fixed.
const TypeName kTypeNames[] = {
    {"string", FieldType::Text},       {"string.uni", FieldType::WideText},
    {"i4", FieldType::Integer},        {"i2", FieldType::SmallInt},
    {"ui2", FieldType::Integer},       {"ui1", FieldType::SmallInt},
    {"i1", FieldType::SmallInt},       {"ui4", FieldType::BigInt},
    {"i8", FieldType::BigInt},         {"r8", FieldType::Float},
    {"r4", FieldType::Float},          {"fixed", FieldType::Fixed},
    {"fixedFMT", FieldType::Fixed},    {"date", FieldType::Date},
    {"dateTime", FieldType::DateTime}, {"time", FieldType::Time},
    {"boolean", FieldType::Boolean},
};

// Builds one FieldDef from a FIELD element. fieldname wins over attrname for the name. The type
// comes from the table, bin.hex with a Text or WideText subtype becomes Memo, and anything else
// becomes Other with its raw type and subtype kept for writing back. A missing WIDTH reads as 0,
// which means no limit.
FieldDef fieldFromAttributes(const QXmlStreamAttributes& a) {
  FieldDef f;
  const QString attrName = a.value(QLatin1String("attrname")).toString();
  const QString fieldName = a.value(QLatin1String("fieldname")).toString();
  f.name = fieldName.isEmpty() ? attrName : fieldName;
  const QString type = a.value(QLatin1String("fieldtype")).toString();
  const QString subtype = a.value(QLatin1String("SUBTYPE")).toString();
  const int width = a.value(QLatin1String("WIDTH")).toInt();
  // Case-insensitive, so required="TRUE" and required="true" both count; any other value or a
  // missing attribute leaves the field optional.
  f.required = a.value(QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  f.type = FieldType::Other;
  for (const TypeName& t : kTypeNames)
    if (type == QLatin1String(t.name)) f.type = t.type;
  // Runs after the table loop, because bin.hex is not in the table and would otherwise stay Other.
  if (type == QLatin1String("bin.hex") &&
      (subtype == QLatin1String("Text") || subtype == QLatin1String("WideText")))
    f.type = FieldType::Memo;
  switch (f.type) {
    case FieldType::Text:
      f.size = width;
      break;
    case FieldType::WideText:
      // For example, WIDTH="40" on a string.uni field gives a size of 20 characters, and toXml
      // doubles it back.
      f.size = width / 2;  // the width is in bytes of two per character
      break;
    case FieldType::Fixed:
      f.size = width;
      f.decimals = a.value(QLatin1String("DECIMALS")).toInt();
      break;
    case FieldType::Other:
      f.otherType = type;
      f.otherSubtype = subtype;
      f.size = width;
      break;
    default:
      break;
  }
  // Set from the subtype whatever the type is; only FixedChar marks it.
  f.fixedLength = subtype == QLatin1String("FixedChar");
  return f;
}

// ---- values ----

const QString kDateFormat = QStringLiteral("yyyyMMdd");

// Example: "13:45:10250" gives 13:45:10 from the first eight characters plus 250 ms. "13:45:10"
// alone has no milliseconds. A tail longer than three digits or not numeric gives an invalid
// QTime, which the caller reports as a bad value.
QTime parseTime(const QString& t) {
  // hh:nn:ss followed by the milliseconds without a separator ("13:45:10000"), or without them.
  QTime time = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
  if (!time.isValid()) return time;
  const QString ms = t.mid(8);
  if (ms.isEmpty()) return time;
  bool ok = false;
  const int n = ms.toInt(&ok);
  return ok && ms.size() <= 3 ? time.addMSecs(n) : QTime();
}

QString formatTime(const QTime& t) {
  // Always pads to three millisecond digits, so 13:45:10.007 becomes "13:45:10007", the layout
  // parseTime reads back.
  return t.toString(QStringLiteral("HH:mm:ss")) + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
}

// The value of an attribute for a field; `ok` false when the text is not of the field's type.
QVariant parseValue(const FieldDef& f, const QString& text, bool* ok) {
  *ok = true;
  // Text-like values are returned untouched, leading and trailing blanks included. Every other
  // type is trimmed, and blank text becomes a null value with ok still true.
  switch (f.type) {
    case FieldType::Text:
    case FieldType::WideText:
    case FieldType::Memo:
    case FieldType::Other:
      return text;
    default:
      break;
  }
  const QString t = text.trimmed();
  if (t.isEmpty()) return QVariant();
  switch (f.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
      return t.toInt(ok);
    case FieldType::BigInt:
      return t.toLongLong(ok);
    case FieldType::Float: {
      QString n = t;
      // A comma counts as the decimal point only when the text has no point, so "1,5" reads as
      // 1.5. "1.234,5" keeps the comma and fails to convert, so ok becomes false.
      if (!n.contains(QLatin1Char('.'))) n.replace(QLatin1Char(','), QLatin1Char('.'));
      return n.toDouble(ok);
    }
    case FieldType::Fixed: {
      Decimal d;
      *ok = Decimal::parse(t, &d);
      return QVariant::fromValue(d);
    }
    case FieldType::Date: {
      // Only the first eight characters are read, so a dateTime-shaped value in a date field keeps
      // just its date part.
      const QDate d = QDate::fromString(t.left(8), kDateFormat);
      *ok = d.isValid();
      return d;
    }
    case FieldType::DateTime: {
      const QDate d = QDate::fromString(t.left(8), kDateFormat);
      QTime tm(0, 0);
      // A bare date gives midnight. Anything after the eight date characters must start with 'T';
      // otherwise tm becomes invalid and the value is rejected.
      if (t.size() > 8) tm = t.at(8) == QLatin1Char('T') ? parseTime(t.mid(9)) : QTime();
      *ok = d.isValid() && tm.isValid();
      return QDateTime(d, tm);
    }
    case FieldType::Time: {
      const QTime tm = parseTime(t);
      *ok = tm.isValid();
      return tm;
    }
    case FieldType::Boolean:
      // Accepts TRUE/FALSE in any case, or 1/0; any other text is an invalid value, not false.
      if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) return true;
      if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) return false;
      *ok = false;
      return QVariant();
    default:
      return text;
  }
}

QString formatValue(const FieldDef& f, const QVariant& v) {
  // Produces the same text layouts that parseValue accepts, so a written packet reads back to
  // equal values.
  switch (f.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::BigInt:
      return QString::number(v.toLongLong());
    case FieldType::Float:
      // Shortest text that converts back to the same double, with no locale grouping.
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Fixed:
      // Decimal keeps its exact digits and scale; any other variant falls back to its own text
      // conversion.
      if (v.userType() == qMetaTypeId<Decimal>()) return v.value<Decimal>().toString();
      return v.toString();
    case FieldType::Date:
      return v.toDate().toString(kDateFormat);
    case FieldType::DateTime: {
      const QDateTime dt = v.toDateTime();
      return dt.date().toString(kDateFormat) + QLatin1Char('T') + formatTime(dt.time());
    }
    case FieldType::Time:
      return formatTime(v.toTime());
    case FieldType::Boolean:
      return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
      return v.toString();
  }
}

// XML 1.0 cannot hold control characters other than tab, CR and LF: they become blanks.
QString xmlSafe(QString s) {
  // Works on its by-value copy, so the caller's string is left as it was.
  for (QChar& c : s)
    if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return s;
}

// ---- text of the file ----

// The packet's text: the declared encoding, or UTF-8 when the bytes are valid UTF-8, or the
// Windows code page the dataset library writes its ANSI files in.
QString decodeText(const QByteArray& bytes, bool* handOverBytes) {
  *handOverBytes = false;
  // Text after a UTF-8 byte-order mark is still decoded as Windows-1252 if it is not valid UTF-8.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString s = utf8(bytes.mid(3));
    return utf8.hasError() ? cp1252::decode(bytes.mid(3)) : s;
  }
  // A UTF-16 byte-order mark in either byte order, or a zero byte among the first two bytes (as
  // ASCII markup in UTF-16 produces), means UTF-16. The raw bytes then go to QXmlStreamReader,
  // which detects that encoding itself.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
      (bytes.size() > 1 && (bytes.at(0) == 0 || bytes.at(1) == 0))) {
    *handOverBytes = true;  // UTF-16: the XML reader knows it
    return {};
  }
  // The declaration is looked for in the first 200 bytes, read as Latin-1, which is enough for an
  // ASCII prolog. Any declared encoding other than UTF-8 goes straight to Windows-1252.
  static const QRegularExpression decl(
      QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
  const auto m = decl.match(QString::fromLatin1(bytes.left(200)));
  const QString declared = m.hasMatch() ? m.captured(1).toLower() : QString();
  // Undeclared or declared UTF-8 content that fails UTF-8 decoding falls through to Windows-1252
  // instead of failing.
  if (declared.isEmpty() || declared == QLatin1String("utf-8") || declared == QLatin1String("utf8")) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString s = utf8(bytes);
    if (!utf8.hasError()) return s;
  }
  return cp1252::decode(bytes);
}

// Holds references to the stream and the source name, so it lives only inside parse. attrNames
// runs parallel to packet.fields by index. parse checks sawFields and sawRows after reading.
struct Reader {
  QXmlStreamReader& xml;
  const QString& source;
  DataPacket packet;
  QVector<QString> attrNames;  // attribute of each field in a ROW
  bool sawFields = false;
  bool sawRows = false;

  // Only FIELD children of FIELDS are read; PARAMS and any other METADATA child is skipped.
  // skipCurrentElement after each child consumes its end tag, so the next readNextStartElement
  // moves on to the next sibling.
  void readMetadata() {
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("FIELDS")) {
        sawFields = true;
        while (xml.readNextStartElement()) {
          if (xml.name() == QLatin1String("FIELD")) {
            const QXmlStreamAttributes a = xml.attributes();
            const FieldDef f = fieldFromAttributes(a);
            if (f.name.isEmpty()) invalid(source, QStringLiteral("campo sem nome (linha %1)").arg(xml.lineNumber()));
            packet.fields.push_back(f);
            const QString attr = a.value(QLatin1String("attrname")).toString();
            // Rows are matched by this name: attrname when present, otherwise the field name.
            attrNames.push_back(attr.isEmpty() ? f.name : attr);
          }
          xml.skipCurrentElement();
        }
      } else {
        xml.skipCurrentElement();
      }
    }
  }

  // A missing attribute leaves the value null and marks it not present. A missing RowState reads
  // as 0, an ordinary row.
  void readRow() {
    const QXmlStreamAttributes a = xml.attributes();
    const int state = a.value(QLatin1String("RowState")).toInt();
    QVector<QVariant> row(packet.fields.size());
    QVector<bool> present(packet.fields.size(), false);
    for (int i = 0; i < packet.fields.size(); ++i) {
      if (!a.hasAttribute(attrNames[i])) continue;
      present[i] = true;
      const QString text = a.value(attrNames[i]).toString();
      bool ok = true;
      row[i] = parseValue(packet.fields[i], text, &ok);
      if (!ok)
        invalid(source, QStringLiteral("o valor \"%1\" do campo %2 não é válido (linha %3)")
                            .arg(text, packet.fields[i].name)
                            .arg(xml.lineNumber()));
    }
    // Rows saved with a change log: a deleted row is gone; a modified row carries the changed
    // values of the original row just before it.
    if (state & 0x02) return;
    // Only attributes present in the change-log row overwrite the preceding row. For example, a
    // row with RowState 8 carrying only CODIGO replaces CODIGO and keeps every other value. A
    // modified row with no earlier row is appended as a new row.
    if ((state & 0x08) && !packet.rows.isEmpty()) {
      QVector<QVariant>& original = packet.rows.last();
      for (int i = 0; i < row.size(); ++i)
        if (present[i]) original[i] = row[i];
      return;
    }
    packet.rows.push_back(row);
  }

  // An empty document returns without error, and parse then reports the missing field list.
  // ROWDATA is rejected before the fields are known, because row values cannot be typed without
  // them.
  void read() {
    if (!xml.readNextStartElement()) return;
    if (xml.name() != QLatin1String("DATAPACKET"))
      invalid(source, QStringLiteral("o elemento principal é %1, não DATAPACKET").arg(xml.name().toString()));
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("METADATA")) {
        readMetadata();
      } else if (xml.name() == QLatin1String("ROWDATA")) {
        if (!sawFields) invalid(source, QStringLiteral("ROWDATA antes de METADATA"));
        sawRows = true;
        while (xml.readNextStartElement()) {
          if (xml.name() == QLatin1String("ROW")) readRow();
          // Also steps over elements inside ROWDATA other than ROW, so they are ignored.
          xml.skipCurrentElement();
        }
      } else {
        xml.skipCurrentElement();
      }
    }
    while (!xml.atEnd()) xml.readNext();  // anything after the packet must still be well formed
  }
};

// Only ASCII names pass, so a name with accented letters, though a valid XML name, is rewritten by
// toXml.
bool isXmlName(const QString& s) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\\-]*$"));
  return name.match(s).hasMatch();
}

}  // namespace

int DataPacket::fieldIndex(const QString& name) const {
  // Linear scan; the first case-insensitive match wins.
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The whole file is read at once, and the path becomes the source name in every error message.
DataPacket DataPacket::load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw DataPacketError(path, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, f.errorString()));
  return parse(f.readAll(), path);
}

// Errors thrown by Reader come first. A stream error (truncated or malformed XML) is checked next,
// before the missing-section checks, so a cut-off file is reported as corrupt rather than as
// lacking ROWDATA.
DataPacket DataPacket::parse(const QByteArray& bytes, const QString& sourceName) {
  bool handOver = false;
  const QString text = decodeText(bytes, &handOver);
  QXmlStreamReader xml;
  if (handOver)
    xml.addData(bytes);
  else
    xml.addData(text);
  Reader reader{xml, sourceName, {}, {}, false, false};
  reader.read();
  if (xml.hasError())
    invalid(sourceName, QStringLiteral("arquivo incompleto ou corrompido (linha %1, coluna %2: %3)")
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber())
                            .arg(xml.errorString()));
  if (!reader.sawFields) invalid(sourceName, QStringLiteral("falta a definição dos campos (METADATA/FIELDS)"));
  if (!reader.sawRows) invalid(sourceName, QStringLiteral("falta a lista de registros (ROWDATA)"));
  return std::move(reader.packet);
}

QByteArray DataPacket::toXml() const {
  // Attribute names of the rows: the field name where it is a valid XML name.
  QVector<QString> attrNames;
  QSet<QString> used;
  for (const FieldDef& f : fields) {
    // Example: fields "Valor R$" and "VALOR_R_" give "Valor_R_", and the second collides
    // case-insensitively and becomes "VALOR_R__". Uniqueness is kept by appending '_' until the
    // upper-cased name is unused.
    QString attr = f.name;
    if (!isXmlName(attr)) {
      for (QChar& c : attr)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_')) c = QLatin1Char('_');
      // An empty name becomes "_", and a leading digit gets a '_' prefix, so the result always
      // starts with a letter or '_'.
      if (attr.isEmpty() || attr.at(0).isDigit()) attr.prepend(QLatin1Char('_'));
    }
    while (used.contains(attr.toUpper())) attr += QLatin1Char('_');
    used.insert(attr.toUpper());
    attrNames.push_back(attr);
  }

  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  w.writeStartElement(QStringLiteral("DATAPACKET"));
  w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
  w.writeStartElement(QStringLiteral("METADATA"));
  w.writeStartElement(QStringLiteral("FIELDS"));
  for (int i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    w.writeStartElement(QStringLiteral("FIELD"));
    // fieldname is written only when the attribute name differs, so fieldFromAttributes recovers
    // the original name on reading.
    if (attrNames[i] != f.name) w.writeAttribute(QStringLiteral("fieldname"), xmlSafe(f.name));
    w.writeAttribute(QStringLiteral("attrname"), attrNames[i]);
    QString type;
    QString subtype;
    int width = 0;
    switch (f.type) {
      case FieldType::Text:
      case FieldType::WideText: {
        width = f.size;
        // For unbounded text the column's longest value, at least 1, becomes WIDTH. WideText is
        // then doubled to bytes, mirroring the halving on reading: size 20 is written as WIDTH 40.
        if (width <= 0) {  // no declared limit: wide enough for every value
          width = 1;
          for (const auto& row : rows) width = std::max(width, static_cast<int>(row.value(i).toString().size()));
        }
        type = f.type == FieldType::Text ? QStringLiteral("string") : QStringLiteral("string.uni");
        if (f.type == FieldType::WideText) width *= 2;
        break;
      }
      case FieldType::Memo:
        type = QStringLiteral("bin.hex");
        subtype = QStringLiteral("Text");
        break;
      case FieldType::Other:
        type = f.otherType;
        subtype = f.otherSubtype;
        width = f.size;
        break;
      default:
        // Types without a case of their own take the first matching table name.
        for (const TypeName& t : kTypeNames)
          if (t.type == f.type) {
            type = QLatin1String(t.name);
            break;
          }
    }
    w.writeAttribute(QStringLiteral("fieldtype"), type);
    // Fixed writes its own WIDTH, 18 when no size is set; width stays 0 in the switch, so the
    // general WIDTH below is not written a second time.
    if (f.type == FieldType::Fixed) {
      w.writeAttribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
      w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size > 0 ? f.size : 18));
    }
    if (f.required) w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!subtype.isEmpty()) w.writeAttribute(QStringLiteral("SUBTYPE"), subtype);
    if (width > 0) w.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
    w.writeEndElement();
  }
  w.writeEndElement();  // FIELDS
  w.writeEmptyElement(QStringLiteral("PARAMS"));
  w.writeEndElement();  // METADATA
  w.writeStartElement(QStringLiteral("ROWDATA"));
  // Attributes written after writeEmptyElement belong to that ROW. Null values, and positions past
  // a short row's end, are omitted and so read back as null.
  for (const auto& row : rows) {
    w.writeEmptyElement(QStringLiteral("ROW"));
    for (int i = 0; i < fields.size(); ++i) {
      const QVariant v = row.value(i);
      if (v.isNull()) continue;
      w.writeAttribute(attrNames[i], xmlSafe(formatValue(fields[i], v)));
    }
  }
  w.writeEndElement();  // ROWDATA
  w.writeEndElement();  // DATAPACKET
  w.writeEndDocument();
  return out;
}

// Write failures from GravaArquivo are rethrown as DataPacketError carrying the path.
void DataPacket::save(const QString& path) const {
  try {
    GravaArquivo(path, toXml());
  } catch (const ErroGravacao& e) {
    throw DataPacketError(path, e.mensagem());
  }
}
