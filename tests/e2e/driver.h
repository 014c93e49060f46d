#pragma once
// What the end-to-end scenario needs to drive the program as a user: events processed until a
// condition holds (a bounded number of turns, no sleeping), modal windows answered in the
// order the user meets them, and the language of every screen checked against the string
// table.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace e2e {

// Processes events until done() holds; false when it still does not after `turns` turns.
bool runUntil(const std::function<bool()>& done, int turns = 20000);

// The visible widget of type T among every top-level window's descendants, or nullptr.
QWidget* findVisible(const std::function<bool(QWidget*)>& match);
template <class T>
T* visible() {
  return static_cast<T*>(findVisible([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; }));
}

// Answers the modal windows that open, one expectation each, in order. An expectation whose
// window does not match, or a modal window that nothing expects, is recorded as a failure and
// the window is closed, so that the scenario never hangs.
class Modals {
 public:
  using Answer = std::function<bool(QWidget* modal)>;  // false: not the window expected
  Modals();
  ~Modals();
  void expect(std::string what, Answer answer);
  // The real message dialog: its text must contain `text`; the button captioned `button` is
  // clicked.
  void expectMessage(const QString& text, const QString& button);
  bool idle() const { return queue_.empty() && !answering_; }
  // Every window seen and every mismatch, in order.
  const std::vector<std::string>& failures() const { return failures_; }
  // Runs before each window is answered (the language check).
  std::function<void(QWidget*)> onEachWindow;

 private:
  void tick();
  struct Expected {
    std::string what;
    Answer answer;
  };
  std::deque<Expected> queue_;
  std::vector<std::string> failures_;
  QPointer<QWidget> last_;
  int unexpectedTurns_ = 0;
  bool answering_ = false;
  QTimer timer_;
};

// Texts that a screen shows: labels, buttons, group boxes, tabs, window titles, actions, grid
// headers — of the window and of its visible descendants.
std::vector<QString> shownTexts(QWidget* window);

// Texts that are shown in Spanish where the string table has a different Basque text.
std::vector<std::string> spanishTexts(QWidget* window);

// The first column of the first row of a query on a database file, "NULL" for null, "" when
// no row.
std::string query(const std::string& database, const std::string& sql);

// Makes a new demo data folder at `folder` with the admin tool, as an installer does; returns
// its configuration file, or "" with the reason in *why.
std::string makeDemoFolder(const char* adminTool, const std::string& folder, std::string* why);

// The text of a PDF file in reading order (pdftotext), "" when it cannot be read.
std::string pdfText(const std::string& file);

}  // namespace e2e
