/*
 * Locates the configuration file, obtains the cipher key and loads the settings into ModVar. The
 * overloads that look at the process's own arguments or environment only gather their input and
 * pass it to those that take it as parameters, where the rules are. Lee_Configuracion needs
 * gsFicheroIni set beforehand, and that path also decides the folder in which the key file is
 * sought.
 */
#include "app/shell/configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/shell/mod_ini.h"
#include "app/shell/mod_util.h"
#include "app/shell/module_state.h"
#include "app/shell/text_utf8.h"

namespace ke::shell {

std::string resolveIniPath(const std::vector<std::string>& args, const char* environmentValue,
                           const std::string& folder) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--ini" && i + 1 < args.size() && !args[i + 1].empty()) return args[i + 1];
    // The 6 is the length of "--ini=", so the option without a path is passed over and the search
    // goes on.
    if (a.rfind("--ini=", 0) == 0 && a.size() > 6) return a.substr(6);
  }
  if (environmentValue != nullptr && *environmentValue != '\0') return environmentValue;
  return folder + kIniFileName;
}

std::string resolveIniPath(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty text, as a std::string cannot be built from a null pointer.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return resolveIniPath(args, std::getenv(kIniEnvironment), programFolder());
}

std::string programFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // With "" the default in resolveIniPath is the bare file name, relative to the working
  // directory.
  if (ec) return "";
  return ModUtil::Obten_Carpeta(exe.string());
}

// Gives one byte per character: "ñ" comes in as the UTF-8 bytes C3 B1 and leaves as F1. A text
// that is not valid UTF-8, or has a character above FF, is returned byte for byte.
std::string keyCodes(std::string_view text) {
  std::u32string cps;
  if (utf8::decode(text, cps)) {
    std::string codes;
    for (char32_t c : cps) {
      if (c > 0xFF) return std::string(text);
      codes.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return codes;
  }
  return std::string(text);
}

namespace {

std::string dropLineEnd(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::optional<std::string> readKeyFile(const std::string& path) {
  // O_NOFOLLOW makes the open fail on a link. The checks that follow use the open descriptor, so
  // they concern the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 4096) {
    ::close(fd);
    return std::nullopt;
  }
  // For example, mode 0640 passes and 0644 does not.
  if ((st.st_mode & (S_IRWXO | S_IWGRP | S_IXGRP)) != 0) {
    ::close(fd);
    syslog(LOG_WARNING, "KEIL05: the cipher key file is open to other users and was not used");
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  // A read may deliver less than was asked, so it is repeated until the size is reached or the
  // file ends.
  while (got < content.size()) {
    const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  content.resize(got);
  content = dropLineEnd(std::move(content));
  // A file holding nothing but a line end counts as no key.
  if (content.empty()) return std::nullopt;
  return content;
}

}  // namespace

std::optional<std::string> cipherKey(const std::string& iniPath, const char* environmentValue) {
  if (environmentValue != nullptr && *environmentValue != '\0') return keyCodes(environmentValue);
  const std::optional<std::string> fromFile =
      readKeyFile(ModUtil::Obten_Carpeta(iniPath) + kKeyFileName);
  if (!fromFile) return std::nullopt;
  return keyCodes(*fromFile);
}

std::optional<std::string> cipherKey(const std::string& iniPath) {
  return cipherKey(iniPath, std::getenv(kKeyEnvironment));
}

}  // namespace ke::shell

namespace MDIIL05 {

bool Lee_Configuracion() {
  using namespace ModVar;
  const std::string& ini = gsFicheroIni;
  const auto read = [&ini](const char* section, const char* key) {
    return ModIni::Lee_Ini(section, key, ini);
  };

  gsNetConfig = read("Parametros", "NETCONFIG");
  gsUbica = read("Parametros", "UBICA");
  // Read before the database names below, which end with it.
  gsExtenBas = read("Parametros", "EXTENBAS");
  gsBaseIL = read("Parametros", "BASIL") + "." + gsExtenBas;
  gsBaseAX = read("Parametros", "BASAX") + "." + gsExtenBas;
  gsBasSys = read("Parametros", "BASSYS");
  const std::string enciphered = read("Parametros", "BASPWD");
  // Stays true when no password is configured, since no key is needed then.
  bool keyFound = true;
  // Emptied first, so that a repeated reading that finds no key does not keep the former password.
  gsContrasena.clear();
  if (!enciphered.empty()) {
    const std::optional<std::string> key = ke::shell::cipherKey(ini);
    if (key) {
      gsContrasena = ModUtil::Cifra_Cadena(*key, enciphered, 2);
    } else {
      keyFound = false;
      syslog(LOG_WARNING, "KEIL05: no cipher key found; the database password is left empty");
    }
  }
  gsRutaImporta = read("Importa", "RUTA");
  gsBaseExp = read("Exporta", "BASEXP") + "." + gsExtenBas;
  gsUbiExp = read("Exporta", "UBIEXP");
  gsUbiTmp = read("Exporta", "UBITMP");
  read("Exporta", "NOMBREXML");  // read and not used
  gsExtenXmlC = read("Exporta", "EXTENXMLC");
  gsUbiRpt = read("Informe", "UBIRPT");
  gsServicio = read("CODIGOS", "SERIL");
  gsTipo = read("CODIGOS", "TIPIL");
  read("CODIGOS", "SUBIL");  // read and not used: the subtype is always "IL"
  gsAnio = read("CODIGOS", "AÑO");
  return keyFound;
}

}  // namespace MDIIL05
