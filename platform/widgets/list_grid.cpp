/*
 * Reads a query whole into memory and shows it as a read-only table that can be sorted, grouped,
 * coloured by conditions and have single rows deleted. A binding goes through readSnapshot(),
 * which copies the rows and closes its connection; layOut() turns the records into lines, group
 * headers among them, and install() puts both in place within one model reset. GridModel keeps no
 * data but reads the GridState held by ListGrid::Impl, so lines change only inside its reset() or
 * removeLines(). ListGrid counts rows and columns from 1, the state and the model from 0. Moves
 * that the grid makes itself run under Quiet, which holds back rowChosen.
 */
#include "platform/widgets/list_grid.h"

#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_functions.h"
#include "platform/ado/statement.h"

namespace ke::ui {
namespace {

using ke::ado::Value;

// Alias of the column that withRowid() puts in front. readSnapshot() leaves it out of the field
// names by its position, so the user does not see it.
constexpr const char* kRowidColumn = "__ke_grid_rowid";
const QColor kGroupBack(0xE4, 0xE9, 0xF1);
const QColor kGroupFore(0x1F, 0x3A, 0x5F);

bool isNumber(const Value& v) { return v.isInteger() || v.isDouble(); }

// A text that is wholly a number (blanks around it allowed), as Find compares it.
std::optional<double> numberInText(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  const double d = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Anything but blanks after the number disqualifies the text: " 12 " gives 12, "12 kg" gives
  // nothing. Leading blanks are skipped by strtod itself.
  if (*end) return std::nullopt;
  return d;
}

// Order of sort keys and groups: Null first, then numbers, then texts as a Spanish user sorts.
int compareValues(const Value& a, const Value& b) {
  // Two Nulls count as equal here, so that they sort together and share one group header.
  // valuesEqual() differs: there a Null equals nothing.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  const bool an = isNumber(a), bn = isNumber(b);
  if (an && bn) {
    // Two integers are compared as integers because a double is exact only up to 2^53:
    // 9007199254740993 and 9007199254740992 would come out equal.
    if (a.isInteger() && b.isInteger()) {
      return a.toInt64() < b.toInt64() ? -1 : (a.toInt64() > b.toInt64() ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (an != bn) return an ? -1 : 1;
  return ke::ado::collateSpanish(a.toText(), b.toText());
}

// Equality of Find and of an Equals condition.
bool valuesEqual(const Value& cell, const Value& wanted) {
  if (cell.isNull() || wanted.isNull()) return false;
  // One number among the two is enough to compare by value: a cell with the text "007" equals the
  // number 7, while the text "abc" equals no number. Two texts are compared as texts, so "007" and
  // "7" differ.
  if (isNumber(cell) || isNumber(wanted)) {
    const auto x =
        isNumber(cell) ? std::optional<double>(cell.toDouble()) : numberInText(cell.toText());
    const auto y =
        isNumber(wanted) ? std::optional<double>(wanted.toDouble()) : numberInText(wanted.toText());
    return x && y && *x == *y;
  }
  return ke::ado::foldCase(cell.toText()) == ke::ado::foldCase(wanted.toText());
}

QString displayText(const Value& v) {
  if (v.isNull()) return {};
  if (v.isInteger()) return QString::number(v.toInt64());
  // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0,3. The
  // comma is for display; toVariant() hands the number over unformatted.
  if (v.isDouble())
    return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
  return QString::fromStdString(v.toText());
}

QVariant toVariant(const Value& v) {
  if (v.isNull()) return {};
  if (v.isInteger()) return QVariant::fromValue<qlonglong>(v.toInt64());
  if (v.isDouble()) return v.toDouble();
  return QString::fromStdString(v.toText());
}

// Works byte for byte, so the result has the length of the input and a position found in it is
// valid in the original too; withRowid() relies on this. The cast to unsigned char is needed
// because toupper() is undefined for negative values.
std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The underscore counts as part of a word, so a column called GROUP_ID is not taken for the
// keyword GROUP.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `word` (upper case) stands as a whole word in an upper-cased text.
bool hasWord(std::string_view upper, std::string_view word) {
  // A hit inside a longer word does not end the search; it resumes one character further on. "BIT"
  // is thus not found in "ORBIT" but is found in "ORBIT BIT".
  for (std::size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !isWordChar(upper[at - 1])) &&
        (after >= upper.size() || !isWordChar(upper[after]))) {
      return true;
    }
  }
  return false;
}

// The query with the rowid of its table in front, so that a row can be deleted later; empty
// when adding the column could change what the query returns or how it orders.
std::string withRowid(const std::string& sql) {
  const std::string upper = upperAscii(sql);
  const std::size_t i = upper.find_first_not_of(" \t\r\n");
  // The length is checked before the character after SELECT is looked at. That character must be a
  // blank, since the last line of the function drops exactly seven characters: the keyword and one
  // blank.
  if (i == std::string::npos || upper.compare(i, 6, "SELECT") != 0 || upper.size() < i + 7 ||
      !std::isspace(static_cast<unsigned char>(upper[i + 6]))) {
    return {};
  }
  // These words merge or compare whole rows, so a rowid in the select list would change the result
  // or have no single row to belong to. The search does not know about quoted text; a match inside
  // a literal merely costs the list its deletion.
  for (const char* word : {"DISTINCT", "UNION", "GROUP", "INTERSECT", "EXCEPT"}) {
    if (hasWord(upper, word)) return {};
  }
  // ORDER BY with a column number would count the added column.
  for (std::size_t at = upper.find("BY"); at != std::string::npos; at = upper.find("BY", at + 2)) {
    const std::size_t next = upper.find_first_not_of(" \t\r\n", at + 2);
    if (next != std::string::npos && std::isdigit(static_cast<unsigned char>(upper[next])))
      return {};
  }
  // "SELECT name FROM t" becomes "SELECT rowid AS __ke_grid_rowid, name FROM t". Anything before
  // the keyword is kept.
  return sql.substr(0, i) + "SELECT rowid AS " + kRowidColumn + ", " + sql.substr(i + 7);
}

struct Record {
  // Stays 0 when the query was read as given; deletion is then refused through
  // GridSnapshot::deletable.
  std::int64_t rowid = 0;
  std::vector<Value> cells;
};

// One line of the list: a data row (record >= 0) or the header of a group.
struct Line {
  // Index into GridSnapshot::records, not a row of the list; a removed record means that the
  // higher indexes must be lowered.
  int record = -1;
  int level = 0;        // group level of a header
  int groupColumn = 0;  // 0-based column of a header's group
};

struct SortKey {
  int column;  // 0-based
  bool ascending;
};

struct Condition {
  QString name;
  int column;  // 0-based
  ConditionTest test;
  Value operand;
  FormatStyle colours;
  FormatScope scope;
};

struct ColumnSetting {
  // No value means that the field name is shown, whereas an empty string is a caption of its own
  // and leaves the heading blank.
  std::optional<QString> caption;
  std::optional<int> widthTwips;
  bool visible = true;
  Qt::Alignment alignment = Qt::AlignLeft;
};

// A Null cell meets none of the tests, not even IsFalse, so a row with an unknown value keeps its
// normal colours.
bool matches(const Condition& c, const Value& v) {
  switch (c.test) {
    case ConditionTest::IsTrue:
      return !v.isNull() && v.toBool();
    case ConditionTest::IsFalse:
      return !v.isNull() && !v.toBool();
    case ConditionTest::Equals:
      return valuesEqual(v, c.operand);
  }
  return false;
}

}  // namespace

// What one binding read.
struct GridSnapshot {
  // The names, the yesNo flags and the cells of each record run in parallel and have equal length.
  // The model indexes them by column without checking, so whoever fills a snapshot must keep them
  // in step.
  std::vector<QString> names;
  std::vector<bool> yesNo;  // declared Yes/No columns, shown as check boxes
  std::vector<Record> records;
  // While this is false, neither baseTable nor the rowids of the records may be used to delete.
  bool deletable = false;
  std::string baseTable;
};

namespace {

GridSnapshot readSnapshot(const std::string& connectionText, const std::string& sql,
                          const ke::ado::Params& params) {
  using namespace ke::ado;
  // Each read opens a connection of its own and copies the values out, so the list holds nothing
  // open while it is on show.
  auto connection = std::make_shared<Connection>();
  connection->setConnectionString(connectionText);
  connection->open();

  GridSnapshot s;
  Recordset rs;
  bool rowidFirst = false;
  const std::string identified = withRowid(sql);
  // Tried first with the rowid in front. If the engine refuses, rowidFirst and deletable are still
  // false and the query is opened again unchanged, so a list over a join or a view without a rowid
  // still shows.
  if (!identified.empty()) {
    try {
      rs.open(identified, connection, LockType::Optimistic, params);
      rowidFirst = true;
      s.deletable = rs.updatable();
      s.baseTable = rs.baseTable();
    } catch (const Error&) {
      // Not a query over one table's rows: read it as given, without deletion.
    }
  }
  if (!rs.isOpen()) rs.open(sql, connection, LockType::ReadOnly, params);

  // With the added column in front the user's fields start at index 1, otherwise at 0.
  const int first = rowidFirst ? 1 : 0;
  const int n = rs.fieldCount();
  for (int i = first; i < n; ++i) s.names.push_back(QString::fromStdString(rs.fieldName(i)));
  s.yesNo.assign(s.names.size(), false);
  sqlite3_stmt* st = nullptr;
  // The declared types come from the query as given, not from the one with the rowid, so column i
  // here is entry i of yesNo. If it cannot be prepared the flags stay false and the values show as
  // text.
  if (sqlite3_prepare_v2(connection->handle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && st) {
    for (int i = 0; i < sqlite3_column_count(st) && i < static_cast<int>(s.yesNo.size()); ++i) {
      const char* type = sqlite3_column_decltype(st, i);
      // SQLite gives a null type for an expression, as it does not come straight from a table
      // column; such a column is never shown as a check box.
      if (!type) continue;
      const std::string t = upperAscii(type);
      s.yesNo[static_cast<std::size_t>(i)] =
          hasWord(t, "BOOLEAN") || hasWord(t, "YESNO") || hasWord(t, "BIT");
    }
  }
  sqlite3_finalize(st);

  s.records.reserve(rs.recordCount());
  for (; !rs.eof(); rs.moveNext()) {
    Record r;
    if (rowidFirst) r.rowid = rs.field(0).toInt64();
    r.cells.reserve(static_cast<std::size_t>(n - first));
    for (int i = first; i < n; ++i) r.cells.push_back(rs.field(i));
    s.records.push_back(std::move(r));
  }
  rs.close();
  connection->close();
  return s;
}

// Opens a new connection and selects the one row by its rowid, since the connection that read the
// list is closed. It throws when the row has gone, and the caller then leaves the list untouched.
void deleteRow(const std::string& connectionText, const std::string& table, std::int64_t rowid) {
  using namespace ke::ado;
  auto connection = std::make_shared<Connection>();
  connection->setConnectionString(connectionText);
  connection->open();
  Recordset rs;
  rs.open("SELECT * FROM " + ke::ado::detail::quoteIdentifier(table) + " WHERE rowid = ?",
          connection, LockType::Optimistic, {Value(rowid)});
  if (rs.eof()) {
    throw Error(err::kRowChanged,
                "No se puede localizar la fila para eliminarla: otro usuario la ha eliminado.");
  }
  rs.deleteCurrent();
  rs.close();
  connection->close();
}

int virtualKeyCode(int key) {
  // Qt numbers these keys by their ASCII codes, 65 to 90 and 48 to 57, which are the virtual key
  // codes as well, so they pass unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  // Both series run without gaps, so F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      // 0 stands for a key without a translation; keyReleased is still emitted for it.
      return 0;
  }
}

int shiftState(Qt::KeyboardModifiers m) {
  // The bits add up: Shift with Ctrl gives 3, all three keys give 7.
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

namespace {

// The grid's data and settings, shown through the model below.
struct GridState {
  GridSnapshot data;
  std::vector<Line> lines;
  std::vector<ColumnSetting> columns;  // may run ahead of the binding
  std::vector<SortKey> groups;
  std::vector<SortKey> sortKeys;
  std::vector<Condition> conditions;
  std::vector<std::pair<QString, FormatStyle>> styles;

  int columnCount() const { return static_cast<int>(data.names.size()); }
  int firstVisibleColumn() const {
    for (int c = 0; c < columnCount(); ++c) {
      // A column without a setting counts as visible, as the settings may cover fewer columns than
      // the query has.
      if (c >= static_cast<int>(columns.size()) || columns[static_cast<std::size_t>(c)].visible)
        return c;
    }
    // Also the answer when there are no columns or all are hidden; callers must not take it as
    // proof that column 0 is shown.
    return 0;
  }
  const ColumnSetting* setting(int c) const {
    return c >= 0 && c < static_cast<int>(columns.size()) ? &columns[static_cast<std::size_t>(c)]
                                                          : nullptr;
  }
  ColumnSetting& settingFor(int c) {
    // Growing moves the settings in memory, so a reference or a pointer from setting() obtained
    // earlier must not be used after this call. Columns in between get default settings.
    if (c >= static_cast<int>(columns.size())) columns.resize(static_cast<std::size_t>(c) + 1);
    return columns[static_cast<std::size_t>(c)];
  }
  const Value* valueAt(int line, int c) const {
    if (line < 0 || line >= static_cast<int>(lines.size()) || c < 0 || c >= columnCount())
      return nullptr;
    const Line& l = lines[static_cast<std::size_t>(line)];
    // A group header has no cells. Callers get null for it just as for a position outside the
    // list.
    if (l.record < 0) return nullptr;
    return &data.records[static_cast<std::size_t>(l.record)].cells[static_cast<std::size_t>(c)];
  }
  // The value that a header row stands for: that of the first row of its group.
  const Value& groupValue(int line) const {
    const Line& header = lines[static_cast<std::size_t>(line)];
    // Headers of deeper levels may stand in between, so the search goes on to the first data row.
    // It belongs to this group because layOut() puts each header before the rows it covers.
    for (std::size_t i = static_cast<std::size_t>(line) + 1; i < lines.size(); ++i) {
      if (lines[i].record >= 0) {
        return data.records[static_cast<std::size_t>(lines[i].record)]
            .cells[static_cast<std::size_t>(header.groupColumn)];
      }
    }
    static const Value null;
    return null;
  }
};

// The lines of the list: the records ordered by groups, then sort keys (stable, so ties keep
// the database's order), with a header line wherever the value of a group level changes.
std::vector<Line> layOut(const GridSnapshot& data, const std::vector<SortKey>& allGroups,
                         const std::vector<SortKey>& allKeys) {
  const int n = static_cast<int>(data.names.size());
  std::vector<SortKey> groups, keys;
  // Groups and keys may be set before a query with enough columns is bound. Those beyond the
  // present columns are passed over here but stay in the state, and take effect with a later
  // binding.
  for (const SortKey& k : allGroups)
    if (k.column < n) groups.push_back(k);
  for (const SortKey& k : allKeys)
    if (k.column < n) keys.push_back(k);

  auto cellOf = [&](int r, int c) -> const Value& {
    return data.records[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)];
  };
  std::vector<int> order(data.records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (!groups.empty() || !keys.empty()) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      // Groups are compared before the sort keys, so rows of one group always end up next to each
      // other, which the header pass below depends on.
      for (const auto* list : {&groups, &keys}) {
        for (const SortKey& k : *list) {
          const int cmp = compareValues(cellOf(a, k.column), cellOf(b, k.column));
          // Equal values must yield false in both directions, or the comparison would not be a
          // valid ordering for the sort; hence cmp > 0 for descending and not the negation of cmp
          // < 0.
          if (cmp != 0) return k.ascending ? cmp < 0 : cmp > 0;
        }
      }
      return false;
    });
  }

  std::vector<Line> lines;
  lines.reserve(order.size());
  int previous = -1;
  for (int r : order) {
    // A header for each level whose value differs from the previous row's, and all below it.
    bool changed = previous < 0;
    for (std::size_t level = 0; level < groups.size(); ++level) {
      const int c = groups[level].column;
      // Uses the comparison of the sort, so a header appears exactly where the sort saw a
      // difference. Grouped by country and city, the rows ES/Madrid, ES/Vigo, FR/Paris give ES,
      // Madrid, row, Vigo, row, FR, Paris, row: the change to FR sets the flag and forces the city
      // header too.
      if (!changed) changed = compareValues(cellOf(previous, c), cellOf(r, c)) != 0;
      if (changed) lines.push_back(Line{-1, static_cast<int>(level), c});
    }
    lines.push_back(Line{r, 0, 0});
    previous = r;
  }
  return lines;
}

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(GridState& state, QObject* parent) : QAbstractTableModel(parent), s_(state) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(s_.lines.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : s_.columnCount();
  }

  // Without the flags for editing or user checking, a Yes/No box can be seen but not toggled.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const Line& line = s_.lines[static_cast<std::size_t>(index.row())];
    const int c = index.column();
    if (line.record < 0) {
      switch (role) {
        case Qt::DisplayRole:
          // The text goes into one cell only; applySpans() stretches that cell over the columns to
          // its right, so both must use the same first visible column.
          if (c != s_.firstVisibleColumn()) return {};
          return QString(line.level * 4, QLatin1Char(' ')) +
                 displayText(s_.groupValue(index.row()));
        case Qt::FontRole: {
          QFont f;
          f.setBold(true);
          return f;
        }
        case Qt::BackgroundRole:
          return kGroupBack;
        case Qt::ForegroundRole:
          return kGroupFore;
        default:
          return {};
      }
    }
    const Record& record = s_.data.records[static_cast<std::size_t>(line.record)];
    const Value& v = record.cells[static_cast<std::size_t>(c)];
    const bool yesNo = s_.data.yesNo[static_cast<std::size_t>(c)];
    switch (role) {
      case Qt::DisplayRole:
        // A Yes/No cell has no text, since the box drawn from the check state below stands for it.
        return yesNo ? QVariant() : QVariant(displayText(v));
      case Qt::CheckStateRole:
        if (!yesNo) return {};
        // A Null is neither yes nor no and shows as the half-checked box.
        return v.isNull() ? Qt::PartiallyChecked : (v.toBool() ? Qt::Checked : Qt::Unchecked);
      case Qt::TextAlignmentRole: {
        const ColumnSetting* cs = s_.setting(c);
        return QVariant::fromValue(
            Qt::Alignment((cs ? cs->alignment : Qt::AlignLeft) | Qt::AlignVCenter));
      }
      case Qt::BackgroundRole:
      case Qt::ForegroundRole: {
        QColor colour;
        for (const Condition& cond : s_.conditions) {
          if (cond.column >= s_.columnCount()) continue;
          // With a scope other than Cell the condition still looks at its own column, but its
          // colours go to every cell of the row.
          if (cond.scope == FormatScope::Cell && cond.column != c) continue;
          if (!matches(cond, record.cells[static_cast<std::size_t>(cond.column)])) continue;
          const QColor& pick = role == Qt::BackgroundRole ? cond.colours.back : cond.colours.fore;
          // The loop runs on, so of several matching conditions the last added wins. Each colour
          // is settled separately: a later condition without a background leaves the background of
          // an earlier one in force.
          if (pick.isValid()) colour = pick;
        }
        return colour.isValid() ? QVariant(colour) : QVariant();
      }
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // An empty string keeps Qt's usual row numbers out of the row headers.
    if (orientation == Qt::Vertical) return QString();
    const ColumnSetting* cs = s_.setting(section);
    if (cs && cs->caption) return *cs->caption;
    return section >= 0 && section < s_.columnCount()
               ? s_.data.names[static_cast<std::size_t>(section)]
               : QString();
  }

  // The change runs between the two notices, so the view does not read the lines while they are
  // half replaced. A reset also drops the current row and the selection, which install() then sets
  // again.
  void reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  // Takes 0-based rows with the last included. The change must remove exactly these lines from the
  // state, or the view and the model disagree on the row count.
  void removeLines(int first, int last, const std::function<void()>& change) {
    beginRemoveRows({}, first, last);
    change();
    endRemoveRows();
  }

 private:
  GridState& s_;
};

}  // namespace

struct ListGrid::Impl {
  GridState state;
  GridModel* model = nullptr;
  QTableView* view = nullptr;
  std::string connectionText;
  QString sql;
  ke::ado::Params params;
  GridError error;
  int quiet = 0;       // > 0 while the grid moves the current row itself
  int pressedRow = 0;  // current row when the mouse went down
};

namespace {
// A count, not a flag, so that the end of an inner guard does not lift an outer one. Being an
// object, it is also undone on an early return.
struct Quiet {
  int& n;
  explicit Quiet(int& counter) : n(counter) { ++n; }
  ~Quiet() { --n; }
};
}  // namespace

ListGrid::ListGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
  d->view = new QTableView(this);
  d->model = new GridModel(d->state, this);
  // The view gets its selection model with this call, so the connection to currentRowChanged
  // further down has to come after it.
  d->view->setModel(d->model);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(d->view);

  QTableView* v = d->view;
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setSortingEnabled(false);
  v->setWordWrap(false);
  // Tab then leaves the list for the next control and does not walk through the cells.
  v->setTabKeyNavigation(false);
  v->setCornerButtonEnabled(false);
  v->horizontalHeader()->setSectionsMovable(false);
  v->horizontalHeader()->setHighlightSections(false);
  v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  v->verticalHeader()->setHighlightSections(false);
  v->verticalHeader()->setFixedWidth(twipsToPixels(255));
  v->verticalHeader()->hide();
  // Both are watched because keys arrive at the view itself, while mouse and tooltip events arrive
  // at its viewport.
  v->installEventFilter(this);
  v->viewport()->installEventFilter(this);

  connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (d->quiet == 0 && now.isValid()) emit rowChosen();
          });
  // A click on the row that is already current does not change the current row, so it is reported
  // from here. With row 3 current, a click on row 3 matches pressedRow and emits; a click on row 5
  // does not, having been reported by currentRowChanged. Each click thus counts once.
  connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && index.row() + 1 == d->pressedRow) emit rowChosen();
  });
  connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit rowDoubleClicked();
  });
}

ListGrid::~ListGrid() {
  // The view and the model read the state held here: they go before it does.
  d->view->viewport()->removeEventFilter(this);
  d->view->removeEventFilter(this);
  delete d->view;
  delete d->model;
}

QTableView* ListGrid::view() const { return d->view; }

bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == d->view->viewport() && event->type() == QEvent::ToolTip) {
    // A text cut short with "…" shows whole as a tip; a text that fits shows none.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = d->view->indexAt(help->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const int margins = 2 * (d->view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    if (!text.isEmpty() && d->view->fontMetrics().horizontalAdvance(text) + margins >
                               d->view->visualRect(index).width()) {
      QToolTip::showText(help->globalPos(), text, d->view->viewport(), d->view->visualRect(index));
    } else {
      QToolTip::hideText();
    }
    // Handled here in both cases, so that the view does not go on to show a tip of its own.
    return true;
  }
  if (watched == d->view->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The filter runs before the view handles the press, so this is still the row that was current
    // before the click.
    d->pressedRow = row();
  } else if (watched == d->view && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key held down sends releases as it repeats; only the real one at the end is reported.
    if (!key->isAutoRepeat())
      emit keyReleased(virtualKeyCode(key->key()), shiftState(key->modifiers()));
  }
  return QWidget::eventFilter(watched, event);
}

// --- Binding -----------------------------------------------------------------------------

bool ListGrid::bind(const QString& connectionText, const QString& sql,
                    const ke::ado::Params& params) {
  d->connectionText = connectionText.toStdString();
  d->sql = sql;
  d->params = params;
  return rebind();
}

bool ListGrid::rebind() {
  GridSnapshot snapshot;
  GridError error;
  try {
    snapshot = readSnapshot(d->connectionText, d->sql.toStdString(), d->params);
  } catch (const ke::ado::Error& e) {
    // A number of 0 means "no error" in GridError, so an error that comes without a number is
    // given the generic one; otherwise the test below would take the read for a success.
    error = {e.number() != 0 ? e.number() : ke::ado::err::kGeneric,
             QString::fromStdString(e.description())};
  } catch (const std::exception& e) {
    error = {ke::ado::err::kGeneric, QString::fromLocal8Bit(e.what())};
  }
  if (error.number != 0) snapshot = GridSnapshot{};
  // Set before the signal, so a handler of bindFailed can already ask lastError(). A successful
  // read clears the previous error in the same way.
  d->error = error;
  install(&snapshot);
  if (error.number != 0) {
    emit bindFailed(error.number, error.description);
    return false;
  }
  return true;
}

// Shows headings without rows and without touching the database. The query, its parameters and the
// last error stay as they were, so a later rebind() runs the earlier query.
void ListGrid::showEmptyColumns(const QStringList& fieldNames) {
  GridSnapshot snapshot;
  for (const QString& name : fieldNames) {
    snapshot.names.push_back(name);
    snapshot.yesNo.push_back(false);
  }
  install(&snapshot);
}

const QString& ListGrid::recordSource() const { return d->sql; }
const GridError& ListGrid::lastError() const { return d->error; }

void ListGrid::rebuildRows() { install(nullptr); }

// Puts a new snapshot (or the present one) in place with its lines laid out; row 1 current.
void ListGrid::install(GridSnapshot* snapshot) {
  GridState& s = d->state;
  // Laid out before the reset, while the snapshot is still whole: the reset moves it away. Data
  // and lines are then swapped together, since the record indexes in the lines fit only the data
  // they were made from.
  std::vector<Line> lines = layOut(snapshot ? *snapshot : s.data, s.groups, s.sortKeys);
  {
    Quiet q(d->quiet);
    d->model->reset([&] {
      if (snapshot) s.data = std::move(*snapshot);
      s.lines = std::move(lines);
    });
  }
  // Comes after the reset because the columns may be new ones; the settings kept by column number
  // are applied to them again.
  applyColumns();
  setCurrentQuietly(rowCount() > 0 ? 1 : 0);
}

// --- Columns -----------------------------------------------------------------------------

int ListGrid::columnCount() const { return d->state.columnCount(); }

QString ListGrid::fieldName(int column) const {
  return column >= 1 && column <= columnCount()
             ? d->state.data.names[static_cast<std::size_t>(column - 1)]
             : QString();
}

void ListGrid::setColumnCaption(int column, const QString& caption) {
  if (column < 1) return;
  // Stored even when the column does not exist yet, so that captions, widths and the like can be
  // set before the binding.
  d->state.settingFor(column - 1).caption = caption;
  if (column <= columnCount())
    emit d->model->headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString ListGrid::columnCaption(int column) const {
  return d->model->headerData(column - 1, Qt::Horizontal, Qt::DisplayRole).toString();
}

void ListGrid::setColumnWidthTwips(int column, int twips) {
  if (column < 1) return;
  d->state.settingFor(column - 1).widthTwips = std::max(0, twips);
  if (column <= columnCount())
    d->view->setColumnWidth(column - 1, twipsToPixels(std::max(0, twips)));
}

int ListGrid::columnWidthTwips(int column) const {
  const ColumnSetting* cs = d->state.setting(column - 1);
  // The width that was set comes back unchanged, free of rounding through pixels; the header is
  // asked only for a column that has none.
  if (cs && cs->widthTwips) return *cs->widthTwips;
  if (column < 1 || column > columnCount()) return 0;
  return pixelsToTwips(d->view->horizontalHeader()->sectionSize(column - 1));
}

void ListGrid::setColumnVisible(int column, bool visible) {
  if (column < 1) return;
  d->state.settingFor(column - 1).visible = visible;
  if (column <= columnCount()) {
    d->view->setColumnHidden(column - 1, !visible);
    // Group headers start at the first visible column, which may just have changed.
    applySpans();
    // The current cell does not stay in a column that is no longer shown, where it would not
    // show (a read puts it in the first shown one too).
    if (!visible && d->view->currentIndex().column() == column - 1) setCurrentQuietly(row());
  }
}

bool ListGrid::isColumnVisible(int column) const {
  const ColumnSetting* cs = d->state.setting(column - 1);
  return cs ? cs->visible : true;
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 1) return;
  // Only the horizontal part is kept, because the model adds the vertical centring itself.
  d->state.settingFor(column - 1).alignment = alignment & Qt::AlignHorizontal_Mask;
  if (column <= columnCount() && rowCount() > 0) {
    emit d->model->dataChanged(d->model->index(0, column - 1),
                               d->model->index(rowCount() - 1, column - 1),
                               {Qt::TextAlignmentRole});
  }
}

void ListGrid::autoSizeColumn(int column) {
  if (column < 1 || column > columnCount()) return;
  d->view->resizeColumnToContents(column - 1);
  // Stored like a width set by the program, so the next rebuild applies it again.
  d->state.settingFor(column - 1).widthTwips = pixelsToTwips(d->view->columnWidth(column - 1));
}

int ListGrid::widthTwips() const { return pixelsToTwips(width()); }

void ListGrid::applyColumns() {
  QHeaderView* header = d->view->horizontalHeader();
  for (int c = 0; c < columnCount(); ++c) {
    const ColumnSetting* cs = d->state.setting(c);
    d->view->setColumnHidden(c, cs && !cs->visible);
    if (cs && cs->widthTwips) {
      header->resizeSection(c, twipsToPixels(*cs->widthTwips));
    }
  }
  applySpans();
}

void ListGrid::applySpans() {
  // Spans belong to row positions, not to contents; left from an earlier layout they would stretch
  // data rows.
  d->view->clearSpans();
  const GridState& s = d->state;
  const int first = s.firstVisibleColumn();
  // Reaches to the last column: with 5 columns and the first one hidden, a header starts at column
  // 1 and spans 4.
  const int span = s.columnCount() - first;
  if (span <= 1) return;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].record < 0) d->view->setSpan(static_cast<int>(i), first, 1, span);
  }
}

// --- Look --------------------------------------------------------------------------------

void ListGrid::setColumnHeadersVisible(bool visible) {
  d->view->horizontalHeader()->setVisible(visible);
}

void ListGrid::setHeaderHeightTwips(int twips) {
  d->view->horizontalHeader()->setFixedHeight(twipsToPixels(twips));
}

void ListGrid::setRowHeadersVisible(bool visible) {
  d->view->verticalHeader()->setVisible(visible);
}

void ListGrid::setRowHeightTwips(int twips) {
  QHeaderView* h = d->view->verticalHeader();
  const int px = std::max(1, twipsToPixels(twips));
  // The minimum is lowered first if need be, so that it does not hold the rows above the wanted
  // height; it is never raised. The floor of 1 pixel keeps rows from vanishing.
  h->setMinimumSectionSize(std::min(px, h->minimumSectionSize()));
  h->setDefaultSectionSize(px);
}

void ListGrid::setBold(bool bold) {
  QFont f = d->view->font();
  f.setBold(bold);
  d->view->setFont(f);
}

void ListGrid::setColumnsFitWidth(bool fit) {
  // While stretching, the header shares out the width itself and sizes set with
  // setColumnWidthTwips() do not show.
  d->view->horizontalHeader()->setSectionResizeMode(fit ? QHeaderView::Stretch
                                                        : QHeaderView::Interactive);
}

void ListGrid::setLastColumnFillsWidth(bool fill) {
  d->view->horizontalHeader()->setStretchLastSection(fill);
}

void ListGrid::setSelectedRowColours(const QColor& back, const QColor& fore) {
  QPalette p = d->view->palette();
  // Both groups are set so that the selected row keeps its colours when the window is not active.
  // An invalid colour leaves the present one.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    if (back.isValid()) p.setColor(group, QPalette::Highlight, back);
    if (fore.isValid()) p.setColor(group, QPalette::HighlightedText, fore);
  }
  d->view->setPalette(p);
}

// --- Rows --------------------------------------------------------------------------------

int ListGrid::rowCount() const { return static_cast<int>(d->state.lines.size()); }

int ListGrid::row() const {
  const QModelIndex current = d->view->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void ListGrid::setCurrentQuietly(int row) {
  Quiet q(d->quiet);
  QItemSelectionModel* sel = d->view->selectionModel();
  // Any row outside the list, 0 by convention, means no current row. Without columns there is no
  // valid cell to make current either.
  if (row < 1 || row > rowCount() || columnCount() == 0) {
    sel->clear();
    return;
  }
  // Stays in the current column so that the list does not scroll sideways, unless that column is
  // hidden or there is none.
  int column = d->view->currentIndex().isValid() ? d->view->currentIndex().column() : -1;
  if (column < 0 || d->view->isColumnHidden(column)) column = d->state.firstVisibleColumn();
  const QModelIndex index = d->model->index(row - 1, column);
  sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  d->view->scrollTo(index);
}

// Emits no rowChosen, even when the row changes. An invalid row leaves the current one as it is.
bool ListGrid::setRow(int row) {
  if (row < 1 || row > rowCount()) return false;
  setCurrentQuietly(row);
  return true;
}

bool ListGrid::isGroupRow() const { return isGroupRow(row()); }

bool ListGrid::isGroupRow(int row) const {
  return row >= 1 && row <= rowCount() &&
         d->state.lines[static_cast<std::size_t>(row - 1)].record < 0;
}

QVariant ListGrid::value(int column) const { return valueAt(row(), column); }

QVariant ListGrid::valueAt(int row, int column) const {
  const Value* v = d->state.valueAt(row - 1, column - 1);
  return v ? toVariant(*v) : QVariant();
}

ke::ado::Value ListGrid::cell(int column) const {
  const Value* v = d->state.valueAt(row() - 1, column - 1);
  return v ? *v : Value();
}

QString ListGrid::text(int column) const {
  const Value* v = d->state.valueAt(row() - 1, column - 1);
  return v ? displayText(*v) : QString();
}

// Searches from the first row on every call, so it finds the first match and not the next one.
// Group headers are passed over, and without a match the current row stays put.
bool ListGrid::find(int column, const ke::ado::Value& wanted) {
  for (int line = 0; line < rowCount(); ++line) {
    const Value* v = d->state.valueAt(line, column - 1);
    if (v && valuesEqual(*v, wanted)) {
      setCurrentQuietly(line + 1);
      return true;
    }
  }
  return false;
}

void ListGrid::reportDeleteFailure(const GridError& error) {
  d->error = error;
  emit deleteFailed(error.number, error.description);
}

bool ListGrid::deleteCurrentRow() {
  const int current = row();
  // Covers an empty list too, where row() is 0. A group header has no record that could be
  // deleted.
  if (current == 0 || isGroupRow(current)) {
    reportDeleteFailure({ke::ado::err::kNoCurrentRow, QStringLiteral("No hay registro actual.")});
    return false;
  }
  GridState& s = d->state;
  if (!s.data.deletable) {
    reportDeleteFailure(
        {ke::ado::err::kNotUpdatable,
         QStringLiteral("La lista no admite eliminar filas: no procede de una sola tabla.")});
    return false;
  }
  // Taken now, as the lines move before it is used again further down.
  const int record = s.lines[static_cast<std::size_t>(current - 1)].record;
  // The database goes first: if the deletion fails the list is left unchanged and still shows the
  // row.
  try {
    deleteRow(d->connectionText, s.data.baseTable,
              s.data.records[static_cast<std::size_t>(record)].rowid);
  } catch (const ke::ado::Error& e) {
    reportDeleteFailure({e.number() != 0 ? e.number() : ke::ado::err::kGeneric,
                         QString::fromStdString(e.description())});
    return false;
  } catch (const std::exception& e) {
    reportDeleteFailure({ke::ado::err::kGeneric, QString::fromLocal8Bit(e.what())});
    return false;
  }
  d->error = {};

  // The line goes, and with it the headers of groups left empty.
  int first = current - 1, last = current - 1;
  auto isHeader = [&](int i) {
    return i >= 0 && i < rowCount() && s.lines[static_cast<std::size_t>(i)].record < 0;
  };
  // A data row directly below belongs to the same group, so no header becomes empty.
  const bool nextIsData = last + 1 < rowCount() && !isHeader(last + 1);
  if (!nextIsData) {
    // Headers directly above belong only to this row when no data row follows before the
    // next header of their level or above.
    for (int i = first - 1; isHeader(i); --i) {
      const int level = s.lines[static_cast<std::size_t>(i)].level;
      // With ES, Madrid, row, Vigo, row, deleting the Madrid row finds the level 1 header Vigo
      // next. The header Madrid (1 <= 1) goes, but ES (1 <= 0 fails) stays, as it still covers
      // Vigo. Deleting the last row of the list takes all the headers directly above it.
      const bool nextBreaks =
          last + 1 >= rowCount() || s.lines[static_cast<std::size_t>(last + 1)].level <= level;
      if (!nextBreaks) break;
      first = i;
    }
  }
  {
    Quiet q(d->quiet);
    d->model->removeLines(first, last, [&] {
      s.lines.erase(s.lines.begin() + first, s.lines.begin() + last + 1);
      for (Line& l : s.lines) {
        // Records move up to close the gap: with record 4 gone, 5 becomes 4. The line of the
        // deleted record has already been erased, and headers with -1 are not affected.
        if (l.record > record) --l.record;
      }
      s.data.records.erase(s.data.records.begin() + record);
    });
  }
  applySpans();
  // Position `first` now holds what followed the removed lines, which is row first + 1 counted
  // from 1. After deleting at the end this is cut back to the new last row.
  setCurrentQuietly(rowCount() == 0 ? 0 : std::min(first + 1, rowCount()));
  return true;
}

// --- Groups and sort keys ------------------------------------------------------------------

void ListGrid::clearGroups() {
  d->state.groups.clear();
  rebuildRows();
}

void ListGrid::addGroup(int column, bool ascending) {
  if (column < 1) return;
  // The order of the calls gives the levels: the first group is the outermost. Each call lays the
  // list out anew and makes row 1 current.
  d->state.groups.push_back({column - 1, ascending});
  rebuildRows();
}

void ListGrid::clearSortKeys() {
  d->state.sortKeys.clear();
  rebuildRows();
}

void ListGrid::addSortKey(int column, bool ascending) {
  if (column < 1) return;
  // Earlier keys weigh more; a later one only decides between rows that are equal in all groups
  // and keys before it.
  d->state.sortKeys.push_back({column - 1, ascending});
  rebuildRows();
}

// --- Formatting --------------------------------------------------------------------------

void ListGrid::addFormatStyle(const QString& name, const QColor& back, const QColor& fore) {
  auto& styles = d->state.styles;
  for (auto& [n, style] : styles) {
    // Names are compared without regard to case, so adding a style again under another spelling
    // replaces it and no duplicate arises.
    if (n.compare(name, Qt::CaseInsensitive) == 0) {
      style = {back, fore};
      return;
    }
  }
  styles.emplace_back(name, FormatStyle{back, fore});
}

std::optional<FormatStyle> ListGrid::formatStyle(const QString& name) const {
  for (const auto& [n, style] : d->state.styles) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) return style;
  }
  return std::nullopt;
}

void ListGrid::clearFormatStyles() { d->state.styles.clear(); }

void ListGrid::addFormatCondition(const QString& name, int column, ConditionTest test,
                                  const ke::ado::Value& operand, const FormatStyle& colours,
                                  FormatScope scope) {
  if (column < 1) return;
  // The colours are copied, so a later change to a named style does not reach this condition;
  // setFormatConditionColours() does. Names need not be unique, and the order of adding decides
  // which colour wins.
  d->state.conditions.push_back({name, column - 1, test, operand, colours, scope});
  // Colours are worked out as the cells are painted, so a repaint is enough and the lines need no
  // new layout.
  d->view->viewport()->update();
}

bool ListGrid::setFormatConditionColours(const QString& name, const FormatStyle& colours) {
  bool found = false;
  // Goes through the whole list, because several conditions may share a name and all of them take
  // the new colours.
  for (Condition& c : d->state.conditions) {
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
      c.colours = colours;
      found = true;
    }
  }
  if (found) d->view->viewport()->update();
  return found;
}

void ListGrid::clearFormatConditions() {
  d->state.conditions.clear();
  d->view->viewport()->update();
}

}  // namespace ke::ui
