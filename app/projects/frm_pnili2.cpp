/*
 * Shows the prospection data of the project and copies it to and from ModVar::gtProyecto. The
 * constructor creates empty boxes and their captions; the data arrives in Form_Activate, which
 * refills the boxes on each activation. Recoge_Pantalla has to run before the page is left,
 * because the next activation overwrites what the boxes hold. The two date boxes hand their text
 * to a shared date check through their LostFocus handlers.
 */
#include "app/projects/frm_pnili2.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <array>

#include "app/projects/insertion_texts.h"
#include "app/projects/page_rules.h"
#include "app/shell/module_state.h"
#include "platform/widgets/field_behaviour.h"

namespace ke::projects {
namespace {

using ke::shell::elemento;
using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kDescripcionAcciones = 186;  // "Descripción de las acciones a llevar a cabo para:"
constexpr int kCaptar = 187;               // "Captar y seleccionar al menos a 8 participantes …"
constexpr int kInformar = 188;             // "Informar y orientar a los participantes."
constexpr int kPuestos = 189;              // "Detectar los puestos de trabajo en los que …"
constexpr int kNegocios = 190;             // "Detectar los tipos de negocios que pueden crear …"
constexpr int kParticipantes = 191;        // "Nº de personas participantes"

// Etiqueta[i] shows kTextos[i]; the page shows no other number of its own.
constexpr std::array kTextos = {
    kDescripcionAcciones, kCaptar,    kInformar,        kPuestos,     kNegocios,
    kParticipantes,       tx::kHoras, tx::kFechaInicio, tx::kFechaFin};

}  // namespace

FrmPNILI2::FrmPNILI2(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kFrmPNILI2, 2, parent) {
  auto* marco = new QVBoxLayout(cuerpo());
  marco->setContentsMargins(0, 0, 0, 0);
  EtiquetaPag1 = new QFrame(cuerpo());
  EtiquetaPag1->setObjectName(QStringLiteral("EtiquetaPag1"));
  EtiquetaPag1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  marco->addWidget(EtiquetaPag1);
  for (int i = 0; i < 9; ++i) {
    Etiqueta[i] = new QLabel(EtiquetaPag1);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
    Etiqueta[i]->setWordWrap(true);
  }
  QXKE_PROSPECCION = ke::shell::creaCajaLarga(EtiquetaPag1, QStringLiteral("QXKE_PROSPECCION"));
  QXKE_PROSPECCION->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Shared by the participants and the hours: digits aligned to the right, four at most, so the
  // largest number that can be typed is 9999.
  const ke::shell::Caja cifras{.longitud = 4,
                               .teclas = ke::ui::KeyFilter::Digits,
                               .alineacion = Qt::AlignRight | Qt::AlignVCenter};
  QXKE_NUMPERSPART = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_NUMPERSPART"), cifras);
  QXKE_HORAS = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_HORAS"), cifras);
  // The lambda captures the page and reads the member QXKE_FINI when it runs, which lets it be
  // passed in the same call that creates the box.
  QXKE_FINI = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_FINI"),
                                  cajaFecha([this] { QXKE_FINI_LostFocus(); }));
  QXKE_FFIN = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_FFIN"),
                                  cajaFecha([this] { QXKE_FFIN_LostFocus(); }));
  for (QLineEdit* box : {QXKE_NUMPERSPART, QXKE_HORAS, QXKE_FINI, QXKE_FFIN}) {
    box->setFixedWidth(kAnchoCajaCorta);
  }

  // Four columns hold two pairs of caption and box on the last two rows; the heading, its items
  // and the description span all four.
  auto* rejilla = new QGridLayout(EtiquetaPag1);
  rejilla->addWidget(Etiqueta[0], 0, 0, 1, 4);
  for (int i = 1; i <= 4; ++i) {
    // Labels 1 to 4 are the items announced by the heading in Etiqueta[0], and the indent sets
    // them under it.
    Etiqueta[i]->setIndent(20);
    rejilla->addWidget(Etiqueta[i], i, 0, 1, 4);
  }
  rejilla->addWidget(QXKE_PROSPECCION, 5, 0, 1, 4);
  rejilla->addWidget(Etiqueta[5], 6, 0);
  rejilla->addWidget(QXKE_NUMPERSPART, 6, 1);
  rejilla->addWidget(Etiqueta[6], 6, 2);
  rejilla->addWidget(QXKE_HORAS, 6, 3);
  rejilla->addWidget(Etiqueta[7], 7, 0);
  rejilla->addWidget(QXKE_FINI, 7, 1);
  rejilla->addWidget(Etiqueta[8], 7, 2);
  rejilla->addWidget(QXKE_FFIN, 7, 3);
  // The description takes the spare height. The caption columns 0 and 2 share the spare width,
  // since the short boxes have a fixed one.
  rejilla->setRowStretch(5, 1);
  rejilla->setColumnStretch(0, 1);
  rejilla->setColumnStretch(2, 1);
  Carga_Textos();
}

std::span<const int> FrmPNILI2::textos() { return kTextos; }

void FrmPNILI2::Carga_Textos() {
  // Label and text are paired by position: Etiqueta[6], beside the hours box, shows kTextos[6],
  // which is tx::kHoras. Reordering kTextos would move captions to the wrong boxes, and the limit
  // 9 must match its size.
  for (int i = 0; i < 9; ++i) Etiqueta[i]->setText(texto(kTextos[i]));
}

void FrmPNILI2::Form_Activate() {
  LblProyecto->clear();
  Carga_Pantalla();
}

void FrmPNILI2::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_PROSPECCION->setPlainText(QString::fromStdString(p.QXKE_PROSPECCION));
  // Numbers are written as they are, so a count of zero appears as "0" and not as an empty box.
  QXKE_NUMPERSPART->setText(QString::number(p.QXKE_NPAR));
  QXKE_HORAS->setText(QString::number(p.QXKE_HORAS_PROSP));
  QXKE_FINI->setText(QString::fromStdString(p.QXKE_FINI_PROSP));
  QXKE_FFIN->setText(QString::fromStdString(p.QXKE_FFIN_PROSP));
}

// The dates are stored as the text of their boxes, with no conversion here. The hours and dates go
// to the fields ending in _PROSP, because the training page keeps its own in QXKE_HORAS, QXKE_FINI
// and QXKE_FFIN.
void FrmPNILI2::Recoge_Pantalla() {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_NPAR = enteroDeTexto(QXKE_NUMPERSPART->text().toStdString());
  p.QXKE_HORAS_PROSP = enteroDeTexto(QXKE_HORAS->text().toStdString());
  p.QXKE_PROSPECCION = QXKE_PROSPECCION->toPlainText().toStdString();
  p.QXKE_FINI_PROSP = QXKE_FINI->text().toStdString();
  p.QXKE_FFIN_PROSP = QXKE_FFIN->text().toStdString();
}

// The start date is tested with true and the end date with false, the same pairing the training
// page uses.
void FrmPNILI2::QXKE_FINI_LostFocus() { pruebaFecha(QXKE_FINI, true); }

void FrmPNILI2::QXKE_FFIN_LostFocus() { pruebaFecha(QXKE_FFIN, false); }

}  // namespace ke::projects
