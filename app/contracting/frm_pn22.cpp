/*
 * Shows, collects and stores the contract data of the second page of the contract editor. The
 * constructor creates the controls, attaches the leave rules and fills the boxes from
 * ModVar::gtContratoFecha, the record shared with the person page. Aceptar, Salir and Anterior
 * each begin with Recoge_Pantalla, because the checks, the change comparison and the store work on
 * that record and not on the boxes. The five code boxes are described once, in cajasCodigo, and
 * that table drives their leave rules, the filling of their descriptions on loading and their
 * lookup dialogs.
 */
#include "app/contracting/frm_pn22.h"

#include <QApplication>
#include <QCheckBox>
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
#include "app/contracting/contracts_store.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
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
constexpr int kContratosFecha = 16;  // "Contratos a la fecha"
constexpr int kDatosContrato = 420;  // "Datos del contrato"
constexpr int kTipoContrato = 18;    // "Tipo de contrato"
constexpr int kFechaInicio = 161;    // "Fecha Inicio"
constexpr int kFechaFin = 162;       // "Fecha Fin"
constexpr int kJornada = 26;         // "Jornada del contrato"
constexpr int kCompleta = 27;        // "Completa"
constexpr int kParcial = 28;         // "Parcial"
constexpr int kConvenio = 29;        // "Aplicar Convenio colectivo"
constexpr int kCentro = 30;          // "Centro de trabajo"
constexpr int kDireccion = 177;      // "Dirección"
constexpr int kCodigoPostal = 178;   // "C.P."
constexpr int kMunicipio = 179;      // "Municipio"
constexpr int kPuesto = 31;          // "Puesto de trabajo"
constexpr int kTitulacion = 32;      // "Titulación académica"
constexpr int kEspecialidad = 33;    // "Especialidad"
constexpr int kOcupacion = 34;       // "Ocupación según C.N.O."
constexpr int kMinusvalia = 35;      // "Minusvalía"
constexpr int kRiesgo = 36;          // "Riesgo de exclusión social"
constexpr int kGrupo = 37;           // "Grupo de cotización a la Seguridad social"
constexpr int kSalario = 38;         // "Salario bruto anual"
constexpr int kPagas = 39;           // "Pagas extras"
constexpr int kCostes = 40;          // "Costes Seguridad social"
constexpr int kRetribucion = 41;     // "Retribución anual bruta (No remitir el convenio)"
// Messages.
constexpr int kObligatorio = 200;  // "Es obligatorio rellenar el dato."

// Textos() hands out this list, so a text number added above for this page must be added here as
// well. The array takes its size from the list.
constexpr std::array kTextos = {
    kContratosFecha, kDatosContrato, kTipoContrato, kFechaInicio, kFechaFin,
    kJornada,        kCompleta,      kParcial,      kConvenio,    kCentro,
    kDireccion,      kCodigoPostal,  kMunicipio,    kPuesto,      kTitulacion,
    kEspecialidad,   kOcupacion,     kMinusvalia,   kRiesgo,      kGrupo,
    kSalario,        kPagas,         kCostes,       kRetribucion, kObligatorio};

std::string trim(const std::string& t) { return std::string(ke::shell::utf8::trimBlanks(t)); }
// Qt converts to UTF-8 here and a() reads UTF-8 back, so accented letters survive the trip between
// box and record.
std::string de(const QLineEdit* c) { return c->text().toStdString(); }
QString a(const std::string& t) { return QString::fromStdString(t); }

// A code box: digits, centred, its whole text selected on entry.
ke::shell::Caja codigo(int longitud) {
  // Members of Caja that are not named here keep their defaults. longitud is the number of digits
  // the box accepts, for example 4 for the contract type and 2 for the degree.
  return {.longitud = longitud,
          .teclas = ke::ui::KeyFilter::Digits,
          .alineacion = Qt::AlignCenter,
          .seleccionaAlEntrar = true};
}
constexpr int kTexto = 50;  // the free-text boxes' length

// The code boxes in the order of their lookup buttons (Boton 3 to 7), each with the control
// that takes the focus after a choice in its dialog.
std::array<CajaCodigo, 5> cajasCodigo(const FrmPN22& p) {
  // Position i belongs to BotonBusca[i] and to index i + 3 of Boton_Click, so rows can't be
  // reordered on their own. The rows hold the page's pointers, which means the table may only be
  // built once the boxes exist. The municipality is the one row with a second description box,
  // PROVINCIA; the others pass nullptr there.
  return {
      {{p.QXKE_TIPCON, p.TIPOCONTRATO, nullptr, TablaCodigo::TipoContrato, p.QXKE_FECINI},
       {p.QXKE_CENTRO_MUNICIPIO, p.MUNICIPIO, p.PROVINCIA, TablaCodigo::Municipio, p.QXKE_PUESTO},
       {p.QXKE_TITACA, p.TITULACION, nullptr, TablaCodigo::Titulacion, p.QXKE_TITESP},
       {p.QXKE_OCUPACION, p.OCUPACION, nullptr, TablaCodigo::CNO, p.QXKE_MINUS},
       {p.QXKE_GRUCOT, p.GRUPOCOTIZACION, nullptr, TablaCodigo::GrupoCotizacion, p.QXKE_SALARIO}}};
}

}  // namespace

// The order matters: controls first, then the leave rules that refer to them, then captions and
// data. Carga_Pantalla runs only here, so a page that was merely hidden keeps its boxes as the
// user left them.
FrmPN22::FrmPN22(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmPN22.texto()));
  // Joins the page to the editor's group under its page name, the name by which the two pages of
  // the editor reach each other.
  editorContrato().une(ke::shell::paginas::kFrmPN22, this);
  // The size is in pixels, while the positions below use a finer unit: the title bars are 11700
  // wide on a page of 780 pixels, which makes 15 units to a pixel.
  setFixedSize(780, 496);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 630, 11220, 270);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 930, 11700, 660);
  // The two frames are siblings of the boxes drawn inside them, not their parents, so those boxes
  // use page coordinates. Qt stacks siblings in order of creation; a frame created after its boxes
  // would lie over them and take their mouse clicks.
  EtiquetaPag1 =
      creaControl<QGroupBox>(this, QStringLiteral("EtiquetaPag1"), 120, 1620, 11460, 5340);
  fraCentro = creaControl<QGroupBox>(this, QStringLiteral("fraCentro"), 240, 3150, 11220, 900);
  // Every label starts hidden, and the etiqueta lambda below shows the ones the page uses. Labels
  // 4, 12 and 16 are never passed to it and stay hidden, although 12 and 16 do receive a text. The
  // explicit hide() keeps Qt from showing them together with the page.
  for (int i = 0; i < 21; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
    Etiqueta[i]->hide();
  }
  const auto etiqueta = [this](int i, int x, int y, int w) {
    place(Etiqueta[i], x, y, w, 300);
    Etiqueta[i]->show();
  };
  // The button at position i is named and handled as Boton i + 3, since 0 to 2 are the push
  // buttons at the foot of the page. The lambda copies i because the loop variable is gone by the
  // time of a click.
  for (int i = 0; i < 5; ++i) {
    BotonBusca[i] = new QToolButton(this);
    BotonBusca[i]->setObjectName(elemento("Boton", i + 3));
    BotonBusca[i]->setIcon(QIcon(QStringLiteral(":/icons/SELEC.png")));
    connect(BotonBusca[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i + 3); });
  }
  const int x = 360, xc = 3060, h = 300;
  // 1 contract type
  etiqueta(0, x, 1740, 2640);
  QXKE_TIPCON = creaCaja(this, QStringLiteral("QXKE_TIPCON"), codigo(4));
  place(QXKE_TIPCON, xc, 1740, 720, h);
  place(BotonBusca[0], xc + 780, 1725, 390, 330);
  TIPOCONTRATO = creaCaja(this, QStringLiteral("TIPOCONTRATO"), {.bloqueada = true});
  preparaDescripcion(TIPOCONTRATO);
  place(TIPOCONTRATO, xc + 1230, 1740, 6960, h);
  // 2 dates
  etiqueta(1, x, 2100, 2640);
  QXKE_FECINI = creaCaja(this, QStringLiteral("QXKE_FECINI"),
                         {.longitud = 10, .alineacion = Qt::AlignCenter, .colorFoco = false});
  place(QXKE_FECINI, xc, 2100, 1320, h);
  etiqueta(2, 4620, 2100, 1440);
  QXKE_FECFIN = creaCaja(this, QStringLiteral("QXKE_FECFIN"),
                         {.longitud = 10, .alineacion = Qt::AlignCenter, .colorFoco = false});
  place(QXKE_FECFIN, 6120, 2100, 1320, h);
  // 3 working time (not changeable: the frame and the part-time option are disabled)
  etiqueta(3, x, 2460, 2640);
  // Unlike the other frames, this one is the parent of its radio buttons: their positions are
  // relative to it, disabling it disables both, and sharing a parent makes them exclusive. Setting
  // them from code still works while they are disabled, which is how Carga_Pantalla can show a
  // part-time contract.
  fraTipo = creaControl<QGroupBox>(this, QStringLiteral("fraTipo"), xc, 2400, 3600, 420);
  OpCompleta = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpCompleta"), 120, 60, 1600, h);
  OpParcial = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpParcial"), 1800, 60, 1600, h);
  OpCompleta->setChecked(true);
  // Disabled on its own account too, so enabling only the frame would not make part time
  // selectable.
  OpParcial->setEnabled(false);
  fraTipo->setEnabled(false);
  // 4 agreement
  QXKE_CONV = creaControl<QCheckBox>(this, QStringLiteral("QXKE_CONV"), x, 2850, 3600, h);
  QXKE_CONVENIO =
      creaCaja(this, QStringLiteral("QXKE_CONVENIO"), {.longitud = kTexto, .mayusculas = true});
  place(QXKE_CONVENIO, 4020, 2850, 7260, h);
  // 5 work centre
  etiqueta(19, x + 120, 3390, 2520);
  QXKE_CENTRO_DOMICILIO = creaCaja(this, QStringLiteral("QXKE_CENTRO_DOMICILIO"),
                                   {.longitud = kTexto, .mayusculas = true});
  place(QXKE_CENTRO_DOMICILIO, xc, 3390, 5100, h);
  etiqueta(20, 8280, 3390, 720);
  QXKE_CENTRO_CP = creaCaja(this, QStringLiteral("QXKE_CENTRO_CP"), codigo(5));
  place(QXKE_CENTRO_CP, 9060, 3390, 900, h);
  etiqueta(5, x + 120, 3720, 2520);
  QXKE_CENTRO_MUNICIPIO = creaCaja(this, QStringLiteral("QXKE_CENTRO_MUNICIPIO"), codigo(5));
  place(QXKE_CENTRO_MUNICIPIO, xc, 3720, 900, h);
  place(BotonBusca[1], xc + 960, 3705, 390, 330);
  MUNICIPIO = creaCaja(this, QStringLiteral("MUNICIPIO"), {.bloqueada = true});
  preparaDescripcion(MUNICIPIO);
  place(MUNICIPIO, xc + 1410, 3720, 3600, h);
  PROVINCIA = creaCaja(this, QStringLiteral("PROVINCIA"), {.bloqueada = true});
  preparaDescripcion(PROVINCIA);
  place(PROVINCIA, xc + 5070, 3720, 2970, h);
  // 6 post
  etiqueta(6, x, 4080, 2640);
  QXKE_PUESTO =
      creaCaja(this, QStringLiteral("QXKE_PUESTO"), {.longitud = kTexto, .mayusculas = true});
  place(QXKE_PUESTO, xc, 4080, 8220, h);
  // 7 degree
  etiqueta(7, x, 4440, 2640);
  QXKE_TITACA = creaCaja(this, QStringLiteral("QXKE_TITACA"), codigo(2));
  place(QXKE_TITACA, xc, 4440, 540, h);
  place(BotonBusca[2], xc + 600, 4425, 390, 330);
  TITULACION = creaCaja(this, QStringLiteral("TITULACION"), {.bloqueada = true});
  preparaDescripcion(TITULACION);
  place(TITULACION, xc + 1050, 4440, 7170, h);
  // 8 speciality
  etiqueta(8, x, 4800, 2640);
  QXKE_TITESP =
      creaCaja(this, QStringLiteral("QXKE_TITESP"), {.longitud = kTexto, .mayusculas = true});
  place(QXKE_TITESP, xc, 4800, 8220, h);
  // 9 occupation
  etiqueta(9, x, 5160, 2640);
  QXKE_OCUPACION = creaCaja(this, QStringLiteral("QXKE_OCUPACION"), codigo(3));
  place(QXKE_OCUPACION, xc, 5160, 600, h);
  place(BotonBusca[3], xc + 660, 5145, 390, 330);
  OCUPACION = creaCaja(this, QStringLiteral("OCUPACION"), {.bloqueada = true});
  preparaDescripcion(OCUPACION);
  place(OCUPACION, xc + 1110, 5160, 7110, h);
  // 10 disability, risk and its kind
  QXKE_MINUS = creaControl<QCheckBox>(this, QStringLiteral("QXKE_MINUS"), x, 5520, 2640, h);
  QXKE_RIESG = creaControl<QCheckBox>(this, QStringLiteral("QXKE_RIESG"), xc, 5520, 3300, h);
  QXKE_DESC_RIESG =
      creaCaja(this, QStringLiteral("QXKE_DESC_RIESG"), {.longitud = kTexto, .mayusculas = true});
  place(QXKE_DESC_RIESG, 6480, 5520, 4800, h);
  // 11 contribution group
  etiqueta(10, x, 5880, 4200);
  QXKE_GRUCOT = creaCaja(this, QStringLiteral("QXKE_GRUCOT"), codigo(2));
  place(QXKE_GRUCOT, 4620, 5880, 540, h);
  place(BotonBusca[4], 5220, 5865, 390, 330);
  GRUPOCOTIZACION = creaCaja(this, QStringLiteral("GRUPOCOTIZACION"), {.bloqueada = true});
  preparaDescripcion(GRUPOCOTIZACION);
  place(GRUPOCOTIZACION, 5670, 5880, 5610, h);
  // 12 amounts
  etiqueta(11, x, 6240, 2640);
  QXKE_SALARIO = creaCaja(this, QStringLiteral("QXKE_SALARIO"), ke::shell::cajaImporte());
  place(QXKE_SALARIO, xc, 6240, 1500, h);
  etiqueta(15, xc + 1560, 6240, 480);
  etiqueta(13, 5160, 6240, 2880);
  QXKE_COSTSS = creaCaja(this, QStringLiteral("QXKE_COSTSS"), ke::shell::cajaImporte());
  place(QXKE_COSTSS, 8100, 6240, 1500, h);
  etiqueta(17, 9660, 6240, 480);
  QXKE_PAGEXTRA = creaCaja(this, QStringLiteral("QXKE_PAGEXTRA"), ke::shell::cajaImporte());
  QXKE_PAGEXTRA->hide();  // extra pay: hidden with its labels, still part of the total
  etiqueta(14, x, 6600, 7680);
  // The user can't type here. The text is written by Carga_Pantalla, by reglaImporte when an
  // amount is left, and by Recoge_Pantalla.
  QXKE_RETRIBUCION = creaCaja(this, QStringLiteral("QXKE_RETRIBUCION"), ke::shell::cajaImporte());
  preparaDescripcion(QXKE_RETRIBUCION);
  place(QXKE_RETRIBUCION, 8100, 6600, 1500, h);
  etiqueta(18, 9660, 6600, 900);
  // These marks are fixed texts and not numbered ones, so they are set once here and Carga_Textos
  // leaves them alone.
  Etiqueta[15]->setText(QStringLiteral("(A)"));
  Etiqueta[16]->setText(QStringLiteral("(B)"));
  Etiqueta[17]->setText(QStringLiteral("(B)"));
  Etiqueta[18]->setText(QStringLiteral("(A + B)"));
  // Buttons under the frame.
  for (int i = 0; i < 3; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  Boton[0]->setIcon(QIcon(QStringLiteral(":/icons/ACEPTAR.png")));
  Boton[1]->setIcon(QIcon(QStringLiteral(":/icons/SALIR.png")));
  Boton[2]->setIcon(QIcon(QStringLiteral(":/icons/ANTERIOR.png")));
  place(Boton[2], 240, 7000, 1620, 420);
  place(Boton[1], 8100, 7000, 1620, 420);
  place(Boton[0], 9840, 7000, 1620, 420);

  // Leave rules.
  alSalirDeCodigos(cajasCodigo(*this));
  alSalir(QXKE_FECINI, [this] { reglaFecha(QXKE_FECINI); });
  alSalir(QXKE_FECFIN, [this] { reglaFecha(QXKE_FECFIN); });
  // The hidden extra pay gets the same rule as the visible amounts. The box pointer is captured by
  // value, so each rule keeps its own box.
  for (QLineEdit* c : {QXKE_SALARIO, QXKE_PAGEXTRA, QXKE_COSTSS}) {
    alSalir(c, [this, c] { reglaImporte(c); });
  }

  ke::ui::Hourglass hourglass;
  Carga_Textos();
  Carga_Pantalla();
}

// Runs when the page is built and again on each activation. It touches captions and tooltips only,
// never the data boxes, so repeating it can't lose anything the user typed.
void FrmPN22::Carga_Textos() {
  BarraPW22->setTitulo(texto(tx::kTituloLinea));
  BarraPW22->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW21->setTitulo(QStringLiteral("2/2/2"));
  BarraPW21->setSubtitulo(texto(kContratosFecha) + QStringLiteral(" - ") + texto(kDatosContrato));
  const std::array<std::pair<int, int>, 3> botones = {
      {{0, tx::kAceptarPagina}, {1, tx::kSalir}, {2, tx::kAnterior}}};
  for (const auto& [i, n] : botones) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
  // Pairs of label index and text number. The indexes are not consecutive: 4 has no text, and 15
  // to 18 carry the marks set in the constructor.
  const std::array<std::pair<int, int>, 16> etiquetas = {{{0, kTipoContrato},
                                                          {1, kFechaInicio},
                                                          {2, kFechaFin},
                                                          {3, kJornada},
                                                          {19, kDireccion},
                                                          {20, kCodigoPostal},
                                                          {5, kMunicipio},
                                                          {6, kPuesto},
                                                          {7, kTitulacion},
                                                          {8, kEspecialidad},
                                                          {9, kOcupacion},
                                                          {10, kGrupo},
                                                          {11, kSalario},
                                                          {12, kPagas},
                                                          {13, kCostes},
                                                          {14, kRetribucion}}};
  for (const auto& [i, n] : etiquetas) Etiqueta[i]->setText(texto(n));
  // Must come after the loop, which has just written the caption in its normal case.
  Etiqueta[14]->setText(Etiqueta[14]->text().toUpper());
  fraCentro->setTitle(texto(kCentro));
  OpCompleta->setText(texto(kCompleta));
  OpParcial->setText(texto(kParcial));
  QXKE_CONV->setText(texto(kConvenio));
  QXKE_MINUS->setText(texto(kMinusvalia));
  QXKE_RIESG->setText(texto(kRiesgo));
}

// Copies the shared record into the boxes. Setting a text from code is not leaving a box, so the
// code boxes' rules are run explicitly at the end; without that the descriptions beside the codes
// would not be filled in.
void FrmPN22::Carga_Pantalla() {
  const KEIL05LIB::T_clsContratoFecha& c = ModVar::gtContratoFecha;
  LblProyecto->setText(a(ModVar::gtProyecto.QXKE_DENCOR));
  QXKE_TIPCON->setText(a(c.QXKE_TIPCON));
  QXKE_FECINI->setText(a(c.QXKE_FECINI));
  QXKE_FECFIN->setText(a(c.QXKE_FECFIN));
  (c.QXKE_JORNADA == 2 ? OpParcial : OpCompleta)->setChecked(true);
  QXKE_CONV->setChecked(c.QXKE_CONV);
  QXKE_CONVENIO->setText(a(c.QXKE_CONVENIO));
  QXKE_CENTRO_DOMICILIO->setText(a(c.QXKE_CENTRO_DOMICILIO));
  QXKE_CENTRO_CP->setText(a(c.QXKE_CENTRO_CP));
  QXKE_CENTRO_MUNICIPIO->setText(a(c.QXKE_CENTRO_MUNICIPIO));
  QXKE_PUESTO->setText(a(c.QXKE_PUESTO));
  QXKE_TITACA->setText(a(c.QXKE_TITACA));
  QXKE_TITESP->setText(a(c.QXKE_TITESP));
  QXKE_OCUPACION->setText(a(c.QXKE_OCUPACION));
  QXKE_MINUS->setChecked(c.QXKE_MINUS);
  QXKE_RIESG->setChecked(c.QXKE_RIESG);
  QXKE_DESC_RIESG->setText(a(c.QXKE_DESC_RIESG));
  QXKE_GRUCOT->setText(a(c.QXKE_GRUCOT));
  QXKE_SALARIO->setText(a(ke::shell::formatoDecimal(c.QXKE_SALARIO)));
  QXKE_PAGEXTRA->setText(a(ke::shell::formatoDecimal(c.QXKE_PAGEXTRA)));
  QXKE_COSTSS->setText(a(ke::shell::formatoDecimal(c.QXKE_COSTSS)));
  // Shows the stored total as it is, without adding up the three amounts. It is recomputed when an
  // amount box is left or when the page is collected.
  QXKE_RETRIBUCION->setText(a(ke::shell::formatoMiles(c.QXKE_RETRIBUCION)));
  // The code boxes' leave rules, in the page's order, once every box holds its value.
  for (const CajaCodigo& caja : cajasCodigo(*this)) reglaCodigo(caja, true);
}

// Copies the boxes into gtContratoFecha without checking them, so callers that need valid data
// must check afterwards. The person's fields in the same record are not touched.
void FrmPN22::Recoge_Pantalla() {
  KEIL05LIB::T_clsContratoFecha& c = ModVar::gtContratoFecha;
  c.QXKE_TIPCON = de(QXKE_TIPCON);
  c.QXKE_FECINI = de(QXKE_FECINI);
  c.QXKE_FECFIN = de(QXKE_FECFIN);
  // 1 is full time, 2 part time, and 0 would mean that neither is marked. Carga_Pantalla marks
  // full time for any value but 2, so a record loaded with 0 is collected as 1.
  c.QXKE_JORNADA = OpCompleta->isChecked() ? 1 : OpParcial->isChecked() ? 2 : 0;
  // Any state other than unchecked counts as yes; the two check boxes further down are read in the
  // same way.
  c.QXKE_CONV = QXKE_CONV->checkState() != Qt::Unchecked;
  c.QXKE_CONVENIO = de(QXKE_CONVENIO);
  c.QXKE_CENTRO_DOMICILIO = de(QXKE_CENTRO_DOMICILIO);
  c.QXKE_CENTRO_CP = de(QXKE_CENTRO_CP);
  c.QXKE_CENTRO_MUNICIPIO = de(QXKE_CENTRO_MUNICIPIO);
  c.QXKE_PUESTO = de(QXKE_PUESTO);
  c.QXKE_TITACA = de(QXKE_TITACA);
  c.QXKE_TITESP = de(QXKE_TITESP);
  c.QXKE_OCUPACION = de(QXKE_OCUPACION);
  c.QXKE_MINUS = QXKE_MINUS->checkState() != Qt::Unchecked;
  c.QXKE_RIESG = QXKE_RIESG->checkState() != Qt::Unchecked;
  c.QXKE_DESC_RIESG = de(QXKE_DESC_RIESG);
  c.QXKE_GRUCOT = de(QXKE_GRUCOT);
  c.QXKE_SALARIO = valorImporte(QXKE_SALARIO->text());
  c.QXKE_PAGEXTRA = valorImporte(QXKE_PAGEXTRA->text());
  c.QXKE_COSTSS = valorImporte(QXKE_COSTSS->text());
  // The annual pay is the sum of its parts whenever the page is collected, not only the sum
  // at the time an amount box was last left.
  c.QXKE_RETRIBUCION =
      ke::shell::redondeaCentimos(c.QXKE_SALARIO + c.QXKE_PAGEXTRA + c.QXKE_COSTSS);
  // Keeps the box equal to the record even if the last amount typed has not gone through its leave
  // rule. With a salary of 18000.50, no extra pay and costs of 5400.25, both hold 23400.75.
  QXKE_RETRIBUCION->setText(a(ke::shell::formatoMiles(c.QXKE_RETRIBUCION)));
}

// Refreshes the captions but not the data: reloading from gtContratoFecha here would replace
// whatever is in the boxes each time the page came to the front.
void FrmPN22::Form_Activate() {
  ke::ui::Hourglass hourglass;
  Carga_Textos();
}

// Leave rule of the three amount boxes. It formats the box first and then tests the formatted
// text; a valid amount updates the total, an invalid one brings the user back to the box.
void FrmPN22::reglaImporte(QLineEdit* caja) {
  formateaImporte(caja);
  if (ke::shell::esNumeroRegional(de(caja))) {
    // The total is only renewed when all three texts are numbers. If another box holds something
    // else, the previous total stays on screen.
    if (ke::shell::esNumeroRegional(de(QXKE_SALARIO)) &&
        ke::shell::esNumeroRegional(de(QXKE_PAGEXTRA)) &&
        ke::shell::esNumeroRegional(de(QXKE_COSTSS))) {
      // Rounded to cents after adding, as in Recoge_Pantalla, so both ways give the same total:
      // 1000.10 + 200 + 300.05 shows 1500.15.
      const double total = valorImporte(QXKE_SALARIO->text()) +
                           valorImporte(QXKE_PAGEXTRA->text()) + valorImporte(QXKE_COSTSS->text());
      QXKE_RETRIBUCION->setText(a(ke::shell::formatoMiles(ke::shell::redondeaCentimos(total))));
    }
    ke::shell::pintaFoco(caja, false);
    return;
  }
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                             kBotonesAceptar);
  // Comes after the message, since the dialog takes the focus while it is open. The focus colour
  // is then painted explicitly on the rejected box.
  caja->setFocus(Qt::OtherFocusReason);
  ke::shell::pintaFoco(caja, true);
}

// Checks the record and not the boxes, so the data must have been collected before. It stops at
// the first field that is empty or holds only blanks: with a DNI present and a name of two spaces,
// the user lands on QXKE_NOMBRE. The caller shows the message.
bool FrmPN22::Comprueba_Datos_Obligatorios() {
  const KEIL05LIB::T_clsContratoFecha& c = ModVar::gtContratoFecha;
  // The boxes are on the person page.
  const std::array<std::pair<const std::string*, const char*>, 3> obligatorios = {
      {{&c.QXKE_DNI, "QXKE_DNI"},
       {&c.QXKE_NOMBRE, "QXKE_NOMBRE"},
       {&c.QXKE_APELLIDO1, "QXKE_APELLIDO1"}}};
  const ke::shell::PageName persona = ke::shell::paginas::kFrmPN21;
  // The second element of each pair is the name of the box on the other page, used to find it
  // without a pointer to that page.
  for (const auto& [valor, caja] : obligatorios) {
    if (!trim(*valor).empty()) continue;
    ke::shell::navigator().enfocar(persona, caja);
    // The group may return no box, in which case only the colouring is skipped.
    if (QWidget* box = editorContrato().caja(persona, caja)) ke::shell::pintaFoco(box, true);
    ke::shell::GrupoPaginas::oculta(this);
    return false;
  }
  return true;
}

// Checks run from the mandatory person data through the amounts to the whole contract, and the
// first failure ends the save with nothing stored. The values stay collected in gtContratoFecha,
// and the boxes keep them too.
void FrmPN22::Aceptar() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  if (!Comprueba_Datos_Obligatorios()) {
    // Ends the wait cursor before the dialog, which would otherwise wait for an answer under an
    // hourglass.
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, kObligatorio, kMensajeInformacion,
                               kBotonesAceptar);
    return;
  }
  ke::ui::hourglassReset();
  for (QLineEdit* importe : {QXKE_SALARIO, QXKE_PAGEXTRA, QXKE_COSTSS}) {
    if (!importeNoNegativo(importe)) return;
  }
  if (!ModUtil::Valida_ContratoFecha()) return;  // the user has been taken to the box
  std::string error;
  // Only NoGrabado returns and leaves the editor open. The other two failures show their message
  // with the error text and then go on to Cierra_Editor, just like a successful save.
  switch (Graba_Contrato_Fecha(error)) {
    case ResultadoContrato::Grabado:
      break;
    case ResultadoContrato::NoGrabado:
      // Both pages stay open with what the user typed.
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kNoGrabado, {error}, kMensajeError,
                                 kBotonesAceptar);
      return;
    case ResultadoContrato::ContratosIlegibles:
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kContratosIlegibles, {error},
                                 kMensajeError, kBotonesAceptar);
      break;
    case ResultadoContrato::ValidacionNoGrabada:
      ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kValidacionNoGrabada, {error},
                                 kMensajeError, kBotonesAceptar);
      break;
  }
  Cierra_Editor();
}

// Collects first, because the change check compares records and would miss what is still only in
// the boxes.
void FrmPN22::Salir() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  // A true result means that nothing has changed, so the question is asked on false. Any answer
  // other than yes leaves the editor open.
  if (!ModUtil::bComprobarCambiosContratoFecha()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;
    }
  }
  Cierra_Editor();
}

// Goes back without validating, so incomplete data is allowed. The page is hidden and not
// unloaded, and its boxes keep their contents until it is shown again.
void FrmPN22::Anterior() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  ke::shell::navigator().enfocar(ke::shell::paginas::kFrmPN21, "QXKE_DNI");
  ke::shell::GrupoPaginas::oculta(this);
}

// Expects 3 to 7: index 4 gives position 1, the municipality. Anything outside makes at() throw,
// and an index below 3 does so as well because the cast turns the negative result into a huge one.
void FrmPN22::dialogo(int index) {
  buscaEnDialogo(cajasCodigo(*this).at(static_cast<std::size_t>(index - 3)), this);
}

// Single entry point for the push buttons and the lookup buttons, which share one numbering.
void FrmPN22::Boton_Click(int index) {
  switch (index) {
    case 0:
      Aceptar();
      break;
    case 1:
      Salir();
      break;
    case 2:
      Anterior();
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      dialogo(index);
      break;
    default:
      break;
  }
}

std::vector<int> FrmPN22::Textos() { return {kTextos.begin(), kTextos.end()}; }

}  // namespace ke::contracting
