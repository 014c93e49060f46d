#pragma once
// FrmBuCNO: the occupation of the national occupation classification (C.N.O.), from table
// TBQXCNO of the auxiliary database. The occupations are listed under one header row per
// group, ordered by code within each group; a header row cannot be chosen. The result goes
// to gsCodigoCNO, gsDescCNO and the flag gbCNOElegido.

#include "app/shell/frm_bu_codigo.h"

namespace ke::shell {

class FrmBuCNO : public LookupDialog {
  Q_OBJECT

 public:
  explicit FrmBuCNO(QWidget* parent = nullptr);

  QLineEdit* TxtDescrip;

 protected:
  void Buscar() override;
  void Seleccionar() override;
  void Formato_Grid() override;
};

void showFrmBuCNO(QWidget* owner = nullptr);

}  // namespace ke::shell
