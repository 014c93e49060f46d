// The program's own start-up, ended as soon as the main window with its main screen has been
// painted whole: the whole process is timed from outside (e.g. /usr/bin/time -v), paired with
// bare_window. Same steps as the program's main; once painted whole it ends.

#include <QTimer>

#include "app/contracting/pages.h"
#include "app/entity/pages.h"
#include "app/export/pages.h"
#include "app/projects/pages.h"
#include "app/shell/configuration.h"
#include "app/shell/frm_entid.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_application.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/startup.h"

int main(int argc, char** argv) {
  ke::shell::KeApplication app(argc, argv);
  ke::shell::initShellResources();
  ke::shell::installSystemMessageBox();
  ModVar::gsFicheroIni = ke::shell::resolveIniPath(argc, argv);
  ke::shell::objectFactory().makeMensaje = [] { return std::make_unique<ke::shell::QtMensaje>(); };
  ke::entity::registerEntityPages();
  ke::projects::registerProjectsPages();
  ke::contracting::registerContractingPages();
  ke::exporting::registerExportPages();

  ke::shell::MDIIL05Window window;
  ke::shell::StartupSteps steps = ke::shell::defaultStartupSteps();
  steps.showDataLocationDialog = [] { ke::shell::showDataLocationDialog(); };
  steps.initialiseWindow = [&window] { window.Inicializa_Ventana(); };
  steps.showMainScreen = [&window] { window.showFrmEntid(); };
  ke::shell::StartupController startup(steps);
  if (startup.MDIForm_Load() == ke::shell::StartupController::Outcome::Abandoned) return 3;
  window.show();
  // Once the event loop runs: the whole window painted, then the end.
  QTimer::singleShot(0, &window, [&window] {
    window.repaint();
    QCoreApplication::exit(0);
  });
  const int rc = app.exec();
  startup.MDIForm_Unload();
  return window.frmEntid() ? rc : 4;
}
