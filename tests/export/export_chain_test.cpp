// The export chain without windows: the export database, the descriptor and its seal, the
// package, the temporary folder, the delivery and the entity's EXPORTA row.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <QXmlStreamReader>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/export/exportacion.h"
#include "app/export/tablas_exportacion.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "library/kerv05.h"
#include "platform/com/class_factory.h"
#include "platform/envio/envio.h"
#include "tests/export/support/export_fixture.h"
#include "tests/export/support/seal_reader.h"
#include "tests/shell/fixtures.h"
#include "tools/admin/admin.h"

namespace {
namespace fs = std::filesystem;
using namespace ModVar;
using ke::exporting::Exportacion;
using shell_test::queryText;
using shell_test::readBytes;
using shell_test::runSql;
using shell_test::writeBytes;
using Resultado = Exportacion::Resultado;

// Drives the whole export against databases, folders and an ini file built afresh for each test,
// and checks the messages, files and rows it leaves. Prepara_Envio fixes names and date from a
// given time, Genera_Exportacion builds the database, descriptor, seal and package in gsUbiTmp,
// and Exportar puts the dialogs before that and the delivery after it. State is shared through the
// ModVar globals, which SetUp fills, so a test changes a global or a file between SetUp and the
// call. Callbacks stand in for windows, and the packaging component and the file copy can be
// replaced.
constexpr const char* kNif = " A0000001";
// A second entity, whose rows must stay out of an export of the first.
constexpr const char* kOtro = " B0000002";

// tm_mon counts from 0 and tm_year from 1900, so 2 and 105 mean March 2005. With tm_isdst at -1,
// mktime works out daylight saving itself, so the local time reads 14:05:09 in whatever zone the
// tests run.
std::time_t exportTime() {
  std::tm t{};
  t.tm_mday = 1;
  t.tm_mon = 2;
  t.tm_year = 105;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  return std::mktime(&t);
}
// The digits are exportTime() as year, month, day, hour, minute and second: 05 03 01 14 05 09.
constexpr const char* kPackage = "QXKEIL050301140509.kez";
constexpr const char* kDescriptor = "QXKEIL050301140509.xml";

// Computes the digest here, without calling the component, so the seal can be checked from outside
// it. Each byte gives two lowercase digits, so the 32 bytes become 64 characters; hex has a third
// place for the closing null.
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

// The names and contents of the entries of a zip file.
std::vector<std::pair<std::string, std::string>> zipEntries(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  // An archive that cannot be opened gives an empty list, which is why callers assert the number
  // of entries before they index it.
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, i, 0, &st);
    // st.size is the uncompressed size, and zip_fread delivers uncompressed bytes, so the entry
    // fits exactly.
    std::string bytes(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, i, 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    out.emplace_back(st.name, bytes);
  }
  // The archive was only read, so it is discarded instead of closed with a write.
  zip_discard(z);
  return out;
}

// SQLite's plan of a query, its steps joined by ";".
std::string queryPlan(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string out;
  // A query that does not prepare leaves the plan empty, and the caller's search in it then fails.
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Column 3 of each plan row is the readable text, such as the index used and the columns it
      // is searched by.
      out += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
      out += ";";
    }
  }
  // The statement has to go before the connection, because sqlite3_close refuses to close one that
  // still has statements. Finalizing a null statement does nothing.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Splits at CR LF and drops whatever follows the last one. The descriptor ends each of its lines
// with CR LF, so it loses nothing here.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2) {
    out.push_back(text.substr(start, p - start));
  }
  return out;
}

class ExportTest : public shell_test::ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    app_ = useApplicationDatabase();
    // The extension and the file name below must agree, since the export takes the one off the
    // other to get the name it lists in the descriptor.
    gsExtenBas = "db";
    gsBaseExp = "EXP05.db";
    gsUbiExp = dir_.path() + "plantilla/";
    fs::create_directories(gsUbiExp);
    ke::admin::createExportTemplate(gsUbiExp + gsBaseExp, KE_SCHEMA_DIR, false);
    // This folder is only named, not created. The export makes it, so tests of an early stop can
    // check that it does not exist.
    gsUbiTmp = dir_.path() + "tmp/";
    gsExtenXmlC = "kez";
    gsUbiRpt = dir_.path() + "informes/";
    fs::create_directories(gsUbiRpt);
    disco_ = dir_.path() + "disquete/";
    fs::create_directories(disco_);
    gsFicheroIni = dir_.path() + "KEIL05.ini";
    writeIni("ABC", disco_);
    ke::shell::objectFactory().makeKERV05 = [] { return std::make_unique<KEIL05LIB::KERV05>(); };
    auto m = std::make_unique<ScriptedMensaje>();
    // goMensaje owns the object from the next line on; mensaje_ only reads its calls and is valid
    // as long as goMensaje keeps it.
    mensaje_ = m.get();
    goMensaje = std::move(m);
    // System message boxes are recorded, as a real one would wait for a user.
    ke::shell::systemMessageBox() = [this](const std::string&, const std::string& text) {
      systemBoxes_.push_back(text);
    };
    giIdioma = 1;
    gsLetraIdioma = "C";
    gsNif = kNif;
    gsDiscrimi = "1";
    gsRazonSocial = "ACME - NORTE";
    export_ = std::make_unique<Exportacion>();
    cuentas_ = 0;
    impresiones_ = 0;
    systemBoxes_.clear();
    using export_test::Proyecto;
    export_test::runInTransaction(
        app_, export_test::entitySql({kNif, "1", "ACME", "NORTE", true}) +
                  export_test::entitySql({kOtro, "1", "OTRA", "", true}) +
                  export_test::projectSql(kNif, "1", {1, "C", true, "CONTRATA UNO", 0, 0, 0, 2}) +
                  export_test::projectSql(kNif, "1", {2, "I", true, "INSERTA DOS", 3, 2, 8, 0}) +
                  export_test::projectSql(kNif, "1", {3, "I", true, "INSERTA TRES", 1, 1, 8, 0}) +
                  export_test::projectSql(kNif, "1", {4, "I", false, "SIN VALIDAR", 4, 4, 8, 0}) +
                  export_test::projectSql(kOtro, "1", {1, "I", true, "DE OTRA", 2, 2, 8, 0}));
  }
  void TearDown() override {
    // The component factory and the copy function outlive a test, so a replacement left in place
    // would reach the next one.
    ke::exporting::resetEnvioFactory();
    ke::exporting::resetCopiaFichero();
    ShellTest::TearDown();
  }

  // An empty argument leaves its key out of the file, so "" tests a missing key and not an empty
  // value.
  void writeIni(const std::string& cliente, const std::string& disco) {
    std::string ini = "[Exporta]\n";
    if (!cliente.empty()) ini += "CLIENTE=" + cliente + "\n";
    if (!disco.empty()) ini += "UBIDISQ=" + disco + "\n";
    writeBytes(gsFicheroIni, ini);
  }

  // The numbers of the texts shown so far, in order (0 for a text of no known number).
  std::vector<int> shown() const {
    std::vector<int> out;
    for (const auto& call : mensaje_->calls()) {
      int n = 0;
      // These texts are compared whole. Two of them can also carry a detail: 5031 is then known by
      // its beginning, and 5027 by its beginning followed by a line break. rfind with position 0
      // tests just the start of the text.
      for (int candidate : {5026, 5027, 5028, 5029, 5030, 5130, 5131}) {
        if (call.text == ModIdioma::Texto(candidate)) n = candidate;
      }
      if (n == 0 && call.text.rfind(ModIdioma::Texto(5031), 0) == 0) n = 5031;
      if (n == 0 && call.text.rfind(ModIdioma::Texto(5027) + "\n", 0) == 0) n = 5027;
      out.push_back(n);
    }
    return out;
  }

  // The reason under the last 5027 shown ("" when it had none).
  std::string reason() const {
    const std::string head = ModIdioma::Texto(5027) + "\n";
    // The search runs from the newest call back, so the last 5027 that carries a reason wins.
    for (auto it = mensaje_->calls().rbegin(); it != mensaje_->calls().rend(); ++it) {
      if (it->text.rfind(head, 0) == 0) return it->text.substr(head.size());
    }
    return "";
  }
  // Whether the reason is text n, whatever fills its markers.
  bool reasonIs(int n) const {
    const std::string text = ModIdioma::Texto(n);
    // The text is cut at its markers, a % with one digit, which leaves the fixed pieces: "a %1 b
    // %2 c" would give "a ", " b " and " c". A text without markers stays one piece.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '%' && i + 1 < text.size() &&
          std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
        pieces.emplace_back();
        ++i;
      } else {
        pieces.back() += text[i];
      }
    }
    const std::string r = reason();
    // The reason must start with the first piece and end with the last. An empty text is refused
    // first, since its one empty piece would fit any reason.
    if (text.empty() || r.rfind(pieces.front(), 0) != 0 || r.size() < pieces.back().size() ||
        r.compare(r.size() - pieces.back().size(), std::string::npos, pieces.back()) != 0) {
      return false;
    }
    // The middle pieces must follow in order, each searched for after the end of the one before.
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
      at = r.find(pieces[i], at);
      if (at == std::string::npos) return false;
      at += pieces[i].size();
    }
    // The last piece may not overlap those already found. With one piece, first and last are the
    // same and the sum counts it twice, hence the second condition.
    return at + pieces.back().size() <= r.size() || pieces.size() == 1;
  }

  // Runs the full export with callbacks for the windows. Account choice and printing are only
  // counted; the send dialog sets names and date through Prepara_Envio and then the delivery type.
  // In these tests "2" delivers to the sending folder, "1" to the diskette folder, and "-1"
  // cancels.
  Resultado exportar(const std::string& tipo) {
    Exportacion::Dialogos d;
    d.muestraFrmSelCu = [this] { ++cuentas_; };
    d.muestraFrmTiEnv = [tipo] {
      ke::exporting::Prepara_Envio(exportTime());
      gsTipoEnvio = tipo;
    };
    d.imprimeSolicitud = [this] { ++impresiones_; };
    return export_->Exportar(d);
  }

  // Starts the test again from a scratch folder (for tables of cases).
  void fresh() {
    // The fixture functions are called directly, and the framework still runs its own TearDown
    // after the last case. The folder is emptied in between because a temporary folder, package or
    // ENVIOS tree left by one case would change what the next one finds.
    TearDown();
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    SetUp();
  }

  std::string exportDb() const { return gsUbiTmp + gsBaseExp; }
  std::string folder() const { return dir_.path(); }

  std::string app_;
  std::string disco_;
  ScriptedMensaje* mensaje_ = nullptr;
  std::vector<std::string> systemBoxes_;
  std::unique_ptr<Exportacion> export_;
  int cuentas_ = 0;
  int impresiones_ = 0;
};

TEST_F(ExportTest, ExportDatabaseHoldsTheEntitysRowsAndItsValidatedProjectsOnly) {
  // Genera_Exportacion is called without Exportar and its send dialog, so the test has to fix the
  // names and date itself.
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion()) << ::testing::PrintToString(shown());
  const std::pair<const char*, int> counts[] = {
      {"TBQXDAGE", 1},      {"TBQXCNAE", 1}, {"TBQXCUBA", 2}, {"TBQXDOCU", 1},
      {"TBQXREPR", 1},      {"TBQXPECO", 1}, {"TBQXILCB", 1}, {"TBQXCPROM", 1},
      {"TBQXCPROMPERS", 1}, {"TBQXILPR", 3}, {"TBQXILGC", 4}, {"TBQXILIN", 3},
      {"TBQXILCO", 16},     {"TBQXILDC", 2}, {"TBQXILCP", 2}, {"TBQXENVIO", 3}};
  for (const auto& [table, n] : counts) {
    EXPECT_EQ(queryText(exportDb(), std::string("SELECT count(*) FROM ") + table),
              std::to_string(n))
        << table;
  }
  EXPECT_EQ(queryText(exportDb(),
                      "SELECT count(*) FROM TBQXILGC WHERE QXKE_NIF <> ' A0000001' "
                      "OR QXKE_IDPRO = 4"),
            "0");
  // Rows are read in the order they were inserted. Joining with || gives null when any part is
  // null, and group_concat skips nulls, so a column left unfilled would make its whole row vanish
  // from the result.
  EXPECT_EQ(queryText(exportDb(),
                      "SELECT group_concat(AYUDA || '|' || TITULO || '|' || "
                      "DESCRIPCION || '|' || CODIGO || '|' || DESCAYUDA, ';') FROM "
                      "(SELECT * FROM TBQXENVIO ORDER BY rowid)"),
            "ILC|Fenura (ILC)|CONTRATA UNO|1|Fenura;ILI|Fenura (ILI)|INSERTA DOS|2|Fenura;"
            "ILI|Fenura (ILI)|INSERTA TRES|3|Fenura");
  EXPECT_EQ(queryText(exportDb(),
                      "SELECT group_concat(name || ' ' || type, ',') FROM "
                      "pragma_table_info('TBQXENVIO')"),
            "DESCAYUDA TEXT,AYUDA TEXT,TITULO TEXT,DESCRIPCION TEXT,CODIGO INTEGER");
  ASSERT_EQ(export_->proyectosExportados.size(), 3u);
  // The template itself stays empty.
  EXPECT_EQ(queryText(gsUbiExp + gsBaseExp, "SELECT count(*) FROM TBQXILPR"), "0");
}

// A database made before the project tables carried their number indexes: the export makes
// them, and every project's copy then finds its rows by the index instead of scanning the
// entity's rows.
TEST_F(ExportTest, ADatabaseWithoutTheProjectIndexesGetsThemAndExportsTheSameRows) {
  using ke::exporting::kTablasProyecto;
  for (const char* t : kTablasProyecto) runSql(app_, std::string("DROP INDEX ") + t + "_PROYECTO");
  // Makes sure the drops took effect; otherwise the plan check below would pass on the old
  // indexes.
  ASSERT_EQ(queryText(app_, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%PROYECTO'"), "0");
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion()) << ::testing::PrintToString(shown());
  EXPECT_EQ(queryText(exportDb(), "SELECT count(*) FROM TBQXILGC"), "4");
  EXPECT_EQ(queryText(exportDb(), "SELECT count(*) FROM TBQXILCO"), "16");
  for (const char* t : kTablasProyecto) {
    // The plan is taken on the application database, because the rows are looked up there and the
    // indexes are made there.
    const std::string plan = queryPlan(
        app_, std::string("SELECT * FROM ") + t +
                  " WHERE QXKE_NIF = ' A0000001' AND QXKE_DISCRIMI = '1' AND QXKE_IDPRO = 2");
    // All three columns must take part in the search. An index used for the first two alone would
    // still walk through every project of the entity.
    EXPECT_NE(plan.find(std::string("USING INDEX ") + t +
                        "_PROYECTO (QXKE_NIF=? AND "
                        "QXKE_DISCRIMI=? AND QXKE_IDPRO=?)"),
              std::string::npos)
        << plan;
  }
}

TEST_F(ExportTest, ColumnsAreMatchedByNameNotPosition) {
  // A template whose table lists its columns in another order still receives each value in
  // its own column.
  runSql(gsUbiExp + gsBaseExp,
         "DROP TABLE TBQXPECO; CREATE TABLE TBQXPECO (PECONOMBRE TEXT, PECOFAX TEXT, PECOTFNO2 "
         "TEXT, PECOTFNO TEXT, PECOEMAIL TEXT, PECOCPOS TEXT, PECOMUN TEXT, PECODOM TEXT, "
         "PECOLETRA TEXT, PECODNI TEXT, PECODISCRI TEXT, PECONIF TEXT, PECOFJ TEXT)");
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion());
  // PECONOMBRE is now the first column, so a copy by position would have put some other value in
  // it.
  EXPECT_EQ(queryText(exportDb(), "SELECT PECONOMBRE || '/' || PECODNI FROM TBQXPECO"),
            "MIREN ETXEBERRIA/12345678");
}

TEST_F(ExportTest, PackageHoldsTheDatabaseAndADescriptorWithOneMatchingSeal) {
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion());
  const auto entries = zipEntries(gsUbiTmp + kPackage);
  ASSERT_EQ(entries.size(), 2u);
  // The order is fixed: the database comes first and the descriptor last.
  EXPECT_EQ(entries[0].first, "EXP05.db");
  EXPECT_EQ(entries[1].first, kDescriptor);
  // The packed bytes equal the file on disk, so nothing may write to the export database once it
  // is sealed.
  EXPECT_EQ(entries[0].second, readBytes(exportDb()));
  EXPECT_FALSE(fs::exists(gsUbiTmp + kPackage + std::string(".part")));

  const std::vector<std::string> descriptor = lines(entries[1].second);
  int hashLines = 0;
  std::string sealed;
  for (const std::string& l : descriptor) {
    if (l.find("<HASH>") != std::string::npos) {
      ++hashLines;
      sealed = l;
    }
  }
  // A second HASH line would leave a reader unsure which seal counts.
  EXPECT_EQ(hashLines, 1);
  EXPECT_EQ(sealed, "<HASH>" + gsHash + "</HASH>");
  EXPECT_EQ(gsHash.size(), 64u);
  // The seal recomputed over the client code and the packed database.
  const std::string db = entries[0].second;
  // The sealed text is the client code with no separator, the file name and a line feed, the size
  // in decimal and a line feed, then the bytes. The descriptor is no part of it, since it has to
  // carry the result.
  EXPECT_EQ(gsHash,
            sha256Hex("ABC" + std::string("EXP05.db\n") + std::to_string(db.size()) + "\n" + db));
  EXPECT_EQ(descriptor.front(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // The positions are fixed: index 0 is the XML declaration, 1 the root with its title, and the
  // elements start at 2.
  EXPECT_EQ(descriptor[1], "<SOLICITUD TITULO=\"Solicitudes 2005 - FENURA - IL\">");
  EXPECT_EQ(descriptor[2], "<FJ>A</FJ>");
  EXPECT_EQ(descriptor[16], "<FECHA_GEN>01/03/2005 14:05:09</FECHA_GEN>");
}

TEST_F(ExportTest, EveryDescriptorValueIsEscapedAndNoneCanPassForTheSeal) {
  // The town holds a complete false seal, which would become a second HASH element if it were
  // written as it is. The doubled quote in 'x"y''z' is SQL for one apostrophe.
  runSql(app_,
         "UPDATE TBQXDAGE SET DAGERAZSOCIAL = 'A&B <S.A.>', DAGEMUNSOCIAL = '<HASH>0</HASH>', "
         "DAGEFAXSOCIAL = 'x\"y''z' WHERE DAGENIF = ' A0000001'");
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion());
  const std::string xml = readBytes(gsUbiTmp + kDescriptor);
  EXPECT_NE(xml.find("<RAZON_SOCIAL>A&amp;B &lt;S.A.&gt;</RAZON_SOCIAL>\r\n"), std::string::npos);
  EXPECT_NE(xml.find("<MUNI>&lt;HASH&gt;0&lt;/HASH&gt;</MUNI>\r\n"), std::string::npos);
  EXPECT_NE(xml.find("<FAX>x&quot;y'z</FAX>\r\n"), std::string::npos);
  // The reader must return the real seal although the false one comes from a field of the same
  // descriptor.
  EXPECT_EQ(ke::exporting::Lee_Hash_XML(gsUbiTmp + kDescriptor), gsHash);

  // An apostrophe stays as it is. The input &lt; must become &amp;lt;, so ampersands are replaced
  // before the other characters or in one pass; done later, they would escape the entities just
  // written.
  const std::pair<const char*, const char*> cases[] = {{"A&B", "A&amp;B"},
                                                       {"a<b", "a&lt;b"},
                                                       {"a>b", "a&gt;b"},
                                                       {"\"q\"", "&quot;q&quot;"},
                                                       {"l'apostrophe", "l'apostrophe"},
                                                       {"&lt;", "&amp;lt;"},
                                                       {"<HASH>", "&lt;HASH&gt;"},
                                                       {"", ""}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(ke::exporting::Convierte_Caracteres_XML(in), out) << in;
}

// Texts imported from general-data files may hold any control character. The descriptor stays
// well-formed XML 1.0 and reads back as written where XML can carry it; the packed database
// keeps every value exactly.
TEST_F(ExportTest, DescriptorIsXmlWhateverControlCharactersTheTextsHold) {
  // char() places control characters inside the texts, among them a null in the middle of a value
  // and 65534, the code point U+FFFE, which XML 1.0 does not allow.
  runSql(app_,
         "UPDATE TBQXDAGE SET DAGERAZSOCIAL = 'A' || char(11) || 'B' || char(1) || 'C' || "
         "char(27) || 'D' || char(0) || 'E' || char(127), "
         "DAGEDOMSOCIAL = 'L1' || char(13) || char(10) || 'L2' || char(9) || 'T' || char(13), "
         "DAGEDEPARTAMENTO = char(10) || 'N' || char(12) || char(31) || char(65534) || 'x', "
         "DAGEMUNSOCIAL = 'M' || char(8) || '<&>' WHERE DAGENIF = ' A0000001'; "
         "UPDATE TBQXPECO SET PECONOMBRE = 'MIREN' || char(13) || char(2) || 'E' || char(9), "
         "PECODNI = '1' || char(0) || '2' WHERE PECONIF = ' A0000001'");
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion()) << export_->motivo();
  const std::string path = gsUbiTmp + kDescriptor;
  // An empty string means that no fault was found in the descriptor.
  EXPECT_EQ(ke::exporting::Comprueba_Descriptor(path), "");

  std::map<std::string, std::string> values;
  QXmlStreamReader xml(QByteArray::fromStdString(readBytes(path)));
  while (!xml.atEnd()) {
    // The root and the file list are passed over, because readElementText reports an error when an
    // element has children.
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != u"SOLICITUD" &&
        xml.name() != u"FICHEROS" && xml.name() != u"FICHERO") {
      const std::string name = xml.name().toString().toStdString();
      values[name] = xml.readElementText().toStdString();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Each character that XML 1.0 cannot carry becomes one space: 12, 31 and 65534 give the three
  // spaces between N and x. Tab, carriage return and line feed come back unchanged, and so does
  // 127, which XML 1.0 allows.
  const std::pair<const char*, std::string> expected[] = {
      {"RAZON_SOCIAL", "A B C D E\x7f"}, {"DIRE", "L1\r\nL2\tT\r"},
      {"DEPARTAMENTO", "\nN   x"},       {"MUNI", "M <&>"},
      {"RESP_NOMBRE", "MIREN\r E\t"},    {"RESP_DNI", "1 2"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(values[name], value) << name;
  EXPECT_EQ(values["HASH"], gsHash);
  // One element a line, the seal's line as the reader of the seal expects it.
  const std::string raw = readBytes(path);
  // An XML parser turns a literal CR LF into a single LF, so both are written as character
  // references; this also keeps the element on one line. The tab needs no such care in element
  // text.
  EXPECT_NE(raw.find("\r\n<DIRE>L1&#13;&#10;L2\tT&#13;</DIRE>\r\n"), std::string::npos);
  EXPECT_EQ(ke::exporting::Lee_Hash_XML(path), gsHash);

  // hex shows every byte, including those after an embedded null, so this proves the copy exact
  // where a comparison of plain text might stop early.
  EXPECT_EQ(queryText(exportDb(), "SELECT hex(DAGERAZSOCIAL) || hex(DAGEDOMSOCIAL) FROM TBQXDAGE"),
            queryText(app_,
                      "SELECT hex(DAGERAZSOCIAL) || hex(DAGEDOMSOCIAL) FROM TBQXDAGE "
                      "WHERE DAGENIF = ' A0000001'"));
  // 0D, 02, 45 and 09 after MIREN are the carriage return, char(2), E and tab set above; 31 00 32
  // is 1, null, 2.
  EXPECT_EQ(queryText(exportDb(), "SELECT hex(PECONOMBRE) || '|' || hex(PECODNI) FROM TBQXPECO"),
            "4D4952454E0D024509|310032");
}

// The receiver's side: the seal recomputed from the package alone, by the rule written for
// it, over the files the descriptor lists; a changed byte in a packed file is noticed.
TEST_F(ExportTest, PackageSealIsRecomputedFromThePackageAlone) {
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion()) << export_->motivo();
  // The client code is passed in because the package does not contain it.
  const export_test::PackageSeal seal = export_test::readPackageSeal(gsUbiTmp + kPackage, "ABC");
  ASSERT_EQ(seal.error, "");
  EXPECT_EQ(seal.files, std::vector<std::string>{"EXP05.db"});
  EXPECT_EQ(seal.declared, gsHash);
  EXPECT_EQ(seal.computed, seal.declared);
  // One different letter in the code must give another seal, which ties the package to its client.
  EXPECT_NE(export_test::readPackageSeal(gsUbiTmp + kPackage, "ABD").computed, seal.declared);

  // The same package with one byte of its database changed.
  const std::string copy = dir_.file("changed.kez");
  fs::copy_file(gsUbiTmp + kPackage, copy);
  std::string db = readBytes(exportDb());
  // One bit flips in the middle of the database. Name and size stay the same, so only the file's
  // bytes can make the seals differ.
  db[db.size() / 2] ^= 1;
  int err = 0;
  zip_t* z = zip_open(copy.c_str(), 0, &err);
  ASSERT_TRUE(z);
  // The final 0 tells libzip not to free the buffer. It is read only when the archive is closed,
  // so db must live until zip_close.
  zip_source_t* src = zip_source_buffer(z, db.data(), db.size(), 0);
  ASSERT_GE(zip_file_add(z, "EXP05.db", src, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
  const std::string renamed = dir_.file(std::string(kPackage));
  fs::rename(copy, renamed);
  const export_test::PackageSeal changed = export_test::readPackageSeal(renamed, "ABC");
  ASSERT_EQ(changed.error, "");
  // The descriptor inside was not touched, so it still declares the old seal and only the computed
  // one moves.
  EXPECT_EQ(changed.declared, gsHash);
  EXPECT_NE(changed.computed, changed.declared);
}

// Several files are sealed in the order the descriptor lists them.
TEST_F(ExportTest, SealOfSeveralFilesFollowsTheirListedOrder) {
  const std::string folder = dir_.path() + "varios/";
  fs::create_directories(folder);
  // The length 11 keeps the null between the words and the four letters after it; without it the
  // string would end at "second".
  writeBytes(folder + "B.dat", std::string("second\0file", 11));
  // An empty file still adds its name and the size 0 to the sealed text.
  writeBytes(folder + "A.txt", "");
  // 70000 bytes is more than 64 KiB, so a reader with a buffer of that size needs more than one
  // pass.
  writeBytes(folder + "C.bin", std::string(70000, 'c'));
  // B, A, C is not alphabetical, so code that sorted the names on either side would give another
  // seal or another list.
  const std::vector<KEENVIO::T_FicheroEnvio> files = {
      {folder, "B", "dat", ""}, {folder, "A", "txt", ""}, {folder, "C", "bin", ""}};
  KEENVIO::ClsEnvio envio;
  envio.Extension_Paquete("kez");
  const std::string hash = envio.Obten_Hash("XYZ", files, folder);
  envio.Genera_Solicitud({{"FECHA_GEN", "01/03/2005 14:05:09"}, {"HASH", hash}}, files, folder,
                         "T");
  envio.Finaliza_Solicitud(folder);
  const export_test::PackageSeal seal = export_test::readPackageSeal(folder + kPackage, "XYZ");
  ASSERT_EQ(seal.error, "");
  EXPECT_EQ(seal.files, (std::vector<std::string>{"B.dat", "A.txt", "C.bin"}));
  EXPECT_EQ(seal.declared, hash);
  EXPECT_EQ(seal.computed, hash);
}

TEST_F(ExportTest, SealLineIsFoundWhereverItStandsAndAMissingDescriptorIsAnError) {
  const std::string path = dir_.file("d.xml");
  // The seal's line is the last one and has no line end, yet it must be read.
  writeBytes(path, "<A>1</A>\r\n<HASH>abc</HASH>");
  EXPECT_EQ(ke::exporting::Lee_Hash_XML(path), "abc");
  writeBytes(path, "<A>1</A>\r\n");
  // A descriptor without a seal gives an empty string, while an empty or absent file is an error.
  // The caller can thus tell the two apart.
  EXPECT_EQ(ke::exporting::Lee_Hash_XML(path), "");
  writeBytes(path, "");
  EXPECT_THROW(ke::exporting::Lee_Hash_XML(path), std::runtime_error);
  EXPECT_THROW(ke::exporting::Lee_Hash_XML(dir_.file("none.xml")), std::runtime_error);
  EXPECT_EQ(ke::exporting::Nombre_Base_Envio("01/03/2005 14:05:09"), "QXKEIL050301140509");
  // A day or month of one digit gives no name at all, since the name is cut from fixed places in
  // the date.
  EXPECT_EQ(ke::exporting::Nombre_Base_Envio("1/3/2005 14:05:09"), "");
}

// The chain fails with 5027, and delivers nothing, for each of these.
TEST_F(ExportTest, ChainFailuresShowTheExportMessage) {
  // arrange breaks one thing after SetUp has built a working export, and reason is the text
  // expected under 5027.
  struct Case {
    const char* what;
    std::function<void(ExportTest&)> arrange;
    int reason;
  };
  const Case cases[] = {
      {"no template", [](ExportTest&) { fs::remove(gsUbiExp + gsBaseExp); }, 5201},
      {"template already holding TBQXENVIO",
       [](ExportTest&) { runSql(gsUbiExp + gsBaseExp, "CREATE TABLE TBQXENVIO (X TEXT)"); }, 5204},
      {"template lacking a table",
       [](ExportTest&) { runSql(gsUbiExp + gsBaseExp, "DROP TABLE TBQXILCP"); }, 5204},
      {"no contact person",
       [](ExportTest& t) { runSql(t.app_, "DELETE FROM TBQXPECO WHERE PECONIF = ' A0000001'"); },
       5205},
      {"no general data",
       [](ExportTest& t) { runSql(t.app_, "DELETE FROM TBQXDAGE WHERE DAGENIF = ' A0000001'"); },
       5206},
      {"no packaging component",
       [](ExportTest&) { ke::exporting::envioFactory() = [] { return nullptr; }; }, 5207},
      {"package extension holding a separator", [](ExportTest&) { gsExtenXmlC = "a/b"; }, 5207},
      {"export database without its extension", [](ExportTest&) { gsExtenBas = "mdb"; }, 5213},
      {"temporary folder is the report folder", [](ExportTest&) { gsUbiTmp = gsUbiRpt; }, 5200},
      {"temporary folder under a file",
       [](ExportTest& t) {
         // A plain file stands where a parent folder is needed, so creating tmp/ fails even for
         // the superuser.
         writeBytes(t.folder() + "f", "x");
         gsUbiTmp = t.folder() + "f/tmp/";
       },
       5202},
      {"sending folder name too long for a folder",
       [](ExportTest& t) {
         // The sending folder is named after the company, and 300 letters exceed the 255 bytes
         // usual for one name on Linux. gsUbica points into the scratch folder so that ENVIOS is
         // looked for there.
         gsUbica = t.folder();
         runSql(t.app_, "UPDATE TBQXDAGE SET DAGERAZSOCIAL = '" + std::string(300, 'A') +
                            "' WHERE DAGENIF = ' A0000001'");
       },
       5210},
      {"sending folder under a file",
       [](ExportTest& t) {
         gsUbica = t.folder();
         // Here ENVIOS itself is a plain file, so no company folder can be made inside it.
         writeBytes(t.folder() + "ENVIOS", "x");
       },
       5211},
  };
  for (const Case& c : cases) {
    // Every case starts from a working state, so the failure can come only from what arrange
    // changed.
    fresh();
    c.arrange(*this);
    EXPECT_EQ(exportar("2"), Resultado::Fallida) << c.what;
    EXPECT_EQ(shown(), std::vector<int>{5027}) << c.what;
    EXPECT_TRUE(reasonIs(c.reason)) << c.what << ": " << reason();
    std::error_code ec;
    // The form with an error code is needed, as the other form would throw on the path with the
    // 300-letter name.
    EXPECT_FALSE(fs::exists(gsRutaEnvio + kPackage, ec)) << c.what;
    EXPECT_EQ(queryText(app_, "SELECT count(*) FROM EXPORTA"), "0") << c.what;
    EXPECT_EQ(impresiones_, 0) << c.what;
  }
  // An application database that cannot be opened: no statement runs.
  fresh();
  // The template is copied first, so the step tested next has an export database to work on and
  // fails only because of the missing source.
  ASSERT_TRUE(export_->Prepara_Carpeta_Temporal());
  gsBaseIL = "missing.db";
  EXPECT_FALSE(export_->Copia_Datos_Exportacion(kNif, "1", exportDb()));
  // TBQXENVIO is made by the export itself, so its absence shows that nothing was run on the
  // export database.
  EXPECT_EQ(queryText(exportDb(), "SELECT count(*) FROM sqlite_master WHERE name = 'TBQXENVIO'"),
            "0");
}

// A component whose descriptor has its seal line replaced by another (or removed).
class SealTampering final : public KEENVIO::_ClsEnvio {
 public:
  explicit SealTampering(std::string line) : line_(std::move(line)) {}
  void Extension_Paquete(const std::string& e) override { real_.Extension_Paquete(e); }
  std::string Obten_Hash(const std::string& c, const std::vector<KEENVIO::T_FicheroEnvio>& f,
                         const std::string& d) override {
    return real_.Obten_Hash(c, f, d);
  }
  std::int32_t Genera_Solicitud(const std::vector<KEENVIO::T_Elemento>& e,
                                const std::vector<KEENVIO::T_FicheroEnvio>& f, const std::string& d,
                                const std::string& t) override {
    return real_.Genera_Solicitud(e, f, d, t);
  }
  std::int32_t Finaliza_Solicitud(const std::string& d) override {
    // The real component finishes first, so the package already holds the intact descriptor; only
    // the copy in the folder is changed afterwards. The export has to notice this from that copy.
    real_.Finaliza_Solicitud(d);
    std::string xml = readBytes(d + kDescriptor);
    const std::size_t from = xml.find("<HASH>");
    // The end lies behind the CR LF, so an empty line_ removes the whole line and leaves no blank
    // one.
    const std::size_t to = xml.find("\r\n", from) + 2;
    writeBytes(d + kDescriptor, xml.replace(from, to - from, line_));
    return 0;
  }

 private:
  KEENVIO::ClsEnvio real_;
  std::string line_;
};

// Nothing is delivered, and the package is not left for anyone to send by hand.
TEST_F(ExportTest, ADescriptorThatIsNotXmlOrLacksItsSealFailsTheExport) {
  // A missing, empty or different seal is told with 5209. The last three hold a control character,
  // a bare ampersand and an unclosed element and give 5208, although their seal is wrong too, so
  // the XML check comes before the seal check.
  const std::pair<const char*, int> cases[] = {
      {"", 5209},
      {"<HASH></HASH>\r\n", 5209},
      {"<HASH>0000</HASH>\r\n", 5209},
      {"<HASH>x</HASH>\r\n<B>\x01</B>\r\n", 5208},
      {"<HASH>x</HASH>\r\n<B>a & b</B>\r\n", 5208},
      {"<HASH>x</HASH>\r\n<B>\r\n", 5208},
  };
  for (const auto& [line, why] : cases) {
    fresh();
    // A known value shows below that gsHash is not replaced until the descriptor has passed its
    // checks.
    gsHash = "previous";
    // The line is captured as a string of its own, so each component the factory makes gets its
    // own copy.
    ke::exporting::envioFactory() = [l = std::string(line)] {
      return std::make_unique<SealTampering>(l);
    };
    EXPECT_EQ(exportar("2"), Resultado::Fallida) << line;
    EXPECT_EQ(shown(), std::vector<int>{5027}) << line;
    EXPECT_TRUE(reasonIs(why)) << line << ": " << reason();
    EXPECT_EQ(gsHash, "previous");
    EXPECT_FALSE(fs::exists(gsUbiTmp + kPackage)) << line;
    EXPECT_FALSE(fs::exists(gsRutaEnvio + kPackage)) << line;
    EXPECT_EQ(impresiones_, 0) << line;
  }
}

TEST_F(ExportTest, ClientCodeMustBeThreeLettersAndIsCheckedBeforeAnythingIsWritten) {
  // "" writes no CLIENTE key at all. ÁBC looks like three letters, but the accented one is not
  // accepted, and in UTF-8 it takes two bytes.
  for (const char* code : {"", "AB", "ABCD", "A1C", "ÁBC"}) {
    fresh();
    writeIni(code, disco_);
    // Prepara_Envio is left out on purpose here: the code is checked before names or date are
    // needed.
    EXPECT_FALSE(export_->Genera_Exportacion()) << code;
    EXPECT_EQ(shown(), std::vector<int>{5130}) << code;
    EXPECT_FALSE(fs::exists(gsUbiTmp)) << code;
  }
}

TEST_F(ExportTest, ExportFileNameDropsExactlyItsConfiguredExtension) {
  // A longer extension than the usual db: cutting the three characters of .db from EXP05.sqlite
  // would leave EXP05.sql.
  gsExtenBas = "sqlite";
  gsBaseExp = "EXP05.sqlite";
  ke::admin::createExportTemplate(gsUbiExp + gsBaseExp, KE_SCHEMA_DIR, false);
  ke::exporting::Prepara_Envio(exportTime());
  ASSERT_TRUE(export_->Genera_Exportacion());
  const auto entries = zipEntries(gsUbiTmp + kPackage);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "EXP05.sqlite");
  EXPECT_NE(readBytes(gsUbiTmp + kDescriptor).find("NOMBRE=\"EXP05\" EXTENSION=\"sqlite\""),
            std::string::npos);
}

TEST_F(ExportTest, TemporaryFolderIsRefusedWhenItIsNotAFolderOfItsOwn) {
  // The name has the form of the export's own files, so a folder wrongly accepted would lose it in
  // the clearing.
  const std::string sentinel = "QXKEIL000000000000.xml";
  const std::pair<const char*, std::function<std::string()>> cases[] = {
      {"empty", [] { return std::string(); }},
      {"root", [] { return std::string("/"); }},
      {"data folder", [] { return gsUbica; }},
      {"template folder", [] { return gsUbiExp; }},
      {"report folder", [] { return gsUbiRpt; }},
      {"report folder spelt otherwise", [] { return gsUbiRpt + "../informes"; }},
  };
  for (const auto& [what, folder] : cases) {
    gsUbiTmp = folder();
    // The empty path and the root get no sentinel, as the test must not write into the root of the
    // machine.
    if (!gsUbiTmp.empty() && gsUbiTmp != "/") writeBytes(gsUbiTmp + "/" + sentinel, "keep");
    EXPECT_FALSE(export_->Prepara_Carpeta_Temporal()) << what;
    if (!gsUbiTmp.empty() && gsUbiTmp != "/") {
      // Refusal must come before any clearing: the sentinel survives, and then the test removes
      // it.
      EXPECT_TRUE(fs::exists(gsUbiTmp + "/" + sentinel)) << what;
      fs::remove(gsUbiTmp + "/" + sentinel);
    }
  }
  EXPECT_TRUE(fs::exists(gsUbiExp + gsBaseExp));
  // The same refusal seen from the whole chain, which reports it to the user with 5027.
  gsUbiTmp = gsUbiExp;
  EXPECT_FALSE(export_->Genera_Exportacion());
  EXPECT_EQ(shown(), std::vector<int>{5027});
}

TEST_F(ExportTest, TemporaryFolderLosesOnlyTheExportsOwnFiles) {
  gsUbiTmp = dir_.path() + "a/b/tmp/";  // missing parents are created
  ASSERT_TRUE(export_->Prepara_Carpeta_Temporal());
  // The export's own files have twelve digits and the descriptor's or package's extension, in any
  // case and with .part if unfinished, or are the database's journal.
  const std::vector<std::string> own = {"QXKEIL050301140509.xml", "QXKEIL050301140509.kez",
                                        "QXKEIL050301140509.KEZ.part", "EXP05.db-journal"};
  // Each of these misses the pattern in one way: another name, too few digits, or another
  // extension.
  const std::vector<std::string> foreign = {"notas.txt", "QXKEIL0503.xml",
                                            "QXKEIL050301140509.pdf"};
  for (const std::string& f : own) writeBytes(gsUbiTmp + f, "old");
  for (const std::string& f : foreign) writeBytes(gsUbiTmp + f, "keep");
  fs::create_directories(gsUbiTmp + "sub");
  // A matching name in a subfolder stays, because the clearing does not go down into folders.
  writeBytes(gsUbiTmp + "sub/QXKEIL050301140509.xml", "keep");
  writeBytes(gsUbiTmp + gsBaseExp, "old");
  ASSERT_TRUE(export_->Prepara_Carpeta_Temporal());
  for (const std::string& f : own) EXPECT_FALSE(fs::exists(gsUbiTmp + f)) << f;
  for (const std::string& f : foreign) EXPECT_TRUE(fs::exists(gsUbiTmp + f)) << f;
  EXPECT_TRUE(fs::exists(gsUbiTmp + "sub/QXKEIL050301140509.xml"));
  // A database left by an earlier run is replaced by a new copy of the template and not added to.
  EXPECT_EQ(readBytes(gsUbiTmp + gsBaseExp), readBytes(gsUbiExp + gsBaseExp));
}

TEST_F(ExportTest, FolderDeliveryRecordsTheExportAndPrints) {
  gsUbica = dir_.path();
  EXPECT_EQ(exportar("2"), Resultado::Completada) << ::testing::PrintToString(shown());
  EXPECT_EQ(shown(), std::vector<int>{5026});
  EXPECT_EQ(impresiones_, 1);
  // gsUbica does not end in BASES/ here, so ENVIOS is made directly below it.
  EXPECT_EQ(gsRutaEnvio, dir_.path() + "ENVIOS/ACME - NORTE/");
  EXPECT_EQ(readBytes(gsRutaEnvio + kPackage), readBytes(gsUbiTmp + kPackage));
  EXPECT_FALSE(fs::exists(gsRutaEnvio + kPackage + std::string(".part")));
  EXPECT_EQ(export_->msUbicacion + export_->msFichero, gsRutaEnvio + kPackage);
  EXPECT_EQ(queryText(app_, "SELECT UBICACION || '|' || FICHERO || '|' || FECHAEXP FROM EXPORTA"),
            gsRutaEnvio + "|" + kPackage + "|01/03/2005 14:05:09");

  // A second export replaces the row and the package of the same name.
  writeBytes(gsRutaEnvio + kPackage, "old");
  EXPECT_EQ(exportar("1"), Resultado::Completada);
  // The second run goes to the diskette: the count stays 1 and the location changes, so the entity
  // keeps one row for its latest export.
  EXPECT_EQ(queryText(app_, "SELECT count(*) || '|' || UBICACION FROM EXPORTA"), "1|" + disco_);
  // A new object has nothing in memory, so its values can come only from the database.
  Exportacion reread;
  EXPECT_TRUE(reread.Recupera_Ultima_Exportacion());
  EXPECT_EQ(reread.msUbicacion, disco_);
  EXPECT_EQ(reread.msFichero, kPackage);
  EXPECT_EQ(reread.msFechaExp, "01/03/2005 14:05:09");
  EXPECT_TRUE(fs::exists(disco_ + kPackage));
  gsNif = kOtro;
  EXPECT_FALSE(reread.Recupera_Ultima_Exportacion());
  // An entity without an export clears the fields; otherwise those of the entity read before would
  // still show.
  EXPECT_EQ(reread.msUbicacion + reread.msFichero + reread.msFechaExp, "");
}

TEST_F(ExportTest, LinksPlantedInTheDeliveryFoldersAreNeverFollowed) {
  gsUbica = dir_.path();
  const std::string envio = dir_.path() + "ENVIOS/ACME - NORTE/";
  fs::create_directories(envio);
  const std::string victim = dir_.path() + "victim.txt";
  writeBytes(victim, "precious");
  // At the temporary name this export uses, and at the names of earlier exports' leftovers.
  const std::string part = envio + kPackage + std::string(".part");
  // Opening this name for writing would follow the link and overwrite victim.txt.
  fs::create_symlink(victim, part);
  fs::create_symlink(victim, envio + "QXKEIL050301130000.kez.part");
  writeBytes(envio + "QXKEIL050301120000.kez.part", "half of a killed export");
  writeBytes(envio + "notas.part", "not the export's");
  // A folder with a leftover's name is not removed; the cleaning takes files and links only.
  fs::create_directories(envio + "QXKEIL050301110000.kez.part");

  EXPECT_EQ(exportar("2"), Resultado::Completada) << ::testing::PrintToString(shown());
  EXPECT_EQ(readBytes(victim), "precious") << "the link's target is untouched";
  EXPECT_FALSE(fs::is_symlink(envio + kPackage));
  EXPECT_EQ(readBytes(envio + kPackage), readBytes(gsUbiTmp + kPackage)) << "delivered whole";
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(envio)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // Byte order puts capitals before small letters, so notas.part comes last.
  EXPECT_EQ(left, (std::vector<std::string>{"QXKEIL050301110000.kez.part", kPackage, "notas.part"}))
      << "the export's own leftovers are gone, and nothing else";

  // On the diskette, a killed export's leftover neither blocks the copy nor stays.
  writeBytes(disco_ + "QXKEIL050301120000.kez.part", "half");
  fs::create_symlink(victim, disco_ + kPackage + std::string(".part"));
  EXPECT_EQ(exportar("1"), Resultado::Completada) << ::testing::PrintToString(shown());
  EXPECT_EQ(readBytes(victim), "precious");
  EXPECT_EQ(readBytes(disco_ + kPackage), readBytes(gsUbiTmp + kPackage));
  EXPECT_FALSE(fs::exists(disco_ + "QXKEIL050301120000.kez.part"));
  EXPECT_FALSE(fs::is_symlink(disco_ + kPackage + std::string(".part")));
}

TEST_F(ExportTest, AFailedExportaWriteIsReportedAndTheExportStillCounts) {
  runSql(app_, "DROP TABLE EXPORTA");
  EXPECT_EQ(exportar("2"), Resultado::Completada);
  // The failed row is told first, then the success: the package is already delivered, so the
  // result stays Completada and printing goes ahead.
  EXPECT_EQ(shown(), (std::vector<int>{5131, 5026}));
  EXPECT_EQ(impresiones_, 1);
  EXPECT_EQ(export_->msFichero, kPackage);
  EXPECT_TRUE(fs::exists(gsRutaEnvio + kPackage));
}

TEST_F(ExportTest, DisketteDelivery) {
  struct Case {
    const char* what;
    std::function<void(ExportTest&)> arrange;
    std::vector<int> messages;
  };
  // Builds a case whose copy writes a part of the file and then fails with the given code, so the
  // cleaning of unfinished files is tested as well.
  auto failingCopy = [](int code) {
    return [code](ExportTest&) {
      ke::exporting::copiaFichero() = [code](const std::string&, const std::string& to) {
        writeBytes(to, "half");  // a partial write before the failure
        return std::error_code(code, std::generic_category());
      };
    };
  };
  // 5028 covers a diskette holding files or full, 5030 a refused write, 5029 a folder missing or
  // unreadable, and 5031 the rest with its detail. Each is followed by 5027, which ends the failed
  // export. Folders on the diskette do not count as content.
  const Case cases[] = {
      {"holding a file", [](ExportTest& t) { writeBytes(t.disco_ + "x.txt", "x"); }, {5028, 5027}},
      {"holding only folders",
       [](ExportTest& t) { fs::create_directories(t.disco_ + "d/e"); },
       {5026}},
      {"no diskette key", [](ExportTest& t) { t.writeIni("ABC", ""); }, {5029, 5027}},
      {"no diskette folder", [](ExportTest& t) { fs::remove(t.disco_); }, {5029, 5027}},
      {"full", failingCopy(ENOSPC), {5028, 5027}},
      {"write-protected", failingCopy(EROFS), {5030, 5027}},
      {"refused write", failingCopy(EACCES), {5030, 5027}},
      {"unreadable", failingCopy(EIO), {5029, 5027}},
      {"other error", failingCopy(EBADF), {5031, 5027}},
      {"a folder in the package's place",
       [](ExportTest& t) { fs::create_directories(t.disco_ + kPackage); },
       {5031, 5027}},
  };
  for (const Case& c : cases) {
    fresh();
    c.arrange(*this);
    const Resultado r = exportar("1");
    EXPECT_EQ(shown(), c.messages) << c.what;
    const bool done = c.messages.front() == 5026;
    EXPECT_EQ(r, done ? Resultado::Completada : Resultado::Fallida) << c.what;
    EXPECT_EQ(queryText(app_, "SELECT count(*) FROM EXPORTA"), done ? "1" : "0") << c.what;
    // One case removes the folder itself, and then there is nothing to look into.
    if (fs::is_directory(disco_)) {
      // Testing for a regular file makes the case with a folder in the package's place count as
      // not delivered.
      EXPECT_EQ(fs::is_regular_file(disco_ + kPackage), done) << c.what;
      EXPECT_FALSE(fs::exists(disco_ + kPackage + std::string(".part"))) << c.what;
    }
    if (c.messages.front() == 5031) {
      // The usual causes in the user's language, the system's text only for the rest.
      const bool folder = fs::is_directory(disco_ + kPackage);
      const std::string detail =
          folder ? std::to_string(EISDIR) + " - " + ModIdioma::Texto(5219)
                 : std::to_string(EBADF) + " - " + std::generic_category().message(EBADF);
      EXPECT_EQ(mensaje_->calls().front().text, ModIdioma::Texto(5031) + detail) << c.what;
      EXPECT_EQ(systemBoxes_, std::vector<std::string>{detail}) << c.what;
      EXPECT_TRUE(reasonIs(5212)) << reason();
    } else if (!done) {
      // 5027 repeats the message that told why.
      EXPECT_EQ(reason(), ModIdioma::Texto(c.messages.front())) << c.what;
    }
  }
}

TEST_F(ExportTest, FileErrorsAreToldInTheUsersLanguage) {
  // Several codes can share one text: no space and an exceeded quota both give 5214, and both
  // kinds of denied permission give 5215.
  const std::pair<int, int> usual[] = {{ENOSPC, 5214}, {EDQUOT, 5214}, {EACCES, 5215},
                                       {EPERM, 5215},  {EROFS, 5216},  {ENOTDIR, 5217},
                                       {ENOENT, 5218}, {EISDIR, 5219}};
  for (int idioma : {1, 2}) {
    giIdioma = idioma;
    for (const auto& [code, text] : usual) {
      const std::string said =
          ke::exporting::Motivo_Error_Fichero(std::error_code(code, std::generic_category()));
      EXPECT_EQ(said, ModIdioma::Texto(text)) << code;
      EXPECT_FALSE(said.empty());
    }
    // EBADF has no text of its own, so the system's message is passed on in either language.
    EXPECT_EQ(ke::exporting::Motivo_Error_Fichero(std::error_code(EBADF, std::generic_category())),
              std::generic_category().message(EBADF));
  }
  giIdioma = 2;
  const std::string basque = ModIdioma::Texto(5219);
  giIdioma = 1;
  // Had both languages the same text, the loop above could not show that the language is followed.
  EXPECT_NE(basque, ModIdioma::Texto(5219));
}

TEST_F(ExportTest, WriteProtectedDisketteFolder) {
  // Permission bits do not hold back the superuser, so the copy would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  ::chmod(disco_.c_str(), 0555);
  // Mode 0555 still lets the folder be listed. The check for files passes and the copy is what
  // fails, which gives 5030 and not 5029.
  EXPECT_EQ(exportar("1"), Resultado::Fallida);
  ::chmod(disco_.c_str(), 0755);
  EXPECT_EQ(shown(), (std::vector<int>{5030, 5027}));
}

TEST_F(ExportTest, NoAccountOpensTheAccountChoiceAndCancelExportsNothing) {
  runSql(app_, "DELETE FROM TBQXILCB");
  // The callback only counts and adds no account, so the export ends here, before the send dialog.
  EXPECT_EQ(exportar("2"), Resultado::SinCuenta);
  EXPECT_EQ(cuentas_, 1);
  EXPECT_FALSE(fs::exists(gsUbiTmp));
  runSql(app_, "INSERT INTO TBQXILCB (QXKENIF, QXKEDISCRI) VALUES (' A0000001', '1')");
  // The send dialog has run and fixed the names, but a cancelled export must not even create the
  // temporary folder.
  EXPECT_EQ(exportar("-1"), Resultado::Cancelada);
  EXPECT_FALSE(fs::exists(gsUbiTmp));
  EXPECT_TRUE(mensaje_->calls().empty());
}

TEST_F(ExportTest, SendingFolderNames) {
  // Slashes, backslashes and control characters each become an underscore, as do the dots of "."
  // and "..", which would name a folder other than a new one. "..A" is an ordinary name and stays.
  // Without any text the name is a single underscore.
  const std::tuple<const char*, const char*, const char*> names[] = {
      {"ACME", "NORTE", "ACME - NORTE"},
      {"ACME", "", "ACME"},
      {"S/A", "", "S_A"},
      {"..", "", "__"},
      {".", "", "_"},
      {"", "", "_"},
      {"A\\B", "C/D", "A_B - C_D"},
      {"X\nY\tZ", "", "X_Y_Z"},
      {"..A", "", "..A"}};
  for (const auto& [razon, dep, out] : names) {
    EXPECT_EQ(ke::exporting::Nombre_Carpeta_Envio(razon, dep), out) << razon;
  }
  // BASES/ at the end is replaced by ENVIOS/, but only in capitals: the small-letter path is kept
  // and gets ENVIOS/ below it. With BASES twice, the cut falls at the first, so
  // /srv/BASES/APP/BASES/ gives /srv/ENVIOS/.
  const std::pair<std::string, std::string> bases[] = {
      {"/srv/APP/BASES/", "/srv/APP/ENVIOS/ACME - NORTE/"},
      {"/srv/APP/bases/", "/srv/APP/bases/ENVIOS/ACME - NORTE/"},
      {"/srv/BASES/APP/BASES/", "/srv/ENVIOS/ACME - NORTE/"}};
  // The database is not where these data folders say: the main screen's name stands in.
  for (const auto& [ubica, ruta] : bases) {
    gsUbica = ubica;
    ke::exporting::Prepara_Envio(exportTime());
    EXPECT_EQ(gsRutaEnvio, ruta) << ubica;
  }
  EXPECT_EQ(gsFechaEnvio, "01/03/2005 14:05:09");
  EXPECT_EQ(gsFicheroEnvio, kPackage);
}

TEST_F(ExportTest, SendingFolderOfADangerousNameStaysInsideEnvios) {
  gsUbica = dir_.path();
  runSql(app_,
         "UPDATE TBQXDAGE SET DAGERAZSOCIAL = '..', DAGEDEPARTAMENTO = '' WHERE DAGENIF = ' "
         "A0000001'");
  EXPECT_EQ(exportar("2"), Resultado::Completada);
  // Used as it is, ".." would have put the package in the data folder, one level above its place.
  EXPECT_TRUE(fs::exists(dir_.path() + "ENVIOS/__/" + kPackage));
  runSql(app_, "UPDATE TBQXDAGE SET DAGERAZSOCIAL = 'S/A' WHERE DAGENIF = ' A0000001'");
  EXPECT_EQ(exportar("2"), Resultado::Completada);
  // The new name takes effect at once, so it is read from the database at each export and not kept
  // from the one before.
  EXPECT_TRUE(fs::exists(dir_.path() + "ENVIOS/S_A/" + kPackage));
}

TEST_F(ExportTest, ComponentIsCreatedByItsClassIdentity) {
  // The first call returns the stored factory and the second runs it, here the default one.
  std::unique_ptr<KEENVIO::_ClsEnvio> envio = ke::exporting::envioFactory()();
  ASSERT_TRUE(envio);
  // The same library is asked for a class it does not provide, so it must answer with an error and
  // not with some other object.
  EXPECT_THROW(ke::com::create<KEENVIO::_ClsEnvio>(
                   ke::com::ComponentLibrary{KEENVIO::kLibraryFile, KEENVIO::kLibraryEnvironment,
                                             KEENVIO::kFactorySymbol},
                   KEIL05LIB::CLSID_ClsIL),
               ke::ado::Error);
}

}  // namespace
