#pragma once
// FrmDat02: entity data page 2 of 7, the registered address of the entity, read through
// goRV->Recuperar_Datos_Entidad into the page's own T_clsRV and shown in locked boxes, with the
// municipality's name and province looked up in the auxiliary database. Stores nothing.
// Leaves: FrmDat01 (Boton(0)), FrmDat03 (Boton(1)) or the main screen (Boton(2)); the
// page is unloaded either way.

#include "app/entity/data_pages.h"
#include "library/records/records.h"

namespace ke::entity {

class FrmDat02 : public PaginaDireccion {
  Q_OBJECT

 public:
  explicit FrmDat02(QWidget* parent = nullptr);

  // The string-table numbers the page shows besides those of PaginaDatos.
  static std::span<const int> textos();

 protected:
  std::vector<std::string> leeDatos() override;

 private:
  KEIL05LIB::T_clsRV registro_;  // empty until the load fills it once
};

}  // namespace ke::entity
