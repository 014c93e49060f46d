/*
 * Searches the occupations of the auxiliary database and hands the chosen one to the module state.
 * Buscar queries and groups the rows, and Seleccionar copies the current row before choose closes
 * the dialog. The buttons, the grid and the chosen flag are handled by LookupDialog.
 */
#include "app/shell/frm_bu_cno.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/module_state.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"

namespace ke::shell {

FrmBuCNO::FrmBuCNO(QWidget* parent)
    : LookupDialog(parent, &ModVar::gbCNOElegido, QStringLiteral("GridCNO")) {
  setObjectName(QStringLiteral("FrmBuCNO"));
  place(Etiqueta[0], 120, 615, 1155, 285);
  Etiqueta[0]->show();
  TxtDescrip = addFilterBox(QStringLiteral("TxtDescrip"), 1320, 600);
  setTabOrder(TxtDescrip, Boton[2]);

  // Form_Load
  Formato_Grid();
  BarraPW22->setTitulo(porLetra("Búsqueda de C.N.O.", "C.N.O.(aren) bilaketa"));
  Etiqueta[0]->setText(porLetra("Descripción", "Deskribapena"));
  setCommonCaptions();
  // Runs Buscar with the box still empty, so the dialog opens on the full list. The LookupDialog
  // constructor could not do this, as a virtual call made there does not reach this class.
  Boton_Click(2);
  TxtDescrip->setFocus();
}

void FrmBuCNO::Buscar() {
  // The rows of the two upper levels of the classification (no first level text, or no
  // second level) are the headings themselves, never occupations.
  QString sql = QStringLiteral(
      "SELECT CNO_T, ID_CNO, IFNULL(CNO_1, '') || ' ' || IFNULL(CNO_G, '') AS TITULO FROM TBQXCNO"
      " WHERE CNO_1 IS NOT NULL AND CNO_1 <> '' AND CNO_2 IS NOT NULL");
  ke::ado::Params params;
  if (tieneTexto(TxtDescrip->text())) {
    // The typed text travels as a parameter, so a quote in it cannot break the statement.
    sql += QStringLiteral(" AND CNO_T LIKE '%' || ? || '%'");
    params.emplace_back(TxtDescrip->text().toStdString());
  }
  sql += QStringLiteral(" ORDER BY ID_CNO");
  bindGrid(ModVar::gsBaseAX, sql, params);
  Formato_Grid();
  grid->clearGroups();
  // Grid columns count from 1 in the order of the SELECT: 3 is TITULO, hidden as a column because
  // it heads the groups, and 2 is ID_CNO.
  grid->addGroup(3);
  grid->clearSortKeys();
  grid->addSortKey(2);
}

void FrmBuCNO::Formato_Grid() {
  grid->setColumnCaption(1, porLetra("DESCRIPCION", "DESKRIBAPENA"));
  grid->setColumnWidthTwips(1, 7500);
  grid->setColumnCaption(2, porLetra("CODIGO", "KODEA"));
  grid->setColumnWidthTwips(2, 1000);
  grid->setColumnVisible(3, false);
}

void FrmBuCNO::Seleccionar() {
  if (grid->rowCount() == 0) return;
  // The Seleccionar button can lead here; a double click on a header row already stops in
  // Grid_DblClick.
  if (grid->cell(2).isNull()) {  // a group header row is current
    warn("Datos incompletos.", "Datuak ez daude osorik.", "Debe seleccionar un C.N.O..",
         "C.N.O. bat hautatu behar duzu.");
    return;
  }
  ModVar::gsDescCNO = grid->cell(1).toText();
  ModVar::gsCodigoCNO = grid->cell(2).toText();
  choose();
}

void showFrmBuCNO(QWidget* owner) {
  FrmBuCNO dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

}  // namespace ke::shell
