#include "platform/ado/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/ado/statement.h"

namespace ke::ado {
namespace {

using detail::errorFrom;
using detail::quoteIdentifier;
using detail::Statement;

constexpr const char* kRowidAlias = "__ke_rowid";

[[noreturn]] void closedError() {
  throw Error(err::kClosed, "La operación no está permitida si el objeto está cerrado.");
}

// The statement with the base table's rowid as first column, when it starts with SELECT.
std::string withRowid(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  if (sql.size() - i < 7 || !detail::equalsNoCase(sql.substr(i, 6), "SELECT") ||
      !std::isspace(static_cast<unsigned char>(sql[i + 6]))) {
    return {};
  }
  return std::string(sql.substr(0, i)) + "SELECT rowid AS " + kRowidAlias + ", " +
         std::string(sql.substr(i + 7));
}

const char* str(const char* p) { return p ? p : ""; }

// Binds the parameters and takes the first step; gives the step's result.
int firstStep(sqlite3* db, Statement& st, const Params& params) {
  detail::bindAll(db, st.get(), params);
  return sqlite3_step(st.get());
}

// The columns of a statement past its first step: those kept with it while SQLite has not
// prepared it anew since, else read now (and kept). `rowidForm`: the statement was given the
// rowid as first column, which holds only when every column with an origin comes from one
// table, and at least one does (an aggregate alone has no row to change).
std::shared_ptr<const detail::Columns> columnsOf(Statement& st, bool rowidForm) {
  sqlite3_stmt* s = st.get();
  const int reprepares = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
  detail::StatementCache::Entry* kept = st.entry();
  if (kept && kept->columns && kept->columns->reprepares == reprepares) return kept->columns;
  auto made = std::make_shared<detail::Columns>();
  made->reprepares = reprepares;
  const int n = sqlite3_column_count(s);
  if (rowidForm && n > 0 && sqlite3_column_table_name(s, 0)) {
    made->table = sqlite3_column_table_name(s, 0);
    made->schema = str(sqlite3_column_database_name(s, 0));
    bool single = true, anyOrigin = false;
    for (int i = 1; i < n && single; ++i) {
      const char* t = sqlite3_column_table_name(s, i);
      anyOrigin = anyOrigin || t;
      single = !t || (made->table == t && made->schema == str(sqlite3_column_database_name(s, i)));
    }
    // The first column is the table's rowid by construction (under the name of its integer
    // key, when the table has one).
    made->rowid = single && anyOrigin;
  }
  if (rowidForm && !made->rowid) return made;  // not kept: this form is not used
  const int first = made->rowid ? 1 : 0;
  for (int i = first; i < n; ++i) {
    made->names.emplace_back(str(sqlite3_column_name(s, i)));
    const char* t = sqlite3_column_table_name(s, i);
    made->origin.emplace_back(made->rowid && t ? str(sqlite3_column_origin_name(s, i)) : "");
    made->index.emplace(detail::lowerAscii(made->names.back()), i - first);  // first name wins
  }
  if (kept) kept->columns = made;
  return made;
}

}  // namespace

void Recordset::open(std::string_view sql, const ConnectionPtr& connection, LockType lock,
                     const Params& params) {
  if (open_) throw Error(err::kGeneric, "El objeto ya está abierto.");
  if (!connection || !connection->isOpen()) closedError();
  // Only the first read of a connection opened for one call goes on without taking presence.
  if (!connection->inOpeningRead()) connection->beforeStatement();
  sqlite3* db = connection->handle();
  detail::StatementCache* cache = connection->statementCache();
  // A read continues the read transaction its connection's open began, if any, and ends it
  // (after the statement below is given back, so that nothing holds the file's lock).
  struct EndOpeningRead {
    Connection& c;
    ~EndOpeningRead() { c.endOpeningRead(); }
  } endOpeningRead{*connection};

  // An updatable recordset needs the rowid of its one base table: try the statement with it
  // first (one preparation in the common case), and fall back to the statement as given.
  // Which texts have no such form is remembered with the handle's statements. The first step
  // comes before the statement's columns are taken: it is where SQLite prepares a kept
  // statement anew when another connection has changed the schema.
  std::unique_ptr<Statement> st;
  std::shared_ptr<const detail::Columns> cols;
  int rc = SQLITE_DONE;
  if (lock != LockType::ReadOnly) {
    const std::string again = withRowid(sql);
    if (!again.empty() && !(cache && cache->refused(again))) {
      try {
        st = std::make_unique<Statement>(db, again, cache);
      } catch (const Error&) {
        st.reset();  // not a statement that takes the rowid: the plain one is tried below
      }
      if (st && sqlite3_stmt_readonly(st->get())) {
        rc = firstStep(db, *st, params);
        cols = columnsOf(*st, true);
      }
      if (!cols || !cols->rowid) {
        st.reset();
        cols.reset();
        if (cache) cache->refuse(again);
      }
    }
  }
  if (!st) {
    st = std::make_unique<Statement>(db, sql, cache);
    // A statement that writes takes its own lock, waiting for it as a write does.
    if (!sqlite3_stmt_readonly(st->get())) connection->beforeStatement();
    rc = firstStep(db, *st, params);
    cols = columnsOf(*st, false);
  }

  const bool hasRowid = cols->rowid;
  const int first = hasRowid ? 1 : 0;
  const int n = first + static_cast<int>(cols->names.size());
  std::vector<Row> rows;
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st->get())) {
    Row& row = rows.emplace_back();
    if (hasRowid) row.rowid = sqlite3_column_int64(st->get(), 0);
    row.values.resize(static_cast<std::size_t>(n - first));
    for (int i = first; i < n; ++i) {
      detail::readColumn(st->get(), i, row.values[static_cast<std::size_t>(i - first)]);
    }
  }
  if (rc != SQLITE_DONE) throw errorFrom(db, rc);

  connection_ = connection;
  lock_ = lock;
  updatable_ = hasRowid;
  baseTable_ = cols->table;
  baseSchema_ = cols->schema;
  cols_ = std::move(cols);
  rows_ = std::move(rows);
  pos_ = 0;
  adding_ = false;
  dirty_.assign(cols_->names.size(), false);
  newRow_ = Row{};
  open_ = true;
}

void Recordset::close() {
  if (!open_) closedError();
  open_ = false;
  rows_.clear();
  connection_.reset();
  adding_ = false;
}

void Recordset::requireOpen() const {
  if (!open_) closedError();
}

void Recordset::requireWritable() const {
  requireOpen();
  if (!updatable_ || lock_ == LockType::ReadOnly) {
    throw Error(err::kNotUpdatable, "El conjunto de registros no admite actualizaciones.");
  }
  if (!connection_->isOpen()) closedError();
}

void Recordset::requireCurrent() const {
  requireOpen();
  if (!adding_ && pos_ >= rows_.size()) {
    throw Error(err::kNoCurrentRow, "No hay registro actual (BOF o EOF).");
  }
}

bool Recordset::bof() const {
  requireOpen();
  return rows_.empty() && !adding_;
}

bool Recordset::eof() const {
  requireOpen();
  return !adding_ && pos_ >= rows_.size();
}

void Recordset::moveFirst() {
  requireOpen();
  if (adding_ || std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) update();
  pos_ = 0;
}

void Recordset::moveNext() {
  requireOpen();
  if (adding_ || std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) update();
  if (pos_ >= rows_.size()) throw Error(err::kNoCurrentRow, "No hay registro actual (BOF o EOF).");
  ++pos_;
}

int Recordset::indexOf(std::string_view name) const { return cols_ ? cols_->indexOf(name) : -1; }

const std::vector<int>& Recordset::positions(
    const void* key, std::size_t count,
    const std::function<std::string_view(std::size_t)>& nameAt) const {
  requireOpen();
  return cols_->positions(key, count, nameAt);
}

const Value& Recordset::field(std::string_view name) const {
  requireOpen();
  const int i = indexOf(name);
  if (i < 0) {
    throw Error(err::kItemNotFound,
                "No se encuentra el elemento " + std::string(name) + " en la colección.");
  }
  return field(i);
}

const Value* Recordset::storedRow() const {
  if (!open_ || adding_ || pos_ >= rows_.size() ||
      std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) {
    return nullptr;
  }
  return rows_[pos_].values.data();
}

const Value& Recordset::field(int index) const {
  requireCurrent();
  if (index < 0 || index >= fieldCount()) {
    throw Error(err::kItemNotFound, "No se encuentra el elemento en la colección.");
  }
  if (adding_ || dirty_[static_cast<std::size_t>(index)]) {
    return newRow_.values[static_cast<std::size_t>(index)];
  }
  return rows_[pos_].values[static_cast<std::size_t>(index)];
}

void Recordset::addNew() {
  requireWritable();
  if (adding_ || std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) update();
  adding_ = true;
  newRow_ = Row{};
  newRow_.values.assign(cols_->names.size(), Value());
  dirty_.assign(cols_->names.size(), false);
}

void Recordset::setField(std::string_view name, Value value) {
  requireWritable();
  const int i = indexOf(name);
  if (i < 0) {
    throw Error(err::kItemNotFound,
                "No se encuentra el elemento " + std::string(name) + " en la colección.");
  }
  requireCurrent();
  const auto idx = static_cast<std::size_t>(i);
  if (cols_->origin[idx].empty()) {
    throw Error(err::kNotUpdatable, "El campo " + std::string(name) + " no se puede actualizar.");
  }
  if (!adding_ && std::find(dirty_.begin(), dirty_.end(), true) == dirty_.end()) {
    newRow_ = rows_[pos_];  // start an edit of the current row
  }
  newRow_.values[idx] = std::move(value);
  dirty_[idx] = true;
}

void Recordset::update() {
  requireWritable();
  requireCurrent();
  connection_->beforeStatement();
  sqlite3* db = connection_->handle();
  const std::string target = quoteIdentifier(baseSchema_) + "." + quoteIdentifier(baseTable_);
  Params params;
  std::string cols, marks;
  for (std::size_t i = 0; i < cols_->names.size(); ++i) {
    if (!dirty_[i]) continue;
    if (adding_) {
      cols += (cols.empty() ? "" : ", ") + quoteIdentifier(cols_->origin[i]);
      marks += marks.empty() ? "?" : ", ?";
    } else {
      cols += (cols.empty() ? "" : ", ") + quoteIdentifier(cols_->origin[i]) + " = ?";
    }
    params.push_back(newRow_.values[i]);
  }
  if (adding_) {
    const std::string sql =
        cols.empty() ? "INSERT INTO " + target + " DEFAULT VALUES"
                     : "INSERT INTO " + target + " (" + cols + ") VALUES (" + marks + ")";
    Statement(db, sql, connection_->statementCache()).run(params);
    Row stored;
    stored.rowid = sqlite3_last_insert_rowid(db);
    // Read back what the table made of the row (defaults included).
    std::string select;
    for (std::size_t i = 0; i < cols_->names.size(); ++i) {
      select += (i ? ", " : "") + (cols_->origin[i].empty() ? std::string("NULL")
                                                            : quoteIdentifier(cols_->origin[i]));
    }
    Statement back(db, "SELECT " + select + " FROM " + target + " WHERE rowid = ?",
                   connection_->statementCache());
    const Params key{Value(stored.rowid)};
    detail::bindAll(db, back.get(), key);
    if (sqlite3_step(back.get()) == SQLITE_ROW) {
      for (int i = 0; i < static_cast<int>(cols_->names.size()); ++i) {
        stored.values.push_back(detail::columnValue(back.get(), i));
      }
    } else {
      stored.values = newRow_.values;
    }
    rows_.push_back(std::move(stored));
    pos_ = rows_.size() - 1;
    adding_ = false;
  } else {
    if (cols.empty()) return;
    // Optimistic: the row must still hold what was read.
    std::string where = " WHERE rowid = ?";
    params.push_back(Value(rows_[pos_].rowid));
    for (std::size_t i = 0; i < cols_->names.size(); ++i) {
      if (cols_->origin[i].empty()) continue;
      where += " AND " + quoteIdentifier(cols_->origin[i]) + " IS ?";
      params.push_back(rows_[pos_].values[i]);
    }
    const int changed =
        Statement(db, "UPDATE " + target + " SET " + cols + where, connection_->statementCache())
            .run(params);
    if (changed == 0) {
      dirty_.assign(cols_->names.size(), false);
      throw Error(err::kRowChanged,
                  "No se puede localizar la fila para actualizarla: otro usuario ha cambiado sus "
                  "valores.");
    }
    rows_[pos_].values = newRow_.values;
  }
  dirty_.assign(cols_->names.size(), false);
}

void Recordset::deleteCurrent() {
  requireWritable();
  if (adding_) {
    adding_ = false;
    dirty_.assign(cols_->names.size(), false);
    return;
  }
  requireCurrent();
  connection_->beforeStatement();
  sqlite3* db = connection_->handle();
  Params params{Value(rows_[pos_].rowid)};
  std::string where = " WHERE rowid = ?";
  for (std::size_t i = 0; i < cols_->names.size(); ++i) {
    if (cols_->origin[i].empty()) continue;
    where += " AND " + quoteIdentifier(cols_->origin[i]) + " IS ?";
    params.push_back(rows_[pos_].values[i]);
  }
  const std::string target = quoteIdentifier(baseSchema_) + "." + quoteIdentifier(baseTable_);
  const int changed =
      Statement(db, "DELETE FROM " + target + where, connection_->statementCache()).run(params);
  if (changed == 0) {
    throw Error(err::kRowChanged,
                "No se puede localizar la fila para eliminarla: otro usuario ha cambiado sus "
                "valores.");
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos_));
  dirty_.assign(cols_->names.size(), false);
}

}  // namespace ke::ado
