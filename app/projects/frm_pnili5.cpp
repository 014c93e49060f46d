/*
 * Shows the two expense totals of the open project and their sum in locked boxes, and leads to the
 * expense list of either kind. The constructor builds the widgets once and fills in the captions;
 * the figures are read from ModVar::gtProyecto on each activation, so a change made elsewhere
 * shows when the page comes back. A click on a list button records the kind in ModVar::giTipoGasto
 * before the list page is opened, because that page takes its kind from there.
 */
#include "app/projects/frm_pnili5.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "app/projects/insertion_texts.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/field_behaviour.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kTotalGastos = 12;  // "TOTAL GASTOS(1 + 2)"

// Every number the page shows.
constexpr std::array kTextos = {kTotalGastos, tx::kGastosFormacion, tx::kGastosGestion};

// A total box: locked, right-aligned. The two expense totals take the focus colour when they
// take the focus; their sum does not.
ke::shell::Caja total(bool colorFoco) {
  return {.alineacion = Qt::AlignRight | Qt::AlignVCenter,
          .colorFoco = colorFoco,
          .colorFocoBloqueada = colorFoco,
          .bloqueada = true};
}

}  // namespace

FrmPNILI5::FrmPNILI5(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kFrmPNILI5, 5, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  auto* rejilla = new QGridLayout;
  raiz->addStretch(1);
  raiz->addLayout(rejilla);
  raiz->addStretch(2);
  // Entries 2 and 3 of Etiqueta keep their null value, so a loop over the whole array has to skip
  // them.
  for (int i : {0, 1, 4}) {
    Etiqueta[i] = new QLabel(cuerpo());
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  Etiqueta[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QXKE_GASTO1 = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_GASTO1"), total(true));
  QXKE_GASTO2 = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_GASTO2"), total(true));
  QXKE_GASTO12 = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_GASTO12"), total(false));
  for (QLineEdit* box : {QXKE_GASTO1, QXKE_GASTO2, QXKE_GASTO12}) {
    box->setStyleSheet(QStringLiteral("color: #0000ff;"));
    box->setFixedWidth(150);
  }
  // k = 0 gives Boton_3 and k = 1 gives Boton_4, and the click passes the same number to
  // Boton_Click, so name and index must stay in step.
  for (int k = 0; k < 2; ++k) {
    BotonLista[k] = new QToolButton(cuerpo());
    BotonLista[k]->setObjectName(QStringLiteral("Boton_%1").arg(3 + k));
    BotonLista[k]->setIcon(ke::shell::resourceIcon("MODIFICAR"));
    BotonLista[k]->setAutoRaise(false);
    connect(BotonLista[k], &QToolButton::clicked, this, [this, k] { Boton_Click(3 + k); });
  }
  Line1 = new QFrame(cuerpo());
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  rejilla->addWidget(Etiqueta[0], 0, 0);
  rejilla->addWidget(QXKE_GASTO1, 0, 1);
  rejilla->addWidget(BotonLista[0], 0, 2);
  rejilla->addWidget(Etiqueta[1], 1, 0);
  rejilla->addWidget(QXKE_GASTO2, 1, 1);
  rejilla->addWidget(BotonLista[1], 1, 2);
  rejilla->addWidget(Line1, 2, 0, 1, 3);
  rejilla->addWidget(Etiqueta[4], 3, 0);
  rejilla->addWidget(QXKE_GASTO12, 3, 1);
  rejilla->setColumnStretch(0, 1);
  rejilla->setContentsMargins(40, 0, 40, 0);
  Carga_Textos();
}

std::span<const int> FrmPNILI5::textos() { return kTextos; }

void FrmPNILI5::Carga_Textos() {
  Etiqueta[0]->setText(texto(tx::kGastosFormacion));
  Etiqueta[1]->setText(texto(tx::kGastosGestion));
  Etiqueta[4]->setText(texto(kTotalGastos));
  BotonLista[0]->setToolTip(texto(tx::kGastosFormacion));
  BotonLista[1]->setToolTip(texto(tx::kGastosGestion));
}

void FrmPNILI5::Form_Activate() { Carga_Pantalla(); }

void FrmPNILI5::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_GASTO1->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_GASTO1)));
  QXKE_GASTO2->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_GASTO2)));
  // The sum of the two fields, in cents; QXKE_IMPPRE is not read here.
  const double suma =
      static_cast<double>(ke::shell::centimos(p.QXKE_GASTO1) + ke::shell::centimos(p.QXKE_GASTO2)) /
      100.0;
  // With 10.10 and 20.20 the addition is 1010 + 2020 = 3030 cents, so suma is 30.30; adding cents
  // keeps the binary fractions of the two doubles from piling up in the sum.
  QXKE_GASTO12->setText(QString::fromStdString(ke::shell::formatoMiles(suma)));
}

void FrmPNILI5::Boton_Click(int index) {
  switch (index) {
    case 3:
    case 4:
      // Set before showPage: FrmPNILI51 reads the kind in its constructor for the subtitle and on
      // activation for the query. Index 3 stores 1 and index 4 stores 2.
      ModVar::giTipoGasto = static_cast<std::int16_t>(index == 3 ? 1 : 2);
      descargaPagina();
      ke::shell::showPage(ke::shell::paginas::kFrmPNILI51);
      break;
    // The moves between pages (0 to 2) are left to the base class.
    default:
      PaginaInsercion::Boton_Click(index);
      break;
  }
}

}  // namespace ke::projects
