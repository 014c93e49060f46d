#pragma once
// Where the configuration file is, where the cipher key of the stored database password comes
// from, and the reading of the configuration into the module state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ke::shell {

inline constexpr const char* kIniFileName = "KEIL05.ini";
inline constexpr const char* kKeyFileName = "KEIL05.key";
inline constexpr const char* kIniEnvironment = "KEIL05_INI";
inline constexpr const char* kKeyEnvironment = "KEIL05_CIPHER_KEY";

// The configuration file: the value of "--ini PATH" (or "--ini=PATH") among the arguments
// (args[0] is the program), else the environment value when set and not empty, else
// KEIL05.ini in the program's folder (which ends with "/").
std::string resolveIniPath(const std::vector<std::string>& args, const char* environmentValue,
                           const std::string& programFolder);
// The same from the process's own arguments, environment and program file.
std::string resolveIniPath(int argc, const char* const* argv);

// Folder of the running program, ending with "/"; "" when it cannot be told.
std::string programFolder();

// The cipher key as byte codes: KEIL05_CIPHER_KEY when set and not empty, else the key file
// KEIL05.key beside the configuration file. The file must be a regular file (not a link)
// that others cannot read or write and group members cannot write; one line end after the key is
// dropped. A key written in UTF-8 with characters of the Latin-1 range is taken as their
// Latin-1 codes. Nothing when no usable key is found.
std::optional<std::string> cipherKey(const std::string& iniPath);
std::optional<std::string> cipherKey(const std::string& iniPath, const char* environmentValue);

// Byte codes of a key text (see cipherKey).
std::string keyCodes(std::string_view text);

}  // namespace ke::shell

namespace MDIIL05 {

// Reads the configuration file ModVar::gsFicheroIni into the module state, in the order of
// its keys, and deciphers the database password. The subtype is left to the start-up. Returns
// false when the password could not be deciphered for want of a cipher key (the password is
// then left empty).
bool Lee_Configuracion();

}  // namespace MDIIL05
