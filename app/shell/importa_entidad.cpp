#include "app/shell/importa_entidad.h"

#include <array>
#include <exception>
#include <set>
#include <string_view>

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/page_query.h"
#include "app/shell/text_ids.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace MDIIL05 {
namespace {

// Texts (string table numbers).
constexpr int kYaImportada = 5033;    // "La entidad que está intentando importar ya ha sido …"
constexpr int kSeActualizara = 5034;  // "Si continua se actualizarán los datos de la entidad …"
constexpr int kNoImportada = 5049;    // "No se ha podido importar la entidad del fichero %1 …"
constexpr int kFicheroVacio = 5050;   // "El fichero %1 no contiene los datos de ninguna entidad."
constexpr int kFicheroIncompleto = 5051;  // "El fichero %1 no es un fichero de datos generales …"

constexpr const char* kAlias = "imp";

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

enum class Lectura { Leida, Vacio, Ilegible };

struct Comprobacion {
  Lectura lectura = Lectura::Ilegible;
  bool existe = false;
};

// The check's steps on a file: its first TBQXDAGE row's key into gsNifImportado and
// gsDiscrimiImportado, then whether the application database holds that entity.
Comprobacion comprueba(const std::string& fichero) {
  Comprobacion c;
  {
    // The file has no password; the configured workgroup file as for every connection.
    std::unique_ptr<KEIL05LIB::_KEADO05> ado = ke::shell::newKEADO05();
    if (!ado) return c;
    KEIL05LIB::ConnectionPtr connection;
    if (ado->ConectaADO(connection, fichero, ke::shell::workgroupPath(), "") != 0) return c;
    KEIL05LIB::RecordsetPtr rs;
    const bool abierto = ado->RsADO(rs, connection, "SELECT * FROM TBQXDAGE",
                                    KEIL05LIB::T_Bloqueo::Solo_Lectura) == 0;
    if (abierto) {
      try {
        if (rs->empty()) {
          ModVar::gsNifImportado.clear();
          ModVar::gsDiscrimiImportado.clear();
          c.lectura = Lectura::Vacio;
        } else {
          ModVar::gsNifImportado = rs->text("DAGENIF");
          ModVar::gsDiscrimiImportado = rs->text("DAGEDISCRI");
          c.lectura = Lectura::Leida;
        }
      } catch (const ke::ado::Error&) {
        c.lectura = Lectura::Ilegible;  // a TBQXDAGE without the key columns
      }
      rs->close();
    }
    ado->DesConectaADO(connection);
  }
  if (c.lectura != Lectura::Leida) return c;
  ke::shell::ConsultaPagina consulta;
  const KEIL05LIB::RecordsetPtr rs = consulta.abre(
      "SELECT DAGENIF FROM TBQXDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
      {ModVar::gsNifImportado, ModVar::gsDiscrimiImportado}, KEIL05LIB::T_Bloqueo::Solo_Lectura);
  c.existe = rs && !rs->empty();
  return c;
}

void avisa(int texto, std::initializer_list<std::string> args) {
  ke::shell::showMessage(ModIdioma::Texto(ke::shell::texts::kImportarEntidad),
                         ModIdioma::Texto(texto, args), kMensajeAviso, kBotonesAceptar);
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

// The first table or column of the six that the attached file lacks, "" when it has all.
std::string loQueFalta(const ke::ado::ConnectionPtr& connection) {
  for (const TablaEntidad& t : kTablas) {
    std::set<std::string> presentes;
    ke::ado::Recordset info;
    info.open(std::string("PRAGMA ") + kAlias + ".table_info(" + t.tabla + ")", connection,
              ke::ado::LockType::ReadOnly);
    for (; !info.eof(); info.moveNext()) presentes.insert(info.text("name"));
    info.close();
    if (presentes.empty()) return t.tabla;
    std::string_view rest = t.columnas;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      std::string_view col = rest.substr(0, comma);
      while (!col.empty() && col.front() == ' ') col.remove_prefix(1);
      if (!presentes.count(std::string(col))) return std::string(t.tabla) + "." + std::string(col);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  return {};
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
  for (const TablaEntidad& t : kTablas) {
    const std::string columnas(t.columnas);
    connection.execute(std::string("INSERT INTO main.") + t.tabla + " (" + columnas + ") SELECT " +
                           columnas + " FROM " + kAlias + "." + t.tabla + " WHERE " + t.nif +
                           " = ? AND " + t.discri + " = ?",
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
    const std::string falta = loQueFalta(db);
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
