#pragma once
// The dataset library's XML data-packet format, in which the court code tables ("ZARID_*.XML")
// and the error list ("LOG_ERROS.XML") are stored:
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0">
//     <METADATA>
//       <FIELDS>
//         <FIELD attrname="CODIGO" fieldtype="string" WIDTH="256"/>
//         <FIELD attrname="SOLUCAO" fieldtype="bin.hex" SUBTYPE="Text"/>
//       </FIELDS>
//       <PARAMS/>
//     </METADATA>
//     <ROWDATA><ROW CODIGO="00" SOLUCAO="..."/></ROWDATA>
//   </DATAPACKET>
//
// One attribute per field and row; a missing attribute is a null value.
//
// Reading accepts what other programs write: any field list and order, field types this layer
// does not know (kept as text and written back with their own type), UTF-8 or Windows-1252
// content (the encoding of the XML declaration; without one, UTF-8 when the bytes are valid
// UTF-8, Windows-1252 otherwise), numeric character references, empty values, no rows, and rows
// saved with a change log (a deleted row is left out, a modified row replaces its original).
// A broken or truncated file raises DataPacketError naming the file.
//
// Writing always produces UTF-8 with encoding="UTF-8" declared: every character survives
// (accents, the en dashes of the court tables), any XML reader, the dataset library included,
// reads it back the same, and a line break inside a value is written as a character reference.

#include <QString>
#include <QVariant>
#include <QVector>
#include <stdexcept>

// Type of a field. Values travel as QVariant: Text/WideText/Memo/Other → QString,
// Integer/SmallInt → int, BigInt → qint64, Float → double, Fixed → Decimal, Date → QDate,
// DateTime → QDateTime, Time → QTime, Boolean → bool. A null QVariant is an empty (null) value.
enum class FieldType {
  Text,      // "string": text of at most `size` characters
  WideText,  // "string.uni"
  Integer,   // "i4"
  SmallInt,  // "i2"
  BigInt,    // "i8"
  Float,     // "r8"
  Fixed,     // "fixed" / "fixedFMT": exact decimal, `size` digits, `decimals` after the point
  Date,      // "date": yyyymmdd
  DateTime,  // "dateTime": yyyymmddThh:nn:ssmmm
  Time,      // "time": hh:nn:ssmmm
  Boolean,   // "boolean": TRUE / FALSE
  Memo,      // "bin.hex" with SUBTYPE="Text": text of any length
  Other,     // any other fieldtype: the value is kept as the text read
};

struct FieldDef {
  QString name;
  FieldType type = FieldType::Text;
  int size = 0;      // characters of Text/WideText (0: no limit); digits of Fixed
  int decimals = 0;  // Fixed only
  bool fixedLength = false;  // a fixed-length text field (CHAR)
  bool required = false;
  // For FieldType::Other: the fieldtype and SUBTYPE attributes as read, written back as they were.
  QString otherType;
  QString otherSubtype;

  static FieldDef text(const QString& name, int size, bool fixedLength = false) {
    FieldDef f;
    f.name = name;
    f.type = FieldType::Text;
    f.size = size;
    f.fixedLength = fixedLength;
    return f;
  }
  static FieldDef of(const QString& name, FieldType type) {
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
  }
  static FieldDef fixed(const QString& name, int digits, int decimals) {
    FieldDef f = of(name, FieldType::Fixed);
    f.size = digits;
    f.decimals = decimals;
    return f;
  }
};

// A file that is not a readable data packet. The message, in Portuguese, names the file.
class DataPacketError : public std::runtime_error {
 public:
  DataPacketError(const QString& path, const QString& message);
  const QString& path() const { return m_path; }
  const QString& message() const { return m_message; }

 private:
  QString m_path;
  QString m_message;
};

// The content of one data packet: its fields and its rows, each row holding one value per field
// in field order.
struct DataPacket {
  QVector<FieldDef> fields;
  QVector<QVector<QVariant>> rows;

  int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent

  // Reads a file. Throws DataPacketError when the file is missing, unreadable or not a packet.
  static DataPacket load(const QString& path);
  // Reads packet bytes; `sourceName` names them in error messages.
  static DataPacket parse(const QByteArray& bytes, const QString& sourceName);

  // Writes the packet to a file, replacing it only once the new file is complete. Throws
  // DataPacketError when the file cannot be written.
  void save(const QString& path) const;
  QByteArray toXml() const;
};
