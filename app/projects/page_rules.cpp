/*
 * Decides whether a date box's text is acceptable and turns a count box's text into a bounded
 * whole number, with the parsing left to the shell's number helpers.
 */
#include "app/projects/page_rules.h"

#include <cmath>
#include <limits>

#include "app/shell/mod_numeros.h"

namespace ke::projects {

bool fechaAceptable(std::string_view texto) {
  const auto primero = texto.find_first_not_of(' ');
  if (primero == std::string_view::npos) return true;
  return ke::shell::esFecha(texto);
}

std::int32_t enteroDeTexto(std::string_view texto) {
  const double valor = std::round(ke::shell::leeValor(texto));
  // Compared before the cast, since converting an out-of-range double to an integer is undefined.
  if (valor >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (valor <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(valor);
}

}  // namespace ke::projects
