/*
 * Builds the database that the benchmarks read, and runs them while collecting their medians.
 * largeDatabase fills one SQLite file on its first call and returns the same path afterwards, so
 * sizes passed to later calls have no effect. runWithMedians adds its own options to the command
 * line, lets MedianReporter fill its map during the usual console report, then prints the medians
 * and ratios from that map.
 */
#include "bench/bench_support.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace ke::bench {
namespace {

// Deletes its directory tree when destroyed; an empty path means that no folder was made. The
// error_code overload keeps a failed removal from throwing out of the destructor.
struct Folder {
  std::filesystem::path path;
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void exec(sqlite3* db, const std::string& sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
    // SQLite allocated msg, so its text is copied before it is freed and the copy goes into the
    // exception.
    std::string why = msg ? msg : "";
    sqlite3_free(msg);
    throw std::runtime_error(why);
  }
}

class MedianReporter : public ::benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        // The key is the bare function name, without suffixes such as the repetition count, so it
        // matches the names in the ratio pairs. Benchmarks that differ just in their arguments
        // would share one entry.
        medians[r.run_name.function_name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// A 0 followed by eight padded digits: entity 7 gives "000000007". The inserts and the benchmarks'
// lookups both build keys here, so they agree.
std::string entityNif(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0%08d", i);
  return buf;
}

const std::string& largeDatabase(int entities, int projects) {
  static Folder folder;
  static std::string path;
  if (!path.empty()) return path;
  std::string pattern = (std::filesystem::temp_directory_path() / "keil05-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  folder.path = pattern;
  path = (folder.path / "IL05.MDB").string();
  std::ifstream in(std::string(KE_SCHEMA_DIR) + "/application.sql");
  std::stringstream schema;
  schema << in.rdbuf();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  exec(db, schema.str());
  // One transaction for all the rows: otherwise each insert, 21000 of them with the default sizes,
  // would be a commit of its own.
  exec(db, "BEGIN");
  sqlite3_stmt* ent = nullptr;
  sqlite3_stmt* pro = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('', ?, '0', ?)",
      -1, &ent, nullptr);
  sqlite3_prepare_v2(
      db,
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
      "QXKE_DENCOR, QXKE_GASTO1, QXKE_GASTO2) VALUES (?, '0', 'IL', ?, ?, ?, 0, 0)",
      -1, &pro, nullptr);
  for (int e = 1; e <= entities; ++e) {
    const std::string nif = entityNif(e);
    const std::string name = "ENTIDAD DE PRUEBA " + std::to_string(e);
    sqlite3_bind_text(ent, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ent, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(ent);
    sqlite3_reset(ent);
    for (int p = 1; p <= projects; ++p) {
      const std::string title = "PROYECTO " + std::to_string(p);
      sqlite3_bind_text(pro, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(pro, 2, p);
      sqlite3_bind_text(pro, 3, p % 2 ? "I" : "C", -1, SQLITE_STATIC);
      sqlite3_bind_text(pro, 4, title.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(pro);
      sqlite3_reset(pro);
    }
  }
  // Statements go before the connection, since sqlite3_close refuses to close one that still has
  // unfinalized statements.
  sqlite3_finalize(ent);
  sqlite3_finalize(pro);
  exec(db, "COMMIT");
  sqlite3_close(db);
  return path;
}

int runWithMedians(int argc, char** argv,
                   const std::vector<std::pair<std::string, std::string>>& ratios) {
  // args holds pointers into reps and only, so both strings must live as long as the library may
  // read the arguments.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=7";
  std::string only = "--benchmark_report_aggregates_only=true";
  args.push_back(reps.data());
  args.push_back(only.data());
  int n = static_cast<int>(args.size());
  ::benchmark::Initialize(&n, args.data());
  MedianReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout << "\nMedians (microseconds):\n";
  for (const auto& [name, t] : reporter.medians) {
    // Times arrive in nanoseconds, the library's default unit, hence the division by 1000.
    std::printf("  %-40s %10.2f\n", name.c_str(), t / 1000.0);
  }
  for (const auto& [num, den] : ratios) {
    // A benchmark filter can leave either name without a median; its ratio is then skipped.
    if (reporter.medians.count(num) && reporter.medians.count(den)) {
      std::printf("Ratio %s / %s = %.2f\n", num.c_str(), den.c_str(),
                  reporter.medians[num] / reporter.medians[den]);
    }
  }
  ::benchmark::Shutdown();
  return 0;
}

}  // namespace ke::bench
