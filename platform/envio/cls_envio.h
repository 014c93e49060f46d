#pragma once
// The export packaging component ClsEnvio: it seals the files of an application, writes the
// application's descriptor and packs both into the package that is filed. It lives in its
// own shared library (libKEENVIO.so), which the program never links: the program creates it
// by its class identity through the class factory (ke::com::create with kEnvioLibrary) and
// calls it only through this interface.
//
// Failures are reported by throwing std::runtime_error (a standard type, so that it crosses
// the library boundary intact); the description is in Spanish and names no secret.
//
// The seal: SHA-256, 64 lower-case hex digits, over the client code (its bytes), then for
// each listed file in order: "<name>.<extension>", "\n", its size in bytes in decimal, "\n",
// its bytes.
//
// The descriptor "<base>.xml" (UTF-8, every line ended by CR LF):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <SOLICITUD TITULO="title">
//   <NAME>value</NAME>            one line per element, in the order given, values verbatim
//   <FICHEROS><FICHERO NOMBRE="name" EXTENSION="ext"/>...</FICHEROS>
//   </SOLICITUD>
// where <base> is "QXKEIL" followed by the twelve digits yymmddhhmmss of the element
// FECHA_GEN ("dd/mm/yyyy hh:mm:ss"). The values come already escaped from the caller; a value
// holding "<" is refused, so that every element, the seal included, stays on a line of its own.
//
// The package "<base>.<extension>" is a zip file holding the listed files and the
// descriptor; it is written under "<base>.<extension>.part" and renamed when complete.

#include <cstdint>
#include <string>
#include <vector>

#include "library/class_ids.h"

namespace KEENVIO {

// One file to seal and pack: folder (ending in "/"), name without extension, extension
// without the point, and a fourth text the program leaves empty.
struct T_FicheroEnvio {
  std::string Carpeta;
  std::string Nombre;
  std::string Extension;
  std::string Otro;
};

// One descriptor element: its name first, its value second.
using T_Elemento = std::vector<std::string>;

class _ClsEnvio {
 public:
  virtual ~_ClsEnvio() = default;
  // The extension (without the point) of the package file; it must be set before
  // Finaliza_Solicitud. A name holding a separator or a point is refused.
  virtual void Extension_Paquete(const std::string& psExtension) = 0;
  // The seal of the listed files, read from their folders. The client code must be three
  // letters; a missing file is an error.
  virtual std::string Obten_Hash(const std::string& psCliente,
                                 const std::vector<T_FicheroEnvio>& ptFicheros,
                                 const std::string& psCarpeta) = 0;
  // Takes the elements, files and title of the application for the working folder; checks
  // them and returns 0. Nothing is written yet.
  virtual std::int32_t Genera_Solicitud(const std::vector<T_Elemento>& ptElementos,
                                        const std::vector<T_FicheroEnvio>& ptFicheros,
                                        const std::string& psCarpeta,
                                        const std::string& psTitulo) = 0;
  // Writes the descriptor and the package into the working folder; returns 0.
  virtual std::int32_t Finaliza_Solicitud(const std::string& psCarpeta) = 0;
};

// Class identity and name of the component.
inline constexpr KEIL05LIB::Guid CLSID_ClsEnvio{
    0x6b1f0c21, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7e, 0x01}};
inline constexpr const char* kName_ClsEnvio = "KEENVIO.ClsEnvio";

// The library's file, the environment variable that may name it instead, and its one
// C-linkage entry point (same signature as KEIL05LIB::FactoryFn).
inline constexpr const char* kLibraryFile = "libKEENVIO.so";
inline constexpr const char* kLibraryEnvironment = "KEENVIO_PATH";
inline constexpr const char* kFactorySymbol = "KEENVIO_CreateInstance";

}  // namespace KEENVIO
