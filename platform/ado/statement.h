#pragma once
// Internal helpers shared by connections and recordsets.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/ado/error.h"
#include "platform/ado/value.h"

namespace ke::ado::detail {

// The layer's error for an SQLite result code, in the user's language, free of secrets.
Error errorFrom(sqlite3* db, int rc);

void bindAll(sqlite3* db, sqlite3_stmt* st, const Params& params);
Value columnValue(sqlite3_stmt* st, int col);

// Owns a prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);                               // throws Error
  Statement(sqlite3* db, sqlite3_stmt* prepared) : db_(db), st_(prepared) {}  // adopts
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return st_; }
  // Steps to the end; returns sqlite3_changes. Throws Error.
  int run(const Params& params = {});

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

bool isIdentifier(std::string_view name);
std::string quoteIdentifier(std::string_view name);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace ke::ado::detail
