/*
 * Turns text numbers and error data into wording and puts it before the user. The showTextMessage
 * overloads and showLibraryUnavailable take their texts from ModIdioma and end in showMessage,
 * which depends on ModVar::goMensaje being set. showSystemError stands apart: it works without
 * that box, through a callback that can be installed.
 */
#include "app/shell/messages.h"

#include <iostream>

#include "app/shell/cls_mensaje.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/text_ids.h"
#include "platform/ado/error.h"

namespace ke::shell {

std::int32_t showMessage(const std::string& title, const std::string& text, std::int32_t kind,
                         std::int32_t buttons) {
  if (!ModVar::goMensaje) return 0;
  // The box gets a local copy, so this function writes the global letter only after the call has
  // returned; an exception from the box skips that write.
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

std::int32_t showTextMessage(int titleNumber, int textNumber,
                             const std::vector<std::string>& fillers, std::int32_t kind,
                             std::int32_t buttons) {
  // The fillers go to the text alone, not to the title.
  return showMessage(ModIdioma::Texto(titleNumber),
                     ModIdioma::rellena(ModIdioma::Texto(textNumber), fillers), kind, buttons);
}

std::string errorDetail(const ke::ado::Error& error) {
  return errorDetail(error.number(), error.description());
}

std::string errorDetail(std::int32_t number, const std::string& description) {
  return std::to_string(number) + " - " + description;
}

std::string libraryUnavailableText(const std::string& object, const std::string& reason) {
  std::string text = ModIdioma::Texto(texts::kBibliotecaNoDisponible, {object});
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

void showLibraryUnavailable(const std::string& object, const std::string& reason) {
  showMessage(ModIdioma::Texto(texts::kProgramTitle), libraryUnavailableText(object, reason),
              kMensajeError, kBotonesAceptar);
}

SystemMessageBox& systemMessageBox() {
  // Built empty on the first call; returning a reference lets a caller install its dialog by
  // assignment.
  static SystemMessageBox box;
  return box;
}

void showSystemError(const std::string& title, const std::string& text) {
  // An empty std::function tests false and would throw if called, hence the stream as fallback.
  if (const SystemMessageBox& box = systemMessageBox()) {
    box(title, text);
  } else {
    std::cerr << title << ": " << text << '\n';
  }
}

}  // namespace ke::shell
