/*
 * Creates, fills and removes the rows of a PIT-37 return, which lie in three tables joined by one
 * number: REC in the return, REK in the amounts and attachment rows. A new return takes a fresh
 * number, then its own row is appended, then its amounts row. The take-over gathers totals from
 * the attachment rows, puts them into the return in stages and runs the variant's computation
 * between them. The methods share the current records of the table bindings instead of passing
 * rows, so a caller must have the right return or person current first.
 */
#include "modules/tax/pit37/pit37_return.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/scale_tax.h"

const FilingStatusParams kPit37FilingStatus{kPit37Form, kPit37RegisterKind, "A08", "A09", "A10", "H06",
                                            "PIT-37",   "F01",              "E01", false};

namespace {

constexpr char kPitO = '6', kPitD = '4';

// R reads the return, N its amounts row, X the attachment rows and W the person's card. R, N and W
// give null while their table is closed; the helpers below read null as 0 or blank and skip writes
// to it. X has no such check, so the take-over tests the attachment table before using it.
DbfField* R(const char* name) { return AnnualReturnsBinding.table ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
DbfField* N(const char* name) { return ReturnAmountsBinding.table ? BoundField(&ReturnAmountsBinding, name) : nullptr; }
DbfField* X(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
DbfField* W(const char* name) { return PartnersBinding.table ? BoundField(&PartnersBinding, name) : nullptr; }

double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double v) {
  if (f) f4assign_double(f, v);
}
// Copies the field at full width, padding included. The copy matters because f4ptr points into the
// record buffer, which changes when the table moves.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trimmed(DbfField* f) {
  std::string s = Text(f);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
void Put(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}
void PutChar(DbfField* f, char c) {
  if (f) f4assign_char(f, c);
}
long Long(DbfField* f) { return f ? f4long(f) : 0; }
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

int WorkingYear() { return EnvCurrent()->workingYear; }

void Compute(Pit37Rules rules) { ComputePit37(rules); }

// The values a new return carries from the person's first return.
struct Carried {
  bool found = false;
  std::string krs, purpose, consent, phone;
  double amount = 0;
};

// The first PIT-37 return of the person for the working year, in the
// list's order, as the list shows it (A17 blank).
Carried FindEarlierReturn(long person) {
  Carried c;
  DbfTable* t = AnnualReturnsBinding.table;
  KeptPosition kept(t);
  d4tag_select(t, AnnualReturnsBinding.tags[0]);
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) {
    // RWS holds the record number of the person's row, so that number is what links a return to
    // its person.
    if (Char(R("TYP")) != kPit37Form || Long(R("RWS")) != person || Long(R("L01")) != WorkingYear() ||
        Char(R("A17")) != ' ')
      continue;
    // The values are copied out now because the new row will later be built in the same record
    // buffer.
    c.found = true;
    c.krs = Text(R("F09"));
    c.amount = V(R("O62"));
    c.purpose = Text(R("I04"));
    c.consent = Text(R("A15"));
    c.phone = Text(R("I02"));
    break;
  }
  return c;
}

// Capitals for variant 30; the other variants copy the card as it stands.
std::string CardText(const char* name, bool upper) {
  const std::string s = Trimmed(W(name));
  return upper ? std::string(QuickStr(s.c_str(), -1, kQsUpper)) : s;
}

// A card's mark as a relief flag.
char Flag(const char* name) { return Char(W(name)) == 'T' ? 'T' : 'N'; }

}  // namespace

int ResetPit37FilingStatus() { return ResetReturnFilingStatus(kPit37FilingStatus); }

bool PositionPit37Amounts() { return PositionReturnAmounts(); }

// Reads the returns by record number, not through a tag, and leaves both tables on other records
// than before. With a highest REC of 41 and a highest REK of 44 it gives 45; with both tables
// empty it gives 1.
long NextPit37ReturnNumber() {
  long highest = 0;
  if (DbfTable* t = AnnualReturnsBinding.table) {
    DbfField* rec = R("REC");
    const int32_t count = d4reccount(t);
    for (int32_t n = 1; n <= count; ++n)
      if (d4go_data(t, n) == 0) highest = std::max(highest, Long(rec));
  }
  if (DbfTable* amounts = ReturnAmountsBinding.table) {
    // This tag is in REK order (DeletePit37Amounts seeks REK by it), so the bottom row holds the
    // highest number.
    d4tag_select(amounts, ReturnAmountsBinding.tags[0]);
    if (d4bottom(amounts) == 0) highest = std::max(highest, Long(N("REK")));
  }
  return highest + 1;
}

int NewPit37Return(Pit37Rules rules) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  DbfTable* people = PartnersBinding.table;
  if (!t || !amounts || !people || d4recno(people) < 1) return -1;
  const bool v30 = rules == Pit37Rules::kFrom2023;
  const bool from2022 = v30 || rules == Pit37Rules::k2022;
  const bool before2018 = rules == Pit37Rules::kBefore2018;
  const long person = d4recno(people);
  // Noted before the searches below move the table, so that a refused append can go back to the
  // row that was current.
  const int32_t before = d4recno(t);
  // This search and the numbering both move the returns table, so they have to end before
  // d4append_start puts the new row in its buffer.
  const Carried carried = FindEarlierReturn(person);
  const long number = NextPit37ReturnNumber();

  // The tax office of the person.
  std::string officeName, officeCode;
  // A card without an office number, or with one that is not found, leaves H01 and B03 blank.
  if (const long office = Long(W("URZ")); office != 0 && TaxOfficesBinding.table) {
    DbfTable* offices = TaxOfficesBinding.table;
    KeptPosition kept(offices);
    d4tag_select(offices, TaxOfficesBinding.tags[0]);
    if (d4seek_double(offices, static_cast<double>(office)) == 0) {
      officeName = Trimmed(BoundField(&TaxOfficesBinding, "NAZ"));
      officeCode = Trimmed(BoundField(&TaxOfficesBinding, "XML"));
    }
  }

  if (d4append_start(t, 0) != 0) return -1;
  d4blank(t);
  // Before 2018 nothing is carried over, yet A02 below still marks the return as a correction when
  // an earlier one was found.
  if (carried.found && !before2018) {
    Put(R("F09"), carried.krs);
    Set(R("O62"), carried.amount);
    Put(R("I04"), carried.purpose);
    Put(R("A15"), carried.consent);
    Put(R("I02"), carried.phone);
  }
  Put(R("DAT"), get_cur_das(0));
  if (DbfField* f = R("RWS")) f4assign_long(f, person);
  if (DbfField* f = R("REC")) f4assign_long(f, number);
  PutChar(R("TYP"), kPit37Form);
  Put(R("D01"), PartnerNipOrPesel());
  if (DbfField* f = R("L01")) f4assign_long(f, WorkingYear());
  PutChar(R("A01"), '1');
  Put(R("H01"), officeName);
  Put(R("B03"), officeCode);
  PutChar(R("A02"), carried.found ? '2' : '1');
  if (!before2018) PutChar(R("A07"), '1');
  const struct {
    const char* field;
    const char* card;
  } names[] = {{"F01", "NAZ"}, {"E01", "IM1"}, {"G01", "KRA"}, {"E02", "WOJ"},
               {"F02", "POW"}, {"F03", "GMI"}, {"F10", "ULI"}, {"F04", "MIA"}};
  for (const auto& n : names) Put(R(n.field), CardText(n.card, v30));
  const struct {
    const char* field;
    const char* card;
  } asStored[] = {{"DA1", "DAU"}, {"C01", "NRD"}, {"C02", "NRM"}, {"B01", "KOD"}, {"E04", "PCZ"}};
  for (const auto& n : asStored) Put(R(n.field), Text(W(n.card)));
  if (!before2018) {
    PutChar(R("A11"), '3');
    PutChar(R("A12"), '1');
    PutChar(R("A03"), 'N');
    PutChar(R("A04"), 'N');
  }
  if (from2022) {
    if (DbfField* d04 = R("D04")) {
      // One character per flag over the whole width of D04, 'N' unless the card says 'T'. With a
      // width of 8 and only UR4 set, the result is "NNNNTNNN". A field narrower than 7 keeps all
      // its 'N's.
      std::string flags(f4len(d04), 'N');
      if (flags.size() >= 7) {
        flags[2] = Flag("RE6");
        flags[4] = Flag("UR4");
        flags[6] = Flag("USN");
      }
      Put(d04, flags);
    }
    Put(R("B04"), "PLN");
  }
  // Up to here the row exists only in the buffer; this call adds it to the table.
  if (d4append(t) != 0) {
    if (before >= 1) d4go(t, before);
    return -1;
  }
  bool appended = d4append_start(amounts, 0) == 0;
  if (appended) {
    d4blank(amounts);
    // The same number as the return's REC; the amounts row is found and deleted by it.
    if (DbfField* rek = N("REK")) f4assign_long(rek, number);
    appended = d4append(amounts) == 0;
  }
  if (!appended) {
    // The return without its amounts row is not left behind.
    d4delete(t);
    // d4delete only marks the row in the buffer, and this write stores the mark. The row keeps its
    // REC, so NextPit37ReturnNumber still counts it.
    d4write(t, d4recno(t));
    return -1;
  }
  d4flush(t);
  d4flush(amounts);
  return 0;
}

int NewPit37ReturnV30() { return NewPit37Return(Pit37Rules::kFrom2023); }
int NewPit37ReturnV29() { return NewPit37Return(Pit37Rules::k2022); }
int NewPit37ReturnV28() { return NewPit37Return(Pit37Rules::k2021); }
int NewPit37ReturnYears2018To2020() { return NewPit37Return(Pit37Rules::k2018To2020); }
int NewPit37ReturnBefore2018() { return NewPit37Return(Pit37Rules::kBefore2018); }

// Reads all attachment rows into `taken` before changing any field of the return, so a refused
// lock leaves the earlier totals as they were.
int TakeOverPit37Attachments(Pit37Rules rules) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfTable* t = AnnualReturnsBinding.table;
  if (!rows || !t || d4recno(t) < 1) return -1;
  // The pass computes up to four times: an empty scale is told once.
  const EmptyScaleToldOnce scaleToldOnce;
  const long number = CurrentReturnNumber();
  // Decides whether the second figure of each PIT/O pair (O14, O46) is taken; for a single filing
  // both stay at the 0 set below.
  const bool joint = !IsSingleFilingA();
  TableScan scan{};
  const int rc = InitDbScan(&scan, rows, nullptr, 0, kScanSaveRecord | kScanLock | kScanRecordOrder);
  if (rc != 0) {
    DbScan(&scan, kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
    return -1;
  }
  // What the rows hold: the first PIT/O row of ordinal 1, the first PIT/D
  // row, the number of PIT/O rows.
  struct {
    bool pitO = false, pitD = false;
    double partBP = 0, partBM = 0, partCP = 0, partCM = 0, interest = 0, housingB = 0, housingC = 0;
    int pitOCount = 0;
  } taken;
  DbfField* rek = X("REK");
  DbfField* typ = X("TYP");
  DbfField* lpo = X("LPO");
  // Prefers the first field when it is above 0: 120 and 500 give 120, while 0 and 500 give 500.
  auto either = [](const char* first, const char* second) {
    return V(X(first)) > 0 ? V(X(first)) : V(X(second));
  };
  for (int step = x4top(&scan); step == 0; step = x4skip(&scan, 1)) {
    if (d4deleted(rows) > 0 || Long(rek) != number) continue;
    const char kind = Char(typ);
    if (kind == kPitO) {
      // Each PIT/O row counts, but amounts come only from the first one of ordinal 1. Rows of
      // ordinals 1, 2 and 3 make K05 3 with the totals of a single row.
      ++taken.pitOCount;
      if (!taken.pitO && lpo && f4int(lpo) == 1) {
        taken.pitO = true;
        taken.partBP = V(X("O15"));
        taken.partBM = V(X("O16"));
        taken.partCP = V(X("O25"));
        taken.partCM = V(X("O26"));
      }
    } else if (kind == kPitD && !taken.pitD) {
      taken.pitD = true;
      taken.interest = either("O06", "O03");
      taken.housingB = either("O15", "O12");
      taken.housingC = either("O24", "O21");
    }
  }
  // Cleared first so that figures of attachments removed since the last take-over do not stay in
  // the return.
  for (const char* f : {"O13", "O14", "O15", "O18", "O45", "O46", "O47"}) Set(R(f), 0);
  Set(N("O109"), 0);
  Set(N("O110"), 0);
  Set(R("K02"), 0);
  Set(R("K05"), 0);
  // The stages go part B of PIT/O, the first PIT/D figures, part C of PIT/O, then O47, and each
  // computation sees the later boxes still at 0. With both attachments there are four
  // computations, with neither just the one in the middle.
  if (taken.pitO) {
    Set(R("O13"), taken.partBP);
    if (joint) Set(R("O14"), taken.partBM);
    Compute(rules);
  }
  if (taken.pitD) {
    Set(R("O15"), taken.interest);
    Set(R("O18"), taken.housingB);
    Compute(rules);
  }
  // Computed once whatever the table holds: the boxes zeroed above must
  // not leave the totals that depend on them as they were.
  Set(R("K05"), taken.pitOCount);
  if (taken.pitO) {
    Set(R("O45"), taken.partCP);
    if (joint) Set(R("O46"), taken.partCM);
  }
  Compute(rules);
  if (taken.pitD) {
    Set(R("O47"), taken.housingC);
    // K02 is a mark, not a count: it is 1 however many PIT/D rows there are.
    Set(R("K02"), 1);
    Compute(rules);
  }
  DbScan(&scan, kScanUnlock | kScanSavedTag | kScanBack | kScanRestoreRecord | kScanFreeRecord);
  d4write(t, d4recno(t));
  if (DbfTable* amounts = ReturnAmountsBinding.table) {
    // The amounts row is written only when the table stands on a real record that carries this
    // return's number; otherwise the write could land on another return's row or past the end.
    if (d4recno(amounts) >= 1 && d4recno(amounts) <= d4reccount(amounts) && Long(N("REK")) == number)
      d4write(amounts, d4recno(amounts));
    d4flush(amounts);
  }
  d4flush(t);
  return 0;
}

int TakeOverPit37Attachments() { return TakeOverPit37Attachments(Pit37Rules::kFrom2023); }
int TakeOverPit37AttachmentsV29() { return TakeOverPit37Attachments(Pit37Rules::k2022); }
int TakeOverPit37AttachmentsV28() { return TakeOverPit37Attachments(Pit37Rules::k2021); }
int TakeOverPit37AttachmentsYears2018To2020() { return TakeOverPit37Attachments(Pit37Rules::k2018To2020); }
int TakeOverPit37AttachmentsBefore2018() { return TakeOverPit37Attachments(Pit37Rules::kBefore2018); }

void DeletePit37Amounts() {
  DbfTable* amounts = ReturnAmountsBinding.table;
  if (!amounts || !AnnualReturnsBinding.table) return;
  const long number = Long(R("REC"));
  d4tag_select(amounts, ReturnAmountsBinding.tags[0]);
  // Goes through the whole run of rows with this REK, so duplicates are removed too. A number that
  // is not found ends the loop at once.
  for (int rc = d4seek_double(amounts, static_cast<double>(number)); rc == 0 && !d4eof(amounts) &&
                                                                        Long(N("REK")) == number;
       rc = d4skip(amounts, 1)) {
    if (d4deleted(amounts) > 0) continue;
    d4delete(amounts);
    d4write(amounts, d4recno(amounts));
  }
  d4flush(amounts);
}

bool DeletePit37Return() {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return false;
  // Comes first because it is the step that can be refused, and then the return and its amounts
  // are still whole. The return itself goes last, since DeletePit37Amounts reads REC from the
  // current row.
  if (!DeleteDeclarationAttachments()) return false;
  DeletePit37Amounts();
  d4delete(t);
  d4write(t, d4recno(t));
  d4flush(t);
  return true;
}
