/*
 * Reads an amount box's text as a number in cents and writes it back in its shown form.
 */
#include "app/projects/amount_text.h"

#include "app/shell/mod_numeros.h"
#include "app/shell/text_utf8.h"

namespace ke::projects {

std::optional<double> Lee_Importe(std::string_view texto) {
  // Blanks alone count as zero, not as a failed reading.
  if (ke::shell::utf8::trimBlanks(texto).empty()) return 0.0;
  const std::optional<double> valor = ke::shell::leeRegional(texto);
  if (!valor) return std::nullopt;
  return ke::shell::redondeaCentimos(*valor);
}

ImporteNormalizado Normaliza_Importe(std::string_view texto) {
  const std::optional<double> valor = Lee_Importe(texto);
  if (!valor) return {std::string(texto), false};
  // Written from the rounded value: 1234,567 becomes 1234,57.
  return {ke::shell::formatoDecimal(*valor), true};
}

}  // namespace ke::projects
