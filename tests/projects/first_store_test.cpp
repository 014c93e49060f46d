// A new insertion project whose number another user took meanwhile: the first store of each
// kind (final store, statistics cell, expense, income) stores it under the next free number,
// with its child record, and never touches the other user's project.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/projects/insertion_saves.h"
#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::projects::Resultado;

class FirstStore : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsNif = "012345678";
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
    ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
    // What the project list handed out: number 1, not stored.
    ModVar::gsModoProyecto = "NUEVO";
    ModVar::glProyectoAbierto = 0;
    ModVar::gtProyecto =
        ModVar::goClsIL->Inicializa_Proyecto("012345678", "0", db_, "S", "T", "IL", "I", "2005");
    ModVar::gtProyecto.QXKE_DENCOR = "MINE";
    ModVar::gtProyectoInicial = ModVar::gtProyecto;
    ModVar::glIdProyecto = 1;
    ModVar::gtEstadistica = {};
    ModVar::gtEstadistica.QXKE_IDPRO = 1;
    ModVar::giTipoGasto = 1;
    ModVar::gsModoGasto = "NUEVO";
    ModVar::gtGasto234 = ModVar::goClsIL->Inicializa_Gasto234("012345678", "0", db_, "IL", 1, 1);
    ModVar::gsModoIngreso = "NUEVO";
    ModVar::gtIngreso = ModVar::goClsIL->Inicializa_Ingreso("012345678", "0", db_, "IL", 1);
    // Another workstation stored its own project 1 of the entity first.
    shell_test::addProject(db_, "012345678", "0", 1, "IL", 0);
    shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_DENCOR = 'THEIRS'");
  }
  std::string q(const std::string& sql) const { return shell_test::queryText(db_, sql); }
  std::string db_;
};

TEST_F(FirstStore, EveryFirstStoreTakesTheNextFreeNumber) {
  struct Case {
    const char* what;
    std::function<Resultado()> store;
    const char* childTable;  // nullptr: none besides the statistics rows
  };
  const std::vector<Case> cases = {
      {"final store", [] { return ke::projects::Graba_Proyecto_Final(); }, nullptr},
      {"statistics cell",
       [] {
         return ke::projects::Graba_Celda_Estadistica({1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, "M",
                                                      "1");
       },
       nullptr},
      {"expense", [] { return ke::projects::Graba_Gasto("MATERIAL", 100, 80); }, "TBQXILGC"},
      {"income", [] { return ke::projects::Graba_Ingreso_Detalle("DIPUTACION", 50); }, "TBQXILIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    std::remove(db_.c_str());
    SetUp();
    ASSERT_EQ(c.store(), Resultado::Grabado);
    EXPECT_EQ(q("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = 1"), "THEIRS");
    EXPECT_EQ(q("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = 2"), "MINE");
    EXPECT_EQ(q("SELECT COUNT(*) FROM TBQXILCO WHERE QXKE_IDPRO = 2"), "8");
    EXPECT_EQ(q("SELECT COUNT(*) FROM TBQXILCO WHERE QXKE_IDPRO = 1"), "0");
    if (c.childTable) {
      EXPECT_EQ(q(std::string("SELECT COUNT(*) FROM ") + c.childTable + " WHERE QXKE_IDPRO = 2"),
                "1");
      EXPECT_EQ(q(std::string("SELECT COUNT(*) FROM ") + c.childTable), "1");
    }
    EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 2);
    EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, 2);
    EXPECT_EQ(ModVar::glIdProyecto, 2);
    EXPECT_EQ(ModVar::glProyectoAbierto, 2);
    EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  }
}

}  // namespace
