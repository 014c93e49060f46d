#pragma once
// The pages that the shell opens but that belong to other parts of the program: the entity
// data pages, the promoter centre, the bank-account choice, the project list, the export and
// the import of an entity. Those parts register their entry points here at start-up; until
// one is registered, its default shows a notice that the page is not available yet and
// changes nothing. Tests register doubles.

#include <functional>
#include <string>

namespace ke::shell {

struct Pages {
  // Modeless pages shown by the main screen (which has hidden itself and disabled the
  // toolbar); each goes back by calling returnToMainScreen().
  std::function<void()> showFrmDat01;
  std::function<void()> showFrmCPromo;
  std::function<void()> showFrmProy;
  // Modal dialogs of the toolbar and the main screen.
  std::function<void()> showFrmSelCu;
  std::function<void()> showFrmExpor;
  // Imports the entity that a general-data file holds; true when it is now stored.
  std::function<bool(const std::string& path)> importaEntidad;
  // The file chooser in "IMPORTAR" mode: the chosen path, or "" when cancelled.
  std::function<std::string()> chooseImportFile;
  // The way back to the main screen from a page opened by it: main screen shown again,
  // toolbar enabled, status panel 2 cleared. Set by the main window.
  std::function<void()> returnToMainScreen;
};

Pages& pages();
// Puts back the defaults (the notices).
void resetPages();

// Shows the notice of a page that is not available yet.
void showPageNotAvailable();

}  // namespace ke::shell
