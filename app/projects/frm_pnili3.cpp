/*
 * Shows the training data of the project, split between a framed grid and a separate box for the
 * measures under it. The constructor creates the widgets and captions, and Form_Activate fills
 * them from ModVar::gtProyecto on each activation. Recoge_Pantalla writes the boxes back to the
 * same record and must run before the page is left, or the next activation discards the typed
 * text. Leaving the hours box rewrites its text through the conversion that Recoge_Pantalla uses.
 */
#include "app/projects/frm_pnili3.h"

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
constexpr int kDescripcion = 195;  // "Descripción de la formación específica teórica …"
constexpr int kMedidas = 196;      // "Medidas para conciliación de la formación con la vida …"
constexpr int kCentro = 21;        // "Nombre del centro formativo ( en caso de que se conozca)"

// Etiqueta[i] shows kTextos[i]; the page shows no other number of its own.
constexpr std::array kTextos = {tx::kFechaInicio, tx::kFechaFin, tx::kHoras,
                                kDescripcion,     kMedidas,      kCentro};

}  // namespace

FrmPNILI3::FrmPNILI3(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kFrmPNILI3, 3, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  raiz->setContentsMargins(0, 0, 0, 0);
  EtiquetaPag1 = new QFrame(cuerpo());
  EtiquetaPag1->setObjectName(QStringLiteral("EtiquetaPag1"));
  EtiquetaPag1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // With stretch 3 here and 1 for QXKE_MEDIDAS, the frame takes three quarters of the height the
  // layout shares out between them.
  raiz->addWidget(EtiquetaPag1, 3);
  for (int i = 0; i < 6; ++i) {
    // Label 4 stands with its box on the form itself, under the frame.
    Etiqueta[i] = new QLabel(i == 4 ? cuerpo() : EtiquetaPag1);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
    Etiqueta[i]->setWordWrap(true);
  }
  // These members carry the same names as those of the prospection page but stand for other fields
  // of the record: here QXKE_FINI, there QXKE_FINI_PROSP.
  QXKE_FINI = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_FINI"),
                                  cajaFecha([this] { QXKE_FINI_LostFocus(); }));
  QXKE_FFIN = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_FFIN"),
                                  cajaFecha([this] { QXKE_FFIN_LostFocus(); }));
  // Nine digits allow up to 999999999, which still fits a signed 32-bit integer; a tenth digit
  // could pass its limit of 2147483647.
  QXKE_HORAS = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_HORAS"),
                                   {.longitud = 9,
                                    .teclas = ke::ui::KeyFilter::Digits,
                                    .alineacion = Qt::AlignRight | Qt::AlignVCenter,
                                    .seleccionaAlEntrar = true,
                                    .alSalir = [this] { QXKE_HORAS_LostFocus(); }});
  for (QLineEdit* box : {QXKE_FINI, QXKE_FFIN, QXKE_HORAS}) box->setFixedWidth(kAnchoCajaCorta);
  QXKE_CENTROFORMA = ke::shell::creaCaja(EtiquetaPag1, QStringLiteral("QXKE_CENTROFORMA"),
                                         {.longitud = 100, .colorFoco = false});
  QXKE_DESCFORM = ke::shell::creaCajaLarga(EtiquetaPag1, QStringLiteral("QXKE_DESCFORM"));
  QXKE_DESCFORM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QXKE_MEDIDAS = ke::shell::creaCajaLarga(cuerpo(), QStringLiteral("QXKE_MEDIDAS"));
  QXKE_MEDIDAS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Six columns put three pairs of caption and box on the first row. The centre, the description
  // and their captions span all six.
  auto* rejilla = new QGridLayout(EtiquetaPag1);
  rejilla->addWidget(Etiqueta[0], 0, 0);
  rejilla->addWidget(QXKE_FINI, 0, 1);
  rejilla->addWidget(Etiqueta[1], 0, 2);
  rejilla->addWidget(QXKE_FFIN, 0, 3);
  rejilla->addWidget(Etiqueta[2], 0, 4);
  rejilla->addWidget(QXKE_HORAS, 0, 5);
  rejilla->addWidget(Etiqueta[5], 1, 0, 1, 6);
  rejilla->addWidget(QXKE_CENTROFORMA, 2, 0, 1, 6);
  rejilla->addWidget(Etiqueta[3], 3, 0, 1, 6);
  rejilla->addWidget(QXKE_DESCFORM, 4, 0, 1, 6);
  // Row 4 holds the description, so the extra height of the frame goes to it and the rows above
  // keep their size.
  rejilla->setRowStretch(4, 1);
  rejilla->setColumnStretch(0, 1);
  rejilla->setColumnStretch(2, 1);
  rejilla->setColumnStretch(4, 1);
  // Added after the frame and just before QXKE_MEDIDAS, so that the caption stands directly over
  // its box. Both are children of cuerpo() and belong to no cell of the grid.
  raiz->addWidget(Etiqueta[4]);
  raiz->addWidget(QXKE_MEDIDAS, 1);
  Carga_Textos();
}

std::span<const int> FrmPNILI3::textos() { return kTextos; }

// The pairing is by position: Etiqueta[5] shows kTextos[5], the centre's caption, although the
// grid places it above Etiqueta[3]. A new label needs an entry in kTextos and a higher limit here.
void FrmPNILI3::Carga_Textos() {
  for (int i = 0; i < 6; ++i) Etiqueta[i]->setText(texto(kTextos[i]));
}

// Boxes are refilled without asking whether they were changed, so the record is the one source of
// what the page shows.
void FrmPNILI3::Form_Activate() {
  LblProyecto->clear();
  Carga_Pantalla();
}

void FrmPNILI3::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_FINI->setText(QString::fromStdString(p.QXKE_FINI));
  QXKE_FFIN->setText(QString::fromStdString(p.QXKE_FFIN));
  // The hours come from a number and an unset value of zero is shown as "0"; the other boxes take
  // their text from the record as it is.
  QXKE_HORAS->setText(QString::number(p.QXKE_HORAS));
  QXKE_DESCFORM->setPlainText(QString::fromStdString(p.QXKE_DESCFORM));
  QXKE_MEDIDAS->setPlainText(QString::fromStdString(p.QXKE_MEDIDAS));
  QXKE_CENTROFORMA->setText(QString::fromStdString(p.QXKE_CENTROFORMA));
}

// Copies the six fields without judging them: the dates go in as text, whatever the check on
// leaving their boxes found. The project's name is shown on the page but not written back.
void FrmPNILI3::Recoge_Pantalla() {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_FINI = QXKE_FINI->text().toStdString();
  p.QXKE_FFIN = QXKE_FFIN->text().toStdString();
  p.QXKE_HORAS = enteroDeTexto(QXKE_HORAS->text().toStdString());
  p.QXKE_DESCFORM = QXKE_DESCFORM->toPlainText().toStdString();
  p.QXKE_MEDIDAS = QXKE_MEDIDAS->toPlainText().toStdString();
  p.QXKE_CENTROFORMA = QXKE_CENTROFORMA->text().toStdString();
}

// Passes true for the start date and false for the end date; the check itself is shared with the
// prospection page, so both pages treat their dates alike.
void FrmPNILI3::QXKE_FINI_LostFocus() { pruebaFecha(QXKE_FINI, true); }

void FrmPNILI3::QXKE_FFIN_LostFocus() { pruebaFecha(QXKE_FFIN, false); }

// Shows the user the number that would be stored: the text is converted and written back, so the
// box and the record agree after the focus moves on.
void FrmPNILI3::QXKE_HORAS_LostFocus() {
  QXKE_HORAS->setText(QString::number(enteroDeTexto(QXKE_HORAS->text().toStdString())));
}

}  // namespace ke::projects
