// An insertion page whose record store cannot be made says so as every page does: text 5048
// for "ClsIL" under the program title, with the reason, and nothing else happens (the project
// list's own case is in frm_proy_test.cpp).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/projects/frm_pnili4.h"
#include "app/projects/frm_pnili51.h"
#include "app/projects/frm_pnili6.h"
#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using ke::projects::PaginaInsercion;

// An insertion page opened by name, as the page before it opens it.
template <class Page>
Page* abre(ke::shell::PageName nombre) {
  // The page is loaded by name and then looked up among the loaded ones; the result is null if it
  // did not load or is of another type.
  ke::shell::showPage(nombre);
  auto* page = dynamic_cast<Page*>(PaginaInsercion::pagina(nombre));
  if (page) insertion_ui_test::muestra(*page);
  return page;
}

// Opens a stored project with one expense and one income, so that the buttons that modify an entry
// have one to work on.
class MissingLibrary : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    ke::projects::registerProjectsPages();
    // The three editors are recorded as well as the project list. An empty pagesAsked_ therefore
    // proves that the click asked for none of them.
    recordPages({ke::shell::paginas::kFrmProy, ke::shell::paginas::kFrmPNILI41,
                 ke::shell::paginas::kFrmPNILI53, ke::shell::paginas::kFrmPNILI61});
    // Stored before its expense and income are added to it.
    proyectoGuardado();
    gasto(1, 1, "MATERIAL", 1000, 800);
    ingreso(1, "AYUNTAMIENTO", 500);
    // Matches the kind of the expense stored above, so the expense list opens with that one row.
    ModVar::giTipoGasto = 1;
  }
  void TearDown() override {
    PaginaInsercion::descargaPaginas();
    InsertionUiTest::TearDown();
  }
};

// Each case opens its page while the maker still works and removes it just before the click, so
// the failure comes from the button and not from loading the page.
TEST_F(MissingLibrary, EveryPageReportsItWithTheReason) {
  struct Case {
    const char* name;
    std::function<void()> click;
  };
  const std::vector<Case> cases = {
      {"4/6 row button",
       [] {
         auto* page = abre<ke::projects::FrmPNILI4>(ke::shell::paginas::kFrmPNILI4);
         ASSERT_NE(page, nullptr);
         ke::shell::objectFactory().makeClsIL = nullptr;
         page->BotonFila[4]->click();
       }},
      {"6/6 Nuevo",
       [] {
         auto* page = abre<ke::projects::FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
         ASSERT_NE(page, nullptr);
         ke::shell::objectFactory().makeClsIL = nullptr;
         page->Boton[5]->click();
       }},
      {"6/6 Modificar",
       [] {
         auto* page = abre<ke::projects::FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
         ASSERT_NE(page, nullptr);
         // The income stored in SetUp must be listed, otherwise the click would have no entry to
         // modify and would test something else.
         ASSERT_EQ(page->GridIN->rowCount(), 1);
         ke::shell::objectFactory().makeClsIL = nullptr;
         page->Boton[4]->click();
       }},
      {"expense list Modificar",
       [] {
         // The expense list is built directly instead of by name, and is destroyed when the case
         // ends.
         auto page = std::make_unique<ke::projects::FrmPNILI51>();
         page->show();
         ASSERT_EQ(page->GridGA->rowCount(), 1);
         ke::shell::objectFactory().makeClsIL = nullptr;
         page->Boton[4]->click();
       }},
      {"expense list Nuevo",
       [] {
         auto page = std::make_unique<ke::projects::FrmPNILI51>();
         page->show();
         ke::shell::objectFactory().makeClsIL = nullptr;
         page->Boton[5]->click();
       }},
  };
  // The factory is shared by the whole program and every case clears its maker, so a copy is kept
  // and put back before the next one.
  const auto maker = ke::shell::objectFactory().makeClsIL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ke::shell::objectFactory().makeClsIL = maker;
    mensaje_->clear();
    pagesAsked_.clear();
    c.click();
    // An assertion that fails inside a case leaves just its lambda; the count here then catches a
    // click that was not made.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, ModIdioma::Texto(1));
    // The reason follows the translated text on a line of its own.
    EXPECT_EQ(messages()[0].text, ModIdioma::Texto(5048, {"ClsIL"}) + "\nClsIL: no maker");
    EXPECT_EQ(messages()[0].kind, kMensajeError);
    EXPECT_TRUE(pagesAsked_.empty()) << "no page opens without its record store";
    // Two cases use page 6/6; unloading makes the second build it afresh with the restored maker.
    PaginaInsercion::descargaPaginas();
  }
  QApplication::processEvents();  // the unloaded pages are deleted
  EXPECT_TRUE(openWindows().empty());
}

}  // namespace
