#include "platform/ado/connection_string.h"

#include <algorithm>
#include <cctype>

namespace ke::ado {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string quoteConnectionValue(std::string_view value) {
  const bool needs = value.find_first_of(";\"'") != std::string_view::npos ||
                     (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                         std::isspace(static_cast<unsigned char>(value.back()))));
  if (!needs) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string buildConnectionString(std::string_view base, std::string_view basSys,
                                  std::string_view password) {
  std::string s = "Provider=Microsoft.Jet.OLEDB.4.0";
  s += ";Data Source=" + quoteConnectionValue(base);
  s += ";Persist Security Info=False";
  if (!basSys.empty()) s += ";Jet OLEDB:System Database=" + quoteConnectionValue(basSys);
  if (!password.empty()) s += ";Jet OLEDB:Database Password=" + quoteConnectionValue(password);
  return s;
}

ConnectionSettings parseConnectionString(std::string_view text) {
  ConnectionSettings out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t eq = text.find('=', i);
    if (eq == std::string_view::npos) break;
    const std::string key = lower(trim(text.substr(i, eq - i)));
    std::size_t j = eq + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    std::string value;
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
      const char q = text[j++];
      while (j < text.size()) {
        if (text[j] == q) {
          if (j + 1 < text.size() && text[j + 1] == q) {
            value += q;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += text[j++];
      }
      const std::size_t semi = text.find(';', j);
      i = semi == std::string_view::npos ? text.size() : semi + 1;
    } else {
      const std::size_t semi = text.find(';', j);
      const std::size_t end = semi == std::string_view::npos ? text.size() : semi;
      value = std::string(trim(text.substr(j, end - j)));
      i = end + 1;
    }
    if (key == "data source") {
      out.dataSource = value;
    } else if (key == "jet oledb:system database") {
      out.systemDatabase = value;
    } else if (key == "jet oledb:database password") {
      out.password = value;
    }
  }
  return out;
}

}  // namespace ke::ado
