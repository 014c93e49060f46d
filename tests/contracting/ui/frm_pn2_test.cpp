// The contracts-to-date list: order, colours, delete by key, a contract another user deleted,
// the project's checked flag after each change, the hand-over to the editor and the lock.

#include "app/contracting/frm_pn2.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QColor>
#include <QPushButton>
#include <QTableView>
#include <vector>

#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN2;

class ContractsList : public ContractingUi {
 protected:
  void SetUp() override {
    ContractingUi::SetUp();
    openStored();
    ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;  // header complete by its name alone
    sql("UPDATE TBQXILPR SET QXKE_BLOQUEO = 1, QXKE_NUMEXP_CONT = 0 WHERE QXKE_IDPRO = 3");
  }
  std::string flag() { return query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"); }
  std::string lock() { return query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = 3"); }
};

TEST_F(ContractsList, TextsExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(FrmPN2::Textos());
}

TEST_F(ContractsList, RowsByDniWithTheirColours) {
  addContract(1, "30000000", "1", 19500.5);
  addContract(2, "10000000", "0");
  addContract(3, "20000000", "NULL");
  FrmPN2 page;
  page.show();
  EXPECT_EQ(
      shell_ui_test::gridRows(*page.GridCO, 7),
      (std::vector<std::string>{"10000000||PERSONA 2|||0,00|2", "20000000||PERSONA 3|||0,00|3",
                                "30000000||PERSONA 1|||19.500,50|1"}));
  EXPECT_FALSE(page.GridCO->isColumnVisible(7));
  EXPECT_TRUE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[0]->isVisible());
  const auto* model = page.GridCO->view()->model();
  const QColor green(0x00, 0x80, 0x40), red(0xD8, 0x05, 0x1B);
  EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), red);
  EXPECT_EQ(model->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), green);
  // Null: neither condition's colour.
  const QVariant nullColour = model->index(1, 0).data(Qt::ForegroundRole);
  EXPECT_TRUE(!nullColour.isValid() ||
              (nullColour.value<QColor>() != red && nullColour.value<QColor>() != green));
}

TEST_F(ContractsList, EmptyListDisablesAndLeavingStoresNotValidated) {
  sql("UPDATE TBQXILPR SET QXKE_VALIDADO = 1");
  FrmPN2 page;
  page.show();
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[4]->isEnabled());
  page.Boton_Click(4);
  EXPECT_TRUE(pagesAsked_.empty());
  page.Boton_Click(2);  // Anterior: the flag is stored, the lock kept
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(lock(), "1");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN23"});
}

TEST_F(ContractsList, DeleteGoesByKeyAndTheFlagFollowsAtOnce) {
  addContract(1, "10000000", "1");
  addContract(2, "20000000", "1");
  // The same contract number in another project is not touched.
  sql("INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 4, 1, 0)");
  FrmPN2 page;
  page.show();
  page.Boton_Click(3);  // No
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "3");
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(messages().back().title, text(9011));
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "2");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC WHERE QXKE_IDPRO = 4"), "1");
  EXPECT_EQ(page.GridCO->rowCount(), 1);
  EXPECT_EQ(flag(), "1");
  // Deleting the last validated contract makes the project unvalidated at once.
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(page.GridCO->rowCount(), 0);
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_EQ(flag(), "0");
}

TEST_F(ContractsList, AContractAnotherUserDeletedIsToldAndTheListReloaded) {
  addContract(1, "10000000", "1");
  addContract(2, "20000000", "1");
  FrmPN2 page;
  page.show();
  sql("DELETE FROM TBQXILDC WHERE QXKE_IDCON = 1");  // another user
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton_Click(3);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCO->rowCount(), 1);
  // Modificar on a row gone meanwhile: told, reloaded, the editor not opened.
  sql("DELETE FROM TBQXILDC");
  page.Boton_Click(4);
  EXPECT_EQ(messages().back().text, text(5114));
  EXPECT_EQ(page.GridCO->rowCount(), 0);
  EXPECT_TRUE(pagesAsked_.empty());
}

TEST_F(ContractsList, NewModifyLaterAndSalir) {
  addContract(4, "10000000", "1");
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(5);
    EXPECT_EQ(ModVar::gsModoContrato, "NUEVO");
    EXPECT_EQ(ModVar::glContratoSeleccionado, 0);
    EXPECT_EQ(ModVar::gtContratoFecha.QXKE_IDCON, 5);  // after the highest
    EXPECT_EQ(ModVar::gtContratoFechaInicial, ModVar::gtContratoFecha);
  }
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(4);
    EXPECT_EQ(ModVar::gsModoContrato, "MODIFICAR");
    EXPECT_EQ(ModVar::glContratoSeleccionado, 4);
    EXPECT_EQ(ModVar::gtContratoFecha.QXKE_DNI, "10000000");
  }
  {
    FrmPN2 page;
    page.show();
    page.Boton_Click(6);
    EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDCON, 1);
    EXPECT_EQ(ModVar::gtContratoPosterior.QXKE_IDPRO, 3);
  }
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPN21", "FrmPN21", "FrmPN31"}));
  FrmPN2 page;
  page.show();
  page.Boton_Click(1);
  EXPECT_EQ(lock(), "0");
  EXPECT_EQ(flag(), "1");
  EXPECT_EQ(ModVar::glContratoSeleccionado, 0);
  EXPECT_EQ(pagesAsked_.back(), "FrmProy");
}

}  // namespace
