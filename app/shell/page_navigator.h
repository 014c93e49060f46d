#pragma once
// The moves that rules shared by several pages make ("show page X", "put the focus on box Y of
// page X"), behind an interface so that such a rule lives in a folder's _core library and is
// tested without widgets. A rule takes a PageNavigator& (or uses navigator()); the program's
// navigator (installed by the page host) opens pages by name through the registry and finds
// the box by its object name; tests hand in a RecordingNavigator
// (app/shell/recording_navigator.h, library keil05_shell_testing).

#include <string>

#include "app/shell/page_registry.h"

namespace ke::shell {

class PageNavigator {
 public:
  virtual ~PageNavigator() = default;
  // Opens the page of that name (showPage).
  virtual void mostrarPagina(PageName pagina) = 0;
  // Puts the focus on the control named `caja` of the page named `pagina` when it is shown.
  virtual void enfocar(PageName pagina, const std::string& caja) = 0;
};

// The navigator in force: the program's, or one that only opens pages by name while no page
// host has installed its own.
PageNavigator& navigator();
// Installs a navigator (nullptr puts back the default); returns the previous one.
PageNavigator* setNavigator(PageNavigator* navigator);

}  // namespace ke::shell
