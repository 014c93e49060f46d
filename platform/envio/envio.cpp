/*
 * Seals a set of files and packs them, with an XML descriptor, into one zip archive. Obten_Hash
 * gives a SHA-256 seal that the caller places in a HASH element; Genera_Solicitud checks the
 * elements and files and keeps copies of them; Finaliza_Solicitud writes the descriptor and the
 * archive from those copies. The last two share pending_, folder_ and baseName_, so they must run
 * in that order and name the same folder. The files are read from disk once for the seal and again
 * for the archive, so they must stay unchanged between the two. Faults found here are thrown as
 * std::runtime_error through fail.
 */
#include "platform/envio/envio.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/xml/xml_text.h"

namespace KEENVIO {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// The request's attribute values: the title is the caller's fixed text and the names are the
// package's own files, so control characters are written as given.
std::string attribute(const std::string& text) {
  return ke::xml::escape(text, ke::xml::ControlCharacters::Kept);
}

// An empty folder stays empty, which keeps a path relative instead of turning it into one from the
// root. "/a" and "/a/" both give "/a/", so Finaliza_Solicitud can compare folders as plain text.
std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string fileName(const T_FicheroEnvio& f) { return f.Nombre + "." + f.Extension; }

// Accepts ASCII-style names without a colon. Names that begin with "xml" in any case are refused
// because XML reserves them; the size test comes first so that name[2] exists.
bool isXmlName(const std::string& name) {
  if (name.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return name.size() < 3 || !(std::tolower(name[0]) == 'x' && std::tolower(name[1]) == 'm' &&
                              std::tolower(name[2]) == 'l');
}

// A plain file name part: not empty, no separator, not "." or "..".
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Both parts are required, so a file without an extension is refused, while an extension with an
// inner dot such as "tar.gz" passes.
void checkFiles(const std::vector<T_FicheroEnvio>& files) {
  if (files.empty()) fail("No se ha indicado ningún fichero.");
  for (const T_FicheroEnvio& f : files) {
    if (!isPlainName(f.Nombre) || !isPlainName(f.Extension)) {
      fail("Nombre de fichero no válido: " + fileName(f) + ".");
    }
  }
}

// A file's own Carpeta wins over the shared folder. Sealing and packing both resolve paths here,
// so the same arguments lead to the same file.
std::string filePath(const T_FicheroEnvio& f, const std::string& folder) {
  return withSlash(f.Carpeta.empty() ? folder : f.Carpeta) + fileName(f);
}

struct DigestDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

// Only the shape is checked, not the ranges: "12/34/5678 90:12:34" passes and gives
// "QXKEIL783412901234". The length is tested first, so shape is not indexed past its end.
std::string baseNameOf(const std::string& s) {
  // dd/mm/yyyy hh:mm:ss
  static const char* shape = "99/99/9999 99:99:99";
  bool ok = s.size() == 19;
  for (std::size_t i = 0; ok && i < s.size(); ++i) {
    ok = shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == shape[i];
  }
  if (!ok) fail("La fecha de generación no es válida.");
  return "QXKEIL" + s.substr(8, 2) + s.substr(3, 2) + s.substr(0, 2) + s.substr(11, 2) +
         s.substr(14, 2) + s.substr(17, 2);
}

// Must be called before Finaliza_Solicitud, and the value stays for later requests. A dot is
// refused here, as the extension is joined to the base name with one.
void ClsEnvio::Extension_Paquete(const std::string& psExtension) {
  if (!isPlainName(psExtension) || psExtension.find('.') != std::string::npos) {
    fail("La extensión del paquete no es válida.");
  }
  extension_ = psExtension;
}

std::string ClsEnvio::Obten_Hash(const std::string& psCliente,
                                 const std::vector<T_FicheroEnvio>& ptFicheros,
                                 const std::string& psCarpeta) {
  if (psCliente.size() != 3 || !std::all_of(psCliente.begin(), psCliente.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      })) {
    fail("El código de cliente debe tener tres letras.");
  }
  checkFiles(ptFicheros);
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
    fail("No se puede calcular el sello.");
  auto feed = [&](const void* data, std::size_t size) {
    if (EVP_DigestUpdate(ctx.get(), data, size) != 1) fail("No se puede calcular el sello.");
  };
  // The digest runs over the client code and then the files in list order, so a change of letter
  // case or of file order changes the seal. Folders do not enter it.
  feed(psCliente.data(), psCliente.size());
  for (const T_FicheroEnvio& f : ptFicheros) {
    const std::string path = filePath(f, psCarpeta);
    std::error_code ec;
    // The error_code overload does not throw: a missing path and a directory both come back as
    // false and get the same message.
    if (!fs::is_regular_file(path, ec)) fail("No se encuentra el fichero " + fileName(f) + ".");
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("No se puede leer el fichero " + fileName(f) + ".");
    // The size is the number of bytes fed, so that it always matches the bytes sealed.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail("No se puede leer el fichero " + fileName(f) + ".");
    // The name and size in front of the content mark where each file begins and ends: a.txt
    // holding "xyz" adds "a.txt\n3\nxyz".
    const std::string head = fileName(f) + "\n" + std::to_string(bytes.size()) + "\n";
    feed(head.data(), head.size());
    feed(bytes.data(), bytes.size());
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) fail("No se puede calcular el sello.");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xF];
  }
  return out;
}

std::int32_t ClsEnvio::Genera_Solicitud(const std::vector<T_Elemento>& ptElementos,
                                        const std::vector<T_FicheroEnvio>& ptFicheros,
                                        const std::string& psCarpeta, const std::string& psTitulo) {
  // Dropped before the checks, so a call that throws also cancels a request prepared earlier.
  pending_ = false;
  checkFiles(ptFicheros);
  std::string stamp;
  bool hasHash = false;
  for (const T_Elemento& e : ptElementos) {
    if (e.size() != 2 || !isXmlName(e[0])) fail("Elemento de la solicitud no válido.");
    // Element values go into the descriptor as given, so the caller must have escaped them
    // already.
    if (e[1].find('<') != std::string::npos) {
      fail("El valor del elemento " + e[0] + " no está preparado para XML.");
    }
    // When an element is repeated the last one counts. Without FECHA_GEN the stamp stays empty and
    // baseNameOf throws.
    if (e[0] == "FECHA_GEN") stamp = e[1];
    if (e[0] == "HASH") hasHash = !e[1].empty();
  }
  if (!hasHash) fail("La solicitud no lleva sello.");
  baseName_ = baseNameOf(stamp);
  elements_ = ptElementos;
  files_ = ptFicheros;
  folder_ = withSlash(psCarpeta);
  title_ = psTitulo;
  pending_ = true;
  return 0;
}

namespace {

// The file is made new: whatever stands at its name (a link planted in the working folder
// included) is removed, never followed, so the descriptor cannot be written anywhere else.
bool writeNewFile(const std::string& path, const std::string& text) {
  // Nothing standing at the name is the normal case, so ENOENT is not a failure.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by a
  // signal is repeated.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The result of close counts too, since some file systems report a failed write only there.
  const bool closed = ::close(fd) == 0;
  return done == text.size() && closed;
}

}  // namespace

std::int32_t ClsEnvio::Finaliza_Solicitud(const std::string& psCarpeta) {
  if (!pending_ || withSlash(psCarpeta) != folder_) fail("No hay ninguna solicitud preparada.");
  if (extension_.empty()) fail("No se ha indicado la extensión del paquete.");
  // Cleared before anything is written: each preparation serves one attempt, and after a failure
  // Genera_Solicitud must run again. A missing extension is found earlier and leaves the request
  // prepared.
  pending_ = false;
  const std::string xmlName = baseName_ + ".xml";
  const std::string xmlPath = folder_ + xmlName;
  {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    text += "<SOLICITUD TITULO=\"" + attribute(title_) + "\">\r\n";
    for (const T_Elemento& e : elements_) text += "<" + e[0] + ">" + e[1] + "</" + e[0] + ">\r\n";
    text += "<FICHEROS>";
    for (const T_FicheroEnvio& f : files_) {
      text += "<FICHERO NOMBRE=\"" + attribute(f.Nombre) + "\" EXTENSION=\"" +
              attribute(f.Extension) + "\"/>";
    }
    text += "</FICHEROS>\r\n</SOLICITUD>\r\n";
    if (!writeNewFile(xmlPath, text)) fail("No se puede escribir el descriptor " + xmlName + ".");
  }

  const std::string packagePath = folder_ + baseName_ + "." + extension_;
  // The archive grows under a ".part" name and is renamed when complete, so a half-written one
  // does not appear under the package name.
  const std::string partPath = packagePath + ".part";
  std::error_code ec;
  fs::remove(partPath, ec);
  int zerr = 0;
  zip_t* zip = zip_open(partPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!zip) fail("No se puede crear el paquete.");
  // Does not return, because fail throws. zip_discard frees the archive without writing it, which
  // is still valid after a failed zip_close.
  auto abandon = [&](const std::string& why) {
    zip_discard(zip);
    fs::remove(partPath, ec);
    fail(why);
  };
  auto add = [&](const std::string& path, const std::string& name) {
    // The source only notes the path; the content is read in zip_close, so the files must exist
    // until then. A successful zip_file_add takes the source over, and after a failed one it must
    // be freed here.
    zip_source_t* src = zip_source_file(zip, path.c_str(), 0, -1);
    if (!src) abandon("No se puede leer el fichero " + name + ".");
    if (zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(src);
      abandon("No se puede añadir " + name + " al paquete.");
    }
  };
  for (const T_FicheroEnvio& f : files_) add(filePath(f, folder_), fileName(f));
  add(xmlPath, xmlName);
  if (zip_close(zip) != 0) abandon("No se puede escribir el paquete.");
  fs::rename(partPath, packagePath, ec);
  if (ec) {
    fs::remove(partPath, ec);
    fail("No se puede escribir el paquete.");
  }
  return 0;
}

}  // namespace KEENVIO
