// The library's one entry point: creates its classes by identity.

#include "library/class_ids.h"
#include "library/cls_il.h"
#include "library/keado05.h"
#include "library/kerv05.h"

// The caller owns the new object. It must convert the pointer back to the interface type used in
// the cast below, since void* keeps no type.
extern "C" __attribute__((visibility("default"))) std::int32_t KEIL05LIB_CreateInstance(
    const KEIL05LIB::Guid* classId, void** object) {
  using namespace KEIL05LIB;
  if (!classId || !object) return ke::ado::err::kBadArgument;
  *object = nullptr;
  try {
    if (*classId == CLSID_KEADO05) {
      *object = static_cast<_KEADO05*>(new KEADO05);
    } else if (*classId == CLSID_KERV05) {
      *object = static_cast<_KERV05*>(new KERV05);
    } else if (*classId == CLSID_ClsIL) {
      *object = static_cast<_ClsIL*>(new ClsIL);
    } else {
      return kClassNotRegistered;
    }
  } catch (...) {
    // An exception, such as std::bad_alloc from new, must not cross the C boundary.
    return ke::ado::err::kGeneric;
  }
  return 0;
}
