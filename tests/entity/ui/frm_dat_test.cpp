// The seven entity data pages on a fixture entity: header, field maps, lookups, grids and the
// walk through the chain.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/entity/frm_dat01.h"
#include "app/entity/frm_dat02.h"
#include "app/entity/frm_dat03.h"
#include "app/entity/frm_dat04.h"
#include "app/entity/frm_dat05.h"
#include "app/entity/frm_dat06.h"
#include "app/entity/frm_dat07.h"
#include "app/entity/pages.h"
#include "app/shell/module_state.h"
#include "library/kerv05.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "tests/support/ui_fixture.h"

namespace {

using shell_ui_test::gridRows;

// Checks the seven entity pages against known rows, first each page alone and then the walk from
// one to the next. A page takes its entity from the ModVar globals and its rows from two
// databases, one for the entity and an auxiliary one for municipalities and activity codes. The
// language, the globals and the rows must therefore be in place before a page is built. For the
// walk, the recording host host_ keeps the shown and unloaded pages, so that a test can look back
// at earlier visits.
const char* const kFilas = R"SQL(
INSERT INTO TBQXDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO,
  DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEWEBSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL,
  DAGETFNOSOCIAL2, DAGEFAXSOCIAL, DAGEDOMFISCAL, DAGEMUNFISCAL, DAGECPOSFISCAL, DAGEEMAILFISCAL,
  DAGETFNOFISCAL, DAGETFNOFISCAL2, DAGEFAXFISCAL) VALUES
 ('B', 'B', ' 95123451', '0', 'TALLERES ZUBIALDE S.L.', 'TALLER', 'POLIGONO ERROTA 14', '48901',
  '48950', 'www.z.example', 's@z.example', '944000101', '944000109', '944000102',
  'CALLE MAYOR 2', '48999', '48951', 'f@z.example', '944000201', '944000209', '944000202');
INSERT INTO TBQXPECO (PECOFJ, PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE, PECODOM,
  PECOMUN, PECOCPOS, PECOEMAIL, PECOTFNO, PECOTFNO2, PECOFAX) VALUES
 ('B', ' 95123451', '0', '22334455', 'Y', 'MIREN GOITIA', 'KALE BERRIA 1', '48902', '48960',
  'm@z.example', '944000301', '944000309', '944000302');
INSERT INTO TBQXREPR VALUES
 ('B', ' 95123451', '0', '22334455', 'Y', 'MIREN GOITIA', 'ADMINISTRADORA'),
 ('G', ' 48123459', '0', '33445566', 'F', 'JOSU ARTEAGA', 'PRESIDENTE');
INSERT INTO TBQXCUBA VALUES
 ('B', ' 95123451', '0', 1, '2095', '0101', '12', '0000123456', 1, 1),
 ('B', ' 95123451', '0', 2, '3035', '0202', '34', '0000654321', 0, 0);
INSERT INTO TBQXCNAE VALUES
 ('B', ' 95123451', '0', '2811', 'ESTRUCTURAS METALICAS', 1),
 ('B', ' 95123451', '0', '4521', 'MONTAJE EN OBRA', 0),
 ('B', ' 95123451', '0', '9999', 'ACTIVIDAD SIN CODIGO CONOCIDO', 1),
 ('B', ' 95123451', '0', '5530', 'RESTAURANTE', 0);
INSERT INTO TBQXDOCU VALUES
 ('B', ' 95123451', '0', '01', 1),
 ('B', ' 95123451', '0', '02', 0);
INSERT INTO Tabla_Documentos VALUES
 ('01', 'FOTOCOPIA DEL NIF', 'IFZAREN FOTOKOPIA'),
 ('02', 'CERTIFICADO DE HACIENDA', 'OGASUNAREN ZIURTAGIRIA');
)SQL";

// The gaps are deliberate test data: municipality 48999 and activity codes 4521 and 9999 are
// missing, and 5530 has no second description.
const char* const kAuxiliar = R"SQL(
INSERT INTO TBQXMUNI VALUES ('48901', 'ZUBIALDE', 'URDALIA'), ('48902', 'ARTEAGA', 'URDALIA');
INSERT INTO TBQXCNAE93 VALUES
 ('2811', 'FABRICACIÓN DE ESTRUCTURAS', 'EGITURAK EGITEA'),
 ('5530', 'RESTAURANTES', NULL);
)SQL";

// Selects the entity whose rows are in kFilas. Tests that need another entity or other rows change
// the globals or the tables before building their page.
class EntityPages : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    makeDatabases(kFilas, kAuxiliar);
    ModVar::goRV = std::make_unique<KEIL05LIB::KERV05>();
    ModVar::gsFJ = "B";
    ModVar::gsNif = " 95123451";
    ModVar::gsDiscrimi = "0";
    ModVar::gsRazonSocial = "TALLERES ZUBIALDE S.L.";
    ModVar::gsDepartamento = "TALLER";
  }
  // The texts come in the order of the Dato array, so the lists expected below also fix which
  // field belongs to which index.
  static std::vector<std::string> boxes(const ke::entity::PaginaDireccion& page) {
    std::vector<std::string> texts;
    for (const QLineEdit* box : page.Dato) texts.push_back(box->text().toStdString());
    return texts;
  }
  static std::vector<std::string> captions(const ke::entity::PaginaDireccion& page) {
    std::vector<std::string> texts;
    for (const QLabel* l : page.Etiqueta) texts.push_back(l->text().toStdString());
    return texts;
  }
};

TEST_F(EntityPages, HeaderIsTrimmedAtBothEndsOnly) {
  struct Case {
    const char* fj;
    const char* nif;
    const char* razon;
    const char* departamento;
    const char* titulo;
    const char* subtitulo;
  };
  // The first case has no letter and no department, so the blanks that would join them must not be
  // left at either end. In the second the two inner blanks stay: one is the separator, the other
  // belongs to the NIF.
  const Case cases[] = {
      {"", "012345678", "IÑAKI ETXEBERRIA", "", "012345678", "IÑAKI ETXEBERRIA"},
      {"B", " 95123451", "TALLERES ZUBIALDE S.L.", "TALLER", "B  95123451",
       "TALLERES ZUBIALDE S.L. TALLER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titulo);
    ModVar::gsFJ = c.fj;
    ModVar::gsNif = c.nif;
    ModVar::gsRazonSocial = c.razon;
    ModVar::gsDepartamento = c.departamento;
    ke::entity::FrmDat05 page;
    EXPECT_EQ(page.BarraPW21->titulo().toStdString(), c.titulo);
    EXPECT_EQ(page.BarraPW21->subtitulo().toStdString(), c.subtitulo);
    // The trailing blank is part of the expected title of the second strip.
    EXPECT_EQ(page.BarraPW22->titulo().toStdString(), "5 / 7 ");
    EXPECT_EQ(page.BarraPW22->subtitulo().toStdString(), "Cuentas bancarias");
  }
}

TEST_F(EntityPages, AddressPagesShowTheirFieldsLockedWithTheMunicipality) {
  {
    ke::entity::FrmDat02 page;
    // The postcode comes before the municipality code, and the name for that code, 48901, is shown
    // in a label of its own.
    EXPECT_EQ(boxes(page),
              (std::vector<std::string>{"POLIGONO ERROTA 14", "48950", "48901", "www.z.example",
                                        "s@z.example", "944000101", "944000109", "944000102"}));
    EXPECT_EQ(captions(page),
              (std::vector<std::string>{"Domicilio:", "C.P.:", "Municipio:", "Provincia",
                                        "WEB:", "E-mail:", "Teléfono:", "2º Teléfono:", "Fax:"}));
    EXPECT_EQ(page.LblMUNICIPIO->text().toStdString(), "ZUBIALDE");
    EXPECT_EQ(page.LblPROVINCIA->text().toStdString(), "URDALIA");
    for (const QLineEdit* box : page.Dato) {
      // The boxes only display data: they are read-only and cannot take the focus either.
      EXPECT_TRUE(box->isReadOnly());
      EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    }
  }
  {
    ke::entity::FrmDat03 page;  // a municipality the table lacks: no name, no province
    EXPECT_EQ(boxes(page),
              (std::vector<std::string>{"CALLE MAYOR 2", "48951", "48999", "f@z.example",
                                        "944000201", "944000209", "944000202"}));
    // This page has no web address, so the e-mail caption sits at index 4, where FrmDat02 has
    // "WEB:".
    EXPECT_EQ(captions(page)[4], "E-mail:");
    EXPECT_EQ(page.LblMUNICIPIO->text().toStdString(), "");
    EXPECT_EQ(page.LblPROVINCIA->text().toStdString(), "");
  }
  {
    // The language is switched before the page is built, so that the captions and their data are
    // read in Basque.
    useBasque();
    ke::entity::FrmDat04 page;
    EXPECT_EQ(boxes(page), (std::vector<std::string>{
                               "22334455", "Y", "MIREN GOITIA", "KALE BERRIA 1", "48960", "48902",
                               "m@z.example", "944000301", "944000309", "944000302"}));
    EXPECT_EQ(captions(page)[0], "Arduradunaren NAN:");
    EXPECT_EQ(page.LblMUNICIPIO->text().toStdString(), "ARTEAGA");
  }
  // The municipality missing from the table gives empty labels but no warning.
  EXPECT_TRUE(messages().empty());
}

TEST_F(EntityPages, AnEntityWithoutDataShowsEmptyBoxes) {
  // No row in the fixture has this NIF, so the page must cope with an empty result and still show
  // its ten boxes.
  ModVar::gsNif = " 00000000";
  ke::entity::FrmDat04 page;
  EXPECT_EQ(boxes(page), std::vector<std::string>(10, ""));
  EXPECT_EQ(page.LblMUNICIPIO->text().toStdString(), "");
}

TEST_F(EntityPages, AMissingAuxiliaryDatabaseLeavesTheLookupsEmptyAndSaysSo) {
  // Only the auxiliary file goes. The address comes from the entity's own database and must still
  // appear.
  std::filesystem::remove(dir_.file(ModVar::gsBaseAX));
  {
    ke::entity::FrmDat02 page;
    EXPECT_EQ(page.Dato[0]->text().toStdString(), "POLIGONO ERROTA 14");
    EXPECT_EQ(page.LblMUNICIPIO->text().toStdString(), "");
    EXPECT_EQ(page.LblPROVINCIA->text().toStdString(), "");
  }
  // One message for the page, although both the municipality and the province are left empty.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find(ModVar::gsBaseAX), std::string::npos);
  ke::entity::FrmDat06 page;
  EXPECT_EQ(page.Etiqueta[2]->text().toStdString(), "");
  // This description is stored with the entity's activity and does not need the auxiliary
  // database, unlike the code line above it.
  EXPECT_EQ(page.Etiqueta[3]->text().toStdString(), "ACTIVIDAD SIN CODIGO CONOCIDO");
  EXPECT_EQ(messages().size(), 2u);
}

TEST_F(EntityPages, RepresentativesWithCaptionsCutByOneCharacter) {
  struct Case {
    bool basque;
    const char* dni;
    const char* nombre;
  };
  // The Spanish case has to come first, because nothing in the loop switches the language back.
  for (const Case& c : {Case{false, "D.N.I.", "Nombre del representante"},
                        Case{true, "NAN", "Ordezkariaren izena"}}) {
    SCOPED_TRACE(c.dni);
    if (c.basque) useBasque();
    ke::entity::FrmDat01 page;
    EXPECT_EQ(gridRows(*page.GridRepr, 7),
              (std::vector<std::string>{"B| 95123451|0|22334455|Y|MIREN GOITIA|ADMINISTRADORA"}));
    EXPECT_EQ(page.GridRepr->columnCaption(4).toStdString(), c.dni);
    EXPECT_EQ(page.GridRepr->columnCaption(6).toStdString(), c.nombre);
    for (int col : {1, 2, 3, 7}) EXPECT_FALSE(page.GridRepr->isColumnVisible(col));
    EXPECT_GE(page.GridRepr->columnWidthTwips(4), 1000);
    // The name column takes what is left: the grid's width less columns 4 and 5 and a margin of
    // 500 twips.
    EXPECT_EQ(page.GridRepr->columnWidthTwips(6),
              page.GridRepr->widthTwips() -
                  (page.GridRepr->columnWidthTwips(4) + page.GridRepr->columnWidthTwips(5) + 500));
  }
}

TEST_F(EntityPages, OnlyActiveAccountsInBold) {
  ke::entity::FrmDat05 page;
  // Two accounts are stored. Number 2, whose last two columns are 0, is left out, and no column
  // for those values is expected among the eight.
  EXPECT_EQ(gridRows(*page.GridCuba, 8),
            (std::vector<std::string>{"B| 95123451|0|1|2095|0101|12|0000123456"}));
  EXPECT_EQ(page.GridCuba->columnCaption(8).toStdString(), "Nº Cuenta");
  EXPECT_TRUE(page.GridCuba->view()->font().bold());
}

TEST_F(EntityPages, ActivityShownIsTheLastFlaggedRowThenTheChosenOne) {
  ke::entity::FrmDat06 page;
  // Two flagged rows: the last one in the grid's order, whose code the table lacks.
  EXPECT_EQ(page.Etiqueta[2]->text().toStdString(), "");
  // In key order the rows are 2811, 4521, 5530 and 9999. Of these 2811 and 9999 are flagged, so
  // 9999 is described; its code line is empty because the auxiliary table lacks it.
  EXPECT_EQ(page.Etiqueta[3]->text().toStdString(), "ACTIVIDAD SIN CODIGO CONOCIDO");
  // The selection stays on the first row even though the labels describe the fourth.
  EXPECT_EQ(page.GridCNAE->row(), 1);
  EXPECT_EQ(page.Etiqueta[0]->text().toStdString(),
            "Relación de actividades y servicios de la entidad.");

  page.GridCNAE->setRow(1);
  // The handler is called directly after the row is set, so the labels must follow the chosen row
  // and no longer the flagged one.
  page.GridCNAE_SelectionChange();
  EXPECT_EQ(page.Etiqueta[2]->text().toStdString(),
            "2811 - FABRICACIÓN DE ESTRUCTURAS - EGITURAK EGITEA");
  EXPECT_EQ(page.Etiqueta[3]->text().toStdString(), "ESTRUCTURAS METALICAS");
  // Row 3 is 5530, which was inserted last but sorts before 9999.
  page.GridCNAE->setRow(3);  // rows come in the key order of the table
  page.GridCNAE_SelectionChange();
  EXPECT_EQ(page.Etiqueta[2]->text().toStdString(), "5530 - RESTAURANTES - ");  // Null adds nothing
}

TEST_F(EntityPages, ActivityEdgeCases) {
  struct Case {
    const char* name;
    const char* rows;
    const char* codeLine;
    const char* description;
  };
  // Without a flagged row both labels stay empty. With a flagged row whose code is empty, only the
  // code line does, and the description still shows.
  const Case cases[] = {
      {"no flagged row", "('B', ' 95123451', '0', '2811', 'UNO', 0)", "", ""},
      {"flagged row with an empty code", "('B', ' 95123451', '0', '', 'SIN CODIGO', 1)", "",
       "SIN CODIGO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole table is replaced before the page is built, so the row given by the case is the
    // only one it can find.
    shell_test::runSql(dir_.file(ModVar::gsBaseIL),
                       std::string("DELETE FROM TBQXCNAE; INSERT INTO TBQXCNAE VALUES ") + c.rows);
    ke::entity::FrmDat06 page;
    EXPECT_EQ(page.Etiqueta[2]->text().toStdString(), c.codeLine);
    EXPECT_EQ(page.Etiqueta[3]->text().toStdString(), c.description);
  }
}

TEST_F(EntityPages, DocumentsShowTheDescriptionOfTheLanguage) {
  struct Case {
    bool basque;
    int shown;
    int hidden;
    const char* caption;
    const char* first;
  };
  // The two descriptions are separate columns, 5 and 6, and one of them is hidden. Spanish comes
  // first because the language is not reset between the laps.
  for (const Case& c : {Case{false, 5, 6, "DESCRIPCIÓN DEL DOCUMENTO", "FOTOCOPIA DEL NIF"},
                        Case{true, 6, 5, "DOCUMENTUAREN DESKRIBAPENA", "IFZAREN FOTOKOPIA"}}) {
    SCOPED_TRACE(c.caption);
    if (c.basque) useBasque();
    ke::entity::FrmDat07 page;
    ASSERT_EQ(page.GridDoc->rowCount(), 2);
    EXPECT_TRUE(page.GridDoc->isColumnVisible(c.shown));
    EXPECT_FALSE(page.GridDoc->isColumnVisible(c.hidden));
    // Columns 1 to 4 are hidden in both languages.
    for (int col = 1; col <= 4; ++col) EXPECT_FALSE(page.GridDoc->isColumnVisible(col));
    EXPECT_EQ(page.GridDoc->columnCaption(c.shown).toStdString(), c.caption);
    EXPECT_EQ(page.GridDoc->valueAt(1, c.shown).toString().toStdString(), c.first);
    // The visible description fills the grid's width less column 7 and 700 twips.
    EXPECT_EQ(page.GridDoc->columnWidthTwips(c.shown),
              page.GridDoc->widthTwips() - page.GridDoc->columnWidthTwips(7) - 700);
  }
}

TEST_F(EntityPages, AListThatCannotBeReadIsEmptyWithAWarningAndThePageStillWalks) {
  // The document list depends on this view, so dropping it makes the reading fail while the rest
  // of the database stays usable.
  shell_test::runSql(dir_.file(ModVar::gsBaseIL), "DROP VIEW CONENDOC");
  // Without the registered pages, the button pressed below could not open FrmDat06.
  ke::entity::registerEntityPages();
  // The page is made on the heap and handed to host_; the test itself does not delete it.
  auto* page = new ke::entity::FrmDat07;
  host_->showMdiPage(page);
  EXPECT_EQ(page->GridDoc->rowCount(), 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("No se ha podido leer"), std::string::npos);
  page->Boton[0]->click();
  // The two entries are the page with the empty list and the one before it in the chain.
  ASSERT_EQ(host_->shown.size(), 2u);
  EXPECT_EQ(host_->shown.back()->objectName().toStdString(), "FrmDat06");
}

TEST_F(EntityPages, WalkingOneToSevenAndBackReadsEveryPageAnew) {
  ke::entity::registerEntityPages();
  ke::shell::showPage(ke::shell::paginas::kFrmDat01);
  // Looks up the newest page on each call, because a click puts a new one in its place.
  const auto current = [&] { return host_->shown.back(); };
  std::vector<std::string> names;
  // Six clicks lead from page 1 to page 7; the name of the seventh is added after the loop.
  for (int n = 1; n < 7; ++n) {
    names.push_back(current()->objectName().toStdString());
    auto* page = static_cast<ke::entity::PaginaDatos*>(current());
    page->Boton[1]->click();  // next
    // The page that was left must be the last one unloaded.
    EXPECT_EQ(host_->unloaded.back(), page);
  }
  names.push_back(current()->objectName().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"FrmDat01", "FrmDat02", "FrmDat03", "FrmDat04",
                                             "FrmDat05", "FrmDat06", "FrmDat07"}));
  // A change in the database between two visits shows on the next one.
  shell_test::runSql(dir_.file(ModVar::gsBaseIL),
                     "UPDATE TBQXDAGE SET DAGEDOMSOCIAL = 'NUEVA DIRECCION'");
  for (int n = 7; n > 1; --n) static_cast<ke::entity::PaginaDatos*>(current())->Boton[0]->click();
  EXPECT_EQ(current()->objectName().toStdString(), "FrmDat01");
  // Seven pages on the way out and six on the way back make 13, so no earlier page object was
  // shown again.
  EXPECT_EQ(host_->shown.size(), 13u);  // every visit a new page
  // Index 11 is the second visit to FrmDat02: 0 to 6 are the way out, 7 is FrmDat06 and 12 is
  // FrmDat01. Reading it here relies on the page still existing after it was unloaded.
  auto* segunda = static_cast<ke::entity::FrmDat02*>(host_->shown[11]);
  EXPECT_EQ(segunda->Dato[0]->text().toStdString(), "NUEVA DIRECCION");

  // On the first page Boton[0] leads to the main screen, so no new page is shown and the page just
  // left is still current().
  static_cast<ke::entity::PaginaDatos*>(current())->Boton[0]->click();  // main screen
  EXPECT_EQ(host_->returns, 1);
  EXPECT_EQ(host_->unloaded.back(), current());
}

TEST_F(EntityPages, ButtonsByPage) {
  ke::entity::FrmDat01 p1;
  ke::entity::FrmDat03 p3;
  ke::entity::FrmDat07 p7;
  const auto captionsOf = [](const ke::entity::PaginaDatos& p) {
    std::vector<std::string> c;
    for (QToolButton* b : p.Boton) {
      // A page without a third button has a null entry in Boton, which is skipped.
      if (b) c.push_back(b->text().toStdString());
    }
    return c;
  };
  EXPECT_EQ(captionsOf(p1), (std::vector<std::string>{"Pantalla principal", "Siguiente >>"}));
  EXPECT_EQ(captionsOf(p3),
            (std::vector<std::string>{"<< Anterior", "Siguiente >>", "Pantalla principal"}));
  // The last page has no next one, so its Boton[1] carries the way to the main screen.
  EXPECT_EQ(captionsOf(p7), (std::vector<std::string>{"<< Anterior", "Pantalla principal"}));
  EXPECT_LT(p1.Boton[0]->x(), p1.Boton[1]->x());
  EXPECT_LT(p3.Boton[0]->x(), p3.Boton[2]->x());
  // On a middle page the main screen button has index 2 but stands between the other two, so the
  // index does not follow the position.
  EXPECT_LT(p3.Boton[2]->x(), p3.Boton[1]->x());
  EXPECT_LT(p7.Boton[0]->x(), p7.Boton[1]->x());
}

}  // namespace
