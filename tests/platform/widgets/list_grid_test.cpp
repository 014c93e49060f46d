/*
 * Drives a ListGrid against small SQLite databases on disk and checks the lines it shows, its
 * current row, what it deletes and which signals it raises. A test binds the grid with a
 * connection text and a SELECT, sets groups, sort keys, columns or conditions, and reads the
 * result back through the grid or the model of its table view. The grid numbers rows and columns
 * from 1 and the model from 0, so code that crosses between them shifts by one. Group headers take
 * row numbers too, which moves the data rows below them. What really happened to a table is
 * counted over a separate SQLite handle.
 */
#include "platform/widgets/list_grid.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "tests/support/temp_dir.h"

using ke::ado::Value;
using ke::ui::ConditionTest;
using ke::ui::FormatScope;
using ke::ui::FormatStyle;
using ke::ui::ListGrid;

namespace {

// The codes run in another order than the names, and two names turn on Ñ, so database order, byte
// order and Spanish order all give different lists. VALIDADO holds 1, 0, NULL and -1 to cover both
// kinds of true, false and no value.
const char* kFixture = R"sql(
CREATE TABLE MUNI (MUNICINE TEXT PRIMARY KEY, MUNIMUNI TEXT, MUNIPROV TEXT);
INSERT INTO MUNI VALUES ('01001', 'Zuya', 'ARABA');
INSERT INTO MUNI VALUES ('01002', 'Ñandú', 'ARABA');
INSERT INTO MUNI VALUES ('20001', 'Aduna', 'GIPUZKOA');
INSERT INTO MUNI VALUES ('20002', 'Oñati', 'GIPUZKOA');
INSERT INTO MUNI VALUES ('48001', 'Nuez', 'BIZKAIA');
CREATE TABLE PROY (NIF TEXT NOT NULL, ID INTEGER NOT NULL, DENCOR TEXT, VALIDADO BOOLEAN,
                   PRIMARY KEY (NIF, ID));
INSERT INTO PROY VALUES ('012345678', 1, 'Uno', 1);
INSERT INTO PROY VALUES ('012345678', 2, 'Dos', 0);
INSERT INTO PROY VALUES ('012345678', 3, 'Tres', NULL);
INSERT INTO PROY VALUES ('012345678', 4, 'Cuatro', -1);
)sql";

// The ORDER BY fixes what "database order" means in the expected lists. Column 1 is the name, 2
// the province used for grouping, 3 the key.
const QString kMunicipalities = "SELECT MUNIMUNI, MUNIPROV, MUNICINE FROM MUNI ORDER BY MUNICINE";
// Shows ID but not NIF, the other half of the primary key, so the deletion tests also cover a list
// that carries only part of its key.
const QString kProjects = "SELECT DENCOR, VALIDADO, ID FROM PROY ORDER BY ID";

// Gives each test its own database file and its own unbound grid; a test calls bind itself,
// because some settings have to be made before it.
class ListGridTest : public ::testing::Test {
 protected:
  // path_ must be set first: connection(), countRows() and exec() all read it. The fixed size
  // gives the rows a known area for the mouse tests.
  void SetUp() override {
    path_ = dir_.file("IL05.MDB");
    ke::test::makeDatabase(path_, kFixture);
    grid_.resize(600, 300);
  }
  QString connection(const std::string& password = {}) const {
    return QString::fromStdString(ke::ado::buildConnectionString(path_, "", password));
  }
  // Reads through a second, read-only handle, so the count comes from the file and not from the
  // grid. Returns -1 if the statement gives no row, which includes SQL that does not prepare, as
  // st is then null and the step fails. The statement has to be finalized before the close, or
  // SQLite refuses to close the handle.
  int countRows(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  }
  // Runs SQL on the file that SetUp already filled; the fixture's tables stay, so this adds to
  // them.
  void exec(const std::string& sql) const { ke::test::makeDatabase(path_, sql); }

  // Each line as the user sees it: "[group]" for a header, else column `column`.
  std::vector<std::string> lines(int column = 1) const {
    std::vector<std::string> out;
    for (int r = 1; r <= grid_.rowCount(); ++r) {
      if (grid_.isGroupRow(r)) {
        QString caption;
        // Stops at the first column with some text, so the result does not depend on which column
        // carries the header's caption, nor on its indentation.
        for (int c = 0; c < grid_.columnCount() && caption.isEmpty(); ++c) {
          caption = grid_.view()->model()->index(r - 1, c).data().toString().trimmed();
        }
        out.push_back("[" + caption.toStdString() + "]");
      } else {
        // A Null value comes out as an empty string here.
        out.push_back(grid_.valueAt(r, column).toString().toStdString());
      }
    }
    return out;
  }
  // The point is in viewport coordinates, so mouse events using it must be sent to the viewport
  // and not to the view or the grid.
  QPoint centreOf(int row) const {
    return grid_.view()->visualRect(grid_.view()->model()->index(row - 1, 0)).center();
  }

  // Declared before the grid, so it is destroyed after it: the directory outlives the widget that
  // reads from it.
  ke::test::TempDir dir_;
  std::string path_;
  ListGrid grid_;
};

// The pairs are a column number, from 1, and whether it ascends. `expected` is written in the form
// that lines() returns.
struct GroupCase {
  const char* name;
  std::vector<std::pair<int, bool>> groups;
  std::vector<std::pair<int, bool>> sortKeys;
  std::vector<std::string> expected;
};

// Groups order the list before the sort keys do, and sort keys act inside a group. In Spanish
// order Ñ falls between N and O, so Ñandú follows Nuez and precedes Oñati; by UTF-8 bytes it would
// come last.
TEST_F(ListGridTest, GroupsAndSortKeysLayOutHeaderRowsThatCountAsRows) {
  const std::vector<GroupCase> cases = {
      {"database order", {}, {}, {"Zuya", "Ñandú", "Aduna", "Oñati", "Nuez"}},
      {"sorted the Spanish way", {}, {{1, true}}, {"Aduna", "Nuez", "Ñandú", "Oñati", "Zuya"}},
      {"grouped, database order within",
       {{2, true}},
       {},
       {"[ARABA]", "Zuya", "Ñandú", "[BIZKAIA]", "Nuez", "[GIPUZKOA]", "Aduna", "Oñati"}},
      {"grouped and sorted",
       {{2, true}},
       {{1, true}},
       {"[ARABA]", "Ñandú", "Zuya", "[BIZKAIA]", "Nuez", "[GIPUZKOA]", "Aduna", "Oñati"}},
      {"both descending",
       {{2, false}},
       {{1, false}},
       {"[GIPUZKOA]", "Oñati", "Aduna", "[BIZKAIA]", "Nuez", "[ARABA]", "Zuya", "Ñandú"}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
    // The cases share one grid, so the groups and keys of the previous case are dropped before
    // this one adds its own.
    grid_.clearGroups();
    grid_.clearSortKeys();
    for (auto [col, asc] : c.groups) grid_.addGroup(col, asc);
    for (auto [col, asc] : c.sortKeys) grid_.addSortKey(col, asc);
    EXPECT_EQ(lines(), c.expected);
    // Headers are counted: five towns in three provinces make 8 rows.
    EXPECT_EQ(grid_.rowCount(), static_cast<int>(c.expected.size()));
    // Regrouping leaves the first line current, even when that line is a header.
    EXPECT_EQ(grid_.row(), 1);
  }
}

TEST_F(ListGridTest, AGroupHeaderRowIsCurrentWithEveryValueNullAndGroupsSurviveARebind) {
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
  grid_.setColumnVisible(2, false);  // the group column itself hidden, as the lookups do
  grid_.addGroup(2);
  // Row 1 is now the header [ARABA], and it is the current row without any call to setRow.
  ASSERT_TRUE(grid_.isGroupRow());
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(grid_.value(c).isValid()) << c;
  EXPECT_TRUE(grid_.cell(3).isNull());
  ASSERT_TRUE(grid_.setRow(2));
  EXPECT_FALSE(grid_.isGroupRow());
  EXPECT_EQ(grid_.value(2).toString(), "ARABA");  // hidden, still readable

  ASSERT_TRUE(grid_.rebind());
  // Five towns and three headers again: the group was kept although the rows were read anew.
  EXPECT_EQ(grid_.rowCount(), 8);
  EXPECT_EQ(lines().front(), "[ARABA]");
}

struct FindCase {
  const char* name;
  int column;
  Value wanted;
  bool hit;
  std::string rowName;  // column 1 of the current row afterwards
};

// Text and numbers compare across types, so the integer 48001 finds the text '48001'. A Null
// wanted value is a miss even though the call itself is valid.
TEST_F(ListGridTest, FindMovesToTheFirstMatchAndAMissLeavesTheRow) {
  const std::vector<FindCase> cases = {
      {"text equal", 3, Value("20002"), true, "Oñati"},
      {"number against a text of digits", 3, Value(std::int64_t{48001}), true, "Nuez"},
      {"case of Spanish letters ignored", 1, Value("ñANDÚ"), true, "Ñandú"},
      {"miss", 3, Value("99999"), false, "Ñandú"},
      {"Null matches nothing", 3, Value(), false, "Ñandú"},
  };
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
  QSignalSpy chosen(&grid_, &ListGrid::rowChosen);
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from Ñandú makes a miss visible, since the row must still be that one. It also
    // means the Ñandú search starts on its own answer, so the current row has to be part of the
    // search.
    grid_.setRow(2);
    EXPECT_EQ(grid_.find(c.column, c.wanted), c.hit);
    EXPECT_EQ(grid_.value(1).toString().toStdString(), c.rowName);
  }
  // Neither setRow nor find counts as a choice by the user.
  EXPECT_EQ(chosen.count(), 0);
}

// One deletion: the list, the row to delete, and the state expected in the grid and in the table
// afterwards.
struct DeleteCase {
  const char* name;
  QString sql;
  int groupColumn;  // 0: no groups
  int row;          // row made current before deleting
  // Runs after the bind and before the deletion, in the place of another user changing the
  // database while the list is on screen.
  std::function<void(const std::string& path)> meanwhile;
  bool ok;
  std::vector<std::string> linesAfter;  // column 1
  int currentAfter;
  int tableRowsAfter;
};

// After a deletion the row number stays, so the next line becomes current, or the new last line if
// there is no next. With groups, deleting Nuez at row 5 also removes its header at row 4, and row
// 4 is then [GIPUZKOA]. A refused deletion changes neither the lines nor the current row, even
// where the database row is already gone.
TEST_F(ListGridTest, DeletingTheCurrentRowDeletesItsDatabaseRowAndOnlyItsLine) {
  const std::vector<DeleteCase> cases = {
      {"middle row", kProjects, 0, 2, nullptr, true, {"Uno", "Tres", "Cuatro"}, 2, 3},
      {"last row", kProjects, 0, 4, nullptr, true, {"Uno", "Dos", "Tres"}, 3, 3},
      {"last row of its group takes the header along",
       kMunicipalities,
       2,
       5,
       nullptr,
       true,
       {"[ARABA]", "Zuya", "Ñandú", "[GIPUZKOA]", "Aduna", "Oñati"},
       4,
       4},
      {"row already deleted by someone else",
       kProjects,
       0,
       2,
       [](const std::string& path) {
         ke::test::makeDatabase(path, "DELETE FROM PROY WHERE ID = 2");
       },
       false,
       {"Uno", "Dos", "Tres", "Cuatro"},
       2,
       3},
      {"list from two tables",
       "SELECT DENCOR, MUNIMUNI FROM PROY, MUNI WHERE PROY.ID = 1",
       0,
       1,
       nullptr,
       false,
       {"Uno", "Uno", "Uno", "Uno", "Uno"},
       1,
       4},
      {"a group header row",
       kMunicipalities,
       2,
       1,
       nullptr,
       false,
       {"[ARABA]", "Zuya", "Ñandú", "[BIZKAIA]", "Nuez", "[GIPUZKOA]", "Aduna", "Oñati"},
       1,
       5},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case may delete rows, so both tables are built again; the DROPs must come first, or
    // CREATE TABLE would fail on the existing ones.
    ke::test::makeDatabase(path_, "DROP TABLE MUNI; DROP TABLE PROY;" + std::string(kFixture));
    ASSERT_TRUE(grid_.bind(connection(), c.sql));
    grid_.clearGroups();
    if (c.groupColumn) grid_.addGroup(c.groupColumn);
    ASSERT_TRUE(grid_.setRow(c.row));
    if (c.meanwhile) c.meanwhile(path_);
    // The spies are made after bind and setRow, so they count only what the deletion raises.
    QSignalSpy failed(&grid_, &ListGrid::deleteFailed);
    QSignalSpy chosen(&grid_, &ListGrid::rowChosen);

    EXPECT_EQ(grid_.deleteCurrentRow(), c.ok);
    EXPECT_EQ(failed.count(), c.ok ? 0 : 1);
    if (!c.ok) {
      // The signal's first argument is the error number, and zero would mean no error.
      EXPECT_NE(failed.at(0).at(0).toInt(), 0);
      EXPECT_NE(grid_.lastError().number, 0);
    }
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(lines(), c.linesAfter);
    EXPECT_EQ(grid_.row(), c.currentAfter);
    // Only the town list contains "MUNI ORDER". The two-table query has "MUNI WHERE", so it is
    // checked against PROY, whose 4 rows must all remain.
    const std::string table = c.sql.contains("MUNI ORDER") ? "MUNI" : "PROY";
    EXPECT_EQ(countRows("SELECT count(*) FROM " + table), c.tableRowsAfter);
  }
}

TEST_F(ListGridTest, TheDeletedRowIsTheOneThatWasCurrent) {
  ASSERT_TRUE(grid_.bind(connection(), kProjects));
  grid_.addSortKey(1);  // Cuatro, Dos, Tres, Uno: view order differs from the table's
  ASSERT_TRUE(grid_.setRow(2));
  ASSERT_EQ(grid_.value(3).toInt(), 2);
  ASSERT_TRUE(grid_.deleteCurrentRow());
  EXPECT_EQ(countRows("SELECT count(*) FROM PROY WHERE ID = 2"), 0);
  // Cuatro, Tres and Uno are left, and row 2 is now Tres.
  EXPECT_EQ(grid_.value(1).toString(), "Tres");
}

TEST_F(ListGridTest, OnlyTheUserRaisesRowChosen) {
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
  grid_.show();
  // The clicks below aim at row rectangles, so the window has to be on screen and laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QSignalSpy chosen(&grid_, &ListGrid::rowChosen);
  QSignalSpy doubled(&grid_, &ListGrid::rowDoubleClicked);
  QSignalSpy keys(&grid_, &ListGrid::keyReleased);
  QWidget* viewport = grid_.view()->viewport();

  // Three ways of moving the row from code: by number, by search, and by reading the list again.
  grid_.setRow(4);
  grid_.find(3, Value("01001"));
  ASSERT_TRUE(grid_.rebind());
  EXPECT_EQ(chosen.count(), 0) << "rows moved from code";

  QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(3));
  EXPECT_EQ(grid_.row(), 3);
  EXPECT_EQ(chosen.count(), 1) << "a click on another row";

  QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(3));
  EXPECT_EQ(chosen.count(), 2) << "a click on the current row";

  // The press moves the row and the release raises keyReleased, so one keyClick gives one more of
  // each signal.
  QTest::keyClick(grid_.view(), Qt::Key_Down);
  EXPECT_EQ(grid_.row(), 4);
  EXPECT_EQ(chosen.count(), 3) << "the keyboard";
  ASSERT_EQ(keys.count(), 1);
  // The signal carries 40 for the Down key and not Qt's own code, Qt::Key_Down, which is
  // 0x01000015.
  EXPECT_EQ(keys.at(0).at(0).toInt(), 40);

  QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(4));
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(4));
  EXPECT_EQ(doubled.count(), 1);
}

// Captions, widths and visibility are given while there are no columns yet, so the grid must hold
// them by column number and apply them when the bind creates the columns.
TEST_F(ListGridTest, ColumnSettingsMadeBeforeTheBindApplyToIt) {
  grid_.setColumnCaption(1, "MUNICIPIO");
  grid_.setColumnWidthTwips(1, 4500);
  grid_.setColumnVisible(3, false);
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));

  QTableView* v = grid_.view();
  EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal).toString(), "MUNICIPIO");
  EXPECT_EQ(grid_.columnCaption(2), "MUNIPROV");  // unset: the field name
  // 4500 twips at 15 to the pixel are 300 pixels.
  EXPECT_EQ(v->columnWidth(0), 300);
  EXPECT_EQ(grid_.columnWidthTwips(1), 4500);
  EXPECT_TRUE(v->isColumnHidden(2));
  // Hiding a column only affects the view; its value can still be read, which is how a list can
  // carry a key it does not show.
  EXPECT_EQ(grid_.value(3).toString(), "01001");

  grid_.setColumnWidthTwips(2, 1000);  // 66.7 px
  EXPECT_EQ(v->columnWidth(1), 67);
  grid_.autoSizeColumn(1);
  EXPECT_GT(v->columnWidth(0), 0);
  // The fitted width depends on the font, so the test only asks that it is no longer the 300 set
  // before.
  EXPECT_NE(v->columnWidth(0), 300);
  // The width in twips follows the automatic width, not the last one set by hand.
  EXPECT_EQ(grid_.columnWidthTwips(1), v->columnWidth(0) * 15);
}

// Columns hidden after the bind, as the main screen hides its keys: the current cell goes to
// the first column shown, on the same row, as a new read puts it; no signal of the user's.
TEST_F(ListGridTest, TheCurrentCellLeavesAColumnThatIsHidden) {
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
  grid_.setRow(3);
  QSignalSpy chosen(&grid_, &ListGrid::rowChosen);
  grid_.setColumnVisible(1, false);
  // Index 1 in the view is the grid's column 2, the first one still shown.
  EXPECT_EQ(grid_.view()->currentIndex().column(), 1);
  EXPECT_EQ(grid_.row(), 3);
  grid_.setColumnVisible(3, false);  // not the current one: stays
  EXPECT_EQ(grid_.view()->currentIndex().column(), 1);
  grid_.setColumnVisible(2, false);  // every column hidden: it stays in the first
  EXPECT_EQ(grid_.row(), 3);
  EXPECT_EQ(chosen.count(), 0);
}

// The halfway point lies between 7 and 8 twips: 7/15 rounds to 0 and 8/15 to 1. Likewise 499/15 is
// 33.27 and gives 33. The way back is exact, 19 * 15 = 285.
TEST(Twips, FifteenToAPixelRounded) {
  const std::vector<std::pair<int, int>> cases = {{0, 0},    {7, 0},    {8, 1},     {15, 1},
                                                  {285, 19}, {499, 33}, {1500, 100}};
  for (auto [twips, px] : cases) EXPECT_EQ(ke::ui::twipsToPixels(twips), px) << twips;
  EXPECT_EQ(ke::ui::pixelsToTwips(19), 285);
}

// An invalid QColor stands for a cell that no condition colours.
struct ColourCase {
  int row;
  QColor fore;      // of column 1
  QColor cellBack;  // of column 2
};

// The conditions test column 2 but colour column 1 as well, since without a scope they apply to
// the whole row.
TEST_F(ListGridTest, ConditionsColourTrueAndFalseAndLeaveNull) {
  ASSERT_TRUE(grid_.bind(connection(), kProjects));
  const QColor green(0, 128, 64), red(216, 5, 27), yellow(255, 255, 0);
  grid_.addFormatStyle("OK", Qt::white, green);
  grid_.addFormatStyle("KO", Qt::white, red);
  grid_.addFormatCondition("CORRECTO", 2, ConditionTest::IsTrue);
  grid_.addFormatCondition("INCORRECTO", 2, ConditionTest::IsFalse);
  // The names are found whatever their case: "correcto" reaches CORRECTO and "ok" the style OK.
  ASSERT_TRUE(grid_.setFormatConditionColours("correcto", *grid_.formatStyle("ok")));
  ASSERT_TRUE(grid_.setFormatConditionColours("INCORRECTO", *grid_.formatStyle("KO")));
  // The braces hold the background first and then the text colour, left unset here. Cell scope
  // limits it to column 1, the column it tests.
  grid_.addFormatCondition("DOS", 1, ConditionTest::Equals, Value("Dos"), {yellow, {}},
                           FormatScope::Cell);

  const std::vector<ColourCase> cases = {
      {1, green, Qt::white},    // 1
      {2, red, Qt::white},      // 0; the cell condition is on column 1 only
      {3, QColor(), QColor()},  // Null: neither
      {4, green, Qt::white},    // -1 is True as well
  };
  QAbstractItemModel* m = grid_.view()->model();
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(m->index(c.row - 1, 0).data(Qt::ForegroundRole).value<QColor>(), c.fore);
    EXPECT_EQ(m->index(c.row - 1, 1).data(Qt::BackgroundRole).value<QColor>(), c.cellBack);
  }
  EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), yellow);
  // Row 2 meets two conditions, and they combine: the cell condition gives the yellow background,
  // and as it sets no text colour the red of INCORRECTO stays.
  EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), red);

  grid_.clearFormatConditions();
  // With no conditions the model gives no value at all for the role, so the view falls back to its
  // palette.
  EXPECT_FALSE(m->index(0, 0).data(Qt::ForegroundRole).isValid());
}

// One bind attempt on a database that has a password; `rows` is both the expected count and, when
// negative, the sign of a failure.
struct BindCase {
  const char* name;
  std::string password;  // of the connection text
  QString sql;
  ke::ado::Params params;
  bool missingFile;
  int rows;  // -1: the bind fails
};

TEST_F(ListGridTest, ABindFailureLeavesTheGridEmptyAndIsReported) {
  {
    // Sets the password over a connection of its own, which is closed before the grid binds. The
    // password holds a semicolon, the separator of a connection text, so the good cases also prove
    // that it travels whole.
    auto c = std::make_shared<ke::ado::Connection>();
    c->setConnectionString(ke::ado::buildConnectionString(path_));
    c->open();
    ke::ado::setDatabasePassword(*c, "Zorion;1");
    c->close();
  }
  const std::vector<BindCase> cases = {
      {"right password", "Zorion;1", kMunicipalities, {}, false, 5},
      {"bound parameter",
       "Zorion;1",
       "SELECT MUNIMUNI FROM MUNI WHERE MUNIPROV = ?",
       {Value("ARABA")},
       false,
       2},
      {"wrong password", "zorion;1", kMunicipalities, {}, false, -1},
      {"no password", "", kMunicipalities, {}, false, -1},
      {"missing file", "Zorion;1", kMunicipalities, {}, true, -1},
      {"unknown table", "Zorion;1", "SELECT * FROM NADA", {}, false, -1},
      {"syntax error", "Zorion;1", "SELEC MUNIMUNI FROM MUNI", {}, false, -1},
  };
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fills the grid with 5 rows first, so an empty grid after a failure shows that the old rows
    // were cleared.
    ASSERT_TRUE(grid_.bind(connection("Zorion;1"), kMunicipalities));  // rows from before
    QSignalSpy failed(&grid_, &ListGrid::bindFailed);
    const QString text = c.missingFile ? QString::fromStdString(ke::ado::buildConnectionString(
                                             dir_.file("NONE.MDB"), "", c.password))
                                       : connection(c.password);
    const bool ok = grid_.bind(text, c.sql, c.params);
    EXPECT_EQ(ok, c.rows >= 0);
    EXPECT_EQ(grid_.rowCount(), std::max(c.rows, 0));
    EXPECT_EQ(failed.count(), ok ? 0 : 1);
    if (!ok) {
      EXPECT_NE(failed.at(0).at(0).toInt(), 0);
      EXPECT_EQ(grid_.lastError().number, failed.at(0).at(0).toInt());
      // The first letter is left out so that both spellings of the password used in the cases are
      // caught: the error text must not reveal it.
      EXPECT_FALSE(grid_.lastError().description.contains("orion"));
      // Row 0 means that no row is current.
      EXPECT_EQ(grid_.row(), 0);
      EXPECT_FALSE(grid_.value(1).isValid());
    }
  }
  // SQLite by default creates a file that is not there, so a bind to a missing database must be
  // shown to leave none behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("NONE.MDB")));
}

TEST_F(ListGridTest, TheConnectionIsClosedOnceTheRowsAreRead) {
  // The grid stays alive and bound while the exclusive open is tried, so it must work from rows
  // held in memory.
  ASSERT_TRUE(grid_.bind(connection(), kProjects));
  // An exclusive open fails while anyone has the database open.
  ke::ado::Connection exclusive;
  exclusive.setConnectionString(ke::ado::buildConnectionString(path_));
  exclusive.setMode(ke::ado::kModeShareExclusive);
  EXPECT_NO_THROW(exclusive.open());
}

TEST_F(ListGridTest, ValuesKeepTheirTypeAndNullIsEmpty) {
  exec(
      "CREATE TABLE MIX (T TEXT, I INTEGER, D REAL, N TEXT); INSERT INTO MIX VALUES ('a', 7, "
      "1234.5, NULL);");
  ASSERT_TRUE(grid_.bind(connection(), "SELECT T, I, D, N FROM MIX"));
  EXPECT_EQ(grid_.value(1), QVariant(QString("a")));
  // An integer arrives as a 64-bit value, which a plain int in the comparison would not show.
  EXPECT_EQ(grid_.value(2), QVariant::fromValue<qlonglong>(7));
  EXPECT_EQ(grid_.value(3), QVariant(1234.5));
  EXPECT_FALSE(grid_.value(4).isValid());
  // text() writes the decimal comma and no thousands separator, while value() keeps the number
  // itself.
  EXPECT_EQ(grid_.text(3), "1234,5");
  EXPECT_EQ(grid_.text(4), "");
  EXPECT_FALSE(grid_.value(5).isValid());  // no such column
}

TEST_F(ListGridTest, PaintsOffscreen) {
  ASSERT_TRUE(grid_.bind(connection(), kMunicipalities));
  grid_.addGroup(2);
  // grab() renders the widget without showing it, so the painting of headers and rows runs with no
  // window on screen.
  const QImage image = grid_.grab().toImage();
  // The image is measured in device pixels, so the widget's size is scaled by the ratio before
  // comparing.
  EXPECT_EQ(image.size(), grid_.size() * image.devicePixelRatio());
}

}  // namespace
