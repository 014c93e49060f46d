#pragma once
// Small shared procedures of the shell and the pages: the upper-casing key filter, a pause,
// folder creation, computer and user names, path splitting, and the password cipher.
// Paths use "/" as their separator; a folder ends with it.

#include <cstdint>
#include <string>
#include <string_view>

namespace ModUtil {

// Upper-cases a typed character by the fixed table of the entry boxes: a-z and
// á ç é í ñ ó ú ü become A-Z and Á Ç É Í Ñ Ó Ú Ü; every other code point (other accented
// letters, the lone acute accent and diaeresis, digits, control keys) comes back unchanged.
char32_t Convierte_Mayusculas(char32_t pcTecla);
// The same filter over a whole UTF-8 text (bytes that are not UTF-8 pass unchanged).
std::string Convierte_Mayusculas_Texto(std::string_view psTexto);

// Suspends the calling thread for the given seconds, rounded to whole milliseconds.
void Espera(double pdSegundos);

// Makes sure that `psPadre` exists, creating every missing level from the top down, and then
// creates `psNombre` in it when that is not empty. With a name: true only when this call
// created that folder (false when it already existed). Without: true when the parent exists
// at the end.
bool Crea_Directorio(const std::string& psPadre, const std::string& psNombre);

// The characters of the text in reverse order.
std::string Invierte_Cadena(const std::string& psTexto);

// Host name and login name of the effective user; "DEFAULT" when the system gives none.
std::string Obten_Nombre_Equipo();
std::string Obten_Nombre_Usuario();

// The part of the path after its last separator (the whole path when it has none; "" when it
// ends with one) and the part up to and including it ("" when it has none).
std::string Obten_Nombre_Fichero(const std::string& psRuta);
std::string Obten_Carpeta(const std::string& psRuta);

// The character cipher of the stored database password, on byte codes 0 to 255.
// Mode 1 enciphers, mode 2 deciphers; the key positions 1 to K-1 are used in turn (a key of
// one character uses it throughout) and sums wrap by 255. An empty text, an empty key or any
// other mode gives "".
std::string Cifra_Cadena(const std::string& psClave, const std::string& psTexto, int piModo);

// Whether a database password, enciphered with the key, is stored in the configuration file
// and read back deciphered to exactly itself: the cipher turns a byte 0xFF into 0x00 on the way
// back, and its output can hold line breaks, blanks at the ends or quotes that the file
// cannot keep. An empty password (none) always fits; a password holding 0x00 never does.
bool Contrasena_Guardable(const std::string& psClave, const std::string& psContrasena);

}  // namespace ModUtil

namespace ke::shell {

// A name as the system handed it in a buffer: cut at its terminating NUL, blanks removed at
// both ends, "DEFAULT" when nothing is left.
std::string nameOrDefault(std::string_view raw);

}  // namespace ke::shell
