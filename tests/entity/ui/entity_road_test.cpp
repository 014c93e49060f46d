// The entity pages through the real main window: the main screen's entity-data button walks
// the seven pages and back; its promoter-centre button records a centre with two staff
// members, after which the insertion line opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/entity/data_pages.h"
#include "app/entity/frm_cpromo.h"
#include "app/entity/frm_cpromo1.h"
#include "app/entity/pages.h"
#include "app/shell/frm_entid.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "library/kerv05.h"
#include "platform/widgets/list_grid.h"
#include "tests/support/ui_fixture.h"

namespace {

// Presses buttons in a real main window and checks after each press which page the MDI area shows.
// SetUp builds the databases, registers the entity pages and shows the entity screen, all of which
// must happen before a button can lead anywhere. The tests then go through shownPage(), which
// looks the visible page up afresh, since a press may replace the page that was there. The toolbar
// state and the recorded messages are checked beside the page names.
class EntityRoad : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ke::shell::initShellResources();
    makeDatabases(
        "INSERT INTO TBQXDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES "
        "('B', 'B', ' 95123451', '0', 'TALLERES ARGI');",
        "");
    ModVar::gsSubtipo = "IL";
    ModVar::goRV = std::make_unique<KEIL05LIB::KERV05>();
    ke::entity::registerEntityPages();
    window_ = std::make_unique<ke::shell::MDIIL05Window>();
    // An empty function stands in for the exit action, so that a request to leave the program does
    // nothing here.
    window_->exitProgram = [] {};
    window_->Inicializa_Ventana();
    window_->showFrmEntid();
    window_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window_.reset();
    UiTest::TearDown();
  }
  QWidget* shownPage() const {
    // Pending events run first, so that pages opened or closed by the last click have settled
    // before they are counted.
    QApplication::processEvents();
    QWidget* page = nullptr;
    int count = 0;
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) {
      if (sub->isVisible() && sub->widget() && sub->widget()->isVisible()) {
        page = sub->widget();
        ++count;
      }
    }
    // With no visible page the result is null and shownName() gives an empty string; with several,
    // the last one in the list is returned.
    EXPECT_EQ(count, 1);  // one page at a time
    return page;
  }
  std::string shownName() const {
    QWidget* page = shownPage();
    return page ? page->objectName().toStdString() : "";
  }
  bool toolbarEnabled() const { return window_->barraButton("IMPORTA")->isEnabled(); }
  void capture(const char* name) const {
    const char* folder = std::getenv("KEIL05_SCREENSHOTS");
    // Without the environment variable, or with an empty one, no picture is taken.
    if (!folder || !*folder) return;
    window_->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
  std::unique_ptr<ke::shell::MDIIL05Window> window_;
};

TEST_F(EntityRoad, TheSevenPagesAndBack) {
  window_->frmEntid()->Boton_Click(0);
  EXPECT_EQ(shownName(), "FrmDat01");
  EXPECT_FALSE(toolbarEnabled());
  capture("window-FrmDat01");
  for (int n = 2; n <= 7; ++n) {
    // The first lap leaves FrmDat01 and expects FrmDat02; the sixth leaves FrmDat06 and expects
    // FrmDat07.
    static_cast<ke::entity::PaginaDatos*>(shownPage())->Boton[1]->click();
    EXPECT_EQ(shownName(), "FrmDat0" + std::to_string(n));
  }
  static_cast<ke::entity::PaginaDatos*>(shownPage())->Boton[1]->click();  // main screen
  EXPECT_EQ(shownName(), "FrmEntid");
  EXPECT_TRUE(toolbarEnabled());
  EXPECT_TRUE(messages().empty());
}

TEST_F(EntityRoad, APromoterCentreWithTwoMembersOpensTheInsertionLine) {
  EXPECT_FALSE(window_->frmEntid()->Boton[1]->isEnabled());
  window_->frmEntid()->Boton_Click(3);
  // An assertion, not an expectation, because the unchecked cast below is valid only for this page
  // type.
  ASSERT_EQ(shownName(), "FrmCPromo");
  for (const char* surname : {"ARTEAGA", "GOIKOETXEA"}) {
    static_cast<ke::entity::FrmCPromo*>(shownPage())->Boton[5]->click();  // Nuevo
    ASSERT_EQ(shownName(), "frmCPromo1");
    auto* member = static_cast<ke::entity::frmCPromo1*>(shownPage());
    member->Dato[0]->setText(surname);
    member->Boton[0]->click();  // Grabar
    ASSERT_EQ(shownName(), "FrmCPromo");
  }
  auto* centre = static_cast<ke::entity::FrmCPromo*>(shownPage());
  EXPECT_EQ(centre->GridCO->rowCount(), 2);
  centre->Accion1->setCurrentIndex(1);
  capture("window-FrmCPromo");
  const char* values[] = {"240", "4", "2", "60", "944000101", "3", "12"};
  for (int i = 0; i < 7; ++i) centre->Dato[i]->setText(values[i]);
  // Seven filled boxes and two members make the centre complete, and storing it enables Boton[1],
  // which was disabled at the start.
  centre->Boton[2]->click();  // Grabar: complete, no question
  EXPECT_EQ(shownName(), "FrmEntid");
  EXPECT_TRUE(window_->frmEntid()->Boton[1]->isEnabled());
  EXPECT_TRUE(toolbarEnabled());
  EXPECT_TRUE(messages().empty());
}

}  // namespace
