// Batches: several record-store operations with one outcome, and a new income numbered and
// inserted in one step while another process does the same.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "library/cls_il.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// Runs ClsIL operations between Comienza_Lote and Termina_Lote and checks what the tables hold
// afterwards. A batch belongs to the ClsIL instance that opened it, so the calls between the two
// must go to that same object. Termina_Lote answers true when the batch was kept, and false when
// it was rolled back, had failed on the way or was never open. The helpers build records whose
// shared key ties an income to its project, and AppDb gives a test its own database to count rows
// in.
T_clsIL project(std::int32_t n) {
  T_clsIL p;
  p.QXKE_NIF = "012345678";
  p.QXKE_DISCRIMI = "0";
  p.QXKE_SUBTIPO = "IL";
  p.QXKE_IDPRO = n;
  p.QXKE_ACCI = "I";
  p.QXKE_DENCOR = "PROYECTO";
  return p;
}

// The key is copied from the project, so the income lands under that parent. The amount doubles as
// a marker that tells which call wrote the row.
T_clsIngreso income(const T_clsIL& p, std::int32_t n, double amount) {
  T_clsIngreso i;
  i.QXKE_NIF = p.QXKE_NIF;
  i.QXKE_DISCRIMI = p.QXKE_DISCRIMI;
  i.QXKE_SUBTIPO = p.QXKE_SUBTIPO;
  i.QXKE_IDPRO = p.QXKE_IDPRO;
  i.QXKE_IDING = n;
  i.QXKE_ENTIDAD = "ENTIDAD";
  i.QXKE_IMPORTE = amount;
  return i;
}

TEST(ClsILBatch, CommitsEveryOperationOrNone) {
  AppDb db;
  ClsIL cls;
  const T_clsIL p = project(1);

  ASSERT_TRUE(cls.Comienza_Lote(db.path()));
  // The refused second start must not disturb the open batch: the writes below still succeed and
  // are rolled back together.
  EXPECT_FALSE(cls.Comienza_Lote(db.path())) << "one batch at a time";
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  ASSERT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), p));
  // The batch reads its own writes.
  EXPECT_EQ(cls.Recupera_Proyecto(db.path(), p.QXKE_NIF, "0", "IL", 1).QXKE_DENCOR, "PROYECTO");
  // Asking for a rollback also answers false, so the result tells whether the data was kept, not
  // whether the call worked.
  EXPECT_FALSE(cls.Termina_Lote(false));
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 0);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILCO"), 0);

  ASSERT_TRUE(cls.Comienza_Lote(db.path()));
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  ASSERT_TRUE(cls.Graba_Estadistica_Inicio(db.path(), p));
  EXPECT_TRUE(cls.Termina_Lote(true));
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILPR"), 1);
  // The eight rows are the statistics cells of one project, two sexes by four age codes, written
  // by Graba_Estadistica_Inicio.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILCO"), 8);
  EXPECT_FALSE(cls.Termina_Lote(true)) << "no batch is open any more";
}

TEST(ClsILBatch, AnErrorOrAnUnreadableSumFailsTheWholeBatch) {
  AppDb db;
  ClsIL cls;
  const T_clsIL p = project(1);
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));

  // A duplicate key is an error inside the batch: nothing of the batch is kept.
  ASSERT_TRUE(cls.Comienza_Lote(db.path()));
  T_clsIL changed = p;
  changed.QXKE_DENCOR = "OTRO";
  ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::Modificar, changed));
  // The failed insert throws at once, yet the batch stays open and remembers the error.
  // Termina_Lote must still be called, and although it is asked to commit it undoes the earlier
  // change to OTRO as well.
  EXPECT_THROW(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p), ke::ado::Error);
  EXPECT_FALSE(cls.Termina_Lote(true));
  EXPECT_EQ(db.value("SELECT QXKE_DENCOR FROM TBQXILPR"), "PROYECTO");

  // A sum whose table cannot be read gives 0 and fails the batch, so that 0 is never stored.
  db.exec("DROP TABLE TBQXILIN");
  ASSERT_TRUE(cls.Comienza_Lote(db.path()));
  T_clsIL totals = p;
  totals.QXKE_INGENT = cls.Calcular_Ingreso_Proyecto(db.path(), p);
  EXPECT_EQ(totals.QXKE_INGENT, 0.0);
  // This write succeeds by itself, since the project table is still there. The false from
  // Termina_Lote therefore comes from the sum that failed earlier.
  ASSERT_TRUE(cls.Actualiza_Ingreso_Proyecto(db.path(), totals));
  EXPECT_FALSE(cls.Termina_Lote(true));
}

TEST(ClsILBatch, ABatchOnAMissingDatabaseDoesNotStart) {
  ke::test::TempDir dir;
  ClsIL cls;
  EXPECT_FALSE(cls.Comienza_Lote(dir.file("NADA.MDB")));
  // A start that failed leaves no batch open, so there is nothing to end.
  EXPECT_FALSE(cls.Termina_Lote(true));
}

// Two processes each add new incomes to one project, numbering and inserting each inside a
// batch: every income keeps its own row, none overwrites another.
TEST(ClsILBatch, NewIncomesOfTwoProcessesNeverOverwriteEachOther) {
  AppDb db;
  const T_clsIL p = project(1);
  {
    // The inner scope destroys this instance before the forks, so neither child inherits it. Each
    // child builds its own.
    ClsIL cls;
    ASSERT_TRUE(cls.Graba_Proyecto(db.path(), Modo_Grabar::NUEVO, p));
  }
  constexpr int kPerProcess = 150;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    if (children[c] == 0) {
      // The exit code carries the outcome to the parent, because an expectation failing in a child
      // would not reach the parent's test: 2 no batch, 3 not kept, 4 an exception.
      int rc = 0;
      try {
        ClsIL cls;
        for (int i = 0; i < kPerProcess && rc == 0; ++i) {
          if (!cls.Comienza_Lote(db.path())) {
            rc = 2;
            break;
          }
          const NumberResult n = cls.Obten_Numero_Ingreso(db.path(), p.QXKE_NIF, "0", "IL", 1);
          // The test of n comes first, so *n is read only when a number was given. The amounts run
          // from 0 to 149 in the first child and from 1000 to 1149 in the second, so no two
          // incomes share one.
          const bool stored = n && cls.Graba_Ingreso(db.path(), income(p, *n, 1000 * c + i));
          if (!cls.Termina_Lote(stored)) rc = 3;
        }
      } catch (...) {
        rc = 4;
      }
      // Leaves without running destructors or exit handlers, so the child does not tear down its
      // copy of db or of the test runner while the others still work.
      _exit(rc);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // Graba_Ingreso overwrites a row that has the same number, so a number given twice would lose a
  // row without an error. 300 rows, 300 different amounts and a highest number of 300 together
  // show that no income was lost and no number skipped.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILIN"), 2 * kPerProcess);
  EXPECT_EQ(db.number("SELECT COUNT(DISTINCT QXKE_IMPORTE) FROM TBQXILIN"), 2 * kPerProcess);
  EXPECT_EQ(db.number("SELECT MAX(QXKE_IDING) FROM TBQXILIN"), 2 * kPerProcess);
}

}  // namespace

namespace {

TEST(ClsILBatch, AnExpenseIsDeletedByItsKeyOnly) {
  AppDb db;
  ClsIL cls;
  const T_clsIL p = project(1);
  for (int n = 1; n <= 2; ++n) {
    T_clsGasto234 g;
    g.QXKE_NIF = p.QXKE_NIF;
    g.QXKE_DISCRIMI = "0";
    g.QXKE_SUBTIPO = "IL";
    g.QXKE_IDPRO = 1;
    g.QXKE_TIPO = "1";
    g.QXKE_IDGASTO = n;
    g.QXKE_CONCEPTO = "GASTO";
    ASSERT_TRUE(cls.Graba_Gasto234(db.path(), Modo_Grabar::NUEVO, g));
  }
  // The last two arguments are the project and the expense number. The kind is not asked for, as
  // both kinds share one number sequence.
  EXPECT_TRUE(cls.Borrar_Gasto234(db.path(), p.QXKE_NIF, "0", "IL", 1, 2));
  EXPECT_FALSE(cls.Borrar_Gasto234(db.path(), p.QXKE_NIF, "0", "IL", 1, 2)) << "gone already";
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM TBQXILGC"), 1);
  EXPECT_EQ(db.number("SELECT QXKE_IDGASTO FROM TBQXILGC"), 1);
}

}  // namespace
