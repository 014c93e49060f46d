#pragma once
// The family of the seven read-only entity data pages FrmDat01 … FrmDat07: what they share.
//
// PaginaDatos     the two title strips (the entity's key and name; the page line "n / 7 " with
//                 the page's name) and the buttons at the bottom that walk the chain: previous,
//                 next and back to the main screen, as the page's number places them.
// PaginaDireccion the address pages 2 to 4: a table of captioned read-only boxes filled from
//                 one library read, with the municipality looked up in the auxiliary database.
// PaginaLista     the grid pages 1, 5, 6 and 7: one read-only list of the entity's rows.
//
// Reads:   gsFJ, gsNif, gsDiscrimi, gsRazonSocial, gsDepartamento, the database location and
//          the language; goRV on the address pages. Writes: goADO (lookups). Nothing is stored.
// Leaves:  previous and next unload the page and show its neighbour by name; the main-screen
//          button unloads it and goes back to the main screen (toolbar enabled, panel 2 empty).

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "app/shell/page_kit.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::entity {

// The header of every entity page: the legal-form letter, a blank and the key, and the name, a
// blank and the department, each with blanks removed at both ends only.
QString tituloEntidad();
QString subtituloEntidad();

class PaginaDatos : public ke::shell::PaginaMDI {
  Q_OBJECT

 public:
  ke::ui::BarraPW2* BarraPW21;
  ke::ui::BarraPW2* BarraPW22;
  QToolButton* Boton[3] = {};  // by page: see Boton_Click; unused ones stay null

  // Page 1: 0 main screen, 1 next. Pages 2 to 6: 0 previous, 1 next, 2 main screen.
  // Page 7: 0 previous, 1 main screen. Any other index does nothing.
  void Boton_Click(int index);

  int numeroPagina() const { return numero_; }
  // The string-table numbers every entity data page shows: the buttons and the unreadable list.
  static std::span<const int> textos();

 protected:
  PaginaDatos(int numero, int textoNombre, QWidget* parent);
  // Title strips and buttons; the pages call it first, then their data step.
  void Inicializa_Formulario();

 private:
  enum class Accion { Ninguna, Anterior, Siguiente, Principal };
  Accion accionDe(int index) const;
  int numero_;
  int textoNombre_;
};

// One line of an address page: a caption and either a box (with an optional second box beside
// it, as the identity number and its letter) or the province label. `campo` indexes the values
// the page reads, in box order.
struct LineaDireccion {
  int texto;               // caption text number
  int maximo = 0;          // maximum length of the box; 0 for the province line
  bool municipio = false;  // the municipality code: the name is looked up beside it
  int maximoAlLado = 0;    // a second box beside the first, with this maximum length
};

// The string-table numbers of an address page: its name, then its lines' captions.
template <std::size_t N>
constexpr std::array<int, N + 1> textosDireccion(int textoNombre,
                                                 const LineaDireccion (&lineas)[N]) {
  std::array<int, N + 1> textos{textoNombre};
  for (std::size_t i = 0; i < N; ++i) textos[i + 1] = lineas[i].texto;
  return textos;
}

class PaginaDireccion : public PaginaDatos {
  Q_OBJECT

 public:
  std::vector<QLineEdit*> Dato;
  std::vector<QLabel*> Etiqueta;
  QLabel* LblMUNICIPIO;
  QLabel* LblPROVINCIA;

 protected:
  PaginaDireccion(int numero, int textoNombre, std::span<const LineaDireccion> lineas,
                  QWidget* parent);
  // The library read of the page: the values of the boxes in box order ("" where the read
  // found nothing).
  virtual std::vector<std::string> leeDatos() = 0;
  // Reads, fills the boxes, looks the municipality up and locks the boxes.
  void Carga_Datos();

 private:
  void Busca_Municipio(const QString& codigo);
  void Bloquea_Datos();
  std::span<const LineaDireccion> lineas_;  // the page's table, which outlives it
};

class PaginaLista : public PaginaDatos {
  Q_OBJECT

 protected:
  using PaginaDatos::PaginaDatos;
  // A read-only grid of the page, placed under the title strips.
  ke::ui::ListGrid* creaGrid(const char* nombre, int top, int width, int height);
  // Binds the grid to a SELECT of the application database with the entity's key as its two
  // parameters. A list that cannot be read stays empty and the user is told; the page stays
  // usable.
  bool enlaza(ke::ui::ListGrid* grid, const char* sql);
  // Gives a column its design width, or more when its caption or a value would not fit in it.
  static void ancho(ke::ui::ListGrid* grid, int column, int twips);
};

}  // namespace ke::entity
