#include "modules/tax/attachments/filing_status.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

DbfField* R(const char* name) { return name ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
DbfField* Next(const char* name) { return name ? BoundField(&ReturnContinuationBinding, name) : nullptr; }
// A mark field of the form: the return's, or its continuation row's.
DbfField* Mark(const FilingStatusParams& p, const char* name) { return p.marksInContinuation ? Next(name) : R(name); }

// The continuation row of the current return made current (the table past
// its end when the return has none: its buffer blank).  Its record, 0 when
// none.
int32_t SeekContinuation() {
  DbfTable* a = ReturnContinuationBinding.table;
  if (!a) return 0;
  if (ReturnContinuationBinding.tags[0]) d4tag_select(a, ReturnContinuationBinding.tags[0]);
  DbfField* rec = R("REC");
  if (rec && f4long(rec) > 0 && d4seek_double(a, static_cast<double>(f4long(rec))) == 0) return d4recno(a);
  d4go_eof(a);
  return 0;
}
DbfField* Register(const char* name) { return BoundField(&EFilingRegisterBinding, name); }

std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Trimmed(DbfField* f) {
  std::string s = Text(f);
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  return s;
}
// The text as the field would hold it: cut to its width, padded with blanks.
std::string Fitted(DbfField* f, std::string text) {
  text.resize(f ? f4len(f) : 0, ' ');
  return text;
}

// What the pass would put into the return's status fields.
struct Status {
  char exported, sent, receipt;
  std::string reference;
  long link;
  bool operator==(const Status&) const = default;
};

Status Current(const FilingStatusParams& p) {
  auto flag = [](DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; };
  return {flag(Mark(p, p.exportedField)), flag(Mark(p, p.sentField)), flag(Mark(p, p.receiptField)),
          Text(R(p.referenceField)), R("N49") ? f4long(R("N49")) : 0};
}

Status Reset(const FilingStatusParams& p) { return {'N', 'N', 'N', Fitted(R(p.referenceField), ""), 0}; }

void Put(const FilingStatusParams& p, const Status& s) {
  if (DbfField* f = Mark(p, p.exportedField)) f4assign_char(f, s.exported);
  if (DbfField* f = Mark(p, p.sentField)) f4assign_char(f, s.sent);
  if (DbfField* f = Mark(p, p.receiptField)) f4assign_char(f, s.receipt);
  if (DbfField* f = R(p.referenceField)) f4assign_n(f, s.reference.data(), static_cast<uint32_t>(s.reference.size()));
  if (DbfField* f = R("N49")) f4assign_long(f, s.link);
}

// "PIT-37 z 2024-04-10 dla KOWALSKI JAN za rok 2023".
std::string ReturnLine(const FilingStatusParams& p) {
  const std::string date = Text(R("DAT"));
  const std::string shown =
      date.size() >= 8 ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) : std::string();
  char line[160];
  std::snprintf(line, sizeof line, "%s z %s dla %s %s za rok %ld", p.formName, shown.c_str(),
                Trimmed(R(p.surnameField)).c_str(), Trimmed(R(p.firstNameField)).c_str(),
                R("L01") ? f4long(R("L01")) : 0L);
  return line;
}

// What the register says of the current return, and the warning to show
// when the return loses its status for a reason the user must hear.
enum class Warning { None, Missing, Mismatch };
struct Verdict {
  bool change;  // false: the return stays as it is
  Status status;
  Warning warning;
};

Verdict Judge(const FilingStatusParams& p) {
  const Status now = Current(p);
  DbfTable* reg = EFilingRegisterBinding.table;
  const long link = now.link;
  if (link == 0) return {!p.keepUnlinked, Reset(p), Warning::None};
  if (link > d4reccount(reg)) return {true, Reset(p), Warning::None};
  if (link < 1) return {false, now, Warning::None};
  if (d4go(reg, static_cast<int32_t>(link)) != 0) return {false, now, Warning::None};
  if (d4deleted(reg) > 0) return {true, Reset(p), Warning::Missing};
  DbfField* kind = Register("KDE");
  const std::string registerNip = NipDigits(Register("NIP"));
  const std::string returnNip = NipDigits(R("D01"));
  // A row of another year (the same taxpayer's return of another year) is
  // not this return's; a row without a year is judged by kind and NIP.
  DbfField* year = Register("ROK");
  const bool sameYear = !year || !R("L01") || f4long(year) == 0 || f4long(year) == f4long(R("L01"));
  if (kind && f4long(kind) == p.registerKind && sameYear && registerNip == returnNip) {
    Status copied = now;
    copied.sent = f4char(Register("WYS"));
    copied.receipt = f4char(Register("UPO"));
    copied.reference = Fitted(R(p.referenceField), Text(Register("NRF")));
    return {true, copied, Warning::None};
  }
  return {true, Reset(p), Warning::Mismatch};
}

void Warn(const FilingStatusParams& p, Warning w) {
  const std::string line = ReturnLine(p);
  if (w == Warning::Missing)
    MessageWindow(kMwWarning | kMwAnyKey, line.c_str(), "Brak w e-Deklaracjach !", " ", nullptr);
  else if (w == Warning::Mismatch)
    MessageWindow(kMwWarning | kMwAnyKey, "Błąd aktualizacji statusu !"_cp, line.c_str(), " ", nullptr);
}

// The record locked at the first attempt (another station's lock is not
// waited for) and read again under the lock.
bool TryLockRecord(DbfTable* t, int32_t record) {
  EngineSettings* s = t->settings;
  const int32_t attempts = s->lockAttempts;
  s->lockAttempts = 1;
  const int rc = d4lock(t, record);
  s->lockAttempts = attempts;
  if (rc != 0) return false;
  // Nothing read before the lock may answer for the record now.
  if (s->cache.started) {
    d4opt_suspend(s);
    d4opt_start(s);
  }
  return d4go(t, record) == 0;
}

}  // namespace

int ResetReturnFilingStatus(const FilingStatusParams& params) {
  DbfTable* t = AnnualReturnsBinding.table;
  if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) return -1;
  const int32_t next = params.marksInContinuation ? SeekContinuation() : 0;
  Put(params, Reset(params));
  if (next > 0) d4write(ReturnContinuationBinding.table, next);
  return d4write(t, d4recno(t));
}

void SyncReturnFilingStatus(const FilingStatusParams& p) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfField* typ = R("TYP");
  DbfField* year = R("L01");
  if (!t || !EFilingRegisterBinding.table || !typ || !year || !R("N49")) return;
  DbfTable* a = p.marksInContinuation ? ReturnContinuationBinding.table : nullptr;
  if (p.marksInContinuation && !a) return;
  KeptPosition kept(t);
  const long workingYear = EnvCurrent()->workingYear;
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) {
    if (f4long(year) != workingYear || f4char(typ) != p.formKind) continue;
    if (a) SeekContinuation();
    const Verdict first = Judge(p);
    if (!first.change || first.status == Current(p)) continue;
    const int32_t record = d4recno(t);
    if (!TryLockRecord(t, record)) {
      d4unlock(t);
      continue;
    }
    // The continuation row too, or the return waits for the next pass.
    const int32_t next = a ? SeekContinuation() : 0;
    if (next > 0 && !TryLockRecord(a, next)) {
      d4unlock(a);
      d4unlock(t);
      continue;
    }
    // What the return holds under the lock decides.
    const Verdict v = Judge(p);
    if (v.change && !(v.status == Current(p))) {
      Warn(p, v.warning);
      Put(p, v.status);
      if (next > 0) d4write(a, next);
      d4write(t, record);
    }
    if (next > 0) d4unlock(a);
    d4unlock(t);
  }
}
