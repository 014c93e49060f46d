/*
 * Runs a page's database work from connection to cleanup within the life of one object. The
 * constructor makes the helper and connects; abre() and ejecuta() then work on that connection,
 * and the destructor closes the recordsets and disconnects. Failed steps go through falla(), whose
 * record makes later calls return empty-handed and supplies mensaje() and avisa().
 */
#include "app/shell/page_query.h"

#include <syslog.h>

#include <exception>

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/text_ids.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ke::shell {

std::string databasePath(BaseDatos base) {
  return base == BaseDatos::Auxiliar ? auxiliaryDatabasePath() : applicationDatabasePath();
}

ConsultaPagina::ConsultaPagina(BaseDatos base) : path_(databasePath(base)) {
  std::string why;
  // The helper is shared through ModVar: each new query object replaces it, and abre() and the
  // destructor use the one found there at the time.
  ModVar::goADO = newKEADO05(&why);
  if (!ModVar::goADO) {
    falla(FalloConsulta::Paso::Biblioteca, 0, why);
    return;
  }
  const std::int32_t rc =
      ModVar::goADO->ConectaADO(connection_, path_, workgroupPath(), ModVar::gsContrasena);
  if (rc != 0 || !connection_) {
    // Leaves no half-made connection behind, so conectada() is false and the destructor does not
    // try to disconnect.
    connection_.reset();
    falla(FalloConsulta::Paso::Conexion, rc, path_);
  }
}

ConsultaPagina::~ConsultaPagina() {
  // Recordsets are closed before the connection they read from. The caller may have closed some
  // already, hence the isOpen() check.
  for (const KEIL05LIB::RecordsetPtr& rs : opened_) {
    try {
      if (rs && rs->isOpen()) rs->close();
    } catch (const ke::ado::Error&) {
      // Closing a snapshot that is already gone has nothing left to report.
    }
  }
  opened_.clear();
  if (connection_ && ModVar::goADO) ModVar::goADO->DesConectaADO(connection_);
}

void ConsultaPagina::falla(FalloConsulta::Paso paso, std::int32_t numero, std::string detalle) {
  // Overwrites whatever was recorded; the first error survives because abre() and ejecuta() check
  // fallida() before doing anything.
  error_ = {paso, numero, std::move(detalle)};
  if (paso == FalloConsulta::Paso::Biblioteca) return;  // newKEADO05 has logged it
  syslog(LOG_WARNING, "KEIL05: page query failed (%d): %s", static_cast<int>(numero),
         error_.detalle.c_str());
}

KEIL05LIB::RecordsetPtr ConsultaPagina::abre(const std::string& sql, const ke::ado::Params& params,
                                             KEIL05LIB::T_Bloqueo bloqueo) {
  if (fallida() || !connection_) return nullptr;
  KEIL05LIB::RecordsetPtr rs;
  const std::int32_t rc = ModVar::goADO->RsADO(rs, connection_, sql, bloqueo, params);
  if (rc != 0 || !rs || !rs->isOpen()) {
    falla(FalloConsulta::Paso::Consulta, rc, path_);
    return nullptr;
  }
  // Keeps a shared reference, so the recordset is closed with this object even if the caller still
  // holds it.
  opened_.push_back(rs);
  return rs;
}

std::optional<int> ConsultaPagina::ejecuta(const std::string& sql, const ke::ado::Params& params) {
  if (fallida() || !connection_) return std::nullopt;
  try {
    // Zero changed rows is a success and comes back as 0; only a failure gives nullopt.
    return connection_->execute(sql, params);
  } catch (const ke::ado::Error& e) {
    falla(FalloConsulta::Paso::Consulta, e.number(), path_ + ": " + e.description());
  } catch (const std::exception& e) {
    falla(FalloConsulta::Paso::Consulta, ke::ado::err::kGeneric, path_ + ": " + e.what());
  }
  return std::nullopt;
}

std::string ConsultaPagina::mensaje() const {
  switch (error_.paso) {
    case FalloConsulta::Paso::Ninguno:
      return {};
    case FalloConsulta::Paso::Biblioteca:
      return libraryUnavailableText("KEADO05", error_.detalle);
    case FalloConsulta::Paso::Conexion:
      return ModIdioma::Texto(texts::kBaseNoAbre, {path_});
    case FalloConsulta::Paso::Consulta:
      return ModIdioma::Texto(texts::kBaseIlegible, {path_, std::to_string(error_.numero)});
  }
  return {};
}

void ConsultaPagina::avisa(int tituloNumero) const {
  if (!fallida()) return;
  // This report brings its own title, so tituloNumero is not used for it.
  if (error_.paso == FalloConsulta::Paso::Biblioteca) {
    showLibraryUnavailable("KEADO05", error_.detalle);
    return;
  }
  showMessage(ModIdioma::Texto(tituloNumero), mensaje(), kMensajeAviso, kBotonesAceptar);
}

}  // namespace ke::shell
