#pragma once
// The title strip at the head of a page or above a list: a picture, a title on a dark strip
// and, when given, a subtitle on a lighter strip beneath. One look for the whole program.

#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;

namespace ke::ui {

class BarraPW2 : public QWidget {
  Q_OBJECT

 public:
  explicit BarraPW2(QWidget* parent = nullptr);

  void setTitulo(const QString& text);
  QString titulo() const;
  // An empty subtitle hides its strip.
  void setSubtitulo(const QString& text);
  QString subtitulo() const;
  // A null icon hides the picture.
  void setPicture(const QIcon& icon);
  QIcon picture() const;
  // Size in points and weight of the title (the pages use 8, 10 and 14).
  void setTitleFont(int pointSize, bool bold);

  QSize sizeHint() const override;

 private:
  QWidget* titleStrip_;
  QLabel* pictureLabel_;
  QLabel* titleLabel_;
  QLabel* subtitleLabel_;
  QIcon picture_;
  void updatePicture();
};

}  // namespace ke::ui
