/*
 * Adapts a ClientDataSet to Qt's table model. Each shown column names a dataset field, resolved to
 * a field index whenever the dataset's rows change. Dataset signals drive the model:
 * rowsAboutToChange and rowsChanged bracket a full reset, rowValuesChanged repaints one row, and
 * currentRowChanged repaints the old and new current rows. bindView ties the view's current row to
 * the dataset's cursor in both directions, and edits from the view go through assign, which turns
 * dataset errors into editRefused.
 */
#include "ui/DataSetModel.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>
#include <QTime>

#include "platform/Decimal.h"

namespace {

// The system's number and date conventions; the Brazilian ones where there are no regional
// settings.
QLocale displayLocale() {
  const QLocale system;
  return system.language() == QLocale::C ? QLocale(QLocale::Portuguese, QLocale::Brazil) : system;
}

bool isNumber(FieldType t) {
  return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::BigInt ||
         t == FieldType::Float || t == FieldType::Fixed;
}

}  // namespace

DataSetModel::DataSetModel(ClientDataSet* dataSet, QVector<DataSetColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_ds(dataSet), m_columns(std::move(columns)) {
  resolveFields();
  m_lastCurrent = m_ds->currentRow();
  connect(m_ds, &ClientDataSet::rowsAboutToChange, this, [this] {
    // The flag keeps a repeated about-to-change notice from opening a second reset before
    // rowsChanged closes the first.
    if (m_resetting) return;
    m_resetting = true;
    beginResetModel();
  });
  // Fields may differ after the change, so indexes are resolved again; endResetModel runs only
  // when a reset was opened, yet the current row is always refreshed.
  connect(m_ds, &ClientDataSet::rowsChanged, this, [this] {
    resolveFields();
    if (m_resetting) {
      m_resetting = false;
      endResetModel();
    }
    m_lastCurrent = m_ds->currentRow();
    syncViewToDataSet();
  });
  connect(m_ds, &ClientDataSet::rowValuesChanged, this, &DataSetModel::rowChanged);
  connect(m_ds, &ClientDataSet::currentRowChanged, this, &DataSetModel::currentChanged);
}

void DataSetModel::resolveFields() {
  // One entry per column, in column order; fieldOf treats a negative entry as a column without a
  // field, which shows empty and cannot be edited.
  m_fieldIndex.clear();
  for (const DataSetColumn& c : m_columns) m_fieldIndex.push_back(m_ds->fieldIndex(c.field));
}

int DataSetModel::columnOfField(const QString& field) const {
  for (int i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  // An inactive dataset or an open reset shows as an empty table, so the view asks for no records
  // meanwhile.
  return parent.isValid() || m_resetting || !m_ds->isActive() ? 0 : m_ds->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns.size(); }

QString DataSetModel::displayText(const FieldDef& field, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  const QLocale locale = displayLocale();
  switch (field.type) {
    case FieldType::Fixed: {
      // Any dot in the Decimal text becomes the locale's separator: "12.50" shows as "12,50" under
      // the Brazilian locale.
      QString t = value.value<Decimal>().toString();
      return t.replace(QLatin1Char('.'), locale.decimalPoint());
    }
    case FieldType::Float:
      // Up to 15 significant digits in the 'g' format, then the same separator swap.
      return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), locale.decimalPoint());
    case FieldType::Date:
      return locale.toString(value.toDate(), QLocale::ShortFormat);
    case FieldType::DateTime:
      return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case FieldType::Time:
      return locale.toString(value.toTime(), QLocale::ShortFormat);
    case FieldType::Boolean:
      // Booleans show English words whatever the locale.
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
      return value.toString();
  }
}

DataSetCell DataSetModel::cell(const QModelIndex& index) const {
  // isCurrent is worked out on each call, so hooks see the dataset's cursor as it is at painting
  // time.
  return DataSetCell{index.row(), index.column(), &m_columns[index.column()],
                     index.row() == m_ds->currentRow(), m_ds->record(index.row())};
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size()) return {};
  const DataSetColumn& col = m_columns[index.column()];
  const int field = fieldOf(index.column());
  if (field < 0) return {};
  const QVariant value = m_ds->value(index.row(), field);
  switch (role) {
    case Qt::DisplayRole:
      // Check-box columns show no text, only a check state; EditRole still gives the text.
      if (col.kind == DataSetColumn::CheckBox) return {};
      return displayText(m_ds->field(field), value);
    case Qt::EditRole:
      return displayText(m_ds->field(field), value);
    case Qt::CheckStateRole:
      if (col.kind != DataSetColumn::CheckBox) return {};
      // Compared as text: with checkedValue "S", only "S" checks; "N", null or anything else
      // leaves the box unchecked.
      return value.toString() == col.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      // A column's own alignment wins; otherwise numeric fields go right and the rest left, both
      // vertically centred.
      if (col.alignment) return QVariant::fromValue(col.alignment);
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (isNumber(m_ds->field(field).type) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
      if (m_background) {
        const QColor c = m_background(cell(index));
        if (c.isValid()) return c;
      }
      return {};
    case Qt::ForegroundRole:
      if (m_foreground) {
        const QColor c = m_foreground(cell(index));
        if (c.isValid()) return c;
      }
      return {};
    case Qt::FontRole:
      if (m_font) {
        if (const auto f = m_font(cell(index))) return *f;
      }
      return {};
    default:
      return {};
  }
}

bool DataSetModel::assign(int row, int field, const QVariant& value) {
  try {
    // Moving to another row can post the row being left; if the dataset throws, the value is not
    // set.
    if (m_ds->currentRow() != row) m_ds->moveTo(row);
    m_ds->edit();
    m_ds->setValue(field, value);
    return true;
  } catch (const DataSetError& e) {
    emit editRefused(e.message());
    return false;
  }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // flags decides editability, so a read-only model, a read-only column or a column without a
  // field refuses here as well.
  if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const DataSetColumn& col = m_columns[index.column()];
  const int field = fieldOf(index.column());
  if (col.kind == DataSetColumn::CheckBox) {
    if (role != Qt::CheckStateRole) return false;
    // A check-box click stores the column's text values, not a bool: Qt::Checked gives "S" by
    // default.
    const bool checked = value.toInt() == Qt::Checked;
    return assign(index.row(), field, checked ? col.checkedValue : col.uncheckedValue);
  }
  if (role != Qt::EditRole) return false;
  return assign(index.row(), field, value);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const DataSetColumn& col = m_columns[index.column()];
  const int field = fieldOf(index.column());
  // Read-only cells stay selectable, so the grid can still move the dataset's current row.
  if (m_readOnly || col.readOnly || field < 0) return f;
  return f | (col.kind == DataSetColumn::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
  const DataSetColumn& col = m_columns[section];
  switch (role) {
    case Qt::DisplayRole:
      return col.title;
    case Qt::FontRole:
      return col.titleFont ? QVariant(*col.titleFont) : QVariant();
    case Qt::TextAlignmentRole:
      return col.titleAlignment ? QVariant::fromValue(col.titleAlignment) : QVariant();
    default:
      return {};
  }
}

void DataSetModel::rowChanged(int row) {
  // Ignores rows outside the table, such as the -1 of no current row, and every row during a
  // reset.
  if (m_resetting || row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, m_columns.size() - 1));
}

void DataSetModel::currentChanged(int row) {
  if (m_resetting) return;
  // Both rows repaint: colour rules depend on which row is current.
  const int old = m_lastCurrent;
  m_lastCurrent = row;
  rowChanged(old);
  rowChanged(row);
  syncViewToDataSet();
}

void DataSetModel::syncViewToDataSet() {
  // Does nothing without a bound view or its selection model, or mid-reset; rowsChanged calls this
  // again after the reset ends.
  if (!m_view || !m_view->selectionModel() || m_resetting) return;
  QItemSelectionModel* sel = m_view->selectionModel();
  const int row = m_ds->currentRow();
  if (row < 0) return;
  if (sel->currentIndex().row() == row) return;
  // Keeps the view's current column, or the first when none is set, and selects the whole row.
  const int column = std::max(sel->currentIndex().column(), 0);
  sel->setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataSetModel::bindView(QAbstractItemView* view) {
  m_view = view;
  // The model is set first so that the selection model connected below belongs to this model.
  if (view->model() != this) view->setModel(this);
  if (auto* table = qobject_cast<QTableView*>(view))
    for (int i = 0; i < m_columns.size(); ++i)
      if (m_columns[i].width > 0) table->setColumnWidth(i, m_columns[i].width);
  connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Moves that syncViewToDataSet caused arrive with the dataset already on that row and
            // are ignored.
            if (!current.isValid() || m_resetting || current.row() == m_ds->currentRow()) return;
            try {
              m_ds->moveTo(current.row());  // posts the row being left
            } catch (const DataSetError& e) {
              // Queued so it runs after the view finishes its own current-index change, bringing
              // the selection back to the dataset's row.
              emit editRefused(e.message());
              // The grid stays on the row the dataset could not leave.
              QMetaObject::invokeMethod(this, [this] { syncViewToDataSet(); }, Qt::QueuedConnection);
            }
          });
  syncViewToDataSet();
}
