// The promoter centre and its staff member form on a fixture entity: the completeness flag as
// the main screen reads it after every way out, the failure mends, and the staff numbering.

#include "app/entity/frm_cpromo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/entity/frm_cpromo1.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/frm_entid.h"
#include "app/shell/module_state.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "resources/strings/string_table.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::entity::FrmCPromo;
using ke::entity::frmCPromo1;

// Runs the promoter-centre form and the staff member form directly on a fixture database, without
// the main window. The entity is passed through the ModVar globals, so these are set before a form
// is built. Answers to questions are queued before the click that asks them; afterwards the tests
// compare the messages, the pages requested, the returns to the main screen and the stored rows.
// The thread through most of them is QXTRPROVAL, the completeness flag, which is judged from the
// premises and the staff together.
constexpr const char* kNif = " 95123451";

// Sets up one entity with no centre, staff or projects, and offers helpers that add each of these
// straight to the database. Each test adds the rows it needs before or while a form is open,
// depending on what it wants the form to find.
class CentroPromotorPage : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    makeDatabases("", "");
    ModVar::gsFJ = "B";
    ModVar::gsFJE = "7";
    ModVar::gsNif = kNif;
    ModVar::gsDiscrimi = "0";
    ModVar::gsRazonSocial = "TALLERES ZUBIALDE S.L.";
    ModVar::gsSubtipo = "IL";
    // Requests for these two pages are noted by name in pagesAsked_, and the tests build the next
    // form themselves.
    recordPages({ke::shell::paginas::kfrmCPromo1, ke::shell::paginas::kFrmCPromo});
  }

 public:  // the tables of cases reach these through a reference
  using UiTest::db;
  void removeDatabase() { std::filesystem::remove(dir_.file(ModVar::gsBaseIL)); }
  // Takes any SQL expression over the centre table. There is no WHERE clause, so it counts on the
  // table holding one centre at most; without a row the result is an empty string.
  std::string centro(const std::string& what) {
    return query("SELECT " + what + " FROM TBQXCPROM");
  }
  // Only the key and the first name are filled. The other columns keep their defaults, which is
  // why the contract type of such a member is later read back as NULL.
  void addMember(int id) {
    shell_test::runSql(db(),
                       "INSERT INTO TBQXCPROMPERS (QXTRPRONIF, QXTRPRODISCRI, "
                       "QXTRPROIDPERS, QXTRPRONOMBRE) VALUES ('" +
                           std::string(kNif) + "', '0', " + std::to_string(id) + ", 'NEREA')");
  }
  // With such a project present, an incomplete centre is refused with text 209 instead of being
  // stored. The update has no WHERE clause and so marks whatever projects the table holds.
  void addInsertionProject() {
    shell_test::addProject(db(), kNif, "0", 1, "IL", 0);
    shell_test::runSql(db(), "UPDATE TBQXILPR SET QXKE_ACCI = 'I'");
  }
  // What the main screen makes of the stored flag.
  bool validado() {
    ke::shell::FrmEntid entid;
    return entid.bCentroPromotorValidado();
  }
  // setText does not emit textEdited, so filling boxes this way is not a user edit to Qt; cases
  // that need one emit the signal themselves. Boxes beyond the given texts are left as they are.
  static void fill(FrmCPromo& page, const std::vector<const char*>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) page.Dato[i]->setText(texts[i]);
  }
  // Finds the number of each message by comparing its text with the string table. The first number
  // with an equal text wins, and a message that equals no entry, such as one with a filled-in
  // placeholder, is left out of the list.
  std::vector<int> messageNumbers() const {
    std::vector<int> numbers;
    for (const auto& m : messages()) {
      for (int n : ke::res::numbers()) {
        if (ke::res::textFor(1, n) == m.text) {
          numbers.push_back(n);
          break;
        }
      }
    }
    return numbers;
  }
};

// One value for each of the seven boxes. Index 4 is the phone, the one box here whose text
// contains blanks.
const std::vector<const char*> kCompletas = {"240", "4", "2", "60", "944 000 101", "3", "12"};

TEST_F(CentroPromotorPage, FlagTransitions) {
  // One row describes a visit to the form: what is stored beforehand, what the user does, and what
  // must be left afterwards. A null before means that the tables start empty.
  struct Case {
    const char* name;
    std::function<void(CentroPromotorPage&)> before;  // stored data
    std::function<void(FrmCPromo&)> act;              // what the user does
    std::vector<int> answers;                         // to the questions, in order
    std::vector<int> asked;                           // text numbers shown
    bool left;                                        // back at the main screen
    const char* flag;                                 // stored QXTRPROVAL ("" no row)
  };
  const auto grabar = [](FrmCPromo& p) { p.Boton[2]->click(); };
  const auto salir = [](FrmCPromo& p) { p.Boton[1]->click(); };
  // Builds a step that stores a centre with all its premises filled and the given flag. The flag
  // is written as given, so it may disagree with the rest: "0" together with a member is a
  // complete centre still marked incomplete.
  const auto withCentre = [](const char* val) {
    return [val](CentroPromotorPage& t) {
      shell_test::runSql(t.db(), std::string("INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, "
                                             "QXTRPROSUPERFI, QXTRPRODESPACHOS, QXTRPROSRNUM, "
                                             "QXTRPROSRM, QXTRPROTFNO, QXTRPROIMPRES, "
                                             "QXTRPROORDEN, QXTRPROVAL) VALUES ('") +
                                     kNif + "', '0', 1, 2, 3, 4, '5', 6, 7, " + val + ")");
    };
  };
  const Case cases[] = {
      {"no row, no staff: asked, stored incomplete",
       nullptr,
       grabar,
       {kRespuestaSi},
       {201},
       true,
       "0"},
      {"no row, answer no: nothing stored", nullptr, grabar, {0}, {201}, false, ""},
      {"seven boxes, no staff",
       nullptr,
       [&](FrmCPromo& p) {
         // Full premises are not enough: without a staff row question 201 is still asked, and a
         // yes stores the flag as 0.
         fill(p, kCompletas);
         p.Boton[2]->click();
       },
       {kRespuestaSi},
       {201},
       true,
       "0"},
      {"seven boxes and staff: complete without a question",
       [](CentroPromotorPage& t) { t.addMember(1); },
       [&](FrmCPromo& p) {
         // The same seven values with one member in the staff table need no question and store the
         // flag as 1.
         fill(p, kCompletas);
         p.Boton[2]->click();
       },
       {},
       {},
       true,
       "1"},
      {"blank-only box counts as empty",
       [](CentroPromotorPage& t) { t.addMember(1); },
       [&](FrmCPromo& p) {
         fill(p, kCompletas);
         // Six boxes are filled and a member exists, so the three blanks in this box alone decide
         // that the centre is incomplete.
         p.Dato[5]->setText("   ");
         p.Boton[2]->click();
       },
       {kRespuestaSi},
       {201},
       true,
       "0"},
      {"incomplete with insertion projects is refused",
       [](CentroPromotorPage& t) { t.addInsertionProject(); },
       grabar,
       {kRespuestaSi},
       {201, 209},
       false,
       ""},
      {"Salir without changes writes nothing", withCentre("1"), salir, {}, {}, true, "1"},
      {"Salir after an edit judges the stored centre, not the boxes",
       [&](CentroPromotorPage& t) {
         // Stored premises and a member make the centre complete although its flag is 0. Salir
         // must therefore raise the flag to 1, even with the first box cleared on the screen.
         withCentre("0")(t);
         t.addMember(1);
       },
       [](FrmCPromo& p) {
         p.Dato[0]->clear();
         // clear() changes the text without emitting textEdited, so the signal is sent by hand to
         // make this count as a user edit.
         emit p.Dato[0]->textEdited(QString());
         p.Boton[1]->click();
       },
       {kRespuestaSi},
       {199},
       true,
       "1"},
      {"delete the last member, then Salir",
       [&](CentroPromotorPage& t) {
         withCentre("1")(t);
         t.addMember(1);
       },
       [](FrmCPromo& p) {
         // The first queued yes confirms the deletion, text 198. With the list empty there is
         // nothing left to delete or change, so both buttons must be disabled.
         p.Boton[3]->click();
         EXPECT_FALSE(p.Boton[3]->isEnabled());
         EXPECT_FALSE(p.Boton[4]->isEnabled());
         // The second yes answers text 199. The stored premises are full but no staff is left, so
         // the flag drops from 1 to 0.
         p.Boton[1]->click();
       },
       {kRespuestaSi, kRespuestaSi},
       {198, 199},
       true,
       "0"},
      // The delete stores nothing else; an entity with insertion projects never has its
      // centre stored as incomplete.
      {"delete the last member, then Salir, with insertion projects",
       [&](CentroPromotorPage& t) {
         withCentre("1")(t);
         t.addMember(1);
         t.addInsertionProject();
       },
       [](FrmCPromo& p) {
         p.Boton[3]->click();
         // After the yes to 199 the insertion project brings up 209. The form stays open and the
         // flag keeps its 1, although the member is already gone.
         p.Boton[1]->click();
       },
       {kRespuestaSi, kRespuestaSi},
       {198, 199, 209},
       false,
       "1"},
      {"typed premises, then Modificar, no: the form stays with them",
       [&](CentroPromotorPage& t) {
         withCentre("1")(t);
         t.addMember(1);
       },
       [](FrmCPromo& p) {
         p.Dato[0]->setText("9");
         emit p.Dato[0]->textEdited(QStringLiteral("9"));
         p.Boton[4]->click();
         // After the answer no the typed value is still in the box and the stored flag is
         // untouched.
         EXPECT_EQ(p.Dato[0]->text(), QStringLiteral("9"));
       },
       {0},
       {199},
       false,
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the database of one SetUp, so each one starts by emptying the three tables
    // it may have filled.
    shell_test::runSql(db(),
                       "DELETE FROM TBQXCPROM; DELETE FROM TBQXCPROMPERS; "
                       "DELETE FROM TBQXILPR;");
    if (c.before) c.before(*this);
    // Messages and returns add up over the cases, so only the difference from these starting
    // values belongs to the current one.
    const std::size_t before = messages().size();
    // The questions are asked inside the click, so their answers have to be waiting before act
    // runs.
    for (int a : c.answers) mensaje_->queueAnswer(a);
    const int returns = host_->returns;
    {
      // The form lives only in this block, so the checks below look at what it leaves behind once
      // it is gone.
      FrmCPromo page;
      c.act(page);
    }
    std::vector<int> asked;
    const std::vector<int> all = messageNumbers();
    // The offset was counted in messages() but is applied to the numbers, so it holds as long as
    // each earlier message was matched to a number.
    asked.assign(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(host_->returns - returns, c.left ? 1 : 0);
    EXPECT_EQ(centro("QXTRPROVAL"), c.flag);
    // The flag is checked as stored and as the main screen reads it. A missing row, flag "", must
    // count as not validated just like "0".
    EXPECT_EQ(validado(), std::string(c.flag) == "1");
    // An answer left over would mean that a question was not asked, and it would be given to the
    // next case.
    EXPECT_EQ(mensaje_->pendingAnswers(), 0u);
  }
}

TEST_F(CentroPromotorPage, GrabarStoresNullsTheAnswersAndPaintsTheFirstBlankBox) {
  FrmCPromo page;
  page.show();
  // The test looks at the colour of the box in focus, and focus needs an active window.
  QApplication::setActiveWindow(&page);
  EXPECT_EQ(page.Accion1->currentIndex(), 0);
  EXPECT_FALSE(page.Boton[3]->isEnabled());  // no staff: Borrar and Modificar disabled
  // The third text is empty and the last three boxes are never filled, so the first blank box is
  // Dato[2].
  fill(page, {"240", "4", "", "60"});
  page.obSec2->setChecked(true);
  page.obScn1->setChecked(true);
  page.Boton[2]->click();  // incomplete; the question is answered no
  // The refusal also brings the tab with the blank box to the front; the form had opened on tab 0.
  EXPECT_EQ(page.Accion1->currentIndex(), 1);
  EXPECT_EQ(page.Dato[2]->palette().color(QPalette::Base), ke::ui::focusColour());
  EXPECT_EQ(host_->returns, 0);
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton[2]->click();
  // quote() makes the difference between NULL and an empty text visible. The blank number is
  // stored as NULL and the blank phone as ''. Of the answers, obSec2 is stored as 1 and obScn1 as
  // 0, while the two questions left open stay NULL.
  EXPECT_EQ(centro("QXTRPROFJ || QXTRPROLETRA || QXTRPRORAZSOC || '|' || QXTRPROSUPERFI || '|' || "
                   "quote(QXTRPROSRNUM) || '|' || quote(QXTRPROTFNO) || '|' || "
                   "QXTRPROSECRETARIA || quote(QXTRPROASEOS) || quote(QXTRPROFOTOCOP) || "
                   "QXTRPROSCAN"),
            "B7TALLERES ZUBIALDE S.L.|240|NULL|''|1NULLNULL0");
  EXPECT_EQ(host_->returns, 1);

  // Read back on the next opening.
  FrmCPromo again;
  EXPECT_EQ(again.Dato[0]->text().toStdString(), "240");
  EXPECT_EQ(again.Dato[2]->text().toStdString(), "");
  EXPECT_TRUE(again.obSec2->isChecked());
  EXPECT_TRUE(again.obScn1->isChecked());
  // An answer stored as NULL comes back with neither of its two buttons chosen.
  EXPECT_FALSE(again.obAseo1->isChecked() || again.obAseo2->isChecked());
}

TEST_F(CentroPromotorPage, EveryUserEditMarksTheFormChanged) {
  // These edits go through simulated keys and mouse clicks, because setting a value from code does
  // not send the signals of a user edit.
  const std::vector<std::pair<const char*, std::function<void(FrmCPromo&)>>> edits = {
      {"phone typed", [](FrmCPromo& p) { QTest::keyClicks(p.Dato[4], "9"); }},
      {"digit typed", [](FrmCPromo& p) { QTest::keyClicks(p.Dato[0], "7"); }},
      {"answer by mouse",
       [](FrmCPromo& p) {
         // The click lands near the left edge, on the round mark. A radio button reacts only on
         // its mark and label, so the middle of a wide one may miss.
         QTest::mouseClick(p.obFot1, Qt::LeftButton, {}, QPoint(8, p.obFot1->height() / 2));
       }},
      {"answer by keyboard",
       [](FrmCPromo& p) {
         p.obAseo1->setFocus();
         QTest::keyClick(p.obAseo1, Qt::Key_Space);
       }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    // Each edit gets a new form, so a change made by the previous one cannot be what makes Salir
    // ask.
    FrmCPromo page;
    // The boxes are on this tab, and a widget on a hidden tab cannot take the focus.
    page.Accion1->setCurrentIndex(1);
    page.show();
    QApplication::setActiveWindow(&page);
    edit(page);
    const std::size_t before = messages().size();
    page.Boton[1]->click();  // Salir asks, and stays on "no"
    // Checked with an assertion because back() on an empty list would be undefined.
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back().text, ke::res::textFor(1, 199));
    EXPECT_EQ(host_->returns, 0);
  }
}

TEST_F(CentroPromotorPage, NumberBoxesRefuseNonDigitsTypedOrPasted) {
  FrmCPromo page;
  page.Accion1->setCurrentIndex(1);
  page.show();
  QApplication::setActiveWindow(&page);
  QTest::keyClicks(page.Dato[1], "1a2");
  EXPECT_EQ(page.Dato[1]->text().toStdString(), "12");
  page.Dato[3]->insert("4x");  // what a paste does: each character as if typed
  EXPECT_EQ(page.Dato[3]->text().toStdString(), "4");
  // Only the hyphen is dropped, not the whole paste: "4" is already in the box and "5-67" adds
  // "567", giving "4567".
  page.Dato[3]->insert("5-67");
  EXPECT_EQ(page.Dato[3]->text().toStdString(), "4567");
  QTest::keyClicks(page.Dato[4], "+34 (944)");  // the phone takes any character
  EXPECT_EQ(page.Dato[4]->text().toStdString(), "+34 (944)");
}

TEST_F(CentroPromotorPage, AFailedStoreTellsTheUserAndKeepsTheForm) {
  // The trigger aborts the insert inside SQLite, so the store fails while the table can still be
  // read.
  shell_test::runSql(db(),
                     "CREATE TRIGGER refuse BEFORE INSERT ON TBQXCPROM "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // With a member and seven filled boxes the centre is complete. Question 201 is not asked, and
  // the error is the only message.
  addMember(1);
  FrmCPromo page;
  fill(page, kCompletas);
  page.Boton[2]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, ke::res::textFor(1, 6010));
  // A result of 0 from rfind with position 0 means that the text begins with this sentence. What
  // follows it is not fixed by the test.
  EXPECT_EQ(messages()[0].text.rfind("No se han podido grabar los datos del centro promotor: ", 0),
            0u);
  EXPECT_EQ(host_->returns, 0);
  EXPECT_EQ(page.Dato[4]->text().toStdString(), "944 000 101");
  EXPECT_EQ(centro("COUNT(*)"), "0");
  // Still changed: Salir asks before anything typed is lost.
  emit page.Dato[0]->textEdited(QString());
  page.Boton[1]->click();
  EXPECT_EQ(messages().back().text, ke::res::textFor(1, 199));
}

TEST_F(CentroPromotorPage, NuevoAndModificarHandTheMemberOver) {
  // The numbers 3 and 7 differ from the row numbers 1 and 2, so handing over a row instead of a
  // member number would show.
  addMember(3);
  addMember(7);
  FrmCPromo page;
  ASSERT_EQ(page.GridCO->rowCount(), 2);
  EXPECT_FALSE(page.GridCO->isColumnVisible(4));
  EXPECT_EQ(page.GridCO->columnCaption(1).toStdString(), "Nombre");
  // Rows count from 1, so this selects the second member, number 7.
  page.GridCO->setRow(2);
  page.Boton[4]->click();
  EXPECT_EQ(ModVar::giIdPersonaCP, 7);
  EXPECT_EQ(ModVar::gsModoPersonaCP, "0");
  page.Boton[5]->click();
  // The mode is "0" for changing the chosen member and "1" for a new one; the staff form reads it
  // from ModVar.
  EXPECT_EQ(ModVar::gsModoPersonaCP, "1");
  EXPECT_EQ(pagesAsked_, (std::vector<std::string>{"frmCPromo1", "frmCPromo1"}));
}

// A member stored or deleted on the way through the staff form: the flag is not written then,
// and the centre form that opens again stores it on Salir, judged from what is stored.
TEST_F(CentroPromotorPage, TheFlagOfAStaffChangeIsStoredOnSalirOfTheCentreForm) {
  // The premises are complete and the flag is 0, so a single member is all that the centre lacks.
  shell_test::runSql(db(), std::string("INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, "
                                       "QXTRPROSUPERFI, QXTRPRODESPACHOS, QXTRPROSRNUM, "
                                       "QXTRPROSRM, QXTRPROTFNO, QXTRPROIMPRES, QXTRPROORDEN, "
                                       "QXTRPROVAL) VALUES ('") +
                               kNif + "', '0', 1, 2, 3, 4, '5', 6, 7, 0)");
  {
    FrmCPromo page;
    page.Boton[5]->click();  // Nuevo: nothing changed, no question
  }
  EXPECT_TRUE(messages().empty());
  {
    // The mode has to be set before the form is built. Each block here stands for one opening of a
    // form.
    ModVar::gsModoPersonaCP = "1";
    frmCPromo1 page;
    page.Dato[0]->setText("ARTEAGA");
    page.Boton[0]->click();
  }
  EXPECT_EQ(centro("QXTRPROVAL"), "0") << "a member's store writes no flag";
  {
    FrmCPromo page;
    // Nothing is typed in this form, yet Salir asks 199, because the staff was changed in the
    // other form. The stored centre is now complete, so the yes turns the flag from 0 to 1.
    mensaje_->queueAnswer(kRespuestaSi);
    page.Boton[1]->click();
  }
  EXPECT_EQ(messageNumbers(), std::vector<int>{199});
  EXPECT_EQ(centro("QXTRPROVAL"), "1");
  EXPECT_TRUE(validado());
  // Deleting the member and going to Nuevo loses nothing typed, so nothing is asked; the flag
  // waits for the centre form that opens again.
  {
    FrmCPromo page;
    // This yes is for the deletion, text 198; going on to Nuevo must not use up or need another
    // answer.
    mensaje_->queueAnswer(kRespuestaSi);
    page.Boton[3]->click();
    page.Boton[5]->click();
  }
  EXPECT_EQ(messageNumbers(), (std::vector<int>{199, 198}));
  // The flag is still 1 although the only member has been deleted.
  EXPECT_EQ(centro("QXTRPROVAL"), "1");
  {
    FrmCPromo page;
    mensaje_->queueAnswer(kRespuestaSi);
    // Again nothing is typed here. The stored centre has no staff any more, so this Salir brings
    // the flag down to 0.
    page.Boton[1]->click();
  }
  EXPECT_EQ(centro("QXTRPROVAL"), "0");
  EXPECT_FALSE(validado());
}

// Adds nothing to the fixture; it gives the staff form tests a suite name of their own.
class StaffMemberPage : public CentroPromotorPage {};

TEST_F(StaffMemberPage, TwoNewMembersAreNumberedAndTheFirstCreatesTheCentre) {
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    ModVar::gsModoPersonaCP = "1";
    frmCPromo1 page;
    // The number is already set when the form has been built: 1 with an empty staff table, 2 once
    // the first member is stored.
    EXPECT_EQ(ModVar::giIdPersonaCP, n);
    // The two blanks are the separator after "B" and the leading blank that belongs to the NIF
    // itself.
    EXPECT_EQ(page.BarraPW21->titulo().toStdString(), "B  95123451");
    page.Dato[0]->setText(n == 1 ? "ARTEAGA" : "GOIKOETXEA");
    page.obTipoCont2->setChecked(true);
    page.Boton[0]->click();
    EXPECT_EQ(pagesAsked_.size(), static_cast<std::size_t>(n));
  }
  EXPECT_EQ(pagesAsked_.back(), "FrmCPromo");
  // Each entry joins number, surname and contract type, so the final 1 in "1ARTEAGA1" is what
  // choosing obTipoCont2 stores.
  EXPECT_EQ(query("SELECT group_concat(QXTRPROIDPERS || QXTRPROAPELLIDO1 || "
                  "QXTRPROTIPOCONTR, ',') FROM TBQXCPROMPERS"),
            "1ARTEAGA1,2GOIKOETXEA1");
  // The centre row created on the way has the company name but no premises, and is marked
  // incomplete.
  EXPECT_EQ(centro("QXTRPRORAZSOC || '|' || quote(QXTRPROSUPERFI) || '|' || QXTRPROVAL"),
            "TALLERES ZUBIALDE S.L.|NULL|0");
  // The promoter-centre form that opens next lists them with empty premises.
  FrmCPromo centre;
  EXPECT_EQ(centre.GridCO->rowCount(), 2);
  EXPECT_EQ(centre.Dato[0]->text().toStdString(), "");
  EXPECT_TRUE(messages().empty());
}

TEST_F(StaffMemberPage, ChangingAMemberKeepsItsNumber) {
  addMember(4);
  ModVar::gsModoPersonaCP = "0";
  ModVar::giIdPersonaCP = 4;
  frmCPromo1 page;
  EXPECT_EQ(page.Dato[1]->text().toStdString(), "NEREA");
  // A contract type of NULL in the table shows as neither button chosen.
  EXPECT_FALSE(page.obTipoCont1->isChecked() || page.obTipoCont2->isChecked());
  page.Dato[2]->setText("DIPLOMADA");
  page.Boton[0]->click();
  // Only the third box was changed. The number 4 and the name survive the store, and the
  // unanswered contract type stays NULL instead of becoming 0.
  EXPECT_EQ(query("SELECT QXTRPROIDPERS || QXTRPRONOMBRE || "
                  "QXTRPROTITULACION || quote(QXTRPROTIPOCONTR) FROM "
                  "TBQXCPROMPERS"),
            "4NEREADIPLOMADANULL");
}

TEST_F(StaffMemberPage, TypedLettersAreCapitalsByTheFixedTable) {
  ModVar::gsModoPersonaCP = "1";
  frmCPromo1 page;
  page.show();
  QApplication::setActiveWindow(&page);
  page.Dato[0]->setFocus();
  // QTest::keyClicks takes only ASCII: each character goes as a key carrying its text.
  for (const QChar c : QString::fromUtf8("añé à")) {
    QTest::sendKeyEvent(QTest::Click, page.Dato[0], Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // The letters a, ñ and é become capitals, but à stays as typed, which a general upper-case
  // conversion would have changed.
  EXPECT_EQ(page.Dato[0]->text(), QString::fromUtf8("AÑÉ à"));
}

TEST_F(StaffMemberPage, SalirAsksOnlyAfterTyping) {
  ModVar::gsModoPersonaCP = "1";
  {
    frmCPromo1 page;
    page.Boton[1]->click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pagesAsked_.size(), 1u);
  }
  frmCPromo1 page;
  page.show();
  QApplication::setActiveWindow(&page);
  // The typed letter arrives as a capital, hence the "X" expected below.
  QTest::keyClicks(page.Dato[1], "x");
  page.Boton[1]->click();  // "no": the form stays with what was typed
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, ke::res::textFor(1, 277));
  // The one request comes from the first form; the answer no must not add another.
  EXPECT_EQ(pagesAsked_.size(), 1u);
  EXPECT_EQ(page.Dato[1]->text().toStdString(), "X");
  mensaje_->queueAnswer(kRespuestaSi);
  page.Boton[1]->click();
  EXPECT_EQ(pagesAsked_.size(), 2u);
  // Leaving with yes discards the typed member instead of storing it.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXCPROMPERS"), "0");
}

TEST_F(StaffMemberPage, RefusedOrFailedStoresKeepTheForm) {
  struct Case {
    const char* name;
    std::function<void(StaffMemberPage&)> before;
    const char* mode;
    int text;
  };
  // The order matters, because all cases share one database: the last one removes the file. The
  // member left by the first case has number 32767, so number 5 is still missing in the second.
  const Case cases[] = {
      {"past the highest number", [](StaffMemberPage& t) { t.addMember(32767); }, "1", 5062},
      {"member deleted meanwhile", nullptr, "0", 5063},
      {"database gone", [](StaffMemberPage& t) { t.removeDatabase(); }, "1", 5061},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModVar::gsModoPersonaCP = c.mode;
    ModVar::giIdPersonaCP = 5;
    frmCPromo1 page;
    // This runs after the form is built, so the database changes behind an open form and the
    // trouble is met only when the member is stored.
    if (c.before) c.before(*this);
    page.Dato[0]->setText("URKIZA");
    const std::size_t before = messages().size();
    page.Boton[0]->click();
    ASSERT_EQ(messages().size(), before + 1);
    const std::string expected = ke::res::textFor(1, c.text);
    // The comparison stops at the placeholder %1, since what replaces it varies. A text without a
    // placeholder is compared whole, because find then gives npos.
    EXPECT_EQ(messages().back().text.substr(0, expected.find("%1")),
              expected.substr(0, expected.find("%1")));
    // The list is never cleared between the cases, so it being empty shows that none of them has
    // moved on to another page so far.
    EXPECT_TRUE(pagesAsked_.empty());
    EXPECT_EQ(page.Dato[0]->text().toStdString(), "URKIZA");
  }
}

}  // namespace
