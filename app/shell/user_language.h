#pragma once
// ModIdioma: the language of each user, kept in table CONFIGURA of the application database
// (one row per user: USUARIO, IDIOMA "C" Spanish or "E" Basque, NEGRITA). It reads and writes
// through a page query; the text lookup it sets the language for is in mod_idioma.h, which
// needs no database.

#include <cstdint>
#include <string>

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

}  // namespace ModIdioma

namespace MDIIL05 {

// Sets giIdioma and gsLetraIdioma from the stored language of gsUsuario. Returns false when
// the application database could not be read; the language is then Spanish.
bool Carga_Idioma();

}  // namespace MDIIL05
