/*
 * Edits the single income held in ModVar::gtIngreso, with its funding body and its amount.
 * Activation copies the record to the boxes. Grabar checks the amount and the required data, hands
 * both values to Graba_Ingreso_Detalle and returns to page 6/6 once they are stored. Salir copies
 * the boxes back into the record, so that the change check can see them, and asks before unsaved
 * work is dropped. The amount box may hold text that is no number, so each reader of it parses the
 * text again and decides for itself what a failed parse means.
 */
#include "app/projects/frm_pnili61.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "app/projects/amount_text.h"
#include "app/projects/change_checks.h"
#include "app/projects/insertion_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/text_utf8.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kOrganismo = 152;  // "Organismo que la otorgó"

// Every number the form shows.
constexpr std::array kTextos = {kOrganismo,
                                tx::kGrabar,
                                tx::kSalir,
                                tx::kEntidad,
                                tx::kImporte,
                                tx::kCambiosSinGrabar,
                                tx::kImporteIncorrecto,
                                tx::kObligatorio,
                                tx::kTituloConfirmarSalir,
                                tx::kTituloIncorrectos};

}  // namespace

FrmPNILI61::FrmPNILI61(QWidget* parent)
    : SubformularioInsercion(ke::shell::paginas::kFrmPNILI61, parent) {
  auto* rejilla = new QGridLayout(cuerpo());
  for (int i = 0; i < 2; ++i) {
    Etiqueta[i] = new QLabel(cuerpo());
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  // Typed and pasted length limits; a stored text is shown whole.
  QXKE_ENTIDAD = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_ENTIDAD"),
                                     {.tecleo = 50, .mayusculas = true});
  // The callback captures the form and reads QXKE_IMPORTE when it runs, so it can be written here
  // before the member has its value.
  QXKE_IMPORTE =
      ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_IMPORTE"),
                          ke::shell::cajaImporte([this] { normalizaCajaImporte(QXKE_IMPORTE); }));
  QXKE_IMPORTE->setFixedWidth(130);
  rejilla->addWidget(Etiqueta[0], 0, 0);
  // The funding body spans columns 1 and 2 while the amount stays in column 1 at its fixed width;
  // column 2 takes the spare width.
  rejilla->addWidget(QXKE_ENTIDAD, 0, 1, 1, 2);
  rejilla->addWidget(Etiqueta[1], 1, 0);
  rejilla->addWidget(QXKE_IMPORTE, 1, 1);
  rejilla->setColumnStretch(2, 1);
  rejilla->setRowStretch(2, 1);
  rejilla->setContentsMargins(40, 30, 40, 0);
  anadeBoton(1, true, "CANCELAR");
  anadeBoton(0, false, "ACEPTAR");
  // Comes last because it writes to both labels and both buttons, which must exist by then.
  Carga_Textos();
}

std::span<const int> FrmPNILI61::textos() { return kTextos; }

void FrmPNILI61::Carga_Textos() {
  BarraPW21->setTitulo(texto(kOrganismo));
  Etiqueta[0]->setText(texto(tx::kEntidad));
  Etiqueta[1]->setText(texto(tx::kImporte));
  Boton[0]->setText(texto(tx::kGrabar));
  Boton[0]->setToolTip(texto(tx::kGrabar));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
}

void FrmPNILI61::Form_Activate() { Carga_Pantalla(); }

// Runs at each activation and overwrites the boxes, so typed text that has not gone through
// Recoge_Pantalla or Grabar is replaced by the record's values.
void FrmPNILI61::Carga_Pantalla() {
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
  QXKE_ENTIDAD->setText(QString::fromStdString(ModVar::gtIngreso.QXKE_ENTIDAD));
  QXKE_IMPORTE->setText(
      QString::fromStdString(ke::shell::formatoDecimal(ModVar::gtIngreso.QXKE_IMPORTE)));
}

void FrmPNILI61::Recoge_Pantalla() {
  KEIL05LIB::T_clsIngreso& i = ModVar::gtIngreso;
  i.QXKE_ENTIDAD = QXKE_ENTIDAD->text().toStdString();
  // A box that does not hold a number (its warning is pending) keeps the record's amount.
  i.QXKE_IMPORTE = Lee_Importe(QXKE_IMPORTE->text().toStdString()).value_or(i.QXKE_IMPORTE);
}

// Puts the focus on the first box that lacks data; the caller shows the message. A funding body of
// blanks alone counts as empty.
bool FrmPNILI61::mbDatosObligatorios() {
  if (ke::shell::utf8::trimBlanks(QXKE_ENTIDAD->text().toStdString()).empty()) {
    QXKE_ENTIDAD->setFocus();
    return false;
  }
  // Text that is no number counts as 0 here. The test is made in whole cents, so an amount that
  // comes to zero cents is refused like an empty one.
  const double importe = Lee_Importe(QXKE_IMPORTE->text().toStdString()).value_or(0.0);
  if (ke::shell::centimos(importe) == 0) {
    QXKE_IMPORTE->setFocus();
    return false;
  }
  return true;
}

void FrmPNILI61::Boton_Click(int index) {
  if (index == 0) Grabar();
  if (index == 1) Salir();
}

void FrmPNILI61::Grabar() {
  ke::ui::Hourglass hourglass;
  // The amount is checked again here: the warning on leaving the box does not stop a click.
  if (!Lee_Importe(QXKE_IMPORTE->text().toStdString())) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                               kBotonesAceptar);
    QXKE_IMPORTE->setFocus();
    return;
  }
  if (!mbDatosObligatorios()) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kObligatorio, kMensajeAviso,
                               kBotonesAceptar);
    return;
  }
  // The dereference relies on the parse test at the top of this method; keep that test ahead of
  // it.
  const Resultado r = Graba_Ingreso_Detalle(QXKE_ENTIDAD->text().toStdString(),
                                            *Lee_Importe(QXKE_IMPORTE->text().toStdString()));
  // After a failed store the form stays open with the typed values, except when the income no
  // longer exists.
  if (r != Resultado::Grabado) {
    avisa(r);
    // An income deleted meanwhile is gone: back to page 6/6, which shows what is stored.
    if (r == Resultado::NoExiste) vuelveA(ke::shell::paginas::kFrmPNILI6);
    return;
  }
  vuelveA(ke::shell::paginas::kFrmPNILI6);
}

// The copy into gtIngreso must precede bComprobarCambiosIngreso, which takes no arguments and
// works on the shared records.
void FrmPNILI61::Salir() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  const bool numero = Lee_Importe(QXKE_IMPORTE->text().toStdString()).has_value();
  // An unreadable amount needs its own test, because Recoge_Pantalla keeps the old figure: with
  // 100 stored and "abc" typed, the record still says 100 and the typed text would go unnoticed.
  if (!numero || !ModUtil::bComprobarCambiosIngreso()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;
    }
  }
  vuelveA(ke::shell::paginas::kFrmPNILI6);
}

}  // namespace ke::projects
