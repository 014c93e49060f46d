// The social-economy, line-80 and personnel-expense record kinds of ClsIL, on a database made
// from the application schema: numbering, initialising, storing, reading, deleting, totals,
// empty dates, refused keys and numbers, and databases that cannot be opened.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/cls_il.h"
#include "library/keado05.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace KEIL05LIB;
using ke::test::TempDir;

// The leading blank is part of the key. The three project seed rows further down spell ' B1234567'
// out as a literal, so a change here must be made there too, or those rows stop matching the
// lookups.
const std::string kNif = " B1234567";
const std::string kDis = "0";
const std::string kSub = "IL";
// The two titles Graba_Proyecto80 is expected to store, whatever titles the caller's record holds.
// They are compared with the stored text exactly, so accents and spacing count.
constexpr const char* kTitleEs = "Fomento de la estabilidad y mejora de la calidad en el empleo";
constexpr const char* kTitleEu = "Enpleguan egonkortasuna sustatzea eta kalitatea hobetzea";

// An application database made from the schema, with raw access for seeding and checking.
class Fixture {
 public:
  // Builds a fresh database holding the tables of application.sql, so a test starts without rows
  // of its own kinds and cannot see those of another test.
  Fixture() : path(dir.file("IL.MDB")) {
    ke::test::makeDatabase(path,
                           ke::test::readFile(std::string(KE_SCHEMA_DIR) + "/application.sql"));
  }

  // Goes through the same helper that created the database, on the same path, so several INSERT
  // statements can be joined into one string and run against the existing tables.
  void exec(const std::string& sql) const { ke::test::makeDatabase(path, sql); }

  // Every row of a query as column -> value text ("NULL" for Null).
  std::vector<std::map<std::string, std::string>> rows(const std::string& sql) const {
    // The checks bypass ClsIL and read through SQLite directly, so a mistake shared by its writing
    // and reading code would still show. Opening read-only also means a check can neither change
    // the database nor create a missing file.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::vector<std::map<std::string, std::string>> out;
    // A statement that does not prepare gives an empty result, just like a query that finds no
    // row. COUNT(*) queries tell the two apart, since they return one row even on an empty table.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
          // SQLite returns a null pointer for a Null column, which must not reach std::string. The
          // text belongs to the statement and lasts only until the next step, so it is copied into
          // the map at once.
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
          // The column name is the key, so two result columns of the same name would collapse into
          // one. Computed columns need an alias to be looked up, as the deletion queries do with
          // K.
          row[sqlite3_column_name(st, i)] = t ? t : "NULL";
        }
        out.push_back(std::move(row));
      }
    }
    // The statement has to be finalized before the connection is closed, because sqlite3_close
    // refuses to close while a statement is still open. Finalizing a null statement, left by a
    // failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }

  // The first column of the first row, "NULL" for Null, "<none>" without a row.
  std::string cell(const std::string& sql) const {
    const auto r = rows(sql);
    // A row is a map sorted by column name, so begin() follows the alphabet and not the order of
    // the SELECT. Callers therefore pass queries with a single column.
    return r.empty() ? "<none>" : r.front().begin()->second;
  }

  // Turns the rows of the seven tables into one text, so that comparing two dumps shows whether an
  // operation wrote anything. Row order follows rowid and column order follows the name, which
  // keeps the text repeatable. Empty tables add nothing, so a database without rows dumps as "".
  std::string dumpOfTables() const {
    std::string all;
    for (const char* t :
         {"DBQXESPR", "DBQXESSO", "DBQX80PR", "DBQX80DC", "DBQXILGP", "DBQXILDC", "TBQXILPR"}) {
      for (const auto& row : rows(std::string("SELECT * FROM ") + t + " ORDER BY rowid")) {
        all += t;
        for (const auto& [k, v] : row) all += "|" + k + "=" + v;
        all += "\n";
      }
    }
    return all;
  }

  // Puts the database behind a password through the library's own connection. ASSERT_EQ returns
  // from the enclosing function, which is why this one is void; a failure leaves protect() but
  // does not stop the test that called it.
  void protect(const std::string& password) const {
    KEADO05 ado;
    ConnectionPtr c;
    ASSERT_EQ(ado.ConectaADO(c, path), 0);
    ke::ado::setDatabasePassword(*c, password);
    ado.DesConectaADO(c);
  }

  // Must stay declared before path: members are initialised in declaration order, and the
  // constructor derives path from dir.
  TempDir dir;
  std::string path;
};

// The amount goes into the SQL unquoted, so a caller can pass "1.5" for a number or "NULL" for an
// unstated amount. The columns not named here are left to the schema.
std::string partnerRow(const std::string& dis, const std::string& sub, int id,
                       const std::string& desembol = "0") {
  return "INSERT INTO DBQXESSO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDSO, QXKE_DESEMBOL) "
         "VALUES ('" +
         kNif + "', '" + dis + "', '" + sub + "', " + std::to_string(id) + ", " + desembol + ");";
}
// Seeds a contract with nothing but its key columns, enough for numbering, lookup and deletion.
std::string contract80Row(const std::string& dis, const std::string& sub, int id) {
  return "INSERT INTO DBQX80DC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDCON) VALUES ('" +
         kNif + "', '" + dis + "', '" + sub + "', " + std::to_string(id) + ");";
}
// Takes the project before the expense number, the reverse of expense() below. The subtype comes
// last because few seeds need one other than kSub.
std::string expenseRow(int project, int id, const std::string& sub = kSub) {
  return "INSERT INTO DBQXILGP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO) "
         "VALUES ('" +
         kNif + "', '" + kDis + "', '" + sub + "', " + std::to_string(project) + ", " +
         std::to_string(id) + ");";
}
// Seeds a row of DBQXILDC, the table whose pay Calcular_Retribucion_Proyecto adds up by project.
// As in partnerRow, the amount is unquoted so that "NULL" becomes a real Null.
std::string payRow(int project, int id, const std::string& pay) {
  return "INSERT INTO DBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
         "QXKE_RETRIBUCION) VALUES ('" +
         kNif + "', '" + kDis + "', '" + kSub + "', " + std::to_string(project) + ", " +
         std::to_string(id) + ", " + pay + ");";
}
// Has the same key as esProject() but another service, type, year, file number and capital, and
// the flag unset. A writer that touched more columns than it should would therefore leave a
// visible difference.
const std::string kEsProjectRow =
    "INSERT INTO DBQXESPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_SERV, QXKE_TIPO, QXKE_ANIO, "
    "QXKE_NUMEXP, QXKE_RESP, QXKE_FCAPITALPR, QXKE_VALIDADO) VALUES (' B1234567', '0', 'IL', 'S1', "
    "'T1', '2004', 7, 'ARANA', 1.0, 0);";
// Shares its key with project80() and differs from it in the service, type, year and number
// columns. QXKE_RESP is not set, and reading the row is expected to give "" for it.
const std::string k80ProjectRow =
    "INSERT INTO DBQX80PR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_SERV, QXKE_TIPO, QXKE_ANIO, "
    "QXKE_NUMEXP, QXKE_VALIDADO) VALUES (' B1234567', '0', 'IL', 'S1', 'T1', '2004', 7, 0);";
// Both flags are 1 while ilProject() carries QXKE_VALIDADO as false, so a total writer that also
// stored the flag would be caught. The amounts 1.0 and 2.0 differ from the 3000.5 and 4000.25 that
// it should write.
const std::string kIlProjectRow =
    "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_RESP, "
    "QXKE_GASTO1, QXKE_IMPPRE, QXKE_TOTAL, QXKE_VALIDADO, QXKE_BLOQUEO) VALUES (' B1234567', '0', "
    "'IL', 1, 'ARANA', 10.0, 1.0, 2.0, 1, 1);";

// A social-economy project with values of several types. The apostrophe in O'DONNELL would break a
// statement that pasted text between quotes unescaped, and the round trip compares the whole
// record, including the fields left at their defaults.
T_clsES esProject() {
  T_clsES p;
  p.QXKE_NIF = kNif;
  p.QXKE_DISCRIMI = kDis;
  p.QXKE_SERV = "S1";
  p.QXKE_TIPO = "T1";
  p.QXKE_SUBTIPO = kSub;
  p.QXKE_ANIO = "2005";
  p.QXKE_NUMEXP = 12;
  p.QXKE_RESP = "O'DONNELL";
  p.QXKE_FECINSC = "01/02/2005";
  p.QXKE_DESCRIP = "COOPERATIVA";
  p.QXKE_IVMOBILIA = 250.75;
  p.QXKE_FCAPITALPR = 3.5;
  p.QXKE_IGOTROSING = 9.25;
  p.QXKE_VALIDADO = true;
  return p;
}

// A partner whose number can be varied while the other fields stay fixed. Tests that change one
// field can then compare whole records, and the apostrophe checks text handling here too.
T_clsSocioES partner(int id = 1) {
  T_clsSocioES s;
  s.QXKE_NIF = kNif;
  s.QXKE_DISCRIMI = kDis;
  s.QXKE_SUBTIPO = kSub;
  s.QXKE_IDSO = id;
  s.QXKE_NOMBRE = "MIREN";
  s.QXKE_APELLIDO1 = "O'DONNELL";
  s.QXKE_FECNAC = "03/04/1970";
  s.QXKE_SEXO = 2;
  s.QXKE_DESEMBOL = 1.5;
  s.QXKE_COLEC3 = true;
  s.QXKE_DESC_RIESG = "RIESGO";
  s.QXKE_VALIDADO = true;
  return s;
}

// The two titles differ on purpose from kTitleEs and kTitleEu. They should stay in the working
// record while the table receives the fixed ones.
T_cls80 project80() {
  T_cls80 p;
  p.QXKE_NIF = kNif;
  p.QXKE_DISCRIMI = kDis;
  p.QXKE_SERV = "S8";
  p.QXKE_TIPO = "T8";
  p.QXKE_SUBTIPO = kSub;
  p.QXKE_ANIO = "2005";
  p.QXKE_NUMEXP = 3;
  p.QXKE_RESP = "ARANA";
  p.QXKE_DESC_CAS = "otro título";
  p.QXKE_DESC_EUS = "beste izenburua";
  p.QXKE_VALIDADO = true;
  return p;
}

// The four dates are all different, so two date columns swapped on writing or reading would break
// the comparison after a round trip. The same holds for the two hour fields, 1700 and 1720.
T_clsContrato80 contract80(int id = 1) {
  T_clsContrato80 c;
  c.QXKE_NIF = kNif;
  c.QXKE_DISCRIMI = kDis;
  c.QXKE_SUBTIPO = kSub;
  c.QXKE_IDCON = id;
  c.QXKE_NOMBRE = "JON";
  c.QXKE_SEXO = 1;
  c.QXKE_FECNAC = "05/06/1980";
  c.QXKE_FECINI = "01/01/2005";
  c.QXKE_FECFIN = "31/12/2005";
  c.QXKE_FEC_CONV = "01/07/2005";
  c.QXKE_JORNADA = 2;
  c.QXKE_CONV = true;
  c.QXKE_RETRIBUCION = 18000.5;
  c.QXKE_RIESG = true;
  c.QXKE_HORAS_CONT = 1700;
  c.QXKE_HORAS_CONV = 1720;
  c.QXKE_VALIDADO = true;
  return c;
}

// The expense number comes first and the project second, so expense(2, 3) is expense 2 of project
// 3. Both take part in the key.
T_clsGasto1 expense(int id = 1, int project = 1) {
  T_clsGasto1 g;
  g.QXKE_NIF = kNif;
  g.QXKE_DISCRIMI = kDis;
  g.QXKE_SUBTIPO = kSub;
  g.QXKE_IDPRO = project;
  g.QXKE_IDGASTO = id;
  g.QXKE_NOMBRE = "AMAIA";
  g.QXKE_CATEGORIA = "TÉCNICA";
  g.QXKE_HORAS = 40;
  g.QXKE_IMPHORA = 20.5;
  g.QXKE_IMPORTE = 820.0;
  return g;
}

// The record passed to the pay total and to the writer of the total columns. It names project 1,
// which is the project of kIlProjectRow.
T_clsIL ilProject() {
  T_clsIL p;
  p.QXKE_NIF = kNif;
  p.QXKE_DISCRIMI = kDis;
  p.QXKE_SUBTIPO = kSub;
  p.QXKE_IDPRO = 1;
  p.QXKE_IMPPRE = 3000.5;
  p.QXKE_TOTAL = 4000.25;
  p.QXKE_VALIDADO = false;
  return p;
}

// ---------------------------------------------------------------------------------------------

TEST(OlderKinds, NumberingIsHighestPlusOneWithinItsScope) {
  using Numbering = std::function<NumberResult(ClsIL&, const std::string&)>;
  // The lambdas fix the key, so that one table of cases can drive three numbering methods with
  // different parameters. Expenses need two of them, because their numbers run separately within
  // each project.
  const Numbering partners = [](ClsIL& il, const std::string& db) {
    return il.Obten_Numero_SocioES(db, kNif, kDis, kSub);
  };
  const Numbering contracts = [](ClsIL& il, const std::string& db) {
    return il.Obten_Numero_Contrato80(db, kNif, kDis, kSub);
  };
  const Numbering expensesOf1 = [](ClsIL& il, const std::string& db) {
    return il.Obten_Numero_Gasto1(db, kNif, kDis, kSub, 1);
  };
  const Numbering expensesOf2 = [](ClsIL& il, const std::string& db) {
    return il.Obten_Numero_Gasto1(db, kNif, kDis, kSub, 2);
  };
  struct Case {
    const char* what;
    std::string seed;
    Numbering number;
    std::function<std::int32_t(const ClsIL&)> working;
    std::int32_t expected;
  };
  // A numbering method both returns the number and leaves it in the working record of its kind.
  // These readers let the loop check the second effect.
  const auto workingPartner = [](const ClsIL& il) { return il.working().socioES.QXKE_IDSO; };
  const auto workingContract = [](const ClsIL& il) { return il.working().contrato80.QXKE_IDCON; };
  const auto workingExpense = [](const ClsIL& il) { return il.working().gasto1.QXKE_IDGASTO; };
  // The gaps show that the highest number counts and not the count of rows: 1, 2 and 5 give 6, not
  // 4. Rows outside the scope are ignored, so expenses 1 and 2 of project 1 give 3 although
  // project 2 already has a 7.
  const std::vector<Case> cases = {
      {"first partner", "", partners, workingPartner, 1},
      {"partners 1, 2, 5",
       partnerRow(kDis, kSub, 1) + partnerRow(kDis, kSub, 2) + partnerRow(kDis, kSub, 5), partners,
       workingPartner, 6},
      {"partners of another discriminator or subtype",
       partnerRow("1", kSub, 8) + partnerRow(kDis, "XX", 9), partners, workingPartner, 1},
      {"first contract", "", contracts, workingContract, 1},
      {"contracts 1, 2, 5 and another subtype's 9",
       contract80Row(kDis, kSub, 1) + contract80Row(kDis, kSub, 2) + contract80Row(kDis, kSub, 5) +
           contract80Row(kDis, "XX", 9),
       contracts, workingContract, 6},
      {"expenses of project 1", expenseRow(1, 1) + expenseRow(1, 2) + expenseRow(2, 7), expensesOf1,
       workingExpense, 3},
      {"first expense of project 2", expenseRow(1, 1) + expenseRow(1, 2), expensesOf2,
       workingExpense, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new database and a new object for each case, so neither seeds nor a working number carry
    // over to the next one.
    Fixture db;
    if (!c.seed.empty()) db.exec(c.seed);
    ClsIL il;
    EXPECT_EQ(c.number(il, db.path), NumberResult(c.expected));
    EXPECT_EQ(c.working(il), c.expected);
  }
}

TEST(OlderKinds, ADeletedNewestContractNumberIsHandedOutAgain) {
  Fixture db;
  db.exec(contract80Row(kDis, kSub, 1) + contract80Row(kDis, kSub, 2) +
          contract80Row(kDis, kSub, 5));
  ClsIL il;
  // Initialising proposes a number without reserving it: no row exists until Graba_Contrato80
  // runs. With 1, 2 and 5 stored the proposal is 6.
  const T_clsContrato80 c = il.Inicializa_Contrato80(kNif, kDis, db.path, kSub);
  ASSERT_EQ(c.QXKE_IDCON, 6);
  EXPECT_TRUE(il.Graba_Contrato80(db.path, Modo_Grabar::NUEVO, c));
  EXPECT_EQ(il.Obten_Numero_Contrato80(db.path, kNif, kDis, kSub), NumberResult(7));
  // Once 6 is stored the next number is 7. Deleting 6 makes 5 the highest again, so 6 comes back,
  // because nothing but the rows themselves remembers which numbers were used.
  EXPECT_TRUE(il.Borrar_Contrato80(db.path, kNif, kDis, kSub, 6));
  EXPECT_EQ(il.Obten_Numero_Contrato80(db.path, kNif, kDis, kSub), NumberResult(6));
}

TEST(OlderKinds, InitialisingGivesKeysNumberAndEmptyFieldsWhateverTheWorkingRecordHeld) {
  Fixture db;
  // The highest stored number is 4 for each kind, so each initialised record should get 5. The
  // expense belongs to project 9 and counts only when that project is asked for.
  db.exec(partnerRow(kDis, kSub, 4) + contract80Row(kDis, kSub, 4) + expenseRow(9, 4));
  ClsIL il;
  // Fill every working record with a full record of other keys first.
  il.Graba_SocioES(db.dir.file("none.MDB"), Modo_Grabar::NUEVO, partner(2));
  // These stores name a file that does not exist, so nothing is written, yet the caller's record
  // is still taken over as the working record. That is the effect wanted here, and the reason the
  // results are ignored.
  il.Graba_Contrato80(db.dir.file("none.MDB"), Modo_Grabar::NUEVO, contract80(2));
  il.Graba_Gasto1(db.dir.file("none.MDB"), Modo_Grabar::NUEVO, expense(2, 3));

  T_clsSocioES s;
  // The expected record is a default one with just the keys and the number filled in. Comparing
  // whole records catches any field left over from partner(2), such as its name or its true flags.
  s.QXKE_NIF = kNif, s.QXKE_DISCRIMI = kDis, s.QXKE_SUBTIPO = kSub, s.QXKE_IDSO = 5;
  EXPECT_EQ(il.Inicializa_SocioES(kNif, kDis, db.path, kSub), s);
  EXPECT_EQ(il.working().socioES, s);

  T_clsContrato80 c;
  c.QXKE_NIF = kNif, c.QXKE_DISCRIMI = kDis, c.QXKE_SUBTIPO = kSub, c.QXKE_IDCON = 5;
  EXPECT_EQ(il.Inicializa_Contrato80(kNif, kDis, db.path, kSub), c);
  EXPECT_EQ(il.working().contrato80, c);

  T_clsGasto1 g;
  g.QXKE_NIF = kNif, g.QXKE_DISCRIMI = kDis, g.QXKE_SUBTIPO = kSub, g.QXKE_IDPRO = 9;
  // Expense 4 of project 9 is the highest there, which gives 5. The earlier expense(2, 3) in the
  // working record must influence neither the number nor the project.
  g.QXKE_IDGASTO = 5;
  EXPECT_EQ(il.Inicializa_Gasto1(kNif, kDis, db.path, kSub, 9), g);
  EXPECT_EQ(il.working().gasto1, g);
}

// Every operation against a database it cannot open: nothing is written, the default result
// comes back, and an initialised record carries no number rather than one left from before.
TEST(OlderKinds, ADatabaseThatCannotBeOpenedGivesDefaultResults) {
  using Op = std::function<bool(ClsIL&, const std::string&)>;
  // Each operation returns true when both its result and its working record are as expected.
  // Methods that take a whole record adopt it as the working record even when the open fails;
  // reads and plain numbering leave the working record as it was.
  const std::vector<std::pair<const char*, Op>> ops = {
      {"Obten_Numero_SocioES",
       [](ClsIL& il, const std::string& db) {
         // The 4 was left by a successful numbering on the good database just before. A failed
         // numbering returns no value and must not disturb it.
         return !il.Obten_Numero_SocioES(db, kNif, kDis, kSub) &&
                il.working().socioES.QXKE_IDSO == 4;
       }},
      {"Obten_Numero_Contrato80",
       [](ClsIL& il, const std::string& db) {
         return !il.Obten_Numero_Contrato80(db, kNif, kDis, kSub) &&
                il.working().contrato80.QXKE_IDCON == 4;
       }},
      {"Obten_Numero_Gasto1",
       [](ClsIL& il, const std::string& db) {
         return !il.Obten_Numero_Gasto1(db, kNif, kDis, kSub, 1) &&
                il.working().gasto1.QXKE_IDGASTO == 4;
       }},
      {"Inicializa_SocioES",
       [](ClsIL& il, const std::string& db) {
         // Initialising differs from plain numbering: it starts from an empty record, so a failed
         // numbering leaves 0 and not the earlier 4. A stale 4 could otherwise be stored as if it
         // were a valid new number.
         const auto s = il.Inicializa_SocioES(kNif, kDis, db, kSub);
         return s.QXKE_IDSO == 0 && s.QXKE_NIF == kNif && il.working().socioES == s;
       }},
      {"Inicializa_Contrato80",
       [](ClsIL& il, const std::string& db) {
         const auto c = il.Inicializa_Contrato80(kNif, kDis, db, kSub);
         return c.QXKE_IDCON == 0 && c.QXKE_NIF == kNif && il.working().contrato80 == c;
       }},
      {"Inicializa_Gasto1",
       [](ClsIL& il, const std::string& db) {
         // The keys passed in, project included, are kept even though no expense number could be
         // found.
         const auto g = il.Inicializa_Gasto1(kNif, kDis, db, kSub, 1);
         return g.QXKE_IDGASTO == 0 && g.QXKE_IDPRO == 1 && il.working().gasto1 == g;
       }},
      {"Graba_ProyectoES",
       [](ClsIL& il, const std::string& db) {
         return !il.Graba_ProyectoES(db, Modo_Grabar::Modificar, esProject()) &&
                il.working().proyectoES == esProject();
       }},
      {"Actualiza_CapitalPropio_ProyectoES",
       [](ClsIL& il, const std::string& db) {
         return !il.Actualiza_CapitalPropio_ProyectoES(db, esProject());
       }},
      {"Calcular_CapitalPropio_ProyectoES",
       [](ClsIL& il, const std::string& db) {
         // The total falls back to 0.0 even though the record passed in carries a capital of 3.5.
         return il.Calcular_CapitalPropio_ProyectoES(db, esProject()) == 0.0 &&
                il.working().proyectoES == esProject();
       }},
      {"Validar_ProyectoES",
       [](ClsIL& il, const std::string& db) { return !il.Validar_ProyectoES(db, esProject()); }},
      {"Graba_SocioES",
       [](ClsIL& il, const std::string& db) {
         return !il.Graba_SocioES(db, Modo_Grabar::Modificar, partner(1)) &&
                il.working().socioES == partner(1);
       }},
      {"Borrar_Socio",
       [](ClsIL& il, const std::string& db) { return !il.Borrar_Socio(db, kNif, kDis, kSub, 1); }},
      {"Recupera_ProyectoES",
       [](ClsIL& il, const std::string& db) {
         // A failed open gives a completely default record. This is not the same as a readable
         // database without the project, where the read returns a new project carrying the
         // requested keys.
         const T_clsES before = il.working().proyectoES;
         return il.Recupera_ProyectoES(db, kNif, kDis, "S", "T", kSub, "2005") == T_clsES{} &&
                il.working().proyectoES == before;
       }},
      {"Recupera_SocioES",
       [](ClsIL& il, const std::string& db) {
         return il.Recupera_SocioES(db, kNif, kDis, kSub, 1) == T_clsSocioES{} &&
                il.working().socioES.QXKE_IDSO == 4;
       }},
      {"Graba_Proyecto80",
       [](ClsIL& il, const std::string& db) {
         return !il.Graba_Proyecto80(db, project80()) && il.working().proyecto80 == project80();
       }},
      {"Validar_Proyecto80",
       [](ClsIL& il, const std::string& db) { return !il.Validar_Proyecto80(db, project80()); }},
      {"Graba_Contrato80",
       [](ClsIL& il, const std::string& db) {
         return !il.Graba_Contrato80(db, Modo_Grabar::Modificar, contract80(1)) &&
                il.working().contrato80 == contract80(1);
       }},
      {"Borrar_Contrato80",
       [](ClsIL& il, const std::string& db) {
         return !il.Borrar_Contrato80(db, kNif, kDis, kSub, 1);
       }},
      {"Recupera_Proyecto80",
       [](ClsIL& il, const std::string& db) {
         return il.Recupera_Proyecto80(db, kNif, kDis, "S", "T", kSub, "2005") == T_cls80{};
       }},
      {"Recupera_Contrato80",
       [](ClsIL& il, const std::string& db) {
         return il.Recupera_Contrato80(db, kNif, kDis, kSub, 1) == T_clsContrato80{} &&
                il.working().contrato80.QXKE_IDCON == 4;
       }},
      {"Graba_Gasto1",
       [](ClsIL& il, const std::string& db) {
         return !il.Graba_Gasto1(db, Modo_Grabar::Modificar, expense(1)) &&
                il.working().gasto1 == expense(1);
       }},
      {"Borrar_Gasto1",
       [](ClsIL& il, const std::string& db) {
         return !il.Borrar_Gasto1(db, kNif, kDis, kSub, 1, 1);
       }},
      {"Recupera_Gasto1",
       [](ClsIL& il, const std::string& db) {
         return il.Recupera_Gasto1(db, kNif, kDis, kSub, 1, 1) == T_clsGasto1{} &&
                il.working().gasto1.QXKE_IDGASTO == 4;
       }},
      {"Calcular_Retribucion_Proyecto",
       [](ClsIL& il, const std::string& db) {
         return il.Calcular_Retribucion_Proyecto(db, ilProject()) == 0.0 &&
                il.working().proyecto == ilProject();
       }},
      {"Actualiza_Retribucion_Proyecto",
       [](ClsIL& il, const std::string& db) {
         return !il.Actualiza_Retribucion_Proyecto(db, ilProject());
       }},
  };

  Fixture good;  // numbers 3 everywhere, so that a successful numbering leaves 4 behind
  // The expense is seeded under project 1 because the loop below numbers the expenses of that
  // project.
  good.exec(partnerRow(kDis, kSub, 3) + contract80Row(kDis, kSub, 3) + expenseRow(1, 3));

  Fixture locked;  // holds a row for every key the operations name, behind a password
  // Rows exist for the keys in use, and the amounts 2 and 100 are not zero. If an operation did
  // get into the database it would find, change or add up something, and its default result would
  // no longer appear.
  locked.exec(kEsProjectRow + partnerRow(kDis, kSub, 1, "2") + k80ProjectRow +
              contract80Row(kDis, kSub, 1) + expenseRow(1, 1) + payRow(1, 1, "100") +
              kIlProjectRow);
  locked.protect("Secreta1");
  // Taken after the password is set, so a difference at the end can come only from the operations
  // and not from protecting the file.
  const std::string lockedBefore = locked.dumpOfTables();
  // This path is never created by the test. The check at the end makes sure that trying to open it
  // does not create it either, which SQLite can do when asked to open a missing file.
  const std::string missing = locked.dir.file("NOEXISTE.MDB");

  for (const auto& [name, op] : ops) {
    for (const std::string& target : {locked.path, missing}) {
      SCOPED_TRACE(std::string(name) + " on " + target);
      ClsIL il;
      // Puts 4 into the three working numbers of a new object. Without this, a number left
      // untouched could not be told from one reset to 0.
      ASSERT_TRUE(il.Obten_Numero_SocioES(good.path, kNif, kDis, kSub));
      ASSERT_TRUE(il.Obten_Numero_Contrato80(good.path, kNif, kDis, kSub));
      ASSERT_TRUE(il.Obten_Numero_Gasto1(good.path, kNif, kDis, kSub, 1));
      EXPECT_TRUE(op(il, target));
    }
  }
  EXPECT_EQ(locked.dumpOfTables(), lockedBefore);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(OlderKinds, AFreshObjectWhoseNumberingFailsKeepsZero) {
  Fixture db;
  ClsIL il;
  // Here the object has never numbered anything, in contrast to the test above where 4 was left
  // behind. Both routes must end in 0, which the storing methods refuse as a number.
  const std::string missing = db.dir.file("NOEXISTE.MDB");
  EXPECT_EQ(il.Inicializa_SocioES(kNif, kDis, missing, kSub).QXKE_IDSO, 0);
  EXPECT_EQ(il.Inicializa_Contrato80(kNif, kDis, missing, kSub).QXKE_IDCON, 0);
  EXPECT_EQ(il.Inicializa_Gasto1(kNif, kDis, missing, kSub, 1).QXKE_IDGASTO, 0);
}

// A change in mode Modificar adds the row when it is missing and, when it is stored, rewrites
// every column but the number; reading back gives the record as it was stored.
TEST(OlderKinds, ModificarAddsAMissingRowAndRewritesAStoredOne) {
  // store and readBack build their record in the same way, and second selects the changed version.
  // The two lambdas of a case must be edited together, or the comparison fails for the wrong
  // reason.
  struct Case {
    const char* what;
    const char* table;
    std::function<bool(ClsIL&, const std::string&, bool second)> store;
    std::function<bool(ClsIL&, const std::string&, bool second)> readBack;
  };
  const std::vector<Case> cases = {
      {"social-economy project", "DBQXESPR",
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsES p = esProject();
         // Year, file number and service are not part of the key that finds the row: changing them
         // must rewrite the stored project and not add a second one.
         if (second) p.QXKE_ANIO = "2006", p.QXKE_NUMEXP = 99, p.QXKE_SERV = "S2";
         return il.Graba_ProyectoES(db, Modo_Grabar::Modificar, p);
       },
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsES p = esProject();
         if (second) p.QXKE_ANIO = "2006", p.QXKE_NUMEXP = 99, p.QXKE_SERV = "S2";
         // The "x", "y" and "z" stand in for service, type and year. They matter only when no
         // project is stored, so the stored values must win over them here.
         return il.Recupera_ProyectoES(db, kNif, kDis, "x", "y", kSub, "z") == p;
       }},
      {"partner", "DBQXESSO",
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsSocioES s = partner(3);
         // Turning QXKE_COLEC3 from true to false shows that a change also writes false values and
         // does not skip them as if they were unset.
         if (second) s.QXKE_NOMBRE = "ANE", s.QXKE_DESEMBOL = 2.0, s.QXKE_COLEC3 = false;
         return il.Graba_SocioES(db, Modo_Grabar::Modificar, s);
       },
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsSocioES s = partner(3);
         if (second) s.QXKE_NOMBRE = "ANE", s.QXKE_DESEMBOL = 2.0, s.QXKE_COLEC3 = false;
         return il.Recupera_SocioES(db, kNif, kDis, kSub, 3) == s && il.working().socioES == s;
       }},
      {"line-80 contract", "DBQX80DC",
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsContrato80 c = contract80(3);
         // QXKE_PUESTO and QXKE_SALARIO were left at their defaults in the first round, so this
         // checks that a change fills columns that held nothing before.
         if (second) c.QXKE_PUESTO = "PEÓN", c.QXKE_SALARIO = 1200.0, c.QXKE_CONV = false;
         return il.Graba_Contrato80(db, Modo_Grabar::Modificar, c);
       },
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsContrato80 c = contract80(3);
         if (second) c.QXKE_PUESTO = "PEÓN", c.QXKE_SALARIO = 1200.0, c.QXKE_CONV = false;
         return il.Recupera_Contrato80(db, kNif, kDis, kSub, 3) == c &&
                il.working().contrato80 == c;
       }},
      {"personnel expense", "DBQXILGP",
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsGasto1 g = expense(3);
         // Replaces a filled category with "", which must overwrite the old text and not be taken
         // as nothing to change.
         if (second) g.QXKE_CATEGORIA = "", g.QXKE_HORAS = 10, g.QXKE_IMPORTE = 205.0;
         return il.Graba_Gasto1(db, Modo_Grabar::Modificar, g);
       },
       [](ClsIL& il, const std::string& db, bool second) {
         T_clsGasto1 g = expense(3);
         if (second) g.QXKE_CATEGORIA = "", g.QXKE_HORAS = 10, g.QXKE_IMPORTE = 205.0;
         return il.Recupera_Gasto1(db, kNif, kDis, kSub, 1, 3) == g && il.working().gasto1 == g;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture db;
    ClsIL il;
    // Both rounds share one database and one object. The first finds no row and adds it, the
    // second finds that row and rewrites it, so the count stays at 1 after both.
    for (bool second : {false, true}) {
      EXPECT_TRUE(c.store(il, db.path, second));
      EXPECT_EQ(db.cell(std::string("SELECT COUNT(*) FROM ") + c.table), "1");
      EXPECT_TRUE(c.readBack(il, db.path, second));
    }
  }
}

// A second row under a stored key is refused by the table: the error reaches the caller and
// the stored row stays as it was.
TEST(OlderKinds, NuevoOnAStoredKeyIsRefused) {
  // Despite its name, table holds a complete query for the column that store fills with name.
  struct Case {
    const char* what;
    const char* table;
    std::function<bool(ClsIL&, const std::string&, const std::string& name)> store;
  };
  const std::vector<Case> cases = {
      {"social-economy project", "SELECT QXKE_RESP FROM DBQXESPR",
       [](ClsIL& il, const std::string& db, const std::string& name) {
         T_clsES p = esProject();
         p.QXKE_RESP = name;
         return il.Graba_ProyectoES(db, Modo_Grabar::NUEVO, p);
       }},
      {"partner", "SELECT QXKE_NOMBRE FROM DBQXESSO",
       [](ClsIL& il, const std::string& db, const std::string& name) {
         T_clsSocioES s = partner(1);
         s.QXKE_NOMBRE = name;
         return il.Graba_SocioES(db, Modo_Grabar::NUEVO, s);
       }},
      {"line-80 contract", "SELECT QXKE_NOMBRE FROM DBQX80DC",
       [](ClsIL& il, const std::string& db, const std::string& name) {
         T_clsContrato80 c = contract80(1);
         c.QXKE_NOMBRE = name;
         return il.Graba_Contrato80(db, Modo_Grabar::NUEVO, c);
       }},
      {"personnel expense", "SELECT QXKE_NOMBRE FROM DBQXILGP",
       [](ClsIL& il, const std::string& db, const std::string& name) {
         T_clsGasto1 g = expense(1);
         g.QXKE_NOMBRE = name;
         return il.Graba_Gasto1(db, Modo_Grabar::NUEVO, g);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture db;
    ClsIL il;
    EXPECT_TRUE(c.store(il, db.path, "PRIMERO"));
    // The refusal arrives as an exception and not as a false result, so callers of the NUEVO mode
    // have to be ready for both.
    EXPECT_THROW(c.store(il, db.path, "SEGUNDO"), ke::ado::Error);
    // All rows are fetched, not just the first cell, so that a second row and an overwritten name
    // are both caught.
    const auto rows = db.rows(c.table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().begin()->second, "PRIMERO");
  }
}

TEST(OlderKinds, NoRowIsStoredWithoutAPositiveNumber) {
  struct Case {
    const char* what;
    const char* count;
    std::function<bool(ClsIL&, const std::string&, Modo_Grabar, std::int32_t)> store;
  };
  const std::vector<Case> cases = {
      {"partner", "SELECT COUNT(*) FROM DBQXESSO",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, std::int32_t n) {
         return il.Graba_SocioES(db, m, partner(n));
       }},
      {"line-80 contract", "SELECT COUNT(*) FROM DBQX80DC",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, std::int32_t n) {
         return il.Graba_Contrato80(db, m, contract80(n));
       }},
      {"personnel expense", "SELECT COUNT(*) FROM DBQXILGP",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, std::int32_t n) {
         return il.Graba_Gasto1(db, m, expense(n));
       }},
      {"personnel expense of project number n", "SELECT COUNT(*) FROM DBQXILGP",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, std::int32_t n) {
         // The expense number is a valid 1 here and the project number is the one under test,
         // since both have to be positive.
         return il.Graba_Gasto1(db, m, expense(1, n));
       }},
  };
  for (const auto& c : cases) {
    // Modificar is tried as well because it adds a missing row, so it could also let a row in
    // under 0 or -1.
    for (Modo_Grabar mode : {Modo_Grabar::NUEVO, Modo_Grabar::Modificar}) {
      for (std::int32_t number : {0, -1}) {
        SCOPED_TRACE(std::string(c.what) + " number " + std::to_string(number));
        Fixture db;
        ClsIL il;
        // A number that is not positive gives false without an exception, and the count afterwards
        // confirms that the table stayed empty.
        EXPECT_FALSE(c.store(il, db.path, mode, number));
        EXPECT_EQ(db.cell(c.count), "0");
      }
    }
  }
}

// An empty date ("" or "//") is stored as Null on an insert and on a change; any other text
// is stored as it is.
TEST(OlderKinds, EmptyDatesAreStoredAsNull) {
  using Store = std::function<bool(ClsIL&, const std::string&, Modo_Grabar, const std::string&)>;
  // Makes a Store for one date field of the contract, chosen by a pointer to member. The inner
  // lambda captures that pointer by value, since it outlives this call inside the table of cases.
  const auto contractDate = [](std::string T_clsContrato80::*field) -> Store {
    return [field](ClsIL& il, const std::string& db, Modo_Grabar m, const std::string& date) {
      T_clsContrato80 c = contract80(1);
      c.*field = date;
      return il.Graba_Contrato80(db, m, c);
    };
  };
  struct Case {
    const char* column;
    const char* table;
    Store store;
  };
  const std::vector<Case> cases = {
      {"QXKE_FECINSC", "DBQXESPR",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, const std::string& date) {
         T_clsES p = esProject();
         p.QXKE_FECINSC = date;
         return il.Graba_ProyectoES(db, m, p);
       }},
      {"QXKE_FECNAC", "DBQXESSO",
       [](ClsIL& il, const std::string& db, Modo_Grabar m, const std::string& date) {
         T_clsSocioES s = partner(1);
         s.QXKE_FECNAC = date;
         return il.Graba_SocioES(db, m, s);
       }},
      {"QXKE_FECNAC", "DBQX80DC", contractDate(&T_clsContrato80::QXKE_FECNAC)},
      {"QXKE_FECINI", "DBQX80DC", contractDate(&T_clsContrato80::QXKE_FECINI)},
      {"QXKE_FECFIN", "DBQX80DC", contractDate(&T_clsContrato80::QXKE_FECFIN)},
      {"QXKE_FEC_CONV", "DBQX80DC", contractDate(&T_clsContrato80::QXKE_FEC_CONV)},
  };
  // Each pair is the text passed in and what the column should then show. "NULL" is how rows()
  // renders a real Null, so an empty string stored as text would fail.
  const std::vector<std::pair<std::string, std::string>> dates = {
      {"", "NULL"}, {"//", "NULL"}, {"01/02/2005", "01/02/2005"}};
  for (const auto& c : cases) {
    for (const auto& [date, stored] : dates) {
      SCOPED_TRACE(std::string(c.table) + "." + c.column + " = '" + date + "'");
      Fixture db;
      ClsIL il;
      const std::string select = std::string("SELECT ") + c.column + " FROM " + c.table;
      ASSERT_TRUE(c.store(il, db.path, Modo_Grabar::NUEVO, date));
      EXPECT_EQ(db.cell(select), stored) << "on insert";
      // A real date is written between the two checks. Without it, a change that skipped the date
      // column would pass, because the Null from the insert would still be there.
      ASSERT_TRUE(c.store(il, db.path, Modo_Grabar::Modificar, "09/09/1999"));
      ASSERT_EQ(db.cell(select), "09/09/1999");
      ASSERT_TRUE(c.store(il, db.path, Modo_Grabar::Modificar, date));
      EXPECT_EQ(db.cell(select), stored) << "on change";
    }
  }
}

TEST(OlderKinds, ProjectReadsBuildANewProjectWhenNoneIsStored) {
  // Holds the fields that both project kinds have in common here, so that one table of cases can
  // check either of them. The defaulted operator== compares them member by member.
  struct View {
    std::string nif, dis, serv, tipo, sub, anio, resp;
    bool nuevo;
    bool operator==(const View&) const = default;
  };
  struct Case {
    const char* what;
    std::string seed;
    std::function<View(ClsIL&, const std::string&)> read;
    View expected;
  };
  const auto readEs = [](ClsIL& il, const std::string& db) {
    // SX, TX and 2099 occur in no seed. If they appear in the result, the record was built from
    // the arguments; if S1, T1 and 2004 appear, it came from the table.
    const T_clsES p = il.Recupera_ProyectoES(db, kNif, kDis, "SX", "TX", kSub, "2099");
    // Unlike a read of a partner, contract or expense, a project read replaces the working record
    // whether or not a row was found.
    EXPECT_EQ(il.working().proyectoES, p);
    EXPECT_EQ(p.QXKE_DESCRIP, "");
    return View{p.QXKE_NIF,     p.QXKE_DISCRIMI, p.QXKE_SERV, p.QXKE_TIPO,
                p.QXKE_SUBTIPO, p.QXKE_ANIO,     p.QXKE_RESP, p.NUEVO};
  };
  const auto read80 = [](ClsIL& il, const std::string& db) {
    const T_cls80 p = il.Recupera_Proyecto80(db, kNif, kDis, "SX", "TX", kSub, "2099");
    EXPECT_EQ(il.working().proyecto80, p);
    return View{p.QXKE_NIF,     p.QXKE_DISCRIMI, p.QXKE_SERV, p.QXKE_TIPO,
                p.QXKE_SUBTIPO, p.QXKE_ANIO,     p.QXKE_RESP, p.NUEVO};
  };
  // What a read gives when no row matches: the keys and arguments passed in, an empty QXKE_RESP
  // and NUEVO set. A stored project comes back with NUEVO false.
  const View fresh{kNif, kDis, "SX", "TX", kSub, "2099", "", true};
  const std::vector<Case> cases = {
      {"social-economy, none stored", "", readEs, fresh},
      {"social-economy, another subtype stored",
       "INSERT INTO DBQXESPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO) VALUES (' B1234567', '0', "
       "'XX');",
       readEs, fresh},
      {"social-economy, stored",
       kEsProjectRow,
       readEs,
       {kNif, kDis, "S1", "T1", kSub, "2004", "ARANA", false}},
      {"line 80, none stored", "", read80, fresh},
      {"line 80, stored", k80ProjectRow, read80, {kNif, kDis, "S1", "T1", kSub, "2004", "", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture db;
    if (!c.seed.empty()) db.exec(c.seed);
    ClsIL il;
    EXPECT_TRUE(c.read(il, db.path) == c.expected);
  }
}

TEST(OlderKinds, AMissingChildRowReadsEmptyAndLeavesTheWorkingRecord) {
  Fixture db;
  // Number 1 is taken in each table, so the initialising below leaves 2 in the three working
  // records. No row with number 2 is ever stored.
  db.exec(partnerRow(kDis, kSub, 1) + contract80Row(kDis, kSub, 1) + expenseRow(1, 1));
  ClsIL il;
  il.Inicializa_SocioES(kNif, kDis, db.path, kSub);
  il.Inicializa_Contrato80(kNif, kDis, db.path, kSub);
  il.Inicializa_Gasto1(kNif, kDis, db.path, kSub, 1);
  // A copy, not a reference, because the reads that follow could change the object's own records
  // and the comparison would then prove nothing.
  const ClsIL::WorkingRecords before = il.working();
  EXPECT_EQ(il.Recupera_SocioES(db.path, kNif, kDis, kSub, 2), T_clsSocioES{});
  // Here number 1 exists and only the discriminator differs. With the expense read of project 2
  // below, it shows that the whole key has to match, not just the number.
  EXPECT_EQ(il.Recupera_SocioES(db.path, kNif, "1", kSub, 1), T_clsSocioES{});
  EXPECT_EQ(il.Recupera_Contrato80(db.path, kNif, kDis, kSub, 2), T_clsContrato80{});
  EXPECT_EQ(il.Recupera_Gasto1(db.path, kNif, kDis, kSub, 1, 2), T_clsGasto1{});
  EXPECT_EQ(il.Recupera_Gasto1(db.path, kNif, kDis, kSub, 2, 1), T_clsGasto1{});
  EXPECT_EQ(il.working().socioES, before.socioES);
  EXPECT_EQ(il.working().contrato80, before.contrato80);
  EXPECT_EQ(il.working().gasto1, before.gasto1);
}

TEST(OlderKinds, DeletingRemovesOnlyTheNamedRow) {
  // remaining is a query that lists the surviving rows as subtype and number joined under the
  // alias K, so XX1 is row 1 of subtype XX.
  struct Case {
    const char* what;
    std::string seed;
    const char* remaining;
    std::function<bool(ClsIL&, const std::string&, std::int32_t)> erase;
  };
  const std::vector<Case> cases = {
      {"partner", partnerRow(kDis, kSub, 1) + partnerRow(kDis, kSub, 2) + partnerRow(kDis, "XX", 1),
       "SELECT QXKE_SUBTIPO || QXKE_IDSO AS K FROM DBQXESSO ORDER BY K",
       [](ClsIL& il, const std::string& db, std::int32_t n) {
         return il.Borrar_Socio(db, kNif, kDis, kSub, n);
       }},
      {"line-80 contract",
       contract80Row(kDis, kSub, 1) + contract80Row(kDis, kSub, 2) + contract80Row(kDis, "XX", 1),
       "SELECT QXKE_SUBTIPO || QXKE_IDCON AS K FROM DBQX80DC ORDER BY K",
       [](ClsIL& il, const std::string& db, std::int32_t n) {
         return il.Borrar_Contrato80(db, kNif, kDis, kSub, n);
       }},
      {"personnel expense", expenseRow(1, 1) + expenseRow(1, 2) + expenseRow(1, 1, "XX"),
       "SELECT QXKE_SUBTIPO || QXKE_IDGASTO AS K FROM DBQXILGP ORDER BY K",
       [](ClsIL& il, const std::string& db, std::int32_t n) {
         return il.Borrar_Gasto1(db, kNif, kDis, kSub, 1, n);
       }},
  };
  // Joins the K values with a blank after each one, which is why the expected texts end in a
  // blank. The queries sort by K, so the order does not depend on how the rows were inserted.
  const auto keys = [](const Fixture& db, const char* sql) {
    std::string all;
    for (const auto& row : db.rows(sql)) all += row.at("K") + " ";
    return all;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture db;
    db.exec(c.seed);
    ClsIL il;
    // Deleting a number that is not stored returns false and leaves the three rows alone. Deleting
    // 1 then removes IL1 but not XX1, which has the same number under another subtype.
    EXPECT_FALSE(c.erase(il, db.path, 3));
    EXPECT_EQ(keys(db, c.remaining), "IL1 IL2 XX1 ");
    EXPECT_TRUE(c.erase(il, db.path, 1));
    EXPECT_EQ(keys(db, c.remaining), "IL2 XX1 ");
  }
}

TEST(OlderKinds, LineEightyProjectsCarryTheFixedTitlesInOneRow) {
  Fixture db;
  ClsIL il;
  T_cls80 p = project80();
  EXPECT_TRUE(il.Graba_Proyecto80(db.path, p));
  // The working record keeps the caller's own titles, although the row written by the same call
  // holds the fixed ones. Code that reads the titles from the working record will not see what was
  // stored.
  EXPECT_EQ(il.working().proyecto80, p) << "the working record holds the caller's record";
  p.QXKE_RESP = "BERRIA";
  p.QXKE_VALIDADO = false;
  // This method has no mode argument: it adds the project on the first call and rewrites the same
  // row on the second. The changed QXKE_RESP and the cleared flag show that the rewrite took
  // place.
  EXPECT_TRUE(il.Graba_Proyecto80(db.path, p));
  const auto rows = db.rows("SELECT * FROM DBQX80PR");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("QXKE_DESC_CAS"), kTitleEs);
  EXPECT_EQ(rows[0].at("QXKE_DESC_EUS"), kTitleEu);
  EXPECT_EQ(rows[0].at("QXKE_RESP"), "BERRIA");
  EXPECT_EQ(rows[0].at("QXKE_VALIDADO"), "0");
}

// Flag and total writers change only their own columns of a stored row and never add one.
TEST(OlderKinds, ProjectColumnWritersChangeOnlyTheirColumns) {
  // changed lists the columns a writer may alter, with the text they should show afterwards. Every
  // other column of the row has to keep its seeded value.
  struct Case {
    const char* what;
    std::string seed;
    const char* select;
    std::function<bool(ClsIL&, const std::string&)> write;
    std::map<std::string, std::string> changed;
  };
  // The records passed in differ from the seeds in more than the listed columns.
  // Validar_ProyectoES, for example, receives a capital of 3.5 but must leave the stored 1.0 and
  // set just the flag.
  const std::vector<Case> cases = {
      {"Actualiza_CapitalPropio_ProyectoES",
       kEsProjectRow,
       "SELECT * FROM DBQXESPR",
       [](ClsIL& il, const std::string& db) {
         return il.Actualiza_CapitalPropio_ProyectoES(db, esProject());
       },
       {{"QXKE_FCAPITALPR", "3.5"}, {"QXKE_VALIDADO", "1"}}},
      {"Validar_ProyectoES",
       kEsProjectRow,
       "SELECT * FROM DBQXESPR",
       [](ClsIL& il, const std::string& db) { return il.Validar_ProyectoES(db, esProject()); },
       {{"QXKE_VALIDADO", "1"}}},
      {"Validar_Proyecto80",
       k80ProjectRow,
       "SELECT * FROM DBQX80PR",
       [](ClsIL& il, const std::string& db) { return il.Validar_Proyecto80(db, project80()); },
       {{"QXKE_VALIDADO", "1"}}},
      {"Actualiza_Retribucion_Proyecto",
       kIlProjectRow,
       "SELECT * FROM TBQXILPR",
       [](ClsIL& il, const std::string& db) {
         return il.Actualiza_Retribucion_Proyecto(db, ilProject());
       },
       {{"QXKE_IMPPRE", "3000.5"}, {"QXKE_TOTAL", "4000.25"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // With no project stored the writer reports false and adds nothing. The dump covers all
      // seven tables, so a row put into another of them would show too.
      Fixture empty;
      ClsIL il;
      EXPECT_FALSE(c.write(il, empty.path)) << "a missing row";
      EXPECT_EQ(empty.dumpOfTables(), "");
    }
    Fixture db;
    db.exec(c.seed);
    const auto before = db.rows(c.select);
    ClsIL il;
    EXPECT_TRUE(c.write(il, db.path));
    const auto after = db.rows(c.select);
    ASSERT_EQ(after.size(), 1u);
    // The expected row is the one read before the call with the listed columns replaced. Comparing
    // the full maps therefore checks the untouched columns as well, including any added to the
    // schema later.
    auto expected = before.at(0);
    for (const auto& [column, value] : c.changed) expected[column] = value;
    EXPECT_EQ(after[0], expected);
  }
}

TEST(OlderKinds, TotalsSumTheirRowsAndStoreNothing) {
  struct Case {
    const char* what;
    std::string seed;
    std::function<double(ClsIL&, const std::string&)> total;
    double expected;
  };
  // The records passed in already hold 3.5 as capital and 3000.5 as pay, the same as the sums
  // expected below. The cases without rows, which must give 0.0, show that the result comes from
  // the table and is not an echo of the argument.
  const auto capital = [](ClsIL& il, const std::string& db) {
    return il.Calcular_CapitalPropio_ProyectoES(db, esProject());
  };
  const auto pay = [](ClsIL& il, const std::string& db) {
    return il.Calcular_Retribucion_Proyecto(db, ilProject());
  };
  // A Null amount counts as nothing and does not spoil the sum: 1.5 + 2 gives 3.5, and 1000.5 +
  // 2000 gives 3000.5. The 10 of subtype XX and the 5 of project 2 lie outside the key and are
  // left out.
  const std::vector<Case> cases = {
      {"no partners", kEsProjectRow, capital, 0.0},
      {"partners paid 1.5 and 2, one unstated, another subtype 10",
       kEsProjectRow + partnerRow(kDis, kSub, 1, "1.5") + partnerRow(kDis, kSub, 2, "2") +
           partnerRow(kDis, kSub, 3, "NULL") + partnerRow(kDis, "XX", 1, "10"),
       capital, 3.5},
      {"no contracts", kIlProjectRow, pay, 0.0},
      {"contracts 1000.5 and 2000, one unstated, another project 5",
       kIlProjectRow + payRow(1, 1, "1000.5") + payRow(1, 2, "2000") + payRow(1, 3, "NULL") +
           payRow(2, 1, "5"),
       pay, 3000.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture db;
    db.exec(c.seed);
    // The project row is seeded too, so a calculation that wrote its result back into that row
    // would change the dump. Storing the totals is left to the Actualiza methods.
    const std::string before = db.dumpOfTables();
    ClsIL il;
    EXPECT_DOUBLE_EQ(c.total(il, db.path), c.expected);
    EXPECT_EQ(db.dumpOfTables(), before);
  }
}

}  // namespace
