/*
 * Finds out why the application database does not open and tells the user.
 * diagnosticaBaseAplicacion looks at the configuration file first, then hands the path, workgroup
 * file and password to diagnosticaBase, which ends with a trial opening. avisaFalloBaseAplicacion
 * turns the outcome into a message through mensajeFalloBase and remembers it in ultimoAviso, so
 * that a repeat stays silent until olvidaFalloBase clears it.
 */
#include "app/shell/database_check.h"

#include <unistd.h>

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>

#include "app/shell/cls_mensaje.h"
#include "app/shell/configuration.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_ini.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/text_ids.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"

namespace ke::shell {
namespace {

namespace fs = std::filesystem;

bool cabeceraSqlite(const std::string& ruta) {
  // The 15 characters and the NUL fill the 16 bytes exactly. A file shorter than that makes the
  // read below fail, which gives false.
  static constexpr char kCabecera[16] = "SQLite format 3";  // with its final NUL
  std::array<char, 16> leida{};
  std::ifstream in(ruta, std::ios::binary);
  return in.read(leida.data(), leida.size()) &&
         std::equal(leida.begin(), leida.end(), std::begin(kCabecera));
}

struct Ultimo {
  FalloBase fallo = FalloBase::Ninguno;
  std::string ruta;
};
Ultimo& ultimoAviso() {
  static Ultimo u;
  return u;
}

}  // namespace

// The tests go from the folder to the file to its content, and the first failure is returned, so a
// missing folder is not reported as a missing file. claveFalta matters only when the password is
// refused: a file that opens still gives Ninguno.
FalloBase diagnosticaBase(const std::string& ruta, const std::string& grupoTrabajo,
                          const std::string& contrasena, bool claveFalta) {
  std::error_code ec;
  const fs::path fichero(ruta);
  const fs::path carpeta = fichero.parent_path();
  if (!carpeta.empty() && !fs::is_directory(carpeta, ec)) return FalloBase::CarpetaNoExiste;
  if (!fs::exists(fichero, ec)) return FalloBase::FicheroNoExiste;
  if (access(ruta.c_str(), R_OK) != 0) return FalloBase::SinPermiso;
  if (!fs::is_regular_file(fichero, ec) || !cabeceraSqlite(ruta)) return FalloBase::NoEsBaseDatos;
  ke::ado::Connection connection;
  connection.setConnectionString(ke::ado::buildConnectionString(ruta, grupoTrabajo, contrasena));
  try {
    connection.open();
  } catch (const ke::ado::Error& e) {
    // When the key is missing the password was left empty, so the refusal is put down to the key.
    if (e.number() == ke::ado::err::kBadPassword) {
      return claveFalta ? FalloBase::SinClave : FalloBase::ContrasenaIncorrecta;
    }
    return FalloBase::Danada;  // a database header over content that does not open
  } catch (const std::exception&) {
    return FalloBase::Otro;
  }
  return FalloBase::Ninguno;
}

FalloBase diagnosticaBaseAplicacion() {
  std::error_code ec;
  const std::string& ini = ModVar::gsFicheroIni;
  bool claveFalta = false;
  if (!ini.empty()) {  // a configuration given by the caller, not read from a file, says nothing
    if (!fs::exists(ini, ec)) return FalloBase::SinConfiguracion;
    // The file is asked again because gsBaseIL cannot show this: Lee_Configuracion adds "." and
    // the extension even to an empty name.
    if (ModIni::Lee_Ini("Parametros", "BASIL", ini).empty()) return FalloBase::SinNombreBase;
    claveFalta = !ModIni::Lee_Ini("Parametros", "BASPWD", ini).empty() && !cipherKey(ini);
  }
  return diagnosticaBase(applicationDatabasePath(), workgroupPath(), ModVar::gsContrasena,
                         claveFalta);
}

std::string mensajeFalloBase(FalloBase fallo, const std::string& ruta) {
  const std::string carpeta = ModUtil::Obten_Carpeta(ruta);
  switch (fallo) {
    case FalloBase::Ninguno:
      return "";
    case FalloBase::SinConfiguracion:
      return ModIdioma::Texto(texts::kFaltaConfiguracion, {ModVar::gsFicheroIni});
    case FalloBase::SinNombreBase:
      return ModIdioma::Texto(texts::kFaltaNombreBase, {ModVar::gsFicheroIni});
    case FalloBase::CarpetaNoExiste:
      return ModIdioma::Texto(texts::kFaltaCarpetaDatos, {carpeta, ModVar::gsFicheroIni});
    case FalloBase::FicheroNoExiste:
      return ModIdioma::Texto(texts::kFaltaBaseDatos, {ruta, ModVar::gsFicheroIni});
    case FalloBase::SinPermiso:
      return ModIdioma::Texto(texts::kBaseSinPermiso, {ruta});
    case FalloBase::NoEsBaseDatos:
      return ModIdioma::Texto(texts::kNoEsBaseDatos, {ruta});
    case FalloBase::Danada:
      return ModIdioma::Texto(texts::kBaseDanada, {ruta});
    case FalloBase::SinClave:
      return ModIdioma::Texto(texts::kFaltaClaveCifrado,
                              {ModUtil::Obten_Carpeta(ModVar::gsFicheroIni) + kKeyFileName});
    case FalloBase::ContrasenaIncorrecta:
      return ModIdioma::Texto(texts::kContrasenaIncorrecta, {ruta});
    case FalloBase::Otro:
      break;
  }
  // Otro leaves the switch for this general text. With no default case, the compiler can warn
  // about a FalloBase value that is not handled.
  return ModIdioma::Texto(texts::kBaseNoAbre, {ruta});
}

void avisaFalloBaseAplicacion(const std::string& siAbre) {
  const FalloBase fallo = diagnosticaBaseAplicacion();
  const std::string ruta = applicationDatabasePath();
  Ultimo& u = ultimoAviso();
  // The path is compared too, so the same failure on another database is told. The stored path
  // starts empty, so a first outcome of Ninguno on a named file is not taken for a repeat.
  if (u.fallo == fallo && u.ruta == ruta) return;  // already told
  // Recorded before the box is shown, so that a call arriving while it is open finds the failure
  // already told.
  u = {fallo, ruta};
  const std::string texto = fallo == FalloBase::Ninguno ? siAbre : mensajeFalloBase(fallo, ruta);
  if (texto.empty()) return;
  showMessage(ModIdioma::Texto(texts::kProgramTitle), texto, kMensajeAviso, kBotonesAceptar);
}

void olvidaFalloBase() { ultimoAviso() = {}; }

}  // namespace ke::shell
