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

}  // namespace

void Recordset::open(std::string_view sql, const ConnectionPtr& connection, LockType lock,
                     const Params& params) {
  if (open_) throw Error(err::kGeneric, "El objeto ya está abierto.");
  if (!connection || !connection->isOpen()) closedError();
  sqlite3* db = connection->handle();
  detail::StatementCache* cache = connection->statementCache();

  // An updatable recordset needs the rowid of its one base table: try the statement with it
  // first (one preparation in the common case), and fall back to the statement as given.
  // Which texts have no such form is remembered with the handle's statements.
  std::unique_ptr<Statement> st;
  bool hasRowid = false;
  std::string table, schema;
  if (lock != LockType::ReadOnly) {
    const std::string again = withRowid(sql);
    if (!again.empty() && !(cache && cache->refused(again))) {
      try {
        st = std::make_unique<Statement>(db, again, cache);
      } catch (const Error&) {
        st.reset();  // not a statement that takes the rowid: the plain one is tried below
      }
      sqlite3_stmt* probe = st ? st->get() : nullptr;
      if (probe && sqlite3_stmt_readonly(probe) && sqlite3_column_table_name(probe, 0)) {
        table = sqlite3_column_table_name(probe, 0);
        schema = str(sqlite3_column_database_name(probe, 0));
        // Every column with an origin comes from that table, and at least one does (an
        // aggregate alone has no row to change).
        bool single = true, anyOrigin = false;
        for (int i = 1; i < sqlite3_column_count(probe) && single; ++i) {
          const char* t = sqlite3_column_table_name(probe, i);
          anyOrigin = anyOrigin || t;
          single = !t || (table == t && schema == str(sqlite3_column_database_name(probe, i)));
        }
        // The first column is the table's rowid by construction (under the name of its
        // integer key, when the table has one).
        hasRowid = single && anyOrigin;
      }
      if (!hasRowid) {
        st.reset();
        if (cache) cache->refuse(again);
      }
    }
  }
  if (!st) st = std::make_unique<Statement>(db, sql, cache);

  detail::bindAll(db, st->get(), params);
  const int first = hasRowid ? 1 : 0;
  const int n = sqlite3_column_count(st->get());
  // The columns are read once per kept statement.
  std::shared_ptr<const detail::Columns> cols = st->entry() ? st->entry()->columns : nullptr;
  if (!cols) {
    auto made = std::make_shared<detail::Columns>();
    for (int i = first; i < n; ++i) {
      made->names.emplace_back(str(sqlite3_column_name(st->get(), i)));
      const char* t = sqlite3_column_table_name(st->get(), i);
      made->origin.emplace_back(hasRowid && t ? str(sqlite3_column_origin_name(st->get(), i)) : "");
      made->index.emplace(detail::lowerAscii(made->names.back()),
                          i - first);  // first of a name wins
    }
    cols = std::move(made);
    if (st->entry()) st->entry()->columns = cols;
  }
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
    Row row;
    if (hasRowid) row.rowid = sqlite3_column_int64(st->get(), 0);
    row.values.reserve(static_cast<std::size_t>(n - first));
    for (int i = first; i < n; ++i) row.values.push_back(detail::columnValue(st->get(), i));
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) throw errorFrom(db, rc);

  connection_ = connection;
  lock_ = lock;
  updatable_ = hasRowid;
  baseTable_ = hasRowid ? table : std::string();
  baseSchema_ = hasRowid ? schema : std::string();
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
    detail::bindAll(db, back.get(), {Value(stored.rowid)});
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
