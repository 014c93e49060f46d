#pragma once
// An application database for a test: a temporary file made from the schema file, and a few
// direct queries (straight through sqlite3, not through the layer under test) to seed rows
// and look at what was stored. A query connection may write: it rolls back what a killed
// process left half done, as any later user of the file would.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.h"

namespace ke::test {

inline std::string applicationSchema() {
  return readFile(std::string(KE_SCHEMA_DIR) + "/application.sql");
}

class AppDb {
 public:
  explicit AppDb(const std::string& fileName = "IL05.MDB") : path_(dir_.file(fileName)) {
    makeDatabase(path_, applicationSchema());
  }

  const std::string& path() const { return path_; }
  const TempDir& dir() const { return dir_; }

  // Runs statements that return nothing (seeding, deleting, triggers).
  void exec(const std::string& sql) const { makeDatabase(path_, sql); }

  // The first column of the first row, or nothing when there is no row or it holds Null.
  std::optional<std::string> value(const std::string& sql) const {
    std::optional<std::string> out;
    query(sql, [&](sqlite3_stmt* st) {
      if (sqlite3_column_type(st, 0) != SQLITE_NULL) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
    });
    return out;
  }

  // The first column of the first row as an integer (a count), 0 when there is none.
  std::int64_t number(const std::string& sql) const {
    std::int64_t out = 0;
    query(sql, [&](sqlite3_stmt* st) { out = sqlite3_column_int64(st, 0); });
    return out;
  }

 private:
  template <class F>
  void query(const std::string& sql, F&& first) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      throw std::runtime_error("cannot open " + path_);
    }
    // Other processes of the test may hold the file for a while on a loaded machine.
    sqlite3_busy_timeout(db, 60000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("fixture query: " + why);
    }
    if (sqlite3_step(st) == SQLITE_ROW) first(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }

  TempDir dir_;
  std::string path_;
};

}  // namespace ke::test
