/*
 * Exercises the path a page takes to the database and to other pages. ConsultaPagina connects
 * through ModVar::goADO, runs statements with bound values, remembers the step at which it failed
 * and turns that into a message for the user. Further tests cover the creation of the shared ClsIL
 * object, the filling of numbered markers in texts, and the registry that opens pages by name.
 * Much of this hangs on global state, the object factory and the page registry, so each test
 * arranges that state before it acts.
 */
#include "app/shell/page_query.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/page_registry.h"
#include "app/shell/recording_navigator.h"
#include "app/shell/scripted_mensaje.h"
#include "library/keado05.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"
#include "resources/strings/string_table.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::shell::BaseDatos;
using ke::shell::ConsultaPagina;
using Paso = ke::shell::FalloConsulta::Paso;

// ModVar::goMensaje owns the message box and mensaje_ only observes it, so the pointer holds good
// while that box stays in place. Language 1 is set because the expected texts are looked up for
// language 1.
class PageQueryTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    database_ = useApplicationDatabase();
    auto box = std::make_unique<ScriptedMensaje>();
    mensaje_ = box.get();
    ModVar::goMensaje = std::move(box);
    ModVar::giIdioma = 1;
  }
  std::string database_;
  ScriptedMensaje* mensaje_ = nullptr;
};

TEST_F(PageQueryTest, ReadsWithBoundValuesAndClosesAtTheEnd) {
  shell_test::runSql(
      database_, "INSERT INTO CONFIGURA (USUARIO, IDIOMA) VALUES ('o''brien', 'E'), ('x', 'C');");
  // Declared outside the block so that the recordset outlives the query and its state can be
  // examined after the query has gone.
  ke::ado::RecordsetPtr kept;
  {
    ConsultaPagina consulta;
    ASSERT_TRUE(consulta.conectada());
    // The bound value carries its apostrophe as it is, whereas the INSERT above, being plain SQL
    // text, had to double it.
    kept =
        consulta.abre("SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = ?", {std::string("o'brien")});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text("IDIOMA"), "E");
    // The result is the number of rows changed: one of the two rows matches.
    EXPECT_EQ(consulta.ejecuta("UPDATE CONFIGURA SET IDIOMA = 'C' WHERE USUARIO = ?",
                               {std::string("o'brien")}),
              1);
    EXPECT_FALSE(consulta.fallida());
    EXPECT_EQ(consulta.mensaje(), "");
    EXPECT_NE(ModVar::goADO, nullptr) << "the query runs over ModVar::goADO";
  }
  // The object is still alive through this pointer, yet the end of the query has closed it.
  EXPECT_FALSE(kept->isOpen());
  EXPECT_EQ(
      shell_test::queryText(database_, "SELECT IDIOMA FROM CONFIGURA WHERE USUARIO = 'o''brien'"),
      "C");
}

TEST_F(PageQueryTest, EveryFailureIsToldWithItsStepAndNeverAsNoRows) {
  // One row per way of failing. A plain function pointer is enough for arrange, because the
  // lambdas capture nothing and change only global state. A maker that throws and a maker that is
  // absent must give the same step and the same text.
  struct Case {
    const char* name;
    void (*arrange)();
    BaseDatos base;
    const char* sql;
    Paso paso;
    int texto;
  };
  const Case cases[] = {
      {"library missing",
       [] {
         ke::shell::objectFactory().makeKEADO05 = []() -> std::unique_ptr<KEIL05LIB::_KEADO05> {
           throw ke::ado::Error(ke::ado::err::kGeneric, "cannot load");
         };
       },
       BaseDatos::Aplicacion, "SELECT 1", Paso::Biblioteca, 5048},
      {"no maker", [] { ke::shell::objectFactory().makeKEADO05 = nullptr; }, BaseDatos::Aplicacion,
       "SELECT 1", Paso::Biblioteca, 5048},
      {"auxiliary database missing", [] { ModVar::gsBaseAX = "NOAUX.MDB"; }, BaseDatos::Auxiliar,
       "SELECT 1", Paso::Conexion, 5042},
      {"wrong statement", [] {}, BaseDatos::Aplicacion, "SELECT * FROM NO_TABLE", Paso::Consulta,
       5046},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the reset drops what the previous row installed, the working maker goes
    // in next, and arrange comes last so that it can replace that maker.
    ke::shell::resetObjectFactory();
    ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
    c.arrange();
    ConsultaPagina consulta(c.base);
    EXPECT_EQ(consulta.abre(c.sql), nullptr);
    EXPECT_EQ(consulta.error().paso, c.paso);
    // Once the query has failed, a further statement answers nullopt and not 0, which would read
    // as a statement that ran and matched no row.
    EXPECT_EQ(consulta.ejecuta("DELETE FROM CONFIGURA"), std::nullopt) << "fails at once after";
    const std::string spanish = ke::res::textFor(1, c.texto);
    // Only the part before the first marker is compared, since the marker is replaced by details
    // of the failure. For a text without a marker, find gives npos and the whole text is compared.
    EXPECT_EQ(consulta.mensaje().substr(0, spanish.find('%')),
              spanish.substr(0, spanish.find('%')));
    // Dropping earlier calls lets the count of one below belong to this row's avisa alone.
    mensaje_->clear();
    consulta.avisa();
    ASSERT_EQ(mensaje_->calls().size(), 1u);
    EXPECT_EQ(mensaje_->calls()[0].text, consulta.mensaje());
  }
}

TEST_F(PageQueryTest, AuxiliaryPathAndClsILMaker) {
  ModVar::gsUbica = "/datos/";
  ModVar::gsBaseAX = "AUX05.MDB";
  EXPECT_EQ(ke::shell::auxiliaryDatabasePath(), "/datos/AUX05.MDB");
  EXPECT_EQ(ke::shell::databasePath(BaseDatos::Auxiliar), "/datos/AUX05.MDB");
  ke::shell::objectFactory().makeClsIL = []() -> std::unique_ptr<KEIL05LIB::_ClsIL> {
    throw ke::ado::Error(ke::ado::err::kGeneric, "no library");
  };
  std::string why;
  // The exception from the maker does not escape: the answer is false, goClsIL stays null and the
  // reason names the class.
  EXPECT_FALSE(ke::shell::createClsIL(&why));
  EXPECT_EQ(ModVar::goClsIL, nullptr);
  EXPECT_NE(why.find("ClsIL"), std::string::npos);
}

// The text is gone through once, so a marker brought in by an argument is left alone: "%1: %2"
// with "a%2" and "b" gives "a%2: b", where replacing in turn would give "ab: b". A marker without
// an argument and a bare percent sign stay as written.
TEST(Texts, FillsMarkersOnceLeftToRight) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* filled;
  };
  const Case cases[] = {
      {"No se puede abrir %1.", {"/d/IL'05.MDB"}, "No se puede abrir /d/IL'05.MDB."},
      {"%1: %2", {"a%2", "b"}, "a%2: b"},
      {"%2 y %1", {"uno", "dos"}, "dos y uno"},
      {"%1 %3", {"x"}, "x %3"},
      {"100%", {"x"}, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ModIdioma::rellena(c.text, c.args), c.filled) << c.text;
}

// This test has no fixture, so it resets the module state itself at both ends.
TEST(PageRegistry, NamesOpenTheirPagesAndUnknownNamesBringTheMainScreenBack) {
  ke::shell::resetModuleState();
  auto box = std::make_unique<ScriptedMensaje>();
  ScriptedMensaje* mensaje = box.get();
  ModVar::goMensaje = std::move(box);
  ModVar::giIdioma = 2;
  ke::shell::clearPageRegistry();
  int backs = 0;
  ke::shell::setMainScreenReturn([&] { ++backs; });
  std::vector<std::string> opened;
  ke::shell::registerPage(ke::shell::paginas::kFrmProy, [&] { opened.push_back("FrmProy"); });
  ke::shell::showPage(ke::shell::paginas::kFrmProy);
  EXPECT_EQ(opened, std::vector<std::string>{"FrmProy"});
  EXPECT_TRUE(mensaje->calls().empty());

  ke::shell::showPage(ke::shell::paginas::kFrmSelCu);  // a dialog: nothing, it is logged
  ke::shell::showPage(ke::shell::paginas::kFrmDat01);  // a page: logged, then back
  EXPECT_TRUE(mensaje->calls().empty());
  // Only the unregistered page counts here; neither the registered page nor the dialog brought the
  // main screen back.
  EXPECT_EQ(backs, 1);

  // From here on moves are recorded instead of being carried out. A plain move leaves the field
  // name empty, while a focus move names its field.
  ke::shell::ScopedRecordingNavigator nav;
  ke::shell::navigator().mostrarPagina(ke::shell::paginas::kFrmPN2);
  ke::shell::navigator().enfocar(ke::shell::paginas::kFrmPN2, "QXKE_NOMPRO");
  const std::vector<ke::shell::RecordingNavigator::Move> expected = {{"FrmPN2", ""},
                                                                     {"FrmPN2", "QXKE_NOMPRO"}};
  EXPECT_EQ(nav.moves, expected);
  // The return function and the registered page refer to local variables of this test, so both
  // have to be removed before those variables go out of scope.
  ke::shell::setMainScreenReturn(nullptr);
  ke::shell::clearPageRegistry();
  ke::shell::resetModuleState();
}

}  // namespace
