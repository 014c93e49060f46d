#pragma once
// Why the application database cannot be opened, told apart so that the user learns what is
// wrong and what to do: the data folder is missing, the file is missing, unreadable, not a
// database or damaged, the password's cipher key is missing, or the password is wrong. The
// message names the file and never the password or the key.

#include <string>

namespace ke::shell {

enum class FalloBase {
  Ninguno,               // it opens
  SinConfiguracion,      // the configuration file is missing
  SinNombreBase,         // the configuration names no application database
  CarpetaNoExiste,       // the data folder is missing
  FicheroNoExiste,       // the database file is missing
  SinPermiso,            // the file cannot be read by this user
  NoEsBaseDatos,         // the file is not a database (random bytes, another kind of file)
  Danada,                // the file is a database but damaged
  SinClave,              // a password is configured but its cipher key is missing or unusable
  ContrasenaIncorrecta,  // the file refuses the configured password
  Otro,                  // any other failure to open
};

// Looks at the application database of the configuration in force (module state).
FalloBase diagnosticaBaseAplicacion();
// The same for any database file, its workgroup file and password; `claveFalta` tells that a
// password is configured whose cipher key could not be read.
FalloBase diagnosticaBase(const std::string& ruta, const std::string& grupoTrabajo,
                          const std::string& contrasena, bool claveFalta);

// The message of a failure in the user's language, naming the file and what to do.
std::string mensajeFalloBase(FalloBase fallo, const std::string& ruta);

// Shows why the application database cannot be read, once: the same failure is not shown
// again until the database has been read (olvidaFalloBase) or the failure changes. When the
// file opens after all (the failure was in a query), `siAbre` is shown instead.
void avisaFalloBaseAplicacion(const std::string& siAbre);
void olvidaFalloBase();

}  // namespace ke::shell
