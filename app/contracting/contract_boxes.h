#pragma once
// What the contracting forms share in their boxes (not a form of its own): the code boxes
// with their description boxes and lookups, the date boxes and the amount boxes (the boxes
// themselves and their leaving steps are made by the page kit's creaCaja). One code-lookup helper
// serves every code box of the contract data page, the person page and the later-contract form.

#include <QPointer>
#include <QString>
#include <functional>
#include <span>

#include "app/contracting/code_lookup.h"
#include "app/shell/page_group.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace ke::contracting {

// The project label under a page's title strip ("LblProyecto"): bold navy text, placed in twips.
QLabel* etiquetaProyecto(QWidget* pagina, int left, int top, int width, int height);

// A locked description box: blue text, read only.
void preparaDescripcion(QLineEdit* caja);

// A code box with its description box(es), its table and the control that takes the focus after
// a choice in the table's lookup dialog. `cargando` below tells that the page is being loaded:
// failures then show their message but never move the focus.
struct CajaCodigo {
  QLineEdit* codigo = nullptr;
  QLineEdit* descripcion = nullptr;
  QLineEdit* provincia = nullptr;  // the municipality's province; nullptr otherwise
  TablaCodigo tabla = TablaCodigo::TipoContrato;
  QWidget* siguiente = nullptr;
};

// The leave rule of the box's table: the municipality rule ("48", five characters), exactly two
// characters for a degree or contribution group, any code for the other tables; then the
// lookup, which fills the description(s) or clears them and tells why (5002 for a code that
// is not there, 5116 for a table that cannot be read). Ends with the box white.
void reglaCodigo(const CajaCodigo& caja, bool cargando);
// Hooks reglaCodigo on leaving each of the boxes.
void alSalirDeCodigos(std::span<const CajaCodigo> cajas);
// Opens the lookup dialog of the box's table over `owner`. On a choice the code and
// description(s) are set without a new lookup and the focus goes to `siguiente`, otherwise
// back to the code box.
void buscaEnDialogo(const CajaCodigo& caja, QWidget* owner);

// The date-box rule: a text that is not blank and not a date gives 208; the box is emptied and
// takes the focus again. True when the box holds a date or nothing.
bool reglaFecha(QLineEdit* caja);

// An amount box's text as "0.00" (0 when empty); false when it is not a number, the box then
// left as it was.
bool formateaImporte(QLineEdit* caja);
// The value of an amount text in the regional form (0 when it is not a number).
double valorImporte(const QString& texto);
// A store checks again what the amount boxes take: a negative amount gives 275 and the box
// takes the focus; false then.
bool importeNoNegativo(QLineEdit* caja);

}  // namespace ke::contracting

namespace ke::contracting {

// The contract editor: the person page FrmPN21 and the contract page FrmPN22 stay loaded while
// a contract is edited, one of them hidden. Each joins this group when it is loaded; closing
// the editor unloads the contract page, then the person page.
const ke::shell::GrupoPaginas& editorContrato();
// Both pages unloaded, nothing stored, FrmPN2 shown (Salir of either page, a completed save).
void Cierra_Editor();

}  // namespace ke::contracting
