// The JPK_FA file of the receipt invoices (see receipt_jpk_fa.h).
#include "modules/retail/jpk/receipt_jpk_fa.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/jpk/jpk_fa_file.h"
#include "common/jpk/jpk_fa_variants.h"
#include "common/jpk/jpk_period.h"
#include "common/jpk/jpk_rows_table.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/invoices/receipt_invoice.h"
#include "modules/retail/receipts/receipt_lines.h"

// Turns receipt invoices into the rows table from which the XML file is written. Run settles the
// period and path, creates the rows table and locks the receipt tables; WalkReceipts then steps
// through the receipts, feeding each item to the sums and to a 'W' row, and closes the invoice
// with its 'S' row. The row writers take no record argument: they read the current receipt, item
// and invoice records, so the walk has to position these first. Both writers append through this
// pointer and share one row buffer, filled between StartJpkRow and the append.
int (*ReceiptJpkAppendRow)() = AppendJpkRow;

namespace {

enum : unsigned {
  kMsgRowWriteError = 34,       // "Błąd zapisu do pomocniczej bazy JPK!"
  kMsgTaxpayerOpen = 20012,     // "Błód otwarcia bazy danych firmy!"
  kMsgOfficesOpen = 20014,      // "Błód otwarcia bazy danych urzędów skarbowych!"
  kMsgNoData = 20027,           // "Brak danych do eksportu!"
  kMsgExportDone = 20080,       // "Eksport zakończony."
  kMsgWrongRate = 20171,        // "Stawka VAT nieodpowiednia dla typu dostawy !"
  kMsgPleaseWait = 50030,       // " Proszę czekać. "
};

using S = ReceiptJpkSums;

// The VAT codes of the lines: the slots their net (and, for a rate, VAT)
// goes to and the rate text of their 'W' row.  A code without a row adds
// only to the two totals and has no rate text.
struct LineCode {
  int code;
  int slots[2];  // -1: none
  const char* rate;
};
// Several codes may share a slot, and one code may feed two. A code 11 line of net 100 adds 100 to
// kOutside and 100 to kServicesExport, so field 12 of the invoice row is a part of field 11, while
// the invoice's total net grows by 100 once.
constexpr LineCode kLineCodes[] = {
    {1, {S::kBasic, -1}, "23"},      {2, {S::kReduced1, -1}, "8"},   {8, {S::kReduced2, -1}, "5"},
    {9, {-1, -1}, "3"},              {12, {S::kTaxi, -1}, "4"},      {4, {S::kExempt, -1}, "zw"},
    {3, {S::kZero, -1}, "0"},        {5, {S::kZero, -1}, "0"},       {6, {S::kNoRate, -1}, "0"},
    {7, {S::kOutside, -1}, "0"},     {10, {S::kOutside, -1}, "0"},
    {11, {S::kOutside, S::kServicesExport}, "0"},                    {13, {S::kZeroRefund, -1}, "0"},
};

// Null for a code not in the table. Both callers carry on then: the sums take the line into the
// totals only, and the line writer warns and leaves the rate blank.
const LineCode* CodeOf(int code) {
  for (const LineCode& c : kLineCodes)
    if (c.code == code) return &c;
  return nullptr;
}

DbfField* I(const char* name) { return ItemField(name); }
DbfField* R(const char* name) { return ReceiptField(name); }
DbfField* V(const char* name) { return InvoiceField(name); }
// The taxpayer binding has a table only while it is open, here from ExportTables::Open on; without
// one the field is null rather than looked up.
DbfField* P(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
double R2(double v) { return ROUND(v, 2); }
const char* Mark(bool on) { return on ? "true" : "false"; }

// Built from the item's own copy of the number fields, so a warning about a line does not depend
// on the receipt record.
std::string ReceiptNumberOfItem() { return DocumentNumberText(I("PRE"), I("NRV"), I("POS")); }
std::string InvoiceNumber() {
  // Trailing blanks are cut so that an all-blank number becomes empty, which is the test
  // WriteReceiptInvoiceRow makes before it starts a row.
  std::string n = DocumentNumberText(R("PRF"), R("NRF"), R("POF"));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

// The tax offices and the taxpayer, opened for the export when they are
// not open yet and then closed after it.
class ExportTables {
 public:
  // Closes only what Take recorded, so a table that was open before the export stays open. The
  // binding is nulled because its table pointer is what tells open from closed, here and in P().
  ~ExportTables() {
    for (TableBinding* b : opened_)
      if (b && b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  bool Open() {
    // The offices come first and a failure stops the chain. When the taxpayer table then fails,
    // the offices table is already recorded and the destructor closes it.
    return Take(&TaxOfficesBinding, [] { return OpenTaxOfficesTable(0); }, kMsgOfficesOpen, 0) &&
           Take(&TaxpayerBinding, [] { return OpenTaxpayerTable(); }, kMsgTaxpayerOpen, 1);
  }

 private:
  bool Take(TableBinding* b, int (*open)(), unsigned failure, int slot) {
    if (b->table) return true;
    if (open() != 0 || !b->table) {
      // The engine's error code is reset before the message, so the failed open does not stay
      // behind as a pending error.
      EnvCurrent()->engineSettings.errorCode = 0;
      Uwaga(MSGID(failure));
      return false;
    }
    // Recorded only after a successful open; the slot stays null for a table found open, and the
    // destructor skips it.
    opened_[slot] = b;
    return true;
  }
  TableBinding* opened_[2] = {};
};

// The environment's message window during the walk.
class WalkWindow {
 public:
  WalkWindow() : previous_(w4select(-1)) {
    window_ = EnvCurrent()->messageWindow;
    // A negative handle means there is no message window: nothing is drawn, and Count and the
    // destructor test the same value. The earlier selection is put back either way.
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    for (int row = 0; row < 3; ++row) w4clear(row);
    w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
    w4centre(1, "Analiza faktur sprzedaży."_cp);
    w4(2, 1, "Ilość faktur ="_cp);
  }
  ~WalkWindow() {
    if (window_ >= 0) w4deactivate(window_);
    w4select(previous_);
  }
  void Count(long n) {
    if (window_ < 0) return;
    w4select(window_);
    w4long(2, 16, n, 5);
  }

 private:
  int window_ = -1;
  int previous_;
};

// The tags of the three tables as the register had them.
class KeptTags {
 public:
  // Must be built before WalkReceipts selects the date tag. Run creates it after the locks, so it
  // is destroyed before them and the tags return while the tables are still held. Only the tags
  // are restored, not the record positions.
  KeptTags() {
    for (int i = 0; i < 3; ++i) tags_[i] = tables_[i] ? d4tag_selected(tables_[i]) : nullptr;
  }
  ~KeptTags() {
    for (int i = 0; i < 3; ++i)
      if (tables_[i]) d4tag_select(tables_[i], tags_[i]);
  }

 private:
  DbfTable* tables_[3] = {ReceiptsTable(), ItemsTable(), InvoicesTable()};
  DbfTag* tags_[3];
};

bool InPeriod(const JpkExportContext& c) {
  const char* d = f4ptr(R("DSP"));
  // Dates are compared as eight characters in year, month, day order, so byte order is calendar
  // order and both ends belong to the period: "20240131" comes before "20240201" at the sixth
  // character. The field is not zero-terminated, hence memcmp with a fixed length.
  return std::memcmp(d, c.dateFrom, 8) >= 0 && std::memcmp(d, c.dateTo, 8) <= 0;
}

// The rows of every receipt invoice of the period: the number of invoices,
// or -1 when a row stopped the export (told to the user).
long WalkReceipts(const JpkExportContext& c, bool older) {
  DbfTable* t = ReceiptsTable();
  d4tag_select(t, ReceiptsBinding.tags[kReceiptsByDate]);
  WalkWindow window;
  long invoices = 0;
  // The walk covers the table from top to end and leaves the period test to InPeriod. Each
  // continue still runs the skip in the loop header.
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const long type = f4long(R("TYF"));
    if ((type != 1 && type != 9) || !InPeriod(c)) continue;
    // The record number is kept because the work below may move the receipts table. The 'S' row
    // reads the receipt's fields and the next skip starts from this record, so the position is
    // checked again after the items.
    const int32_t at = d4recno(t);
    // The type alone does not make an invoice; its header row must be found too. The seek also
    // leaves that row in the buffer from which WriteReceiptInvoiceRow takes the buyer.
    if (SeekReceiptInvoice() != 0) continue;
    window.Count(invoices);
    const long rec = f4long(R("REC"));
    // A negative result passes over the receipt. A positive one does not: the item loop is then
    // not entered, and the invoice is counted and gets its 'S' row with zero sums.
    int found = SeekFirstReceiptItem(rec);
    if (found < 0) continue;
    ++invoices;
    ReceiptJpkSums sums;
    const std::string number = InvoiceNumber();
    // Relies on the items of one receipt standing together in the order the seek uses; the first
    // item of another receipt ends the loop.
    for (; found == 0 && ItemOfReceipt(rec); found = d4skip(ItemsTable(), 1)) {
      if (d4deleted(ItemsTable())) continue;
      AccumulateReceiptLineVat(&sums);
      if (WriteReceiptLineRow(number.c_str()) != 0) {
        MessageWindow(kMwError, RcQStr(kMsgRowWriteError), nullptr);
        return -1;
      }
    }
    if (d4recno(t) != at) d4go(t, at);
    // The 'S' row follows the 'W' rows because its amounts are known only when the last item has
    // been summed.
    const int result = WriteReceiptInvoiceRow(sums, older);
    if (result == 0) continue;
    // Positive results name the empty field, 1 the number and 2 the seller's NIP; a negative one
    // is a failed append. Each ends the walk with -1, and Run then writes no file from the rows
    // appended so far.
    if (result > 0) {
      JpkDataErrorBox(JpkEmptyFieldName(result == 1 ? kJpkEmptyNumber : kJpkEmptySellerNip),
                      "Dokument sprzedaży nr %s z %s."_cp,
                      DocumentNumberText(R("PRE"), R("NRV"), R("POS")), f4ptr(R("DSP")));
    } else {
      MessageWindow(kMwError, RcQStr(kMsgRowWriteError), nullptr);
    }
    return -1;
  }
  return invoices;
}

void Run(JpkExportContext* c) {
  // The edition follows the working date, not the exported period, so an old period exported today
  // is written in today's edition.
  const JpkFaVariant* v = JpkFaVariantOfDate(get_cur_das(0));
  const bool older = v->variant <= 2;
  std::string office = TaxOfficeCode(MaxFldQStr(P("TLX")), P("UNAV"));
  // The office code is cut to four characters, and a blank one ends the export before the period
  // is asked for.
  if (office.size() > 4) office.resize(4);
  if (office.find_first_not_of(' ') == std::string::npos) return;
  const int year = EnvCurrent()->workingYear;
  JpkDefaultPeriod(c);
  if (JpkFaExportDialog(c) != 0) return;
  JpkSettleMonth(c);
  char path[61] = {};
  if (GetFileOutputName(path, sizeof path, ReceiptJpkFaFileName(year, c->month, 1), 1) != 0) return;
  if (CreateJpkRowsBeside(path) != 0) return;
  // Starts at -1 so that locks not obtained end the export in the same way as a stopped walk.
  long invoices = -1;
  {
    // The receipt tables are held only while the rows are built.
    WholeTableLocks locks({ItemsTable(), InvoicesTable(), ReceiptsTable()});
    if (locks.ok()) {
      KeptTags tags;
      invoices = WalkReceipts(*c, older);
    }
  }
  if (invoices < 0) return;
  if (invoices == 0) {
    Informacja(MSGID(kMsgNoData));
    return;
  }
  JpkSettleMonth(c);
  const long written = WriteJpkFaFile(*v, *c, path, office.c_str());
  if (written == -2) MessageWindow(kMwError, "Błąd otwarcia pliku XML!."_cp, nullptr);
  if (written < 0) return;
  MessageWindow(kMwInfo, MSGID(kMsgExportDone), PrintfQStr("Zapisano faktur - %i ", static_cast<int>(written)),
                nullptr);
}

}  // namespace

void AccumulateReceiptLineVat(ReceiptJpkSums* s) {
  const int code = static_cast<int>(f4long(I("VAT")));
  const double net = f4double(I("WNE")), vat = f4double(I("WAV"));
  // The totals take the line whatever its code, the slots only when the code has one, so the slots
  // may add up to less than the totals. A code 1 line of net 100 and VAT 23 adds 100 and 23 to
  // kBasic.
  s->totalNet += net;
  s->totalGross += f4double(I("WAB"));
  if (const LineCode* c = CodeOf(code))
    for (int slot : c->slots)
      if (slot >= 0) {
        s->net[slot] += net;
        s->vat[slot] += vat;
      }
  // The warning does not hold the line back: its amounts are already in the totals and in the
  // zero-rate slot, and the export goes on.
  if (code == 5)
    MessageWindow(kMwWarning, MSGID(kMsgWrongRate), PrintfQStr("Nr dokumentu: %s", ReceiptNumberOfItem().c_str()),
                  nullptr);
}

int WriteReceiptLineRow(const char* invoiceNumber) {
  const JpkRowFields& r = JpkRows();
  if (!JpkRowsTable()) return -1;
  StartJpkRow();
  SetJpkText(r.typ, "W");
  SetJpkText(r.nrd, invoiceNumber);
  // The first two name parts are joined directly and the other four after a space each. The trim
  // then removes what empty parts leave at the end.
  std::string name = std::string(JpkText(I("NA1"))) + JpkText(I("NA2"));
  for (const char* n : {"NA3", "NA4", "NA5", "NA6"}) name += std::string(" ") + JpkText(I(n));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  SetJpkText(r.p07, name.c_str());
  SetJpkText(r.p8a, JpkText(I("JED")));
  SetJpkAmount(r.p8b, f4double(I("ILO")));
  SetJpkAmount(r.p9a, f4double(I("CNR")));
  SetJpkAmount(r.p9b, f4double(I("CBR")));
  SetJpkAmount(r.p11, f4double(I("WNE")));
  // Gross of the line is worked out as net plus VAT, 100.00 + 23.00 = 123.00, whereas the invoice
  // totals add up the stored WAB field.
  SetJpkAmount(r.p11a, f4double(I("WNE")) + f4double(I("WAV")));
  const LineCode* c = CodeOf(static_cast<int>(f4long(I("VAT"))));
  if (c) {
    SetJpkText(r.p12, c->rate);
  } else {
    MessageWindow(kMwWarning, PrintfQStr("Błąd stawki VAT dokum. nr %s."_cp, invoiceNumber), nullptr);
    // With an unknown code the row is still appended, its rate field holding two blanks.
    SetJpkText(r.p12, "  ");
  }
  return ReceiptJpkAppendRow();
}

int WriteReceiptInvoiceRow(const ReceiptJpkSums& s, bool older) {
  const JpkRowFields& r = JpkRows();
  if (!JpkRowsTable()) return -1;
  const std::string number = InvoiceNumber();
  // Number and seller are checked before StartJpkRow, so a refused invoice leaves no half-filled
  // row.
  if (number.empty()) return 1;
  const std::string seller = JpkSellerNip();
  if (seller.empty()) return 2;
  StartJpkRow();
  SetJpkText(r.typ, "S");
  f4assign_int(r.tdo, 1);
  SetJpkText(r.rod, "VAT");
  f4assign_long(r.rec, f4long(V("REK")));
  SetJpkDate(r.dav, f4ptr(R("DSP")));
  SetJpkDate(r.das, f4ptr(R("DSP")));
  SetJpkDate(r.dwy, f4ptr(V("DAW")));
  SetJpkText(r.nrd, number.c_str());
  std::string buyer = JpkJoinedName(V("NA1"), V("NA2"));
  SetJpkText(r.nab, buyer.empty() ? "brak" : buyer.c_str());
  // A buyer without an address has none in the file (P_3B is left out).
  const std::string address = JpkJoinedText({JpkPostalCode(V("KOP")), JpkText(V("MIA")), JpkText(V("ULI"))});
  SetJpkText(r.adr, address.empty() ? "" : ("POLSKA " + address).c_str());
  SetJpkText(r.p4b, seller.c_str());
  const std::string nip = NipDigits(V("NIP"));
  SetJpkText(r.nip, nip.empty() ? "brak" : nip.c_str());
  // Fields that take one slot unchanged, or zero. Numbers 17 and 18 are missing here because their
  // content depends on the edition.
  const struct {
    int k;
    double value;
  } amounts[] = {{10, s.net[S::kExempt]},   {11, s.net[S::kOutside]},  {12, s.net[S::kServicesExport]},
                 {13, s.net[S::kZero]},     {14, s.net[S::kZeroRefund]}, {15, s.net[S::kReduced2]},
                 {16, s.vat[S::kReduced2]}, {19, s.net[S::kBasic]},      {20, s.vat[S::kBasic]},
                 {21, 0},                   {22, 0},                     {31, s.net[S::kNoRate]}};
  for (const auto& a : amounts) SetJpkAmount(r.k[a.k], R2(a.value));
  // The taxi rate has a group of its own only in the older editions.
  SetJpkAmount(r.k[17], R2(s.net[S::kReduced1] + (older ? 0 : s.net[S::kTaxi])));
  // With 200.00 in kReduced1 and 50.00 in kTaxi, field 17 is 250.00 in the newer editions; in the
  // older ones it is 200.00 and the 50.00 goes into rn1. The VAT is split likewise between field
  // 18 and rn2.
  SetJpkAmount(r.k[18], R2(s.vat[S::kReduced1] + (older ? 0 : s.vat[S::kTaxi])));
  if (older) {
    SetJpkAmount(r.rn1, R2(s.net[S::kTaxi] + s.net[S::kNoRate]));
    SetJpkAmount(r.rn2, R2(s.vat[S::kTaxi]));
    SetJpkAmount(r.rn3, R2(s.net[S::kOutside]));
  }
  SetJpkAmount(r.bru, s.totalGross);
  SetJpkAmount(r.p15, s.totalGross);
  SetJpkAmount(r.net, s.totalNet);
  // Read back from the row, so this must stay after the assignments of 16, 18 and 20; the sum is
  // then that of the rounded amounts in the file.
  SetJpkAmount(r.vna, f4double(r.k[16]) + f4double(r.k[18]) + f4double(r.k[20]));
  SetJpkText(r.p16, Mark(RegisterOptions.cashMethodVat == 'T'));
  SetJpkText(r.p18, Mark(s.net[S::kNoRate] > 0 || s.net[S::kServicesExport] > 0));
  for (DbfField* f : {r.p17, r.p19, r.p19a, r.p19b, r.p19c, r.p20, r.p23, r.pe2, r.pe3}) SetJpkText(f, Mark(false));
  // A failed append is turned into -1 whatever its code, since 1 and 2 already mean an empty
  // field.
  return ReceiptJpkAppendRow() == 0 ? 0 : -1;
}

const char* ReceiptJpkFaFileName(int year, int month, int number) {
  return JpkFormFileName("JPK_FAKT", year, month, number, 35, 40);
}

int ExportReceiptInvoicesJpkFa() {
  // The work record is held on the heap for the length of the export and freed on both ways out
  // below.
  auto* context = static_cast<JpkExportContext*>(take_mem(sizeof(JpkExportContext)));
  if (!context) return -1;
  {
    ExportTables tables;
    if (!tables.Open()) {
      free_mem(&context);
      return 0;
    }
    XmlPrefixMode = 1;
    Run(context);
    // Run has many early returns, so the rows table is closed here, after each of them. The
    // enclosing block then closes the tables opened for the export before the register is redrawn.
    CloseJpkRows();
  }
  free_mem(&context);
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}
