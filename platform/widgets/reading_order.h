#pragma once
// The keyboard path through a form: Tab visits its controls in reading order (top to bottom,
// left to right along a row, the controls of a frame or a tab together, in the frame's own
// reading order), an option group takes the focus once (at its chosen option, or its first
// while none is chosen; the arrow keys move within it), and a form opens with the focus in its
// first input.

class QWidget;

namespace ke::ui {

// Sets the Tab order of every control under `form` to its reading order, and makes each group
// of exclusive options one stop. Controls added later keep Qt's order after the others.
void setReadingOrder(QWidget* form);

// The first control of `form` in reading order that takes typed input (a box, a list, an
// option), else its first button; nullptr when none can take the focus now.
QWidget* firstInput(QWidget* form);

}  // namespace ke::ui
