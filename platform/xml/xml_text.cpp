/*
 * Escapes UTF-8 text for XML in a single pass over its bytes, so an ampersand it has just written
 * is not escaped again.
 */
#include "platform/xml/xml_text.h"

namespace ke::xml {

std::string escape(std::string_view text, ControlCharacters controls) {
  const bool replace = controls == ControlCharacters::Replaced;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
    // control characters below 0x20.
    const unsigned char u = static_cast<unsigned char>(c);
    // U+FFFE and U+FFFF (EF BF BE / EF BF BF) are no XML characters either.
    if (replace && u == 0xEF && i + 2 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      out += ' ';
      // Together with the loop's own step this passes all three bytes, so one character becomes
      // one blank.
      i += 2;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += replace ? "&#13;" : "\r";
        break;
      case '\n':
        out += replace ? "&#10;" : "\n";
        break;
      default:
        out += replace && u < 0x20 && c != '\t' ? ' ' : c;
    }
  }
  return out;
}

}  // namespace ke::xml
