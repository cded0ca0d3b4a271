// The purchase register sheet " Rejestr 2 " (see purchase_register_sheet.h).
#include "modules/vat/poslists/purchase_register_sheet.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_fields.h"

namespace {

constexpr unsigned kMsgTitle = 6;  // "Rejestr zakupów."

// Rate kinds (VAT) the counting looks at.
enum : int { kZero = 3, kExempt = 4, kNotSubject = 7, kZeroRefund = 13 };

// The amount columns of the sheet that the run fills, in the table's names.
enum Column : int {
  kBRU, kNOPO, kVOPO, kNOP1, kVOP1, kNLPO, kVLPO, kNLP1, kVLP1, kKNO, kKVO, kKNL, kKVL, kKNZ, kKVZ, kKNR, kKVR,
  kColumns,
};
// Append pairs these names with the amounts by index, so the order must stay that of Column; a
// swap would put amounts under the wrong heading without an error.
constexpr const char* kColumnNames[kColumns] = {"BRU",  "NOPO", "VOPO", "NOP1", "VOP1", "NLPO",
                                                "VLPO", "NLP1", "VLP1", "KNO",  "KVO",  "KNL",
                                                "KVL",  "KNZ",  "KVZ",  "KNR",  "KVR"};
// The text columns that the totals row fills with '*'.
constexpr const char* kStarredColumns[] = {"LPO", "NUM", "NA1", "NA2", "AD1", "AD2", "NIP", "LPK", "FOP"};

DbfField* Item(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
double ItemNumber(const char* name) { return f4double(Item(name)); }
long ItemLong(const char* name) { return f4long(Item(name)); }
DbfField* Sheet(const char* name) { return BoundField(&PurchaseSheetBinding, name); }

// Copies exactly the field's width, since field data has no terminator of its own; padding blanks
// stay in the result, and a null field gives an empty string.
std::string FieldText(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// State carried from position to position: `document` starts again at zero for each document while
// `totals` runs to the end, and `row` is the number the next written row will get.
struct Run {
  double document[kColumns] = {};
  double totals[kColumns] = {};
  PurchaseSheetTexts texts;
  std::string payment;
  long row = 1;
  long documentRec = -1;  // none yet
  bool inPln = true;
};

// Both levels take the same amount, which callers round to 2 decimals beforehand, so the totals
// row agrees with the sum of the rows above it.
void Add(Run& r, Column c, double amount) {
  r.document[c] += amount;
  r.totals[c] += amount;
}

// The document of the current position on the REC tag (blank when missing).
void SeekDocument(long rec) {
  DbfTable* t = PurchaseTable();
  if (!t) return;
  d4tag_select(t, PurchasesBinding.tags[kPdTagRec]);
  int rc = d4seek_double(t, static_cast<double>(rec));
  // A seek without an exact match can leave the table on a neighbouring record, whose name and NIP
  // would otherwise be printed for this document.
  if (rc != 0 || d4eof(t)) EmptyRecord(t);
}

// The texts are copied now because the row is written after the scan has moved on, when the
// current position already belongs to another document. Number and VAT date therefore come from
// the first position of the run.
void TakeDocument(Run& r) {
  long rec = ItemLong("REK");
  SeekDocument(rec);
  r.texts = ReadPurchaseSheetTexts();
  r.payment = FieldText(PurchaseDoc(kPdPLA));
  r.documentRec = rec;
  for (double& v : r.document) v = 0;
}

void Text(const char* field, const std::string& text) {
  if (DbfField* f = Sheet(field)) f4assign(f, text.c_str());
}

// Finishes a row opened by one of the Start functions: amounts go into the pending record, then it
// is appended. Rounding again removes the binary residue that repeated additions leave.
int Append(const double (&amounts)[kColumns]) {
  for (int c = 0; c < kColumns; ++c)
    if (DbfField* f = Sheet(kColumnNames[c])) f4assign_double(f, ROUND(amounts[c], 2));
  return d4append(PurchaseSheetBinding.table) == 0 ? 0 : -1;
}

int WriteDocumentRow(Run& r) {
  if (StartPurchaseSheetRow(r.row, r.texts) != 0) return -1;
  // Has to come after the start call, which blanks the record, and before the append.
  Text("FOP", r.payment);
  if (Append(r.document) != 0) return -1;
  ++r.row;
  return 0;
}

int WriteTotalsRow(Run& r) {
  if (StartPurchaseSheetTotalsRow(kStarredColumns, static_cast<int>(std::size(kStarredColumns))) != 0) return -1;
  return Append(r.totals);
}

// The position's amounts added to the pair its purchase kind (TYZ) and the
// sales it serves (TYS) choose; false when TYS chooses none.
bool AddToPair(Run& r, bool correction, double net, double vat) {
  long tys = ItemLong("TYS");
  // Nothing has been added yet at this point, and callers skip BRU on false, so such a position
  // leaves the gross column untouched too.
  if (tys != 1 && tys != 2) return false;
  const bool other = ItemLong("TYZ") == 1, mixed = tys == 2;
  static constexpr Column kPairs[2][2][2][2] = {
      // invoices: [other][mixed] -> net, VAT
      {{{kNOPO, kVOPO}, {kNLPO, kVLPO}}, {{kNOP1, kVOP1}, {kNLP1, kVLP1}}},
      // corrections
      {{{kKNO, kKVO}, {kKNL, kKVL}}, {{kKNZ, kKVZ}, {kKNR, kKVR}}},
  };
  // Example: a correction with TYZ 1 and TYS 2 reads kPairs[1][1][1], that is KNR for net and KVR
  // for VAT.
  const Column* pair = kPairs[correction ? 1 : 0][other ? 1 : 0][mixed ? 1 : 0];
  Add(r, pair[0], net);
  Add(r, pair[1], vat);
  return true;
}

// Sorts one position by TYV: 1, 5 and 6 are counted as invoices, 3 as a correction, other values
// add nothing. A document whose positions are all passed over still gets its row, with zero
// amounts.
void CountPosition(Run& r) {
  const char czo = f4char(Item("CZO"));
  const bool deductible = czo == '1' || (czo >= '4' && czo <= '9');
  const long rateKind = ItemLong("VAT");
  if (!deductible || rateKind == kNotSubject) return;
  const long kind = ItemLong("TYV");
  const bool half = czo == '4' || czo == '8' || czo == '9';
  const double rate = r.inPln ? FldKurs(Item("KVA")) : 1.0;
  const double wan = ItemNumber("WAN"), wav = ItemNumber("WAV"), wab = ItemNumber("WAB");
  if (kind == 1 || kind == 5 || kind == 6) {
    double net = wan, vat = wav;
    // TYV 5 keeps WAN and WAV as stored, with neither the halving nor the KRV addition below.
    if (kind != 5) {
      net = half ? ROUND(wan * 0.5, 2) : wan;
      // With CZO '4', WAN 100.00 and WAV 23.00 become 50.00 and 11.50, and KRV is left out. The
      // gross WAB is not halved, so BRU can exceed the sum of net and VAT.
      vat = half ? ROUND(wav * 0.5, 2) : wav + ItemNumber("KRV");
    }
    const double a = ROUND(rate * net, 2), b = ROUND(rate * vat, 2), c = ROUND(rate * wab, 2);
    // Exempt purchases show in the gross column alone, whatever TYS says.
    if (rateKind == kExempt) {
      Add(r, kBRU, c);
      return;
    }
    if (rateKind == kZeroRefund) return;
    // Zero-rated invoices count when the option holds 'T'; the correction branch below tests
    // neither this option nor kZeroRefund.
    if (rateKind == kZero && RegisterOptions.zeroRatePurchasesOnReturn != 'T') return;
    if (AddToPair(r, false, a, b)) Add(r, kBRU, c);
    return;
  }
  if (kind == 3) {
    const double krn = ItemNumber("KRN");
    double net = krn, vat = ItemNumber("KRV");
    if (half) vat = ROUND(ItemNumber("VAS") * krn * 0.01, 2);
    // Taken before the halving, so BRU keeps the full value. With CZO '4', KRN -200.00, VAS 23 and
    // a rate of 1, VAT is -46.00 and gross -246.00, then net and VAT drop to -100.00 and -23.00.
    const double gross = krn + vat;
    if (half) {
      net = ROUND(net * 0.5, 2);
      vat = ROUND(vat * 0.5, 2);
    }
    const double d = ROUND(rate * net, 2), e = ROUND(rate * vat, 2), f = ROUND(rate * gross, 2);
    if (rateKind == kExempt) {
      Add(r, kBRU, f);
      return;
    }
    if (AddToPair(r, true, d, e)) Add(r, kBRU, f);
  }
}

// The purchase list's filter shows a currency other than PLN: its amounts
// are taken as stored.
bool SheetInPln() {
  const PurchaseListFilter* f = CurrentPurchaseListFilter();
  // No filter record, noFilter set or the currency criterion off all count as PLN.
  return !(f && !f->noFilter && f->currencyOn && std::strncmp(f->currency, "PLN", 3) != 0);
}

}  // namespace

PurchaseSheetTexts ReadPurchaseSheetTexts() {
  PurchaseSheetTexts d;
  d.number = FieldText(Item("NRV"));
  d.vatDate = FieldText(Item("DAV"));
  d.receiptDate = FieldText(PurchaseDoc(kPdDZK));
  d.name1 = FieldText(PurchaseDoc(kPdNA1));
  d.name2 = FieldText(PurchaseDoc(kPdNA2));
  // Trimming the padded parts leaves one space between them; when both are blank the result is
  // that single space.
  d.address1 = Trimmed(FieldText(PurchaseDoc(kPdKOP))) + " " + Trimmed(FieldText(PurchaseDoc(kPdMIA)));
  d.address2 = FieldText(PurchaseDoc(kPdULI));
  d.nip = FieldText(PurchaseDoc(kPdNIP));
  d.entry = PdInt(kPdLPO);
  return d;
}

int StartPurchaseSheetRow(long row, const PurchaseSheetTexts& d) {
  DbfTable* t = PurchaseSheetBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  // Must precede the assignments, which it would otherwise wipe out.
  d4blank(t);
  char number[24];
  std::snprintf(number, sizeof number, "%5ld", row);
  Text("LPO", number);
  Text("NUM", d.number);
  Text("DAV", d.vatDate);
  Text("DAO", d.receiptDate);
  Text("NA1", d.name1);
  Text("NA2", d.name2);
  Text("AD1", d.address1);
  Text("AD2", d.address2);
  Text("NIP", d.nip);
  if (DbfField* f = Sheet("LPK")) f4assign_long(f, d.entry);
  return 0;
}

int StartPurchaseSheetTotalsRow(const char* const* names, int count) {
  DbfTable* t = PurchaseSheetBinding.table;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  for (int i = 0; i < count; ++i)
    if (DbfField* f = Sheet(names[i])) std::memset(f4ptr(f), '*', f4len(f));
  return 0;
}

// Works as a control break on REK: a document's row is written when the next one begins. Just the
// last REK is remembered, so the sequence 12, 12, 15, 12 gives three rows. An empty relation
// yields the totals row alone, with zeros.
int FillPurchaseRegisterSheet(TableScan* relation, bool inPln) {
  Run r;
  r.inPln = inPln;
  int rc = x4top(relation);
  // Negative codes are errors; a positive one means no further record and simply ends the loop.
  if (rc < 0) return -1;
  bool any = false;
  while (rc == 0) {
    long rec = ItemLong("REK");
    if (rec != r.documentRec) {
      if (any && WriteDocumentRow(r) != 0) return -1;
      TakeDocument(r);
      any = true;
    }
    CountPosition(r);
    rc = x4skip(relation, 1);
    if (rc < 0) return -1;
  }
  // The loop writes a row on a change of document, so the last one is still pending here.
  if (any && WriteDocumentRow(r) != 0) return -1;
  return WriteTotalsRow(r);
}

void DefinePurchaseSheetTabu(TabuColumn* buffer, int bytes) {
  ResetTabuDefinition(buffer, bytes);
  // Static because the column definitions receive addresses of these slots, which must outlive the
  // call; a later call refills the same slots. 28 of the 48 are used.
  static DbfField* fields[48];
  int n = 0;
  auto slot = [&](const char* name) {
    fields[n] = Sheet(name);
    return &fields[n++];
  };
  int g = 1;
  auto column = [&](const char* name, const char* description, const char* field, bool next = true) {
    DefineTabuColumn(name, description, slot(field), kTabuChosen, g);
    // With `next` false the following column gets the same number: NA1 and NA2 both have 5, AD1
    // and AD2 both 6.
    if (next) ++g;
  };
  column("l.p.", nullptr, "LPO");
  column("numer", "dokumentu", "NUM");
  column("data VAT", nullptr, "DAV");
  column("data otrz", nullptr, "DAO");
  column("nazwa", nullptr, "NA1", false);
  column("c.d.", nullptr, "NA2");
  column("adres", nullptr, "AD1", false);
  column("c.d.", nullptr, "AD2");
  column("NIP", nullptr, "NIP");
  column("wartość"_cp, "brutto", "BRU");
  struct Pair {
    const char* title;
    const char* net;
    const char* vat;
  };
  static constexpr Pair kPairs[] = {
      {"zak.inw.-sprz.opod.", "NOPO", "VOPO"}, {"zak.inw.-sprz.łącz."_cp, "NLPO", "VLPO"},
      {"zak.poz.-sprz.opod.", "NOP1", "VOP1"}, {"zak.poz.-sprz.łącz."_cp, "NLP1", "VLP1"},
      {"kor.inw.-s.opod.", "KNO", "KVO"},      {"kor.inw.-s.łącz."_cp, "KNL", "KVL"},
      {"kor.poz.-s.opod.", "KNZ", "KVZ"},      {"kor.poz.-s.łącz."_cp, "KNR", "KVR"},
  };
  for (const Pair& p : kPairs) {
    column(p.title, "netto", p.net, false);
    column(p.title, "VAT", p.vat);
  }
  column("l.p.", "księgowa"_cp, "LPK");
  column("forma", "płatn."_cp, "FOP");
}

int PurchaseRegisterSheet() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!b || !items) return -1;
  if (set_lock(items, -1) != 0) return -1;
  if (CreatePurchaseSheetTable() != 0) {
    d4unlock(items);
    return -1;
  }
  // Remembered so that the list gets its own order back, also when filling fails, since rc is not
  // examined until after the restore.
  DbfTag* previous = d4tag_selected(items);
  int rc;
  {
    // Lives until the end of this block, so it is gone before printing starts.
    WaitMessage wait(nullptr, nullptr, true, false);
    // DTOS(DAV)+STR(REK,7,0): VAT date, then document.
    d4tag_select(items, PurchaseItemsBinding.tags[1]);
    PurchaseListFilter* f = CurrentPurchaseListFilter();
    if (f) f->computing = 1;
    rc = FillPurchaseRegisterSheet(&b->relation, SheetInPln());
    if (f) f->computing = 0;
    d4tag_select(items, previous);
  }
  // A failed fill skips the printing but still falls through to dropping the table and releasing
  // the lock.
  if (rc == 0) {
    TabuColumn columns[48];
    DefinePurchaseSheetTabu(columns, sizeof columns);
    char subtitle[400] = "";
    FilterSummaryText(CurrentPurchaseListFilter(), subtitle, 1);
    DbfTable* sheet = PurchaseSheetBinding.table;
    // Without a tag the records come in the order they were appended, which keeps the totals row
    // last.
    d4tag_select(sheet, nullptr);
    TableScan scan{};
    x4init(&scan, sheet, nullptr, 0);
    prn_tab_rap(columns, &scan, sheet, nullptr, MSGID(kMsgTitle), subtitle, nullptr, 0);
  }
  DropPurchaseSheetTable();
  d4unlock(items);
  return rc;
}
