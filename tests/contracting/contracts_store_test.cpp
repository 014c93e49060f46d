// The stores of the contracting pages against a real application database: the project
// header of FrmPN23, the contract to date of FrmPN22 and the later contract of FrmPN31, each
// outcome with what it leaves in
// the tables and in the module state.

#include "app/contracting/contracts_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "library/cls_il.h"
#include "tests/contracting/support/contracting_fixture.h"

namespace {

using contracting_test::ContractingTest;
using ke::contracting::ResultadoContrato;
using ke::contracting::ResultadoGrabado;

class ContractsStore : public ContractingTest {
 public:
  // The fixture again, on new databases.
  void reinicia() {
    TearDown();
    std::filesystem::remove(base_);
    std::filesystem::remove(auxiliar_);
    SetUp();
  }
  // A new contracting project handed number `numero`, as the project list leaves it.
  void nuevo(std::int32_t numero) {
    ModVar::gtProyecto = ModVar::goClsIL->Inicializa_Proyecto(ModVar::gsNif, ModVar::gsDiscrimi,
                                                              base_, "S", "T", "IL", "C", "2005");
    ModVar::gtProyecto.QXKE_IDPRO = numero;
    ModVar::gtProyecto.QXKE_DENCOR = "NUEVO PROYECTO";
    ModVar::gtProyectoInicial = ModVar::gtProyecto;
    ModVar::glIdProyecto = numero;
    ModVar::glProyectoAbierto = 0;
    ModVar::gsModoProyecto = "NUEVO";
  }
  // A later contract of project 3 that passes the soft check.
  static KEIL05LIB::T_clsContratoPosterior laterContract() {
    KEIL05LIB::T_clsContratoPosterior c;
    c.QXKE_NIF = " 95123451";
    c.QXKE_DISCRIMI = "0";
    c.QXKE_SUBTIPO = "IL";
    c.QXKE_IDPRO = 3;
    c.QXKE_IDCON = 1;
    c.QXKE_TIPCON = "100";
    c.QXKE_SEXO = 2;
    c.QXKE_COLEC = "2";
    c.QXKE_CNO = "731";
    c.QXKE_DURA = 12;
    c.QXKE_MUNI = "48020";
    c.QXKE_IMPCON = 9000.5;
    c.QXKE_VALIDADO = true;
    return c;
  }
  std::string nombre(std::int32_t numero) {
    return query("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(numero));
  }
};

TEST_F(ContractsStore, ProjectHeaderEachOutcome) {
  struct Case {
    const char* what;
    std::function<void(ContractsStore&)> prepara;
    ResultadoGrabado resultado;
    std::int32_t numero;   // the project's number afterwards, in every copy
    const char* guardado;  // QXKE_DENCOR stored under it
  };
  const std::vector<Case> cases = {
      {"a new project", [](ContractsStore& t) { t.nuevo(4); }, ResultadoGrabado::Grabado, 4,
       "NUEVO PROYECTO"},
      // Another user stored project 3 meanwhile: the next free number, never over theirs.
      {"a new project whose number was taken", [](ContractsStore& t) { t.nuevo(3); },
       ResultadoGrabado::Grabado, 4, "NUEVO PROYECTO"},
      {"a stored project",
       [](ContractsStore&) {
         ModVar::gtProyectoInicial = ModVar::gtProyecto;
         ModVar::gtProyecto.QXKE_DENCOR = "CAMBIADO";
         ModVar::gsModoProyecto = "MODIFICAR";
         ModVar::glProyectoAbierto = 3;
       },
       ResultadoGrabado::Grabado, 3, "CAMBIADO"},
      {"the database refuses",
       [](ContractsStore& t) {
         t.nuevo(4);
         t.sql(
             "CREATE TRIGGER refusa BEFORE INSERT ON TBQXILPR BEGIN SELECT RAISE(ABORT, "
             "'refused'); END");
       },
       ResultadoGrabado::Fallo, 4, ""},
      {"no record store",
       [](ContractsStore& t) {
         t.nuevo(4);
         ModVar::goClsIL.reset();
       },
       ResultadoGrabado::Fallo, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reinicia();
    c.prepara(*this);
    const KEIL05LIB::T_clsIL antes = ModVar::gtProyecto;
    const std::string modo = ModVar::gsModoProyecto;
    const std::int32_t abierto = ModVar::glProyectoAbierto;
    std::string error;
    EXPECT_EQ(ke::contracting::Graba_Proyecto_Contratacion(error), c.resultado);
    EXPECT_EQ(nombre(c.numero), c.guardado);
    EXPECT_EQ(nombre(3), c.numero == 3 ? c.guardado : "NULL") << "theirs untouched";
    EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, c.numero);
    EXPECT_EQ(ModVar::gtProyectoInicial.QXKE_IDPRO, c.numero);
    EXPECT_EQ(ModVar::glIdProyecto, c.numero);
    if (c.resultado == ResultadoGrabado::Grabado) {
      EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
      EXPECT_EQ(ModVar::glProyectoAbierto, c.numero);
    } else {
      // Nothing follows a store that did not happen.
      EXPECT_EQ(ModVar::gtProyecto, antes);
      EXPECT_EQ(ModVar::gsModoProyecto, modo);
      EXPECT_EQ(ModVar::glProyectoAbierto, abierto);
    }
  }
  // The refusal says why, as "number - description".
  reinicia();
  nuevo(4);
  sql("CREATE TRIGGER refusa BEFORE INSERT ON TBQXILPR BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  std::string error;
  ASSERT_EQ(ke::contracting::Graba_Proyecto_Contratacion(error), ResultadoGrabado::Fallo);
  EXPECT_NE(error.find(" - "), std::string::npos) << error;
}

TEST_F(ContractsStore, ContractEachOutcome) {
  const std::string flag = "SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3";
  struct Case {
    const char* what;
    const char* modo;   // gsModoContrato
    const char* antes;  // SQL run first
    ResultadoContrato resultado;
    bool guardado;  // the contract row is there afterwards with the record's name
  };
  const std::vector<Case> cases = {
      {"a new contract", "NUEVO", "", ResultadoContrato::Grabado, true},
      {"a changed contract", "MODIFICAR",
       "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
       "QXKE_NOMBRE) VALUES (' 95123451', '0', 'IL', 3, 1, 'ANTES')",
       ResultadoContrato::Grabado, true},
      {"the database refuses the contract", "NUEVO",
       "CREATE TRIGGER refusa BEFORE INSERT ON TBQXILDC BEGIN SELECT RAISE(ABORT, 'refused'); "
       "END",
       ResultadoContrato::NoGrabado, false},
      // The flag reads every contract of the project, later ones included.
      {"the contracts cannot be read back", "NUEVO", "DROP TABLE TBQXILCP",
       ResultadoContrato::ContratosIlegibles, true},
      {"the flag cannot be stored", "NUEVO",
       "CREATE TRIGGER refusa BEFORE UPDATE ON TBQXILPR BEGIN SELECT RAISE(ABORT, 'refused'); "
       "END",
       ResultadoContrato::ValidacionNoGrabada, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reinicia();
    ModVar::gsModoProyecto = "MODIFICAR";
    sql("UPDATE TBQXILPR SET QXKE_VALIDADO = 1");
    if (*c.antes) sql(c.antes);
    ModVar::gtContratoFecha = completeContract();
    ModVar::gtContratoFecha.QXKE_VALIDADO = true;  // so that the later contracts are read too
    ModVar::gsModoContrato = c.modo;
    std::string error;
    EXPECT_EQ(ke::contracting::Graba_Contrato_Fecha(error), c.resultado);
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC WHERE QXKE_NOMBRE = 'ANE'"),
              c.guardado ? "1" : "0");
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), c.guardado || *c.antes == 'I' ? "1" : "0");
    // Once stored, a second Aceptar changes the contract rather than adding it again.
    EXPECT_EQ(ModVar::gsModoContrato, c.guardado ? "MODIFICAR" : c.modo);
    EXPECT_EQ(error.empty(), c.resultado == ResultadoContrato::Grabado) << error;
    // The flag follows the stored contracts; what cannot be read is stored as not validated.
    switch (c.resultado) {
      case ResultadoContrato::Grabado:
        EXPECT_EQ(query(flag), ModVar::gtProyecto.QXKE_VALIDADO ? "1" : "0");
        break;
      case ResultadoContrato::ContratosIlegibles:
        EXPECT_EQ(query(flag), "0");
        break;
      default:
        EXPECT_EQ(query(flag), "1");
    }
  }
}

// The later contract: added or changed as the page says, then the project's checked flag
// from every contract as stored. The record and the module state are only read.
TEST_F(ContractsStore, LaterContractEachOutcome) {
  const std::string flag = "SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3";
  const std::string stored =
      "SELECT COUNT(*) FROM TBQXILCP WHERE QXKE_IDCON = 1 AND QXKE_DURA = 12";
  const std::string otro =
      "INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_DURA, QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 3, 1, 5, 1)";
  struct Case {
    const char* what;
    bool existe;  // what the page knows: the contract has a stored row
    bool validado;
    std::string antes;  // SQL run first
    ResultadoContrato resultado;
    const char* filas;       // TBQXILCP rows afterwards
    bool guardado;           // the record's values are stored
    const char* validadoPr;  // the project's checked flag afterwards
  };
  const std::vector<Case> cases = {
      {"a new contract", false, true, "", ResultadoContrato::Grabado, "1", true, "1"},
      // A later contract stored as unchecked makes the project check fail.
      {"a new unchecked contract", false, false, "", ResultadoContrato::Grabado, "1", true, "0"},
      {"a changed contract", true, true, otro, ResultadoContrato::Grabado, "1", true, "1"},
      // Deleted by another user while the page was open: stored again.
      {"a changed contract gone meanwhile", true, true, "", ResultadoContrato::Grabado, "1", true,
       "1"},
      // Another user stored a contract under this number meanwhile: theirs is kept.
      {"a new contract whose number was taken", false, true, otro, ResultadoContrato::NoGrabado,
       "1", false, "1"},
      {"the database refuses the contract", false, true,
       "CREATE TRIGGER refusa BEFORE INSERT ON TBQXILCP BEGIN SELECT RAISE(ABORT, 'refused'); "
       "END",
       ResultadoContrato::NoGrabado, "0", false, "1"},
      {"the contracts cannot be read back", false, true, "DROP TABLE TBQXILDC",
       ResultadoContrato::ContratosIlegibles, "1", true, "0"},
      {"the flag cannot be stored", false, true,
       "CREATE TRIGGER refusa BEFORE UPDATE ON TBQXILPR BEGIN SELECT RAISE(ABORT, 'refused'); "
       "END",
       ResultadoContrato::ValidacionNoGrabada, "1", true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reinicia();
    ModVar::gsModoProyecto = "MODIFICAR";
    sql("UPDATE TBQXILPR SET QXKE_VALIDADO = 1");
    addContract(1, "1");  // a checked contract to date, so that the flag turns on the later one
    if (!c.antes.empty()) sql(c.antes);
    ModVar::gtContratoPosterior = laterContract();
    ModVar::gtContratoPosterior.QXKE_VALIDADO = c.validado;
    const KEIL05LIB::T_clsContratoPosterior record = ModVar::gtContratoPosterior;
    const KEIL05LIB::T_clsIL proyecto = ModVar::gtProyecto;
    std::string error;
    EXPECT_EQ(ke::contracting::Graba_Contrato_Posterior(c.existe, error), c.resultado);
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCP"), c.filas);
    EXPECT_EQ(query(stored), c.guardado ? "1" : "0");
    if (c.guardado) {
      EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILCP"), c.validado ? "1" : "0");
    }
    EXPECT_EQ(query(flag), c.validadoPr);
    EXPECT_EQ(error.empty(), c.resultado == ResultadoContrato::Grabado) << error;
    EXPECT_EQ(ModVar::gtContratoPosterior, record);
    if (c.resultado == ResultadoContrato::NoGrabado) {
      EXPECT_EQ(ModVar::gtProyecto, proyecto);
    }
  }
  // A refusal says why, as "number - description".
  reinicia();
  sql("CREATE TRIGGER refusa BEFORE INSERT ON TBQXILCP BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  ModVar::gtContratoPosterior = laterContract();
  std::string error;
  ASSERT_EQ(ke::contracting::Graba_Contrato_Posterior(false, error), ResultadoContrato::NoGrabado);
  EXPECT_NE(error.find(" - "), std::string::npos) << error;
  // Without a record store nothing is tried.
  ModVar::goClsIL.reset();
  EXPECT_EQ(ke::contracting::Graba_Contrato_Posterior(false, error), ResultadoContrato::NoGrabado);
}

}  // namespace
