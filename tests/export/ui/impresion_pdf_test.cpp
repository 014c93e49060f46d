// The printing with the program's report engine and the application's templates: the page
// counts of the first pass hold for the second, and the numbered PDFs carry the total of the
// set and the seal.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/export/impresion.h"
#include "app/export/imprime_solicitud.h"
#include "app/shell/module_state.h"
#include "platform/widgets/message_dialog.h"
#include "tests/export/support/engine_log.h"
#include "tests/export/support/print_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::test::commandOutput;
using ke::test::pdfPages;

namespace fs = std::filesystem;
using ke::exporting::PrintResult;

// Expenses of each kind per project: the expense report of each project then takes seven
// pages (between about 153 and 180 rows it does), and the set 2 x (1 + 1 + 7 + 1) = 20.
constexpr int kExpenses = 165;

using ke::test::EngineLog;

// Lets a given number of reports through and then asks to stop. With 12, twelve calls of advance
// bring left_ to 0, which still goes on, and the thirteenth makes it -1 and cancels. The cancel
// test expects exactly 12 runs, so advance has to be called before the run it announces.
class CancelAfter final : public ke::exporting::PrintProgress {
 public:
  explicit CancelAfter(int runs) : left_(runs) {}
  void setTotal(int) override {}
  void advance(int, bool) override { --left_; }
  bool cancelled() override { return left_ < 0; }

 private:
  int left_;
};

// Runs the print on real databases and templates, with the surroundings held fixed: the date is
// constant, message boxes are collected as text, and the printed pages become PDF files in a
// folder of the test. engine_ keeps a record of each run for the tests to compare with those
// files.
class ImpresionPdfTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const std::string demo = std::string(KE_RESOURCES_DIR) + "/demo/";
    // The demo rows must come first, because applicationRows deletes and replaces some of them.
    // The 2 asks for two checked projects, numbers 10 and 11.
    makeDatabases(shell_test::readBytes(demo + "application-demo.sql") +
                      print_fixture::applicationRows(2, kExpenses),
                  shell_test::readBytes(demo + "auxiliary-demo.sql"));
    ModVar::gsNif = print_fixture::kNif;
    ModVar::gsDiscrimi = print_fixture::kDiscrimi;
    ModVar::gsHash = "9F8E7D6C5B4A3921";
    const std::string rpt = dir_.path() + "informes/";
    fs::create_directories(rpt);
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    // The stream is flushed and closed when SetUp returns, so the test body finds the file
    // complete.
    std::ofstream ini(ModVar::gsFicheroIni);
    ini << "[Informes]\nUBIRPT=" << rpt << "\n";
    // Copies the seven templates and names each in the ini file, as in RPT01=RPT01.json.
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "RPT0" + std::to_string(i) + ".json";
      fs::copy_file(std::string(KE_RESOURCES_DIR) + "/reports/" + name, rpt + name);
      ini << "RPT0" << i << "=" << name << "\n";
    }
    pdfDir_ = dir_.path() + "pdf/";
    // The environment belongs to the whole process, so TearDown takes the variable out again for
    // other tests.
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(pdfDir_));
    services_.engine = &engine_;
    // The first test looks for this date in words, 5 de marzo de 2005, in the entity's form.
    services_.today = [] {
      return std::chrono::year_month_day{std::chrono::year{2005}, std::chrono::March,
                                         std::chrono::day{5}};
    };
    // Recorded as "title: text" and not shown, so no test waits for a click.
    services_.plainBox = [this](const std::string& t, const std::string& x) {
      boxes_.push_back(t + ": " + x);
    };
  }
  void TearDown() override {
    // KEIL05_KEEP_PRINT_DIR keeps the PDFs of a run, to look at the forms.
    if (const QByteArray keep = qgetenv("KEIL05_KEEP_PRINT_DIR"); !keep.isEmpty()) {
      fs::create_directories(keep.toStdString());
      for (const std::string& f : pdfs()) {
        // Tests use the same file names, so a later test's PDFs replace those of an earlier one.
        fs::copy_file(f, fs::path(keep.toStdString()) / fs::path(f).filename(),
                      fs::copy_options::overwrite_existing);
      }
    }
    qunsetenv("KEIL05_PRINT_PDF_DIR");
    UiTest::TearDown();
  }

  // Sorted because a directory is listed in no fixed order and the tests pick files by position. A
  // folder not yet made gives an empty list, where the iterator would throw.
  std::vector<std::string> pdfs() const {
    std::vector<std::string> out;
    if (fs::exists(pdfDir_)) {
      for (const auto& e : fs::directory_iterator(pdfDir_)) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  EngineLog engine_;
  ke::exporting::PrintServices services_;
  std::vector<std::string> boxes_;
  std::string pdfDir_;
};

TEST_F(ImpresionPdfTest, BothPassesAgreeAndTheNumberedPdfsCarryTotalAndSeal) {
  ASSERT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(messages().empty());
  // Reports 1, 2 and 3, then eight runs into the scratch file and eight on the "printer".
  ASSERT_EQ(engine_.runs.size(), 19u);
  int total = 0;
  // Run 3 + i of the first pass pairs with run 11 + i of the second. Each of the two projects has
  // reports 4 to 7, hence i % 4 + 4 in the message: i = 5 is report 5 of the second project.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(engine_.runs[3 + i].destination, ke::report::kToFile);
    EXPECT_EQ(engine_.runs[11 + i].destination, ke::report::kToPrinter);
    EXPECT_EQ(engine_.runs[3 + i].pages, engine_.runs[11 + i].pages) << "report " << i % 4 + 4;
    total += engine_.runs[3 + i].pages;
  }
  EXPECT_EQ(total, 20);
  EXPECT_TRUE(fs::exists(dir_.path() + "informes/Prueba"));

  const std::vector<std::string> files = pdfs();
  ASSERT_EQ(files.size(), 11u);
  // Runs 3 to 10 went to the scratch file and left no PDF, so file 3 belongs to run 11 and file 10
  // to run 18.
  const std::size_t printed[] = {0, 1, 2, 11, 12, 13, 14, 15, 16, 17, 18};
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(pdfPages(files[i]), engine_.runs[printed[i]].pages) << files[i];
  // The first and the last file of the numbered set. The word boundary in the pattern keeps a
  // total such as 200 from matching 20.
  for (std::size_t f : {3u, 10u}) {
    const std::string text = commandOutput("pdftotext -layout '" + files[f] + "' -");
    EXPECT_NE(text.find("G11 - 9F8E7D6C5B4A3921"), std::string::npos) << files[f];
    EXPECT_TRUE(std::regex_search(text, std::regex("Orria\\s+\\d+\\s+/\\s+20\\b"))) << text;
  }
  const std::string last = commandOutput("pdftotext -layout '" + files[10] + "' -");
  // The last file must reach page 20 of 20, which shows that the numbering runs on through the set
  // and does not restart in each report.
  EXPECT_TRUE(std::regex_search(last, std::regex("Orria\\s+20\\s+/\\s+20\\b"))) << last;
  const std::string entity = commandOutput("pdftotext -layout '" + files[0] + "' -");
  EXPECT_NE(entity.find("2005eko martxoaren 5a / 5 de marzo de 2005"), std::string::npos);
  EXPECT_NE(entity.find("ASOCIACION LAGUN ARTEAN"), std::string::npos);
  EXPECT_NE(entity.find("ARTEAGA DE URDALIA"), std::string::npos);  // from the auxiliary database
  EXPECT_NE(entity.find("G11 - 9F8E7D6C5B4A3921"), std::string::npos);
}

// The page count's scratch file is written new: a link planted at its name is removed, not
// followed; where the template folder cannot take it, it goes to a folder made for the print.
TEST_F(ImpresionPdfTest, TheScratchFileNeverWritesThroughALinkAndItsOwnFolderGoesAfterThePrint) {
  const std::string scratch = dir_.path() + "informes/Prueba";
  const std::string target = dir_.file("victim");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // print starts.
  std::ofstream(target) << "keep";
  fs::create_symlink(target, scratch);
  ASSERT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
  EXPECT_EQ(shell_test::readBytes(target), "keep");
  // symlink_status looks at the name itself; plain status would follow a link and report its
  // target.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch)));
  EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A directory now holds the scratch file's name, so the count cannot be written there and has to
  // go to a folder of its own.
  fs::remove(scratch);
  fs::create_directory(scratch);
  // The PDFs and the engine's records of the first print are dropped, so that the counts below
  // belong to the second alone.
  fs::remove_all(pdfDir_);
  engine_.printFolders.clear();
  engine_.runs.clear();
  ASSERT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
  EXPECT_EQ(pdfs().size(), 11u);
  // Eight, as many as the runs into the scratch file.
  ASSERT_EQ(engine_.printFolders.size(), 8u);
  const std::string own = engine_.printFolders.front().first;
  // The folder must lie directly in the system's temporary folder, be the same for the whole print
  // and be open to its owner alone.
  EXPECT_EQ(fs::path(own).parent_path(), fs::temp_directory_path());
  for (const auto& [folder, mode] : engine_.printFolders) {
    EXPECT_EQ(folder, own);
    EXPECT_EQ(mode, 0700u);
  }
  EXPECT_FALSE(fs::exists(own));
  // The planted directory must come through the print with nothing written into it.
  EXPECT_TRUE(fs::is_empty(scratch));
}

TEST_F(ImpresionPdfTest, UnreachableDataShowsTheAccessBox) {
  // Only the auxiliary database goes, so the print must fail even though the application's own
  // data can be read.
  fs::remove(dir_.file(ModVar::gsBaseAX));
  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Failed);
  EXPECT_EQ(boxes_, std::vector<std::string>{"IMPRESION: ERROR DE ACCESO A LA BASE DE DATOS"});
  EXPECT_TRUE(pdfs().empty());
}

TEST_F(ImpresionPdfTest, CancelShowsItsBoxAndPrintsNothingMore) {
  CancelAfter progress(12);  // reports 1-3, pass 1, and one report of pass 2
  services_.progress = &progress;
  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Cancelled);
  EXPECT_EQ(boxes_, std::vector<std::string>{"IMPRESION: OPERACION CANCELADA POR EL USUARIO"});
  EXPECT_EQ(engine_.runs.size(), 12u);
  // Three from reports 1 to 3 and one from the second pass; the eight runs of the first pass give
  // no PDF.
  EXPECT_EQ(pdfs().size(), 4u);
}

// From the export dialog's call point: the progress dialog in the user's language, whose
// Cancel stops the print with the plain cancel box. KEIL05_SHOT_DIR keeps screenshots.
TEST_F(ImpresionPdfTest, ProgressDialogCancelsThePrint) {
  // Spanish goes first because the switch to Basque is not undone within the loop.
  for (bool basque : {false, true}) {
    SCOPED_TRACE(basque ? "eu" : "es");
    if (basque) useBasque();
    // Removes the PDFs of the previous round, which would spoil the count at the end.
    fs::remove_all(pdfDir_);
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QString label, boxText;
    const QByteArray shots = qgetenv("KEIL05_SHOT_DIR");
    // Imprime_Solicitud blocks until the print is over, so the test can act only from a timer that
    // fires while the print lets events through.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ke::ui::MessageDialog*>(w); box && box->isVisible()) {
          // The title is noted only for a box that has a label; otherwise boxText stays empty and
          // the check after the print fails.
          boxText = box->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively)
                        ? box->windowTitle()
                        : QString();
          if (!shots.isEmpty())
            box->grab().save(QString(shots) + (basque ? "/box-eu.png" : "/box-es.png"));
          // The box has to be answered here, or the print would go on waiting for it.
          box->button(ke::ui::MessageDialog::Answer::Acknowledged)->click();
        }
      }
      auto* progress = owner.findChild<QProgressDialog*>();
      // The empty label makes this happen once. Waiting for the value 3 passes reports 1 to 3, so
      // the text read is that of a form from 4 to 7.
      if (progress && label.isEmpty() && progress->value() >= 3) {
        // QProgressDialog appears by itself only after a minimum duration, so it is brought up at
        // once.
        progress->show();
        label = progress->labelText();
        if (!shots.isEmpty())
          progress->grab().save(QString(shots) +
                                (basque ? "/progress-eu.png" : "/progress-es.png"));
        progress->cancel();
      }
    });
    poll.start();
    // This call gets only the owner window and not services_, so real dialogs appear and boxes_ is
    // not used.
    ke::exporting::Imprime_Solicitud(&owner);
    poll.stop();
    EXPECT_EQ(boxText, "IMPRESION");
    // A run of the numbered set: the form being prepared or printed, and the run of 19.
    const QRegularExpression run(
        basque ? R"(^[4-7]\. inprimakia (prestatzen|inprimatzen) \(\d+/19\)\.\.\.$)"
               : R"(^(Preparando|Imprimiendo) el impreso [4-7] \(\d+ de 19\)\.\.\.$)");
    // A text such as "Preparando el impreso 4 (4 de 19)..." matches; 19 is the 3 single reports
    // and twice 8 runs.
    EXPECT_TRUE(run.match(label).hasMatch()) << label.toStdString();
    // A complete print leaves 11 files, so fewer show that it stopped early.
    EXPECT_LT(pdfs().size(), 11u);
  }
}

}  // namespace
