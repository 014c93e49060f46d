#pragma once
// What every entry field of the pages does alike: a pale yellow background while it has the
// focus (white once it leaves), a filter of the keys it accepts (a refused key beeps), and a
// conversion of typed text, which the program uses to upper-case free-text fields. Typed
// keys and text composed through the input method (dead keys, compose) are both filtered
// and converted; pasted text is not, as the program never filtered it.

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
};

class FieldBehaviour : public QObject {
  Q_OBJECT

 public:
  // Installs the behaviour on a field, or changes it when one is installed already.
  // The field owns it.
  static FieldBehaviour* install(QLineEdit* field, const FieldOptions& options = {});
  static FieldBehaviour* install(QPlainTextEdit* field, const FieldOptions& options = {});
  static FieldBehaviour* of(const QWidget* field);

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

  QWidget* field_;
  FieldOptions options_;
  bool resending_ = false;
};

}  // namespace ke::ui
