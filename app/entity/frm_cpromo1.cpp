/*
 * Edits one staff member of the centre, new or existing according to ModVar::gsModoPersonaCP,
 * which the centre form sets before opening this page. The constructor builds the boxes, then
 * either asks for a new number or loads the member named by ModVar::giIdPersonaCP, and clears the
 * change flag last. Grabar returns to the centre form only after a successful store and raises
 * ModVar::gbCambiosCentroCP first, so that the centre form knows its completeness flag has to be
 * judged again. Salir returns without storing, after a question if something was edited.
 */
#include "app/entity/frm_cpromo1.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <array>

#include "app/entity/centro_promotor.h"
#include "app/entity/data_pages.h"
#include "app/entity/entity_texts.h"
#include "app/entity/frm_cpromo.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/ado/error.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::entity {
namespace {

using ke::shell::place;
using ke::shell::showTextMessage;
using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kTemporal = 56;    // "Temporal"
constexpr int kIndefinido = 57;  // "Indefinido"
// Messages.
constexpr int kNoGrabada = 5061;  // "No se han podido grabar los datos de la persona: %1"
// Shown when the store answers SinNumero, that is, when it had no number to give to a new member.
constexpr int kSinNumero = 5062;  // "No se pueden añadir más personas: …"
// Shown for any other result that is not Grabada.
constexpr int kNoExiste = 5063;   // "La persona ya no existe y no se ha grabado."
// Returned by textos(); a string number newly used on this page belongs here too.
constexpr std::array kTextos = {kTemporal,
                                kIndefinido,
                                kNoGrabada,
                                kSinNumero,
                                kNoExiste,
                                tx::kDatosCentroPromotor,
                                tx::kApellido1,
                                tx::kApellido2,
                                tx::kNombre,
                                tx::kTipoContrato,
                                tx::kTitulacion,
                                tx::kSalir,
                                tx::kGrabar,
                                tx::kCambiosSinGrabar,
                                tx::kTituloConfirmarSalir,
                                tx::kTituloErrorGrabar,
                                tx::kCentroNoLeido};

constexpr int kAnchoPagina = 11820;

}  // namespace

frmCPromo1::frmCPromo1(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QString::fromLatin1(ke::shell::paginas::kfrmCPromo1.texto()));
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  place(BarraPW21, 0, 0, kAnchoPagina, 630);
  BarraPW21->setTitleFont(10, true);
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  place(BarraPW22, 0, 660, kAnchoPagina, 630);
  BarraPW22->setTitleFont(10, false);

  for (int i = 0; i < 5; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  // Maximum lengths by box index, not by screen position: the 50 belongs to box 1, the name, and
  // the other three boxes take 150.
  const int maximos[4] = {150, 50, 150, 150};
  for (int i = 0; i < 4; ++i) {
    Dato[i] = ke::shell::creaCaja(
        this, QStringLiteral("Dato_%1").arg(i),
        {.longitud = maximos[i], .mayusculas = true, .seleccionaAlEntrar = true});
    // textEdited fires for the user's edits and not for setText, so Carga_Persona does not set the
    // flag through the boxes.
    connect(Dato[i], &QLineEdit::textEdited, this, [this] { mbCambios = true; });
  }
  // Top to bottom: first surname, second surname, name, contract, degree.
  const int top = 1800;
  const int paso = 600;
  // Indexes do not follow the screen order. The second surname is label 4 with box 3, on the
  // second line, while label 3 goes with box 2, the degree, on the last. Check the pairs here
  // before adding or moving a field.
  place(Etiqueta[0], 600, top, 3000, 315);
  place(Dato[0], 3720, top - 30, 7200, 345);
  place(Etiqueta[4], 600, top + paso, 3000, 315);
  place(Dato[3], 3720, top + paso - 30, 7200, 345);
  place(Etiqueta[1], 600, top + 2 * paso, 3000, 315);
  place(Dato[1], 3720, top + 2 * paso - 30, 4800, 345);
  place(Etiqueta[2], 600, top + 3 * paso, 3000, 315);
  auto* marco = new QGroupBox(this);  // the two contract buttons exclude each other
  marco->setFlat(true);
  marco->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
  place(marco, 3660, top + 3 * paso - 60, 5400, 405);
  obTipoCont1 = new QRadioButton(marco);
  obTipoCont1->setObjectName(QStringLiteral("obTipoCont1"));
  place(obTipoCont1, 60, 30, 2400, 345);
  obTipoCont2 = new QRadioButton(marco);
  obTipoCont2->setObjectName(QStringLiteral("obTipoCont2"));
  place(obTipoCont2, 2640, 30, 2400, 345);
  for (QRadioButton* rb : {obTipoCont1, obTipoCont2}) {
    connect(rb, &QRadioButton::pressed, this, [this] { mbCambios = true; });
    // Checking the stored contract in Carga_Persona fires this too, so the constructor clears
    // mbCambios after loading.
    connect(rb, &QRadioButton::toggled, this, [this] { mbCambios = true; });
  }
  place(Etiqueta[3], 600, top + 4 * paso, 3000, 315);
  place(Dato[2], 3720, top + 4 * paso - 30, 7200, 345);

  Boton[1] = new QToolButton(this);
  Boton[1]->setIcon(ke::shell::resourceIcon("SALIR"));
  Boton[0] = new QToolButton(this);
  Boton[0]->setIcon(ke::shell::resourceIcon("ACEPTAR"));
  place(Boton[1], 240, 6600, 1920, 600);
  place(Boton[0], kAnchoPagina - 240 - 1920, 6600, 1920, 600);
  // Grabar is 0 and Salir 1 here, unlike the centre form, where Salir is 1 and Grabar 2.
  for (int i = 0; i < 2; ++i) {
    Boton[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
    Boton[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Boton[i]->setIconSize(QSize(24, 24));
    connect(Boton[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  Inicializa_Pantalla();
  // Only "1" means a new member; any other value loads an existing one.
  if (ModVar::gsModoPersonaCP == "1") {
    Obten_Id_PersonaCP();
  } else {
    Carga_Persona();
  }
  // Must stay after the load, or opening a member with a stored contract would already count as an
  // edit and Salir would ask for no reason.
  mbCambios = false;
}

void frmCPromo1::Inicializa_Pantalla() {
  BarraPW21->setTitulo(tituloEntidad());
  BarraPW21->setSubtitulo(subtituloEntidad());
  BarraPW22->setSubtitulo(texto(tx::kDatosCentroPromotor));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
  Boton[0]->setText(texto(tx::kGrabar));
  Boton[0]->setToolTip(texto(tx::kGrabar));
  Etiqueta[0]->setText(texto(tx::kApellido1));
  Etiqueta[4]->setText(texto(tx::kApellido2));
  Etiqueta[1]->setText(texto(tx::kNombre));
  Etiqueta[2]->setText(texto(tx::kTipoContrato));
  Etiqueta[3]->setText(texto(tx::kTitulacion));
  obTipoCont1->setText(texto(kTemporal));
  obTipoCont2->setText(texto(kIndefinido));
}

// Only proposes a number. If none is available, giIdPersonaCP keeps its earlier value; a read
// error is reported and the form still opens.
void frmCPromo1::Obten_Id_PersonaCP() {
  // The number shown to nobody: the store takes the number again inside its transaction.
  try {
    if (const auto numero = siguienteNumeroPersona()) ModVar::giIdPersonaCP = *numero;
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(tx::kCentroNoLeido, e);
  }
}

// Fills the form from the stored member. Both a read error and a missing row leave it open and
// empty, and a later Grabar on a missing member is answered by the store's result.
void frmCPromo1::Carga_Persona() {
  std::optional<PersonaCP> p;
  try {
    p = leePersona(ModVar::giIdPersonaCP);
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(tx::kCentroNoLeido, e);  // the boxes stay empty
    return;
  }
  if (!p) return;  // deleted meanwhile: the boxes stay empty
  Dato[0]->setText(QString::fromStdString(p->Apellido1));
  Dato[3]->setText(QString::fromStdString(p->Apellido2));
  Dato[1]->setText(QString::fromStdString(p->Nombre));
  Dato[2]->setText(QString::fromStdString(p->Titulacion));
  // 0 is "Temporal" and any other number "Indefinido". Without a stored value neither button is
  // checked.
  if (p->TipoContrato) (*p->TipoContrato == 0 ? obTipoCont1 : obTipoCont2)->setChecked(true);
}

// Copies the boxes as they are, with no check for blanks, and leaves the contract without a value
// when neither button is checked. Exceptions and refusals both return before volver(), so the
// typed text is kept.
void frmCPromo1::Graba_Persona() {
  PersonaCP p;
  p.Apellido1 = Dato[0]->text().toStdString();
  p.Apellido2 = Dato[3]->text().toStdString();
  p.Nombre = Dato[1]->text().toStdString();
  p.Titulacion = Dato[2]->text().toStdString();
  if (obTipoCont1->isChecked()) p.TipoContrato = 0;
  if (obTipoCont2->isChecked()) p.TipoContrato = 1;
  ResultadoPersona resultado;
  try {
    // The first argument tells the store whether to add a member or change one, from the same mode
    // that the constructor used.
    resultado = grabaPersona(ModVar::gsModoPersonaCP == "1", ModVar::giIdPersonaCP, p);
  } catch (const ke::ado::Error& e) {
    avisaFalloCentro(kNoGrabada, e);
    return;
  }
  if (resultado != ResultadoPersona::Grabada) {
    // Boton_Click holds an hourglass during the store, so the wait is ended before the message
    // opens.
    ke::ui::hourglassReset();
    showTextMessage(tx::kTituloErrorGrabar,
                    resultado == ResultadoPersona::SinNumero ? kSinNumero : kNoExiste,
                    kMensajeAviso, kBotonesAceptar);
    return;
  }
  // The centre form stores the flag of the staff as stored now when the user leaves it.
  ModVar::gbCambiosCentroCP = true;
  // Comes after the global is set, because the centre form's constructor reads and clears it as it
  // opens.
  volver();
}

void frmCPromo1::Boton_Click(int index) {
  if (index == 0) {
    ke::ui::Hourglass hourglass;
    Graba_Persona();
  } else if (index == 1) {
    // With nothing edited the question is skipped. Leaving this way does not touch
    // gbCambiosCentroCP, so a change that was pending before this form opened is still pending
    // afterwards.
    if (mbCambios && showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                     kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;  // the form stays open with what was typed
    }
    volver();
  }
}

// Replaces this page with a new centre form, which reads the staff list again and so shows the
// stored change.
void frmCPromo1::volver() { ke::shell::showPageInstead(this, ke::shell::paginas::kFrmCPromo); }

std::span<const int> frmCPromo1::textos() { return kTextos; }

}  // namespace ke::entity
