#pragma once
// Numbers, amounts and dates as every page shows and reads them. The format is fixed and
// Spanish on every machine, whatever the system's locale: decimal comma, "." for thousands,
// dates day/month/year. Nothing here throws; a text that is not a number or not a date says so.
//
//   what the pages write              here
//   Format(x, "###,##0.00")           formatoMiles(x)         1234.5 → "1.234,50"
//   Format(x, "0.00")                 formatoDecimal(x)       1234.5 → "1234,50"
//   CStr(x), the regional text        textoRegional(x)        1250 → "1250", 0.5 → "0,5"
//   Val(text), the plain reader       leeValor(text)          "1,5" → 1, "12.5abc" → 12.5
//   CDbl(text), the regional reader   leeRegional(text)       "1.234,56" → 1234.56, "x" → none
//   IsNumeric(text)                   esNumeroRegional(text)
//   IsDate(text) / CDate(text)        esFecha(text) / leeFecha(text)
//   amounts                           redondeaCentimos(x), centimos(x), mismoImporte(a, b)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ke::shell {

// "###,##0.00": grouping ".", decimal ",", two decimals, rounded half away from zero; a
// negative value starts with "-" ("-1.234,56"); a value that rounds to zero is "0,00".
std::string formatoMiles(double value);
// "0.00": two decimals with a comma, no grouping ("1234,50").
std::string formatoDecimal(double value);
// The regional text: up to 15 significant digits, decimal comma, no grouping, no trailing
// zeros ("33,3333333333333", "1250", "-0,5").
std::string textoRegional(double value);

// The plain reader: leading blanks skipped, an optional sign, digits, an optional "." and
// digits; it stops at the first character that cannot continue. "" and "abc" give 0; "1,5"
// gives 1 and "1.234,56" gives 1.234.
double leeValor(std::string_view text);
// The regional reader: blanks around, an optional sign, digits with "." grouping anywhere in
// the whole part, an optional "," and digits. Anything else (an empty text included) is not a
// number: nothing.
std::optional<double> leeRegional(std::string_view text);
inline bool esNumeroRegional(std::string_view text) { return leeRegional(text).has_value(); }

// A calendar date.
struct Fecha {
  int dia = 0;
  int mes = 0;
  int anio = 0;
  // yyyymmdd: dates compare as numbers.
  std::int32_t clave() const { return anio * 10000 + mes * 100 + dia; }
  // "dd/mm/yyyy".
  std::string texto() const;
  friend auto operator<=>(const Fecha& a, const Fecha& b) { return a.clave() <=> b.clave(); }
  friend bool operator==(const Fecha& a, const Fecha& b) { return a.clave() == b.clave(); }
};
// A date written d/m/yyyy (one or two digits for day and month, "/" between, four digits for
// the year, blanks around allowed) that is a real calendar date; anything else is nothing.
std::optional<Fecha> leeFecha(std::string_view text);
inline bool esFecha(std::string_view text) { return leeFecha(text).has_value(); }

// Amounts: rounded to cents (half away from zero) wherever the program computes them, and
// compared in whole cents.
std::int64_t centimos(double amount);
double redondeaCentimos(double amount);
inline bool mismoImporte(double a, double b) { return centimos(a) == centimos(b); }

}  // namespace ke::shell
