#include "app/shell/page_registry.h"

#include <syslog.h>

#include <map>
#include <ostream>

namespace ke::shell {
namespace {

std::map<std::string, PageOpener, std::less<>>& registry() {
  static std::map<std::string, PageOpener, std::less<>> pages;
  return pages;
}

std::function<void()>& mainScreenReturn() {
  static std::function<void()> back;
  return back;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, PageName name) { return out << name.texto(); }

void registerPage(PageName name, PageOpener open) { registry()[name.str()] = std::move(open); }

bool isPageRegistered(PageName name) {
  const auto it = registry().find(name.vista());
  return it != registry().end() && it->second;
}

void showPage(PageName name) {
  const auto it = registry().find(name.vista());
  if (it != registry().end() && it->second) {
    // A copy: the opener may replace registrations (a test double re-registering itself).
    const PageOpener open = it->second;
    open();
    return;
  }
  // Every page of the program registers itself at start-up, so a name nobody registered is a
  // fault of the program, not something the user can act on: it is logged, and a child page's
  // caller, which has already stepped aside, gets the main screen back.
  logUnregisteredPage(name);
  if (!isDialogName(name) && mainScreenReturn()) mainScreenReturn()();
}

void clearPageRegistry() { registry().clear(); }

bool isDialogName(PageName name) {
  return name == paginas::kFrmSelCu || name == paginas::kFrmExpor || name == paginas::kFrmTiEnv;
}

void logUnregisteredPage(PageName name) {
  syslog(LOG_ERR, "KEIL05: no page is registered under the name %s", name.texto());
}

void setMainScreenReturn(std::function<void()> back) { mainScreenReturn() = std::move(back); }

}  // namespace ke::shell
