// The start-up lock reset on a database of 100,000 project rows (5,000 entities with 20
// projects each), ten of them locked:
//  (a) as the program does it, rewriting only the locked rows;
//  (b) as every row rewritten (the whole table set to 0), for comparison.

#include <string>

#include "app/shell/project_locks.h"
#include "bench/bench_support.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"

using ke::bench::largeDatabase;

namespace {

const std::string& database() { return largeDatabase(5000, 20); }

void lockTen() {
  ke::ado::Connection c;
  c.setConnectionString(ke::ado::buildConnectionString(database()));
  c.open();
  c.execute("UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE rowid % 10000 = 7");
}

void BM_a_ResetLockedRowsOnly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    lockTen();
    state.ResumeTiming();
    if (MDIIL05::Desbloquea_Proyectos(database(), "", "") != 0) state.SkipWithError("reset");
  }
}

void BM_b_ResetEveryRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    lockTen();
    state.ResumeTiming();
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(database()));
    c.setMode(ke::ado::kModeShareExclusive);
    c.open();
    c.execute("UPDATE TBQXILPR SET QXKE_BLOQUEO = 0");
  }
}

}  // namespace

BENCHMARK(BM_a_ResetLockedRowsOnly);
BENCHMARK(BM_b_ResetEveryRow);

int main(int argc, char** argv) {
  return ke::bench::runWithMedians(argc, argv, {{"BM_b_ResetEveryRow", "BM_a_ResetLockedRowsOnly"}});
}
