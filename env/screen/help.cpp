#include "env/screen/help.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"

namespace {

constexpr const char* kTextFile = "QUIL.HLP";
constexpr const char* kIndexFile = "QUIL.IND";

enum : unsigned {
  kMsgFilesMissing = 50047,   // "Brak zbioru QUIL.HLP lub QUIL.IND"
  kMsgIndexDamaged = 50048,   // "Błąd struktury zbioru QUIL.IND"
  kMsgNoTopic = 50049,        // "Brak opcji pomocy."
};

constexpr int kIndexRecord = 10;
// An index holds one small record per topic; a file far beyond any real
// index is taken as damaged rather than read into memory.
constexpr std::size_t kIndexLimit = 4u << 20;

// The window: 78 columns framed, at most 20 + 1 rows framed (19 lines).
constexpr int kFramedColumns = 78;
constexpr int kMaxHeight = 20;
constexpr int kTextAttr = 95, kFrameAttr = 95, kTitleAttr = 245;
constexpr int kLinkAttr = 87, kCurrentLinkAttr = 117;

constexpr int kKeyCtrlQ = 17;
constexpr int kKeyAltQ = 0x1000;

// Markup bytes of the topic texts.
constexpr unsigned char kLinkStart = 0xF3, kLinkEnd = 0xF2, kHiddenCounted = 0xF4, kHiddenPair = 0xF5;

std::string HelpFilePath(const char* name) {
  Environment* env = EnvCurrent();
  std::string dir = env ? env->programDir.directory : "";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return OsPath((dir + name).c_str());
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

enum class Read { Ok, Missing, TooLarge };

// Reads a whole file, refusing one of more than `limit` bytes.
Read ReadWhole(const std::string& path, std::vector<unsigned char>* out, std::size_t limit) {
  out->clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Read::Missing;
  unsigned char chunk[4096];
  Read result = Read::Ok;
  for (;;) {
    std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    if (out->size() + n > limit) {
      result = Read::TooLarge;
      break;
    }
    out->insert(out->end(), chunk, chunk + n);
    if (n < sizeof chunk) {
      if (std::ferror(f)) result = Read::Missing;   // a folder, or unreadable
      break;
    }
  }
  std::fclose(f);
  if (result != Read::Ok) out->clear();
  return result;
}

struct TopicEntry {
  int32_t position;
  uint16_t length;
  int lines;
};

// The index record of a topic; false when the display ends (with result 0)
// after the user was told why, or at once for an empty index.
bool FindTopic(int topic, TopicEntry* entry) {
  std::vector<unsigned char> index;
  Read r = ReadWhole(HelpFilePath(kIndexFile), &index, kIndexLimit);
  if (r == Read::Missing) {
    Uwaga(MSGID(kMsgFilesMissing));
    return false;
  }
  if (r == Read::Ok && index.empty()) return false;
  // The header must describe the file: (N + 1) records of 10 bytes.
  bool valid = r == Read::Ok && index.size() >= kIndexRecord;
  if (valid) {
    int64_t count = static_cast<int32_t>(Le32(index.data()));
    int64_t recordSize = Le16(index.data() + 4);
    valid = recordSize == kIndexRecord && (count + 1) * recordSize == static_cast<int64_t>(index.size());
  }
  if (!valid) {
    Uwaga(MSGID(kMsgIndexDamaged));
    return false;
  }
  std::size_t records = index.size() / kIndexRecord - 1;
  for (std::size_t i = 1; i <= records; ++i) {
    const unsigned char* rec = index.data() + i * kIndexRecord;
    if (Le16(rec + 8) != topic) continue;
    entry->position = static_cast<int32_t>(Le32(rec));
    entry->length = Le16(rec + 4);
    entry->lines = std::max<int>(static_cast<int16_t>(Le16(rec + 6)), 0);
    return true;
  }
  Uwaga(MSGID(kMsgNoTopic));
  return false;
}

// Reads the indexed bytes of the text file: 0, or the result to end with.
int ReadTopicText(const TopicEntry& entry, std::vector<unsigned char>* text) {
  std::FILE* f = std::fopen(HelpFilePath(kTextFile).c_str(), "rb");
  if (!f) {
    Uwaga(MSGID(kMsgFilesMissing));
    return -1;
  }
  text->assign(entry.length, 0);
  bool ok = entry.position >= 0 && std::fseek(f, entry.position, SEEK_SET) == 0 &&
            (text->empty() || std::fread(text->data(), 1, text->size(), f) == text->size());
  std::fclose(f);
  return ok ? 0 : -1;
}

struct Span {
  std::size_t begin, end;   // bytes of the text
};

// Cuts the text into the indexed number of lines at each CR (a LF after it
// is skipped); lines the text does not hold stay empty.
std::vector<Span> CutLines(const std::vector<unsigned char>& text, int count) {
  std::vector<Span> lines(static_cast<std::size_t>(count), Span{text.size(), text.size()});
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size() && pos < text.size(); ++i) {
    auto cr = std::find(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '\r');
    std::size_t end = static_cast<std::size_t>(cr - text.begin());
    lines[i] = Span{pos, end};
    pos = end;
    if (pos < text.size()) ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

struct Link {
  int row, col, length;
  int target;
};

// The visible text of one line with its markup removed, cut as the window
// allows, and the links on it.  Every markup length is bounded by the line.
std::string RenderLine(const unsigned char* p, std::size_t n, int row, int width, std::vector<Link>* links) {
  std::string shown;
  std::vector<Link> found;
  int open = -1;
  auto digit = [&](std::size_t& i) {
    if (i >= n) return 0;
    unsigned char c = p[i++];
    return c >= '0' && c <= '9' ? c - '0' : 0;
  };
  auto close = [&] {
    if (open >= 0) found[static_cast<std::size_t>(open)].length = static_cast<int>(shown.size()) - found[static_cast<std::size_t>(open)].col;
    open = -1;
  };
  for (std::size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c == kLinkStart) {
      ++i;
      int skip = digit(i);
      i = std::min(n, i + static_cast<std::size_t>(skip));
      if (i < n) ++i;
      int digits = digit(i);
      int target = 0;
      bool valid = true;
      for (int d = 0; d < digits; ++d) {
        if (i >= n || p[i] < '0' || p[i] > '9') {
          valid = false;
          i = std::min(n, i + 1);
          continue;
        }
        target = target * 10 + (p[i++] - '0');
      }
      close();
      found.push_back(Link{row, static_cast<int>(shown.size()), 0, valid ? target : 0});
      open = static_cast<int>(found.size()) - 1;
    } else if (c == kLinkEnd) {
      close();
      ++i;
    } else if (c == kHiddenCounted) {
      ++i;
      int skip = digit(i);
      i = std::min(n, i + static_cast<std::size_t>(skip));
    } else if (c == kHiddenPair) {
      i = std::min(n, i + 2);
    } else {
      shown += static_cast<char>(c);
      ++i;
    }
  }
  close();
  if (static_cast<int>(shown.size()) > width) shown.resize(static_cast<std::size_t>(std::max(width - 1, 0)));
  int visible = static_cast<int>(shown.size());
  for (Link& l : found) {
    if (l.col >= visible) continue;
    l.length = std::min(l.length, visible - l.col);
    if (l.length > 0) links->push_back(l);
  }
  return shown;
}

// One topic on the screen: the lines, the current page and its links.
struct HelpView {
  const std::vector<unsigned char>* text;
  std::vector<Span> lines;
  int pageRows = 0;
  int first = 0;
  std::vector<Link> links;
  std::vector<std::string> rows;   // the shown text of each page row
  int current = 0;
  const char* hint = nullptr;      // the paging hint on the help line now
};

void DrawLink(const HelpView& v, int index) {
  const Link& l = v.links[static_cast<std::size_t>(index)];
  const std::string& row = v.rows[static_cast<std::size_t>(l.row)];
  w4num_att(l.row, l.col, row.data() + l.col, l.length, index == v.current ? kCurrentLinkAttr : kLinkAttr);
}

void ShowPagingHint(HelpView& v) {
  int count = static_cast<int>(v.lines.size());
  if (count <= v.pageRows) return;
  bool up = v.first - v.pageRows >= 0;
  bool down = v.first + v.pageRows < count;
  const char* label = up && down ? "PgUp,PgDn" : down ? "PgDn" : up ? "PgUp" : nullptr;
  if (v.hint) remove_fun_help(v.hint);
  v.hint = label;
  if (label) set_fun_help(label, "Zmiana stron", up && !down ? 2 : 3);
}

void DrawPage(HelpView& v) {
  w4clear(0);
  v.links.clear();
  v.rows.assign(static_cast<std::size_t>(v.pageRows), std::string());
  int width = w4width();
  for (int r = 0; r < v.pageRows; ++r) {
    std::size_t line = static_cast<std::size_t>(v.first + r);
    if (line >= v.lines.size()) break;
    const Span& s = v.lines[line];
    std::string& shown = v.rows[static_cast<std::size_t>(r)];
    shown = RenderLine(v.text->data() + s.begin, s.end - s.begin, r, width, &v.links);
    if (!shown.empty()) w4num(r, 0, shown.data(), static_cast<int>(shown.size()));
  }
  v.current = 0;
  for (int i = 0; i < static_cast<int>(v.links.size()); ++i) DrawLink(v, i);
  ShowPagingHint(v);
}

void MoveLink(HelpView& v, int step) {
  int next = v.current + step;
  if (next < 0 || next >= static_cast<int>(v.links.size())) return;
  int previous = v.current;
  v.current = next;
  DrawLink(v, previous);
  DrawLink(v, next);
}

// The window and its keys: the result of ShowHelpTopic.
int RunWindow(const std::vector<unsigned char>& text, int lineCount, int* firstLine) {
  HelpView v;
  v.text = &text;
  v.lines = CutLines(text, lineCount);
  int h = std::min(lineCount + 1, kMaxHeight);
  v.pageRows = h - 1;
  int start = firstLine ? *firstLine : 0;
  v.first = start >= 0 && start < lineCount ? start : 0;

  int previous = w4select(-1);
  int top = (Desktop.rows - h) / 2, left = (Desktop.columns - kFramedColumns) / 2;
  int window = w4define(top, left, top + h, left + kFramedColumns - 1);
  if (window < 0) return 0;
  w4border(DefaultFrameChars(), kFrameAttr);
  w4title(0, -1, "POMOC"_cp, kTitleAttr);
  w4attribute(kTextAttr);
  w4popup();
  w4activate(window);
  DrawPage(v);

  int result = 0;
  for (bool done = false; !done;) {
    int key = g4char();
    w4select(window);
    int count = static_cast<int>(v.lines.size());
    switch (key) {
      case kKeyUp:
        MoveLink(v, -1);
        break;
      case kKeyDown:
        MoveLink(v, 1);
        break;
      case kKeyEnter:
        result = v.links.empty() ? 0 : v.links[static_cast<std::size_t>(v.current)].target;
        done = true;
        break;
      case kKeyCtrlQ:
      case kKeyAltQ:
        result = 0;
        done = true;
        break;
      case kKeyEsc:
        result = -1;
        done = true;
        break;
      case kKeyPgDn:
        if (count > v.pageRows && v.first + v.pageRows < count) {
          v.first += v.pageRows;
          DrawPage(v);
        }
        break;
      case kKeyPgUp:
        if (count > v.pageRows && v.first - v.pageRows >= 0) {
          v.first -= v.pageRows;
          DrawPage(v);
        }
        break;
      default:
        break;
    }
  }
  if (firstLine) *firstLine = v.first;
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return result;
}

// The topic of what the user is on in the current window, 0 for none.
int ContextTopic() {
  int current = Desktop.currentWindow;
  WindowRecord* w = w4record(current);
  if (!w || current < 0) return 0;
  if (w->firstField >= 0 && Desktop.editField >= 0) {
    EntryField* f = EntryFieldAt(Desktop.editField);
    if (f && f->window == current && f->bitNumber >= 1) return f->bitNumber;
  }
  Environment* env = EnvCurrent();
  if (w->firstItem >= 0 && env) {
    MenuItem* item = MenuItemAt(env->activeMenuItem);
    if (item && item->window == current && item->id >= 1) return item->id;
  }
  return 0;
}

}  // namespace

int ShowHelpTopic(int topic, int* firstLine) {
  add_help_line();
  int result = 0;
  TopicEntry entry{};
  if (FindTopic(topic, &entry)) {
    std::vector<unsigned char> text;
    result = ReadTopicText(entry, &text);
    if (result == 0) result = RunWindow(text, entry.lines, firstLine);
  }
  remove_help_line();
  return result;
}

void help_key() {
  int topic = ContextTopic();
  if (topic <= 0) return;
  // The topics opened so far, each with the first line of the page it was
  // left on when a link was followed from it.
  struct Opened {
    int topic, line;
  };
  std::vector<Opened> stack{{topic, 0}};
  while (!stack.empty()) {
    int line = stack.back().line;
    int result = ShowHelpTopic(stack.back().topic, &line);
    if (result == 0) break;
    if (result < 0) {
      stack.pop_back();
      continue;
    }
    stack.back().line = line;
    stack.push_back({result, 0});
  }
}
