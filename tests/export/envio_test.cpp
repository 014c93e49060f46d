// The packaging component on its own: seal, checks of what it is handed, descriptor, package.

#include "platform/envio/envio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using KEENVIO::ClsEnvio;
using KEENVIO::T_Elemento;
using KEENVIO::T_FicheroEnvio;

// Exercises the packaging class directly on real files in a temporary folder, without
// configuration or database. The calls follow the order the class needs: the extension is set,
// Genera_Solicitud takes the elements and the file list, then Finaliza_Solicitud writes the
// descriptor and the package into the folder. Bad input is expected to throw std::runtime_error,
// while success returns 0. Output names come from the FECHA_GEN element, so 01/03/2005 14:05:09
// gives QXKEIL050301140509.
std::vector<T_Elemento> elements(const std::string& hash, const std::string& fecha) {
  return {{"NIF", " A0000001"}, {"FECHA_GEN", fecha}, {"HASH", hash}};
}

TEST(ClsEnvio, SealIsTheSha256OfTheCodeAndEachFilesNameSizeAndBytes) {
  ke::test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  ke::test::writeFile(folder + "F.db", "hola\n");
  ClsEnvio envio;
  const std::vector<T_FicheroEnvio> files{{folder, "F", "db", ""}};
  // printf 'ABCF.db\n5\nhola\n' | sha256sum
  EXPECT_EQ(envio.Obten_Hash("ABC", files, folder),
            "f27bb49b7a68eca8ea0cb2e3a4e31d17acd6142e9b4a6bb155471504d451e624");
  // The code must be exactly three letters: none, two, four, or a digit among them is refused.
  for (const char* code : {"", "AB", "ABCD", "A1C"}) {
    EXPECT_THROW(envio.Obten_Hash(code, files, folder), std::runtime_error) << code;
  }
  // A listed file that is not on disk (G.db) cannot be sealed.
  EXPECT_THROW(envio.Obten_Hash("ABC", {{folder, "G", "db", ""}}, folder), std::runtime_error);
  EXPECT_THROW(envio.Obten_Hash("ABC", {{folder, "../F", "db", ""}}, folder), std::runtime_error);
}

TEST(ClsEnvio, RefusesWhatWouldBreakTheDescriptor) {
  ke::test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  ke::test::writeFile(folder + "F.db", "x");
  const std::vector<T_FicheroEnvio> files{{folder, "F", "db", ""}};
  ClsEnvio envio;
  // A raw <HASH> as a value could pass for the seal's own tag, so it is refused here and not
  // escaped as the title is.
  EXPECT_THROW(envio.Genera_Solicitud(
                   {{"NIF", "<HASH>"}, {"FECHA_GEN", "01/03/2005 14:05:09"}, {"HASH", "a"}}, files,
                   folder, "T"),
               std::runtime_error);
  // The date needs two-digit day and month and the time, because the output names are cut from it.
  EXPECT_THROW(envio.Genera_Solicitud(elements("a", "1/3/2005"), files, folder, "T"),
               std::runtime_error);
  EXPECT_THROW(envio.Genera_Solicitud(elements("", "01/03/2005 14:05:09"), files, folder, "T"),
               std::runtime_error);
  // 1NIF starts with a digit, so it is no XML name; this list also has neither date nor seal.
  EXPECT_THROW(envio.Genera_Solicitud({{"1NIF", "x"}}, files, folder, "T"), std::runtime_error);
  EXPECT_THROW(envio.Extension_Paquete("a/b"), std::runtime_error);
  EXPECT_THROW(envio.Extension_Paquete(".."), std::runtime_error);
  // Finishing needs a prepared application and an extension.
  EXPECT_THROW(envio.Finaliza_Solicitud(folder), std::runtime_error);
  // This application is valid, so the next throw is due to the extension that was never set.
  EXPECT_EQ(envio.Genera_Solicitud(elements("a", "01/03/2005 14:05:09"), files, folder, "T"), 0);
  EXPECT_THROW(envio.Finaliza_Solicitud(folder), std::runtime_error);
  // For a file, fs::is_empty tells whether its size is zero: the refusal must leave the source
  // file's one byte in place.
  EXPECT_TRUE(fs::is_empty(folder + "F.db") == false);
  EXPECT_FALSE(fs::exists(folder + "QXKEIL050301140509.xml"));
}

TEST(ClsEnvio, WritesTheDescriptorAndThePackageIntoTheWorkingFolder) {
  ke::test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  ke::test::writeFile(folder + "F.db", "x");
  const std::vector<T_FicheroEnvio> files{{folder, "F", "db", ""}};
  ClsEnvio envio;
  envio.Extension_Paquete("kez");
  ASSERT_EQ(envio.Genera_Solicitud(elements("abc", "01/03/2005 14:05:09"), files, folder,
                                   "Título & \"más\""),
            0);
  ASSERT_EQ(envio.Finaliza_Solicitud(folder), 0);
  EXPECT_EQ(ke::test::readFile(folder + "QXKEIL050301140509.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<SOLICITUD TITULO=\"Título &amp; &quot;más&quot;\">\r\n"
            "<NIF> A0000001</NIF>\r\n"
            "<FECHA_GEN>01/03/2005 14:05:09</FECHA_GEN>\r\n"
            "<HASH>abc</HASH>\r\n"
            "<FICHEROS><FICHERO NOMBRE=\"F\" EXTENSION=\"db\"/></FICHEROS>\r\n"
            "</SOLICITUD>\r\n");
  EXPECT_TRUE(fs::is_regular_file(folder + "QXKEIL050301140509.kez"));
  // The package is built under a .part name, which must be gone once the final name exists.
  EXPECT_FALSE(fs::exists(folder + "QXKEIL050301140509.kez.part"));
  // One application, one finish.
  EXPECT_THROW(envio.Finaliza_Solicitud(folder), std::runtime_error);
}

TEST(ClsEnvio, TheDescriptorIsWrittenNewAndNeverThroughALink) {
  ke::test::TempDir dir;
  const std::string folder = dir.path().string() + "/";
  ke::test::writeFile(folder + "F.db", "x");
  ke::test::writeFile(folder + "elsewhere.txt", "untouched");
  // The link stands at the exact name the descriptor will get; writing through it would overwrite
  // elsewhere.txt.
  fs::create_symlink(folder + "elsewhere.txt", folder + "QXKEIL050301140509.xml");
  const std::vector<T_FicheroEnvio> files{{folder, "F", "db", ""}};
  ClsEnvio envio;
  envio.Extension_Paquete("kez");
  ASSERT_EQ(envio.Genera_Solicitud(elements("abc", "01/03/2005 14:05:09"), files, folder, "T"), 0);
  ASSERT_EQ(envio.Finaliza_Solicitud(folder), 0);
  EXPECT_EQ(ke::test::readFile(folder + "elsewhere.txt"), "untouched");
  EXPECT_FALSE(fs::is_symlink(folder + "QXKEIL050301140509.xml"));
  EXPECT_NE(ke::test::readFile(folder + "QXKEIL050301140509.xml").find("<HASH>abc</HASH>"),
            std::string::npos);
}

}  // namespace
