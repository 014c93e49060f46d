#include "app/contracting/frm_pn2.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <string>

#include "app/contracting/contract_texts.h"
#include "app/contracting/contracts_store.h"
#include "app/contracting/frm_contrato_campos.h"
#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "platform/ado/error.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::contracting {
namespace {

using ke::shell::creaControl;
using ke::shell::elemento;
using ke::shell::place;
using ke::shell::texto;
namespace tx = texts;

// Captions.
constexpr int kContratosFecha = 16;  // "Contratos a la fecha"
constexpr int kColDni = 174;         // "DNI"
constexpr int kColLetra = 112;       // "Letra"
constexpr int kColNombre = 175;      // "Nombre"
constexpr int kColApellido1 = 2;     // "Apellido 1"
constexpr int kColApellido2 = 3;     // "Apellido 2"
constexpr int kColImporte = 4;       // "Importe"
constexpr int kColCorrecto = 165;    // "Correcto"
// Messages.
constexpr int kBorrarRegistro = 198;  // "¿Desea borrar el registro seleccionado?"

constexpr std::array kTextos = {kContratosFecha, kColDni,       kColLetra,
                                kColNombre,      kColApellido1, kColApellido2,
                                kColImporte,     kColCorrecto,  kBorrarRegistro};

constexpr const char* kConsultaContratos =
    "SELECT QXKE_DNI, QXKE_DNILTR, QXKE_NOMBRE, QXKE_APELLIDO1, QXKE_APELLIDO2, "
    "FORMAT(QXKE_RETRIBUCION, '###,##0.00') AS QXKE_RETRIBUCION, QXKE_IDCON, QXKE_VALIDADO "
    "FROM TBQXILDC WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = 'IL' AND "
    "QXKE_IDPRO = ? ORDER BY QXKE_DNI";

constexpr int kColumnaContrato = 7;
constexpr int kColumnaValidado = 8;

const QColor kVerde(0x00, 0x80, 0x40);  // VB &H408000
const QColor kRojo(0xD8, 0x05, 0x1B);   // VB &H1B05D8

// A new record store into goClsIL; a library that cannot be made is told.
bool nuevoClsIL() {
  std::string motivo;
  if (ke::shell::createClsIL(&motivo)) return true;
  ke::ui::hourglassReset();
  ke::shell::showMessage(
      ModIdioma::Texto(tx::kTituloErrorBase),
      tx::rellena(ModIdioma::Texto(ke::shell::texts::kBibliotecaNoDisponible), motivo),
      kMensajeError, kBotonesAceptar);
  return false;
}

}  // namespace

FrmPN2::FrmPN2(QWidget* parent) : PaginaMDI(parent) {
  setObjectName(QStringLiteral("FrmPN2"));
  setFixedSize(780, 496);
  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 11700, 600);
  LblProyecto = etiquetaProyecto(this, 240, 660, 11220, 300);
  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 1000, 11700, 660);
  GridCO = creaControl<ke::ui::ListGrid>(this, QStringLiteral("GridCO"), 240, 1740, 11220, 4260);
  GridCO->setHeaderHeightTwips(285);
  for (int i = 0; i < 7; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  place(Boton[5], 240, 6060, 1500, 450);
  place(Boton[4], 1800, 6060, 1500, 450);
  place(Boton[3], 3360, 6060, 1500, 450);
  place(Boton[6], 4920, 6060, 2400, 450);
  place(Boton[2], 240, 6780, 1620, 480);
  place(Boton[0], 9840, 6780, 1620, 480);
  Boton[0]->hide();
  // Salir takes the place of the hidden Siguiente.
  place(Boton[1], 9840, 6780, 1620, 480);
  Boton[2]->setIcon(QIcon(QStringLiteral(":/icons/ANTERIOR.png")));
  Boton[1]->setIcon(QIcon(QStringLiteral(":/icons/SALIR.png")));
  Boton[5]->setIcon(QIcon(QStringLiteral(":/icons/NUEVO.png")));
  Boton[6]->setIcon(QIcon(QStringLiteral(":/icons/NUEVO.png")));
  connect(GridCO, &ke::ui::ListGrid::rowChosen, this, [this] { GridCO_SelectionChange(); });
  connect(GridCO, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { GridCO_DblClick(); });

  // Loading.
  Carga_Nombre_Proyecto();
  Carga_Grid();
  Habilita_Botones();
  if (ModVar::glContratoSeleccionado != 0) {
    GridCO->find(kColumnaContrato, ke::ado::Value(ModVar::glContratoSeleccionado));
  }
}

void FrmPN2::Carga_Textos() {
  BarraPW22->setTitulo(texto(tx::kTituloLinea));
  BarraPW22->setPicture(QIcon(QStringLiteral(":/icons/CONTRATA.png")));
  BarraPW21->setTitulo(QStringLiteral("2/2"));
  BarraPW21->setSubtitulo(texto(kContratosFecha));
  const std::array<std::pair<int, int>, 7> captions = {{{0, tx::kSiguiente},
                                                        {1, tx::kSalir},
                                                        {2, tx::kAnterior},
                                                        {3, tx::kBorrar},
                                                        {4, tx::kModificar},
                                                        {5, tx::kNuevo},
                                                        {6, tx::kContratoPosterior}}};
  for (const auto& [i, n] : captions) {
    Boton[i]->setText(texto(n));
    Boton[i]->setToolTip(texto(n));
  }
  Boton[0]->hide();
}

void FrmPN2::Carga_Nombre_Proyecto() {
  LblProyecto->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_DENCOR));
}

void FrmPN2::Carga_Grid() {
  const bool leida =
      GridCO->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                   QString::fromLatin1(kConsultaContratos),
                   {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
                    ke::ado::Value(ModVar::glIdProyecto)});
  if (!leida) {
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                           tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles),
                                       GridCO->lastError().description.toStdString()),
                           kMensajeError, kBotonesAceptar);
  }
  GridCO->setColumnVisible(kColumnaContrato, false);
  const std::array<std::pair<int, int>, 7> captions = {{{1, kColDni},
                                                        {2, kColLetra},
                                                        {3, kColNombre},
                                                        {4, kColApellido1},
                                                        {5, kColApellido2},
                                                        {6, kColImporte},
                                                        {8, kColCorrecto}}};
  for (const auto& [c, n] : captions) GridCO->setColumnCaption(c, texto(n));
  GridCO->setColumnWidthTwips(1, 1000);
  GridCO->autoSizeColumn(2);
  for (int c = 3; c <= 5; ++c) GridCO->setColumnWidthTwips(c, 2500);
  GridCO->setColumnWidthTwips(6, 1200);
  GridCO->setColumnAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
  GridCO->autoSizeColumn(8);
  fg_Crea_Estilos();
  GridCO->clearFormatConditions();
  GridCO->addFormatCondition(QStringLiteral("CORRECTO"), kColumnaValidado,
                             ke::ui::ConditionTest::IsTrue);
  GridCO->addFormatCondition(QStringLiteral("INCORRECTO"), kColumnaValidado,
                             ke::ui::ConditionTest::IsFalse);
  fg_Estilo(QStringLiteral("CORRECTO"), QStringLiteral("OK"));
  fg_Estilo(QStringLiteral("INCORRECTO"), QStringLiteral("KO"));
}

void FrmPN2::fg_Crea_Estilos() {
  GridCO->clearFormatStyles();
  GridCO->addFormatStyle(QStringLiteral("OK"), Qt::white, kVerde);
  GridCO->addFormatStyle(QStringLiteral("KO"), Qt::white, kRojo);
  GridCO->addFormatStyle(QStringLiteral("ResOk"), kVerde, Qt::white);
  GridCO->addFormatStyle(QStringLiteral("ResKo"), kRojo, Qt::white);
}

void FrmPN2::fg_Estilo(const QString& condicion, const QString& estilo) {
  if (const auto s = GridCO->formatStyle(estilo)) {
    GridCO->setFormatConditionColours(condicion, {s->back, s->fore});
  }
}

void FrmPN2::pg_Grid_Seleccion() {
  // Null and False both paint the selected row like an unvalidated contract.
  const ke::ado::Value v = GridCO->cell(kColumnaValidado);
  const bool validado = !v.isNull() && v.toBool();
  const auto estilo =
      GridCO->formatStyle(validado ? QStringLiteral("ResOk") : QStringLiteral("ResKo"));
  if (estilo) GridCO->setSelectedRowColours(estilo->back, Qt::white);
}

void FrmPN2::Habilita_Boton(int index, bool enabled) {
  Boton[index]->setEnabled(enabled);
  if (enabled && index == 3) Boton[index]->setIcon(QIcon(QStringLiteral(":/icons/BORRAR.png")));
  if (enabled && index == 4) {
    Boton[index]->setIcon(QIcon(QStringLiteral(":/icons/MODIFICAR.png")));
  }
}

void FrmPN2::Habilita_Botones() {
  const bool filas = GridCO->rowCount() > 0;
  Habilita_Boton(3, filas);
  Habilita_Boton(4, filas);
}

void FrmPN2::Form_Activate() {
  Carga_Textos();
  if (GridCO->rowCount() > 0) pg_Grid_Seleccion();
}

void FrmPN2::GridCO_SelectionChange() { pg_Grid_Seleccion(); }

void FrmPN2::GridCO_DblClick() { Modificar(); }

void FrmPN2::actualizaValidado() {
  std::string error;
  switch (Actualiza_Validado_Proyecto(error)) {
    case ResultadoValidado::Grabado:
      return;
    case ResultadoValidado::LecturaFallida:
      ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                             tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles), error),
                             kMensajeError, kBotonesAceptar);
      return;
    case ResultadoValidado::GrabacionFallida:
      ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                             tx::rellena(ModIdioma::Texto(tx::kValidacionNoGrabada), error),
                             kMensajeError, kBotonesAceptar);
      return;
  }
}

void FrmPN2::Borrar() {
  if (GridCO->rowCount() == 0) return;
  if (ke::shell::showTextMessage(tx::kBorrar, kBorrarRegistro, kMensajePregunta, kBotonesSiNo) !=
      kRespuestaSi) {
    return;
  }
  const int fila = GridCO->row();
  const std::int32_t contrato = GridCO->cell(kColumnaContrato).toInt32();
  std::string error;
  switch (Borra_ContratoFecha(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::gsSubtipo,
                              ModVar::glIdProyecto, contrato, error)) {
    case ResultadoBorrado::Borrado:
      break;
    case ResultadoBorrado::YaNoExiste:
      ke::shell::showTextMessage(tx::kBorrar, tx::kContratoDesaparecido, kMensajeAviso,
                                 kBotonesAceptar);
      break;
    case ResultadoBorrado::Fallo:
      ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                             tx::rellena(ModIdioma::Texto(tx::kNoBorrado), error), kMensajeError,
                             kBotonesAceptar);
      return;  // nothing went: the list stays as it is
  }
  // The list is read again, so that a row another user deleted goes as well; the row that
  // takes the deleted one's place becomes current.
  GridCO->rebind();
  if (GridCO->rowCount() > 0) GridCO->setRow(std::min(fila, GridCO->rowCount()));
  Habilita_Botones();
  if (GridCO->rowCount() > 0) pg_Grid_Seleccion();
  actualizaValidado();
}

void FrmPN2::Modificar() {
  ke::ui::Hourglass hourglass;
  if (GridCO->rowCount() == 0) return;
  const std::int32_t contrato = GridCO->cell(kColumnaContrato).toInt32();
  if (!nuevoClsIL()) return;
  const std::string base = ke::shell::applicationDatabasePath();
  const auto lee = [&] {
    return ModVar::goClsIL->Recupera_ContratoFecha(
        base, ModVar::gsNif, ModVar::gsDiscrimi, ModVar::gsSubtipo, ModVar::glIdProyecto, contrato,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
  };
  KEIL05LIB::T_clsContratoFecha leido;
  try {
    leido = lee();
  } catch (const ke::ado::Error& e) {
    ke::ui::hourglassReset();
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                           tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles), e.what()),
                           kMensajeError, kBotonesAceptar);
    return;
  }
  if (leido.QXKE_IDCON == 0) {
    // Another user deleted it: the list is brought up to date.
    ke::ui::hourglassReset();
    ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kContratoDesaparecido, kMensajeAviso,
                               kBotonesAceptar);
    GridCO->rebind();
    Habilita_Botones();
    if (GridCO->rowCount() > 0) pg_Grid_Seleccion();
    actualizaValidado();
    return;
  }
  ModVar::gsModoContrato = "MODIFICAR";
  ModVar::glContratoSeleccionado = contrato;
  ModVar::gtContratoFecha = leido;
  ModVar::gtContratoFechaInicial = leido;  // the same row, as a second read gives it
  ke::shell::showPageInstead(this, "FrmPN21");
}

void FrmPN2::Nuevo() {
  ke::ui::Hourglass hourglass;
  if (!nuevoClsIL()) return;
  KEIL05LIB::T_clsContratoFecha nuevo;
  std::string error;
  try {
    nuevo = ModVar::goClsIL->Inicializa_ContratoFecha(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), ModVar::gsSubtipo,
        ModVar::glIdProyecto, ke::shell::workgroupPath(), ModVar::gsContrasena);
  } catch (const ke::ado::Error& e) {
    error = e.what();
  }
  if (nuevo.QXKE_IDCON <= 0) {
    // Without a contract number no store would take the contract.
    ke::ui::hourglassReset();
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                           tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles), error),
                           kMensajeError, kBotonesAceptar);
    return;
  }
  ModVar::gsModoContrato = "NUEVO";
  ModVar::glContratoSeleccionado = 0;
  ModVar::gtContratoFecha = nuevo;
  ModVar::gtContratoFechaInicial = nuevo;
  ke::shell::showPageInstead(this, "FrmPN21");
}

void FrmPN2::Posterior() {
  ke::ui::Hourglass hourglass;
  if (!nuevoClsIL()) return;
  KEIL05LIB::T_clsContratoPosterior nuevo;
  std::string error;
  try {
    nuevo = ModVar::goClsIL->Inicializa_ContratoPosterior(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), ModVar::gsSubtipo,
        ModVar::glIdProyecto, ke::shell::workgroupPath(), ModVar::gsContrasena);
  } catch (const ke::ado::Error& e) {
    error = e.what();
  }
  if (nuevo.QXKE_IDCON <= 0) {
    ke::ui::hourglassReset();
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                           tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles), error),
                           kMensajeError, kBotonesAceptar);
    return;
  }
  ModVar::gtContratoPosterior = nuevo;
  ModVar::gtContratoPosteriorInicial = nuevo;
  ke::shell::showPageInstead(this, "FrmPN31");
}

void FrmPN2::sale(const char* pagina, bool desbloquea) {
  ke::ui::Hourglass hourglass;
  ModVar::glContratoSeleccionado = 0;
  actualizaValidado();
  if (desbloquea) {
    ModUtil::Desbloquea_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi, ModVar::glIdProyecto,
                                 ModVar::gsSubtipo);
  }
  ke::shell::showPageInstead(this, pagina);
}

void FrmPN2::Boton_Click(int index) {
  switch (index) {
    case 1:
      sale("FrmProy", true);
      break;
    case 2:
      sale("FrmPN23", false);
      break;
    case 3:
      Borrar();
      break;
    case 4:
      Modificar();
      break;
    case 5:
      Nuevo();
      break;
    case 6:
      Posterior();
      break;
    default:
      break;
  }
}

std::vector<int> FrmPN2::Textos() { return {kTextos.begin(), kTextos.end()}; }

}  // namespace ke::contracting
