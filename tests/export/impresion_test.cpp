// The printing drives the report control in the order, slots and formulas the reports need:
// a recording control pins every call of every report and of both passes of the numbered set.

#include "app/export/impresion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "platform/report/report_loader.h"
#include "tests/export/support/recording_report.h"
#include "tests/shell/fixtures.h"

namespace {

using namespace std::chrono;
using ke::exporting::PrintResult;
using Lines = std::vector<std::string>;

// Runs the printing of an application against a recording engine and compares its call log, line
// by line, with a list built by the fixture. The fixture first sets up the database, the global
// settings in ModVar and the ini file that the printing reads, then hands over the engine, a fixed
// date and a box recorder through the services. Small builders give the expected lines of one
// report each, and a test joins them in print order. Further tests take the page plan, the
// configuration reader, the scratch file and the long dates on their own.
constexpr const char* kPassword = "s3cr3t'pw";

class ImpresionTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    ModVar::gsBaseAX = "AUX.db";
    ModVar::gsContrasena = kPassword;
    ModVar::gsNif = " 48123459";
    ModVar::gsDiscrimi = "0";
    ModVar::gsHash = "AB12'CD";
    ModVar::giIdioma = 1;
    // The ini path has to be set and the folder made before the ini is written. The stream is a
    // temporary, so the file is closed at the end of its statement and complete for the first
    // reader.
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    rpt_ = dir_.path() + "rpt/";
    std::filesystem::create_directories(rpt_);
    std::ofstream(ModVar::gsFicheroIni)
        << "[Informes]\nUBIRPT=" << rpt_
        << "\nRPT01=R1.json\nRPT02=R2.json\nRPT03=R3.json\nRPT04=R4.json\n"
           "RPT05=R5.json\nRPT06=R6.json\nRPT07=R7.json\n";
    freshEngine();
    auto box = std::make_unique<ScriptedMensaje>();
    // The raw pointer is taken before the box moves into the global; afterwards the local
    // unique_ptr is empty.
    mensaje_ = box.get();
    ModVar::goMensaje = std::move(box);
    services_.engine = &engine_;
    // The date is fixed because report 1 prints it in a formula that is compared as text.
    services_.today = [] { return year_month_day{2005y, March, 5d}; };
    services_.plainBox = [this](const std::string& t, const std::string& x) {
      boxes_.push_back(t + ": " + x);
    };
  }

  // Assigns a new value into the same object, so the pointer held in services_.engine stays valid
  // while old calls, page counts and failure settings go away. R3 and R4 have no subreports
  // listed.
  void freshEngine() {
    engine_ = RecordingReport{};
    engine_.subreports = {{"R1.json", {"A0", "A1", "A2", "A3"}},
                          {"R2.json", {"B0", "B1", "B2", "B3"}},
                          {"R5.json", {"E0", "E1"}},
                          {"R6.json", {"F0", "F1", "F2", "F3"}},
                          {"R7.json", {"G0", "G1", "G2"}}};
  }

  // The project gets the same NIF and gsDiscrimi as the entity, so it belongs to the application
  // being printed. The update matches on the project number alone, so a number must not be used
  // twice in a test.
  void project(int id, const char* accion, bool validado) {
    shell_test::addProject(db_, ModVar::gsNif, ModVar::gsDiscrimi, id, "IL", 0);
    shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_ACCI = '" + std::string(accion) +
                                "', QXKE_VALIDADO = " + (validado ? "1" : "0") +
                                " WHERE QXKE_IDPRO = " + std::to_string(id));
  }

  std::string app() const { return db_; }
  std::string aux() const { return dir_.path() + "AUX.db"; }
  std::string filter() const {
    return "{TBQXDAGE.DAGENIF} = ' 48123459' AND {TBQXDAGE.DAGEDISCRI} = '0'";
  }
  // The quote inside gsHash comes out doubled, AB12'CD as AB12''CD, because the formula text is
  // itself enclosed in single quotes.
  static std::string sello() { return "SELLO='G11 - AB12''CD'"; }

  // Both ends are included: from 0 to 2 adds three lines, and 0 to 0 adds one.
  void data(Lines& l, const std::string& sub, int from, int to, const std::string& file) const {
    for (int i = from; i <= to; ++i) l.push_back(sub + "data " + std::to_string(i) + " " + file);
  }

  // Reports 1 and 2 as their table gives them.
  Lines entityReport(int k) const {
    Lines l{"reset", "template " + rpt_ + "R" + std::to_string(k) + ".json"};
    data(l, "", 0, k == 1 ? 0 : 1, app());
    l.insert(l.end(), {"formula 1 " + sello(), "password", "selection " + filter(), "subreports"});
    // The first subreport, A0 or B0, gets no lines here. As the logs are compared whole, a call
    // recorded for it would fail the test.
    const std::string s = k == 1 ? "A" : "B";
    const std::string s1 = "  [" + s + "1] ", s2 = "  [" + s + "2] ", s3 = "  [" + s + "3] ";
    data(l, s1, 0, 0, app());
    l.push_back(s1 + "password");
    data(l, s2, 0, 0, app());
    if (k == 1) l.push_back(s2 + "formula 1 FECHA='2005eko martxoaren 5a / 5 de marzo de 2005'");
    l.push_back(s2 + "password");
    // The last subreport reads from two databases, the application's slots first. Report 1 has 0-2
    // there and 3-4 in the auxiliary one; report 2 has 0-3 and 4-6.
    data(l, s3, 0, k == 1 ? 2 : 3, app());
    data(l, s3, k == 1 ? 3 : 4, k == 1 ? 4 : 6, aux());
    l.push_back(s3 + "password");
    l.insert(l.end(), {"destination 1", "option16 1", "run"});
    return l;
  }

  // The cover takes no data files, password or selection, and its formula is set before the
  // template, unlike in the other reports.
  Lines cover() const {
    return {"reset", "destination 1", "formula 0 " + sello(), "template " + rpt_ + "R3.json",
            "run"};
  }

  // One report of the numbered set: pass 1 when start is 0.
  Lines projectReport(int k, int idpro, int start, int total) const {
    // Page numbers begin at 1, so a start of 0 is free to mean pass 1. That pass prints into a
    // file and carries no page formulas; total is then ignored.
    Lines l{"reset"};
    if (start == 0) {
      l.insert(l.end(), {"destination 2", "printfile " + rpt_ + "Prueba"});
    } else {
      l.push_back("destination 1");
    }
    l.push_back("template " + rpt_ + "R" + std::to_string(k) + ".json");
    data(l, "", 0, k == 5 ? 2 : 1, app());
    l.push_back("formula 0 " + sello());
    if (start != 0) {
      l.push_back("formula 1 PAGINI=" + std::to_string(start));
      l.push_back("formula 2 TOTPAG='" + std::to_string(total) + "'");
    }
    l.insert(l.end(), {"password", "selection " + filter() +
                                       " AND {TBQXILPR.QXKE_IDPRO} = " + std::to_string(idpro)});
    // Report 4 has no subreport step at all, and report 5 fills nine slots of E0 but leaves E1
    // alone. Reports 6 and 7 give one slot to each of their subreports 0-2, so F3 is left out.
    if (k == 5) {
      l.push_back("subreports");
      data(l, "  [E0] ", 0, 8, app());
      l.push_back("  [E0] password");
    } else if (k != 4) {
      l.push_back("subreports");
      const std::string s = k == 6 ? "F" : "G";
      for (int i = 0; i <= 2; ++i) {
        const std::string p = "  [" + s + std::to_string(i) + "] ";
        data(l, p, 0, 0, app());
        l.push_back(p + "password");
      }
    }
    l.push_back("run");
    return l;
  }

  static void append(Lines& to, const Lines& more) {
    to.insert(to.end(), more.begin(), more.end());
  }

  std::string db_, rpt_;
  RecordingReport engine_;
  ke::exporting::PrintServices services_;
  // Not owned: it is valid as long as ModVar::goMensaje holds the box made in SetUp.
  ScriptedMensaje* mensaje_ = nullptr;
  std::vector<std::string> boxes_;
};

TEST_F(ImpresionTest, ReportsDueFollowTheLinesOfTheEntity) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, bool>> projects;  // line, checked
    bool report2, report3;
  };
  // A "C" project brings report 2, and an "I" project brings report 3 even when unchecked. The
  // last case has a checked "C" project and still expects no reports 4-7, so the check mark alone
  // does not start the numbered set.
  const Case cases[] = {
      {"no projects", {}, false, false},
      {"contracting only", {{"C", false}}, true, false},
      {"unchecked insertion only", {{"I", false}, {"I", false}}, false, true},
      {"both lines, insertion unchecked", {{"C", true}, {"I", false}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database and reuse the numbers from 1, so the earlier projects must go
    // first. The call log would pile up in the same way without a fresh engine.
    shell_test::runSql(db_, "DELETE FROM TBQXILPR");
    freshEngine();
    int id = 1;
    for (auto [line, checked] : c.projects) project(id++, line, checked);
    Lines expected = entityReport(1);
    if (c.report2) append(expected, entityReport(2));
    if (c.report3) append(expected, cover());
    EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
    EXPECT_EQ(engine_.calls, expected);
    EXPECT_TRUE(mensaje_->calls().empty());
    EXPECT_FALSE(std::filesystem::exists(rpt_ + "Prueba"));  // no numbered set, no scratch file
  }
}

TEST_F(ImpresionTest, NumberedSetCountsPagesFirstThenPrintsWithOneNumbering) {
  // Project 7 is stored before 3 to show that the print sorts by number. Project 5 is unchecked
  // and 9 is a "C" project, so both stay out of the numbered set, though 9 calls for report 2. The
  // first three page counts below belong to reports 1, 2 and 3, which run before pass 1.
  project(7, "I", true);
  project(3, "I", true);
  project(5, "I", false);
  project(9, "C", false);
  // Pass 1 of project 3 then 7, in project order: 3,2,4,1 and 2,2,5,1 pages.
  engine_.pages = {1, 1, 1, 3, 2, 4, 1, 2, 2, 5, 1};
  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
  Lines expected = entityReport(1);
  append(expected, entityReport(2));
  append(expected, cover());
  // Pass 1 covers both projects before pass 2 begins, since the first report of pass 2 already
  // carries the total of the whole set.
  for (int id : {3, 7}) {
    for (int k = 4; k <= 7; ++k) append(expected, projectReport(k, id, 0, 0));
  }
  // Each start is one more than the pages before it: 1, 1+3=4, 4+2=6, 6+4=10, and project 7 goes
  // on at 10+1=11. Its last report has one page and starts at 20, which is also the total.
  const int starts[2][4] = {{1, 4, 6, 10}, {11, 13, 15, 20}};
  for (int p = 0; p < 2; ++p) {
    for (int k = 4; k <= 7; ++k)
      append(expected, projectReport(k, p == 0 ? 3 : 7, starts[p][k - 4], 20));
  }
  EXPECT_EQ(engine_.calls, expected);
  // The password form reaches the control; no log line carries it.
  for (const std::string& pw : engine_.passwords) EXPECT_EQ(pw, std::string("\n") + kPassword);
  // The text searched for is the part of the password before its quote, so a line would be caught
  // even if the quote had been doubled.
  for (const std::string& line : engine_.calls)
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(ImpresionTest, PagePlanOfTheExample) {
  ke::exporting::PagePlan plan;
  // The plan needs one row per project before add is called. Reports 4-7 go to columns 0-3, and
  // the calls must come in print order because each start follows from the running total.
  plan.start.resize(2);
  const int pages[2][4] = {{3, 2, 4, 1}, {2, 2, 5, 1}};
  for (std::size_t p = 0; p < 2; ++p) {
    for (int k = 4; k <= 7; ++k) ASSERT_TRUE(plan.add(p, k, pages[p][k - 4]));
  }
  EXPECT_EQ(plan.start[0], (std::array<std::int32_t, 4>{1, 4, 6, 10}));
  EXPECT_EQ(plan.start[1], (std::array<std::int32_t, 4>{11, 13, 15, 20}));
  EXPECT_EQ(plan.total, 20);
  // Counts beyond 16 bits are kept; beyond the limit the set is refused.
  ke::exporting::PagePlan big;
  big.start.resize(1);
  EXPECT_TRUE(big.add(0, 4, 40000));
  EXPECT_EQ(big.total, 40000);
  // The limit itself is added on top of 40000, so the sum is over it whatever its value. The
  // refused call must leave the total unchanged.
  EXPECT_FALSE(big.add(0, 5, ke::exporting::kMaxNumberedPages));
  EXPECT_EQ(big.total, 40000);
}

TEST_F(ImpresionTest, ErrorsStopThePrintWithTheirBox) {
  project(1, "I", true);
  project(2, "I", true);
  struct Case {
    const char* name;
    // Runs are counted from 1 and the failing one is included, so runsMade equal to run means that
    // nothing ran after the error. Run 5 is the third report of project 1 in pass 1, hence the 6
    // in the expected message.
    int run, error;
    const char* box;  // plain box, or "" for a message naming the report
    int runsMade;
  };
  // Runs: 1 report 1, 2 report 3, 3-10 pass 1, 11-18 pass 2.
  const Case cases[] = {
      {"cancel in pass 2", 12, 20545, "IMPRESION: OPERACION CANCELADA POR EL USUARIO", 12},
      {"data in report 1", 1, 20533, "IMPRESION: ERROR DE ACCESO A LA BASE DE DATOS", 1},
      {"data read in pass 1", 4, 20535, "IMPRESION: ERROR DE ACCESO A LA BASE DE DATOS", 4},
      {"other error in pass 1", 5, 20504, "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshEngine();
    engine_.failAtRun = c.run;
    engine_.failWith = c.error;
    boxes_.clear();
    // The messages are not cleared between cases, unlike boxes_, so the check is on how many were
    // added.
    const std::size_t before = mensaje_->calls().size();
    EXPECT_NE(ke::exporting::Imprime_Solicitud(services_), PrintResult::Printed);
    EXPECT_EQ(engine_.runs, c.runsMade);
    // An empty string starts with its terminating zero, so this is false for the case that expects
    // a message.
    if (*c.box) {
      EXPECT_EQ(boxes_, std::vector<std::string>{c.box});
      EXPECT_EQ(mensaje_->calls().size(), before);
    } else {
      EXPECT_TRUE(boxes_.empty());
      // Has to be an ASSERT: it leaves the test before back() could be called on an empty list.
      ASSERT_EQ(mensaje_->calls().size(), before + 1);
      EXPECT_EQ(mensaje_->calls().back().text,
                "No se ha podido imprimir el impreso 6: error de prueba");
    }
  }
}

// The engine is loaded at the print's first call: a library that is not there stops the print
// with the message of a failed form, and nothing is left half done.
TEST_F(ImpresionTest, EngineLibraryThatCannotBeLoadedStopsThePrint) {
  project(1, "I", true);
  // Loading gives a control even though the library does not exist; the failure shows when the
  // print uses it, so the message names report 1.
  const std::unique_ptr<ke::report::ReportControl> missing = ke::report::loadReportEngine(
      {"libKE_NO_EXISTE.so", "KE_NO_EXISTE_PATH", ke::report::kFactorySymbol});
  services_.engine = missing.get();
  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Failed);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_EQ(mensaje_->calls().size(), 1u);
  EXPECT_EQ(mensaje_->calls()[0].text,
            "No se ha podido imprimir el impreso 1: No se puede cargar la librería "
            "libKE_NO_EXISTE.so.");
  EXPECT_EQ(missing->pageCount(), 0);
}

TEST_F(ImpresionTest, UnreadableDatabaseIsReportedNotPrintedAround) {
  std::filesystem::remove(db_);
  // The file has to be removed first, as a folder cannot be created over it. The recording engine
  // does not open its data files, so report 1 still counts as run.
  std::filesystem::create_directory(db_);  // a folder where the database should be
  EXPECT_EQ(ke::exporting::Imprime_Solicitud(services_), PrintResult::Failed);
  EXPECT_EQ(engine_.runs, 1);  // report 1 printed, then the line test failed
  ASSERT_EQ(mensaje_->calls().size(), 1u);
  EXPECT_EQ(mensaje_->calls()[0].text,
            "No se puede leer la base de datos de la solicitud. La impresión se detiene.");
}

TEST_F(ImpresionTest, ConfigurationIsReadAtEveryPrint) {
  ke::exporting::Informes first = ke::exporting::Carga_Informes();
  EXPECT_EQ(first[1], "R1.json");
  EXPECT_EQ(ModVar::gsUbiRpt, rpt_);
  // Opening the stream truncates the ini, so RPT02 is gone. The second read must give an empty
  // name for it and not keep R2.json from the first.
  std::ofstream(ModVar::gsFicheroIni) << "[Informes]\nUBIRPT=/otra/\nRPT01=NUEVO.json\n";
  ke::exporting::Informes second = ke::exporting::Carga_Informes();
  EXPECT_EQ(second[1], "NUEVO.json");
  EXPECT_EQ(second[2], "");
  EXPECT_EQ(ModVar::gsUbiRpt, "/otra/");
}

TEST_F(ImpresionTest, ScratchFileIsInTheTemplateFolderOrInAFolderMadeForThePrint) {
  namespace fs = std::filesystem;
  {
    const ke::exporting::ScratchFile s(rpt_);
    EXPECT_EQ(s.path(), rpt_ + "Prueba");
    EXPECT_EQ(s.ownFolder(), "");
  }
  // A leftover file or link at the name stays where it is: the engine replaces it.
  fs::create_symlink(dir_.file("elsewhere"), rpt_ + "Prueba");
  EXPECT_EQ(ke::exporting::ScratchFile(rpt_).path(), rpt_ + "Prueba");
  fs::remove(rpt_ + "Prueba");
  // A missing folder, or a "Prueba" that is a folder (CI runs as root, so a read-only folder
  // cannot show it): a folder of the print's own in the temporary folder, gone after it.
  fs::create_directory(dir_.path() + "folder/");
  fs::create_directory(dir_.path() + "folder/Prueba");
  for (const std::string& folder : {dir_.path() + "missing/", dir_.path() + "folder/"}) {
    SCOPED_TRACE(folder);
    // Declared outside the inner block so that the path can still be checked once the scratch file
    // object is destroyed.
    std::string own;
    {
      const ke::exporting::ScratchFile s(folder);
      own = s.ownFolder();
      ASSERT_FALSE(own.empty());
      EXPECT_EQ(fs::path(own).parent_path(), fs::temp_directory_path());
      EXPECT_EQ(s.path(), own + "/Prueba");
      struct stat st {};
      // lstat does not follow links, so the directory test holds for the name itself and not for
      // something it points to. The mask drops the file type and keeps the permission and special
      // bits, which must be exactly 0700.
      ASSERT_EQ(::lstat(own.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 07777, 0700u);
      // Leaves a file inside, so the clean-up has to cope with a folder that is not empty.
      std::ofstream(s.path()) << "pages";
    }
    EXPECT_FALSE(fs::exists(own));
  }
}

TEST(FechaLarga, EveryMonthInBothLanguages) {
  const char* es[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  const char* eu[] = {"urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina",
                      "uztaila",   "abuztua", "irala",   "urria",   "azaroa",  "abendua"};
  for (unsigned m = 1; m <= 12; ++m) {
    const year_month_day d{2005y, month{m}, 5d};
    EXPECT_EQ(ke::exporting::Fecha_Castellano(d), std::string("5 de ") + es[m - 1] + " de 2005");
    // The Basque form joins "ren" to the month name and "a" to the day: martxoa and 5 give
    // "martxoaren 5a".
    EXPECT_EQ(ke::exporting::Fecha_Euskera(d), std::string("2005eko ") + eu[m - 1] + "ren 5a");
  }
  // These dates are written out in full, independent of the tables above, and show that day 1 gets
  // no leading zero.
  EXPECT_EQ(ke::exporting::Fecha_Castellano(year_month_day{2005y, September, 1d}),
            "1 de septiembre de 2005");
  EXPECT_EQ(ke::exporting::Fecha_Euskera(year_month_day{2005y, September, 1d}),
            "2005eko iralaren 1a");
  EXPECT_EQ(ke::exporting::Fecha_Euskera(year_month_day{2026y, December, 31d}),
            "2026eko abenduaren 31a");
}

}  // namespace
