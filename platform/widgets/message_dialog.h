#pragma once
// A plain message box: a title, a text, the standard icon of its kind and either one
// acknowledge button or Yes and No, captioned in the user's language by the caller.
// It shows the normal pointer while it is open, even under an hourglass.

#include <QDialog>
#include <QString>

class QAbstractButton;

namespace ke::ui {

class MessageDialog : public QDialog {
  Q_OBJECT

 public:
  // Kinds and button sets as the program numbers them.
  enum Kind { Warning = 0, Error = 1, Information = 2, Question = 3 };
  enum ButtonSet { Acknowledge = 0, YesNo = 4 };
  enum class Answer { Acknowledged, Yes, No };

  struct Captions {
    QString acknowledge;
    QString yes;
    QString no;
  };

  // A kind outside 0-3 shows no icon; a button set other than 4 shows one acknowledge button.
  MessageDialog(const QString& title, const QString& text, int kind, int buttons,
                const Captions& captions, QWidget* parent = nullptr);

  // Shows the dialog modally and returns the button pressed. Closing it otherwise (Escape,
  // the window's close button) answers No, or Acknowledged when there is one button.
  Answer run();
  static Answer ask(QWidget* parent, const QString& title, const QString& text, int kind,
                    int buttons, const Captions& captions);

  Answer answer() const { return answer_; }
  // The button that gives an answer; nullptr when the dialog has no such button.
  QAbstractButton* button(Answer answer) const;

 public slots:
  // Closing without a button: No, or Acknowledged when there is one button.
  void reject() override;

 private:
  void choose(Answer answer);

  bool yesNo_;
  Answer answer_;
  QAbstractButton* acknowledge_ = nullptr;
  QAbstractButton* yes_ = nullptr;
  QAbstractButton* no_ = nullptr;
};

}  // namespace ke::ui
