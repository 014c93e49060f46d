/*
 * Prepares the world in which the contracting tests run: two scratch databases filled with a few
 * code rows, a message box that answers by script, and the global state of a user who has one
 * project open. SetUp goes from files to globals to project, since the project row must exist
 * before it is read back into ModVar::gtProyecto. The helpers then write and read the same
 * application database through base_. Their rows carry the key that SetUp opens (' 95123451', '0',
 * 'IL', 3), so a change to that key has to be made in both places.
 */
#include "tests/contracting/support/contracting_fixture.h"

#include "app/shell/module_state.h"
#include "library/cls_il.h"

namespace contracting_test {

namespace {

// Contract type 401 has null descriptions, so a lookup can also meet a code without text.
constexpr const char* kCodeRows = R"(
INSERT INTO Tabla_Tipo_Contrato (CODIGO, DESC_CAS, DESC_EUS) VALUES ('100', 'INDEFINIDO', 'MUGAGABEA'), ('401', NULL, NULL);
INSERT INTO Tabla_Colectivos_Contratos_IL (CODIGO, DESC_CAS, DESC_EUS) VALUES ('1', 'EXCLUSION', 'BAZTERKETA');
INSERT INTO T01_Titulaciones_Academicas (CODIGO, DESC_CAS, DESC_EUS) VALUES ('10', 'LICENCIADO', 'LIZENTZIADUNA');
INSERT INTO Tabla_Categorias_Profesionales (CODIGO, DESC_CAS, DESC_EUS) VALUES ('05', 'OFICIAL', 'OFIZIALA');
)";

// The two occupation codes differ in length, two digits and three.
constexpr const char* kAuxiliaryRows = R"(
INSERT INTO TBQXMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES ('48020', 'BILBAINA', 'URDALIA');
INSERT INTO TBQXCNO (ID_CNO, CNO_T) VALUES ('12', 'PEON'), ('731', 'SOLDADOR');
)";

}  // namespace

void ContractingTest::SetUp() {
  ShellTest::SetUp();
  base_ = useApplicationDatabase();
  shell_test::runSql(base_, kCodeRows);
  ModVar::gsBaseAX = "KEIL05AX.db";
  auxiliar_ = dir_.file(ModVar::gsBaseAX);
  // The empty file is a valid empty SQLite database; the schema and rows are then run into it.
  shell_test::writeBytes(auxiliar_, "");
  shell_test::runSql(
      auxiliar_,
      shell_test::readBytes(std::string(KE_SCHEMA_DIR) + "/auxiliary.sql") + kAuxiliaryRows);
  auto box = std::make_unique<ScriptedMensaje>();
  // The raw pointer is taken before the move, because goMensaje owns the box afterwards.
  mensaje_ = box.get();
  ModVar::goMensaje = std::move(box);
  ModVar::goClsIL = std::make_unique<KEIL05LIB::ClsIL>();
  ModVar::giIdioma = 1;
  ModVar::gsLetraIdioma = "C";
  ModVar::gsNif = " 95123451";
  ModVar::gsDiscrimi = "0";
  ModVar::gsSubtipo = "IL";
  ModVar::glIdProyecto = 3;
  shell_test::addProject(base_, ModVar::gsNif, ModVar::gsDiscrimi, 3, "IL", 0);
  // Read back from the row just added, so the open project holds what the database gives.
  ModVar::gtProyecto =
      ModVar::goClsIL->Recupera_Proyecto(base_, ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3);
  // Set in memory alone; the stored row keeps its own name.
  ModVar::gtProyecto.QXKE_DENCOR = "PROYECTO DE PRUEBA";
}

void ContractingTest::TearDown() {
  mensaje_ = nullptr;
  ShellTest::TearDown();
}

void ContractingTest::sql(const std::string& text) { shell_test::runSql(base_, text); }

std::string ContractingTest::query(const std::string& text) {
  return shell_test::queryText(base_, text);
}

// validado goes into the SQL unquoted, so "NULL" becomes a real null, while dni is put between
// quotes.
void ContractingTest::addContract(int idcon, const char* validado, const char* dni) {
  sql("INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_DNI, QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 3, " +
      std::to_string(idcon) + ", '" + dni + "', " + validado + ")");
}

void ContractingTest::addLater(int idcon, const char* validado) {
  sql("INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, "
      "QXKE_VALIDADO) VALUES (' 95123451', '0', 'IL', 3, " +
      std::to_string(idcon) + ", " + validado + ")");
}

// The values agree with each other: 12345678 leaves 14 when divided by 23, which gives the letter
// Z, and the pay 19500.5 is 15000 + 4500.5.
KEIL05LIB::T_clsContratoFecha ContractingTest::completeContract() {
  KEIL05LIB::T_clsContratoFecha c;
  c.QXKE_NIF = " 95123451";
  c.QXKE_DISCRIMI = "0";
  c.QXKE_SUBTIPO = "IL";
  c.QXKE_IDPRO = 3;
  c.QXKE_IDCON = 1;
  c.QXKE_DNI = "12345678";
  c.QXKE_DNILTR = "Z";
  c.QXKE_NOMBRE = "ANE";
  c.QXKE_APELLIDO1 = "GOIKOA";
  c.QXKE_APELLIDO2 = "BEHEKOA";
  c.QXKE_FECNAC = "3/4/1980";
  c.QXKE_DOMICILIO = "KALE NAGUSIA 1";
  c.QXKE_CP = "48001";
  c.QXKE_MUNICIPIO = "48020";
  c.QXKE_PARENTESCO = "NINGUNO";
  c.QXKE_TIEMDES = 3;
  c.QXKE_SEXO = 2;
  c.QXKE_TIPCON = "100";
  c.QXKE_FECINI = "1/10/2004";
  c.QXKE_FECFIN = "1/10/2004";
  c.QXKE_JORNADA = 1;
  c.QXKE_CENTRO_DOMICILIO = "POLIGONO 2";
  c.QXKE_CENTRO_CP = "48002";
  c.QXKE_CENTRO_MUNICIPIO = "48020";
  c.QXKE_PUESTO = "SOLDADOR";
  c.QXKE_TITACA = "10";
  c.QXKE_TITESP = "METAL";
  c.QXKE_OCUPACION = "731";
  c.QXKE_GRUCOT = "05";
  c.QXKE_SALARIO = 15000.0;
  c.QXKE_COSTSS = 4500.5;
  c.QXKE_RETRIBUCION = 19500.5;
  return c;
}

}  // namespace contracting_test
