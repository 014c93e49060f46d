#pragma once
// frmPN1: page 1/6 of an insertion project. It edits the project's name, kind of insertion
// (employed by others "CA" / self-employed "CP"), specific objectives, thematic area and the
// responsible person with a phone, in ModVar::gtProyecto. It fills its boxes once, when it is
// loaded in mode "MODIFICAR", and then takes the project's edit lock; a new project starts with
// empty boxes, "Cuenta ajena" chosen and no lock. Every typed character is upper-cased.
//
// Reads:   gtProyecto, gsModoProyecto, the lock key (gsNif, gsDiscrimi, glIdProyecto,
//          gsSubtipo).
// Writes:  gtProyecto (QXKE_ACCI, QXKE_DENCOR, QXKE_IN_TIPO, QXKE_OBJESPACC, QXKE_AREATEMA,
//          QXKE_RESP, QXKE_TELRES); the edit lock.
// Leaves:  Siguiente to FrmPNILI2 (only with a name), Salir to FrmProy. A lock that another
//          user holds (taken between the list's test and this load) is reported (5039) and
//          the project is left at once.

#include <array>
#include <span>

#include "app/projects/insertion_page.h"

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace ke::projects {

class frmPN1 : public PaginaInsercion {
  Q_OBJECT

 public:
  explicit frmPN1(QWidget* parent = nullptr);

  QFrame* EtiquetaPag1;
  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QGroupBox* fraTipo;
  // Dato[0] name, [1] objectives (several lines), [2] thematic area, [3] responsible person,
  // [4] phone: QLineEdit, except Dato[1], a QPlainTextEdit.
  std::array<QWidget*, 5> Dato{};
  std::array<QLabel*, 8> Etiqueta{};  // 0, 1, 2, 3, 6, 7 are used
  QRadioButton* OpCA;
  QRadioButton* OpCP;

  // The text of a box, and setting it as the page would (tests, Carga_Pantalla).
  QString textoDato(int index) const;
  void ponDato(int index, const QString& text);

  void Boton_Click(int index) override;
  void Recoge_Pantalla() override;
  bool Comprueba_Denominacion() const;
  // The string-table numbers the page shows.
  static std::span<const int> textos();

 protected:
  void Form_Activate() override;

 private:
  void Carga_Textos();
  void Carga_Pantalla();
  bool salirAlActivar_ = false;  // the lock was refused: leave as soon as the page shows
};

}  // namespace ke::projects
