#pragma once
// Showing messages: through the program's message box (ModVar::goMensaje) with the calling
// order every caller follows, and the few plain system boxes that do not go through it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ke::ado {
class Error;
}

namespace ke::shell {

// The program's product name, the title of the plain system boxes.
inline constexpr const char* kProductName = "KEIL05";

// Shows a message through ModVar::goMensaje: the language letter is copied out, handed to the
// box, and its first character stored back. Returns the box's answer (3 means Yes), or 0 when
// there is no message box.
std::int32_t showMessage(const std::string& title, const std::string& text, std::int32_t kind,
                         std::int32_t buttons);
// The one way a page tells the user of a failure or asks a question: title and text by their
// numbers in the string table, in the language in force, %1 … %9 of the text filled from
// `fillers` (ModIdioma::rellena).
std::int32_t showTextMessage(int titleNumber, int textNumber, std::int32_t kind,
                             std::int32_t buttons);
std::int32_t showTextMessage(int titleNumber, int textNumber,
                             const std::vector<std::string>& fillers, std::int32_t kind,
                             std::int32_t buttons);

// A database error's detail as every message shows it: "number - description".
std::string errorDetail(const ke::ado::Error& error);
std::string errorDetail(std::int32_t number, const std::string& description);

// The library object `object` (e.g. "ClsIL") could not be made: text 5048 under the program
// title, with `reason` (what the factory said, already logged) on a line of its own.
void showLibraryUnavailable(const std::string& object, const std::string& reason);
// The text showLibraryUnavailable shows.
std::string libraryUnavailableText(const std::string& object, const std::string& reason);

// A plain system box with the critical icon and an OK button. The program puts its dialog
// here; until then the title and text go to the standard error stream.
using SystemMessageBox = std::function<void(const std::string& title, const std::string& text)>;
SystemMessageBox& systemMessageBox();
void showSystemError(const std::string& title, const std::string& text);

}  // namespace ke::shell
