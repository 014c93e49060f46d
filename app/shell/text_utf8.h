#pragma once
// Small helpers for texts held as UTF-8 bytes: decoding into code points (falling back to
// one code point per byte when the bytes are not valid UTF-8, as a Latin-1 text would be),
// encoding back, and the blank trimming the shell uses.

#include <string>
#include <string_view>

namespace ke::shell::utf8 {

// Decodes `bytes` into code points. Returns false, and leaves `out` empty, when the bytes are
// not well-formed UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
bool decode(std::string_view bytes, std::u32string& out);

// The code points of `bytes`: UTF-8 when well-formed, otherwise one code point per byte.
std::u32string toCodePoints(std::string_view bytes);

// UTF-8 bytes of one code point or of a sequence of them.
std::string encode(char32_t cp);
std::string encode(std::u32string_view cps);

// Removes leading and trailing blanks and tabs.
std::string_view trimBlanks(std::string_view text);

}  // namespace ke::shell::utf8
