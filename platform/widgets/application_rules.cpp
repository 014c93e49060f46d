#include "platform/widgets/application_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <vector>

namespace ke::ui {
namespace {

// Enter on a focused button: the pages are plain widgets, where Qt presses a button by Space
// only (Enter reaches the default button of a dialog, not the one with the focus).
class ButtonKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
      return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) return false;
    button->click();
    return true;
  }
};

bool isUserInput(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// What presses a button: the release of a click, a double click, Enter or Space.
bool isClick(const QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick)
    return true;
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<const QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
}

int loopLevel() { return QThread::currentThread()->loopLevel(); }

// One frame per input event being handled at an event-loop level (a modal dialog that a
// handler opens runs a deeper level, whose clicks are handled inside the outer one).
struct Frame {
  int level;
  bool busy;
};
std::vector<Frame> frames;
bool gateClosed = false;
int closedLevel = 0;

}  // namespace

void installApplicationRules() {
  QFont font(QString::fromLatin1(kApplicationFontFamily));
  font.setPointSize(kApplicationFontPoints);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  static ButtonKeys* keys = nullptr;
  if (!keys) {
    keys = new ButtonKeys(qApp);
    qApp->installEventFilter(keys);
  }
}

InputGate::Delivery::Delivery(QObject*, QEvent* event) : event_(event) {
  if (!isUserInput(event)) return;
  const int level = loopLevel();
  if (gateClosed && level <= closedLevel) {
    dropped_ = true;
    return;
  }
  // The window's event and the widget's that Qt sends from it are one user action.
  if (!frames.empty() && frames.back().level == level) return;
  frames.push_back({level, false});
  outer_ = true;
}

InputGate::Delivery::~Delivery() {
  if (!outer_) return;
  const Frame f = frames.back();
  frames.pop_back();
  if (!f.busy || !isClick(event_)) return;
  gateClosed = true;
  closedLevel = f.level;
  // Posted now, it runs after the window-system events already queued have been delivered
  // (and dropped).
  QMetaObject::invokeMethod(
      qApp, [] { gateClosed = false; }, Qt::QueuedConnection);
}

void InputGate::markBusy() {
  if (!frames.empty()) frames.back().busy = true;
}

bool InputGate::closed() { return gateClosed; }

}  // namespace ke::ui
