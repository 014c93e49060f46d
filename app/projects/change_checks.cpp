#include "app/projects/change_checks.h"

#include <cstdint>
#include <string>

#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"

namespace ModUtil {
namespace {

using KEIL05LIB::T_clsIL;

// Amounts come from sums and typed decimals; two that differ below a cent are the same sum.
using ke::shell::mismoImporte;

// The compared fields, in the order of the comparison.
constexpr std::string T_clsIL::*kTextos[] = {
    &T_clsIL::QXKE_ACCI,        &T_clsIL::QXKE_DENCOR,      &T_clsIL::QXKE_OBJESPACC,
    &T_clsIL::QXKE_AREATEMA,    &T_clsIL::QXKE_RESP,        &T_clsIL::QXKE_TELRES,
    &T_clsIL::QXKE_PROSPECCION, &T_clsIL::QXKE_FINI_PROSP,  &T_clsIL::QXKE_FFIN_PROSP,
    &T_clsIL::QXKE_FINI,        &T_clsIL::QXKE_FFIN,        &T_clsIL::QXKE_DESCFORM,
    &T_clsIL::QXKE_MEDIDAS,     &T_clsIL::QXKE_CENTROFORMA, &T_clsIL::QXKE_COLEC,
    &T_clsIL::QXKE_DESC_RIESG,  &T_clsIL::QXKE_FJUPRO,      &T_clsIL::QXKE_NIFPRO,
    &T_clsIL::QXKE_LETPRO,      &T_clsIL::QXKE_DISPRO,      &T_clsIL::QXKE_RAZPRO};
constexpr std::int32_t T_clsIL::*kCuentas[] = {&T_clsIL::QXKE_HORAS_PROSP, &T_clsIL::QXKE_NPAR,
                                               &T_clsIL::QXKE_HORAS};
constexpr double T_clsIL::*kImportes[] = {
    &T_clsIL::QXKE_NUMINS, &T_clsIL::QXKE_GASTO1, &T_clsIL::QXKE_GASTO2, &T_clsIL::QXKE_IMPPRE,
    &T_clsIL::QXKE_INGENT, &T_clsIL::QXKE_INGPRO, &T_clsIL::QXKE_TOTAL};

}  // namespace

bool bComprobarCambiosProyecto() {
  const T_clsIL& actual = ModVar::gtProyecto;
  const T_clsIL& inicial = ModVar::gtProyectoInicial;
  // The objectives and the thematic area are compared like every other text: filling them
  // into a project opened without them is a change the user would lose.
  if (!inicial.QXKE_IN_TIPO.empty() && actual.QXKE_IN_TIPO != inicial.QXKE_IN_TIPO) return false;
  for (auto field : kTextos) {
    if (actual.*field != inicial.*field) return false;
  }
  for (auto field : kCuentas) {
    if (actual.*field != inicial.*field) return false;
  }
  for (auto field : kImportes) {
    if (!mismoImporte(actual.*field, inicial.*field)) return false;
  }
  return true;
}

bool bComprobarCambiosIngreso() {
  return ModVar::gtIngreso.QXKE_ENTIDAD == ModVar::gtIngresoInicial.QXKE_ENTIDAD &&
         mismoImporte(ModVar::gtIngreso.QXKE_IMPORTE, ModVar::gtIngresoInicial.QXKE_IMPORTE);
}

}  // namespace ModUtil
