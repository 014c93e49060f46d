// Not a form: it lives with the forms because the hourglass is a widget matter.
#include "app/projects/record_store_notice.h"

#include <string>

#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "platform/widgets/hourglass.h"

namespace ke::projects {
namespace {

void avisa(const std::string& why) {
  ke::ui::hourglassReset();
  ke::shell::showLibraryUnavailable("ClsIL", why);
}

}  // namespace

std::unique_ptr<KEIL05LIB::_ClsIL> nuevoClsIL() {
  std::string why;
  auto cls = ke::shell::newClsIL(&why);
  if (!cls) avisa(why);
  return cls;
}

bool creaClsIL() {
  std::string why;
  if (ke::shell::createClsIL(&why)) return true;
  avisa(why);
  return false;
}

}  // namespace ke::projects
