/*
 * Shows the budget of the project: expenses, income from entities with its list, own income and
 * net total. The own income is the one amount typed here; it lives in its box until
 * Recoge_Pantalla copies it into ModVar::gtProyecto and works out the total again, which happens
 * before the final check and before an income is opened. Boton_Click sends index 0 to the
 * validation and final save, keeps the list buttons here and leaves the other indexes to the base
 * page. Editing an income passes its records through ModVar to FrmPNILI61, after this page has
 * been unloaded.
 */
#include "app/projects/frm_pnili6.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "app/projects/amount_text.h"
#include "app/projects/insertion_checks.h"
#include "app/projects/insertion_figures.h"
#include "app/projects/insertion_saves.h"
#include "app/projects/insertion_texts.h"
#include "app/projects/record_store_notice.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;

// Captions (string table numbers).
constexpr int kImporteColumna = 4;  // "Importe"
constexpr int kNeto = 13;           // "TOTAL GASTO NETO"
constexpr int kA = 229;             // "A. Total general (GASTOS)"
constexpr int kB = 230;  // "B. Ingresos por financiación de entes públicas y privados …"
constexpr int kC = 231;  // "C. Ingresos propios"
constexpr int kPresupuestos = 234;  // "Presupuestos"

// Every number the page shows.
constexpr std::array kTextos = {kImporteColumna,
                                kNeto,
                                kA,
                                kB,
                                kC,
                                kPresupuestos,
                                tx::kBorrar,
                                tx::kModificar,
                                tx::kNuevo,
                                tx::kEntidad,
                                tx::kImporte,
                                tx::kTotal,
                                tx::kImporteIncorrecto,
                                tx::kPreguntaBorrar,
                                tx::kTituloConfirmarBorrado,
                                tx::kTituloIncorrectos,
                                tx::kBorradoPorOtro,
                                tx::kNoBorrado,
                                tx::kNoGrabado,
                                tx::kTituloError};

// QXKE_IDING is the third column, and the code reads and searches it as column 3. The amount is
// already text when it reaches the grid. The parameters go by position: NIF, discriminator,
// project.
constexpr const char* kConsultaIngresos =
    "SELECT QXKE_ENTIDAD, FORMAT(QXKE_IMPORTE,'###,##0.00') AS QXKE_IMPORTE, QXKE_IDING "
    "FROM TBQXILIN WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = 'IL' "
    "AND QXKE_IDPRO = ? ORDER BY QXKE_ENTIDAD";

// The numbers of the pages of the project, for the check's moves.
int numeroDe(ke::shell::PageName pagina) {
  namespace paginas = ke::shell::paginas;
  // The position in the array is the page number less one, so FrmPNILI4, at position 3, gives 4.
  // Reordering the names would send the check to the wrong page.
  const ke::shell::PageName nombres[6] = {paginas::kfrmPN1,    paginas::kFrmPNILI2,
                                          paginas::kFrmPNILI3, paginas::kFrmPNILI4,
                                          paginas::kFrmPNILI5, paginas::kFrmPNILI6};
  for (int i = 0; i < 6; ++i) {
    if (pagina == nombres[i]) return i + 1;
  }
  // Zero marks a page that is not one of the six; enfocar then does nothing.
  return 0;
}

// The moves of the full check among the loaded pages of the project: the page of the failing
// datum is shown with the focus in its box, and page 6/6 is hidden; the two rules of page 4/6's
// figures (persons, persons to insert) leave page 6/6 where it is and colour their box.
class NavegadorProyecto final : public ke::shell::PageNavigator {
 public:
  explicit NavegadorProyecto(PaginaInsercion& pagina6) : pagina6_(pagina6) {}
  void mostrarPagina(ke::shell::PageName) override {}  // shown together with its focus
  void enfocar(ke::shell::PageName pagina, const std::string& caja) override {
    const int numero = numeroDe(pagina);
    // Page 6/6 is the one the check is started from, so there is no page to move to.
    if (numero == 0 || numero == 6) return;
    if (numero == 4 && (caja == "TOTALP6_0" || caja == "QXKE_NUMINS")) {
      // The explicit false is the case in which page 6/6 is not hidden; the general call below
      // leaves that argument at its default.
      pagina6_.vaAPagina(4, "", false);
      PaginaInsercion* p4 = PaginaInsercion::pagina(pagina);
      if (!p4) return;  // page 4/6 is loaded while the check runs; nothing to point at otherwise
      // The box is found by its object name, so the names given when the boxes are created are
      // part of how the check works and cannot be changed freely.
      ke::shell::marcaCaja(p4->findChild<QWidget*>(QString::fromStdString(caja)));
      return;
    }
    pagina6_.vaAPagina(numero, caja);
  }

 private:
  // A reference, so the navigator must not outlive the page. ValidarGrabarYSalir keeps it as a
  // local variable for the length of one call.
  PaginaInsercion& pagina6_;
};

// A locked amount box: no typing. The estimate box takes the focus colour all the same.
ke::shell::Caja importeBloqueado(bool colorFoco = false) {
  return {.teclas = ke::ui::KeyFilter::DiscardAll,
          .alineacion = Qt::AlignRight | Qt::AlignVCenter,
          .colorFocoBloqueada = colorFoco,
          .seleccionaAlEntrar = true,
          .bloqueada = true};
}

}  // namespace

FrmPNILI6::FrmPNILI6(QWidget* parent) : PaginaInsercion(ke::shell::paginas::kFrmPNILI6, 6, parent) {
  auto* raiz = new QVBoxLayout(cuerpo());
  raiz->setContentsMargins(20, 4, 20, 4);
  // No label is created for 4 and 5, so code that goes through Etiqueta has to use these same
  // indexes.
  for (int i : {0, 1, 2, 3, 6, 7, 8}) {
    Etiqueta[i] = new QLabel(cuerpo());
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  Etiqueta[8]->setAlignment(Qt::AlignCenter);
  Etiqueta[8]->setStyleSheet(
      QStringLiteral("background: #808080; color: white; font-weight: bold; padding: 3px;"));
  Etiqueta[1]->setWordWrap(true);
  Etiqueta[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Etiqueta[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Etiqueta[7]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QXKE_IMPPRE =
      ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_IMPPRE"), importeBloqueado(true));
  QXKE_INGENT = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_INGENT"), importeBloqueado());
  // The one box here that can be typed in. Its callback tidies the text and refreshes the net
  // total when the user leaves it.
  QXKE_INGPRO = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_INGPRO"),
                                    ke::shell::cajaImporte([this] { QXKE_INGPRO_LostFocus(); }));
  QXKE_TOTAL = ke::shell::creaCaja(cuerpo(), QStringLiteral("QXKE_TOTAL"), importeBloqueado());
  for (QLineEdit* box : {QXKE_IMPPRE, QXKE_INGENT, QXKE_INGPRO, QXKE_TOTAL}) {
    box->setFixedWidth(140);
  }
  for (QLineEdit* box : {QXKE_IMPPRE, QXKE_INGENT}) {
    box->setStyleSheet(QStringLiteral("color: #0000ff;"));
  }
  QXKE_TOTAL->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
  GridIN = new ke::ui::ListGrid(cuerpo());
  GridIN->setObjectName(QStringLiteral("GridIN"));
  connect(GridIN, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { GridIN_DblClick(); });

  raiz->addWidget(Etiqueta[8]);
  auto* rejilla = new QGridLayout;
  raiz->addLayout(rejilla, 1);
  rejilla->addWidget(Etiqueta[7], 0, 1);
  rejilla->addWidget(Etiqueta[0], 1, 0);
  rejilla->addWidget(QXKE_IMPPRE, 1, 1);
  rejilla->addWidget(Etiqueta[1], 2, 0, 1, 2);
  rejilla->addWidget(GridIN, 3, 0, 1, 2);
  auto* botones = new QHBoxLayout;
  // The order of the list is the order on screen: Nuevo, Modificar, Borrar. The index is captured
  // by value, so each button keeps its own number after the loop has moved on.
  for (int i : {5, 4, 3}) {
    auto* b = new QPushButton(cuerpo());
    b->setObjectName(QStringLiteral("Boton_%1").arg(i));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    connect(b, &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
    Boton[i] = b;
    botones->addWidget(b);
  }
  // Nuevo is never disabled here and gets its icon at once; the other two get theirs in
  // Habilita_Boton the first time they are enabled.
  Boton[5]->setIcon(ke::shell::resourceIcon("NUEVO"));
  botones->addStretch(1);
  botones->addWidget(Etiqueta[2]);
  botones->addWidget(QXKE_INGENT);
  rejilla->addLayout(botones, 4, 0, 1, 2);
  rejilla->addWidget(Etiqueta[3], 5, 0);
  rejilla->addWidget(QXKE_INGPRO, 5, 1);
  rejilla->addWidget(Etiqueta[6], 6, 0);
  rejilla->addWidget(QXKE_TOTAL, 6, 1);
  rejilla->setColumnStretch(0, 1);
  rejilla->setRowStretch(3, 1);
  // Needs the labels and Boton[3] to Boton[5] in place, as it dereferences them.
  Carga_Textos();
}

std::span<const int> FrmPNILI6::textos() { return kTextos; }

void FrmPNILI6::Carga_Textos() {
  Etiqueta[8]->setText(texto(kPresupuestos));
  Etiqueta[7]->setText(texto(tx::kImporte));
  Etiqueta[0]->setText(texto(kA));
  Etiqueta[1]->setText(texto(kB));
  Etiqueta[2]->setText(texto(tx::kTotal).toUpper());
  Etiqueta[3]->setText(texto(kC));
  Etiqueta[6]->setText(texto(kNeto));
  const std::pair<int, int> botones[] = {{3, tx::kBorrar}, {4, tx::kModificar}, {5, tx::kNuevo}};
  for (const auto& [i, n] : botones) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
}

// The rows must be bound before the buttons are set from their count and before the search for the
// selected income. A selected number of 0 means that there is none to look for.
void FrmPNILI6::Form_Activate() {
  Carga_Pantalla();
  Carga_Grid_Ingresos();
  Habilita_Botones();
  if (ModVar::glIngresoSeleccionado != 0) {
    GridIN->find(3, ke::ado::Value(ModVar::glIngresoSeleccionado));
  }
}

void FrmPNILI6::Carga_Pantalla() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  LblProyecto->setText(QString::fromStdString(p.QXKE_DENCOR));
  QXKE_IMPPRE->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_IMPPRE)));
  QXKE_INGENT->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_INGENT)));
  // The editable amount goes through formatoDecimal, the locked ones through formatoMiles. This
  // text is read back by Lee_Importe, while the locked texts are for display and are not read back
  // here.
  QXKE_INGPRO->setText(QString::fromStdString(ke::shell::formatoDecimal(p.QXKE_INGPRO)));
  QXKE_TOTAL->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_TOTAL)));
}

// Called on activation and after a delete, so the caption, width and alignment of the columns are
// set again with each bind.
void FrmPNILI6::Carga_Grid_Ingresos() {
  // A failed bind leaves the list empty; the grid reports it itself (bindFailed).
  GridIN->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
               QString::fromLatin1(kConsultaIngresos),
               {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
                ke::ado::Value(ModVar::glIdProyecto)});
  GridIN->setColumnCaption(1, texto(tx::kEntidad));
  GridIN->setColumnWidthTwips(1, 9000);
  GridIN->setColumnCaption(2, texto(kImporteColumna));
  GridIN->setColumnWidthTwips(2, 1540);
  GridIN->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  // The number stays available through value(3) for the row the user picks.
  GridIN->setColumnVisible(3, false);
}

// An empty list leaves nothing to modify or delete. The row count is read from the grid, so this
// runs after Carga_Grid_Ingresos.
void FrmPNILI6::Habilita_Botones() {
  const bool filas = GridIN->rowCount() != 0;
  Habilita_Boton(3, filas);
  Habilita_Boton(4, filas);
}

void FrmPNILI6::Habilita_Boton(int index, bool enabled) {
  Boton[index]->setEnabled(enabled);
  // The icon is set on enabling and not removed on disabling, so a button that has had rows once
  // keeps it.
  if (enabled && index == 3) Boton[3]->setIcon(ke::shell::resourceIcon("BORRAR"));
  if (enabled && index == 4) Boton[4]->setIcon(ke::shell::resourceIcon("MODIFICAR"));
}

// The typed own income, or the amount held in the project when the text is not a number. The
// fallback lets a delete or a visit to an income go on with a usable figure while a wrong text is
// in the box.
double FrmPNILI6::ingresoPropio() const {
  return Lee_Importe(QXKE_INGPRO->text().toStdString()).value_or(ModVar::gtProyecto.QXKE_INGPRO);
}

void FrmPNILI6::Recoge_Pantalla() {
  // Only the own income is typed here; the other two amounts are the record's own, never
  // read back from their rounded texts.
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  p.QXKE_INGPRO = ingresoPropio();
  // Uses the same totalNeto as the box's own handler, so the stored total and the one on screen
  // come from the same calculation. It has to follow the line above, whose result it uses.
  p.QXKE_TOTAL = totalNeto(p.QXKE_IMPPRE, p.QXKE_INGENT, p.QXKE_INGPRO);
}

void FrmPNILI6::QXKE_INGPRO_LostFocus() {
  const ImporteNormalizado n = Normaliza_Importe(QXKE_INGPRO->text().toStdString());
  // The tidied text is put back even when it is not a number, so the user sees what was refused.
  QXKE_INGPRO->setText(QString::fromStdString(n.texto));
  if (!n.numero) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                               kBotonesAceptar);
    // The focus returns to the box and the net total keeps its last value, since there is no
    // amount to work it out from.
    QXKE_INGPRO->setFocus();
    return;
  }
  // Refreshes just the text on screen. The record keeps the old own income and total until
  // Recoge_Pantalla runs.
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  QXKE_TOTAL->setText(QString::fromStdString(
      ke::shell::formatoMiles(totalNeto(p.QXKE_IMPPRE, p.QXKE_INGENT, *Lee_Importe(n.texto)))));
}

void FrmPNILI6::Boton_Click(int index) {
  switch (index) {
    // On the last page index 0 has no next page to go to, so it checks and stores the whole
    // project instead.
    case 0:
      ValidarGrabarYSalir();
      break;
    case 3:
      Borrar();
      break;
    case 4:
      NuevoOModificar(true);
      break;
    case 5:
      NuevoOModificar(false);
      break;
    default:
      PaginaInsercion::Boton_Click(index);
      break;
  }
}

// A double click does the same as Modificar.
void FrmPNILI6::GridIN_DblClick() { NuevoOModificar(true); }

void FrmPNILI6::ValidarGrabarYSalir() {
  ke::ui::Hourglass hourglass;
  // The own income is checked again here: the warning on leaving its box does not stop a
  // click.
  if (!Lee_Importe(QXKE_INGPRO->text().toStdString())) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kImporteIncorrecto, kMensajeAviso,
                               kBotonesAceptar);
    QXKE_INGPRO->setFocus();
    return;
  }
  // Valida_Proyecto_Insercion and Graba_Proyecto_Final are given no figures from this page, so the
  // typed income has to be in gtProyecto before either runs.
  Recoge_Pantalla();
  NavegadorProyecto navegador(*this);
  // A failed check ends here without a message of its own; the navigator has been given the moves
  // to the failing datum.
  if (!ModUtil::Valida_Proyecto_Insercion(navegador)) return;
  const Resultado r = Graba_Proyecto_Final();
  if (r != Resultado::Grabado) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloError, tx::kNoGrabado, kMensajeError, kBotonesAceptar);
    return;
  }
  // Reached only after a stored project, so any failure above leaves the project open with its
  // data.
  cierraProyecto();
}

void FrmPNILI6::Borrar() {
  if (GridIN->rowCount() < 1) return;
  ke::ui::Hourglass hourglass;
  ke::ui::hourglassReset();
  if (ke::shell::showTextMessage(tx::kTituloConfirmarBorrado, tx::kPreguntaBorrar, kMensajePregunta,
                                 kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  // The income's number comes from hidden column 3. The own income goes along as typed, because
  // this path does not call Recoge_Pantalla and gtProyecto may still hold an older amount.
  const Resultado r =
      Borra_Ingreso(static_cast<std::int32_t>(GridIN->value(3).toLongLong()), ingresoPropio());
  // An income deleted by somebody else still leads to the refresh below, which takes its row off
  // the list. Other failures return and leave the screen as it is.
  if (r == Resultado::NoExiste) {
    ke::shell::showTextMessage(tx::kTituloError, tx::kBorradoPorOtro, kMensajeAviso,
                               kBotonesAceptar);
  } else if (r != Resultado::Grabado) {
    ke::shell::showTextMessage(tx::kTituloError, tx::kNoBorrado, kMensajeError, kBotonesAceptar);
    return;
  }
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  // The entity income and the net total are shown again from the record. The own income box is not
  // rewritten, so what the user typed stays.
  QXKE_INGENT->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_INGENT)));
  QXKE_TOTAL->setText(QString::fromStdString(ke::shell::formatoMiles(p.QXKE_TOTAL)));
  Carga_Grid_Ingresos();
  Habilita_Botones();
}

// One path for both buttons: with modificar it reads the chosen income, otherwise it starts a new
// one. It returns early, with the page still open, when there is no row to modify, when goClsIL
// cannot be created or when the income no longer exists.
void FrmPNILI6::NuevoOModificar(bool modificar) {
  ke::ui::Hourglass hourglass;
  if (modificar && GridIN->rowCount() < 1) return;
  // A new income uses 0, which later becomes the selected number and means that no row is looked
  // for on return.
  const std::int32_t numero =
      modificar ? static_cast<std::int32_t>(GridIN->value(3).toLongLong()) : 0;
  // The page is unloaded further down and its boxes with it; without this the typed own income
  // would be lost, since the page fills its boxes from gtProyecto when it is activated.
  Recoge_Pantalla();
  if (!creaClsIL()) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  const std::string basSys = ke::shell::workgroupPath();
  // Called twice, for the record to edit and for the one kept as the initial state. The choice
  // between reading and starting is made inside, so both records come from the same kind of call.
  const auto lee = [&] {
    return modificar ? ModVar::goClsIL->Recupera_Ingreso(base, ModVar::gsNif, ModVar::gsDiscrimi,
                                                         ModVar::gsSubtipo, ModVar::glIdProyecto,
                                                         numero, basSys, ModVar::gsContrasena)
                     : ModVar::goClsIL->Inicializa_Ingreso(ModVar::gsNif, ModVar::gsDiscrimi, base,
                                                           ModVar::gsSubtipo, ModVar::glIdProyecto,
                                                           basSys, ModVar::gsContrasena);
  };
  const KEIL05LIB::T_clsIngreso ingreso = lee();
  // The number 0 means not found for an existing income only, hence the test of modificar first.
  if (modificar && ingreso.QXKE_IDING == 0) {
    // Deleted by another user since the list was read: say so and show the list as it is.
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloError, tx::kBorradoPorOtro, kMensajeAviso,
                               kBotonesAceptar);
    Carga_Grid_Ingresos();
    Habilita_Botones();
    return;
  }
  // The mode and the selected number are set after the last early return, so a failed attempt does
  // not disturb them.
  ModVar::gsModoIngreso = modificar ? "MODIFICAR" : "NUEVO";
  ModVar::glIngresoSeleccionado = numero;
  ModVar::gtIngreso = ingreso;
  // A new income's number is provisional: the store numbers it again with its insert.
  ModVar::gtIngresoInicial = lee();
  // After this call nothing of the page is used: showPage is a free function and its argument is a
  // constant.
  descargaPagina();
  ke::shell::showPage(ke::shell::paginas::kFrmPNILI61);
}

}  // namespace ke::projects
