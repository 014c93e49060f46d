#pragma once
// Checks of Spanish identification numbers in the 9-character form of the entity key: a
// marker ("0" a person, " " a legal entity) followed by 8 characters. A person's number is a
// DNI (8 digits and a control letter), a foreigner's NIE (X, T or W and 7 digits) or a number
// that begins with K or L; an entity's is a CIF (7 digits and a control digit or letter).
//
// Checking and telling the user are apart: Comprueba_NIF only answers the result code;
// Valida_NIF also shows the message of a non-zero code.

#include <cstdint>
#include <string>

namespace ModDNI {

// Result codes (0 means no error; 1 and 7 never occur).
inline constexpr std::int16_t kCorrecto = 0;
inline constexpr std::int16_t kNieSinLetraInicial = 2;  // NIE declared, no X, T or W first
inline constexpr std::int16_t kNieLetraErronea = 3;     // NIE control letter wrong
inline constexpr std::int16_t kInicioNoValido = 4;      // neither a digit nor X, T, W, K, L first
inline constexpr std::int16_t kKLLetraErronea = 5;      // K or L number, control letter wrong
inline constexpr std::int16_t kDniErroneo = 6;          // longer than 9, or DNI letter wrong
inline constexpr std::int16_t kCifLetraErronea = 8;     // legal form P, Q, S, N: letter wrong
inline constexpr std::int16_t kCifDigitoErroneo = 9;    // other legal forms: digit wrong

// The DNI letter of a remainder 0 to 22, the CIF letter of a control digit 0 to 9; "" out of
// range.
std::string Letra_DNI(std::int16_t piResto);
std::string Letra_CIF(std::int16_t piDigito);

// The result code of `psId` without any message. `pbNIE` true on entry declares a foreigner's
// number; it is set to true when a person's number begins with X, T or W. `psFJ` is the
// entity's legal-form letter ("" for a person), `psLetra` the control letter typed for a
// person ("" for an entity); both are compared in upper case.
std::int16_t Comprueba_NIF(bool& pbNIE, const std::string& psFJ, const std::string& psId,
                           const std::string& psLetra);

// Comprueba_NIF, and for a non-zero code the error message (title 6005; text 62 for a
// person's number, 71 for an entity's) through the message box.
std::int16_t Valida_NIF(bool& pbNIE, const std::string& psFJ, const std::string& psId,
                        const std::string& psLetra);

// The control letter that a person's number needs, or "" when none can be computed (not a
// person's marker; NIE declared but no X, T or W first; any other first character). `pbNIE`
// is not changed; `psFJ` is not used.
std::string Calcula_Letra_NIF(const bool& pbNIE, const std::string& psFJ, const std::string& psId);

// The number a text part stands for: blanks are skipped wherever they stand, reading stops
// at the first other character that is not a digit; 0 without leading digits.
std::int64_t Valor_Numero(const std::u32string& psParte);

}  // namespace ModDNI
