#pragma once
// Rules of the insertion pages' boxes that need no window: the date test of the date boxes
// and the reading of the count boxes.

#include <cstdint>
#include <string_view>

namespace ke::projects {

// The date test of a date box on leaving it: an empty text, or one of blanks only, passes; any
// other text passes only when it is a real date written day/month/year with a four-digit year.
// A text that cannot be read as a date fails; nothing is thrown.
bool fechaAceptable(std::string_view texto);

// "Whole number of the text": the number the text begins with (an empty text, or one that
// starts with another character, gives 0), rounded to a whole number and held to the 32-bit
// range.
std::int32_t enteroDeTexto(std::string_view texto);

}  // namespace ke::projects
