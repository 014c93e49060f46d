#pragma once
// FrmDat07: entity data page 7 of 7, the documents the entity has to deliver (the view
// CONENDOC) in the grid GridDoc: the description in the user's language and whether it was
// delivered. Reads the current entity and gsLetraIdioma; stores nothing.
// Leaves: FrmDat06 (Boton(0)) or the main screen (Boton(1)); the page is unloaded either way.

#include "app/entity/data_pages.h"

namespace ke::entity {

class FrmDat07 : public PaginaLista {
  Q_OBJECT

 public:
  explicit FrmDat07(QWidget* parent = nullptr);

  // The string-table numbers the page shows besides those of PaginaDatos.
  static std::span<const int> textos();

  ke::ui::ListGrid* GridDoc;

 private:
  void Carga_Grid_Documentos();
};

}  // namespace ke::entity
