// The open project: the copies of its number set together at opening and after a first store
// under another number, put back after a store that failed, and the edit lock given back on
// leaving only when this opening took it.

#include "app/shell/open_project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::shell::LockOutcome;

class OpenProject : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsNif = "012345678";
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
    ModVar::gsAccion = "I";
    shell_test::addProject(db_, "012345678", "0", 4, "IL", 0);
  }
  static KEIL05LIB::T_clsIL project(std::int32_t number, const char* name) {
    KEIL05LIB::T_clsIL p;
    p.QXKE_NIF = "012345678";
    p.QXKE_DISCRIMI = "0";
    p.QXKE_SUBTIPO = "IL";
    p.QXKE_IDPRO = number;
    p.QXKE_DENCOR = name;
    return p;
  }
  // Opens project `number` as the list does, stored or new.
  static void open(bool stored, std::int32_t number) {
    auto cls = std::make_unique<KEIL05LIB::ClsIL>();
    if (stored) {
      ke::shell::openStoredProject(std::move(cls), project(number, "LEIDO"),
                                   project(number, "INICIAL"));
    } else {
      ke::shell::openNewProject(std::move(cls), project(number, "LEIDO"),
                                project(number, "INICIAL"));
    }
  }
  std::string lock() const {
    return shell_test::queryText(db_, "SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 4");
  }
  std::string db_;
};

TEST_F(OpenProject, OpeningSetsEveryCopyOfTheNumberTogether) {
  struct Case {
    const char* what;
    const char* line;
    bool stored;
    const char* mode;
    std::int32_t current;  // glIdProyecto after the opening
    std::int32_t opened;
  };
  const std::vector<Case> cases = {
      {"a new insertion project", "I", false, "NUEVO", 4, 0},
      // The contracting page takes the number when it loads.
      {"a new contracting project", "C", false, "NUEVO", 9, 0},
      {"a stored project", "C", true, "MODIFICAR", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModVar::gsAccion = c.line;
    // What an earlier opening left: another project, pointed at on the list, its lock held.
    ke::shell::pointAtProject(9);
    ModVar::gsModoProyecto = "MODIFICAR";
    ModVar::state.openProjectLocked = true;
    open(c.stored, 4);
    EXPECT_EQ(ModVar::gsModoProyecto, c.mode);
    EXPECT_EQ(ModVar::glIdProyecto, c.current);
    EXPECT_EQ(ModVar::glProyectoAbierto, c.opened);
    EXPECT_EQ(ModVar::gtProyecto.QXKE_DENCOR, "LEIDO");
    EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_DENCOR, "INICIAL");
    EXPECT_NE(ModVar::goClsIL, nullptr);
    EXPECT_FALSE(ke::shell::openProjectLocked()) << "no lock is taken at opening";
    EXPECT_EQ(ke::shell::loadOpenProject(),
              c.stored ? LockOutcome::Done : LockOutcome::NotModifyMode);
    EXPECT_EQ(ModVar::glIdProyecto, 4);
    EXPECT_EQ(ke::shell::openProjectLocked(), c.stored);
    ke::shell::closeProject();
  }
}

TEST_F(OpenProject, AFirstStoreUnderAnotherNumberMovesEveryCopyAndAFailureMovesThemBack) {
  open(false, 4);
  ModVar::gtEstadistica.QXKE_IDPRO = 4;
  ModVar::gtGasto234.QXKE_IDPRO = 4;
  ModVar::gtIngresoInicial.QXKE_IDPRO = 4;
  ModVar::gtContratoFecha.QXKE_IDPRO = 2;  // another project's record: not this one's
  const ke::shell::OpenProjectCopies before;
  ke::shell::projectFirstStored(4, 5);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::glIdProyecto, 5);
  EXPECT_EQ(ModVar::glProyectoAbierto, 5);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(ModVar::gtEstadistica.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::gtGasto234.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::gtIngresoInicial.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::gtContratoFecha.QXKE_IDPRO, 2);
  EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_DENCOR, "INICIAL") << "only the number follows";

  ModVar::gtProyecto.QXKE_DENCOR = "CAMBIADO";
  before.restore();
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 4);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_DENCOR, "LEIDO");
  EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, 4);
  EXPECT_EQ(ModVar::glIdProyecto, 4);
  EXPECT_EQ(ModVar::glProyectoAbierto, 0);
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  EXPECT_EQ(ModVar::gtEstadistica.QXKE_IDPRO, 4);
  EXPECT_EQ(ModVar::gtGasto234.QXKE_IDPRO, 4);
  EXPECT_EQ(ModVar::gtIngresoInicial.QXKE_IDPRO, 4);
}

TEST_F(OpenProject, LeavingGivesTheLockBackOnlyWhenThisOpeningTookIt) {
  struct Case {
    const char* what;
    bool stored;
    int lockBefore;     // QXKE_BLOQUEO when the page loads
    int takes;          // times the pages ask for the lock
    LockOutcome first;  // the first answer
    const char* lockAfter;
  };
  const std::vector<Case> cases = {
      {"stored, lock taken", true, 0, 1, LockOutcome::Done, "0"},
      // A store asks again while the lock is held: still this opening's lock.
      {"stored, lock asked twice", true, 0, 2, LockOutcome::Done, "0"},
      {"stored, another user's lock", true, 1, 1, LockOutcome::NotTaken, "1"},
      {"new, never locked", false, 1, 1, LockOutcome::NotModifyMode, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_BLOQUEO = " + std::to_string(c.lockBefore));
    open(c.stored, 4);
    EXPECT_EQ(ke::shell::lockOpenProject(), c.first);
    for (int i = 1; i < c.takes; ++i) ke::shell::lockOpenProject();
    ke::shell::closeProject();
    EXPECT_EQ(lock(), c.lockAfter);
    EXPECT_FALSE(ke::shell::openProjectLocked());
  }
}

}  // namespace
