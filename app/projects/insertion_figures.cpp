/*
 * Works out the computed figures shown for an insertion project, from the values passed in and
 * without touching shared state. Statistics grids pass through one bounds-checked cell reader into
 * totals per sex, which are then joined into totals of persons. The percentage and the net total
 * are separate calculations on plain numbers.
 */
#include "app/projects/insertion_figures.h"

#include "app/shell/mod_numeros.h"

namespace ke::projects {
namespace {

std::int64_t celda(const FilasEstadistica& filas, std::size_t fila, std::size_t columna) {
  if (fila >= filas.size() || columna >= filas[fila].size()) return 0;
  return filas[fila][columna].value_or(0);
}

// Overwrites all its outputs, so nothing from an earlier count remains. Rows past the fourth are
// ignored, and columnas must not be negative because it becomes an unsigned size.
void totalesSexo(const FilasEstadistica& filas, int columnas, std::array<std::int64_t, 4>& fila,
                 std::vector<std::int64_t>& columna, std::int64_t& total) {
  columna.assign(static_cast<std::size_t>(columnas), 0);
  total = 0;
  for (std::size_t r = 0; r < 4; ++r) {
    fila[r] = 0;
    for (std::size_t c = 0; c < columna.size(); ++c) {
      const std::int64_t v = celda(filas, r, c);
      fila[r] += v;
      columna[c] += v;
    }
    total += fila[r];
  }
}

}  // namespace

TotalesPestana Calcula_Totales(const FilasEstadistica& mujeres, const FilasEstadistica& hombres,
                               int columnas) {
  TotalesPestana t;
  totalesSexo(mujeres, columnas, t.filaM, t.columnaM, t.totalM);
  totalesSexo(hombres, columnas, t.filaH, t.columnaH, t.totalH);
  t.columnaP.resize(t.columnaM.size());
  for (std::size_t c = 0; c < t.columnaP.size(); ++c) t.columnaP[c] = t.columnaH[c] + t.columnaM[c];
  t.totalP = t.totalH + t.totalM;
  return t;
}

std::optional<double> Porcentaje_Insertar(double numIns, std::int64_t total) {
  // Tested before the division, so no participants gives an empty result, not zero percent.
  if (total == 0) return std::nullopt;
  const double cociente = numIns * 100.0 / static_cast<double>(total);
  // The text and its plain reading: under the decimal comma only the whole part survives.
  return ke::shell::leeValor(ke::shell::textoRegional(cociente));
}

// Each amount is turned into cents before subtracting: 100.10 − (50.05 + 25.05) is 10010 − 7510 =
// 2500, giving 25.00.
double totalNeto(double impPre, double ingEnt, double ingPro) {
  using ke::shell::centimos;
  return static_cast<double>(centimos(impPre) - (centimos(ingEnt) + centimos(ingPro))) / 100.0;
}

}  // namespace ke::projects
