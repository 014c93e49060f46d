// The engine library's one entry point: creates the engine by its class identity.

#include "platform/report/report_engine.h"

extern "C" __attribute__((visibility("default"))) std::int32_t KEREPORT_CreateInstance(
    const KEIL05LIB::Guid* classId, void** object) {
  if (!classId || !object) return 3001;
  *object = nullptr;
  if (!(*classId == ke::report::CLSID_ReportEngine)) return KEIL05LIB::kClassNotRegistered;
  try {
    *object = static_cast<ke::report::ReportControl*>(ke::report::newEngine().release());
  } catch (...) {
    return static_cast<std::int32_t>(0x80004005);
  }
  return 0;
}
