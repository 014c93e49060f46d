#pragma once
// FrmPNILI5: page 5/6 of an insertion project, "Gastos de justificación". It shows the two
// expense totals of ModVar::gtProyecto (1 training, 2 management) and their sum; nothing is
// typed here. Its buttons 3 and 4 open the expense list of each kind.
//
// Reads:   gtProyecto (QXKE_DENCOR, QXKE_GASTO1, QXKE_GASTO2).
// Writes:  giTipoGasto.
// Leaves:  Siguiente to FrmPNILI6, Anterior to FrmPNILI4, Salir to FrmProy; Boton(3) and
//          Boton(4) to FrmPNILI51, unloading this page.

#include <span>

#include "app/projects/insertion_page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ke::projects {

class FrmPNILI5 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI5(QWidget* parent = nullptr);

  QLabel* Etiqueta[5] = {};  // 0 row 1, 1 row 2, 4 the sum
  QLineEdit* QXKE_GASTO1;
  QLineEdit* QXKE_GASTO2;
  QLineEdit* QXKE_GASTO12;
  QToolButton* BotonLista[2];  // Boton(3) and Boton(4): the two expense lists
  QFrame* Line1;

  // 0 Siguiente, 1 Salir, 2 Anterior, 3 training list, 4 management list.
  void Boton_Click(int index) override;
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
};

}  // namespace ke::projects
