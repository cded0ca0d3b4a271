/*
 * Brings the filing marks kept in the tax records into line with the e-filing register, and
 * carries partners' data over from the previous year. The two status passes walk their own table
 * and look up the register, one by a composed key and the other by a stored record number; both
 * expect the tables to be open and do nothing otherwise. The partners pass opens and closes its
 * tables itself. The current and the previous year share one binding there, so the data waits in
 * memory between the openings.
 */
#include "modules/tax/vat/status_sync.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/decl_tables.h"
#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/vat/jpk_v7_list.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

// The e-filing register's order by kind, year, period, NIP and correction
// (of the JPK rows, KDE of 100 or more).
constexpr int kRegisterJpkByKindTag = 3;
// The e-filing kinds of the JPK_V7 files.
constexpr int kEFilingJpkV7M = 104, kEFilingJpkV7K = 105;
constexpr int kJpkV7MKind = 13;
// The working year from which the partners carry-over runs.
constexpr int kFirstPartnersCarryOverYear = 2023;

int WorkingYear() { return EnvCurrent()->workingYear; }

// f4ptr points into the record buffer, where the field is not ended by a zero, so the length has
// to be given.
std::string Text(DbfField* f) { return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string(); }
char Flag(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
void Put(DbfField* f, const std::string& text) {
  if (f) f4assign(f, text.c_str());
}

DbfField* R(const char* name) { return BoundField(&EFilingRegisterBinding, name); }

// The month's name in capitals.
std::string MonthCapitals(int month) {
  if (month < 1 || month > 12) return {};
  return QuickStr(MonthTable[month - 1].name, -1, kQsUpper);
}

// The first unmatched return of the pass asks whether to write the files
// again: true unless the answer is Esc.
bool AskToRewrite(int month, int correction) {
  const std::string file = PrintfQStr("Plik za %s     nr korekty %i.", MonthCapitals(month).c_str(), correction);
  return MessageWindow(kMwQuestion | kMwYesEsc, "Nieudana aktualizacja statusu !",
                       "Brak synchronizacji z rejestrem ADMINISTRATOR / JPK.", "", file.c_str(), "",
                       "Czy wykonać automatyczną synchronizację ?"_cp, nullptr) != kKeyEsc;
}


}  // namespace

void SyncJpkV7Status(int kind) {
  VatReturnRecord* returns = &Vat7Returns();
  DbfTable* t = returns->table;
  DbfTable* reg = EFilingRegisterBinding.table;
  if (!t || !reg) return;
  d4tag_select(reg, EFilingRegisterBinding.tags[kRegisterJpkByKindTag]);
  const int efilingKind = kind == kJpkV7MKind ? kEFilingJpkV7M : kEFilingJpkV7K;
  const std::string nip = TaxpayerNipKey();
  bool asked = false, rewrite = false;
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) {
    const int month = static_cast<int>(Vat7Amount(returns, vat7f::MIE));
    const int correction = static_cast<int>(Vat7Amount(returns, vat7f::K(3)));
    std::string marks = Vat7Text(returns, vat7f::B(2));
    // The text may come back shorter than three characters, and the marks are addressed by
    // position below.
    marks.resize(3, ' ');
    char key[40];
    // The widths must match the register's index expression. Kind 104, year 2024, month 3 and
    // correction 0 give "1042024 3", then the NIP, then " 0".
    std::snprintf(key, sizeof key, "%3i%4i%2i%s%2i", efilingKind, WorkingYear(), month, nip.c_str(), correction);
    if (d4seek(reg, key) == 0) {
      marks[1] = Flag(R("WYS"));
      marks[2] = Flag(R("UPO"));
      // A T in either flag also sets the first mark. Without one the first mark keeps its value,
      // so a return registered but not sent stays registered.
      if (marks[1] == 'T' || marks[2] == 'T') marks[0] = 'T';
      SetVat7Text(returns, vat7f::B(2), marks.c_str());
      SetVat7Text(returns, vat7f::H(3), Text(R("NRF")).c_str());
      write_and_unlock(t);
      continue;
    }
    // Without a T in the first two marks the return is not expected in the register and stays as
    // it is.
    if (marks[0] != 'T' && marks[1] != 'T') continue;
    // Registered or sent, and its register row is gone.
    if (!asked) {
      // One question serves the whole pass: the answer for the first such return holds for those
      // after it.
      asked = true;
      rewrite = AskToRewrite(month, correction);
    }
    // The marks and the number are cleared whatever the user answered, and before the export
    // starts.
    SetVat7Text(returns, vat7f::B(2), "   ");
    SetVat7Text(returns, vat7f::H(3), "");
    write_and_unlock(t);
    // The file written again and registered anew, with the default name
    // and without a closing message.
    if (rewrite) {
      // The condition covers both comparisons: a monthly file gives 1 for any month, a quarterly
      // one gives 0 for April and 1 for June.
      const int declarationPart = kind == kJpkV7MKind || IsQuarterEndMonth(month) ? 1 : 0;
      ExportJpkV7Xml(month, correction, declarationPart, 1, 1);
    }
  }
}

void SyncViuDoStatus() {
  DbfTable* t = ViuDoBinding.table;
  DbfTable* reg = EFilingRegisterBinding.table;
  if (!t || !reg) return;
  auto V = [](const char* name) { return BoundField(&ViuDoBinding, name); };
  const int32_t records = d4reccount(t);
  for (int32_t n = 1; n <= records; ++n) {
    if (d4go(t, n) != 0) continue;
    const long rde = V("RDE") ? f4long(V("RDE")) : 0;
    // RDE is a record number in the register. Zero, or a number past its end, means there is
    // nothing to compare with, and the record is left unchanged.
    if (rde <= 0 || rde > d4reccount(reg) || d4go(reg, static_cast<int32_t>(rde)) != 0) continue;
    // The row is marked as deleted but can still be read, so this record returns to the state
    // before its export.
    if (d4deleted(reg)) {
      for (const char* f : {"EXP", "WYS", "UPO"}) Put(V(f), "N");
      Put(V("NRF"), "");
    } else {
      // EXP is not touched while the register row exists.
      for (const char* f : {"WYS", "UPO"}) Put(V(f), std::string(1, Flag(R(f))));
      Put(V("NRF"), Text(R("NRF")));
    }
    write_and_unlock(t);
  }
}

void CarryOverPartners() {
  if (WorkingYear() < kFirstPartnersCarryOverYear) return;
  auto W = [](const char* name) { return BoundField(&PartnersBinding, name); };
  // Also called after a failed opening, so it accepts a table that is not there.
  auto Close = [] {
    if (PartnersBinding.table) d4close(PartnersBinding.table);
    PartnersBinding.table = nullptr;
  };
  struct Person {
    int32_t record;
    std::string surname, name;
    // These defaults are written too: a person not found in the previous year gets zeros and "N".
    long previousRecord = 0;
    long count = 0;
    std::string flag = "N";
  };
  std::vector<Person> people;
  if (OpenPartnersTable(0) != 0) {
    Close();
    return;
  }
  const auto upper = [](const std::string& s) { return std::string(QuickStr(s.c_str(), -1, kQsUpper)); };
  for (int32_t n = 1; n <= d4reccount(PartnersBinding.table); ++n) {
    if (d4go(PartnersBinding.table, n) != 0 || !IsPartnerNotCoworker(W("KTU"))) continue;
    // Names are kept in capitals on both sides, so the comparison below ignores case.
    people.push_back({n, upper(Text(W("NAZ"))), upper(Text(W("IM1")))});
  }
  // Must come before the previous year is opened, as that uses the same binding; W then reads the
  // fields of whichever table is open.
  Close();
  if (people.empty()) return;

  if (OpenPreviousPartnersTable(0) == 0) {
    DbfTable* previous = PartnersBinding.table;
    for (Person& p : people) {
      // The first row with the same surname and first name is taken, and the search for this
      // person ends there.
      for (int rc = d4top(previous); rc == 0; rc = d4skip(previous, 1)) {
        if (upper(Text(W("NAZ"))) != p.surname || upper(Text(W("IM1"))) != p.name) continue;
        p.previousRecord = d4recno(previous);
        p.count = W("ILR") ? f4long(W("ILR")) : 0;
        p.flag = std::string(1, Flag(W("RE5")));
        break;
      }
    }
  }
  Close();

  if (OpenPartnersTable(0) != 0) {
    Close();
    return;
  }
  for (const Person& p : people) {
    // The row as it is under its lock: another station may have written it
    // since it was read above.
    if (go_and_lock(PartnersBinding.table, p.record) != 0) continue;
    // Both fields get the same number, the previous year's ILR.
    for (const char* f : {"FOP", "ORG"})
      if (W(f)) f4assign_long(W(f), p.count);
    Put(W("KWA"), p.flag);
    if (W("REC")) f4assign_long(W("REC"), p.previousRecord);
    write_and_unlock(PartnersBinding.table);
  }
  Close();
}
