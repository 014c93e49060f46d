#include "app/projects/insertion_checks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "app/projects/insertion_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/text_utf8.h"

namespace ke::projects {

std::optional<std::string> fechaComparable(std::string_view fecha) {
  // The one reader of dates, so that a date a box takes is a date every check takes.
  const std::optional<ke::shell::Fecha> f = ke::shell::leeFecha(fecha);
  if (!f) return std::nullopt;
  char out[16];
  std::snprintf(out, sizeof out, "%04d/%02d/%02d", f->anio, f->mes, f->dia);
  return std::string(out);
}

}  // namespace ke::projects

namespace ModUtil {
namespace {

namespace tx = ke::projects::texts;

using ke::shell::PageNavigator;
using ke::shell::paginas::kfrmPN1;
using ke::shell::paginas::kFrmPNILI2;
using ke::shell::paginas::kFrmPNILI3;
using ke::shell::paginas::kFrmPNILI4;
using ke::shell::paginas::kFrmPNILI5;

void muestra(PageNavigator& navegador, ke::shell::PageName pagina, const char* caja) {
  navegador.mostrarPagina(pagina);
  navegador.enfocar(pagina, caja);
}

constexpr const char* kDesde = "2005/03/01";
constexpr const char* kHasta = "2006/04/30";

bool enBlanco(const std::string& texto) { return ke::shell::utf8::trimBlanks(texto).empty(); }

// A date inside the window of the call; a date that cannot be read is outside it.
bool fueraDeVentana(const std::string& fecha) {
  const std::optional<std::string> f = ke::projects::fechaComparable(fecha);
  return !f || *f < kDesde || *f > kHasta;
}

// A start after its end; dates that cannot be read are left to the window rules.
bool inicioTrasFin(const std::string& inicio, const std::string& fin) {
  const auto i = ke::projects::fechaComparable(inicio);
  const auto f = ke::projects::fechaComparable(fin);
  return i && f && *i > *f;
}

std::int64_t personas(const KEIL05LIB::T_clsIL& p) {
  return std::int64_t{p.QXKE_NPAR_H} + std::int64_t{p.QXKE_NPAR_M};
}

// Persons × 20 / 100 with the fraction dropped.
bool faltanPersonasAInsertar(const KEIL05LIB::T_clsIL& p) {
  const std::int64_t minimo = personas(p) * 20 / 100;
  return static_cast<double>(minimo) > p.QXKE_NUMINS;
}

bool superaTope(const KEIL05LIB::T_clsIL& p, bool otros) {
  const std::int64_t tope = otros ? 6000000 : 10000000;  // cents
  return ke::shell::centimos(p.QXKE_TOTAL) > tope;
}

std::int32_t pregunta(int texto) {
  return ke::shell::showTextMessage(tx::kTituloIncorrectos, texto, kMensajeAviso, kBotonesSiNo);
}

// Two texts of the table shown as one, with nothing between them: the one message made of two
// numbers, so it is put together here rather than filled.
std::int32_t preguntaUnida(int texto) {
  return ke::shell::showMessage(ModIdioma::Texto(tx::kTituloIncorrectos),
                                ModIdioma::Texto(texto) + ModIdioma::Texto(tx::kDeseaGrabar),
                                kMensajeAviso, kBotonesSiNo);
}

struct Regla {
  std::function<bool(const KEIL05LIB::T_clsIL&)> falla;
  ke::shell::PageName pagina;
  const char* caja;
};
// The rules that paint their box pale yellow and those whose box turns yellow through its
// own focus behaviour end alike: the focus paints every box of the pages.

const std::array<Regla, 17>& reglasCompletitud() {
  using P = KEIL05LIB::T_clsIL;
  static const std::array<Regla, 17> reglas = {{
      {[](const P& p) { return enBlanco(p.QXKE_DENCOR); }, kfrmPN1, "Dato_0"},
      {[](const P& p) { return enBlanco(p.QXKE_OBJESPACC); }, kfrmPN1, "Dato_1"},
      {[](const P& p) { return enBlanco(p.QXKE_AREATEMA); }, kfrmPN1, "Dato_2"},
      {[](const P& p) { return enBlanco(p.QXKE_RESP); }, kfrmPN1, "Dato_3"},
      {[](const P& p) { return enBlanco(p.QXKE_TELRES); }, kfrmPN1, "Dato_4"},
      {[](const P& p) { return enBlanco(p.QXKE_PROSPECCION); }, kFrmPNILI2, "QXKE_PROSPECCION"},
      {[](const P& p) { return enBlanco(p.QXKE_FINI_PROSP); }, kFrmPNILI2, "QXKE_FINI"},
      {[](const P& p) { return enBlanco(p.QXKE_FFIN_PROSP); }, kFrmPNILI2, "QXKE_FFIN"},
      {[](const P& p) { return p.QXKE_HORAS_PROSP == 0; }, kFrmPNILI2, "QXKE_HORAS"},
      {[](const P& p) { return p.QXKE_NPAR == 0; }, kFrmPNILI2, "QXKE_NUMPERSPART"},
      {[](const P& p) { return enBlanco(p.QXKE_FINI); }, kFrmPNILI3, "QXKE_FINI"},
      {[](const P& p) { return enBlanco(p.QXKE_FFIN); }, kFrmPNILI3, "QXKE_FFIN"},
      {[](const P& p) { return p.QXKE_HORAS == 0; }, kFrmPNILI3, "QXKE_HORAS"},
      {[](const P& p) { return enBlanco(p.QXKE_DESCFORM); }, kFrmPNILI3, "QXKE_DESCFORM"},
      {[](const P& p) { return p.QXKE_NUMINS == 0; }, kFrmPNILI4, "QXKE_NUMINS"},
      {[](const P& p) { return ke::shell::centimos(p.QXKE_GASTO1) <= 0; }, kFrmPNILI5, "Boton_3"},
      {[](const P& p) { return ke::shell::centimos(p.QXKE_GASTO2) <= 0; }, kFrmPNILI5, "Boton_4"},
  }};
  return reglas;
}

// The answer to a question of the check: yes stores unchecked, no stays.
bool resuelve(std::int32_t respuesta) {
  if (respuesta != kRespuestaSi) return false;
  ModVar::gtProyecto.QXKE_VALIDADO = false;
  return true;
}

}  // namespace

bool Valida_Proyecto_Insercion() { return Valida_Proyecto_Insercion(ke::shell::navigator()); }

bool Valida_Proyecto_Insercion(PageNavigator& navegador) {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;

  // Phase 1: every rule runs, only the first failing one moves the screen.
  bool completo = true;
  for (const Regla& regla : reglasCompletitud()) {
    if (completo && regla.falla(p)) {
      muestra(navegador, regla.pagina, regla.caja);
      completo = false;
    }
  }
  if (!completo) return resuelve(pregunta(tx::kIncompletos));

  // Phase 2: the first failing step ends the check.
  struct Paso {
    bool falla;
    ke::shell::PageName pagina;
    const char* caja;
    int texto;
  };
  const std::array<Paso, 6> fechas = {{
      {fueraDeVentana(p.QXKE_FINI_PROSP), kFrmPNILI2, "QXKE_FINI", tx::kRangoFechas},
      {fueraDeVentana(p.QXKE_FFIN_PROSP), kFrmPNILI2, "QXKE_FFIN", tx::kRangoFechas},
      {inicioTrasFin(p.QXKE_FINI_PROSP, p.QXKE_FFIN_PROSP), kFrmPNILI2, "QXKE_FINI",
       tx::kFinAntesDeInicio},
      {fueraDeVentana(p.QXKE_FINI), kFrmPNILI3, "QXKE_FINI", tx::kRangoFechas},
      {fueraDeVentana(p.QXKE_FFIN), kFrmPNILI3, "QXKE_FFIN", tx::kRangoFechas},
      {inicioTrasFin(p.QXKE_FINI, p.QXKE_FFIN), kFrmPNILI3, "QXKE_FINI", tx::kFinAntesDeInicio},
  }};
  for (const Paso& paso : fechas) {
    if (paso.falla) {
      muestra(navegador, paso.pagina, paso.caja);
      return resuelve(pregunta(paso.texto));
    }
  }
  if (personas(p) < 8) {
    const std::int32_t respuesta = preguntaUnida(tx::kMinimoPersonas);
    muestra(navegador, kFrmPNILI4, "TOTALP6_0");
    return resuelve(respuesta);
  }
  if (faltanPersonasAInsertar(p)) {
    const std::int32_t respuesta = preguntaUnida(tx::kPorcentaje);
    muestra(navegador, kFrmPNILI4, "QXKE_NUMINS");
    return resuelve(respuesta);
  }
  const bool otros = p.QXKE_COLEC == "9";
  if (superaTope(p, otros))
    return resuelve(preguntaUnida(otros ? tx::kTope60000 : tx::kTope100000));

  ModVar::gtProyecto.QXKE_VALIDADO = true;
  return true;
}

bool Calcula_Validado_Proyecto_Insercion() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  using ke::shell::centimos;
  if (enBlanco(p.QXKE_DENCOR) || enBlanco(p.QXKE_RESP) || enBlanco(p.QXKE_PROSPECCION) ||
      enBlanco(p.QXKE_FINI) || enBlanco(p.QXKE_FFIN) || p.QXKE_HORAS == 0 ||
      enBlanco(p.QXKE_COLEC) || p.QXKE_NUMINS == 0 || centimos(p.QXKE_GASTO1) <= 0) {
    return false;
  }
  if (fueraDeVentana(p.QXKE_FINI) || fueraDeVentana(p.QXKE_FFIN) ||
      inicioTrasFin(p.QXKE_FINI, p.QXKE_FFIN)) {
    return false;
  }
  if (personas(p) < 8 || faltanPersonasAInsertar(p)) return false;
  // QXKE_GASTO2 > QXKE_GASTO1 × 20 / 100, in cents: g2 × 5 > g1.
  if (centimos(p.QXKE_GASTO2) * 5 > centimos(p.QXKE_GASTO1)) return false;
  return !superaTope(p, p.QXKE_COLEC == "9");
}

}  // namespace ModUtil
