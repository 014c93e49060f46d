// The records start empty, their descriptors address distinct members, and every record that
// maps to a table matches that table of the application schema column for column.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "library/records/fields.h"

namespace {

using namespace KEIL05LIB;

// Visits the variant of member pointers in the descriptor, so the comparison uses the field's real
// type. Empty means equal to a value-initialised V: "" for a string, 0 for a number, false for a
// boolean.
template <class R>
bool isEmpty(const R& r, const Field<R>& f) {
  return std::visit(
      [&](auto m) {
        using V = std::remove_cvref_t<decltype(r.*m)>;
        return r.*m == V{};
      },
      f.member);
}

// Writes through the descriptor a value that isEmpty is sure to reject: "x", true or 1. The value
// has to differ from V{}, or the test could not tell a written field from an untouched one.
template <class R>
void setNonEmpty(R& r, const Field<R>& f) {
  std::visit(
      [&](auto m) {
        using V = std::remove_cvref_t<decltype(r.*m)>;
        // The branch is chosen at compile time because the lambda is instantiated for each member
        // type, and assigning "x" to a numeric member would not compile.
        if constexpr (std::is_same_v<V, std::string>) {
          r.*m = "x";
        } else if constexpr (std::is_same_v<V, bool>) {
          r.*m = true;
        } else {
          r.*m = 1;
        }
      },
      f.member);
}

template <class R>
class RecordTest : public ::testing::Test {};

using AllRecords = ::testing::Types<T_clsRV, T_clsPC, T_clsREPR, T_clsCNAE, T_clsCUBA, T_clsDO,
                                    T_clsREEF, T_clsIL, T_clsContratoFecha, T_clsContratoPosterior,
                                    T_clsGasto234, T_clsIngreso, T_clsEstadistica, Totales, T_clsES,
                                    T_clsSocioES, T_cls80, T_clsContrato80, T_clsGasto1>;
TYPED_TEST_SUITE(RecordTest, AllRecords);

// A default record is empty in every field, and writing one field through its descriptor
// changes that field alone: no two descriptors share a member or a name.
TYPED_TEST(RecordTest, StartsEmptyAndEachDescriptorOwnsOneField) {
  using R = TypeParam;
  const auto& fields = fieldsOf<R>();
  const R empty{};
  std::set<std::string> names;
  for (const auto& f : fields) {
    // insert returns false in second when the name is already in the set, which is how a repeated
    // name shows up.
    EXPECT_TRUE(names.insert(f.name).second) << "duplicate name " << f.name;
    EXPECT_TRUE(isEmpty(empty, f)) << f.name;
    // A fresh record for each descriptor keeps earlier writes from hiding or faking a change.
    R changed{};
    setNonEmpty(changed, f);
    // This also exercises the record's own comparison: a member it ignored would leave the two
    // records equal.
    EXPECT_NE(changed, empty) << f.name;
    for (const auto& other : fields) {
      // Descriptors are told apart by address, not by name, so two entries with the same name are
      // still checked against each other.
      if (&other != &f) {
        EXPECT_TRUE(isEmpty(changed, other)) << f.name << " touches " << other.name;
      }
    }
  }
}

struct Column {
  std::string name;
  std::string type;
  std::string defaultValue;  // "" when the column has none
};

// Gives the declared column type as the schema spells it. Several kinds share one type: dates are
// kept as TEXT, and both integer widths are INTEGER.
const char* sqlType(FieldType t) {
  switch (t) {
    case FieldType::Text:
    case FieldType::Date:
      return "TEXT";
    case FieldType::Int16:
    case FieldType::Int32:
      return "INTEGER";
    case FieldType::Double:
      return "REAL";
    case FieldType::Boolean:
      return "BOOLEAN";
  }
  return "?";
}

template <class R>
std::vector<Column> columnsOf() {
  std::vector<Column> out;
  for (const auto& f : fieldsOf<R>()) {
    // Fields not flagged as columns are left out, and the order of the rest is kept because the
    // test compares by position. The default is the text "0", since SQLite reports defaults as
    // text.
    if (f.column) out.push_back({f.name, sqlType(f.type), f.type == FieldType::Boolean ? "0" : ""});
  }
  return out;
}

// One table to check. The key lists its columns in primary key order, which may differ from their
// order in the table.
struct TableCase {
  const char* table;
  std::vector<Column> columns;  // in table order
  std::vector<std::string> key;
};

// Puts the four key columns shared by the project tables first, then the extra ones:
// keyOf({"QXKE_IDING"}) gives five names ending in QXKE_IDING.
std::vector<std::string> keyOf(std::initializer_list<const char*> extra) {
  std::vector<std::string> k{"QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SUBTIPO", "QXKE_IDPRO"};
  k.insert(k.end(), extra.begin(), extra.end());
  return k;
}

std::vector<Column> with(std::vector<Column> cols, Column extra) {
  cols.push_back(std::move(extra));
  return cols;
}

// Each table's columns must be exactly the record's column fields, in order, with the SQL type of
// the field's kind; Yes/No columns default to 0, no other column has a default. The projects
// table carries the edit lock after the record's columns.
TEST(ApplicationSchema, TablesMatchTheirRecords) {
  // T_clsContratoFecha describes two tables, so it appears twice. T_clsREEF and Totales have no
  // entry here.
  const std::vector<TableCase> cases = {
      {"TBQXDAGE", columnsOf<T_clsRV>(), {"DAGENIF", "DAGEDISCRI"}},
      {"TBQXPECO", columnsOf<T_clsPC>(), {"PECONIF", "PECODISCRI"}},
      {"TBQXREPR", columnsOf<T_clsREPR>(), {"REPRNIF", "REPRDISCRI", "REPRDNI"}},
      {"TBQXCNAE", columnsOf<T_clsCNAE>(), {"CNAENIF", "CNAEDISCRI", "CNAECOD"}},
      {"TBQXCUBA", columnsOf<T_clsCUBA>(), {"CUBANIF", "CUBADISCRI", "CUBANCU"}},
      {"TBQXDOCU", columnsOf<T_clsDO>(), {"DOCUNIF", "DOCUDISCRI", "DOCUCODDOC"}},
      {"TBQXILPR", with(columnsOf<T_clsIL>(), {"QXKE_BLOQUEO", "INTEGER", "0"}), keyOf({})},
      {"TBQXILDC", columnsOf<T_clsContratoFecha>(), keyOf({"QXKE_IDCON"})},
      {"TBQXILCP", columnsOf<T_clsContratoPosterior>(), keyOf({"QXKE_IDCON"})},
      {"TBQXILGC", columnsOf<T_clsGasto234>(), keyOf({"QXKE_IDGASTO"})},
      {"TBQXILIN", columnsOf<T_clsIngreso>(), keyOf({"QXKE_IDING"})},
      {"TBQXILCO", columnsOf<T_clsEstadistica>(), keyOf({"QXKE_SEXO", "QXKE_EDAD"})},
      {"DBQXESPR", columnsOf<T_clsES>(), {"QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SUBTIPO"}},
      {"DBQXESSO",
       columnsOf<T_clsSocioES>(),
       {"QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SUBTIPO", "QXKE_IDSO"}},
      {"DBQX80PR", columnsOf<T_cls80>(), {"QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SUBTIPO"}},
      {"DBQX80DC",
       columnsOf<T_clsContrato80>(),
       {"QXKE_NIF", "QXKE_DISCRIMI", "QXKE_SUBTIPO", "QXKE_IDCON"}},
      {"DBQXILGP", columnsOf<T_clsGasto1>(), keyOf({"QXKE_IDGASTO"})},
      {"DBQXILDC", columnsOf<T_clsContratoFecha>(), keyOf({"QXKE_IDCON"})},
  };

  std::ifstream in(std::string(KE_SCHEMA_DIR) + "/application.sql");
  ASSERT_TRUE(in) << "schema file not found under " << KE_SCHEMA_DIR;
  std::stringstream sql;
  sql << in.rdbuf();

  sqlite3* db = nullptr;
  // An in-memory database starts empty, so the tables found below come from the script alone.
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    sqlite3_stmt* st = nullptr;
    const std::string pragma = std::string("PRAGMA table_info(") + c.table + ")";
    // For a table that does not exist this still prepares and then yields no rows, so a missing
    // table is reported by the name comparison below.
    ASSERT_EQ(sqlite3_prepare_v2(db, pragma.c_str(), -1, &st, nullptr), SQLITE_OK);
    std::vector<Column> actual;
    std::vector<std::pair<int, std::string>> keyParts;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Result columns 1, 2, 4 and 5 hold the name, declared type, default and key position. The
      // text is copied at once because SQLite's pointers last only until the next step or
      // finalize.
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      // The pointer is null when the column has no default, which becomes "" to match Column.
      const auto* dflt = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
      actual.push_back({name, type, dflt ? dflt : ""});
      // The key position counts from 1, and 0 marks a column outside the primary key.
      if (int pk = sqlite3_column_int(st, 5); pk > 0) keyParts.emplace_back(pk, name);
    }
    sqlite3_finalize(st);

    const auto names = [](const std::vector<Column>& cols) {
      std::vector<std::string> out;
      for (const auto& col : cols) out.push_back(col.name);
      return out;
    };
    EXPECT_EQ(names(actual), names(c.columns));
    // With different counts the loop below could index past the shorter list. The name check has
    // already failed by then, so the next table is taken.
    if (actual.size() != c.columns.size()) continue;
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].type, c.columns[i].type) << c.columns[i].name;
      EXPECT_EQ(actual[i].defaultValue, c.columns[i].defaultValue) << c.columns[i].name;
    }
    // Rows arrive in table order, so sorting the pairs by position restores the key order: (2, B),
    // (1, A) becomes A, B.
    std::sort(keyParts.begin(), keyParts.end());
    std::vector<std::string> key;
    for (const auto& [pos, name] : keyParts) key.push_back(name);
    EXPECT_EQ(key, c.key);
  }
  sqlite3_close(db);
}

}  // namespace
