/*
 * Opens and closes connections and opens recordsets on them, reporting the ADO layer's exceptions
 * as status numbers, with 0 for success. A connection from ConectaADO is passed to RsADO for each
 * statement and ended with DesConectaADO. The pointers are replaced in place, so the status
 * decides whether they can be used.
 */
#include "library/keado05.h"

#include "platform/ado/connection_string.h"

namespace KEIL05LIB {
namespace {

// The fallback is itself a valid lock type, so known is what tells an unrecognised kind from
// Solo_Lectura.
ke::ado::LockType lockTypeOf(T_Bloqueo kind, bool& known) {
  known = true;
  switch (kind) {
    case T_Bloqueo::Con_Bloqueo:
      return ke::ado::LockType::Pessimistic;
    case T_Bloqueo::Sin_Bloqueo:
      return ke::ado::LockType::Optimistic;
    case T_Bloqueo::Solo_Lectura:
      return ke::ado::LockType::ReadOnly;
  }
  known = false;
  return ke::ado::LockType::ReadOnly;
}

}  // namespace

std::int32_t KEADO05::ConectaADO(ConnectionPtr& pcConADO, const std::string& psBase,
                                 const std::string& psBasSys, const std::string& psContrasena) {
  pcConADO = std::make_shared<ke::ado::Connection>();
  // Settings must be in place before open. On failure the pointer is reset, so no half-opened
  // connection reaches the caller.
  try {
    pcConADO->setConnectionSettings({psBase, psBasSys, psContrasena});
    pcConADO->setOpenForOneCall(forOneCall_);
    pcConADO->open();
    return 0;
  } catch (const ke::ado::Error& e) {
    pcConADO.reset();
    return e.number();
  } catch (const std::exception&) {
    pcConADO.reset();
    return ke::ado::err::kGeneric;
  }
}

std::int32_t KEADO05::DesConectaADO(ConnectionPtr& pcConADO) {
  if (!pcConADO) return ke::ado::err::kNothing;
  try {
    // If close throws, the reset is skipped and the caller still holds the connection.
    pcConADO->close();
    pcConADO.reset();
    return 0;
  } catch (const ke::ado::Error& e) {
    return e.number();
  }
}

std::int32_t KEADO05::RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                            T_Bloqueo pbBloqueo) {
  return RsADO(pcRs, pcConADO, psSql, pbBloqueo, {});
}

std::int32_t KEADO05::RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                            T_Bloqueo pbBloqueo, const Params& params) {
  // Replaced before any check, so pcRs is non-null even when the call fails.
  pcRs = std::make_shared<ke::ado::Recordset>();
  bool known = false;
  const ke::ado::LockType lock = lockTypeOf(pbBloqueo, known);
  // A kind outside T_Bloqueo is refused rather than leaving an unopened recordset behind a 0.
  if (!known) return ke::ado::err::kBadArgument;
  try {
    if (!pcConADO) return ke::ado::err::kNothing;
    pcRs->open(psSql, pcConADO, lock, params);
    return 0;
  } catch (const ke::ado::Error& e) {
    return e.number();
  } catch (const std::exception&) {
    return ke::ado::err::kGeneric;
  }
}

KEADO05& implicitKEADO05() {
  static KEADO05 instance;
  return instance;
}

}  // namespace KEIL05LIB
