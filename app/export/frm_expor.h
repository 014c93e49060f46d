#pragma once
// FrmExpor: the export dialog of the current entity (ModVar::gsNif, gsDiscrimi), opened by
// name ("FrmExpor") from the toolbar's EXPORTA. It lists the entity's validated projects of
// both lines, grouped by line, shows the entity's last export (its EXPORTA row) and offers
// Pantalla principal, Exportar and Imprimir.
//
// Exportar runs the export (ke::exporting::Exportacion, exportacion.h): the bank-account
// check (no account: FrmSelCu by name, nothing exported), the delivery dialog FrmTiEnv
// (gsFechaEnvio, gsRutaEnvio, gsFicheroEnvio, gsTipoEnvio), the export chain, the delivery
// copy, the EXPORTA row, the completion message and the printing; gsHash holds the seal of
// the last successful export. The dialog stays open; exports may be repeated.
//
// Printing: Imprimir, and the end of every successful export, call the one print call
// point ke::exporting::Imprime_Solicitud(this) (imprime_solicitud.h), which the printing of
// the application implements in its own file. Imprimir is enabled by the first successful
// export of this showing and stays enabled.

#include <span>

#include "app/export/exportacion.h"
#include "app/shell/page_kit.h"

class QAbstractButton;
class QGroupBox;
class QLabel;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::exporting {

class FrmExpor : public ke::shell::DialogoModal {
  Q_OBJECT

 public:
  explicit FrmExpor(QWidget* parent = nullptr);

  // The string-table numbers the dialog shows.
  static std::span<const int> textos();

  ke::ui::BarraPW2* BarraPW21;
  ke::ui::ListGrid* GridPro;
  QGroupBox* DatosExp;
  QLabel* Etiqueta[4];        // 0 "Fecha y hora:", 1 "Fichero:", 2 time stamp, 3 folder and file
  QAbstractButton* Boton[3];  // 0 Pantalla principal, 1 Exportar, 2 Imprimir

  // 0 leaves, 1 exports, 2 prints; any other index does nothing.
  void Boton_Click(int index);

  // The export behind the dialog (its last-export texts, its project list).
  Exportacion& exportacion() { return export_; }

 protected:
  void cancelar() override { Boton_Click(0); }

 private:
  void Inicializa_Formulario();
  void Carga_Grid_Proyectos();
  void Muestra_Ultima_Exportacion();
  void Exportar();

  Exportacion export_;
  bool ocupado_ = false;  // an export or a print is running
};

// Shows FrmExpor modally over `owner`.
void showFrmExpor(QWidget* owner = nullptr);

}  // namespace ke::exporting
