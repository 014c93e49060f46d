// The contract editor: the person page and the contract data page over gtContratoFecha, the
// code lookups and their rules, the amounts, the soft checks' way back to a box, the store
// NUEVO / Modificar and its failure.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "app/contracting/frm_pn21.h"
#include "app/contracting/frm_pn22.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/module_state.h"
#include "tests/contracting/ui/support/contracting_ui.h"

namespace {

using contracting_ui_test::ContractingUi;
using ke::contracting::FrmPN21;
using ke::contracting::FrmPN22;

// The box's leave rule, as when the focus moves on to another box.
void leave(QWidget* box) {
  // sendEvent runs the handler before it returns, so the box's rule has finished when the caller
  // checks the result. The focus itself does not move.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// Puts the globals in the state the pages expect on opening, then drives the pages through their
// public boxes and Boton_Click. A test must call one of the open functions before it builds
// FrmPN21.
class ContractEditor : public ContractingUi {
 protected:
  void SetUp() override {
    ContractingUi::SetUp();
    openStored();
  }
  // Stands in for the list's New button: mode, an initialised contract, and an equal copy of it.
  void openNewContract() {
    ModVar::gsModoContrato = "NUEVO";
    ModVar::gtContratoFecha = ModVar::goClsIL->Inicializa_ContratoFecha(
        ModVar::gsNif, ModVar::gsDiscrimi, ke::shell::applicationDatabasePath(), "IL", 3,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
    // The copy is the reference for the change check, so it is taken after the contract is
    // complete in memory.
    ModVar::gtContratoFechaInicial = ModVar::gtContratoFecha;
  }
  // The same three globals for an existing contract, read from the database so that a test sees
  // what was really stored.
  void openStoredContract(int idcon) {
    ModVar::gsModoContrato = "MODIFICAR";
    ModVar::gtContratoFecha = ModVar::goClsIL->Recupera_ContratoFecha(
        ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi, "IL", 3, idcon,
        ke::shell::workgroupPath(), ModVar::gsContrasena);
    ModVar::gtContratoFechaInicial = ModVar::gtContratoFecha;
  }
  // Fills both pages with a complete contract and goes to the contract page.
  FrmPN22* fillComplete(FrmPN21& p) {
    // The number and its letter must match, or Siguiente stops at the identity check and there is
    // no contract page to fill.
    p.QXKE_DNI->setText("12345678");
    p.QXKE_DNILTR->setText("Z");
    p.QXKE_NOMBRE->setText("ANE");
    p.QXKE_APELLIDO1->setText("GOIKOA");
    p.QXKE_APELLIDO2->setText("BEHEKOA");
    p.QXKE_FECNAC->setText("3/4/1980");
    // Four raises no question; SoftCheckNoTakesTheUserToThePersonPage lowers it to 2 to provoke
    // question 58.
    p.QXKE_TIEMDES->setText("4");
    p.OpM->setChecked(true);
    p.QXKE_DOMICILIO->setText("KALE NAGUSIA 1");
    p.QXKE_CP->setText("48001");
    p.QXKE_MUNICIPIO->setText("48020");
    p.QXKE_PARENTESCO->setText("NINGUNO");
    // Siguiente creates the contract page, so its boxes can be reached only from here on. A
    // refusal leaves paginaContrato() null, which is passed on to the caller.
    p.Boton_Click(0);
    FrmPN22* c = p.paginaContrato();
    if (!c) return nullptr;
    c->QXKE_TIPCON->setText("100");
    c->QXKE_FECINI->setText("1/10/2004");
    c->QXKE_FECFIN->setText("30/9/2005");
    c->QXKE_CENTRO_DOMICILIO->setText("POLIGONO 2");
    c->QXKE_CENTRO_CP->setText("48002");
    c->QXKE_CENTRO_MUNICIPIO->setText("48020");
    c->QXKE_PUESTO->setText("SOLDADOR");
    c->QXKE_TITACA->setText("10");
    c->QXKE_TITESP->setText("METAL");
    c->QXKE_OCUPACION->setText("731");
    c->QXKE_GRUCOT->setText("05");
    c->QXKE_SALARIO->setText("15000,00");
    c->QXKE_COSTSS->setText("4500,50");
    return c;
  }
  // Returns the column as text, with "NULL" for a null. The project is fixed at 3, and a first new
  // contract gets number 1, hence the default.
  std::string stored(const std::string& column, int idcon = 1) {
    return query("SELECT " + column +
                 " FROM TBQXILDC WHERE QXKE_IDPRO = 3 AND QXKE_IDCON = " + std::to_string(idcon));
  }
};

TEST_F(ContractEditor, TextsExistInBothLanguages) {
  ke::test::expectTextsInBothLanguages(FrmPN21::Textos());
  ke::test::expectTextsInBothLanguages(FrmPN22::Textos());
}

// Each lookup button of both pages opens its table's dialog: a choice fills the code and its
// description (and the province) without a new lookup and moves on; a cancel gives the code
// box the focus.
TEST_F(ContractEditor, LookupButtonsTakeTheDialogsChoice) {
  listOccupationInItsGroup();
  openNewContract();
  FrmPN21 persona;
  persona.show();
  persona.activateWindow();
  // One lookup button with the boxes it fills. next is the object name of the box that should hold
  // the focus after a choice; after a cancel it should be codigo itself.
  struct Case {
    QWidget* page;
    std::function<void()> click;
    QLineEdit* codigo;
    QLineEdit* descripcion;
    const char* code;
    const char* description;
    const char* next;
  };
  // The person page's case stands alone at first, because the contract page and its boxes do not
  // exist until Siguiente has been pressed.
  std::vector<Case> cases = {{&persona, [&] { persona.Boton_Click(2); }, persona.QXKE_MUNICIPIO,
                              persona.MUNICIPIO, "48020", "BILBAINA", "QXKE_PARENTESCO"}};
  persona.Boton_Click(0);
  FrmPN22* c = persona.paginaContrato();
  ASSERT_NE(c, nullptr);
  // Captures the page pointer and the index by value, so each stored click stays valid after boton
  // returns.
  const auto boton = [c](int i) { return [c, i] { c->Boton_Click(i); }; };
  cases.push_back(
      {c, boton(3), c->QXKE_TIPCON, c->TIPOCONTRATO, "100", "INDEFINIDO", "QXKE_FECINI"});
  cases.push_back(
      {c, boton(4), c->QXKE_CENTRO_MUNICIPIO, c->MUNICIPIO, "48020", "BILBAINA", "QXKE_PUESTO"});
  cases.push_back({c, boton(5), c->QXKE_TITACA, c->TITULACION, "10", "LICENCIADO", "QXKE_TITESP"});
  cases.push_back({c, boton(6), c->QXKE_OCUPACION, c->OCUPACION, "731", "SOLDADOR", "QXKE_MINUS"});
  cases.push_back(
      {c, boton(7), c->QXKE_GRUCOT, c->GRUPOCOTIZACION, "05", "OFICIAL", "QXKE_SALARIO"});
  for (const Case& k : cases) {
    // Cancel comes first, while the boxes are still empty. In the other order the chosen code
    // would still be there and the empty text expected after a cancel would not be found.
    for (const bool choose : {false, true}) {
      SCOPED_TRACE(k.codigo->objectName().toStdString() + (choose ? " chosen" : " cancelled"));
      // Arranged before the click, since the click is what opens the dialog.
      contracting_ui_test::answerLookup(choose);
      k.click();
      EXPECT_EQ(k.codigo->text().toStdString(), choose ? k.code : "");
      EXPECT_EQ(k.descripcion->text().toStdString(), choose ? k.description : "");
      ASSERT_NE(k.page->focusWidget(), nullptr);
      EXPECT_EQ(k.page->focusWidget()->objectName().toStdString(),
                choose ? k.next : k.codigo->objectName().toStdString());
    }
  }
  // A municipality's choice also brings its province, on both pages; the loop compares just the
  // code and the description.
  EXPECT_EQ(persona.PROVINCIA->text(), QStringLiteral("URDALIA"));
  EXPECT_EQ(c->PROVINCIA->text(), QStringLiteral("URDALIA"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(ContractEditor, NewContractAcrossBothPagesIsStoredValidatedAndTheFlagFollows) {
  openNewContract();
  FrmPN21 persona;
  persona.show();
  // A new contract opens with these defaults; fillComplete then changes both, to 4 and to the
  // other sex button.
  EXPECT_EQ(persona.QXKE_TIEMDES->text(), QStringLiteral("0"));
  EXPECT_TRUE(persona.OpH->isChecked());
  FrmPN22* contrato = fillComplete(persona);
  ASSERT_NE(contrato, nullptr);
  EXPECT_FALSE(persona.isVisible());
  EXPECT_TRUE(contrato->isVisible());
  EXPECT_TRUE(contrato->OpCompleta->isChecked());
  contrato->Boton_Click(0);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages().empty()) << messages().front().text;
  EXPECT_EQ(stored("QXKE_VALIDADO"), "1");
  EXPECT_EQ(stored("QXKE_JORNADA"), "1");  // a new contract is stored full time
  EXPECT_EQ(stored("QXKE_SEXO"), "2");
  // The sum of the two amounts typed: 15000,00 + 4500,50. The pay itself is not typed anywhere.
  EXPECT_EQ(stored("QXKE_RETRIBUCION"), "19500.5");
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "0");  // file 12
  sql("UPDATE TBQXILPR SET QXKE_NUMEXP_CONT = 0");
  EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
}

TEST_F(ContractEditor, CheckedFlagStoredAfterAContractStore) {
  // Changed in the open project in memory, not in its row. With the same input as the test before,
  // the project's flag now ends as 1 instead of 0.
  ModVar::gtProyecto.QXKE_NUMEXP_CONT = 0;
  openNewContract();
  FrmPN21 persona;
  persona.show();
  fillComplete(persona)->Boton_Click(0);
  EXPECT_EQ(query("SELECT QXKE_VALIDADO FROM TBQXILPR WHERE QXKE_IDPRO = 3"), "1");
}

TEST_F(ContractEditor, FailedStoreKeepsBothPagesWithTheirInput) {
  openNewContract();
  // Occupies the number that the new contract was given when it was opened, so the insert meets a
  // duplicate key. This addContract takes the DNI before the flag, unlike the one of
  // ContractingTest.
  addContract(ModVar::gtContratoFecha.QXKE_IDCON, "99999999", "0");  // the key is taken
  FrmPN21 persona;
  persona.show();
  FrmPN22* contrato = fillComplete(persona);
  contrato->Boton_Click(0);
  // Stops the test here if nothing was told, because back() on an empty list is undefined.
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back().title, text(6020));
  EXPECT_TRUE(pagesAsked_.empty());
  EXPECT_TRUE(contrato->isVisible());
  EXPECT_EQ(contrato->QXKE_PUESTO->text(), QStringLiteral("SOLDADOR"));
  EXPECT_EQ(persona.QXKE_NOMBRE->text(), QStringLiteral("ANE"));
  // The row that held the key first is still the one stored.
  EXPECT_EQ(stored("QXKE_DNI"), "99999999");
}

TEST_F(ContractEditor, SoftCheckNoTakesTheUserToThePersonPage) {
  openNewContract();
  FrmPN21 persona;
  persona.show();
  FrmPN22* contrato = fillComplete(persona);
  // Two instead of the 4 that passed. It reaches the record when Siguiente collects the person
  // page again.
  persona.QXKE_TIEMDES->setText("2");  // collected again below
  contrato->Boton_Click(2);            // Anterior
  persona.Boton_Click(0);              // Siguiente: the contract page keeps its boxes
  EXPECT_EQ(contrato->QXKE_PUESTO->text(), QStringLiteral("SOLDADOR"));
  // With no answer queued the scripted box says No, so nothing is stored and the person page comes
  // to the front.
  contrato->Boton_Click(0);  // question 58, No
  EXPECT_EQ(messages().back().text, text(58));
  EXPECT_TRUE(persona.isVisible());
  EXPECT_TRUE(contrato->isVisible());  // left loaded behind it
  EXPECT_EQ(query("SELECT COUNT(*) FROM TBQXILDC"), "0");
}

TEST_F(ContractEditor, AceptarWithoutDniShowsThePersonPage) {
  openNewContract();
  FrmPN21 persona;
  persona.show();
  FrmPN22* contrato = fillComplete(persona);
  // Both the record and the box are emptied, so the check finds no number whichever of the two it
  // reads.
  ModVar::gtContratoFecha.QXKE_DNI = "";
  persona.QXKE_DNI->clear();
  contrato->Boton_Click(0);
  EXPECT_EQ(messages().back().text, text(200));
  EXPECT_EQ(messages().back().kind, kMensajeInformacion);
  EXPECT_TRUE(persona.isVisible());
  // Unlike the No to a soft question, a missing DNI hides the contract page.
  EXPECT_FALSE(contrato->isVisible());
}

TEST_F(ContractEditor, EmptiedDateStoredAsNullOnAChange) {
  openNewContract();
  FrmPN21 persona;
  persona.show();
  fillComplete(persona)->Boton_Click(0);
  // Proves that there was a date to remove; otherwise the null found at the end would show
  // nothing.
  ASSERT_EQ(stored("QXKE_FECFIN"), "30/9/2005");
  pagesAsked_.clear();
  // Reads the row again and uses fresh pages, so the change starts from the stored values and not
  // from what the first pages still hold.
  openStoredContract(1);
  FrmPN21 again;
  again.show();
  again.Boton_Click(0);
  FrmPN22* contrato = again.paginaContrato();
  contrato->QXKE_FECFIN->clear();
  // Queued before Aceptar, which asks during the click. Yes stores the contract without the date,
  // and for that reason as not validated.
  mensaje_->queueAnswer(kRespuestaSi);  // question 201 for the end date
  contrato->Boton_Click(0);
  EXPECT_EQ(stored("QXKE_FECFIN"), "NULL");
  EXPECT_EQ(stored("QXKE_VALIDADO"), "0");
}

TEST_F(ContractEditor, AmountsAndTheAnnualPay) {
  openNewContract();
  // Has no box on the page but counts in each sum below: 1500 + 450,50 + 100 gives 2.050,50.
  ModVar::gtContratoFecha.QXKE_PAGEXTRA = 100;  // hidden, still part of the total
  // Copied again after the change by hand, so that the 100 does not look like an edit by the user.
  ModVar::gtContratoFechaInicial = ModVar::gtContratoFecha;
  FrmPN21 persona;
  persona.show();
  persona.Boton_Click(0);
  FrmPN22* c = persona.paginaContrato();
  EXPECT_EQ(c->QXKE_SALARIO->text(), QStringLiteral("0,00"));
  // Still zero despite the 100: the total shown is worked out when an amount box is left, not on
  // loading.
  EXPECT_EQ(c->QXKE_RETRIBUCION->text(), QStringLiteral("0,00"));
  c->QXKE_SALARIO->setText("1500");
  leave(c->QXKE_SALARIO);
  c->QXKE_COSTSS->setText("450,5");
  leave(c->QXKE_COSTSS);
  EXPECT_EQ(c->QXKE_SALARIO->text(), QStringLiteral("1500,00"));
  EXPECT_EQ(c->QXKE_COSTSS->text(), QStringLiteral("450,50"));
  EXPECT_EQ(c->QXKE_RETRIBUCION->text(), QStringLiteral("2.050,50"));
  // An emptied amount counts as zero and is shown as 0,00, so the pay falls to 450,50 + 100.
  c->QXKE_SALARIO->clear();
  leave(c->QXKE_SALARIO);
  EXPECT_EQ(c->QXKE_SALARIO->text(), QStringLiteral("0,00"));
  EXPECT_EQ(c->QXKE_RETRIBUCION->text(), QStringLiteral("550,50"));
  // Two commas make no number: the user is told, and the pay keeps its last good total.
  c->QXKE_COSTSS->setText("1,2,3");
  leave(c->QXKE_COSTSS);
  EXPECT_EQ(messages().back().text, text(275));
  EXPECT_EQ(c->QXKE_RETRIBUCION->text(), QStringLiteral("550,50"));
  // Collected without leaving the box: the pay is the sum all the same.
  c->QXKE_COSTSS->setText("1000,00");
  c->QXKE_SALARIO->setText("2000,00");
  // Collecting the page works out the sum without a leave event: 2000 + 1000 + 100 = 3100.
  c->Recoge_Pantalla();
  EXPECT_DOUBLE_EQ(ModVar::gtContratoFecha.QXKE_RETRIBUCION, 3100.0);
  EXPECT_EQ(c->QXKE_RETRIBUCION->text(), QStringLiteral("3.100,00"));
}

TEST_F(ContractEditor, CodeBoxesFoundMissingAndUnreadable) {
  openNewContract();
  FrmPN21 persona;
  persona.show();
  persona.Boton_Click(0);
  FrmPN22* c = persona.paginaContrato();
  // One code typed in one box. prepare runs just before it, shown is the description expected
  // afterwards, and message is the text number of the one message expected.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    QLineEdit* box;
    const char* code;
    QLineEdit* description;
    const char* shown;
    int message;  // 0: none
  };
  // The order matters: the last case points gsBaseAX at a file that does not exist and nothing
  // sets it back, so cases that need the auxiliary database must come before it. The length rule
  // differs by box: one digit is refused as a degree with 5113, but as an occupation it is looked
  // up and not found, 5002.
  const std::vector<Case> cases = {
      {"type found", [] {}, c->QXKE_TIPCON, "100", c->TIPOCONTRATO, "INDEFINIDO", 0},
      {"type missing", [] {}, c->QXKE_TIPCON, "999", c->TIPOCONTRATO, "", 5002},
      {"type emptied", [] {}, c->QXKE_TIPCON, "", c->TIPOCONTRATO, "", 0},
      {"degree found", [] {}, c->QXKE_TITACA, "10", c->TITULACION, "LICENCIADO", 0},
      {"degree of one digit", [] {}, c->QXKE_TITACA, "1", c->TITULACION, "", 5113},
      {"degree missing", [] {}, c->QXKE_TITACA, "11", c->TITULACION, "", 5002},
      {"group found", [] {}, c->QXKE_GRUCOT, "05", c->GRUPOCOTIZACION, "OFICIAL", 0},
      {"occupation found", [] {}, c->QXKE_OCUPACION, "731", c->OCUPACION, "SOLDADOR", 0},
      {"occupation of one digit looked up as typed", [] {}, c->QXKE_OCUPACION, "7", c->OCUPACION,
       "", 5002},
      {"municipality found", [] {}, c->QXKE_CENTRO_MUNICIPIO, "48020", c->MUNICIPIO, "BILBAINA", 0},
      {"municipality missing", [] {}, c->QXKE_CENTRO_MUNICIPIO, "48999", c->MUNICIPIO, "", 5002},
      {"municipality outside the province", [] {}, c->QXKE_CENTRO_MUNICIPIO, "20001", c->MUNICIPIO,
       "", 331},
      {"municipality of four digits", [] {}, c->QXKE_CENTRO_MUNICIPIO, "4812", c->MUNICIPIO, "",
       5112},
      {"municipality emptied", [] {}, c->QXKE_CENTRO_MUNICIPIO, "", c->MUNICIPIO, "", 0},
      {"auxiliary database missing", [] { ModVar::gsBaseAX = "NOEXISTE.MDB"; }, c->QXKE_OCUPACION,
       "731", c->OCUPACION, "", 5116},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.prepare();
    // A leftover description, so that an empty one afterwards proves the rule cleared it.
    k.description->setText("OLD");
    // Messages pile up over the cases, so each case counts from its own start.
    const std::size_t before = messages().size();
    k.box->setText(QString::fromUtf8(k.code));
    leave(k.box);
    EXPECT_EQ(k.description->text(), QString::fromUtf8(k.shown));
    EXPECT_EQ(k.box->text(), QString::fromUtf8(k.code));  // the code stays
    if (k.message == 0) {
      EXPECT_EQ(messages().size(), before);
    } else {
      // Exactly one more message, and the assertion also guards back() below.
      ASSERT_EQ(messages().size(), before + 1);
      const std::string shown = messages().back().text;
      // Compares the first 20 characters, so the rest of the message may differ from the catalogue
      // text.
      EXPECT_EQ(shown.substr(0, 20), text(k.message).substr(0, 20));
    }
    // The box that took the focus back is emptied, so that its own leave, when a later case
    // moves the focus on, asks nothing.
    k.box->clear();
  }
}

TEST_F(ContractEditor, PersonPageRules) {
  addContract(1, "12345678", "0");
  // 48999 is not among the municipalities of the fixture, so the stored code has no description to
  // show.
  sql("UPDATE TBQXILDC SET QXKE_MUNICIPIO = '48999'");
  openStoredContract(1);
  FrmPN21 persona;
  persona.show();
  // A stored code no longer in the table: told while loading, the page opens.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, text(5002));
  EXPECT_EQ(persona.MUNICIPIO->text(), QString());
  persona.QXKE_MUNICIPIO->setText("48020");
  leave(persona.QXKE_MUNICIPIO);
  EXPECT_EQ(persona.MUNICIPIO->text(), QStringLiteral("BILBAINA"));
  EXPECT_EQ(persona.PROVINCIA->text(), QStringLiteral("URDALIA"));
  // Leaving the box rewrites the number without its leading zeros.
  persona.QXKE_TIEMDES->setText("007");
  leave(persona.QXKE_TIEMDES);
  EXPECT_EQ(persona.QXKE_TIEMDES->text(), QStringLiteral("7"));
  // February has no day 31: the user is told and the box is emptied.
  persona.QXKE_FECNAC->setText("31/02/1980");
  leave(persona.QXKE_FECNAC);
  EXPECT_EQ(messages().back().text, text(208));
  EXPECT_EQ(persona.QXKE_FECNAC->text(), QString());
  // The letter check: the right letter passes, a wrong one is emptied; a foreigner's number too.
  struct Letter {
    // The letter comes from the remainder by 23. 12345678 leaves 14, which is Z; in X1234567 the X
    // counts as 0, and 1234567 leaves 19, which is L.
    const char *dni, *letra;
    bool passes;
  };
  for (const Letter& l : std::vector<Letter>{{"12345678", "Z", true},
                                             {"12345678", "A", false},
                                             {"X1234567", "L", true},
                                             {"X1234567", "Z", false}}) {
    SCOPED_TRACE(l.dni + std::string(" ") + l.letra);
    // The number goes in first, because leaving the letter box checks the letter against it.
    persona.QXKE_DNI->setText(l.dni);
    persona.QXKE_DNILTR->setText(l.letra);
    leave(persona.QXKE_DNILTR);
    EXPECT_EQ(persona.QXKE_DNILTR->text().isEmpty(), !l.passes);
  }
  // Siguiente with a number and no letter fails the identity check and empties the number.
  persona.QXKE_DNI->setText("12345678");
  persona.QXKE_DNILTR->clear();
  persona.Boton_Click(0);
  EXPECT_EQ(persona.QXKE_DNI->text(), QString());
  // The contract page is not created when the identity check fails.
  EXPECT_EQ(persona.paginaContrato(), nullptr);
}

TEST_F(ContractEditor, SalirAsksOnlyAfterAChange) {
  addContract(1, "12345678", "0");
  // Gives the stored number its right letter, so that Siguiente below gets past the identity
  // check.
  sql("UPDATE TBQXILDC SET QXKE_DNILTR = 'Z'");
  openStoredContract(1);
  {
    FrmPN21 persona;
    persona.show();
    persona.OpH->setChecked(true);  // the stored sex 0: choosing one is no change
    persona.Boton_Click(1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pagesAsked_, std::vector<std::string>{"FrmPN2"});
  }
  // Forgets the first page's exit, so the last check speaks of the second page alone.
  pagesAsked_.clear();
  FrmPN21 persona;
  persona.show();
  persona.Boton_Click(0);
  ASSERT_NE(persona.paginaContrato(), nullptr);
  // An edit on the contract page counts as well: its Salir asks, and the unqueued answer No keeps
  // the user there.
  persona.paginaContrato()->QXKE_PUESTO->setText("X");
  persona.paginaContrato()->Boton_Click(1);  // No
  EXPECT_EQ(messages().back().text, text(199));
  EXPECT_TRUE(pagesAsked_.empty());
}

}  // namespace
