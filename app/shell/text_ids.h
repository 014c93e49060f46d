#pragma once
// Numbers n of the string table (text id = language × 10000 + n) shared by many pages: the
// program title, the command captions, and the messages of the shell's common failures. Each
// constant means one number; a page's own numbers stay in its .cpp (with its kTextos).

#include <array>

namespace ke::shell::texts {

inline constexpr int kProgramTitle = 1;  // "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO"

// Messages and titles of the shell.
inline constexpr int kDniIncorrecto = 62;  // "DNI incorrecto"
inline constexpr int kCifIncorrecto = 71;  // "CIF incorrecto"
inline constexpr int kBaseNoAbre = 5042;   // "No se puede abrir la base de datos %1."
// Why the application database cannot be opened (database_check.h).
inline constexpr int kFaltaConfiguracion =
    5160;  // "No se encuentra el fichero de configuración %1. …"
inline constexpr int kFaltaCarpetaDatos = 5161;  // "No existe la carpeta de datos %1. …"
inline constexpr int kFaltaBaseDatos = 5162;     // "No se encuentra la base de datos %1. …"
inline constexpr int kBaseSinPermiso = 5163;  // "No tiene permiso para leer la base de datos %1. …"
inline constexpr int kNoEsBaseDatos =
    5164;  // "El fichero %1 no es una base de datos de la aplicación. …"
inline constexpr int kBaseDanada =
    5165;  // "La base de datos %1 está dañada y no se puede abrir. …"
inline constexpr int kFaltaClaveCifrado = 5166;  // "No se puede leer la clave de cifrado … (%1). …"
inline constexpr int kContrasenaIncorrecta =
    5167;  // "La base de datos %1 no acepta la contraseña configurada. …"
inline constexpr int kFaltaNombreBase =
    5168;  // "El fichero de configuración %1 no indica la base de datos …"
inline constexpr int kBaseIlegible = 5046;  // "No se ha podido leer la base de datos %1: %2"
inline constexpr int kBibliotecaNoDisponible = 5048;  // "No se ha podido crear el objeto %1 …"
inline constexpr int kTituloErrorTipoDatos = 6005;    // "Error de tipo de datos."

// Titles of the pages' messages.
inline constexpr int kTituloIncompletos = 6001;  // "Datos incompletos."
inline constexpr int kTituloIncorrectos = 6002;  // "Datos incorrectos."

// Titles, questions and captions that the project pages share with pages of other folders.
inline constexpr int kTituloConfirmarBorrado = 276;  // "Confirmación de borrado"
inline constexpr int kTituloConfirmarSalir = 277;    // "Confirmación de Salir"
inline constexpr int kPreguntaBorrar = 198;          // "¿Desea borrar el registro seleccionado?"
inline constexpr int kCambiosSinGrabar =
    199;  // "Se han realizado cambios, Si no graba los cambios se perderán. ¿Desea salir …?"
inline constexpr int kObligatorio = 200;  // "Es obligatorio rellenar el dato."
inline constexpr int kIncompletos =
    201;  // "Los datos introducidos son incompletos. Se grabarán los datos sin validar. …"
inline constexpr int kFinAntesDeInicio =
    202;  // "La fecha fin no puede ser anterior a la fecha inicio. Se grabarán …"
inline constexpr int kFechaIncorrecta = 208;    // "Fecha incorrecta"
inline constexpr int kImporteIncorrecto = 275;  // "Introduzca un importe correcto."
inline constexpr int kCodigoNoExiste = 5002;    // "El código no existe."
inline constexpr int kLineaInsercion = 158;     // "Inserción Laboral - Inserción"
inline constexpr int kLineaContratacion = 159;  // "Inserción Laboral - Contratación"
inline constexpr int kFechaInicio = 161;        // "Fecha Inicio"
inline constexpr int kFechaFin = 162;           // "Fecha Fin"
inline constexpr int kCorrecto = 165;           // "Correcto"
inline constexpr int kDenominacion = 169;       // "Denominación"
inline constexpr int kNombre = 175;             // "Nombre"
inline constexpr int kDatosProyecto = 183;      // "Datos del proyecto"

// Captions that the entity, contracting and shell pages share.
inline constexpr int kApellido1 = 2;             // "Apellido 1"
inline constexpr int kApellido2 = 3;             // "Apellido 2"
inline constexpr int kDatosCentroPromotor = 10;  // "Datos Centro Promotor"
inline constexpr int kTipoContrato = 18;         // "Tipo de contrato"
inline constexpr int kTitulacion = 32;           // "Titulación académica"
inline constexpr int kGrupoCotizacion = 37;      // "Grupo de cotización a la Seguridad social"
inline constexpr int kLetra = 112;               // "Letra"

// Command captions. Capitals and lower case are different numbers with different names.
inline constexpr int kSalir = 9001;               // "Salir"
inline constexpr int kCambiarIdioma = 9002;       // "Cambiar Idioma"
inline constexpr int kImprimir = 9004;            // "Imprimir"
inline constexpr int kConsultarDatos = 9005;      // "Consultar Datos  de la entidad"
inline constexpr int kAceptar = 9006;             // "ACEPTAR"
inline constexpr int kCancelar = 9007;            // "CANCELAR"
inline constexpr int kAnterior = 9008;            // "Anterior"
inline constexpr int kSiguiente = 9009;           // "Siguiente"
inline constexpr int kGrabar = 9010;              // "Grabar"
inline constexpr int kBorrar = 9011;              // "Borrar"
inline constexpr int kImportarEntidad = 9012;     // "Importar Entidad"
inline constexpr int kAceptarMinusculas = 9013;   // "Aceptar"
inline constexpr int kPantallaPrincipal = 9014;   // "Pantalla principal"
inline constexpr int kNuevo = 9015;               // "Nuevo"
inline constexpr int kModificar = 9016;           // "Modificar"
inline constexpr int kCancelarMinusculas = 9017;  // "Cancelar"
inline constexpr int kExportarSolicitud = 9018;   // "Exportar Solicitud"
inline constexpr int kExportar = 9019;            // "Exportar"
inline constexpr int kSeleccionar = 9020;         // "Seleccionar"
inline constexpr int kCuentaBancaria = 9021;      // "Cuenta Bancaria"
inline constexpr int kValidarGrabarSalir = 9023;  // "Validar, Grabar y Salir"
inline constexpr int kModificarProyecto = 9024;   // "Modificar proyecto"

// Every number above.
inline constexpr std::array kComunes = {kProgramTitle,
                                        kDniIncorrecto,
                                        kCifIncorrecto,
                                        kBaseNoAbre,
                                        kBaseIlegible,
                                        kBibliotecaNoDisponible,
                                        kTituloErrorTipoDatos,
                                        kTituloIncompletos,
                                        kTituloIncorrectos,
                                        kTituloConfirmarBorrado,
                                        kTituloConfirmarSalir,
                                        kPreguntaBorrar,
                                        kCambiosSinGrabar,
                                        kObligatorio,
                                        kIncompletos,
                                        kFinAntesDeInicio,
                                        kFechaIncorrecta,
                                        kImporteIncorrecto,
                                        kCodigoNoExiste,
                                        kApellido1,
                                        kApellido2,
                                        kDatosCentroPromotor,
                                        kTipoContrato,
                                        kTitulacion,
                                        kGrupoCotizacion,
                                        kLetra,
                                        kLineaInsercion,
                                        kLineaContratacion,
                                        kFechaInicio,
                                        kFechaFin,
                                        kCorrecto,
                                        kDenominacion,
                                        kNombre,
                                        kDatosProyecto,
                                        kSalir,
                                        kCambiarIdioma,
                                        kImprimir,
                                        kConsultarDatos,
                                        kAceptar,
                                        kCancelar,
                                        kAnterior,
                                        kSiguiente,
                                        kGrabar,
                                        kBorrar,
                                        kImportarEntidad,
                                        kAceptarMinusculas,
                                        kPantallaPrincipal,
                                        kNuevo,
                                        kModificar,
                                        kCancelarMinusculas,
                                        kExportarSolicitud,
                                        kExportar,
                                        kSeleccionar,
                                        kCuentaBancaria,
                                        kValidarGrabarSalir,
                                        kModificarProyecto};

}  // namespace ke::shell::texts
