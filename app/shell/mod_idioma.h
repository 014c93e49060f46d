#pragma once
// ModIdioma: the lookup of texts in the language in force and the filling of their %1 … %9.
// No database: the language each user keeps is in user_language.h.

#include <initializer_list>
#include <string>
#include <vector>

namespace ModIdioma {

// Text n of the string table in the language in force (id = giIdioma × 10000 + n); Spanish
// while no language has been set. "" for an unknown n.
std::string Texto(int n);
// The same with %1, %2 … %9 filled from args, each in one pass (a filled value is never read
// again for markers); a marker without an argument stays as it is.
std::string Texto(int n, std::initializer_list<std::string> args);
// Fills %1 … %9 of any text by the same rule.
std::string rellena(const std::string& text, const std::vector<std::string>& args);

}  // namespace ModIdioma
