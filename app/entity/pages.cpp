#include "app/entity/pages.h"

#include "app/entity/frm_sel_cu.h"
#include "app/shell/page_kit.h"

namespace ke::entity {

void registerEntityPages() {
  ke::shell::registerDialog(ke::shell::paginas::kFrmSelCu, showFrmSelCu);
}

}  // namespace ke::entity
