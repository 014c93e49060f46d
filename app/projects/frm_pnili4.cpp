/*
 * Shows the collective, the number of people to insert and three tabs of statistics, each with a
 * grid for women, one for men and their totals. The constructor loads everything in a fixed order:
 * the boxes, then the grids, then the totals summed from the grids, then the percentage, which
 * reads a total from the first tab. Later activations refresh captions and the selected tab but
 * not the figures. A row button stores the page in ModVar, reads the chosen row, unloads the page
 * and opens FrmPNILI41 on it. The flag cargando_ keeps the lookup of the collective quiet during
 * the load.
 */
#include "app/projects/frm_pnili4.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "app/projects/frm_pnili41.h"
#include "app/projects/insertion_figures.h"
#include "app/projects/insertion_texts.h"
#include "app/projects/record_store_notice.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/frm_bu_codigo.h"
#include "app/shell/messages.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"

namespace ke::projects {
namespace {

using ke::shell::place;
using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kColectivo = 338;         // "Colectivo"
constexpr int kPersonasInsertar = 210;  // "Nº personas a insertar"
constexpr int kSobreTotal = 253;        // "% Sobre TOTAL PERSONAS"
constexpr int kNota = 339;           // "Seleccionar sólo en el caso de que todas las personas …"
constexpr int kTotalMujeres = 239;   // "Total Mujeres"
constexpr int kTotalHombres = 241;   // "Total Hombres"
constexpr int kTotalPersonas = 242;  // "Total Personas"
// "Modificar Mujeres < 25" … "Modificar Hombres No consta", the tips of a tab's row buttons.
constexpr std::array kTooltipsFila = {245, 246, 247, 248, 249, 250, 251, 252};

// Every number the page shows.
constexpr std::array kTextos = {
    kColectivo,         kPersonasInsertar,   kSobreTotal,           kNota,
    kTotalMujeres,      kTotalHombres,       kTotalPersonas,        kTooltipsFila[0],
    kTooltipsFila[1],   kTooltipsFila[2],    kTooltipsFila[3],      kTooltipsFila[4],
    kTooltipsFila[5],   kTooltipsFila[6],    kTooltipsFila[7],      tx::kColectivos[0],
    tx::kColectivos[1], tx::kColectivos[2],  tx::kDesempleo,        tx::kEdad,
    tx::kEstudios,      tx::kHombres,        tx::kMujeres,          tx::kNiveles[0],
    tx::kNiveles[1],    tx::kNiveles[2],     tx::kNiveles[3],       tx::kNoConsta,
    tx::kTotal,         tx::kCodigoNoExiste, tx::kTituloIncorrectos};

// The code is bound as a parameter. Both languages are fetched, and Obten_Desc_Colectivo picks
// one.
constexpr const char* kConsultaColectivo =
    "SELECT CODIGO, DESC_CAS, DESC_EUS FROM Tabla_Colectivos_Contratos_IL WHERE CODIGO = ?";

// The columns of each tab, their width in twips, and their fixed heads ("" for a text).
struct Pestana {
  // The order of the names sets the grid's columns, so it must match the heads and the totals
  // under them.
  const char* columnas;
  // Has to equal the number of names in columnas: it limits the loops that create, fill and add up
  // the columns.
  int n;
  // The widths bring the three grids to nearly the same size: 5 x 1325 = 6625, 3 x 2190 = 6570 and
  // 4 x 1656 = 6624 twips.
  int ancho;
};
constexpr Pestana kPestanas[3] = {
    {"QXKE_DESE_6, QXKE_DESE_612, QXKE_DESE_1224, QXKE_DESE_24, QXKE_DESE_0", 5, 1325},
    {"QXKE_DISCA, QXKE_EXCLU, QXKE_RESTO", 3, 2190},  // whole pixels
    {"QXKE_EST_I, QXKE_EST_II, QXKE_EST_III, QXKE_EST_IV", 4, 1656},
};
// Four heads for five columns: the last one, over QXKE_DESE_0, depends on the language and is set
// by Carga_Textos.
const char* const kCabecerasDesempleo[4] = {"< 3", "3 - 12", "12 -24", "> 24"};
const char* const kCabecerasEstudios[4] = {"I", "II", "III", "IV"};
// The fourth age row has no fixed caption either; it takes the "not stated" text from the string
// table.
const char* const kEdades[3] = {"< 25", "25 - 45", "> 45"};

// Layout of a tab, in twips.
constexpr int kIzquierda = 2500;   // the grids' left edge (the row captions before it)
constexpr int kFila = 240;         // one grid row (16 pixels: every place a whole pixel)
constexpr int kAnchoTotal = 1325;  // the row-total column
// The two grids are placed so that their blocks touch without overlapping. The women's grid runs
// from 630 to 1620, its total line from 1635 to 1875, and the men's title starts at 2115 - 240 =
// 1875.
constexpr int kYMujeres = 630;     // women's grid
constexpr int kYHombres = 2115;    // men's grid

// The locked boxes of the page take the focus colour as the others do.
ke::shell::Caja bloqueada(Qt::Alignment alineacion) {
  return {.alineacion = alineacion, .colorFocoBloqueada = true, .bloqueada = true};
}

// The text of a total box of the statistics: its colour, bold or not.
void colorTotal(QLineEdit* box, const char* color, bool negrita) {
  // A total starts as "0", so the box holds a number even before Carga_Totales has run.
  box->setText(QStringLiteral("0"));
  box->setStyleSheet(QStringLiteral("color: %1;%2")
                         .arg(QString::fromLatin1(color),
                              negrita ? QStringLiteral(" font-weight: bold;") : QString()));
}

QLabel* etiqueta(QWidget* parent, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Unlike the two pages before it, this one reads its data here and not on activation, so the grids
// show the database as it was when the page was built. The widgets must all exist before
// Carga_Textos, which looks many of them up by name.
FrmPNILI4::FrmPNILI4(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kFrmPNILI4, 4, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  raiz->setContentsMargins(0, 0, 0, 0);
  auto* marco = new QFrame(cuerpo());
  marco->setObjectName(QStringLiteral("EtiquetaPag1"));
  marco->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // Only the height of the converted rectangle is used. The lowest row of the frame ends at 800 +
  // 315 = 1115 twips, inside these 1200.
  marco->setFixedHeight(ke::shell::twipsRect(0, 0, 10, 1200).height());
  raiz->addWidget(marco);
  Etiqueta0 = etiqueta(marco);
  Etiqueta0->setObjectName(QStringLiteral("Etiqueta_0"));
  // One digit is the whole code. Leaving the box starts the lookup that fills COLECTIVO.
  QXKE_COLEC = ke::shell::creaCaja(marco, QStringLiteral("QXKE_COLEC"),
                                   {.longitud = 1,
                                    .teclas = ke::ui::KeyFilter::Digits,
                                    .alineacion = Qt::AlignCenter,
                                    .seleccionaAlEntrar = true,
                                    .alSalir = [this] { QXKE_COLEC_LostFocus(); }});
  Boton3 = new QToolButton(marco);
  Boton3->setObjectName(QStringLiteral("Boton_3"));
  Boton3->setIcon(ke::shell::resourceIcon("SELEC"));
  connect(Boton3, &QToolButton::clicked, this, [this] { Boton_Click(3); });
  COLECTIVO = ke::shell::creaCaja(marco, QStringLiteral("COLECTIVO"), bloqueada(Qt::AlignLeft));
  COLECTIVO->setStyleSheet(QStringLiteral("color: #0000ff;"));
  Etiqueta66 = etiqueta(marco);
  Etiqueta66->setObjectName(QStringLiteral("Etiqueta_66"));
  Etiqueta2 = etiqueta(marco);
  Etiqueta2->setObjectName(QStringLiteral("Etiqueta_2"));
  // Leaving this box also recalculates the percentage beside it, which the user cannot type.
  QXKE_NUMINS = ke::shell::creaCaja(marco, QStringLiteral("QXKE_NUMINS"),
                                    {.longitud = 9,
                                     .teclas = ke::ui::KeyFilter::Digits,
                                     .alineacion = Qt::AlignRight | Qt::AlignVCenter,
                                     .seleccionaAlEntrar = true,
                                     .alSalir = [this] { QXKE_NUMINS_LostFocus(); }});
  QXKE_PORINS = ke::shell::creaCaja(marco, QStringLiteral("QXKE_PORINS"),
                                    bloqueada(Qt::AlignRight | Qt::AlignVCenter));
  QXKE_PORINS->setStyleSheet(QStringLiteral("color: #0000ff;"));
  Etiqueta3 = etiqueta(marco);
  Etiqueta3->setObjectName(QStringLiteral("Etiqueta_3"));
  // Never shown, and with no length limit: a stored text longer than the 50 characters a user
  // could type goes back to the record whole.
  QXKE_DESC_RIESG = ke::shell::creaCaja(marco, QStringLiteral("QXKE_DESC_RIESG"));
  QXKE_DESC_RIESG->hide();
  // The frame and the grids below share the page's height: the statistics need all of it.
  place(Etiqueta0, 150, 100, 1300, 315);
  place(QXKE_COLEC, 1500, 100, 400, 315);
  place(Boton3, 1950, 80, 400, 355);
  place(COLECTIVO, 2400, 100, 8300, 315);
  place(Etiqueta66, 1500, 440, 10000, 330);
  place(Etiqueta2, 150, 800, 3900, 315);
  place(QXKE_NUMINS, 4100, 800, 1200, 315);
  place(QXKE_PORINS, 5450, 800, 1200, 315);
  place(Etiqueta3, 6750, 800, 4800, 315);

  TabEstadisticas = new QTabWidget(cuerpo());
  TabEstadisticas->setObjectName(QStringLiteral("TabEstadisticas"));
  raiz->addWidget(TabEstadisticas, 1);
  for (int t = 0; t < 3; ++t) {
    const Pestana& pe = kPestanas[t];
    // Created without a parent, because addTab gives it to the tab widget, which then owns it and
    // all its children.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("Tab_%1").arg(t));
    TabEstadisticas->addTab(tab, QString());
    // The total column and the buttons follow the grid's width. On the first tab that is 2500 +
    // 6625 + 60 = 9185 for the totals and 9185 + 1325 + 60 = 10570 for the buttons.
    const int xTotal = kIzquierda + pe.n * pe.ancho + 60;
    const int xBoton = xTotal + kAnchoTotal + 60;
    // Heads: the age column, the month bands / collectives / levels, the row totals.
    auto* edad = etiqueta(tab);
    edad->setProperty("texto", tx::kEdad);
    // Carga_Textos finds this label by its name and uses the result without testing it. Names
    // built here and there must change together, or the lookup returns null.
    edad->setObjectName(QStringLiteral("Edad_%1").arg(t));
    place(edad, 100, 40, 2300, 300);
    for (int c = 0; c < pe.n; ++c) {
      auto* head = etiqueta(tab);
      head->setObjectName(QStringLiteral("Columna_%1_%2").arg(t).arg(c));
      head->setAlignment(Qt::AlignCenter);
      // The first tab's last head and the heads of the second tab are left empty here, since their
      // texts come from the string table.
      if (t == 0 && c < 4) head->setText(QString::fromLatin1(kCabecerasDesempleo[c]));
      if (t == 2) head->setText(QString::fromLatin1(kCabecerasEstudios[c]));
      place(head, kIzquierda + c * pe.ancho, 0, pe.ancho, 390);
    }
    auto* headTotal = etiqueta(tab);
    headTotal->setObjectName(QStringLiteral("ColumnaTotal_%1").arg(t));
    headTotal->setAlignment(Qt::AlignCenter);
    place(headTotal, xTotal, 0, kAnchoTotal, 390);

    Totales& tt = Total[t];
    for (int s = 0; s < 2; ++s) {  // 0 women, 1 men
      const bool mujeres = s == 0;
      const int y = mujeres ? kYMujeres : kYHombres;
      // A reference to the array slot, so the assignment on the next line stores the grid in the
      // member itself.
      auto*& grid = mujeres ? Grid1M[t] : Grid1H[t];
      grid = new ke::ui::ListGrid(tab);
      grid->setObjectName(QStringLiteral("%1_%2").arg(mujeres ? "Grid1M" : "Grid1H").arg(t));
      grid->setColumnHeadersVisible(false);
      grid->setRowHeadersVisible(false);
      grid->setRowHeightTwips(kFila);
      // Four rows and a margin: 4 x 240 + 30 = 990 twips. The total line starts 45 twips after the
      // rows, which leaves 15 free.
      place(grid, kIzquierda, y, pe.n * pe.ancho, 4 * kFila + 30);  // clear of the totals
      // The sex's title and its age rows.
      auto* titulo = etiqueta(tab);
      titulo->setObjectName(QStringLiteral("%1_%2").arg(mujeres ? "TituloM" : "TituloH").arg(t));
      titulo->setStyleSheet(
          QStringLiteral("font-weight: bold; color: %1;")
              .arg(mujeres ? QStringLiteral("#804000") : QStringLiteral("#008000")));
      place(titulo, 100, y - 240, 2300, 240);
      for (int r = 0; r < 4; ++r) {
        auto* fila = etiqueta(tab, r < 3 ? QString::fromLatin1(kEdades[r]) : QString());
        fila->setObjectName(QStringLiteral("Fila_%1_%2_%3").arg(t).arg(s).arg(r));
        place(fila, 200, y + r * kFila, 2200, kFila);
        // The row counts from 1 and the tab from 0, so the women's first row on the first tab is
        // TOTALMV1_0.
        const QString sufijo = QStringLiteral("%1_%2").arg(r + 1).arg(t);
        QLineEdit* rowTotal = ke::shell::creaCaja(
            tab, (mujeres ? QStringLiteral("TOTALMV") : QStringLiteral("TOTALHV")) + sufijo,
            bloqueada(Qt::AlignRight | Qt::AlignVCenter));
        colorTotal(rowTotal, "#0000ff", false);
        place(rowTotal, xTotal, y + r * kFila, kAnchoTotal, kFila);
        (mujeres ? tt.TOTALMV : tt.TOTALHV)[r] = rowTotal;
        // Numbers the 24 row buttons from 4 to 27: eight to a tab, women before men. The men's
        // third row on the second tab gives 4 + 8 + 4 + 2 = 18. Fila reverses this sum, so both
        // must change together.
        const int index = 4 + 8 * t + 4 * s + r;
        auto* b = new QToolButton(tab);
        b->setObjectName(QStringLiteral("Boton_%1").arg(index));
        b->setText(QStringLiteral("..."));
        place(b, xBoton, y + r * kFila, 400, kFila);
        // The index is captured by value: each button keeps its own number after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this, [this, index] { Boton_Click(index); });
        BotonFila[index] = b;
      }
      // The sex's total line.
      const int yLinea = y + 4 * kFila + 45;
      auto* lineaTitulo = etiqueta(tab);
      lineaTitulo->setObjectName(QStringLiteral("%1_%2").arg(mujeres ? "LineaM" : "LineaH").arg(t));
      lineaTitulo->setStyleSheet(titulo->styleSheet());
      // This title has the height of a single row, so wrapped text would be cut.
      lineaTitulo->setWordWrap(false);
      place(lineaTitulo, 100, yLinea, 2350, kFila);
      const char* color = mujeres ? "#804000" : "#008000";
      for (int c = 0; c < pe.n; ++c) {
        QLineEdit* col = ke::shell::creaCaja(
            tab, QStringLiteral("%1%2_%3").arg(mujeres ? "TOTALMH" : "TOTALHH").arg(c + 1).arg(t),
            bloqueada(Qt::AlignRight | Qt::AlignVCenter));
        colorTotal(col, color, true);
        place(col, kIzquierda + c * pe.ancho, yLinea, pe.ancho, kFila);
        (mujeres ? tt.TOTALMH : tt.TOTALHH)[c] = col;
      }
      // Goes into slot 4 of TOTALMV or TOTALHV, after the four age rows, and holds the total of
      // the whole grid.
      QLineEdit* sexo = ke::shell::creaCaja(
          tab, QStringLiteral("%1_%2").arg(mujeres ? "TOTALMV5" : "TOTALHV5").arg(t),
          bloqueada(Qt::AlignRight | Qt::AlignVCenter));
      colorTotal(sexo, color, true);
      place(sexo, xTotal, yLinea, kAnchoTotal, kFila);
      (mujeres ? tt.TOTALMV : tt.TOTALHV)[4] = sexo;
    }
    // The line and the total-of-persons line.
    const int yPersonas = kYHombres + 4 * kFila + 45 + kFila + 60;
    // With the men's grid at 2115, yPersonas is 2115 + 960 + 45 + 240 + 60 = 3420, and the rule is
    // drawn 45 twips above it.
    auto* linea = new QFrame(tab);
    linea->setFrameShape(QFrame::HLine);
    place(linea, kIzquierda, yPersonas - 45, xTotal + kAnchoTotal - kIzquierda, 30);
    auto* personas = etiqueta(tab);
    personas->setObjectName(QStringLiteral("LineaP_%1").arg(t));
    personas->setStyleSheet(QStringLiteral("font-weight: bold;"));
    personas->setWordWrap(false);
    place(personas, 100, yPersonas, 2350, kFila);
    for (int c = 0; c < pe.n; ++c) {
      QLineEdit* col = ke::shell::creaCaja(tab, QStringLiteral("TOTALP%1_%2").arg(c + 1).arg(t),
                                           bloqueada(Qt::AlignRight | Qt::AlignVCenter));
      colorTotal(col, "black", true);
      place(col, kIzquierda + c * pe.ancho, yPersonas, pe.ancho, kFila);
      tt.TOTALP[c] = col;
    }
    // The total of persons is in slot 5 on each tab, whatever its number of columns. Where there
    // are fewer than five columns, the slots from n to 4 receive no box here, so loops over the
    // columns must stop at n.
    tt.TOTALP[5] = ke::shell::creaCaja(tab, QStringLiteral("TOTALP6_%1").arg(t),
                                       bloqueada(Qt::AlignRight | Qt::AlignVCenter));
    colorTotal(tt.TOTALP[5], "black", true);
    place(tt.TOTALP[5], xTotal, yPersonas, kAnchoTotal, kFila);
    // Every box of the page takes the focus colour, the locked ones included.
    for (QLineEdit* box : tab->findChildren<QLineEdit*>()) {
      box->setFocusPolicy(Qt::StrongFocus);
    }
  }
  fraEstudios = new QGroupBox(QStringLiteral("(*)"), this);
  fraEstudios->setObjectName(QStringLiteral("fraEstudios"));
  // Two levels a line, beside the buttons: under the grids there is no room left.
  auto* leyenda = new QGridLayout(fraEstudios);
  leyenda->setContentsMargins(6, 0, 6, 2);
  leyenda->setHorizontalSpacing(12);
  leyenda->setVerticalSpacing(0);
  for (int i = 0; i < 4; ++i) {
    auto* l = etiqueta(fraEstudios);
    l->setWordWrap(false);
    l->setObjectName(QStringLiteral("Leyenda_%1").arg(i));
    // The levels read from left to right: 0 and 1 on the first line, 2 and 3 on the second.
    leyenda->addWidget(l, i / 2, i % 2);
  }
  anadeALaFilaDeBotones(fraEstudios);
  // The box may exist before this connection, but the tab can change only through it or
  // Carga_Textos; both settle whether the legend is visible.
  connect(TabEstadisticas, &QTabWidget::currentChanged, this, [this] { TabEstadisticas_Click(); });

  // Loading: the boxes (the code's description looked up silently), the grids and totals of
  // each tab, then the percentage.
  Carga_Textos();
  // Set before Carga_Pantalla, because that calls QXKE_COLEC_LostFocus, which may look up a code
  // and would otherwise show a message or move the focus.
  cargando_ = true;
  Carga_Pantalla();
  for (int t = 0; t < 3; ++t) {
    Carga_Grid(t, true);
    Carga_Grid(t, false);
    // Pending events are handled after both grids of the tab are bound and before their cells are
    // read for the totals.
    QApplication::processEvents();
    Carga_Totales(t);
  }
  // Has to follow the loop: it takes the number of persons from the text of the first tab's total
  // box, which is still "0" until Carga_Totales(0) has run.
  Calcula_Porcentaje();
  cargando_ = false;
}

std::span<const int> FrmPNILI4::textos() { return kTextos; }

// Runs at the end of the constructor and again on each activation, so it sets texts and the
// selected tab and leaves the typed values alone.
void FrmPNILI4::Carga_Textos() {
  setWindowState(windowState() | Qt::WindowMaximized);
  Etiqueta0->setText(texto(kColectivo));
  Etiqueta2->setText(texto(kPersonasInsertar));
  Etiqueta3->setText(texto(kSobreTotal).toUpper());
  Boton3->setToolTip(QString());
  for (int t = 0; t < 3; ++t) {
    QWidget* tab = TabEstadisticas->widget(t);
    tab->findChild<QLabel*>(QStringLiteral("Edad_%1").arg(t))->setText(texto(tx::kEdad).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("ColumnaTotal_%1").arg(t))
        ->setText(texto(tx::kTotal).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("TituloM_%1").arg(t))
        ->setText(texto(tx::kMujeres).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("TituloH_%1").arg(t))
        ->setText(texto(tx::kHombres).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("LineaM_%1").arg(t))
        ->setText(texto(kTotalMujeres).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("LineaH_%1").arg(t))
        ->setText(texto(kTotalHombres).toUpper());
    tab->findChild<QLabel*>(QStringLiteral("LineaP_%1").arg(t))
        ->setText(texto(kTotalPersonas).toUpper());
    for (int s = 0; s < 2; ++s) {
      tab->findChild<QLabel*>(QStringLiteral("Fila_%1_%2_3").arg(t).arg(s))
          ->setText(texto(tx::kNoConsta));
    }
    if (t == 0) {
      tab->findChild<QLabel*>(QStringLiteral("Columna_0_4"))->setText(texto(tx::kNoConsta));
    }
    for (int c = 0; c < kPestanas[t].n; ++c) {
      auto* head = tab->findChild<QLabel*>(QStringLiteral("Columna_%1_%2").arg(t).arg(c));
      // The heads of the collectives are texts in full, while the study levels keep their numerals
      // and explain them in a tooltip and in the legend.
      if (t == 1) head->setText(texto(tx::kColectivos[c]));
      if (t == 2) head->setToolTip(texto(tx::kNiveles[c]));
    }
    // Tips 0 to 3 belong to the women's rows and 4 to 7 to the men's, the order in which the
    // buttons were numbered. On the second tab, k = 5 is button 17, the men's second row.
    for (int k = 0; k < 8; ++k) BotonFila[4 + 8 * t + k]->setToolTip(texto(kTooltipsFila[k]));
  }
  for (int i = 0; i < 4; ++i) {
    fraEstudios->findChild<QLabel*>(QStringLiteral("Leyenda_%1").arg(i))
        ->setText(texto(tx::kNiveles[i]));
  }
  TabEstadisticas->setTabText(0, texto(tx::kDesempleo));
  TabEstadisticas->setTabText(1, texto(kColectivo));
  TabEstadisticas->setTabText(2, texto(tx::kEstudios) + QStringLiteral(" (*)"));
  // Returns to the tab saved by Fila when a row was opened; the moves to other pages reset that
  // number to 0.
  TabEstadisticas->setCurrentIndex(ModVar::giTabEstadistica);
  // Set here as well as in TabEstadisticas_Click, because choosing the tab that is already current
  // emits no signal.
  fraEstudios->setVisible(ModVar::giTabEstadistica == 2);
  Etiqueta66->setText(QStringLiteral("(*) ") + texto(kNota));
}

void FrmPNILI4::Form_Activate() { Carga_Textos(); }

void FrmPNILI4::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_COLEC->setText(QString::fromStdString(p.QXKE_COLEC));
  // Called by hand to fill COLECTIVO, since setting the text of a box does not move the focus.
  QXKE_COLEC_LostFocus();
  QXKE_DESC_RIESG->setText(QString::fromStdString(p.QXKE_DESC_RIESG));
  // Both numbers are written in the regional format, the one that Recoge_Pantalla reads back.
  QXKE_NUMINS->setText(QString::fromStdString(ke::shell::textoRegional(p.QXKE_NUMINS)));
  QXKE_PORINS->setText(QString::fromStdString(ke::shell::textoRegional(p.QXKE_PORINS)));
}

// Stores the boxes and not the statistics: the grids show rows of the database, and a change to
// them goes through Fila.
void FrmPNILI4::Recoge_Pantalla() {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_COLEC = QXKE_COLEC->text().toStdString();
  // The box is hidden and carries the stored text through the page unchanged.
  p.QXKE_DESC_RIESG = QXKE_DESC_RIESG->text().toStdString();
  p.QXKE_NUMINS = ke::shell::leeValor(QXKE_NUMINS->text().toStdString());
  // The box is locked and always holds a number this page wrote.
  p.QXKE_PORINS = ke::shell::leeRegional(QXKE_PORINS->text().toStdString()).value_or(p.QXKE_PORINS);
}

void FrmPNILI4::Carga_Grid(int tab, bool mujeres) {
  ke::ui::ListGrid* grid = mujeres ? Grid1M[tab] : Grid1H[tab];
  // Column names cannot be bound, so they come from the constant table, while the values that vary
  // are parameters. The captions beside the grid are fixed, and the order by QXKE_EDAD is what
  // puts the ages 1, 2, 3 and 9 next to them.
  const std::string sql = std::string("SELECT ") + kPestanas[tab].columnas +
                          " FROM TBQXILCO WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ?"
                          " AND QXKE_SUBTIPO = 'IL' AND QXKE_IDPRO = ? AND QXKE_SEXO = ?"
                          " ORDER BY QXKE_EDAD";
  // A grid that cannot be read stays empty and its totals 0: the page still loads.
  grid->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
             QString::fromStdString(sql),
             {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
              ke::ado::Value(ModVar::glIdProyecto), ke::ado::Value(mujeres ? "M" : "H")});
  // Grid columns count from 1, whereas the arrays of heads and totals count from 0.
  for (int c = 1; c <= kPestanas[tab].n; ++c) {
    grid->setColumnWidthTwips(c, kPestanas[tab].ancho);
    grid->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
}

void FrmPNILI4::Carga_Totales(int tab) {
  const int n = kPestanas[tab].n;
  // Copies a grid into plain rows of numbers, so that the sums are made by Calcula_Totales without
  // any widget. A grid with no rows gives an empty list.
  const auto filas = [n](ke::ui::ListGrid* grid) {
    FilasEstadistica out;
    // Rows past the fourth are ignored, because the page has captions and total boxes for four
    // ages.
    for (int r = 1; r <= std::min(grid->rowCount(), 4); ++r) {
      std::vector<std::optional<std::int64_t>> fila;
      for (int c = 1; c <= n; ++c) {
        const QVariant v = grid->valueAt(r, c);
        // An empty cell stays distinct from a stored zero and is passed on as no value.
        fila.push_back(v.isNull() ? std::nullopt : std::optional<std::int64_t>(v.toLongLong()));
      }
      out.push_back(std::move(fila));
    }
    return out;
  };
  const TotalesPestana t = Calcula_Totales(filas(Grid1M[tab]), filas(Grid1H[tab]), n);
  Totales& b = Total[tab];
  // Four rows are written even if the grid had fewer, so each age box is set again and keeps no
  // earlier figure.
  for (int r = 0; r < 4; ++r) {
    b.TOTALMV[r]->setText(QString::number(t.filaM[r]));
    b.TOTALHV[r]->setText(QString::number(t.filaH[r]));
  }
  for (int c = 0; c < n; ++c) {
    b.TOTALMH[c]->setText(QString::number(t.columnaM[c]));
    b.TOTALHH[c]->setText(QString::number(t.columnaH[c]));
    b.TOTALP[c]->setText(QString::number(t.columnaP[c]));
  }
  // These are the grand totals, kept in the slots after the rows: 4 for each sex and 5 for all
  // persons.
  b.TOTALMV[4]->setText(QString::number(t.totalM));
  b.TOTALHV[4]->setText(QString::number(t.totalH));
  b.TOTALP[5]->setText(QString::number(t.totalP));
  Grid1M[tab]->setRow(1);
  Grid1H[tab]->setRow(1);
}

void FrmPNILI4::Calcula_Porcentaje() {
  const double n = ke::shell::leeValor(QXKE_NUMINS->text().toStdString());
  // The base of the percentage is the total of persons on the unemployment tab; the totals of the
  // other two tabs take no part.
  const auto t =
      static_cast<std::int64_t>(ke::shell::leeValor(Total[0].TOTALP[5]->text().toStdString()));
  // No participants: the box keeps its text.
  if (const std::optional<double> p = Porcentaje_Insertar(n, t)) {
    QXKE_PORINS->setText(QString::fromStdString(ke::shell::textoRegional(*p)));
  }
}

// Three cases: an empty code clears the description, "9" has a fixed text in the user's language
// and needs no database, and any other code is looked up in the table.
void FrmPNILI4::QXKE_COLEC_LostFocus() {
  const std::string codigo = QXKE_COLEC->text().toStdString();
  if (codigo.empty()) {
    COLECTIVO->clear();
  } else if (codigo == "9") {
    COLECTIVO->setText(ke::shell::porLetra("OTROS", "BESTE BATZUK"));
  } else {
    Obten_Desc_Colectivo(codigo);
  }
}

void FrmPNILI4::Obten_Desc_Colectivo(const std::string& codigo) {
  // The database is opened for this one lookup. The test of conectada comes first, since a failed
  // connection is handled silently and a missing code is not.
  ke::shell::ConsultaPagina consulta(ke::shell::BaseDatos::Aplicacion);
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(kConsultaColectivo, {ke::ado::Value(codigo)});
  if (!consulta.conectada()) {
    // A database that cannot be opened: no message, as the lookup has always done.
    COLECTIVO->clear();
    // The focus goes back to the code, but not during the load, when the page is not yet on
    // screen.
    if (!cargando_) QXKE_COLEC->setFocus();
    return;
  }
  if (!rs || rs->eof()) {
    COLECTIVO->clear();
    // While the page loads it is not on screen yet: the description is left empty and the
    // code kept, and neither a message nor a focus move reaches a page no one sees.
    if (cargando_) return;
    // Done before the message, which waits for the user and should not do so under a busy pointer.
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kCodigoNoExiste, kMensajeAviso,
                               kBotonesAceptar);
    // The code stays in the box for the user to correct, and leaving the box again repeats the
    // lookup.
    QXKE_COLEC->setFocus();
    return;
  }
  // Language 1 reads DESC_CAS; any other value reads DESC_EUS.
  COLECTIVO->setText(
      QString::fromStdString(rs->text(ModVar::giIdioma == 1 ? "DESC_CAS" : "DESC_EUS")));
}

// The text is rewritten in the regional format first, and Calcula_Porcentaje then reads the box,
// so the percentage matches the number on screen.
void FrmPNILI4::QXKE_NUMINS_LostFocus() {
  QXKE_NUMINS->setText(QString::fromStdString(
      ke::shell::textoRegional(ke::shell::leeValor(QXKE_NUMINS->text().toStdString()))));
  Calcula_Porcentaje();
}

// The legend explains the study levels, so it is shown on the third tab alone.
void FrmPNILI4::TabEstadisticas_Click() {
  fraEstudios->setVisible(TabEstadisticas->currentIndex() == 2);
}

void FrmPNILI4::Boton_Click(int index) {
  // The row buttons are taken out first; the switch is left with the page's own buttons, and other
  // numbers do nothing.
  if (index >= 4 && index <= 27) {
    Fila(index);
    return;
  }
  switch (index) {
    case 0:
    case 1:
    case 2:
      // Forgets the selected tab before the base page handles the move, so that the page opens on
      // its first tab next time.
      ModVar::giTabEstadistica = 0;
      PaginaInsercion::Boton_Click(index);
      break;
    case 3:
      ke::shell::showFrmBuCO(this);
      // Read straight after the call, so the choice must already be in ModVar when showFrmBuCO
      // returns. The code and its description arrive together, and no lookup is needed here.
      if (ModVar::gbColectivoElegido) {
        QXKE_COLEC->setText(QString::fromStdString(ModVar::gsCodigoColectivo));
        COLECTIVO->setText(QString::fromStdString(ModVar::gsDescColectivo));
        QXKE_NUMINS->setFocus();
      } else {
        // Nothing was chosen: the boxes keep their contents and the focus returns to the code.
        QXKE_COLEC->setFocus();
      }
      break;
    default:
      break;
  }
}

// The order matters: the page is saved, the row is read and FrmPNILI41 is given its sex and age
// before this page is unloaded.
void FrmPNILI4::Fila(int index) {
  ke::ui::Hourglass hourglass;
  // Undoes the button number. For 18, (18 - 4) % 8 = 6, which is at least 4 and so means men, "H";
  // 6 % 4 = 2 then picks "3", the age over 45. The tab drops out of the remainder and is taken
  // from the tab widget.
  const int k = (index - 4) % 8;
  const std::string sexo = k < 4 ? "M" : "H";
  const std::string edad = std::string(1, "1239"[k % 4]);
  // What the user has typed would be lost with the widgets, so it goes to the shared record first.
  Recoge_Pantalla();
  ModVar::giTabEstadistica = static_cast<std::int16_t>(TabEstadisticas->currentIndex());
  // On failure the page stays open; only the record and the saved tab have been updated.
  if (!creaClsIL()) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  // Called twice below, so that the two records are read separately and start with the same
  // figures.
  const auto lee = [&] {
    return ModVar::goClsIL->Recupera_Estadistica(base, ModVar::gsNif, ModVar::gsDiscrimi,
                                                 ModVar::gsSubtipo, ModVar::glIdProyecto, sexo,
                                                 edad, basSys, ModVar::gsContrasena);
  };
  // A row not stored yet (a new project) reads as zeros.
  ModVar::gtEstadistica = lee();
  ModVar::gtEstadisticaInicial = lee();
  // The sex and the age are static members of the next page, set before it is shown so that they
  // are in place from its start.
  FrmPNILI41::strGenero = sexo;
  FrmPNILI41::strEdad = edad;
  // All that is needed from the widgets has been copied by now. What follows uses no member of
  // this page.
  descargaPagina();
  ke::shell::showPage(ke::shell::paginas::kFrmPNILI41);
}

}  // namespace ke::projects
