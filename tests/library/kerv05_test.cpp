// Reading an entity's general data and contact person; failures go to the system log only.

#include "library/kerv05.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "library/event_log.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "tests/library/fixture_db.h"

using namespace KEIL05LIB;
using ke::test::AppDb;

namespace {

// Compared as a whole with the logged text, so it must match the library's message to the letter.
constexpr const char* kMessage = "No se ha podido recuperar los datos de la entidad";

// Collects what the library logs while it lives.
class LogCapture {
 public:
  // setEventSink hands back the sink it replaces, which the destructor puts back. The lambda holds
  // this object's address; restoring in the destructor body, before the members go, keeps later
  // messages away from a dead vector.
  LogCapture() {
    previous_ = setEventSink([this](const std::string& title, const std::string& text) {
      entries.emplace_back(title, text);
    });
  }
  ~LogCapture() { setEventSink(std::move(previous_)); }
  std::vector<std::pair<std::string, std::string>> entries;

 private:
  EventSink previous_;
};

// The first entity is complete and has a contact person. The second has only its key and no
// contact person. The blank that opens the first NIF is part of the key, so lookups must pass it
// too.
void seedEntity(const AppDb& db) {
  db.exec(
      "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGENREF, DAGERAZSOCIAL, "
      "DAGEDEPARTAMENTO, "
      "DAGEFAXFISCAL, DAGEDATOSCOR) VALUES ('B', ' 12345678', '0', 42, 'TALLERES O''HARA', "
      "'FORMACION', '944000000', 1);"
      "INSERT INTO TBQXDAGE (DAGENIF, DAGEDISCRI, DAGEDATOSCOR) VALUES ('087654321', '1', NULL);"
      "INSERT INTO TBQXPECO (PECONIF, PECODISCRI, PECONOMBRE, PECOFAX) VALUES (' 12345678', '0', "
      "'ANE', NULL);");
}

// The name and number occur in no seeded row, and the flag is true where a Null would read as
// false, so a test can tell a field that was filled from one left alone.
T_clsRV sentinelEntity() {
  T_clsRV r;
  r.DAGERAZSOCIAL = "SIN TOCAR";
  r.DAGENREF = -1;
  r.DAGEDATOSCOR = true;
  return r;
}

}  // namespace

TEST(KERV05, ReadsTheEntityAndItsContactPerson) {
  AppDb db;
  seedEntity(db);
  LogCapture log;
  KERV05 rv;
  T_clsRV e = sentinelEntity();
  ASSERT_TRUE(rv.Recuperar_Datos_Entidad(" 12345678", "0", db.path(), e));
  // Built from a fresh record and not from the sentinel, so equality shows that the read replaces
  // the whole record.
  T_clsRV expected;
  expected.DAGEFJ = "B";
  expected.DAGENIF = " 12345678";
  expected.DAGEDISCRI = "0";
  expected.DAGENREF = 42;
  expected.DAGERAZSOCIAL = "TALLERES O'HARA";
  expected.DAGEDEPARTAMENTO = "FORMACION";
  expected.DAGEFAXFISCAL = "944000000";
  expected.DAGEDATOSCOR = true;
  EXPECT_EQ(e, expected);

  T_clsPC pc;
  // Planted text that the Null fax column must wipe out.
  pc.PECOFAX = "SIN TOCAR";
  ASSERT_TRUE(rv.Recuperar_Datos_Persona_Contacto(" 12345678", "0", db.path(), pc));
  T_clsPC expectedPc;
  expectedPc.PECONIF = " 12345678";
  expectedPc.PECODISCRI = "0";
  expectedPc.PECONOMBRE = "ANE";
  EXPECT_EQ(pc, expectedPc) << "a Null column reads as empty";

  // A row with Null in every column but the key.
  T_clsRV bare = sentinelEntity();
  ASSERT_TRUE(rv.Recuperar_Datos_Entidad("087654321", "1", db.path(), bare));
  // The sentinel's text, -1 and true must all give way to the defaults, as this row has Null
  // there.
  T_clsRV expectedBare;
  expectedBare.DAGENIF = "087654321";
  expectedBare.DAGEDISCRI = "1";
  EXPECT_EQ(bare, expectedBare);
  EXPECT_TRUE(log.entries.empty());
}

TEST(KERV05, DepartmentNarrowsTheEntityOnlyWhenGiven) {
  AppDb db;
  seedEntity(db);
  LogCapture log;
  KERV05 rv;
  T_clsRV e;
  EXPECT_TRUE(rv.Recuperar_Datos_Entidad(" 12345678", "0", db.path(), e, "", "", "FORMACION"));
  // An empty department means no condition. Were it compared with the column, this entity, stored
  // under FORMACION, would not be found.
  EXPECT_TRUE(rv.Recuperar_Datos_Entidad(" 12345678", "0", db.path(), e, "", "", ""));
  EXPECT_EQ(log.entries.size(), 0u);
  T_clsRV untouched = sentinelEntity();
  EXPECT_FALSE(
      rv.Recuperar_Datos_Entidad(" 12345678", "0", db.path(), untouched, "", "", "VENTAS"));
  EXPECT_EQ(untouched, sentinelEntity());
  EXPECT_EQ(log.entries.size(), 1u);
}

TEST(KERV05, FailureLeavesTheRecordAndLogsOneFixedMessage) {
  AppDb db;
  seedEntity(db);
  // Holds a semicolon, the separator of connection strings, so a password with one is among those
  // passed below.
  const std::string password = "s3creta;X";
  const std::string protectedDb = db.dir().file("PROT.MDB");
  ke::test::makeDatabase(protectedDb, ke::test::applicationSchema());
  {
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(protectedDb));
    c.open();
    ke::ado::setDatabasePassword(c, password);
  }
  struct Case {
    const char* what;
    std::string base, nif, password;
    bool contact;
  };
  // The cases fail at different points: a query without rows, a refused password and a file that
  // cannot be opened. All must look the same to the caller. In the second the entity exists and
  // only its contact person is missing.
  const std::vector<Case> cases = {
      {"no entity row", db.path(), "099999999", "", false},
      {"no contact-person row", db.path(), "087654321", "", true},
      {"wrong password", protectedDb, " 12345678", "otra", false},
      {"missing file", db.dir().file("NONE.MDB"), " 12345678", password, true},
  };
  for (const Case& c : cases) {
    // One capture for each case, so the count of 1 below belongs to that case alone.
    LogCapture log;
    KERV05 rv;
    bool read;
    if (c.contact) {
      T_clsPC pc;
      pc.PECONOMBRE = "SIN TOCAR";
      // The second entity was seeded under discriminator 1, so its lookup must pass 1 to fail for
      // want of a contact person and not for a wrong key.
      read = rv.Recuperar_Datos_Persona_Contacto(c.nif, c.nif == "087654321" ? "1" : "0", c.base,
                                                 pc, "", c.password);
      EXPECT_EQ(pc.PECONOMBRE, "SIN TOCAR") << c.what;
      // The planted name stays and the key stays empty: nothing is filled in halfway.
      EXPECT_EQ(pc.PECONIF, "") << c.what;
    } else {
      T_clsRV e = sentinelEntity();
      read = rv.Recuperar_Datos_Entidad(c.nif, "0", c.base, e, "", c.password);
      EXPECT_EQ(e, sentinelEntity()) << c.what;
    }
    EXPECT_FALSE(read) << c.what;
    ASSERT_EQ(log.entries.size(), 1u) << c.what;
    EXPECT_EQ(log.entries[0].second, kMessage) << c.what;
    for (const auto& [title, text] : log.entries) {
      // Neither the protected file's password nor the path of the database may show in the title
      // or the text.
      EXPECT_EQ((title + text).find(password), std::string::npos) << c.what;
      EXPECT_EQ((title + text).find(c.base), std::string::npos) << c.what;
    }
  }
}
