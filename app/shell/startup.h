#pragma once
// The start-up of the program, run by the main window's load event, with the window and
// dialog steps handed in so that the order can be followed without a display:
//
//  1. the user name; 2. the configuration file; 3. the subtype "IL";
//  5. on the first run (NETCONFIG empty) the data-location dialog in Spanish; cancelled, the
//     start-up is abandoned and nothing further runs; accepted, the chosen location is used
//     at once;
//  7. the reset of stale project locks, after which the program announces its own presence
//     on the application database for the rest of its run;
//  8. the user's language; 9. the main window; 10. the shared objects (KEADO05, KERV05, the
//     message box); then, when the application database could not be read, a message naming
//     it; 11. the main screen.

#include <cstdint>
#include <functional>
#include <string>

namespace ke::shell {

struct StartupSteps {
  std::function<std::string()> userName;
  std::function<void()> readConfiguration;
  // Shows the data-location dialog modally; it leaves its result in ModVar::gsRutaElegida.
  std::function<void()> showDataLocationDialog;
  std::function<std::int32_t()> resetLocks;
  std::function<void()> holdPresence;
  // Loads the user's language; false when the application database could not be read.
  std::function<bool()> loadLanguage;
  std::function<void()> initialiseWindow;
  std::function<void()> createObjects;
  std::function<void()> showMainScreen;
};

// The steps that need no window, filled with the shell's own procedures; the window steps
// (dialog, main window, main screen) are left empty for the program to fill.
StartupSteps defaultStartupSteps();

// The shared objects of step 10, made through objectFactory(); one that cannot be made stays
// unset.
void createSharedObjects();
// Releases them (the main window's unload).
void releaseSharedObjects();

// Presence on the application database for the rest of the run, so that another program's
// start-up does not clear the locks this one holds. Failing to announce it is not an error.
void holdPresence();
void releasePresence();
bool holdingPresence();

class StartupController {
 public:
  enum class Outcome { NotRun, Abandoned, Complete };

  explicit StartupController(StartupSteps steps) : steps_(std::move(steps)) {}

  // The main window's load: runs the start-up.
  Outcome MDIForm_Load();
  // The main window's activation: true when the program must end (the start-up was
  // abandoned).
  bool MDIForm_Activate() const { return outcome_ == Outcome::Abandoned; }
  // The main window's unload: the shared objects are released.
  void MDIForm_Unload();

  Outcome outcome() const { return outcome_; }

 private:
  StartupSteps steps_;
  Outcome outcome_ = Outcome::NotRun;
};

}  // namespace ke::shell
