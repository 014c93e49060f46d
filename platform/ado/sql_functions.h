#pragma once
// SQL helpers registered on every connection, and the text rules behind them:
// FORMAT(value, pattern) in the Spanish regional form, a LIKE that ignores case for Spanish
// and Basque letters, the collation "KE" that sorts as a Spanish user expects, and
// AS_UTF8(value): a text that is not valid UTF-8 read as Windows-1252 (other values as they are).

#include <string>
#include <string_view>

struct sqlite3;

namespace ke::ado {

void registerSqlFunctions(sqlite3* db);

// Formats a number by a pattern such as "###,##0.00", "0.00" or "#,##0" with the decimal
// comma and "." for thousands.
std::string formatNumber(double value, std::string_view pattern);

// Lower-cases ASCII and the Latin-1 letters (Á→á, Ñ→ñ, Ü→ü …) of a UTF-8 text.
std::string foldCase(std::string_view utf8);

// LIKE with '%' and '_' (and an optional escape character), ignoring case as foldCase does.
bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape = 0);

// Compares two texts as a Spanish user sorts: without regard to case or accents first
// (ñ after n), then accents, then case. Returns <0, 0, >0.
int collateSpanish(std::string_view a, std::string_view b);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The text as valid UTF-8: bytes that are valid UTF-8 as they are, any others read as
// Windows-1252 (its five unassigned bytes as the control characters of the same number).
std::string textAsUtf8(std::string_view bytes);

}  // namespace ke::ado
