#pragma once
// FrmPNILI6: page 6/6 of an insertion project, "Financiación": the project's justified
// expenses (A), the other incomes listed and summed (B), the entity's own income typed here
// (C) and the net total A − (B + C). It deletes an income, opens the income detail for a new
// or an existing one, and ends the editing with "Validar, Grabar y Salir": the full check,
// then the project's store (a new project with its eight statistics rows), then the project
// is left. A store that fails keeps the pages open, with the modes and the lock as they were.
//
// Reads:   gtProyecto, gsModoProyecto, the project key, glIngresoSeleccionado.
// Writes:  gtProyecto (QXKE_INGPRO, QXKE_TOTAL; QXKE_INGENT and QXKE_VALIDADO after a delete;
//          QXKE_VALIDADO by the check), gsModoProyecto, glProyectoAbierto, goClsIL,
//          gtIngreso, gtIngresoInicial, gsModoIngreso, glIngresoSeleccionado.
// Leaves:  "Validar, Grabar y Salir" and Salir to FrmProy, Anterior to FrmPNILI5; Nuevo and
//          Modificar to FrmPNILI61, unloading this page.

#include <span>

#include "app/projects/insertion_page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ke::ui {
class ListGrid;
}

namespace ke::projects {

class FrmPNILI6 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI6(QWidget* parent = nullptr);

  QLabel* Etiqueta[9] = {};  // 0 A, 1 B, 2 total of B, 3 C, 6 net total, 7 heading, 8 banner
  QLineEdit* QXKE_IMPPRE;
  ke::ui::ListGrid* GridIN;
  QLineEdit* QXKE_INGENT;
  QLineEdit* QXKE_INGPRO;
  QLineEdit* QXKE_TOTAL;

  // 0 "Validar, Grabar y Salir", 1 Salir, 2 Anterior, 3 Borrar, 4 Modificar, 5 Nuevo.
  void Boton_Click(int index) override;
  void Recoge_Pantalla() override;
  void GridIN_DblClick();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  void Carga_Grid_Ingresos();
  void Habilita_Botones();
  void Habilita_Boton(int index, bool enabled);
  void QXKE_INGPRO_LostFocus();
  void ValidarGrabarYSalir();
  void Borrar();
  void NuevoOModificar(bool modificar);
  // The own income of the box, or the stored one while the box holds no number.
  double ingresoPropio() const;
};

}  // namespace ke::projects
