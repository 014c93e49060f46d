#pragma once
// Numbers n of the string table (text id = language x 10000 + n) that several entity pages
// share; through this namespace the pages also reach those of app/shell/text_ids.h, which
// pages of other folders use too. A page's own captions are named in its own file.

#include <array>

#include "app/shell/text_ids.h"

namespace ke::entity::texts {

using namespace ke::shell::texts;  // NOLINT(google-build-using-namespace): one set of names

// The captions of the address lines (FrmDat02, FrmDat03, FrmDat04).
inline constexpr int kDomicilio = 114;        // "Domicilio:"
inline constexpr int kCodigoPostal = 115;     // "C.P.:"
inline constexpr int kMunicipio = 116;        // "Municipio:"
inline constexpr int kProvincia = 117;        // "Provincia"
inline constexpr int kCorreo = 119;           // "E-mail:"
inline constexpr int kTelefono = 120;         // "Teléfono:"
inline constexpr int kSegundoTelefono = 121;  // "2º Teléfono:"
inline constexpr int kFax = 122;              // "Fax:"

// The promoter-centre failures (FrmCPromo, frmCPromo1).
inline constexpr int kTituloErrorGrabar = 6010;  // "Error al grabar."
inline constexpr int kCentroNoLeido =
    5065;  // "No se han podido leer los datos del centro promotor: %1"

inline constexpr std::array kUsados = {
    kDomicilio, kCodigoPostal,    kMunicipio, kProvincia,         kCorreo,
    kTelefono,  kSegundoTelefono, kFax,       kTituloErrorGrabar, kCentroNoLeido};

}  // namespace ke::entity::texts
