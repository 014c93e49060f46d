/*
 * Keeps a process-wide table of loaded pages by group name, which every GrupoPaginas of the same
 * name shares; the objects themselves hold only a name and an order. Pages enter through une() and
 * leave through sale(), called on unloading or by the page's destroyed signal. Showing a page
 * reuses the loaded one or goes to the page registry, while unloading goes through the host.
 */
#include "app/shell/page_group.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <map>

#include "app/shell/page_kit.h"

namespace ke::shell {
namespace {

struct Miembro {
  PageName nombre;
  QPointer<QWidget> pagina;
};

// The loaded pages of every open group, by group name. A page leaves at once when it is
// unloaded, even though its deletion waits for the event loop.
std::map<std::string, std::vector<Miembro>, std::less<>>& abiertos() {
  static std::map<std::string, std::vector<Miembro>, std::less<>> grupos;
  return grupos;
}

// Takes the page out of its group; a group left with no page ends.
void sale(const std::string& grupo, const QWidget* pagina) {
  auto it = abiertos().find(grupo);
  if (it == abiertos().end()) return;
  // Qt clears a QPointer before it emits destroyed, so a dying page is recognised by its null
  // entry, not by its address.
  std::erase_if(it->second,
                [pagina](const Miembro& m) { return m.pagina.isNull() || m.pagina == pagina; });
  if (it->second.empty()) abiertos().erase(it);
}

// Gives nullptr for a page without a parent or whose direct parent is not an MDI sub-window.
QMdiSubWindow* ventanaDe(QWidget* page) {
  return qobject_cast<QMdiSubWindow*>(page->parentWidget());
}

}  // namespace

GrupoPaginas::GrupoPaginas(std::string nombre, std::vector<PageName> orden)
    : nombre_(std::move(nombre)), orden_(std::move(orden)) {}

// The destroyed handler holds its own copy of the group name, so it works even after this
// GrupoPaginas is gone.
void GrupoPaginas::une(PageName nombre, QWidget* pagina) const {
  if (!pagina) return;
  descarga(nombre);
  abiertos()[nombre_].push_back({nombre, pagina});
  // Deleted without being unloaded (a page a test holds, the main window closing).
  QObject::connect(pagina, &QObject::destroyed, [grupo = nombre_, pagina] { sale(grupo, pagina); });
}

QWidget* GrupoPaginas::pagina(PageName nombre) const {
  auto it = abiertos().find(nombre_);
  if (it == abiertos().end()) return nullptr;
  for (const Miembro& m : it->second) {
    if (m.nombre == nombre && m.pagina) return m.pagina.data();
  }
  return nullptr;
}

QWidget* GrupoPaginas::caja(PageName nombre, const std::string& caja) const {
  QWidget* loaded = pagina(nombre);
  return loaded ? loaded->findChild<QWidget*>(QString::fromStdString(caja)) : nullptr;
}

std::vector<PageName> GrupoPaginas::cargadas() const {
  std::vector<PageName> nombres;
  auto it = abiertos().find(nombre_);
  if (it == abiertos().end()) return nombres;
  for (PageName n : orden_) {
    if (pagina(n)) nombres.push_back(n);
  }
  // Pages missing from orden_ follow in joining order: with order A, B, C and pages joined as X,
  // C, A, the result is A, C, X.
  for (const Miembro& m : it->second) {
    if (m.pagina && std::find(nombres.begin(), nombres.end(), m.nombre) == nombres.end()) {
      nombres.push_back(m.nombre);
    }
  }
  return nombres;
}

bool GrupoPaginas::muestraCargada(PageName nombre) const {
  QWidget* loaded = pagina(nombre);
  if (!loaded) return false;
  muestraOtraVez(loaded);
  return true;
}

bool GrupoPaginas::muestra(PageName nombre) const {
  if (muestraCargada(nombre)) return true;
  if (!isPageRegistered(nombre)) {
    logUnregisteredPage(nombre);
    return false;
  }
  showPage(nombre);
  return true;
}

void GrupoPaginas::descarga(PageName nombre) const {
  QWidget* loaded = pagina(nombre);
  if (!loaded) return;
  // Removed before the host unloads it, so lookups made meanwhile no longer find it; its later
  // destroyed signal then has nothing to remove.
  sale(nombre_, loaded);
  host().unloadPage(loaded);
}

void GrupoPaginas::cierra() const {
  // Walks a copy of the names, because descarga() changes the member list and may erase the group.
  for (PageName n : cargadas()) descarga(n);
  abiertos().erase(nombre_);
}

void GrupoPaginas::oculta(QWidget* pagina) {
  if (!pagina) return;
  pagina->hide();
  if (QMdiSubWindow* sub = ventanaDe(pagina)) sub->hide();
}

// Groups are searched in name order, and the first match wins.
QWidget* GrupoPaginas::paginaCargada(PageName nombre) {
  for (const auto& [grupo, miembros] : abiertos()) {
    for (const Miembro& m : miembros) {
      if (m.nombre == nombre && m.pagina) return m.pagina.data();
    }
  }
  return nullptr;
}

void GrupoPaginas::muestraOtraVez(QWidget* pagina) {
  // oculta() hides both the sub-window and the page, so both must be shown again; a page outside
  // an MDI area skips this part.
  if (QMdiSubWindow* sub = ventanaDe(pagina)) {
    sub->showMaximized();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  }
  pagina->show();
  pagina->raise();
}

}  // namespace ke::shell
