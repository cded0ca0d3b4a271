// The printouts of the accounting documents (see document_print.h).
#include "modules/records/documents/document_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/documents/document_filters.h"
#include "modules/records/documents/document_kinds.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Prints the current document, a list of the filtered documents, or a tabulogram through the
// browse. The first two load a text grid from a resource, place field values in it by row and
// column, and send ranges of its rows to the printer, so header, detail rows and footer of one
// template are printed separately. The fields are read from the current records of the shared
// table bindings, so the data printed follows the position of those tables. The menu functions end
// by handing control back to the list with browse_call.
constexpr unsigned kMsgTitle = 104;  // "Ewidencja dowodów wewnętrznych"
constexpr unsigned kMsgNoPositions = 50007;  // " Brak pozycji !"

DbfTable* Documents() { return VouchersBinding.table; }
DbfTable* Positions() { return VoucherItemsBinding.table; }
DbfField* D(const char* name) { return BoundField(&VouchersBinding, name); }
DbfField** DS(const char* name) { return BoundFieldSlot(&VouchersBinding, name); }
DbfField* P(const char* name) { return BoundField(&VoucherItemsBinding, name); }
DbfField* F(const char* name) { return BoundField(&TaxpayerBinding, name); }

// The field's bytes are taken by length, since a record field has no terminator, and then trimmed;
// a null field gives an empty text.
std::string Text(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
std::string Amount(double value, int width, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}
// ILO without trailing zeros (and without a point when it is whole).
std::string Quantity(double value) {
  // 2.5 is formatted as "2.5000" and cut to "2.5"; 10 becomes "10.0000", loses its zeros down to
  // "10." and then the point. The cut stops at the point, so the zero of 10 stays. The leading
  // blanks of the 13 columns stay too, which keeps the units digits of successive rows under each
  // other.
  std::string text = Amount(value, 13, 4);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
// A blank date prints as nothing instead of going through the date formatter.
std::string FullDate(const char* date) {
  return BufferIsEmpty(date, 8) ? std::string() : std::string(FullDateQStr(date));
}

// A print template (width x rows) loaded from its resource.
struct Page {
  // The rows lie one after another in grid without terminators, so a cell is found at row * width
  // + col.
  int width, rows;
  std::vector<char> grid;
  Page(ResourceIdFunc template_, int w, int h) : width(w), rows(h), grid(static_cast<std::size_t>(w) * h, ' ') {
    EnvLoadBinResource(grid.data(), static_cast<int>(grid.size()), template_);
    // Zero bytes left by the resource would not print as columns, so they become blanks.
    for (char& c : grid)
      if (c == 0) c = ' ';
  }
  void Put(int row, int col, const std::string& text) {
    // A cell outside the page is dropped silently. Text too long for its row is cut at the right
    // edge, because the copy would otherwise run on into the next row: at column 98 of a
    // 113-column page 15 characters fit.
    if (row < 0 || row >= rows || col < 0 || col >= width) return;
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width - col));
    std::memcpy(grid.data() + static_cast<std::size_t>(row) * width + col, text.data(), n);
  }
  // The end row is exclusive: the callers print rows 0 to 10 with (0, 11) and close a 26-row page
  // with (14, 26). Nonzero means that printing failed.
  int Print(int first, int end) const { return print_lines(grid.data(), nullptr, width, first, end, 0, -1); }
};

// The firm's lines of a page header.
void FirmLines(Page* page, int row, int addressRow) {
  DbfTable* firm = TaxpayerBinding.table;
  if (!firm) return;
  // A table that stands on no record yet is moved to its first one, so that the fields below have
  // data to show.
  if (d4recno(firm) < 1) d4go(firm, 1);
  page->Put(row, 8, Text(F("NA1")));
  page->Put(row + 1, 8, Text(F("NA2")));
  page->Put(addressRow, 8, JoinNameAddress(F("KOD"), F("POC"), F("MIA"), F("ULI"), F("NRD"), F("NRM")));
}

// Without a positive page length the limit is so high that the detail loops practically never
// break the page.
int PageLength() { return Printer.rows > 0 ? Printer.rows : 30000; }

// The positions of the current document, in their order.
template <typename Each>
int ForEachPosition(Each each) {
  // Seeks the first position by the document's REC, right-aligned in seven characters (42 gives
  // five blanks and "42"), and walks on while REK still matches. The callback gets the ordinal
  // from 1, and a nonzero answer stops the walk with -1; otherwise the count is returned, 0 for a
  // document without positions. The positions' table is left on another record with this tag
  // selected.
  DbfTable* p = Positions();
  const long rec = f4long(D("REC"));
  d4tag_select(p, VoucherItemsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", rec);
  int count = 0;
  for (int rc = d4seek_n(p, key, 7); rc == 0 && !d4eof(p) && f4long(P("REK")) == rec; rc = d4skip(p, 1)) {
    if (each(++count) != 0) return -1;
  }
  return count;
}

// One copy of the current document.
int PrintOneDocument() {
  const int type = f4int(D("TYP"));
  const bool correction = IsCorrectionType(type);
  Page page(correction ? CorrectionDocumentPrint : DocumentPrint, kDocumentPageWidth, kDocumentPageRows);
  const std::vector<char> blankPage = page.grid;
  page.Put(0, 100, FullDate(f4ptr(D("DAT"))));
  FirmLines(&page, 2, 4);
  const std::string title =
      std::string("DOWÓD "_cp) + DocumentTypeName(type) + " Nr " + Text(D("NUM"));
  // The title is centred in 106 columns starting at column 7: 30 characters start at 7 + 38 = 45.
  // A title longer than that starts at column 7.
  page.Put(6, 7 + std::max(0, (106 - static_cast<int>(title.size())) / 2), title);
  // The header rows go out before the positions are read; the rows from 14 down are filled in the
  // same page later, once the total is known.
  if (drukuj_top_margin() != 0 || page.Print(0, 11) != 0) return -1;
  double total = 0;
  int onPage = 0;
  // DAT is held as YYYYMMDD, so characters 4 and 5 are the month: "20240315" gives "03".
  const char month[3] = {f4ptr(D("DAT"))[4], f4ptr(D("DAT"))[5], 0};
  const int printed = ForEachPosition([&](int n) {
    // The position is written into a copy of the page, so its texts do not stay behind for the
    // next position or the footer.
    Page line = page;
    std::memcpy(line.grid.data() + 11 * line.width, blankPage.data() + 11 * line.width, 3 * line.width);
    int last = 14;
    if (!correction) {
      char ordinal[4];
      // The ordinal has two columns, so it wraps after 99: position 101 is printed as 1.
      std::snprintf(ordinal, sizeof ordinal, "%2d", n % 100);
      line.Put(12, 10, ordinal);
      line.Put(12, 16, Text(P("NA1")));
      line.Put(13, 16, Text(P("NA2")));
      line.Put(12, 60, Quantity(f4double(P("ILO"))));
      line.Put(12, 81, Amount(f4double(P("CEN")), 9, 2));
    } else {
      line.Put(12, 9, Text(P("NA1")));
      line.Put(12, 42, Text(P("NA2")));
      char issued[9] = "        ";
      // In a correction ILO carries a day number instead of a quantity. Zero leaves the eight
      // blanks in place, which FullDate prints as nothing.
      const long day = static_cast<long>(f4double(P("ILO")));
      if (day > 0) date4assign(issued, day);
      issued[8] = 0;
      line.Put(12, 76, FullDate(issued));
      line.Put(12, 92, month);
      if (type == 6) {
        line.Put(13, 9, "dokument zapłaty:"_cp);
        line.Put(13, 42, Text(P("RE1")));
      } else {
        // Outside type 6 row 13 has no content here, so the print range ends one row earlier.
        last = 13;
      }
    }
    line.Put(12, 98, Amount(f4double(P("WAR")), 11, 2));
    total += f4double(P("WAR"));
    if (++onPage > PageLength()) {
      onPage = 1;
      if (drukuj_form_feed() != 0 || drukuj_top_margin() != 0) return -1;
    }
    return line.Print(11, last);
  });
  if (printed < 0) return -1;
  // The total is summed from the WAR values just printed, not read from RAZ, and is rounded once
  // at the end.
  page.Put(15, 98, Amount(ROUND(total, 2), 11, 2));
  page.Put(18, 14, Text(D("UWA")));
  page.Put(20, 75, Text(D("NA1")));
  page.Put(21, 75, Text(D("NA2")));
  // A document without an entry number in the book keeps the template's own text here.
  if (f4long(D("LPO")) != 0) page.Put(24, 30, std::to_string(f4long(D("LPO"))));
  if (page.Print(14, 26) != 0 || drukuj_form_feed() != 0) return -1;
  return 0;
}

bool Accepted(FilterDefinition* f) {
  // The window has no result to test; the stored mark of the filter tells whether the user
  // confirmed it.
  OpenFiltersWindow(f);
  return f->stored != 0;
}

}  // namespace

void DefineDocumentTabulogram(TabuColumn* buffer, int bytes) {
  ResetTabuDefinition(buffer, bytes);
  DefineTabuColumn("numer", nullptr, DS("NUM"), kTabuChosen, 1);
  DefineTabuColumn("data", nullptr, DS("DAT"), kTabuChosen, 2);
  DefineTabuColumn("osoba", nullptr, DS("NA1"), kTabuChosen, 3);
  DefineTabuColumn("osoba", nullptr, DS("NA2"), kTabuChosen, 4);
  DefineTabuColumn("razem", nullptr, DS("RAZ"), kTabuChosen | kTabuSummed, 5);
  DefineTabuColumn("lp. księgi"_cp, nullptr, DS("LPO"), kTabuChosen, 6);
}

int PrintDocumentItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Documents();
  if (!t || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t current = d4recno(t);
  // The positions are counted with a callback that does nothing, so that a document without any is
  // reported before a print job is started.
  if (ForEachPosition([](int) { return 0; }) <= 0) {
    Informacja(MSGID(kMsgNoPositions));
    return browse_call(0, current);
  }
  // The document stays locked through all its copies; when the lock is not obtained, nothing is
  // printed.
  if (go_and_lock(t, current) != 0) return browse_call(0, current);
  if (init_prn(t, "DOW", "DOWÓD"_cp, kDocumentPageWidth, 0) == 0) {
    Environment* env = EnvCurrent();
    // One copy is printed before copiesLeft is looked at, so the counter holds the further copies:
    // 2 gives three printouts. A failed copy ends the loop.
    for (;;) {
      if (PrintOneDocument() != 0) break;
      if (env->copiesLeft <= 0) break;
      --env->copiesLeft;
    }
  }
  deinit_prn();
  d4unlock(t);
  return browse_call(0, current);
}

int PrintDocumentListItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Documents();
  FilterDefinition* f = DocumentFilters();
  if (!t || !b || !f) return 0;
  const int32_t current = d4recno(t);
  if (!Accepted(f)) return browse_call(0, current);
  char filterText[256] = {};
  MakeFilterStatusString(f, filterText);
  if (init_prn(t, "DWZ", "DOWÓD"_cp, kListPageWidth, 0) == 0) {
    Environment* env = EnvCurrent();
    // The list is read in the order of tag 1, and the tag selected before is put back after the
    // last copy.
    DbfTag* saved = d4tag_selected(t);
    d4tag_select(t, VouchersBinding.tags[1]);
    // One pass is one complete copy, with the ordinals and the total starting again from zero.
    for (bool ok = true; ok;) {
      Page page(DocumentListPrint, kListPageWidth, kListPageRows);
      // The untouched template serves as the source of the detail rows and the footer, so header
      // values are not mixed into them.
      const Page blank = page;
      page.Put(0, 108, FullDate(get_cur_das(0)));
      FirmLines(&page, 1, 3);
      page.Put(7, 8, filterText);
      ok = drukuj_top_margin() == 0 && page.Print(0, 11) == 0;
      double total = 0;
      int n = 0, onPage = 0;
      for (int rc = d4top(t); ok && rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
        // Records for which the filter answers anything but 45 are skipped before the ordinal and
        // the total are changed.
        if (FilterFunction(f) != 45) continue;
        Page row = blank;
        char ordinal[8];
        std::snprintf(ordinal, sizeof ordinal, "%4d", ++n);
        row.Put(12, 8, ordinal);
        row.Put(12, 14, Text(D("NUM")));
        row.Put(12, 27, FullDate(f4ptr(D("DAT"))));
        row.Put(12, 41, Text(D("NA1")));
        row.Put(13, 41, Text(D("NA2")));
        row.Put(12, 74, Text(D("UWA")));
        row.Put(12, 107, Amount(f4double(D("RAZ")), 11, 2));
        total += f4double(D("RAZ"));
        // The second row is printed only when NA2 has text, so a record takes one or two rows.
        ok = row.Print(12, Text(D("NA2")).empty() ? 13 : 14) == 0;
        // The break follows the record that fills the page: template row 11 is printed, then the
        // feed. When that was the last record, the footer lands on the new page.
        if (ok && ++onPage >= PageLength()) {
          onPage = 0;
          ok = blank.Print(11, 12) == 0 && drukuj_form_feed() == 0 && drukuj_top_margin() == 0;
        }
      }
      if (!ok) break;
      Page end = blank;
      end.Put(15, 107, Amount(ROUND(total, 2), 11, 2));
      ok = end.Print(14, 18) == 0 && drukuj_form_feed() == 0;
      if (!ok || env->copiesLeft <= 0) break;
      --env->copiesLeft;
    }
    d4tag_select(t, saved);
  }
  deinit_prn();
  AskResetFilter(f);
  return browse_call(0, current);
}

int PrintDocumentTabulogramItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  FilterDefinition* f = DocumentFilters();
  if (!b || !f) return 0;
  if (!Accepted(f)) return browse_call(0, 0);
  static char subtitle[256];
  subtitle[0] = 0;
  MakeFilterStatusString(f, subtitle);
  // Static because the browse keeps the pointer: printTitle is still set after this function
  // returns, while printSubtitle is cleared below.
  static char title[96];
  std::snprintf(title, sizeof title, "%s %d", RcQStr(kMsgTitle), EnvCurrent()->workingYear);
  b->printTitle = title;
  b->printSubtitle = subtitle;
  browse_drukuj(0);
  b->printSubtitle = nullptr;
  return browse_call(0, 0);
}
