#pragma once
// Numbers n of the string table (text id = language x 10000 + n) of the export and the
// printing; through this namespace the export files also reach those of
// app/shell/text_ids.h, which pages of other folders use too. A dialog's own captions are
// named in its own file.

#include <array>

#include "app/shell/text_ids.h"

namespace ke::exporting::texts {

using namespace ke::shell::texts;  // NOLINT(google-build-using-namespace): one set of names

// The export's messages, each under kExportarSolicitud.
inline constexpr int kExportacionCompletada = 5026;
inline constexpr int kExportacionFallida = 5027;
inline constexpr int kDisqueteNoVacio = 5028;
inline constexpr int kDisqueteIncorrecto = 5029;
inline constexpr int kDisqueteProtegido = 5030;
inline constexpr int kErrorOperacion = 5031;
inline constexpr int kClienteNoConfigurado = 5130;
inline constexpr int kUltimaExportacionNoGrabada = 5131;
// Why an export failed: the line under 5027.
inline constexpr int kCarpetaTemporalNoValida = 5200;     // %1 the folder
inline constexpr int kFaltaPlantilla = 5201;              // %1 the template
inline constexpr int kCarpetaTemporalNoPreparada = 5202;  // %1 the folder, %2 the reason
inline constexpr int kBaseSolicitudNoAbierta = 5203;      //
inline constexpr int kCopiaFallida = 5204;                // %1 the layer's description
inline constexpr int kSinPersonaContacto = 5205;          //
inline constexpr int kSinDatosEntidad = 5206;             //
inline constexpr int kPaqueteNoGenerado = 5207;           // %1 the component's description
inline constexpr int kDescriptorNoValido = 5208;          // %1 the parser's description
inline constexpr int kSelloDistinto = 5209;               //
inline constexpr int kNombreCarpetaLargo = 5210;          // %1 the folder
inline constexpr int kCarpetaEnvioNoCreada = 5211;        // %1 the folder, %2 the reason
inline constexpr int kCopiaPaqueteFallida = 5212;         // %1 the folder, %2 the reason
inline constexpr int kExtensionBaseExportacion = 5213;    // %1 the file name, %2 the extension
// The usual reasons of a failed file operation.
inline constexpr int kSinEspacio = 5214;
inline constexpr int kSinPermiso = 5215;
inline constexpr int kSoloLectura = 5216;
inline constexpr int kNoEsCarpeta = 5217;
inline constexpr int kNoExiste = 5218;
inline constexpr int kEsCarpeta = 5219;

// The title of the printing's progress dialog and of its messages.
inline constexpr int kTituloImpresionSolicitud = 6027;  // "Impresión de la solicitud"

inline constexpr std::array kUsados = {kExportacionCompletada,
                                       kExportacionFallida,
                                       kDisqueteNoVacio,
                                       kDisqueteIncorrecto,
                                       kDisqueteProtegido,
                                       kErrorOperacion,
                                       kClienteNoConfigurado,
                                       kUltimaExportacionNoGrabada,
                                       kCarpetaTemporalNoValida,
                                       kFaltaPlantilla,
                                       kCarpetaTemporalNoPreparada,
                                       kBaseSolicitudNoAbierta,
                                       kCopiaFallida,
                                       kSinPersonaContacto,
                                       kSinDatosEntidad,
                                       kPaqueteNoGenerado,
                                       kDescriptorNoValido,
                                       kSelloDistinto,
                                       kNombreCarpetaLargo,
                                       kCarpetaEnvioNoCreada,
                                       kCopiaPaqueteFallida,
                                       kExtensionBaseExportacion,
                                       kSinEspacio,
                                       kSinPermiso,
                                       kSoloLectura,
                                       kNoEsCarpeta,
                                       kNoExiste,
                                       kEsCarpeta,
                                       kTituloImpresionSolicitud};

}  // namespace ke::exporting::texts
