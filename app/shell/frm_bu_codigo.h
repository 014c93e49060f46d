#pragma once
// The lookup dialogs: a filter, a result grid bound to a query and three buttons (select,
// cancel, search). A dialog takes no arguments and hands its result back through the module
// state: the chosen code, its description and a chosen flag, which is written on every way
// out (true on select; false on cancel, Escape or closing the window). On cancel the values
// keep what an earlier choice put there.
//
// This file holds what the family shares and the code-table dialog that serves the four
// code tables of the application database:
//   FrmBuCO  target collectives     Tabla_Colectivos_Contratos_IL   gsCodigoColectivo ...
//   FrmBuTA  academic degrees       T01_Titulaciones_Academicas     gsCodigoTitulacion ...
//   FrmBuTC  contract types         Tabla_Tipo_Contrato             gsCodigoTipoContrato ...
//   FrmBuSS  contribution groups    Tabla_Categorias_Profesionales  gsCodigoGrupoCotizacion ...
// A page shows one with showFrmBuCO() (…TA, …TC, …SS) and then tests the chosen flag.
//
// A list that cannot be read (a missing database, a missing table) is reported through the
// message box and leaves the grid empty; Cancel still works.

#include <QString>
#include <span>
#include <string>

#include "app/shell/page_kit.h"
#include "platform/ado/value.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ke::ui {
class BarraPW2;
class ListGrid;
}  // namespace ke::ui

namespace ke::shell {

// The layout and the ways out of every lookup dialog.
class LookupDialog : public DialogoModal {
  Q_OBJECT

 public:
  ke::ui::BarraPW2* BarraPW22;  // title of the dialog
  ke::ui::BarraPW2* BarraPW21;  // heads the grid
  QLabel* Etiqueta[2];          // the second only with two filter boxes
  QPushButton* Boton[3];        // 0 select, 1 cancel, 2 search
  ke::ui::ListGrid* grid;

  // 0 select, 1 cancel, 2 search; any other index does nothing. Escape and closing the
  // window take the cancel path.
  void Boton_Click(int index);
  // The string-table numbers every lookup dialog shows (the unreadable list); FrmBuCNO and
  // FrmBuMun show no others.
  static std::span<const int> textos();

 protected:
  // `chosen` is the flag of the dialog's result.
  LookupDialog(QWidget* parent, bool* chosen, const QString& gridName);

  virtual void Buscar() = 0;
  virtual void Seleccionar() = 0;
  virtual void Formato_Grid() = 0;
  // A double-click on the grid: select, unless the current row is a group header row.
  virtual void Grid_DblClick();
  void cancelar() override { Boton_Click(1); }

  // A filter box of at most 50 characters at a place of the form.
  QLineEdit* addFilterBox(const QString& name, int x, int y);
  // The common captions of the language letter: the grid heading and the three buttons.
  void setCommonCaptions();
  // Binds the grid to a query over a database of the data folder; a failure is reported.
  bool bindGrid(const std::string& databaseFile, const QString& sql, const ke::ado::Params& params);
  // The flag becomes true and the dialog ends.
  void choose();
  // Shows a message in the language of the letter, with the given texts.
  void warn(const char* spanishTitle, const char* basqueTitle, const char* spanishText,
            const char* basqueText);

 private:
  bool* chosen_;
};

enum class CodeTable { Colectivos, Titulaciones, TiposContrato, GruposCotizacion };

class FrmBuCodigo : public LookupDialog {
  Q_OBJECT

 public:
  FrmBuCodigo(CodeTable table, QWidget* parent = nullptr);

  QLineEdit* TxtDescrip;

  // The string-table numbers the four dialogs show (their titles, the unreadable list).
  static std::span<const int> textos();

  // What the dialog reads and where its result goes.
  struct Member;

 protected:
  void Buscar() override;
  void Seleccionar() override;
  void Formato_Grid() override;

 private:
  const Member& member_;
};

void showFrmBuCO(
    QWidget* owner = nullptr);  // gsCodigoColectivo, gsDescColectivo, gbColectivoElegido
void showFrmBuTA(
    QWidget* owner = nullptr);  // gsCodigoTitulacion, gsDescTitulacion, gbTitulacionElegida
void showFrmBuTC(
    QWidget* owner = nullptr);  // gsCodigoTipoContrato, gsDescTipoContrato, gbTipoContratoElegido
void showFrmBuSS(QWidget* owner = nullptr);  // gsCodigoGrupoCotizacion, gsDescGrupoCotizacion,
                                             // gbGrupoCotizacionElegido

}  // namespace ke::shell
