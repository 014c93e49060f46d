// New numbers: the highest stored under the parent plus 1, or 1; each kind in its own scope.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;

namespace {

// Seeds a key-only row.
std::string project(const std::string& nif, const std::string& discrimi, const std::string& subtipo,
                    int idpro, const std::string& acci = "I") {
  return "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI) "
         "VALUES ('" +
         nif + "','" + discrimi + "','" + subtipo + "'," + std::to_string(idpro) + ",'" + acci +
         "');";
}
// The parent is fixed to entity A00000001 and subtype IL; project and discriminator can vary to
// seed rows outside the scope under test. extraCols and extraVals are appended as they are, so
// each must begin with its own comma and both must name the same number of items.
std::string child(const std::string& table, const std::string& numberColumn, int idpro, int number,
                  const std::string& discrimi = "0", const std::string& extraCols = "",
                  const std::string& extraVals = "") {
  return "INSERT INTO " + table + " (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, " +
         numberColumn + extraCols + ") VALUES ('A00000001','" + discrimi + "','IL'," +
         std::to_string(idpro) + "," + std::to_string(number) + extraVals + ");";
}
// Kind and number are separate columns. For expense(1, 2, "2") the row gets number 2 and the text
// '2' as its kind.
std::string expense(int idpro, int number, const std::string& tipo,
                    const std::string& discrimi = "0") {
  return child("TBQXILGC", "QXKE_IDGASTO", idpro, number, discrimi, ", QXKE_TIPO",
               ",'" + tipo + "'");
}

using Initialise = std::function<std::int32_t(ClsIL&, const std::string& db)>;

// The initialising operation of each kind, for entity A00000001/0, line IL, project 1.
const Initialise kProject = [](ClsIL& c, const std::string& db) {
  return c.Inicializa_Proyecto("A00000001", "0", db, "S", "T", "IL", "I", "2005").QXKE_IDPRO;
};
const Initialise kContractToDate = [](ClsIL& c, const std::string& db) {
  return c.Inicializa_ContratoFecha("A00000001", "0", db, "IL", 1).QXKE_IDCON;
};
// Later contracts live in TBQXILCP and contracts to date in TBQXILDC, so this must count from a
// different table than kContractToDate does, although both fill a QXKE_IDCON.
const Initialise kLaterContract = [](ClsIL& c, const std::string& db) {
  return c.Inicializa_ContratoPosterior("A00000001", "0", db, "IL", 1).QXKE_IDCON;
};
// Asks for an expense of kind 1. The cases also seed kind 2 to show that the number does not
// depend on the kind asked for.
const Initialise kExpense1 = [](ClsIL& c, const std::string& db) {
  return c.Inicializa_Gasto234("A00000001", "0", db, "IL", 1, 1).QXKE_IDGASTO;
};
const Initialise kIncome = [](ClsIL& c, const std::string& db) {
  return c.Inicializa_Ingreso("A00000001", "0", db, "IL", 1).QXKE_IDING;
};

// One row of the table below. The seed statements run in order on a new database, so a later one
// can delete what an earlier one inserted; what names the case in a failure message.
struct NumberingCase {
  const char* what;
  std::vector<std::string> seed;
  Initialise initialise;
  std::int32_t expected;
};

}  // namespace

TEST(Numbering, NextNumberPerKindAndScope) {
  // For projects the scope is the entity, NIF plus discriminator: subtype and action do not split
  // it, so project 7 under ES makes the next IL project 8. For the child kinds the scope is one
  // project and one table. Gaps are not filled, so 1 and 3 give 4, while a deleted highest number
  // comes back: 1 and 2 without 2 give 2 again.
  const std::vector<NumberingCase> cases = {
      {"first project of an entity", {}, kProject, 1},
      {"projects 1, 2, 5",
       {project("A00000001", "0", "IL", 1), project("A00000001", "0", "IL", 2),
        project("A00000001", "0", "IL", 5)},
       kProject,
       6},
      {"insertion 1 and contracting 2",
       {project("A00000001", "0", "IL", 1, "I"), project("A00000001", "0", "IL", 2, "C")},
       kProject,
       3},
      {"a project under another subtype counts",
       {project("A00000001", "0", "IL", 1), project("A00000001", "0", "ES", 7)},
       kProject,
       8},
      {"other entities do not count",
       {project("B00000002", "0", "IL", 9), project("A00000001", "1", "IL", 4)},
       kProject,
       1},
      {"the highest project deleted is handed out again",
       {project("A00000001", "0", "IL", 1), project("A00000001", "0", "IL", 2),
        "DELETE FROM TBQXILPR WHERE QXKE_IDPRO = 2;"},
       kProject,
       2},
      {"first contract to date", {}, kContractToDate, 1},
      {"contracts 1, 3: the gap stays",
       {child("TBQXILDC", "QXKE_IDCON", 1, 1), child("TBQXILDC", "QXKE_IDCON", 1, 3)},
       kContractToDate,
       4},
      {"each contract table numbers on its own",
       {child("TBQXILCP", "QXKE_IDCON", 1, 5)},
       kContractToDate,
       1},
      {"later contracts 5",
       {child("TBQXILCP", "QXKE_IDCON", 1, 5), child("TBQXILDC", "QXKE_IDCON", 1, 9)},
       kLaterContract,
       6},
      {"another project's contracts do not count",
       {child("TBQXILCP", "QXKE_IDCON", 2, 3)},
       kLaterContract,
       1},
      {"one expense sequence over both kinds",
       {expense(1, 1, "1"), expense(1, 2, "2")},
       kExpense1,
       3},
      {"expenses of another project or discriminator do not count",
       {expense(2, 4, "1"), expense(1, 6, "1", "1")},
       kExpense1,
       1},
      {"incomes 1, 2",
       {child("TBQXILIN", "QXKE_IDING", 1, 1), child("TBQXILIN", "QXKE_IDING", 1, 2)},
       kIncome,
       3},
      {"another project's incomes do not count",
       {child("TBQXILIN", "QXKE_IDING", 3, 8)},
       kIncome,
       1},
      // No number is left above the largest: the record carries 0, which no store accepts.
      {"project at the largest number", {project("A00000001", "0", "IL", 2147483647)}, kProject, 0},
      {"contract at the largest number",
       {child("TBQXILDC", "QXKE_IDCON", 1, 2147483647)},
       kContractToDate,
       0},
      {"expense at the largest number", {expense(1, 2147483647, "2")}, kExpense1, 0},
  };
  for (const auto& c : cases) {
    // A new database and a new instance for each case keep seeded rows and working records from
    // leaking into the next one.
    ke::test::AppDb db;
    for (const auto& s : c.seed) db.exec(s);
    ClsIL cls;
    EXPECT_EQ(c.initialise(cls, db.path()), c.expected) << c.what;
    // Initialising stores no row, so asking again finds the same highest number. Two users can
    // therefore hold the same number until one of them stores.
    EXPECT_EQ(c.initialise(cls, db.path()), c.expected) << c.what << ": nothing is reserved";
  }
}

TEST(Numbering, WritesOnlyTheNumberOfTheWorkingRecord) {
  ke::test::AppDb db;
  db.exec(expense(1, 1, "1") + expense(1, 2, "2"));
  ClsIL cls;
  T_clsGasto234 g;
  g.QXKE_NIF = "A00000001";
  g.QXKE_DISCRIMI = "0";
  g.QXKE_SUBTIPO = "IL";
  g.QXKE_IDPRO = 1;
  g.QXKE_IDGASTO = 2;
  g.QXKE_CONCEPTO = "SEGURO";
  // Modificar finds expense 2 and changes it, so the highest number stays 2. The call also leaves
  // g as the working expense, which the next step relies on.
  cls.Graba_Gasto234(db.path(), Modo_Grabar::Modificar, g);

  // The result is an optional compared with a plain number, so a failed numbering would not pass
  // as 3.
  EXPECT_EQ(cls.Obten_Numero_Gasto234(db.path(), "A00000001", "0", "IL", 1), 3);
  // All other fields of the working expense must survive, the concept included; the numbering
  // replaces 2 by 3 and nothing else.
  T_clsGasto234 expected = g;
  expected.QXKE_IDGASTO = 3;
  EXPECT_EQ(cls.working().gasto234, expected);
}

TEST(Numbering, FailedNumberingIsReportedAndNeverStored) {
  ke::test::AppDb db;
  db.exec(project("A00000001", "0", "IL", 1) + child("TBQXILIN", "QXKE_IDING", 1, 4));
  const std::string missing = db.dir().file("NONE.MDB");
  ClsIL cls;
  // Puts 5, the stored 4 plus 1, into the working income. Without this known value the check that
  // a failed numbering leaves it alone would prove nothing.
  ASSERT_EQ(cls.Obten_Numero_Ingreso(db.path(), "A00000001", "0", "IL", 1), 5);

  // The numbering itself leaves the working number alone and says it failed.
  EXPECT_EQ(cls.Obten_Numero_Ingreso(missing, "A00000001", "0", "IL", 1), std::nullopt);
  EXPECT_EQ(cls.working().ingreso.QXKE_IDING, 5);
  // A new record never carries a stale number: it carries 0, which no store accepts.
  const T_clsIngreso i = cls.Inicializa_Ingreso("A00000001", "0", missing, "IL", 1);
  EXPECT_EQ(i.QXKE_IDING, 0);
  // The store is tried on the good database, so the refusal comes from the number 0 and not from
  // the connection.
  EXPECT_FALSE(cls.Graba_Ingreso(db.path(), i));

  const T_clsIL p = cls.Inicializa_Proyecto("A00000001", "0", missing, "S", "T", "IL", "C", "2005");
  EXPECT_EQ(p.QXKE_IDPRO, 0);
  EXPECT_FALSE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  // One row in each table is what the seed put there, so neither refused store added anything.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 1);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILIN"), 1);
  // The failed attempts must not leave a new, empty database behind at the path.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Numbering, InitialisedProjectRecord) {
  ke::test::AppDb db;
  ClsIL cls;
  // A writer copies its record into the working records, even when no row matches. That is the way
  // used here to give the instance totals and leftovers from earlier work before a new project is
  // initialised.
  T_clsIL carried;
  carried.QXKE_NIF = "A00000001";
  carried.QXKE_DISCRIMI = "0";
  carried.QXKE_SUBTIPO = "IL";
  carried.QXKE_IDPRO = 99;  // no such row: the writer stores nothing
  carried.QXKE_DENCOR = "OTRO";
  carried.Total1 = 12.5;
  carried.Total2 = 3.0;
  cls.Actualiza_Ingreso_Proyecto(db.path(), carried);

  const T_clsIL p =
      cls.Inicializa_Proyecto("A00000001", "0", db.path(), "SERIL", "TIPIL", "IL", "C", "2005");
  // Holds the arguments, the new number and the two totals. The name OTRO and the number 99 of the
  // carried record must be gone, since an initialised project starts from an empty record in all
  // but the totals.
  T_clsIL expected;
  expected.QXKE_NIF = "A00000001";
  expected.QXKE_DISCRIMI = "0";
  expected.QXKE_IDPRO = 1;
  expected.QXKE_SERV = "SERIL";
  expected.QXKE_TIPO = "TIPIL";
  expected.QXKE_SUBTIPO = "IL";
  expected.QXKE_ANIO = "2005";
  expected.QXKE_ACCI = "C";
  expected.Total1 = 12.5;  // the working totals are not touched
  expected.Total2 = 3.0;
  EXPECT_EQ(p, expected);
  EXPECT_EQ(cls.working().proyecto, expected);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 0) << "nothing is stored";
}

TEST(Numbering, InstancesKeepTheirOwnWorkingRecords) {
  ke::test::AppDb db;
  db.exec(child("TBQXILDC", "QXKE_IDCON", 1, 2));
  ClsIL one, two;
  one.Inicializa_ContratoFecha("A00000001", "0", db.path(), "IL", 1);
  EXPECT_EQ(one.working().contratoFecha.QXKE_IDCON, 3);
  // Both instances live in the same process, so a working record shared between them would show
  // the 3 here too.
  EXPECT_EQ(two.working().contratoFecha, T_clsContratoFecha{});
}
