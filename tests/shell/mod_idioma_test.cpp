/*
 * Tests how the user's language is read from and written to the CONFIGURA table, how it reaches
 * the module state, and that the text table covers both languages. The fixture prepares a
 * database, the tests change it through runSql and look at it through queryText, while
 * Obten_Idioma, Graba_Idioma and Carga_Idioma do the work between. The letter C stands for
 * language 1, Spanish, and E for language 2, Basque.
 */
#include "app/shell/mod_idioma.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/module_state.h"
#include "app/shell/text_ids.h"
#include "app/shell/user_language.h"
#include "resources/strings/string_table.h"
#include "tests/shell/fixtures.h"

namespace {

using shell_test::queryText;
using shell_test::runSql;

class IdiomaTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
  }
  // The name goes into the SQL as it is, so a caller must double an apostrophe: o''neill finds
  // o'neill.
  std::string storedLetter(const std::string& user) {
    return queryText(db_, "SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = '" + user + "'");
  }
  std::string db_;
};

// Only C, or no row at all, means Spanish; another letter, an empty one and NULL count as Basque.
TEST_F(IdiomaTest, StoredLetterDecides) {
  const struct {
    const char* stored;  // nullptr: no row
    std::string language;
  } cases[] = {{nullptr, "1"}, {"'C'", "1"}, {"'E'", "2"},
               {"'X'", "2"},   {"''", "2"},  {"NULL", "2"}};
  for (const auto& c : cases) {
    // Obten_Idioma adds the missing row in the first round, so the table is emptied before each
    // case.
    runSql(db_, "DELETE FROM CONFIGURA");
    if (c.stored != nullptr) {
      runSql(db_, std::string("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('ane', ") +
                      c.stored + ", 0)");
    }
    bool read = false;
    EXPECT_EQ(ModIdioma::Obten_Idioma("ane", &read), c.language) << (c.stored ? c.stored : "none");
    EXPECT_TRUE(read);
  }
}

TEST_F(IdiomaTest, MissingRowIsCreatedSpanishAndBold) {
  EXPECT_EQ(ModIdioma::Obten_Idioma("ane"), "1");
  EXPECT_EQ(queryText(db_, "SELECT IDIOMA || '/' || NEGRITA FROM CONFIGURA WHERE USUARIO = 'ane'"),
            "C/1");
  EXPECT_EQ(queryText(db_, "SELECT COUNT(*) FROM CONFIGURA"), "1");
}

TEST_F(IdiomaTest, NameWithApostrophe) {
  const std::string user = "o'neill";
  EXPECT_EQ(ModIdioma::Obten_Idioma(user), "1");
  // The call above created the row; this one must find it despite the apostrophe and update it, or
  // the count below would be 2.
  EXPECT_TRUE(ModIdioma::Graba_Idioma(user, 2));
  EXPECT_EQ(ModIdioma::Obten_Idioma(user), "2");
  EXPECT_EQ(storedLetter("o''neill"), "E");
  EXPECT_EQ(queryText(db_, "SELECT COUNT(*) FROM CONFIGURA"), "1");
}

TEST_F(IdiomaTest, GrabaIdiomaUpdatesOrCreates) {
  // The row has disappeared: choosing Basque creates it with "E".
  EXPECT_TRUE(ModIdioma::Graba_Idioma("mikel", 2));
  EXPECT_EQ(
      queryText(db_, "SELECT IDIOMA || '/' || NEGRITA FROM CONFIGURA WHERE USUARIO = 'mikel'"),
      "E/1");
  EXPECT_TRUE(ModIdioma::Graba_Idioma("mikel", 1));
  EXPECT_EQ(storedLetter("mikel"), "C");
  EXPECT_TRUE(ModIdioma::Graba_Idioma("mikel", 7));  // anything but 1 is Basque
  EXPECT_EQ(storedLetter("mikel"), "E");
  EXPECT_EQ(queryText(db_, "SELECT COUNT(*) FROM CONFIGURA"), "1");
}

TEST_F(IdiomaTest, CargaIdiomaKeepsNumberAndLetterTogether) {
  ModVar::gsUsuario = "ane";
  runSql(db_, "INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('ane', 'E', 1)");
  EXPECT_TRUE(MDIIL05::Carga_Idioma());
  EXPECT_EQ(ModVar::giIdioma, 2);
  EXPECT_EQ(ModVar::gsLetraIdioma, "E");
  EXPECT_EQ(ModIdioma::Texto(1), "MORTAVELO 2005 - FENURAKO LAGUNTZAK ESKABIDEA");

  runSql(db_, "UPDATE CONFIGURA SET IDIOMA = 'C'");
  EXPECT_TRUE(MDIIL05::Carga_Idioma());
  EXPECT_EQ(ModVar::giIdioma, 1);
  EXPECT_EQ(ModVar::gsLetraIdioma, "C");
  EXPECT_EQ(ModIdioma::Texto(1), "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO");
}

TEST_F(IdiomaTest, UnreachableDatabaseGivesSpanishAndStoresNothing) {
  ModVar::gsBaseIL = "ABSENT.db";
  // Starts as true, so the false below can only come from the call.
  bool read = true;
  EXPECT_EQ(ModIdioma::Obten_Idioma("ane", &read), "1");
  EXPECT_FALSE(read);
  // A failed read must not leave a new database in place of the absent one.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("ABSENT.db")));
  EXPECT_FALSE(ModIdioma::Graba_Idioma("ane", 2));

  ModVar::gsUsuario = "ane";
  // Basque is set beforehand to show that a failed load overwrites both number and letter with
  // Spanish.
  ModVar::giIdioma = 2;
  ModVar::gsLetraIdioma = "E";
  EXPECT_FALSE(MDIIL05::Carga_Idioma());
  EXPECT_EQ(ModVar::giIdioma, 1);
  EXPECT_EQ(ModVar::gsLetraIdioma, "C");
}

TEST_F(IdiomaTest, DatabaseWithoutTheTable) {
  runSql(db_, "DROP TABLE CONFIGURA");
  bool read = true;
  EXPECT_EQ(ModIdioma::Obten_Idioma("ane", &read), "1");
  EXPECT_FALSE(read);
  EXPECT_FALSE(ModIdioma::Graba_Idioma("ane", 2));
}

// Text n has the id 10000 + n in Spanish and 20000 + n in Basque, so 62 becomes 10062 and 20062.
TEST(StringTable, EveryTextTheShellShowsExistsInBothLanguages) {
  for (int n : ke::shell::texts::kComunes) {
    EXPECT_TRUE(ke::res::has(10000 + n)) << n;
    EXPECT_TRUE(ke::res::has(20000 + n)) << n;
    EXPECT_FALSE(ke::res::textFor(1, n).empty()) << n;
    EXPECT_FALSE(ke::res::textFor(2, n).empty()) << n;
  }
  // The message about an unreachable database names the file in both languages.
  EXPECT_NE(ke::res::textFor(1, ke::shell::texts::kBaseNoAbre).find("%1"), std::string::npos);
  EXPECT_NE(ke::res::textFor(2, ke::shell::texts::kBaseNoAbre).find("%1"), std::string::npos);
}

TEST(StringTable, SpanishBeforeAnyLanguageIsSet) {
  // The module state is shared by the whole process and this test has no fixture, so it resets
  // what earlier tests left.
  ke::shell::resetModuleState();
  EXPECT_EQ(ModIdioma::Texto(62), "DNI incorrecto");
}

}  // namespace
