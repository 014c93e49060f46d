#pragma once
// Pages by name. Every part of the program registers the pages and dialogs it owns under
// their form names in its register<Folder>Pages() at start-up; any page opens any other only
// by name, with showPage(name) (page_kit.h adds showPageInstead, which unloads the caller
// first). A name that nothing registered is a fault of the program: it is logged and, for a
// child page, the main screen comes back, so the user is never left with nothing on screen.
// Tests register doubles under the same names.
//
// Use the names below, never a spelling of your own.

#include <functional>
#include <string>
#include <string_view>

namespace ke::shell {

namespace paginas {
// Opened by the shell: the main screen's buttons and the toolbar.
inline constexpr const char* kFrmDat01 = "FrmDat01";    // entity data, page 1 (main screen)
inline constexpr const char* kFrmCPromo = "FrmCPromo";  // promoter centre (main screen)
inline constexpr const char* kFrmProy = "FrmProy";      // project list of the line in gsAccion
inline constexpr const char* kFrmSelCu = "FrmSelCu";    // bank-account dialog (CUENTA, import)
inline constexpr const char* kFrmExpor = "FrmExpor";    // export dialog (EXPORTA)
// The other pages and dialogs of the program.
inline constexpr const char* kFrmDat02 = "FrmDat02";
inline constexpr const char* kFrmDat03 = "FrmDat03";
inline constexpr const char* kFrmDat04 = "FrmDat04";
inline constexpr const char* kFrmDat05 = "FrmDat05";
inline constexpr const char* kFrmDat06 = "FrmDat06";
inline constexpr const char* kFrmDat07 = "FrmDat07";
inline constexpr const char* kfrmCPromo1 = "frmCPromo1";
inline constexpr const char* kfrmPN1 = "frmPN1";
inline constexpr const char* kFrmPN2 = "FrmPN2";
inline constexpr const char* kFrmPN21 = "FrmPN21";
inline constexpr const char* kFrmPN22 = "FrmPN22";
inline constexpr const char* kFrmPN23 = "FrmPN23";
inline constexpr const char* kFrmPN31 = "FrmPN31";
inline constexpr const char* kFrmPNILI2 = "FrmPNILI2";
inline constexpr const char* kFrmPNILI3 = "FrmPNILI3";
inline constexpr const char* kFrmPNILI4 = "FrmPNILI4";
inline constexpr const char* kFrmPNILI41 = "FrmPNILI41";
inline constexpr const char* kFrmPNILI5 = "FrmPNILI5";
inline constexpr const char* kFrmPNILI51 = "FrmPNILI51";
inline constexpr const char* kFrmPNILI53 = "FrmPNILI53";
inline constexpr const char* kFrmPNILI6 = "FrmPNILI6";
inline constexpr const char* kFrmPNILI61 = "FrmPNILI61";
inline constexpr const char* kFrmTiEnv = "FrmTiEnv";
}  // namespace paginas

// What registering a name gives: how to open it (create the page and show it, or run the
// dialog modally). The opener runs on every showPage; a page is a new object each time.
using PageOpener = std::function<void()>;

// Registers (or replaces) the opener of a name.
void registerPage(const std::string& name, PageOpener open);
bool isPageRegistered(const std::string& name);
// Opens the page of that name, or shows the notice (see above).
void showPage(const std::string& name);
// Forgets every registration (tests).
void clearPageRegistry();

// Whether an unregistered name is a modal dialog (the notice alone) rather than a child page
// (the notice, then the main screen).
bool isDialogName(std::string_view name);

// Logs a name that no part of the program registered (a fault of the program).
void logUnregisteredPage(std::string_view name);

// How the registry brings the main screen back after the notice of a child page: set by the
// page host (page_kit.cpp); nothing when no main window is there.
void setMainScreenReturn(std::function<void()> back);

}  // namespace ke::shell
