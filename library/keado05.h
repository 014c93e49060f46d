#pragma once
// The connection helper: turns a database location into an open connection and opens
// recordsets. It returns 0 or an error number and never lets an error out.

#include "library/interfaces.h"

namespace KEIL05LIB {

class KEADO05 final : public _KEADO05 {
 public:
  std::int32_t ConectaADO(ConnectionPtr& pcConADO, const std::string& psBase,
                          const std::string& psBasSys = "",
                          const std::string& psContrasena = "") override;
  std::int32_t DesConectaADO(ConnectionPtr& pcConADO) override;
  std::int32_t RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                     T_Bloqueo pbBloqueo) override;
  std::int32_t RsADO(RecordsetPtr& pcRs, ConnectionPtr& pcConADO, const std::string& psSql,
                     T_Bloqueo pbBloqueo, const Params& params) override;

  // Connections made from now on are for one call that opens, reads and closes at once (see
  // ke::ado::Connection::setOpenForOneCall).
  void connectForOneCall() { forOneCall_ = true; }

 private:
  bool forOneCall_ = false;
};

// The implicit application instance, made on first use and kept for the process.
KEADO05& implicitKEADO05();

}  // namespace KEIL05LIB
