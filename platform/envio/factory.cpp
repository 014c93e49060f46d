// The component library's one entry point: creates its class by identity.

#include "platform/envio/envio.h"

extern "C" __attribute__((visibility("default"))) std::int32_t KEENVIO_CreateInstance(
    const KEIL05LIB::Guid* classId, void** object) {
  if (!classId || !object) return 3001;
  *object = nullptr;
  if (!(*classId == KEENVIO::CLSID_ClsEnvio)) return KEIL05LIB::kClassNotRegistered;
  try {
    *object = static_cast<KEENVIO::_ClsEnvio*>(new KEENVIO::ClsEnvio);
  } catch (...) {
    return static_cast<std::int32_t>(0x80004005);
  }
  return 0;
}
