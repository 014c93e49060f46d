// The data-location dialog: what each way through it writes into the configuration file and
// hands back in gsRutaElegida.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>

#include "app/shell/frm_ubi_fich.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "tests/support/ui_fixture.h"

namespace shell_ui_test {
namespace {

using ke::shell::FrmUbiFich;

// Holds neither NETCONFIG nor UBIDISK, so the cases can tell a key replaced in place (UBICA) from
// keys added at the end of the section. EXTENBAS must come through each write unchanged.
constexpr const char* kIniBefore = "[Parametros]\nUBICA=/old/place/\nEXTENBAS=MDB\n";

enum class Do { Local, Network, Search, Accept, Cancel };
struct Step {
  Do what;
  std::string chosen = {};  // Search: what the chooser hands back ("" cancelled)
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool stillOpen;
  // Compared only when the dialog has closed; in the rows that stay open the empty string is just
  // a filler.
  std::string result;    // gsRutaElegida afterwards
  std::string iniAfter;  // the whole configuration file afterwards
};

class DataLocation : public UiTest {};

TEST_F(DataLocation, WritesTheChosenLocationAndHandsItBack) {
  const std::string folder = dir_.path() + "Datos Compartidos/";  // as the chooser spells it
  // Differs from each expected result, so a dialog that closes without setting gsRutaElegida fails
  // the comparison.
  const std::string untouched = "RESULT BEFORE";
  // Accepting local adds NETCONFIG=L and leaves the old UBICA alone. Accepting a network folder
  // rewrites UBICA where it stands, then adds NETCONFIG=R and UBIDISK, which is the folder with
  // "DISK/" put straight after its final slash: "/" gives "/DISK/". A refused accept and a cancel
  // leave the file byte for byte as it was.
  const std::vector<Case> cases = {
      {"accept at once: local",
       {{Do::Accept}},
       false,
       "L",
       "[Parametros]\nUBICA=/old/place/\nEXTENBAS=MDB\nNETCONFIG=L\n"},
      {"network folder",
       {{Do::Network}, {Do::Search, folder}, {Do::Accept}},
       false,
       folder,
       "[Parametros]\nUBICA=" + folder + "\nEXTENBAS=MDB\nNETCONFIG=R\nUBIDISK=" + folder +
           "DISK/\n"},
      {"a second search cancelled keeps the first folder",
       {{Do::Network}, {Do::Search, folder}, {Do::Search, ""}, {Do::Accept}},
       false,
       folder,
       "[Parametros]\nUBICA=" + folder + "\nEXTENBAS=MDB\nNETCONFIG=R\nUBIDISK=" + folder +
           "DISK/\n"},
      {"the root folder",
       {{Do::Network}, {Do::Search, "/"}, {Do::Accept}},
       false,
       "/",
       "[Parametros]\nUBICA=/\nEXTENBAS=MDB\nNETCONFIG=R\nUBIDISK=/DISK/\n"},
      {"local and back to network empties the folder: accept stays",
       {{Do::Network}, {Do::Search, folder}, {Do::Local}, {Do::Network}, {Do::Accept}},
       true,
       "",
       kIniBefore},
      {"network without a folder: accept stays",
       {{Do::Network}, {Do::Accept}},
       true,
       "",
       kIniBefore},
      {"search is refused while local",
       {{Do::Search, folder}, {Do::Network}, {Do::Accept}},
       true,
       "",
       kIniBefore},
      {"cancel", {{Do::Network}, {Do::Search, folder}, {Do::Cancel}}, false, "", kIniBefore},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    shell_test::writeBytes(ModVar::gsFicheroIni, kIniBefore);
    // These start values are compared again after the steps: accepting changes the file, while the
    // copies held in module state keep their old values.
    ModVar::gsNetConfig = "";
    ModVar::gsUbica = "/old/place/";
    ModVar::gsProceso = "";
    ModVar::gsRutaElegida = untouched;

    FrmUbiFich dialog;
    std::deque<std::string> answers;
    int searches = 0;
    // Stands in for the real chooser and answers as it does, through gsRutaElegida. Before calling
    // it the dialog must have set gsProceso to "UBICAR" and emptied gsRutaElegida, otherwise a
    // cancelled search could pass off an older value as the chosen folder.
    dialog.setFolderChooser([&] {
      ++searches;
      EXPECT_EQ(ModVar::gsProceso, "UBICAR");
      EXPECT_EQ(ModVar::gsRutaElegida, "");
      ModVar::gsRutaElegida = answers.front();
      answers.pop_front();
    });
    dialog.show();
    for (const Step& step : c.steps) {
      switch (step.what) {
        case Do::Local:
          dialog.NETCONFIG[0]->click();
          break;
        case Do::Network:
          dialog.NETCONFIG[1]->click();
          break;
        case Do::Search:
          // Queued before the click because the chooser callback runs inside click() and takes the
          // front of the queue.
          answers.push_back(step.chosen);
          dialog.Buscar->click();
          break;
        case Do::Accept:
          dialog.Boton[0]->click();
          break;
        case Do::Cancel:
          dialog.Boton[1]->click();
          break;
      }
    }

    EXPECT_EQ(dialog.isVisible(), c.stillOpen);
    if (!c.stillOpen) {
      EXPECT_EQ(ModVar::gsRutaElegida, c.result);
    }
    EXPECT_EQ(shell_test::readBytes(ModVar::gsFicheroIni), c.iniAfter);
    EXPECT_EQ(ModVar::gsNetConfig, "") << "the module state keeps what the start-up read";
    EXPECT_EQ(ModVar::gsUbica, "/old/place/");
    // In each case that stays open the folder box must be empty, including the one where a folder
    // was found and then dropped by switching to local and back.
    if (c.stillOpen) {
      EXPECT_TRUE(dialog.UBICA->text().isEmpty());
    }
  }
}

// Checks the keys through ModIni::Lee_Ini instead of raw bytes, so the section and key names the
// dialog writes have to match what the reader looks up. No configuration file is seeded first, and
// the dialog works without being shown.
TEST_F(DataLocation, ReadsBackWhatItWrote) {
  ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
  const std::string folder = dir_.path() + "Red/";
  FrmUbiFich dialog;
  dialog.setFolderChooser([&] { ModVar::gsRutaElegida = folder; });
  dialog.NETCONFIG[1]->click();
  dialog.Buscar->click();
  EXPECT_EQ(dialog.UBICA->text().toStdString(), folder);
  dialog.Boton[0]->click();

  EXPECT_EQ(ModIni::Lee_Ini("Parametros", "NETCONFIG", ModVar::gsFicheroIni), "R");
  EXPECT_EQ(ModIni::Lee_Ini("Parametros", "UBICA", ModVar::gsFicheroIni), folder);
  EXPECT_EQ(ModIni::Lee_Ini("Parametros", "UBIDISK", ModVar::gsFicheroIni), folder + "DISK/");
}

TEST_F(DataLocation, EscapeAndTheModalEntryPointCancel) {
  ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
  ModVar::gsRutaElegida = "before";
  // The entry point blocks in its own modal loop, so the code that inspects and closes the dialog
  // must be queued beforehand; the zero timer fires once that loop runs.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<FrmUbiFich*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->NETCONFIG[0]->text(),
              "LOCAL: Seleccione esta opción cuando los datos de la solicitud estén ubicados en su "
              "equipo.");
    dialog->reject();  // Escape, or the window closed
  });
  ke::shell::showDataLocationDialog();
  // Cancelling empties the result instead of restoring it: "before" must be gone.
  EXPECT_EQ(ModVar::gsRutaElegida, "");
  EXPECT_EQ(shell_test::readBytes(ModVar::gsFicheroIni), "") << "nothing written";
}

// The folder is a slash, kMaxValueLength - 6 letters and a slash, so kMaxValueLength - 4
// characters; the five of "DISK/" bring UBIDISK to kMaxValueLength + 1. The folder alone would fit
// in UBICA, so the refusal has to come from the derived value, and before anything reaches the
// file.
TEST_F(DataLocation, RefusesAFolderTheConfigurationCannotHold) {
  ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
  shell_test::writeBytes(ModVar::gsFicheroIni, kIniBefore);
  // With "DISK/" after it, one character more than a configuration value holds.
  const std::string folder = "/" + std::string(ModIni::kMaxValueLength - 6, 'c') + "/";
  FrmUbiFich dialog;
  dialog.setFolderChooser([&] { ModVar::gsRutaElegida = folder; });
  dialog.show();
  dialog.NETCONFIG[1]->click();
  dialog.Buscar->click();
  dialog.Boton[0]->click();
  EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another choice";
  EXPECT_EQ(shell_test::readBytes(ModVar::gsFicheroIni), kIniBefore) << "nothing written";
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, "Datos incorrectos.");
  EXPECT_NE(messages()[0].text.find("demasiado larga"), std::string::npos);

  // One character shorter fits, and reads back whole.
  const std::string fits = folder.substr(1);
  // Works on the same dialog, still open after the refusal. Without its leading slash the folder
  // has kMaxValueLength - 5 characters, and UBIDISK comes to exactly kMaxValueLength, the longest
  // value allowed.
  dialog.setFolderChooser([&] { ModVar::gsRutaElegida = fits; });
  dialog.Buscar->click();
  dialog.Boton[0]->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(ModIni::Lee_Ini("Parametros", "UBIDISK", ModVar::gsFicheroIni), fits + "DISK/");
}

}  // namespace
}  // namespace shell_ui_test
