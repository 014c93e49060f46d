/*
 * Converts between UTF-8 bytes and code points, with a strict decoder, a lenient one on top of it
 * and an encoder. toCodePoints tries decode first and widens the bytes one by one when it refuses,
 * so a single bad byte changes the reading of the whole text. The functions share no state.
 * trimBlanks copies nothing: its result points into the caller's bytes, which must outlive it.
 */
#include "app/shell/text_utf8.h"

namespace ke::shell::utf8 {

bool decode(std::string_view bytes, std::u32string& out) {
  out.clear();
  // Built apart from out, so a failure halfway leaves out empty instead of half filled.
  std::u32string result;
  result.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      result.push_back(b0);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
      minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
      minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
      minimum = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra: a two-byte lead that ends the text gives i + 1
    // == size and is refused.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      // Six bits per continuation byte: C3 B1 starts as 0x03 and becomes (0x03 << 6) | 0x31 =
      // 0xF1.
      cp = (cp << 6) | (b & 0x3F);
    }
    // minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    result.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  out = std::move(result);
  return true;
}

std::u32string toCodePoints(std::string_view bytes) {
  std::u32string cps;
  if (decode(bytes, cps)) return cps;
  cps.clear();
  for (char c : bytes) cps.push_back(static_cast<unsigned char>(c));
  return cps;
}

std::string encode(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return s;
}

std::string encode(std::u32string_view cps) {
  std::string s;
  s.reserve(cps.size());
  for (char32_t cp : cps) s += encode(cp);
  return s;
}

std::string_view trimBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace ke::shell::utf8
