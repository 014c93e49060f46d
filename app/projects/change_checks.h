#pragma once
// Module ModUtil: whether the project or the income being edited still equals the copy taken
// when it was opened, so that leaving without saving asks only when something would be lost.
// Both read the module state alone: no database, no message; True means "no change".

namespace ModUtil {

// gtProyecto against gtProyectoInicial, over the fields the pages edit. Texts compare exactly
// (case and blanks count), counts as integers, amounts in cents. The insertion type counts as
// changed only when the opened copy holds one (a new project starts without, and page 1/6
// fills it from its option buttons). Keys, header fields, the percentage of insertion, the
// participant counts by sex and the checked flag are not compared.
bool bComprobarCambiosProyecto();

// gtIngreso against gtIngresoInicial: the funding body (exact text) and the amount (in cents).
bool bComprobarCambiosIngreso();

}  // namespace ModUtil
