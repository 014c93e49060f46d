#pragma once
// The one error type of the database layer and of the record-store library: a Jet-like
// signed 32-bit number and a description. Descriptions never carry a connection text,
// a password or a key.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ke::ado {

// Jet/ADO-like numbers. Only "zero or not" matters to most callers; kInUse is tested
// by the start-up lock reset.
namespace err {
inline constexpr std::int32_t kInUse = static_cast<std::int32_t>(0x80004005);  // E_FAIL
inline constexpr std::int32_t kGeneric = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kBadPassword = static_cast<std::int32_t>(0x80040E4D);
inline constexpr std::int32_t kSyntax = static_cast<std::int32_t>(0x80040E14);
inline constexpr std::int32_t kNoTable = static_cast<std::int32_t>(0x80040E37);
inline constexpr std::int32_t kNoColumn = static_cast<std::int32_t>(0x80040E10);
inline constexpr std::int32_t kRowChanged = static_cast<std::int32_t>(0x80040E38);
inline constexpr std::int32_t kClosed = 3704;        // operation not allowed on a closed object
inline constexpr std::int32_t kNothing = 91;         // object variable not set
inline constexpr std::int32_t kItemNotFound = 3265;  // field name not in the recordset
inline constexpr std::int32_t kNotUpdatable = 3251;  // recordset does not support updating
inline constexpr std::int32_t kNoCurrentRow = 3021;  // BOF or EOF
inline constexpr std::int32_t kBadArgument = 3001;   // arguments of the wrong type or out of range
}  // namespace err

class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  std::int32_t number() const noexcept { return number_; }
  std::string description() const { return what(); }

 private:
  std::int32_t number_;
};

}  // namespace ke::ado
