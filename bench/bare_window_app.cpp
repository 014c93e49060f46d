// The yardstick of startup_app: a bare Qt window of the same size with the same toolbar (five
// commands with their captions) and a list of the same columns and rows, ended after its
// first paint.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace {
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
  QApplication app(argc, argv);
  QMainWindow window;
  window.setFixedSize(800, 600);
  QToolBar* bar = window.addToolBar(QStringLiteral("barra"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const char* c :
       {"Salir", "Importar entidad", "Exportar solicitud", "Cuenta bancaria", "Cambiar idioma"}) {
    bar->addAction(QString::fromUtf8(c));
    bar->addSeparator();
  }
  // The main screen's list: the demo folder's entities, tax number and company name.
  auto* list = new QTableWidget(4, 2, &window);
  list->setHorizontalHeaderLabels({QStringLiteral("N.I.F."), QStringLiteral("RAZON SOCIAL")});
  for (int r = 0; r < 4; ++r) {
    list->setItem(r, 0, new QTableWidgetItem(QStringLiteral("B %1").arg(95123451 + r)));
    list->setItem(r, 1, new QTableWidgetItem(QStringLiteral("ENTIDAD DE DEMOSTRACION %1").arg(r)));
  }
  list->horizontalHeader()->setStretchLastSection(true);
  window.setCentralWidget(list);
  window.statusBar()->showMessage(QStringLiteral("19/12/2026"));
  AfterPaint watch;
  list->viewport()->installEventFilter(&watch);
  window.show();
  return app.exec();
}
