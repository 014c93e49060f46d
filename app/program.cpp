#include "app/program.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/contracting/pages.h"
#include "app/entity/pages.h"
#include "app/export/pages.h"
#include "app/projects/pages.h"
#include "app/shell/configuration.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "app/shell/qt_end_signals.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/startup.h"
#include "platform/widgets/application_rules.h"

namespace ke {

Programa::Programa(int argc, char** argv) {
  ke::shell::initShellResources();
  ke::ui::installApplicationRules();
  ke::shell::installSystemMessageBox();
  ModVar::gsFicheroIni = ke::shell::resolveIniPath(argc, argv);
  ke::shell::objectFactory().makeMensaje = [] { return std::make_unique<ke::shell::QtMensaje>(); };

  ke::entity::registerEntityPages();
  ke::projects::registerProjectsPages();
  ke::contracting::registerContractingPages();
  ke::exporting::registerExportPages();

  window_ = std::make_unique<ke::shell::MDIIL05Window>();
  ke::shell::StartupSteps steps = ke::shell::defaultStartupSteps();
  steps.showDataLocationDialog = [] { ke::shell::showDataLocationDialog(); };
  ke::shell::MDIIL05Window* window = window_.get();
  steps.initialiseWindow = [window] { window->Inicializa_Ventana(); };
  steps.showMainScreen = [window] { window->showFrmEntid(); };
  startup_ = std::make_unique<ke::shell::StartupController>(steps);
  endRequests_ = std::make_unique<ke::shell::EndRequests>([window] {
    window->endOnRequest();
    // Also when the request came before the event loop ran (during the start-up's dialogs).
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  });
}

Programa::~Programa() { termina(); }

bool Programa::arranca() {
  if (startup_->MDIForm_Load() == ke::shell::StartupController::Outcome::Abandoned) return false;
  window_->show();
  return true;
}

void Programa::termina() {
  if (terminado_ || startup_->outcome() == ke::shell::StartupController::Outcome::NotRun) return;
  terminado_ = true;
  endRequests_.reset();
  // A lock taken after a request to end (by a handler that was still running) goes too.
  ke::shell::giveBackHeldLocks();
  startup_->MDIForm_Unload();
}

}  // namespace ke
