// The two clicks of an insertion project that store the most: "Validar, Grabar y Salir" of
// a project with 40 expenses and 10 incomes (the full check and the final store), and Grabar of one
// expense through its detail page (the project save step, the expense, the kind's sum and the
// project's totals, one batch).

#include <filesystem>
#include <memory>

#include "app/projects/insertion_checks.h"
#include "app/projects/insertion_saves.h"
#include "app/shell/module_state.h"
#include "app/shell/recording_navigator.h"
#include "bench/bench_support.h"
#include "library/cls_il.h"
#include "library/keado05.h"

namespace {

// Prepares project 1 once for both benchmarks; the static flag makes later calls and repetitions
// return at once, so they work on the project as earlier runs left it. The location variables are
// set before the database path is asked for, and goClsIL exists before the first read.
void abreProyecto() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const std::filesystem::path path = ke::bench::largeDatabase(10, 2);
  ModVar::gsUbica = path.parent_path().string() + "/";
  ModVar::gsBaseIL = path.filename().string();
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  ModVar::gsNif = ke::bench::entityNif(1);
  ModVar::gsDiscrimi = "0";
  ModVar::gsSubtipo = "IL";
  ModVar::glIdProyecto = 1;
  ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
  const std::string db = ke::shell::applicationDatabasePath();
  // A reference, so the values filled in below land in the module's current project, the one the
  // benchmark later marks and stores.
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p = ModVar::goClsIL->Recupera_Proyecto(db, ModVar::gsNif, "0", "IL", 1);
  // Complete, so that the check passes without a question.
  p.QXKE_DENCOR = "PROYECTO";
  p.QXKE_OBJESPACC = p.QXKE_AREATEMA = p.QXKE_RESP = p.QXKE_TELRES = "DATO";
  p.QXKE_PROSPECCION = p.QXKE_DESCFORM = "DATO";
  p.QXKE_FINI_PROSP = "01/03/2005";
  p.QXKE_FFIN_PROSP = "30/06/2005";
  p.QXKE_FINI = "01/09/2005";
  p.QXKE_FFIN = "30/04/2006";
  // The participant counts agree: 10 in all, 5 and 5 in the two parts.
  p.QXKE_HORAS_PROSP = p.QXKE_HORAS = p.QXKE_NPAR = 10;
  p.QXKE_NPAR_M = 5;
  p.QXKE_NPAR_H = 5;
  p.QXKE_NUMINS = 2;
  p.QXKE_COLEC = "1";
  ModVar::gsModoProyecto = "MODIFICAR";
  ModVar::goClsIL->Graba_Estadistica_Inicio(db, p);
  // Kinds alternate, 1 for even i and 2 for odd, 20 expenses each. With amounts from 100 to 139
  // this adds 2,380 to kind 1 and 2,400 to kind 2.
  for (int i = 0; i < 40; ++i) {
    ModVar::giTipoGasto = static_cast<std::int16_t>(1 + i % 2);
    ModVar::gsModoGasto = "NUEVO";
    // A fresh record for each expense, so a save does not start from the one just stored. The
    // database path is the third argument here but the first in the Recupera calls, and the
    // compiler would not notice strings in the wrong order.
    ModVar::gtGasto234 =
        ModVar::goClsIL->Inicializa_Gasto234(ModVar::gsNif, "0", db, "IL", 1, ModVar::giTipoGasto);
    ke::projects::Graba_Gasto("GASTO " + std::to_string(i), 100 + i, 100 + i);
  }
  for (int i = 0; i < 10; ++i) {
    ModVar::gsModoIngreso = "NUEVO";
    ModVar::gtIngreso = ModVar::goClsIL->Inicializa_Ingreso(ModVar::gsNif, "0", db, "IL", 1);
    ke::projects::Graba_Ingreso_Detalle("ENTIDAD " + std::to_string(i), 50 + i);
  }
}

void BM_ValidarGrabarYSalir(benchmark::State& state) {
  abreProyecto();
  ke::shell::RecordingNavigator paginas;
  int vez = 0;
  for (auto _ : state) {
    ModVar::gsModoProyecto = "MODIFICAR";
    // A new number on each pass makes every store write a different value, and lets the read after
    // the loop recognise the last one.
    ModVar::gtProyecto.QXKE_MEDIDAS = std::to_string(++vez);
    // The store runs only if the check has passed, because && stops at the first false.
    const bool sigue = ModUtil::Valida_Proyecto_Insercion(paginas) &&
                       ke::projects::Graba_Proyecto_Final() == ke::projects::Resultado::Grabado;
    if (!sigue || !ModVar::gtProyecto.QXKE_VALIDADO) state.SkipWithError("not stored");
  }
  // Read back from the database outside the timed loop: after 50 passes the stored text must be
  // "50", so a store that reported success without writing would show.
  const KEIL05LIB::T_clsIL guardado = ModVar::goClsIL->Recupera_Proyecto(
      ke::shell::applicationDatabasePath(), ModVar::gsNif, "0", "IL", 1);
  if (guardado.QXKE_MEDIDAS != std::to_string(vez))
    state.SkipWithError("the last store is missing");
}
BENCHMARK(BM_ValidarGrabarYSalir)->Unit(benchmark::kMillisecond);

void BM_GrabarUnGasto(benchmark::State& state) {
  abreProyecto();
  const std::string db = ke::shell::applicationDatabasePath();
  // The set-up ends with kind 2 (its last i is 39) and mode NUEVO, so both are set here before the
  // expense is loaded. Modifying that one expense keeps the number of rows constant however many
  // passes run.
  ModVar::giTipoGasto = 1;
  ModVar::gsModoGasto = "MODIFICAR";
  ModVar::gtGasto234 = ModVar::goClsIL->Recupera_Gasto234(db, ModVar::gsNif, "0", "IL", 1, 1, 1);
  double importe = 100;
  for (auto _ : state) {
    // The amount changes on each pass, 100.01, then 100.02, so the kind's sum and the project's
    // totals change too.
    importe += 0.01;
    if (ke::projects::Graba_Gasto("GASTO", importe, importe) != ke::projects::Resultado::Grabado) {
      state.SkipWithError("not stored");
    }
  }
}
BENCHMARK(BM_GrabarUnGasto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ke::bench::runWithMedians(argc, argv, {}); }
