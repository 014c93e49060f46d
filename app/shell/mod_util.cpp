/*
 * Gathers small helpers for text, folders, system names and the stored password. Upper-casing and
 * reversing work on code points and fall back to bytes when the text is not UTF-8. Crea_Directorio
 * uses the reversal to split a path and calls itself for missing parents. Contrasena_Guardable
 * runs the cipher both ways and asks ModIni whether the file would keep the result.
 */
#include "app/shell/mod_util.h"

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/shell/mod_ini.h"
#include "app/shell/text_utf8.h"

namespace ModUtil {

namespace fs = std::filesystem;

char32_t Convierte_Mayusculas(char32_t pcTecla) {
  if (pcTecla >= U'a' && pcTecla <= U'z') return pcTecla - 32;
  switch (pcTecla) {
    case 225:
      return 193;  // á Á
    case 231:
      return 199;  // ç Ç
    case 233:
      return 201;  // é É
    case 237:
      return 205;  // í Í
    case 241:
      return 209;  // ñ Ñ
    case 243:
      return 211;  // ó Ó
    case 250:
      return 218;  // ú Ú
    case 252:
      return 220;  // ü Ü
    default:
      return pcTecla;
  }
}

std::string Convierte_Mayusculas_Texto(std::string_view psTexto) {
  std::u32string cps;
  if (!ke::shell::utf8::decode(psTexto, cps)) {
    // Not UTF-8: only the ASCII letters can be recognised safely.
    std::string out(psTexto);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
  }
  for (char32_t& c : cps) c = Convierte_Mayusculas(c);
  return ke::shell::utf8::encode(cps);
}

void Espera(double pdSegundos) {
  // Written as a negation so that NaN, which fails every comparison, returns here too.
  if (!(pdSegundos > 0)) return;
  const auto ms = static_cast<long long>(std::llround(pdSegundos * 1000.0));
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string Invierte_Cadena(const std::string& psTexto) {
  std::u32string cps;
  if (ke::shell::utf8::decode(psTexto, cps)) {
    std::reverse(cps.begin(), cps.end());
    return ke::shell::utf8::encode(cps);
  }
  return std::string(psTexto.rbegin(), psTexto.rend());
}

bool Crea_Directorio(const std::string& psPadre, const std::string& psNombre) {
  std::error_code ec;
  if (!fs::is_directory(psPadre, ec)) {
    // Split off the parent's last folder (its trailing separator skipped) and create it inside
    // the parent's own parent, which creates the missing levels from the top down.
    const std::string reversed = Invierte_Cadena(psPadre);
    // The search starts at 1 to skip the trailing separator: "/a/b/" reversed is "/b/a/", the cut
    // is 2, and the parts turned back are "b/" and "/a/".
    const std::size_t cut = reversed.size() > 1 ? reversed.find('/', 1) : std::string::npos;
    // With no further separator there is no parent left to create, which also ends the recursion.
    if (cut == std::string::npos) return false;
    const std::string lastFolder = Invierte_Cadena(reversed.substr(0, cut));
    const std::string grandParent = Invierte_Cadena(reversed.substr(cut));
    // The result is not needed, since the steps below find out from the disk whether the parent is
    // there.
    Crea_Directorio(grandParent, lastFolder);
  }
  if (!psNombre.empty()) {
    // The two parts are joined as they stand, so psPadre must end with its separator.
    return fs::create_directory(psPadre + psNombre, ec) && !ec;
  }
  return fs::is_directory(psPadre, ec);
}

std::string Obten_Nombre_Equipo() {
  std::vector<char> buffer(100, '\0');
  // The last byte is withheld from the call and stays zero, so even a name that fills the buffer
  // is terminated.
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return "DEFAULT";
  return ke::shell::nameOrDefault(std::string_view(buffer.data(), buffer.size()));
}

std::string Obten_Nombre_Usuario() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null. The
  // name found points into buffer, so it is copied before the function ends.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr) {
    return "DEFAULT";
  }
  return ke::shell::nameOrDefault(found->pw_name);
}

std::string Obten_Nombre_Fichero(const std::string& psRuta) {
  const std::size_t slash = psRuta.rfind('/');
  if (slash == std::string::npos) return psRuta;
  return psRuta.substr(slash + 1);
}

std::string Obten_Carpeta(const std::string& psRuta) {
  const std::size_t slash = psRuta.rfind('/');
  if (slash == std::string::npos) return "";
  // Keeping the separator means that this part and Obten_Nombre_Fichero joined give the path
  // again: "/a/" and "b.txt".
  return psRuta.substr(0, slash + 1);
}

std::string Cifra_Cadena(const std::string& psClave, const std::string& psTexto, int piModo) {
  if (psTexto.empty() || psClave.empty() || (piModo != 1 && piModo != 2)) return "";
  const std::size_t keyLength = psClave.size();
  std::string result;
  result.reserve(psTexto.size());
  std::size_t p = 0;
  for (char ch : psTexto) {
    ++p;
    // A key "abc" is used as a, b, a, b; with one character p returns to 1 each time.
    if (p >= keyLength) p = 1;
    // Bytes from 128 up could be negative as plain char, which would upset the sums and their
    // wrap.
    const int t = static_cast<unsigned char>(ch);
    const int k = static_cast<unsigned char>(psClave[p - 1]);
    int c;
    if (piModo == 1) {
      c = t + k;
      // 200 + 100 = 300 wraps to 45; deciphering takes 45 - 100 = -55 back up to 200.
      if (c > 255) c -= 255;
    } else {
      c = t - k;
      if (c < 0) c += 255;
    }
    result.push_back(static_cast<char>(static_cast<unsigned char>(c)));
  }
  return result;
}

bool Contrasena_Guardable(const std::string& psClave, const std::string& psContrasena) {
  if (psContrasena.empty()) return true;
  if (psClave.empty() || psContrasena.find('\0') != std::string::npos) return false;
  const std::string enciphered = Cifra_Cadena(psClave, psContrasena, 1);
  // Both tests are needed: the first covers what the file does to the enciphered text, the second
  // what the cipher itself fails to restore.
  return ModIni::Valor_Legible(enciphered) && Cifra_Cadena(psClave, enciphered, 2) == psContrasena;
}

}  // namespace ModUtil

namespace ke::shell {

std::string nameOrDefault(std::string_view raw) {
  // The buffer may be longer than the name; the bytes from the first NUL on must not count as part
  // of it.
  const std::size_t nul = raw.find('\0');
  if (nul != std::string_view::npos) raw = raw.substr(0, nul);
  raw = utf8::trimBlanks(raw);
  return raw.empty() ? std::string("DEFAULT") : std::string(raw);
}

}  // namespace ke::shell
