/*
 * Writes and reads amounts and dates in a fixed Spanish form. Money passes through whole cents:
 * the two-decimal formats, the rounding and the comparison of amounts rest on one conversion, so
 * they agree with each other. The readers scan the text by hand, collect a plain number with a
 * decimal point and leave only the last conversion to strtod.
 */
#include "app/shell/mod_numeros.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ke::shell {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
  return t;
}

// Cents as "whole,cc" with or without grouping.
std::string conDosDecimales(double value, bool agrupa) {
  const std::int64_t c = centimos(value);
  const bool negative = c < 0;
  // Adding 1 before the negation avoids overflow for the smallest 64-bit value, which has no
  // positive counterpart.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(c + 1)) + 1 : static_cast<std::uint64_t>(c);
  const std::string whole = std::to_string(magnitude / 100);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A point goes in wherever the digits left are a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, giving 1.234.567.
    if (agrupa && i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  const unsigned cents = static_cast<unsigned>(magnitude % 100);
  char tail[4];
  std::snprintf(tail, sizeof tail, ",%02u", cents);
  // The sign comes from the cents, not from the value, so -0.004 is written "0,00".
  return (negative ? "-" : "") + grouped + tail;
}

}  // namespace

std::int64_t centimos(double amount) {
  if (!std::isfinite(amount)) return 0;
  // Through the shortest decimal text, so that 1.005 (typed as such) rounds as typed would.
  char buf[64];
  // 1.005 * 100 is stored slightly below 100.5; fifteen digits print it as 100.5, which then
  // rounds to 101.
  std::snprintf(buf, sizeof buf, "%.15g", amount * 100.0);
  return static_cast<std::int64_t>(std::llround(std::strtod(buf, nullptr)));
}

double redondeaCentimos(double amount) { return static_cast<double>(centimos(amount)) / 100.0; }

std::string formatoMiles(double value) { return conDosDecimales(value, true); }
std::string formatoDecimal(double value) { return conDosDecimales(value, false); }

std::string textoRegional(double value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  // This format drops trailing zeros and turns to an exponent for large values: 1e15 is written
  // "1E+15".
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  if (s == "-0") s = "0";
  return s;
}

double leeValor(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && isDigit(text[i])) {
      number += text[i++];
      digits = true;
    }
  }
  // A sign or a point alone has added characters to number but no digit, and counts as 0.
  if (!digits) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

std::optional<double> leeRegional(std::string_view text) {
  const std::string_view t = trimmed(text);
  std::size_t i = 0;
  std::string number;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
  bool digits = false;
  while (i < t.size() && (isDigit(t[i]) || t[i] == '.')) {
    // Points are dropped wherever they stand in the whole part, so "1.2.3" reads as 123.
    if (t[i] != '.') {
      number += t[i];
      digits = true;
    }
    ++i;
  }
  if (i < t.size() && t[i] == ',') {
    number += '.';
    ++i;
    while (i < t.size() && isDigit(t[i])) {
      number += t[i++];
      digits = true;
    }
  }
  // The whole text must be used up: "12x" and "1,2,3" stop early and give nothing, as does a lone
  // comma.
  if (!digits || i != t.size()) return std::nullopt;
  return std::strtod(number.c_str(), nullptr);
}

std::string Fecha::texto() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dia, mes, anio);
  return buf;
}

std::optional<Fecha> leeFecha(std::string_view text) {
  const std::string_view t = trimmed(text);
  int parts[3] = {0, 0, 0};
  std::size_t lengths[3] = {0, 0, 0};
  std::size_t i = 0;
  for (int p = 0; p < 3; ++p) {
    if (p > 0) {
      if (i >= t.size() || t[i] != '/') return std::nullopt;
      ++i;
    }
    // A fifth digit is still read so that the length test below can reject it, while the limit
    // keeps a long run of digits from overflowing the int.
    while (i < t.size() && isDigit(t[i]) && lengths[p] < 5) {
      parts[p] = parts[p] * 10 + (t[i] - '0');
      ++lengths[p];
      ++i;
    }
  }
  if (i != t.size() || lengths[0] < 1 || lengths[0] > 2 || lengths[1] < 1 || lengths[1] > 2 ||
      lengths[2] != 4) {
    return std::nullopt;
  }
  const Fecha f{parts[0], parts[1], parts[2]};
  // The month must be in range before it is used as an index into kDias.
  if (f.anio < 1 || f.mes < 1 || f.mes > 12 || f.dia < 1) return std::nullopt;
  static const int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year by the rule of 400, 1900 is not.
  const bool bisiesto = (f.anio % 4 == 0 && f.anio % 100 != 0) || f.anio % 400 == 0;
  const int maximo = f.mes == 2 && bisiesto ? 29 : kDias[f.mes - 1];
  if (f.dia > maximo) return std::nullopt;
  return f;
}

}  // namespace ke::shell
