// What one library call costs: every call opens and closes its own connection.
//  (a) connect + probe + close; (b) one keyed read of a project row by that rule;
//  (c) the same read as a prepared statement on a connection kept open (3 columns, and the
//  whole row by position: the limit a per-call read is held to);
// and the pieces that (a) and (b) are made of.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "library/keado05.h"
#include "library/per_call.h"
#include "library/record_io.h"
#include "library/records/fields.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/sql_functions.h"

using namespace KEIL05LIB;
using ke::bench::entityNif;
using ke::bench::largeDatabase;

namespace {

// Callers bind the tax number, "0", "IL" and the project number in this order. With SELECT *,
// column positions follow the table's own order.
const char* kKeyedRead =
    "SELECT * FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ?";

void BM_a_ConnectProbeClose(benchmark::State& state) {
  // Fetched before the loop, so building the database on the first call is not timed.
  const std::string& db = largeDatabase();
  KEADO05 ado;
  for (auto _ : state) {
    ConnectionPtr c;
    // ConectaADO returns 0 on success. The KEADO05 object is reused, while the connection is new
    // in each iteration.
    if (ado.ConectaADO(c, db) != 0) state.SkipWithError("connect");
    ado.DesConectaADO(c);
  }
}

void BM_b_PerCallKeyedRead(benchmark::State& state) {
  const std::string& db = largeDatabase();
  std::unique_ptr<_KEADO05> ref;
  int i = 0;
  for (auto _ : state) {
    ++i;
    // Built inside the loop so that each read pays for its own call object; ref outlives the
    // iterations. rs is declared later and is therefore destroyed before call.
    PerCall call(ref, db, "", "");
    // The remainders keep the keys within the default 1000 entities and 20 projects: i = 999 reads
    // entity 1000, project 20, and i = 1000 goes back to entity 1, project 1.
    RecordsetPtr rs = call.open(kKeyedRead, {entityNif(1 + i % 1000), "0", "IL", 1 + i % 20});
    T_clsIL p;
    if (!rs || rs->eof())
      state.SkipWithError("read");
    else
      readRow(*rs, p);
    benchmark::DoNotOptimize(p);
  }
}

// The lower bound for a keyed read: opening and preparing happen once, outside the timing, and
// just binding, stepping and copying three columns are measured.
void BM_c_PreparedKeyedRead(benchmark::State& state) {
  const std::string& db = largeDatabase();
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, kKeyedRead, -1, &st, nullptr);
  int i = 0;
  for (auto _ : state) {
    ++i;
    const std::string nif = entityNif(1 + i % 1000);
    sqlite3_bind_text(st, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "0", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "IL", -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 4, 1 + i % 20);
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("read");
    T_clsIL p;
    // Positions 0, 2 and 9 depend on the table's column order, so a schema change can shift them.
    // The strings are copied into p because SQLite's text pointers do not survive the reset.
    p.QXKE_NIF = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    p.QXKE_IDPRO = sqlite3_column_int(st, 2);
    p.QXKE_DENCOR = reinterpret_cast<const char*>(sqlite3_column_text(st, 9));
    benchmark::DoNotOptimize(p);
    // A stepped statement must be reset before the next iteration can bind new values to it.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
}

// (c) for the whole row: the same prepared statement on a connection kept open, every column
// of the row read by position straight into the record. What a per-call read is held to.
// `flags` adds to the open's flags (the layer opens its handles without SQLite's mutex).
void preparedKeyedReadWholeRow(benchmark::State& state, int flags) {
  const std::string& db = largeDatabase();
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE | flags, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, kKeyedRead, -1, &st, nullptr);
  // Each field's column, found once before the loop (the row's columns are not all the
  // record's, nor in its order).
  const auto& fields = fieldsOf<T_clsIL>();
  // -1 marks a field without a column in this row, and the read loop skips it. The names are
  // matched without regard to ASCII case.
  std::vector<int> at(fields.size(), -1);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      if (fields[f].column && sqlite3_stricmp(fields[f].name, sqlite3_column_name(st, c)) == 0) {
        at[f] = c;
        break;
      }
    }
  }
  int i = 0;
  for (auto _ : state) {
    ++i;
    const std::string nif = entityNif(1 + i % 1000);
    sqlite3_bind_text(st, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "0", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "IL", -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 4, 1 + i % 20);
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("read");
    T_clsIL p;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const int c = at[f];
      if (c < 0) continue;
      // member is a pointer to a member whose type varies by field; visit instantiates the lambda
      // for each type, and if constexpr keeps just the SQLite getter that suits it.
      std::visit(
          [&](auto member) {
            using M = std::remove_reference_t<decltype(p.*member)>;
            if constexpr (std::is_same_v<M, std::string>) {
              // A NULL column becomes an empty string: the pointer is replaced by "" and the byte
              // count is 0. Taking the length from SQLite also keeps text with embedded zero bytes
              // whole.
              const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
              (p.*member).assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
            } else if constexpr (std::is_same_v<M, bool>) {
              p.*member = sqlite3_column_int64(st, c) != 0;
            } else if constexpr (std::is_same_v<M, double>) {
              p.*member = sqlite3_column_double(st, c);
            } else {
              p.*member = static_cast<M>(sqlite3_column_int64(st, c));
            }
          },
          fields[f].member);
    }
    benchmark::DoNotOptimize(p);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
}

void BM_c_all_PreparedKeyedReadWholeRow(benchmark::State& state) {
  preparedKeyedReadWholeRow(state, 0);
}
// Same work without the connection's mutex, so its distance from the previous benchmark is the
// cost of locking. Such a handle must not be used by two threads at once.
void BM_c_all_nomutex_PreparedKeyedReadWholeRow(benchmark::State& state) {
  preparedKeyedReadWholeRow(state, SQLITE_OPEN_NOMUTEX);
}

// The pieces.
void BM_part_SqliteOpenClose(benchmark::State& state) {
  // Opening does not yet read the schema, so this measures the handle alone.
  const std::string& db = largeDatabase();
  for (auto _ : state) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_close(h);
  }
}

void BM_part_OpenAndReadSchema(benchmark::State& state) {
  const std::string& db = largeDatabase();
  for (auto _ : state) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // The first query makes SQLite read the file's schema, which opening had postponed; the extra
    // time over BM_part_SqliteOpenClose is that read plus the query.
    sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  }
}

void BM_part_PresenceLock(benchmark::State& state) {
  const std::string side = ke::ado::presenceFilePath(largeDatabase());
  for (auto _ : state) {
    const int fd = ::open(side.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Zero initialization matters: l_len 0 extends the lock to the end of the file, and
    // open-file-description locks require l_pid 0. Closing fd releases the lock, so no explicit
    // unlock is needed.
    struct flock lk {};
    lk.l_type = F_RDLCK;
    lk.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &lk);
    ::close(fd);
  }
}

// The connection is opened once outside the timing, which leaves the cost of the recordset and
// readRow. Set against the whole-row prepared read, it shows what the layer adds without any
// connecting.
void BM_part_RecordsetOnOpenConnection(benchmark::State& state) {
  auto c = std::make_shared<ke::ado::Connection>();
  c->setConnectionString(ke::ado::buildConnectionString(largeDatabase()));
  c->open();
  int i = 0;
  for (auto _ : state) {
    ++i;
    ke::ado::Recordset rs;
    rs.open(kKeyedRead, c, ke::ado::LockType::Optimistic,
            {entityNif(1 + i % 1000), "0", "IL", 1 + i % 20});
    T_clsIL p;
    readRow(rs, p);
    benchmark::DoNotOptimize(p);
  }
}

void BM_part_ConnectWithPassword(benchmark::State& state) {
  // The library calls this function several times, for calibration and repetitions; the static
  // path makes the protected copy once.
  static std::string copy;
  if (copy.empty()) {
    // A copy, because a password on the shared file would affect the other benchmarks. It sits in
    // the same temporary folder and is removed with it.
    copy = std::filesystem::path(largeDatabase()).parent_path() / "PROTECTED.MDB";
    std::filesystem::copy_file(largeDatabase(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(copy));
    c.open();
    ke::ado::setDatabasePassword(c, "demo");
  }
  KEADO05 ado;
  for (auto _ : state) {
    ConnectionPtr c;
    // Same loop as BM_a_ConnectProbeClose, so the difference between them is the price of the
    // password.
    if (ado.ConectaADO(c, copy, "", "demo") != 0) state.SkipWithError("connect");
    ado.DesConectaADO(c);
  }
}

}  // namespace

BENCHMARK(BM_a_ConnectProbeClose);
BENCHMARK(BM_b_PerCallKeyedRead);
BENCHMARK(BM_c_PreparedKeyedRead);
BENCHMARK(BM_c_all_PreparedKeyedReadWholeRow);
BENCHMARK(BM_c_all_nomutex_PreparedKeyedReadWholeRow);
BENCHMARK(BM_part_SqliteOpenClose);
BENCHMARK(BM_part_OpenAndReadSchema);
BENCHMARK(BM_part_PresenceLock);
BENCHMARK(BM_part_RecordsetOnOpenConnection);
BENCHMARK(BM_part_ConnectWithPassword);

// Each pair is numerator, then denominator, spelled exactly as the registered function: a misspelt
// name prints no ratio. A result of 2.00 means the first takes twice as long as the second.
int main(int argc, char** argv) {
  return ke::bench::runWithMedians(
      argc, argv,
      {{"BM_b_PerCallKeyedRead", "BM_c_PreparedKeyedRead"},
       {"BM_b_PerCallKeyedRead", "BM_c_all_PreparedKeyedReadWholeRow"},
       {"BM_b_PerCallKeyedRead", "BM_c_all_nomutex_PreparedKeyedReadWholeRow"},
       {"BM_part_RecordsetOnOpenConnection", "BM_c_all_PreparedKeyedReadWholeRow"}});
}
