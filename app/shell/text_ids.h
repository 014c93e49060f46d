#pragma once
// Numbers n of the string table (text id = language × 10000 + n) that the shell's own code
// shows.

#include <array>

namespace ke::shell::texts {

inline constexpr int kProgramTitle = 1;            // "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO"
inline constexpr int kDniIncorrecto = 62;          // "DNI incorrecto"
inline constexpr int kCifIncorrecto = 71;          // "CIF incorrecto"
inline constexpr int kBaseNoAbre = 5042;           // "No se puede abrir la base de datos %1."
inline constexpr int kTituloErrorTipoDatos = 6005; // "Error de tipo de datos."

inline constexpr std::array kUsed = {kProgramTitle, kDniIncorrecto, kCifIncorrecto, kBaseNoAbre,
                                     kTituloErrorTipoDatos};

}  // namespace ke::shell::texts
