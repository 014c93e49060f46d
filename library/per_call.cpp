#include "library/per_call.h"

#include "library/keado05.h"

namespace KEIL05LIB {

PerCall::PerCall(std::unique_ptr<_KEADO05>& helperRef, const std::string& base,
                 const std::string& basSys, const std::string& password)
    : helperRef_(helperRef) {
  helperRef_ = std::make_unique<KEADO05>();
  connectError_ = helperRef_->ConectaADO(connection_, base, basSys, password);
  if (connectError_ != 0) connection_.reset();
}

PerCall::~PerCall() {
  if (connection_) {
    // Closing is best effort: the call's outcome is already decided, and an open
    // transaction is rolled back by the close itself.
    helperRef_->DesConectaADO(connection_);
  }
  connection_.reset();
  helperRef_.reset();
}

RecordsetPtr PerCall::open(const std::string& sql, const Params& params, T_Bloqueo lock) {
  if (!connection_) return nullptr;
  RecordsetPtr rs;
  if (helperRef_->RsADO(rs, connection_, sql, lock, params) != 0) return nullptr;
  return rs;
}

}  // namespace KEIL05LIB
