// Storing the current project: a first store that meets another user's number takes the next
// free one and hands it to the whole module state.

#include "app/projects/project_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace {

class ProjectStore : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsNif = " 95123451";
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
  }
  // What the project list leaves for a new project.
  void openNew() {
    ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
    ModVar::gsModoProyecto = "NUEVO";
    ModVar::glProyectoAbierto = 0;
    ModVar::gtProyecto = ModVar::goClsIL->Inicializa_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi,
                                                              db_, "S", "T", "IL", "I", "2005");
    ModVar::gtProyectoInicial = ModVar::gtProyecto;
    ModVar::glIdProyecto = ModVar::gtProyecto.QXKE_IDPRO;
  }
  std::string name(int id) {
    return shell_test::queryText(
        db_, "SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(id));
  }
  std::string db_;
};

TEST_F(ProjectStore, TwoUsersNumberingAtOnceNeverOverwriteEachOther) {
  openNew();
  ASSERT_EQ(ModVar::glIdProyecto, 1);
  // Another workstation was handed the same number and stored first.
  shell_test::addProject(db_, ModVar::gsNif, ModVar::gsDiscrimi, 1, "IL", 0);
  shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_DENCOR = 'THEIRS'");

  ModVar::gtProyecto.QXKE_DENCOR = "MINE";
  ASSERT_TRUE(ke::projects::storeCurrentProject());
  EXPECT_EQ(name(1), "THEIRS");
  EXPECT_EQ(name(2), "MINE");
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 2);
  EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, 2);
  EXPECT_EQ(ModVar::glIdProyecto, 2);
  EXPECT_EQ(ModVar::glProyectoAbierto, 2);
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO") << "the caller switches the mode";

  // The next store of the same click's project goes over its own row.
  ModVar::gsModoProyecto = "MODIFICAR";
  ModVar::gtProyecto.QXKE_DENCOR = "MINE AGAIN";
  ASSERT_TRUE(ke::projects::storeCurrentProject());
  EXPECT_EQ(name(1), "THEIRS");
  EXPECT_EQ(name(2), "MINE AGAIN");
}

TEST_F(ProjectStore, AFailedStoreLeavesTheModuleStateAsItWas) {
  openNew();
  ModVar::gsBaseIL = "missing.db";
  EXPECT_FALSE(ke::projects::storeCurrentProject());
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 1);
  EXPECT_EQ(ModVar::glProyectoAbierto, 0);
  ModVar::goClsIL.reset();
  EXPECT_FALSE(ke::projects::storeCurrentProject());
}

}  // namespace
