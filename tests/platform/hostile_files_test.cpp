// Files and inputs made to break the database layer: crafted password verifiers, side files
// planted in the way, and LIKE patterns that would make a naive matcher run for ever.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/password_verifier.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_functions.h"
#include "tests/support/temp_dir.h"

using namespace ke::ado;
using ke::test::makeDatabase;
using ke::test::TempDir;

namespace {

const char* kTable =
    "CREATE TABLE T (K TEXT PRIMARY KEY, NAME TEXT); INSERT INTO T VALUES ('A', 'Ane');";

// Gives 0 when the open succeeds, otherwise the error's number. The connection is a local object,
// so it has ended by the time the caller sees the result.
std::int32_t openError(const std::string& base, const std::string& pwd = "", int mode = 0) {
  try {
    Connection c;
    c.setConnectionString(buildConnectionString(base, "", pwd));
    c.setMode(mode);
    c.open();
    return 0;
  } catch (const Error& e) {
    return e.number();
  }
}

// Sets the first password on a file that has none yet, which is why the connection string carries
// no password. An Error here is not caught and ends the test.
void protect(const std::string& path, const std::string& password) {
  Connection c;
  c.setConnectionString(buildConnectionString(path));
  c.open();
  setDatabasePassword(c, password);
}

}  // namespace

TEST(HostileVerifier, NoCraftedVerifierOpensWithAWrongPasswordOrHangs) {
  TempDir dir;
  // Every edit leaves a verifier that the true password no longer fits or that breaks a limit on
  // its form. Two thousand million still fits a 32-bit int, so the size of the type does not stop
  // it. 8589934592 is 2^33, so cutting the sum to 32 bits would leave a believable 60000; the
  // value has to be checked at full width.
  struct Case {
    const char* name;
    std::string edit;      // run on the protected file behind the layer's back
    bool rightStillOpens;  // the true password still opens (the verifier is sound)
  } cases[] = {
      {"untouched", "", true},
      {"zero rounds, zeroed hash",
       "UPDATE ke_database_password SET iterations = 0, hash = zeroblob(32)", false},
      {"minus one round, zeroed hash",
       "UPDATE ke_database_password SET iterations = -1, hash = zeroblob(32)", false},
      {"two thousand million rounds", "UPDATE ke_database_password SET iterations = 2000000000",
       false},
      {"4.8 million rounds", "UPDATE ke_database_password SET iterations = 4800000", false},
      {"more rounds than an int holds",
       "UPDATE ke_database_password SET iterations = 8589934592 + 60000", false},
      {"zeroed hash", "UPDATE ke_database_password SET hash = zeroblob(32)", false},
      {"short hash", "UPDATE ke_database_password SET hash = zeroblob(4)", false},
      {"no salt", "UPDATE ke_database_password SET salt = NULL", false},
      {"rounds as text", "UPDATE ke_database_password SET iterations = 'many'", false},
      {"a second verifier",
       "INSERT INTO ke_database_password SELECT salt, iterations, zeroblob(32) FROM "
       "ke_database_password",
       false},
      {"a verifier of another shape",
       "DROP TABLE ke_database_password; CREATE TABLE ke_database_password (x); INSERT INTO "
       "ke_database_password VALUES (1)",
       false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file for each case, so that no edit carries over to the next.
    const std::string path = dir.file("db" + std::to_string(i++) + ".MDB");
    makeDatabase(path, kTable);
    protect(path, "correcta");
    // makeDatabase runs its statements on the file that already exists, past the password check.
    // The untouched case has no edit and proves that the protected file opens normally.
    if (!std::string(c.edit).empty()) makeDatabase(path, c.edit);
    const std::int32_t wrong = openError(path, "incorrecta");
    EXPECT_NE(wrong, 0) << "a wrong password never opens";
    // An empty password is tried apart from the wrong one, as a broken verifier must not make the
    // file count as unprotected.
    EXPECT_NE(openError(path, ""), 0);
    const std::int32_t right = openError(path, "correcta");
    EXPECT_EQ(right == 0, c.rightStillOpens);
    // Two answers are allowed for a broken verifier: kBadPassword when it could still be
    // evaluated, as with a zeroed hash of full length, or kGeneric when its form is refused.
    if (!c.rightStillOpens && wrong != err::kBadPassword) {
      EXPECT_EQ(wrong, err::kGeneric) << "a damaged verifier is reported as a damaged file";
    }
  }
}

// Puts something other than a regular file at the path of the side file and expects both share
// modes to refuse the open. Following a link there would let the layer create or alter a file of
// another name.
TEST(HostileSideFile, APlantedSideFileIsRefusedAndNothingAppearsElsewhere) {
  TempDir dir;
  const std::string db = dir.file("IL.MDB");
  makeDatabase(db, kTable);
  const std::string side = presenceFilePath(db);
  const std::string elsewhere = dir.file("elsewhere");

  struct Case {
    const char* name;
    // A void function, which the ASSERT macros require; a failed one leaves the lambda only, not
    // the whole test.
    std::function<void()> plant;
  } cases[] = {
      {"link to a file not yet there",
       [&] { ASSERT_EQ(::symlink(elsewhere.c_str(), side.c_str()), 0); }},
      {"link to a regular file",
       [&] {
         // With the target in place, a check that follows the link sees a regular file, so the
         // link itself has to be noticed.
         ke::test::writeFile(elsewhere, "x");
         ASSERT_EQ(::symlink(elsewhere.c_str(), side.c_str()), 0);
       }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(side.c_str(), 0600), 0); }},
      {"folder", [&] { std::filesystem::create_directory(side); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all takes away a link without touching its target, and handles the pipe and the
    // folder as well. Each plant needs the name free, or symlink, mkfifo and create_directory
    // would not make what the case is about.
    std::filesystem::remove_all(side);
    std::filesystem::remove_all(elsewhere);
    c.plant();
    for (int mode : {kModeShareDenyNone, kModeShareExclusive}) {
      try {
        Connection conn;
        conn.setConnectionString(buildConnectionString(db));
        conn.setMode(mode);
        conn.open();
        ADD_FAILURE() << "opened over a planted side file, mode " << mode;
      } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::kGeneric);
        // The message must name the side file, so that whoever reads it knows which file is in the
        // way and does not suspect the database.
        EXPECT_NE(std::string(e.what()).find(".lck"), std::string::npos) << e.what();
      }
    }
    // The other link case writes the target itself, so its existence proves something in this case
    // alone.
    if (std::string(c.name) == "link to a file not yet there") {
      EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "no file appears where the link points";
    }
  }
  std::filesystem::remove_all(side);
  EXPECT_EQ(openError(db), 0) << "opens again once the side file is a file of its own";
}

TEST(HostileLike, PathologicalPatternsOverLongTextsFinish) {
  // A matcher that tries every split of the text at every '%' would take centuries here.
  const std::string longText(20000, 'a');
  // A mismatch is the costly direction: '!' does not occur in the text, so a matcher that
  // backtracks would go through all the splits before giving up. The next line differs in its last
  // character and succeeds.
  EXPECT_FALSE(likeMatch("_%_%_%_%_%_%!", longText));
  EXPECT_TRUE(likeMatch("_%_%_%_%_%_%a", longText));
  EXPECT_FALSE(likeMatch("%a%a%a%a%a%a%a%a%b", longText));
  // Capitals in the pattern against small letters in the text, so the folding of case is part of
  // the work measured here.
  EXPECT_TRUE(likeMatch("%A%A%A%A%A%A%A%A%", longText));

  // The same through SQL, as a lookup's filter runs it.
  TempDir dir;
  const std::string db = dir.file("AUX.MDB");
  makeDatabase(db, "CREATE TABLE M (NAME TEXT); INSERT INTO M VALUES ('" + longText + "'), ('" +
                       longText + "b'), ('abc');");
  auto c = std::make_shared<Connection>();
  c->setConnectionString(buildConnectionString(db));
  c->open();
  Recordset rs;
  rs.open("SELECT count(*) AS NRO FROM M WHERE NAME LIKE ?", c, LockType::ReadOnly,
          {Value("_%_%_%_%_%_%_%B")});
  // Only the long text ending in b matches: B is compared without regard to case, the first text
  // has no b, and 'abc' ends in another letter.
  EXPECT_EQ(rs.int32("NRO"), 1);
}

TEST(HostileLike, TheBoundedMatcherKeepsTheMeaningOfLike) {
  struct Case {
    const char* pattern;
    const char* text;
    // Zero means no escape character. With '!' the sign after it is taken literally, so 10!%
    // matches 10% but not 100, and a '!' at the very end of the pattern stands for itself.
    char32_t escape;
    bool matches;
  } cases[] = {
      {"", "", 0, true},
      {"", "a", 0, false},
      {"%", "", 0, true},
      {"_", "", 0, false},
      {"a%b%c", "aXbYc", 0, true},
      {"a%b%c", "aXbYcd", 0, false},
      {"%ÁVILA%", "en ávila", 0, true},
      {"%ñ_", "AÑO", 0, true},
      {"a_c", "abbc", 0, false},
      {"%abc", "ababc", 0, true},
      {"%aab", "aaab", 0, true},
      {"%%b%", "ab", 0, true},
      {"10!%", "10%", U'!', true},
      {"10!%", "100", U'!', false},
      {"a!_%", "a_x", U'!', true},
      {"a!_%", "abx", U'!', false},
      {"ab!", "ab!", U'!', true},
      {"%!%%", "50% más", U'!', true},
  };
  for (const Case& c : cases) {
    // Some rows aim at particular slips. %aab over aaab must start again one character later after
    // aa is followed by a, not b. %ñ_ over AÑO needs whole characters, since Ñ takes two bytes in
    // UTF-8.
    EXPECT_EQ(likeMatch(c.pattern, c.text, c.escape), c.matches) << c.pattern << " / " << c.text;
  }
}

TEST(KeyDerivation, GivesWhatTheStandardRoutineGives) {
  // Stored verifiers were made by the standard routine: the layer's own must agree byte for byte.
  struct Case {
    // HMAC with SHA-256 works on blocks of 64 bytes and hashes longer keys first, so the passwords
    // lie on both sides of that limit: 64 bytes exactly, and 67 with the two-byte ñ. The empty one
    // covers the other end.
    std::string password;
    std::vector<unsigned char> salt;
    int iterations;
  } cases[] = {
      {"S3cr'eto", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 60000},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}, 10000},
      {std::string(64, 'k'), {9, 8, 7, 6, 5, 4, 3, 2}, 10001},
      {std::string(65, 'k') + "\xC3\xB1", std::vector<unsigned char>(64, 0xAB), 12345},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> expected(32);
    // OpenSSL returns 1 on success. The assertion stops the test there, as otherwise the key would
    // be compared with a buffer still full of zeros.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.password.data(), static_cast<int>(c.password.size()),
                                c.salt.data(), static_cast<int>(c.salt.size()), c.iterations,
                                EVP_sha256(), 32, expected.data()),
              1);
    EXPECT_EQ(detail::deriveKey(c.password, c.salt, c.iterations), expected) << c.password.size();
  }
}
