// The program's start-up on the database password: the application database's key is derived
// once, and a configuration whose password the database refuses is refused as it always was,
// with the message that says so.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell/frm_entid.h"
#include "app/shell/mdi_il05.h"
#include "platform/ado/password_verifier.h"
#include "resources/strings/string_table.h"
#include "tests/e2e/driver.h"

namespace {

// Starts the whole program on a demo folder built anew for each test and watches the database
// password at work. SetUp makes the folder and its configuration, a test may then alter the
// database, and start() runs the program on what it finds. An expected message has to be announced
// to modals_ before the start.
class StartupPassword : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    folder_ = tmp_.path().toStdString() + "/datos/";
    std::string why;
    ini_ = e2e::makeDemoFolder(KE_ADMIN_TOOL, folder_, &why);
    ASSERT_FALSE(ini_.empty()) << why;
    qputenv("KEIL05LIB_PATH", KE_LIBRARY_FILE);
    qputenv("KEENVIO_PATH", KE_ENVIO_FILE);
    qunsetenv("KEIL05_INI");
  }

  std::string db() const { return folder_ + "IL05.MDB"; }

  bool start() {
    args_ = {"KEIL05", "--ini", ini_};
    // argv_ points into the strings of args_, so args_ must stay unchanged while the program may
    // still read them.
    argv_ = {args_[0].data(), args_[1].data(), args_[2].data(), nullptr};
    programa_ = std::make_unique<ke::Programa>(3, argv_.data());
    return programa_->arranca();
  }

  QTemporaryDir tmp_;
  std::string folder_, ini_;
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  e2e::Modals modals_;
  // Declared last so that it is destroyed first, while the arguments, modals_ and the temporary
  // folder still exist.
  std::unique_ptr<ke::Programa> programa_;
};

TEST_F(StartupPassword, TheKeyIsDerivedOnce) {
  const long before = ke::ado::detail::keyDerivations();
  ASSERT_TRUE(start());
  EXPECT_EQ(ke::ado::detail::keyDerivations() - before, 1);
  EXPECT_NE(programa_->ventana().frmEntid(), nullptr);
  EXPECT_TRUE(modals_.failures().empty());
}

TEST_F(StartupPassword, APasswordTheDatabaseRefusesIsRefusedWithItsMessage) {
  // The database's verifier no longer matches the configuration's password.
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  const int rc = sqlite3_exec(h, "UPDATE ke_database_password SET hash = zeroblob(32)", nullptr,
                              nullptr, nullptr);
  // The result is checked after the close, because a failing ASSERT returns at once and would
  // leave the database open.
  sqlite3_close(h);
  ASSERT_EQ(rc, SQLITE_OK);
  modals_.expectMessage(QString::fromStdString(ke::res::textFor(ke::res::kSpanish, 5167))
                            .arg(QString::fromStdString(db())),
                        QStringLiteral("Aceptar"));
  // A refused password does not make the start return false; the refusal shows in the message
  // announced above.
  ASSERT_TRUE(start());
  EXPECT_TRUE(e2e::runUntil([this] { return modals_.idle(); }));
  for (const std::string& f : modals_.failures()) ADD_FAILURE() << f;
  EXPECT_EQ(e2e::query(db(), "SELECT count(*) FROM TBQXILPR WHERE QXKE_BLOQUEO <> 0"), "0");
}

}  // namespace
