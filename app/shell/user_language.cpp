#include "app/shell/user_language.h"

#include "app/shell/module_state.h"
#include "app/shell/page_query.h"
#include "platform/ado/error.h"

namespace ModIdioma {
namespace {

constexpr const char* kSelectUser =
    "SELECT USUARIO, IDIOMA, NEGRITA FROM CONFIGURA WHERE USUARIO = ?";

void addUserRow(ke::ado::Recordset& rows, const std::string& user, const char* letter) {
  rows.addNew();
  rows.setField("USUARIO", user);
  rows.setField("IDIOMA", letter);
  rows.setField("NEGRITA", true);
  rows.update();
}

}  // namespace

std::string Obten_Idioma(const std::string& psUsuario, bool* pbLeido) {
  if (pbLeido != nullptr) *pbLeido = false;
  ke::shell::ConsultaPagina consulta;
  // Unreadable: Spanish, and pbLeido tells the caller, who reports it.
  const ke::ado::RecordsetPtr rows = consulta.abre(kSelectUser, {psUsuario});
  if (!rows) return "1";
  char result = '1';
  try {
    if (rows->eof()) {
      if (pbLeido != nullptr) *pbLeido = true;
      addUserRow(*rows, psUsuario, "C");
    } else {
      result = rows->text("IDIOMA") == "C" ? '1' : '2';
      if (pbLeido != nullptr) *pbLeido = true;
    }
  } catch (const ke::ado::Error&) {
    // The language read so far stands; a row that could not be added is added next time.
  }
  return std::string(1, result);
}

bool Graba_Idioma(const std::string& psUsuario, std::int16_t piIdioma) {
  ke::shell::ConsultaPagina consulta;
  const ke::ado::RecordsetPtr rows = consulta.abre(kSelectUser, {psUsuario});
  if (!rows) return false;  // the caller keeps the language in force without storing it
  const char* letter = piIdioma == 1 ? "C" : "E";
  try {
    if (rows->eof()) {
      addUserRow(*rows, psUsuario, letter);
    } else {
      rows->setField("IDIOMA", letter);
      rows->update();
    }
    return true;
  } catch (const ke::ado::Error&) {
    return false;  // not stored; the caller keeps the language in force
  }
}

}  // namespace ModIdioma

namespace MDIIL05 {

bool Carga_Idioma() {
  bool read = false;
  const std::string language = ModIdioma::Obten_Idioma(ModVar::gsUsuario, &read);
  ModVar::giIdioma = language == "2" ? 2 : 1;
  ModVar::gsLetraIdioma = ModVar::giIdioma == 1 ? "C" : "E";
  return read;
}

}  // namespace MDIIL05
