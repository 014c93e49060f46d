/*
 * Ties the names of the two export dialogs to the functions that show them, through the shell's
 * registry.
 */
#include "app/export/pages.h"

#include "app/export/frm_expor.h"
#include "app/export/frm_ti_env.h"
#include "app/shell/page_kit.h"

namespace ke::exporting {

void registerExportPages() {
  ke::shell::registerDialog(ke::shell::paginas::kFrmExpor, &showFrmExpor);
  ke::shell::registerDialog(ke::shell::paginas::kFrmTiEnv, &showFrmTiEnv);
}

}  // namespace ke::exporting
