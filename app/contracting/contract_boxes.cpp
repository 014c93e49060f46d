/*
 * Applies the leave rules of the code boxes, takes over choices from the lookup dialogs, and
 * checks the date and amount boxes. A code box is handled through reglaDe, which ties its table to
 * a rule, a dialog and the module variables that dialog fills. Leaving a box runs reglaCodigo, the
 * table's rule and, if the code qualifies, buscaCodigo, which queries through Busca_Codigo.
 * Choosing in a dialog goes through buscaEnDialogo instead, which copies the choice from module
 * state and makes no query. The last part keeps the page group of the contract editor and closes
 * it.
 */
#include "app/contracting/contract_boxes.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

#include "app/contracting/contract_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/frm_bu_cno.h"
#include "app/shell/frm_bu_codigo.h"
#include "app/shell/frm_bu_mun.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/page_kit.h"
#include "app/shell/text_utf8.h"

namespace ke::contracting {
namespace {

namespace tx = texts;

void aviso(int texto) {
  ke::shell::showTextMessage(tx::kTituloIncorrectos, texto, kMensajeAviso, kBotonesAceptar);
}

void vuelve(QLineEdit* caja, bool cargando) {
  if (!cargando) caja->setFocus(Qt::OtherFocusReason);
}

// The code itself stays in its box, so the user can correct it. Both description boxes are
// optional.
void limpia(const CajaCodigo& c) {
  if (c.descripcion) c.descripcion->clear();
  if (c.provincia) c.provincia->clear();
}

// Fills the descriptions on a hit; on a miss or a read failure it empties them, tells which of the
// two it was and sends the focus back. The text goes to the query untrimmed, so " 12" is searched
// with its blank.
bool buscaCodigo(const CajaCodigo& c, bool cargando) {
  const ResultadoBusqueda r = Busca_Codigo(c.tabla, c.codigo->text().toStdString());
  if (r.estado == ResultadoBusqueda::Estado::Encontrado) {
    if (c.descripcion) c.descripcion->setText(QString::fromStdString(r.descripcion));
    if (c.provincia) c.provincia->setText(QString::fromStdString(r.provincia));
    return true;
  }
  limpia(c);
  if (r.estado == ResultadoBusqueda::Estado::TablaIlegible) {
    // Never taken as "not there": the user learns that the table could not be read.
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloIncorrectos),
                           tx::rellena(ModIdioma::Texto(tx::kTablaIlegible), r.error),
                           kMensajeAviso, kBotonesAceptar);
  } else {
    aviso(tx::kCodigoNoExiste);
  }
  vuelve(c.codigo, cargando);
  return false;
}

// Only a truly empty box skips the search; a single blank is looked up like any other code.
void reglaLibre(const CajaCodigo& c, bool cargando) {
  if (c.codigo->text().isEmpty()) {
    limpia(c);
  } else {
    buscaCodigo(c, cargando);
  }
  ke::shell::pintaFoco(c.codigo, false);
}

// The length is judged before the database is opened, so a code of the wrong length costs no
// connection.
void reglaDosDigitos(const CajaCodigo& c, bool cargando) {
  switch (Regla_Dos_Digitos(c.codigo->text().toStdString())) {
    case ReglaDosDigitos::Vacio:
      limpia(c);
      break;
    case ReglaDosDigitos::Buscar:
      buscaCodigo(c, cargando);
      break;
    case ReglaDosDigitos::LongitudIncorrecta:
      limpia(c);
      aviso(tx::kCodigoDosDigitos);
      vuelve(c.codigo, cargando);
      break;
  }
  ke::shell::pintaFoco(c.codigo, false);
}

// In each branch that rejects the code the name and province are emptied, so they cannot stay
// beside a code they do not belong to.
void reglaMunicipio(const CajaCodigo& c, bool cargando) {
  switch (Regla_Municipio(c.codigo->text().toStdString())) {
    case ReglaMunicipio::Vacio:
      limpia(c);
      break;
    case ReglaMunicipio::FueraDeUrdalia:
      aviso(tx::kSoloUrdalia);
      limpia(c);
      vuelve(c.codigo, cargando);
      break;
    case ReglaMunicipio::Buscar:
      buscaCodigo(c, cargando);
      break;
    case ReglaMunicipio::LongitudIncorrecta:
      limpia(c);
      aviso(tx::kMunicipioCincoDigitos);
      vuelve(c.codigo, cargando);
      break;
  }
  ke::shell::pintaFoco(c.codigo, false);
}

// Where a table's lookup dialog leaves its choice (module state).
struct Eleccion {
  // These are references to module variables, not copies: the object is built before the dialog
  // opens, and reading it afterwards gives what the dialog has just stored.
  const bool& elegido;
  const std::string& codigo;
  const std::string& descripcion;
  const std::string* provincia = nullptr;  // the municipality's only
};

// What a code box of each table does around the lookup: its leave rule, its lookup dialog and
// where that dialog leaves its choice.
struct ReglaTabla {
  void (*regla)(const CajaCodigo&, bool);
  // Must not return before the dialog is closed, because the choice is read straight after the
  // call.
  void (*dialogo)(QWidget*);
  Eleccion eleccion;
};

// The rule, the dialog and the variables of a row must belong to the same table, or a box would
// show another dialog's choice. The variables must also outlive the returned object, which holds
// references to them. As in tabla, the municipality is the return after the switch.
ReglaTabla reglaDe(TablaCodigo t) {
  namespace mv = ModVar;
  using namespace ke::shell;
  switch (t) {
    case TablaCodigo::TipoContrato:
      return {reglaLibre,
              showFrmBuTC,
              {mv::gbTipoContratoElegido, mv::gsCodigoTipoContrato, mv::gsDescTipoContrato}};
    case TablaCodigo::Colectivo:
      return {reglaLibre,
              showFrmBuCO,
              {mv::gbColectivoElegido, mv::gsCodigoColectivo, mv::gsDescColectivo}};
    case TablaCodigo::Titulacion:
      return {reglaDosDigitos,
              showFrmBuTA,
              {mv::gbTitulacionElegida, mv::gsCodigoTitulacion, mv::gsDescTitulacion}};
    case TablaCodigo::GrupoCotizacion:
      return {
          reglaDosDigitos,
          showFrmBuSS,
          {mv::gbGrupoCotizacionElegido, mv::gsCodigoGrupoCotizacion, mv::gsDescGrupoCotizacion}};
    case TablaCodigo::CNO:
      return {reglaLibre, showFrmBuCNO, {mv::gbCNOElegido, mv::gsCodigoCNO, mv::gsDescCNO}};
    case TablaCodigo::Municipio:
      break;
  }
  return {reglaMunicipio,
          showFrmBuMun,
          {mv::gbMunicipioElegido, mv::gsCodigoMunicipio, mv::gsNombreMunicipio,
           &mv::gsProvinciaMunicipio}};
}

}  // namespace

void reglaCodigo(const CajaCodigo& caja, bool cargando) {
  reglaDe(caja.tabla).regla(caja, cargando);
}

// The lambda copies the CajaCodigo, since the span may be gone by the time a box is left. The copy
// still holds plain pointers, so the description boxes must exist as long as the code box can be
// left. A user is leaving the box here, hence `cargando` false.
void alSalirDeCodigos(std::span<const CajaCodigo> cajas) {
  for (const CajaCodigo& c : cajas) {
    ke::shell::alSalir(c.codigo, [c] { reglaCodigo(c, false); });
  }
}

void preparaDescripcion(QLineEdit* caja) {
  caja->setReadOnly(true);
  QPalette p = caja->palette();
  // Sets the text colour for every state of the box, so it stays blue in an inactive window too.
  p.setColor(QPalette::Text, QColor(0, 0, 255));
  caja->setPalette(p);
}

// Blanks are trimmed only to decide whether the box counts as empty; esFecha gets the text as
// typed. A box holding just blanks passes and keeps them.
bool reglaFecha(QLineEdit* caja) {
  const std::string t = caja->text().toStdString();
  if (ke::shell::utf8::trimBlanks(t).empty() || ke::shell::esFecha(t)) return true;
  aviso(tx::kFechaIncorrecta);
  caja->clear();
  caja->setFocus(Qt::OtherFocusReason);
  return false;
}

// Only an empty text becomes zero. A text of blanks is not treated as empty here but goes to
// leeRegional, whose answer decides.
bool formateaImporte(QLineEdit* caja) {
  const std::string t = caja->text().toStdString();
  if (t.empty()) {
    caja->setText(QString::fromStdString(ke::shell::formatoDecimal(0)));
    return true;
  }
  const std::optional<double> v = ke::shell::leeRegional(t);
  if (!v) return false;
  caja->setText(QString::fromStdString(ke::shell::formatoDecimal(*v)));
  return true;
}

// Rounds to cents after reading, so comparisons work on the amount in cents and not on further
// decimals typed.
double valorImporte(const QString& texto) {
  return ke::shell::redondeaCentimos(ke::shell::leeRegional(texto.toStdString()).value_or(0.0));
}

// The test is on the rounded value: minus a tenth of a cent becomes zero and passes, minus one
// cent fails. Text that is not a number counts as 0 and passes as well, so formateaImporte is the
// one that detects it. The rejected text stays in the box.
bool importeNoNegativo(QLineEdit* caja) {
  if (valorImporte(caja->text()) >= 0) return true;
  aviso(tx::kImporteIncorrecto);
  caja->setFocus(Qt::OtherFocusReason);
  return false;
}

void buscaEnDialogo(const CajaCodigo& c, QWidget* owner) {
  const ReglaTabla t = reglaDe(c.tabla);
  t.dialogo(owner);
  const Eleccion& e = t.eleccion;
  // The flag is not reset here: the dialog has to set it on each opening, or an earlier choice
  // would be taken again.
  if (!e.elegido) {
    c.codigo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Set without running the leave rule: a code from the dialog is not looked up again.
  if (c.codigo->hasFocus()) ke::shell::saltaSalida(c.codigo);
  c.codigo->setText(QString::fromStdString(e.codigo));
  if (c.descripcion) c.descripcion->setText(QString::fromStdString(e.descripcion));
  if (c.provincia && e.provincia) c.provincia->setText(QString::fromStdString(*e.provincia));
  // The focus moves last, once the boxes hold the chosen code and its descriptions.
  if (c.siguiente) c.siguiente->setFocus(Qt::OtherFocusReason);
}

}  // namespace ke::contracting

namespace ke::contracting {

// Built on the first call and shared by all callers. The order of the list matters: it is the
// order in which the pages are closed.
const ke::shell::GrupoPaginas& editorContrato() {
  static const ke::shell::GrupoPaginas grupo(
      "editor de contrato", {ke::shell::paginas::kFrmPN22, ke::shell::paginas::kFrmPN21});
  return grupo;
}

// The editor pages are closed before FrmPN2 is shown.
void Cierra_Editor() {
  editorContrato().cierra();
  ke::shell::showPage(ke::shell::paginas::kFrmPN2);
}

QLabel* etiquetaProyecto(QWidget* pagina, int left, int top, int width, int height) {
  auto* etiqueta = ke::shell::creaControl<QLabel>(pagina, QStringLiteral("LblProyecto"), left, top,
                                                  width, height);
  etiqueta->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
  return etiqueta;
}

}  // namespace ke::contracting
