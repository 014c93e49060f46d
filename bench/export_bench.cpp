// Exporting an entity's application from the Exportar click to the package delivered in the
// sending folder: account check, temporary folder, export database (one transaction),
// descriptor, seal and package through the packaging component, delivery copy, EXPORTA row.
// The entity has n checked projects, half of them contracting; each project has 20
// expenses, 5 incomes and 8 statistics rows, and each contracting one 10 contracts to date
// and 10 later contracts. Measured at 10, 100 and 1,000 projects: the time should grow
// linearly (each project's copy finds its rows by the project-number index).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/export/exportacion.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "bench/bench_support.h"
#include "library/keado05.h"
#include "library/kerv05.h"
#include "tests/export/support/export_fixture.h"
#include "tools/admin/admin.h"

namespace {
namespace fs = std::filesystem;
using namespace ModVar;

constexpr const char* kNif = " A0000001";

struct Scene {
  std::string folder;
  explicit Scene(int projects) {
    std::string pattern = (fs::temp_directory_path() / "keil05-export-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder = pattern + "/";
    gsUbica = folder;
    gsBaseIL = "IL05.MDB";
    gsExtenBas = "MDB";
    gsBaseExp = "EXP05.MDB";
    gsUbiExp = folder;
    gsUbiTmp = folder + "tmp/";
    gsExtenXmlC = "kez";
    gsUbiRpt = folder + "informes/";
    gsFicheroIni = folder + "KEIL05.ini";
    std::ofstream(gsFicheroIni) << "[Exporta]\nCLIENTE=FEN\n";
    ke::admin::createDatabase(folder + gsBaseIL, std::string(KE_SCHEMA_DIR) + "/application.sql",
                              true);
    ke::admin::createExportTemplate(gsUbiExp + gsBaseExp, KE_SCHEMA_DIR, true);
    std::string sql = export_test::entitySql({kNif, "1", "ACME", "NORTE", true});
    for (int i = 1; i <= projects; ++i) {
      const bool contracting = i % 2 == 0;
      sql += export_test::projectSql(
          kNif, "1",
          {i, contracting ? "C" : "I", true, "PROYECTO " + std::to_string(i), 20, 5, 8,
           contracting ? 10 : 0});
    }
    export_test::runInTransaction(folder + gsBaseIL, sql);
    ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
    ke::shell::objectFactory().makeKERV05 = [] { return std::make_unique<KEIL05LIB::KERV05>(); };
    goMensaje = std::make_unique<ScriptedMensaje>();
    giIdioma = 1;
    gsLetraIdioma = "C";
    gsNif = kNif;
    gsDiscrimi = "1";
  }
  ~Scene() {
    ke::shell::resetModuleState();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_Export(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  ke::exporting::Exportacion::Dialogos dialogos;
  dialogos.muestraFrmTiEnv = [] {
    ke::exporting::Prepara_Envio(std::time(nullptr));
    gsTipoEnvio = "2";
  };
  for (auto _ : state) {
    ke::exporting::Exportacion exportacion;
    if (exportacion.Exportar(dialogos) != ke::exporting::Exportacion::Resultado::Completada) {
      state.SkipWithError("export failed");
      break;
    }
  }
}
BENCHMARK(BM_Export)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return ke::bench::runWithMedians(argc, argv, {}); }
