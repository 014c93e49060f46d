#pragma once
// The program's application object. An error that a page lets through (a store refused by
// the database, a row changed by another user) reaches the user as a message instead of
// ending the program.

#include <QApplication>

namespace ke::shell {

class KeApplication : public QApplication {
 public:
  KeApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error that reached the top: "number - description" in a message box.
void reportUnhandledError(std::int32_t number, const std::string& description);

}  // namespace ke::shell
