#pragma once
// What the print tests read back from the PDFs they make, through poppler's command-line tools.

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace ke::test {

// Everything a shell command writes to its standard output.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
  }
  return out;
}

// The page count pdfinfo gives, -1 when it gives none.
inline int pdfPages(const std::string& path) {
  std::smatch m;
  const std::string info = commandOutput("pdfinfo '" + path + "' 2>/dev/null");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

}  // namespace ke::test
