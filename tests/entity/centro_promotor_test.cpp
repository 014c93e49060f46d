/*
 * Checks how a centre's premises and staff are stored, read back and judged complete. The
 * ke::entity functions take the entity they work on from the ModVar globals, which the fixture
 * sets before each test, and the tests compare their results with plain SQL on the tables. The
 * premises are a row of TBQXCPROM and the members are rows of TBQXCPROMPERS, and storing either a
 * centre or a new member creates a missing centre row. The rules for the text boxes need no
 * database and are tested without the fixture.
 */
#include "app/entity/centro_promotor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "platform/ado/error.h"
#include "platform/ado/value.h"
#include "tests/shell/fixtures.h"

namespace {

using ke::entity::Instalaciones;
using ke::entity::PersonaCP;
using ke::entity::ResultadoPersona;

class CentroPromotor : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    db_ = useApplicationDatabase();
    // The leading space is part of the key: addPersonas and the project tests repeat it literally,
    // and rows written without it would belong to another entity.
    ModVar::gsNif = " 95123451";
    ModVar::gsDiscrimi = "0";
    ModVar::gsFJ = "B";
    ModVar::gsFJE = "7";
    ModVar::gsRazonSocial = "TALLERES ZUBIALDE S.L.";
    ModVar::gsSubtipo = "IL";
  }
  std::string centro(const std::string& column) {
    return shell_test::queryText(db_, "SELECT " + column + " FROM TBQXCPROM");
  }
  // The inner SELECT sorts the numbers so that the joined text does not depend on the order in
  // which the rows were written.
  std::string personas() {
    return shell_test::queryText(
        db_,
        "SELECT group_concat(QXTRPROIDPERS, ',') FROM (SELECT QXTRPROIDPERS FROM "
        "TBQXCPROMPERS ORDER BY QXTRPROIDPERS)");
  }
  // Writes only the key columns and goes round grabaPersona, so the names stay Null and no centre
  // row is created.
  void addPersonas(const std::vector<int>& ids) {
    for (int id : ids) {
      shell_test::runSql(db_,
                         "INSERT INTO TBQXCPROMPERS (QXTRPRONIF, QXTRPRODISCRI, "
                         "QXTRPROIDPERS) VALUES (' 95123451', '0', " +
                             std::to_string(id) + ")");
    }
  }
  // All seven boxes are filled and the questions are left unanswered. Box 0 is stored in
  // QXTRPROSUPERFI, box 4 is the phone and box 6 goes to QXTRPROORDEN.
  static Instalaciones completas() {
    Instalaciones d;
    d.Dato = {"240", "4", "2", "60", "944 00 01 01", "3", "12"};
    return d;
  }
  std::string db_;
};

TEST(CentroPromotorRules, NumberBoxes) {
  struct Case {
    const char* text;
    bool storable;
    const char* stored;  // "NULL" for Null
  };
  const Case cases[] = {
      {"", true, "NULL"},   {"   ", true, "NULL"},    {"0", true, "0"},
      {" 42 ", true, "42"}, {"99999", true, "99999"}, {"123456", false, ""},
      {"12a", false, ""},   {"-1", false, ""},        {"1,5", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Two kinds of nothing are kept apart: an empty optional means the text cannot be stored,
    // while a blank box gives a value that is Null.
    const auto v = ke::entity::valorNumero(c.text);
    ASSERT_EQ(v.has_value(), c.storable);
    if (v) {
      EXPECT_EQ(v->isNull() ? std::string("NULL") : v->toText(), c.stored);
    }
  }
  Instalaciones d;
  d.Dato = {"1", "2", " ", "4", "5", "6", "7"};
  EXPECT_EQ(ke::entity::primeraCajaVacia(d), 2);  // a blank-only box counts as empty
  d.Dato[2] = "3";
  d.Dato[4] = "";
  EXPECT_EQ(ke::entity::primeraCajaVacia(d), 4);  // the phone counts too
  // Only emptiness is judged here, so a phone of "x" counts as filled and the answer is -1, no
  // empty box.
  d.Dato[4] = "x";
  EXPECT_EQ(ke::entity::primeraCajaVacia(d), -1);
}

TEST_F(CentroPromotor, GrabaCentroCreatesTheRowStoresNullsAndLeavesUnansweredQuestions) {
  Instalaciones d;  // nothing typed, nothing answered
  ke::entity::grabaCentro(d, 0);
  EXPECT_EQ(centro("QXTRPRONIF || '|' || QXTRPRODISCRI || '|' || QXTRPROFJ || '|' || "
                   "QXTRPROLETRA || '|' || QXTRPRORAZSOC"),
            " 95123451|0|B|7|TALLERES ZUBIALDE S.L.");
  // quote() tells Null from empty text. The expected string reads as NULL for the surface, '' for
  // the phone, NULL for the unanswered question and 0 for the flag.
  EXPECT_EQ(centro("quote(QXTRPROSUPERFI) || quote(QXTRPROTFNO) || quote(QXTRPROSECRETARIA) || "
                   "quote(QXTRPROVAL)"),
            "NULL''NULL0");

  d = completas();
  d.Respuesta = {0, 1, std::nullopt, 0};
  ke::entity::grabaCentro(d, 1);
  // An unanswered question keeps what is stored. The answers 0, 1, none, 0 followed by none, 0,
  // none, none leave 0, 0, Null, 0, which is the "00NULL0" expected below.
  d.Respuesta = {std::nullopt, 0, std::nullopt, std::nullopt};
  // A cleared box, unlike an unanswered question, does overwrite: the stored 240 becomes Null, and
  // leeCentro gives it back as empty text.
  d.Dato[0] = "";
  ModVar::gsRazonSocial = "OTRO NOMBRE";  // identity columns are written on creation only
  ke::entity::grabaCentro(d, 0);
  EXPECT_EQ(centro("quote(QXTRPROSUPERFI) || '|' || QXTRPROORDEN || '|' || QXTRPROTFNO || '|' || "
                   "QXTRPROSECRETARIA || QXTRPROASEOS || quote(QXTRPROFOTOCOP) || QXTRPROSCAN || "
                   "'|' || QXTRPROVAL || '|' || QXTRPRORAZSOC"),
            "NULL|12|944 00 01 01|00NULL0|0|TALLERES ZUBIALDE S.L.");

  const auto leido = ke::entity::leeCentro();
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->Dato,
            (std::array<std::string, 7>{"", "4", "2", "60", "944 00 01 01", "3", "12"}));
  EXPECT_EQ(leido->Respuesta[0], std::optional<std::int16_t>(0));
  EXPECT_EQ(leido->Respuesta[2], std::nullopt);

  // Read back, any stored answer other than 0 is "No".
  shell_test::runSql(db_, "UPDATE TBQXCPROM SET QXTRPROSCAN = 7");
  EXPECT_EQ(ke::entity::leeCentro()->Respuesta[3], std::optional<std::int16_t>(1));
}

TEST_F(CentroPromotor, GrabaCentroRefusesANumberBoxThatIsNotDigitsBeforeWriting) {
  Instalaciones d = completas();
  // The boxes before this one are good, so a store that checked each box only as it wrote it could
  // leave a row behind.
  d.Dato[5] = "3x";
  EXPECT_THROW(ke::entity::grabaCentro(d, 1), ke::ado::Error);
  EXPECT_EQ(centro("COUNT(*)"), "0");
}

TEST_F(CentroPromotor, FailuresReachTheCaller) {
  // Changed after the set-up, so that the calls below fail on the database. leeCentro returns an
  // optional and grabaPersona a result code, yet a database failure is reported by neither: it
  // comes out as an exception.
  ModVar::gsBaseIL = "missing.db";
  EXPECT_THROW(ke::entity::leeCentro(), ke::ado::Error);
  EXPECT_THROW(ke::entity::grabaCentro(completas(), 1), ke::ado::Error);
  EXPECT_THROW(ke::entity::existePersonal(), ke::ado::Error);
  std::int16_t id = 0;
  EXPECT_THROW(ke::entity::grabaPersona(true, id, {}), ke::ado::Error);
}

TEST_F(CentroPromotor, GrabaValidadoWritesOnlyAnExistingRow) {
  // With no centre row the flag has nowhere to go: the call returns false and, unlike grabaPersona
  // for a new member, creates nothing.
  EXPECT_FALSE(ke::entity::grabaValidado(1));
  EXPECT_EQ(centro("COUNT(*)"), "0");
  ke::entity::grabaCentro({}, 0);
  EXPECT_TRUE(ke::entity::grabaValidado(1));
  EXPECT_EQ(centro("QXTRPROVAL"), "1");
}

TEST_F(CentroPromotor, StoredStateJudgesTheStoredPremisesAndStaff) {
  EXPECT_FALSE(ke::entity::estadoGuardado().existe);
  // The flag is stored as 0 here and stays 0, yet the state becomes complete once a member exists.
  // It is worked out from the stored boxes and staff, not from the flag, and unanswered questions
  // do not hold it back.
  ke::entity::grabaCentro(completas(), 0);
  EXPECT_TRUE(ke::entity::estadoGuardado().existe);
  EXPECT_FALSE(ke::entity::estadoGuardado().completo);  // no staff
  addPersonas({1});
  EXPECT_TRUE(ke::entity::estadoGuardado().completo);
  shell_test::runSql(db_, "UPDATE TBQXCPROM SET QXTRPROTFNO = '  '");
  EXPECT_FALSE(ke::entity::estadoGuardado().completo);  // a blank phone is no phone
}

TEST_F(CentroPromotor, InsertionProjectsAreThoseOfLineIOfTheSubtype) {
  EXPECT_FALSE(ke::entity::existenProyectosInsercion());
  shell_test::addProject(db_, " 95123451", "0", 1, "IL", 0);
  // No WHERE is needed while this is the only project. The later updates name their project, so
  // that this one stays 'C' and cannot be what makes the answer true.
  shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_ACCI = 'C'");
  EXPECT_FALSE(ke::entity::existenProyectosInsercion());
  shell_test::addProject(db_, " 95123451", "1", 2, "IL", 0);
  shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_ACCI = 'I' WHERE QXKE_IDPRO = 2");
  EXPECT_FALSE(ke::entity::existenProyectosInsercion());  // another entity's
  shell_test::addProject(db_, " 95123451", "0", 3, "IL", 0);
  shell_test::runSql(db_, "UPDATE TBQXILPR SET QXKE_ACCI = 'I' WHERE QXKE_IDPRO = 3");
  EXPECT_TRUE(ke::entity::existenProyectosInsercion());
}

TEST_F(CentroPromotor, StaffNumbering) {
  struct Case {
    const char* name;
    std::vector<int> stored;
    int expected;  // 0: no number
  };
  // The next number is the highest stored plus one, so 1, 2, 5 gives 6. Numbers are 16-bit, so
  // after 32767 there is none, which value_or(0) turns into the 0 expected here.
  const Case cases[] = {
      {"first member", {}, 1},
      {"after a gap", {1, 2, 5}, 6},
      {"the last number", {32766}, 32767},
      {"past the last", {32767}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the member that grabaPersona stored in the previous case, which would otherwise
    // raise the highest number.
    shell_test::runSql(db_, "DELETE FROM TBQXCPROMPERS");
    addPersonas(c.stored);
    const auto n = ke::entity::siguienteNumeroPersona();
    EXPECT_EQ(n.value_or(0), c.expected);
    // 99 is a marker: grabaPersona replaces it with the number it used, and leaves it alone when
    // there was none to give.
    std::int16_t id = 99;
    const ResultadoPersona r = ke::entity::grabaPersona(true, id, {});
    EXPECT_EQ(r, c.expected ? ResultadoPersona::Grabada : ResultadoPersona::SinNumero);
    EXPECT_EQ(id, c.expected ? c.expected : 99);
  }
  // Past the last number nothing was written.
  EXPECT_EQ(personas(), "32767");
}

TEST_F(CentroPromotor, TheHighestDeletedNumberIsGivenAgain) {
  addPersonas({1, 2, 3});
  ASSERT_TRUE(ke::entity::borraPersona(3));
  EXPECT_EQ(ke::entity::siguienteNumeroPersona().value_or(0), 3);
  // Leaves only member 2, so the next number is 3 again although 1 is free.
  ASSERT_TRUE(ke::entity::borraPersona(1));
  EXPECT_EQ(ke::entity::siguienteNumeroPersona().value_or(0), 3);  // gaps are not filled
  EXPECT_FALSE(ke::entity::borraPersona(1));
}

TEST_F(CentroPromotor, ANewMemberNeverLandsOnAnExistingNumber) {
  // The number taken when the form opened (1) was given to a colleague's member meanwhile.
  std::int16_t id = ke::entity::siguienteNumeroPersona().value();
  EXPECT_EQ(id, 1);
  addPersonas({1});
  PersonaCP p;
  p.Apellido1 = "GOITIA";
  // The id passed in is not binding for a new member: the number is taken afresh at the store, and
  // id comes back changed from 1 to 2 for the caller to go on with.
  ASSERT_EQ(ke::entity::grabaPersona(true, id, p), ResultadoPersona::Grabada);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(personas(), "1,2");
  // The colleague's row still has its Null surname, so GOITIA was added beside it and did not
  // overwrite it.
  EXPECT_EQ(shell_test::queryText(db_,
                                  "SELECT QXTRPROAPELLIDO1 FROM TBQXCPROMPERS WHERE "
                                  "QXTRPROIDPERS = 1"),
            "NULL");
}

TEST_F(CentroPromotor, TheFirstMemberCreatesTheCentreRow) {
  std::int16_t id = 0;
  ASSERT_EQ(ke::entity::grabaPersona(true, id, {}), ResultadoPersona::Grabada);
  // The row made for a member carries the identity and flag 0, but its phone is Null, where
  // grabaCentro stores empty text for a blank one.
  EXPECT_EQ(centro("QXTRPRONIF || '|' || QXTRPRODISCRI || '|' || QXTRPROFJ || '|' || "
                   "QXTRPROLETRA || '|' || QXTRPRORAZSOC || '|' || quote(QXTRPROSUPERFI) || '|' || "
                   "quote(QXTRPROTFNO) || '|' || QXTRPROVAL"),
            " 95123451|0|B|7|TALLERES ZUBIALDE S.L.|NULL|NULL|0");
  // An empty member: four empty texts, never Null, and a Null contract.
  EXPECT_EQ(shell_test::queryText(db_,
                                  "SELECT quote(QXTRPROAPELLIDO1) || quote(QXTRPROAPELLIDO2) "
                                  "|| quote(QXTRPRONOMBRE) || quote(QXTRPROTITULACION) || "
                                  "quote(QXTRPROTIPOCONTR) FROM TBQXCPROMPERS"),
            "''''''''NULL");
}

// A member's store and delete store nothing else of the centre: its flag is the centre form's.
TEST_F(CentroPromotor, StaffChangesLeaveTheFlagAsStored) {
  ke::entity::grabaCentro(completas(), 0);
  std::int16_t id = 0;
  ASSERT_EQ(ke::entity::grabaPersona(true, id, {}), ResultadoPersona::Grabada);
  EXPECT_EQ(centro("QXTRPROVAL"), "0") << "complete now, stored by the centre form";
  // id still holds 1 from the first store; as a new member this one gets number 2, which is why
  // both 1 and 2 are deleted below.
  ASSERT_EQ(ke::entity::grabaPersona(true, id, {}), ResultadoPersona::Grabada);
  ke::entity::grabaValidado(1);
  ASSERT_TRUE(ke::entity::borraPersona(1));
  ASSERT_TRUE(ke::entity::borraPersona(2));
  EXPECT_EQ(centro("QXTRPROVAL"), "1") << "incomplete now, stored by the centre form";
  EXPECT_FALSE(ke::entity::estadoGuardado().completo);
}

TEST_F(CentroPromotor, AChangeKeepsTheNumberAndAnUnchosenContract) {
  addPersonas({4});
  shell_test::runSql(db_, "UPDATE TBQXCPROMPERS SET QXTRPROTIPOCONTR = 1");
  PersonaCP p{"AÑÉ", "URKIZA", "NEREA", "DIPLOMADA", std::nullopt};
  std::int16_t id = 4;
  ASSERT_EQ(ke::entity::grabaPersona(false, id, p), ResultadoPersona::Grabada);
  EXPECT_EQ(id, 4);
  const auto leido = ke::entity::leePersona(4);
  ASSERT_TRUE(leido);
  // The change was sent with no contract chosen, so the stored 1 must survive while the other
  // fields are replaced.
  p.TipoContrato = 1;
  EXPECT_EQ(*leido, p);
  // 0 is a real choice and replaces the stored 1; only an empty optional means not chosen.
  p.TipoContrato = 0;
  ASSERT_EQ(ke::entity::grabaPersona(false, id, p), ResultadoPersona::Grabada);
  EXPECT_EQ(ke::entity::leePersona(4)->TipoContrato, std::optional<std::int16_t>(0));
  EXPECT_FALSE(ke::entity::leePersona(5));

  // A member deleted meanwhile is not written again, and no centre row appears for it.
  shell_test::runSql(db_, "DELETE FROM TBQXCPROM");
  id = 5;
  EXPECT_EQ(ke::entity::grabaPersona(false, id, p), ResultadoPersona::NoExiste);
  EXPECT_EQ(personas(), "4");
  EXPECT_EQ(centro("COUNT(*)"), "0");
}

}  // namespace
