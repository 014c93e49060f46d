#pragma once
// Numbers n of the string table (text id = language x 10000 + n) that several files of the
// project pages share: the insertion bases, the checks and the pages; through this namespace
// they also reach those of app/shell/text_ids.h, which pages of other folders use too. A
// page's own numbers stay in its file.

#include <array>

#include "app/shell/text_ids.h"

namespace ke::projects::texts {

using namespace ke::shell::texts;  // NOLINT(google-build-using-namespace): one set of names

// The strips of the insertion pages and sub-forms.
inline constexpr int kTituloLinea = 167;  // "Inserción laboral - Proyectos de formación de empleo"
inline constexpr int kPagina1 = 168;      // "1/6 Proyecto"
inline constexpr int kProspeccion = 185;          // "Prospección"
inline constexpr int kFormacion = 194;            // "Formación"
inline constexpr int kDatosColectivo = 197;       // "Datos Colectivo"
inline constexpr int kGastosJustificacion = 334;  // "Gastos de justificación"
inline constexpr int kFinanciacion = 227;         // "Financiación"

// Captions.
inline constexpr int kImporte = 153;          // "Importe"
inline constexpr int kHoras = 193;            // "Nº de horas"
inline constexpr int kGastosFormacion = 213;  // "1. Gastos de Formación"
inline constexpr int kGastosGestion =
    214;                            // "2. Gastos de gestión y administración(personal y seguros)"
inline constexpr int kTotal = 217;  // "Total"
inline constexpr int kConcepto = 224;   // "Concepto"
inline constexpr int kImputado = 225;   // "Importe imputado"
inline constexpr int kEntidad = 228;    // "Entidad"
inline constexpr int kEdad = 236;       // "Edad"
inline constexpr int kNoConsta = 237;   // "No consta"
inline constexpr int kMujeres = 238;    // "Mujeres"
inline constexpr int kHombres = 240;    // "Hombres"
inline constexpr int kDesempleo = 243;  // "Tiempo desempleo (en meses)"
inline constexpr int kEstudios = 244;   // "Estudios"
// The collectives ("Discapacitados", "Riesgo de exclusión …", "Resto") and the studies
// levels ("I - Sin estudios" … "IV - Estudios universitarios").
inline constexpr std::array kColectivos = {254, 255, 256};
inline constexpr std::array kNiveles = {257, 258, 259, 260};

// The checks before a store.
inline constexpr int kMinimoPersonas = 262;  // "El total de personas tiene que ser al menos 8."
inline constexpr int kPorcentaje = 263;      // "El porcentaje de personas a insertar … 20 %."
inline constexpr int kTope60000 = 265;       // "Total Gastos Subvencionable … 60.000 Euros."
inline constexpr int kTope100000 = 266;      // "Total Gastos Subvencionable … 100.000 Euros."
inline constexpr int kDeseaGrabar = 268;     // "¿Desea  grabar?"
inline constexpr int kRangoFechas = 330;  // "El rango de fecha debe estar entre … ¿Desea grabar?"
inline constexpr int kFechaCorrecta = 5012;  // "Debe indicar una fecha correcta. (dd/mm/aaaa)"

// Opening, stores and deletes.
inline constexpr int kModificadoPorOtro =
    5039;  // "El proyecto seleccionado está siendo modificado por otro usuario."
inline constexpr int kTituloError = 6016;  // "Error al grabar."
inline constexpr int kNoGrabado = 5090;    // "No se han podido grabar los datos. …"
inline constexpr int kDemasiadasPersonas =
    5091;  // "El total de personas no puede ser superior a …"
inline constexpr int kBorradoPorOtro =
    5092;  // "El registro ya no existe: otro usuario lo ha borrado. …"
inline constexpr int kNoBorrado = 5093;  // "No se ha podido borrar el registro. …"

// Every number above.
inline constexpr std::array kUsados = {kTituloLinea,
                                       kPagina1,
                                       kProspeccion,
                                       kFormacion,
                                       kDatosColectivo,
                                       kGastosJustificacion,
                                       kFinanciacion,
                                       kImporte,
                                       kHoras,
                                       kGastosFormacion,
                                       kGastosGestion,
                                       kTotal,
                                       kConcepto,
                                       kImputado,
                                       kEntidad,
                                       kEdad,
                                       kNoConsta,
                                       kMujeres,
                                       kHombres,
                                       kDesempleo,
                                       kEstudios,
                                       kColectivos[0],
                                       kColectivos[1],
                                       kColectivos[2],
                                       kNiveles[0],
                                       kNiveles[1],
                                       kNiveles[2],
                                       kNiveles[3],
                                       kMinimoPersonas,
                                       kPorcentaje,
                                       kTope60000,
                                       kTope100000,
                                       kDeseaGrabar,
                                       kRangoFechas,
                                       kFechaCorrecta,
                                       kModificadoPorOtro,
                                       kTituloError,
                                       kNoGrabado,
                                       kDemasiadasPersonas,
                                       kBorradoPorOtro,
                                       kNoBorrado};

}  // namespace ke::projects::texts
