#include "app/entity/frm_dat06.h"

#include <QLabel>
#include <array>

#include "platform/widgets/list_grid.h"

namespace ke::entity {
namespace {

using ke::shell::place;
using ke::shell::texto;

constexpr int kNombrePagina = 131;  // "Actividad de la entidad"
constexpr int kCodigo = 132;        // "Cod. CNAE"
constexpr int kActividad = 133;     // "Actividad"
constexpr int kRelacion = 135;      // "Relación de actividades y servicios de la entidad."
constexpr int kDescripcion = 136;   // "Descripción de la actividad"
constexpr std::array kTextos = {kNombrePagina, kCodigo, kActividad, kRelacion, kDescripcion};

constexpr const char* kActividades = "SELECT * FROM TBQXCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ?";
constexpr const char* kCodigoActividad =
    "SELECT ID_CNAE93, CNAE93DG, CNAE93DE FROM TBQXCNAE93 WHERE ID_CNAE93 = ?";

}  // namespace

FrmDat06::FrmDat06(QWidget* parent) : PaginaLista(6, kNombrePagina, parent) {
  for (int i = 0; i < 4; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
  }
  place(Etiqueta[0], 600, 1380, 10695, 285);
  GridCNAE = creaGrid("GridCNAE", 1680, 10695, 2700);
  place(Etiqueta[1], 600, 4440, 10695, 285);
  place(Etiqueta[2], 600, 4740, 10695, 495);
  place(Etiqueta[3], 600, 5280, 10695, 735);
  for (QLabel* l : {Etiqueta[2], Etiqueta[3]}) {
    l->setAutoFillBackground(true);
    l->setStyleSheet(
        QStringLiteral("background-color: rgb(192, 192, 192); color: rgb(0, 0, 128);"));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  connect(GridCNAE, &ke::ui::ListGrid::rowChosen, this, [this] { GridCNAE_SelectionChange(); });
  Inicializa_Formulario();
  Etiqueta[0]->setText(texto(kRelacion));
  Etiqueta[1]->setText(texto(kDescripcion));
  Carga_Grid_Actividades();
  Muestra_Actividad_Principal();
}

void FrmDat06::Carga_Grid_Actividades() {
  enlaza(GridCNAE, kActividades);
  for (int c : {1, 2, 3, 6}) GridCNAE->setColumnVisible(c, false);
  GridCNAE->setColumnCaption(4, texto(kCodigo));
  ancho(GridCNAE, 4, 800);
  GridCNAE->setColumnCaption(5, texto(kActividad));
  GridCNAE->setColumnWidthTwips(5, GridCNAE->widthTwips() - (GridCNAE->columnWidthTwips(4) + 700));
}

void FrmDat06::Muestra_Actividad_Principal() {
  // The pass over the rows ends with the last flagged row's texts: only that row is shown.
  // Moving the current row from code raises no row choice, and row 1 ends current.
  int flagged = 0;
  for (int r = 1; r <= GridCNAE->rowCount(); ++r) {
    if (GridCNAE->valueAt(r, 6).toLongLong() != 0) flagged = r;  // Null counts as not flagged
  }
  if (flagged > 0) muestraFila(flagged);
  GridCNAE->setRow(1);
}

void FrmDat06::GridCNAE_SelectionChange() {
  if (GridCNAE->rowCount() > 0) muestraFila(GridCNAE->row());
}

void FrmDat06::muestraFila(int row) {
  const QString codigo = GridCNAE->valueAt(row, 4).toString();
  if (codigo.isEmpty()) {
    Etiqueta[2]->clear();
  } else {
    Busca_CNAE93(codigo);
  }
  Etiqueta[3]->setText(GridCNAE->valueAt(row, 5).toString());
}

void FrmDat06::Busca_CNAE93(const QString& codigo) {
  Etiqueta[2]->clear();
  ke::shell::ConsultaPagina consulta(ke::shell::BaseDatos::Auxiliar);
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      kCodigoActividad, {ke::ado::Value(codigo.toStdString())}, KEIL05LIB::T_Bloqueo::Solo_Lectura);
  if (!rs) {
    consulta.avisa();  // the code line stays empty; the description still shows
    return;
  }
  if (rs->eof()) return;  // a code the table lacks: an empty code line
  Etiqueta[2]->setText(QString::fromStdString(rs->text("ID_CNAE93") + " - " + rs->text("CNAE93DG") +
                                              " - " + rs->text("CNAE93DE")));
}

std::span<const int> FrmDat06::textos() { return kTextos; }

}  // namespace ke::entity
