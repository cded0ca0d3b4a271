// The page of a note (see note_print.h).
#include "modules/records/notes/note_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/print/words.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/notes/note_window.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Lays out the current note as a fixed page of characters in two layers, the template's labels and
// the note's values, and shows or prints it. BuildNotePage loads the template and calls FillHalf
// twice, once for each half of the page. PrintNote first settles the records, then merges the
// layers for the preview and prints on F2. N and P read the current records of the notes and
// taxpayer tables, so both must be in place before a page is built.
DbfField* N(const char* name) { return BoundField(&DebitNotesBinding, name); }
DbfField* P(const char* name) { return BoundField(&TaxpayerBinding, name); }

// Text of blanks alone becomes empty: find_last_not_of then gives npos, and adding 1 wraps it to
// 0, so everything is erased.
std::string Trimmed(const std::string& text) {
  std::string s = text;
  s.erase(s.find_last_not_of(' ') + 1);
  std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}
std::string FieldText(DbfField* f) { return f ? Trimmed(FldQStr(f, 0)) : std::string(); }
// Keeps the field's full stored width. Numbers stand right-aligned in it, so amounts line up in
// their column, where FieldText would shift them left.
std::string Stored(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string FullDate(DbfField* f) { return f ? std::string(FullDateQStr(f4ptr(f))) : std::string(); }
std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Indexed by TYP; entry 0 serves a kind outside 1 to 3 and leaves the name blank.
const char* const kKindNames[] = {"", "OBCIĄŻENIOWA"_cp, "UZNANIOWA", "ODSETKOWA"};

// The two layers of the page.
struct NotePage {
  std::vector<char>* labels;
  std::vector<char>* values;
  int top = 0;  // of the half being filled
  void Put(std::vector<char>* layer, int row, int col, const std::string& text) {
    row += top;
    if (row < 0 || row >= kNotePageRows || col < 0 || col >= kNotePageWidth) return;
    // Cuts the text at the page's right edge, so that it cannot run into the next row: at column
    // 105 at most 19 characters are written.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(kNotePageWidth - col));
    std::memcpy(layer->data() + row * kNotePageWidth + col, text.data(), n);
  }
  void Value(int row, int col, const std::string& text) { Put(values, row, col, text); }
  void Label(int row, int col, const std::string& text) { Put(labels, row, col, text); }
  void BlankLabelRow(int row) { Put(labels, row, 0, std::string(kNotePageWidth, ' ')); }
};

// Splits the words into two lines of at most `width` characters at a blank.
void WordLines(const std::string& words, int width, std::string* first, std::string* second) {
  std::string text = Trimmed(words);
  if (static_cast<int>(text.size()) <= width) {
    *first = text;
    second->clear();
    return;
  }
  // The search starts at index `width` itself, so a blank right after a full line still counts:
  // with width 109 and a blank at index 109, the first line keeps all 109 characters.
  std::size_t cut = text.rfind(' ', static_cast<std::size_t>(width));
  // Without a usable blank the text is cut hard at the width. Whatever exceeds the second line is
  // dropped.
  if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
  *first = text.substr(0, cut);
  *second = Trimmed(text.substr(cut)).substr(0, static_cast<std::size_t>(width));
}

// Rows are counted within the half, and Put adds `top`. The columns are tied to the templates, so
// a change of a template's layout must be followed here.
void FillHalf(NotePage* p, bool plnLine) {
  const long kind = f4long(N("TYP"));
  p->Value(1, 3, FieldText(P("NA1")));
  p->Value(2, 3, FieldText(P("NA2")));
  p->Value(1, 91, Trimmed(RegisterOptions.issuePlace) + ", " + FullDate(N("DAT")));
  p->Value(3, 3, JoinNameAddress(P("KOD"), P("POC"), P("MIA"), P("ULI"), P("NRD"), P("NRM")));
  const std::string nip = FieldText(P("NIP"));
  if (!nip.empty()) {
    p->Value(3, 96, nip);
  } else {
    p->Value(3, 96, FieldText(P("NRPF")));
    // Written over the template's own label at this spot, when the taxpayer has no NIP and the
    // other number is printed in its place.
    p->Label(3, 89, "PESEL");
  }
  // The title, centred in columns 3 to 123.
  std::string title = "NOTA " + std::string(kKindNames[kind >= 1 && kind <= 3 ? kind : 0]) + " nr " +
                      DocumentNumberText(N("PRE"), N("NUM"), N("POS"));
  const int span = 121;
  // A title of 41 characters starts at 3 + (121 - 41) / 2 = 43. One longer than the span starts at
  // column 3 and is cut by Put.
  const int left = 3 + std::max(0, (span - static_cast<int>(title.size())) / 2);
  p->Value(5, left, title);
  p->Value(7, 8, FieldText(N("NA1")));
  p->Value(8, 8, FieldText(N("NA2")));
  std::string address;
  for (const char* f : {"KOP", "MIA", "ULI"}) {
    std::string part = FieldText(N(f));
    // Empty parts are passed over, so a missing one leaves no double blank in the address.
    if (part.empty()) continue;
    if (!address.empty()) address += ' ';
    address += part;
  }
  p->Value(9, 8, address);
  p->Value(9, 96, FieldText(N("NIP")));
  if (LooksLikePesel(N("NIP"))) p->Label(9, 89, "PESEL");
  const std::string currency = FieldText(N("WAL"));
  std::string line1, line2;
  if (kind != kInterestNote) {
    // The debit and credit kinds share a template with an amount column on either side: debit on
    // the left, credit on the right, with the currency 12 columns further.
    const int col = kind == kDebitNote ? 6 : 105;
    p->Value(14, col, Stored(N("KWO")));
    p->Value(14, col + 12, currency);
    for (int i = 1; i <= 5; ++i) {
      // Builds the names OP1 to OP5, printed in rows 14 to 18.
      char name[4] = {'O', 'P', static_cast<char>('0' + i), 0};
      p->Value(13 + i, 24, FieldText(N(name)));
    }
    // The words start at column 12, so lines of 109 characters end within the page's 124.
    WordLines(slownie(f4double(N("KWO")), currency.c_str()), 109, &line1, &line2);
    p->Value(20, 12, line1);
    p->Value(21, 12, line2);
    if (plnLine) {
      p->Value(22, 3, "kwota w PLN");
      p->Value(22, 16, TwoDecimals(f4double(N("KZA"))));
    }
  } else {
    const double interest = f4double(N("ODS"));
    p->Value(12, 55, TwoDecimals(interest) + " " + currency + ".");
    WordLines(slownie(interest, currency.c_str()), 109, &line1, &line2);
    p->Value(13, 12, line1);
    p->Value(14, 12, line2);
    if (plnLine) {
      p->Value(15, 3, "kwota w PLN");
      // KZA cannot be used here: on an interest note it converts KWO, which includes the amount
      // due, while this line is for the interest alone. An interest of 10.50 at a rate of 4.2512
      // gives 44.6376, printed as 44.64.
      p->Value(15, 16, TwoDecimals(std::round(interest * f4double(N("KUR")) * 100.0) / 100.0));
    }
    p->Value(20, 8, FieldText(N("FAK")));
    p->Value(20, 50, FullDate(N("FDA")));
    p->Value(20, 62, Stored(N("NAL")));
    p->Value(20, 75, FullDate(N("FDP")));
    p->Value(20, 87, FullDate(N("DOD")));
    p->Value(20, 101, Stored(N("ILD")));
    p->Value(20, 108, TwoDecimals(interest));
  }
  if (kind != kCreditNote) {
    p->Value(23, 57, FieldText(N("KON")));
    p->Value(23, 104, FullDate(N("DPL")));
  } else {
    // The template shared with debit notes has labels for the account and payment date in this
    // row. A credit note prints neither, so the labels are blanked.
    p->BlankLabelRow(23);
  }
  p->Value(25, 82, FieldText(N("WYS")));
}

}  // namespace

void BuildNotePage(bool plnLine, std::vector<char>* labels, std::vector<char>* values) {
  const std::size_t size = static_cast<std::size_t>(kNotePageRows) * kNotePageWidth;
  labels->assign(size, ' ');
  values->assign(size, ' ');
  const bool interest = f4long(N("TYP")) == kInterestNote;
  // The template must be loaded before FillHalf runs, because FillHalf changes some of its labels.
  EnvLoadBinResource(labels->data(), static_cast<int>(size), interest ? InterestNotePrint : DebitCreditNotePrint);
  for (char& c : *labels)
    if (c == 0) c = ' ';
  NotePage page{labels, values};
  page.top = 0;
  FillHalf(&page, plnLine);
  // The second half repeats the same rows 33 lower; its last row, 25, lands on row 58 of the
  // page's 63.
  page.top = 33;
  FillHalf(&page, plnLine);
}

int PrintNote() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = DebitNotesBinding.table;
  if (!t || (b && EmptyBrowseWarning(b) != 0)) return 0;
  bool plnLine = false;
  // Any answer but Esc prints the PLN line. A blank currency is not "PLN" either, so it raises the
  // question too.
  if (FieldText(N("WAL")) != "PLN") plnLine = Pytanie("Czy drukować kwotę w PLN ?"_cp) != kKeyEsc;
  const int32_t record = d4recno(t);
  // The note stays locked from here until the preview and any printing are over. If the lock
  // fails, nothing is shown.
  if (go_and_lock(t, record) != 0) return 0;
  // A taxpayer table not yet standing on a record is moved to its first, since P reads the firm's
  // data from the current record.
  if (TaxpayerBinding.table && d4recno(TaxpayerBinding.table) < 1) d4go(TaxpayerBinding.table, 1);
  std::vector<char> labels, values;
  BuildNotePage(plnLine, &labels, &values);
  // The preview shows both layers as one page; F2 prints the labels with
  // the values in the bold pass.
  std::vector<char> shown = labels;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (values[i] != ' ') shown[i] = values[i];
  // The preview gets an empty bold layer, as the values are already merged into the page shown.
  std::vector<char> bold(shown.size(), ' ');
  const int key = edytuj_memory(shown.data(), bold.data(), kNotePageRows, kNotePageWidth, "NOTA", 1, 1, 0);
  if (key == kKeyF2) {
    if (init_prn(t, "NOT", "NOTA", kNotePageWidth, 0) == 0)
      PrintTextPageCopies(shown.data(), values.data(), kNotePageWidth, kNotePageRows);
    deinit_prn();
  }
  d4unlock(t);
  // Without a browse the note can still be printed; there is then no list to return to.
  if (b) browse_call(0, record);
  return 0;
}
