#pragma once
// A field or parameter value: Null, integer, double or text. Yes/No values travel as
// integers 1/0 and any non-zero reads as True.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ke::ado {

struct Null {
  friend bool operator==(Null, Null) = default;
};

class Value {
 public:
  Value() = default;
  Value(Null) {}
  Value(bool b) : v_(std::int64_t{b ? 1 : 0}) {}
  Value(std::int16_t i) : v_(std::int64_t{i}) {}
  Value(std::int32_t i) : v_(std::int64_t{i}) {}
  Value(std::int64_t i) : v_(i) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}

  bool isNull() const { return std::holds_alternative<Null>(v_); }
  bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isDouble() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }

  // Conversions with the library's Null rule: Null reads as "", 0, 0.0 or False.
  std::string toText() const;
  std::int64_t toInt64() const;
  std::int32_t toInt32() const { return static_cast<std::int32_t>(toInt64()); }
  double toDouble() const;
  bool toBool() const;

  // Makes the value that text, in place.
  void assignText(const char* text, std::size_t size) { v_.emplace<std::string>(text, size); }

  // The text itself when the value is a text, else nullptr.
  const std::string* text() const { return std::get_if<std::string>(&v_); }

  const std::variant<Null, std::int64_t, double, std::string>& raw() const { return v_; }
  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<Null, std::int64_t, double, std::string> v_;
};

using Params = std::vector<Value>;

}  // namespace ke::ado
