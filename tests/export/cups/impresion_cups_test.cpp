// The printing to the system's default printer, on a print system of the test's own (a cupsd
// in a temporary folder with a PDF queue): one job per printer run in the order of the print,
// each named after its template, each as long as the page count said, every page with the
// seal and the numbered set's "n / T"; and with no default destination, the message and no
// job at all. Skipped where the print system cannot be started.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/export/impresion.h"
#include "app/shell/module_state.h"
#include "resources/strings/string_table.h"
#include "tests/export/support/engine_log.h"
#include "tests/export/support/print_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_system.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::test::commandOutput;
using ke::test::pdfPages;

namespace fs = std::filesystem;
using ke::exporting::PrintResult;
using ke::test::PrintSystem;
using namespace std::chrono_literals;

// With this many expenses of each kind the expense report of a project takes seven pages, so
// the numbered set of the two projects is 2 x (1 + 1 + 7 + 1) = 20 pages.
constexpr int kExpenses = 165;
constexpr const char* kSeal = "9F8E7D6C5B4A3921";

// The text of each page of a PDF.
std::vector<std::string> pageTexts(const std::string& path) {
  const std::string text = commandOutput("pdftotext -layout '" + path + "' -");
  std::vector<std::string> pages;
  for (std::size_t at = 0, end; (end = text.find('\f', at)) != std::string::npos; at = end + 1)
    pages.push_back(text.substr(at, end - at));
  return pages;
}

using ke::test::EngineLog;

class ImpresionCupsTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const std::string demo = std::string(KE_RESOURCES_DIR) + "/demo/";
    makeDatabases(shell_test::readBytes(demo + "application-demo.sql") +
                      print_fixture::applicationRows(2, kExpenses),
                  shell_test::readBytes(demo + "auxiliary-demo.sql"));
    ModVar::gsNif = print_fixture::kNif;
    ModVar::gsDiscrimi = print_fixture::kDiscrimi;
    ModVar::gsHash = kSeal;
    const std::string rpt = dir_.path() + "informes/";
    fs::create_directories(rpt);
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    std::ofstream ini(ModVar::gsFicheroIni);
    ini << "[Informes]\nUBIRPT=" << rpt << "\n";
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "RPT0" + std::to_string(i) + ".json";
      fs::copy_file(std::string(KE_RESOURCES_DIR) + "/reports/" + name, rpt + name);
      ini << "RPT0" << i << "=" << name << "\n";
    }
    qunsetenv("KEIL05_PRINT_PDF_DIR");  // the real way: the default printer
    services_.engine = &engine_;
    services_.today = [] {
      return std::chrono::year_month_day{std::chrono::year{2005}, std::chrono::March,
                                         std::chrono::day{5}};
    };
    services_.plainBox = [this](const std::string& t, const std::string& x) {
      boxes_.push_back(t + ": " + x);
    };
  }
  void TearDown() override {
    cups_.reset();  // the scheduler goes whatever the test did
    UiTest::TearDown();
  }

  // Starts the print system and points the program at it; false (and a skip) when it
  // cannot be started here.
  bool startPrintSystem(PrintSystem::Options options, std::string& why) {
    cups_ = PrintSystem::start(options, why);
    if (!cups_) return false;
    cups_->useForThisProcess();
    return true;
  }

  EngineLog engine_;
  ke::exporting::PrintServices services_;
  std::vector<std::string> boxes_;
  std::unique_ptr<PrintSystem> cups_;
};

TEST_F(ImpresionCupsTest, EveryPrinterRunIsAJobOfTheDefaultQueueWithItsPages) {
  std::string why;
  if (!startPrintSystem({}, why)) GTEST_SKIP() << "no print system: " << why;

  ASSERT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(messages().empty());

  // The print plan: reports 1 to 3, the page-count pass of the two projects into the
  // scratch file, then their reports on the printer, project by project.
  const std::vector<std::string> plan = {"RPT01.json", "RPT02.json", "RPT03.json", "RPT04.json",
                                         "RPT05.json", "RPT06.json", "RPT07.json", "RPT04.json",
                                         "RPT05.json", "RPT06.json", "RPT07.json"};
  std::vector<EngineLog::Run> printed, counted;
  for (const EngineLog::Run& r : engine_.runs)
    (r.destination == ke::report::kToFile ? counted : printed).push_back(r);
  ASSERT_EQ(printed.size(), plan.size());
  ASSERT_EQ(counted.size(), 8u);
  int total = 0;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i].report, plan[i]) << "run " << i;
    if (i >= 3) {
      EXPECT_EQ(printed[i].pages, counted[i - 3].pages) << "run " << i;
      total += counted[i - 3].pages;
    }
  }
  EXPECT_EQ(total, 20);

  const auto jobs = cups_->waitForJobs(plan.size(), 120s);
  ASSERT_TRUE(jobs) << "the queue did not finish its jobs: " << cups_->logTail();
  ASSERT_EQ(jobs->size(), plan.size()) << cups_->logTail();
  const std::regex pageMark("Orria\\s+(\\d+)\\s+/\\s+(\\d+)");
  int next = 1;  // the page number the numbered set must show next
  for (std::size_t i = 0; i < jobs->size(); ++i) {
    const PrintSystem::Job& job = (*jobs)[i];
    SCOPED_TRACE("job " + std::to_string(job.id) + " " + job.name);
    EXPECT_EQ(job.state, PrintSystem::kCompleted);
    // The document name is the template's, with or without its extension.
    const std::string stem = fs::path(plan[i]).stem().string();
    EXPECT_TRUE(job.name == stem || job.name == plan[i]) << "expected " << stem;
    ASSERT_FALSE(job.pdf.empty()) << "the queue holds no document";
    EXPECT_EQ(pdfPages(job.pdf), printed[i].pages);
    const std::vector<std::string> pages = pageTexts(job.pdf);
    EXPECT_EQ(static_cast<int>(pages.size()), printed[i].pages);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      EXPECT_NE(pages[p].find(std::string("G11 - ") + kSeal), std::string::npos) << pages[p];
      if (i < 3) continue;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(pages[p], m, pageMark)) << pages[p];
      EXPECT_EQ(std::stoi(m[1]), next++);
      EXPECT_EQ(std::stoi(m[2]), total);
    }
  }
  EXPECT_EQ(next, total + 1);
  std::string entity;
  for (const std::string& page : pageTexts((*jobs)[0].pdf)) entity += page;
  EXPECT_NE(entity.find("2005eko martxoaren 5a / 5 de marzo de 2005"), std::string::npos);
  EXPECT_NE(entity.find("ASOCIACION LAGUN ARTEAN"), std::string::npos);
}

TEST_F(ImpresionCupsTest, WithoutADefaultDestinationNothingIsPrinted) {
  std::string why;
  // The queue is there, but nobody made it the default: the program must not pick it.
  if (!startPrintSystem({.defaultQueue = false}, why)) GTEST_SKIP() << "no print system: " << why;

  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Failed);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, ke::res::textFor(ke::res::kSpanish, 5143));
  EXPECT_TRUE(cups_->jobs().empty());
  EXPECT_TRUE(cups_->documents().empty());
}

TEST_F(ImpresionCupsTest, ARefusedJobIsToldAndEndsThePrint) {
  std::string why;
  if (!startPrintSystem({.acceptsJobs = false}, why)) GTEST_SKIP() << "no print system: " << why;

  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Failed);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(messages().size(), 1u);
  // A message of its own, not the one of a missing default printer.
  EXPECT_NE(messages()[0].text, ke::res::textFor(ke::res::kSpanish, 5143));
  ASSERT_EQ(engine_.runs.size(), 0u);  // the first run already failed
  EXPECT_TRUE(cups_->jobs().empty());
}

}  // namespace
