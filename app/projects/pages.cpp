/*
 * Ties each page name in paginas to the form class that implements it, so that the shell can refer
 * to the page by its name alone. The insertion pages frmPN1 and FrmPNILI2 to FrmPNILI6 go through
 * registraPaginaInsercion, the others straight through registerMdiPage.
 */
#include "app/projects/pages.h"

#include "app/projects/frm_pn1.h"
#include "app/projects/frm_pnili2.h"
#include "app/projects/frm_pnili3.h"
#include "app/projects/frm_pnili4.h"
#include "app/projects/frm_pnili41.h"
#include "app/projects/frm_pnili5.h"
#include "app/projects/frm_pnili51.h"
#include "app/projects/frm_pnili53.h"
#include "app/projects/frm_pnili6.h"
#include "app/projects/frm_pnili61.h"
#include "app/projects/frm_proy.h"
#include "app/shell/page_kit.h"

namespace ke::projects {

// A further page needs its form header included above, a name in paginas and a line here.
void registerProjectsPages() {
  namespace paginas = ke::shell::paginas;
  ke::shell::registerMdiPage<FrmProy>(paginas::kFrmProy);
  registraPaginaInsercion<frmPN1>(paginas::kfrmPN1);
  registraPaginaInsercion<FrmPNILI2>(paginas::kFrmPNILI2);
  registraPaginaInsercion<FrmPNILI3>(paginas::kFrmPNILI3);
  registraPaginaInsercion<FrmPNILI4>(paginas::kFrmPNILI4);
  registraPaginaInsercion<FrmPNILI5>(paginas::kFrmPNILI5);
  registraPaginaInsercion<FrmPNILI6>(paginas::kFrmPNILI6);
  ke::shell::registerMdiPage<FrmPNILI41>(paginas::kFrmPNILI41);
  ke::shell::registerMdiPage<FrmPNILI51>(paginas::kFrmPNILI51);
  ke::shell::registerMdiPage<FrmPNILI53>(paginas::kFrmPNILI53);
  ke::shell::registerMdiPage<FrmPNILI61>(paginas::kFrmPNILI61);
}

}  // namespace ke::projects
