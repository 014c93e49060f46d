/*
 * Imports entity files into the application database through MDIIL05::Importa_Entidad and checks
 * the rows stored, the messages shown and the key left in ModVar. The files are databases made
 * from the same schema, filled by SQL from entidad() and, for the refusal cases, altered
 * afterwards. The usual path is file() to build one, importa() to read it and counts() to compare
 * the six tables. Answers to the replacement question must be set before importa(), because the
 * scripted message box replies at once. A refusal is proved by comparing the database file byte
 * for byte with a copy taken earlier.
 */
#include "app/shell/importa_entidad.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "resources/strings/string_table.h"
#include "tests/shell/fixtures.h"

namespace {

// The two arrays run in parallel: kPrefijos[i] begins the column names of kTablas[i]. Their order
// is also the order of the numbers in every Counts value.
constexpr const char* kTablas[] = {"TBQXDAGE", "TBQXREPR", "TBQXCNAE",
                                   "TBQXCUBA", "TBQXDOCU", "TBQXPECO"};
constexpr const char* kPrefijos[] = {"DAGE", "REPR", "CNAE", "CUBA", "DOCU", "PECO"};

// The rows of one entity: `repr` representatives, and so on; `nombre` in TBQXDAGE.
std::string entidad(const std::string& nif, const std::string& nombre, int repr, int cnae, int cuba,
                    int docu, bool peco) {
  // Writes a SQL text literal with apostrophes doubled: 9512'451 becomes '9512''451'.
  auto q = [](const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  };
  // Each entity gets '0' as its second key part, which counts() also takes for granted.
  std::string sql =
      "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('B', " + q(nif) +
      ", '0', " + q(nombre) + ");";
  for (int i = 1; i <= repr; ++i) {
    sql += "INSERT INTO TBQXREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) VALUES ('B', " +
           q(nif) + ", '0', '" + std::to_string(1000 + i) + "', 'R" + std::to_string(i) + "');";
  }
  for (int i = 1; i <= cnae; ++i) {
    // CNAEREEF is 1 on the first row and 0 on the others.
    sql += "INSERT INTO TBQXCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEREEF) VALUES ('B', " +
           q(nif) + ", '0', '" + std::to_string(100 + i) + "', " + (i == 1 ? "1" : "0") + ");";
  }
  for (int i = 1; i <= cuba; ++i) {
    // CUBANCU takes the row number. The last digit of CUBANCB is that number modulo 10, so the
    // text keeps ten characters even from row 10 on.
    sql +=
        "INSERT INTO TBQXCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
        "CUBANCB, CUBAACT) VALUES ('B', " +
        q(nif) + ", '0', " + std::to_string(i) + ", '2095', '0606', '11', '000077788" +
        std::to_string(i % 10) + "', 1);";
  }
  for (int i = 1; i <= docu; ++i) {
    sql += "INSERT INTO TBQXDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC) VALUES ('B', " + q(nif) +
           ", '0', '" + std::to_string(10 + i) + "');";
  }
  if (peco) {
    sql += "INSERT INTO TBQXPECO (PECOFJ, PECONIF, PECODISCRI, PECONOMBRE) VALUES ('B', " + q(nif) +
           ", '0', 'CONTACTO');";
  }
  return sql;
}

// Gives each test an empty application database and a recorded message box. ModVar::goMensaje owns
// the box, and mensaje_ only points to it.
class ImportTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    database_ = useApplicationDatabase();
    auto box = std::make_unique<ScriptedMensaje>();
    mensaje_ = box.get();
    ModVar::goMensaje = std::move(box);
    ModVar::giIdioma = 1;
    ModVar::gsLetraIdioma = "C";
  }
  // The name may contain folders, which are created as needed. The rows are plain SQL, so a caller
  // can append statements that drop or replace tables after the inserts.
  std::string file(const std::string& name, const std::string& rows) {
    const std::string path = dir_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    shell_test::createApplicationDatabase(path);
    shell_test::runSql(path, rows);
    return path;
  }
  // Rows of each table for one key, "DAGE REPR CNAE CUBA DOCU PECO".
  std::vector<int> counts(const std::string& nif) {
    // The key goes into the SQL text as it is, so a caller whose key has an apostrophe must pass
    // it already doubled.
    std::vector<int> n;
    for (int i = 0; i < 6; ++i) {
      const std::string p = kPrefijos[i];
      n.push_back(std::stoi(shell_test::queryText(
          database_, std::string("SELECT COUNT(*) FROM ") + kTablas[i] + " WHERE " + p + "NIF = '" +
                         nif + "' AND " + p + "DISCRI = '0'")));
    }
    return n;
  }
  bool importa(std::string path) {
    // The path is put in the module state as well as in the argument.
    // MDIIL05::bEntidadImportada(), which some tests call afterwards, takes no path of its own.
    ModVar::gsRutaElegida = path;
    return MDIIL05::Importa_Entidad(path);
  }
  std::string database_;
  ScriptedMensaje* mensaje_ = nullptr;
};

using Counts = std::vector<int>;

TEST_F(ImportTest, NewEntityAndReimportAnsweredYesOrNo) {
  const std::string first =
      file("in/RV05A.MDB", entidad(" 95123451", "TALLERES", 2, 2, 2, 1, true));
  EXPECT_TRUE(importa(first));
  EXPECT_TRUE(mensaje_->calls().empty()) << "a new entity asks nothing";
  EXPECT_EQ(counts(" 95123451"), (Counts{1, 2, 2, 2, 1, 1}));
  EXPECT_EQ(ModVar::gsNifImportado, " 95123451");
  EXPECT_EQ(ModVar::gsDiscrimiImportado, "0");

  // Again, answered no: nothing written, the database file byte for byte as it was.
  const std::string smaller =
      file("in/RV05B.MDB", entidad(" 95123451", "TALLERES DOS", 1, 0, 1, 0, false));
  // Taken before the question is answered, so the comparison covers everything the refused import
  // might have touched.
  const std::string before = shell_test::readBytes(database_);
  mensaje_->queueAnswer(0);
  EXPECT_FALSE(importa(smaller));
  ASSERT_EQ(mensaje_->calls().size(), 1u);
  const ScriptedMensaje::Call& q = mensaje_->calls()[0];
  EXPECT_EQ(q.title, ke::res::text(19012));
  EXPECT_EQ(q.text, ke::res::text(15033) + "\r" + ke::res::text(15034));
  EXPECT_EQ(q.kind, kMensajePregunta);
  EXPECT_EQ(q.buttons, kBotonesSiNo);
  EXPECT_EQ(shell_test::readBytes(database_), before);

  // Answered yes: the file's fewer rows replace the stored ones.
  mensaje_->queueAnswer(kRespuestaSi);
  EXPECT_TRUE(importa(smaller));
  // The rows are replaced, not merged: the two CNAE rows and the PECO row of the first file are
  // gone because the second file has none.
  EXPECT_EQ(counts(" 95123451"), (Counts{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(shell_test::queryText(database_, "SELECT DAGERAZSOCIAL FROM TBQXDAGE"), "TALLERES DOS");
  EXPECT_TRUE(MDIIL05::bEntidadImportada());
}

// Each refusal must come before the replacement question, give one message naming what is wrong
// and leave the database file unchanged. The good import at the start stores the same key that two
// of the broken files carry, so a replacement would show.
TEST_F(ImportTest, RefusedFilesChangeNothingAndSayWhy) {
  EXPECT_TRUE(importa(file("ok/RV05OK.MDB", entidad(" 95123451", "TALLERES", 2, 2, 2, 1, true))));
  const std::string stored = shell_test::readBytes(database_);
  struct Case {
    const char* name;
    std::string path;
    int text;  // the message shown
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"empty general data", file("e/RV05E.MDB", ""), 15050, "RV05E.MDB"},
      {"missing column",
       file("c/RV05C.MDB", entidad(" 95123451", "X", 1, 1, 1, 1, true) +
                               "ALTER TABLE TBQXCUBA DROP COLUMN CUBACGAS;"),
       15051, "TBQXCUBA.CUBACGAS"},
      {"missing table",
       file("t/RV05T.MDB", entidad(" 95123451", "X", 1, 1, 1, 1, true) + "DROP TABLE TBQXPECO;"),
       15051, "TBQXPECO"},
      {"not a database", dir_.file("RV05NO.MDB"), 15042, "RV05NO.MDB"},
  };
  // The case above only names this path; the file has to be written before the loop reaches it.
  shell_test::writeBytes(dir_.file("RV05NO.MDB"), "this is not a database file at all");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mensaje_->clear();
    // If the question were asked after all, a yes would let the import go on, and both the count
    // of messages and the bytes would show it.
    mensaje_->setDefaultAnswer(kRespuestaSi);
    EXPECT_FALSE(importa(c.path));
    ASSERT_EQ(mensaje_->calls().size(), 1u) << "one message, no question";
    const std::string spanish = ke::res::text(c.text);
    // Only the first eight bytes are compared, because the message carries names filled in further
    // on.
    EXPECT_EQ(mensaje_->calls()[0].text.substr(0, 8), spanish.substr(0, 8));
    EXPECT_NE(mensaje_->calls()[0].text.find(c.mentions), std::string::npos);
    EXPECT_EQ(shell_test::readBytes(database_), stored);
    // The good import left " 95123451" in gsNifImportado, so an empty value here shows that the
    // attempt cleared it and the main screen won't look for an old key.
    if (c.text == 15050) {
      EXPECT_EQ(ModVar::gsNifImportado, "") << "an empty file leaves no key to look for";
    }
  }
}

// The trigger is added after the first import, which it would have refused too. The second file
// has other row counts and another name, so any table left half replaced would differ from {1, 2,
// 2, 2, 1, 1} or from "TALLERES".
TEST_F(ImportTest, AFailureWhileWritingRollsTheWholeImportBack) {
  EXPECT_TRUE(importa(file("a/RV05A.MDB", entidad(" 95123451", "TALLERES", 2, 2, 2, 1, true))));
  // The last append is refused by the database.
  shell_test::runSql(
      database_,
      "CREATE TRIGGER refuse BEFORE INSERT ON TBQXPECO BEGIN SELECT RAISE(ABORT, 'no'); END;");
  mensaje_->setDefaultAnswer(kRespuestaSi);
  EXPECT_FALSE(importa(file("b/RV05B.MDB", entidad(" 95123451", "OTRO", 1, 1, 1, 1, true))));
  EXPECT_EQ(counts(" 95123451"), (Counts{1, 2, 2, 2, 1, 1})) << "the stored rows stay";
  EXPECT_EQ(shell_test::queryText(database_, "SELECT DAGERAZSOCIAL FROM TBQXDAGE"), "TALLERES");
  // The last message is the one checked because the replacement question came before it.
  EXPECT_EQ(mensaje_->calls().back().text.substr(0, 20), ke::res::text(15049).substr(0, 20));
  // The file was let go: the same connection-free check reads it again.
  EXPECT_TRUE(MDIIL05::bEntidadImportada());
}

// The key is read from the general data, and every table is then limited to that key. With two
// entities in the file, the second leaves no row in any table.
TEST_F(ImportTest, OnlyTheEntityOfTheKeyReadIsImported) {
  struct Case {
    const char* name;
    std::string file;
    std::string rows;
    Counts first;
    Counts second;
  };
  const std::vector<Case> cases = {
      {"only general data",
       "g/RV05G.MDB",
       entidad(" 95123451", "SOLO", 0, 0, 0, 0, false),
       {1, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0}},
      {"two entities",
       "m/RV05M.MDB",
       entidad(" 95123451", "PRIMERA", 1, 1, 1, 1, true) +
           entidad(" 48123459", "SEGUNDA", 2, 2, 2, 2, true),
       {1, 1, 1, 1, 1, 1},
       {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied so that each case starts as a new entity and no replacement question is asked.
    shell_test::runSql(database_,
                       "DELETE FROM TBQXDAGE; DELETE FROM TBQXREPR; DELETE FROM TBQXCNAE;"
                       "DELETE FROM TBQXCUBA; DELETE FROM TBQXDOCU; DELETE FROM TBQXPECO;");
    EXPECT_TRUE(importa(file(c.file, c.rows)));
    EXPECT_EQ(counts(" 95123451"), c.first);
    EXPECT_EQ(counts(" 48123459"), c.second);
  }
}

TEST_F(ImportTest, KeysAndPathsWithApostrophesAndUriCharacters) {
  // Used unescaped in a file URI, "?" would begin the parameters, "#" would end the path and "%20"
  // would turn into a space, so another file would be opened. The apostrophes do the same harm to
  // a path or key placed in SQL text.
  const std::string path = file("O'Neill #1?x=%20/Año/RV05 o'neill.MDB",
                                entidad(" 9512'451", "O'NEILL", 1, 1, 1, 1, true));
  EXPECT_TRUE(importa(path));
  EXPECT_EQ(ModVar::gsNifImportado, " 9512'451");
  // The doubled apostrophe is SQL quoting for counts(); the stored key has a single one, as the
  // line above shows.
  EXPECT_EQ(counts(" 9512''451"), (Counts{1, 1, 1, 1, 1, 1}));
  mensaje_->queueAnswer(kRespuestaSi);
  EXPECT_TRUE(importa(path)) << "the same file again, with the replacement";
  EXPECT_EQ(counts(" 9512''451"), (Counts{1, 1, 1, 1, 1, 1}));
  // The first import asked nothing and the second asked once, so the key with the apostrophe was
  // found again.
  EXPECT_EQ(mensaje_->calls().size(), 1u);
}

// The names of the files in a folder.
std::vector<std::string> listing(const std::string& folder) {
  // Sorted because a directory is listed in no fixed order.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The check must go by the kind of object and column, not by names alone: the views give their
// columns the expected names, and the fts5 table answers to a required table name. Each case has
// to be refused without reading a row from the replaced table.
TEST_F(ImportTest, OnlyTablesTheFileStoresCountAndNothingOfTheFileRuns) {
  EXPECT_TRUE(importa(file("ok/RV05OK.MDB", entidad(" 95123451", "TALLERES", 2, 2, 2, 1, true))));
  const std::string stored = shell_test::readBytes(database_);
  // Views that never end: run by the check or by an append, each would hang the import with
  // the application database's write lock held.
  const std::string sinFin = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
  struct Case {
    const char* name;
    std::string sql;
    const char* mentions;
  };
  // The recursion in the views has no limit, so even a count of their rows would not return. The
  // computed column makes 100,000,000 bytes for each row read. The last text of a case is what the
  // message must name: a table, or table and column for the computed one.
  const std::vector<Case> cases = {
      {"general data as a view that never ends",
       "DROP TABLE TBQXDAGE; CREATE VIEW TBQXDAGE AS " + sinFin +
           "SELECT 'B' AS DAGEFJ, '' AS DAGEFJE, ' 95123451' AS DAGENIF, '0' AS DAGEDISCRI, "
           "'' AS DAGEDISMC, n AS DAGENREF, 'X' AS DAGERAZSOCIAL, '' AS DAGEDEPARTAMENTO, "
           "'' AS DAGEDOMSOCIAL, '' AS DAGEMUNSOCIAL, '' AS DAGECPOSSOCIAL, '' AS DAGEWEBSOCIAL, "
           "'' AS DAGEEMAILSOCIAL, '' AS DAGETFNOSOCIAL, '' AS DAGETFNOSOCIAL2, "
           "'' AS DAGEFAXSOCIAL, '' AS DAGEDOMFISCAL, '' AS DAGEMUNFISCAL, '' AS DAGECPOSFISCAL, "
           "'' AS DAGEEMAILFISCAL, '' AS DAGETFNOFISCAL, '' AS DAGETFNOFISCAL2, "
           "'' AS DAGEFAXFISCAL, 0 AS DAGEDATOSCOR FROM r;",
       "TBQXDAGE"},
      {"representatives as a view that never ends",
       "DROP TABLE TBQXREPR; CREATE VIEW TBQXREPR AS " + sinFin +
           "SELECT 'B' AS REPRFJ, ' 95123451' AS REPRNIF, '0' AS REPRDISCRI, n AS REPRDNI, "
           "'L' AS REPRLETRA, 'N' AS REPRNOMBRE, '' AS REPRTIRE FROM r;",
       "TBQXREPR"},
      {"documents as a virtual table",
       "DROP TABLE TBQXDOCU; CREATE VIRTUAL TABLE TBQXDOCU USING fts5(DOCUFJ, DOCUNIF, "
       "DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO);",
       "TBQXDOCU"},
      {"a column computed on reading",
       "DROP TABLE TBQXPECO; CREATE TABLE TBQXPECO (PECOFJ TEXT, PECONIF TEXT, PECODISCRI TEXT, "
       "PECODNI TEXT, PECOLETRA TEXT, PECONOMBRE TEXT AS (zeroblob(100000000)), PECODOM TEXT, "
       "PECOMUN TEXT, PECOCPOS TEXT, PECOEMAIL TEXT, PECOTFNO TEXT, PECOTFNO2 TEXT, "
       "PECOFAX TEXT);",
       "TBQXPECO.PECONOMBRE"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, v1 to v4, because all four files have the same name. The ordinary rows
    // are inserted first and the case's SQL then replaces one table, leaving the other five
    // normal.
    const std::string path = file("v" + std::to_string(++n) + "/RV05V.MDB",
                                  entidad(" 95123451", "X", 1, 1, 1, 1, true) + c.sql);
    mensaje_->clear();
    mensaje_->setDefaultAnswer(kRespuestaSi);
    EXPECT_FALSE(importa(path));
    ASSERT_EQ(mensaje_->calls().size(), 1u) << "one message, no question";
    EXPECT_EQ(mensaje_->calls()[0].text.substr(0, 8), ke::res::text(15051).substr(0, 8));
    EXPECT_NE(mensaje_->calls()[0].text.find(c.mentions), std::string::npos)
        << mensaje_->calls()[0].text;
    EXPECT_EQ(shell_test::readBytes(database_), stored);
    EXPECT_FALSE(MDIIL05::bEntidadImportada());
  }
}

TEST_F(ImportTest, TextsAreStoredAsUtf8AndOthersReadAsWindows1252) {
  // "JOSÉ" and "€ 5" as a Latin-1 / Windows-1252 program writes them, a key with such a byte,
  // a text that is UTF-8 already, and values that are no texts.
  const std::string path = file(
      "w/RV05W.MDB",
      "INSERT INTO TBQXDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGENREF, DAGERAZSOCIAL, "
      "DAGEDEPARTAMENTO, DAGEDATOSCOR) VALUES ('B', ' 9512345' || CAST(X'D1' AS TEXT), '0', 7, "
      "CAST(X'4A4F53C9' AS TEXT), 'IRUÑA', 1);"
      "INSERT INTO TBQXREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE, REPRTIRE) VALUES "
      "('B', ' 9512345' || CAST(X'D1' AS TEXT), '0', '1', CAST(X'80203520' AS TEXT) || 'ñ', X'E9');"
      "INSERT INTO TBQXCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBAACT) VALUES ('B', "
      "' 9512345' || CAST(X'D1' AS TEXT), '0', 3, 1);");
  EXPECT_TRUE(importa(path));
  // The key is converted before it is reported, so it matches the stored rows when the main screen
  // looks for it.
  EXPECT_EQ(ModVar::gsNifImportado, " 9512345Ñ") << "the key as it is stored";
  EXPECT_EQ(counts(" 9512345Ñ"), (Counts{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(shell_test::queryText(database_, "SELECT DAGERAZSOCIAL FROM TBQXDAGE"), "JOSÉ");
  EXPECT_EQ(shell_test::queryText(database_, "SELECT DAGEDEPARTAMENTO FROM TBQXDAGE"), "IRUÑA");
  // Invalid UTF-8 as a whole: the valid "ñ" beside the Windows-1252 bytes is read as two bytes.
  EXPECT_EQ(shell_test::queryText(database_, "SELECT REPRNOMBRE FROM TBQXREPR"), "€ 5 Ã±");
  // Numbers must pass through untouched: 7 and 1 are still integers, not texts made of digits.
  EXPECT_EQ(shell_test::queryText(database_,
                                  "SELECT typeof(DAGENREF) || typeof(DAGEDATOSCOR) FROM TBQXDAGE"),
            "integerinteger");
  // The value is a blob holding E9, the Windows-1252 code of é. Converted as text it would have
  // become C3A9.
  EXPECT_EQ(shell_test::queryText(database_, "SELECT hex(REPRTIRE) FROM TBQXREPR"), "E9")
      << "a value that is no text is kept";
  mensaje_->queueAnswer(kRespuestaSi);
  // The file still holds the raw byte D1 while the database holds Ñ in UTF-8. Finding the stored
  // entity requires converting the key before the search; the unchanged counts show that no second
  // copy was added.
  EXPECT_TRUE(importa(path)) << "found again and replaced";
  EXPECT_EQ(counts(" 9512345Ñ"), (Counts{1, 1, 0, 1, 0, 0}));
}

TEST_F(ImportTest, TheFileIsOnlyReadAndNothingIsWrittenBesideIt) {
  const std::string path =
      file("ro/RV05RO.MDB", entidad(" 95123451", "TALLERES", 1, 1, 1, 1, true));
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const std::string bytes = shell_test::readBytes(path);
  EXPECT_TRUE(importa(path));
  mensaje_->queueAnswer(kRespuestaSi);
  EXPECT_TRUE(importa(path));
  // Checked after an import and a replacement, so a journal or other side file left by either
  // would appear in the list.
  EXPECT_EQ(listing(folder), std::vector<std::string>{"RV05RO.MDB"}) << "no side file";
  EXPECT_EQ(shell_test::readBytes(path), bytes);

  // A folder on read-only media: a read-only bind mount, in a mount namespace of this test
  // process's own (root is not stopped by file modes). Where the system allows no mount
  // namespace, the part above is what is tested.
  shell_test::runSql(database_,
                     "DELETE FROM TBQXDAGE; DELETE FROM TBQXREPR; DELETE FROM TBQXCNAE;"
                     "DELETE FROM TBQXCUBA; DELETE FROM TBQXDOCU; DELETE FROM TBQXPECO;");
  const std::string media = dir_.file("media");
  std::filesystem::create_directories(media);
  // The mounts are made private first so that they do not spread outside this process's namespace.
  // The conditions stop at the first failure, so errno belongs to the call that failed. Once
  // unshare succeeds, the process stays in the new namespace for the tests that follow.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(folder.c_str(), media.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace here: " << std::strerror(errno);
  }
  // Unmounts on every way out, including a failed ASSERT, before the scratch folder is removed;
  // its removal would otherwise run into the read-only mount. MNT_DETACH takes the mount away even
  // while something still uses it.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{media};
  // A second call is needed because Linux ignores the read-only flag when a bind mount is first
  // made.
  ASSERT_EQ(::mount(nullptr, media.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  // Proves that the mount really refuses writing, with EROFS as the reason. Without this, the
  // import below could succeed on a writable folder and show nothing.
  ASSERT_LT(::open((media + "/probe").c_str(), O_CREAT | O_WRONLY, 0600), 0) << "read-only";
  ASSERT_EQ(errno, EROFS);
  // Drops the question recorded by the replacement above, so the empty list checked below speaks
  // for this import alone. The tables were emptied earlier, so the entity counts as new and
  // nothing is asked.
  mensaje_->clear();
  EXPECT_TRUE(importa(media + "/RV05RO.MDB")) << "a file on read-only media imports";
  EXPECT_TRUE(mensaje_->calls().empty());
  EXPECT_EQ(counts(" 95123451"), (Counts{1, 1, 1, 1, 1, 1}));
}

}  // namespace
