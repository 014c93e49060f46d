/*
 * Edits twelve participant counts held as one flat, index-ordered list, split into the ranges 0 to
 * 4, 5 to 7 and 8 to 11, each range being one breakdown with its own total box. The constructor
 * reads the static cell keys for its captions, and activation then fills the boxes from
 * gtEstadistica. From there the box texts are the working data: leaving a box refreshes its
 * breakdown's total, and Grabar hands the parsed counts and displayed totals to
 * Graba_Celda_Estadistica. Salir instead writes the counts into gtEstadistica, purely to compare
 * them with gtEstadisticaInicial. Both return to page 4/6 unless the store refuses the figures or
 * the user chooses to stay.
 */
#include "app/projects/frm_pnili41.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>

#include "app/projects/insertion_figures.h"
#include "app/projects/insertion_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/title_strip.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kTitulo = 211;   // "Datos Colectivo"
constexpr int kColectivo = 8;  // "Colectivo"
// Messages.
constexpr int kTotalesDistintos = 261;  // "El total de personas de Tiempo desempleo, … el mismo."

// Every number the form shows.
constexpr std::array kTextos = {kTitulo,
                                kColectivo,
                                tx::kGrabar,
                                tx::kSalir,
                                tx::kDesempleo,
                                tx::kEdad,
                                tx::kEstudios,
                                tx::kHombres,
                                tx::kMujeres,
                                tx::kNoConsta,
                                tx::kTotal,
                                kTotalesDistintos,
                                tx::kCambiosSinGrabar,
                                tx::kTituloConfirmarSalir,
                                tx::kTituloIncorrectos,
                                tx::kColectivos[0],
                                tx::kColectivos[1],
                                tx::kColectivos[2],
                                tx::kNiveles[0],
                                tx::kNiveles[1],
                                tx::kNiveles[2],
                                tx::kNiveles[3]};

// Object names of the count boxes. The position here is the index used throughout: cuentasDe, the
// pointer list in Recoge_Pantalla, the box ranges in the constructor and in Grabar, and the limits
// in dejaCuenta all rely on the same order, so a field must be moved in all of them together.
constexpr const char* kCampos[12] = {"QXKE_DESE_6",  "QXKE_DESE_612", "QXKE_DESE_1224",
                                     "QXKE_DESE_24", "QXKE_DESE_0",   "QXKE_DISCA",
                                     "QXKE_EXCLU",   "QXKE_RESTO",    "QXKE_EST_I",
                                     "QXKE_EST_II",  "QXKE_EST_III",  "QXKE_EST_IV"};

// The counts of a record in the order of the boxes.
std::array<std::int32_t, 12> cuentasDe(const KEIL05LIB::T_clsEstadistica& e) {
  return {e.QXKE_DESE_6, e.QXKE_DESE_612, e.QXKE_DESE_1224, e.QXKE_DESE_24,
          e.QXKE_DESE_0, e.QXKE_DISCA,    e.QXKE_EXCLU,     e.QXKE_RESTO,
          e.QXKE_EST_I,  e.QXKE_EST_II,   e.QXKE_EST_III,   e.QXKE_EST_IV};
}

// The whole number a box's text begins with (only digits can be typed); 0 for none.
std::int64_t valor(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  // Parsing stops at the first character that is not a digit: "12a4" gives 12, "007" gives 7, and
  // empty text gives 0. The result is never negative. The size test comes before the
  // multiplication, so the value has at most 13 digits and cannot overflow 64 bits.
  std::int64_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') break;
    if (v > 999999999999LL) break;  // far beyond any count: refused at Grabar anyway
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// Both keys must be set before the form is constructed, because the constructor turns them into
// the heading; changing them later would leave the captions on the old cell while Grabar stores
// under the new one.
std::string FrmPNILI41::strGenero;
std::string FrmPNILI41::strEdad;

FrmPNILI41::FrmPNILI41(QWidget* parent)
    : SubformularioInsercion(ke::shell::paginas::kFrmPNILI41, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  raiz->setContentsMargins(0, 0, 0, 0);
  EtiquetaPag1 = new QFrame(cuerpo());
  EtiquetaPag1->setObjectName(QStringLiteral("EtiquetaPag1"));
  EtiquetaPag1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  raiz->addWidget(EtiquetaPag1, 1);
  auto* marco = new QVBoxLayout(EtiquetaPag1);
  auto* cabecera = new QHBoxLayout;
  Genero = new QLabel(EtiquetaPag1);
  Genero->setObjectName(QStringLiteral("Genero"));
  Genero->setAlignment(Qt::AlignCenter);
  Genero->setMinimumWidth(160);
  // All sixteen labels start under the outer frame. Label 0 stays in the header as the age
  // caption; the loop over the groups moves labels 1 to 15 into their own frames.
  for (int i = 0; i < 16; ++i) {
    Etiqueta[i] = new QLabel(EtiquetaPag1);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  Etiqueta[0]->setStyleSheet(QStringLiteral("color: #000080;"));
  Edad = new QLabel(EtiquetaPag1);
  Edad->setObjectName(QStringLiteral("Edad"));
  Edad->setStyleSheet(QStringLiteral("color: #000080;"));
  cabecera->addWidget(Genero);
  cabecera->addSpacing(30);
  cabecera->addWidget(Etiqueta[0]);
  cabecera->addWidget(Edad);
  cabecera->addStretch(1);
  marco->addLayout(cabecera);

  auto* columnas = new QHBoxLayout;
  marco->addLayout(columnas, 1);
  Frame1 = new QGroupBox(EtiquetaPag1);
  Frame2 = new QGroupBox(EtiquetaPag1);
  Frame3 = new QGroupBox(EtiquetaPag1);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame3->setObjectName(QStringLiteral("Frame3"));
  // Which frame, label and total each count box belongs to.
  struct Grupo {
    QGroupBox* frame;
    // Both ends are inclusive. Box i takes label etiqueta + (i - desde): box 6 in Frame2 has desde
    // 5 and etiqueta 7, so it gets label 8 on row 1.
    int desde, hasta;  // boxes
    int etiqueta;      // label of the first box
    int etiquetaTotal;
    // Address of the member pointer, since the total box does not exist yet when the table is
    // built; the loop creates the box and stores it in TOTAL1, TOTAL2 or TOTAL3 through this.
    QLineEdit** total;
    const char* nombreTotal;
  };
  // Each total is made after its boxes, so that the focus order runs down each frame.
  const Grupo grupos[3] = {{Frame1, 0, 4, 1, 6, &TOTAL1, "TOTAL1"},
                           {Frame2, 5, 7, 7, 10, &TOTAL2, "TOTAL2"},
                           {Frame3, 8, 11, 11, 15, &TOTAL3, "TOTAL3"}};
  for (const Grupo& g : grupos) {
    auto* rejilla = new QGridLayout(g.frame);
    int fila = 0;
    for (int i = g.desde; i <= g.hasta; ++i, ++fila) {
      // A stored count can be longer than the nine digits a user types.
      Cuenta[i] = ke::shell::creaCaja(g.frame, QString::fromLatin1(kCampos[i]),
                                      {.tecleo = 9,
                                       .teclas = ke::ui::KeyFilter::Digits,
                                       .alineacion = Qt::AlignRight | Qt::AlignVCenter,
                                       .seleccionaAlEntrar = true,
                                       .alSalir = [this, i] { dejaCuenta(i); }});
      Cuenta[i]->setFixedWidth(80);  // nine digits; the three frames share the width
      QLabel* l = Etiqueta[g.etiqueta + fila];
      l->setParent(g.frame);
      l->setWordWrap(true);  // a long Basque level takes two lines rather than the page's width
      rejilla->addWidget(l, fila, 0);
      rejilla->addWidget(Cuenta[i], fila, 1);
    }
    *g.total = ke::shell::creaCaja(g.frame, QString::fromLatin1(g.nombreTotal),
                                   {.teclas = ke::ui::KeyFilter::DiscardAll,
                                    .alineacion = Qt::AlignRight | Qt::AlignVCenter,
                                    .seleccionaAlEntrar = true,
                                    .bloqueada = true});
    (*g.total)->setFixedWidth(80);
    (*g.total)->setStyleSheet(QStringLiteral("color: #0000ff;"));
    // After the inner loop fila is one past the last box, which is the total's row. Frame1 has
    // boxes on rows 0 to 4, its total on row 5, and the stretch on row 6 takes the spare height,
    // keeping the rows of frames of different length aligned at the top.
    QLabel* lt = Etiqueta[g.etiquetaTotal];
    lt->setParent(g.frame);
    rejilla->addWidget(lt, fila, 0);
    rejilla->addWidget(*g.total, fila, 1);
    rejilla->setRowStretch(fila + 1, 1);
    columnas->addWidget(g.frame, 1);
  }
  anadeBoton(1, true, "CANCELAR");
  anadeBoton(0, false, "ACEPTAR");
  // Comes last because it writes into the labels and frames created above.
  Carga_Textos();
}

std::span<const int> FrmPNILI41::textos() { return kTextos; }

void FrmPNILI41::Carga_Textos() {
  BarraPW21->setTitulo(texto(kTitulo));
  Boton[0]->setText(texto(tx::kGrabar));
  Boton[0]->setToolTip(texto(tx::kGrabar));
  Boton[1]->setText(texto(tx::kSalir));
  Boton[1]->setToolTip(texto(tx::kSalir));
  // Any value other than "M" is shown as men. An age key outside 1, 2, 3 and 9 leaves the Edad
  // label empty.
  const bool mujer = strGenero == "M";
  Genero->setText(texto(mujer ? tx::kMujeres : tx::kHombres).toUpper());
  Genero->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: %1;")
                            .arg(mujer ? QStringLiteral("#804000") : QStringLiteral("#008000")));
  if (strEdad == "1") Edad->setText(QStringLiteral("< 25"));
  if (strEdad == "2") Edad->setText(QStringLiteral("25 - 45"));
  if (strEdad == "3") Edad->setText(QStringLiteral("> 45"));
  if (strEdad == "9") Edad->setText(texto(tx::kNoConsta));
  Etiqueta[0]->setText(texto(tx::kEdad).toUpper());
  Etiqueta[1]->setText(QStringLiteral("< 3"));
  Etiqueta[2]->setText(QStringLiteral("3 - 12"));
  Etiqueta[3]->setText(QStringLiteral("12 - 24"));
  Etiqueta[4]->setText(QStringLiteral("> 24"));
  Etiqueta[5]->setText(texto(tx::kNoConsta));
  // Labels 6, 10 and 15 are the total captions that close each breakdown, which is why the
  // numbering of the loops below skips 10: 7 to 9 name the collectives and 11 to 14 the study
  // levels.
  for (int i : {6, 10, 15}) Etiqueta[i]->setText(texto(tx::kTotal).toUpper());
  for (int i = 0; i < 3; ++i) Etiqueta[7 + i]->setText(texto(tx::kColectivos[i]));
  for (int i = 0; i < 4; ++i) Etiqueta[11 + i]->setText(texto(tx::kNiveles[i]));
  Frame1->setTitle(texto(tx::kDesempleo));
  Frame2->setTitle(texto(kColectivo));
  Frame3->setTitle(texto(tx::kEstudios));
}

void FrmPNILI41::Form_Activate() { Carga_Pantalla(); }

void FrmPNILI41::Carga_Pantalla() {
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
  const auto n = cuentasDe(ModVar::gtEstadistica);
  for (int i = 0; i < 12; ++i) Cuenta[i]->setText(QString::number(n[i]));
  // The totals show the stored participants; they change only when a box is left.
  const QString part = QString::number(ModVar::gtEstadistica.QXKE_PART);
  // The same figure goes into all three boxes without being checked against the counts. With 10
  // stored participants and unemployment counts adding up to 8, TOTAL1 shows 10 until a box of
  // Frame1 is left, and then 8.
  TOTAL1->setText(part);
  TOTAL2->setText(part);
  TOTAL3->setText(part);
}

// Parses the boxes afresh on each call, so it includes what was typed in a box that still has the
// focus.
CuentasCelda FrmPNILI41::cuentas() const {
  CuentasCelda n{};
  for (int i = 0; i < 12; ++i) n[i] = valor(Cuenta[i]->text());
  return n;
}

void FrmPNILI41::Recoge_Pantalla() {
  // For the change check of Salir only; Grabar stores through the rules of the store.
  const CuentasCelda n = cuentas();
  // Overwrites the twelve counts of the shared record in place and leaves QXKE_PART alone. From
  // here on gtEstadistica no longer holds the counts as loaded; gtEstadisticaInicial is the
  // reference.
  KEIL05LIB::T_clsEstadistica& e = ModVar::gtEstadistica;
  std::int32_t* campos[12] = {&e.QXKE_DESE_6, &e.QXKE_DESE_612, &e.QXKE_DESE_1224, &e.QXKE_DESE_24,
                              &e.QXKE_DESE_0, &e.QXKE_DISCA,    &e.QXKE_EXCLU,     &e.QXKE_RESTO,
                              &e.QXKE_EST_I,  &e.QXKE_EST_II,   &e.QXKE_EST_III,   &e.QXKE_EST_IV};
  for (int i = 0; i < 12; ++i) {
    // A count past the stored range cannot equal the copy as opened: -1 marks it changed.
    *campos[i] = n[i] > kMaximoContador ? -1 : static_cast<std::int32_t>(n[i]);
  }
}

// Compares just the twelve counts, not the totals. Recoge_Pantalla must run first, otherwise the
// typed figures are not yet in gtEstadistica and edits go unnoticed.
bool FrmPNILI41::bComprobarCambiosEstadistica() const {
  return cuentasDe(ModVar::gtEstadistica) == cuentasDe(ModVar::gtEstadisticaInicial);
}

void FrmPNILI41::dejaCuenta(int index) {
  // The text is normalised before the sums are taken, so an emptied box becomes "0" and "007"
  // becomes "7".
  Cuenta[index]->setText(QString::number(valor(Cuenta[index]->text())));
  const auto t = Totales_Celda(cuentas());
  // Three sums are computed but just the one for the box's own breakdown is shown; refreshing the
  // others would replace the stored participants in frames the user has not touched. Leaving box 6
  // writes t[1] to TOTAL2.
  if (index <= 4)
    TOTAL1->setText(QString::number(t[0]));
  else if (index <= 7)
    TOTAL2->setText(QString::number(t[1]));
  else
    TOTAL3->setText(QString::number(t[2]));
}

void FrmPNILI41::Boton_Click(int index) {
  if (index == 0) Grabar();
  if (index == 1) Salir();
}

void FrmPNILI41::Grabar() {
  ke::ui::Hourglass hourglass;
  // A frame whose counts were changed has its total follow them (also when its last box was
  // not left); an untouched frame keeps the stored participants shown on opening, so that
  // Grabar right after opening writes the counts back unchanged.
  const auto leidas = cuentasDe(ModVar::gtEstadisticaInicial);
  const CuentasCelda n = cuentas();
  for (const auto& [desde, hasta] : {std::pair{0, 4}, std::pair{5, 7}, std::pair{8, 11}}) {
    for (int i = desde; i <= hasta; ++i) {
      if (n[i] != leidas[i]) {
        // Any index of the range refreshes the same total, so the first box serves and one
        // difference is enough. If box 7 went from 2 to 5, the range 5 to 7 calls dejaCuenta(5)
        // and TOTAL2 takes the new sum.
        dejaCuenta(desde);
        break;
      }
    }
  }
  // Read from the total boxes rather than summed here, and after the loop above, so that changed
  // frames supply their new sum and untouched ones the stored participants.
  const std::array<std::int64_t, 3> totales = {valor(TOTAL1->text()), valor(TOTAL2->text()),
                                               valor(TOTAL3->text())};
  const Resultado r = Graba_Celda_Estadistica(cuentas(), strGenero, strEdad, totales);
  if (r == Resultado::Descuadre) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, kTotalesDistintos, kMensajeAviso,
                               kBotonesAceptar);
    // The form stays open with the typed figures, and the focus returns to the first count so they
    // can be corrected.
    Cuenta[0]->setFocus();
    QApplication::processEvents();
    return;
  }
  // Every other outcome except Grabado is reported and also keeps the form open; page 4/6 is
  // reached solely after a successful store.
  if (r != Resultado::Grabado) {
    avisa(r);
    return;
  }
  vuelveA(ke::shell::paginas::kFrmPNILI4);
}

void FrmPNILI41::Salir() {
  ke::ui::Hourglass hourglass;
  // Must precede the comparison. If the user then decides to stay, the typed counts remain in
  // gtEstadistica, which is why Grabar looks for changed frames against gtEstadisticaInicial and
  // not against this record.
  Recoge_Pantalla();
  if (!bComprobarCambiosEstadistica()) {
    ke::ui::hourglassReset();
    if (ke::shell::showTextMessage(tx::kTituloConfirmarSalir, tx::kCambiosSinGrabar,
                                   kMensajePregunta, kBotonesSiNo) != kRespuestaSi) {
      return;
    }
  }
  vuelveA(ke::shell::paginas::kFrmPNILI4);
}

}  // namespace ke::projects
