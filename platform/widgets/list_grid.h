#pragma once
// The read-only list of every list screen and lookup dialog. It is bound by a connection
// text and a SELECT with optional parameters and reads the rows itself: it opens its own
// connection, takes a snapshot of the rows and closes the connection again. Columns and rows
// are addressed from 1, as the pages count them; the row count and the current row include
// the header rows of groups. Moving the current row from code never raises rowChosen.
//
// Settings made by the page (captions, widths, visibility, alignment, groups, sort keys,
// formatting conditions) belong to the grid, not to one binding: a rebind replaces the rows
// and keeps them. A setting for a column the binding does not have waits until one does.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ado/value.h"
#include "platform/widgets/twips.h"

class QTableView;

namespace ke::ui {

// What a formatting condition tests in its column. True matches any non-zero value, False
// matches zero; Null matches neither, nor does it equal anything.
enum class ConditionTest { IsTrue, IsFalse, Equals };

// Whether a matching condition colours the whole row or only the cell of its column.
enum class FormatScope { Row, Cell };

// Back and fore colour; an invalid colour leaves the grid's own.
struct FormatStyle {
  QColor back;
  QColor fore;
};

struct GridSnapshot;  // the rows of one binding

struct GridError {
  std::int32_t number = 0;
  QString description;
};

class ListGrid : public QWidget {
  Q_OBJECT

 public:
  explicit ListGrid(QWidget* parent = nullptr);
  ~ListGrid() override;

  // --- Binding -------------------------------------------------------------------------
  // Reads the rows of `sql` (its parameters bound in order) from the database that the
  // connection text names. On failure the grid is left empty, bindFailed is emitted, and
  // false is returned. After a successful bind row 1 is current when there are rows.
  bool bind(const QString& connectionText, const QString& sql, const ke::ado::Params& params = {});
  // Reads the same query again.
  bool rebind();
  const QString& recordSource() const;
  // The failure of the last bind or deletion; number 0 when it succeeded.
  const GridError& lastError() const;
  // After a failed bind: the columns a list would have had, without rows, so that an empty
  // list still shows its headers. The failure stays in lastError().
  void showEmptyColumns(const QStringList& fieldNames);

  // --- Columns (1-based) -----------------------------------------------------------------
  int columnCount() const;
  QString fieldName(int column) const;
  // The caption defaults to the field name.
  void setColumnCaption(int column, const QString& caption);
  QString columnCaption(int column) const;
  void setColumnWidthTwips(int column, int twips);
  int columnWidthTwips(int column) const;
  // Hidden columns keep their values readable.
  void setColumnVisible(int column, bool visible);
  bool isColumnVisible(int column) const;
  void setColumnAlignment(int column, Qt::Alignment alignment);
  // Fits the column to its caption and contents; its width then reads back in twips.
  void autoSizeColumn(int column);
  // Width of the whole grid in twips.
  int widthTwips() const;

  // --- Look ----------------------------------------------------------------------------
  void setColumnHeadersVisible(bool visible);
  void setHeaderHeightTwips(int twips);
  // Row headers act as record selectors: a narrow band without numbers.
  void setRowHeadersVisible(bool visible);
  void setRowHeightTwips(int twips);
  void setBold(bool bold);
  // Stretches the visible columns over the width of the grid.
  void setColumnsFitWidth(bool fit);
  // The last visible column takes whatever width the others leave, so that no empty
  // header cell shows at the right.
  void setLastColumnFillsWidth(bool fill);
  void setSelectedRowColours(const QColor& back, const QColor& fore = QColor());

  // --- Rows (1-based, group header rows included) ---------------------------------------
  int rowCount() const;
  // 0 when the grid has no rows.
  int row() const;
  // Makes a row current without raising rowChosen; false (and nothing changes) when out of range.
  bool setRow(int row);
  bool isGroupRow() const;
  bool isGroupRow(int row) const;
  // Value of a column of the current row: QVariant() for Null, for a group header row and
  // out of range; otherwise qlonglong, double or QString.
  QVariant value(int column) const;
  QVariant valueAt(int row, int column) const;
  // The same value as the database layer holds it (Null for a header row or out of range).
  ke::ado::Value cell(int column) const;
  // The value as it is shown: Null reads "", decimals with a comma.
  QString text(int column) const;

  // Makes current the first data row whose column equals `value` (numbers compared as
  // numbers, texts without regard to case). A miss leaves the current row. No rowChosen.
  bool find(int column, const ke::ado::Value& value);

  // Deletes the database row behind the current row (through its base table, on a
  // connection of its own) and removes it from the list without reading the list again; the
  // row that takes its place becomes current, or the last one. The list must come from a
  // single table. On failure nothing changes in the list, deleteFailed is emitted and false
  // is returned. No rowChosen.
  bool deleteCurrentRow();

  // --- Groups and sort keys --------------------------------------------------------------
  // Groups come first (each level in its order, a header row per distinct value), then
  // the sort keys; rows equal on all of them keep the order the database returned.
  // Changing them makes row 1 current.
  void clearGroups();
  void addGroup(int column, bool ascending = true);
  void clearSortKeys();
  void addSortKey(int column, bool ascending = true);

  // --- Formatting ----------------------------------------------------------------------
  // Named styles; names compare without regard to case, adding a name again replaces it.
  void addFormatStyle(const QString& name, const QColor& back, const QColor& fore);
  std::optional<FormatStyle> formatStyle(const QString& name) const;
  void clearFormatStyles();
  // Conditions apply in the order added; a later match overrides an earlier one.
  void addFormatCondition(const QString& name, int column, ConditionTest test,
                          const ke::ado::Value& operand = {}, const FormatStyle& colours = {},
                          FormatScope scope = FormatScope::Row);
  // Gives a condition new colours; false when no condition has that name.
  bool setFormatConditionColours(const QString& name, const FormatStyle& colours);
  void clearFormatConditions();

  // The table view inside, for focus, geometry and tests.
  QTableView* view() const;

 signals:
  // The user made a row current (mouse or keyboard) or clicked the current row.
  void rowChosen();
  void rowDoubleClicked();
  // A key released over the grid: the Windows virtual-key code (38 up, 40 down, 13 enter…)
  // and the shift state (1 shift, 2 control, 4 alt).
  void keyReleased(int keyCode, int shift);
  void bindFailed(int number, const QString& description);
  void deleteFailed(int number, const QString& description);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;

  void reportDeleteFailure(const GridError& error);
  void rebuildRows();
  // Puts the rows of a new binding in place (nullptr: lays out the present ones again).
  void install(GridSnapshot* snapshot);
  void applyColumns();
  void applySpans();
  void setCurrentQuietly(int row);
};

}  // namespace ke::ui
