#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset.h"
#include "tests/support/temp_dir.h"
#include "app/shell/configuration.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "tools/admin/admin.h"
#include "tools/admin/demo.h"

using namespace ke::admin;
using ke::test::TempDir;

namespace {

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
  EXPECT_THROW(createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), false),
               ke::ado::Error);
  EXPECT_NO_THROW(createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), true));
  // A schema that fails leaves no file behind.
  const std::string bad = dir.file("bad.sql");
  ke::test::writeFile(bad, "CREATE TABLE X (A TEXT); THIS IS NOT SQL;");
  EXPECT_THROW(createDatabase(dir.file("new.MDB"), bad, false), ke::ado::Error);
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.MDB")));
}

TEST(AdminTool, SetsAndChangesThePassword) {
  TempDir dir;
  const std::string app = dir.file("IL05.MDB");
  createDatabase(app, schemaFile(KE_SCHEMA_DIR, DatabaseKind::Application), false);
  const std::string tool = KE_ADMIN_TOOL;
  ASSERT_EQ(run("printf '\\nPrimera1\\n' | " + tool + " password " + app), 0);
  EXPECT_EQ(openWith(app, "Primera1"), 0);
  EXPECT_EQ(openWith(app, "otra"), ke::ado::err::kBadPassword);
  EXPECT_NE(run("printf 'mala\\nSegunda2\\n' | " + tool + " password " + app + " 2>/dev/null"), 0)
      << "the current password is required";
  changePassword(app, "Primera1", "Segunda2");
  EXPECT_EQ(openWith(app, "Primera1"), ke::ado::err::kBadPassword);
  EXPECT_EQ(openWith(app, "Segunda2"), 0);
  changePassword(app, "Segunda2", "");
  EXPECT_EQ(openWith(app, "cualquiera"), 0) << "removed again";
}

TEST(AdminTool, DemoFolderOpensWithItsOwnConfiguration) {
  TempDir dir;
  const ke::admin::DemoFolder demo =
      ke::admin::makeDemoFolder(dir.file("demo"), KE_RESOURCES_DIR, false);
  EXPECT_THROW(ke::admin::makeDemoFolder(dir.file("demo"), KE_RESOURCES_DIR, false), ke::ado::Error);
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
  c->setConnectionString(
      ke::ado::buildConnectionString(ke::shell::applicationDatabasePath(), "", ModVar::gsContrasena));
  c->open();
  ke::ado::Recordset rs;
  rs.open("SELECT count(*) AS NRO FROM TBQXDAGE", c, ke::ado::LockType::ReadOnly);
  EXPECT_GE(rs.int32("NRO"), 3);
  // The printing finds its seven templates through [Informes].
  for (int i = 1; i <= 7; ++i) {
    const std::string key = "RPT0" + std::to_string(i);
    const std::string name = ModIni::Lee_Ini("Informes", key, demo.iniPath);
    EXPECT_EQ(name, key + ".json");
    EXPECT_TRUE(std::filesystem::exists(ModIni::Lee_Ini("Informes", "UBIRPT", demo.iniPath) + name)) << name;
  }
  ke::shell::resetModuleState();
}
