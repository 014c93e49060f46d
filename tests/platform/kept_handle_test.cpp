// Connections keep their SQLite handle for the next open of the same file, and every open
// still behaves as a new connection towards other processes: each here is checked with a
// second process acting between two opens of this one.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"
#include "tests/support/temp_dir.h"

using namespace ke::ado;
using ke::test::makeDatabase;
using ke::test::TempDir;

namespace {

// The single row 'A' is what the reading helpers look up, and its NAME tells the tests which state
// of the file they have seen.
const char* kTable =
    "CREATE TABLE T (K TEXT PRIMARY KEY, NAME TEXT); INSERT INTO T VALUES ('A', 'Ane');";

// One call as the library makes it: open, read the row's name, close.
std::string readName(const std::string& db, const std::string& password = "") {
  // Besides giving the name, this is how the tests prepare a kept handle: after one call the
  // connection is closed and the handle waits for the next open of the same file.
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db, "", password));
  c->open();
  Recordset rs;
  rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("A")});
  // A missing row gives an empty name, which differs from the names the tests expect, so it shows
  // up as a failed comparison.
  const std::string name = rs.eof() ? std::string() : rs.text("name");
  rs.close();
  c->close();
  return name;
}

// A connection as a library call opens it, its open checking the file for the first read.
ConnectionPtr openForOneCall(const std::string& db, const std::string& password = "") {
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db, "", password));
  // Must be set before open(), since it changes what the open does: its check of the file and the
  // first read then share one read of the database.
  c->setOpenForOneCall(true);
  c->open();
  return c;
}

std::string readNameInOneCall(const std::string& db, const std::string& password = "") {
  // Nothing is closed by hand. Locals go in reverse order, so the recordset ends before the
  // connection it reads from, and after the name has been copied out.
  const ConnectionPtr c = openForOneCall(db, password);
  Recordset rs;
  rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("A")});
  return rs.eof() ? std::string() : rs.text("name");
}

std::int32_t oneCallError(const std::string& db, const std::string& password = "") {
  try {
    readNameInOneCall(db, password);
    return 0;
  } catch (const Error& e) {
    return e.number();
  }
}

// Like oneCallError, but with an ordinary connection. A number may come from the open or from the
// read after it, so a test that needs to know which one opens the connection itself.
std::int32_t readError(const std::string& db, const std::string& password = "") {
  try {
    readName(db, password);
    return 0;
  } catch (const Error& e) {
    return e.number();
  }
}

// Runs fn in another process and gives its exit code (fn's result; 100 on an exception).
int inOtherProcess(const std::function<int()>& fn) {
  // Output still waiting in the buffers would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    int rc = 100;
    try {
      rc = fn();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
    }
    // Ends the child at once, without running the parent's exit handlers or returning into the
    // test framework.
    _exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit code carries 8 bits, so fn has to return small numbers. 200 stands for a child ended
  // by a signal, and stays apart from 100 for an exception.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Straight through SQLite, not through the layer: 0 when the statements ran.
int sqliteDirect(const std::string& db, const std::string& sql, int busyMs = 0) {
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
  sqlite3_busy_timeout(h, busyMs);
  const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(h);
  return rc == SQLITE_OK ? 0 : 2;
}

// current is the password now in force, empty for none, as the file must be opened before its
// password can be changed. The connection ends with the function, so the next open meets the new
// password.
void setPassword(const std::string& db, const std::string& current, const std::string& fresh) {
  Connection c;
  c.setConnectionString(buildConnectionString(db, "", current));
  c.open();
  setDatabasePassword(c, fresh);
}

}  // namespace

TEST(KeptHandles, BetweenCallsThisProcessHoldsNoLockAndNoTransaction) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  // Leaves this process with a kept handle. Without it the checks that follow would pass
  // trivially.
  ASSERT_EQ(readName(db), "Ane");
  // Another process can take the whole file at once, without waiting.
  EXPECT_EQ(inOtherProcess([&] {
              // BEGIN EXCLUSIVE without a busy timeout fails as soon as anyone holds even a read
              // lock, so a result of 0 means the kept handle holds none.
              return sqliteDirect(db, "BEGIN EXCLUSIVE; UPDATE T SET NAME = 'Bea'; COMMIT;");
            }),
            0);
  // A call that failed in the middle of its transaction leaves nothing open either.
  {
    auto c = std::make_shared<Connection>();
    c->setConnectionString(buildConnectionString(db));
    c->open();
    c->begin();
    c->execute("UPDATE T SET NAME = 'Cris'");
    // Closing with a transaction open must roll it back before the handle is kept, or the lock and
    // the change would pass to the next user of the handle.
    c->close();  // rolled back
  }
  EXPECT_EQ(inOtherProcess([&] { return sqliteDirect(db, "BEGIN EXCLUSIVE; COMMIT;"); }), 0);
  // Bea comes from the other process. Cris would mean that the abandoned transaction was
  // committed.
  EXPECT_EQ(readName(db), "Bea");
}

TEST(KeptHandles, TheNextCallSeesAnotherProcessCommit) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readName(db), "Ane");
  ASSERT_EQ(inOtherProcess([&] { return sqliteDirect(db, "UPDATE T SET NAME = 'Bea'", 5000); }), 0);
  // The kept handle has pages of the old state in memory. The new open must notice the commit and
  // read them again.
  EXPECT_EQ(readName(db), "Bea");
  // A change of the table itself too.
  ASSERT_EQ(inOtherProcess([&] {
              // A change of schema is harder than one of data, as statements already prepared
              // describe the old columns.
              return sqliteDirect(
                  db, "ALTER TABLE T ADD COLUMN EXTRA TEXT; UPDATE T SET EXTRA = 'x'", 5000);
            }),
            0);
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db));
  c->open();
  Recordset rs;
  rs.open("SELECT * FROM T", c, LockType::ReadOnly);
  EXPECT_EQ(rs.text("extra"), "x");
}

// A rename puts another file under the same path, while a handle opened earlier still refers to
// the old one. The path alone therefore does not say whether a kept handle may be used again.
TEST(KeptHandles, AFileReplacedByAnotherIsTheOneRead) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readName(db), "Ane");
  ASSERT_EQ(
      inOtherProcess([&] {
        const std::string fresh = dir.file("new.MDB");
        makeDatabase(
            fresh,
            "CREATE TABLE T (K TEXT PRIMARY KEY, NAME TEXT); INSERT INTO T VALUES ('A', 'Otra');");
        // rename swaps the file in one step, so there is no moment at which the path is missing.
        return std::rename(fresh.c_str(), db.c_str()) == 0 ? 0 : 1;
      }),
      0);
  EXPECT_EQ(readName(db), "Otra");
  // And a file removed is missing, not read from the handle kept.
  std::filesystem::remove(db);
  // On POSIX systems a deleted file can still be read through a handle that has it open, and the
  // old content would come back without an error.
  EXPECT_NE(readError(db), 0);
}

// A kept handle has already passed a password check, and that must not count for later opens. The
// password goes from none to Primera, Segunda and Tercera, and after each change the previous one
// is tried and must be refused.
TEST(KeptHandles, APasswordSetOrChangedByAnotherProcessRefusesTheNextCall) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readName(db), "Ane");
  ASSERT_EQ(inOtherProcess([&] {
              setPassword(db, "", "Primera");
              return 0;
            }),
            0);
  EXPECT_EQ(readError(db), err::kBadPassword) << "set by another process";
  // A successful read with the new password also renews the kept handle, so the next change is met
  // by a handle checked under Primera.
  ASSERT_EQ(readName(db, "Primera"), "Ane");
  ASSERT_EQ(inOtherProcess([&] {
              setPassword(db, "Primera", "Segunda");
              return 0;
            }),
            0);
  EXPECT_EQ(readError(db, "Primera"), err::kBadPassword) << "changed by another process";
  EXPECT_EQ(readName(db, "Segunda"), "Ane");
  // And by this process on another connection.
  setPassword(db, "Segunda", "Tercera");
  EXPECT_EQ(readError(db, "Segunda"), err::kBadPassword);
  EXPECT_EQ(readName(db, "Tercera"), "Ane");
}

TEST(KeptHandles, AnotherProcessTakesTheExclusiveOpenWhenThisOneHoldsNoConnection) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  // Gives 0 when the exclusive open and the write both work. A refusal is thrown inside the child
  // and arrives as 100, so the callers test for zero or not zero.
  auto exclusiveElsewhere = [&] {
    return inOtherProcess([&] {
      Connection c;
      c.setConnectionString(buildConnectionString(db));
      c.setMode(kModeShareExclusive);
      c.open();
      c.execute("UPDATE T SET NAME = 'Excl'");
      return 0;
    });
  };
  ASSERT_EQ(readName(db), "Ane");
  EXPECT_EQ(exclusiveElsewhere(), 0) << "free once this process's call has ended";
  {
    auto open = std::make_shared<Connection>();
    open->setConnectionString(buildConnectionString(db));
    open->open();
    // Shows that the result of 0 before comes from the call having ended, not from exclusive opens
    // being let through regardless.
    EXPECT_NE(exclusiveElsewhere(), 0) << "refused while this process holds a connection";
  }
  EXPECT_EQ(exclusiveElsewhere(), 0);
  // The exclusive process wrote Excl, and the kept handle must show it.
  EXPECT_EQ(readName(db), "Excl");
}

// Processes find each other through the side file at a path. If one stays on a file that was
// removed or replaced, the other opens the new one, sees nobody there and takes the database
// exclusively.
TEST(KeptHandles, PresenceGoesOnTheSideFileThePathNamesNow) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  const std::string side = presenceFilePath(db);
  auto exclusiveElsewhere = [&] {
    return inOtherProcess([&] {
      Connection c;
      c.setConnectionString(buildConnectionString(db));
      c.setMode(kModeShareExclusive);
      c.open();
      return 0;
    });
  };
  // The side file removed, or replaced by another, between two calls of this process: the
  // next connection announces itself on the file there now, not on the one it had before.
  const std::vector<std::function<void()>> changes = {
      [&] { std::filesystem::remove(side); },
      [&] {
        std::filesystem::remove(side);
        std::fclose(std::fopen(side.c_str(), "w"));
      },
      [&] {
        // Unlike the case before, the new file is made under another name and moved over the old
        // one, so the path exists throughout and a test for a missing file would notice nothing.
        std::fclose(std::fopen((side + ".new").c_str(), "w"));
        std::filesystem::rename(side + ".new", side);
      },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    // Each round starts with a complete call, so that whatever the process keeps belongs to the
    // side file as it was before the change.
    ASSERT_EQ(readName(db), "Ane");
    changes[i]();
    auto open = std::make_shared<Connection>();
    open->setConnectionString(buildConnectionString(db));
    open->open();
    EXPECT_NE(exclusiveElsewhere(), 0) << "refused while this process holds a connection";
    open->close();
    // The presence has to be withdrawn from the new file too, otherwise the next exclusive open
    // would stay blocked.
    EXPECT_EQ(exclusiveElsewhere(), 0);
  }
}

TEST(KeptHandles, AChildOfAForkDoesNotKeepTheClosedConnectionsPresence) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  auto open = std::make_shared<Connection>();
  open->setConnectionString(buildConnectionString(db));
  open->open();
  // A child made while the connection was open shares its side file's descriptor, and lives
  // on after the connection has closed.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    ::close(release[1]);
    char b = 0;
    // read gives 0 at end of file, which comes when no process has the writing end open any
    // longer. The child therefore closes its own copy first, or it would wait for itself.
    _exit(read(release[0], &b, 1) == 0 ? 0 : 1);
  }
  ::close(release[0]);
  // The child still has its copy of the descriptor, so closing the one here does not close the
  // open file behind it. The presence must end with the connection nevertheless.
  open->close();
  EXPECT_EQ(inOtherProcess([&] {
              Connection c;
              c.setConnectionString(buildConnectionString(db));
              c.setMode(kModeShareExclusive);
              c.open();
              return 0;
            }),
            0)
      << "the exclusive open is free once this process's connection has closed";
  ::close(release[1]);
  // The parent has just closed the last writing end, which lets the child finish; the process made
  // for the exclusive open had ended before that.
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The check made at open can be out of date by the time of a write. The transaction has to look at
// the password again, inside itself, so that no other process can change it between the check and
// the write.
TEST(KeptHandles, APasswordSetAfterTheOpenRefusesTheWriteInItsOwnTransaction) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db));
  c->open();
  ASSERT_EQ(inOtherProcess([&] {
              setPassword(db, "", "Nueva");
              return 0;
            }),
            0);
  try {
    c->inTransaction([&] { c->execute("UPDATE T SET NAME = 'Nadie'"); });
    ADD_FAILURE() << "wrote under a password it does not know";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), err::kBadPassword);
  }
  // The refusal happens after the transaction was asked for, so the connection must come out of it
  // with none open and still be able to close normally.
  EXPECT_FALSE(c->transactionActive());
  c->close();
  EXPECT_EQ(readName(db, "Nueva"), "Ane") << "nothing written";
}

TEST(KeptHandles, AKeptStatementReadsTheTableAsAnotherProcessChangedIt) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  // OLD stands before NAME on purpose: dropping it moves NAME from the third column to the second,
  // so positions remembered from the old table would give the wrong field.
  makeDatabase(db,
               "CREATE TABLE T (K TEXT PRIMARY KEY, OLD TEXT, NAME TEXT);"
               "INSERT INTO T VALUES ('A', 'x', 'Ane');");
  ASSERT_EQ(readName(db), "Ane");
  ASSERT_EQ(inOtherProcess([&] {
              return sqliteDirect(db,
                                  "ALTER TABLE T DROP COLUMN OLD; ALTER TABLE T ADD COLUMN "
                                  "EXTRA TEXT DEFAULT 'e'",
                                  5000);
            }),
            0);
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db));
  c->open();
  Recordset rs;
  // The same SQL text as in readName, so a statement kept from that call can be used again here.
  rs.open("SELECT * FROM T WHERE K = ?", c, LockType::Optimistic, {Value("A")});
  EXPECT_EQ(rs.text("name"), "Ane");
  EXPECT_FALSE(rs.hasField("old"));
  ASSERT_TRUE(rs.hasField("extra"));
  EXPECT_EQ(rs.text("extra"), "e");
  // K, NAME and EXTRA: the table had three columns before as well, so the count alone would not
  // reveal an outdated list. The checks by name above do that.
  EXPECT_EQ(rs.fieldCount(), 3);
}

// Repeats the main cases for connections made for one call, whose open and first read belong
// together: a commit, a password and a replaced file must all be noticed at the open.
TEST(KeptHandles, OneCallConnectionsSeeWhatOtherProcessesDidBeforeTheOpen) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readNameInOneCall(db), "Ane");
  ASSERT_EQ(inOtherProcess([&] { return sqliteDirect(db, "UPDATE T SET NAME = 'Bea'", 5000); }), 0);
  EXPECT_EQ(readNameInOneCall(db), "Bea") << "a commit";
  ASSERT_EQ(inOtherProcess([&] {
              setPassword(db, "", "Primera");
              return 0;
            }),
            0);
  // Refused by the open itself, as for any connection.
  {
    Connection c;
    c.setConnectionString(buildConnectionString(db));
    c.setOpenForOneCall(true);
    try {
      // The connection is opened by hand because oneCallError could not tell a refusal by the open
      // from one by the read.
      c.open();
      ADD_FAILURE() << "opened under a password it does not know";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kBadPassword);
    }
    EXPECT_FALSE(c.isOpen());
  }
  EXPECT_EQ(readNameInOneCall(db, "Primera"), "Bea");
  ASSERT_EQ(inOtherProcess([&] {
              const std::string fresh = dir.file("new.MDB");
              makeDatabase(fresh,
                           "CREATE TABLE T (K TEXT PRIMARY KEY, NAME TEXT);"
                           "INSERT INTO T VALUES ('A', 'Otra');");
              return std::rename(fresh.c_str(), db.c_str()) == 0 ? 0 : 1;
            }),
            0);
  // The password belonged to the replaced file. Nothing remembered about it may be applied to the
  // new one under the same path.
  EXPECT_EQ(readNameInOneCall(db), "Otra") << "a file replaced";
  EXPECT_EQ(oneCallError(db, "Primera"), 0) << "the new file has no password";
  EXPECT_EQ(inOtherProcess([&] { return sqliteDirect(db, "BEGIN EXCLUSIVE; COMMIT;"); }), 0)
      << "nothing held once the call has ended";
}

TEST(KeptHandles, AOneCallConnectionHoldsTheFileFromItsOpenToItsFirstReadOnly) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readNameInOneCall(db), "Ane");  // the next open takes the kept handle
  // Setting NAME to itself changes no value but still needs the write lock, and with no waiting
  // time it fails at once while another process is reading.
  auto writeElsewhere = [&] {
    return inOtherProcess([&] { return sqliteDirect(db, "UPDATE T SET NAME = NAME"); });
  };
  auto oneCall = [&] { return openForOneCall(db); };
  // After the first read, whether it found rows, failed or wrote.
  const std::vector<std::function<void(const ConnectionPtr&)>> firstUses = {
      [](const ConnectionPtr& c) {
        Recordset rs;
        rs.open("SELECT * FROM T WHERE K = ?", c, LockType::ReadOnly, {Value("A")});
        EXPECT_EQ(rs.text("name"), "Ane");
      },
      [](const ConnectionPtr& c) {
        Recordset rs;
        EXPECT_THROW(rs.open("SELECT * FROM T WHERE K = ?", c, LockType::ReadOnly, {}), Error);
      },
      [](const ConnectionPtr& c) {
        Recordset rs;
        EXPECT_THROW(rs.open("SELECT * FROM Missing", c, LockType::Optimistic), Error);
      },
      [](const ConnectionPtr& c) { c->inTransaction([&] { c->execute("UPDATE T SET K = K"); }); },
      [](const ConnectionPtr& c) {
        Recordset rs;
        rs.open("UPDATE T SET K = K", c, LockType::Optimistic);
      },
  };
  for (std::size_t i = 0; i < firstUses.size(); ++i) {
    SCOPED_TRACE(i);
    const ConnectionPtr c = oneCall();
    // Shows that the open really holds the file, so the check and the first read see the same
    // state with no commit in between.
    EXPECT_NE(writeElsewhere(), 0) << "the open's read goes on until the first read";
    firstUses[i](c);
    EXPECT_EQ(writeElsewhere(), 0) << "and ends with it, the connection still open";
    c->close();
  }
  // Closed before any read.
  oneCall()->close();
  // A connection that never reads has no first read to end its hold, so close() must do it.
  EXPECT_EQ(writeElsewhere(), 0);
}

TEST(KeptHandles, AOneCallConnectionTakesPresenceOnlyBeyondItsFirstRead) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  ASSERT_EQ(readNameInOneCall(db), "Ane");  // the next opens take the kept handle
  // Returns the connection so that the caller decides how long the exclusive hold lasts.
  auto exclusive = [&] {
    auto c = std::make_shared<Connection>();
    c->setConnectionString(buildConnectionString(db));
    c->setMode(kModeShareExclusive);
    c->open();
    return c;
  };
  auto exclusiveElsewhere = [&] {
    return inOtherProcess([&] {
      exclusive()->close();
      return 0;
    });
  };
  auto oneCall = [&] { return openForOneCall(db); };
  auto firstRead = [](const ConnectionPtr& c) {
    Recordset rs;
    rs.open("SELECT * FROM T WHERE K = ?", c, LockType::ReadOnly, {Value("A")});
    return rs.text("name");
  };

  // Refused at the open while the exclusive open is held, here or elsewhere.
  {
    const ConnectionPtr held = exclusive();
    // Having no presence of its own does not excuse a one-call open from respecting an exclusive
    // one.
    EXPECT_EQ(oneCallError(db), err::kInUse);
  }

  // Anything beyond the first read announces presence first: a write, a second read.
  const std::vector<std::function<void(const ConnectionPtr&)>> beyond = {
      [](const ConnectionPtr& c) { c->execute("UPDATE T SET NAME = NAME"); },
      [](const ConnectionPtr& c) { c->inTransaction([&] { c->execute("UPDATE T SET K = K"); }); },
      [&](const ConnectionPtr& c) { EXPECT_EQ(firstRead(c), "Ane"); },
  };
  for (std::size_t i = 0; i < beyond.size(); ++i) {
    SCOPED_TRACE(i);
    const ConnectionPtr c = oneCall();
    // Uses up the first read. What comes next is beyond it, and the third entry is simply the same
    // read a second time.
    ASSERT_EQ(firstRead(c), "Ane");
    beyond[i](c);
    // The connection is idle at this point, its work finished, so what refuses the other process
    // is the announced presence and not a database lock.
    EXPECT_NE(exclusiveElsewhere(), 0) << "refused while the call goes on";
    c->close();
    EXPECT_EQ(exclusiveElsewhere(), 0) << "free once it has ended";
  }

  // An exclusive open taken during the first read: what follows it is refused, and writes
  // nothing.
  {
    const ConnectionPtr c = oneCall();
    ASSERT_EQ(firstRead(c), "Ane");
    // Succeeds although c is open, because c has only made its first read and has not announced
    // itself.
    const ConnectionPtr held = exclusive();
    try {
      // The announcement comes before the write, so it meets the exclusive hold and fails with
      // kInUse while the table is still untouched.
      c->execute("UPDATE T SET NAME = 'Otra'");
      ADD_FAILURE() << "wrote beside an exclusive open";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), err::kInUse);
    }
    c->close();
  }
  // Both connections have ended with the block. Ane, not Otra, confirms that the refused write
  // left nothing.
  EXPECT_EQ(readNameInOneCall(db), "Ane");
}
