/*
 * Checks the nested wait pointer, the modal message box and the title strip. The pointer is the
 * application's override cursor, shared by all the tests here, so each one that turns it on must
 * also leave it off. The message box is run for real: a timer answers it from inside its own event
 * loop, with the hourglass on around it to see that the two work together.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/widgets/hourglass.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/title_strip.h"

using ke::ui::MessageDialog;

namespace {

// The shape the user sees now, or -1 for the normal pointer.
int pointer() {
  // Qt returns null when no override is set, and -1 is not the value of any cursor shape.
  const QCursor* c = QApplication::overrideCursor();
  return c ? c->shape() : -1;
}

struct HourglassCase {
  const char* name;
  std::vector<bool> calls;  // true: on, false: off
  bool shown;
};

// The calls are counted, but the count does not go below zero: after off, on the hourglass shows,
// because the stray off is not held against the next on.
TEST(Hourglass, NestedCallsEndWhenEveryOnIsMatched) {
  const std::vector<HourglassCase> cases = {
      {"on off", {true, false}, false},
      {"on on off", {true, true, false}, true},
      {"on on off off", {true, true, false, false}, false},
      {"an unmatched off does nothing", {false, true}, true},
      {"off beyond the last on", {true, false, false, true}, true},
  };
  for (const HourglassCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool on : c.calls) on ? ke::ui::hourglassOn() : ke::ui::hourglassOff();
    EXPECT_EQ(ke::ui::hourglassShown(), c.shown);
    EXPECT_EQ(pointer(), c.shown ? Qt::WaitCursor : -1);
    // Some cases end with an on still open; without the reset it would carry over into the next
    // case.
    ke::ui::hourglassReset();
    EXPECT_EQ(pointer(), -1);
  }
}

TEST(Hourglass, ScopedHourglassesNest) {
  {
    ke::ui::Hourglass outer;
    {
      ke::ui::Hourglass inner;
      EXPECT_EQ(pointer(), Qt::WaitCursor);
    }
    // The end of the inner one only undoes its own on, so the outer one still holds the pointer.
    EXPECT_EQ(pointer(), Qt::WaitCursor);
  }
  EXPECT_EQ(pointer(), -1);
}

struct DialogCase {
  const char* name;
  int kind;
  int buttons;
  // What the user does once the dialog is open; it must end the dialog, since ask() waits for
  // that.
  std::function<void(MessageDialog*)> user;
  MessageDialog::Answer expected;
};

TEST(MessageDialog, ReturnsTheButtonTheUserPressed) {
  const MessageDialog::Captions captions{"Ados", "Bai", "Ez"};
  // Builds the user's action for a given answer: a click on the button that stands for it.
  auto press = [](MessageDialog::Answer a) {
    return [a](MessageDialog* d) { d->button(a)->click(); };
  };
  const std::vector<DialogCase> cases = {
      {"acknowledge", MessageDialog::Warning, MessageDialog::Acknowledge,
       press(MessageDialog::Answer::Acknowledged), MessageDialog::Answer::Acknowledged},
      {"yes", MessageDialog::Question, MessageDialog::YesNo, press(MessageDialog::Answer::Yes),
       MessageDialog::Answer::Yes},
      {"no", MessageDialog::Question, MessageDialog::YesNo, press(MessageDialog::Answer::No),
       MessageDialog::Answer::No},
      {"closed without an answer", MessageDialog::Error, MessageDialog::YesNo,
       [](MessageDialog* d) { d->reject(); }, MessageDialog::Answer::No},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    ke::ui::Hourglass busy;
    int pointerWhileOpen = 0;
    QStringList shownCaptions;
    // ask() blocks until the dialog closes, so the answer is queued beforehand and runs when the
    // dialog's event loop starts.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      pointerWhileOpen = pointer();
      for (auto* b : d->findChildren<QAbstractButton*>()) shownCaptions << b->text();
      c.user(d);
    });
    EXPECT_EQ(MessageDialog::ask(nullptr, "Borrar", "¿Desea borrar el registro seleccionado?",
                                 c.kind, c.buttons, captions),
              c.expected);
    // The dialog has to show a normal arrow although the hourglass is on, and give the hourglass
    // back on closing.
    EXPECT_EQ(pointerWhileOpen, Qt::ArrowCursor);
    EXPECT_EQ(pointer(), Qt::WaitCursor) << "the hourglass comes back";
    // Sorted because the order of the buttons is not what is being tested.
    shownCaptions.sort();
    EXPECT_EQ(shownCaptions, c.buttons == MessageDialog::YesNo ? QStringList({"Bai", "Ez"})
                                                               : QStringList({"Ados"}));
  }
}

TEST(MessageDialog, ShowsTheTitleTextAndIconOfItsKind) {
  MessageDialog d("Datos incompletos.", "Debe seleccionar un municipio. <b>",
                  MessageDialog::Warning, MessageDialog::Acknowledge, {});
  EXPECT_EQ(d.windowTitle(), "Datos incompletos.");
  QStringList texts;
  int pictures = 0;
  for (auto* l : d.findChildren<QLabel*>()) {
    // A label with a picture is the icon; the others must amount to just the message, tag
    // included.
    if (!l->pixmap().isNull())
      ++pictures;
    else
      texts << l->text();
  }
  EXPECT_EQ(texts, QStringList({"Debe seleccionar un municipio. <b>"}));
  EXPECT_EQ(pictures, 1);
  // A button that this kind of dialog does not offer is null, so callers must ask only for those
  // they requested.
  EXPECT_EQ(d.button(MessageDialog::Answer::Yes), nullptr);
  // No captions were given, so the default one is used.
  EXPECT_EQ(d.button(MessageDialog::Answer::Acknowledged)->text(), "Aceptar");
}

TEST(TitleStrip, HoldsTitleSubtitleAndPicture) {
  ke::ui::BarraPW2 bar;
  bar.setTitulo("SOLICITANTES");
  QPixmap square(16, 16);
  square.fill(Qt::red);
  bar.setPicture(QIcon(square));
  // Measured before there is a subtitle, as the height to return to once it is emptied.
  const int oneStrip = bar.sizeHint().height();
  bar.setSubtitulo("Seleccionar una entidad");
  EXPECT_EQ(bar.titulo(), "SOLICITANTES");
  EXPECT_EQ(bar.subtitulo(), "Seleccionar una entidad");
  EXPECT_FALSE(bar.picture().isNull());
  EXPECT_GT(bar.sizeHint().height(), oneStrip) << "the subtitle adds its strip";
  bar.setSubtitulo("");
  EXPECT_EQ(bar.sizeHint().height(), oneStrip);
}

}  // namespace
