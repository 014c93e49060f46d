#pragma once
// FrmSelCu: the bank account of the application. The current entity's active accounts
// (TBQXCUBA, CUBAACT true) are listed; Seleccionar copies the current one into the boxes,
// Aceptar stores the boxes as the entity's single TBQXILCB row, Cancelar leaves without
// storing. The boxes open with the stored account, which is kept even when the account is no
// longer active.
//
// Reads:   gsNif, gsDiscrimi, the data folder and password; goADO is replaced by each query.
// Writes:  TBQXILCB (one row per entity key: updated, or inserted when missing, in one
//          transaction).
// Leaves:  Aceptar after a successful store, or Cancelar (also Escape); a store that fails
//          is reported (5052) and the dialog stays.
// Opened by the toolbar's CUENTA, by the main screen after an import and by the export, by
// the name "FrmSelCu".

#include <span>

#include "app/shell/page_kit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::entity {

class FrmSelCu : public ke::shell::DialogoModal {
  Q_OBJECT

 public:
  explicit FrmSelCu(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW21;
  QLabel* Etiqueta[6];  // 0 instruction, 1-4 box captions, 5 under the list
  ke::ui::ListGrid* GridCuba;
  QGroupBox* FrameRELE;
  QLineEdit* Dato[8];     // 0-3 the account's four parts; 4-7 hidden: FJ, NIF, DISCRI, NCU
  QToolButton* Boton[3];  // 0 Seleccionar, 1 Aceptar, 2 Cancelar

  // 0 Seleccionar, 1 Aceptar, 2 Cancelar; any other index does nothing.
  void Boton_Click(int index);

  // The string-table numbers the dialog shows.
  static std::span<const int> textos();

 protected:
  void cancelar() override { Boton_Click(2); }

 private:
  void Carga_Textos();
  void Carga_Grid_Cuentas();
  bool Recupera_Cuenta_Solicitud();
  bool Graba_Cuenta_Solicitud();
};

// Shows FrmSelCu modally over the owner (the active window when none).
void showFrmSelCu(QWidget* owner = nullptr);

}  // namespace ke::entity
