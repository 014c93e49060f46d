#include "app/shell/messages.h"

#include <iostream>

#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"

namespace ke::shell {

std::int32_t showMessage(const std::string& title, const std::string& text, std::int32_t kind,
                         std::int32_t buttons) {
  if (!ModVar::goMensaje) return 0;
  std::string letter = ModVar::gsLetraIdioma;
  const std::int32_t answer =
      ModVar::goMensaje->Muestra_Mensaje(title, text, kind, buttons, letter);
  ModVar::gsLetraIdioma = letter;
  return answer;
}

std::int32_t showTextMessage(int titleNumber, int textNumber, std::int32_t kind,
                             std::int32_t buttons) {
  return showMessage(ModIdioma::Texto(titleNumber), ModIdioma::Texto(textNumber), kind, buttons);
}

SystemMessageBox& systemMessageBox() {
  static SystemMessageBox box;
  return box;
}

void showSystemError(const std::string& title, const std::string& text) {
  if (const SystemMessageBox& box = systemMessageBox()) {
    box(title, text);
  } else {
    std::cerr << title << ": " << text << '\n';
  }
}

}  // namespace ke::shell
