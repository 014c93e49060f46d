#pragma once
// The program's set-up, shared by main and the end-to-end tests: the shell's resources and
// message boxes, the configuration file, every page registered by name, the main window and
// its start-up. The caller owns the QApplication and runs its event loop.

#include <memory>

namespace ke::shell {
class MDIIL05Window;
class StartupController;
}  // namespace ke::shell

namespace ke {

class Programa {
 public:
  // The configuration file is taken from --ini, else KEIL05_INI, else beside the program.
  Programa(int argc, char** argv);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // Runs the start-up and shows the main window; false when the user abandoned it.
  bool arranca();
  // The main window's unload: the shared objects are released.
  void termina();

  ke::shell::MDIIL05Window& ventana() { return *window_; }

 private:
  std::unique_ptr<ke::shell::MDIIL05Window> window_;
  std::unique_ptr<ke::shell::StartupController> startup_;
  bool terminado_ = false;
};

}  // namespace ke
