/*
 * Provides the modal search dialogs: LookupDialog holds the common frame, and FrmBuCodigo serves
 * four code tables with one class. Each button goes through Boton_Click, which calls the derived
 * class's Buscar or Seleccionar. Buscar fills the grid through bindGrid; Seleccionar writes the
 * code and description to the module state and ends with choose, which raises the chosen flag and
 * closes. What differs between the four tables is kept in the rows of memberOf, whose references
 * point straight at the ModVar variables to fill.
 */
#include "app/shell/frm_bu_codigo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <array>

#include "app/shell/bound_list.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "platform/widgets/twips.h"

namespace ke::shell {
namespace {

// Titles of the four dialogs (string table numbers).
constexpr int kTituloColectivo = 11;  // "Colectivo destinatario"
// Repeats kBaseIlegible because FrmBuCodigo::textos replaces the list of the base class instead of
// adding to it, while bindGrid still needs that text. Both arrays have static storage, so the
// spans returned onto them stay valid.
constexpr std::array kTextos = {kTituloColectivo, texts::kTitulacion, texts::kTipoContrato,
                                texts::kGrupoCotizacion, texts::kBaseIlegible};
constexpr std::array kTextosBusqueda = {texts::kBaseIlegible};

}  // namespace

// --- The family ----------------------------------------------------------------------------

LookupDialog::LookupDialog(QWidget* parent, bool* chosen, const QString& gridName)
    : DialogoModal(parent), chosen_(chosen) {
  initShellResources();
  setWindowTitle(QString());
  setFixedSize(ke::ui::twipsToPixels(9585), ke::ui::twipsToPixels(4920));

  BarraPW22 = creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW22"), 0, 0, 9585, 330);
  BarraPW22->setTitleFont(10, true);

  for (int i = 0; i < 2; ++i) {
    Etiqueta[i] = new QLabel(this);
    Etiqueta[i]->setObjectName(elemento("Etiqueta", i));
    // Labels start hidden; a derived dialog shows the ones it places, as FrmBuCodigo does with the
    // first.
    Etiqueta[i]->hide();
  }

  // The search button has no icon of its own here and takes a standard one from the widget style.
  static const char* const kIcons[3] = {"ACEPTAR", "CANCELAR", nullptr};
  static const int kLeft[3] = {2880, 4920, 7320};
  for (int i = 0; i < 3; ++i) {
    Boton[i] = new QPushButton(this);
    Boton[i]->setObjectName(elemento("Boton", i));
    if (i < 2) {
      place(Boton[i], kLeft[i], 4200, 1815, 615);
      Boton[i]->setIcon(resourceIcon(kIcons[i]));
    } else {
      place(Boton[i], kLeft[i], 360, 1815, 735);
      Boton[i]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    }
    Boton[i]->setIconSize(QSize(24, 24));
    // In a QDialog a push button is an auto-default one unless told otherwise, and Enter in the
    // filter box would then press it.
    Boton[i]->setAutoDefault(false);
    // The index is captured by value, since the loop variable is gone by the time of the click.
    connect(Boton[i], &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
  }

  BarraPW21 =
      creaControl<ke::ui::BarraPW2>(this, QStringLiteral("BarraPW21"), 120, 1200, 9375, 240);
  BarraPW21->setTitleFont(8, false);

  grid = creaControl<ke::ui::ListGrid>(this, gridName, 120, 1440, 9375, 2655);
  grid->setRowHeadersVisible(true);
  grid->setHeaderHeightTwips(285);
  connect(grid, &ke::ui::ListGrid::rowDoubleClicked, this, [this] { Grid_DblClick(); });

  // Until a choice is made, the latest showing has chosen nothing.
  if (chosen_) *chosen_ = false;
}

void LookupDialog::setCommonCaptions() {
  BarraPW21->setTitulo(porLetra("Resultado de la búsqueda", "Bilaketaren emaitza"));
  Boton[0]->setText(porLetra("Seleccionar", "Aukeratu"));
  Boton[1]->setText(porLetra("Cancelar", "Ezeztatu"));
  Boton[2]->setText(porLetra("Buscar", "Bilatu"));
}

QLineEdit* LookupDialog::addFilterBox(const QString& name, int x, int y) {
  return creaCaja(this, name, x, y, 5415, 285, {.longitud = 50});
}

// Also called directly by the code: the derived constructors use index 2 for the first search, and
// Grid_DblClick uses 0 to choose.
void LookupDialog::Boton_Click(int index) {
  switch (index) {
    case 0:
      Seleccionar();
      break;
    case 1:
      // The constructor has already cleared the flag, so closing the dialog by another way than
      // choose also leaves it false.
      if (chosen_) *chosen_ = false;
      terminar(QDialog::Rejected);
      break;
    case 2:
      Buscar();
      break;
    default:
      break;
  }
}

std::span<const int> LookupDialog::textos() { return kTextosBusqueda; }

void LookupDialog::Grid_DblClick() {
  // A group heading is not a record, so a double click on it does nothing.
  if (!grid->isGroupRow()) Boton_Click(0);
}

// Binds the query's rows to the grid. On failure it shows the file's path with the grid's error
// description and returns false, so the caller need not report anything.
bool LookupDialog::bindGrid(const std::string& databaseFile, const QString& sql,
                            const ke::ado::Params& params) {
  if (grid->bind(QString::fromStdString(boundListConnection(databaseFile)), sql, params))
    return true;
  const QString text = texto(
      texts::kBaseIlegible,
      {QString::fromStdString(ModVar::gsUbica + databaseFile), grid->lastError().description});
  // The message takes its title from the dialog's own strip, which is why the derived constructors
  // fill that strip before their first search.
  showMessage(BarraPW22->titulo().toStdString(), text.toStdString(), kMensajeError,
              kBotonesAceptar);
  return false;
}

// The last step of a Seleccionar: the code and description must already be in the module state,
// because the caller regains control once the dialog closes.
void LookupDialog::choose() {
  if (chosen_) *chosen_ = true;
  terminar(QDialog::Accepted);
}

void LookupDialog::warn(const char* spanishTitle, const char* basqueTitle, const char* spanishText,
                        const char* basqueText) {
  showMessage(porLetra(spanishTitle, basqueTitle).toStdString(),
              porLetra(spanishText, basqueText).toStdString(), kMensajeAviso, kBotonesAceptar);
}

// --- The code tables -------------------------------------------------------------------------

struct FrmBuCodigo::Member {
  const char* form;
  int title;  // text number of the title
  const char* table;
  bool orderByDescription;
  const char* gridName;
  // References and not copies: an assignment through a Member changes the ModVar variable itself.
  std::string& code;
  std::string& description;
  bool& chosen;
};

namespace {

// Declared ahead because the constructor below needs it, while the table itself comes further
// down.
const FrmBuCodigo::Member& memberOf(CodeTable table);

}  // namespace

// The base class is built before member_, so its arguments have to call memberOf themselves and
// cannot use the member.
FrmBuCodigo::FrmBuCodigo(CodeTable table, QWidget* parent)
    : LookupDialog(parent, &memberOf(table).chosen, QString::fromLatin1(memberOf(table).gridName)),
      member_(memberOf(table)) {
  setObjectName(QString::fromLatin1(member_.form));
  place(Etiqueta[0], 120, 615, 1155, 285);
  Etiqueta[0]->show();
  TxtDescrip = addFilterBox(QStringLiteral("TxtDescrip"), 1320, 600);
  setTabOrder(TxtDescrip, Boton[2]);

  // Form_Load
  Formato_Grid();
  BarraPW22->setTitulo(texto(member_.title));
  Etiqueta[0]->setText(porLetra("Descripción", "Deskribapena"));
  setCommonCaptions();
  // The box is still empty, so this first search lists the whole table.
  Boton_Click(2);
  TxtDescrip->setFocus();
}

void FrmBuCodigo::Buscar() {
  // Language 1 searches and shows DESC_CAS; any other value takes DESC_EUS.
  const QString description =
      ModVar::giIdioma == 1 ? QStringLiteral("DESC_CAS") : QStringLiteral("DESC_EUS");
  // Column and table names cannot be bound as parameters, so they are put into the text, and they
  // come only from fixed strings. With language 1 and the contract types, an empty box gives
  // SELECT DESC_CAS, CODIGO FROM Tabla_Tipo_Contrato ORDER BY DESC_CAS COLLATE KE.
  QString sql = QStringLiteral("SELECT %1, CODIGO FROM %2")
                    .arg(description, QString::fromLatin1(member_.table));
  ke::ado::Params params;
  if (tieneTexto(TxtDescrip->text())) {
    // arg replaces only %1; the quoted percent signs have no digit after them and stay as the
    // wildcards around the bound text.
    sql += QStringLiteral(" WHERE %1 LIKE '%' || ? || '%'").arg(description);
    params.emplace_back(TxtDescrip->text().toStdString());
  }
  sql += member_.orderByDescription ? QStringLiteral(" ORDER BY %1 COLLATE KE").arg(description)
                                    : QStringLiteral(" ORDER BY CODIGO");
  bindGrid(ModVar::gsBaseIL, sql, params);
  Formato_Grid();
}

void FrmBuCodigo::Formato_Grid() {
  grid->setColumnCaption(1, porLetra("DESCRIPCION", "DESKRIBAPENA"));
  grid->setColumnWidthTwips(1, 7800);
  grid->setColumnCaption(2, porLetra("CODIGO", "KODEA"));
  grid->setColumnWidthTwips(2, 1000);
}

void FrmBuCodigo::Seleccionar() {
  // A search without results leaves nothing to copy, so the button does nothing and the dialog
  // stays open.
  if (grid->rowCount() == 0) return;
  // Cells 1 and 2 follow the column order of the SELECT in Buscar; changing one means changing the
  // other.
  member_.description = grid->cell(1).toText();
  member_.code = grid->cell(2).toText();
  choose();
}

namespace {

const FrmBuCodigo::Member& memberOf(CodeTable table) {
  using namespace ModVar;
  // Built once, at the first call, so the references handed out stay valid for the rest of the
  // run.
  static const FrmBuCodigo::Member members[] = {
      {"FrmBuCO", kTituloColectivo, "Tabla_Colectivos_Contratos_IL", false, "GridCO",
       gsCodigoColectivo, gsDescColectivo, gbColectivoElegido},
      {"FrmBuTA", texts::kTitulacion, "T01_Titulaciones_Academicas", true, "GridTA",
       gsCodigoTitulacion, gsDescTitulacion, gbTitulacionElegida},
      {"FrmBuTC", texts::kTipoContrato, "Tabla_Tipo_Contrato", true, "GridTC", gsCodigoTipoContrato,
       gsDescTipoContrato, gbTipoContratoElegido},
      {"FrmBuSS", texts::kGrupoCotizacion, "Tabla_Categorias_Profesionales", false, "GridTC",
       gsCodigoGrupoCotizacion, gsDescGrupoCotizacion, gbGrupoCotizacionElegido},
  };
  // The enum value is the row index, so the rows above must stand in the order of the CodeTable
  // values.
  return members[static_cast<int>(table)];
}

void showCodeTable(CodeTable table, QWidget* owner) {
  // Without an owner the dialog attaches to the active window. It lives only for this call, and
  // the caller reads the outcome from the module state afterwards.
  FrmBuCodigo dialog(table, owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace

std::span<const int> FrmBuCodigo::textos() { return kTextos; }

void showFrmBuCO(QWidget* owner) { showCodeTable(CodeTable::Colectivos, owner); }
void showFrmBuTA(QWidget* owner) { showCodeTable(CodeTable::Titulaciones, owner); }
void showFrmBuTC(QWidget* owner) { showCodeTable(CodeTable::TiposContrato, owner); }
void showFrmBuSS(QWidget* owner) { showCodeTable(CodeTable::GruposCotizacion, owner); }

}  // namespace ke::shell
