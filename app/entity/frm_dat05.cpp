/*
 * Lists an entity's active bank accounts. The constructor creates the grid first, because the load
 * step binds the query to it and then works on its columns by position.
 */
#include "app/entity/frm_dat05.h"

#include <array>

#include "platform/widgets/list_grid.h"

namespace ke::entity {
namespace {

using ke::shell::texto;

constexpr int kNombrePagina = 72;  // "Cuentas bancarias"
constexpr int kEntidad = 127;      // "Entidad"
constexpr int kSucursal = 128;     // "Sucursal"
constexpr int kDigitos = 129;      // "D.C."
constexpr int kCuenta = 130;       // "Nº Cuenta"
constexpr std::array kTextos = {kNombrePagina, kEntidad, kSucursal, kDigitos, kCuenta};

// Yes/No columns hold 1/0; any non-zero value is an active account.
constexpr const char* kCuentas =
    "SELECT * FROM TBQXCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBAACT <> 0";

}  // namespace

FrmDat05::FrmDat05(QWidget* parent) : PaginaLista(5, kNombrePagina, parent) {
  GridCuba = creaGrid("GridCuba", 1560, 9135, 4800);
  Inicializa_Formulario();
  Carga_Grid_Cuentas();
}

void FrmDat05::Carga_Grid_Cuentas() {
  enlaza(GridCuba, kCuentas);
  // SELECT * yields the columns in table order, so these positions hold only while TBQXCUBA keeps
  // its layout; columns 5 to 8 stay visible.
  for (int c : {1, 2, 3, 4, 9, 10}) GridCuba->setColumnVisible(c, false);
  const int captions[] = {kEntidad, kSucursal, kDigitos, kCuenta};
  const int widths[] = {1500, 1500, 1500, 3500};
  for (int i = 0; i < 4; ++i) {
    GridCuba->setColumnCaption(5 + i, texto(captions[i]));
    // The four widths take 8000 of the 9135 twips given to the grid.
    ancho(GridCuba, 5 + i, widths[i]);
  }
  GridCuba->setBold(true);
}

std::span<const int> FrmDat05::textos() { return kTextos; }

}  // namespace ke::entity
