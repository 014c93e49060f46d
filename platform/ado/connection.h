#pragma once
// A database connection over an SQLite file, behaving as the Jet provider did where the
// program relies on it: a missing or foreign file fails to open (nothing is created), the
// database password and the workgroup file are checked, and presence is announced on a side
// file so that a share-exclusive open can tell whether anyone else has the database open.
//
// Opening and closing is cheap: a closed connection's SQLite handle, with its parsed schema
// and prepared statements, is kept by the process (holding no lock and no transaction) and
// taken again by the next open of the same file with the same password. Every open still
// behaves as a new connection: the file is checked and must be the same file (a file
// replaced by another gets a new handle), presence is announced anew, and the password is
// checked again whenever another connection has committed to the file since.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/value.h"

struct sqlite3;

namespace ke::ado {

namespace detail {
struct Handle;
class Statement;
class StatementCache;
}  // namespace detail

// Share modes of a connection (ADO's values). kModeRead opens the file read-only and writes
// nothing beside it (no presence side file): for files from outside, which may lie on
// read-only media.
inline constexpr int kModeShareDenyNone = 0;
inline constexpr int kModeRead = 1;
inline constexpr int kModeShareExclusive = 12;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void setConnectionString(std::string text);
  // The same as the connection string those settings make, without making and parsing the
  // text (a library call opens a connection for every call).
  void setConnectionSettings(ConnectionSettings settings);
  const std::string& connectionString() const;
  void setMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }

  // For a connection that one call opens, reads from and closes at once: the open's check of
  // the file (has another connection committed since?) starts the read transaction that the
  // call's first read then continues, so that the two take SQLite's file lock once. The
  // transaction ends with that first read, with anything else run on the connection, or with
  // the close. Never for a connection left open while idle: it would keep writers waiting.
  // Its presence is checked at the open (refused while another connection holds the
  // exclusive open) and taken only before anything beyond that first read: a call that only
  // reads does so within SQLite's lock on the file, so an exclusive open made meanwhile
  // cannot change what it reads, and finds the file free once it has ended.
  void setOpenForOneCall(bool on) { openForOneCall_ = on; }
  // Ends the read transaction the open began for the first read, if it is still open.
  void endOpeningRead() noexcept;
  // What every statement but the first read of a connection opened for one call runs first:
  // ends the opening read and takes the presence not yet taken. Throws Error{kInUse} when the
  // exclusive open was taken meanwhile.
  void beforeStatement();
  bool inOpeningRead() const { return openingRead_ != nullptr; }

  // Opens from the connection string; throws Error on failure and stays closed.
  void open();
  // Throws Error{kClosed} when not open.
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // Runs one statement with bound parameters; returns the number of rows it changed.
  int execute(std::string_view sql, const Params& params = {});

  // Copies rows of one table between two schemas of this connection ("main" or an attached
  // alias), with the column list of the source table matched by name in the target.
  // `where` is an optional condition on the source rows with its own parameters.
  int copyRows(std::string_view fromSchema, std::string_view toSchema, std::string_view table,
               std::string_view where = {}, const Params& params = {});

  // Attaches another database file under an alias. The file must exist and be a database;
  // it is never created.
  void attach(const std::string& path, std::string_view alias);
  void detach(std::string_view alias);

  // Runs fn inside BEGIN IMMEDIATE ... COMMIT; rolls back and rethrows on an exception.
  template <class F>
  auto inTransaction(F&& fn) {
    begin();
    try {
      if constexpr (std::is_void_v<decltype(fn())>) {
        fn();
        commit();
      } else {
        auto result = fn();
        commit();
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }
  void begin();
  void commit();
  void rollback() noexcept;
  bool transactionActive() const;

  sqlite3* handle() const { return db_; }
  // The prepared statements kept with this connection's handle; nullptr when closed.
  detail::StatementCache* statementCache() const;
  // Whether this connection's handle is kept for later opens when it closes (false once it
  // attached a file or changed the password: such state is not carried into another open).
  void keepNoHandle() { reusable_ = false; }
  const std::string& path() const { return path_; }

  // Throws the Error that matches the last failure of this connection.
  [[noreturn]] void raise(int rc) const;

 private:
  void release() noexcept;

  // What the open uses: the settings given, or those parsed from the text given.
  const ConnectionSettings& settings(ConnectionSettings& parsed) const;

  mutable std::string connectionString_;  // made from settings_ when asked for
  ConnectionSettings settings_;
  bool fromSettings_ = false;
  std::string path_;
  int mode_ = kModeShareDenyNone;
  sqlite3* db_ = nullptr;
  std::unique_ptr<detail::Handle> h_;
  bool reusable_ = true;
  bool openForOneCall_ = false;
  int presenceFd_ = -1;
  bool presencePending_ = false;  // checked at the open, to be taken (see setOpenForOneCall)
  // The open's data_version statement, stepped and not yet reset: it keeps the open's read
  // transaction for the first read (see setOpenForOneCall).
  std::unique_ptr<detail::Statement> openingRead_;
};

// Closes every SQLite handle the process keeps for later opens (they hold no lock; this only
// frees them).
void releaseKeptHandles();

using ConnectionPtr = std::shared_ptr<Connection>;

// Sets or clears the password verifier of a database file (empty password clears it).
// The connection must be open on that file.
void setDatabasePassword(Connection& connection, std::string_view newPassword);
bool hasDatabasePassword(Connection& connection);

// The side file on which presence is announced, beside the database file.
std::string presenceFilePath(const std::string& databasePath);

}  // namespace ke::ado
