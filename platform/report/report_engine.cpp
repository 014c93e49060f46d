// The program's report engine: JSON templates compiled once, data read through the database
// layer, pages laid out on fixed metrics and drawn with cairo, so that a run gives the same
// pages whether it goes to the print file or to the printer.

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/statement.h"
#include "platform/report/formula.h"
#include "platform/report/page_layout.h"
#include "platform/report/print_job.h"
#include "platform/report/report_control.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_template.h"

namespace ke::report {
namespace {

namespace fs = std::filesystem;

// A run producing more pages than this is refused rather than filling a disk or a printer.
constexpr int kMaxPagesPerRun = 5000;

using ke::ado::Value;
// A record: its values by position, and the names shared by every row of its query (a column
// is found by "TABLE.COLUMN", by its own name and by the name the query gives it).
struct Row {
  // One map for the whole result, held by shared pointer, so a copied row such as firstRow_ can
  // still be searched after the query's other rows are gone.
  std::shared_ptr<const std::unordered_map<std::string, int>> names;
  std::vector<Value> values;

  // Null means the column does not exist in the result; a column holding SQL NULL gives a pointer
  // to a null Value. Callers turn the first into an error and print the second as nothing.
  const Value* find(const std::string& name) const {
    if (!names) return nullptr;
    auto it = names->find(name);
    return it == names->end() ? nullptr : &values[static_cast<std::size_t>(it->second)];
  }
  bool empty() const { return values.empty(); }
  void clear() {
    names.reset();
    values.clear();
  }
};

// What the caller set for one section, the main report or one subreport. The keys of files are
// positions in the section's table list.
struct Target {
  std::map<int, std::string> files;
  std::map<std::string, std::string> formulas;  // name -> printed value
  std::optional<std::string> password;
};

// "###,##0.00" with the Spanish separators.
std::string money(double v) {
  char buf[64];
  // The sign is left out here and decided after rounding. 1234567.5 becomes "1234567.50", is
  // grouped from the right into "1.234.567" and returned as "1.234.567,50".
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v));
  std::string s(buf);
  const std::size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), frac = s.substr(dot + 1);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  // A negative amount that rounds to zero loses its sign: -0.001 prints as "0,00", not "-0,00".
  const bool negative = v < 0 && (grouped != "0" || frac != "00");
  return (negative ? "-" : "") + grouped + "," + frac;
}

std::string plainValue(const Value& v) {
  if (v.isNull()) return {};
  if (v.isDouble()) {
    const double d = v.toDouble();
    // Whole numbers print without decimals; the bound keeps the cast well inside the range of long
    // long.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    // std::to_string writes six decimals, so 12.5 goes from "12.500000" to "12.5" and then to
    // "12,5".
    std::string s = std::to_string(d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    for (char& c : s)
      if (c == '.') c = ',';
    return s;
  }
  return v.toText();
}

// Applies the part of a placeholder after its bar. A null prints as nothing under the known
// formats, and an unknown format is a template error even for a null.
std::string formatted(const Value& v, std::string_view format, const std::string& where) {
  if (format.empty()) return plainValue(v);
  if (format == "money") return v.isNull() ? std::string() : money(v.toDouble());
  if (format == "int") return v.isNull() ? std::string() : std::to_string(v.toInt64());
  if (format.substr(0, 5) == "bool:") {
    // The rest is "yes text:no text", cut at its first colon: "bool:Pagado:Pendiente" prints
    // "Pagado" for true and "Pendiente" for false. The colon is checked before the null, so a
    // malformed format shows up whatever the data.
    const std::string_view rest = format.substr(5);
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
      throw ReportError(code::kTemplate, "Formato no válido en " + where + ".");
    }
    if (v.isNull()) return {};
    return std::string(v.toBool() ? rest.substr(0, colon) : rest.substr(colon + 1));
  }
  throw ReportError(code::kTemplate,
                    "Formato desconocido «" + std::string(format) + "» en " + where + ".");
}

bool isIdentifier(std::string_view s) { return ke::ado::detail::isIdentifier(s); }

// --- templates ---------------------------------------------------------------------------

struct CompiledPart {
  layout::Fragment header, detail, footer, empty;
};
// The parts stand in the same order as section->parts, and emitParts() pairs them by index. The
// section pointer leads into Compiled::source, which has to live as long as this does.
struct CompiledSection {
  const TemplateSection* section = nullptr;
  std::vector<CompiledPart> parts;
};
// A template compiled once for all the runs that use it.
struct Compiled {
  // The compiled sections point into this member, so a Compiled must not be copied or moved once
  // compile() has filled it.
  ReportTemplate source;
  layout::Fragment pageHeader, pageFooter;
  CompiledSection main;
  std::vector<CompiledSection> subs;
};

// The file's time and size when it was compiled; a difference in either makes setTemplate()
// compile it again.
struct KeptTemplate {
  fs::file_time_type modified;
  std::uintmax_t size = 0;
  std::shared_ptr<const Compiled> compiled;
};

// Settings gather in main_ and subs_ until run() uses them. A run turns the template's parts and
// their rows into one document, cuts it into pages, and only then opens the output, so the page
// total is known when the headers and footers are drawn. Subreports are expanded in place by a
// recursive emitParts() writing to the same builder.
class Engine final : public ReportControl {
 public:
  Engine() = default;

  // Open connections with their attached files and views, the printer's name and the PDF counter
  // outlast a reset, so a series of reports on one engine reuses them.
  void reset() override {
    template_.reset();
    templatePath_.clear();
    main_ = Target{};
    subs_.clear();
    current_.clear();
    selection_.clear();
    destination_ = kToPrinter;
    printFile_.clear();
    pages_ = 0;
  }

  void setTemplate(const std::string& path) override {
    // A template is read and compiled once while its file stays the same.
    std::error_code ec;
    // When the time or size cannot be read, ec stays set: the kept entry is passed over, and the
    // result is not stored, as there would be nothing to compare it with later.
    const auto modified = fs::last_write_time(path, ec);
    const auto size = ec ? 0 : fs::file_size(path, ec);
    // Kept for the whole program, by path: a print runs the same seven templates again and
    // again, each run on an engine reset for it.
    static std::map<std::string, KeptTemplate> compiled;
    auto kept = compiled.find(path);
    if (!ec && kept != compiled.end() && kept->second.modified == modified &&
        kept->second.size == size) {
      template_ = kept->second.compiled;
    } else {
      // If loading or compiling throws, the assignment is not reached and the engine keeps its
      // earlier template and settings.
      template_ = compile(loadTemplate(path), path);
      if (!ec) compiled[path] = {modified, size, template_};
    }
    templatePath_ = path;
    // Subreport settings go by the names of the old template, so they are dropped and the target
    // returns to the main report. The main report's settings stay.
    subs_.clear();
    current_.clear();
  }

  void setDataFile(int slot, const std::string& path) override {
    // The slot is the position of a table in the target section's list, counted from 0. Setting a
    // slot again replaces its path.
    if (slot < 0) throw ReportError(code::kDataAccess, "Número de tabla no válido.");
    target().files[slot] = path;
  }

  void setFormula(int, const std::string& text) override {
    FormulaValue f = parseFormula(text);
    // The name is not checked against the template, and a later value for the same name replaces
    // the earlier one.
    target().formulas[f.name] = std::move(f.text);
  }

  void setPassword(const std::string& text) override {
    // One line feed at most is dropped: "\nabc" is kept as "abc". An empty password and one not
    // set open the files in the same way.
    target().password = (!text.empty() && text.front() == '\n') ? text.substr(1) : text;
  }

  void setSelection(const std::string& formula) override {
    // The compiled result is discarded and run() compiles the text again. If this throws, the
    // previous selection stays in force.
    compileSelection(formula);  // a fault shows where it is set
    selection_ = formula;
  }

  int subreportCount() override { return static_cast<int>(loaded().source.subreports.size()); }

  std::string subreportName(int index) override {
    const ReportTemplate& t = loaded().source;
    if (index < 0 || index >= static_cast<int>(t.subreports.size())) {
      throw ReportError(code::kSubreport,
                        "La plantilla no tiene el subinforme " + std::to_string(index) + ".");
    }
    return t.subreports[static_cast<std::size_t>(index)].name;
  }

  void selectSubreport(const std::string& name) override {
    if (name.empty()) {
      current_.clear();
      return;
    }
    // Checked before current_ changes, so an unknown name leaves the current target as it was.
    // This also keeps target() from creating settings for a subreport the template lacks.
    if (!findSub(name))
      throw ReportError(code::kSubreport, "La plantilla no tiene el subinforme " + name + ".");
    current_ = name;
  }

  void setDestination(int destination) override {
    if (destination != kToPrinter && destination != kToFile) {
      throw ReportError(code::kOutput, "Destino de impresión no válido.");
    }
    destination_ = destination;
  }
  void setPrintFileName(const std::string& path) override { printFile_ = path; }
  void setOption16(int) override {}
  int pageCount() const override { return pages_; }
  void setCancelCheck(std::function<bool()> cancelled) override {
    cancelled_ = std::move(cancelled);
  }

  void run() override {
    checkCancel();
    const Compiled& t = loaded();
    const PageSetup& g = t.source.page;
    // Set to the real count as the last step, so a run that fails from here on reports 0 pages.
    pages_ = 0;
    // Clears the run's texts from the shared measurer on an exception too. It is declared before
    // the builder, the document and the layout, so it is destroyed after them and they can use the
    // measurer until they end.
    struct EndRun {
      layout::Measurer& m;
      ~EndRun() { m.endRun(); }
    } endRun{measurer(t)};
    layout::Builder builder(baseStyle(t));
    const CompiledSelection sel = compileSelection(selection_);
    // emitParts() fills this only while it is empty, so a row left from the previous run would
    // otherwise show in this run's page headers.
    firstRow_.clear();
    emitParts(t.main, main_, nullptr, &sel, code::kDataAccess, builder);
    layout::DocumentPtr doc = builder.finish();
    // The body is measured against its own height, without header and footer; drawPages() adds
    // those around each page.
    const layout::Layout body(*doc, measurer(t), bodyWidth(g));
    const auto pages = body.paginate(bodyHeight(g));
    const int count = static_cast<int>(pages.size());
    // Checked before any output is opened, so a report that is too long creates no file and no
    // print job.
    if (count > kMaxPagesPerRun) {
      throw ReportError(code::kPageLimit, "El informe " + templatePath_ + " pasa de " +
                                              std::to_string(kMaxPagesPerRun) + " páginas.");
    }
    if (destination_ == kToFile) {
      blankPages(g, count);
    } else {
      // An empty variable counts as not set.
      const char* dir = std::getenv("KEIL05_PRINT_PDF_DIR");
      // The default printer is asked for once per engine, that is once per print: each
      // question is a round trip to the print service.
      if ((!dir || !*dir) && !printer_) printer_ = defaultPrinter();
      const std::string printer = dir && *dir ? std::string() : *printer_;
      if ((!dir || !*dir) && printer.empty())
        throw ReportError(code::kNoPrinter, "No hay ninguna impresora predeterminada.");
      // The run is drawn whole before it goes out, so that a cancelled run leaves nothing.
      std::string pdf;
      // drawPages() takes over the surface and closes it on success and on failure. The PDF text
      // is declared outside because cairo still appends to it while the surface closes.
      drawPages(t, pages,
                surface(cairo_pdf_surface_create_for_stream(writeString, &pdf, pt(g.widthMm),
                                                            pt(g.heightMm))));
      // The last chance to cancel: after this the whole PDF is written or handed to the printer.
      checkCancel();
      if (dir && *dir)
        writeNumberedPdf(dir, pdf);
      else
        printPdf(printer, title(), pdf);
    }
    pages_ = count;
  }

 private:
  // A connection with what earlier calls of prepare() set up on it. The two maps mirror the state
  // of that connection, so they must change together with its ATTACH and VIEW statements.
  struct OpenFile {
    std::unique_ptr<ke::ado::Connection> connection;
    std::map<std::string, std::string> attached;  // file -> alias
    std::map<std::string, std::string> views;     // view name -> "alias.table" it shows
  };

  Target& target() {
    if (current_.empty()) return main_;
    // Creates the subreport's settings at the first one made for it.
    return subs_[current_];
  }

  const Compiled& loaded() const {
    if (!template_)
      throw ReportError(code::kTemplate, "No se ha indicado la plantilla del informe.");
    return *template_;
  }

  const TemplateSection* findSub(const std::string& name) const {
    for (const TemplateSection& s : loaded().source.subreports) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  // --- data -------------------------------------------------------------------------------

  ke::ado::Connection& open(const std::string& path, const std::string& password, int failure) {
    // The zero byte cannot occur in a path, so different pairs of path and password cannot give
    // the same key. A file opened with another password gets its own connection.
    const std::string key = path + '\0' + password;
    auto it = files_.find(key);
    if (it != files_.end()) return *it->second.connection;
    auto c = std::make_unique<ke::ado::Connection>();
    c->setConnectionString(ke::ado::buildConnectionString(path, {}, password));
    try {
      c->open();
    } catch (const ke::ado::Error& e) {
      // The layer's description carries no connection text.
      throw ReportError(failure, "No se puede abrir " + path + ": " + e.description());
    }
    // Stored only after a successful open, so a failed attempt is tried afresh the next time. The
    // connection is held by pointer, and the references returned stay valid as the map grows.
    OpenFile f;
    f.connection = std::move(c);
    return *files_.emplace(key, std::move(f)).first->second.connection;
  }

  OpenFile& fileOf(ke::ado::Connection& c) {
    for (auto& [key, f] : files_) {
      if (f.connection.get() == &c) return f;
    }
    throw ReportError(code::kDataAccess, "Conexión desconocida.");
  }

  // Makes the section's tables visible under their names on one connection: the file of
  // its first slot, with the other files attached and shown through temporary views.
  ke::ado::Connection& prepare(const TemplateSection& s, const Target& tg, int failure) {
    const std::string password = tg.password.value_or("");
    const std::string where =
        s.name.empty() ? std::string("el informe") : "el subinforme " + s.name;
    // The file of a slot, or an error carrying the caller's code when none was set or its path is
    // empty.
    auto fileFor = [&](std::size_t slot) -> const std::string& {
      auto it = tg.files.find(static_cast<int>(slot));
      if (it == tg.files.end() || it->second.empty()) {
        throw ReportError(failure, "No se ha indicado el archivo de datos de la tabla " +
                                       std::to_string(slot) + " de " + where + ".");
      }
      return it->second;
    };
    // Slot 0 is needed even when the section's first table is not the one being queried, as its
    // connection runs the section's queries.
    ke::ado::Connection& hub = open(fileFor(0), password, failure);
    OpenFile& of = fileOf(hub);
    for (std::size_t i = 0; i < s.tables.size(); ++i) {
      std::string name = s.tables[i], table = s.tables[i];
      // An entry "A=B" shows table B under the name A to the queries; a plain "A" is both the
      // stored table and the name shown.
      if (const std::size_t eq = name.find('='); eq != std::string::npos) {
        table = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      // Both names are pasted into SQL below, where a parameter cannot stand for a table, so
      // anything but an identifier is refused first.
      if (!isIdentifier(name) || !isIdentifier(table)) {
        throw ReportError(code::kTemplate, "Nombre de tabla no válido en " + where + ".");
      }
      const std::string& file = fileFor(i);
      std::string alias = "main";
      // Tables in the first slot's file stay in SQLite's "main" schema and need no attaching.
      if (file != hub.path()) {
        // This may add an entry to files_; the reference to the hub's entry holds, since inserting
        // into a std::map moves no element.
        open(file, password, failure);  // the password of every file is checked
        auto at = of.attached.find(file);
        if (at == of.attached.end()) {
          // Aliases run f1, f2 and so on. Entries are not removed from the map, so its size gives
          // a number not yet used on this connection.
          alias = "f" + std::to_string(of.attached.size() + 1);
          try {
            hub.attach(file, alias);
          } catch (const ke::ado::Error& e) {
            throw ReportError(failure, "No se puede abrir " + file + ": " + e.description());
          }
          of.attached.emplace(file, alias);
        } else {
          alias = at->second;
        }
      }
      requireTable(hub, alias, table, where);
      const std::string shown = alias + "." + table;
      auto v = of.views.find(name);
      // A table in "main" shown under its own name can be queried directly. A table in an attached
      // file gets a view even under its own name, so that a bare name cannot pick a table from
      // another schema.
      const bool needView = alias != "main" || name != table;
      try {
        // SQLite looks in temp before main, so a view left by an earlier report would hide the
        // table meant now. If CLI showed f1.CLI and now belongs to f2, or to the hub's own file,
        // the old view goes first.
        if (v != of.views.end() && (!needView || v->second != shown)) {
          hub.execute("DROP VIEW temp.\"" + name + "\"");
          of.views.erase(v);
          v = of.views.end();
        }
        if (needView && v == of.views.end()) {
          hub.execute("CREATE TEMP VIEW \"" + name + "\" AS SELECT * FROM \"" + alias + "\".\"" +
                      table + "\"");
          of.views.emplace(name, shown);
        }
      } catch (const ke::ado::Error& e) {
        throw ReportError(code::kDataRead,
                          "No se pueden leer los datos de " + where + ": " + e.description());
      }
    }
    return hub;
  }

  // SQLite accepts a view over a table that does not exist and complains only when it is read, so
  // the table is looked up first and the error can name it. The comparison is exact, including
  // case.
  void requireTable(ke::ado::Connection& c, const std::string& alias, const std::string& table,
                    const std::string& where) {
    ke::ado::detail::Statement st(
        c.handle(), "SELECT 1 FROM \"" + alias +
                        "\".sqlite_master WHERE type IN ('table','view') AND name = ?");
    sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW) {
      throw ReportError(code::kDataRead,
                        "La tabla " + table + " de " + where + " no está en su archivo de datos.");
    }
  }

  // Keeps the value's type, so that a number is compared as a number in the query. Indexes start
  // at 1. SQLITE_TRANSIENT makes SQLite copy the text, whose temporary string ends with this
  // statement.
  static void bindValue(sqlite3_stmt* st, int i, const Value& v) {
    if (v.isNull())
      sqlite3_bind_null(st, i);
    else if (v.isInteger())
      sqlite3_bind_int64(st, i, v.toInt64());
    else if (v.isDouble())
      sqlite3_bind_double(st, i, v.toDouble());
    else
      sqlite3_bind_text(st, i, v.toText().c_str(), -1, SQLITE_TRANSIENT);
  }

  // Runs a part's query and loads its whole result, so the statement is closed before any
  // subreport queries the same connection. Plain "?" parameters take the positional values in
  // order; named ones take the column of that name from the link row, which is how a subreport
  // follows its parent.
  std::vector<Row> query(ke::ado::Connection& c, const std::string& sql,
                         const ke::ado::Params& positional, const Row* link,
                         const std::string& where) {
    std::vector<Row> rows;
    try {
      ke::ado::detail::Statement st(c.handle(), sql);
      sqlite3_stmt* s = st.get();
      std::size_t next = 0;
      for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        const char* pname = sqlite3_bind_parameter_name(s, i);
        if (!pname) {
          if (next >= positional.size())
            throw ReportError(code::kTemplate, "Faltan valores en la consulta de " + where + ".");
          bindValue(s, i, positional[next++]);
          continue;
        }
        // SQLite gives the name with its prefix, so ":CODIGO" looks for the column CODIGO.
        const std::string key(pname + 1);
        const Value* v = link ? link->find(key) : nullptr;
        if (!v)
          throw ReportError(code::kTemplate,
                            "El campo de enlace " + key + " de " + where + " no existe.");
        bindValue(s, i, *v);
      }
      const int cols = sqlite3_column_count(s);
      auto names = std::make_shared<std::unordered_map<std::string, int>>();
      for (int i = 0; i < cols; ++i) {
        const char* table = sqlite3_column_table_name(s, i);
        const char* origin = sqlite3_column_origin_name(s, i);
        // An expression has no table or origin column and is found only by its name in the result.
        if (table && origin) {
          // emplace keeps the first entry of a name. With A.ID and B.ID in positions 0 and 1,
          // "A.ID" and "ID" give 0 and "B.ID" gives 1, so a repeated bare name means the leftmost
          // column.
          names->emplace(std::string(table) + "." + origin, i);
          names->emplace(origin, i);
        }
        names->emplace(sqlite3_column_name(s, i), i);
      }
      int rc;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row r{names, {}};
        r.values.reserve(static_cast<std::size_t>(cols));
        for (int i = 0; i < cols; ++i) r.values.push_back(ke::ado::detail::columnValue(s, i));
        rows.push_back(std::move(r));
      }
      // The loop also ends on an error, so the rows read so far are not taken for a complete
      // result.
      if (rc != SQLITE_DONE) c.raise(rc);
    } catch (const ke::ado::Error& e) {
      throw ReportError(code::kDataRead,
                        "No se pueden leer los datos de " + where + ": " + e.description());
    }
    return rows;
  }

  // --- fragments ---------------------------------------------------------------------------

  struct Scope {
    // What the placeholders of a fragment may refer to while it is emitted. All the pointers are
    // borrowed; a null row, formula map or sub means that kind of value is not available there.
    const Row* row = nullptr;
    const std::map<std::string, std::string>* formulas = nullptr;
    const std::map<std::string, std::string>* defaults = nullptr;
    const std::function<void(const std::string&)>* sub = nullptr;
    int page = 0, pages = 0;  // page placeholders only when page > 0
    const std::string* where = nullptr;
  };

  // A value set for the run wins over the template's default, even when it is empty.
  std::string formulaValue(const Scope& sc, const std::string& name) const {
    if (sc.formulas) {
      auto it = sc.formulas->find(name);
      if (it != sc.formulas->end()) return it->second;
    }
    if (sc.defaults) {
      auto it = sc.defaults->find(name);
      if (it != sc.defaults->end()) return it->second;
    }
    throw ReportError(code::kFormula, "La fórmula " + name + " no existe en " + *sc.where + ".");
  }

  std::string field(const std::string& token, const Scope& sc) const {
    if (token[0] == '@') return formulaValue(sc, token.substr(1));
    if (sc.page > 0 && token == "PageNumber") return std::to_string(sc.page);
    if (sc.page > 0 && token == "PageCount") return std::to_string(sc.pages);
    if (sc.page > 0 && token[0] == '=') {
      // {=NAME+PageNumber-1}: the page within a numbered set that starts at NAME.
      const std::size_t plus = token.find("+PageNumber-1");
      // The expression must end the token. In "=NUM+PageNumber-1" the plus is at 4, and 4 + 13 is
      // the length 17, so the name is "NUM". If NUM is "120", page 3 prints 122.
      if (plus == std::string::npos || plus + 13 != token.size()) {
        throw ReportError(code::kTemplate, "Expresión de página no válida en " + *sc.where + ".");
      }
      const std::string start = formulaValue(sc, token.substr(1, plus - 1));
      return std::to_string(std::atoll(start.c_str()) + sc.page - 1);
    }
    // "TOTAL|money" is the column TOTAL in the format money; without a bar the format is empty and
    // the plain value is printed.
    const std::size_t bar = token.find('|');
    const std::string name = token.substr(0, bar);
    const std::string format = bar == std::string::npos ? std::string() : token.substr(bar + 1);
    if (!sc.row)
      throw ReportError(code::kTemplate,
                        "El campo " + name + " no tiene fila en " + *sc.where + ".");
    const Value* v = sc.row->find(name);
    if (!v)
      throw ReportError(code::kTemplate, "El campo " + name + " no existe en " + *sc.where + ".");
    return formatted(*v, format, *sc.where);
  }

  // Feeds a compiled fragment with its fields filled into the document being built.
  void emit(const layout::Fragment& f, const Scope& sc, layout::Builder& b) const {
    for (const layout::Token& t : f) {
      switch (t.kind) {
        case layout::TokenKind::kOpen:
          b.open(*t.element);
          break;
        case layout::TokenKind::kClose:
          b.close(t.tag);
          break;
        case layout::TokenKind::kText:
          b.text(t.text, false);
          break;
        case layout::TokenKind::kField:
          b.text(field(t.text, sc), true);
          break;
        case layout::TokenKind::kSub:
          if (!sc.sub)
            throw ReportError(code::kTemplate,
                              "Subinforme fuera del detalle en " + *sc.where + ".");
          (*sc.sub)(t.text);
          break;
      }
    }
  }

  // Emits a section part by part. The link row supplies a subreport's named parameters and is null
  // for the main report; the selection is passed for the main report alone.
  void emitParts(const CompiledSection& cs, const Target& tg, const Row* link,
                 const CompiledSelection* sel, int failure, layout::Builder& b) {
    const TemplateSection& s = *cs.section;
    const std::string where = s.name.empty() ? templatePath_ : "el subinforme " + s.name;
    // Prepared at the first part that has a query, so a section of fixed text needs no data files.
    ke::ado::Connection* c = nullptr;
    for (std::size_t pi = 0; pi < s.parts.size(); ++pi) {
      const TemplatePart& p = s.parts[pi];
      const CompiledPart& cp = cs.parts[pi];
      Scope sc{nullptr, &tg.formulas, &s.formulas, nullptr, 0, 0, &where};
      // A part without a query is fixed text: its header, footer and empty fragments are emitted
      // once, without a row, and its detail is not used.
      if (p.query.empty()) {
        emit(cp.header, sc, b);
        emit(cp.footer, sc, b);
        emit(cp.empty, sc, b);
        continue;
      }
      if (!c) c = &prepare(s, tg, failure);
      std::string sql = p.query;
      ke::ado::Params params;
      if (const std::size_t at = sql.find("{SELECTION}"); at != std::string::npos) {
        const bool any = sel && !sel->sql.empty();
        // The parentheses hold the selection together: after "A = 1 AND", a selection "B = ? OR C
        // = ?" would otherwise let rows through on C alone. Without a selection, 1=1 keeps the
        // statement valid and lets every row pass. The values go along only when the placeholder
        // is there to use them.
        sql.replace(at, 11, any ? "(" + sel->sql + ")" : "1=1");
        if (any) params = sel->params;
      }
      std::vector<Row> rows = query(*c, sql, params, link, where);
      // Copied, because the page headers and footers are drawn after these rows are gone. The
      // first main part that returns rows supplies it.
      if (s.name.empty() && firstRow_.empty() && !rows.empty()) firstRow_ = rows.front();
      // Without rows the empty fragment stands in for header, details and footer alike.
      if (rows.empty()) {
        emit(cp.empty, sc, b);
        continue;
      }
      // Subreports may stand in the main report's header, details and footer; they link to
      // the first row, the current row and the last row.
      const Row* linkRow = &rows.front();
      // Captures linkRow by reference, so a subreport links to the row current when its
      // placeholder is reached, not to the one current here.
      std::function<void(const std::string&)> expand = [&](const std::string& name) {
        const CompiledSection* child = compiledSub(name);
        if (!child)
          throw ReportError(code::kTemplate,
                            "El subinforme " + name + " no existe en " + where + ".");
        auto tgIt = subs_.find(name);
        // Stands for a subreport with no settings of its own: template defaults still serve its
        // formulas, but a query in it fails for lack of a data file.
        static const Target none;
        emitParts(*child, tgIt == subs_.end() ? none : tgIt->second, linkRow, nullptr,
                  code::kDataAccess, b);
      };
      // Set for the main report alone, so a subreport placeholder inside a subreport is an error
      // and the recursion stays one level deep.
      if (s.name.empty()) sc.sub = &expand;
      sc.row = linkRow;
      emit(cp.header, sc, b);
      for (const Row& r : rows) {
        checkCancel();
        // Both move together, so fields and subreports in a detail see the same row.
        sc.row = linkRow = &r;
        emit(cp.detail, sc, b);
      }
      sc.row = linkRow = &rows.back();
      emit(cp.footer, sc, b);
    }
  }

  // --- pages -------------------------------------------------------------------------------

  void checkCancel() const {
    if (cancelled_ && cancelled_()) throw ReportError(code::kCancelled, "Operación cancelada.");
  }

  // The template's file name without folder or extension, used as the PDF's title and as the name
  // of the print job.
  std::string title() const { return fs::path(templatePath_).stem().string(); }

  [[noreturn]] void outputFailed() const {
    throw ReportError(code::kOutput, "No se puede escribir la salida de " + templatePath_ + ".");
  }

  // A PDF surface with the page size of the template and the run's title.
  cairo_surface_t* surface(cairo_surface_t* s) const {
    // Cairo returns a surface in an error state rather than null, so the status has to be asked
    // for. This takes over the surface and destroys it before throwing.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      outputFailed();
    }
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, title().c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "KEIL05");
    return s;
  }

  // Closes the file; a failure anywhere on the way (disk full, cancel) is raised here.
  void finish(cairo_surface_t* s, cairo_t* cr) const {
    cairo_destroy(cr);
    // Finishing writes out what cairo still holds, so the status is read after it and before the
    // surface is destroyed.
    cairo_surface_finish(s);
    const cairo_status_t st = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) outputFailed();
  }

  // Stacks header, body and footer downwards from the top margin. Takes over the surface: finish()
  // closes it on success, the handler below on an exception.
  void drawPages(const Compiled& t, const std::vector<std::vector<layout::Placed>>& pages,
                 cairo_surface_t* s) {
    cairo_t* cr = cairo_create(s);
    const PageSetup& g = t.source.page;
    const double left = pt(g.leftMm), top = pt(g.topMm), headerH = pt(g.headerMm),
                 footerH = pt(g.footerMm), bodyH = bodyHeight(g);
    const int total = static_cast<int>(pages.size());
    try {
      for (int i = 0; i < total; ++i) {
        checkCancel();
        band(t, t.pageHeader, i + 1, total, cr, left, top, headerH);
        layout::Layout::drawPage(cr, pages[static_cast<std::size_t>(i)], left, top + headerH);
        band(t, t.pageFooter, i + 1, total, cr, left, top + headerH + bodyH, footerH);
        cairo_show_page(cr);
      }
    } catch (...) {
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      throw;
    }
    finish(s, cr);
  }

  // Lays out a page header or footer afresh for each page, as its page number changes, and clips
  // it to its height. Its fields come from the report's first row and its formulas from the main
  // report; a report without rows has no fields here.
  void band(const Compiled& t, const layout::Fragment& f, int page, int pages, cairo_t* cr,
            double x, double y, double h) {
    if (f.empty() || h <= 0) return;
    Scope sc{firstRow_.empty() ? nullptr : &firstRow_,
             &main_.formulas,
             &t.source.main.formulas,
             nullptr,
             page,
             pages,
             &templatePath_};
    layout::Builder b(baseStyle(t));
    emit(f, sc, b);
    auto doc = b.finish();
    layout::Layout l(*doc, measurer(t), bodyWidth(t.source.page));
    l.drawAll(cr, x, y, h);
  }

  // An inch is 25.4 mm or 72 points, so 210 mm gives about 595.28.
  static double pt(double mm) { return mm * 72 / 25.4; }
  static double bodyWidth(const PageSetup& g) { return pt(g.widthMm - g.leftMm - g.rightMm); }
  static double bodyHeight(const PageSetup& g) {
    // With a height of 297 mm, margins of 10 and 10, a header of 20 and a footer of 15, 242 mm are
    // left, about 686 points.
    return pt(g.heightMm - g.topMm - g.bottomMm - g.headerMm - g.footerMm);
  }
  static layout::TextStyle baseStyle(const Compiled& t) {
    return layout::TextStyle{t.source.page.fontPt, false, false, 0};
  }

  // Fonts and the templates' texts, loaded and laid out once for the whole program.
  static layout::Measurer& measurer(const Compiled& t) {
    static std::map<std::string, std::unique_ptr<layout::Measurer>> measurers;  // by font
    // A new font inserts a null entry, filled just below. Every engine using that font shares the
    // measurer.
    auto& m = measurers[t.source.page.font];
    if (!m) m = std::make_unique<layout::Measurer>(t.source.page.font);
    return *m;
  }

  // The print file of the page count, made new: a link or file at its name is removed, never
  // followed.
  int openPrintFile() const {
    if (printFile_.empty())
      throw ReportError(code::kOutput, "No se ha indicado el archivo de impresión.");
    // unlink removes a link itself and not the file it points to. A name that does not exist is
    // fine.
    if (::unlink(printFile_.c_str()) != 0 && errno != ENOENT) {
      throw ReportError(code::kOutput, "No se puede escribir el archivo " + printFile_ + ".");
    }
    // O_EXCL makes the call fail if something takes the name after the unlink, and mode 0600 keeps
    // the file to its owner.
    const int fd =
        ::open(printFile_.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
      throw ReportError(code::kOutput, "No se puede escribir el archivo " + printFile_ + ".");
    return fd;
  }

  static cairo_status_t writeFd(void* closure, const unsigned char* data, unsigned int length) {
    const int fd = *static_cast<int*>(closure);
    // write may take only part of the data, so the rest is sent again from where it stopped, and
    // an interrupted call is repeated. Any other failure goes back to cairo, which keeps it as the
    // surface's status for finish() to find.
    while (length > 0) {
      const ssize_t n = ::write(fd, data, length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
      data += n;
      length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
  }

  static cairo_status_t writeString(void* closure, const unsigned char* data, unsigned int length) {
    // PDF data may contain zero bytes, so the length decides how much is appended.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  }

  // The print file holds the run's pages without their content: the program writes it only
  // to learn the page count.
  void blankPages(const PageSetup& g, int pages) {
    int fd = openPrintFile();
    cairo_surface_t* s = nullptr;
    try {
      s = surface(cairo_pdf_surface_create_for_stream(writeFd, &fd, pt(g.widthMm), pt(g.heightMm)));
      cairo_t* cr = cairo_create(s);
      for (int i = 0; i < pages; ++i) {
        if (cancelled_ && cancelled_()) {
          cairo_destroy(cr);
          cairo_surface_destroy(s);
          s = nullptr;
          checkCancel();
        }
        cairo_show_page(cr);
      }
      // Must come before the descriptor is closed, as cairo writes its remaining data through it.
      finish(s, cr);
    } catch (...) {
      ::close(fd);
      throw;
    }
    // A write error may be reported only on closing, so this result counts as well.
    if (::close(fd) != 0) outputFailed();
  }

  std::string nextNumberedPdf(const char* dir) {
    std::error_code ec;
    const fs::path d(dir);
    fs::create_directories(d, ec);
    // Decides in place of the error from creating the folder, so one that already exists is
    // accepted.
    if (!fs::is_directory(d, ec)) {
      throw ReportError(code::kOutput, std::string("No se puede crear la carpeta ") + dir + ".");
    }
    // The folder is scanned for the first PDF only; afterwards the counter goes on by itself,
    // across resets too.
    if (pdfNumber_ == 0) {
      for (const auto& e : fs::directory_iterator(d, ec)) {
        const std::string f = e.path().filename().string();
        // 14 is the length of "impresion-" and ".pdf" together. "impresion-0007.pdf" has 18
        // characters, so the 4 from position 10 give 7 and the next file is 0008. A name without a
        // number there counts as 0.
        if (f.size() > 14 && f.rfind("impresion-", 0) == 0 && f.ends_with(".pdf"))
          pdfNumber_ = std::max(pdfNumber_, std::atoi(f.substr(10, f.size() - 14).c_str()));
      }
    }
    ++pdfNumber_;
    char name[32];
    std::snprintf(name, sizeof name, "impresion-%04d.pdf", pdfNumber_);
    return (d / name).string();
  }

  void writeNumberedPdf(const char* dir, const std::string& pdf) {
    const std::string path = nextNumberedPdf(dir);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool written = f && std::fwrite(pdf.data(), 1, pdf.size(), f) == pdf.size();
    // Buffered data may fail to reach the disk only here, so a failed close counts as a failed
    // write. An incomplete file is then removed.
    if (f && std::fclose(f) != 0) written = false;
    if (!written) {
      if (f) std::remove(path.c_str());
      outputFailed();
    }
  }

  static CompiledSection compileSection(const TemplateSection& s, const layout::StyleSheet& css,
                                        const std::string& where) {
    CompiledSection out;
    // Keeps the address of the section, so the caller must pass one that lives inside the Compiled
    // being built.
    out.section = &s;
    for (const TemplatePart& p : s.parts) {
      out.parts.push_back({layout::compileFragment(p.header, css, where),
                           layout::compileFragment(p.detail, css, where),
                           layout::compileFragment(p.footer, css, where),
                           layout::compileFragment(p.empty, css, where)});
    }
    return out;
  }

  static std::shared_ptr<const Compiled> compile(ReportTemplate t, const std::string& path) {
    auto c = std::make_shared<Compiled>();
    // Moved into place before anything is compiled, because the sections below take pointers into
    // it.
    c->source = std::move(t);
    const layout::StyleSheet css(c->source.style);
    c->pageHeader = layout::compileFragment(c->source.pageHeader, css, path);
    c->pageFooter = layout::compileFragment(c->source.pageFooter, css, path);
    c->main = compileSection(c->source.main, css, path);
    for (const TemplateSection& s : c->source.subreports)
      c->subs.push_back(compileSection(s, css, "el subinforme " + s.name));
    return c;
  }

  // Called during a run, after loaded() has made sure there is a template.
  const CompiledSection* compiledSub(const std::string& name) const {
    for (const CompiledSection& s : template_->subs) {
      if (s.section->name == name) return &s;
    }
    return nullptr;
  }

  // Shared with the kept templates, so it stays valid when a changed file replaces the entry
  // there.
  std::shared_ptr<const Compiled> template_;
  std::map<std::string, KeptTemplate> compiledTemplates_;  // by path
  std::string templatePath_;
  Target main_;
  std::map<std::string, Target> subs_;
  // Name of the subreport that settings go to; empty for the main report.
  std::string current_;
  std::string selection_;
  int destination_ = kToPrinter;
  std::string printFile_;
  int pages_ = 0;
  std::function<bool()> cancelled_;
  Row firstRow_;
  // By path and password, kept for the engine's life.
  std::map<std::string, OpenFile> files_;
  // 0 means the folder has not been scanned yet.
  int pdfNumber_ = 0;
  std::optional<std::string> printer_;  // the default printer, once asked for
};

}  // namespace

std::unique_ptr<ReportControl> newEngine() { return std::make_unique<Engine>(); }

}  // namespace ke::report
