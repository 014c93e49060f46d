/*
 * Checks the shell's failure messages in both languages by letting a scripted box record what
 * would be shown. The test sets ModVar::giIdioma, the message functions send title and text to
 * ModVar::goMensaje, and the recorded calls are compared with what ModIdioma::Texto gives for the
 * same language. A separate test fixes the form of an error detail.
 */
#include "app/shell/messages.h"

#include <gtest/gtest.h>

#include "app/shell/cls_mensaje.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "platform/ado/error.h"
#include "tests/shell/fixtures.h"

namespace {

class Messages : public shell_test::ShellTest {
 protected:
  // The cast is unchecked, so goMensaje must be empty or already hold a ScriptedMensaje.
  ScriptedMensaje& box() {
    if (!ModVar::goMensaje) ModVar::goMensaje = std::make_unique<ScriptedMensaje>();
    return static_cast<ScriptedMensaje&>(*ModVar::goMensaje);
  }
};

TEST_F(Messages, FailureShapesInBothLanguages) {
  for (const int idioma : {1, 2}) {
    SCOPED_TRACE(idioma);
    ModVar::giIdioma = static_cast<std::int16_t>(idioma);
    // The box outlives the round; without this the second language would count six calls.
    box().clear();
    // Fillers are filled once: a filler holding a marker stays as it is.
    ke::shell::showTextMessage(1, 5046, {"C:/IL05.MDB", "%2"}, kMensajeError, kBotonesAceptar);
    ke::shell::showLibraryUnavailable("ClsIL", "libKEIL05LIB.so: not found");
    ke::shell::showLibraryUnavailable("ClsIL", "");
    const auto& calls = box().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].title, ModIdioma::Texto(1));
    EXPECT_EQ(calls[0].text, ModIdioma::Texto(5046, {"C:/IL05.MDB", "%2"}));
    EXPECT_NE(calls[0].text.find("%2"), std::string::npos);
    EXPECT_EQ(calls[1].title, ModIdioma::Texto(1));
    EXPECT_EQ(calls[1].text, ModIdioma::Texto(5048, {"ClsIL"}) + "\nlibKEIL05LIB.so: not found");
    EXPECT_EQ(calls[1].kind, kMensajeError);
    // An empty detail drops its line break too.
    EXPECT_EQ(calls[2].text, ModIdioma::Texto(5048, {"ClsIL"}));
  }
}

TEST(ErrorDetail, IsNumberDashDescription) {
  EXPECT_EQ(ke::shell::errorDetail(ke::ado::Error(3022, "duplicate key")), "3022 - duplicate key");
  EXPECT_EQ(ke::shell::errorDetail(-1, ""), "-1 - ");
}

}  // namespace
