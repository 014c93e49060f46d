/*
 * Exercises the database layer end to end on small databases built in a temporary folder:
 * connection strings, opening with passwords and share modes, reading and changing rows, SQL text
 * functions, copying between files, and transactions. Most tests build a file with makeDatabase,
 * open it through connect, then drive a Recordset or the Connection itself and check the outcome
 * with a fresh query. Failures are told apart by the number an Error carries, which openError
 * turns into a plain value with 0 for a successful open. Connections are shared pointers, and
 * several tests rely on block scope to end one before the next open, because a live connection
 * blocks an exclusive open.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_functions.h"
#include "tests/support/temp_dir.h"

using namespace ke::ado;
using ke::test::makeDatabase;
using ke::test::TempDir;

namespace {

// Gives back an open connection, or lets the Error from open() pass to the caller. The argument
// order is not that of buildConnectionString: here the password comes second and the system
// database last, so that the common calls stay short.
ConnectionPtr connect(const std::string& base, const std::string& pwd = "", int mode = 0,
                      const std::string& sys = "") {
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(base, sys, pwd));
  c->setMode(mode);
  c->open();
  return c;
}

// Tries an open and reports its error number, 0 meaning that it opened. The pointer from connect
// is a temporary, dropped at the end of its statement, so a successful probe leaves no connection
// behind to disturb the next one. Exceptions other than Error pass through and fail the test.
std::int32_t openError(const std::string& base, const std::string& pwd = "", int mode = 0,
                       const std::string& sys = "") {
  try {
    connect(base, pwd, mode, sys);
    return 0;
  } catch (const Error& e) {
    return e.number();
  }
}

// One row with key 'A', N 1 and FLAG 1. The counts expected further down start from this single
// row, so adding another here changes them. Apart from FLAG, no column declares a default.
const char* kPeople =
    "CREATE TABLE T (K TEXT PRIMARY KEY, NAME TEXT, N INTEGER, AMOUNT REAL, FLAG BOOLEAN DEFAULT "
    "0);"
    "INSERT INTO T VALUES ('A', 'Ane', 1, 1.5, 1);";

}  // namespace

TEST(ConnectionString, PiecesFollowTheGivenParts) {
  struct Case {
    const char *base, *sys, *pwd, *expected;
  } cases[] = {
      {"/d/IL.MDB", "", "",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/IL.MDB;Persist Security Info=False"},
      {"/d/IL.MDB", "", "clave",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/IL.MDB;Persist Security Info=False;"
       "Jet OLEDB:Database Password=clave"},
      {"/d/IL.MDB", "/d/SYS.MDW", "",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/IL.MDB;Persist Security Info=False;"
       "Jet OLEDB:System Database=/d/SYS.MDW"},
      {"/d/IL.MDB", "/d/SYS.MDW", "k",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/IL.MDB;Persist Security Info=False;"
       "Jet OLEDB:System Database=/d/SYS.MDW;Jet OLEDB:Database Password=k"},
      // A value that would break the string is quoted, and read back whole.
      {"/d/a;b.MDB", "", "p\"w;x",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/d/a;b.MDB\";Persist Security Info=False;"
       "Jet OLEDB:Database Password=\"p\"\"w;x\""},
  };
  // Each string is checked twice: built against the exact text, then parsed back to the parts it
  // came from. An empty sys or pwd leaves its piece out of the string altogether, and the parser
  // must give it back as empty.
  for (const Case& c : cases) {
    const std::string s = buildConnectionString(c.base, c.sys, c.pwd);
    EXPECT_EQ(s, c.expected);
    // Quoting has to survive the round trip. The password p"w;x is written with its quote doubled
    // and the whole in quotes, so its semicolon does not end the piece, and it must come back as
    // the same five characters.
    const ConnectionSettings back = parseConnectionString(s);
    EXPECT_EQ(back.dataSource, c.base);
    EXPECT_EQ(back.systemDatabase, c.sys);
    EXPECT_EQ(back.password, c.pwd);
  }
  // Keys without regard to case, unknown keys ignored, empty password accepted.
  const ConnectionSettings g = parseConnectionString(
      "Provider=Microsoft.Jet.OLEDB.4.0;data source=/x/IL.MDB;Persist Security Info=False;"
      "JET OLEDB:DATABASE PASSWORD=;Extra=1");
  EXPECT_EQ(g.dataSource, "/x/IL.MDB");
  EXPECT_EQ(g.password, "");
}

// Six targets that cannot be opened as asked: no file, plain text, an empty file, a damaged
// header, a sound database with a missing system database, and a folder. Only a nonzero number is
// required, as the exact code may differ from case to case.
TEST(ConnectionOpen, BadFilesFailWithANumberAndCreateNothing) {
  TempDir dir;
  const std::string missing = dir.file("missing.MDB");
  const std::string text = dir.file("notes.MDB");
  ke::test::writeFile(text, "this is not a database, just some text long enough to matter\n");
  // An empty file needs its own case because SQLite itself takes a zero-length file for a new,
  // empty database and opens it without complaint.
  const std::string empty = dir.file("empty.MDB");
  ke::test::writeFile(empty, "");
  const std::string damaged = dir.file("damaged.MDB");
  makeDatabase(damaged, kPeople);
  {
    std::string bytes = ke::test::readFile(damaged);
    // SQLite recognises its files by the first 16 bytes, so overwriting just these spoils the file
    // while the pages after them stay as they were.
    for (std::size_t i = 0; i < 16; ++i) bytes[i] = 'x';  // the file header
    ke::test::writeFile(damaged, bytes);
  }
  const std::string good = dir.file("good.MDB");
  makeDatabase(good, kPeople);

  struct Case {
    std::string base, sys;
  } cases[] = {{missing, ""},
               {text, ""},
               {empty, ""},
               {damaged, ""},
               {good, dir.file("missing.MDW")},
               {dir.path().string(), ""}};
  for (const Case& c : cases) {
    EXPECT_NE(openError(c.base, "", 0, c.sys), 0) << c.base;
  }
  // SQLite can create a file that is not there when it is opened. A mistyped path must give an
  // error, not a new empty database.
  EXPECT_FALSE(std::filesystem::exists(missing));
  // The system database passed here is the plain text file from above, so its presence is what
  // counts for the open, not its content.
  EXPECT_EQ(openError(good, "", 0, text), 0) << "an existing workgroup file is accepted";
}

// A file without a password opens whatever password is given, while a protected one wants the
// exact text: changing S to s, or giving none, is answered with kBadPassword.
TEST(ConnectionOpen, PasswordRules) {
  TempDir dir;
  const std::string plain = dir.file("plain.MDB");
  const std::string locked = dir.file("locked.MDB");
  makeDatabase(plain, kPeople);
  makeDatabase(locked, kPeople);
  {
    // The block ends this connection before the table of opens starts. The apostrophe in the
    // password would break any SQL statement it was pasted into without quoting.
    auto c = connect(locked);
    setDatabasePassword(*c, "S3cr'eto");
  }
  struct Case {
    std::string base, pwd;
    bool opens;
  } cases[] = {{plain, "", true},          {plain, "cualquiera", true}, {locked, "S3cr'eto", true},
               {locked, "S3cr'eto", true}, {locked, "s3cr'eto", false}, {locked, "", false}};
  for (const Case& c : cases) {
    const std::int32_t n = openError(c.base, c.pwd);
    EXPECT_EQ(n == 0, c.opens) << c.base << " / " << c.pwd;
    if (!c.opens) {
      EXPECT_EQ(n, err::kBadPassword);
    }
  }
  try {
    connect(locked, "wrong-one");
    FAIL();
  } catch (const Error& e) {
    // Error messages can end up in logs or on screen, so the password that was tried must not
    // appear in them.
    EXPECT_EQ(std::string(e.what()).find("wrong-one"), std::string::npos);
  }
}

// Exclusion works both ways: an exclusive open is refused while an ordinary connection exists, and
// an exclusive one refuses ordinary and exclusive opens alike. It is checked first within one
// process and then between two, since locks the system keeps per process would not show a conflict
// inside the same one.
TEST(ConnectionOpen, ShareExclusiveAgainstOtherConnections) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kPeople);
  {
    auto shared = connect(db);
    EXPECT_EQ(openError(db, "", kModeShareExclusive), err::kInUse);
  }
  {
    auto exclusive = connect(db, "", kModeShareExclusive);
    EXPECT_EQ(openError(db), err::kInUse);
    EXPECT_EQ(openError(db, "", kModeShareExclusive), err::kInUse);
  }
  // Both blocks have ended by now, so this shows that a connection gives up its hold when its last
  // pointer goes.
  EXPECT_EQ(openError(db, "", kModeShareExclusive), 0) << "free again once both are closed";

  // Another process holding the database open.
  int ready[2], release[2];
  // Two pipes set the order of events: the child writes to ready once its connection is open, and
  // the parent writes to release when the child may let go.
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  if (child == 0) {
    int code = 0;
    try {
      auto c = connect(db);
      char b = 1;
      if (write(ready[1], &b, 1) != 1) code = 2;
      // Blocks until the parent has made its attempt, which keeps the connection open in the
      // meantime. It closes at the end of the try block, before _exit.
      if (read(release[0], &b, 1) != 1) code = 3;
    } catch (...) {
      code = 1;
    }
    // _exit leaves without running the exit handlers and static destructors copied from the
    // parent, so the child does not carry on as a second test run.
    _exit(code);
  }
  char b = 0;
  // Without this wait the exclusive open below could run before the child has connected, and
  // succeed.
  ASSERT_EQ(read(ready[0], &b, 1), 1);
  EXPECT_EQ(openError(db, "", kModeShareExclusive), err::kInUse);
  ASSERT_EQ(write(release[1], &b, 1), 1);
  int status = 0;
  // Waiting for the child's end makes sure its connection is gone before the last exclusive open
  // is tried.
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(openError(db, "", kModeShareExclusive), 0);
}

// The blocks share one database and build on each other: 'B' is added first, a conflict on 'A' is
// refused, 'A' is then changed and deleted, and the final block needs 'B' to be still there.
TEST(Recordset, ReadWriteAndConflicts) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kPeople);
  auto c = connect(db);

  // Adding and reading back, fields by name in any case, Null rule.
  {
    Recordset rs;
    // No row matches yet, but the query still supplies the columns that addNew and setField work
    // on.
    rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("B")});
    EXPECT_TRUE(rs.empty());
    rs.addNew();
    rs.setField("k", "B");
    rs.setField("NAME", "Iñaki O'Donnell Ýbarra");
    rs.update();
  }
  {
    Recordset rs;
    rs.open("SELECT * FROM T WHERE K = ?", c, LockType::ReadOnly, {Value("B")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("name"), "Iñaki O'Donnell Ýbarra");
    // N was never set and is Null in the table. The typed readers turn Null into zero or false, so
    // field().isNull() is the way to tell a missing value from a stored 0.
    EXPECT_EQ(rs.int32("N"), 0);
    EXPECT_EQ(rs.number("AMOUNT"), 0.0);
    EXPECT_FALSE(rs.boolean("FLAG"));
    EXPECT_TRUE(rs.field("N").isNull());
    EXPECT_THROW(rs.setField("NAME", "x"), Error) << "read-only refuses writes";
    EXPECT_THROW(rs.field("NOPE"), Error);
  }
  // Optimistic change after another connection changed the row.
  {
    Recordset rs;
    rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("A")});
    auto other = connect(db);
    // Runs after rs has read its row, so rs now holds an outdated copy.
    other->execute("UPDATE T SET NAME = ? WHERE K = ?", {Value("Amaia"), Value("A")});
    rs.setField("N", 2);
    try {
      // The other connection changed NAME and this one changes N, and the update is refused all
      // the same: a conflict is any change to the row, not just to the same column.
      rs.update();
      FAIL() << "a changed row must not be overwritten";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kRowChanged);
    }
    Recordset check;
    check.open("SELECT NAME, N FROM T WHERE K = 'A'", c, LockType::ReadOnly);
    EXPECT_EQ(check.text("NAME"), "Amaia");
    // N is still 1, so the refused update left no part of itself in the table.
    EXPECT_EQ(check.int32("N"), 1);
  }
  // An unchanged row updates; a deleted row disappears.
  {
    Recordset rs;
    rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("A")});
    rs.setField("AMOUNT", 2.25);
    rs.update();
    rs.deleteCurrent();
    // Row 'A' was the single match, so once it is deleted the recordset stands at its end.
    EXPECT_TRUE(rs.eof());
    Recordset check;
    check.open("SELECT count(*) AS NRO FROM T", c, LockType::Optimistic);
    // Two rows were stored, 'A' and 'B', and 'A' has just been deleted.
    EXPECT_EQ(check.int32("NRO"), 1);
    EXPECT_FALSE(check.updatable()) << "an aggregate has no row to change";
    EXPECT_THROW(check.setField("NRO", 3), Error);
  }
  // A second row with a stored key is refused.
  {
    Recordset rs;
    // The condition 0 is false for all rows: a way to get the columns for adding without reading
    // any data.
    rs.open("SELECT * FROM T WHERE 0", c, LockType::Optimistic);
    rs.addNew();
    rs.setField("K", "B");
    // K is the primary key and 'B' was stored by the first block, so the failure comes when the
    // row is written, not when the field is set.
    EXPECT_THROW(rs.update(), Error);
  }
}

// Covers the functions the layer offers to SQL, first directly and then inside queries: number
// formatting, LIKE without regard to case, and the KE collation.
TEST(SqlFunctions, FormatLikeAndOrder) {
  struct F {
    double v;
    const char* pattern;
    const char* expected;
  } formats[] = {{1234.5, "###,##0.00", "1.234,50"},
                 {0, "###,##0.00", "0,00"},
                 {-1234567.891, "###,##0.00", "-1.234.567,89"},
                 {2.345, "0.00", "2,35"},
                 {999.999, "###,##0.00", "1.000,00"},
                 {12, "#,##0", "12"}};
  // The pattern is written with a comma for thousands and a point for decimals, while the result
  // has them the other way round. Rounding comes before grouping: 999.999 becomes 1000.00 and so
  // gains a separator, giving 1.000,00.
  for (const F& f : formats) EXPECT_EQ(formatNumber(f.v, f.pattern), f.expected) << f.v;

  TempDir dir;
  const std::string db = dir.file("AUX.MDB");
  makeDatabase(db,
               "CREATE TABLE M (NAME TEXT, N REAL);"
               "INSERT INTO M VALUES ('Zarautz', 1), ('ávila', 2), ('Ávila', 3), ('Abadiño', 4),"
               "('Añana', 5), ('Anoeta', 6), ('Ibarrangelu', NULL);");
  auto c = connect(db);
  struct L {
    const char* pattern;
    int count;
  } likes[] = {{"%ÁVILA%", 2}, {"%avila%", 0}, {"%ÑA%", 1}, {"a%", 3}, {"%z", 1}, {"_bad%", 1}};
  // Case is ignored beyond ASCII too, but accents count: %ÁVILA% finds both 'ávila' and 'Ávila',
  // %avila% finds neither, and a% finds Abadiño, Añana and Anoeta but not the two that begin with
  // á.
  for (const L& l : likes) {
    Recordset rs;
    rs.open("SELECT count(*) AS NRO FROM M WHERE NAME LIKE ?", c, LockType::ReadOnly,
            {Value(l.pattern)});
    EXPECT_EQ(rs.int32("NRO"), l.count) << l.pattern;
  }
  Recordset order;
  // KE places á with a, so both Ávilas come before Ibarrangelu, and ñ as a letter after n, so
  // Anoeta comes before Añana. Plain byte order would put the accented capitals and small letters
  // after Zarautz.
  order.open("SELECT NAME FROM M ORDER BY NAME COLLATE KE", c, LockType::ReadOnly);
  std::vector<std::string> names;
  for (; !order.eof(); order.moveNext()) names.push_back(order.text("NAME"));
  const std::vector<std::string> expected{"Abadiño", "Anoeta",      "Añana",  "ávila",
                                          "Ávila",   "Ibarrangelu", "Zarautz"};
  EXPECT_EQ(names, expected);
  Recordset fmt;
  fmt.open(
      "SELECT FORMAT(N, '###,##0.00') AS F FROM M WHERE NAME = 'Ibarrangelu' OR N = 4 ORDER BY N",
      c, LockType::ReadOnly);
  // SQLite sorts NULL before any number, so the row of Ibarrangelu comes first and the one with N
  // = 4 second.
  EXPECT_TRUE(fmt.field("F").isNull()) << "Null stays Null";
  fmt.moveNext();
  EXPECT_EQ(fmt.text("F"), "4,00");
}

// Copies rows between two files through an attached database. Table D has its columns in another
// order in the target, so a copy by position would put NIF into N.
TEST(Connection, CopyRowsMatchesColumnsByName) {
  TempDir dir;
  const std::string from = dir.file("RV05X.MDB");
  const std::string to = dir.file("IL.MDB");
  makeDatabase(from,
               "CREATE TABLE D (NIF TEXT, NAME TEXT, N INTEGER);"
               "INSERT INTO D VALUES ('1', 'Uno', 10), ('2', 'Bi', 20);"
               "CREATE TABLE W (NIF TEXT, EXTRA TEXT); INSERT INTO W VALUES ('1', 'x');");
  makeDatabase(to,
               "CREATE TABLE D (N INTEGER, NIF TEXT, NAME TEXT, OTHER TEXT);"
               "CREATE TABLE W (NIF TEXT);");
  auto c = connect(to);
  c->attach(from, "src");
  // The result is the number of rows copied. The filter takes '2' and leaves '1' behind, which the
  // count of one row below confirms.
  EXPECT_EQ(c->copyRows("src", "main", "D", "NIF = ?", {Value("2")}), 1);
  // The rule is one-sided: EXTRA exists only in the source and would be lost, so the copy is
  // refused, while OTHER exists only in the target and is left Null.
  EXPECT_THROW(c->copyRows("src", "main", "W"), Error) << "a column missing in the target";
  EXPECT_THROW(c->copyRows("src", "main", "NOPE"), Error);
  // The name src has to be free before it can be attached again, otherwise the next failure could
  // come from the name and not from the missing file.
  c->detach("src");
  EXPECT_THROW(c->attach(dir.file("none.MDB"), "src"), Error);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.MDB")));
  Recordset rs;
  rs.open("SELECT * FROM D", c, LockType::ReadOnly);
  ASSERT_EQ(rs.recordCount(), 1u);
  EXPECT_EQ(rs.text("NAME"), "Bi");
  EXPECT_EQ(rs.int32("N"), 20);
  EXPECT_TRUE(rs.field("OTHER").isNull());
}

TEST(Connection, CloseTwiceAndTransactionsRollBack) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kPeople);
  auto c = connect(db);
  // The error must both undo the work and reach the caller. The second insert repeats the primary
  // key 'Z', and the count below must be 1, the row 'A' from the start.
  EXPECT_THROW(c->inTransaction([&] {
    c->execute("INSERT INTO T (K) VALUES ('Z')");
    c->execute("INSERT INTO T (K) VALUES ('Z')");  // refused: the first is rolled back too
  }),
               Error);
  Recordset rs;
  rs.open("SELECT count(*) AS NRO FROM T", c, LockType::ReadOnly);
  EXPECT_EQ(rs.int32("NRO"), 1);
  // The first close succeeds and the second is an error with its own number, so code that may
  // close twice has to expect kClosed.
  c->close();
  try {
    c->close();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kClosed);
  }
}

// In SQLite an INTEGER PRIMARY KEY column is another name for the rowid, so this table has no row
// identity apart from ID. It must count as updatable like one with a text key.
TEST(Recordset, TablesWithAnIntegerKeyAreUpdatable) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(
      db, "CREATE TABLE N (ID INTEGER PRIMARY KEY, NAME TEXT); INSERT INTO N VALUES (7, 'a');");
  auto c = connect(db);
  Recordset rs;
  rs.open("SELECT * FROM N WHERE ID = ?", c, LockType::Optimistic, {Value(7)});
  ASSERT_TRUE(rs.updatable());
  rs.setField("NAME", "b");
  rs.update();
  // Deletes through the same recordset that has just updated the row, without reopening it. The
  // count of 0 shows that the delete found the row in its changed state.
  rs.deleteCurrent();
  Recordset check;
  check.open("SELECT count(*) AS NRO FROM N", c, LockType::ReadOnly);
  EXPECT_EQ(check.int32("NRO"), 0);
}

TEST(SqlFunctions, TextsBecomeUtf8ReadingOthersAsWindows1252) {
  struct C {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"IRUÑA €", "IRUÑA €"},               // valid UTF-8 as it is
      {"JOS\xC9", "JOSÉ"},                  // Latin-1
      {"\x80 \x8A\x9F", "€ ŠŸ"},            // the bytes Windows-1252 adds to Latin-1
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},     // unassigned: the control character of that number
      {"\xC0\xAF", "À¯"},                   // an overlong form is no UTF-8
      {"\xED\xA0\x80", "í\xC2\xA0€"},       // nor a surrogate
      {"\xF4\x90\x80\x80", "ô\xC2\x90€€"},  // nor past U+10FFFF
      {"a\xC3", "aÃ"},                      // a sequence cut short
  };
  for (const C& c : cases) {
    // Valid UTF-8 is kept as it is and anything else is read as Windows-1252, for the whole text
    // at once: in the overlong case \xC0\xAF both bytes become characters of their own.
    EXPECT_EQ(textAsUtf8(c.bytes), c.utf8) << c.bytes;
    EXPECT_TRUE(isValidUtf8(textAsUtf8(c.bytes)));
  }
  TempDir dir;
  const std::string db = dir.file("T.MDB");
  // V has no declared type, so SQLite stores the values with the types given. The cast makes a
  // text holding the bytes 4A C9, which is not valid UTF-8, whereas X'C9' stays a blob.
  makeDatabase(db,
               "CREATE TABLE T (V); INSERT INTO T VALUES (CAST(X'4AC9' AS TEXT)), (X'C9'), (7), "
               "(NULL), ('Ñ');");
  auto c = connect(db);
  Recordset rs;
  // typeof shows that AS_UTF8 changes texts alone: the blob, the integer and the Null keep their
  // types. Joining '' gives a text to read, except for Null, which stays Null and reads as empty.
  rs.open("SELECT AS_UTF8(V) || '' AS A, typeof(AS_UTF8(V)) AS K FROM T ORDER BY rowid", c,
          LockType::ReadOnly);
  std::vector<std::string> seen;
  for (; !rs.eof(); rs.moveNext()) seen.push_back(rs.text("K") + ":" + rs.text("A"));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"text:JÉ", "blob:\xC9", "integer:7", "null:", "text:Ñ"}));
}

// Opening for reading must leave the folder as it was: no side file to announce presence, and
// therefore nothing that holds off an exclusive open.
TEST(ConnectionOpen, ReadModeWritesNothingBesideTheFile) {
  TempDir dir;
  const std::string db = dir.file("RV05.MDB");
  makeDatabase(db, kPeople);
  // Clears any side file left from building the database, so that one found later can only come
  // from the read-only open. Removing a file that is not there is no error.
  std::filesystem::remove(presenceFilePath(db));
  {
    auto c = std::make_shared<Connection>();
    c->setConnectionString(buildConnectionString(db));
    c->setMode(kModeRead);
    c->open();
    Recordset rs;
    rs.open("SELECT count(*) AS N FROM sqlite_master", c, LockType::ReadOnly);
    EXPECT_GT(rs.int32("N"), 0);
    EXPECT_THROW(c->execute("CREATE TABLE X (A)"), Error) << "a read-only open refuses writes";
    EXPECT_FALSE(std::filesystem::exists(presenceFilePath(db))) << "no side file";
    // The read-only connection is still open here. The order matters: the check for the side file
    // comes first, because this exclusive open may create one.
    EXPECT_EQ(openError(db, "", kModeShareExclusive), 0) << "and no presence taken";
  }
  std::filesystem::remove(presenceFilePath(db));
  // A later ordinary open of the same file is not given the read-only handle.
  auto w = connect(db);
  // The read-only connection has closed and its handle may have been kept. Handing that one to an
  // ordinary open would make this write fail.
  EXPECT_NO_THROW(w->execute("CREATE TABLE X (A)"));
}
