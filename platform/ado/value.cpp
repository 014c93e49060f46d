/*
 * Converts a Value to text, integer, double or Boolean by visiting its variant with one small
 * functor per target type. The stored value is left unchanged, and unreadable text yields zero
 * from the numeric conversions instead of an error.
 */
#include "platform/ado/value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/ado/sql_functions.h"

namespace ke::ado {

std::string Value::toText() const {
  struct V {
    std::string operator()(Null) const { return {}; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::ostringstream out;
      // Fifteen significant digits show 0.1 + 0.2 as "0.3"; from 1e15 the exponent form appears,
      // "1e+15".
      out.precision(15);
      out << d;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, v_);
}

std::int64_t Value::toInt64() const {
  struct V {
    std::int64_t operator()(Null) const { return 0; }
    std::int64_t operator()(std::int64_t i) const { return i; }
    // Halves round away from zero, so 2.5 gives 3, whereas the text "2.5" stops at the point and
    // gives 2.
    std::int64_t operator()(double d) const { return static_cast<std::int64_t>(std::llround(d)); }
    std::int64_t operator()(const std::string& s) const {
      return std::strtoll(s.c_str(), nullptr, 10);
    }
  };
  return std::visit(V{}, v_);
}

double Value::toDouble() const {
  struct V {
    double operator()(Null) const { return 0.0; }
    double operator()(std::int64_t i) const { return static_cast<double>(i); }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return std::strtod(s.c_str(), nullptr); }
  };
  return std::visit(V{}, v_);
}

bool Value::toBool() const {
  struct V {
    bool operator()(Null) const { return false; }
    bool operator()(std::int64_t i) const { return i != 0; }
    bool operator()(double d) const { return d != 0.0; }
    bool operator()(const std::string& s) const {
      // Text is False when empty, "0" or "false" in whatever case; "0.0" and "no" read as True.
      return !s.empty() && s != "0" && foldCase(s) != "false";
    }
  };
  return std::visit(V{}, v_);
}

}  // namespace ke::ado
