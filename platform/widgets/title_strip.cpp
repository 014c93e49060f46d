/*
 * Builds a two-row banner from plain labels: a dark row with an optional picture and the title,
 * and a paler row beneath that takes space only while there is a subtitle. Texts go in and come
 * back through the eliding helpers, because a label may be showing a shortened form. Picture and
 * title font meet in updatePicture, which sizes the icon from the title's font metrics, so a
 * change of either runs it again. sizeHint adds up the rows in use, and the fixed vertical policy
 * makes that sum the height.
 */
#include "platform/widgets/title_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/elided_text.h"

namespace ke::ui {
namespace {

const QColor kTitleBack(0x1F, 0x3A, 0x5F);  // dark blue
const QColor kTitleText(0xFF, 0xFF, 0xFF);
const QColor kSubtitleBack(0xDC, 0xE6, 0xF2);  // pale blue
const QColor kSubtitleText(0x1F, 0x3A, 0x5F);

void paintStrip(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, text);
  w->setPalette(p);
  // Without this a plain child widget paints no background of its own, and the Window colour would
  // not show.
  w->setAutoFillBackground(true);
}

}  // namespace

BarraPW2::BarraPW2(QWidget* parent)
    : QWidget(parent),
      titleStrip_(new QWidget(this)),
      pictureLabel_(new QLabel(titleStrip_)),
      titleLabel_(new QLabel(titleStrip_)),
      subtitleLabel_(new QLabel(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleStrip_, 1);
  column->addWidget(subtitleLabel_);

  auto* row = new QHBoxLayout(titleStrip_);
  row->setContentsMargins(6, 1, 6, 1);
  row->setSpacing(6);
  row->addWidget(pictureLabel_);
  row->addWidget(titleLabel_, 1);

  paintStrip(titleStrip_, kTitleBack, kTitleText);
  paintStrip(subtitleLabel_, kSubtitleBack, kSubtitleText);
  titleLabel_->setTextFormat(Qt::PlainText);
  subtitleLabel_->setTextFormat(Qt::PlainText);
  titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  subtitleLabel_->setContentsMargins(6, 1, 6, 1);
  subtitleLabel_->hide();
  pictureLabel_->hide();
  // Comes after the labels are built, as it reads the title's font and updates the picture label.
  setTitleFont(10, true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A title or subtitle may hold a name from the data: one line, cut with its whole text in the
// tip.
void BarraPW2::setTitulo(const QString& text) { setElidedText(titleLabel_, text); }
QString BarraPW2::titulo() const { return fullText(titleLabel_); }

void BarraPW2::setSubtitulo(const QString& text) {
  setElidedText(subtitleLabel_, text);
  subtitleLabel_->setVisible(!text.isEmpty());
}
QString BarraPW2::subtitulo() const { return fullText(subtitleLabel_); }

void BarraPW2::setPicture(const QIcon& icon) {
  picture_ = icon;
  updatePicture();
}
QIcon BarraPW2::picture() const { return picture_; }

void BarraPW2::setTitleFont(int pointSize, bool bold) {
  QFont f = titleLabel_->font();
  // QFont accepts only sizes above zero; any other value keeps the present size and changes just
  // the weight.
  if (pointSize > 0) f.setPointSize(pointSize);
  f.setBold(bold);
  titleLabel_->setFont(f);
  updatePicture();
}

void BarraPW2::updatePicture() {
  if (picture_.isNull()) {
    pictureLabel_->clear();
    pictureLabel_->hide();
    return;
  }
  const int side = std::max(16, titleLabel_->fontMetrics().height());
  pictureLabel_->setPixmap(picture_.pixmap(side, side));
  pictureLabel_->show();
}

QSize BarraPW2::sizeHint() const {
  // Asks isHidden, not isVisible: before the window is shown no child is visible, yet its space
  // must be counted. The 2 is the row's top and bottom margin of 1 each.
  const int title = std::max(titleLabel_->sizeHint().height(),
                             !pictureLabel_->isHidden() ? pictureLabel_->sizeHint().height() : 0) +
                    2;
  const int sub = !subtitleLabel_->isHidden() ? subtitleLabel_->sizeHint().height() : 0;
  return {QWidget::sizeHint().width(), title + sub};
}

}  // namespace ke::ui
