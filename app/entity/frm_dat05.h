#pragma once
// FrmDat05: entity data page 5 of 7, the entity's active bank accounts (TBQXCUBA rows whose
// CUBAACT is set) in the grid GridCuba, in bold. Reads the current entity; stores nothing.
// Leaves: FrmDat04, FrmDat06 or the main screen; the page is unloaded either way.

#include "app/entity/data_pages.h"

namespace ke::entity {

class FrmDat05 : public PaginaLista {
  Q_OBJECT

 public:
  explicit FrmDat05(QWidget* parent = nullptr);

  // The string-table numbers the page shows besides those of PaginaDatos.
  static std::span<const int> textos();

  ke::ui::ListGrid* GridCuba;

 private:
  void Carga_Grid_Cuentas();
};

}  // namespace ke::entity
