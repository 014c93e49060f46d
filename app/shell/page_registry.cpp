#include "app/shell/page_registry.h"

#include <map>

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/text_ids.h"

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
  showPageNotAvailable();
  if (!isDialogName(name) && mainScreenReturn()) mainScreenReturn()();
}

void clearPageRegistry() { registry().clear(); }

bool isDialogName(std::string_view name) {
  return name == paginas::kFrmSelCu || name == paginas::kFrmExpor || name == paginas::kFrmTiEnv;
}

void showPageNotAvailable() {
  showTextMessage(texts::kProgramTitle, texts::kPaginaNoDisponible, kMensajeInformacion,
                  kBotonesAceptar);
}

void setMainScreenReturn(std::function<void()> back) { mainScreenReturn() = std::move(back); }

}  // namespace ke::shell
