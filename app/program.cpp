#include "app/program.h"

#include <fontconfig/fontconfig.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <string>
#include <thread>

#include "app/contracting/pages.h"
#include "app/entity/pages.h"
#include "app/export/pages.h"
#include "app/projects/pages.h"
#include "app/shell/configuration.h"
#include "app/shell/frm_entid.h"
#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "app/shell/qt_end_signals.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/startup.h"
#include "platform/ado/password_verifier.h"
#include "platform/widgets/application_rules.h"
#include "resources/strings/string_table.h"

namespace ke {

// The application database's password costs a slow key derivation when the start-up opens the
// database (on purpose: it guards the password). The configuration is known before the main
// window is built, so the same check runs on a worker meanwhile, on a read-only handle of its
// own: once the password has been verified there, the database layer knows it as verified for
// the process (as it does after any open) and the start-up's open does not derive the key
// again. Nothing else passes between them: when the worker cannot verify the password (wrong,
// damaged file, no file), the start-up's own open checks it and refuses it as always.
//
// OpenSSL's own start (its configuration, its providers, its random generator: some 3 ms) is
// made beside it, on a second worker that draws the process's key: the derivation itself
// needs none of it.
class PasswordCheck {
 public:
  PasswordCheck(std::string path, std::string password)
      : openssl_([password] {
          try {
            ke::ado::detail::passwordTag(password);  // the process's key, drawn once
          } catch (...) {
            // Drawn again, and any failure reported, by the start-up's own open.
          }
        }),
        worker_([this, path = std::move(path), password = std::move(password)] {
          try {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
              ke::ado::detail::passwordMatches(db, password);
            sqlite3_close(db);
          } catch (...) {
            // Whatever went wrong shows again, and is reported, at the start-up's own open.
          }
          done_ = true;
        }) {}
  ~PasswordCheck() { wait(); }
  PasswordCheck(const PasswordCheck&) = delete;
  PasswordCheck& operator=(const PasswordCheck&) = delete;

  void wait() {
    if (worker_.joinable()) worker_.join();
    if (openssl_.joinable()) openssl_.join();
  }
  bool done() const { return done_; }

 private:
  std::atomic<bool> done_ = false;  // before the worker, which sets it
  std::thread openssl_;
  std::thread worker_;
};

// The first text the main window lays out makes fontconfig read its whole configuration (some
// sixty files) and its caches, about 7 ms, before anything of the window can be measured. Nothing
// of it depends on the program, so a worker makes it while the QApplication and the start-up's
// first steps are made; fontconfig keeps one configuration per process, set atomically, and Qt
// finds it made. Joined where the main window first measures a text, so that Qt never makes a
// second one meanwhile (which would be correct, only wasted).
class FontConfigWarmUp {
 public:
  FontConfigWarmUp() : worker_([] { FcInit(); }) {}
  ~FontConfigWarmUp() { wait(); }
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  void wait() {
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::thread worker_;
};

namespace {

// Read again by the start-up, in its order; here only to start the password's check.
std::unique_ptr<PasswordCheck> startPasswordCheck(int argc, char** argv) {
  ModVar::gsFicheroIni = ke::shell::resolveIniPath(argc, argv);
  MDIIL05::Lee_Configuracion();
  if (ModVar::gsNetConfig.empty() || ModVar::gsContrasena.empty()) return nullptr;
  return std::make_unique<PasswordCheck>(ke::shell::applicationDatabasePath(),
                                         ModVar::gsContrasena);
}

std::unique_ptr<PasswordCheck>& earlyCheck() {
  static std::unique_ptr<PasswordCheck> check;
  return check;
}

std::unique_ptr<FontConfigWarmUp>& earlyFonts() {
  static std::unique_ptr<FontConfigWarmUp> fonts;
  return fonts;
}

}  // namespace

void Programa::adelantaArranque(int argc, char** argv) {
  earlyFonts() = std::make_unique<FontConfigWarmUp>();
  earlyCheck() = startPasswordCheck(argc, argv);
}

Programa::Programa(int argc, char** argv) {
  passwordCheck_ = earlyCheck() ? std::move(earlyCheck()) : startPasswordCheck(argc, argv);
  ke::shell::initShellResources();
  ke::ui::installApplicationRules();
  ke::shell::installSystemMessageBox();
  ModVar::gsFicheroIni = ke::shell::resolveIniPath(argc, argv);
  ke::shell::objectFactory().makeMensaje = [] { return std::make_unique<ke::shell::QtMensaje>(); };

  ke::entity::registerEntityPages();
  ke::projects::registerProjectsPages();
  ke::contracting::registerContractingPages();
  ke::exporting::registerExportPages();

  // Made while the font configuration is being made: the string table, the pictures of the
  // first screen, then the window up to its first text, where the configuration is waited for.
  ke::res::load();
  ke::shell::preloadPictures(ke::shell::MDIIL05Window::iconos());
  ke::shell::preloadPictures(ke::shell::FrmEntid::iconos());
  window_ = std::make_unique<ke::shell::MDIIL05Window>(nullptr, [] { earlyFonts().reset(); });
  ke::shell::StartupSteps steps = ke::shell::defaultStartupSteps();
  steps.showDataLocationDialog = [] { ke::shell::showDataLocationDialog(); };
  ke::shell::MDIIL05Window* window = window_.get();
  steps.initialiseWindow = [window] { window->Inicializa_Ventana(); };
  steps.showMainScreen = [window] { window->showFrmEntid(); };
  // The start-up's first open of the database waits for the check made meanwhile. While the
  // check is still running, the main screen's widgets are made (its texts wait for the user's
  // language, read from the database, and are put when it is shown).
  if (passwordCheck_ && steps.resetLocks) {
    steps.resetLocks = [check = passwordCheck_.get(), window, reset = std::move(steps.resetLocks)] {
      if (!check->done()) window->preparaFrmEntid();
      check->wait();
      return reset();
    };
  }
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
