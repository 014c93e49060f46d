/*
 * Checks the shared state of the shell and two small types used with it. FixedChar reduces
 * whatever is assigned to it to one character, resetModuleState puts the ModVar variables back to
 * their starting values, and the path functions build database paths from those variables at the
 * time of the call. The scripted message box answers from a queue and records what it was asked.
 */
#include "app/shell/module_state.h"

#include <gtest/gtest.h>

#include "app/shell/scripted_mensaje.h"
#include "tests/shell/fixtures.h"

namespace {

using ModuleState = shell_test::ShellTest;

// A character may be more than one byte: "ñu" keeps both bytes of ñ, while the lone \xE9, which is
// not valid UTF-8, is kept as a single byte. Nothing assigned, or an empty text, reads as one
// blank.
TEST(FixedCharTest, KeepsExactlyOneCharacter) {
  const struct {
    std::string stored, kept;
  } cases[] = {{"C", "C"}, {"Euskara", "E"}, {"", " "}, {"ñu", "ñ"}, {"\xE9x", "\xE9"}};
  for (const auto& c : cases) {
    FixedChar f;
    f = c.stored;
    EXPECT_EQ(f.str(), c.kept) << c.stored;
  }
  EXPECT_EQ(FixedChar().str(), " ");
}

TEST_F(ModuleState, StartsEmptyAndResetsToThatStart) {
  ModVar::gsNif = "012345678";
  ModVar::giIdioma = 2;
  ModVar::gsLetraIdioma = "E";
  ModVar::gbSoloConsulta = true;
  ModVar::glIdProyecto = 7;
  ModVar::gtProyecto.QXKE_IDPRO = 7;
  ModVar::gtContratoPosteriorInicial.QXKE_IDCON = 3;
  ModVar::gsModoContrato = "NUEVO";
  ModVar::goMensaje = std::make_unique<ScriptedMensaje>();

  ke::shell::resetModuleState();

  EXPECT_EQ(ModVar::gsNif, "");
  EXPECT_EQ(ModVar::giIdioma, 0);
  // The letter goes back to a blank, not to an empty text, because it holds exactly one character.
  EXPECT_EQ(ModVar::gsLetraIdioma, " ");
  EXPECT_FALSE(ModVar::gbSoloConsulta);
  EXPECT_EQ(ModVar::glIdProyecto, 0);
  EXPECT_EQ(ModVar::gtProyecto, KEIL05LIB::T_clsIL{});
  EXPECT_EQ(ModVar::gtContratoPosteriorInicial, KEIL05LIB::T_clsContratoPosterior{});
  EXPECT_EQ(ModVar::gsModoContrato, "");
  EXPECT_EQ(ModVar::goMensaje, nullptr);
  EXPECT_EQ(ModVar::goADO, nullptr);
  EXPECT_EQ(ModVar::goClsIL, nullptr);
}

// Writing through either name is seen through the other, so the ModVar names hold no second copy
// that could fall out of step.
TEST_F(ModuleState, NamesAreTheStateItself) {
  ModVar::gsUbica = "/srv/x/";
  EXPECT_EQ(ModVar::state.gsUbica, "/srv/x/");
  ModVar::state.gsRutaElegida = "L";
  EXPECT_EQ(ModVar::gsRutaElegida, "L");
}

TEST_F(ModuleState, DatabasePathsAppendNamesDirectly) {
  ModVar::gsUbica = "/srv/datos/";
  ModVar::gsBaseIL = "KEIL05.mdb";
  EXPECT_EQ(ke::shell::applicationDatabasePath(), "/srv/datos/KEIL05.mdb");
  // With no workgroup file name set the answer is empty rather than the bare folder.
  EXPECT_EQ(ke::shell::workgroupPath(), "");
  ModVar::gsBasSys = "SYSTEM.MDW";
  EXPECT_EQ(ke::shell::workgroupPath(), "/srv/datos/SYSTEM.MDW");
  // No separator is added: a folder without its trailing one gives a joined name.
  ModVar::gsUbica = "/srv/datos";
  EXPECT_EQ(ke::shell::applicationDatabasePath(), "/srv/datosKEIL05.mdb");
}

TEST(ScriptedMensajeTest, RecordsCallsAndAnswersFromItsQueue) {
  // The constructor's 7 is the answer once the queue has run out: the calls below get 3, then 6,
  // then 7.
  ScriptedMensaje box(7);
  box.queueAnswer(3);
  box.queueAnswer(6);
  std::string letter = "E";
  EXPECT_EQ(box.Muestra_Mensaje("t1", "x1", 3, 4, letter), 3);
  EXPECT_EQ(box.Muestra_Mensaje("t2", "x2", 0, 0, letter), 6);
  EXPECT_EQ(box.Muestra_Mensaje("t3", "x3", 1, 0, letter), 7);
  box.setDefaultAnswer(0);
  EXPECT_EQ(box.Muestra_Mensaje("t4", "x4", 2, 0, letter), 0);
  EXPECT_EQ(letter, "E");
  ASSERT_EQ(box.calls().size(), 4u);
  EXPECT_EQ(box.calls()[0].title, "t1");
  EXPECT_EQ(box.calls()[0].text, "x1");
  EXPECT_EQ(box.calls()[0].kind, 3);
  EXPECT_EQ(box.calls()[0].buttons, 4);
  EXPECT_EQ(box.calls()[0].letter, "E");
  // The record keeps the answer given at the time; changing the default to 0 later does not alter
  // it.
  EXPECT_EQ(box.calls()[2].answer, 7);
}

}  // namespace
