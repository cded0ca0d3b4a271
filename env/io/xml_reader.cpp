#include "env/io/xml_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "env/dbf/dbf_field.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgDeclarations = 50191;  // "Plik XML zawiera deklaracje DTD lub encji - odrzucono."
constexpr unsigned kMsgTooLarge = 50192;      // "Plik XML jest za duży (ponad %i MB) - odrzucono."
constexpr unsigned kLogBadFlag = 220;
constexpr std::size_t kLogNameMax = 41;

// ---------------------------------------------------------------- scanner
//
// One step reads bytes from the position until it can report a token.
// Comments, processing instructions and the XML declaration are stepped
// over whole and report nothing.

enum Token : int {
  kTokError = -1,      // malformed markup or a NUL byte; the scan goes on after it
  kTokEnd = 0,         // end of the text
  kTokStart = 1,       // element start: the name is read, depth raised
  kTokText = 2,        // a text run is complete (kScanRaw: a CDATA section)
  kTokClose = 3,       // element end ("</name>" or "/>"), depth lowered
  kTokAttrName = 4,
  kTokAttrValue = 6,
  kTokStartClosed = 10,  // the '>' of a start tag with attributes
};

enum State : int16_t {
  kText = 0,
  kAfterLt = 1,        // after '<'
  kExpectGt = 2,       // after "/" of "/>", or after the name of a closing tag
  kCloseName = 3,      // after "</"
  kName = 4,           // a tag name
  kInTag = 5,          // inside a start tag, between attributes
  kAttrNameState = 6,
  kBeforeEq = 7,
  kBeforeValue = 8,
  kValue = 9,
  kCdata = 10,
  kCdataGt = 11,       // the final '>' of "]]>"
  kComment = 12,
  kCommentGt = 13,     // the final '>' of "-->"
  kPi = 14,            // a processing instruction, up to "?>"
  kDecl = 15,          // other "<!" markup, up to '>'
};

enum : int16_t {
  kScanClosing = 0x02,  // a closing tag or an empty-element tag is being read
  kScanRaw = 0x04,      // the text run just reported is a CDATA section
};

bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
// CR counts as a blank inside markup, so that CR LF line ends between
// attributes read as they do with LF alone.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool At(const XmlCursor& c, std::string_view s) {
  return static_cast<std::size_t>(c.textSize - c.position) >= s.size() &&
         std::memcmp(c.buffer + c.position, s.data(), s.size()) == 0;
}

// The markup just ended: a new text run starts after it.
void Reset(XmlCursor& c) {
  c.state = kText;
  c.textStart = c.buffer + c.position;
  c.textLength = 0;
  c.scanFlags &= ~kScanClosing;
}

int Step(XmlCursor& c) {
  while (c.position < c.textSize) {
    const unsigned char ch = static_cast<unsigned char>(c.buffer[c.position]);
    if (ch == 0) {
      // Stepped over; inside a run it stays counted so that the run remains
      // one piece of the buffer (the text readers drop it).
      ++c.position;
      if (c.state == kText || c.state == kCdata) ++c.textLength;
      if (c.state == kValue) ++c.attrValueLength;
      return kTokError;
    }
    switch (c.state) {
      case kText:
        if (!c.textStart) c.textStart = c.buffer + c.position;
        ++c.position;
        if (ch == '<') {
          c.state = kAfterLt;
          c.scanFlags &= ~kScanRaw;
          return kTokText;
        }
        ++c.textLength;
        continue;

      case kAfterLt:
        if (ch == '/') {
          ++c.position;
          c.scanFlags |= kScanClosing;
          c.state = kCloseName;
          continue;
        }
        if (ch == '?') {
          ++c.position;
          c.state = kPi;
          continue;
        }
        if (ch == '!') {
          if (At(c, "![CDATA[")) {
            c.position += 8;
            c.state = kCdata;
            c.textStart = c.buffer + c.position;
            c.textLength = 0;
            continue;
          }
          if (At(c, "!--")) {
            c.position += 3;
            c.state = kComment;
            continue;
          }
          ++c.position;
          c.state = kDecl;
          return kTokError;
        }
        if (IsNameStart(ch)) {
          c.tokenName = c.buffer + c.position;
          c.tokenLength = 1;
          ++c.position;
          c.state = kName;
          continue;
        }
        ++c.position;
        continue;

      case kCloseName:
        if (IsNameStart(ch)) {
          c.tokenName = c.buffer + c.position;
          c.tokenLength = 1;
          c.state = kName;
        }
        ++c.position;
        continue;

      case kName:
        if (IsNameChar(ch)) {
          ++c.tokenLength;
          ++c.position;
          continue;
        }
        ++c.position;
        if (c.scanFlags & kScanClosing) {  // the name of a closing tag
          if (ch == '>') {
            Reset(c);
            --c.depth;
            return kTokClose;
          }
          c.state = kExpectGt;  // blanks may come before its '>'
          if (IsBlank(ch)) continue;
          return kTokError;
        }
        ++c.depth;
        if (ch == '/') {
          c.scanFlags |= kScanClosing;
          c.state = kExpectGt;
        } else if (ch == '>') {
          Reset(c);
        } else {
          c.state = kInTag;  // a blank, or a stray byte taken as one
        }
        return kTokStart;

      case kExpectGt:
        ++c.position;
        if (ch == '>') {
          bool closing = c.scanFlags & kScanClosing;
          Reset(c);
          if (closing) {
            --c.depth;
            return kTokClose;
          }
          continue;
        }
        if (IsBlank(ch)) continue;
        return kTokError;

      case kInTag:
        if (IsNameStart(ch)) {
          c.attrName = c.buffer + c.position;
          c.attrNameLength = 1;
          ++c.position;
          c.state = kAttrNameState;
          continue;
        }
        ++c.position;
        if (ch == '/') {
          c.scanFlags |= kScanClosing;
          c.state = kExpectGt;
          continue;
        }
        if (ch == '>') {
          Reset(c);
          return kTokStartClosed;
        }
        if (IsBlank(ch)) continue;
        return kTokError;

      case kAttrNameState:
        if (IsNameChar(ch)) {
          ++c.attrNameLength;
          ++c.position;
          continue;
        }
        if (ch == '=') {
          ++c.position;
          c.state = kBeforeValue;
        } else {
          c.state = kBeforeEq;
        }
        return kTokAttrName;

      case kBeforeEq:
        if (ch == '=') {
          ++c.position;
          c.state = kBeforeValue;
          continue;
        }
        if (IsBlank(ch)) {
          ++c.position;
          continue;
        }
        c.state = kInTag;  // an attribute without a value: read on from here
        return kTokError;

      case kBeforeValue:
        if (ch == '"' || ch == '\'') {
          c.quote = static_cast<char>(ch);
          ++c.position;
          c.attrValue = c.buffer + c.position;
          c.attrValueLength = 0;
          c.state = kValue;
          continue;
        }
        if (IsBlank(ch)) {
          ++c.position;
          continue;
        }
        c.state = kInTag;
        return kTokError;

      case kValue:
        ++c.position;
        if (ch == static_cast<unsigned char>(c.quote)) {
          c.state = kInTag;
          return kTokAttrValue;
        }
        ++c.attrValueLength;
        continue;

      case kCdata:
        if (At(c, "]]>")) {
          c.position += 2;
          c.state = kCdataGt;
          c.scanFlags |= kScanRaw;
          return kTokText;
        }
        ++c.position;
        ++c.textLength;
        continue;

      case kComment:
        if (At(c, "-->")) {
          c.position += 2;
          c.state = kCommentGt;
          continue;
        }
        ++c.position;
        continue;

      case kCdataGt:
      case kCommentGt:
        ++c.position;
        c.scanFlags &= ~kScanRaw;
        Reset(c);
        continue;

      case kPi:
        if (At(c, "?>")) {
          c.position += 2;
          Reset(c);
          continue;
        }
        ++c.position;
        continue;

      case kDecl:
        ++c.position;
        if (ch == '>') Reset(c);
        continue;

      default:
        ++c.position;
        Reset(c);
        return kTokError;
    }
  }
  return kTokEnd;
}

// ---------------------------------------------------------------- names

std::string_view View(const char* p, int32_t n) { return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view(); }

bool NameMatches(std::string_view fileName, const char* wanted, int flags) {
  if (flags & kXmlNoPrefix) {
    std::size_t colon = fileName.find(':');
    if (colon != std::string_view::npos) fileName.remove_prefix(colon + 1);
  }
  return fileName == std::string_view(wanted ? wanted : "");
}

// ---------------------------------------------------------------- texts

// Collects decoded characters into the caller's buffer: at most size - 1
// of them, then a NUL.
class TextOut {
 public:
  TextOut(char* out, int size) : out_(size > 0 ? out : nullptr), room_(size > 0 && out ? size - 1 : 0) {}
  bool full() const { return count_ >= room_; }
  int count() const { return count_; }
  void put(char c) {
    if (count_ < room_) out_[count_++] = c;
  }
  void finish() {
    if (out_) out_[count_] = 0;
  }
  bool allBlank() const {
    for (int i = 0; i < count_; ++i)
      if (out_[i] != ' ' && out_[i] != '\t') return false;
    return true;
  }
  void clear() { count_ = 0; }

 private:
  char* out_;
  int room_;
  int count_ = 0;
};

char FromCodePoint(unsigned long cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  char utf8[5] = {};
  if (cp < 0x800) {
    utf8[0] = static_cast<char>(0xC0 | (cp >> 6));
    utf8[1] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
    utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    utf8[0] = static_cast<char>(0xF0 | (cp >> 18));
    utf8[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8[3] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  char c;
  Utf8ToMazChar(utf8, &c);
  return c;
}

// A reference at text[0] == '&': its length and character, or 0 when it is
// none that XML defines (it then stays in the text as it is).
int Reference(std::string_view text, char* c) {
  static constexpr struct {
    std::string_view name;
    char c;
  } kNamed[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
  for (const auto& e : kNamed)
    if (text.substr(0, e.name.size()) == e.name) {
      *c = e.c;
      return static_cast<int>(e.name.size());
    }
  if (text.size() < 4 || text[1] != '#') return 0;
  std::size_t i = 2;
  int base = 10;
  if (text[i] == 'x') base = 16, ++i;
  unsigned long cp = 0;
  std::size_t digits = 0;
  for (; i < text.size() && digits <= 8; ++i, ++digits) {
    char d = text[i];
    int v = d >= '0' && d <= '9' ? d - '0'
            : base == 16 && d >= 'a' && d <= 'f' ? d - 'a' + 10
            : base == 16 && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                  : -1;
    if (v < 0) break;
    cp = cp * base + v;
  }
  if (digits == 0 || digits > 8 || i >= text.size() || text[i] != ';') return 0;
  // Only the characters an XML document may hold.
  bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                 (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
  if (!allowed) return 0;
  *c = cp == 0xA || cp == 0xD ? ' ' : FromCodePoint(cp);
  return static_cast<int>(i + 1);
}

// One run of the file: UTF-8 to the code page, line ends to blanks, and
// (except in CDATA) references decoded, all in one pass so that a decoded
// '&' is never decoded again.
void TakeRun(TextOut& out, const char* run, int32_t length, bool raw) {
  std::string_view text = View(run, length);
  std::size_t i = 0;
  while (i < text.size() && !out.full()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == 0) {
      ++i;
    } else if (b == '\r' || b == '\n') {
      out.put(' ');
      ++i;
    } else if (b >= 0x80) {
      char c;
      const char* next = Utf8ToMazChar(text.data() + i, &c);
      out.put(c);
      i = std::min(text.size(), static_cast<std::size_t>(next - text.data()));
    } else if (b == '&' && !raw) {
      char c;
      int n = Reference(text.substr(i), &c);
      out.put(n ? c : '&');
      i += n ? n : 1;
    } else {
      out.put(static_cast<char>(b));
      ++i;
    }
  }
}

// The element's own text: the text runs and CDATA sections directly inside
// it, up to its end.  Runs inside child elements are not its text, and the
// blanks that only lay out child elements are none either.
int ReadContent(const XmlCursor* cursor, char* out, int size) {
  TextOut text(out, size);
  if (!cursor || !cursor->buffer || !cursor->elementName) {
    text.finish();
    return 0;
  }
  XmlCursor c = *cursor;
  const int32_t depth = c.depth;
  bool child = false;
  while (!text.full()) {
    int t = Step(c);
    if (t == kTokEnd) break;
    if (t == kTokText && c.depth == depth) TakeRun(text, c.textStart, c.textLength, c.scanFlags & kScanRaw);
    if (t == kTokStart && c.depth == depth + 1) child = true;
    if (t == kTokClose && c.depth < depth) break;
  }
  if (child && text.allBlank()) text.clear();
  text.finish();
  return text.count() > 0 ? 1 : 0;
}

// Names for the log: cut and in the program code page.
std::string LogName(const char* p, int32_t n) {
  std::string_view v = View(p, n);
  if (v.size() > kLogNameMax) v = v.substr(0, kLogNameMax);
  return Utf8ToCodePage(v);
}

char FlagOf(const XmlCursor* cursor, const char* text) {
  switch (text[0]) {
    case '1':
    case 'T':
    case 't':
      return 'T';
    case '0':
    case 'F':
    case 'f':
      return 'N';
    default: {
      std::string parent = LogName(cursor->parentName, cursor->parentLength);
      std::string element = LogName(cursor->elementName, cursor->elementLength);
      ErrLogMessage(kLogFormat | kLogError, kLogBadFlag, " <%s>..<%s>%s</>", parent.c_str(), element.c_str(), text);
      return ' ';
    }
  }
}

double NumberOf(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+') ++text;
  double v = 0;
  std::from_chars(text, text + std::strlen(text), v, std::chars_format::fixed);
  return v;
}

// Refuses what a reader that expands nothing should not be given: any
// markup declaration ("<!DOCTYPE", "<!ENTITY", ...) outside comments and
// CDATA sections.
bool HasDeclarations(std::string_view text) {
  for (std::size_t i = text.find("<!"); i != std::string_view::npos; i = text.find("<!", i)) {
    std::string_view rest = text.substr(i);
    std::string_view end;
    if (rest.substr(0, 4) == "<!--")
      end = "-->";
    else if (rest.substr(0, 9) == "<![CDATA[")
      end = "]]>";
    else
      return true;
    std::size_t close = text.find(end, i + 4);
    if (close == std::string_view::npos) return false;
    i = close + end.size();
  }
  return false;
}

}  // namespace

int XmlParseLoad(XmlCursor* root, const char* path) {
  if (!root) return 0;
  *root = XmlCursor{};
  std::FILE* f = path ? std::fopen(OsPath(path).c_str(), "rb") : nullptr;
  if (!f) {
    EnvAlarm(path ? path : "");
    return 0;
  }
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return 0;
  }
  if (size > kXmlMaxFileSize) {
    std::fclose(f);
    EnvAlarm(PrintfQStr(MSGID(kMsgTooLarge), static_cast<int>(kXmlMaxFileSize / (1024 * 1024))), path);
    return 0;
  }
  // One byte more than the file, zeroed: the text always ends in a NUL.
  char* buffer = static_cast<char*>(take_mem(static_cast<std::size_t>(size) + 1));
  if (!buffer) {
    std::fclose(f);
    return 0;
  }
  std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), f);
  std::fclose(f);
  if (got != static_cast<std::size_t>(size)) {
    free_mem(&buffer);
    return 0;
  }
  if (HasDeclarations(std::string_view(buffer, got))) {
    free_mem(&buffer);
    EnvAlarm(MSGID(kMsgDeclarations), path);
    return 0;
  }
  root->buffer = buffer;
  root->textSize = static_cast<int32_t>(size);
  return 1;
}

void XmlParseFree(XmlCursor* root) {
  if (!root) return;
  free_mem(&root->buffer);
  root->textSize = 0;
  root->position = 0;
}

int XmlFindFirst(const XmlCursor* parent, const char* name, XmlCursor* out, int flags) {
  if (!parent || !out || !parent->buffer) return 0;
  XmlCursor c = *parent;
  const int32_t depth = parent->depth;
  for (;;) {
    int t = Step(c);
    if (t == kTokEnd) return 0;
    if (t == kTokStart && c.depth == depth + 1 && NameMatches(View(c.tokenName, c.tokenLength), name, flags)) {
      c.parentName = parent->elementName;
      c.parentLength = parent->elementLength;
      c.elementName = c.tokenName;
      c.elementLength = c.tokenLength;
      *out = c;
      return 1;
    }
    if (t == kTokClose && c.depth < depth) return 0;  // the parent has ended
  }
}

int XmlFindChildren(const XmlCursor* parent, const char* const* names, int count, XmlCursor* out, int flags) {
  for (int k = 0; k < count; ++k) out[k] = XmlCursor{};
  if (!parent || !parent->buffer || !names || count <= 0) return 0;
  XmlCursor c = *parent;
  const int32_t depth = parent->depth;
  int found = 0;
  for (;;) {
    int t = Step(c);
    if (t == kTokEnd) return found;
    if (t == kTokClose && c.depth < depth) return found;  // the parent has ended
    if (t != kTokStart || c.depth != depth + 1) continue;
    const std::string_view name = View(c.tokenName, c.tokenLength);
    for (int k = 0; k < count; ++k) {
      if (out[k].buffer || !NameMatches(name, names[k], flags)) continue;
      out[k] = c;
      out[k].parentName = parent->elementName;
      out[k].parentLength = parent->elementLength;
      out[k].elementName = c.tokenName;
      out[k].elementLength = c.tokenLength;
      if (++found == count) return found;
    }
  }
}

int XmlFindNext(XmlCursor* cursor) {
  if (!cursor || !cursor->buffer || !cursor->elementName) return 0;
  const int32_t depth = cursor->depth;
  const std::string_view name = View(cursor->elementName, cursor->elementLength);
  for (;;) {
    int t = Step(*cursor);
    if (t == kTokEnd) return 0;
    if (t == kTokStart && cursor->depth == depth && View(cursor->tokenName, cursor->tokenLength) == name) {
      cursor->elementName = cursor->tokenName;
      cursor->elementLength = cursor->tokenLength;
      return 1;
    }
    if (t == kTokClose && cursor->depth < depth - 1) return 0;  // the parent has ended
  }
}

int XmlGetAttr(const XmlCursor* cursor, const char* name, char* out, int size) {
  // Attributes follow the name only while the start tag is still open.
  if (!cursor || !cursor->buffer || !cursor->elementName || cursor->state != kInTag) return 0;
  XmlCursor c = *cursor;
  for (;;) {
    int t = Step(c);
    if (t == kTokAttrValue) {
      if (View(c.attrName, c.attrNameLength) != std::string_view(name ? name : "")) continue;
      TextOut text(out, size);
      TakeRun(text, c.attrValue, c.attrValueLength, false);
      text.finish();
      return 1;
    }
    if (t == kTokError || t == kTokAttrName) continue;
    return 0;  // the start tag is over
  }
}

int XmlGetContentStr(const XmlCursor* cursor, char* out, int size) { return ReadContent(cursor, out, size); }

int XmlGetContentInt(const XmlCursor* cursor, int* out) {
  char text[32];
  if (!ReadContent(cursor, text, sizeof text)) return 0;
  *out = c4atoi(text, static_cast<int>(std::strlen(text)));
  return 1;
}

int XmlGetContentDbl(const XmlCursor* cursor, double* out) {
  char text[32];
  if (!ReadContent(cursor, text, sizeof text)) return 0;
  *out = NumberOf(text);
  return 1;
}

int XmlGetContentDate(const XmlCursor* cursor, char* out) {
  char text[16];
  if (!ReadContent(cursor, text, sizeof text)) return 0;
  DateFromPicture(text, "CCYY-MM-DD", out);
  return 1;
}

int XmlGetContentBool(const XmlCursor* cursor, char* out) {
  char text[32];
  if (!ReadContent(cursor, text, sizeof text)) return 0;
  *out = FlagOf(cursor, text);
  return 1;
}

int XmlGetContentFld(const XmlCursor* cursor, DbfField* field, int flags) {
  if (!field) return 0;
  // Up to 255 characters, and a longer character field takes all it holds.
  const std::uint32_t length = f4len(field);
  std::string text(std::max<std::uint32_t>(length, 255) + 1, '\0');
  if (!ReadContent(cursor, text.data(), static_cast<int>(text.size()))) return 0;
  char* bytes = f4ptr(field);
  switch (f4type(field)) {
    case 'C':
      if (flags & kXmlFldBool) {
        if (length) bytes[0] = FlagOf(cursor, text.c_str());
      } else {
        std::size_t n = std::min<std::size_t>(std::strlen(text.c_str()), length);
        std::memcpy(bytes, text.data(), n);
        std::memset(bytes + n, ' ', length - n);
      }
      break;
    case 'D':
      if (length >= 8) DateFromPicture(text.c_str(), "CCYY-MM-DD", bytes);
      break;
    case 'N':
    case 'F':
      c4dtoa(NumberOf(text.c_str()), bytes, static_cast<int>(length), f4decimals(field), 0);
      break;
    default:
      break;
  }
  return 1;
}

int XmlFindContentStr(const XmlCursor* parent, const char* name, char* out, int size, int flags) {
  XmlCursor c;
  if (!XmlFindFirst(parent, name, &c, flags)) return 0;
  return XmlGetContentStr(&c, out, size);
}

int XmlFindContentInt(const XmlCursor* parent, const char* name, int* out, int flags) {
  XmlCursor c;
  return XmlFindFirst(parent, name, &c, flags) ? XmlGetContentInt(&c, out) : 0;
}

int XmlFindContentDbl(const XmlCursor* parent, const char* name, double* out, int flags) {
  XmlCursor c;
  return XmlFindFirst(parent, name, &c, flags) ? XmlGetContentDbl(&c, out) : 0;
}

int XmlFindContentDate(const XmlCursor* parent, const char* name, char* out, int flags) {
  XmlCursor c;
  return XmlFindFirst(parent, name, &c, flags) ? XmlGetContentDate(&c, out) : 0;
}

int XmlFindContentBool(const XmlCursor* parent, const char* name, char* out, int flags) {
  XmlCursor c;
  return XmlFindFirst(parent, name, &c, flags) ? XmlGetContentBool(&c, out) : 0;
}

int XmlFindContentFld(const XmlCursor* parent, const char* name, DbfField* field, int flags) {
  XmlCursor c;
  return XmlFindFirst(parent, name, &c, flags) ? XmlGetContentFld(&c, field, flags) : 0;
}
