#pragma once
// FrmPNILI61: one income of the open insertion project (ModVar::gtIngreso): the funding body
// and the amount. Its Grabar stores the project first (the project save step), then the
// income, and writes the project's income total, net total and checked flag; all of it in
// one step that stores everything or nothing. A new income is numbered in that same step, so
// it can never land on an income another user stored meanwhile.
//
// Reads:   gtIngreso, gtIngresoInicial, gsModoIngreso, gtProyecto, gsModoProyecto, goClsIL.
// Writes:  gtIngreso, glIngresoSeleccionado (a new income), gtProyecto (QXKE_INGENT,
//          QXKE_TOTAL, QXKE_VALIDADO), gsModoProyecto, glProyectoAbierto.
// Leaves:  Grabar and Salir to FrmPNILI6; the form is unloaded.

#include <span>

#include "app/projects/insertion_subform.h"

class QLabel;
class QLineEdit;

namespace ke::projects {

class FrmPNILI61 : public SubformularioInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI61(QWidget* parent = nullptr);

  QLabel* Etiqueta[2] = {};
  QLineEdit* QXKE_ENTIDAD;
  QLineEdit* QXKE_IMPORTE;

  // 0 Grabar, 1 Salir; any other index does nothing.
  void Boton_Click(int index) override;
  bool mbDatosObligatorios();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  void Recoge_Pantalla();
  void Grabar();
  void Salir();
};

}  // namespace ke::projects
