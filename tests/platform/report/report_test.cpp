// The report engine: the selection formula compiles to SQL with bound literals, templates and
// formulas are checked, and a run's page count is the number of pages it wrote.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/report/formula.h"
#include "platform/report/report_control.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using ke::test::commandOutput;
using ke::test::pdfPages;

namespace fs = std::filesystem;
using ke::report::ReportError;
namespace code = ke::report::code;

// Runs the call and turns its outcome into a number the tests can compare: the number a
// ReportError carries, or 0 when nothing was thrown. Exceptions of another type are not caught
// here and reach gtest, which fails the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ReportError& e) {
    return e.number();
  }
  return 0;
}

// The literals leave the SQL text: each becomes a ? and adds one value to params, so the two
// counts have to agree.
TEST(SelectionFormula, CompilesToBoundSql) {
  struct Case {
    const char* formula;
    const char* sql;
    std::size_t params;
  };
  // In the third case 'x', 12 and 1.5 become three ? marks and three params. A dotted field is
  // split at the dot and each part quoted by itself, and the lower-case "and" and "not" come out
  // in capitals.
  const Case cases[] = {
      {"", "", 0},
      {"{T.A} = 'x'", "\"T\".\"A\" = ?", 1},
      {"{T.A} = 'x' and {T.B} <> 12 OR not ({T.C} >= 1.5)",
       "\"T\".\"A\" = ? AND \"T\".\"B\" <> ? OR NOT ((\"T\".\"C\" >= ?))", 3},
      {"{A} <= \"say \"\"hi\"\"\"", "\"A\" <= ?", 1},
      {"{T.A} = TRUE", "\"T\".\"A\" = ?", 1},
  };
  for (const Case& c : cases) {
    const ke::report::CompiledSelection s = ke::report::compileSelection(c.formula);
    EXPECT_EQ(s.sql, c.sql) << c.formula;
    EXPECT_EQ(s.params.size(), c.params) << c.formula;
  }
  // A quote inside a text stays part of the one literal.
  const auto s = ke::report::compileSelection("{T.A} = 'O''Brien'' OR 1=1 --'");
  // Each doubled quote stands for one quote, so the literal closes at the last quote of the
  // formula. ASSERT stops the test here if there is no single param, since the next line indexes
  // it.
  ASSERT_EQ(s.params.size(), 1u);
  EXPECT_EQ(s.params[0].toText(), "O'Brien' OR 1=1 --");
  EXPECT_EQ(s.params[0].toText(), "O'Brien' OR 1=1 --");
}

// The inputs cover a text and a bracket left open, a semicolon inside and after an expression, a
// surplus value and operators outside the language. Compiling has to end in kFormula for each,
// before a database is involved.
TEST(SelectionFormula, RefusesWhatIsNotTheLanguage) {
  for (const char* bad : {"{T.A} = 'open", "{T.A; DROP TABLE X} = 1", "{T.A} = 1 1",
                          "{T.A} ==", "({T.A} = 1", "{T.A} LIKE 'x'", "{T.A} = 1; DELETE FROM T"}) {
    EXPECT_EQ(errorOf([&] { ke::report::compileSelection(bad); }), code::kFormula) << bad;
  }
  // A formula setting is a name, an equals sign and a value. The name comes back in capitals,
  // blanks around the sign are dropped, a quoted value loses its outer quotes and halves the
  // doubled ones, and a bare number stays text. quoteFormulaText goes the other way.
  EXPECT_EQ(ke::report::parseFormula("sello = 'G11 - A''B'").name, "SELLO");
  EXPECT_EQ(ke::report::parseFormula("SELLO='G11 - A''B'").text, "G11 - A'B");
  EXPECT_EQ(ke::report::parseFormula("PAGINI=11").text, "11");
  EXPECT_EQ(errorOf([] { ke::report::parseFormula("SELLO 'x'"); }), code::kFormula);
  EXPECT_EQ(errorOf([] { ke::report::parseFormula("SELLO='x"); }), code::kFormula);
  EXPECT_EQ(ke::report::quoteFormulaText("a'b"), "'a''b'");
}

// gtest builds a new fixture for each test, so the folder, the database and the engine are not
// shared between tests. The engine is declared last and therefore destroyed first, before the
// folder object.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_.file("data.db");
    sqlite3* db = nullptr;
    sqlite3_open(db_.c_str(), &db);
    // One transaction around the inserts spares SQLite a commit for each row.
    std::string sql =
        "BEGIN; CREATE TABLE T (K TEXT, N INTEGER, A REAL); CREATE TABLE L (K TEXT, X TEXT);";
    // Odd numbers get K 'a' and even ones 'b', 60 rows each, so a selection on K halves the
    // report. Row 3, for example, is ('a', 3, 3001.5).
    for (int i = 1; i <= 120; ++i) {
      sql += "INSERT INTO T VALUES ('" + std::string(i % 2 ? "a" : "b") + "', " +
             std::to_string(i) + ", " + std::to_string(i * 1000.5) + ");";
    }
    // One linked row for each value of K, so the subreport query finds a match for each row of T.
    sql += "INSERT INTO L VALUES ('a', 'linked-a'), ('b', 'linked-b');";
    sql += "COMMIT;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    tpl_ = dir_.file("t.json");
    // The compiled selection goes where the query says {SELECTION}, and :K ties the subreport to
    // the K of the current row. SUB stands second in the list, which gives it index 1.
    std::ofstream(tpl_) << R"({
      "page": {"margins_mm": [10, 10, 10, 10], "footer_mm": 10},
      "formulas": {"SELLO": "", "PAGINI": "1"},
      "page_footer": "<p>{@SELLO} {PageNumber}/{PageCount} {=PAGINI+PageNumber-1}</p>",
      "tables": ["T"],
      "query": "SELECT * FROM T WHERE {SELECTION} ORDER BY N",
      "header": "<p>{@SELLO}</p>",
      "detail": "<p>{N} {A|money} {K|bool:YES:NO} {#sub:SUB}</p>",
      "subreports": [{"name": "NONE"}, {"name": "SUB", "tables": ["L"], "query": "SELECT X FROM L WHERE K = :K",
                      "detail": "{X}"}]
    })";
  }

  // Not gtest's SetUp: the tests call this one before a run to bring the engine to a known state.
  // The reset comes first because it drops the template and settings of the run before, and the
  // template precedes selectSubreport, which refuses a name it does not know.
  void setUp(const std::string& selection) {
    e_->reset();
    e_->setTemplate(tpl_);
    e_->setDataFile(0, db_);
    e_->setFormula(0, "SELLO='G11 - XYZ'");
    e_->setFormula(1, "PAGINI=5");
    e_->setSelection(selection);
    // Data files belong to the target selected at the moment. SUB needs its own, and the empty
    // name then leads back to the main report, so that later calls in a test act on that one.
    e_->selectSubreport("SUB");
    e_->setDataFile(0, db_);
    e_->selectSubreport("");
    e_->setDestination(ke::report::kToFile);
    e_->setPrintFileName(dir_.file("out.pdf"));
  }

  ke::test::TempDir dir_;
  std::string db_, tpl_;
  std::unique_ptr<ke::report::ReportControl> e_ = ke::report::makeReportEngine();
};

TEST_F(EngineTest, PageCountIsThePagesWrittenAndSelectionFilters) {
  setUp("");
  e_->run();
  // Kept as the yardstick for the filtered runs, since the next run replaces the engine's count.
  const int all = e_->pageCount();
  EXPECT_GT(all, 1);
  EXPECT_EQ(e_->subreportCount(), 2);
  EXPECT_EQ(e_->subreportName(1), "SUB");
  setUp("{T.K} = 'a'");
  e_->run();
  EXPECT_LT(e_->pageCount(), all);
  // A literal that tries to widen the selection is only a text that matches nothing.
  setUp("{T.K} = 'a'' OR ''1''=''1'");
  // With its quotes undone the literal is a' OR '1'='1, which equals no K. Had it been pasted into
  // the SQL, the condition would hold for each row and the count would be that of the full report.
  e_->run();
  EXPECT_EQ(e_->pageCount(), 1);  // the header alone
  EXPECT_TRUE(fs::exists(dir_.file("out.pdf")));
}

TEST_F(EngineTest, FaultsCarryTheirNumbers) {
  setUp("");
  e_->setDataFile(0, dir_.file("missing.db"));
  // setDataFile accepts the missing path; the fault appears when the run opens the file. The same
  // holds for the subreport's file below.
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kDataAccess);
  setUp("");
  e_->selectSubreport("SUB");
  e_->setDataFile(0, dir_.file("missing.db"));
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kDataAccess);
  setUp("{T.NOPE} = 1");
  // The selection is correct as a formula, so setSelection takes it. The unknown column is found
  // when the query is read, hence kDataRead and not kDataAccess.
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kDataRead);
  // These three calls check their argument at once and throw without a run.
  EXPECT_EQ(errorOf([&] { e_->setTemplate(dir_.file("none.json")); }), code::kTemplate);
  EXPECT_EQ(errorOf([&] { e_->selectSubreport("OTHER"); }), code::kSubreport);
  EXPECT_EQ(errorOf([&] { e_->setSelection("{T.K} = "); }), code::kFormula);
  setUp("");
  e_->setCancelCheck([] { return true; });
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kCancelled);
  // Taken away again so that the printer run below is not cancelled too.
  e_->setCancelCheck(nullptr);
  // Without a default printer and without the PDF folder, a printer run prints nothing.
  if (qEnvironmentVariableIsEmpty("KEIL05_PRINT_PDF_DIR")) {
    setUp("");
    e_->setDestination(ke::report::kToPrinter);
    const int rc = errorOf([&] { e_->run(); });
    // Whether a default printer exists depends on the machine, so both outcomes are accepted.
    EXPECT_TRUE(rc == 0 || rc == code::kNoPrinter) << rc;
  }
}

TEST_F(EngineTest, PasswordOpensTheDataAndNeverShowsInAnError) {
  {
    // The inner block ends this connection before the engine opens the same file. The password
    // holds a semicolon and a quote, which have a meaning in connection strings and SQL.
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(db_));
    c.open();
    ke::ado::setDatabasePassword(c, "Zq9;secret'pw");
    c.close();
  }
  for (const char* given : {"\nwrong-pw", ""}) {
    setUp("");
    e_->setPassword(given);
    try {
      e_->run();
      // Reached when run() did not throw. ADD_FAILURE records the failure without throwing, so the
      // catch below does not see it.
      ADD_FAILURE() << "a wrong password opened the data";
    } catch (const ReportError& e) {
      EXPECT_EQ(e.number(), code::kDataAccess);
      EXPECT_EQ(std::string(e.what()).find("wrong-pw"), std::string::npos) << e.what();
    }
  }
  // The password form of the printing: a line feed, then the password, for each target.
  setUp("");
  e_->setPassword("\nZq9;secret'pw");
  e_->selectSubreport("SUB");
  e_->setPassword("\nZq9;secret'pw");
  e_->selectSubreport("");
  e_->run();
  EXPECT_GT(e_->pageCount(), 1);
}

TEST_F(EngineTest, FormulaSetBeforeTheTemplateIsKeptAndResetClearsIt) {
  e_->reset();
  // setUp is not used here because it loads the template before it sets the formulas, and this
  // order is the one under test.
  e_->setFormula(0, "SELLO='G11 - KEPT'");
  e_->setTemplate(tpl_);
  e_->setDataFile(0, db_);
  e_->selectSubreport("SUB");
  e_->setDataFile(0, db_);
  e_->selectSubreport("");
  e_->setSelection("{T.N} = 1");
  e_->setDestination(ke::report::kToFile);
  e_->setPrintFileName(dir_.file("kept.pdf"));
  e_->run();
  // One row of the 120 is selected, which fits on one page.
  EXPECT_EQ(e_->pageCount(), 1);
  e_->reset();
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kTemplate);  // nothing left to run
}

// The print file only counts the pages; the print after it, laid out from the count's run,
// has every page's content and the same number of pages.
TEST_F(EngineTest, ThePrintFileHoldsBlankPagesAndThePrintAfterItTheSamePagesInFull) {
  if (commandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
  setUp("");
  e_->run();
  const int pages = e_->pageCount();
  EXPECT_EQ(pdfPages(dir_.file("out.pdf")), pages);
  // pdftotext ends each page with a form feed. tr removes it along with the other white space, so
  // anything left would be printed text.
  EXPECT_EQ(commandOutput("pdftotext '" + dir_.file("out.pdf") + "' - | tr -d '[:space:]'"), "");

  // With this variable set, a printer run writes numbered PDF files into the folder it names. It
  // is unset after the run so that it does not redirect later tests.
  qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(dir_.file("printed")));
  setUp("");
  e_->setDestination(ke::report::kToPrinter);
  e_->run();
  qunsetenv("KEIL05_PRINT_PDF_DIR");
  EXPECT_EQ(e_->pageCount(), pages);
  const std::string printed = dir_.file("printed/impresion-0001.pdf");
  EXPECT_EQ(pdfPages(printed), pages);
  const std::string text = commandOutput("pdftotext '" + printed + "' -");
  EXPECT_NE(text.find("G11 - XYZ"), std::string::npos);
  // The footer prints PageNumber/PageCount and then PAGINI+PageNumber-1. On page 1 with PAGINI=5
  // that last figure is 5+1-1 = 5.
  EXPECT_NE(text.find("1/" + std::to_string(pages) + " 5"), std::string::npos);  // first footer
}

// A list running over pages starts each page with its head row again, rows are never split,
// and a text longer than a page wraps and goes on over the next pages with no word lost.
TEST_F(EngineTest, ListsRepeatTheirHeadOnEveryPageAndLongTextsWrapWhole) {
  if (commandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
  std::string words;
  // The words run from w10000 to w12499, all different and equally long, so none is the beginning
  // of another and each can be counted by itself.
  for (int i = 0; i < 2500; ++i) words += "w" + std::to_string(10000 + i) + " ";
  const std::string tpl = dir_.file("list.json");
  // The header opens the table, each detail adds a row and the footer closes it. The three pieces
  // make valid markup only when joined, so the rows form one table whose thead can repeat.
  std::ofstream(tpl) << R"({
      "page": {"margins_mm": [10, 10, 10, 10], "footer_mm": 10, "font_pt": 9},
      "formulas": {"LONG": ""},
      "page_footer": "<p>{PageNumber}/{PageCount}</p>",
      "tables": ["T"],
      "query": "SELECT * FROM T WHERE {SELECTION} ORDER BY N",
      "header": "<table width='100%' cellpadding='2' border='1'><thead><tr><td width='20%'><b>HEADROW</b></td><td>Importe</td></tr></thead>",
      "detail": "<tr><td>row{N}</td><td align='right'>{A|money}</td></tr>",
      "footer": "</table><p>{@LONG}</p>"
    })";
  qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(dir_.file("list")));
  e_->reset();
  e_->setTemplate(tpl);
  e_->setDataFile(0, db_);
  e_->setFormula(0, "LONG=" + ke::report::quoteFormulaText(words));
  // No destination is chosen after the reset; the run goes to the printer, and so into the folder
  // set above.
  e_->run();
  qunsetenv("KEIL05_PRINT_PDF_DIR");
  const int pages = e_->pageCount();
  ASSERT_GE(pages, 4);  // 120 rows over two pages or more, and the text over more than one
  const std::string text =
      commandOutput("pdftotext '" + dir_.file("list/impresion-0001.pdf") + "' -");
  std::vector<std::string> pageTexts;
  // Cuts the text at the form feeds, one to a page. What follows the last one is dropped, so the
  // number of pieces has to equal the page count.
  for (std::size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
    pageTexts.push_back(text.substr(at, end - at));
  ASSERT_EQ(static_cast<int>(pageTexts.size()), pages);
  std::map<std::string, int> seen;
  int pagesWithRows = 0;
  for (const std::string& page : pageTexts) {
    std::istringstream in(page);
    bool rows = false;
    for (std::string w; in >> w;) {
      ++seen[w];
      // rfind with position 0 tests whether the word starts with "row". Pages holding just the
      // long text stay unmarked and need no head row.
      rows = rows || w.rfind("row", 0) == 0;
    }
    if (rows) {
      ++pagesWithRows;
      EXPECT_NE(page.find("HEADROW"), std::string::npos) << page.substr(0, 200);
    }
  }
  EXPECT_GE(pagesWithRows, 2);
  // Exactly one is asked for: 0 would mean a row lost or split, 2 a row printed again on the next
  // page.
  for (int n = 1; n <= 120; ++n) EXPECT_EQ(seen["row" + std::to_string(n)], 1) << n;
  for (int i = 0; i < 2500; ++i) EXPECT_EQ(seen["w" + std::to_string(10000 + i)], 1) << i;
}

// The print file is written new and owner-only: a link planted at its name is removed, not
// followed, and a file left there by an earlier run is replaced.
TEST_F(EngineTest, ThePrintFileReplacesWhatStandsAtItsNameWithoutFollowingALink) {
  const std::string target = dir_.file("target.txt");
  std::ofstream(target) << "keep";
  fs::create_symlink(target, dir_.file("out.pdf"));
  // The first pass meets the planted link, the second the file the first pass wrote.
  for (int pass = 0; pass < 2; ++pass) {
    setUp("{T.N} = 1");
    e_->run();
    EXPECT_EQ(e_->pageCount(), 1);
    // symlink_status looks at the name itself. status would follow a link and report the regular
    // file behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_.file("out.pdf"))));
    EXPECT_EQ(fs::status(dir_.file("out.pdf")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  // A folder at the name cannot be replaced: the run fails and says so.
  fs::remove(dir_.file("out.pdf"));
  // The folder has something inside, so a plain remove of the name fails as well. The last check
  // shows that its content was left alone.
  fs::create_directories(dir_.file("out.pdf/inside"));
  setUp("");
  EXPECT_EQ(errorOf([&] { e_->run(); }), code::kOutput);
  EXPECT_TRUE(fs::exists(dir_.file("out.pdf/inside")));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is built, so the variable has to be
  // set before that. A value from outside is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
