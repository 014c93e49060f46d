/*
 * Looks up numbered texts in the string table by language and fills their markers from the
 * arguments given.
 */
#include "app/shell/mod_idioma.h"

#include "app/shell/module_state.h"
#include "resources/strings/string_table.h"

namespace ModIdioma {

std::string Texto(int n) {
  const int language = ModVar::giIdioma == ke::res::kBasque ? ke::res::kBasque : ke::res::kSpanish;
  return ke::res::text(language * 10000 + n);
}

std::string Texto(int n, std::initializer_list<std::string> args) {
  return rellena(Texto(n), std::vector<std::string>(args));
}

std::string rellena(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A marker is a percent sign and one digit, so "%12" with the single argument "a" gives "a2",
    // and "%0" is copied as plain text.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(text[i + 1] - '1');
      if (k < args.size()) {
        out += args[k];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace ModIdioma
