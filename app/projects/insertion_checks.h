#pragma once
// ModUtil: the checks of an insertion project. The full check runs under "Validar, Grabar y
// Salir" of page 6/6: it brings forward the first missing datum and asks whether to store
// the project without validation. The silent check gives the checked flag that the savers of
// statistics, expenses and incomes store after every change of the figures. Both read
// ModVar::gtProyecto only; neither touches the database.

#include <optional>
#include <string>
#include <string_view>

namespace ke::shell {
class PageNavigator;
}

namespace ke::projects {

// A date text as typed, read as every date box reads it (ke::shell::leeFecha: d/m/yyyy, blanks
// around allowed), in the comparable form "yyyy/mm/dd"; nothing when it is not a date.
std::optional<std::string> fechaComparable(std::string_view fecha);

}  // namespace ke::projects

namespace ModUtil {

// The full check, through the page navigator in force (ke::shell::navigator()). True: go on
// and store (QXKE_VALIDADO True when everything passed, False when the user chose to store
// the project unchecked); False: stay, QXKE_VALIDADO as it was. A failing datum is brought
// forward as "show its page, then focus its box" (the box's focus behaviour paints it);
// pages are named by their form names, boxes by their object names ("Dato_1", "QXKE_FINI",
// "Boton_3"); "TOTALP6_0" of FrmPNILI4 means tab 0 and then its grand total. Showing another
// page of the project hides page 6/6.
bool Valida_Proyecto_Insercion();
bool Valida_Proyecto_Insercion(ke::shell::PageNavigator& navegador);

// The silent check: true when the project passes the fixed rule set. No message, no effect.
bool Calcula_Validado_Proyecto_Insercion();

}  // namespace ModUtil
