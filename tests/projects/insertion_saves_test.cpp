// The stores of an insertion project's sub-forms against a real application database: what
// each click leaves in the tables and in the module state, and that a failed click leaves
// both as they were.

#include "app/projects/insertion_saves.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::projects::Resultado;
using shell_test::queryText;
using shell_test::runSql;

class SavesTest : public shell_test::ShellTest {
 protected:
  // Leaves a new project that exists in memory alone: mode NUEVO, number 1 and no row in the
  // tables. Tests that need it stored call proyectoGuardado() after changing the fields they want
  // in the row.
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsNif = "012345678";
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
    ModVar::glIdProyecto = 1;
    ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    p.QXKE_NIF = "012345678";
    p.QXKE_DISCRIMI = "0";
    p.QXKE_SUBTIPO = "IL";
    p.QXKE_IDPRO = 1;
    p.QXKE_ACCI = "I";
    p.QXKE_DENCOR = "PROYECTO";
    ModVar::gsModoProyecto = "NUEVO";
  }
  // Stores the project as a previous click would have.
  void proyectoGuardado() {
    // Writes gtProyecto as it is at this moment, then its statistics rows, and switches the mode
    // so that later stores update the project. glProyectoAbierto is not touched, so it is still 0
    // for tests that check it. A failed assertion leaves this helper but not the test that called
    // it.
    ASSERT_TRUE(
        ModVar::goClsIL->Graba_Proyecto(db_, KEIL05LIB::Modo_Grabar::NUEVO, ModVar::gtProyecto));
    ASSERT_TRUE(ModVar::goClsIL->Graba_Estadistica_Inicio(db_, ModVar::gtProyecto));
    ModVar::gsModoProyecto = "MODIFICAR";
  }
  // A fresh database and module state within one test.
  void reinicia() {
    // The old database is let go before its file is removed, and SetUp then asks for a new one.
    // Triggers and rows of the previous case go with the file.
    TearDown();
    std::filesystem::remove(db_);
    SetUp();
  }
  std::string q(const std::string& sql) const { return queryText(db_, sql); }
  std::string count(const std::string& table) const { return q("SELECT COUNT(*) FROM " + table); }
  void celda(const std::string& sexo, const std::string& edad) {
    // Loads the cell from the database, so it has to come after proyectoGuardado() when the test
    // wants the stored row.
    ModVar::gtEstadistica =
        ModVar::goClsIL->Recupera_Estadistica(db_, "012345678", "0", "IL", 1, sexo, edad);
  }
  void gastoNuevo(std::int16_t tipo) {
    // The kind is kept in a global because Graba_Gasto and Borra_Gasto do not take it as an
    // argument. The number comes from what is stored at this moment, so a second call without a
    // store between them hands out the same one.
    ModVar::giTipoGasto = tipo;
    ModVar::gsModoGasto = "NUEVO";
    ModVar::gtGasto234 = ModVar::goClsIL->Inicializa_Gasto234("012345678", "0", db_, "IL", 1, tipo);
  }
  void ingresoNuevo() {
    ModVar::gsModoIngreso = "NUEVO";
    ModVar::gtIngreso = ModVar::goClsIL->Inicializa_Ingreso("012345678", "0", db_, "IL", 1);
  }
  // A write refused by the database whenever the project's checked flag or totals change.
  void rechazaTotales() {
    // IS NOT also compares Null values, so a change from or to Null is refused too. Updates that
    // leave both columns alone still pass. ABORT undoes the refused statement but not earlier ones
    // of the same transaction, so those rows disappear only if the store rolls back.
    runSql(db_,
           "CREATE TRIGGER no_totals BEFORE UPDATE ON TBQXILPR WHEN "
           "NEW.QXKE_TOTAL IS NOT OLD.QXKE_TOTAL OR NEW.QXKE_NPAR_M IS NOT OLD.QXKE_NPAR_M "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  }
  std::string db_;
};

// Three groups of five, three and four counts that describe the same persons and must add up
// alike: 2+1+1+1+0, 1+1+3 and 1+1+1+2 are each 5.
const ke::projects::CuentasCelda kCinco = {2, 1, 1, 1, 0, 1, 1, 3, 1, 1, 1, 2};

TEST_F(SavesTest, TheFirstCellOfANewProjectStoresTheProjectWithItsEightRows) {
  // One person to insert out of the five of the cell gives the 20.0 expected in QXKE_PORINS.
  ModVar::gtProyecto.QXKE_NUMINS = 1;
  celda("M", "2");  // no row yet: an empty record
  EXPECT_EQ(ke::projects::Graba_Celda_Estadistica(kCinco, "M", "2"), Resultado::Grabado);
  EXPECT_EQ(count("TBQXILPR"), "1");
  EXPECT_EQ(count("TBQXILCO"), "8");
  EXPECT_EQ(q("SELECT QXKE_PART || '/' || QXKE_DESE_6 || '/' || QXKE_EST_IV FROM TBQXILCO "
              "WHERE QXKE_SEXO = 'M' AND QXKE_EDAD = '2'"),
            "5/2/2");
  EXPECT_EQ(q("SELECT QXKE_NPAR_M || '/' || QXKE_NPAR_H || '/' || QXKE_PORINS FROM TBQXILPR"),
            "5/0/20.0");
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(ModVar::glProyectoAbierto, 1);
}

TEST_F(SavesTest, ACellOfAStoredProjectTakesItsSexTotalFromTheStoredRows) {
  ModVar::gtProyecto.QXKE_NUMINS = 3;
  ModVar::gtProyecto.QXKE_NPAR_H = 3;
  proyectoGuardado();
  // Changes the row behind the module state, which still has no women. The 5 expected below is
  // these 4 plus the 1 of the new cell, so it can only come from the table.
  runSql(db_, "UPDATE TBQXILCO SET QXKE_PART = 4 WHERE QXKE_SEXO = 'M' AND QXKE_EDAD = '9'");
  celda("M", "1");
  ModVar::gtEstadistica.QXKE_SEXO = "";  // as a row that was read back empty
  ModVar::gtEstadistica.QXKE_EDAD = "";
  const ke::projects::CuentasCelda una = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
  EXPECT_EQ(ke::projects::Graba_Celda_Estadistica(una, "M", "1"), Resultado::Grabado);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_NPAR_M, 5);
  // The stored rows of the men hold 0, so this 3 shows that the total of the other sex is kept
  // from the project and not added up again.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_NPAR_H, 3);
  // 3 * 100 / 8 is 37.5, cut to 37 and not rounded to 38.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_PORINS, 37) << "3 of 8 persons";
  EXPECT_EQ(count("TBQXILCO"), "8") << "the cell's own keys, no row with empty codes";
  EXPECT_EQ(q("SELECT QXKE_PART FROM TBQXILCO WHERE QXKE_SEXO = 'M' AND QXKE_EDAD = '1'"), "1");
  EXPECT_EQ(q("SELECT QXKE_NPAR_M || '/' || QXKE_PORINS FROM TBQXILPR"), "5/37.0");
}

TEST_F(SavesTest, ACellThatCannotBeStoredLeavesEverythingAsItWas) {
  struct Caso {
    const char* nombre;
    ke::projects::CuentasCelda cuentas;
    Resultado esperado;
    bool rechazo;
  };
  // Largest value of a signed 32-bit count. The overflow cases repeat it in the three groups, so
  // that the totals agree and the refusal is not Descuadre. In the first a single count is too
  // large; in the second each count fits and their sum, max + 1, does not.
  const std::int64_t max = 2147483647;
  const Caso casos[] = {
      {"totals 12/12/11", {12, 0, 0, 0, 0, 12, 0, 0, 11, 0, 0, 0}, Resultado::Descuadre, false},
      {"a count past 32 bits",
       {max + 1, 0, 0, 0, 0, max + 1, 0, 0, max + 1, 0, 0, 0},
       Resultado::Desbordamiento,
       false},
      {"a total past 32 bits",
       {max, 1, 0, 0, 0, max, 1, 0, max, 1, 0, 0},
       Resultado::Desbordamiento,
       false},
      {"the database refuses", kCinco, Resultado::Fallo, true},
  };
  for (const char* modo : {"NUEVO", "MODIFICAR"}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(modo) + ": " + c.nombre);
      reinicia();
      if (std::string(modo) == "MODIFICAR") proyectoGuardado();
      // Refuses the update that puts the counts in the cell and lets the empty rows be inserted.
      // For a new project the failure therefore comes after other writes, which must be undone as
      // well.
      if (c.rechazo) {
        runSql(db_,
               "CREATE TRIGGER no_cells BEFORE UPDATE ON TBQXILCO WHEN "
               "NEW.QXKE_PART IS NOT OLD.QXKE_PART BEGIN SELECT RAISE(ABORT, 'refused'); END;");
      }
      celda("H", "3");
      // Full copies, taken after the cell is loaded, so that a change to any compared field of the
      // project or the cell shows up.
      const KEIL05LIB::T_clsIL antes = ModVar::gtProyecto;
      const KEIL05LIB::T_clsEstadistica celdaAntes = ModVar::gtEstadistica;
      EXPECT_EQ(ke::projects::Graba_Celda_Estadistica(c.cuentas, "H", "3"), c.esperado);
      EXPECT_EQ(ModVar::gtProyecto, antes);
      EXPECT_EQ(ModVar::gtEstadistica, celdaAntes);
      EXPECT_EQ(ModVar::gsModoProyecto, modo);
      EXPECT_EQ(ModVar::glProyectoAbierto, 0);
      // In mode NUEVO the project row must not survive the failed click; in MODIFICAR it is the
      // one stored beforehand.
      EXPECT_EQ(count("TBQXILPR"), std::string(modo) == "NUEVO" ? "0" : "1");
      // COALESCE is for mode NUEVO, where the table is empty and SUM gives Null instead of 0.
      EXPECT_EQ(q("SELECT COALESCE(SUM(QXKE_PART), 0) FROM TBQXILCO"), "0");
    }
  }
}

TEST_F(SavesTest, TwoSexTotalsPastThirtyTwoBitsAreRefused) {
  // Set before the project is stored. Each sex fits in 32 bits alone, but 2147483000 + 1000 =
  // 2147484000 is 353 over the limit, so the sum of both has to be checked too.
  ModVar::gtProyecto.QXKE_NPAR_M = 2147483000;
  proyectoGuardado();
  celda("H", "1");
  const ke::projects::CuentasCelda mil = {1000, 0, 0, 0, 0, 1000, 0, 0, 1000, 0, 0, 0};
  EXPECT_EQ(ke::projects::Graba_Celda_Estadistica(mil, "H", "1"), Resultado::Desbordamiento);
  EXPECT_EQ(q("SELECT SUM(QXKE_PART) FROM TBQXILCO"), "0");
}

TEST_F(SavesTest, TheFirstExpenseStoresTheProjectAndTheImputedTotal) {
  // No expense of kind 2 is stored, so this amount lives in the project alone. It must survive the
  // store of a kind-1 expense, which recomputes its own kind only.
  ModVar::gtProyecto.QXKE_GASTO2 = 250.5;
  ModVar::gtProyecto.QXKE_INGENT = 100;
  ModVar::gtProyecto.QXKE_INGPRO = 50;
  gastoNuevo(1);
  ASSERT_EQ(ModVar::gtGasto234.QXKE_IDGASTO, 1);
  EXPECT_EQ(ke::projects::Graba_Gasto("CURSO", 1500, 1200.5), Resultado::Grabado);
  EXPECT_EQ(count("TBQXILPR"), "1");
  EXPECT_EQ(count("TBQXILCO"), "8");
  EXPECT_EQ(q("SELECT QXKE_CONCEPTO || '/' || QXKE_IMPORTE || '/' || QXKE_IMPIMP FROM TBQXILGC"),
            "CURSO/1500.0/1200.5");
  // A reference, so the checks after the second expense see the new values without reading the
  // global again.
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  EXPECT_EQ(p.QXKE_GASTO1, 1200.5) << "the imputed amounts, not the amounts";
  EXPECT_EQ(p.QXKE_GASTO2, 250.5);
  // 1200.5 + 250.5 = 1451, and taking off the incomes of 100 and 50 leaves the 1301 of QXKE_TOTAL.
  EXPECT_EQ(p.QXKE_IMPPRE, 1451);
  EXPECT_EQ(p.QXKE_TOTAL, 1301);
  EXPECT_EQ(q("SELECT QXKE_GASTO1 || '/' || QXKE_IMPPRE || '/' || QXKE_TOTAL || '/' || "
              "QXKE_VALIDADO FROM TBQXILPR"),
            "1200.5/1451.0/1301.0/0");
  EXPECT_EQ(ModVar::glGastoSeleccionado, 1);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");

  // A second expense of the other kind only updates the project; numbers run over both kinds.
  gastoNuevo(2);
  EXPECT_EQ(ke::projects::Graba_Gasto("SEGURO", 100, 100), Resultado::Grabado);
  EXPECT_EQ(ModVar::glGastoSeleccionado, 2);
  EXPECT_EQ(p.QXKE_GASTO1, 1200.5);
  // Now kind 2 is the one recomputed from its rows, so the 250.5 without an expense behind it
  // gives way to the 100 just stored.
  EXPECT_EQ(p.QXKE_GASTO2, 100);
  EXPECT_EQ(count("TBQXILPR"), "1");
  EXPECT_EQ(count("TBQXILCO"), "8");
}

TEST_F(SavesTest, ANewExpenseNeverTakesTheNumberOfOneStoredMeanwhile) {
  proyectoGuardado();
  gastoNuevo(1);  // number 1 handed out
  runSql(db_,
         "INSERT INTO TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_TIPO, "
         "QXKE_IDGASTO, QXKE_CONCEPTO, QXKE_IMPORTE, QXKE_IMPIMP) VALUES "
         "('012345678', '0', 'IL', 1, '1', 1, 'DE OTRO', 10, 10)");
  EXPECT_EQ(ke::projects::Graba_Gasto("MIO", 20, 20), Resultado::Grabado);
  EXPECT_EQ(ModVar::glGastoSeleccionado, 2);
  EXPECT_EQ(q("SELECT QXKE_CONCEPTO FROM TBQXILGC WHERE QXKE_IDGASTO = 1"), "DE OTRO");
  // The other user's 10 plus the 20 of this expense: the total is added up from the rows, not from
  // what this session stored.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO1, 30);
}

TEST_F(SavesTest, AnExpenseThatCannotBeStoredChangesNothing) {
  ModVar::giTipoGasto = 1;
  // Changing an expense that another user deleted meanwhile.
  proyectoGuardado();
  ModVar::gsModoGasto = "MODIFICAR";
  // Has a number but no row behind it, the same state as an expense deleted after it was opened
  // for change.
  ModVar::gtGasto234 = ModVar::goClsIL->Inicializa_Gasto234("012345678", "0", db_, "IL", 1, 1);
  const KEIL05LIB::T_clsIL antes = ModVar::gtProyecto;
  EXPECT_EQ(ke::projects::Graba_Gasto("X", 10, 10), Resultado::NoExiste);
  EXPECT_EQ(count("TBQXILGC"), "0");
  EXPECT_EQ(ModVar::gtProyecto, antes);

  // A write refused after the expense row: the row goes too, the totals stay.
  rechazaTotales();
  gastoNuevo(1);
  // The new total of 10 differs from the stored one, which fires the trigger once the expense row
  // has been written.
  EXPECT_EQ(ke::projects::Graba_Gasto("Y", 10, 10), Resultado::Fallo);
  EXPECT_EQ(count("TBQXILGC"), "0");
  EXPECT_EQ(ModVar::gtProyecto, antes);
  EXPECT_EQ(ModVar::glGastoSeleccionado, 0);
}

TEST_F(SavesTest, DeletingAnExpenseRecomputesTheKindFromWhatIsStored) {
  proyectoGuardado();
  gastoNuevo(1);
  ASSERT_EQ(ke::projects::Graba_Gasto("A", 100, 80), Resultado::Grabado);
  gastoNuevo(1);
  ASSERT_EQ(ke::projects::Graba_Gasto("B", 50, 50), Resultado::Grabado);
  gastoNuevo(2);
  ASSERT_EQ(ke::projects::Graba_Gasto("C", 20, 20), Resultado::Grabado);
  // gastoNuevo(2) left the kind at 2, and Borra_Gasto takes it from here. Expenses A, B and C hold
  // numbers 1, 2 and 3, so 1 and 2 are those of kind 1.
  ModVar::giTipoGasto = 1;
  EXPECT_EQ(ke::projects::Borra_Gasto(1), Resultado::Grabado);
  // Dropping A takes away its imputed 80 and leaves the 50 of B. The 20 of kind 2 stays, which
  // gives 70 in QXKE_IMPPRE.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO1, 50);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO2, 20);
  EXPECT_EQ(q("SELECT QXKE_GASTO1 || '/' || QXKE_GASTO2 || '/' || QXKE_IMPPRE FROM TBQXILPR"),
            "50.0/20.0/70.0");
  // Gone already (another user): reported, nothing changed.
  EXPECT_EQ(ke::projects::Borra_Gasto(1), Resultado::NoExiste);
  EXPECT_EQ(ke::projects::Borra_Gasto(2), Resultado::Grabado);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO1, 0) << "the kind's only expense";
  EXPECT_EQ(count("TBQXILGC"), "1");
}

TEST_F(SavesTest, IncomesTheWorkedExampleAndItsDelete) {
  // Set directly, with no expenses stored: storing an income leaves this figure alone and
  // subtracts from it, 10000 - 2500 - 1000 = 6500.
  ModVar::gtProyecto.QXKE_IMPPRE = 10000;
  ModVar::gtProyecto.QXKE_INGPRO = 1000;
  ingresoNuevo();
  EXPECT_EQ(ke::projects::Graba_Ingreso_Detalle("DIPUTACION", 2500), Resultado::Grabado);
  EXPECT_EQ(count("TBQXILCO"), "8") << "the first income stores the project with its rows";
  EXPECT_EQ(ModVar::gtProyecto.QXKE_INGENT, 2500);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_TOTAL, 6500);
  EXPECT_EQ(ModVar::glIngresoSeleccionado, 1);
  EXPECT_EQ(ke::projects::Borra_Ingreso(1, 1000), Resultado::Grabado);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_INGENT, 0);
  // With no incomes left, 10000 - 0 - 1000.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_TOTAL, 9000);
  EXPECT_EQ(q("SELECT QXKE_INGENT || '/' || QXKE_TOTAL || '/' || QXKE_VALIDADO FROM TBQXILPR"),
            "0.0/9000.0/0");
  EXPECT_EQ(count("TBQXILIN"), "0");
  EXPECT_EQ(ke::projects::Borra_Ingreso(1, 1000), Resultado::NoExiste);
}

TEST_F(SavesTest, ChangingAnIncomeAnotherUserDeletedIsReported) {
  proyectoGuardado();
  ingresoNuevo();
  ModVar::gsModoIngreso = "MODIFICAR";
  EXPECT_EQ(ke::projects::Graba_Ingreso_Detalle("X", 10), Resultado::NoExiste);
  EXPECT_EQ(count("TBQXILIN"), "0") << "never re-inserted";
}

// Two users each add a new income to one project at the same moment, both having been handed
// number 1 when they opened the form: each keeps its own row.
TEST_F(SavesTest, NewIncomesOfTwoProcessesNeverOverwriteEachOther) {
  // Stored before the fork, so that both children add to an existing project and neither has to
  // create it.
  proyectoGuardado();
  ingresoNuevo();
  ASSERT_EQ(ModVar::gtIngreso.QXKE_IDING, 1);
  constexpr int kVeces = 60;
  pid_t hijos[2];
  for (int h = 0; h < 2; ++h) {
    hijos[h] = fork();
    if (hijos[h] == 0) {
      int rc = 0;
      // SQLite does not allow a connection to be used across a fork, so each child works with an
      // object of its own and not with the inherited one.
      ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
      for (int i = 0; i < kVeces && rc == 0; ++i) {
        // Takes a new number on each turn. The other process can store between this call and the
        // store below, which is the moment the test is after.
        ingresoNuevo();
        if (ke::projects::Graba_Ingreso_Detalle("H" + std::to_string(h) + "-" + std::to_string(i),
                                                1) != Resultado::Grabado) {
          rc = 1;
        }
      }
      // Leaves at once, without the exit handlers and output buffers copied from the parent, and
      // without running the rest of the test in the child.
      _exit(rc);
    }
  }
  for (pid_t hijo : hijos) {
    int status = 0;
    // Both children must have ended before the rows are counted.
    waitpid(hijo, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(count("TBQXILIN"), std::to_string(2 * kVeces));
  // The names differ by process and turn, so 120 distinct ones prove that no row was replaced by
  // another.
  EXPECT_EQ(q("SELECT COUNT(DISTINCT QXKE_ENTIDAD) FROM TBQXILIN"), std::to_string(2 * kVeces));
  // Each income is 1, so the stored total is 120.0 only if each store adds up the rows of both
  // processes and not just those its own session knows.
  EXPECT_EQ(q("SELECT QXKE_INGENT FROM TBQXILPR"), std::to_string(2 * kVeces) + ".0");
}

TEST_F(SavesTest, TheFinalStoreOfANewAndOfAStoredProject) {
  EXPECT_EQ(ke::projects::Graba_Proyecto_Final(), Resultado::Grabado);
  EXPECT_EQ(count("TBQXILPR"), "1");
  EXPECT_EQ(count("TBQXILCO"), "8");
  EXPECT_EQ(ModVar::glProyectoAbierto, 1);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");

  // The first store left the mode at MODIFICAR, so this one updates the row and must not add a
  // second set of statistics rows.
  ModVar::gtProyecto.QXKE_DENCOR = "CAMBIADO";
  EXPECT_EQ(ke::projects::Graba_Proyecto_Final(), Resultado::Grabado);
  EXPECT_EQ(q("SELECT QXKE_DENCOR FROM TBQXILPR"), "CAMBIADO");
  EXPECT_EQ(count("TBQXILCO"), "8");
}

TEST_F(SavesTest, AFinalStoreThatFailsKeepsTheModeAndTheNumber) {
  // Lets the project row in and refuses the statistics rows that follow it, so the store fails
  // halfway.
  runSql(db_,
         "CREATE TRIGGER no_rows BEFORE INSERT ON TBQXILCO "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  EXPECT_EQ(ke::projects::Graba_Proyecto_Final(), Resultado::Fallo);
  EXPECT_EQ(count("TBQXILPR"), "0") << "the project row went with the refused rows";
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  EXPECT_EQ(ModVar::glProyectoAbierto, 0);

  reinicia();
  proyectoGuardado();
  // Sets the column in the table alone, while gtProyecto does not know of it. After the failed
  // store it must still be 1.
  runSql(db_, "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1");
  rechazaTotales();
  // Differs from the stored 0, which is what makes the trigger refuse the update.
  ModVar::gtProyecto.QXKE_TOTAL = 5;
  EXPECT_EQ(ke::projects::Graba_Proyecto_Final(), Resultado::Fallo);
  EXPECT_EQ(q("SELECT QXKE_TOTAL || '/' || QXKE_BLOQUEO FROM TBQXILPR"), "0.0/1");
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
}

}  // namespace
