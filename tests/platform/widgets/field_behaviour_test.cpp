/*
 * These tests put a FieldBehaviour on Qt text fields and check its key filters, character
 * conversion, typed limit, focus colour and leaving step. Text arrives by four routes, key events,
 * input method commits, paste and drop, and the same rules are expected on each. Most tests
 * install the behaviour, attach signal spies, send real Qt events and then compare the text with
 * the keyRefused and textEdited signals. Text set by the program through setText is the exception:
 * it is shown whole, whatever the filter or typed limit. The focus tests need a shown and active
 * window, because Qt gives no widget the focus otherwise.
 */
#include "platform/widgets/field_behaviour.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

using ke::ui::FieldBehaviour;
using ke::ui::FieldOptions;
using ke::ui::KeyFilter;

namespace {

// A stand-in for the program's table: a-z and the Spanish letters to capitals; à and the
// rest unchanged.
char32_t upper(char32_t c) {
  // In this range a small letter lies 32 above its capital. The accented letters are listed one by
  // one, and à is left out on purpose so that the tests can show a letter passing through
  // unchanged.
  if (c >= U'a' && c <= U'z') return c - 32;
  switch (c) {
    case U'á':
      return U'Á';
    case U'é':
      return U'É';
    case U'í':
      return U'Í';
    case U'ó':
      return U'Ó';
    case U'ú':
      return U'Ú';
    case U'ñ':
      return U'Ñ';
    case U'ü':
      return U'Ü';
    case U'ç':
      return U'Ç';
    default:
      return c;
  }
}

QColor base(const QWidget& w) { return w.palette().color(QPalette::Base); }

// Types as the keyboard does: QTest::keyClicks for ASCII, a key event carrying the letter
// for the others (testlib cannot spell them).
void type(QWidget* field, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(field, QString(ch));
    } else {
      // For these letters Qt's key code equals the code point of the capital, so ñ is sent as the
      // key Ñ, while the event's text still carries the small letter. That text is what the field
      // would insert.
      QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(ch.toUpper().unicode()),
                          QString(ch), Qt::NoModifier);
    }
  }
}

// Delivers text as an input method does, with no key press. A check placed on key events alone
// would miss it.
void commit(QWidget* field, const QString& text) {
  QInputMethodEvent composed;
  composed.setCommitString(text);
  QCoreApplication::sendEvent(field, &composed);
}

TEST(FieldBehaviour, PaleYellowWhileFocusedWhiteAfterAndNoneWhenReadOnly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit;
  auto* locked = new QLineEdit;
  auto* other = new QLineEdit;
  // Adding a field to the layout makes the window its parent, so the window deletes the three when
  // it goes out of scope.
  for (QLineEdit* e : {field, locked, other}) layout->addWidget(e);
  locked->setReadOnly(true);
  FieldBehaviour::install(field);
  FieldBehaviour::install(locked);
  // Read after install and before any focus, so the last check compares with the colour the
  // read-only field had at rest.
  const QColor lockedBase = base(*locked);
  window.show();
  window.activateWindow();
  // A field has focus only in an active window, so the test stops here if the window does not
  // become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_EQ(base(*field), QColor(255, 255, 192));
  other->setFocus();
  EXPECT_EQ(base(*field), QColor(Qt::white));
  locked->setFocus();
  EXPECT_EQ(base(*locked), lockedBase);
}

// One row of the filter table: the keys sent, the text that should remain, and the exact number of
// keyRefused signals.
struct FilterCase {
  const char* name;
  KeyFilter filter;
  QString typed;
  QString expected;
  int refused;
};

TEST(FieldBehaviour, FiltersTakeOnlyTheirCharactersAndRefuseTheRest) {
  // In "12,5x" the digits and the comma pass and the x is refused, which leaves "12,5" and one
  // signal. DiscardAll drops its three keys as well, but without a signal.
  const std::vector<FilterCase> cases = {
      {"digits", KeyFilter::Digits, "12a3", "123", 1},
      {"digits refuse the comma", KeyFilter::Digits, "1,2", "12", 1},
      {"digits refuse a blank", KeyFilter::Digits, "1 2", "12", 1},
      {"amount takes the comma", KeyFilter::Amount, "12,5x", "12,5", 1},
      {"amount refuses the point", KeyFilter::Amount, "1.5", "15", 1},
      {"no filter", KeyFilter::None, "ab 1", "ab 1", 0},
      {"nothing taken, silently", KeyFilter::DiscardAll, "ab1", "", 0},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit field;
    FieldBehaviour* b = FieldBehaviour::install(&field, {.filter = c.filter});
    // The spy has to be attached before the keys are sent, as it records only what is emitted from
    // then on.
    QSignalSpy refused(b, &FieldBehaviour::keyRefused);
    QTest::keyClicks(&field, c.typed);
    EXPECT_EQ(field.text(), c.expected);
    EXPECT_EQ(refused.count(), c.refused);
  }
}

// Editing keys carry no digit but must still work. After "123", Left puts the cursor between 2 and
// 3, and Backspace removes the 2, which leaves "13" with nothing refused.
TEST(FieldBehaviour, BackspaceAndMovementPassTheDigitFilter) {
  QLineEdit field;
  FieldBehaviour* b = FieldBehaviour::install(&field, {.filter = KeyFilter::Digits});
  QSignalSpy refused(b, &FieldBehaviour::keyRefused);
  QTest::keyClicks(&field, "123");
  QTest::keyClick(&field, Qt::Key_Left);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "13");
  EXPECT_EQ(refused.count(), 0);
}

TEST(FieldBehaviour, TheConverterRewritesTypedKeysAsTheFieldItselfWouldTakeThem) {
  QLineEdit field;
  field.setMaxLength(8);
  FieldBehaviour::install(&field, {.converter = ke::ui::perCharacter(upper)});
  QSignalSpy edited(&field, &QLineEdit::textEdited);
  // Eight characters, exactly the length limit. The blank, à and the digits have no capital in the
  // table and stay as they are.
  type(&field, "añü àz12");
  EXPECT_EQ(field.text(), "AÑÜ àZ12");
  // QLineEdit emits textEdited for the user's edits and not for setText, so eight signals show
  // that the converted letters went in as edits.
  EXPECT_EQ(edited.count(), 8);  // the field's own edit signal, once a key

  QTest::keyClicks(&field, "xyz");
  EXPECT_EQ(field.text(), "AÑÜ àZ12") << "the length limit holds";

  // The first three letters, AÑÜ, are selected and a single Ó takes their place, which leaves six
  // characters, well within the limit.
  field.setSelection(0, 3);
  type(&field, "ó");
  EXPECT_EQ(field.text(), "Ó àZ12") << "typing replaces the selection";
}

TEST(FieldBehaviour, ComposedInputIsConvertedAndFiltered) {
  QLineEdit free;
  FieldBehaviour::install(&free, {.converter = ke::ui::perCharacter(upper)});
  commit(&free, "é");
  // Two letters in one commit are converted separately: ñ becomes Ñ and à stays.
  commit(&free, "ñà");
  EXPECT_EQ(free.text(), "ÉÑà");

  QLineEdit amount;
  FieldBehaviour* b = FieldBehaviour::install(&amount, {.filter = KeyFilter::Amount});
  QSignalSpy refused(b, &FieldBehaviour::keyRefused);
  commit(&amount, "1");
  // The é is refused as a whole commit and counted once. The commits around it still join up to
  // "12,5".
  commit(&amount, "é");
  commit(&amount, "2,5");
  EXPECT_EQ(amount.text(), "12,5");
  EXPECT_EQ(refused.count(), 1);
}

// QPlainTextEdit is no QLineEdit and has its own way of inserting text, so typing and composing
// are both tried on it.
TEST(FieldBehaviour, PlainTextFieldsAreConvertedToo) {
  QPlainTextEdit notes;
  FieldBehaviour::install(&notes, {.converter = ke::ui::perCharacter(upper)});
  type(&notes, "día");
  commit(&notes, "ñ");
  EXPECT_EQ(notes.toPlainText(), "DÍAÑ");
}

TEST(FieldBehaviour, InstallingAgainChangesTheBehaviourInPlace) {
  QLineEdit field;
  FieldBehaviour* first = FieldBehaviour::install(&field, {.filter = KeyFilter::Digits});
  FieldBehaviour* second =
      FieldBehaviour::install(&field, {.converter = ke::ui::perCharacter(upper)});
  // There is one behaviour to a field: the second install returns the same object with the new
  // options in place of the old. The digit filter is gone, since the "a" below is accepted and
  // becomes "A".
  EXPECT_EQ(first, second);
  EXPECT_EQ(FieldBehaviour::of(&field), first);
  QTest::keyClicks(&field, "a1");
  EXPECT_EQ(field.text(), "A1");
}

// Pastes as the user does: Ctrl+V into the field, with the text on the clipboard.
void paste(QLineEdit* field, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Drops text onto the field as a drag from another program ends.
void drop(QLineEdit* field, const QString& text) {
  // The three events point to this object, so it has to live until the last of them is delivered.
  // They follow the order of a real drag: enter, move, drop.
  QMimeData data;
  data.setText(text);
  const QPoint at = field->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &dropped);
}

// A maxLength of 0 leaves the field's own limit untouched. The last member tells whether anything
// was refused, not how often.
struct PasteCase {
  const char* name;
  FieldOptions options;
  int maxLength;
  QString before;  // set by the program
  QString put;     // pasted at the end
  QString expected;
  bool refused;
};

// The rule of a field holds for text that did not come through the keys.
TEST(FieldBehaviour, PastedAndDroppedTextIsTakenAsIfTyped) {
  // For the typed limit the field starts with "12" and a maximum of 9. The minus sign is refused,
  // seven more digits fit, and the result is "121234567". The cut at the field's own length of 50,
  // by contrast, is expected without a refusal.
  const std::vector<PasteCase> cases = {
      {"a sign is no digit", {.filter = KeyFilter::Amount}, 0, "", "-5,00", "5,00", true},
      {"digits keep only digits", {.filter = KeyFilter::Digits}, 0, "1", "2a,3", "123", true},
      {"amount refuses grouping", {.filter = KeyFilter::Amount}, 0, "", "1.234,5", "1234,5", true},
      {"typed limit",
       {.filter = KeyFilter::Amount, .maxTyped = 9},
       0,
       "12",
       "-123456789012,34",
       "121234567",
       true},
      {"field length", {}, 50, "", QString(80, 'a'), QString(50, 'a'), false},
      {"converted", {.converter = ke::ui::perCharacter(upper)}, 0, "A", "bñ", "ABÑ", false},
      {"nothing goes into a list's box",
       {.filter = KeyFilter::DiscardAll},
       0,
       "B",
       "zq1",
       "B",
       false},
      {"a long value set by the program takes no more",
       {.filter = KeyFilter::Amount, .maxTyped = 9},
       0,
       "12.345.778,00",
       "1",
       "12.345.778,00",
       true},
      {"all that fits", {}, 0, "", "libre -1.5", "libre -1.5", false},
  };
  // Each case runs twice, since paste and drop reach a field by different events but must end in
  // the same text.
  for (const bool dropped : {false, true}) {
    for (const PasteCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dropped ? " (dropped)" : " (pasted)"));
      QLineEdit field;
      if (c.maxLength) field.setMaxLength(c.maxLength);
      FieldBehaviour* b = FieldBehaviour::install(&field, c.options);
      // Set after install, so the starting text passes the behaviour as program text. The spies
      // come later and record just the paste or drop.
      field.setText(c.before);
      QSignalSpy refused(b, &FieldBehaviour::keyRefused);
      QSignalSpy edited(&field, &QLineEdit::textEdited);
      if (dropped) {
        field.setCursorPosition(static_cast<int>(field.text().size()));
        drop(&field, c.put);
      } else {
        field.end(false);
        paste(&field, c.put);
      }
      EXPECT_EQ(field.text(), c.expected);
      EXPECT_EQ(refused.count() > 0, c.refused);
      // An edit signal is expected only when the text changed. Its last argument must be the
      // filtered text, so that a listener does not see characters that were then removed.
      if (field.text() != c.before) {
        ASSERT_FALSE(edited.isEmpty());
        EXPECT_EQ(edited.last().at(0).toString(), c.expected)
            << "the edit signal tells the kept text";
      }
    }
  }
}

TEST(FieldBehaviour, TheProgramsTextIsShownWholeAndCanBeShortenedAndRetyped) {
  QLineEdit field;
  FieldBehaviour::install(&field, {.filter = KeyFilter::Amount, .maxTyped = 9});
  // Thirteen characters with points, although the filter refuses points and the typed limit is 9:
  // both bind the user and not the program.
  field.setText("12.345.778,00");
  EXPECT_EQ(field.text(), "12.345.778,00");
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "12.345.778,0") << "shortening is no typing";
  field.selectAll();
  // The first digit replaces the selected text, the next eight fill the limit of 9, and the tenth
  // is refused.
  QTest::keyClicks(&field, "1234567890");
  EXPECT_EQ(field.text(), "123456789");
  field.undo();
  // Program text is taken whole again after typing and an undo, with a sign and a point that the
  // filter would refuse from the keyboard.
  field.setText("-1.234,56");
  EXPECT_EQ(field.text(), "-1.234,56");
}

TEST(FieldBehaviour, TheLeavingStepRunsWhenTheUserLeavesForAnotherControl) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit;
  auto* other = new QLineEdit;
  layout->addWidget(field);
  layout->addWidget(other);
  int left = 0;
  // The step captures left and field by reference, so both have to outlive the focus changes
  // below.
  FieldBehaviour::install(field, {.onLeave = [&] {
                            ++left;
                            // A step that puts the focus back is not run again by it.
                            if (left == 1) field->setFocus(Qt::OtherFocusReason);
                          }});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus(Qt::TabFocusReason);
  other->setFocus(Qt::TabFocusReason);
  // The step ran once and moved the focus back, so the field has it again. On the next leave left
  // is 2, the step no longer interferes, and the focus stays with the other field.
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(field->hasFocus());
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(left, 2);

  field->setFocus(Qt::TabFocusReason);
  // Asked for while the field has the focus, it keeps the next leave from running the step, so
  // left stays at 2.
  FieldBehaviour::skipNextLeave(field);
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(left, 2) << "a skipped leave";
  field->setFocus(Qt::TabFocusReason);
  // Built by hand because the test window stays active. The reason in the event is what tells a
  // lost activation from a move to another control.
  QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(field, &deactivated);
  EXPECT_EQ(left, 2) << "the window losing its activation is no leave";
}

TEST(FieldBehaviour, AReadOnlyFieldCanTakeTheFocusColourToo) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* locked = new QLineEdit;
  auto* other = new QLineEdit;
  layout->addWidget(locked);
  layout->addWidget(other);
  locked->setReadOnly(true);
  // Without this option a read-only field keeps its resting colour, as the first colour test
  // shows. With it the field turns pale yellow on focus and white afterwards, like an editable
  // one.
  FieldBehaviour::install(locked, {.focusColourWhenReadOnly = true});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  locked->setFocus();
  EXPECT_EQ(base(*locked), QColor(255, 255, 192));
  other->setFocus();
  EXPECT_EQ(base(*locked), QColor(Qt::white));
}

}  // namespace
