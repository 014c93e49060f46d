#pragma once
// ModUtil: the checks of an insertion project. The full check runs under "Validar, Grabar y
// Salir" of page 6/6: it brings forward the first missing datum and asks whether to store
// the project without validation. The silent check gives the checked flag that the savers of
// statistics, expenses and incomes store after every change of the figures. Both read
// ModVar::gtProyecto only; neither touches the database.

#include <optional>
#include <string>
#include <string_view>

namespace ke::projects {

// What the full check asks of the six pages, so that it runs without widgets in tests.
// Pages are named by their form names ("frmPN1", "FrmPNILI2" … "FrmPNILI6"), boxes by their
// object names ("Dato_1", "QXKE_FINI", "Boton_3"). "TOTALP6_0" of "FrmPNILI4" means: tab 0
// selected, the tab control focused, then the grand total.
class NavegadorInsercion {
 public:
  virtual ~NavegadorInsercion() = default;
  // Makes the page visible, paints the box pale yellow when `pinta`, and puts the focus in it.
  virtual void muestra(std::string_view pagina, std::string_view caja, bool pinta) = 0;
  // Hides the page.
  virtual void oculta(std::string_view pagina) = 0;
};

// A navigator that moves nothing: the check run while no page is installed.
class SinPaginas final : public NavegadorInsercion {
 public:
  void muestra(std::string_view, std::string_view, bool) override {}
  void oculta(std::string_view) override {}
};

// The navigator the pages of the open project install; none while no project is open.
void setNavegadorInsercion(NavegadorInsercion* navegador);
NavegadorInsercion* navegadorInsercion();

// A date text as typed (d/m/yyyy, a real calendar date, four-digit year) in the comparable
// form "yyyy/mm/dd"; nothing when the text cannot be read as a date.
std::optional<std::string> fechaComparable(std::string_view fecha);

}  // namespace ke::projects

namespace ModUtil {

// The full check, on the installed navigator (a check without one moves no page). True: go
// on and store (QXKE_VALIDADO True when everything passed, False when the user chose to store
// the project unchecked); False: stay, QXKE_VALIDADO as it was.
bool Valida_Proyecto_Insercion();
bool Valida_Proyecto_Insercion(ke::projects::NavegadorInsercion& navegador);

// The silent check: true when the project passes the fixed rule set. No message, no effect.
bool Calcula_Validado_Proyecto_Insercion();

}  // namespace ModUtil
