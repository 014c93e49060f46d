#pragma once
// FrmPN2: page 2 of 2 of a contracting project, the list of its contracts to date (TBQXILDC),
// coloured by whether each passed its checks. From here a contract is deleted, the contract
// editor opened for a new or an existing contract, or the later-contract form for a new later
// contract; the project's checked flag is computed again and stored after every delete and
// on every way out.
//
// Reads:   gtProyecto, gsNif, gsDiscrimi, gsSubtipo, glIdProyecto, gsModoProyecto,
//          glContratoSeleccionado.
// Writes:  gsModoContrato, glContratoSeleccionado, gtContratoFecha, gtContratoFechaInicial,
//          gtContratoPosterior, gtContratoPosteriorInicial, goClsIL, gtProyecto.QXKE_VALIDADO
//          (stored); the edit lock is given back by Salir.
// Leaves:  Nuevo and Modificar to FrmPN21, the later-contract command to FrmPN31, Anterior to
//          FrmPN23, Salir to FrmProy; the list is unloaded each time.

#include <vector>

#include "app/shell/page_kit.h"

class QLabel;
class QPushButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::contracting {

class FrmPN2 : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmPN2(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW22;  // header
  ke::ui::BarraPW2* BarraPW21;  // page line
  QLabel* LblProyecto;
  ke::ui::ListGrid* GridCO;
  // 0 Siguiente (hidden), 1 Salir, 2 Anterior, 3 Borrar, 4 Modificar, 5 Nuevo,
  // 6 the later-contract command.
  QPushButton* Boton[7];

  // Any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();
  void GridCO_SelectionChange();
  void GridCO_DblClick();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Nombre_Proyecto();
  void Carga_Grid();
  void Habilita_Botones();
  void Habilita_Boton(int index, bool enabled);
  void fg_Crea_Estilos();
  void fg_Estilo(const QString& condicion, const QString& estilo);
  void pg_Grid_Seleccion();
  void Borrar();
  void Modificar();
  void Nuevo();
  void Posterior();
  // The checked flag computed again and stored; a failure is told.
  void actualizaValidado();
  // Leaves the list for `pagina` after the flag is stored (Salir also gives the lock back).
  void sale(const char* pagina, bool desbloquea);
};

}  // namespace ke::contracting
