#include "platform/widgets/field_behaviour.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace ke::ui {

QColor focusColour() { return QColor(255, 255, 192); }

KeyConverter perCharacter(std::function<char32_t(char32_t)> map) {
  return [map = std::move(map)](char32_t c) { return std::u32string(1, map(c)); };
}

FieldBehaviour::FieldBehaviour(QWidget* field, const FieldOptions& options)
    : QObject(field), field_(field), options_(options) {
  field->installEventFilter(this);
}

FieldBehaviour* FieldBehaviour::attach(QWidget* field, const FieldOptions& options) {
  if (!field) return nullptr;
  if (FieldBehaviour* existing = of(field)) {
    existing->setOptions(options);
    return existing;
  }
  auto* b = new FieldBehaviour(field, options);
  if (field->hasFocus() && options.focusColour && !b->readOnly()) b->setBase(focusColour());
  return b;
}

FieldBehaviour* FieldBehaviour::install(QLineEdit* field, const FieldOptions& options) {
  return attach(field, options);
}

FieldBehaviour* FieldBehaviour::install(QPlainTextEdit* field, const FieldOptions& options) {
  return attach(field, options);
}

FieldBehaviour* FieldBehaviour::of(const QWidget* field) {
  return field ? field->findChild<FieldBehaviour*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool FieldBehaviour::readOnly() const { return field_->property("readOnly").toBool(); }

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
  if (watched != field_ || resending_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (options_.focusColour && !readOnly()) setBase(focusColour());
      if (options_.selectAllOnFocus) {
        if (auto* line = qobject_cast<QLineEdit*>(field_)) {
          QTimer::singleShot(0, line, &QLineEdit::selectAll);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field_)) {
          QTimer::singleShot(0, plain, &QPlainTextEdit::selectAll);
        }
      }
      return false;
    case QEvent::FocusOut:
      if (options_.focusColour && !readOnly()) setBase(Qt::white);
      return false;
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
        if (!accepts(c)) {
          refuse(text);
          return true;
        }
      }
      const QString converted = convert(text);
      if (converted == text) return false;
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
