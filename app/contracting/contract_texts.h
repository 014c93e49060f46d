#pragma once
// Numbers n of the string table (text id = language x 10000 + n) that the contracting checks
// and pages share; through this namespace they also reach those of app/shell/text_ids.h,
// which pages of other folders use too. A page's own captions are named in its own file.

#include <array>

#include "app/shell/text_ids.h"

namespace ke::contracting::texts {

using namespace ke::shell::texts;  // NOLINT(google-build-using-namespace): one set of names

// Titles and commands.
inline constexpr int kTituloErrorBase = 6020;    // "Error de base de datos."
inline constexpr int kContratoPosterior = 9025;  // "Contrato posterior"

// Captions of the contract pages and lists.
inline constexpr int kSexo = 7;             // "Sexo"
inline constexpr int kContratosFecha = 16;  // "Contratos a la fecha"
inline constexpr int kHombre = 24;          // "Hombre"
inline constexpr int kMujer = 25;           // "Mujer"
inline constexpr int kOcupacion = 34;       // "Ocupación según C.N.O."
inline constexpr int kDni = 174;            // "DNI"
inline constexpr int kDireccion = 177;      // "Dirección"
inline constexpr int kMunicipio = 179;      // "Municipio"
inline constexpr int kProvincia = 180;      // "Provincia"
inline constexpr int kTipoExclusion = 422;  // "Tipo de exclusión"

// Questions and messages of the checks.
inline constexpr int kFueraDeVentana =
    329;  // "La fecha de inicio del contrato ha de estar comprendida ..."
inline constexpr int kPocoDesempleo =
    58;  // "El tiempo de desempleo debe ser mayor o igual a tres meses.¿Desea grabar?"
inline constexpr int kFaltanContratos =
    5040;  // "El proyecto para ser validado tiene que tener al menos un contrato, ..."
inline constexpr int kContratosIlegibles =
    5110;  // "No se han podido leer los contratos del proyecto: %1"

// Code boxes and the shared field rules.
inline constexpr int kSoloUrdalia = 331;  // "Solo puede indicar municipios de Urdalia."
inline constexpr int kMunicipioCincoDigitos =
    5112;                                       // "El código de municipio debe tener 5 dígitos."
inline constexpr int kCodigoDosDigitos = 5113;  // "El código debe tener 2 dígitos."
inline constexpr int kTablaIlegible = 5116;  // "No se ha podido consultar la tabla de códigos: %1"
inline constexpr int kLetraDni = 5006;       // "La letra del DNI no es correcta. Revísela."

// Stores and deletes.
inline constexpr int kNoGrabado = 5044;  // "No se ha podido guardar el registro: %1"
inline constexpr int kContratoDesaparecido =
    5114;  // "El contrato ya no existe: otro usuario lo ha borrado. ..."
inline constexpr int kNoBorrado = 5115;  // "No se ha podido borrar el contrato: %1"
inline constexpr int kValidacionNoGrabada =
    5117;  // "No se ha podido actualizar la validación del proyecto: %1"

inline constexpr std::array kUsados = {kTituloErrorBase,
                                       kContratoPosterior,
                                       kSexo,
                                       kContratosFecha,
                                       kHombre,
                                       kMujer,
                                       kOcupacion,
                                       kDni,
                                       kDireccion,
                                       kMunicipio,
                                       kProvincia,
                                       kTipoExclusion,
                                       kFueraDeVentana,
                                       kPocoDesempleo,
                                       kFaltanContratos,
                                       kContratosIlegibles,
                                       kSoloUrdalia,
                                       kMunicipioCincoDigitos,
                                       kCodigoDosDigitos,
                                       kTablaIlegible,
                                       kLetraDni,
                                       kNoGrabado,
                                       kContratoDesaparecido,
                                       kNoBorrado,
                                       kValidacionNoGrabada};

}  // namespace ke::contracting::texts
