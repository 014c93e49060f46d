/*
 * Builds the shared frame of the entity data pages, and fills the address boxes and grids that the
 * derived pages describe. The page number decides which buttons exist, what they do and where they
 * stand, through one mapping used for both layout and clicks. An address page creates its widgets
 * from a line table in the constructor; Carga_Datos later walks the same table in the same order
 * to put values in them. Grid pages create a grid, bind it to a query on the entity's key and then
 * widen its columns. Failed reads are reported to the user, and the page stays open.
 */
#include "app/entity/data_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::entity {
namespace {

using ke::shell::place;
using ke::shell::texto;

// Buttons (string table numbers).
constexpr int kAnterior = ke::shell::texts::kAnterior;            // "Anterior"
constexpr int kSiguiente = ke::shell::texts::kSiguiente;          // "Siguiente"
constexpr int kPrincipal = ke::shell::texts::kPantallaPrincipal;  // "Pantalla principal"
// Has static storage, so the span that textos() returns stays valid.
constexpr std::array kTextos = {kAnterior, kSiguiente, kPrincipal, ke::shell::texts::kBaseIlegible};

constexpr const char* kMunicipio = "SELECT MUNIMUNI, MUNIPROV FROM TBQXMUNI WHERE MUNICINE = ?";

// Page geometry in twips, for the page as the main window's area holds it (788 x 502 pixels).
constexpr int kAnchoPagina = 11820;
constexpr int kArribaContenido = 1500;
constexpr int kArribaBotones = 6600;
constexpr int kAnchoBoton = 2415;
constexpr int kAltoBoton = 735;
constexpr int kIzquierda = 240;
constexpr int kAltoLinea = 450;
constexpr int kIzquierdaCaja = 3960;

// The pages 1 to 7 by number.
constexpr ke::shell::PageName kNombresPagina[] = {
    ke::shell::paginas::kFrmDat01, ke::shell::paginas::kFrmDat02, ke::shell::paginas::kFrmDat03,
    ke::shell::paginas::kFrmDat04, ke::shell::paginas::kFrmDat05, ke::shell::paginas::kFrmDat06,
    ke::shell::paginas::kFrmDat07};
// Valid for 1 to 7 only, as nothing checks the index. Boton_Click keeps within that range because
// accionDe gives page 1 no previous action and page 7 no next one.
ke::shell::PageName nombrePagina(int numero) { return kNombresPagina[numero - 1]; }

// With one part empty the joining blank ends up at an edge and is removed: "" and "ABC" give
// "ABC", not " ABC".
QString recortado(const std::string& a, const std::string& b) {
  // Blanks only, at both ends: the key's own leading blank inside stays.
  QString s = QString::fromStdString(a + " " + b);
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s[from] == QLatin1Char(' ')) ++from;
  while (to > from && s[to - 1] == QLatin1Char(' ')) --to;
  return s.mid(from, to - from);
}

// Maps a maximum length to one of four widths in twips, so boxes of similar length line up: 8
// gives 1400, 9 gives 2400 and 16 gives 6600.
int anchoCaja(int maximo) {
  if (maximo <= 1) return 450;
  if (maximo <= 8) return 1400;
  if (maximo <= 15) return 2400;
  return 6600;
}

}  // namespace

QString tituloEntidad() { return recortado(ModVar::gsFJ, ModVar::gsNif); }
QString subtituloEntidad() { return recortado(ModVar::gsRazonSocial, ModVar::gsDepartamento); }

PaginaDatos::PaginaDatos(int numero, int textoNombre, QWidget* parent)
    : PaginaMDI(parent), numero_(numero), textoNombre_(textoNombre) {
  setObjectName(QString::fromLatin1(nombrePagina(numero).texto()));
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  place(BarraPW21, 0, 0, kAnchoPagina, 630);
  BarraPW21->setTitleFont(10, true);
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  place(BarraPW22, 0, 660, kAnchoPagina, 630);
  BarraPW22->setTitleFont(10, false);

  // The two ends of the chain lack a neighbour on one side, so they get two buttons and Boton[2]
  // stays null.
  const int count = numero == 1 || numero == 7 ? 2 : 3;
  for (int i = 0; i < count; ++i) {
    Boton[i] = new QToolButton(this);
    Boton[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
    Boton[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Boton[i]->setIconSize(QSize(24, 24));
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    connect(Boton[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
  }
}

// The single source for what a button means. Inicializa_Formulario and Boton_Click both ask it, so
// a caption cannot disagree with its action. On page 1, index 0 is the main screen; on page 4 it
// is the previous page.
PaginaDatos::Accion PaginaDatos::accionDe(int index) const {
  if (numero_ == 1) {
    return index == 0 ? Accion::Principal : index == 1 ? Accion::Siguiente : Accion::Ninguna;
  }
  if (numero_ == 7) {
    return index == 0 ? Accion::Anterior : index == 1 ? Accion::Principal : Accion::Ninguna;
  }
  switch (index) {
    case 0:
      return Accion::Anterior;
    case 1:
      return Accion::Siguiente;
    case 2:
      return Accion::Principal;
    default:
      return Accion::Ninguna;
  }
}

void PaginaDatos::Inicializa_Formulario() {
  BarraPW21->setTitulo(tituloEntidad());
  BarraPW21->setSubtitulo(subtituloEntidad());
  BarraPW22->setTitulo(QStringLiteral("%1 / 7 ").arg(numero_));
  BarraPW22->setSubtitulo(texto(textoNombre_));
  const int izquierda = kIzquierda;
  const int centro = (kAnchoPagina - kAnchoBoton) / 2;
  // Mirrors the left margin: 11820 - 240 - 2415 = 9165. The centred position above is (11820 -
  // 2415) / 2 = 4702, rounded down.
  const int derecha = kAnchoPagina - kIzquierda - kAnchoBoton;
  for (int i = 0; i < 3; ++i) {
    // Skips the third button on pages 1 and 7, which was not created.
    if (!Boton[i]) continue;
    switch (accionDe(i)) {
      case Accion::Anterior:
        Boton[i]->setText(QStringLiteral("<< ") + texto(kAnterior));
        Boton[i]->setIcon(ke::shell::resourceIcon("ANTERIOR"));
        place(Boton[i], izquierda, kArribaBotones, kAnchoBoton, kAltoBoton);
        break;
      case Accion::Siguiente:
        Boton[i]->setText(texto(kSiguiente) + QStringLiteral(" >>"));
        Boton[i]->setIcon(ke::shell::resourceIcon("SIGUIENTE"));
        place(Boton[i], derecha, kArribaBotones, kAnchoBoton, kAltoBoton);
        break;
      case Accion::Principal: {
        Boton[i]->setText(texto(kPrincipal));
        Boton[i]->setIcon(ke::shell::resourceIcon("PANPRIN"));
        // Left on page 1, right on page 7, in the centre between previous and next.
        const int left = numero_ == 1 ? izquierda : numero_ == 7 ? derecha : centro;
        place(Boton[i], left, kArribaBotones, kAnchoBoton, kAltoBoton);
        break;
      }
      case Accion::Ninguna:
        break;
    }
    // Runs after the switch so that the tooltip repeats the finished caption, arrows included.
    Boton[i]->setToolTip(Boton[i]->text());
  }
}

std::span<const int> PaginaDatos::textos() { return kTextos; }

void PaginaDatos::Boton_Click(int index) {
  switch (accionDe(index)) {
    case Accion::Anterior:
      ke::shell::showPageInstead(this, nombrePagina(numero_ - 1));
      break;
    case Accion::Siguiente:
      ke::shell::showPageInstead(this, nombrePagina(numero_ + 1));
      break;
    case Accion::Principal:
      // The page is unloaded before the main screen returns, and no member of this object is used
      // after this call.
      ke::shell::host().unloadPage(this);
      ke::shell::host().returnToMainScreen();
      break;
    case Accion::Ninguna:
      break;
  }
}

// --- Address pages --------------------------------------------------------------------------

PaginaDireccion::PaginaDireccion(int numero, int textoNombre,
                                 std::span<const LineaDireccion> lineas, QWidget* parent)
    : PaginaDatos(numero, textoNombre, parent), lineas_(lineas) {
  // Both labels exist before the table is walked, because the loop only positions them beside the
  // line that needs them.
  LblMUNICIPIO = new QLabel(this);
  LblMUNICIPIO->setObjectName(QStringLiteral("LblMUNICIPIO"));
  LblPROVINCIA = new QLabel(this);
  LblPROVINCIA->setObjectName(QStringLiteral("LblPROVINCIA"));
  for (QLabel* l : {LblMUNICIPIO, LblPROVINCIA}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
  }
  // The first line stands at 1500 + 120 = 1620 twips and each further one 450 lower, so the second
  // is at 2070.
  int top = kArribaContenido + 120;
  for (std::size_t i = 0; i < lineas_.size(); ++i, top += kAltoLinea) {
    const LineaDireccion& linea = lineas_[i];
    auto* etiqueta = new QLabel(this);
    etiqueta->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    place(etiqueta, kIzquierda + 360, top, kIzquierdaCaja - kIzquierda - 480, 315);
    // One caption is added per table line, so Etiqueta shares its index with lineas_. Dato does
    // not: the province line adds no box and a line with a side box adds two.
    Etiqueta.push_back(etiqueta);
    if (linea.maximo == 0) {  // the province line
      place(LblPROVINCIA, kIzquierdaCaja, top, 6600, 315);
      continue;
    }
    const auto addBox = [&](int left, int maximo) {
      // No length limit on a box that cannot be typed into: it would cut a longer stored value.
      QLineEdit* box = ke::shell::creaCaja(this, QStringLiteral("Dato_%1").arg(Dato.size()),
                                           {.colorFoco = false, .bloqueada = true});
      place(box, left, top - 30, anchoCaja(maximo), 345);
      Dato.push_back(box);
      // Returns the right edge of the new box, from which its neighbour is placed. A first box of
      // length 8 ends at 3960 + 1400 = 5360, so a second one starts at 5480.
      return left + anchoCaja(maximo);
    };
    const int right = addBox(kIzquierdaCaja, linea.maximo);
    if (linea.maximoAlLado > 0) addBox(right + 120, linea.maximoAlLado);
    if (linea.municipio) place(LblMUNICIPIO, right + 240, top, 6000, 315);
  }
}

// Must run on a fully constructed page: leeDatos is pure virtual here, and a call from this
// class's constructor could not reach the derived page's version.
void PaginaDireccion::Carga_Datos() {
  Inicializa_Formulario();
  for (std::size_t i = 0; i < lineas_.size(); ++i) Etiqueta[i]->setText(texto(lineas_[i].texto));
  const std::vector<std::string> valores = leeDatos();
  // Counts boxes, not lines, and must advance exactly as the constructor added them. If the first
  // line has a side box, it uses 0 and 1, and the next line's box is 2.
  std::size_t box = 0;
  for (const LineaDireccion& linea : lineas_) {
    if (linea.maximo == 0) continue;
    const int boxes = linea.maximoAlLado > 0 ? 2 : 1;
    for (int b = 0; b < boxes; ++b, ++box) {
      // A read that returns fewer values than there are boxes leaves the rest blank, and also
      // clears what an earlier load had put there.
      Dato[box]->setText(box < valores.size() ? QString::fromStdString(valores[box]) : QString());
      // Setting the text leaves the cursor at its end; moving it back shows the start of a value
      // longer than the box.
      Dato[box]->setCursorPosition(0);
    }
    // The counter has already moved past this line, so box - 1 is its last box. The code is thus
    // the first box's only when the line has no side box.
    if (linea.municipio) Busca_Municipio(Dato[box - 1]->text());
  }
  Bloquea_Datos();
}

void PaginaDireccion::Busca_Municipio(const QString& codigo) {
  // Cleared before the query, so neither a failed read nor an unknown code leaves the previous
  // municipality on show.
  LblMUNICIPIO->clear();
  LblPROVINCIA->clear();
  ke::shell::ConsultaPagina consulta(ke::shell::BaseDatos::Auxiliar);
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      kMunicipio, {ke::ado::Value(codigo.toStdString())}, KEIL05LIB::T_Bloqueo::Solo_Lectura);
  // A null recordset means that the query failed and the user is told; an empty one is a normal
  // answer and stays silent.
  if (!rs) {
    consulta.avisa();  // both labels stay empty; the rest of the page shows
    return;
  }
  if (rs->eof()) return;  // a code the table lacks: no name, no province
  LblMUNICIPIO->setText(QString::fromStdString(rs->text("MUNIMUNI")));
  LblPROVINCIA->setText(QString::fromStdString(rs->text("MUNIPROV")));
}

void PaginaDireccion::Bloquea_Datos() {
  for (QLineEdit* box : Dato) {
    box->setReadOnly(true);
    // A read-only line edit can still take the focus, so this also keeps Tab and mouse clicks from
    // entering it.
    box->setFocusPolicy(Qt::NoFocus);
  }
}

// --- Grid pages -----------------------------------------------------------------------------

ke::ui::ListGrid* PaginaLista::creaGrid(const char* nombre, int top, int width, int height) {
  // The page is the parent, so Qt deletes the grid together with it.
  auto* grid = new ke::ui::ListGrid(this);
  grid->setObjectName(QString::fromLatin1(nombre));
  place(grid, kIzquierda + 360, top, width, height);
  grid->setRowHeadersVisible(true);
  return grid;
}

bool PaginaLista::enlaza(ke::ui::ListGrid* grid, const char* sql) {
  // The SELECT needs exactly two markers, the gsNif column first and the gsDiscrimi column second.
  // Its text is read as Latin-1, so it should hold no UTF-8 sequences.
  if (grid->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                 QString::fromLatin1(sql),
                 {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)})) {
    return true;
  }
  ke::shell::showTextMessage(
      ke::shell::texts::kProgramTitle, ke::shell::texts::kBaseIlegible,
      {ke::shell::applicationDatabasePath(), grid->lastError().description.toStdString()},
      kMensajeAviso, kBotonesAceptar);
  return false;
}

void PaginaLista::ancho(ke::ui::ListGrid* grid, int column, int twips) {
  // Sizing to the content comes first because the next line compares that width with the design
  // width. With a design width of 1200, content needing 1500 keeps 1500 and content needing 900
  // gets 1200.
  grid->autoSizeColumn(column);
  grid->setColumnWidthTwips(column, std::max(twips, grid->columnWidthTwips(column)));
}

}  // namespace ke::entity
