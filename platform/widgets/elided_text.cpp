/*
 * Keeps a label's whole text in a dynamic property and shows only what fits. The first
 * setElidedText prepares the label and gives it an event filter, which cuts the text afresh from
 * the property after each resize or font change.
 */
#include "platform/widgets/elided_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace ke::ui {
namespace {

// Its presence also tells that the label has been prepared.
constexpr const char* kFullText = "keFullText";

void refresh(QLabel* label) {
  const QString full = label->property(kFullText).toString();
  const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
  const QString shown = label->fontMetrics().elidedText(full, Qt::ElideRight, std::max(room, 0));
  label->setText(shown);
  label->setToolTip(shown == full ? QString() : full);
}

class Follower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
      refresh(static_cast<QLabel*>(watched));
    // The label still has to handle the event itself.
    return false;
  }
};

}  // namespace

void setElidedText(QLabel* label, const QString& text) {
  if (!label->property(kFullText).isValid()) {
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    // Ignored width keeps the shown text from driving the layout, which would otherwise resize the
    // label in answer to its own cut.
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    label->installEventFilter(new Follower(label));
  }
  label->setProperty(kFullText, text);
  refresh(label);
}

QString fullText(const QLabel* label) {
  const QVariant v = label->property(kFullText);
  return v.isValid() ? v.toString() : label->text();
}

}  // namespace ke::ui
