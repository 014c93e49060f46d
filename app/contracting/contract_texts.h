#pragma once
// Numbers n of the string table (text id = language x 10000 + n) that the contracting checks
// and pages share. A page's own captions are named in its own file.

#include <array>
#include <string>

#include "app/shell/text_ids.h"

namespace ke::contracting::texts {

// Titles.
inline constexpr int kTituloIncompletosDatos = 6001;  // "Datos incompletos."
inline constexpr int kTituloIncorrectos = 6002;       // "Datos incorrectos."
inline constexpr int kTituloConfirmarSalir = 277;     // "Confirmación de Salir"
inline constexpr int kTituloErrorBase = 6020;         // "Error de base de datos."
inline constexpr int kTituloLinea = 159;              // "Inserción Laboral - Contratación"

// Commands.
inline constexpr int kSalir = ke::shell::texts::kSalir;                      // "Salir"
inline constexpr int kAnterior = ke::shell::texts::kAnterior;                // "Anterior"
inline constexpr int kSiguiente = ke::shell::texts::kSiguiente;              // "Siguiente"
inline constexpr int kGrabar = ke::shell::texts::kGrabar;                    // "Grabar"
inline constexpr int kBorrar = ke::shell::texts::kBorrar;                    // "Borrar"
inline constexpr int kAceptarPagina = ke::shell::texts::kAceptarMinusculas;  // "Aceptar"
inline constexpr int kNuevo = ke::shell::texts::kNuevo;                      // "Nuevo"
inline constexpr int kModificar = ke::shell::texts::kModificar;              // "Modificar"
inline constexpr int kContratoPosterior = 9025;                              // "Contrato posterior"

// Questions and messages of the checks.
inline constexpr int kIncompletos =
    201;  // "Los datos introducidos son incompletos. Se grabarán ..."
inline constexpr int kFinAntesDeInicio =
    202;  // "La fecha fin no puede ser anterior a la fecha inicio. ..."
inline constexpr int kFueraDeVentana =
    329;  // "La fecha de inicio del contrato ha de estar comprendida ..."
inline constexpr int kPocoDesempleo =
    58;  // "El tiempo de desempleo debe ser mayor o igual a tres meses.¿Desea grabar?"
inline constexpr int kFaltanContratos =
    5040;  // "El proyecto para ser validado tiene que tener al menos un contrato, ..."
inline constexpr int kCambiosSinGrabar =
    199;  // "Se han realizado cambios, Si no graba los cambios se perderán. ..."
inline constexpr int kContratosIlegibles =
    5110;  // "No se han podido leer los contratos del proyecto: %1"

// Code boxes and the shared field rules.
inline constexpr int kCodigoNoExiste = 5002;  // "El código no existe."
inline constexpr int kFechaIncorrecta = 208;  // "Fecha incorrecta"
inline constexpr int kSoloUrdalia = 331;      // "Solo puede indicar municipios de Urdalia."
inline constexpr int kMunicipioCincoDigitos =
    5112;                                       // "El código de municipio debe tener 5 dígitos."
inline constexpr int kCodigoDosDigitos = 5113;  // "El código debe tener 2 dígitos."
inline constexpr int kTablaIlegible = 5116;  // "No se ha podido consultar la tabla de códigos: %1"
inline constexpr int kImporteIncorrecto = 275;  // "Introduzca un importe correcto."
inline constexpr int kLetraDni = 5006;          // "La letra del DNI no es correcta. Revísela."

// Stores and deletes.
inline constexpr int kNoGrabado = 5044;  // "No se ha podido guardar el registro: %1"
inline constexpr int kContratoDesaparecido =
    5114;  // "El contrato ya no existe: otro usuario lo ha borrado. ..."
inline constexpr int kNoBorrado = 5115;  // "No se ha podido borrar el contrato: %1"
inline constexpr int kValidacionNoGrabada =
    5117;  // "No se ha podido actualizar la validación del proyecto: %1"

inline constexpr std::array kUsados = {
    kTituloIncompletosDatos, kTituloIncorrectos, kTituloConfirmarSalir,
    kTituloErrorBase,        kTituloLinea,       kIncompletos,
    kFinAntesDeInicio,       kFueraDeVentana,    kPocoDesempleo,
    kFaltanContratos,        kCambiosSinGrabar,  kContratosIlegibles,
    kCodigoNoExiste,         kFechaIncorrecta,   kSoloUrdalia,
    kMunicipioCincoDigitos,  kCodigoDosDigitos,  kTablaIlegible,
    kImporteIncorrecto,      kLetraDni,          kNoGrabado,
    kContratoDesaparecido,   kNoBorrado,         kValidacionNoGrabada};

// The text with its "%1" replaced by `valor`.
inline std::string rellena(std::string texto, const std::string& valor) {
  if (const auto at = texto.find("%1"); at != std::string::npos) texto.replace(at, 2, valor);
  return texto;
}

}  // namespace ke::contracting::texts
