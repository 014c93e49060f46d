#pragma once
// SQL helpers registered on every connection, and the text rules behind them:
// FORMAT(value, pattern) in the Spanish regional form, a LIKE that ignores case for Spanish
// and Basque letters, and the collation "KE" that sorts as a Spanish user expects.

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

}  // namespace ke::ado
