// Pictures of every entity page in both languages on the demo data, for a person to look at:
// written only when KEIL05_SCREENSHOTS names a folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/entity/frm_cpromo.h"
#include "app/entity/frm_cpromo1.h"
#include "app/entity/frm_dat01.h"
#include "app/entity/frm_dat02.h"
#include "app/entity/frm_dat03.h"
#include "app/entity/frm_dat04.h"
#include "app/entity/frm_dat05.h"
#include "app/entity/frm_dat06.h"
#include "app/entity/frm_dat07.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "library/kerv05.h"
#include "tests/support/ui_fixture.h"

namespace {

// Saves each page as a PNG once per language. It compares no images; the test can only fail on a
// message raised along the way or an error during set-up.
class EntityScreenshots : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const char* folder = std::getenv("KEIL05_SCREENSHOTS");
    // A skip in SetUp also keeps the test body from running, so without a folder no database is
    // built and no page is opened.
    if (!folder || !*folder) GTEST_SKIP() << "KEIL05_SCREENSHOTS names no folder";
    folder_ = folder;
    ke::shell::initShellResources();
    const std::string demo = std::string(KE_RESOURCES_DIR) + "/demo/";
    makeDatabases(shell_test::readBytes(demo + "application-demo.sql"),
                  shell_test::readBytes(demo + "auxiliary-demo.sql"));
    ModVar::goRV = std::make_unique<KEIL05LIB::KERV05>();
  }
  // Sets the globals that identify the current entity. They persist between shots, so each call
  // applies to the pages built after it, until the next call.
  void entity(const char* fj, const char* nif, const char* discrimi, const char* name,
              const char* department) {
    ModVar::gsFJ = fj;
    ModVar::gsFJE = fj;
    ModVar::gsNif = nif;
    ModVar::gsDiscrimi = discrimi;
    ModVar::gsRazonSocial = name;
    ModVar::gsDepartamento = department;
  }
  // Takes a factory rather than a finished page because the language globals must be set before
  // the page is constructed. A fresh page is built for each language and deleted after its
  // picture; "FrmDat02" gives FrmDat02-es.png and FrmDat02-eu.png.
  void shoot(const std::string& name, const std::function<QWidget*()>& make) {
    for (int language : {1, 2}) {
      ModVar::giIdioma = static_cast<std::int16_t>(language);
      ModVar::gsLetraIdioma = language == 1 ? "C" : "E";
      std::unique_ptr<QWidget> page(make());
      page->resize(788, 502);
      page->show();
      // Lets pending layout and paint events run before the widget is grabbed.
      QApplication::processEvents();
      page->grab().save(
          QString::fromStdString(folder_ + "/" + name + (language == 1 ? "-es" : "-eu") + ".png"));
    }
  }
  std::string folder_;
};

// Eleven shots in two languages give 22 files. FrmDat01 is taken for two entities, and the name
// FrmDat01b keeps the second from overwriting the first.
TEST_F(EntityScreenshots, EveryPageInBothLanguages) {
  entity("P", " 2001234J", "1", "AYUNTAMIENTO DE ARANBERRI", "ÁREA DE EMPLEO Y DESARROLLO LOCAL");
  shoot("FrmDat01", [] { return new ke::entity::FrmDat01; });
  shoot("FrmDat02", [] { return new ke::entity::FrmDat02; });
  shoot("FrmDat03", [] { return new ke::entity::FrmDat03; });
  entity("B", " 95123451", "0", "TALLERES ZUBIALDE S.L.", "");
  shoot("FrmDat01b", [] { return new ke::entity::FrmDat01; });
  shoot("FrmDat04", [] { return new ke::entity::FrmDat04; });
  shoot("FrmDat05", [] { return new ke::entity::FrmDat05; });
  shoot("FrmDat06", [] { return new ke::entity::FrmDat06; });
  shoot("FrmDat07", [] { return new ke::entity::FrmDat07; });
  entity("G", " 48123459", "0", "ASOCIACION LAGUN ARTEAN", "");
  shoot("FrmCPromo-staff", [] { return new ke::entity::FrmCPromo; });
  shoot("FrmCPromo-premises", [] {
    auto* page = new ke::entity::FrmCPromo;
    // Switches to the second tab before the page is shown, so the same form yields a second
    // picture.
    page->Accion1->setCurrentIndex(1);
    return page;
  });
  // These two globals choose the mode and the person for frmCPromo1, so they are set before its
  // factory runs.
  ModVar::gsModoPersonaCP = "0";
  ModVar::giIdPersonaCP = 2;
  shoot("frmCPromo1", [] { return new ke::entity::frmCPromo1; });
  EXPECT_TRUE(messages().empty());
}

}  // namespace
