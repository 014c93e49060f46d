// A project's totals: the sums of its child rows, and the writers of its figures and flag.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// The subtype is fixed to IL here and in keyValues, so the same three arguments name the same
// project in the record and in the seeded rows. Fields not set here keep the defaults of T_clsIL.
T_clsIL projectKey(const std::string& nif, const std::string& discrimi, std::int32_t idpro) {
  T_clsIL p;
  p.QXKE_NIF = nif;
  p.QXKE_DISCRIMI = discrimi;
  p.QXKE_SUBTIPO = "IL";
  p.QXKE_IDPRO = idpro;
  return p;
}

// Gives the four key columns as SQL literals in the order NIF, discriminator, subtype, project
// number, which is how the INSERT statements here name them: A00000001, 0 and 1 become
// 'A00000001','0','IL',1. The texts are pasted in unescaped, so they must hold no quote.
std::string keyValues(const std::string& nif, const std::string& discrimi, int idpro) {
  return "'" + nif + "','" + discrimi + "','IL'," + std::to_string(idpro);
}

// Project A/0/1 with expenses of both kinds, incomes and statistics; rows of the same project
// number under another discriminator and of another project of the same entity beside it.
void seedChildren(const AppDb& db) {
  std::string sql;
  // One counter numbers expenses and incomes of all projects, so no child number repeats. It is
  // raised before use, so the first is 1.
  int n = 0;
  // Amounts arrive as SQL text and not as numbers, which lets a row carry NULL.
  auto expense = [&](const std::string& key, const char* tipo, const char* importe,
                     const char* impimp) {
    sql +=
        "INSERT INTO TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO, "
        "QXKE_TIPO, QXKE_IMPORTE, QXKE_IMPIMP) VALUES (" +
        key + "," + std::to_string(++n) + ",'" + tipo + "'," + importe + "," + impimp + ");";
  };
  auto income = [&](const std::string& key, const char* importe) {
    sql +=
        "INSERT INTO TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDING, "
        "QXKE_IMPORTE) VALUES (" +
        key + "," + std::to_string(++n) + "," + importe + ");";
  };
  auto cell = [&](const std::string& key, const char* sexo, const char* edad, const char* part) {
    sql +=
        "INSERT INTO TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_SEXO, "
        "QXKE_EDAD, QXKE_PART) VALUES (" +
        key + ",'" + sexo + "','" + edad + "'," + part + ");";
  };
  const std::string a1 = keyValues("A00000001", "0", 1);
  // Kind 1 sums to 100.5 + 20 = 120.5 and, as the NULL adds nothing, 80.25; kind 2 gives 7 and 7.
  expense(a1, "1", "100.5", "80.25");
  expense(a1, "1", "20", "NULL");
  expense(a1, "2", "7", "7");
  // 1000 + 250.5 = 1250.5; the NULL income must not turn the sum into NULL.
  income(a1, "1000");
  income(a1, "250.5");
  income(a1, "NULL");
  // Ages are summed together: M gives 3 + 2 = 5 with the NULL cell left out, H gives 4.
  cell(a1, "M", "1", "3");
  cell(a1, "M", "9", "2");
  cell(a1, "H", "1", "4");
  cell(a1, "M", "2", "NULL");
  // Each neighbour differs from project A/0/1 in one key part: discriminator, project number or
  // entity. A sum that left that part out of its condition would take in 9999 or 999 and miss the
  // expected figure.
  for (const std::string& other : {keyValues("A00000001", "1", 1), keyValues("A00000001", "0", 2),
                                   keyValues("B00000002", "0", 1)}) {
    expense(other, "1", "9999", "9999");
    expense(other, "2", "9999", "9999");
    income(other, "9999");
    cell(other, "M", "1", "999");
    cell(other, "H", "1", "999");
  }
  db.exec(sql);
}

}  // namespace

TEST(Totals, SumsByKindAreIsolatedPerProjectAndEntity) {
  AppDb db;
  seedChildren(db);
  ClsIL cls;
  const T_clsIL a1 = projectKey("A00000001", "0", 1);
  struct ExpenseCase {
    std::int16_t kind;
    Totales expected;
  };
  // Kinds 0 and 3 have no seeded rows and must give zeros, not a failure. The exact comparison
  // holds because 120.5, 80.25 and 7 have exact binary forms.
  for (const ExpenseCase& c : std::vector<ExpenseCase>{
           {1, {120.5, 80.25}}, {2, {7.0, 7.0}}, {0, {0.0, 0.0}}, {3, {0.0, 0.0}}}) {
    EXPECT_EQ(cls.Calcular_Gasto_Proyecto(db.path(), c.kind, a1), c.expected) << "kind " << c.kind;
  }
  EXPECT_DOUBLE_EQ(cls.Calcular_Ingreso_Proyecto(db.path(), a1), 1250.5);
  EXPECT_DOUBLE_EQ(cls.Calcular_Participantes_Proyecto(db.path(), a1, "M"), 5.0);
  EXPECT_DOUBLE_EQ(cls.Calcular_Participantes_Proyecto(db.path(), a1, "H"), 4.0);
  EXPECT_DOUBLE_EQ(cls.Calcular_Participantes_Proyecto(db.path(), a1, "X"), 0.0);

  // A project without child rows sums to 0.
  const T_clsIL empty = projectKey("A00000001", "0", 3);
  EXPECT_EQ(cls.Calcular_Gasto_Proyecto(db.path(), 1, empty), Totales{});
  EXPECT_DOUBLE_EQ(cls.Calcular_Ingreso_Proyecto(db.path(), empty), 0.0);
  EXPECT_DOUBLE_EQ(cls.Calcular_Participantes_Proyecto(db.path(), empty, "M"), 0.0);
  // Earlier calls passed a1, so this also shows that a later call replaces the working record.
  EXPECT_EQ(cls.working().proyecto, empty) << "the record given is the working record";
}

TEST(Totals, EachWriterStoresOnlyItsOwnColumns) {
  // Columns that the writers may touch, as stored after each call.
  const char* kColumns =
      "QXKE_GASTO1 || '|' || QXKE_GASTO2 || '|' || QXKE_IMPPRE || '|' || QXKE_INGENT || '|' || "
      "QXKE_TOTAL || '|' || QXKE_VALIDADO || '|' || QXKE_INGPRO || '|' || QXKE_DENCOR";
  // The row starts as 1, 2, 3, 4, 5, 0, 5, ANTES and the record carries 10, 20, 30, 40, 50, true,
  // 99, DESPUES. A tenfold figure in the stored text therefore marks a column that was written,
  // and an unchanged one a column left alone.
  struct Case {
    const char* what;
    std::function<bool(ClsIL&, const std::string&, const T_clsIL&)> write;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {"expense kind 1",
       [](ClsIL& c, const std::string& db, const T_clsIL& p) {
         return c.Actualiza_Gasto_Proyecto(db, 1, p);
       },
       "10.0|2.0|30.0|4.0|50.0|1|5.0|ANTES"},
      {"expense kind 2",
       [](ClsIL& c, const std::string& db, const T_clsIL& p) {
         return c.Actualiza_Gasto_Proyecto(db, 2, p);
       },
       "1.0|20.0|30.0|4.0|50.0|1|5.0|ANTES"},
      {"expense kind 3",
       [](ClsIL& c, const std::string& db, const T_clsIL& p) {
         // With a kind other than 1 or 2 neither expense column changes, yet QXKE_IMPPRE,
         // QXKE_TOTAL and the flag are still stored.
         return c.Actualiza_Gasto_Proyecto(db, 3, p);
       },
       "1.0|2.0|30.0|4.0|50.0|1|5.0|ANTES"},
      {"incomes",
       [](ClsIL& c, const std::string& db, const T_clsIL& p) {
         return c.Actualiza_Ingreso_Proyecto(db, p);
       },
       "1.0|2.0|3.0|40.0|50.0|1|5.0|ANTES"},
      {"checked flag",
       [](ClsIL& c, const std::string& db, const T_clsIL& p) { return c.Validar_Proyecto(db, p); },
       "1.0|2.0|3.0|4.0|5.0|1|5.0|ANTES"},
  };
  for (const Case& c : cases) {
    // A new database for each case, so that no case sees what another wrote.
    AppDb db;
    // All eight compared columns get a value: in SQLite the || operator gives NULL as soon as one
    // operand is NULL, and the comparison would have no text to look at.
    db.exec(
        "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_GASTO1, "
        "QXKE_GASTO2, "
        "QXKE_IMPPRE, QXKE_INGENT, QXKE_TOTAL, QXKE_VALIDADO, QXKE_INGPRO, QXKE_DENCOR) VALUES (" +
        keyValues("A00000001", "0", 1) + ", 1, 2, 3, 4, 5, 0, 5, 'ANTES');");
    T_clsIL p = projectKey("A00000001", "0", 1);
    p.QXKE_GASTO1 = 10;
    p.QXKE_GASTO2 = 20;
    p.QXKE_IMPPRE = 30;
    p.QXKE_INGENT = 40;
    p.QXKE_TOTAL = 50;
    p.QXKE_VALIDADO = true;
    // No writer stores this figure or the text below it, so 5.0 and ANTES must survive in all
    // cases.
    p.QXKE_INGPRO = 99;
    p.QXKE_DENCOR = "DESPUES";
    ClsIL cls;
    EXPECT_TRUE(c.write(cls, db.path(), p)) << c.what;
    EXPECT_EQ(db.value(std::string("SELECT ") + kColumns + " FROM TBQXILPR"), c.stored) << c.what;
    // The working record is the whole record given, including the fields that the writer did not
    // store.
    EXPECT_EQ(cls.working().proyecto, p) << c.what;

    // The flag is the caller's: False is stored as readily as True.
    p.QXKE_VALIDADO = false;
    EXPECT_TRUE(c.write(cls, db.path(), p)) << c.what;
    EXPECT_EQ(db.number("SELECT QXKE_VALIDADO FROM TBQXILPR"), 0) << c.what;

    // A project that has no row gets none, and the caller hears of it.
    EXPECT_FALSE(c.write(cls, db.path(), projectKey("A00000001", "0", 2))) << c.what;
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 1) << c.what;
  }
}
