#pragma once
// The rule every record-store operation follows around its database work: a connection
// helper and a connection of its own for the call, opened and closed within it. A write runs
// its select-then-write in one immediate transaction, so a store is whole or absent.

#include <memory>
#include <string>

#include "library/interfaces.h"

namespace KEIL05LIB {

void markBatchFailed();

class PerCall {
 public:
  // Steps 1 and 2: a new helper in `helperRef` and a connection. connected() tells whether
  // the connection opened; a failed one is not an error of the call.
  PerCall(std::unique_ptr<_KEADO05>& helperRef, const std::string& base, const std::string& basSys,
          const std::string& password);
  ~PerCall();
  PerCall(const PerCall&) = delete;
  PerCall& operator=(const PerCall&) = delete;

  bool connected() const { return static_cast<bool>(connection_); }
  // True when the call runs inside the open batch of its thread.
  bool joined() const { return joined_; }
  std::int32_t connectError() const { return connectError_; }
  const ConnectionPtr& connection() const { return connection_; }

  // Step 4: opens a recordset with the given lock kind; nullptr when it cannot be opened.
  RecordsetPtr open(const std::string& sql, const Params& params,
                    T_Bloqueo lock = T_Bloqueo::Sin_Bloqueo);

  // Runs fn in one immediate transaction on the call's connection; inside a batch, in the
  // batch's transaction, which an error marks as failed.
  template <class F>
  auto write(F&& fn) {
    if (!joined_) return connection_->inTransaction(std::forward<F>(fn));
    try {
      return fn();
    } catch (...) {
      markBatchFailed();
      throw;
    }
  }

 private:
  std::unique_ptr<_KEADO05>& helperRef_;
  ConnectionPtr connection_;
  std::int32_t connectError_ = 0;
  bool joined_ = false;
};

// The batch of the calling thread (see _ClsIL::Comienza_Lote). A batch belongs to one
// database path; calls on another database run on their own as usual.
bool beginBatch(const std::string& base, const std::string& basSys, const std::string& password);
bool endBatch(bool commit);

}  // namespace KEIL05LIB
