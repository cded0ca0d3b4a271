// The cost-corrections register browse, its relinking to the proofs and the
// proofs issued from it.
#include "common/cost_corrections/corrections_register.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/cards/employees.h"
#include "common/ledger/keep_record.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

enum : unsigned {
  kMsgNoProofTables = 20011,  // "Błąd otwarcia bazy dowodów."
  kMsgRevenueQuestion = 20063,
  kMsgLumpSum = 20068,        // "Dla rozliczenia ryczałtem nie generujemy dowodu."
  kMsgTitle = 20109,          // "Korekty kosztów."
  kMsgBadYear = 20125,        // "Nielegalny rok !"
  kMsgBadMonth = 50137,       // "Nielegalny miesiąc !"
  kMsgNumberTaken = 20155,    // "Podany numer już istnieje!"
};
enum : int { kNumberLength = 10, kPanelLines = 7, kProofLines = 7 };

int PanelPage() { return 63; }
int ProofPage() { return 62; }

const char* const kProofKinds[] = {
    "", "1. WEWNĘTRZNY"_cp, "2. KSIĘGOWY"_cp, "3. DOSTAWY", "4. WYKSIĘGOWANIA"_cp, "5. ZMNIEJSZENIA KOSZTÓW"_cp,
    "6. ZWIĘKSZENIA KOSZTÓW"_cp, "7. ZWIĘKSZENIA PRZYCHODÓW"_cp,
};

// Each of these three looks a field up by name and reads or writes the current record of its
// table, so the table must stand on the wanted record first: R the register, H the proof headers,
// P the proof positions.
DbfField* R(const char* name) { return BoundField(&CostCorrectionsBinding, name); }
DbfField* H(const char* name) { return BoundField(&VouchersBinding, name); }
DbfField* P(const char* name) { return BoundField(&VoucherItemsBinding, name); }
DbfTable* Register() { return CostCorrectionsBinding.table; }

std::string Trimmed(DbfField* f) {
  if (!f) return {};
  // Only trailing blanks and NULs are cut; leading blanks stay, so a right-aligned number keeps
  // its padding.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
// The full field width is kept, so that a proof number goes back into the register with its
// alignment.
std::string Raw(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
// Amounts are doubles, so they are compared as rounded to two decimals and not bit for bit.
bool Same(double a, double b) { return ROUND(a, 2) == ROUND(b, 2); }

// The month proof's link text: origin, year and the month in two digits.
std::string MonthLink(int origin, int year, int month) {
  // Origin 3, year 2014 and month 5 give "3201405": seven characters for a one-digit origin, the
  // length Relink cuts from a header's link text.
  char text[32];
  std::snprintf(text, sizeof text, "%i%i%02i", origin, year, month);
  return text;
}

// The proof tables, opened for one action and closed after it.
class ProofTables {
 public:
  ProofTables() {
    // Which tables were closed is noted before opening, so that the destructor closes just those
    // and leaves a caller's open table alone.
    openedItems_ = !VoucherItemsBinding.table;
    openedHeaders_ = !VouchersBinding.table;
    ok_ = (VoucherItemsBinding.table || OpenVoucherItemsTable(0) == 0) &&
          (VouchersBinding.table || OpenVouchersTable(0) == 0) && VoucherItemsBinding.table && VouchersBinding.table;
    if (!ok_) Alarm(MSGID(kMsgNoProofTables));
  }
  // Runs also when opening failed halfway: if the positions opened and the headers did not, the
  // positions are closed again here.
  ~ProofTables() {
    Close(&VoucherItemsBinding, openedItems_);
    Close(&VouchersBinding, openedHeaders_);
  }
  ProofTables(const ProofTables&) = delete;
  ProofTables& operator=(const ProofTables&) = delete;
  bool ok() const { return ok_; }

 private:
  static void Close(TableBinding* b, bool opened) {
    if (opened && b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
  }
  bool ok_ = false, openedItems_ = false, openedHeaders_ = false;
};

// Set on each opening of the register; MonthProof builds its link text from it, and it must equal
// the origin Relink searches with.
int g_origin = 3;
// Carries the date and the two name lines from one saved proof to the next while the register is
// open.
ProofDefaults g_defaults;

// ---- relinking -------------------------------------------------------------------------

struct ProofHeader {
  int kind;
  std::string number, date, link;
};
struct ProofPosition {
  // Points into the map of headers in Relink, whose nodes do not move, so it is valid as long as
  // that map lives.
  const ProofHeader* header;
  double amount;
};

// Rebuilds the proof number and date of the register rows from the proofs themselves: the headers
// are read by REC, the positions are indexed by document and by month, and then each live register
// row is looked up. The tables are walked by record number, so no tag decides the order. -1 as
// soon as a record cannot be read or written.
int Relink(int origin) {
  std::map<long, ProofHeader> headers;
  DbfTable* h = VouchersBinding.table;
  for (int32_t r = 1; r <= d4reccount(h); ++r) {
    if (d4go(h, r) != 0) return -1;
    if (d4deleted(h)) continue;
    headers[f4long(H("REC"))] = {f4int(H("TYP")), Raw(H("NUM")), Raw(H("DAT")), Trimmed(H("RE1"))};
  }
  // The positions by document number and issue date, in file order; the
  // month proofs by their link text.
  std::map<std::pair<std::string, long>, std::vector<ProofPosition>> byDocument;
  std::map<std::string, const ProofHeader*> byMonth;
  DbfTable* p = VoucherItemsBinding.table;
  for (int32_t r = 1; r <= d4reccount(p); ++r) {
    if (d4go(p, r) != 0) return -1;
    if (d4deleted(p)) continue;
    auto found = headers.find(f4long(P("REK")));
    // A position whose header is gone or deleted, or whose header has no kind, cannot link
    // anything.
    if (found == headers.end() || found->second.kind < 1) continue;
    const ProofHeader* header = &found->second;
    if (header->link.size() >= 7) byMonth[header->link.substr(0, 7)] = header;
    // Positions of a proof with a link text are left out here, so a month proof is tied to the
    // month's summary row and not to the single documents it lists.
    if (header->link.empty())
      byDocument[{Trimmed(P("NA2")), static_cast<long>(std::lround(f4double(P("ILO"))))}].push_back(
          {header, f4double(P("WAR"))});
  }
  DbfTable* t = Register();
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) return -1;
    if (d4deleted(t)) continue;
    const ProofHeader* match = nullptr;
    if (f4char(R("STA")) == '*') {
      auto found = byMonth.find(MonthLink(origin, f4int(R("ROK")), f4int(R("MIE"))));
      if (found != byMonth.end()) match = found->second;
    } else {
      // The same pair AddProofPosition stores: the document number in NA2 and the issue date as a
      // day number in ILO.
      auto found = byDocument.find({Trimmed(R("NRD")), date4long(f4ptr(R("DWY")))});
      if (found != byDocument.end()) {
        double kor = f4double(R("KOR"));
        for (const ProofPosition& pos : found->second) {
          int kind = pos.header->kind;
          // A kind 7 proof holds the correction with its sign turned: KOR -120 fits a position of
          // 120. Kinds 5 and 6 have one position per cost part, so a match with any of the four
          // parts is enough.
          bool fits = kind == 7 ? Same(kor, -pos.amount)
                                : (kind == 5 || kind == 6) &&
                                      (Same(pos.amount, f4double(R("KTO"))) || Same(pos.amount, f4double(R("KUB"))) ||
                                       Same(pos.amount, f4double(R("KWY"))) || Same(pos.amount, f4double(R("KIN"))));
          // The search goes on after a hit, so of several fitting positions the last in file order
          // gives the proof.
          if (fits) match = pos.header;
        }
      }
    }
    // A row without a match keeps the proof number and date it already has.
    if (!match) continue;
    f4assign_n(R("NDW"), match->number.data(), static_cast<uint32_t>(match->number.size()));
    f4assign(R("DDW"), match->date.c_str());
    if (d4write(t, r) != 0) return -1;
  }
  return 0;
}

// ---- proofs ----------------------------------------------------------------------------

int g_kind = 0;
char g_number[kNumberLength + 1];
char g_date[9];
char g_name1[31], g_name2[31], g_remarks[31];

void RightAlign(char* text, int length) {
  // Takes exactly `length` characters and writes as many back without a NUL: "12" followed by
  // eight blanks becomes eight blanks and "12". Text of blanks stays blank.
  std::string s(text, static_cast<std::size_t>(length));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t lead = s.find_first_not_of(' ');
  s = lead == std::string::npos ? std::string() : s.substr(lead);
  std::string out(static_cast<std::size_t>(length) - std::min<std::size_t>(s.size(), length), ' ');
  out += s.substr(0, static_cast<std::size_t>(length));
  std::memcpy(text, out.data(), static_cast<std::size_t>(length));
}

int ValidProofNumber(EntryField*) {
  // Aligned before the check, because ProofNumberTaken compares all ten characters, leading blanks
  // included.
  RightAlign(g_number, kNumberLength);
  if (ProofNumberTaken(g_kind, g_number)) {
    Uwaga(MSGID(kMsgNumberTaken));
    return 1;
  }
  return 0;
}

// The fill routine of the header's append, with the proof headers locked:
// the number is checked and the identifier taken here, where no other
// station can take either meanwhile.
bool g_numberTakenAtAppend = false;
int FillHeaderUnderLock(int) {
  // The flag lets EditProof tell a taken number from other failures of the append, since both end
  // in the same refusal.
  g_numberTakenAtAppend = ProofNumberTaken(g_kind, g_number) != 0;
  if (g_numberTakenAtAppend) return 1;
  const int32_t key = NextProofKey();
  if (key <= 0) return 1;
  f4assign_long(H("REC"), key);
  return 0;
}

// F4 in "sporządził(a)": the employees (but those whose status is 'N'); the
// chosen one's surname and first name go into the two lines.
int ProofNameKeys(EntryField*, char* buffer, long) {
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key != kKeyF4) {
    remove_fun_help("F4");
    return key;
  }
  std::string surname, firstName;
  if (PickEmployeeName(&surname, &firstName)) {
    // Padded to the full 30 characters of the line. The surname also goes into the edit buffer
    // below, because F4 was pressed while that buffer was being edited.
    std::snprintf(g_name1, sizeof g_name1, "%-30.30s", surname.c_str());
    std::snprintf(g_name2, sizeof g_name2, "%-30.30s", firstName.c_str());
    std::memcpy(buffer, g_name1, 30);
  }
  return -1;
}

void PaintPage(int (*page)(), int lines, int width) {
  std::vector<char> text(static_cast<std::size_t>(lines) * 78 + 1, ' ');
  // The page is one block of 78 characters per line without line ends; the buffer starts as blanks
  // and zero bytes are turned into blanks, so each line can be written by its offset.
  EnvLoadBinResource(text.data(), lines * 78, page);
  for (char& c : text)
    if (c == 0) c = ' ';
  for (int i = 0; i < lines; ++i) w4num(i, 0, text.data() + i * 78, std::min(width, 78));
}

// The proof window; F2 appends the header (kind, number, date, names,
// remarks, the total given) and answers its REC, Esc answers 0.
long EditProof(ProofDefaults* defaults, int kind, double total, const char* link) {
  // Set before the form is read, because the number's validation and the append's fill routine
  // take the kind from here.
  g_kind = kind;
  NextProofNumber(kind, g_number);
  std::memcpy(g_date, defaults->date, 9);
  std::snprintf(g_name1, sizeof g_name1, "%-30.30s", defaults->name1);
  std::snprintf(g_name2, sizeof g_name2, "%-30.30s", defaults->name2);
  std::snprintf(g_remarks, sizeof g_remarks, "%-30s", "");
  int window = DefineWprowadzWindow(12, 10, kProofLines + 2, 60, "DOWODY", nullptr, 0);
  if (window < 0) return 0;
  w4activate(window);
  set_fun_help("F2", "Zapisz", 1);
  long rec = 0;
  // The fields are defined anew on each pass. Keys other than Esc and F2 come back here, and so
  // does a failed append, with the entered values still in the buffers for another try.
  for (;;) {
    PaintPage(ProofPage, kProofLines, w4width());
    w4(1, 7, kProofKinds[kind]);
    g4(2, 15, g_number);
    g4valid(ValidProofNumber);
    g4date(3, 15, g_date);
    g4picture("DD-MM-CCYY");
    g4(4, 15, g_name1);
    g4call(ProofNameKeys, 0);
    g4(5, 15, g_name2);
    g4(6, 15, g_remarks);
    int key = g4read();
    if (key == kKeyEsc) break;
    if (key != kKeyF2) continue;
    // The number is stored and searched right-aligned, so the alignment is made sure of once more
    // before the header is filled.
    RightAlign(g_number, kNumberLength);
    DbfTable* h = VouchersBinding.table;
    // Flushed first, because EmptyRecord and the assignments after it reuse the record buffer.
    d4flush(h);
    EmptyRecord(h);
    f4assign_int(H("TYP"), kind);
    f4assign_n(H("NUM"), g_number, kNumberLength);
    f4assign(H("DAT"), g_date);
    f4assign(H("NA1"), g_name1);
    f4assign(H("NA2"), g_name2);
    f4assign(H("UWA"), g_remarks);
    f4assign_double(H("RAZ"), ROUND(total, 2));
    // Only a month proof gets a link text; Relink takes an empty RE1 as the sign of a proof for a
    // single document.
    if (link) f4assign(H("RE1"), link);
    set_pass_inf(0, H("INF"));
    // The buffer now holds a new row and not an edit of the current record; with the flag left set
    // it would count as a pending change of that record.
    h->recordChanged = 0;
    g_numberTakenAtAppend = false;
    if (lock_and_append(h, FillHeaderUnderLock, nullptr) != 0) {
      if (g_numberTakenAtAppend) Uwaga(MSGID(kMsgNumberTaken));
      continue;
    }
    // The identifier was put into the buffer by FillHeaderUnderLock. The new header stays the
    // current record, which MonthProof and MarkRowProof rely on.
    rec = f4long(H("REC"));
    // Remembered only after a successful append, so Esc leaves the defaults as they were; the
    // remarks are not carried over.
    std::memcpy(defaults->date, g_date, 9);
    std::snprintf(defaults->name1, sizeof defaults->name1, "%s", g_name1);
    std::snprintf(defaults->name2, sizeof defaults->name2, "%s", g_name2);
    break;
  }
  remove_fun_help("F2");
  w4deactivate(window);
  w4close(window);
  return rec;
}

// A position of the current register row for the proof `rec`.
int AddProofPosition(long rec, double amount, int kind) {
  // The register must stand on the document's row, since the name, number and issue date are
  // copied from it. `kind` is the position's own: 1 to 4 for the cost parts, 6 in a kind 7 proof.
  DbfTable* p = VoucherItemsBinding.table;
  d4flush(p);
  EmptyRecord(p);
  f4assign_long(P("REK"), rec);
  FldCopyString(P("NA1"), Trimmed(R("NA1")).c_str());
  FldCopyString(P("NA2"), Trimmed(R("NRD")).c_str());
  // Stored as a day number, which is the form in which Relink compares it with the row's date.
  f4assign_double(P("ILO"), static_cast<double>(date4long(f4ptr(R("DWY")))));
  f4assign_int(P("RYT"), kind);
  f4assign_double(P("WAR"), ROUND(amount, 2));
  set_pass_inf(0, P("INF"));
  p->recordChanged = 0;
  return lock_and_append(p, nullptr, nullptr) == 0 ? 0 : -1;
}

// The positions of the current row for a proof of the kind; their sum as
// the proof's total counts it.
double AddRowPositions(long rec, int kind) {
  // With KOR -120, KTO -100 and KUB -20, kind 7 adds one position of 120 and answers 120, while
  // kind 5 adds positions of -100 and -20 and answers -120. Parts that round to 0 get no position.
  double kor = f4double(R("KOR"));
  if (kind == 7) {
    AddProofPosition(rec, -kor, 6);
    return -kor;
  }
  const char* parts[] = {"KTO", "KUB", "KWY", "KIN"};
  for (int i = 0; i < 4; ++i) {
    double part = f4double(R(parts[i]));
    if (ROUND(part, 2) != 0) AddProofPosition(rec, part, i + 1);
  }
  return kor;
}

// Number and date come from the current header record, so the caller must have the headers
// standing on the right proof. Nothing is written when `rec` is 0.
void MarkRowProof(int32_t record, long rec) {
  DbfTable* t = Register();
  if (!rec || d4go(t, record) != 0) return;
  f4assign_n(R("NDW"), f4ptr(H("NUM")), f4len(H("NUM")));
  f4assign_n(R("DDW"), f4ptr(H("DAT")), 8);
  d4write(t, record);
}

// Esc does not cancel here: it chooses kind 5, a reduction of costs, and any other answer kind 7,
// an increase of revenue.
int KindOfNegative() { return Pytanie(MSGID(kMsgRevenueQuestion)) != kKeyEsc ? 7 : 5; }
// A correction of 0 counts as an increase of costs and asks nothing.
int KindOfRow() { return f4double(R("KOR")) >= 0 ? 6 : KindOfNegative(); }

// The rows of a month (not its summary) in the register's first tag.
std::vector<int32_t> MonthRows(int year, int month) {
  // Record numbers are collected so that the callers can jump to the rows later, whatever moves
  // the register in between. The first tag stays selected; IssueCorrectionProof restores the
  // earlier one.
  std::vector<int32_t> rows;
  DbfTable* t = Register();
  d4tag_select(t, CostCorrectionsBinding.tags[0]);
  for (int rc = d4seek_n(t, YearMonthKey(year, month), 6); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4int(R("ROK")) != year || f4int(R("MIE")) != month) break;
    if (f4char(R("STA")) != '*') rows.push_back(d4recno(t));
  }
  return rows;
}

// One month proof over the rows whose sign fits the kind; the header's REC
// or 0.
long MonthProof(int32_t summary, const std::vector<int32_t>& rows, int kind, bool positive) {
  // The header is appended before its positions, because they need its REC, and so its total
  // starts at 0 and is written at the end. For rows of +50, -20 and +30, a positive proof gets the
  // positions of 50 and 30 and a total of 80; the -20 is left for a second proof.
  DbfTable* t = Register();
  int year = 0, month = 0;
  if (d4go(t, summary) == 0) {
    year = f4int(R("ROK"));
    month = f4int(R("MIE"));
  }
  std::string link = MonthLink(g_origin, year, month);
  long rec = EditProof(&g_defaults, kind, 0, link.c_str());
  if (!rec) return 0;
  // Kept by record number, so that the total goes into this header when the positions are done.
  int32_t header = d4recno(VouchersBinding.table);
  double total = 0;
  for (int32_t r : rows) {
    if (d4go(t, r) != 0) continue;
    double kor = f4double(R("KOR"));
    // A row with KOR 0 is passed over for either sign.
    if (positive ? kor <= 0 : kor >= 0) continue;
    total += AddRowPositions(rec, kind);
  }
  DbfTable* h = VouchersBinding.table;
  // The header is visible to other stations since its append, so the total is written under the
  // record's lock.
  if (go_and_lock(h, header) == 0) {
    f4assign_double(H("RAZ"), ROUND(total, 2));
    write_and_unlock(h);
  }
  return rec;
}

// ---- the browse ----------------------------------------------------------------------

FilterDefinition g_filters;
FilterItem g_filterItems[6];

int ValidFilterYear(EntryField* field) {
  long year = *static_cast<long*>(field->data);
  // 2013 is the first year accepted.
  if (year <= 2012) {
    Uwaga(MSGID(kMsgBadYear));
    return 1;
  }
  return 0;
}
int ValidFilterMonth(EntryField* field) {
  long month = *static_cast<long*>(field->data);
  if (month < 1 || month > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  return 0;
}
// 45 lets a row through, as RegisterFilter answers for every row while the filters are off; 40
// leaves it out.
int NoSummaries(DbfField* sta, DbfTable*) { return f4char(sta) != '*' ? 45 : 40; }
// The filter is defined on STA, but the sign is read from KOR of the same current row. Summary
// rows are left out here too, as in NegativeOnly.
int PositiveOnly(DbfField* sta, DbfTable*) { return f4char(sta) != '*' && f4double(R("KOR")) > 0 ? 45 : 40; }
int NegativeOnly(DbfField* sta, DbfTable*) { return f4char(sta) != '*' && f4double(R("KOR")) < 0 ? 45 : 40; }

void DefineRegisterFilters() {
  ResetFiltersDefinition(&g_filters, g_filterItems, sizeof g_filterItems);
  DefineFilter(R("ROK"), "rok ............", " rok:", kFilterNumber, 0, "9999", ValidFilterYear);
  DefineFilter(R("MIE"), "miesiąc ........"_cp, " m-c:", kFilterNumber, 0, "99", ValidFilterMonth);
  if (FilterItem* f = DefineFilter(R("STA"), "bez podsumowań.."_cp, " bez podsumowań"_cp, kFilterMark, 0, 'T'))
    f->test.mark = NoSummaries;
  if (FilterItem* f = DefineFilter(R("STA"), "korekty dodatnie", " dodatnie", kFilterMark, 0, 'T'))
    f->test.mark = PositiveOnly;
  if (FilterItem* f = DefineFilter(R("STA"), "korekty ujemne..", " ujemne", kFilterMark, 0, 'T'))
    f->test.mark = NegativeOnly;
  // The register opens with all rows showing; until this is cleared the conditions are not
  // evaluated.
  g_filters.off = 1;
}

int RegisterFilter(intptr_t) { return g_filters.off ? 45 : FilterFunction(&g_filters); }

TabuColumn g_report[20];
void DefineReport() {
  ResetTabuDefinition(g_report, sizeof g_report);
  struct Column {
    const char *name, *description, *field;
  } static const kColumns[] = {
      {"rok", nullptr, "ROK"},           {"m-c", nullptr, "MIE"},
      {"korekta", "kosztu", "KOR"},      {"nr dokumentu", nullptr, "NRD"},
      {"data", "wystaw.", "DWY"},        {"brutto", "do zapłac."_cp, "BRU"},
      {"data", "płatności"_cp, "DPL"},  {"nazwa", "dostawcy", "NA1"},
      {"l.p.", "księgi"_cp, "LPO"},      {"data", "zapłaty"_cp, "DZA"},
      {"kwota", "zapłacona"_cp, "KZA"},  {"razem", "zapłacono"_cp, "RZA"},
      {"korekta", "towary", "KTO"},      {"korekta", "uboczne", "KUB"},
      {"korekta", "wynagrodz.", "KWY"},  {"korekta", "inne", "KIN"},
      {"numer", "dowodu wew.", "NDW"},   {"data", "dowodu", "DDW"},
  };
  int group = 1;
  for (const Column& c : kColumns) {
    // The column takes the address of the field's entry in the binding, not the field itself, so
    // the entry is searched for; a name that is not bound leaves it null.
    DbfField** slot = nullptr;
    for (int i = 0; i < kLayoutMaxFields && CostCorrectionsBinding.fields[i]; ++i)
      if (CostCorrectionsBinding.fields[i] == R(c.field)) slot = &CostCorrectionsBinding.fields[i];
    DefineTabuColumn(c.name, c.description, slot, 0, group++);
  }
}

// Answers the address of the field pointer inside the binding's list, which is what the browse and
// panel definitions take, or null when the name is not bound.
DbfField** Slot(const char* name) {
  for (int i = 0; i < kLayoutMaxFields && CostCorrectionsBinding.fields[i]; ++i)
    if (CostCorrectionsBinding.fields[i] == R(name)) return &CostCorrectionsBinding.fields[i];
  return nullptr;
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return 0;
  // The filters are asked for before printing. The report runs over the browse's own relation, and
  // its status text names the filters only when they are on.
  OpenFiltersWindow(&g_filters);
  char status[256] = "";
  if (!g_filters.off) MakeFilterStatusString(&g_filters, status);
  prn_tab_rap(g_report, &b->relation, Register(), CostCorrectionsBinding.tags[0], RcQStr(kMsgTitle), status, nullptr,
              0);
  AskResetFilter(&g_filters);
  return browse_call(0, 0);
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_filters);
  return browse_call(0, 0);
}

}  // namespace

const char* YearMonthKey(int year, int month) {
  char key[7];
  c4ltoa(year, key, 4);
  c4ltoa(month, key + 4, 2);
  // The local buffer ends with this function, so the six characters are handed back as a result
  // string.
  return QuickStr(key, 6, 0);
}

void NextProofNumber(int kind, char* number) {
  DbfTable* h = VouchersBinding.table;
  std::string next = "1";
  if (h && VouchersBinding.tags[0]) {
    DbfTag* saved = d4tag_selected(h);
    d4tag_select(h, VouchersBinding.tags[0]);
    // The tag's key begins with the kind's digit, so the search goes to where the next kind starts
    // and steps back to the last proof of this one: for kind 5 it seeks "6". When nothing sorts
    // after it, the last entry of the tag is taken.
    char key[2] = {static_cast<char>('0' + kind + 1), 0};
    int rc = d4seek_n(h, key, 1);
    rc = rc == 3 || d4eof(h) ? d4bottom(h) : d4skip(h, -1);
    for (; rc == 0 && !d4bof(h) && f4int(H("TYP")) == kind; rc = d4skip(h, -1)) {
      std::string text = Trimmed(H("NUM"));
      std::size_t lead = text.find_first_not_of(' ');
      text = lead == std::string::npos ? "" : text.substr(lead);
      std::size_t digits = 0;
      while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
      // A number that does not begin with a digit cannot be counted up, so the walk goes on to the
      // one before it; if none is found, the answer is 1.
      if (digits == 0) continue;
      // Only the leading digits are raised and the rest is kept: "12/A" gives "13/A". Leading
      // zeros are lost: "007" gives "8".
      next = std::to_string(std::stol(text.substr(0, digits)) + 1) + text.substr(digits);
      break;
    }
    // The tag is restored but not the record, so a caller that needs a certain header must go back
    // to it.
    d4tag_select(h, saved);
  }
  std::snprintf(number, kNumberLength + 1, "%*.*s", kNumberLength, kNumberLength, next.c_str());
}

int ProofNumberTaken(int kind, const char* number, int32_t except) {
  DbfTable* h = VouchersBinding.table;
  if (!h || !VouchersBinding.tags[0]) return 0;
  // The buffer may hold a form's unsaved values: the look neither writes
  // nor loses them.
  KeepRecord keep(h);
  d4tag_select(h, VouchersBinding.tags[0]);
  char key[kNumberLength + 2];
  key[0] = static_cast<char>('0' + kind);
  // Ten characters are read whatever the text's length, so the number must come padded as
  // RightAlign or NextProofNumber leaves it.
  std::memcpy(key + 1, number, kNumberLength);
  key[kNumberLength + 1] = 0;
  // Both sides are raised to capitals, so "12/a" is taken when "12/A" exists.
  c4upper(key + 1);
  for (int rc = d4seek_n(h, key, kNumberLength + 1); rc == 0 && !d4eof(h); rc = d4skip(h, 1)) {
    char held[kNumberLength + 1];
    std::memcpy(held, f4ptr(H("NUM")), kNumberLength);
    held[kNumberLength] = 0;
    c4upper(held);
    if (f4int(H("TYP")) != kind || std::memcmp(held, key + 1, kNumberLength) != 0) break;
    // A header with the record number `except` does not count, so that a proof can be checked
    // against all others but itself.
    if (d4recno(h) != except) return 1;
  }
  return 0;
}

int32_t NextProofKey() {
  DbfTable* h = VouchersBinding.table;
  DbfField* rec = H("REC");
  if (!h || !rec) return -1;
  KeepRecord keep(h);
  // Deleted headers are counted as well, so their identifiers are not given out again while old
  // positions may still carry them. An empty table gives 1. The answer is unique only while the
  // headers stay locked until the append, as in FillHeaderUnderLock.
  int32_t highest = 0;
  const int32_t count = d4reccount(h);
  if (count < 0) return -1;
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(h, r) != 0) return -1;
    highest = std::max<int32_t>(highest, static_cast<int32_t>(f4long(rec)));
  }
  return highest + 1;
}

int RelinkCorrectionProofs(int origin) {
  ProofTables proofs;
  if (!proofs.ok() || !Register()) return -1;
  int rc = Relink(origin);
  // Flushed also after a failure, for the rows relinked before it.
  d4flush(Register());
  return rc;
}

int IssueCorrectionProof(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Register();
  if (!b || !t || b->empty) return 0;
  int32_t current = d4recno(t);
  // A row that already has a proof number gets no second proof.
  if (!Trimmed(R("NDW")).empty()) return 0;
  if (RegisterOptions.option15 != 1) {
    Uwaga(MSGID(kMsgLumpSum));
    return 0;
  }
  {
    // The inner block ends before the browse is called again, so the proof tables opened here are
    // closed by then.
    ProofTables proofs;
    if (!proofs.ok()) return browse_call(0, current);
    DbfTag* tag = d4tag_selected(t);
    if (f4char(R("STA")) != '*') {
      int kind = KindOfRow();
      long rec = EditProof(&g_defaults, kind, f4double(R("KOR")), nullptr);
      // The register is put back on the row before its fields are copied into the positions.
      if (rec && d4go(t, current) == 0) {
        AddRowPositions(rec, kind);
        MarkRowProof(current, rec);
      }
    } else {
      int year = f4int(R("ROK")), month = f4int(R("MIE"));
      std::vector<int32_t> rows = MonthRows(year, month);
      // Shows whether the month has corrections of both signs, which need two proofs.
      bool anyPositive = false, anyNegative = false;
      for (int32_t r : rows) {
        if (d4go(t, r) != 0) continue;
        double kor = f4double(R("KOR"));
        if (kor > 0) anyPositive = true;
        if (kor < 0) anyNegative = true;
      }
      int kind = 6;
      // The first row's sign decides which proof comes first. With +50 first and a later -20, a
      // kind 6 proof is made, and then the question chooses kind 7 or 5 for the second.
      if (!rows.empty() && d4go(t, rows.front()) == 0) kind = KindOfRow();
      bool positive = kind == 6;
      long rec = MonthProof(current, rows, kind, positive);
      if (rec) {
        // The second proof moves the headers to its own record, so the first one is remembered:
        // the summary row carries the first proof's number and date.
        int32_t header = d4recno(VouchersBinding.table);
        if ((positive && anyNegative) || (!positive && anyPositive)) {
          int second = positive ? KindOfNegative() : 6;
          MonthProof(current, rows, second, !positive);
        }
        if (d4go(VouchersBinding.table, header) == 0) MarkRowProof(current, rec);
      }
    }
    // MonthRows selected the first tag, so the browse's own order is put back.
    d4tag_select(t, tag);
    d4flush(t);
  }
  return browse_call(0, current);
}

int CorrectionsRegister(int origin) {
  DbfTable* t = Register();
  if (!t) return 0;
  // The register's panel and proof window are the main program's pages,
  // also while a module whose own pages bear those numbers runs it.
  struct MainPages {
    const ResourceDirectory* saved = ActiveInstance;
    MainPages() {
      if (ExecutableInstance) ActiveInstance = ExecutableInstance;
    }
    // Restored by the destructor, so the caller's pages return on every way out of the register.
    ~MainPages() { ActiveInstance = saved; }
  } pages;
  g_origin = origin;
  g_defaults = ProofDefaults{};
  std::memcpy(g_defaults.date, get_cur_das(0), 8);
  // Done before the browse is shown, so that it starts with current proof numbers. A failure does
  // not keep the register from opening.
  RelinkCorrectionProofs(origin);
  d4tag_select(t, CostCorrectionsBinding.tags[0]);

  ScrollColumn columns[8];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(Slot("ROK"), 0, "rok");
  DefineScrollColumn(Slot("MIE"), 0, "m-c");
  DefineScrollColumn(Slot("NRD"), kScrollFixedWidth, "nr dokumentu")->width = 28;
  DefineScrollColumn(Slot("KOR"), kScrollLong, "korekta");
  DefineScrollColumn(Slot("DPL"), kScrollLong, "termin");
  DefineScrollColumn(Slot("DZA"), kScrollLong, "zapłata"_cp);
  DefineScrollColumn(Slot("KZA"), 0, "zapłacono"_cp);
  TextCtrlDefinition panel[8];
  ResetTextCtrlDefinition(panel, sizeof panel);
  DefineTextCtrl(2, 35, Slot("KTO"), 0);
  DefineTextCtrl(3, 35, Slot("KUB"), 0);
  DefineTextCtrl(4, 35, Slot("KWY"), 0);
  DefineTextCtrl(5, 35, Slot("KIN"), 0);
  DefineTextCtrl(2, 61, Slot("NDW"), 0);
  DefineTextCtrl(3, 61, Slot("DDW"), 0);
  DefineReport();
  DefineRegisterFilters();

  // The menu items are defined while the menu's window is selected; the window selected before is
  // remembered and put back afterwards.
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Drukuj ", 1911, 'r', 0, PrintItem, nullptr);
  MenuDefineItem(" Filtry ", 1912, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Dowód "_cp, 1913, 'd', 0, IssueCorrectionProof, nullptr);
  w4select(desk);
  const char* title = RcQStr(kMsgTitle);
  char titleCopy[64];
  // The browse holds pointers to the title while it runs, so the text is copied from the result
  // string into a buffer that lives until the register closes.
  std::snprintf(titleCopy, sizeof titleCopy, "%s", title);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, CostCorrectionsBinding.tags[0], columns, menu) == 0) {
    b->title = titleCopy;
    b->printTitle = titleCopy;
    b->tabuColumns = g_report;
    b->filter = RegisterFilter;
    b->textControls = panel;
    b->textPage = PanelPage;
    b->textPageLines = kPanelLines;
    zrob_browse(kPanelLines + 2, 0, 0);
    free_browse(&b);
  }
  w4close(menu);
  // Freed only after the browse has ended, because RegisterFilter uses the definitions while it
  // runs.
  FreeFilters(&g_filters);
  return 0;
}
