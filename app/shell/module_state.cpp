#include "app/shell/module_state.h"

#include <exception>

#include "app/shell/text_utf8.h"
#include "library/class_ids.h"
#include "platform/com/class_factory.h"

void FixedChar::assign(std::string_view text) {
  if (text.empty()) {
    value_.assign(1, ' ');
    return;
  }
  std::u32string cps;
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

ObjectFactory defaultFactory() {
  ObjectFactory f;
  f.makeKEADO05 = [] { return ke::com::create<KEIL05LIB::_KEADO05>(KEIL05LIB::CLSID_KEADO05); };
  f.makeKERV05 = [] { return ke::com::create<KEIL05LIB::_KERV05>(KEIL05LIB::CLSID_KERV05); };
  return f;
}

}  // namespace

void resetModuleState() { ModVar::state = ModVar::State{}; }

std::string applicationDatabasePath() { return ModVar::gsUbica + ModVar::gsBaseIL; }

std::string workgroupPath() {
  return ModVar::gsBasSys.empty() ? std::string() : ModVar::gsUbica + ModVar::gsBasSys;
}

ObjectFactory& objectFactory() {
  static ObjectFactory factory = defaultFactory();
  return factory;
}

void resetObjectFactory() { objectFactory() = defaultFactory(); }

std::unique_ptr<KEIL05LIB::_KEADO05> newKEADO05() {
  const auto& make = objectFactory().makeKEADO05;
  if (!make) return nullptr;
  try {
    return make();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace ke::shell
