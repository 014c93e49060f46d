/*
 * Lists the projects of one entity for the insertion or the contract line, and starts, opens or
 * deletes one of them. The constructor fills the list according to ModVar::gsAccion; choosing a
 * row points the shell at that project and colours the row by its checked flag. Nuevo and
 * Modificar prepare two project records, the working one and the initial one, hand them to the
 * shell, unload the old insertion pages and then show the first page of the line. Borrar and the
 * lost-project path reload the list instead. Database errors raised by a button are caught in
 * Boton_Click.
 */
#include "app/projects/frm_proy.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "app/projects/insertion_page.h"
#include "app/projects/insertion_texts.h"
#include "app/projects/projects_store.h"
#include "app/projects/record_store_notice.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "app/shell/project_locks.h"
#include "app/shell/qt_mensaje.h"
#include "platform/ado/error.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "platform/widgets/twips.h"

namespace ke::projects {
namespace {

using ke::shell::texto;
namespace tx = texts;
namespace paginas = ke::shell::paginas;

// Captions (string table numbers).
constexpr int kRelacion = 19;              // "Relación de Proyectos"
constexpr int kNotaFechas = 70;            // "La Fecha inicio y fecha fin comprende el periodo …"
constexpr int kDescripcion = 160;          // "Descripción"
constexpr int kGastoNeto = 163;            // "Gasto Neto subencionable"
constexpr int kTotalGastos = 164;          // "Total gastos"
constexpr int kDescripcionContrato = 337;  // "Descripción del proyecto de procedencia del contrato"
// Messages.
constexpr int kProyectoDesaparecido = 5080;  // "El proyecto seleccionado ya no existe …"
constexpr int kNoBorrado = 5081;             // "No se ha podido borrar el proyecto: %1"

// Every number the page shows.
constexpr std::array kTextos = {kRelacion,
                                kNotaFechas,
                                kDescripcion,
                                kGastoNeto,
                                kTotalGastos,
                                kDescripcionContrato,
                                tx::kBorrar,
                                tx::kCorrecto,
                                tx::kFechaFin,
                                tx::kFechaInicio,
                                tx::kLineaContratacion,
                                tx::kLineaInsercion,
                                tx::kModificar,
                                tx::kNuevo,
                                tx::kPantallaPrincipal,
                                kProyectoDesaparecido,
                                kNoBorrado,
                                tx::kBaseIlegible,
                                tx::kBaseNoAbre,
                                tx::kModificarProyecto,
                                tx::kPreguntaBorrar,
                                tx::kProgramTitle,
                                tx::kModificadoPorOtro};

// The list of each line; the entity's key is bound.
constexpr const char* kConsultaILI =
    "SELECT QXKE_DENCOR, QXKE_FINI_PROSP, QXKE_FFIN, FORMAT(QXKE_TOTAL,'###,##0.00') AS "
    "QXKE_TOTAL1, FORMAT(QXKE_IMPPRE,'###,##0.00') AS GASTOS, QXKE_VALIDADO,  QXKE_IDPRO FROM "
    "TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_ACCI = 'I' ORDER BY QXKE_DENCOR";
// Takes the same two parameters in the same order as the insertion query, so one bind call serves
// both. The order of the selected columns is fixed by columnaValidado and columnaProyecto; a
// column added or moved here must be followed there.
constexpr const char* kConsultaILC =
    "SELECT QXKE_DENCOR , QXKE_VALIDADO,  QXKE_IDPRO FROM TBQXILPR WHERE QXKE_NIF = ? AND "
    "QXKE_DISCRIMI = ? AND QXKE_ACCI = 'C' ORDER BY QXKE_DENCOR";

// List heights and width, in twips.
constexpr int kAnchoLista = 11535;
// The insertion list is shorter because the dates note is shown under it: 5655 − 4935 = 720 twips,
// half an inch.
constexpr int kAltoListaILI = 4935;
constexpr int kAltoListaILC = 5655;

// The colours of the list's styles (RGB).
const QColor kBlanco(255, 255, 255);
const QColor kVerde(0, 128, 64);
const QColor kRojo(216, 5, 27);

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FrmProy::FrmProy(QWidget* parent) : PaginaMDI(parent) {
  ke::ui::Hourglass hourglass;
  setObjectName(QString::fromLatin1(paginas::kFrmProy.texto()));
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  BarraPW21 = new ke::ui::BarraPW2(this);
  BarraPW21->setObjectName(QStringLiteral("BarraPW21"));
  BarraPW21->setTitleFont(14, false);
  BarraPW22 = new ke::ui::BarraPW2(this);
  BarraPW22->setObjectName(QStringLiteral("BarraPW22"));
  BarraPW22->setTitleFont(10, true);
  GridPro = new ke::ui::ListGrid(this);
  GridPro->setObjectName(QStringLiteral("GridPro"));
  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* nota = new QHBoxLayout(Frame1);
  auto* asterisco = new QLabel(QStringLiteral("[*]"), Frame1);
  Etiqueta0 = new QLabel(Frame1);
  Etiqueta0->setObjectName(QStringLiteral("Etiqueta_0"));
  Etiqueta0->setWordWrap(true);
  nota->addWidget(asterisco);
  nota->addWidget(Etiqueta0, 1);

  raiz->addWidget(BarraPW21);
  raiz->addWidget(BarraPW22);
  raiz->addWidget(GridPro, 0, Qt::AlignHCenter);
  raiz->addWidget(Frame1);
  raiz->addStretch(1);
  auto* fila = new QHBoxLayout;
  fila->addStretch(1);
  // Index 3 has no button, and Boton_Click has no case for it, so a loop over Boton must skip it
  // too. The lambda below takes i by value, since the loop variable is gone when the click
  // arrives.
  for (int i : {0, 1, 2, 4}) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
    Boton[i]->setAutoDefault(false);
    Boton[i]->setIconSize(QSize(24, 24));
    Boton[i]->setMinimumWidth(130);
    fila->addWidget(Boton[i]);
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  raiz->addLayout(fila);
  // Mouse and keyboard both end in GridPro_Click, which keeps the project pointed at in step with
  // the row.
  connect(GridPro, &ke::ui::ListGrid::rowChosen, this, [this] { GridPro_Click(); });
  connect(GridPro, &ke::ui::ListGrid::keyReleased, this,
          [this](int key, int shift) { GridPro_KeyUp(key, shift); });

  // The load.
  Inicializa_Formulario();
  const bool insercion = lineaInsercion();
  Frame1->setVisible(insercion);
  GridPro->setFixedSize(ke::ui::twipsToPixels(kAnchoLista),
                        ke::ui::twipsToPixels(insercion ? kAltoListaILI : kAltoListaILC));
  // The list is loaded before habilitaBotones, which decides by the number of rows.
  Carga_Grid_Proyectos(insercion ? "ILI" : "ILC");
  habilitaBotones();
}

bool FrmProy::lineaInsercion() const { return ModVar::gsAccion == "I"; }
// Column numbers start at 1 and follow the SELECT lists: the insertion query returns seven columns
// with the flag sixth and the key seventh, the contract query three with the flag second and the
// key third.
int FrmProy::columnaValidado() const { return lineaInsercion() ? 6 : 2; }
int FrmProy::columnaProyecto() const { return lineaInsercion() ? 7 : 3; }

std::span<const int> FrmProy::textos() { return kTextos; }

void FrmProy::Inicializa_Formulario() {
  Boton[0]->setText(texto(tx::kNuevo));
  Boton[0]->setIcon(ke::shell::resourceIcon("NUEVO"));
  Boton[1]->setText(texto(tx::kModificar));
  Boton[1]->setIcon(ke::shell::resourceIcon("MODIFICAR"));
  Boton[2]->setText(texto(tx::kBorrar));
  Boton[2]->setIcon(ke::shell::resourceIcon("BORRAR"));
  Boton[4]->setText(texto(tx::kPantallaPrincipal));
  Boton[4]->setIcon(ke::shell::resourceIcon("PANPRIN"));
  Etiqueta0->setText(texto(kNotaFechas));
  // For another process the upper strip gets neither title nor picture here.
  if (ModVar::gsProceso == "INSERCION") {
    BarraPW21->setTitulo(texto(lineaInsercion() ? tx::kLineaInsercion : tx::kLineaContratacion));
    BarraPW21->setPicture(ke::shell::resourceIcon("TRANSFORMA"));
  }
  BarraPW22->setTitulo(texto(kRelacion));
}

// Binds the list first and then dresses its columns. A failed bind shows a message and goes on, so
// captions, widths and styles are set on an empty list as well.
void FrmProy::Carga_Grid_Proyectos(const char* tipo) {
  const bool ili = std::string(tipo) == "ILI";
  if (!GridPro->bind(q(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                     QString::fromLatin1(ili ? kConsultaILI : kConsultaILC),
                     {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)})) {
    // The list stays empty, so Modificar and Borrar stay off; the user learns why.
    ke::shell::showTextMessage(
        tx::kProgramTitle, tx::kBaseIlegible,
        {ke::shell::applicationDatabasePath(), GridPro->lastError().description.toStdString()},
        kMensajeAviso, kBotonesAceptar);
  }
  if (ili) {
    const int captions[] = {kDescripcion, tx::kFechaInicio, tx::kFechaFin, kGastoNeto,
                            kTotalGastos};
    // These widths add up to 10400 of the list's 11535 twips; the rest is left for the flag
    // column, which sizes itself.
    const int widths[] = {3600, 1200, 1200, 3000, 1400};
    // Columns count from 1 and the arrays from 0, hence c - 1: column 4 takes captions[3], the net
    // expense.
    for (int c = 1; c <= 5; ++c) {
      GridPro->setColumnCaption(c, texto(captions[c - 1]));
      GridPro->setColumnWidthTwips(c, widths[c - 1]);
    }
    GridPro->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    GridPro->setColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
  } else {
    GridPro->setColumnCaption(1, texto(kDescripcionContrato));
    GridPro->setColumnWidthTwips(1, 8525);
  }
  GridPro->setColumnCaption(columnaValidado(), texto(tx::kCorrecto));
  GridPro->autoSizeColumn(columnaValidado());
  GridPro->setColumnCaption(columnaProyecto(), QString());
  // The project key has to stay in the list although it is hidden: proyectoDeLaFila reads it from
  // the current row.
  GridPro->setColumnVisible(columnaProyecto(), false);

  // Old styles and conditions are cleared first, so that a repeated load does not pile them up.
  // Styles must be created before the conditions, because fg_Estilo looks a style up by name and
  // copies its colours to the condition.
  GridPro->clearFormatStyles();
  for (const char* estilo : {"OK", "KO", "ResOk", "ResKo"})
    fg_Crea_Estilos(QString::fromLatin1(estilo));
  GridPro->clearFormatConditions();
  GridPro->addFormatCondition(QStringLiteral("CORRECTO"), columnaValidado(),
                              ke::ui::ConditionTest::IsTrue);
  fg_Estilo(QStringLiteral("CORRECTO"), QStringLiteral("OK"));
  GridPro->addFormatCondition(QStringLiteral("INCORRECTO"), columnaValidado(),
                              ke::ui::ConditionTest::IsFalse);
  fg_Estilo(QStringLiteral("INCORRECTO"), QStringLiteral("KO"));
}

// The name is compared in capitals but the style is registered as written, so "ResOk" matches
// RESOK and is stored as "ResOk". The two Res styles swap the colours of OK and KO. A name outside
// these four creates nothing.
void FrmProy::fg_Crea_Estilos(const QString& estilo) {
  const QString nombre = estilo.toUpper();
  if (nombre == "OK") GridPro->addFormatStyle(estilo, kBlanco, kVerde);
  if (nombre == "KO") GridPro->addFormatStyle(estilo, kBlanco, kRojo);
  if (nombre == "RESOK") GridPro->addFormatStyle(estilo, kVerde, kBlanco);
  if (nombre == "RESKO") GridPro->addFormatStyle(estilo, kRojo, kBlanco);
}

// If the style is missing, the condition is left with the colours it had and no error is raised.
void FrmProy::fg_Estilo(const QString& condicion, const QString& estilo) {
  if (const auto colores = GridPro->formatStyle(estilo)) {
    GridPro->setFormatConditionColours(condicion, *colores);
  }
}

// Takes just the back colour of the ResOk or ResKo style for the selected row, and leaves the
// selection as it is when that style has not been created.
void FrmProy::pg_Grid_Seleccion(bool validado) {
  if (const auto colores = GridPro->formatStyle(validado ? "ResOk" : "ResKo")) {
    GridPro->setSelectedRowColours(colores->back);
  }
}

void FrmProy::habilitaBotones() {
  const bool filas = GridPro->rowCount() > 0;
  Boton[1]->setEnabled(filas);
  Boton[2]->setEnabled(filas);
}

// Selecting through GridPro_Click, and not by setRow alone, also points the shell at the first
// project and colours its row. Coming back to the page therefore starts at row 1 again.
void FrmProy::Form_Activate() {
  if (GridPro->rowCount() > 0) {
    GridPro->setRow(1);
    GridPro_Click();
  }
}

// Reads the hidden key column of the current row; a null gives 0, the same number that marks a
// project not found after Recupera_Proyecto.
std::int32_t FrmProy::proyectoDeLaFila() const {
  const QVariant v = GridPro->value(columnaProyecto());
  return v.isNull() ? 0 : static_cast<std::int32_t>(v.toLongLong());
}

void FrmProy::GridPro_Click() {
  if (GridPro->rowCount() == 0) return;
  ke::shell::pointAtProject(proyectoDeLaFila());
  const QVariant validado = GridPro->value(columnaValidado());
  // A nonzero flag counts as checked, so −1 serves as well as 1; null and 0 count as not checked.
  pg_Grid_Seleccion(!validado.isNull() && validado.toLongLong() != 0);
}

void FrmProy::GridPro_KeyUp(int keyCode, int /*shift*/) {
  // After these keys the steps of a click are repeated, so the project pointed at and the row
  // colour follow a selection moved from the keyboard.
  if (keyCode == 38 || keyCode == 13 || keyCode == 40) GridPro_Click();
}

// Reads the list again and selects a row near the old one. The buttons are set before the row
// test, so they go off when the last project has gone.
void FrmProy::recarga(int fila) {
  GridPro->rebind();
  habilitaBotones();
  if (GridPro->rowCount() > 0) {
    // Keeps the position inside the new list: after deleting row 5 of 5, four rows remain and
    // clamp(5, 1, 4) selects row 4; after deleting row 2, the project that followed it is
    // selected. The row test above is required, because std::clamp is undefined when the upper
    // bound is below the lower one.
    GridPro->setRow(std::clamp(fila, 1, GridPro->rowCount()));
    GridPro_Click();
  }
}

// Shared by Modificar and Borrar for a project that is no longer stored. The wait cursor is reset
// before the message, and the reload then drops the stale row.
void FrmProy::proyectoDesaparecido(int titulo) {
  ke::ui::hourglassReset();
  ke::shell::showTextMessage(titulo, kProyectoDesaparecido, kMensajeAviso, kBotonesAceptar);
  recarga(GridPro->row());
}

void FrmProy::Boton_Click(int index) {
  // Every outcome of a click is reported here; a database error never ends the program.
  try {
    switch (index) {
      case 0:
        Nuevo();
        break;
      case 1:
        Modificar();
        break;
      case 2:
        Borrar();
        break;
      case 4:
        ke::shell::host().unloadPage(this);
        ke::shell::host().returnToMainScreen();
        break;
      default:
        break;
    }
  } catch (const ke::ado::Error& e) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kProgramTitle, tx::kBaseIlegible,
                               {ke::shell::applicationDatabasePath(), e.description()},
                               kMensajeError, kBotonesAceptar);
  }
}

void FrmProy::Nuevo() {
  ke::ui::Hourglass hourglass;
  auto cls = nuevoClsIL();
  if (!cls) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  // The lambda holds cls by reference, so it must not be called after cls has been moved into
  // openNewProject.
  const auto inicializa = [&] {
    return cls->Inicializa_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi, base, ModVar::gsServicio,
                                    ModVar::gsTipo, ModVar::gsSubtipo, ModVar::gsAccion,
                                    ModVar::gsAnio, ke::shell::workgroupPath(),
                                    ModVar::gsContrasena);
  };
  // Two separate records are built with the same arguments: the pages change the first, and the
  // second keeps the starting state. Both must exist before the number is tested and the project
  // opened.
  KEIL05LIB::T_clsIL proyecto = inicializa();
  KEIL05LIB::T_clsIL inicial = inicializa();
  if (proyecto.QXKE_IDPRO <= 0) {
    // No number could be found: such a project could never be stored.
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kProgramTitle, tx::kBaseNoAbre, {base}, kMensajeError,
                               kBotonesAceptar);
    return;
  }
  // Nothing shared is replaced before this point, so the early returns above leave the shell's
  // open project alone.
  ke::shell::openNewProject(std::move(cls), proyecto, inicial);
  // The pages of the project about to open are new objects.
  PaginaInsercion::descargaPaginas();
  ke::shell::showPageInstead(this, lineaInsercion() ? paginas::kfrmPN1 : paginas::kFrmPN23);
}

// Reads the project, tests its lock, reads it a second time and opens it. Each read can find the
// project gone, which shows as QXKE_IDPRO 0, and then the list is reloaded and no page opens.
void FrmProy::Modificar() {
  if (GridPro->rowCount() == 0) return;
  ke::ui::Hourglass hourglass;
  const std::int32_t numero = proyectoDeLaFila();
  // The lock test below takes its number from ModVar::glIdProyecto and not from numero, so the
  // shell must point at this row first.
  ke::shell::pointAtProject(numero);
  auto cls = nuevoClsIL();
  if (!cls) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  const auto lee = [&] {
    return cls->Recupera_Proyecto(base, ModVar::gsNif, ModVar::gsDiscrimi, "IL", numero,
                                  ke::shell::workgroupPath(), ModVar::gsContrasena);
  };
  // Read before the lock test, so that a project another user deleted is reported as gone
  // rather than as an error of the lock test.
  const KEIL05LIB::T_clsIL proyecto = lee();
  if (proyecto.QXKE_IDPRO == 0) {
    proyectoDesaparecido(tx::kModificarProyecto);
    return;
  }
  if (ModUtil::bProyectoBloqueado(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::glIdProyecto,
                                  ModVar::gsSubtipo)) {
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kModificarProyecto, tx::kModificadoPorOtro, kMensajeError,
                               kBotonesAceptar);
    return;
  }
  // The project may have been deleted since the first read, so this result is tested for 0 as
  // well.
  const KEIL05LIB::T_clsIL inicial = lee();  // a second read, not a copy
  if (inicial.QXKE_IDPRO == 0) {
    proyectoDesaparecido(tx::kModificarProyecto);
    return;
  }
  ke::shell::openStoredProject(std::move(cls), proyecto, inicial);
  // Old pages go before the new one is shown; pages kept from an earlier project would otherwise
  // be met again in this one.
  PaginaInsercion::descargaPaginas();
  ke::shell::showPageInstead(this, lineaInsercion() ? paginas::kfrmPN1 : paginas::kFrmPN23);
}

// Checks that the project exists and is not locked before asking, so the user is not asked to
// confirm a deletion that would be refused at once. Nothing is deleted until the answer is yes.
void FrmProy::Borrar() {
  if (GridPro->rowCount() == 0) return;
  // The position is kept now because recarga needs it after the row has gone.
  const int fila = GridPro->row();
  const std::int32_t numero = proyectoDeLaFila();
  ke::shell::pointAtProject(numero);
  auto cls = nuevoClsIL();
  if (!cls) return;  // the user was told
  const std::string base = ke::shell::applicationDatabasePath();
  if (cls->Recupera_Proyecto(base, ModVar::gsNif, ModVar::gsDiscrimi, "IL", numero,
                             ke::shell::workgroupPath(), ModVar::gsContrasena)
          .QXKE_IDPRO == 0) {
    proyectoDesaparecido(tx::kBorrar);
    return;
  }
  if (ModUtil::bProyectoBloqueado(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::glIdProyecto,
                                  ModVar::gsSubtipo)) {
    ke::shell::showTextMessage(tx::kModificarProyecto, tx::kModificadoPorOtro, kMensajeError,
                               kBotonesAceptar);
    return;
  }
  if (ke::shell::showTextMessage(tx::kBorrar, tx::kPreguntaBorrar, kMensajePregunta,
                                 kBotonesSiNo) != kRespuestaSi) {
    return;
  }
  // Created after the question, so the wait cursor is not set while the user is still deciding.
  ke::ui::Hourglass hourglass;
  std::string error;
  // Another user can delete the project while the question is open, so YaNoExiste is handled here
  // although the project was found above. On Fallo the text in error fills the message.
  switch (Borra_Proyecto(*cls, numero, error)) {
    case ResultadoBorrado::Borrado:
      break;
    case ResultadoBorrado::YaNoExiste:
      proyectoDesaparecido(tx::kBorrar);
      return;
    case ResultadoBorrado::Fallo:
      ke::ui::hourglassReset();
      ke::shell::showTextMessage(tx::kBorrar, kNoBorrado, {error}, kMensajeError, kBotonesAceptar);
      return;  // nothing was deleted; the list stays as it was
  }
  // Reached just for Borrado, since the other two outcomes return inside the switch.
  recarga(fila);
}

}  // namespace ke::projects
