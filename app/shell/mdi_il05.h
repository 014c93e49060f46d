#pragma once
// The program's one top-level window: child pages inside, the toolbar with the five global
// commands, a two-panel status bar. Fixed at 800 x 600 pixels, centred, and it cannot be
// closed from its title bar: the only way out is the exit button.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <span>
#include <string>

#include "app/shell/page_kit.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace ke::shell {

class FrmEntid;

class MDIIL05Window : public QMainWindow, public PageHost {
  Q_OBJECT
 public:
  // beforeFirstText runs before the window first measures a text (the program waits there for
  // its font configuration, made meanwhile).
  explicit MDIIL05Window(QWidget* parent = nullptr,
                         const std::function<void()>& beforeFirstText = {});
  ~MDIIL05Window() override;

  // Size, caption, status bar and toolbar in the language in force.
  void Inicializa_Ventana();
  // Enables or disables every toolbar entry, separators included.
  void Estado_Barra(bool enabled) override;
  void Barra_ButtonClick(const QString& key);

  // The toolbar's entry of a key ("SALIR", "IMPORTA", "EXPORTA", "CUENTA", "IDIOMA"), or of
  // a position 1 to 9 (separators included).
  QAction* barraButton(const QString& key) const override;
  QAction* barraButton(int index) const;
  QToolBar* barra() const { return barra_; }

  // Panel 2 of the status bar: the current entity.
  void setStatusPanel2(const QString& text) override;
  QString statusPanel2() const;

  // The main screen: loaded and shown, hidden, unloaded.
  FrmEntid* frmEntid() const { return frmEntid_; }
  void showFrmEntid();
  // Makes the main screen's widgets ahead, hidden, for the next showFrmEntid, which puts its
  // texts in the language then in force (the start-up does it while it waits for the
  // password's check).
  void preparaFrmEntid();
  void unloadFrmEntid();
  // The way back to the main screen from a page that it opened.
  void returnToMainScreen() override;
  // The page host: child pages maximised without a close box, unloading deferred.
  void showMdiPage(PaginaMDI* page) override;
  void unloadPage(QWidget* page) override;
  QWidget* dialogOwner() const override;

  QMdiArea* mdiArea() const { return area_; }
  // Puts a page into the window as a child without a frame of its own.
  QMdiSubWindow* addPage(QWidget* page);

  // How the program ends (the exit button); tests replace it.
  std::function<void()> exitProgram;
  // A request to end from outside (a signal, the session ending): the program leaves as the
  // exits of its open pages and the exit button would, giving back every project lock it
  // holds, without asking anything; then exitProgram.
  void endOnRequest();
  // The import's file chooser (FrmBuFic in "IMPORTAR" mode): the chosen path, "" when
  // cancelled; and the import itself, true when the entity is now stored. Tests replace them.
  std::function<std::string()> chooseImportFile;
  std::function<bool(const std::string& path)> importaEntidad;

  static MDIIL05Window* instance();
  // The string-table numbers the window shows, and its pictures.
  static std::span<const int> textos();
  static std::span<const char* const> iconos();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applySizeRule();
  void centre();
  void importa();
  void idioma();

  QMdiArea* area_;
  QToolBar* barra_;
  QObject* noTips_ = nullptr;  // swallows the toolbar buttons' tips
  QLabel* panel1_;
  QLabel* panel2_;
  FrmEntid* frmEntid_ = nullptr;
  QPointer<FrmEntid> preparada_;  // made ahead, not shown yet
  QMdiSubWindow* frmEntidWindow_ = nullptr;
  bool sizing_ = false;
  bool ending_ = false;
};

}  // namespace ke::shell
