#pragma once
// Text written into an XML document: one escape for element content and attribute values.

#include <string>
#include <string_view>

namespace ke::xml {

// What becomes of the characters that are not plain text.
enum class ControlCharacters {
  // Written as they are: the caller's values hold none (names, fixed titles).
  Kept,
  // So that the document is always well-formed XML 1.0: CR and LF as "&#13;" and "&#10;"
  // (a parser would turn a bare CR into a line feed), TAB kept, and every other character
  // that XML 1.0 cannot carry (the other control characters, U+FFFE, U+FFFF) as a blank.
  Replaced,
};

// `text` (UTF-8) with &, <, > and the double quote as "&amp;", "&lt;", "&gt;" and "&quot;";
// the single quote stays, so values go between double quotes.
std::string escape(std::string_view text, ControlCharacters controls);

}  // namespace ke::xml
