/*
 * Builds the entry boxes, pages and dialogs of the program and ties them to the main window. Pages
 * reach that window through host(), which gives noHost while none is installed; setHost() switches
 * the host, the way back to the main screen and the navigator together. A form that becomes
 * visible goes from showEvent() to primeraVez(), which sets the Tab order, runs Form_Activate()
 * and only then settles the focus. A box takes its behaviour from a Caja, which aplicaCaja()
 * splits into QLineEdit settings and a FieldBehaviour; alSalir() can change the leaving step
 * afterwards.
 */
#include "app/shell/page_kit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app/shell/mod_idioma.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/page_group.h"
#include "app/shell/page_navigator.h"
#include "platform/widgets/application_rules.h"
#include "platform/widgets/reading_order.h"
#include "platform/widgets/twips.h"

namespace ke::shell {
namespace {

class NoHost : public PageHost {
 public:
  void Estado_Barra(bool) override {}
  void setStatusPanel2(const QString&) override {}
  QAction* barraButton(const QString&) const override { return nullptr; }
  void returnToMainScreen() override {}
  void showMdiPage(PaginaMDI* page) override {
    // No MDI area takes the page over here, so closing it has to free it. unloadPage() below only
    // hides, and hiding does not trigger this attribute.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->show();
  }
  // Hidden only: without a main window nobody owns the page (a test may hold it on the stack).
  void unloadPage(QWidget* page) override {
    if (page) page->hide();
  }
  QWidget* dialogOwner() const override { return QApplication::activeWindow(); }
};

NoHost noHost;
// Not owned: whoever installs a host must call setHost() again before destroying it. nullptr
// selects noHost.
PageHost* currentHost = nullptr;

// The program's navigator: pages by name, and the box found by object name once the page
// is there. A loaded page of an open group is shown again, neither reloaded nor its siblings
// hidden.
class WidgetNavigator : public PageNavigator {
 public:
  void mostrarPagina(PageName pagina) override {
    if (QWidget* loaded = GrupoPaginas::paginaCargada(pagina)) {
      GrupoPaginas::muestraOtraVez(loaded);
      return;
    }
    showPage(pagina);
  }
  // Looks for the page in its open group first, then among all widgets by object name. It never
  // opens a page: if neither search finds the box, the focus stays where it was.
  void enfocar(PageName pagina, const std::string& caja) override {
    const QString box = QString::fromStdString(caja);
    if (QWidget* loaded = GrupoPaginas::paginaCargada(pagina)) {
      GrupoPaginas::muestraOtraVez(loaded);
      if (auto* target = loaded->findChild<QWidget*>(box)) target->setFocus(Qt::OtherFocusReason);
      return;
    }
    const QString page = QString::fromLatin1(pagina.texto());
    for (QWidget* w : QApplication::allWidgets()) {
      // A widget with the page's name but without the box does not end the search; the next one of
      // that name is tried.
      if (w->objectName() != page) continue;
      if (auto* target = w->findChild<QWidget*>(box)) {
        target->setFocus();
        return;
      }
    }
  }
};

WidgetNavigator widgetNavigator;

}  // namespace

QString texto(int n) { return QString::fromStdString(ModIdioma::Texto(n)); }

QString texto(int n, std::initializer_list<QString> args) {
  std::vector<std::string> values;
  values.reserve(args.size());
  for (const QString& a : args) values.push_back(a.toStdString());
  return QString::fromStdString(ModIdioma::rellena(ModIdioma::Texto(n), values));
}

bool letraCastellano() { return ModVar::gsLetraIdioma == "C"; }

QString porLetra(const char* castellano, const char* euskera) {
  return QString::fromUtf8(letraCastellano() ? castellano : euskera);
}

// Each value is converted by itself: twipsRect(150, 300, 1500, 450) gives a rectangle at 10, 20
// that is 100 pixels wide and 30 high.
QRect twipsRect(int left, int top, int width, int height) {
  using ke::ui::twipsToPixels;
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
               twipsToPixels(height));
}

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsRect(left, top, width, height));
}

QString elemento(const char* name, int i) {
  return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
}

QToolButton* botonGrafico(QWidget* parent, const QString& name, int left, int top, int width,
                          int height, int iconSide) {
  auto* b = creaControl<QToolButton>(parent, name, left, top, width, height);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setIconSize(QSize(iconSide, iconSide));
  return b;
}

// Only the space character counts as blank, so a tab or a line break is text. An empty string
// gives false.
bool tieneTexto(const QString& text) {
  for (QChar c : text) {
    if (c != QLatin1Char(' ')) return true;
  }
  return false;
}

PageHost& host() { return currentHost ? *currentHost : noHost; }

PageHost* setHost(PageHost* h) {
  PageHost* previous = currentHost;
  currentHost = h;
  // The navigator follows the host unless a test has installed one of its own.
  PageNavigator* installed = setNavigator(nullptr);
  // Reading the installed navigator above also took it out, so both branches must put the right
  // one back. With none installed, a host brings in widgetNavigator; removing the host takes out
  // widgetNavigator alone and leaves a test's navigator in force.
  if (h) {
    // Asks host() when it runs instead of capturing h, so it reaches the host in force at that
    // moment.
    setMainScreenReturn([] { host().returnToMainScreen(); });
    setNavigator(installed ? installed : &widgetNavigator);
  } else {
    setMainScreenReturn(nullptr);
    setNavigator(installed == &widgetNavigator ? nullptr : installed);
  }
  return previous;
}

PaginaMDI::PaginaMDI(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

namespace {

// The first showing of a form: Tab in reading order, then the activation, then the focus in
// the first input unless the activation chose where it goes.
void primeraVez(QWidget* form, bool& shown, const std::function<void()>& activate) {
  const bool first = !shown;
  // Set before the activation, so that a show event raised from inside it does not count as a
  // first showing again.
  shown = true;
  if (first) ke::ui::setReadingOrder(form);
  activate();
  // Later showings run the activation only; Tab order and focus stay as the user or the activation
  // left them.
  if (!first) return;
  // Once the layouts have placed every control (a maximised page gets its size afterwards).
  QTimer::singleShot(0, form, [form] { ke::ui::setReadingOrder(form); });
  // A button that has the focus only because it came first is no choice.
  QWidget* focus = form->focusWidget();
  // isAncestorOf() is false for the form itself, so focus resting on the bare form is no choice
  // either and the first input gets it.
  if (focus && form->isAncestorOf(focus) && !qobject_cast<QAbstractButton*>(focus)) return;
  if (QWidget* input = ke::ui::firstInput(form)) input->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void PaginaMDI::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ke::ui::InputGate::markBusy();  // a click queued meanwhile belongs to the page that went
  // Becoming the visible page is an activation; the window system's own show events (a
  // restored main window) are not.
  if (!event->spontaneous()) primeraVez(this, shown_, [this] { Form_Activate(); });
}

DialogoModal::DialogoModal(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setModal(true);
}

void DialogoModal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ke::ui::InputGate::markBusy();
  if (!event->spontaneous()) primeraVez(this, shown_, [this] { Form_Activate(); });
}

// Does not go on to QDialog::reject(), so the dialog stays open unless cancelar() reaches
// terminar(). Once it has ended, a further Escape or close does nothing.
void DialogoModal::reject() {
  if (!terminado_) cancelar();
}

void DialogoModal::terminar(int code) {
  // Must come before done(): a reject() that arrives while the dialog is closing then finds it
  // ended and does not run cancelar() after the result is settled.
  terminado_ = true;
  QDialog::done(code);
}

void showPageInstead(QWidget* caller, PageName name) {
  host().unloadPage(caller);
  showPage(name);
}

Caja cajaImporte(std::function<void()> alSalir) {
  // longitud stays 0 because 9 limits the user's typing only: a page can still set
  // "12.345.778,00", which has 13 characters, without losing its end.
  return {.tecleo = 9,
          .teclas = ke::ui::KeyFilter::Amount,
          .alineacion = Qt::AlignRight | Qt::AlignVCenter,
          .seleccionaAlEntrar = true,
          .alSalir = std::move(alSalir)};
}

void aplicaCaja(QLineEdit* box, const Caja& regla) {
  // This limit also cuts text set by the page, unlike tecleo. Without a longitud it is set to
  // 32767, the QLineEdit default, which also lifts the limit of an earlier rule.
  box->setMaxLength(regla.longitud > 0 ? regla.longitud : 32767);
  box->setAlignment(regla.alineacion);
  box->setReadOnly(regla.bloqueada);
  // The rest of the rule acts on events, so it goes to the FieldBehaviour. An empty KeyConverter
  // leaves letters as typed.
  ke::ui::FieldBehaviour::install(
      box, {.filter = regla.teclas,
            .converter = regla.mayusculas ? ke::ui::perCharacter(ModUtil::Convierte_Mayusculas)
                                          : ke::ui::KeyConverter{},
            .focusColour = regla.colorFoco,
            .selectAllOnFocus = regla.seleccionaAlEntrar,
            .maxTyped = regla.tecleo,
            .onLeave = regla.alSalir,
            .focusColourWhenReadOnly = regla.colorFocoBloqueada});
}

QLineEdit* creaCaja(QWidget* parent, const QString& name, const Caja& regla) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  aplicaCaja(box, regla);
  return box;
}

QLineEdit* creaCaja(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const Caja& regla) {
  QLineEdit* box = creaCaja(parent, name, regla);
  place(box, left, top, width, height);
  return box;
}

// The longitud, tecleo and alineacion of the rule have no effect on this kind of box.
QPlainTextEdit* creaCajaLarga(QWidget* parent, const QString& name, const Caja& regla) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setTabChangesFocus(true);
  box->setReadOnly(regla.bloqueada);
  ke::ui::FieldBehaviour::install(
      box, {.filter = regla.teclas,
            .converter = regla.mayusculas ? ke::ui::perCharacter(ModUtil::Convierte_Mayusculas)
                                          : ke::ui::KeyConverter{},
            .focusColour = regla.colorFoco,
            .selectAllOnFocus = regla.seleccionaAlEntrar,
            .onLeave = regla.alSalir,
            .focusColourWhenReadOnly = regla.colorFocoBloqueada});
  return box;
}

void soloDeLaLista(QComboBox* list) {
  // Has to come first: a combo box has no lineEdit() until it is editable.
  list->setEditable(true);
  aplicaCaja(list->lineEdit(), {.teclas = ke::ui::KeyFilter::DiscardAll, .colorFoco = false});
}

void alSalir(QLineEdit* box, std::function<void()> paso) {
  ke::ui::FieldBehaviour* b = ke::ui::FieldBehaviour::of(box);
  if (!b) b = ke::ui::FieldBehaviour::install(box);
  // Changes a copy of the present options and sets it back, so the key filter, colours and limits
  // given by aplicaCaja() survive. A box without a behaviour gets a default one first.
  ke::ui::FieldOptions o = b->options();
  o.onLeave = std::move(paso);
  b->setOptions(o);
}

void saltaSalida(QWidget* box) { ke::ui::FieldBehaviour::skipNextLeave(box); }

void pintaFoco(QWidget* box, bool amarillo) {
  QPalette p = box->palette();
  // Only the Base colour changes. Unfocused means plain white, not the colour the box had before.
  p.setColor(QPalette::Base, amarillo ? ke::ui::focusColour() : QColor(Qt::white));
  box->setPalette(p);
}

void marcaCaja(QWidget* box) {
  if (!box) return;
  // Climbs from the box to its window and, at each level, asks the nearest tab widget above
  // whether w is one of its pages. For a box on page P of inner tabs that lie on page Q of outer
  // tabs, w = P turns the inner tabs and w = Q the outer ones; for widgets in between indexOf()
  // gives -1 and nothing turns.
  for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
    for (QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
      if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
        const int index = tabs->indexOf(w);
        if (index >= 0) tabs->setCurrentIndex(index);
        break;
      }
    }
  }
  pintaFoco(box, true);
  // Comes after the tabs have turned, because a box on a hidden tab page cannot take the focus at
  // once.
  box->setFocus();
}

}  // namespace ke::shell
