#include "app/contracting/contracts_store.h"

#include <optional>

#include "app/contracting/contract_checks.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"

namespace ke::contracting {
namespace {

constexpr const char* kBorraContrato =
    "DELETE FROM TBQXILDC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ? AND QXKE_IDCON = ?";
constexpr const char* kBorraContratoPosterior =
    "DELETE FROM TBQXILCP WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ? AND QXKE_IDCON = ?";

// One contract row of either table deleted by its full key, in one transaction.
ResultadoBorrado borraPorClave(const char* sentencia, const std::string& psNif,
                               const std::string& psDiscrimi, const std::string& psSubtipo,
                               std::int32_t plIdProyecto, std::int32_t plIdContrato,
                               std::string& error) {
  const std::string base = ke::shell::applicationDatabasePath();
  ModVar::goADO = ke::shell::newKEADO05();
  if (!ModVar::goADO) {
    error = base;
    return ResultadoBorrado::Fallo;
  }
  ke::ado::ConnectionPtr conexion;
  if (const std::int32_t rc = ModVar::goADO->ConectaADO(conexion, base, ke::shell::workgroupPath(),
                                                        ModVar::gsContrasena);
      rc != 0) {
    error = base + " (" + std::to_string(rc) + ")";
    return ResultadoBorrado::Fallo;
  }
  ResultadoBorrado resultado = ResultadoBorrado::Fallo;
  try {
    const int borradas = conexion->inTransaction([&] {
      const int n =
          conexion->execute(sentencia, {psNif, psDiscrimi, psSubtipo, plIdProyecto, plIdContrato});
      // The key is the table's primary key, so more than one row cannot match; should it, the
      // transaction is undone rather than losing contracts.
      if (n > 1)
        throw ke::ado::Error(ke::ado::err::kGeneric, "more than one contract has this key");
      return n;
    });
    resultado = borradas == 1 ? ResultadoBorrado::Borrado : ResultadoBorrado::YaNoExiste;
  } catch (const ke::ado::Error& e) {
    error = ke::shell::errorDetail(e);
  }
  ModVar::goADO->DesConectaADO(conexion);
  return resultado;
}

}  // namespace

ResultadoBorrado Borra_ContratoFecha(const std::string& psNif, const std::string& psDiscrimi,
                                     const std::string& psSubtipo, std::int32_t plIdProyecto,
                                     std::int32_t plIdContrato, std::string& error) {
  return borraPorClave(kBorraContrato, psNif, psDiscrimi, psSubtipo, plIdProyecto, plIdContrato,
                       error);
}

ResultadoBorrado Borra_ContratoPosterior(const std::string& psNif, const std::string& psDiscrimi,
                                         const std::string& psSubtipo, std::int32_t plIdProyecto,
                                         std::int32_t plIdContrato, std::string& error) {
  return borraPorClave(kBorraContratoPosterior, psNif, psDiscrimi, psSubtipo, plIdProyecto,
                       plIdContrato, error);
}

ResultadoValidado Actualiza_Validado_Proyecto(std::string& error) {
  const std::optional<bool> validado = ModUtil::Estado_Validado_Proyecto_Contratacion();
  // What cannot be read is not validated: the export never sends a project on a guess.
  ModVar::gtProyecto.QXKE_VALIDADO = validado.value_or(false);
  bool grabado = false;
  if (ModVar::goClsIL) {
    try {
      grabado = ModVar::goClsIL->Validar_Proyecto(ke::shell::applicationDatabasePath(),
                                                  ModVar::gtProyecto, ke::shell::workgroupPath(),
                                                  ModVar::gsContrasena);
    } catch (const ke::ado::Error& e) {
      error = ke::shell::errorDetail(e);
    }
  }
  if (!validado) {
    error = ModUtil::Ultimo_Error_Contratos();
    return ResultadoValidado::LecturaFallida;
  }
  if (!grabado) return ResultadoValidado::GrabacionFallida;
  return ResultadoValidado::Grabado;
}

}  // namespace ke::contracting
