/*
 * Supports the shell tests with temporary folders, raw file access, direct SQLite helpers and a
 * fixture that resets global state. Databases are built from application.sql under KE_SCHEMA_DIR,
 * and each SQL helper opens its own Db, which closes when the helper returns or throws. ShellTest
 * resets the module state, object factory, message box and presence before and after a test, so
 * nothing set by one test reaches the next.
 */
#include "tests/shell/fixtures.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/startup.h"
#include "library/keado05.h"

namespace shell_test {

TempDir::TempDir() {
  // mkdtemp replaces the six X in place, so the string itself then holds the real folder name.
  std::string tmpl = (std::filesystem::temp_directory_path() / "keil05-shell-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // The closing slash lets a file name be added directly.
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, not an error.
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

namespace {

struct Db {
  explicit Db(const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot open " + path);
    }
  }
  ~Db() { sqlite3_close(db); }
  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      // Copied before the free, because the exception text still needs it.
      std::string text = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error("SQL failed: " + text);
    }
  }
  sqlite3* db = nullptr;
};

}  // namespace

void createApplicationDatabase(const std::string& path) {
  Db db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  db.exec(readBytes(std::string(KE_SCHEMA_DIR) + "/application.sql"));
}

void runSql(const std::string& path, const std::string& sql) {
  // Opened without the create flag, so a wrong path throws and leaves no new empty database
  // behind.
  Db db(path, SQLITE_OPEN_READWRITE);
  db.exec(sql);
}

std::string queryText(const std::string& path, const std::string& sql) {
  Db db(path, SQLITE_OPEN_READONLY);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot prepare " + sql);
  }
  std::string result;
  // Only the first column of the first row is returned: no row gives an empty string, and an SQL
  // NULL gives the text "NULL".
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    result = t ? reinterpret_cast<const char*>(t) : "NULL";
  }
  sqlite3_finalize(stmt);
  return result;
}

void addProject(const std::string& path, const std::string& nif, const std::string& discrimi,
                std::int32_t idPro, const std::string& subtipo, int lock) {
  Db db(path, SQLITE_OPEN_READWRITE);
  sqlite3_stmt* stmt = nullptr;
  const char* sql =
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO, QXKE_SUBTIPO, QXKE_BLOQUEO) "
      "VALUES (?, ?, ?, ?, ?)";
  if (sqlite3_prepare_v2(db.db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(db.db));
  }
  sqlite3_bind_text(stmt, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, discrimi.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(stmt, 3, idPro);
  sqlite3_bind_text(stmt, 4, subtipo.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(stmt, 5, lock);
  const int rc = sqlite3_step(stmt);
  // Finalized before the result is checked, so the statement is released on the failure path too
  // and the connection can close.
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.db));
}

void ShellTest::SetUp() {
  ke::shell::resetModuleState();
  ke::shell::resetObjectFactory();
  // Comes after the factory reset, which would otherwise undo it.
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  ke::shell::systemMessageBox() = nullptr;
  ke::shell::releasePresence();
}

void ShellTest::TearDown() {
  ke::shell::releasePresence();
  ke::shell::resetModuleState();
  ke::shell::resetObjectFactory();
  ke::shell::systemMessageBox() = nullptr;
}

std::string ShellTest::useApplicationDatabase() {
  ModVar::gsUbica = dir_.path();
  ModVar::gsBaseIL = "KEIL05.db";
  // The path is asked for only once folder and name are set, so it points into this test's
  // temporary folder.
  const std::string path = ke::shell::applicationDatabasePath();
  createApplicationDatabase(path);
  return path;
}

}  // namespace shell_test
