// The generation of a VAT-UE period.
#include "modules/vat/eu/vat_ue_generate.h"

#include <cstring>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/print/column_report.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/eu_lists.h"
#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/eu/vat_ue_print.h"
#include "modules/vat/eu/vat_ue_rows.h"
#include "modules/vat/eu/vat_ue_xml.h"
#include "platform/dbf_io.h"

namespace {

// Rebuilds one VAT-UE period from the sales and purchase registers. Documents are read in the
// order of their VAT numbers, their positions' values summed per number, and the sums written to a
// work table; documents with a rejected number go to an errors table instead. BuildVatUePeriod
// creates both tables, scans the registers, then either shows the errors or swaps the work rows
// into the VAT-UE table, so a single rejected number leaves the period's rows alone. GenerateVatUe
// puts the period question before this and the printout, the export and the redraw after it. The
// passes reach both tables through shared bindings, so the tables must exist before a scan starts.
enum : unsigned {
  kMsgErrorsTitle = 24,     // "Błędy numeru VAT"
  kMsgBadNumber = 57,       // "Błąd numeru identyfikacji VAT"
  kMsgIgnore = 58,          // "Zignorować?"
  kMsgExportXml = 20041,    // "Czy eksportować do pliku XML ?"
};

constexpr const char* kWorkFile = "UE_TMP.DBF";
constexpr const char* kErrorsFile = "UE_ERR.DBF";
// Services and triangular rows are generated from 2010 on; the registers
// tell a position's delivery type from 2024.
constexpr int kFirstYearOfServices = 2010;
constexpr int kFirstYearOfPositionTypes = 2024;

// Sales: document kinds of which the positions count, and their rate codes.
constexpr int kRateZeroExport = 5, kRateNotTaxed = 7, kRateEuServices = 11;

DbfField* F(TableBinding& b, const char* name) { return BoundField(&b, name); }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }

// One pass over a register: its documents in the order of their VAT
// numbers, grouped by number, each group's sums closed into work rows.
class Pass {
 public:
  Pass(char registerKind, int first, int last, VatUeCounts* counts)
      : kind_(registerKind), first_(first), last_(last), counts_(counts) {}

  // The document's VAT number checked: true when accepted (its blank after
  // the country code dropped), false when rejected (logged; `stop` set when
  // the user gave up the pass).
  bool Check(std::string* number, const std::string& documentNumber, const char* vatDate, bool services, bool* stop) {
    // Works on a copy, so a rejected number is logged as it was entered. An accepted "DE
    // 123456789" goes back to the caller as "DE123456789"; an empty number is rejected without
    // asking for its prefix.
    std::string n = *number;
    if (!n.empty() && EuVatPrefixAccepted(n.c_str(), EuYear(), services)) {
      if (n.size() > 2 && n[2] == ' ') n.erase(2, 1);
      *number = n;
      return true;
    }
    // Asked until the user once chooses to ignore; later rejections of the same pass are logged
    // silently. Another pass has its own flag and asks again. Esc sets `stop`, and the document is
    // still logged below, so the errors table is not empty after it.
    if (!ignore_) {
      const std::string line =
          PrintfQStr("Dokument %s nr %s z dnia %s", kind_ == 'S' ? "dostawy" : "nabycia", documentNumber.c_str(),
                     FullDateQStr(vatDate));
      if (MessageWindow(kMwTitle | kMwQuestion | kMwYesEsc, MSGID(kMsgBadNumber), line.c_str(), MSGID(kMsgIgnore),
                        nullptr) == kKeyEsc) {
        *stop = true;
      } else {
        ignore_ = true;
      }
    }
    LogError(documentNumber, *number, vatDate);
    return false;
  }

  // A new document's number: the open group is closed when it differs.
  void Group(const std::string& number, const std::string& code) {
    // Grouping compares with the last number alone, so it relies on the documents coming in number
    // order; a number that came back later would get a second set of rows.
    if (number == number_) return;
    // Closed before the new number is stored, because the rows are written from `number_` and
    // `code_`. The code kept is that of the group's first document.
    Close();
    number_ = number;
    code_ = code;
  }
  void Add(int sum, double value) { sums_[sum] += value; }
  enum { kNormal, kServices, kTriangular };

  // Emits the open group's rows.
  void Close() {
    // A sales group can give three rows, a purchase group two. Before 2010 the services and
    // triangular sums of sales are dropped here, not added to the goods.
    if (kind_ == 'S') {
      AddWorkRow('S', 'N', sums_[kNormal]);
      if (EuYear() >= kFirstYearOfServices) {
        AddWorkRow('U', 'N', sums_[kServices]);
        AddWorkRow('S', 'T', sums_[kTriangular]);
      }
    } else {
      AddWorkRow('Z', 'N', sums_[kNormal]);
      AddWorkRow('Z', 'T', sums_[kTriangular]);
    }
    // Without the reset the next number would inherit these sums; with it, closing twice writes
    // nothing the second time.
    sums_[0] = sums_[1] = sums_[2] = 0;
  }

  // Whether the VAT date lies in the working year and the period's months.
  bool InPeriod(DbfField* date) const {
    if (!date) return false;
    const char* d = f4ptr(date);
    const int month = date4month(d);
    // Both end months belong to the period: with 4 and 6, April, May and June pass, in the working
    // year only.
    return date4year(d) == EuYear() && month >= first_ && month <= last_;
  }

 private:
  void AddWorkRow(char kind, char triangular, double sum) {
    // The first Group call closes a group that has no number yet, and this test keeps it from
    // writing a row. Sums that cancel out to 0 give no row either.
    if (number_.empty() || sum == 0) return;
    TableBinding& w = VatUeWorkBinding;
    DbfTable* t = w.table;
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(w, "TYZ"), std::string(1, kind).c_str());
    f4assign(F(w, "TTR"), std::string(1, triangular).c_str());
    // The number is split after two characters: "DE123456789" becomes KOK "DE" and NIP
    // "123456789".
    f4assign(F(w, "KOK"), number_.substr(0, 2).c_str());
    std::string rest = number_.size() > 2 ? number_.substr(2) : std::string();
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    f4assign(F(w, "NIP"), rest.c_str());
    f4assign_double(F(w, "KWO"), ROUND(sum, 0));
    f4assign(F(w, "KOD"), code_.c_str());
    d4append(t);
    // Counts rows, not documents: ten invoices to one number add one. A triangular sale has kind S
    // and so counts under goods.
    if (counts_) {
      if (kind == 'S') ++counts_->goods;
      else if (kind == 'Z') ++counts_->acquisitions;
      else if (kind == 'U') ++counts_->services;
    }
  }
  void LogError(const std::string& documentNumber, const std::string& number, const char* vatDate) {
    TableBinding& e = VatUeErrorsBinding;
    DbfTable* t = e.table;
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(e, "TYZ"), std::string(1, kind_).c_str());
    f4assign(F(e, "NRD"), documentNumber.substr(0, 40).c_str());
    f4assign(F(e, "NIP"), number.c_str());
    // The date is the raw eight characters of a record's field, with no terminator, so it is
    // copied by length and not as a string.
    if (DbfField* d = F(e, "DAT")) std::memcpy(f4ptr(d), vatDate, 8);
    d4append(t);
  }

  char kind_;
  int first_, last_;
  VatUeCounts* counts_;
  bool ignore_ = false;
  std::string number_, code_;
  double sums_[3] = {0, 0, 0};
};

// A sales register's pass: register 1 all kinds but those settling to
// receipts, pro formas and invoices to receipts; register 2 (from 2024) the
// advance invoices.  0, or -1 when the register could not be read.
int SalesPass(Pass& pass, TableBinding& documents, TableBinding& items, bool auxiliary) {
  DbfTable* t = documents.table;
  const int year = EuYear();
  // The callback returns 0 for a document that is left out as well, so skipping one does not end
  // the walk as an error.
  const int rc = ForEuDocuments(t, documents.tags[6], [&](bool* stop) {
    const int kind = f4int(F(documents, "TYV"));
    const int akt = f4int(F(documents, "AKT"));
    const char sort = f4char(F(documents, "SDR"));
    if (auxiliary) {
      if (kind != 10 && kind != 11) return 0;
    } else {
      if ((kind == 1 || kind == 7) && (akt == 3 || (akt == 1 && sort == '3'))) return 0;
      if (kind == 6 || kind == 9) return 0;
    }
    // The document's own type must be 2, 5, 7 or 9 whatever the year; the types of the positions
    // are looked at only after this.
    const char type = f4char(F(documents, "STM"));
    if (!pass.InPeriod(F(documents, "DAV")) || (type != '2' && type != '5' && type != '7' && type != '9') ||
        f4char(F(documents, "ANU")) == 'N')
      return 0;
    std::string number = Text(F(documents, "NIP"));
    std::string documentNumber = f4char(F(documents, "RE4")) == 'N'
                                     ? Text(F(documents, "OSM"))
                                     : std::string(DocumentNumberText(F(documents, "PRE"), F(documents, "NRV"),
                                                                      F(documents, "POS")));
    // Type 5 has its prefix checked as a service, the others as goods. A rejected document returns
    // before Group, so it neither closes the open group nor adds to it.
    if (!pass.Check(&number, documentNumber, f4ptr(F(documents, "DAV")), type == '5', stop)) return 0;
    pass.Group(number, Text(F(documents, "KNA")));
    const double rate = FldKurs(F(documents, "KVA"));
    const bool triangular = f4char(F(documents, "TTR")) == 'T';
    return ForEuPositions(t, items, f4long(F(documents, "REC")), [&] {
      double value = 0;
      // The kind decides which amount counts, WNE or KRN; other kinds stay at 0 and are skipped.
      // Each position is rounded to the grosz before it is summed: 100.00 at a rate of 4.3215 adds
      // 432.15.
      if (auxiliary || kind == 1 || kind == 2 || kind == 7 || kind == 8)
        value = ROUND(f4double(F(items, "WNE")) * rate, 2);
      else if (kind == 3 || kind == 4)
        value = ROUND(f4double(F(items, "KRN")) * rate, 2);
      if (value == 0) return;
      // From 2024 the position's STM picks the sum, so one invoice can feed several. The auxiliary
      // register uses the document's type for all its positions. A type outside these four adds
      // nothing.
      if (auxiliary || year >= kFirstYearOfPositionTypes) {
        const char pt = auxiliary ? type : f4char(F(items, "STM"));
        if (pt == '2') pass.Add(Pass::kNormal, value);
        else if (pt == '5') pass.Add(Pass::kServices, value);
        else if (pt == '7' || pt == '9') pass.Add(Pass::kTriangular, value);
        return;
      }
      // Earlier years go by the rate code. Code 11 is a service; 5 and 7 are triangular when the
      // document is marked so. Without the mark, 7 is left out and 5 counts as a normal sale, like
      // the remaining codes.
      const int code = f4int(F(items, "VAT"));
      if (code == kRateEuServices) pass.Add(Pass::kServices, value);
      else if ((code == kRateZeroExport || code == kRateNotTaxed) && triangular) pass.Add(Pass::kTriangular, value);
      else if (code != kRateNotTaxed && !(code == kRateZeroExport && triangular)) pass.Add(Pass::kNormal, value);
    });
  });
  if (rc != 0) return -1;
  pass.Close();
  return 0;
}

// The purchase register's pass.  0, or -1 when it could not be read.
int PurchasePass(Pass& pass) {
  TableBinding& documents = PurchasesBinding;
  TableBinding& items = PurchaseItemsBinding;
  DbfTable* t = documents.table;
  const int year = EuYear();
  // Types 2 and 8 to 13 take part. From 2024 the type alone separates the sums: 8 is normal, 11
  // triangular.
  const int rc = ForEuDocuments(t, documents.tags[5], [&](bool* stop) {
    const int type = f4int(F(documents, "STM"));
    if (!pass.InPeriod(F(documents, "DAV")) || !(type == 2 || (type >= 8 && type <= 13)) ||
        f4char(F(documents, "ANU")) == 'N')
      return 0;
    std::string number = Text(F(documents, "NIP"));
    if (!pass.Check(&number, Text(F(documents, "NRV")), f4ptr(F(documents, "DAV")), false, stop)) return 0;
    pass.Group(number, Text(F(documents, "KDO")));
    const int kind = f4int(F(documents, "TYV"));
    const double rate = FldKurs(F(documents, "KVA"));
    const bool triangular = f4char(F(documents, "TTR")) == 'T';
    return ForEuPositions(t, items, f4long(F(documents, "REC")), [&] {
      if (year >= kFirstYearOfPositionTypes) {
        const double value = ROUND(f4double(F(items, kind == 1 ? "WAN" : "KRN")) * rate, 2);
        pass.Add(type >= 10 ? Pass::kTriangular : Pass::kNormal, value);
        return;
      }
      double value = 0;
      if (kind == 1) value = ROUND(f4double(F(items, "WAN")) * rate, 2);
      else if (kind == 3) value = ROUND(f4double(F(items, "KRN")) * rate, 2);
      // Before 2024 a position with rate code 7 counts only on a document marked triangular;
      // positions with other codes go to the normal sum even there.
      if (f4int(F(items, "VAT")) == kRateNotTaxed) {
        if (triangular) pass.Add(Pass::kTriangular, value);
      } else {
        pass.Add(Pass::kNormal, value);
      }
    });
  });
  if (rc != 0) return -1;
  // The last number has no successor to close it, so its rows are written here.
  pass.Close();
  return 0;
}

// Hold takes routines without parameters, so these fix the arguments. The openers with 4 go with
// the SecondSales bindings.
int OpenSales() { return OpenSalesTable(0, 0, 1); }
int OpenSalesItems() { return OpenSalesItemsTable(0, 0, 1); }
int OpenAuxSales() { return OpenSalesTable(0, 0, 4); }
int OpenAuxSalesItems() { return OpenSalesItemsTable(0, 0, 4); }
int OpenPurchases() { return OpenPurchasesTable(0, 0); }
int OpenPurchaseItems() { return OpenPurchaseItemsTable(0, 0); }

// The three passes; 0, or -1 when a register could not be opened, locked
// or read.  Every register is unlocked and closed again.
int ScanRegisters(int first, int last, VatUeCounts* counts) {
  {
    // The inner block ends the hold on the sales registers before the purchases are held; the
    // early returns release through the same destructors. All passes add to the same `counts`.
    Pass pass('S', first, last, counts);
    EuHeldRegister held;
    if (!held.Hold(OpenSales, OpenSalesItems, SalesBinding, SalesItemsBinding)) return -1;
    if (SalesPass(pass, SalesBinding, SalesItemsBinding, false) != 0) return -1;
    if (EuYear() >= kFirstYearOfPositionTypes) {
      Pass aux('S', first, last, counts);
      EuHeldRegister second;
      if (!second.Hold(OpenAuxSales, OpenAuxSalesItems, SecondSalesBinding, SecondSalesItemsBinding)) return -1;
      if (SalesPass(aux, SecondSalesBinding, SecondSalesItemsBinding, true) != 0) return -1;
    }
  }
  Pass pass('Z', first, last, counts);
  EuHeldRegister held;
  if (!held.Hold(OpenPurchases, OpenPurchaseItems, PurchasesBinding, PurchaseItemsBinding)) return -1;
  return PurchasePass(pass);
}

// The period's rows replaced by the work rows, under the lock of the
// VAT-UE table; false when the lock was given up (nothing changed).
bool ReplacePeriod(int period) {
  DbfTable* t = VatUeTable();
  if (!t || set_lock(t, -1) != 0) return false;
  // The browse's tag is remembered, because the deletion needs the period's tag; it is selected
  // again once the table is unlocked.
  DbfTag* saved = d4tag_selected(t);
  // The old rows go first: the new ones carry the same period and would be deleted with them if
  // appended earlier.
  DeleteEuPeriodRows(t, VatUePeriodTag(), VatUePeriodKey(period).c_str(), VatUeField("MIE"), period);
  TableBinding& w = VatUeWorkBinding;
  DbfTable* work = w.table;
  // No tag: the work rows are read in the order they were written.
  d4tag_select(work, nullptr);
  for (int rc = d4top(work); rc == 0 && !d4eof(work); rc = d4skip(work, 1)) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(VatUeField("MIE"), period);
    f4assign(VatUeField("KOR"), "N");
    f4assign(VatUeField("TYZ"), FldQStr(F(w, "TYZ"), 0));
    f4assign(VatUeField("KOK"), FldQStr(F(w, "KOK"), 0));
    std::string nip = NipDigitsOfText(FldQStr(F(w, "NIP"), kQsTrimLeft | kQsTrimRight));
    if (nip.size() > 12) nip.resize(12);
    f4assign(VatUeField("NIP"), nip.c_str());
    f4assign_double(VatUeField("KWO"), f4double(F(w, "KWO")));
    f4assign(VatUeField("TTR"), FldQStr(F(w, "TTR"), 0));
    f4assign(VatUeField("KOD"), FldQStr(F(w, "KOD"), 0));
    // A new row starts without a correction; the correction's form takes an amount of 0 as empty
    // and offers the reported one.
    f4assign_double(VatUeField("KKW"), 0);
    f4assign(VatUeField("KTT"), "N");
    d4append(t);
  }
  d4flush(t);
  // Packing removes the deleted rows for good and renumbers the records, so record numbers taken
  // before it no longer hold.
  d4pack(t);
  d4unlock(t);
  d4tag_select(t, saved);
  return true;
}

// The work tables closed and their files deleted.
void DropWorkTables() {
  // Also runs after a failed creation, when a binding may have no table, hence the test.
  for (TableBinding* b : {&VatUeWorkBinding, &VatUeErrorsBinding})
    if (b->table) d4close(b->table);
  platform::DbfRemove(kWorkFile);
  platform::DbfRemove(kErrorsFile);
}

// ---- the list of rejected numbers -------------------------------------------------------

struct ErrorsList {
  ScrollColumn columns[6];
  TabuColumn report[6];
  int32_t menu = -1;
};

DbfField** ErrorSlot(const char* name) { return BoundFieldSlot(&VatUeErrorsBinding, name); }

void ShowVatUeErrors() {
  DbfTable* t = VatUeErrorsBinding.table;
  if (!t) return;
  ErrorsList l;
  // Defining the menu selects its window, so the window current on entry is kept and selected
  // again, both before the browse and at the end.
  const int desk = w4select(-1);
  l.menu = DefineMenuWindow();
  if (l.menu < 0) return;
  w4select(l.menu);
  MenuDefineItem(" Drukuj ", 1951, 'r', -1, browse_drukuj, nullptr);
  w4select(desk);
  // The browse works on the arrays inside `l`, so `l` has to live until free_browse.
  ResetScrollDefinition(l.columns, sizeof l.columns);
  DefineScrollColumn(ErrorSlot("TYZ"), 0, "typ zapisu");
  DefineScrollColumn(ErrorSlot("NIP"), 0, "numer VAT");
  DefineScrollColumn(ErrorSlot("NRD"), 0, "nr dokumentu");
  DefineScrollColumn(ErrorSlot("DAT"), 0, "data");
  ResetTabuDefinition(l.report, sizeof l.report);
  int group = 1;
  DefineTabuColumn("typ zapisu", nullptr, ErrorSlot("TYZ"), 0, group++);
  DefineTabuColumn("numer VAT", nullptr, ErrorSlot("NIP"), 0, group++);
  DefineTabuColumn("nr dokumentu", nullptr, ErrorSlot("NRD"), 0, group++);
  DefineTabuColumn("data", nullptr, ErrorSlot("DAT"), 0, group++);
  // Without a tag the rejected documents are listed in the order the passes logged them.
  d4tag_select(t, nullptr);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, nullptr, l.columns, l.menu) == 0) {
    b->title = RcQStr(kMsgErrorsTitle);
    b->printTitle = b->title;
    b->tabuColumns = l.report;
    add_help_line();
    zrob_browse(0, 0, 0);
    remove_help_line();
    free_browse(&b);
  }
  w4close(l.menu);
  w4select(desk);
}

}  // namespace

// Answers 0 when the period was replaced, 1 when rejected numbers were shown and the old rows
// kept, and -1 when a table, register or lock failed. `counts` may be null, and is cleared first
// so that an earlier run does not add to it.
int BuildVatUePeriod(int period, VatUeCounts* counts) {
  VatUeCounts local;
  VatUeCounts* c = counts ? counts : &local;
  *c = VatUeCounts{};
  int first = 0, last = 0;
  EuPeriodMonths(period, VatUeQuarterly(), &first, &last);
  if (CreateVatUeWorkTable() != 0 || CreateVatUeErrorsTable() != 0) {
    DropWorkTables();
    return -1;
  }
  int rc = -1;
  {
    // The block takes the wait message down before the list of errors opens.
    WaitMessage wait(nullptr, nullptr, true, false);
    rc = ScanRegisters(first, last, c);
  }
  if (rc == 0 && d4reccount(VatUeErrorsBinding.table) > 0) {
    ShowVatUeErrors();
    rc = 1;
  } else if (rc == 0 && !ReplacePeriod(period)) {
    rc = -1;
  }
  DropWorkTables();
  return rc;
}

int GenerateVatUe(int) {
  int32_t before = 0;
  const int period = AskEuGenerationPeriod(VatUeTable(), AskVatUePeriod, VatUePeriodHasRows, &before);
  // Period 0 means the user gave up, so the list is not even redrawn.
  if (period == 0) return 0;
  VatUeCounts counts;
  const int rc = BuildVatUePeriod(period, &counts);
  // A register that could not be read or locked leaves everything as it
  // was: nothing is printed and nothing offered for export.
  if (rc < 0) return RedrawVatUeList(before);
  // Printing needs a replaced period, while the export question also comes after a run that ended
  // with rejected numbers.
  if (rc == 0) PrintVatUe(period, counts);
  if (Pytanie(MSGID(kMsgExportXml)) != kKeyEsc) ExportVatUeXml(0, 1, period);
  // Back to the top, not to `before`: the replacement has packed the table, and that number may
  // now be another row. The failure path above can still use it.
  return RedrawVatUeList(0);
}
