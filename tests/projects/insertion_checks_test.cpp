// The checks of an insertion project: the full check's two phases with their pages, focus
// and questions, and the silent check.

#include "app/projects/insertion_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/projects/page_rules.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/scripted_mensaje.h"
#include "tests/shell/fixtures.h"

namespace {

using KEIL05LIB::T_clsIL;

// Records what the check did to the pages: "muestra page.box" for a page shown with the focus
// then put in one of its boxes.
class Registro final : public ke::shell::PageNavigator {
 public:
  // Logs a bare "pagina X". If no focus follows, that entry stays in the list and cannot match an
  // expected "muestra X.box", so a page shown without its focus is noticed.
  void mostrarPagina(ke::shell::PageName pagina) override {
    pasos.push_back("pagina " + pagina.str());
  }
  // Folds a show and the focus right after it into one entry: "pagina frmPN1" followed by a focus
  // on Dato_0 becomes "muestra frmPN1.Dato_0". The fold needs the show of the same page to be the
  // last step; any other entry stays before the new one.
  void enfocar(ke::shell::PageName pagina, const std::string& caja) override {
    if (!pasos.empty() && pasos.back() == "pagina " + pagina.str()) pasos.pop_back();
    pasos.push_back("muestra " + pagina.str() + "." + caja);
  }
  // Steps in the order they happened. Loops that run several cases in one test must clear it
  // before each run, since the same navigator serves the whole test.
  std::vector<std::string> pasos;
};

// The project of the Part's first example: complete, 8 persons, passes silently.
T_clsIL completo() {
  // Several figures sit right on a limit, so that a test can break one rule with a small change to
  // one field and leave the others satisfied.
  T_clsIL p;
  p.QXKE_DENCOR = "PROYECTO";
  p.QXKE_OBJESPACC = "OBJETIVOS";
  p.QXKE_AREATEMA = "AREA";
  p.QXKE_RESP = "RESPONSABLE";
  p.QXKE_TELRES = "944000000";
  p.QXKE_PROSPECCION = "PROSPECCION";
  p.QXKE_FINI_PROSP = "01/03/2005";
  p.QXKE_FFIN_PROSP = "30/06/2005";
  p.QXKE_HORAS_PROSP = 40;
  // Kept apart from the split by sex below. Phase one wants this field filled, while the minimum
  // of 8 persons is taken from QXKE_NPAR_M plus QXKE_NPAR_H: lowering the men to 2 fails although
  // this stays 8.
  p.QXKE_NPAR = 8;
  p.QXKE_FINI = "01/09/2005";
  p.QXKE_FFIN = "30/04/2006";
  p.QXKE_HORAS = 200;
  p.QXKE_DESCFORM = "FORMACION";
  p.QXKE_COLEC = "1";
  p.QXKE_NUMINS = 1;
  p.QXKE_NPAR_M = 5;
  p.QXKE_NPAR_H = 3;
  p.QXKE_GASTO1 = 1000;
  // With 1000 in QXKE_GASTO1 this is the highest value the silent check accepts; 200.01 already
  // fails it.
  p.QXKE_GASTO2 = 200;
  // Exactly the cap for a collective other than "9". A test that sets "9" must lower this too,
  // because there the cap is 60000.
  p.QXKE_TOTAL = 100000;
  return p;
}

class ChecksTest : public shell_test::ShellTest {
 protected:
  // The box is handed over to ModVar::goMensaje, which owns it from then on. box_ is a plain
  // pointer to the same object, kept to set answers and read the calls, and is valid only as long
  // as goMensaje holds that box.
  void SetUp() override {
    ShellTest::SetUp();
    auto box = std::make_unique<ScriptedMensaje>(3);
    box_ = box.get();
    ModVar::goMensaje = std::move(box);
  }
  // Runs the full check on `p` with the answer given to any question.
  bool valida(const T_clsIL& p, std::int32_t respuesta, bool validadoAntes = true) {
    ModVar::gtProyecto = p;
    ModVar::gtProyecto.QXKE_VALIDADO = validadoAntes;
    box_->setDefaultAnswer(respuesta);
    return ModUtil::Valida_Proyecto_Insercion(nav_);
  }
  // Besides collecting the texts it checks the title, kind and buttons of each question asked so
  // far. Tests therefore call it at their end for those expectations alone and drop the result.
  std::vector<std::string> textos() const {
    std::vector<std::string> out;
    for (const auto& c : box_->calls()) {
      EXPECT_EQ(c.title, "Datos incorrectos.");
      EXPECT_EQ(c.kind, 0);
      EXPECT_EQ(c.buttons, 4);
      out.push_back(c.text);
    }
    return out;
  }
  ScriptedMensaje* box_ = nullptr;
  Registro nav_;
};

TEST_F(ChecksTest, ACompleteProjectPassesSilentlyAndIsChecked) {
  // The flag starts false, so finding it true afterwards proves the check set it. Answer 7 would
  // turn any unexpected question into a false result.
  EXPECT_TRUE(valida(completo(), 7, false));
  EXPECT_TRUE(ModVar::gtProyecto.QXKE_VALIDADO);
  EXPECT_TRUE(box_->calls().empty());
  EXPECT_TRUE(nav_.pasos.empty());
  EXPECT_TRUE(ModUtil::Calcula_Validado_Proyecto_Insercion());
}

const char* const kIncompletos =
    "Los datos introducidos son incompletos. Se grabarán los datos sin validar. ¿Desea "
    "continuar?";

TEST_F(ChecksTest, PhaseOneBringsForwardTheFirstMissingDatumOnly) {
  struct Caso {
    std::function<void(T_clsIL&)> cambia;
    const char* paso;
  };
  // In the order of the pages, which is also the order of the rule. Text made of blanks counts as
  // missing, and so does an amount of zero or below, as the -1 case shows.
  const std::vector<Caso> casos = {
      {[](T_clsIL& p) { p.QXKE_DENCOR = "  "; }, "muestra frmPN1.Dato_0"},
      {[](T_clsIL& p) { p.QXKE_OBJESPACC = ""; }, "muestra frmPN1.Dato_1"},
      {[](T_clsIL& p) { p.QXKE_AREATEMA = ""; }, "muestra frmPN1.Dato_2"},
      {[](T_clsIL& p) { p.QXKE_RESP = ""; }, "muestra frmPN1.Dato_3"},
      {[](T_clsIL& p) { p.QXKE_TELRES = ""; }, "muestra frmPN1.Dato_4"},
      {[](T_clsIL& p) { p.QXKE_PROSPECCION = ""; }, "muestra FrmPNILI2.QXKE_PROSPECCION"},
      {[](T_clsIL& p) { p.QXKE_FINI_PROSP = ""; }, "muestra FrmPNILI2.QXKE_FINI"},
      {[](T_clsIL& p) { p.QXKE_FFIN_PROSP = " "; }, "muestra FrmPNILI2.QXKE_FFIN"},
      {[](T_clsIL& p) { p.QXKE_HORAS_PROSP = 0; }, "muestra FrmPNILI2.QXKE_HORAS"},
      {[](T_clsIL& p) { p.QXKE_NPAR = 0; }, "muestra FrmPNILI2.QXKE_NUMPERSPART"},
      {[](T_clsIL& p) { p.QXKE_FINI = ""; }, "muestra FrmPNILI3.QXKE_FINI"},
      {[](T_clsIL& p) { p.QXKE_FFIN = ""; }, "muestra FrmPNILI3.QXKE_FFIN"},
      {[](T_clsIL& p) { p.QXKE_HORAS = 0; }, "muestra FrmPNILI3.QXKE_HORAS"},
      {[](T_clsIL& p) { p.QXKE_DESCFORM = ""; }, "muestra FrmPNILI3.QXKE_DESCFORM"},
      {[](T_clsIL& p) { p.QXKE_NUMINS = 0; }, "muestra FrmPNILI4.QXKE_NUMINS"},
      {[](T_clsIL& p) { p.QXKE_GASTO1 = 0; }, "muestra FrmPNILI5.Boton_3"},
      {[](T_clsIL& p) { p.QXKE_GASTO2 = -1; }, "muestra FrmPNILI5.Boton_4"},
      // Two missing data: only the first acts (page 3/6 stays hidden).
      {[](T_clsIL& p) {
         // One gap is on frmPN1 and the other on FrmPNILI3. The exact comparison of the steps
         // below would fail if the later page were shown as well.
         p.QXKE_OBJESPACC = "";
         p.QXKE_DESCFORM = "";
       },
       "muestra frmPN1.Dato_1"},
      // Both expense totals 0: the kind-1 button.
      {[](T_clsIL& p) {
         p.QXKE_GASTO1 = 0;
         p.QXKE_GASTO2 = 0;
       },
       "muestra FrmPNILI5.Boton_3"},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    // Answer 3 goes on and 7 stops, so each case runs with both: the page and the focus must be
    // the same whichever is given, and only the result and the flag differ.
    for (const std::int32_t respuesta : {3, 7}) {
      SCOPED_TRACE(testing::Message() << "case " << i << " answer " << respuesta);
      T_clsIL p = completo();
      casos[i].cambia(p);
      nav_.pasos.clear();
      // The box keeps its calls across the whole loop, so questions are counted as a difference
      // from here and not from zero.
      const auto antes = box_->calls().size();
      const bool r = valida(p, respuesta);
      EXPECT_EQ(r, respuesta == 3);
      // The run starts with the flag true. Going on with incomplete data clears it, while
      // answering 7 returns false and leaves it true.
      EXPECT_EQ(ModVar::gtProyecto.QXKE_VALIDADO, respuesta != 3) << "no leaves the flag";
      EXPECT_EQ(nav_.pasos, (std::vector<std::string>{casos[i].paso}));
      // Must stop the test on failure, since back() on an empty list of calls is undefined and on
      // an older one would compare the text of a previous case.
      ASSERT_EQ(box_->calls().size(), antes + 1);
      EXPECT_EQ(box_->calls().back().text, kIncompletos);
    }
  }
  textos();
}

const char* const kRango =
    "El rango de fecha debe estar entre el 1 de Marzo del 2005 y el 30 de Abril del 2006. "
    "¿Desea grabar?";
const char* const kFinAntes =
    "La fecha fin no puede ser anterior a la fecha inicio. Se grabarán los datos sin validar. "
    "¿Desea continuar?";

TEST_F(ChecksTest, PhaseTwoStepsWithTheirTextsAndScreens) {
  struct Caso {
    // Applied to a fresh complete project, which gets through phase one, so that a question asked
    // here comes from phase two.
    std::function<void(T_clsIL&)> cambia;
    std::string texto;  // "" = passes
    std::vector<std::string> pasos;
  };
  const std::vector<Caso> casos = {
      // Window ends pass; the days beside them fail.
      {[](T_clsIL& p) { p.QXKE_FINI = "1/3/2005"; }, "", {}},
      {[](T_clsIL& p) { p.QXKE_FINI_PROSP = "28/02/2005"; },
       kRango,
       {"muestra FrmPNILI2.QXKE_FINI"}},
      {[](T_clsIL& p) { p.QXKE_FFIN_PROSP = "01/05/2006"; },
       kRango,
       {"muestra FrmPNILI2.QXKE_FFIN"}},
      {[](T_clsIL& p) {
         // Both dates lie inside the window, one day apart in the wrong order, so the window rule
         // passes and the order rule alone fails. The focus goes to the start date, not to the
         // end.
         p.QXKE_FINI_PROSP = "01/06/2005";
         p.QXKE_FFIN_PROSP = "31/05/2005";
       },
       kFinAntes,
       {"muestra FrmPNILI2.QXKE_FINI"}},
      {[](T_clsIL& p) { p.QXKE_FINI = "28/02/2005"; }, kRango, {"muestra FrmPNILI3.QXKE_FINI"}},
      {[](T_clsIL& p) { p.QXKE_FFIN = "01/05/2006"; }, kRango, {"muestra FrmPNILI3.QXKE_FFIN"}},
      {[](T_clsIL& p) {
         p.QXKE_FINI = "02/10/2005";
         p.QXKE_FFIN = "01/10/2005";
       },
       kFinAntes,
       {"muestra FrmPNILI3.QXKE_FINI"}},
      // A start equal to its end passes.
      {[](T_clsIL& p) { p.QXKE_FFIN = p.QXKE_FINI; }, "", {}},
      // A stored date that cannot be read fails its window rule.
      {[](T_clsIL& p) { p.QXKE_FFIN = "31/02/2006"; }, kRango, {"muestra FrmPNILI3.QXKE_FFIN"}},
      {[](T_clsIL& p) { p.QXKE_FINI_PROSP = "//"; }, kRango, {"muestra FrmPNILI2.QXKE_FINI"}},
      // Persons: 7 fail, 8 pass; asked first, then page 4/6 with the grand total.
      {[](T_clsIL& p) { p.QXKE_NPAR_H = 2; },
       "El total de personas tiene que ser al menos 8.¿Desea  grabar?",
       {"muestra FrmPNILI4.TOTALP6_0"}},
      // 9 persons need 1 to insert, 10 need 2.
      {[](T_clsIL& p) { p.QXKE_NPAR_H = 4; }, "", {}},
      {[](T_clsIL& p) { p.QXKE_NPAR_H = 5; },
       "El porcentaje de personas a insertar sobre el total de personas no puede ser inferior "
       "al 20 %.¿Desea  grabar?",
       {"muestra FrmPNILI4.QXKE_NUMINS"}},
      // Caps: "9" up to 60000, any other up to 100000; only ever one of the two texts.
      {[](T_clsIL& p) {
         p.QXKE_COLEC = "9";
         p.QXKE_TOTAL = 60000;
       },
       "",
       {}},
      {[](T_clsIL& p) {
         p.QXKE_COLEC = "9";
         // One cent over the cap, which itself passes in the case before. The cap questions show
         // no page, hence the empty list of steps.
         p.QXKE_TOTAL = 60000.01;
       },
       "Total Gastos Subvencionable no puede ser superior a 60.000 Euros.¿Desea  grabar?",
       {}},
      {[](T_clsIL& p) {
         p.QXKE_COLEC = "9";
         // Between the two caps: it would pass for another collective, so the failure shows that
         // "9" picks the lower one.
         p.QXKE_TOTAL = 80000;
       },
       "Total Gastos Subvencionable no puede ser superior a 60.000 Euros.¿Desea  grabar?",
       {}},
      {[](T_clsIL& p) { p.QXKE_TOTAL = 100000.01; },
       "Total Gastos Subvencionable no puede ser superior a 100.000 Euros.¿Desea  grabar?",
       {}},
      // Money noise below a cent does not fail a cap.
      {[](T_clsIL& p) { p.QXKE_TOTAL = 100000.000000001; }, "", {}},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    for (const std::int32_t respuesta : {3, 7}) {
      SCOPED_TRACE(testing::Message() << "case " << i << " answer " << respuesta);
      T_clsIL p = completo();
      casos[i].cambia(p);
      nav_.pasos.clear();
      const auto antes = box_->calls().size();
      const bool r = valida(p, respuesta, true);
      // Compared before the cases split, so a project that passes must also leave the pages
      // untouched.
      EXPECT_EQ(nav_.pasos, casos[i].pasos);
      if (casos[i].texto.empty()) {
        EXPECT_TRUE(r);
        EXPECT_TRUE(ModVar::gtProyecto.QXKE_VALIDADO);
        EXPECT_EQ(box_->calls().size(), antes);
        continue;
      }
      ASSERT_EQ(box_->calls().size(), antes + 1);
      EXPECT_EQ(box_->calls().back().text, casos[i].texto);
      EXPECT_EQ(r, respuesta == 3);
      EXPECT_EQ(ModVar::gtProyecto.QXKE_VALIDADO, respuesta != 3) << "no keeps True";
    }
  }
  textos();
}

TEST_F(ChecksTest, TheSilentCheckDiffersFromTheFullOneWhereItShould) {
  struct Caso {
    std::function<void(T_clsIL&)> cambia;
    // Read from the flag after a full check that starts with it false and gets answer 3: a
    // question then leaves it false, and only a silent pass makes it true.
    bool completa;  // passes the full check
    bool silenciosa;
  };
  const std::vector<Caso> casos = {
      {[](T_clsIL&) {}, true, true},
      // The silent check needs a collective and the expense ratio…
      {[](T_clsIL& p) { p.QXKE_COLEC = ""; }, true, false},
      {[](T_clsIL& p) { p.QXKE_GASTO2 = 200.01; }, true, false},
      {[](T_clsIL& p) { p.QXKE_GASTO2 = 200; }, true, true},
      // …and does not look at these.
      {[](T_clsIL& p) { p.QXKE_OBJESPACC = ""; }, false, true},
      {[](T_clsIL& p) { p.QXKE_AREATEMA = ""; }, false, true},
      {[](T_clsIL& p) { p.QXKE_TELRES = ""; }, false, true},
      {[](T_clsIL& p) { p.QXKE_FINI_PROSP = "01/01/2004"; }, false, true},
      {[](T_clsIL& p) { p.QXKE_HORAS_PROSP = 0; }, false, true},
      {[](T_clsIL& p) { p.QXKE_NPAR = 0; }, false, true},
      {[](T_clsIL& p) { p.QXKE_DESCFORM = ""; }, false, true},
      {[](T_clsIL& p) { p.QXKE_GASTO2 = 0; }, false, true},
      // Both look at these.
      {[](T_clsIL& p) { p.QXKE_RESP = ""; }, false, false},
      {[](T_clsIL& p) { p.QXKE_FFIN = "01/05/2006"; }, false, false},
      {[](T_clsIL& p) { p.QXKE_FFIN = "no es fecha"; }, false, false},
      {[](T_clsIL& p) { p.QXKE_NPAR_M = 4; }, false, false},
      {[](T_clsIL& p) { p.QXKE_TOTAL = 100000.01; }, false, false},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    T_clsIL p = completo();
    casos[i].cambia(p);
    ModVar::gtProyecto = p;
    // Runs before the full check, on the project as the case built it, because valida() below
    // loads `p` again and may change the flag.
    EXPECT_EQ(ModUtil::Calcula_Validado_Proyecto_Insercion(), casos[i].silenciosa);
    const auto antes = box_->calls().size();
    // The result is of no use here, as answer 3 gives true even for a project that fails. The flag
    // and the number of questions tell the two outcomes apart.
    valida(p, 3, false);
    EXPECT_EQ(ModVar::gtProyecto.QXKE_VALIDADO, casos[i].completa);
    EXPECT_EQ(box_->calls().size() == antes, casos[i].completa);
  }
}

// One reader of dates for the boxes and both checks: a training start the box takes is one
// the full check and the silent check take, and one the box refuses neither check takes.
TEST_F(ChecksTest, TheDateBoxesAndBothChecksReadDatesAlike) {
  struct Caso {
    const char* texto;
    bool fecha;
  };
  const std::vector<Caso> casos = {
      {"1/3/2005", true},   {"01/09/2005", true},  {"1/3/2005 ", true},   {" 1/3/2005", true},
      {"29/02/2004", true}, {"29/02/2005", false}, {"31/04/2006", false}, {"1/13/2005", false},
      {"1/3/05", false},    {"01-03-2005", false}, {"001/3/2005", false}, {"0/3/2005", false},
      {"//", false},        {"1/3/2005x", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(ke::projects::fechaAceptable(c.texto), c.fecha) << "the box rule";
    EXPECT_EQ(ke::projects::fechaComparable(c.texto).has_value(), c.fecha);
    T_clsIL p = completo();
    p.QXKE_FINI = c.texto;
    // A valid date before the window, such as 29/02/2004, would fail the checks for its range and
    // not for its reading. Comparing text works because year, month and day come in that order
    // with fixed widths. Testing c.fecha first matters: an empty optional compares as less than a
    // value, so without it the unreadable dates would be skipped too.
    if (c.fecha && ke::projects::fechaComparable(c.texto) < "2005/03/01") continue;  // 2004
    const auto antes = box_->calls().size();
    // Answer 7 makes a question return false, so the result says directly whether the start date
    // was accepted.
    EXPECT_EQ(valida(p, 7, false), c.fecha) << "the full check";
    EXPECT_EQ(box_->calls().size() == antes, c.fecha) << "330 only for what the box refuses";
    ModVar::gtProyecto = p;
    EXPECT_EQ(ModUtil::Calcula_Validado_Proyecto_Insercion(), c.fecha) << "the silent check";
  }
  // The comparable form drops the trailing blank and pads day and month to two digits, which the
  // text comparison needs: unpadded, "2005/10/01" would sort before "2005/3/01".
  EXPECT_EQ(ke::projects::fechaComparable("1/3/2005 "), "2005/03/01");
}

}  // namespace
