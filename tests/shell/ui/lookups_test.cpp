// The lookup dialogs: what each lists for a filter and in what order, what a choice hands
// back, the rows that cannot be chosen, the ways out, and a list that cannot be read.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/shell/bound_list.h"
#include "app/shell/frm_bu_cno.h"
#include "app/shell/frm_bu_codigo.h"
#include "app/shell/frm_bu_mun.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection_string.h"
#include "platform/widgets/list_grid.h"
#include "platform/widgets/title_strip.h"
#include "tests/support/ui_fixture.h"

namespace shell_ui_test {
namespace {

using ke::shell::CodeTable;
using ke::shell::FrmBuCNO;
using ke::shell::FrmBuCodigo;
using ke::shell::FrmBuMun;
using ke::shell::LookupDialog;
using Rows = std::vector<std::string>;

// The rows are inserted out of order, so a list that comes out sorted was sorted by the dialog.
// Two rows carry an edge case: '9' has no Basque description, and 'LICENCIATURA ' ends in a blank
// that the filter test relies on.
const char* const kCodeRows = R"(
INSERT INTO Tabla_Colectivos_Contratos_IL VALUES
 ('2', 'PERSONAS PARADAS', 'LANGABEAK'), ('1', 'MUJERES', 'EMAKUMEAK'), ('9', 'OTROS', NULL);
INSERT INTO T01_Titulaciones_Academicas VALUES
 ('01', 'SIN ESTUDIOS', 'IKASKETARIK GABE'), ('02', 'ÁREA TÉCNICA', 'ARLO TEKNIKOA'),
 ('03', 'BACHILLERATO', 'BATXILERGOA'), ('04', 'INGENIERÍA', 'INGENIARITZA'),
 ('05', 'LICENCIATURA ', 'LIZENTZIATURA'), ('06', 'ARQUITECTURA', 'ARKITEKTURA');
INSERT INTO Tabla_Tipo_Contrato VALUES ('100', 'TEMPORAL', 'ALDI BATERAKOA'), ('200', 'INDEFINIDO', 'MUGAGABEA');
INSERT INTO Tabla_Categorias_Profesionales VALUES ('02', 'AUXILIARES', 'LAGUNTZAILEAK'), ('01', 'PEONES', 'PEOIAK');
)";

// In TBQXCNO the third and fourth columns place an occupation under its groups, and the fifth is
// the text of the top group. Rows 1, 2 and 21 lack one or both of these codes, some as NULL and
// some as an empty string, so that both forms get tested. '150' has no text, '300' has an empty
// group and '911' has no group text.
const char* const kAuxiliaryRows = R"(
INSERT INTO TBQXMUNI VALUES
 ('48901', 'ZUBIALDE', 'URDALIA'), ('48904', 'ARANBERRI', 'URDALIA'), ('48906', 'PEÑAGORRI', 'URDALIA'),
 ('48907', 'ÁLAMO VIEJO', 'URDALIA'), ('31902', 'ZUBIALDE DE GARDUNA', 'GARDUNA'),
 ('31901', 'SOTOBERRI', 'GARDUNA');
INSERT INTO TBQXCNO VALUES
 ('1', 'DIRECCIÓN', NULL, NULL, NULL),
 ('2', 'TÉCNICOS', '', NULL, NULL),
 ('21', 'ENSEÑANZA', '2', NULL, 'TÉCNICOS'),
 ('212', 'EDUCADORES SOCIALES', '2', '21', 'TÉCNICOS'),
 ('211', 'PROFESORES', '2', '21', 'TÉCNICOS'),
 ('111', 'DIRECTORES GENERALES', '1', '11', 'DIRECCIÓN'),
 ('150', NULL, '1', '15', 'DIRECCIÓN'),
 ('300', 'SIN GRUPO', '', '30', 'NINGUNO'),
 ('911', 'LIMPIEZA DE OFICINAS', '9', '91', NULL);
)";

class Lookups : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Both databases are filled again for each test, so a test may drop a table without harming
    // the next one.
    makeDatabases(kCodeRows, kAuxiliaryRows);
  }
};

// --- What each dialog lists ------------------------------------------------------------------

TEST_F(Lookups, CodeTablesListByFilterAndOrder) {
  // Each expected row is the description and the code joined by a bar. A NULL description shows as
  // nothing, so the collective without Basque text reads "|9".
  struct Case {
    const char* name;
    CodeTable table;
    bool basque;
    const char* filter;
    Rows rows;
  };
  // Degrees and contract types are sorted by description, collectives and contribution groups by
  // code. Sorting ignores accents, so ÁREA TÉCNICA comes before ARQUITECTURA, and the filter
  // ignores case. A filter of blanks alone counts as empty, but a blank after text is part of the
  // search: "TURA" finds ARQUITECTURA and LICENCIATURA, while "tura " finds only the second, whose
  // stored text ends in a blank.
  const std::vector<Case> cases = {
      {"degrees by description",
       CodeTable::Titulaciones,
       false,
       "",
       {"ÁREA TÉCNICA|02", "ARQUITECTURA|06", "BACHILLERATO|03", "INGENIERÍA|04",
        "LICENCIATURA |05", "SIN ESTUDIOS|01"}},
      {"blanks only filter nothing",
       CodeTable::Titulaciones,
       false,
       "   ",
       {"ÁREA TÉCNICA|02", "ARQUITECTURA|06", "BACHILLERATO|03", "INGENIERÍA|04",
        "LICENCIATURA |05", "SIN ESTUDIOS|01"}},
      {"lower case finds accented capitals",
       CodeTable::Titulaciones,
       false,
       "área",
       {"ÁREA TÉCNICA|02"}},
      {"inside the text", CodeTable::Titulaciones, false, "ingeniería", {"INGENIERÍA|04"}},
      {"TURA", CodeTable::Titulaciones, false, "TURA", {"ARQUITECTURA|06", "LICENCIATURA |05"}},
      {"a trailing blank is kept", CodeTable::Titulaciones, false, "tura ", {"LICENCIATURA |05"}},
      {"an apostrophe is only text", CodeTable::Titulaciones, false, "O'B", {}},
      {"degrees in Basque by the Basque description",
       CodeTable::Titulaciones,
       true,
       "",
       {"ARKITEKTURA|06", "ARLO TEKNIKOA|02", "BATXILERGOA|03", "IKASKETARIK GABE|01",
        "INGENIARITZA|04", "LIZENTZIATURA|05"}},
      {"Basque filter reads the Basque column",
       CodeTable::Titulaciones,
       true,
       "tekn",
       {"ARLO TEKNIKOA|02"}},
      {"collectives by code",
       CodeTable::Colectivos,
       false,
       "",
       {"MUJERES|1", "PERSONAS PARADAS|2", "OTROS|9"}},
      {"collectives in Basque",
       CodeTable::Colectivos,
       true,
       "",
       {"EMAKUMEAK|1", "LANGABEAK|2", "|9"}},
      {"contract types by description",
       CodeTable::TiposContrato,
       false,
       "",
       {"INDEFINIDO|200", "TEMPORAL|100"}},
      {"contribution groups by code",
       CodeTable::GruposCotizacion,
       false,
       "",
       {"PEONES|01", "AUXILIARES|02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language is held twice, as a number and as a letter; both are set together, before the
    // dialog is built.
    ModVar::giIdioma = c.basque ? 2 : 1;
    ModVar::gsLetraIdioma = c.basque ? "E" : "C";
    FrmBuCodigo dialog(c.table);
    dialog.TxtDescrip->setText(QString::fromUtf8(c.filter));
    // The third button runs the search, which works without the dialog being shown.
    dialog.Boton[2]->click();
    EXPECT_EQ(gridRows(*dialog.grid, 2), c.rows);
    EXPECT_EQ(dialog.grid->columnCaption(1), c.basque ? "DESKRIBAPENA" : "DESCRIPCION");
    EXPECT_EQ(dialog.grid->columnWidthTwips(1), 7800);
    EXPECT_EQ(dialog.grid->columnCaption(2), c.basque ? "KODEA" : "CODIGO");
    EXPECT_EQ(dialog.grid->columnWidthTwips(2), 1000);
  }
  // Covers the apostrophe case too: its empty list must be a search without matches and not a
  // failed read.
  EXPECT_TRUE(messages().empty());
}

TEST_F(Lookups, CodeTableTitlesComeFromTheStringTable) {
  const std::pair<CodeTable, const char*> titles[] = {
      {CodeTable::Colectivos, "Colectivo destinatario"},
      {CodeTable::Titulaciones, "Titulación académica"},
      {CodeTable::TiposContrato, "Tipo de contrato"},
      {CodeTable::GruposCotizacion, "Grupo de cotización a la Seguridad social"},
  };
  for (const auto& [table, title] : titles) {
    // The title has to be in place as soon as the dialog is built, before any search.
    FrmBuCodigo dialog(table);
    EXPECT_EQ(dialog.BarraPW22->titulo(), QString::fromUtf8(title));
  }
}

TEST_F(Lookups, OccupationsAreGroupedAndHeadingsLeftOut) {
  struct Case {
    const char* filter;
    Rows rows;
  };
  // Rows starting with "==" are group headings made from the top group's code and text; '911' has
  // no group text, so its heading is just "== 9". Within a group the order is by code: PROFESORES
  // (211) comes before EDUCADORES SOCIALES (212). Searching for "ENSEÑANZA" or "SIN GRUPO" finds
  // nothing, because rows 21 and 300 each lack one of the two group codes and are left out of the
  // list.
  const std::vector<Case> cases = {
      {"",
       {"== 1 DIRECCIÓN", "DIRECTORES GENERALES|111", "|150", "== 2 TÉCNICOS", "PROFESORES|211",
        "EDUCADORES SOCIALES|212", "== 9", "LIMPIEZA DE OFICINAS|911"}},
      {"educadores", {"== 2 TÉCNICOS", "EDUCADORES SOCIALES|212"}},
      {"SIN GRUPO", {}},
      {"ENSEÑANZA", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    FrmBuCNO dialog;
    dialog.TxtDescrip->setText(QString::fromUtf8(c.filter));
    dialog.Boton[2]->click();
    EXPECT_EQ(gridRows(*dialog.grid, 2), c.rows);
    // The third column is in the grid but must stay hidden.
    EXPECT_FALSE(dialog.grid->isColumnVisible(3));
    EXPECT_EQ(dialog.grid->columnWidthTwips(1), 7500);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Lookups, MunicipalitiesOpenOnTheProvinceAndGroupByProvince) {
  struct Case {
    const char* municipio;
    const char* provincia;  // nullptr: as the dialog opens
    Rows rows;
  };
  // Provinces are in alphabetical order, and so are the names within each, with accents ignored:
  // ÁLAMO VIEJO precedes ARANBERRI. Both boxes ignore case and have to match together, so "álamo"
  // in GARDUNA finds nothing although the town exists in URDALIA. An empty province searches them
  // all.
  const std::vector<Case> cases = {
      {"",
       nullptr,
       {"== URDALIA", "ÁLAMO VIEJO|URDALIA|48907", "ARANBERRI|URDALIA|48904",
        "PEÑAGORRI|URDALIA|48906", "ZUBIALDE|URDALIA|48901"}},
      {"",
       "",
       {"== GARDUNA", "SOTOBERRI|GARDUNA|31901", "ZUBIALDE DE GARDUNA|GARDUNA|31902", "== URDALIA",
        "ÁLAMO VIEJO|URDALIA|48907", "ARANBERRI|URDALIA|48904", "PEÑAGORRI|URDALIA|48906",
        "ZUBIALDE|URDALIA|48901"}},
      {"zubialde",
       "",
       {"== GARDUNA", "ZUBIALDE DE GARDUNA|GARDUNA|31902", "== URDALIA", "ZUBIALDE|URDALIA|48901"}},
      {"peñ", "urdalia", {"== URDALIA", "PEÑAGORRI|URDALIA|48906"}},
      {"álamo", "GARDUNA", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.municipio) + "/" + (c.provincia ? c.provincia : "(opened)"));
    FrmBuMun dialog;
    EXPECT_EQ(dialog.grid->rowCount(), 0) << "no search before it is shown";
    dialog.show();
    EXPECT_EQ(dialog.TxtProvincia->text(), "URDALIA");
    // With nullptr nothing is typed or clicked, so the rows compared below come from the search
    // that showing the dialog runs by itself.
    if (c.provincia) {
      dialog.TxtMunicipio->setText(QString::fromUtf8(c.municipio));
      dialog.TxtProvincia->setText(QString::fromUtf8(c.provincia));
      dialog.Boton[2]->click();
    }
    EXPECT_EQ(gridRows(*dialog.grid, 3), c.rows);
  }
  EXPECT_TRUE(messages().empty());
}

// --- Choosing ------------------------------------------------------------------------------

TEST_F(Lookups, ChoosingHandsBackTheRowNullsAsEmpty) {
  // An earlier value, which the choice below must replace with "9".
  ModVar::gsCodigoColectivo = "old";
  {
    useBasque();
    FrmBuCodigo dialog(CodeTable::Colectivos);
    dialog.show();
    // Rows count from 1, and collectives are listed by code (1, 2, 9), so row 3 is '9'.
    ASSERT_TRUE(dialog.grid->setRow(3));  // '9' has no Basque description
    dialog.Boton[0]->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ModVar::gsCodigoColectivo, "9");
    EXPECT_EQ(ModVar::gsDescColectivo, "");
    EXPECT_TRUE(ModVar::gbColectivoElegido);
  }
  {
    FrmBuCNO dialog;
    dialog.show();
    // Headings take up a row as well: row 1 is "== 1 DIRECCIÓN", row 2 is 111 and row 3 is 150.
    ASSERT_TRUE(dialog.grid->setRow(3));  // '150' has no text
    dialog.Boton[0]->click();
    EXPECT_EQ(ModVar::gsCodigoCNO, "150");
    EXPECT_EQ(ModVar::gsDescCNO, "");
    EXPECT_TRUE(ModVar::gbCNOElegido);
  }
  {
    FrmBuMun dialog;
    dialog.show();
    // Row 1 is the URDALIA heading and row 2 ÁLAMO VIEJO, which makes row 3 ARANBERRI, code 48904.
    ASSERT_TRUE(dialog.grid->setRow(3));
    dialog.Boton[0]->click();
    EXPECT_EQ(ModVar::gsCodigoMunicipio, "48904");
    EXPECT_EQ(ModVar::gsNombreMunicipio, "ARANBERRI");
    EXPECT_EQ(ModVar::gsProvinciaMunicipio, "URDALIA");
    EXPECT_TRUE(ModVar::gbMunicipioElegido);
  }
  EXPECT_TRUE(messages().empty());
}

enum class Kind { CodeTable, Cno, Mun };

// Builds a new dialog for each case. The contract types stand for the code tables, and flagOf must
// name the flag of that same table. The return after the switch is there for a value outside the
// enumerators.
std::unique_ptr<LookupDialog> make(Kind kind) {
  switch (kind) {
    case Kind::CodeTable:
      return std::make_unique<FrmBuCodigo>(CodeTable::TiposContrato);
    case Kind::Cno:
      return std::make_unique<FrmBuCNO>();
    case Kind::Mun:
      return std::make_unique<FrmBuMun>();
  }
  return nullptr;
}

// Returns the flag itself and not a copy, so it reads what the dialog has just set. Mun leaves the
// switch by break and takes the last return, which gives every path a valid reference.
bool& flagOf(Kind kind) {
  switch (kind) {
    case Kind::CodeTable:
      return ModVar::gbTipoContratoElegido;
    case Kind::Cno:
      return ModVar::gbCNOElegido;
    case Kind::Mun:
      break;
  }
  return ModVar::gbMunicipioElegido;
}

TEST_F(Lookups, GroupRowsAndEmptyListsCannotBeChosen) {
  enum class Act { Select, DoubleClick };
  struct Case {
    const char* name;
    Kind kind;
    const char* filter;  // "" keeps the list as opened
    // 0 means that no row is set before Select is clicked.
    int row;
    Act act;
    std::string message;  // "" none
    bool chosen;
  };
  const std::string noCno = "Debe seleccionar un C.N.O..";
  const std::string noMun = "Debe seleccionar un municipio.";
  // The dialogs differ on purpose. Select on a heading brings a message, while a double-click on
  // one does nothing. With an empty list Select is silent for occupations and codes, but the
  // municipalities still ask for a choice. A double-click chooses an occupation or a code, yet
  // only moves to a municipality.
  const std::vector<Case> cases = {
      {"occupation heading, select", Kind::Cno, "", 1, Act::Select, noCno, false},
      {"occupation heading, double-click", Kind::Cno, "", 1, Act::DoubleClick, "", false},
      {"occupation, double-click", Kind::Cno, "", 2, Act::DoubleClick, "", true},
      {"no occupations, select", Kind::Cno, "zzz", 0, Act::Select, "", false},
      {"province heading, select", Kind::Mun, "", 1, Act::Select, noMun, false},
      {"municipality, double-click only moves", Kind::Mun, "", 2, Act::DoubleClick, "", false},
      {"no municipalities, select", Kind::Mun, "zzz", 0, Act::Select, noMun, false},
      {"code, double-click", Kind::CodeTable, "", 2, Act::DoubleClick, "", true},
      {"no codes, select", Kind::CodeTable, "zzz", 0, Act::Select, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded messages pile up over the cases, so each case compares with the count at its
    // own start.
    const std::size_t before = messages().size();
    std::unique_ptr<LookupDialog> dialog = make(c.kind);
    dialog->show();
    // Runs the event loop until the window is on screen; the double-click cases need it there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    if (*c.filter) {
      // The filter boxes belong to the derived dialogs, so through the base pointer they are found
      // by object name.
      auto* box =
          dialog->findChild<QLineEdit*>(c.kind == Kind::Mun ? "TxtMunicipio" : "TxtDescrip");
      box->setText(QString::fromUtf8(c.filter));
      dialog->Boton[2]->click();
      ASSERT_EQ(dialog->grid->rowCount(), 0);
    }
    if (c.act == Act::Select) {
      if (c.row) {
        ASSERT_TRUE(dialog->grid->setRow(c.row));
      }
      dialog->Boton[0]->click();
    } else {
      doubleClickRow(*dialog->grid, c.row);
      // The double-click moves to the row even when it chooses nothing, headings included.
      EXPECT_EQ(dialog->grid->row(), c.row);
    }
    // The loop never resets the flag. The case with no occupations follows one that chose an
    // occupation and expects false, so the dialog itself has to clear what the earlier choice
    // left.
    EXPECT_EQ(flagOf(c.kind), c.chosen);
    EXPECT_EQ(dialog->isVisible(), !c.chosen);
    if (c.message.empty()) {
      EXPECT_EQ(messages().size(), before);
    } else {
      ASSERT_EQ(messages().size(), before + 1);
      EXPECT_EQ(messages().back().title, "Datos incompletos.");
      EXPECT_EQ(messages().back().text, c.message);
      EXPECT_EQ(messages().back().kind, 0);
      EXPECT_EQ(messages().back().buttons, 0);
    }
  }
}

TEST_F(Lookups, TheMessagesSpeakTheLanguageOfTheLetter) {
  useBasque();
  FrmBuCNO cno;
  cno.show();
  ASSERT_TRUE(cno.grid->setRow(1));
  cno.Boton[0]->click();
  FrmBuMun mun;
  mun.show();
  // No row is set first: a list just opened does not count as a choice, so Select asks for one at
  // once.
  mun.Boton[0]->click();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].title, "Datuak ez daude osorik.");
  EXPECT_EQ(messages()[0].text, "C.N.O. bat hautatu behar duzu.");
  EXPECT_EQ(messages()[0].letter, "E");
  EXPECT_EQ(messages()[1].text, "Udalerri bat hautatu behar duzu.");
}

// --- Ways out ------------------------------------------------------------------------------

struct Member {
  const char* name;
  // A factory and not a finished dialog, because each way out needs a new one.
  std::function<std::unique_ptr<LookupDialog>()> make;
  // References to the module variables, so a test can seed them and then see what the dialog did
  // to them.
  std::string& code;
  std::string& description;
  bool& chosen;
};

// Pairs each dialog with the variables it fills. The four code tables share one class, and the
// name in each row is the object name the dialog must take for its table. The inner lambda copies
// the table value because it runs after the call that made it has ended.
std::vector<Member> allMembers() {
  using namespace ModVar;
  auto code = [](CodeTable t) {
    return [t] { return std::unique_ptr<LookupDialog>(new FrmBuCodigo(t)); };
  };
  return {
      {"FrmBuCO", code(CodeTable::Colectivos), gsCodigoColectivo, gsDescColectivo,
       gbColectivoElegido},
      {"FrmBuTA", code(CodeTable::Titulaciones), gsCodigoTitulacion, gsDescTitulacion,
       gbTitulacionElegida},
      {"FrmBuTC", code(CodeTable::TiposContrato), gsCodigoTipoContrato, gsDescTipoContrato,
       gbTipoContratoElegido},
      {"FrmBuSS", code(CodeTable::GruposCotizacion), gsCodigoGrupoCotizacion, gsDescGrupoCotizacion,
       gbGrupoCotizacionElegido},
      {"FrmBuCNO", [] { return std::unique_ptr<LookupDialog>(new FrmBuCNO); }, gsCodigoCNO,
       gsDescCNO, gbCNOElegido},
      {"FrmBuMun", [] { return std::unique_ptr<LookupDialog>(new FrmBuMun); }, gsCodigoMunicipio,
       gsNombreMunicipio, gbMunicipioElegido},
  };
}

// Runs each dialog through Cancel, Escape and closing the window, with a new dialog every time.
// The earlier code and description must survive, and only the flag tells the caller that nothing
// was chosen.
TEST_F(Lookups, EveryWayOutButSelectKeepsTheValuesAndClearsTheFlag) {
  enum class Way { Cancel, Escape, Close };
  for (const Member& m : allMembers()) {
    for (Way way : {Way::Cancel, Way::Escape, Way::Close}) {
      SCOPED_TRACE(std::string(m.name) + " way " + std::to_string(static_cast<int>(way)));
      // Possible although m is const: the members are references, and const does not reach the
      // variables they refer to.
      m.code = "EARLIER";
      m.description = "EARLIER CHOICE";
      // Starts as true, so the check below shows that the dialog cleared it.
      m.chosen = true;
      std::unique_ptr<LookupDialog> dialog = m.make();
      dialog->show();
      switch (way) {
        case Way::Cancel:
          dialog->Boton[1]->click();
          break;
        case Way::Escape:
          QTest::keyClick(dialog.get(), Qt::Key_Escape);
          break;
        case Way::Close:
          dialog->close();
          break;
      }
      EXPECT_FALSE(dialog->isVisible());
      // For the code tables this shows that the one class takes a different name for each table,
      // such as FrmBuCO or FrmBuSS.
      EXPECT_EQ(dialog->objectName().toStdString(), m.name);
      EXPECT_FALSE(m.chosen);
      EXPECT_EQ(m.code, "EARLIER");
      EXPECT_EQ(m.description, "EARLIER CHOICE");
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Lookups, AListThatCannotBeReadIsReportedAndCancelStillWorks) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::function<std::unique_ptr<LookupDialog>()> make;
    std::string database;
    bool* flag;
  };
  // Each row breaks something different: a missing file, a refused password, a missing table. The
  // first three change module variables that the loop puts back. The dropped table stays dropped
  // for the rest of the test, which is harmless because no other row reads it.
  const std::vector<Case> cases = {
      {"auxiliary database missing: occupations", [] { ModVar::gsBaseAX = "NOEXISTE.MDB"; },
       [] { return std::unique_ptr<LookupDialog>(new FrmBuCNO); }, "NOEXISTE.MDB",
       &ModVar::gbCNOElegido},
      {"auxiliary database missing: municipalities", [] { ModVar::gsBaseAX = "NOEXISTE.MDB"; },
       [] { return std::unique_ptr<LookupDialog>(new FrmBuMun); }, "NOEXISTE.MDB",
       &ModVar::gbMunicipioElegido},
      {"wrong password: code table", [] { ModVar::gsContrasena = "wrong"; },
       [] { return std::unique_ptr<LookupDialog>(new FrmBuCodigo(CodeTable::Colectivos)); },
       "IL05.MDB", &ModVar::gbColectivoElegido},
      {"table missing",
       [this] { shell_test::runSql(dir_.file("IL05.MDB"), "DROP TABLE Tabla_Tipo_Contrato"); },
       [] { return std::unique_ptr<LookupDialog>(new FrmBuCodigo(CodeTable::TiposContrato)); },
       "IL05.MDB", &ModVar::gbTipoContratoElegido},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept so the end of the loop can undo the change; otherwise the next case would fail for the
    // wrong reason.
    const std::string savedAX = ModVar::gsBaseAX, savedPassword = ModVar::gsContrasena;
    const std::size_t before = messages().size();
    // Must come before the dialog is built, so that the dialog's first read already meets the
    // fault.
    c.breakIt();
    *c.flag = true;
    std::unique_ptr<LookupDialog> dialog = c.make();
    dialog->show();
    ASSERT_EQ(messages().size(), before + 1);
    // Refers to the last recorded message, so it is used only before the clicks below, which may
    // add another.
    const ScriptedMensaje::Call& call = messages().back();
    EXPECT_EQ(call.title, dialog->BarraPW22->titulo().toStdString());
    // rfind with position 0 tests only the start of the text. The full path and the colon are
    // fixed, while the reason after them comes from the database layer and is not compared.
    EXPECT_EQ(
        call.text.rfind("No se ha podido leer la base de datos " + dir_.file(c.database) + ": ", 0),
        0u)
        << call.text;
    EXPECT_EQ(call.text.find("wrong"), std::string::npos) << "never the password";
    EXPECT_EQ(call.text.find(kPassword), std::string::npos) << "never the password";
    // A failed read is reported with kind 1, unlike the 0 of the messages that ask for a choice.
    EXPECT_EQ(call.kind, 1);
    EXPECT_EQ(dialog->grid->rowCount(), 0);
    // With nothing read there is no row to hand back, so Select must leave the dialog open; Cancel
    // still closes it and clears the flag.
    dialog->Boton[0]->click();
    EXPECT_TRUE(dialog->isVisible());
    dialog->Boton[1]->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(*c.flag);
    ModVar::gsBaseAX = savedAX;
    ModVar::gsContrasena = savedPassword;
  }
}

// --- Entry points and the connection -------------------------------------------------------

TEST_F(Lookups, APageShowsADialogModallyAndReadsTheResult) {
  // showFrmBuSS does not return until the dialog closes, so the choice is queued first and runs
  // inside the modal loop.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<FrmBuCodigo*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Contribution groups are listed by code, which makes row 2 AUXILIARES with code 02, although
    // it was inserted first.
    dialog->grid->setRow(2);
    dialog->Boton[0]->click();
  });
  ke::shell::showFrmBuSS();
  EXPECT_TRUE(ModVar::gbGrupoCotizacionElegido);
  EXPECT_EQ(ModVar::gsCodigoGrupoCotizacion, "02");
  EXPECT_EQ(ModVar::gsDescGrupoCotizacion, "AUXILIARES");
}

// The folder and the file name are joined as they are, so gsUbica has to end in a slash. The
// password entry is written even when it is empty.
TEST_F(Lookups, BoundListConnectionText) {
  ModVar::gsUbica = "/datos/compartidos/";
  ModVar::gsBasSys = "";
  ModVar::gsContrasena = "";
  EXPECT_EQ(ke::shell::boundListConnection("AUX05.MDB"),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/compartidos/AUX05.MDB;"
            "Persist Security Info=False;Jet OLEDB:Database Password=");
  // With a system database named, its entry appears between the security setting and the password,
  // with its path built from the same folder. With gsBasSys empty, as above, the entry is left out
  // altogether.
  ModVar::gsBasSys = "SYSTEM.MDW";
  ModVar::gsContrasena = "clave";
  EXPECT_EQ(ke::shell::boundListConnection("IL05.MDB"),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/compartidos/IL05.MDB;"
            "Persist Security Info=False;Jet OLEDB:System Database=/datos/compartidos/SYSTEM.MDW;"
            "Jet OLEDB:Database Password=clave");
}

}  // namespace
}  // namespace shell_ui_test
