/*
 * Keeps a nesting count so that the outermost on/off pair is what touches the application's
 * override cursor.
 */
#include "platform/widgets/hourglass.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/widgets/application_rules.h"

namespace ke::ui {
namespace {

int depth = 0;

bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void hourglassOn() {
  InputGate::markBusy();  // a click queued meanwhile must not run the work again
  if (depth++ == 0 && haveGui()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void hourglassOff() {
  if (depth == 0) return;
  if (--depth == 0 && haveGui()) QGuiApplication::restoreOverrideCursor();
}

void hourglassReset() {
  if (depth == 0) return;
  // However deep the nesting, one cursor at most was pushed, so dropping to 1 lets hourglassOff()
  // pop it.
  depth = 1;
  hourglassOff();
}

bool hourglassShown() { return depth > 0; }

}  // namespace ke::ui
