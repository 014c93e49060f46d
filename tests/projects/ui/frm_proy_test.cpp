// The project list: both lines, numbering shared by them, colours, the current row's project
// after every move, the lock refusal, deletion with every child row, a project that another
// user deleted.

#include "app/projects/frm_proy.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_registry.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "resources/strings/string_table.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::projects::FrmProy;
namespace paginas = ke::shell::paginas;

// Tests the project list against a small database holding both lines of work, "I" and "C", of one
// entity plus a project of another. Each test opens a list for a line, moves or clicks, and then
// compares three things that must agree: the grid, the module state that the next page would read,
// and the rows in the database. Pages asked for are recorded and message boxes answered from a
// queue, so nothing waits for a user. The session values and the line have to be in ModVar before
// the list is built.
constexpr const char* kNif = " 95123451";

// Projects of the entity: 1 "B" insertion validated, 2 "A" contracting, 3 "C" insertion not
// validated; project 9 belongs to another entity.
std::string projects() {
  // The descriptions run in another order than the numbers when the lines are mixed, and project 9
  // is higher than any number of the tested entity; a list or a numbering that ignored the line or
  // the entity would show up.
  return "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_ACCI, "
         "QXKE_DENCOR, QXKE_TOTAL, QXKE_IMPPRE, QXKE_VALIDADO, QXKE_FINI_PROSP) VALUES "
         "(' 95123451', '0', 'IL', 1, 'I', 'B INSERCION', 1234.5, 2000, 1, '01/02/2005'),"
         "(' 95123451', '0', 'IL', 2, 'C', 'A CONTRATACION', 0, 0, 0, NULL),"
         "(' 95123451', '0', 'IL', 3, 'I', 'C INSERCION', -10, 0, 0, NULL),"
         "(' 95123452', '0', 'IL', 9, 'I', 'OTRA ENTIDAD', 0, 0, 1, NULL);";
}

class ProjectList : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    makeDatabases(projects(), "");
    // The session keys the list filters by. They must equal the key columns of projects(),
    // including the leading blank of the NIF.
    ModVar::gsNif = kNif;
    ModVar::gsDiscrimi = "0";
    ModVar::gsSubtipo = "IL";
    ModVar::gsProceso = "INSERCION";
    ModVar::gsServicio = "S";
    ModVar::gsTipo = "T";
    ModVar::gsAnio = "2005";
    recordPages({paginas::kfrmPN1, paginas::kFrmPN23});
  }
  void TearDown() override {
    // The list is a widget over the fixture's database and module state, so it is destroyed before
    // the base class takes them down.
    list_.reset();
    UiTest::TearDown();
  }
  // Builds a list for the given line and makes it the current one. The previous list is destroyed
  // by the assignment, so a reference returned by an earlier call must not be used again. ModVar
  // is not reset here; values left by an earlier list stay.
  FrmProy& open(const char* accion) {
    ModVar::gsAccion = accion;
    list_ = std::make_unique<FrmProy>();
    list_->show();
    return *list_;
  }
  // The expected Spanish text, read from the string table instead of through the program's current
  // language.
  QString text(int n) const {
    return QString::fromStdString(ke::res::textFor(ke::res::kSpanish, n));
  }
  std::unique_ptr<FrmProy> list_;
};

TEST_F(ProjectList, EachLineListsItsOwnProjectsAndBothShareTheNumbering) {
  // What differs between the two lines of work; the checks in the loop are the same for both.
  struct Case {
    const char* accion;
    std::vector<std::string> rows;  // description and project number
    bool frame;
    ke::shell::PageName page;
    std::int32_t glIdAfterNuevo;  // line "C" leaves glIdProyecto to its page
  };
  const Case cases[] = {
      {"I", {"B INSERCION|1", "C INSERCION|3"}, true, paginas::kfrmPN1, 4},
      {"C", {"A CONTRATACION|2"}, false, paginas::kFrmPN23, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accion);
    // The recorded pages would otherwise add up over the two rounds, and the comparison below
    // expects exactly one.
    pagesAsked_.clear();
    FrmProy& list = open(c.accion);
    // The project number sits in a hidden last part of the grid whose position depends on the
    // line: column 7 for "I", column 3 for "C".
    const int idColumn = c.accion[0] == 'I' ? 7 : 3;
    std::vector<std::string> rows;
    // Grid rows count from 1, so the last one equals rowCount().
    for (int r = 1; r <= list.GridPro->rowCount(); ++r) {
      rows.push_back(list.GridPro->valueAt(r, 1).toString().toStdString() + "|" +
                     list.GridPro->valueAt(r, idColumn).toString().toStdString());
    }
    EXPECT_EQ(rows, c.rows);
    // Asks whether the frame would show inside the list, which does not depend on the list's own
    // window being on screen.
    EXPECT_EQ(list.Frame1->isVisibleTo(&list), c.frame);
    EXPECT_FALSE(list.GridPro->isColumnVisible(idColumn));
    EXPECT_EQ(list.BarraPW21->titulo(), text(c.accion[0] == 'I' ? 158 : 159));
    // Takes the number after the bar of the first expected row: "B INSERCION|1" gives 1, "A
    // CONTRATACION|2" gives 2.
    EXPECT_EQ(ModVar::glIdProyecto, std::stoi(c.rows.front().substr(c.rows.front().find('|') + 1)))
        << "the first row is current";

    list.Boton[0]->click();
    EXPECT_EQ(pagesAsked_, std::vector<std::string>{c.page});
    EXPECT_EQ(ModVar::gsModoProyecto, "NUEVO");
    EXPECT_EQ(ModVar::glProyectoAbierto, 0);
    // The entity's highest number over both lines is 3, so either list offers 4; the 9 of the
    // other entity does not count.
    EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 4);
    // A new project starts equal to its initial copy, so that later differences are the user's.
    EXPECT_EQ(ModVar::gtProyectoInicial, ModVar::gtProyecto);
    EXPECT_EQ(ModVar::gtProyecto.QXKE_ACCI, c.accion);
    EXPECT_EQ(ModVar::glIdProyecto, c.glIdAfterNuevo);
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "4") << "Nuevo writes nothing";
  }
  // The ILI amounts come formatted by the database, in the Spanish form.
  open("I");
  // Column 4 shows the stored QXKE_TOTAL of project 1, 1234.5.
  EXPECT_EQ(list_->GridPro->valueAt(1, 4).toString(), "1.234,50");
}

TEST_F(ProjectList, AnEntityWithoutProjectsOffersOnlyNuevo) {
  ModVar::gsNif = " 99999999";
  FrmProy& list = open("I");
  EXPECT_EQ(list.GridPro->rowCount(), 0);
  EXPECT_FALSE(list.Boton[1]->isEnabled());
  EXPECT_FALSE(list.Boton[2]->isEnabled());
  EXPECT_TRUE(list.Boton[0]->isEnabled());
  list.Boton[0]->click();
  // With no row to take a highest number from, the numbering starts at 1.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 1);
}

TEST_F(ProjectList, RowsAreGreenOrRedAndTheSelectedRowTakesItsProjectsColour) {
  FrmProy& list = open("I");
  // The view's model counts rows from 0, so index 0 is the grid's row 1: project 1, validated and
  // green. Index 1 is project 3, not validated and red.
  QAbstractItemModel* model = list.GridPro->view()->model();
  const QColor verde(0, 128, 64), rojo(216, 5, 27);
  EXPECT_EQ(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), verde);
  EXPECT_EQ(model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), rojo);
  // Read again on every call, because the list changes the highlight colour of the view's palette
  // as the current row changes.
  const auto selectedBack = [&] {
    return list.GridPro->view()->palette().color(QPalette::Active, QPalette::Highlight);
  };
  EXPECT_EQ(selectedBack(), verde);
  QTest::keyClick(list.GridPro->view(), Qt::Key_Down);
  EXPECT_EQ(selectedBack(), rojo);
}

TEST_F(ProjectList, TheCurrentRowsProjectFollowsEveryMove) {
  // Four insertion projects, listed by name: 1 B, 3 C, 4 D, 5 E.
  shell_test::runSql(db(),
                     "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, "
                     "QXKE_ACCI, QXKE_DENCOR) VALUES (' 95123451', '0', 'IL', 4, 'I', 'D'), "
                     "(' 95123451', '0', 'IL', 5, 'I', 'E');");
  FrmProy& list = open("I");
  QTableView* view = list.GridPro->view();
  view->setFocus();
  // A way of moving in the grid and the project that must be current after it.
  struct Move {
    const char* what;
    std::function<void()> move;
    std::int32_t project;
  };
  // The moves run one after another and each starts where the last one ended, so their order
  // matters: PageUp needs to begin at the bottom, and Down goes from the first row to the second,
  // project 3. Ctrl is held with End and Home because without it a table view moves along the
  // columns of the same row.
  const std::vector<Move> moves = {
      {"End", [&] { QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); }, 5},
      {"Home", [&] { QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier); }, 1},
      {"PageDown", [&] { QTest::keyClick(view, Qt::Key_PageDown); }, 5},
      {"PageUp", [&] { QTest::keyClick(view, Qt::Key_PageUp); }, 1},
      {"Down", [&] { QTest::keyClick(view, Qt::Key_Down); }, 3},
      {"mouse",
       [&] {
         // Model row 2 is the third row, project 4. The rectangle is in the viewport's
         // coordinates, which is why the click goes to the viewport and not to the view.
         const QRect r = view->visualRect(view->model()->index(2, 0));
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
       },
       4},
  };
  for (const Move& m : moves) {
    m.move();
    EXPECT_EQ(ModVar::glIdProyecto, m.project) << m.what;
  }
  // After a delete the row that takes the place of the deleted one is current.
  mensaje_->queueAnswer(kRespuestaSi);
  // Deletes project 4, the row the mouse selected last. E moves up from row 4 to row 3 and becomes
  // current with its number 5.
  list.Boton[2]->click();
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_IDPRO = 4"), "0");
  EXPECT_EQ(list.GridPro->valueAt(list.GridPro->row(), 1).toString(), "E");
  EXPECT_EQ(ModVar::glIdProyecto, 5);
  // Modificar opens the project of that row.
  list.Boton[1]->click();
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 5);
  EXPECT_EQ(ModVar::gtProyecto.QXKE_DENCOR, "E");
  EXPECT_EQ(ModVar::gsModoProyecto, "MODIFICAR");
  EXPECT_EQ(ModVar::glProyectoAbierto, 5);
  // The opened project and its initial copy start equal, as for a new project.
  EXPECT_EQ(ModVar::gtProyectoInicial, ModVar::gtProyecto);
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{paginas::kfrmPN1});
}

TEST_F(ProjectList, ALockedProjectCanBeNeitherModifiedNorDeleted) {
  // Sets the lock directly in the table, as if another user had the project open.
  shell_test::runSql(db(), "UPDATE TBQXILPR SET QXKE_BLOQUEO = 1 WHERE QXKE_IDPRO = 1");
  for (int boton : {1, 2}) {
    SCOPED_TRACE(boton);
    FrmProy& list = open("I");
    // The messages pile up over the two rounds, so the count is compared with the one before the
    // click.
    const std::size_t before = messages().size();
    list.Boton[boton]->click();
    // Exactly one message also means that Borrar refuses before it asks for confirmation; no
    // answer is queued here.
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back().title, text(9024).toStdString());
    EXPECT_EQ(messages().back().text, text(5039).toStdString());
    EXPECT_EQ(messages().back().kind, kMensajeError);
    EXPECT_TRUE(pagesAsked_.empty());
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "4");
    // The mode stays unset: a refused project must not look open to the pages that read it.
    EXPECT_EQ(ModVar::gsModoProyecto, "");
  }
}

TEST_F(ProjectList, BorrarAsksAndDeletesTheProjectWithEveryChildRow) {
  // The tables whose rows belong to a project. Each gets one row for project 3 below, so a table
  // forgotten by the delete leaves a count of 1.
  const char* children[] = {"TBQXILCO", "TBQXILGC", "TBQXILIN", "TBQXILDC", "TBQXILCP"};
  shell_test::runSql(
      db(),
      "INSERT INTO TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_SEXO, "
      "QXKE_EDAD) VALUES (' 95123451', '0', 'IL', 3, 'M', '1');"
      "INSERT INTO TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO, "
      "QXKE_TIPO) VALUES (' 95123451', '0', 'IL', 3, 1, '1');"
      "INSERT INTO TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDING) "
      "VALUES (' 95123451', '0', 'IL', 3, 1);"
      "INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) "
      "VALUES (' 95123451', '0', 'IL', 3, 1);"
      "INSERT INTO TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON) "
      "VALUES (' 95123451', '0', 'IL', 3, 1);");
  FrmProy& list = open("I");
  QTest::keyClick(list.GridPro->view(), Qt::Key_Down);  // project 3
  // The delete works on the current project; this makes sure that it is the one with the child
  // rows.
  ASSERT_EQ(ModVar::glIdProyecto, 3);

  mensaje_->queueAnswer(7);  // No
  list.Boton[2]->click();
  EXPECT_EQ(messages().back().title, text(9011).toStdString());
  EXPECT_EQ(messages().back().text, text(198).toStdString());
  EXPECT_EQ(messages().back().kind, kMensajePregunta);
  EXPECT_EQ(messages().back().buttons, kBotonesSiNo);
  // Refusing must leave both the grid and the child rows as they were.
  EXPECT_EQ(list.GridPro->rowCount(), 2);
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILCO"), "1");

  mensaje_->queueAnswer(kRespuestaSi);
  list.Boton[2]->click();
  EXPECT_EQ(list.GridPro->rowCount(), 1);
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "0");
  for (const char* table : children) {
    EXPECT_EQ(query(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
  }
  // Project 3 was on the last row, so no row moves up into its place and the one above it becomes
  // current.
  EXPECT_EQ(ModVar::glIdProyecto, 1);

  // The last row: an empty list, Modificar and Borrar off.
  mensaje_->queueAnswer(kRespuestaSi);
  list.Boton[2]->click();
  EXPECT_EQ(list.GridPro->rowCount(), 0);
  EXPECT_FALSE(list.Boton[1]->isEnabled());
  EXPECT_FALSE(list.Boton[2]->isEnabled());
  // The contracting project shares the table with the deleted ones but belongs to the other line,
  // so it has to survive.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR WHERE QXKE_ACCI = 'C'"), "1");
  // A new project given the deleted number starts without rows.
  list.Boton[0]->click();
  // Project 2 is now the highest, so the number 3 is given out again. Child rows left by the old
  // project 3 would turn up in the new one, which is why the delete must take them all.
  EXPECT_EQ(ModVar::gtProyecto.QXKE_IDPRO, 3);
}

TEST_F(ProjectList, AProjectAnotherUserDeletedIsReportedAndNothingOpens) {
  FrmProy& list = open("I");
  ASSERT_EQ(ModVar::glIdProyecto, 1);
  // One round: the button clicked, the project removed behind the list's back, the title expected
  // and the state after the list is read again.
  struct Case {
    int boton;
    int deleted;
    int title;
    int rowsLeft;
    std::int32_t current;
  };
  // The rounds build on each other with the same list. First Modificar meets project 1 gone, and
  // project 3 is left and becomes current. Then Borrar meets project 3 gone and the list ends
  // empty, with glIdProyecto still holding the 3.
  for (const Case& c : {Case{1, 1, 9024, 1, 3}, Case{2, 3, 9011, 0, 3}}) {
    SCOPED_TRACE(c.boton);
    // Deletes in the database while the grid still shows the row, so the list finds out on the
    // click.
    shell_test::runSql(db(),
                       "DELETE FROM TBQXILPR WHERE QXKE_IDPRO = " + std::to_string(c.deleted));
    const std::size_t before = messages().size();
    list.Boton[c.boton]->click();
    ASSERT_EQ(messages().size(), before + 1) << "one message, no lock-test error box";
    EXPECT_EQ(messages().back().text, text(5080).toStdString());
    EXPECT_EQ(messages().back().title, text(c.title).toStdString());
    EXPECT_TRUE(pagesAsked_.empty());
    EXPECT_EQ(list.GridPro->rowCount(), c.rowsLeft) << "the list is read again";
    EXPECT_EQ(ModVar::glIdProyecto, c.current);
    EXPECT_EQ(ModVar::gsModoProyecto, "");
  }
  EXPECT_FALSE(list.Boton[1]->isEnabled());
}

TEST_F(ProjectList, AFailedDeleteDeletesNothingAndSaysSo) {
  FrmProy& list = open("I");
  // The trigger below fires once for each row deleted, so without a child row for project 1 it
  // would never run and the delete would succeed.
  shell_test::runSql(db(),
                     "INSERT INTO TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, "
                     "QXKE_IDPRO, QXKE_IDING) VALUES (' 95123451', '0', 'IL', 1, 1);");
  shell_test::runSql(db(),
                     "CREATE TRIGGER refuse BEFORE DELETE ON TBQXILIN BEGIN "
                     "SELECT RAISE(ABORT, 'no'); END;");
  mensaje_->queueAnswer(kRespuestaSi);
  list.Boton[2]->click();
  EXPECT_EQ(messages().back().title, text(9011).toStdString());
  // The message carries a detail in place of its '%' marker, so the comparison uses just the fixed
  // text before the first one.
  EXPECT_NE(messages().back().text.find(text(5081).section('%', 0, 0).toStdString()),
            std::string::npos);
  // The child table refuses, and the project row must stay too: the delete is all or nothing.
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "4");
  EXPECT_EQ(list.GridPro->rowCount(), 2);
}

TEST_F(ProjectList, PantallaPrincipalGoesBackToTheMainScreen) {
  FrmProy& list = open("C");
  list.Boton[4]->click();
  // The list asks its host to go back and hides itself; it does not open a page.
  EXPECT_EQ(host_->returns, 1);
  EXPECT_FALSE(list.isVisible());
}

TEST_F(ProjectList, CaptionsInBothLanguages) {
  for (int idioma : {1, 2}) {
    if (idioma == 2) useBasque();
    // The list is built after the language is switched, so the captions are those of the language
    // in force when it opens.
    FrmProy& list = open("I");
    // The fixture's text() reads Spanish only, so this one picks the table of the round's
    // language.
    const auto t = [&](int n) {
      return QString::fromStdString(
          ke::res::textFor(idioma == 1 ? ke::res::kSpanish : ke::res::kBasque, n));
    };
    EXPECT_EQ(list.Boton[0]->text(), t(9015));
    EXPECT_EQ(list.Boton[1]->text(), t(9016));
    EXPECT_EQ(list.Boton[2]->text(), t(9011));
    EXPECT_EQ(list.Boton[4]->text(), t(9014));
    EXPECT_EQ(list.BarraPW22->titulo(), t(19));
    EXPECT_EQ(list.GridPro->columnCaption(4), t(163));
    EXPECT_EQ(list.Etiqueta0->text(), t(70));
  }
}

TEST_F(ProjectList, AMissingRecordStoreIsReportedWithItsReasonAndNothingOpens) {
  for (const int boton : {0, 1, 2}) {  // Nuevo, Modificar, Borrar
    SCOPED_TRACE(boton);
    FrmProy& list = open("I");
    // From the second round on the maker is already gone when open() runs; clearing here leaves
    // just the messages of the click.
    mensaje_->clear();
    ke::shell::objectFactory().makeClsIL = nullptr;
    list.Boton[boton]->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, ModIdioma::Texto(1));
    // The text names the object that could not be made and adds the reason given by the factory on
    // a second line.
    EXPECT_EQ(messages()[0].text, ModIdioma::Texto(5048, {"ClsIL"}) + "\nClsIL: no maker");
    EXPECT_TRUE(pagesAsked_.empty());
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "4");
  }
}

}  // namespace
