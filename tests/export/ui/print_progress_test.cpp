// The print from the export dialog's call point with the real progress dialog: its Cancel
// stops the print at once, its messages show above everything once the progress is gone, and
// it says which form is being prepared or printed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/export/imprime_solicitud.h"
#include "app/shell/module_state.h"
#include "app/shell/qt_mensaje.h"
#include "platform/report/print_job.h"
#include "platform/widgets/message_dialog.h"
#include "tests/export/support/print_fixture.h"
#include "tests/support/ui_fixture.h"

namespace {

namespace fs = std::filesystem;

// Two checked projects: forms 1, 2 and 3 (runs 1-3), the page count of both projects' forms
// 4 to 7 (runs 4-11) and their print (runs 12-19).
constexpr int kRuns = 19;

// What the progress dialog says during run r (1 to 19), in Spanish: the number of runs is
// known from the page count on.
QString runLabel(int r) {
  if (r <= 3) return QString("Imprimiendo el impreso %1...").arg(r);
  const int form = 4 + (r - 4) % 4;
  return QString(r <= 11 ? "Preparando el impreso %1 (%2 de %3)..."
                         : "Imprimiendo el impreso %1 (%2 de %3)...")
      .arg(form)
      .arg(r)
      .arg(kRuns);
}

class PrintProgressTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const std::string demo = std::string(KE_RESOURCES_DIR) + "/demo/";
    makeDatabases(
        shell_test::readBytes(demo + "application-demo.sql") + print_fixture::applicationRows(2, 2),
        shell_test::readBytes(demo + "auxiliary-demo.sql"));
    ModVar::gsNif = print_fixture::kNif;
    ModVar::gsDiscrimi = print_fixture::kDiscrimi;
    rpt_ = dir_.path() + "informes/";
    fs::create_directories(rpt_);
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    std::ofstream ini(ModVar::gsFicheroIni);
    ini << "[Informes]\nUBIRPT=" << rpt_ << "\n";
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "RPT0" + std::to_string(i) + ".json";
      fs::copy_file(std::string(KE_RESOURCES_DIR) + "/reports/" + name, rpt_ + name);
      ini << "RPT0" << i << "=" << name << "\n";
    }
    pdfDir_ = dir_.path() + "pdf/";
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(pdfDir_));
    owner_.resize(600, 400);
    owner_.show();
  }
  void TearDown() override {
    owner_.hide();
    qunsetenv("KEIL05_PRINT_PDF_DIR");
    UiTest::TearDown();
  }

  int pdfs() const {
    int n = 0;
    if (fs::exists(pdfDir_)) {
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(pdfDir_)) ++n;
    }
    return n;
  }

  static QProgressDialog* visibleProgress() {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) return p;
    }
    return nullptr;
  }
  static QProgressDialog* anyProgress() {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* p = qobject_cast<QProgressDialog*>(w)) return p;
    }
    return nullptr;
  }
  static ke::ui::MessageDialog* visibleBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* b = qobject_cast<ke::ui::MessageDialog*>(w); b && b->isVisible()) return b;
    }
    return nullptr;
  }

  // Runs the print with `poll` called every few milliseconds while it runs.
  void print(const std::function<void()>& poll, int everyMs = 5) {
    QTimer timer;
    timer.setInterval(everyMs);
    QObject::connect(&timer, &QTimer::timeout, poll);
    timer.start();
    ke::exporting::Imprime_Solicitud(&owner_);
    timer.stop();
  }

  QWidget owner_;
  std::string rpt_, pdfDir_;
};

// A click the user makes while the print is busy: queued, and seen only when the print looks
// at its events.
void userClick(QAbstractButton* button) {
  const QPointF at = QPointF(button->rect().center());
  const QPointF global = QPointF(button->mapToGlobal(at.toPoint()));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                      Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                      Qt::LeftButton, Qt::NoButton, {}));
}

TEST_F(PrintProgressTest, CancelPrintsNoFurtherForm) {
  // After the k-th run: a form on the printer, a page count, the first and a later form of
  // the second pass.
  for (int k : {1, 3, 6, 12, 15}) {
    SCOPED_TRACE("cancel after run " + std::to_string(k));
    fs::remove_all(pdfDir_);
    int atClick = -1;
    bool clicked = false;
    print(
        [&] {
          QProgressDialog* progress = anyProgress();
          // Run k + 1 has just begun: k runs are done.
          if (!clicked && progress && progress->labelText() == runLabel(k + 1)) {
            clicked = true;
            atClick = pdfs();
            progress->show();  // shown from the start, as after its delay
            userClick(progress->findChild<QPushButton*>());
          }
          if (ke::ui::MessageDialog* box = visibleBox()) {
            EXPECT_EQ(box->windowTitle(), "IMPRESION");
            box->button(ke::ui::MessageDialog::Answer::Acknowledged)->click();
          }
        },
        0);  // at every look at the events: a page count can take less than a timer tick
    ASSERT_TRUE(clicked);
    EXPECT_EQ(pdfs(), atClick);
    EXPECT_EQ(anyProgress(), nullptr);
  }
}

TEST_F(PrintProgressTest, MessagesShowAboveEverythingOnceTheProgressIsGone) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* title;
  };
  std::vector<Case> cases = {
      {"auxiliary database unreadable", [this] { fs::remove(dir_.file(ModVar::gsBaseAX)); },
       "IMPRESION"},
      {"template error", [this] { std::ofstream(rpt_ + "RPT01.json") << "{ not a template"; },
       "Impresión de la solicitud"},
  };
  if (ke::report::defaultPrinter().empty()) {
    cases.push_back({"no default printer", [] { qunsetenv("KEIL05_PRINT_PDF_DIR"); },
                     "Impresión de la solicitud"});
  }
  ModVar::goMensaje = std::make_unique<ke::shell::QtMensaje>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    QString title;
    bool progressWithBox = false, boxOnTop = true;
    QElapsedTimer open;
    print([&] {
      ke::ui::MessageDialog* box = visibleBox();
      if (!box) return;
      if (!open.isValid()) open.start();
      title = box->windowTitle();
      progressWithBox = progressWithBox || visibleProgress() || anyProgress();
      boxOnTop = boxOnTop && QApplication::activeModalWidget() == box;
      // Open past the progress dialog's own delay, so a dialog that showed late would be seen.
      if (open.elapsed() > 700) box->button(ke::ui::MessageDialog::Answer::Acknowledged)->click();
    });
    EXPECT_EQ(title, c.title);
    EXPECT_FALSE(progressWithBox);
    EXPECT_TRUE(boxOnTop);
    EXPECT_EQ(pdfs(), 0);
  }
}

// The label names the form and what is done with it, run by run, in the user's language.
TEST_F(PrintProgressTest, ProgressSaysWhichFormIsPreparedOrPrinted) {
  for (bool basque : {false, true}) {
    SCOPED_TRACE(basque ? "eu" : "es");
    if (basque) useBasque();
    fs::remove_all(pdfDir_);
    std::vector<QString> labels;
    print(
        [&] {
          if (QProgressDialog* p = anyProgress();
              p && p->labelText() != "Preparando la impresión..." &&
              p->labelText() != "Inprimaketa prestatzen..." &&
              (labels.empty() || labels.back() != p->labelText()))
            labels.push_back(p->labelText());
        },
        0);
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(kRuns));
    if (!basque) {
      for (int r = 1; r <= kRuns; ++r) EXPECT_EQ(labels[r - 1], runLabel(r)) << r;
    } else {
      EXPECT_EQ(labels[0], "1. inprimakia inprimatzen...");
      EXPECT_EQ(labels[4], "5. inprimakia prestatzen (5/19)...");
      EXPECT_EQ(labels[18], "7. inprimakia inprimatzen (19/19)...");
    }
    EXPECT_EQ(pdfs(), 11);
  }
}

}  // namespace
