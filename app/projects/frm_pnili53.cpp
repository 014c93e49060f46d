/*
 * Edits the concept and the two amounts of one expense held in ModVar::gtGasto234. Activation
 * copies the record into the boxes. Grabar checks the boxes and hands their contents straight to
 * Graba_Gasto, while Salir first copies them into the record and compares it with
 * ModVar::gtGasto234Inicial, to ask before changes are lost. Both end in the expense list, so the
 * two records and the kind must be in place before the form is shown.
 */
#include "app/projects/frm_pnili53.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "app/projects/amount_text.h"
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

// Messages.
constexpr int kImputadoMayor = 335;  // "El importe imputado no puede superior al importe."

// Every number the form shows.
constexpr std::array kTextos = {tx::kGrabar,           tx::kSalir,
                                tx::kConcepto,         tx::kGastosFormacion,
                                tx::kGastosGestion,    tx::kImporte,
                                tx::kImputado,         kImputadoMayor,
                                tx::kCambiosSinGrabar, tx::kImporteIncorrecto,
                                tx::kObligatorio,      tx::kTituloConfirmarSalir,
                                tx::kTituloIncorrectos};

// Marks a box that failed and puts the focus in it.
bool falla(QLineEdit* box) {
  // Returning false lets a check end in one statement, return falla(box), with the focus already
  // where the user must type.
  box->setFocus();
  return false;
}

}  // namespace

FrmPNILI53::FrmPNILI53(QWidget* parent)
    : SubformularioInsercion(ke::shell::paginas::kFrmPNILI53, parent) {
  auto* rejilla = new QGridLayout(cuerpo());
  for (int i = 0; i < 3; ++i) {
    Etiqueta[i] = new QLabel(cuerpo());
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  // At most 50 characters of concept are typed or pasted; a stored text is shown whole.
  QXKE_CONCEPTO = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_CONCEPTO"),
                                      {.tecleo = 50, .mayusculas = true});
  // The lambda captures this and reads the member when it runs, so it finds the box even though
  // the member is still being assigned here. The same holds for QXKE_IMPIMP.
  QXKE_IMPORTE =
      ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_IMPORTE"),
                          ke::shell::cajaImporte([this] { normalizaCajaImporte(QXKE_IMPORTE); }));
  QXKE_IMPIMP =
      ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_IMPIMP"),
                          ke::shell::cajaImporte([this] { normalizaCajaImporte(QXKE_IMPIMP); }));
  QXKE_IMPORTE->setFixedWidth(130);
  QXKE_IMPIMP->setFixedWidth(130);
  rejilla->addWidget(Etiqueta[0], 0, 0);
  rejilla->addWidget(QXKE_CONCEPTO, 0, 1, 1, 2);
  rejilla->addWidget(Etiqueta[1], 1, 0);
  rejilla->addWidget(QXKE_IMPORTE, 1, 1);
  rejilla->addWidget(Etiqueta[2], 2, 0);
  rejilla->addWidget(QXKE_IMPIMP, 2, 1);
  rejilla->setColumnStretch(2, 1);
  rejilla->setRowStretch(3, 1);
  rejilla->setContentsMargins(40, 30, 40, 0);
  anadeBoton(1, true, "CANCELAR");
  anadeBoton(0, false, "ACEPTAR");
  Carga_Textos();
}

std::span<const int> FrmPNILI53::textos() { return kTextos; }

void FrmPNILI53::Carga_Textos() {
  // The kind decides the title just as it decides the list's subtitle: 2 is management, anything
  // else training.
  BarraPW21->setTitulo(texto(ModVar::giTipoGasto == 2 ? tx::kGastosGestion : tx::kGastosFormacion));
  Etiqueta[0]->setText(texto(tx::kConcepto));
  Etiqueta[1]->setText(texto(tx::kImporte));
  Etiqueta[2]->setText(texto(tx::kImputado));
  Boton[0]->setText(texto(tx::kGrabar));
  Boton[0]->setToolTip(texto(tx::kGrabar));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
}

void FrmPNILI53::Form_Activate() { Carga_Pantalla(); }

void FrmPNILI53::Carga_Pantalla() {
  const KEIL05LIB::T_clsGasto234& g = ModVar::gtGasto234;
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
  QXKE_CONCEPTO->setText(QString::fromStdString(g.QXKE_CONCEPTO));
  QXKE_IMPORTE->setText(QString::fromStdString(ke::shell::formatoDecimal(g.QXKE_IMPORTE)));
  QXKE_IMPIMP->setText(QString::fromStdString(ke::shell::formatoDecimal(g.QXKE_IMPIMP)));
  // Pending events are handled first, so focus changes they bring are over before the concept box
  // takes the focus.
  QApplication::processEvents();
  QXKE_CONCEPTO->setFocus();
}

// Salir calls this before comparing. The initial record is not touched, so if the user then
// chooses to stay, the next comparison still starts from the same values.
void FrmPNILI53::Recoge_Pantalla() {
  KEIL05LIB::T_clsGasto234& g = ModVar::gtGasto234;
  g.QXKE_CONCEPTO = QXKE_CONCEPTO->text().toStdString();
  // A box that does not hold a number (its warning is pending) keeps the record's amount.
  g.QXKE_IMPORTE = Lee_Importe(QXKE_IMPORTE->text().toStdString()).value_or(g.QXKE_IMPORTE);
  g.QXKE_IMPIMP = Lee_Importe(QXKE_IMPIMP->text().toStdString()).value_or(g.QXKE_IMPIMP);
}

// True means that nothing changed. It compares the records, not the boxes, so Recoge_Pantalla must
// run first. That method keeps the old amount when a text is not a number, and such a record would
// look unchanged; the two Lee_Importe tests make it count as a change. With "abc" over an amount
// of 50.00 the amounts match, yet the result is false.
bool FrmPNILI53::bComprobarCambiosGasto234() const {
  const KEIL05LIB::T_clsGasto234& a = ModVar::gtGasto234;
  const KEIL05LIB::T_clsGasto234& b = ModVar::gtGasto234Inicial;
  return a.QXKE_CONCEPTO == b.QXKE_CONCEPTO &&
         ke::shell::mismoImporte(a.QXKE_IMPORTE, b.QXKE_IMPORTE) &&
         ke::shell::mismoImporte(a.QXKE_IMPIMP, b.QXKE_IMPIMP) &&
         Lee_Importe(QXKE_IMPORTE->text().toStdString()).has_value() &&
         Lee_Importe(QXKE_IMPIMP->text().toStdString()).has_value();
}

// Stops at the first failure, with the focus in its box. msMensaje stays 0 for a missing datum and
// holds a text number when the amounts contradict each other.
bool FrmPNILI53::mbDatosObligatorios() {
  msMensaje = 0;
  if (ke::shell::utf8::trimBlanks(QXKE_CONCEPTO->text().toStdString()).empty()) {
    return falla(QXKE_CONCEPTO);
  }
  // An unreadable amount is taken as 0.0 and so fails below as a missing one.
  const double importe = Lee_Importe(QXKE_IMPORTE->text().toStdString()).value_or(0.0);
  const double imputado = Lee_Importe(QXKE_IMPIMP->text().toStdString()).value_or(0.0);
  if (ke::shell::centimos(importe) == 0) return falla(QXKE_IMPORTE);
  if (ke::shell::centimos(imputado) == 0) return falla(QXKE_IMPIMP);
  // Compared in cents, with equality allowed: 100.00 with 100.00 imputed passes, while 100.00 with
  // 100.01 gives 10000 < 10001 and fails.
  if (ke::shell::centimos(importe) < ke::shell::centimos(imputado)) {
    msMensaje = kImputadoMayor;
    return falla(QXKE_IMPIMP);
  }
  return true;
}

void FrmPNILI53::Boton_Click(int index) {
  if (index == 0) Grabar();
  if (index == 1) Salir();
}

void FrmPNILI53::Grabar() {
  ke::ui::Hourglass hourglass;
  // The amounts are checked again here: the warning on leaving a box does not stop a click.
  for (QLineEdit* box : {QXKE_IMPORTE, QXKE_IMPIMP}) {
    if (!Lee_Importe(box->text().toStdString())) {
      ke::ui::hourglassReset();
      ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                                 kBotonesAceptar);
      box->setFocus();
      return;
    }
  }
  if (!mbDatosObligatorios()) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, msMensaje ? msMensaje : tx::kObligatorio,
                               kMensajeAviso, kBotonesAceptar);
    return;
  }
  // Both optionals can be dereferenced because the loop above returns when either text is not a
  // number. The concept goes in as typed; blanks were trimmed just for the check.
  const Resultado r = Graba_Gasto(QXKE_CONCEPTO->text().toStdString(),
                                  *Lee_Importe(QXKE_IMPORTE->text().toStdString()),
                                  *Lee_Importe(QXKE_IMPIMP->text().toStdString()));
  // After a failure other than NoExiste the form stays open with what was typed, so the user can
  // try again.
  if (r != Resultado::Grabado) {
    avisa(r);
    // An expense deleted meanwhile is gone: back to the list, which shows what is stored.
    if (r == Resultado::NoExiste) vuelveA(ke::shell::paginas::kFrmPNILI51);
    return;
  }
  vuelveA(ke::shell::paginas::kFrmPNILI51);
}

// Leaves without storing. The question appears only when the comparison finds a change, and any
// answer but yes keeps the form open.
void FrmPNILI53::Salir() {
  ke::ui::Hourglass hourglass;
  Recoge_Pantalla();
  if (!bComprobarCambiosGasto234()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;
    }
  }
  vuelveA(ke::shell::paginas::kFrmPNILI51);
}

}  // namespace ke::projects
