/*
 * Checks a laid-out Qt view and returns its faults as text lines, an empty list meaning that
 * nothing was found. For the geometry, a walker goes down the widget tree, noting controls outside
 * their area and captions too long for their place, and gathers the inputs, whose overlaps are
 * compared only once the walk is done. For the focus order, the Tab chain is first turned into a
 * list starting at its top, then each step is judged by the frames and positions of its two ends.
 * Rectangles are all taken in the view's coordinates, so they can be compared directly.
 */
#include "tests/layout/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

#include "platform/widgets/list_grid.h"

namespace layout_check {
namespace {

// A widget without an object name goes by its class, as in "(QLabel)". The parent's name is put in
// front only when the parent is neither a window nor a direct child of one.
std::string name(const QWidget* w) {
  std::string n = w->objectName().toStdString();
  if (n.empty()) n = std::string("(") + w->metaObject()->className() + ")";
  const QWidget* p = w->parentWidget();
  if (p && !p->objectName().isEmpty() && !p->isWindow() && p->parentWidget() &&
      !p->parentWidget()->isWindow())
    n = p->objectName().toStdString() + "/" + n;
  return n;
}

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string describe(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// mapTo needs the view to be the widget itself or one of its ancestors.
QRect rectIn(const QWidget* w, const QWidget* view) {
  return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
}

// Controls whose insides are their own business.
bool isLeaf(const QWidget* w) {
  // The walk stops at these. Going on into an editable combo box, for example, would gather its
  // inner line edit as a second input overlapping the box.
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const ke::ui::ListGrid*>(w);
}

// Each kind listed here is also a leaf, so the inputs gathered are never nested in one another. A
// scroll area counts only if it can take the focus.
bool isInput(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         (qobject_cast<const QAbstractScrollArea*>(w) && w->focusPolicy() != Qt::NoFocus) ||
         qobject_cast<const ke::ui::ListGrid*>(w);
}

// Takes out the mnemonic marks as Qt shows them: "Save && &Quit" becomes "Save & Quit". The
// doubled ampersands are set aside first, or the removal would take them too.
QString plain(const QString& caption) {
  QString t = caption;
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

int widest(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

// A text cut on purpose: one line ending in "…" with the whole value in the tip.
bool elidedWithTip(const QWidget* w, const QString& text) {
  return text.endsWith(QChar(0x2026)) && !w->toolTip().isEmpty() &&
         w->toolTip().startsWith(text.left(text.size() - 1));
}

class Walker {
 public:
  Walker(QWidget* view, const QRect& area) : view_(view), area_(area) {}

  // `room` is what the children must fit in: the nearest frame, narrowed by the plain containers
  // in between. Being outside the page hides being outside the frame, so a widget gets one of the
  // two findings at most.
  void walk(QWidget* container, const QRect& room) {
    for (QObject* o : container->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // isVisibleTo asks whether the widget would show if the view did, so the view itself may
      // still be hidden.
      if (!w || w->isWindow() || !w->isVisibleTo(view_)) continue;
      const QRect r = rectIn(w, view_);
      if (r.isEmpty()) continue;
      if (!area_.contains(r)) {
        add(w, "lies outside the page area " + describe(area_) + ": " + describe(r));
      } else if (!room.contains(r)) {
        add(w, "lies outside its frame " + name(container) + " " + describe(room) + ": " +
                   describe(r));
      }
      texts(w);
      if (isInput(w)) inputs_.push_back(w);
      if (isLeaf(w)) continue;
      // Only the current page is walked; to check another, the caller must make it current and
      // measure again.
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        tabTitles(tabs);
        if (QWidget* page = tabs->currentWidget()) walk(page, rectIn(page, view_));
        continue;
      }
      // A group box or QFrame sets a new room of its own, so when it sticks out its children are
      // not reported for that as well. A plain container can only narrow the room it was given.
      walk(w, qobject_cast<QGroupBox*>(w) || qobject_cast<QFrame*>(w) ? r : room.intersected(r));
    }
  }

  // Call it once, after the walk: it moves the list out. Each pair is compared once, and inputs
  // that merely touch pass: one 80 px wide at x 0 ends at pixel 79, so a neighbour at x 80 does
  // not intersect it.
  std::vector<std::string> findings() {
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      for (std::size_t j = i + 1; j < inputs_.size(); ++j) {
        const QRect a = rectIn(inputs_[i], view_), b = rectIn(inputs_[j], view_);
        if (a.intersects(b))
          add(inputs_[i], "overlaps " + name(inputs_[j]) + ": " + describe(a) + " " + describe(b));
      }
    return std::move(findings_);
  }

 private:
  void add(const QWidget* w, const std::string& what) {
    findings_.push_back(name(w) + ": " + what);
  }
  void cut(const QWidget* w, const QString& text, int needed, int room) {
    add(w, quoted(text) + " is cut: needs " + std::to_string(needed) + " px, has " +
               std::to_string(room));
  }

  void texts(QWidget* w) {
    const QStyle* st = w->style();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      QString t = l->text();
      if (t.isEmpty() || (l->pixmap().isNull() == false)) return;
      // Rich text is measured without its tags, in the label's own font.
      if (Qt::mightBeRichText(t) && l->textFormat() != Qt::PlainText) {
        QTextDocument d;
        d.setHtml(t);
        t = d.toPlainText();
      }
      const QRect cr =
          l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
      const QFontMetrics fm = l->fontMetrics();
      // A wrapped label gives way in height, so only the height at its present width is checked.
      if (l->wordWrap()) {
        const int h = l->heightForWidth(l->width());
        if (h > l->height()) cut(l, t, h, l->height());
        return;
      }
      if (elidedWithTip(l, t)) return;
      const int need = widest(fm, t);
      if (need > cr.width()) return cut(l, t, need, cr.width());
      const int lines = static_cast<int>(t.count(QLatin1Char('\n'))) + 1;
      // A single line needs no leading. Two pixels are tolerated: a 17 px line passes in 15 px and
      // is reported in 14.
      const int needH = lines == 1 ? fm.height() : fm.lineSpacing() * lines;
      if (needH > cr.height() + 2) cut(l, t, needH, cr.height());
      return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const QString t = plain(b->text());
      if (t.isEmpty()) return;
      const QFontMetrics fm = b->fontMetrics();
      const int tw = widest(fm, t);
      int need = tw;
      if (qobject_cast<QRadioButton*>(b)) {
        need += st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
      } else if (qobject_cast<QCheckBox*>(b)) {
        need += st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
      } else if (auto* tb = qobject_cast<QToolButton*>(b)) {
        const bool icon = !tb->icon().isNull() && tb->toolButtonStyle() != Qt::ToolButtonTextOnly;
        if (icon && tb->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
          // With the icon above the text the height counts too: a 24 px icon and a 16 px font need
          // 46 px.
          const int needH = tb->iconSize().height() + fm.height() + 6;
          if (needH > b->height()) cut(b, t, needH, b->height());
          need += 6;
        } else {
          need += 8 + (icon ? tb->iconSize().width() + 4 : 0);
        }
      } else if (auto* pb = qobject_cast<QPushButton*>(b)) {
        // The icon adds its width and a gap: a 60 px text with a 16 px icon needs 88 px.
        need += 8 + (pb->icon().isNull() ? 0 : pb->iconSize().width() + 4);
      }
      if (need > b->width()) cut(b, t, need, b->width());
      return;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
      const QString t = plain(g->title());
      if (t.isEmpty()) return;
      const int need = g->fontMetrics().horizontalAdvance(t) + 16;
      if (need > g->width()) cut(g, t, need, g->width());
      return;
    }
    if (auto* grid = qobject_cast<ke::ui::ListGrid*>(w)) return headings(grid->view());
    if (auto* table = qobject_cast<QTableView*>(w)) return headings(table);
  }

  // The walk skips the tab bar of a tab widget, so its titles are measured here.
  void tabTitles(QTabWidget* tabs) {
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      const QString t = plain(bar->tabText(i));
      const QRect r = bar->tabRect(i);
      const int need = bar->fontMetrics().horizontalAdvance(t) + 12;
      // right() is the last pixel inside the tab, so in a bar 200 px wide 199 still fits and 200
      // does not.
      if (r.right() >= bar->width() || r.right() >= tabs->width())
        add(tabs, "tab " + quoted(t) + " lies outside the tab row");
      else if (r.width() < need)
        cut(tabs, t, need, r.width());
    }
  }

  void headings(QTableView* view) {
    if (!view || !view->model() || !view->horizontalHeader()->isVisible()) return;
    QHeaderView* h = view->horizontalHeader();
    const QFontMetrics fm = h->fontMetrics();
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      // A section of zero width is taken as hidden, not as a cut heading.
      if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
      const QString t = view->model()->headerData(c, Qt::Horizontal).toString();
      if (t.isEmpty()) continue;
      const int need = widest(fm, t) + margin;
      if (need > h->sectionSize(c))
        add(view->parentWidget() && qobject_cast<ke::ui::ListGrid*>(view->parentWidget())
                ? view->parentWidget()
                : view,
            "heading " + quoted(t) + " is cut: needs " + std::to_string(need) + " px, has " +
                std::to_string(h->sectionSize(c)));
    }
  }

  QWidget* view_;
  QRect area_;
  std::vector<QWidget*> inputs_;
  std::vector<std::string> findings_;
};

// The nearest group box, tab page or drawn frame holding a control.
const QWidget* frameOf(const QWidget* w, const QWidget* view) {
  // The test for exactly QFrame keeps out its subclasses, such as labels and stacked widgets. A
  // control in no frame belongs to the view.
  for (const QWidget* p = w->parentWidget(); p && p != view; p = p->parentWidget()) {
    if (qobject_cast<const QGroupBox*>(p)) return p;
    if (p->parentWidget() && qobject_cast<const QStackedWidget*>(p->parentWidget())) return p;
    const auto* f = qobject_cast<const QFrame*>(p);
    if (f && f->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::NoFrame)
      return p;
  }
  return view;
}

}  // namespace

std::vector<std::string> geometryFindings(QWidget* view, const QRect& area) {
  Walker walker(view, area);
  walker.walk(view, area);
  return walker.findings();
}

std::vector<QWidget*> tabChain(QWidget* view) {
  std::vector<QWidget*> chain;
  QWidget* w = view;
  // The focus chain runs through the whole window, so widgets outside the view are passed over
  // until it comes round to the view. The limit ends the loop if it never does.
  for (int guard = 0; guard < 2000; ++guard) {
    w = w->nextInFocusChain();
    if (!w || w == view) break;
    if (!view->isAncestorOf(w) || !w->isVisibleTo(view) || !w->isEnabled()) continue;
    // A widget with a focus proxy hands its focus on, so it is no stop of its own.
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) continue;
    chain.push_back(w);
  }
  // The chain is a ring: it is read from where it wraps, its longest jump upwards.
  if (chain.empty()) return chain;
  auto first = chain.begin();
  int jump = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // With tops at 120, 160, 10 and 60 the longest jump up is 150, from 160 to 10, so the list
    // starts at 10. If no step goes up, the order stays as it was.
    const int up = rectIn(chain[i], view).top() - rectIn(chain[(i + 1) % chain.size()], view).top();
    if (up > jump) {
      jump = up;
      first = chain.begin() + static_cast<long>((i + 1) % chain.size());
    }
  }
  std::rotate(chain.begin(), first, chain.end());
  return chain;
}

std::vector<std::string> focusFindings(QWidget* view) {
  std::vector<std::string> out;
  const std::vector<QWidget*> chain = tabChain(view);
  std::vector<const QWidget*> leftFrames;
  // The step from the last control back to the first is not judged.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const QWidget* a = chain[i];
    const QWidget* b = chain[i + 1];
    const QWidget* fa = frameOf(a, view);
    const QWidget* fb = frameOf(b, view);
    if (fa != fb) {
      // Once Tab leaves a frame it does not come back into it.
      if (std::find(leftFrames.begin(), leftFrames.end(), fb) != leftFrames.end())
        out.push_back(name(b) + ": Tab comes back into " + name(fb) + " from " + name(a));
      // Going into a nested frame does not leave the outer one, so Tab may return from it. The
      // nested frame has then been left, and a second entry is reported.
      if (!fa->isAncestorOf(fb)) leftFrames.push_back(fa);
      continue;
    }
    const QRect ra = rectIn(a, view), rb = rectIn(b, view);
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    const bool above = rb.bottom() <= ra.top();
    // Within a frame, a step is backwards if it goes to a row above, or to the left in the same
    // row. From x 100 to a control ending at x 89 beside it is reported; going left to a lower row
    // is not.
    if (above || (sameRow && rb.right() <= ra.left() && rb.center().y() >= ra.top()))
      out.push_back("Tab goes from " + name(a) + " " + describe(ra) + " back to " + name(b) + " " +
                    describe(rb));
  }
  return out;
}

}  // namespace layout_check
