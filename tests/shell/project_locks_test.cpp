/*
 * Checks the edit lock of a project, which is the value 1 in QXKE_BLOQUEO, against a real
 * database. Pages ask whether a project is locked, take the lock and give it back; taking and
 * giving back act only in MODIFICAR mode. At start-up the locks are cleared in one go, provided no
 * other program has announced its presence on the database. Locks taken by this program are also
 * remembered, so that they can be given back when it is told to end. Results are read back with
 * separate SQL, so the tests see what was really stored.
 */
#include "app/shell/project_locks.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/startup.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::shell::LockOutcome;
using shell_test::addProject;
using shell_test::queryText;

// Four projects cover the lock values 0, 1 and 2, with one owner whose key contains an apostrophe.
// Error boxes are collected as "title|text" instead of being shown, so a test can also prove that
// none appeared.
class LocksTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    addProject(db_, "012345678", "1", 1, "IL", 0);
    addProject(db_, "012345678", "1", 2, "IL", 1);
    addProject(db_, "012345678", "1", 3, "IL", 2);
    addProject(db_, "O'12345678", "1", 1, "IL", 0);
    ke::shell::systemMessageBox() = [this](const std::string& title, const std::string& text) {
      boxes_.push_back(title + "|" + text);
    };
  }
  // The key is pasted into the SQL text, so this helper suits keys without an apostrophe; the row
  // with one is read through allLocks.
  std::string lockOf(int idPro, const std::string& nif = "012345678") {
    return queryText(db_, "SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_NIF = '" + nif +
                              "' AND QXKE_IDPRO = " + std::to_string(idPro));
  }
  // The inner query fixes the order before the values are joined: projects 1, 2 and 3 of the
  // numeric key, then the key beginning with O. The starting state therefore reads "0,1,2,0".
  std::string allLocks() {
    return queryText(db_,
                     "SELECT group_concat(QXKE_BLOQUEO, ',') FROM "
                     "(SELECT QXKE_BLOQUEO FROM TBQXILPR ORDER BY QXKE_NIF, QXKE_IDPRO)");
  }
  std::string db_;
  std::vector<std::string> boxes_;
};

// The test is for equality with 1: project 3 holds 2 and counts as free. The mode limits taking
// and giving back, but not asking.
TEST_F(LocksTest, OnlyExactlyOneIsLockedInEveryMode) {
  for (const char* mode : {"MODIFICAR", "NUEVO", ""}) {
    ModVar::gsModoProyecto = mode;
    EXPECT_FALSE(ModUtil::bProyectoBloqueado("012345678", "1", 1, "IL")) << mode;
    EXPECT_TRUE(ModUtil::bProyectoBloqueado("012345678", "1", 2, "IL")) << mode;
    EXPECT_FALSE(ModUtil::bProyectoBloqueado("012345678", "1", 3, "IL")) << mode;
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(ModVar::goADO, nullptr);  // the test put a fresh helper into goADO
}

TEST_F(LocksTest, NullIsFree) {
  // The table is rebuilt with a QXKE_BLOQUEO column that accepts NULL, so the row can be stored
  // whatever the fixture's own table declares.
  shell_test::runSql(db_,
                     "CREATE TABLE T AS SELECT * FROM TBQXILPR; DROP TABLE TBQXILPR; "
                     "CREATE TABLE TBQXILPR (QXKE_NIF TEXT, QXKE_DISCRIMI TEXT, QXKE_IDPRO INTEGER,"
                     " QXKE_SUBTIPO TEXT, QXKE_BLOQUEO INTEGER);"
                     "INSERT INTO TBQXILPR VALUES ('012345678', '1', 9, 'IL', NULL)");
  EXPECT_FALSE(ModUtil::bProyectoBloqueado("012345678", "1", 9, "IL"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LocksTest, MissingRowShowsTheErrorAndAnswersFree) {
  EXPECT_FALSE(ModUtil::bProyectoBloqueado("012345678", "1", 99, "IL"));
  ASSERT_EQ(boxes_.size(), 1u);
  // 3021 is the ADO number for reading without a current record. A result of 0 from rfind with
  // start 0 means the text begins with that prefix; the wording after it is left open.
  EXPECT_EQ(boxes_[0].rfind(std::string(ke::shell::kProductName) + "|3021 - ", 0), 0u) << boxes_[0];
}

TEST_F(LocksTest, UnreachableDatabaseAnswersFreeSilently) {
  ModVar::gsBaseIL = "ABSENT.db";
  // Project 2 is locked in the real database, yet the answer is false: a caller cannot tell "free"
  // from "could not be asked".
  EXPECT_FALSE(ModUtil::bProyectoBloqueado("012345678", "1", 2, "IL"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LocksTest, TakingAndGivingBackOnlyInModifyMode) {
  ModVar::gsModoProyecto = "NUEVO";
  const std::string before = allLocks();
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::NotModifyMode);
  EXPECT_EQ(ModUtil::Desbloquea_Proyecto("012345678", "1", 2, "IL"), LockOutcome::NotModifyMode);
  EXPECT_EQ(allLocks(), before);
  EXPECT_EQ(ModVar::goADO, nullptr);  // not even a connection was made

  ModVar::gsModoProyecto = "MODIFICAR";
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::Done);
  EXPECT_EQ(lockOf(1), "1");
  // A second user (or a second page) cannot take a lock that is held.
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::NotTaken);
  EXPECT_EQ(ModUtil::Desbloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::Done);
  EXPECT_EQ(lockOf(1), "0");
  // Any value but 1 counts as free and can be taken.
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 3, "IL"), LockOutcome::Done);
  EXPECT_EQ(lockOf(3), "1");
  // Values travel as parameters: a key with an apostrophe addresses its own row only.
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("O'12345678", "1", 1, "IL"), LockOutcome::Done);
  // Read in order: project 1 was given back, 2 kept the lock it started with, and 3 and the
  // apostrophe key were taken.
  EXPECT_EQ(allLocks(), "0,1,1,1");
}

// The two answers tell different things. NotTaken means the database was reached but no row
// changed, here because no row has that number or that second key part; Failed means the database
// could not be reached.
TEST_F(LocksTest, MissingRowOrDatabase) {
  ModVar::gsModoProyecto = "MODIFICAR";
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 99, "IL"), LockOutcome::NotTaken);
  EXPECT_EQ(ModUtil::Desbloquea_Proyecto("012345678", "2", 1, "IL"), LockOutcome::NotTaken);
  ModVar::gsBaseIL = "ABSENT.db";
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::Failed);
  EXPECT_EQ(ModUtil::Desbloquea_Proyecto("012345678", "1", 2, "IL"), LockOutcome::Failed);
}

using Clock = std::chrono::steady_clock;

TEST_F(LocksTest, StartupResetClearsEveryLockWhenTheDatabaseIsFree) {
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db_, "", ""), 0);
  EXPECT_EQ(allLocks(), "0,0,0,0");
}

// The trigger notes each row an UPDATE touches. Projects 2 and 3 hold 1 and 2, so the reset goes
// for values other than 0 and not just for 1.
TEST_F(LocksTest, StartupResetRewritesOnlyTheLockedRows) {
  shell_test::runSql(db_,
                     "CREATE TABLE TOUCHED (IDPRO INTEGER);"
                     "CREATE TRIGGER COUNT_TOUCHED AFTER UPDATE ON TBQXILPR "
                     "BEGIN INSERT INTO TOUCHED VALUES (old.QXKE_IDPRO); END;");
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db_, "", ""), 0);
  EXPECT_EQ(allLocks(), "0,0,0,0");
  EXPECT_EQ(
      queryText(db_,
                "SELECT group_concat(IDPRO, ',') FROM (SELECT IDPRO FROM TOUCHED ORDER BY IDPRO)"),
      "2,3")
      << "the free rows are not rewritten";
}

TEST_F(LocksTest, StartupResetLeavesLocksWhileAnotherProgramHasTheDatabaseOpen) {
  // Another program: it announced its presence and holds it while it runs.
  ke::shell::holdPresence();
  ASSERT_TRUE(ke::shell::holdingPresence());
  const std::string before = allLocks();

  const auto start = Clock::now();
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db_, "", ""), ke::ado::err::kInUse);
  // The reset does not give up at the first refusal: it spends at least half a second before it
  // reports the database as in use.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(allLocks(), before);

  // With the presence withdrawn the same call succeeds, which shows that the presence alone had
  // held it back.
  ke::shell::releasePresence();
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db_, "", ""), 0);
  EXPECT_EQ(allLocks(), "0,0,0,0");
}

// Only a database in use is worth waiting for. The limit of 400 ms lies below the 500 ms that the
// waiting case needs, so a failure that went through the wait would be noticed.
TEST_F(LocksTest, StartupResetOtherFailuresDoNotWait) {
  {
    // The password is set over a separate connection, which is closed before the resets begin.
    ke::ado::Connection admin;
    admin.setConnectionString(ke::ado::buildConnectionString(db_));
    admin.open();
    ke::ado::setDatabasePassword(admin, "right");
    admin.close();
  }
  const std::string before = allLocks();
  // A wrong password, a missing file (which the layer numbers like a database in use) and
  // a missing workgroup file.
  const struct {
    std::string path, workgroup;
    std::int32_t number;
  } cases[] = {{db_, "", ke::ado::err::kBadPassword},
               {dir_.file("ABSENT.db"), "", ke::ado::err::kGeneric},
               {db_, dir_.file("ABSENT.mdw"), ke::ado::err::kGeneric}};
  for (const auto& c : cases) {
    const auto start = Clock::now();
    EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(c.path, c.workgroup, "wrong"), c.number) << c.path;
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(400)) << c.path;
  }
  EXPECT_EQ(allLocks(), before);
  // The right password clears the locks, so the failures above came from the arguments and not
  // from the state of the database.
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db_, "", "right"), 0);
  EXPECT_EQ(allLocks(), "0,0,0,0");
}

}  // namespace

namespace {

// The program keeps its own list of locks: a Done answer adds an entry and a successful return
// removes it. A refused lock is not listed, which is what protects other users' locks at the end.
TEST_F(LocksTest, AProgramToldToEndGivesBackTheLocksItTookAndNoOther) {
  using ke::shell::giveBackHeldLocks;
  using ke::shell::heldLockCount;
  ModVar::gsModoProyecto = "MODIFICAR";
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 1, "IL"), LockOutcome::Done);
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("012345678", "1", 2, "IL"), LockOutcome::NotTaken);
  EXPECT_EQ(ModUtil::Bloquea_Proyecto("O'12345678", "1", 1, "IL"), LockOutcome::Done);
  EXPECT_EQ(ModUtil::Desbloquea_Proyecto("O'12345678", "1", 1, "IL"), LockOutcome::Done);
  EXPECT_EQ(heldLockCount(), 1u) << "taken and not given back: project 1 only";
  // The mode has moved on by the time the end comes: the lock goes all the same.
  ModVar::gsModoProyecto = "NUEVO";
  // A database that cannot be reached keeps the lock held, to be tried again.
  ModVar::gsBaseIL = "ABSENT.db";
  // The result counts locks actually given back. A failure gives 0 and leaves the entry listed, so
  // the later call can still succeed.
  EXPECT_EQ(giveBackHeldLocks(), 0);
  EXPECT_EQ(heldLockCount(), 1u);
  ModVar::gsBaseIL = "KEIL05.db";
  EXPECT_EQ(giveBackHeldLocks(), 1);
  // Project 1 went from 1 to 0. Project 2 still holds the 1 it had before this program asked for
  // it.
  EXPECT_EQ(allLocks(), "0,1,2,0") << "another user's lock stays";
  EXPECT_EQ(heldLockCount(), 0u);
  EXPECT_EQ(giveBackHeldLocks(), 0);
}

}  // namespace
