/*
 * Checks how KEADO05 opens and closes connections and opens recordsets, and how the class factory
 * makes the library's classes from their identities. The KEADO05 calls answer with a number, 0 for
 * success, and hand connections and recordsets back through reference arguments, so the tests look
 * at both the number and the pointer. Most tests work on a temporary database of their own. The
 * last one also relies on state shared by the whole process: the kept handles and the count of key
 * derivations.
 */
#include "library/keado05.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/class_ids.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/password_verifier.h"
#include "platform/com/class_factory.h"
#include "tests/support/temp_dir.h"

using namespace KEIL05LIB;
using ke::test::TempDir;

namespace {

// The directory must be declared before the path, which is built from it; the constructor body
// runs after both exist.
struct Db {
  TempDir dir;
  std::string path = dir.file("IL.MDB");
  Db() { ke::test::makeDatabase(path, "CREATE TABLE T (K TEXT PRIMARY KEY, V TEXT);"); }
};

}  // namespace

TEST(KEADO05, ConnectAndDisconnect) {
  Db db;
  KEADO05 ado;
  // Starts as a real object, so the null pointer after the failed call shows that the call cleared
  // it.
  ConnectionPtr c = std::make_shared<ke::ado::Connection>();
  const std::string missing = db.dir.file("none.MDB");
  EXPECT_NE(ado.ConectaADO(c, missing), 0);
  EXPECT_EQ(c, nullptr) << "a failed connection comes back as nothing";
  EXPECT_FALSE(std::filesystem::exists(missing));

  ASSERT_EQ(ado.ConectaADO(c, db.path), 0);
  ASSERT_TRUE(c && c->isOpen());
  // A second owner keeps the closed connection alive after c is cleared, so that closing it again
  // can be tried.
  ConnectionPtr same = c;
  EXPECT_EQ(ado.DesConectaADO(c), 0);
  EXPECT_EQ(c, nullptr);
  // Already closed, or nothing: an error number, no failure of the call.
  EXPECT_EQ(ado.DesConectaADO(same), ke::ado::err::kClosed);
  EXPECT_EQ(same != nullptr, true) << "left as it was";
  ConnectionPtr nothing;
  EXPECT_EQ(ado.DesConectaADO(nothing), ke::ado::err::kNothing);
}

TEST(KEADO05, RecordsetsByLockKind) {
  Db db;
  KEADO05 ado;
  ConnectionPtr c;
  ASSERT_EQ(ado.ConectaADO(c, db.path), 0);
  RecordsetPtr rs;
  EXPECT_NE(ado.RsADO(rs, c, "SELECT * FROM NOPE", T_Bloqueo::Sin_Bloqueo), 0);
  ASSERT_NE(rs, nullptr);
  EXPECT_FALSE(rs->isOpen()) << "the new recordset is handed back unopened";
  EXPECT_NE(ado.RsADO(rs, c, "SELECT * FROM T", static_cast<T_Bloqueo>(7)), 0);

  // The quote in the name travels as a bound value and needs no doubling. No row matches yet, but
  // the recordset is open and writable, so addNew can use it.
  ASSERT_EQ(ado.RsADO(rs, c, "SELECT * FROM T WHERE K = ?", T_Bloqueo::Sin_Bloqueo,
                      {ke::ado::Value("O'Neill")}),
            0);
  rs->addNew();
  rs->setField("K", "O'Neill");
  rs->setField("V", "Txomin");
  rs->update();
  ASSERT_EQ(ado.RsADO(rs, c, "SELECT * FROM T WHERE K = ?", T_Bloqueo::Solo_Lectura,
                      {ke::ado::Value("O'Neill")}),
            0);
  EXPECT_EQ(rs->text("V"), "Txomin");
  // Unlike the KEADO05 calls, a recordset reports a refusal by throwing.
  EXPECT_THROW(rs->setField("V", "x"), ke::ado::Error);
  EXPECT_EQ(ado.DesConectaADO(c), 0);
}

TEST(KEADO05, ImplicitInstanceIsMadeOnce) {
  EXPECT_EQ(&implicitKEADO05(), &implicitKEADO05());
  ConnectionPtr nothing;
  EXPECT_NE(implicitKEADO05().DesConectaADO(nothing), 0);
  auto& a = ke::com::appObject<_KEADO05>(CLSID_KEADO05);
  auto& b = ke::com::appObject<_KEADO05>(CLSID_KEADO05);
  EXPECT_EQ(&a, &b);
}

TEST(ClassFactory, CreatesByIdentityFromTheSharedLibrary) {
  Db db;
  auto ado = ke::com::create<_KEADO05>(CLSID_KEADO05);
  ASSERT_NE(ado, nullptr);
  ConnectionPtr c;
  EXPECT_EQ(ado->ConectaADO(c, db.path), 0);
  EXPECT_EQ(ado->DesConectaADO(c), 0);
  EXPECT_NE(ke::com::create<_KERV05>(CLSID_KERV05), nullptr);
  EXPECT_NE(ke::com::create<_ClsIL>(CLSID_ClsIL), nullptr);
  try {
    // An interface identity is passed where a class identity belongs, so the factory has nothing
    // to create and must throw.
    ke::com::create<_ClsIL>(IID__ClsIL);  // not a class identity
    FAIL();
  } catch (const ke::ado::Error& e) {
    EXPECT_EQ(e.number(), kClassNotRegistered);
  }
}

TEST(ClassFactory, TheLibraryAndTheProgramShareOneDatabaseLayer) {
  Db db;
  {
    // The block ends this connection before the kept handles are released.
    ke::ado::Connection c;
    c.setConnectionString(ke::ado::buildConnectionString(db.path));
    c.open();
    ke::ado::setDatabasePassword(c, "Compartida1");
  }
  // Released here and again before the second open, so that an unchanged count cannot come from a
  // handle still held.
  ke::ado::releaseKeptHandles();
  const long before = ke::ado::detail::keyDerivations();
  // The library, loaded as the program loads it, verifies the password first ...
  auto ado = ke::com::create<_KEADO05>(CLSID_KEADO05);
  ConnectionPtr c;
  ASSERT_EQ(ado->ConectaADO(c, db.path, "", "Compartida1"), 0);
  EXPECT_EQ(ado->DesConectaADO(c), 0);
  // The program reads its own counter after the library did the work: it can only have risen if
  // both use the same layer.
  EXPECT_EQ(ke::ado::detail::keyDerivations(), before + 1)
      << "the library's derivation is this layer's";
  // ... and the program's own connection needs no derivation of its own.
  ke::ado::releaseKeptHandles();
  ke::ado::Connection mine;
  mine.setConnectionString(ke::ado::buildConnectionString(db.path, "", "Compartida1"));
  mine.open();
  EXPECT_EQ(ke::ado::detail::keyDerivations(), before + 1);
}
