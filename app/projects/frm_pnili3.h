#pragma once
// FrmPNILI3: page 3/6 of an insertion project, "Formación": the training period and hours,
// the training centre, a description of the training and the measures that let participants
// combine training and work. It refills its boxes from ModVar::gtProyecto each time it
// becomes the visible page and stores them back before every move. Texts are kept as typed.
//
// Reads:   gtProyecto (QXKE_DENCOR, QXKE_FINI, QXKE_FFIN, QXKE_HORAS, QXKE_DESCFORM,
//          QXKE_MEDIDAS, QXKE_CENTROFORMA).
// Writes:  gtProyecto (the same fields but the name).
// Leaves:  Siguiente to FrmPNILI4 (focus on its QXKE_COLEC), Anterior to FrmPNILI2 (focus on
//          its QXKE_NUMPERSPART), Salir to FrmProy.

#include <array>
#include <span>

#include "app/projects/insertion_page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ke::projects {

class FrmPNILI3 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI3(QWidget* parent = nullptr);

  QFrame* EtiquetaPag1;
  std::array<QLabel*, 6> Etiqueta{};
  QLineEdit* QXKE_FINI;
  QLineEdit* QXKE_FFIN;
  QLineEdit* QXKE_HORAS;
  QLineEdit* QXKE_CENTROFORMA;
  QPlainTextEdit* QXKE_DESCFORM;
  QPlainTextEdit* QXKE_MEDIDAS;

  void Recoge_Pantalla() override;
  void QXKE_FINI_LostFocus();
  void QXKE_FFIN_LostFocus();
  void QXKE_HORAS_LostFocus();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
};

}  // namespace ke::projects
