#include "app/shell/page_registry.h"

#include <syslog.h>

#include <map>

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

void registerPage(const std::string& name, PageOpener open) { registry()[name] = std::move(open); }

bool isPageRegistered(const std::string& name) {
  const auto it = registry().find(name);
  return it != registry().end() && it->second;
}

void showPage(const std::string& name) {
  const auto it = registry().find(name);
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

bool isDialogName(std::string_view name) {
  return name == paginas::kFrmSelCu || name == paginas::kFrmExpor || name == paginas::kFrmTiEnv;
}

void logUnregisteredPage(std::string_view name) {
  syslog(LOG_ERR, "KEIL05: no page is registered under the name %.*s",
         static_cast<int>(name.size()), name.data());
}

void setMainScreenReturn(std::function<void()> back) { mainScreenReturn() = std::move(back); }

}  // namespace ke::shell
