// The program's report engine: JSON templates, data read through the database layer and
// pages laid out once on a fixed layout device, so that a run gives the same pages whether it
// goes to the print file or to the printer.

#include <sqlite3.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/ado/connection.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/error.h"
#include "platform/ado/statement.h"
#include "platform/report/formula.h"
#include "platform/report/report_control.h"
#include "platform/report/report_template.h"

namespace ke::report {
namespace {

// Layout happens on this resolution whatever the output device; the printer's painter is
// scaled to it.
constexpr int kLayoutDpi = 600;
// A run producing more pages than this is refused rather than filling a disk or a printer.
constexpr int kMaxPagesPerRun = 5000;
// Layouts kept from print-file runs for the prints after them (about 0.15 MiB each for the
// application's forms); past this the print lays the report out again.
constexpr std::size_t kMaxKeptLayouts = 1000;

double mmToPx(double mm) { return mm / 25.4 * kLayoutDpi; }

using ke::ado::Value;
using Row = std::unordered_map<std::string, Value>;

struct Target {
  std::map<int, std::string> files;
  std::map<std::string, std::string> formulas;  // name -> printed value
  std::optional<std::string> password;
};

std::string htmlEscape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "###,##0.00" with the Spanish separators.
std::string money(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v));
  std::string s(buf);
  const std::size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), frac = s.substr(dot + 1);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  const bool negative = v < 0 && (grouped != "0" || frac != "00");
  return (negative ? "-" : "") + grouped + "," + frac;
}

std::string plainValue(const Value& v) {
  if (v.isNull()) return {};
  if (v.isDouble()) {
    const double d = v.toDouble();
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    std::string s = std::to_string(d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    for (char& c : s)
      if (c == '.') c = ',';
    return s;
  }
  return v.toText();
}

std::string formatted(const Value& v, std::string_view format, const std::string& where) {
  if (format.empty()) return htmlEscape(plainValue(v));
  if (format == "money") return v.isNull() ? std::string() : money(v.toDouble());
  if (format == "int") return v.isNull() ? std::string() : std::to_string(v.toInt64());
  if (format.substr(0, 5) == "bool:") {
    const std::string_view rest = format.substr(5);
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
      throw ReportError(code::kTemplate, "Formato no válido en " + where + ".");
    }
    if (v.isNull()) return {};
    return htmlEscape(std::string(v.toBool() ? rest.substr(0, colon) : rest.substr(colon + 1)));
  }
  throw ReportError(code::kTemplate,
                    "Formato desconocido «" + std::string(format) + "» en " + where + ".");
}

bool isIdentifier(std::string_view s) { return ke::ado::detail::isIdentifier(s); }

class Engine final : public ReportControl {
 public:
  Engine() = default;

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
    template_ = loadTemplate(path);
    templatePath_ = path;
    subs_.clear();
    current_.clear();
  }

  void setDataFile(int slot, const std::string& path) override {
    if (slot < 0) throw ReportError(code::kDataAccess, "Número de tabla no válido.");
    target().files[slot] = path;
  }

  void setFormula(int, const std::string& text) override {
    FormulaValue f = parseFormula(text);
    target().formulas[f.name] = std::move(f.text);
  }

  void setPassword(const std::string& text) override {
    target().password = (!text.empty() && text.front() == '\n') ? text.substr(1) : text;
  }

  void setSelection(const std::string& formula) override {
    compileSelection(formula);  // a fault shows where it is set
    selection_ = formula;
  }

  int subreportCount() override { return static_cast<int>(loaded().subreports.size()); }

  std::string subreportName(int index) override {
    const ReportTemplate& t = loaded();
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
    const ReportTemplate& t = loaded();
    pages_ = 0;
    const std::string html =
        "<html><body>" + sectionHtml(t.main, main_, nullptr) + "</body></html>";
    const std::string key = layoutKey(t, html);
    Layout layout;
    if (auto kept = keptLayouts_.find(key); kept != keptLayouts_.end()) {
      layout = std::move(kept->second);
      keptLayouts_.erase(kept);
    } else {
      layout = lay(t, html);
    }
    layout.firstRow = firstRow_;
    const int pages = layout.body->pageCount();
    if (pages > kMaxPagesPerRun) {
      throw ReportError(code::kPageLimit, "El informe " + templatePath_ + " pasa de " +
                                              std::to_string(kMaxPagesPerRun) + " páginas.");
    }
    if (destination_ == kToFile) {
      if (printFile_.empty())
        throw ReportError(code::kOutput, "No se ha indicado el archivo de impresión.");
      QPdfWriter writer(QString::fromStdString(printFile_));
      blankPages(t, pages, writer);
      // A print-file run is the page count of a report printed next with the same data: its
      // layout is kept for that print (taken, so each is used once).
      if (keptLayouts_.size() < kMaxKeptLayouts) keptLayouts_.emplace(key, std::move(layout));
    } else if (const char* dir = std::getenv("KEIL05_PRINT_PDF_DIR"); dir && *dir) {
      QPdfWriter writer(nextNumberedPdf(dir));
      paintAll(t, layout, pages, writer, writer);
    } else {
      const QPrinterInfo info = QPrinterInfo::defaultPrinter();
      if (info.isNull())
        throw ReportError(code::kNoPrinter, "No hay ninguna impresora predeterminada.");
      QPrinter printer(info, QPrinter::HighResolution);
      printer.setFullPage(true);
      printer.setDocName(QFileInfo(QString::fromStdString(templatePath_)).baseName());
      paintAll(t, layout, pages, printer, printer);
    }
    pages_ = pages;
  }

 private:
  struct Layout {
    std::unique_ptr<QTextDocument> body;
    double bodyW = 0, bodyH = 0;
    Row firstRow;
  };

  struct OpenFile {
    std::unique_ptr<ke::ado::Connection> connection;
    std::map<std::string, std::string> attached;  // file -> alias
    std::map<std::string, std::string> views;     // view name -> "alias.table" it shows
  };

  Target& target() {
    if (current_.empty()) return main_;
    return subs_[current_];
  }

  const ReportTemplate& loaded() const {
    if (!template_)
      throw ReportError(code::kTemplate, "No se ha indicado la plantilla del informe.");
    return *template_;
  }

  const TemplateSection* findSub(const std::string& name) const {
    for (const TemplateSection& s : loaded().subreports) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  // --- data -------------------------------------------------------------------------------

  ke::ado::Connection& open(const std::string& path, const std::string& password, int failure) {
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
    auto fileFor = [&](std::size_t slot) -> const std::string& {
      auto it = tg.files.find(static_cast<int>(slot));
      if (it == tg.files.end() || it->second.empty()) {
        throw ReportError(failure, "No se ha indicado el archivo de datos de la tabla " +
                                       std::to_string(slot) + " de " + where + ".");
      }
      return it->second;
    };
    ke::ado::Connection& hub = open(fileFor(0), password, failure);
    OpenFile& of = fileOf(hub);
    for (std::size_t i = 0; i < s.tables.size(); ++i) {
      std::string name = s.tables[i], table = s.tables[i];
      if (const std::size_t eq = name.find('='); eq != std::string::npos) {
        table = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      if (!isIdentifier(name) || !isIdentifier(table)) {
        throw ReportError(code::kTemplate, "Nombre de tabla no válido en " + where + ".");
      }
      const std::string& file = fileFor(i);
      std::string alias = "main";
      if (file != hub.path()) {
        open(file, password, failure);  // the password of every file is checked
        auto at = of.attached.find(file);
        if (at == of.attached.end()) {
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
      const bool needView = alias != "main" || name != table;
      try {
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
        const std::string key(pname + 1);
        const Value* v = nullptr;
        if (link) {
          auto it = link->find(key);
          if (it != link->end()) v = &it->second;
        }
        if (!v)
          throw ReportError(code::kTemplate,
                            "El campo de enlace " + key + " de " + where + " no existe.");
        bindValue(s, i, *v);
      }
      const int cols = sqlite3_column_count(s);
      int rc;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row r;
        for (int i = 0; i < cols; ++i) {
          Value v = ke::ado::detail::columnValue(s, i);
          const char* table = sqlite3_column_table_name(s, i);
          const char* origin = sqlite3_column_origin_name(s, i);
          if (table && origin) {
            r.emplace(std::string(table) + "." + origin, v);
            r.emplace(origin, v);
          }
          r.emplace(sqlite3_column_name(s, i), std::move(v));
        }
        rows.push_back(std::move(r));
      }
      if (rc != SQLITE_DONE) c.raise(rc);
    } catch (const ke::ado::Error& e) {
      throw ReportError(code::kDataRead,
                        "No se pueden leer los datos de " + where + ": " + e.description());
    }
    return rows;
  }

  // --- fragments --------------------------------------------------------------------------

  struct Scope {
    const Row* row = nullptr;
    const std::map<std::string, std::string>* formulas = nullptr;
    const std::map<std::string, std::string>* defaults = nullptr;
    const std::function<std::string(const std::string&)>* sub = nullptr;
    int page = 0, pages = 0;  // page placeholders only when page > 0
    std::string where;
  };

  std::string formulaValue(const Scope& sc, const std::string& name) const {
    if (sc.formulas) {
      auto it = sc.formulas->find(name);
      if (it != sc.formulas->end()) return it->second;
    }
    if (sc.defaults) {
      auto it = sc.defaults->find(name);
      if (it != sc.defaults->end()) return it->second;
    }
    throw ReportError(code::kFormula, "La fórmula " + name + " no existe en " + sc.where + ".");
  }

  std::string fill(const std::string& text, const Scope& sc) const {
    std::string out;
    out.reserve(text.size() + 256);
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c != '{' || i + 1 >= text.size() ||
          std::isspace(static_cast<unsigned char>(text[i + 1]))) {
        out += c;
        ++i;
        continue;
      }
      const std::size_t close = text.find('}', i);
      if (close == std::string::npos)
        throw ReportError(code::kTemplate, "Falta «}» en " + sc.where + ".");
      const std::string token = text.substr(i + 1, close - i - 1);
      i = close + 1;
      if (token[0] == '@') {
        out += htmlEscape(formulaValue(sc, token.substr(1)));
      } else if (token.rfind("#sub:", 0) == 0) {
        if (!sc.sub)
          throw ReportError(code::kTemplate, "Subinforme fuera del detalle en " + sc.where + ".");
        out += (*sc.sub)(token.substr(5));
      } else if (sc.page > 0 && token == "PageNumber") {
        out += std::to_string(sc.page);
      } else if (sc.page > 0 && token == "PageCount") {
        out += std::to_string(sc.pages);
      } else if (sc.page > 0 && token[0] == '=') {
        // {=NAME+PageNumber-1}: the page within a numbered set that starts at NAME.
        const std::size_t plus = token.find("+PageNumber-1");
        if (plus == std::string::npos || plus + 13 != token.size()) {
          throw ReportError(code::kTemplate, "Expresión de página no válida en " + sc.where + ".");
        }
        const std::string start = formulaValue(sc, token.substr(1, plus - 1));
        out += std::to_string(std::atoll(start.c_str()) + sc.page - 1);
      } else {
        const std::size_t bar = token.find('|');
        const std::string field = token.substr(0, bar);
        const std::string format = bar == std::string::npos ? std::string() : token.substr(bar + 1);
        if (!sc.row)
          throw ReportError(code::kTemplate,
                            "El campo " + field + " no tiene fila en " + sc.where + ".");
        auto it = sc.row->find(field);
        if (it == sc.row->end())
          throw ReportError(code::kTemplate,
                            "El campo " + field + " no existe en " + sc.where + ".");
        out += formatted(it->second, format, sc.where);
      }
    }
    return out;
  }

  std::string partsHtml(const TemplateSection& s, const Target& tg, const Row* link,
                        const CompiledSelection* sel, int failure) {
    const std::string where = s.name.empty() ? templatePath_ : "el subinforme " + s.name;
    std::string out;
    ke::ado::Connection* c = nullptr;
    for (const TemplatePart& p : s.parts) {
      Scope sc{nullptr, &tg.formulas, &s.formulas, nullptr, 0, 0, where};
      if (p.query.empty()) {
        out += fill(p.header, sc) + fill(p.footer, sc) + fill(p.empty, sc);
        continue;
      }
      if (!c) c = &prepare(s, tg, failure);
      std::string sql = p.query;
      ke::ado::Params params;
      if (const std::size_t at = sql.find("{SELECTION}"); at != std::string::npos) {
        const bool any = sel && !sel->sql.empty();
        sql.replace(at, 11, any ? "(" + sel->sql + ")" : "1=1");
        if (any) params = sel->params;
      }
      std::vector<Row> rows = query(*c, sql, params, link, where);
      if (s.name.empty() && firstRow_.empty() && !rows.empty()) firstRow_ = rows.front();
      if (rows.empty()) {
        out += fill(p.empty, sc);
        continue;
      }
      // Subreports may stand in the main report's header, details and footer; they link to
      // the first row, the current row and the last row.
      const Row* linkRow = &rows.front();
      std::function<std::string(const std::string&)> expand = [&](const std::string& name) {
        const TemplateSection* child = findSub(name);
        if (!child)
          throw ReportError(code::kTemplate,
                            "El subinforme " + name + " no existe en " + where + ".");
        auto tgIt = subs_.find(name);
        static const Target none;
        return partsHtml(*child, tgIt == subs_.end() ? none : tgIt->second, linkRow, nullptr,
                         code::kDataAccess);
      };
      if (s.name.empty()) sc.sub = &expand;
      sc.row = linkRow;
      out += fill(p.header, sc);
      for (const Row& r : rows) {
        if (cancelled_ && cancelled_()) throw ReportError(code::kCancelled, "Operación cancelada.");
        sc.row = linkRow = &r;
        out += fill(p.detail, sc);
      }
      sc.row = linkRow = &rows.back();
      out += fill(p.footer, sc);
    }
    return out;
  }

  std::string sectionHtml(const TemplateSection& s, const Target& tg, const Row* link) {
    const CompiledSelection sel = compileSelection(selection_);
    firstRow_.clear();
    return partsHtml(s, tg, link, &sel, code::kDataAccess);
  }

  // --- pages ------------------------------------------------------------------------------

  QPaintDevice* layoutDevice() {
    if (!layoutDevice_) {
      layoutBuffer_ = std::make_unique<QBuffer>();
      layoutBuffer_->open(QIODevice::WriteOnly);
      layoutDevice_ = std::make_unique<QPdfWriter>(layoutBuffer_.get());
      layoutDevice_->setResolution(kLayoutDpi);
    }
    return layoutDevice_.get();
  }

  // The page size is set before the text so that the text is laid out once, at its width.
  std::unique_ptr<QTextDocument> document(const ReportTemplate& t, const std::string& html,
                                          double width, double height = -1) {
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QFont font(QString::fromStdString(t.page.font));
    font.setPointSizeF(t.page.fontPt);
    // Hinting would tie the glyph shapes to the device and cost most of a run.
    font.setHintingPreference(QFont::PreferNoHinting);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(QString::fromStdString(t.style));
    doc->setPageSize(QSizeF(width, height));
    doc->setHtml(QString::fromStdString(html));
    return doc;
  }

  Layout lay(const ReportTemplate& t, const std::string& html) {
    Layout l;
    l.bodyW = mmToPx(t.page.widthMm - t.page.leftMm - t.page.rightMm);
    l.bodyH = mmToPx(t.page.heightMm - t.page.topMm - t.page.bottomMm - t.page.headerMm -
                     t.page.footerMm);
    l.body = document(t, html, l.bodyW, l.bodyH);
    l.firstRow = firstRow_;
    return l;
  }

  // Everything that decides the body's layout: the same key gives the same pages.
  std::string layoutKey(const ReportTemplate& t, const std::string& html) const {
    const PageSetup& g = t.page;
    char dims[160];
    std::snprintf(dims, sizeof dims, "%g %g %g %g %g %g %g %g %g", g.widthMm, g.heightMm, g.topMm,
                  g.rightMm, g.bottomMm, g.leftMm, g.headerMm, g.footerMm, g.fontPt);
    return templatePath_ + '\0' + dims + '\0' + g.font + '\0' + t.style + '\0' + html;
  }

  // The print file holds the run's pages without their content: the program writes it only
  // to learn the page count, and painting and embedding the fonts would be most of the run.
  void blankPages(const ReportTemplate& t, int pages, QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QSizeF(t.page.widthMm, t.page.heightMm), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator("KEIL05");
    writer.setTitle(QFileInfo(QString::fromStdString(templatePath_)).baseName());
    QPainter p;
    if (!p.begin(&writer)) {
      throw ReportError(code::kOutput, "No se puede escribir la salida de " + templatePath_ + ".");
    }
    for (int i = 1; i < pages; ++i) {
      if (cancelled_ && cancelled_()) {
        p.end();
        throw ReportError(code::kCancelled, "Operación cancelada.");
      }
      writer.newPage();
    }
    if (!p.end())
      throw ReportError(code::kOutput, "No se puede escribir la salida de " + templatePath_ + ".");
  }

  void paintAll(const ReportTemplate& t, Layout& l, int pages, QPagedPaintDevice& device,
                QPaintDevice& paintOn) {
    device.setPageSize(QPageSize(QSizeF(t.page.widthMm, t.page.heightMm), QPageSize::Millimeter));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) {
      pdf->setResolution(kLayoutDpi);
      pdf->setCreator("KEIL05");
      pdf->setTitle(QFileInfo(QString::fromStdString(templatePath_)).baseName());
    }
    QPainter p;
    if (!p.begin(&paintOn)) {
      throw ReportError(code::kOutput, "No se puede escribir la salida de " + templatePath_ + ".");
    }
    const double scale = static_cast<double>(paintOn.logicalDpiX()) / kLayoutDpi;
    for (int i = 0; i < pages; ++i) {
      if (cancelled_ && cancelled_()) {
        p.end();
        throw ReportError(code::kCancelled, "Operación cancelada.");
      }
      if (i > 0) device.newPage();
      p.save();
      p.scale(scale, scale);
      try {
        paintPage(t, l, i, pages, p);
      } catch (...) {
        p.restore();
        p.end();
        throw;
      }
      p.restore();
    }
    if (!p.end())
      throw ReportError(code::kOutput, "No se puede escribir la salida de " + templatePath_ + ".");
  }

  void paintBand(const ReportTemplate& t, const std::string& fragment, const Layout& l, int page,
                 int pages, double x, double y, double h, QPainter& p) {
    if (fragment.empty() || h <= 0) return;
    Scope sc{l.firstRow.empty() ? nullptr : &l.firstRow,
             &main_.formulas,
             &template_->main.formulas,
             nullptr,
             page,
             pages,
             templatePath_};
    auto doc = document(t, "<html><body>" + fill(fragment, sc) + "</body></html>", l.bodyW);
    p.save();
    p.translate(x, y);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, l.bodyW, h);
    p.setClipRect(ctx.clip);
    doc->documentLayout()->draw(&p, ctx);
    p.restore();
  }

  void paintPage(const ReportTemplate& t, const Layout& l, int i, int pages, QPainter& p) {
    const double left = mmToPx(t.page.leftMm), top = mmToPx(t.page.topMm);
    const double headerH = mmToPx(t.page.headerMm), footerH = mmToPx(t.page.footerMm);
    paintBand(t, t.pageHeader, l, i + 1, pages, left, top, headerH, p);
    p.save();
    p.translate(left, top + headerH - i * l.bodyH);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, i * l.bodyH, l.bodyW, l.bodyH);
    p.setClipRect(ctx.clip);
    l.body->documentLayout()->draw(&p, ctx);
    p.restore();
    paintBand(t, t.pageFooter, l, i + 1, pages, left, top + headerH + l.bodyH, footerH, p);
  }

  QString nextNumberedPdf(const char* dir) {
    QDir d(QString::fromLocal8Bit(dir));
    if (!d.exists() && !d.mkpath(".")) {
      throw ReportError(code::kOutput, std::string("No se puede crear la carpeta ") + dir + ".");
    }
    if (pdfNumber_ == 0) {
      for (const QString& f : d.entryList({"impresion-*.pdf"}, QDir::Files)) {
        pdfNumber_ = std::max(pdfNumber_, f.mid(10, f.size() - 14).toInt());
      }
    }
    ++pdfNumber_;
    return d.filePath(QString("impresion-%1.pdf").arg(pdfNumber_, 4, 10, QChar('0')));
  }

  std::optional<ReportTemplate> template_;
  std::string templatePath_;
  Target main_;
  std::map<std::string, Target> subs_;
  std::string current_;
  std::string selection_;
  int destination_ = kToPrinter;
  std::string printFile_;
  int pages_ = 0;
  std::function<bool()> cancelled_;
  Row firstRow_;
  std::map<std::string, OpenFile> files_;
  std::unordered_map<std::string, Layout> keptLayouts_;  // by layoutKey()
  std::unique_ptr<QBuffer> layoutBuffer_;
  std::unique_ptr<QPdfWriter> layoutDevice_;
  int pdfNumber_ = 0;
};

}  // namespace

std::unique_ptr<ReportControl> makeReportEngine() { return std::make_unique<Engine>(); }

}  // namespace ke::report
