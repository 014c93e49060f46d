// The baseline of the start-up benchmark: a bare Qt main window with a toolbar of the same
// buttons and icons and a list of the same entity rows (read straight from the application
// database with SQLite; the file is not encrypted), ended once it has been painted whole.
//   bare_window DATA_FOLDER/IL05.MDB

#include <sqlite3.h>

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include "app/shell/qt_mensaje.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ke::shell::initShellResources();
  QMainWindow window;
  window.resize(800, 600);
  auto* bar = new QToolBar(&window);
  window.addToolBar(bar);
  for (const char* icon : {"SALIR", "IMPORTA", "ENVIO", "CUENTA", "IDIOMA"}) {
    bar->addAction(QIcon(QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(icon))),
                   QString::fromLatin1(icon));
    bar->addSeparator();
  }
  auto* list = new QTableWidget(0, 2, &window);
  list->setHorizontalHeaderLabels({QStringLiteral("N.I.F."), QStringLiteral("RAZON SOCIAL")});
  list->horizontalHeader()->setStretchLastSection(true);
  sqlite3* db = nullptr;
  if (argc > 1 && sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT DAGEFJ || substr(DAGENIF, -8), DAGERAZSOCIAL FROM TBQXDAGE",
                           -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const int row = list->rowCount();
        list->insertRow(row);
        for (int c = 0; c < 2; ++c) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          list->setItem(row, c, new QTableWidgetItem(QString::fromUtf8(text ? text : "")));
        }
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  window.setCentralWidget(list);
  window.show();
  // Once the event loop runs: the whole window painted, then the end.
  QTimer::singleShot(0, &window, [&window] {
    window.repaint();
    QCoreApplication::exit(0);
  });
  return app.exec();
}
