#pragma once
// PaginaInsercion: the base of the six pages of an insertion project, frmPN1 (1/6 Proyecto),
// FrmPNILI2 (2/6 Prospección), FrmPNILI3 (3/6 Formación), FrmPNILI4 (4/6 Datos Colectivo),
// FrmPNILI5 (5/6 Gastos de justificación) and FrmPNILI6 (6/6 Financiación). It holds what the
// six share: the two title strips, the project name label, the buttons Siguiente, Salir and
// Anterior, the moves between the pages and the way out. Each page adds only its own boxes
// and rules.
//
// The pages of one opened project: the project list opens the project (app/shell/open_project.h:
// gsModoProyecto, glIdProyecto, glProyectoAbierto, goClsIL, gtProyecto, gtProyectoInicial) and
// opens frmPN1.
// A page is loaded (constructed) the first time it is reached and then stays loaded, hidden
// while the user is on another page, until the project is left: Salir on any page, or page
// 6/6's final button, unloads all six in the order frmPN1, FrmPNILI2 … FrmPNILI6 and shows the
// project list again. The next project opened gets new page objects: no page keeps anything
// of an earlier project. Pages 1/6 to 5/6 write nothing to the database (except page 1/6's
// edit lock).
//
// Reads:   gtProyecto, gtProyectoInicial (the change check), gsModoProyecto, gsNif,
//          gsDiscrimi, glIdProyecto, gsSubtipo (the lock key).
// Writes:  gtProyecto (each page's Recoge_Pantalla); the edit lock on leaving.
// Leaves:  Salir to FrmProy, after the change question when something changed.
//
// How a page plugs in
//   1. Derive from PaginaInsercion and hand the constructor the page's name (the name it is
//      registered under, also its object name) and its number 1 to 6:
//        FrmPNILI4::FrmPNILI4(QWidget* parent)
//            : PaginaInsercion(ke::shell::paginas::kFrmPNILI4, 4, parent) {…}
//      The base joins the page to the group of the open project's pages (page_group.h).
//      The base builds the strips, LblProyecto (pages 2/6 to 6/6), Boton[0] Siguiente (page
//      6/6: "Validar, Grabar y Salir"), Boton[1] Salir, Boton[2] Anterior (pages 2/6 to 6/6)
//      with their captions, and connects every Boton[i] to Boton_Click(i).
//   2. The constructor is the page's load (Form_Load): put the page's own controls into
//      cuerpo() (a widget with no layout of its own), add further buttons with
//      anadeBoton(index), then run Carga_Textos() and whatever the page's load does (page 4/6
//      fills its boxes there).
//   3. Override Form_Activate() for what the page does each time it becomes the visible page
//      (pages 2/6, 3/6, 5/6, 6/6: LblProyecto->clear(), then Carga_Pantalla()).
//   4. Override Recoge_Pantalla() to copy the page's boxes into ModVar::gtProyecto (page 5/6
//      keeps the default, which stores nothing). Siguiente, Anterior and Salir run it first.
//   5. Override Boton_Click(index) for the page's own buttons and call
//      PaginaInsercion::Boton_Click(index) for the others: 0 Siguiente, 1 Salir, 2 Anterior.
//      Siguiente and Anterior put the focus on the entry box of the page they show (see
//      kEntradas in the .cpp: 2/6 QXKE_NUMPERSPART, 3/6 QXKE_FINI, 4/6 QXKE_COLEC, 5/6
//      Boton_3, 6/6 GridIN; none on 1/6); a page whose move differs calls vaAPagina itself.
//   6. Register the page in registerProjectsPages() (app/projects/pages.cpp):
//        ke::projects::registraPaginaInsercion<FrmPNILI4>(paginas::kFrmPNILI4);
//   A page that opens a sub-form (statistics editor, expense list, income detail) calls
//   descargaPagina() and opens the sub-form by name; the sub-form goes back with
//   vuelveA(paginas::kFrmPNILI4), which loads that page anew while the other
//   pages stay as they were. Page 6/6's final button calls cierraProyecto() after its store.

#include <array>
#include <functional>
#include <string>

#include "app/shell/page_kit.h"

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ke::ui {
class BarraPW2;
}

namespace ke::projects {

// The width of the short boxes of pages 2/6 and 3/6 (numbers, dates), in pixels.
constexpr int kAnchoCajaCorta = 110;
// A date box of pages 2/6 and 3/6: ten characters, centred, `alSalir` when the user leaves it.
ke::shell::Caja cajaFecha(std::function<void()> alSalir);

class PaginaInsercion : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  static constexpr int kBotones = 10;

  PaginaInsercion(ke::shell::PageName nombre, int numero, QWidget* parent = nullptr);

  ke::shell::PageName nombre() const { return nombre_; }
  int numero() const { return numero_; }

  // Page 1/6: BarraPW21 is the top strip (text 167) and BarraPW22 the page strip ("1/6
  // Proyecto"); pages 2/6 to 6/6 swap the two names, as their descriptions have them.
  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  QLabel* LblProyecto = nullptr;  // pages 2/6 to 6/6: the project name, bold, dark blue
  std::array<QPushButton*, kBotones> Boton{};

  virtual void Boton_Click(int index);
  // Copies the page's boxes into gtProyecto; the default stores nothing.
  virtual void Recoge_Pantalla() {}

  // Stores the page, shows the next (previous) page with the focus on its entry box and
  // hides this one.
  void Siguiente();
  void Anterior();
  // Stores the page, shows page `numero` (loading it when it is not loaded) with the focus on
  // the control named `foco` ("" for none) and hides this one (unless `ocultaEsta` is false:
  // the other page then comes over this one). When page `numero` is not available yet, the
  // notice is shown and the user stays here.
  void vaAPagina(int numero, const std::string& foco, bool ocultaEsta = true);
  // The leaving sequence: store the page; when something changed, ask (277/199) and stay
  // unless the answer is yes; then cierraProyecto().
  void Salir();

  // --- The open project's pages ----------------------------------------------------------
  // The loaded page of that name, or nullptr.
  static PaginaInsercion* pagina(ke::shell::PageName nombre);
  // Gives the edit lock back (only when this opening took it), unloads the six pages in
  // order and shows the project list.
  static void cierraProyecto();
  // Unloads every page of the project without showing anything (a project list opening
  // another project calls it first, so nothing of an earlier project survives).
  static void descargaPaginas();

 protected:
  // The area between the strips and the buttons, for the page's own controls.
  QWidget* cuerpo() const { return cuerpo_; }
  // Puts a widget at the left end of the row of buttons (a legend that the page has no
  // room for elsewhere).
  void anadeALaFilaDeBotones(QWidget* widget);
  // Adds Boton[index] to the row of buttons, connected to Boton_Click(index).
  QPushButton* anadeBoton(int index);
  // Unloads this page alone (before it opens a sub-form).
  void descargaPagina();
  // The date test of a date box on leaving it (pages 2/6 and 3/6): a text that is neither
  // blank nor a day/month/year date shows a warning (start boxes title 6005 text 5012, end
  // boxes 6002 208), empties the box and puts the focus back in it. False when it failed.
  bool pruebaFecha(QLineEdit* box, bool inicio);

 private:
  void cargaTextosComunes();
  ke::shell::PageName nombre_;
  int numero_;
  QWidget* cuerpo_;
  QHBoxLayout* filaBotones_;
};

// Registers an insertion page under its name: showPage makes a new page and shows it.
template <class Page>
void registraPaginaInsercion(ke::shell::PageName nombre) {
  ke::shell::registerMdiPage<Page>(nombre);
}

}  // namespace ke::projects
