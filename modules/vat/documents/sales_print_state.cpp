// What the sales printouts share (see sales_print_state.h).
#include "modules/vat/documents/sales_print_state.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/cards/marks.h"
#include "common/docprint/print_page.h"
#include "common/docprint/print_parts.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_fields.h"

namespace docprint {

namespace {

enum : unsigned { kMsgNoPositions = 50007 };  // " Brak pozycji !"

// One state for all the sales printouts, so only one can be in progress at a time. SalesPrint
// hands out a reference to it, and ResetSalesPrint replaces its contents in place, so references
// already held see the new values.
SalesPrintState g_state;

// Strips spaces from both ends, no other white space; a blank text becomes empty.
std::string Trimmed(std::string s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The positions of the current document: its REC, the tag of the stored
// order selected.
long g_document = 0;

// Status 2 means the seek stopped on a later record without an exact match, so the position's own
// REK decides. The end of the table is tested first, since no position is current there.
bool OnDocument(int seekStatus) {
  DbfTable* t = SalesItemsBinding.table;
  return (seekStatus == 0 || seekStatus == 2) && !d4eof(t) && f4long(PosField("REK")) == g_document;
}

}  // namespace

SalesPrintState& SalesPrint() { return g_state; }

// To be called before a printout uses the shared state: everything from the previous document is
// dropped, then the language and currency are taken from the printer settings.
void ResetSalesPrint(int kind, int registerKind) {
  g_state = SalesPrintState{};
  g_state.docKind = kind;
  g_state.registerKind = registerKind;
  ClearRateSlots(g_state.docSums.net);
  TakePrinterSettings();
}

void TakePrinterSettings() {
  g_state.english = Printer.languageVersion == 1;
  char in = Printer.amountsIn;
  // Only 'W' and 'O' are kept; any other setting counts as 'P', which means amounts in PLN. For
  // the other two the document's own currency WAL is used, with PLN when it is blank.
  g_state.amountsIn = in == 'W' || in == 'O' ? in : 'P';
  g_state.currencyCode = g_state.amountsIn == 'P' ? "PLN" : SdText(kSdWAL);
  if (g_state.currencyCode.empty()) g_state.currencyCode = "PLN";
}

// Opens the print job. After true the job is open and left to the caller to close; after false it
// has already been closed here.
bool StartSalesPrintJob(const char* form, const char* title, int width, int flags, bool englishForm) {
  if (init_prn(SalesBinding.table, form, title, width, flags) != 0) {
    deinit_prn();
    return false;
  }
  // Read again because the settings may have changed while the job was set up. The language
  // override must follow, as this call would set English back for a form that has no English
  // version.
  TakePrinterSettings();
  if (!englishForm) g_state.english = false;
  return true;
}

int WorkingYear() { return MainOptions.workingYear; }

DbfField* DocField(const char* name) { return BoundField(&SalesBinding, name); }
DbfField* PosField(const char* name) { return BoundField(&SalesItemsBinding, name); }
DbfField* FirmField(const char* name) { return BoundField(&TaxpayerBinding, name); }
double PosNumber(const char* name) { return f4double(PosField(name)); }
long PosLong(const char* name) { return f4long(PosField(name)); }
char PosChar(const char* name) { return f4char(PosField(name)); }
double DocNumber(const char* name) { return f4double(DocField(name)); }
long DocLong(const char* name) { return f4long(DocField(name)); }
char DocChar(const char* name) { return f4char(DocField(name)); }

// A null field gives an empty text. The data is copied by length, as a field's contents are not
// zero-terminated.
std::string TextOf(DbfField* field) {
  if (!field) return std::string();
  return Trimmed(std::string(f4ptr(field), f4len(field)));
}

std::string FullDate(DbfField* field) {
  if (!field || FieldIsEmpty(field)) return std::string();
  return FldFullDateQStr(field);
}

std::string DocumentNumber() { return SalesDocumentNumberText(); }

// The multiplier for a position's amounts: its KVA rate when printing in PLN, otherwise 1.0, which
// leaves them as stored.
double PositionRate() { return g_state.amountsIn == 'P' ? FldKurs(PosField("KVA")) : 1.0; }
double DocumentRate() { return g_state.amountsIn == 'P' ? FldKurs(DocField("KVA")) : 1.0; }

bool FirstDocumentPosition() {
  if (!SalesItemsBinding.table || !SalesBinding.table) return false;
  // Remembers the document whose positions are walked. OnDocument compares with this value, so it
  // is set before the seek, and NextDocumentPosition is valid only after this method.
  g_document = DocLong("REC");
  return OnDocument(SeekSalesItemsByDocument(g_document));
}

bool NextDocumentPosition() {
  DbfTable* t = SalesItemsBinding.table;
  if (!t) return false;
  // False at the first position of another document as well as at the end of the table, so it can
  // drive a loop directly.
  return OnDocument(d4skip(t, 1));
}

// On success the first position is left current, so the caller can start reading it without
// another seek.
bool CheckDocumentHasPositions() {
  if (FirstDocumentPosition()) return true;
  Uwaga(MSGID(kMsgNoPositions));
  return false;
}

// The English form distinguishes only the pro forma. In Polish the title comes from the numbering
// settings, and a kind not listed here takes that of kNumberingFV.
std::string PrintedKindName(int kind, int english, int registerKind) {
  if (english) return kind == kSalePF ? "INVOICE PRO FORMA No" : "INVOICE No";
  int set = kNumberingFV;
  switch (kind) {
    case kSaleRA: set = kNumberingRU; break;
    case kSaleFK: set = kNumberingFK; break;
    case kSaleRK: set = kNumberingRK; break;
    case kSalePF: set = kNumberingPF; break;
    case kSaleMP: set = kNumberingMP; break;
    case kSaleFM: set = kNumberingFM; break;
    case kSaleBR: set = kNumberingBR; break;
    case kSaleFP:
      // Before 2024 the register kind chooses between two numberings; from 2024 on the default
      // kNumberingFV stays in force.
      if (WorkingYear() < 2024) set = registerKind == 1 ? kNumberingFP : kNumberingFZ;
      break;
    case kSaleZP:
    case kSaleFZ: set = kNumberingFZ; break;
    default: break;
  }
  return Trimmed(RegisterOptions.numbering[set].title);
}

std::string ProcedureMarksLine(int showWindow, int withGtu) {
  // Fourteen characters for thirteen marks: the zeroed last one ends the text. Mark n is stored at
  // n - 1.
  char procedures[14] = {}, gtu[14] = {};
  for (int n = 1; n <= 13; ++n) {
    procedures[n - 1] = SdMark(kSdNKV, n) ? 'T' : 'N';
    // Without `withGtu` all the goods marks are 'N', whatever the document holds, so the window
    // shows none either.
    gtu[n - 1] = withGtu && SdMark(kSdNKK, n) ? 'T' : 'N';
  }
  if (showWindow)
    MessageWindow(kMwInfo, PrintfQStr("PROC: %s", ProcedureCodesText(procedures, WorkingYear()).c_str()),
                  PrintfQStr("GTU: %s", GtuNumbersText(gtu).c_str()), nullptr);
  return ProcedureGtuLine(procedures, gtu, withGtu != 0, WorkingYear());
}

bool ProcedureLineDue() {
  // Both options must be on and the document must have at least one mark of either group.
  return RegisterOptions.procedureAndGoodsMarks == 'T' && RegisterOptions.printMarkCodes == 'T' &&
         (SdAnyMark(kSdNKV) || SdAnyMark(kSdNKK));
}

std::string PlaceAndIssueDate() {
  std::string place = Trimmed(RegisterOptions.issuePlace);
  std::string date = FldFullDateQStr(DocField("DAW"));
  // Without a place the date stands alone, with no leading space.
  return place.empty() ? date : place + " " + date;
}

std::string SaleDateCaption() {
  bool monthOnly = RegisterOptions.printSaleMonthOnly == 'T';
  // Years before 2013 use fixed captions; later ones take them from the register options. The
  // month-only option is the same one SaleDateValue tests, so caption and value stay in step.
  if (WorkingYear() < 2013) return monthOnly ? "miesiąc sprzedaży"_cp : "data sprzedaży"_cp;
  return Trimmed(monthOnly ? RegisterOptions.saleMonthLabel : RegisterOptions.saleDateLabel);
}

std::string SaleDateValue() {
  if (RegisterOptions.printSaleMonthOnly == 'T') return MonthYearText(DocField("DAS"));
  return FldFullDateQStr(DocField("DAS"));
}

std::string Message(unsigned id) { return EnvFindString(MSGID(id)); }

std::string TitleAndNumber() {
  return PrintedKindName(g_state.docKind, g_state.english, g_state.registerKind) + " " + DocumentNumber();
}

void PutTaxNumber(PrintPage* page, int row, DbfField* field, const std::string& prefix) {
  PutTaxNumberRow(page, row, field, prefix, g_state.english);
}

int PutSellerBlock(PrintPage* page, int row, const SellerStyle& style) {
  char type = DocChar("STM");
  // With plPrefix 2 the prefix is due for STM types 2, 5, 7 and 9, with plPrefix 1 for type 2
  // alone, and with any other value never.
  bool prefixed = style.plPrefix == 2   ? (type == '2' || type == '5' || type == '7' || type == '9')
                  : style.plPrefix == 1 ? type == '2'
                                        : false;
  return PutSellerRows(page, row, style, g_state.english, prefixed, static_cast<int>(DocLong("TYB")));
}

// Prints the buyer and, when there is one, the recipient below it. Each block returns the row
// after it, and the last such row is the result, so the caller continues from there.
int PutBuyerBlocks(PrintPage* page, int row) {
  const bool en = g_state.english;
  row = PutPartyRows(page, row, en ? 4 : 6, en ? "PURCHASER:" : "NABYWCA:", DocField("NIP"), DocField("NA1"),
                     DocField("NA2"), DocField("KOP"), DocField("MIA"), DocField("ULI"), DocField("KRA"), en);
  DbfTable* recipients = SalesRecipientsBinding.table;
  if (!recipients) return row;
  auto r = [](const char* name) { return BoundField(&SalesRecipientsBinding, name); };
  // The recipient's key is one digit of register kind and the document's REC right-aligned in
  // seven places: kind 1 and REC 123 give "1    123". The widths must match the index key.
  const char* key = PrintfQStr("%1d%7ld", g_state.registerKind, DocLong("REC"));
  // Only an exact match with a name in NA1 counts as a recipient; otherwise the buyer's block
  // stands alone.
  if (d4seek(recipients, key) != 0 || TextOf(r("NA1")).empty()) return row;
  return PutPartyRows(page, row, en ? 4 : 5, en ? "RECIPIENT:" : "ODBIORCA:", r("NIP"), r("NA1"), r("NA2"),
                      r("KOP"), r("MIA"), r("ULI"), r("KRA"), en);
}

}  // namespace docprint
