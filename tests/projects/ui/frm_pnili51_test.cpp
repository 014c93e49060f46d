// The expense list: its rows and sums, the delete with the project's totals, and the hand-over
// to the expense detail.

#include "app/projects/frm_pnili51.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;

// Shows the expenses of one kind and checks the rows, the sums, the enabled buttons and what each
// button stores or hands over. SetUp() stores a project with four expenses, three of kind 1 and
// one of kind 2, and selects kind 1 through giTipoGasto, which must be set before a page is built.
// The grid's fourth column holds the expense number; tests select a row by it and then click,
// because the buttons act on the selected row.
class ExpenseList : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    proyectoGuardado();
    gasto(1, 1, "MATERIAL", 1000, 800);
    gasto(2, 2, "SEGURO", 300, 300);
    gasto(1, 3, "CURSO", 500.5, 500.5);
    gasto(1, 4, "CURSO", 10, 10);
    ModVar::giTipoGasto = 1;
    // Matches the rows above: the charged amounts of kind 1 are 800 + 500.5 + 10 = 1310.5, and
    // kind 2 has its single 300.
    ModVar::gtProyecto.QXKE_GASTO1 = 1310.5;
    ModVar::gtProyecto.QXKE_GASTO2 = 300;
    recordPages({ke::shell::paginas::kFrmPNILI5, ke::shell::paginas::kFrmPNILI53});
  }
};

TEST_F(ExpenseList, ShowsTheKindsRowsAndSums) {
  ke::projects::FrmPNILI51 page;
  page.show();
  EXPECT_EQ(shell_ui_test::gridRows(*page.GridGA, 4),
            (std::vector<std::string>{"CURSO|500,50|500,50|3", "CURSO|10,00|10,00|4",
                                      "MATERIAL|1.000,00|800,00|1"}));
  // 1000 + 500.5 + 10 = 1510.5; the 300 of the other kind is left out.
  EXPECT_EQ(page.TOTALHORAS->text(), "1.510,50");
  EXPECT_EQ(page.TOTALTOTAL->text(), "1.310,50");
  EXPECT_TRUE(page.Boton[3]->isEnabled());
  captura(page, "FrmPNILI51_es");
}

TEST_F(ExpenseList, AnEmptyListShowsZeroAndOnlyNew) {
  ModVar::giTipoGasto = 2;
  shell_test::runSql(db_, "DELETE FROM TBQXILGC WHERE QXKE_TIPO = '2'");
  ke::projects::FrmPNILI51 page;
  page.show();
  EXPECT_EQ(page.GridGA->rowCount(), 0);
  EXPECT_EQ(page.TOTALHORAS->text(), "0,00");
  // Buttons 3 and 4 delete and modify the selected row, so they are off when there is none; button
  // 5 adds and stays on.
  EXPECT_FALSE(page.Boton[3]->isEnabled());
  EXPECT_FALSE(page.Boton[4]->isEnabled());
  EXPECT_TRUE(page.Boton[5]->isEnabled());
  useBasque();
  ke::projects::FrmPNILI51 eu;
  eu.show();
  captura(eu, "FrmPNILI51_eu");
}

TEST_F(ExpenseList, DeleteAsksThenRecomputesTheKindFromWhatIsStored) {
  ke::projects::FrmPNILI51 page;
  page.show();
  ASSERT_TRUE(page.GridGA->find(4, ke::ado::Value(std::int32_t{1})));
  // The answer must be waiting before the click, which asks and reads it in one go.
  mensaje_->queueAnswer(7);  // no
  page.Boton[3]->click();
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILGC"), "4");
  // This answer confirms, so the same click now deletes.
  mensaje_->queueAnswer(3);
  page.Boton[3]->click();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].title, "Confirmación de borrado");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILGC WHERE QXKE_IDGASTO = 1"), "0");
  // Without the 800 of expense 1 the kind is left with 500.5 + 10 = 510.5.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO1, 510.5);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_GASTO2, 300) << "the other kind";
  // The project row is updated along with the delete: 510.5 of kind 1 plus the untouched 300 of
  // kind 2 make 810.5.
  EXPECT_EQ(query("SELECT QXKE_GASTO1 || '/' || QXKE_IMPPRE || '/' || QXKE_TOTAL FROM TBQXILPR"),
            "510.5/810.5/810.5");
  EXPECT_EQ(page.TOTALTOTAL->text(), "510,50");
  EXPECT_EQ(page.GridGA->rowCount(), 2);
}

TEST_F(ExpenseList, AnExpenseAnotherUserDeletedIsReportedAndTheListReloaded) {
  ke::projects::FrmPNILI51 page;
  page.show();
  ASSERT_TRUE(page.GridGA->find(4, ke::ado::Value(std::int32_t{3})));
  // Deleted behind the page's back: the grid still lists the row, so the click must look at the
  // database and not trust the list.
  shell_test::runSql(db_, "DELETE FROM TBQXILGC WHERE QXKE_IDGASTO = 3");
  page.Boton[4]->click();  // Modificar
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "El registro ya no existe: otro usuario lo ha borrado. Se vuelve a cargar la lista.");
  EXPECT_TRUE(pagesAsked_.empty());
  EXPECT_EQ(page.GridGA->rowCount(), 2);

  // The list was reloaded, so the row to act on is selected afresh.
  ASSERT_TRUE(page.GridGA->find(4, ke::ado::Value(std::int32_t{4})));
  shell_test::runSql(db_, "DELETE FROM TBQXILGC WHERE QXKE_IDGASTO = 4");
  mensaje_->queueAnswer(3);
  page.Boton[3]->click();  // Borrar
  // The last message is the one to read, as the delete question comes before it.
  EXPECT_EQ(messages().back().text,
            "El registro ya no existe: otro usuario lo ha borrado. Se vuelve a cargar la lista.");
  EXPECT_EQ(page.GridGA->rowCount(), 1);
}

TEST_F(ExpenseList, ModifyAndNewHandTheExpenseOver) {
  {
    ke::projects::FrmPNILI51 page;
    page.show();
    ASSERT_TRUE(page.GridGA->find(4, ke::ado::Value(std::int32_t{1})));
    page.Boton[4]->click();
    EXPECT_EQ(ModVar::gsModoGasto, "MODIFICAR");
    EXPECT_EQ(ModVar::glGastoSeleccionado, 1);
    EXPECT_EQ(ModVar::gtGasto234.QXKE_CONCEPTO, "MATERIAL");
    // Equal copies mean that the detail opens with nothing changed.
    EXPECT_EQ(ModVar::gtGasto234Inicial, ModVar::gtGasto234);
  }
  {
    ke::projects::FrmPNILI51 page;
    page.show();
    // MATERIAL sorts after the two CURSO rows, so expense 1 is found in row 3 through
    // glGastoSeleccionado, which the first page left behind.
    EXPECT_EQ(page.GridGA->row(), 3) << "the expense handed over is selected again";
    page.Boton[5]->click();
    EXPECT_EQ(ModVar::gsModoGasto, "NUEVO");
    EXPECT_EQ(ModVar::glGastoSeleccionado, 0);
    // The stored numbers run from 1 to 4, so the next is 5 although this kind has just three
    // expenses.
    EXPECT_EQ(ModVar::gtGasto234.QXKE_IDGASTO, 5) << "numbered over both kinds";
    EXPECT_EQ(ModVar::gtGasto234.QXKE_TIPO, "1");
    page.Boton[2]->click();  // Anterior
  }
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI53", "FrmPNILI53", "FrmPNILI5"}));
}

}  // namespace
