#pragma once
// A page's own short query, by the rule every such read follows: ModVar::goADO becomes a new
// connection helper, it connects to the database with the configured workgroup and password,
// the statement runs with every outside value bound, and everything is closed again when the
// query object goes out of scope.
//
//   ke::shell::ConsultaPagina consulta(ke::shell::BaseDatos::Auxiliar);
//   const KEIL05LIB::RecordsetPtr rs = consulta.abre(kFormasJuridicas);
//   if (!rs) {
//     consulta.avisa();  // or a reason beside a silent return
//     return;
//   }
//   for (; !rs->eof(); rs->moveNext()) …
//
// One failure policy: a helper that cannot be made, a database that does not open and a
// statement that fails all leave the object failed; error() says which step failed and why,
// mensaje() says it in the user's language and avisa() shows it. Nothing is taken as "no
// rows": the caller decides, and writes the reason beside any silent way out. After a failure
// every further call fails at once and keeps the first error.
//
// Recordsets opened here are snapshots; they are closed with the query object, so they must
// not outlive it.
//
// The database location is always the configured one: applicationDatabasePath(),
// auxiliaryDatabasePath() and workgroupPath() (declared in module_state.h) with
// ModVar::gsContrasena.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "library/interfaces.h"

namespace ke::shell {

enum class BaseDatos { Aplicacion, Auxiliar };

// The full path of a database of the data folder.
std::string databasePath(BaseDatos base);

struct FalloConsulta {
  enum class Paso {
    Ninguno,     // no failure
    Biblioteca,  // the connection helper could not be made (the library is missing)
    Conexion,    // the database did not open (missing, not a database, wrong password …)
    Consulta,    // the statement failed (a missing table or column, a refused change …)
  };
  Paso paso = Paso::Ninguno;
  std::int32_t numero = 0;  // the layer's error number; 0 for Biblioteca
  std::string detalle;      // for the log and for messages; never holds the password
};

class ConsultaPagina {
 public:
  explicit ConsultaPagina(BaseDatos base = BaseDatos::Aplicacion);
  ~ConsultaPagina();
  ConsultaPagina(const ConsultaPagina&) = delete;
  ConsultaPagina& operator=(const ConsultaPagina&) = delete;

  bool conectada() const { return static_cast<bool>(connection_); }
  bool fallida() const { return error_.paso != FalloConsulta::Paso::Ninguno; }
  const FalloConsulta& error() const { return error_; }
  // The failure in the user's language ("" when none): text 5048 with the reason for the
  // library, 5042 for the database, 5046 for the statement, each with the database path.
  std::string mensaje() const;
  // Shows mensaje() through the message box under the given title (the program title unless
  // told), as a warning; a missing library as showLibraryUnavailable reports it. Does nothing
  // when there is no failure.
  void avisa(int tituloNumero = 1) const;

  // Opens a recordset of a SELECT; nullptr when it cannot be opened (see error()).
  KEIL05LIB::RecordsetPtr abre(const std::string& sql, const ke::ado::Params& params = {},
                               KEIL05LIB::T_Bloqueo bloqueo = KEIL05LIB::T_Bloqueo::Sin_Bloqueo);
  // Runs one changing statement; the number of rows it changed, or nothing on failure.
  std::optional<int> ejecuta(const std::string& sql, const ke::ado::Params& params = {});

  // The path of the database asked for.
  const std::string& ruta() const { return path_; }
  // The open connection, for module code that needs a transaction of its own (never a page).
  const KEIL05LIB::ConnectionPtr& conexion() const { return connection_; }

 private:
  void falla(FalloConsulta::Paso paso, std::int32_t numero, std::string detalle);

  std::string path_;
  KEIL05LIB::ConnectionPtr connection_;
  std::vector<KEIL05LIB::RecordsetPtr> opened_;
  FalloConsulta error_;
};

}  // namespace ke::shell
