#pragma once
// FrmPNILI41: the statistics editor of one cell (sex strGenero, age group strEdad) of the open
// insertion project: the twelve counts of ModVar::gtEstadistica in three breakdowns of the
// same persons (unemployment time, collective, studies), each with its total. Its Grabar
// stores the cell only when the three totals agree and stay within the largest stored count;
// the project is stored with it (first with its eight rows when it is new), with the
// participant count of the cell's sex, the percentage of persons to insert and the checked
// flag recomputed; all in one step that stores everything or nothing.
//
// Reads:   strGenero, strEdad, gtEstadistica, gtEstadisticaInicial, gtProyecto,
//          gsModoProyecto, goClsIL.
// Writes:  gtEstadistica; gtProyecto (QXKE_NPAR_M or QXKE_NPAR_H, QXKE_PORINS,
//          QXKE_VALIDADO), gsModoProyecto, glProyectoAbierto.
// Leaves:  Grabar and Salir to FrmPNILI4, which loads anew; the form is unloaded.

#include <array>
#include <span>
#include <string>

#include "app/projects/insertion_subform.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace ke::projects {

class FrmPNILI41 : public SubformularioInsercion {
  Q_OBJECT

 public:
  // The cell to edit, set by page 4/6 before it opens the form.
  static std::string strGenero;  // "M" women, "H" men
  static std::string strEdad;    // "1" under 25, "2" 25 to 45, "3" over 45, "9" not stated

  explicit FrmPNILI41(QWidget* parent = nullptr);

  QFrame* EtiquetaPag1;
  QLabel* Genero;
  QLabel* Edad;
  std::array<QLabel*, 16> Etiqueta{};
  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QGroupBox* Frame3;
  // The twelve count boxes in the order of T_clsEstadistica: QXKE_DESE_6 … QXKE_DESE_0,
  // QXKE_DISCA, QXKE_EXCLU, QXKE_RESTO, QXKE_EST_I … QXKE_EST_IV.
  std::array<QLineEdit*, 12> Cuenta{};
  QLineEdit* TOTAL1;
  QLineEdit* TOTAL2;
  QLineEdit* TOTAL3;

  // 0 Grabar, 1 Salir; any other index does nothing.
  void Boton_Click(int index) override;
  bool bComprobarCambiosEstadistica() const;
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
  // A count box left: its text becomes its value, and its breakdown's total is the sum.
  void dejaCuenta(int index);
  CuentasCelda cuentas() const;
};

}  // namespace ke::projects
