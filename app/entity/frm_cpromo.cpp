/*
 * Shows one entity's centre on two tabs, staff and premises, and stores the premises together with
 * a completeness flag. The constructor builds the widgets, fills them from the store and only then
 * settles the change flags, because filling can raise the same signals as an edit. Grabar judges
 * what is on the screen and stores flag 1 or 0 with it, while Salir judges what is already stored
 * and writes the flag alone. mbCambios covers staff and premises, premisasEditadas_ the premises
 * only, and ModVar::gbCambiosCentroCP carries a pending change across a visit to the staff form.
 */
#include "app/entity/frm_cpromo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/entity/centro_promotor.h"
#include "app/entity/data_pages.h"
#include "app/entity/entity_texts.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/ado/error.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::entity {
namespace {

using ke::shell::place;
using ke::shell::showTextMessage;
using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kPrimeraLinea = 42;     // "Superficie total (en m2)" … 51 "Ordenadores(nº)"
constexpr int kSi = 52;               // "Sí"
constexpr int kNo = 53;               // "No"
constexpr int kPestanaPersonal = 54;  // "Personal de la entidad solicitante"
constexpr int kPestanaLocales = 55;   // "Infraestructura de los locales"
// Messages.
constexpr int kHayProyectos = 209;  // "No se puede grabar el centro promotor sin validar, …"
constexpr int kNoGrabado = 5060;    // "No se han podido grabar los datos del centro promotor: %1"
constexpr int kNoBorrado = 5064;    // "No se ha podido borrar la persona: %1"
// Returned by textos(), so a string number newly used on this page belongs here as well. The ten
// premises lines are listed one by one because Inicializa_Pantalla reaches them as kPrimeraLinea +
// i, from 42 to 51.
constexpr std::array kTextos = {kPrimeraLinea,
                                kPrimeraLinea + 1,
                                kPrimeraLinea + 2,
                                kPrimeraLinea + 3,
                                kPrimeraLinea + 4,
                                kPrimeraLinea + 5,
                                kPrimeraLinea + 6,
                                kPrimeraLinea + 7,
                                kPrimeraLinea + 8,
                                kPrimeraLinea + 9,
                                kSi,
                                kNo,
                                kPestanaPersonal,
                                kPestanaLocales,
                                kHayProyectos,
                                kNoGrabado,
                                kNoBorrado,
                                tx::kDatosCentroPromotor,
                                tx::kApellido1,
                                tx::kApellido2,
                                tx::kNombre,
                                tx::kSalir,
                                tx::kGrabar,
                                tx::kBorrar,
                                tx::kNuevo,
                                tx::kModificar,
                                tx::kPreguntaBorrar,
                                tx::kCambiosSinGrabar,
                                tx::kIncompletos,
                                tx::kTituloConfirmarBorrado,
                                tx::kTituloConfirmarSalir,
                                tx::kTituloIncorrectos,
                                tx::kTituloErrorGrabar,
                                tx::kCentroNoLeido,
                                tx::kProgramTitle,
                                tx::kBaseIlegible};

// The order of the columns is a contract with the grid, which counts them from 1: 1 to 3 are shown
// and captioned, and 4 is the member's number that Modificar and Borrar read. The two placeholders
// take gsNif and then gsDiscrimi.
constexpr const char* kPersonal =
    "SELECT QXTRPRONOMBRE, QXTRPROAPELLIDO1, QXTRPROAPELLIDO2, QXTRPROIDPERS FROM TBQXCPROMPERS "
    "WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";

constexpr int kAnchoPagina = 11820;

// The index goes only into the object name. The caller stores the button in Boton[], places it and
// connects it, and Inicializa_Pantalla gives it its text. The parent owns it.
QToolButton* boton(QWidget* parent, int index, const char* icono) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("Boton_%1").arg(index));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setIconSize(QSize(24, 24));
  b->setIcon(ke::shell::resourceIcon(icono));
  return b;
}

}  // namespace

FrmCPromo::FrmCPromo(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmCPromo.texto()));
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  place(BarraPW21, 0, 0, kAnchoPagina, 630);
  BarraPW21->setTitleFont(10, true);
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  place(BarraPW22, 0, 660, kAnchoPagina, 630);
  BarraPW22->setTitleFont(10, false);

  // The two pages are created without a parent and pass to the tab widget with addTab. Their order
  // fixes the tab numbers used elsewhere: 0 staff, 1 premises.
  Accion1 = new QTabWidget(this);
  Accion1->setObjectName(QStringLiteral("Accion1"));
  place(Accion1, 240, 1380, 11340, 5100);
  auto* personal = new QWidget;
  auto* locales = new QWidget;
  Accion1->addTab(personal, QString());
  Accion1->addTab(locales, QString());

  // Tab 0: the staff list and its buttons.
  GridCO = new ke::ui::ListGrid(personal);
  GridCO->setObjectName(QStringLiteral("GridCO"));
  place(GridCO, 120, 180, 11040, 3720);
  GridCO->setRowHeadersVisible(true);
  // The buttons are numbered from 1, so loops over Boton must skip this null entry.
  Boton[0] = nullptr;
  Boton[5] = boton(personal, 5, "NUEVO");
  Boton[4] = boton(personal, 4, "MODIFICAR");
  Boton[3] = boton(personal, 3, "BORRAR");
  // Left to right Nuevo, Modificar, Borrar: index 5 lands at x = 120, index 4 at 2160 and index 3
  // at 4200. With a width of 1920 that leaves 120 between neighbours.
  for (int i : {5, 4, 3}) place(Boton[i], 120 + (5 - i) * 2040, 4080, 1920, 600);

  // Tab 1: the premises, one line each.
  const auto linea = [](int i) { return 180 + i * 450; };
  for (int i = 0; i < 11; ++i) {
    Etiqueta[i] = new QLabel(locales);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  // Only labels 0 to 9 head a line of their own. Label 10 is placed further down, between two
  // boxes.
  for (int i = 0; i < 10; ++i) place(Etiqueta[i], 360, linea(i) + 30, 4200, 315);
  const ke::shell::Caja digitos{
      .longitud = kDigitosNumero, .teclas = ke::ui::KeyFilter::Digits, .seleccionaAlEntrar = true};
  const ke::shell::Caja libre{.longitud = 15, .seleccionaAlEntrar = true};
  // Box index → line of the premises tab.
  const int lineaDe[7] = {0, 1, 3, 3, 5, 8, 9};
  for (int i = 0; i < 7; ++i) {
    Dato[i] = ke::shell::creaCaja(locales, QStringLiteral("Dato_%1").arg(i),
                                  i == kCajaTelefono ? libre : digitos);
    if (i == kCajaTelefono) {
      place(Dato[i], 4680, linea(lineaDe[i]), 2400, 345);
    } else {
      place(Dato[i], i == 3 ? 6300 : 4680, linea(lineaDe[i]), 1080, 345);
    }
    // Every edit by the user counts, typed, pasted or deleted, the phone included.
    connect(Dato[i], &QLineEdit::textEdited, this,
            [this] { mbCambios = premisasEditadas_ = true; });
  }
  // This text is a literal and not a string table entry, so Inicializa_Pantalla, which fills
  // labels 0 to 9, leaves it alone.
  Etiqueta[10]->setText(QStringLiteral("m2"));
  place(Etiqueta[10], 5880, linea(3) + 30, 360, 315);

  QRadioButton** pares[4][2] = {
      {&obSec1, &obSec2}, {&obAseo1, &obAseo2}, {&obFot1, &obFot2}, {&obScn1, &obScn2}};
  const char* nombres[4] = {"obSec", "obAseo", "obFot", "obScn"};
  const int lineaPar[4] = {2, 4, 6, 7};
  for (int p = 0; p < 4; ++p) {
    auto* marco = new QGroupBox(locales);  // its two buttons exclude each other
    marco->setFlat(true);
    marco->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    place(marco, 4620, linea(lineaPar[p]) - 30, 3000, 405);
    for (int b = 0; b < 2; ++b) {
      auto* rb = new QRadioButton(marco);
      rb->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nombres[p])).arg(b + 1));
      place(rb, 60 + b * 1440, 30, 1320, 345);
      // A mouse press counts whether or not it changes the answer; an answer chosen with the
      // keyboard counts too.
      connect(rb, &QRadioButton::pressed, this, [this] { mbCambios = premisasEditadas_ = true; });
      // This also fires when Carga_Centro checks a stored answer, which is why the constructor
      // sets both flags again after loading.
      connect(rb, &QRadioButton::toggled, this, [this] { mbCambios = premisasEditadas_ = true; });
      *pares[p][b] = rb;
    }
  }

  // Outside the tabs, bottom right: Salir, then Grabar.
  Boton[1] = boton(this, 1, "SALIR");
  Boton[2] = boton(this, 2, "ACEPTAR");
  place(Boton[1], 7500, 6600, 1920, 600);
  place(Boton[2], 9540, 6600, 1920, 600);
  for (int i = 1; i < 6; ++i) {
    connect(Boton[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  // The order matters: every widget must exist by now, and the flags below are set only after the
  // loads. A failed load is reported to the user and the form still opens.
  Inicializa_Pantalla();
  Carga_Grid_Personal();
  Carga_Centro();
  // Filling the boxes and buttons is no change; a change whose flag is not stored yet, made
  // before the form left for a staff member, still is.
  mbCambios = ModVar::gbCambiosCentroCP;
  // The pending change now lives in mbCambios. Left set, the global would make a later opening
  // start as changed even after the flag had been stored.
  ModVar::gbCambiosCentroCP = false;
  premisasEditadas_ = false;  // the stored answers just shown are not an edit
}

void FrmCPromo::Inicializa_Pantalla() {
  BarraPW21->setTitulo(tituloEntidad());
  BarraPW21->setSubtitulo(subtituloEntidad());
  BarraPW22->setSubtitulo(texto(tx::kDatosCentroPromotor));
  const std::pair<int, int> captions[] = {
      {1, tx::kSalir}, {2, tx::kGrabar}, {3, tx::kBorrar}, {4, tx::kModificar}, {5, tx::kNuevo}};
  for (const auto& [i, n] : captions) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
  Accion1->setTabText(1, texto(kPestanaLocales));
  Accion1->setTabText(0, texto(kPestanaPersonal));
  Accion1->setCurrentIndex(0);
  for (int i = 0; i < 10; ++i) Etiqueta[i]->setText(texto(kPrimeraLinea + i));
  // The first button of each pair is "Sí" and the second "No". Carga_Centro and Graba_Centro rely
  // on the same order.
  for (QRadioButton* rb : {obSec1, obAseo1, obFot1, obScn1}) rb->setText(texto(kSi));
  for (QRadioButton* rb : {obSec2, obAseo2, obFot2, obScn2}) rb->setText(texto(kNo));
}

// Runs when the form opens and again after each deletion. A failed bind is reported, and the
// column setup still follows.
void FrmCPromo::Carga_Grid_Personal() {
  if (!GridCO->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                    QString::fromLatin1(kPersonal),
                    {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)})) {
    showTextMessage(
        tx::kProgramTitle, tx::kBaseIlegible,
        {ke::shell::applicationDatabasePath(), GridCO->lastError().description.toStdString()},
        kMensajeAviso, kBotonesAceptar);
  }
  GridCO->setColumnCaption(1, texto(tx::kNombre));
  GridCO->setColumnWidthTwips(1, 2500);
  GridCO->setColumnCaption(2, texto(tx::kApellido1));
  GridCO->setColumnWidthTwips(2, 4000);
  GridCO->setColumnCaption(3, texto(tx::kApellido2));
  GridCO->setColumnWidthTwips(3, 4000);
  // Hidden from the user but still read through value(4), which gives Modificar and Borrar the
  // number of the selected member.
  GridCO->setColumnVisible(4, false);
  // Worked out on each load, so deleting the last member also disables Borrar and Modificar.
  const bool filas = GridCO->rowCount() > 0;
  Boton[3]->setEnabled(filas);
  Boton[4]->setEnabled(filas);
}

void FrmCPromo::Carga_Centro() {
  std::optional<Instalaciones> datos;
  try {
    datos = leeCentro();
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(tx::kCentroNoLeido, e);  // the premises show empty
    return;
  }
  if (!datos) return;  // no row yet: empty premises, no answer chosen
  // setText does not emit textEdited, so filling the boxes sets no change flag, unlike checking
  // the answers below.
  for (int i = 0; i < 7; ++i) Dato[i]->setText(QString::fromStdString(datos->Dato[i]));
  QRadioButton* pares[4][2] = {
      {obSec1, obSec2}, {obAseo1, obAseo2}, {obFot1, obFot2}, {obScn1, obScn2}};
  for (int p = 0; p < 4; ++p) {
    // A stored 0 checks "Sí" and any other number "No". An answer that holds no value leaves both
    // buttons unchecked.
    if (datos->Respuesta[p]) pares[p][*datos->Respuesta[p] == 0 ? 0 : 1]->setChecked(true);
  }
}

// Goes through the boxes in index order and stops at the first blank one, so a single box is
// marked at a time. The database is asked about the staff only when all seven are filled. False
// means incomplete, and an empty result means that the check itself failed, which Grabar must not
// treat as incomplete.
std::optional<bool> FrmCPromo::mbDatosObligatorios() {
  for (int i = 0; i < 7; ++i) {
    if (!enBlanco(Dato[i]->text().toStdString())) continue;
    Accion1->setCurrentIndex(1);  // the box must be visible to take the focus
    // Works on a copy of the box's own palette and changes the background alone, so its other
    // colours stay as they were.
    QPalette p = Dato[i]->palette();
    p.setColor(QPalette::Base, ke::ui::focusColour());
    Dato[i]->setPalette(p);
    Dato[i]->setFocus();
    return false;
  }
  try {
    return existePersonal();
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(tx::kCentroNoLeido, e);
    return std::nullopt;
  }
}

// Gathers the premises from the screen and stores them with the flag the caller has decided; it
// does no judging itself. A failure is reported here, so on false the caller only has to return
// and leave the form open.
bool FrmCPromo::Graba_Centro(std::int16_t validado) {
  Instalaciones datos;
  for (int i = 0; i < 7; ++i) datos.Dato[i] = Dato[i]->text().toStdString();
  QRadioButton* si[4] = {obSec1, obAseo1, obFot1, obScn1};
  QRadioButton* no[4] = {obSec2, obAseo2, obFot2, obScn2};
  for (int p = 0; p < 4; ++p) {
    // Sí is stored as 0 and No as 1, the reverse of a usual boolean, and Carga_Centro reads them
    // the same way. With neither button checked the answer stays without a value.
    if (si[p]->isChecked()) datos.Respuesta[p] = 0;
    if (no[p]->isChecked()) datos.Respuesta[p] = 1;
  }
  try {
    grabaCentro(datos, validado);
    return true;
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(kNoGrabado, e);
    return false;
  }
}

// Stores the flag and nothing else. Salir uses it because the boxes may hold text that the user
// has just agreed to drop.
bool FrmCPromo::Graba_Validado(std::int16_t validado) {
  try {
    grabaValidado(validado);  // an entity without a row gets none: the main screen counts
                              // a missing row as not complete
    return true;
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(kNoGrabado, e);
    return false;
  }
}

void FrmCPromo::Boton_Click(int index) {
  switch (index) {
    case 1:
      Salir();
      break;
    case 2:
      Grabar();
      break;
    case 3:
      Borrar();
      break;
    case 4: {
      // Checked before the question, so that an empty list does not ask the user to give up edits
      // for nothing.
      if (GridCO->rowCount() == 0) return;
      if (!dejaLosCambios()) return;
      ke::ui::Hourglass hourglass;
      // The member's number and the mode must be set before the page changes, because the staff
      // form's constructor reads both to decide what to load.
      ModVar::giIdPersonaCP = static_cast<std::int16_t>(GridCO->value(4).toInt());
      ModVar::gsModoPersonaCP = "0";
      ke::shell::showPageInstead(this, ke::shell::paginas::kfrmCPromo1);
      break;
    }
    case 5: {
      if (!dejaLosCambios()) return;
      ke::ui::Hourglass hourglass;
      // No member number is set here: in mode "1" the staff form asks for the next one itself.
      ModVar::gsModoPersonaCP = "1";
      ke::shell::showPageInstead(this, ke::shell::paginas::kfrmCPromo1);
      break;
    }
    default:
      break;
  }
}

// A complete centre is stored with flag 1. An incomplete one is stored with flag 0, but only if
// the user agrees and existenProyectosInsercion() returns false. Every refusal or failure returns
// before the change flag is cleared, so the form stays open and still counts as changed.
void FrmCPromo::Grabar() {
  const std::optional<bool> completo = mbDatosObligatorios();
  // The check failed and the user has already been told, so nothing is stored.
  if (!completo) return;
  if (*completo) {
    ke::ui::Hourglass hourglass;
    if (!Graba_Centro(1)) return;
  } else {
    if (showTextMessage(tx::kTituloIncorrectos, tx::kIncompletos, kMensajeAviso, kBotonesSiNo) !=
        kRespuestaSi) {
      return;  // the form stays as it is; the first blank box keeps the focus
    }
    ke::ui::Hourglass hourglass;
    bool proyectos = false;
    try {
      proyectos = existenProyectosInsercion();
    } catch (const ke::ado::Error& e) {
      avisaFalloCentro(tx::kCentroNoLeido, e);
      return;
    }
    if (proyectos) {
      // The hourglass object is still in scope here, so the wait is ended by hand before a message
      // that needs an answer.
      ke::ui::hourglassReset();
      showTextMessage(tx::kTituloIncorrectos, kHayProyectos, kMensajeInformacion, kBotonesAceptar);
      return;
    }
    if (!Graba_Centro(0)) return;
  }
  mbCambios = false;
  irPrincipal();
}

// Without changes it leaves at once and writes nothing. Otherwise the user must confirm, and the
// flag is then judged again from the stored data, for instance after a deletion that took the last
// member.
void FrmCPromo::Salir() {
  if (!mbCambios) {
    irPrincipal();
    return;
  }
  if (showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar, kMensajePregunta,
                      kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  // The flag describes the centre as stored: the premises boxes are not stored on this way
  // out, so they are not judged either.
  EstadoCentro estado;
  bool proyectos = false;
  try {
    estado = estadoGuardado();
    // Only flag 0 can be refused because of projects, so a complete centre skips this query.
    if (!estado.completo) proyectos = existenProyectosInsercion();
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(tx::kCentroNoLeido, e);
    return;
  }
  if (estado.completo) {
    if (!Graba_Validado(1)) return;
  } else if (proyectos) {
    ke::ui::hourglassReset();
    showTextMessage(tx::kTituloIncorrectos, kHayProyectos, kMensajeInformacion, kBotonesAceptar);
    return;
  } else if (!Graba_Validado(0)) {
    return;
  }
  irPrincipal();
}

// A deletion alone sets mbCambios but not premisasEditadas_, so no question is asked here. The
// global is set instead, the centre form opens again with mbCambios true, and its Salir then asks
// and stores the flag.
bool FrmCPromo::dejaLosCambios() {
  // As Salir asks: premises typed here are not stored on the way to the staff form.
  if (premisasEditadas_ && showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                           kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
    return false;
  }
  // A staff change's flag is stored when the user leaves the centre form that opens again.
  if (mbCambios) ModVar::gbCambiosCentroCP = true;
  return true;
}

void FrmCPromo::Borrar() {
  ke::ui::Hourglass hourglass;
  if (GridCO->rowCount() == 0) return;
  if (showTextMessage(tx::kTituloConfirmarBorrado, tx::kPreguntaBorrar, kMensajePregunta,
                      kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  // Number and row are read before the deletion, since reloading the grid replaces the rows they
  // come from.
  const auto id = static_cast<std::int16_t>(GridCO->value(4).toInt());
  const int row = GridCO->row();
  try {
    borraPersona(id);  // the flag is stored on Salir, judged from what is left
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(kNoBorrado, e);
    return;
  }
  // Set only once the deletion has succeeded. premisasEditadas_ stays as it is, because the
  // premises were not touched, and text typed on the other tab survives since only the grid is
  // reloaded.
  mbCambios = true;
  Carga_Grid_Personal();
  // Keeps the selection near the deleted row without passing the end: with row 3 of 3 deleted, two
  // rows remain and min(3, 2) gives 2.
  GridCO->setRow(std::min(row, GridCO->rowCount()));
}

// Callers do this last, and nothing here uses a member once the page has been unloaded.
void FrmCPromo::irPrincipal() {
  ke::shell::host().unloadPage(this);
  ke::shell::host().returnToMainScreen();
}

// Shared with the staff form. The parameter texto is a string number and hides the function of the
// same name inside this body. Callers may be under an hourglass, so that is ended before the
// message. A database error gives its formatted detail, any other exception its what() text, and
// the result is passed as the argument for %1.
void avisaFalloCentro(int texto, const std::exception& e) {
  ke::ui::hourglassReset();
  const auto* error = dynamic_cast<const ke::ado::Error*>(&e);
  showTextMessage(tx::kTituloErrorGrabar, texto,
                  {error ? ke::shell::errorDetail(*error) : std::string(e.what())}, kMensajeAviso,
                  kBotonesAceptar);
}

std::span<const int> FrmCPromo::textos() { return kTextos; }

}  // namespace ke::entity
