#pragma once
// Internal helpers shared by connections and recordsets.

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ado/error.h"
#include "platform/ado/value.h"

namespace ke::ado::detail {

// The layer's error for an SQLite result code, in the user's language, free of secrets.
Error errorFrom(sqlite3* db, int rc);

// Binds texts without copying them: `params` must outlive the statement's steps (a kept
// statement's bindings are cleared when it is given back).
void bindAll(sqlite3* db, sqlite3_stmt* st, const Params& params);
Value columnValue(sqlite3_stmt* st, int col);
// The same, made in place (a row's values are made once per column, never moved).
void readColumn(sqlite3_stmt* st, int col, Value& into);

// The result columns of a statement as a recordset reads them, made once per statement (and
// again once SQLite has prepared it anew, after a change of the schema).
struct Columns {
  int reprepares = 0;  // the statement's count of automatic preparations when these were read
  bool rowid = false;  // the first result column is the rowid of the one base table below
  std::string table, schema;                   // that table, when `rowid`
  std::vector<std::string> names;              // result columns (a leading rowid column excluded)
  std::vector<std::string> origin;             // base-table column of each, "" when none
  std::unordered_map<std::string, int> index;  // lower-cased name -> first column of that name
  int indexOf(std::string_view name) const;

  // The positions of a list of names (-1 for a name that is not a column), made once per
  // statement and list: `key` names the list (the address of a record's field table), and
  // nameAt(i), i < count, gives its names when the positions are first made.
  const std::vector<int>& positions(
      const void* key, std::size_t count,
      const std::function<std::string_view(std::size_t)>& nameAt) const;

 private:
  mutable std::mutex mutex_;  // a kept statement's columns may be read from more than one thread
  mutable std::vector<std::pair<const void*, std::unique_ptr<const std::vector<int>>>> positions_;
};
std::string lowerAscii(std::string_view name);

// The prepared statements of one database handle, kept between the calls that use it (a
// handle kept open across connections keeps them too). A statement is lent to one user at a
// time and reset when given back.
class StatementCache {
  // Looked up by the text as given, without making a string of it first.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using ByText = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

 public:
  struct Entry {
    sqlite3_stmt* st = nullptr;
    bool lent = false;
    std::shared_ptr<const Columns> columns;  // set by the first recordset over it
  };
  StatementCache() = default;
  ~StatementCache() { clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // An idle statement of that text, lent; or a new one prepared and, room allowing, kept.
  // Throws Error when it cannot be prepared.
  Entry* lend(sqlite3* db, std::string_view sql, sqlite3_stmt*& own);
  void giveBack(Entry* e);
  void clear();
  // Statements whose text failed an attempt noted by the caller (a recordset's rowid form).
  bool refused(std::string_view sql) const { return refused_.find(sql) != refused_.end(); }
  void refuse(const std::string& sql) {
    if (refused_.size() < kMaxStatements) refused_.insert(sql);
  }

 private:
  static constexpr std::size_t kMaxStatements = 200;
  ByText<Entry> entries_;
  std::unordered_set<std::string, TextHash, std::equal_to<>> refused_;
};

// Owns a prepared statement, or borrows one from a cache.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, StatementCache* cache = nullptr);  // throws Error
  Statement(sqlite3* db, sqlite3_stmt* prepared) : db_(db), st_(prepared) {}      // adopts
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return st_; }
  // The cache entry when borrowed (for what is kept with the statement), else nullptr.
  StatementCache::Entry* entry() const { return entry_; }
  // Steps to the end; returns sqlite3_changes. Throws Error.
  int run(const Params& params = {});

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
  StatementCache* cache_ = nullptr;
  StatementCache::Entry* entry_ = nullptr;
};

bool isIdentifier(std::string_view name);
std::string quoteIdentifier(std::string_view name);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace ke::ado::detail
