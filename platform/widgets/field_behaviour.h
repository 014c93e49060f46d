#pragma once
// What every entry field of the pages does alike: a pale yellow background while it has the
// focus (white once it leaves), a filter of the keys it accepts (a refused key beeps), a
// conversion of typed text, which the program uses to upper-case free-text fields, a limit on
// how much may be typed, and a step that runs when the user leaves the field. The rule holds
// for everything the user puts into a line field: typed keys, text composed through the input
// method (dead keys, compose), pasted text (keys, menu, middle button) and dropped text; each
// character pasted or dropped is taken or refused as if it had been typed. Text the program
// sets (setText) is shown whole: a stored value is never cut or filtered.

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ke::ui {

QColor focusColour();  // RGB 255, 255, 192

enum class KeyFilter {
  None,
  Digits,      // 0-9 and backspace
  Amount,      // 0-9, backspace and the decimal comma
  DiscardAll,  // no typed character is taken
};

// Maps one typed character to the text that is typed instead.
using KeyConverter = std::function<std::u32string(char32_t)>;

// A converter from a character-for-character mapping.
KeyConverter perCharacter(std::function<char32_t(char32_t)> map);

struct FieldOptions {
  KeyFilter filter = KeyFilter::None;
  KeyConverter converter = {};  // empty: typed text stays as typed
  bool focusColour = true;      // not applied while the field is read-only
  bool selectAllOnFocus = false;
  // Line fields: the most characters the user can bring the text to, by typing, pasting or
  // dropping (0: no limit beyond the field's maxLength). A longer text set by the program
  // stays whole and can be shortened.
  int maxTyped = 0;
  // Runs when the user leaves the field for another control of the program; not when the
  // window is deactivated or a menu opens, nor while it is already running.
  std::function<void()> onLeave = {};
  // The focus colour also on a read-only field that takes the focus.
  bool focusColourWhenReadOnly = false;
};

class FieldBehaviour : public QObject {
  Q_OBJECT

 public:
  // Installs the behaviour on a field, or changes it when one is installed already.
  // The field owns it.
  static FieldBehaviour* install(QLineEdit* field, const FieldOptions& options = {});
  static FieldBehaviour* install(QPlainTextEdit* field, const FieldOptions& options = {});
  static FieldBehaviour* of(const QWidget* field);
  // The next time the user leaves `field`, onLeave does not run (a value just taken from a
  // dialog is not checked again).
  static void skipNextLeave(QWidget* field);
  // What the rule makes of a user's edit that turned `before` into `after`: the characters
  // that came in are filtered and converted and cut to maxTyped; `cursor` is where the
  // insertion ends. Exposed for the field's validator.
  QString userEdit(const QString& before, const QString& after, int* cursor, bool* refused) const;

  const FieldOptions& options() const { return options_; }
  void setOptions(const FieldOptions& options) { options_ = options; }
  void setFilter(KeyFilter filter) { options_.filter = filter; }
  void setConverter(KeyConverter converter) { options_.converter = std::move(converter); }

 signals:
  // A typed character was refused (the beep has sounded).
  void keyRefused(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FieldBehaviour(QWidget* field, const FieldOptions& options);
  static FieldBehaviour* attach(QWidget* field, const FieldOptions& options);
  bool accepts(char32_t c) const;
  QString convert(const QString& text) const;
  void refuse(const QString& text);
  void setBase(const QColor& colour);
  bool readOnly() const;
  bool colours() const;

  QWidget* field_;
  FieldOptions options_;
  bool resending_ = false;
  bool leaving_ = false;
  bool skipLeave_ = false;
  QString shown_;  // a line field's text after its last change
};

}  // namespace ke::ui
