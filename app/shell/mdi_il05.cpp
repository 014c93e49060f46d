#include "app/shell/mdi_il05.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <array>

#include "app/shell/frm_bu_fic.h"
#include "app/shell/frm_entid.h"
#include "app/shell/frm_idioma.h"
#include "app/shell/importa_entidad.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/qt_window_close.h"
#include "app/shell/text_ids.h"
#include "platform/widgets/elided_text.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/twips.h"

namespace ke::shell {
namespace {

constexpr std::array kTextos = {texts::kProgramTitle,    texts::kSalir,
                                texts::kImportarEntidad, texts::kExportarSolicitud,
                                texts::kCuentaBancaria,  texts::kCambiarIdioma};

// The window's picture and the toolbar's, as Inicializa_Ventana puts them.
constexpr std::array<const char*, 6> kIconos = {"APLICACION", "SALIR",  "IMPORTA",
                                                "ENVIO",      "CUENTA", "IDIOMA"};

constexpr int kWidth = 800;
constexpr int kHeight = 600;
MDIIL05Window* theWindow = nullptr;

// The toolbar's buttons carry their caption only: Qt would otherwise show it again as a tip.
class NoToolTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

MDIIL05Window* MDIIL05Window::instance() { return theWindow; }

std::span<const int> MDIIL05Window::textos() { return kTextos; }

std::span<const char* const> MDIIL05Window::iconos() { return kIconos; }

MDIIL05Window::MDIIL05Window(QWidget* parent, const std::function<void()>& beforeFirstText)
    : QMainWindow(parent) {
  theWindow = this;
  initShellResources();
  setWindowIcon(resourceIcon(kIconos[0]));

  area_ = new QMdiArea(this);
  area_->setBackground(QColor(171, 171, 171));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCentralWidget(area_);

  barra_ = new QToolBar(this);
  barra_->setObjectName("Barra");
  noTips_ = new NoToolTips(this);
  barra_->setMovable(false);
  barra_->setFloatable(false);
  barra_->setContextMenuPolicy(Qt::PreventContextMenu);
  barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  barra_->setIconSize(QSize(24, 24));
  barra_->setFixedHeight(ke::ui::twipsToPixels(600));
  addToolBar(Qt::TopToolBarArea, barra_);
  setContextMenuPolicy(Qt::NoContextMenu);

  if (beforeFirstText) beforeFirstText();
  panel1_ = new QLabel(this);
  panel2_ = new QLabel(this);
  panel2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setFixedHeight(ke::ui::twipsToPixels(375));
  statusBar()->addWidget(panel1_);
  statusBar()->addWidget(panel2_, 1);

  exitProgram = [] { QCoreApplication::exit(0); };
  chooseImportFile = [this] {
    showFrmBuFic(this);
    return ModVar::gsRutaElegida;
  };
  importaEntidad = [](const std::string& path) {
    std::string ruta = path;
    return MDIIL05::Importa_Entidad(ruta);
  };
  setHost(this);
}

MDIIL05Window::~MDIIL05Window() {
  if (theWindow == this) theWindow = nullptr;
  if (&host() == this) setHost(nullptr);
  // The main screen goes with the window's children, after this part of the window is gone:
  // its farewell must not reach here.
  if (frmEntid_) disconnect(frmEntid_, nullptr, this, nullptr);
}

void MDIIL05Window::Inicializa_Ventana() {
  ModUtil::Quita_Boton_Cerrar(this);  // before showing: a change of flags hides the window
  showNormal();
  // One size: the window manager offers no maximise and no resizing.
  setFixedSize(kWidth, kHeight);
  setWindowTitle(texto(texts::kProgramTitle));
  panel1_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

  barra_->clear();
  struct Entry {
    const char* key;
    int caption;
    const char* icon;
  };
  const Entry entries[] = {{"SALIR", texts::kSalir, "SALIR"},
                           {"", 0, nullptr},
                           {"IMPORTA", texts::kImportarEntidad, "IMPORTA"},
                           {"", 0, nullptr},
                           {"EXPORTA", texts::kExportarSolicitud, "ENVIO"},
                           {"", 0, nullptr},
                           {"CUENTA", texts::kCuentaBancaria, "CUENTA"},
                           {"", 0, nullptr},
                           {"IDIOMA", texts::kCambiarIdioma, "IDIOMA"}};
  for (const Entry& e : entries) {
    if (!e.icon) {
      barra_->addSeparator();
      continue;
    }
    QAction* a = barra_->addAction(resourceIcon(e.icon), texto(e.caption));
    const QString key = QString::fromLatin1(e.key);
    a->setData(key);
    a->setObjectName(key);
    if (QWidget* button = barra_->widgetForAction(a)) button->installEventFilter(noTips_);
    connect(a, &QAction::triggered, this, [this, key] { Barra_ButtonClick(key); });
  }
  barraButton(6)->setVisible(false);
  Estado_Barra(true);
  centre();
}

QAction* MDIIL05Window::barraButton(int index) const {
  const QList<QAction*> all = barra_->actions();
  return index >= 1 && index <= all.size() ? all[index - 1] : nullptr;
}

QAction* MDIIL05Window::barraButton(const QString& key) const {
  for (QAction* a : barra_->actions()) {
    if (!a->isSeparator() && a->data().toString() == key) return a;
  }
  return nullptr;
}

void MDIIL05Window::Estado_Barra(bool enabled) {
  for (QAction* a : barra_->actions()) a->setEnabled(enabled);
}

// The entity's name may be longer than the panel: cut, with the whole name in the tip.
void MDIIL05Window::setStatusPanel2(const QString& text) { ke::ui::setElidedText(panel2_, text); }
QString MDIIL05Window::statusPanel2() const { return ke::ui::fullText(panel2_); }

void MDIIL05Window::Barra_ButtonClick(const QString& key) {
  const bool hasRows = frmEntid_ && frmEntid_->Entidades->rowCount() > 0;
  if (key == "SALIR") {
    if (exitProgram) exitProgram();
  } else if (key == "IMPORTA") {
    importa();
  } else if (key == "EXPORTA") {
    if (hasRows) showPage(paginas::kFrmExpor);
  } else if (key == "CUENTA") {
    if (hasRows) showPage(paginas::kFrmSelCu);
  } else if (key == "IDIOMA") {
    idioma();
  }
}

void MDIIL05Window::importa() {
  ModVar::gsProceso = "IMPORTAR";
  ModVar::gsRutaElegida.clear();
  const std::string path = chooseImportFile ? chooseImportFile() : std::string();
  if (path.empty()) return;
  ke::ui::Hourglass hourglass;
  if (importaEntidad && importaEntidad(path)) {
    ModVar::gbEntidadImportada = true;
    QCoreApplication::processEvents();
    unloadFrmEntid();
    ModUtil::Espera(1.0);
    showFrmEntid();
  }
}

void MDIIL05Window::idioma() {
  FrmIdioma dialog(this);
  bool changed = false;
  dialog.onLanguageChanged = [&] {
    changed = true;
    unloadFrmEntid();
  };
  dialog.exec();
  // The window first: its toolbar comes back enabled, and the main screen then sets export
  // and account by its list (never over a list that could not be read).
  Inicializa_Ventana();
  if (changed) {
    showFrmEntid();
  } else if (frmEntid_) {
    frmEntid_->ajustaBarra();
  }
}

QMdiSubWindow* MDIIL05Window::addPage(QWidget* page) {
  QMdiSubWindow* sub = area_->addSubWindow(page, Qt::FramelessWindowHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->move(0, 0);
  return sub;
}

void MDIIL05Window::showMdiPage(PaginaMDI* page) {
  QMdiSubWindow* sub = addPage(page);
  sub->showMaximized();
  page->show();
  area_->setActiveSubWindow(sub);
}

void MDIIL05Window::unloadPage(QWidget* page) {
  if (!page) return;
  if (page == frmEntid_) {
    unloadFrmEntid();
    return;
  }
  page->hide();
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (sub->widget() != page) continue;
    sub->hide();
    area_->removeSubWindow(sub);
    sub->deleteLater();  // deferred: the page may be unloading itself from its own handler
    return;
  }
  page->deleteLater();
}

QWidget* MDIIL05Window::dialogOwner() const { return const_cast<MDIIL05Window*>(this); }

void MDIIL05Window::showFrmEntid() {
  if (!frmEntid_) {
    if (preparada_) {
      frmEntid_ = preparada_;
      preparada_ = nullptr;
      frmEntid_->Inicializa_Formulario();
    } else {
      frmEntid_ = new FrmEntid;
    }
    frmEntidWindow_ = addPage(frmEntid_);
    connect(frmEntid_, &QObject::destroyed, this, [this, gone = frmEntid_] {
      if (frmEntid_ == gone) {
        frmEntid_ = nullptr;
        frmEntidWindow_ = nullptr;
      }
    });
    // Qt maximises a sub-window that is not shown yet by showing it, hiding it and showing it
    // again (to change its geometry hidden): the screen inside would be shown, and activated,
    // twice, reading its list twice. It stays hidden until its sub-window is maximised.
    frmEntid_->hide();
  }
  frmEntidWindow_->showMaximized();
  frmEntid_->show();
  area_->setActiveSubWindow(frmEntidWindow_);
}

void MDIIL05Window::preparaFrmEntid() {
  if (frmEntid_ || preparada_) return;
  preparada_ = new FrmEntid(this);  // the window's child until it is shown: it goes with it
  preparada_->hide();
}

void MDIIL05Window::unloadFrmEntid() {
  if (!frmEntidWindow_) return;
  QMdiSubWindow* sub = frmEntidWindow_;
  frmEntid_ = nullptr;
  frmEntidWindow_ = nullptr;
  sub->hide();
  area_->removeSubWindow(sub);
  // Deferred: the screen may be unloading itself from one of its own handlers.
  sub->deleteLater();
}

void MDIIL05Window::returnToMainScreen() {
  // The toolbar first: the screen's activation then sets export and account by its list.
  Estado_Barra(true);
  setStatusPanel2(QString());
  showFrmEntid();
}

void MDIIL05Window::endOnRequest() {
  if (ending_) return;
  ending_ = true;
  // Nothing is shown or asked on the way (the pages are not hidden one by one, which could
  // start their checks of the box being left): the locks are given back and the program ends;
  // the pages go with the window.
  giveBackHeldLocks();
  if (exitProgram) exitProgram();
}

void MDIIL05Window::closeEvent(QCloseEvent* event) {
  // The only way out is the exit button of the toolbar.
  event->ignore();
}

void MDIIL05Window::applySizeRule() {
  if (sizing_ || isMinimized() || height() < ke::ui::twipsToPixels(400)) return;
  if (width() != kWidth || height() != kHeight || isMaximized() || isFullScreen()) {
    sizing_ = true;
    if (isMaximized() || isFullScreen()) showNormal();
    resize(kWidth, kHeight);
    centre();
    sizing_ = false;
  }
}

void MDIIL05Window::centre() {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect r = s->availableGeometry();
  move(r.x() + (r.width() - frameGeometry().width()) / 2,
       r.y() + (r.height() - frameGeometry().height()) / 2);
}

void MDIIL05Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  applySizeRule();
}

void MDIIL05Window::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) applySizeRule();
}

void MDIIL05Window::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  centre();
}

}  // namespace ke::shell
