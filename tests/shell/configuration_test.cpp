/*
 * Checks how the start-up settings are found and read, from the path of the ini file to the values
 * Lee_Configuracion leaves in ModVar. The path comes from the option, then the environment, then
 * the program folder; the cipher key comes from the environment, then from a key file beside the
 * ini. That key deciphers BASPWD, so the password tests store a value made with Cifra_Cadena and
 * expect the plain text back.
 */
#include "app/shell/configuration.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "tests/shell/fixtures.h"

namespace {

using shell_test::writeBytes;

TEST(ResolveIniPath, OptionThenEnvironmentThenProgramFolder) {
  // An option or variable without a value falls through to the next source: with "--ini" last and
  // /etc/k.ini in the environment, the result is /etc/k.ini.
  const struct {
    std::vector<std::string> args;
    const char* env;
    std::string expected;
  } cases[] = {
      {{"KEIL05"}, nullptr, "/opt/keil05/KEIL05.ini"},
      {{"KEIL05"}, "", "/opt/keil05/KEIL05.ini"},
      {{"KEIL05"}, "/etc/k.ini", "/etc/k.ini"},
      {{"KEIL05", "--ini", "/home/a/k.ini"}, "/etc/k.ini", "/home/a/k.ini"},
      {{"KEIL05", "--ini=/home/b/k.ini"}, nullptr, "/home/b/k.ini"},
      {{"KEIL05", "--ini"}, "/etc/k.ini", "/etc/k.ini"},  // no value: ignored
      {{"KEIL05", "--ini="}, nullptr, "/opt/keil05/KEIL05.ini"},
      {{"KEIL05", "-x", "--ini", "a.ini"}, nullptr, "a.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ke::shell::resolveIniPath(c.args, c.env, "/opt/keil05/"), c.expected);
  }
  const char* argv[] = {"KEIL05", "--ini", "/x/y.ini"};
  // This overload gets no environment value from the test; the option wins over it, so the result
  // does not depend on the machine.
  EXPECT_EQ(ke::shell::resolveIniPath(3, argv), "/x/y.ini");
}

TEST(ProgramFolder, EndsWithSeparator) {
  const std::string folder = ke::shell::programFolder();
  ASSERT_FALSE(folder.empty());
  // resolveIniPath is given its folder in this form in the cases above.
  EXPECT_EQ(folder.back(), '/');
}

class CipherKeyTest : public ::testing::Test {
 protected:
  void writeKey(const std::string& bytes, mode_t mode) {
    writeBytes(dir_.file("KEIL05.key"), bytes);
    ::chmod(dir_.file("KEIL05.key").c_str(), mode);
  }
  // The ini file is not created in these tests; its path only tells where the key file lies.
  std::optional<std::string> key(const char* env = nullptr) {
    return ke::shell::cipherKey(dir_.file("KEIL05.ini"), env);
  }
  shell_test::TempDir dir_;
};

TEST_F(CipherKeyTest, FromTheKeyFileBesideTheConfiguration) {
  // Only the line end is removed from the key. Group read (0640) is accepted, while group write
  // and read by others are refused. The literals are split after \xB1 and \xF1 because the
  // following "e0001" consists of hex digits and would be taken into the escape.
  const struct {
    std::string content;
    mode_t mode;
    std::optional<std::string> expected;
  } cases[] = {
      {"TESTKEY01\n", 0600, "TESTKEY01"},
      {"TESTKEY01\r\n", 0400, "TESTKEY01"},
      {"TEST KEY \n", 0640, "TEST KEY "},  // blanks belong to the key
      {"cla\xC3\xB1"
       "e0001\n",
       0600,
       "cla\xF1"
       "e0001"},  // UTF-8 taken as Latin-1 codes
      {"cla\xF1"
       "e0001",
       0600,
       "cla\xF1"
       "e0001"},                            // Latin-1 bytes as they are
      {"TESTKEY01\n", 0644, std::nullopt},  // readable by others: refused
      {"TESTKEY01\n", 0620, std::nullopt},  // writable by the group: refused
      {"\n", 0600, std::nullopt},
  };
  for (const auto& c : cases) {
    writeKey(c.content, c.mode);
    EXPECT_EQ(key(), c.expected) << c.content;
  }
}

TEST_F(CipherKeyTest, EnvironmentComesFirst) {
  writeKey("FILEKEY01\n", 0600);
  EXPECT_EQ(key("ENVKEY001"), "ENVKEY001");
  // An empty variable counts as unset, so the file is used.
  EXPECT_EQ(key(""), "FILEKEY01");
}

TEST_F(CipherKeyTest, NoKeyAnywhere) { EXPECT_EQ(key(), std::nullopt); }

class LeeConfiguracionTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ::unsetenv(ke::shell::kKeyEnvironment);
    // Set after the base SetUp, which resets the module state.
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
  }
};

constexpr const char* kTestKey = "K3y-t35t!";

TEST_F(LeeConfiguracionTest, FillsTheModuleState) {
  const std::string enciphered = ModUtil::Cifra_Cadena(kTestKey, "s3cr\xE9t", 1);
  // BASIL, BASAX and BASEXP get EXTENBAS added, so KEIL05 and mdb give KEIL05.mdb, while BASSYS is
  // taken whole. The [Informes] section repeats UBIRPT to show that a section name must match in
  // full, not by its beginning.
  writeBytes(ModVar::gsFicheroIni,
             "[Parametros]\r\nNETCONFIG=R\r\nUBICA=/srv/datos/\r\nEXTENBAS=mdb\r\n"
             "BASIL=KEIL05\r\nBASAX=AUXIL05\r\nBASSYS=SYSTEM.MDW\r\nBASPWD=" +
                 enciphered +
                 "\r\n[Importa]\r\nRUTA=/home/a/\r\n"
                 "[Exporta]\r\nBASEXP=EXPIL05\r\nUBIEXP=/srv/exp/\r\nUBITMP=/tmp/k/\r\n"
                 "NOMBREXML=x\r\nEXTENXMLC=kxc\r\n[Informe]\r\nUBIRPT=/srv/rpt/\r\n"
                 "[Informes]\r\nUBIRPT=/other/\r\n"
                 "[CODIGOS]\r\nSERIL=S1\r\nTIPIL=T2\r\nSUBIL=XX\r\nA\xD1O=2005\r\n");
  writeBytes(dir_.file("KEIL05.key"), std::string(kTestKey) + "\n");
  ::chmod(dir_.file("KEIL05.key").c_str(), 0600);

  EXPECT_TRUE(MDIIL05::Lee_Configuracion());

  using namespace ModVar;
  EXPECT_EQ(gsNetConfig, "R");
  EXPECT_EQ(gsUbica, "/srv/datos/");
  EXPECT_EQ(gsExtenBas, "mdb");
  EXPECT_EQ(gsBaseIL, "KEIL05.mdb");
  EXPECT_EQ(gsBaseAX, "AUXIL05.mdb");
  EXPECT_EQ(gsBasSys, "SYSTEM.MDW");
  EXPECT_EQ(gsContrasena, "s3cr\xE9t");
  EXPECT_EQ(gsRutaImporta, "/home/a/");
  EXPECT_EQ(gsBaseExp, "EXPIL05.mdb");
  EXPECT_EQ(gsUbiExp, "/srv/exp/");
  EXPECT_EQ(gsUbiTmp, "/tmp/k/");
  EXPECT_EQ(gsExtenXmlC, "kxc");
  EXPECT_EQ(gsUbiRpt, "/srv/rpt/");
  EXPECT_EQ(gsServicio, "S1");
  EXPECT_EQ(gsTipo, "T2");
  EXPECT_EQ(gsAnio, "2005");
  EXPECT_EQ(gsSubtipo, "");  // SUBIL is not taken; the start-up sets "IL"
}

TEST_F(LeeConfiguracionTest, MissingFileGivesEmptyValues) {
  // A missing file still returns true, so the result alone does not tell that a configuration was
  // read.
  EXPECT_TRUE(MDIIL05::Lee_Configuracion());
  EXPECT_EQ(ModVar::gsNetConfig, "");
  EXPECT_EQ(ModVar::gsUbica, "");
  EXPECT_EQ(ModVar::gsContrasena, "");
  EXPECT_EQ(ModVar::gsAnio, "");
}

TEST_F(LeeConfiguracionTest, PasswordLeftEmptyWithoutAKey) {
  writeBytes(ModVar::gsFicheroIni, "[Parametros]\nBASPWD=\xB1\xB9\n");
  // A stored password with no key to decipher it gives false, and the enciphered bytes are not
  // passed on as the password.
  EXPECT_FALSE(MDIIL05::Lee_Configuracion());
  EXPECT_EQ(ModVar::gsContrasena, "");
}

TEST_F(LeeConfiguracionTest, KeyFromTheEnvironment) {
  writeBytes(ModVar::gsFicheroIni,
             "[Parametros]\nBASPWD=" + ModUtil::Cifra_Cadena(kTestKey, "pw", 1) + "\n");
  ::setenv(ke::shell::kKeyEnvironment, kTestKey, 1);
  // EXPECT lets the test go on after a failure, so the variable is still removed and cannot reach
  // later tests.
  EXPECT_TRUE(MDIIL05::Lee_Configuracion());
  ::unsetenv(ke::shell::kKeyEnvironment);
  EXPECT_EQ(ModVar::gsContrasena, "pw");
}

}  // namespace
