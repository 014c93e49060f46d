/*
 * Exercises the shell's page toolkit: text lookup by language, placement in twips, page
 * activation, the ending of modal dialogs and the opening of registered pages. Two small
 * subclasses count how often the toolkit calls their overrides, and the tests compare those counts
 * after real show, hide, key and close events. The page tests also read what the fixture's host_
 * recorded as shown, unloaded or returned to, so they need no main window of the program.
 */
#include "app/shell/page_kit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/shell/module_state.h"
#include "resources/strings/string_table.h"
#include "tests/support/ui_fixture.h"

namespace {

using shell_ui_test::UiTest;

class CountingPage : public ke::shell::PaginaMDI {
 public:
  int activations = 0;
  std::function<void()> onActivate;

 protected:
  void Form_Activate() override {
    ++activations;
    if (onActivate) onActivate();
  }
};

class CancelDialog : public ke::shell::DialogoModal {
 public:
  // With stay set, button 1 ends nothing: cancelar() still counts the attempt, but the dialog
  // remains open until button 0 accepts it.
  explicit CancelDialog(bool stay = false) : stay_(stay) {}
  int cancels = 0;
  void Boton_Click(int index) {
    if (index == 0) terminar(QDialog::Accepted);
    if (index == 1 && !stay_) terminar(QDialog::Rejected);
  }

 protected:
  void cancelar() override {
    ++cancels;
    Boton_Click(1);
  }

 private:
  bool stay_;
};

using PageKit = UiTest;

TEST_F(PageKit, TextsFillTheirMarkersAndFollowTheLetter) {
  EXPECT_EQ(ke::shell::texto(5042, {QStringLiteral("/d/O'NEILL.MDB")}).toStdString(),
            "No se puede abrir la base de datos /d/O'NEILL.MDB.");
  // The first value itself contains a marker. It must come out as typed, so the values have to be
  // filled in one pass; filling them one after the other would put "b" inside "a%2".
  EXPECT_EQ(ke::shell::texto(5046, {QStringLiteral("a%2"), QStringLiteral("b")}).toStdString(),
            "No se ha podido leer la base de datos a%2: b");
  EXPECT_EQ(ke::shell::porLetra("Buscar", "Bilatu"), "Buscar");
  useBasque();
  EXPECT_EQ(ke::shell::texto(9013), "Onartu");
  EXPECT_EQ(ke::shell::porLetra("Buscar", "Bilatu"), "Bilatu");
}

TEST_F(PageKit, PlaceIsInTwips) {
  QWidget w;
  // A pixel is 15 twips here: 150/15 = 10, 300/15 = 20, 1500/15 = 100 and 450/15 = 30.
  ke::shell::place(&w, 150, 300, 1500, 450);
  EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 30));
}

TEST_F(PageKit, ActivationIsBecomingTheVisiblePageOnly) {
  QMainWindow window;
  auto* page = new CountingPage;
  window.setCentralWidget(page);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(page->activations, 1) << "first shown";

  // A modal dialog over the page opens and closes: no activation.
  QTimer::singleShot(0, [] {
    if (QWidget* d = QApplication::activeModalWidget()) static_cast<QDialog*>(d)->reject();
  });
  CancelDialog dialog;
  // exec() blocks in its own event loop, which is where the zero timer queued above fires and
  // rejects the dialog; queued after exec(), it would never run.
  dialog.exec();
  QApplication::processEvents();
  EXPECT_EQ(page->activations, 1);

  page->hide();
  page->show();
  EXPECT_EQ(page->activations, 2) << "shown again";
}

TEST_F(PageKit, EscapeAndCloseTakeTheCancelPath) {
  {
    CancelDialog dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_TRUE(dialog.terminado());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.reject();  // after the ending nothing runs again
    EXPECT_EQ(dialog.cancels, 1);
  }
  {
    CancelDialog dialog(/*stay=*/true);
    dialog.show();
    dialog.close();
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_FALSE(dialog.terminado()) << "a cancel path that stays keeps the dialog open";
    EXPECT_TRUE(dialog.isVisible());
    dialog.Boton_Click(0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST_F(PageKit, RegisteredPagesAreNewEachTimeAndAPageMayUnloadItselfFirst) {
  const ke::shell::PageName prueba("FrmPrueba");  // a page of this test only
  ke::shell::registerMdiPage<CountingPage>(prueba);
  ke::shell::showPage(prueba);
  ke::shell::showPage(prueba);
  ASSERT_EQ(host_->shown.size(), 2u);
  EXPECT_NE(host_->shown[0], host_->shown[1]);
  EXPECT_EQ(static_cast<CountingPage*>(host_->shown[0])->activations, 1);

  // "Unload me and show X" from the page's own handler.
  recordPages({ke::shell::paginas::kFrmPN2});
  auto* page = static_cast<CountingPage*>(host_->shown[1]);
  ke::shell::showPageInstead(page, ke::shell::paginas::kFrmPN2);
  EXPECT_EQ(host_->unloaded, std::vector<QWidget*>{page});
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
  // The page is still read here after its unloading, so the test relies on the host not having
  // deleted it yet.
  EXPECT_FALSE(page->isVisible());

  // An unregistered child page (a fault of the program, logged): the main screen comes back.
  ke::shell::showPage(ke::shell::paginas::kFrmPNILI2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(host_->returns, 1);
}

}  // namespace
