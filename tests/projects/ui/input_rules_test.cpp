// What the user types, pastes or drops into the insertion pages' boxes is held to each box's
// rule; every amount survives being shown and collected unchanged; locked boxes that take the
// focus turn pale yellow; a store checks again the amounts it stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/projects/frm_pnili4.h"
#include "app/projects/frm_pnili5.h"
#include "app/projects/frm_pnili53.h"
#include "app/projects/frm_pnili6.h"
#include "app/projects/frm_pnili61.h"
#include "app/projects/insertion_page.h"
#include "app/projects/insertion_saves.h"
#include "app/projects/pages.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/page_registry.h"
#include "library/cls_il.h"
#include "platform/widgets/field_behaviour.h"
#include "tests/projects/ui/insertion_ui_support.h"

namespace {

using insertion_ui_test::muestra;
using ke::projects::PaginaInsercion;

// Checks how text and amounts get into the insertion pages and out again: typed and pasted input
// is cut to the box's rule, while an amount loaded from the module state is shown and collected
// whole. The helpers prepare a new expense or income in ModVar and open the pages, either through
// the registry or, for the two detail forms, directly. The tests then compare the box, the ModVar
// field and the stored row. As the pages read ModVar when they load, state is always prepared
// first.
void paste(QLineEdit* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  // With the whole text selected the paste replaces it, so the box ends up with the pasted text
  // alone, after its own rule has been applied.
  box->selectAll();
  box->paste();
}

std::string t(const QLineEdit* box) { return box->text().toStdString(); }
// Base is the palette role that a line edit paints its background with, so this is the colour the
// user sees behind the text.
QColor fondo(const QWidget* w) { return w->palette().color(QPalette::Base); }

class InsertionInput : public insertion_ui_test::InsertionUiTest {
 protected:
  void SetUp() override {
    InsertionUiTest::SetUp();
    ke::projects::registerProjectsPages();
    recordPages({ke::shell::paginas::kFrmProy, ke::shell::paginas::kFrmPNILI51,
                 ke::shell::paginas::kFrmPNILI61});
  }
  void TearDown() override {
    // The pages are unloaded while the fixture they work on still exists.
    PaginaInsercion::descargaPaginas();
    InsertionUiTest::TearDown();
  }
  // Prepares a new expense of type 1 for FrmPNILI53. The copy in gtGasto234Inicial must equal the
  // record, since the form's Salir asks when the two differ.
  void gastoNuevo() {
    ModVar::giTipoGasto = 1;
    ModVar::gsModoGasto = "NUEVO";
    KEIL05LIB::ClsIL cls;
    ModVar::gtGasto234 = cls.Inicializa_Gasto234("012345678", "0", db_, "IL", 1, 1,
                                                 ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtGasto234Inicial = ModVar::gtGasto234;
  }
  // The same for a new income and FrmPNILI61. No income is selected, as the record has no row yet.
  void ingresoNuevo() {
    ModVar::gsModoIngreso = "NUEVO";
    ModVar::glIngresoSeleccionado = 0;
    KEIL05LIB::ClsIL cls;
    ModVar::gtIngreso = cls.Inicializa_Ingreso("012345678", "0", db_, "IL", 1,
                                               ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtIngresoInicial = ModVar::gtIngreso;
  }
  // Loads a page through the registry and returns it as its own type, or null when the page found
  // under that name is of another type. The registry keeps ownership, so the pointer is good until
  // the pages are unloaded.
  template <class Page>
  Page* abre(ke::shell::PageName nombre) {
    ke::shell::showPage(nombre);
    auto* page = dynamic_cast<Page*>(PaginaInsercion::pagina(nombre));
    if (page) muestra(*page);
    return page;
  }
};

// Every amount box of the insertion pages: a stored amount is shown whole (not cut at the nine
// characters a user types) and collected as it was; the sub-forms' Salir then asks nothing.
TEST_F(InsertionInput, EveryAmountIsShownWholeAndCollectedUnchanged) {
  struct Caja {
    ke::shell::PageName pagina;
    const char* name;
    // Returns a reference to the field in the module state, so the same entry can set the amount
    // before loading and read it back after collecting.
    std::function<double&()> field;
    bool grouped;   // shown "###,##0.00" (else "0.00")
    bool collects;  // the page writes the box back into the module state
  };
  auto& p = ModVar::gtProyecto;
  auto& g = ModVar::gtGasto234;
  auto& i = ModVar::gtIngreso;
  // The sub-forms' boxes and the own income are editable and collected; the others are display
  // boxes, shown with the thousands separator and not written back.
  const std::vector<Caja> cajas = {
      {ke::shell::paginas::kFrmPNILI53, "QXKE_IMPORTE", [&]() -> double& { return g.QXKE_IMPORTE; },
       false, true},
      {ke::shell::paginas::kFrmPNILI53, "QXKE_IMPIMP", [&]() -> double& { return g.QXKE_IMPIMP; },
       false, true},
      {ke::shell::paginas::kFrmPNILI61, "QXKE_IMPORTE", [&]() -> double& { return i.QXKE_IMPORTE; },
       false, true},
      {ke::shell::paginas::kFrmPNILI6, "QXKE_INGPRO", [&]() -> double& { return p.QXKE_INGPRO; },
       false, true},
      {ke::shell::paginas::kFrmPNILI6, "QXKE_IMPPRE", [&]() -> double& { return p.QXKE_IMPPRE; },
       true, false},
      {ke::shell::paginas::kFrmPNILI6, "QXKE_INGENT", [&]() -> double& { return p.QXKE_INGENT; },
       true, false},
      {ke::shell::paginas::kFrmPNILI6, "QXKE_TOTAL", [&]() -> double& { return p.QXKE_TOTAL; },
       true, false},
      {ke::shell::paginas::kFrmPNILI5, "QXKE_GASTO1", [&]() -> double& { return p.QXKE_GASTO1; },
       true, false},
      {ke::shell::paginas::kFrmPNILI5, "QXKE_GASTO2", [&]() -> double& { return p.QXKE_GASTO2; },
       true, false},
  };
  // The values go beyond what can be typed: 1234567.89 already takes ten characters, and
  // 123456789012.34 takes fifteen. 0.5 covers an amount below one.
  for (const double valor : {1234567.89, 12345778.0, 123456789012.34, 0.5}) {
    for (const Caja& caja : cajas) {
      const std::string pagina = caja.pagina;
      SCOPED_TRACE(pagina + "." + caja.name + " " + ke::shell::formatoDecimal(valor));
      // The order matters: the old pages go first, then the new records are made, which overwrite
      // the whole expense and income, and only then is the amount put in its field.
      PaginaInsercion::descargaPaginas();
      gastoNuevo();
      ingresoNuevo();
      caja.field() = valor;
      // The copies are taken after the amount is set; with the empty ones from the helpers Salir
      // would see a change and ask.
      ModVar::gtGasto234Inicial = g;
      ModVar::gtIngresoInicial = i;
      const std::string esperado =
          caja.grouped ? ke::shell::formatoMiles(valor) : ke::shell::formatoDecimal(valor);
      const std::size_t antes = messages().size();
      // The two detail forms are built directly and left through Salir, which compares the
      // collected amount with the initial one. A box that lost digits would bring up the question
      // here.
      if (caja.pagina == ke::shell::paginas::kFrmPNILI53 ||
          caja.pagina == ke::shell::paginas::kFrmPNILI61) {
        std::unique_ptr<ke::projects::SubformularioInsercion> page;
        if (caja.pagina == ke::shell::paginas::kFrmPNILI53) {
          page = std::make_unique<ke::projects::FrmPNILI53>();
        } else {
          page = std::make_unique<ke::projects::FrmPNILI61>();
        }
        muestra(*page);
        auto* box = page->findChild<QLineEdit*>(QString::fromLatin1(caja.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(t(box), esperado);
        page->Boton[1]->click();  // Salir: nothing changed, nothing asked
        EXPECT_EQ(messages().size(), antes);
        EXPECT_DOUBLE_EQ(caja.field(), valor);
        continue;
      }
      // The two branches give different page types; the cast of the first to the base class gives
      // the expression one type.
      PaginaInsercion* page =
          caja.pagina == ke::shell::paginas::kFrmPNILI6
              ? static_cast<PaginaInsercion*>(abre<ke::projects::FrmPNILI6>(caja.pagina))
              : abre<ke::projects::FrmPNILI5>(caja.pagina);
      ASSERT_NE(page, nullptr);
      auto* box = page->findChild<QLineEdit*>(QString::fromLatin1(caja.name));
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(t(box), esperado);
      if (caja.collects) {
        // Collects the untouched box, so a difference could come just from showing the amount and
        // reading it back.
        page->Recoge_Pantalla();
        EXPECT_DOUBLE_EQ(caja.field(), valor);
      }
    }
  }
}

// Pasted text takes the box's rule: a pasted "-5,00" becomes the expense 5,00, never a
// negative one; a pasted body and amount are cut to what can be typed.
TEST_F(InsertionInput, PastedTextKeepsTheBoxRule) {
  gastoNuevo();
  {
    // The block ends the expense form before the income form is built.
    ke::projects::FrmPNILI53 page;
    muestra(page);
    page.QXKE_CONCEPTO->setText("MATERIAL");
    paste(page.QXKE_IMPORTE, "-5,00");
    paste(page.QXKE_IMPIMP, "-5,00");
    EXPECT_EQ(t(page.QXKE_IMPORTE), "5,00");
    paste(page.QXKE_CONCEPTO, QString(80, QChar('a')));
    // Eighty letters go in and fifty stay, in capitals, as if they had been typed.
    EXPECT_EQ(t(page.QXKE_CONCEPTO), std::string(50, 'A')) << "cut and upper-cased";
    page.Boton[0]->click();
    EXPECT_EQ(query("SELECT QXKE_IMPORTE || '/' || QXKE_IMPIMP FROM TBQXILGC"), "5.0/5.0");
    // The project's total for type 1 follows from the stored expense, so the dropped sign counts
    // here as well.
    EXPECT_DOUBLE_EQ(ModVar::gtProyecto.QXKE_GASTO1, 5.0);
  }
  ingresoNuevo();
  ke::projects::FrmPNILI61 page;
  muestra(page);
  paste(page.QXKE_ENTIDAD, QString(80, QChar('b')));
  EXPECT_EQ(t(page.QXKE_ENTIDAD), std::string(50, 'B'));
  // The sign is dropped and the rest is cut to nine characters, which leaves 123456789 and loses
  // the decimals.
  paste(page.QXKE_IMPORTE, "-123456789012,34");
  EXPECT_EQ(t(page.QXKE_IMPORTE), "123456789");
  QTest::keyClick(page.QXKE_IMPORTE, Qt::Key_End);
  // A tenth character typed at the end is refused, so pasting does not loosen the limit for
  // typing.
  QTest::keyClicks(page.QXKE_IMPORTE, "0");
  EXPECT_EQ(t(page.QXKE_IMPORTE), "123456789") << "nine typed characters";
  page.Boton[0]->click();
  EXPECT_EQ(query("SELECT QXKE_ENTIDAD || '/' || QXKE_IMPORTE FROM TBQXILIN"),
            std::string(50, 'B') + "/123456789.0");
}

// The own income of page 6/6 takes nine typed characters, like every amount box.
TEST_F(InsertionInput, TheOwnIncomeTakesNineTypedCharacters) {
  ModVar::gtProyecto.QXKE_INGPRO = 0;
  auto* page = abre<ke::projects::FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
  ASSERT_NE(page, nullptr);
  // Typing starts from an empty box, because the characters of the amount shown would count
  // towards the nine.
  page->QXKE_INGPRO->clear();
  QTest::keyClicks(page->QXKE_INGPRO, "1234567890");
  EXPECT_EQ(t(page->QXKE_INGPRO), "123456789");
  // Eleven digits without the sign; the first nine, 987654321, remain.
  paste(page->QXKE_INGPRO, "-98765432101");
  EXPECT_EQ(t(page->QXKE_INGPRO), "987654321");
}

// A store checks again what it stores: no negative amount reaches an expense or an income.
TEST_F(InsertionInput, TheStoresRefuseANegativeAmount) {
  gastoNuevo();
  // Calls the store functions without a form, so no box rule can have removed the sign. Either of
  // the expense's two amounts is enough for a refusal.
  EXPECT_EQ(ke::projects::Graba_Gasto("X", -5, 0), ke::projects::Resultado::ImporteNoValido);
  EXPECT_EQ(ke::projects::Graba_Gasto("X", 5, -1), ke::projects::Resultado::ImporteNoValido);
  ingresoNuevo();
  EXPECT_EQ(ke::projects::Graba_Ingreso_Detalle("X", -123456789012.34),
            ke::projects::Resultado::ImporteNoValido);
  // query() returns text, so the two counts are joined, not added: "0" and "0" give "00".
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILGC") + query("SELECT COUNT(*) FROM TBQXILIN"), "00");
}

// Locked boxes that the Parts colour on focus turn pale yellow too, and white again after.
TEST_F(InsertionInput, LockedBoxesTakeTheFocusColour) {
  auto* p4 = abre<ke::projects::FrmPNILI4>(ke::shell::paginas::kFrmPNILI4);
  ASSERT_NE(p4, nullptr);
  auto* p5 = abre<ke::projects::FrmPNILI5>(ke::shell::paginas::kFrmPNILI5);
  ASSERT_NE(p5, nullptr);
  auto* p6 = abre<ke::projects::FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
  ASSERT_NE(p6, nullptr);
  // Boxes from three pages, all read-only: the user cannot change them, yet they can take the
  // focus.
  for (QLineEdit* box : {p4->COLECTIVO, p4->QXKE_PORINS, p4->Total[0].TOTALP[5], p5->QXKE_GASTO1,
                         p5->QXKE_GASTO2, p6->QXKE_IMPPRE}) {
    SCOPED_TRACE(box->objectName().toStdString());
    ASSERT_TRUE(box->isReadOnly());
    // The events are sent to the box itself, so the result does not depend on which of the three
    // loaded pages has the active window.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(fondo(box), ke::ui::focusColour());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(fondo(box), QColor(Qt::white));
  }
}

// The two checks of page 4/6's figures ask, then show page 4/6 with their box coloured; page
// 6/6 stays where it was.
TEST_F(InsertionInput, TheFiguresChecksLeavePageSixAndColourTheirBox) {
  // A change that makes one check fail, and the box of page 4/6 that the check must colour.
  struct Caso {
    std::function<void(KEIL05LIB::T_clsIL&)> cambia;
    std::function<QLineEdit*(ke::projects::FrmPNILI4&)> caja;
  };
  const std::vector<Caso> casos = {
      {[](KEIL05LIB::T_clsIL& p) { p.QXKE_NPAR_M = p.QXKE_NPAR_H = 2; },
       [](ke::projects::FrmPNILI4& p4) { return p4.Total[0].TOTALP[5]; }},
      {[](KEIL05LIB::T_clsIL& p) { p.QXKE_NUMINS = 1; },
       [](ke::projects::FrmPNILI4& p4) { return p4.QXKE_NUMINS; }},
  };
  for (const Caso& c : casos) {
    PaginaInsercion::descargaPaginas();
    // The project is filled again in each round, so the change made by the last case is undone and
    // the one figure changed by this case is what the check stops at.
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    p.QXKE_DENCOR = "PROYECTO";
    p.QXKE_OBJESPACC = p.QXKE_AREATEMA = p.QXKE_RESP = p.QXKE_TELRES = "DATO";
    p.QXKE_PROSPECCION = p.QXKE_DESCFORM = "DATO";
    p.QXKE_FINI_PROSP = "01/03/2005";
    p.QXKE_FFIN_PROSP = "30/06/2005";
    p.QXKE_FINI = "01/09/2005";
    p.QXKE_FFIN = "30/04/2006";
    p.QXKE_HORAS_PROSP = p.QXKE_HORAS = p.QXKE_NPAR = 10;
    p.QXKE_NPAR_M = p.QXKE_NPAR_H = 5;
    p.QXKE_NUMINS = 2;
    p.QXKE_COLEC = "1";
    p.QXKE_GASTO1 = 9000;
    p.QXKE_GASTO2 = 1000;
    c.cambia(p);
    auto* p4 = abre<ke::projects::FrmPNILI4>(ke::shell::paginas::kFrmPNILI4);
    ASSERT_NE(p4, nullptr);
    // Page 4/6 fills its boxes from the project when it loads; page 6/6 checks what it holds.
    c.cambia(ModVar::gtProyecto);
    auto* p6 = abre<ke::projects::FrmPNILI6>(ke::shell::paginas::kFrmPNILI6);
    ASSERT_NE(p6, nullptr);
    // Applied once more after page 6/6 has loaded, so the check meets the failing figure whatever
    // the loading left in the project.
    c.cambia(ModVar::gtProyecto);
    // Declines to store; page 4/6 is then brought up for correction and the database stays empty.
    mensaje_->queueAnswer(7);
    p6->Boton[0]->click();
    EXPECT_TRUE(p6->isVisible()) << "page 6/6 is not hidden";
    EXPECT_TRUE(p4->isVisible());
    // The page loaded before the click is the one that gets coloured, so p4 still points to it.
    EXPECT_EQ(fondo(c.caja(*p4)), ke::ui::focusColour());
    EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILPR"), "0");
  }
}

}  // namespace
