#pragma once
// FrmPNILI4: page 4/6 of an insertion project, "Datos Colectivo": the target collective (a
// one-digit code and its description), the persons to insert with their percentage over all
// participants, and the participant statistics in three tabs (unemployment time, collective,
// studies), each with a grid of the women's four age rows over one of the men's and the
// totals around them. The counts are edited one row at a time in FrmPNILI41, opened by the 24
// row buttons; the page unloads itself for it and is loaded anew on return, on the tab of the
// pressed button. Totals are added in 64 bits and shown exactly.
//
// Reads:   gtProyecto, the project key (gsNif, gsDiscrimi, gsSubtipo, glIdProyecto),
//          giTabEstadistica, the lookup results (gsCodigoColectivo, gsDescColectivo,
//          gbColectivoElegido).
// Writes:  gtProyecto (QXKE_COLEC, QXKE_DESC_RIESG, QXKE_NUMINS, QXKE_PORINS),
//          giTabEstadistica, goClsIL, gtEstadistica, gtEstadisticaInicial.
// Leaves:  Siguiente to FrmPNILI5, Anterior to FrmPNILI3, Salir to FrmProy; the row buttons to
//          FrmPNILI41, unloading this page.

#include <array>
#include <span>

#include "app/projects/insertion_page.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace ke::ui {
class ListGrid;
}

namespace ke::projects {

class FrmPNILI4 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI4(QWidget* parent = nullptr);

  // The total boxes of one tab (5, 3 or 4 columns; unused columns stay null).
  struct Totales {
    std::array<QLineEdit*, 5> TOTALMV{};  // women's row totals 1-4, [4] the women's total
    std::array<QLineEdit*, 5> TOTALMH{};  // women's column totals
    std::array<QLineEdit*, 5> TOTALHV{};  // men's row totals 1-4, [4] the men's total
    std::array<QLineEdit*, 5> TOTALHH{};  // men's column totals
    std::array<QLineEdit*, 6> TOTALP{};   // both sexes' column totals, [5] TOTALP6
  };

  QLabel* Etiqueta0;   // "Colectivo"
  QLabel* Etiqueta2;   // "Nº personas a insertar"
  QLabel* Etiqueta3;   // "% SOBRE TOTAL PERSONAS"
  QLabel* Etiqueta66;  // the note under the code box
  QLineEdit* QXKE_COLEC;
  QToolButton* Boton3;  // the collective lookup (Boton(3))
  QLineEdit* COLECTIVO;
  QLineEdit* QXKE_NUMINS;
  QLineEdit* QXKE_PORINS;
  QLineEdit* QXKE_DESC_RIESG;  // hidden; carries the stored text through whole
  QTabWidget* TabEstadisticas;
  QGroupBox* fraEstudios;
  std::array<ke::ui::ListGrid*, 3> Grid1M{};
  std::array<ke::ui::ListGrid*, 3> Grid1H{};
  std::array<Totales, 3> Total;
  std::array<QToolButton*, 28> BotonFila{};  // Boton(4) … Boton(27)

  // 0 Siguiente, 1 Salir, 2 Anterior, 3 lookup, 4 to 27 the row buttons.
  void Boton_Click(int index) override;
  void Recoge_Pantalla() override;
  void Carga_Totales0() { Carga_Totales(0); }
  void Carga_Totales1() { Carga_Totales(1); }
  void Carga_Totales2() { Carga_Totales(2); }
  void TabEstadisticas_Click();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  void Carga_Grid(int tab, bool mujeres);
  void Carga_Totales(int tab);
  void Calcula_Porcentaje();
  void QXKE_COLEC_LostFocus();
  void QXKE_NUMINS_LostFocus();
  void Obten_Desc_Colectivo(const std::string& codigo);
  void Fila(int index);
  bool cargando_ = false;  // the load's lookup fills silently and moves no focus
};

}  // namespace ke::projects
