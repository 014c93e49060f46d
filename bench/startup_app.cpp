// Start-up to the painted main screen, as a whole process: the program on the configuration
// file given (--ini, as the program takes it), ended as soon as the main screen with its list
// has been painted once. Timed from outside (e.g. /usr/bin/time -v) against bare_window_app.
#include <QApplication>
#include <QEvent>
#include <QTableView>
#include <QTimer>

#include "app/program.h"
#include "app/shell/frm_entid.h"
#include "app/shell/mdi_il05.h"
#include "app/shell/qt_application.h"
#include "platform/widgets/list_grid.h"

namespace {
// Ends the run after the first paint of the watched widget.
class AfterPaint : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  ke::Programa::adelantaArranque(argc, argv);
  ke::shell::KeApplication app(argc, argv);
  ke::Programa programa(argc, argv);
  if (!programa.arranca()) return 1;
  ke::shell::FrmEntid* entid = programa.ventana().frmEntid();
  if (!entid) return 1;
  AfterPaint watch;
  entid->Entidades->view()->viewport()->installEventFilter(&watch);
  const int rc = app.exec();
  programa.termina();
  return rc;
}
