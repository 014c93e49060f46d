#pragma once
// The amount boxes of the insertion sub-forms and of page 6/6: typed with the decimal comma,
// shown "0.00" (1234,50), read with the regional reader. Rules only; the forms apply them.

#include <optional>
#include <string>
#include <string_view>

namespace ke::projects {

// What leaving an amount box leaves in it: "" becomes "0,00"; a number is written "0.00";
// any other text stays as it is, and `numero` is false (the form then warns, 6002/275).
struct ImporteNormalizado {
  std::string texto;
  bool numero = false;
};
ImporteNormalizado Normaliza_Importe(std::string_view texto);

// The amount of a box's text, rounded to cents; "" is 0; nothing when it is not a number.
std::optional<double> Lee_Importe(std::string_view texto);

}  // namespace ke::projects
