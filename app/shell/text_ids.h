#pragma once
// Numbers n of the string table (text id = language × 10000 + n) that the shell's own code
// shows.

#include <array>

namespace ke::shell::texts {

inline constexpr int kProgramTitle = 1;            // "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO"
inline constexpr int kDniIncorrecto = 62;          // "DNI incorrecto"
inline constexpr int kCifIncorrecto = 71;          // "CIF incorrecto"
inline constexpr int kBaseNoAbre = 5042;           // "No se puede abrir la base de datos %1."
inline constexpr int kTituloErrorTipoDatos = 6005; // "Error de tipo de datos."
inline constexpr int kPaginaNoDisponible = 5043;   // "Esta página todavía no está disponible."
inline constexpr int kBaseIlegible = 5046;  // "No se ha podido leer la base de datos %1: %2"
inline constexpr int kBibliotecaNoDisponible = 5048;  // "No se ha podido crear el objeto %1 …"

// Main window: toolbar captions.
inline constexpr int kSalir = 9001;
inline constexpr int kImportarEntidad = 9012;
inline constexpr int kExportarSolicitud = 9018;
inline constexpr int kCuentaBancaria = 9021;
inline constexpr int kCambiarIdioma = 9002;

// Language dialog.
inline constexpr int kIdiomaVentana = 108;
inline constexpr int kIdiomaMarco = 107;
inline constexpr int kIdiomaCastellano = 105;
inline constexpr int kIdiomaEuskera = 106;
inline constexpr int kAceptar = 9006;
inline constexpr int kCancelar = 9007;

// Main screen.
inline constexpr int kSolicitantes = 101;
inline constexpr int kColumnaNif = 102;
inline constexpr int kColumnaRazon = 103;
inline constexpr int kInstruccion = 104;
inline constexpr int kTiposAyudas = 157;
inline constexpr int kLineaInsercion = 158;
inline constexpr int kLineaContratacion = 159;
inline constexpr int kCentroPromotor = 10;
inline constexpr int kConsultarDatos = 9005;
inline constexpr int kAvisoImportar = 166;
inline constexpr int kAvisoCentroPromotor = 69;
inline constexpr int kTituloBorrarEntidad = 6003;
inline constexpr int kSeleccionarEntidad = 5001;

inline constexpr std::array kUsed = {
    kProgramTitle,      kDniIncorrecto,     kCifIncorrecto,       kBaseNoAbre,
    kTituloErrorTipoDatos, kPaginaNoDisponible, kSalir,           kImportarEntidad,
    kExportarSolicitud, kCuentaBancaria,    kCambiarIdioma,       kIdiomaVentana,
    kIdiomaMarco,       kIdiomaCastellano,  kIdiomaEuskera,       kAceptar,
    kCancelar,          kSolicitantes,      kColumnaNif,          kColumnaRazon,
    kInstruccion,       kTiposAyudas,       kLineaInsercion,      kLineaContratacion,
    kCentroPromotor,    kConsultarDatos,    kAvisoImportar,       kAvisoCentroPromotor,
    kTituloBorrarEntidad, kSeleccionarEntidad, kBaseIlegible, kBibliotecaNoDisponible};

}  // namespace ke::shell::texts
