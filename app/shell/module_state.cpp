/*
 * Defines the one shared state object and derives from it the database paths and the shell's
 * library objects. Each object request takes its maker from objectFactory() and runs it through
 * make(), where a missing maker, a null result or a caught exception ends as a log line and a null
 * pointer. The paths are plain concatenations, so the configuration must be filled in first.
 */
#include "app/shell/module_state.h"

#include <syslog.h>

#include <exception>

#include "app/shell/messages.h"
#include "app/shell/text_utf8.h"
#include "library/class_ids.h"
#include "platform/ado/error.h"
#include "platform/com/class_factory.h"

void FixedChar::assign(std::string_view text) {
  if (text.empty()) {
    value_.assign(1, ' ');
    return;
  }
  std::u32string cps;
  // Decoding first keeps a multi-byte character whole: "Ñu" is stored as the two bytes of "Ñ", not
  // as half of it.
  if (ke::shell::utf8::decode(text, cps)) {
    value_ = ke::shell::utf8::encode(cps.front());
  } else {
    value_ = std::string(1, text.front());
  }
}

namespace ModVar {
State state;
}  // namespace ModVar

namespace ke::shell {
namespace {

// makeMensaje is left empty, so resetObjectFactory() also drops a message box maker set earlier.
ObjectFactory defaultFactory() {
  ObjectFactory f;
  f.makeKEADO05 = [] { return ke::com::create<KEIL05LIB::_KEADO05>(KEIL05LIB::CLSID_KEADO05); };
  f.makeKERV05 = [] { return ke::com::create<KEIL05LIB::_KERV05>(KEIL05LIB::CLSID_KERV05); };
  f.makeClsIL = [] { return ke::com::create<KEIL05LIB::_ClsIL>(KEIL05LIB::CLSID_ClsIL); };
  return f;
}

template <class T>
std::unique_ptr<T> make(const std::function<std::unique_ptr<T>()>& maker, const char* what,
                        std::string* why) {
  std::string reason;
  std::unique_ptr<T> made;
  if (!maker) {
    reason = "no maker";
  } else {
    try {
      made = maker();
      if (!made) reason = "the maker gave nothing";
    } catch (const ke::ado::Error& e) {
      reason = errorDetail(e);
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  if (!made) {
    syslog(LOG_ERR, "KEIL05: the %s object could not be created: %s", what, reason.c_str());
    // Written only on failure, for example "ClsIL: no maker"; on success the caller's text stays
    // as it was.
    if (why) *why = std::string(what) + ": " + reason;
  }
  return made;
}

}  // namespace

// Assigns into the existing object, so the ModVar references stay bound; the objects it owned are
// deleted.
void resetModuleState() { ModVar::state = ModVar::State{}; }

std::string applicationDatabasePath() { return ModVar::gsUbica + ModVar::gsBaseIL; }

std::string auxiliaryDatabasePath() { return ModVar::gsUbica + ModVar::gsBaseAX; }

std::string workgroupPath() {
  // Without the test, an unset file name would give the bare folder.
  return ModVar::gsBasSys.empty() ? std::string() : ModVar::gsUbica + ModVar::gsBasSys;
}

ObjectFactory& objectFactory() {
  static ObjectFactory factory = defaultFactory();
  return factory;
}

void resetObjectFactory() { objectFactory() = defaultFactory(); }

std::unique_ptr<KEIL05LIB::_KEADO05> newKEADO05(std::string* why) {
  return make(objectFactory().makeKEADO05, "KEADO05", why);
}

std::unique_ptr<KEIL05LIB::_KERV05> newKERV05(std::string* why) {
  return make(objectFactory().makeKERV05, "KERV05", why);
}

std::unique_ptr<KEIL05LIB::_ClsIL> newClsIL(std::string* why) {
  return make(objectFactory().makeClsIL, "ClsIL", why);
}

bool createClsIL(std::string* why) {
  ModVar::goClsIL = newClsIL(why);
  return ModVar::goClsIL != nullptr;
}

}  // namespace ke::shell
