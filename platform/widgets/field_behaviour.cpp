/*
 * Controls what a user can enter in a text field, and handles its focus colour, selection and
 * leave step. An event filter checks and converts keys and input-method text before the field sees
 * them. Line fields also get a validator, which compares the text before and after an edit and so
 * covers pasting, dropping and cutting. Both paths share accepts() and convert(), so a typed
 * character in a line field is converted twice, and a converter must leave its own output
 * unchanged.
 */
#include "platform/widgets/field_behaviour.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace ke::ui {
namespace {

// Holds a line field's user edits to its behaviour's rule. A field's own setText clears its
// undo history, so while the field is not "modified" the text is the program's (or an undo
// back to it) and is taken whole; every edit by the user (typed, pasted, dropped, cut) passes
// here with the field modified.
class UserEditRule : public QValidator {
 public:
  UserEditRule(QLineEdit* field, FieldBehaviour* behaviour)
      : QValidator(field), field_(field), behaviour_(behaviour) {}

  // Corrects the edit in place and reports it Acceptable, since another state could make the field
  // reject the whole edit instead of keeping its good characters.
  State validate(QString& input, int& pos) const override {
    if (!field_->isModified()) return Acceptable;
    int cursor = pos;
    bool refused = false;
    const QString kept = behaviour_->userEdit(before_, input, &cursor, &refused);
    if (kept != input) {
      input = kept;
      pos = cursor;
    }
    if (refused) {
      QApplication::beep();
      emit behaviour_->keyRefused(QString());
    }
    return Acceptable;
  }

  QString before_;  // the text after the field's last change

 private:
  QLineEdit* field_;
  FieldBehaviour* behaviour_;
};

}  // namespace

QColor focusColour() { return QColor(255, 255, 192); }

// Adapts a one-to-one map to KeyConverter, whose result may hold several characters.
KeyConverter perCharacter(std::function<char32_t(char32_t)> map) {
  return [map = std::move(map)](char32_t c) { return std::u32string(1, map(c)); };
}

FieldBehaviour::FieldBehaviour(QWidget* field, const FieldOptions& options)
    : QObject(field), field_(field), options_(options) {
  field->installEventFilter(this);
}

// A field has one behaviour at most: attaching again only replaces its options. A null field gives
// null.
FieldBehaviour* FieldBehaviour::attach(QWidget* field, const FieldOptions& options) {
  if (!field) return nullptr;
  if (FieldBehaviour* existing = of(field)) {
    existing->setOptions(options);
    return existing;
  }
  auto* b = new FieldBehaviour(field, options);
  // A field that already has the focus gets no FocusIn, so it is coloured here.
  if (field->hasFocus() && b->colours()) b->setBase(focusColour());
  return b;
}

FieldBehaviour* FieldBehaviour::install(QLineEdit* field, const FieldOptions& options) {
  // Asked before attach(), which creates the behaviour; a second install must not add another
  // validator and connection.
  const bool fresh = field && !of(field);
  FieldBehaviour* b = attach(field, options);
  if (fresh) {
    auto* rule = new UserEditRule(field, b);
    rule->before_ = field->text();
    field->setValidator(rule);
    // Runs after validation, so validate() still finds the previous text in before_. Program
    // changes update it too.
    QObject::connect(field, &QLineEdit::textChanged, rule,
                     [rule, field] { rule->before_ = field->text(); });
  }
  return b;
}

FieldBehaviour* FieldBehaviour::install(QPlainTextEdit* field, const FieldOptions& options) {
  return attach(field, options);
}

FieldBehaviour* FieldBehaviour::of(const QWidget* field) {
  // Direct children only, so that a container is not given the behaviour of a field inside it.
  return field ? field->findChild<FieldBehaviour*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FieldBehaviour::skipNextLeave(QWidget* field) {
  if (FieldBehaviour* b = of(field)) b->skipLeave_ = true;
}

// Read by property name, which serves both field classes without a cast.
bool FieldBehaviour::readOnly() const { return field_->property("readOnly").toBool(); }

bool FieldBehaviour::colours() const {
  return options_.focusColour && (options_.focusColourWhenReadOnly || !readOnly());
}

// Finds the inserted stretch between the common head and tail, then filters, converts and shortens
// just that. With Digits, "12" edited to "1a52" has head "1", tail "2" and "a5" between them; the
// result is "152", the cursor at 2 and refused set.
QString FieldBehaviour::userEdit(const QString& before, const QString& after, int* cursor,
                                 bool* refused) const {
  const qsizetype n = before.size();
  const qsizetype m = after.size();
  qsizetype head = 0;
  while (head < n && head < m && before[head] == after[head]) ++head;
  // Stops at the head so the two never overlap: from "11" to "111" the head is 2, the tail 0 and
  // one "1" came in.
  qsizetype tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail]) ++tail;
  if (options_.filter == KeyFilter::DiscardAll) {
    // Nothing goes in and nothing goes out: the field is changed only by the program.
    *cursor = static_cast<int>(head);
    return before;
  }
  const QString came = after.mid(head, m - head - tail);
  QString taken;
  for (char32_t c : came.toUcs4()) {
    if (accepts(c)) {
      taken += convert(QString::fromUcs4(&c, 1));
    } else {
      *refused = true;
    }
  }
  if (options_.maxTyped > 0) {
    // Room is what the untouched text leaves: with maxTyped 5, a 7-long text of which 3 came in
    // leaves 5 - 4 = 1. Existing text over the limit is not cut.
    const qsizetype room = std::max<qsizetype>(0, options_.maxTyped - (m - came.size()));
    if (taken.size() > room) {
      taken.truncate(room);
      *refused = true;
    }
  }
  *cursor = static_cast<int>(head + taken.size());
  return after.left(head) + taken + after.right(tail);
}

void FieldBehaviour::setBase(const QColor& colour) {
  QPalette p = field_->palette();
  p.setColor(QPalette::Base, colour);
  field_->setPalette(p);
}

bool FieldBehaviour::accepts(char32_t c) const {
  const bool digit = c >= U'0' && c <= U'9';
  switch (options_.filter) {
    case KeyFilter::None:
      return true;
    case KeyFilter::Digits:
      return digit;
    case KeyFilter::Amount:
      return digit || c == U',';
    case KeyFilter::DiscardAll:
      return false;
  }
  return true;
}

QString FieldBehaviour::convert(const QString& text) const {
  if (!options_.converter) return text;
  std::u32string out;
  for (char32_t c : text.toUcs4()) out += options_.converter(c);
  return QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size()));
}

void FieldBehaviour::refuse(const QString& text) {
  QApplication::beep();
  emit keyRefused(text);
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event) {
  // An event resent below comes back through this filter and must pass unconverted.
  if (watched != field_ || resending_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (colours()) setBase(focusColour());
      if (options_.selectAllOnFocus) {
        if (auto* line = qobject_cast<QLineEdit*>(field_)) {
          // Delayed until the event loop runs again, since the click that brought the focus would
          // otherwise place the cursor and clear the selection.
          QTimer::singleShot(0, line, &QLineEdit::selectAll);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field_)) {
          QTimer::singleShot(0, plain, &QPlainTextEdit::selectAll);
        }
      }
      return false;
    case QEvent::FocusOut: {
      if (colours()) setBase(Qt::white);
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // A deactivated window or an opened menu is no leave.
      if (!options_.onLeave || reason == Qt::ActiveWindowFocusReason ||
          reason == Qt::PopupFocusReason || leaving_) {
        return false;
      }
      // Used up only by a leave that would have run the step; a window change before it does not
      // spend it.
      if (skipLeave_) {
        skipLeave_ = false;
        return false;
      }
      // The step may move the focus itself, for example by opening a dialog, and must not start
      // again inside itself.
      leaving_ = true;
      // The step may delete the field and this object with it; no member may be touched then.
      const QPointer<FieldBehaviour> self(this);
      const std::function<void()> step = options_.onLeave;  // the step may change the options
      step();
      if (self) leaving_ = false;
      return false;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Shortcuts (copy, paste, undo…) are not typing.
      if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
      const QString text = key->text();
      const bool printable = !text.isEmpty() && text.at(0).isPrint();
      if (!printable) {
        // Backspace is a typed key too: only a field that takes nothing refuses it.
        return options_.filter == KeyFilter::DiscardAll && key->key() == Qt::Key_Backspace;
      }
      if (options_.filter == KeyFilter::DiscardAll) return true;
      for (char32_t c : text.toUcs4()) {
        // One bad character refuses the whole key, unlike an input-method commit, which keeps the
        // good ones.
        if (!accepts(c)) {
          refuse(text);
          return true;
        }
      }
      const QString converted = convert(text);
      if (converted == text) return false;
      // Only the text changes; key code and modifiers stay those of the real key.
      QKeyEvent again(key->type(), key->key(), key->modifiers(), converted, key->isAutoRepeat(),
                      static_cast<quint16>(key->count()));
      resending_ = true;
      QCoreApplication::sendEvent(field_, &again);
      resending_ = false;
      return true;
    }
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(event);
      const QString commit = im->commitString();
      // Without a commit this is only composition in progress, which is left alone.
      if (commit.isEmpty()) return false;
      QString kept;
      bool refused = false;
      for (char32_t c : commit.toUcs4()) {
        if (accepts(c)) {
          kept += QString::fromUcs4(&c, 1);
        } else {
          refused = true;
        }
      }
      if (refused && options_.filter != KeyFilter::DiscardAll) refuse(commit);
      const QString converted = convert(kept);
      if (converted == commit) return false;
      // Preedit text and replacement range are carried over, so the composition goes on and the
      // same stretch is replaced. With Digits, a commit of "1a2" beeps and goes in as "12".
      QInputMethodEvent again(im->preeditString(), im->attributes());
      again.setCommitString(converted, im->replacementStart(), im->replacementLength());
      resending_ = true;
      QCoreApplication::sendEvent(field_, &again);
      resending_ = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ke::ui
