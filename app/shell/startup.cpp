#include "app/shell/startup.h"

#include <syslog.h>

#include <exception>
#include <memory>

#include "app/shell/cls_mensaje.h"
#include "app/shell/configuration.h"
#include "app/shell/database_check.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "app/shell/text_ids.h"
#include "app/shell/user_language.h"
#include "platform/ado/connection.h"

namespace ke::shell {
namespace {

std::shared_ptr<ke::ado::Connection>& presence() {
  static std::shared_ptr<ke::ado::Connection> connection;
  return connection;
}

template <class T>
std::unique_ptr<T> make(const std::function<std::unique_ptr<T>()>& maker, const char* what) {
  if (!maker) return nullptr;
  try {
    return maker();
  } catch (const std::exception&) {
    syslog(LOG_ERR, "KEIL05: the %s object could not be created", what);
    return nullptr;
  }
}

void run(const std::function<void()>& step) {
  if (step) step();
}

// The location chosen in the data-location dialog: "L" local, otherwise the network folder.
// It stands even when the dialog could not write it into the configuration file.
void applyChosenLocation() {
  if (ModVar::gsRutaElegida == "L") {
    ModVar::gsNetConfig = "L";
  } else {
    ModVar::gsNetConfig = "R";
    ModVar::gsUbica = ModVar::gsRutaElegida;
  }
}

}  // namespace

StartupSteps defaultStartupSteps() {
  StartupSteps s;
  s.userName = [] { return ModUtil::Obten_Nombre_Usuario(); };
  s.readConfiguration = [] { MDIIL05::Lee_Configuracion(); };
  s.resetLocks = [] {
    return MDIIL05::Desbloquea_Proyectos(applicationDatabasePath(), workgroupPath(),
                                         ModVar::gsContrasena);
  };
  s.holdPresence = [] { ke::shell::holdPresence(); };
  s.loadLanguage = [] { return MDIIL05::Carga_Idioma(); };
  s.createObjects = [] { createSharedObjects(); };
  return s;
}

void createSharedObjects() {
  const ObjectFactory& f = objectFactory();
  ModVar::goADO = newKEADO05();  // one that cannot be made is logged; pages make their own
  ModVar::goRV = newKERV05();
  ModVar::goMensaje = make(f.makeMensaje, "message box");
}

void releaseSharedObjects() {
  ModVar::goADO.reset();
  ModVar::goRV.reset();
  ModVar::goMensaje.reset();
}

void holdPresence() {
  // A connection of the program's own, opened like every other (through a connection helper)
  // and kept for the whole run; the helper goes once it is open.
  presence().reset();
  std::unique_ptr<KEIL05LIB::_KEADO05> ado = newKEADO05();
  if (!ado) return;  // logged by newKEADO05; without presence the program still works alone
  KEIL05LIB::ConnectionPtr connection;
  if (ado->ConectaADO(connection, applicationDatabasePath(), workgroupPath(),
                      ModVar::gsContrasena) == 0) {
    presence() = std::move(connection);
  }
}

void releasePresence() { presence().reset(); }

bool holdingPresence() { return presence() != nullptr && presence()->isOpen(); }

StartupController::Outcome StartupController::MDIForm_Load() {
  using namespace ModVar;
  gsUsuario = steps_.userName ? steps_.userName() : std::string("DEFAULT");
  run(steps_.readConfiguration);
  gsSubtipo = "IL";
  outcome_ = Outcome::NotRun;

  if (gsNetConfig.empty()) {
    gsLetraIdioma = "C";
    giIdioma = 1;
    gsRutaElegida.clear();
    run(steps_.showDataLocationDialog);
    if (gsRutaElegida.empty()) {
      outcome_ = Outcome::Abandoned;
      return outcome_;
    }
    // The dialog has written the location into the configuration file: read it again so
    // that everything from here on works at the chosen location.
    run(steps_.readConfiguration);
    gsSubtipo = "IL";
    applyChosenLocation();
  }

  if (steps_.resetLocks) steps_.resetLocks();  // result ignored
  run(steps_.holdPresence);
  const bool databaseRead = steps_.loadLanguage ? steps_.loadLanguage() : false;
  if (!databaseRead) {
    giIdioma = 1;
    gsLetraIdioma = "C";
  }
  run(steps_.initialiseWindow);
  run(steps_.createObjects);
  // Why the database could not be read, told once (the main screen does not repeat it).
  if (!databaseRead) {
    avisaFalloBaseAplicacion(ModIdioma::Texto(texts::kBaseNoAbre, {applicationDatabasePath()}));
  }
  run(steps_.showMainScreen);
  outcome_ = Outcome::Complete;
  return outcome_;
}

void StartupController::MDIForm_Unload() {
  releaseSharedObjects();
  releasePresence();
}

}  // namespace ke::shell
