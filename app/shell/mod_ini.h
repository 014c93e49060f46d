#pragma once
// The configuration file: sections of key=value lines, read and written byte for byte.
//
// Reading: section and key names match without regard to case (ASCII and Latin-1 letters,
// whether the file spells them in UTF-8 or in Latin-1); the first matching section and the
// first matching key in it win; the value has its blanks removed at both ends, one pair of
// enclosing quotes (" or ') dropped, and is cut to 254 characters; a missing file, section or
// key gives "". Values are returned as the bytes the file holds, never re-encoded.
//
// Writing: only the line of the key written changes (its text up to the '=' is kept); a
// missing key is added at the end of its section, a missing section at the end of the file,
// a missing file is created. Every other line stays byte for byte, line ends included. The
// file is replaced atomically (temporary file in the same folder, then rename).

#include <cstdint>
#include <string>
#include <string_view>

namespace ModIni {

// Longest value handed back, in characters.
inline constexpr std::size_t kMaxValueLength = 254;

// Whether Lee_Ini would hand this value back exactly as Graba_Ini writes it: no line break,
// no blank at either end, not enclosed in a pair of quotes, and not longer than
// kMaxValueLength characters.
bool Valor_Legible(std::string_view psValor);

std::string Lee_Ini(const std::string& psSeccion, const std::string& psClave,
                    const std::string& psFichero);

// Non-zero on success. Refuses (0, file untouched) an empty section or key, a section holding
// ']', a key holding '=' or beginning with '[' or ';', and any of the three holding a line break,
// since those could not be read back as written.
std::int32_t Graba_Ini(const std::string& psSeccion, const std::string& psClave,
                       const std::string& psValor, const std::string& psFichero);

}  // namespace ModIni
