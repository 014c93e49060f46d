#pragma once
// The language of each user, kept in table CONFIGURA of the application database (one row
// per user: USUARIO, IDIOMA "C" Spanish or "E" Basque, NEGRITA), and the lookup of texts in
// the language in force.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ModIdioma {

// The user's language, "1" or "2": "1" when the row holds "C", "2" for any other value; a
// missing row is created with "C" (and NEGRITA true) and gives "1". When the application
// database or the table cannot be read the answer is "1" and nothing is created; `pbLeido`,
// when given, tells whether the database could be read. The user name travels as a bound
// value, so any name (an apostrophe included) is looked up as it is.
std::string Obten_Idioma(const std::string& psUsuario, bool* pbLeido = nullptr);

// Stores the user's language: "C" for 1, "E" for any other value; creates the row when it is
// missing. Returns true when it was stored; nothing is stored when the database or the table
// cannot be opened.
bool Graba_Idioma(const std::string& psUsuario, std::int16_t piIdioma);

// Text n of the string table in the language in force (id = giIdioma × 10000 + n); Spanish
// while no language has been set. "" for an unknown n.
std::string Texto(int n);
// The same with %1, %2 … %9 filled from args, each in one pass (a filled value is never read
// again for markers); a marker without an argument stays as it is.
std::string Texto(int n, std::initializer_list<std::string> args);
// Fills %1 … %9 of any text by the same rule.
std::string rellena(const std::string& text, const std::vector<std::string>& args);

}  // namespace ModIdioma

namespace MDIIL05 {

// Sets giIdioma and gsLetraIdioma from the stored language of gsUsuario. Returns false when
// the application database could not be read; the language is then Spanish.
bool Carga_Idioma();

}  // namespace MDIIL05
