#pragma once
// Pages by name. Every part of the program registers the pages and dialogs it owns under
// their form names in its register<Folder>Pages() at start-up; any page opens any other only
// by name, with showPage(name) (page_kit.h adds showPageInstead, which unloads the caller
// first). A name that nothing registered is a fault of the program: it is logged and, for a
// child page, the main screen comes back, so the user is never left with nothing on screen.
// Tests register doubles under the same names.
//
// A page is named by one of the constants below, never by a spelling of your own: a page name
// is a PageName, which a string literal does not convert to, so a misspelt page does not
// compile. A new page adds its constant here.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ke::shell {

// The name of a page or dialog: its registry name and its object name. Made only by the
// paginas:: constants (and by a test that needs a name nothing registers). Its text goes
// wherever text is wanted (logs, recorded moves); text never becomes a name.
class PageName {
 public:
  explicit constexpr PageName(const char* texto) : texto_(texto) {}
  constexpr const char* texto() const { return texto_; }
  constexpr std::string_view vista() const { return texto_; }
  std::string str() const { return texto_; }
  operator std::string() const { return texto_; }  // NOLINT: the text, as above
  friend constexpr bool operator==(PageName a, PageName b) { return a.vista() == b.vista(); }
  friend std::ostream& operator<<(std::ostream& out, PageName name);

 private:
  const char* texto_;
};

namespace paginas {
// Opened by the shell: the main screen's buttons and the toolbar.
inline constexpr PageName kFrmDat01{"FrmDat01"};    // entity data, page 1 (main screen)
inline constexpr PageName kFrmCPromo{"FrmCPromo"};  // promoter centre (main screen)
inline constexpr PageName kFrmProy{"FrmProy"};      // project list of the line in gsAccion
inline constexpr PageName kFrmSelCu{"FrmSelCu"};    // bank-account dialog (CUENTA, import)
inline constexpr PageName kFrmExpor{"FrmExpor"};    // export dialog (EXPORTA)
// The other pages and dialogs of the program.
inline constexpr PageName kFrmDat02{"FrmDat02"};
inline constexpr PageName kFrmDat03{"FrmDat03"};
inline constexpr PageName kFrmDat04{"FrmDat04"};
inline constexpr PageName kFrmDat05{"FrmDat05"};
inline constexpr PageName kFrmDat06{"FrmDat06"};
inline constexpr PageName kFrmDat07{"FrmDat07"};
inline constexpr PageName kfrmCPromo1{"frmCPromo1"};
inline constexpr PageName kfrmPN1{"frmPN1"};
inline constexpr PageName kFrmPN2{"FrmPN2"};
inline constexpr PageName kFrmPN21{"FrmPN21"};
inline constexpr PageName kFrmPN22{"FrmPN22"};
inline constexpr PageName kFrmPN23{"FrmPN23"};
inline constexpr PageName kFrmPN31{"FrmPN31"};
inline constexpr PageName kFrmPNILI2{"FrmPNILI2"};
inline constexpr PageName kFrmPNILI3{"FrmPNILI3"};
inline constexpr PageName kFrmPNILI4{"FrmPNILI4"};
inline constexpr PageName kFrmPNILI41{"FrmPNILI41"};
inline constexpr PageName kFrmPNILI5{"FrmPNILI5"};
inline constexpr PageName kFrmPNILI51{"FrmPNILI51"};
inline constexpr PageName kFrmPNILI53{"FrmPNILI53"};
inline constexpr PageName kFrmPNILI6{"FrmPNILI6"};
inline constexpr PageName kFrmPNILI61{"FrmPNILI61"};
inline constexpr PageName kFrmTiEnv{"FrmTiEnv"};
}  // namespace paginas

// What registering a name gives: how to open it (create the page and show it, or run the
// dialog modally). The opener runs on every showPage; a page is a new object each time.
using PageOpener = std::function<void()>;

// Registers (or replaces) the opener of a name.
void registerPage(PageName name, PageOpener open);
bool isPageRegistered(PageName name);
// Opens the page of that name, or shows the notice (see above).
void showPage(PageName name);
// Forgets every registration (tests).
void clearPageRegistry();

// Whether an unregistered name is a modal dialog (the notice alone) rather than a child page
// (the notice, then the main screen).
bool isDialogName(PageName name);

// Logs a name that no part of the program registered (a fault of the program).
void logUnregisteredPage(PageName name);

// How the registry brings the main screen back after the notice of a child page: set by the
// page host (page_kit.cpp); nothing when no main window is there.
void setMainScreenReturn(std::function<void()> back);

}  // namespace ke::shell
