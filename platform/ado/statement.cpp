/*
 * Turns SQL text and parameter values into executed SQLite statements, and SQLite failures into
 * Error with a Spanish message. A Statement either owns what it prepared or borrows an entry from
 * a StatementCache; run binds the values and steps to the end, and the destructor gives the entry
 * back or finalizes its own. The cache has to outlive the statements that borrow from it, and
 * clear must not run while one is lent, because it finalizes lent entries too. Results are read
 * through readColumn, which picks the kind of Value from the storage type SQLite reports.
 */
#include "platform/ado/statement.h"

#include <cctype>

namespace ke::ado::detail {

Error errorFrom(sqlite3* db, int rc) {
  const std::string msg = db ? sqlite3_errmsg(db) : "";
  // An extended code carries its primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
  // and 2067 & 0xFF is 19, SQLITE_CONSTRAINT. The finer constraint messages compare the whole rc,
  // so a handle that reports primary codes alone ends at the general rule message.
  const int primary = rc & 0xFF;
  switch (primary) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE) {
        return Error(err::kGeneric,
                     "No se han realizado los cambios en la tabla porque crearían valores "
                     "duplicados en la clave principal.");
      }
      if (rc == SQLITE_CONSTRAINT_NOTNULL) {
        return Error(err::kGeneric, "Un campo obligatorio no puede quedar sin valor.");
      }
      return Error(err::kGeneric, "Los datos no cumplen una regla de la tabla.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Error(err::kInUse, "La base de datos está en uso por otro usuario.");
    case SQLITE_NOTADB:
      return Error(err::kGeneric, "El archivo no tiene un formato de base de datos reconocido.");
    case SQLITE_CORRUPT:
      return Error(err::kGeneric, "La base de datos está dañada.");
    case SQLITE_READONLY:
      return Error(err::kGeneric, "No se puede actualizar: la base de datos es de sólo lectura.");
    case SQLITE_CANTOPEN:
      return Error(err::kGeneric, "No se puede abrir el archivo de base de datos.");
    case SQLITE_FULL:
      return Error(err::kGeneric, "El disco está lleno.");
    case SQLITE_IOERR:
      return Error(err::kGeneric, "Error de lectura o escritura en el archivo de base de datos.");
    case SQLITE_MISMATCH:
      return Error(err::kBadArgument, "El tipo de un valor no coincide con el del campo.");
    case SQLITE_RANGE:
      return Error(err::kBadArgument, "El número de parámetros de la instrucción no coincide.");
    default:
      break;
  }
  // SQLite reports these cases with the generic SQLITE_ERROR, so the message text has to tell them
  // apart. The prefix is 15 characters long, which leaves "Obras" from "no such table: Obras".
  if (msg.rfind("no such table: ", 0) == 0) {
    return Error(err::kNoTable, "No se encuentra la tabla " + msg.substr(15) + ".");
  }
  if (msg.rfind("no such column: ", 0) == 0) {
    return Error(err::kNoColumn, "No se encuentra el campo " + msg.substr(16) + ".");
  }
  if (msg.find("syntax error") != std::string::npos ||
      msg.find("incomplete input") != std::string::npos) {
    return Error(err::kSyntax, "Error de sintaxis en la instrucción SQL (" + msg + ").");
  }
  return Error(err::kGeneric, msg.empty() ? std::string("Error de la base de datos.") : msg);
}

void bindAll(sqlite3* db, sqlite3_stmt* st, const Params& params) {
  const int expected = sqlite3_bind_parameter_count(st);
  // SQLite reads an unbound parameter as NULL, so without this check a short list would run with
  // silent NULLs.
  if (expected != static_cast<int>(params.size())) {
    throw Error(err::kBadArgument, "El número de parámetros de la instrucción no coincide.");
  }
  for (int i = 0; i < expected; ++i) {
    const Value& v = params[static_cast<std::size_t>(i)];
    int rc = SQLITE_OK;
    struct B {
      sqlite3_stmt* st;
      int idx;
      int operator()(Null) const { return sqlite3_bind_null(st, idx); }
      int operator()(std::int64_t x) const { return sqlite3_bind_int64(st, idx, x); }
      int operator()(double x) const { return sqlite3_bind_double(st, idx, x); }
      int operator()(const std::string& x) const {
        return sqlite3_bind_text(st, idx, x.data(), static_cast<int>(x.size()), SQLITE_STATIC);
      }
    };
    // SQLite numbers parameters from 1, so params[0] goes to index 1.
    rc = std::visit(B{st, i + 1}, v.raw());
    if (rc != SQLITE_OK) throw errorFrom(db, rc);
  }
}

void readColumn(sqlite3_stmt* st, int col, Value& into) {
  // One look-up of the column, then its value read as stored (the handle is used by one
  // thread at a time, which is what reading a column's own value asks).
  sqlite3_value* v = sqlite3_column_value(st, col);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      into = Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
      return;
    case SQLITE_FLOAT:
      into = Value(sqlite3_value_double(v));
      return;
    case SQLITE_NULL:
      into = Value();
      return;
    default: {
      // The text is fetched before its size because sqlite3_value_text may convert the value to
      // UTF-8, and sqlite3_value_bytes then counts that form. Blobs take this branch as well and
      // become text.
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      into.assignText(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
      return;
    }
  }
}

Value columnValue(sqlite3_stmt* st, int col) {
  Value v;
  readColumn(st, col, v);
  return v;
}

namespace {

sqlite3_stmt* prepare(sqlite3* db, std::string_view sql, unsigned flags) {
  sqlite3_stmt* st = nullptr;
  const int rc =
      sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &st, nullptr);
  if (rc != SQLITE_OK) {
    // Built before any further call on the handle, which could replace the message of the failed
    // preparation.
    Error e = errorFrom(db, rc);
    sqlite3_finalize(st);
    throw e;
  }
  // Text that is empty or just a comment prepares with SQLITE_OK but yields no statement.
  if (!st) throw Error(err::kSyntax, "La instrucción SQL está vacía.");
  return st;
}

}  // namespace

// Bytes outside A-Z stay as they are, whatever the locale: "AÑO" becomes "aÑo".
std::string lowerAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return out;
}

int Columns::indexOf(std::string_view name) const {
  const auto it = index.find(lowerAscii(name));
  return it == index.end() ? -1 : it->second;
}

// Lists are told apart by address alone, so the names behind a key must not change afterwards.
// nameAt runs with the mutex held and must not call positions on the same Columns.
const std::vector<int>& Columns::positions(
    const void* key, std::size_t count,
    const std::function<std::string_view(std::size_t)>& nameAt) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [k, made] : positions_) {
    if (k == key) return *made;
  }
  auto made = std::make_unique<std::vector<int>>(count);
  for (std::size_t i = 0; i < count; ++i) (*made)[i] = indexOf(nameAt(i));
  // The vector sits behind a unique_ptr so that references returned earlier stay valid when
  // positions_ grows.
  positions_.emplace_back(key, std::move(made));
  return *positions_.back().second;
}

// Returns a lent entry and leaves own null, or returns null and hands over in own a statement that
// the caller must finalize.
StatementCache::Entry* StatementCache::lend(sqlite3* db, std::string_view sql, sqlite3_stmt*& own) {
  own = nullptr;
  if (auto it = entries_.find(sql); it != entries_.end()) {
    if (!it->second.lent) {
      it->second.lent = true;
      return &it->second;
    }
    own = prepare(db, sql, 0);  // the kept one is in use: a second one for this use only
    return nullptr;
  }
  // Nothing is evicted: with 200 texts kept, a new one is prepared for each use.
  if (entries_.size() >= kMaxStatements) {
    own = prepare(db, sql, 0);
    return nullptr;
  }
  // Prepared before the map is touched, so a throw leaves no entry without a statement. Entry
  // addresses survive rehashing, which lets the borrower hold a pointer.
  sqlite3_stmt* st = prepare(db, sql, SQLITE_PREPARE_PERSISTENT);
  Entry& e = entries_[std::string(sql)];
  e.st = st;
  e.lent = true;
  return &e;
}

void StatementCache::giveBack(Entry* e) {
  sqlite3_reset(e->st);  // its result is that of the last step, already reported
  // Bound texts point into the last user's params, which may be gone by the next loan.
  sqlite3_clear_bindings(e->st);
  e->lent = false;
}

// Has to come before sqlite3_close, which returns SQLITE_BUSY while prepared statements remain.
void StatementCache::clear() {
  for (auto& [sql, e] : entries_) sqlite3_finalize(e.st);
  entries_.clear();
  refused_.clear();
}

Statement::Statement(sqlite3* db, std::string_view sql, StatementCache* cache) : db_(db) {
  if (cache) {
    // lend writes an uncached statement straight into st_; entry_ then stays null, and the
    // destructor takes that as ownership.
    entry_ = cache->lend(db, sql, st_);
    if (entry_) {
      cache_ = cache;
      st_ = entry_->st;
    }
  } else {
    st_ = prepare(db, sql, 0);
  }
}

Statement::~Statement() {
  if (entry_) {
    cache_->giveBack(entry_);
  } else {
    sqlite3_finalize(st_);
  }
}

// Rows are discarded. The statement is not reset afterwards, so binding parameters for a second
// run needs sqlite3_reset first.
int Statement::run(const Params& params) {
  bindAll(db_, st_, params);
  int rc;
  while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw errorFrom(db_, rc);
  // After a statement other than INSERT, UPDATE or DELETE, this is still the count of an earlier
  // one.
  return sqlite3_changes(db_);
}

bool isIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// Inner quotes are doubled: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Compares byte by byte, so the two bytes of a UTF-8 "Ñ" are not folded as one letter.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace ke::ado::detail
