#pragma once
// SubformularioInsercion: the base of the sub-forms of an insertion project that open from
// its pages and go back to them: the statistics editor FrmPNILI41, the expense list
// FrmPNILI51, the expense detail FrmPNILI53 and the income detail FrmPNILI61. It holds what
// they share: the top strip BarraPW22 (text 167), the project name LblProyecto, the strip
// BarraPW21, the area for the form's own controls, a row of buttons connected to
// Boton_Click(index), and the message for a store that did not go.

#include <array>
#include <map>
#include <string>

#include "app/projects/insertion_saves.h"
#include "app/shell/page_kit.h"

class QEvent;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QPushButton;

namespace ke::ui {
class BarraPW2;
}

namespace ke::projects {

class SubformularioInsercion : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  static constexpr int kBotones = 6;

  SubformularioInsercion(ke::shell::PageName nombre, QWidget* parent = nullptr);

  ke::ui::BarraPW2* BarraPW22;  // top strip
  QLabel* LblProyecto;
  ke::ui::BarraPW2* BarraPW21;  // the form's strip
  std::array<QPushButton*, kBotones> Boton{};

  virtual void Boton_Click(int index) = 0;

 protected:
  QWidget* cuerpo() const { return cuerpo_; }
  // Adds Boton[index] at the left or the right end of the row of buttons.
  QPushButton* anadeBoton(int index, bool izquierda, const char* icono = nullptr);
  // Tells the user why a store did not go (nothing for Grabado, Descuadre, which the form
  // reports with its own text).
  static void avisa(Resultado resultado);
  // Unloads this form and shows the page or form of that name.
  void vuelveA(ke::shell::PageName nombre);
  // An amount box on leaving: normalised; a text that is not a number warns (6002/275) and
  // takes the focus back. False then.
  static bool normalizaCajaImporte(QLineEdit* box);

 private:
  QWidget* cuerpo_;
  QHBoxLayout* izquierda_;
  QHBoxLayout* derecha_;
};

}  // namespace ke::projects
