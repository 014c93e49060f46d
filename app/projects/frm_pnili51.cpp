/*
 * Lists the expenses of one kind for the open project, with two sums below, and lets the user
 * delete one or open it for editing. Activation binds the grid, reads the sums and then sets the
 * buttons from the row count; a delete runs the same three steps again to show what is stored.
 * Opening an expense passes through ModVar: the mode, the selected number, a working record and a
 * second record for comparison are filled in before FrmPNILI53 takes this form's place.
 * ModVar::giTipoGasto must be set before the form is constructed.
 */
#include "app/projects/frm_pnili51.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "app/projects/insertion_texts.h"
#include "app/projects/record_store_notice.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kTotales = 226;  // "Totales"

// Every number the form shows.
constexpr std::array kTextos = {kTotales,
                                tx::kAnterior,
                                tx::kBorrar,
                                tx::kModificar,
                                tx::kNuevo,
                                tx::kConcepto,
                                tx::kGastosFormacion,
                                tx::kGastosGestion,
                                tx::kImporte,
                                tx::kImputado,
                                tx::kPreguntaBorrar,
                                tx::kTituloConfirmarBorrado,
                                tx::kBorradoPorOtro,
                                tx::kNoBorrado,
                                tx::kTituloError};

// Column widths in twips. The imputed-amount column is wider than the 1500 of the design so
// that its heading "Importe imputado" / "Egotzitako zenbatekoa" shows whole.
constexpr int kAnchoConcepto = 7540;
// The widths serve twice, for the grid columns and for the boxes of the sums under them, so a
// change here moves both together.
constexpr int kAnchoImporte = 1500;
constexpr int kAnchoImputado = 2200;

// The column order matters: QXKE_IDGASTO is the fourth, and the code reads and searches it as
// column 4. The amounts arrive already formatted as text, for display. The four parameters are
// matched by position: NIF, discriminator, project, kind.
constexpr const char* kConsultaGastos =
    "SELECT QXKE_CONCEPTO, FORMAT(QXKE_IMPORTE,'###,##0.00') AS QXKE_IMPORTE, "
    "FORMAT(QXKE_IMPIMP,'###,##0.00') AS QXKE_IMPIMP, QXKE_IDGASTO FROM TBQXILGC "
    "WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = 'IL' AND QXKE_IDPRO = ? "
    "AND QXKE_TIPO = ? ORDER BY QXKE_CONCEPTO";

}  // namespace

FrmPNILI51::FrmPNILI51(QWidget* parent)
    : SubformularioInsercion(ke::shell::paginas::kFrmPNILI51, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  raiz->setContentsMargins(0, 0, 0, 0);
  GridGA = new ke::ui::ListGrid(cuerpo());
  GridGA->setObjectName(QStringLiteral("GridGA"));
  GridGA->setHeaderHeightTwips(285);
  raiz->addWidget(GridGA, 1);
  // The two sums stand under the amount and the imputed-amount columns.
  auto* sumas = new QWidget(cuerpo());
  // Just the height is used, 360 twips converted to pixels; the width of 10 has no effect.
  sumas->setFixedHeight(ke::shell::twipsRect(0, 0, 10, 360).height());
  Etiqueta0 = new QLabel(sumas);
  Etiqueta0->setObjectName(QStringLiteral("Etiqueta_0"));
  QFont f = Etiqueta0->font();
  f.setBold(true);
  Etiqueta0->setFont(f);
  Etiqueta0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The loop goes over the addresses of the members, so one body can both create each box and
  // store it; comparing the address picks the object name.
  for (QLineEdit** suma : {&TOTALHORAS, &TOTALTOTAL}) {
    *suma = ke::shell::creaCaja(
        sumas, suma == &TOTALHORAS ? QStringLiteral("TOTALHORAS") : QStringLiteral("TOTALTOTAL"),
        {.alineacion = Qt::AlignRight | Qt::AlignVCenter, .colorFoco = false, .bloqueada = true});
    (*suma)->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
  }
  ke::shell::place(Etiqueta0, 5000, 30, 2500, 315);
  // In twips, TOTALHORAS starts at 7540 + 30 = 7570 and TOTALTOTAL at 7540 + 1500 + 30 = 9070, the
  // left edges of columns 2 and 3 plus a margin of 30.
  ke::shell::place(TOTALHORAS, kAnchoConcepto + 30, 30, kAnchoImporte, 315);
  ke::shell::place(TOTALTOTAL, kAnchoConcepto + kAnchoImporte + 30, 30, kAnchoImputado, 315);
  raiz->addWidget(sumas);
  anadeBoton(2, true, "ANTERIOR");
  anadeBoton(5, false, "NUEVO");
  anadeBoton(4, false, "MODIFICAR");
  anadeBoton(3, false, "BORRAR");
  connect(GridGA, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { GridGA_DblClick(); });
  // Comes after the anadeBoton calls because it dereferences Boton[2] to Boton[5].
  Carga_Textos();
}

std::span<const int> FrmPNILI51::textos() { return kTextos; }

void FrmPNILI51::Carga_Textos() {
  BarraPW21->setTitulo(QStringLiteral("5/6"));
  // Any kind other than 2 gets the training caption.
  BarraPW21->setSubtitulo(
      texto(ModVar::giTipoGasto == 2 ? tx::kGastosGestion : tx::kGastosFormacion));
  Etiqueta0->setText(texto(kTotales).toUpper());
  const std::pair<int, int> botones[] = {
      {2, tx::kAnterior}, {3, tx::kBorrar}, {4, tx::kModificar}, {5, tx::kNuevo}};
  for (const auto& [i, n] : botones) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
}

// The grid has to be bound first: Habilita_Botones counts its rows and find searches them.
void FrmPNILI51::Form_Activate() {
  Carga_Pantalla();
  Carga_Grid_Gastos();
  Carga_Totales();
  Habilita_Botones();
  // Zero stands for no selection. Otherwise the row with that number in hidden column 4 is looked
  // for, which brings the user back to the expense last opened.
  if (ModVar::glGastoSeleccionado != 0) {
    GridGA->find(4, ke::ado::Value(ModVar::glGastoSeleccionado));
  }
}

void FrmPNILI51::Carga_Pantalla() {
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
}

// Binds the query to the current project and kind and then sets up the columns again. The values
// follow the order of the question marks; the kind is passed as text, so 1 goes in as "1".
void FrmPNILI51::Carga_Grid_Gastos() {
  // A failed bind leaves the grid empty; the grid reports it itself (bindFailed).
  GridGA->bind(
      QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
      QString::fromLatin1(kConsultaGastos),
      {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
       ke::ado::Value(ModVar::glIdProyecto), ke::ado::Value(std::to_string(ModVar::giTipoGasto))});
  // Hidden, not left out: Borrar and Modificar take the number of the current row from it.
  GridGA->setColumnVisible(4, false);
  GridGA->setColumnCaption(1, texto(tx::kConcepto));
  GridGA->setColumnCaption(2, texto(tx::kImporte));
  GridGA->setColumnCaption(3, texto(tx::kImputado));
  GridGA->setColumnWidthTwips(1, kAnchoConcepto);
  GridGA->setColumnWidthTwips(2, kAnchoImporte);
  GridGA->setColumnWidthTwips(3, kAnchoImputado);
  GridGA->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  GridGA->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

// The sums come from their own read, not from adding up the formatted cells, so they can fail
// while the rows are shown.
void FrmPNILI51::Carga_Totales() {
  const std::optional<KEIL05LIB::Totales> t = Lee_Totales_Gasto(ModVar::giTipoGasto);
  if (!t) {
    // Sums that cannot be read are not shown as 0,00.
    TOTALHORAS->clear();
    TOTALTOTAL->clear();
    return;
  }
  TOTALHORAS->setText(QString::fromStdString(ke::shell::formatoMiles(t->Total1)));
  TOTALTOTAL->setText(QString::fromStdString(ke::shell::formatoMiles(t->Total2)));
}

void FrmPNILI51::Habilita_Botones() {
  const bool filas = GridGA->rowCount() != 0;
  Habilita_Boton(3, filas);
  Habilita_Boton(4, filas);
  Habilita_Boton(5, true);
}

void FrmPNILI51::Habilita_Boton(int index, bool enabled) { Boton[index]->setEnabled(enabled); }

void FrmPNILI51::Boton_Click(int index) {
  switch (index) {
    case 2: {
      ke::ui::Hourglass hourglass;
      // Forgotten on the way out, so that the next visit, perhaps for the other kind, does not
      // look for this row.
      ModVar::glGastoSeleccionado = 0;
      vuelveA(ke::shell::paginas::kFrmPNILI5);
      break;
    }
    case 3:
      Borrar();
      break;
    case 4:
      Modificar();
      break;
    case 5:
      Nuevo();
      break;
    default:
      break;
  }
}

void FrmPNILI51::GridGA_DblClick() { Modificar(); }

void FrmPNILI51::Borrar() {
  if (GridGA->rowCount() < 1) return;
  ke::ui::Hourglass hourglass;
  // The wait is now for the user's answer, so the hourglass is taken back before the question.
  ke::ui::hourglassReset();
  if (ke::shell::showTextMessage(tx::kTituloConfirmarBorrado, tx::kPreguntaBorrar, kMensajePregunta,
                                 kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  const Resultado r = Borra_Gasto(static_cast<std::int32_t>(GridGA->value(4).toLongLong()));
  // An expense that is already gone gets a notice and then goes on to the reload, since the list
  // still shows it. With any other failure the method stops and leaves the list as it was.
  if (r == Resultado::NoExiste) {
    ke::shell::showTextMessage(tx::kTituloError, tx::kBorradoPorOtro, kMensajeAviso,
                               kBotonesAceptar);
  } else if (r != Resultado::Grabado) {
    ke::shell::showTextMessage(tx::kTituloError, tx::kNoBorrado, kMensajeError, kBotonesAceptar);
    return;
  }
  // The rows and sums as stored now.
  Carga_Grid_Gastos();
  Carga_Totales();
  Habilita_Botones();
}

void FrmPNILI51::Modificar() {
  if (GridGA->rowCount() < 1) return;
  ke::ui::Hourglass hourglass;
  const auto numero = static_cast<std::int32_t>(GridGA->value(4).toLongLong());
  // goClsIL is dereferenced by the reads below, so nothing goes on without it.
  if (!creaClsIL()) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  // Kept as a lambda because the same read is made twice, once for the record to edit and once for
  // the record to compare with.
  const auto lee = [&] {
    return ModVar::goClsIL->Recupera_Gasto234(
        base, ModVar::gsNif, ModVar::gsDiscrimi, ModVar::gsSubtipo, ModVar::glIdProyecto,
        ModVar::giTipoGasto, numero, basSys, ModVar::gsContrasena);
  };
  const KEIL05LIB::T_clsGasto234 gasto = lee();
  // A number of 0 in the returned record means that the expense was not found.
  if (gasto.QXKE_IDGASTO == 0) {
    // Deleted by another user since the list was read: say so and show the list as it is.
    avisa(Resultado::NoExiste);
    Carga_Grid_Gastos();
    Carga_Totales();
    Habilita_Botones();
    return;
  }
  // The shared state is written only after the expense was found, and before the page that reads
  // it is shown.
  ModVar::gsModoGasto = "MODIFICAR";
  ModVar::glGastoSeleccionado = numero;
  ModVar::gtGasto234 = gasto;
  // FrmPNILI53 edits gtGasto234 and leaves this one alone, which is how its Salir can tell whether
  // something changed.
  ModVar::gtGasto234Inicial = lee();
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPNILI53);
}

void FrmPNILI51::Nuevo() {
  ke::ui::Hourglass hourglass;
  if (!creaClsIL()) return;  // the user was told
  ModVar::gsModoGasto = "NUEVO";
  // There is no row to return to yet; if the user leaves without storing, the list comes back with
  // no row looked for.
  ModVar::glGastoSeleccionado = 0;
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  const auto inicia = [&] {
    return ModVar::goClsIL->Inicializa_Gasto234(ModVar::gsNif, ModVar::gsDiscrimi, base,
                                                ModVar::gsSubtipo, ModVar::glIdProyecto,
                                                ModVar::giTipoGasto, basSys, ModVar::gsContrasena);
  };
  // The number handed out here is only provisional: the store numbers the expense again in
  // the same step as its insert.
  ModVar::gtGasto234 = inicia();
  ModVar::gtGasto234Inicial = inicia();
  ke::shell::showPageInstead(this, ke::shell::paginas::kFrmPNILI53);
}

}  // namespace ke::projects
