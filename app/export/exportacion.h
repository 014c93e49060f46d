#pragma once
// The export of the current entity's application, without windows: the export database in
// the temporary folder, the descriptor, seal and package through the packaging component,
// the delivery copy to the diskette folder or the sending folder, and the entity's EXPORTA
// row. FrmExpor holds one Exportacion and runs its Exportar click through Exportar(); the
// delivery dialog FrmTiEnv fills the export values through Prepara_Envio().
//
// Every message goes through the program's message box with title 9018 "Exportar Solicitud".
// Configuration beyond the module state, read from the configuration file at export time:
// section Exporta, key CLIENTE (the client's three-letter code) and key UBIDISQ (the folder
// that stands for the diskette drive).

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/export/export_texts.h"
#include "platform/envio/cls_envio.h"

namespace ke::exporting {

// Title handed to the packaging component.
inline constexpr const char* kTituloSolicitud = "Solicitudes 2005 - FENURA - IL";

// One row of the project list: a validated project of the entity with the labels of its line.
struct ProyectoExportado {
  std::string DESCAYUDA;    // "Fenura"
  std::string AYUDA;        // "ILC" or "ILI"
  std::string TITULO;       // "Fenura (ILC)" or "Fenura (ILI)"
  std::string DESCRIPCION;  // the project's name
  std::int32_t CODIGO = 0;  // the project's number
};

// The project grid's record source: the entity's validated contracting and insertion
// projects, five columns DESCAYUDA, AYUDA, TITULO, DESCRIPCION, CODIGO; two parameters, the
// tax-number key and the discriminator. Contracting projects first, each line by number.
extern const char* const kSqlProyectos;

// The package name of a time stamp "dd/mm/yyyy hh:mm:ss" without its extension: "QXKEIL"
// and yymmddhhmmss. "" for a stamp of another form.
std::string Nombre_Base_Envio(const std::string& psFechaEnvio);

// The time as "dd/mm/yyyy hh:mm:ss" (local time, hours 00-23).
std::string Formato_Fecha_Envio(std::time_t t);

// The name of the sending folder of an entity: its company name, " - " and its department
// when it has one; "/", "\" and control characters become "_", and a name that would be
// "", "." or ".." has its points (or its emptiness) replaced by "_".
std::string Nombre_Carpeta_Envio(const std::string& psRazonSocial,
                                 const std::string& psDepartamento);

// The delivery dialog's preparation: sets ModVar::gsRutaEnvio (the data folder up to its
// first "BASES/", or whole, + "ENVIOS/" + the sending-folder name + "/"), gsFechaEnvio (the
// time `now`) and gsFicheroEnvio (the package name + "." + gsExtenXmlC). The company name
// and department come from the entity's general-data row; when it cannot be read, the main
// screen's name of the entity (ModVar::gsRazonSocial) stands for both.
void Prepara_Envio(std::time_t now);

// FrmExpor.Convierte_Caracteres_XML: &, <, > and the double quote replaced, "&" first; and
// so that the descriptor is always well-formed XML 1.0, a CR or LF written as "&#13;" /
// "&#10;", a TAB kept, and every other character that XML 1.0 cannot carry (the other
// control characters, U+FFFE, U+FFFF) written as a blank.
std::string Convierte_Caracteres_XML(const std::string& psTexto);

// The reason of a failed file operation in the user's language for the usual causes (no
// room, no permission, read-only, not a folder, missing, a folder in the file's place); the
// system's own description for the rest.
std::string Motivo_Error_Fichero(const std::error_code& e);

// Reads a descriptor with an XML parser to its end. "" when it is well-formed XML; otherwise
// the parser's line, column and description.
std::string Comprueba_Descriptor(const std::string& psRuta);

// FrmExpor.Lee_Hash_XML: the seal from the first line holding "<HASH>" of a descriptor
// (that line less its first six and last seven characters), "" when no line holds it.
// Throws std::runtime_error when the file is missing or holds no line.
std::string Lee_Hash_XML(const std::string& psRuta);

// How the packaging component is made: by its class identity from libKEENVIO.so. Tests may
// put another maker here; resetEnvioFactory() puts the default back.
using EnvioFactory = std::function<std::unique_ptr<KEENVIO::_ClsEnvio>()>;
EnvioFactory& envioFactory();
void resetEnvioFactory();

// How a file is copied by the delivery (from, to; the target is replaced). Tests put a copy
// here that fails as a full or write-protected medium would.
using CopiaFichero = std::function<std::error_code(const std::string& from, const std::string& to)>;
CopiaFichero& copiaFichero();
void resetCopiaFichero();

class Exportacion {
 public:
  Exportacion();
  ~Exportacion();

  // The last export of the entity (FrmExpor.msUbicacion, msFichero, msFechaExp).
  std::string msUbicacion;
  std::string msFichero;
  std::string msFechaExp;

  // The list of the last Copia_Datos_Exportacion: what the export database holds.
  std::vector<ProyectoExportado> proyectosExportados;

  bool Existe_Base_Exportacion() const;
  // Refuses (false, nothing touched) a temporary folder that is empty, a root, or the data,
  // template or report folder; removes from it only the files an export writes (the export
  // database, and descriptors and packages named QXKEIL + twelve digits).
  bool Prepara_Carpeta_Temporal();
  // One connection, one transaction: the project list is read once and feeds both the
  // copy and TBQXENVIO. False (nothing committed) when any statement fails.
  bool Copia_Datos_Exportacion(const std::string& psNif, const std::string& psDiscrimi,
                               const std::string& psDestino);
  // The descriptor, seal and package. False when the component fails, an entity or contact
  // read fails, or the seal read back is empty or differs from the component's.
  bool Genera_XML();
  // The 18 elements, every value escaped; throws when a read fails.
  std::vector<KEENVIO::T_Elemento> Carga_Datos_XML();

  // The export chain: client code, template, temporary folder, copy, descriptor. A missing
  // client code shows 5130; any other failure shows 5027 with its reason on a line of its own.
  bool Genera_Exportacion();

  bool Existe_Cuenta_Solicitud();
  bool Copia_A_Disquete();
  bool Copia_A_Carpeta_Envio();
  bool Recupera_Ultima_Exportacion();
  // False when the row could not be written.
  bool Graba_Ultima_Exportacion();

  // What the Exportar click needs of the windows.
  struct Dialogos {
    std::function<void()> muestraFrmSelCu;           // the bank-account choice, modal
    std::function<void()> muestraFrmTiEnv;           // the delivery dialog, modal; sets gsTipoEnvio
    std::function<void()> muestraUltimaExportacion;  // after the EXPORTA row: the labels
    std::function<void()> imprimeSolicitud;          // the printing after a successful export
  };
  enum class Resultado { SinCuenta, Cancelada, Fallida, Completada };
  // The Exportar click from the account check to the printing.
  Resultado Exportar(const Dialogos& dialogos);

  // The client code read by the last chain.
  const std::string& cliente() const { return cliente_; }
  // Why the last failed step failed, in the user's language ("" when none failed).
  const std::string& motivo() const { return motivo_; }

 private:
  bool falla(std::string motivo);
  void muestraFallo();

  std::vector<KEENVIO::T_FicheroEnvio> mtFicheros;
  std::unique_ptr<KEENVIO::_ClsEnvio> moEnvio;
  std::string cliente_;
  std::string motivo_;
};

}  // namespace ke::exporting
