#pragma once
// The figures of an insertion project that its pages compute: the totals of the participant
// statistics (added in 64 bits, so that no sum of 9-digit counts overflows), the percentage
// of persons to insert, and the net total in cents.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ke::projects {

// The largest count a statistics field holds (32-bit signed).
inline constexpr std::int64_t kMaximoContador = 2147483647;

// The counts one grid of a statistics tab shows: up to four age rows ("1", "2", "3", "9"),
// each with one value per column; a missing row or a Null value counts as 0.
using FilasEstadistica = std::vector<std::vector<std::optional<std::int64_t>>>;

// The total boxes of one statistics tab with n columns (5, 3 or 4).
struct TotalesPestana {
  std::array<std::int64_t, 4> filaM{};  // TOTALMV1..4: women's row totals
  std::array<std::int64_t, 4> filaH{};  // TOTALHV1..4: men's row totals
  std::vector<std::int64_t> columnaM;   // TOTALMH1..n
  std::vector<std::int64_t> columnaH;   // TOTALHH1..n
  std::vector<std::int64_t> columnaP;   // TOTALP1..n: both sexes
  std::int64_t totalM = 0;              // TOTALMV5
  std::int64_t totalH = 0;              // TOTALHV5
  std::int64_t totalP = 0;              // TOTALP6: the grand total of persons
};

TotalesPestana Calcula_Totales(const FilasEstadistica& mujeres, const FilasEstadistica& hombres,
                               int columnas);

// The percentage of persons to insert over all participants: N × 100 / T written as a
// number in the program's fixed Spanish form and read back with the plain reader, so that
// only its whole part survives (3 of 9 → 33, 5 of 8 → 62, 10 of 8 → 125). Nothing when T
// is 0.
std::optional<double> Porcentaje_Insertar(double numIns, std::int64_t total);

// The net total A − (B + C), computed in cents.
double totalNeto(double impPre, double ingEnt, double ingPro);

}  // namespace ke::projects
