#include "library/per_call.h"

#include "library/keado05.h"

namespace KEIL05LIB {
namespace {

struct Batch {
  std::string base;
  ConnectionPtr connection;
  bool failed = false;
};

// One batch per thread: the program's pages all run on the one UI thread.
thread_local std::unique_ptr<Batch> tBatch;

}  // namespace

bool beginBatch(const std::string& base, const std::string& basSys, const std::string& password) {
  if (tBatch) return false;
  auto batch = std::make_unique<Batch>();
  KEADO05 helper;
  if (helper.ConectaADO(batch->connection, base, basSys, password) != 0) return false;
  try {
    batch->connection->begin();
  } catch (const ke::ado::Error&) {
    // A database busy past its timeout: the batch does not start, and the caller says so.
    helper.DesConectaADO(batch->connection);
    return false;
  }
  batch->base = base;
  tBatch = std::move(batch);
  return true;
}

bool endBatch(bool commit) {
  if (!tBatch) return false;
  std::unique_ptr<Batch> batch = std::move(tBatch);
  bool committed = false;
  if (commit && !batch->failed) {
    try {
      batch->connection->commit();
      committed = true;
    } catch (const ke::ado::Error&) {
      // The commit was refused: the outcome is "not stored", which the result reports.
      committed = false;
    }
  }
  batch->connection->rollback();  // nothing to undo after a commit
  KEADO05 helper;
  helper.DesConectaADO(batch->connection);
  return committed;
}

void markBatchFailed() {
  if (tBatch) tBatch->failed = true;
}

PerCall::PerCall(std::unique_ptr<_KEADO05>& helperRef, const std::string& base,
                 const std::string& basSys, const std::string& password)
    : helperRef_(helperRef) {
  auto helper = std::make_unique<KEADO05>();
  helper->connectForOneCall();
  helperRef_ = std::move(helper);
  if (tBatch && tBatch->base == base) {
    connection_ = tBatch->connection;
    joined_ = true;
    return;
  }
  connectError_ = helperRef_->ConectaADO(connection_, base, basSys, password);
  if (connectError_ != 0) connection_.reset();
}

PerCall::~PerCall() {
  if (connection_ && !joined_) {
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
  if (helperRef_->RsADO(rs, connection_, sql, lock, params) != 0) {
    if (joined_) markBatchFailed();
    return nullptr;
  }
  return rs;
}

}  // namespace KEIL05LIB
