// " Rejestr 1 " of the purchase positions list: the purchase register
// sheet, one row per purchase document of the filtered positions (in the
// list's order) with its amounts split by rate and by the sales it serves,
// then a totals row of "*", built in the work table Q5EZAP of the working
// year and printed as the tabulogram "Rejestr zakupów." with the filter's
// description (BuildPurchaseRegisterSheet, declared with the list's calls
// in modules/vat/poslists/register_totals.h).
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "common/vat/purchase_vat_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/screen/wait_message.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/purchase_register_sheet.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/totals/purchase/purchase_filter_window.h"

namespace {

constexpr unsigned kMsgTitle = 6;     // "Rejestr zakupów."
constexpr unsigned kMsgWait = 50030;  // " Proszę czekać. "

// The amount columns of a row.
enum Col : int {
  // The order is part of the arithmetic: AddPositionToSheet reaches a rate's columns as NOPO + 2 *
  // pair or NLPO + 2 * pair, so net and VAT must alternate and the four rates must stay together.
  // Pair 2 gives NOPO + 4, which is NOP2. kCols stays last as the size of the row and totals
  // arrays.
  BRU, NOPO, VOPO, NOP1, VOP1, NOP2, VOP2, NOP3, VOP3, NLPO, VLPO, NLP1, VLP1, NLP2, VLP2, NLP3, VLP3, S00, ZWO, NIE,
  BEO, PAN, PAV, KNO, KVO, KNL, KVL, KNZ, KNN, KNR, NPO, kCols,
};
// Field names in the order of Col. AppendRow looks up the field of column c by kColNames[c], so a
// column added to one list must be added to the other at the same place.
constexpr const char* kColNames[kCols] = {
    "BRU",  "NOPO", "VOPO", "NOP1", "VOP1", "NOP2", "VOP2", "NOP3", "VOP3", "NLPO", "VLPO", "NLP1", "VLP1", "NLP2", "VLP2", "NLP3",
    "VLP3", "S00",  "ZWO",  "NIE",  "BEO",  "PAN",  "PAV",  "KNO",  "KVO",  "KNL",  "KVL",  "KNZ",  "KNN",  "KNR",  "NPO"};

// The tabulogram's columns: (heading, second heading, field, years); the
// fuel and bill-correction columns belong to the years before 2024.
struct SheetColumn {
  const char* name;
  const char* description;
  const char* field;
  int untilYear;  // printed in years before this one (0: always)
  bool joined;    // shares the group of the next column
};
// The order here is the order on paper and does not depend on Col. There are 42 entries, and
// PrintPurchaseRegisterSheet has room for 48 in its arrays, so those must grow before the table
// passes that number.
constexpr SheetColumn kSheetColumns[] = {
    {"l.p.", nullptr, "LPO", 0, false},
    {"numer", "dokumentu", "NUM", 0, false},
    {"data VAT", nullptr, "DAV", 0, false},
    {"data otrz", nullptr, "DAO", 0, false},
    {"nazwa", nullptr, "NA1", 0, true},
    {"c.d.", nullptr, "NA2", 0, false},
    {"adres", nullptr, "AD1", 0, true},
    {"c.d.", nullptr, "AD2", 0, false},
    {"NIP", nullptr, "NIP", 0, false},
    {"wartość"_cp, "brutto", "BRU", 0, false},
    {"23,22 [%]", "s.opod netto", "NOPO", 0, true},
    {"23,22 [%]", "s.opod VAT", "VOPO", 0, true},
    {"23,22 [%]", "s.łącz netto"_cp, "NLPO", 0, true},
    {"23,22 [%]", "s.łącz VAT"_cp, "VLPO", 0, false},
    {" 8,7 [%]", "s.opod netto", "NOP1", 0, true},
    {" 8,7 [%]", "s.opod VAT", "VOP1", 0, true},
    {" 8,7 [%]", "s.łącz netto"_cp, "NLP1", 0, true},
    {" 8,7 [%]", "s.łącz VAT"_cp, "VLP1", 0, false},
    {" 5,3 [%]", "s.opod netto", "NOP2", 0, true},
    {" 5,3 [%]", "s.opod VAT", "VOP2", 0, true},
    {" 5,3 [%]", "s.łącz netto"_cp, "NLP2", 0, true},
    {" 5,3 [%]", "s.łącz VAT"_cp, "VLP2", 0, false},
    {" 7,6 [%]", "s.opod netto", "NOP3", 0, true},
    {" 7,6 [%]", "s.opod VAT", "VOP3", 0, true},
    {" 7,6 [%]", "s.łącz netto"_cp, "NLP3", 0, true},
    {" 7,6 [%]", "s.łącz VAT"_cp, "VLP3", 0, false},
    {"0 [%]", nullptr, "S00", 0, false},
    {"sprz.zwol.", nullptr, "ZWO", 0, false},
    {"bez odlicz.", nullptr, "BEO", 0, false},
    {"paliwa netto", nullptr, "PAN", 2024, false},
    {"paliwa VAT", nullptr, "PAV", 2024, false},
    {"kor.s.opod.", "netto", "KNO", 0, true},
    {"kor.s.opod.", "VAT", "KVO", 0, false},
    {"kor.s.łącz."_cp, "netto", "KNL", 0, true},
    {"kor.s.łącz."_cp, "VAT", "KVL", 0, false},
    {"kor.s.zwol.", nullptr, "KNZ", 0, false},
    {"kor.rachun.", nullptr, "KNR", 2024, false},
    {"sprz.nieo.", nullptr, "NIE", 0, false},
    {"kor.s.nieo.", nullptr, "KNN", 0, false},
    {"nie podlega", nullptr, "NPO", 0, false},
    {"oznaczenie", nullptr, "OZN", 0, false},
    {"l.p.", "księgowa"_cp, "LPK", 0, false},
};
// Handed to StartPurchaseSheetTotalsRow for the closing row. The two dates and the OZN marks are
// not in the list.
constexpr const char* kStarred[] = {"LPO", "NUM", "NA1", "NA2", "AD1", "AD2", "NIP", "LPK"};

double R2(double x) { return ROUND(x, 2); }
DbfField* Item(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
double Num(const char* name) { return f4double(Item(name)); }
int Int(const char* name) { return static_cast<int>(f4long(Item(name))); }
DbfField* Sheet(const char* name) { return BoundField(&PurchaseSheetBinding, name); }

// The work record of one run: the current document's row and the totals.
struct SheetWorkRecord {
  // Add raises row and totals together, so the totals come from the positions themselves and not
  // from the rows already written.
  double row[kCols];
  // Kept apart from row[BEO] because it gathers the VAT left out by halving, whichever column the
  // position itself went to.
  double rowHalves;  // the non-deductible halves of BEO, added when the row is written
  double totals[kCols];
  double totalHalves;
  PurchaseSheetTexts texts;
  std::string marks;
  long rowNumber;
  // A change of this number closes a row, so the positions of one document have to follow each
  // other in the scan.
  long document;  // REC of the current document, -1 before the first
};

void Add(SheetWorkRecord& w, Col c, double amount) {
  w.row[c] += amount;
  w.totals[c] += amount;
}

// Only the document's part is cleared. The totals, the row number and the document number must
// survive, as they run through the whole sheet.
void ClearSheetDocumentRow(SheetWorkRecord& w) {
  for (double& v : w.row) v = 0;
  w.rowHalves = 0;
  w.texts = {};
  w.marks.clear();
}

void PutText(const char* field, const std::string& text) {
  if (DbfField* f = Sheet(field)) f4assign(f, text.c_str());
}

// Fills the amounts of the record that StartPurchaseSheetRow or StartPurchaseSheetTotalsRow has
// begun, then appends it, so one of these must have succeeded just before. The halves join BEO
// only here: a BEO of 100 with halves of 11.50 is written as 111.50, while the array keeps 100.
int AppendRow(const double (&amounts)[kCols], double halves) {
  for (int c = 0; c < kCols; ++c)
    if (DbfField* f = Sheet(kColNames[c])) f4assign_double(f, R2(amounts[c] + (c == BEO ? halves : 0)));
  return d4append(PurchaseSheetBinding.table) == 0 ? 0 : -1;
}

int AppendDocumentRow(SheetWorkRecord& w) {
  if (StartPurchaseSheetRow(w.rowNumber, w.texts) != 0) return -1;
  PutText("OZN", w.marks);
  if (AppendRow(w.row, w.rowHalves) != 0) return -1;
  // The number moves on only after the append has succeeded, so the written rows are numbered
  // without gaps.
  ++w.rowNumber;
  return 0;
}

int AppendSheetTotalsRow(SheetWorkRecord& w) {
  if (StartPurchaseSheetTotalsRow(kStarred, static_cast<int>(std::size(kStarred))) != 0) return -1;
  return AppendRow(w.totals, w.totalHalves);
}

// A new document row from the position and its document (positioned by
// the list's record filter).
void TakeDocument(SheetWorkRecord& w) {
  // Texts and marks are read once, at the first position of the document, while the purchase
  // record belonging to it is current. They wait in the work record until the row is written.
  w.texts = ReadPurchaseSheetTexts();
  std::string marks;
  auto mark = [&marks](bool on, const char* text) {
    if (!on) return;
    if (!marks.empty()) marks += ' ';
    marks += text;
  };
  const int kind = PdInt(kPdTYV), stm = PdInt(kPdSTM);
  mark(kind == 6, "MK");
  mark(kind == 5, "VAT_RR");
  mark(PdChar(kPdKHC) == 'T', "WEW");
  mark(stm == 5 || stm == 6, "IMP");
  mark(PdChar(kPdKHD) == 'T', "MPP");
  // The longest combination, "VAT_RR WEW IMP MPP", has 18 characters and passes whole. The cut at
  // 22 matters only if marks are added.
  w.marks = marks.substr(0, 22);
  w.document = f4long(Item("REK"));
}

// Closes the previous document's row when REK changes, then spreads the current position over the
// columns by TYV, VAT, CZO and TYS. The last document is still open when the scan ends, so
// FillPurchaseRegisterSheet has to write it.
int AddPositionToSheet(SheetWorkRecord& w, double rate) {
  if (f4long(Item("REK")) != w.document) {
    // At the first position document is -1 and there is no finished row to write.
    if (w.document != -1 && AppendDocumentRow(w) != 0) return -1;
    ClearSheetDocumentRow(w);
    TakeDocument(w);
  }
  const int kind = Int("TYV"), rateKind = Int("VAT"), served = Int("TYS");
  const char czo = f4char(Item("CZO"));
  const bool half = PurchaseItemHalfDeductible() != 0;
  const double wan = Num("WAN"), wav = Num("WAV"), krn = Num("KRN");
  double net = wan, vat = wav;
  // Kinds 1 and 6 are halved, or take KRV on top of the VAT when not halved. With WAN 100 and WAV
  // 23 the halved position gives net 50 and VAT 11.50. Other kinds keep WAN and WAV whole.
  if (kind == 1 || kind == 6) {
    net = half ? R2(wan * 0.5) : wan;
    vat = half ? R2(wav * 0.5) : wav + Num("KRV");
  }
  double corrNet = krn;
  // For a halved position the correction's VAT is worked out from the net and the percentage in
  // VAS: KRN -200 at 23 gives -46. The gross is taken before the halving below, so it stays -246
  // while net and VAT become -100 and -23.
  double corrVat = half ? R2(krn * Num("VAS") * 0.01) : Num("KRV");
  double corrGross = corrNet + corrVat;
  if (half) {
    // The half of the VAT that the columns do not show, for the position and its correction. It is
    // the whole less the rounded half, so both parts add up again: at rate 1, WAV 23 leaves 23 -
    // 11.50 = 11.50.
    const double halves = R2(rate * wav) - R2(rate * wav * 0.5) + R2(rate * corrVat) - R2(rate * corrVat * 0.5);
    w.rowHalves += halves;
    w.totalHalves += halves;
    corrNet = R2(corrNet * 0.5);
    corrVat = R2(corrVat * 0.5);
  }
  // Built from the unhalved amounts and already multiplied by the rate, so it must stay out of the
  // loop below, which would apply the rate a second time.
  const double netPlusVat = R2((wan + wav) * rate);
  double gross = Num("WAB");
  for (double* x : {&net, &vat, &gross, &corrNet, &corrVat, &corrGross}) *x = R2(*x * rate);
  const bool deductible = czo == '1' || (czo >= '4' && czo <= '9');
  switch (kind) {
    case 1:
    case 5:
    case 6: {
      // Rate kind 7 goes to NPO alone and leaves the switch before BRU, so these amounts are not
      // part of the gross column.
      if (rateKind == 7) {
        Add(w, NPO, gross);
        break;
      }
      if (czo == '2') {
        Add(w, BEO, netPlusVat);
      } else if (czo == '3') {
        Add(w, PAN, net);
        Add(w, PAV, vat);
      } else if (deductible) {
        // Rate kinds 2 and 12 share the second pair. Kind 8 with TYS 2 gives pair 2 and so NLP2
        // and VLP2. The value -1 leaves the position to the zero and exempt kinds below.
        int pair = rateKind == 1 ? 0 : rateKind == 2 || rateKind == 12 ? 1 : rateKind == 8 ? 2 : rateKind == 9 ? 3 : -1;
        if (pair >= 0) {
          if (served == 1) {
            Add(w, static_cast<Col>(NOPO + 2 * pair), net);
            Add(w, static_cast<Col>(VOPO + 2 * pair), vat);
          } else if (served == 2) {
            Add(w, static_cast<Col>(NLPO + 2 * pair), net);
            Add(w, static_cast<Col>(VLPO + 2 * pair), vat);
          } else if (served == 3) {
            Add(w, ZWO, gross);
          } else if (served == 4) {
            Add(w, NIE, gross);
          }
        } else if (rateKind == 3 || rateKind == 13 || rateKind == 4) {
          // TYS decides before the rate kind: with TYS 3 or 4 the gross goes to ZWO or NIE even at
          // a zero rate. Only the remaining positions reach BEO for kind 4, or S00 for kinds 3 and
          // 13.
          if (served == 3) Add(w, ZWO, gross);
          else if (served == 4) Add(w, NIE, gross);
          else if (rateKind == 4) Add(w, BEO, gross);
          else Add(w, S00, net);
        }
      } else {
        // A CZO outside '1' to '9' leaves the switch here, so the position adds nothing to BRU
        // either.
        break;
      }
      Add(w, BRU, gross);
      break;
    }
    // The whole gross goes to BEO whatever CZO and TYS say.
    case 2:
      if (rateKind == 7) {
        Add(w, NPO, gross);
        break;
      }
      Add(w, BEO, gross);
      Add(w, BRU, gross);
      break;
    case 3:
      if (rateKind == 7) break;
      if (czo == '2') {
        Add(w, BEO, corrGross);
      } else if (czo == '3') {
        Add(w, PAN, corrNet);
        Add(w, PAV, corrVat);
      } else if (deductible) {
        // The order of the tests counts: a correction of rate kind 4 with TYS 4 lands in KNN, and
        // only the others of that rate kind in KNZ.
        if (served == 4) {
          Add(w, KNN, corrGross);
        } else if (served == 3 || rateKind == 4) {
          Add(w, KNZ, corrGross);
        } else if (served == 1) {
          Add(w, KNO, corrNet);
          Add(w, KVO, corrVat);
        } else if (served == 2) {
          Add(w, KNL, corrNet);
          Add(w, KVL, corrVat);
        }
      } else {
        break;
      }
      Add(w, BRU, corrGross);
      break;
    case 4:
      if (rateKind == 7) break;
      // Only the net is taken, and BRU gets that same net, as this kind adds no VAT to the sheet.
      Add(w, KNR, corrNet);
      Add(w, BRU, corrNet);
      break;
    default: break;
  }
  return 0;
}

int FillPurchaseRegisterSheet(TableScan* scan, SheetWorkRecord& w, double (*rate)()) {
  // The scan calls return 0 on a record and 3 past the end. An empty list therefore succeeds with
  // no rows at all, not even the totals row, and any other code is an error.
  int rc = x4top(scan);
  if (rc == 3) return 0;
  if (rc != 0) return -1;
  w.rowNumber = 1;
  w.document = -1;
  ClearSheetDocumentRow(w);
  for (; rc == 0; rc = x4skip(scan, 1))
    if (AddPositionToSheet(w, rate()) != 0) return -1;
  if (rc != 3) return -1;
  // No later REK comes to close the last document, so its row is written here, and it must go in
  // before the totals row.
  if (w.document != -1 && AppendDocumentRow(w) != 0) return -1;
  return AppendSheetTotalsRow(w);
}

// The rate of the sheet's amounts: 1 while a foreign currency is filtered,
// else the position's VAT rate.
double SheetRate() {
  // Only the presence of a currency is tested. Without one, KVA is read from the position the scan
  // stands on, so the function has to be called anew for each position.
  if (PurchaseFilterForeignCurrency(CurrentPurchaseListFilter())) return 1.0;
  return FldKurs(Item("KVA"));
}

int PrintPurchaseRegisterSheet() {
  TabuColumn columns[48];
  ResetTabuDefinition(columns, sizeof columns);
  // DefineTabuColumn is given the address of a slot, so each printed column needs a slot of its
  // own. Being static, the slots outlive the call.
  static DbfField* fields[48];
  int n = 0, group = 1;
  const int year = MainOptions.workingYear;
  for (const SheetColumn& c : kSheetColumns) {
    // In 2024 and later PAN, PAV and KNR are skipped, which leaves 39 columns. Their fields are
    // still filled in the work table.
    if (c.untilYear && year >= c.untilYear) continue;
    fields[n] = Sheet(c.field);
    DefineTabuColumn(c.name, c.description, &fields[n++], kTabuChosen, group);
    // A joined column leaves the number for the next one: the four columns at 23,22 [%] share one
    // group. Skipped columns use up no number.
    if (!c.joined) ++group;
  }
  char subtitle[400] = "";
  FilterSummaryText(CurrentPurchaseListFilter(), subtitle, 1);
  DbfTable* sheet = PurchaseSheetBinding.table;
  // Without a tag the table is read in the order its rows were appended, which keeps the row of
  // "*" at the end.
  d4tag_select(sheet, nullptr);
  TableScan scan{};
  x4init(&scan, sheet, nullptr, 0);
  return prn_tab_rap(columns, &scan, sheet, nullptr, MSGID(kMsgTitle), subtitle, nullptr, 0);
}

}  // namespace

// Runs with the purchase positions list open, as it scans that list's own relation. The positions
// stay locked from before the first read until the printout is done, and the work table lives only
// for this call. The result is 0 on success and -1 on failure.
int BuildPurchaseRegisterSheet() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* items = PurchaseItemsBinding.table;
  if (!b || !items) return -1;
  if (set_lock(items, -1) != 0) return -1;
  int rc = -1;
  if (CreatePurchaseSheetTable() == 0) {
    // The list goes on using this table after the call, so its tag is remembered here and put back
    // whether or not the filling succeeded.
    DbfTag* previous = d4tag_selected(items);
    auto* work = new SheetWorkRecord{};
    {
      // The inner block ends the life of the wait message before printing starts.
      WaitMessage wait(nullptr, EnvFindString(MSGID(kMsgWait)), true, false);
      d4tag_select(items, PurchaseItemsBinding.tags[1]);  // the list's order: VAT date
      rc = FillPurchaseRegisterSheet(&b->relation, *work, SheetRate);
    }
    delete work;
    d4tag_select(items, previous);
    if (rc == 0) PrintPurchaseRegisterSheet();
    if (PurchaseSheetBinding.table && d4close(PurchaseSheetBinding.table) != 0) rc = -1;
    // BoundField reaches the sheet through this binding, so it must not keep pointing to a closed
    // table.
    PurchaseSheetBinding.table = nullptr;
  }
  d4unlock(items);
  return rc;
}
