#pragma once
// FrmBuMun: a municipality, from table TBQXMUNI of the auxiliary database, by name and
// province. It opens with the province filter "URDALIA" applied; the municipalities are
// listed under one header row per province. Only a municipality row can be chosen, with the
// select button (a double-click only moves the current row). The result goes to
// gsCodigoMunicipio, gsNombreMunicipio, gsProvinciaMunicipio and the flag gbMunicipioElegido.

#include "app/shell/frm_bu_codigo.h"

namespace ke::shell {

class FrmBuMun : public LookupDialog {
  Q_OBJECT

 public:
  explicit FrmBuMun(QWidget* parent = nullptr);

  QLineEdit* TxtMunicipio;
  QLineEdit* TxtProvincia;

 protected:
  void Buscar() override;
  void Seleccionar() override;
  void Formato_Grid() override;
  void Grid_DblClick() override {}
  // Becoming the form shown: the province filter is preset and the search runs.
  void Form_Activate() override;
};

void showFrmBuMun(QWidget* owner = nullptr);

}  // namespace ke::shell
