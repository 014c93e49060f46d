/*
 * Creates databases from the schema files, cuts an export template out of the application schema,
 * and changes database passwords. New files are built under a temporary name beside the target and
 * renamed into place once SQLite has closed them, so an existing target stays intact until its
 * replacement is complete. The template goes through createDatabase first and then drops what an
 * export does not fill. Failures are thrown as ke::ado::Error with a text in Spanish for the user.
 */
#include "tools/admin/admin.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/export/tablas_exportacion.h"
#include "app/shell/configuration.h"
#include "app/shell/mod_util.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"

namespace ke::admin {
namespace fs = std::filesystem;
using ke::ado::Error;
namespace err = ke::ado::err;

std::string schemaFile(const std::string& schemaDir, DatabaseKind kind) {
  return (fs::path(schemaDir) /
          (kind == DatabaseKind::Application ? "application.sql" : "auxiliary.sql"))
      .string();
}

void createDatabase(const std::string& path, const std::string& schemaPath, bool overwrite,
                    unsigned mode) {
  // The schema is read before the target is looked at, so a missing schema file changes nothing,
  // even with overwrite.
  std::ifstream in(schemaPath, std::ios::binary);
  if (!in) throw Error(err::kGeneric, "No se encuentra el archivo de esquema " + schemaPath + ".");
  std::stringstream sql;
  sql << in.rdbuf();

  std::error_code ec;
  if (fs::exists(path, ec)) {
    if (!overwrite) {
      throw Error(err::kGeneric, "La base de datos " + path + " ya existe; no se sobrescribe.");
    }
  }
  // Build next to the target and move it into place, so that a failure leaves nothing.
  const std::string temp = path + ".new";
  // A leftover from an interrupted run must go first, because O_EXCL below refuses a name that
  // exists.
  fs::remove(temp, ec);
  // The file exists with its final permissions before anything is written into it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(mode));
  if (fd < 0) throw Error(err::kGeneric, "No se ha podido crear la base de datos " + path + ".");
  ::close(fd);
  sqlite3* db = nullptr;
  // SQLite takes the zero-length file just made as a new, empty database, so the permissions given
  // to open stay on it.
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* message = nullptr;
  if (rc == SQLITE_OK) {
    // The version mark also gives a database without tables its header, so that it is
    // recognised as a database and not taken for an empty file.
    rc = sqlite3_exec(db, ("BEGIN;" + sql.str() + ";PRAGMA user_version = 1;COMMIT;").c_str(),
                      nullptr, nullptr, &message);
  }
  // The text is copied here because both sources end soon: sqlite3_free releases one and closing
  // the connection the other. Without a message from exec, for instance when the open failed, the
  // connection's own error text is used.
  const std::string why = message ? message : (db ? sqlite3_errmsg(db) : "");
  sqlite3_free(message);
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) {
    fs::remove(temp, ec);
    throw Error(err::kGeneric, "No se ha podido crear la base de datos " + path + ": " + why);
  }
  // Both names are in the same folder, so the rename stays within one file system and replaces an
  // old database in a single step.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw Error(err::kGeneric, "No se ha podido crear la base de datos " + path + ".");
  }
  fs::remove(ke::ado::presenceFilePath(path), ec);
}

void createExportTemplate(const std::string& path, const std::string& schemaDir, bool overwrite) {
  std::error_code ec;
  if (fs::exists(path, ec) && !overwrite) {
    throw Error(err::kGeneric, "La base de datos " + path + " ya existe; no se sobrescribe.");
  }
  // The template follows the application schema: made from it, then every other table and
  // view dropped, so that the two never drift apart.
  const std::string temp = path + ".plantilla";
  createDatabase(temp, schemaFile(schemaDir, DatabaseKind::Application), true);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string script = "BEGIN;";
  if (rc == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db,
                            "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') "
                            "AND name NOT LIKE 'sqlite_%'",
                            -1, &st, nullptr);
    // The DROP statements are only collected here and run after the finalize, since SQLite refuses
    // to drop a table while a query is still reading the schema.
    while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      bool keep = false;
      // A name is kept if it appears in either list, compared exactly, capitals included. Indexes
      // and triggers need no statement of their own, because SQLite drops them with their table.
      for (const auto& t : ke::exporting::kTablasEntidad) keep = keep || name == t.tabla;
      for (const char* t : ke::exporting::kTablasProyecto) keep = keep || name == t;
      if (!keep) script += (type == "view" ? "DROP VIEW \"" : "DROP TABLE \"") + name + "\";";
    }
    sqlite3_finalize(st);
  }
  char* message = nullptr;
  // VACUUM cannot run inside a transaction, so COMMIT comes first. It gives back the pages of the
  // dropped tables.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, (script + "COMMIT;VACUUM;").c_str(), nullptr, nullptr, &message);
  sqlite3_free(message);
  sqlite3_close_v2(db);
  if (rc == SQLITE_OK) fs::rename(temp, path, ec);
  if (rc != SQLITE_OK || ec) {
    fs::remove(temp, ec);
    throw Error(err::kGeneric, "No se ha podido crear la plantilla de exportación " + path + ".");
  }
  fs::remove(ke::ado::presenceFilePath(temp), ec);
}

void changePassword(const std::string& path, const std::string& currentPassword,
                    const std::string& newPassword) {
  // The key is looked up for a configuration file in the database's own folder, whether or not the
  // program uses another one.
  const std::optional<std::string> key =
      ke::shell::cipherKey(ModUtil::Obten_Carpeta(path) + ke::shell::kIniFileName);
  // The explicit length 2 keeps the zero byte in the set; without it the string would end there
  // and be empty. An empty new password passes this keyless test, which is how a password is
  // removed.
  const bool storable =
      key ? ModUtil::Contrasena_Guardable(*key, newPassword)
          : newPassword.find_first_of(std::string("\0\xFF", 2)) == std::string::npos;
  if (!storable) {
    throw Error(err::kBadArgument,
                "La contraseña nueva no se puede guardar cifrada en el archivo de configuración "
                "(tras cifrarla quedaría un salto de línea, un blanco o unas comillas en sus "
                "extremos, o un carácter que no se recupera); elija otra.");
  }
  ke::ado::Connection c;
  c.setConnectionString(ke::ado::buildConnectionString(path, "", currentPassword));
  // The mode must be set before open. Exclusive access keeps other connections out while the
  // password changes.
  c.setMode(ke::ado::kModeShareExclusive);
  c.open();
  ke::ado::setDatabasePassword(c, newPassword);
  c.close();
}

}  // namespace ke::admin
