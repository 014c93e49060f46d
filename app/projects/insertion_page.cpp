/*
 * Builds the common frame of the project's six pages and moves the user between them. One table
 * gives each page its name, subtitle and entry box, and one shared group holds the loaded pages,
 * so moves, lookups and unloading all go through it. Every move or exit first has the current page
 * store its boxes; a move then shows the target and hides this page, while leaving checks for
 * changes, closes the project and unloads the group.
 */
#include "app/projects/insertion_page.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/projects/change_checks.h"
#include "app/projects/insertion_texts.h"
#include "app/projects/page_rules.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "app/shell/page_group.h"
#include "app/shell/page_navigator.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;
namespace paginas = ke::shell::paginas;

// The six pages in order, with the subtitle of their page strip and the box a move to them
// puts the focus on.
struct Pagina {
  ke::shell::PageName nombre;
  int subtitulo;  // 0: page 1/6, whose strip carries tx::kPagina1 alone
  const char* entrada;
};
// Indexed by page number minus one, so the order here is the page order; swapping entries would
// change subtitles, destinations and focus together.
constexpr Pagina kPaginas[] = {
    {paginas::kfrmPN1, 0, ""},
    {paginas::kFrmPNILI2, tx::kProspeccion, "QXKE_NUMPERSPART"},
    {paginas::kFrmPNILI3, tx::kFormacion, "QXKE_FINI"},
    {paginas::kFrmPNILI4, tx::kDatosColectivo, "QXKE_COLEC"},
    {paginas::kFrmPNILI5, tx::kGastosJustificacion, "Boton_3"},
    {paginas::kFrmPNILI6, tx::kFinanciacion, "GridIN"},
};

// The loaded pages of the open project, unloaded in page order.
const ke::shell::GrupoPaginas& proyecto() {
  // Built on first use and shared by every page object and by the static methods, which therefore
  // work without a page at hand.
  static const ke::shell::GrupoPaginas grupo(
      "proyecto de inserción", {paginas::kfrmPN1, paginas::kFrmPNILI2, paginas::kFrmPNILI3,
                                paginas::kFrmPNILI4, paginas::kFrmPNILI5, paginas::kFrmPNILI6});
  return grupo;
}

}  // namespace

ke::shell::Caja cajaFecha(std::function<void()> alSalir) {
  return {.longitud = 10, .alineacion = Qt::AlignCenter, .alSalir = std::move(alSalir)};
}

PaginaInsercion::PaginaInsercion(ke::shell::PageName nombre, int numero, QWidget* parent)
    : PaginaMDI(parent), nombre_(nombre), numero_(numero) {
  setObjectName(QString::fromLatin1(nombre.texto()));
  // A page opened by name while one of that name is still loaded takes its place.
  proyecto().une(nombre_, this);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  // Layout goes by role, top strip and page strip, because the two members trade places on page
  // 1/6. cargaTextosComunes makes the same choice, and the two must agree or the titles land in
  // the wrong strip.
  ke::ui::BarraPW2* arriba = numero_ == 1 ? BarraPW21 : BarraPW22;
  ke::ui::BarraPW2* tira = numero_ == 1 ? BarraPW22 : BarraPW21;
  arriba->setTitleFont(10, true);
  tira->setTitleFont(8, true);
  raiz->addWidget(arriba);
  if (numero_ != 1) {
    LblProyecto = new QLabel(this);
    LblProyecto->setObjectName(QStringLiteral("LblProyecto"));
    QFont f = LblProyecto->font();
    f.setBold(true);
    LblProyecto->setFont(f);
    LblProyecto->setStyleSheet(QStringLiteral("color: #000080;"));
    raiz->addWidget(LblProyecto);
  }
  raiz->addWidget(tira);
  cuerpo_ = new QWidget(this);
  cuerpo_->setObjectName(QStringLiteral("Cuerpo"));
  raiz->addWidget(cuerpo_, 1);
  filaBotones_ = new QHBoxLayout;
  filaBotones_->addStretch(1);
  raiz->addLayout(filaBotones_);
  // Buttons are appended, so the order of these calls is the order on screen: Anterior, Siguiente,
  // Salir. A button that a derived page adds later with anadeBoton comes to the right of Salir.
  if (numero_ != 1) anadeBoton(2);
  anadeBoton(0);
  anadeBoton(1);
  // Has to follow the buttons, since it uses Boton[0] and Boton[1] directly.
  cargaTextosComunes();
}

void PaginaInsercion::anadeALaFilaDeBotones(QWidget* widget) {
  // Position 0 is before the stretch, which keeps the widget at the left while the buttons stay at
  // the right. A second widget added this way goes to the left of the first.
  filaBotones_->insertWidget(0, widget);
}

QPushButton* PaginaInsercion::anadeBoton(int index) {
  if (index < 0 || index >= kBotones) return nullptr;
  // Asking again for an existing index returns the same button, so its click is never connected
  // twice.
  if (Boton[index]) return Boton[index];
  auto* b = new QPushButton(this);
  b->setObjectName(QStringLiteral("Boton_%1").arg(index));
  b->setAutoDefault(false);
  b->setMinimumWidth(110);
  filaBotones_->addWidget(b);
  // The virtual call is made at click time, so a derived page's override also receives the clicks
  // of buttons created in this base constructor.
  connect(b, &QPushButton::clicked, this, [this, index] { Boton_Click(index); });
  Boton[index] = b;
  return b;
}

void PaginaInsercion::cargaTextosComunes() {
  setWindowState(windowState() | Qt::WindowMaximized);
  const Pagina& p = kPaginas[numero_ - 1];
  ke::ui::BarraPW2* arriba = numero_ == 1 ? BarraPW21 : BarraPW22;
  ke::ui::BarraPW2* tira = numero_ == 1 ? BarraPW22 : BarraPW21;
  arriba->setTitulo(texto(tx::kTituloLinea));
  if (numero_ == 1) {
    tira->setTitulo(texto(tx::kPagina1));
  } else {
    tira->setTitulo(QStringLiteral("%1/6").arg(numero_));
    tira->setSubtitulo(texto(p.subtitulo));
  }
  const auto ponTexto = [](QPushButton* b, const QString& caption) {
    if (!b) return;
    b->setText(caption);
    b->setToolTip(caption);
  };
  if (numero_ == 1) {
    ponTexto(Boton[0], texto(tx::kSiguiente) + QStringLiteral(" >>"));
    Boton[0]->setIcon(ke::shell::resourceIcon("SIGUIENTE"));
    ponTexto(Boton[1], texto(tx::kSalir));
    Boton[1]->setIcon(ke::shell::resourceIcon("CANCELAR"));
  } else {
    ponTexto(Boton[0], texto(numero_ == 6 ? tx::kValidarGrabarSalir : tx::kSiguiente));
    ponTexto(Boton[1], texto(tx::kSalir));
    ponTexto(Boton[2], texto(tx::kAnterior));
  }
}

void PaginaInsercion::Boton_Click(int index) {
  switch (index) {
    case 0:
      // On page 6/6 this does nothing, so that page's final button needs its own override.
      if (numero_ < 6) Siguiente();
      break;
    case 1:
      Salir();
      break;
    case 2:
      if (numero_ > 1) Anterior();
      break;
    default:
      break;
  }
}

void PaginaInsercion::Siguiente() {
  if (numero_ >= 6) return;
  // The table counts from zero, so numero_ itself points at the next page: from page 2,
  // kPaginas[2] is page 3 with QXKE_FINI.
  vaAPagina(numero_ + 1, kPaginas[numero_].entrada);
}

void PaginaInsercion::Anterior() {
  if (numero_ <= 1) return;
  // Two less for the same reason: from page 3, kPaginas[1] is page 2 with QXKE_NUMPERSPART.
  vaAPagina(numero_ - 1, kPaginas[numero_ - 2].entrada);
}

void PaginaInsercion::vaAPagina(int numero, const std::string& foco, bool ocultaEsta) {
  if (numero < 1 || numero > 6 || numero == numero_) return;
  ke::ui::Hourglass hourglass;
  // Stored before the destination is shown, so that page can already read the current values. If
  // showing it fails, gtProyecto still keeps what was stored.
  Recoge_Pantalla();
  const ke::shell::PageName destino = kPaginas[numero - 1].nombre;
  if (!proyecto().muestra(destino)) return;  // logged; the user stays on this page
  if (!foco.empty()) ke::shell::navigator().enfocar(destino, foco);
  QApplication::processEvents();  // the focus colour reaches the box before this page goes
  if (ocultaEsta) ke::shell::GrupoPaginas::oculta(this);
}

void PaginaInsercion::Salir() {
  // The change check works on the stored project, so edits still in the boxes must be copied first
  // or they would be lost without a question.
  Recoge_Pantalla();
  if (!ModUtil::bComprobarCambiosProyecto()) {
    // Clears the wait cursor before the question, which needs an answer from the user.
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;  // the stored edits stay in gtProyecto, the page as it was
    }
  }
  ke::ui::Hourglass hourglass;
  // This page is among those unloaded, so no member is used after this call.
  cierraProyecto();
}

PaginaInsercion* PaginaInsercion::pagina(ke::shell::PageName nombre) {
  return proyecto().pagina<PaginaInsercion>(nombre);
}

// Closes the project first, then unloads its pages, and shows the list last, when no page of the
// project is left in the group.
void PaginaInsercion::cierraProyecto() {
  ke::shell::closeProject();  // the lock goes back only when this opening took it
  descargaPaginas();
  ke::shell::showPage(ke::shell::paginas::kFrmProy);
}

void PaginaInsercion::descargaPaginas() { proyecto().cierra(); }

void PaginaInsercion::descargaPagina() { proyecto().descarga(nombre_); }

bool PaginaInsercion::pruebaFecha(QLineEdit* box, bool inicio) {
  // A missing box counts as passed, so callers need no null test of their own.
  if (!box || fechaAceptable(box->text().toStdString())) return true;
  ke::ui::hourglassReset();
  ke::shell::showTextMessage(inicio ? tx::kTituloErrorTipoDatos : tx::kTituloIncorrectos,
                             inicio ? tx::kFechaCorrecta : tx::kFechaIncorrecta, kMensajeAviso,
                             kBotonesAceptar);
  // Emptying the box keeps the user from being trapped: a blank date is accepted, so the next
  // attempt to leave succeeds even without a new date.
  box->clear();
  box->setFocus();
  return false;
}

}  // namespace ke::projects
