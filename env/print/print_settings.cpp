// The print settings dialog, the stored settings and the printer identity.
#include "env/print/print_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/history.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "platform/print.h"

namespace {

constexpr unsigned kLogPrint = kLcParWydr;

// ---- MD5 (RFC 1321) -------------------------------------------------------------------

constexpr uint32_t kMd5K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kMd5S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                           5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                           4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                           6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Returns the four state words as numbers, not as the usual 16 digest bytes; PrnPrinterId folds
// them into one value. The input is copied because padding is appended to it, so n may be 0.
std::array<uint32_t, 4> Md5Words(const unsigned char* data, std::size_t n) {
  uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::vector<unsigned char> msg(data, data + n);
  // One marker byte, then zeros until 8 bytes are left in the last block. A 3-byte name gets the
  // marker and 52 zeros, one block of 64 in all; a 56-byte name no longer fits and grows to two
  // blocks, 128 bytes.
  msg.push_back(0x80);
  while (msg.size() % 64 != 56) msg.push_back(0);
  // The length is counted in bits and appended lowest byte first, matching the byte order in which
  // the words are assembled below.
  uint64_t bits = static_cast<uint64_t>(n) * 8;
  for (int i = 0; i < 8; ++i) msg.push_back(static_cast<unsigned char>(bits >> (8 * i)));
  for (std::size_t off = 0; off < msg.size(); off += 64) {
    uint32_t m[16];
    // The bytes are joined by shifts, so the result does not depend on the byte order of the
    // machine. The top byte is widened to unsigned first, as shifting it as an int could reach the
    // sign bit.
    for (int i = 0; i < 16; ++i)
      m[i] = msg[off + 4 * i] | (msg[off + 4 * i + 1] << 8) | (msg[off + 4 * i + 2] << 16) |
             (static_cast<uint32_t>(msg[off + 4 * i + 3]) << 24);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      // Each group of 16 steps has its own mixing function and its own order of visiting the
      // message words. Step 20, for example, takes word (5 * 20 + 1) % 16 = 5.
      if (i < 16) { f = (b & c) | (~b & d); g = i; }
      else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
      else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
      else { f = c ^ (b | ~d); g = (7 * i) % 16; }
      // The four words move round by one place: the old d has to be kept in t, since d is
      // overwritten before a receives it.
      uint32_t t = d;
      d = c;
      c = b;
      uint32_t x = a + f + kMd5K[i] + m[g];
      // A left rotation. The amounts in kMd5S lie between 4 and 23, so neither shift reaches 32,
      // which would be undefined for a 32-bit value.
      b = b + ((x << kMd5S[i]) | (x >> (32 - kMd5S[i])));
      a = t;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d;
  }
  return {h[0], h[1], h[2], h[3]};
}

// ---- state -----------------------------------------------------------------------------

std::string g_reportKey;

// Reports success even when the system has no printers; an empty list is a normal case that
// OpenSelected handles.
int DefaultPrinterList(std::vector<std::string>* names) {
  *names = platform::ListPrinters();
  return 0;
}
// Null stands for DefaultPrinterList; ReadPrinters and PrnSetPrinterListSource both make that
// substitution.
PrinterListSource g_listSource = nullptr;


// Gives exactly n characters: shorter text is filled with spaces, longer text is cut, and null
// counts as empty. "AB" padded to 3 becomes "AB ", "ABCD" becomes "ABC".
std::string Pad(const char* text, std::size_t n) {
  std::string s(text ? text : "");
  s.resize(n, ' ');
  return s;
}

// BAZ of the row: the report key, else the table's alias; blank without a table.
std::string BazOf(void* table) {
  if (!table) return std::string(12, ' ');
  if (!g_reportKey.empty()) return Pad(g_reportKey.c_str(), 12);
  return Pad(static_cast<DbfTable*>(table)->alias, 12);
}

// The seek key is fixed width: 3 characters for the report, 12 for BAZ and 8 for the constant, 23
// in all. PrnSaveSettings cuts the same key apart at offsets 3 and 15 to fill a new row, so the
// widths must change together.
std::string KeyOf(void* table, const char* reportName) {
  return Pad(reportName ? EnvFindString(reportName) : "", 3) + BazOf(table) + "PARAMETR";
}

int Digit(const char* p, int n) { return c4atoi(p, n); }
// Writes exactly n characters and no terminator, so the neighbouring bytes of a packed field stay
// as they are. n must fit the 8-byte buffer.
void PutDigit(char* p, long v, int n) {
  char buf[8];
  c4ltoa(v, buf, n);
  std::memcpy(p, buf, static_cast<std::size_t>(n));
}

// Unpacks the current row of Tabu into the record. The row must already be positioned by a seek.
// Fields of the record that have no place in the row are not set here, which is why
// PrnLoadSettings loads the defaults first.
void ReadRow(PrinterRecord* p) {
  p->languageVersion = f4int(Tabu.CZY);
  char typ = f4ptr(Tabu.TYP)[0];
  // A blank or zero byte means the amounts were not chosen, and 'P' is taken, the same fallback
  // that WriteRow uses.
  p->amountsIn = typ == ' ' || typ == 0 ? 'P' : typ;
  p->copies = f4int(Tabu.ILK);
  p->positionCount = f4int(Tabu.ILP);
  p->underlineEvery = f4int(Tabu.POD);
  p->leftMargin = f4int(Tabu.LMA);
  p->topMargin = f4int(Tabu.GMA);
  p->fromPage = f4int(Tabu.SOD);
  p->toPage = f4int(Tabu.SDO);
  p->variant = f4int(Tabu.RE2);
  // RE3 packs four one-digit settings at offsets 0 to 3: kind, form type, headers and summaries.
  // WriteRow uses the same offsets.
  const char* re3 = f4ptr(Tabu.RE3);
  p->kind = Digit(re3, 1);
  p->formType = static_cast<char>(Digit(re3 + 1, 1));
  p->headersMode = Digit(re3 + 2, 1);
  p->summariesMode = Digit(re3 + 3, 1);
  // RE1 mixes text digits with raw binary bytes. The binary ones are read as unsigned char,
  // because a signed byte of 0x80 or more would spread its sign over the higher bits when
  // combined.
  const unsigned char* re1 = reinterpret_cast<const unsigned char*>(f4ptr(Tabu.RE1));
  const char* c1 = reinterpret_cast<const char*>(re1);
  p->orientation = Digit(c1, 1);
  p->typefaceNumber = Digit(c1 + 3, 1);
  p->toFile = Digit(c1 + 5, 1);
  // The margins are 16-bit values, low byte first. 12.3 mm is held as 123 tenths, stored as 0x7B
  // and 0x00.
  p->leftMarginTenthsMm = static_cast<int16_t>(re1[6] | (re1[7] << 8));
  p->topMarginTenthsMm = static_cast<int16_t>(re1[8] | (re1[9] << 8));
  p->polishCharset = Digit(c1 + 11, 1);
  p->bold = Digit(c1 + 12, 1);
  p->printMethod = Digit(c1 + 13, 1);
  p->paper = Digit(c1 + 14, 1);
  p->fontCode = Digit(c1 + 16, 2);
  // The four bytes of the identity are scattered over offsets 2, 4, 10 and 18, between the other
  // settings. An identity of 0x12345678 lies there as 0x78, 0x56, 0x34 and 0x12.
  p->printerId = static_cast<int32_t>(re1[2] | (re1[4] << 8) | (re1[10] << 16) | (static_cast<uint32_t>(re1[18]) << 24));
  // Validation of what another version or a damaged row may hold.
  if (p->kind > 9) p->kind = 0;
  // Paper is a code, not a list position; kPaperOf maps between the two. Codes 1 and 2 are the
  // 15-inch continuous paper and A3, and widePaper is derived from them here and again when the
  // paper is chosen in the dialog.
  if (p->paper > 3 || p->paper < 0) p->paper = 0;
  p->widePaper = p->paper == 1 || p->paper == 2 ? 1 : 0;
  // 1 is portrait and 2 landscape; the dialog subtracts 1 to index its list, so any other value is
  // brought back to portrait.
  if (p->orientation != 1 && p->orientation != 2) p->orientation = 1;
  if (p->leftMarginTenthsMm > 9999) p->leftMarginTenthsMm = 0;
  if (p->topMarginTenthsMm > 9999) p->topMarginTenthsMm = 0;
  if (p->polishCharset > 3) p->polishCharset = 0;
  // Only the four codes offered by kFontOf survive a load. Other codes that FormAdjustments put in
  // the record, 22 or 41 for instance, come back as 9 and are set again by FormAdjustments before
  // the dialog is shown.
  if (p->fontCode != 2 && p->fontCode != 10 && p->fontCode != 11) p->fontCode = 9;
  if (p->rasterCompression > 1) p->rasterCompression = 0;
  if (p->economode > 2) p->economode = 0;
  if (p->unidirectional > 2) p->unidirectional = 0;
}

// The counterpart of ReadRow: it packs the record into the current row, which must be either the
// row found by the seek or a freshly blanked one. Offsets and widths have to match ReadRow
// exactly, or rows already stored would be misread.
void WriteRow(const PrinterRecord* p) {
  f4assign_int(Tabu.CZY, p->languageVersion);
  f4assign_char(Tabu.TYP, p->amountsIn ? p->amountsIn : 'P');
  f4assign_int(Tabu.ILK, p->copies);
  f4assign_int(Tabu.ILP, p->positionCount);
  f4assign_int(Tabu.POD, p->underlineEvery);
  f4assign_int(Tabu.LMA, p->leftMargin);
  f4assign_int(Tabu.GMA, p->topMargin);
  f4assign_long(Tabu.SOD, p->fromPage);
  f4assign_long(Tabu.SDO, p->toPage);
  f4assign_int(Tabu.RE2, p->variant);
  char re3[20];
  // The field's present content is the starting point, so the bytes not assigned below, from
  // offset 4 on, are written back unchanged.
  std::memcpy(re3, f4ptr(Tabu.RE3), sizeof re3);
  PutDigit(re3, p->kind, 1);
  PutDigit(re3 + 1, p->formType, 1);
  PutDigit(re3 + 2, p->headersMode, 1);
  PutDigit(re3 + 3, p->summariesMode, 1);
  f4assign_n(Tabu.RE3, re3, sizeof re3);
  char re1[20];
  // Offsets 1 and 15 are not assigned below and keep what the row held.
  std::memcpy(re1, f4ptr(Tabu.RE1), sizeof re1);
  uint32_t id = static_cast<uint32_t>(p->printerId);
  PutDigit(re1, p->orientation, 1);
  re1[2] = static_cast<char>(id & 0xFF);
  re1[3] = 0;
  re1[4] = static_cast<char>((id >> 8) & 0xFF);
  PutDigit(re1 + 5, p->toFile, 1);
  re1[6] = static_cast<char>(p->leftMarginTenthsMm & 0xFF);
  re1[7] = static_cast<char>((p->leftMarginTenthsMm >> 8) & 0xFF);
  re1[8] = static_cast<char>(p->topMarginTenthsMm & 0xFF);
  re1[9] = static_cast<char>((p->topMarginTenthsMm >> 8) & 0xFF);
  re1[10] = static_cast<char>((id >> 16) & 0xFF);
  PutDigit(re1 + 11, p->polishCharset, 1);
  PutDigit(re1 + 12, p->bold, 1);
  PutDigit(re1 + 13, p->printMethod, 1);
  PutDigit(re1 + 14, p->paper, 1);
  PutDigit(re1 + 16, p->fontCode, 2);
  re1[18] = static_cast<char>((id >> 24) & 0xFF);
  PutDigit(re1 + 19, p->unidirectional, 1);
  // The length is passed explicitly because the binary bytes may be zero, which would end an
  // ordinary string early.
  f4assign_n(Tabu.RE1, re1, sizeof re1);
}

// ---- the dialog --------------------------------------------------------------------------

const char* const kOutputList[] = {"- Drukarka", "- Dysk", nullptr};
// The position in this list is the value of Printer.kind itself and is stored in the row.
// Reordering or inserting entries would change the meaning of stored settings and of the kind
// tests in FormAdjustments and ShownItems.
const char* const kKindList[] = {"- EPSON  9 igłowy"_cp, "- EPSON 24 igłowy"_cp, "- ESC/P2         ",
                                 "- IBM  9 igłowy  "_cp, "- IBM 24 igłowy  "_cp, "- IBM ProPrinter ",
                                 "- HP Laser       ",    "- HP DeskJet     ",    "- ESC/P Raster   ",
                                 nullptr};
const char* const kPaperList[] = {"- A4 (210 x 297 mm)", "- A3 (297 x 420 mm)", "- Składanka 10 cali"_cp,
                                  "- Składanka 15 cali"_cp, nullptr};
// The paper code for each position of kPaperList: A4 is 0, A3 is 2, 10-inch continuous paper is 3
// and 15-inch is 1. Both arrays must keep the same order.
constexpr int kPaperOf[4] = {0, 2, 3, 1};
const char* const kOrientationList[] = {"- Portret", "- Pejzaż "_cp, nullptr};
const char* const kCharsetList[] = {"- Brak       ", "- Mazovia    ", "- Latin 2    ", "- ISO Latin 2", nullptr};
const char* const kFontList[] = {"- Helvet  12x32 ", "- Helvet  14x40 ", "- Courier 24x46 ", "- Legal   18x52 ", nullptr};
// The font code for each position of kFontList, so the third entry stands for code 11. IndexIn
// does the reverse lookup.
constexpr int kFontOf[4] = {9, 10, 11, 2};
const char* const kNoYesList[] = {"- Nie", "- Tak", nullptr};
const char* const kMethodList[] = {"- Ciągły          "_cp, "- Z potwierdzeniem", nullptr};
const char* const kLanguageList[] = {"- Polska   ", "- Angielska", nullptr};
const char* const kAmountsList[] = {"- Złote         "_cp, "- Waluta        ", "- Waluta + Złote"_cp, nullptr};
// The letter stored for each position of kAmountsList. The way back is written out as a condition
// in ValueOf and ItemAction, so a new letter has to be added there too.
constexpr char kAmountsOf[3] = {'P', 'W', 'O'};
const char* const kFormTypeList[] = {"- Standardowy", "- Bez VAT    ", nullptr};
const char* const kHeadersList[] = {"- Tylko na pierwszej stronie", "- Na wszystkich stronach    ", nullptr};
const char* const kSummariesList[] = {"- Tylko na ostatniej stronie", "- Na wszystkich stronach    ", nullptr};

// One entry of the variant list. A null label marks an unused slot and ends the list; the flags
// decide whether the job is character or graphic.
struct Variant {
  const char* label;
  int flags;
};

// The values index kLabels and are passed to the menu as item parameters. Items with a drawn value
// must stay before kItEmpty, because DrawDialog skips everything from kItEmpty on.
enum Item {
  kItPrinter, kItAdvanced, kItOutput, kItKind, kItVariant, kItPaper, kItOrientation, kItFont, kItTypeface,
  kItCharset, kItBold, kItPositions, kItHeaders, kItSummaries, kItUnderline, kItFormType, kItLanguage,
  kItAmounts, kItMethod, kItCopies, kItFromPage, kItToPage, kItLeftMargin, kItTopMargin, kItEmpty,
  kItPrint, kItCancel,
};

// One label per Item, in the same order. The empty string holds the place of kItEmpty, so that the
// two commands after it keep their index.
const char* const kLabels[] = {
    " Drukarka       ", " Zaawansowane   ", " Wyjście        "_cp, " Zgodność z     "_cp, " Wariant wydruku",
    " Arkusz         ", " Orientacja     ", " Czcionka       ", " Nr fontu       ", " Polskie znaki  ",
    " Wytłuszczony   "_cp, " Liczba pozycji ", " Nagłówki       "_cp, " Podsumowania   ", " Podkreśl co    "_cp,
    " Typ formularza ", " Wersja językowa"_cp, " Kwoty w        ", " Sposób druku   "_cp, " Liczba kopii   ",
    " Od strony      ", " Do strony      ", " Lewy margines  ", " Górny margines "_cp, "",
    " [F2]  -Drukuj  ", " [ESC] -Rezygnuj"};

// Values are drawn from column 19 and begin with two characters, "- " or two spaces, so a number's
// digits start at column 21, where the entry field is placed over them.
constexpr int kValueCol = 19;
constexpr int kEntryCol = 21;
// End codes that ItemAction hands to the menu and RunWindow returns. PrnSettingsDialog tests for
// print and cancel only; a rebuild is simply another pass of its loop.
constexpr int kEndRebuild = -2, kEndPrint = -3, kEndCancel = -4;

// The state of one open dialog. It lives on the stack of PrnSettingsDialog and is reached through
// g_dlg. printerList holds pointers into the strings of printerEntries, so the entries must not be
// changed without rebuilding the pointer list.
struct Dialog {
  int formMode = 0;
  int flags = 0;
  int reportWidth = 0;
  const char* title = "";
  Variant variants[4] = {};
  std::vector<std::string> printers;
  std::vector<std::string> printerEntries;  // "- name", padded
  std::vector<const char*> printerList;
  std::vector<const char*> variantList;
  int selected = 0;                          // index into printers
  int window = -1;
  std::vector<std::pair<int, int>> rows;     // (item, row) of the shown items
};
// The item used last, selected first when the dialog is shown again.
int g_lastItem = -1;
// The menu's callbacks are not given the dialog, so they find it here. Null while no dialog is
// open; the functions that use it, apart from DialogKey, rely on its being set.
Dialog* g_dlg = nullptr;

// The variant may come straight from a stored row, which ReadRow does not limit, so the range is
// checked before indexing. A value outside 0 to 3 counts as graphic.
bool TextJob() {
  int v = Printer.variant;
  return v >= 0 && v < 4 && (g_dlg->variants[v].flags & kVariantCharacter);
}
bool FormJob() { return g_dlg->formMode == 1 || g_dlg->formMode == 2; }

// The position in the array is the stored variant number, and its meaning depends on the form
// mode: variant 1 is the two-page graphic print in mode 1 but the character print otherwise. The
// slots are cleared first so that the unused ones end the list.
void BuildVariants(Dialog* d) {
  for (Variant& v : d->variants) v = Variant{nullptr, 0};
  if (d->formMode == 1) {
    d->variants[0] = {"- Graficzny 1 str.", kVariantRaw};
    d->variants[1] = {"- Graficzny 2 str.", kVariantRaw};
    d->variants[2] = {"- Znakowy         ", kVariantCharacter | kVariantRaw};
  } else {
    d->variants[0] = {"- Graficzny", kVariantRaw};
    d->variants[1] = {"- Znakowy  ", kVariantCharacter | kVariantRaw};
  }
  d->variantList.clear();
  for (const Variant& v : d->variants) {
    if (!v.label) break;
    d->variantList.push_back(v.label);
  }
  // At and Choose find the end of a list by its null pointer.
  d->variantList.push_back(nullptr);
}

int VariantFlags() {
  int v = Printer.variant;
  return v >= 0 && v < 4 ? g_dlg->variants[v].flags : 0;
}

// Forces the settings that the job's flags or form mode dictate, over whatever was loaded or
// chosen. It runs before each showing of the dialog, since a change of kind, variant or paper can
// lead to another branch.
void FormAdjustments() {
  Dialog& d = *g_dlg;
  // When several font flags are set the last test wins, and a form mode below may replace the font
  // once more.
  if (d.flags & kPrnLegalFont) Printer.fontCode = 2;
  if (d.flags & kPrnSoftCourier) Printer.fontCode = 22;
  if (d.flags & kPrnSoftCondensed) Printer.fontCode = 21;
  int k = Printer.kind;
  // In mode 1 each kind gets a density and font. Kind 6 with variant 1 gets density 1 and font 6;
  // with variant 0 it gets density 0 and font 24 on paper code 2, otherwise font 0.
  if (d.formMode == 1) {
    Printer.orientation = 2;
    if (k == 0 || k == 3) {
      Printer.graphicDensity = 1;
      Printer.fontCode = 0;
    } else if (k == 6 || k == 7) {
      if (Printer.variant == 1) {
        Printer.graphicDensity = 1;
        Printer.fontCode = 6;
      } else {
        Printer.graphicDensity = 0;
        Printer.fontCode = Printer.paper == 2 ? 24 : 0;
      }
    } else {
      Printer.graphicDensity = 0;
      Printer.fontCode = Printer.variant == 1 ? 7 : 3;
    }
  } else if (d.formMode == 2) {
    // Kinds 0 and 3 are settled whatever the variant. For the others only variant 0, the graphic
    // one, is adjusted; with the character variant density and font stay as they were.
    Printer.orientation = 2;
    if (k == 0 || k == 3) {
      Printer.graphicDensity = 1;
      Printer.fontCode = 41;
    } else if (Printer.variant == 0) {
      if (k == 6 || k == 7) {
        Printer.graphicDensity = 1;
        Printer.fontCode = 39;
      } else if (k == 9) {
        Printer.graphicDensity = 1;
        Printer.fontCode = 40;
      } else if (k == 1 || k == 2 || k == 4 || k == 5 || k == 8) {
        Printer.graphicDensity = 3;
        Printer.fontCode = 40;
      }
    }
  }
}

// The items shown, in order (kItEmpty for the empty rows).
std::vector<int> ShownItems() {
  Dialog& d = *g_dlg;
  bool text = TextJob(), graphic = !text;
  // The rows depend on the current variant, kind and flags, so the actions that change variant or
  // kind return kEndRebuild to have this list made again.
  int f = d.flags;
  std::vector<int> out = {kItPrinter, kItAdvanced, kItOutput};
  if (text) out.push_back(kItKind);
  out.push_back(kItEmpty);
  out.push_back(kItVariant);
  out.push_back(kItPaper);
  // Form jobs have no orientation row because FormAdjustments forces landscape on them, and a
  // choice made here would be lost.
  if (graphic && !FormJob() && !(f & 0x100) && !(f & kPrnHideOrientation)) out.push_back(kItOrientation);
  // The font is not offered when one of these flags fixes it, as FormAdjustments would overwrite
  // the choice on the next pass.
  if (graphic && !(f & (kPrnLegalFont | kPrnSoftCourier | kPrnSoftCondensed))) out.push_back(kItFont);
  if (text && Printer.kind == 7) out.push_back(kItTypeface);
  if (text && (FormJob() || Printer.kind != 6)) out.push_back(kItCharset);
  out.push_back(kItBold);
  if (f & kPrnShowPositions) out.push_back(kItPositions);
  if ((f & kPrnShowHeaders) && text) out.push_back(kItHeaders);
  if ((f & kPrnShowSummaries) && text) out.push_back(kItSummaries);
  if (f & kPrnShowUnderline) out.push_back(kItUnderline);
  if (f & kPrnShowFormType) out.push_back(kItFormType);
  if (f & kPrnShowLanguage) out.push_back(kItLanguage);
  if (f & kPrnShowAmountsIn) out.push_back(kItAmounts);
  out.push_back(kItEmpty);
  out.push_back(kItMethod);
  if (!(f & kPrnHideCopies)) out.push_back(kItCopies);
  if (f & kPrnShowPageRange) {
    out.push_back(kItFromPage);
    out.push_back(kItToPage);
  }
  out.push_back(kItLeftMargin);
  out.push_back(kItTopMargin);
  return out;
}

// Turns a stored code back into a list position: paper code 3 is found at position 2 of kPaperOf.
// An unknown code gives the fallback.
int IndexIn(const int* table, int n, int value, int fallback) {
  for (int i = 0; i < n; ++i)
    if (table[i] == value) return i;
  return fallback;
}

// Counts the entries up to the null pointer and returns an empty text for a position outside them,
// so a stored value without an entry shows as blank instead of reading past the list.
const char* At(const char* const* list, int i) {
  int n = 0;
  while (list[n]) ++n;
  return i >= 0 && i < n ? list[i] : "";
}

// The text shown for an item's current value. The margins come from different fields by job type:
// characters and lines for a character job, tenths of a millimetre for a graphic one, where 123
// shows as 12.3 mm.
std::string ValueOf(int item) {
  Dialog& d = *g_dlg;
  bool text = TextJob();
  switch (item) {
    case kItPrinter:
      return d.printers.empty() ? std::string() : d.printerEntries[static_cast<std::size_t>(d.selected)];
    case kItOutput: return At(kOutputList, Printer.toFile);
    case kItKind: return At(kKindList, Printer.kind);
    case kItVariant: return Printer.variant >= 0 && Printer.variant < 4 && d.variants[Printer.variant].label
                                ? d.variants[Printer.variant].label : "";
    case kItPaper: return At(kPaperList, IndexIn(kPaperOf, 4, Printer.paper, 0));
    case kItOrientation: return At(kOrientationList, Printer.orientation - 1);
    case kItFont: return At(kFontList, IndexIn(kFontOf, 4, Printer.fontCode, 0));
    case kItTypeface: return PrintfQStr("  %1d", Printer.typefaceNumber);
    case kItCharset: return At(kCharsetList, Printer.polishCharset);
    case kItBold: return At(kNoYesList, Printer.bold ? 1 : 0);
    case kItPositions: return PrintfQStr("  %2d", Printer.positionCount);
    case kItHeaders: return At(kHeadersList, Printer.headersMode);
    case kItSummaries: return At(kSummariesList, Printer.summariesMode);
    case kItUnderline: return PrintfQStr("  %2d", Printer.underlineEvery);
    case kItFormType: return At(kFormTypeList, Printer.formType);
    case kItLanguage: return At(kLanguageList, Printer.languageVersion);
    case kItAmounts: return At(kAmountsList, Printer.amountsIn == 'W' ? 1 : Printer.amountsIn == 'O' ? 2 : 0);
    case kItMethod: return At(kMethodList, Printer.printMethod);
    case kItCopies: return PrintfQStr("  %2d", Printer.copies);
    case kItFromPage: return PrintfQStr("  %4d", Printer.fromPage);
    case kItToPage: return PrintfQStr("  %4d", Printer.toPage);
    case kItLeftMargin:
      return text ? PrintfQStr("  %2d znaków"_cp, Printer.leftMargin)
                  : PrintfQStr("  %5.1f mm", Printer.leftMarginTenthsMm / 10.0);
    case kItTopMargin:
      return text ? PrintfQStr("  %2d wierszy", Printer.topMargin)
                  : PrintfQStr("  %5.1f mm", Printer.topMarginTenthsMm / 10.0);
    default: return std::string();
  }
}

// Redraws all values after an action, since one choice can alter another value. It writes to the
// selected window, so the dialog's window has to be selected first.
void DrawValues() {
  Dialog& d = *g_dlg;
  int width = w4width();
  for (auto [item, row] : d.rows) {
    if (item == kItEmpty || item == kItPrint || item == kItCancel) continue;
    std::string v = ValueOf(item);
    // Filling up to the window's edge wipes what a longer previous value left behind. The lower
    // limit of 0 matters because a negative width would become a huge size when converted.
    v.resize(static_cast<std::size_t>(std::max(0, width - kValueCol)), ' ');
    w4num(row, kValueCol, v.c_str(), static_cast<int>(v.size()));
  }
}

// The display routine of the dialog's menu: the heading lines after the
// window was blanked, the value of each item after the item.
void DrawDialog(void*, int parameter, int row) {
  Dialog& d = *g_dlg;
  // This parameter value is the call for the heading, not for an item; it has to be handled before
  // the range test below, which would discard it.
  if (parameter == -1000) {
    w4(0, 1, "Typ dokumentu :");
    w4(0, 17, EnvFindString(d.title ? d.title : ""));
    if (!FormJob()) w4(2, 1, PrintfQStr(MSGID(50012), d.reportWidth, Printer.columns));
    return;
  }
  if (parameter < 0 || parameter >= kItEmpty) return;
  std::string v = ValueOf(parameter);
  v.resize(static_cast<std::size_t>(std::max(0, w4width() - kValueCol)), ' ');
  w4num(row, kValueCol, v.c_str(), static_cast<int>(v.size()));
}

// Gives 0 for an item that is not shown; the entry functions call it for the item being used,
// which has a row.
int RowOf(int item) {
  for (auto [it, row] : g_dlg->rows)
    if (it == item) return row;
  return 0;
}

// Left or Right on an item with a list: the entry before or after the shown
// one is taken without showing the list (set by the dialog's key routine for
// the item's action that follows).
int g_step = 0;

// Chooses from a list; the position, or -1 on Esc.
int Choose(const char* const* list, int current) {
  // The step is used up here, so the next call opens the list as usual. At either end the value
  // stays put: stepping back from position 0 gives 0 again, not -1, which is left for an empty
  // list.
  if (g_step != 0) {
    int n = 0;
    while (list[n]) ++n;
    int step = g_step;
    g_step = 0;
    return n > 0 ? std::clamp(current + step, 0, n - 1) : -1;
  }
  // The first text is put in twice so that the real entries begin at index 1, as the menu counts
  // its positions from 1. Position 2 is therefore passed as 3, and an answer of 3 comes back as 2.
  std::vector<const char*> pick = {list[0]};
  for (int i = 0; list[i]; ++i) pick.push_back(list[i]);
  pick.push_back(nullptr);
  int n = get_menu_function(" WYBIERZ ", pick.data(), current + 1, -1, -1);
  // The dialog's window is made current again, so that the drawing after the choice goes there.
  if (g_dlg->window >= 0) w4select(g_dlg->window);
  return n < 1 ? -1 : n - 1;
}

// A number typed at column 21 of the item's row; the key that ended the
// entry.  What was typed is taken however the entry ends but with Esc: F2
// typed straight after the number (the dialog's key to print) keeps it too.
int EnterInt(int item, int* value, const char* picture) {
  // The field edits a copy, which leaves the caller's value untouched on Esc.
  int v = *value;
  int row = RowOf(item);
  g4int(row, kEntryCol, &v);
  g4picture(picture);
  int key = g4read();
  if (key != kKeyEsc) *value = v;
  return key;
}

// Edits tenths of a millimetre as a decimal number. The picture limits the entry to 999.9, that is
// 9999 tenths, the largest margin ReadRow accepts.
int EnterTenths(int item, int32_t* tenths) {
  double v = *tenths / 10.0;
  g4double(RowOf(item), kEntryCol, &v);
  g4picture("999.9");
  int key = g4read();
  // Rounded and not truncated: a product that falls a hair below 123 must still give 123.
  if (key != kKeyEsc) *tenths = static_cast<int32_t>(std::lround(v * 10.0));
  return key;
}

void Advanced();

// Runs the chosen item. It returns an end code to close the window, 0 to stay in the menu, or F2
// passed on from a number's entry. Actions that affect other rows or the geometry return
// kEndRebuild and skip the redraw at the end, because the window is built anew.
int ItemAction(int item) {
  Dialog& d = *g_dlg;
  if (Printer.typefaceNumber == 0) Printer.typefaceNumber = 1;
  // Remembered so that RunWindow can put the cursor back on this item after a rebuild.
  g_lastItem = item;
  int n;
  int ended = 0;  // the key that ended a number's entry
  switch (item) {
    case kItPrint: return kEndPrint;
    case kItCancel: return kEndCancel;
    case kItPrinter:
      if (!d.printers.empty() && (n = Choose(d.printerList.data(), d.selected)) >= 0) d.selected = n;
      break;
    case kItAdvanced: Advanced(); break;
    case kItOutput:
      if ((n = Choose(kOutputList, Printer.toFile)) >= 0) Printer.toFile = n;
      break;
    case kItKind:
      if ((n = Choose(kKindList, Printer.kind)) >= 0) Printer.kind = n;
      return kEndRebuild;
    case kItVariant:
      if ((n = Choose(d.variantList.data(), Printer.variant)) >= 0) {
        Printer.variant = n;
        // A graphic variant starts again in portrait. For form jobs FormAdjustments turns this
        // back to landscape on the next pass.
        if (!(d.variants[n].flags & kVariantCharacter)) Printer.orientation = 1;
      }
      return kEndRebuild;
    case kItPaper:
      if ((n = Choose(kPaperList, IndexIn(kPaperOf, 4, Printer.paper, 0))) >= 0) {
        // The list position is translated to the code and widePaper is kept in step: position 1,
        // A3, gives paper 2 and widePaper 1.
        Printer.paper = kPaperOf[n];
        Printer.widePaper = Printer.paper == 1 || Printer.paper == 2 ? 1 : 0;
      }
      return kEndRebuild;
    case kItOrientation:
      if ((n = Choose(kOrientationList, Printer.orientation - 1)) >= 0) Printer.orientation = n + 1;
      return kEndRebuild;
    case kItFont:
      if ((n = Choose(kFontList, IndexIn(kFontOf, 4, Printer.fontCode, 0))) >= 0) Printer.fontCode = kFontOf[n];
      return kEndRebuild;
    case kItTypeface: ended = EnterInt(item, &Printer.typefaceNumber, "9"); break;
    case kItCharset:
      if ((n = Choose(kCharsetList, Printer.polishCharset)) >= 0) Printer.polishCharset = n;
      break;
    case kItBold:
      if ((n = Choose(kNoYesList, Printer.bold ? 1 : 0)) >= 0) Printer.bold = n;
      break;
    case kItPositions: ended = EnterInt(item, &Printer.positionCount, "99"); break;
    case kItHeaders:
      if ((n = Choose(kHeadersList, Printer.headersMode)) >= 0) Printer.headersMode = n;
      break;
    case kItSummaries:
      if ((n = Choose(kSummariesList, Printer.summariesMode)) >= 0) Printer.summariesMode = n;
      break;
    case kItUnderline: ended = EnterInt(item, &Printer.underlineEvery, "99"); break;
    case kItFormType:
      if ((n = Choose(kFormTypeList, Printer.formType)) >= 0) Printer.formType = static_cast<char>(n);
      break;
    case kItLanguage:
      if ((n = Choose(kLanguageList, Printer.languageVersion)) >= 0) Printer.languageVersion = n;
      break;
    case kItAmounts:
      if ((n = Choose(kAmountsList, Printer.amountsIn == 'W' ? 1 : Printer.amountsIn == 'O' ? 2 : 0)) >= 0)
        Printer.amountsIn = kAmountsOf[n];
      break;
    case kItMethod:
      if ((n = Choose(kMethodList, Printer.printMethod)) >= 0) Printer.printMethod = n;
      break;
    case kItCopies: ended = EnterInt(item, &Printer.copies, "99"); break;
    case kItFromPage:
    case kItToPage:
      ended = EnterInt(item, item == kItFromPage ? &Printer.fromPage : &Printer.toPage, "9999");
      // A range that ends before it starts is pulled up to one page: from 5 to 3 becomes 5 to 5.
      // An end page of 0 is exempt and stays 0.
      if (Printer.toPage != 0 && Printer.toPage < Printer.fromPage) Printer.toPage = Printer.fromPage;
      break;
    case kItLeftMargin:
      // The two kinds of job keep separate margin fields, so switching the variant neither
      // converts nor loses the other margin.
      ended = TextJob() ? EnterInt(item, &Printer.leftMargin, "99") : EnterTenths(item, &Printer.leftMarginTenthsMm);
      break;
    case kItTopMargin:
      ended = TextJob() ? EnterInt(item, &Printer.topMargin, "99") : EnterTenths(item, &Printer.topMarginTenthsMm);
      break;
    default: break;
  }
  // Clears a step that the action did not use, so it cannot act on a later list.
  g_step = 0;
  w4select(d.window);
  DrawValues();
  // F2 that ended a number goes on to the menu, which ends with it: one F2
  // prints.
  return ended == kKeyF2 ? kKeyF2 : 0;
}

// The items whose value is chosen from a list (Left and Right step through it).
bool ListItem(int item) {
  switch (item) {
    // With no printers there is nothing to step through, and DialogKey then drops the key.
    case kItPrinter: return !g_dlg->printers.empty();
    case kItOutput: case kItKind: case kItVariant: case kItPaper: case kItOrientation: case kItFont:
    case kItCharset: case kItBold: case kItHeaders: case kItSummaries: case kItFormType: case kItLanguage:
    case kItAmounts: case kItMethod:
      return true;
    default:
      return false;
  }
}

// The dialog's key routine for its menu.  The dialog reads its own keys, so
// that a routine installed by the screen it was opened from (a browse moves
// its list with Up and Down) gets none of them; the keys are read as a menu
// reads them without a routine.  Tab and Shift+Tab go to the next and the
// previous item; Left and Right take the entry before or after the value of
// a list item, and move between " [F2]  -Drukuj  " and " [ESC] -Rezygnuj"
// on their row.  Keys of the windows the items open are left as they are.
int DialogKey() {
  g_step = 0;
  clr_key_buf();
  int key = g4char();
  Environment* env = EnvCurrent();
  const MenuItem* it = env ? MenuItemAt(env->activeMenuItem) : nullptr;
  // An active item of another window means a list or the advanced window is on top; its keys are
  // passed on unchanged.
  if (!g_dlg || !it || it->window != g_dlg->window) return key;
  int item = it->parameter;
  switch (key) {
    case kKeyTab: return kKeyDown;
    case kKeyShiftTab: return kKeyUp;
    case kKeyLeft:
    case kKeyRight:
      // Works because the two commands are defined one after the other, print first: Down from
      // print reaches cancel, and Up leads back. The outward arrows are swallowed.
      if (item == kItPrint) return key == kKeyRight ? kKeyDown : 0;
      if (item == kItCancel) return key == kKeyLeft ? kKeyUp : 0;
      if (!ListItem(item)) return 0;
      // Enter makes the menu run the item's action, and Choose then finds the step and takes the
      // neighbouring entry without opening its list.
      g_step = key == kKeyRight ? 1 : -1;
      return kKeyEnter;
    default:
      return key;
  }
}

// The "Zaawansowane" window: the properties of the selected printer are set
// in the print system itself on this platform, so its one item only shows.
void Advanced() {
  int savedSelected = g_dlg->selected, savedWindow = g_dlg->window;
  // Placed relative to the dialog's window, three rows below its top; the fixed position is used
  // only when the window has no record.
  WindowRecord* w = w4record(g_dlg->window);
  int row = w ? w->startRow + 3 : 5, col = w ? w->startCol : 14;
  int h = w4define(row, col, row + 2, col + 19);
  if (h >= 0) {
    w4attribute(95);
    w4title(0, -1, "Zaawansowane", 95);
    w4border(DefaultFrameChars(), 95);
    w4popup();
    n4item(0, 1, " Właściwości    "_cp);
    // DialogKey is still installed during this menu, but it sees an item of another window and
    // passes the keys through.
    n4activate(h, 0, nullptr, nullptr, 0);
    w4close(h);
  }
  g_dlg->selected = savedSelected;
  g_dlg->window = savedWindow;
  w4select(g_dlg->window);
}

// Fills the three parallel printer lists. A nonzero code from the source is reported and ends the
// dialog before it is shown; an empty list with code 0 is accepted.
int ReadPrinters(Dialog* d) {
  PrinterListSource source = g_listSource ? g_listSource : DefaultPrinterList;
  d->printers.clear();
  int rc = source(&d->printers);
  if (rc != 0) {
    ErrLogMessage(kLogFormat, kLogPrint, " Lev:%ld, Need:%ld, Ret:%ld", 4L, 0L, static_cast<long>(rc));
    EnvAlarm(MSGID(50143));
    return -1;
  }
  std::size_t longest = 0;
  for (const std::string& p : d->printers) longest = std::max(longest, p.size());
  d->printerEntries.clear();
  for (const std::string& p : d->printers) {
    std::string e = "- " + p;
    // All entries get the same width, that of the longest name plus the two characters of the
    // prefix.
    e.resize(longest + 2, ' ');
    d->printerEntries.push_back(e);
  }
  d->printerList.clear();
  // The pointers are taken only after the last entry is added, because a growing vector may move
  // its strings and leave earlier pointers dangling.
  for (const std::string& e : d->printerEntries) d->printerList.push_back(e.c_str());
  d->printerList.push_back(nullptr);
  return 0;
}

// Opens the selected printer for the job (F2); true when it opened.
bool OpenSelected() {
  Dialog& d = *g_dlg;
  // Without any printer of the system the job goes to the spool folder
  // (an empty printer name), so that printing still works.
  static const std::string kSpool;
  const std::string& name = d.printers.empty() ? kSpool : d.printers[static_cast<std::size_t>(d.selected)];
  // PrnOpenPrinter takes no arguments, so the name and the variant flags are put in PrnJobSettings
  // before the call. A name longer than the field is cut.
  std::snprintf(PrnJobSettings.printerName, sizeof PrnJobSettings.printerName, "%s", name.c_str());
  PrnJobSettings.variantFlags = VariantFlags();
  ErrLogMessage(kLogFormat, kLogPrint, " %s", name.c_str());
  if (PrnOpenPrinter() == 0) return true;
  ErrLogMessage(kLogFormat, kLogPrint, " %s, TZ(%i), RZ(%i)", name.c_str(),
                (PrnJobSettings.variantFlags & kVariantCharacter) ? 1 : 0,
                (PrnJobSettings.variantFlags & kVariantRaw) ? 1 : 0);
  return false;
}

// One pass of the dialog's window: the menu's end code.
int RunWindow() {
  Dialog& d = *g_dlg;
  std::vector<int> items = ShownItems();
  int n = static_cast<int>(items.size());
  int result = 0;
  // The height of n + 6 covers three heading rows, n item rows, one row for the two commands and
  // two for the frame.
  d.window = DefineWindow((24 - n) / 2, 14, n + 6, 52, 0, (24 - n) / 2, 14, n + 6, 52, 0, &result);
  // Reported as a cancel, since any code other than cancel or a successful print would make the
  // caller's loop try to open the window again.
  if (d.window < 0) return kEndCancel;
  w4attribute(95);
  w4title(0, -1, "PARAMETRY WYDRUKU", 95);
  w4border(DefaultFrameChars(), 95);
  w4popup();
  n4attribute(87, 112);
  d.rows.clear();
  int startItem = -1, printItem = -1;
  for (int i = 0; i < n; ++i) {
    int row = 3 + i;
    d.rows.push_back({items[static_cast<std::size_t>(i)], row});
    // An empty row takes up its place in the window but gets no menu item, so the cursor passes
    // over it.
    if (items[static_cast<std::size_t>(i)] == kItEmpty) continue;
    int it = n4item(row, 1, kLabels[items[static_cast<std::size_t>(i)]]);
    n4action(ItemAction);
    n4parm(items[static_cast<std::size_t>(i)]);
    if (items[static_cast<std::size_t>(i)] == g_lastItem) startItem = it;
  }
  // The items fill rows 3 to n + 2, which makes n + 3 the first free row. Print and cancel share
  // it and must be defined in this order for the arrow keys in DialogKey.
  printItem = n4item(n + 3, 1, kLabels[kItPrint]);
  n4key(0, 0, -1);
  n4action(ItemAction);
  n4parm(kItPrint);
  n4item(n + 3, 25, kLabels[kItCancel]);
  n4key(0, 0, -1);
  n4action(ItemAction);
  n4parm(kItCancel);
  // The item used last may have vanished with a change of variant or kind; the cursor then starts
  // on the print command.
  n4start_item(startItem >= 0 ? startItem : printItem);
  if (WindowRecord* w = w4record(d.window)) {
    // Lower and upper bound are the same key, so F2 alone is added as a key that ends the menu,
    // with its code as the result.
    w->endKeyLow = kKeyF2;
    w->endKeyHigh = kKeyF2;
  }
  // The values are drawn by the menu's display routine once the window is
  // shown: written before, they would be taken into what the window covers
  // and come back when it is hidden.
  add_help_line();
  set_fun_help("F2", "Drukuj", 1);
  Environment* env = EnvCurrent();
  // The routine of the screen below is kept and put back after the menu, so that screen handles
  // its own keys again once the dialog closes.
  MenuKeyRoutine savedKeys = env ? env->menuKeyRoutine : nullptr;
  n4char_routine(DialogKey);
  int rc = n4activate(d.window, 0, DrawDialog, nullptr, 1);
  n4char_routine(savedKeys);
  g_step = 0;
  remove_help_line();
  w4close(d.window);
  // Marks that no window is open, which Choose checks before selecting it.
  d.window = -1;
  if (rc == kKeyF2) return kEndPrint;
  if (rc == kKeyEsc || rc == 3) return kEndCancel;
  return rc;
}

}  // namespace

// A 32-bit identity computed from the name alone, stored in the settings row in place of the name.
// Null gives the same value as an empty name, and the sums wrap modulo 2^32. Any change to this
// formula would leave the stored identities matching no printer.
uint32_t PrnPrinterId(const char* name) {
  const char* s = name ? name : "";
  std::array<uint32_t, 4> d = Md5Words(reinterpret_cast<const unsigned char*>(s), std::strlen(s));
  return ((d[0] + d[1]) ^ d[2]) + d[3];
}

// Takes the place of the table's alias in the settings key until it is set again; null or an empty
// text brings the alias back. BazOf uses it only when a table is given and cuts it to 12
// characters.
void PrnSetReportKey(const char* key) { g_reportKey = key ? key : ""; }

// Returns the source that was in effect, naming the default one explicitly, so a caller can put it
// back later. Null selects the default again.
PrinterListSource PrnSetPrinterListSource(PrinterListSource source) {
  PrinterListSource previous = g_listSource ? g_listSource : DefaultPrinterList;
  g_listSource = source;
  return previous;
}

// Returns 0 when the row was found or the defaults were taken, and -1 when the settings table
// could not be opened or searched, in which case Printer is not changed. The table is open only
// for the duration of the call.
int PrnLoadSettings(void* table, const char* reportName) {
  if (open_tabu(0) != 0) return -1;
  PrnShowMessageLine(1, 50089);
  std::string key = KeyOf(table, reportName);
  int rc = d4seek(Tabu.table, key.c_str());
  int result = 0;
  if (rc < 0) {
    result = -1;  // the record keeps its previous values
  } else {
    // The seek gives 0 for a match and a positive code for none. The defaults go in first in both
    // cases, as a row does not cover the whole record.
    PrnLoadDefaults(&Printer);
    if (rc == 0) ReadRow(&Printer);
  }
  PrnHideMessageWindow();
  d4close(Tabu.table);
  Tabu.table = nullptr;
  return result;
}

// Overwrites the row with this key or appends one if there is none. Returns -1 when opening,
// seeking, appending or flushing fails.
int PrnSaveSettings(void* table, const char* reportName) {
  if (open_tabu(0) != 0) return -1;
  PrnShowMessageLine(1, 50090);
  std::string key = KeyOf(table, reportName);
  DbfTable* t = Tabu.table;
  int rc = d4seek(t, key.c_str());
  int result = 0;
  if (rc == 0) {
    WriteRow(&Printer);
    if (d4flush(t) != 0) result = -1;
  } else if (rc > 0) {
    d4append_start(t, 0);
    // Blanking matters beyond the key fields: WriteRow keeps the bytes of RE1 and RE3 it does not
    // assign, and they must not come from another record.
    d4blank(t);
    f4assign(Tabu.WER, key.substr(0, 3).c_str());
    // Without a table the field stays blank, which agrees with the 12 spaces BazOf puts in the
    // key, so the next seek finds this row.
    if (table) f4assign(Tabu.BAZ, key.substr(3, 12).c_str());
    f4assign(Tabu.POL, "PARAMETR");
    WriteRow(&Printer);
    // The flush is attempted only if the append succeeded.
    if (d4append(t) != 0 || d4flush(t) != 0) result = -1;
  } else {
    result = -1;
  }
  PrnHideMessageWindow();
  d4close(t);
  Tabu.table = nullptr;
  return result;
}

// Runs the whole dialog: loads the settings, shows the window until the user cancels or a printer
// opens, then saves. Returns 1 only when the printer was opened, and 0 after a cancel or when the
// printers could not be listed.
int PrnSettingsDialog(void* table, const char* reportName, const char* title, int reportWidth, int flags) {
  Dialog d;
  // The previous dialog is kept and restored on both ways out, since d disappears with this call
  // and g_dlg must not go on pointing to it.
  Dialog* outer = g_dlg;
  g_dlg = &d;
  d.formMode = flags & kPrnFormModeMask;
  d.flags = flags;
  d.reportWidth = reportWidth;
  d.title = title;
  BuildVariants(&d);
  Printer.sheetsPerPage = 1;
  Printer.extraSpacingEvery = Printer.extraSpacingRows = Printer.extraSpacingCountdown = 0;
  if (ReadPrinters(&d) != 0) {
    g_dlg = outer;
    return 0;
  }
  // A failed load does not stop the dialog; it goes on with what Printer already holds.
  PrnLoadSettings(table, reportName);
  d.selected = 0;
  // The stored identity is compared with that of each listed printer. If none matches, because the
  // printer was removed or renamed, the first one stays selected.
  for (std::size_t i = 0; i < d.printers.size(); ++i)
    if (PrnPrinterId(d.printers[i].c_str()) == static_cast<uint32_t>(Printer.printerId)) {
      d.selected = static_cast<int>(i);
      break;
    }
  PrnGeometry(&Printer, VariantFlags(), flags, 0);
  ErrLogMessage(kLogText, kLogPrint, EnvFindString(title ? title : ""));

  bool confirmed = false;
  for (;;) {
    // The adjustments come before the geometry so that PrnGeometry is given the font and
    // orientation that will really be used. The heading then shows the resulting column count.
    FormAdjustments();
    PrnGeometry(&Printer, VariantFlags(), flags, 0);
    int end = RunWindow();
    if (end == kEndCancel) break;
    if (end == kEndPrint) {
      // If the printer does not open, the loop shows the dialog again with the choices intact, so
      // another one can be picked.
      if (OpenSelected()) {
        confirmed = true;
        break;
      }
    }
  }
  // With no printers listed the stored identity is left alone, so the earlier choice is found
  // again once the printer is back.
  if (!d.printers.empty())
    Printer.printerId = static_cast<int32_t>(PrnPrinterId(d.printers[static_cast<std::size_t>(d.selected)].c_str()));
  // The settings are saved after a cancel as well, so changes made before Esc are there the next
  // time.
  PrnSaveSettings(table, reportName);
  PrnJobSettings.variantFlags = VariantFlags();
  PrnGeometry(&Printer, PrnJobSettings.variantFlags, flags, 1);
  Printer.perPageOrientation = 0;
  std::memset(Printer.orientations, Printer.orientation, sizeof Printer.orientations);
  if (confirmed)
    ErrLogMessage(kLogFormat, kLogPrint, " %s\tT:%i Or:%i F:%i[%ix%i] Co:%i Ro:%i Le:%i To:%i X:%i Y:%i",
                  PrnJobSettings.printerName, Printer.kind, Printer.orientation, Printer.fontCode,
                  Printer.cellWidth, Printer.cellHeight, Printer.columns, Printer.rows, Printer.leftMargin,
                  Printer.topMargin, Printer.dpiX, Printer.dpiY);
  else
    ErrLogMessage(kLogText, kLogPrint, "ESC");
  g_dlg = outer;
  return confirmed ? 1 : 0;
}
