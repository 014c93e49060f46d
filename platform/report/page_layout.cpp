/*
 * Turns small HTML fragments into measured, paginated drawings on a cairo surface. compileFragment
 * resolves styles through StyleSheet and gives a list of tokens; Builder takes opens, closes and
 * texts and grows a Document of paragraphs, rules and nested tables. Layout measures that tree
 * with the Measurer's Pango layouts into bands, paginate cuts the bands into placed parts, and
 * drawPage or drawAll paints them. Sizes are points from the parsing on. Placed parts point at the
 * bands of their Layout, which must therefore outlive them.
 */
#include "platform/report/page_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/report/report_control.h"

namespace ke::report::layout {

namespace {

// CSS and HTML lengths in pixels are 1/96 inch.
constexpr double kPxToPt = 0.75;
// Space above a paragraph (12 px, as HTML gives it); none at the top of a page or a cell,
// none below it, which is how the forms were drawn before.
constexpr double kParagraphMargin = 12 * kPxToPt;
// A rule: its line and the space around it.
constexpr double kRuleHeight = 8 * kPxToPt;
// Colours are packed as 0xRRGGBB. Where a colour may be absent it is held in a signed 64-bit
// value, with -1 for none.
constexpr std::uint32_t kRuleColor = 0x808080;
constexpr std::uint32_t kDefaultBorder = 0x808080;
// Texts kept laid out (some 2 KiB each).
constexpr std::size_t kMaxKeptTexts = 5000;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Gives -1 for a text it does not know, including the three-digit form "#abc". "#ff8000" gives
// 0xff8000. The digits are copied because strtol needs a terminated string.
std::int64_t parseColor(std::string_view v) {
  v = trim(v);
  if (v.size() == 7 && v[0] == '#') {
    char* end = nullptr;
    const std::string hex(v.substr(1));
    const long c = std::strtol(hex.c_str(), &end, 16);
    if (end && *end == 0) return c;
  }
  static const std::pair<const char*, std::uint32_t> named[] = {
      {"black", 0x000000}, {"white", 0xffffff}, {"gray", 0x808080}, {"grey", 0x808080},
      {"red", 0xff0000},   {"blue", 0x0000ff},  {"green", 0x008000}};
  for (const auto& [name, c] : named)
    if (lower(v) == name) return c;
  return -1;
}

// "8pt", "12px", "1.5": points.
double parseLength(std::string_view v, double plainUnit) {
  // Gives -1 when no number leads the text. "12px" is 9 pt and "10mm" about 28.35 pt; a bare
  // number or an unknown unit is multiplied by plainUnit, so "20" with 0.75 is 15 pt.
  v = trim(v);
  const std::string s(v);
  char* end = nullptr;
  const double n = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return -1;
  const std::string unit = lower(trim(end));
  if (unit == "pt") return n;
  if (unit == "px") return n * kPxToPt;
  if (unit == "mm") return n * 72 / 25.4;
  return n * plainUnit;
}

// Overwrites only the properties named in decls, so calling it repeatedly on one Declared makes
// the later rules win. resolve depends on that.
void applyDeclarations(std::string_view decls, Declared& d) {
  while (!decls.empty()) {
    const std::size_t semi = decls.find(';');
    std::string_view one = decls.substr(0, semi);
    // The rest is advanced before the piece is examined, so skipping a piece without a colon
    // cannot stall the loop.
    decls = semi == std::string_view::npos ? std::string_view() : decls.substr(semi + 1);
    const std::size_t colon = one.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string prop = lower(trim(one.substr(0, colon)));
    const std::string_view value = trim(one.substr(colon + 1));
    const std::string lv = lower(value);
    if (prop == "font-size") {
      d.pt = parseLength(value, kPxToPt);
    } else if (prop == "font-weight") {
      // A numeric weight from 600 counts as bold. Other values set an explicit "not bold", which
      // cancels an inherited bold, unlike leaving the property out.
      d.bold = lv == "bold" || lv == "bolder" || std::atoi(lv.c_str()) >= 600;
    } else if (prop == "font-style") {
      d.italic = lv == "italic" || lv == "oblique";
    } else if (prop == "color") {
      d.color = parseColor(value);
    } else if (prop == "background-color" || prop == "background") {
      d.background = parseColor(value);
    } else if (prop == "border-color") {
      d.borderColor = parseColor(value);
    } else if (prop == "border") {
      // "1px solid #8c8c8c"
      std::size_t at = 0;
      // Each part is told by its first character, so the order is free: "1px solid #8c8c8c" gives
      // 0.75 pt and that colour, and "solid" is passed over. Double blanks give empty parts, which
      // match nothing.
      while (at < lv.size()) {
        std::size_t next = lv.find(' ', at);
        if (next == std::string::npos) next = lv.size();
        const std::string part = lv.substr(at, next - at);
        if (!part.empty() && part[0] == '#')
          d.borderColor = parseColor(part);
        else if (!part.empty() && (std::isdigit(static_cast<unsigned char>(part[0]))))
          d.borderPt = parseLength(part, kPxToPt);
        else if (part == "none")
          d.borderPt = 0;
        at = next + 1;
      }
    } else if (prop == "vertical-align") {
      // 0 is top, 1 middle and 2 bottom; an unknown word means middle.
      d.valign = lv == "top" ? 0 : lv == "bottom" ? 2 : 1;
    } else if (prop == "text-align") {
      d.align = lv == "center" ? kCenter : lv == "right" ? kRight : kLeft;
    }
  }
}

// Synonyms fold into one tag, so th behaves as td and strong as b. The style sheet is asked with
// the written name, so a rule for "th" still applies to th alone.
Tag tagOf(const std::string& name) {
  static const std::pair<const char*, Tag> tags[] = {
      {"p", kP},         {"div", kDiv},     {"span", kSpan}, {"font", kSpan}, {"b", kB},
      {"strong", kB},    {"i", kI},         {"em", kI},      {"br", kBr},     {"hr", kHr},
      {"table", kTable}, {"thead", kThead}, {"tr", kTr},     {"td", kTd},     {"th", kTd}};
  for (const auto& [n, t] : tags)
    if (name == n) return t;
  return kOther;
}

// Entities of the fragments, decoded to UTF-8.
void appendEntity(std::string_view name, std::string& out) {
  static const std::pair<const char*, const char*> named[] = {{"nbsp", "\xC2\xA0"},
                                                              {"amp", "&"},
                                                              {"lt", "<"},
                                                              {"gt", ">"},
                                                              {"quot", "\""},
                                                              {"apos", "'"},
                                                              {"middot", "\xC2\xB7"},
                                                              {"euro", "\xE2\x82\xAC"},
                                                              {"ordm", "\xC2\xBA"},
                                                              {"ordf", "\xC2\xAA"}};
  for (const auto& [n, t] : named) {
    if (name == n) {
      out += t;
      return;
    }
  }
  // Numeric references are decimal or, after an x, hexadecimal: "#8364" and "#x20AC" both give the
  // euro sign. Zero and values past the Unicode range are not converted.
  if (name.size() > 1 && name[0] == '#') {
    const std::string num(name.substr(1));
    const long cp = (num[0] == 'x' || num[0] == 'X') ? std::strtol(num.c_str() + 1, nullptr, 16)
                                                     : std::strtol(num.c_str(), nullptr, 10);
    if (cp > 0 && cp < 0x110000) {
      char buf[8];
      const int n = g_unichar_to_utf8(static_cast<gunichar>(cp), buf);
      out.append(buf, static_cast<std::size_t>(n));
      return;
    }
  }
  // An unknown entity is put back as it was written, so no text is lost.
  out += '&';
  out += name;
  out += ';';
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      const std::size_t semi = s.find(';', i);
      // The name may have at most nine characters, so an ampersand in running text does not pair
      // with a distant semicolon. In "A & B; C" the pair is close enough, but the name is unknown
      // and the text comes out unchanged.
      if (semi != std::string_view::npos && semi - i <= 10) {
        appendEntity(s.substr(i + 1, semi - i - 1), out);
        i = semi;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Names come out in lower case, a name without a value maps to an empty string, and of a repeated
// name the last wins. The slash of a self-closing tag is skipped like white space between
// attributes, and an unclosed quote takes the rest of the tag.
std::map<std::string, std::string> attributes(std::string_view s) {
  std::map<std::string, std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '/')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string name = lower(s.substr(start, i - start));
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char q = s[i++];
        start = i;
        while (i < s.size() && s[i] != q) ++i;
        value = decodeEntities(s.substr(start, i - start));
        ++i;
      } else {
        start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        value = decodeEntities(s.substr(start, i - start));
      }
    }
    if (!name.empty()) out[name] = value;
  }
  return out;
}

std::shared_ptr<const Element> element(Tag tag, const std::string& name,
                                       const std::map<std::string, std::string>& a,
                                       const StyleSheet& css) {
  auto get = [&](const char* k) -> const std::string* {
    auto it = a.find(k);
    return it == a.end() ? nullptr : &it->second;
  };
  auto e = std::make_shared<Element>();
  e->tag = tag;
  const std::string* cls = get("class");
  const std::string* style = get("style");
  e->style = css.resolve(tag, name, cls ? *cls : std::string(), style ? *style : std::string());
  // The attributes are read after the style sheet and the inline style, so align, valign and
  // bgcolor override both.
  if (const std::string* v = get("align")) {
    const std::string l = lower(*v);
    e->style.align = l == "center" ? kCenter : l == "right" ? kRight : kLeft;
  }
  if (const std::string* v = get("valign")) {
    const std::string l = lower(*v);
    e->style.valign = l == "top" ? 0 : l == "bottom" ? 2 : 1;
  }
  if (const std::string* v = get("bgcolor")) e->style.background = parseColor(*v);
  if (const std::string* v = get("width")) {
    // The two widths exclude each other: "50%" sets widthPct to 50, while "100" sets widthPt to
    // 75.
    if (!v->empty() && v->back() == '%')
      e->widthPct = std::atof(v->c_str());
    else
      e->widthPt = parseLength(*v, kPxToPt);
  }
  if (const std::string* v = get("height")) e->heightPt = parseLength(*v, kPxToPt);
  // Zero or unreadable spans become 1. grid and layoutTable count on each cell covering at least
  // one column and one row.
  if (const std::string* v = get("colspan")) e->colspan = std::max(1, std::atoi(v->c_str()));
  if (const std::string* v = get("rowspan")) e->rowspan = std::max(1, std::atoi(v->c_str()));
  if (const std::string* v = get("cellpadding")) e->padding = std::atof(v->c_str()) * kPxToPt;
  if (const std::string* v = get("cellspacing")) e->spacing = std::atof(v->c_str()) * kPxToPt;
  if (const std::string* v = get("border")) e->border = std::atof(v->c_str()) * kPxToPt;
  return e;
}

}  // namespace

// --- style sheet and compiling ------------------------------------------------------------

StyleSheet::StyleSheet(std::string_view css) {
  std::size_t i = 0;
  while (i < css.size()) {
    const std::size_t open = css.find('{', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = css.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view decls = css.substr(open + 1, close - open - 1);
    std::string_view selectors = css.substr(i, open - i);
    while (!selectors.empty()) {
      const std::size_t comma = selectors.find(',');
      const std::string sel = lower(trim(selectors.substr(0, comma)));
      // Declarations of a repeated selector are appended, so later ones win when applied. The
      // added semicolon separates them when a block does not end with one.
      if (!sel.empty()) rules_[sel] += std::string(decls) + ";";
      if (comma == std::string_view::npos) break;
      selectors.remove_prefix(comma + 1);
    }
    i = close + 1;
  }
}

// The order of application is the precedence: tag, then for each class ".class" and "tag.class",
// then the inline style. Between two classes their order in the attribute decides, not their order
// in the sheet.
Declared StyleSheet::resolve(Tag, std::string_view tagName, std::string_view classes,
                             std::string_view inlineStyle) const {
  Declared d;
  auto apply = [&](const std::string& sel) {
    if (auto it = rules_.find(sel); it != rules_.end()) applyDeclarations(it->second, d);
  };
  const std::string name = lower(tagName);
  apply(name);
  std::string_view cs = classes;
  while (!cs.empty()) {
    const std::size_t sp = cs.find(' ');
    const std::string one = lower(trim(cs.substr(0, sp)));
    if (!one.empty()) {
      apply("." + one);
      apply(name + "." + one);
    }
    if (sp == std::string_view::npos) break;
    cs.remove_prefix(sp + 1);
  }
  applyDeclarations(inlineStyle, d);
  return d;
}

Fragment compileFragment(std::string_view html, const StyleSheet& css, const std::string& where) {
  Fragment out;
  std::string text;
  auto flushText = [&] {
    if (text.empty()) return;
    // Entities are decoded only after the text has been split off, so "&lt;" becomes a visible
    // character and cannot open a tag.
    out.push_back({TokenKind::kText, kOther, decodeEntities(text), nullptr});
    text.clear();
  };
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) {
        // A "<" that is not closed makes the rest of the fragment plain text.
        text += html.substr(i);
        break;
      }
      std::string_view inner = html.substr(i + 1, close - i - 1);
      i = close + 1;
      if (inner.empty() || inner[0] == '!' || inner[0] == '?') continue;  // comments, doctype
      const bool closing = inner[0] == '/';
      if (closing) inner.remove_prefix(1);
      std::size_t n = 0;
      while (n < inner.size() && std::isalnum(static_cast<unsigned char>(inner[n]))) ++n;
      const std::string name = lower(inner.substr(0, n));
      const Tag tag = tagOf(name);
      flushText();
      if (closing) {
        out.push_back({TokenKind::kClose, tag, {}, nullptr});
      } else {
        // The style is resolved here, once per tag, so replaying the tokens needs no style sheet.
        out.push_back(
            {TokenKind::kOpen, tag, {}, element(tag, name, attributes(inner.substr(n)), css)});
        // br, hr and self-closed tags get their close token at once, so opens and closes pair up
        // for them.
        if (tag == kBr || tag == kHr || (!inner.empty() && inner.back() == '/'))
          out.push_back({TokenKind::kClose, tag, {}, nullptr});
      }
      continue;
    }
    // A brace followed by white space, or at the very end, is ordinary text. Braces between "<"
    // and ">" are not seen here, since a tag is consumed whole above.
    if (c == '{' && i + 1 < html.size() && !std::isspace(static_cast<unsigned char>(html[i + 1]))) {
      const std::size_t close = html.find('}', i);
      if (close == std::string_view::npos)
        throw ReportError(code::kTemplate, "Falta «}» en " + where + ".");
      flushText();
      std::string token(html.substr(i + 1, close - i - 1));
      i = close + 1;
      // "{#sub:lines}" gives a kSub token with "lines"; another token text is passed on as a field
      // name. No value is filled in at this stage.
      if (token.rfind("#sub:", 0) == 0)
        out.push_back({TokenKind::kSub, kOther, token.substr(5), nullptr});
      else
        out.push_back({TokenKind::kField, kOther, std::move(token), nullptr});
      continue;
    }
    text += c;
    ++i;
  }
  flushText();
  return out;
}

// --- document -----------------------------------------------------------------------------

struct Run {
  // A half-open range of bytes in Paragraph::text, not of characters.
  std::uint32_t start, end;
  TextStyle style;
};

struct Paragraph {
  std::string text;
  std::vector<Run> runs;
  // The style at the moment the paragraph was opened. Runs are given Pango attributes only where
  // they differ from it.
  TextStyle base;
  int align = kLeft;
  double marginTop = 0, marginBottom = 0;
  bool data = false;  // holds a field's value
};

struct Table;

struct Block {
  enum Kind { kParagraph, kTable, kRule } kind = kParagraph;
  Paragraph paragraph;
  // Set only for kTable. Holding the table on the heap also keeps its address when the vector of
  // blocks grows, which Builder's list of open tables needs.
  std::unique_ptr<Table> table;
};

struct Cell {
  std::vector<Block> blocks;
  int colspan = 1, rowspan = 1;
  // A negative width means none was declared; percentages refer to the table's width.
  double widthPct = -1, widthPt = -1, minHeight = 0;
  int valign = 1;
  std::int64_t background = -1;
  double borderPt = -1;
  std::int64_t borderColor = -1;
};

struct Row {
  std::vector<Cell> cells;
  bool head = false;
};

struct Table {
  std::vector<Row> rows;
  // Of the two widths a positive widthPt wins; without one the table takes its percentage of the
  // available width.
  double widthPct = 100, widthPt = -1;
  double padding = 0, border = 0;
  std::int64_t borderColor = -1, background = -1;
  int align = kLeft;  // of the table within its container
  // Used only while building: rows added while it is set are marked as head rows.
  bool inHead = false;
};

struct Document {
  std::vector<Block> blocks;
};

// The bottom entries of stack and containers stay until the end, so back() is valid on both. para
// points into the last block of a container and must be ended before another block is pushed
// there. A container pointer reaches into a cell of a row, so an open cell is closed before its
// row gets another.
struct Builder::State {
  struct Entry {
    Tag tag;
    TextStyle style;
    int align;
    int valign;
  };
  std::unique_ptr<Document> doc = std::make_unique<Document>();
  std::vector<Entry> stack;
  std::vector<std::vector<Block>*> containers;  // body, then open cells
  std::vector<Table*> tables;
  Paragraph* para = nullptr;
  bool pendingSpace = false;

  std::vector<Block>& container() { return *containers.back(); }

  void endParagraph() {
    if (para) {
      trimTrailingSpaces();
      // An empty paragraph without margins is removed, so an empty div leaves no trace. A kP
      // paragraph has a top margin and stays, taking the height of one line.
      if (para->text.empty() && para->marginTop == 0 && para->marginBottom == 0 &&
          &container().back().paragraph == para) {
        container().pop_back();  // white space between blocks
      }
    }
    para = nullptr;
    pendingSpace = false;
  }

  // Opens a paragraph on demand, so text directly in a cell or in the body gets one without a p or
  // div.
  Paragraph& paragraph() {
    if (!para) {
      container().push_back(Block{});
      para = &container().back().paragraph;
      para->base = stack.back().style;
      para->align = stack.back().align;
    }
    return *para;
  }

  void append(std::string_view s, const TextStyle& st) {
    Paragraph& p = paragraph();
    const auto start = static_cast<std::uint32_t>(p.text.size());
    p.text += s;
    const auto end = static_cast<std::uint32_t>(p.text.size());
    // Neighbouring texts of the same style join into one run, which keeps the cache key and the
    // attribute list short.
    if (!p.runs.empty() && p.runs.back().end == start && p.runs.back().style == st)
      p.runs.back().end = end;
    else
      p.runs.push_back({start, end, st});
  }

  void trimTrailingSpaces() {
    if (!para) return;
    while (!para->text.empty() && para->text.back() == ' ') para->text.pop_back();
    for (Run& r : para->runs)
      r.end = std::min(r.end, static_cast<std::uint32_t>(para->text.size()));
  }

  // Pops the stack down to and including the last entry of `tag`, closing what it held. An
  // inline or paragraph close never reaches out of its cell, a cell's never out of its table.
  bool popThrough(Tag tag) {
    // Searches first and pops after, so a close without a matching open changes nothing. With
    // table, td and b open, a close of p stops at the td and returns false, leaving all three
    // open. The search ends before the bottom entry, which is not popped.
    std::size_t at = stack.size();
    while (at > 1) {
      const Tag t = stack[at - 1].tag;
      if (t == tag) break;
      if (t == kTable && tag != kTable) return false;
      if (t == kTd && tag != kTd && tag != kTable) return false;
      --at;
    }
    if (at <= 1) return false;
    while (stack.size() >= at) {
      const Tag t = stack.back().tag;
      // The paragraph is ended before the cell's container goes, because endParagraph looks at the
      // current container.
      if (t == kP || t == kDiv || t == kTd || t == kTable) endParagraph();
      if (t == kTd) containers.pop_back();
      if (t == kTable) tables.pop_back();
      stack.pop_back();
    }
    return true;
  }

  bool inCellOfCurrentTable() const {
    // The nearest cell or table decides: inside a nested table that has no open cell the answer is
    // false, even though the outer cell is open.
    for (std::size_t i = stack.size(); i-- > 0;) {
      if (stack[i].tag == kTd) return true;
      if (stack[i].tag == kTable) return false;
    }
    return false;
  }
};

Builder::Builder(TextStyle base) : s_(std::make_unique<State>()) {
  // The base entry supplies the default style, left alignment and middle vertical alignment to
  // whatever is opened later.
  s_->stack.push_back({kOther, base, kLeft, 1});
  s_->containers.push_back(&s_->doc->blocks);
}
Builder::~Builder() = default;

void Builder::open(const Element& e) {
  State& s = *s_;
  TextStyle st = s.stack.back().style;
  const Declared& d = e.style;
  // Starts from the style of the enclosing entry and lets declared values replace parts of it. The
  // b and i tags are applied last, so they hold even against a declared normal weight or style.
  if (d.pt > 0) st.pt = d.pt;
  if (d.bold >= 0) st.bold = d.bold;
  if (d.italic >= 0) st.italic = d.italic;
  if (d.color >= 0) st.color = static_cast<std::uint32_t>(d.color);
  if (e.tag == kB) st.bold = true;
  if (e.tag == kI) st.italic = true;
  const int align = d.align != kInherit ? d.align : s.stack.back().align;
  const int valign = d.valign >= 0 ? d.valign : s.stack.back().valign;
  switch (e.tag) {
    case kBr:
      s.pendingSpace = false;
      // Spaces before the break would otherwise count in the width of a centred or right-aligned
      // line.
      s.trimTrailingSpaces();
      s.append("\n", st);
      return;  // its close is ignored
    case kHr: {
      s.endParagraph();
      Block b;
      b.kind = Block::kRule;
      s.container().push_back(std::move(b));
      return;
    }
    case kP:
    case kDiv: {
      // A div inside a div also ends the outer one, so equal block tags follow each other and do
      // not nest within a cell.
      s.popThrough(e.tag);  // a paragraph ends the one open in its cell
      s.endParagraph();
      s.stack.push_back({e.tag, st, align, valign});
      // The paragraph is created at once rather than at the first text, because the margin has to
      // be stored in it.
      Paragraph& p = s.paragraph();
      if (e.tag == kP) p.marginTop = kParagraphMargin;
      return;
    }
    case kTable: {
      s.endParagraph();
      Block b;
      b.kind = Block::kTable;
      b.table = std::make_unique<Table>();
      Table& t = *b.table;
      if (e.widthPct > 0) t.widthPct = e.widthPct;
      if (e.widthPt > 0) {
        t.widthPt = e.widthPt;
        t.widthPct = -1;
      }
      t.padding = e.padding >= 0 ? e.padding : 0;
      t.border = e.border >= 0 ? e.border : 0;
      t.borderColor = d.borderColor;
      t.background = d.background;
      if (d.align != kInherit) t.align = d.align;
      // The pointer outlives the move of b below, since the block owns the table through a
      // unique_ptr.
      s.tables.push_back(&t);
      s.container().push_back(std::move(b));
      // Cells start from left alignment: the table's own align places the table in its container
      // and is not passed on to the text.
      s.stack.push_back({kTable, st, kLeft, valign});
      return;
    }
    case kThead:
      if (!s.tables.empty()) s.tables.back()->inHead = true;
      return;
    case kTr:
      if (s.tables.empty()) return;
      // A new row closes a cell still open, so closing td tags are optional. Rows are not put on
      // the stack, and their close has nothing to do.
      if (s.inCellOfCurrentTable()) s.popThrough(kTd);
      s.tables.back()->rows.push_back(Row{{}, s.tables.back()->inHead});
      return;
    case kTd: {
      if (s.tables.empty()) return;
      if (s.inCellOfCurrentTable()) s.popThrough(kTd);
      Table& t = *s.tables.back();
      // A cell with no row before it starts one.
      if (t.rows.empty()) t.rows.push_back(Row{{}, t.inHead});
      Cell c;
      c.colspan = e.colspan;
      c.rowspan = e.rowspan;
      c.widthPct = e.widthPct;
      c.widthPt = e.widthPt;
      c.minHeight = std::max(0.0, e.heightPt);
      c.valign = valign;
      c.background = d.background;
      c.borderPt = d.borderPt;
      c.borderColor = d.borderColor;
      t.rows.back().cells.push_back(std::move(c));
      s.endParagraph();
      // The address is taken only once the cell stands in its row; the address of the local c
      // would dangle. It stays good while the cell is open, because the next cell of this row is
      // pushed after this one is closed.
      s.containers.push_back(&t.rows.back().cells.back().blocks);
      s.stack.push_back({kTd, st, align, valign});
      return;
    }
    default:
      s.stack.push_back({e.tag, st, align, valign});
      return;
  }
}

void Builder::close(Tag tag) {
  State& s = *s_;
  switch (tag) {
    case kBr:
    case kHr:
    case kTr:
      return;
    case kThead:
      if (!s.tables.empty()) s.tables.back()->inHead = false;
      return;
    case kOther:  // an unknown close only closes an unknown open
      if (s.stack.size() > 1 && s.stack.back().tag == kOther) s.stack.pop_back();
      return;
    default:
      s.popThrough(tag);
  }
}

// Collapses white space as HTML does: "a \n b" becomes "a b", and blanks at the start of a
// paragraph or line vanish. A space is only noted in pendingSpace and written before the next
// visible character, so one between two calls survives and one at the end is dropped.
void Builder::text(std::string_view in, bool field) {
  State& s = *s_;
  // Text between a table's rows or cells belongs to no cell.
  if (!s.tables.empty() && !s.inCellOfCurrentTable()) return;
  const TextStyle& st = s.stack.back().style;
  std::string chunk;
  auto flush = [&] {
    if (!chunk.empty()) {
      s.append(chunk, st);
      // A single field value marks the whole paragraph as data, which sends its layout to the
      // cache that endRun empties.
      if (field) s.para->data = true;
    }
    chunk.clear();
  };
  for (char c : in) {
    // A line break inside a field's value is kept as a real one, and the blanks around it are
    // dropped.
    if (field && c == '\n') {
      chunk += '\n';
      s.pendingSpace = false;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // The character before this one, from the current piece or else from the paragraph. An empty
      // paragraph counts as a new line, so leading blanks are ignored.
      const char last = !chunk.empty()                    ? chunk.back()
                        : s.para && !s.para->text.empty() ? s.para->text.back()
                                                          : '\n';
      if (last != '\n') s.pendingSpace = true;
      continue;
    }
    if (s.pendingSpace) {
      chunk += ' ';
      s.pendingSpace = false;
    }
    chunk += c;
  }
  flush();
}

void DocumentDeleter::operator()(Document* d) const { delete d; }

// Closes what is still open in the order popThrough uses, so missing close tags do no harm. The
// document is handed over, so a Builder can be finished once and not used after.
DocumentPtr Builder::finish() {
  State& s = *s_;
  while (s.stack.size() > 1) {
    const Tag t = s.stack.back().tag;
    if (t == kP || t == kDiv || t == kTd || t == kTable) s.endParagraph();
    if (t == kTd) s.containers.pop_back();
    if (t == kTable) s.tables.pop_back();
    s.stack.pop_back();
  }
  s.endParagraph();
  return DocumentPtr(s.doc.release());
}

// --- measuring ----------------------------------------------------------------------------

struct Measurer::Impl {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  std::string family;
  // Each entry owns one reference to its layout. kept lasts as long as the Measurer, runKept until
  // endRun.
  std::unordered_map<std::string, PangoLayout*> kept, runKept;

  static void clear(std::unordered_map<std::string, PangoLayout*>& cache) {
    for (auto& [k, l] : cache) g_object_unref(l);
    cache.clear();
  }
  std::map<std::tuple<double, bool, bool>, PangoFontDescription*> fonts;

  ~Impl() {
    clear(kept);
    clear(runKept);
    for (auto& [k, f] : fonts) pango_font_description_free(f);
    if (context) g_object_unref(context);
    if (map) g_object_unref(map);
  }

  // Returns a description owned by the fonts map, which callers must not free. Pango counts in
  // 1/1024 point, so 8 pt is set as 8192.
  PangoFontDescription* font(const TextStyle& s) {
    auto key = std::make_tuple(s.pt, s.bold, s.italic);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_size(d, static_cast<int>(std::lround(s.pt * PANGO_SCALE)));
    pango_font_description_set_weight(d, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return fonts.emplace(key, d).first->second;
  }

  // Whatever changes a layout has to be part of the key, or two different paragraphs would share
  // one. The colour belongs to it because differing run colours are stored in the layout as
  // attributes.
  static void keyStyle(std::string& key, const TextStyle& s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%g,%d%d,%06x|", s.pt, s.bold, s.italic, s.color);
    key += buf;
  }

  // A new reference to the layout of the paragraph at `width`. The template's texts are kept
  // for every run; texts holding data only for the run (a value repeats on its pages and
  // rows, and nothing of a record outlives its run).
  PangoLayout* layout(const Paragraph& p, double width) {
    auto& cache = p.data ? runKept : kept;
    std::string key;
    {
      // The key is the width to a thousandth of a point, the alignment, the base style, and then
      // each run's style with its bytes. Equal paragraphs therefore share one layout.
      key.reserve(p.text.size() + 48 * p.runs.size() + 48);
      char head[48];
      std::snprintf(head, sizeof head, "%.3f/%d", width, p.align);
      key += head;
      keyStyle(key, p.base);
      for (const Run& r : p.runs) {
        keyStyle(key, r.style);
        key.append(p.text, r.start, r.end - r.start);
      }
      if (auto it = cache.find(key); it != cache.end())
        return PANGO_LAYOUT(g_object_ref(it->second));
    }
    PangoLayout* l = pango_layout_new(context);
    pango_layout_set_font_description(l, font(p.base));
    pango_layout_set_width(l, static_cast<int>(width * PANGO_SCALE));
    // Breaks between words, and inside a word only when it is too wide for a line.
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(l, p.align == kCenter  ? PANGO_ALIGN_CENTER
                                  : p.align == kRight ? PANGO_ALIGN_RIGHT
                                                      : PANGO_ALIGN_LEFT);
    // A no-break space is drawn with the space's glyph, which a simple PDF font subset can map
    // to one character only (the second would cost a composite subset in every file): it is
    // laid out as a space. The forms use it to keep an empty value's line and around "/".
    std::string text;
    // Maps byte offsets of the paragraph to offsets in the text given to Pango, where a no-break
    // space shrinks from two bytes to one. For "a", no-break space, "b" the entries are 0, 1, 1,
    // 2, 3. Without the map, attributes after such a space would start too far right.
    std::vector<std::uint32_t> at(p.text.size() + 1);
    text.reserve(p.text.size());
    for (std::size_t i = 0; i < p.text.size(); ++i) {
      at[i] = static_cast<std::uint32_t>(text.size());
      if (p.text[i] == '\xC2' && i + 1 < p.text.size() && p.text[i + 1] == '\xA0') {
        at[i + 1] = at[i];
        text += ' ';
        ++i;
      } else {
        text += p.text[i];
      }
    }
    at[p.text.size()] = static_cast<std::uint32_t>(text.size());
    pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    // Without ligatures every glyph maps to one character, so each font goes into the PDF as
    // one simple subset (ligature glyphs would add a second, composite one).
    pango_attr_list_insert(attrs, pango_attr_font_features_new("liga=0, clig=0"));
    for (const Run& r : p.runs) {
      if (r.style.pt != p.base.pt || r.style.bold != p.base.bold ||
          r.style.italic != p.base.italic) {
        // The attribute copies the description, so the map remains its owner; the list takes the
        // attribute over when it is inserted.
        PangoAttribute* a = pango_attr_font_desc_new(font(r.style));
        a->start_index = at[r.start];
        a->end_index = at[r.end];
        pango_attr_list_insert(attrs, a);
      }
      // The base colour is not stored in the layout; drawText sets it as the cairo source before
      // showing the lines.
      if (r.style.color != p.base.color) {
        PangoAttribute* c =
            pango_attr_foreground_new(static_cast<guint16>(((r.style.color >> 16) & 0xff) * 257),
                                      static_cast<guint16>(((r.style.color >> 8) & 0xff) * 257),
                                      static_cast<guint16>((r.style.color & 0xff) * 257));
        c->start_index = at[r.start];
        c->end_index = at[r.end];
        pango_attr_list_insert(attrs, c);
      }
    }
    pango_layout_set_attributes(l, attrs);
    pango_attr_list_unref(attrs);
    // A full cache is emptied as a whole. Layouts still used by bands survive, because each band
    // holds a reference of its own.
    if (cache.size() >= kMaxKeptTexts) clear(cache);
    cache.emplace(std::move(key), PANGO_LAYOUT(g_object_ref(l)));
    return l;
  }
};

Measurer::Measurer(const std::string& fontFamily) : impl_(std::make_unique<Impl>()) {
  impl_->family = fontFamily;
  impl_->map = pango_cairo_font_map_new();
  impl_->context = pango_font_map_create_context(impl_->map);
  // Points in, points out, and no hinting: the same metrics on every surface.
  pango_cairo_context_set_resolution(impl_->context, 72);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(impl_->context, fo);
  cairo_font_options_destroy(fo);
}
Measurer::~Measurer() = default;

// To be called when a run ends, so that layouts with record values are dropped from the cache.
// Bands that still exist keep theirs until they are destroyed.
void Measurer::endRun() { Impl::clear(impl_->runKept); }

// --- bands --------------------------------------------------------------------------------

struct Prim {
  enum Kind { kFill, kStroke, kText } kind;
  // Relative to the top left corner of the band; y grows downwards.
  double x, y, w, h;
  std::uint32_t color;
  double lineWidth = 0;
  PangoLayout* text = nullptr;  // owned reference
};

struct Line {
  double top, bottom;
};

// The unit that paginate places: a paragraph, a rule, or a table row with the rows joined to it by
// spans. The margin above is kept apart from the height so that it can be left out at the top of a
// page.
struct Band {
  double height = 0, marginTop = 0, marginBottom = 0;
  std::vector<Prim> prims;
  std::vector<Line> lines;  // text lines, for breaks that cut none
  int table = -1;           // the table a row band belongs to
  bool head = false;        // a head row, repeated on the pages its table goes on to
  bool breakable = false;   // may be split between lines even when it fits on a fresh page

  Band() = default;
  // A copy would release the same layouts twice.
  Band(const Band&) = delete;
  ~Band() {
    for (Prim& p : prims)
      if (p.text) g_object_unref(p.text);
  }

  void shift(Band& from, double dx, double dy) {
    for (Prim& p : from.prims) {
      p.x += dx;
      p.y += dy;
      prims.push_back(p);
      // The reference moves with the copied primitive, so the source must let go of it. from is
      // left without texts and is not to be used for drawing again.
      p.text = nullptr;
    }
    for (const Line& l : from.lines) lines.push_back({l.top + dy, l.bottom + dy});
  }
};

namespace {

double textHeight(Measurer::Impl& m, const Paragraph& p, double width, Band& out, double x,
                  double y) {
  // The width is kept at 1 or more, because Pango takes a negative width as "do not wrap".
  PangoLayout* l = m.layout(p, std::max(1.0, width));
  PangoRectangle logical;
  pango_layout_get_extents(l, nullptr, &logical);
  const double h = static_cast<double>(logical.height) / PANGO_SCALE;
  PangoLayoutIter* it = pango_layout_get_iter(l);
  do {
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    // Records the vertical range of each line, which paginate uses to find a break that cuts none.
    out.lines.push_back(
        {y + static_cast<double>(y0) / PANGO_SCALE, y + static_cast<double>(y1) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  // The reference returned by layout passes to the band, whose destructor releases it.
  out.prims.push_back({Prim::kText, x, y, width, h, p.base.color, 0, l});
  return h;
}

double layoutBlocks(Measurer::Impl& m, std::vector<Block>& blocks, double width, Band& out,
                    double x, double y);

// Lays out rows [first, last) of a table into `out` from y; returns their height.
struct TableGrid {
  // colX has one entry more than colW, the right edge of the last column, so a cell's width is the
  // difference of two entries.
  std::vector<double> colX, colW;
  // Per row, the column of each cell.
  std::vector<std::vector<int>> cellCol;
  double width = 0;
};

TableGrid grid(const Table& t, double available) {
  TableGrid g;
  // A width in points is cut down to the space available.
  g.width = t.widthPt > 0 ? std::min(t.widthPt, available) : available * t.widthPct / 100;
  // Place the cells, leaving room for the row spans above.
  std::vector<int> busy;  // rows still covered per column
  int cols = 0;
  std::vector<double> pct, pt;
  for (const Row& r : t.rows) {
    std::vector<int> at;
    int c = 0;
    for (const Cell& cell : r.cells) {
      while (c < static_cast<int>(busy.size()) && busy[static_cast<std::size_t>(c)] > 0) ++c;
      at.push_back(c);
      const int end = c + cell.colspan;
      if (static_cast<int>(busy.size()) < end) busy.resize(static_cast<std::size_t>(end), 0);
      if (static_cast<int>(pct.size()) < end) {
        pct.resize(static_cast<std::size_t>(end), -1);
        pt.resize(static_cast<std::size_t>(end), -1);
      }
      // Counts the rows a column remains covered, this one included, and drops by one after each
      // row. A rowspan of 2 leaves 1 for the next row, whose cells then skip the column.
      for (int k = c; k < end; ++k) busy[static_cast<std::size_t>(k)] = cell.rowspan;
      // A cell over several columns says nothing about how to share its width, so only
      // single-column cells set one; a later row overrides an earlier.
      if (cell.colspan == 1) {
        if (cell.widthPct > 0) pct[static_cast<std::size_t>(c)] = cell.widthPct;
        if (cell.widthPt > 0) pt[static_cast<std::size_t>(c)] = cell.widthPt;
      }
      c = end;
    }
    cols = std::max(cols, static_cast<int>(busy.size()));
    for (int& b : busy)
      if (b > 0) --b;
    g.cellCol.push_back(std::move(at));
  }
  // A table without cells still gets one column, so the divisions and indexes below have something
  // to work on.
  cols = std::max(cols, 1);
  pct.resize(static_cast<std::size_t>(cols), -1);
  pt.resize(static_cast<std::size_t>(cols), -1);
  g.colW.assign(static_cast<std::size_t>(cols), 0);
  double fixed = 0;
  int free = 0;
  for (int c = 0; c < cols; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (pct[i] > 0)
      g.colW[i] = g.width * pct[i] / 100;
    else if (pt[i] > 0)
      g.colW[i] = pt[i];
    else
      ++free;
    fixed += g.colW[i];
  }
  if (free > 0) {
    // Columns without a width share what is left. In a table of 200 pt with columns of 25%, 60 pt
    // and two free ones, the widths are 50, 60, 45 and 45.
    const double each = std::max(0.0, g.width - fixed) / free;
    for (double& w : g.colW)
      if (w == 0) w = each;
  } else if (fixed > 0 && std::fabs(fixed - g.width) > 0.01) {
    // With no free column the widths are scaled to fill the table: two of 60 pt in 180 pt become
    // 90 each.
    for (double& w : g.colW) w *= g.width / fixed;
  }
  double x = 0;
  for (double w : g.colW) {
    g.colX.push_back(x);
    x += w;
  }
  g.colX.push_back(x);
  return g;
}

// One band per row, or per group of rows joined by a row span.
void layoutTable(Measurer::Impl& m, Table& t, double available, int tableId,
                 std::vector<std::unique_ptr<Band>>* bands, Band* into, double x, double& y) {
  // Works in two ways. With into null, each group of rows becomes a band of its own in bands,
  // which lets pages break between them; with into set, as for a table in a cell, everything is
  // drawn into that band from y, and y moves down by the table's height.
  const TableGrid g = grid(t, available);
  if (t.align == kCenter) x += (available - g.width) / 2;
  if (t.align == kRight) x += available - g.width;
  // Borders collapse: neighbouring cells share theirs.
  const double inset = t.padding + t.border / 2;
  const std::uint32_t tableBorder =
      static_cast<std::uint32_t>(t.borderColor >= 0 ? t.borderColor : kDefaultBorder);
  std::size_t r = 0;
  while (r < t.rows.size()) {
    // The group: rows reached by a span starting in it.
    std::size_t end = r + 1;
    // end may grow while the loop runs, so chained spans are followed. If row 0 spans two rows and
    // row 1 also spans two, the group is rows 0 to 2.
    for (std::size_t k = r; k < end; ++k) {
      for (const Cell& c : t.rows[k].cells)
        end = std::max(end, std::min(t.rows.size(), k + static_cast<std::size_t>(c.rowspan)));
    }
    // Content is laid out at the origin first, because its final height on the page depends on row
    // heights that are known only when the cells of the group have been measured.
    struct Laid {
      std::size_t row;
      const Cell* cell;
      double x, w, contentH;
      Band content;
    };
    std::vector<std::unique_ptr<Laid>> laid;
    std::vector<double> rowH(end - r, 0);
    for (std::size_t k = r; k < end; ++k) {
      auto& cells = t.rows[k].cells;
      for (std::size_t ci = 0; ci < cells.size(); ++ci) {
        Cell& c = cells[ci];
        const int col = g.cellCol[k][ci];
        const int last = std::min<int>(col + c.colspan, static_cast<int>(g.colW.size()));
        const double cx = g.colX[static_cast<std::size_t>(col)];
        const double cw = g.colX[static_cast<std::size_t>(last)] - cx;
        auto l = std::make_unique<Laid>();
        l->row = k;
        l->cell = &c;
        l->x = cx;
        l->w = cw;
        l->contentH = layoutBlocks(m, c.blocks, std::max(1.0, cw - 2 * inset), l->content, 0, 0);
        const double need = std::max(l->contentH + 2 * inset, c.minHeight);
        // Cells that span rows are left out here and settled below, once the ordinary rows have
        // their heights.
        if (c.rowspan == 1) rowH[k - r] = std::max(rowH[k - r], need);
        laid.push_back(std::move(l));
      }
    }
    // Spanning cells stretch the last row they cover.
    for (const auto& l : laid) {
      if (l->cell->rowspan <= 1) continue;
      const std::size_t last = std::min(end, l->row + static_cast<std::size_t>(l->cell->rowspan));
      double have = 0;
      for (std::size_t k = l->row; k < last; ++k) have += rowH[k - r];
      const double need = std::max(l->contentH + 2 * inset, l->cell->minHeight);
      // With rows of 10 and 10 and a spanning cell that needs 26, the second row grows to 16.
      // Cells handled later see the growth already made.
      if (need > have) rowH[last - 1 - r] += need - have;
    }
    std::vector<double> rowY(rowH.size() + 1, 0);
    // Running sums of the heights: rows of 10 and 16 give 0, 10 and 26, so the last entry is the
    // height of the group.
    for (std::size_t k = 0; k < rowH.size(); ++k) rowY[k + 1] = rowY[k] + rowH[k];
    const double groupH = rowY.back();

    std::unique_ptr<Band> own;
    Band* band = into;
    double by = y;
    if (!into) {
      own = std::make_unique<Band>();
      band = own.get();
      by = 0;
      band->table = tableId;
      // A group takes its head mark from its first row.
      band->head = t.rows[r].head;
    }
    for (auto& l : laid) {
      const std::size_t last = std::min(end, l->row + static_cast<std::size_t>(l->cell->rowspan));
      const double cy = by + rowY[l->row - r];
      const double ch = rowY[last - r] - rowY[l->row - r];
      const Cell& c = *l->cell;
      const std::int64_t bg = c.background >= 0 ? c.background : -1;
      if (bg >= 0)
        band->prims.push_back(
            {Prim::kFill, x + l->x, cy, l->w, ch, static_cast<std::uint32_t>(bg)});
      double offset = inset;
      // The height left over after content and insets. In a cell of 40 with inset 3 and content 20
      // it is 14, so middle alignment starts the content at 3 + 7 = 10.
      const double room = ch - 2 * inset - l->contentH;
      if (room > 0 && c.valign == 1) offset += room / 2;
      if (room > 0 && c.valign == 2) offset += room;
      // Hands the texts over to the band; the cell's own content band is empty of them from here
      // on.
      band->shift(l->content, x + l->x + inset, cy + offset);
      // A positive width on the cell wins over the table's border.
      const double bw = c.borderPt > 0 ? c.borderPt : t.border;
      if (bw > 0) {
        const auto color = static_cast<std::uint32_t>(
            c.borderColor >= 0 ? c.borderColor : static_cast<std::int64_t>(tableBorder));
        band->prims.push_back({Prim::kStroke, x + l->x, cy, l->w, ch, color, bw});
      }
    }
    if (own) {
      own->height = groupH;
      bands->push_back(std::move(own));
    } else {
      y += groupH;
    }
    r = end;
  }
}

double layoutBlocks(Measurer::Impl& m, std::vector<Block>& blocks, double width, Band& out,
                    double x, double y0) {
  // Stacks the blocks of a cell downwards. Between a block and a following paragraph the larger of
  // the two margins counts, not their sum; the first block gets no space above and the last none
  // below.
  double y = y0, pendingMargin = 0;
  bool first = true;
  for (Block& b : blocks) {
    if (b.kind == Block::kParagraph) {
      y += first ? 0 : std::max(pendingMargin, b.paragraph.marginTop);
      y += textHeight(m, b.paragraph, width, out, x, y);
      pendingMargin = b.paragraph.marginBottom;
    } else if (b.kind == Block::kRule) {
      y += pendingMargin;
      // The bar is 0.8 pt high, centred in the rule's 6 pt: it runs from 2.6 to 3.4.
      out.prims.push_back({Prim::kFill, x, y + kRuleHeight / 2 - 0.4, width, 0.8, kRuleColor});
      y += kRuleHeight;
      pendingMargin = 0;
    } else {
      y += pendingMargin;
      // Calls back into layoutTable with no list of bands, so a nested table becomes part of the
      // outer row's band and can only be broken between text lines.
      layoutTable(m, *b.table, width, -1, nullptr, &out, x, y);
      pendingMargin = 0;
    }
    first = false;
  }
  return y - y0;
}

void setColor(cairo_t* cr, std::uint32_t c) {
  cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                       (c & 0xff) / 255.0);
}

void drawText(cairo_t* cr, const Prim& p, double x, double dy, double from, double to) {
  setColor(cr, p.color);
  // Line by line, so that a line on the other side of a page break is not drawn at all.
  PangoLayoutIter* it = pango_layout_get_iter(p.text);
  do {
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    const double top = p.y + static_cast<double>(y0) / PANGO_SCALE;
    const double bottom = p.y + static_cast<double>(y1) / PANGO_SCALE;
    // from and to are band coordinates like p.y. In a do-while loop, continue goes to the
    // condition, so the iterator still advances to the next line.
    if (top >= to - 0.01 || bottom <= from + 0.01) continue;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    const double baseline =
        p.y + static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
    // cairo places text by its baseline, not its top. logical.x carries the shift of a centred or
    // right-aligned line.
    cairo_move_to(cr, x + p.x + static_cast<double>(logical.x) / PANGO_SCALE, dy + baseline);
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

// Draws the parts [from, to) of bands, each with its top at its y: backgrounds, then texts,
// then borders, each colour's shapes in one path (a PDF's size and its writing time follow
// the number of operations). A band cut by a page break is clipped to its part.
struct Part {
  const Band* band;
  double y, from, to;
};

void drawParts(cairo_t* cr, const std::vector<Part>& parts, double x) {
  auto inside = [](const Prim& p, const Part& part) {
    return p.y < part.to && p.y + p.h > part.from;
  };
  for (const Part& part : parts) {
    // The hundredth of a point absorbs rounding, so a whole band is not taken for a cut one.
    const bool cut = part.from > 0.01 || part.to < part.band->height - 0.01;
    if (cut) {
      cairo_save(cr);
      // Only the vertical limits matter; the clip is very wide, and starts 2 pt to the left so
      // that the outer half of a left border is not lost.
      cairo_rectangle(cr, x - 2, part.y, 1e4, part.to - part.from);
      cairo_clip(cr);
    }
    // Moves band coordinates to the page: for a part that starts at 100 in its band and stands at
    // 20, dy is -80, and a primitive at 130 is drawn at 50.
    const double dy = part.y - part.from;
    std::int64_t color = -1;
    for (const Prim& p : part.band->prims) {
      if (p.kind != Prim::kFill || !inside(p, part)) continue;
      // Rectangles gather in one path until the colour changes, and the last path is filled after
      // the loop. Here -1 means that no path is open.
      if (p.color != color) {
        if (color >= 0) cairo_fill(cr);
        color = p.color;
        setColor(cr, p.color);
      }
      cairo_rectangle(cr, x + p.x, dy + p.y, p.w, p.h);
    }
    if (color >= 0) cairo_fill(cr);
    for (const Prim& p : part.band->prims) {
      if (p.kind == Prim::kText && inside(p, part)) drawText(cr, p, x, dy, part.from, part.to);
    }
    if (cut) {
      // A cut band's borders are drawn here, inside its clip.
      for (const Prim& p : part.band->prims) {
        if (p.kind != Prim::kStroke || !inside(p, part)) continue;
        setColor(cr, p.color);
        cairo_set_line_width(cr, p.lineWidth);
        cairo_rectangle(cr, x + p.x, dy + p.y, p.w, p.h);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
    }
  }
  // Borders of uncut bands are collected over all parts and drawn last, so the background of the
  // next row cannot cover an edge that both rows share.
  std::map<std::pair<std::uint32_t, double>, std::vector<std::array<double, 4>>> strokes;
  for (const Part& part : parts) {
    // Cut bands have had their borders drawn above, inside the clip.
    if (part.from > 0.01 || part.to < part.band->height - 0.01) continue;
    for (const Prim& p : part.band->prims) {
      if (p.kind == Prim::kStroke)
        strokes[{p.color, p.lineWidth}].push_back({x + p.x, part.y + p.y, p.w, p.h});
    }
  }
  for (const auto& [key, rects] : strokes) {
    setColor(cr, key.first);
    cairo_set_line_width(cr, key.second);
    for (const auto& r : rects) cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
    cairo_stroke(cr);
  }
}

}  // namespace

// --- layout and pages ---------------------------------------------------------------------

Layout::Layout(Document& doc, Measurer& measurer, double width) {
  Measurer::Impl& m = measurer.impl();
  // Carries the space owed below one block to the band that follows, where it becomes part of the
  // top margin.
  double pendingMargin = 0;
  int tableId = 0;
  for (Block& b : doc.blocks) {
    if (b.kind == Block::kTable) {
      const std::size_t first = bands_.size();
      double unused = 0;
      // Each table of the document gets its own number, by which paginate tells where one table
      // ends and the next begins.
      layoutTable(m, *b.table, width, tableId++, &bands_, nullptr, 0, unused);
      // Only the first row carries the margin, so rows stay joined. A table without rows adds no
      // band.
      if (bands_.size() > first) bands_[first]->marginTop = pendingMargin;
      pendingMargin = 0;
      continue;
    }
    auto band = std::make_unique<Band>();
    if (b.kind == Block::kParagraph) {
      band->marginTop = std::max(pendingMargin, b.paragraph.marginTop);
      band->height = textHeight(m, b.paragraph, width, *band, 0, 0);
      band->breakable = true;
      pendingMargin = b.paragraph.marginBottom;
    } else {
      band->marginTop = pendingMargin;
      band->prims.push_back({Prim::kFill, 0, kRuleHeight / 2 - 0.4, width, 0.8, kRuleColor});
      band->height = kRuleHeight;
      pendingMargin = 0;
    }
    bands_.push_back(std::move(band));
  }
}

Layout::~Layout() = default;
// The bands stay where they are on the heap, so placed parts that point at them remain valid after
// a move.
Layout::Layout(Layout&&) noexcept = default;

// The height as one uninterrupted strip, with the margin above the first band included. drawAll
// counts the same way, while paginate leaves that margin out.
double Layout::height() const {
  double h = 0;
  for (const auto& b : bands_) h += b->marginTop + b->height;
  return h;
}

std::vector<std::vector<Placed>> Layout::paginate(double height) const {
  std::vector<std::vector<Placed>> pages(1);
  double y = 0;
  std::vector<const Band*> heads;  // of the table being placed
  int headsOf = -1;
  auto newPage = [&] {
    pages.emplace_back();
    y = 0;
  };
  for (const auto& owned : bands_) {
    const Band& b = *owned;
    if (b.table != headsOf) {
      heads.clear();
      headsOf = b.table;
    }
    if (b.head) heads.push_back(&b);
    // How much of the band has been placed already; what remains goes on to the following pages.
    double from = 0;
    bool fresh = y == 0;
    // The second half of the condition lets a band of no height be placed once; the first half
    // alone would skip it.
    while (from < b.height - 0.01 || (from == 0 && b.height <= 0.01)) {
      // The margin counts only in front of a band's first part, and not at the top of a page.
      const double gap = fresh && from == 0 ? 0 : (from == 0 ? b.marginTop : 0);
      const double room = height - y - gap;
      const double rest = b.height - from;
      if (rest <= room + 0.01) {
        pages.back().push_back({&b, y + gap, from, b.height});
        y += gap + rest;
        break;
      }
      // A break that cuts no line, as low as the room allows.
      double cut = from;
      // A table row that would fit on a page of its own is not split but moves down whole, unless
      // it already starts at the top of one. Paragraphs may be split anywhere between lines.
      if (b.breakable || rest > height - 0.01 || fresh) {
        cut = from + room;
        // Raising the cut to save one line may run it through a line of a neighbouring cell, so
        // the search repeats until nothing moves. From a cut at 20, a line from 12 to 24 lifts it
        // to 12, and then one from 5 to 15 lifts it to 5.
        for (bool moved = true; moved;) {
          moved = false;
          for (const Line& l : b.lines) {
            if (l.top < cut - 0.01 && l.bottom > cut + 0.01) {
              cut = l.top;
              moved = true;
            }
          }
        }
        if (cut <= from + 0.01 && fresh) cut = from + room;  // a line taller than a page
      }
      // When no line fits in the room left, nothing is placed and the band goes to the next page.
      if (cut > from + 0.01) {
        pages.back().push_back({&b, y + gap, from, cut});
        from = cut;
      }
      newPage();
      fresh = true;
      // A list going on to a new page starts with its head rows again.
      if (!b.head && b.table >= 0 && b.table == headsOf) {
        for (const Band* h : heads) {
          // A head row taller than half a page is not repeated, nor are those after it, which
          // leaves room for the rows themselves.
          if (h->height > height / 2) break;
          pages.back().push_back({h, y, 0, h->height});
          y += h->height;
        }
      }
    }
  }
  return pages;
}

// The page comes from paginate, and the Layout that made it must still exist, since its parts
// point at that Layout's bands. x and y give the page's top left corner on the surface.
void Layout::drawPage(cairo_t* cr, const std::vector<Placed>& page, double x, double y) {
  std::vector<Part> parts;
  parts.reserve(page.size());
  for (const Placed& p : page) parts.push_back({p.band, y + p.y, p.from, p.to});
  drawParts(cr, parts, x);
}

// Draws the bands as one strip without page breaks, so head rows appear once. A band that crosses
// clipHeight is passed on as a cut part and clipped there, and those below it are left out.
void Layout::drawAll(cairo_t* cr, double x, double y, double clipHeight) const {
  std::vector<Part> parts;
  double at = 0;
  for (const auto& b : bands_) {
    at += b->marginTop;
    if (at >= clipHeight) break;
    parts.push_back({b.get(), y + at, 0, std::min(b->height, clipHeight - at)});
    at += b->height;
  }
  drawParts(cr, parts, x);
}

}  // namespace ke::report::layout
