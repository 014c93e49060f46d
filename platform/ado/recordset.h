#pragma once
// A recordset: the rows of a SELECT taken as a snapshot at open, read by field name without
// regard to case. When every column comes from one table the recordset can add, change and
// delete that table's rows through their rowid; a change is optimistic and fails when
// another connection changed the row since it was read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/statement.h"

namespace ke::ado {

enum class LockType : int { ReadOnly = 1, Pessimistic = 2, Optimistic = 3 };

class Recordset {
 public:
  Recordset() = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Throws Error and stays closed on failure.
  void open(std::string_view sql, const ConnectionPtr& connection, LockType lock,
            const Params& params = {});
  void close();
  bool isOpen() const { return open_; }

  bool bof() const;
  bool eof() const;
  bool empty() const { return bof() && eof(); }
  void moveFirst();
  void moveNext();
  std::size_t recordCount() const { return rows_.size(); }

  int fieldCount() const { return cols_ ? static_cast<int>(cols_->names.size()) : 0; }
  const std::string& fieldName(int index) const { return cols_->names.at(index); }
  bool hasField(std::string_view name) const { return indexOf(name) >= 0; }

  // The column positions of a list of names (-1 for a name that is no column), made once per
  // statement: see detail::Columns::positions. Readers of whole records use these to read by
  // position instead of looking every name up on every read.
  const std::vector<int>& positions(
      const void* key, std::size_t count,
      const std::function<std::string_view(std::size_t)>& nameAt) const;

  // The stored values of the current row, by position, when they are what field() gives
  // (a current row, neither being added nor changed); else nullptr.
  const Value* storedRow() const;

  // Value of the current row (or of the row being added). Throws Error{kItemNotFound}.
  const Value& field(std::string_view name) const;
  const Value& field(int index) const;
  // Null rule helpers: Null reads as "", 0, 0.0, False.
  std::string text(std::string_view name) const { return field(name).toText(); }
  std::int32_t int32(std::string_view name) const { return field(name).toInt32(); }
  double number(std::string_view name) const { return field(name).toDouble(); }
  bool boolean(std::string_view name) const { return field(name).toBool(); }

  // Writing: addNew starts a new row; setField assigns a column of the current or new row;
  // update stores it. Read-only recordsets throw Error{kNotUpdatable}.
  void addNew();
  void setField(std::string_view name, Value value);
  void update();
  void deleteCurrent();
  bool updatable() const { return updatable_; }
  const std::string& baseTable() const { return baseTable_; }

 private:
  int indexOf(std::string_view name) const;
  void requireOpen() const;
  void requireWritable() const;
  void requireCurrent() const;

  ConnectionPtr connection_;
  bool open_ = false;
  bool updatable_ = false;
  LockType lock_ = LockType::ReadOnly;
  std::string baseTable_;
  std::string baseSchema_;
  std::shared_ptr<const detail::Columns> cols_;  // names, origins and the name index
  struct Row {
    std::int64_t rowid = 0;
    std::vector<Value> values;
  };
  std::vector<Row> rows_;
  std::size_t pos_ = 0;
  // Pending changes of the current or new row.
  bool adding_ = false;
  Row newRow_;
  std::vector<bool> dirty_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace ke::ado
