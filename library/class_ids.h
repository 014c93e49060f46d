#pragma once
// Identities and names of the library's classes and interfaces, shared by the library and
// the program. They never change once a program is built against them.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace KEIL05LIB {

struct Guid {
  std::uint32_t d1;
  std::uint16_t d2, d3;
  std::uint8_t d4[8];
  friend bool operator==(const Guid& a, const Guid& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

inline constexpr Guid CLSID_KEADO05{
    0x6b1f0a11, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7c, 0x01}};
inline constexpr Guid CLSID_KERV05{
    0x6b1f0a12, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7c, 0x02}};
inline constexpr Guid CLSID_ClsIL{
    0x6b1f0a13, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7c, 0x03}};

inline constexpr Guid IID__KEADO05{
    0x6b1f0b11, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7d, 0x01}};
inline constexpr Guid IID__KERV05{
    0x6b1f0b12, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7d, 0x02}};
inline constexpr Guid IID__ClsIL{
    0x6b1f0b13, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7d, 0x03}};

inline constexpr std::string_view kName_KEADO05 = "KEIL05LIB.KEADO05";
inline constexpr std::string_view kName_KERV05 = "KEIL05LIB.KERV05";
inline constexpr std::string_view kName_ClsIL = "KEIL05LIB.ClsIL";

inline constexpr std::string_view kTypeLibraryName = "KEIL05LIB";
inline constexpr std::string_view kTypeLibraryDescription = "Librería Solicitudes 2005 - Fenura IL";

// The library's one exported entry point: creates a class by identity. Returns 0 and the new
// object (owned by the caller, deleted through its interface) or a non-zero error number.
// Name of the C-linkage symbol:
inline constexpr const char* kFactorySymbol = "KEIL05LIB_CreateInstance";
using FactoryFn = std::int32_t (*)(const Guid* classId, void** object);
// 0x80040154: class not registered.
inline constexpr std::int32_t kClassNotRegistered = static_cast<std::int32_t>(0x80040154);

}  // namespace KEIL05LIB
