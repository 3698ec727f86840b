// The XML data-packet format: reading what other programs wrote, writing what reads back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Cp1252.h"
#include "platform/DataPacket.h"
#include "platform/Decimal.h"
#include "support/DiscoCheio.h"

namespace {

// Holds accented letters and en dashes, so each encoding case shows whether the reader decoded the
// text right.
const QString kConvenios = QStringLiteral("Transferência de Convênios – Saúde – Federal");

// A packet as the dataset library writes it in the ANSI code page (no encoding declared), with
// the fields in an unusual order and a field of a type this layer does not know.
QByteArray ansiPacket() {
  // The bytes from cp1252::encode are spliced in raw, so row 0 is Windows-1252 with no declared
  // encoding, while the other rows use character and entity references. Row 3 carries an
  // undeclared attribute OUTRO and no CODIGO.
  return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/>"
                    "<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
                    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
                    "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>") +
         "<ROW DESCRICAO=\"" + cp1252::encode(kConvenios) + "\" CODIGO=\"51\"/>"
         "<ROW CODIGO=\"00\" DESCRICAO=\"Recursos Ordin&#225;rios\" FOTO=\"0A0B\"/>"
         "<ROW CODIGO=\"99\" DESCRICAO=\"\"/>"
         "<ROW DESCRICAO=\"sem c&#xF3;digo &amp; &lt;nada&gt;\" OUTRO=\"ignorado\"/>"
         "</ROWDATA></DATAPACKET>\r\n";
}

TEST(DataPacketRead, HandWrittenAnsiPacketWithOddFieldOrder) {
  // The second argument is the file name used in error messages.
  const DataPacket p = DataPacket::parse(ansiPacket(), QStringLiteral("ZARID_FONTE_RECURSO_2017.XML"));
  // Fields keep the order of the METADATA list, not the order their attributes appear in a row.
  ASSERT_EQ(p.fields.size(), 3);
  EXPECT_EQ(p.fields[0].name, QStringLiteral("DESCRICAO"));
  EXPECT_EQ(p.fields[0].type, FieldType::Text);
  EXPECT_EQ(p.fields[0].size, 256);
  // FOTO's type is unknown, so it is kept as Other with the type name as written.
  EXPECT_EQ(p.fields[1].type, FieldType::Other);
  EXPECT_EQ(p.fields[1].otherType, QStringLiteral("bin.hex"));
  // Field lookup ignores case.
  EXPECT_EQ(p.fieldIndex("codigo"), 2);
  ASSERT_EQ(p.rows.size(), 4);
  const int cod = p.fieldIndex("CODIGO"), desc = p.fieldIndex("DESCRICAO");
  EXPECT_EQ(p.rows[0][desc].toString(), kConvenios);
  EXPECT_EQ(p.rows[0][cod].toString(), QStringLiteral("51"));
  // Index 1 is FOTO, which row 0 does not carry.
  EXPECT_TRUE(p.rows[0][1].isNull());  // attribute absent: null
  EXPECT_EQ(p.rows[1][cod].toString(), QStringLiteral("00"));  // leading zero kept
  EXPECT_EQ(p.rows[1][desc].toString(), QStringLiteral("Recursos Ordinários"));
  EXPECT_EQ(p.rows[1][1].toString(), QStringLiteral("0A0B"));  // unknown type kept as text
  EXPECT_FALSE(p.rows[2][desc].isNull());  // present but empty: an empty text
  EXPECT_EQ(p.rows[2][desc].toString(), QString());
  EXPECT_TRUE(p.rows[3][cod].isNull());
  // The references are decoded, and OUTRO, which METADATA does not declare, is dropped.
  EXPECT_EQ(p.rows[3][desc].toString(), QStringLiteral("sem código & <nada>"));
}

TEST(DataPacketRead, EncodingsOtherProgramsWrite) {
  const QString body = QStringLiteral(
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS><PARAMS/>"
      "</METADATA><ROWDATA><ROW DESCRICAO=\"%1\"/></ROWDATA></DATAPACKET>").arg(kConvenios);
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Both undeclared cases must decode to the same text, so the reader cannot rely on one fixed
  // fallback encoding. The ISO-8859-1 case carries Windows-1252 bytes, whose en dashes have no
  // ISO-8859-1 code, and still expects them back.
  const Case cases[] = {
      {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + body.toUtf8()},
      {"UTF-8 undeclared", "<?xml version=\"1.0\" standalone=\"yes\"?>" + body.toUtf8()},
      {"UTF-8 with BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + body.toUtf8()},
      {"no declaration at all", body.toUtf8()},
      {"Windows-1252 undeclared", "<?xml version=\"1.0\" standalone=\"yes\"?>" + cp1252::encode(body)},
      {"Windows-1252 declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + cp1252::encode(body)},
      {"ISO-8859-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?>" + cp1252::encode(body)},
      {"references", "<?xml version=\"1.0\"?>" +
                         QString(body).replace(kConvenios, QStringLiteral(
                             "Transfer&#234;ncia de Conv&#xEA;nios &#8211; Sa&#250;de &#8211; Federal")).toUtf8()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DataPacket p = DataPacket::parse(c.bytes, QStringLiteral("X.XML"));
    ASSERT_EQ(p.rows.size(), 1);
    // Each variant must yield the same single value.
    EXPECT_EQ(p.rows[0][0].toString(), kConvenios);
  }
}

TEST(DataPacketRead, TypedFieldsAndEmptyValues) {
  const QByteArray xml =
      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" required=\"true\"/>"
      "<FIELD attrname=\"PEQ\" fieldtype=\"i2\"/><FIELD attrname=\"BIG\" fieldtype=\"i8\"/>"
      "<FIELD attrname=\"TAXA\" fieldtype=\"r8\"/>"
      "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"14\"/>"
      "<FIELD attrname=\"DATA\" fieldtype=\"date\"/><FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
      "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
      "<FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"120\"/>"
      "<FIELD attrname=\"SIGLA\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"2\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA>"
      "<ROW SEQ=\"12\" PEQ=\"-3\" BIG=\"9000000000\" TAXA=\"0.25\" VALOR=\"-1234.50\" DATA=\"20170331\""
      " MOMENTO=\"20170331T13:45:10250\" ATIVO=\"TRUE\" SOLUCAO=\"linha 1&#13;&#10;linha 2\""
      " NOME=\"Jo&#227;o\" SIGLA=\"PB\"/>"
      "<ROW SEQ=\"\" PEQ=\" \" TAXA=\"\" VALOR=\"\" DATA=\"\" ATIVO=\"FALSE\" SOLUCAO=\"\"/>"
      "</ROWDATA></DATAPACKET>";
  // Type names map as the checks show: i2, i4, i8, r8, fixed, date, dateTime and boolean get their
  // own types. bin.hex with SUBTYPE Text is Memo, string.uni is WideText, and SUBTYPE FixedChar
  // marks a fixed-length text.
  const DataPacket p = DataPacket::parse(xml, QStringLiteral("T.XML"));
  ASSERT_EQ(p.rows.size(), 2);
  EXPECT_TRUE(p.fields[0].required);
  EXPECT_EQ(p.fields[4].type, FieldType::Fixed);
  EXPECT_EQ(p.fields[4].decimals, 2);
  EXPECT_EQ(p.fields[8].type, FieldType::Memo);
  EXPECT_EQ(p.fields[9].type, FieldType::WideText);
  // string.uni's WIDTH of 120 gives a size of 60, half the declared width.
  EXPECT_EQ(p.fields[9].size, 60);
  EXPECT_TRUE(p.fields[10].fixedLength);
  const auto& r = p.rows[0];
  EXPECT_EQ(r[0].toInt(), 12);
  EXPECT_EQ(r[1].toInt(), -3);
  // The full number is kept as a 64-bit value.
  EXPECT_EQ(r[2].toLongLong(), 9000000000LL);
  EXPECT_DOUBLE_EQ(r[3].toDouble(), 0.25);
  EXPECT_EQ(r[4].value<Decimal>(), Decimal(-123450, 2));
  EXPECT_EQ(r[5].toDate(), QDate(2017, 3, 31));
  // Dates are yyyyMMdd. In 20170331T13:45:10250 the last five digits are the seconds and
  // milliseconds, 10 and 250.
  EXPECT_EQ(r[6].toDateTime(), QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10, 250)));
  EXPECT_EQ(r[7].toBool(), true);
  // &#13;&#10; decode to CR LF.
  EXPECT_EQ(r[8].toString(), QStringLiteral("linha 1\r\nlinha 2"));
  EXPECT_EQ(r[9].toString(), QStringLiteral("João"));
  // In row 1 a blank value such as PEQ's single space counts as empty, and BIG and MOMENTO are
  // absent.
  const auto& e = p.rows[1];
  for (int i : {0, 1, 2, 3, 4, 5, 6}) EXPECT_TRUE(e[i].isNull()) << i;  // empty or absent: null
  EXPECT_EQ(e[7].toBool(), false);
  // A memo, like a string, stays an empty text rather than null.
  EXPECT_FALSE(e[8].isNull());
}

TEST(DataPacketRead, RowsSavedWithAChangeLog) {
  const QByteArray xml =
      "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"4\"/>"
      "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 8 2 0 4 3 0 2\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"1\" CODIGO=\"1\" DESCRICAO=\"antes\"/>"
      "<ROW RowState=\"8\" DESCRICAO=\"depois\"/>"
      "<ROW RowState=\"4\" CODIGO=\"2\" DESCRICAO=\"nova\"/>"
      "<ROW RowState=\"2\" CODIGO=\"3\" DESCRICAO=\"apagada\"/>"
      "<ROW CODIGO=\"4\" DESCRICAO=\"intocada\"/>"
      "</ROWDATA></DATAPACKET>";
  // Only the result is checked. The row marked 8 holds just DESCRICAO and is merged onto the row
  // before it, giving 1depois. The row marked 2 is dropped, and the row marked 4 and the unmarked
  // row are kept as they are.
  const DataPacket p = DataPacket::parse(xml, QStringLiteral("C.XML"));
  ASSERT_EQ(p.rows.size(), 3);
  EXPECT_EQ(p.rows[0][0].toString() + p.rows[0][1].toString(), QStringLiteral("1depois"));
  EXPECT_EQ(p.rows[1][0].toString() + p.rows[1][1].toString(), QStringLiteral("2nova"));
  EXPECT_EQ(p.rows[2][0].toString() + p.rows[2][1].toString(), QStringLiteral("4intocada"));
}

TEST(DataPacketRead, PacketWithoutRows) {
  const DataPacket p = DataPacket::parse(
      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>",
      QStringLiteral("LOG_ERROS.XML"));
  // An empty ROWDATA gives the fields and no rows, not an error.
  EXPECT_EQ(p.fields.size(), 1);
  EXPECT_TRUE(p.rows.isEmpty());
}

TEST(DataPacketRead, BrokenFilesGiveAnErrorNamingTheFile) {
  const QByteArray good = ansiPacket();
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Truncation at several points, wrong or missing structure, and values that do not fit their
  // field type must all throw.
  const Case cases[] = {
      {"empty file", QByteArray()},
      {"not XML", "CODIGO;DESCRICAO\r\n00;Recursos\r\n"},
      {"cut inside a row", good.left(good.indexOf("CODIGO=\"99\"") + 5)},
      {"cut before ROWDATA ends", good.left(good.indexOf("</ROWDATA>"))},
      {"cut inside the field list", good.left(good.indexOf("<FIELD attrname=\"CODIGO\""))},
      {"cut after ROWDATA", good.left(good.indexOf("</DATAPACKET>"))},
      {"another root", "<?xml version=\"1.0\"?><TABELA><ROW A=\"1\"/></TABELA>"},
      {"no ROWDATA", "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS/><PARAMS/></METADATA></DATAPACKET>"},
      {"no METADATA", "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET>"},
      {"mismatched tags", "<DATAPACKET><METADATA><FIELDS></METADATA></FIELDS><ROWDATA/></DATAPACKET>"},
      {"bad integer", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS>"
                      "</METADATA><ROWDATA><ROW SEQ=\"doze\"/></ROWDATA></DATAPACKET>"},
      {"bad date", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS>"
                   "</METADATA><ROWDATA><ROW D=\"20171399\"/></ROWDATA></DATAPACKET>"},
  };
  // A path with folders, to check that the full path is reported, not only the file name.
  const QString name = QStringLiteral("/tabdef/ZARID_SUBELEMDESP_2013.XML");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DataPacket::parse(c.bytes, name);
      ADD_FAILURE() << "no error";
    } catch (const DataPacketError& e) {
      // Every error must report the exact path in path() and include it in the message.
      EXPECT_EQ(e.path(), name);
      EXPECT_TRUE(e.message().contains(name)) << e.what();
    }
  }
}

TEST(DataPacketFile, MissingFileGivesAnErrorNamingIt) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("NAOEXISTE.XML"));
  // Loading a file that does not exist throws instead of returning an empty packet.
  EXPECT_THROW(DataPacket::load(path), DataPacketError);
  try {
    DataPacket::load(path);
  } catch (const DataPacketError& e) {
    EXPECT_TRUE(e.message().contains(path)) << e.what();
  }
}

// One field of each type this layer writes, plus a name with a space and no width.
DataPacket everyKind() {
  DataPacket p;
  p.fields = {FieldDef::of("SEQ", FieldType::Integer),       FieldDef::text("TIPO", 60, true),
              FieldDef::of("SOLUCAO", FieldType::Memo),       FieldDef::fixed("VALOR", 14, 2),
              FieldDef::of("TAXA", FieldType::Float),         FieldDef::of("DATA", FieldType::Date),
              FieldDef::of("MOMENTO", FieldType::DateTime),   FieldDef::of("ATIVO", FieldType::Boolean),
              FieldDef::of("GRANDE", FieldType::BigInt),      FieldDef::text("NOME LIVRE", 0)};
  p.fields[0].required = true;
  // Row 0 holds text with quotes, angle brackets, an ampersand and CR LF, which must survive the
  // write. 1/3 needs a full-precision double.
  p.rows.push_back({1, kConvenios, QStringLiteral("Corrija em \"Cadastro\" <já> & salve\r\nDepois envie"),
                    QVariant::fromValue(Decimal(-123450, 2)), 1.0 / 3.0, QDate(2017, 12, 31),
                    QDateTime(QDate(2017, 1, 2), QTime(3, 4, 5, 6)), true, qint64(-9000000000LL),
                    QStringLiteral("livre")});
  // Row 1 is null everywhere except SEQ, ATIVO and TIPO, which is an empty text rather than null.
  p.rows.push_back({2, QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false,
                    QVariant(), QVariant()});
  return p;
}

TEST(DataPacketWrite, WriteThenReadGivesTheSameRows) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("LOG_ERROS.XML"));
  const DataPacket out = everyKind();
  out.save(path);
  const DataPacket in = DataPacket::load(path);
  ASSERT_EQ(in.fields.size(), out.fields.size());
  for (int i = 0; i < out.fields.size(); ++i) {
    EXPECT_EQ(in.fields[i].name, out.fields[i].name);
    EXPECT_EQ(in.fields[i].type, out.fields[i].type) << i;
  }
  EXPECT_TRUE(in.fields[0].required);
  EXPECT_EQ(in.fields[1].size, 60);
  EXPECT_EQ(in.fields[3].decimals, 2);
  EXPECT_EQ(in.fields[9].size, 5);  // no declared width: the longest value
  ASSERT_EQ(in.rows.size(), 2);
  for (int i = 0; i < out.fields.size(); ++i) {
    // The comparison is exact, so the double 1/3 and MOMENTO's milliseconds must come back
    // unchanged.
    EXPECT_EQ(in.rows[0][i], out.rows[0][i]) << out.fields[i].name.toStdString();
    // Row 1 is compared only on which values are null.
    EXPECT_EQ(in.rows[1][i].isNull(), out.rows[1][i].isNull()) << i;
  }
  EXPECT_EQ(in.rows[0][3].value<Decimal>(), Decimal(-123450, 2));
  EXPECT_EQ(in.rows[1][1].toString(), QString());  // an empty text stays an empty text
  EXPECT_FALSE(in.rows[1][1].isNull());
}

TEST(DataPacketWrite, CourtTableLayoutAndEncoding) {
  DataPacket p;
  p.fields = {FieldDef::text("CODIGO", 256, true), FieldDef::text("DESCRICAO", 256, true)};
  p.rows.push_back({QStringLiteral("62"), QStringLiteral("FE – Petrobras")});
  // The writer declares UTF-8, puts no line breaks inside the packet and ends with one "\n". The
  // en dash is written as its three UTF-8 bytes.
  const QByteArray xml = p.toXml();
  EXPECT_EQ(xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
                            "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                            "<ROW CODIGO=\"62\" DESCRICAO=\"FE \xE2\x80\x93 Petrobras\"/>"
                            "</ROWDATA></DATAPACKET>\n"));
}

TEST(DataPacketWrite, FieldNamesThatAreNoXmlNamesSurvive) {
  DataPacket p;
  // A space and a leading digit are not allowed in XML attribute names, yet NOME LIVRE and
  // NOME_LIVRE must still read back as two distinct fields.
  p.fields = {FieldDef::text("NOME LIVRE", 10), FieldDef::text("NOME_LIVRE", 10), FieldDef::text("1A", 10)};
  p.rows.push_back({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  const DataPacket in = DataPacket::parse(p.toXml(), QStringLiteral("N.XML"));
  ASSERT_EQ(in.fields.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(in.fields[i].name, p.fields[i].name);
    EXPECT_EQ(in.rows[0][i], p.rows[0][i]);
  }
}

TEST(DataPacketWrite, UnwritableFileGivesAnErrorAndKeepsNothingHalfWritten) {
  QTemporaryDir dir;
  // FALTA does not exist in the temporary folder, so the file cannot be created.
  const QString path = QDir(dir.path()).filePath(QStringLiteral("FALTA/LOG_ERROS.XML"));
  EXPECT_THROW(everyKind().save(path), DataPacketError);
  // Neither a whole nor a partial file may be left behind.
  EXPECT_FALSE(QFile::exists(path));
}

// The error list on a full disk: an error that says so, and the earlier list as it was (not
// truncated to nothing).
TEST(DataPacketWrite, DiscoCheioMantemOArquivoAnterior) {
  testsupport::DiscoCheio disco;
  TCEPB_EXIGE_DISCO(disco);
  const QString path = disco.pasta() + QStringLiteral("LOG_ERROS.XML");
  // Saved while space remains, this is the earlier list that the failed save must leave intact.
  everyKind().save(path);
  QFile antes(path);
  ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
  const QByteArray original = antes.readAll();
  antes.close();
  // Fills the helper's disk before the larger save.
  disco.enche();
  DataPacket maior = everyKind();
  // 200 copies of row 0 make the new packet much larger than the first, so its save needs more
  // room than is left.
  for (int i = 0; i < 200; ++i) maior.rows.append(maior.rows.first());
  try {
    maior.save(path);
    ADD_FAILURE() << "a lista foi dada como gravada num disco cheio";
  } catch (const DataPacketError& e) {
    // The message must say, in Portuguese, that no disk space remains.
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Não há espaço em disco"))) << e.what();
  }
  QFile depois(path);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  // The file must still hold exactly the bytes of the first save.
  EXPECT_EQ(depois.readAll(), original);
}

}  // namespace
