// Captions and messages of the program in Spanish and Basque.
//
// A text is addressed by its id = language × 10000 + n, language 1 Spanish ("C"),
// 2 Basque ("E"); 10001 and 20001 are the main window caption in the two languages.
// The table is compiled into the library and read once, on first use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ke::res {

inline constexpr int kSpanish = 1;
inline constexpr int kBasque = 2;

// Text of id language × 10000 + n; "" when the id is not in the table.
std::string text(int id);

// True when id names a text of the table (language 1 or 2 and a known n).
bool has(int id);

// Every n of the table, ascending.
std::vector<int> numbers();

// Text n in language 1 (Spanish) or 2 (Basque); "" for any other language or an unknown n.
std::string textFor(int language, int n);

// Reads the table now, where the caller has time for it, instead of at the first text.
void load();

namespace detail {

struct Row {
  int n = 0;
  std::string spanish;
  std::string basque;
  std::string status;  // ok, review, review-both, added
  std::string note;
};

// The table source as compiled in.
std::string_view embeddedTable();

// Reads table rows: TAB-separated n, Spanish, Basque, status and an optional note; '#' lines
// and empty lines are skipped; \n, \t and \\ inside a field are decoded. Rows come back in
// file order, duplicates kept. A line that is not a valid row throws std::runtime_error
// naming its line number.
std::vector<Row> parse(std::string_view tsv);

}  // namespace detail
}  // namespace ke::res
