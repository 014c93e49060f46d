/*
 * Writes the Jet connection string and reads it back into settings. Both directions share one
 * quoting rule: a value that could be misread is wrapped in double quotes, with double quotes
 * inside it doubled, and the parser undoes this, so a built value comes back unchanged. The parser
 * also takes single-quoted values. No state is kept between calls.
 */
#include "platform/ado/connection_string.h"

#include <algorithm>
#include <cctype>

#include "platform/ado/statement.h"

namespace ke::ado {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Must cover whatever the parser would cut or trim in a bare value: it ends one at a semicolon,
// takes a leading quote as a delimiter and strips outer blanks. An empty value needs no quotes.
bool needsQuotes(std::string_view value) {
  return value.find_first_of(";\"'") != std::string_view::npos ||
         (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                             std::isspace(static_cast<unsigned char>(value.back()))));
}
}  // namespace

std::string quoteConnectionValue(std::string_view value) {
  if (!needsQuotes(value)) return std::string(value);
  std::string out = "\"";
  // The value a;"b becomes "a;""b".
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string buildConnectionString(std::string_view base, std::string_view basSys,
                                  std::string_view password) {
  // Made on every library call: appended in place rather than through temporaries.
  auto add = [](std::string& s, std::string_view key, std::string_view value) {
    s += key;
    if (needsQuotes(value)) {
      s += quoteConnectionValue(value);
    } else {
      s += value;
    }
  };
  std::string s;
  s.reserve(96 + base.size() + basSys.size() + password.size());
  s += "Provider=Microsoft.Jet.OLEDB.4.0";
  add(s, ";Data Source=", base);
  s += ";Persist Security Info=False";
  if (!basSys.empty()) add(s, ";Jet OLEDB:System Database=", basSys);
  if (!password.empty()) add(s, ";Jet OLEDB:Database Password=", password);
  return s;
}

ConnectionSettings parseConnectionString(std::string_view text) {
  ConnectionSettings out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t eq = text.find('=', i);
    // A tail without an equals sign is ignored.
    if (eq == std::string_view::npos) break;
    const std::string_view key = trim(text.substr(i, eq - i));
    // Only the values the layer uses are made (this runs on every open).
    std::string* value = detail::equalsNoCase(key, "data source") ? &out.dataSource
                         : detail::equalsNoCase(key, "jet oledb:system database")
                             ? &out.systemDatabase
                         : detail::equalsNoCase(key, "jet oledb:database password") ? &out.password
                                                                                    : nullptr;
    std::size_t j = eq + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    // Unknown keys go through the same scan, so a semicolon inside their quoted value does not
    // start a new pair. When a key is repeated, the last value wins.
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
      const char q = text[j++];
      std::string quoted;
      while (j < text.size()) {
        if (text[j] == q) {
          // A doubled delimiter is one literal character; a single one closes the value. Without a
          // closing quote the value runs to the end of the text.
          if (j + 1 < text.size() && text[j + 1] == q) {
            quoted += q;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        quoted += text[j++];
      }
      if (value) *value = std::move(quoted);
      // Text between the closing quote and the next semicolon is dropped.
      const std::size_t semi = text.find(';', j);
      i = semi == std::string_view::npos ? text.size() : semi + 1;
    } else {
      const std::size_t semi = text.find(';', j);
      const std::size_t end = semi == std::string_view::npos ? text.size() : semi;
      if (value) *value = std::string(trim(text.substr(j, end - j)));
      // For the last pair this is one past the size, which ends the loop.
      i = end + 1;
    }
  }
  return out;
}

}  // namespace ke::ado
