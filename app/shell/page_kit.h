#pragma once
// The page kit: what every form of the program is built on.
//
// Texts       texto(n) is text n of the string table in the language in force; texto(n, {a, b})
//             fills %1, %2 …; porLetra("…", "…") follows gsLetraIdioma for texts a form writes
//             out in both languages. Text numbers are named constants (app/shell/text_ids.h for
//             the shared ones, the page's own in its .cpp).
// Geometry    place(widget, left, top, width, height) in twips, for forms with a design size.
// Boxes       creaCaja(parent, name, rule) makes every entry box of the program: its length,
//             its keys, the typed-text conversion, alignment, focus colour and the step run when
//             the user leaves it; the rule holds for pasted and dropped text too.
// Pages       PaginaMDI is the base of a page shown inside the main window; DialogoModal the
//             base of a modal dialog (see each below).
// The host    host() is the main window as a page sees it (PageHost): the toolbar, status
//             panel 2, the way back to the main screen, the MDI area. Pages never include the
//             main window's header.
// Navigation  showPage(name) (page_registry.h) opens a page by name; showPageInstead(this,
//             name) unloads the calling page first (safely: its deletion waits until its
//             handler has returned). registerMdiPage<T>(name) and registerDialog(name, fn)
//             register a folder's forms in its register<Folder>Pages().
// Data        page_query.h (ConsultaPagina), mod_numeros.h (numbers and dates).

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/shell/page_query.h"
#include "app/shell/page_registry.h"
#include "app/shell/text_ids.h"
#include "platform/widgets/field_behaviour.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QMdiSubWindow;
class QToolButton;

namespace ke::shell {

// --- Texts ----------------------------------------------------------------------------------

QString texto(int n);
// Fills %1 … %9 from args in one pass (ModIdioma::rellena).
QString texto(int n, std::initializer_list<QString> args);
// Spanish for the language letter "C", Basque for any other.
QString porLetra(const char* castellano, const char* euskera);
bool letraCastellano();

// --- Geometry -------------------------------------------------------------------------------

// Places a widget by its design position and size in twips (15 twips = 1 pixel).
void place(QWidget* widget, int left, int top, int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// A control of a form: made in `parent`, given its object name (the form's control name; an
// array element is "Name_i", see elemento()) and placed in twips.
template <class W>
W* creaControl(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  place(w, left, top, width, height);
  return w;
}
// --- Boxes --------------------------------------------------------------------------------

// The rule of an entry box. What the user types, pastes or drops is held to it alike; what the
// page itself sets (a stored value, a formatted amount) is shown whole.
struct Caja {
  int longitud = 0;  // the most characters the box holds, whoever writes them; 0: no limit
  int tecleo = 0;    // the most characters the user brings it to; 0: no limit but longitud
  ke::ui::KeyFilter teclas = ke::ui::KeyFilter::None;
  bool mayusculas = false;  // letters are taken as capitals (ModUtil::Convierte_Mayusculas)
  Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
  bool colorFoco = true;               // pale yellow while it has the focus, white after
  bool colorFocoBloqueada = false;     // also while it is locked (read only)
  bool seleccionaAlEntrar = false;     // its whole text selected when it takes the focus
  bool bloqueada = false;              // read only
  std::function<void()> alSalir = {};  // the user left the box for another control
};

// An amount box: right-aligned, digits and the decimal comma, 9 typed characters, its whole
// text selected when it takes the focus. A formatted value ("12.345.778,00") is shown whole.
Caja cajaImporte(std::function<void()> alSalir = {});

// Makes an entry box of a page, named `name`, with its rule.
QLineEdit* creaCaja(QWidget* parent, const QString& name, const Caja& regla = {});
// The same, placed in twips.
QLineEdit* creaCaja(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const Caja& regla = {});
// A box of several lines (Tab moves on), with the keys, conversion and focus colour of its
// rule; its length is not limited.
QPlainTextEdit* creaCajaLarga(QWidget* parent, const QString& name, const Caja& regla = {});
// Gives a box made elsewhere (the edit box of a list) its rule, or changes it.
void aplicaCaja(QLineEdit* box, const Caja& regla);
// A list whose value is only picked: its edit box takes no typed, pasted or dropped text.
void soloDeLaLista(QComboBox* list);
// Sets the leaving step of a box (for a step that needs boxes made after it).
void alSalir(QLineEdit* box, std::function<void()> paso);
// The next time the user leaves `box`, its leaving step does not run (a value just taken from
// a lookup dialog is not checked again).
void saltaSalida(QWidget* box);
// Paints a box as focused (pale yellow) or not (white), for a box a rule marks while the
// focus is elsewhere.
void pintaFoco(QWidget* box, bool amarillo);
// Points the user at a box a check found wrong: the tabs that hold it come to the front, it is
// painted as focused whether or not its window is active, and it takes the focus.
void marcaCaja(QWidget* box);

// The object name of element i of a control array: "Boton_2".
QString elemento(const char* name, int i);
// A graphical button: its picture (iconSide pixels) above its caption.
QToolButton* botonGrafico(QWidget* parent, const QString& name, int left, int top, int width,
                          int height, int iconSide = 24);
// Whether a text holds anything but blanks.
bool tieneTexto(const QString& text);

// --- The host -------------------------------------------------------------------------------

class PaginaMDI;

// The main window as the pages see it. MDIIL05Window implements it; tests install a double.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Enables or disables every toolbar entry.
  virtual void Estado_Barra(bool enabled) = 0;
  virtual void setStatusPanel2(const QString& text) = 0;
  // The toolbar entry of a key ("SALIR", "IMPORTA", "EXPORTA", "CUENTA", "IDIOMA"), or nullptr.
  virtual QAction* barraButton(const QString& key) const = 0;
  // Main screen shown again, toolbar enabled, status panel 2 cleared.
  virtual void returnToMainScreen() = 0;
  // Puts a page into the MDI area as a maximised sub-window without a close box and shows it
  // (its activation runs). The host owns the page from here on.
  virtual void showMdiPage(PaginaMDI* page) = 0;
  // Hides a page and deletes it once control is back in the event loop (never at once: the
  // page may be unloading itself from one of its handlers).
  virtual void unloadPage(QWidget* page) = 0;
  // The window that modal dialogs open over (nullptr: the active window).
  virtual QWidget* dialogOwner() const = 0;
};

// The host in force. While no main window is there, a host that does nothing (no toolbar, no
// status bar; unloading only hides the page).
PageHost& host();
// Installs a host (nullptr puts back the one that does nothing); returns the previous one.
PageHost* setHost(PageHost* host);

// --- Pages ----------------------------------------------------------------------------------

// The base of a page shown inside the main window. Form_Activate() runs whenever the page
// becomes the visible page: when first shown and when shown again after it was hidden; not
// when the window system shows the main window again (restored from the task bar) and not
// when a modal dialog over the page closes. A page is a new object each time it is opened
// and is deleted when it is left. At its first showing Tab is set to follow the reading order
// of its controls, and, unless its activation put the focus somewhere, the focus goes to its
// first input (ke::ui::setReadingOrder, firstInput); the same holds for DialogoModal.
class PaginaMDI : public QWidget {
  Q_OBJECT

 public:
  explicit PaginaMDI(QWidget* parent = nullptr);

 protected:
  virtual void Form_Activate() {}
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};

// The base of a modal dialog: one ending, terminar(code), after which the dialog is done;
// Escape and the window's close button take the dialog's cancel path (cancelar(), usually
// Boton_Click of the cancel button), and nothing else, so the result variables are written
// exactly as a click on Cancel writes them. A cancel path that decides to stay open simply
// does not call terminar(). A free function showFrmXxx(QWidget* owner = nullptr) opens it.
class DialogoModal : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoModal(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Dialog |
                                                                           Qt::CustomizeWindowHint |
                                                                           Qt::WindowTitleHint);

  // Escape and the close button.
  void reject() override;
  bool terminado() const { return terminado_; }

 protected:
  virtual void cancelar() = 0;
  void terminar(int code);
  // Runs when the dialog is shown (by the same rule as PaginaMDI's).
  virtual void Form_Activate() {}
  void showEvent(QShowEvent* event) override;

 private:
  bool terminado_ = false;
  bool shown_ = false;
};

// --- Navigation -----------------------------------------------------------------------------

// Unloads `caller` through the host (deferred deletion), then opens the page of that name.
void showPageInstead(QWidget* caller, PageName name);

// Registers a page class under its name: each showPage makes a new Page and hands it to the
// host.
template <class Page>
void registerMdiPage(PageName name) {
  registerPage(name, [] { host().showMdiPage(new Page); });
}

// Registers a modal dialog under its name: showPage runs `show` (a showFrmXxx function).
inline void registerDialog(PageName name, void (*show)(QWidget*)) {
  registerPage(name, [show] { show(host().dialogOwner()); });
}

}  // namespace ke::shell
