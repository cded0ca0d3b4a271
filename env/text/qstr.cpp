#include "env/text/qstr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"

namespace {

// Longest result a fresh ring can hold (its NUL takes the last byte).
constexpr int kLongestResult = kQStrRingSize - 1;

// Length of the most recently committed result (the text pages size their
// copy of a message by it).
int g_lastLength = 0;

QStrRing& Ring() { return EnvCurrent()->qstrRing; }

void Wrap(QStrRing& r) {
  r.writePos = r.base;
  r.bytesLeft = kQStrRingSize;
  r.sinceWrap = 0;
}

// A result that had to be cut to fit the ring.
void LogCut(int tag, const char* text) { ErrLogMessage(kLogFormat | kLogError, 36, " SUB(%i); %s", tag, text); }

// Places a text built elsewhere as one result: room for at least `request`
// bytes, the text copied, committed.  `len` never exceeds kLongestResult,
// so a wrapped ring always holds it.
const char* PlaceResult(const char* text, int len, int request, int tag, bool cut) {
  char* out = GetCycleBuffer(std::max(len, request));
  std::memmove(out, text, len);
  char* result = CommitCycleBuffer(len, tag);
  if (cut) LogCut(tag, result);
  return result;
}

// Appends up to n bytes of text to a result under construction, as far as
// the longest result allows; false when something had to be left out.
bool Append(char* buf, int& len, const char* text, int n) {
  int room = kLongestResult - len;
  bool fits = n <= room;
  if (!fits) n = room;
  std::memcpy(buf + len, text, n);
  len += n;
  return fits;
}

bool DroppedAtEnd(char c, unsigned flags) {
  return ((flags & kQsTrimRight) && c == ' ') || ((flags & kQsTrimEol) && (c == '\r' || c == '\n'));
}

// The part of a text that QuickStr(text, -1, flags) keeps, before case.
void KeptPart(const char* text, unsigned flags, const char** start, int* length) {
  if (!text) text = "";
  int n = 32767;
  if (flags & kQsTrimLeft)
    while (n > 0 && *text == ' ') ++text, --n;
  n = static_cast<int>(strnlen(text, n));
  while (n > 0 && DroppedAtEnd(text[n - 1], flags)) --n;
  *start = text;
  *length = n;
}

int CaseOf(int c, unsigned flags) {
  c = static_cast<unsigned char>(c);
  if (flags & kQsUpper) return EnvToUpper(c) & 0xFF;
  if (flags & kQsLower) return EnvToLower(c) & 0xFF;
  return c;
}

// Thousands groups: a space between groups of three integer digits, counted
// from the point.  `grow` lets the text grow by the spaces; otherwise the
// groups are used only when enough leading spaces make room for them.
int GroupThousands(char* text, int n, bool grow) {
  int s = 0;
  while (s < n && (text[s] == ' ' || text[s] == '-')) ++s;
  int e = s;
  while (e < n && text[e] >= '0' && text[e] <= '9') ++e;
  int spaces = e - s > 0 ? (e - s - 1) / 3 : 0;
  if (spaces == 0) return n;
  int lead = 0;
  while (lead < n && text[lead] == ' ') ++lead;
  if (!grow && lead < spaces) return n;

  char tmp[256];
  int k = 0;
  std::memcpy(tmp, text, s);
  k = s;
  for (int i = s; i < e; ++i) {
    tmp[k++] = text[i];
    int after = e - i - 1;
    if (after > 0 && after % 3 == 0) tmp[k++] = ' ';
  }
  std::memcpy(tmp + k, text + e, n - e);
  k += n - e;
  if (grow) {
    std::memcpy(text, tmp, k);
    return k;
  }
  std::memcpy(text, tmp + spaces, n);
  return n;
}

// Blanks the trailing zeros of the fraction, and the point when all
// decimals went; keepTwo stops with two decimals left.
void BlankTrailingZeros(char* text, int n, bool keepTwo) {
  const char* point = static_cast<const char*>(std::memchr(text, '.', n));
  if (!point) return;
  int p = static_cast<int>(point - text);
  int stop = p + 1 + (keepTwo ? 2 : 0);
  int i = n;
  while (i > stop && text[i - 1] == '0') text[--i] = ' ';
  if (i == p + 1) text[p] = ' ';
}

}  // namespace

// ---- The ring ------------------------------------------------------------

char* GetCycleBuffer(int size) {
  QStrRing& r = Ring();
  if (size < 0) size = 0;
  if (size >= r.bytesLeft) {
    if (r.sinceWrap < 2) ErrLogMessage(kLogNoText | kLogError, 34, nullptr);
    Wrap(r);
    if (size >= r.bytesLeft) ErrLogMessage(kLogNoText | kLogError, 35, nullptr);
  }
  return r.writePos;
}

char* CommitCycleBuffer(int length, int callerTag) {
  QStrRing& r = Ring();
  if (r.bytesLeft < 1) {
    // Committed without asking for room: start a fresh ring with an empty
    // result rather than write past the end.
    Wrap(r);
    r.writePos[0] = 0;
    length = 0;
  }
  char* text = r.writePos;
  if (length < 0) length = static_cast<int>(strnlen(text, r.bytesLeft));
  bool cut = length >= r.bytesLeft;
  if (cut) length = r.bytesLeft - 1;
  text[length] = 0;
  r.writePos += length + 1;
  r.bytesLeft = static_cast<int16_t>(r.bytesLeft - (length + 1));
  r.sinceWrap = static_cast<int16_t>(r.sinceWrap + 1);
  g_lastLength = length;
  // Logged after the commit: showing the error may itself use the ring.
  if (cut) LogCut(callerTag, text);
  return text;
}

bool IsWorkBufferPtr(const void* p) {
  Environment* env = EnvCurrent();
  if (!env || !env->qstrRing.base) return false;
  auto* c = static_cast<const char*>(p);
  return c >= env->qstrRing.base && c < env->qstrRing.base + kQStrRingSize;
}

int QStrLastLength() { return g_lastLength; }

// ---- Result strings ------------------------------------------------------

const char* QuickStr(const char* text, int length, unsigned flags) {
  if (!text) text = "";
  int request = (length == 0 || length == -1) ? 16 : std::max(length, 0);
  if (length == -1)
    length = 32767;
  else if (length < 0)
    length = 0;
  char* out = GetCycleBuffer(request);
  if (flags & kQsTrimLeft)
    while (length > 0 && *text == ' ') ++text, --length;

  // The copy grows as far as the text goes; when it reaches the end of the
  // ring, the ring wraps and the result starts at its base.  The text may
  // itself lie in the ring, hence memmove.
  QStrRing& r = Ring();
  int n = static_cast<int>(strnlen(text, length));
  if (n >= r.bytesLeft) {
    Wrap(r);
    out = r.writePos;
  }
  bool cut = n >= r.bytesLeft;
  if (cut) n = r.bytesLeft - 1;
  std::memmove(out, text, n);
  int end = n;
  while (end > 0 && DroppedAtEnd(out[end - 1], flags)) --end;
  char* result = CommitCycleBuffer(end, 5);
  if (cut) LogCut(5, result);
  if (flags & kQsUpper)
    c4upper(result);
  else if (flags & kQsLower)
    c4lower(result);
  return result;
}

const char* PrintfQStr(const char* format, ...) {
  const char* f = format ? EnvFindString(format) : "";
  if (!f) f = "";
  if (f[0] == '?') return f;
  char* out = GetCycleBuffer(250);
  int room = Ring().bytesLeft;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(out, room, f, args);
  va_end(args);
  if (n < 0) {
    out[0] = 0;
    n = 0;
  }
  // A text longer than the room was stopped at the room by vsnprintf; the
  // commit cuts the length to match and logs it.
  return CommitCycleBuffer(n, 4);
}

const char* LongQStr(long value, unsigned flags) {
  int width = flags & 15;
  int w = width ? width : 12;
  char* out = GetCycleBuffer(w);
  c4ltoa(value, out, w);
  if (flags & 0x10) {
    int lead = 0;
    while (lead < w && out[lead] == ' ') ++lead;
    if (lead > 0 && out[lead] == '-') {
      // The sign goes in front of the zeros: -0042, not 00-42.
      out[0] = '-';
      std::memset(out + 1, '0', lead);
    } else {
      std::memset(out, '0', lead);
    }
  }
  char* result = CommitCycleBuffer(w, 7);
  if (!width)
    while (*result == ' ') ++result;
  return result;
}

const char* DoubleQStr(double value, int width, unsigned flags) {
  // Adding and taking away 1 turns -0 and tiny remainders into 0.
  value = value + 1.0;
  value = value - 1.0;
  int w = width ? width : 16;
  int decimals = flags & 15;
  char* out = GetCycleBuffer(w);
  c4dtoa(value, out, w, decimals, 0);
  int n = w;
  if ((flags & 0x20) && decimals > 0) {
    const char* point = static_cast<const char*>(std::memchr(out, '.', n));
    if (point) {
      int keep = static_cast<int>(point - out) + 1 + ((flags & 0x40) ? 2 : 0);
      while (n > keep && out[n - 1] == '0') --n;
      if (n > 0 && out[n - 1] == '.') --n;
    }
  }
  if (flags & 0x10)
    if (char* point = static_cast<char*>(std::memchr(out, '.', n))) *point = ',';
  char* result = CommitCycleBuffer(n, 8);
  if (!width)
    while (*result == ' ') ++result;
  return result;
}

// The joined text is built outside the ring and placed at the end: a piece
// given as a message id is itself looked up into the ring, which would
// otherwise overwrite the result under construction.
const char* TrimStringsToQStr_(const char* text, ...) {
  char buf[kQStrRingSize];
  int len = 0;
  bool cut = false;
  va_list args;
  va_start(args, text);
  for (const char* piece = text; piece; piece = va_arg(args, const char*)) {
    const char* t = EnvFindString(piece);
    if (!t) continue;
    int n = static_cast<int>(std::strlen(t));
    while (n > 0 && t[n - 1] == ' ') --n;
    if (n == 0) continue;
    if (len > 0) cut |= !Append(buf, len, " ", 1);
    cut |= !Append(buf, len, t, n);
  }
  va_end(args);
  return PlaceResult(buf, len, 50, 2, cut);
}

const char* SerialQStr_(const char* piece, int count, ...) {
  char buf[kQStrRingSize];
  int len = 0;
  bool cut = false;
  va_list args;
  va_start(args, count);
  while (piece) {
    auto code = reinterpret_cast<uintptr_t>(piece);
    if (code < 256) {
      int n = std::max(count, 0);
      int room = kLongestResult - len;
      if (n > room) {
        n = room;
        cut = true;
      }
      std::memset(buf + len, static_cast<int>(code), n);
      len += n;
    } else {
      int n = count < 0 ? static_cast<int>(std::strlen(piece)) : static_cast<int>(strnlen(piece, count));
      cut |= !Append(buf, len, piece, n);
    }
    piece = va_arg(args, const char*);
    if (piece) count = va_arg(args, int);
  }
  va_end(args);
  return PlaceResult(buf, len, 50, 9, cut);
}

const char* DateQStr(const char* date) { return DateFmtQStr(date, "DD-MM/YY"); }
const char* FullDateQStr(const char* date) { return DateFmtQStr(date, "DD-MM-CCYY"); }

// ---- Amounts into memory -------------------------------------------------

int MemPrintDoubleFmt(char* memory, double value, int width, unsigned flags) {
  int decimals = flags & 15;
  Environment* env = EnvCurrent();
  bool blankZero = (flags & 0x10) || ((flags & 0x200) && !(env && env->printZeroAmounts == 'T'));
  if (blankZero && ROUND(value, decimals) == 0.0) return 0;
  char text[256];
  c4dtoa(value, text, width, decimals, 0);
  int n = width;
  if (!(flags & (0x20 | 0x40)))
    n = GroupThousands(text, n, true);
  else if (!(flags & 0x20))
    n = GroupThousands(text, n, false);
  if ((flags & 0x80) && decimals > 0) BlankTrailingZeros(text, n, flags & 0x100);
  std::memcpy(memory, text, n);
  return n;
}

void ToMemCopyDoubleFmt(char* memory, double value, int length, int decimals) {
  c4dtoa(value, memory, length, decimals, 0);
}

// ---- Rounding ------------------------------------------------------------

double ROUND(double value, int decimals) {
  // Powers of ten up to 1e15 are exact doubles; the suite uses 0 to 6, the
  // amount printers pass up to 15.  Outside that range the nearest end is
  // taken instead of reading past the table.
  static constexpr double kScale[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  decimals = std::clamp(decimals, 0, 15);
  double scale = kScale[decimals];
  double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  double whole;
  double fraction = std::modf(scaled, &whole);
  if (fraction >= 0) {
    if (fraction >= 0.49995) whole += 1;
  } else if (fraction <= -0.49995) {
    whole -= 1;
  }
  return whole / scale;
}

double ROUND_VAT(double value) {
  double whole;
  double fraction = std::modf(value, &whole);
  if (fraction >= 0.99995)
    whole += 1;
  else if (fraction <= -0.99995)
    whole -= 1;
  return whole;
}

int RoundHalfAway(double value) {
  double r = value > 0 ? value + 0.5 : value - 0.5;
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

// ---- Value helpers -------------------------------------------------------

double ZerujMinusowe(double value) { return value > 0 ? value : 0; }
double MniejszaWartosc(double a, double b) { return b < a ? b : a; }
double WiekszaWartosc(double a, double b) { return b > a ? b : a; }
int MniejszaLiczba(int a, int b) { return b < a ? b : a; }
int WiekszaLiczba(int a, int b) { return b > a ? b : a; }

void ToMemCopyMaxString(char* memory, const char* text) {
  if (text) std::memcpy(memory, text, std::strlen(text));
}

int BufferIsEmpty(const char* memory, int length) {
  for (int i = 0; i < length; ++i)
    if (memory[i] != ' ') return 0;
  return 1;
}

// Compared as QuickStr would leave both texts, without using the ring.
int EqualText(const char* a, const char* b, unsigned flags) {
  const char *pa, *pb;
  int na, nb;
  KeptPart(a, flags, &pa, &na);
  KeptPart(b, flags, &pb, &nb);
  if (na != nb) return 0;
  for (int i = 0; i < na; ++i)
    if (CaseOf(pa[i], flags) != CaseOf(pb[i], flags)) return 0;
  return 1;
}

const char* CaseStr_(int value, ...) {
  va_list args;
  va_start(args, value);
  const char* chosen = nullptr;
  const char* fallback = nullptr;
  bool found = false, hasDefault = false;
  for (;;) {
    int key = va_arg(args, int);
    if (key == 0) break;
    const char* text = va_arg(args, const char*);
    if (key == kCaseDefault) {
      if (!hasDefault) fallback = text, hasDefault = true;
    } else if (((key ^ value) & 0xFFFF) == 0) {
      chosen = text;
      found = true;
      break;
    }
  }
  va_end(args);
  const char* text = found ? chosen : hasDefault ? fallback : nullptr;
  if (!text) return "";
  const char* resolved = EnvFindString(text);
  return resolved ? resolved : "";
}

void* CasePtr_(int value, ...) {
  va_list args;
  va_start(args, value);
  void* chosen = nullptr;
  void* fallback = nullptr;
  bool found = false, hasDefault = false;
  for (;;) {
    int key = va_arg(args, int);
    if (key == 0) break;
    void* p = va_arg(args, void*);
    if (key == kCaseDefault) {
      if (!hasDefault) fallback = p, hasDefault = true;
    } else if (((key ^ value) & 0xFFFF) == 0) {
      chosen = p;
      found = true;
      break;
    }
  }
  va_end(args);
  return found ? chosen : fallback;
}

const char* KodAsPopupMenuString(int code, const char* const* items) {
  if (!items || !items[0]) return "";
  int count = 0;
  while (items[count]) ++count;
  const char* item = (code < 0 || code >= count) ? items[0] : items[code];
  for (int i = 0; i < 2 && *item; ++i) ++item;  // the two-character prefix
  return item;
}

char* InitBufferByKodPopupMenu(char* buffer, int size, int code, const char* const* items) {
  if (size <= 0) return buffer;
  std::memset(buffer, 0, size);
  const char* text = KodAsPopupMenuString(code, items);
  std::memcpy(buffer, text, strnlen(text, size));
  return buffer;
}

// ---- Buffer helpers ------------------------------------------------------

const char* LTrimPtr(const char* text, int* length) {
  int n = length ? *length : 32767;
  if (text)
    while (n > 0 && *text == ' ') ++text, --n;
  if (length) *length = n;
  return text;
}

int RTrimLength(const char* text, int length) {
  if (!text || length <= 0) return 0;
  int n = static_cast<int>(strnlen(text, length));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

int CharCopy(char* destination, const char* source, int n) {
  if (n < 0) n = static_cast<int>(std::strlen(source));
  std::memmove(destination, source, n);
  return n;
}

char* StrCopy(char* destination, int size, const char* text) {
  if (size <= 0) return destination;
  const char* t = text ? EnvFindString(text) : "";
  if (!t) t = "";
  std::size_t n = strnlen(t, size - 1);
  std::memmove(destination, t, n);
  destination[n] = 0;
  return destination;
}

char* BufCopy(char* destination, int size, const char* text) { return BufCopyEx(destination, size, text, -1); }

char* BufCopyEx(char* destination, int size, const char* text, int maximum) {
  if (size <= 0) return destination;
  int n = text ? static_cast<int>(strnlen(text, size)) : 0;
  if (maximum >= 0 && n > maximum) n = maximum;
  if (n > 0) std::memmove(destination, text, n);
  std::memset(destination + n, ' ', size - n);
  return destination;
}

char* FormBuf(char* buffer, int size) {
  if (size <= 0) return buffer;
  std::memset(buffer, ' ', size - 1);
  buffer[size - 1] = 0;
  return buffer;
}

char* BufAlignRight(char* buffer, int length) {
  int n = length;
  while (n > 0 && buffer[n - 1] == ' ') --n;
  if (n < length) {
    std::memmove(buffer + (length - n), buffer, n);
    std::memset(buffer, ' ', length - n);
  }
  return buffer;
}

char* LimitStr(char* text, int length) {
  if (text && length >= 0) text[length] = 0;
  return text;
}
