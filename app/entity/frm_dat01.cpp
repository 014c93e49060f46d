/*
 * Lists the representatives of the current entity in a read-from-table grid, using the helpers of
 * PaginaLista to create, bind and size it. The constructor creates the grid first, then sets the
 * captions and loads the rows.
 */
#include "app/entity/frm_dat01.h"

#include <array>

#include "app/shell/text_ids.h"
#include "platform/widgets/list_grid.h"

namespace ke::entity {
namespace {

using ke::shell::texto;

constexpr int kNombrePagina = 109;  // "Representantes de la entidad"
constexpr int kDni = 110;           // "D.N.I.:" (the column drops the colon)
constexpr int kNombre = 111;        // "Nombre del representante:" (the same)
constexpr std::array kTextos = {kNombrePagina, kDni, kNombre, ke::shell::texts::kLetra};

// With SELECT * the grid's column numbers follow the order of the table's columns, so a change to
// that order means revising the numbers in Carga_Grid_Representantes.
constexpr const char* kRepresentantes =
    "SELECT * FROM TBQXREPR WHERE REPRNIF = ? AND REPRDISCRI = ?";

// A caption without its last character.
QString sinUltimo(int n) {
  // Works on a copy; chop(1) leaves an empty caption empty.
  QString s = texto(n);
  s.chop(1);
  return s;
}

}  // namespace

FrmDat01::FrmDat01(QWidget* parent) : PaginaLista(1, kNombrePagina, parent) {
  GridRepr = creaGrid("GridRepr", 1560, 10575, 4800);
  Inicializa_Formulario();
  Carga_Grid_Representantes();
}

void FrmDat01::Carga_Grid_Representantes() {
  enlaza(GridRepr, kRepresentantes);
  for (int c : {1, 2, 3, 7}) GridRepr->setColumnVisible(c, false);
  GridRepr->setColumnCaption(4, sinUltimo(kDni));
  ancho(GridRepr, 4, 1000);
  GridRepr->setColumnCaption(5, texto(ke::shell::texts::kLetra));
  ancho(GridRepr, 5, 700);
  GridRepr->setColumnCaption(6, sinUltimo(kNombre));
  // The name takes what is left, less a margin of 500, so it must be sized last. In a grid 10575
  // wide with columns of 1000 and 700, it gets 10575 - 2200 = 8375.
  GridRepr->setColumnWidthTwips(6, GridRepr->widthTwips() - (GridRepr->columnWidthTwips(4) +
                                                             GridRepr->columnWidthTwips(5) + 500));
}

std::span<const int> FrmDat01::textos() { return kTextos; }

}  // namespace ke::entity
