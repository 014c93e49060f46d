#pragma once
// A receiver's check of a package, written from the seal's definition alone (not from the
// packaging component): the descriptor inside the package names the sealed files, in order,
// and carries the seal; the seal is SHA-256 in lower-case hex over the client code, then for
// each listed file "NAME.EXT", a line feed, its size in decimal, a line feed and its bytes.

#include <string>
#include <vector>

namespace export_test {

struct PackageSeal {
  std::string error;               // "" when the package could be read
  std::vector<std::string> files;  // the listed files, in order, as NAME.EXT
  std::string declared;            // the descriptor's <HASH>
  std::string computed;            // recomputed from the package's entries
};

// Reads the package at `path` (a zip file whose descriptor is its own name with ".xml" in
// place of its extension) and recomputes its seal for the client code.
PackageSeal readPackageSeal(const std::string& path, const std::string& client);

}  // namespace export_test
