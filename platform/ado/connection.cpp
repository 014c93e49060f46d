#include "platform/ado/connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/ado/connection_string.h"
#include "platform/ado/password_verifier.h"
#include "platform/ado/sql_functions.h"
#include "platform/ado/statement.h"

namespace ke::ado {
namespace {

using detail::errorFrom;
using detail::isIdentifier;
using detail::quoteIdentifier;
using detail::Statement;

constexpr int kBusyTimeoutMs = 10000;

enum class FileState { Missing, NotRegular, Empty, Present };

FileState fileState(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileState::Missing;
  if (!S_ISREG(st.st_mode)) return FileState::NotRegular;
  return st.st_size == 0 ? FileState::Empty : FileState::Present;
}

void requireDatabaseFile(const std::string& path) {
  switch (fileState(path)) {
    case FileState::Missing:
      throw Error(err::kGeneric, "No se encuentra el archivo de base de datos.");
    case FileState::NotRegular:
    case FileState::Empty:
      // An empty file would open as an empty database; it is not one of ours.
      throw Error(err::kGeneric, "El archivo no tiene un formato de base de datos reconocido.");
    case FileState::Present:
      break;
  }
}

// Presence on the side file: a shared lock while open, an exclusive one for mode 12.
// Open-file-description locks conflict between connections of one process too.
int takePresence(const std::string& databasePath, bool exclusive) {
  const std::string side = presenceFilePath(databasePath);
  // Never through a link (a file would appear wherever it points), and never blocking on a
  // pipe or device planted in its place.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(side.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && !exclusive) fd = ::open(side.c_str(), O_RDONLY | kFlags);
  struct stat st {};
  const bool notRegular = fd >= 0 ? ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
                                  : ::lstat(side.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  if (notRegular) {
    if (fd >= 0) ::close(fd);
    throw Error(err::kGeneric, "El archivo de bloqueo " + side +
                                   " no es un archivo normal; no se abre la base de datos.");
  }
  if (fd < 0) {
    // A read-only folder without a side file: nobody can announce presence there, so an
    // ordinary open goes on without it; an exclusive open cannot be made sure of.
    if (!exclusive) return -1;
    throw Error(err::kInUse, "No se puede abrir la base de datos en modo exclusivo.");
  }
  struct flock lk {};
  lk.l_type = exclusive ? F_WRLCK : F_RDLCK;
  lk.l_whence = SEEK_SET;
  lk.l_start = 0;
  lk.l_len = 0;
  if (::fcntl(fd, F_OFD_SETLK, &lk) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EAGAIN || e == EACCES) {
      throw Error(err::kInUse,
                  exclusive ? "La base de datos está abierta por otro usuario."
                            : "La base de datos está abierta en modo exclusivo por otro usuario.");
    }
    if (!exclusive) return -1;  // locks not supported here
    throw Error(err::kInUse, "No se puede abrir la base de datos en modo exclusivo.");
  }
  return fd;
}

}  // namespace

std::string presenceFilePath(const std::string& databasePath) { return databasePath + ".lck"; }

Connection::Connection() = default;

Connection::~Connection() {
  if (db_) {
    if (transactionActive()) rollback();
    sqlite3_close_v2(db_);
  }
  if (presenceFd_ >= 0) ::close(presenceFd_);
}

void Connection::setConnectionString(std::string text) { connectionString_ = std::move(text); }

void Connection::open() {
  if (db_) throw Error(err::kGeneric, "La conexión ya está abierta.");
  const ConnectionSettings cs = parseConnectionString(connectionString_);
  if (cs.dataSource.empty()) throw Error(err::kGeneric, "No se ha indicado la base de datos.");
  if (!cs.systemDatabase.empty()) {
    struct stat st {};
    if (::stat(cs.systemDatabase.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(cs.systemDatabase.c_str(), R_OK) != 0) {
      throw Error(err::kGeneric,
                  "No se encuentra el archivo de información de grupo de trabajo o está abierto "
                  "en modo exclusivo por otro usuario.");
    }
  }
  requireDatabaseFile(cs.dataSource);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(cs.dataSource.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    Error e = errorFrom(db, rc);
    sqlite3_close_v2(db);
    throw e;
  }
  auto fail = [&](const Error& e) {
    sqlite3_close_v2(db);
    throw e;
  };
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  // A damaged or foreign file fails here rather than on the first query.
  sqlite3_stmt* probe = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(probe);
  sqlite3_finalize(probe);
  if (rc != SQLITE_ROW) fail(errorFrom(db, rc));
  bool matches = false;
  try {
    matches = detail::passwordMatches(db, cs.password);
  } catch (const Error& e) {
    fail(e);
  }
  if (!matches) fail(Error(err::kBadPassword, "La contraseña no es válida."));
  registerSqlFunctions(db);
  int fd = -1;
  try {
    fd = takePresence(cs.dataSource, mode_ == kModeShareExclusive);
  } catch (const Error& e) {
    fail(e);
  }
  db_ = db;
  presenceFd_ = fd;
  path_ = cs.dataSource;
}

void Connection::close() {
  if (!db_) {
    throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
  }
  if (transactionActive()) rollback();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (presenceFd_ >= 0) ::close(presenceFd_);
  presenceFd_ = -1;
}

void Connection::raise(int rc) const { throw errorFrom(db_, rc); }

int Connection::execute(std::string_view sql, const Params& params) {
  if (!db_) throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
  Statement st(db_, sql);
  return st.run(params);
}

void Connection::begin() { execute("BEGIN IMMEDIATE"); }
void Connection::commit() { execute("COMMIT"); }
void Connection::rollback() noexcept {
  if (db_ && transactionActive()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool Connection::transactionActive() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Connection::attach(const std::string& path, std::string_view alias) {
  if (!isIdentifier(alias)) throw Error(err::kBadArgument, "Nombre de base de datos no válido.");
  requireDatabaseFile(path);
  execute("ATTACH DATABASE ? AS " + quoteIdentifier(alias), {Value(path)});
  try {
    Statement probe(db_, "SELECT count(*) FROM " + quoteIdentifier(alias) + ".sqlite_master");
    const int rc = sqlite3_step(probe.get());
    if (rc != SQLITE_ROW) raise(rc);
  } catch (...) {
    sqlite3_exec(db_, ("DETACH DATABASE " + quoteIdentifier(alias)).c_str(), nullptr, nullptr,
                 nullptr);
    throw;
  }
}

void Connection::detach(std::string_view alias) {
  if (!isIdentifier(alias)) throw Error(err::kBadArgument, "Nombre de base de datos no válido.");
  execute("DETACH DATABASE " + quoteIdentifier(alias));
}

int Connection::copyRows(std::string_view fromSchema, std::string_view toSchema,
                         std::string_view table, std::string_view where, const Params& params) {
  if (!db_) throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
  if (!isIdentifier(fromSchema) || !isIdentifier(toSchema) || !isIdentifier(table)) {
    throw Error(err::kBadArgument, "Nombre de tabla no válido.");
  }
  auto columnsOf = [&](std::string_view schema) {
    std::vector<std::string> cols;
    Statement st(
        db_, "PRAGMA " + quoteIdentifier(schema) + ".table_info(" + quoteIdentifier(table) + ")");
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
      cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
    }
    if (cols.empty()) {
      throw Error(err::kNoTable, "No se encuentra la tabla " + std::string(table) + ".");
    }
    return cols;
  };
  const std::vector<std::string> source = columnsOf(fromSchema);
  const std::vector<std::string> target = columnsOf(toSchema);
  std::string list;
  for (const std::string& c : source) {
    bool found = false;
    for (const std::string& t : target) found = found || detail::equalsNoCase(c, t);
    if (!found) {
      throw Error(err::kNoColumn, "No se encuentra el campo " + c + " en la tabla de destino " +
                                      std::string(table) + ".");
    }
    if (!list.empty()) list += ", ";
    list += quoteIdentifier(c);
  }
  std::string sql = "INSERT INTO " + quoteIdentifier(toSchema) + "." + quoteIdentifier(table) +
                    " (" + list + ") SELECT " + list + " FROM " + quoteIdentifier(fromSchema) +
                    "." + quoteIdentifier(table);
  if (!where.empty()) sql += " WHERE " + std::string(where);
  return execute(sql, params);
}

}  // namespace ke::ado
