/*
 * Drives StartupController through loading, first activation and unloading. The first group of
 * tests replaces the steps with recorders and checks their order and the decisions between them;
 * the second runs the shell's default steps against real configuration files and databases. In
 * both, the configuration is read first, and an empty gsNetConfig means a first run, which asks
 * for the data location. A cancelled dialog ends the run before any database is touched, while an
 * unreadable database leads to a message and the main screen still opens.
 */
#include "app/shell/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/configuration.h"
#include "app/shell/mod_ini.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/project_locks.h"
#include "app/shell/scripted_mensaje.h"
#include "platform/ado/error.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::shell::StartupController;
using Outcome = StartupController::Outcome;
using shell_test::queryText;
using shell_test::writeBytes;

// Steps that only record that they ran; the dialog answers with `dialogResult`.
class RecordedStartupTest : public shell_test::ShellTest {
 protected:
  // Builds steps that append their name to the list, so that a whole run can be compared with one
  // expected sequence. The comma expressions record first and then give the value the controller
  // needs. The lambdas hold this fixture's address, so the steps must not outlive the test.
  ke::shell::StartupSteps recordingSteps() {
    ke::shell::StartupSteps s;
    s.userName = [this] { return note("user"), std::string("ane"); };
    s.readConfiguration = [this] {
      note("configuration");
      ModVar::gsNetConfig = netConfig;
    };
    s.showDataLocationDialog = [this] {
      // The language is recorded together with the step, which shows what was in force when the
      // dialog opened: "dialog(1C)" is language 1 with letter C, set before any database was read.
      note("dialog(" + std::to_string(ModVar::giIdioma) + ModVar::gsLetraIdioma.str() + ")");
      ModVar::gsRutaElegida = dialogResult;
    };
    s.resetLocks = [this] { return note("locks"), 0; };
    s.holdPresence = [this] { note("presence"); };
    s.loadLanguage = [this] { return note("language"), languageRead; };
    s.initialiseWindow = [this] { note("window"); };
    // Unlike its neighbours this step also does the real work, because tests below check that the
    // shared objects exist after loading and are gone after unloading.
    s.createObjects = [this] {
      note("objects");
      ke::shell::createSharedObjects();
    };
    s.showMainScreen = [this] { note("main screen"); };
    return s;
  }
  void note(const std::string& step) { steps.push_back(step); }

  std::string netConfig;
  std::string dialogResult;
  bool languageRead = true;
  std::vector<std::string> steps;
};

TEST_F(RecordedStartupTest, ConfiguredRunShowsNoDialog) {
  // Either value counts as configured, so both must give the same sequence without the dialog.
  for (const char* config : {"L", "R"}) {
    steps.clear();
    netConfig = config;
    StartupController startup(recordingSteps());
    EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
    EXPECT_EQ(steps, (std::vector<std::string>{"user", "configuration", "locks", "presence",
                                               "language", "window", "objects", "main screen"}));
    // False means that the program goes on; the cancelled run below gets true.
    EXPECT_FALSE(startup.MDIForm_Activate());
    EXPECT_EQ(ModVar::gsUsuario, "ane");
    EXPECT_EQ(ModVar::gsSubtipo, "IL");
  }
}

TEST_F(RecordedStartupTest, CancelledFirstRunEndsBeforeAnythingElse) {
  netConfig = "";
  dialogResult = "";
  bool messageBoxMade = false;
  // The flag proves that the message box was never asked for, which a null goMensaje alone would
  // not show, since it could have been made and released again.
  ke::shell::objectFactory().makeMensaje = [&] {
    messageBoxMade = true;
    return std::make_unique<ScriptedMensaje>();
  };
  StartupController startup(recordingSteps());
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Abandoned);
  // The sequence stops at the dialog: locks, presence, language and windows are left out, not run
  // and then undone.
  EXPECT_EQ(steps, (std::vector<std::string>{"user", "configuration", "dialog(1C)"}));
  EXPECT_TRUE(startup.MDIForm_Activate());  // the first activation ends the program
  EXPECT_FALSE(messageBoxMade);
  EXPECT_EQ(ModVar::goADO, nullptr);
  EXPECT_EQ(ModVar::goRV, nullptr);
  EXPECT_EQ(ModVar::goMensaje, nullptr);
}

TEST_F(RecordedStartupTest, AcceptedFirstRunReadsTheConfigurationAgain) {
  netConfig = "";
  dialogResult = "L";
  StartupController startup(recordingSteps());
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
  EXPECT_EQ(steps, (std::vector<std::string>{"user", "configuration", "dialog(1C)", "configuration",
                                             "locks", "presence", "language", "window", "objects",
                                             "main screen"}));
  // The recorder sets gsNetConfig to the empty netConfig on the second reading too, so this "L"
  // can only come from the dialog's answer in gsRutaElegida.
  EXPECT_EQ(ModVar::gsNetConfig, "L");
}

TEST_F(RecordedStartupTest, UnreadableDatabaseGoesOnInSpanishWithAMessage) {
  netConfig = "L";
  languageRead = false;
  ModVar::gsUbica = "/srv/nowhere/";
  ModVar::gsBaseIL = "KEIL05.mdb";
  ModVar::gsContrasena = "hush-hush";
  ScriptedMensaje* box = nullptr;
  // Ownership passes to the caller, and box keeps a plain pointer to the object for the checks. It
  // is valid here because the controller is not unloaded before they run.
  ke::shell::objectFactory().makeMensaje = [&] {
    auto made = std::make_unique<ScriptedMensaje>();
    box = made.get();
    return made;
  };
  auto s = recordingSteps();
  // The usual recorder would also overwrite gsNetConfig with netConfig; this one leaves the module
  // state alone, which is why gsNetConfig is set by hand below.
  s.readConfiguration = [this] { note("configuration"); };  // keep the folder set above
  s.loadLanguage = [this] {
    note("language");
    ModVar::giIdioma = 2;  // whatever the step left behind
    ModVar::gsLetraIdioma = "E";
    return false;
  };
  s.showMainScreen = [&] {
    note("main screen");
    // Inside a lambda a failed ASSERT leaves only the lambda, but that is enough to avoid
    // following a null pointer on the next line.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->calls().size(), 1u);  // the message comes before the main screen
  };
  ModVar::gsNetConfig = "L";
  StartupController startup(s);
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
  EXPECT_EQ(steps.back(), "main screen");
  // The failed step left language 2 and letter E behind; the controller has to put back 1 and C,
  // so that the message and the main screen agree on the language.
  EXPECT_EQ(ModVar::giIdioma, 1);
  EXPECT_EQ(ModVar::gsLetraIdioma, "C");
  ASSERT_EQ(box->calls().size(), 1u);
  const auto& call = box->calls()[0];
  EXPECT_EQ(call.title, "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO");
  // Only the start of the text is fixed: the sentence naming the missing folder. Whatever follows
  // it is left open.
  EXPECT_EQ(call.text.rfind("No existe la carpeta de datos /srv/nowhere/. ", 0), 0u) << call.text;
  EXPECT_EQ(call.kind, 0);
  EXPECT_EQ(call.buttons, 0);
  EXPECT_EQ(call.letter, "C");
  // The password set above must not find its way into a text shown on the screen.
  EXPECT_EQ(call.text.find("hush"), std::string::npos);
}

TEST_F(RecordedStartupTest, UnloadReleasesTheSharedObjects) {
  netConfig = "L";
  ke::shell::objectFactory().makeMensaje = [] { return std::make_unique<ScriptedMensaje>(); };
  StartupController startup(recordingSteps());
  startup.MDIForm_Load();
  // Checked before unloading, so that the null pointers afterwards are known to come from the
  // release and not from objects that were never made.
  EXPECT_NE(ModVar::goADO, nullptr);
  EXPECT_NE(ModVar::goMensaje, nullptr);
  startup.MDIForm_Unload();
  EXPECT_EQ(ModVar::goADO, nullptr);
  EXPECT_EQ(ModVar::goRV, nullptr);
  EXPECT_EQ(ModVar::goMensaje, nullptr);
}

// The shell's own steps against real files: a configuration file, an application database
// with a stale lock, and the window steps standing in for the program's windows.
class StartupTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ::unsetenv(ke::shell::kKeyEnvironment);
    ini_ = dir_.file("KEIL05.ini");
    // Points the default steps at a configuration file inside the temporary directory, which each
    // test writes for itself.
    ModVar::gsFicheroIni = ini_;
    // Remembers the box made last. A test that finds box_ still null knows that start-up never got
    // as far as making one.
    ke::shell::objectFactory().makeMensaje = [this] {
      auto made = std::make_unique<ScriptedMensaje>();
      box_ = made.get();
      return made;
    };
  }
  // An application database "KEIL05.db" with one locked project in `folder`.
  std::string databaseIn(const std::string& folder) {
    // The file name is appended directly, so the folder has to be passed with its trailing
    // separator.
    std::filesystem::create_directories(folder);
    const std::string db = folder + "KEIL05.db";
    shell_test::createApplicationDatabase(db);
    shell_test::addProject(db, "012345678", "1", 1, "IL", 1);
    return db;
  }
  void writeIni(const std::string& netConfig, const std::string& ubica) {
    // The database path is put together from these entries: UBICA, then BASIL, a dot and EXTENBAS,
    // which gives KEIL05.db in the chosen folder. SUBIL is deliberately not "IL", so the check on
    // gsSubtipo would show a value taken from here.
    writeBytes(ini_, "[Parametros]\nNETCONFIG=" + netConfig + "\nUBICA=" + ubica +
                         "\nEXTENBAS=db\nBASIL=KEIL05\n[CODIGOS]\nSUBIL=XX\n");
  }
  ke::shell::StartupSteps steps() {
    // Only two steps are replaced: the user name, because the checks look for the row of 'ane',
    // and the main screen, which here just records that it was reached.
    ke::shell::StartupSteps s = ke::shell::defaultStartupSteps();
    s.userName = [] { return std::string("ane"); };
    s.showMainScreen = [this] { mainScreenShown_ = true; };
    return s;
  }
  std::string ini_;
  ScriptedMensaje* box_ = nullptr;
  bool mainScreenShown_ = false;
};

TEST_F(StartupTest, CompleteRunClearsLocksLoadsLanguageAndHoldsPresence) {
  const std::string db = databaseIn(dir_.path() + "data/");
  writeIni("L", dir_.path() + "data/");
  StartupController startup(steps());
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
  EXPECT_TRUE(mainScreenShown_);
  EXPECT_EQ(ModVar::gsSubtipo, "IL");
  EXPECT_EQ(queryText(db, "SELECT QXKE_BLOQUEO FROM TBQXILPR"), "0");
  // Start-up itself adds this user's row with the letter C; the cancelled run below shows that a
  // new database has no rows in CONFIGURA.
  EXPECT_EQ(queryText(db, "SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = 'ane'"), "C");
  EXPECT_EQ(ModVar::giIdioma, 1);
  ASSERT_NE(box_, nullptr);
  EXPECT_TRUE(box_->calls().empty());
  // While this program runs, another program's start-up leaves the locks alone.
  shell_test::runSql(db, "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1");
  // The controller still holds its presence, so a reset like the one another program would run is
  // refused and the lock set just above survives.
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db, "", ""), ke::ado::err::kInUse);
  EXPECT_EQ(queryText(db, "SELECT QXKE_BLOQUEO FROM TBQXILPR"), "1");
  startup.MDIForm_Unload();
  // Unloading has withdrawn the presence, and the same call now goes through.
  EXPECT_EQ(MDIIL05::Desbloquea_Proyectos(db, "", ""), 0);
}

TEST_F(StartupTest, CancelledFirstRunTouchesNoDatabase) {
  const std::string db = databaseIn(dir_.path());
  writeIni("", dir_.path());
  auto s = steps();
  s.showDataLocationDialog = [] { ModVar::gsRutaElegida = ""; };
  StartupController startup(s);
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Abandoned);
  EXPECT_FALSE(mainScreenShown_);
  // The lock set by databaseIn and the empty CONFIGURA table show that neither the reset nor the
  // language step reached this database.
  EXPECT_EQ(queryText(db, "SELECT QXKE_BLOQUEO FROM TBQXILPR"), "1");
  EXPECT_EQ(queryText(db, "SELECT COUNT(*) FROM CONFIGURA"), "0");
  EXPECT_FALSE(ke::shell::holdingPresence());
  EXPECT_EQ(box_, nullptr);
}

// Two databases with the same name lie in different folders, so the checks can tell which one
// start-up used. The first reading of the configuration points at the installed one, and the
// dialog then chooses the other.
TEST_F(StartupTest, NetworkFolderChosenOnTheFirstRunIsUsedAtOnce) {
  const std::string installed = databaseIn(dir_.path() + "installed/");
  const std::string chosenFolder = dir_.path() + "network/";
  const std::string chosen = databaseIn(chosenFolder);
  writeIni("", dir_.path() + "installed/");
  // The dialog as the data-location dialog behaves: it writes the choice and returns it.
  for (bool dialogCanWrite : {true, false}) {
    // Puts the chosen database back to one lock and no user rows, because the first pass has
    // changed both.
    shell_test::runSql(chosen, "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1; DELETE FROM CONFIGURA");
    // Empties NETCONFIG again. The first pass wrote R, and with that the second would count as
    // configured and skip the dialog.
    writeIni("", dir_.path() + "installed/");
    auto s = steps();
    s.showDataLocationDialog = [&] {
      ModVar::gsRutaElegida = chosenFolder;
      ModIni::Graba_Ini("Parametros", "NETCONFIG", "R", ini_);
      ModIni::Graba_Ini("Parametros", "UBICA", chosenFolder, ini_);
    };
    if (!dialogCanWrite) {
      // This dialog returns the folder but writes nothing, so the second reading still gives the
      // installed folder. Start-up then has to take the folder from gsRutaElegida.
      s.showDataLocationDialog = [&] { ModVar::gsRutaElegida = chosenFolder; };
    }
    StartupController startup(s);
    EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
    // A folder as the answer gives "R" even when the file was not written, just as the answer "L"
    // gives "L" in the recorded test.
    EXPECT_EQ(ModVar::gsNetConfig, "R");
    EXPECT_EQ(ModVar::gsUbica, chosenFolder);
    EXPECT_EQ(queryText(chosen, "SELECT QXKE_BLOQUEO FROM TBQXILPR"), "0") << dialogCanWrite;
    EXPECT_EQ(queryText(chosen, "SELECT COUNT(*) FROM CONFIGURA"), "1") << dialogCanWrite;
    // The installed database keeps its lock and gets no user row, so it was not used even for a
    // moment between the two readings.
    EXPECT_EQ(queryText(installed, "SELECT QXKE_BLOQUEO FROM TBQXILPR"), "1") << dialogCanWrite;
    EXPECT_EQ(queryText(installed, "SELECT COUNT(*) FROM CONFIGURA"), "0") << dialogCanWrite;
    // Withdraws the presence held on the chosen database; otherwise the next pass could find it in
    // use and leave its lock in place.
    startup.MDIForm_Unload();
  }
}

TEST_F(StartupTest, MissingDatabaseIsNamedInTheMessage) {
  // The folder "empty/" is named in the configuration but never created, so the message speaks of
  // a missing folder.
  writeIni("L", dir_.path() + "empty/");
  StartupController startup(steps());
  // A missing database is no reason to abandon the run: the outcome is Complete and the main
  // screen opens after the message.
  EXPECT_EQ(startup.MDIForm_Load(), Outcome::Complete);
  EXPECT_TRUE(mainScreenShown_);
  ASSERT_NE(box_, nullptr);
  ASSERT_EQ(box_->calls().size(), 1u);
  EXPECT_EQ(box_->calls()[0].text.rfind("No existe la carpeta de datos " + dir_.path() + "empty/. ", 0), 0u)
      << box_->calls()[0].text;
  // The failed attempts must not leave a new, empty database file behind, which a later run could
  // mistake for the real one.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "empty/KEIL05.db"));
}

}  // namespace
