#include "app/shell/page_registry.h"

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/text_ids.h"

namespace ke::shell {
namespace {

Pages defaults() {
  Pages p;
  // A modeless page that is not there yet: the notice, then straight back.
  auto pending = [] {
    showPageNotAvailable();
    if (pages().returnToMainScreen) pages().returnToMainScreen();
  };
  p.showFrmDat01 = pending;
  p.showFrmCPromo = pending;
  p.showFrmProy = pending;
  p.showFrmSelCu = [] { showPageNotAvailable(); };
  p.showFrmExpor = [] { showPageNotAvailable(); };
  p.importaEntidad = [](const std::string&) {
    showPageNotAvailable();
    return false;
  };
  p.chooseImportFile = [] {
    showPageNotAvailable();
    return std::string();
  };
  return p;
}

}  // namespace

Pages& pages() {
  static Pages p = defaults();
  return p;
}

void resetPages() {
  auto back = pages().returnToMainScreen;
  pages() = defaults();
  pages().returnToMainScreen = back;
}

void showPageNotAvailable() {
  showTextMessage(texts::kProgramTitle, texts::kPaginaNoDisponible, kMensajeInformacion,
                  kBotonesAceptar);
}

}  // namespace ke::shell
