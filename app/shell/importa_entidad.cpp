#include "app/shell/importa_entidad.h"

#include <array>
#include <exception>
#include <set>
#include <string_view>
#include <vector>

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_query.h"
#include "app/shell/text_ids.h"
#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_functions.h"

namespace MDIIL05 {
namespace {

// Texts (string table numbers).
constexpr int kYaImportada = 5033;    // "La entidad que está intentando importar ya ha sido …"
constexpr int kSeActualizara = 5034;  // "Si continua se actualizarán los datos de la entidad …"
constexpr int kNoImportada = 5049;    // "No se ha podido importar la entidad del fichero %1 …"
constexpr int kFicheroVacio = 5050;   // "El fichero %1 no contiene los datos de ninguna entidad."
constexpr int kFicheroIncompleto = 5051;  // "El fichero %1 no es un fichero de datos generales …"

const std::string kAlias = "imp";

// The six entity tables in the order of the appends, with their key columns and their columns
// in physical order; the appends list them explicitly, so a file missing one fails.
struct TablaEntidad {
  const char* tabla;
  const char* nif;
  const char* discri;
  std::string_view columnas;
};

constexpr std::array<TablaEntidad, 6> kTablas = {{
    {"TBQXDAGE", "DAGENIF", "DAGEDISCRI",
     "DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGEDISMC, DAGENREF, DAGERAZSOCIAL, "
     "DAGEDEPARTAMENTO, DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEWEBSOCIAL, "
     "DAGEEMAILSOCIAL, DAGETFNOSOCIAL, DAGETFNOSOCIAL2, DAGEFAXSOCIAL, DAGEDOMFISCAL, "
     "DAGEMUNFISCAL, DAGECPOSFISCAL, DAGEEMAILFISCAL, DAGETFNOFISCAL, DAGETFNOFISCAL2, "
     "DAGEFAXFISCAL, DAGEDATOSCOR"},
    {"TBQXREPR", "REPRNIF", "REPRDISCRI",
     "REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE"},
    {"TBQXCNAE", "CNAENIF", "CNAEDISCRI",
     "CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF"},
    {"TBQXCUBA", "CUBANIF", "CUBADISCRI",
     "CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, CUBACGAS, "
     "CUBAACT"},
    {"TBQXDOCU", "DOCUNIF", "DOCUDISCRI", "DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO"},
    {"TBQXPECO", "PECONIF", "PECODISCRI",
     "PECOFJ, PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE, PECODOM, PECOMUN, PECOCPOS, "
     "PECOEMAIL, PECOTFNO, PECOTFNO2, PECOFAX"},
}};

// The deletes of a replacement: the five dependent tables, then TBQXDAGE last.
constexpr std::array<int, 6> kOrdenBorrado = {1, 2, 3, 4, 5, 0};

enum class Lectura { Leida, Vacio, Incompleto, Ilegible };

struct Comprobacion {
  Lectura lectura = Lectura::Ilegible;
  bool existe = false;
  std::string falta;  // Incompleto: the table or table.column the file lacks
};

std::vector<std::string> nombresDe(std::string_view columnas) {
  std::vector<std::string> out;
  while (!columnas.empty()) {
    const std::size_t comma = columnas.find(',');
    std::string_view col = columnas.substr(0, comma);
    while (!col.empty() && col.front() == ' ') col.remove_prefix(1);
    out.emplace_back(col);
    columnas = comma == std::string_view::npos ? std::string_view() : columnas.substr(comma + 1);
  }
  return out;
}

// The first of the six tables, or of their columns, that `schema` of the connection lacks, ""
// when it has them all. Only a table the file itself stores counts: a view (which would be run
// by the check and the appends, and may never end), a virtual table or a column computed on
// reading is taken as missing. Nothing of the file is run to find out.
std::string loQueFalta(const ke::ado::ConnectionPtr& connection, const std::string& schema) {
  for (const TablaEntidad& t : kTablas) {
    // As the file's schema records it and as SQLite understood that record: both must say a
    // table with pages of its own (a view and a virtual table have none).
    ke::ado::Recordset tipo;
    tipo.open(
        "SELECT type, rootpage FROM " + schema + ".sqlite_master WHERE name = ? COLLATE NOCASE",
        connection, ke::ado::LockType::ReadOnly, {std::string(t.tabla)});
    bool tabla = !tipo.empty() && tipo.text("type") == "table" && tipo.int32("rootpage") > 0;
    tipo.close();
    if (tabla) {
      ke::ado::Recordset lista;
      lista.open("PRAGMA " + schema + ".table_list(" + t.tabla + ")", connection,
                 ke::ado::LockType::ReadOnly);
      tabla = !lista.empty() && lista.text("type") == "table";
    }
    if (!tabla) return t.tabla;
    std::set<std::string> presentes;
    ke::ado::Recordset info;
    info.open("PRAGMA " + schema + ".table_xinfo(" + t.tabla + ")", connection,
              ke::ado::LockType::ReadOnly);
    for (; !info.eof(); info.moveNext()) {
      if (info.int32("hidden") == 0) presentes.insert(ke::ado::foldCase(info.text("name")));
    }
    info.close();
    for (const std::string& col : nombresDe(t.columnas)) {
      if (!presentes.count(ke::ado::foldCase(col))) return std::string(t.tabla) + "." + col;
    }
  }
  return {};
}

// The check's steps on a file: its structure, its first TBQXDAGE row's key into
// gsNifImportado and gsDiscrimiImportado, then whether the application database holds that
// entity. The file is opened read-only, with nothing written beside it.
Comprobacion comprueba(const std::string& fichero) {
  Comprobacion c;
  try {
    // The file has no password; the configured workgroup file as for every connection.
    auto connection = std::make_shared<ke::ado::Connection>();
    connection->setConnectionString(
        ke::ado::buildConnectionString(fichero, ke::shell::workgroupPath(), ""));
    connection->setMode(ke::ado::kModeRead);
    connection->open();
    c.falta = loQueFalta(connection, "main");
    if (!c.falta.empty()) {
      c.lectura = Lectura::Incompleto;
      return c;
    }
    // The first row as stored (no index decides the order); its key as the import stores it.
    ke::ado::Recordset rs;
    rs.open(
        "SELECT AS_UTF8(DAGENIF) AS DAGENIF, AS_UTF8(DAGEDISCRI) AS DAGEDISCRI "
        "FROM TBQXDAGE NOT INDEXED LIMIT 1",
        connection, ke::ado::LockType::ReadOnly);
    if (rs.empty()) {
      ModVar::gsNifImportado.clear();
      ModVar::gsDiscrimiImportado.clear();
      c.lectura = Lectura::Vacio;
      return c;
    }
    ModVar::gsNifImportado = rs.text("DAGENIF");
    ModVar::gsDiscrimiImportado = rs.text("DAGEDISCRI");
    c.lectura = Lectura::Leida;
  } catch (const ke::ado::Error&) {
    c.lectura = Lectura::Ilegible;
    return c;
  }
  ke::shell::ConsultaPagina consulta;
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      "SELECT DAGENIF FROM TBQXDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
      {ModVar::gsNifImportado, ModVar::gsDiscrimiImportado}, KEIL05LIB::T_Bloqueo::Solo_Lectura);
  c.existe = rs && !rs->empty();
  return c;
}

void avisa(int texto, const std::vector<std::string>& args) {
  ke::shell::showTextMessage(ke::shell::texts::kImportarEntidad, texto, args, kMensajeAviso,
                             kBotonesAceptar);
}

// A URI that opens the file read-only; every byte outside the plain ones percent-encoded, so
// that no character of the path can act as a URI part.
std::string uriSoloLectura(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char ch : path) {
    const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                       (ch >= '0' && ch <= '9') || ch == '/' || ch == '.' || ch == '_' ||
                       ch == '-' || ch == '~';
    if (plain) {
      uri += static_cast<char>(ch);
    } else {
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 15];
    }
  }
  return uri + "?mode=ro";
}

void copia(ke::ado::Connection& connection, bool reemplaza) {
  const ke::ado::Params clave = {ModVar::gsNifImportado, ModVar::gsDiscrimiImportado};
  if (reemplaza) {
    for (int i : kOrdenBorrado) {
      const TablaEntidad& t = kTablas[static_cast<std::size_t>(i)];
      connection.execute(std::string("DELETE FROM main.") + t.tabla + " WHERE " + t.nif +
                             " = ? AND " + t.discri + " = ?",
                         clave);
    }
  }
  // Every text is stored as valid UTF-8: a text of the file that is not is read as
  // Windows-1252, the encoding such files are written in elsewhere.
  for (const TablaEntidad& t : kTablas) {
    std::string origen;
    for (const std::string& col : nombresDe(t.columnas)) {
      origen += (origen.empty() ? "AS_UTF8(" : ", AS_UTF8(") + col + ")";
    }
    connection.execute(std::string("INSERT INTO main.") + t.tabla + " (" + std::string(t.columnas) +
                           ") SELECT " + origen + " FROM " + kAlias + "." + t.tabla +
                           " WHERE AS_UTF8(" + t.nif + ") = ? AND AS_UTF8(" + t.discri + ") = ?",
                       clave);
  }
}

}  // namespace

bool bEntidadImportada() { return comprueba(ModVar::gsRutaElegida).existe; }

bool Importa_Entidad(std::string& path) {
  ke::shell::ConsultaPagina consulta;
  if (!consulta.conectada()) {
    consulta.avisa(ke::shell::texts::kImportarEntidad);
    return false;
  }
  const Comprobacion c = comprueba(path);
  if (c.lectura == Lectura::Ilegible) {
    avisa(ke::shell::texts::kBaseNoAbre, {path});
    return false;
  }
  if (c.lectura == Lectura::Vacio) {
    avisa(kFicheroVacio, {path});
    return false;
  }
  if (c.lectura == Lectura::Incompleto) {
    avisa(kFicheroIncompleto, {path, c.falta});
    return false;
  }

  const ke::ado::ConnectionPtr& db = consulta.conexion();
  ke::ado::Connection& connection = *db;
  try {
    connection.execute(std::string("ATTACH DATABASE ? AS ") + kAlias, {uriSoloLectura(path)});
  } catch (const ke::ado::Error&) {
    avisa(ke::shell::texts::kBaseNoAbre, {path});
    return false;
  }
  bool importada = false;
  try {
    // Checked again on the file as attached: it may have been replaced since the check.
    const std::string falta = loQueFalta(db, kAlias);
    if (!falta.empty()) {
      avisa(kFicheroIncompleto, {path, falta});
    } else {
      bool seguir = true;
      if (c.existe) {
        const std::string texto =
            ModIdioma::Texto(kYaImportada) + "\r" + ModIdioma::Texto(kSeActualizara);
        seguir = ke::shell::showMessage(ModIdioma::Texto(ke::shell::texts::kImportarEntidad), texto,
                                        kMensajePregunta, kBotonesSiNo) == kRespuestaSi;
      }
      if (seguir) {
        connection.inTransaction([&] { copia(connection, c.existe); });
        importada = true;
      }
    }
  } catch (const ke::ado::Error& e) {
    avisa(kNoImportada, {path, std::to_string(e.number())});
  }
  try {
    connection.detach(kAlias);
  } catch (const ke::ado::Error&) {
    // The connection closes with the query object, which lets the file go in any case.
  }
  return importada;
}

}  // namespace MDIIL05
