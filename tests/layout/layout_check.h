#pragma once
// The checks a shown page or dialog must pass, whatever the data and the language:
// - every visible control lies inside the page area and inside the frame or tab holding it;
// - every caption, label, button, option, frame and tab title and column heading is whole (a
//   text that comes from the data may instead end in "…" with the whole value in its tip);
// - no two visible input controls overlap;
// - Tab goes through the controls in reading order: top to bottom, left to right along a row,
//   the boxes of a frame together.
// Each finding is one line naming the control and its text.

#include <QRect>
#include <string>
#include <vector>

class QWidget;

namespace layout_check {

std::vector<std::string> geometryFindings(QWidget* view, const QRect& area);
std::vector<std::string> focusFindings(QWidget* view);

// The controls that take the focus by Tab, in the order Tab visits them (an option group
// counts once: the focus enters it at one option).
std::vector<QWidget*> tabChain(QWidget* view);

}  // namespace layout_check
