#pragma once
// FrmPNILI51: the expense list of one kind (ModVar::giTipoGasto: 1 training, 2 management) of
// the open insertion project, with the kind's two sums. It deletes an expense and opens the
// expense detail for a new or an existing one.
//
// Reads:   giTipoGasto, gtProyecto, the project key (gsNif, gsDiscrimi, glIdProyecto),
//          glGastoSeleccionado (the row to select).
// Writes:  gsModoGasto, glGastoSeleccionado, gtGasto234, gtGasto234Inicial, goClsIL; a
//          delete writes the kind's total, QXKE_IMPPRE, QXKE_TOTAL and QXKE_VALIDADO into
//          gtProyecto and the project row.
// Leaves:  Anterior to FrmPNILI5; Nuevo and Modificar to FrmPNILI53. Unloaded either way.

#include <span>

#include "app/projects/insertion_subform.h"

class QLabel;
class QLineEdit;

namespace ke::ui {
class ListGrid;
}

namespace ke::projects {

class FrmPNILI51 : public SubformularioInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI51(QWidget* parent = nullptr);

  ke::ui::ListGrid* GridGA;
  QLabel* Etiqueta0;
  QLineEdit* TOTALHORAS;  // sum of the amounts
  QLineEdit* TOTALTOTAL;  // sum of the imputed amounts

  // 2 Anterior, 3 Borrar, 4 Modificar, 5 Nuevo; any other index does nothing.
  void Boton_Click(int index) override;
  void GridGA_DblClick();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  void Carga_Grid_Gastos();
  void Carga_Totales();
  void Habilita_Botones();
  void Habilita_Boton(int index, bool enabled);
  void Borrar();
  void Modificar();
  void Nuevo();
};

}  // namespace ke::projects
