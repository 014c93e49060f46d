/*
 * Reads a whole zip package into memory, parses its XML descriptor and hashes the listed entries
 * again. The declared and the recomputed seal are both returned and not compared here, so the
 * caller does that after looking at `error`. Failures are reported in that field, with the other
 * fields filled as far as reading got.
 */
#include "tests/export/support/seal_reader.h"

#include <openssl/evp.h>
#include <zip.h>

#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <map>

namespace export_test {
namespace {

// Two digits for each byte, so the 32-byte digest gives 64 characters; "%02x" keeps the leading
// zero of a byte such as 0a.
std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string out;
  char hex[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", digest[i]);
    out += hex;
  }
  return out;
}

}  // namespace

PackageSeal readPackageSeal(const std::string& path, const std::string& client) {
  PackageSeal out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) {
    out.error = "not a zip file";
    return out;
  }
  std::map<std::string, std::string> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, i, 0, &st) != 0) continue;
    std::string bytes(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, i, 0);
    // A read shorter than the stated size counts as a failure too.
    if (!f || zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
      out.error = std::string("unreadable entry ") + st.name;
    }
    if (f) zip_fclose(f);
    entries[st.name] = bytes;
  }
  // Closes the archive without writing anything back.
  zip_discard(z);

  // For /tmp/PACK.kez the entry looked for is PACK.xml.
  const std::string descriptor = std::filesystem::path(path).stem().string() + ".xml";
  if (!entries.count(descriptor)) {
    out.error = "no descriptor " + descriptor;
    return out;
  }
  QXmlStreamReader xml(QByteArray::fromStdString(entries[descriptor]));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"FICHERO") {
      out.files.push_back(xml.attributes().value("NOMBRE").toString().toStdString() + "." +
                          xml.attributes().value("EXTENSION").toString().toStdString());
    } else if (xml.name() == u"HASH") {
      // Moves the reader on to the closing tag, from where the loop continues.
      out.declared = xml.readElementText().toStdString();
    }
  }
  // Malformed XML also makes atEnd() true, so the error can only be told from a normal end after
  // the loop.
  if (xml.hasError()) {
    out.error = "descriptor: " + xml.errorString().toStdString();
    return out;
  }
  // Follows the descriptor's order, not the map's alphabetical one, as another order gives another
  // hash. A file A.TXT holding abc adds "A.TXT", a line feed, "3", a line feed and "abc".
  std::string fed = client;
  for (const std::string& name : out.files) {
    // Checked first, because operator[] would quietly add an empty entry for a missing name.
    if (!entries.count(name)) {
      out.error = "listed file missing from the package: " + name;
      return out;
    }
    const std::string& bytes = entries[name];
    fed += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
  }
  out.computed = sha256Hex(fed);
  return out;
}

}  // namespace export_test
