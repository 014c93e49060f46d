#include "platform/widgets/reading_order.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ke::ui {
namespace {

bool takesTab(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

QRect rectIn(const QWidget* w, const QWidget* form) {
  return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}

struct Unit {
  QRect rect;
  std::vector<QWidget*> controls;
};

// Top to bottom, a row left to right. A row is the topmost unit and those whose middle lies
// above the bottom of every unit of the row so far: the boxes beside a tall list each make a
// row with the list's first line, and then rows of their own.
void sortUnits(std::vector<Unit>& units) {
  // Of two units level at the top, the left one leads the row: a tall list takes the boxes
  // beside its first line into its row, a tall button right of two boxes follows both.
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                        : a.rect.left() < b.rect.left();
  });
  std::vector<Unit> out;
  std::size_t i = 0;
  while (i < units.size()) {
    int bottom = units[i].rect.bottom();
    std::size_t j = i + 1;
    while (j < units.size() && units[j].rect.center().y() < bottom) {
      bottom = std::min(bottom, units[j].rect.bottom());
      ++j;
    }
    std::stable_sort(units.begin() + static_cast<long>(i), units.begin() + static_cast<long>(j),
                     [](const Unit& a, const Unit& b) { return a.rect.left() < b.rect.left(); });
    for (std::size_t k = i; k < j; ++k) out.push_back(std::move(units[k]));
    i = j;
  }
  units = std::move(out);
}

// A frame whose controls go together: a group box, a tab, a drawn frame. Other containers
// are only a way of building the form: their controls read as if they were the form's own.
bool isFrame(const QWidget* w) {
  if (qobject_cast<const QGroupBox*>(w)) return true;
  if (w->parentWidget() && qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;
  const auto* f = qobject_cast<const QFrame*>(w);
  return f && f->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::NoFrame &&
         f->frameShape() != QFrame::HLine && f->frameShape() != QFrame::VLine;
}

void collect(std::vector<Unit>& units, QWidget* container, QWidget* form);

std::vector<QWidget*> ordered(QWidget* container, QWidget* form);

void addChild(std::vector<Unit>& units, QWidget* w, QWidget* form) {
  if (w->isWindow()) return;
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    // The tab row, then each tab's controls in the order of the tabs.
    Unit u{rectIn(tabs, form), {}};
    if (takesTab(tabs->tabBar())) u.controls.push_back(tabs->tabBar());
    for (int i = 0; i < tabs->count(); ++i) {
      const std::vector<QWidget*> page = ordered(tabs->widget(i), form);
      u.controls.insert(u.controls.end(), page.begin(), page.end());
    }
    if (!u.controls.empty()) units.push_back(std::move(u));
    return;
  }
  if (takesTab(w)) {
    units.push_back({rectIn(w, form), {w}});
    return;
  }
  if (!isFrame(w)) return collect(units, w, form);
  std::vector<QWidget*> inner = ordered(w, form);
  if (!inner.empty()) units.push_back({rectIn(w, form), std::move(inner)});
}

void collect(std::vector<Unit>& units, QWidget* container, QWidget* form) {
  for (QObject* o : container->children())
    if (auto* w = qobject_cast<QWidget*>(o)) addChild(units, w, form);
}

std::vector<QWidget*> ordered(QWidget* container, QWidget* form) {
  std::vector<Unit> units;
  collect(units, container, form);
  sortUnits(units);
  std::vector<QWidget*> out;
  for (Unit& u : units) out.insert(out.end(), u.controls.begin(), u.controls.end());
  return out;
}

// One Tab stop per group of exclusive options: the chosen one, or the first while none is.
class OptionGroup : public QObject {
 public:
  OptionGroup(QWidget* parent, std::vector<QRadioButton*> options)
      : QObject(parent), options_(std::move(options)) {
    for (QRadioButton* o : options_)
      connect(o, &QAbstractButton::toggled, this, [this] { update(); });
    update();
  }

 private:
  void update() {
    QRadioButton* stop = options_.front();
    for (QRadioButton* o : options_)
      if (o->isChecked()) stop = o;
    for (QRadioButton* o : options_)
      o->setFocusPolicy(o == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  std::vector<QRadioButton*> options_;
};

void groupOptions(QWidget* form) {
  std::vector<QWidget*> parents;
  for (QRadioButton* r : form->findChildren<QRadioButton*>())
    if (r->parentWidget() &&
        std::find(parents.begin(), parents.end(), r->parentWidget()) == parents.end())
      parents.push_back(r->parentWidget());
  for (QWidget* p : parents) {
    if (p->property("keOptionGroup").toBool()) continue;
    p->setProperty("keOptionGroup", true);
    std::vector<QRadioButton*> options;
    for (QRadioButton* r : p->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
      if (r->autoExclusive() && r->focusPolicy() != Qt::NoFocus) options.push_back(r);
    if (options.size() < 2) continue;
    std::stable_sort(options.begin(), options.end(), [form](QRadioButton* a, QRadioButton* b) {
      const QRect ra = rectIn(a, form), rb = rectIn(b, form);
      return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    new OptionGroup(p, std::move(options));
  }
}

bool isButton(const QWidget* w) {
  return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

}  // namespace

void setReadingOrder(QWidget* form) {
  groupOptions(form);
  const std::vector<QWidget*> order = ordered(form, form);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* firstInput(QWidget* form) {
  QWidget* button = nullptr;
  for (QWidget* w : ordered(form, form)) {
    if (!w->isVisibleTo(form) || !w->isEnabled() || !takesTab(w)) continue;
    const auto* box = qobject_cast<const QLineEdit*>(w);
    if (!isButton(w) && !(box && box->isReadOnly())) return w;
    if (!button) button = w;
  }
  return button;
}

}  // namespace ke::ui
