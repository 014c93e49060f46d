/*
 * Tests reading and writing single values in an ini file, down to the exact bytes left on disk.
 * Each test works in its own temporary folder: the reading cases write a file and ask Lee_Ini for
 * one key, the writing cases call Graba_Ini, compare the whole file with the expected bytes and
 * read the value back. Lee_Ini answers a missing file, section or key with an empty string, while
 * Graba_Ini returns 0 on failure and another number on success. Valor_Legible tells beforehand
 * whether a value would come back unchanged.
 */
#include "app/shell/mod_ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/shell/fixtures.h"

namespace {

using shell_test::readBytes;
using shell_test::TempDir;
using shell_test::writeBytes;

struct ReadCase {
  const char* name;
  std::string content;
  std::string section;
  std::string key;
  std::string expected;
};

class LeeIniTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeeIniTest, ReadsTheValue) {
  TempDir dir;
  const std::string file = dir.file("KEIL05.ini");
  writeBytes(file, GetParam().content);
  EXPECT_EQ(ModIni::Lee_Ini(GetParam().section, GetParam().key, file), GetParam().expected);
}

const std::string k300(300, 'x');

// A value is cut to 254 characters before its blanks are trimmed, so 253 x, two blanks and y end
// as 253 x. A surrounding pair of quotes goes, and the blanks inside it too, but a lone quote
// stays. Names match without regard to case and across Latin-1 and UTF-8. Only the first section
// of a name is searched, even when the key stands in a later one of the same name.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeeIniTest,
    ::testing::Values(
        ReadCase{"Plain", "[Parametros]\nUBICA=/datos/\n", "Parametros", "UBICA", "/datos/"},
        ReadCase{"NamesIgnoreCase", "[parametros]\nUbica=/d/\n", "PARAMETROS", "ubica", "/d/"},
        ReadCase{"BlanksAroundValueAndKey", "[S]\n  K  =  \t a b \t\n", "S", "K", "a b"},
        ReadCase{"QuotesDropped", "[S]\nK=\" a \"\n", "S", "K", "a"},
        ReadCase{"LoneQuoteKept", "[S]\nK=\"abc\n", "S", "K", "\"abc"},
        ReadCase{"EqualsInValue", "[S]\nK=a=b\n", "S", "K", "a=b"},
        ReadCase{"CutTo254", "[S]\nK=" + k300 + "\n", "S", "K", std::string(254, 'x')},
        ReadCase{"CutThenTrimmed", "[S]\nK=" + std::string(253, 'x') + "  y\n", "S", "K",
                 std::string(253, 'x')},
        ReadCase{"Utf8CutByCharacters",
                 "[S]\nK=" +
                     [] {
                       // Two bytes make one character here: 600 bytes go in and 254 characters,
                       // 508 bytes, must come out, so the cut may not count bytes.
                       std::string s;
                       for (int i = 0; i < 300; ++i) s += "\xC3\xB1";
                       return s;
                     }() +
                     "\n",
                 "S", "K",
                 [] {
                   std::string s;
                   for (int i = 0; i < 254; ++i) s += "\xC3\xB1";
                   return s;
                 }()},
        ReadCase{"CrLfLines", "[S]\r\nK=v\r\nL=w\r\n", "S", "K", "v"},
        ReadCase{"ByteValueUnchanged", "[Parametros]\nBASPWD=\xA9\x01\xFE\x80z\n", "Parametros",
                 "BASPWD", "\xA9\x01\xFE\x80z"},
        ReadCase{"Latin1KeyMatchesUtf8Name", "[CODIGOS]\nA\xD1O=2005\n", "CODIGOS", "A\xC3\x91O",
                 "2005"},
        ReadCase{"Latin1SmallKeyMatches", "[CODIGOS]\na\xF1o=2005\n", "CODIGOS", "A\xC3\x91O",
                 "2005"},
        ReadCase{"Utf8KeyMatches", "[CODIGOS]\nA\xC3\x91O=2006\n", "codigos", "a\xC3\xb1o", "2006"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        ReadCase{"FirstKeyWins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        ReadCase{"FirstSectionWins", "[S]\nA=1\n[S]\nK=2\n", "S", "K", ""},
        ReadCase{"KeyOfAnotherSection", "[A]\nK=1\n[B]\nL=2\n", "B", "K", ""},
        ReadCase{"MissingSection", "[A]\nK=1\n", "B", "K", ""},
        ReadCase{"MissingKey", "[A]\nK=1\n", "A", "L", ""},
        ReadCase{"CommentLineIsNoKey", "[A]\n;K=1\n", "A", "K", ""},
        ReadCase{"SingularAndPluralSectionsApart",
                 "[Informes]\nUBIRPT=/b/\n[Informe]\nUBIRPT=/a/\n", "Informe", "UBIRPT", "/a/"},
        ReadCase{"LastLineWithoutLineEnd", "[S]\nK=v", "S", "K", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeeIni, MissingFileGivesEmpty) {
  TempDir dir;
  EXPECT_EQ(ModIni::Lee_Ini("S", "K", dir.file("absent.ini")), "");
}

// The states before and after are whole files, line ends included, so a change elsewhere in the
// file fails the case too.
struct WriteCase {
  const char* name;
  std::string before;  // "-" for no file
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

class GrabaIniTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(GrabaIniTest, ChangesOnlyTheKey) {
  TempDir dir;
  const std::string file = dir.file("KEIL05.ini");
  if (GetParam().before != "-") writeBytes(file, GetParam().before);
  EXPECT_NE(ModIni::Graba_Ini(GetParam().section, GetParam().key, GetParam().value, file), 0);
  EXPECT_EQ(readBytes(file), GetParam().after);
  EXPECT_EQ(ModIni::Lee_Ini(GetParam().section, GetParam().key, file), GetParam().value);
}

// Holds what a rewrite could easily damage: a comment, an empty value, blanks around the equals
// sign, bytes that are not UTF-8, a Latin-1 key, CR LF line ends and an empty line between
// sections.
const std::string kInstalled =
    "; installed configuration\r\n"
    "[Parametros]\r\n"
    "NETCONFIG=\r\n"
    "UBICA = /srv/old/\r\n"
    "BASPWD=\xA9\x01\xFE\x80\r\n"
    "\r\n"
    "[CODIGOS]\r\n"
    "A\xD1O=2005\r\n";

// A replaced value keeps the key's spelling and the blanks around its equals sign. A new key goes
// after the last filled line of its section, so UBIDISK lands before the empty line, and takes the
// line ends of the file: CR LF there, LF in a new file. A last line without an end gets one first,
// or the new text would run on in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrabaIniTest,
    ::testing::Values(
        WriteCase{
            "ReplacesValueKeepsEverythingElse", kInstalled, "parametros", "ubica", "/srv/new/",
            "; installed configuration\r\n[Parametros]\r\nNETCONFIG=\r\n"
            "UBICA = /srv/new/\r\nBASPWD=\xA9\x01\xFE\x80\r\n\r\n[CODIGOS]\r\nA\xD1O=2005\r\n"},
        WriteCase{
            "EmptyValueFilled", kInstalled, "Parametros", "NETCONFIG", "R",
            "; installed configuration\r\n[Parametros]\r\nNETCONFIG=R\r\n"
            "UBICA = /srv/old/\r\nBASPWD=\xA9\x01\xFE\x80\r\n\r\n[CODIGOS]\r\nA\xD1O=2005\r\n"},
        WriteCase{"NewKeyAtEndOfItsSection", kInstalled, "Parametros", "UBIDISK", "/srv/DISK/",
                  "; installed configuration\r\n[Parametros]\r\nNETCONFIG=\r\n"
                  "UBICA = /srv/old/\r\nBASPWD=\xA9\x01\xFE\x80\r\nUBIDISK=/srv/DISK/\r\n\r\n"
                  "[CODIGOS]\r\nA\xD1O=2005\r\n"},
        WriteCase{"NewSectionAppended", "[A]\nK=1\n", "B", "L", "2", "[A]\nK=1\n[B]\nL=2\n"},
        WriteCase{"NewSectionAfterLastLineWithoutEnd", "[A]\nK=1", "B", "L", "2",
                  "[A]\nK=1\n[B]\nL=2\n"},
        WriteCase{"NewKeyAfterLastLineWithoutEnd", "[A]\nK=1", "A", "L", "2", "[A]\nK=1\nL=2\n"},
        WriteCase{"KeyIntoEmptySection", "[A]\n[B]\nK=1\n", "A", "L", "2", "[A]\nL=2\n[B]\nK=1\n"},
        WriteCase{"MissingFileCreated", "-", "Parametros", "NETCONFIG", "L",
                  "[Parametros]\nNETCONFIG=L\n"},
        WriteCase{"ByteValueWrittenAsIs", "[P]\nBASPWD=x\n", "P", "BASPWD", "\xA9\xFE",
                  "[P]\nBASPWD=\xA9\xFE\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabaIni, RefusesWhatCouldNotBeReadBack) {
  TempDir dir;
  const std::string file = dir.file("KEIL05.ini");
  writeBytes(file, kInstalled);
  // Written as it is, this value would add a NETCONFIG line of its own.
  EXPECT_EQ(ModIni::Graba_Ini("Parametros", "UBICA", "a\r\nNETCONFIG=L", file), 0);
  // A line is split at its first equals sign, so this key would read back as UB.
  EXPECT_EQ(ModIni::Graba_Ini("Parametros", "UB=ICA", "x", file), 0);
  EXPECT_EQ(ModIni::Graba_Ini("Para]metros", "UBICA", "x", file), 0);
  EXPECT_EQ(ModIni::Graba_Ini("", "UBICA", "x", file), 0);
  EXPECT_EQ(ModIni::Graba_Ini("Parametros", "", "x", file), 0);
  // Keys that would read back as a section or a comment.
  for (const char* key : {"[Otra]", "[UBICA", ";UBICA", "  ;UBICA", "\t[X"}) {
    EXPECT_EQ(ModIni::Graba_Ini("Parametros", key, "x", file), 0) << key;
  }
  EXPECT_EQ(readBytes(file), kInstalled);
  EXPECT_NE(ModIni::Graba_Ini("Parametros", "UB[ICA;", "x", file), 0)
      << "inside a key they are plain";
  EXPECT_EQ(ModIni::Lee_Ini("Parametros", "UB[ICA;", file), "x");
}

// Writing through a symbolic link must change the file it points to; putting a new file in the
// link's place would leave real.ini with the old value.
TEST(GrabaIni, ReplacesTheFileInPlaceKeepingItsModeAndLink) {
  TempDir dir;
  const std::string real = dir.file("real.ini");
  const std::string link = dir.file("KEIL05.ini");
  writeBytes(real, "[P]\nK=1\n");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_symlink(real, link);

  ASSERT_NE(ModIni::Graba_Ini("P", "K", "2", link), 0);

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readBytes(real), "[P]\nK=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and keeps the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Nothing is left behind but the file and the link.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(GrabaIni, UnwritableFolderReportsFailure) {
  TempDir dir;
  EXPECT_EQ(ModIni::Graba_Ini("P", "K", "1", dir.file("no/such/folder/KEIL05.ini")), 0);
}

}  // namespace

TEST(ValorLegible, TellsWhatReadsBackWhole) {
  TempDir dir;
  const std::string file = dir.file("KEIL05.ini");
  const std::string longest(ModIni::kMaxValueLength, 'x');
  // The last character takes two bytes, so this is one byte over the limit yet exactly at it in
  // characters, which is what counts.
  const std::string utf8Longest = std::string(ModIni::kMaxValueLength - 1, 'x') + "\xC3\x91";
  for (const std::string& v :
       {std::string("/datos/"), longest, utf8Longest, std::string("a \"b\" c")}) {
    EXPECT_TRUE(ModIni::Valor_Legible(v)) << v;
    ASSERT_NE(ModIni::Graba_Ini("P", "K", v, file), 0);
    EXPECT_EQ(ModIni::Lee_Ini("P", "K", file), v);
  }
  // One character too many would be cut, blanks and tabs at the ends trimmed, surrounding quotes
  // lost, with single ones counted like double ones, and a line break refused on writing.
  for (const std::string& v : {longest + "x", std::string(" a"), std::string("a\t"),
                               std::string("\"ab\""), std::string("'a'"), std::string("a\nb")}) {
    EXPECT_FALSE(ModIni::Valor_Legible(v)) << v;
  }
}
