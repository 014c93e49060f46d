/*
 * Builds the page for the person hired and moves its values between the boxes and
 * ModVar::gtContratoFecha. The constructor creates the boxes, ties checks to leaving some of them,
 * joins the editor's page group and fills the boxes from the record; the captions wait for the
 * page to be activated. What the user types stays in the boxes until Recoge_Pantalla copies it
 * into the record, which Siguiente and Salir do before they go on. Siguiente checks the identity
 * number first, then brings up the contract page over the same record and hides this one. Salir
 * asks for confirmation when the record has unsaved changes, then closes the editor.
 */
#include "app/contracting/frm_pn21.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <string>

#include "app/contracting/contract_boxes.h"
#include "app/contracting/contract_checks.h"
#include "app/contracting/contract_texts.h"
#include "app/contracting/frm_pn22.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_dni.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/text_utf8.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::contracting {
namespace {

using ke::shell::alSalir;
using ke::shell::creaCaja;
using ke::shell::creaControl;
using ke::shell::elemento;
using ke::shell::place;
using ke::shell::texto;
namespace tx = texts;

// Captions.
constexpr int kContratosFecha = 16;   // "Contratos a la fecha"
constexpr int kDatosPersona = 17;     // "Datos de la persona"
constexpr int kDni = 174;             // "DNI"
constexpr int kNombre = 175;          // "Nombre"
constexpr int kApellido1 = 2;         // "Apellido 1"
constexpr int kApellido2 = 3;         // "Apellido 2"
constexpr int kFechaNacimiento = 22;  // "Fecha nacimiento"
constexpr int kDesempleo = 15;        // "Tiempo en el desempleo (en meses)"
constexpr int kSexo = 7;              // "Sexo"
constexpr int kHombre = 24;           // "Hombre"
constexpr int kMujer = 25;            // "Mujer"
constexpr int kDireccion = 177;       // "Dirección"
constexpr int kCodigoPostal = 115;    // "C.P.:"
constexpr int kMunicipio = 179;       // "Municipio"
constexpr int kProvincia = 180;       // "Provincia"
constexpr int kParentesco = 23;       // "Parentesco con el empresario individual, socios o ..."

// Textos() hands out exactly this list, so a caption constant added above has to be entered here
// too or it goes unreported.
constexpr std::array kTextos = {
    kContratosFecha,  kDatosPersona, kDni,       kNombre,    kApellido1, kApellido2,
    kFechaNacimiento, kDesempleo,    kSexo,      kHombre,    kMujer,     kDireccion,
    kCodigoPostal,    kMunicipio,    kProvincia, kParentesco};

// Returns a string of its own, so the result can outlive the argument, as it must with the
// temporaries that de() returns.
std::string trim(const std::string& t) { return std::string(ke::shell::utf8::trimBlanks(t)); }

// A number box: digits, its whole text selected on entry.
ke::shell::Caja digitos(int longitud, Qt::Alignment alineacion) {
  return {.longitud = longitud,
          .teclas = ke::ui::KeyFilter::Digits,
          .alineacion = alineacion,
          .seleccionaAlEntrar = true};
}

// Box text to UTF-8 and, with a(), back again: the record keeps std::string while Qt keeps its own
// string type.
std::string de(const QLineEdit* c) { return c->text().toStdString(); }
QString a(const std::string& t) { return QString::fromStdString(t); }

// The page's one code box, with the box that takes the focus after a choice in its dialog.
CajaCodigo cajaMunicipio(const FrmPN21& p) {
  // Built from the page's pointers at each call, so these four boxes must exist before the
  // constructor first uses it.
  return {p.QXKE_MUNICIPIO, p.MUNICIPIO, p.PROVINCIA, TablaCodigo::Municipio, p.QXKE_PARENTESCO};
}

}  // namespace

FrmPN21::FrmPN21(QWidget* parent) : PaginaMDI(parent) {
  // The name comes from the same constant that is given to une() below, so the object and its
  // entry in the group are spelled alike.
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmPN21.texto()));
  setFixedSize(780, 496);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 660, 11220, 300);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 1000, 11700, 660);
  EtiquetaPag1 =
      creaControl<QGroupBox>(this, QStringLiteral("EtiquetaPag1"), 240, 1740, 11220, 4860);
  // The index ties a label both to its place below and to its caption in Carga_Textos: Etiqueta[5]
  // sits beside QXKE_TIEMDES and receives kDesempleo. Moving one without the other mislabels a
  // box.
  for (int i = 0; i < 12; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
  }
  // Labels start at x and boxes at xc. Coordinates run at 15 units to a pixel: the strips are
  // 11700 wide and the page 780 pixels, 11700 / 15 = 780.
  const int x = 480, xc = 2880, w = 2340, h = 330;
  place(Etiqueta[0], x, 1920, w, h);
  // Qt's default tab order follows creation order, so moving a box's creation also moves its turn
  // when the user tabs through the page.
  QXKE_DNI = creaCaja(this, QStringLiteral("QXKE_DNI"),
                      {.longitud = 9, .mayusculas = true, .alineacion = Qt::AlignCenter});
  place(QXKE_DNI, xc, 1920, 1500, h);
  QXKE_DNILTR = creaCaja(this, QStringLiteral("QXKE_DNILTR"),
                         {.longitud = 1,
                          .mayusculas = true,
                          .alineacion = Qt::AlignCenter,
                          .seleccionaAlEntrar = true});
  place(QXKE_DNILTR, xc + 1560, 1920, 450, h);
  place(Etiqueta[1], x, 2340, w, h);
  QXKE_NOMBRE = creaCaja(this, QStringLiteral("QXKE_NOMBRE"), {.longitud = 50, .mayusculas = true});
  place(QXKE_NOMBRE, xc, 2340, 6000, h);
  place(Etiqueta[2], x, 2760, w, h);
  QXKE_APELLIDO1 =
      creaCaja(this, QStringLiteral("QXKE_APELLIDO1"), {.longitud = 50, .mayusculas = true});
  place(QXKE_APELLIDO1, xc, 2760, 6000, h);
  place(Etiqueta[3], x, 3180, w, h);
  QXKE_APELLIDO2 =
      creaCaja(this, QStringLiteral("QXKE_APELLIDO2"), {.longitud = 50, .mayusculas = true});
  place(QXKE_APELLIDO2, xc, 3180, 6000, h);
  place(Etiqueta[4], x, 3600, w, h);
  QXKE_FECNAC = creaCaja(this, QStringLiteral("QXKE_FECNAC"),
                         {.longitud = 10, .alineacion = Qt::AlignCenter, .colorFoco = false});
  place(QXKE_FECNAC, xc, 3600, 1500, h);
  place(Etiqueta[5], 4560, 3600, 4500, h);
  QXKE_TIEMDES =
      creaCaja(this, QStringLiteral("QXKE_TIEMDES"), digitos(3, Qt::AlignRight | Qt::AlignVCenter));
  place(QXKE_TIEMDES, 9120, 3600, 720, h);
  place(Etiqueta[6], x, 4080, w, h);
  // The two options are children of the frame, which makes them exclude each other and makes their
  // coordinates relative to it: 3990 + 90 = 4080, the row of Etiqueta[6].
  fraTipo = creaControl<QGroupBox>(this, QStringLiteral("fraTipo"), xc, 3990, 3600, 480);
  OpH = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpH"), 120, 90, 1600, h);
  OpM = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpM"), 1800, 90, 1600, h);
  // One option is checked from the start, and a click can only move the mark to the other, so the
  // group is not left without a choice.
  OpH->setChecked(true);
  place(Etiqueta[7], x, 4560, w, h);
  QXKE_DOMICILIO =
      creaCaja(this, QStringLiteral("QXKE_DOMICILIO"), {.longitud = 50, .mayusculas = true});
  place(QXKE_DOMICILIO, xc, 4560, 6000, h);
  place(Etiqueta[8], x, 4980, w, h);
  QXKE_CP = creaCaja(this, QStringLiteral("QXKE_CP"), digitos(5, Qt::AlignCenter));
  place(QXKE_CP, xc, 4980, 900, h);
  place(Etiqueta[9], x, 5400, w, h);
  QXKE_MUNICIPIO = creaCaja(this, QStringLiteral("QXKE_MUNICIPIO"), digitos(5, Qt::AlignCenter));
  place(QXKE_MUNICIPIO, xc, 5400, 900, h);
  Boton2 = creaControl<QToolButton>(this, QStringLiteral("Boton_2"), xc + 960, 5385, 420, 360);
  Boton2->setIcon(QIcon(QStringLiteral(":/icons/SELEC.png")));
  MUNICIPIO = creaCaja(this, QStringLiteral("MUNICIPIO"), {.bloqueada = true});
  preparaDescripcion(MUNICIPIO);
  place(MUNICIPIO, xc + 1440, 5400, 3600, h);
  place(Etiqueta[10], 8040, 5400, 1080, h);
  PROVINCIA = creaCaja(this, QStringLiteral("PROVINCIA"), {.bloqueada = true});
  preparaDescripcion(PROVINCIA);
  place(PROVINCIA, 9120, 5400, 2160, h);
  Etiqueta[11]->setWordWrap(true);
  place(Etiqueta[11], x, 5800, 10800, 420);
  QXKE_PARENTESCO =
      creaCaja(this, QStringLiteral("QXKE_PARENTESCO"), {.longitud = 50, .mayusculas = true});
  place(QXKE_PARENTESCO, x, 6220, 10800, h);
  for (int i = 0; i < 2; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    // The index is captured by value, so each button keeps its own number after the loop ends. The
    // search button is sent through Boton_Click as 2.
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  Boton[0]->setIcon(QIcon(QStringLiteral(":/icons/SIGUIENTE.png")));
  Boton[1]->setIcon(QIcon(QStringLiteral(":/icons/SALIR.png")));
  place(Boton[1], 8100, 6780, 1620, 480);
  place(Boton[0], 9840, 6780, 1620, 480);
  connect(Boton2, &QToolButton::clicked, this, [this] { Boton_Click(2); });

  // The check hangs on both boxes because number and letter are judged as a pair: a change in
  // either can make the other wrong.
  alSalir(QXKE_DNI, [this] { comprobarLetra(); });
  alSalir(QXKE_DNILTR, [this] { comprobarLetra(); });
  alSalir(QXKE_FECNAC, [this] { reglaFecha(QXKE_FECNAC); });
  // Rewrites the box with the number read from it, by the same conversion Recoge_Pantalla uses, so
  // the user sees what will be stored. Three digits at most fit easily in 32 bits.
  alSalir(QXKE_TIEMDES, [this] {
    QXKE_TIEMDES->setText(
        QString::number(static_cast<std::int32_t>(ke::shell::leeValor(de(QXKE_TIEMDES)))));
  });
  alSalirDeCodigos(std::array{cajaMunicipio(*this)});

  editorContrato().une(ke::shell::paginas::kFrmPN21, this);
  // The boxes are filled once, here. Later activations renew only the captions, so text already
  // typed is not overwritten from the record.
  Carga_Pantalla();
}

FrmPN22* FrmPN21::paginaContrato() {
  return editorContrato().pagina<FrmPN22>(ke::shell::paginas::kFrmPN22);
}

void FrmPN21::Carga_Textos() {
  BarraPW22->setTitulo(texto(tx::kTituloLinea));
  BarraPW22->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW21->setTitulo(QStringLiteral("2/2/1"));
  BarraPW21->setSubtitulo(texto(kContratosFecha) + QStringLiteral(" - ") + texto(kDatosPersona));
  Boton[0]->setText(texto(tx::kSiguiente));
  Boton[0]->setToolTip(texto(tx::kSiguiente));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
  // In the order of Etiqueta[], with as many entries as there are labels; the loop runs to this
  // array's size, so an extra entry would write past the labels. kHombre and kMujer are left out
  // because they go on the options.
  const std::array etiquetas = {kDni,       kNombre,    kApellido1, kApellido2,    kFechaNacimiento,
                                kDesempleo, kSexo,      kDireccion, kCodigoPostal, kMunicipio,
                                kProvincia, kParentesco};
  for (std::size_t i = 0; i < etiquetas.size(); ++i) Etiqueta[i]->setText(texto(etiquetas[i]));
  OpH->setText(texto(kHombre));
  OpM->setText(texto(kMujer));
}

// Any sex code but 2 selects OpH, so a record holding 0 shows OpH and receives 1 at the next
// Recoge_Pantalla.
void FrmPN21::Carga_Pantalla() {
  const KEIL05LIB::T_clsContratoFecha& c = ModVar::gtContratoFecha;
  LblProyecto->setText(a(ModVar::gtProyecto.QXKE_DENCOR));
  QXKE_DNI->setText(a(c.QXKE_DNI));
  QXKE_DNILTR->setText(a(c.QXKE_DNILTR));
  QXKE_NOMBRE->setText(a(c.QXKE_NOMBRE));
  QXKE_APELLIDO1->setText(a(c.QXKE_APELLIDO1));
  QXKE_APELLIDO2->setText(a(c.QXKE_APELLIDO2));
  QXKE_FECNAC->setText(a(c.QXKE_FECNAC));
  QXKE_TIEMDES->setText(QString::number(c.QXKE_TIEMDES));
  (c.QXKE_SEXO == 2 ? OpM : OpH)->setChecked(true);
  QXKE_DOMICILIO->setText(a(c.QXKE_DOMICILIO));
  QXKE_CP->setText(a(c.QXKE_CP));
  QXKE_MUNICIPIO->setText(a(c.QXKE_MUNICIPIO));
  // The code must already be in its box. MUNICIPIO and PROVINCIA are not taken from the record;
  // they are handed to this rule together with the code.
  reglaCodigo(cajaMunicipio(*this), true);
  QXKE_PARENTESCO->setText(a(c.QXKE_PARENTESCO));
}

// Copies the texts as they stand, neither trimmed nor checked, so callers do any checking first.
// Of the municipality only the code is stored, not its two descriptions.
void FrmPN21::Recoge_Pantalla() {
  KEIL05LIB::T_clsContratoFecha& c = ModVar::gtContratoFecha;
  c.QXKE_DNI = de(QXKE_DNI);
  c.QXKE_DNILTR = de(QXKE_DNILTR);
  c.QXKE_NOMBRE = de(QXKE_NOMBRE);
  c.QXKE_APELLIDO1 = de(QXKE_APELLIDO1);
  c.QXKE_APELLIDO2 = de(QXKE_APELLIDO2);
  c.QXKE_FECNAC = de(QXKE_FECNAC);
  c.QXKE_TIEMDES = static_cast<std::int32_t>(ke::shell::leeValor(de(QXKE_TIEMDES)));
  c.QXKE_SEXO = OpH->isChecked() ? 1 : OpM->isChecked() ? 2 : 0;
  c.QXKE_DOMICILIO = de(QXKE_DOMICILIO);
  c.QXKE_CP = de(QXKE_CP);
  c.QXKE_MUNICIPIO = de(QXKE_MUNICIPIO);
  c.QXKE_PARENTESCO = de(QXKE_PARENTESCO);
}

void FrmPN21::Form_Activate() {
  ke::ui::Hourglass hourglass;
  Carga_Textos();
}

// Runs on leaving either box and compares the typed letter with the one calculated from the
// number. A wrong letter is cleared, so leaving again with it empty ends at the first test and the
// message is not repeated.
void FrmPN21::comprobarLetra() {
  const std::string dni = de(QXKE_DNI);
  // An unfinished pair is not an error here; Siguiente makes the final check.
  if (trim(dni).empty() || trim(de(QXKE_DNILTR)).empty()) {
    ke::shell::pintaFoco(QXKE_DNILTR, false);
    return;
  }
  // Split into code points rather than bytes, so a first character outside ASCII is examined
  // whole.
  const std::u32string cps = ke::shell::utf8::toCodePoints(dni);
  const char32_t primera = cps.empty() ? U' ' : ModUtil::Convierte_Mayusculas(cps[0]);
  const bool extranjero = primera == U'X' || primera == U'T' || primera == U'W';
  // The number goes in with a 0 in front, as in Siguiente: 12345678 is passed as 012345678, with
  // extranjero false because it starts with a digit.
  const std::string esperada = ModDNI::Calcula_Letra_NIF(extranjero, "", "0" + dni);
  if (esperada == ModUtil::Convierte_Mayusculas_Texto(de(QXKE_DNILTR))) {
    ke::shell::pintaFoco(QXKE_DNILTR, false);
    return;
  }
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kLetraDni, kMensajeAviso, kBotonesAceptar);
  // Cleared and focused only after the message, since a dialog takes the focus while it is open.
  QXKE_DNILTR->clear();
  ke::shell::pintaFoco(QXKE_DNILTR, true);
  QXKE_DNILTR->setFocus(Qt::OtherFocusReason);
}

void FrmPN21::Busca_Municipio() { buscaEnDialogo(cajaMunicipio(*this), this); }

void FrmPN21::Siguiente() {
  ke::ui::Hourglass hourglass;
  const std::string dni = trim(de(QXKE_DNI));
  const std::string letra = trim(de(QXKE_DNILTR));
  // One filled box is enough to demand the check: 12345678 without a letter still goes to
  // Valida_NIF. Both blank is accepted, and the contract continues without an identity number.
  if (!dni.empty() || !letra.empty()) {
    bool extranjero = false;
    ke::ui::hourglassReset();
    // Zero means accepted. Otherwise the return comes before Recoge_Pantalla, so the page stays
    // open and the boxes are not copied to the record.
    if (ModDNI::Valida_NIF(extranjero, "", "0" + dni, letra) != 0) {
      QXKE_DNI->clear();
      QXKE_DNI->setFocus(Qt::OtherFocusReason);
      return;
    }
  } else {
    // Boxes holding only blanks are emptied, because Recoge_Pantalla does not trim and would store
    // the spaces.
    QXKE_DNI->clear();
    QXKE_DNILTR->clear();
  }
  Recoge_Pantalla();
  const ke::shell::PageName contrato = ke::shell::paginas::kFrmPN22;
  // A contract page already loaded is shown again with what it holds; a new one is created only
  // when the group has none to show.
  if (!editorContrato().muestraCargada(contrato)) ke::shell::host().showMdiPage(new FrmPN22);
  ke::shell::navigator().enfocar(contrato, "QXKE_TIPCON");
  // Lets the events pending from showing and focusing the page run first, so that the colouring
  // below comes after them.
  QApplication::processEvents();
  if (QWidget* tipo = editorContrato().caja(contrato, "QXKE_TIPCON")) {
    ke::shell::pintaFoco(tipo, true);
  }
  // Hidden, not closed: its boxes keep their contents while the user works on the contract page.
  ke::shell::GrupoPaginas::oculta(this);
}

void FrmPN21::Salir() {
  ke::ui::Hourglass hourglass;
  // Must come before the comparison, which looks at the record and would otherwise miss what is
  // still only in the boxes.
  Recoge_Pantalla();
  if (!ModUtil::bComprobarCambiosContratoFecha()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      // Any answer but yes leaves the editor open; the record already carries the boxes' values,
      // which does no harm as the next Recoge_Pantalla rewrites them.
      return;
    }
  }
  // Kept as the last step, since it unloads this page along with FrmPN22.
  Cierra_Editor();
}

void FrmPN21::Boton_Click(int index) {
  switch (index) {
    case 0:
      Siguiente();
      break;
    case 1:
      Salir();
      break;
    case 2:
      Busca_Municipio();
      break;
    default:
      break;
  }
}

std::vector<int> FrmPN21::Textos() { return {kTextos.begin(), kTextos.end()}; }

}  // namespace ke::contracting
