// The income detail: obligatory data, the store with the project's income and net totals, a
// new income that meets one stored meanwhile, and the leaving question.

#include "app/projects/frm_pnili61.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;
using insertion_ui_test::muestra;

// Runs the income detail as a directly built form over a real database: a helper puts a new or
// stored income in ModVar::gtIngreso, the test fills the boxes and clicks store (button 0) or
// Salir (button 1), and the result is read back with SQL. The income and its copy gtIngresoInicial
// must be set before the form is built. Page 6/6 is recorded, which shows where the form hands
// control back.
class IncomeDetail : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    recordPages({ke::shell::paginas::kFrmPNILI6});
    ModVar::gtProyecto.QXKE_IMPPRE = 10000;
    ModVar::gtProyecto.QXKE_INGPRO = 1000;  // as last typed on page 6/6
  }
  // Puts the module state where page 6/6 leaves it for a new income: mode NUEVO, nothing selected,
  // a numbered empty record and an equal copy of it for Salir to compare with.
  void abreNuevo() {
    ModVar::gsModoIngreso = "NUEVO";
    ModVar::glIngresoSeleccionado = 0;
    KEIL05LIB::ClsIL cls;
    ModVar::gtIngreso = cls.Inicializa_Ingreso("012345678", "0", db_, "IL", 1,
                                               ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtIngresoInicial = ModVar::gtIngreso;
  }
};

TEST_F(IncomeDetail, TheFirstIncomeStoresTheProjectAndTheTotals) {
  abreNuevo();
  ke::projects::FrmPNILI61 page;
  muestra(page);
  captura(page, "FrmPNILI61_es");
  // Obligatory: the body, then a non-zero amount.
  page.QXKE_IMPORTE->setText("2500,00");
  // The amount is filled and the body is not, so the refusal must concern the body, and the focus
  // goes to that box.
  page.Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "Es obligatorio rellenar el dato.");
  EXPECT_EQ(QApplication::focusWidget(), page.QXKE_ENTIDAD);
  page.QXKE_ENTIDAD->setText("DIPUTACION");
  page.QXKE_IMPORTE->setText("abc");
  page.Boton[0]->click();
  EXPECT_EQ(messages().back().text, "Introduzca un importe correcto.");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILIN"), "0") << "a non-numeric amount is never stored";
  page.QXKE_IMPORTE->setText("2500,00");
  page.Boton[0]->click();
  // Still the two earlier refusals: a store that succeeds shows no message.
  EXPECT_EQ(messages().size(), 2u);
  // No project was stored beforehand, so storing the income had to write the project and its eight
  // TBQXILCO rows as well.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "8");
  // The net total is 10000 less 2500 of incomes less 1000 of own income, that is 6500.
  EXPECT_EQ(query("SELECT QXKE_INGENT || '/' || QXKE_TOTAL FROM TBQXILPR"), "2500.0/6500.0");
  EXPECT_EQ(ModVar::glIngresoSeleccionado, 1);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI6"}));
}

TEST_F(IncomeDetail, ANewIncomeNeverOverwritesOneStoredMeanwhile) {
  proyectoGuardado();
  abreNuevo();  // number 1 handed out
  // Takes number 1 in the database while the record in memory still carries it; the store has to
  // move on to number 2 instead of replacing this row.
  ingreso(1, "DE OTRO USUARIO", 100);
  ke::projects::FrmPNILI61 page;
  muestra(page);
  page.QXKE_ENTIDAD->setText("MIA");
  page.QXKE_IMPORTE->setText("50,00");
  page.Boton[0]->click();
  EXPECT_EQ(query("SELECT QXKE_ENTIDAD FROM TBQXILIN WHERE QXKE_IDING = 1"), "DE OTRO USUARIO");
  EXPECT_EQ(query("SELECT QXKE_ENTIDAD FROM TBQXILIN WHERE QXKE_IDING = 2"), "MIA");
  EXPECT_EQ(ModVar::glIngresoSeleccionado, 2);
  // The sum covers both stored rows, 100 + 50, not just the one this form wrote.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_INGENT, 150);
}

TEST_F(IncomeDetail, SalirAsksOnlyAfterAChange) {
  proyectoGuardado();
  ingreso(1, "ENTE", 100);
  ModVar::gsModoIngreso = "MODIFICAR";
  KEIL05LIB::ClsIL cls;
  ModVar::gtIngreso = cls.Recupera_Ingreso(db_, "012345678", "0", "IL", 1, 1,
                                           ke::shell::workgroupPath(), ModVar::gsContrasena);
  ModVar::gtIngresoInicial = ModVar::gtIngreso;
  {
    ke::projects::FrmPNILI61 page;
    muestra(page);
    EXPECT_EQ(page.QXKE_IMPORTE->text(), "100,00");
    page.QXKE_IMPORTE->setText("100,00");  // retyped the same
    page.Boton[1]->click();
    // Setting the same text again is no change: the comparison is with the income as it was
    // opened, not with whether the box was touched.
    EXPECT_TRUE(messages().empty());
  }
  ke::projects::FrmPNILI61 page;
  muestra(page);
  page.QXKE_IMPORTE->setText("100,50");
  // The answer that goes ahead: the form leaves and the 100,50 in the box is dropped.
  mensaje_->queueAnswer(3);
  page.Boton[1]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Confirmación de Salir");
  EXPECT_EQ(query("SELECT QXKE_IMPORTE FROM TBQXILIN"), "100.0") << "nothing stored";
  // One request for page 6/6 from the silent exit in the block above and one from the exit that
  // asked.
  EXPECT_EQ(pagesAsked_.size(), 2u);
  useBasque();
  ke::projects::FrmPNILI61 eu;
  muestra(eu);
  captura(eu, "FrmPNILI61_eu");
}

}  // namespace
