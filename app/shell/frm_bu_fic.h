#pragma once
// FrmBuFic: the file and folder chooser, a drive list, a folder list and a file list. What it
// serves is chosen by ModVar::gsProceso before it is shown:
//   "IMPORTAR"  a general-data file "RV05*.MDB" of an entity to import, starting in the import
//               folder (gsRutaImporta); the result is the folder and the chosen file name;
//   "UBICAR"    the folder that holds the databases: a folder can be accepted only with the
//               application database file (gsBaseIL) selected in it; the result is the folder.
// The result is left in ModVar::gsRutaElegida, "" when cancelled. Folders end in "/"; names
// are kept as the file system spells them, and the file patterns match without regard to
// case.
//
// There are no drives: the drive list offers the home folder and the mounted volumes that
// can be read. The folder list shows the way from the root of the chosen volume down to the
// current folder, then its subfolders; Enter or a double-click opens the highlighted folder.

#include <QString>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "app/shell/page_kit.h"

class QComboBox;
class QLabel;
class QListWidget;
class QAbstractButton;

namespace ke::shell {

// One entry of the drive list: the root folder of a volume (ending in "/") and what the list
// shows for it.
struct ChooserDrive {
  QString root;
  QString label;
};

// The home folder, then the mounted volumes that are ready and readable, by root folder.
std::vector<ChooserDrive> mountedDrives();
// Where the chooser takes its drive list from: mountedDrives() unless replaced.
std::function<std::vector<ChooserDrive>()>& chooserDrives();

// Whether a file name matches a pattern of '*' and '?' wildcards, without regard to case.
bool matchesFilePattern(const QString& name, const QString& pattern);

class FrmBuFic : public DialogoModal {
  Q_OBJECT

 public:
  explicit FrmBuFic(QWidget* parent = nullptr);

  QLabel* Etiqueta0;
  QComboBox* UNIDAD;
  QListWidget* DIRECTORIO;
  QListWidget* FICHEROS;
  QAbstractButton* Boton[2];  // graphical: the picture above the caption

  // The folder that the folder list shows (and the file list lists), ending in "/".
  const QString& path() const { return path_; }
  // Makes a folder the current one of the folder list; false (nothing changes) when it
  // cannot be read or lies on none of the drives.
  bool setPath(const QString& folder);

  void UNIDAD_Change();
  void DIRECTORIO_Change();
  // Opens the highlighted entry of the folder list.
  void DIRECTORIO_Open();
  // 0 accept, 1 cancel; any other index does nothing.
  void Boton_Click(int index);

  // The string-table numbers the chooser shows.
  static std::span<const int> textos();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape and closing the window cancel.
  void cancelar() override { Boton_Click(1); }

 private:
  void Inicializa_Formulario();
  int driveOf(const QString& folder) const;
  void showDrive(int index);
  void fillFolderList();

  std::vector<ChooserDrive> drives_;
  std::map<QString, QString> driveFolders_;  // the last folder shown on each drive
  QString pattern_;
  QString path_;
  bool importar_ = false;
};

// Shows FrmBuFic modally over the owner (the active window when none); the result is in
// ModVar::gsRutaElegida. The caller sets gsProceso and empties gsRutaElegida first.
void showFrmBuFic(QWidget* owner = nullptr);

}  // namespace ke::shell
