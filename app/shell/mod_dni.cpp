/*
 * Checks and computes the control character of Spanish identifications. An id is cut into fixed
 * parts by divide, and its first character picks the rule: "0" leads to the person check
 * (remainder by 23), a space to the entity check (weighted digit sum), and anything else passes
 * unchecked. Valida_NIF adds the message to the result of Comprueba_NIF, while Calcula_Letra_NIF
 * derives the letter for persons only.
 */
#include "app/shell/mod_dni.h"

#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_util.h"
#include "app/shell/text_ids.h"
#include "app/shell/text_utf8.h"

namespace ModDNI {
namespace {

// Indexed by the remainder by 23, so both the order and the count of 23 letters are part of the
// rule.
constexpr std::u32string_view kLetrasDNI = U"TRWAGMYFPDXBNJZSQVHLCKET";
// Indexed by the control digit: 0 gives J, 1 gives A, 9 gives I.
constexpr std::u32string_view kLetrasCIF = U"JABCDEFGHI";

// The parts of an identification, 1-based as the rules count them; a part beyond the end of
// the text is as much as is there.
struct Partes {
  std::u32string id;
  std::u32string marca;       // character 1
  std::u32string numero;      // characters 2 to 9
  std::u32string digitosCIF;  // characters 2 to 8
  std::u32string numeroNIE;   // characters 3 to 9
  std::u32string ultimo;      // the last character
};

std::u32string mid(const std::u32string& s, std::size_t start1, std::size_t length) {
  // substr throws when its start lies beyond the end, so a short id must yield an empty part here.
  if (start1 - 1 >= s.size()) return {};
  return s.substr(start1 - 1, length);
}

Partes divide(const std::string& id) {
  Partes p;
  // Split by code points, not bytes, so that positions and the length limit count characters even
  // with accented text.
  p.id = ke::shell::utf8::toCodePoints(id);
  p.marca = mid(p.id, 1, 1);
  p.numero = mid(p.id, 2, 8);
  p.digitosCIF = mid(p.id, 2, 7);
  p.numeroNIE = mid(p.id, 3, 7);
  // The guard matters: on an empty id, size() - 1 would wrap round.
  if (!p.id.empty()) p.ultimo = p.id.substr(p.id.size() - 1);
  return p;
}

std::u32string mayusculas(std::u32string s) {
  for (char32_t& c : s) c = ModUtil::Convierte_Mayusculas(c);
  return s;
}

char32_t primeraMayuscula(const std::u32string& numero) {
  return numero.empty() ? U'\0' : ModUtil::Convierte_Mayusculas(numero.front());
}

bool esXTW(char32_t c) { return c == U'X' || c == U'T' || c == U'W'; }
bool esDigito(char32_t c) { return c >= U'0' && c <= U'9'; }

std::u32string letraDNI(std::int64_t valor) {
  // Valor_Numero is never negative, so the remainder stays within 0 to 22 and a letter always
  // comes back. For 12345678 it is 14, which gives Z.
  return ke::shell::utf8::toCodePoints(Letra_DNI(static_cast<std::int16_t>(valor % 23)));
}

std::int16_t compruebaPersona(bool& nie, const Partes& p, const std::u32string& letra) {
  const char32_t primera = primeraMayuscula(p.numero);
  // A foreigner's id starts with a letter, so its number is characters 3 to 9: "0X1234567" gives
  // 1234567, remainder 19, letter L.
  if (nie) {
    if (!esXTW(primera)) return kNieSinLetraInicial;
    return letraDNI(Valor_Numero(p.numeroNIE)) == letra ? kCorrecto : kNieLetraErronea;
  }
  // An empty number is read as a null character, fails each test below and ends as
  // kInicioNoValido.
  if (esDigito(p.numero.empty() ? U'\0' : p.numero.front())) {
    return letraDNI(Valor_Numero(p.numero)) == letra ? kCorrecto : kDniErroneo;
  }
  if (primera == U'K' || primera == U'L') {
    return letraDNI(Valor_Numero(p.numeroNIE)) == letra ? kCorrecto : kKLLetraErronea;
  }
  return kInicioNoValido;
}

std::int16_t compruebaEntidad(const std::u32string& fj, const Partes& p) {
  // Missing or non-digit characters count as 0.
  int d[7] = {0, 0, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < 7 && i < p.digitosCIF.size(); ++i) {
    if (esDigito(p.digitosCIF[i])) d[i] = static_cast<int>(p.digitosCIF[i] - U'0');
  }
  int suma = 0;
  for (int i = 0; i < 7; ++i) {
    // The index is 0-based, so the first, third, fifth and seventh digits are doubled, and a
    // two-digit result is replaced by the sum of its digits. For 1234567 that is 2+2+6+4+1+6+5 =
    // 26.
    if (i % 2 == 0) {
      int doble = d[i] * 2;
      if (doble > 9) doble = doble / 10 + doble % 10;
      suma += doble;
    } else {
      suma += d[i];
    }
  }
  // The distance to the next multiple of ten: 26 gives 4. A sum ending in 0 is handled apart, as
  // it would otherwise give 10.
  const int digito = suma % 10 == 0 ? 0 : 10 - suma % 10;
  // These four legal forms carry a letter (4 becomes D), accepted in either case; the others carry
  // the digit itself.
  if (fj == U"P" || fj == U"Q" || fj == U"S" || fj == U"N") {
    const std::u32string esperada =
        ke::shell::utf8::toCodePoints(Letra_CIF(static_cast<std::int16_t>(digito)));
    return esperada == mayusculas(p.ultimo) ? kCorrecto : kCifLetraErronea;
  }
  const std::u32string esperado(1, static_cast<char32_t>(U'0' + digito));
  return esperado == p.ultimo ? kCorrecto : kCifDigitoErroneo;
}

}  // namespace

std::string Letra_DNI(std::int16_t piResto) {
  if (piResto < 0 || piResto > 22) return "";
  return ke::shell::utf8::encode(kLetrasDNI[static_cast<std::size_t>(piResto)]);
}

std::string Letra_CIF(std::int16_t piDigito) {
  if (piDigito < 0 || piDigito > 9) return "";
  return ke::shell::utf8::encode(kLetrasCIF[static_cast<std::size_t>(piDigito)]);
}

// Blanks are skipped and reading stops at the first other non-digit: "12 34" gives 1234, "12A4"
// gives 12, an empty text 0.
std::int64_t Valor_Numero(const std::u32string& psParte) {
  std::int64_t value = 0;
  for (char32_t c : psParte) {
    if (c == U' ' || c == U'\t') continue;
    if (!esDigito(c)) break;
    // Further digits are dropped once the value reaches this bound, which keeps it from
    // overflowing.
    if (value < 1000000000000000LL) value = value * 10 + static_cast<int>(c - U'0');
  }
  return value;
}

std::int16_t Comprueba_NIF(bool& pbNIE, const std::string& psFJ, const std::string& psId,
                           const std::string& psLetra) {
  const Partes p = divide(psId);
  if (p.id.size() > 9) return kDniErroneo;
  if (p.marca == U"0") {
    // Must come before the person check, which reads the flag. The caller sees the change; the
    // flag is set here but never cleared.
    if (!pbNIE && esXTW(primeraMayuscula(p.numero))) pbNIE = true;
    return compruebaPersona(pbNIE, p, mayusculas(ke::shell::utf8::toCodePoints(psLetra)));
  }
  if (p.marca == U" ") {
    return compruebaEntidad(mayusculas(ke::shell::utf8::toCodePoints(psFJ)), p);
  }
  return kCorrecto;
}

std::int16_t Valida_NIF(bool& pbNIE, const std::string& psFJ, const std::string& psId,
                        const std::string& psLetra) {
  const std::int16_t code = Comprueba_NIF(pbNIE, psFJ, psId, psLetra);
  if (code != kCorrecto) {
    // The two entity codes share one text; every other failure shows the person's.
    const int text = (code == kCifLetraErronea || code == kCifDigitoErroneo)
                         ? ke::shell::texts::kCifIncorrecto
                         : ke::shell::texts::kDniIncorrecto;
    ke::shell::showTextMessage(ke::shell::texts::kTituloErrorTipoDatos, text, kMensajeError,
                               kBotonesAceptar);
  }
  return code;
}

std::string Calcula_Letra_NIF(const bool& pbNIE, const std::string& /*psFJ*/,
                              const std::string& psId) {
  const Partes p = divide(psId);
  if (p.marca != U"0") return "";
  const char32_t primera = primeraMayuscula(p.numero);
  // Follows the branches of compruebaPersona, so the letter returned is the one Comprueba_NIF
  // accepts; here pbNIE is only read, and X, T or W count whatever its value.
  if (esXTW(primera) || (!pbNIE && (primera == U'K' || primera == U'L'))) {
    return ke::shell::utf8::encode(letraDNI(Valor_Numero(p.numeroNIE)));
  }
  if (!pbNIE && esDigito(p.numero.empty() ? U'\0' : p.numero.front())) {
    return ke::shell::utf8::encode(letraDNI(Valor_Numero(p.numero)));
  }
  return "";
}

}  // namespace ModDNI
