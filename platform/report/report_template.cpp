/*
 * Turns a JSON template file into a ReportTemplate, throwing a ReportError at the first check that
 * fails, so no half-read template reaches the caller. The page set-up is read and checked first,
 * then the root object as the main section, then each subreport through the same section code.
 * Absent texts read as empty, and absent page values keep the defaults of PageSetup.
 */
#include "platform/report/report_template.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/report/report_control.h"

namespace ke::report {
namespace {

// Never returns, so the code after a call can take the failed condition as ruled out.
[[noreturn]] void bad(const std::string& path, const std::string& why) {
  throw ReportError(code::kTemplate, "La plantilla " + path + " no es válida: " + why + ".");
}

std::string text(const QJsonObject& o, const char* key) {
  return o.value(key).toString().toStdString();
}

// A fragment may be written as one text or as an array of lines, for legibility.
std::string fragment(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(key);
  if (!v.isArray()) return v.toString().toStdString();
  std::string out;
  // Every line gets a newline, the last one too: ["a", "b"] becomes "a\nb\n".
  for (const QJsonValue& line : v.toArray()) out += line.toString().toStdString() + "\n";
  return out;
}

TemplateSection section(const QJsonObject& o, const std::string& path) {
  TemplateSection s;
  s.name = text(o, "name");
  for (const QJsonValue& t : o.value("tables").toArray())
    s.tables.push_back(t.toString().toStdString());
  const QJsonObject f = o.value("formulas").toObject();
  for (auto it = f.begin(); it != f.end(); ++it) {
    // Names are stored in capitals, so look-ups need that form; names that differ only in case
    // share one entry.
    s.formulas[it.key().toUpper().toStdString()] = it.value().toString().toStdString();
  }
  auto part = [&](const QJsonObject& p) {
    TemplatePart out{fragment(p, "query"), fragment(p, "header"), fragment(p, "detail"),
                     fragment(p, "footer"), fragment(p, "empty")};
    if (out.query.empty() && !out.detail.empty()) bad(path, "un detalle no tiene consulta");
    if (!out.query.empty() && s.tables.empty()) bad(path, "una consulta no tiene tablas");
    return out;
  };
  // Fragments written directly in the section form its first part, ahead of those in "parts".
  // Detail is not tested here because part() has already thrown for a detail without a query.
  TemplatePart first = part(o);
  if (!first.query.empty() || !first.header.empty() || !first.footer.empty() ||
      !first.empty.empty()) {
    s.parts.push_back(std::move(first));
  }
  for (const QJsonValue& p : o.value("parts").toArray()) s.parts.push_back(part(p.toObject()));
  return s;
}

}  // namespace

ReportTemplate loadTemplate(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw ReportError(code::kTemplate, "No se puede abrir la plantilla " + path + ".");
  }
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject())
    bad(path, pe.errorString().toStdString());
  const QJsonObject root = doc.object();
  ReportTemplate t;
  const QJsonObject page = root.value("page").toObject();
  const QString size = page.value("size").toString("A4");
  if (size.compare("A4", Qt::CaseInsensitive) != 0) bad(path, "solo se admite el tamaño A4");
  // Swapped before the body check below, which must measure the page as it will be printed.
  if (page.value("orientation").toString() == "landscape")
    std::swap(t.page.widthMm, t.page.heightMm);
  const QJsonArray m = page.value("margins_mm").toArray();
  if (!m.isEmpty()) {
    if (m.size() != 4) bad(path, "los márgenes son cuatro números");
    t.page.topMm = m[0].toDouble();
    t.page.rightMm = m[1].toDouble();
    t.page.bottomMm = m[2].toDouble();
    t.page.leftMm = m[3].toDouble();
  }
  t.page.headerMm = page.value("header_mm").toDouble(t.page.headerMm);
  t.page.footerMm = page.value("footer_mm").toDouble(t.page.footerMm);
  t.page.font = page.value("font").toString(QString::fromStdString(t.page.font)).toStdString();
  t.page.fontPt = page.value("font_pt").toDouble(t.page.fontPt);
  // With the defaults the body is 297 - 15 - 12 - 0 - 12 = 258 mm high and 210 - 15 - 15 = 180 mm
  // wide; less than 20 mm either way is refused.
  const double bodyMm =
      t.page.heightMm - t.page.topMm - t.page.bottomMm - t.page.headerMm - t.page.footerMm;
  if (bodyMm < 20 || t.page.widthMm - t.page.leftMm - t.page.rightMm < 20)
    bad(path, "la página no deja sitio al cuerpo");
  t.style = fragment(root, "style");
  t.pageHeader = fragment(root, "page_header");
  t.pageFooter = fragment(root, "page_footer");
  t.main = section(root, path);
  // An empty name marks the main report, so a "name" at the root is dropped.
  t.main.name.clear();
  for (const QJsonValue& sub : root.value("subreports").toArray()) {
    TemplateSection s = section(sub.toObject(), path);
    if (s.name.empty()) bad(path, "un subinforme no tiene nombre");
    t.subreports.push_back(std::move(s));
  }
  return t;
}

}  // namespace ke::report
