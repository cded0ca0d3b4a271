// The goods notes WZ and PZ (see goods_notes.h).  The two notes are one
// printout driven by the note's row of the table below: the sales document
// and its positions for the WZ, the purchase document and its positions for
// the PZ, with the rows and texts of each page.
#include "modules/vat/documents/goods_notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/docprint/print_page.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/purchase_print_parts.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "platform/keys.h"

using namespace docprint;

namespace {

enum : unsigned {
  kMsgDateLabel = 36,        // "data wystawienia.."
  kMsgNoGoods = 38,          // "Brak towarów na dokumencie."
  kMsgNumberUsed = 20155,    // "Podany numer już istnieje!"
  kMsgNoPositions = 50007,   // " Brak pozycji !"
};

int IssueNoteTemplate() { return VatResource<31>(); }
int ReceiptNoteTemplate() { return VatResource<36>(); }

enum : int {
  kWidth = 131, kNumberWidth = 5,
  // Columns of a position and of the sums.
  kColNumber = 3, kColName = 7, kSymbolEnd = 48, kColUnit = 48, kColQuantity = 55, kColDiscount = 49,
  kColDiscountRate = 61, kColPrice = 70, kColValue = 83, kColRate = 98, kColVat = 102, kColOther = 117,
  kTotalLabelEnd = 81,
};

// One note: its document table and positions, its texts and the rows of
// its page.
struct NoteKind {
  int note;
  bool sales;
  const char* windowTitle;
  unsigned numberLabel;       // the window's label of the number
  unsigned refusedKind;       // "Do tego dokumentu nie ma wydruku WZ." / PZ
  unsigned jobTitle;          // "Dowód wydania WZ (%s)" / PZ
  unsigned title;             // "DOWÓD WYDANIA WZ nr" / PZ
  const char* formGross;
  const char* formNet;
  ResourceIdFunc templ;
  int rows;
  int pageNumberRow;          // also the continuation header's row
  int captionRow;             // the price basis under the column heads
  int headerEnd;              // rows 0 to headerEnd - 1 are the header
  int itemRow;
  int ruleRow;
  int totalRow;
  int end;                    // the totals print rows ruleRow to end - 1
};

const NoteKind kIssue = {kGoodsIssueNote, true, "Wydruk WZ", 3001, 37, 39, 41, "WZB", "WZN", IssueNoteTemplate,
                         32, 16, 19, 21, 21, 28, 29, 32};
const NoteKind kReceipt = {kGoodsReceiptNote, false, "Wydruk PZ", 3002, 43, 40, 42, "PZB", "PZN",
                           ReceiptNoteTemplate, 30, 14, 17, 19, 19, 26, 27, 30};

const NoteKind& KindOf(int note) { return note == kGoodsIssueNote ? kIssue : kReceipt; }

// ---- the document of a note ------------------------------------------------------------------

DbfTable* Docs(const NoteKind& k) { return k.sales ? SalesTable() : PurchaseTable(); }
DbfField* NumberField(const NoteKind& k) { return k.sales ? SalesDoc(kSdNWZ) : PurchaseDoc(kPdNPZ); }
DbfField* DateField(const NoteKind& k) { return k.sales ? SalesDoc(kSdDWZ) : PurchaseDoc(kPdDPZ); }
int DocKind(const NoteKind& k) { return k.sales ? SdInt(kSdTYV) : PdInt(kPdTYV); }
long DocRecord(const NoteKind& k) { return k.sales ? SdInt(kSdREC) : PdInt(kPdREC); }
bool GrossBasis(const NoteKind& k) { return (k.sales ? SdInt(kSdTRY) : PdInt(kPdTRY)) == 2; }
double DocVatRate(const NoteKind& k) { return FldKurs(k.sales ? SalesDoc(kSdKVA) : PurchaseDoc(kPdKVA)); }

bool RefusedKind(const NoteKind& k, int kind) {
  return k.sales ? kind == kSaleFK || kind == kSaleRK || kind == kSaleBR
                 : kind == kPurchaseFK || kind == kPurchaseRK;
}

TableBinding* Items(const NoteKind& k) { return k.sales ? &SalesItemsBinding : &PurchaseItemsBinding; }
DbfField* Item(const NoteKind& k, const char* name) { return BoundField(Items(k), name); }

// The first position of the document, current: true when there is one.
bool FirstPosition(const NoteKind& k, long document) {
  int rc = k.sales ? SeekSalesItemsByDocument(document) : SeekPurchaseItemsByDocument(document);
  return rc == 0 && f4long(Item(k, "REK")) == document;
}
// The next position of the document, current: true when there is one.
bool NextPosition(const NoteKind& k, long document) {
  DbfTable* t = Items(k)->table;
  return d4skip(t, 1) == 0 && !d4eof(t) && f4long(Item(k, "REK")) == document;
}
bool GoodsPosition(const NoteKind& k) { return f4long(Item(k, "ZRP")) == 1; }

// The first goods position of the document, current: true when there is one.
bool FirstGoodsPosition(const NoteKind& k, long document) {
  for (bool more = FirstPosition(k, document); more; more = NextPosition(k, document))
    if (GoodsPosition(k)) return true;
  return false;
}

// The note number a field holds: its digits, or 0 when it holds anything
// else.
long NoteNumberOf(DbfField* field) {
  std::string text = FieldText(field);
  if (text.empty() || text.size() > 9) return 0;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::atol(text.c_str());
}

// The record the browse points at (0 for an empty list).
int32_t PointedDocument(const NoteKind& k) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Docs(k);
  if (!b || !t || b->empty || d4eof(t) || d4recno(t) < 1) return 0;
  return d4recno(t);
}

// ---- the number ------------------------------------------------------------------------------

struct NumberScan {
  const NoteKind* kind;
  long number;
  int32_t own;
  long highest;
  bool used;
};
// Runs `visit` over every document of the note's table (record order); the
// table's current record and buffer are kept.  0, or -1 when the table
// could not be read.
int ScanDocuments(const NoteKind& k, void (*visit)(NumberScan*), NumberScan* state) {
  DbfTable* t = Docs(k);
  if (!t) return -1;
  TableScan scan{};
  int rc = InitDbScan(&scan, t, nullptr, 0, kScanSaveRecord | kScanRecordOrder | kScanTop);
  int result = rc == 0 || rc == 1 ? 0 : -1;
  for (bool more = rc == 0; more;) {
    visit(state);
    int step = x4skip(&scan, 1);
    if (step != 0 && step != 3) result = -1;
    more = step == 0;
  }
  DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  return result;
}

void VisitUsed(NumberScan* s) {
  const NoteKind& k = *s->kind;
  if (s->used || d4recno(Docs(k)) == s->own) return;
  if (k.sales && DocKind(k) == kSalePF) return;
  if (NoteNumberOf(NumberField(k)) == s->number) s->used = true;
}

void VisitHighest(NumberScan* s) { s->highest = std::max(s->highest, NoteNumberOf(NumberField(*s->kind))); }

// ---- the window ------------------------------------------------------------------------------

struct NoteWindow {
  const NoteKind* kind;
  char date[9];
  long number;
};
NoteWindow* g_window = nullptr;

int NumberFieldCheck(EntryField*) {
  if (!g_window) return 0;
  if (g_window->number <= 0) return -1;
  return GoodsNoteNumberUsed(g_window->kind->note, g_window->number, 1, kMsgNumberUsed) ? -1 : 0;
}

// The window "Wydruk WZ" (PZ): the note's date and number.  True on F2.
bool AskNote(NoteWindow* w) {
  const NoteKind& k = *w->kind;
  g_window = w;
  int previous = w4select(-1);
  int key = kKeyEsc;
  int window = DefineWprowadzWindow(12, 15, 5, 50, k.windowTitle, nullptr, 0);
  if (window >= 0) {
    w4activate(window);
    w4(1, 1, EnvFindString(MSGID(kMsgDateLabel)));
    g4date(1, 20, w->date);
    g4picture("DD-MM/YY");
    g4valid(test_daty_niepustej);
    w4(2, 1, EnvFindString(MSGID(k.numberLabel)));
    g4long(2, 20, &w->number);
    g4picture("99999");
    g4valid(NumberFieldCheck);
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = g4read();
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  g_window = nullptr;
  return key == kKeyF2;
}

// Stores the note's number and date in the document record `rec` under the
// lock of the whole table, the number checked free under it.  1 stored, 0
// the number is taken (the user was told), -1 the table could not be locked
// or written.
int StoreNote(const NoteKind& k, int32_t rec, const NoteWindow& w) {
  DbfTable* t = Docs(k);
  if (set_lock(t, -1) != 0) return -1;
  int result = -1;
  if (d4go(t, rec) == 0) {
    if (GoodsNoteNumberUsed(k.note, w.number, 1, kMsgNumberUsed)) {
      result = 0;
    } else {
      char text[16];
      std::snprintf(text, sizeof text, "%*ld", kNumberWidth, w.number);
      FldCopyString(NumberField(k), text);
      ToFieldCopyMem(DateField(k), w.date, 8);
      set_pass_inf(1, k.sales ? SalesDoc(kSdINF) : PurchaseDoc(kPdINF));
      d4changed(t, 1);
      if (d4write(t, rec) == 0 && d4flush(t) == 0) result = 1;
    }
  }
  d4unlock(t);
  return result;
}

// ---- the printout ----------------------------------------------------------------------------

struct NotePrint {
  const NoteKind* kind;
  bool gross = false;
  double rate = 1;
  long document = 0;
  std::string number;     // the note's number as printed
  std::string title;      // the note's title and number
  double net = 0, vat = 0, gross_ = 0;
};

void PutNoteSums(PrintPage* page, int row, void* context) {
  auto* p = static_cast<NotePrint*>(context);
  PutAmount(page, row, kColValue, p->gross ? p->gross_ : p->net);
  PutAmount(page, row, kColVat, p->vat);
  PutAmount(page, row, kColOther, p->gross ? p->net : p->gross_);
}

// The lines count one more than the header prints.
int PrintHeaderRows(PrintPage* page, int first, int end, int counted) {
  if (PrintRows(page, first, end) != 0) return -1;
  page->linesLeft -= counted - (end - first);
  return 0;
}

int ContinuationHeader(PrintPage* page, void* context) {
  auto* p = static_cast<NotePrint*>(context);
  const NoteKind& k = *p->kind;
  RestoreRows(page, k.pageNumberRow, k.pageNumberRow + 1);
  // The header's last row is the first row of the positions: the last
  // position printed is not repeated there.
  RestoreRows(page, k.itemRow, k.itemRow + 1);
  PutText(page, kData, k.pageNumberRow, 4, p->title);
  PutPageNumber(page, k.pageNumberRow, 122);
  return PrintRows(page, k.pageNumberRow, k.headerEnd + 1);
}

// The recipient of a WZ: the document's recipient row when it has a name,
// else the buyer.
void PutRecipient(PrintPage* page) {
  TableBinding* r = &SalesRecipientsBinding;
  bool own = false;
  if (r->table && r->tags[0]) {
    char key[16];
    std::snprintf(key, sizeof key, "1%7ld", static_cast<long>(SdInt(kSdREC)));
    d4tag_select(r->table, r->tags[0]);
    own = d4seek_n(r->table, key, 8) == 0 && !FieldText(BoundField(r, "NA1")).empty();
  }
  auto field = [&](const char* name, int id) { return own ? BoundField(r, name) : SalesDoc(id); };
  PutText(page, kData, 12, 22, FieldText(field("NA1", kSdNA1)));
  PutText(page, kData, 13, 22, FieldText(field("NA2", kSdNA2)));
  PutText(page, kData, 12, 105, FieldText(field("NIP", kSdNIP)));
  PutText(page, kData, 14, 22, TrimFldsToQStr_(field("KOP", kSdKOP), field("MIA", kSdMIA), field("ULI", kSdULI), nullptr));
  PutText(page, kData, 15, 22, FieldText(field("KRA", kSdKRA)));
}

int Header(PrintPage* page, NotePrint* p, int copy) {
  const NoteKind& k = *p->kind;
  if (PrintTopMargin(page) != 0) return -1;
  PutIssuePlace(page, 32, DateField(k));
  PutDuplicateMark(RowOf(page, kData, 2), kWidth, MSGID(k.title), p->number.c_str());
  PutOriginalCopyMark(RowOf(page, kData, IsTextPrinter() ? 1 : 2), kWidth, copy == 0);
  std::string invoice = k.sales ? SalesDocumentNumberText() : PdText(kPdNRV);
  DbfField* issued = k.sales ? SalesDoc(kSdDAW) : PurchaseDoc(kPdDAM);
  PutTextCentred(page, kData, 3, 0, kWidth,
                 PrintfQStr("do faktury nr %s z %s", invoice.c_str(), DateText(issued).c_str()));
  if (k.sales) {
    PutTaxpayerParty(page, 5, 22, 105, false);
    PutText(page, kData, 6, 105, FieldText(Taxpayer("REG")));
    int slot = SdInt(kSdTYB);
    PutText(page, kData, 9, 22, FieldTextOfSlot(slot, nullptr));
    PutText(page, kData, 10, 22, FieldByIndex(slot, nullptr));
    PutText(page, kData, 9, 105, FieldText(Taxpayer("TEL")));
    PutText(page, kData, 10, 105, FieldText(Taxpayer("FAX")));
    PutRecipient(page);
  } else {
    PutPurchaseParty(page, 5, 22, 105);
    PutTaxpayerParty(page, 10, 22, 105, false);
  }
  PutPageNumber(page, k.pageNumberRow, 122);
  if (RegisterOptions.printClassification == 'T')
    PutText(page, kForm, k.captionRow, 31, TrimStringsToQStr_("symbol", RegisterOptions.classificationLabel, nullptr));
  PutBasisCaptions(page, k.captionRow, kColPrice, kColValue + 1, kColOther, p->gross);
  return PrintHeaderRows(page, 0, k.headerEnd, k.headerEnd + 1);
}

// Whether the position prints a line of its code (and symbol).
bool CodeLine(const NoteKind& k) {
  return (RegisterOptions.printGoodsCode == 'T' && !FieldText(Item(k, "KOT")).empty()) ||
         (RegisterOptions.printClassification == 'T' && !FieldText(Item(k, "KWU")).empty());
}
bool HasDiscount(const NoteKind& k) { return k.sales && f4double(Item(k, "RAS")) != 0; }

// The rows the current position needs.
int RowsNeeded(const NoteKind& k) {
  int rows = NameLines(Items(k)) + (CodeLine(k) ? 1 : 0);
  return HasDiscount(k) ? std::max(rows, 2) : rows;
}

int PrintPosition(PrintPage* page, NotePrint* p, int number) {
  const NoteKind& k = *p->kind;
  const double r = p->rate;
  double f = ROUND(f4double(Item(k, k.sales ? "WNE" : "WAN")) * r, 2);
  double g = ROUND(f4double(Item(k, "WAV")) * r, 2);
  double h = ROUND(f4double(Item(k, "WAB")) * r, 2);
  p->net += f;
  p->vat += g;
  p->gross_ += h;
  RestoreRows(page, k.itemRow, k.itemRow + 7);
  char lp[8];
  std::snprintf(lp, sizeof lp, "%3d", number % 1000);
  PutText(page, kData, k.itemRow, kColNumber, lp);
  int used = PutNameLines(page, k.itemRow, kColName, Items(k));
  if (CodeLine(k)) {
    std::string code = FieldText(Item(k, "KOT"));
    if (RegisterOptions.printGoodsCode == 'T' && !code.empty())
      PutText(page, kData, k.itemRow + used, kColName, TrimStringsToQStr_("kod:", code.c_str(), nullptr));
    if (RegisterOptions.printClassification == 'T')
      PutTextRight(page, kData, k.itemRow + used, kSymbolEnd, FieldText(Item(k, "KWU")));
    ++used;
  }
  PutText(page, kData, k.itemRow, kColUnit, FieldText(Item(k, "JED")));
  PutQuantity(page, k.itemRow, kColQuantity, f4double(Item(k, "ILO")));
  const char* price = k.sales ? (p->gross ? "CBB" : "CNB") : (p->gross ? "CEB" : "CEN");
  PutPrice(page, k.itemRow, kColPrice, ROUND(r * f4double(Item(k, price)), 4));
  int amounts = k.itemRow;
  if (HasDiscount(k)) {
    double discount = f4double(Item(k, "RAS"));
    amounts = k.itemRow + 1;
    PutText(page, kData, amounts, kColDiscount, DiscountLabel(discount));
    PutRate(page, amounts, kColDiscountRate, std::fabs(discount));
    PutPrice(page, amounts, kColPrice, ROUND(r * f4double(Item(k, p->gross ? "CBR" : "CNR")), 4));
    used = std::max(used, 2);
  }
  PutAmount(page, amounts, kColValue, p->gross ? h : f);
  char rate[16];
  VatRateLabel(rate, Item(k, "VAS"), static_cast<int>(f4long(Item(k, "VAT"))));
  PutText(page, kData, amounts, kColRate, rate);
  PutAmount(page, amounts, kColVat, g);
  PutAmount(page, amounts, kColOther, p->gross ? f : h);
  return PrintRows(page, k.itemRow, k.itemRow + used);
}

int Positions(PrintPage* page, NotePrint* p, long document) {
  const NoteKind& k = *p->kind;
  int number = 0;
  for (bool more = FirstPosition(k, document); more; more = NextPosition(k, document)) {
    if (!GoodsPosition(k)) continue;
    if (number > 0 && NeedsCarryOver(page, RowsNeeded(k))) {
      CarryOver carry{k.totalRow, kTotalLabelEnd, CarryOutLabel(false), CarryInLabel(false),
                      {k.ruleRow, k.totalRow, k.totalRow + 1}, {k.totalRow, k.totalRow + 1}, PutNoteSums,
                      ContinuationHeader, p};
      if (CarryOverPage(page, carry) != 0) return -1;
    }
    if (PrintPosition(page, p, ++number) != 0) return -1;
  }
  return 0;
}

int Totals(PrintPage* page, NotePrint* p) {
  const NoteKind& k = *p->kind;
  if (KeepTogether(page, 4) != 0) return -1;
  ClearRows(page, k.totalRow, k.totalRow + 1);
  PutTextRight(page, kData, k.totalRow, kTotalLabelEnd, "RAZEM");
  PutNoteSums(page, k.totalRow, p);
  if (k.sales) {
    PutTextRight(page, kData, 31, 20, "odebrał:"_cp);
    PutText(page, kData, 31, 20, FieldText(SalesDoc(kSdODE)));
    PutTextRight(page, kData, 31, 96, "wystawił:"_cp);
    PutText(page, kData, 31, 96, FieldText(SalesDoc(kSdWYS)));
  }
  return PrintRows(page, k.ruleRow, k.end);
}

int Pass(PrintPage* page, int copy, void* context) {
  auto* p = static_cast<NotePrint*>(context);
  p->net = p->vat = p->gross_ = 0;
  if (Header(page, p, copy) != 0 || Positions(page, p, p->document) != 0) return -1;
  return Totals(page, p);
}

int PrintNote(const NoteKind& k, long document) {
  TaxpayerData taxpayer;
  if (!taxpayer.ok()) return 0;
  NotePrint p;
  p.kind = &k;
  p.gross = GrossBasis(k);
  p.rate = DocVatRate(k);
  // The number as the title shows it: without leading blanks, "/" and the
  // two last digits of the note's year.
  std::string number = FieldText(NumberField(k));
  std::string year = FieldText(DateField(k));
  char text[40];
  std::snprintf(text, sizeof text, "%s/%02i", number.c_str(),
                year.size() >= 4 ? std::atoi(year.substr(0, 4).c_str()) % 100 : 0);
  p.document = document;
  p.number = text;
  p.title = TrimStringsToQStr_(MSGID(k.title), text, nullptr);
  std::string jobTitle = PrintfQStr(MSGID(k.jobTitle), BasisTitleText(p.gross));
  int ran = 0;
  if (init_prn(Docs(k), p.gross ? k.formGross : k.formNet, jobTitle.c_str(), kWidth,
               kPrnCharacterOnly | kPrnLegalFont) == 0) {
    ran = 1;
    PrintCopies(k.templ, kWidth, k.rows, false, Pass, &p);
  }
  deinit_prn();
  return ran;
}

int Redraw(const NoteKind& k, int32_t rec) { return k.sales ? RedrawSalesBrowse(rec) : RedrawPurchaseBrowse(rec); }

int NoteAction(const NoteKind& k) {
  int32_t rec = PointedDocument(k);
  if (rec == 0) {
    Uwaga(MSGID(kMsgNoPositions));
    return 0;
  }
  if (RefusedKind(k, DocKind(k))) {
    Uwaga(MSGID(k.refusedKind));
    return Redraw(k, rec);
  }
  if (!FirstGoodsPosition(k, DocRecord(k))) {
    Uwaga(MSGID(kMsgNoGoods));
    return Redraw(k, rec);
  }
  NoteWindow w{&k, {}, NoteNumberOf(NumberField(k))};
  long proposal = 0;
  if (w.number == 0) {
    long highest = HighestGoodsNoteNumber(k.note);
    if (highest < 0) return Redraw(k, rec);
    w.number = proposal = highest + 1;
  }
  DbfTable* t = Docs(k);
  for (;;) {
    if (go_and_lock(t, rec) != 0) return Redraw(k, rec);
    if (w.date[0] == 0) {
      DbfField* date = DateField(k);
      std::memcpy(w.date, FieldIsEmpty(date) ? get_cur_das(0) : f4ptr(date), 8);
      w.date[8] = 0;
    }
    if (!AskNote(&w)) {
      d4unlock(t);
      return Redraw(k, rec);
    }
    int stored = StoreNote(k, rec, w);
    if (stored < 0) {
      d4unlock(t);  // the table could not be locked: the document's own lock goes too
      return Redraw(k, rec);
    }
    if (stored == 1) break;
    // Taken meanwhile by another station: the window again, on the next
    // free number when the one shown was the proposal.
    if (proposal != 0 && w.number == proposal) {
      long highest = HighestGoodsNoteNumber(k.note);
      if (highest < 0) return Redraw(k, rec);
      w.number = proposal = highest + 1;
    }
  }
  if (d4go(t, rec) == 0) {
    if (k.sales)
      PrintGoodsIssueNote(DocRecord(k));
    else
      PrintGoodsReceiptNote(DocRecord(k));
  }
  return Redraw(k, rec);
}

}  // namespace

int PrintGoodsIssueNoteAction(int) { return NoteAction(kIssue); }
int PrintGoodsReceiptNoteAction(int) { return NoteAction(kReceipt); }

int PrintGoodsIssueNote(long document) { return PrintNote(kIssue, document); }
int PrintGoodsReceiptNote(long document) { return PrintNote(kReceipt, document); }

int GoodsNoteNumberUsed(int note, long number, int modifying, unsigned messageId) {
  const NoteKind& k = KindOf(note);
  NumberScan s{&k, number, modifying ? d4recno(Docs(k)) : 0, 0, false};
  ScanDocuments(k, VisitUsed, &s);
  if (s.used && messageId) Uwaga(MSGID(messageId));
  return s.used ? 1 : 0;
}

long HighestGoodsNoteNumber(int note) {
  const NoteKind& k = KindOf(note);
  NumberScan s{&k, 0, 0, 0, false};
  return ScanDocuments(k, VisitHighest, &s) == 0 ? s.highest : -1;
}
