#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/password_verifier.h"

namespace ke::ado {
namespace {

constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// The range of iteration counts a verifier may carry: below it a derivation guards nothing,
// above it an open would take seconds or hours. Anything else is a damaged (or crafted) file.
constexpr std::int64_t kMinIterations = 10000;
constexpr std::int64_t kMaxIterations = 1000000;

[[noreturn]] void damaged() {
  throw Error(err::kGeneric, "La base de datos está dañada: su contraseña no se puede comprobar.");
}

std::atomic<long> derivations{0};

// PBKDF2-HMAC-SHA256 with one 32-byte block, as PKCS5_PBKDF2_HMAC computes it, but on the
// digest's own state: the keyed inner and outer states are made once and copied by value in
// every round, where the generic routine allocates and frees contexts (about three times
// slower; the program derives a key at every start).
std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
  ++derivations;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  unsigned char key[SHA256_CBLOCK] = {};
  if (password.size() > SHA256_CBLOCK) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  } else {
    std::copy(password.begin(), password.end(), key);
  }
  unsigned char pad[SHA256_CBLOCK];
  SHA256_CTX inner, outer;
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&inner);
  SHA256_Update(&inner, pad, sizeof pad);
  for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&outer);
  SHA256_Update(&outer, pad, sizeof pad);
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);

  auto hmac = [&](const unsigned char* data, std::size_t size, const unsigned char* more,
                  std::size_t moreSize, unsigned char* mac) {
    SHA256_CTX c = inner;
    SHA256_Update(&c, data, size);
    if (more) SHA256_Update(&c, more, moreSize);
    SHA256_Final(mac, &c);
    c = outer;
    SHA256_Update(&c, mac, SHA256_DIGEST_LENGTH);
    SHA256_Final(mac, &c);
  };
  const unsigned char blockIndex[4] = {0, 0, 0, 1};
  unsigned char u[SHA256_DIGEST_LENGTH];
  hmac(salt.data(), salt.size(), blockIndex, sizeof blockIndex, u);
  std::vector<unsigned char> out(u, u + SHA256_DIGEST_LENGTH);
  for (int round = 1; round < iterations; ++round) {
    hmac(u, sizeof u, nullptr, 0, u);
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) out[static_cast<std::size_t>(i)] ^= u[i];
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
#pragma GCC diagnostic pop
  static_assert(kHashBytes == SHA256_DIGEST_LENGTH);
  return out;
}

std::vector<unsigned char> quickDigest(std::string_view password,
                                       const std::vector<unsigned char>& stored) {
  std::vector<unsigned char> out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  EVP_DigestUpdate(ctx, stored.data(), stored.size());
  EVP_DigestUpdate(ctx, password.data(), password.size());
  EVP_DigestFinal_ex(ctx, out.data(), &len);
  EVP_MD_CTX_free(ctx);
  out.resize(len);
  return out;
}

// Every library call opens its own connection, so a full key derivation on each open would
// cost far more than the work itself. A password once verified against a stored verifier is
// remembered for the process as a salted digest (never in the clear), keyed by the verifier.
std::mutex cacheMutex;
std::map<std::vector<unsigned char>, std::vector<unsigned char>>& verifiedCache() {
  static std::map<std::vector<unsigned char>, std::vector<unsigned char>> cache;
  return cache;
}

bool constantTimeEqual(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= a[i] ^ b[i];
  return diff == 0;
}

std::vector<unsigned char> blob(sqlite3_stmt* st, int col) {
  const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, col));
  return p ? std::vector<unsigned char>(p, p + sqlite3_column_bytes(st, col))
           : std::vector<unsigned char>();
}

}  // namespace

namespace detail {

bool passwordMatches(sqlite3* db, std::string_view password) {
  // Whether the file has a verifier at all is told by the schema, so that a verifier table
  // of another shape is a damaged file rather than an unprotected one.
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                         -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    damaged();
  }
  sqlite3_bind_text(st, 1, kPasswordTable, -1, SQLITE_STATIC);
  const bool hasTable = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
  sqlite3_finalize(st);
  if (!hasTable) return true;  // the file is not protected

  const std::string sql = std::string("SELECT salt, iterations, hash FROM ") + kPasswordTable;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    damaged();
  }
  struct Finalize {
    sqlite3_stmt* st;
    ~Finalize() { sqlite3_finalize(st); }
  } finalize{st};
  int rc = sqlite3_step(st);
  if (rc == SQLITE_DONE) return true;  // an emptied verifier, as a password removed
  if (rc != SQLITE_ROW) damaged();
  if (sqlite3_column_type(st, 0) != SQLITE_BLOB || sqlite3_column_type(st, 1) != SQLITE_INTEGER ||
      sqlite3_column_type(st, 2) != SQLITE_BLOB) {
    damaged();
  }
  const std::vector<unsigned char> salt = blob(st, 0);
  const std::int64_t iterations = sqlite3_column_int64(st, 1);
  const std::vector<unsigned char> hash = blob(st, 2);
  if (salt.size() < 8 || salt.size() > 64 || hash.size() != kHashBytes ||
      iterations < kMinIterations || iterations > kMaxIterations) {
    damaged();
  }
  if (sqlite3_step(st) != SQLITE_DONE) damaged();  // one verifier only

  std::vector<unsigned char> key = salt;
  key.insert(key.end(), hash.begin(), hash.end());
  for (int shift = 0; shift < 64; shift += 8)
    key.push_back(static_cast<unsigned char>(iterations >> shift));
  // The quick digest only where the cache can use it: a first check derives the key on the
  // digest's own functions alone, without waiting for OpenSSL's start (see the start-up).
  bool known = false;
  {
    std::lock_guard lock(cacheMutex);
    known = verifiedCache().count(key) != 0;
  }
  if (known) {
    const std::vector<unsigned char> quick = quickDigest(password, key);
    std::lock_guard lock(cacheMutex);
    auto it = verifiedCache().find(key);
    if (it != verifiedCache().end() && constantTimeEqual(it->second, quick)) return true;
  }
  const bool ok = constantTimeEqual(derive(password, salt, static_cast<int>(iterations)), hash);
  if (ok) {
    const std::vector<unsigned char> quick = quickDigest(password, key);
    std::lock_guard lock(cacheMutex);
    verifiedCache()[key] = quick;
  }
  return ok;
}

long keyDerivations() { return derivations.load(); }

std::vector<unsigned char> deriveKey(std::string_view password,
                                     const std::vector<unsigned char>& salt, int iterations) {
  return derive(password, salt, iterations);
}

namespace {
const std::vector<unsigned char>& processKey() {
  static const std::vector<unsigned char> key = [] {
    std::vector<unsigned char> k(32);
    if (RAND_bytes(k.data(), static_cast<int>(k.size())) != 1) {
      throw Error(err::kGeneric, "No se ha podido generar la clave de la base de datos.");
    }
    return k;
  }();
  return key;
}
}  // namespace

std::string passwordTag(std::string_view password) {
  // Every open asks for a tag: the process key's part of the digest is hashed once per thread
  // and copied, with the digest looked up once (OpenSSL's look-up costs more than the hash).
  struct Contexts {
    EVP_MD_CTX* keyed = EVP_MD_CTX_new();
    EVP_MD_CTX* work = EVP_MD_CTX_new();
    bool ready = false;
    Contexts() {
      EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
      const std::vector<unsigned char>& k = processKey();
      ready = keyed && work && sha256 && EVP_DigestInit_ex(keyed, sha256, nullptr) == 1 &&
              EVP_DigestUpdate(keyed, k.data(), k.size()) == 1;
      EVP_MD_free(sha256);  // the context keeps its own reference
    }
    ~Contexts() {
      EVP_MD_CTX_free(keyed);
      EVP_MD_CTX_free(work);
    }
  };
  thread_local Contexts c;
  auto digest = [](std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (c.ready && EVP_MD_CTX_copy_ex(c.work, c.keyed) == 1 &&
        EVP_DigestUpdate(c.work, text.data(), text.size()) == 1 &&
        EVP_DigestFinal_ex(c.work, out, &len) == 1) {
      return std::string(reinterpret_cast<const char*>(out), len);
    }
    const std::vector<unsigned char> d = quickDigest(text, processKey());  // the same digest
    return std::string(d.begin(), d.end());
  };
  // A database without a password is the common case, and "no password" is no secret: its
  // tag is made once per thread.
  if (password.empty()) {
    thread_local const std::string none = digest({});
    return none;
  }
  return digest(password);
}

}  // namespace detail

bool hasDatabasePassword(Connection& connection) {
  connection.beforeStatement();
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT count(*) FROM ") + detail::kPasswordTable;
  bool has = false;
  if (sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    has = sqlite3_column_int(st, 0) > 0;
  }
  sqlite3_finalize(st);
  return has;
}

void setDatabasePassword(Connection& connection, std::string_view newPassword) {
  const std::string table = detail::kPasswordTable;
  // This connection's own commit does not show as a change to its handle: never reuse it.
  connection.keepNoHandle();
  connection.inTransaction([&] {
    connection.execute("DROP TABLE IF EXISTS " + table);
    if (newPassword.empty()) return;
    connection.execute("CREATE TABLE " + table + " (salt BLOB, iterations INTEGER, hash BLOB)");
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) {
      throw Error(err::kGeneric, "No se ha podido generar la clave de la base de datos.");
    }
    const std::vector<unsigned char> hash = derive(newPassword, salt, kIterations);
    sqlite3_stmt* st = nullptr;
    const std::string sql = "INSERT INTO " + table + " (salt, iterations, hash) VALUES (?, ?, ?)";
    int rc = sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_blob(st, 1, salt.data(), kSaltBytes, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, kIterations);
      sqlite3_bind_blob(st, 3, hash.data(), kHashBytes, SQLITE_TRANSIENT);
      rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) connection.raise(rc);
  });
}

}  // namespace ke::ado
