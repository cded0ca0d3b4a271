/*
 * Writes XML as UTF-8 to one process-wide output, either a disk file or a growing memory buffer.
 * Opening an output stores its stream in g_out and writes the declaration; the element, text and
 * field writers then assemble a piece in a local string and hand it to Put. Field writers turn a
 * table field into text first and pass it on to XmlString. A failed write is remembered rather
 * than returned, so the caller learns of it from the result of closing.
 */
#include "env/io/xml_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "env/dbf/dbf_field.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgWriteError = 50033;  // "Błąd zapisu na dysk lub brak miejsca na dysku."
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::size_t kMaxCloseName = 80;

// The one output of the process.  `failed` is set by the first write that
// did not go through; from then on nothing more is written.
struct Output {
  // Null means that no output is open; the writers then return without writing.
  std::FILE* file = nullptr;
  bool failed = false;
  std::string path;  // code page, for the message
  char* memory = nullptr;  // the bytes of an output of XmlOpenMemory
  std::size_t memorySize = 0;
  bool inMemory = false;
};
Output g_out;

void Put(std::string_view bytes) {
  if (!g_out.file || g_out.failed || bytes.empty()) return;
  // The stream is buffered, so a full disk may show up here late or not until the flush in
  // XmlCloseInto.
  if (std::fwrite(bytes.data(), 1, bytes.size(), g_out.file) != bytes.size() || std::ferror(g_out.file))
    g_out.failed = true;
}

void AppendUtf8(std::string& out, unsigned char c) {
  // The UTF-8 bytes come packed with the first byte lowest: C4 85 arrives as 0x85C4, and the loop
  // below emits C4, then 85.
  std::uint32_t packed = Utf8PairFor(c);
  if (packed == c) {  // no character at this byte in the code page
    // These two bytes are the UTF-8 form of the middle dot, U+00B7, which keeps the output
    // well-formed.
    out += "\xC2\xB7";
    return;
  }
  for (; packed; packed >>= 8) out += static_cast<char>(packed & 0xFF);
}

// A text for element content: converted to UTF-8, the five characters as
// entities.
void AppendText(std::string& out, const char* text) {
  // Read as unsigned, since with a signed char a national letter would be negative and fail the
  // 0x80 test.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 0x80) {
      AppendUtf8(out, *p);
    } else if (const char* entity = XmlEntityFor(*p)) {
      out += entity;
    } else {
      out += static_cast<char>(*p);
    }
  }
}

// Tag texts are markup (quotes and '=' of attributes stay as they are), but
// their national letters still have to become UTF-8.
void AppendTag(std::string& out, const char* tag) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(tag); *p; ++p) {
    if (*p >= 0x80)
      AppendUtf8(out, *p);
    else
      out += static_cast<char>(*p);
  }
}

// The element name of a tag text: up to the first blank or TAB.
std::string_view CloseName(const char* tag) {
  std::size_t n = std::strcspn(tag, " \t");
  return std::string_view(tag, n < kMaxCloseName ? n : kMaxCloseName);
}

void Indent(std::string& out, int indent) {
  if (indent > 0) out.append(static_cast<std::size_t>(indent), '\t');
}

void AppendCloseTag(std::string& out, const char* tag) {
  out += "</";
  std::string_view name = CloseName(tag);
  // The view ends inside the tag text, without a NUL, while AppendTag runs to a NUL; hence the
  // copy.
  AppendTag(out, std::string(name).c_str());
  out += '>';
}

// True when the text holds nothing but blanks, minus signs, dots and zeros: "-0.00" and "" pass,
// "0.50" does not.
bool ZeroLike(const char* text) { return text[std::strspn(text, " -.0")] == 0; }

bool Blank(const char* bytes, std::uint32_t length) {
  for (std::uint32_t i = 0; i < length; ++i)
    if (bytes[i] != ' ') return false;
  return true;
}

// The number with the field's decimals, '.' and no leading blanks.
const char* NumberText(DbfField* field) {
  return DoubleQStr(f4double(field), 0, static_cast<unsigned>(f4decimals(field)));
}

}  // namespace

namespace {

// Makes `f` (null when it could not be had: the path is shown) the output
// and writes the declaration line; 1, or 0.
int Begin(std::FILE* f, const char* path, bool inMemory) {
  if (!f) {
    EnvAlarm(path ? path : "");
    return 0;
  }
  g_out.file = f;
  g_out.failed = false;
  g_out.inMemory = inMemory;
  g_out.path = path ? path : "";
  // A failure of this first write still gives 1 and is reported on closing.
  Put(kDeclaration);
  return 1;
}

}  // namespace

int XmlOpen(const char* path) {
  // An output still open is closed first, with any write error shown; bytes held in memory are
  // dropped.
  if (g_out.file) XmlClose();
  std::string native = OsPath(path);
  return Begin(path && *path ? std::fopen(native.c_str(), "w+b") : nullptr, path, false);
}

int XmlOpenMemory(const char* path) {
  if (g_out.file) XmlClose();
  g_out.memory = nullptr;
  g_out.memorySize = 0;
  // The stream keeps both addresses and updates them on flush and close, so they must outlive it;
  // g_out does. The path serves for messages alone.
  return Begin(open_memstream(&g_out.memory, &g_out.memorySize), path, true);
}

int XmlClose() { return XmlCloseInto(nullptr); }

// Closes the output and, for a memory one, hands over its bytes. Gives 0 on success or when
// nothing was open, and -1 after any failed write, flush or close. The bytes are copied even after
// a failure, so check the result before using them.
int XmlCloseInto(std::string* bytes) {
  if (bytes) bytes->clear();
  if (!g_out.file) return 0;
  bool failed = g_out.failed;
  if (std::fflush(g_out.file) != 0) failed = true;
  if (std::fclose(g_out.file) != 0) failed = true;
  g_out.file = nullptr;
  g_out.failed = false;
  if (g_out.inMemory) {
    // Pointer and size are final once fclose has run; the buffer then belongs to this code and has
    // to be freed here.
    if (bytes && g_out.memory) bytes->assign(g_out.memory, g_out.memorySize);
    std::free(g_out.memory);
    g_out.memory = nullptr;
    g_out.memorySize = 0;
    g_out.inMemory = false;
  }
  std::string path = std::move(g_out.path);
  g_out.path.clear();
  if (!failed) return 0;
  EnvAlarm(MSGID(kMsgWriteError), path.c_str());
  return -1;
}

const char* XmlAttrTag(const char* tag, const char* attributes) {
  // Each text is copied before the result is placed: a message id is looked
  // up into the same ring.
  std::string t = tag ? EnvFindString(tag) : "";
  std::string a = attributes ? EnvFindString(attributes) : "";
  return PrintfQStr("%s %s", t.c_str(), a.c_str());
}

// The open flag wins over the empty flag, and with neither a closing tag is written. The same tag
// text serves both ends: "Poz nr=\"2\"" opens as <Poz nr="2"> and closes as </Poz>.
void XmlElement(int indent, int flags, const char* tag) {
  if (!g_out.file || !tag) return;
  std::string out;
  Indent(out, indent);
  if (flags & kXmlOpenTag) {
    out += '<';
    AppendTag(out, tag);
    out += '>';
  } else if (flags & kXmlEmptyTag) {
    out += '<';
    AppendTag(out, tag);
    out += "/>";
  } else {
    AppendCloseTag(out, tag);
  }
  if (!(flags & kXmlNoLineEnd)) out += '\n';
  Put(out);
}

void XmlElement_m(int indent, int flags, const char* tag, int condition) {
  if (condition) XmlElement(indent, flags, tag);
}

void XmlString(int indent, const char* tag, const char* text, int flags) {
  if (!g_out.file || !tag) return;
  if (!text) text = "";
  std::string out;
  if (*text) {
    // The zero test applies to any non-empty text, before anything is written, so the element is
    // left out whole.
    if ((flags & kXmlSkipZero) && ZeroLike(text)) return;
    Indent(out, indent);
    out += '<';
    AppendTag(out, tag);
    out += '>';
    // Raw text skips both entity and code page conversion, so it must already be valid UTF-8
    // markup.
    if (flags & kXmlRaw)
      out += text;
    else
      AppendText(out, text);
    AppendCloseTag(out, tag);
    out += '\n';
  } else {
    if (!(flags & kXmlEmptyElem)) return;
    Indent(out, indent);
    out += '<';
    AppendTag(out, tag);
    out += "/>\n";
  }
  Put(out);
}

void XmlField(int indent, const char* tag, DbfField* field, int flags) {
  if (!g_out.file || !field) return;
  const char* bytes = f4ptr(field);
  std::uint32_t length = f4len(field);
  switch (f4type(field)) {
    case 'C': {
      if (Blank(bytes, length)) {
        if (flags & kXmlEmptyElem) XmlString(indent, tag, "", flags);
        return;
      }
      unsigned qs = kQsTrimRight | ((flags & kXmlKeepCase) ? 0u : kQsUpper);
      XmlString(indent, tag, QuickStr(bytes, static_cast<int>(length), qs), flags);
      return;
    }
    case 'D':
      if (Blank(bytes, length)) return;
      XmlString(indent, tag, DateFmtQStr(bytes, "CCYY-MM-DD"), flags);
      return;
    case 'N':
    case 'F': {
      // Tested on the stored bytes before the value is read, so a blank field can be left out
      // while a stored 0 is still written.
      if ((flags & kXmlSkipBlank) && Blank(bytes, length)) return;
      if (f4double(field) == 0) {
        // For a zero value kXmlEmptyElem takes precedence over kXmlSkipZero: with both set, an
        // empty element is written.
        if (flags & kXmlEmptyElem)
          XmlString(indent, tag, "", flags);
        else if (!(flags & kXmlSkipZero))
          XmlString(indent, tag, NumberText(field), flags);
        return;
      }
      XmlString(indent, tag, NumberText(field), flags);
      return;
    }
    default:
      return;
  }
}

void XmlField_m(int indent, const char* tag, DbfField* field, int flags, int condition) {
  if (condition) XmlField(indent, tag, field, flags);
}

void XmlFldWybor1(int indent, const char* tag, DbfField* field, int position, int condition) {
  if (!condition || !field || position < 0 || static_cast<std::uint32_t>(position) >= f4len(field)) return;
  // The position matters for the 'T' test alone; the numeric test reads the whole field.
  if (f4ptr(field)[position] == 'T' || f4int(field) > 0) XmlString(indent, tag, "1", 0);
}

void XmlFldWybor2(int indent, const char* tag, DbfField* field, int condition) {
  if (!condition || !field) return;
  switch (f4type(field)) {
    case 'C': {
      char first = f4len(field) ? f4ptr(field)[0] : ' ';
      if (first == '1') XmlString(indent, tag, "1", 0);
      if (first == '2') XmlString(indent, tag, "2", 0);
      return;
    }
    case 'N':
    case 'F': {
      double v = f4double(field);
      // 1 gives "1" and anything above gives "2", so 1.5 also gives "2"; 0, 0.5 and negative
      // values write nothing.
      if (v == 1)
        XmlString(indent, tag, "1", 0);
      else if (v > 1)
        XmlString(indent, tag, "2", 0);
      return;
    }
    case 'D':
      EnvWarning("Error tylko pola C lub N"_cp);
      return;
    default:
      return;
  }
}

// Converts into a caller's buffer of `size` bytes and returns 1 when text was left over, else 0.
// Null counts as empty text.
int StrConvMazToUTF8(const char* text, char* out, int size) {
  if (!text) text = "";
  if (!out || size <= 0) return *text ? 1 : 0;
  if (size == 1) {
    out[0] = 0;
    return *text ? 1 : 0;
  }
  // Two bytes are kept back for the double NUL written at the end.
  const int room = size - 2;
  int n = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (; *p; ++p) {
    char bytes[4];
    int count = 0;
    std::uint32_t packed = *p >= 0x80 ? Utf8PairFor(*p) : *p;
    if (packed == *p)
      bytes[count++] = static_cast<char>(*p);
    else
      for (; packed; packed >>= 8) bytes[count++] = static_cast<char>(packed & 0xFF);
    // A character goes in whole or not at all. With size 5 the room is 3: one two-byte letter
    // fits, a second would need 4, so the loop stops and the result is 1.
    if (n + count > room) break;
    std::memcpy(out + n, bytes, count);
    n += count;
  }
  out[n] = 0;
  out[n + 1] = 0;
  return *p ? 1 : 0;
}
