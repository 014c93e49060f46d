// What the project list and the opening of an insertion project cost for an entity with 1,000
// insertion projects (and as many contracting ones, which the list leaves out):
//  (a) the project list loaded (bound, columns and colours laid out) and painted offscreen;
//  (b) Modificar on the list's current project up to page 1/6 painted: the lock test, the
//      two reads of the project, page 1/6 built and filled, the edit lock taken, one paint.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "app/projects/frm_proy.h"
#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/module_state.h"
#include "app/shell/page_kit.h"
#include "app/shell/scripted_mensaje.h"
#include "bench/bench_support.h"
#include "library/cls_il.h"
#include "library/keado05.h"
#include "platform/widgets/list_grid.h"

namespace {

constexpr int kProjects = 2000;  // every other one an insertion project

void useLargeEntity() {
  const std::filesystem::path db = ke::bench::largeDatabase(1, kProjects);
  ke::shell::resetModuleState();
  ModVar::gsUbica = db.parent_path().string() + "/";
  ModVar::gsBaseIL = db.filename().string();
  ModVar::gsNif = ke::bench::entityNif(1);
  ModVar::gsDiscrimi = "0";
  ModVar::gsSubtipo = "IL";
  ModVar::gsAccion = "I";
  ModVar::gsProceso = "INSERCION";
  ModVar::giIdioma = 1;
  ModVar::gsLetraIdioma = "C";
  ModVar::goMensaje = std::make_unique<ScriptedMensaje>(0);
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  ke::shell::objectFactory().makeClsIL = [] { return std::make_unique<KEIL05LIB::ClsIL>(); };
  ke::shell::clearPageRegistry();
  ke::projects::registerProjectsPages();
  // The list that a page shows again on leaving is not part of what is measured.
  ke::shell::registerPage(ke::shell::paginas::kFrmProy, [] {});
}

void paint(QWidget& w, QImage& image) {
  QPainter painter(&image);
  w.render(&painter);
}

void BM_a_ListLoadAndPaint(benchmark::State& state) {
  useLargeEntity();
  QImage image(788, 502, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    ke::projects::FrmProy list;
    list.resize(788, 502);
    list.show();
    if (list.GridPro->rowCount() != kProjects / 2) state.SkipWithError("rows");
    paint(list, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_b_OpenUpToPageOnePainted(benchmark::State& state) {
  useLargeEntity();
  QImage image(788, 502, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<ke::projects::FrmProy>();
    list->show();
    list->GridPro->setRow(list->GridPro->rowCount() / 2);
    list->GridPro_Click();
    state.ResumeTiming();
    list->Boton[1]->click();
    ke::projects::PaginaInsercion* page =
        ke::projects::PaginaInsercion::pagina(ke::shell::paginas::kfrmPN1);
    if (!page) {
      state.SkipWithError("page 1/6 not opened");
      break;
    }
    page->resize(788, 502);
    paint(*page, image);
    benchmark::DoNotOptimize(image.constBits());
    state.PauseTiming();
    ke::projects::PaginaInsercion::cierraProyecto();  // gives the lock back
    delete page;
    list.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_a_ListLoadAndPaint)->Repetitions(7);
BENCHMARK(BM_b_OpenUpToPageOnePainted)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return ke::bench::runWithMedians(argc, argv, {});
}
