/*
 * Searches the municipality table by name and province and hands the chosen row to the module
 * state. The constructor lays out the form without running a query; Form_Activate() presets the
 * province and starts a search through the search button's path. Buscar() builds the statement and
 * binds the grid, and Seleccionar() reads the current row by column number. The column order of
 * the SELECT must therefore stay in step with Formato_Grid() and Seleccionar().
 */
#include "app/shell/frm_bu_mun.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::shell {

FrmBuMun::FrmBuMun(QWidget* parent)
    : LookupDialog(parent, &ModVar::gbMunicipioElegido, QStringLiteral("GridMun")) {
  setObjectName(QStringLiteral("FrmBuMun"));
  place(Etiqueta[0], 120, 360, 1155, 285);
  place(Etiqueta[1], 120, 735, 1155, 285);
  Etiqueta[0]->show();
  Etiqueta[1]->show();
  TxtMunicipio = addFilterBox(QStringLiteral("TxtMunicipio"), 1320, 360);
  TxtProvincia = addFilterBox(QStringLiteral("TxtProvincia"), 1320, 720);
  setTabOrder(TxtMunicipio, TxtProvincia);
  setTabOrder(TxtProvincia, Boton[2]);

  // Form_Load: no search yet.
  Formato_Grid();
  BarraPW22->setTitulo(porLetra("Búsqueda de Municipio", "Udalerriaren bilaketa"));
  Etiqueta[0]->setText(porLetra("Municipio", "Udalerria"));
  Etiqueta[1]->setText(porLetra("Provincia", "Probintzia"));
  setCommonCaptions();
  TxtMunicipio->setFocus();
}

void FrmBuMun::Form_Activate() {
  TxtProvincia->setText(QStringLiteral("URDALIA"));
  Boton_Click(2);
}

// Each filled box adds its condition and its parameter together, because the ? marks are filled in
// order. "sal" with "URDALIA" gives two conditions joined by AND; with both boxes empty the whole
// table is listed.
void FrmBuMun::Buscar() {
  QString sql = QStringLiteral("SELECT MUNIMUNI, MUNIPROV, MUNICINE FROM TBQXMUNI");
  QStringList conditions;
  ke::ado::Params params;
  if (tieneTexto(TxtMunicipio->text())) {
    conditions << QStringLiteral("MUNIMUNI LIKE '%' || ? || '%'");
    params.emplace_back(TxtMunicipio->text().toStdString());
  }
  if (tieneTexto(TxtProvincia->text())) {
    conditions << QStringLiteral("MUNIPROV LIKE '%' || ? || '%'");
    params.emplace_back(TxtProvincia->text().toStdString());
  }
  if (!conditions.isEmpty())
    sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  // The province leads, so that the rows of one province stand together for the grouping on column
  // 2.
  sql += QStringLiteral(" ORDER BY MUNIPROV COLLATE KE, MUNIMUNI COLLATE KE");
  bindGrid(ModVar::gsBaseAX, sql, params);
  Formato_Grid();
  grid->clearGroups();
  grid->addGroup(2);
}

void FrmBuMun::Formato_Grid() {
  grid->setColumnCaption(1, porLetra("MUNICIPIO", "UDALERRIA"));
  grid->setColumnWidthTwips(1, 4500);
  grid->setColumnCaption(2, porLetra("PROVINCIA", "PROBINTZIA"));
  grid->setColumnWidthTwips(2, 3000);
  grid->setColumnCaption(3, porLetra("CODIGO", "KODEA"));
  grid->setColumnWidthTwips(3, 1000);
}

// An empty grid or a row without a code leaves the module state as it was and only shows the
// warning. The three values are stored before choose(), which ends the dialog.
void FrmBuMun::Seleccionar() {
  if (grid->rowCount() > 0 && !grid->cell(3).isNull()) {
    ModVar::gsCodigoMunicipio = grid->cell(3).toText();
    ModVar::gsNombreMunicipio = grid->cell(1).toText();
    ModVar::gsProvinciaMunicipio = grid->cell(2).toText();
    choose();
    return;
  }
  warn("Datos incompletos.", "Datuak ez daude osorik.", "Debe seleccionar un municipio.",
       "Udalerri bat hautatu behar duzu.");
}

void showFrmBuMun(QWidget* owner) {
  FrmBuMun dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace ke::shell
