/*
 * Edits the identification of the hiring project: its name, file number and the entity that
 * carried it out. Form_Activate fills the boxes from ModVar::gtProyecto, and the buttons collect
 * them back into it before comparing or saving. gtProyectoInicial holds the last saved values; it
 * is what the change check compares against and what Restaura_Inicial returns to when edits are
 * discarded. The legal form decides how the entity is identified: while it is blank the entity is
 * treated as a person with a check letter, otherwise the letter box is cleared and disabled.
 */
#include "app/contracting/frm_pn23.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <string>

#include "app/contracting/contract_boxes.h"
#include "app/contracting/contract_checks.h"
#include "app/contracting/contract_texts.h"
#include "app/contracting/contracts_store.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_dni.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "app/shell/text_utf8.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::contracting {
namespace {

using ke::shell::creaCaja;
using ke::shell::creaControl;
using ke::shell::elemento;
using ke::shell::place;
using ke::shell::texto;
namespace tx = texts;
using KEIL05LIB::T_clsIL;

// Captions.
constexpr int kPagina = 14;  // "1/2 Contratacion"
constexpr int kNombreProyecto =
    203;  // "Nombre del proyecto de inserción apoyado por el Departamento ..."
constexpr int kNumeroExpediente = 204;  // "Número de expediente"
constexpr int kDni = 174;               // "DNI"
constexpr int kRazonSocial = 206;       // "Razón social"
constexpr int kEntidadEjecutora = 205;  // "Entidad que ha ejecutado el proyecto"
constexpr int kRecuperarEntidad = 207;  // "Recuperar datos de la entidad"
// Messages.
constexpr int kFaltaNombre = 5041;  // "Debe introducir el nombre del Proyecto."
constexpr int kTituloDatos = 183;   // "Datos del proyecto"
constexpr int kHayQueGrabar = 267;  // "Es necesario que grabe el proyecto."

// The source of Textos(); a text number added above for this page has to be added here too.
constexpr std::array kTextos = {kPagina,      kNombreProyecto,   kNumeroExpediente, kDni,
                                kRazonSocial, kEntidadEjecutora, kRecuperarEntidad, kFaltaNombre,
                                kTituloDatos, kHayQueGrabar};

// Without an ORDER BY the letters appear in whatever order the database returns them.
constexpr const char* kFormasJuridicas = "SELECT * FROM TBQXFORJUR";
// The entity's own company name: gsRazonSocial may carry the department after it.
constexpr const char* kRazonSocialEntidad =
    "SELECT DAGERAZSOCIAL FROM TBQXDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?";

// Shown in the locked RUTAEXP box and never collected, so it doesn't become part of the project
// record.
constexpr const char* kPrefijoExpediente = "9/12/IL";

// The eight page fields that gtProyectoInicial tracks, and the change check's (not QXKE_DISPRO).
constexpr std::array<std::string T_clsIL::*, 7> kTextosPagina = {
    &T_clsIL::QXKE_DENCOR, &T_clsIL::QXKE_FJUPRO, &T_clsIL::QXKE_NIFPRO,   &T_clsIL::QXKE_LETPRO,
    &T_clsIL::QXKE_DISPRO, &T_clsIL::QXKE_RAZPRO, &T_clsIL::QXKE_ANIO_CONT};
// The year is missing here because bComprobarCambiosProyectoC compares it through anioMostrado,
// and the file number because it is not a string.
constexpr std::array<std::string T_clsIL::*, 5> kTextosComparados = {
    &T_clsIL::QXKE_DENCOR, &T_clsIL::QXKE_RAZPRO, &T_clsIL::QXKE_FJUPRO, &T_clsIL::QXKE_NIFPRO,
    &T_clsIL::QXKE_LETPRO};

// The year as the list shows it: "2005" for "2005", "2004" for anything else, so that a stored
// "" and the shown "2004" are one and the same year.
std::string anioMostrado(const std::string& anio) { return anio == "2005" ? "2005" : "2004"; }

std::string trim(const std::string& t) { return std::string(ke::shell::utf8::trimBlanks(t)); }

}  // namespace

// Builds the controls and captions but puts no project data in them; that happens in
// Form_Activate.
FrmPN23::FrmPN23(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmPN23.texto()));
  setFixedSize(780, 496);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 660, 11220, 300);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 1000, 11700, 480);

  // Needs no member: the page owns it as its parent, and nothing changes it later. It is created
  // before the labels and boxes it surrounds so that they are stacked above it.
  auto* marcoNombre = new QGroupBox(this);
  place(marcoNombre, 240, 1560, 11220, 1080);
  for (int i = 0; i < 4; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
  }
  Etiqueta[0]->setWordWrap(true);
  place(Etiqueta[0], 360, 1620, 10980, 480);
  QXKE_NOMPRO =
      creaCaja(this, QStringLiteral("QXKE_NOMPRO"), {.longitud = 100, .mayusculas = true});
  place(QXKE_NOMPRO, 360, 2160, 10980, 330);

  place(Etiqueta[1], 360, 2820, 2400, 330);
  RUTAEXP = creaCaja(this, QStringLiteral("RUTAEXP"), {.bloqueada = true});
  preparaDescripcion(RUTAEXP);
  place(RUTAEXP, 2820, 2820, 1080, 330);
  QXKE_ANIO_EP =
      creaControl<QComboBox>(this, QStringLiteral("QXKE_ANIO_EP"), 3960, 2820, 1080, 330);
  QXKE_NUMEXP_EP = creaCaja(this, QStringLiteral("QXKE_NUMEXP_EP"),
                            {.longitud = 4,
                             .teclas = ke::ui::KeyFilter::Digits,
                             .alineacion = Qt::AlignCenter,
                             .seleccionaAlEntrar = true,
                             .alSalir = [this] {
                               // Rewrites the text as the number it stands for, so "0012" becomes
                               // "12" and the box shows what Recoge_Pantalla will store. Four
                               // digits at most keep the value well inside 32 bits.
                               QXKE_NUMEXP_EP->setText(QString::number(static_cast<std::int32_t>(
                                   ke::shell::leeValor(QXKE_NUMEXP_EP->text().toStdString()))));
                             }});
  place(QXKE_NUMEXP_EP, 5100, 2820, 900, 330);

  fraTipo = creaControl<QGroupBox>(this, QStringLiteral("fraTipo"), 240, 3360, 11220, 1560);
  place(Etiqueta[2], 480, 3840, 900, 330);
  QXKE_FJUPRO = new QComboBox(this);
  QXKE_FJUPRO->setObjectName(QStringLiteral("QXKE_FJUPRO"));
  ke::shell::soloDeLaLista(QXKE_FJUPRO);
  place(QXKE_FJUPRO, 1440, 3840, 900, 330);
  // No digit filter here, unlike the file number, because the identification may begin with a
  // letter: letraCoincide looks for X, T or W in the first position.
  QXKE_NIFPRO = creaCaja(
      this, QStringLiteral("QXKE_NIFPRO"),
      {.longitud = 9, .mayusculas = true, .alineacion = Qt::AlignCenter, .alSalir = [this] {
         QXKE_NIFPRO_LostFocus();
       }});
  place(QXKE_NIFPRO, 2400, 3840, 1560, 330);
  QXKE_LETPRO = creaCaja(this, QStringLiteral("QXKE_LETPRO"),
                         {.longitud = 1,
                          .mayusculas = true,
                          .alineacion = Qt::AlignCenter,
                          .seleccionaAlEntrar = true,
                          .alSalir = [this] { QXKE_LETPRO_LostFocus(); }});
  place(QXKE_LETPRO, 4020, 3840, 450, 330);
  // Never visible; it carries QXKE_DISPRO between the record and the page so that Copia_Entidad
  // can change it and Recoge_Pantalla can collect it with the rest.
  QXKE_DISPRO = creaCaja(this, QStringLiteral("QXKE_DISPRO"));
  QXKE_DISPRO->hide();
  Boton3 = creaControl<QToolButton>(this, QStringLiteral("Boton_3"), 10680, 3780, 540, 450);
  Boton3->setIcon(QIcon(QStringLiteral(":/icons/EDIFICIO.png")));
  Boton3->setIconSize(QSize(22, 22));
  place(Etiqueta[3], 480, 4380, 2160, 330);
  QXKE_RAZPRO = creaCaja(this, QStringLiteral("QXKE_RAZPRO"), {.longitud = 50, .mayusculas = true});
  place(QXKE_RAZPRO, 2700, 4380, 7500, 330);

  for (int i = 0; i < 3; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  Boton[2]->setIcon(QIcon(QStringLiteral(":/icons/GENERAR.png")));
  Boton[0]->setIcon(QIcon(QStringLiteral(":/icons/SIGUIENTE.png")));
  place(Boton[2], 4500, 6660, 1800, 480);
  place(Boton[1], 8100, 6660, 1620, 480);
  place(Boton[0], 9840, 6660, 1740, 480);
  connect(Boton3, &QToolButton::clicked, this, [this] { Boton_Click(3); });
  // Qt emits activated only for a choice made by the user. Code that changes the legal form, such
  // as Carga_Pantalla and Copia_Entidad, must therefore have reglaLetra run separately.
  connect(QXKE_FJUPRO, &QComboBox::activated, this, [this](int) { QXKE_FJUPRO_Click(); });

  // Opening: the project's number, the captions, the lock (silent when it cannot be taken,
  // as for every page that locks).
  ke::shell::loadOpenProject();
  Carga_Textos();
}

void FrmPN23::Carga_Textos() {
  BarraPW21->setTitulo(texto(tx::kTituloLinea));
  BarraPW21->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW22->setTitulo(texto(kPagina));
  Boton[0]->setText(texto(tx::kSiguiente) + QStringLiteral(" >>"));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
  Boton[2]->setText(texto(tx::kGrabar));
  Boton3->setToolTip(texto(kRecuperarEntidad));
  Etiqueta[0]->setText(texto(kNombreProyecto));
  Etiqueta[1]->setText(texto(kNumeroExpediente));
  Etiqueta[2]->setText(texto(kDni));
  Etiqueta[3]->setText(texto(kRazonSocial));
  fraTipo->setTitle(texto(kEntidadEjecutora));
}

void FrmPN23::Carga_Formas_Juridicas() {
  ke::shell::ConsultaPagina consulta(ke::shell::BaseDatos::Auxiliar);
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(kFormasJuridicas);
  if (!rs) return;  // the list keeps what it had; the rest of the page works without it
  // Emptied only once the query has succeeded, which is what lets a failed one keep the old list.
  QXKE_FJUPRO->clear();
  // The blank first entry lets the user go back to no legal form, which the page treats as a
  // person.
  QXKE_FJUPRO->addItem(QString());
  for (; !rs->eof(); rs->moveNext()) {
    QXKE_FJUPRO->addItem(QString::fromStdString(rs->text("id_letra")));
  }
}

// Fills the boxes from gtProyecto on each activation, so text that has not been collected by then
// is replaced.
void FrmPN23::Carga_Pantalla() {
  const T_clsIL& p = ModVar::gtProyecto;
  // Has to precede setEditText below, because clearing the list also clears the text of an
  // editable combo box.
  Carga_Formas_Juridicas();
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_NOMPRO->setText(QString::fromStdString(p.QXKE_DENCOR));
  RUTAEXP->setText(QString::fromLatin1(kPrefijoExpediente));
  // Cleared before filling, since this runs on every activation and the years would otherwise pile
  // up.
  QXKE_ANIO_EP->clear();
  QXKE_ANIO_EP->addItems({QStringLiteral("2004"), QStringLiteral("2005")});
  QXKE_NUMEXP_EP->setText(QString::number(p.QXKE_NUMEXP_CONT));
  // Relies on the order of the two items just added. Any year but "2005", an empty one included,
  // is shown as 2004, the same rule as in anioMostrado.
  QXKE_ANIO_EP->setCurrentIndex(p.QXKE_ANIO_CONT == "2005" ? 1 : 0);
  // Writes the text without needing a matching item, so the stored legal form is visible even when
  // the list could not be read.
  QXKE_FJUPRO->setEditText(QString::fromStdString(p.QXKE_FJUPRO));
  QXKE_NIFPRO->setText(QString::fromStdString(p.QXKE_NIFPRO));
  QXKE_DISPRO->setText(QString::fromStdString(p.QXKE_DISPRO));
  QXKE_LETPRO->setText(QString::fromStdString(p.QXKE_LETPRO));
  QXKE_RAZPRO->setText(QString::fromStdString(p.QXKE_RAZPRO));
}

// Copies the boxes into gtProyecto unchecked. Only the NIF is trimmed; the other texts go in as
// typed. An empty stored year comes back as "2004", because that is what the list shows.
void FrmPN23::Recoge_Pantalla() {
  T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_DENCOR = QXKE_NOMPRO->text().toStdString();
  p.QXKE_ANIO_CONT = QXKE_ANIO_EP->currentText().toStdString();
  p.QXKE_NUMEXP_CONT =
      static_cast<std::int32_t>(ke::shell::leeValor(QXKE_NUMEXP_EP->text().toStdString()));
  p.QXKE_FJUPRO = QXKE_FJUPRO->currentText().toStdString();
  p.QXKE_NIFPRO = trim(QXKE_NIFPRO->text().toStdString());
  p.QXKE_LETPRO = QXKE_LETPRO->text().toStdString();
  p.QXKE_DISPRO = QXKE_DISPRO->text().toStdString();
  p.QXKE_RAZPRO = QXKE_RAZPRO->text().toStdString();
}

// Makes the collected values the new reference for the change check. Grabar calls it only after a
// successful save, otherwise unsaved edits would pass for saved ones.
void FrmPN23::Recoge_Pantalla_Inicial() {
  // The boxes were just collected into gtProyecto, so the copy takes the same values.
  for (auto campo : kTextosPagina) ModVar::gtProyectoInicial.*campo = ModVar::gtProyecto.*campo;
  ModVar::gtProyectoInicial.QXKE_NUMEXP_CONT = ModVar::gtProyecto.QXKE_NUMEXP_CONT;
}

// Returns true when nothing has changed. A stored year of "" against a collected "2004" counts as
// equal, while "" against "2005" counts as a change.
bool FrmPN23::bComprobarCambiosProyectoC() const {
  const T_clsIL& a = ModVar::gtProyecto;
  const T_clsIL& b = ModVar::gtProyectoInicial;
  for (auto campo : kTextosComparados) {
    if (a.*campo != b.*campo) return false;
  }
  if (anioMostrado(a.QXKE_ANIO_CONT) != anioMostrado(b.QXKE_ANIO_CONT)) return false;
  return a.QXKE_NUMEXP_CONT == b.QXKE_NUMEXP_CONT;
}

// Undoes Recoge_Pantalla in the record when the user discards the edits. The boxes are not
// rewritten.
void FrmPN23::Restaura_Inicial() {
  for (auto campo : kTextosPagina) ModVar::gtProyecto.*campo = ModVar::gtProyectoInicial.*campo;
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = ModVar::gtProyectoInicial.QXKE_NUMEXP_CONT;
}

// Enables the letter box only while the legal form is blank. The background is set by hand from
// the page's own palette, so that a disabled box takes the button colour and looks locked.
void FrmPN23::reglaLetra() {
  const bool persona = trim(QXKE_FJUPRO->currentText().toStdString()).empty();
  QXKE_LETPRO->setEnabled(persona);
  QPalette p = QXKE_LETPRO->palette();
  p.setColor(QPalette::Base,
             persona ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
  QXKE_LETPRO->setPalette(p);
}

void FrmPN23::Form_Activate() {
  ke::ui::Hourglass hourglass;
  Carga_Pantalla();
  // Must follow Carga_Pantalla, because it reads the legal form that has just been put in the box.
  reglaLetra();
}

// Picking a legal form drops the letter, which belongs to a person; picking the blank entry keeps
// the text and only enables the box again.
void FrmPN23::QXKE_FJUPRO_Click() {
  if (!trim(QXKE_FJUPRO->currentText().toStdString()).empty()) QXKE_LETPRO->clear();
  reglaLetra();
}

// Compares the typed letter, in upper case, with the one calculated for identificacion. The caller
// adds the leading character: NIF 12345678 arrives as "012345678", and a typed "z" is compared as
// "Z".
bool FrmPN23::letraCoincide(const std::string& identificacion) const {
  const std::u32string nif = ke::shell::utf8::toCodePoints(QXKE_NIFPRO->text().toStdString());
  const char32_t primera = nif.empty() ? U' ' : ModUtil::Convierte_Mayusculas(nif[0]);
  // The first character comes from the NIF box and not from the argument, whose first position is
  // the prefix. An empty box gives a space, which is not foreign.
  const bool extranjero = primera == U'X' || primera == U'T' || primera == U'W';
  const std::string esperada = ModDNI::Calcula_Letra_NIF(extranjero, "", identificacion);
  const std::string letra = ModUtil::Convierte_Mayusculas_Texto(QXKE_LETPRO->text().toStdString());
  return esperada == letra;
}

void FrmPN23::QXKE_NIFPRO_LostFocus() {
  ke::shell::pintaFoco(QXKE_NIFPRO, false);
  const std::string nif = QXKE_NIFPRO->text().toStdString();
  // With either part still blank there is nothing to compare, so the user can fill the two boxes
  // in any order.
  if (trim(nif).empty() || trim(QXKE_LETPRO->text().toStdString()).empty()) return;
  const std::string fj = QXKE_FJUPRO->currentText().toStdString();
  if (letraCoincide((fj.empty() ? std::string("0") : fj) + nif)) return;
  ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kLetraDni, kMensajeAviso, kBotonesAceptar);
  QXKE_LETPRO->clear();
  ke::shell::pintaFoco(QXKE_LETPRO, true);
  // The letter box is disabled while a legal form is set, and a disabled widget can't take the
  // focus.
  if (QXKE_LETPRO->isEnabled()) QXKE_LETPRO->setFocus(Qt::OtherFocusReason);
}

// Uses the fixed prefix "0" because this box can be entered only without a legal form.
void FrmPN23::QXKE_LETPRO_LostFocus() {
  const std::string nif = trim(QXKE_NIFPRO->text().toStdString());
  if (!nif.empty() && !trim(QXKE_LETPRO->text().toStdString()).empty() &&
      !letraCoincide("0" + nif)) {
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kLetraDni, kMensajeAviso,
                               kBotonesAceptar);
    QXKE_LETPRO->clear();
    QXKE_LETPRO->setFocus(Qt::OtherFocusReason);
    // Returns before the last line so that the box the user is sent back to keeps its focus
    // colour.
    return;
  }
  ke::shell::pintaFoco(QXKE_LETPRO, false);
}

// Saves in a fixed order: collect, check the name, check the identification, validate the project,
// store, and only then renew the snapshot and the lock. Each failure returns early with the
// collected values still in gtProyecto and the old snapshot in place, so the change check goes on
// reporting them as unsaved.
void FrmPN23::Grabar() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  T_clsIL& p = ModVar::gtProyecto;
  if (trim(p.QXKE_DENCOR).empty()) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncompletosDatos, kFaltaNombre, kMensajeError,
                               kBotonesAceptar);
    QXKE_NOMPRO->clear();
    QXKE_NOMPRO->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The entity is optional as a whole: if legal form, NIF and letter are all blank the check is
  // skipped, but filling in one of them makes it apply.
  if (!trim(p.QXKE_FJUPRO).empty() || !trim(QXKE_NIFPRO->text().toStdString()).empty() ||
      !trim(p.QXKE_LETPRO).empty()) {
    bool extranjero = false;
    const bool persona = trim(p.QXKE_FJUPRO).empty();
    ke::ui::hourglassReset();
    // A person is checked with the prefix "0" and the letter, for example "012345678" with "Z".
    // With a legal form, say B, the form is passed separately, the number becomes " 12345678" and
    // the letter is left empty. Zero means accepted.
    const std::int16_t resultado =
        persona ? ModDNI::Valida_NIF(extranjero, "", "0" + p.QXKE_NIFPRO, p.QXKE_LETPRO)
                : ModDNI::Valida_NIF(extranjero, p.QXKE_FJUPRO, " " + p.QXKE_NIFPRO, "");
    if (resultado != 0) {
      QXKE_NIFPRO->clear();
      QXKE_NIFPRO->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  ke::ui::hourglassReset();
  if (!ModUtil::Valida_Proyecto_Contratacion(p.QXKE_NUMEXP_CONT)) return;
  std::string error;
  if (Graba_Proyecto_Contratacion(error) != ResultadoGrabado::Grabado) {
    // Never a silent "saved": the snapshot, the mode and the lock stay as they were.
    ke::shell::showTextMessage(tx::kTituloErrorBase, tx::kNoGrabado, {error}, kMensajeError,
                               kBotonesAceptar);
    return;
  }
  Recoge_Pantalla_Inicial();
  ke::shell::lockOpenProject();
}

// Fills the entity boxes from the entity in the session globals. Only the boxes change; gtProyecto
// receives the values the next time the page is collected.
void FrmPN23::Copia_Entidad() {
  ke::ui::Hourglass hourglass;
  std::string razon;
  {
    ke::shell::ConsultaPagina consulta;
    const KEIL05LIB::RecordsetPtr rs =
        consulta.abre(kRazonSocialEntidad, {ModVar::gsNif, ModVar::gsDiscrimi});
    // A failed query leaves before any box is touched. A query that finds no row is not an error:
    // razon stays empty and the company name is blanked.
    if (!rs) {
      ke::ui::hourglassReset();
      consulta.avisa(tx::kTituloErrorBase);
      return;
    }
    if (!rs->eof()) razon = rs->text("DAGERAZSOCIAL");
  }
  QXKE_FJUPRO->setEditText(QString::fromStdString(ModVar::gsFJ));
  const std::u32string nif = ke::shell::utf8::toCodePoints(ModVar::gsNif);
  // Keeps the last eight characters, so "012345678" becomes "12345678"; eight or fewer stay whole.
  // Counting code points instead of bytes avoids cutting a character in two.
  QXKE_NIFPRO->setText(QString::fromStdString(
      ke::shell::utf8::encode(nif.size() > 8 ? nif.substr(nif.size() - 8) : nif)));
  QXKE_LETPRO->clear();
  QXKE_DISPRO->setText(QString::fromStdString(ModVar::gsDiscrimi));
  QXKE_RAZPRO->setText(QString::fromStdString(razon));
  // Setting the legal form from code doesn't trigger QXKE_FJUPRO_Click, so the letter box is
  // adjusted here.
  reglaLetra();
}

void FrmPN23::Boton_Click(int index) {
  switch (index) {
    case 0: {
      // A project still in "NUEVO" mode can't move on to the next page until it has been saved.
      if (ModVar::gsModoProyecto == "NUEVO") {
        ke::shell::showTextMessage(kTituloDatos, kHayQueGrabar, kMensajeAviso, kBotonesAceptar);
        return;
      }
      Recoge_Pantalla();
      if (!bComprobarCambiosProyectoC()) {
        if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                       kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
          return;
        }
        // The next page works with the same global record, so discarded edits have to be taken out
        // of it before leaving.
        Restaura_Inicial();
      }
      ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPN2);
      break;
    }
    case 1: {
      ke::ui::Hourglass hourglass;
      Recoge_Pantalla();
      if (!bComprobarCambiosProyectoC()) {
        ke::ui::hourglassReset();
        if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                       kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
          return;
        }
      }
      // Nothing is restored on this way out, since the project is closed rather than carried on to
      // another page.
      ke::shell::closeProject();
      ke::shell::showPageInstead(this, ke::shell::paginas::kFrmProy);
      break;
    }
    case 2:
      Grabar();
      break;
    case 3:
      Copia_Entidad();
      break;
    default:
      break;
  }
}

std::vector<int> FrmPN23::Textos() { return {kTextos.begin(), kTextos.end()}; }

}  // namespace ke::contracting
