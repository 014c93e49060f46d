#pragma once
// FrmDat01: entity data page 1 of 7, the entity's representatives (TBQXREPR) in the grid
// GridRepr. Reads the current entity; stores nothing.
// Leaves: main screen (Boton(0)) or FrmDat02 (Boton(1)); the page is unloaded either way.

#include "app/entity/data_pages.h"

namespace ke::entity {

class FrmDat01 : public PaginaLista {
  Q_OBJECT

 public:
  explicit FrmDat01(QWidget* parent = nullptr);

  // The string-table numbers the page shows besides those of PaginaDatos.
  static std::span<const int> textos();

  ke::ui::ListGrid* GridRepr;

 private:
  void Carga_Grid_Representantes();
};

}  // namespace ke::entity
