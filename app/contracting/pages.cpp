#include "app/contracting/pages.h"

#include "app/contracting/frm_pn2.h"
#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn23.h"
#include "app/contracting/frm_pn31.h"
#include "app/shell/page_kit.h"

namespace ke::contracting {

void registerContractingPages() {
  namespace paginas = ke::shell::paginas;
  ke::shell::registerMdiPage<FrmPN23>(paginas::kFrmPN23);
  ke::shell::registerMdiPage<FrmPN2>(paginas::kFrmPN2);
  // The contract editor opens on its person page, which loads the contract page itself.
  ke::shell::registerMdiPage<FrmPN21>(paginas::kFrmPN21);
  ke::shell::registerMdiPage<FrmPN31>(paginas::kFrmPN31);
}

}  // namespace ke::contracting
