/*
 * Tests the check of identity numbers: the code it returns, the NIE flag it may set, the control
 * letter it calculates and the message shown for a bad number. The first character of the id
 * selects the rules: 0 for a person, a blank for an entity, and with another marker or an empty id
 * the result is 0 without a test. Two tables drive one parameterised test through Comprueba_NIF
 * and Calcula_Letra_NIF; the later tests go through Valida_NIF, which returns such a code and
 * reports through ModVar::goMensaje.
 */
#include "app/shell/mod_dni.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "tests/shell/fixtures.h"

namespace {

// The flag goes in and out, so it has a value for both sides; fj is filled only for entity ids,
// where it decides between a control letter and a digit.
struct NifCase {
  const char* name;
  bool nieIn;
  std::string fj;
  std::string id;
  std::string letter;
  std::int16_t code;
  bool nieOut;
  std::string computed;  // Calcula_Letra_NIF with the flag as given on entry
};

class NifTest : public ::testing::TestWithParam<NifCase> {};

TEST_P(NifTest, CodeFlagAndLetter) {
  const NifCase& c = GetParam();
  bool nie = c.nieIn;
  EXPECT_EQ(ModDNI::Comprueba_NIF(nie, c.fj, c.id, c.letter), c.code);
  EXPECT_EQ(nie, c.nieOut);
  // Comprueba_NIF may have changed nie, so the letter is calculated from a fresh copy, which must
  // come back unchanged.
  bool flag = c.nieIn;
  EXPECT_EQ(ModDNI::Calcula_Letra_NIF(flag, c.fj, c.id), c.computed);
  EXPECT_EQ(flag, c.nieIn);
}

// The letter is the number modulo 23 looked up in a table of 23 letters: 12345678 leaves 14, which
// is Z. After X, T or W the remaining digits are used and the flag is set; K and L use them too
// but leave it alone. A declared NIE that starts otherwise gives 2 and no letter. With ten
// characters only the first eight digits after the marker count for the letter, and the code is 6
// even though Z fits.
INSTANTIATE_TEST_SUITE_P(
    Persons, NifTest,
    ::testing::Values(NifCase{"AllZerosNeedT", false, "", "000000000", "T", 0, false, "T"},
                      NifCase{"TwentyTwoNeedsE", false, "", "000000022", "E", 0, false, "E"},
                      NifCase{"TwentyThreeNeedsTAgain", false, "", "000000023", "T", 0, false, "T"},
                      NifCase{"RealDni", false, "", "012345678", "Z", 0, false, "Z"},
                      NifCase{"SmallLetterAccepted", false, "", "012345678", "z", 0, false, "Z"},
                      NifCase{"WrongDniLetter", false, "", "012345678", "A", 6, false, "Z"},
                      NifCase{"NoLetterTyped", false, "", "012345678", "", 6, false, "Z"},
                      NifCase{"BlanksInsideSkipped", false, "", "0123 4567", "L", 0, false, "L"},
                      NifCase{"ReadingStopsAtLetter", false, "", "01234A678", "S", 0, false, "S"},
                      NifCase{"NieFromSevenDigitsSetsFlag", false, "", "0X0000001", "R", 0, true,
                              "R"},
                      NifCase{"NieSmallFirstLetter", false, "", "0t0000001", "R", 0, true, "R"},
                      NifCase{"NieWrongLetter", false, "", "0W0000001", "T", 3, true, "R"},
                      NifCase{"NieDeclaredButDigitFirst", true, "", "012345678", "Z", 2, true, ""},
                      NifCase{"NieDeclaredAndGiven", true, "", "0X0000001", "R", 0, true, "R"},
                      NifCase{"KNumber", false, "", "0K0000001", "R", 0, false, "R"},
                      NifCase{"LNumberWrongLetter", false, "", "0L0000001", "T", 5, false, "R"},
                      NifCase{"KNumberWithNieDeclared", true, "", "0K0000001", "R", 2, true, ""},
                      NifCase{"OtherFirstLetter", false, "", "0Y0000001", "R", 4, false, ""},
                      NifCase{"MarkerAlone", false, "", "0", "", 4, false, ""},
                      NifCase{"TenCharacters", false, "", "0123456789", "Z", 6, false, "Z"}),
    [](const auto& info) { return std::string(info.param.name); });

// Digits in odd places are doubled and the digits of the result added, those in even places are
// added as they are, and the control is what the sum lacks to the next ten. A leading 9 gives 18,
// then 1 + 8 = 9, so the control is 1, or A as a letter; a sum of 0 gives 0 or J. P, Q, S and N
// need the letter here, the other forms a digit.
INSTANTIATE_TEST_SUITE_P(
    Entities, NifTest,
    ::testing::Values(
        NifCase{"ZerosLetterJ", false, "P", " 0000000J", "", 0, false, ""},
        NifCase{"ZerosDigit0", false, "B", " 00000000", "", 0, false, ""},
        NifCase{"ZerosNoLegalForm", false, "", " 00000000", "", 0, false, ""},
        NifCase{"FirstOneGivesH", false, "Q", " 1000000H", "", 0, false, ""},
        NifCase{"FirstOneGives8", false, "A", " 10000008", "", 0, false, ""},
        NifCase{"NineDoubledGivesA", false, "S", " 9000000A", "", 0, false, ""},
        NifCase{"NineDoubledGives1", false, "B", " 90000001", "", 0, false, ""},
        NifCase{"FiveDoubledGivesI", false, "n", " 5000000i", "", 0, false, ""},
        NifCase{"FiveDoubledGives9", false, "G", " 50000009", "", 0, false, ""},
        NifCase{"EvenDigitsAddedAsTheyAre", false, "A", " 01000009", "", 0, false, ""},
        NifCase{"LetterAmongDigitsCountsZero", false, "A", " 1X000008", "", 0, false, ""},
        NifCase{"WrongControlLetter", false, "P", " 0000000A", "", 8, false, ""},
        NifCase{"DigitWhereLetterNeeded", false, "P", " 00000000", "", 8, false, ""},
        NifCase{"WrongControlDigit", false, "A", " 10000007", "", 9, false, ""},
        NifCase{"BlankAndNineCharacterNumber", false, "A", " A12345678", "", 6, false, ""},
        NifCase{"OtherMarkerNotTested", false, "", "X12345678", "", 0, false, ""},
        NifCase{"EmptyNotTested", false, "", "", "", 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letters, Tables) {
  const std::string dni = "TRWAGMYFPDXBNJZSQVHLCKE";
  for (int r = 0; r <= 22; ++r) EXPECT_EQ(ModDNI::Letra_DNI(r), dni.substr(r, 1));
  const std::string cif = "JABCDEFGHI";
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(ModDNI::Letra_CIF(d), cif.substr(d, 1));
  // Remainders run from 0 to 22 and control digits from 0 to 9; outside them the answer is empty.
  EXPECT_EQ(ModDNI::Letra_DNI(23), "");
  EXPECT_EQ(ModDNI::Letra_DNI(-1), "");
  EXPECT_EQ(ModDNI::Letra_CIF(10), "");
}

class ValidaNifTest : public shell_test::ShellTest {
 protected:
  // Installs a new box, so the calls start at none. ModVar::goMensaje owns it; the returned
  // pointer is good only until another box replaces it.
  ScriptedMensaje* box() {
    auto owned = std::make_unique<ScriptedMensaje>();
    ScriptedMensaje* raw = owned.get();
    ModVar::goMensaje = std::move(owned);
    return raw;
  }
};

TEST_F(ValidaNifTest, ShowsTheMessageOfItsCodeOnce) {
  ModVar::giIdioma = 1;
  ModVar::gsLetraIdioma = "C";
  // The text follows the code, not the marker: 8 and 9 speak of the CIF, while the entity id with
  // code 6 gets the DNI text.
  const struct {
    std::string fj, id, letter;
    std::int16_t code;
    std::string text;  // "" for no message
  } cases[] = {
      {"", "012345678", "Z", 0, ""},
      {"", "012345678", "A", 6, "DNI incorrecto"},
      {"", "0Y0000001", "R", 4, "DNI incorrecto"},
      {"P", " 0000000A", "", 8, "CIF incorrecto"},
      {"A", " 10000007", "", 9, "CIF incorrecto"},
      {"A", " A12345678", "", 6, "DNI incorrecto"},
  };
  for (const auto& c : cases) {
    ScriptedMensaje* messages = box();
    bool nie = false;
    EXPECT_EQ(ModDNI::Valida_NIF(nie, c.fj, c.id, c.letter), c.code) << c.id;
    if (c.text.empty()) {
      EXPECT_TRUE(messages->calls().empty()) << c.id;
      continue;
    }
    ASSERT_EQ(messages->calls().size(), 1u) << c.id;
    const auto& call = messages->calls().front();
    EXPECT_EQ(call.title, "Error de tipo de datos.");
    EXPECT_EQ(call.text, c.text);
    EXPECT_EQ(call.kind, 1);
    EXPECT_EQ(call.buttons, 0);
    EXPECT_EQ(call.letter, "C");
  }
}

TEST_F(ValidaNifTest, SpeaksTheLanguageInForce) {
  ModVar::giIdioma = 2;
  ModVar::gsLetraIdioma = "E";
  ScriptedMensaje* messages = box();
  bool nie = false;
  EXPECT_EQ(ModDNI::Valida_NIF(nie, "", "012345678", "B"), 6);
  ASSERT_EQ(messages->calls().size(), 1u);
  EXPECT_EQ(messages->calls()[0].title, "Akatsa datu motetan.");
  EXPECT_EQ(messages->calls()[0].text, "Okerreko NAN");
  EXPECT_EQ(messages->calls()[0].letter, "E");
  EXPECT_EQ(ModVar::gsLetraIdioma, "E");
}

TEST_F(ValidaNifTest, WithoutAMessageBoxStillAnswers) {
  bool nie = false;
  EXPECT_EQ(ModDNI::Valida_NIF(nie, "", "012345678", "A"), 6);
}

}  // namespace
