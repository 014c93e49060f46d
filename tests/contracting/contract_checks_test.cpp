// The contracting checks: the project check over its contracts, the soft check and the change
// check of a contract to date, and the later-contract checks.

#include "app/contracting/contract_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/recording_navigator.h"
#include "tests/contracting/support/contracting_fixture.h"

namespace {

using contracting_test::ContractingTest;
using ke::contracting::EstadoContratos;
using KEIL05LIB::T_clsContratoFecha;
using KEIL05LIB::T_clsContratoPosterior;

// Looks a message up by number in the same catalogue the checks use, so expectations follow the
// catalogue and never repeat its wording.
std::string text(int n) { return ModIdioma::Texto(n); }

class ProjectCheck : public ContractingTest {
 protected:
  // Asks for project 3 of subtype IL in the fixture's database, under the tax number and
  // discriminator held in the module state. Rows stored under another project number must not
  // affect the answer.
  EstadoContratos estado() {
    return ModUtil::Estado_Contratos(base_, ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, "", "");
  }
};

// Validados needs at least one contract to date flagged 1 and no row flagged 0 in either table. A
// later contract can therefore spoil the result but never earn it: one validated later contract
// alone still gives NoValidados.
TEST_F(ProjectCheck, ContractsRuleOverBothTables) {
  struct Case {
    const char* name;
    std::function<void(ProjectCheck&)> rows;
    EstadoContratos expected;
  };
  const std::vector<Case> cases = {
      {"no contract", [](ProjectCheck&) {}, EstadoContratos::NoValidados},
      {"one validated", [](ProjectCheck& t) { t.addContract(1, "1"); }, EstadoContratos::Validados},
      {"validated and unvalidated",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         t.addContract(2, "0");
       },
       EstadoContratos::NoValidados},
      {"unvalidated later contract",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         t.addLater(1, "0");
       },
       EstadoContratos::NoValidados},
      {"validated later contract alone", [](ProjectCheck& t) { t.addLater(1, "1"); },
       EstadoContratos::NoValidados},
      {"validated and validated later",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         t.addLater(1, "1");
       },
       EstadoContratos::Validados},
      // A Null flag counts neither for nor against the project.
      {"null flag alone", [](ProjectCheck& t) { t.addContract(1, "NULL"); },
       EstadoContratos::NoValidados},
      {"validated and null",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         t.addContract(2, "NULL");
       },
       EstadoContratos::Validados},
      {"validated and a null later contract",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         t.addLater(1, "NULL");
       },
       EstadoContratos::Validados},
      {"null and unvalidated",
       [](ProjectCheck& t) {
         // The flags are NULL, 0 and 1. The 1 would be enough if the NULL were the only other row,
         // but the 0 decides, so the result is NoValidados.
         t.addContract(1, "NULL");
         t.addContract(2, "0");
         t.addContract(3, "1");
       },
       EstadoContratos::NoValidados},
      {"another project's unvalidated contract does not count",
       [](ProjectCheck& t) {
         t.addContract(1, "1");
         // This row differs from the project asked for in its number, 4 instead of 3, and carries
         // flag 0. If the query did not filter by project, that 0 would turn the expected
         // Validados into NoValidados. It goes in as plain SQL because addContract takes only a
         // contract number and a flag.
         t.sql(
             "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, "
             "QXKE_IDCON, QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 4, 1, 0)");
       },
       EstadoContratos::Validados},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must see only its own rows: contract number 1 is used again and again, and a flag
    // of 0 left behind would make the following cases NoValidados.
    sql("DELETE FROM TBQXILDC; DELETE FROM TBQXILCP;");
    c.rows(*this);
    EXPECT_EQ(estado(), c.expected);
    // The yes/no form has to agree with the state: true for Validados and false for NoValidados.
    EXPECT_EQ(
        ModUtil::bContratosValidados(base_, ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, "", ""),
        c.expected == EstadoContratos::Validados);
  }
}

TEST_F(ProjectCheck, UnreadableDatabaseIsAFailureNotMissingContracts) {
  // A path with no database behind it must give ErrorBase, not NoValidados, so that a caller can
  // tell a failed read from a project that lacks contracts.
  EXPECT_EQ(ModUtil::Estado_Contratos(dir_.file("NOEXISTE.db"), ModVar::gsNif, ModVar::gsDiscrimi,
                                      "IL", 3, "", ""),
            EstadoContratos::ErrorBase);
  // Only the later-contract table goes, and a validated contract to date is then added. A check
  // that skipped the table it could not read would answer Validados here.
  sql("DROP TABLE TBQXILCP");
  addContract(1, "1");
  EXPECT_EQ(estado(), EstadoContratos::ErrorBase);
  // The state carries no reason, so the error text is fetched separately after the failing call.
  EXPECT_FALSE(ModUtil::Ultimo_Error_Contratos().empty());
}

// The name must hold something other than blanks. Tax number and company name are required only
// when the number is above 0: 7 needs both, while 0 and -1 pass with neither. A tax number of one
// blank counts as missing.
TEST_F(ProjectCheck, HeaderRule) {
  struct Case {
    const char* name;
    const char* nombre;
    const char* nif;
    const char* razon;
    int numero;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"name only, number 0", "PROYECTO", "", "", 0, true},
      {"name of blanks", "   ", "", "", 0, false},
      {"number 7 without company name", "PROYECTO", "12345678", "", 7, false},
      {"number 7 without tax number", "PROYECTO", " ", "EMPRESA", 7, false},
      {"number 7 with both", "PROYECTO", "12345678", "EMPRESA", 7, true},
      {"negative number needs no promoter", "PROYECTO", "", "", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KEIL05LIB::T_clsIL p;
    p.QXKE_DENCOR = c.nombre;
    p.QXKE_NIFPRO = c.nif;
    p.QXKE_RAZPRO = c.razon;
    EXPECT_EQ(ModUtil::Cabecera_Contratacion_Completa(p, c.numero), c.complete);
  }
}

// The header is tested first. If it is incomplete, text 201 asks whether to go on: No returns
// false at once, without looking at the contracts, and Yes continues. Contracts that are not
// validated bring up text 5040 but do not stop the user. The flag ends true only if the header is
// complete and the contracts are validated, so going on with Yes always leaves it false.
TEST_F(ProjectCheck, InteractiveCheckAsksAndSetsTheFlag) {
  struct Case {
    const char* name;
    int numero;          // the number box
    bool validContract;  // one validated contract in the database
    std::vector<int> answers;
    bool result;
    bool flag;               // QXKE_VALIDADO afterwards (when result is true)
    std::vector<int> texts;  // the texts shown, in order
  };
  const std::vector<Case> cases = {
      {"complete and validated contracts", 0, true, {}, true, true, {}},
      {"complete, no contracts", 0, false, {}, true, false, {5040}},
      {"incomplete, Yes, validated contracts", 7, true, {kRespuestaSi}, true, false, {201}},
      {"incomplete, Yes, no contracts", 7, false, {kRespuestaSi}, true, false, {201, 5040}},
      {"incomplete, No", 7, false, {0}, false, true, {201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM TBQXILDC");
    if (c.validContract) addContract(1, "1");
    // With the company name emptied, the number alone decides whether the header is complete: 0
    // passes and 7 does not.
    ModVar::gtProyecto.QXKE_RAZPRO = "";
    ModVar::gtProyecto.QXKE_VALIDADO = true;  // a No leaves it untouched
    // The recorded messages pile up over the cases, so each case reads only those from this
    // position on.
    const std::size_t before = mensaje().calls().size();
    // Answers are queued before the call, one for each question expected. Text 5040 has none
    // queued in any case, since the result does not depend on a reply to it.
    for (int a : c.answers) mensaje().queueAnswer(a);
    EXPECT_EQ(ModUtil::Valida_Proyecto_Contratacion(c.numero), c.result);
    EXPECT_EQ(ModVar::gtProyecto.QXKE_VALIDADO, c.flag);
    std::vector<std::string> shown;
    for (std::size_t i = before; i < mensaje().calls().size(); ++i) {
      shown.push_back(mensaje().calls()[i].text);
    }
    std::vector<std::string> expected;
    for (int t : c.texts) expected.push_back(text(t));
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(ProjectCheck, InteractiveCheckReportsAnUnreadableDatabase) {
  // Number 0 keeps the header complete, so the missing table is the only thing that can make the
  // check fail.
  sql("DROP TABLE TBQXILDC");
  ModVar::gtProyecto.QXKE_VALIDADO = true;
  EXPECT_FALSE(ModUtil::Valida_Proyecto_Contratacion(0));
  ASSERT_EQ(mensaje().calls().size(), 1u);
  EXPECT_EQ(mensaje().calls()[0].title, text(6020));
  // Text 5040 is what the user sees when contracts are not validated. A failed read must say
  // something else, or the user would go looking for contracts that may well be there.
  EXPECT_NE(mensaje().calls()[0].text, text(5040));
  EXPECT_TRUE(ModVar::gtProyecto.QXKE_VALIDADO);
}

// Unlike the interactive check, this one takes the number from the project record,
// QXKE_NUMEXP_CONT, and shows no message whatever the outcome.
TEST_F(ProjectCheck, SilentCheck) {
  addContract(1, "1");
  EXPECT_TRUE(ModUtil::Calcula_Validado_Proyecto_Contratacion());
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = 7;  // now the promoter is required
  EXPECT_FALSE(ModUtil::Calcula_Validado_Proyecto_Contratacion());
  // Back to 0 so that the header passes again and the dropped table is the only cause of the next
  // two results.
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;
  sql("DROP TABLE TBQXILCP");
  // The optional form keeps an unreadable database apart from a negative result. The bool form
  // below folds both into false, so a caller that must not overwrite a stored flag after a failed
  // read needs this one.
  EXPECT_EQ(ModUtil::Estado_Validado_Proyecto_Contratacion(), std::nullopt);
  EXPECT_FALSE(ModUtil::Calcula_Validado_Proyecto_Contratacion());
  EXPECT_TRUE(mensaje().calls().empty());
}

// The soft check of a contract to date: one case per test, each from a complete contract.
TEST_F(ContractingTest, ContractSoftCheckFirstFailingTest) {
  struct Case {
    const char* name;
    std::function<void(T_clsContratoFecha&)> change;
    int test;  // 0: passes
    int text;
    const char* page;
    const char* box;
    // Expected value of pintada. It is false for the three date boxes and for QXKE_TIEMDES, and
    // true for the other boxes in the table.
    bool painted;
  };
  // The two pages a failure can point to. Tests 1 to 10 and test 28 lead to the first, the rest to
  // the second.
  const char* P = ke::shell::paginas::kFrmPN21.texto();
  const char* C = ke::shell::paginas::kFrmPN22.texto();
  const std::vector<Case> cases = {
      {"complete", [](auto&) {}, 0, 0, "", "", false},
      {"1 DNI blank", [](auto& c) { c.QXKE_DNI = "  "; }, 1, 201, P, "QXKE_DNI", true},
      {"2 letter blank", [](auto& c) { c.QXKE_DNILTR = ""; }, 2, 201, P, "QXKE_DNILTR", true},
      {"3 name blank", [](auto& c) { c.QXKE_NOMBRE = ""; }, 3, 201, P, "QXKE_NOMBRE", true},
      {"4 surname blank", [](auto& c) { c.QXKE_APELLIDO1 = ""; }, 4, 201, P, "QXKE_APELLIDO1",
       true},
      {"5 second surname blank", [](auto& c) { c.QXKE_APELLIDO2 = " "; }, 5, 201, P,
       "QXKE_APELLIDO2", true},
      {"6 birth date blank", [](auto& c) { c.QXKE_FECNAC = ""; }, 6, 201, P, "QXKE_FECNAC", false},
      {"7 address blank", [](auto& c) { c.QXKE_DOMICILIO = ""; }, 7, 201, P, "QXKE_DOMICILIO",
       true},
      {"8 postcode blank", [](auto& c) { c.QXKE_CP = ""; }, 8, 201, P, "QXKE_CP", true},
      {"9 municipality blank", [](auto& c) { c.QXKE_MUNICIPIO = ""; }, 9, 201, P, "QXKE_MUNICIPIO",
       true},
      {"10 kinship blank", [](auto& c) { c.QXKE_PARENTESCO = ""; }, 10, 201, P, "QXKE_PARENTESCO",
       true},
      {"11 contract type blank", [](auto& c) { c.QXKE_TIPCON = ""; }, 11, 201, C, "QXKE_TIPCON",
       true},
      {"12 start blank", [](auto& c) { c.QXKE_FECINI = ""; }, 12, 201, C, "QXKE_FECINI", false},
      {"13 end blank", [](auto& c) { c.QXKE_FECFIN = ""; }, 13, 201, C, "QXKE_FECFIN", false},
      {"14 agreement ticked, name blank",
       [](auto& c) {
         // Tests 14 and 15 are a pair: a ticked agreement needs a name, an unticked one must have
         // none. Both trim, so a name of blanks fails 14 and passes 15.
         c.QXKE_CONV = true;
         c.QXKE_CONVENIO = "  ";  // trimmed: blanks are no name
       },
       14, 201, C, "QXKE_CONVENIO", true},
      {"15 agreement not ticked, name given", [](auto& c) { c.QXKE_CONVENIO = "METAL"; }, 15, 201,
       C, "QXKE_CONVENIO", true},
      {"15 passes for a name of blanks", [](auto& c) { c.QXKE_CONVENIO = "   "; }, 0, 0, "", "",
       false},
      {"14 passes with a name",
       [](auto& c) {
         c.QXKE_CONV = true;
         c.QXKE_CONVENIO = "METAL";
       },
       0, 0, "", "", false},
      {"16 centre address blank", [](auto& c) { c.QXKE_CENTRO_DOMICILIO = ""; }, 16, 201, C,
       "QXKE_CENTRO_DOMICILIO", true},
      {"17 centre postcode blank", [](auto& c) { c.QXKE_CENTRO_CP = ""; }, 17, 201, C,
       "QXKE_CENTRO_CP", true},
      {"18 centre municipality blank", [](auto& c) { c.QXKE_CENTRO_MUNICIPIO = ""; }, 18, 201, C,
       "QXKE_CENTRO_MUNICIPIO", true},
      {"19 post blank", [](auto& c) { c.QXKE_PUESTO = ""; }, 19, 201, C, "QXKE_PUESTO", true},
      {"20 degree blank", [](auto& c) { c.QXKE_TITACA = ""; }, 20, 201, C, "QXKE_TITACA", true},
      {"21 speciality blank", [](auto& c) { c.QXKE_TITESP = ""; }, 21, 201, C, "QXKE_TITESP", true},
      {"22 risk ticked, kind empty", [](auto& c) { c.QXKE_RIESG = true; }, 22, 201, C,
       "QXKE_DESC_RIESG", true},
      {"22 passes for a kind of one space (not trimmed)",
       [](auto& c) {
         // Tests 22 and 23 mirror 14 and 15 but compare the untrimmed text. One space therefore
         // counts as a kind of risk: it satisfies 22 when the box is ticked and breaks 23 when it
         // is not.
         c.QXKE_RIESG = true;
         c.QXKE_DESC_RIESG = " ";
       },
       0, 0, "", "", false},
      {"23 risk not ticked, kind of one space", [](auto& c) { c.QXKE_DESC_RIESG = " "; }, 23, 201,
       C, "QXKE_DESC_RIESG", true},
      {"24 group blank", [](auto& c) { c.QXKE_GRUCOT = ""; }, 24, 201, C, "QXKE_GRUCOT", true},
      {"25 salary 0", [](auto& c) { c.QXKE_SALARIO = 0; }, 25, 201, C, "QXKE_SALARIO", true},
      {"26 social security 0", [](auto& c) { c.QXKE_COSTSS = 0; }, 26, 201, C, "QXKE_COSTSS", true},
      {"27 start 1 October 2005",
       [](auto& c) {
         // One day past the last start accepted, 30 September 2005. The end moves along with the
         // start, so the dates stay in order and test 29 has nothing to object to.
         c.QXKE_FECINI = "1/10/2005";
         c.QXKE_FECFIN = "1/12/2005";
       },
       27, 329, C, "QXKE_FECINI", false},
      {"27 start 30 September 2004", [](auto& c) { c.QXKE_FECINI = "30/09/2004"; }, 27, 329, C,
       "QXKE_FECINI", false},
      {"27 passes on 30 September 2005",
       [](auto& c) {
         // The last day of the window, written without a leading zero. Start and end are the same
         // day, which also shows that test 29 rejects only a start later than the end.
         c.QXKE_FECINI = "30/9/2005";
         c.QXKE_FECFIN = "30/9/2005";
       },
       0, 0, "", "", false},
      {"27 a stored start that is not a date", [](auto& c) { c.QXKE_FECINI = "31/02/2005"; }, 27,
       329, C, "QXKE_FECINI", false},
      {"28 two months unemployed", [](auto& c) { c.QXKE_TIEMDES = 2; }, 28, 58, P, "QXKE_TIEMDES",
       false},
      {"29 start after end", [](auto& c) { c.QXKE_FECFIN = "30/09/2004"; }, 29, 202, C,
       "QXKE_FECINI", false},
      {"29 an end that is not a date", [](auto& c) { c.QXKE_FECFIN = "1/13/2005"; }, 29, 202, C,
       "QXKE_FECINI", false},
      {"not tested: occupation, sex, working time, extra pay",
       [](auto& c) {
         // A blank occupation and four zeros still pass: the soft check does not look at these
         // fields.
         c.QXKE_OCUPACION = "";
         c.QXKE_SEXO = 0;
         c.QXKE_JORNADA = 0;
         c.QXKE_PAGEXTRA = 0;
         c.QXKE_RETRIBUCION = 0;
       },
       0, 0, "", "", false},
      {"the first failure wins: second surname before the window",
       [](auto& c) {
         // Two faults at once: the blank second surname fails test 5 and a start in 2006 fails
         // test 27. Only the lower number is reported, so the order of the tests decides which box
         // the user is sent to.
         c.QXKE_APELLIDO2 = "";
         c.QXKE_FECINI = "1/1/2006";
       },
       5, 201, P, "QXKE_APELLIDO2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new complete contract, so the failure found comes from that case's
    // change alone.
    T_clsContratoFecha contrato = completeContract();
    c.change(contrato);
    const auto fallo = ModUtil::Primer_Fallo_ContratoFecha(contrato);
    if (c.test == 0) {
      // The number of the unexpected failure goes into the message; the conditional avoids reading
      // an empty optional.
      EXPECT_FALSE(fallo.has_value()) << (fallo ? fallo->prueba : 0);
      continue;
    }
    // An assertion, because the lines below read the optional. When it fails it leaves the whole
    // test, so the remaining cases do not run.
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->prueba, c.test);
    EXPECT_EQ(fallo->texto, c.text);
    EXPECT_STREQ(fallo->pagina.texto(), c.page);
    EXPECT_STREQ(fallo->caja, c.box);
    EXPECT_EQ(fallo->pintada, c.painted);
  }
}

TEST_F(ContractingTest, ContractSoftCheckAnswers) {
  ke::shell::ScopedRecordingNavigator navegador;
  // A reference, not a copy, so it shows the moves made by the later calls too.
  const auto& shown = navegador.moves;
  // A complete contract: no question, validated.
  ModVar::gtContratoFecha = completeContract();
  EXPECT_TRUE(ModUtil::Valida_ContratoFecha());
  EXPECT_TRUE(ModVar::gtContratoFecha.QXKE_VALIDADO);
  EXPECT_TRUE(mensaje().calls().empty());
  // Yes stores it unvalidated; nothing is shown.
  ModVar::gtContratoFecha.QXKE_FECINI = "1/10/2005";
  // The end is a day after the start, so the dates are in order and the question comes from the
  // window, text 329.
  ModVar::gtContratoFecha.QXKE_FECFIN = "2/10/2005";
  mensaje().queueAnswer(kRespuestaSi);
  EXPECT_TRUE(ModUtil::Valida_ContratoFecha());
  EXPECT_FALSE(ModVar::gtContratoFecha.QXKE_VALIDADO);
  ASSERT_EQ(mensaje().calls().size(), 1u);
  EXPECT_EQ(mensaje().calls()[0].title, text(6002));
  EXPECT_EQ(mensaje().calls()[0].text, text(329));
  EXPECT_EQ(mensaje().calls()[0].kind, kMensajeAviso);
  EXPECT_EQ(mensaje().calls()[0].buttons, kBotonesSiNo);
  EXPECT_TRUE(shown.empty());
  // No stores nothing and takes the user to the box; the flag is left as it was.
  ModVar::gtContratoFecha.QXKE_VALIDADO = true;
  // The contract still has the start outside the window, so the same question comes up again, this
  // time answered No.
  mensaje().queueAnswer(0);
  EXPECT_FALSE(ModUtil::Valida_ContratoFecha());
  EXPECT_TRUE(ModVar::gtContratoFecha.QXKE_VALIDADO);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (ke::shell::RecordingNavigator::Move{"FrmPN22", "QXKE_FECINI"}));
}

TEST_F(ContractingTest, ContractChangeCheck) {
  struct Case {
    const char* name;
    // Takes both records because whether sex and working time are compared depends on what the
    // copy holds.
    std::function<void(T_clsContratoFecha& now, T_clsContratoFecha& copy)> change;
    bool unchanged;
  };
  const std::vector<Case> cases = {
      {"nothing", [](auto&, auto&) {}, true},
      {"a trailing space", [](auto& n, auto&) { n.QXKE_DOMICILIO += " "; }, false},
      {"case", [](auto& n, auto&) { n.QXKE_NOMBRE = "Ane"; }, false},
      {"months", [](auto& n, auto&) { n.QXKE_TIEMDES = 4; }, false},
      {"a cent of the salary", [](auto& n, auto&) { n.QXKE_SALARIO += 0.01; }, false},
      {"disability", [](auto& n, auto&) { n.QXKE_MINUS = true; }, false},
      {"kind of exclusion", [](auto& n, auto&) { n.QXKE_DESC_RIESG = "X"; }, false},
      {"occupation", [](auto& n, auto&) { n.QXKE_OCUPACION = "12"; }, false},
      {"sex when the copy holds one", [](auto& n, auto&) { n.QXKE_SEXO = 1; }, false},
      {"sex ignored when the copy holds 0",
       [](auto& n, auto& c) {
         // A 0 in the copy means there is no stored choice to compare with, so 2 against 0 is no
         // change. With a value in the copy, a different one counts, as in the case before.
         c.QXKE_SEXO = 0;
         n.QXKE_SEXO = 2;
       },
       true},
      {"working time ignored when the copy holds 0",
       [](auto& n, auto& c) {
         c.QXKE_JORNADA = 0;
         n.QXKE_JORNADA = 1;
       },
       true},
      {"working time when the copy holds one", [](auto& n, auto&) { n.QXKE_JORNADA = 2; }, false},
      {"validated flag is not compared", [](auto& n, auto&) { n.QXKE_VALIDADO = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_clsContratoFecha now = completeContract();
    T_clsContratoFecha copy = completeContract();
    c.change(now, copy);
    EXPECT_EQ(ModUtil::Contrato_Fecha_Sin_Cambios(now, copy), c.unchanged);
  }
}

TEST_F(ContractingTest, LaterContractSoftCheckMarks) {
  struct Case {
    const char* name;
    // The inputs in the order of the rows below: contract type, collective, exclusion, occupation,
    // municipality. All are plain strings, so swapping two of them still compiles.
    const char *tipcon, *colec, *riesg, *cno, *muni;
    std::vector<std::string> marks;
  };
  const std::vector<Case> cases = {
      {"complete", "100", "2", "", "731", "48020", {}},
      {"complete, collective 1", "100", "1", "SIN HOGAR", "731", "48020", {}},
      {"contract type and occupation empty: only the first",
       "",
       "2",
       "",
       "",
       "48020",
       {"QXKE_TIPCON"}},
      {"contract type of blanks", "  ", "2", "", "731", "48020", {"QXKE_TIPCON"}},
      {"collective empty", "100", "", "", "731", "48020", {"QXKE_COLEC"}},
      {"collective 1 without exclusion", "100", "1", "", "731", "48020", {"QXKE_DESC_RIESG"}},
      {"other collective with exclusion of blanks",
       "100",
       "2",
       " ",
       "731",
       "48020",
       {"QXKE_DESC_RIESG"}},
      {"empty collective with exclusion",
       "100",
       "",
       "X",
       "731",
       "48020",
       {"QXKE_COLEC", "QXKE_DESC_RIESG"}},
      {"contract type empty and collective 1 without exclusion",
       "",
       "1",
       "",
       "731",
       "48020",
       {"QXKE_TIPCON", "QXKE_DESC_RIESG"}},
      {"exclusion failing stops occupation and municipality",
       "100",
       "1",
       "",
       "",
       "",
       {"QXKE_DESC_RIESG"}},
      {"occupation empty", "100", "2", "", " ", "48020", {"QXKE_CNO"}},
      {"municipality empty", "100", "2", "", "731", "", {"QXKE_MUNI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_clsContratoPosterior p;
    p.QXKE_TIPCON = c.tipcon;
    p.QXKE_COLEC = c.colec;
    p.QXKE_DESC_RIESG = c.riesg;
    p.QXKE_CNO = c.cno;
    p.QXKE_MUNI = c.muni;
    // Compares order as well as content. Unlike the check of a contract to date, this one can
    // report several boxes: an empty contract type does not keep the exclusion from being tested,
    // yet either of those failing holds back the occupation.
    EXPECT_EQ(ModUtil::Fallos_ContratoPosterior(p), c.marks);
  }
}

TEST_F(ContractingTest, LaterContractSoftCheckAsksOnce) {
  ke::shell::ScopedRecordingNavigator navegador;
  ModVar::gtContratoPosterior = {};
  // Everything else is empty, so two tests fail: the contract type is missing, and collective 1
  // needs an exclusion.
  ModVar::gtContratoPosterior.QXKE_COLEC = "1";
  ModVar::gtContratoPosterior.QXKE_VALIDADO = true;
  mensaje().queueAnswer(0);
  EXPECT_FALSE(ModUtil::Valida_ContratoPosterior());
  EXPECT_TRUE(ModVar::gtContratoPosterior.QXKE_VALIDADO);
  using Move = ke::shell::RecordingNavigator::Move;
  // One question covers both failures, but a No makes one move for each mark, in the order of the
  // marks.
  EXPECT_EQ(navegador.moves,
            (std::vector<Move>{{"FrmPN31", "QXKE_TIPCON"}, {"FrmPN31", "QXKE_DESC_RIESG"}}));
  mensaje().queueAnswer(kRespuestaSi);
  EXPECT_TRUE(ModUtil::Valida_ContratoPosterior());
  EXPECT_FALSE(ModVar::gtContratoPosterior.QXKE_VALIDADO);
  // Two runs, two questions: each run asks once however many boxes fail.
  EXPECT_EQ(mensaje().calls().size(), 2u);
  EXPECT_EQ(mensaje().calls()[0].text, text(201));
  // Clearing the record also empties the exclusion, which collective 2 requires to be empty.
  ModVar::gtContratoPosterior = {};
  ModVar::gtContratoPosterior.QXKE_TIPCON = "100";
  ModVar::gtContratoPosterior.QXKE_COLEC = "2";
  ModVar::gtContratoPosterior.QXKE_CNO = "731";
  ModVar::gtContratoPosterior.QXKE_MUNI = "48020";
  EXPECT_TRUE(ModUtil::Valida_ContratoPosterior());
  EXPECT_TRUE(ModVar::gtContratoPosterior.QXKE_VALIDADO);
  // Still two, so the complete contract was validated without a question.
  EXPECT_EQ(mensaje().calls().size(), 2u);
}

TEST_F(ContractingTest, LaterContractChangeCheck) {
  T_clsContratoPosterior copy;
  copy.QXKE_TIPCON = "100";
  copy.QXKE_IMPCON = 1000.5;
  T_clsContratoPosterior now = copy;
  now.QXKE_SEXO = 1;  // the page collects 1 for a record of sex 0
  EXPECT_TRUE(ModUtil::Contrato_Posterior_Sin_Cambios(now, copy));
  // The contract number and the validated flag are not compared, so changing them does not count
  // as an edit.
  now.QXKE_IDCON = 9;
  now.QXKE_VALIDADO = true;
  EXPECT_TRUE(ModUtil::Contrato_Posterior_Sin_Cambios(now, copy));
  now.QXKE_IMPCON = 1000.51;
  EXPECT_FALSE(ModUtil::Contrato_Posterior_Sin_Cambios(now, copy));
  // Taken before the copy gets its sex, so that sex is the only difference: 1 against a stored 2
  // is a change, whereas 1 against 0 was not.
  now = copy;
  copy.QXKE_SEXO = 2;
  now.QXKE_SEXO = 1;
  EXPECT_FALSE(ModUtil::Contrato_Posterior_Sin_Cambios(now, copy));
  now = copy;
  // Taking the copy again makes the sexes equal, which leaves the municipality as the only
  // difference.
  now.QXKE_MUNI = "48020 ";
  EXPECT_FALSE(ModUtil::Contrato_Posterior_Sin_Cambios(now, copy));
}

// Year first and zero padded, so comparing the strings compares the dates: 30/9/2005 becomes
// 2005/09/30, which sorts before 2005/10/01, although the original text would sort after
// 1/10/2005. It needs no database, hence no fixture.
TEST(ContractDates, SortableForm) {
  EXPECT_EQ(ke::contracting::fechaOrdenable("1/10/2004"), "2004/10/01");
  EXPECT_EQ(ke::contracting::fechaOrdenable("29/02/2004"), "2004/02/29");
  // 2005 is not a leap year, so the date does not exist and gives no value, rather than rolling
  // over to 1 March.
  EXPECT_EQ(ke::contracting::fechaOrdenable("29/02/2005"), std::nullopt);
  EXPECT_EQ(ke::contracting::fechaOrdenable(""), std::nullopt);
  // A two-digit year is refused instead of having its century guessed.
  EXPECT_EQ(ke::contracting::fechaOrdenable("1/10/04"), std::nullopt);
  EXPECT_EQ(ke::contracting::fechaOrdenable("2004-10-01"), std::nullopt);
}

}  // namespace
