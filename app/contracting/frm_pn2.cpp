/*
 * Shows the contracts to date of the open project in one list and its later contracts in another
 * below, and lets the user add, change or delete them. One list is current at a time, chosen by
 * focus, click or key, and the delete and change commands act on its row. Opening a contract fills
 * the module state with the record and an identical initial copy, then gives way to the editor
 * page. The selected numbers kept in that state let a newly built page find the row again.
 * Deleting a contract or leaving through the bottom buttons computes the project's checked flag
 * again.
 */
#include "app/contracting/frm_pn2.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/contracting/contract_boxes.h"
#include "app/contracting/contract_texts.h"
#include "app/contracting/contracts_store.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "platform/ado/error.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::contracting {
namespace {

using ke::shell::creaControl;
using ke::shell::elemento;
using ke::shell::place;
using ke::shell::texto;
namespace tx = texts;

// Captions of the later contracts.
constexpr int kContratosPosteriores = 470;  // "Contratos posteriores a la fecha"
constexpr int kColNumero = 471;             // "Nº"
constexpr int kColOcupacion = 472;          // "Ocupación"
constexpr int kColDuracion = 473;           // "Duración (meses)"

constexpr std::array kTextos = {
    tx::kContratosFecha,   tx::kDni,           tx::kLetra,          tx::kNombre,
    tx::kApellido1,        tx::kApellido2,     tx::kImporteColumna, tx::kCorrecto,
    kContratosPosteriores, kColNumero,         tx::kTipoContrato,   tx::kSexo,
    tx::kColectivo,        tx::kTipoExclusion, kColOcupacion,       kColDuracion,
    tx::kMunicipio,        tx::kHombre,        tx::kMujer,          tx::kPreguntaBorrar};

// Grid columns are addressed by their position in this SELECT, counted from 1, so QXKE_IDCON is
// column 7 and QXKE_VALIDADO column 8. Adding or moving a field means changing the constants below
// and the captions in Carga_Grid. The subtype is written into the text, which leaves three
// parameters.
constexpr const char* kConsultaContratos =
    "SELECT QXKE_DNI, QXKE_DNILTR, QXKE_NOMBRE, QXKE_APELLIDO1, QXKE_APELLIDO2, "
    "FORMAT(QXKE_RETRIBUCION, '###,##0.00') AS QXKE_RETRIBUCION, QXKE_IDCON, QXKE_VALIDADO "
    "FROM TBQXILDC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = 'IL' AND "
    "QXKE_IDPRO = ? ORDER BY QXKE_DNI";

constexpr int kColumnaContrato = 7;
constexpr int kColumnaValidado = 8;

// The sex is shown as its meaning (0, neither, as nothing); the two texts are parameters.
constexpr const char* kConsultaPosteriores =
    "SELECT QXKE_IDCON, QXKE_TIPCON, "
    "CASE QXKE_SEXO WHEN 1 THEN ? WHEN 2 THEN ? ELSE '' END AS QXKE_SEXO, QXKE_COLEC, "
    "QXKE_DESC_RIESG, QXKE_CNO, QXKE_DURA, QXKE_MUNI, "
    "FORMAT(QXKE_IMPCON, '###,##0.00') AS QXKE_IMPCON, QXKE_VALIDADO "
    "FROM TBQXILCP WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND "
    "QXKE_IDPRO = ? ORDER BY QXKE_IDCON";

// Positions in the SELECT above, again from 1; the whole CASE expression counts as one column, the
// third.
constexpr int kColumnaPosterior = 1;
constexpr int kColumnaExclusion = 5;
constexpr int kColumnaImportePosterior = 9;
constexpr int kColumnaValidadoPosterior = 10;

// A VB colour holds blue, green and red from the high byte down, the reverse of QColor's
// arguments: &H408000 is blue 40, green 80, red 00, hence (00, 80, 40).
const QColor kVerde(0x00, 0x80, 0x40);  // VB &H408000
const QColor kRojo(0xD8, 0x05, 0x1B);   // VB &H1B05D8
// The caption of the current list: dark blue and bold on the focus colour of the boxes.
const QColor kAzulOscuro(0x00, 0x00, 0x80);    // VB &H800000
const QColor kAmarilloFoco(0xFF, 0xFF, 0xC0);  // VB &HC0FFFF

// Positions are in twips, 15 to the pixel: the page's 780 pixels are 11700 twips. The label fills
// its own background because a child label otherwise leaves it unpainted, and the colour set by
// marcaTitulo would not show.
QLabel* tituloLista(QWidget* parent, const char* nombre, int top) {
  auto* l = creaControl<QLabel>(parent, QString::fromLatin1(nombre), 240, top, 11220, 255);
  l->setAutoFillBackground(true);
  l->setIndent(4);
  return l;
}

void marcaTitulo(QLabel* l, bool actual) {
  QFont f = l->font();
  f.setBold(actual);
  l->setFont(f);
  QPalette p = l->palette();
  // The caption that is not current takes the parent's window colour, so that it blends into the
  // page again after having been highlighted.
  p.setColor(QPalette::Window,
             actual ? kAmarilloFoco : l->parentWidget()->palette().window().color());
  p.setColor(QPalette::WindowText, actual ? kAzulOscuro : QColor(0x40, 0x40, 0x40));
  l->setPalette(p);
}

// A new record store into goClsIL; a library that cannot be made is told.
bool nuevoClsIL() {
  // goClsIL gets a new object before a contract is read or numbered. The hourglass is reset before
  // the message, since the callers are still holding it.
  std::string motivo;
  if (ke::shell::createClsIL(&motivo)) return true;
  ke::ui::hourglassReset();
  ke::shell::showLibraryUnavailable("ClsIL", motivo);
  return false;
}

// A new contract of either kind, numbered by the record store. Without a contract number no
// store would take the contract, so the user is told why and nothing opens.
template <class Contrato, class Inicializa>
bool inicializaContrato(Contrato& nuevo, Inicializa inicializa) {
  // `inicializa` is a pointer to one of the two initialising methods of _ClsIL, which take the
  // same arguments; this is how one template serves both kinds of contract. It is applied to the
  // raw pointer from get().
  if (!nuevoClsIL()) return false;
  std::string error;
  try {
    nuevo = (ModVar::goClsIL.get()->*inicializa)(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), ModVar::gsSubtipo,
        ModVar::glIdProyecto, ke::shell::workgroupPath(), ModVar::gsContrasena);
  } catch (const ke::ado::Error& e) {
    error = ke::shell::errorDetail(e);
  }
  // The number decides, not the absence of an exception: a record that comes back without a
  // positive number is refused too, and the message then carries an empty detail.
  if (nuevo.QXKE_IDCON > 0) return true;
  ke::ui::hourglassReset();
  ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles, {error}, kMensajeError,
                             kBotonesAceptar);
  return false;
}

}  // namespace

FrmPN2::FrmPN2(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmPN2.texto()));
  setFixedSize(780, 496);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 660, 11220, 300);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 1000, 11700, 660);
  // The two lists share the height the single list had, the later contracts below.
  LblContratosFecha = tituloLista(this, "LblContratosFecha", 1700);
  GridCO = creaControl<ke::ui::ListGrid>(this, QStringLiteral("GridCO"), 240, 1970, 11220, 2010);
  GridCO->setHeaderHeightTwips(285);
  LblContratosPosteriores = tituloLista(this, "LblContratosPosteriores", 4040);
  GridCP = creaControl<ke::ui::ListGrid>(this, QStringLiteral("GridCP"), 240, 4310, 11220, 1690);
  GridCP->setHeaderHeightTwips(285);
  // Two lists in the height of one: rows as high as a line of text needs, so that each shows
  // five or more.
  for (ke::ui::ListGrid* grid : {GridCO, GridCP}) grid->setRowHeightTwips(270);
  // The buttons must exist before the loading at the end, because eligeLista enables or disables
  // Boton[3] and Boton[4]. The index is captured by value, so each button keeps its own.
  for (int i = 0; i < 7; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  place(Boton[5], 240, 6060, 1500, 450);
  place(Boton[4], 1800, 6060, 1500, 450);
  place(Boton[3], 3360, 6060, 1500, 450);
  place(Boton[6], 4920, 6060, 2400, 450);
  place(Boton[2], 240, 6780, 1620, 480);
  place(Boton[0], 9840, 6780, 1620, 480);
  Boton[0]->hide();
  // Salir takes the place of the hidden Siguiente.
  place(Boton[1], 9840, 6780, 1620, 480);
  Boton[2]->setIcon(QIcon(QStringLiteral(":/icons/ANTERIOR.png")));
  Boton[1]->setIcon(QIcon(QStringLiteral(":/icons/SALIR.png")));
  Boton[5]->setIcon(QIcon(QStringLiteral(":/icons/NUEVO.png")));
  Boton[6]->setIcon(QIcon(QStringLiteral(":/icons/NUEVO.png")));
  connect(GridCO, &ke::ui::ListGrid::rowChosen, this, [this] { GridCO_SelectionChange(); });
  connect(GridCO, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { GridCO_DblClick(); });
  connect(GridCP, &ke::ui::ListGrid::rowChosen, this, [this] { GridCP_SelectionChange(); });
  connect(GridCP, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { GridCP_DblClick(); });
  // Focus and key events go to the inner table view rather than to the ListGrid around it, so the
  // filter is installed on the views. Both grids already exist, as eventFilter compares against
  // each.
  for (ke::ui::ListGrid* grid : {GridCO, GridCP}) grid->view()->installEventFilter(this);
  // The tab order follows the screen: upper list, lower list, the row of commands from left to
  // right, then Anterior and Salir.
  setTabOrder(GridCO->view(), GridCP->view());
  setTabOrder(GridCP->view(), Boton[5]);
  setTabOrder(Boton[5], Boton[4]);
  setTabOrder(Boton[4], Boton[3]);
  setTabOrder(Boton[3], Boton[6]);
  setTabOrder(Boton[6], Boton[2]);
  setTabOrder(Boton[2], Boton[1]);

  // Loading.
  Carga_Nombre_Proyecto();
  Carga_Grid();
  Carga_Grid_Posteriores();
  // A number of 0 means that no contract was open, and the list keeps the row it starts on.
  if (ModVar::glContratoSeleccionado != 0) {
    GridCO->find(kColumnaContrato, ke::ado::Value(ModVar::glContratoSeleccionado));
  }
  // Back from a later contract, its list is the current one again.
  const bool posterior = ModVar::glContratoPosteriorSeleccionado != 0 && GridCP->rowCount() > 0;
  // Both numbers can be set at once, since opening a later contract leaves glContratoSeleccionado
  // alone. Each list then finds its own row, and the later contracts win as the current list
  // unless theirs is empty.
  if (posterior) {
    GridCP->find(kColumnaPosterior, ke::ado::Value(ModVar::glContratoPosteriorSeleccionado));
  }
  eligeLista(posterior ? GridCP : GridCO);
}

// Called from Form_Activate and not from the constructor, so the captions are set each time the
// page is activated.
void FrmPN2::Carga_Textos() {
  BarraPW22->setTitulo(texto(tx::kLineaContratacion));
  BarraPW22->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW21->setTitulo(QStringLiteral("2/2"));
  BarraPW21->setSubtitulo(texto(tx::kContratosFecha));
  LblContratosFecha->setText(texto(tx::kContratosFecha));
  LblContratosPosteriores->setText(texto(kContratosPosteriores));
  const std::array<std::pair<int, int>, 7> captions = {{{0, tx::kSiguiente},
                                                        {1, tx::kSalir},
                                                        {2, tx::kAnterior},
                                                        {3, tx::kBorrar},
                                                        {4, tx::kModificar},
                                                        {5, tx::kNuevo},
                                                        {6, tx::kContratoPosterior}}};
  for (const auto& [i, n] : captions) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
  Boton[0]->hide();
}

void FrmPN2::Carga_Nombre_Proyecto() {
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
}

void FrmPN2::Carga_Grid() {
  // The values are bound by position and must follow the markers of the query: tax number,
  // discriminator, project number. A failed read is told, and the columns are still set up
  // afterwards.
  const bool leida =
      GridCO->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                   QString::fromLatin1(kConsultaContratos),
                   {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
                    ke::ado::Value(ModVar::glIdProyecto)});
  if (!leida) {
    ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles,
                               {GridCO->lastError().description.toStdString()}, kMensajeError,
                               kBotonesAceptar);
  }
  // The contract number is hidden from the user but has to stay in the query: the constructor,
  // Borrar and Modificar take the row's key from this column.
  GridCO->setColumnVisible(kColumnaContrato, false);
  const std::array<std::pair<int, int>, 7> captions = {{{1, tx::kDni},
                                                        {2, tx::kLetra},
                                                        {3, tx::kNombre},
                                                        {4, tx::kApellido1},
                                                        {5, tx::kApellido2},
                                                        {6, tx::kImporteColumna},
                                                        {8, tx::kCorrecto}}};
  for (const auto& [c, n] : captions) GridCO->setColumnCaption(c, texto(n));
  // The fixed widths add up to 1000 + 3 x 2500 + 1200 = 9700 of the list's 11220 twips, which
  // leaves 1520 for the two columns sized to their content, the scroll bar and the frame.
  GridCO->setColumnWidthTwips(1, 1000);
  GridCO->autoSizeColumn(2);
  for (int c = 3; c <= 5; ++c) GridCO->setColumnWidthTwips(c, 2500);
  GridCO->setColumnWidthTwips(6, 1200);
  // FORMAT delivers the amount as text, so it is aligned to the right explicitly.
  GridCO->setColumnAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
  GridCO->autoSizeColumn(8);
  colorea(GridCO, kColumnaValidado);
}

void FrmPN2::Carga_Grid_Posteriores() {
  // The two captions for the sex come first because their markers stand in the SELECT list, ahead
  // of those of the WHERE clause. Swapping them would show each sex as the other.
  const bool leida =
      GridCP->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                   QString::fromLatin1(kConsultaPosteriores),
                   {ke::ado::Value(texto(tx::kHombre).toStdString()),
                    ke::ado::Value(texto(tx::kMujer).toStdString()), ke::ado::Value(ModVar::gsNif),
                    ke::ado::Value(ModVar::gsDiscrimi), ke::ado::Value(ModVar::gsSubtipo),
                    ke::ado::Value(ModVar::glIdProyecto)});
  if (!leida) {
    ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles,
                               {GridCP->lastError().description.toStdString()}, kMensajeError,
                               kBotonesAceptar);
  }
  const std::array<std::pair<int, int>, 10> captions = {{{1, kColNumero},
                                                         {2, tx::kTipoContrato},
                                                         {3, tx::kSexo},
                                                         {4, tx::kColectivo},
                                                         {5, tx::kTipoExclusion},
                                                         {6, kColOcupacion},
                                                         {7, kColDuracion},
                                                         {8, tx::kMunicipio},
                                                         {9, tx::kImporteColumna},
                                                         {10, tx::kCorrecto}}};
  for (const auto& [c, n] : captions) GridCP->setColumnCaption(c, texto(n));
  // Every column but the kind of exclusion (free text) fits its caption and values in either
  // language; that one takes what is left, so that the list never scrolls sideways. A longer
  // text is cut with its whole value in the tip.
  int ocupado = 0;
  // Runs after the captions are set, as the automatic width takes them into account, and adds up
  // what the other nine columns use.
  for (const auto& [c, n] : captions) {
    if (c == kColumnaExclusion) continue;
    GridCP->autoSizeColumn(c);
    ocupado += GridCP->columnWidthTwips(c);
  }
  constexpr int kMargenes = 420;  // frame and vertical scroll bar
  // In a list of 11220 twips whose other columns take 8000, this one gets 11220 - 8000 - 420 =
  // 2800. If they took 10500, only 300 would be left and the minimum of 900 applies.
  GridCP->setColumnWidthTwips(kColumnaExclusion,
                              std::max(900, GridCP->widthTwips() - ocupado - kMargenes));
  GridCP->setColumnAlignment(kColumnaPosterior, Qt::AlignRight | Qt::AlignVCenter);
  GridCP->setColumnAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
  GridCP->setColumnAlignment(kColumnaImportePosterior, Qt::AlignRight | Qt::AlignVCenter);
  colorea(GridCP, kColumnaValidadoPosterior);
}

// The styles are created before the conditions are coloured, because fg_Estilo looks each style up
// by name. Old conditions are cleared first, so a second call does not add them twice.
void FrmPN2::colorea(ke::ui::ListGrid* grid, int columnaValidado) {
  fg_Crea_Estilos(grid);
  grid->clearFormatConditions();
  grid->addFormatCondition(QStringLiteral("CORRECTO"), columnaValidado,
                           ke::ui::ConditionTest::IsTrue);
  grid->addFormatCondition(QStringLiteral("INCORRECTO"), columnaValidado,
                           ke::ui::ConditionTest::IsFalse);
  fg_Estilo(grid, QStringLiteral("CORRECTO"), QStringLiteral("OK"));
  fg_Estilo(grid, QStringLiteral("INCORRECTO"), QStringLiteral("KO"));
}

// OK and KO colour the text of ordinary rows on white; ResOk and ResKo are their inverse, used by
// pg_Grid_Seleccion as the background of the selected row.
void FrmPN2::fg_Crea_Estilos(ke::ui::ListGrid* grid) {
  grid->clearFormatStyles();
  grid->addFormatStyle(QStringLiteral("OK"), Qt::white, kVerde);
  grid->addFormatStyle(QStringLiteral("KO"), Qt::white, kRojo);
  grid->addFormatStyle(QStringLiteral("ResOk"), kVerde, Qt::white);
  grid->addFormatStyle(QStringLiteral("ResKo"), kRojo, Qt::white);
}

void FrmPN2::fg_Estilo(ke::ui::ListGrid* grid, const QString& condicion, const QString& estilo) {
  // A style name that is not in the grid leaves the condition's colours as they were.
  if (const auto s = grid->formatStyle(estilo)) {
    grid->setFormatConditionColours(condicion, {s->back, s->fore});
  }
}

// Gives the selected row a green background for a validated contract and a red one otherwise, with
// white text. The colour belongs to the grid's selection and not to the row, so this has to run
// again whenever the current row changes. An empty list has no cell to read.
void FrmPN2::pg_Grid_Seleccion(ke::ui::ListGrid* grid) {
  if (grid->rowCount() == 0) return;
  // Null and False both paint the selected row like an unvalidated contract.
  const ke::ado::Value v =
      grid->cell(grid == GridCP ? kColumnaValidadoPosterior : kColumnaValidado);
  const bool validado = !v.isNull() && v.toBool();
  const auto estilo =
      grid->formatStyle(validado ? QStringLiteral("ResOk") : QStringLiteral("ResKo"));
  if (estilo) grid->setSelectedRowColours(estilo->back, Qt::white);
}

// The one place where listaActual_ changes, so that the highlighted caption and the enabled
// commands stay in agreement with it. Selections, focus, double clicks and Enter all come through
// here.
void FrmPN2::eligeLista(ke::ui::ListGrid* grid) {
  listaActual_ = grid;
  marcaTitulo(LblContratosFecha, grid == GridCO);
  marcaTitulo(LblContratosPosteriores, grid == GridCP);
  Habilita_Botones();
}

bool FrmPN2::eventFilter(QObject* watched, QEvent* event) {
  ke::ui::ListGrid* grid = watched == GridCO->view()   ? GridCO
                           : watched == GridCP->view() ? GridCP
                                                       : nullptr;
  if (grid && event->type() == QEvent::FocusIn) {
    // While the page is being shown the focus passes through the lists without the user having
    // chosen one, and following it would lose the list picked by the constructor.
    if (!mostrando_) eligeLista(grid);
  } else if (grid && event->type() == QEvent::KeyPress) {
    // On the press, not the release: the release of an Enter that answered a question on the
    // page before must not open a contract here.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Repeats of a held key are left out, so that keeping Enter down does not open a contract by
    // itself.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
      // The list is chosen explicitly because a focus change during the showing of the page was
      // ignored, and Modificar works on the current list.
      eligeLista(grid);
      Modificar();
      // The key is consumed, so the table view does not act on it as well.
      return true;
    }
  }
  return PaginaMDI::eventFilter(watched, event);
}

// The icons of Borrar and Modificar are set here when the button is enabled, not in the
// constructor like the others; a button that has not been enabled yet has none.
void FrmPN2::Habilita_Boton(int index, bool enabled) {
  Boton[index]->setEnabled(enabled);
  if (enabled && index == 3) Boton[index]->setIcon(QIcon(QStringLiteral(":/icons/BORRAR.png")));
  if (enabled && index == 4) {
    Boton[index]->setIcon(QIcon(QStringLiteral(":/icons/MODIFICAR.png")));
  }
}

// Both commands need a row of the current list, so this must run after the list changes and after
// its rows do.
void FrmPN2::Habilita_Botones() {
  const bool filas = listaActual_ && listaActual_->rowCount() > 0;
  Habilita_Boton(3, filas);
  Habilita_Boton(4, filas);
}

void FrmPN2::Form_Activate() {
  Carga_Textos();
  pg_Grid_Seleccion(GridCO);
  pg_Grid_Seleccion(GridCP);
  // The main window moves the focus about while it shows the page; once it is done, the
  // current list takes the focus, and from then on the focus chooses the list.
  mostrando_ = true;
  // A timer of 0 fires once control is back in the event loop, after the pending showing is done;
  // with the page as its context it is dropped if the page is destroyed first. The flag is cleared
  // before setFocus, so that the resulting focus event counts again.
  QTimer::singleShot(0, this, [this] {
    mostrando_ = false;
    listaActual_->view()->setFocus(Qt::OtherFocusReason);
  });
}

void FrmPN2::GridCO_SelectionChange() {
  // The list is made current before its row is painted; the colour depends on the checked flag of
  // the newly chosen row.
  eligeLista(GridCO);
  pg_Grid_Seleccion(GridCO);
}

void FrmPN2::GridCO_DblClick() {
  eligeLista(GridCO);
  Modificar();
}

void FrmPN2::GridCP_SelectionChange() {
  eligeLista(GridCP);
  pg_Grid_Seleccion(GridCP);
}

void FrmPN2::GridCP_DblClick() {
  eligeLista(GridCP);
  Modificar();
}

// Tells a failure but returns to the caller in every case, so a flag that could not be stored does
// not keep the user on the page or undo a delete.
void FrmPN2::actualizaValidado() {
  std::string error;
  switch (Actualiza_Validado_Proyecto(error)) {
    case ResultadoValidado::Grabado:
      return;
    case ResultadoValidado::LecturaFallida:
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles, {error},
                                 kMensajeError, kBotonesAceptar);
      return;
    case ResultadoValidado::GrabacionFallida:
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kValidacionNoGrabada, {error},
                                 kMensajeError, kBotonesAceptar);
      return;
  }
}

void FrmPN2::recarga(ke::ui::ListGrid* grid, int fila) {
  grid->rebind();
  // The row is held between 1 and the new count. Deleting row 2 of 4 leaves the old row 3 current
  // at position 2; deleting row 4 of 4 moves to row 3. The test for an empty list is required,
  // since std::clamp with an upper limit below the lower one is undefined.
  if (grid->rowCount() > 0) grid->setRow(std::clamp(fila, 1, grid->rowCount()));
  // The last row may just have gone, in which case the commands have to be disabled.
  Habilita_Botones();
  pg_Grid_Seleccion(grid);
}

void FrmPN2::Borrar() {
  // The list is held in a local variable, so the question, the delete and the reload concern the
  // same one even if the focus moves while a message is open.
  ke::ui::ListGrid* grid = listaActual_;
  if (grid->rowCount() == 0) return;
  if (ke::shell::showTextMessage(tx::kBorrar, tx::kPreguntaBorrar, kMensajePregunta,
                                 kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  const bool posterior = grid == GridCP;
  // Position and key are read before the delete, as the reload changes the rows.
  const int fila = grid->row();
  const std::int32_t contrato =
      grid->cell(posterior ? kColumnaPosterior : kColumnaContrato).toInt32();
  // The two delete functions have the same signature, so one pointer chooses the table and the
  // outcomes are handled once.
  const auto borra = posterior ? Borra_ContratoPosterior : Borra_ContratoFecha;
  std::string error;
  switch (borra(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::gsSubtipo, ModVar::glIdProyecto,
                contrato, error)) {
    case ResultadoBorrado::Borrado:
      break;
    case ResultadoBorrado::YaNoExiste:
      ke::shell::showTextMessage(tx::kBorrar, tx::kContratoDesaparecido, kMensajeAviso,
                                 kBotonesAceptar);
      // The row is gone from the database either way, so this goes on to the reload just like a
      // successful delete.
      break;
    case ResultadoBorrado::Fallo:
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kNoBorrado, {error}, kMensajeError,
                                 kBotonesAceptar);
      return;  // nothing went: the list stays as it is
  }
  // The list is read again, so that a row another user deleted goes as well; the row that
  // takes the deleted one's place becomes current.
  recarga(grid, fila);
  // The project can change state with the delete: losing its only validated contract makes it not
  // validated, while losing its only unvalidated one can make it validated.
  actualizaValidado();
}

// Reads the chosen contract of `grid` through `lee`, which answers the number read (0 when the
// row is gone); a read that fails, or a row another user deleted, is told and answers false.
bool FrmPN2::contratoLeido(ke::ui::ListGrid* grid, const std::function<std::int32_t()>& lee) {
  std::int32_t leido = 0;
  try {
    leido = lee();
  } catch (const ke::ado::Error& e) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles,
                               {ke::shell::errorDetail(e)}, kMensajeError, kBotonesAceptar);
    return false;
  }
  if (leido != 0) return true;
  // Another user deleted it: the list and the project's flag are brought up to date.
  ke::ui::hourglassReset();
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kContratoDesaparecido, kMensajeAviso,
                             kBotonesAceptar);
  // Reloading at the current position drops the missing row and selects the one that follows it,
  // or the new last row.
  recarga(grid, grid->row());
  actualizaValidado();
  return false;
}

void FrmPN2::Modificar() {
  // Double click, Enter and the button all end up here, and the current list decides which kind of
  // contract is opened.
  if (listaActual_ == GridCP) {
    Modificar_Posterior();
    return;
  }
  ke::ui::Hourglass hourglass;
  if (GridCO->rowCount() == 0) return;
  const std::int32_t contrato = GridCO->cell(kColumnaContrato).toInt32();
  if (!nuevoClsIL()) return;
  // Read into a local record first. The module state is written only once the read has succeeded,
  // so a failure or a missing row leaves the previous contract and mode untouched.
  KEIL05LIB::T_clsContratoFecha leido;
  if (!contratoLeido(GridCO, [&] {
        leido = ModVar::goClsIL->Recupera_ContratoFecha(
            ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi,
            ModVar::gsSubtipo, ModVar::glIdProyecto, contrato, ke::shell::workgroupPath(),
            ModVar::gsContrasena);
        return leido.QXKE_IDCON;
      })) {
    return;
  }
  // This mode makes Graba_Contrato_Fecha store the record as a change. The later contract's number
  // is cleared so that the upper list is the current one on the way back.
  ModVar::gsModoContrato = "MODIFICAR";
  ModVar::glContratoSeleccionado = contrato;
  ModVar::glContratoPosteriorSeleccionado = 0;
  ModVar::gtContratoFecha = leido;
  ModVar::gtContratoFechaInicial = leido;  // the same row, as a second read gives it
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN21);
}

void FrmPN2::Modificar_Posterior() {
  ke::ui::Hourglass hourglass;
  if (GridCP->rowCount() == 0) return;
  const std::int32_t contrato = GridCP->cell(kColumnaPosterior).toInt32();
  if (!nuevoClsIL()) return;
  KEIL05LIB::T_clsContratoPosterior leido;
  if (!contratoLeido(GridCP, [&] {
        leido = ModVar::goClsIL->Recupera_ContratoPosterior(
            ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi,
            ModVar::gsSubtipo, ModVar::glIdProyecto, contrato, ke::shell::workgroupPath(),
            ModVar::gsContrasena);
        return leido.QXKE_IDCON;
      })) {
    return;
  }
  // FrmPN31 finds the row stored and so stores the contract as a change; its change check
  // compares against the record as read.
  ModVar::glContratoPosteriorSeleccionado = contrato;
  ModVar::gtContratoPosterior = leido;
  ModVar::gtContratoPosteriorInicial = leido;
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN31);
}

void FrmPN2::Nuevo() {
  ke::ui::Hourglass hourglass;
  KEIL05LIB::T_clsContratoFecha nuevo;
  // Nothing in the module state has changed yet if the new contract could not be numbered, and the
  // page stays.
  if (!inicializaContrato(nuevo, &KEIL05LIB::_ClsIL::Inicializa_ContratoFecha)) return;
  ModVar::gsModoContrato = "NUEVO";
  // A contract that is not stored yet has no row to find, so the upper list opens without a
  // selection to restore.
  ModVar::glContratoSeleccionado = 0;
  ModVar::glContratoPosteriorSeleccionado = 0;
  ModVar::gtContratoFecha = nuevo;
  // Both copies start equal, so the change check reports no changes until the user enters
  // something.
  ModVar::gtContratoFechaInicial = nuevo;
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN21);
}

void FrmPN2::Posterior() {
  ke::ui::Hourglass hourglass;
  KEIL05LIB::T_clsContratoPosterior nuevo;
  if (!inicializaContrato(nuevo, &KEIL05LIB::_ClsIL::Inicializa_ContratoPosterior)) return;
  // Once stored, the new contract is the row selected when the list is back.
  ModVar::glContratoPosteriorSeleccionado = nuevo.QXKE_IDCON;
  ModVar::gtContratoPosterior = nuevo;
  ModVar::gtContratoPosteriorInicial = nuevo;
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN31);
}

// Common way out for Salir and Anterior. The selected numbers are cleared so that the next visit
// does not jump to an old row, and the checked flag is stored while the project is still open,
// before closeProject gives up the lock.
void FrmPN2::sale(ke::shell::PageName pagina, bool desbloquea) {
  ke::ui::Hourglass hourglass;
  ModVar::glContratoSeleccionado = 0;
  ModVar::glContratoPosteriorSeleccionado = 0;
  actualizaValidado();
  if (desbloquea) ke::shell::closeProject();  // the lock goes back when this opening took it
  ke::shell::showPageInstead(this, pagina);
}

void FrmPN2::Boton_Click(int index) {
  // Salir closes the project and returns to FrmProy, while Anterior goes back to FrmPN23 with the
  // project still open. Index 0, the hidden button, does nothing.
  switch (index) {
    case 1:
      sale(ke::shell::paginas::kFrmProy, true);
      break;
    case 2:
      sale(ke::shell::paginas::kFrmPN23, false);
      break;
    case 3:
      Borrar();
      break;
    case 4:
      Modificar();
      break;
    case 5:
      Nuevo();
      break;
    case 6:
      Posterior();
      break;
    default:
      break;
  }
}

// The span points at a constant of static storage, so it stays valid after the call.
std::span<const int> FrmPN2::textos() { return kTextos; }

}  // namespace ke::contracting
