#pragma once
// FrmProy: the project list of the current entity for the line in ModVar::gsAccion, insertion
// ("I", projects with QXKE_ACCI "I") or contracting ("C"). It is the one place where a project
// is created, opened for modification or deleted. Validated projects are listed in green, the
// others in red, and the selected row takes the colour of its project.
//
// Reads:   gsAccion, gsProceso, the current entity (gsNif, gsDiscrimi), the configuration
//          (gsServicio, gsTipo, gsSubtipo, gsAnio and the database location).
// Writes:  glIdProyecto (always the project of the current row), gsModoProyecto,
//          glProyectoAbierto, goClsIL, gtProyecto, gtProyectoInicial, all through the open
//          project (app/shell/open_project.h); deletes projects with every row they carry
//          (Borra_Proyecto, projects_store.h).
// Leaves:  Nuevo and Modificar to frmPN1 (line "I") or FrmPN23 (line "C"); Pantalla principal
//          to the main screen. The list is unloaded either way and loads anew when shown again.

#include <array>
#include <cstdint>
#include <span>

#include "app/shell/page_kit.h"

class QFrame;
class QLabel;
class QPushButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::projects {

class FrmProy : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  explicit FrmProy(QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  ke::ui::ListGrid* GridPro;
  QFrame* Frame1;
  QLabel* Etiqueta0;
  std::array<QPushButton*, 5> Boton{};  // 0 Nuevo, 1 Modificar, 2 Borrar, 4 Pantalla principal

  // 0 Nuevo, 1 Modificar, 2 Borrar, 4 Pantalla principal; any other index does nothing.
  void Boton_Click(int index);
  // The row-chosen event: glIdProyecto follows the current row, and the selected row takes
  // the colour of its project.
  void GridPro_Click();
  void GridPro_KeyUp(int keyCode, int shift);
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Inicializa_Formulario();
  void Carga_Grid_Proyectos(const char* tipo);
  void fg_Crea_Estilos(const QString& estilo);
  void fg_Estilo(const QString& condicion, const QString& estilo);
  void pg_Grid_Seleccion(bool validado);
  void habilitaBotones();
  bool lineaInsercion() const;
  int columnaValidado() const;
  int columnaProyecto() const;
  std::int32_t proyectoDeLaFila() const;
  // The current row's project has gone (another user deleted it): say so and list again.
  void proyectoDesaparecido(int titulo);
  void recarga(int fila);
  void Nuevo();
  void Modificar();
  void Borrar();
};

}  // namespace ke::projects
