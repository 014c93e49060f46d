#include "app/projects/pages.h"

#include "app/projects/frm_pnili41.h"
#include "app/projects/frm_pnili51.h"
#include "app/projects/frm_pnili53.h"
#include "app/projects/frm_pnili61.h"
#include "app/shell/page_kit.h"

namespace ke::projects {

void registerProjectsPages() {
  namespace paginas = ke::shell::paginas;
  ke::shell::registerMdiPage<FrmPNILI41>(paginas::kFrmPNILI41);
  ke::shell::registerMdiPage<FrmPNILI51>(paginas::kFrmPNILI51);
  ke::shell::registerMdiPage<FrmPNILI53>(paginas::kFrmPNILI53);
  ke::shell::registerMdiPage<FrmPNILI61>(paginas::kFrmPNILI61);
}

}  // namespace ke::projects
