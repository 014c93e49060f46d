#pragma once
// Report pages without a text document engine. A template's HTML fragments are compiled once
// into tokens whose styles are already resolved against the template's style sheet; a run
// feeds the tokens of its records, fields filled, into a document of paragraphs and tables.
// The document is measured with Pango into bands (a paragraph, a rule, a table row), which
// are cut into pages between bands, or between lines when a band is taller than a page, and
// drawn with cairo. Units are points.

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontMap PangoFontMap;

namespace ke::report::layout {

enum Tag : std::uint8_t { kOther, kP, kDiv, kSpan, kB, kI, kBr, kHr, kTable, kThead, kTr, kTd };
enum Align : std::int8_t { kInherit = -1, kLeft = 0, kCenter = 1, kRight = 2 };

// What an element sets of the text and box styles; a negative or absent value leaves the
// inherited one.
struct Declared {
  double pt = -1;
  int bold = -1, italic = -1;
  std::int64_t color = -1, background = -1, borderColor = -1;
  double borderPt = -1;
  int valign = -1;  // 0 top, 1 middle, 2 bottom
  int align = kInherit;
};

struct Element {
  Tag tag = kOther;
  Declared style;
  double widthPct = -1, widthPt = -1, heightPt = -1;
  int colspan = 1, rowspan = 1;
  double padding = -1, spacing = -1, border = -1;  // table attributes, points
};

enum class TokenKind : std::uint8_t { kOpen, kClose, kText, kField, kSub };
struct Token {
  TokenKind kind;
  Tag tag = kOther;                        // kOpen, kClose
  std::string text;                        // kText (entities decoded), kField, kSub (name)
  std::shared_ptr<const Element> element;  // kOpen
};
using Fragment = std::vector<Token>;

// The template's style sheet: rules on an element, a class or both ("td", ".l", "td.l").
class StyleSheet {
 public:
  explicit StyleSheet(std::string_view css = {});
  Declared resolve(Tag tag, std::string_view tagName, std::string_view classes,
                   std::string_view inlineStyle) const;

 private:
  std::map<std::string, std::string, std::less<>> rules_;
};

// Throws ReportError(kTemplate) naming `where` for a placeholder left open.
Fragment compileFragment(std::string_view html, const StyleSheet& css, const std::string& where);

struct TextStyle {
  double pt = 9;
  bool bold = false, italic = false;
  std::uint32_t color = 0;
  bool operator==(const TextStyle&) const = default;
};

struct Document;
struct DocumentDeleter {
  void operator()(Document* d) const;
};
using DocumentPtr = std::unique_ptr<Document, DocumentDeleter>;

// Turns tokens into a document, closing what the fragments leave open.
class Builder {
 public:
  explicit Builder(TextStyle base);
  ~Builder();
  void open(const Element& e);
  void close(Tag tag);
  // Text of a field keeps its line feeds as line breaks; other white space collapses.
  void text(std::string_view s, bool field);
  DocumentPtr finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Measures texts; a text laid out once is kept for the same text, style and width.
class Measurer {
 public:
  Measurer(const std::string& fontFamily);
  ~Measurer();
  Measurer(const Measurer&) = delete;
  Measurer& operator=(const Measurer&) = delete;
  // Forgets the texts of the run's data.
  void endRun();
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

struct Band;  // a measured piece of the body: a paragraph, a rule, a table row

struct Placed {
  const Band* band;
  double y;         // top of the band's visible part on the page, from the body's top
  double from, to;  // the band's part shown on this page
};

class Layout {
 public:
  Layout(Document& doc, Measurer& m, double width);
  ~Layout();
  Layout(Layout&&) noexcept;
  // Cuts the bands into pages of `height`; a list's head rows are repeated on each page the
  // list goes on to.
  std::vector<std::vector<Placed>> paginate(double height) const;
  // Height of the whole document laid out in one piece.
  double height() const;
  // Draws a page's bands at (x, y).
  static void drawPage(cairo_t* cr, const std::vector<Placed>& page, double x, double y);
  // Draws the whole document at (x, y), clipped to `clipHeight`.
  void drawAll(cairo_t* cr, double x, double y, double clipHeight) const;

 private:
  std::vector<std::unique_ptr<Band>> bands_;
};

}  // namespace ke::report::layout
