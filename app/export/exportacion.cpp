/*
 * Builds the package that carries an entity's application, delivers it and records the delivery.
 * Exportar drives the chain: account check, delivery choice, Genera_Exportacion, the copy to the
 * diskette or sending folder, then the EXPORTA row. Genera_Exportacion fills a copy of the
 * template database in the temporary folder, and Genera_XML has the packaging component turn it
 * into descriptor and package and checks the seal read back. The steps share the ModVar globals,
 * and Prepara_Envio must have set the time stamp, file name and sending folder before the chain
 * runs, because the file names derive from that stamp. A step that fails leaves its reason through
 * falla() and returns false, and muestraFallo() shows it.
 */
#include "app/export/exportacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/export/tablas_exportacion.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_ini.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"
#include "platform/com/class_factory.h"
#include "platform/xml/xml_text.h"

namespace ke::exporting {
namespace fs = std::filesystem;
using namespace ModVar;

// The numbered parameters let both halves of the union share the same two values. ORDER BY goes by
// column position: TITULO first, where "Fenura (ILC)" sorts before "Fenura (ILI)", then the
// project number.
const char* const kSqlProyectos =
    "SELECT 'Fenura' AS DESCAYUDA, 'ILC' AS AYUDA, 'Fenura (ILC)' AS TITULO, "
    "QXKE_DENCOR AS DESCRIPCION, QXKE_IDPRO AS CODIGO FROM TBQXILPR "
    "WHERE QXKE_NIF = ?1 AND QXKE_DISCRIMI = ?2 AND QXKE_VALIDADO <> 0 AND QXKE_ACCI = 'C' "
    "UNION ALL "
    "SELECT 'Fenura', 'ILI', 'Fenura (ILI)', QXKE_DENCOR, QXKE_IDPRO FROM TBQXILPR "
    "WHERE QXKE_NIF = ?1 AND QXKE_DISCRIMI = ?2 AND QXKE_VALIDADO <> 0 AND QXKE_ACCI = 'I' "
    "ORDER BY 3, 5";

namespace {

// Schema name of the attached export database. The TBQXENVIO statements in Copia_Datos_Exportacion
// spell "exp." out, so they must change together with this value.
constexpr const char* kAlias = "exp";

std::string leeExporta(const std::string& key) {
  return ModIni::Lee_Ini("Exporta", key, gsFicheroIni);
}

void mensaje(int texto) {
  ke::shell::showTextMessage(texts::kExportarSolicitud, texto, kMensajeAviso, kBotonesAceptar);
}

// A failure whose reason is already in the user's language.
struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty folder stays empty instead of turning into "/", the root; Copia_A_Disquete relies on
// this to recognise a missing setting.
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Puts a fresh connection helper into goADO and connects it to the application database.
bool connect(KEIL05LIB::ConnectionPtr& connection) {
  // The helper is global and disconnect() closes through whichever one is there, so each method
  // here closes its connection before another connect() replaces goADO. ConectaADO reports success
  // as 0.
  goADO = ke::shell::newKEADO05();
  if (!goADO) return false;
  return goADO->ConectaADO(connection, ke::shell::applicationDatabasePath(),
                           ke::shell::workgroupPath(), gsContrasena) == 0;
}

void disconnect(KEIL05LIB::ConnectionPtr& connection) {
  if (goADO && connection) goADO->DesConectaADO(connection);
}

// Compares the folders after resolving links and "..", so "/data/x/../tmp" equals "/data/tmp". An
// empty or unresolvable path counts as different, which is why Prepara_Carpeta_Temporal tests for
// an empty folder by itself.
bool sameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  const fs::path pa = fs::weakly_canonical(fs::absolute(a), ec);
  if (ec) return false;
  const fs::path pb = fs::weakly_canonical(fs::absolute(b), ec);
  if (ec) return false;
  // The second comparison gives both paths a trailing separator, so "/data/tmp" and "/data/tmp/"
  // still match.
  return pa.lexically_normal() == pb.lexically_normal() ||
         (pa / "").lexically_normal() == (pb / "").lexically_normal();
}

bool isRootFolder(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(folder), ec);
  if (ec) return true;  // a folder that cannot even be resolved is not one to empty
  p = p.lexically_normal();
  // A trailing slash leaves no file name: "/tmp/" is cut to "/tmp" before the test, while "/" is
  // its own parent and stays a root.
  if (p.has_filename() == false) p = p.parent_path();
  return p == p.root_path() || p.parent_path() == p;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast keeps bytes above 0x7F from reaching tolower as negative values, for which its
    // behaviour is undefined.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A descriptor or package of an earlier export: QXKEIL + 12 digits + "." + xml or the
// package extension, perhaps with ".part" from an interrupted copy.
bool isExportFile(std::string name) {
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) {
    name.resize(name.size() - 5);
  }
  // Twenty is the prefix, the digits, the point and at least one character of extension. In
  // "QXKEIL050317142530.xml" the digits fill positions 6 to 17, the point is at 18 and the
  // extension starts at 19.
  if (name.size() < 20 || name.compare(0, 6, "QXKEIL") != 0 || name[18] != '.') return false;
  for (int i = 6; i < 18; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  const std::string ext = name.substr(19);
  return equalsNoCase(ext, "xml") || (!gsExtenXmlC.empty() && equalsNoCase(ext, gsExtenXmlC));
}

// Removes what an export that did not end left in a delivery folder (its ".part" files),
// never following a link: a link of that name is removed itself.
void quitaTemporales(const std::string& folder) {
  // A folder that cannot be opened yields no entries, so nothing is removed and no error is
  // reported; the copy that follows meets the problem itself.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The ".part" test is needed beside isExportFile, which also accepts finished descriptors and
    // packages; those must stay.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0 && isExportFile(name)) {
      ::unlink(entry.path().c_str());  // a folder of that name stays (unlink refuses it)
    }
  }
}

// Copies through a partial file beside the target and renames it when whole; a failure
// removes the partial file and leaves any earlier target as it was. The partial file's name
// can be foreseen: whatever stands there is removed first, and the copy makes it new.
std::error_code copiaEntera(const std::string& from, const std::string& to) {
  // Clears the leftovers of every earlier stamp, not just the partial file of this target.
  quitaTemporales(fs::path(to).parent_path().string());
  const std::string part = to + ".part";
  std::error_code ec;
  for (int intento = 0; intento < 3; ++intento) {
    ::unlink(part.c_str());
    ec = copiaFichero()(from, part);
    // Success leaves the loop here too, since an empty error code also differs from file_exists.
    // Only a name already taken is worth another of the three tries.
    if (ec != std::errc::file_exists) break;  // planted again in between: once more
  }
  struct stat st {};
  // lstat looks at the entry itself, so a link standing under the partial name is refused even if
  // it leads to a regular file. The check also covers a copier put in place through
  // copiaFichero().
  if (!ec && (::lstat(part.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
    ec = std::make_error_code(std::errc::file_exists);
  }
  // Both names lie in the same folder, so the rename replaces an earlier target in one step; until
  // then a reader sees the old file whole.
  if (!ec) fs::rename(part, to, ec);
  if (ec) ::unlink(part.c_str());
  return ec;
}

// The project tables' keys put the subtype before the project number, so a copy by number
// alone would scan all the entity's rows for every project. A database made before the
// schema carried these indexes gets them here. When one cannot be made (a read-only or busy
// file) the copy still runs, only slower.
void aseguraIndicesProyecto(ke::ado::Connection& connection) {
  // Each table has its own try, so one index that fails does not keep the others from being made.
  // The caller runs this before its BEGIN, so a copy rolled back later does not take the indexes
  // with it.
  for (const char* table : kTablasProyecto) {
    try {
      connection.execute(std::string("CREATE INDEX IF NOT EXISTS main.") + table + "_PROYECTO ON " +
                         table + " (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO)");
    } catch (const ke::ado::Error&) {
    }
  }
}

}  // namespace

// Example: "17/03/2005 14:25:30" gives "QXKEIL050317142530". Only the shape is checked, not the
// ranges, so "99/99/2005 99:99:99" passes as well. The twelve digits are what isExportFile later
// looks for when it clears old files.
std::string Nombre_Base_Envio(const std::string& s) {
  static const char* shape = "99/99/9999 99:99:99";
  if (s.size() != 19) return "";
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool ok =
        shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == shape[i];
    if (!ok) return "";
  }
  return "QXKEIL" + s.substr(8, 2) + s.substr(3, 2) + s.substr(0, 2) + s.substr(11, 2) +
         s.substr(14, 2) + s.substr(17, 2);
}

std::string Formato_Fecha_Envio(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  // Must keep giving the 19 characters that Nombre_Base_Envio demands; another format would make
  // it return "" and Genera_XML fail.
  std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
  return buffer;
}

std::string Nombre_Carpeta_Envio(const std::string& psRazonSocial,
                                 const std::string& psDepartamento) {
  std::string name = psRazonSocial;
  if (!psDepartamento.empty()) name += " - " + psDepartamento;
  // Runs after the two parts are joined, so neither the company nor the department can add a
  // folder level: "A/B S.L." with "Ventas" becomes "A_B S.L. - Ventas". Bytes from 0x80 up pass
  // unchanged, which keeps accented letters in UTF-8 whole.
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
  }
  if (name.empty()) return "_";
  if (name == "." || name == "..") return std::string(name.size(), '_');
  return name;
}

void Prepara_Envio(std::time_t now) {
  // With gsUbica "/srv/app/BASES/2005/" the base is "/srv/app/" and the package goes below
  // "/srv/app/ENVIOS/".
  const std::size_t cut = gsUbica.find("BASES/");
  const std::string base = cut == std::string::npos ? gsUbica : gsUbica.substr(0, cut);
  std::string razon = gsRazonSocial, departamento;
  KEIL05LIB::T_clsRV entidad;
  try {
    // goRV is made on first need and then kept; Carga_Datos_XML uses the same object.
    if (!goRV && ke::shell::objectFactory().makeKERV05)
      goRV = ke::shell::objectFactory().makeKERV05();
    if (goRV &&
        goRV->Recuperar_Datos_Entidad(gsNif, gsDiscrimi, ke::shell::applicationDatabasePath(),
                                      entidad, ke::shell::workgroupPath(), gsContrasena, "")) {
      // Name and department are replaced together and only after a successful read, so the folder
      // name never mixes the two sources.
      razon = entidad.DAGERAZSOCIAL;
      departamento = entidad.DAGEDEPARTAMENTO;
    }
  } catch (const std::exception&) {
    // The row could not be read: the main screen's name of the entity stands in (above);
    // the export itself reads the row again and fails with its message if it still cannot.
  }
  gsRutaEnvio = base + "ENVIOS/" + Nombre_Carpeta_Envio(razon, departamento) + "/";
  // The stamp comes first because the file name is computed from it. Genera_XML derives its paths
  // from the same gsFechaEnvio, so changing the stamp without the file name would make the
  // delivery look for a package that was not made.
  gsFechaEnvio = Formato_Fecha_Envio(now);
  gsFicheroEnvio = Nombre_Base_Envio(gsFechaEnvio) + "." + gsExtenXmlC;
}

std::string Convierte_Caracteres_XML(const std::string& psTexto) {
  // The packed database keeps the exact value; the descriptor carries what XML can.
  return ke::xml::escape(psTexto, ke::xml::ControlCharacters::Replaced);
}

std::string Motivo_Error_Fichero(const std::error_code& e) {
  // The numbers below are errno values and mean that only in these two categories; an error of
  // another category goes straight to its own description.
  if (e.category() == std::generic_category() || e.category() == std::system_category()) {
    switch (e.value()) {
      case ENOSPC:
      case EDQUOT:
      case EFBIG:
        return ModIdioma::Texto(texts::kSinEspacio);
      case EACCES:
      case EPERM:
        return ModIdioma::Texto(texts::kSinPermiso);
      case EROFS:
        return ModIdioma::Texto(texts::kSoloLectura);
      case ENOTDIR:
        return ModIdioma::Texto(texts::kNoEsCarpeta);
      case ENOENT:
        return ModIdioma::Texto(texts::kNoExiste);
      case EISDIR:
        return ModIdioma::Texto(texts::kEsCarpeta);
      default:
        break;
    }
  }
  return e.message();
}

std::string Comprueba_Descriptor(const std::string& psRuta) {
  QFile file(QString::fromStdString(psRuta));
  if (!file.open(QIODevice::ReadOnly)) return ModIdioma::Texto(texts::kNoExiste);
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) xml.readNext();
  // atEnd() also turns true when the parser stops at an error, so only hasError() tells a complete
  // document from a broken or truncated one.
  if (!xml.hasError()) return "";
  return std::to_string(xml.lineNumber()) + ":" + std::to_string(xml.columnNumber()) + " " +
         xml.errorString().toStdString();
}

std::string Lee_Hash_XML(const std::string& psRuta) {
  std::ifstream in(psRuta, std::ios::binary);
  if (!in) throw std::runtime_error("No se encuentra el descriptor.");
  bool anyLine = false;
  for (std::string line; std::getline(in, line);) {
    anyLine = true;
    // The seal is cut by counting from the end of the line, so the CR of a CR LF ending would
    // shift it by one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("<HASH>") != std::string::npos) {
      // "<HASH>A1B2</HASH>" has 17 characters: 17 - 13 leaves 4, taken from position 6, "A1B2".
      // This expects the element alone on its line, without indentation. The length test keeps the
      // unsigned subtraction from wrapping on a shorter line.
      return line.size() >= 13 ? line.substr(6, line.size() - 13) : std::string();
    }
  }
  // An empty file is an error, unlike a descriptor with lines but no seal, for which "" is
  // returned and judged by the caller.
  if (!anyLine) throw std::runtime_error("El descriptor está vacío.");
  return "";
}

namespace {

EnvioFactory defaultEnvioFactory() {
  return [] {
    // Static, so the library description is built at the first call and shared by the components
    // made later.
    static const ke::com::ComponentLibrary library{
        KEENVIO::kLibraryFile, KEENVIO::kLibraryEnvironment, KEENVIO::kFactorySymbol};
    return ke::com::create<KEENVIO::_ClsEnvio>(library, KEENVIO::CLSID_ClsEnvio);
  };
}

// The target is made new and exclusively, never through a link, and is on the medium before
// the copy counts as done.
CopiaFichero defaultCopiaFichero() {
  return [](const std::string& from, const std::string& to) -> std::error_code {
    // Reads errno at the moment of the call, so it must run before any other system call can
    // change it.
    auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failure();
    // An existing entry makes this fail with EEXIST, the case copiaEntera retries. The return
    // below then leaves that entry alone, since this copy did not make it.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
      // Taken before close(), which may overwrite errno.
      const std::error_code ec = failure();
      ::close(in);
      return ec;
    }
    std::error_code ec;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ec = failure();
        break;
      }
      if (n == 0) break;
      // write() may accept fewer bytes than asked. If 40000 of 65536 are taken, the next round
      // asks for the remaining 25536 from that offset.
      for (ssize_t done = 0; done < n && !ec;) {
        const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0)
          ec = failure();
        else
          done += w;
      }
      if (ec) break;
    }
    // EINVAL means that the target does not support syncing, which is accepted; any other failure,
    // such as a late lack of room, fails the copy.
    if (!ec && ::fsync(out) != 0 && errno != EINVAL) ec = failure();
    // close() can still report a delayed write error, so its result counts, but it does not
    // replace an earlier one.
    if (::close(out) != 0 && !ec) ec = failure();
    ::close(in);
    // Reached only once this call has created the target, so what is removed is its own incomplete
    // file.
    if (ec) ::unlink(to.c_str());
    return ec;
  };
}

}  // namespace

// Returns a reference to the one maker of the program: assigning to it changes what every later
// Genera_XML uses. It is built on first use, which avoids depending on the initialisation order of
// other globals.
EnvioFactory& envioFactory() {
  static EnvioFactory factory = defaultEnvioFactory();
  return factory;
}

void resetEnvioFactory() { envioFactory() = defaultEnvioFactory(); }

// The same arrangement as envioFactory(), read by copiaEntera at each try.
CopiaFichero& copiaFichero() {
  static CopiaFichero copy = defaultCopiaFichero();
  return copy;
}

void resetCopiaFichero() { copiaFichero() = defaultCopiaFichero(); }

Exportacion::Exportacion() = default;
Exportacion::~Exportacion() = default;

// The result is false in every case, so a step can store its reason and fail in one statement. A
// later reason replaces an earlier one.
bool Exportacion::falla(std::string motivo) {
  motivo_ = std::move(motivo);
  return false;
}

void Exportacion::muestraFallo() {
  std::string text = ModIdioma::Texto(texts::kExportacionFallida);
  if (!motivo_.empty()) text += "\n" + motivo_;
  ke::shell::showMessage(ModIdioma::Texto(texts::kExportarSolicitud), text, kMensajeAviso,
                         kBotonesAceptar);
}

bool Exportacion::Existe_Base_Exportacion() const {
  std::error_code ec;
  // The two parts are joined as they stand, so gsUbiExp must end in a slash. An error while
  // looking counts as a missing template.
  return fs::is_regular_file(gsUbiExp + gsBaseExp, ec);
}

bool Exportacion::Prepara_Carpeta_Temporal() {
  const std::string folder = gsUbiTmp;
  // All the refusals come before the first removal, because the loop below deletes files from
  // whatever folder passes.
  if (folder.empty() || gsBaseExp.empty() || isRootFolder(folder) || sameFolder(folder, gsUbica) ||
      sameFolder(folder, gsUbiExp) || sameFolder(folder, gsUbiRpt)) {
    return falla(ModIdioma::Texto(texts::kCarpetaTemporalNoValida, {folder}));
  }
  auto noPreparada = [&](const std::error_code& e) {
    return falla(
        ModIdioma::Texto(texts::kCarpetaTemporalNoPreparada, {folder, Motivo_Error_Fichero(e)}));
  };
  std::error_code ec;
  if (fs::is_directory(folder, ec)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      // Folders and special files are left alone. Links are let through, and removing one takes
      // away the link and not what it points to.
      if (!entry.is_regular_file(ec) && !entry.is_symlink(ec)) continue;
      // The journal goes with its database: SQLite could take one left by an interrupted copy as
      // belonging to the fresh file of the same name and apply it.
      if (name == gsBaseExp || name == gsBaseExp + "-journal" || isExportFile(name)) {
        // remove() returning false without an error means that the entry was no longer there; this
        // too stops the preparation, reported as an input/output error.
        if (!fs::remove(entry.path(), ec) || ec) {
          return noPreparada(ec ? ec : std::make_error_code(std::errc::io_error));
        }
      }
    }
    // A folder that cannot be read gives the loop no entries, so its error shows only here.
    if (ec) return noPreparada(ec);
  } else if (!ModUtil::Crea_Directorio(withSlash(folder), "")) {
    // Asked again to learn why it cannot be made.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
      return noPreparada(ec ? ec : std::make_error_code(std::errc::io_error));
    }
  }
  // The export works on this copy, which Copia_Datos_Exportacion fills; the template itself is not
  // written to.
  fs::copy_file(gsUbiExp + gsBaseExp, withSlash(folder) + gsBaseExp,
                fs::copy_options::overwrite_existing, ec);
  return ec ? noPreparada(ec) : true;
}

bool Exportacion::Copia_Datos_Exportacion(const std::string& psNif, const std::string& psDiscrimi,
                                          const std::string& psDestino) {
  // Emptied at once and filled only after a commit, so after a failure the public list does not
  // show projects that the export database lacks.
  proyectosExportados.clear();
  KEIL05LIB::ConnectionPtr connection;
  if (!connect(connection)) return falla(ModIdioma::Texto(texts::kBaseSolicitudNoAbierta));
  bool ok = false;
  bool attached = false;
  std::vector<ProyectoExportado> proyectos;
  try {
    aseguraIndicesProyecto(*connection);
    connection->attach(psDestino, kAlias);
    attached = true;
    // A deferred transaction: the application database is read from one snapshot (so the
    // list and the rows agree) and the export database receives all or nothing.
    connection->execute("BEGIN");
    try {
      {
        // The enclosing block ends the recordset's life before the copying starts, so the list is
        // not still being read when the transaction ends.
        ke::ado::Recordset rs;
        rs.open(kSqlProyectos, connection, ke::ado::LockType::ReadOnly, {psNif, psDiscrimi});
        for (; !rs.eof(); rs.moveNext()) {
          proyectos.push_back({rs.text("DESCAYUDA"), rs.text("AYUDA"), rs.text("TITULO"),
                               rs.text("DESCRIPCION"), rs.int32("CODIGO")});
        }
      }
      // These tables name their key columns differently, so the condition is put together from
      // each entry; the values themselves go as parameters.
      for (const TablaEntidad& t : kTablasEntidad) {
        connection->copyRows("main", kAlias, t.tabla,
                             std::string(t.nif) + " = ? AND " + t.discri + " = ?",
                             {psNif, psDiscrimi});
      }
      // Driven by the list just read, so rows of projects that are not validated stay out of the
      // export database.
      for (const ProyectoExportado& p : proyectos) {
        for (const char* table : kTablasProyecto) {
          connection->copyRows("main", kAlias, table,
                               "QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_IDPRO = ?",
                               {psNif, psDiscrimi, p.CODIGO});
        }
      }
      // There is no IF NOT EXISTS: a template that already held TBQXENVIO would fail here and undo
      // the whole copy.
      connection->execute(
          "CREATE TABLE exp.TBQXENVIO (DESCAYUDA TEXT, AYUDA TEXT, TITULO TEXT, "
          "DESCRIPCION TEXT, CODIGO INTEGER)");
      for (const ProyectoExportado& p : proyectos) {
        connection->execute("INSERT INTO exp.TBQXENVIO VALUES (?, ?, ?, ?, ?)",
                            {p.DESCAYUDA, p.AYUDA, p.TITULO, p.DESCRIPCION, p.CODIGO});
      }
      connection->commit();
      ok = true;
    } catch (...) {
      // Undone here, while the connection is still open, and thrown again so that the handlers
      // below turn the error into the user's reason.
      connection->rollback();
      throw;
    }
  } catch (const ke::ado::Error& e) {
    ok = falla(ModIdioma::Texto(texts::kCopiaFallida, {ke::shell::errorDetail(e)}));
  } catch (const std::exception& e) {
    ok = falla(ModIdioma::Texto(texts::kCopiaFallida, {e.what()}));
  }
  // Only after a successful attach, and after commit or rollback has ended the transaction.
  if (attached) {
    try {
      connection->detach(kAlias);
    } catch (const std::exception&) {
      // Closing the connection below releases the attached file as well.
    }
  }
  // The export database has to be closed before Genera_XML hands it to the packaging component.
  disconnect(connection);
  if (ok) proyectosExportados = std::move(proyectos);
  return ok;
}

// Needs moEnvio and mtFicheros set by Genera_XML and cliente_ read by Genera_Exportacion. Missing
// data is thrown as Fallo, whose text Genera_XML shows without wrapping it.
std::vector<KEENVIO::T_Elemento> Exportacion::Carga_Datos_XML() {
  KEIL05LIB::T_clsRV rv;
  KEIL05LIB::T_clsPC pc;
  if (!goRV && ke::shell::objectFactory().makeKERV05)
    goRV = ke::shell::objectFactory().makeKERV05();
  if (!goRV) throw Fallo(ModIdioma::Texto(texts::kSinDatosEntidad));
  const std::string db = ke::shell::applicationDatabasePath();
  if (!goRV->Recuperar_Datos_Entidad(gsNif, gsDiscrimi, db, rv, ke::shell::workgroupPath(),
                                     gsContrasena, "")) {
    throw Fallo(ModIdioma::Texto(texts::kSinDatosEntidad));
  }
  if (!goRV->Recuperar_Datos_Persona_Contacto(gsNif, gsDiscrimi, db, pc, ke::shell::workgroupPath(),
                                              gsContrasena)) {
    throw Fallo(ModIdioma::Texto(texts::kSinPersonaContacto));
  }
  const std::string hash = moEnvio->Obten_Hash(cliente_, mtFicheros, gsUbiTmp);
  // HASH must stay the last entry, since Genera_XML takes the expected seal from the last element.
  const std::pair<const char*, std::string> items[] = {
      {"FJ", rv.DAGEFJ},
      {"NIF", rv.DAGENIF},
      {"DISCRIMINANTE", rv.DAGEDISCRI},
      {"RAZON_SOCIAL", rv.DAGERAZSOCIAL},
      {"DEPARTAMENTO", rv.DAGEDEPARTAMENTO},
      {"DIRE", rv.DAGEDOMSOCIAL},
      {"MUNI", rv.DAGEMUNSOCIAL},
      {"CP", rv.DAGECPOSSOCIAL},
      {"EMAIL", rv.DAGEEMAILSOCIAL},
      {"TFIJO", rv.DAGETFNOSOCIAL},
      {"FAX", rv.DAGEFAXSOCIAL},
      {"RESP_DNI", pc.PECODNI},
      {"RESP_DNI_LETRA", pc.PECOLETRA},
      {"RESP_NOMBRE", pc.PECONOMBRE},
      {"FECHA_GEN", gsFechaEnvio},
      {"EQUIPO_GEN", ModUtil::Obten_Nombre_Equipo()},
      {"USUARIO_GEN", ModUtil::Obten_Nombre_Usuario()},
      {"HASH", hash},
  };
  std::vector<KEENVIO::T_Elemento> out;
  // Every value is escaped: values imported from outside must neither break the descriptor
  // nor pass for its seal line.
  for (const auto& [name, value] : items) out.push_back({name, Convierte_Caracteres_XML(value)});
  return out;
}

bool Exportacion::Genera_XML() {
  try {
    try {
      // The maker can fail in two ways, by throwing or by returning null; both end as the same
      // message, with the exception's text or the library's file name as detail.
      moEnvio = envioFactory()();
    } catch (const std::exception& e) {
      return falla(ModIdioma::Texto(texts::kPaqueteNoGenerado, {e.what()}));
    }
    if (!moEnvio)
      return falla(ModIdioma::Texto(texts::kPaqueteNoGenerado, {KEENVIO::kLibraryFile}));
    const std::string suffix = "." + gsExtenBas;
    // "<=" also refuses a name that is nothing but the extension. With gsExtenBas "db", "Solic.db"
    // passes and leaves the stem "Solic", 8 - 3 = 5 characters, for the entry below.
    if (gsBaseExp.size() <= suffix.size() ||
        gsBaseExp.compare(gsBaseExp.size() - suffix.size(), suffix.size(), suffix) != 0) {
      moEnvio.reset();
      return falla(ModIdioma::Texto(texts::kExtensionBaseExportacion, {gsBaseExp, gsExtenBas}));
    }
    mtFicheros = {
        {gsUbiTmp, gsBaseExp.substr(0, gsBaseExp.size() - suffix.size()), gsExtenBas, ""}};
    const std::string base = Nombre_Base_Envio(gsFechaEnvio);
    // Empty when gsFechaEnvio is not a full stamp, for instance when Prepara_Envio has not run.
    if (base.empty()) {
      moEnvio.reset();
      return falla(ModIdioma::Texto(texts::kPaqueteNoGenerado, {gsFechaEnvio}));
    }
    // The package path checked below and gsFicheroEnvio both end in gsExtenXmlC, so the component
    // has to be told the same extension before it generates anything.
    moEnvio->Extension_Paquete(gsExtenXmlC);
    const std::vector<KEENVIO::T_Elemento> elementos = Carga_Datos_XML();
    // This is the escaped value, the form to compare with the text that Lee_Hash_XML cuts from the
    // raw line.
    const std::string seal = elementos.back()[1];
    moEnvio->Genera_Solicitud(elementos, mtFicheros, gsUbiTmp, kTituloSolicitud);
    moEnvio->Finaliza_Solicitud(gsUbiTmp);
    // Released before its output is read back. The failing exits above and the handlers below
    // reset it too, so no component outlives this call.
    moEnvio.reset();
    // What the receiver reads must be XML and carry the seal just computed; otherwise the
    // package is not one to deliver, and it is removed so that nobody sends it by hand.
    const std::string descriptor = withSlash(gsUbiTmp) + base + ".xml";
    const std::string paquete = withSlash(gsUbiTmp) + base + "." + gsExtenXmlC;
    std::error_code ignored;
    // Checked before the seal, because Lee_Hash_XML only searches lines and would find a seal in a
    // broken document as well.
    if (const std::string error = Comprueba_Descriptor(descriptor); !error.empty()) {
      fs::remove(paquete, ignored);
      return falla(ModIdioma::Texto(texts::kDescriptorNoValido, {error}));
    }
    const std::string leido = Lee_Hash_XML(descriptor);
    // The empty case is tested apart: an empty seal on both sides would otherwise compare as
    // equal.
    if (leido.empty() || leido != seal) {
      fs::remove(paquete, ignored);
      return falla(ModIdioma::Texto(texts::kSelloDistinto));
    }
    // Set only when every check has passed, so a failed attempt does not change the seal of an
    // earlier export.
    gsHash = leido;
    return true;
  } catch (const Fallo& e) {
    // Fallo derives from runtime_error, so it has to be caught before the general handler, which
    // would wrap its finished text in a second message.
    moEnvio.reset();
    return falla(e.what());
  } catch (const std::exception& e) {
    moEnvio.reset();
    return falla(ModIdioma::Texto(texts::kPaqueteNoGenerado, {e.what()}));
  }
}

bool Exportacion::Genera_Exportacion() {
  // Otherwise the reason of an earlier attempt could appear under this one's message.
  motivo_.clear();
  cliente_ = leeExporta("CLIENTE");
  // Exactly three unaccented letters: "ABC" passes, "AB1" and "ABCD" do not. The explicit ranges
  // keep the result independent of the locale.
  const bool clienteValido =
      cliente_.size() == 3 && std::all_of(cliente_.begin(), cliente_.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
  if (!clienteValido) {
    mensaje(texts::kClienteNoConfigurado);
    return false;
  }
  // The chain stops at the first step that returns false, and that step has already stored the
  // reason shown below.
  if (!Existe_Base_Exportacion()) {
    falla(ModIdioma::Texto(texts::kFaltaPlantilla, {gsUbiExp + gsBaseExp}));
  } else if (Prepara_Carpeta_Temporal() &&
             Copia_Datos_Exportacion(gsNif, gsDiscrimi, withSlash(gsUbiTmp) + gsBaseExp) &&
             Genera_XML()) {
    return true;
  }
  muestraFallo();
  return false;
}

// A failed connection or query also gives false, so the caller treats it like an entity without an
// account.
bool Exportacion::Existe_Cuenta_Solicitud() {
  KEIL05LIB::ConnectionPtr connection;
  if (!connect(connection)) return false;
  bool found = false;
  KEIL05LIB::RecordsetPtr rs;
  if (goADO->RsADO(rs, connection,
                   "SELECT QXKENIF FROM TBQXILCB WHERE QXKENIF = ? AND QXKEDISCRI = ?",
                   KEIL05LIB::T_Bloqueo::Solo_Lectura, {gsNif, gsDiscrimi}) == 0 &&
      rs) {
    found = !rs->eof();
  }
  // The recordset is let go before the connection it reads from is closed.
  rs.reset();
  disconnect(connection);
  return found;
}

bool Exportacion::Copia_A_Disquete() {
  const std::string disco = withSlash(leeExporta("UBIDISQ"));
  // Each failure is told by its own message first; 5027 repeats it under its line.
  auto aviso = [&](int texto) {
    mensaje(texto);
    return falla(ModIdioma::Texto(texto));
  };
  std::error_code ec;
  if (disco.empty() || !fs::is_directory(disco, ec)) return aviso(texts::kDisqueteIncorrecto);
  auto report = [&](const std::error_code& e) {
    // Sorts the error into the three diskette messages: no room counts as "not empty", a refused
    // write as protected, and a missing folder or device as a wrong diskette. Other codes get a
    // detailed message and a system error box.
    const int code = e.value();
    if (code == ENOSPC || code == EDQUOT || code == EFBIG) return aviso(texts::kDisqueteNoVacio);
    if (code == EROFS || code == EACCES || code == EPERM) return aviso(texts::kDisqueteProtegido);
    if (code == ENOENT || code == ENOTDIR || code == EIO || code == ENXIO || code == ENODEV ||
        code == ENOMEDIUM) {
      return aviso(texts::kDisqueteIncorrecto);
    }
    const std::string motivo = Motivo_Error_Fichero(e);
    const std::string detail = ke::shell::errorDetail(code, motivo);
    ke::shell::showMessage(ModIdioma::Texto(texts::kExportarSolicitud),
                           ModIdioma::Texto(texts::kErrorOperacion) + detail, kMensajeAviso,
                           kBotonesAceptar);
    ke::shell::showSystemError(ke::shell::kProductName, detail);
    return falla(ModIdioma::Texto(texts::kCopiaPaqueteFallida, {disco, motivo}));
  };
  // What an earlier export left there does not make the diskette "not empty".
  quitaTemporales(disco);
  // Only files make the diskette "not empty"; folders on it are left alone.
  for (const fs::directory_entry& entry : fs::directory_iterator(disco, ec)) {
    // A code of its own keeps this test from overwriting the iteration's error in ec. An entry
    // whose kind cannot be read counts as a file, so the copy is refused.
    std::error_code kind;
    if (!entry.is_directory(kind)) return aviso(texts::kDisqueteNoVacio);
  }
  if (ec) return report(ec);
  // The source was written by Genera_XML under the stamp's name, the same one Prepara_Envio put
  // into gsFicheroEnvio.
  ec = copiaEntera(withSlash(gsUbiTmp) + gsFicheroEnvio, disco + gsFicheroEnvio);
  if (ec) return report(ec);
  return true;
}

bool Exportacion::Copia_A_Carpeta_Envio() {
  auto motivo = [&](int texto, const std::error_code& e) {
    // Gets its own message because the folder name comes from the entity's company and department
    // names, which may exceed what the file system allows.
    if (e == std::errc::filename_too_long) {
      return falla(ModIdioma::Texto(texts::kNombreCarpetaLargo, {gsRutaEnvio}));
    }
    return falla(ModIdioma::Texto(texto, {gsRutaEnvio, Motivo_Error_Fichero(e)}));
  };
  std::error_code ec;
  if (!fs::is_directory(gsRutaEnvio, ec) && !ModUtil::Crea_Directorio(withSlash(gsRutaEnvio), "")) {
    // Asked again to learn why it cannot be made.
    fs::create_directories(gsRutaEnvio, ec);
    if (ec || !fs::is_directory(gsRutaEnvio)) {
      return motivo(texts::kCarpetaEnvioNoCreada,
                    ec ? ec : std::make_error_code(std::errc::io_error));
    }
  }
  // Unlike the diskette, this folder may already hold files: earlier packages have other stamps in
  // their names and remain beside the new one.
  ec = copiaEntera(withSlash(gsUbiTmp) + gsFicheroEnvio, withSlash(gsRutaEnvio) + gsFicheroEnvio);
  return ec ? motivo(texts::kCopiaPaqueteFallida, ec) : true;
}

bool Exportacion::Recupera_Ultima_Exportacion() {
  // Cleared before connecting, so a failure does not leave the data of another entity on show.
  msUbicacion.clear();
  msFichero.clear();
  msFechaExp.clear();
  KEIL05LIB::ConnectionPtr connection;
  if (!connect(connection)) return false;
  bool found = false;
  KEIL05LIB::RecordsetPtr rs;
  if (goADO->RsADO(rs, connection,
                   "SELECT UBICACION, FICHERO, FECHAEXP FROM EXPORTA WHERE NIF = ? AND DISCRI = ?",
                   KEIL05LIB::T_Bloqueo::Sin_Bloqueo, {gsNif, gsDiscrimi}) == 0 &&
      rs && !rs->eof()) {
    try {
      msUbicacion = rs->text("UBICACION");
      msFichero = rs->text("FICHERO");
      msFechaExp = rs->text("FECHAEXP");
      found = true;
    } catch (const ke::ado::Error&) {
      msUbicacion.clear();  // a row that cannot be read shows as no export
      msFichero.clear();
      msFechaExp.clear();
    }
  }
  rs.reset();
  disconnect(connection);
  return found;
}

// Writes the ms members as they stand, so the caller must have filled them. One row is kept per
// NIF and DISCRI: a second export updates it, which needs a unique key on those two columns.
bool Exportacion::Graba_Ultima_Exportacion() {
  KEIL05LIB::ConnectionPtr connection;
  if (!connect(connection)) return false;
  bool ok = false;
  try {
    connection->execute(
        "INSERT INTO EXPORTA (NIF, DISCRI, UBICACION, FICHERO, FECHAEXP) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (NIF, DISCRI) DO UPDATE SET UBICACION = excluded.UBICACION, "
        "FICHERO = excluded.FICHERO, FECHAEXP = excluded.FECHAEXP",
        {gsNif, gsDiscrimi, msUbicacion, msFichero, msFechaExp});
    ok = true;
  } catch (const ke::ado::Error&) {
    ok = false;  // the caller tells the user
  }
  disconnect(connection);
  return ok;
}

Exportacion::Resultado Exportacion::Exportar(const Dialogos& dialogos) {
  if (!Existe_Cuenta_Solicitud()) {
    // The export does not go on after the account choice; the user has to start it again.
    if (dialogos.muestraFrmSelCu) dialogos.muestraFrmSelCu();
    return Resultado::SinCuenta;
  }
  // Reset before the dialog so that closing it without a choice, or having no dialog, ends as
  // Cancelada instead of reusing the last choice. "1" selects the diskette and "2" the sending
  // folder.
  gsTipoEnvio = "-1";
  if (dialogos.muestraFrmTiEnv) dialogos.muestraFrmTiEnv();
  const bool disquete = gsTipoEnvio == "1";
  if (!disquete && gsTipoEnvio != "2") return Resultado::Cancelada;
  // Genera_Exportacion has already shown its message; a second muestraFallo() here would repeat
  // it. The copies below leave that call to this method.
  if (!Genera_Exportacion()) return Resultado::Fallida;
  if (!(disquete ? Copia_A_Disquete() : Copia_A_Carpeta_Envio())) {
    muestraFallo();
    return Resultado::Fallida;
  }
  // Filled only once the package is at its destination, so the labels and the EXPORTA row do not
  // name a delivery that failed.
  msUbicacion = disquete ? withSlash(leeExporta("UBIDISQ")) : gsRutaEnvio;
  msFichero = gsFicheroEnvio;
  msFechaExp = gsFechaEnvio;
  // The package is already delivered, so a row that cannot be written only adds a warning, and the
  // result is still Completada.
  const bool grabada = Graba_Ultima_Exportacion();
  if (dialogos.muestraUltimaExportacion) dialogos.muestraUltimaExportacion();
  if (!grabada) mensaje(texts::kUltimaExportacionNoGrabada);
  ke::shell::showTextMessage(texts::kExportarSolicitud, texts::kExportacionCompletada,
                             kMensajeInformacion, kBotonesAceptar);
  // Comes last, when files, row and messages are done, so the outcome does not depend on the
  // printing.
  if (dialogos.imprimeSolicitud) dialogos.imprimeSolicitud();
  return Resultado::Completada;
}

}  // namespace ke::exporting
