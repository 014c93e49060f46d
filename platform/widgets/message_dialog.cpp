/*
 * Builds a modal message box and turns the way it is closed into one answer. The constructor lays
 * out the icon, text and buttons, and connects each button to choose(), which stores the answer
 * and ends the dialog; closing by other means goes through reject(). Both set the answer before
 * the event loop in run() ends, so run() can return it.
 */
#include "platform/widgets/message_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ke::ui {

// The answer starts as the one for closing without a button. Its initialiser reads yesNo_, so
// yesNo_ must stay declared before answer_ in the class.
MessageDialog::MessageDialog(const QString& title, const QString& text, int kind, int buttons,
                             const Captions& captions, QWidget* parent)
    : QDialog(parent),
      yesNo_(buttons == YesNo),
      answer_(yesNo_ ? Answer::No : Answer::Acknowledged) {
  setWindowTitle(title);
  // Title and close only: the box is neither minimised nor maximised.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  column->addLayout(row);

  // SP_CustomBase marks "no icon": an unlisted kind leaves it in place and no icon label is added.
  QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
  switch (kind) {
    case Warning:
      pixmap = QStyle::SP_MessageBoxWarning;
      break;
    case Error:
      pixmap = QStyle::SP_MessageBoxCritical;
      break;
    case Information:
      pixmap = QStyle::SP_MessageBoxInformation;
      break;
    case Question:
      pixmap = QStyle::SP_MessageBoxQuestion;
      break;
    default:
      break;
  }
  if (pixmap != QStyle::SP_CustomBase) {
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
  }
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Wide enough for the whole title beside the window manager's buttons.
  QFont titleFont = font();
  titleFont.setBold(true);
  // A bold title 150 pixels wide gives max(280, 250) = 280; one of 300 gives 400.
  label->setMinimumWidth(qMax(280, QFontMetrics(titleFont).horizontalAdvance(title) + 100));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(label, 1);

  auto* buttonsRow = new QHBoxLayout;
  buttonsRow->addStretch(1);
  column->addLayout(buttonsRow);
  // The click handler copies the answer, because it runs after this constructor has returned.
  auto make = [&](const QString& caption, const QString& fallback, Answer answer) {
    auto* b = new QPushButton(caption.isEmpty() ? fallback : caption, this);
    connect(b, &QPushButton::clicked, this, [this, answer] { choose(answer); });
    buttonsRow->addWidget(b);
    return b;
  };
  if (yesNo_) {
    yes_ = make(captions.yes, QStringLiteral("Sí"), Answer::Yes);
    no_ = make(captions.no, QStringLiteral("No"), Answer::No);
    static_cast<QPushButton*>(yes_)->setDefault(true);
    yes_->setFocus();
  } else {
    acknowledge_ = make(captions.acknowledge, QStringLiteral("Aceptar"), Answer::Acknowledged);
    static_cast<QPushButton*>(acknowledge_)->setDefault(true);
    acknowledge_->setFocus();
  }
  buttonsRow->addStretch(1);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QAbstractButton* MessageDialog::button(Answer answer) const {
  switch (answer) {
    case Answer::Acknowledged:
      return acknowledge_;
    case Answer::Yes:
      return yes_;
    case Answer::No:
      return no_;
  }
  return nullptr;
}

// done() does not pass through reject(), so the answer stored here is kept.
void MessageDialog::choose(Answer answer) {
  answer_ = answer;
  done(answer == Answer::No ? QDialog::Rejected : QDialog::Accepted);
}

// The result code is Rejected even when the answer is Acknowledged; callers should go by the
// answer, not the code.
void MessageDialog::reject() {
  answer_ = yesNo_ ? Answer::No : Answer::Acknowledged;
  QDialog::reject();
}

MessageDialog::Answer MessageDialog::run() {
  // Override cursors form a stack: the restore after exec() removes only this arrow, and a
  // caller's hourglass shows again.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  exec();
  QApplication::restoreOverrideCursor();
  return answer_;
}

MessageDialog::Answer MessageDialog::ask(QWidget* parent, const QString& title, const QString& text,
                                         int kind, int buttons, const Captions& captions) {
  MessageDialog dialog(title, text, kind, buttons, captions, parent);
  return dialog.run();
}

}  // namespace ke::ui
