// Page 5/6: the two expense totals and their sum, and the hand-over to the expense lists.

#include "app/projects/frm_pnili5.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/module_state.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using ke::projects::FrmPNILI5;
using ke::projects::PaginaInsercion;

// Opens page 5/6 by name and checks it from outside, through the text of its boxes and the page
// names its buttons ask for. The input travels in ModVar::gtProyecto, which the page reads when it
// loads, so a test that changes the project has to unload the page first. TearDown unloads the
// pages before the base fixture is taken down.
class Page5 : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    ke::projects::registerProjectsPages();
    recordPages({ke::shell::paginas::kFrmPNILI51});
  }
  void TearDown() override {
    PaginaInsercion::descargaPaginas();
    InsertionUiTest::TearDown();
  }
  FrmPNILI5* abre() {
    ke::shell::showPage(ke::shell::paginas::kFrmPNILI5);
    return dynamic_cast<FrmPNILI5*>(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI5));
  }
};

TEST_F(Page5, TotalsAndTheirSum) {
  FrmPNILI5* vacia = abre();
  EXPECT_EQ(vacia->QXKE_GASTO12->text(), "0,00");
  // The page on show was loaded from an empty project; dropping it makes the next abre() build one
  // that reads 1500 and 250.5, whose sum is 1750.5.
  PaginaInsercion::descargaPaginas();
  ModVar::gtProyecto.QXKE_GASTO1 = 1500;
  ModVar::gtProyecto.QXKE_GASTO2 = 250.5;
  ModVar::gtProyecto.QXKE_IMPPRE = 99;  // not read here
  FrmPNILI5* page = abre();
  EXPECT_EQ(page->QXKE_GASTO1->text(), "1.500,00");
  EXPECT_EQ(page->QXKE_GASTO2->text(), "250,50");
  EXPECT_EQ(page->QXKE_GASTO12->text(), "1.750,50");
  insertion_ui_test::captura(*page, "FrmPNILI5_es");
  useBasque();
  PaginaInsercion::descargaPaginas();
  insertion_ui_test::captura(*abre(), "FrmPNILI5_eu");
}

TEST_F(Page5, EachExpenseButtonOpensItsList) {
  for (int k : {0, 1}) {
    FrmPNILI5* page = abre();
    page->BotonLista[k]->click();
    // Index 0 gives expense type 1 and index 1 type 2. Both buttons ask for the same page, so this
    // number alone tells it which list to show.
    EXPECT_EQ(ModVar::giTipoGasto, k + 1);
    EXPECT_EQ(PaginaInsercion::pagina(ke::shell::paginas::kFrmPNILI5), nullptr)
        << "the page unloads itself";
  }
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"FrmPNILI51", "FrmPNILI51"}));
}

}  // namespace
