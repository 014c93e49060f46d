/*
 * Keeps the navigator in force as a pointer, where null selects a default that opens pages through
 * the registry.
 */
#include "app/shell/page_navigator.h"

#include "app/shell/page_registry.h"

namespace ke::shell {
namespace {

class RegistryNavigator : public PageNavigator {
 public:
  void mostrarPagina(PageName pagina) override { showPage(pagina); }
  // Without widgets there is no box to focus.
  void enfocar(PageName, const std::string&) override {}
};

RegistryNavigator defaultNavigator;
PageNavigator* current = nullptr;

}  // namespace

PageNavigator& navigator() { return current ? *current : defaultNavigator; }

// Takes no ownership: a navigator must be replaced here before it is destroyed.
PageNavigator* setNavigator(PageNavigator* navigator) {
  PageNavigator* previous = current;
  current = navigator;
  return previous;
}

}  // namespace ke::shell
