/*
 * Lets the user pick one of the entity's active bank accounts and stores it in the entity's
 * TBQXILCB row. Eight text boxes are the shared state: the opening load fills them from the stored
 * row, Seleccionar overwrites them from the list, and Aceptar writes them out. Four boxes are
 * locked and four hidden, so their content comes from one of those two sources and the eight
 * values belong together. The table's column names, the list positions and the SQL parameters all
 * follow the box order, so a change to that order has to be made in each of them.
 */
#include "app/entity/frm_sel_cu.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <optional>

#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::entity {
namespace {

using ke::shell::botonGrafico;
using ke::shell::creaControl;
using ke::shell::elemento;
using ke::shell::place;
using ke::shell::texto;
namespace texts = ke::shell::texts;

// Captions and messages (string table numbers).
constexpr int kInstruccion = 67;    // "Debe seleccionar una cuenta bancaria de la relación …"
constexpr int kEntidad = 63;        // "Entidad"
constexpr int kSucursal = 64;       // "Sucursal"
constexpr int kDigitoControl = 65;  // "D.C."
constexpr int kNumeroCuenta = 66;   // "Nº Cuenta"
constexpr int kRelacion = 68;       // "Relación de cuentas bancarias dadas de alta …"
constexpr int kFaltaCuenta = 5036;  // "Debe seleccionar una cuenta bancaria."
constexpr int kNoGrabada = 5052;  // "No se ha podido guardar la cuenta bancaria de la solicitud …"
constexpr std::array kTextos = {texts::kCuentaBancaria,
                                texts::kSeleccionar,
                                texts::kAceptarMinusculas,
                                texts::kCancelarMinusculas,
                                kInstruccion,
                                kEntidad,
                                kSucursal,
                                kDigitoControl,
                                kNumeroCuenta,
                                kRelacion,
                                texts::kTituloIncompletos,
                                kFaltaCuenta,
                                kNoGrabada,
                                texts::kBaseIlegible};

// The account as its four parts; a Null part leaves the whole account empty, as the list
// always showed it.
constexpr const char* kConsultaCuentas =
    "SELECT (CUBACEF || ' ' || CUBACS || ' ' || CUBADIGC || ' ' || CUBANCB) AS CUENTA, * "
    "FROM TBQXCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBAACT <> 0";
constexpr const char* kConsultaSolicitud =
    "SELECT * FROM TBQXILCB WHERE QXKENIF = ? AND QXKEDISCRI = ?";
// Takes ten parameters: the eight boxes in order, then the current NIF and DISCRI for the WHERE
// clause. The key columns are also in the SET list, so they receive the values of Dato(5) and
// Dato(6).
constexpr const char* kActualizaSolicitud =
    "UPDATE TBQXILCB SET QXKECEF = ?, QXKECS = ?, QXKEDIGC = ?, QXKENCB = ?, QXKEFJ = ?, "
    "QXKENIF = ?, QXKEDISCRI = ?, QXKENCU = ? WHERE QXKENIF = ? AND QXKEDISCRI = ?";
constexpr const char* kAnadeSolicitud =
    "INSERT INTO TBQXILCB (QXKECEF, QXKECS, QXKEDIGC, QXKENCB, QXKEFJ, QXKENIF, QXKEDISCRI, "
    "QXKENCU) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// The columns of TBQXILCB in the order of the boxes Dato(0) to Dato(7).
constexpr std::array<const char*, 8> kColumnasSolicitud = {
    "QXKECEF", "QXKECS", "QXKEDIGC", "QXKENCB", "QXKEFJ", "QXKENIF", "QXKEDISCRI", "QXKENCU"};
// The list's columns that Seleccionar copies into Dato(0) to Dato(7).
constexpr std::array<int, 8> kColumnasLista = {6, 7, 8, 9, 2, 3, 4, 5};

}  // namespace

FrmSelCu::FrmSelCu(QWidget* parent) : DialogoModal(parent) {
  ke::shell::initShellResources();
  setObjectName(QString::fromLatin1(ke::shell::paginas::kFrmSelCu.texto()));
  setWindowTitle(QString());
  setFixedSize(ke::shell::twipsRect(0, 0, 9450, 5175).size());

  BarraPW21 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 0, 0, 9450, 330);
  BarraPW21->setTitleFont(10, true);

  QFont bold = font();
  bold.setBold(true);
  Etiqueta[0] = creaControl<QLabel>(this, elemento("Etiqueta", 0), 120, 420, 9210, 660);
  Etiqueta[0]->setWordWrap(true);
  Etiqueta[0]->setFont(bold);

  GridCuba = creaControl<ke::ui::ListGrid>(this, QStringLiteral("GridCuba"), 120, 1140, 4455, 2895);
  GridCuba->setRowHeadersVisible(true);
  GridCuba->setHeaderHeightTwips(285);

  Etiqueta[5] = creaControl<QLabel>(this, elemento("Etiqueta", 5), 120, 4080, 4455, 615);
  Etiqueta[5]->setWordWrap(true);
  Etiqueta[5]->setFont(bold);
  Etiqueta[5]->setStyleSheet(QStringLiteral("color: #008000;"));

  FrameRELE = creaControl<QGroupBox>(this, QStringLiteral("FrameRELE"), 6000, 1140, 3330, 1935);
  // The four parts: caption above box, two to a row.
  struct Sitio {
    // The top is that of the caption; the box goes 300 twips lower. For the first part that means
    // a caption at 240 and a box from 540 to 855, clear of the second row's caption at 1020.
    int left, top, width, maxLength;
  };
  static constexpr Sitio kSitios[4] = {
      {120, 240, 1455, 4}, {1695, 240, 1455, 4}, {120, 1020, 1455, 2}, {1695, 1020, 1455, 10}};
  for (int i = 0; i < 4; ++i) {
    const Sitio& s = kSitios[i];
    Etiqueta[i + 1] =
        creaControl<QLabel>(FrameRELE, elemento("Etiqueta", i + 1), s.left, s.top, s.width, 285);
    Etiqueta[i + 1]->setAlignment(Qt::AlignCenter);
    Dato[i] = ke::shell::creaCaja(FrameRELE, elemento("Dato", i), s.left, s.top + 300, s.width, 315,
                                  {.longitud = s.maxLength,
                                   .alineacion = Qt::AlignCenter,
                                   .colorFoco = false,
                                   .bloqueada = true});
  }
  // These boxes are never shown; they carry the remaining columns of the chosen account from the
  // list or the stored row to the store step.
  for (int i = 4; i < 8; ++i) {
    Dato[i] = ke::shell::creaCaja(this, elemento("Dato", i), {.longitud = 50});
    Dato[i]->hide();
  }

  Boton[0] = botonGrafico(this, elemento("Boton", 0), 4695, 2040, 1185, 855);
  Boton[1] = botonGrafico(this, elemento("Boton", 1), 6000, 4200, 1575, 855);
  Boton[2] = botonGrafico(this, elemento("Boton", 2), 7755, 4200, 1575, 855);
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, so each button keeps its own number after the loop ends.
    connect(Boton[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  // Form_Load
  Carga_Textos();
  // The list is loaded before the stored account and independently of it: a stored account that is
  // missing from the list still appears in the boxes.
  Carga_Grid_Cuentas();
  if (!Recupera_Cuenta_Solicitud()) {
    for (QLineEdit* d : Dato) d->clear();
  }
}

std::span<const int> FrmSelCu::textos() { return kTextos; }

void FrmSelCu::Carga_Textos() {
  BarraPW21->setTitulo(texto(texts::kCuentaBancaria));
  Boton[0]->setText(texto(texts::kSeleccionar));
  Boton[0]->setIcon(ke::shell::resourceIcon("SELEC"));
  Boton[1]->setText(texto(texts::kAceptarMinusculas));
  Boton[1]->setIcon(ke::shell::resourceIcon("ACEPTAR"));
  Boton[2]->setText(texto(texts::kCancelarMinusculas));
  Boton[2]->setIcon(ke::shell::resourceIcon("CANCELAR"));
  const int captions[6] = {kInstruccion,   kEntidad,      kSucursal,
                           kDigitoControl, kNumeroCuenta, kRelacion};
  for (int i = 0; i < 6; ++i) Etiqueta[i]->setText(texto(captions[i]));
}

void FrmSelCu::Carga_Grid_Cuentas() {
  if (!GridCuba->bind(QString::fromStdString(ke::shell::boundListConnection(ModVar::gsBaseIL)),
                      QString::fromLatin1(kConsultaCuentas),
                      {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)})) {
    // The list stays empty; the user learns which database could not be read.
    ke::shell::showTextMessage(
        texts::kCuentaBancaria, texts::kBaseIlegible,
        {ke::shell::applicationDatabasePath(), GridCuba->lastError().description.toStdString()},
        kMensajeError, kBotonesAceptar);
  }
  // The caption of the account column: the dialog's own title says what it holds.
  GridCuba->setColumnCaption(1, texto(texts::kCuentaBancaria));
  GridCuba->setColumnWidthTwips(1, GridCuba->widthTwips() - 300);
  // Column 1 is the joined CUENTA, so the table's own columns start at 2. They are hidden but must
  // stay in the query, because Seleccionar reads the separate parts from them.
  for (int c = 2; c <= 11; ++c) GridCuba->setColumnVisible(c, false);
  GridCuba->setBold(true);
}

// Returns false only when the query could not be opened. An entity without a stored row is a
// normal case: the result is true and the boxes stay as they were created.
bool FrmSelCu::Recupera_Cuenta_Solicitud() {
  ke::shell::ConsultaPagina consulta;
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      kConsultaSolicitud, {ModVar::gsNif, ModVar::gsDiscrimi}, KEIL05LIB::T_Bloqueo::Solo_Lectura);
  // Unreadable: the boxes open empty and the list still offers the accounts.
  if (!rs) return false;
  if (!rs->eof()) {
    for (int i = 0; i < 8; ++i) {
      Dato[i]->setText(
          QString::fromStdString(rs->text(kColumnasSolicitud[static_cast<std::size_t>(i)])));
    }
  }
  return true;
}

// Returns true only once the transaction has finished without an error. Both failure paths tell
// the user and return false, which keeps the dialog open with the boxes unchanged.
bool FrmSelCu::Graba_Cuenta_Solicitud() {
  ke::shell::ConsultaPagina consulta;
  if (!consulta.conectada()) {
    consulta.avisa(texts::kCuentaBancaria);
    return false;
  }
  ke::ado::Params valores;
  // The order of Dato is the parameter order of both statements, so the same eight values serve
  // the insert as they are and the update with the key appended.
  for (QLineEdit* d : Dato) valores.emplace_back(d->text().toStdString());
  ke::ado::Params actualiza = valores;
  actualiza.emplace_back(ModVar::gsNif);
  actualiza.emplace_back(ModVar::gsDiscrimi);
  try {
    // One row per entity: the stored one changed, or one added when there is none.
    consulta.conexion()->inTransaction([&] {
      // The count of changed rows decides: 0 means that the entity has no row yet, so one is
      // inserted. Running the update first avoids a separate query, and the transaction keeps the
      // two statements together.
      if (consulta.conexion()->execute(kActualizaSolicitud, actualiza) == 0) {
        consulta.conexion()->execute(kAnadeSolicitud, valores);
      }
    });
    return true;
  } catch (const ke::ado::Error& e) {
    // The text holds the error's number only.
    ke::shell::showTextMessage(texts::kCuentaBancaria, kNoGrabada, {std::to_string(e.number())},
                               kMensajeError, kBotonesAceptar);
    return false;
  }
}

void FrmSelCu::Boton_Click(int index) {
  switch (index) {
    case 0:
      // With an empty list there is no row to copy, so the boxes keep the stored account.
      if (GridCuba->rowCount() == 0) return;
      for (int i = 0; i < 8; ++i) {
        // All eight boxes are replaced together, so parts of two accounts never mix. Dato(0), for
        // example, reads list column 6, which is the table's column 5 because CUENTA comes first.
        // Nothing is stored until Aceptar.
        Dato[i]->setText(
            GridCuba->cell(kColumnasLista[static_cast<std::size_t>(i)]).toText().c_str());
      }
      break;
    case 1:
      // Only the four visible parts are required, and the first empty one stops the store. This
      // covers both an entity with nothing selected and a listed account that lacks a part; the
      // hidden boxes may be empty.
      for (int i = 0; i < 4; ++i) {
        if (Dato[i]->text().isEmpty()) {
          ke::shell::showTextMessage(texts::kTituloIncompletos, kFaltaCuenta, kMensajeAviso,
                                     kBotonesAceptar);
          return;
        }
      }
      // The dialog closes only after a successful store, so the user can try again or cancel after
      // a failure.
      if (Graba_Cuenta_Solicitud()) terminar(QDialog::Accepted);
      break;
    case 2:
      terminar(QDialog::Rejected);
      break;
    default:
      break;
  }
}

void showFrmSelCu(QWidget* owner) {
  // The dialog lives on the stack and exec() blocks until it is closed, so it is destroyed on
  // return. Its result is dropped: callers do not learn whether an account was stored.
  FrmSelCu dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace ke::entity
