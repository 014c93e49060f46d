#pragma once
// FrmPNILI2: page 2/6 of an insertion project, "Prospección": how the entity will find and
// select the participants (a free description), the number of participants, the prospection
// hours and the prospection period. It refills its boxes from ModVar::gtProyecto each time it
// becomes the visible page and stores them back before every move. Texts are kept as typed.
//
// Reads:   gtProyecto (QXKE_DENCOR, QXKE_PROSPECCION, QXKE_NPAR, QXKE_HORAS_PROSP,
//          QXKE_FINI_PROSP, QXKE_FFIN_PROSP).
// Writes:  gtProyecto (the same fields but the name).
// Leaves:  Siguiente to FrmPNILI3 (focus on its QXKE_FINI), Anterior to frmPN1 (no focus),
//          Salir to FrmProy.

#include <array>
#include <span>

#include "app/projects/insertion_page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ke::projects {

class FrmPNILI2 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit FrmPNILI2(QWidget* parent = nullptr);

  QFrame* EtiquetaPag1;
  std::array<QLabel*, 9> Etiqueta{};
  QLineEdit* QXKE_NUMPERSPART;  // QXKE_NPAR
  QLineEdit* QXKE_HORAS;        // QXKE_HORAS_PROSP
  QLineEdit* QXKE_FINI;         // QXKE_FINI_PROSP
  QLineEdit* QXKE_FFIN;         // QXKE_FFIN_PROSP
  QPlainTextEdit* QXKE_PROSPECCION;

  void Recoge_Pantalla() override;
  void QXKE_FINI_LostFocus();
  void QXKE_FFIN_LostFocus();
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
};

}  // namespace ke::projects
