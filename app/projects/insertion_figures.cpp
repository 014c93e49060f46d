#include "app/projects/insertion_figures.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ke::projects {
namespace {

std::int64_t celda(const FilasEstadistica& filas, std::size_t fila, std::size_t columna) {
  if (fila >= filas.size() || columna >= filas[fila].size()) return 0;
  return filas[fila][columna].value_or(0);
}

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

double valorPlano(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
  std::string numero;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) numero += texto[i++];
  bool cifras = false;
  while (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i]))) {
    numero += texto[i++];
    cifras = true;
  }
  if (i < texto.size() && texto[i] == '.') {
    numero += texto[i++];
    while (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i]))) {
      numero += texto[i++];
      cifras = true;
    }
  }
  if (!cifras) return 0.0;
  // An exponent counts only when digits follow it.
  if (i + 1 < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponente = "e";
    if (j < texto.size() && (texto[j] == '+' || texto[j] == '-')) exponente += texto[j++];
    bool cifrasExp = false;
    while (j < texto.size() && std::isdigit(static_cast<unsigned char>(texto[j]))) {
      exponente += texto[j++];
      cifrasExp = true;
    }
    if (cifrasExp) numero += exponente;
  }
  return std::strtod(numero.c_str(), nullptr);
}

std::string textoRegional(double valor) {
  if (valor == 0.0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", valor);
  std::string texto(buffer);
  for (char& c : texto) {
    if (c == '.') c = ',';
  }
  return texto;
}

std::optional<double> Porcentaje_Insertar(double numIns, std::int64_t total) {
  if (total == 0) return std::nullopt;
  const double cociente = numIns * 100.0 / static_cast<double>(total);
  return valorPlano(textoRegional(cociente));
}

std::int64_t centimos(double importe) { return std::llround(importe * 100.0); }

double redondeaCentimos(double importe) { return static_cast<double>(centimos(importe)) / 100.0; }

double totalNeto(double impPre, double ingEnt, double ingPro) {
  return static_cast<double>(centimos(impPre) - (centimos(ingEnt) + centimos(ingPro))) / 100.0;
}

}  // namespace ke::projects
