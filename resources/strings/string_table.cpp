/*
 * Turns the embedded tab-separated text into a map from text number to its Spanish and Basque
 * forms, and answers lookups from it. An id is split into language and number, and find then
 * returns a pointer into the map, which stays good because the map does not change once built. The
 * map is built by the first call that needs it, so a malformed row throws out of that call.
 */
#include "resources/strings/string_table.h"

#include <charconv>
#include <map>
#include <stdexcept>

namespace ke::res {
namespace detail {

// A const at namespace scope has internal linkage by default; extern makes this a declaration of
// the shared table.
extern const std::string_view kEmbeddedTable;

std::string_view embeddedTable() { return kEmbeddedTable; }

namespace {

std::string decode(std::string_view field, std::size_t line) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 == field.size())
      throw std::runtime_error("string table line " + std::to_string(line) +
                               ": lone backslash at end of field");
    char e = field[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        throw std::runtime_error("string table line " + std::to_string(line) +
                                 ": unknown escape \\" + std::string(1, e));
    }
  }
  return out;
}

// Empty fields are kept, so a line with three tabs gives four fields, and a fourth tab at its end
// adds an empty note.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

bool knownStatus(std::string_view s) {
  return s == "ok" || s == "review" || s == "review-both" || s == "added";
}

}  // namespace

std::vector<Row> parse(std::string_view tsv) {
  std::vector<Row> rows;
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  while (pos < tsv.size()) {
    std::size_t end = tsv.find('\n', pos);
    if (end == std::string_view::npos) end = tsv.size();
    std::string_view line = tsv.substr(pos, end - pos);
    // When the last line has no line feed, this lands one past the size and ends the loop.
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so an error names the line as it stands
    // in the source.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [lineNo](const std::string& why) {
      return std::runtime_error("string table line " + std::to_string(lineNo) + ": " + why);
    };
    std::vector<std::string_view> f = splitTabs(line);
    if (f.size() < 4 || f.size() > 5) throw fail("expected 4 or 5 TAB-separated fields");

    Row row;
    auto [p, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), row.n);
    // The whole field must be digits: "12x" stops short of its end and " 12" does not parse.
    // Numbers stay below 10000 so that they cannot run into the language part of an id.
    if (ec != std::errc() || p != f[0].data() + f[0].size() || row.n <= 0 || row.n >= 10000)
      throw fail("bad text number '" + std::string(f[0]) + "'");
    row.spanish = decode(f[1], lineNo);
    row.basque = decode(f[2], lineNo);
    row.status = std::string(f[3]);
    if (!knownStatus(row.status)) throw fail("unknown status '" + row.status + "'");
    if (f.size() == 5) row.note = decode(f[4], lineNo);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace detail

namespace {

struct Texts {
  std::string spanish;
  std::string basque;
};

const std::map<int, Texts>& table() {
  // Initialised once even when several threads arrive together; if parsing throws, the next call
  // tries again.
  static const std::map<int, Texts> t = [] {
    std::map<int, Texts> m;
    // Of several rows with the same number the last one wins.
    for (auto& r : detail::parse(detail::embeddedTable()))
      m.insert_or_assign(r.n, Texts{std::move(r.spanish), std::move(r.basque)});
    return m;
  }();
  return t;
}

const std::string* find(int language, int n) {
  if (language != kSpanish && language != kBasque) return nullptr;
  const auto& t = table();
  auto it = t.find(n);
  if (it == t.end()) return nullptr;
  return language == kSpanish ? &it->second.spanish : &it->second.basque;
}

const std::string* findId(int id) {
  if (id <= 0) return nullptr;
  // 20001 gives language 2 and text 1; 30001 gives language 3, which find turns down.
  return find(id / 10000, id % 10000);
}

}  // namespace

std::string text(int id) {
  const std::string* s = findId(id);
  return s ? *s : std::string();
}

bool has(int id) { return findId(id) != nullptr; }

std::vector<int> numbers() {
  std::vector<int> out;
  out.reserve(table().size());
  // The map iterates by key, which gives the ascending order.
  for (const auto& [n, texts] : table()) out.push_back(n);
  return out;
}

void load() { table(); }

std::string textFor(int language, int n) {
  const std::string* s = find(language, n);
  return s ? *s : std::string();
}

}  // namespace ke::res
