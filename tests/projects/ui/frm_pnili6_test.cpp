// Page 6/6: the amounts and the net total, the income list with its delete and hand-over, and
// "Validar, Grabar y Salir".

#include "app/projects/frm_pnili6.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "platform/widgets/list_grid.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::captura;
using ke::projects::FrmPNILI6;
using ke::projects::PaginaInsercion;

// Exercises page 6/6 from its boxes down to the database: amounts come from ModVar::gtProyecto,
// the income rows from TBQXILIN, and the buttons delete an income, hand one to the detail page or
// validate and store the whole project. The project list and the income detail are recorded
// instead of opened. Module state has to be set before abre(), because the page fills itself when
// it loads, and TearDown unloads the pages before the base fixture ends.
class Page6 : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    ke::projects::registerProjectsPages();
    recordPages({ke::shell::paginas::kFrmProy, ke::shell::paginas::kFrmPNILI61});
    // Amounts that agree with each other: the two expenses, 9000 + 1000, make the 10000 of
    // QXKE_IMPPRE, and the own income takes 1000 off the net total.
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    p.QXKE_IMPPRE = 10000;
    p.QXKE_GASTO1 = 9000;
    p.QXKE_GASTO2 = 1000;
    p.QXKE_INGPRO = 1000;
  }
  void TearDown() override {
    PaginaInsercion::descargaPaginas();
    InsertionUiTest::TearDown();
  }
  // Returns null when the registry holds no such page or one of another type, so a test should
  // check the pointer before reading boxes. The page stays owned by the page registry and may
  // unload itself on a click.
  FrmPNILI6* abre() {
    ke::shell::showPage(ke::shell::paginas::kFrmPNILI6);
    auto* page = dynamic_cast<FrmPNILI6*>(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI6));
    if (page) insertion_ui_test::muestra(*page);
    return page;
  }
  // Every datum the full check asks for.
  static void completa(KEIL05LIB::T_clsIL& p) {
    p.QXKE_OBJESPACC = p.QXKE_AREATEMA = p.QXKE_RESP = p.QXKE_TELRES = "DATO";
    p.QXKE_PROSPECCION = p.QXKE_DESCFORM = "DATO";
    p.QXKE_FINI_PROSP = "01/03/2005";
    p.QXKE_FFIN_PROSP = "30/06/2005";
    p.QXKE_FINI = "01/09/2005";
    p.QXKE_FFIN = "30/04/2006";
    // The figures fit together as well: 5 + 5 participants make the 10 of QXKE_NPAR. A test that
    // needs a refusal spoils one value after this call.
    p.QXKE_HORAS_PROSP = p.QXKE_HORAS = p.QXKE_NPAR = 10;
    p.QXKE_NPAR_M = p.QXKE_NPAR_H = 5;
    p.QXKE_NUMINS = 2;
    p.QXKE_COLEC = "1";
  }
  static std::string t(const QLineEdit* box) { return box->text().toStdString(); }
};

TEST_F(Page6, TheWorkedExampleAndTheDeleteOfItsIncome) {
  ModVar::gtProyecto.QXKE_INGENT = 2500;
  ModVar::gtProyecto.QXKE_TOTAL = 6500;
  proyectoGuardado();
  ingreso(1, "DIPUTACION", 2500);
  FrmPNILI6* page = abre();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(t(page->QXKE_IMPPRE), "10.000,00");
  EXPECT_EQ(t(page->QXKE_INGENT), "2.500,00");
  // The own income is an editable box and is shown without the thousands separator, unlike the
  // three amounts around it.
  EXPECT_EQ(t(page->QXKE_INGPRO), "1000,00");
  EXPECT_EQ(t(page->QXKE_TOTAL), "6.500,00");
  EXPECT_EQ(shell_ui_test::gridRows(*page->GridIN, 2),
            (std::vector<std::string>{"DIPUTACION|2.500,00"}));
  EXPECT_TRUE(page->Boton[3]->isEnabled());
  captura(*page, "FrmPNILI6_es");
  // Answers the delete question with the value that confirms it; the income is gone afterwards.
  mensaje_->queueAnswer(3);
  page->Boton[3]->click();
  EXPECT_EQ(messages().back().title, "Confirmación de borrado");
  EXPECT_EQ(t(page->QXKE_INGENT), "0,00");
  // With the 2500 income deleted the total is worked out again: 10000 - 0 - 1000 = 9000.
  EXPECT_EQ(t(page->QXKE_TOTAL), "9.000,00");
  // The delete stores the project's new totals along with removing the row, and leaves the project
  // marked as not validated.
  EXPECT_EQ(query("SELECT QXKE_INGENT || '/' || QXKE_TOTAL || '/' || QXKE_VALIDADO FROM TBQXILPR"),
            "0.0/9000.0/0");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILIN"), "0");
  // The list is empty now, so delete and modify are off, while adding an income stays possible.
  EXPECT_FALSE(page->Boton[3]->isEnabled());
  EXPECT_FALSE(page->Boton[4]->isEnabled());
  EXPECT_TRUE(page->Boton[5]->isEnabled());
  useBasque();
  FrmPNILI6* eu = abre();
  captura(*eu, "FrmPNILI6_eu");
}

TEST_F(Page6, TheOwnIncomeBox) {
  ModVar::gtProyecto.QXKE_INGENT = 2500;
  FrmPNILI6* page = abre();
  page->QXKE_INGPRO->setFocus();
  page->QXKE_INGPRO->setText("");
  // Moving the focus to another box is what runs the check of the own income; an empty text
  // becomes zero.
  page->QXKE_IMPPRE->setFocus();
  EXPECT_EQ(t(page->QXKE_INGPRO), "0,00");
  // 10000 - 2500 - 0 = 7500, with the own income just emptied.
  EXPECT_EQ(t(page->QXKE_TOTAL), "7.500,00") << "A − B";
  page->QXKE_INGPRO->setFocus();
  page->QXKE_INGPRO->setText("1,2,3");
  page->QXKE_IMPPRE->setFocus();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Datos incorrectos.");
  EXPECT_EQ(messages()[0].text, "Introduzca un importe correcto.");
  // The refused text keeps the focus in its box, although the test had moved it to QXKE_IMPPRE.
  EXPECT_EQ(QApplication::focusWidget(), page->QXKE_INGPRO);
  page->Recoge_Pantalla();
  EXPECT_EQ(ModVar::gtProyecto.QXKE_INGPRO, 1000) << "a text that is no number is never stored";
  // The final store refuses the same text, so the check does not depend on the focus having left
  // the box.
  page->Boton[0]->click();
  EXPECT_EQ(messages().back().text, "Introduzca un importe correcto.");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
}

TEST_F(Page6, NewAndModifyHandTheIncomeOverAndTheRowIsSelectedAgain) {
  proyectoGuardado();
  ingreso(1, "AYUNTAMIENTO", 100);
  ingreso(2, "DIPUTACION", 200);
  ModVar::glIngresoSeleccionado = 2;
  FrmPNILI6* page = abre();
  // The stored selection is an income number, and the grid row is found from it; grid rows count
  // from 1.
  EXPECT_EQ(page->GridIN->row(), 2);
  page->Boton[4]->click();
  EXPECT_EQ(ModVar::gsModoIngreso, "MODIFICAR");
  EXPECT_EQ(ModVar::glIngresoSeleccionado, 2);
  EXPECT_EQ(ModVar::gtIngreso.QXKE_ENTIDAD, "DIPUTACION");
  EXPECT_EQ(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI6), nullptr)
      << "the page unloads itself";
  // The click above unloaded the page, so the old pointer is dead and a new page must be fetched
  // before the next button.
  page = abre();
  page->Boton[5]->click();
  EXPECT_EQ(ModVar::gsModoIngreso, "NUEVO");
  EXPECT_EQ(ModVar::glIngresoSeleccionado, 0);
  // Incomes 1 and 2 exist, so the new record gets 3; nothing is selected, because that income is
  // not stored yet.
  EXPECT_EQ(ModVar::gtIngreso.QXKE_IDING, 3);
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI61", "FrmPNILI61"}));
}

TEST_F(Page6, ValidarGrabarYSalirStoresANewProjectWithItsRows) {
  completa(ModVar::gtProyecto);
  FrmPNILI6* page = abre();
  page->Boton[0]->click();
  EXPECT_TRUE(messages().empty()) << "no message confirms the store";
  // One project row, and it is marked as validated because completa() supplied what the full check
  // asks for.
  EXPECT_EQ(query("SELECT COUNT(*) || '/' || MAX(QXKE_VALIDADO) FROM TBQXILPR"), "1/1");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "8");
  EXPECT_EQ(ModVar::glProyectoAbierto, 1);
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmProy"}));
  EXPECT_EQ(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI6), nullptr);
}

TEST_F(Page6, ValidarGrabarYSalirUpdatesAStoredProjectAndGivesItsLockBack) {
  proyectoGuardado();
  // Sets the lock in the database, so that the zero in QXKE_BLOQUEO below shows the final store
  // releasing it.
  ASSERT_EQ(ke::shell::lockOpenProject(), ke::shell::LockOutcome::Done);  // as page 1/6 does
  completa(ModVar::gtProyecto);
  ModVar::gtProyecto.QXKE_DENCOR = "CAMBIADO";
  // Less the own income of 1000 this leaves 101000, above the 100000 named in the message.
  ModVar::gtProyecto.QXKE_IMPPRE = 102000;  // a net total over the cap: stored unchecked on yes
  FrmPNILI6* page = abre();
  mensaje_->queueAnswer(3);
  page->Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text,
            "Total Gastos Subvencionable no puede ser superior a 100.000 Euros.¿Desea  grabar?");
  // The change is stored and the lock released, but the accepted exception leaves the project
  // marked as not validated.
  EXPECT_EQ(
      query("SELECT QXKE_DENCOR || '/' || QXKE_BLOQUEO || '/' || QXKE_VALIDADO FROM TBQXILPR"),
      "CAMBIADO/0/0");
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmProy"}));
}

TEST_F(Page6, DecliningStoresNothingAndShowsThePageOfTheMissingDatum) {
  // completa() is not called here, so the full check finds data missing and asks.
  FrmPNILI6* page = abre();
  mensaje_->queueAnswer(7);
  page->Boton[0]->click();
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
  // kfrmPN1 is not among the pages recorded in SetUp: it really opens, and the lines below can
  // look at it.
  EXPECT_TRUE(pagesAsked_.empty());
  PaginaInsercion* p1 = PaginaInsercion::pagina(ke::shell::paginas::kfrmPN1);
  ASSERT_NE(p1, nullptr);
  EXPECT_TRUE(p1->isVisible());
  EXPECT_FALSE(page->isVisible());
}

TEST_F(Page6, AFinalStoreThatFailsWarnsAndKeepsThePages) {
  completa(ModVar::gtProyecto);
  // Makes the store fail at the TBQXILCO rows. The zero count of TBQXILPR below shows that the
  // project row does not stay behind without them.
  shell_test::runSql(db_,
                     "CREATE TRIGGER no BEFORE INSERT ON TBQXILCO "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  FrmPNILI6* page = abre();
  page->Boton[0]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Error al grabar.");
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
  // The module state must agree with the database: nothing was stored, so the project is still new
  // and none is open.
  EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
  EXPECT_EQ(ModVar::glProyectoAbierto, 0);
  EXPECT_TRUE(pagesAsked_.empty());
  // Comparing the pointers shows that this is the same page with its contents, not one loaded
  // again.
  EXPECT_EQ(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI6), page);
  EXPECT_TRUE(page->isVisible());
}

}  // namespace
