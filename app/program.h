#pragma once
// The program's set-up, shared by main and the end-to-end tests: the shell's resources and
// message boxes, the configuration file, every page registered by name, the main window and
// its start-up, and the requests to end from outside (SIGTERM, SIGHUP, SIGINT, the session
// ending), which leave as the exit button does. The caller owns the QApplication and runs its
// event loop.

#include <memory>

namespace ke::shell {
class EndRequests;
class MDIIL05Window;
class StartupController;
}  // namespace ke::shell

namespace ke {

class PasswordCheck;

class Programa {
 public:
  // The configuration file is taken from --ini, else KEIL05_INI, else beside the program.
  Programa(int argc, char** argv);
  // What of the start-up can run before the QApplication is made, with the same arguments
  // (the password's check and the font configuration, on workers); optional, the program's own
  // start-up checks the password too.
  static void adelantaArranque(int argc, char** argv);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // Runs the start-up and shows the main window; false when the user abandoned it.
  bool arranca();
  // The main window's unload: any project lock still held is given back and the shared
  // objects are released.
  void termina();

  ke::shell::MDIIL05Window& ventana() { return *window_; }

 private:
  std::unique_ptr<PasswordCheck> passwordCheck_;
  std::unique_ptr<ke::shell::MDIIL05Window> window_;
  std::unique_ptr<ke::shell::StartupController> startup_;
  std::unique_ptr<ke::shell::EndRequests> endRequests_;
  bool terminado_ = false;
};

}  // namespace ke
