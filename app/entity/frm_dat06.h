#pragma once
// FrmDat06: entity data page 6 of 7, the entity's activities (TBQXCNAE) in the grid GridCNAE,
// and under it the activity shown: its code line from the auxiliary database's TBQXCNAE93 in
// Etiqueta(2) and its description in Etiqueta(3). On opening they show the activity under
// which the entity applies (the last row flagged in CNAEREEF); choosing a row shows that row.
// Reads the current entity; stores nothing.
// Leaves: FrmDat05, FrmDat07 or the main screen; the page is unloaded either way.

#include "app/entity/data_pages.h"

namespace ke::entity {

class FrmDat06 : public PaginaLista {
  Q_OBJECT

 public:
  explicit FrmDat06(QWidget* parent = nullptr);

  // The string-table numbers the page shows besides those of PaginaDatos.
  static std::span<const int> textos();

  ke::ui::ListGrid* GridCNAE;
  QLabel* Etiqueta[4];  // 0 above the grid, 1 below it, 2 the code line, 3 the description

  void GridCNAE_SelectionChange();

 private:
  void Carga_Grid_Actividades();
  void Muestra_Actividad_Principal();
  void muestraFila(int row);
  void Busca_CNAE93(const QString& codigo);
};

}  // namespace ke::entity
