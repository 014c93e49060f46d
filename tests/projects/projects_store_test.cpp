// The project list's delete against a real application database: each outcome with what it
// leaves in the tables.

#include "app/projects/projects_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::projects::ResultadoBorrado;

// Runs Borra_Proyecto against a real application database and checks the outcome, the rows left in
// three tables and whether an error text came back. The fixture creates the database and sets the
// entity's keys; proyectos() rebuilds two projects before each case and filas() condenses one
// project's row counts into a string. The cases share db_ and the ModVar globals, so the loop has
// to undo what one case leaves before the next begins.
class ProjectsStore : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsNif = "012345678";
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
  }
  // Projects 1 and 2 of the entity, each with a statistics row and a contract.
  void proyectos() {
    // Emptying the tables first lets the loop call this again on the same database without piling
    // up rows.
    shell_test::runSql(db_, "DELETE FROM TBQXILPR; DELETE FROM TBQXILCO; DELETE FROM TBQXILDC");
    for (int n : {1, 2}) {
      shell_test::addProject(db_, "012345678", "0", n, "IL", 0);
      // Left without its closing parenthesis so that each INSERT can append its own last columns:
      // for n = 1 the statistics row ends in "1, 'M', '1')".
      const std::string key = "('012345678', '0', 'IL', " + std::to_string(n);
      shell_test::runSql(db_,
                         "INSERT INTO TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, "
                         "QXKE_SEXO, QXKE_EDAD) VALUES " +
                             key + ", 'M', '1')");
      shell_test::runSql(db_,
                         "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, "
                         "QXKE_IDCON) VALUES " +
                             key + ", 1)");
    }
  }
  std::string filas(int numero) const {
    const std::string where = " WHERE QXKE_IDPRO = " + std::to_string(numero);
    return shell_test::queryText(db_, "SELECT (SELECT COUNT(*) FROM TBQXILPR" + where +
                                          ") || '/' || (SELECT COUNT(*) FROM TBQXILCO" + where +
                                          ") || '/' || (SELECT COUNT(*) FROM TBQXILDC" + where +
                                          ")");
  }
  std::string db_;
};

TEST_F(ProjectsStore, DeleteEachOutcome) {
  struct Case {
    const char* what;
    std::int32_t numero;
    const char* antes;  // SQL run first
    const char* base;   // gsBaseIL for the delete, "" as configured
    ResultadoBorrado resultado;
    const char* quedan;  // rows of project 1: project/statistics/contracts
    bool conDetalle;
  };
  // Number 3 is not among the projects added, so it plays the one already gone. The trigger sits
  // on the contracts table alone, and the expected 1/1/1 shows that a refusal there keeps the
  // project and statistics rows too.
  const std::vector<Case> cases = {
      {"a project with its rows", 1, "", "", ResultadoBorrado::Borrado, "0/0/0", false},
      {"a project another user deleted", 3, "", "", ResultadoBorrado::YaNoExiste, "1/1/1", false},
      {"the database refuses", 1,
       "CREATE TRIGGER refusa BEFORE DELETE ON TBQXILDC BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "", ResultadoBorrado::Fallo, "1/1/1", true},
      {"the database cannot be opened", 1, "", "NOEXISTE.db", ResultadoBorrado::Fallo, "1/1/1",
       true},
  };
  const std::string base = ModVar::gsBaseIL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes before proyectos(), whose own DELETE on TBQXILDC would otherwise be aborted by the
    // trigger of an earlier case.
    shell_test::runSql(db_, "DROP TRIGGER IF EXISTS refusa");
    proyectos();
    if (*c.antes) shell_test::runSql(db_, c.antes);
    ModVar::gsBaseIL = *c.base ? c.base : base;
    KEIL05LIB::ClsIL cls;
    std::string error;
    EXPECT_EQ(ke::projects::Borra_Proyecto(cls, c.numero, error), c.resultado);
    // Put back at once so the next case starts from the configured database; filas() reads through
    // db_ and does not depend on it.
    ModVar::gsBaseIL = base;
    EXPECT_EQ(filas(1), c.quedan);
    EXPECT_EQ(filas(2), "1/1/1") << "another project's rows stay";
    EXPECT_EQ(!error.empty(), c.conDetalle) << error;
  }
}

}  // namespace
