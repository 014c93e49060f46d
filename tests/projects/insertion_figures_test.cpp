// The figures of an insertion project: statistics totals, percentage, money in cents.

#include "app/projects/insertion_figures.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using ke::projects::Calcula_Totales;
using ke::projects::FilasEstadistica;

TEST(TotalesEstadistica, TheWorkedExampleOfTabZero) {
  // Women "1": 2,0,1,0,0; women "9": 0,0,0,0,3; men "2": 1,1,1,1,1; everything else 0.
  const FilasEstadistica mujeres = {
      {2, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 3}};
  const FilasEstadistica hombres = {
      {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  const auto t = Calcula_Totales(mujeres, hombres, 5);
  EXPECT_EQ(t.filaM, (std::array<std::int64_t, 4>{3, 0, 0, 3}));
  EXPECT_EQ(t.columnaM, (std::vector<std::int64_t>{2, 0, 1, 0, 3}));
  EXPECT_EQ(t.totalM, 6);
  EXPECT_EQ(t.filaH, (std::array<std::int64_t, 4>{0, 5, 0, 0}));
  EXPECT_EQ(t.columnaH, (std::vector<std::int64_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(t.totalH, 5);
  EXPECT_EQ(t.columnaP, (std::vector<std::int64_t>{3, 1, 2, 1, 4}));
  EXPECT_EQ(t.totalP, 11);
}

TEST(TotalesEstadistica, MissingRowsNullsAndSumsPastThirtyTwoBits) {
  // A project never stored: no rows at all.
  const auto vacio = Calcula_Totales({}, {}, 3);
  EXPECT_EQ(vacio.columnaP, (std::vector<std::int64_t>{0, 0, 0}));
  EXPECT_EQ(vacio.totalP, 0);
  // Two rows of women only, one counter Null.
  const FilasEstadistica mujeres = {{1, std::nullopt, 2, 3}, {4, 0, 0, 0}};
  const auto t = Calcula_Totales(mujeres, {}, 4);
  EXPECT_EQ(t.filaM, (std::array<std::int64_t, 4>{6, 4, 0, 0}));
  EXPECT_EQ(t.totalP, 10);
  // Nine-digit counts add up beyond 2,147,483,647 exactly.
  const FilasEstadistica grandes = {{999999999, 999999999, 999999999}};
  EXPECT_EQ(Calcula_Totales(grandes, grandes, 3).totalP, 5999999994);
}

TEST(Porcentaje, TruncatedTheSameOnEveryMachine) {
  struct Caso {
    double n;
    std::int64_t t;
    double esperado;
  };
  const Caso casos[] = {{3, 9, 33}, {5, 8, 62}, {10, 8, 125}, {3, 8, 37}, {0, 8, 0}, {8, 8, 100}};
  for (const char* locale : {"C.UTF-8", "es_ES.UTF-8", "en_US.UTF-8"}) {
    std::setlocale(LC_ALL, locale);  // a locale the machine lacks leaves the current one
    for (const Caso& c : casos) {
      EXPECT_EQ(ke::projects::Porcentaje_Insertar(c.n, c.t), c.esperado)
          << locale << " " << c.n << "/" << c.t;
    }
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_FALSE(ke::projects::Porcentaje_Insertar(3, 0).has_value()) << "T = 0 keeps the text";
}

TEST(Importes, TheNetTotalInCents) {
  EXPECT_EQ(ke::projects::totalNeto(10000, 2500, 1000), 6500);
  EXPECT_EQ(ke::projects::totalNeto(0.1 + 0.2, 0, 0.3), 0);
  EXPECT_EQ(ke::projects::totalNeto(100, 33.333, 0), 66.67);
}

}  // namespace
