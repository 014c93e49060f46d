/*
 * Exercises the database tool both as a child process, for its exit status and piped passwords,
 * and through its functions, for the errors they throw. Each test works in a temporary folder of
 * its own and judges most results by opening the databases with a given password and comparing
 * error numbers. The demo folder is also read back through the shell's configuration code, which
 * keeps its values in variables shared by the whole process, and a second thread watches the
 * permissions of its files while they are written.
 */
#include "tools/admin/admin.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "app/shell/configuration.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"
#include "tests/support/temp_dir.h"
#include "tools/admin/demo.h"

using namespace ke::admin;
using ke::test::TempDir;

namespace {

// Returns 0 when the database opens, else the number of the ado error, so a test can tell a wrong
// password from other failures.
std::int32_t openWith(const std::string& path, const std::string& password) {
  try {
    auto c = std::make_shared<ke::ado::Connection>();
    c->setConnectionString(ke::ado::buildConnectionString(path, "", password));
    c->open();
    return 0;
  } catch (const ke::ado::Error& e) {
    return e.number();
  }
}

// std::system returns a wait status, from which the exit code has to be extracted. The command
// runs in a shell, so pipes and redirections work, and a pipeline reports the status of its last
// command, here the tool.
int run(const std::string& command) { return WEXITSTATUS(std::system(command.c_str())); }

}  // namespace

TEST(AdminTool, CreatesBothDatabasesAndRefusesToOverwrite) {
  TempDir dir;
  const std::string app = dir.file("IL05.MDB"), aux = dir.file("AUX05.MDB");
  const std::string tool = KE_ADMIN_TOOL;
  ASSERT_EQ(run(tool + " create --schema-dir " KE_SCHEMA_DIR " --application " + app +
                " --auxiliary " + aux),
            0);
  EXPECT_EQ(openWith(app, ""), 0);
  EXPECT_EQ(openWith(aux, ""), 0);
  {
    auto c = std::make_shared<ke::ado::Connection>();
    c->setConnectionString(ke::ado::buildConnectionString(app));
    c->open();
    ke::ado::Recordset rs;
    rs.open("SELECT count(*) AS NRO FROM TBQXILPR", c, ke::ado::LockType::ReadOnly);
    EXPECT_EQ(rs.int32("NRO"), 0);
  }
  EXPECT_NE(run(tool + " create --application " + app + " 2>/dev/null"), 0);
  // The last argument decides about a file that already exists: with false the call throws, with
  // true it goes through.
  EXPECT_THROW(createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), false),
               ke::ado::Error);
  EXPECT_NO_THROW(createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), true));
  // A schema that fails leaves no file behind.
  const std::string bad = dir.file("bad.sql");
  // The first statement is valid and the second is not, so the script is wrong only after a good
  // start.
  ke::test::writeFile(bad, "CREATE TABLE X (A TEXT); THIS IS NOT SQL;");
  EXPECT_THROW(createDatabase(dir.file("new.MDB"), bad, false), ke::ado::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.MDB")));
}

TEST(AdminTool, SetsAndChangesThePassword) {
  TempDir dir;
  const std::string app = dir.file("IL05.MDB");
  createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), false);
  const std::string tool = KE_ADMIN_TOOL;
  // The tool reads the current password from the first line, empty here as there is none yet, and
  // the new one from the second. The doubled backslashes leave it to printf to make the line
  // feeds.
  ASSERT_EQ(run("printf '\\nPrimera1\\n' | " + tool + " password " + app), 0);
  EXPECT_EQ(openWith(app, "Primera1"), 0);
  EXPECT_EQ(openWith(app, "otra"), ke::ado::err::kBadPassword);
  EXPECT_NE(run("printf 'mala\\nSegunda2\\n' | " + tool + " password " + app + " 2>/dev/null"), 0)
      << "the current password is required";
  changePassword(app, "Primera1", "Segunda2");
  EXPECT_EQ(openWith(app, "Primera1"), ke::ado::err::kBadPassword);
  EXPECT_EQ(openWith(app, "Segunda2"), 0);
  changePassword(app, "Segunda2", "");
  // A password that was never set opens the database, which shows that it no longer asks for one.
  EXPECT_EQ(openWith(app, "cualquiera"), 0) << "removed again";
}

TEST(AdminTool, DemoFolderOpensWithItsOwnConfiguration) {
  TempDir dir;
  const ke::admin::DemoFolder demo =
      ke::admin::makeDemoFolder(dir.file("demo"), KE_RESOURCES_DIR, false);
  EXPECT_THROW(ke::admin::makeDemoFolder(dir.file("demo"), KE_RESOURCES_DIR, false),
               ke::ado::Error);
  // Clears what an earlier test may have left in the shared variables before the configuration is
  // read into them.
  ke::shell::resetModuleState();
  ModVar::gsFicheroIni = demo.iniPath;
  ASSERT_TRUE(MDIIL05::Lee_Configuracion());
  ASSERT_FALSE(ModVar::gsContrasena.empty());
  EXPECT_EQ(ke::test::readFile(demo.iniPath).find(ModVar::gsContrasena), std::string::npos)
      << "the password is kept enciphered";
  EXPECT_EQ(openWith(ke::shell::applicationDatabasePath(), ModVar::gsContrasena), 0);
  EXPECT_EQ(openWith(ke::shell::applicationDatabasePath(), ""), ke::ado::err::kBadPassword);
  EXPECT_EQ(openWith(ModVar::gsUbica + ModVar::gsBaseAX, ModVar::gsContrasena), 0);
  EXPECT_EQ(openWith(demo.importFile, ""), 0) << "a general-data file has no password";
  auto c = std::make_shared<ke::ado::Connection>();
  c->setConnectionString(ke::ado::buildConnectionString(ke::shell::applicationDatabasePath(), "",
                                                        ModVar::gsContrasena));
  c->open();
  ke::ado::Recordset rs;
  rs.open("SELECT count(*) AS NRO FROM TBQXDAGE", c, ke::ado::LockType::ReadOnly);
  EXPECT_GE(rs.int32("NRO"), 3);
  // The printing finds its seven templates through [Informes].
  for (int i = 1; i <= 7; ++i) {
    const std::string key = "RPT0" + std::to_string(i);
    const std::string name = ModIni::Lee_Ini("Informes", key, demo.iniPath);
    EXPECT_EQ(name, key + ".json");
    // The folder and the name are joined without a separator, so the UBIRPT value has to end in
    // one.
    EXPECT_TRUE(std::filesystem::exists(ModIni::Lee_Ini("Informes", "UBIRPT", demo.iniPath) + name)) << name;
  }
  ke::shell::resetModuleState();
}

TEST(AdminTool, DemoFilesAreForTheirOwnerAndGroupFromTheStart) {
  TempDir dir;
  const std::string folder = dir.file("demo") + "/";
  // inotify can only watch a folder that exists, so it is made beforehand; makeDemoFolder has to
  // accept it while it is empty.
  std::filesystem::create_directories(folder);
  // Watch every file appear and be closed, to see its permissions at that moment.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_ATTRIB), 0);
  // Modes seen for a name are combined with OR, so a permission bit seen once stays recorded even
  // if it is later taken away.
  std::map<std::string, unsigned> widest;
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    // read fills this with event structs, so it needs their alignment.
    alignas(inotify_event) char buffer[8192];
    for (bool last = false; !last;) {
      // The flag is taken before the read, so one more read follows after the folder is finished;
      // taken afterwards, the last events could be lost.
      last = done.load();
      const ssize_t n = read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; n > 0 && at < n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
        if (ev->len > 0) {
          struct stat st {};
          // An event carries a name but no mode, so the mode is looked up now; a file that is
          // already gone is left out.
          if (::lstat((folder + ev->name).c_str(), &st) == 0) widest[ev->name] |= st.st_mode & 0777;
        }
        // Events vary in length: a fixed header, then len bytes of name with its padding.
        at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
      }
      // The descriptor does not block, so an empty queue returns at once; the pause keeps the loop
      // from spinning.
      if (n <= 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  // Under 022 a file created with the usual 0666 comes out as 0644, readable by everyone, so the
  // result does not depend on a stricter mask of whoever runs the test.
  const mode_t oldMask = ::umask(022);
  const ke::admin::DemoFolder demo = ke::admin::makeDemoFolder(folder, KE_RESOURCES_DIR, false);
  ::umask(oldMask);
  done = true;
  // The map has no lock, so the thread must have ended before widest is read here.
  watcher.join();
  close(watch);

  EXPECT_EQ(widest["KEIL05.key"] & 0077, 0u) << "the key was never readable by anyone else";
  for (const char* name : {"KEIL05.ini", "IL05.MDB", "AUX05.MDB"}) {
    // 0037 covers write and execute for the group and everything for others: 0640 leaves 0, while
    // 0644 would leave 4.
    EXPECT_EQ(widest[name] & 0037, 0u)
        << name << " was readable by others: " << std::oct << widest[name];
  }
  for (const std::string& path :
       {demo.iniPath, demo.folder + "IL05.MDB", demo.folder + "AUX05.MDB", demo.importFile}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 0777, 0640u) << path;
  }
}

TEST(AdminTool, RefusesWhatTheConfigurationCouldNotHold) {
  TempDir dir;
  // A folder path so long that the reports' folder could not be written as a value.
  const std::string tooLong = dir.file(std::string(250, 'd'));
  try {
    ke::admin::makeDemoFolder(tooLong, KE_RESOURCES_DIR, false);
    ADD_FAILURE() << "a folder the configuration cannot hold was accepted";
  } catch (const ke::ado::Error& e) {
    // One word of the Spanish message tells this refusal from other errors of the same type.
    EXPECT_NE(std::string(e.what()).find("larga"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(tooLong)) << "nothing is made";

  // With a cipher key beside the database, a password is checked against it.
  const std::string app = dir.file("IL05.MDB");
  createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), false);
  changePassword(app, "", "Actual1");
  const std::string keyFile = dir.file("KEIL05.key");
  ke::test::writeFile(keyFile, "A");  // adds 65 to every byte
  ::chmod(keyFile.c_str(), 0600);
  ::unsetenv("KEIL05_CIPHER_KEY");
  // The awkward byte stands at the end, in the middle and at both ends in turn; 255 is refused
  // without a key too, as the last steps show.
  for (const std::string& bad :
       {std::string("ab") + char(222), std::string("a") + char(200) + "b",
        std::string(1, char(224)) + "abc" + char(224), std::string("a") + char(255)}) {
    try {
      changePassword(app, "Actual1", bad);
      ADD_FAILURE() << "accepted a password the configuration would not give back";
    } catch (const ke::ado::Error& e) {
      EXPECT_EQ(e.number(), ke::ado::err::kBadArgument);
    }
    EXPECT_EQ(openWith(app, "Actual1"), 0) << "the password is unchanged";
  }
  const std::string tool = KE_ADMIN_TOOL;
  // Octal 336 is 222, so this is the first password of the list again, now given through the tool.
  EXPECT_EQ(run("printf 'Actual1\\nab\\336\\n' | " + tool + " password " + app + " 2>/dev/null"),
            1);
  EXPECT_EQ(openWith(app, "Actual1"), 0);
  // Without a key only the bytes that never come back are refused.
  std::filesystem::remove(keyFile);
  EXPECT_THROW(changePassword(app, "Actual1", std::string("x") + char(255)), ke::ado::Error);
  // The same password was refused while the key file was there, so it was the key that ruled it
  // out.
  changePassword(app, "Actual1", std::string("ab") + char(222));
  EXPECT_EQ(openWith(app, std::string("ab") + char(222)), 0);
}
