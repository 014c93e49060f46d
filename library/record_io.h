#pragma once
// Reading a found row into a record and assigning a record's fields to a row, column by
// column through the record's field table, with the common Null rule: a Null text or date
// reads as "", a Null number as 0; Boolean and key columns are read as they are (a Null
// there reads as False, "" or 0 by type).

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "library/records/fields.h"
#include "platform/ado/recordset.h"

namespace KEIL05LIB {

inline bool isEmptyDate(const std::string& s) { return s.empty() || s == "//"; }

// The columns are found by name once per statement and record kind, then read by position.
template <class R>
void readRow(const ke::ado::Recordset& rs, R& record) {
  const auto& fields = fieldsOf<R>();
  const std::vector<int>& at = rs.positions(
      &fields, fields.size(), [&](std::size_t i) { return std::string_view(fields[i].name); });
  const ke::ado::Value* row = rs.storedRow();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto& f = fields[i];
    if (!f.column) continue;
    const ke::ado::Value& v = at[i] < 0 ? rs.field(f.name)  // throws
                              : row     ? row[at[i]]
                                        : rs.field(at[i]);
    std::visit(
        [&](auto member) {
          using M = std::remove_reference_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<M, std::string>) {
            if (const std::string* text = v.text()) {
              record.*member = *text;
            } else {
              record.*member = v.toText();
            }
          } else if constexpr (std::is_same_v<M, bool>) {
            record.*member = v.toBool();
          } else if constexpr (std::is_same_v<M, double>) {
            record.*member = v.toDouble();
          } else {
            record.*member = static_cast<M>(v.toInt64());
          }
        },
        f.member);
  }
}

// The value a field is stored as; an empty date becomes Null when emptyDateAsNull.
template <class R>
ke::ado::Value fieldValue(const Field<R>& f, const R& record, bool emptyDateAsNull = true) {
  return std::visit(
      [&](auto member) -> ke::ado::Value {
        const auto& x = record.*member;
        using M = std::remove_cvref_t<decltype(x)>;
        if constexpr (std::is_same_v<M, std::string>) {
          if (f.type == FieldType::Date && emptyDateAsNull && isEmptyDate(x))
            return ke::ado::Null{};
          return ke::ado::Value(x);
        } else {
          return ke::ado::Value(x);
        }
      },
      f.member);
}

inline bool listed(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Assigns every column field of the record to the recordset's current (or new) row, except
// those named in `skip`.
template <class R>
void assignRow(ke::ado::Recordset& rs, const R& record,
               std::initializer_list<std::string_view> skip = {}, bool emptyDateAsNull = true) {
  for (const auto& f : fieldsOf<R>()) {
    if (!f.column || listed(skip, f.name)) continue;
    rs.setField(f.name, fieldValue(f, record, emptyDateAsNull));
  }
}

}  // namespace KEIL05LIB
