/*
 * Builds a form over ModVar::gtProyecto and carries text between its boxes and that shared record.
 * The constructor creates the widgets, sets the captions and, for a stored project, fills the
 * boxes before it asks for the edit lock. Recoge_Pantalla makes the opposite copy, so it and
 * Carga_Pantalla must pair the same box with the same field. A refused lock is remembered in
 * salirAlActivar_ and acted on by Form_Activate, once the page is shown. Boton_Click holds back
 * one move while the name is empty and leaves the rest to the base page.
 */
#include "app/projects/frm_pn1.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "app/projects/insertion_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "platform/widgets/field_behaviour.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kAreaTema = 20;        // "Area y tema del proyecto"
constexpr int kObjetivos = 170;      // "Objetivos específicos de la acción"
constexpr int kTipoInsercion = 171;  // "Tipo de inserción laboral"
constexpr int kTelefono = 176;       // "Teléfono"
constexpr int kCuentaAjena = 181;    // "Cuenta ajena"
constexpr int kCuentaPropia = 182;   // "Cuenta propia"
constexpr int kResponsable = 184;    // "Responsable del proyecto"
// Messages.
constexpr int kFaltaDato = 5007;  // "Debe introducir el dato."

// Every number the page shows.
constexpr std::array kTextos = {kAreaTema,
                                kObjetivos,
                                kTipoInsercion,
                                kTelefono,
                                kCuentaAjena,
                                kCuentaPropia,
                                kResponsable,
                                tx::kDatosProyecto,
                                tx::kDenominacion,
                                tx::kNombre,
                                kFaltaDato,
                                tx::kModificarProyecto,
                                tx::kTituloIncompletos,
                                tx::kModificadoPorOtro};

// Indexed like Dato, so the phone in Dato[4] gets 15 characters. Entry 1 keeps the other indexes
// aligned: Dato[1] is created through creaCajaLarga, which is given no length.
constexpr int kLongitudes[5] = {100, 0, 150, 50, 15};  // 0: no limit

// Hides the two widget classes of Dato from the callers. A null pointer or a widget of another
// class fails both casts and gives an empty text.
QString textoDe(const QWidget* w) {
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return text->toPlainText();
  return {};
}

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

frmPN1::frmPN1(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kfrmPN1, 1, parent) {
  auto* marco = new QVBoxLayout(cuerpo());
  marco->setContentsMargins(0, 0, 0, 0);
  EtiquetaPag1 = new QFrame(cuerpo());
  EtiquetaPag1->setObjectName(QStringLiteral("EtiquetaPag1"));
  EtiquetaPag1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  marco->addWidget(EtiquetaPag1);
  auto* dentro = new QVBoxLayout(EtiquetaPag1);

  for (int i = 0; i < 5; ++i) {
    if (i == 1) {
      auto* box = ke::shell::creaCajaLarga(EtiquetaPag1, QString(),
                                           {.mayusculas = true, .seleccionaAlEntrar = true});
      box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      Dato[i] = box;
    } else {
      Dato[i] = ke::shell::creaCaja(
          EtiquetaPag1, QString(),
          {.longitud = kLongitudes[i], .mayusculas = true, .seleccionaAlEntrar = true});
    }
    Dato[i]->setObjectName(QStringLiteral("Dato_%1").arg(i));
  }
  // Positions 4 and 5 are skipped and stay null, so a loop over the whole of Etiqueta has to test
  // for that.
  for (int i : {0, 1, 2, 3, 6, 7}) {
    Etiqueta[i] = new QLabel(EtiquetaPag1);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    Etiqueta[i]->setWordWrap(true);
  }

  // The boxes and labels were created as children of EtiquetaPag1; adding them to the layout of
  // Frame1 or Frame2 makes that group box their parent. Qt then deletes them with the page.
  Frame1 = new QGroupBox(EtiquetaPag1);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* datos = new QGridLayout(Frame1);
  datos->addWidget(Etiqueta[0], 0, 0);
  datos->addWidget(Dato[0], 0, 1);
  datos->addWidget(Etiqueta[1], 1, 0, Qt::AlignTop);
  datos->addWidget(Dato[1], 1, 1);
  // From here the label and box numbers part: Etiqueta[3] stands beside Dato[2], while Etiqueta[2]
  // is the caption of the radio buttons.
  datos->addWidget(Etiqueta[3], 2, 0);
  datos->addWidget(Dato[2], 2, 1);
  // The two radio buttons have this group box as their parent, which makes them exclusive:
  // checking one clears the other.
  fraTipo = new QGroupBox(Frame1);
  fraTipo->setObjectName(QStringLiteral("fraTipo"));
  auto* tipo = new QHBoxLayout(fraTipo);
  OpCA = new QRadioButton(fraTipo);
  OpCA->setObjectName(QStringLiteral("OpCA"));
  OpCP = new QRadioButton(fraTipo);
  OpCP->setObjectName(QStringLiteral("OpCP"));
  tipo->addWidget(OpCA);
  tipo->addWidget(OpCP);
  tipo->addStretch(1);
  datos->addWidget(Etiqueta[2], 3, 0);
  datos->addWidget(fraTipo, 3, 1);
  datos->setColumnStretch(1, 1);
  datos->setColumnMinimumWidth(0, 200);
  // The row of the objectives takes the spare height of the group, as the single-line boxes gain
  // nothing from it.
  datos->setRowStretch(1, 1);
  dentro->addWidget(Frame1, 3);

  Frame2 = new QGroupBox(EtiquetaPag1);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* responsable = new QGridLayout(Frame2);
  responsable->addWidget(Etiqueta[6], 0, 0);
  responsable->addWidget(Dato[3], 0, 1);
  responsable->addWidget(Etiqueta[7], 1, 0);
  responsable->addWidget(Dato[4], 1, 1);
  responsable->setColumnStretch(1, 1);
  responsable->setColumnMinimumWidth(0, 200);
  dentro->addWidget(Frame2, 0);

  Carga_Textos();
  // The load: a new project keeps its empty boxes with "Cuenta ajena"; a stored one is filled
  // and then locked.
  OpCA->setChecked(true);
  if (ModVar::gsModoProyecto == "MODIFICAR") {
    Carga_Pantalla();
    // A lock that cannot be set for a database failure is silent, as every lock; a lock that
    // another user holds means two users on one project, which is refused.
    salirAlActivar_ = ke::shell::lockOpenProject() == ke::shell::LockOutcome::NotTaken;
  }
}

// Holds the numbers of the messages as well as the captions. Carga_Textos names its numbers one by
// one and does not read this list, so a new caption has to be added in both places.
std::span<const int> frmPN1::textos() { return kTextos; }

void frmPN1::Carga_Textos() {
  Etiqueta[0]->setText(texto(tx::kDenominacion));
  Etiqueta[1]->setText(texto(kObjetivos));
  Etiqueta[2]->setText(texto(kTipoInsercion));
  Etiqueta[3]->setText(texto(kAreaTema));
  Etiqueta[6]->setText(texto(tx::kNombre));
  Etiqueta[7]->setText(texto(kTelefono));
  OpCA->setText(texto(kCuentaAjena));
  OpCP->setText(texto(kCuentaPropia));
  Frame1->setTitle(texto(tx::kDatosProyecto));
  Frame2->setTitle(texto(kResponsable));
}

// An index outside 0 to 4 gives an empty text, the same answer as an empty box.
QString frmPN1::textoDato(int index) const {
  if (index < 0 || index >= 5) return {};
  return textoDe(Dato[index]);
}

// One of the two casts fits a given box, and the other yields null and is skipped. An index
// outside 0 to 4 changes nothing.
void frmPN1::ponDato(int index, const QString& text) {
  if (index < 0 || index >= 5) return;
  if (auto* line = qobject_cast<QLineEdit*>(Dato[index])) line->setText(text);
  if (auto* box = qobject_cast<QPlainTextEdit*>(Dato[index])) box->setPlainText(text);
}

// A kind other than "CP", an empty one included, selects OpCA. Recoge_Pantalla will then store it
// as "CA".
void frmPN1::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  ponDato(0, QString::fromStdString(p.QXKE_DENCOR));
  (p.QXKE_IN_TIPO == "CP" ? OpCP : OpCA)->setChecked(true);
  ponDato(1, QString::fromStdString(p.QXKE_OBJESPACC));
  ponDato(2, QString::fromStdString(p.QXKE_AREATEMA));
  ponDato(3, QString::fromStdString(p.QXKE_RESP));
  ponDato(4, QString::fromStdString(p.QXKE_TELRES));
}

// Overwrites the page's fields in the shared record without checking them; the test for an empty
// name belongs to Boton_Click. QXKE_ACCI is set to "I" on each call, whatever it held before.
void frmPN1::Recoge_Pantalla() {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_ACCI = "I";
  p.QXKE_DENCOR = utf8(textoDato(0));
  p.QXKE_IN_TIPO = OpCA->isChecked() ? "CA" : "CP";
  p.QXKE_OBJESPACC = utf8(textoDato(1));
  p.QXKE_AREATEMA = utf8(textoDato(2));
  p.QXKE_RESP = utf8(textoDato(3));
  p.QXKE_TELRES = utf8(textoDato(4));
}

bool frmPN1::Comprueba_Denominacion() const { return !textoDato(0).isEmpty(); }

// Index 0 is the one move that needs a name. The other buttons go straight to the base page, so a
// user can leave with the name still empty.
void frmPN1::Boton_Click(int index) {
  if (index == 0 && !Comprueba_Denominacion()) {
    ke::shell::showTextMessage(tx::kTituloIncompletos, kFaltaDato, kMensajeAviso, kBotonesAceptar);
    Dato[0]->setFocus();
    return;
  }
  PaginaInsercion::Boton_Click(index);
}

void frmPN1::Form_Activate() {
  // No effect on the data: the boxes keep what they hold while the project stays open.
  if (!salirAlActivar_) return;
  // Cleared before the timer is queued, so a second activation cannot queue a second message. The
  // timer takes the page as its context, and Qt drops the call if the page is destroyed first.
  salirAlActivar_ = false;
  // Left once the page's showing is over, never from inside it.
  QTimer::singleShot(0, this, [] {
    ke::shell::showTextMessage(tx::kModificarProyecto, tx::kModificadoPorOtro, kMensajeError,
                               kBotonesAceptar);
    // The lambda captures nothing, so no member of the page is used once the project has been
    // closed.
    cierraProyecto();
  });
}

}  // namespace ke::projects
