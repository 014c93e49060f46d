// What the main screen's entity list costs with 10,000 entities: the grid reads the rows
// through its own connection and lays the columns out as the screen does, then the grid is
// drawn offscreen at the screen's size.
//  (a) bind + column layout; (b) (a) and one full paint; (c) one paint of a bound grid.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/bench_support.h"
#include "platform/ado/connection_string.h"
#include "platform/widgets/list_grid.h"

namespace {

constexpr int kEntities = 10000;

const QString kEntityList =
    "SELECT DAGEFJ, substr(DAGENIF, -8), DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEFJE, "
    "DAGEDATOSCOR, DAGEFJ || substr(DAGENIF, -8) AS NIF, DAGERAZSOCIAL || CASE WHEN "
    "DAGEDEPARTAMENTO IS NULL OR DAGEDEPARTAMENTO = '' THEN '' ELSE ' - ' || DAGEDEPARTAMENTO END "
    "AS RAZON FROM TBQXDAGE";

QString connectionText() {
  return QString::fromStdString(
      ke::ado::buildConnectionString(ke::bench::largeDatabase(kEntities, 1)));
}

// The list as the main screen binds and lays it out (6615 x 4455 twips).
bool bindEntityList(ke::ui::ListGrid& grid, const QString& connection) {
  if (!grid.bind(connection, kEntityList)) return false;
  grid.setRowHeightTwips(499);
  grid.setColumnCaption(8, "N.I.F.");
  grid.setColumnCaption(9, "RAZON SOCIAL");
  for (int c = 1; c <= 7; ++c) grid.setColumnVisible(c, false);
  grid.autoSizeColumn(8);
  grid.setColumnWidthTwips(9, grid.widthTwips() - grid.columnWidthTwips(8) - 300);
  return grid.rowCount() == kEntities;
}

void paint(ke::ui::ListGrid& grid, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  grid.render(&painter);
}

struct Screen {
  ke::ui::ListGrid grid;
  QImage image;
  Screen()
      : image(ke::ui::twipsToPixels(6615), ke::ui::twipsToPixels(4455),
              QImage::Format_ARGB32_Premultiplied) {
    grid.setHeaderHeightTwips(285);
    grid.resize(image.size());
  }
};

void BM_a_BindEntityList(benchmark::State& state) {
  const QString connection = connectionText();
  Screen screen;
  for (auto _ : state) {
    if (!bindEntityList(screen.grid, connection)) state.SkipWithError("bind");
  }
}

void BM_b_BindAndPaint(benchmark::State& state) {
  const QString connection = connectionText();
  Screen screen;
  for (auto _ : state) {
    if (!bindEntityList(screen.grid, connection)) state.SkipWithError("bind");
    paint(screen.grid, screen.image);
    benchmark::DoNotOptimize(screen.image.constBits());
  }
}

void BM_c_PaintBound(benchmark::State& state) {
  Screen screen;
  if (!bindEntityList(screen.grid, connectionText())) state.SkipWithError("bind");
  for (auto _ : state) {
    paint(screen.grid, screen.image);
    benchmark::DoNotOptimize(screen.image.constBits());
  }
}

BENCHMARK(BM_a_BindEntityList);
BENCHMARK(BM_b_BindAndPaint);
BENCHMARK(BM_c_PaintBound);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return ke::bench::runWithMedians(argc, argv, {{"BM_b_BindAndPaint", "BM_c_PaintBound"}});
}
