/*
 * Keeps the print options of the declarations in one global record and runs the dialog that edits
 * them. A table built from three key lists gives each key its type, and both the load and the save
 * walk the keys by it, so they agree on what is stored. The public dialog functions differ only in
 * how they fill a Screen; RunDialog then loads the record, shows the dialog and saves. The load
 * refills the record in place, so pointers into it stay valid across the dialog.
 */
#include "common/decl/decl_options.h"

#include <array>
#include <cstring>

#include "common/tables/option_list.h"
#include "common/tables/options.h"
#include "common/tables/settings.h"
#include "env/print/dekl_options.h"
#include "env/program/environment.h"

DeclarationOptionsRecord DeclarationOptions;

namespace {

// Text keys and their sizes.
struct TextKey {
  int key;
  // Without the terminating zero. It must stay below kDeclOptionTextSize, because the save copies
  // this many characters into a zeroed buffer of that size.
  int size;  // characters
};
constexpr TextKey kTexts[] = {{1, 30}, {2, 30}, {32, 30}, {128, 10}, {133, 10}, {159, 10}};

// Flags: the form flags of every printout, the correction flags, the
// zero-values flag and the flags kept for no printout.
constexpr int kFlags[] = {41,  45,  101, 129, 134, 156, 157, 191, 194, 199, 204, 209, 212, 215, 224,
                          234, 241, 253, 254, 259, 264, 269, 274, 282, 291, 316, 37,  38,  39,  42,
                          43,  121, 144, 158, 168, 177, 182, 327, 88,  89};

// Integer keys as runs from..to.
constexpr std::array<int, 2> kIntRuns[] = {
    {46, 63},   {64, 66},   {67, 67},   {68, 70},   {71, 71},   {72, 75},   {76, 83},   {84, 87},
    {122, 127}, {130, 131}, {135, 136}, {138, 143}, {148, 155}, {160, 167}, {169, 176}, {178, 181},
    {183, 190}, {192, 193}, {195, 198}, {200, 203}, {205, 208}, {210, 211}, {213, 214}, {218, 223},
    {225, 233}, {235, 240}, {242, 252}, {255, 258}, {260, 263}, {265, 268}, {270, 273}, {275, 281},
    {283, 290}, {292, 315}, {317, 326}, {328, 369},
};

// The type of each key: 'C' text, 'F' flag, 'I' integer, 0 for a key in no list. The constructor
// indexes without a check, so every listed key must be below kDeclOptionKeys. The lists are
// applied in turn, so a key put in two of them takes the later type; an integer run would override
// a flag.
struct KindTable {
  char kind[kDeclOptionKeys] = {};
  int8_t size[kDeclOptionKeys] = {};
  KindTable() {
    for (const TextKey& t : kTexts) {
      kind[t.key] = 'C';
      size[t.key] = static_cast<int8_t>(t.size);
    }
    for (int k : kFlags) kind[k] = 'F';
    for (const auto& run : kIntRuns)
      for (int k = run[0]; k <= run[1]; ++k) kind[k] = 'I';
  }
};
// Built on the first call and constant afterwards.
const KindTable& Kinds() {
  static const KindTable table;
  return table;
}

int WorkingYear() { return MainOptions.workingYear; }

}  // namespace

char DeclOptionKind(int key) { return key > 0 && key < kDeclOptionKeys ? Kinds().kind[key] : 0; }
// 0 for flags and integers too, since only the text list sets a size.
int DeclOptionTextSize(int key) { return key > 0 && key < kDeclOptionKeys ? Kinds().size[key] : 0; }

// Tells whether a key is in use in the given year. With working year 2015, key 292 is skipped by
// load and save alike: its number stays zero in the record and its stored value is left as it was.
// Key 294 has no year limit and depends on its type alone.
int DeclOptionInYear(int key, int year) {
  if (key == 292 || key == 293) return year >= 2016;
  if (key == 340 || key == 341) return year >= 2022;
  return DeclOptionKind(key) != 0;
}

int OpenDeclarationOptionsTable(ParamTable* table, int mode) {
  return ParamOpenStore(table, kStoreDeclarationOptions, 0, mode);
}

// Reads every key of the working year into the global record. When the store does not open the
// record keeps its former content; otherwise the result is that of closing the store.
int LoadDeclarationOptions() {
  ParamTable store{};
  if (OpenDeclarationOptionsTable(&store, 0) != 0) return -1;
  DeclarationOptionsRecord& o = DeclarationOptions;
  // Keys skipped below are not assigned, so this is what keeps values of an earlier load out of
  // them.
  std::memset(&o, 0, sizeof o);
  const int year = WorkingYear();
  for (int key = 1; key < kDeclOptionKeys; ++key) {
    if (!DeclOptionInYear(key, year)) continue;
    switch (DeclOptionKind(key)) {
      // One more than the size leaves room for the terminating zero: a text of 30 characters is
      // read with 31.
      case 'C': ParamGetString(&store, key, o.text[key], DeclOptionTextSize(key) + 1, nullptr); break;
      // 'T' is handed over for the zero-values flag and 'N' for every other flag.
      case 'F': ParamGetChar(&store, key, &o.flag[key], key == kDeclPrintZeros ? 'T' : 'N'); break;
      case 'I': ParamGetInt(&store, key, &o.number[key], 0); break;
      default: break;
    }
  }
  return ClosePass(&store);
}

// Writes back every key of the working year, changed or not, so the record must have been loaded
// first; otherwise stored options would be replaced by whatever it holds.
int SaveDeclarationOptions() {
  ParamTable store{};
  if (OpenDeclarationOptionsTable(&store, 0) != 0) return -1;
  const DeclarationOptionsRecord& o = DeclarationOptions;
  const int year = WorkingYear();
  for (int key = 1; key < kDeclOptionKeys; ++key) {
    if (!DeclOptionInYear(key, year)) continue;
    switch (DeclOptionKind(key)) {
      case 'C': {
        char text[kDeclOptionTextSize] = {};
        // Copies by size rather than up to a zero, so a field filled to its last character still
        // ends properly in the local buffer.
        std::memcpy(text, o.text[key], static_cast<size_t>(DeclOptionTextSize(key)));
        ParamPutString(&store, key, text);
        break;
      }
      case 'F': {
        // A zero flag is written as a blank, so the stored text is always one character long.
        char text[2] = {o.flag[key] ? o.flag[key] : ' ', 0};
        ParamPutString(&store, key, text);
        break;
      }
      case 'I': ParamPutInt(&store, key, &o.number[key]); break;
      default: break;
    }
  }
  return ClosePass(&store);
}

namespace {

// The screen's arguments of one dialog.
struct Screen {
  // What a dialog does not set stays null or 0 and is passed on that way. A dialog with 7 shifts,
  // for example, leaves x[7] to x[10] and y[7] to y[10] null.
  const char* title = nullptr;
  char* payment[4] = {};
  char* surname = nullptr;
  char* firstName = nullptr;
  char* fillDate = nullptr;
  char* sendDate = nullptr;
  char* form = nullptr;
  int* first = nullptr;
  int* last = nullptr;
  char* correction = nullptr;
  int* x[11] = {};
  int* y[11] = {};
  int pages = 0;
  // Equals pages except in DeclPrintOptionsShort, which sets it apart.
  int formPages = 0;
  char* zeros = nullptr;
  int rangeKind = 0;
};

// Load, run the screen, save whatever it left (Esc included).
int RunDialog(const Screen& s) {
  // A failed load shows no dialog, since saving afterwards would write a record that was not read
  // properly.
  if (LoadDeclarationOptions() != 0) return 0;
  int result = zrob_opcje_dekl(s.title, s.payment[0], s.payment[1], s.payment[2], s.payment[3], s.surname,
                               s.firstName, s.fillDate, s.sendDate, s.form, s.first, s.last, s.correction, s.x[0],
                               s.x[1], s.x[2], s.x[3], s.x[4], s.x[5], s.x[6], s.x[7], s.x[8], s.x[9], s.x[10],
                               s.y[0], s.y[1], s.y[2], s.y[3], s.y[4], s.y[5], s.y[6], s.y[7], s.y[8], s.y[9],
                               s.y[10], s.pages, s.formPages, s.zeros, s.rangeKind);
  // The dialog's result reaches the caller only when the save succeeded; otherwise it is 0.
  if (SaveDeclarationOptions() != 0) return 0;
  return result;
}

// Fills the first `count` slots, at most 11; the caller's arrays must have that many entries. A
// null array gives null slots.
void Shifts(Screen& s, int* x[], int* y[], int count) {
  for (int i = 0; i < count; ++i) {
    s.x[i] = x ? x[i] : nullptr;
    s.y[i] = y ? y[i] : nullptr;
  }
}

void Issuer(Screen& s, char* payment[4], char* surname, char* firstName, char* fillDate, char* sendDate) {
  for (int i = 0; i < 4; ++i) s.payment[i] = payment ? payment[i] : nullptr;
  s.surname = surname;
  s.firstName = firstName;
  s.fillDate = fillDate;
  s.sendDate = sendDate;
}

Screen Pages(const char* title, char* form, int* first, int* last, char* correction, int pages, char* zeros) {
  Screen s;
  s.title = title;
  s.form = form;
  s.first = first;
  s.last = last;
  s.correction = correction;
  s.pages = s.formPages = pages;
  s.zeros = zeros;
  return s;
}

// The issuer's fields of the dialogs that ask them.
struct IssuerFields {
  char** payment;
  char *surname, *firstName, *fillDate, *sendDate;
};

// The pages' dialog with `count` shifts (and the issuer's fields when
// given), run; the dialog's result.
int ShiftedPages(const char* title, char* form, int* first, int* last, char* correction, int* x[], int* y[],
                 int count, int pages, char* zeros, const IssuerFields* issuer = nullptr) {
  Screen s = Pages(title, form, first, last, correction, pages, zeros);
  if (issuer)
    Issuer(s, issuer->payment, issuer->surname, issuer->firstName, issuer->fillDate, issuer->sendDate);
  Shifts(s, x, y, count);
  return RunDialog(s);
}

}  // namespace

int DeclPrintOptionsFull(const char* title, char* form, int* first, int* last, char* correction, int* x[11],
                         int* y[11], int pages, char* zeros) {
  return ShiftedPages(title, form, first, last, correction, x, y, 11, pages, zeros);
}

int DeclPrintOptionsForm(const char* title, char* form, int* first, int* last, char* correction, int* x[10],
                         int* y[10], int pages, char* zeros) {
  return ShiftedPages(title, form, first, last, correction, x, y, 10, pages, zeros);
}

int DeclPrintOptionsPages(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                          char* sendDate, char* form, int* first, int* last, char* correction, int* x[7], int* y[7],
                          int pages, char* zeros) {
  // Holds only pointers, read before ShiftedPages returns, so a local is enough.
  const IssuerFields issuer{payment, surname, firstName, fillDate, sendDate};
  return ShiftedPages(title, form, first, last, correction, x, y, 7, pages, zeros, &issuer);
}

int DeclPrintOptions(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                     char* sendDate, char* form, int* first, int* last, char* correction, int* x[6], int* y[6],
                     int pages, char* zeros) {
  const IssuerFields issuer{payment, surname, firstName, fillDate, sendDate};
  return ShiftedPages(title, form, first, last, correction, x, y, 6, pages, zeros, &issuer);
}

// Has two shifts in each direction, given singly instead of as arrays, and is the only dialog that
// sets a range kind.
int DeclPrintOptionsShort(const char* title, char* form, int* first, int* last, char* correction, int* x1, int* x2,
                          int* y1, int* y2, int pages, int formPages, char* zeros, int rangeKind) {
  Screen s = Pages(title, form, first, last, correction, pages, zeros);
  s.formPages = formPages;
  s.rangeKind = rangeKind;
  s.x[0] = x1;
  s.x[1] = x2;
  s.y[0] = y1;
  s.y[1] = y2;
  return RunDialog(s);
}

int DeclPrintOptionsWZ(const char* title, char* payment[4], char* surname, char* firstName, char* fillDate,
                       char* sendDate, char* form, int* first, int* last, char* correction, int* x[6], int* y[6],
                       int type, char* zeros) {
  // The entries of x and y used by types 2, 3 and 4, in slot order; -1 ends a row. Type 3 puts
  // entries 0, 2 and 3 into slots 0, 1 and 2 and leaves slot 3 null. The highest entry is 5, hence
  // arrays of six.
  static constexpr int kPagesOfType[3][4] = {{0, 1, -1, -1}, {0, 2, 3, -1}, {0, 3, 4, 5}};
  // The type also serves as both page counts.
  Screen s = Pages(title, form, first, last, correction, type, zeros);
  Issuer(s, payment, surname, firstName, fillDate, sendDate);
  // Any other type would index outside the table; its dialog runs without shifts.
  if (type >= 2 && type <= 4)
    for (int row = 0; row < 4; ++row) {
      int page = kPagesOfType[type - 2][row];
      if (page < 0) break;
      s.x[row] = x ? x[page] : nullptr;
      s.y[row] = y ? y[page] : nullptr;
    }
  return RunDialog(s);
}
