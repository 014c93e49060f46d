/*
 * Adds text and number handling to a SQLite connection: a LIKE that ignores case beyond ASCII, a
 * Spanish sort order, number formatting with decimal comma and dot grouping, and repair of text
 * that is not UTF-8. The SQL callbacks are thin: they deal with NULL, type and argument count,
 * then hand over to plain functions that know nothing of SQLite. LIKE, case folding and collation
 * share one path, decoding bytes to code points and passing each through the same fold, so they
 * agree on what counts as upper case. No state is kept between calls.
 */
#include "platform/ado/sql_functions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace ke::ado {
namespace {

// Lenient by design of its loop: continuation bytes are not checked, a lone one stands for its own
// value, and a sequence cut short by the end yields whatever bits were read. Each pass consumes at
// least one byte, so the result is never longer than the input. Callers that need strictness use
// isValidUtf8 first.
std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    int extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    out.push_back(cp);
  }
  return out;
}

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Changes case but keeps the accent: Á becomes á, not a. Characters outside these ranges, such as
// Greek or Cyrillic capitals, come back unchanged and so stay case sensitive in LIKE.
char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ except ×
  if (c == 0x152) return 0x153;                            // Œ
  if (c == 0x160) return 0x161;                            // Š
  if (c == 0x17D) return 0x17E;                            // Ž
  if (c == 0x178) return 0xFF;                             // Ÿ
  return c;
}

// Primary sort weight: the base letter, with ñ between n and o.
struct Weight {
  std::uint32_t primary;
  // Zero for a plain letter; otherwise the folded accented character itself, which ranks á (0xE1)
  // before ä (0xE4). It only matters between texts whose primaries are all equal.
  std::uint32_t accent;
};

Weight weightOf(char32_t c) {
  const char32_t f = fold(c);
  auto base = [](char32_t x) -> std::pair<char32_t, std::uint32_t> {
    switch (x) {
      case 0xE0:
      case 0xE1:
      case 0xE2:
      case 0xE3:
      case 0xE4:
      case 0xE5:
        return {U'a', x};
      case 0xE7:
        return {U'c', x};
      case 0xE8:
      case 0xE9:
      case 0xEA:
      case 0xEB:
        return {U'e', x};
      case 0xEC:
      case 0xED:
      case 0xEE:
      case 0xEF:
        return {U'i', x};
      case 0xF2:
      case 0xF3:
      case 0xF4:
      case 0xF5:
      case 0xF6:
      case 0xF8:
        return {U'o', x};
      case 0xF9:
      case 0xFA:
      case 0xFB:
      case 0xFC:
        return {U'u', x};
      case 0xFD:
      case 0xFF:
        return {U'y', x};
      default:
        return {x, 0};
    }
  };
  // The shift by 8 leaves room between neighbouring letters: n is 0x6E00, ñ is 0x6E80 and o is
  // 0x6F00. Its accent is 0 because ñ is a letter of its own here, not an accented n.
  if (f == 0xF1) return {(U'n' << 8) | 0x80, 0};  // ñ sorts after every n
  auto [b, accent] = base(f);
  return {static_cast<std::uint32_t>(b) << 8, accent};
}

// One element of a LIKE pattern: any run of characters, any one character, or a literal.
struct LikeToken {
  enum Kind { AnyRun, AnyOne, Literal } kind;
  // Compared only for a Literal; wildcards leave it at 0.
  char32_t folded = 0;
};

std::vector<LikeToken> tokenize(const std::u32string& p, char32_t escape) {
  std::vector<LikeToken> out;
  out.reserve(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char32_t c = p[i];
    // An escape of 0 means there is none. The escaped character is taken literally whatever it is,
    // and an escape that ends the pattern has nothing to protect, so it falls through and is
    // treated like any other character. The escape is compared unfolded, so its case matters.
    if (escape && c == escape && i + 1 < p.size()) {
      out.push_back({LikeToken::Literal, fold(p[++i])});
    } else if (c == U'%') {
      // A run of '%' matches the same as a single one, so it is stored once.
      if (out.empty() || out.back().kind != LikeToken::AnyRun) out.push_back({LikeToken::AnyRun});
    } else if (c == U'_') {
      out.push_back({LikeToken::AnyOne});
    } else {
      out.push_back({LikeToken::Literal, fold(c)});
    }
  }
  return out;
}

// Greedy matching that, on a mismatch, goes back only to the last '%' seen: a later '%' can
// always absorb what an earlier one would, so earlier choices never need revisiting. At most
// pattern x text steps, whatever the user types.
bool likeTokens(const std::vector<LikeToken>& p, const std::u32string& t) {
  // For "%ab" against "aab", the first a matches but b then meets the second a; the match returns
  // to just after '%' with mark moved to 1, and "ab" fits from there. `star` is the token index of
  // the last '%', and `mark` is where the text it does not absorb begins.
  std::size_t pi = 0, ti = 0;
  std::size_t star = std::string::npos, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi].kind == LikeToken::AnyRun) {
      star = pi++;
      mark = ti;
    } else if (pi < p.size() && (p[pi].kind == LikeToken::AnyOne || p[pi].folded == fold(t[ti]))) {
      ++pi;
      ++ti;
    } else if (star != std::string::npos) {
      // Lets the last '%' swallow one more character and retries the rest of the pattern from
      // there. Since mark grows on every return, the loop ends.
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi].kind == LikeToken::AnyRun) ++pi;
  // The text is used up, so what is left of the pattern may only be '%', which matches nothing as
  // well. An empty pattern therefore matches only an empty text.
  return pi == p.size();
}

std::string_view argText(sqlite3_value* v) {
  // The text must be asked for before its byte count, since the first call may convert the value
  // and so change its length. The view points into memory SQLite owns and must not outlive the
  // callback; NULL gives an empty view.
  const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return s ? std::string_view(s, static_cast<std::size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

void sqlFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const double value = sqlite3_value_double(argv[0]);
  // A NULL or empty pattern counts as absent and selects the default, which shows up to 14
  // decimals without trailing zeros.
  const std::string pattern = argc > 1 ? std::string(argText(argv[1])) : std::string();
  const std::string out =
      pattern.empty() ? formatNumber(value, "0.##############") : formatNumber(value, pattern);
  // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `out` dies on return.
  sqlite3_result_text(ctx, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // like(pattern, text[, escape]); Null in either gives Null as SQL wants.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  char32_t escape = 0;
  if (argc == 3) {
    const std::u32string e = decode(argText(argv[2]));
    // Counted in characters, not bytes, so "ñ" is accepted. A NULL escape decodes to nothing and
    // ends in the same error.
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = e[0];
  }
  sqlite3_result_int(ctx, likeMatch(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

int sqlCollate(void*, int la, const void* a, int lb, const void* b) {
  return collateSpanish(
      std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

}  // namespace

std::string foldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : decode(utf8)) encode(fold(c), out);
  return out;
}

bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape) {
  return likeTokens(tokenize(decode(pattern), escape), decode(text));
}

// Compares whole strings by letter, then by accent, then by case, so a later level counts only
// when the earlier ones tie. "caña" follows "cano" at the first level; "papá" follows "papa" only
// at the second.
int collateSpanish(std::string_view a, std::string_view b) {
  const std::u32string x = decode(a), y = decode(b);
  const std::size_t n = std::min(x.size(), y.size());
  for (int level = 0; level < 3; ++level) {
    for (std::size_t i = 0; i < n; ++i) {
      const Weight wx = weightOf(x[i]), wy = weightOf(y[i]);
      std::uint32_t kx = 0, ky = 0;
      if (level == 0) {
        kx = wx.primary;
        ky = wy.primary;
      } else if (level == 1) {
        kx = wx.accent;
        ky = wy.accent;
      } else {
        // Lower case first, as a dictionary does.
        kx = fold(x[i]) == x[i] ? 0 : 1;
        ky = fold(y[i]) == y[i] ? 0 : 1;
      }
      if (kx != ky) return kx < ky ? -1 : 1;
    }
    // With the shared part equal in letters, the shorter text comes first, before accents are
    // looked at. Past this point both lengths are equal, so `n` covers both texts entirely.
    if (level == 0 && x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  }
  // Byte order settles what remains, such as malformed sequences that decode to the same
  // characters. Zero thus means identical bytes: under this collation "A" and "a" are ordered
  // together but are not equal.
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// Works on the digits of the value scaled to a whole number. With "#,##0.00", 1234.5 becomes
// "123450", splits into "1234" and "50", and gives "1.234,50": the pattern uses English
// separators, the result Spanish ones.
std::string formatNumber(double value, std::string_view pattern) {
  // Pattern: integer part of '#', '0' and ','; optional '.' followed by '0' and '#'.
  const std::size_t dot = pattern.find('.');
  const std::string_view ip = pattern.substr(0, dot);
  const std::string_view fp =
      dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  // Only the presence of a comma counts, not its position; groups are always of three.
  const bool grouping = ip.find(',') != std::string_view::npos;
  int minInt = 0;
  for (char c : ip) minInt += c == '0';
  int minFrac = 0, maxFrac = 0;
  for (char c : fp) {
    if (c == '0')
      ++minFrac, ++maxFrac;
    else if (c == '#')
      ++maxFrac;
  }
  const bool negative = value < 0;
  const double scale = std::pow(10.0, maxFrac);
  // Round half away from zero on the decimal value (a small bias absorbs binary error).
  double scaled = std::floor(std::fabs(value) * scale + 0.5 + 1e-9);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  std::string digits = buf;
  if (static_cast<int>(digits.size()) <= maxFrac) {
    // Guarantees at least one digit before the split: 0.05 with two decimals scales to "5", is
    // padded to "005" and splits into "0" and "05".
    digits = std::string(static_cast<std::size_t>(maxFrac) + 1 - digits.size(), '0') + digits;
  }
  std::string intPart = digits.substr(0, digits.size() - maxFrac);
  std::string fracPart = digits.substr(digits.size() - maxFrac);
  // Drops only the zeros that a '#' made optional: with "0.0#", 2.5 keeps "5" and 2 keeps "0".
  while (static_cast<int>(fracPart.size()) > minFrac && !fracPart.empty() &&
         fracPart.back() == '0') {
    fracPart.pop_back();
  }
  // Leading zeros: keep at least minInt digits; "#" alone shows nothing for zero.
  std::size_t firstNonZero = intPart.find_first_not_of('0');
  // With no '0' in the integer part, 0.5 under "#.00" comes out as ",50".
  intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
  if (static_cast<int>(intPart.size()) < minInt) {
    intPart = std::string(static_cast<std::size_t>(minInt) - intPart.size(), '0') + intPart;
  }
  if (grouping && intPart.size() > 3) {
    std::string grouped;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
      // A dot goes wherever a multiple of three digits remains, so 1234567 becomes 1.234.567.
      // Padding zeros are already in place and are grouped too.
      if (i != 0 && (intPart.size() - i) % 3 == 0) grouped += '.';
      grouped += intPart[i];
    }
    intPart = grouped;
  }
  std::string out = intPart;
  if (!fracPart.empty()) out += "," + fracPart;
  // Judged on the rounded text, so that -0.001 with two decimals shows "0,00" and not "-0,00".
  const bool isZero = out.find_first_not_of("0,.") == std::string::npos;
  if (negative && !isZero) out = "-" + out;
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    char32_t least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // Rejects a sequence cut off by the end of the text, and keeps the reads below within bounds.
    if (n - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 would give 0), values past the Unicode limit and surrogate
    // halves.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The choice is made for the whole text: a single invalid sequence has every byte read as a
// single-byte character. The bytes 61 F1 6F are not valid UTF-8, so F1 becomes C3 B1 and the
// result reads "año".
std::string textAsUtf8(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  // Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1.
  static constexpr char16_t k80[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    encode(b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : b, out);
  }
  return out;
}

namespace {

void sqlAsUtf8(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Numbers, blobs and NULL pass through with their type kept. The type is checked before
  // sqlite3_value_text, which could otherwise convert the value.
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const std::string_view bytes(text ? text : "",
                               static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
  if (isValidUtf8(bytes)) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const std::string out = textAsUtf8(bytes);
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

// SQLite keeps functions and collations per connection, so every handle whose SQL uses them needs
// this call. An index built with KE stores its entries in that order, so a change to
// collateSpanish requires such indexes to be rebuilt.
void registerSqlFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(db, "FORMAT", 2, flags, nullptr, sqlFormat, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "FORMAT", 1, flags, nullptr, sqlFormat, nullptr, nullptr, nullptr);
  // SQLite runs the LIKE operator through these names, so registering them replaces its built-in
  // matching. The three-argument form serves LIKE with ESCAPE.
  sqlite3_create_function_v2(db, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr, nullptr);
  sqlite3_create_collation_v2(db, "KE", SQLITE_UTF8, nullptr, sqlCollate, nullptr);
  sqlite3_create_function_v2(db, "AS_UTF8", 1, flags, nullptr, sqlAsUtf8, nullptr, nullptr,
                             nullptr);
}

}  // namespace ke::ado
