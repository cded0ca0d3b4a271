// Result strings, rounding of amounts and small value and buffer helpers.
//
// The QStr helpers return short texts that the caller uses at once: each
// result is written at the write position of the environment's 8 KB ring
// (EnvCurrent()->qstrRing) and stays valid until the ring wraps over it.  A
// caller that keeps a result copies it.
//
// Text arguments documented as "text or message id" take MSGID(n) as well as
// a pointer.  In the varargs lists every text, piece and pointer must be
// passed as a pointer (MSGID(n), QStrChar(c), nullptr), never as a bare
// integer, since a pointer-sized value is read for each.
#pragma once
#include <cstdint>

// Flags of QuickStr (also of EqualText and the field variants).
enum : unsigned {
  kQsTrimRight = 0x01,  // drop trailing spaces
  kQsTrimLeft = 0x02,   // skip leading spaces
  kQsUpper = 0x04,      // upper case in the program code page
  kQsLower = 0x08,      // lower case (only without kQsUpper)
  kQsTrimEol = 0x10,    // drop trailing carriage returns and line feeds
};

// ---- The ring ----------------------------------------------------------

// The write position, with room for more than `size` bytes; wraps the ring
// when the room left is too small (logged as code 34 when fewer than two
// results were committed since the last wrap, code 35 when even a fresh ring
// is too small).
char* GetCycleBuffer(int size);
// Closes the result at the write position: `length` characters (-1: up to
// its NUL).  A result longer than the room is cut to the room less one and
// logged (code 36, " SUB(%i); %s" with `callerTag`).  Returns the result.
char* CommitCycleBuffer(int length, int callerTag);
// True when p lies inside the ring (message boxes copy such arguments).
bool IsWorkBufferPtr(const void* p);
// Length of the most recently committed result.
int QStrLastLength();

// ---- Result strings ----------------------------------------------------

// The first `length` characters of text (-1: up to the NUL, 0: empty) with
// the kQs* flags applied.
const char* QuickStr(const char* text, int length, unsigned flags);
// The formatted text; the format may be a message id.  A format that begins
// with '?' (an id that no table holds) is returned as it is.
const char* PrintfQStr(const char* format, ...);
// The integer right-aligned in a width of flags & 15 (0: width 12 and the
// leading spaces skipped); with 0x10 the leading spaces become '0'.
const char* LongQStr(long value, unsigned flags);
// The amount in `width` characters (0: 16, leading spaces skipped) with
// flags & 15 decimals; 0x20 cuts trailing zeros of the fraction (0x40: keep
// two decimals), 0x10 writes ',' for the point.
const char* DoubleQStr(double value, int width, unsigned flags);
// The texts (or message ids) up to a null, each without its trailing spaces,
// joined with one space; empty texts add nothing.
const char* TrimStringsToQStr_(const char* text, ...);
// Pairs (piece, count) up to a null piece: a piece below 256 (QStrChar) is
// that character repeated count times, else a text copied up to count
// characters (negative: all).
const char* SerialQStr_(const char* piece, int count, ...);
// A character as a piece of SerialQStr_.
inline const char* QStrChar(unsigned char c) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(c)); }
// A CCYYMMDD date as "DD-MM/YY" and as "DD-MM-CCYY".
const char* DateQStr(const char* date);
const char* FullDateQStr(const char* date);

// ---- Amounts into memory (no NUL) --------------------------------------

// Writes the amount in `width` characters with flags & 15 decimals and
// returns the count written:
//   0x10 writes nothing for an amount that rounds to 0, and so does 0x200
//   unless the environment's printZeroAmounts is 'T';
//   the integer part gets a space between thousands groups and the width
//   grows by them, unless 0x20 (no groups) or 0x40 (groups only when they
//   fit in the width) is given;
//   0x80 blanks the trailing zeros of the fraction and a point left last
//   (0x100: keeps two decimals).
int MemPrintDoubleFmt(char* memory, double value, int width, unsigned flags);
// c4dtoa into memory, without NUL.
void ToMemCopyDoubleFmt(char* memory, double value, int length, int decimals);

// ---- Rounding ------------------------------------------------------------

// Rounds half away from zero to `decimals` places (0 to 6 in the suite's
// use; a fraction of 0.49995 or more counts as a half).  Decimals below 0
// count as 0 and above 15 as 15.
double ROUND(double value, int decimals);
// Truncates towards zero, except that a fraction within 0.00005 of 1 goes to
// the next integer.
double ROUND_VAT(double value);
// Half away from zero, to an integer (screen and printing metrics).
int RoundHalfAway(double value);

// ---- Value helpers -------------------------------------------------------

double ZerujMinusowe(double value);
double MniejszaWartosc(double a, double b);
double WiekszaWartosc(double a, double b);
int MniejszaLiczba(int a, int b);
int WiekszaLiczba(int a, int b);
// Copies the text without its NUL.
void ToMemCopyMaxString(char* memory, const char* text);
// 1 when all `length` bytes are spaces (also for length 0).
int BufferIsEmpty(const char* memory, int length);
// 1 when both texts are equal after QuickStr with the flags.
int EqualText(const char* a, const char* b, unsigned flags);
// CaseStr_(value, key, text, key, text, ..., 0): the text (or message id) of
// the first key whose low 16 bits equal the value's; key kCaseDefault gives
// the text taken when no key matches ("" when there is none).
enum : int { kCaseDefault = 0x40000 };
const char* CaseStr_(int value, ...);
// CasePtr_(value, key, pointer, ..., 0): the same for pointers (null when
// nothing matches and there is no default).
void* CasePtr_(int value, ...);
// Items: a null-terminated list of texts, each with a two-character prefix.
// The text after the prefix of item `code` (item 0 when the code is out of
// range).
const char* KodAsPopupMenuString(int code, const char* const* items);
// Zeroes the buffer, then copies that item text into it (without NUL).
char* InitBufferByKodPopupMenu(char* buffer, int size, int code, const char* const* items);

// ---- Buffer helpers (no ring) --------------------------------------------

// Past the leading spaces within *length (null: up to 32,767 characters);
// the remaining length is written back.
const char* LTrimPtr(const char* text, int* length);
inline char* LTrimPtr(char* text, int* length) {
  return const_cast<char*>(LTrimPtr(static_cast<const char*>(text), length));
}
// The length without trailing spaces, counted up to a NUL within length.
int RTrimLength(const char* text, int length);
// Copies n bytes; n < 0 copies up to the NUL (without it).  Returns the count.
int CharCopy(char* destination, const char* source, int n);
// At most size - 1 characters and a NUL (nothing when size <= 0); the text
// may be a message id.
char* StrCopy(char* destination, int size, const char* text);
// The text (null: empty) without NUL, then spaces up to size.
char* BufCopy(char* destination, int size, const char* text);
// As BufCopy, copying at most `maximum` characters (negative: no limit).
char* BufCopyEx(char* destination, int size, const char* text, int maximum);
// size - 1 spaces and a NUL.
char* FormBuf(char* buffer, int size);
// Moves the text right so that its trailing spaces become leading spaces.
char* BufAlignRight(char* buffer, int length);
// Cuts the text at `length` with a NUL.
char* LimitStr(char* text, int length);
