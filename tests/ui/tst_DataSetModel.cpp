// The grid model over a client dataset, in a real table view on the offscreen platform.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "ui/DataSetModel.h"

namespace {

// Expected background colours, matched exactly against what the colour hook in init() returns and
// what the view paints.
const QColor kOdd(218, 218, 197);
const QColor kEven(249, 249, 247);
const QColor kCurrent(255, 182, 108);
const QColor kInvalid(255, 128, 128);

}  // namespace

class TestDataSetModel : public QObject {
  Q_OBJECT

  ClientDataSet* cds = nullptr;
  DataSetModel* model = nullptr;
  QTableView* view = nullptr;

  // Reads the display text by field name rather than column number, so the expectations stay right
  // if the column order in init() changes.
  QString cellText(int row, const char* field) const {
    return model->data(model->index(row, model->columnOfField(QLatin1String(field)))).toString();
  }

 private slots:
  // Builds a fresh three-row dataset, model and visible view before every test; cleanup() removes
  // all three again, so no test sees another's edits.
  void init() {
    cds = new ClientDataSet(QStringLiteral("QRRECDIS"));
    FieldDef seq = FieldDef::of("FICHA", FieldType::Integer);
    cds->setFields({FieldDef::text("EXP_TCE", 1), FieldDef::text("COD_TCE", 18), seq,
                    FieldDef::text("NOMRE", 60), FieldDef::fixed("VALOR", 14, 2),
                    FieldDef::of("DATA", FieldType::Date)});
    cds->createDataSet();
    struct Row {
      const char* exp;
      const char* cod;
      int ficha;
      const char* nome;
      qint64 valor;
    } rows[] = {{"S", "11120200", 1, "IPTU", 123450}, {"N", "", 2, "Taxa de Coleta – Lixo", 5},
                {"S", "17240000", 3, "FPM", -100}};
    for (const Row& r : rows) {
      cds->append();
      cds->setValue("EXP_TCE", QString::fromLatin1(r.exp));
      cds->setValue("COD_TCE", QString::fromLatin1(r.cod));
      cds->setValue("FICHA", r.ficha);
      cds->setValue("NOMRE", QString::fromUtf8(r.nome));
      cds->setValue("VALOR", QVariant::fromValue(Decimal(r.valor, 2)));
      cds->setValue("DATA", QDate(2017, 3, r.ficha));
      cds->post();
    }
    // Merging the change log makes the appended rows the starting state, so changeCount() starts
    // at 0 and counts only what a test changes.
    cds->mergeChangeLog();
    cds->first();

    QFont bold;
    bold.setBold(true);
    // Each entry is field, title, width, read-only flag and kind. The tests below show FICHA and
    // NOMRE refusing edits, NOMRE at 200 pixels and EXP_TCE as a check box.
    model = new DataSetModel(cds, {{"EXP_TCE", "TCE", 40, false, DataSetColumn::CheckBox},
                                   {"COD_TCE", "PLANO TCE [F2]", 120},
                                   {"FICHA", "FICHA", 60, true},
                                   {"NOMRE", "NOME RECEITA", 200, true},
                                   {"VALOR", "VALOR", 90},
                                   {"DATA", "DATA", 90}});
    // The grid colours of the classification screens.
    model->setBackground([](const DataSetCell& c) {
      // A row is invalid when its COD_TCE is blank; here only row 1 ("Taxa de Coleta") is.
      const bool invalid = c.record.text("COD_TCE").trimmed().isEmpty();
      if (c.isCurrent) return invalid ? QColor(255, 0, 0) : kCurrent;
      if (c.definition->field == QLatin1String("COD_TCE") && invalid) return kInvalid;
      // Zero-based rows are counted from one: row 0 gives 1 (kOdd), row 1 gives 0 (kEven), row 2
      // gives 1 (kOdd).
      return (c.row + 1) % 2 ? kOdd : kEven;
    });
    // Returning nullopt leaves the font role empty, which colourHookPaintsTheCells checks for a
    // row that is not current.
    model->setFont([bold](const DataSetCell& c) -> std::optional<QFont> {
      if (c.isCurrent) return bold;
      return std::nullopt;
    });
    view = new QTableView;
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The tests rely on this keeping the view's current index and the dataset's current row
    // together in both directions.
    model->bindView(view);
    view->resize(800, 300);
    view->show();
    // The view has to be on screen before colourHookPaintsTheCells can grab its viewport.
    QVERIFY(QTest::qWaitForWindowExposed(view));
  }

  // The view is deleted first because it shows the model, and the model goes before the dataset it
  // reads.
  void cleanup() {
    delete view;
    delete model;
    delete cds;
  }

  void showsTheChosenColumns() {
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("PLANO TCE [F2]"));
    QCOMPARE(view->columnWidth(3), 200);
    QCOMPARE(cellText(1, "NOMRE"), QStringLiteral("Taxa de Coleta – Lixo"));
    QCOMPARE(cellText(0, "VALOR"), QStringLiteral("1234,50"));  // Brazilian without regional settings
    QCOMPARE(cellText(2, "VALOR"), QStringLiteral("-1,00"));
    QCOMPARE(cellText(0, "DATA"), QStringLiteral("01/03/2017"));
    QCOMPARE(cellText(1, "COD_TCE"), QString());
    // Only the right-alignment bit is compared, so any vertical alignment flag may be set as well.
    QCOMPARE(model->data(model->index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);
    QCOMPARE(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!(model->flags(model->index(0, 3)) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
  }

  // Row 1 is the invalid row, so typing a code into it is the normal task on this screen.
  void typingInACellEditsTheDataSet() {
    const QModelIndex cell = model->index(1, 1);
    view->setCurrentIndex(cell);
    QCOMPARE(cds->currentRow(), 1);
    view->edit(cell);
    auto* editor = view->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("19220000"));
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_COMPARE keeps running the event loop until the editor's commit has reached the dataset.
    QTRY_COMPARE(cds->state(), ClientDataSet::State::Edit);  // as a grid: the row is being edited
    QCOMPARE(cds->text("COD_TCE"), QStringLiteral("19220000"));
    // Nothing is posted yet: the new value sits in the edit buffer.
    QCOMPARE(cds->changeCount(), 0);

    view->setCurrentIndex(model->index(2, 1));  // leaving the row posts it
    QCOMPARE(cds->state(), ClientDataSet::State::Browse);
    QCOMPARE(cds->currentRow(), 2);
    // One change: the posted edit of row 1.
    QCOMPARE(cds->changeCount(), 1);
    QCOMPARE(cds->record(1).text("COD_TCE"), QStringLiteral("19220000"));

    // Read-only columns take nothing.
    QVERIFY(!model->setData(model->index(0, 3), QStringLiteral("outro")));
    QCOMPARE(cds->record(0).text("NOMRE"), QStringLiteral("IPTU"));
  }

  // Checked is written as "S" and Unchecked as "N". Row 0 starts with "S", so it is unchecked
  // here; row 1 starts with "N".
  void checkBoxWritesTheFlagValues() {
    QVERIFY(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(cds->text("EXP_TCE"), QStringLiteral("N"));
    // Setting a cell on another row makes that row current, which posts the edit that was pending
    // on row 0.
    QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(cds->currentRow(), 1);
    QCOMPARE(cds->text("EXP_TCE"), QStringLiteral("S"));
    QCOMPARE(cds->record(0).text("EXP_TCE"), QStringLiteral("N"));  // posted when the row was left
  }

  void refusedValueIsReported() {
    // A second model with only the FICHA column, over the same dataset; the spy listens to this
    // model alone.
    DataSetModel grid(cds, {{"FICHA", "FICHA"}});
    QSignalSpy refusedHere(&grid, &DataSetModel::editRefused);
    QVERIFY(!grid.setData(grid.index(0, 0), QStringLiteral("doze")));
    QCOMPARE(refusedHere.count(), 1);
    QCOMPARE(refusedHere.first().first().toString(), QStringLiteral("'doze' is not a valid integer value"));
    // The refused text leaves the stored value unchanged.
    QCOMPARE(cds->record(0).value("FICHA").toInt(), 1);
  }

  void colourHookPaintsTheCells() {
    // Row 0 is current; row 1 has no court code; row 2 is an odd record.
    QCOMPARE(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>(), kCurrent);
    // In row 1 only the COD_TCE cell is marked invalid; its other cells keep the stripe colour, as
    // the next line checks.
    QCOMPARE(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), kInvalid);
    QCOMPARE(model->data(model->index(1, 3), Qt::BackgroundRole).value<QColor>(), kEven);
    QCOMPARE(model->data(model->index(2, 3), Qt::BackgroundRole).value<QColor>(), kOdd);
    QVERIFY(model->data(model->index(0, 3), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->data(model->index(2, 3), Qt::FontRole).isValid());

    // The colour follows the current row, and the view really paints it.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    cds->moveTo(1);
    // At least two signals are expected, one for the row that lost the current mark and one for
    // the row that got it.
    QVERIFY(changed.count() >= 2);
    QCOMPARE(view->currentIndex().row(), 1);
    // Row 1 is now current and invalid, so it turns red.
    QCOMPARE(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    // Row 0 has lost the current mark and goes back to its stripe colour: (0 + 1) % 2 is 1, so
    // kOdd.
    QCOMPARE(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>(), kOdd);
    const QRect rect = view->visualRect(model->index(0, 3));
    const QImage shot = view->viewport()->grab().toImage();
    // Reads a real pixel from inside the cell, so this checks the painting and not only the
    // model's answer.
    QCOMPARE(QColor(shot.pixel(rect.right() - 3, rect.center().y())), kOdd);
  }

  void rowsAddedOrSortedByCodeShowAtOnce() {
    // The new row has no EXP_TCE and no COD_TCE, and it shows at once as a fourth row that becomes
    // current.
    cds->append();
    cds->setValue("FICHA", 4);
    cds->setValue("NOMRE", "ISS");
    cds->post();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(view->currentIndex().row(), 3);
    // By name: FPM, IPTU, ISS, Taxa de Coleta – Lixo. The view's current row has to follow the
    // dataset's current record to its new place.
    cds->setSort({{"NOMRE", false, false}});
    QCOMPARE(cellText(0, "NOMRE"), QStringLiteral("FPM"));
    QCOMPARE(cellText(3, "NOMRE"), QStringLiteral("Taxa de Coleta – Lixo"));
    QCOMPARE(view->currentIndex().row(), cds->currentRow());
    // Only IPTU and FPM have "S"; the new ISS row has no flag at all, so two rows remain.
    cds->setFilter([](const ClientDataSet::Record& r) { return r.text("EXP_TCE") == QLatin1String("S"); });
    QCOMPARE(model->rowCount(), 2);
    cds->close();
    QCOMPARE(model->rowCount(), 0);
  }
};

QTEST_MAIN(TestDataSetModel)
#include "tst_DataSetModel.moc"
