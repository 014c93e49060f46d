/*
 * Compiles a record selection into an SQL condition with bound parameters, and splits and quotes
 * "NAME=value" formulas. The parser descends from expr through conjunction and negation to
 * operand, each returning its piece of SQL, while operand adds literals to params_. All of them
 * share pos_, which moves forward only, so the parameters stand in the order of their "?" marks.
 * Faults are thrown as ReportError. readQuoted serves both the selection and parseFormula, so
 * quoted texts follow one rule in both.
 */
#include "platform/report/formula.h"

#include <cctype>
#include <cstdlib>

#include "platform/report/report_control.h"

namespace ke::report {
namespace {

bool isIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// Only the first argument is raised to upper case, so word must be passed in upper case.
bool equalsWord(std::string_view a, std::string_view word) {
  if (a.size() != word.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != word[i]) return false;
  }
  return true;
}

// pos counts from zero, while the message counts from one.
[[noreturn]] void fail(std::size_t pos, const std::string& what) {
  throw ReportError(code::kFormula, "Error en la fórmula de selección (posición " +
                                        std::to_string(pos + 1) + "): " + what);
}

// Reads a quoted text starting at s[pos] (the quote); returns the text and moves pos past it.
bool readQuoted(std::string_view s, std::size_t& pos, std::string& out) {
  // Only the quote that opened the text closes it; the other kind is ordinary inside. 'it''s'
  // reads as it's. Without a closing quote pos stays put, but out already holds the text read so
  // far.
  const char q = s[pos];
  std::size_t i = pos + 1;
  out.clear();
  while (i < s.size()) {
    if (s[i] == q) {
      if (i + 1 < s.size() && s[i + 1] == q) {
        out += q;
        i += 2;
        continue;
      }
      pos = i + 1;
      return true;
    }
    out += s[i++];
  }
  return false;
}

// Good for one parse: pos_ is used up and params_ is moved out at the end.
class SelectionParser {
 public:
  explicit SelectionParser(std::string_view s) : s_(s) {}

  CompiledSelection parse() {
    skip();
    // A blank formula gives empty SQL and no parameters, not an error.
    if (pos_ == s_.size()) return {};
    CompiledSelection out;
    out.sql = expr();
    skip();
    if (pos_ != s_.size()) fail(pos_, "texto sobrante");
    out.params = std::move(params_);
    return out;
  }

 private:
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // The keyword at the position, as a whole word.
  bool word(std::string_view kw) {
    skip();
    // Takes the whole run of letters, digits and underscores before comparing, so "ORDER" is not
    // read as OR. On a mismatch only white space has been passed.
    std::size_t end = pos_;
    while (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_'))
      ++end;
    if (!equalsWord(s_.substr(pos_, end - pos_), kw)) return false;
    pos_ = end;
    return true;
  }

  // OR binds loosest. The pieces can be joined without parentheses because SQL ranks AND above OR
  // in the same way.
  std::string expr() {
    std::string left = conjunction();
    while (word("OR")) left = left + " OR " + conjunction();
    return left;
  }
  std::string conjunction() {
    std::string left = negation();
    while (word("AND")) left = left + " AND " + negation();
    return left;
  }
  std::string negation() {
    // NOT and parentheses both recurse through here, so this limit bounds the call stack. A throw
    // ends the whole parse, so the count needs no restoring then.
    if (++depth_ > 200) fail(pos_, "demasiados niveles");
    std::string out;
    skip();
    if (word("NOT")) {
      // The parentheses fix what NOT covers: NOT {A} = 1 AND {B} = 2 becomes NOT ("A" = ?) AND "B"
      // = ?.
      out = "NOT (" + negation() + ")";
    } else if (pos_ < s_.size() && s_[pos_] == '(') {
      // A parenthesis opens a group unless it turns out to be an operand's; operands
      // never start with one, so it is always a group.
      ++pos_;
      out = "(" + expr() + ")";
      skip();
      if (pos_ >= s_.size() || s_[pos_] != ')') fail(pos_, "falta «)»");
      ++pos_;
    } else {
      std::string a = operand();
      std::string op = comparison();
      std::string b = operand();
      out = a + " " + op + " " + b;
    }
    --depth_;
    return out;
  }
  std::string comparison() {
    skip();
    // The two-character signs come first; otherwise "<=" would match "<" and leave "=" to be read
    // as an operand.
    static constexpr std::string_view ops[] = {"<>", "<=", ">=", "=", "<", ">"};
    for (std::string_view op : ops) {
      if (s_.substr(pos_, op.size()) == op) {
        pos_ += op.size();
        return std::string(op);
      }
    }
    fail(pos_, "se esperaba una comparación");
  }
  std::string operand() {
    skip();
    if (pos_ >= s_.size()) fail(pos_, "falta un operando");
    const char c = s_[pos_];
    if (c == '{') {
      const std::size_t close = s_.find('}', pos_);
      if (close == std::string_view::npos) fail(pos_, "falta «}»");
      std::string_view field = s_.substr(pos_ + 1, close - pos_ - 1);
      // {T.C} becomes "T"."C" and {C} becomes "C". A second dot falls into the column part and
      // fails the identifier check, which also keeps quotes out of the quoted names.
      const std::size_t dot = field.find('.');
      std::string_view table =
          dot == std::string_view::npos ? std::string_view{} : field.substr(0, dot);
      std::string_view column = dot == std::string_view::npos ? field : field.substr(dot + 1);
      if ((dot != std::string_view::npos && !isIdentifier(table)) || !isIdentifier(column)) {
        fail(pos_, "nombre de campo no válido");
      }
      pos_ = close + 1;
      return table.empty() ? "\"" + std::string(column) + "\""
                           : "\"" + std::string(table) + "\".\"" + std::string(column) + "\"";
    }
    if (c == '\'' || c == '"') {
      std::string text;
      const std::size_t at = pos_;
      if (!readQuoted(s_, pos_, text)) fail(at, "texto sin cerrar");
      params_.emplace_back(std::move(text));
      return "?";
    }
    // A sign counts only as the first character. "1.2.3" and a lone "-" are collected here, but
    // the conversion stops before their end, so they are refused.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      std::size_t end = pos_ + 1;
      while (end < s_.size() &&
             (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.'))
        ++end;
      const std::string number(s_.substr(pos_, end - pos_));
      char* stop = nullptr;
      if (number.find('.') == std::string::npos) {
        const long long v = std::strtoll(number.c_str(), &stop, 10);
        if (*stop != '\0') fail(pos_, "número no válido");
        params_.emplace_back(static_cast<std::int64_t>(v));
      } else {
        const double v = std::strtod(number.c_str(), &stop);
        if (*stop != '\0') fail(pos_, "número no válido");
        params_.emplace_back(v);
      }
      pos_ = end;
      return "?";
    }
    if (word("TRUE")) {
      // Truth values are bound as the integers 1 and 0.
      params_.emplace_back(std::int64_t{1});
      return "?";
    }
    if (word("FALSE")) {
      params_.emplace_back(std::int64_t{0});
      return "?";
    }
    fail(pos_, "operando no válido");
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  ke::ado::Params params_;
};

}  // namespace

CompiledSelection compileSelection(std::string_view formula) {
  return SelectionParser(formula).parse();
}

FormulaValue parseFormula(std::string_view text) {
  // The first "=" splits, so the value may hold more of them: " total = 'a=b' " gives TOTAL and
  // a=b.
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) throw ReportError(code::kFormula, "Fórmula sin «=».");
  std::string_view name = text.substr(0, eq);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
    name.remove_suffix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
    name.remove_prefix(1);
  if (!isIdentifier(name)) throw ReportError(code::kFormula, "Nombre de fórmula no válido.");
  FormulaValue out;
  for (char c : name) out.name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string_view value = text.substr(eq + 1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
    value.remove_prefix(1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
    value.remove_suffix(1);
  if (!value.empty() && (value.front() == '\'' || value.front() == '"')) {
    std::size_t pos = 0;
    // The closing quote must be the last character, so 'a' b is refused. White space inside the
    // quotes is kept, that around them has been trimmed.
    if (!readQuoted(value, pos, out.text) || pos != value.size()) {
      throw ReportError(code::kFormula,
                        "El texto de la fórmula " + out.name + " no está bien cerrado.");
    }
  } else {
    // An unquoted value is taken as written, without a check that it is a number; it may be empty.
    out.text = std::string(value);
  }
  return out;
}

// The reverse of readQuoted: it's becomes 'it''s'.
std::string quoteFormulaText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

}  // namespace ke::report
