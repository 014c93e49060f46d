#pragma once
// Test fixtures of the shell: a scratch folder, application databases made from the schema,
// and the module state put back to its start before every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace shell_test {

// A fresh folder under the system's temporary folder, removed at the end. Its path ends
// with "/".
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Creates an application database at `path` from resources/schema/application.sql.
void createApplicationDatabase(const std::string& path);
// Runs SQL on a database file directly (outside the program's layer).
void runSql(const std::string& path, const std::string& sql);
// The first column of the first row of a query, as text ("NULL" for Null, "" for no row).
std::string queryText(const std::string& path, const std::string& sql);
// Adds a project row with the given lock value.
void addProject(const std::string& path, const std::string& nif, const std::string& discrimi,
                std::int32_t idPro, const std::string& subtipo, int lock);

// Base for tests that touch the module state: resets it before and after each test, and
// makes the library's connection helper in-process.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Points the configuration at an application database "KEIL05.db" in the scratch folder
  // and creates it.
  std::string useApplicationDatabase();
  TempDir dir_;
};

}  // namespace shell_test
