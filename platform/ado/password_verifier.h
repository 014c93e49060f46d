#pragma once
// Internal: the database password verifier kept in a table of the layer's own.

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace ke::ado::detail {

inline constexpr const char* kPasswordTable = "ke_database_password";

// True when the file has no verifier, or when the password matches it. Throws Error for a
// verifier that is damaged or outside the layer's own parameters.
bool passwordMatches(sqlite3* db, std::string_view password);

// How many times this process has derived a password's key (each derivation is slow on
// purpose; a password once verified is not derived again).
long keyDerivations();

// The verifier's key derivation (PBKDF2-HMAC-SHA256, 32 bytes), exposed for its test.
std::vector<unsigned char> deriveKey(std::string_view password,
                                     const std::vector<unsigned char>& salt, int iterations);

// A tag that tells two passwords apart within this process without holding either: a digest
// under a key drawn at random for the process.
std::string passwordTag(std::string_view password);

}  // namespace ke::ado::detail
