/*
 * Checks the text, path, naming, waiting, folder and cipher helpers of ModUtil against tables of
 * inputs with exact expected results. The cases share no state; the folder tests work on the real
 * file system inside a temporary directory. The cipher is pinned down in steps: known sums first,
 * then a round trip over the byte values 1 to 255, then the choice of key character. The last test
 * relies on that arithmetic, since its passwords are chosen by what they turn into once
 * enciphered.
 */
#include "app/shell/mod_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/shell/fixtures.h"

namespace {

TEST(ConvierteMayusculas, MapsExactlyItsTable) {
  // Every code of the Latin-1 range: only a-z and the eight letters of the table change.
  const std::pair<char32_t, char32_t> table[] = {{225, 193}, {231, 199}, {233, 201}, {237, 205},
                                                 {241, 209}, {243, 211}, {250, 218}, {252, 220}};
  // The loop runs past 255 up to 0x2FF, so a mapping that also touched letters beyond the table's
  // last code, 252, would be caught.
  for (char32_t c = 0; c <= 0x2FF; ++c) {
    char32_t expected = c;
    // ASCII letters lie 32 apart: 'a' is 97 and becomes 65. The accented pairs are 32 apart as
    // well, but they are listed one by one because neighbours such as 224 must stay as they are.
    if (c >= U'a' && c <= U'z') expected = c - 32;
    for (const auto& [from, to] : table) {
      if (c == from) expected = to;
    }
    EXPECT_EQ(ModUtil::Convierte_Mayusculas(c), expected) << "code " << static_cast<int>(c);
  }
}

TEST(ConvierteMayusculas, LeavesOtherLettersAndLoneAccentsAlone) {
  // ÿ shows why a blanket subtraction would be wrong: 255 - 32 is 223, which is ß, a different
  // letter.
  for (char32_t c : {U'à', U'è', U'ä', U'ö', U'ÿ', U'ß', U'´', U'¨', U'5', U'\b', U'Ñ'}) {
    EXPECT_EQ(ModUtil::Convierte_Mayusculas(c), c);
  }
}

TEST(ConvierteMayusculas, Text) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"calle ñandú, 3º", "CALLE ÑANDÚ, 3º"},
      {"àèäü", "àèäÜ"},
      {"", ""},
      {"ab\xE9", "AB\xE9"},  // not UTF-8: only ASCII letters change, the byte stays
  };
  for (const auto& c : cases) EXPECT_EQ(ModUtil::Convierte_Mayusculas_Texto(c.in), c.out) << c.in;
}

TEST(PathParts, FolderAndFileName) {
  const struct {
    std::string path, folder, file;
  } cases[] = {
      {"/srv/datos/KEIL05.mdb", "/srv/datos/", "KEIL05.mdb"},
      // A folder named like the file: still cut at the last separator.
      {"/srv/KEIL05.mdb/KEIL05.mdb", "/srv/KEIL05.mdb/", "KEIL05.mdb"},
      {"/srv/datos/", "/srv/datos/", ""},
      {"KEIL05.mdb", "", "KEIL05.mdb"},
      {"/", "/", ""},
      {"", "", ""},
  };
  // The folder keeps its trailing separator, so in each row folder plus file name gives the whole
  // path back, including the rows where one half is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(ModUtil::Obten_Carpeta(c.path), c.folder) << c.path;
    EXPECT_EQ(ModUtil::Obten_Nombre_Fichero(c.path), c.file) << c.path;
  }
}

// The reversal goes by character, not by byte: in UTF-8 the ñ of "año" takes two bytes, and
// swapping those would leave text that is not valid.
TEST(InvierteCadena, ReversesCharacters) {
  EXPECT_EQ(ModUtil::Invierte_Cadena(""), "");
  EXPECT_EQ(ModUtil::Invierte_Cadena("/a/bc/"), "/cb/a/");
  EXPECT_EQ(ModUtil::Invierte_Cadena("año"), "oña");
}

TEST(Names, SystemBufferCleanedUp) {
  using ke::shell::nameOrDefault;
  // The explicit length 11 carries the NUL and the bytes after it into the view; a plain literal
  // would already end at "ane" and prove nothing.
  EXPECT_EQ(nameOrDefault(std::string_view("ane\0garbage", 11)), "ane");
  EXPECT_EQ(nameOrDefault("  host1 "), "host1");
  EXPECT_EQ(nameOrDefault(std::string_view("\0", 1)), "DEFAULT");
  EXPECT_EQ(nameOrDefault(""), "DEFAULT");
  EXPECT_EQ(nameOrDefault("   "), "DEFAULT");
  // The real names depend on the machine running the test, so only their presence can be checked.
  EXPECT_FALSE(ModUtil::Obten_Nombre_Usuario().empty());
  EXPECT_FALSE(ModUtil::Obten_Nombre_Equipo().empty());
}

TEST(Espera, WaitsRoundedMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  // 0.0504 seconds is 50.4 ms, which rounds to 50, the bound checked below. The negative wait only
  // has to return; no upper limit is put on the elapsed time.
  ModUtil::Espera(0.0504);
  ModUtil::Espera(-1.0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(CreaDirectorio, CreatesMissingLevelsTopDown) {
  shell_test::TempDir dir;
  namespace fs = std::filesystem;
  const std::string parent = dir.path() + "a/b/c/";

  EXPECT_TRUE(ModUtil::Crea_Directorio(parent, "export"));
  EXPECT_TRUE(fs::is_directory(dir.path() + "a/b/c/export"));
  // The same folder again: it exists, so this call did not create it.
  EXPECT_FALSE(ModUtil::Crea_Directorio(parent, "export"));
  // No name: the answer is whether the parent exists at the end.
  EXPECT_TRUE(ModUtil::Crea_Directorio(parent, ""));
  // Without a trailing separator the last part, y, still counts as a level to create.
  EXPECT_TRUE(ModUtil::Crea_Directorio(dir.path() + "x/y", ""));
  EXPECT_TRUE(fs::is_directory(dir.path() + "x/y"));
}

TEST(CreaDirectorio, AnswersFalseWhenItCannotCreate) {
  shell_test::TempDir dir;
  // A regular file stands where a folder is needed: nothing can be created beneath it, and with an
  // empty name it does not count as an existing folder either.
  shell_test::writeBytes(dir.file("plain"), "x");
  EXPECT_FALSE(ModUtil::Crea_Directorio(dir.path() + "plain/", "sub"));
  EXPECT_FALSE(ModUtil::Crea_Directorio(dir.path() + "plain/", ""));
  // A relative path without any separator to split at.
  EXPECT_FALSE(ModUtil::Crea_Directorio("nowhere-keil05-test", ""));
  EXPECT_FALSE(ModUtil::Crea_Directorio("", ""));
}

// Builds a byte string from numbers, so that cipher results outside printable text can be written
// as the sums they come from. The cast keeps the low eight bits: 185 is stored as the byte 0xB9.
std::string codes(std::initializer_list<int> list) {
  std::string s;
  for (int c : list) s.push_back(static_cast<char>(c));
  return s;
}

// Mode 1 adds the code of the key character and takes 255 off a sum that passes 255; mode 2
// subtracts and adds 255 to a negative difference. Modes other than these two, and an empty key,
// give an empty result.
TEST(CifraCadena, KnownValues) {
  const std::string key = "ABCDEFGHI";
  const struct {
    std::string key, text;
    int mode;
    std::string result;
  } cases[] = {
      {key, "pw", 1, codes({177, 185})},     // 112+65, 119+66
      {"dz", codes({200}), 1, codes({45})},  // 200+100 wraps by 255, not 256
      {key, codes({255}), 1, codes({65})},   // 255+65-255
      {key, codes({65}), 2, codes({0})},     // ... so 255 comes back as 0
      {key, codes({10}), 2, codes({200})},   // 10-65+255
      {key, "", 1, ""},
      {key, "", 2, ""},
      {key, "abc", 3, ""},
      {key, "abc", 0, ""},
      {"", "abc", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ModUtil::Cifra_Cadena(c.key, c.text, c.mode), c.result);
}

// Wrapping by 255 leaves 255 distinct results for 256 byte values, so 0 and 255 fall together and
// 255 returns as 0. The keys include the extreme codes 0x01 and 0xFF and a key of a single
// character.
TEST(CifraCadena, RoundTripsCodes1To254AndTurns255Into0) {
  for (const std::string key : {"ABCDEFGHI", "\xF1\xFF\x01zq9 _\xE9", "K"}) {
    std::string text;
    for (int c = 1; c <= 255; ++c) text.push_back(static_cast<char>(c));
    const std::string back = ModUtil::Cifra_Cadena(key, ModUtil::Cifra_Cadena(key, text, 1), 2);
    // Stops the test on a short result, because the lines below index up to position 254.
    ASSERT_EQ(back.size(), text.size());
    for (int c = 1; c <= 254; ++c) EXPECT_EQ(back[c - 1], text[c - 1]) << "code " << c;
    EXPECT_EQ(back[254], '\0');
  }
}

TEST(CifraCadena, KeyPositionsOneToKMinusOne) {
  // Zero codes make the output show which key character each position used.
  const std::string zeros(10, '\x01');
  // Each input byte is 1, so an output code less 1 is the key code used: 66 stands for A (65), 67
  // for B and 68 for C.
  const std::string out = ModUtil::Cifra_Cadena("ABCD", zeros, 1);
  // Positions 1, 2, 3, then 1 again: the fourth key character is never used.
  EXPECT_EQ(out, codes({66, 67, 68, 66, 67, 68, 66, 67, 68, 66}));
  // A one-character key is used throughout.
  EXPECT_EQ(ModUtil::Cifra_Cadena("A", "\x01\x01\x01", 1), codes({66, 66, 66}));
}

}  // namespace

// With key code 65 the odd bytes are worked out backwards: 222 + 65 - 255 is 32, a blank; 200
// gives 10, a line feed; 203 gives 13, a carriage return; 224 gives 34, a double quote. Blanks are
// refused at either end, quotes only when they enclose the whole value. The length limit falls
// between 254, accepted, and 255, refused.
TEST(ContrasenaGuardable, OnlyPasswordsTheConfigurationKeepsExactly) {
  // A one-character key adds its code to every byte (wrapping by 255).
  const std::string key = "A";  // 65
  struct Case {
    const char* name;
    std::string password;
    bool storable;
  } cases[] = {
      {"none", "", true},
      {"plain", "Secreta123", true},
      {"blank at the end once enciphered", std::string("ab") + char(222), false},
      {"blank at the start once enciphered", std::string(1, char(222)) + "ab", false},
      {"line break once enciphered", std::string("a") + char(200) + "b", false},
      {"carriage return once enciphered", std::string("a") + char(203) + "b", false},
      {"enclosed in quotes once enciphered", std::string(1, char(224)) + "abc" + char(224), false},
      {"a quote inside is kept", std::string("a") + char(224) + "b", true},
      {"0xFF comes back as 0x00", std::string("a") + char(255), false},
      {"a NUL in the password", std::string("a\0b", 3), false},
      {"longer than a value", std::string(255, 'a'), false},
      {"as long as a value", std::string(254, 'a'), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModUtil::Contrasena_Guardable(key, c.password), c.storable) << c.name;
  }
  EXPECT_FALSE(ModUtil::Contrasena_Guardable("", "x")) << "no key, nothing to encipher with";
}
