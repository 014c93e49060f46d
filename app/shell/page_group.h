#pragma once
// A group of loaded pages: pages that stay loaded together while the user moves among them,
// one shown and the others hidden, until the group is left (the six pages of an insertion
// project, the two pages of the contract editor).
//
// - A page joins its group in its constructor, under its page name: une(nombre, this). A page
//   of that name already in the group is unloaded first: a page opened anew takes its place.
// - The group lives while one of its pages is loaded. A page leaves it when it is unloaded
//   (descarga, cierra) or deleted; the next page to join after the last one left starts the
//   group anew, so nothing of an earlier opening survives.
// - A page finds a sibling by its page name (pagina, muestra) and moves the focus to a box of
//   it through the page navigator, ke::shell::navigator().enfocar(pagina, caja): the
//   program's navigator shows a loaded page of an open group again (neither reloaded nor
//   its siblings hidden) and puts the focus in the box.
// - cierra() unloads every page of the group in the group's order, through the host.

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/shell/page_registry.h"

namespace ke::shell {

class GrupoPaginas {
 public:
  // A group by its name; `orden` is the order its pages are unloaded in by cierra() (a page
  // not named there goes after them).
  GrupoPaginas(std::string nombre, std::vector<PageName> orden);

  const std::string& nombre() const { return nombre_; }

  // `pagina` joins the group under `nombre` (see above).
  void une(PageName nombre, QWidget* pagina) const;
  // The loaded page of that name, or nullptr.
  QWidget* pagina(PageName nombre) const;
  template <class P>
  P* pagina(PageName nombre) const {
    return dynamic_cast<P*>(pagina(nombre));
  }
  // The control of that object name on the loaded page of that name, or nullptr.
  QWidget* caja(PageName nombre, const std::string& caja) const;
  // The names of the loaded pages, in the order cierra() unloads them.
  std::vector<PageName> cargadas() const;

  // Shows the loaded page of that name again (its activation runs); false when it is not
  // loaded.
  bool muestraCargada(PageName nombre) const;
  // The loaded page shown again, or a new one opened through the registry. False when the
  // name is not registered: it is logged and the user stays where he is.
  bool muestra(PageName nombre) const;
  // Unloads the page of that name alone; the others stay.
  void descarga(PageName nombre) const;
  // Unloads every page of the group, in its order; the group ends.
  void cierra() const;

  // Hides a loaded page (its sub-window too), keeping it loaded.
  static void oculta(QWidget* pagina);
  // The loaded page of that name in any open group, or nullptr (the page navigator).
  static QWidget* paginaCargada(PageName nombre);
  // Shows a loaded page again: its sub-window maximised and active, the page raised.
  static void muestraOtraVez(QWidget* pagina);

 private:
  std::string nombre_;
  std::vector<PageName> orden_;
};

}  // namespace ke::shell
