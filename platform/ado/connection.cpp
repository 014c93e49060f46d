#include "platform/ado/connection.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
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

// Waiting for another connection's lock: SQLite's own wait sleeps ever longer (up to 100 ms a
// time), so a connection that waits loses the lock again and again to others that keep
// taking it between their short calls. Short, jittered sleeps until the same limit give
// every waiter its turn.
int waitForLock(void* context, int attempt) {
  auto* since = static_cast<std::chrono::steady_clock::time_point*>(context);
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) *since = now;
  if (now - *since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  thread_local std::minstd_rand jitter(static_cast<unsigned>(::getpid()) ^
                                       static_cast<unsigned>(now.time_since_epoch().count()));
  std::this_thread::sleep_for(std::chrono::microseconds(200 + jitter() % 1800));
  return 1;
}

enum class FileState { Missing, NotRegular, Empty, Present };

FileState fileState(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0) return FileState::Missing;
  if (!S_ISREG(st.st_mode)) return FileState::NotRegular;
  return st.st_size == 0 ? FileState::Empty : FileState::Present;
}

struct stat requireDatabaseFile(const std::string& path) {
  struct stat st {};
  switch (fileState(path, st)) {
    case FileState::Missing:
      throw Error(err::kGeneric, "No se encuentra el archivo de base de datos.");
    case FileState::NotRegular:
    case FileState::Empty:
      // An empty file would open as an empty database; it is not one of ours.
      throw Error(err::kGeneric, "El archivo no tiene un formato de base de datos reconocido.");
    case FileState::Present:
      break;
  }
  return st;
}

// The side file's descriptor, kept with an SQLite handle between connections so that a call
// only takes and drops its lock. Never a lock between calls: only the descriptor stays.
struct PresenceFile {
  std::string side;  // its path, made once
  int fd = -1;
  bool writable = false;
  dev_t device = 0;
  ino_t inode = 0;

  void close() noexcept {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

void dropPresence(int fd) noexcept {
  struct flock lk {};
  lk.l_type = F_UNLCK;
  lk.l_whence = SEEK_SET;
  // Unlocked explicitly: a child of a fork may share the descriptor, so closing it would not
  // end the lock while the child lives.
  ::fcntl(fd, F_OFD_SETLK, &lk);
}

// The side file's descriptor in `kept`, opened anew when the path no longer names the file it
// had; -1 where presence cannot be announced (a read-only folder without a side file).
int presenceFile(const std::string& databasePath, bool exclusive, PresenceFile& kept) {
  if (kept.side.empty()) kept.side = presenceFilePath(databasePath);
  const std::string& side = kept.side;
  if (kept.fd >= 0) {
    // The side file removed or replaced since: the kept descriptor names a file nobody else
    // locks any more.
    struct stat now {};
    if (::lstat(side.c_str(), &now) != 0 || now.st_dev != kept.device || now.st_ino != kept.inode ||
        (exclusive && !kept.writable)) {
      kept.close();
    }
  }
  if (kept.fd < 0) {
    // Never through a link (a file would appear wherever it points), and never blocking on a
    // pipe or device planted in its place.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(side.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    const bool writable = fd >= 0;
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
    kept.fd = fd;
    kept.writable = writable;
    kept.device = st.st_dev;
    kept.inode = st.st_ino;
  }
  return kept.fd;
}

[[noreturn]] void presenceRefused(bool exclusive) {
  throw Error(err::kInUse,
              exclusive ? "La base de datos está abierta por otro usuario."
                        : "La base de datos está abierta en modo exclusivo por otro usuario.");
}

// Presence on the side file: a shared lock while open, an exclusive one for mode 12.
// Open-file-description locks conflict between connections of one process too. Returns the
// locked descriptor, or -1 where presence cannot be announced.
int takePresence(const std::string& databasePath, bool exclusive, PresenceFile& kept) {
  if (presenceFile(databasePath, exclusive, kept) < 0) return -1;
  struct flock lk {};
  lk.l_type = exclusive ? F_WRLCK : F_RDLCK;
  lk.l_whence = SEEK_SET;
  lk.l_start = 0;
  lk.l_len = 0;
  if (::fcntl(kept.fd, F_OFD_SETLK, &lk) != 0) {
    const int e = errno;
    if (e == EAGAIN || e == EACCES) presenceRefused(exclusive);
    kept.close();
    if (!exclusive) return -1;  // locks not supported here
    throw Error(err::kInUse, "No se puede abrir la base de datos en modo exclusivo.");
  }
  return kept.fd;
}

// Whether a shared presence could be taken now, without taking it: refused as takePresence
// would refuse it while another connection holds the exclusive open.
void checkPresence(const std::string& databasePath, PresenceFile& kept) {
  if (presenceFile(databasePath, false, kept) < 0) return;
  struct flock lk {};
  lk.l_type = F_RDLCK;
  lk.l_whence = SEEK_SET;
  if (::fcntl(kept.fd, F_OFD_GETLK, &lk) != 0) return;  // locks not supported here
  if (lk.l_type != F_UNLCK) presenceRefused(false);
}

}  // namespace

std::string presenceFilePath(const std::string& databasePath) { return databasePath + ".lck"; }

namespace {
// Counts the forks this process came through (a child sees one more than its parent).
std::atomic<unsigned> forkGeneration{0};
}  // namespace

namespace detail {

// An SQLite handle with what is kept with it between connections.
struct Handle {
  sqlite3* db = nullptr;
  std::string path;
  std::string passwordTag;  // which password it was checked with (never the password)
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t dataVersion = -1;  // when the password was last checked
  unsigned owner = 0;             // fork generation: a handle never crosses a fork
  std::chrono::steady_clock::time_point waitingSince;  // of the current wait for a lock
  StatementCache statements;
  PresenceFile presence;  // unlocked while the handle is kept

  ~Handle() {
    presence.close();
    statements.clear();
    if (db) sqlite3_close_v2(db);
  }
};

}  // namespace detail

namespace {

using detail::Handle;

// Handles of closed connections, for the next open of the same file and password.
class KeptHandles {
 public:
  std::unique_ptr<Handle> take(const std::string& path, const std::string& tag, dev_t device,
                               ino_t inode) {
    std::vector<std::unique_ptr<Handle>> stale;  // closed outside the lock
    std::unique_ptr<Handle> found;
    {
      std::lock_guard lock(m_);
      forgetAfterFork();
      for (auto it = kept_.begin(); it != kept_.end();) {
        Handle& h = **it;
        if (h.path != path) {
          ++it;
        } else if (h.device != device || h.inode != inode) {
          stale.push_back(std::move(*it));  // the file was replaced
          it = kept_.erase(it);
        } else if (!found && h.passwordTag == tag) {
          found = std::move(*it);
          it = kept_.erase(it);
        } else {
          ++it;
        }
      }
    }
    return found;
  }

  void keep(std::unique_ptr<Handle> h) {
    std::unique_ptr<Handle> dropped;
    std::lock_guard lock(m_);
    forgetAfterFork();
    if (h->owner != generation_) return leak(std::move(h));
    kept_.push_back(std::move(h));
    if (kept_.size() > kMaxKept) {
      dropped = std::move(kept_.front());
      kept_.erase(kept_.begin());
    }
  }

  void releaseAll() {
    std::vector<std::unique_ptr<Handle>> all;
    std::lock_guard lock(m_);
    forgetAfterFork();
    all.swap(kept_);
  }

  // Never destroyed: connections held by other objects of static lifetime may close after
  // any destructor of this file has run. At exit the handles hold nothing to write.
  static KeptHandles& instance() {
    static KeptHandles* kept = new KeptHandles;
    return *kept;
  }

 private:
  static constexpr std::size_t kMaxKept = 16;

  KeptHandles() {
    ::pthread_atfork(nullptr, nullptr, [] { ++forkGeneration; });
  }

  // A child of a fork must not use, nor close, its parent's SQLite handles.
  void forgetAfterFork() {
    if (generation_ == forkGeneration.load()) return;
    for (auto& h : kept_) leak(std::move(h));
    kept_.clear();
    generation_ = forkGeneration.load();
  }
  // Deliberately neither closed nor freed: the handle belongs to the parent process.
  static void leak(std::unique_ptr<Handle> h) { static_cast<void>(h.release()); }

  std::mutex m_;
  unsigned generation_ = forkGeneration.load();
  std::vector<std::unique_ptr<Handle>> kept_;
};

std::int64_t dataVersion(Handle& h) {
  Statement st(h.db, "PRAGMA data_version", &h.statements);
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) throw errorFrom(h.db, rc);
  return sqlite3_column_int64(st.get(), 0);
}

// Whether another connection has committed to the file since the handle last checked its
// password and, when one has (it may have set or changed the password), the password checked
// again: both in one read transaction, which the returned statement (stepped, not reset)
// keeps open until it is destroyed.
std::unique_ptr<Statement> checkSinceLastOpen(Handle& h, std::string_view password) {
  auto st = std::make_unique<Statement>(h.db, "PRAGMA data_version", &h.statements);
  const int rc = sqlite3_step(st->get());
  if (rc != SQLITE_ROW) throw errorFrom(h.db, rc);
  const std::int64_t version = sqlite3_column_int64(st->get(), 0);
  if (version != h.dataVersion) {
    if (!detail::passwordMatches(h.db, password)) {
      throw Error(err::kBadPassword, "La contraseña no es válida.");
    }
    h.dataVersion = version;
  }
  return st;
}

bool isStateChanging(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  const std::string head = detail::lowerAscii(sql.substr(i, 12));
  for (const char* word : {"attach", "detach", "pragma", "create temp"}) {
    if (head.rfind(word, 0) == 0) return true;
  }
  return false;
}

}  // namespace

void releaseKeptHandles() { KeptHandles::instance().releaseAll(); }

Connection::Connection() = default;

Connection::~Connection() { release(); }

void Connection::endOpeningRead() noexcept { openingRead_.reset(); }

void Connection::beforeStatement() {
  endOpeningRead();
  if (!presencePending_) return;
  presenceFd_ = takePresence(path_, false, h_->presence);
  presencePending_ = false;
}

void Connection::release() noexcept {
  endOpeningRead();
  if (transactionActive()) rollback();
  db_ = nullptr;
  if (presenceFd_ >= 0) dropPresence(presenceFd_);
  presenceFd_ = -1;
  presencePending_ = false;
  if (!h_) return;
  std::unique_ptr<Handle> h = std::move(h_);
  // Kept only when it holds nothing another open could notice: no transaction, no statement
  // in the middle of its rows.
  bool idle = reusable_ && sqlite3_get_autocommit(h->db) != 0;
  for (sqlite3_stmt* st = sqlite3_next_stmt(h->db, nullptr); idle && st;
       st = sqlite3_next_stmt(h->db, st)) {
    idle = !sqlite3_stmt_busy(st);
  }
  if (!idle) return;
  try {
    KeptHandles::instance().keep(std::move(h));
  } catch (...) {
    // Keeping it is an optimisation only: on failure (out of memory) the handle is closed.
  }
}

void Connection::setConnectionString(std::string text) {
  connectionString_ = std::move(text);
  fromSettings_ = false;
}

void Connection::setConnectionSettings(ConnectionSettings settings) {
  settings_ = std::move(settings);
  fromSettings_ = true;
  connectionString_.clear();
}

const std::string& Connection::connectionString() const {
  if (fromSettings_ && connectionString_.empty()) {
    connectionString_ =
        buildConnectionString(settings_.dataSource, settings_.systemDatabase, settings_.password);
  }
  return connectionString_;
}

const ConnectionSettings& Connection::settings(ConnectionSettings& parsed) const {
  if (fromSettings_) return settings_;
  parsed = parseConnectionString(connectionString_);
  return parsed;
}

detail::StatementCache* Connection::statementCache() const {
  return h_ ? &h_->statements : nullptr;
}

void Connection::open() {
  if (db_) throw Error(err::kGeneric, "La conexión ya está abierta.");
  ConnectionSettings parsed;
  const ConnectionSettings& cs = settings(parsed);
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
  struct stat file {};
  try {
    file = requireDatabaseFile(cs.dataSource);
  } catch (const Error&) {
    // Handles kept for a file that is gone would hold its space: closed now.
    KeptHandles::instance().take(cs.dataSource, std::string(), 0, 0);
    throw;
  }
  const bool readOnly = mode_ == kModeRead;
  // A read-only handle is never given to a read-write open, nor the other way round.
  std::string tag = readOnly ? "r:" : "w:";
  tag += detail::passwordTag(cs.password);

  std::unique_ptr<Handle> h =
      KeptHandles::instance().take(cs.dataSource, tag, file.st_dev, file.st_ino);
  std::unique_ptr<Statement> opening;  // destroyed before the handle it belongs to
  if (h) {
    // The same file as before: the password is checked again only when another connection
    // has committed to it since (it may have set or changed the password).
    try {
      opening = checkSinceLastOpen(*h, cs.password);
    } catch (const Error& e) {
      if (e.number() == err::kBadPassword) throw;
      h.reset();  // the file changed under the handle: open it anew, as a first open would
    }
  }
  if (!h) {
    h = std::make_unique<Handle>();
    h->path = cs.dataSource;
    h->passwordTag = tag;
    h->device = file.st_dev;
    h->inode = file.st_ino;
    h->owner = forkGeneration.load();
    int rc = sqlite3_open_v2(
        cs.dataSource.c_str(), &h->db,
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) throw errorFrom(h->db, rc);
    sqlite3_busy_handler(h->db, waitForLock, &h->waitingSince);
    sqlite3_extended_result_codes(h->db, 1);
    // A damaged or foreign file fails here rather than on the first query.
    {
      Statement probe(h->db, "SELECT count(*) FROM sqlite_master");
      rc = sqlite3_step(probe.get());
      if (rc != SQLITE_ROW) throw errorFrom(h->db, rc);
    }
    registerSqlFunctions(h->db);
    opening = checkSinceLastOpen(*h, cs.password);
  }
  if (!openForOneCall_) opening.reset();
  const bool exclusive = mode_ == kModeShareExclusive;
  if (readOnly) {
    presenceFd_ = -1;
  } else if (openForOneCall_ && !exclusive) {
    // Checked now, taken before anything beyond the first read (see setOpenForOneCall).
    checkPresence(cs.dataSource, h->presence);
    presencePending_ = true;
  } else {
    presenceFd_ = takePresence(cs.dataSource, exclusive, h->presence);
  }
  db_ = h->db;
  h_ = std::move(h);
  openingRead_ = std::move(opening);
  // A read-only file (perhaps on removable media) is let go of when its connection closes.
  reusable_ = !readOnly;
  path_ = cs.dataSource;
}

void Connection::close() {
  if (!db_) {
    throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
  }
  release();
}

void Connection::raise(int rc) const { throw errorFrom(db_, rc); }

int Connection::execute(std::string_view sql, const Params& params) {
  if (!db_) throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
  beforeStatement();
  if (isStateChanging(sql)) reusable_ = false;
  Statement st(db_, sql, statementCache());
  return st.run(params);
}

void Connection::begin() {
  execute("BEGIN IMMEDIATE");
  // Inside the write's own transaction: a password set or changed by another connection
  // since this one opened refuses the write.
  try {
    const std::int64_t version = dataVersion(*h_);
    if (version != h_->dataVersion) {
      ConnectionSettings parsed;
      if (!detail::passwordMatches(db_, settings(parsed).password)) {
        throw Error(err::kBadPassword, "La contraseña no es válida.");
      }
      h_->dataVersion = version;
    }
  } catch (...) {
    rollback();
    throw;
  }
}
void Connection::commit() { execute("COMMIT"); }
void Connection::rollback() noexcept {
  if (db_ && transactionActive()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool Connection::transactionActive() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Connection::attach(const std::string& path, std::string_view alias) {
  if (!isIdentifier(alias)) throw Error(err::kBadArgument, "Nombre de base de datos no válido.");
  beforeStatement();
  requireDatabaseFile(path);
  reusable_ = false;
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
  beforeStatement();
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
