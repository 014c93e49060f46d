/*
 * Checks the embedded string table through its lookups, and its parser on short rows written
 * inline. An identifier is the language times 10000 plus the row number, with 1 for Spanish and 2
 * for Basque, so 10268 and 20268 are the two texts of row 268. Lookups are compared with exact
 * texts, with the list from numbers() and with absent identifiers; parse must accept good rows and
 * throw on malformed ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/strings/string_table.h"

namespace {

using ke::res::has;
using ke::res::numbers;
using ke::res::text;
using ke::res::textFor;

struct Known {
  int id;
  const char* expected;
};

// Texts the program must show exactly, blanks and accents included.
const Known kKnown[] = {
    {10001, "MORTAVELO 2005 - SOLICITUD DE AYUDAS DE EMPLEO"},
    {20001, "MORTAVELO 2005 - FENURAKO LAGUNTZAK ESKABIDEA"},
    {19012, "Importar Entidad"},
    {29012, "Inportatu erakundea"},
    {15033, "La entidad que está intentando importar ya ha sido importada anteriormente."},
    {25033, "Inportatu nahi duzun erakundea aurrez inportaturik dago."},
    {15034,
     "Si continua se actualizarán los datos de la entidad con los nuevos datos del fichero."},
    {16005, "Error de tipo de datos."},
    {26005, "Akatsa datu motetan."},
    {10069,
     "Deberá rellenar los datos de centro promotor para generar proyectos de inserción "
     "laboral - inserción."},
    {10199,
     "Se han realizado cambios, Si no graba los cambios se perderán. ¿Desea salir de "
     "todas formas?"},
    {10268, "¿Desea  grabar?"},
    {20268, "Grabatu nahi duzu?"},
    {20073, "Inportatu nahi duzun erakundeko unitatea, direktorioa eta fitxategia (MDB)  hautatu."},
    {20169, "Izendapena "},
    {10117, "Provincia"},
    {20117, "Probintzia:"},
    {15012, "Debe indicar una fecha correcta. (dd/mm/aaaa)"},
    {25012, "Data zuzen adierazi behar duzu. (ee/hh/uuuu)"},  // day/month/year, as taken
    {15031, "Se ha producido un error al realizar la operación: "},
    {15040,
     "El proyecto para ser validado tiene que tener al menos un contrato, y que todos los "
     "contratos que tenga estén validados. Pulse botón 'Siguiente' para introducir "
     "contratos."},
    {10329,
     "La fecha de inicio del contrato ha de estar comprendida entre el 1 de Octubre de "
     "2004 y el 30 de Septiembre de 2005. ¿Desea grabar?"},
    {19024, "Modificar proyecto"},
    {29024, "Proiektua aldarazi"},
    {15042, "No se puede abrir la base de datos %1."},
    {15044, "No se ha podido guardar el registro: %1"},
};

class KnownText : public ::testing::TestWithParam<Known> {};

TEST_P(KnownText, IsExact) {
  const Known& k = GetParam();
  EXPECT_TRUE(has(k.id));
  EXPECT_EQ(text(k.id), k.expected);
  // Splits the identifier by hand: 15033 gives language 1 and row 5033, and both lookups must
  // return the same text.
  EXPECT_EQ(textFor(k.id / 10000, k.id % 10000), k.expected);
}

// Names each case by its identifier, so a failure shows which text differs. Identifiers in kKnown
// must therefore stay unique.
INSTANTIATE_TEST_SUITE_P(Table, KnownText, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST(StringTable, EveryNumberHasBothLanguagesAndAValidRow) {
  const std::vector<int> ns = numbers();
  // An empty table would otherwise pass, since the loop would check nothing.
  ASSERT_FALSE(ns.empty());
  for (int n : ns) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(textFor(1, n).empty());
    EXPECT_FALSE(textFor(2, n).empty());
    EXPECT_TRUE(has(10000 + n));
    EXPECT_TRUE(has(20000 + n));
  }
  // The Basque of message 5031 ends with the colon, so the error number follows it directly.
  EXPECT_EQ(textFor(2, 5031).back(), ':');
}

TEST(StringTable, NumbersAreUniqueAndAscending) {
  std::set<int> seen;
  // Reads the parsed rows directly, so a repeated number is seen even if numbers() were to merge
  // it.
  for (const auto& row : ke::res::detail::parse(ke::res::detail::embeddedTable()))
    EXPECT_TRUE(seen.insert(row.n).second) << "duplicate n " << row.n;
  const std::vector<int> ns = numbers();
  // A set iterates in ascending order without repeats, so equality proves both for numbers().
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), ns);
}

TEST(StringTable, AbsentIdsGiveEmptyText) {
  // Covers zero, a negative, languages 0, 3, 4 and 100, row 0 of Spanish, and rows missing in a
  // valid language, such as 5045 next to the existing 5044.
  for (int id : {0, -10001, 1, 10000, 10005, 30001, 40001, 15045, 29999, 1000001}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(has(id));
    EXPECT_EQ(text(id), "");
  }
  EXPECT_EQ(textFor(0, 1), "");
  EXPECT_EQ(textFor(3, 1), "");
}

TEST(StringTableParse, DecodesEscapesAndSkipsComments) {
  // The doubled backslashes reach the parser as two-character escapes, while the single \t are the
  // real column separators. Rows end in CRLF or LF, and the fifth column, the note, may be left
  // out.
  const auto rows = ke::res::detail::parse(
      "# comment\r\n"
      "\n"
      "7\tUno\\nDos\tBat\\tBi\tok\tnote \\\\ here\r\n"
      "8\tTrailing \tAmaiera \treview\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].n, 7);
  EXPECT_EQ(rows[0].spanish, "Uno\nDos");
  EXPECT_EQ(rows[0].basque, "Bat\tBi");
  EXPECT_EQ(rows[0].note, "note \\ here");
  EXPECT_EQ(rows[1].spanish, "Trailing ");
  EXPECT_EQ(rows[1].basque, "Amaiera ");
  EXPECT_EQ(rows[1].status, "review");
  EXPECT_EQ(rows[1].note, "");
}

TEST(StringTableParse, RejectsMalformedRows) {
  // Each row breaks one rule: a number that is not numeric, a missing status, an unknown status,
  // an unknown escape, a sixth column, and numbers 0 and 10001. Row 10001 in Spanish would get
  // identifier 20001, which is Basque row 1.
  for (const char* bad : {"x\ta\tb\tok\n", "5\ta\tb\n", "5\ta\tb\tmaybe\n", "5\ta\\q\tb\tok\n",
                          "5\ta\tb\tok\tn\textra\n", "0\ta\tb\tok\n", "10001\ta\tb\tok\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ke::res::detail::parse(bad), std::runtime_error);
  }
}

}  // namespace
