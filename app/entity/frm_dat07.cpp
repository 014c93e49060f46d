/*
 * Lists the documents an entity has to deliver, in tall rows with wrapped text. After binding, the
 * load step shows the description column in the user's language beside the delivered column, and
 * gives the description the width that is left.
 */
#include "app/entity/frm_dat07.h"

#include <QHeaderView>
#include <QTableView>
#include <array>

#include "platform/widgets/list_grid.h"
#include "platform/widgets/twips.h"

namespace ke::entity {
namespace {

using ke::shell::texto;

constexpr int kNombrePagina = 154;  // "Documentación a presentar"
constexpr int kDescripcion = 155;   // "DESCRIPCIÓN DEL DOCUMENTO"
constexpr int kEntregado = 156;     // "ENTREGADO"
constexpr std::array kTextos = {kNombrePagina, kDescripcion, kEntregado};

constexpr const char* kDocumentos = "SELECT * FROM CONENDOC WHERE DOCUNIF = ? AND DOCUDISCRI = ?";

}  // namespace

FrmDat07::FrmDat07(QWidget* parent) : PaginaLista(7, kNombrePagina, parent) {
  GridDoc = creaGrid("GridDoc", 1560, 10455, 4800);
  Inicializa_Formulario();
  Carga_Grid_Documentos();
}

void FrmDat07::Carga_Grid_Documentos() {
  enlaza(GridDoc, kDocumentos);
  // Rows three times the standard height, the description wrapping inside them.
  const int standard = GridDoc->view()->verticalHeader()->defaultSectionSize();
  // A default section of 30 pixels, for example, gives rows of 90 pixels, passed on in twips.
  GridDoc->setRowHeightTwips(ke::ui::pixelsToTwips(3 * standard));
  GridDoc->view()->setWordWrap(true);
  for (int c = 1; c <= 4; ++c) GridDoc->setColumnVisible(c, false);
  GridDoc->setColumnCaption(7, texto(kEntregado));
  // Has to come before the width sum below, which reads this column: at 1500 twips it leaves the
  // description 10455 - 1500 - 700 = 8255.
  GridDoc->autoSizeColumn(7);
  GridDoc->setColumnAlignment(7, Qt::AlignHCenter);
  const bool castellano = ke::shell::letraCastellano();
  // Both languages come with each row, in columns 5 and 6; one is shown and the other hidden.
  const int shown = castellano ? 5 : 6;
  GridDoc->setColumnVisible(castellano ? 6 : 5, false);
  GridDoc->setColumnVisible(shown, true);
  GridDoc->setColumnCaption(shown, texto(kDescripcion));
  GridDoc->setColumnWidthTwips(shown, GridDoc->widthTwips() - GridDoc->columnWidthTwips(7) - 700);
}

std::span<const int> FrmDat07::textos() { return kTextos; }

}  // namespace ke::entity
