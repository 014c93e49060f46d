/*
 * Lets a test drive the program through its real windows and read back what it shows and stores.
 * runUntil() turns the event loop while a scenario waits, and the timer in Modals fires within
 * those turns or within a modal window's own loop. Expected answers are queued in advance and used
 * in order; mismatches are collected in a list, not thrown. The text functions compare visible
 * captions with the string table, and the remaining functions read results from databases, PDF
 * files and the admin tool.
 */
#include "tests/e2e/driver.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <map>

#include "resources/strings/string_table.h"

namespace e2e {

// The limit counts turns, not time: a turn lasts up to about 5 ms but ends at once when no event
// is waiting.
bool runUntil(const std::function<bool()>& done, int turns) {
  for (int i = 0; i < turns; ++i) {
    if (done()) return true;
    // Sent explicitly, because processEvents() alone does not carry out a deleteLater() made
    // outside a running event loop. Closed pages would otherwise linger.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // A last look after the final turn, so even zero turns test the condition once.
  return done();
}

QWidget* findVisible(const std::function<bool(QWidget*)>& match) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (match(top)) return top;
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (w->isVisible() && match(w)) return w;
    }
  }
  return nullptr;
}

Modals::Modals() {
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  timer_.start(5);
}

Modals::~Modals() { timer_.stop(); }

void Modals::expect(std::string what, Answer answer) {
  queue_.push_back({std::move(what), std::move(answer)});
}

void Modals::expectMessage(const QString& text, const QString& button) {
  expect("message \"" + text.toStdString() + "\"", [text, button](QWidget* modal) {
    bool hasText = false;
    for (QLabel* l : modal->findChildren<QLabel*>()) {
      if (l->text().contains(text)) hasText = true;
    }
    if (!hasText) return false;
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
      // The mnemonic mark is removed from a copy of the caption, so "&Aceptar" matches "Aceptar".
      // Returning false without a click lets tick() ask again later.
      if (b->isVisible() && b->text().remove(QLatin1Char('&')) == button) {
        b->click();
        return true;
      }
    }
    return false;
  });
}

namespace {
std::string describe(QWidget* w) {
  std::string out = w->metaObject()->className();
  out += " \"" + w->windowTitle().toStdString() + "\":";
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->text().isEmpty()) out += " [" + l->text().toStdString() + "]";
  }
  return out;
}
void closeModal(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w)) {
    d->reject();
  } else {
    w->close();
  }
}
}  // namespace

void Modals::tick() {
  if (answering_) return;
  QWidget* modal = QApplication::activeModalWidget();
  // The window answered last may still be closing; skipping it keeps it from using up the next
  // expectation. last_ is a QPointer, so it turns null when that window is deleted.
  if (!modal || !modal->isVisible() || modal == last_) {
    unexpectedTurns_ = 0;
    return;
  }
  // A window that is not (yet) the one expected is given many turns: while one modal window
  // closes and the next opens, the one beneath is active for a moment.
  if (queue_.empty()) {
    // At one tick per 5 ms, 400 turns are about two seconds.
    if (++unexpectedTurns_ < 400) return;
    failures_.push_back("unexpected modal window: " + describe(modal));
    unexpectedTurns_ = 0;
    last_ = modal;
    closeModal(modal);
    return;
  }
  // Holds back further ticks until the queued answer starts, so one window is not answered twice.
  answering_ = true;
  // Answered from a fresh turn of the event loop: an answer that opens a further modal window
  // must not run inside this timer's handler.
  QTimer::singleShot(0, &timer_, [this, guard = QPointer<QWidget>(modal)] {
    // Cleared before the answer runs, because the answer may open another modal window whose own
    // loop needs tick() to work.
    answering_ = false;
    QWidget* modal = guard.data();
    if (!modal || !modal->isVisible()) return;
    // Taken off the queue before it is used, so that a window opened by this answer meets the
    // expectation after it. The queue cannot be empty: tick() checked it, and nothing else removes
    // entries.
    Expected next = std::move(queue_.front());
    queue_.pop_front();
    // From here on a further modal window that the answer opens is answered in turn.
    last_ = modal;
    // Runs again on each retry, so the handler must accept seeing the same window several times.
    if (onEachWindow) onEachWindow(modal);
    if (next.answer(modal)) {
      unexpectedTurns_ = 0;
      return;
    }
    if (++unexpectedTurns_ < 400) {
      last_ = nullptr;  // asked again on a later turn
      // Back to the front, which keeps the order of the expectations.
      queue_.push_front(std::move(next));
      return;
    }
    unexpectedTurns_ = 0;
    failures_.push_back("expected " + next.what + ", found " + describe(modal));
    closeModal(modal);
  });
}

std::vector<QString> shownTexts(QWidget* window) {
  std::vector<QString> out;
  auto add = [&](const QString& t) {
    QString s = t;
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    if (!s.isEmpty()) out.push_back(s);
  };
  std::vector<QWidget*> all{window};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isVisible()) all.push_back(w);
  }
  for (QWidget* w : all) {
    // Child widgets can carry a title that is not shown, so only real windows add theirs.
    if (w->isWindow()) add(w->windowTitle());
    if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
    }
    if (auto* v = qobject_cast<QTableView*>(w); v && v->model()) {
      for (int c = 0; c < v->model()->columnCount(); ++c) {
        if (!v->isColumnHidden(c)) add(v->model()->headerData(c, Qt::Horizontal).toString());
      }
    }
    for (QAction* a : w->actions()) {
      if (a->isVisible()) add(a->text());
    }
  }
  return out;
}

std::vector<std::string> spanishTexts(QWidget* window) {
  // Spanish texts whose Basque text differs, trimmed as the screens show them.
  static const std::map<QString, int> spanish = [] {
    std::map<QString, int> m;
    for (int n : ke::res::numbers()) {
      const std::string es = ke::res::textFor(ke::res::kSpanish, n);
      const std::string eu = ke::res::textFor(ke::res::kBasque, n);
      if (es.empty() || eu.empty() || es == eu) continue;
      QString s = QString::fromStdString(es);
      s.remove(QLatin1Char('&'));
      s = s.trimmed();
      // Compared again after trimming: two texts that differ only in a mnemonic mark or outer
      // spaces look alike on screen and would give false alarms.
      if (!s.isEmpty() && s != QString::fromStdString(eu).remove(QLatin1Char('&')).trimmed())
        m.emplace(s, n);
    }
    return m;
  }();
  std::vector<std::string> out;
  for (const QString& t : shownTexts(window)) {
    // Only a whole caption matches; a Spanish text inside a longer caption is not found.
    if (auto it = spanish.find(t); it != spanish.end()) {
      out.push_back(std::string(window->metaObject()->className()) + ": \"" + t.toStdString() +
                    "\" (" + std::to_string(it->second) + ")");
    }
  }
  return out;
}

std::string query(const std::string& database, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, so it is closed here too. Errors are
    // returned as text and so appear in the failed comparison.
    sqlite3_close(db);
    return "cannot open " + database;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    result = std::string("cannot prepare: ") + sqlite3_errmsg(db);
  } else if (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    result = t ? reinterpret_cast<const char*>(t) : "NULL";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return result;
}

std::string pdfText(const std::string& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(file), QStringLiteral("-")});
  // Also false when the tool cannot be started or takes longer than a minute.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().toStdString();
}

std::string makeDemoFolder(const char* adminTool, const std::string& folder, std::string* why) {
  QProcess admin;
  admin.start(QString::fromUtf8(adminTool),
              {QStringLiteral("demo"), QString::fromStdString(folder)});
  if (!admin.waitForFinished(60000) || admin.exitStatus() != QProcess::NormalExit ||
      admin.exitCode() != 0) {
    *why = "the admin tool failed: " + admin.readAllStandardError().toStdString();
    return {};
  }
  // On success the tool's standard output is the path of the configuration file; trimming removes
  // the line end.
  return admin.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace e2e
