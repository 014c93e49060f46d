/*
 * Reads and rewrites single values in a text file of sections and key=value lines. Reader and
 * writer both load the whole file, cut it into lines and classify each line with the same parser,
 * so they agree on where a key stands. The writer splices the new text in by byte offset and
 * passes the complete result to a step that swaps the file in one move. Nothing is cached between
 * calls: each call works from the file as it is on disk.
 */
#include "app/shell/mod_ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/shell/text_utf8.h"

namespace ModIni {
namespace {

namespace fs = std::filesystem;
using ke::shell::utf8::trimBlanks;

// The views point into the text given to splitLines, so that text must outlive the lines and stay
// unchanged while they are in use.
struct Line {
  std::size_t begin = 0;  // offset of the line's first byte in the file
  std::string_view text;  // without its line end
  std::string_view eol;   // "\n", "\r\n" or "" for a last line without one
};

// Other covers blank lines, comments and lines without '='. The reader passes over them, while the
// writer still counts the non-empty ones as content of their section.
enum class Kind { Other, Section, Key };

struct Parsed {
  Kind kind = Kind::Other;
  std::string_view name;    // section or key name, trimmed
  std::size_t valueAt = 0;  // offset in the line's text where the value starts (keys)
};

// The lines cover every byte of the content without gaps, so begin + text.size() + eol.size() is
// where the next line starts; Graba_Ini splices by that sum. A final line end adds no empty line
// after it, and empty content gives no lines.
std::vector<Line> splitLines(std::string_view content) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t nl = content.find('\n', pos);
    Line line;
    line.begin = pos;
    if (nl == std::string_view::npos) {
      line.text = content.substr(pos);
      pos = content.size();
    } else {
      std::size_t end = nl;
      std::size_t eolStart = nl;
      // For "a\r\n" the '\n' is at 2 and eolStart becomes 1, so the text is "a". The test against
      // pos keeps an empty line from looking back into the line before it.
      if (end > pos && content[end - 1] == '\r') eolStart = end - 1;
      line.text = content.substr(pos, eolStart - pos);
      line.eol = content.substr(eolStart, nl + 1 - eolStart);
      pos = nl + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

Parsed parse(std::string_view text, bool firstLine) {
  Parsed p;
  std::size_t start = 0;
  // A UTF-8 byte order mark can stand only at the start of the file. If it were not skipped, a
  // section header on the first line would not be seen to begin with '['.
  if (firstLine && text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  const std::string_view rest = text.substr(start);
  if (rest.empty() || rest.front() == ';') return p;
  if (rest.front() == '[') {
    std::string_view inner = rest.substr(1);
    const std::size_t close = inner.find(']');
    // Text after the ']' is ignored, and a header without one takes the rest of the line as its
    // name.
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    p.kind = Kind::Section;
    p.name = trimBlanks(inner);
    return p;
  }
  // The first '=' divides the line, so "a=b=c" has the name "a" and the value "b=c".
  const std::size_t eq = rest.find('=');
  if (eq == std::string_view::npos) return p;
  p.kind = Kind::Key;
  p.name = trimBlanks(rest.substr(0, eq));
  // The offset counts from the start of the whole line, not of rest: "  k=v" has start 2 and eq 1,
  // which puts the value at 4.
  p.valueAt = start + eq + 1;
  return p;
}

// Folds ASCII and Latin-1 capitals to small letters, on code points, so that a name spelt in
// UTF-8 by the program matches the same name in a Latin-1 file and the other way round.
std::u32string foldName(std::string_view name) {
  std::u32string cps = ke::shell::utf8::toCodePoints(name);
  for (char32_t& c : cps) {
    // Capitals lie 0x20 below their small letters in both ranges, so É (0xC9) becomes é (0xE9).
    // 0xD7 is the multiplication sign and has no small form.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  }
  return cps;
}

// Only the first name is folded here; callers fold the name they search for once, before their
// loop.
bool sameName(std::string_view a, const std::u32string& foldedB) { return foldName(a) == foldedB; }

// No value means the file could not be read, while an empty file gives an empty string. Lee_Ini
// answers both with "", but Graba_Ini must refuse the first, or it would replace content it never
// saw.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

// Cuts a value to at most kMaxValueLength characters: code points when the value is UTF-8,
// bytes otherwise.
std::string_view cutValue(std::string_view value) {
  std::u32string cps;
  if (ke::shell::utf8::decode(value, cps)) {
    if (cps.size() <= kMaxValueLength) return value;
    // Adding up the encoded lengths turns the character limit into a byte count, so the cut falls
    // between characters: 254 times ñ makes 508 bytes.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < kMaxValueLength; ++i)
      bytes += ke::shell::utf8::encode(cps[i]).size();
    return value.substr(0, bytes);
  }
  return value.substr(0, std::min(value.size(), kMaxValueLength));
}

std::string_view unquote(std::string_view value) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Writes `content` to a new file beside `target` and renames it over `target`.
bool replaceAtomically(const std::string& target, const std::string& content,
                       std::optional<mode_t> keepMode) {
  const fs::path targetPath(target);
  const fs::path dir = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  // The temporary file shares the target's folder because a rename cannot cross file systems.
  // mkstemp writes the name it chose into tmpl, which the rename and the unlink then use.
  std::string tmpl = (dir / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = true;
  std::size_t written = 0;
  while (ok && written < content.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from the count reached; an
    // interrupted call is simply repeated.
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      written += static_cast<std::size_t>(n);
    }
  }
  if (ok) {
    // mkstemp creates the file for its owner alone, so the mode has to be set: that of the old
    // file, or the usual one for a new file (a mask of 022 gives 0644).
    mode_t mode;
    if (keepMode) {
      mode = *keepMode;
    } else {
      // The mask can be read only by setting it, hence the second call that puts it back.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ok = ::fchmod(fd, mode) == 0;
  }
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(tmpl.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// Puts the value through the steps of Lee_Ini one by one and requires that none of them changes
// it.
bool Valor_Legible(std::string_view psValor) {
  if (hasLineBreak(psValor) || trimBlanks(psValor) != psValor) return false;
  if (unquote(psValor) != psValor || cutValue(psValor) != psValor) return false;
  return true;
}

std::string Lee_Ini(const std::string& psSeccion, const std::string& psClave,
                    const std::string& psFichero) {
  const std::optional<std::string> content = readFile(psFichero);
  if (!content) return "";
  const std::u32string section = foldName(trimBlanks(psSeccion));
  const std::u32string key = foldName(trimBlanks(psClave));
  bool inSection = false;
  const std::vector<Line> lines = splitLines(*content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed p = parse(lines[i].text, i == 0);
    if (p.kind == Kind::Section) {
      // Only the first section of that name is read.
      if (inSection) break;
      inSection = sameName(p.name, section);
    } else if (p.kind == Kind::Key && inSection && sameName(p.name, key)) {
      std::string_view value = lines[i].text.substr(p.valueAt);
      // Blanks go first, since quotes count only at the very ends. The second trim also removes
      // blanks inside the quotes, so a quoted " a " comes back as "a".
      value = unquote(trimBlanks(value));
      value = trimBlanks(cutValue(value));
      return std::string(value);
    }
  }
  return "";
}

std::int32_t Graba_Ini(const std::string& psSeccion, const std::string& psClave,
                       const std::string& psValor, const std::string& psFichero) {
  const std::string_view sectionName = trimBlanks(psSeccion);
  const std::string_view keyName = trimBlanks(psClave);
  if (sectionName.empty() || keyName.empty() || psFichero.empty()) return 0;
  if (sectionName.find(']') != std::string_view::npos) return 0;
  if (keyName.find('=') != std::string_view::npos) return 0;
  // Such a line would read back as a section or a comment.
  if (keyName.front() == '[' || keyName.front() == ';') return 0;
  if (hasLineBreak(psSeccion) || hasLineBreak(psClave) || hasLineBreak(psValor)) return 0;

  // A link is followed, so that the file it names is the one rewritten.
  std::error_code ec;
  std::string target = psFichero;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return 0;
    target = resolved.string();
  }

  std::string content;
  std::optional<mode_t> mode;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return 0;
    mode = st.st_mode & 07777;
    std::optional<std::string> read = readFile(target);
    if (!read) return 0;
    // The lines made below are views into content, so it must not change from here until the
    // result is built.
    content = std::move(*read);
  } else if (errno != ENOENT) {
    return 0;
  }

  const std::vector<Line> lines = splitLines(content);
  // Added lines take the line end of the first line that has one, so a file with "\r\n" keeps its
  // style.
  std::string newline = "\n";
  for (const Line& l : lines) {
    if (!l.eol.empty()) {
      newline = std::string(l.eol);
      break;
    }
  }
  const std::u32string section = foldName(sectionName);
  const std::u32string key = foldName(keyName);
  const std::string keyLine = std::string(keyName) + "=" + psValor;

  std::optional<std::size_t> sectionLine;
  std::optional<std::size_t> lastContentLine;  // last key or other non-empty line of the section
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed p = parse(lines[i].text, i == 0);
    if (p.kind == Kind::Section) {
      // The next header of any name ends the search, so a later section of the same name is left
      // alone, just as Lee_Ini does not read it.
      if (sectionLine) break;
      if (sameName(p.name, section)) {
        sectionLine = i;
        // Starting at the header gives a section without content a place for its first key,
        // directly below it.
        lastContentLine = i;
      }
      continue;
    }
    if (!sectionLine) continue;
    if (p.kind == Kind::Key && sameName(p.name, key)) {
      // Keep the line's own spelling up to the value (blanks after '=' included) and its line
      // end; replace the value.
      const Line& l = lines[i];
      // In "k = v" valueAt is 3 and the loop moves to 4, so writing "w" gives "k = w".
      std::size_t valueStart = p.valueAt;
      while (valueStart < l.text.size() &&
             (l.text[valueStart] == ' ' || l.text[valueStart] == '\t')) {
        ++valueStart;
      }
      std::string result = content.substr(0, l.begin);
      result.append(l.text.substr(0, valueStart));
      result.append(psValor);
      result.append(l.eol);
      result.append(content.substr(l.begin + l.text.size() + l.eol.size()));
      return replaceAtomically(target, result, mode) ? 1 : 0;
    }
    // Blank lines do not count, so a new key goes above those that separate the section from the
    // next one.
    if (!trimBlanks(lines[i].text).empty()) lastContentLine = i;
  }

  std::string result;
  if (sectionLine) {
    const Line& after = lines[*lastContentLine];
    // In "[A]\nx=1\n\n[B]\n" a new key of A goes in at 4 + 4 = 8, after x and before the blank
    // line.
    const std::size_t insertAt = after.begin + after.text.size() + after.eol.size();
    result = content.substr(0, insertAt);
    // The section's last line may end the file without a line end; the new key would otherwise run
    // on from it.
    if (after.eol.empty()) result.append(newline);
    result.append(keyLine);
    result.append(newline);
    result.append(content.substr(insertAt));
  } else {
    result = content;
    if (!result.empty() && result.back() != '\n') result.append(newline);
    result.append("[" + std::string(sectionName) + "]" + newline);
    result.append(keyLine + newline);
  }
  return replaceAtomically(target, result, mode) ? 1 : 0;
}

}  // namespace ModIni
