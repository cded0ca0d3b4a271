// The yearly sales structure and the corrections of the input VAT.
#include "modules/tax/vat/sales_structure.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/program/ui_hooks.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/menus.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace vat7f;

enum : unsigned { kMsgNoData = 50066 };  // "Brak danych."

DbfField* R(const char* name) { return BoundField(&VatDeductionRatioBinding, name); }
double Get(const char* name) {
  DbfField* f = R(name);
  return f ? f4double(f) : 0.0;
}
// Rounds to the decimals of the field itself, so a later Get returns the stored value and not the
// full one. A name that is not in the table is passed over here, and Get reads it as 0.0.
void Put(const char* name, double v) {
  if (DbfField* f = R(name)) f4assign_double(f, ROUND(v, f4decimals(f)));
}
const char* Numbered(char letter, int n) { return PrintfQStr(letter == 'N' ? "N%02i" : "I%02i", n); }

// The eight sums of a year.
struct YearSums {
  // "Charged" is the whole amount of a purchase group and "deducted" the part of it taken by the
  // percentage of the return it came from. The sums stay unrounded until ComputeSalesStructureYear
  // stores them.
  double taxed, exempt;
  double otherCharged, otherDeducted, investCharged, investDeducted, estateCharged, estateDeducted;
};

double P_(const Vat7ReturnRecord* r, int n) { return Vat7Amount(r, P(n)); }

bool HoldsPreviousAmounts(const Vat7ReturnRecord* r) {
  return P_(r, 13) != 0 || P_(r, 4) != 0 || P_(r, 10) != 0 || P_(r, 30) != 0 || P_(r, 32) != 0;
}

// Adds one return's purchase groups (steps 4 and 5).
void AddPurchases(YearSums* s, const Vat7ReturnRecord* r, bool previous) {
  // The percentage is the return's own, not the share computed for the year: 80 gives 0.80, so
  // purchases of 1000 add 1000 to the charged sum and 800 to the deducted one.
  const double share = Vat7Amount(r, L(1)) * 0.01;
  double other, invest, estate;
  if (previous) {
    other = P_(r, 13) + P_(r, 14) + P_(r, 7) + P_(r, 8) + P_(r, 30) + P_(r, 32) + P_(r, 31) + P_(r, 33);
    invest = P_(r, 4) + P_(r, 5);
    estate = P_(r, 10) + P_(r, 11);
  } else {
    other = P_(r, 14) + P_(r, 8) + P_(r, 31) + P_(r, 33);
    invest = P_(r, 5);
    estate = P_(r, 11);
  }
  s->otherCharged += other;
  s->investCharged += invest;
  s->estateCharged += estate;
  s->otherDeducted += share * other;
  s->investDeducted += share * invest;
  s->estateDeducted += share * estate;
}

void AddSales(YearSums* s, const Vat7ReturnRecord* r) {
  s->taxed += P_(r, 2);
  s->exempt += P_(r, 1);
}

// A period that holds only carried figures and was never computed.
bool OnlyCarried(const Vat7ReturnRecord* r) {
  // A return with no figures at all gives false; it then goes through AddPurchases and adds zeros.
  bool figures = false;
  for (int n : {4, 5, 7, 8, 10, 11, 13, 14, 30, 31, 32, 33}) figures = figures || P_(r, n) != 0;
  return figures && Vat7Amount(r, O(32)) == 0 && Vat7Amount(r, O(34)) == 0;
}

void SumVat7ReturnsForStructure(YearSums* s, Vat7ReturnRecord* r) {
  const int32_t count = d4reccount(r->table);
  bool previous = false;
  for (int32_t n = 1; n <= count; ++n) {
    if (d4go(r->table, n) != 0) break;
    // Amounts brought in from before are taken from the first record alone. In later records they
    // are left out, so a carried figure is not counted a second time.
    if (n == 1) previous = HoldsPreviousAmounts(r);
    AddSales(s, r);
    // Such a last record has already given its sales; only its purchases are left out.
    if (n == count && OnlyCarried(r)) break;
    AddPurchases(s, r, previous);
    previous = false;
  }
}

void SumJpkReturnsForStructure(YearSums* s, Vat7ReturnRecord* r) {
  DbfTable* t = r->table;
  if (r->tag) d4tag_select(t, r->tag);
  for (int month = 1; month <= 12; ++month) {
    // The search is for correction 0, for March " 3 0". A month without its original record is
    // therefore passed over.
    if (d4seek(t, PrintfQStr("%2i%2i", month, 0)) != 0) continue;
    // The latest correction of the month.
    while (d4skip(t, 1) == 0 && !d4eof(t) && static_cast<int>(Vat7Amount(r, MIE)) == month) {
    }
    // The loop stops on the first record of the next month or past the end, so one step back
    // reaches the last record of this month. With corrections 0, 1 and 2 the sums take number 2
    // alone.
    d4skip(t, -1);
    if (static_cast<int>(Vat7Amount(r, MIE)) != month) continue;
    AddSales(s, r);
    // Each month is tested for earlier amounts by itself, unlike the VAT-7 sum, where the first
    // record alone is tested.
    AddPurchases(s, r, HoldsPreviousAmounts(r));
  }
}

// Positions Q5VATR on the year's record; appends a blank one when missing.
int SeekOrAppendYear(int year) {
  DbfTable* t = VatDeductionRatioBinding.table;
  d4tag_select(t, VatDeductionRatioBinding.tags[0]);
  if (d4seek_double(t, year) == 0) return 0;
  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  // The year is set before d4append, which stores the record and enters its key in the indexes; a
  // blank year would be indexed otherwise.
  Put("ROK", year);
  return d4append(t) == 0 ? 0 : -1;
}

int WriteCurrent() {
  DbfTable* t = VatDeductionRatioBinding.table;
  set_pass_inf(1, R("INF"));
  return write_and_unlock(t) == 0 ? 0 : -1;
}

}  // namespace

int RoundSharePercent(double percent, int workingYear) {
  // Rounding to two decimals comes first, so 50.004 becomes 50.00 and stays 50, while 66.671
  // becomes 66.67 and rises to 67. The 1e-9 keeps a tiny binary remainder from lifting a whole
  // number by one.
  const double x = ROUND(percent, 2);
  int whole = static_cast<int>(std::floor(x + 1e-9));
  if (x - whole > 1e-9) ++whole;
  // The limits are tested on the share already rounded up: 1.5 has become 2 and stays, 0.7 has
  // become 1 and drops to 0, and 98.01 has become 99 and goes to 100.
  if (workingYear < 2011) {
    if (whole < 2) whole = 0;
    if (whole > 98) whole = 100;
  }
  return whole;
}

int SetSharePercent(double taxed, double exempt, int workingYear) {
  // Sales of 300 taxed and 100 exempt give 75. Dividing only when both are positive rules out a
  // zero divisor; a negative sum is treated like none.
  if (taxed > 0 && exempt > 0) return RoundSharePercent(taxed / (taxed + exempt) * 100.0, workingYear);
  return taxed > 0 ? 100 : 0;
}

double CorrectionOrZero(double v, double base) {
  // On a base of 10000 the limit is 1.00: a correction of 0.99 is dropped and one of 1.50 stays,
  // with either sign. A base of zero drops nothing.
  if (std::fabs(base) * 0.0001 > std::fabs(v)) return 0.0;
  return ROUND(v, 2);
}

void StoreSalesStructureOfYear(VatReturnRecord* r, int year, int kind, int32_t recno) {
  if (r->table) d4close(r->table);
  r->table = nullptr;
  if (OpenVatDeductionRatioTable(0) == 0) {
    ComputeSalesStructureYear(year, 1);
    CloseVatDeductionRatioTable();
  }
  // Reopening does not depend on the result of the computation, so the caller gets its table back
  // after a failed one too.
  if (OpenVatReturnsTable(r, 0, year, kind, 0) == 0) d4go(r->table, recno);
}

// Works in the record buffer, so without the write flag the results land in whatever record is
// being edited, which is how F7 in the form uses it. Sums come first, then the share, then the
// amounts that depend on the share; the order of the Put calls matters because later ones read
// earlier fields.
int ComputeSalesStructureYear(int year, int writeFlag) {
  if (!VatDeductionRatioBinding.table) return 0;
  YearSums sums{};
  bool found = false;
  // Opens one kind of returns table, adds it up and closes it. A kind that has no table for the
  // year is not created and does not count as found.
  auto sumKind = [&](int kind, void (*sum)(YearSums*, Vat7ReturnRecord*)) {
    VatReturnRecord r{};
    if (OpenVatReturnsTable(&r, 0, year, kind, kOpenNoCreate) != 0) return;
    found = true;
    sum(&sums, &r);
    d4close(r.table);
  };
  // The year 2020 passes both tests, since JPK_V7 replaced the earlier returns in October and its
  // months lie in both families.
  if (year <= 2020)
    for (int kind : {1, 2, 5}) sumKind(kind, SumVat7ReturnsForStructure);
  if (year >= 2020)
    for (int kind : {13, 14}) sumKind(kind, SumJpkReturnsForStructure);
  if (!found) {
    Uwaga(MSGID(kMsgNoData));
    return 0;
  }
  DbfTable* t = VatDeductionRatioBinding.table;
  // The record is found and locked before the first Put, because moving to a record reads it into
  // the buffer and would overwrite the amounts.
  if (writeFlag && (SeekOrAppendYear(year) != 0 || go_and_lock(t, d4recno(t)) != 0)) return -1;
  const int workingYear = EnvCurrent()->workingYear;
  Put("SPO", sums.taxed);
  Put("SZW", sums.exempt);
  Put("PNP", sums.otherCharged);
  Put("POP", ROUND(sums.otherDeducted, 2));
  Put("PNI", sums.investCharged);
  Put("POI", ROUND(sums.investDeducted, 2));
  Put("PNN", sums.estateCharged);
  Put("PON", ROUND(sums.estateDeducted, 2));
  // The share is taken from the stored sales fields, so it agrees with the figures the record
  // shows.
  const int share = SetSharePercent(Get("SPO"), Get("SZW"), workingYear);
  Put("USO", share);
  const double u = share;
  Put("PDP", ROUND(Get("PNP") * u * 0.01, 2));
  // The whole difference is corrected at once here: PNP 10000 at 80 per cent gives PDP 8000, and
  // with POP 7500 KOP is 500.
  Put("KOP", CorrectionOrZero(Get("PDP") - Get("POP"), Get("PNP")));
  Put("PDI", ROUND(Get("PNI") * u * 0.01, 2));
  // One fifth of the difference: PNI 50000 at 80 per cent gives PDI 40000, and with POI 35000 I01
  // is 5000 * 0.2 = 1000.
  Put("I01", CorrectionOrZero((Get("PDI") - Get("POI")) * 0.2, Get("PNI")));
  Put("PDN", ROUND(Get("PNN") * u * 0.01, 2));
  // One tenth of the difference: PDN 160000 less PON 150000 gives N01 = 1000.
  Put("N01", CorrectionOrZero((Get("PDN") - Get("PON")) * 0.1, Get("PNN")));
  Put("ROK", year);
  if (!writeFlag) return 0;
  if (WriteCurrent() != 0) return -1;
  // Comes after the write because it moves to other records, and the table no longer stands on
  // this year afterwards. Its result is not passed on: -1 is also the ordinary end at a year that
  // has no record.
  RecomputeAssetCorrections(year, share);
  return 0;
}

int RecomputeAssetCorrections(int year, int share) {
  DbfTable* t = VatDeductionRatioBinding.table;
  if (!t) return -1;
  d4tag_select(t, VatDeductionRatioBinding.tags[0]);
  // Goes back from the latest year. For 2024 d runs from 2023 down to 2015 and k from 2 up to 10.
  for (int d = year - 1; d >= year - 9; --d) {
    // The first missing year ends the pass, so records older than a gap keep their corrections.
    // The record of 2003 itself is not rewritten.
    if (d <= 2003 || d4seek_double(t, d) != 0) return -1;
    if (go_and_lock(t, d4recno(t)) != 0) return -1;
    // The amounts are those of the earlier year and the share is that of the new one: PNI 50000
    // and POI 35000 with a share of 90 give (45000 - 35000) * 0.2 = 2000.
    const double invest = CorrectionOrZero((Get("PNI") * share * 0.01 - Get("POI")) * 0.2, Get("PNI"));
    const double estate = CorrectionOrZero((Get("PNN") * share * 0.01 - Get("PON")) * 0.1, Get("PNN"));
    const int k = year - d + 1;
    // The investment corrections end with I05, the real estate ones go on to N10.
    if (k <= 5) Put(Numbered('I', k), invest);
    Put(Numbered('N', k), estate);
    if (WriteCurrent() != 0) return -1;
  }
  return 0;
}

void CloseVatDeductionRatioTable() {
  if (!VatDeductionRatioBinding.table) return;
  d4close(VatDeductionRatioBinding.table);
  // The null pointer is how the other functions here see that the table is closed; it also makes a
  // second call harmless.
  VatDeductionRatioBinding.table = nullptr;
}

// ---- the browse of " Kor.rok " ---------------------------------------------------------

namespace {

enum : unsigned {
  kMsgRecomputeEarlier = 42,  // "Czy przeliczyć korekty z poprzednich lat?"
  kMsgTitle = 211,            // "Roczne korekty podatku naliczonego"
  kMsgYearTaken = 241,        // "Taki rok jest już wpisany."
  kMsgFieldEmpty = 50140,     // "Pole nie może być puste."
};

// The panel under the list and the edit window.
constexpr int kPaneRows = 17, kFormRows = 19;
int StructurePane() { return 1150; }
int StructureForm() { return 1151; }

// Gives the address of the field pointer inside the binding, which is what the control and column
// definitions take. An unknown name gives the address of a null pointer, so the result can be
// dereferenced.
DbfField** Slot(const char* name) {
  for (int i = 0; i < kLayoutMaxFields && VatDeductionRatioBinding.fields[i]; ++i)
    if (std::string(f4name(VatDeductionRatioBinding.fields[i])) == name) return &VatDeductionRatioBinding.fields[i];
  static DbfField* none = nullptr;
  return &none;
}

// Set by SalesStructureList and read by YearKeys, whose fixed parameters have no room for it.
int g_family = 0;

// The dependent amounts of the buffer from the field changed.
enum Group : unsigned { kOther = 1, kInvest = 2, kEstate = 4, kAll = 7 };
// With deductible false the amount the user typed in PDP, PDI or PDN is kept and just its
// correction follows. With true the deductible amount is computed first, because the correction
// reads it.
void Recompute(unsigned groups, bool deductible) {
  const double u = Get("USO");
  if (groups & kOther) {
    if (deductible) Put("PDP", ROUND(Get("PNP") * u * 0.01, 2));
    Put("KOP", CorrectionOrZero(Get("PDP") - Get("POP"), Get("PNP")));
  }
  if (groups & kInvest) {
    if (deductible) Put("PDI", ROUND(Get("PNI") * u * 0.01, 2));
    Put("I01", CorrectionOrZero((Get("PDI") - Get("POI")) * 0.2, Get("PNI")));
  }
  if (groups & kEstate) {
    if (deductible) Put("PDN", ROUND(Get("PNN") * u * 0.01, 2));
    Put("N01", CorrectionOrZero((Get("PDN") - Get("PON")) * 0.1, Get("PNN")));
  }
}
int Redisplay(int result) {
  g4display();
  return result;
}
int SalesChanged(EntryField*) {
  // Replaces a share typed by hand, since the share follows from the sales again.
  Put("USO", SetSharePercent(Get("SPO"), Get("SZW"), EnvCurrent()->workingYear));
  Recompute(kAll, true);
  return Redisplay(0);
}
int ShareChanged(EntryField*) {
  double u = Get("USO");
  // A typed share gets the limits used before 2011 but is not rounded up: 1.5 becomes 0 here, and
  // 2 and 98 stay.
  if (EnvCurrent()->workingYear <= 2010) u = u < 2 ? 0 : u > 98 ? 100 : u;
  Put("USO", u);
  Recompute(kAll, true);
  return Redisplay(0);
}
// The comma runs Recompute first and then returns the result of Redisplay, so the screen shows the
// new amounts.
int OtherChanged(EntryField*) { return Recompute(kOther, true), Redisplay(0); }
int InvestChanged(EntryField*) { return Recompute(kInvest, true), Redisplay(0); }
int EstateChanged(EntryField*) { return Recompute(kEstate, true), Redisplay(0); }
int OtherDeductibleChanged(EntryField*) { return Recompute(kOther, false), Redisplay(0); }
int InvestDeductibleChanged(EntryField*) { return Recompute(kInvest, false), Redisplay(0); }
int EstateDeductibleChanged(EntryField*) { return Recompute(kEstate, false), Redisplay(0); }

// The year labels of the corrections: the record's year plus 0 to 9.
void YearLabels(int firstRow) {
  const int year = static_cast<int>(Get("ROK"));
  for (int k = 0; k < 10; ++k) {
    if (year > 0)
      w4int(firstRow + k, 2, year + k, 4);
    else
      w4(firstRow + k, 2, "    ");
  }
}
// Rows 6 and 9 are the first rows given to the corrections in SalesStructureList; the numbers must
// change together or the years stand beside the wrong amounts.
void PaneLabels() { YearLabels(6); }
void FormLabels() { YearLabels(9); }

// A blank year is refused with the empty-field warning, one before 2003
// without a message, one that another record holds with message 241.
int ValidStructureYear(EntryField*) {
  DbfTable* t = VatDeductionRatioBinding.table;
  DbfField* rok = R("ROK");
  if (FieldIsEmpty(rok)) {
    EnvWarning(MSGID(kMsgFieldEmpty));
    return 1;
  }
  // Read before the scan, because the field looks into the shared buffer and shows the scanned
  // record's year from then on.
  const int year = f4int(rok);
  if (year < 2003) return 1;
  // The search must not write the edited buffer: the buffer and the
  // position are kept aside and put back.
  const BrowseDefinition* b = CurrentBrowse();
  // A record being modified must not find its own stored year as taken. For a new record the value
  // is 0, which no record number equals.
  const int32_t own = b && b->modifying ? t->recNo : 0;
  const std::string saved(t->record, t->recordWidth);
  const int32_t recNo = t->recNo, changed = t->recordChanged, bof = t->bof, eof = t->eof;
  bool taken = false;
  const int32_t count = d4reccount(t);
  for (int32_t n = 1; n <= count && !taken; ++n) {
    if (n == own || d4go_data(t, n) != 0) continue;
    // An asterisk in the first byte is the dBase mark of a deleted record; its year is free again.
    taken = t->record[0] != '*' && f4int(rok) == year;
  }
  // The buffer and the position are put back before anything is drawn or returned, or the form
  // would go on editing the last record scanned.
  std::memcpy(t->record, saved.data(), saved.size());
  t->recNo = recNo;
  t->recordChanged = changed;
  t->bof = bof;
  t->eof = eof;
  FormLabels();
  if (taken) {
    EnvWarning(MSGID(kMsgYearTaken));
    return 1;
  }
  return Redisplay(0);
}

// F7 in the year field computes the typed year's record into the form;
// the help line says so while the field is being edited.
int YearKeys(EntryField*, char* buffer, long) {
  set_fun_help("F7", "Przelicz", 1);
  const int key = g4char();
  if (key != kKeyF7) {
    // These keys may leave the field, so the F7 hint is taken away with them; after other keys it
    // stays.
    switch (key) {
      case kKeyEnter: case kKeyTab: case kKeyUp: case kKeyDown: case kKeyPgUp: case kKeyPgDn: case kKeyEsc:
      case kKeyF2:
        remove_fun_help("F7");
        break;
      default: break;
    }
    return key;
  }
  // Taken from the text being edited, which the field may not hold yet. Blank text gives 0 and
  // nothing is computed.
  const int year = buffer ? std::atoi(buffer) : 0;
  if (year >= 2003) {
    // Write flag 0 fills the form's buffer without appending, locking or saving a record.
    ComputeSalesStructureYear(year, 0);
    // The list's returns table of the working year is opened again.
    if (Vat7Returns().table) {
      d4close(Vat7Returns().table);
      Vat7Returns().table = nullptr;
    }
    const int kind = g_family ? TaxOptions.vatReturnsKind : TaxOptions.vatDeclarationType;
    OpenVatReturnsTable(&Vat7Returns(), 1, EnvCurrent()->workingYear, kind, 0);
  }
  FormLabels();
  g4display();
  return -1;
}

int AfterSave() {
  // Any answer but 27 rewrites the earlier years, from the year and share of the record just
  // saved.
  if (Pytanie(MSGID(kMsgRecomputeEarlier)) != 27)
    RecomputeAssetCorrections(static_cast<int>(Get("ROK")), static_cast<int>(Get("USO")));
  return 0;
}

// The numbers are those given to the three menu items in SalesStructureList and must stay equal to
// them.
int StructureKeys(int key) { return hot_keys(key, 0, 8251, 0, 8252, 1, 8253, *Slot("INF")); }

}  // namespace

int SalesStructureList(int family) {
  if (OpenVatDeductionRatioTable(0) != 0) return 0;
  g_family = family;
  DbfTable* t = VatDeductionRatioBinding.table;
  d4tag_select(t, VatDeductionRatioBinding.tags[0]);
  ScrollColumn columns[5];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Slot("ROK"), 0, "rok");
  DefineScrollColumn(Slot("SPO"), 0, "sprzedaż opodatkowana"_cp);
  DefineScrollColumn(Slot("SZW"), 0, "zwolniona");
  DefineScrollColumn(Slot("USO"), 0, "udział sprz. opodatk. [%]"_cp);
  TextCtrlDefinition texts[40];
  ResetTextCtrlDefinition(texts, sizeof texts);
  // 29 of the 36 entries are used: 4 in the heading, 9 amounts and 16 corrections. The panel's
  // text table uses 25 of its 40.
  EditCtrlDefinition edits[36];
  ResetEditCtrlDefinition(edits, sizeof edits);
  EditCtrlDefinition* year = DefineEditCtrl(0, 8, Slot("ROK"), kEditField);
  year->valid = ValidStructureYear;
  year->call = YearKeys;
  DefineEditCtrl(1, 24, Slot("SPO"), kEditField)->valid = SalesChanged;
  DefineEditCtrl(1, 48, Slot("SZW"), kEditField)->valid = SalesChanged;
  DefineEditCtrl(1, 73, Slot("USO"), kEditField)->valid = ShareChanged;
  // Panel rows: charged, deducted, deductible per group; form rows: the
  // same by kind of amount.
  static const char* const kPaneNames[3][3] = {{"PNP", "POP", "PDP"}, {"PNI", "POI", "PDI"}, {"PNN", "PON", "PDN"}};
  static EntryValidRoutine const kChanged[3][3] = {
      {OtherChanged, OtherChanged, OtherDeductibleChanged},
      {InvestChanged, InvestChanged, InvestDeductibleChanged},
      {EstateChanged, EstateChanged, EstateDeductibleChanged}};
  for (int group = 0; group < 3; ++group)
    for (int kind = 0; kind < 3; ++kind) {
      // Rows and columns change places between panel and form: PDI (group 1, kind 2) stands at row
      // 2, column 58 of the panel and at row 6, column 38 of the form.
      DefineTextCtrl(1 + group, 18 + 20 * kind, Slot(kPaneNames[group][kind]), 0);
      DefineEditCtrl(4 + kind, 18 + 20 * group, Slot(kPaneNames[group][kind]), kEditField)->valid =
          kChanged[group][kind];
    }
  // The corrections: KOP, I01, N01 on the first row, I02-I05 with N02-N05
  // on the next four, N06-N10 on the last five.
  auto corrections = [&](bool pane, int firstRow) {
    auto place = [&](const char* name, int row, int col) {
      if (pane)
        DefineTextCtrl(row, col, Slot(name), 0);
      else
        DefineEditCtrl(row, col, Slot(name), kEditField);
    };
    place("KOP", firstRow, 18);
    // I03 lands two rows below the first, level with the label of the record's year plus 2.
    for (int k = 1; k <= 5; ++k) place(PrintfQStr("I%02i", k), firstRow + k - 1, 38);
    for (int k = 1; k <= 10; ++k) place(PrintfQStr("N%02i", k), firstRow + k - 1, 58);
  };
  corrections(true, 6);
  corrections(false, 9);
  // The form shows its amounts as entry fields only (one hidden control
  // ends the table).
  TextCtrlDefinition noTexts[1];
  ResetTextCtrlDefinition(noTexts, sizeof noTexts);
  DefineTextCtrl(0, 0, Slot("ROK"), kTextCtrlHidden);
  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Dopisz ", 8251, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", 8252, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Usuń "_cp, 8253, 'u', 1, browse_skasuj, nullptr);
  w4select(desk);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, VatDeductionRatioBinding.tags[0], columns, menu) == 0) {
    // The browse is given addresses of arrays local to this function, so it must be run and freed
    // before the function returns.
    b->title = MSGID(kMsgTitle);
    b->textControls = texts;
    b->editControls = edits;
    b->textPage = StructurePane;
    b->textPageLines = kPaneRows;
    b->formTextPage = StructureForm;
    b->formPageLines = kFormRows;
    b->formTextControls = noTexts;
    b->historyField = *Slot("INF");
    b->keyHook = StructureKeys;
    b->recordDisplay = PaneLabels;
    b->formDisplay = FormLabels;
    b->afterAdd = AfterSave;
    b->afterModify = AfterSave;
    // The panel and the form are framed inside their windows; a blank
    // backdrop keeps the calling list from showing between the windows.
    int backdrop = w4define(2, 0, Desktop.rows - 2, Desktop.columns - 1);
    if (backdrop >= 0) {
      w4popup();
      w4activate(backdrop);
      w4clear(0);
    }
    zrob_browse(kPaneRows + 2, kFormRows, 0);
    free_browse(&b);
    if (backdrop >= 0) {
      w4deactivate(backdrop);
      w4close(backdrop);
    }
    w4select(desk);
  }
  // Reached also when the browse could not be allocated, so the menu window and the table are
  // closed either way.
  w4close(menu);
  CloseVatDeductionRatioTable();
  return 0;
}
