#include "app/shell/frm_entid.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <array>

#include "app/shell/bound_list.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/database_check.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_query.h"
#include "app/shell/qt_mensaje.h"
#include "app/shell/text_ids.h"
#include "platform/widgets/hourglass.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "platform/widgets/twips.h"

namespace ke::shell {
namespace {

// Captions and messages (string table numbers).
constexpr int kSolicitantes = 101;  // "SOLICITANTES"
constexpr int kColumnaNif = 102;    // "N.I.F."
constexpr int kColumnaRazon = 103;  // "RAZON SOCIAL"
constexpr int kInstruccion =
    104;  // "Seleccionar una entidad y pulsar sobre el tipo de ayuda deseada."
constexpr int kTiposAyudas = 157;  // "TIPOS DE AYUDAS"
constexpr int kAvisoImportar = 166;  // "Deberá importar los datos de la entidad (botón Importar) …"
constexpr int kAvisoCentroPromotor = 69;    // "Deberá rellenar los datos de centro promotor …"
constexpr int kTituloBorrarEntidad = 6003;  // "Borrar entidad."
constexpr int kSeleccionarEntidad = 5001;   // "Debe realizar la seleccion de la entidad."
constexpr int kDatosNoLeidos = 480;         // "No se han podido leer los datos de las entidades."
constexpr std::array kTextos = {texts::kProgramTitle,
                                texts::kBaseIlegible,
                                kDatosNoLeidos,
                                texts::kConsultarDatos,
                                kSolicitantes,
                                kColumnaNif,
                                kColumnaRazon,
                                kInstruccion,
                                kTiposAyudas,
                                texts::kLineaInsercion,
                                texts::kLineaContratacion,
                                texts::kDatosCentroPromotor,
                                kAvisoImportar,
                                kAvisoCentroPromotor,
                                kTituloBorrarEntidad,
                                kSeleccionarEntidad};

constexpr std::array<const char*, 5> kIconos = {"PANPRIN_GRANDE", "DATOS", "INSERTA", "CONTRATA",
                                                "EDIFICIO"};

// The columns of kConsultaEntidades, for the headers of a list that could not be read.
const QStringList kColumnasEntidades = {
    "DAGEFJ",  "NIF8",         "DAGEDISCRI", "DAGERAZSOCIAL", "DAGEDEPARTAMENTO",
    "DAGEFJE", "DAGEDATOSCOR", "NIF",        "RAZON"};

constexpr const char* kConsultaCentro =
    "SELECT * FROM TBQXCPROM WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";

std::string columna(const ke::ui::ListGrid* grid, int column) {
  return grid->text(column).toStdString();
}

bool nuloOVacio(const ke::ui::ListGrid* grid, int column) {
  const QVariant v = grid->value(column);
  return v.isNull() || v.toString().isEmpty();
}

void ponTexto(QToolButton* b, const QString& caption) {
  // Wrap the caption to the button's width, word by word; a caption of three lines leaves
  // room for a smaller picture only.
  const int room = b->width() - 10;
  const QFontMetrics fm = b->fontMetrics();
  QStringList lines;
  for (const QString& word : caption.simplified().split(' ')) {
    if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + ' ' + word) <= room) {
      lines.last() += ' ' + word;
    } else {
      lines << word;
    }
  }
  const int iconSide = lines.size() > 2 ? 20 : 32;
  b->setIconSize(QSize(iconSide, iconSide));
  b->setText(lines.join('\n'));
  b->setToolTip(caption);
}

}  // namespace

const char* const FrmEntid::kConsultaEntidades =
    "SELECT DAGEFJ, substr(DAGENIF, -8) AS NIF8, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
    "DAGEFJE, DAGEDATOSCOR, IFNULL(DAGEFJ, '') || IFNULL(substr(DAGENIF, -8), '') AS NIF, "
    "IFNULL(DAGERAZSOCIAL, '') || CASE WHEN IFNULL(DAGEDEPARTAMENTO, '') = '' THEN '' "
    "ELSE ' - ' || DAGEDEPARTAMENTO END AS RAZON FROM TBQXDAGE";

std::span<const int> FrmEntid::textos() { return kTextos; }

std::span<const char* const> FrmEntid::iconos() { return kIconos; }

std::string claveNif(const std::string& fj, const std::string& ultimosOcho) {
  return (fj.empty() ? std::string("0") : std::string(" ")) + ultimosOcho;
}

FrmEntid::FrmEntid(QWidget* parent) : PaginaMDI(parent) {
  ke::ui::Hourglass hourglass;
  setObjectName("FrmEntid");
  setWindowTitle(QStringLiteral("IDENTIFICACIÓN"));
  setAutoFillBackground(true);

  auto* lineas = new QFrame(this);  // encloses the aid lines
  lineas->setFrameStyle(QFrame::Box | QFrame::Sunken);
  place(lineas, 6840, 0, 4935, 6615);
  auto* marco = new QFrame(this);  // encloses the entity buttons
  marco->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // Wider than the first design, so that the longer (Basque) captions keep to two lines.
  place(marco, 1575, 5280, 5160, 1335);
  auto* dibujo = new QLabel(this);
  place(dibujo, 0, 5295, 1575, 1335);
  dibujo->setPixmap(resourcePixmap("PANPRIN_GRANDE"));  // drawn at 96 x 96
  dibujo->setAlignment(Qt::AlignCenter);

  BarraPW21 = new ke::ui::BarraPW2(this);
  place(BarraPW21, 120, 240, 6615, 360);
  BarraPW21->setTitleFont(14, false);
  Entidades = new ke::ui::ListGrid(this);
  Entidades->setObjectName("Entidades");
  place(Entidades, 120, 600, 6615, 4455);
  Entidades->setHeaderHeightTwips(285);
  BarraPW22 = new ke::ui::BarraPW2(this);
  place(BarraPW22, 120, 5040, 6615, 240);
  BarraPW22->setTitleFont(8, false);
  BarraPW23 = new ke::ui::BarraPW2(this);
  place(BarraPW23, 6960, 240, 4695, 360);
  BarraPW23->setTitleFont(14, false);

  // Graphical buttons: the picture above a caption that wraps to the button's width.
  Boton[1] = botonGrafico(this, elemento("Boton", 1), 6960, 840, 4695, 855, 32);
  Boton[2] = botonGrafico(this, elemento("Boton", 2), 6960, 1800, 4695, 855, 32);
  Boton[0] = botonGrafico(this, elemento("Boton", 0), 1695, 5520, 2400, 975, 32);
  Boton[3] = botonGrafico(marco, elemento("Boton", 3), 2640, 240, 2400, 975, 32);
  for (int i = 0; i < 4; ++i) {
    connect(Boton[i], &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    Etiqueta[i] = creaControl<QLabel>(this, elemento("Etiqueta", i), 2400, 6720, 9255, 735);
    Etiqueta[i]->setWordWrap(true);
    QFont f = Etiqueta[i]->font();
    f.setPointSize(12);
    f.setBold(true);
    Etiqueta[i]->setFont(f);
    Etiqueta[i]->setStyleSheet(QStringLiteral("color: #0000ff;"));
    Etiqueta[i]->hide();
  }
  connect(Entidades, &ke::ui::ListGrid::rowChosen, this, [this] { Entidades_SelectionChange(); });
  Inicializa_Formulario();
}

void FrmEntid::Inicializa_Formulario() {
  move(0, 0);
  // The design size at least; the screen fills the window's page area, so no grey strip shows.
  setMinimumSize(788, 502);
  ponTexto(Boton[0], texto(texts::kConsultarDatos));
  Boton[0]->setIcon(resourceIcon("DATOS"));
  ponTexto(Boton[1], texto(texts::kLineaInsercion));
  Boton[1]->setIcon(resourceIcon("INSERTA"));
  ponTexto(Boton[2], texto(texts::kLineaContratacion));
  Boton[2]->setIcon(resourceIcon("CONTRATA"));
  ponTexto(Boton[3], texto(texts::kDatosCentroPromotor));
  Boton[3]->setIcon(resourceIcon("EDIFICIO"));
  BarraPW21->setTitulo(texto(kSolicitantes));
  BarraPW22->setTitulo(texto(kInstruccion));
  BarraPW23->setTitulo(texto(kTiposAyudas));
  Etiqueta[0]->setText(texto(kAvisoImportar));
  Etiqueta[1]->setText(texto(kAvisoCentroPromotor));
}

void FrmEntid::mostrarAviso(int index, bool visible) {
  Etiqueta[index]->setVisible(visible);
  if (visible) Etiqueta[1 - index]->hide();  // the two notices share one place
}

void FrmEntid::Carga_Grid_Entidades() {
  const std::string connection = boundListConnection(ModVar::gsBaseIL);
  if (Entidades->bind(QString::fromStdString(connection),
                      QString::fromLatin1(kConsultaEntidades))) {
    olvidaFalloBase();
  } else {
    // The list stays empty but keeps its headers; the user learns once why the database
    // could not be read and what to do, never how it is protected.
    Entidades->showEmptyColumns(kColumnasEntidades);
    avisaFalloBaseAplicacion(ModIdioma::Texto(
        texts::kBaseIlegible,
        {applicationDatabasePath(), Entidades->lastError().description.toStdString()}));
  }
  Entidades->setRowHeightTwips(499);
  Entidades->setColumnCaption(8, texto(kColumnaNif));
  Entidades->setColumnCaption(9, texto(kColumnaRazon));
  for (int c = 1; c <= 7; ++c) Entidades->setColumnVisible(c, false);
  Entidades->autoSizeColumn(8);
  Entidades->setColumnWidthTwips(9, Entidades->widthTwips() - Entidades->columnWidthTwips(8) - 300);
  Entidades->setLastColumnFillsWidth(true);
}

void FrmEntid::Form_Activate() {
  {
    ke::ui::Hourglass hourglass;
    Carga_Grid_Entidades();
    const bool rows = Entidades->rowCount() > 0;
    for (QToolButton* b : Boton) b->setEnabled(rows);
    if (!rows) Etiqueta[1]->hide();
    ajustaBarra();
    if (!ModVar::gbEntidadImportada) seleccionaEntidadActual();
    Entidades_SelectionChange();
  }
  // The default pointer, whoever asked for the hourglass: the import is still holding one
  // while the bank-account dialog opens.
  ke::ui::hourglassReset();
  if (ModVar::gbEntidadImportada) {
    // Move to the imported entity; never past the last row.
    bool found = Entidades->rowCount() > 0 && ModVar::gsNif == ModVar::gsNifImportado &&
                 ModVar::gsDiscrimi == ModVar::gsDiscrimiImportado;
    while (!found && Entidades->row() < Entidades->rowCount()) {
      Entidades->setRow(Entidades->row() + 1);
      Entidades_SelectionChange();
      found = ModVar::gsNif == ModVar::gsNifImportado &&
              ModVar::gsDiscrimi == ModVar::gsDiscrimiImportado;
    }
    ModVar::gbEntidadImportada = false;
    if (found) showPage(paginas::kFrmSelCu);
  }
}

void FrmEntid::ajustaBarra() {
  const bool rows = Entidades->rowCount() > 0;
  if (QAction* a = host().barraButton(QStringLiteral("EXPORTA"))) a->setEnabled(rows);
  if (QAction* a = host().barraButton(QStringLiteral("CUENTA"))) a->setEnabled(rows);
}

// The entity that was current before the list was read again stays current (the first row
// only when it is gone), so that a return from a page never moves the user to another entity.
void FrmEntid::seleccionaEntidadActual() {
  if (ModVar::gsNif.empty()) return;
  for (int r = 1; r <= Entidades->rowCount(); ++r) {
    const auto at = [&](int c) { return Entidades->valueAt(r, c).toString().toStdString(); };
    if (claveNif(at(1), at(2)) == ModVar::gsNif && at(3) == ModVar::gsDiscrimi) {
      Entidades->setRow(r);
      return;
    }
  }
}

void FrmEntid::Entidades_SelectionChange() {
  if (Entidades->rowCount() == 0) {
    // A list that could not be read is not an invitation to import: its notice says so.
    const bool leida = Entidades->lastError().number == 0;
    Etiqueta[0]->setText(texto(leida ? kAvisoImportar : kDatosNoLeidos));
    mostrarAviso(0, true);
    return;
  }
  ModVar::gsFJ = columna(Entidades, 1);
  ModVar::gsNif = claveNif(ModVar::gsFJ, columna(Entidades, 2));
  ModVar::gsDiscrimi = columna(Entidades, 3);
  ModVar::gsRazonSocial = nuloOVacio(Entidades, 5)
                              ? columna(Entidades, 4)
                              : columna(Entidades, 4) + " - " + columna(Entidades, 5);
  host().setStatusPanel2(QString::fromStdString(ModVar::gsRazonSocial));
  Etiqueta[0]->hide();
  if (bCentroPromotorValidado()) {
    Boton[1]->setEnabled(true);
    Etiqueta[1]->hide();
  } else {
    Boton[1]->setEnabled(false);
    mostrarAviso(1, true);
  }
}

bool FrmEntid::bCentroPromotorValidado() {
  ConsultaPagina consulta;
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      kConsultaCentro, {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)});
  if (!rs) {
    // Not knowing is not "not validated": the user learns why the line stays closed.
    consulta.avisa();
    return false;
  }
  try {
    return !rs->eof() && !rs->field("QXTRPROVAL").isNull() &&
           rs->field("QXTRPROVAL").toInt64() == 1;
  } catch (const ke::ado::Error&) {
    return false;  // a table without the column: not validated
  }
}

bool FrmEntid::seleccionarParaPagina() {
  if (nuloOVacio(Entidades, 2) || nuloOVacio(Entidades, 3)) {
    showTextMessage(kTituloBorrarEntidad, kSeleccionarEntidad, kMensajeAviso, kBotonesAceptar);
    return false;
  }
  ModVar::gsFJ = columna(Entidades, 1);
  ModVar::gsNif = claveNif(ModVar::gsFJ, columna(Entidades, 2));
  ModVar::gsDiscrimi = columna(Entidades, 3);
  ModVar::gsRazonSocial = columna(Entidades, 4);
  ModVar::gsDepartamento = columna(Entidades, 5);
  ModVar::gsFJE = columna(Entidades, 6);
  hide();
  host().Estado_Barra(false);
  host().setStatusPanel2(
      QString::fromStdString(ModVar::gsRazonSocial + " " + ModVar::gsDepartamento).trimmed());
  return true;
}

void FrmEntid::Consulta_Entidad() {
  if (seleccionarParaPagina()) showPage(paginas::kFrmDat01);
}

void FrmEntid::Datos_Centro_Promotor() {
  if (seleccionarParaPagina()) showPage(paginas::kFrmCPromo);
}

void FrmEntid::Boton_Click(int index) {
  ke::ui::Hourglass hourglass;
  if (index == 0) {
    Consulta_Entidad();
  } else if (index == 3) {
    Datos_Centro_Promotor();
  } else if (index == 1 || index == 2) {
    ModVar::gsProceso = "INSERCION";
    ModVar::gsAccion = index == 1 ? "I" : "C";
    host().Estado_Barra(false);
    showPageInstead(this, paginas::kFrmProy);  // this form is unloaded from here on
  }
}

}  // namespace ke::shell
