// KEIL05: prepares an entity's application for the employment aids of the insertion line.

#include <cstdio>
#include <string_view>

#include "app/contracting/pages.h"
#include "app/entity/pages.h"
#include "app/export/pages.h"
#include "app/projects/pages.h"
#include "app/shell/configuration.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_application.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/startup.h"

namespace {

// The options, in the program's two languages; printed before any window or display is needed.
constexpr const char* kUsage =
    "Uso: KEIL05 [--ini FICHERO]\n"
    "Erabilera: KEIL05 [--ini FITXATEGIA]\n"
    "\n"
    "  --ini FICHERO      fichero de configuración (por defecto KEIL05.ini junto al programa)\n"
    "                     konfigurazio-fitxategia (berez KEIL05.ini, programaren ondoan)\n"
    "  --help             muestra esta ayuda / laguntza hau erakusten du\n"
    "\n"
    "  KEIL05_INI         fichero de configuración, si no se da --ini / konfigurazio-fitxategia\n"
    "  KEIL05_CIPHER_KEY  clave de cifrado de la contraseña (si no, KEIL05.key junto a la\n"
    "                     configuración) / pasahitzaren zifratze-gakoa\n"
    "  KEIL05LIB_PATH     fichero de la biblioteca KEIL05LIB / KEIL05LIB liburutegiaren "
    "fitxategia\n"
    "  KEIL05_PRINT_PDF_DIR  imprime en ficheros PDF de esa carpeta / karpeta horretako PDF\n"
    "                     fitxategietan inprimatzen du\n";

bool wantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i] != nullptr ? argv[i] : "";
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (wantsHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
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
  if (startup.MDIForm_Load() == ke::shell::StartupController::Outcome::Abandoned) return 0;

  window.show();
  const int rc = app.exec();
  startup.MDIForm_Unload();
  return rc;
}
