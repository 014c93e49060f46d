// The insertion pages: the protocol (loading, moves, Salir, unloading all six, a new page
// object per opened project), page 1/6 and pages 2/6 and 3/6 with their date and digit rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/projects/frm_pn1.h"
#include "app/projects/frm_pnili2.h"
#include "app/projects/frm_pnili3.h"
#include "app/projects/insertion_page.h"
#include "app/projects/pages.h"
#include "app/shell/module_state.h"
#include "app/shell/page_registry.h"
#include "library/cls_il.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/title_strip.h"
#include "resources/strings/string_table.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::projects::frmPN1;
using ke::projects::FrmPNILI2;
using ke::projects::FrmPNILI3;
using ke::projects::PaginaInsercion;
namespace paginas = ke::shell::paginas;

// The leading blank belongs to the key: the rows inserted in SetUp carry it too, and a lookup
// without it would not match them.
constexpr const char* kNif = " 95123451";

// Page 4/6 as its own folder builds it, reduced to what the protocol needs: its entry box and
// its fill at load, from the project it was loaded for.
class Pagina4 : public PaginaInsercion {
 public:
  // The box is filled once, at construction, so it shows the project that was open at that moment.
  // A page object kept for the next project would still show the old value, which is what the
  // walking test looks for.
  Pagina4() : PaginaInsercion(paginas::kFrmPNILI4, 4) {
    QXKE_COLEC = new QLineEdit(cuerpo());
    QXKE_COLEC->setObjectName(QStringLiteral("QXKE_COLEC"));
    QXKE_COLEC->setText(QString::fromStdString(ModVar::gtProyecto.QXKE_COLEC));
  }
  // The reverse of the fill in the constructor: the box goes back into the shared project record.
  void Recoge_Pantalla() override {
    ModVar::gtProyecto.QXKE_COLEC = QXKE_COLEC->text().toStdString();
  }
  QLineEdit* QXKE_COLEC;
};

// Typing as a user does, accented letters included.
void type(QWidget* field, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(field, QString(ch));
    } else {
      // Qt numbers the keys of Latin letters by their capital, so é (U+00E9) is sent as key
      // U+00C9, while the event's text stays in lower case. Any capital found in the box is then
      // the field's own work.
      QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(ch.toUpper().unicode()),
                          QString(ch), Qt::NoModifier);
    }
  }
}

// Works on two stored projects that differ in each value the pages show. openStored and openNew
// put the shared ModVar state in place as the project list would and then open page 1/6; the tests
// go on from there by the pages' own buttons.
class InsertionPages : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Project 1 has a type, 8 participants and a start date; project 2 has an empty type, no
    // participants and a null date.
    makeDatabases(
        "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
        "QXKE_DENCOR, QXKE_IN_TIPO, QXKE_COLEC, QXKE_NPAR, QXKE_FINI) VALUES "
        "(' 95123451', '0', 'IL', 1, 'I', 'TALLER', 'CP', '1', 8, '01/03/2005'),"
        "(' 95123451', '0', 'IL', 2, 'I', 'OTRO', '', '2', 0, NULL);",
        "");
    // These three values are the key of both rows together with the project number.
    ModVar::gsNif = kNif;
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
    ke::projects::registerProjectsPages();
    recordPages({paginas::kFrmProy});
  }
  void TearDown() override {
    PaginaInsercion::descargaPaginas();
    UiTest::TearDown();
  }
  // What the project list leaves before it opens page 1/6.
  frmPN1* openStored(std::int32_t id) {
    useClsIL();
    ModVar::gsModoProyecto = "MODIFICAR";
    ModVar::glIdProyecto = ModVar::glProyectoAbierto = id;
    ModVar::gtProyecto = ModVar::goClsIL->Recupera_Proyecto(
        db(), kNif, "0", "IL", id, ke::shell::workgroupPath(), ModVar::gsContrasena);
    // Read a second time rather than taken from the working record; with nothing edited the two
    // are equal, and leaving then asks no question.
    ModVar::gtProyectoInicial = ModVar::goClsIL->Recupera_Proyecto(
        db(), kNif, "0", "IL", id, ke::shell::workgroupPath(), ModVar::gsContrasena);
    // An expectation rather than an assertion, because a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, id);
    return showFirst();
  }
  frmPN1* openNew() {
    useClsIL();
    ModVar::gsModoProyecto = "NUEVO";
    // Zero stands for no stored project being open, which is how the new one differs from
    // openStored.
    ModVar::glProyectoAbierto = 0;
    ModVar::gtProyecto =
        ModVar::goClsIL->Inicializa_Proyecto(kNif, "0", db(), "S", "T", "IL", "I", "2005",
                                             ke::shell::workgroupPath(), ModVar::gsContrasena);
    // The prepared values count as the starting point, so a new project left untouched has no
    // changes.
    ModVar::gtProyectoInicial = ModVar::gtProyecto;
    ModVar::glIdProyecto = ModVar::gtProyecto.QXKE_IDPRO;
    return showFirst();
  }
  frmPN1* showFirst() {
    // A loaded page is shown again with its old boxes, so the earlier ones have to go before the
    // new project can be seen.
    PaginaInsercion::descargaPaginas();
    ke::shell::showPage(paginas::kfrmPN1);
    return page<frmPN1>(paginas::kfrmPN1);
  }
  template <class P>
  static P* page(ke::shell::PageName name) {
    return dynamic_cast<P*>(PaginaInsercion::pagina(name));
  }
  // Reads the lock from the database and not from the pages: 1 while held, 0 once given back,
  // empty when the project has no row.
  std::string lock(int id) const {
    return query("SELECT QXKE_BLOQUEO FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(id));
  }
  // Taken straight from the string table, so the expected text does not depend on the program's
  // current language.
  static std::string es(int n) { return ke::res::textFor(ke::res::kSpanish, n); }
  // The page that is shown, among the loaded ones.
  static std::vector<std::string> visiblePages() {
    std::vector<std::string> out;
    for (ke::shell::PageName n :
         {paginas::kfrmPN1, paginas::kFrmPNILI2, paginas::kFrmPNILI3, paginas::kFrmPNILI4}) {
      if (PaginaInsercion* p = PaginaInsercion::pagina(n); p && p->isVisible()) out.push_back(n);
    }
    return out;
  }
};

TEST_F(InsertionPages, ANewProjectStartsEmptyAndGoesOnOnlyWithAName) {
  frmPN1* p1 = openNew();
  ASSERT_NE(p1, nullptr);
  // The boxes must not carry over anything from the stored projects, and the type has a default
  // although nobody has chosen it.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(p1->textoDato(i).isEmpty()) << i;
  EXPECT_TRUE(p1->OpCA->isChecked());
  EXPECT_EQ(p1->BarraPW21->objectName(), "BarraPW21");

  p1->Boton[0]->click();
  // An empty name stops the move: a warning, the focus on the name box and page 1/6 still in view.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back().title, es(6001));
  EXPECT_EQ(messages().back().text, es(5007));
  EXPECT_EQ(messages().back().kind, kMensajeAviso);
  EXPECT_EQ(p1->focusWidget(), p1->Dato[0]);
  EXPECT_EQ(visiblePages(), std::vector<std::string>{paginas::kfrmPN1});

  p1->ponDato(0, QStringLiteral("   "));  // blanks are a name
  p1->Boton[0]->click();
  EXPECT_EQ(visiblePages(), std::vector<std::string>{paginas::kFrmPNILI2});
  FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->focusWidget(), p2->QXKE_NUMPERSPART);
  // Moving on copied the boxes into the record as they were: the three blanks are not trimmed, and
  // the default choice is stored as CA.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_DENCOR, "   ");
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IN_TIPO, "CA");
  EXPECT_EQ(ModVar::gtProyecto.QXKE_ACCI, "I");
  EXPECT_EQ(p2->LblProyecto->text(), "   ");
  EXPECT_EQ(lock(ModVar::glIdProyecto), "") << "a new project is never locked (and not stored)";
}

TEST_F(InsertionPages, TheInsertionTypeShowsAndStoresAsCaOrCp) {
  struct Case {
    const char* stored;
    bool cp;
  };
  // Just the exact value CP selects the second button. An empty or unknown value falls back to CA,
  // and collecting the page then writes that back, so XX is stored as CA.
  for (const Case& c : {Case{"CP", true}, Case{"CA", false}, Case{"", false}, Case{"XX", false}}) {
    SCOPED_TRACE(c.stored);
    frmPN1* p1 = openNew();
    // The first page was built for the new project; it is unloaded so that the next one is filled
    // from the type set below.
    PaginaInsercion::descargaPaginas();
    ModVar::gsModoProyecto = "MODIFICAR";
    ModVar::gtProyecto.QXKE_IN_TIPO = c.stored;
    ke::shell::showPage(paginas::kfrmPN1);
    p1 = page<frmPN1>(paginas::kfrmPN1);
    EXPECT_EQ(p1->OpCP->isChecked(), c.cp);
    EXPECT_EQ(p1->OpCA->isChecked(), !c.cp);
    // Called directly, to see what the page stores without moving to the next one.
    p1->Recoge_Pantalla();
    EXPECT_EQ(ModVar::gtProyecto.QXKE_IN_TIPO, c.cp ? "CP" : "CA");
  }
}

TEST_F(InsertionPages, EveryBoxOfPageOneUpperCasesWhatIsTyped) {
  frmPN1* p1 = openNew();
  // Focus takes effect only in the active window.
  QApplication::setActiveWindow(p1);
  for (int i = 0; i < 5; ++i) {
    p1->Dato[i]->setFocus();
    type(p1->Dato[i], QString::fromUtf8("añé ü1"));
    EXPECT_EQ(p1->textoDato(i), QString::fromUtf8("AÑÉ Ü1")) << i;
  }
}

TEST_F(InsertionPages, AStoredProjectIsLockedOnlyWhileItIsOpenAndSalirAsksOnlyAfterAChange) {
  frmPN1* p1 = openStored(1);
  EXPECT_EQ(p1->textoDato(0), "TALLER");
  // Opening the page took the lock, before anything was edited.
  EXPECT_EQ(lock(1), "1");
  p1->Boton[1]->click();  // nothing changed: no question
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(lock(1), "0");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{paginas::kFrmProy});
  // Leaving unloads the page as well as asking for the list.
  EXPECT_EQ(PaginaInsercion::pagina(paginas::kfrmPN1), nullptr);

  // Opened again from the database, so the comparison starts from the stored name.
  p1 = openStored(1);
  p1->ponDato(0, QStringLiteral("TALLER NUEVO"));
  mensaje_->queueAnswer(7);  // No: stay
  p1->Boton[1]->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back().title, es(277));
  EXPECT_EQ(messages().back().text, es(199));
  EXPECT_EQ(messages().back().kind, kMensajePregunta);
  EXPECT_EQ(messages().back().buttons, kBotonesSiNo);
  // Refusing keeps both the page and its lock.
  EXPECT_TRUE(p1->isVisible());
  EXPECT_EQ(lock(1), "1");
  mensaje_->queueAnswer(kRespuestaSi);
  p1->Boton[1]->click();
  EXPECT_EQ(lock(1), "0");
  // Accepting drops the edit: the stored name is still the old one.
  EXPECT_EQ(query("SELECT QXKE_DENCOR FROM TBQXILPR WHERE QXKE_IDPRO = 1"), "TALLER");
  // One request for each real exit; the refused one added none.
  EXPECT_EQ(pagesAsked_.size(), 2u);
}

TEST_F(InsertionPages, ANewProjectIsNeverLockedNorUnlocked) {
  shell_test::runSql(db(), "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE QXKE_IDPRO = 2");
  frmPN1* p1 = openNew();  // number 3
  // Meanwhile the page's project became "MODIFICAR" by a sub-form's first save, and another
  // user holds a lock of their own on project 2, the number this test points at.
  ModVar::gsModoProyecto = "MODIFICAR";
  // Mode and number now look like those of a stored, locked project. Had the page relied on them
  // when leaving, it would clear the lock of project 2.
  ModVar::glIdProyecto = 2;
  // The mode and number were changed behind the page's back, so any question on leaving is
  // answered with yes.
  mensaje_->setDefaultAnswer(kRespuestaSi);
  p1->Boton[1]->click();
  EXPECT_EQ(lock(2), "1") << "a lock this opening never took is not given back";
}

TEST_F(InsertionPages, ALockTakenByAnotherUserMeanwhileSendsTheUserBackToTheList) {
  shell_test::runSql(db(), "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE QXKE_IDPRO = 1");
  openStored(1);
  // Lets queued events run, so that a return to the list that waits for the event loop is finished
  // before the checks.
  QTest::qWait(20);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages().back().text, es(5039));
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{paginas::kFrmProy});
  EXPECT_EQ(lock(1), "1") << "the other user's lock stays";
  EXPECT_EQ(PaginaInsercion::pagina(paginas::kfrmPN1), nullptr);
}

TEST_F(InsertionPages, WalkingToPageFourAndBackLeavesNoPageOfTheProjectBehind) {
  // Registered after the real pages of SetUp, so the reduced page takes the place of 4/6.
  ke::projects::registraPaginaInsercion<Pagina4>(paginas::kFrmPNILI4);
  frmPN1* p1 = openStored(1);
  p1->Boton[0]->click();
  FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
  EXPECT_EQ(p2->QXKE_NUMPERSPART->text(), "8");
  p2->Boton[0]->click();
  FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
  EXPECT_EQ(p3->focusWidget(), p3->QXKE_FINI);
  EXPECT_EQ(p3->QXKE_FINI->text(), "01/03/2005");
  p3->Boton[0]->click();
  Pagina4* p4 = page<Pagina4>(paginas::kFrmPNILI4);
  ASSERT_NE(p4, nullptr);
  EXPECT_EQ(p4->focusWidget(), p4->QXKE_COLEC);
  EXPECT_EQ(p4->QXKE_COLEC->text(), "1");
  // The reduced page has no buttons, so its move is called directly.
  p4->Anterior();
  EXPECT_EQ(p3->focusWidget(), p3->QXKE_FINI);
  p3->Boton[2]->click();
  EXPECT_EQ(p2->focusWidget(), p2->QXKE_NUMPERSPART);
  // The same object as on the way forward, with its boxes as they were left.
  EXPECT_EQ(page<FrmPNILI2>(paginas::kFrmPNILI2), p2)
      << "a page reached is shown again, not loaded";
  p2->Boton[2]->click();
  EXPECT_EQ(visiblePages(), std::vector<std::string>{paginas::kfrmPN1});
  EXPECT_EQ(p1->textoDato(0), "TALLER") << "page 1/6 keeps its boxes";
  p1->Boton[1]->click();
  for (ke::shell::PageName n :
       {paginas::kfrmPN1, paginas::kFrmPNILI2, paginas::kFrmPNILI3, paginas::kFrmPNILI4}) {
    EXPECT_EQ(PaginaInsercion::pagina(n), nullptr) << n;
  }
  // Unloaded in the order of the pages.
  std::vector<QWidget*> expected = {p1, p2, p3, p4};
  // The host's list also holds pages unloaded earlier, so its last four entries are compared. The
  // pointers serve as addresses here and are not followed.
  EXPECT_EQ(std::vector<QWidget*>(host_->unloaded.end() - 4, host_->unloaded.end()), expected);

  // The next project shows its own data on page 4/6.
  frmPN1* otro = openStored(2);
  // Walks the second project to page 4/6; a page left over from project 1 would still show 1
  // instead of 2.
  otro->Boton[0]->click();
  page<FrmPNILI2>(paginas::kFrmPNILI2)->Boton[0]->click();
  page<FrmPNILI3>(paginas::kFrmPNILI3)->Boton[0]->click();
  Pagina4* nuevo4 = page<Pagina4>(paginas::kFrmPNILI4);
  ASSERT_NE(nuevo4, nullptr);
  EXPECT_NE(nuevo4, p4);
  EXPECT_EQ(nuevo4->QXKE_COLEC->text(), "2");
}

TEST_F(InsertionPages, APageNotYetAvailableKeepsTheUserWhereHeIs) {
  // Only pages 1/6 to 3/6 are registered in this test.
  ke::shell::clearPageRegistry();
  ke::projects::registraPaginaInsercion<frmPN1>(paginas::kfrmPN1);
  ke::projects::registraPaginaInsercion<FrmPNILI2>(paginas::kFrmPNILI2);
  ke::projects::registraPaginaInsercion<FrmPNILI3>(paginas::kFrmPNILI3);
  recordPages({paginas::kFrmProy});
  frmPN1* p1 = openStored(1);
  p1->Boton[0]->click();
  page<FrmPNILI2>(paginas::kFrmPNILI2)->Boton[0]->click();
  FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
  // Nothing is registered for page 4/6, so the move fails after page 3/6 has done its part, and
  // that page must stay in view.
  p3->Boton[0]->click();
  EXPECT_TRUE(messages().empty()) << "a program fault is logged, not shown";
  EXPECT_EQ(visiblePages(), std::vector<std::string>{paginas::kFrmPNILI3});
  EXPECT_EQ(host_->returns, 0);
}

TEST_F(InsertionPages, DateBoxesRefuseWhatIsNotADayMonthYearDate) {
  struct Case {
    const char* text;
    bool refused;
  };
  // Refused are days that do not exist, two-digit years, other separators and plain text. Single
  // digits and blank boxes pass, and 29/02/2004 passes because 2004 is a leap year.
  const Case cases[] = {
      {"31/02/2005", true}, {"01/03/2005", false}, {"1/3/2005", false},  {"", false},
      {"   ", false},       {"1/3/05", true},      {"01-03-2005", true}, {"29/02/2004", false},
      {"abc", true},        {"32/01/2005", true},
  };
  frmPN1* p1 = openStored(1);
  p1->Boton[0]->click();
  FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
  p2->Boton[0]->click();
  FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
  struct Box {
    const char* what;
    QLineEdit* box;
    // Runs the box's leaving handler directly, so the table needs no focus changes.
    std::function<void()> leave;
    // Start and end dates give different messages, and this chooses which pair of texts to expect.
    bool inicio;
  };
  const std::vector<Box> boxes = {
      {"2/6 start", p2->QXKE_FINI, [&] { p2->QXKE_FINI_LostFocus(); }, true},
      {"2/6 end", p2->QXKE_FFIN, [&] { p2->QXKE_FFIN_LostFocus(); }, false},
      {"3/6 start", p3->QXKE_FINI, [&] { p3->QXKE_FINI_LostFocus(); }, true},
      {"3/6 end", p3->QXKE_FFIN, [&] { p3->QXKE_FFIN_LostFocus(); }, false},
  };
  for (const Box& b : boxes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.what) + " " + c.text);
      // Messages pile up over the whole table, so each case counts from where it began.
      const std::size_t before = messages().size();
      b.box->setText(QString::fromLatin1(c.text));
      b.leave();
      if (c.refused) {
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().title, es(b.inicio ? 6005 : 6002));
        EXPECT_EQ(messages().back().text, es(b.inicio ? 5012 : 208));
        EXPECT_EQ(messages().back().kind, kMensajeAviso);
        // A refused date is wiped and the focus returns to its box, so the user cannot go on with
        // a bad value.
        EXPECT_TRUE(b.box->text().isEmpty());
        EXPECT_EQ(b.box->window()->focusWidget(), b.box);
      } else {
        EXPECT_EQ(messages().size(), before);
        // An accepted date is not rewritten: 1/3/2005 does not become 01/03/2005.
        EXPECT_EQ(b.box->text(), QString::fromLatin1(c.text)) << "kept as typed";
      }
    }
  }
  // The test runs when the user leaves the box.
  QApplication::setActiveWindow(p3);
  p3->QXKE_FFIN->setFocus();
  p3->QXKE_FFIN->setText(QStringLiteral("30/02/2005"));
  // Moving the focus on fires the handler by itself, which the table above did not show.
  p3->QXKE_DESCFORM->setFocus();
  EXPECT_EQ(messages().back().text, es(208));
  EXPECT_TRUE(p3->QXKE_FFIN->text().isEmpty());
}

TEST_F(InsertionPages, CountBoxesTakeDigitsOnlyAndReadAsWholeNumbers) {
  frmPN1* p1 = openStored(1);
  p1->Boton[0]->click();
  FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
  p2->Boton[0]->click();
  FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
  for (QLineEdit* box : {p2->QXKE_NUMPERSPART, p2->QXKE_HORAS, p3->QXKE_HORAS}) {
    SCOPED_TRACE(box->objectName().toStdString());
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    box->clear();
    // Counts the keys that the field turns away, for this box alone.
    QSignalSpy refused(ke::ui::FieldBehaviour::of(box), &ke::ui::FieldBehaviour::keyRefused);
    QTest::keyClicks(box, QStringLiteral("1a,2-"));
    // Of the five keys the two digits stay; the letter, the comma and the minus are refused, hence
    // 3. A minus or decimals can therefore not be typed.
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(refused.count(), 3);
  }
  EXPECT_EQ(p2->QXKE_NUMPERSPART->maxLength(), 4);
  EXPECT_EQ(p3->QXKE_HORAS->maxLength(), 9);

  // Page 3/6 rewrites its hours on leaving; page 2/6 only when it is shown again.
  struct Case {
    const char* typed;
    const char* shown;
  };
  // An empty box reads as 0, and leading zeros go because the number is written back.
  for (const Case& c : {Case{"", "0"}, Case{"007", "7"}, Case{"120", "120"}}) {
    p3->QXKE_HORAS->setText(QString::fromLatin1(c.typed));
    p3->QXKE_HORAS_LostFocus();
    EXPECT_EQ(p3->QXKE_HORAS->text(), c.shown) << c.typed;
  }
  p3->Anterior();
  p2->QXKE_HORAS->clear();
  // Set without passing through the key filter. Going on stores 12 and, for the emptied hours, 0;
  // the boxes themselves are rewritten when the page comes back.
  p2->QXKE_NUMPERSPART->setText(QStringLiteral("0012"));
  p2->Boton[0]->click();
  EXPECT_EQ(ModVar::gtProyecto.QXKE_HORAS_PROSP, 0);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_NPAR, 12);
  p3->Anterior();
  EXPECT_EQ(p2->QXKE_HORAS->text(), "0");
  EXPECT_EQ(p2->QXKE_NUMPERSPART->text(), "12");
}

TEST_F(InsertionPages, PagesTwoAndThreeStoreTextAsTyped) {
  frmPN1* p1 = openStored(1);
  p1->Boton[0]->click();
  FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
  QApplication::setActiveWindow(p2);
  p2->QXKE_PROSPECCION->setFocus();
  type(p2->QXKE_PROSPECCION, QStringLiteral("captación en barrios "));
  // The leading blank is part of the check: the date is kept with it, not trimmed or padded.
  p2->QXKE_FINI->setText(QStringLiteral(" 1/2/2005"));
  p2->Boton[0]->click();
  FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
  p3->QXKE_CENTROFORMA->setText(QStringLiteral("centro Ñ"));
  p3->QXKE_MEDIDAS->setPlainText(QStringLiteral("horario de tarde"));
  p3->QXKE_DESCFORM->setPlainText(QStringLiteral("teoría"));
  p3->QXKE_FFIN->setText(QStringLiteral("01/01/2005"));  // before the start: accepted here
  // Going back collects the page just as going on does; otherwise none of the texts above would
  // reach the record.
  p3->Anterior();
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  EXPECT_EQ(p.QXKE_PROSPECCION, "captación en barrios ");
  // Pages 2/6 and 3/6 both have a box named QXKE_FINI, but that of page 2/6 goes into this
  // separate field. The start date of page 3/6 is therefore still the stored one below.
  EXPECT_EQ(p.QXKE_FINI_PROSP, " 1/2/2005");
  EXPECT_EQ(p.QXKE_CENTROFORMA, "centro Ñ");
  EXPECT_EQ(p.QXKE_MEDIDAS, "horario de tarde");
  EXPECT_EQ(p.QXKE_DESCFORM, "teoría");
  EXPECT_EQ(p.QXKE_FFIN, "01/01/2005");
  EXPECT_EQ(p.QXKE_FINI, "01/03/2005");
  EXPECT_FALSE(ke::ui::FieldBehaviour::of(p3->QXKE_CENTROFORMA)->options().focusColour)
      << "no focus colour";
}

TEST_F(InsertionPages, CaptionsInBothLanguages) {
  for (int idioma : {1, 2}) {
    // Switched before the pages are built, as each pass opens new ones with their captions in the
    // current language.
    if (idioma == 2) useBasque();
    // Reads the expected text in the language of the pass, independently of the pages.
    const auto t = [&](int n) {
      return QString::fromStdString(
          ke::res::textFor(idioma == 1 ? ke::res::kSpanish : ke::res::kBasque, n));
    };
    frmPN1* p1 = openStored(1);
    EXPECT_EQ(p1->BarraPW21->titulo(), t(167));
    EXPECT_EQ(p1->BarraPW22->titulo(), t(168));
    EXPECT_EQ(p1->Boton[0]->text(), t(9009) + " >>");
    EXPECT_EQ(p1->OpCP->text(), t(182));
    p1->Boton[0]->click();
    FrmPNILI2* p2 = page<FrmPNILI2>(paginas::kFrmPNILI2);
    ASSERT_NE(p2, nullptr);
    // The two strips change places after page 1/6: the text that was in BarraPW21 there is in
    // BarraPW22 here, and BarraPW21 carries the page number.
    EXPECT_EQ(p2->BarraPW22->titulo(), t(167));
    EXPECT_EQ(p2->BarraPW21->titulo(), "2/6");
    EXPECT_EQ(p2->BarraPW21->subtitulo(), t(185));
    EXPECT_EQ(p2->Etiqueta[4]->text(), t(190));
    EXPECT_EQ(p2->Boton[2]->toolTip(), t(9008));
    p2->Boton[0]->click();
    FrmPNILI3* p3 = page<FrmPNILI3>(paginas::kFrmPNILI3);
    EXPECT_EQ(p3->BarraPW21->subtitulo(), t(194));
    EXPECT_EQ(p3->Etiqueta[5]->text(), t(21));
    // The Basque pass opens the same project, and a lock still set would send it back to the list.
    PaginaInsercion::cierraProyecto();  // gives the lock back
  }
}

}  // namespace
