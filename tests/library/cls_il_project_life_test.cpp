// A project's first store against other users' numbers, and its deletion with every child row.

#include <gtest/gtest.h>

#include <string>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// Stores projects for the first time and deletes them, then checks the project table and its five
// child tables together. Graba_Proyecto_Nuevo takes its record by reference: it clears child rows
// left under the number and, when another user has stored that number, moves to the next and
// writes it back into the record. Borrar_Proyecto removes a project with its child rows as one
// unit. Since the first store clears child rows, the tests store a project before they seed its
// children.
const std::string kNif = "A00000001";

// Must list the same tables that seedChildren fills, one row in each, because the tests expect 5
// as the full count for a project.
constexpr const char* kChildTables[] = {"TBQXILCO", "TBQXILGC", "TBQXILIN", "TBQXILDC", "TBQXILCP"};

// Not every number given here is the one stored: Graba_Proyecto_Nuevo may change it, so callers
// that need it read it back from the record.
T_clsIL project(std::int32_t idpro, const std::string& name, const std::string& accion = "I") {
  T_clsIL p;
  p.QXKE_NIF = kNif;
  p.QXKE_DISCRIMI = "0";
  p.QXKE_SUBTIPO = "IL";
  p.QXKE_IDPRO = idpro;
  p.QXKE_ACCI = accion;
  p.QXKE_DENCOR = name;
  return p;
}

// One row in every child table under the project's key.
void seedChildren(const AppDb& db, std::int32_t idpro) {
  // The text opens a VALUES list and each statement below adds its own number, or sex and age,
  // after it. For project 1 it reads 'A00000001', '0', 'IL', 1.
  const std::string key = "'" + kNif + "', '0', 'IL', " + std::to_string(idpro);
  db.exec(
      "INSERT INTO TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_SEXO, "
      "QXKE_EDAD) VALUES (" +
      key +
      ", 'M', '1');"
      "INSERT INTO TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO, "
      "QXKE_TIPO) VALUES (" +
      key +
      ", 1, '1');"
      "INSERT INTO TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDING) "
      "VALUES (" +
      key +
      ", 1);"
      "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) "
      "VALUES (" +
      key +
      ", 1);"
      "INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) "
      "VALUES (" +
      key + ", 1);");
}

// Rows are matched by project number alone, which is enough while a test database holds a single
// entity.
std::int64_t childRows(const AppDb& db, std::int32_t idpro) {
  std::int64_t n = 0;
  for (const char* table : kChildTables) {
    n += db.number(std::string("SELECT COUNT(*) FROM ") + table +
                   " WHERE QXKE_IDPRO = " + std::to_string(idpro));
  }
  return n;
}

}  // namespace

TEST(ProjectLife, BorrarProyectoTakesEveryChildRowAndLeavesTheOtherProjects) {
  AppDb db;
  ClsIL cls;
  for (std::int32_t id : {1, 2}) {
    T_clsIL p = project(id, "P" + std::to_string(id));
    ASSERT_TRUE(cls.Graba_Proyecto_Nuevo(db.path(), p));
    seedChildren(db, id);
  }
  // Confirms that the children are there, so that the 0 after the deletion means they were
  // removed.
  ASSERT_EQ(childRows(db, 1), 5);

  EXPECT_TRUE(cls.Borrar_Proyecto(db.path(), kNif, "0", "IL", 1));
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_IDPRO = 1"), 0);
  EXPECT_EQ(childRows(db, 1), 0);
  EXPECT_EQ(childRows(db, 2), 5) << "another project's rows stay";

  // A project that is gone already: nothing to delete, and the answer says so.
  EXPECT_FALSE(cls.Borrar_Proyecto(db.path(), kNif, "0", "IL", 1));
  // Project 2 exists, but not in the database named here. The call answers false instead of
  // throwing, and the real rows stay.
  EXPECT_FALSE(cls.Borrar_Proyecto(db.dir().file("missing.mdb"), kNif, "0", "IL", 2));
  EXPECT_EQ(childRows(db, 2), 5);
}

TEST(ProjectLife, BorrarProyectoIsWholeOrAbsent) {
  AppDb db;
  ClsIL cls;
  T_clsIL p = project(1, "P1");
  ASSERT_TRUE(cls.Graba_Proyecto_Nuevo(db.path(), p));
  seedChildren(db, 1);
  // The last child table refuses its delete: the project and the other rows must stay.
  db.exec("CREATE TRIGGER refuse BEFORE DELETE ON TBQXILCP BEGIN SELECT RAISE(ABORT, 'no'); END;");
  // A refused delete is reported as an exception, unlike a project that is not there, which gives
  // false. The deletes done before the refusal are undone with it.
  EXPECT_THROW(cls.Borrar_Proyecto(db.path(), kNif, "0", "IL", 1), ke::ado::Error);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 1);
  EXPECT_EQ(childRows(db, 1), 5);
}

TEST(ProjectLife, FirstStoreRenumbersWhenAnotherUserTookTheNumber) {
  struct Case {
    const char* what;
    // The number the other user stores between this user's initialisation and first store. It is 3
    // in the cases that collide, the same number this user was given.
    std::int32_t storedByOther;  // 0: none
    const char* otherAccion;
    std::int32_t expected;
  };
  // The last case has the other user store with action C. Both actions draw on one sequence, so it
  // collides just as the same action does.
  const Case cases[] = {
      {"number free", 0, "I", 3},
      {"same line took it", 3, "I", 4},
      {"the other line took it", 3, "C", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppDb db;
    ClsIL mine;
    ClsIL other;
    for (std::int32_t id : {1, 2}) {
      T_clsIL p = project(id, "OLD");
      ASSERT_TRUE(other.Graba_Proyecto_Nuevo(db.path(), p));
    }
    // With 1 and 2 stored the answer is 3, but nothing reserves it. That gap is what lets the
    // other instance take 3 before this one stores.
    T_clsIL p = mine.Inicializa_Proyecto(kNif, "0", db.path(), "S", "T", "IL", "I", "2005");
    ASSERT_EQ(p.QXKE_IDPRO, 3);
    p.QXKE_DENCOR = "MINE";
    if (c.storedByOther != 0) {
      T_clsIL theirs = project(c.storedByOther, "THEIRS", c.otherAccion);
      ASSERT_TRUE(other.Graba_Proyecto_Nuevo(db.path(), theirs));
    }
    ASSERT_TRUE(mine.Graba_Proyecto_Nuevo(db.path(), p));
    // The store writes the number it used back into p. When 3 is taken it stores under 4, and a
    // caller that kept the old 3 would point at the other user's project.
    EXPECT_EQ(p.QXKE_IDPRO, c.expected);
    EXPECT_EQ(db.value("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = " +
                       std::to_string(c.expected)),
              "MINE");
    if (c.storedByOther != 0) {
      EXPECT_EQ(db.value("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "THEIRS")
          << "the other user's project is never overwritten";
    }
  }
}

TEST(ProjectLife, FirstStoreLeavesNoOrphanRowsUnderItsNumberAndRefusesAFailedNumbering) {
  AppDb db;
  ClsIL cls;
  seedChildren(db, 1);  // left by a project deleted without its rows
  T_clsIL p = project(1, "NEW");
  ASSERT_TRUE(cls.Graba_Proyecto_Nuevo(db.path(), p));
  // The five leftover rows must go, or they would show up as children of the new project that now
  // holds number 1.
  EXPECT_EQ(childRows(db, 1), 0);

  T_clsIL unnumbered = project(0, "NONE");
  EXPECT_FALSE(cls.Graba_Proyecto_Nuevo(db.path(), unnumbered));
  T_clsIL elsewhere = project(5, "X");
  EXPECT_FALSE(cls.Graba_Proyecto_Nuevo(db.dir().file("missing.mdb"), elsewhere));
  // A store that could not connect leaves the caller's number as it was, so the record can be
  // stored again.
  EXPECT_EQ(elsewhere.QXKE_IDPRO, 5);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 1);
}
