#pragma once
// Building blocks shared by the record-store operations: a key condition with its bound
// values, "next number = highest + 1" under a parent key, storing one row by its key
// inside one transaction, deleting one row by its key, reading the first row of a key (or
// the one project of an entity and subtype) and one aggregate. Each runs one call under the
// per-call connection rule.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "library/interfaces.h"
#include "library/per_call.h"
#include "library/record_io.h"

namespace KEIL05LIB::store {

// Where a call connects: database path, workgroup file and password, as the caller gave them.
struct Target {
  const std::string& base;
  const std::string& basSys;
  const std::string& password;
};

// A call that connects with no workgroup file and no password.
inline Target withoutLogin(const std::string& base) {
  static const std::string none;
  return {base, none, none};
}

// Equality on key columns; the values travel as bound parameters.
class Key {
 public:
  Key(std::initializer_list<std::pair<const char*, ke::ado::Value>> parts) {
    for (const auto& [column, value] : parts) add(column, value);
  }
  Key& with(const char* column, const ke::ado::Value& value) & {
    add(column, value);
    return *this;
  }
  Key with(const char* column, const ke::ado::Value& value) && {
    add(column, value);
    return std::move(*this);
  }
  const std::string& where() const { return where_; }
  const Params& params() const { return params_; }

 private:
  void add(const char* column, const ke::ado::Value& value) {
    where_ += where_.empty() ? " WHERE " : " AND ";
    where_ += column;
    where_ += " = ?";
    params_.push_back(value);
  }
  std::string where_;
  Params params_;
};

// The three columns that name an entity and subtype.
inline Key entityKey(const std::string& nif, const std::string& discrimi,
                     const std::string& subtipo) {
  return Key{{"QXKE_NIF", nif}, {"QXKE_DISCRIMI", discrimi}, {"QXKE_SUBTIPO", subtipo}};
}

// The four columns that name a project, shared by the project table and its child tables.
inline Key projectKey(const std::string& nif, const std::string& discrimi,
                      const std::string& subtipo, std::int32_t idpro) {
  return entityKey(nif, discrimi, subtipo).with("QXKE_IDPRO", idpro);
}

// The next number of `column` under `parent`: the highest stored one plus 1, or 1 when there
// is none. Nothing when the connection or the query could not be opened, or when the highest
// stored number is already the largest a number can hold.
inline NumberResult nextNumber(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table,
                               const char* column, const Key& parent) {
  PerCall call(ado, db.base, db.basSys, db.password);
  if (!call.connected()) return std::nullopt;
  RecordsetPtr rs =
      call.open(std::string("SELECT MAX(") + column + ") AS NRO FROM " + table + parent.where(),
                parent.params());
  if (!rs) return std::nullopt;
  const ke::ado::Value& nro = rs->field("NRO");
  if (nro.isNull()) return 1;
  const std::int64_t next = nro.toInt64() + 1;
  if (next > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(next);
}

// When a store adds a row rather than changing the one its key finds.
enum class AddRow {
  Always,       // insert without looking (a second row with a stored key is refused)
  WhenMissing,  // change the row found, insert when there is none
  Never,        // change the row found, do nothing when there is none
};

inline AddRow addRowFor(Modo_Grabar modo) {
  return modo == Modo_Grabar::NUEVO ? AddRow::Always : AddRow::WhenMissing;
}

// Stores one row of `table` selected by `key`, in one transaction: `assign(rs, inserting)`
// sets the columns of the new or found row; an `assign` that returns a bool may refuse the
// row with false, and then nothing is written and the store gives false. True when a row was
// stored; false when the connection or the selection could not be opened, or (AddRow::Never)
// no row was found. A database error after the selection is open reaches the caller, with
// nothing written.
template <class Assign>
bool storeRow(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table, const Key& key,
              AddRow add, Assign&& assign) {
  PerCall call(ado, db.base, db.basSys, db.password);
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(std::string("SELECT * FROM ") + table + key.where(), key.params());
    if (!rs) return false;
    const bool inserting = add == AddRow::Always || (add == AddRow::WhenMissing && rs->eof());
    if (!inserting && rs->eof()) return false;
    if (inserting) rs->addNew();
    if constexpr (std::is_void_v<decltype(assign(*rs, inserting))>) {
      assign(*rs, inserting);
    } else if (!assign(*rs, inserting)) {
      return false;
    }
    rs->update();
    return true;
  });
}

// Stores a numbered row the way storeRow does: every column when the row is added, every
// column but `number` when a stored one is changed. A row is added only when `numbered`
// (numbering handed out its numbers); otherwise the store gives false.
template <class R>
bool storeNumberedRow(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table,
                      const Key& key, AddRow add, const R& record, const char* number,
                      bool numbered) {
  return storeRow(ado, db, table, key, add, [&](ke::ado::Recordset& rs, bool inserting) {
    if (!inserting) {
      assignRow(rs, record, {number});
      return true;
    }
    if (!numbered) return false;
    assignRow(rs, record);
    return true;
  });
}

// Deletes the first row of `table` selected by `key`. True when a row was deleted.
inline bool deleteRow(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table,
                      const Key& key) {
  PerCall call(ado, db.base, db.basSys, db.password);
  if (!call.connected()) return false;
  return call.write([&] {
    RecordsetPtr rs = call.open(std::string("SELECT * FROM ") + table + key.where(), key.params());
    if (!rs || rs->eof()) return false;
    rs->deleteCurrent();
    return true;
  });
}

// What a read of the first row of a key found.
enum class Found {
  Row,       // the row, read into the record
  NoRow,     // no row has the key
  Unopened,  // the connection or the selection could not be opened
};

// Reads the first row of `table` selected by `key` into `record`, which stays untouched
// unless Found::Row.
template <class R>
Found findFirst(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table, const Key& key,
                R& record, T_Bloqueo lock = T_Bloqueo::Sin_Bloqueo) {
  PerCall call(ado, db.base, db.basSys, db.password);
  if (!call.connected()) return Found::Unopened;
  RecordsetPtr rs =
      call.open(std::string("SELECT * FROM ") + table + key.where(), key.params(), lock);
  if (!rs) return Found::Unopened;
  if (rs->eof()) return Found::NoRow;
  R read = record;
  readRow(*rs, read);
  record = std::move(read);
  return Found::Row;
}

// Reads the first row of `table` selected by `key` into `record`. False, with the record
// untouched, when there is no such row or the connection or selection could not be opened.
template <class R>
bool readFirst(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table, const Key& key,
               R& record, T_Bloqueo lock = T_Bloqueo::Sin_Bloqueo) {
  return findFirst(ado, db, table, key, record, lock) == Found::Row;
}

// Reads into `project` the project of an entity and subtype in `table`, for the project kinds
// kept one per entity and subtype, with no project number: the stored one with NUEVO false or,
// when none is stored, a new one of the given service, type and year with NUEVO true. False,
// with `project` untouched, when the connection or the selection could not be opened.
template <class P>
bool readEntityProject(std::unique_ptr<_KEADO05>& ado, const Target& db, const char* table,
                       const std::string& nif, const std::string& discrimi,
                       const std::string& servicio, const std::string& tipo,
                       const std::string& subtipo, const std::string& anio, P& project) {
  P p;
  const Found found = findFirst(ado, db, table, entityKey(nif, discrimi, subtipo), p);
  if (found == Found::Unopened) return false;
  if (found == Found::NoRow) {
    p.QXKE_NIF = nif;
    p.QXKE_DISCRIMI = discrimi;
    p.QXKE_SERV = servicio;
    p.QXKE_TIPO = tipo;
    p.QXKE_SUBTIPO = subtipo;
    p.QXKE_ANIO = anio;
  }
  p.NUEVO = found == Found::NoRow;
  project = std::move(p);
  return true;
}

// Runs one aggregate `select` (e.g. "SUM(X) AS A, SUM(Y) AS B") over the rows of `table`
// selected by `key`, and hands its single row to `take`. False when the connection or the
// query could not be opened.
template <class Take>
bool aggregate(std::unique_ptr<_KEADO05>& ado, const Target& db, const std::string& select,
               const char* table, const Key& key, Take&& take) {
  PerCall call(ado, db.base, db.basSys, db.password);
  if (!call.connected()) return false;
  RecordsetPtr rs = call.open("SELECT " + select + " FROM " + table + key.where(), key.params());
  if (!rs || rs->eof()) return false;
  take(*rs);
  return true;
}

}  // namespace KEIL05LIB::store
