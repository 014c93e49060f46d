#pragma once
// A report template: one JSON file holding the page set-up, the tables read from each data
// slot, the query over them, the formulas' defaults and HTML fragments with placeholders.
//
//   {
//     "page": {"size": "A4", "orientation": "portrait", "margins_mm": [top, right, bottom, left],
//              "header_mm": 18, "footer_mm": 14, "font": "DejaVu Sans", "font_pt": 8.5},
//     "tables": ["TBQXDAGE", ...],            data slot i reads tables[i]
//     "query": "SELECT ... WHERE {SELECTION}",  the record selection replaces {SELECTION}
//     "formulas": {"SELLO": "", ...},           defaults, replaced by the formulas handed over
//     "page_header": "<html>", "page_footer": "<html>",   painted on every page, fixed height
//     "style": "css", "header": "...", "detail": "...", "footer": "...", "empty": "...",
//     "parts": [{"query", "header", "detail", "footer", "empty"}, ...]   more queries, in order
//     "subreports": [{"name": ..., "tables": [...], "query": "... :COLUMN ...", "formulas": {},
//                     "header": ..., "detail": ..., "footer": ..., "empty": ..., "parts": [...]}]
//   }
//
// Placeholders: {TABLE.COLUMN} or {COLUMN} with an optional format (|money, |int,
// |bool:YES-TEXT:NO-TEXT), {@NAME} a formula, {#sub:NAME} a subreport (in a detail),
// {PageNumber}, {PageCount} and {=NAME+PageNumber-1} (page header and footer only).
// A subreport's named parameters :COLUMN take the values of the current main row.

#include <map>
#include <string>
#include <vector>

namespace ke::report {

// One query over the section's tables and the fragments printed before its rows, for each
// row, after them, and instead of them when there is none.
struct TemplatePart {
  std::string query;
  std::string header, detail, footer, empty;
};

// The main report or a subreport. A table entry "ALIAS=TABLE" reads TABLE under the name ALIAS.
struct TemplateSection {
  std::string name;  // "" for the main report
  std::vector<std::string> tables;
  std::map<std::string, std::string> formulas;
  std::vector<TemplatePart> parts;  // printed one after the other
};

struct PageSetup {
  double widthMm = 210, heightMm = 297;
  double topMm = 15, rightMm = 15, bottomMm = 12, leftMm = 15;
  double headerMm = 0, footerMm = 12;
  std::string font = "DejaVu Sans";
  double fontPt = 9;
};

struct ReportTemplate {
  PageSetup page;
  std::string style;  // default style sheet of the fragments
  std::string pageHeader, pageFooter;
  TemplateSection main;
  std::vector<TemplateSection> subreports;
};

// Throws ReportError{code::kTemplate} when the file cannot be read or is not a template.
ReportTemplate loadTemplate(const std::string& path);

}  // namespace ke::report
