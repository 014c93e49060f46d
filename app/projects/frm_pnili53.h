#pragma once
// FrmPNILI53: one expense of the open insertion project (ModVar::gtGasto234, of kind
// giTipoGasto): concept, amount and the part imputed to the project. Its Grabar stores the
// project first (the project save step), then the expense, and writes the project's totals
// and checked flag; all of it in one step that stores everything or nothing.
//
// Reads:   gtGasto234, gtGasto234Inicial, gsModoGasto, giTipoGasto, gtProyecto,
//          gsModoProyecto, goClsIL.
// Writes:  gtGasto234, glGastoSeleccionado (a new expense), gtProyecto (QXKE_GASTO1 or
//          QXKE_GASTO2, QXKE_IMPPRE, QXKE_TOTAL, QXKE_VALIDADO), gsModoProyecto,
//          glProyectoAbierto (a project stored for the first time).
// Leaves:  Grabar and Salir to FrmPNILI51; the form is unloaded.

#include <span>

#include "app/projects/insertion_subform.h"

class QLabel;
class QLineEdit;

namespace ke::projects {

class FrmPNILI53 : public SubformularioInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI53(QWidget* parent = nullptr);

  QLabel* Etiqueta[3] = {};
  QLineEdit* QXKE_CONCEPTO;
  QLineEdit* QXKE_IMPORTE;
  QLineEdit* QXKE_IMPIMP;

  // 0 Grabar, 1 Salir; any other index does nothing.
  void Boton_Click(int index) override;
  bool mbDatosObligatorios();
  bool bComprobarCambiosGasto234() const;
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
  int msMensaje = 0;  // the text of the obligatory-data failure, 0 for the generic one
};

}  // namespace ke::projects
