// The in-memory client dataset: editing, searching, sorting, the change log and applying it to a
// real throw-away Firebird database.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "support/TestDatabase.h"

using testsupport::TestDatabase;

namespace {

// ---- in memory ----

// The court sub-element table as the category screens use it.
class CourtTable : public ::testing::Test {
 protected:
  // The name given here is the one the dataset puts before field-not-found messages, as the
  // cdsTipo and cdsXML_TCE messages further down show.
  ClientDataSet cds{QStringLiteral("cdsXML_TCE")};

  void SetUp() override {
    // The sizes matter: DESCRICAO's 60 is the length a longer text is cut to in
    // EditingFollowsTheLibrary.
    cds.setFields({FieldDef::text("ELEMENTO", 2), FieldDef::text("SUB", 3), FieldDef::text("DESCRICAO", 60)});
    cds.createDataSet();
    // Load order is row 0 30/001, 1 39/005, 2 30/010, 3 39/001, 4 30/007. Rows 2 and 4 differ only
    // in case, and the case-blind locate and the stable-sort checks rely on that.
    const char* rows[][3] = {{"30", "001", "Combustíveis"}, {"39", "005", "Serviços técnicos"},
                             {"30", "010", "gêneros de alimentação"}, {"39", "001", "Assinaturas"},
                             {"30", "007", "Gêneros de Alimentação"}};
    for (const auto& r : rows) {
      // A fatal failure here ends SetUp, and gtest then skips the test body.
      ASSERT_TRUE(cds.append());
      cds.setValue("ELEMENTO", QString::fromUtf8(r[0]));
      cds.setValue("SUB", QString::fromUtf8(r[1]));
      cds.setValue("DESCRICAO", QString::fromUtf8(r[2]));
      cds.post();
    }
    // Merging makes the five loaded rows the baseline, so each test starts with changeCount 0 and
    // cancelUpdates returns to exactly these rows.
    cds.mergeChangeLog();
    // Row 0 (Combustíveis) is current when each test begins.
    cds.first();
  }

  // Reads through record() up to recordCount, so the list holds only the rows the current filter
  // lets through, in the current sort order.
  QStringList column(const QString& field) {
    QStringList out;
    for (int r = 0; r < cds.recordCount(); ++r) out << cds.record(r).text(field);
    return out;
  }
};

TEST_F(CourtTable, LocateByOneOrSeveralFields) {
  struct Case {
    QStringList fields;
    QVariantList values;
    LocateOptions options;
    QString expectedDescription;  // empty: not found
  };
  // From these cases, the first LocateOptions flag makes the match ignore case and the second lets
  // the value match the start of the text. With neither, "Serv" and the upper-case text are not
  // found. Rows 2 and 4 both match without case, and row 2, the earlier one, is expected.
  const Case cases[] = {
      {{"SUB"}, {"005"}, {}, "Serviços técnicos"},
      {{"ELEMENTO", "SUB"}, {"39", "001"}, {}, "Assinaturas"},
      {{"elemento", "sub"}, {"30", "001"}, {}, "Combustíveis"},  // field names in any case
      {{"ELEMENTO", "SUB"}, {"39", "010"}, {}, ""},
      {{"DESCRICAO"}, {"GÊNEROS DE ALIMENTAÇÃO"}, {}, ""},
      {{"DESCRICAO"}, {"GÊNEROS DE ALIMENTAÇÃO"}, {true, false}, "gêneros de alimentação"},
      {{"DESCRICAO"}, {"Serv"}, {}, ""},
      {{"DESCRICAO"}, {"serv"}, {true, true}, "Serviços técnicos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.first().toString().toStdString());
    // Each case starts on row 2, so a failed locate can be checked to leave the cursor where it
    // was, still showing row 2's text.
    cds.moveTo(2);
    const bool found = cds.locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, !c.expectedDescription.isEmpty());
    EXPECT_EQ(cds.text("DESCRICAO"), found ? c.expectedDescription : QStringLiteral("gêneros de alimentação"));
  }
  // An unknown field name is an error, not a plain miss that returns false.
  EXPECT_THROW(cds.locate({"NAOEXISTE"}, {"1"}), DataSetError);
}

TEST_F(CourtTable, FilterIsAPredicateOverTheRows) {
  cds.setFilter([](const ClientDataSet::Record& r) { return r.text("ELEMENTO") == QLatin1String("30"); });
  // Of the load order only rows 0, 2 and 4 have ELEMENTO 30, so the view is 001, 010, 007 and the
  // cursor goes to the first visible row.
  EXPECT_EQ(column("SUB"), (QStringList{"001", "010", "007"}));
  EXPECT_EQ(cds.currentRow(), 0);
  EXPECT_FALSE(cds.locate({"SUB"}, {"005"}));  // hidden rows are not found
  // A row edited so that it no longer passes leaves the view.
  cds.locate({"SUB"}, {"010"});
  // After the post the row's ELEMENTO is 31, so it drops out of the view but stays in the data, as
  // the count of 5 after clearing the filter shows.
  cds.edit();
  cds.setValue("ELEMENTO", "31");
  cds.post();
  EXPECT_EQ(column("SUB"), (QStringList{"001", "007"}));
  // An empty predicate turns filtering off.
  cds.setFilter({});
  EXPECT_EQ(cds.recordCount(), 5);
}

TEST_F(CourtTable, SortByFieldsAscendingAndDescending) {
  cds.locate({"SUB"}, {"005"});
  // Each entry is field, descending, ignore case. ELEMENTO descending puts the 39 rows first, then
  // SUB ascending orders each group, giving 001, 005 for 39 and 001, 007, 010 for 30.
  cds.setSort({{"ELEMENTO", true, false}, {"SUB", false, false}});
  EXPECT_EQ(column("SUB"), (QStringList{"001", "005", "001", "007", "010"}));
  EXPECT_EQ(cds.text("SUB"), QStringLiteral("005"));  // the current row stays current
  // Here the row happens to keep index 1, the same index it had in load order.
  EXPECT_EQ(cds.currentRow(), 1);

  // Sorted by DESCRICAO without case, the order is Assinaturas, Combustíveis, the two gêneros
  // rows, Serviços técnicos. The two gêneros rows compare equal, so 010 (loaded third) stays
  // before 007 (loaded fifth).
  cds.setSort({{"DESCRICAO", false, true}});
  EXPECT_EQ(cds.record(2).text("SUB"), QStringLiteral("010"));  // equal without case: load order kept
  EXPECT_EQ(cds.record(3).text("SUB"), QStringLiteral("007"));

  // A posted row goes to its place in the order.
  cds.setSort({{"SUB", false, false}});
  // Under the SUB sort, the new 33/006 row is placed between 005 and 007 once posted, and the
  // cursor goes with it.
  ASSERT_TRUE(cds.append());
  cds.setValue("ELEMENTO", "33");
  cds.setValue("SUB", "006");
  cds.post();
  EXPECT_EQ(column("SUB"), (QStringList{"001", "001", "005", "006", "007", "010"}));
  EXPECT_EQ(cds.text("ELEMENTO"), QStringLiteral("33"));
  // A row posted with its key unchanged keeps its place among the rows of equal key.
  cds.moveTo(0);
  const QString primeiro = cds.text("ELEMENTO");
  cds.edit();
  cds.setValue("DESCRICAO", "outra");
  cds.post();
  EXPECT_EQ(cds.currentRow(), 0);
  EXPECT_EQ(cds.text("ELEMENTO"), primeiro);

  cds.setSort({});
  // With no sort the rows are back in load order, and the appended 006 row comes last.
  EXPECT_EQ(column("SUB"), (QStringList{"001", "005", "010", "001", "007", "006"}));
}

TEST_F(CourtTable, EditingFollowsTheLibrary) {
  // SetUp leaves the dataset browsing, so assigning without edit() or append() throws.
  EXPECT_THROW(cds.setValue("SUB", "x"), DataSetError);  // browse mode
  // Repeats the call to check the text of the message.
  try {
    cds.setValue("SUB", "x");
  } catch (const DataSetError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Dataset not in edit or insert mode"));
  }
  cds.edit();
  // A 70-character text is cut to the field's 60.
  cds.setValue("DESCRICAO", QString(70, QLatin1Char('x')));
  EXPECT_EQ(cds.text("DESCRICAO").size(), 60);  // cut to the field's size
  cds.setValue("SUB", "");
  EXPECT_TRUE(cds.isNull("SUB"));  // an empty text is null
  // Cancel drops both pending assignments, and nothing reaches the change log.
  cds.cancel();
  EXPECT_EQ(cds.text("DESCRICAO"), QStringLiteral("Combustíveis"));
  EXPECT_EQ(cds.changeCount(), 0);

  // Moving posts a pending edit.
  cds.edit();
  cds.setValue("DESCRICAO", "Combustível");
  // next() posts the pending edit before moving, which is why the state is Browse and one change
  // is logged.
  cds.next();
  EXPECT_EQ(cds.state(), ClientDataSet::State::Browse);
  EXPECT_EQ(cds.record(0).text("DESCRICAO"), QStringLiteral("Combustível"));
  EXPECT_EQ(cds.changeCount(), 1);

  // An appended row that got no value goes away when the cursor moves.
  cds.append();
  cds.first();
  EXPECT_EQ(cds.recordCount(), 5);

  // With inserting off, append() returns false instead of throwing and adds no row. remove()
  // behaves the same way once deleting is off.
  cds.setCanInsert(false);
  EXPECT_FALSE(cds.append());
  EXPECT_EQ(cds.recordCount(), 5);
  cds.setCanDelete(false);
  EXPECT_FALSE(cds.remove());
  EXPECT_EQ(cds.recordCount(), 5);
}

TEST(ClientDataSetValues, AssignedValuesTakeTheFieldType) {
  ClientDataSet cds(QStringLiteral("cdsAux"));
  cds.setFields({FieldDef::of("SEQ", FieldType::Integer), FieldDef::fixed("VALOR", 14, 2),
                 FieldDef::of("DATA", FieldType::Date), FieldDef::of("TAXA", FieldType::Float)});
  // Called only for its check: field lookup works on the defined fields before createDataSet, and
  // a throw would fail the test.
  cds.fieldIndexOrThrow("SEQ");
  cds.createDataSet();
  cds.append();
  // Text is converted to the field's type on assignment, so "42" becomes the integer 42.
  cds.setValue("SEQ", "42");
  // The comma is the decimal separator, and the field keeps 2 decimals: 1234,567 rounds to
  // 1234.57, that is Decimal(123457, 2).
  cds.setValue("VALOR", "1234,567");
  // Dates are read as day/month/year.
  cds.setValue("DATA", "31/03/2017");
  // An int given to a Float field is stored as a double.
  cds.setValue("TAXA", 1);
  EXPECT_EQ(cds.value("SEQ"), QVariant(42));
  EXPECT_EQ(cds.value("VALOR").value<Decimal>(), Decimal(123457, 2));  // rounded to its decimals
  EXPECT_EQ(cds.value("DATA").toDate(), QDate(2017, 3, 31));
  EXPECT_EQ(cds.value("TAXA").typeId(), QMetaType::Double);
  struct Bad {
    const char* field;
    const char* value;
    const char* message;
  };
  // Each refused value throws a DataSetError whose message quotes the value. 31/02/2017 fails
  // because February has no 31st.
  const Bad bad[] = {{"SEQ", "doze", "'doze' is not a valid integer value"},
                     {"VALOR", "1,2,3", "'1,2,3' is not a valid floating point value"},
                     {"DATA", "31/02/2017", "'31/02/2017' is not a valid date"}};
  for (const Bad& b : bad) {
    try {
      cds.setValue(b.field, b.value);
      ADD_FAILURE() << b.field;
    } catch (const DataSetError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(b.message));
    }
  }
  EXPECT_EQ(cds.value("SEQ"), QVariant(42));  // a refused value leaves the old one
}

TEST(ClientDataSetValues, RequiredFieldsAndClosedDataset) {
  ClientDataSet cds(QStringLiteral("cdsTipo"));
  FieldDef codigo = FieldDef::text("CODIGO", 10);
  codigo.required = true;
  cds.setFields({codigo, FieldDef::text("DESCRICAO", 60)});
  // Before createDataSet the dataset is closed, so navigation throws.
  EXPECT_THROW(cds.first(), DataSetError);
  try {
    cds.first();
  } catch (const DataSetError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Cannot perform this operation on a closed dataset"));
  }
  cds.createDataSet();
  cds.append();
  cds.setValue("DESCRICAO", "Folha");
  try {
    // Post checks required fields. CODIGO was never set, so it throws.
    cds.post();
    ADD_FAILURE() << "posted without CODIGO";
  } catch (const DataSetError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Field 'CODIGO' must have a value"));
  }
  EXPECT_EQ(cds.state(), ClientDataSet::State::Insert);  // still editing
  try {
    // Messages about unknown fields put the dataset's name before the text.
    cds.value("NADA");
  } catch (const DataSetError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("cdsTipo: Field 'NADA' not found"));
  }
}

TEST_F(CourtTable, ChangeLogKeepsOriginalValues) {
  cds.locate({"SUB"}, {"005"});
  cds.edit();
  cds.setValue("DESCRICAO", "Serviços");
  cds.post();
  cds.edit();  // a second change keeps the first original
  cds.setValue("DESCRICAO", "Serviços gerais");
  cds.post();

  // This row is modified and then removed. The log keeps a single Deleted entry whose original
  // values are those from the load, not the edited text.
  cds.locate({"SUB"}, {"010"});
  cds.edit();
  cds.setValue("DESCRICAO", "alterada e depois apagada");
  cds.post();
  cds.remove();

  // The appended rows get only SUB, and the rest stay null. The post succeeds because no field
  // here is required.
  cds.append();
  cds.setValue("SUB", "099");
  cds.post();
  cds.append();
  cds.setValue("SUB", "098");
  cds.post();
  cds.remove();  // inserted and deleted: never reaches the database

  // The cursor is on whatever row the remove left current. Its values are unchanged, so no entry
  // is added.
  cds.edit();  // posting a row whose values did not change logs nothing new
  cds.post();

  // The log is not in edit order: the modification came first, yet deletes come first, then
  // modifications, then inserts. Value indexes follow the field order, so 1 is SUB and 2 is
  // DESCRICAO.
  const QVector<Change> log = cds.changes();
  ASSERT_EQ(log.size(), 3);
  EXPECT_EQ(log[0].kind, ChangeKind::Deleted);
  EXPECT_EQ(log[0].original[2].toString(), QStringLiteral("gêneros de alimentação"));
  EXPECT_EQ(log[1].kind, ChangeKind::Modified);
  EXPECT_EQ(log[1].original[2].toString(), QStringLiteral("Serviços técnicos"));
  EXPECT_EQ(log[1].values[2].toString(), QStringLiteral("Serviços gerais"));
  EXPECT_EQ(log[2].kind, ChangeKind::Inserted);
  EXPECT_EQ(log[2].values[1].toString(), QStringLiteral("099"));

  // Undoing the log restores the deleted row in its place, drops the inserted one and puts back
  // the original text, so the rows are as loaded.
  cds.cancelUpdates();
  EXPECT_EQ(cds.changeCount(), 0);
  EXPECT_EQ(column("DESCRICAO"), (QStringList{"Combustíveis", "Serviços técnicos", "gêneros de alimentação",
                                              "Assinaturas", "Gêneros de Alimentação"}));
}

TEST(ClientDataSetFile, ErrorListWithComputedFieldRoundTrips) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("LOG_ERROS.XML"));
  // The writer and the reader must use the same definition. CORRIGIR is a computed field that the
  // calculator fills with the first 250 characters of SOLUCAO.
  auto define = [](ClientDataSet& cds) {
    cds.setFields({FieldDef::of("SEQ", FieldType::Integer), FieldDef::text("STATUS", 1, true),
                   FieldDef::text("TIPO", 60, true), FieldDef::text("ID", 60, true),
                   FieldDef::text("ERRO", 256, true), FieldDef::of("SOLUCAO", FieldType::Memo)});
    cds.addComputedField(FieldDef::text("CORRIGIR", 250));
    cds.setCalculator([](ClientDataSet::Record& r) { r.setValue("CORRIGIR", r.text("SOLUCAO").left(250)); });
  };
  ClientDataSet out(QStringLiteral("cdsXML_Erros"));
  define(out);
  out.setFileName(path);
  // Opening a bound file that does not exist yet gives an empty dataset instead of an error.
  out.open();  // no file yet: empty
  EXPECT_EQ(out.recordCount(), 0);
  out.append();
  out.setValue("SEQ", 3);
  out.setValue("STATUS", "E");
  out.setValue("TIPO", "PROGRAMAS");
  // Non-ASCII text, including an en dash, must come back unchanged.
  out.setValue("ID", "Ação – Saúde");
  out.setValue("ERRO", "DENOMINACAO DO PROGRAMA INVALIDO");
  // 300 characters, so the computed value shows the cut to 250.
  out.setValue("SOLUCAO", QString(300, QLatin1Char('s')));
  out.post();
  EXPECT_EQ(out.text("CORRIGIR").size(), 250);  // computed on post
  out.close();  // a bound file is saved when the dataset closes

  const DataPacket packet = DataPacket::load(path);
  EXPECT_EQ(packet.fieldIndex("CORRIGIR"), -1);  // computed fields are not stored
  ClientDataSet in(QStringLiteral("cdsXML_Erros"));
  define(in);
  in.setFileName(path);
  in.open();
  ASSERT_EQ(in.recordCount(), 1);
  EXPECT_EQ(in.text("ID"), QStringLiteral("Ação – Saúde"));
  EXPECT_EQ(in.value("SEQ"), QVariant(3));
  EXPECT_EQ(in.text("CORRIGIR"), QString(250, QLatin1Char('s')));  // computed on load
  // Rows read from the file are the baseline, not logged inserts.
  EXPECT_EQ(in.changeCount(), 0);

  // Persistent fields that the file lacks are an error, not an empty column.
  ClientDataSet other(QStringLiteral("cdsXML_TCE"));
  // ELEMENTO is not among the file's fields, so loading must fail with the dataset's name in the
  // message.
  other.setFields({FieldDef::text("ELEMENTO", 2)});
  try {
    other.loadFromFile(path);
    ADD_FAILURE() << "loaded";
  } catch (const DataSetError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("cdsXML_TCE: Field 'ELEMENTO' not found"));
  }
}

TEST(ClientDataSetSignals, GridIsToldAboutChanges) {
  ClientDataSet cds;
  cds.setFields({FieldDef::text("A", 5)});
  cds.createDataSet();
  int rowsChanged = 0;
  QVector<int> valueRows;
  // Counts whole-row-set notifications and records the row index of each value notification.
  QObject::connect(&cds, &ClientDataSet::rowsChanged, [&] { ++rowsChanged; });
  QObject::connect(&cds, &ClientDataSet::rowValuesChanged, [&](int row) { valueRows << row; });
  cds.append();
  // One append makes one rowsChanged, and the value assigned on the new row 0 makes one
  // rowValuesChanged for row 0.
  EXPECT_EQ(rowsChanged, 1);
  cds.setValue("A", "x");
  EXPECT_EQ(valueRows, QVector<int>{0});
}

// ---- applying the change log to the database ----

const char* kSchema = R"(
CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(80));
CREATE TABLE ZARID_ORDENADOR (
  CODIGO VARCHAR(11) NOT NULL,
  UNIDADE VARCHAR(10) NOT NULL,
  NOME VARCHAR(80),
  DTPRESTACAO DATE,
  VALOR NUMERIC(14,2),
  OBS BLOB SUB_TYPE 1,
  CONSTRAINT PK_ZARID_ORDENADOR PRIMARY KEY (CODIGO, UNIDADE),
  CONSTRAINT CK_ORDENADOR_NOME CHECK (NOME IS NULL OR NOME <> 'PROIBIDO'));
CREATE TABLE USO_ORDENADOR (CODIGO VARCHAR(11) NOT NULL, UNIDADE VARCHAR(10) NOT NULL,
  CONSTRAINT FK_USO_ORDENADOR FOREIGN KEY (CODIGO, UNIDADE) REFERENCES ZARID_ORDENADOR (CODIGO, UNIDADE));
INSERT INTO TABEMPRESA VALUES (1, 'Prefeitura');
INSERT INTO TABEMPRESA VALUES (2, 'Câmara');
INSERT INTO ZARID_ORDENADOR VALUES ('111', '1', 'Ana', NULL, 10.50, 'nota');
INSERT INTO ZARID_ORDENADOR VALUES ('222', '1', 'Bruno', '2017-01-31', NULL, NULL);
INSERT INTO ZARID_ORDENADOR VALUES ('333', '2', 'Carla', NULL, NULL, NULL);
INSERT INTO ZARID_ORDENADOR VALUES ('444', '2', 'Davi', NULL, NULL, NULL);
INSERT INTO ZARID_ORDENADOR VALUES ('666', '2', 'Fábio', NULL, NULL, NULL);
INSERT INTO USO_ORDENADOR VALUES ('444', '2');
)";

// The column order fixes the field indexes used below: CODIGO 0, NOME 1, UNIDADE 2, DESCRICAO 3,
// DTPRESTACAO 4, VALOR 5, OBS 6. DESCRICAO comes from the joined TABEMPRESA, so it is not a column
// of ZARID_ORDENADOR.
const char* kOrdenadores =
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.DTPRESTACAO, O.VALOR, O.OBS "
    "FROM ZARID_ORDENADOR O LEFT JOIN TABEMPRESA E ON E.EMPRESA = O.UNIDADE ORDER BY O.CODIGO";

// The target table, the key fields used to find each row, and the fields to write. DESCRICAO is
// left out, so edits to it are never sent to the database.
const UpdateTarget kTarget{QStringLiteral("ZARID_ORDENADOR"), {QStringLiteral("CODIGO"), QStringLiteral("UNIDADE")},
                           {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                            QStringLiteral("DTPRESTACAO"), QStringLiteral("VALOR"), QStringLiteral("OBS")}};

// Gives one line per table row as CODIGO/UNIDADE NOME VALOR OBS. A null VALOR shows as "-" and a
// null NOME or OBS as an empty string, as in "222/1 Bruno - ".
QStringList tableRows(fb::Connection& con) {
  QStringList out;
  fb::Query q(con, QStringLiteral("SELECT CODIGO, UNIDADE, NOME, VALOR, OBS FROM ZARID_ORDENADOR ORDER BY CODIGO, UNIDADE"));
  q.open();
  while (q.next()) {
    out << QStringLiteral("%1/%2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                  q.isNull(3) ? QStringLiteral("-") : q.value(3).value<Decimal>().toString(),
                                                  q.value(4).toString());
  }
  return out;
}

// Finds the row by CODIGO alone, which is unique in the loaded data. A failed ASSERT leaves only
// this helper, and the calling test goes on.
void change(ClientDataSet& cds, const char* codigo, const char* field, const QVariant& v) {
  ASSERT_TRUE(cds.locate({"CODIGO"}, {QString::fromLatin1(codigo)})) << codigo;
  cds.edit();
  cds.setValue(QString::fromLatin1(field), v);
  cds.post();
}

// The fields not set here (DESCRICAO, DTPRESTACAO, VALOR, OBS) stay null.
void insert(ClientDataSet& cds, const char* codigo, const char* unidade, const QString& nome) {
  ASSERT_TRUE(cds.append());
  cds.setValue("CODIGO", QString::fromLatin1(codigo));
  cds.setValue("UNIDADE", QString::fromLatin1(unidade));
  cds.setValue("NOME", nome);
  cds.post();
}

class ApplyChangeLog : public ::testing::Test {
 protected:
  // db is declared first so it exists before con connects to it, since members are built in
  // declaration order.
  TestDatabase db{{}, QString::fromUtf8(kSchema)};
  std::unique_ptr<fb::Connection> con = db.connect();
  ClientDataSet cds{QStringLiteral("cdsORDENADOR")};

  void SetUp() override {
    fb::Query q(*con, QString::fromLatin1(kOrdenadores));
    // Loading from a query takes the field definitions from the query's columns and takes its rows
    // as the unchanged baseline.
    cds.load(q);
  }
};

TEST_F(ApplyChangeLog, LoadTakesTheQueryFields) {
  // The checks trace the schema: VARCHAR(11) NOT NULL gives a required Text of size 11, DATE gives
  // Date, NUMERIC(14,2) gives Fixed with 2 decimals, and BLOB SUB_TYPE 1 gives Memo.
  ASSERT_EQ(cds.fieldCount(), 7);
  EXPECT_EQ(cds.field(0).type, FieldType::Text);
  EXPECT_EQ(cds.field(0).size, 11);
  EXPECT_TRUE(cds.field(0).required);
  EXPECT_EQ(cds.field(3).name, QStringLiteral("DESCRICAO"));
  EXPECT_EQ(cds.field(4).type, FieldType::Date);
  EXPECT_EQ(cds.field(5).type, FieldType::Fixed);
  EXPECT_EQ(cds.field(5).decimals, 2);
  EXPECT_EQ(cds.field(6).type, FieldType::Memo);
  ASSERT_EQ(cds.recordCount(), 5);
  // The first row by CODIGO is 111 of unit 1, joined to TABEMPRESA's Prefeitura, and its 10.50 is
  // Decimal(1050, 2).
  EXPECT_EQ(cds.text("DESCRICAO"), QStringLiteral("Prefeitura"));
  EXPECT_EQ(cds.value("VALOR").value<Decimal>(), Decimal(1050, 2));
  EXPECT_EQ(cds.changeCount(), 0);
}

TEST_F(ApplyChangeLog, OneRowFailsTheOthersAreWritten) {
  // The three edits to 111 make one Modified entry. Together with 222's edit, the two inserts and
  // the two removals, the log holds 6 entries.
  change(cds, "111", "NOME", QStringLiteral("Ana D'Ávila"));
  // DESCRICAO is not among kTarget's fields, so this edit is not written, and 111 is still
  // updated.
  change(cds, "111", "DESCRICAO", QStringLiteral("não é coluna da tabela"));
  change(cds, "111", "VALOR", QVariant::fromValue(Decimal(99999, 2)));
  change(cds, "222", "NOME", QStringLiteral("PROIBIDO"));  // check constraint
  insert(cds, "555", "1", QStringLiteral("Eva"));
  // 111/1 already exists, so this insert breaks the primary key.
  insert(cds, "111", "1", QStringLiteral("Repetido"));     // primary key
  ASSERT_TRUE(cds.locate({"CODIGO"}, {"444"}));
  cds.remove();                                             // referenced by USO_ORDENADOR
  ASSERT_TRUE(cds.locate({"CODIGO"}, {"666"}));
  cds.remove();
  ASSERT_EQ(cds.changeCount(), 6);

  QVector<ChangeKind> reconciled;
  con->startTransaction();
  // The callback sees each failure and returns what to do with it. defaultReconcile decides here,
  // and the kinds are recorded to check the order of the calls.
  const ApplyResult r = cds.applyUpdates(*con, kTarget, [&](const ApplyFailure& f) {
    reconciled << f.change.kind;
    return defaultReconcile(f);
  });
  // applyUpdates runs inside the caller's transaction. The commit is done here, and only
  // afterwards does mergeApplied drop the written changes from the log.
  con->commit();
  cds.mergeApplied(r);

  ASSERT_EQ(r.errorCount(), 3);
  // Failures come in log order: the delete of 444, the edit of 222, then the insert of 111/1.
  EXPECT_EQ(r.failures[0].change.kind, ChangeKind::Deleted);
  EXPECT_TRUE(r.failures[0].error.hasCode(fb::codes::kForeignKey));
  EXPECT_EQ(r.failures[1].change.kind, ChangeKind::Modified);
  EXPECT_EQ(r.failures[1].change.values[1].toString(), QStringLiteral("PROIBIDO"));
  EXPECT_EQ(r.failures[2].change.kind, ChangeKind::Inserted);
  EXPECT_TRUE(r.failures[2].error.hasCode(fb::codes::kUniqueKeyViolation));
  EXPECT_EQ(reconciled, (QVector<ChangeKind>{ChangeKind::Deleted, ChangeKind::Modified, ChangeKind::Inserted}));

  // The accepted rows are in the database; the refused ones are not.
  EXPECT_EQ(tableRows(*con), (QStringList{"111/1 Ana D'Ávila 999.99 nota", "222/1 Bruno - ", "333/2 Carla - ",
                                          "444/2 Davi - ", "555/1 Eva - "}));
  // The refused change and insert stay in the log with their edited values; the refused delete
  // was cancelled and its row is back.
  const QVector<Change> log = cds.changes();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].kind, ChangeKind::Modified);
  EXPECT_EQ(log[0].values[1].toString(), QStringLiteral("PROIBIDO"));
  EXPECT_EQ(log[1].kind, ChangeKind::Inserted);
  EXPECT_EQ(log[1].values[1].toString(), QStringLiteral("Repetido"));
  EXPECT_TRUE(cds.locate({"CODIGO"}, {"444"}));
  EXPECT_EQ(cds.text("NOME"), QStringLiteral("Davi"));
  // 666's delete was accepted, so its row stays gone from the dataset.
  EXPECT_FALSE(cds.locate({"CODIGO"}, {"666"}));
}

TEST_F(ApplyChangeLog, MappingScreenSaveRollsBackWhenARowFails) {
  change(cds, "111", "NOME", QStringLiteral("Ana Maria"));
  change(cds, "222", "NOME", QStringLiteral("PROIBIDO"));
  // applyAndCommit runs in its own transaction. With any failure it rolls everything back and
  // leaves the connection outside a transaction.
  ApplyResult r = cds.applyAndCommit(*con, kTarget);
  EXPECT_EQ(r.errorCount(), 1);
  EXPECT_FALSE(con->inTransaction());
  // Rolled back: nothing written, and the accepted change is still pending, not lost.
  EXPECT_EQ(tableRows(*con).first(), QStringLiteral("111/1 Ana 10.50 nota"));
  // Both changes stay in the log, so the accepted 111 edit is not lost and goes out again with the
  // next apply.
  EXPECT_EQ(cds.changeCount(), 2);

  // Editing 222 again replaces the refused value. The retry then writes both rows and empties the
  // log.
  change(cds, "222", "NOME", QStringLiteral("Bruno Silva"));
  r = cds.applyAndCommit(*con, kTarget);
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_EQ(cds.changeCount(), 0);
  EXPECT_EQ(tableRows(*con).mid(0, 2),
            (QStringList{"111/1 Ana Maria 10.50 nota", "222/1 Bruno Silva - "}));
}

TEST_F(ApplyChangeLog, KeyChangeFindsTheRowByItsOriginalKey) {
  // The key changes from 333 to 339. The dataset now finds the row under 339, while the update
  // must find it in the table by the original key 333.
  change(cds, "333", "CODIGO", QStringLiteral("339"));
  // A memo with CR LF, which tableRows must show unchanged.
  change(cds, "339", "OBS", QStringLiteral("linha 1\r\nlinha 2"));
  const ApplyResult r = cds.applyAndCommit(*con, kTarget);
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_TRUE(tableRows(*con).contains(QStringLiteral("339/2 Carla - linha 1\r\nlinha 2")));
}

TEST_F(ApplyChangeLog, CancelReconcileUndoesTheRefusedChange) {
  change(cds, "222", "NOME", QStringLiteral("PROIBIDO"));
  insert(cds, "111", "1", QStringLiteral("Repetido"));
  const int before = cds.recordCount();
  const ApplyResult r =
      cds.applyAndCommit(*con, kTarget, [](const ApplyFailure&) { return ReconcileAction::Cancel; });
  EXPECT_EQ(r.errorCount(), 2);
  EXPECT_EQ(cds.changeCount(), 0);
  EXPECT_EQ(cds.recordCount(), before - 1);  // the refused insert is gone
  ASSERT_TRUE(cds.locate({"CODIGO"}, {"222"}));
  EXPECT_EQ(cds.text("NOME"), QStringLiteral("Bruno"));  // the refused change is undone
}

TEST(ApplyModes, WhereClauseFollowsTheUpdateMode) {
  struct Case {
    UpdateMode mode;
    const char* otherUserChanges;  // column another user changes after the load
    bool fails;
  };
  // Only VALOR is edited below. WhereKeyOnly ignores the other user's change. WhereAll compares
  // every original value, so the changed NOME makes the row not found. WhereChanged compares only
  // the edited VALOR, so it fails only when the other user changed VALOR too.
  const Case cases[] = {
      {UpdateMode::WhereKeyOnly, "NOME", false},
      {UpdateMode::WhereAll, "NOME", true},
      {UpdateMode::WhereChanged, "NOME", false},
      {UpdateMode::WhereChanged, "VALOR", true},
  };
  // One database serves all cases, and each case opens fresh connections to it.
  TestDatabase db{{}, QString::fromUtf8(kSchema)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherUserChanges);
    auto con = db.connect();
    // Puts 111 back to the values loaded below, undoing the previous case's writes.
    con->execute(QStringLiteral("UPDATE ZARID_ORDENADOR SET NOME = 'Ana', VALOR = 10.50 WHERE CODIGO = '111'"));
    ClientDataSet cds;
    fb::Query q(*con, QString::fromLatin1(kOrdenadores));
    cds.load(q);
    auto other = db.connect();
    // The other user's change happens after the load, so the dataset holds stale originals: NOME
    // becomes Outra, or VALOR becomes 0.01.
    other->execute(QStringLiteral("UPDATE ZARID_ORDENADOR SET %1 = ? WHERE CODIGO = '111'")
                       .arg(QLatin1String(c.otherUserChanges)),
                   {QString::fromLatin1(c.otherUserChanges) == QLatin1String("NOME") ? QVariant(QStringLiteral("Outra"))
                                                                                   : QVariant::fromValue(Decimal(1, 2))});
    // The dataset's own edit sets VALOR to 20.00.
    change(cds, "111", "VALOR", QVariant::fromValue(Decimal(2000, 2)));
    UpdateTarget t = kTarget;
    t.mode = c.mode;
    const ApplyResult r = cds.applyAndCommit(*con, t);
    ASSERT_EQ(r.errorCount(), c.fails ? 1 : 0);
    if (c.fails) {
      // The message given when the WHERE clause matches no row.
      EXPECT_EQ(r.failures[0].error.message(), QStringLiteral("Record not found or changed by another user"));
    }
  }
}

TEST_F(ApplyChangeLog, TargetNamesMustBePlainIdentifiers) {
  change(cds, "111", "NOME", QStringLiteral("x"));
  UpdateTarget t = kTarget;
  // A table name carrying a second statement is refused with std::invalid_argument before anything
  // is sent.
  t.table = QStringLiteral("ZARID_ORDENADOR; DELETE FROM TABEMPRESA");
  EXPECT_THROW(cds.applyUpdates(*con, t), std::invalid_argument);
  t = kTarget;
  // A field the dataset does not have is refused the same way.
  t.fields << QStringLiteral("NAOEXISTE");
  EXPECT_THROW(cds.applyAndCommit(*con, t), std::invalid_argument);
  // After the throw no transaction is left open, and the pending edit is still in the log.
  EXPECT_FALSE(con->inTransaction());
  EXPECT_EQ(cds.changeCount(), 1);
}

}  // namespace
