// Storing, reading and deleting projects and their child rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/cls_il.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// Writes records through the ClsIL store operations, reads them back and compares whole records or
// raw columns. Most writers take a Modo_Grabar: NUEVO inserts and throws on a stored key, while
// Modificar updates the row or inserts it when it is missing. The instance keeps a working copy of
// the records it handles, so tests that must prove what the table holds query it directly or read
// with another instance. Helpers build keyed records for one fixed entity, and a list of kinds
// lets one test run over several tables.
const std::string kNif = "A00000001";

// Works for any record with the four common key fields. The other fields keep their defaults, so a
// child's own number stays 0 until the caller sets it, and one case below relies on that.
template <class R>
R keyed(std::int32_t idpro) {
  R r;
  r.QXKE_NIF = kNif;
  r.QXKE_DISCRIMI = "0";
  r.QXKE_SUBTIPO = "IL";
  r.QXKE_IDPRO = idpro;
  return r;
}

// Fills a mix of text, whole, decimal, negative and boolean columns, so a column bound to the
// wrong field would show. The apostrophe in the name checks that text reaches the table intact.
// The decimals, such as 100.25 and -3.5, have exact binary forms, so records can be compared with
// plain equality. Two of the four dates stay empty on purpose of the default and must read back as
// empty.
T_clsIL fullProject(std::int32_t idpro) {
  T_clsIL p = keyed<T_clsIL>(idpro);
  p.QXKE_SERV = "SERIL";
  p.QXKE_TIPO = "TIPIL";
  p.QXKE_ANIO = "2005";
  p.QXKE_NUMEXP = 7;
  p.QXKE_ACCI = "I";
  p.QXKE_DENCOR = "TALLER D'OFICIOS";
  p.QXKE_NPAR = 12;
  p.QXKE_FINI_PROSP = "01/02/2005";
  p.QXKE_FFIN = "30/06/2005";
  p.QXKE_NUMINS = 4.0;
  p.QXKE_GASTO1 = 100.25;
  p.QXKE_TOTAL = -3.5;
  p.QXKE_NUMEXP_CONT = 3;
  p.QXKE_VALIDADO = true;
  return p;
}

// The parent is fixed to project 1, so the contract number alone tells two of these apart. The
// tests select contract rows by QXKE_IDCON for that reason.
T_clsContratoFecha contract(std::int32_t idcon) {
  T_clsContratoFecha c = keyed<T_clsContratoFecha>(1);
  c.QXKE_IDCON = idcon;
  c.QXKE_NOMBRE = "MIREN";
  c.QXKE_SEXO = 2;
  c.QXKE_FECNAC = "03/04/1980";
  c.QXKE_FECINI = "01/03/2005";
  c.QXKE_FECFIN = "28/02/2006";
  c.QXKE_SALARIO = 1200.5;
  c.QXKE_CONV = true;
  return c;
}

// The kind is text in the record, while Recupera_Gasto234 takes it as a number: "2" here matches 2
// there.
T_clsGasto234 expense(std::int32_t number, const std::string& tipo = "1") {
  T_clsGasto234 g = keyed<T_clsGasto234>(1);
  g.QXKE_IDGASTO = number;
  g.QXKE_TIPO = tipo;
  g.QXKE_CONCEPTO = "MATERIAL";
  g.QXKE_IMPORTE = 50.0;
  g.QXKE_IMPIMP = 40.0;
  return g;
}

// One stored child row of each kind, for the cases that go over all of them.
struct Kind {
  // The lambda in store builds a complete record and passes the mode on. Incomes are not in the
  // list because Graba_Ingreso takes no mode and overwrites by number.
  const char* what;
  const char* table;
  std::function<bool(ClsIL&, const std::string& db, Modo_Grabar)> store;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"project", "TBQXILPR",
       [](ClsIL& c, const std::string& db, Modo_Grabar m) {
         return c.Graba_Proyecto(db, m, fullProject(1));
       }},
      {"contract to date", "TBQXILDC",
       [](ClsIL& c, const std::string& db, Modo_Grabar m) {
         return c.Graba_ContratoFecha(db, m, contract(1));
       }},
      {"later contract", "TBQXILCP",
       [](ClsIL& c, const std::string& db, Modo_Grabar m) {
         T_clsContratoPosterior l = keyed<T_clsContratoPosterior>(1);
         l.QXKE_IDCON = 1;
         l.QXKE_DURA = 6;
         return c.Graba_ContratoPosterior(db, m, l);
       }},
      {"expense", "TBQXILGC",
       [](ClsIL& c, const std::string& db, Modo_Grabar m) {
         return c.Graba_Gasto234(db, m, expense(1));
       }},
      {"statistics cell", "TBQXILCO",
       [](ClsIL& c, const std::string& db, Modo_Grabar m) {
         // A cell has no number of its own. Sex and age complete its key, so they must be set
         // before it is stored.
         T_clsEstadistica e = keyed<T_clsEstadistica>(1);
         e.QXKE_SEXO = "M";
         e.QXKE_EDAD = "2";
         e.QXKE_PART = 3;
         return c.Graba_Estadistica(db, m, e);
       }},
  };
  return list;
}

std::int64_t rows(const AppDb& db, const std::string& table) {
  return db.number("SELECT COUNT(*) FROM " + table);
}

}  // namespace

TEST(Store, ModificarInsertsAMissingRowAndNuevoNeverWritesOverOne) {
  for (const Kind& k : kinds()) {
    AppDb db;
    ClsIL cls;
    EXPECT_TRUE(k.store(cls, db.path(), Modo_Grabar::Modificar)) << k.what;
    EXPECT_TRUE(k.store(cls, db.path(), Modo_Grabar::Modificar)) << k.what << ": changed in place";
    // 7 is neither of the two named modes used here. A value other than NUEVO is handled as a
    // change, so this third call updates the same row and the count stays 1.
    EXPECT_TRUE(k.store(cls, db.path(), static_cast<Modo_Grabar>(7))) << k.what << ": as Modificar";
    EXPECT_EQ(rows(db, k.table), 1) << k.what;
    // Written out as try and catch so that the error's number can be checked as well. Reaching
    // ADD_FAILURE means the insert was accepted.
    try {
      k.store(cls, db.path(), Modo_Grabar::NUEVO);
      ADD_FAILURE() << k.what << ": a second row with a stored key must be refused";
    } catch (const ke::ado::Error& e) {
      EXPECT_NE(e.number(), 0) << k.what;
    }
    // The refused insert must neither add a row nor remove the stored one.
    EXPECT_EQ(rows(db, k.table), 1) << k.what;
  }
}

TEST(Store, ProjectNuevoWritesEveryColumnAndModificarKeepsTheInsertOnlyOnes) {
  AppDb db;
  ClsIL cls;
  const T_clsIL first = fullProject(1);
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, first));
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), kNif, "0", "IL", 1), first);

  // Changes the four fields that an update must ignore along with three that it must write, so a
  // single read shows both effects.
  T_clsIL changed = first;
  changed.QXKE_SERV = "X";
  changed.QXKE_TIPO = "Y";
  changed.QXKE_ANIO = "1999";
  changed.QXKE_NUMEXP = 99;
  changed.QXKE_DENCOR = "NUEVO NOMBRE";
  changed.QXKE_VALIDADO = false;
  changed.QXKE_PROYECTO = 5;
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::Modificar, changed));

  // Service, type, year and file number are written on insert only, so they go back to their first
  // values here. The name, the cleared flag and QXKE_PROYECTO keep the changed ones.
  T_clsIL expected = changed;
  expected.QXKE_SERV = first.QXKE_SERV;
  expected.QXKE_TIPO = first.QXKE_TIPO;
  expected.QXKE_ANIO = first.QXKE_ANIO;
  expected.QXKE_NUMEXP = first.QXKE_NUMEXP;
  // A second instance has no working record from the writes above, so what it returns must come
  // from the table.
  ClsIL reader;
  EXPECT_EQ(reader.Recupera_Proyecto(db.path(), kNif, "0", "IL", 1), expected);
  EXPECT_EQ(db.number("SELECT QXKE_BLOQUEO FROM TBQXILPR"), 0)
      << "the edit lock is not the store's";
}

TEST(Store, EmptyDatesAreStoredAsNullByEveryWriter) {
  // A stored value of nullopt stands for SQL NULL, which the raw column check tells apart from an
  // empty text.
  struct DateCase {
    const char* given;
    std::optional<std::string> stored;
  };
  // An empty text and a bare pair of slashes both count as no date. Other text is stored
  // unchanged, even 3/x/05, so the writers do not check that a date is valid.
  const std::vector<DateCase> dates = {
      {"", std::nullopt}, {"//", std::nullopt}, {"15/05/2005", "15/05/2005"}, {"3/x/05", "3/x/05"}};
  for (const DateCase& d : dates) {
    AppDb db;
    ClsIL cls;
    // On insert.
    T_clsIL p = fullProject(1);
    // Sets all four dates to the same text, so one column that skips the conversion to NULL is
    // enough to fail the case.
    p.QXKE_FINI_PROSP = p.QXKE_FFIN_PROSP = p.QXKE_FINI = p.QXKE_FFIN = d.given;
    T_clsContratoFecha c = contract(1);
    c.QXKE_FECNAC = c.QXKE_FECINI = c.QXKE_FECFIN = d.given;
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
    ASSERT_TRUE(cls.Graba_ContratoFecha(db.path(), Modo_Grabar::NUEVO, c));
    // On a change of a row that held a date: a cleared date stays cleared.
    p.QXKE_IDPRO = 2;
    // Contract 2 stays under project 1, because contract() fixes the project, while the project
    // record moves to number 2.
    c.QXKE_IDCON = 2;
    // Rows 2 are first stored with real dates. With "" given, the change must then replace
    // 30/06/2005 by NULL rather than keep it.
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, fullProject(2)));
    ASSERT_TRUE(cls.Graba_ContratoFecha(db.path(), Modo_Grabar::NUEVO, contract(2)));
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::Modificar, p));
    ASSERT_TRUE(cls.Graba_ContratoFecha(db.path(), Modo_Grabar::Modificar, c));

    // Row 1 was inserted with the given dates and row 2 was changed to them; both paths must end
    // in the same column values.
    for (int n : {1, 2}) {
      const std::string where = " WHERE QXKE_IDPRO = " + std::to_string(n);
      for (const char* col : {"QXKE_FINI_PROSP", "QXKE_FFIN_PROSP", "QXKE_FINI", "QXKE_FFIN"}) {
        EXPECT_EQ(db.value(std::string("SELECT ") + col + " FROM TBQXILPR" + where), d.stored)
            << "'" << d.given << "' " << col << " row " << n;
      }
      const std::string whereCon = " WHERE QXKE_IDCON = " + std::to_string(n);
      for (const char* col : {"QXKE_FECNAC", "QXKE_FECINI", "QXKE_FECFIN"}) {
        EXPECT_EQ(db.value(std::string("SELECT ") + col + " FROM TBQXILDC" + whereCon), d.stored)
            << "'" << d.given << "' " << col << " row " << n;
      }
      // Reading turns NULL back into an empty text, so a caller who stored // gets an empty text
      // back and not the slashes.
      const std::string readBack = d.stored.value_or("");
      EXPECT_EQ(cls.Recupera_Proyecto(db.path(), kNif, "0", "IL", n).QXKE_FINI, readBack);
      EXPECT_EQ(cls.Recupera_ContratoFecha(db.path(), kNif, "0", "IL", 1, n).QXKE_FECFIN, readBack);
    }
  }
}

TEST(Store, ReadingAMissingRowGivesTheEmptyRecordAndLeavesTheWorkingOne) {
  AppDb db;
  ClsIL cls;
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, fullProject(1)));
  ASSERT_TRUE(cls.Graba_ContratoFecha(db.path(), Modo_Grabar::NUEVO, contract(1)));
  ASSERT_TRUE(cls.Graba_Gasto234(db.path(), Modo_Grabar::NUEVO, expense(1, "1")));
  // A copy taken before the reads, since a read that finds its row does replace the working
  // record.
  const ClsIL::WorkingRecords before = cls.working();

  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), kNif, "0", "IL", 2), T_clsIL{});
  // The number exists but the subtype differs. The subtype is part of the lookup even though it
  // does not count when projects are numbered.
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), kNif, "0", "XX", 1), T_clsIL{});
  EXPECT_EQ(cls.Recupera_ContratoFecha(db.path(), kNif, "0", "IL", 1, 2), T_clsContratoFecha{});
  EXPECT_EQ(cls.Recupera_ContratoPosterior(db.path(), kNif, "0", "IL", 1, 1),
            T_clsContratoPosterior{})
      << "the other contract table";
  // The arguments after the subtype are project 1, kind 2 and number 1. Expense 1 was stored with
  // kind 1, so asking under kind 2 must find nothing.
  EXPECT_EQ(cls.Recupera_Gasto234(db.path(), kNif, "0", "IL", 1, 2, 1), T_clsGasto234{})
      << "a stored number under the other kind";
  EXPECT_EQ(cls.Recupera_Ingreso(db.path(), kNif, "0", "IL", 1, 1), T_clsIngreso{});
  EXPECT_EQ(cls.Recupera_Estadistica(db.path(), kNif, "0", "IL", 1, "H", "9"), T_clsEstadistica{});
  // A database that cannot be opened gives the same empty record as a missing row, so a caller
  // cannot tell the two apart from the result.
  EXPECT_EQ(cls.Recupera_Proyecto(db.dir().file("NONE.MDB"), kNif, "0", "IL", 1), T_clsIL{});

  // These are the three records that the stores above filled. A failed read that cleared them
  // would lose what the user is working on.
  EXPECT_EQ(cls.working().proyecto, before.proyecto);
  EXPECT_EQ(cls.working().contratoFecha, before.contratoFecha);
  EXPECT_EQ(cls.working().gasto234, before.gasto234);
}

TEST(Store, NullColumnsReadAsEmptyAndZero) {
  AppDb db;
  const std::string key = "'" + kNif + "','0','IL',1";
  // QXKE_VALIDADO is given NULL explicitly, because a column left out of an INSERT takes its
  // default, which need not be NULL. The statements name little more than the keys, so the reads
  // below have to deal with columns that hold no value.
  db.exec(
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_VALIDADO) "
      "VALUES (" +
      key +
      ", NULL);"
      "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) VALUES "
      "(" +
      key +
      ", 1);"
      "INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) VALUES "
      "(" +
      key +
      ", 1);"
      "INSERT INTO TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO, "
      "QXKE_TIPO) VALUES (" +
      key +
      ", 1, '2');"
      "INSERT INTO TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDING) VALUES "
      "(" +
      key +
      ", 1);"
      "INSERT INTO TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_SEXO, "
      "QXKE_EDAD) VALUES (" +
      key + ", 'M', '1');");
  ClsIL cls;
  // The working totals are carried into the project read.
  T_clsIL totals = keyed<T_clsIL>(5);
  totals.Total1 = 8.0;
  totals.Total2 = 2.0;
  cls.Validar_Proyecto(db.path(), totals);

  // Everything but the key and the totals is at its default. The totals are not taken from the
  // row: they come from the working project, even though that one had number 5.
  T_clsIL p = keyed<T_clsIL>(1);
  p.Total1 = 8.0;
  p.Total2 = 2.0;
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), kNif, "0", "IL", 1), p);
  T_clsContratoFecha c = keyed<T_clsContratoFecha>(1);
  c.QXKE_IDCON = 1;
  EXPECT_EQ(cls.Recupera_ContratoFecha(db.path(), kNif, "0", "IL", 1, 1), c);
  T_clsContratoPosterior l = keyed<T_clsContratoPosterior>(1);
  l.QXKE_IDCON = 1;
  EXPECT_EQ(cls.Recupera_ContratoPosterior(db.path(), kNif, "0", "IL", 1, 1), l);
  T_clsGasto234 g = keyed<T_clsGasto234>(1);
  g.QXKE_IDGASTO = 1;
  g.QXKE_TIPO = "2";
  // Kind 2 and number 1, in that order, after the project. The kind comes back as the text stored
  // in the row.
  EXPECT_EQ(cls.Recupera_Gasto234(db.path(), kNif, "0", "IL", 1, 2, 1), g);
  T_clsIngreso i = keyed<T_clsIngreso>(1);
  i.QXKE_IDING = 1;
  EXPECT_EQ(cls.Recupera_Ingreso(db.path(), kNif, "0", "IL", 1, 1), i);
  T_clsEstadistica e = keyed<T_clsEstadistica>(1);
  e.QXKE_SEXO = "M";
  e.QXKE_EDAD = "1";
  EXPECT_EQ(cls.Recupera_Estadistica(db.path(), kNif, "0", "IL", 1, "M", "1"), e);
  // A read that finds its row also makes the result the working record.
  EXPECT_EQ(cls.working().estadistica, e);
}

TEST(Store, ARecordWithoutANumberIsNeverStored) {
  // Each lambda tries one store, and false is the expected answer rather than an exception.
  struct Case {
    const char* what;
    std::function<bool(ClsIL&, const std::string&)> store;
  };
  // The cases cover a record's own number and its parent's, and both zero and negative values. A
  // number below 1 is refused before anything is written.
  const std::vector<Case> cases = {
      {"project 0",
       [](ClsIL& c, const std::string& db) {
         return c.Graba_Proyecto(db, Modo_Grabar::NUEVO, fullProject(0));
       }},
      {"contract 0",
       [](ClsIL& c, const std::string& db) {
         // Modificar normally inserts a row that is missing. With number 0 it must not, or a
         // failed numbering would end up as a stored contract 0.
         return c.Graba_ContratoFecha(db, Modo_Grabar::Modificar, contract(0));
       }},
      {"later contract of project 0",
       [](ClsIL& c, const std::string& db) {
         T_clsContratoPosterior l = keyed<T_clsContratoPosterior>(0);
         // The contract's own number is valid here, so the refusal can only come from project 0.
         l.QXKE_IDCON = 1;
         return c.Graba_ContratoPosterior(db, Modo_Grabar::NUEVO, l);
       }},
      {"expense -1",
       [](ClsIL& c, const std::string& db) {
         return c.Graba_Gasto234(db, Modo_Grabar::NUEVO, expense(-1));
       }},
      {"income 0",
       [](ClsIL& c, const std::string& db) { return c.Graba_Ingreso(db, keyed<T_clsIngreso>(1)); }},
      {"statistics of project 0",
       [](ClsIL& c, const std::string& db) {
         return c.Graba_Estadistica_Inicio(db, keyed<T_clsIL>(0));
       }},
  };
  for (const Case& c : cases) {
    AppDb db;
    ClsIL cls;
    EXPECT_FALSE(c.store(cls, db.path())) << c.what;
    // All six tables are counted, so a store that refused its own row but wrote into another table
    // would be noticed.
    for (const char* t : {"TBQXILPR", "TBQXILDC", "TBQXILCP", "TBQXILGC", "TBQXILIN", "TBQXILCO"}) {
      EXPECT_EQ(rows(db, t), 0) << c.what << " " << t;
    }
  }
}

TEST(Store, NoConnectionOrAWrongPasswordWritesNothing) {
  AppDb db;
  {
    // The password is set through an open connection. The scope ends that connection before the
    // instances below try theirs.
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(db.path()));
    c.open();
    ke::ado::setDatabasePassword(c, "clave");
  }
  const std::string missing = db.dir().file("NONE.MDB");
  struct Case {
    const char* what;
    std::string base, password;
  };
  // The third case has the right password but no database at the path, so the missing database
  // alone is what stops it.
  for (const Case& c : std::vector<Case>{{"wrong password", db.path(), "otra"},
                                         {"no password", db.path(), ""},
                                         {"missing file", missing, "clave"}}) {
    ClsIL cls;
    const T_clsIL p = fullProject(1);
    // A failed connection is reported by the return value: writers and deletes answer false and do
    // not throw.
    EXPECT_FALSE(cls.Graba_Proyecto(c.base, Modo_Grabar::NUEVO, p, "", c.password)) << c.what;
    // The working record is set before the connection is tried, so it does not prove that anything
    // was stored. Callers have to look at the result.
    EXPECT_EQ(cls.working().proyecto, p) << c.what << ": copied before connecting";
    EXPECT_FALSE(cls.Graba_Gasto234(c.base, Modo_Grabar::NUEVO, expense(1), "", c.password));
    EXPECT_FALSE(cls.Graba_Estadistica_Inicio(c.base, p, "", c.password));
    EXPECT_FALSE(cls.Actualiza_Gasto_Proyecto(c.base, 1, p, "", c.password));
    EXPECT_FALSE(cls.Borrar_Ingreso(c.base, kNif, "0", "IL", 1, 1, "", c.password));
    // Readers have no false to return. Numbering gives nullopt, sums give zero totals and a read
    // gives the empty record.
    EXPECT_EQ(cls.Obten_Numero_Contrato_Fecha(c.base, kNif, "0", "IL", 1, "", c.password),
              std::nullopt);
    EXPECT_EQ(cls.Calcular_Gasto_Proyecto(c.base, 1, p, "", c.password), Totales{});
    EXPECT_EQ(cls.Recupera_Proyecto(c.base, kNif, "0", "IL", 1, "", c.password), T_clsIL{});
  }
  // None of the calls may create a database at the missing path.
  EXPECT_FALSE(std::filesystem::exists(missing));
  ClsIL cls;
  // The same store succeeds with the right password, so the refusals above came from the
  // connection and not from the record.
  EXPECT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, fullProject(1), "", "clave"));
  // Exactly this one project is stored. Had a refused NUEVO written its row, this key would
  // already have been taken.
  EXPECT_EQ(rows(db, "TBQXILPR"), 1);
  EXPECT_EQ(rows(db, "TBQXILGC"), 0);
}

TEST(Store, ExpensesMoveBetweenKindsAndLargeNumbersReadBack) {
  AppDb db;
  ClsIL cls;
  // 40000 is above 32767, the largest signed 16-bit value. A number cut to 16 bits would come back
  // as -25536 and the read would find nothing.
  ASSERT_TRUE(cls.Graba_Gasto234(db.path(), Modo_Grabar::NUEVO, expense(40000, "1")));
  EXPECT_EQ(cls.Recupera_Gasto234(db.path(), kNif, "0", "IL", 1, 1, 40000), expense(40000, "1"));

  T_clsGasto234 moved = expense(40000, "2");
  moved.QXKE_CONCEPTO = "GESTORIA";
  // The update finds the row by project and number without looking at the kind, so the expense
  // moves from kind 1 to kind 2. If the kind were part of that match, Modificar would find no row
  // and insert a second one.
  ASSERT_TRUE(cls.Graba_Gasto234(db.path(), Modo_Grabar::Modificar, moved));
  // Reading does use the kind, so after the move the expense can no longer be found under its old
  // one.
  EXPECT_EQ(cls.Recupera_Gasto234(db.path(), kNif, "0", "IL", 1, 1, 40000), T_clsGasto234{});
  EXPECT_EQ(cls.Recupera_Gasto234(db.path(), kNif, "0", "IL", 1, 2, 40000), moved);
  EXPECT_EQ(rows(db, "TBQXILGC"), 1);
}

TEST(Store, IncomesOverwriteByNumber) {
  AppDb db;
  ClsIL cls;
  T_clsIngreso i = keyed<T_clsIngreso>(1);
  i.QXKE_IDING = 1;
  i.QXKE_ENTIDAD = "DIPUTACION";
  i.QXKE_IMPORTE = 300.0;
  ASSERT_TRUE(cls.Graba_Ingreso(db.path(), i));
  i.QXKE_ENTIDAD = "AYUNTAMIENTO";
  i.QXKE_IMPORTE = 150.75;
  // The same number again, with no mode to choose: the second call replaces entity and amount in
  // the row. Callers that add an income must therefore take a new number first, or they overwrite
  // a stored one.
  ASSERT_TRUE(cls.Graba_Ingreso(db.path(), i));
  EXPECT_EQ(rows(db, "TBQXILIN"), 1);
  EXPECT_EQ(cls.Recupera_Ingreso(db.path(), kNif, "0", "IL", 1, 1), i);
}

TEST(Store, DeletesTakeOneRowAndSayWhetherThereWasOne) {
  AppDb db;
  ClsIL cls;
  for (int n : {1, 2}) {
    T_clsIngreso i = keyed<T_clsIngreso>(1);
    i.QXKE_IDING = n;
    ASSERT_TRUE(cls.Graba_Ingreso(db.path(), i));
    T_clsContratoPosterior l = keyed<T_clsContratoPosterior>(1);
    l.QXKE_IDCON = n;
    ASSERT_TRUE(cls.Graba_ContratoPosterior(db.path(), Modo_Grabar::NUEVO, l));
  }
  // Shares number 2 with a later contract. The delete below must touch the later contract's table
  // and leave this row.
  ASSERT_TRUE(cls.Graba_ContratoFecha(db.path(), Modo_Grabar::NUEVO, contract(2)));
  const ClsIL::WorkingRecords before = cls.working();

  EXPECT_TRUE(cls.Borrar_Ingreso(db.path(), kNif, "0", "IL", 1, 2));
  EXPECT_FALSE(cls.Borrar_Ingreso(db.path(), kNif, "0", "IL", 1, 2));
  // Income 1 exists under discriminator 0. The whole key has to match, so asking under
  // discriminator 1 deletes nothing.
  EXPECT_FALSE(cls.Borrar_Ingreso(db.path(), kNif, "1", "IL", 1, 1));
  EXPECT_TRUE(cls.Borrar_ContratoPosterior(db.path(), kNif, "0", "IL", 1, 2));
  EXPECT_FALSE(cls.Borrar_ContratoPosterior(db.path(), kNif, "0", "IL", 1, 7));

  // Checks which income survived, since a count of 1 would look the same if the wrong one had been
  // deleted.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILIN WHERE QXKE_IDING = 1"), 1);
  EXPECT_EQ(rows(db, "TBQXILIN"), 1);
  EXPECT_EQ(rows(db, "TBQXILCP"), 1);
  EXPECT_EQ(rows(db, "TBQXILDC"), 1) << "the contract to date with the same number stays";
  // The working income is still number 2 although its row is gone: a delete changes the table, not
  // the working records.
  EXPECT_EQ(cls.working().ingreso, before.ingreso);
  EXPECT_EQ(cls.working().contratoPosterior, before.contratoPosterior);
  // With 2 deleted the highest is 1, so 2 is handed out again. This comes after the working record
  // checks because initialising replaces those records.
  EXPECT_EQ(cls.Inicializa_Ingreso(kNif, "0", db.path(), "IL", 1).QXKE_IDING, 2);
  EXPECT_EQ(cls.Inicializa_ContratoPosterior(kNif, "0", db.path(), "IL", 1).QXKE_IDCON, 2);
}

TEST(Store, KeysWithApostrophesMatchExactly) {
  AppDb db;
  ClsIL cls;
  T_clsIL p = fullProject(1);
  p.QXKE_NIF = "O'NEIL 01";
  // The discriminator is nothing but an apostrophe. Put unescaped into the SQL text, either key
  // would end its literal early and break the statement.
  p.QXKE_DISCRIMI = "'";
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), "O'NEIL 01", "'", "IL", 1), p);
  // Keys match by exact case, so the lower-case spelling finds no row.
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), "o'neil 01", "'", "IL", 1), T_clsIL{});
}

// Statistics.

TEST(Statistics, ANewProjectGetsItsEightCellsAllOrNone) {
  AppDb db;
  ClsIL cls;
  const T_clsIL p = fullProject(1);
  // A refusal in the middle of the eight rows leaves none behind.
  db.exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON TBQXILCO WHEN NEW.QXKE_SEXO = 'H' AND "
      "NEW.QXKE_EDAD = '2' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // The rows go in as M1 M2 M3 M9 H1 H2 H3 H9, so the trigger stops the sixth. The five before it
  // are undone and the error reaches the caller.
  EXPECT_THROW(cls.Graba_Estadistica_Inicio(db.path(), p), ke::ado::Error);
  EXPECT_EQ(rows(db, "TBQXILCO"), 0);
  db.exec("DROP TRIGGER refuse;");

  // Another project's cell on the same instance does not change which project is used.
  T_clsEstadistica other = keyed<T_clsEstadistica>(2);
  other.QXKE_SEXO = "M";
  other.QXKE_EDAD = "1";
  ASSERT_TRUE(cls.Graba_Estadistica(db.path(), Modo_Grabar::NUEVO, other));

  EXPECT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), p));
  std::string order;
  // Reads the rows back by rowid, which follows the order of insertion here, and joins sex and age
  // into one text. That checks the eight cells and their order in one comparison.
  for (int i = 0; i < 8; ++i) {
    order += *db.value(
                 "SELECT QXKE_SEXO || QXKE_EDAD FROM TBQXILCO WHERE QXKE_IDPRO = 1 ORDER BY rowid "
                 "LIMIT 1 OFFSET " +
                 std::to_string(i)) +
             " ";
  }
  EXPECT_EQ(order, "M1 M2 M3 M9 H1 H2 H3 H9 ");
  // Checks key and counters in one query. A NULL is not equal to 0 in SQL, so a row counts only if
  // its counters were written as real zeros.
  EXPECT_EQ(
      db.number(
          "SELECT COUNT(*) FROM TBQXILCO WHERE QXKE_IDPRO = 1 AND QXKE_NIF = 'A00000001' AND "
          "QXKE_DISCRIMI = '0' AND QXKE_SUBTIPO = 'IL' AND QXKE_PART = 0 AND QXKE_DESE_6 = 0 AND "
          "QXKE_DESE_612 = 0 AND QXKE_DESE_1224 = 0 AND QXKE_DESE_24 = 0 AND QXKE_DESE_0 = 0 AND "
          "QXKE_DISCA = 0 AND QXKE_EXCLU = 0 AND QXKE_RESTO = 0 AND QXKE_EST_I = 0 AND "
          "QXKE_EST_II = 0 AND QXKE_EST_III = 0 AND QXKE_EST_IV = 0"),
      8);
  EXPECT_EQ(cls.working().proyecto, p);

  // A project with any row already gets nothing more, and its grid counts as stored.
  EXPECT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), p));
  // Project 2 has a single cell, M1, and it is not completed to eight. The total of 9 is the eight
  // cells of project 1 plus that one.
  EXPECT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), keyed<T_clsIL>(2)));
  EXPECT_EQ(rows(db, "TBQXILCO"), 9);
}

TEST(Statistics, CellsAreSavedAsGivenAndKeepTheirSexAndAge) {
  AppDb db;
  ClsIL cls;
  ASSERT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), fullProject(1)));
  T_clsEstadistica e = keyed<T_clsEstadistica>(1);
  e.QXKE_SEXO = "H";
  e.QXKE_EDAD = "3";
  // Five participants but nine in one of the counters below. The store does not compare them, so
  // consistency has to be checked before it is called.
  e.QXKE_PART = 5;
  e.QXKE_DESE_6 = 9;  // counters that do not add up are stored as they are
  e.QXKE_EST_IV = 2;
  // Sex H and age 3 select one of the eight cells made above, so this changes that cell instead of
  // adding a ninth.
  ASSERT_TRUE(cls.Graba_Estadistica(db.path(), Modo_Grabar::Modificar, e));
  EXPECT_EQ(cls.Recupera_Estadistica(db.path(), kNif, "0", "IL", 1, "H", "3"), e);
  // The seven other cells still hold 0, so the sum over the table equals the 5 given for this one.
  EXPECT_EQ(db.number("SELECT SUM(QXKE_PART) FROM TBQXILCO"), 5);
  EXPECT_EQ(rows(db, "TBQXILCO"), 8);
}
