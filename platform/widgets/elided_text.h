#pragma once
// A text whose length comes from the data (a name in the status bar or a title strip) on one
// line: cut with "…" where it is wider than its label, the whole text then in the label's
// tip. The label follows its width when it is resized, and never asks its layout for more.

#include <QString>

class QLabel;

namespace ke::ui {

void setElidedText(QLabel* label, const QString& text);
// The whole text last given to setElidedText (the label's own text if none was).
QString fullText(const QLabel* label);

}  // namespace ke::ui
