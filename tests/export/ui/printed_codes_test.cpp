// The printed forms say what every stored code means, in Spanish and Basque: the application
// is printed with the program's engine and templates from rows that hold every value of every
// code the forms print, and the text of the PDFs is read back.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/export/impresion.h"
#include "app/shell/module_state.h"
#include "tests/export/support/print_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/ui_fixture.h"

namespace {

using ke::test::commandOutput;

namespace fs = std::filesystem;
using ke::exporting::PrintResult;

// The association's rows, changed so that each code takes each of its values once (a value
// the program never stores stands for a code that is not known: it prints as stored).
constexpr const char* kCodeRows = R"SQL(
BEGIN;
INSERT OR REPLACE INTO TBQXCNAE VALUES ('G', ' 48123459', '0', '0111', 'CULTIVO', NULL);
UPDATE TBQXCPROM SET QXTRPROSECRETARIA = 0, QXTRPROASEOS = 1, QXTRPROFOTOCOP = NULL,
  QXTRPROSCAN = 2, QXTRPROVAL = 1 WHERE QXTRPRONIF = ' 48123459';
INSERT OR REPLACE INTO TBQXCPROMPERS VALUES (' 48123459', '0', 3, 'URKIZA', 'BEITIA', 'ANE', 'GRADO', NULL);
DELETE FROM TBQXILDC WHERE QXKE_NIF = ' 48123459';
INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, QXKE_NOMBRE,
  QXKE_APELLIDO1, QXKE_APELLIDO2, QXKE_SEXO, QXKE_DOMICILIO, QXKE_MUNICIPIO, QXKE_CP, QXKE_DNI,
  QXKE_DNILTR, QXKE_FECNAC, QXKE_TIEMDES, QXKE_TITACA, QXKE_TITESP, QXKE_PARENTESCO, QXKE_TIPCON,
  QXKE_FECINI, QXKE_FECFIN, QXKE_CENTRO_DOMICILIO, QXKE_CENTRO_MUNICIPIO, QXKE_CENTRO_CP, QXKE_PUESTO,
  QXKE_OCUPACION, QXKE_JORNADA, QXKE_CONV, QXKE_CONVENIO, QXKE_GRUCOT, QXKE_RETRIBUCION, QXKE_SALARIO,
  QXKE_PAGEXTRA, QXKE_COSTSS, QXKE_MINUS, QXKE_RIESG, QXKE_DESC_RIESG, QXKE_VALIDADO) VALUES
 (' 48123459', '0', 'IL', 1, 1, 'ITZIAR', 'URIBE', 'ALDAY', 2, 'KALE BERRIA 5', '48902', '48960',
  '12345678', 'Z', '14/05/1978', 14, '05', '', 'NINGUNO', '501', '01/03/2005', '31/12/2005',
  'KALE NAGUSIA 3', '48901', '48960', 'AUXILIAR', '411', 2, 1, 'OFICINAS Y DESPACHOS', '07', 14200,
  12100, 0, 2100, 0, 1, 'RENTA DE GARANTÍA', 1),
 (' 48123459', '0', 'IL', 1, 2, 'GORKA', 'ETXANIZ', 'MUGICA', 1, 'PLAZA ZAHARRA 2', '48901', '48950',
  '23456789', 'D', '02/11/1969', 30, '03', '', 'NINGUNO', '100', '15/03/2005', NULL, 'KALE NAGUSIA 3',
  '48902', '48960', 'PEÓN', '961', 1, 0, '', '10', 13500, 11500, 0, 2000, 1, 0, '', 0),
 (' 48123459', '0', 'IL', 1, 3, 'ANE', 'LASA', 'ORUE', 0, 'KALE TXIKIA 1', '48999', '48970',
  '34567890', 'V', '30/06/1990', 2, 'ZZ', 'CURSO DE CAMARERA', '', '9999', '01/04/2005', '30/09/2005',
  'KALE NAGUSIA 3', '48998', '48960', 'CAMARERA', '999', 0, NULL, NULL, 'ZZ', 9000, 8000, 0, 1000,
  NULL, NULL, NULL, NULL);
DELETE FROM TBQXILCP WHERE QXKE_NIF = ' 48123459';
INSERT INTO TBQXILCP VALUES
 (' 48123459', '0', 'IL', 1, 1, '401', '512', 1, '1', 'PERCEPTOR DE RENTA', 6, '48902', 7200, 1),
 (' 48123459', '0', 'IL', 1, 2, '420', '221', 2, '9', '', 12, '48903', 8000, 0),
 (' 48123459', '0', 'IL', 1, 3, '402', '711', 0, '3', '', 3, '48904', 3000, 1),
 (' 48123459', '0', 'IL', 1, 4, '8888', '998', 5, '7', '', 1, '48997', 500, NULL);
UPDATE TBQXILPR SET QXKE_IN_TIPO = 'CA', QXKE_COLEC = '1' WHERE QXKE_IDPRO = 10;
UPDATE TBQXILPR SET QXKE_IN_TIPO = 'CP', QXKE_COLEC = '9' WHERE QXKE_IDPRO = 11;
UPDATE TBQXILPR SET QXKE_IN_TIPO = '', QXKE_COLEC = '7' WHERE QXKE_IDPRO = 12;
COMMIT;
)SQL";

// The text of a PDF with every run of white space made one blank, so that a value wrapped in
// its cell reads as one.
std::string pdfText(const std::string& path) {
  return std::regex_replace(commandOutput("pdftotext '" + path + "' -"), std::regex("\\s+"), " ");
}

// How often `what` is printed: a word, counted as a whole word (a value wrapped in its cell
// may read interleaved with the cells beside it, but its words stay whole), or a phrase of
// words that fits on one line of its cell.
int occurrences(const std::string& text, const std::string& what) {
  const std::regex punctuation("[,;:()]");
  const std::string padded = " " + std::regex_replace(what, punctuation, "") + " ";
  const std::string in = " " + std::regex_replace(text, punctuation, " ") + " ";
  int n = 0;
  for (std::size_t at = in.find(padded); at != std::string::npos; at = in.find(padded, at + 1)) ++n;
  return n;
}

class PrintedCodesTest : public shell_ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    const std::string demo = std::string(KE_RESOURCES_DIR) + "/demo/";
    makeDatabases(shell_test::readBytes(demo + "application-demo.sql") +
                      print_fixture::applicationRows(3, 2) + kCodeRows,
                  shell_test::readBytes(demo + "auxiliary-demo.sql"));
    ModVar::gsNif = print_fixture::kNif;
    ModVar::gsDiscrimi = print_fixture::kDiscrimi;
    const std::string rpt = dir_.path() + "informes/";
    fs::create_directories(rpt);
    ModVar::gsFicheroIni = dir_.file("KEIL05.ini");
    std::ofstream ini(ModVar::gsFicheroIni);
    ini << "[Informes]\nUBIRPT=" << rpt << "\n";
    for (int i = 1; i <= 7; ++i) {
      const std::string name = "RPT0" + std::to_string(i) + ".json";
      fs::copy_file(std::string(KE_RESOURCES_DIR) + "/reports/" + name, rpt + name);
      ini << "RPT0" << i << "=" << name << "\n";
    }
    pdfDir_ = dir_.path() + "pdf/";
    qputenv("KEIL05_PRINT_PDF_DIR", QByteArray::fromStdString(pdfDir_));
  }
  void TearDown() override {
    // KEIL05_KEEP_PRINT_DIR keeps the PDFs, to look at the forms.
    if (const QByteArray keep = qgetenv("KEIL05_KEEP_PRINT_DIR");
        !keep.isEmpty() && fs::exists(pdfDir_)) {
      fs::create_directories(keep.toStdString());
      for (const auto& e : fs::directory_iterator(pdfDir_))
        fs::copy_file(e.path(), fs::path(keep.toStdString()) / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    qunsetenv("KEIL05_PRINT_PDF_DIR");
    UiTest::TearDown();
  }

  std::string pdfDir_;
};

TEST_F(PrintedCodesTest, EveryCodePrintsWhatItMeans) {
  std::unique_ptr<ke::report::ReportControl> engine = ke::report::makeReportEngine();
  ke::exporting::PrintServices services;
  services.engine = engine.get();
  std::vector<std::string> boxes;
  services.plainBox = [&](const std::string& t, const std::string& x) {
    boxes.push_back(t + ": " + x);
  };
  ASSERT_EQ(ke::exporting::Imprime_Solicitud(services), PrintResult::Printed);
  ASSERT_TRUE(boxes.empty());
  ASSERT_TRUE(messages().empty());

  // Forms 1, 2 and 3, then forms 4 to 7 of projects 10, 11 and 12.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(pdfDir_)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 15u);
  std::map<int, std::string> form;
  for (int f : {1, 2}) form[f] = pdfText(files[static_cast<std::size_t>(f - 1)]);
  for (int f = 4; f <= 7; ++f) {
    for (std::size_t p = 0; p < 3; ++p) form[f] += pdfText(files[3 + p * 4 + (f - 4)]);
  }

  struct Case {
    int form;
    const char* printed;
    int times;
    const char* what;
  };
  const Case cases[] = {
      // Form 1: yes/no answers (data checked 1, activities 1 0 0 Null, promoter centre 0 1
      // Null 2, centre complete 1) and the staff's contracts (1, 0, Null).
      {1, "BAI", 4, "yes: data checked, activity in force, answer 0, centre complete"},
      {1, "EZ", 4, "no: two activities, answers 1 and 2"},
      {1, "INDEFINIDO / MUGAGABEA", 1, "staff contract 1"},
      {1, "TEMPORAL / ALDI BATERAKOA", 1, "staff contract 0"},
      // Form 2: the contracts to date (list and details) and the later contracts.
      {2, "GIZONA", 2, "sex 1"},
      {2, "EMAKUMEA", 2, "sex 2"},
      {2, "ADIERAZI", 3, "sex 0 twice, working time 0"},
      {2, "OSOA", 1, "working time 1"},
      {2, "PARTZIALA", 1, "working time 2"},
      {2, "BAI", 8, "yes: validated, agreement, disability, risk"},
      {2, "EZ", 6, "no: validated, agreement, disability, risk"},
      {2, "PARTZIALEAN", 2, "contract type 501, list and details"},
      {2, "INDEFINIDO", 2, "contract type 100, list and details"},
      {2, "DETERMINADO", 1, "later contract type 401"},
      {2, "PRAKTIKETAKOA", 1, "later contract type 420"},
      {2, "9999", 2, "contract type nobody knows, as stored"},
      {2, "8888", 1, "later contract type nobody knows, as stored"},
      {2, "HEZIKETA", 1, "degree 05"},
      {2, "GRADUATUA", 1, "degree 03"},
      {2, "LAGUNTZAILEAK", 1, "contribution group 07"},
      {2, "PEOIAK", 1, "contribution group 10"},
      {2, "ZZ", 2, "degree and group nobody knows, as stored"},
      {2, "CONSTRUCCIÓN", 1, "occupation 961"},
      {2, "CAMAREROS", 1, "later occupation 512"},
      {2, "ANALISTAS", 1, "later occupation 221"},
      {2, "998", 1, "later occupation nobody knows, as stored"},
      {2, "ZUBIALDE", 2, "municipality 48901 of an address and a work centre"},
      {2, "ELIZALDE", 1, "later contract's municipality 48903"},
      {2, "48997", 1, "municipality nobody knows, as stored"},
      {2, "EXCLUSIÓN", 1, "collective 1"},
      {2, "PERCEPTOR DE RENTA", 1, "collective 1's description"},
      {2, "GAZTEAK", 1, "collective 3"},
      {2, "OTROS", 1, "collective 9"},
      {2, "BATZUK", 1, "collective 9"},
      {2, "RENTA DE GARANTÍA", 1, "risk of exclusion's description"},
      {2, "OFICINAS Y DESPACHOS", 1, "collective agreement's name"},
      {2, "Lanaldia (%)", 0, "working time as a percentage"},
      // Forms 4 to 7 of the three projects (insertion type CA, CP, empty; collective 1, 9, 7).
      {4, "AJENA", 1, "insertion type CA"},
      {4, "PROPIA", 1, "insertion type CP"},
      {4, "CA", 0, "insertion type as stored"},
      {4, "EXCLUSIÓN", 1, "collective 1"},
      {4, "BATZUK", 1, "collective 9"},
      {7, "EXCLUSIÓN", 1, "collective 1"},
      {7, "BATZUK", 1, "collective 9"},
      {5, "menos de 3 meses", 3, "unemployed under 3 months"},
      {5, "de 3 a 12 meses", 3, "unemployed 3 to 12 months"},
      {5, "Sin estudios", 3, "no studies"},
      {5, "Universitarios", 3, "university studies"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(occurrences(form[c.form], c.printed), c.times)
        << "form " << c.form << ", " << c.what << ": " << c.printed;
  }
}

}  // namespace
