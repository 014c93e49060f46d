/*
 * Writes project headers and contracts, deletes contracts, and keeps the project's checked flag in
 * step with them. Stores run through goClsIL inside one batch opened and closed by enLote, while
 * deletes open a connection of their own through goADO and run in one transaction. Records, keys
 * of the open project and the NUEVO/MODIFICAR modes are read from the ModVar module state, so that
 * state must be filled before a store is called. A stored contract is committed first and the
 * checked flag is computed afterwards, which is why the outcomes tell a lost contract from a flag
 * that could not follow.
 */
#include "app/contracting/contracts_store.h"

#include <exception>
#include <functional>
#include <optional>

#include "app/contracting/contract_checks.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"

namespace ke::contracting {
namespace {

// The two delete statements take the same five markers in the same order, which lets borraPorClave
// run either with one parameter list. Changing the order of the conditions in one means changing
// that list as well.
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
  // A fresh library object replaces the one in goADO for each delete; when none can be made, the
  // database path is all there is to report.
  ModVar::goADO = ke::shell::newKEADO05();
  if (!ModVar::goADO) {
    error = base;
    return ResultadoBorrado::Fallo;
  }
  ke::ado::ConnectionPtr conexion;
  // Any answer other than 0 is a failed connection, and its number is added in brackets after the
  // path. Returning here is fine because there is no open connection to give back.
  if (const std::int32_t rc = ModVar::goADO->ConectaADO(conexion, base, ke::shell::workgroupPath(),
                                                        ModVar::gsContrasena);
      rc != 0) {
    error = base + " (" + std::to_string(rc) + ")";
    return ResultadoBorrado::Fallo;
  }
  // The outcome starts as a failure, so an exception below only has to supply the error text, and
  // the disconnect after the catch runs either way.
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
    // One row deleted answers Borrado and none answers YaNoExiste; two or more threw inside the
    // transaction and never get here.
    resultado = borradas == 1 ? ResultadoBorrado::Borrado : ResultadoBorrado::YaNoExiste;
  } catch (const ke::ado::Error& e) {
    error = e.what();
  }
  ModVar::goADO->DesConectaADO(conexion);
  return resultado;
}

// Runs `paso` on goClsIL as one batch of the record store: true only when it went and the
// batch was committed; otherwise `error` says what failed, when anything does.
bool enLote(const std::function<bool(KEIL05LIB::_ClsIL&, const std::string& base,
                                     const std::string& basSys)>& paso,
            std::string& error) {
  KEIL05LIB::_ClsIL* cls = ModVar::goClsIL.get();
  if (!cls) return false;
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  // Nothing may be stored before the batch is open. If it does not open, there is no batch to end,
  // so this returns without Termina_Lote.
  if (!cls->Comienza_Lote(base, basSys, ModVar::gsContrasena)) {
    error = base;
    return false;
  }
  bool hecho = false;
  // Both kinds of exception stop here, so that the batch is still ended below with `hecho` false.
  try {
    hecho = paso(*cls, base, basSys);
  } catch (const ke::ado::Error& e) {
    error = ke::shell::errorDetail(e);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Termina_Lote must come first in the condition: it ends the batch even when the step failed,
  // and `hecho` false tells it not to keep the work. A step that went but whose commit failed also
  // answers false.
  return cls->Termina_Lote(hecho) && hecho;
}

// The project's checked flag after a contract was stored. It is computed from the contracts
// as stored, so it follows the committed store.
ResultadoContrato validadoTrasContrato(std::string& error) {
  // The contract is already committed at this point, so no outcome here says NoGrabado; a caller
  // that repeated the store as new would meet its own row.
  switch (Actualiza_Validado_Proyecto(error)) {
    case ResultadoValidado::Grabado:
      return ResultadoContrato::Grabado;
    case ResultadoValidado::LecturaFallida:
      return ResultadoContrato::ContratosIlegibles;
    case ResultadoValidado::GrabacionFallida:
      break;
  }
  return ResultadoContrato::ValidacionNoGrabada;
}

}  // namespace

ResultadoGrabado Graba_Proyecto_Contratacion(std::string& error) {
  // Taken before anything runs, because storing a new project can change its number in gtProyecto
  // and in the other copies. On failure restore() puts them all back.
  const ke::shell::OpenProjectCopies antes;
  const bool grabado = enLote(
      [](KEIL05LIB::_ClsIL& cls, const std::string& base, const std::string& basSys) {
        KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
        if (ModVar::gsModoProyecto != "NUEVO") {
          return cls.Graba_Proyecto(base, KEIL05LIB::Modo_Grabar::Modificar, p, basSys,
                                    ModVar::gsContrasena);
        }
        // The number asked for is kept because the store may assign another. If 12 was asked for
        // and 13 was given, projectFirstStored(12, 13) brings the other copies into line.
        const std::int32_t pedido = p.QXKE_IDPRO;
        if (!cls.Graba_Proyecto_Nuevo(base, p, basSys, ModVar::gsContrasena)) return false;
        ke::shell::projectFirstStored(pedido, p.QXKE_IDPRO);
        return true;
      },
      error);
  if (!grabado) {
    antes.restore();
    return ResultadoGrabado::Fallo;
  }
  // Changed only after the commit, so that a failed store of a new project is tried again as new.
  ModVar::gsModoProyecto = "MODIFICAR";
  return ResultadoGrabado::Grabado;
}

ResultadoContrato Graba_Contrato_Fecha(std::string& error) {
  // Any mode other than "NUEVO" counts as a change of a stored contract.
  const auto modo = ModVar::gsModoContrato == "NUEVO" ? KEIL05LIB::Modo_Grabar::NUEVO
                                                      : KEIL05LIB::Modo_Grabar::Modificar;
  if (!enLote(
          [modo](KEIL05LIB::_ClsIL& cls, const std::string& base, const std::string& basSys) {
            return cls.Graba_ContratoFecha(base, modo, ModVar::gtContratoFecha, basSys,
                                           ModVar::gsContrasena);
          },
          error)) {
    return ResultadoContrato::NoGrabado;
  }
  // Set before the checked flag is computed: even if that fails the contract exists, and the next
  // store must change it.
  ModVar::gsModoContrato = "MODIFICAR";
  return validadoTrasContrato(error);
}

ResultadoContrato Graba_Contrato_Posterior(bool existe, std::string& error) {
  const auto modo = existe ? KEIL05LIB::Modo_Grabar::Modificar : KEIL05LIB::Modo_Grabar::NUEVO;
  if (!enLote(
          [modo](KEIL05LIB::_ClsIL& cls, const std::string& base, const std::string& basSys) {
            return cls.Graba_ContratoPosterior(base, modo, ModVar::gtContratoPosterior, basSys,
                                               ModVar::gsContrasena);
          },
          error)) {
    return ResultadoContrato::NoGrabado;
  }
  return validadoTrasContrato(error);
}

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
      error = e.what();
    }
  }
  // A failed read is reported ahead of a failed store, and its text replaces whatever the store
  // left in `error`.
  if (!validado) {
    error = ModUtil::Ultimo_Error_Contratos();
    return ResultadoValidado::LecturaFallida;
  }
  if (!grabado) return ResultadoValidado::GrabacionFallida;
  return ResultadoValidado::Grabado;
}

}  // namespace ke::contracting
