#pragma once
// FrmPN2: page 2 of 2 of a contracting project, the list of its contracts to date (TBQXILDC)
// and under it the list of its later contracts (TBQXILCP), both coloured by whether each
// passed its checks. Modificar and Borrar act on the current list: the one the user last
// clicked or moved the focus into, whose caption is marked. From here a contract of either
// kind is deleted or opened, the contract editor opened for a new contract, or the
// later-contract form for a new later contract; the project's checked flag is computed again
// and stored after every delete and on every way out.
//
// Reads:   gtProyecto, gsNif, gsDiscrimi, gsSubtipo, glIdProyecto, gsModoProyecto,
//          glContratoSeleccionado, glContratoPosteriorSeleccionado.
// Writes:  gsModoContrato, glContratoSeleccionado, glContratoPosteriorSeleccionado,
//          gtContratoFecha, gtContratoFechaInicial, gtContratoPosterior,
//          gtContratoPosteriorInicial, goClsIL, gtProyecto.QXKE_VALIDADO (stored); the edit
//          lock is given back by Salir when this opening took it.
// Leaves:  Nuevo and Modificar on a contract to date to FrmPN21, the later-contract command
//          and Modificar on a later contract to FrmPN31, Anterior to FrmPN23, Salir to FrmProy;
//          the list is unloaded each time.

#include <cstdint>
#include <functional>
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
  QLabel* LblContratosFecha;        // caption of GridCO
  ke::ui::ListGrid* GridCO;         // contracts to date
  QLabel* LblContratosPosteriores;  // caption of GridCP
  ke::ui::ListGrid* GridCP;         // later contracts
  // 0 Siguiente (hidden), 1 Salir, 2 Anterior, 3 Borrar, 4 Modificar, 5 Nuevo,
  // 6 the later-contract command.
  QPushButton* Boton[7];

  // Any other index does nothing.
  void Boton_Click(int index);
  // Every text number the page shows beyond the shared ones of the contracting pages.
  static std::vector<int> Textos();
  void GridCO_SelectionChange();
  void GridCO_DblClick();
  void GridCP_SelectionChange();
  void GridCP_DblClick();
  // The list Modificar and Borrar act on: GridCO or GridCP.
  ke::ui::ListGrid* listaActual() const { return listaActual_; }

 protected:
  void Form_Activate() override;
  // A list that takes the focus becomes the current one; Enter on a row is Modificar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Carga_Textos();
  void Carga_Nombre_Proyecto();
  void Carga_Grid();
  void Carga_Grid_Posteriores();
  void Habilita_Botones();
  void Habilita_Boton(int index, bool enabled);
  void fg_Crea_Estilos(ke::ui::ListGrid* grid);
  void fg_Estilo(ke::ui::ListGrid* grid, const QString& condicion, const QString& estilo);
  // The four styles and the two conditions on the validated column.
  void colorea(ke::ui::ListGrid* grid, int columnaValidado);
  void pg_Grid_Seleccion(ke::ui::ListGrid* grid);
  // Makes `grid` the current list and marks its caption.
  void eligeLista(ke::ui::ListGrid* grid);
  // A list read again after a delete or a row found gone; `fila` becomes current if it can.
  void recarga(ke::ui::ListGrid* grid, int fila);
  void Borrar();
  void Modificar();
  void Modificar_Posterior();
  bool contratoLeido(ke::ui::ListGrid* grid, const std::function<std::int32_t()>& lee);
  void Nuevo();
  void Posterior();
  // The checked flag computed again and stored; a failure is told.
  void actualizaValidado();
  // Leaves the list for `pagina` after the flag is stored (Salir also gives the lock back).
  void sale(ke::shell::PageName pagina, bool desbloquea);

  ke::ui::ListGrid* listaActual_ = nullptr;
  bool mostrando_ = true;  // the page is being shown: a focus that arrives chooses no list
};

}  // namespace ke::contracting
