// The road of an insertion project through the real main window: the main screen's
// insertion line button, the project list, pages 1/6 to 6/6 and back, Salir, the list
// again and the main screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/projects/frm_proy.h"
#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/frm_entid.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/list_grid.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::projects::PaginaInsercion;
namespace paginas = ke::shell::paginas;

// Runs against a real main window over a database seeded with one entity and one insertion
// project. The base fixture supplies the databases and collects the messages; this class adds the
// window and two ways of looking into it.
class ProjectRoad : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ke::shell::initShellResources();
    // The three rows carry the same NIF, leading blank included, and the same discriminator '0',
    // so they belong to one entity. The project row has subtype IL, the value given to gsSubtipo
    // below.
    makeDatabases(
        "INSERT INTO TBQXDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES "
        "('B', 'B', ' 95123451', '0', 'TALLERES ARGI');"
        "INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, QXTRPROVAL) VALUES (' 95123451', '0', "
        "1);"
        "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
        "QXKE_DENCOR) VALUES (' 95123451', '0', 'IL', 1, 'I', 'TALLER');",
        "");
    ModVar::gsSubtipo = "IL";
    ke::projects::registerProjectsPages();
    window_ = std::make_unique<ke::shell::MDIIL05Window>();
    // An empty exit action keeps the window from ending the test process.
    window_->exitProgram = [] {};
    window_->Inicializa_Ventana();
    window_->showFrmEntid();
    window_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The insertion pages are reached through static functions, not through this fixture, so they
    // are unloaded by hand while the window that shows them still exists.
    PaginaInsercion::descargaPaginas();
    window_.reset();
    UiTest::TearDown();
  }
  // The pages shown in the main window's area, by name.
  std::vector<std::string> shown() const {
    // Lets queued show, hide and close events finish first, so the visibility read below is the
    // settled one.
    QApplication::processEvents();
    std::vector<std::string> out;
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) {
      // Both the frame and the page inside it must be visible; a page hidden inside a visible
      // frame is not counted.
      if (sub->isVisible() && sub->widget() && sub->widget()->isVisible()) {
        out.push_back(sub->widget()->objectName().toStdString());
      }
    }
    return out;
  }
  template <class P>
  P* find(ke::shell::PageName name) const {
    // Matches on type and object name together and gives null when either differs, so callers
    // assert the result before using it.
    return window_->findChild<P*>(QString::fromLatin1(name.texto()));
  }
  std::unique_ptr<ke::shell::MDIIL05Window> window_;
};

TEST_F(ProjectRoad, FromTheMainScreenThroughTheSixPagesAndBackToTheMainScreen) {
  window_->frmEntid()->Boton_Click(1);  // insertion line
  EXPECT_EQ(shown(), std::vector<std::string>{paginas::kFrmProy});
  auto* list = find<ke::projects::FrmProy>(paginas::kFrmProy);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GridPro->rowCount(), 1);

  list->Boton[1]->click();  // Modificar
  EXPECT_EQ(shown(), std::vector<std::string>{paginas::kfrmPN1});
  PaginaInsercion* p1 = PaginaInsercion::pagina(paginas::kfrmPN1);
  ASSERT_NE(p1, nullptr);
  // Qt makes the QMdiSubWindow the parent of its page, and the maximized state belongs to that
  // frame.
  EXPECT_TRUE(p1->parentWidget()->isMaximized());
  p1->Boton[0]->click();
  EXPECT_EQ(shown(), std::vector<std::string>{paginas::kFrmPNILI2});
  // On to page 6/6 and back, each page shown alone.
  const ke::shell::PageName orden[] = {paginas::kFrmPNILI2, paginas::kFrmPNILI3,
                                       paginas::kFrmPNILI4, paginas::kFrmPNILI5,
                                       paginas::kFrmPNILI6};
  // With five names, i runs from 0 to 3: the first step goes from kFrmPNILI2 to kFrmPNILI3 and the
  // last reaches kFrmPNILI6.
  for (int i = 0; i + 1 < 5; ++i) {
    PaginaInsercion::pagina(orden[i])->Siguiente();
    EXPECT_EQ(shown(), std::vector<std::string>{orden[i + 1]});
  }
  // Walks the same names backwards and ends on kFrmPNILI2, where the next click expects to be.
  for (int i = 4; i > 0; --i) {
    PaginaInsercion::pagina(orden[i])->Anterior();
    EXPECT_EQ(shown(), std::vector<std::string>{orden[i - 1]});
  }
  PaginaInsercion::pagina(paginas::kFrmPNILI2)->Boton[2]->click();
  EXPECT_EQ(shown(), std::vector<std::string>{paginas::kfrmPN1});
  p1->Boton[1]->click();  // Salir, nothing changed
  EXPECT_EQ(shown(), std::vector<std::string>{paginas::kFrmProy});
  EXPECT_TRUE(messages().empty());
  // Looked up again because the list may have been built anew since the first visit, which would
  // leave the old pointer dangling.
  list = find<ke::projects::FrmProy>(paginas::kFrmProy);
  ASSERT_NE(list, nullptr);
  list->Boton[4]->click();  // Pantalla principal
  QApplication::processEvents();
  EXPECT_NE(window_->frmEntid(), nullptr);
  EXPECT_EQ(shown(), std::vector<std::string>{"FrmEntid"});
}

}  // namespace
