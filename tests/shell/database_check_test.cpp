// Why the application database cannot be opened, told apart for the user.
#include "app/shell/database_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/shell/configuration.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tests/shell/fixtures.h"

using ke::shell::FalloBase;

namespace {

// Sets up a configuration that names a database but does not create the file, so each case
// arranges its own file or breaks one setting. protect puts a password on an existing, still
// unprotected database.
class DatabaseCheckTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    ModIni::Graba_Ini("Parametros", "BASIL", "IL05", ModVar::gsFicheroIni);
    ModIni::Graba_Ini("Parametros", "EXTENBAS", "MDB", ModVar::gsFicheroIni);
    // The globals are set by hand as well as the ini, because Lee_Configuracion is not called
    // here.
    ModVar::gsUbica = dir_.path();
    ModVar::gsBaseIL = "IL05.MDB";
    // A key left in the environment would hide the missing key that one case needs.
    unsetenv("KEIL05_CIPHER_KEY");
  }
  std::string base() const { return dir_.file("IL05.MDB"); }
  void protect(const std::string& password) {
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(base(), "", ""));
    c.open();
    ke::ado::setDatabasePassword(c, password);
  }
};

TEST_F(DatabaseCheckTest, EachFailureIsToldApartAndNamesItsFile) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    FalloBase expected;
    // Text the user message must contain, usually the file or folder at fault.
    std::string inMessage;
  };
  const std::string secreto = "Secreta1";
  const std::vector<Case> cases = {
      {"opens", [&] { shell_test::createApplicationDatabase(base()); }, FalloBase::Ninguno, ""},
      {"no data folder", [&] { ModVar::gsUbica = dir_.path() + "gone/"; },
       FalloBase::CarpetaNoExiste, "gone/"},
      {"no file", [] {}, FalloBase::FicheroNoExiste, "IL05.MDB"},
      {"random bytes", [&] { shell_test::writeBytes(base(), std::string(4096, '\x5a')); },
       FalloBase::NoEsBaseDatos, "IL05.MDB"},
      {"empty file", [&] { shell_test::writeBytes(base(), ""); }, FalloBase::NoEsBaseDatos,
       "IL05.MDB"},
      {"damaged",
       [&] {
         shell_test::createApplicationDatabase(base());
         std::string bytes = shell_test::readBytes(base());
         // The first 100 bytes are the SQLite header and stay intact, so the file is still
         // recognised as a database but its content is unreadable. The "random bytes" case has no
         // valid header and gives NoEsBaseDatos instead.
         for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = '\x5a';
         shell_test::writeBytes(base(), bytes);
       },
       FalloBase::Danada, "IL05.MDB"},
      {"wrong password",
       [&] {
         shell_test::createApplicationDatabase(base());
         protect(secreto);
         ModVar::gsContrasena = "otra";
         ModIni::Graba_Ini("Parametros", "BASPWD", "x", ModVar::gsFicheroIni);
         // A key file with private permissions is present, so the wrong password is the only thing
         // left to report. The next case differs by having no key file and must give SinClave.
         shell_test::writeBytes(dir_.file(ke::shell::kKeyFileName), "Zq7-key-bytes");
         chmod(dir_.file(ke::shell::kKeyFileName).c_str(), 0600);
       },
       FalloBase::ContrasenaIncorrecta, "IL05.MDB"},
      {"no cipher key",
       [&] {
         shell_test::createApplicationDatabase(base());
         protect(secreto);
         ModIni::Graba_Ini("Parametros", "BASPWD", "x", ModVar::gsFicheroIni);
       },
       FalloBase::SinClave, ke::shell::kKeyFileName},
      {"no configuration", [&] { ModVar::gsFicheroIni = dir_.file("none.ini"); },
       FalloBase::SinConfiguracion, "none.ini"},
      {"configuration names no database",
       [&] { ModIni::Graba_Ini("Parametros", "BASIL", "", ModVar::gsFicheroIni); },
       FalloBase::SinNombreBase, "KEIL05.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one folder, so the database and the key file of the previous case are
    // removed first.
    std::filesystem::remove(base());
    std::filesystem::remove(dir_.file(ke::shell::kKeyFileName));
    // Runs a second time within the test to restore the globals, BASIL and EXTENBAS before the
    // case changes them. It does not delete the ini file, so a BASPWD from an earlier case can
    // still be there.
    SetUp();
    c.arrange();
    const FalloBase got = ke::shell::diagnosticaBaseAplicacion();
    // Compared as integers so that a failure prints readable numbers.
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected));
    const std::string text = ke::shell::mensajeFalloBase(got, ke::shell::applicationDatabasePath());
    EXPECT_NE(text.find(c.inMessage), std::string::npos) << text;
    // Neither the database password nor the key bytes may show up in a message meant for the user.
    EXPECT_EQ(text.find(secreto), std::string::npos);
    EXPECT_EQ(text.find("Zq7-key-bytes"), std::string::npos);
  }
}

}  // namespace
