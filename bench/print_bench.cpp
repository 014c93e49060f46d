// Printing an application with the program's report engine and the seven application forms:
// reports 1 to 3 and, for each checked insertion project, the four project reports twice (page
// count, then print). The entity has 10 or 100 checked projects. Printer runs go to numbered
// PDF files (KEIL05_PRINT_PDF_DIR) or, as a user prints, to the default printer: a queue of
// a print system started for the benchmark.

#include <sys/resource.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/export/impresion.h"
#include "app/shell/module_state.h"
#include "bench/bench_support.h"
#include "library/keado05.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tests/export/support/print_fixture.h"
#ifndef KE_NO_PRINT_SYSTEM
#include "tests/support/print_system.h"
#endif
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder with the entity and `projects` checked insertion projects.
struct Folder {
  ke::test::TempDir dir;
  explicit Folder(int projects) {
    const std::string res = KE_RESOURCES_DIR;
    const std::string root = dir.path().string() + "/";
    const std::pair<std::string, std::string> dbs[] = {
        {root + "IL05.MDB", readAll(res + "/schema/application.sql") +
                                readAll(res + "/demo/application-demo.sql") +
                                print_fixture::applicationRows(projects)},
        {root + "AUX05.MDB",
         readAll(res + "/schema/auxiliary.sql") + readAll(res + "/demo/auxiliary-demo.sql")}};
    for (const auto& [path, sql] : dbs) {
      ke::test::makeDatabase(path, sql);
      ke::ado::Connection c;
      c.setConnectionString(ke::ado::buildConnectionString(path));
      c.open();
      ke::ado::setDatabasePassword(c, "bench-password");
      c.close();
    }
    fs::create_directories(root + "informes");
    std::ofstream ini(root + "KEIL05.ini");
    ini << "[Informes]\nUBIRPT=" << root << "informes/\n";
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "RPT0" + std::to_string(i) + ".json";
      fs::copy_file(res + "/reports/" + name, root + "informes/" + name);
      ini << "RPT0" << i << "=" << name << "\n";
    }
    ini.close();
    ModVar::gsUbica = root;
    ModVar::gsBaseIL = "IL05.MDB";
    ModVar::gsBaseAX = "AUX05.MDB";
    ModVar::gsContrasena = "bench-password";
    ModVar::gsFicheroIni = root + "KEIL05.ini";
    ModVar::gsNif = print_fixture::kNif;
    ModVar::gsDiscrimi = print_fixture::kDiscrimi;
    ModVar::gsHash = "9F8E7D6C5B4A3921";
  }
};

bool printOnce() {
  auto engine = ke::report::makeReportEngine();
  ke::exporting::PrintServices services;
  services.engine = engine.get();
  return ke::exporting::Imprime_Solicitud(services) == ke::exporting::PrintResult::Printed;
}

void peakMemory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["reports"] = 3 + 8 * static_cast<double>(state.range(0));
}

void BM_PrintApplication(benchmark::State& state) {
  Folder folder(static_cast<int>(state.range(0)));
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString((folder.dir.path() / "pdf").string()));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder.dir.path() / "pdf");
    state.ResumeTiming();
    if (!printOnce()) {
      state.SkipWithError("the print failed");
      break;
    }
  }
  qunsetenv("KEIL05_PRINT_PDF_DIR");
  peakMemory(state);
}
BENCHMARK(BM_PrintApplication)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifndef KE_NO_PRINT_SYSTEM
// The same print to the default printer. The time is the program's, until the print returns
// with every job handed to the queue; `queue_s` is how much longer the queue took to finish
// the last job, and every job is checked to have completed with its document.
void BM_PrintApplicationToPrinter(benchmark::State& state) {
  Folder folder(static_cast<int>(state.range(0)));
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  std::string why;
  auto cups = ke::test::PrintSystem::start({}, why);
  if (!cups) {
    state.SkipWithError(("no print system: " + why).c_str());
    return;
  }
  cups->useForThisProcess();
  const std::size_t jobsPerPrint = 3 + 4 * static_cast<std::size_t>(state.range(0));
  std::size_t jobs = 0;
  double queue = 0;
  for (auto _ : state) {
    if (!printOnce()) {
      state.SkipWithError("the print failed");
      break;
    }
    state.PauseTiming();
    const auto printed = std::chrono::steady_clock::now();
    jobs += jobsPerPrint;
    const auto done = cups->waitForJobs(jobs, std::chrono::minutes(10));
    queue += std::chrono::duration<double>(std::chrono::steady_clock::now() - printed).count();
    const bool written =
        done && done->size() == jobs && std::all_of(done->begin(), done->end(), [](const auto& j) {
          return j.state == ke::test::PrintSystem::kCompleted && !j.pdf.empty();
        });
    if (!written) {
      state.SkipWithError("the queue did not complete every job");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["queue_s"] = benchmark::Counter(queue, benchmark::Counter::kAvgIterations);
  peakMemory(state);
}
BENCHMARK(BM_PrintApplicationToPrinter)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
#endif

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return ke::bench::runWithMedians(argc, argv,
                                   {{"BM_PrintApplication/100", "BM_PrintApplication/10"}});
}
