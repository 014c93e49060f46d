// Printing an application to PDF files with the program's report engine and the seven
// application forms: reports 1 to 3 and, for each checked insertion project, the four project
// reports twice (page count, then print). The entity has 10 or 100 checked projects.

#include <sys/resource.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

#include "app/export/impresion.h"
#include "app/shell/module_state.h"
#include "bench/bench_support.h"
#include "library/keado05.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tests/export/support/print_fixture.h"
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
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(root + "pdf"));
  }
};

void BM_PrintApplication(benchmark::State& state) {
  Folder folder(static_cast<int>(state.range(0)));
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder.dir.path() / "pdf");
    state.ResumeTiming();
    auto engine = ke::report::makeReportEngine();
    ke::exporting::PrintServices services;
    services.engine = engine.get();
    if (ke::exporting::Imprime_Solicitud(services) != ke::exporting::PrintResult::Printed) {
      state.SkipWithError("the print failed");
      break;
    }
    ++runs;
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["reports"] = 3 + 8 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_PrintApplication)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return ke::bench::runWithMedians(argc, argv,
                                   {{"BM_PrintApplication/100", "BM_PrintApplication/10"}});
}
