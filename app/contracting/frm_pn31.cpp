/*
 * Fills a form from the shared later-contract record, checks what the user types and hands the
 * record to the store. The constructor builds the boxes, attaches their leave rules, finds out
 * whether the contract already has a row and takes over page navigation; activation then copies
 * the record into the boxes. Saving and leaving both copy the boxes back into that same record
 * first, since the validation and the comparison for changes read the record and not the screen.
 * Both ways out end on the contracts list, unless a check, a failed store or the user's answer
 * keeps the page open.
 */
#include "app/contracting/frm_pn31.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <cmath>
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
#include "platform/ado/error.h"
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
constexpr int kTituloPagina = 421;   // "1/1 Contratos posteriores a la fecha. Datos del contrato."
constexpr int kTipoContrato = 18;    // "Tipo de contrato"
constexpr int kSexo = 7;             // "Sexo"
constexpr int kHombre = 24;          // "Hombre"
constexpr int kMujer = 25;           // "Mujer"
constexpr int kColectivo = 8;        // "Colectivo"
constexpr int kOcupacion = 34;       // "Ocupación según C.N.O."
constexpr int kDuracion = 423;       // "Duración del contrato (en meses)"
constexpr int kImporteTotal = 424;   // "Importe total bruto de la contratación"
constexpr int kMunicipio = 179;      // "Municipio"
constexpr int kProvincia = 180;      // "Provincia"
constexpr int kTipoExclusion = 422;  // "Tipo de exclusión"

// Textos() returns exactly this list, so a caption constant added above must be added here too.
constexpr std::array kTextos = {kTituloPagina, kTipoContrato, kSexo,      kHombre,
                                kMujer,        kColectivo,    kOcupacion, kDuracion,
                                kImporteTotal, kMunicipio,    kProvincia, kTipoExclusion};

// de and a convert between box text and the record's strings as UTF-8 in both directions, so
// accented letters survive the round trip.
std::string de(const QLineEdit* c) { return c->text().toStdString(); }
QString a(const std::string& t) { return QString::fromStdString(t); }

// A number or code box: digits, its whole text selected on entry.
ke::shell::Caja digitos(int longitud, Qt::Alignment alineacion) {
  return {.longitud = longitud,
          .teclas = ke::ui::KeyFilter::Digits,
          .alineacion = alineacion,
          .seleccionaAlEntrar = true};
}

// The code boxes in the order of their lookup buttons (Boton 2 to 5), each with the control
// that takes the focus after a choice in its dialog.
std::array<CajaCodigo, 4> cajasCodigo(const FrmPN31& p) {
  // The order is a contract with dialogo(), which indexes by button number minus 2: Boton(4) gives
  // entry 2, the occupation, and the focus then goes to the duration. Only the municipality fills
  // a second description box, the province. The pointers are read at each call, so the boxes must
  // exist before the first one.
  return {{{p.QXKE_TIPCON, p.TIPOCONTRATO, nullptr, TablaCodigo::TipoContrato, p.QXKE_COLEC},
           {p.QXKE_COLEC, p.COLECTIVO, nullptr, TablaCodigo::Colectivo, p.QXKE_DESC_RIESG},
           {p.QXKE_CNO, p.OCUPACION, nullptr, TablaCodigo::CNO, p.QXKE_DURA},
           {p.QXKE_MUNI, p.MUNICIPIO, p.PROVINCIA, TablaCodigo::Municipio, p.Boton[0]}}};
}

}  // namespace

// The record in ModVar::gtContratoPosterior must be set before the page is built, because its key
// is looked up here; the values themselves reach the boxes only in Form_Activate.
FrmPN31::FrmPN31(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmPN31.texto()));
  setFixedSize(780, 496);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 660, 11220, 300);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 1000, 11700, 480);
  EtiquetaPag1 =
      creaControl<QGroupBox>(this, QStringLiteral("EtiquetaPag1"), 240, 1620, 11220, 4860);
  // The labels get no position or text yet: the row table below places them and
  // Inicializa_Pantalla writes their captions.
  for (int i = 0; i < 9; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
  }
  // Names continue after Boton(0) and Boton(1), hence i + 2. Each lambda captures i by value, so
  // every button keeps its own number.
  for (int i = 0; i < 4; ++i) {
    BotonBusca[i] = new QToolButton(this);
    BotonBusca[i]->setObjectName(elemento("Boton", i + 2));
    BotonBusca[i]->setIcon(QIcon(QStringLiteral(":/icons/SELEC.png")));
    connect(BotonBusca[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i + 2); });
  }
  const int x = 480, xc = 4560, h = 330;
  const std::array filas = {1800, 2310, 2820, 3330, 3840, 4350, 4860, 5370, 5880};
  // Rows: 0 type, 1 sex, 2 collective, 3 exclusion (label 8), 4 occupation (label 3), 5 duration
  // (4), 6 amount (5), 7 municipality (6), 8 province (7).
  const std::array<int, 9> etiquetaDeFila = {0, 1, 2, 8, 3, 4, 5, 6, 7};
  // Labels are numbered differently from rows: row 3, at 3330, takes label 8, and row 4, at 3840,
  // takes label 3. The caption table in Inicializa_Pantalla goes by label number, so the two must
  // change together.
  for (int f = 0; f < 9; ++f) place(Etiqueta[etiquetaDeFila[f]], x, filas[f], 4020, h);
  QXKE_TIPCON = creaCaja(this, QStringLiteral("QXKE_TIPCON"), digitos(4, Qt::AlignCenter));
  place(QXKE_TIPCON, xc, filas[0], 720, h);
  // The button is 30 units taller than its box and starts 15 higher, which centres it: 1785 to
  // 2145 beside 1800 to 2130.
  place(BotonBusca[0], xc + 780, filas[0] - 15, 390, 360);
  TIPOCONTRATO = creaCaja(this, QStringLiteral("TIPOCONTRATO"), {.bloqueada = true});
  preparaDescripcion(TIPOCONTRATO);
  place(TIPOCONTRATO, xc + 1230, filas[0], 5460, h);
  fraTipo = creaControl<QGroupBox>(this, QStringLiteral("fraTipo"), xc, filas[1] - 60, 3600, 450);
  // Both options are children of the frame, so Qt makes them exclusive and their coordinates count
  // from the frame's corner.
  OpH = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpH"), 120, 60, 1600, h);
  OpM = creaControl<QRadioButton>(fraTipo, QStringLiteral("OpM"), 1800, 60, 1600, h);
  OpH->setChecked(true);
  QXKE_COLEC = creaCaja(this, QStringLiteral("QXKE_COLEC"), digitos(1, Qt::AlignCenter));
  place(QXKE_COLEC, xc, filas[2], 720, h);
  place(BotonBusca[1], xc + 780, filas[2] - 15, 390, 360);
  COLECTIVO = creaCaja(this, QStringLiteral("COLECTIVO"), {.bloqueada = true});
  preparaDescripcion(COLECTIVO);
  place(COLECTIVO, xc + 1230, filas[2], 5460, h);
  QXKE_DESC_RIESG =
      creaCaja(this, QStringLiteral("QXKE_DESC_RIESG"), {.longitud = 50, .mayusculas = true});
  place(QXKE_DESC_RIESG, xc, filas[3], 6690, h);
  QXKE_CNO = creaCaja(this, QStringLiteral("QXKE_CNO"), digitos(3, Qt::AlignCenter));
  place(QXKE_CNO, xc, filas[4], 720, h);
  place(BotonBusca[2], xc + 780, filas[4] - 15, 390, 360);
  OCUPACION = creaCaja(this, QStringLiteral("OCUPACION"), {.bloqueada = true});
  preparaDescripcion(OCUPACION);
  place(OCUPACION, xc + 1230, filas[4], 5460, h);
  // Nine digits reach 999999999 at most, which fits the 32-bit integer the duration is converted
  // to.
  QXKE_DURA =
      creaCaja(this, QStringLiteral("QXKE_DURA"), digitos(9, Qt::AlignRight | Qt::AlignVCenter));
  place(QXKE_DURA, xc, filas[5], 1320, h);
  QXKE_IMPCON = creaCaja(this, QStringLiteral("QXKE_IMPCON"), ke::shell::cajaImporte());
  place(QXKE_IMPCON, xc, filas[6], 1680, h);
  QXKE_MUNI = creaCaja(this, QStringLiteral("QXKE_MUNI"), digitos(5, Qt::AlignCenter));
  place(QXKE_MUNI, xc, filas[7], 900, h);
  place(BotonBusca[3], xc + 960, filas[7] - 15, 390, 360);
  MUNICIPIO = creaCaja(this, QStringLiteral("MUNICIPIO"), {.bloqueada = true});
  preparaDescripcion(MUNICIPIO);
  place(MUNICIPIO, xc + 1410, filas[7], 5280, h);
  PROVINCIA = creaCaja(this, QStringLiteral("PROVINCIA"), {.bloqueada = true});
  preparaDescripcion(PROVINCIA);
  place(PROVINCIA, xc, filas[8], 3600, h);
  for (int i = 0; i < 2; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  Boton[0]->setIcon(QIcon(QStringLiteral(":/icons/GENERAR.png")));
  Boton[1]->setIcon(QIcon(QStringLiteral(":/icons/SALIR.png")));
  place(Boton[1], 8100, 6720, 1620, 480);
  place(Boton[0], 9840, 6720, 1620, 480);

  alSalirDeCodigos(cajasCodigo(*this));
  // Rewrites the duration as a plain whole number when the box is left, so 007 becomes 7.
  alSalir(QXKE_DURA, [this] {
    QXKE_DURA->setText(QString::number(
        static_cast<std::int32_t>(std::lround(ke::shell::leeValor(de(QXKE_DURA))))));
  });
  alSalir(QXKE_IMPCON, [this] { reglaImporte(); });

  // Whether the contract is stored already decides how Grabar writes it.
  if (ModVar::goClsIL) {
    const KEIL05LIB::T_clsContratoPosterior& c = ModVar::gtContratoPosterior;
    try {
      // A row counts as found when the returned contract number is not 0. Without goClsIL no
      // lookup is made and existe_ stays false.
      existe_ = ModVar::goClsIL
                    ->Recupera_ContratoPosterior(ke::shell::applicationDatabasePath(), c.QXKE_NIF,
                                                 c.QXKE_DISCRIMI, c.QXKE_SUBTIPO, c.QXKE_IDPRO,
                                                 c.QXKE_IDCON, ke::shell::workgroupPath(),
                                                 ModVar::gsContrasena)
                    .QXKE_IDCON != 0;
    } catch (const ke::ado::Error&) {
      // Unknown: taken as new; a store as new on an existing key is refused and reported.
      existe_ = false;
    }
  }
  // The previous navigator is kept for two uses: requests for other pages are forwarded to it, and
  // the destructor puts it back.
  navegadorAnterior_ = ke::shell::setNavigator(this);
  Inicializa_Pantalla();
}

// Restoring the earlier navigator keeps later requests from reaching a destroyed page.
FrmPN31::~FrmPN31() { ke::shell::setNavigator(navegadorAnterior_); }

void FrmPN31::Inicializa_Pantalla() {
  BarraPW22->setTitulo(texto(tx::kTituloLinea));
  BarraPW22->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW21->setTitulo(texto(kTituloPagina));
  Boton[0]->setText(texto(tx::kGrabar));
  Boton[0]->setToolTip(texto(tx::kGrabar));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
  // Indexed by label number, not by row: the exclusion type comes last although it is shown
  // fourth.
  const std::array<int, 9> etiquetas = {kTipoContrato, kSexo,      kColectivo,
                                        kOcupacion,    kDuracion,  kImporteTotal,
                                        kMunicipio,    kProvincia, kTipoExclusion};
  for (int i = 0; i < 9; ++i) Etiqueta[i]->setText(texto(etiquetas[i]));
  OpH->setText(texto(kHombre));
  OpM->setText(texto(kMujer));
}

// Runs at each activation and overwrites whatever the boxes held with the record's values.
void FrmPN31::Muestra_Contrato() {
  const KEIL05LIB::T_clsContratoPosterior& c = ModVar::gtContratoPosterior;
  LblProyecto->setText(QString::number(ModVar::gtProyecto.QXKE_IDPRO) + QStringLiteral(" - ") +
                       a(ModVar::gtProyecto.QXKE_DENCOR));
  // The leave steps run as the page is shown; they tell what fails but leave the focus to the
  // last step, which puts it on the contract type.
  QXKE_TIPCON->setText(a(c.QXKE_TIPCON));
  (c.QXKE_SEXO == 2 ? OpM : OpH)->setChecked(true);
  QXKE_COLEC->setText(a(c.QXKE_COLEC));
  QXKE_DESC_RIESG->setText(a(c.QXKE_DESC_RIESG));
  QXKE_CNO->setText(a(c.QXKE_CNO));
  QXKE_DURA->setText(QString::number(c.QXKE_DURA));
  QXKE_IMPCON->setText(a(ke::shell::formatoDecimal(c.QXKE_IMPCON)));
  QXKE_MUNI->setText(a(c.QXKE_MUNI));
  // Runs after all four codes are in place, on the same table the lookup buttons use.
  for (const CajaCodigo& caja : cajasCodigo(*this)) reglaCodigo(caja, true);
  QXKE_TIPCON->setFocus(Qt::OtherFocusReason);
  // Lets the events queued by the focus change run first, so that the painting below is the last
  // to touch the box.
  QApplication::processEvents();
  ke::shell::pintaFoco(QXKE_TIPCON, true);
}

// The reverse of Muestra_Contrato. It changes only the fields shown; the key fields and the
// initial copy stay as they were, which is what lets a later comparison detect edits.
void FrmPN31::Recoge_Contrato() {
  KEIL05LIB::T_clsContratoPosterior& c = ModVar::gtContratoPosterior;
  c.QXKE_TIPCON = de(QXKE_TIPCON);
  c.QXKE_COLEC = de(QXKE_COLEC);
  c.QXKE_DESC_RIESG = de(QXKE_DESC_RIESG);
  c.QXKE_CNO = de(QXKE_CNO);
  c.QXKE_MUNI = de(QXKE_MUNI);
  // The same codes as on display: 2 is OpM and anything else shows as OpH, so a record that
  // arrives with 0 is collected as 1.
  c.QXKE_SEXO = OpH->isChecked() ? 1 : OpM->isChecked() ? 2 : 0;
  c.QXKE_DURA = static_cast<std::int32_t>(std::lround(ke::shell::leeValor(de(QXKE_DURA))));
  // The leave rule lets only numbers stay in the box; anything else would be collected as 0.
  c.QXKE_IMPCON = valorImporte(QXKE_IMPCON->text());
}

// Compares two records and never looks at the boxes, so Recoge_Contrato must run first for typed
// changes to count.
bool FrmPN31::bComprobarCambiosContratoPosterior() const {
  return ModUtil::Contrato_Posterior_Sin_Cambios(ModVar::gtContratoPosterior,
                                                 ModVar::gtContratoPosteriorInicial);
}

void FrmPN31::Form_Activate() {
  ke::ui::Hourglass hourglass;
  Muestra_Contrato();
}

// Formats first and tests the resulting text. A valid number only loses its focus painting;
// otherwise the user is told and sent back to the box.
void FrmPN31::reglaImporte() {
  formateaImporte(QXKE_IMPCON);
  if (ke::shell::esNumeroRegional(de(QXKE_IMPCON))) {
    ke::shell::pintaFoco(QXKE_IMPCON, false);
    return;
  }
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                             kBotonesAceptar);
  QXKE_IMPCON->setFocus(Qt::OtherFocusReason);
  ke::shell::pintaFoco(QXKE_IMPCON, true);
}

void FrmPN31::Grabar() {
  ke::ui::Hourglass hourglass;
  Recoge_Contrato();
  // Marks from an earlier attempt are dropped, or enfocar would paint those boxes again although
  // they may now be correct.
  marcadas_.clear();
  // The wait cursor goes before the checks, which can stop to show the user a message.
  ke::ui::hourglassReset();
  if (!importeNoNegativo(QXKE_IMPCON)) return;
  // This check marks the boxes it objects to through enfocar; when it returns false nothing is
  // stored and the page stays open.
  if (!ModUtil::Valida_ContratoPosterior()) return;
  // A new contract is added, a stored one changed.
  std::string error;
  // Only NoGrabado returns. The other two failures are reported and then follow the path of
  // success, since the contract itself has been written.
  switch (Graba_Contrato_Posterior(existe_, error)) {
    case ResultadoContrato::Grabado:
      break;
    case ResultadoContrato::NoGrabado:
      // The page stays with what the user typed.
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
  // From here on the contract has a row, so another store from this page would have to be a
  // change.
  existe_ = true;
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN2);
}

// The record is collected before the question is asked, so gtContratoPosterior holds the typed
// values whatever the answer; only the stored row is left alone.
void FrmPN31::Salir() {
  ke::ui::Hourglass hourglass;
  Recoge_Contrato();
  if (!bComprobarCambiosContratoPosterior()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;
    }
  }
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN2);
}

void FrmPN31::dialogo(int index) {
  // Expects 2 to 5: button 5 becomes entry 3, the municipality. Any other number would make at()
  // throw, and Boton_Click lets none through.
  buscaEnDialogo(cajasCodigo(*this).at(static_cast<std::size_t>(index - 2)), this);
}

void FrmPN31::Boton_Click(int index) {
  switch (index) {
    case 0:
      Grabar();
      break;
    case 1:
      Salir();
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      dialogo(index);
      break;
    default:
      break;
  }
}

void FrmPN31::mostrarPagina(ke::shell::PageName pagina) {
  if (pagina == ke::shell::paginas::kFrmPN31) return;  // it is the page shown
  // With no earlier navigator the request is dropped.
  if (navegadorAnterior_) navegadorAnterior_->mostrarPagina(pagina);
}

void FrmPN31::enfocar(ke::shell::PageName pagina, const std::string& caja) {
  if (pagina != ke::shell::paginas::kFrmPN31) {
    if (navegadorAnterior_) navegadorAnterior_->enfocar(pagina, caja);
    return;
  }
  // The box is looked up by object name, including controls inside frames; an unknown name is
  // ignored.
  auto* w = findChild<QWidget*>(QString::fromStdString(caja));
  if (!w) return;
  // Added before the loops so that the new box is painted with the rest. If QXKE_TIPCON was marked
  // first and QXKE_CNO comes next, the first has the focus and skips its leave rule, the focus
  // moves, and both end up painted.
  marcadas_.push_back(w);
  // The box takes the focus without its leave rule running on the one before, and every box
  // marked in this check stays painted.
  for (QWidget* m : marcadas_) m->setProperty("keSaltaSalida", m->hasFocus());
  w->setFocus(Qt::OtherFocusReason);
  for (QWidget* m : marcadas_) ke::shell::pintaFoco(m, true);
}

std::vector<int> FrmPN31::Textos() { return {kTextos.begin(), kTextos.end()}; }

}  // namespace ke::contracting
