#pragma once
// A grid over a client dataset: a QAbstractTableModel whose columns the screen chooses and titles.
//
//   DataSetModel model(&cds, {
//       {"EXP_TCE", "TCE", 40, false, DataSetColumn::CheckBox},
//       {"COD_TCE", "PLANO TCE [F2]", 120},
//       {"CODRE", "COD RECEITA", 120, true},
//   });
//   model.setBackground([](const DataSetCell& c) {
//     return c.isCurrent ? QColor(255, 182, 108) : QColor();   // invalid colour: default
//   });
//   view.setModel(&model);
//   model.bindView(&view);   // grid row and dataset row move together; widths applied
//
// Edits behave as in a data-aware grid: changing a cell moves the dataset to that row, puts it in
// edit mode and assigns the value; the row is posted when the grid moves to another row (or when
// the screen posts it). A value the dataset refuses is not taken and editRefused() carries the
// dataset's message. Rows added, removed, filtered or sorted by code show at once.
//
// Values are shown as text: numbers with the decimal separator of the system's locale (Brazilian
// when there are no regional settings), dates as the locale's short date, nulls as empty cells.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/ClientDataSet.h"

class QAbstractItemView;
class QTableView;

struct DataSetColumn {
  enum Kind {
    Text,      // the value as text, edited as text
    CheckBox,  // a check box: checked when the value equals `checkedValue`
  };

  DataSetColumn(QString field, QString title, int width = 0, bool readOnly = false, Kind kind = Text)
      : field(std::move(field)), title(std::move(title)), width(width), readOnly(readOnly), kind(kind) {}

  QString field;
  QString title;
  int width = 0;  // in pixels; 0 leaves the view's default
  bool readOnly = false;
  Kind kind = Text;
  QString checkedValue = QStringLiteral("S");
  QString uncheckedValue = QStringLiteral("N");
  Qt::Alignment alignment = {};       // empty: numbers to the right, the rest to the left
  Qt::Alignment titleAlignment = {};  // empty: the view's default
  std::optional<QFont> titleFont;
};

// What a colour or font hook knows about the cell being painted.
struct DataSetCell {
  int row = 0;                // visible row, 0-based; the dataset's record number is row + 1
  int column = 0;
  const DataSetColumn* definition = nullptr;
  bool isCurrent = false;     // the row is the dataset's current row
  ClientDataSet::Record record;
};

class DataSetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // An invalid QColor / no font: the view's default.
  using ColorHook = std::function<QColor(const DataSetCell&)>;
  using FontHook = std::function<std::optional<QFont>(const DataSetCell&)>;

  DataSetModel(ClientDataSet* dataSet, QVector<DataSetColumn> columns, QObject* parent = nullptr);

  ClientDataSet* dataSet() const { return m_ds; }
  const DataSetColumn& column(int index) const { return m_columns.at(index); }
  int columnOfField(const QString& field) const;  // -1 when not shown
  void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

  void setBackground(ColorHook hook) { m_background = std::move(hook); }
  void setForeground(ColorHook hook) { m_foreground = std::move(hook); }
  void setFont(FontHook hook) { m_font = std::move(hook); }

  // Keeps the view's current row and the dataset's current row together and applies the column
  // widths.
  void bindView(QAbstractItemView* view);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The text a cell shows for a value of a field.
  static QString displayText(const FieldDef& field, const QVariant& value);

 signals:
  void editRefused(const QString& message);

 private:
  DataSetCell cell(const QModelIndex& index) const;
  int fieldOf(int column) const { return m_fieldIndex.value(column, -1); }
  void resolveFields();
  void rowChanged(int row);
  void currentChanged(int row);
  void syncViewToDataSet();
  bool assign(int row, int field, const QVariant& value);

  ClientDataSet* m_ds;
  QVector<DataSetColumn> m_columns;
  QVector<int> m_fieldIndex;
  bool m_readOnly = false;
  ColorHook m_background;
  ColorHook m_foreground;
  FontHook m_font;
  bool m_resetting = false;
  int m_lastCurrent = -1;
  QPointer<QAbstractItemView> m_view;
};
